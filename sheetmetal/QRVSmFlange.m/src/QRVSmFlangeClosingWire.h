// The closing wires of a flange wall: where the wall's lying-on edges leave vertices inside the skin, the
// cutting-wire operator cuts the wall back to it. Both sweep operators close their walls this way.
#pragma once

#include "QRVBody.h"
#include "QRVList.h"

class QRVGeoFactory;
class QRVTopData;

struct QRVSmFlangeClosing {
  // The cutting edges of the closing wires with their sides, empty when no wire was cut along.
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
};

// The result is replaced by the cut body when the operator gives one; impacted faces, when given, restrict
// the cut to them.
QRVSmFlangeClosing QRVSmCloseFlangeWall(QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& skin,
                                        QRVBody_var& result, const QRVListPtrQRVCell& lyingOnEdges,
                                        const QRVRawCollint& lyingOnSides,
                                        const QRVListPtrQRVCell* impactedFaces = nullptr);
