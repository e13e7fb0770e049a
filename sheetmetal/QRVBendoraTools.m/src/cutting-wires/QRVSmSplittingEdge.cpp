/*
 * Adds a sharp lying-on state to a cutting edge and carries it through streaming, copying and
 * dumping. The base class handles the edge, side and shell, and each override adds the state to
 * that.
 */
#include "QRVSmSplittingEdge.h"

#include <cstdint>

QRVSmSplittingEdge::QRVSmSplittingEdge(QRVEdge* edge, const int& side, QRVShell* shell,
                                       const short& sharpLyingOn)
    : QRVSmCuttingEdge(edge, side, shell), _sharpLyingOn(sharpLyingOn) {}

QRVSmSplittingEdge::QRVSmSplittingEdge() = default;

QRVSmSplittingEdge::~QRVSmSplittingEdge() = default;

QRVUnicodeString QRVSmSplittingEdge::GetClassName() { return "QRVSmSplittingEdge"; }

unsigned char QRVSmSplittingEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmCuttingEdge::IsATypeOf(name);
}

HRESULT QRVSmSplittingEdge::Stream(QRVKBWStream& stream) const {
  QRVSmCuttingEdge::Stream(stream);
  // Written after the base data as a short; UnStream must read it at the same place and width.
  stream.WriteShort(_sharpLyingOn);
  return S_OK;
}

HRESULT QRVSmSplittingEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                     QRVSoftwareConfiguration* configuration) {
  if (!factory) return S_OK;
  QRVSmCuttingEdge::UnStream(stream, factory, configuration);
  std::int16_t state = 0;
  stream.ReadShort(state);
  _sharpLyingOn = state;
  return S_OK;
}

QRVSmCuttingEdge* QRVSmSplittingEdge::Duplicate() const {
  // The copy points to the same edge and shell, and the caller owns the new object.
  return new QRVSmSplittingEdge(GetEdge(), GetSide(), GetShell(), _sharpLyingOn);
}

namespace {

// The texts are padded to 20 characters so that dumped columns line up; a value outside the three
// states prints as invalid.
const char* StateText(short state) {
  switch (state) {
    case QRVSmSharpLyingOnG1:
      return "SharpLyingOn_G1     ";
    case QRVSmSharpLyingOnNotG1:
      return "SharpLyingOn_NOTG1  ";
    case QRVSmSharpLyingOnUnknown:
      return "SharpLyingOn_Unknown";
    default:
      return "SharpLyingOn_Invalid";
  }
}

}  // namespace

void QRVSmSplittingEdge::Dump(QRVKBWOutput& output) const {
  DumpEdge(output);
  output << "  ";
  DumpShell(output);
  output << "  ";
  DumpSide(output);
  output << "  " << StateText(_sharpLyingOn) << "\n";
}
