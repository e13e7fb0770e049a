// The linear and tangent extremities of the cut face on a shape: the side's face loses the part of its loop
// beyond the vertex, up to the next lying or side edge, and is closed again by a straight segment or by a
// spline that leaves the vertex between both sides' tangents and arrives along the border it meets.
#include <memory>

#include "QRVCurve.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmOwnedBody.h"

namespace {

// The last level at which a closing segment was the section of the face by a plane.
constexpr short planeSectionLevel = 279;

// Hands a factory body to an owner that releases it on leaving scope, so the early returns below
// need no cleanup of their own. A null body is accepted and the owner then tests false.
QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) { return {factory, body}; }

}  // namespace

// Divides the face's loop at the vertex. The callers take loopA as the edges to replace and loopB,
// with orientationsA, as the edges to keep. q1 and q2 are the ends of the gap that the closing
// wire must bridge; firstEdge is the edge that stopped the walk.
HRESULT QRVSmCuttingFaceOnShape::GetKeepEdgesLoop(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                                  QRVVertex* vertex, QRVEdge* edge,
                                                  const QRVListPtrQRVCell& lyingEdges,
                                                  const QRVMathVector& tangent, short& orientation,
                                                  QRVListPtrQRVCell& loopA, QRVListPtrQRVCell& loopB,
                                                  QRVRawCollint& orientationsA, QRVListPtrQRVCell& cells,
                                                  QRVRawCollint& cellOrientations, QRVEdge*& firstEdge,
                                                  QRVEdge*& secondEdge, QRVVertex*& q1, QRVVertex*& q2) {
  // The value 2 stands for an orientation that was not found. It is positive, so the later product
  // with the face's sign then follows that sign alone.
  orientation = 2;
  loopA.RemoveAll();
  loopB.RemoveAll();
  orientationsA = QRVRawCollint();
  cells.RemoveAll();
  cellOrientations = QRVRawCollint();
  firstEdge = secondEdge = nullptr;
  q1 = q2 = nullptr;
  if (!edge || !vertex || !face || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetTolerance().GetResolution();
  const QRVMathPoint point = vertex->GetMathPoint();
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  QRVVertex* end = edge->GetVertex(QRVEdge::End);

  // The loop is walked from the end of the edge that the cut gives away.
  QRVVertex* kept = nullptr;
  QRVEdge* piece = nullptr;
  QRVSmOwnedBody splitWire;
  if (start && point.DistanceTo(start->GetMathPoint()) <= resolution) {
    // A vertex within resolution of an end needs no split: that end becomes q1, and piece stays
    // null so the edge is kept whole.
    kept = q1 = start;
  } else if (end && point.DistanceTo(end->GetMathPoint()) <= resolution) {
    kept = q1 = end;
  } else {
    QRVSmBody tool(GetSoftwareConfiguration());
    QRVMathVector edgeTangent;
    tool.EvalTangent(point, edge, edgeTangent);
    // The sign of this projection decides which end the walk starts from. An edge tangent (1,0,0)
    // against a tangent (-1,0,0) gives -1, so backward is true and the start is taken; a
    // perpendicular tangent gives 0 and also counts as backward.
    const double along = edgeTangent * tangent;
    const bool backward = along <= resolution;
    kept = backward ? start : end;
    QRVBody* wireMade = nullptr;
    QRVRawCollint sense;
    // The wire is laid against the edge when backward, which lets one fixed selection in SplitWire
    // serve both cases.
    sense.Append(backward ? -1 : 1);
    tool.CreateBody(&factory, QRVListPtrQRVCell{edge}, sense, wireMade);
    const QRVSmOwnedBody wire = Owned(factory, wireMade);
    QRVSmBody holder(GetSoftwareConfiguration());
    holder.Append(static_cast<QRVCell*>(vertex));
    const QRVSmOwnedBody at = Owned(factory, holder.GetBody());
    QRVBody* cut = nullptr;
    SplitWire(wire.Get(), at.Get(), QRVHybSelectionRight, topData, &cut);
    splitWire = Owned(factory, cut);
    // Just the first edge of the cut is used. If the split gives nothing, piece and q1 stay null,
    // and the face builders below refuse a null q1.
    if (splitWire)
      for (QRVCell* cell : splitWire->GetAllCells(1)) {
        piece = static_cast<QRVEdge*>(cell);
        break;
      }
    // q1 has to be a vertex of the piece, because the piece takes the edge's place in the kept
    // loop and the closing wire must join it there.
    if (piece) q1 = piece->GetVertex(backward ? QRVEdge::Start : QRVEdge::End);
  }
  // The piece is handed on inside the kept loop: its wire body lives as long as the operator.
  if (splitWire) AddGarbageBody(splitWire.Release());

  QRVListPtrQRVCell faces, sideEdges;
  QRVRawCollint faceOrientations;
  HRESULT status = GetFacesInShell(edge, shell, faces, faceOrientations, sideEdges, cells, cellOrientations);
  // Locate returns 0 for a cell that is not in the list, otherwise a position that also indexes
  // the orientations.
  if (const int position = faces.Locate(face)) orientation = static_cast<short>(faceOrientations[position]);

  // The edge itself must not end the walk that starts from it, so it is taken out of the stops.
  // The side edges found in the shell are added, and whichever stop is met bounds the gap.
  QRVListPtrQRVCell stops = lyingEdges;
  stops.RemoveValue(edge);
  stops.Append(sideEdges);
  for (QRVLoop* loop : face->GetLoops()) {
    QRVCell *first = nullptr, *last = nullptr, *stop = nullptr;
    GetEdgesDomain(loop, kept, stops, edge, loopA, loopB, orientationsA, first, q2, last, stop);
    // A face may have several loops. The first one where the walk yields a q2 is the one being
    // cut, and leaving here keeps a later loop from overwriting its lists.
    if (q2) {
      firstEdge = dynamic_cast<QRVEdge*>(stop);
      secondEdge = dynamic_cast<QRVEdge*>(last);
      break;
    }
  }
  // The walk above had to run with the original edge, the one the face's loop contains. The
  // shortened piece is swapped in afterwards at the same position, so the order of the kept list
  // does not change.
  if (const int position = loopB.Locate(edge); piece && position) loopB.Replace(position, piece);
  // This status covers the collection of faces only. A gap that was not found shows as a null q2,
  // which callers must test for.
  return status;
}

// Lays a new face on the old face's surface and draws the straight closing wire on it. faceBody
// may already be set when a failure is returned, so the caller must take ownership of it before
// looking at the status.
HRESULT QRVSmCuttingFaceOnShape::CreateFaceLinearExtremity(QRVTopData& topData, QRVFace* face,
                                                           short orientation, QRVVertex* q1, QRVVertex* q2,
                                                           QRVBody*& faceBody, QRVBody*& wire) const {
  faceBody = wire = nullptr;
  if (!face || !q1 || !q2 || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  HRESULT status = CreateFace(face->GetSurface(), topData.GetJournal(), QRVBodyFreezeOff, &faceBody);
  if (FAILED(status) || !faceBody) return FAILED(status) ? status : E_FAIL;
  // The new face must be oriented as the old one is in the shell. Orientation -1 with face sign 1
  // gives -1 and the body is inverted; -1 with -1 gives 1 and it is left alone.
  if (orientation * face->GetSign() < 0) {
    QRVSmBody tool(faceBody, GetSoftwareConfiguration());
    QRVBody* inverse = nullptr;
    tool.CreateInverseOrientationBody(inverse);
    if (inverse) {
      // The first body is removed before the pointer is overwritten, since nothing else would
      // refer to it.
      factory.Remove(faceBody, 1);
      faceBody = inverse;
    }
  }
  const QRVMathPoint p1 = q1->GetMathPoint(), p2 = q2->GetMathPoint();
  const double length = p1.DistanceTo(p2);
  // Coincident ends leave no segment to draw, and the length is a divisor just below.
  if (length <= factory.GetTolerance().GetResolution()) return E_FAIL;

  // Level 279 still takes the plane section, level 280 the wire operator. The two may not give the
  // same geometry, so moving the limit can change existing results.
  if (GetConfigLevel() <= planeSectionLevel) {
    const QRVMathVector d = (1 / length) * (p2 - p1);
    QRVMathDirection normal(0, 0, 1);
    QRVSmBody(faceBody, GetSoftwareConfiguration()).GetNormalFace(p1, face, normal);
    // The double cross product keeps the part of the normal that is perpendicular to d, so the
    // plane holds both the chord and that direction. With d = (1,0,0) and normal (0,0,1), the
    // first product is (0,-1,0) and the second (0,0,1).
    const QRVMathVector across = (d ^ QRVMathVector(normal)) ^ d;
    const QRVMathBox box = face->GetBoundingBox();
    // The diagonal makes the plane reach past the face on either side of the chord: box corners
    // (0,0,0) and (30,40,0) give 50.
    const double diagonal = box.GetLow().DistanceTo(box.GetHigh());
    QRVSurface* plane = factory.CreatePlane(QRVMathPlane(p1, d, across));
    plane->SetLimits(QRVSurLimits(0, length, -diagonal, diagonal));
    QRVBody* planeMade = nullptr;
    // The plane's face is a construction aid, so it gets no journal, and its owner releases it
    // once the section is computed.
    CreateFace(plane, nullptr, QRVBodyFreezeOff, &planeMade);
    const QRVSmOwnedBody planeBody = Owned(factory, planeMade);
    return CreateIntersection(planeBody.Get(), faceBody, topData, &wire);
  }
  QRVSmCreateWirePLine segment(&factory, topData, faceBody, p1, p2);
  segment.SetFreezeMode(QRVBodyFreezeOff);
  return segment.Resolve(&wire);
}

HRESULT QRVSmCuttingFaceOnShape::CreateLinearExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                                       QRVVertex* vertex, QRVEdge* edge,
                                                       const QRVListPtrQRVCell& lyingEdges,
                                                       const QRVMathVector& tangent, QRVBody*& shape) {
  shape = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  // Everything is recorded in a local journal first. On a failure it is destroyed with this scope
  // and the caller's journal receives nothing from it.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  short orientation = 2;
  QRVListPtrQRVCell replaced, kept, others;
  QRVRawCollint keptOrientations, otherOrientations;
  QRVEdge *first = nullptr, *second = nullptr;
  QRVVertex *q1 = nullptr, *q2 = nullptr;
  HRESULT status =
      GetKeepEdgesLoop(local, shell, face, vertex, edge, lyingEdges, tangent, orientation, replaced, kept,
                       keptOrientations, others, otherOrientations, first, second, q1, q2);
  if (FAILED(status)) return status;
  QRVBody *faceMade = nullptr, *wireMade = nullptr;
  status = CreateFaceLinearExtremity(local, face, orientation, q1, q2, faceMade, wireMade);
  // Both bodies get an owner before the status is tested, because the call can fail after creating
  // the face.
  const QRVSmOwnedBody faceBody = Owned(factory, faceMade), wire = Owned(factory, wireMade);
  if (FAILED(status)) return status;
  if (!wire) return E_FAIL;
  // The new face and wire serve as input here; the result comes out separately in shape, and both
  // inputs are released on return.
  status = ReplaceFaceLoop(journal.get(), faceBody.Get(), face, wire.Get(), orientation, replaced, kept,
                           keptOrientations, others, otherOrientations, shape);
  if (FAILED(status)) return status;
  // Ownership passes to the outer journal through release. Without an outer journal the local one
  // is simply destroyed.
  if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
  return status;
}

// The spline counterpart of CreateFaceLinearExtremity, with the same face set-up and the same rule
// that faceBody may be set on failure. a and b are the tangents of the two sides at the vertex.
HRESULT QRVSmCuttingFaceOnShape::CreateFaceSplineExtremity(
    QRVTopData& topData, QRVFace* face, short orientation, const QRVMathVector& a, const QRVMathVector& b,
    const QRVMathVector& endTangent, QRVVertex* q1, QRVVertex* q2, QRVBody*& faceBody, QRVBody*& wire) const {
  faceBody = wire = nullptr;
  if (!face || !q1 || !q2 || !GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  HRESULT status = CreateFace(face->GetSurface(), topData.GetJournal(), QRVBodyFreezeOff, &faceBody);
  if (FAILED(status) || !faceBody) return FAILED(status) ? status : E_FAIL;
  if (orientation * face->GetSign() < 0) {
    QRVSmBody tool(faceBody, GetSoftwareConfiguration());
    QRVBody* inverse = nullptr;
    tool.CreateInverseOrientationBody(inverse);
    if (inverse) {
      factory.Remove(faceBody, 1);
      faceBody = inverse;
    }
  }
  QRVMathVector startTangent;
  // Both side tangents are reversed before they are combined, so the spline leaves q1 on the
  // opposite side from where they point.
  status = ComputeNewTangent(-1 * a, -1 * b, startTangent);
  if (FAILED(status)) return status;
  QRVSmCreateWireSpline spline(&factory, topData, faceBody, q1->GetMathPoint(), startTangent,
                               q2->GetMathPoint(), endTangent);
  spline.SetFreezeMode(QRVBodyFreezeOff);
  return spline.Resolve(&wire);
}

// The spline arrives along the support edge under the lying edge it meets, or along the sheet's border.
HRESULT QRVSmCuttingFaceOnShape::CreateSplineExtremity(QRVTopData& topData, QRVDomain* shell, QRVFace* face,
                                                       QRVVertex* vertex, QRVEdge* edge,
                                                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                       const QRVListPtrQRVCell& lyingEdges,
                                                       const QRVMathVector& tangent,
                                                       const QRVMathVector& otherTangent, QRVBody*& shape) {
  shape = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *GetFactory();
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  short orientation = 2;
  QRVListPtrQRVCell replaced, kept, others;
  QRVRawCollint keptOrientations, otherOrientations;
  QRVEdge *first = nullptr, *second = nullptr;
  QRVVertex *q1 = nullptr, *q2 = nullptr;
  HRESULT status =
      GetKeepEdgesLoop(local, shell, face, vertex, edge, lyingEdges, tangent, orientation, replaced, kept,
                       keptOrientations, others, otherOrientations, first, second, q1, q2);
  // Both are needed from here on: q2 is where the spline ends, and the tangent of second at q2
  // gives the arrival its sense.
  if (!q2 || !second) return FAILED(status) ? status : E_FAIL;

  QRVMathVector arrival;
  QRVCell* supportEdge = nullptr;
  // If the stop is a lying edge, its support gives the arrival direction. A null first, or a stop
  // that is a side edge without an entry here, leaves supportEdge null.
  for (QRVSmLyingOnEdge* lying : lyingOnEdges)
    if (lying && first && lying->GetEdge() == first) {
      supportEdge = lying->GetSupport();
      break;
    }
  if (!supportEdge) {
    QRVSmBody tool(GetSoftwareConfiguration());
    tool.Append(shell);
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(q2, around);
    // The edges of the cut loop that meet at q2 are struck out first, so that the border edge
    // picked below is a neighbouring one.
    around.RemoveValue(first);
    around.RemoveValue(second);
    for (QRVCell* cell : around)
      if (cell->GetDimension() == 1 && tool.IsBorderCell(cell)) {
        GetInternalTangent(static_cast<QRVEdge*>(cell), q2, arrival);
        break;
      }
    factory.Remove(tool.GetBody(), 0);
  } else {
    QRVMathVector away;
    GetInternalTangent(second, q2, away);
    // Reversed, the internal tangent of second at q2 points out of that edge. It is the reference
    // for the sense of arrival further down.
    away = -1 * away;
    QRVSmBody holder(GetSoftwareConfiguration());
    holder.Append(supportEdge);
    const QRVSmOwnedBody supportBody = Owned(factory, holder.GetBody());
    QRVSmBody pointHolder(GetSoftwareConfiguration());
    pointHolder.Append(static_cast<QRVCell*>(q2));
    const QRVSmOwnedBody pointBody = Owned(factory, pointHolder.GetBody());
    // Locating q2 on the support is a query only, so it runs with a null journal and leaves no
    // trace in the result's history.
    QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
    QRVBody* laid = nullptr;
    CreateTopPosSur(pointBody.Get(), supportBody.Get(), QRVBodyFreezeOff, quiet, &laid);
    const QRVSmOwnedBody position = Owned(factory, laid);
    // The stop edge's end sits on an edge of the support: on a support face, the border edge it reaches;
    // on a support edge, that edge, even where the end is one of its vertices.
    QRVEdge* carrier = nullptr;
    // Of all the carriers found, the first of dimension 1 is retained; vertices and faces are
    // passed over because they have no tangent to evaluate.
    if (position)
      for (QRVCell* cell : position->GetAllCells())
        for (QRVCell* under : cell->GetCarriers(supportBody.Get()))
          if (!carrier && under->GetDimension() == 1) carrier = static_cast<QRVEdge*>(under);
    if (!carrier && supportEdge->GetDimension() == 1) carrier = static_cast<QRVEdge*>(supportEdge);
    if (carrier) {
      QRVSmBody tool(GetSoftwareConfiguration());
      tool.EvalTangent(q2->GetMathPoint(), carrier, arrival);
      // An edge's tangent follows the edge's own direction, so it is flipped to agree with away.
      // With away (1,0,0), an arrival of (-1,0,0) gives -1 and becomes (1,0,0); a perpendicular
      // one gives 0 and is flipped too.
      if (arrival * away < factory.GetTolerance().GetResolution()) arrival = -1 * arrival;
    }
  }

  QRVBody *faceMade = nullptr, *wireMade = nullptr;
  // tangent belongs to the side being closed and otherTangent to the second side.
  status = CreateFaceSplineExtremity(local, face, orientation, tangent, otherTangent, arrival, q1, q2,
                                     faceMade, wireMade);
  const QRVSmOwnedBody faceBody = Owned(factory, faceMade), wire = Owned(factory, wireMade);
  if (FAILED(status)) return status;
  if (!wire) return E_FAIL;
  status = ReplaceFaceLoop(journal.get(), faceBody.Get(), face, wire.Get(), orientation, replaced, kept,
                           keptOrientations, others, otherOrientations, shape);
  if (FAILED(status)) return status;
  // The journal is handed over last, when no failure can follow.
  if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
  return status;
}
