// A transformation edge that lies on one support cell in the target view.
#pragma once

#include "QRVSmRootTransfoEdge.h"

// Adds one cell pointer to the root transformation edge and answers it as the edge's support, so
// code that holds only the root type reaches the target cell through GetSupport.
class QRV_EXPORT QRVSmTransfoEdge : public QRVSmRootTransfoEdge {
 public:
  QRVSmTransfoEdge(QRVEdge* edge, QRVCell* targetSupport, const int& side, QRVShell* shell,
                   QRVIMapTransformation* transformation, const unsigned int& faceTag);
  QRVSmTransfoEdge();

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmTransfoEdge() override;
  // The root record, then the target support's tag.
  HRESULT Stream(QRVKBWStream& stream) const override;
  // Has to read in the order Stream writes: the root record first, then the support's tag.
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                   QRVSoftwareConfiguration* configuration) override;
  QRVSmCuttingEdge* Duplicate() const override;
  QRVCell* GetSupport() const override { return _targetSupport; }
  short GetTransfoType() const override { return 2; }
  void DumpValues(QRVKBWOutput& output) const override;

  QRVCell* GetTargetSupport() const { return _targetSupport; }
  void SetTargetSupport(QRVCell* support) { _targetSupport = support; }

 private:
  // Starts null unless a constructor sets it, so GetSupport can answer null; SetTargetSupport
  // overwrites it without releasing the former cell.
  QRVCell* _targetSupport = nullptr;
};
