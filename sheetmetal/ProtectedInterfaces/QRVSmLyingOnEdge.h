// A cutting edge that lies on a cell of the support skin, in practice a face: what lying-on operators
// answer, and what the shape unfold and the trims hand on.
#pragma once

#include "QRVCell.h"
#include "QRVSmCuttingEdge.h"

class QRV_EXPORT QRVSmLyingOnEdge : public QRVSmCuttingEdge {
 public:
  QRVSmLyingOnEdge(QRVEdge* edge, QRVCell* support, const int& side, QRVShell* shell);
  QRVSmLyingOnEdge();

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmLyingOnEdge() override;
  // The cutting edge's record, then the support's tag.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                   QRVSoftwareConfiguration* configuration) override;
  QRVSmCuttingEdge* Duplicate() const override;
  void Dump(QRVKBWOutput& output) const override;
  using QRVSmCuttingEdge::Dump;

  QRVCell* GetSupport() const { return _support; }
  void SetSupport(QRVCell* support) { _support = support; }

 private:
  QRVCell* _support = nullptr;
};

QRV_LIST_PTR(QRVSmLyingOnEdge);
