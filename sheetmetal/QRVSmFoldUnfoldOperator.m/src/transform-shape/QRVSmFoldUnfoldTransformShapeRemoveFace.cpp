// The remove-face transformation: the bend is taken out of the part, every face beyond it carried by the
// bend's map and the bends met further on by their own maps, and the carried faces put back on the
// plane of the fixed side as one face.
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformRemoveFace(
    QRVTopData& /*topData*/, QRVKBWJournalList* /*splitJournal*/, const unsigned char& nullBend,
    const QRVListPtrQRVCell& /*fixCells*/, const QRVListPtrQRVCell& /*fixFaces*/, QRVBody* body,
    QRVKBWJournalList*& journal) {
  journal = nullptr;
  if (nullBend || !body) return E_FAIL;
  return QRV_NOT_YET("the removal of a bend with the faces beyond it laid back on the fixed plane");
}
