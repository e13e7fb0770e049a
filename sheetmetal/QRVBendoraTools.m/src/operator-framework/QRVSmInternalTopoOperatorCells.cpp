// Questions about cells and direct edits of a body's cells. The resolution of the operator is the
// tolerance of every comparison.
#include <cmath>
#include <limits>
#include <memory>

#include "QRVMathBox.h"
#include "QRVPoint.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVTopCheckers.h"
#include "QRVTopMeasures.h"

namespace {

// An edge of this length or more is no micro edge, in resolutions.
constexpr double microEdgeResolutions = 1.5;

// The side of the edge at which the vertex stands: 1 start, -1 end, 0 neither.
int EndOf(const QRVEdge& edge, const QRVVertex* vertex) {
  if (!vertex) return 0;
  if (edge.GetVertex(QRVEdge::Start) == vertex) return QRVEdge::Start;
  if (edge.GetVertex(QRVEdge::End) == vertex) return QRVEdge::End;
  return 0;
}

// The first loop of the face that holds the edge, and the edge's position there.
QRVLoop* LoopHolding(const QRVFace& face, const QRVEdge* edge, int& position) {
  for (QRVLoop* loop : face.GetLoops())
    if (loop && (position = loop->Locate(edge))) return loop;
  position = 0;
  return nullptr;
}

QRVPCurve* PCurveOf(const QRVEdge* edge, const QRVFace& face) {
  return edge ? edge->GetPCurve(face) : nullptr;
}

}  // namespace

HRESULT QRVSmInternalTopoOperator::GetMathPoint(QRVEdge* edge, QRVVertex* vertex, QRVMathPoint& point) const {
  if (!vertex) return E_FAIL;
  // An end of the edge is evaluated on the edge itself; a vertex that does not bound it, or a
  // missing edge, falls back to the vertex's own point.
  const int end = edge ? EndOf(*edge, vertex) : 0;
  point = end ? edge->GetPointAt(end) : vertex->GetMathPoint();
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetTangent(QRVEdge* edge, QRVVertex* vertex, int& sense,
                                              QRVMathVector& tangent) const {
  // Reset first, because GetInternalTangent and GetExternalTangent read a zero sense as a failed
  // call.
  sense = 0;
  if (!edge || !vertex) return E_FAIL;
  sense = EndOf(*edge, vertex);
  if (!sense) return E_FAIL;
  tangent = edge->GetTangent(edge->GetParam(sense));
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetTangent(QRVEdge* edge, QRVVertex* vertex,
                                              QRVMathVector& tangent) const {
  int sense = 0;
  return GetTangent(edge, vertex, sense, tangent);
}

HRESULT QRVSmInternalTopoOperator::GetInternalTangent(QRVEdge* edge, QRVVertex* vertex,
                                                      QRVMathVector& tangent) const {
  int sense = 0;
  const HRESULT status = GetTangent(edge, vertex, sense, tangent);
  // The edge's tangent follows its own direction, which at the start points into the edge and at
  // the end out of it. Multiplying by the sense, 1 or -1, makes both point inward; a vertex off
  // the edge gives the zero vector beside the failure status.
  tangent = sense ? tangent * sense : QRVMathVector(0, 0, 0);
  return status;
}

HRESULT QRVSmInternalTopoOperator::GetExternalTangent(QRVEdge* edge, QRVVertex* vertex,
                                                      QRVMathVector& tangent) const {
  int sense = 0;
  const HRESULT status = GetTangent(edge, vertex, sense, tangent);
  // The reverse of GetInternalTangent: at the start the tangent is turned round, at the end (-1
  // times -1) it is kept, so both point out of the edge.
  tangent = sense ? tangent * -sense : QRVMathVector(0, 0, 0);
  return status;
}

// Gives the tangent at the point, turned to the side of reference, with the end vertices in the
// order the tangent runs. When the parameter search fails, the tangent is untouched and both
// vertices are null.
HRESULT QRVSmInternalTopoOperator::GetTangentEdge(QRVEdge* edge, const QRVMathPoint& point,
                                                  const QRVMathVector& reference, QRVMathVector& tangent,
                                                  QRVVertex*& first, QRVVertex*& second) const {
  first = second = nullptr;
  if (!edge) return E_FAIL;
  QRVSmBody tool(GetSoftwareConfiguration());
  QRVCrvLimits limits;
  tool.Get1DBoundingBox(edge, nullptr, limits);
  QRVCrvParam param;
  QRVCurve* curve = edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
  const HRESULT status = tool.GetParam(GetFactory(), point, curve, limits, param);
  if (FAILED(status)) return status;
  tangent = edge->GetTangent(param);
  first = edge->GetVertex(QRVEdge::Start), second = edge->GetVertex(QRVEdge::End);
  // A tangent square to the reference is reversed too, as 0 counts here. The vertices swap with it
  // so that first to second keeps following the tangent.
  if (tangent * reference <= 0) {
    tangent = -tangent;
    std::swap(first, second);
  }
  return status;
}

HRESULT QRVSmInternalTopoOperator::GetFacePlane(QRVCell* cell, QRVMathPlane& plane,
                                                QRVSurLimits& limits) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return E_FAIL;
  short sign = 1;
  QRVSurface* surface = face->GetSurface(&sign);
  auto* planar = dynamic_cast<QRVPlane*>(surface);
  // A surface that is no plane itself may still rest on one; the plane then comes from the
  // reference surface, the limits from the face's own surface.
  if (!planar && surface) planar = dynamic_cast<QRVPlane*>(surface->GetReferenceSurface());
  if (!planar) return E_FAIL;
  plane = planar->GetMathPlane();
  surface->GetLimits(limits);
  if (sign < 0) plane = QRVMathPlane(plane.GetOrigin(), -plane.GetNormal());
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetMiddleEdgeParam(QRVEdge* edge, QRVFace* face, QRVCrvParam& param,
                                                      QRVMathPoint* point, QRVPCurve** pcurve) const {
  if (!edge || !face) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVCrvLimits range;
        QRVPCurve* onFace = edge->GetPCurve(*face, &range);
        if (pcurve) *pcurve = onFace;
        if (!onFace) return E_FAIL;
        // Halfway along the edge's range on the curve, not along the whole curve: a range from 2
        // to 6 gives 4. It is the middle of the parameter, which need not be the middle of the
        // length.
        param.SetParam(0.5, range);
        if (point) *point = onFace->Eval(param);
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmInternalTopoOperator::GetMiddleEdgeNormal(QRVEdge* edge, QRVFace* face, short side,
                                                       QRVMathVector& normal, QRVMathPoint* point) const {
  QRVCrvParam param;
  QRVPCurve* pcurve = nullptr;
  const HRESULT status = GetMiddleEdgeParam(edge, face, param, point, &pcurve);
  if (FAILED(status) || !pcurve) return FAILED(status) ? status : E_FAIL;
  // The normal is that of the surface, whatever the face's orientation on it; side, 1 or -1, lets
  // the caller choose the direction.
  normal = face->GetSurface()->EvalNormal(pcurve->EvalParam(param)) * side;
  return status;
}

unsigned char QRVSmInternalTopoOperator::IsParallel(const QRVMathVector& u, const QRVMathVector& v) const {
  const double norms = u.Norm() * v.Norm();
  // A zero vector has no direction and is parallel to nothing; the test also keeps a zero divisor
  // out of the next line.
  if (norms <= 0) return 0;
  const double cosine = (u * v) / norms;
  const double resolution = GetResolution();
  // 1 minus the squared cosine is the squared sine of the angle, so opposite vectors count as
  // parallel: (1,0,0) and (-2,0,0) give a cosine of -1 and a sine of 0.
  return resolution * resolution > 1 - cosine * cosine;
}

HRESULT QRVSmInternalTopoOperator::GetCommonEdges(QRVCell* first, QRVCell* second,
                                                  QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (first && second) edges = QRVListPtrQRVCell::Intersection(first->GetAllCells(1), second->GetAllCells(1));
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetCommonEdges(const QRVListPtrQRVCell& first,
                                                  const QRVListPtrQRVCell& second,
                                                  QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  for (QRVCell* a : first)
    for (QRVCell* b : second) {
      QRVListPtrQRVCell shared;
      GetCommonEdges(a, b, shared);
      edges.Append(shared);
    }
  edges.RemoveDuplicates();
  return S_OK;
}

// Finds the first boundary loop, among the cells of the domain, that holds the edge. Finding none
// is still S_OK, so the caller must test loop, not the status.
HRESULT QRVSmInternalTopoOperator::GetEdgeDomain(QRVDomain* domain, QRVEdge* edge, QRVDomain*& loop) const {
  loop = nullptr;
  if (!domain || !edge) return E_FAIL;
  for (QRVCell* cell : domain->GetCells()) {
    if (!cell) continue;
    for (QRVDomain* candidate : cell->GetBoundingDomains())
      if (candidate && candidate->Contains(edge)) {
        loop = candidate;
        return S_OK;
      }
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetSameCurveEdge(QRVEdge* edge, QRVFace* face, QRVEdge*& neighbour) const {
  neighbour = nullptr;
  if (!edge || !face) return E_FAIL;
  int position = 0;
  const QRVLoop* loop = LoopHolding(*face, edge, position);
  if (!loop) return S_OK;
  const int count = loop->GetCellCount();
  QRVPCurve* own = PCurveOf(edge, *face);
  // Positions run from 1 to count and wrap at both ends: in a loop of 4, the edge after 4 is 1 and
  // the one before 1 is 4. In a loop of one edge both neighbours are the edge itself, which the
  // tests below exclude.
  QRVEdge* next = loop->GetEdge(position == count ? 1 : position + 1);
  QRVEdge* previous = loop->GetEdge(position == 1 ? count : position - 1);
  // The match is by the same curve object on the face, not by shape, so two edges on equal but
  // separate curves are no match here. The next edge wins over the previous.
  if (next != edge && own && PCurveOf(next, *face) == own)
    neighbour = next;
  else if (previous != edge && own && PCurveOf(previous, *face) == own)
    neighbour = previous;
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetAttachWire(QRVVertex* vertex, const QRVListPtrQRVDomain& wires,
                                                 QRVDomain*& wire) const {
  wire = nullptr;
  for (QRVDomain* candidate : wires) {
    auto* edges = dynamic_cast<QRVEdgeDomain*>(candidate);
    if (!edges || !edges->GetCellCount()) continue;
    // A wire of n edges has vertices 0 to n, so these are its two extremities. A vertex in the
    // middle of a wire does not attach, and the first fitting wire is taken.
    if (edges->GetVertex(0) == vertex || edges->GetVertex(edges->GetCellCount()) == vertex) {
      wire = candidate;
      break;
    }
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetBoundaryDomains(QRVBody* body, QRVListPtrQRVDomain& inner,
                                                      QRVDomain*& outer) const {
  inner.RemoveAll();
  outer = nullptr;
  if (!body) return E_FAIL;
  QRVMathBox outerBox;
  for (QRVDomain* domain : body->GetDomains()) {
    QRVMathBox box;
    domain->GetBoundingBox(box);
    // The first domain starts as outer and gives way to one whose box contains the present outer
    // box. Domains whose boxes lie apart leave the first in place.
    if (!outer || box.IsContaining(outerBox)) outer = domain, outerBox = box;
  }
  for (QRVDomain* domain : body->GetDomains())
    if (domain != outer) inner.Append(domain);
  return S_OK;
}

// Walks along the loop from edge, through vertex, for as long as the edges met are in the given
// list, and returns the last such edge with the vertex it ends at. Both stay null, with S_OK, when
// the edge is not in the loop or the first edge met is not listed.
HRESULT QRVSmInternalTopoOperator::GetFaceDomainCuttingEndVertex(QRVDomain* domain,
                                                                 const QRVListPtrQRVCell& edges,
                                                                 QRVEdge* edge, QRVVertex* vertex,
                                                                 QRVEdge*& lastEdge,
                                                                 QRVVertex*& endVertex) const {
  lastEdge = nullptr, endVertex = nullptr;
  auto* loop = dynamic_cast<QRVEdgeDomain*>(domain);
  if (!loop || !edge) return E_FAIL;
  short sign = 1;
  int position = loop->Locate(edge, &sign);
  if (!position) return S_OK;
  // Through v: away from e's start goes with e's sense in the loop, away from its end against it.
  const int sense = (edge->GetVertex(QRVEdge::Start) == vertex ? -sign : sign) >= 1 ? 1 : -1;
  const int count = loop->GetCellCount();
  QRVVertex* current = vertex;
  for (int step = 1; step < count; ++step) {
    // Positions count from 1, so they are shifted to 0-based, moved by 1 or -1 and shifted back;
    // count is added to keep the remainder from going negative. With count 4, position 1 and sense
    // -1: (0 - 1 + 4) % 4 + 1 = 4.
    position = (position - 1 + sense + count) % count + 1;
    QRVEdge* next = loop->GetEdge(position);
    if (next == edge || !edges.Contains(next)) break;
    // The far end of next becomes the vertex to go on from, whichever way the edge itself runs.
    current = EndOf(*next, current) == QRVEdge::Start ? next->GetVertex(QRVEdge::End)
                                                      : next->GetVertex(QRVEdge::Start);
    lastEdge = next, endVertex = current;
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetCuttingEndVertex(QRVDomain* domain, const QRVListPtrQRVCell& edges,
                                                       QRVEdge* edge, QRVVertex* vertex,
                                                       QRVVertex*& endVertex) const {
  endVertex = nullptr;
  if (!domain || !edge) return E_FAIL;
  // Edges noted here are not taken up again as a starting edge; as each further round must find a
  // new one in the finite list, the loop ends.
  QRVListPtrQRVCell walked{edge};
  QRVEdge* current = edge;
  QRVVertex* at = vertex;
  HRESULT status = S_OK;
  while (current) {
    QRVDomain* loop = nullptr;
    GetEdgeDomain(domain, current, loop);
    if (!loop) {
      // With no loop for the edge, the vertex reached so far is still handed out beside the
      // failure.
      endVertex = at;
      return E_FAIL;
    }
    QRVEdge* last = nullptr;
    QRVVertex* reached = nullptr;
    status = GetFaceDomainCuttingEndVertex(loop, edges, current, at, last, reached);
    if (last) walked.Append(last);
    if (reached) at = reached;
    current = nullptr;
    for (QRVCell* cell : edges) {
      auto* candidate = dynamic_cast<QRVEdge*>(cell);
      if (candidate && !walked.Contains(candidate) && EndOf(*candidate, at)) {
        current = candidate;
        walked.Append(candidate);
        break;
      }
    }
  }
  endVertex = at;
  return status;
}

HRESULT QRVSmInternalTopoOperator::GetMicroEdges(QRVBody* body, QRVListPtrQRVCell& edges,
                                                 QRVRawColldouble& lengths) const {
  edges.RemoveAll(), lengths.RemoveAll();
  if (!body) return E_FAIL;
  // With a resolution of 0.001 the limit is 0.0015: an edge of 0.0014 is listed, one of exactly
  // 0.0015 is not.
  const double limit = microEdgeResolutions * GetResolution();
  for (QRVCell* edge : body->GetAllCells(1)) {
    const double length = GetTopologyLength(edge);
    if (length >= limit) continue;
    edges.Append(edge);
    lengths.Append(length);
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetOpenEdges(QRVBody* body, QRVListPtrQRVCell& edges,
                                                QRVListPtrQRVCell& faces) const {
  edges.RemoveAll(), faces.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* edge : body->GetAllCells(1)) {
    QRVListPtrQRVCell bounded;
    tool.GetBoundingCell(edge, bounded);
    // One bounded cell means a free border. An edge shared by two faces has two, an edge of a lone
    // wire none. The faces list grows with the edges list, so equal positions belong together.
    if (bounded.Size() != 1) continue;
    edges.Append(edge);
    faces.Append(bounded[1]);
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::GetWiresAndVerticesOnFaces(QRVBody* body, QRVListPtrQRVCell& vertices,
                                                              QRVListPtrQRVDomain& wires) const {
  vertices.RemoveAll(), wires.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (!domain) continue;
    if (domain->GetDimension() == 0) vertices.Append(domain->GetAllCells(0));
    if (dynamic_cast<QRVWire*>(domain)) wires.Append(domain);
  }
  return S_OK;
}

// Sorts top and bottom faces into three pairs of parallel lists, where equal positions belong
// together: bottoms with tops, invalid tops with their links, invalid bottoms with their links. A
// face is invalid when the face it is linked to is not among the body's faces of the opposite
// type. Faces of other types are left out.
void QRVSmInternalTopoOperator::GetTopBottomFacesBody(QRVBody* body, QRVListPtrQRVFace& bottoms,
                                                      QRVListPtrQRVFace& tops,
                                                      QRVListPtrQRVFace& linkedOfInvalidTops,
                                                      QRVListPtrQRVFace& invalidTops,
                                                      QRVListPtrQRVFace& invalidBottoms,
                                                      QRVListPtrQRVFace& linkedOfInvalidBottoms) const {
  for (auto* list :
       {&bottoms, &tops, &linkedOfInvalidTops, &invalidTops, &invalidBottoms, &linkedOfInvalidBottoms})
    list->RemoveAll();
  if (!body) return;
  // Gathered first and judged afterwards, because a linked face may come later in the body than
  // the face that names it.
  QRVListPtrQRVFace bottomFaces, bottomLinks, topFaces, topLinks;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type))) continue;
    if (type != QRVSmBottomFace && type != QRVSmTopFace) continue;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    (type == QRVSmBottomFace ? bottomFaces : topFaces).Append(face);
    (type == QRVSmBottomFace ? bottomLinks : topLinks).Append(linked);
  }
  for (int i = 1; i <= bottomFaces.Size(); ++i) {
    QRVFace* linked = bottomLinks[i];
    // For bottoms B1 linked to T1 and B2 without link, bottoms becomes B1, B2 and tops T1, null;
    // the null keeps the positions aligned. A bottom linked to a face X that is no top of this
    // body goes with X to the invalid lists.
    const bool paired = !linked || topFaces.Contains(linked);
    (paired ? bottoms : invalidBottoms).Append(bottomFaces[i]);
    (paired ? tops : linkedOfInvalidBottoms).Append(linked);
  }
  for (int i = 1; i <= topFaces.Size(); ++i) {
    QRVFace* linked = topLinks[i];
    // A top without link gets a null bottom. One linked to a bottom of the body adds nothing here,
    // as the pairs of linked bottoms were entered in the pass above.
    if (!linked) {
      bottoms.Append(nullptr);
      tops.Append(topFaces[i]);
    } else if (!bottomFaces.Contains(linked)) {
      invalidTops.Append(topFaces[i]);
      linkedOfInvalidTops.Append(linked);
    }
  }
}

double QRVSmInternalTopoOperator::GetTopologyLength(QRVGeometry* object) const {
  if (!object || !(object->IsATypeOf(QRVTypeCode::Edge) || object->IsATypeOf(QRVTypeCode::Face) ||
                   object->IsATypeOf(QRVTypeCode::Body)))
    return 0;
  double length = 0;
  const HRESULT status = QRVProtect(
      [&] {
        QRVTopData topData(GetSoftwareConfiguration(), nullptr);
        const std::unique_ptr<QRVDynMassProperties3D> measure(
            QRVDynCreateMassProperties3D(GetFactory(), &topData, object));
        if (!measure) return E_FAIL;
        measure->Run();
        length = measure->GetLength();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);  // released with its code
    return 0;
  }
  return length;
}

unsigned char QRVSmInternalTopoOperator::IsVerticesCloser(QRVVertex* first, QRVVertex* second) const {
  if (!first || !second) return 0;
  const double resolution = GetResolution();
  // Squared distances against the squared resolution, strictly less: at a resolution of 0.001,
  // vertices 0.001 apart do not count as closer.
  return first->GetMathPoint().SquareDistanceTo(second->GetMathPoint()) < resolution * resolution;
}

unsigned char QRVSmInternalTopoOperator::IsConfused(QRVCell* firstCell, QRVCell* secondCell) const {
  auto* first = dynamic_cast<QRVEdge*>(firstCell);
  auto* second = dynamic_cast<QRVEdge*>(secondCell);
  if (!first || !second || !first->GetEdgeCurve() || !second->GetEdgeCurve()) return 0;
  if (!first->GetVertex(QRVEdge::Start) || !first->GetVertex(QRVEdge::End) ||
      !second->GetVertex(QRVEdge::Start) || !second->GetVertex(QRVEdge::End))
    return 0;
  const double r2 = GetResolution() * GetResolution();
  const auto near = [&](int a, int b) {
    return first->GetPointAt(a).SquareDistanceTo(second->GetPointAt(b)) < r2;
  };
  const bool direct = near(QRVEdge::Start, QRVEdge::Start) && near(QRVEdge::End, QRVEdge::End);
  // Two edges may cover the same curve in opposite directions, so the ends are also compared
  // swapped.
  const bool crosswise = near(QRVEdge::Start, QRVEdge::End) && near(QRVEdge::End, QRVEdge::Start);
  // Matching ends are necessary but not enough: two half circles can share both ends and still lie
  // apart, which the comparison of the curves then settles.
  if (!direct && !crosswise) return 0;
  return IsConfusedCurve(first->GetEdgeCurve()->GetCurve(), first->GetParam(QRVEdge::Start),
                         first->GetParam(QRVEdge::End), second->GetEdgeCurve()->GetCurve(),
                         second->GetParam(QRVEdge::Start), second->GetParam(QRVEdge::End));
}

unsigned char QRVSmInternalTopoOperator::IsConfusedCurve(QRVCurve* first, const QRVCrvParam& start1,
                                                         const QRVCrvParam& end1, QRVCurve* second,
                                                         const QRVCrvParam& start2,
                                                         const QRVCrvParam& end2) const {
  if (!first || !second) return 0;
  unsigned char confused = 0;
  const HRESULT status = QRVProtect(
      [&] {
        QRVTopData topData(GetSoftwareConfiguration(), nullptr);
        // The start may have the higher parameter, while limits are built from low to high: 5 and
        // 2 become 2 to 5.
        const auto range = [](const QRVCrvParam& a, const QRVCrvParam& b) {
          return a <= b ? QRVCrvLimits(a, b) : QRVCrvLimits(b, a);
        };
        const std::unique_ptr<QRVConfusion> confusion(
            QRVCreateConfusion(GetFactory(), &topData, first, range(start1, end1), second,
                               range(start2, end2), GetResolution()));
        if (!confusion) return E_FAIL;
        confusion->Run();
        confused = confusion->IsConfused() != 0;
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) QRVError::QRVGetLastError(status);
  return confused;
}

unsigned char QRVSmInternalTopoOperator::IsSameModifiableMode(QRVVertex* vertex, QRVCell* cell) const {
  return vertex && cell && vertex->IsModifiable() == cell->IsModifiable();
}

// A wire is frozen as a whole when the cells at its two ends agree: each extremity vertex has the
// modifiable flag of the extremity edge it bounds.
unsigned char QRVSmInternalTopoOperator::IsExtremitiesEdgesAndVerticesSameModifiableMode(
    QRVBody* body) const {
  if (!body) return 0;
  for (QRVDomain* domain : body->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    // Other domains and empty wires have nothing to compare, so a body without wires answers 1.
    if (!wire || !wire->GetCellCount()) continue;
    QRVVertex* start = nullptr;
    QRVVertex* end = nullptr;
    wire->GetExtremities(start, end);
    if (start && !IsSameModifiableMode(start, wire->GetEdge(1))) return 0;
    if (end && !IsSameModifiableMode(end, wire->GetEdge(wire->GetCellCount()))) return 0;
  }
  return 1;
}

// Compares the two shells at one place: a vertex p of the first and the vertex of the second
// closest to it, each with the normal of a face that holds it. The answer is 0 when either body
// has no face with vertices.
unsigned char QRVSmInternalTopoOperator::IsSameOrientationShellBody(QRVBody* first, QRVBody* second) const {
  if (!first || !second) return 0;
  QRVFace* faceP = nullptr;
  QRVMathPoint p;
  for (QRVCell* cell : first->GetAllCells(2)) {
    const QRVListPtrQRVCell vertices = cell->GetAllCells(0);
    if (vertices.IsEmpty()) continue;
    faceP = dynamic_cast<QRVFace*>(cell);
    p = static_cast<QRVVertex*>(vertices[1])->GetMathPoint();
    break;
  }
  if (!faceP) return 0;
  QRVFace* faceQ = nullptr;
  QRVMathPoint q;
  double best = std::numeric_limits<double>::infinity();
  for (QRVCell* cell : second->GetAllCells(2))
    for (QRVCell* vertex : cell->GetAllCells(0)) {
      const QRVMathPoint candidate = static_cast<QRVVertex*>(vertex)->GetMathPoint();
      const double distance = candidate.SquareDistanceTo(p);
      // Strictly less, so of several faces sharing the nearest vertex the first one is kept; the
      // infinite start lets the first finite distance in.
      if (distance < best) best = distance, q = candidate, faceQ = dynamic_cast<QRVFace*>(cell);
    }
  if (!faceQ) return 0;
  QRVSmBody toolP(first, GetSoftwareConfiguration()), toolQ(second, GetSoftwareConfiguration());
  QRVMathDirection normalP, normalQ;
  short signP = 2, signQ = 2;
  toolP.GetNormalFace(p, faceP, normalP);
  toolQ.GetNormalFace(q, faceQ, normalQ);
  toolP.GetCellOrientation(faceP, signP);
  toolQ.GetCellOrientation(faceQ, signQ);
  // Each normal is multiplied by its cell's orientation sign, then the scalar product must exceed
  // the resolution. Opposite normals with signs 1 and -1 give -1 times -1 = 1, the same
  // orientation; normals at a right angle give 0, which is not.
  return (normalP * signP) * (normalQ * signQ) > GetResolution();
}

unsigned char QRVSmInternalTopoOperator::IsTypeSurface(QRVSurface* surface, unsigned int typeCode) const {
  if (!surface) return 0;
  if (surface->IsATypeOf(typeCode)) return 1;
  // A surface resting on another counts by its reference surface as well, the rule GetFacePlane
  // follows for planes.
  const QRVSurface* basis = surface->GetReferenceSurface();
  return basis && basis->IsATypeOf(typeCode);
}

void QRVSmInternalTopoOperator::Remove(QRVGeometry* object, int mode) const {
  if (GetFactory() && object) GetFactory()->Remove(object, mode);
}

void QRVSmInternalTopoOperator::DeleteCuttingEdgesList(QRVListPtrQRVSmCuttingEdge& edges) const {
  // The entries are destroyed here, so pointers to them kept elsewhere are no longer usable.
  // Clearing the list afterwards leaves none behind in it.
  for (QRVSmCuttingEdge* edge : edges) delete edge;
  edges.RemoveAll();
}

void QRVSmInternalTopoOperator::DeleteLyingOnEdgesList(QRVListPtrQRVSmLyingOnEdge& edges) const {
  for (QRVSmLyingOnEdge* edge : edges) delete edge;
  edges.RemoveAll();
}
