/*
 * Writes the development of a face as a versioned block and rebuilds it from that block on a given
 * surface. The kind, written first, picks the reader that takes over the stream, so each reader
 * must consume the values in the order its StreamValues wrote them. Equality of two developments
 * goes through the same StreamValues, so whatever a kind writes also counts in the comparison.
 */
#include "QRVFaceDevelopmentStream.h"

#include <cmath>
#include <string>

#include "QRVKBWStream.h"
#include "QRVSurface.h"

namespace {
// The reader accepts this number alone, so raising it makes records already saved fail to load.
constexpr short kBlockVersion = 1;
// A flat motion whose columns are off unit length or square by more than this does not keep lengths.
constexpr double kRigid = 1e-9;
}  // namespace

void QRVWriteFaceDevelopment(QRVKBWStream& stream, const QRVFaceDevelopment* development) {
  QRVStreamPosition position;
  short version;
  stream.OpenWriteStreamHeader(position, version, kBlockVersion);
  const std::int16_t kind = development ? development->StreamKind() : std::int16_t{QRVFaceDevelopmentNone};
  stream.WriteShort(kind);
  // A null development has given the kind 0 above, so the pointer is not null here.
  if (kind != QRVFaceDevelopmentNone) development->StreamValues(stream);
  stream.CloseWriteStreamHeader(position, version);
}

std::shared_ptr<const QRVFaceDevelopment> QRVReadFaceDevelopment(QRVKBWStream& stream,
                                                                 const QRVSurface* surface) {
  QRVStreamPosition position;
  short version;
  stream.OpenReadStreamHeader(position, version, kBlockVersion);
  if (version != kBlockVersion) stream.Refuse("a development record of version " + std::to_string(version));
  std::int16_t kind = QRVFaceDevelopmentNone;
  stream.ReadShort(kind);
  std::shared_ptr<const QRVFaceDevelopment> development;
  if (surface) {
    switch (kind) {
      case QRVFaceDevelopmentNone:
        break;
      case QRVFaceDevelopmentCanonic:
        development = QRVReadCanonicDevelopment(stream, *surface);
        break;
      case QRVFaceDevelopmentRuled:
        development = QRVReadRuledDevelopment(stream, *surface);
        break;
      case QRVFaceDevelopmentSmooth:
        development = QRVReadSmoothDevelopment(stream, *surface);
        break;
      default:
        stream.Refuse("a development of kind " + std::to_string(kind));
    }
  } else if (kind < QRVFaceDevelopmentNone || kind > QRVFaceDevelopmentSmooth) {
    stream.Refuse("a development of kind " + std::to_string(kind));
  }
  stream.CloseReadStreamHeader(position, version);
  return development;
}

bool QRVSameFaceDevelopment(const QRVFaceDevelopment* a, const QRVFaceDevelopment* b) {
  if (a == b) return true;
  // Developments of kind 0 write no values, so two distinct ones would match on empty bytes; they
  // count as different.
  if (!a || !b || a->StreamKind() == QRVFaceDevelopmentNone || a->StreamKind() != b->StreamKind())
    return false;
  QRVKBWStream first, second;
  a->StreamValues(first);
  b->StreamValues(second);
  // The match is exact, with no tolerance.
  return first.GetBytes() == second.GetBytes();
}

void QRVWriteFlatMotion(QRVKBWStream& stream, const gp_Trsf2d& motion) {
  for (const int row : {1, 2})
    for (const int column : {1, 2, 3}) stream.WriteDouble(motion.Value(row, column));
}

gp_Trsf2d QRVReadFlatMotion(QRVKBWStream& stream) {
  double m[2][3];
  for (auto& row : m)
    for (double& value : row) stream.ReadDouble(value);
  // The squared lengths of the two columns, then their dot product: rows (0, -1, 5) and (1, 0, 7)
  // give 1, 1 and 0. A mirror passes too.
  const double columns[3] = {m[0][0] * m[0][0] + m[1][0] * m[1][0], m[0][1] * m[0][1] + m[1][1] * m[1][1],
                             m[0][0] * m[0][1] + m[1][0] * m[1][1]};
  const bool finite = std::isfinite(m[0][2]) && std::isfinite(m[1][2]);
  // The negated comparisons also refuse NaN, which fails every comparison; the translation enters
  // no column test, hence its own check.
  if (!finite || !(std::abs(columns[0] - 1) <= kRigid) || !(std::abs(columns[1] - 1) <= kRigid) ||
      !(std::abs(columns[2]) <= kRigid))
    stream.Refuse("a flat motion that does not keep lengths");
  gp_Trsf2d motion;
  motion.SetValues(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]);
  return motion;
}
