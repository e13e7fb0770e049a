// The corner wires of a closed or flat-joint end, made by the corner intersection operators on the
// support and on the inter body at the vertex.
#include <memory>

#include "QRVSmCreateWire.h"
#include "QRVSmCuttingFace.h"

namespace {

// The wires of a run: the result and, on both skins, the wire on the inter body. A failed run gives the
// code of the operator's error.
HRESULT RunCornerWire(QRVSmCreateWireIntersection& op, QRVBody*& wire, QRVBody** interWire) {
  // Both outputs are cleared before the run, so after a failure the caller finds null and not a
  // pointer left from earlier.
  wire = nullptr;
  if (interWire) *interWire = nullptr;
  if (!op.Run()) return QRVError::GetReturn(2, op.GetError());
  wire = op.GetResult();
  // Read only when the caller passed a place for it; the single-wire methods pass null and the
  // inter result is never asked for.
  if (interWire) *interWire = op.GetInterResultBody();
  return S_OK;
}

}  // namespace

// Makes the support wire alone. The support cells are gathered separately from each body and
// handed over in the same order as the bodies, support first and inter second, so each list stays
// with the body it came from.
HRESULT QRVSmCuttingFace::CreateClosedWireOnShape(QRVTopData& topData, double thickness, QRVVertex* vertex,
                                                  QRVBody* support, QRVEdge* supportEdge, QRVBody* inter,
                                                  QRVEdge* interEdge, QRVBody*& wire) {
  QRVListPtrQRVCell supportCells, interCells;
  GetBodySupports(support, supportCells);
  GetBodySupports(inter, interCells);
  QRVSmCreateWireIntersectionClosed op(GetFactory(), topData, GetBody3D(), support, inter, vertex,
                                       supportEdge, interEdge, supportCells, interCells, thickness);
  // Has to come before RunCornerWire, which starts the operator at once. Without it the operator
  // would stay in its default mode, the one CreateClosedWires relies on to get both wires.
  op.SetComputeMode(QRVSmCreateWireIntersection::SupportMode);
  return RunCornerWire(op, wire, nullptr);
}

// Same inputs as CreateClosedWireOnShape, but the compute mode is left at its default and the
// address of interWire is passed, so one run fills both outputs. If it fails, both are null.
HRESULT QRVSmCuttingFace::CreateClosedWires(QRVTopData& topData, double thickness, QRVVertex* vertex,
                                            QRVBody* support, QRVEdge* supportEdge, QRVBody* inter,
                                            QRVEdge* interEdge, QRVBody*& supportWire, QRVBody*& interWire) {
  QRVListPtrQRVCell supportCells, interCells;
  GetBodySupports(support, supportCells);
  GetBodySupports(inter, interCells);
  QRVSmCreateWireIntersectionClosed op(GetFactory(), topData, GetBody3D(), support, inter, vertex,
                                       supportEdge, interEdge, supportCells, interCells, thickness);
  return RunCornerWire(op, supportWire, &interWire);
}

// Unlike the closed wires, this one also needs the surface body and the lying edges, and gathers
// no support cells. Each K-factor follows its own edge in this signature, but the operator takes
// them side by side after the thickness: with 0.4 for the support and 0.5 for the inter body it
// receives thickness, 0.4, 0.5. All three are doubles, so a swap would still compile.
HRESULT QRVSmCuttingFace::CreateFlatJointWireOnShape(QRVTopData& topData, double thickness, QRVVertex* vertex,
                                                     QRVBody* support, QRVEdge* supportEdge,
                                                     double supportKFactor, QRVBody* inter,
                                                     QRVEdge* interEdge, double interKFactor,
                                                     const QRVListPtrQRVEdge& lyingEdges, QRVBody*& wire) {
  QRVSmCreateWireIntersectionFlatJoint op(GetFactory(), topData, GetBody3D(), GetBodySurf(), support, inter,
                                          vertex, supportEdge, interEdge, thickness, supportKFactor,
                                          interKFactor, lyingEdges);
  // Limits the run to the support side; the null passed on the next line matches this, as no inter
  // wire is wanted.
  op.SetComputeMode(QRVSmCreateWireIntersection::SupportMode);
  return RunCornerWire(op, wire, nullptr);
}

// The two-wire form of CreateFlatJointWireOnShape: the operator is built with the same arguments,
// but no mode is set and both results are collected.
HRESULT QRVSmCuttingFace::CreateFlatJointWires(QRVTopData& topData, double thickness, QRVVertex* vertex,
                                               QRVBody* support, QRVEdge* supportEdge, double supportKFactor,
                                               QRVBody* inter, QRVEdge* interEdge, double interKFactor,
                                               const QRVListPtrQRVEdge& lyingEdges, QRVBody*& supportWire,
                                               QRVBody*& interWire) {
  QRVSmCreateWireIntersectionFlatJoint op(GetFactory(), topData, GetBody3D(), GetBodySurf(), support, inter,
                                          vertex, supportEdge, interEdge, thickness, supportKFactor,
                                          interKFactor, lyingEdges);
  return RunCornerWire(op, supportWire, &interWire);
}
