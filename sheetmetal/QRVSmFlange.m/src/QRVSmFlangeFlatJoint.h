// The folded solid at a flat joint, where the two walls cross near the corner.
//
// Folded, each wall of a flat joint is cut through its thickness along the joint folded back, so that both
// walls hold the material where their bends cross, and, when they lean over the support, where their legs
// do. The solid holds the two walls' material once: its boundary is each wall's boundary outside the other
// wall. It passes from one wall's faces to the other's along their seam, the curves where a face of one
// crosses a face of the other: the ellipses of the bend skins, the crossing of the cut faces, which leaves
// the corner's radial edge where the two are tangent, the lines of the legs, and, from about three times the
// thickness, the curves where a wall's cut face and skins reach past the other's outer skin. The walls are
// cut along the seam only, the faces inside the other wall dropped, and the pieces sewn along it: only the
// faces that the seam crosses or ends on change. Where a bend reaches past the other wall's outer skin, the
// cap that it makes there is kept with the rest.
#pragma once

#include "QRVBody.h"
#include "QRVISmFlange.h"
#include "QRVTopOperator.h"

// Keeps the material of the two walls once at every flat-joint end of the flange's guide where the sheet
// already holds the neighbouring wall. The body is replaced by the cut one, whose faces keep the types,
// links and maps of the faces they come from; the orders go to the journal of the data. Where the walls
// have no seam, or the cut does not give one sound solid smaller than the body, the two walls cannot be
// joined: the body stays as it is and the answer is the failure "QRVBendoraInputError_ERR_0427" with the
// flange's name.
HRESULT QRVSmKeepFlatJointOnce(QRVGeoFactory* factory, QRVTopData& topData, const QRVISmFlange_var& flange,
                               QRVBody* sheet, QRVBody* guide, double thickness, QRVBody*& body);
