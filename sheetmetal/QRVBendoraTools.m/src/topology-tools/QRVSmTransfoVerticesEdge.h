// A transformation edge whose two ends go to two different supports in the target view, each with its
// own map. The initial support, where the edge lay before, is not recorded in a stream.
#pragma once

#include "QRVSmRootTransfoEdge.h"

class QRV_EXPORT QRVSmTransfoVerticesEdge : public QRVSmRootTransfoEdge {
 public:
  QRVSmTransfoVerticesEdge(QRVEdge* edge, QRVCell* initialSupport, QRVCell* targetSupport1,
                           QRVCell* targetSupport2, const int& side, QRVShell* shell,
                           QRVIMapTransformation* transformation, const unsigned int& faceTag,
                           QRVIMapTransformation* transformation2, const unsigned int& faceTag2);
  QRVSmTransfoVerticesEdge();

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmTransfoVerticesEdge() override;
  // The root record, the two target supports' tags, then the second map by its tags only.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                   QRVSoftwareConfiguration* configuration) override;
  QRVSmCuttingEdge* Duplicate() const override;
  // The first target support when there is one, else the second.
  QRVCell* GetSupport() const override { return _targetSupport1 ? _targetSupport1 : _targetSupport2; }
  short GetTransfoType() const override { return 3; }
  void GetPersistentObjects(QRVListPtrQRVGeometry& objects) const override;
  void DumpValues(QRVKBWOutput& output) const override;

  QRVCell* GetInitialSupport() const { return _initialSupport; }
  void SetInitialSupport(QRVCell* support) { _initialSupport = support; }
  QRVCell* GetTargetSupport1() const { return _targetSupport1; }
  void SetTargetSupport1(QRVCell* support) { _targetSupport1 = support; }
  QRVCell* GetTargetSupport2() const { return _targetSupport2; }
  void SetTargetSupport2(QRVCell* support) { _targetSupport2 = support; }
  QRVIMapTransformation* GetTransformation2() const { return _transformation2.Get(); }
  void SetTransformation2(QRVIMapTransformation* transformation, const unsigned int& faceTag2);
  unsigned int GetTransfoFaceTag2() const { return _faceTag2; }

 private:
  QRVCell* _initialSupport = nullptr;
  QRVCell* _targetSupport1 = nullptr;
  QRVCell* _targetSupport2 = nullptr;
  QRVIMapTransformation_var _transformation2;
  unsigned int _faceTag2 = 0;
};
