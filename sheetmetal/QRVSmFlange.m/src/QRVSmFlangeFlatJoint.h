// The folded solid at a flat joint, where the two walls cross inside their bends.
//
// Folded, each wall of a flat joint is cut through its thickness along the joint folded back, so near the
// inner skins both walls reach past the plane that halves the corner (the mitre) and hold the same sliver
// of material. What one wall holds past the mitre lies wholly inside the other, so the solid that keeps the
// sliver once is each wall cut on the mitre, keeping its own side. The section of the two walls by the
// mitre is one closed loop: the ellipse where the inner bend skins cross, the line where the legs' inner
// faces meet, the curve where each wall's cut face crosses the mitre, and the piece of the corner's
// radial edge between them. The walls are cut along that loop only, their faces inside it dropped, and
// the pieces sewn along it: only the faces that the loop crosses or ends on change.
#pragma once

#include "QRVBody.h"
#include "QRVISmFlange.h"
#include "QRVTopOperator.h"

// Keeps the sliver once at every flat-joint end of the flange's guide where the sheet already holds the
// neighbouring wall. The body is replaced by the cut one, whose faces keep the types, links and maps of
// the faces they come from; the orders go to the journal of the data. Where the section is not one
// closed loop, or the cut does not give one sound solid smaller than the body, the two walls cannot be
// joined: the body stays as it is and the answer is the failure "QRVBendoraInputError_ERR_0427" with the
// flange's name.
HRESULT QRVSmKeepFlatJointOnce(QRVGeoFactory* factory, QRVTopData& topData, const QRVISmFlange_var& flange,
                               QRVBody* sheet, QRVBody* guide, double thickness, QRVBody*& body);
