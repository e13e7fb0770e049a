// The small queries of the neutral-bodies operator: wires, faces, surfaces and planes of its working
// bodies, the edges that faces share, tangents at edge ends and a few predicates with their tolerances.
#include <cmath>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

namespace {
QRVEdge* AsEdge(QRVCell* cell) { return dynamic_cast<QRVEdge*>(cell); }
}  // namespace

double QRVSmCreateNeutralBodiesOperator::GetExtrapolLength(QRVBody* body) const {
  if (!body) return 0.0;
  const QRVMathBox box = body->GetBoundingBox();
  return box.GetLow().DistanceTo(box.GetHigh());
}

double QRVSmCreateNeutralBodiesOperator::GetMinusExtrapolLength() const { return 10 * GetResolution(); }

HRESULT QRVSmCreateNeutralBodiesOperator::GetBodyWires(QRVBody* body, QRVListPtrQRVWire& wires) const {
  wires.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetSingleWireBody(QRVBody* body, QRVListPtrQRVWire& wires,
                                                            QRVListPtrQRVBody& bodies) const {
  wires.RemoveAll();
  bodies.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVSmBody single(GetSoftwareConfiguration());
    single.Append(static_cast<QRVDomain*>(wire));
    wires.Append(wire);
    bodies.Append(single.GetBody());
  }
  return S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetSurfaces(QRVBody* body, QRVListPtrQRVSurface& surfaces,
                                                      QRVListValQRVSurLimits& limits) const {
  surfaces.RemoveAll();
  limits.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSurface* surface = face->GetSurface();
    surfaces.Append(surface);
    limits.Append(surface ? surface->GetLimits() : QRVSurLimits());
  }
  return surfaces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetSurface(QRVBody* body, QRVSurface*& surface) const {
  surface = nullptr;
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  if (faces.Size() != 1) return E_FAIL;
  surface = static_cast<QRVFace*>(faces[1])->GetSurface();
  return surface ? S_OK : E_FAIL;
}

QRVDomain* QRVSmCreateNeutralBodiesOperator::GetOuterDomain(QRVCell* cell) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return nullptr;
  for (QRVLoop* loop : face->GetLoops())
    if (loop && loop->GetLocation() == QRVLoop::Outer) return loop;
  return nullptr;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesEdges(QRVCell* cell, const short& side,
                                                        QRVListPtrQRVCell& edges,
                                                        QRVRawCollint& sides) const {
  edges.RemoveAll();
  sides.RemoveAll();
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return E_FAIL;
  for (QRVLoop* loop : face->GetLoops()) {
    if (!loop) continue;
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign = 1;
      QRVCell* edge = loop->GetCell(position, &sign);
      edges.Append(edge);
      sides.Append(side * sign);
    }
  }
  return S_OK;
}

// Edges met an odd number of times stay: for a connected set of faces, the edges on its border.
HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesBorderEdges(const QRVListPtrQRVCell& faces,
                                                              QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (faces.IsEmpty()) return E_FAIL;
  bool appended = false;
  for (QRVCell* face : faces) {
    if (!face) continue;
    for (QRVCell* edge : face->GetAllCells(1)) {
      if (edges.RemoveValue(edge)) continue;
      edges.Append(edge);
      appended = true;
    }
  }
  return appended ? S_OK : E_FAIL;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesCommonEdges(const QRVListPtrQRVCell& first,
                                                              const QRVListPtrQRVCell& second,
                                                              QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  QRVListPtrQRVCell a, b;
  GetFacesBorderEdges(first, a);
  GetFacesBorderEdges(second, b);
  for (QRVCell* edge : a)
    if (b.Contains(edge)) edges.Append(edge);
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesCommonCells(QRVCell* first, const short& firstSide,
                                                              QRVCell* second, const short& secondSide,
                                                              QRVListPtrQRVCell& edges,
                                                              QRVListPtrQRVCell& vertices,
                                                              QRVRawCollint& firstSides,
                                                              QRVRawCollint& secondSides) const {
  edges.RemoveAll();
  vertices.RemoveAll();
  firstSides.RemoveAll();
  secondSides.RemoveAll();
  QRVListPtrQRVCell a, b;
  QRVRawCollint sa, sb;
  const HRESULT code = GetFacesEdges(first, firstSide, a, sa);
  if (FAILED(code)) return code;
  GetFacesEdges(second, secondSide, b, sb);
  for (int i = 1; i <= a.Size(); ++i) {
    const int j = b.Locate(a[i]);
    if (!j) continue;
    edges.Append(a[i]);
    if (QRVEdge* edge = AsEdge(a[i])) {
      vertices.Append(edge->GetVertex(QRVEdge::Start));
      vertices.Append(edge->GetVertex(QRVEdge::End));
    }
    firstSides.Append(sa[i]);
    secondSides.Append(sb[j]);
  }
  vertices.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgeTangent(QRVCell* cell, QRVCell* vertex,
                                                         QRVMathVector& tangent, int& end) const {
  end = 0;
  QRVEdge* edge = AsEdge(cell);
  if (!edge || !vertex) return E_FAIL;
  if (edge->GetVertex(QRVEdge::Start) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));
    end = 1;
    return S_OK;
  }
  if (edge->GetVertex(QRVEdge::End) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::End));
    end = 2;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetBodyPlane(QRVBody* body, QRVMathPlane& plane,
                                                       QRVSurLimits& limits) const {
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  if (faces.IsEmpty()) return E_FAIL;
  HRESULT code = GetFacePlane(faces[1], plane, limits);
  if (FAILED(code)) return code;
  const QRVMathPoint origin = plane.GetOrigin();
  const QRVMathVector normal = plane.GetNormal();
  QRVSmBody tool(body, GetSoftwareConfiguration());
  short orientation = 1;
  tool.GetCellOrientation(faces[1], orientation);
  if (orientation == -1) plane = QRVMathPlane(origin, -normal);
  const double res = GetResolution();
  for (int i = 2; i <= faces.Size() && SUCCEEDED(code); ++i) {
    QRVMathPlane other;
    QRVSurLimits otherLimits;
    code = GetFacePlane(faces[i], other, otherLimits);
    if (FAILED(code)) break;
    const double offset = (other.GetOrigin() - origin) * normal;
    if (!IsParallel(other.GetNormal(), normal) || offset < -res || offset > res) code = E_FAIL;
  }
  return code;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetWireValues(QRVWire* wire, double& length,
                                                        QRVListPtrQRVCell& vertices,
                                                        QRVRawColldouble& lengths) const {
  length = 0.0;
  vertices.RemoveAll();
  lengths.RemoveAll();
  if (!wire) return E_FAIL;
  for (int i = 1; i <= wire->GetCellCount(); ++i) {
    vertices.Append(wire->GetVertex(i));
    const double edgeLength = GetTopologyLength(wire->GetCell(i));
    lengths.Append(edgeLength);
    length += edgeLength;
  }
  return S_OK;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsClosedWireBody(QRVBody* body) const {
  if (!body) return 0;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain); wire && wire->IsClosed()) return 1;
  return 0;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsLyingOnShellBorder(QRVCell* cell, QRVBody* body) const {
  if (!cell || !body) return 0;
  for (QRVCell* on : cell->GetCarriers(body))
    if (on && on->GetDimension() != 2) return 1;
  return 0;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsNotValidInterEdge(QRVCell* cell, QRVBody* body) const {
  if (IsLyingOnShellBorder(cell, body)) return 1;
  QRVEdge* edge = AsEdge(cell);
  if (!edge) return 0;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  if (!start || !end) return 0;
  return static_cast<unsigned char>(start->GetMathPoint().DistanceTo(end->GetMathPoint()) <
                                    1.5 * GetResolution());
}
