/*
 * Picks the face of a shell whose own point lies nearest the centre of the shell's bounding box,
 * and hands back that face and its own parameter.
 */
#include "QRVCXTools.h"

#include <limits>

HRESULT QRVCXTools::EstimateCenterParamOnShell(const QRVShell* shell, QRVFace*& face, QRVSurParam& param) {
  face = nullptr;
  if (!shell) return E_FAIL;
  QRVMathBox box;
  shell->GetBoundingBox(box);
  const QRVMathPoint middle = box.GetCenter();
  double nearest = std::numeric_limits<double>::max();
  for (QRVCell* cell : shell->GetCells())
    if (const auto candidate = dynamic_cast<QRVFace*>(cell)) {
      const double distance = candidate->GetOwnPoint().DistanceTo(middle);
      // Strictly less, so of equally near faces the first met stays.
      if (distance < nearest) nearest = distance, face = candidate;
    }
  if (!face) return E_FAIL;
  param = face->GetOwnParam();
  return S_OK;
}
