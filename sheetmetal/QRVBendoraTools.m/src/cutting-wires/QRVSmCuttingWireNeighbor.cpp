/*
 * Builds the cutting wires that end on, or run over, a face next to the vertex's own face. A
 * shared base supplies the support body, the wire direction, the search for a target vertex and
 * the streaming of inputs; the concrete kinds differ mainly in how they make the wire: by
 * intersection, as a segment, as a spline, or as a line with or without a relief at its end.
 * Temporary bodies are removed before returning, and a wire comes back through the reference
 * argument. In the relief kinds, the wire must be created before directions at new vertices are
 * asked for, because creation stores the relief direction.
 */
#include <memory>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireTools.h"
#include "QRVSmExtractTools.h"

namespace {

// The pieces of an intersection section that a cutting wire keeps.
constexpr int IntersectionComputeMode = 3;

// Absent geometry prints as 0, so a dump can be taken with inputs unset.
unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

// A null cell or one that isn't a face gives false, so the cells of a bounding list can be passed
// in unsorted.
bool IsTopOrBottom(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return false;
  QRVSmFaceType type{};
  QRVSmExtractTools::GetFaceType(face, type);
  return type == 1 || type == 2;
}

// Without a face the result is the zero-initialised type, never an uninitialised value.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type{};
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

}  // namespace

// --- the neighbour family

QRVSmCuttingWireNeighbor::QRVSmCuttingWireNeighbor(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireSingle(factory, topData) {}

QRVSmCuttingWireNeighbor::QRVSmCuttingWireNeighbor(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* body3D, QRVBody* surface,
                                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                   const QRVMathDirection& direction, QRVVertex* vertex,
                                                   QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                                                   QRVFace* neighborFace)
    : QRVSmCuttingWireSingle(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                             supportFace),
      _neighborEdge(neighborEdge),
      _neighborFace(neighborFace) {}

// The neighbour face alone carries the wire; kinds that must reach further override this.
HRESULT QRVSmCuttingWireNeighbor::CreateSupportBody(QRVBody*& support) {
  support = nullptr;
  if (!_neighborFace) return E_FAIL;
  return CreateSupportBodyWithCells({_neighborFace}, support);
}

HRESULT QRVSmCuttingWireNeighbor::GetWireDirection(QRVMathDirection& direction) {
  QRVMathVector out;
  const HRESULT status = GetExternalTangent(GetSurfEdge(), GetSurfVertex(), out);
  // The direction is written even when the tangent could not be had, so the caller has to look at
  // the status before using it.
  direction = UnitOrX(out);
  return status;
}

// The new vertex simply inherits the cutting direction; the wire edge, the vertex and its support
// play no part unless a derived kind overrides this.
HRESULT QRVSmCuttingWireNeighbor::GetNewInternalVertexCuttingDir(QRVCell*, QRVVertex*, QRVCell*,
                                                                 QRVMathDirection& direction) {
  direction = GetCuttingDirection();
  return S_OK;
}

// The outward tangent of the skin edge serves twice: as the reference passed to GetMinDirection
// and as the fallback when that call fails or gives a zero vector. Since a direction is set on
// both paths, the result is S_OK.
HRESULT QRVSmCuttingWireNeighbor::GetMinWireDirection(QRVMathDirection& direction) {
  QRVMathVector out, min, second;
  GetExternalTangent(GetSurfEdge(), GetSurfVertex(), out);
  if (SUCCEEDED(GetMinDirection(_neighborEdge, GetSurfVertex(), _neighborFace, out, min, second)) &&
      min.SquareNorm() > 0)
    direction = UnitOrX(min);
  else
    direction = UnitOrX(out);
  return S_OK;
}

// Walks the boundary of the neighbour face edge by edge, from one end of the neighbour edge, until
// it meets an edge that also bounds a top or bottom face other than the neighbour face and the
// support face. The target is the vertex at which that edge was reached, and the edge itself is
// returned with it. On failure both outputs stay null.
HRESULT QRVSmCuttingWireNeighbor::GetTargetVertex(QRVVertex*& target, QRVEdge*& targetEdge) const {
  target = nullptr, targetEdge = nullptr;
  if (!_neighborEdge || !_neighborFace) return E_FAIL;
  QRVMathVector tangent;
  GetInternalTangent(_neighborEdge, _neighborEdge->GetVertex(QRVEdge::Start), tangent);
  // The walk starts at the end toward which the cutting direction points. For an edge from (0,0)
  // to (10,0) and a cutting direction of (1,0), the tangent at the start gives a dot of 1, so the
  // walk begins at (10,0); with (-1,0), or a perpendicular direction, it begins at (0,0).
  QRVVertex* current = tangent * QRVMathVector(GetCuttingDirection()) > 0
                           ? _neighborEdge->GetVertex(QRVEdge::End)
                           : _neighborEdge->GetVertex(QRVEdge::Start);
  QRVListPtrQRVCell candidates;
  // Leaving out the neighbour edge keeps the walk from turning back over it, and entering each
  // edge once means a single removal takes it out.
  for (QRVCell* cell : _neighborFace->GetAllCells(1))
    if (cell != _neighborEdge && !candidates.Locate(cell)) candidates.Append(cell);
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  while (current) {
    QRVEdge* next = nullptr;
    for (QRVCell* cell : candidates) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (edge->GetVertex(QRVEdge::Start) == current || edge->GetVertex(QRVEdge::End) == current) {
        next = edge;
        break;
      }
    }
    // The boundary offers no unused edge at this vertex, so there is no target to reach.
    if (!next) return E_FAIL;
    // Each pass uses up one candidate. This keeps the walk from going back over an edge and
    // guarantees that the loop ends, even on a closed boundary.
    candidates.RemoveValue(next);
    QRVListPtrQRVCell faces;
    sheet.GetBoundingCell(next, faces);
    for (QRVCell* face : faces)
      if (face != _neighborFace && face != GetSupportFace() && IsTopOrBottom(face)) {
        target = current, targetEdge = next;
        return S_OK;
      }
    // Steps to the far end of the edge just tested. If an edge is closed on one vertex, the walk
    // stays there and tries another remaining edge.
    current = next->GetVertex(QRVEdge::Start) == current ? next->GetVertex(QRVEdge::End)
                                                         : next->GetVertex(QRVEdge::Start);
  }
  return E_FAIL;
}

void QRVSmCuttingWireNeighbor::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWireSingle::Dump(output);
  output << "Neighbor Edge " << TagOf(_neighborEdge) << "\n";
  output << "Neighbor Face " << TagOf(_neighborFace) << "\n";
  // Uses the same label as the neighbour edge above, so a second such line in the dump is the
  // connecting edge.
  if (_connectNeighborEdge) output << "Neighbor Edge " << TagOf(_connectNeighborEdge) << "\n";
}

// The base values go first, then the three objects with no flag telling which of them are set. The
// reader relies on this exact order, so a new value must be added to both methods at the same
// place.
void QRVSmCuttingWireNeighbor::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWireSingle::WriteInputValues(stream);
  StreamGeometry(stream, _neighborEdge);
  StreamGeometry(stream, _neighborFace);
  StreamGeometry(stream, _connectNeighborEdge);
}

void QRVSmCuttingWireNeighbor::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWireSingle::ReadInputValues(stream, version);
  // Without a factory the objects can't be rebuilt; they are left unread and the members keep
  // their values.
  if (!GetFactory()) return;
  _neighborEdge = UnStreamObject<QRVEdge>(stream);
  _neighborFace = UnStreamObject<QRVFace>(stream);
  _connectNeighborEdge = UnStreamObject<QRVEdge>(stream);
}

// A connecting vertex, when set, takes precedence over the search along the neighbour face. The
// target edge handed back with it may be null, so callers must not use it unchecked in that case.
HRESULT QRVSmCuttingWireToTarget::GetTarget(QRVVertex*& target, QRVEdge*& targetEdge) const {
  if (GetConnectSurfVertex()) {
    target = GetConnectSurfVertex(), targetEdge = GetConnectNeighborEdge();
    return S_OK;
  }
  return GetTargetVertex(target, targetEdge);
}

// --- with thickness: closed and flat joint

QRVSmCuttingWireWithThickness::QRVSmCuttingWireWithThickness(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireNeighbor(factory, topData) {}

QRVSmCuttingWireWithThickness::QRVSmCuttingWireWithThickness(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction, QRVVertex* vertex,
    QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace, double thickness)
    : QRVSmCuttingWireNeighbor(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                               supportFace, neighborEdge, neighborFace),
      _thickness(thickness) {}

void QRVSmCuttingWireWithThickness::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWireNeighbor::Dump(output);
  output << "Thickness " << _thickness << "\n";
}

void QRVSmCuttingWireWithThickness::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWireNeighbor::WriteInputValues(stream);
  stream.WriteDouble(_thickness);
}

void QRVSmCuttingWireWithThickness::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWireNeighbor::ReadInputValues(stream, version);
  // Same factory test as in the base class, so that without a factory neither level takes its own
  // values from the stream.
  if (GetFactory()) stream.ReadDouble(_thickness);
}

QRVSmCuttingWireClosed::QRVSmCuttingWireClosed(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireWithThickness(factory, topData) {
  SetOperatorId("QRVSmCuttingWireClosed");
}

QRVSmCuttingWireClosed::QRVSmCuttingWireClosed(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                               QRVBody* surface,
                                               const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                               const QRVMathDirection& direction, QRVVertex* vertex,
                                               QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                                               QRVFace* neighborFace, double thickness)
    : QRVSmCuttingWireWithThickness(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                                    supportFace, neighborEdge, neighborFace, thickness) {
  SetOperatorId("QRVSmCuttingWireClosed");
}

// The start point and direction are not needed: the wire follows from the skin vertex, the skin
// edge and the neighbour edge, together with the thickness. The supports of the skin and of the
// support body are collected beforehand because the intersection operator takes both lists.
HRESULT QRVSmCuttingWireClosed::CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint&,
                                                  const QRVMathDirection&, QRVBody*& wire) {
  wire = nullptr;
  QRVListPtrQRVCell surfaceSupports, supportSupports;
  GetBodySupports(GetBodySurf(), surfaceSupports);
  GetBodySupports(support, supportSupports);
  QRVSmCreateWireIntersectionClosed make(GetFactory(), topData, GetBody3D(), GetBodySurf(), support,
                                         GetSurfVertex(), GetSurfEdge(), GetNeighborEdge(), surfaceSupports,
                                         supportSupports, GetThickness());
  make.SetComputeMode(IntersectionComputeMode);
  // Success needs both a return value of 1 and a result body; otherwise the wire stays null and
  // the operator's error is passed on.
  if (make.Run() != 1 || !make.GetResult()) return QRVError::GetReturn(2, make.GetError(), nullptr, QRV_HERE);
  wire = make.GetResult();
  return S_OK;
}

QRVSmCuttingWireFlatJoint::QRVSmCuttingWireFlatJoint(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireWithThickness(factory, topData) {
  SetOperatorId("QRVSmCuttingWireFlatJoint");
}

QRVSmCuttingWireFlatJoint::QRVSmCuttingWireFlatJoint(QRVGeoFactory* factory, QRVTopData& topData,
                                                     QRVBody* body3D, QRVBody* surface,
                                                     const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                     const QRVMathDirection& direction, QRVVertex* vertex,
                                                     QRVEdge* edge, QRVFace* supportFace,
                                                     QRVEdge* neighborEdge, QRVFace* neighborFace,
                                                     double thickness, double kFactor, double neighborKFactor)
    : QRVSmCuttingWireWithThickness(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                                    supportFace, neighborEdge, neighborFace, thickness),
      _kFactor(kFactor),
      _neighborKFactor(neighborKFactor) {
  SetOperatorId("QRVSmCuttingWireFlatJoint");
}

void QRVSmCuttingWireFlatJoint::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWireWithThickness::Dump(output);
  output << "K-Factor " << _kFactor << "\n";
  output << "Neighbor K-Factor " << _neighborKFactor << "\n";
}

void QRVSmCuttingWireFlatJoint::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWireWithThickness::WriteInputValues(stream);
  // The comma operator works from left to right, so the own K-factor precedes the neighbour's, and
  // the reader takes them in that order. Swapping one side alone would exchange the two factors
  // without any error.
  stream.WriteDouble(_kFactor), stream.WriteDouble(_neighborKFactor);
}

void QRVSmCuttingWireFlatJoint::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWireWithThickness::ReadInputValues(stream, version);
  if (GetFactory()) stream.ReadDouble(_kFactor), stream.ReadDouble(_neighborKFactor);
}

// Unlike the closed kind, this one passes the edges the skin already lies on and both K-factors,
// and no support lists. The point and direction arguments again go unused.
HRESULT QRVSmCuttingWireFlatJoint::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                                     const QRVMathPoint&, const QRVMathDirection&,
                                                     QRVBody*& wire) {
  wire = nullptr;
  QRVListPtrQRVEdge lyingEdges;
  GetLyingEdgesList(lyingEdges);
  QRVSmCreateWireIntersectionFlatJoint make(GetFactory(), topData, GetBody3D(), GetBodySurf(), GetBodySurf(),
                                            support, GetSurfVertex(), GetSurfEdge(), GetNeighborEdge(),
                                            GetThickness(), _kFactor, _neighborKFactor, lyingEdges);
  make.SetComputeMode(IntersectionComputeMode);
  if (make.Run() != 1 || !make.GetResult()) return QRVError::GetReturn(2, make.GetError(), nullptr, QRV_HERE);
  wire = make.GetResult();
  return S_OK;
}

// --- linear and tangent

QRVSmCuttingWireLinear::QRVSmCuttingWireLinear(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireToTarget(factory, topData) {
  SetOperatorId("QRVSmCuttingWireLinear");
}

QRVSmCuttingWireLinear::QRVSmCuttingWireLinear(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                               QRVBody* surface,
                                               const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                               const QRVMathDirection& direction, QRVVertex* vertex,
                                               QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                                               QRVFace* neighborFace)
    : QRVSmCuttingWireToTarget(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                               supportFace, neighborEdge, neighborFace) {
  SetOperatorId("QRVSmCuttingWireLinear");
}

// The segment stays unless its projection on the support is another wire.
HRESULT QRVSmCuttingWireLinear::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                                  const QRVMathPoint& point, const QRVMathDirection&,
                                                  QRVBody*& wire) {
  wire = nullptr;
  QRVBody* onSurface = nullptr;
  // A support of exactly one face is replaced by a body made from that face's surface, on which
  // both the segment and its projection are worked out. With several faces, or when no such body
  // results, the support itself serves.
  if (support && support->GetAllCells(2).Size() == 1)
    CreateBodyWithSurface(static_cast<QRVFace*>(support->GetAllCells(2)[1]), onSurface);
  // Removes the surface body on every way out, early failures included. It copies the pointer, so
  // it has to be declared after the body has been created.
  struct Cleanup {
    QRVSmCuttingWireLinear& op;
    QRVBody* body;
    ~Cleanup() {
      if (body) op.Remove(body, 0);
    }
  } cleanup{*this, onSurface};
  QRVBody* on = onSurface ? onSurface : support;

  QRVVertex* target = nullptr;
  QRVEdge* targetEdge = nullptr;
  // A search that succeeds without a vertex counts as a failure too, since the segment needs an
  // end point.
  if (const HRESULT status = GetTarget(target, targetEdge); FAILED(status) || !target) return E_FAIL;
  const QRVMathPoint end = target->GetMathPoint();
  QRVSmCreateWirePLine segment(GetFactory(), topData, on, point, end);
  if (segment.Run() != 1 || !segment.GetResult())
    return QRVError::GetReturn(2, segment.GetError(), nullptr, QRV_HERE);
  // Set before the projection is tried, so that the segment is already the answer if the
  // projection yields nothing.
  wire = segment.GetResult();

  // The projection gets a journal of its own, because it may still be discarded. It joins the
  // caller's journal only if the projection replaces the segment; on the other paths it is freed
  // here with its entries.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData projectData(GetSoftwareConfiguration(), journal.get());
  QRVBody* projection = nullptr;
  CreateProjection(wire, on, QRVMathInfinite, projectData, &projection);
  if (!projection) return S_OK;
  // Squared once so that distances can be compared without a square root. With a resolution of
  // 0.001 the limit is 0.000001, and points 0.0005 apart, squared 0.00000025, count as equal.
  const double squared =
      GetFactory()->GetTolerance().GetResolution() * GetFactory()->GetTolerance().GetResolution();
  QRVListPtrQRVDomain wires;
  for (QRVDomain* domain : projection->GetDomains())
    if (dynamic_cast<QRVWire*>(domain)) wires.Append(domain);
  bool same = false;
  if (wires.Size() == 1) {
    auto* only = static_cast<QRVWire*>(wires[1]);
    // Vertices are numbered from 0 up to the number of edges, so a wire of three edges has its
    // ends at 0 and 3.
    const QRVMathPoint a = only->GetVertex(0)->GetMathPoint(),
                       b = only->GetVertex(only->GetCellCount())->GetMathPoint();
    auto near = [&](const QRVMathPoint& p, const QRVMathPoint& q) {
      return p.SquareDistanceTo(q) <= squared;
    };
    // Sameness is judged by the end points alone, in either order. For a segment from (0,0,0) to
    // (10,0,0), a projection running from (10,0,0) to (0,0,0) fails the first pair, passes the
    // second and counts as the same.
    same = (near(a, point) && near(b, end)) || (near(a, end) && near(b, point));
  }
  if (wires.Size() == 0 || same) {
    Remove(projection, 0);
    return S_OK;
  }
  // The segment is removed while the variable still points to it; after the next assignment
  // nothing here would refer to it any more.
  Remove(wire, 0);
  wire = projection;
  // The projection holds domains besides its wires. A new body takes over just the wires, so the
  // caller never receives stray points or other pieces.
  if (wires.Size() < projection->GetDomainCount()) {
    QRVListPtrQRVCell kept, others;
    for (QRVDomain* domain : wires)
      for (QRVCell* cell : domain->GetAllCells(-1)) kept.Append(cell);
    // The cells outside the wires are listed while the projection still exists, then reported as
    // deleted, so the journal doesn't present them as part of the result.
    for (QRVCell* cell : projection->GetAllCells(-1))
      if (!kept.Locate(cell)) others.Append(cell);
    QRVBody* only = GetFactory()->CreateBody();
    for (QRVDomain* domain : wires) only->AddDomain(*domain);
    for (QRVCell* cell : others) journal->ReportDeletion(cell);
    Remove(projection, 0);
    wire = only;
  }
  // Ownership passes to the caller's journal along with the pointer. When the caller keeps no
  // journal, release isn't called and the entries are freed on return.
  if (QRVKBWJournalList* own = topData.GetJournal()) own->InsertJournal(journal.release());
  return S_OK;
}

QRVSmCuttingWireTangent::QRVSmCuttingWireTangent(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireToTarget(factory, topData) {
  SetOperatorId("QRVSmCuttingWireTangent");
}

QRVSmCuttingWireTangent::QRVSmCuttingWireTangent(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                                 QRVBody* surface,
                                                 const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                 const QRVMathDirection& direction, QRVVertex* vertex,
                                                 QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                                                 QRVFace* neighborFace)
    : QRVSmCuttingWireToTarget(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                               supportFace, neighborEdge, neighborFace) {
  SetOperatorId("QRVSmCuttingWireTangent");
}

// Joins the start point to the target with a spline whose tangents are set at both ends. The end
// tangent comes from the target edge, or from the connecting edges when a connecting vertex is
// set; after that, one of two ways of building the spline is chosen.
HRESULT QRVSmCuttingWireTangent::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                                   const QRVMathPoint& point,
                                                   const QRVMathDirection& direction, QRVBody*& wire) {
  wire = nullptr;
  QRVVertex* target = nullptr;
  QRVEdge* targetEdge = nullptr;
  if (FAILED(GetTarget(target, targetEdge)) || !target) return E_FAIL;
  const QRVMathPoint end = target->GetMathPoint();
  QRVMathVector endTangent;
  if (!GetConnectSurfVertex()) {
    // The target edge's tangent at the target, turned at its first vertex: the wire arrives along the edge
    // as one that comes out of it, from inside the sheet, whichever end of the edge the target is.
    if (!targetEdge) return E_FAIL;
    GetExternalTangent(targetEdge, target, endTangent);
  } else {
    // Combines the connecting neighbour edge's tangent with the reversed outward tangent of the
    // connecting skin edge. Without a connecting neighbour edge, the first of these stays at its
    // default value.
    QRVMathVector along, out, combined;
    if (GetConnectNeighborEdge())
      GetEdgeTangentOnCuttingDirection(end, GetConnectNeighborEdge(), GetConnectCuttingDirection(), along);
    GetExternalTangent(GetConnectSurfEdge(), GetConnectSurfVertex(), out);
    ComputeNewTangent(along, -out, combined);
    // Negated because the spline arrives here, while the same calculation at the start point gives
    // a tangent along which it leaves.
    endTangent = -QRVMathVector(UnitOrX(combined));
  }
  // Here the start tangent is worked out before the spline is run, from the neighbour edge's
  // tangent and the reversed wire direction. Otherwise the cutting direction and the wire
  // direction both go to the tools, which build the spline from them.
  if (IsTangentNewVersion()) {
    QRVMathVector along, combined;
    if (const HRESULT status =
            GetEdgeTangentOnCuttingDirection(point, GetNeighborEdge(), GetCuttingDirection(), along);
        FAILED(status))
      return status;
    ComputeNewTangent(along, -QRVMathVector(direction), combined);
    QRVSmCreateWireSpline spline(GetFactory(), topData, support, point, UnitOrX(combined), end, endTangent);
    if (spline.Run() != 1 || !spline.GetResult())
      return QRVError::GetReturn(2, spline.GetError(), nullptr, QRV_HERE);
    wire = spline.GetResult();
    return S_OK;
  }
  QRVSmCuttingWireTools tools(GetFactory(), topData);
  return tools.CreateSplineWire(support, point, GetCuttingDirection(), direction, end, endTangent, wire);
}

// --- minimum wires

QRVSmCuttingWireMin::QRVSmCuttingWireMin(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireNeighbor(factory, topData) {
  SetOperatorId("QRVSmCuttingWireMin");
}

QRVSmCuttingWireMin::QRVSmCuttingWireMin(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                         QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                         const QRVMathDirection& direction, QRVVertex* vertex, QRVEdge* edge,
                                         QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace)
    : QRVSmCuttingWireNeighbor(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                               supportFace, neighborEdge, neighborFace) {
  SetOperatorId("QRVSmCuttingWireMin");
}

// The line leaves along the minimum direction found on the neighbour face instead of along the
// extension of the skin edge.
HRESULT QRVSmCuttingWireMin::GetWireDirection(QRVMathDirection& direction) {
  return GetMinWireDirection(direction);
}

HRESULT QRVSmCuttingWireMin::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                               const QRVMathPoint& point, const QRVMathDirection& direction,
                                               QRVBody*& wire) {
  wire = nullptr;
  QRVMathDirection along = direction;
  // With a connecting vertex the line aims straight at it, whatever direction was passed in. From
  // (0,0,0) to a vertex at (3,4,0) this gives (0.6,0.8,0).
  if (GetConnectSurfVertex()) along = UnitOrX(GetConnectSurfVertex()->GetMathPoint() - point);
  QRVSmCreateWireLine line(GetFactory(), topData, support, point, along);
  if (line.Run() != 1 || !line.GetResult()) return QRVError::GetReturn(2, line.GetError(), nullptr, QRV_HERE);
  wire = line.GetResult();
  return S_OK;
}

// The neighbour face is the answer for each wire edge, so neither the support body nor the edge is
// looked at.
HRESULT QRVSmCuttingWireMin::GetLyingSupport(QRVBody*, QRVCell*, QRVCell*& cell) {
  cell = GetNeighborFace();
  return S_OK;
}

// The chain of wire edges from the start vertex, each with the side of the skin seen along it; the lead
// edge last.
HRESULT QRVSmCuttingWireMin::CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell& startVertices,
                                                const QRVListPtrQRVCell& wireEdges,
                                                QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  // Emptied before anything can fail, so a missing start vertex or lead edge leaves no entries
  // from an earlier call.
  lyingOnEdges.RemoveAll();
  return QRVProtect(
      [&]() -> HRESULT {
        auto* start = startVertices.Size() > 0 ? dynamic_cast<QRVVertex*>(startVertices[1]) : nullptr;
        if (!start) return E_FAIL;
        // The side is read once at the start vertex and multiplied by each edge's sense along the
        // chain. A side of -1 with a sense of -1 gives 1, and with a sense of 1 it stays -1.
        const int side = GetSideOnInitialSurf(start);
        QRVListPtrQRVCell left = wireEdges;
        QRVVertex* other = nullptr;
        int position = 0, sense = 0;
        if (FAILED(GetPositionRefEdge(start, left, other, position, sense))) return E_FAIL;
        QRVCell* lead = left[position];
        // Taken out of the working copy so that the search at the next vertex can't find the same
        // edge again.
        left.RemoveValue(lead);
        QRVCell* cell = nullptr;
        GetLyingSupport(support, lead, cell);
        auto* leadLying = new QRVSmLyingOnEdge(static_cast<QRVEdge*>(lead), cell, side * sense, nullptr);
        QRVVertex* at = other;
        // Follows the chain until no remaining edge touches the current vertex. For a chain of
        // first, second and third edge, the list ends up as second, third, first.
        while (at && SUCCEEDED(GetPositionRefEdge(at, left, other, position, sense))) {
          QRVCell* next = left[position];
          left.RemoveValue(next);
          GetLyingSupport(support, next, cell);
          lyingOnEdges.Append(new QRVSmLyingOnEdge(static_cast<QRVEdge*>(next), cell, side * sense, nullptr));
          at = other;
        }
        lyingOnEdges.Append(leadLying);
        return S_OK;
      },
      QRV_HERE);
}

QRVSmCuttingWireMinSupport::QRVSmCuttingWireMinSupport(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireMin(factory, topData) {
  // The base constructor has already set its own name by now; this later call gives the object the
  // name its loader uses.
  SetOperatorId("QRVSmCuttingWireMinSupport");
}

QRVSmCuttingWireMinSupport::QRVSmCuttingWireMinSupport(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVBody* body3D, QRVBody* surface,
                                                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                       const QRVMathDirection& direction, QRVVertex* vertex,
                                                       QRVEdge* edge, QRVFace* supportFace,
                                                       QRVEdge* neighborEdge, QRVFace* neighborFace)
    : QRVSmCuttingWireMin(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                          supportFace, neighborEdge, neighborFace) {
  SetOperatorId("QRVSmCuttingWireMinSupport");
}

// The neighbour face and the support faces reached from it breadth first, never the vertex's own face.
HRESULT QRVSmCuttingWireMinSupport::CreateSupportBody(QRVBody*& support) {
  support = nullptr;
  if (!GetNeighborFace()) return E_FAIL;
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  // One list gathers the faces found, the other holds those added in the last round, whose
  // neighbours are still to be visited. If the neighbour face touches a second face and that one a
  // third, the rounds add the second, then the third, then nothing, and the search ends.
  QRVListPtrQRVCell found{GetNeighborFace()}, last{GetNeighborFace()};
  while (last.Size() > 0) {
    QRVListPtrQRVCell next;
    for (QRVCell* face : last) {
      QRVListPtrQRVFace around;
      sheet.GetBoundingSupportFaces(face, around);
      // Leaving out the support face also stops the search from passing through it to faces
      // beyond. The check against the found faces keeps a ring of faces from being visited
      // forever.
      for (QRVFace* other : around)
        if (other != GetSupportFace() && !found.Locate(other)) found.Append(other), next.Append(other);
    }
    last = next;
  }
  return sheet.CreateOrientedBody(found, support);
}

// --- relief wires

QRVSmCuttingWireMinRelief::QRVSmCuttingWireMinRelief(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireMin(factory, topData) {}

QRVSmCuttingWireMinRelief::QRVSmCuttingWireMinRelief(QRVGeoFactory* factory, QRVTopData& topData,
                                                     QRVBody* body3D, QRVBody* surface,
                                                     const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                     const QRVMathDirection& direction, QRVVertex* vertex,
                                                     QRVEdge* edge, QRVFace* supportFace,
                                                     QRVEdge* neighborEdge, QRVFace* neighborFace,
                                                     double axialLength, double radialLength)
    : QRVSmCuttingWireMin(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                          supportFace, neighborEdge, neighborFace),
      _axialLength(axialLength),
      _radialLength(radialLength) {}

// The faces beside the neighbour face that have its type, the vertex's own face excepted, then the
// neighbour face.
HRESULT QRVSmCuttingWireMinRelief::CreateSupportBody(QRVBody*& support) {
  support = nullptr;
  if (!GetSupportFace() || !GetNeighborFace()) return E_FAIL;
  // Only faces of the same type are accepted, so faces of another type that share an edge with the
  // neighbour face don't enter the support.
  const QRVSmFaceType type = TypeOf(GetNeighborFace());
  QRVListPtrQRVCell faces;
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  for (QRVCell* edge : GetNeighborFace()->GetAllCells(1)) {
    QRVListPtrQRVCell around;
    sheet.GetBoundingCell(edge, around);
    for (QRVCell* face : around)
      if (auto* other = dynamic_cast<QRVFace*>(face); other && other != GetNeighborFace() &&
                                                      other != GetSupportFace() && TypeOf(other) == type &&
                                                      !faces.Locate(other))
        faces.Append(other);
  }
  // Appended without a check, since the loop has kept this face out. The wire creation picks it
  // out by identity, not by its place in the list.
  faces.Append(GetNeighborFace());
  return CreateSupportBodyWithCells(faces, support);
}

// Draws the minimum line on the neighbour face alone, finds the end away from the start point, and
// has the derived class add its relief there on the remaining faces. The result is the line joined
// with the relief, or the line by itself when no relief was made.
HRESULT QRVSmCuttingWireMinRelief::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                                     const QRVMathPoint& point,
                                                     const QRVMathDirection& direction, QRVBody*& wire) {
  wire = nullptr;
  if (!support) return E_FAIL;
  QRVListPtrQRVCell beyond;
  for (QRVCell* face : support->GetAllCells(2))
    if (face != GetNeighborFace()) beyond.Append(face);
  QRVBody *neighborBody = nullptr, *beyondBody = nullptr, *line = nullptr, *relief = nullptr;
  // Holds the addresses of the four pointers and a reference to the result, so it sees the values
  // they have on return. Whatever was created and isn't the returned body is removed; on failure
  // the result is null and all of them go. The pointers must be declared before it.
  struct Cleanup {
    QRVSmCuttingWireMinRelief& op;
    QRVBody** bodies[4];
    QRVBody*& kept;
    ~Cleanup() {
      for (QRVBody** body : bodies)
        if (*body && *body != kept) op.Remove(*body, 0);
    }
  } cleanup{*this, {&neighborBody, &beyondBody, &line, &relief}, wire};
  CreateSupportBodyWithCells({GetNeighborFace()}, neighborBody);
  // With no face beyond the neighbour face this body stays null, and the relief step receives null
  // as its support.
  if (beyond.Size() > 0) CreateSupportBodyWithCells(beyond, beyondBody);

  QRVSmCreateWireLine make(GetFactory(), topData, neighborBody, point, direction);
  if (make.Run() != 1 || !make.GetResult()) return QRVError::GetReturn(2, make.GetError(), nullptr, QRV_HERE);
  line = make.GetResult();

  QRVListPtrQRVDomain wires;
  for (QRVDomain* domain : line->GetDomains())
    if (dynamic_cast<QRVWire*>(domain)) wires.Append(domain);
  // The far end is well defined only for a single wire, so none or several count as a failure.
  if (wires.Size() != 1) return E_FAIL;
  auto* path = static_cast<QRVWire*>(wires[1]);
  QRVVertex *first = path->GetVertex(0), *last = path->GetVertex(path->GetCellCount());
  if (!first || !last) return E_FAIL;
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  QRVMathPoint reliefPoint;
  QRVMathVector tangent;
  // The wire may run either way, so the relief goes to the end that is not at the start point. In
  // both cases the tangent points back into the line. For a line from (0,0) to (10,0) started at
  // (0,0), the relief point is (10,0) and the outward tangent (1,0) is turned to (-1,0).
  if (first->GetMathPoint().DistanceTo(point) > resolution) {
    reliefPoint = first->GetMathPoint();
    GetInternalTangent(path->GetEdge(1), first, tangent);
  } else {
    reliefPoint = last->GetMathPoint();
    GetExternalTangent(path->GetEdge(path->GetCellCount()), last, tangent);
    tangent = -tangent;
  }
  const QRVMathDirection reliefDirection = UnitOrX(tangent);
  // Kept for GetNewInternalVertexCuttingDir, which reads it after the wire has been made.
  _reliefDirection = reliefDirection;

  const HRESULT status =
      CreateReliefWire(beyondBody, topData, reliefPoint, reliefDirection, direction, relief);
  if (relief) {
    // The joining is journaled locally and dropped at the end of the block, so the caller's
    // journal gets no entries from it.
    QRVKBWJournalList journal(GetSoftwareConfiguration());
    QRVTopData assembleData(GetSoftwareConfiguration(), &journal);
    AssembleBodies({line, relief}, assembleData, &wire);
  } else if (SUCCEEDED(status)) {
    // A relief step that succeeds without a body means that no relief is wanted, as with a square
    // relief of no radial length.
    wire = line;
  }
  // A failed relief step reports its own status; a joining that left no body reports E_FAIL.
  return wire ? S_OK : (FAILED(status) ? status : E_FAIL);
}

// Looks for a face in three steps: a face that directly supports the edge, then a face bounded by
// a supporting edge, and last the neighbour face. Direct faces are tried first across all
// supports, so the order of the support list can't let an edge win over a face.
HRESULT QRVSmCuttingWireMinRelief::GetLyingSupport(QRVBody*, QRVCell* edge, QRVCell*& cell) {
  cell = nullptr;
  QRVListPtrQRVCell supports;
  GetSupportsCell(edge, supports);
  for (QRVCell* support : supports)
    if (support->GetDimension() == 2) {
      cell = support;
      return S_OK;
    }
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  for (QRVCell* support : supports)
    if (support->GetDimension() == 1) {
      QRVListPtrQRVCell around;
      sheet.GetBoundingCell(support, around);
      for (QRVCell* face : around)
        if (face->GetDimension() == 2) {
          cell = face;
          return S_OK;
        }
    }
  cell = GetNeighborFace();
  return S_OK;
}

HRESULT QRVSmCuttingWireMinRelief::GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex,
                                                                  QRVCell*, QRVMathDirection& direction) {
  direction = GetCuttingDirection();
  auto* edge = dynamic_cast<QRVEdge*>(wireEdge);
  if (!edge) return S_OK;
  QRVMathVector out;
  GetExternalTangent(edge, vertex, out);
  const QRVMathVector t = UnitOrX(out);
  const double dot = t * QRVMathVector(direction);
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  // For unit vectors, one minus the squared dot product is the squared sine of the angle, so this
  // holds for parallel vectors in either sense. With a resolution of 0.001 the limit is 0.000001:
  // an angle of 0.0005 radians gives about 0.00000025 and switches to the relief direction, while
  // 0.1 radians gives about 0.01 and keeps the cutting direction.
  if (1 - dot * dot < resolution * resolution) direction = UnitOrX(_reliefDirection);
  return S_OK;
}

void QRVSmCuttingWireMinRelief::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWireMin::Dump(output);
  output << "Axial Length " << _axialLength << "\n";
  output << "Radial Length " << _radialLength << "\n";
}

// Just the two lengths are added, axial first. The relief direction isn't streamed, as it is
// worked out again when the wire is created.
void QRVSmCuttingWireMinRelief::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWireMin::WriteInputValues(stream);
  stream.WriteDouble(_axialLength), stream.WriteDouble(_radialLength);
}

void QRVSmCuttingWireMinRelief::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWireMin::ReadInputValues(stream, version);
  if (GetFactory()) stream.ReadDouble(_axialLength), stream.ReadDouble(_radialLength);
}

QRVSmCuttingWireMinRoundRelief::QRVSmCuttingWireMinRoundRelief(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireMinRelief(factory, topData) {
  SetOperatorId("QRVSmCuttingWireMinRoundRelief");
}

QRVSmCuttingWireMinRoundRelief::QRVSmCuttingWireMinRoundRelief(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction, QRVVertex* vertex,
    QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace, double axialLength,
    double radialLength)
    : QRVSmCuttingWireMinRelief(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                                supportFace, neighborEdge, neighborFace, axialLength, radialLength) {
  SetOperatorId("QRVSmCuttingWireMinRoundRelief");
}

HRESULT QRVSmCuttingWireMinRoundRelief::CreateReliefWire(QRVBody* support, QRVTopData& topData,
                                                         const QRVMathPoint& point,
                                                         const QRVMathDirection& reliefDirection,
                                                         const QRVMathDirection& cuttingDirection,
                                                         QRVBody*& wire) {
  wire = nullptr;
  // The extremity takes the radial length first, while this class's constructor takes the axial
  // one first. Both are doubles, so a swap would compile unnoticed.
  const QRVSmRoundReliefExtremity relief(GetRadialLength(), GetAxialLength(), 0);
  return relief.CreateReliefWire(support, GetFactory(), topData, point, reliefDirection, cuttingDirection,
                                 &wire);
}

QRVSmCuttingWireMinSquareRelief::QRVSmCuttingWireMinSquareRelief(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireMinRelief(factory, topData) {
  SetOperatorId("QRVSmCuttingWireMinSquareRelief");
}

QRVSmCuttingWireMinSquareRelief::QRVSmCuttingWireMinSquareRelief(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction, QRVVertex* vertex,
    QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace, double axialLength,
    double radialLength)
    : QRVSmCuttingWireMinRelief(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                                supportFace, neighborEdge, neighborFace, axialLength, radialLength) {
  SetOperatorId("QRVSmCuttingWireMinSquareRelief");
}

// Without a radial length the square relief is the plain minimum line.
HRESULT QRVSmCuttingWireMinSquareRelief::CreateReliefWire(QRVBody* support, QRVTopData& topData,
                                                          const QRVMathPoint& point,
                                                          const QRVMathDirection& reliefDirection,
                                                          const QRVMathDirection& cuttingDirection,
                                                          QRVBody*& wire) {
  wire = nullptr;
  // A length within the resolution counts as none. The null wire with S_OK is what tells the
  // caller to keep its plain line, so an error code here would change the result.
  if (GetRadialLength() <= GetFactory()->GetTolerance().GetResolution()) return S_OK;
  const QRVSmSquareReliefExtremity relief(GetRadialLength(), GetAxialLength(), 0);
  return relief.CreateReliefWire(support, GetFactory(), topData, point, reliefDirection, cuttingDirection,
                                 &wire);
}

// --- replay loaders

namespace {
// Common body of the loaders below. The lambda makes an empty operator with the two-argument
// constructor, so each kind must offer one, and its inputs are left for ReadInputValues to fill.
template <class Kind>
Kind* LoadKind(QRVKBWStream& stream, short version, const char* operatorId) {
  return QRVSmInternalTopoOperator::Load<Kind>(
      stream, version, operatorId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new Kind(factory, topData); });
}
}  // namespace

// The name given here, as in the loaders that follow, is the one the kind's constructors set;
// change both together. The untyped pointer argument is unused.
QRVSmCuttingWireMin* QRVLoadQRVSmCuttingWireMin(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireMin>(stream, version, "QRVSmCuttingWireMin");
}

QRVSmCuttingWireMinSupport* QRVLoadQRVSmCuttingWireMinSupport(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireMinSupport>(stream, version, "QRVSmCuttingWireMinSupport");
}

QRVSmCuttingWireMinRoundRelief* QRVLoadQRVSmCuttingWireMinRoundRelief(QRVKBWStream& stream, void*,
                                                                      short version) {
  return LoadKind<QRVSmCuttingWireMinRoundRelief>(stream, version, "QRVSmCuttingWireMinRoundRelief");
}

QRVSmCuttingWireMinSquareRelief* QRVLoadQRVSmCuttingWireMinSquareRelief(QRVKBWStream& stream, void*,
                                                                        short version) {
  return LoadKind<QRVSmCuttingWireMinSquareRelief>(stream, version, "QRVSmCuttingWireMinSquareRelief");
}

QRVSmCuttingWireLinear* QRVLoadQRVSmCuttingWireLinear(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireLinear>(stream, version, "QRVSmCuttingWireLinear");
}

QRVSmCuttingWireTangent* QRVLoadQRVSmCuttingWireTangent(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireTangent>(stream, version, "QRVSmCuttingWireTangent");
}

QRVSmCuttingWireClosed* QRVLoadQRVSmCuttingWireClosed(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireClosed>(stream, version, "QRVSmCuttingWireClosed");
}

QRVSmCuttingWireFlatJoint* QRVLoadQRVSmCuttingWireFlatJoint(QRVKBWStream& stream, void*, short version) {
  return LoadKind<QRVSmCuttingWireFlatJoint>(stream, version, "QRVSmCuttingWireFlatJoint");
}
