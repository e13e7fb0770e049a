// Shells for the free-form unfolder's tests.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMapTransformation.h"
#include "QRVShellFixtures.h"
#include "QRVVertex.h"

// The cap of the sphere of that radius about the origin, within that angle of its pole on +z: two faces
// of a full turn about z, which share the meridians at longitudes 0 and pi and the pole.
QRVBody* SphericalCap(QRVGeoFactory& factory, double radius, double angle);
// The cap's meridians, which two faces share.
std::vector<QRVEdge*> Meridians(const QRVBody& cap);

// The profile swept along the direction by that length.
QRVBody* Extruded(QRVGeoFactory& factory, QRVBody* profile, const QRVMathVector& direction, double length);

std::vector<QRVFace*> FacesOf(const QRVBody& body);
std::vector<QRVEdge*> EdgesOf(const QRVBody& body);
// The edge whose middle is nearest the point.
QRVEdge* EdgeNear(const QRVBody& body, const QRVMathPoint& point);
// The images of lone points under the map, in their order.
std::vector<QRVMathPoint> MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map,
                                    const std::vector<QRVMathPoint>& points, QRVMapTransformationMode mode);
