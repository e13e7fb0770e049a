// Where an opening point lies on a profile, found from the geometry of the profile's own cells.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"

// The lowest cell of the profile that carries the vertex of the point body: a vertex of the profile within
// the resolution, else an edge whose span passes within it; null when the point lies off the profile or
// the body holds other than one vertex.
QRVCell* QRVSmHopperCellUnder(QRVBody* point, QRVBody* profile);
