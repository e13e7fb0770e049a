// The shell step of the cut face on a shape: the shells on both sides of the inter-shape vertex are
// replaced by the extremity shapes that the two modes of the vertex ask for. Side 1 is the vertex's own
// shape (its face and edge, its relimit mode), side 2 the other shape (its bounding face and inter edge,
// its compute mode). A side without a face keeps its shell and only has its wire split at the vertex.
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
struct Side {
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

Vertex::RelimitMode ReducedRelimit(Vertex::RelimitMode mode) {
  switch (mode) {
    case Vertex::RelimitMiniSquareRelief:
    case Vertex::RelimitMiniRoundRelief:
      return Vertex::RelimitMini;
    case Vertex::RelimitClosed:
    case Vertex::RelimitFlatJoint:
      return Vertex::NoRelimit;
    default:
      return mode;
  }
}

Vertex::ComputeMode ReducedCompute(Vertex::ComputeMode mode) {
  switch (mode) {
    case Vertex::MiniSquareRelief:
    case Vertex::MiniRoundRelief:
      return Vertex::Mini;
    case Vertex::Closed:
    case Vertex::FlatJoint:
      return Vertex::Default;
    default:
      return mode;
  }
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

HRESULT QRVSmCuttingFaceOnShape::CreateNewShells(const QRVListPtrQRVDomain& shells,
                                                 QRVListPtrQRVDomain& newShells,
                                                 QRVListPtrQRVDomain& unchangedShells) {
  newShells.RemoveAll();
  unchangedShells.RemoveAll();
  RemoveShapeBodies();
  if (!_vertex || !_vertex->GetVertex() || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  QRVVertex* vertex = _vertex->GetVertex();
  const QRVMathPoint point = vertex->GetMathPoint();

  Side one, two;
  one.face = _vertex->GetFace();
  one.edge = _vertex->GetEdge();
  two.face = _vertex->GetInterFace();
  two.edge = _vertex->GetInterEdge();
  QRVTopData topData(GetSoftwareConfiguration(), GetCuttingJournal());
  QRVListPtrQRVCell freeVertices;
  QRVListPtrQRVDomain wires;
  GetWiresAndVerticesOnFaces(GetBodySurf(), freeVertices, wires);

  if (!one.face && !two.face) return SplitBothWires(topData, shells, wires, freeVertices, newShells);

  HRESULT status = GetInterShells(shells, wires, one.face, two.face, one.edge, two.edge, one.shell, two.shell,
                                  unchangedShells);
  if (FAILED(status)) return status;
  for (Side* side : {&one, &two})
    if (side->shell) {
      QRVSmBody tool(GetSoftwareConfiguration());
      tool.Append(side->shell);
      side->body = QRVSmOwnedBody(factory, tool.GetBody());
    }
  Vertex::ComputeMode compute = _vertex->GetMode();
  Vertex::RelimitMode relimit = _vertex->GetRelimitMode();
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  GetEdgesList(lyingOnEdges);
  QRVListPtrQRVCell lyingEdges;
  GetLyingEdges(lyingOnEdges, lyingEdges);

  QRVListPtrQRVCell interCells;
  if (!two.face) {
    if (two.shell) newShells.Append(two.shell);
    status = ModifyWireAtVertex(topData, two.edge, wires, freeVertices);
    relimit = ReducedRelimit(relimit);
    for (QRVCell* edge : lyingEdges)
      if (two.body && two.body->Contains(edge)) interCells.Append(edge);
  } else {
    interCells.Append(two.edge);
  }

  QRVMathVector interDirection(_vertex->GetDirection());
  const QRVListPtrQRVWire surfaceWires = WiresOf(wires);
  _vertex->GetInterCuttingDirection(GetSoftwareConfiguration(), two.body.Get(), interCells, surfaceWires,
                                    interDirection);
  const QRVMathVector direction(_vertex->GetDirection());
  if (one.edge) GetTangentEdge(one.edge, point, interDirection, one.tangent, one.behind, one.ahead);
  if (two.edge) GetTangentEdge(two.edge, point, direction, two.tangent, two.behind, two.ahead);

  QRVListPtrQRVCell newVertices;
  status = S_OK;
  const bool bothBuilt = (relimit == Vertex::RelimitClosed && compute == Vertex::Closed) ||
                         (relimit == Vertex::RelimitFlatJoint && compute == Vertex::FlatJoint);
  if (!one.face) {
    if (one.shell) newShells.Append(one.shell);
    status = ModifyWireAtVertex(topData, one.edge, wires, freeVertices);
    compute = ReducedCompute(compute);
  } else {
    QRVBody* shape = nullptr;
    QRVBody* wire = nullptr;
    QRVBody* otherShape = nullptr;
    QRVBody* otherWire = nullptr;
    switch (static_cast<int>(relimit)) {
      case Vertex::NoRelimit:
        status = CreateDisconnectExtremity(topData, one.body.Get(), vertex, one.edge, one.tangent,
                                           one.keptLyingCell, shape);
        break;
      case Vertex::RelimitLinear:
        status = CreateLinearExtremity(topData, one.shell, AsFace(one.face), vertex, one.edge, lyingEdges,
                                       one.tangent, shape);
        break;
      case Vertex::RelimitTangent:
        status = CreateSplineExtremity(topData, one.shell, AsFace(one.face), vertex, one.edge, lyingOnEdges,
                                       lyingEdges, one.tangent, two.tangent, shape);
        break;
      case Vertex::RelimitClosed:
        status =
            compute == Vertex::Closed
                ? CreateClosedIntersectionOnBoth(topData, vertex, lyingEdges, one.behind, one.shell, one.edge,
                                                 two.behind, two.shell, two.edge, shape, wire,
                                                 one.lyingOnEdges, otherShape, otherWire, two.lyingOnEdges)
                : CreateClosedIntersection(topData, vertex, lyingEdges, one.behind, one.shell, one.edge,
                                           two.shell, two.edge, shape, wire, one.lyingOnEdges);
        break;
      case Vertex::RelimitFlatJoint:
        status =
            compute == Vertex::FlatJoint
                ? CreateFlatJointIntersectionOnBoth(topData, vertex, lyingEdges, one.behind, one.shell,
                                                    one.edge, _vertex->GetKFactorSuppport(), two.behind,
                                                    two.shell, two.edge, _vertex->GetKFactorInter(), shape,
                                                    wire, one.lyingOnEdges, otherShape, otherWire,
                                                    two.lyingOnEdges)
                : CreateFlatJointIntersection(topData, vertex, lyingEdges, one.behind, one.shell, one.edge,
                                              _vertex->GetKFactorSuppport(), two.shell, two.edge,
                                              _vertex->GetKFactorInter(), shape, wire, one.lyingOnEdges);
        break;
      case Vertex::RelimitMini:
        status = CreateMinExtremity(topData, one.body.Get(), AsFace(one.face), one.behind, one.edge, point,
                                    one.tangent, freeVertices, newVertices, shape, wire, one.lyingOnEdges);
        break;
      case Vertex::RelimitMiniSquareRelief:
        status = CreateMinSquareReliefExtremity(topData, one.shell, AsFace(one.face), vertex, one.edge,
                                                lyingOnEdges, one.tangent, _vertex->GetRadialLength(),
                                                _vertex->GetAxialLength(), shape, wire, one.lyingOnEdges);
        break;
      case Vertex::RelimitMiniRoundRelief:
        status = CreateMinRoundReliefExtremity(topData, one.shell, AsFace(one.face), vertex, one.edge,
                                               lyingOnEdges, one.tangent, _vertex->GetRadialLength(),
                                               _vertex->GetAxialLength(), shape, wire, one.lyingOnEdges);
        break;
      case propagatedMinimum:
        status = CreateMinExtremity(topData, one.body.Get(), nullptr, one.behind, one.edge, point,
                                    one.tangent, freeVertices, newVertices, shape, wire, one.lyingOnEdges);
        break;
      default:
        break;
    }
    _shapeBody = shape;
    one.shape = shape;
    one.wire = QRVSmOwnedBody(factory, wire);
    if (otherShape) _interShapeBody = two.shape = otherShape;
    two.wire = QRVSmOwnedBody(factory, otherWire);
  }
  const HRESULT sideOne = status;

  if (!FAILED(status) && two.face) {
    QRVBody* shape = nullptr;
    QRVBody* wire = nullptr;
    QRVFace* face = AsFace(two.face);
    const double radial = _vertex->GetInterRadialLength(), axial = _vertex->GetInterAxialLength();
    switch (static_cast<int>(compute)) {
      case Vertex::Default:
        status = CreateDisconnectExtremity(topData, two.body.Get(), vertex, two.edge, two.tangent,
                                           two.keptLyingCell, shape);
        break;
      case Vertex::Mini:
        status = CreateMinExtremity(topData, two.body.Get(), face, two.behind, two.edge, point, two.tangent,
                                    freeVertices, newVertices, shape, wire, two.lyingOnEdges);
        break;
      case Vertex::MiniSquareRelief:
        status = CreateMinSquareReliefExtremity(topData, two.shell, face, vertex, two.edge, lyingOnEdges,
                                                two.tangent, radial, axial, shape, wire, two.lyingOnEdges);
        break;
      case Vertex::MiniRoundRelief:
        status = CreateMinRoundReliefExtremity(topData, two.shell, face, vertex, two.edge, lyingOnEdges,
                                               two.tangent, radial, axial, shape, wire, two.lyingOnEdges);
        break;
      case Vertex::Linear:
        status =
            CreateLinearExtremity(topData, two.shell, face, vertex, two.edge, lyingEdges, two.tangent, shape);
        break;
      case Vertex::Tangent:
        status = CreateSplineExtremity(topData, two.shell, face, vertex, two.edge, lyingOnEdges, lyingEdges,
                                       two.tangent, one.tangent, shape);
        break;
      case Vertex::Closed:
        if (relimit != Vertex::RelimitClosed)
          status = CreateClosedIntersection(topData, vertex, lyingEdges, two.behind, two.shell, two.edge,
                                            one.shell, one.edge, shape, wire, two.lyingOnEdges);
        break;
      case Vertex::FlatJoint:
        if (relimit != Vertex::RelimitFlatJoint)
          status = CreateFlatJointIntersection(topData, vertex, lyingEdges, two.behind, two.shell, two.edge,
                                               _vertex->GetKFactorInter(), one.shell, one.edge,
                                               _vertex->GetKFactorSuppport(), shape, wire, two.lyingOnEdges);
        break;
      case propagatedMinimum:
        status = CreateMinExtremity(topData, two.body.Get(), nullptr, two.behind, two.edge, point,
                                    two.tangent, freeVertices, newVertices, shape, wire, two.lyingOnEdges);
        break;
      default:
        break;
    }
    if (!bothBuilt) {
      _interShapeBody = two.shape = shape;
      two.wire = QRVSmOwnedBody(factory, wire);
    }
  }

  if (!FAILED(sideOne)) {
    if (!FAILED(status)) {
      HandNewShape(newShells);
      for (Side* side : {&one, &two})
        if (side->keptLyingCell) {
          QRVListPtrQRVCell images;
          FindNewCell(GetCuttingJournal(), QRVTypeCode::Edge, side->keptLyingCell, images);
          if (!images.IsEmpty()) AppendLyingCells(side->edge, images[1]);
        }
    }
    // The new lying-on edges, side 2's first, go with the wires of both sides.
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
    for (Side* side : {&one, &two}) {
      if (!side->shell || !side->edge) continue;
      QRVVertex* end = nullptr;
      GetCuttingEndVertex(side->shell, lyingEdges, side->edge, side->ahead, end);
      if (end) newVertices.Append(end);
    }
    for (QRVCell* cell : newVertices) {
      QRVDomain* wire = nullptr;
      GetAttachWire(static_cast<QRVVertex*>(cell), wires, wire);
      if (wire) AppendRemoveWires(wire);
    }
  }
  DeleteLyingOnEdgesList(one.lyingOnEdges);
  DeleteLyingOnEdgesList(two.lyingOnEdges);
  NameShapeBodies();
  return status;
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
