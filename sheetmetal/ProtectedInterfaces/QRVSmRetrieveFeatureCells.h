// The base of the tools that find a feature's cells in another feature's body: it turns what the
// feature modeler answers into cells, keeping only the faces of the given cell's face type when asked.
#pragma once

#include "QRVCell.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVSmRetrieveFeatureCells {
 public:
  QRVSmRetrieveFeatureCells() = default;
  virtual ~QRVSmRetrieveFeatureCells() = default;

  unsigned char GetCheckFaceTypeMode() const { return _checkFaceType; }
  HRESULT SetCheckFaceTypeMode(const unsigned char& mode) {
    _checkFaceType = mode;
    return S_OK;
  }

 protected:
  // The objects that are cells, in order; with the mode and a face given, only the faces of its type.
  // Fails when none is left.
  HRESULT GetCellsInList(QRVCell* cell, const QRVListValQRVBaseUnknown_var& objects,
                         QRVListPtrQRVCell& cells) const;

 private:
  unsigned char _checkFaceType = 0;
};
