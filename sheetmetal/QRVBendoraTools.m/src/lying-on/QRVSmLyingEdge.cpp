// The faces under a laid edge that surround each of its two ends.
#include "QRVSmLyingEdge.h"

#include "QRVEdge.h"
#include "QRVVertex.h"

namespace {
// Moves the face from the bounding faces to the end faces when it surrounds that end.
void TakeIfAround(QRVFace* face, QRVListPtrQRVFace& bounding, QRVListPtrQRVFace& endFaces) {
  if (const int position = bounding.Locate(face)) {
    bounding.RemovePosition(position);
    endFaces.Append(face);
  }
}
}  // namespace

HRESULT QRVSmLyingEdge::GetBoundingLyingOn(QRVListPtrQRVFace& startFaces, QRVListPtrQRVFace& endFaces,
                                           QRVListPtrQRVFace& startBoundingFaces,
                                           QRVListPtrQRVFace& endBoundingFaces) const {
  startFaces.RemoveAll();
  endFaces.RemoveAll();
  auto* edge = dynamic_cast<QRVEdge*>(GetCell());
  if (!edge) return E_FAIL;

  QRVListPtrQRVFace under;
  if (const HRESULT code = GetFacesLyingOn(under); FAILED(code)) return code;
  if (const HRESULT code = GetBoundingFacesLyingOn(edge->GetVertex(QRVEdge::Start), startBoundingFaces);
      FAILED(code))
    return code;
  const HRESULT code = GetBoundingFacesLyingOn(edge->GetVertex(QRVEdge::End), endBoundingFaces);
  if (FAILED(code)) return code;

  for (QRVFace* face : under) {
    TakeIfAround(face, startBoundingFaces, startFaces);
    TakeIfAround(face, endBoundingFaces, endFaces);
  }
  return code;
}
