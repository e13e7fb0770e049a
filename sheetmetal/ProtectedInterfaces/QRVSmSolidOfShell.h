// A closed shell made the boundary of a solid: a split or an assembly of a sheet's faces gives shells, and
// a sheet is held as lumps.
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"

class QRVLump;

// The lump of a new shell in the body over the faces of the source, with their signs, and its volume: the
// shell is turned to face out of the material. The lump is added to the body; the source stays as it is.
QRV_EXPORT QRVLump* QRVSmSolidOfShell(QRVGeoFactory& factory, QRVBody& body, const QRVShell& source);
