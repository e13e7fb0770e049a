// The steps that the walls of a flange share: a step run for its code alone, the bodies where a failed
// sweep went wrong, the edges that fix the swept wall to the skin, the merge of the wall onto the skin, and
// the thin solid that a preview shows.
#pragma once

#include <utility>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVList.h"

class QRVException;
class QRVGeoFactory;
class QRVKBWJournalList;
class QRVVertex;
struct QRVTopData;

// Runs a step of the wall under protection and answers its code. The wall answers a failed step by its
// code alone, so the error that the failure left is flushed.
template <class Step>
HRESULT QRVSmFlushingRun(Step&& step) {
  const HRESULT code = QRVProtect(std::forward<Step>(step), QRV_HERE);
  if (FAILED(code))
    if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
  return code;
}

// Appends the bodies that the failure's first diagnosis locates, when it has one.
void QRVSmAppendSweepErrorBodies(const QRVException& failure, QRVListPtrQRVBody& bodies);

// Appends, once each, the edges of the sweep that the journal makes both of the profile's vertex and of an
// edge of the guide: the edges that the vertex sweeps along the guide.
void QRVSmAppendEdgesToPose(const QRVKBWJournalList& journal, QRVVertex* vertex, const QRVBody& guide,
                            const QRVBody_var& sweep, QRVListPtrQRVCell& edges);

// The wall merged onto the support along the edges, with the lying-on edges of the merge and their sides.
// destroyCutting as the merge takes it; checkMapping asks the merge to check the mapping of the cells.
void QRVSmMergeWallOnSupport(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& wall,
                             const QRVBody_var& support, const QRVListPtrQRVCell& edges,
                             unsigned char destroyCutting, bool checkMapping, QRVBody_var& merged,
                             QRVListPtrQRVCell& lyingOnEdges, QRVRawCollint& sides);

// The sweep thickened by the offset into the result. On failure the error is flushed and the result is the
// sweep itself.
HRESULT QRVSmThickenFlangePreview(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& sweep,
                                  double offset, QRVBody_var& result);
