// The steps that both sweep operators of a flange wall share: the bodies where a failed sweep went wrong,
// the edges that fix the swept wall to the skin, and the thin solid that a preview shows.
#pragma once

#include "QRVBody.h"
#include "QRVList.h"

class QRVException;
class QRVGeoFactory;
class QRVKBWJournalList;
class QRVVertex;
struct QRVTopData;

// Appends the bodies that the failure's first diagnosis locates, when it has one.
void QRVSmAppendSweepErrorBodies(const QRVException& failure, QRVListPtrQRVBody& bodies);

// Appends, once each, the edges of the sweep that the journal makes both of the profile's vertex and of an
// edge of the guide: the edges that the vertex sweeps along the guide.
void QRVSmAppendEdgesToPose(const QRVKBWJournalList& journal, QRVVertex* vertex, const QRVBody& guide,
                            const QRVBody_var& sweep, QRVListPtrQRVCell& edges);

// The sweep thickened by the offset into the result. On failure the error is flushed and the result is the
// sweep itself.
HRESULT QRVSmThickenFlangePreview(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& sweep,
                                  double offset, QRVBody_var& result);
