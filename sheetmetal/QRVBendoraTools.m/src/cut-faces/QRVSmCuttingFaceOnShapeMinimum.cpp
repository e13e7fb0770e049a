// The minimum and disconnected extremities of the cut face on a shape. The minimum cuts the side's face
// (or its whole shell) square to the side's tangent at the vertex, keeping the part behind it, and draws the
// minimum wire on the support face where the cut leaves a lying edge. The disconnection separates the
// shell at the vertex without cutting anything away.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmOwnedBody.h"

namespace {

// A null body may be wrapped too: callers wrap first and then test the wrapper, so one check
// covers an operation that reported success but made nothing.
QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) { return {factory, body}; }

}  // namespace

// Works on a local journal, from which the later steps read what the cut did to each edge. Failure
// of the split or the assembly returns with shape still null and the caller's journal not yet
// written.
HRESULT QRVSmCuttingFaceOnShape::CreateMinExtremity(QRVTopData& topData, QRVBody* side, QRVFace* face,
                                                    QRVCell* keep, QRVEdge* edge, const QRVMathPoint& point,
                                                    const QRVMathVector& tangent,
                                                    const QRVListPtrQRVCell& freeVertices,
                                                    QRVListPtrQRVCell& newVertices, QRVBody*& shape,
                                                    QRVBody*& minWire,
                                                    QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  newVertices.RemoveAll();
  lyingOnEdges.RemoveAll();
  shape = minWire = nullptr;
  if (!side || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  const auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());

  // With a face given, only that face is cut; the others of the side join it again afterwards.
  QRVSmOwnedBody faceBody, others;
  QRVBody* toCut = side;
  if (face) {
    QRVListPtrQRVCell otherFaces = side->GetAllCells(2);
    otherFaces.RemoveValue(face);
    if (!otherFaces.IsEmpty()) {
      QRVSmBody tool(side, GetSoftwareConfiguration());
      QRVBody *alone = nullptr, *rest = nullptr;
      tool.CreateOrientedBody(QRVListPtrQRVCell{face}, alone);
      faceBody = Owned(factory, alone);
      tool.CreateOrientedBody(otherFaces, rest);
      others = Owned(factory, rest);
      // toCut only borrows the body. The wrapper is declared outside this block so that the body
      // outlives it and is still there for the split.
      if (faceBody) toCut = faceBody.Get();
    }
  }

  QRVBody* made = nullptr;
  CreateInifinitePlaneBody(point, tangent, &made);
  const QRVSmOwnedBody plane = Owned(factory, made);
  QRVListPtrQRVCell selected;
  if (keep) selected.Append(keep);
  QRVBody* cut = nullptr;
  HRESULT status = SplitSurf(toCut, plane.Get(), selected, 1, QRVBodyFreezeOn, local, &cut);
  QRVSmOwnedBody split = Owned(factory, cut);
  // A success status with no body counts as a failure, so past this point there is a split to work
  // with.
  if (FAILED(status) || !split) return FAILED(status) ? status : E_FAIL;

  if (others) {
    QRVBody* assembled = nullptr;
    status = AssembleBodies(QRVListPtrQRVBody{others.Get(), split.Get()}, local, &assembled);
    if (FAILED(status) || !assembled) return FAILED(status) ? status : E_FAIL;
    shape = assembled;
  } else {
    // Release hands the split itself to the caller. In the other branch the split is only an input
    // of the assembly and stays with its wrapper.
    shape = split.Release();
  }
  AddOrderInJournal(journal.get(), topData.GetJournal(), side, shape);

  // The vertices the cut made that the surface body had as free vertices lose their wires.
  QRVListPtrQRVCell created, deleted;
  // The list holds edges as plain cells, which is what permits the cast to QRVEdge in the loop
  // below.
  GetCreatedEdges(journal.get(), created, deleted);
  for (QRVCell* cell : created)
    for (const int end : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = static_cast<QRVEdge*>(cell)->GetVertex(end);
      if (vertex && freeVertices.Contains(vertex)) newVertices.Append(vertex);
    }
  // Neighbouring created edges share a vertex: with edges A-B and B-C and B a free vertex, B is
  // appended twice.
  newVertices.RemoveDuplicates();

  QRVVertex* extremity = nullptr;
  QRVEdge* lyingEdge = nullptr;
  QRVFace* support = nullptr;
  QRVMathVector leaving;
  // The status is not needed: on failure the extremity comes back null, which the test below
  // catches. A cut that meets no lying edge is therefore still a success, with minWire null.
  GetSplitExtremityLyingOn(journal.get(), side, edge, extremity, lyingEdge, support, leaving);
  if (extremity && lyingEdge && support)
    DrawMinWire(extremity, lyingEdge, support, leaving, minWire, lyingOnEdges);
  // This is the status of the split or the assembly. The result of drawing the wire is not taken
  // into it, so a caller has to test minWire separately from shape.
  return status;
}

// The minimum wire leaves the lying edge's new end across it, in its support face, on the side of the cut.
HRESULT QRVSmCuttingFaceOnShape::DrawMinWire(QRVVertex* extremity, QRVEdge* lyingEdge, QRVFace* support,
                                             const QRVMathVector& leaving, QRVBody*& minWire,
                                             QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  QRVGeoFactory& factory = *GetFactory();
  const QRVMathPoint at = extremity->GetMathPoint();
  QRVMathVector across, normal;
  HRESULT status = GetMinDirection(lyingEdge, extremity, support, leaving, across, normal);
  if (FAILED(status)) return status;
  // The plane starts at the extremity with its first direction across the lying edge, so U = 0 is
  // the line through the extremity and positive U is the side the wire must run to.
  QRVSurface* surface = factory.CreatePlane(QRVMathPlane(at, across, normal));
  QRVSurLimits limits = surface->GetLimits();
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  limits.GetExtremities(lowU, highU, lowV, highV);
  // Only the low U limit moves: limits of -1000 to 1000 would become 0 to 1000. With the full
  // plane the intersection would run on both sides of the extremity, and the wire would not end
  // there. The limits have to be set before the face is made from the surface.
  limits.SetExtremities(0, highU, lowV, highV);
  surface->SetLimits(limits);
  QRVBody* made = nullptr;
  CreateFace(surface, nullptr, QRVBodyFreezeOff, &made);
  const QRVSmOwnedBody halfPlane = Owned(factory, made);
  QRVSmBody tool(GetSoftwareConfiguration());
  tool.Append(static_cast<QRVCell*>(support));
  const QRVSmOwnedBody face = Owned(factory, tool.GetBody());
  // With no journal the intersection leaves no trace among the orders recorded for the cut.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* intersection = nullptr;
  status = CreateIntersection(halfPlane.Get(), face.Get(), quiet, &intersection);
  const QRVSmOwnedBody wire = Owned(factory, intersection);
  if (!wire) return FAILED(status) ? status : E_FAIL;
  QRVVertex* far = nullptr;
  return CreateNewMinWire(extremity, support, wire.Get(), minWire, far, lyingOnEdges);
}

HRESULT QRVSmCuttingFaceOnShape::GetSplitExtremityLyingOn(QRVKBWJournalList* journal, QRVBody* side,
                                                          QRVEdge* edge, QRVVertex*& vertex,
                                                          QRVEdge*& lyingEdge, QRVFace*& face,
                                                          QRVMathVector& direction) const {
  vertex = nullptr;
  lyingEdge = nullptr;
  face = nullptr;
  direction = QRVMathVector();
  if (!journal || !side) return E_FAIL;
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  GetEdgesList(lyingOnEdges);
  QRVListPtrQRVCell before, after;
  // before and after run parallel to lyingOnEdges: the same position in the three lists speaks of
  // the same lying edge.
  FindNewEdges(journal, lyingOnEdges, before, after);

  // The edges the cut made: the created ones that are no piece of an edge the side had.
  QRVListPtrQRVCell created, deleted;
  GetCreatedEdges(journal, created, deleted);
  // The split also makes new edges out of the old ones. Once the pieces of every old edge are
  // taken away, what remains runs along the cut.
  for (QRVCell* old : side->GetAllCells(1)) {
    QRVListPtrQRVCell pieces;
    FindNewCell(journal, QRVTypeCode::Edge, old, pieces);
    created.RemoveList(pieces);
  }
  // The side's own edge is not a candidate. It leaves all three lists at the same position to keep
  // them aligned: with the edge at position 2, the old third entry becomes the second in each.
  // Positions count from 1, so 0 means the edge was not found.
  if (const int position = before.Locate(edge); edge && position) {
    before.RemovePosition(position);
    after.RemovePosition(position);
    lyingOnEdges.RemovePosition(position);
  }

  // The lying edges that changed, at their positions; the others stand as null.
  QRVListPtrQRVCell changed;
  // The null placeholders keep the positions, so that the k found below can index lyingOnEdges as
  // well as changed.
  for (QRVCell* image : after) changed.Append(image && !before.Contains(image) ? image : nullptr);
  int k = 0;
  if (FAILED(GetSplitExtremity(created, changed, vertex, k, direction))) return E_FAIL;
  QRVCell* support = lyingOnEdges[k] ? lyingOnEdges[k]->GetSupport() : nullptr;
  // A lying edge may have no support, or one that is not a face. The minimum wire needs a face to
  // be drawn in, and the cast below is valid only for dimension 2. The vertex is cleared again
  // because the search had already set it.
  if (!support || support->GetDimension() != 2) {
    vertex = nullptr;
    direction = QRVMathVector();
    return E_FAIL;
  }
  lyingEdge = static_cast<QRVEdge*>(changed[k]);
  face = static_cast<QRVFace*>(support);
  return S_OK;
}

// Looks for a vertex that belongs both to a cut edge and to a changed lying edge, comparing cells
// and not positions. The first match in the order of the created edges wins. On success the
// position is at least 1 and its entry in changed is not null.
HRESULT QRVSmCuttingFaceOnShape::GetSplitExtremity(const QRVListPtrQRVCell& created,
                                                   const QRVListPtrQRVCell& changed, QRVVertex*& vertex,
                                                   int& position, QRVMathVector& direction) const {
  vertex = nullptr;
  position = 0;
  for (QRVCell* cell : created) {
    auto* cutEdge = static_cast<QRVEdge*>(cell);
    for (int k = 1; k <= changed.Size(); ++k) {
      auto* lying = static_cast<QRVEdge*>(changed[k]);
      if (!lying) continue;
      for (const int end : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* candidate = cutEdge->GetVertex(end);
            candidate &&
            (candidate == lying->GetVertex(QRVEdge::Start) || candidate == lying->GetVertex(QRVEdge::End))) {
          // Into the cut edge from the shared vertex.
          GetInternalTangent(cutEdge, candidate, direction);
          vertex = candidate;
          position = k;
          return S_OK;
        }
    }
  }
  return E_FAIL;
}

// Keeps the one wire of the intersection that starts or ends at the vertex, since the plane may
// cross the face in several places.
HRESULT QRVSmCuttingFaceOnShape::CreateNewMinWire(QRVVertex* vertex, QRVFace* face, QRVBody* wire,
                                                  QRVBody*& minWire, QRVVertex*& farVertex,
                                                  QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  lyingOnEdges.RemoveAll();
  minWire = nullptr;
  farVertex = nullptr;
  if (!vertex || !wire) return E_FAIL;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* candidate = dynamic_cast<QRVWire*>(domain);
    if (!candidate) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    candidate->GetExtremities(start, end);
    // The vertex and the wire come from different bodies, so the ends are matched with
    // IsVerticesCloser and not by pointer. The other end becomes the far vertex.
    if (IsVerticesCloser(start, vertex))
      farVertex = end;
    else if (IsVerticesCloser(end, vertex))
      farVertex = start;
    else
      continue;
    for (int i = 1; i <= candidate->GetCellCount(); ++i)
      lyingOnEdges.Append(new QRVSmLyingOnEdge(candidate->GetEdge(i), face, 0, nullptr));
    QRVSmBody tool(GetSoftwareConfiguration());
    tool.Append(domain);
    minWire = tool.GetBody();
    return S_OK;
  }
  // No wire touching the vertex is not an error: minWire and farVertex stay null and the list
  // stays empty.
  return S_OK;
}

HRESULT QRVSmCuttingFaceOnShape::CreateDisconnectExtremity(QRVTopData& topData, QRVBody* side,
                                                           QRVVertex* vertex, QRVEdge* edge,
                                                           const QRVMathVector& tangent,
                                                           QRVCell*& keptLyingCell, QRVBody*& shape) {
  keptLyingCell = nullptr;
  shape = nullptr;
  // Both ends are dereferenced in the loop below, so an edge lacking either is refused here.
  if (!vertex || !edge || !side || !GetFactory() || !edge->GetVertex(QRVEdge::Start) ||
      !edge->GetVertex(QRVEdge::End))
    return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetTolerance().GetResolution();
  const QRVMathPoint point = vertex->GetMathPoint();
  // At an end of the edge there is nothing to separate: the side is returned in a new body and the
  // whole edge is kept. Squares are compared to spare the root: with a resolution of 0.001, a
  // distance of 0.0005 gives 0.00000025 against 0.000001 and counts as the end.
  for (const int end : {QRVEdge::Start, QRVEdge::End})
    if (point.SquareDistanceTo(edge->GetVertex(end)->GetMathPoint()) <= resolution * resolution) {
      QRVSmBody tool(GetSoftwareConfiguration());
      tool.Append(side);
      shape = tool.GetBody();
      keptLyingCell = edge;
      return S_OK;
    }

  const auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  QRVSmBody holder(GetSoftwareConfiguration());
  // The disconnection takes a body as its tool, so the vertex is wrapped in one.
  holder.Append(static_cast<QRVCell*>(vertex));
  const QRVSmOwnedBody vertexBody = Owned(factory, holder.GetBody());
  QRVListPtrQRVCell firstSide, secondSide;
  HRESULT status = CreateDisconnectShell(side, vertexBody.Get(), 0, firstSide, secondSide, local, &shape);
  if (!FAILED(status) && shape) {
    QRVListPtrQRVCell images;
    FindNewCell(journal.get(), QRVTypeCode::Edge, edge, images);
    QRVEdge *behind = nullptr, *ahead = nullptr;
    QRVVertex* far = nullptr;
    // If no two images of the edge share a vertex, this fails after shape has been set, and
    // keptLyingCell stays null. The status has to be read before shape is used.
    status = GetNewLyingEdge(images, tangent, behind, ahead, far);
    if (!FAILED(status)) {
      QRVSmBody solid(GetBody3D(), GetSoftwareConfiguration());
      solid.DestroyCutting(static_cast<QRVCell*>(far));
      solid.DestroyCutting(static_cast<QRVCell*>(ahead));
      AppendNotLyingVertex(far);
      keptLyingCell = behind;
    }
  }
  AddShapeModifOrderInJournal(journal.get(), topData.GetJournal(), side);
  return status;
}

// Takes the first pair of edges with a common vertex and orders it along the tangent. The far
// vertex is the end of the ahead edge away from the common one.
HRESULT QRVSmCuttingFaceOnShape::GetNewLyingEdge(const QRVListPtrQRVCell& edges, const QRVMathVector& tangent,
                                                 QRVEdge*& behind, QRVEdge*& ahead,
                                                 QRVVertex*& farVertex) const {
  behind = ahead = nullptr;
  farVertex = nullptr;
  for (int i = 1; i <= edges.Size(); ++i)
    for (int j = i + 1; j <= edges.Size(); ++j) {
      auto* first = static_cast<QRVEdge*>(edges[i]);
      auto* second = static_cast<QRVEdge*>(edges[j]);
      if (!first || !second) continue;
      QRVVertex* a = first->GetVertex(QRVEdge::Start);
      QRVVertex* b = first->GetVertex(QRVEdge::End);
      auto ends = [&](QRVVertex* v) {
        return v && (v == second->GetVertex(QRVEdge::Start) || v == second->GetVertex(QRVEdge::End));
      };
      QRVVertex* shared = ends(a) ? a : ends(b) ? b : nullptr;
      if (!shared) continue;
      // g runs from the first edge into the second.
      QRVMathVector g;
      GetExternalTangent(first, shared, g);
      QRVVertex* firstFar = shared == a ? b : a;
      QRVVertex* secondFar = second->GetVertex(QRVEdge::Start) == shared ? second->GetVertex(QRVEdge::End)
                                                                         : second->GetVertex(QRVEdge::Start);
      // With g = (1, 0, 0) and tangent (1, 0, 0) the product is 1: the first edge is behind and
      // the second ahead. With tangent (-1, 0, 0) it is -1 and the roles swap. A product of zero
      // falls in the second case, so the order of the list then decides.
      if (g * tangent > 0) {
        behind = first, ahead = second, farVertex = secondFar;
      } else {
        behind = second, ahead = first, farVertex = firstFar;
      }
      return S_OK;
    }
  return E_FAIL;
}
