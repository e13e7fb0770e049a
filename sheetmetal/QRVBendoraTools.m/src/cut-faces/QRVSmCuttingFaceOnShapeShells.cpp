// The shell step of the cut face on a shape: the shells on both sides of the inter-shape vertex are
// replaced by the extremity shapes that the two modes of the vertex ask for. Side 1 is the vertex's own
// shape (its face and edge, its relimit mode), side 2 the other shape (its bounding face and inter edge,
// its compute mode). A side without a face keeps its shell and only has its wire split at the vertex.
#include <cstddef>
#include <memory>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmOwnedBody.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;
// Both mode lists end with the minimum propagated over the whole shell.
constexpr int propagatedMinimum = 8;

// What one side of the vertex is made of, and what its shape gave.
struct ShapeSide {
  QRVCell* face = nullptr;
  QRVEdge* edge = nullptr;
  QRVDomain* shell = nullptr;
  QRVSmOwnedBody body;  // a body of the shell, sharing its cells
  QRVMathVector tangent;
  QRVVertex* behind = nullptr;
  QRVVertex* ahead = nullptr;
  QRVBody* shape = nullptr;  // the internal body, the operator's
  QRVSmOwnedBody wire;
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  QRVCell* keptLyingCell = nullptr;  // set by a disconnection
};

QRVFace* AsFace(QRVCell* cell) {
  return cell && cell->GetDimension() == 2 ? static_cast<QRVFace*>(cell) : nullptr;
}

QRVListPtrQRVWire WiresOf(const QRVListPtrQRVDomain& domains) {
  QRVListPtrQRVWire wires;
  for (QRVDomain* domain : domains)
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires;
}

// The reduced form of a mode, looked up in a table of the modes that reduce: a mini relief becomes the
// plain mini form, a closed or flat-joint corner becomes no relimit (the default compute). Others stay.
template <class Mode>
struct Reduction {
  Mode from, to;
};

template <class Mode, std::size_t N>
Mode Reduced(Mode mode, const Reduction<Mode> (&table)[N]) {
  for (const Reduction<Mode>& row : table)
    if (row.from == mode) return row.to;
  return mode;
}

Vertex::RelimitMode ReducedRelimit(Vertex::RelimitMode mode) {
  static const Reduction<Vertex::RelimitMode> table[] = {
      {Vertex::RelimitMiniSquareRelief, Vertex::RelimitMini},
      {Vertex::RelimitMiniRoundRelief, Vertex::RelimitMini},
      {Vertex::RelimitClosed, Vertex::NoRelimit},
      {Vertex::RelimitFlatJoint, Vertex::NoRelimit}};
  return Reduced(mode, table);
}

Vertex::ComputeMode ReducedCompute(Vertex::ComputeMode mode) {
  static const Reduction<Vertex::ComputeMode> table[] = {{Vertex::MiniSquareRelief, Vertex::Mini},
                                                         {Vertex::MiniRoundRelief, Vertex::Mini},
                                                         {Vertex::Closed, Vertex::Default},
                                                         {Vertex::FlatJoint, Vertex::Default}};
  return Reduced(mode, table);
}

}  // namespace

HRESULT QRVSmCuttingFaceOnShape::GetInterShells(const QRVListPtrQRVDomain& shells,
                                                const QRVListPtrQRVDomain& wires, QRVCell* face,
                                                QRVCell* boundingFace, QRVEdge* edge, QRVEdge* interEdge,
                                                QRVDomain*& shell, QRVDomain*& interShell,
                                                QRVListPtrQRVDomain& unchangedShells) const {
  shell = interShell = nullptr;
  HRESULT status = E_FAIL;
  // A side without a face finds its shell through its wire, by the wire's end vertices.
  if (!face || !boundingFace)
    for (QRVDomain* domain : wires) {
      auto* wire = static_cast<QRVWire*>(domain);
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      if (!shell && edge && wire->Contains(edge)) shell = GetVerticesDomain(shells, start, end);
      if (!interShell && interEdge && wire->Contains(interEdge))
        interShell = GetVerticesDomain(shells, start, end);
    }
  for (QRVDomain* domain : shells) {
    if (face && domain->Contains(face)) {
      shell = domain;
      status = S_OK;
    } else if (boundingFace && domain->Contains(boundingFace)) {
      interShell = domain;
      status = S_OK;
    } else if (domain != shell && domain != interShell) {
      unchangedShells.Append(domain);
    }
  }
  return status;
}

// The side that stays is side 2 when the wire starts at a free vertex, else side 1.
HRESULT QRVSmCuttingFaceOnShape::SplitWireAttachToFace(QRVTopData& topData, QRVEdge* edge,
                                                       const QRVListPtrQRVDomain& wires,
                                                       const QRVListPtrQRVCell& freeVertices,
                                                       QRVDomain*& wire, QRVBody*& split) const {
  wire = nullptr;
  split = nullptr;
  for (QRVDomain* domain : wires)
    if (edge && domain->Contains(edge)) {
      wire = domain;
      break;
    }
  if (!wire || !_vertex) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  static_cast<QRVWire*>(wire)->GetExtremities(start, end);
  const QRVHybSelectionMode mode = freeVertices.Contains(start) ? QRVHybSelectionRight : QRVHybSelectionLeft;

  QRVSmBody tool(GetSoftwareConfiguration());
  tool.Append(wire);
  const QRVSmOwnedBody wireBody(*GetFactory(), tool.GetBody());
  QRVSmBody pointTool(GetSoftwareConfiguration());
  pointTool.CreateByPoint(GetFactory(), _vertex->GetVertex()->GetMathPoint(), QRVBodyFreezeOff);
  const QRVSmOwnedBody point(*GetFactory(), pointTool.GetBody());
  return SplitWire(wireBody.Get(), point.Get(), mode, topData, &split);
}

// The state of one shell step: both sides of the vertex, its modes and the lists of the surface body.
struct QRVSmCuttingFaceOnShape::ShellStep {
  explicit ShellStep(QRVTopData data) : topData(data) {}
  QRVTopData topData;  // on the cutting journal
  QRVVertex* vertex = nullptr;
  QRVMathPoint point;
  ShapeSide one, two;
  Vertex::ComputeMode compute = Vertex::Default;
  Vertex::RelimitMode relimit = Vertex::NoRelimit;
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  QRVListPtrQRVCell lyingEdges;
  QRVListPtrQRVCell freeVertices;
  QRVListPtrQRVDomain wires;
  QRVListPtrQRVCell newVertices;  // whose wires the new shape drops
  bool bothSides = false;         // a closed corner or a flat joint built on both sides at once
};

HRESULT QRVSmCuttingFaceOnShape::CreateNewShells(const QRVListPtrQRVDomain& shells,
                                                 QRVListPtrQRVDomain& newShells,
                                                 QRVListPtrQRVDomain& unchangedShells) {
  newShells.RemoveAll();
  unchangedShells.RemoveAll();
  RemoveShapeBodies();
  if (!_vertex || !_vertex->GetVertex() || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  ShellStep step(QRVTopData(GetSoftwareConfiguration(), GetCuttingJournal()));
  step.vertex = _vertex->GetVertex();
  step.point = step.vertex->GetMathPoint();
  ShapeSide &one = step.one, &two = step.two;
  one.face = _vertex->GetFace();
  one.edge = _vertex->GetEdge();
  two.face = _vertex->GetInterFace();
  two.edge = _vertex->GetInterEdge();
  GetWiresAndVerticesOnFaces(GetBodySurf(), step.freeVertices, step.wires);

  if (!one.face && !two.face)
    return SplitBothWires(step.topData, shells, step.wires, step.freeVertices, newShells);

  HRESULT status = GetInterShells(shells, step.wires, one.face, two.face, one.edge, two.edge, one.shell,
                                  two.shell, unchangedShells);
  if (FAILED(status)) return status;
  for (ShapeSide* side : {&one, &two})
    if (side->shell) {
      QRVSmBody tool(GetSoftwareConfiguration());
      tool.Append(side->shell);
      side->body = QRVSmOwnedBody(factory, tool.GetBody());
    }
  step.compute = _vertex->GetMode();
  step.relimit = _vertex->GetRelimitMode();
  GetEdgesList(step.lyingOnEdges);
  GetLyingEdges(step.lyingOnEdges, step.lyingEdges);

  // A side without a face keeps its shell and has its wire cut at the vertex; the other side then cannot
  // open a relief nor close a corner on it.
  QRVListPtrQRVCell interCells;
  if (!two.face) {
    if (two.shell) newShells.Append(two.shell);
    ModifyWireAtVertex(step.topData, two.edge, step.wires, step.freeVertices);
    step.relimit = ReducedRelimit(step.relimit);
    for (QRVCell* edge : step.lyingEdges)
      if (two.body && two.body->Contains(edge)) interCells.Append(edge);
  } else {
    interCells.Append(two.edge);
  }
  OrientSides(step, interCells);

  if (!one.face) {
    if (one.shell) newShells.Append(one.shell);
    status = ModifyWireAtVertex(step.topData, one.edge, step.wires, step.freeVertices);
    step.compute = ReducedCompute(step.compute);
  } else {
    status = ShapeOwnSide(step);
  }
  const HRESULT own = status;
  if (!FAILED(status) && two.face) status = ShapeInterSide(step);
  if (!FAILED(own)) HandOver(step, !FAILED(status), newShells);
  DeleteLyingOnEdgesList(one.lyingOnEdges);
  DeleteLyingOnEdgesList(two.lyingOnEdges);
  NameShapeBodies();
  return status;
}

// Each side's tangent at the vertex runs towards the other side's cut, its edge's ends ordered along it.
void QRVSmCuttingFaceOnShape::OrientSides(ShellStep& step, const QRVListPtrQRVCell& interCells) const {
  QRVListPtrQRVWire surfaceWires = WiresOf(step.wires);
  QRVMathVector interDirection(_vertex->GetDirection());
  _vertex->GetInterCuttingDirection(GetSoftwareConfiguration(), step.two.body.Get(), interCells, surfaceWires,
                                    interDirection);
  const QRVMathVector direction(_vertex->GetDirection());
  ShapeSide &one = step.one, &two = step.two;
  if (one.edge) GetTangentEdge(one.edge, step.point, interDirection, one.tangent, one.behind, one.ahead);
  if (two.edge) GetTangentEdge(two.edge, step.point, direction, two.tangent, two.behind, two.ahead);
}

// The vertex's own side, shaped by its relimit mode.
HRESULT QRVSmCuttingFaceOnShape::ShapeOwnSide(ShellStep& step) {
  ShapeSide &one = step.one, &two = step.two;
  QRVTopData& topData = step.topData;
  QRVFace* face = AsFace(one.face);
  QRVBody *shape = nullptr, *wire = nullptr, *otherShape = nullptr, *otherWire = nullptr;
  HRESULT status = S_OK;
  switch (static_cast<int>(step.relimit)) {
    case Vertex::NoRelimit:
      status = CreateDisconnectExtremity(topData, one.body.Get(), step.vertex, one.edge, one.tangent,
                                         one.keptLyingCell, shape);
      break;
    case Vertex::RelimitLinear:
      status = CreateLinearExtremity(topData, one.shell, face, step.vertex, one.edge, step.lyingEdges,
                                     one.tangent, shape);
      break;
    case Vertex::RelimitTangent:
      status = CreateSplineExtremity(topData, one.shell, face, step.vertex, one.edge, step.lyingOnEdges,
                                     step.lyingEdges, one.tangent, two.tangent, shape);
      break;
    case Vertex::RelimitClosed:
      step.bothSides = step.compute == Vertex::Closed;
      status =
          step.bothSides
              ? CreateClosedIntersectionOnBoth(topData, step.vertex, step.lyingEdges, one.behind, one.shell,
                                               one.edge, two.behind, two.shell, two.edge, shape, wire,
                                               one.lyingOnEdges, otherShape, otherWire, two.lyingOnEdges)
              : CreateClosedIntersection(topData, step.vertex, step.lyingEdges, one.behind, one.shell,
                                         one.edge, two.shell, two.edge, shape, wire, one.lyingOnEdges);
      break;
    case Vertex::RelimitFlatJoint:
      step.bothSides = step.compute == Vertex::FlatJoint;
      status = step.bothSides
                   ? CreateFlatJointIntersectionOnBoth(
                         topData, step.vertex, step.lyingEdges, one.behind, one.shell, one.edge,
                         _vertex->GetKFactorSuppport(), two.behind, two.shell, two.edge,
                         _vertex->GetKFactorInter(), shape, wire, one.lyingOnEdges, otherShape, otherWire,
                         two.lyingOnEdges)
                   : CreateFlatJointIntersection(topData, step.vertex, step.lyingEdges, one.behind, one.shell,
                                                 one.edge, _vertex->GetKFactorSuppport(), two.shell, two.edge,
                                                 _vertex->GetKFactorInter(), shape, wire, one.lyingOnEdges);
      break;
    case Vertex::RelimitMini:
      status =
          CreateMinExtremity(topData, one.body.Get(), face, one.behind, one.edge, step.point, one.tangent,
                             step.freeVertices, step.newVertices, shape, wire, one.lyingOnEdges);
      break;
    case Vertex::RelimitMiniSquareRelief:
      status = CreateMinSquareReliefExtremity(topData, one.shell, face, step.vertex, one.edge,
                                              step.lyingOnEdges, one.tangent, _vertex->GetRadialLength(),
                                              _vertex->GetAxialLength(), shape, wire, one.lyingOnEdges);
      break;
    case Vertex::RelimitMiniRoundRelief:
      status = CreateMinRoundReliefExtremity(topData, one.shell, face, step.vertex, one.edge,
                                             step.lyingOnEdges, one.tangent, _vertex->GetRadialLength(),
                                             _vertex->GetAxialLength(), shape, wire, one.lyingOnEdges);
      break;
    case propagatedMinimum:
      status =
          CreateMinExtremity(topData, one.body.Get(), nullptr, one.behind, one.edge, step.point, one.tangent,
                             step.freeVertices, step.newVertices, shape, wire, one.lyingOnEdges);
      break;
    default:
      break;
  }
  QRVGeoFactory& factory = *GetFactory();
  _shapeBody = one.shape = shape;
  one.wire = QRVSmOwnedBody(factory, wire);
  if (otherShape) _interShapeBody = two.shape = otherShape;
  two.wire = QRVSmOwnedBody(factory, otherWire);
  return status;
}

// The other shape's side, shaped by the compute mode with the other side's values; a corner already built
// on both sides is not built again.
HRESULT QRVSmCuttingFaceOnShape::ShapeInterSide(ShellStep& step) {
  ShapeSide &one = step.one, &two = step.two;
  QRVTopData& topData = step.topData;
  QRVFace* face = AsFace(two.face);
  const double radial = _vertex->GetInterRadialLength(), axial = _vertex->GetInterAxialLength();
  QRVBody *shape = nullptr, *wire = nullptr;
  HRESULT status = S_OK;
  switch (static_cast<int>(step.compute)) {
    case Vertex::Default:
      status = CreateDisconnectExtremity(topData, two.body.Get(), step.vertex, two.edge, two.tangent,
                                         two.keptLyingCell, shape);
      break;
    case Vertex::Mini:
      status =
          CreateMinExtremity(topData, two.body.Get(), face, two.behind, two.edge, step.point, two.tangent,
                             step.freeVertices, step.newVertices, shape, wire, two.lyingOnEdges);
      break;
    case Vertex::MiniSquareRelief:
      status =
          CreateMinSquareReliefExtremity(topData, two.shell, face, step.vertex, two.edge, step.lyingOnEdges,
                                         two.tangent, radial, axial, shape, wire, two.lyingOnEdges);
      break;
    case Vertex::MiniRoundRelief:
      status =
          CreateMinRoundReliefExtremity(topData, two.shell, face, step.vertex, two.edge, step.lyingOnEdges,
                                        two.tangent, radial, axial, shape, wire, two.lyingOnEdges);
      break;
    case Vertex::Linear:
      status = CreateLinearExtremity(topData, two.shell, face, step.vertex, two.edge, step.lyingEdges,
                                     two.tangent, shape);
      break;
    case Vertex::Tangent:
      status = CreateSplineExtremity(topData, two.shell, face, step.vertex, two.edge, step.lyingOnEdges,
                                     step.lyingEdges, two.tangent, one.tangent, shape);
      break;
    case Vertex::Closed:
      if (step.relimit != Vertex::RelimitClosed)
        status = CreateClosedIntersection(topData, step.vertex, step.lyingEdges, two.behind, two.shell,
                                          two.edge, one.shell, one.edge, shape, wire, two.lyingOnEdges);
      break;
    case Vertex::FlatJoint:
      if (step.relimit != Vertex::RelimitFlatJoint)
        status = CreateFlatJointIntersection(topData, step.vertex, step.lyingEdges, two.behind, two.shell,
                                             two.edge, _vertex->GetKFactorInter(), one.shell, one.edge,
                                             _vertex->GetKFactorSuppport(), shape, wire, two.lyingOnEdges);
      break;
    case propagatedMinimum:
      status =
          CreateMinExtremity(topData, two.body.Get(), nullptr, two.behind, two.edge, step.point, two.tangent,
                             step.freeVertices, step.newVertices, shape, wire, two.lyingOnEdges);
      break;
    default:
      break;
  }
  if (!step.bothSides) {
    _interShapeBody = two.shape = shape;
    two.wire = QRVSmOwnedBody(*GetFactory(), wire);
  }
  return status;
}

// What the sides made goes to the base: the new shells (only when both sides succeeded, as do the kept
// lying cells of disconnections), the new wire with its lying-on edges, and the wires that lose their end.
void QRVSmCuttingFaceOnShape::HandOver(ShellStep& step, bool bothSucceeded, QRVListPtrQRVDomain& newShells) {
  ShapeSide &one = step.one, &two = step.two;
  if (bothSucceeded) {
    HandNewShape(newShells);
    for (ShapeSide* side : {&one, &two})
      if (side->keptLyingCell) {
        QRVListPtrQRVCell images;
        FindNewCell(GetCuttingJournal(), QRVTypeCode::Edge, side->keptLyingCell, images);
        if (!images.IsEmpty()) AppendLyingCells(side->edge, images[1]);
      }
  }
  QRVListPtrQRVSmLyingOnEdge produced = two.lyingOnEdges;
  produced.Append(one.lyingOnEdges);
  two.lyingOnEdges.RemoveAll();
  one.lyingOnEdges.RemoveAll();
  if (one.wire || two.wire) {
    QRVSmBody tool(GetSoftwareConfiguration());
    if (two.wire) tool.Append(two.wire.Get());
    if (one.wire) tool.Append(one.wire.Get());
    SetNewWire(tool.GetBody(), produced);
  } else {
    DeleteLyingOnEdgesList(produced);
  }
  for (ShapeSide* side : {&one, &two}) {
    if (!side->shell || !side->edge) continue;
    QRVVertex* end = nullptr;
    GetCuttingEndVertex(side->shell, step.lyingEdges, side->edge, side->ahead, end);
    if (end) step.newVertices.Append(end);
  }
  for (QRVCell* cell : step.newVertices) {
    QRVDomain* wire = nullptr;
    GetAttachWire(static_cast<QRVVertex*>(cell), step.wires, wire);
    if (wire) AppendRemoveWires(wire);
  }
}

// Both sides end on wires: each wire is cut at the vertex and the two cut wires replace them together.
HRESULT QRVSmCuttingFaceOnShape::SplitBothWires(QRVTopData& topData, const QRVListPtrQRVDomain& shells,
                                                const QRVListPtrQRVDomain& wires,
                                                const QRVListPtrQRVCell& freeVertices,
                                                QRVListPtrQRVDomain& newShells) {
  QRVDomain *wire = nullptr, *interWire = nullptr;
  QRVBody *split = nullptr, *interSplit = nullptr;
  SplitWireAttachToFace(topData, _vertex->GetEdge(), wires, freeVertices, wire, split);
  SplitWireAttachToFace(topData, _vertex->GetInterEdge(), wires, freeVertices, interWire, interSplit);
  const QRVSmOwnedBody first(*GetFactory(), split), second(*GetFactory(), interSplit);
  QRVListPtrQRVBody bodies;
  for (QRVBody* body : {split, interSplit})
    if (body) bodies.Append(body);
  QRVBody* assembled = nullptr;
  const HRESULT status = AssembleBodies(bodies, GetCuttingJournal(), assembled);
  const QRVSmOwnedBody together(*GetFactory(), assembled);
  AppendModifWires(wire);
  AppendModifWires(interWire);
  if (assembled) AppendNewModifWires(assembled);
  newShells = shells;
  return status;
}

// A side without a face: its wire is cut at the vertex and replaced by the cut.
HRESULT QRVSmCuttingFaceOnShape::ModifyWireAtVertex(QRVTopData& topData, QRVEdge* edge,
                                                    const QRVListPtrQRVDomain& wires,
                                                    const QRVListPtrQRVCell& freeVertices) {
  QRVDomain* wire = nullptr;
  QRVBody* split = nullptr;
  const HRESULT status = SplitWireAttachToFace(topData, edge, wires, freeVertices, wire, split);
  const QRVSmOwnedBody cut(*GetFactory(), split);
  AppendModifWires(wire);
  if (split) AppendNewModifWires(split);
  return status;
}

// The new shells are the domains of the internal bodies, side 1 first, or of their assembly.
void QRVSmCuttingFaceOnShape::HandNewShape(QRVListPtrQRVDomain& newShells) {
  QRVListPtrQRVBody bodies;
  for (QRVBody* body : {_shapeBody, _interShapeBody})
    if (body) bodies.Append(body);
  QRVBody* shape = nullptr;
  if (!IsAssembleShape() || bodies.Size() < 2) {
    QRVSmBody tool(GetSoftwareConfiguration());
    for (QRVBody* body : bodies) tool.Append(body);
    shape = tool.GetBody();
  } else {
    AssembleBodies(bodies, GetCuttingJournal(), shape);
  }
  if (!shape) return;
  for (QRVDomain* domain : shape->GetDomains()) newShells.Append(domain);
  // The domains go on in the new surface body; only the holder goes.
  GetFactory()->Remove(shape, 0);
}

void QRVSmCuttingFaceOnShape::NameShapeBodies() {
  int red = 255, green = 0, blue = 0;
  if (_shapeBody) SetBodyName(_shapeBody, "SplitBody"), QRVKBWDebug::PutColor(_shapeBody, red, green, blue);
  red = 0, blue = 255;
  if (_interShapeBody)
    SetBodyName(_interShapeBody, "SplitBody Inter"), QRVKBWDebug::PutColor(_interShapeBody, red, green, blue);
}
