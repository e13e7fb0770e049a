// The faces left with a null bend radius, with the radius they should have had and whether it is the
// full radius.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVSmCellListAttribute.h"
#include "QRVSmSaveNKBW.h"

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

  // Rounds the sharp edges that an operation left where the held faces should have had a bend radius,
  // on the body it made, whose journal (the context's) reports the faces created from the held ones.
  // The created faces of the side (-1 those of info 1, 1 those of info 2) are filleted along the edges
  // they share, with the held radius; with the full radius only edges between two such faces. The new
  // faces take their place in the sheet: without both lists, by the face types and links of the faces
  // they come from (created faces: bottom for side -1, top for 1), the fillet faces around the edges
  // being looked for among the top and bottom faces; with both lists, among the faces to follow, which
  // are kept up to date, and the created faces are added to the second list. With the map option the
  // maps of a trimmed face hold its new face too. The fillet's journal is merged into the context's.
  // A fillet that fails gives "QRVBendoraInternalError_ERR_0508".
  HRESULT BuildFillet(const QRVBody_var& body, QRVTopData* context, QRVGeoFactory* factory, int side,
                      QRVListPtrQRVFace* follow, QRVListPtrQRVFace* created, QRVSmSaveNKBW* saver,
                      int mapOption, QRVBody_var& result) const;

  // The faces, then the radius and the flag.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  double _radius = 0;
  unsigned char _fullRadius = 0;
};
