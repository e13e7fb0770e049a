// Answers the fillet ribbon's request for the shell that ends it: the extremity at the index of the
// ribbon end builds its profile, and an end without one gets the default profile. The operator does not
// own the extremities.
#pragma once

#include "QRVSmExtremity.h"

class QRV_EXPORT QRVSmExtremityOperator {
 public:
  QRVSmExtremityOperator() = default;
  explicit QRVSmExtremityOperator(const QRVListPtrQRVSmExtremity& extremities) : _extremities(extremities) {}
  virtual ~QRVSmExtremityOperator() = default;

  void SetExtremity(const QRVListPtrQRVSmExtremity& extremities) { _extremities = extremities; }
  const QRVListPtrQRVSmExtremity& GetExtremities() const { return _extremities; }

  // The arguments are those the ribbon hands to its ending-shell callback; the context is not used.
  HRESULT CreateReliefShell(QRVSoftwareConfiguration* configuration, void* context, const QRVMathPoint& P,
                            const QRVMathVector& A, const QRVMathVector& B, int index, unsigned char side,
                            const QRVBody* reference, QRVBody* target, QRVShell*& shell, QRVFace*& face,
                            QRVSurParam& param, QRVMathVector& direction);

 private:
  QRVListPtrQRVSmExtremity _extremities;
};
