// Shells for the free-form unfolder's tests.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"

// The cap of the sphere of that radius about the origin, within that angle of its pole on +z: two faces
// of a full turn about z, which share the meridians at longitudes 0 and pi and the pole.
QRVBody* SphericalCap(QRVGeoFactory& factory, double radius, double angle);
// The cap's meridians, which two faces share.
std::vector<QRVEdge*> Meridians(const QRVBody& cap);
