// Measures and checks of bodies that tests and samples use, made by the kernel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "QRVMathBox.h"
#include "QRVMathVector.h"
#include "QRVTypes.h"

class QRVBody;
class QRVFace;

// True when the kernel's analyser accepts the body's twin.
QRV_EXPORT bool QRVIsValidBody(const QRVBody& body);
// True when the kernel's analyser accepts the face, with its loops, edges and vertices, as it lies in a
// shell that gives it the sign: a face can pass alone and be refused in the sense that its shell gives it.
QRV_EXPORT bool QRVIsValidFace(const QRVFace& face, short shellSign);
// The volume of a body's solids: positive for a body whose normals point into the material. Given a
// relative error, found by adaptive integration within it: on faces bounded by many edges, such as a sheet
// with holes, that takes a third of the time of the fixed rule used otherwise, and as many digits as are
// printed.
QRV_EXPORT double QRVBodyVolume(const QRVBody& body, double relativeError = 0);
// The area of a body's faces.
QRV_EXPORT double QRVBodyArea(const QRVBody& body);
// The kernel's tight box of the body's twin.
QRV_EXPORT QRVMathBox QRVBodyKernelBox(const QRVBody& body);
// Writes the body as a STEP file.
QRV_EXPORT HRESULT QRVWriteStep(const QRVBody& body, const std::string& path);
// Sets up the STEP writer's tables, which its first use in a run otherwise does, and the writer that the
// first file written takes. It reads no body and may run on another thread while bodies are built, once,
// before the first file is written.
QRV_EXPORT void QRVPrepareStepWriter();
// What the kernel's reader makes of a STEP file: its solids, their faces and volume, and whether the
// analyser accepts the shape read.
struct QRVStepContent {
  int solids = 0;
  int faces = 0;
  double volume = 0;
  bool valid = false;
};
// Reads a STEP file back; fails when the file cannot be read or transferred.
QRV_EXPORT HRESULT QRVReadStep(const std::string& path, QRVStepContent& content);
// The faces of the body meshed within the deflection: triangles whose corners turn
// anticlockwise seen from outside the material. The body itself is left as it was. Given a direction of
// sight, the planar faces turned away from it (seen from behind along it) are left out, unmeshed.
QRV_EXPORT std::vector<std::array<QRVMathPoint, 3>> QRVBodyTriangles(const QRVBody& body, double deflection,
                                                                     const QRVMathVector& seenAlong = {});
