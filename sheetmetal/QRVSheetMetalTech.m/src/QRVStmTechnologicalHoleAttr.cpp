#include "QRVStmTechnologicalHoleAttr.h"

#include <cstdint>
#include <string>

#include "QRVKBWStream.h"

static const short registeredHole = QRVStmTechnologicalHoleAttr::QRVKBWAttrIdSecureInit();
static const short registeredThread = QRVStmTechnologicalThreadAttr::QRVKBWAttrIdSecureInit();

namespace {

template <class V>
void WriteVector(QRVKBWStream& stream, const V& v) {
  stream.WriteDouble(v.GetX(), "");
  stream.WriteDouble(v.GetY(), "");
  stream.WriteDouble(v.GetZ(), "");
}

QRVMathVector ReadVector(QRVKBWStream& stream) {
  double x = 0, y = 0, z = 0;
  stream.ReadDouble(x, "");
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  return {x, y, z};
}

void ReadText(QRVKBWStream& stream, QRVUnicodeString& text) {
  std::string read;
  stream.ReadString(read, "");
  text = QRVUnicodeString(read);
}

template <std::size_t N>
void WriteTriples(QRVKBWStream& stream, const std::array<std::array<double, 3>, N>& triples) {
  for (const auto& triple : triples)
    for (double value : triple) stream.WriteDouble(value, "");
}

template <std::size_t N>
void ReadTriples(QRVKBWStream& stream, std::array<std::array<double, 3>, N>& triples) {
  for (auto& triple : triples)
    for (double& value : triple) stream.ReadDouble(value, "");
}

// A stored 32-bit field written as a short comes back zero-extended.
int ReadSmall(QRVKBWStream& stream) {
  std::int16_t value = 0;
  stream.ReadShort(value, "");
  return static_cast<std::uint16_t>(value);
}

}  // namespace

HRESULT QRVStmStoredAxes::Get(const QRVUnicodeString& viewName, QRVMathPoint& point,
                              QRVMathDirection& direction) const {
  if (viewName.Contains("3D")) {
    point = foldedOrigin;
    direction = QRVMathDirection(foldedDirection);
  } else if (viewName.Contains("Unfolded")) {
    point = flatOrigin;
    direction = QRVMathDirection(flatDirection);
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVStmStoredAxes::Set(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                              const QRVMathVector& direction) {
  if (viewName.Contains("3D")) {
    foldedOrigin = point;
    foldedDirection = direction;
  } else if (viewName.Contains("Unfolded")) {
    flatOrigin = point;
    flatDirection = direction;
  } else {
    return E_FAIL;
  }
  return S_OK;
}

void QRVStmStoredAxes::Stream(QRVKBWStream& stream) const {
  WriteVector(stream, foldedOrigin);
  WriteVector(stream, flatOrigin);
  WriteVector(stream, foldedDirection);
  WriteVector(stream, flatDirection);
}

void QRVStmStoredAxes::UnStream(QRVKBWStream& stream) {
  const QRVMathVector folded = ReadVector(stream), flat = ReadVector(stream);
  foldedOrigin = QRVMathPoint(folded.GetX(), folded.GetY(), folded.GetZ());
  flatOrigin = QRVMathPoint(flat.GetX(), flat.GetY(), flat.GetZ());
  foldedDirection = ReadVector(stream);
  flatDirection = ReadVector(stream);
}

QRVStmTechnologicalHoleAttr::~QRVStmTechnologicalHoleAttr() = default;

HRESULT QRVStmTechnologicalHoleAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT cut = QRVStmTechnologicalCutAttr::Stream(stream);
  if (FAILED(cut)) return cut;
  stream.WriteString(holeType.View(), "");
  for (int value : {anchorType, threaded, bottomType, transfoNumber})
    stream.WriteShort(static_cast<std::int16_t>(value), "");
  WriteTriples(stream, dimensions);
  _axes.Stream(stream);
  return S_OK;
}

HRESULT QRVStmTechnologicalHoleAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT cut = QRVStmTechnologicalCutAttr::UnStream(stream);
  if (FAILED(cut)) return cut;
  if (!stream.GetAssociatedContainer()) return S_OK;
  ReadText(stream, holeType);
  for (int* value : {&anchorType, &threaded, &bottomType, &transfoNumber}) *value = ReadSmall(stream);
  ReadTriples(stream, dimensions);
  _axes.UnStream(stream);
  return S_OK;
}

QRVStmTechnologicalThreadAttr::~QRVStmTechnologicalThreadAttr() = default;

HRESULT QRVStmTechnologicalThreadAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  WriteTriples(stream, dimensions);
  stream.WriteBoolean(_recompute, "");
  for (const QRVUnicodeString& text : texts) stream.WriteString(text.View(), "");
  _axes.Stream(stream);
  return S_OK;
}

HRESULT QRVStmTechnologicalThreadAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  if (!stream.GetAssociatedContainer()) return S_OK;
  ReadTriples(stream, dimensions);
  stream.ReadBoolean(_recompute, "");
  for (QRVUnicodeString& text : texts) ReadText(stream, text);
  _axes.UnStream(stream);
  return S_OK;
}
