// The remove data of a fold or unfold: the folded reference face that the faces of a result stand for
// after the fold or unfold removed a face and rebuilt the sheet around it.
#pragma once

#include "QRVFace.h"

class QRV_EXPORT QRVZLPFoldUnfoldRemoveData {
 public:
  virtual HRESULT SetFoldedRefFace(QRVFace* face) = 0;
  virtual QRVFace* GetFoldedRefFace() const = 0;
  // A new remove data holding the same face; the caller owns it.
  virtual QRVZLPFoldUnfoldRemoveData* Clone() const = 0;
  virtual ~QRVZLPFoldUnfoldRemoveData();

 protected:
  QRVZLPFoldUnfoldRemoveData() = default;
};

// A new remove data without face; the caller owns it.
QRV_EXPORT QRVZLPFoldUnfoldRemoveData* QRVCreateQRVZLPFoldUnfoldRemoveData();
