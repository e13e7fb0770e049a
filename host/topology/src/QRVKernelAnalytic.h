// Splines that are really lines, circles or planes, as the kernel's healing and splitting leave them.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

// The line or circle that the curve is between the parameters, within the tolerance; the curve itself
// when it is analytic already or is none of them.
Handle(Geom_Curve)
    QRVAnalyticCurve(const Handle(Geom_Curve) & curve, double first, double last, double tolerance);
// The plane that the surface is, within the tolerance; the surface itself otherwise.
Handle(Geom_Surface) QRVAnalyticSurface(const Handle(Geom_Surface) & surface, double tolerance);
