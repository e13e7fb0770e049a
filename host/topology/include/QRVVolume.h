// A volume, bounded by shells, the outer one first.
#pragma once

#include "QRVCell.h"

class QRVShell;

class QRV_EXPORT QRVVolume : public QRVCell {
  QRV_CLASS(QRVVolume, QRVCell)
 public:
  explicit QRVVolume(QRVGeoFactory& factory);
  unsigned int GetTypeCode() const override { return QRVTypeCode::Volume; }
  int GetDimension() const override { return 3; }

  QRVList<QRVDomain*> GetBoundingDomains() const override;
  const QRVList<QRVShell*>& GetShells() const { return _shells; }
  QRVMathPoint GetOwnPoint() const override;
  void GetBoundingBox(QRVMathBox& box) const override;
  using QRVCell::GetBoundingBox;
  // An edit: adds a shell at the end.
  void AddShell(QRVShell& shell);
  HRESULT RemoveShell(QRVShell& shell);

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;
  void Empty() override;

 private:
  QRVList<QRVShell*> _shells;
};

QRV_HANDLE(QRVVolume);
