/*
 * Gives the canonical bends their type answer and their split of the skin. The split entry point
 * holds no logic of its own: it hands over to the shared canonical computation.
 */
#include "QRVSmFoldUnfoldCanonicalTransfoFace.h"

QRVUnicodeString QRVSmFoldUnfoldCanonicalTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldCanonicalTransfoFace";
}

unsigned char QRVSmFoldUnfoldCanonicalTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldParamFace::IsATypeOf(name);
}

// Arguments go through in the same order and the HRESULT comes back unchanged, so preconditions
// and failure cases are those of ComputeCanonicalSplitTopology.
HRESULT QRVSmFoldUnfoldCanonicalTransfoFace::ComputeSplitTopology(
    const double* thickness, QRVListPtrQRVCell& facesToTransform, QRVCell* referenceFace, QRVBody* body,
    QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) {
  return ComputeCanonicalSplitTopology(thickness, facesToTransform, referenceFace, body, fixEdges, fixCells,
                                       moveEdges, moveCells, extraFaces1, sideFaces, pairFirsts, pairSeconds,
                                       extraFaces3);
}
