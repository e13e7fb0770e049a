/*
 * Adds to a cutting edge the support cell it lies on, and takes that cell through streaming,
 * copying and dumping. Stream and UnStream hand over to QRVSmCuttingEdge first and then treat the
 * support as a tag, so both must keep the same order. A duplicate points to the same edge, support
 * and shell.
 */
#include "QRVSmLyingOnEdge.h"

#include <cstdint>

QRVSmLyingOnEdge::QRVSmLyingOnEdge(QRVEdge* edge, QRVCell* support, const int& side, QRVShell* shell)
    : QRVSmCuttingEdge(edge, side, shell), _support(support) {}

QRVSmLyingOnEdge::QRVSmLyingOnEdge() = default;

QRVSmLyingOnEdge::~QRVSmLyingOnEdge() = default;

QRVUnicodeString QRVSmLyingOnEdge::GetClassName() { return "QRVSmLyingOnEdge"; }

unsigned char QRVSmLyingOnEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmCuttingEdge::IsATypeOf(name);
}

HRESULT QRVSmLyingOnEdge::Stream(QRVKBWStream& stream) const {
  QRVSmCuttingEdge::Stream(stream);
  stream.WriteULong(TagOf(_support));
  return S_OK;
}

HRESULT QRVSmLyingOnEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                   QRVSoftwareConfiguration* configuration) {
  // Without a factory nothing is read: the stream stays where it was and the result is still S_OK.
  if (!factory) return S_OK;
  QRVSmCuttingEdge::UnStream(stream, factory, configuration);
  std::uint32_t supportTag = 0;
  stream.ReadULong(supportTag);
  _support = FindByTag<QRVCell>(stream, factory, supportTag, "a support cell");
  return S_OK;
}

QRVSmCuttingEdge* QRVSmLyingOnEdge::Duplicate() const {
  return new QRVSmLyingOnEdge(GetEdge(), _support, GetSide(), GetShell());
}

void QRVSmLyingOnEdge::Dump(QRVKBWOutput& output) const {
  DumpEdge(output);
  output << "  ";
  if (_support) output << "SupportFace_" << _support->GetPersistentTag();
  output << "  ";
  DumpSide(output);
  output << "  ";
  DumpShell(output);
  output << "\n";
}
