/*
 * Chooses who builds the shell that ends a ribbon: the extremity stored at the one-based index of
 * the ribbon end, or the default profile when the index is out of range or its entry is null.
 */
#include "QRVSmExtremityOperator.h"

HRESULT QRVSmExtremityOperator::CreateReliefShell(QRVSoftwareConfiguration* configuration, void*,
                                                  const QRVMathPoint& P, const QRVMathVector& A,
                                                  const QRVMathVector& B, int index, unsigned char side,
                                                  const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                                  QRVFace*& face, QRVSurParam& param,
                                                  QRVMathVector& direction) {
  shell = nullptr;
  face = nullptr;
  if (!reference || !target) return E_FAIL;
  // With two extremities, index 0 and index 3 both go on to the default; the range has to be
  // tested before the list is read.
  if (index >= 1 && index <= _extremities.Size())
    if (const QRVSmExtremity* extremity = _extremities[index])
      return extremity->CreateProfile(configuration, P, A, B, side, reference, target, shell, face, param,
                                      direction);
  return QRVSmExtremity::CreateDefaultProfile(configuration, P, A, B, side, reference, target, shell, face,
                                              param, direction);
}
