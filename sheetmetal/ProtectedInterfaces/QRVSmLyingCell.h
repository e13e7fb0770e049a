// What a cell laid on a sheet lies on: the cells of the support under it, and the faces around them
// sorted into top or bottom faces and the others (side and edge faces).
//
// The tool's body is the support; the examined cell may belong to another body. Neither is ever removed.
#pragma once

#include "QRVSmBody.h"

class QRV_EXPORT QRVSmLyingCell : public QRVSmBody {
 public:
  QRVSmLyingCell() = default;
  QRVSmLyingCell(QRVBody* support, QRVCell* cell) : QRVSmBody(support, nullptr), _cell(cell) {}
  ~QRVSmLyingCell() override { _cell = nullptr; }

  QRVCell* GetCell() const { return _cell; }
  void SetCell(QRVCell* cell) { _cell = cell; }

  // Empties the lists. The support cells under the cell in the order the lying-on query gives them; the
  // edges around those that are not faces; the faces under or around them, top or bottom ones apart.
  HRESULT GetFacesLyingOn(QRVListPtrQRVCell& supportCells, QRVListPtrQRVCell& edges,
                          QRVListPtrQRVFace& topBottomFaces, QRVListPtrQRVFace& otherFaces) const;
  HRESULT GetFacesLyingOn(QRVListPtrQRVFace& topBottomFaces) const;
  // The cell touches a side face, or a free border of a skin.
  bool IsLyingOnSide() const;

 protected:
  // The faces around each support cell under the cell, duplicates kept.
  HRESULT GetBoundingFacesLyingOn(QRVCell* cell, QRVListPtrQRVFace& faces) const;

 private:
  bool IsOnSkinBorder(const QRVListPtrQRVCell& supportCells) const;

  QRVCell* _cell = nullptr;
};
