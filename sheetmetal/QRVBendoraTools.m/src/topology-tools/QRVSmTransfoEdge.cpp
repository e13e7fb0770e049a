#include "QRVSmTransfoEdge.h"

#include <cstdint>

QRVSmTransfoEdge::QRVSmTransfoEdge(QRVEdge* edge, QRVCell* targetSupport, const int& side, QRVShell* shell,
                                   QRVIMapTransformation* transformation, const unsigned int& faceTag)
    : QRVSmRootTransfoEdge(edge, side, shell, transformation, faceTag), _targetSupport(targetSupport) {}

QRVSmTransfoEdge::QRVSmTransfoEdge() = default;

QRVSmTransfoEdge::~QRVSmTransfoEdge() = default;

QRVUnicodeString QRVSmTransfoEdge::GetClassName() { return "QRVSmTransfoEdge"; }

unsigned char QRVSmTransfoEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmRootTransfoEdge::IsATypeOf(name);
}

HRESULT QRVSmTransfoEdge::Stream(QRVKBWStream& stream) const {
  const HRESULT status = QRVSmRootTransfoEdge::Stream(stream);
  stream.WriteULong(TagOf(_targetSupport));
  return status;
}

HRESULT QRVSmTransfoEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                   QRVSoftwareConfiguration* configuration) {
  if (!factory) return S_OK;
  QRVSmRootTransfoEdge::UnStream(stream, factory, configuration);
  std::uint32_t supportTag = 0;
  stream.ReadULong(supportTag);
  _targetSupport = FindByTag<QRVCell>(factory, supportTag);
  return S_OK;
}

QRVSmCuttingEdge* QRVSmTransfoEdge::Duplicate() const { return new QRVSmTransfoEdge(*this); }

void QRVSmTransfoEdge::DumpValues(QRVKBWOutput& output) const {
  QRVSmRootTransfoEdge::DumpValues(output);
  if (_targetSupport) output << "Target Support " << _targetSupport->GetPersistentTag() << "\n";
}
