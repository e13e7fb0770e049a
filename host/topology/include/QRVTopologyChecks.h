// Measures and checks of bodies that tests and samples use, made by the kernel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "QRVMathBox.h"
#include "QRVTypes.h"

class QRVBody;
class QRVFace;

// True when the kernel's analyser accepts the body's twin.
QRV_EXPORT bool QRVIsValidBody(const QRVBody& body);
// True when the kernel's analyser accepts the face, with its loops, edges and vertices, as it lies in a
// shell that gives it the sign: a face can pass alone and be refused in the sense that its shell gives it.
QRV_EXPORT bool QRVIsValidFace(const QRVFace& face, short shellSign);
// The volume of a body's solids: positive for a body whose normals point into the material.
QRV_EXPORT double QRVBodyVolume(const QRVBody& body);
// The area of a body's faces.
QRV_EXPORT double QRVBodyArea(const QRVBody& body);
// The kernel's tight box of the body's twin.
QRV_EXPORT QRVMathBox QRVBodyKernelBox(const QRVBody& body);
// Writes the body as a STEP file.
QRV_EXPORT HRESULT QRVWriteStep(const QRVBody& body, const std::string& path);
// The faces of the body as the kernel meshes them, within the deflection: triangles whose corners turn
// anticlockwise seen from outside the material. The body itself is left as it was.
QRV_EXPORT std::vector<std::array<QRVMathPoint, 3>> QRVBodyTriangles(const QRVBody& body, double deflection);
