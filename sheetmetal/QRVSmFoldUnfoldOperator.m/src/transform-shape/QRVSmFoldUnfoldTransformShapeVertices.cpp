// The vertices and edges at the ends of a bend's limits: the free edge that leaves a limit at a vertex,
// the vertex of an image that stands for a vertex of its origin, the tangent an edge takes once the bend
// is turned, the place where an edge end lies once the bend is unrolled, and the sorting of wires and
// orders along the bend.
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmRevolFace.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {
// Returns an empty list for a null body or vertex, so callers can remove and count entries without
// testing either first.
QRVListPtrQRVCell EdgesAt(QRVBody* body, QRVVertex* vertex, QRVSoftwareConfiguration* configuration) {
  QRVListPtrQRVCell edges;
  if (!body || !vertex) return edges;
  QRVSmBody(body, configuration).GetBoundingCell(vertex, edges);
  return edges;
}
}  // namespace

// Takes the edges at the vertex, drops the excluded ones and those with more than one cell around
// them, and succeeds when exactly one is left. With four edges at the vertex, one excluded and two
// shared by two faces, the fourth is the free edge. None or several left gives E_FAIL with a null
// edge, so an ambiguous corner is never settled by picking one.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetFreeEdgeAtVertex(QRVBody* body, QRVVertex* vertex,
                                                                   const QRVListPtrQRVCell& excluded,
                                                                   QRVEdge*& edge) const {
  edge = nullptr;
  QRVListPtrQRVCell edges = EdgesAt(body, vertex, GetSoftwareConfiguration());
  for (QRVCell* cell : excluded) edges.RemoveValue(cell);
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  // Runs from the last position down because removing an entry shifts those after it; positions
  // start at 1.
  for (int i = edges.Size(); i >= 1; --i) {
    QRVListPtrQRVCell faces;
    tool.GetBoundingCell(edges[i], faces);
    if (faces.Size() > 1) edges.RemovePosition(i);
  }
  if (edges.Size() != 1) return E_FAIL;
  edge = dynamic_cast<QRVEdge*>(edges[1]);
  return edge ? S_OK : E_FAIL;
}

// Returns S_OK even when no free edge is found, so callers must test freeEdge for null. A hit also
// sets from to the listed edge whose end it leaves, and the first hit in list order, start before
// end, wins.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::FindFreeEdgeAtEnds(QRVBody* body,
                                                                  const QRVListPtrQRVCell& edges,
                                                                  QRVEdge*& freeEdge, QRVEdge*& from) const {
  freeEdge = from = nullptr;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    // The whole list is passed as the exclusion, not just this edge. Otherwise a neighbour in the
    // same list that meets this end could itself be taken for the free edge, or make the count two
    // and hide the real one.
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (SUCCEEDED(GetFreeEdgeAtVertex(body, edge->GetVertex(side), edges, freeEdge))) {
        from = edge;
        return S_OK;
      }
  }
  return S_OK;
}

// Steps from the vertex along its free edge to the opposite vertex. On failure edge and other are
// null and otherPoint keeps the value the caller gave it, as it does when the opposite vertex is
// missing, so otherPoint may be read only once other is known to be set.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetOtherEnd(QRVBody* body, QRVVertex* vertex,
                                                           const QRVListPtrQRVCell& excluded, QRVEdge*& edge,
                                                           QRVVertex*& other,
                                                           QRVMathPoint& otherPoint) const {
  other = nullptr;
  if (FAILED(GetFreeEdgeAtVertex(body, vertex, excluded, edge))) {
    edge = nullptr;
    return E_FAIL;
  }
  // A vertex that is not the start is taken to be the end. Vertices are compared by pointer, so
  // the vertex must belong to this same edge object.
  other = edge->GetVertex(edge->GetVertex(QRVEdge::Start) == vertex ? QRVEdge::End : QRVEdge::Start);
  if (other) otherPoint = other->GetMathPoint();
  return S_OK;
}

// The image edge runs with or against its origin as the products of the face orientations and the edge
// senses in their loops tell: the vertex at the same end, or at the other one.
QRVVertex* QRVSmFoldUnfoldTransformShapeOperator::GetCorrespondingVertex(QRVBody* bodyA, QRVVertex* vertex,
                                                                         QRVEdge* edgeA, QRVFace* faceA,
                                                                         QRVBody* bodyB, QRVEdge* edgeB,
                                                                         QRVFace* faceB) const {
  if (!edgeA || !edgeB) return nullptr;
  const auto senseIn = [&](QRVBody* body, QRVFace* face, QRVEdge* edge, short& sense, short& orientation) {
    // The value 2 marks a sense or orientation that was not read. Being positive, it leaves the
    // sign of the later product to the values that were read.
    sense = orientation = 2;
    int position = 0;
    QRVDomain* loop = GetCellDomain(face, edge, position);
    if (!loop) return false;
    loop->GetCell(position, &sense);
    if (body) QRVSmBody(body, GetSoftwareConfiguration()).GetCellOrientation(face, orientation);
    return true;
  };
  short sA = 2, oA = 2, sB = 2, oB = 2;
  senseIn(bodyA, faceA, edgeA, sA, oA);
  if (!senseIn(bodyB, faceB, edgeB, sB, oB)) return nullptr;
  // Only the sign matters. With oB = 1, sB = -1, oA = 1 and sA = 1 the product is -1, so the edges
  // run against each other and the start of A answers to the end of B. If the A side was not read,
  // both its values stay 2 and the product is 4 or -4, with the sign decided by B alone.
  const int product = oB * sB * oA * sA;
  if (vertex == edgeA->GetVertex(QRVEdge::Start))
    return edgeB->GetVertex(product >= 1 ? QRVEdge::Start : QRVEdge::End);
  if (vertex == edgeA->GetVertex(QRVEdge::End))
    return edgeB->GetVertex(product >= 1 ? QRVEdge::End : QRVEdge::Start);
  // The vertex ends neither side of edgeA, so there is nothing to map.
  return nullptr;
}

// Goes from a result back to its origin: A is the later body and B the earlier one, so the journal
// is asked for the first cell behind faceA. The two edges must already be a matching pair, since
// just the face is looked up here.
QRVVertex* QRVSmFoldUnfoldTransformShapeOperator::GetCorrespondingVertexBack(
    QRVKBWJournalList* journal, QRVBody* bodyA, QRVVertex* vertex, QRVEdge* edgeA, QRVBody* bodyB,
    QRVEdge* edgeB, QRVFace* faceA) const {
  QRVCell* faceB = nullptr;
  FindFirstCell(journal, QRVTypeCode::Face, faceA, faceB);
  return GetCorrespondingVertex(bodyA, vertex, edgeA, faceA, bodyB, edgeB, dynamic_cast<QRVFace*>(faceB));
}

// The opposite direction to GetCorrespondingVertexBack: A is the origin and the journal is asked
// for the new cell made from faceA. The edge comes before the vertex in this parameter list,
// unlike in the backward one.
QRVVertex* QRVSmFoldUnfoldTransformShapeOperator::GetCorrespondingVertexForward(
    QRVKBWJournalList* journal, QRVBody* bodyA, QRVEdge* edgeA, QRVVertex* vertex, QRVBody* bodyB,
    QRVEdge* edgeB, QRVFace* faceA) const {
  QRVCell* faceB = nullptr;
  FindNewCell(journal, QRVTypeCode::Face, faceA, faceB);
  return GetCorrespondingVertex(bodyA, vertex, edgeA, faceA, bodyB, edgeB, dynamic_cast<QRVFace*>(faceB));
}

// An edge that a journal keeps as itself between two faces that both changed is the edge the two images
// share.
QRVEdge* QRVSmFoldUnfoldTransformShapeOperator::GetNewEdge(QRVKBWJournalList* journal, QRVBody* body,
                                                           QRVEdge* edge) const {
  QRVCell* image = nullptr;
  FindNewCell(journal, QRVTypeCode::Edge, edge, image);
  // A different image, or none at all, is already the answer, and no image comes back as null.
  // Just an edge recorded as its own image needs the search through its faces, and that search
  // needs the body.
  if (image != edge || !body) return dynamic_cast<QRVEdge*>(image);
  QRVListPtrQRVCell faces;
  QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingCell(edge, faces);
  // The shared edge is defined by a pair of faces, so an edge with one face, or with three or
  // more, is returned as it is.
  if (faces.Size() != 2) return edge;
  QRVCell *first = nullptr, *second = nullptr;
  FindNewCell(journal, QRVTypeCode::Face, faces[1], first);
  FindNewCell(journal, QRVTypeCode::Face, faces[2], second);
  QRVListPtrQRVCell common;
  if (first && second) GetCommonEdges(first, second, common);
  // If one face has no image, common stays empty. That case, like two images sharing no edge or
  // several, falls back to the edge itself instead of choosing among candidates.
  return common.Size() == 1 ? static_cast<QRVEdge*>(common[1]) : edge;
}

// Compares the side of the face in its body with the sense of its surface, and builds a reversed
// copy of the other body when they disagree. Null means that there is no reversed body to use,
// whether because none is needed or because making it failed; a non-null result is never the body
// passed in.
QRVBody* QRVSmFoldUnfoldTransformShapeOperator::GetInvertedBodyIfNeeded(QRVBody* body, QRVFace* face,
                                                                        QRVBody* other) const {
  if (!face || !other) return nullptr;
  short orientation = 2;
  if (body) QRVSmBody(body, GetSoftwareConfiguration()).GetCellOrientation(face, orientation);
  short sense = 1;
  face->GetSurface(&sense);
  // Orientation 1 with sense -1 gives -1 and leads to an inversion, while -1 with -1 gives 1 and
  // does not. Without a body the orientation stays 2, so the surface sense decides alone.
  if (orientation * sense >= 0) return nullptr;
  QRVBody* inverted = other;
  QRVSmBody tool(other, GetSoftwareConfiguration());
  // The output starts out equal to the input, so a call that succeeds but leaves it untouched is
  // recognised here and reported as no inversion.
  if (FAILED(tool.CreateInverseOrientationBody(inverted)) || inverted == other) return nullptr;
  return inverted;
}

// The straight edges of the face that run along the extrusion's direction.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetEdgesAlongAxis(QRVBody* body, QRVFace* face,
                                                                 QRVSurface* surface,
                                                                 QRVListPtrQRVCell& edges) const {
  // The list is emptied before the surface is tested, so a surface that is not an extrusion gives
  // E_FAIL with an empty list. A null body or face gives S_OK, also with an empty list.
  edges.RemoveAll();
  auto* extrusion = dynamic_cast<QRVExtrusion*>(surface);
  if (!extrusion) return E_FAIL;
  const QRVMathVector direction = extrusion->GetDirection();
  const double resolution = GetResolution();
  // For unit vectors, one minus the squared dot product is the squared sine of the angle between
  // them. It is therefore compared with the squared resolution, which bounds the angle itself by
  // the resolution.
  const double square = resolution * resolution;
  QRVListPtrQRVCell common;
  if (body && face)
    for (QRVCell* edge : face->GetAllCells(1))
      if (edge->BelongsTo(body)) common.Append(edge);
  for (QRVCell* cell : common) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) continue;
    QRVCrvParam low, high;
    edge->GetParamRange(low, high);
    const QRVMathVector t1 = edge->GetTangent(low), t2 = edge->GetTangent(high);
    const double along = t1 * t2;
    // The end tangents must be parallel and point the same way. A half circle has opposed end
    // tangents, so along is -1: the sine test alone would let it through, and the sign test drops
    // it.
    if (along <= resolution || 1 - along * along >= square) continue;
    QRVMathVector chord =
        edge->GetVertex(QRVEdge::End)->GetMathPoint() - edge->GetVertex(QRVEdge::Start)->GetMathPoint();
    // Coincident ends give no direction, and the scaling on the next line would divide by nearly
    // zero.
    if (chord.Norm() <= resolution) continue;
    chord = chord * (1 / chord.Norm());
    const double straight = chord * t1, axial = t1 * direction;
    // Equal end tangents do not prove that an edge is straight, since an S-shaped one can have
    // them too; its chord then departs from the tangent. The axial test uses a square, so edges
    // running with or against the extrusion direction are both kept.
    if (1 - straight * straight < square && 1 - axial * axial < square) edges.Append(edge);
  }
  return S_OK;
}

// Uses the first non-null fixed-part edge and the bend face, and fails if either is missing. The
// orientation of the face in the master body is multiplied into side, so -1 for both asks for the
// normal on side 1. Without a master body, or when the orientation cannot be read, 1 is used and
// side passes unchanged.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetBendMiddleNormal(short side, QRVMathVector& normal) const {
  QRVEdge* edge = nullptr;
  for (QRVEdge* candidate : _fixPartEdges)
    if (candidate) {
      edge = candidate;
      break;
    }
  if (!_bendFace || !edge) return E_FAIL;
  short orientation = 1;
  if (QRVBody* master = GetMasterVolumeBody())
    if (FAILED(QRVSmBody(master, GetSoftwareConfiguration()).GetCellOrientation(_bendFace, orientation)))
      orientation = 1;
  return GetMiddleEdgeNormal(edge, _bendFace, static_cast<short>(orientation * side), normal);
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::ForEachEdgeEnd(QRVKBWJournalList* journal, QRVBody* body,
                                                              const QRVListPtrQRVCell& edges,
                                                              const QRVListPtrQRVCell& faces,
                                                              QRVListPtrQRVCell& output) const {
  // Neighbouring edges share a vertex, and met makes sure that it is treated once. An open chain
  // of three edges has six edge ends but four vertices, so four calls are made.
  QRVListPtrQRVCell met;
  for (QRVCell* cell : edges)
    for (QRVCell* vertex : cell ? cell->GetAllCells(0) : QRVListPtrQRVCell{})
      if (!met.Contains(vertex)) {
        met.Append(vertex);
        // The status is not passed on, so one vertex that fails does not stop the rest. The output
        // list is not emptied here; results add to what the caller put in.
        TreatEdgeEndVertex(journal, body, static_cast<QRVVertex*>(vertex), edges, faces, output);
      }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::TreatEdgeEndVertex(QRVKBWJournalList* journal, QRVBody* body,
                                                                  QRVVertex* vertex,
                                                                  const QRVListPtrQRVCell& edges,
                                                                  const QRVListPtrQRVCell& faces,
                                                                  QRVListPtrQRVCell& output) const {
  return CollectFacesAtVertex(journal, body, vertex, edges, faces, output);
}

// The two lists run in parallel: images[i] is the counterpart in bodyA of cells[i], which is why
// unequal sizes are refused. S_OK does not mean that a face was found; callers must test it for
// null.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::FindMatchingFace(QRVBody* bodyA, QRVBody* bodyB,
                                                                const QRVListPtrQRVCell& cells,
                                                                const QRVListPtrQRVCell& images,
                                                                QRVFace*& face) const {
  face = nullptr;
  if (!bodyB || cells.Size() != images.Size()) return E_FAIL;
  for (QRVCell* edge : bodyB->GetAllCells(1))
    if (const int at = cells.Locate(edge)) {
      QRVListPtrQRVCell around;
      if (bodyA && images[at])
        QRVSmBody(bodyA, GetSoftwareConfiguration()).GetBoundingCell(images[at], around);
      for (int i = around.Size(); i >= 1; --i)
        if (around[i]->GetDimension() != 2) around.RemovePosition(i);
      // Accepted just when the image edge borders a single face; with two faces the match would be
      // ambiguous. The break after it means that the first listed edge of bodyB decides, even when
      // it yields no face.
      if (around.Size() == 1) face = static_cast<QRVFace*>(around[1]);
      break;
    }
  return S_OK;
}

unsigned char QRVSmFoldUnfoldTransformShapeOperator::TouchesFacesAtFreeEnds(
    QRVBody* body, QRVFace* faceA, QRVFace* faceB, const QRVListPtrQRVCell& faces,
    const QRVListPtrQRVCell& edges) const {
  if (!body) return 0;
  // The ends of the chain are the vertices that end an odd number of its edges.
  QRVListPtrQRVCell ends;
  // Each visit to a vertex toggles it in the list. For edges AB and BC, A is added, B is added and
  // then removed, and C is added, leaving A and C. A closed chain leaves no ends, and the answer
  // is 0.
  for (QRVCell* edge : edges)
    for (QRVCell* vertex : edge ? edge->GetAllCells(0) : QRVListPtrQRVCell{})
      if (!ends.RemoveValue(vertex)) ends.Append(vertex);
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* vertex : ends) {
    QRVListPtrQRVFace around;
    tool.GetBoundingFaces(vertex, around);
    // The two faces given by the caller are expected at the ends and do not count; a hit needs a
    // further face from the list.
    for (QRVFace* face : around)
      if (face != faceA && face != faceB && faces.Contains(face)) return 1;
  }
  return 0;
}

// Surfaces are compared by pointer, so two separate surface objects with the same geometry do not
// match. A domain that is not a shell gives 0.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::DomainHoldsSurfaceOf(QRVDomain* domain,
                                                                          QRVFace* face) const {
  if (!domain || !face || !dynamic_cast<QRVShell*>(domain)) return 0;
  QRVSurface* surface = face->GetSurface();
  for (QRVCell* cell : domain->GetAllCells(2))
    if (static_cast<QRVFace*>(cell)->GetSurface() == surface) return 1;
  return 0;
}

// Searches down through the bounding domains until it reaches one that lists the cell directly.
// For an edge in a shell, it goes from each face to its loops and returns the loop with the
// position of the edge in it. An edge shared by two faces gives the loop met first. The position
// is 0 whenever the result is null.
QRVDomain* QRVSmFoldUnfoldTransformShapeOperator::FindOwningDomain(QRVDomain* domain, QRVCell* cell,
                                                                   int& position) const {
  position = 0;
  if (!domain || !cell) return nullptr;
  // A domain lists cells of its own dimension directly, so lower cells alone need the descent, and
  // a cell of equal or higher dimension ends the search here.
  if (cell->GetDimension() >= domain->GetDimension()) {
    position = domain->Locate(cell);
    return position > 0 ? domain : nullptr;
  }
  for (QRVCell* member : domain->GetCells())
    for (QRVDomain* inner : member->GetBoundingDomains())
      if (QRVDomain* found = FindOwningDomain(inner, cell, position)) return found;
  return nullptr;
}

// The wires of the body in order along the first one's direction; each gives its start and its end.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::SortWireExtremities(QRVBody* wire, QRVListPtrQRVBody& starts,
                                                                   QRVListPtrQRVBody& ends) const {
  starts.RemoveAll();
  ends.RemoveAll();
  if (!wire) return E_FAIL;
  const double resolution = GetResolution();
  QRVList<QRVWire*> sorted;
  QRVMathVector reference;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* current = dynamic_cast<QRVWire*>(domain);
    if (!current) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    current->GetExtremities(start, end);
    if (sorted.IsEmpty()) {
      // The first wire sets the direction for the whole sort. If its ends coincide, the reference
      // stays shorter than the resolution, no later comparison can pass, and the wires keep the
      // order of the body.
      if (start && end) reference = end->GetMathPoint() - start->GetMathPoint();
      if (reference.Norm() > resolution) reference = reference * (1 / reference.Norm());
      sorted.Append(current);
      continue;
    }
    // A later wire without a start vertex cannot be placed and is left out of both results.
    if (!start) continue;
    int at = 0;
    for (int i = 1; i <= sorted.Size() && !at; ++i) {
      QRVVertex *listedStart = nullptr, *listedEnd = nullptr;
      sorted[i]->GetExtremities(listedStart, listedEnd);
      if (!listedStart) continue;
      QRVMathVector gap = listedStart->GetMathPoint() - start->GetMathPoint();
      // Finds the first listed wire that starts further along the reference and inserts before it.
      // With starts at 0 and 10 listed, one at 5 gives -1 against the first and 1 against the
      // second, so it goes to position 2. Coincident starts are skipped, which also avoids
      // dividing by a zero gap.
      if (gap.Norm() > resolution && (gap * (1 / gap.Norm())) * reference > resolution) at = i;
    }
    if (at)
      sorted.InsertAt(at, current);
    else
      sorted.Append(current);
  }
  QRVGeoFactory* factory = GetFactory();
  for (QRVWire* current : sorted) {
    QRVVertex *start = nullptr, *end = nullptr;
    current->GetExtremities(start, end);
    for (auto [vertex, list] : {std::pair{start, &starts}, std::pair{end, &ends}}) {
      // A missing vertex adds no entry to its list, so starts and ends pair up by position only
      // while every sorted wire has both.
      if (!vertex || !factory) continue;
      QRVSmBody holder(GetSoftwareConfiguration());
      holder.CreateByFactory(factory);
      holder.Append(vertex);
      if (holder.GetBody()) list->Append(holder.GetBody());
    }
  }
  return S_OK;
}

unsigned char QRVSmFoldUnfoldTransformShapeOperator::DoBodiesIntersect(QRVBody* a, QRVBody* b) const {
  if (!a || !b) return 0;
  QRVTopData data(GetSoftwareConfiguration(), nullptr);
  QRVBody* intersection = nullptr;
  // The intersection runs under QRVProtect, and a failing status counts as no intersection.
  // Callers therefore cannot tell a failed computation from bodies that lie apart.
  const HRESULT status = QRVProtect([&] { return CreateIntersection(a, b, data, &intersection); }, QRV_HERE);
  // A result body without domains is an empty intersection, so its existence alone is not enough.
  return SUCCEEDED(status) && intersection && intersection->GetDomainCount() > 0 ? 1 : 0;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::SortOrderCellsByOrigin(QRVKBWJournalList* journal,
                                                                      QRVListPtrQRVCell& fromEdges,
                                                                      QRVListPtrQRVCell& fromVertices) const {
  fromEdges.RemoveAll();
  fromVertices.RemoveAll();
  if (!journal) return E_FAIL;
  // A std::function lets the lambda call itself for nested journals, whose entries are sorted into
  // the same two lists.
  const std::function<void(QRVKBWJournalList*)> walk = [&](QRVKBWJournalList* list) {
    for (QRVKBWJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        walk(nested);
        continue;
      }
      QRVKBWJournalItem* item = entry->CastToReportItem();
      // A deletion leaves no resulting cells to sort.
      if (!item || item->GetType() == QRVKBWJournal::Deletion) continue;
      bool edge = false, vertex = false;
      for (QRVGeometry* object : item->GetFirstObjs())
        if (auto* cell = dynamic_cast<QRVCell*>(object)) {
          edge = edge || cell->GetDimension() == 1;
          vertex = vertex || cell->GetDimension() == 0;
        }
      // An edge among the origins outranks a vertex: an item that comes from both goes to
      // fromEdges. Items with neither, such as those that come from faces alone, are passed over.
      QRVListPtrQRVCell* target = edge ? &fromEdges : vertex ? &fromVertices : nullptr;
      if (!target) continue;
      // The sorting goes by the dimension of the origins, so the resulting cells are added
      // whatever their own dimension.
      for (QRVGeometry* object : item->GetLastObjs())
        if (auto* cell = dynamic_cast<QRVCell*>(object)) target->Append(cell);
    }
  };
  walk(journal);
  return S_OK;
}

// The tangent that an edge leaving the bend's limit takes once the bend beyond is turned: a straight
// support keeps it, a cylindrical one turns it by its own angle about its mapping axis.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetTransformedTangent(QRVEdge* edge,
                                                                     const QRVListPtrQRVCell& faces,
                                                                     double value, QRVMathVector& tangent) {
  // The two faces are those that meet along the limit; their common edge that touches the given
  // edge fixes the vertex from which the search goes on.
  if (faces.Size() != 2 || !edge) return E_FAIL;
  QRVListPtrQRVCell common;
  GetCommonEdges(faces[1], faces[2], common);
  QRVVertex* vertex = nullptr;
  QRVCell* commonEdge = nullptr;
  for (QRVCell* cell : common)
    if ((vertex = GetCommonVertex(static_cast<QRVEdge*>(cell), edge))) {
      commonEdge = cell;
      break;
    }
  if (!vertex) return E_FAIL;
  QRVBody* master = GetMasterVolumeBody();
  if (!master) return E_FAIL;
  QRVListPtrQRVCell around = EdgesAt(master, vertex, GetSoftwareConfiguration());
  // Removing the limit edge and the incoming edge leaves the edges that continue beyond the
  // vertex. The first of them with a single support face is followed.
  around.RemoveValue(commonEdge);
  around.RemoveValue(edge);
  const QRVSmBody tool(master, GetSoftwareConfiguration());
  QRVEdge* next = nullptr;
  QRVFace* support = nullptr;
  for (QRVCell* cell : around) {
    QRVListPtrQRVFace supports;
    tool.GetBoundingSupportFaces(cell, supports);
    if (supports.Size() == 1 && dynamic_cast<QRVEdge*>(cell)) {
      next = static_cast<QRVEdge*>(cell);
      support = supports[1];
      break;
    }
  }
  if (!next) return E_FAIL;
  QRVSmRevolFace revolution(support, GetSoftwareConfiguration());
  // A support that is not cylindrical is not turned, so the tangent of the next edge at the vertex
  // is read directly.
  if (!revolution.IsCylindrical()) return GetInternalTangent(next, vertex, tangent);

  // The mapping axis is taken at an edge that the support shares with one of the two faces. The
  // second face is tried when the first shares none.
  QRVListPtrQRVCell axisEdges;
  GetCommonEdges(faces[1], support, axisEdges);
  if (axisEdges.IsEmpty()) GetCommonEdges(faces[2], support, axisEdges);
  if (axisEdges.IsEmpty()) return E_FAIL;
  QRVMathAxis axis;
  if (FAILED(revolution.GetMappingAxis(axisEdges[1], axis))) return E_FAIL;
  const QRVIMapFactory_var maps = CreateMapFactory();
  if (!maps) return E_FAIL;
  const QRVIMapTransformation_var made = maps->CreateMapTransformation(QRVMapCylindricType);
  const QRVIMapCylindric_var rotation(made.Get());
  if (!rotation) return E_FAIL;
  // The map links the angle of the cylinder to the flat length passed as value, in the frame found
  // above.
  rotation->SetAngle(revolution.GetAngle());
  rotation->SetFlatLength(value);
  rotation->SetFrame(axis);

  // The next edge is put into a body of its own, so the transformation runs on that edge instead
  // of the whole master body.
  QRVBody* single = OrientedBody({next}, master);
  if (!single) return E_FAIL;
  SetBodyName(single, "Edge Body to Transform");
  // A local journal records this trial run. It is needed to find the images of the edge and the
  // vertex below, and it keeps them out of the journals of the real operation.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData localData(GetSoftwareConfiguration(), local.get());
  QRVBody* turned = nullptr;
  HRESULT status = RunMapTransformation(made.Get(), single, localData, _mapMode, turned);
  // The map is removed before the status is tested, so failing runs release it too.
  maps->Remove(made.Get());
  if (FAILED(status) || !turned) return FAILED(status) ? status : E_FAIL;
  SetBodyName(turned, "Edge Transformed Body");
  QRVCell *edgeImage = nullptr, *vertexImage = nullptr;
  FindNewCell(local.get(), QRVTypeCode::Edge, next, edgeImage);
  FindNewCell(local.get(), QRVTypeCode::Vertex, vertex, vertexImage);
  auto* turnedEdge = dynamic_cast<QRVEdge*>(edgeImage);
  auto* turnedVertex = dynamic_cast<QRVVertex*>(vertexImage);
  if (!turnedEdge || !turnedVertex) return E_FAIL;
  return GetInternalTangent(turnedEdge, turnedVertex, tangent);
}

// Where the end of an edge at the bend's limit lands once the bend is unrolled: its parallel at the
// distance the edge's slant across the limit gives, or its far end when that lies within reach.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeEdgeEndPosition(
    QRVBody* body, QRVBody* searched, unsigned char firstJournal, QRVKBWJournalList* journal,
    QRVKBWJournalList* secondJournal, const QRVListPtrQRVCell& cells, QRVEdge* reference, QRVCell* cell,
    QRVEdge* neutralEdge, QRVEdge* edge, QRVVertex* vertex, const QRVMathVector& direction,
    const QRVMathVector& normal, double length, double value, QRVMathAxis& axis) {
  if (!edge) return E_FAIL;
  const double resolution = GetResolution();
  // A vertex that is not the start is treated as the end, so callers must pass one of the two
  // vertices of the edge.
  const bool atStart = vertex == edge->GetVertex(QRVEdge::Start);
  const QRVCrvParam param = edge->GetParam(atStart ? QRVEdge::Start : QRVEdge::End);
  QRVVertex* far = edge->GetVertex(atStart ? QRVEdge::End : QRVEdge::Start);
  // The sense turns the edge's own tangent into one that leaves the vertex and runs into the edge:
  // 1 at the start, -1 at the end.
  const int sense = atStart ? 1 : -1;
  const QRVMathVector along = edge->GetTangent(param);
  const double c = direction * along;
  // The edge runs along the limit here, so it has no slant across it and the division below would
  // be by nearly zero. The axis is left as the caller gave it, with S_OK.
  if (1 - c * c <= resolution) return S_OK;
  // Gives the signed distance along the edge that covers length across the limit. With length 10,
  // direction (1,0,0), normal (0,1,0) and tangent (0.6,0.8,0), c is 0.6, the part across is 0.8,
  // and 10 * 0.8 / 0.64 = 12.5, the same as 10 divided by the sine 0.8.
  const double slant = length * (normal * (along - direction * c)) / (1 - c * c);

  QRVMathVector working;
  if (!cells.Contains(cell)) {
    working = along * sense;
    // The tangent is made to point to the side of the normal. A small negative value within the
    // resolution counts as perpendicular and does not flip it.
    if (working * normal < -resolution) working = working * -1;
  } else {
    QRVVertex* at = GetCommonVertex(reference, dynamic_cast<QRVEdge*>(cell));
    QRVListPtrQRVCell around = EdgesAt(searched, at, GetSoftwareConfiguration());
    around.RemoveValue(reference);
    around.RemoveValue(cell);
    // Just one remaining edge gives a clear continuation; otherwise no transformed tangent is
    // looked up.
    if (around.Size() == 1) {
      QRVCell* next = around[1];
      QRVListPtrQRVCell faces;
      if (searched) QRVSmBody(searched, GetSoftwareConfiguration()).GetBoundingCell(reference, faces);
      // The edge and its faces are traced back because GetTransformedTangent looks them up in the
      // master body. The order matters: the second journal starts from the origins found in the
      // first, which takes part only when firstJournal is set. A cell with no entry in a journal
      // is carried on unchanged.
      for (QRVKBWJournalList* back : {firstJournal ? journal : nullptr, secondJournal}) {
        if (!back) continue;
        QRVCell* first = nullptr;
        FindFirstCell(back, QRVTypeCode::Edge, next, first);
        if (first) next = first;
        for (QRVCell*& face : faces) {
          QRVCell* origin = nullptr;
          FindFirstCell(back, QRVTypeCode::Face, face, origin);
          if (origin) face = origin;
        }
      }
      if (auto* nextEdge = dynamic_cast<QRVEdge*>(next))
        GetTransformedTangent(nextEdge, faces, value, working);
    }
  }
  QRVMathPoint target(0, 0, 0);
  ComputeNeutralPoint(body, vertex, neutralEdge ? neutralEdge : edge, working, length, target);
  // The product is positive when the edge leaves the vertex towards the normal: at the end vertex
  // a slant of -12.5 gives 12.5. If the far vertex then lies within ten resolutions of the target,
  // its exact point is used, so the result meets the existing vertex without a tiny gap.
  if (sense * slant > resolution && far && (far->GetMathPoint() - target).Norm() <= 10 * resolution)
    target = far->GetMathPoint();
  // Just the origin is set; the directions of the axis remain those of the caller.
  axis.SetOrigin(target);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeNeutralPoint(QRVBody* body, QRVVertex* vertex,
                                                                   QRVEdge* edge,
                                                                   const QRVMathVector& tangent,
                                                                   double length, QRVMathPoint& point) {
  return ComputeParallelPoint(body, vertex, edge, tangent, length, point);
}
