/*
 * Cuts a wire body at a point and keeps the piece that runs in a given direction, builds spline
 * wires with set end tangents, and keeps the journal in step with both. SplitSingleWire first
 * takes out the edges on side faces of the sheet, then SplitWire chooses one wire domain, has
 * SplitSurf cut it with a temporary point body, and puts it back together with the domains it
 * kept. The new vertex is found by following the point body's vertex through the journal, so
 * without a journal the split can succeed while the split vertex stays null. Temporary bodies are
 * removed only after their last use.
 */
#include "QRVSmCuttingWireTools.h"

#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVPoint.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmLyingCell.h"
#include "QRVVertex.h"

namespace {

// Spline tangents are shortened so that the curve stays close to its chord.
constexpr double tangentScale = 0.75;

// Only a length of exactly zero takes the fallback; a very short vector is still scaled to unit
// length.
QRVMathVector UnitOr(const QRVMathVector& vector, const QRVMathVector& fallback) {
  const double length = vector.Norm();
  return length > 0 ? vector / length : fallback;
}

const QRVMathVector xAxis(1, 0, 0);

// Domains that are not wires are left out, so the size of this list can be smaller than the body's
// domain count.
QRVList<QRVWire*> WiresOf(const QRVBody& body) {
  QRVList<QRVWire*> wires;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires;
}

unsigned int DimensionType(const QRVCell* cell) {
  switch (cell->GetDimension()) {
    case 0:
      return QRVTypeCode::Vertex;
    case 1:
      return QRVTypeCode::Edge;
    case 2:
      return QRVTypeCode::Face;
    default:
      return QRVTypeCode::Cell;
  }
}

}  // namespace

// Without a factory the resolution of a default tolerance is used.
double QRVSmCuttingWireTools::Resolution() const {
  return _factory ? _factory->GetTolerance().GetResolution() : QRVTolerance().GetResolution();
}

void QRVSmCuttingWireTools::RemoveBody(QRVBody* body) const {
  if (body && _factory) _factory->Remove(body);
}

// The overloads differ only in whether the end point stands before or after the second vector.
// Here D1 = (1, 0, 0) and D2 = (1, 2, 0) differ by (0, 2, 0), so the end tangent is (0, 0.75, 0).
// D0 is not brought to unit length: a length of 2 gives a start tangent of length 1.5.
HRESULT QRVSmCuttingWireTools::CreateSplineWire(QRVBody* support, const QRVMathPoint& start,
                                                const QRVMathVector& d0, const QRVMathPoint& end,
                                                const QRVMathVector& d1, const QRVMathVector& d2,
                                                QRVBody*& wire) const {
  wire = nullptr;
  if (!_factory) return E_FAIL;
  // The method is const, so the operator works on a local copy of the stored data.
  QRVTopData topData = _topData;
  QRVSmCreateWireSpline spline(_factory.Get(), topData, support, start, tangentScale * d0, end,
                               tangentScale * UnitOr(d2 - d1, xAxis));
  if (spline.Run() != 1) return QRVError::GetReturn(2, spline.GetError(), nullptr, QRV_HERE);
  wire = spline.GetResult();
  return S_OK;
}

HRESULT QRVSmCuttingWireTools::CreateSplineWire(QRVBody* support, const QRVMathPoint& start,
                                                const QRVMathVector& d0, const QRVMathVector& d1,
                                                const QRVMathPoint& end, const QRVMathVector& d2,
                                                QRVBody*& wire) const {
  wire = nullptr;
  if (!_factory) return E_FAIL;
  QRVTopData topData = _topData;
  // Equal D0 and D1 have no difference to follow, and the start tangent then becomes (0.75, 0, 0).
  QRVSmCreateWireSpline spline(_factory.Get(), topData, support, start, tangentScale * UnitOr(d1 - d0, xAxis),
                               end, tangentScale * d2);
  if (spline.Run() != 1) return QRVError::GetReturn(2, spline.GetError(), nullptr, QRV_HERE);
  wire = spline.GetResult();
  return S_OK;
}

HRESULT QRVSmCuttingWireTools::SplitSingleWire(QRVBody* wire, QRVBody* thickSheet, const QRVMathPoint& point,
                                               const QRVMathVector& direction, QRVBody*& result,
                                               QRVVertex*& splitVertex) const {
  result = nullptr, splitVertex = nullptr;
  if (!wire) return E_FAIL;
  QRVListPtrQRVCell kept, onSides;
  QRVSmLyingCell lying(thickSheet, nullptr);
  // Without a thick sheet every edge counts as kept, and the wire goes to the split unfiltered.
  for (QRVCell* edge : wire->GetAllCells(1)) {
    lying.SetCell(edge);
    (thickSheet && lying.IsLyingOnSide() ? onSides : kept).Append(edge);
  }
  QRVBody* filtered = nullptr;
  if (onSides.Size() > 0) {
    QRVSmBody tool(wire, _topData.GetSoftwareConfiguration());
    QRVRawCollint orientations;
    tool.CreateBody(_factory.Get(), kept, orientations, filtered);
  }
  // No start cell is passed, so SplitWire chooses the domain by its chord.
  const HRESULT status =
      SplitWire(filtered ? filtered : wire, nullptr, point, direction, result, splitVertex);
  // The edges on sides are reported deleted whether or not the split succeeded.
  if (onSides.Size() > 0 && _topData.GetJournal()) AddDeleteOrder(_topData.GetJournal(), onSides);
  RemoveBody(filtered);
  return status;
}

HRESULT QRVSmCuttingWireTools::SplitWire(QRVBody* wire, QRVCell* startCell, const QRVMathPoint& point,
                                         const QRVMathVector& direction, QRVBody*& result,
                                         QRVVertex*& splitVertex) const {
  result = nullptr, splitVertex = nullptr;
  if (!wire || !_factory) return E_FAIL;
  const double tolerance = Resolution();
  QRVKBWJournalList* journal = _topData.GetJournal();

  // The cutting tool is a body holding just the point. From here on every path must reach the
  // removal at the end, so the code below has no early return.
  QRVSmBody pointTool(_topData.GetSoftwareConfiguration());
  if (const HRESULT made = pointTool.CreateByPoint(_factory.Get(), point, QRVBodyFreezeOff); FAILED(made))
    return made;
  QRVBody* pointBody = pointTool.GetBody();

  // A start edge names the wire to cut through its domain. If no domain comes back, the chord test
  // in the loop decides instead.
  QRVDomain* tangentDomain = nullptr;
  QRVMathVector tangentAtPoint;
  if (startCell && startCell->GetDimension() == 1)
    GetTangentEdge(wire, startCell, point, tangentDomain, tangentAtPoint);

  const QRVList<QRVWire*> wires = WiresOf(*wire);
  QRVListPtrQRVDomain keptDomains;
  QRVWire* toSplit = nullptr;
  bool swapped = false, cancelled = false;
  for (QRVWire* domain : wires) {
    QRVMathPoint e1 = domain->GetVertex(0)->GetMathPoint();
    QRVMathPoint e2 = domain->GetVertex(domain->GetCellCount())->GetMathPoint();
    QRVMathVector axis = domain == tangentDomain ? tangentAtPoint : e2 - e1;
    // A wire whose ends coincide has no chord to orient it. Unless it is the start edge's domain,
    // which uses the tangent, it is passed over: neither split nor kept.
    if (axis.Norm() <= tolerance) continue;
    axis = axis / axis.Norm();
    bool reversed = false;
    // The axis is turned to run with the direction and the ends change places with it, so e2 is
    // the end the cut heads for. The flag later chooses the side to keep.
    if (axis * direction <= -tolerance) axis = -axis, std::swap(e1, e2), reversed = true;
    bool splitThis = false;
    if (!tangentDomain) {
      const double span = (e2 - e1).Norm();
      // The fraction is 0 at e2 and 1 at e1. For ends at x = 0 and x = 10 and a cut along +x, a
      // point at x = 4 gives 0.6 and the wire is split; a point at x = 12 gives -0.2 and its edges
      // are reported deleted. The tolerance applies to this ratio, not to a length.
      const double fraction = span > 0 ? ((e2 - point) * axis) / span : -1;
      if (fraction > -tolerance && fraction < 1 + tolerance)
        splitThis = true;
      else if (journal)
        AddDeleteOrderForEdges(journal, domain);
    } else if (domain == tangentDomain) {
      splitThis = true;
    } else {
      keptDomains.Append(domain);
    }
    if (!splitThis) continue;
    // Two wires that both span the point leave the choice open, so the split is given up and the
    // call ends in E_FAIL. This can only happen in the chord test, as just one domain holds the
    // start edge.
    if (toSplit) {
      cancelled = true;
      break;
    }
    toSplit = domain, swapped = reversed;
  }

  QRVBody* splitBody = nullptr;
  if (toSplit && !cancelled) {
    // SplitSurf takes a whole body, so a wire chosen among several gets a body of its own. The
    // input serves directly when it has one wire, and the cleanup must then spare it.
    if (wires.Size() == 1) {
      splitBody = wire;
    } else {
      QRVSmBody holder(_topData.GetSoftwareConfiguration());
      holder.Append(toSplit);
      splitBody = holder.GetBody();
    }
    QRVBody* piece = nullptr;
    // Right is the side to keep when the wire runs against the direction, left otherwise. Success
    // is judged by the piece alone.
    SplitSurf(_topData, splitBody, pointBody, swapped ? QRVHybSelectionRight : QRVHybSelectionLeft, piece);
    if (piece) {
      // This must come before the point body is removed, since its vertex is the key to look up in
      // the journal.
      GetSplitVertex(journal, pointBody, splitVertex);
      if (keptDomains.Size() == 0) {
        result = piece;
      } else {
        QRVSmBody assembled(_topData.GetSoftwareConfiguration());
        for (QRVDomain* domain : keptDomains) assembled.Append(domain);
        assembled.Append(piece);
        RemoveBody(piece);
        result = assembled.GetBody();
      }
    }
  } else if (!toSplit && keptDomains.Size() > 0) {
    // Domains are kept only when a start edge was found, so this case means its own domain was
    // passed over for want of a usable tangent. The other wires are returned uncut, with no split
    // vertex.
    QRVSmBody assembled(_topData.GetSoftwareConfiguration());
    for (QRVDomain* domain : keptDomains) assembled.Append(domain);
    result = assembled.GetBody();
  }
  RemoveBody(pointBody);
  if (splitBody && splitBody != wire) RemoveBody(splitBody);
  return result ? S_OK : E_FAIL;
}

HRESULT QRVSmCuttingWireTools::SplitSurf(const QRVTopData& topData, QRVBody* body, QRVBody* splitting,
                                         QRVHybSelectionMode mode, QRVBody*& result) const {
  result = nullptr;
  if (!splitting || !body || !_factory) return E_FAIL;
  QRVTopData copy = topData;
  // Declared after the data it points to, the operator is destroyed first; declared outside the
  // lambda, it outlives the protected call.
  std::unique_ptr<QRVHybSplit> split;
  return QRVProtect(
      [&]() -> HRESULT {
        split.reset(QRVCreateTopSplitWire(_factory.Get(), &copy, body, splitting, mode));
        if (!split) return E_FAIL;
        split->Run();
        result = split->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

// The domain is set before the tangent is evaluated, so it can be filled in even when the call
// fails; the tangent is written only on success.
HRESULT QRVSmCuttingWireTools::GetTangentEdge(QRVBody* wire, QRVCell* edge, const QRVMathPoint& point,
                                              QRVDomain*& domain, QRVMathVector& tangent) const {
  domain = nullptr;
  auto* asEdge = dynamic_cast<QRVEdge*>(edge);
  if (!asEdge || !wire) return E_FAIL;
  QRVSmBody tool(wire, _topData.GetSoftwareConfiguration());
  tool.GetDomainCell(asEdge, domain);
  short orientation = 1;
  tool.GetCellOrientation(asEdge, orientation);
  QRVMathVector along;
  if (const HRESULT code = tool.EvalTangent(point, asEdge, along); FAILED(code)) return code;
  // The tangent follows the way the wire runs through the edge, so an edge used backwards has its
  // own tangent negated.
  tangent = orientation < 0 ? -along : along;
  return S_OK;
}

// Finding no image is not a failure: the answer is S_OK with a null image, so callers must test
// the image itself.
HRESULT QRVSmCuttingWireTools::RetrieveFinalCell(QRVCell* cell, QRVKBWJournalList* journal,
                                                 QRVCell*& image) const {
  image = nullptr;
  if (!cell || !journal) return E_FAIL;
  const unsigned int type = DimensionType(cell);
  QRVListPtrQRVGeometry lasts;
  journal->FindLasts(cell, lasts);
  // Images of another kind are skipped: for an edge whose last images are a vertex and then an
  // edge, the edge is returned.
  for (QRVGeometry* last : lasts)
    if (auto* found = dynamic_cast<QRVCell*>(last);
        found && QRVTypeCode::Descends(found->GetTypeCode(), type)) {
      image = found;
      break;
    }
  return S_OK;
}

HRESULT QRVSmCuttingWireTools::GetSplitVertex(QRVKBWJournalList* journal, QRVBody* pointBody,
                                              QRVVertex*& vertex) const {
  vertex = nullptr;
  if (!pointBody) return E_FAIL;
  const QRVList<QRVCell*> vertices = pointBody->GetAllCells(0);
  if (vertices.Size() == 0) return E_FAIL;
  QRVCell* image = nullptr;
  // Lists count from 1, so this is the first vertex of the point body. Its last image is the
  // vertex of the cut wire, provided the split reported to this same journal.
  const HRESULT code = RetrieveFinalCell(vertices[1], journal, image);
  vertex = dynamic_cast<QRVVertex*>(image);
  return code;
}

// A missing journal is an error, whereas an empty list succeeds and writes no order.
HRESULT QRVSmCuttingWireTools::AddDeleteOrder(QRVKBWJournalList* journal,
                                              const QRVListPtrQRVCell& cells) const {
  if (!journal) return E_FAIL;
  QRVListPtrQRVGeometry deleted;
  for (QRVCell* cell : cells) deleted.Append(cell);
  if (deleted.Size() > 0) journal->ReportDeletion(deleted);
  return S_OK;
}

// Only the edges are reported, not the vertices of the domain.
HRESULT QRVSmCuttingWireTools::AddDeleteOrderForEdges(QRVKBWJournalList* journal, QRVDomain* domain) const {
  if (!domain) return E_FAIL;
  return AddDeleteOrder(journal, domain->GetAllCells(1));
}

// The output point is left unchanged when the vertex is null or has no point geometry.
HRESULT QRVSmCuttingWireTools::GetMathPoint(QRVVertex* vertex, QRVMathPoint& point) const {
  if (!vertex || !vertex->GetPoint()) return E_FAIL;
  point = vertex->GetPoint()->GetMathPoint();
  return S_OK;
}
