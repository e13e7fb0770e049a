// What the fills share: the plane through a set of edges.
#pragma once

#include "QRVKernelBridge.h"

// The plane that holds the edges of the shape within the resolution, as a new surface object; null when
// they hold none.
QRVSurface* QRVFindPlane(QRVGeoFactory& factory, const TopoDS_Shape& edges);
