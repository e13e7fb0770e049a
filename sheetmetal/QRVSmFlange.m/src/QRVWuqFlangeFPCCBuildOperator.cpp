/*
 * Adds two curves, CLB and OML2, to those of the curve builder it derives from, both laid parallel
 * at a distance worked out from the bend's radius, thickness, angle and K factor. Other curve
 * names go to the base class. The side is fixed and the outer line is never skipped. The K factor
 * is the one field this class adds to the stream, after the base fields, and reading keeps that
 * order.
 */
#include "QRVWuqFlangeFPCCBuildOperator.h"

#include <cmath>
#include <new>

#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmReplayRecord.h"

namespace {

constexpr short RecordVersion = 1;
constexpr const char* Separator = "-------------------------------------------------------------------- ";

}  // namespace

QRVWuqFlangeFPCCBuildOperator::QRVWuqFlangeFPCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                             QRVBody* support, QRVBody* resultSupport)
    : QRVWuqFlangeCCBuildOperator(factory, topData, support, resultSupport) {
  SetOperatorId("QRVWuqFlangeFPCCBuildOperator");
}

QRVWuqFlangeFPCCBuildOperator::~QRVWuqFlangeFPCCBuildOperator() = default;

HRESULT QRVWuqFlangeFPCCBuildOperator::BuildNamedCurve(const QRVUnicodeString& name, QRVBody_var& curve) {
  if (name == "CLB") return BuildCurveCLB(curve);
  if (name == "OML2") return BuildCurveOML2(curve);
  return QRVWuqFlangeCCBuildOperator::BuildNamedCurve(name, curve);
}

HRESULT QRVWuqFlangeFPCCBuildOperator::RetrieveFaceTypeForCC(int& side) {
  side = 1;
  return S_OK;
}

bool QRVWuqFlangeFPCCBuildOperator::IsSkipOMLBuild(QRVBody_var& body) {
  // Cleared although the answer is no, so the caller is not left holding an earlier body.
  body = nullptr;
  return false;
}

HRESULT QRVWuqFlangeFPCCBuildOperator::BuildCurveCLB(QRVBody_var& curve) {
  // Half the developed length of the bend, with the angle in radians. Radius 3, thickness 2, K
  // factor 0.4 and angle 1.5 give (3 + 0.8) * 1.5 * 0.5 = 2.85.
  const double distance = (_radius + _kFactor * _thickness) * _angle * 0.5;
  return BuildParallelCurve(distance, 1.5 * distance, false, curve);
}

HRESULT QRVWuqFlangeFPCCBuildOperator::BuildCurveOML2(QRVBody_var& curve) {
  curve = nullptr;
  // The tangent below has no finite value when the angle is pi, so a half turn has no such line;
  // the curve is already null by then.
  if (IsHalfTurn()) return E_FAIL;
  const double developed = (_radius + _kFactor * _thickness) * _angle;
  // Length from the start of the bend to where the two outer faces would meet if extended. With
  // radius 3, thickness 2, K factor 0.4 and angle 1.5 it is about 4.66 against a developed 5.7, so
  // the distance is 1.04 and the flag below is false. At angle 2.5 it is about 15.05 against 9.5,
  // and the flag turns true.
  const double setback = std::tan(_angle / 2) * (_radius + _thickness);
  // The distance loses its sign here; the comparison passed to BuildParallelCurve carries the
  // direction instead.
  const double distance = std::abs(setback - developed);
  // Beyond the developed length the line falls back towards the support.
  return BuildParallelCurve(distance, 1.5 * distance, setback > developed, curve);
}

void QRVWuqFlangeFPCCBuildOperator::Dump(QRVKBWOutput& output) {
  QRVWuqFlangeCCBuildOperator::Dump(output);
  output << "Stored Flange KFactor( Warning: Value indicates the input set): " << _kFactor << std::endl
         << Separator << std::endl;
}

void QRVWuqFlangeFPCCBuildOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  stream.WriteShort(RecordVersion, "iVersion");
  QRVWuqFlangeCCBuildOperator::WriteInput(stream);
  stream.WriteDouble(_kFactor, "");
  stream.CloseWriteStreamHeader(position, version);
}

void QRVWuqFlangeFPCCBuildOperator::ReadFields(QRVKBWStream& stream) {
  ReadInput(stream);
  double kFactor = 0;
  stream.ReadDouble(kFactor, "");
  // A NaN or an infinity would spread into the distances of both CLB and OML2, so it is refused
  // before the field is set.
  if (!std::isfinite(kFactor)) stream.Refuse("a K factor that is no number");
  _kFactor = kFactor;
}

QRVWuqFlangeFPCCBuildOperator* QRVCreateQRVWuqFlangeFPCCBuildOperator(QRVGeoFactory* factory,
                                                                      QRVTopData* topData) {
  QRVTopData copy;
  if (topData) copy = *topData;
  // When memory runs out the caller gets null instead of an exception.
  return new (std::nothrow) QRVWuqFlangeFPCCBuildOperator(factory, copy, nullptr, nullptr);
}

QRVWuqFlangeFPCCBuildOperator* QRVLoadQRVWuqFlangeFPCCBuildOperator(QRVKBWStream& stream, void*, short) {
  using Replayed = QRVSmReplay::Replayed<QRVWuqFlangeFPCCBuildOperator>;
  return QRVSmReplay::Load(
      stream, RecordVersion, QRVSmReplay::WithoutFactory::Made,
      [](QRVTopOperatorRecord& record) {
        // A journal the record already has is kept; a new one is made only to fill the gap, and
        // the record owns it.
        if (!record.journal) record.journal = std::make_unique<QRVKBWJournalList>(record.configuration.Get());
        record.topData.SetJournal(record.journal.get());
        return std::make_unique<Replayed>(record, record.topData, nullptr, nullptr);
      },
      [&](QRVWuqFlangeFPCCBuildOperator& op, const QRVTopOperatorRecord&) {
        op.ReadFields(stream);
        return true;
      });
}
