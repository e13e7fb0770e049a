// The faces left with a null bend radius, with the radius they should have had and whether it is the
// full radius.
#pragma once

#include "QRVSmCellListAttribute.h"

class QRV_EXPORT QRVZLPNullRadiusFacesAttribute
    : public QRVSmCellListAttribute<QRVZLPNullRadiusFacesAttribute, QRVFace> {
 public:
  static constexpr const char* TypeName = "QRVZLPNullRadiusFacesAttribute";

  QRVZLPNullRadiusFacesAttribute() = default;
  QRVZLPNullRadiusFacesAttribute(const QRVListPtrQRVFace& faces, double radius, unsigned char fullRadius)
      : QRVSmCellListAttribute(faces), _radius(radius), _fullRadius(fullRadius) {}

  // Adds the held faces to the list.
  void GetNullRadiusFaces(QRVListPtrQRVFace& faces) const { AppendCellsTo(faces); }
  // Adds to the held faces, even those it holds already.
  void SetNullRadiusFaces(const QRVListPtrQRVFace& faces) { AddCells(faces); }
  double GetRadius() const { return _radius; }
  unsigned char GetFullRadius() const { return _fullRadius; }

  // The faces, then the radius and the flag.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  double _radius = 0;
  unsigned char _fullRadius = 0;
};
