// Small services the transfo faces share: the motions of a map as this host names them, cell lists of
// either kind, and bodies of cells with their orientations.
#pragma once

#include <initializer_list>

#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"

class QRVBody;
class QRVGeoFactory;

namespace QRVSmTransfoFaceTools {

// The exit motion of an analytic map (kind 1: rigid, cylindrical, conical), which takes the part beyond
// the bend to the flat view; false for any other map or none.
bool GetExitMotion(QRVIMapTransformation* map, QRVMathTransformation& motion);
// The unbend motion, which swings the far side into the plane of the fixed side in folded space.
bool GetUnbendMotion(QRVIMapTransformation* map, QRVMathTransformation& motion);

QRVListPtrQRVCell AsCells(const QRVListPtrQRVEdge& edges);
// The edges among the cells.
QRVListPtrQRVEdge AsEdges(const QRVListPtrQRVCell& cells);
QRVList<short> AsShorts(const QRVRawCollint& orientations);

// A new body of the cells with those orientations (1 for a missing entry); null on failure.
QRVBody* CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                    const QRVRawCollint& orientations);
QRVBody* CreateBody(QRVGeoFactory* factory, std::initializer_list<QRVCell*> cells,
                    std::initializer_list<int> orientations);
// The orientations the cells have in the body (2 where it gives none), position by position.
QRVRawCollint ReadOrientations(QRVBody* body, const QRVListPtrQRVCell& cells);
// The faces of a body, in the order of its shells.
QRVListPtrQRVCell GetFaces(QRVBody* body);

}  // namespace QRVSmTransfoFaceTools
