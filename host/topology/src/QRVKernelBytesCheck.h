// The kernel's binary form of a curve or surface gives the counts of a spline's poles and knots before
// them, and the kernel's reader allocates for those counts before it reads a single item. These checks
// walk the form as far as the counts and answer whether the bytes can hold what they announce, so that
// a count taken from damaged data fails the load instead of allocating without bound.
//
// Only the splines carry counts. Every other type is of a fixed size; those that hold a basis (trimmed
// and offset curves, extrusions, revolutions, trimmed and offset surfaces) end with it.
#pragma once

#include <string_view>

// A 3D curve (dimension 3) or a curve in a surface's parameters (dimension 2).
bool QRVKernelCurveBytesFit(std::string_view bytes, int dimension);
bool QRVKernelSurfaceBytesFit(std::string_view bytes);
