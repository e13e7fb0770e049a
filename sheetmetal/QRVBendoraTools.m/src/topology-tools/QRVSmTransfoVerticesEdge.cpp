#include "QRVSmTransfoVerticesEdge.h"

#include <cstdint>

#include "QRVBody.h"

QRVSmTransfoVerticesEdge::QRVSmTransfoVerticesEdge(
    QRVEdge* edge, QRVCell* initialSupport, QRVCell* targetSupport1, QRVCell* targetSupport2, const int& side,
    QRVShell* shell, QRVIMapTransformation* transformation, const unsigned int& faceTag,
    QRVIMapTransformation* transformation2, const unsigned int& faceTag2)
    : QRVSmRootTransfoEdge(edge, side, shell, transformation, faceTag),
      _initialSupport(initialSupport),
      _targetSupport1(targetSupport1),
      _targetSupport2(targetSupport2),
      _transformation2(transformation2),
      _faceTag2(faceTag2) {}

QRVSmTransfoVerticesEdge::QRVSmTransfoVerticesEdge() = default;

QRVSmTransfoVerticesEdge::~QRVSmTransfoVerticesEdge() = default;

QRVUnicodeString QRVSmTransfoVerticesEdge::GetClassName() { return "QRVSmTransfoVerticesEdge"; }

unsigned char QRVSmTransfoVerticesEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmRootTransfoEdge::IsATypeOf(name);
}

void QRVSmTransfoVerticesEdge::SetTransformation2(QRVIMapTransformation* transformation,
                                                  const unsigned int& faceTag2) {
  _transformation2 = transformation;
  _faceTag2 = faceTag2;
}

HRESULT QRVSmTransfoVerticesEdge::Stream(QRVKBWStream& stream) const {
  const HRESULT status = QRVSmRootTransfoEdge::Stream(stream);
  stream.WriteULong(TagOf(_targetSupport1));
  stream.WriteULong(TagOf(_targetSupport2));
  stream.WriteULong(GetTransfoTag(_transformation2.Get()));
  stream.WriteULong(_faceTag2);
  return status;
}

HRESULT QRVSmTransfoVerticesEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                           QRVSoftwareConfiguration* configuration) {
  if (!factory) return S_OK;
  QRVSmRootTransfoEdge::UnStream(stream, factory, configuration);
  std::uint32_t support1 = 0, support2 = 0, transfoTag2 = 0, faceTag2 = 0;
  stream.ReadULong(support1);
  stream.ReadULong(support2);
  stream.ReadULong(transfoTag2);
  stream.ReadULong(faceTag2);
  _initialSupport = nullptr;
  _targetSupport1 = FindByTag<QRVCell>(factory, support1);
  _targetSupport2 = FindByTag<QRVCell>(factory, support2);
  _faceTag2 = faceTag2;
  _transformation2 = GetTransformation(factory, configuration, _faceTag2, transfoTag2);
  return S_OK;
}

QRVSmCuttingEdge* QRVSmTransfoVerticesEdge::Duplicate() const { return new QRVSmTransfoVerticesEdge(*this); }

void QRVSmTransfoVerticesEdge::GetPersistentObjects(QRVListPtrQRVGeometry& objects) const {
  QRVSmRootTransfoEdge::GetPersistentObjects(objects);
  if (_transformation2) objects.Append(_transformation2->GetGeometricObject());
}

void QRVSmTransfoVerticesEdge::DumpValues(QRVKBWOutput& output) const {
  QRVSmRootTransfoEdge::DumpValues(output);
  if (_targetSupport1) output << "Target Support 1" << _targetSupport1->GetPersistentTag() << "\n";
  if (_targetSupport2) output << "Target Support 2" << _targetSupport2->GetPersistentTag() << "\n";
  if (_transformation2) output << "Transformation 2" << GetTransfoTag(_transformation2.Get()) << "\n";
  output << "Transfo Face 2" << _faceTag2 << "\n";
}
