// The walks of a bend record over the topology around its bend: the local reference that holds the
// bend, its walls, the bends reached through them, and the check of the reference faces.
#include <algorithm>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmRevolFace.h"
#include "QRVVertex.h"

namespace {
// Null cells and repeats of a pointer already held are dropped without notice, so a caller can
// feed it the raw result of a lookup or a cast, and the list keeps the order in which cells were
// first met.
void AppendNew(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

// Returns cells rather than faces so that the result can be compared with and appended to the
// mixed lists used by the walks. Callers read an empty result as having no neighbour, as at a free
// border, and some take its first entry, at index 1 because these lists count from 1.
QRVListPtrQRVCell SupportFacesAround(QRVBody* body, QRVSoftwareConfiguration* configuration, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  QRVSmBody(body, configuration).GetBoundingSupportFaces(cell, faces);
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}
}  // namespace

HRESULT QRVSmFoldUnfoldParamFace::CreateErrorInValidRefFace() {
  return QRVSmFailure("QRVBendoraInputError_ERR_0706", QRV_HERE);
}

// Candidate faces go into the visited list before the search starts, so the recursion does not
// step into them; the starting face itself is not tested against that list. A success code alone
// does not say that a wall was found, since a search that runs out of neighbours without a
// specific failure also succeeds with localRef still null.
HRESULT QRVSmFoldUnfoldParamFace::GetLocalRef(QRVBody* body, QRVFace*& localRef,
                                              const QRVListPtrQRVCell* candidates) const {
  localRef = nullptr;
  QRVListPtrQRVCell visited;
  if (candidates)
    for (QRVCell* cell : *candidates)
      if (dynamic_cast<QRVFace*>(cell)) visited.Append(cell);
  // A reference with no face on the skin (a side face, say) holds no wall of the bend.
  QRVFace* reference = GetRefFaceOnSkin();
  if (!reference) return CreateErrorInValidRefFace();
  return GetLocalRefRecursive(body, reference, visited, localRef);
}

// Depth-first search from the current face. It recurses until it stands on a face that has the
// bend's skin among its neighbours, and only there asks which face is a wall: the current one if
// it is a support of the bend, otherwise one of its neighbours.
HRESULT QRVSmFoldUnfoldParamFace::GetLocalRefRecursive(QRVBody* body, QRVFace* current,
                                                       QRVListPtrQRVCell& visited, QRVFace*& localRef) const {
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  QRVListPtrQRVCell outer, inner;
  const HRESULT code = GetNeighborFaces(current, visited, body, outer, inner);
  QRVListPtrQRVCell neighbours = outer;
  for (QRVCell* cell : inner) AppendNew(neighbours, cell);
  if (!neighbours.Contains(skin)) {
    // Marked before recursing, because two adjacent faces list each other as neighbours and would
    // otherwise call each other without end.
    AppendNew(visited, current);
    // A face beside the bend that is no wall of it is not the end of the search: the other neighbours
    // are explored too. When none gives a wall, that face's failure is passed on, so that an exploration
    // that met the bend without finding its wall does not read as a success without a reference.
    HRESULT missed = S_OK;
    for (QRVCell* cell : neighbours) {
      if (localRef) break;
      if (visited.Contains(cell)) continue;
      const HRESULT nested = GetLocalRefRecursive(body, dynamic_cast<QRVFace*>(cell), visited, localRef);
      // E_FAIL counts as an ordinary dead end and is forgotten. The first more specific failure is
      // kept, and later ones do not replace it.
      if (FAILED(nested) && nested != E_FAIL && SUCCEEDED(missed)) missed = nested;
    }
    // A wall found through one neighbour outweighs failures met through earlier ones; the code
    // then returned is the one from this level's neighbour lookup.
    return localRef || SUCCEEDED(missed) ? code : missed;
  }
  QRVListPtrQRVCell first, second;
  GetSupportsOnSkin(body, first, second);
  // Which side of the bend a wall lies on does not matter for a local reference, so both sides are
  // merged into one list.
  first.Append(second);
  if (first.Contains(current)) {
    localRef = current;
    return S_OK;
  }
  // Runs from the end, and inner neighbours were added after the outer ones, so an inner wall is
  // preferred. With outer A, B and inner C, where A and C are both walls, C is chosen.
  for (int i = neighbours.Size(); i >= 1; --i) {
    if (!first.Contains(neighbours[i])) continue;
    localRef = dynamic_cast<QRVFace*>(neighbours[i]);
    return S_OK;
  }
  return CreateErrorInValidRefFace();
}

// Takes the first support around the cells of b that belongs to neither list, so the order of b
// decides when several faces qualify. With b empty, or with each support already listed, face
// stays null and the result is E_FAIL.
HRESULT QRVSmFoldUnfoldParamFace::GetRefFace(QRVBody* body, const QRVListPtrQRVCell& a,
                                             const QRVListPtrQRVCell& b, QRVFace*& face) const {
  face = nullptr;
  for (QRVCell* cell : b)
    for (QRVCell* support : SupportFacesAround(body, GetConfig(), cell))
      if (!a.Contains(support) && !b.Contains(support)) {
        face = dynamic_cast<QRVFace*>(support);
        return S_OK;
      }
  return E_FAIL;
}

// The face handed back is the skin counterpart found by GetFaceOnSkin, not the listed face itself,
// because the supports it is compared with are skin faces too.
HRESULT QRVSmFoldUnfoldParamFace::GetReference(QRVBody* body, const QRVListPtrQRVCell& faces,
                                               QRVFace*& face) const {
  face = nullptr;
  QRVListPtrQRVCell first, second;
  GetSupportsOnSkin(body, first, second);
  for (QRVCell* cell : faces) {
    QRVFace* skin = GetFaceOnSkin(dynamic_cast<QRVFace*>(cell));
    if (skin && (first.Contains(skin) || second.Contains(skin))) {
      face = skin;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Tries four sources in turn: the supports held by the record, the revolution face analysis, the
// ruled face analysis, and plain adjacency. The first source that fills at least one list wins, so
// one side may come back empty. The shown callers pass fresh lists, which matters because the
// lists are tested as soon as the first source has run.
HRESULT QRVSmFoldUnfoldParamFace::GetSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1,
                                                    QRVListPtrQRVCell& list2) const {
  GetSupportFaces1OnSkin(list1);
  GetSupportFaces2OnSkin(list2);
  if (!list1.IsEmpty() || !list2.IsEmpty()) return S_OK;
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  HRESULT code = E_FAIL;
  if (skin) {
    QRVSmRevolFace revolution(skin, GetConfig());
    QRVListPtrQRVCell startEdges, endEdges, innerEdges, innerFaces, freeFaces, curvedFaces;
    code = revolution.GetSupportCells(body, startEdges, list1, endEdges, list2, innerEdges, innerFaces,
                                      freeFaces, curvedFaces);
    // The lists decide here, not the code: supports that were found are kept even if the analysis
    // reports a failure, and that code is passed on with them.
    if (!list1.IsEmpty() || !list2.IsEmpty()) return code;
  }
  list1.RemoveAll(), list2.RemoveAll();
  code = GetRuledSupportsOnSkin(body, list1, list2);
  if (!list1.IsEmpty() || !list2.IsEmpty()) return code;
  list1.RemoveAll(), list2.RemoveAll();
  return GetGeometricSupportsOnSkin(body, list1, list2);
}

// Splits the supports by contact alone. The first one seeds list1, and each later one joins list1
// if it touches a face already there, otherwise list2. With supports A, B, C where B touches A and
// C touches neither, list1 is A, B and list2 is C. The split is made in one pass, so it depends on
// the order of the supports.
HRESULT QRVSmFoldUnfoldParamFace::GetGeometricSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1,
                                                             QRVListPtrQRVCell& list2) const {
  list1.RemoveAll(), list2.RemoveAll();
  const QRVListPtrQRVCell supports = SupportFacesAround(body, GetConfig(), GetFoldUnfoldFaceOnSkin());
  if (supports.IsEmpty()) return E_FAIL;
  list1.Append(supports[1]);
  for (int i = 2; i <= supports.Size(); ++i) {
    bool touchesFirst = false;
    for (QRVCell* around : SupportFacesAround(body, GetConfig(), supports[i]))
      if (list1.Contains(around)) touchesFirst = true;
    (touchesFirst ? list1 : list2).Append(supports[i]);
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldParamFace::GetRuledSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1,
                                                         QRVListPtrQRVCell& list2) const {
  QRVListPtrQRVCell sameRuling, others;
  // The value 1 restricts the analysis to outer loops, which are the only ones that yield side
  // faces; the two extra lists are dropped because only the sides are wanted here.
  return GetRuledFaceAllSupportsOnSkin(body, 1, list1, list2, sameRuling, others);
}

// Adds up the classification of each loop taken. Inner loops never contribute to side1 or side2,
// so letting them in only affects sameRuling and others. With no usable loop the result stays
// E_FAIL.
HRESULT QRVSmFoldUnfoldParamFace::GetRuledFaceAllSupportsOnSkin(QRVBody* body, unsigned char outerLoopsOnly,
                                                                QRVListPtrQRVCell& side1,
                                                                QRVListPtrQRVCell& side2,
                                                                QRVListPtrQRVCell& sameRuling,
                                                                QRVListPtrQRVCell& others) const {
  side1.RemoveAll(), side2.RemoveAll(), sameRuling.RemoveAll(), others.RemoveAll();
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  if (!skin || !skin->GetLoopCount()) return E_FAIL;
  HRESULT status = E_FAIL;
  for (QRVLoop* loop : skin->GetLoops()) {
    if (!loop || (outerLoopsOnly && loop->GetLocation() != 1)) continue;
    QRVListPtrQRVCell e1, f1, e2, f2, oe, of, geometric, same, nre, nrf;
    status = GetRuledFaceSupportsCells(skin, loop, body, e1, f1, e2, f2, oe, of, geometric, same, nre, nrf);
    side1.Append(f1), side2.Append(f2), sameRuling.Append(same), others.Append(nrf);
  }
  // This is the status of the last loop taken. For a non-null loop a failure can come only from
  // the test of the face as ruled, which does not involve the loop, so one status can speak for
  // all of them.
  return status;
}

// Sorts the edges of one loop by their place across the ruled face. Edges along the ruling of an
// outer loop are grouped into parallel lines: the two outermost lines become side 1 and side 2,
// and lines between them go to the other lists. The extremes are not known in advance, so p1 and
// p2 move outwards as edges are met, and a line that is overtaken is demoted.
HRESULT QRVSmFoldUnfoldParamFace::GetRuledFaceSupportsCells(
    QRVFace* face, QRVLoop* loop, QRVBody* body, QRVListPtrQRVCell& side1Edges, QRVListPtrQRVCell& side1Faces,
    QRVListPtrQRVCell& side2Edges, QRVListPtrQRVCell& side2Faces, QRVListPtrQRVCell& otherEdges,
    QRVListPtrQRVCell& otherFaces, QRVListPtrQRVCell& geometricSupports, QRVListPtrQRVCell& sameRulingFaces,
    QRVListPtrQRVCell& nonRuledEdges, QRVListPtrQRVCell& nonRuledFaces) const {
  for (QRVListPtrQRVCell* list :
       {&side1Edges, &side1Faces, &side2Edges, &side2Faces, &otherEdges, &otherFaces, &geometricSupports,
        &sameRulingFaces, &nonRuledEdges, &nonRuledFaces})
    list->RemoveAll();
  if (!face || !loop) return E_FAIL;
  QRVMathVector d;
  QRVSurface* revolution = nullptr;
  if (!IsRuledFace(face, d, nullptr, nullptr, &revolution)) return E_FAIL;
  const double epsilon = GetResolution(0);
  const bool outer = loop->GetLocation() == 1;
  bool haveLine1 = false, haveLine2 = false;
  QRVMathPoint p1, p2;
  const auto moveTo = [](QRVListPtrQRVCell& fromEdges, QRVListPtrQRVCell& fromFaces,
                         QRVListPtrQRVCell& toEdges, QRVListPtrQRVCell& toFaces) {
    toEdges.Append(fromEdges), toFaces.Append(fromFaces);
    fromEdges.RemoveAll(), fromFaces.RemoveAll();
  };
  for (int i = 1; i <= loop->GetCellCount(); ++i) {
    QRVCell* e = loop->GetCell(i);
    QRVListPtrQRVCell around = SupportFacesAround(body, GetConfig(), e);
    around.RemoveValue(face);
    // The edge must separate this face from exactly one other. A free edge leaves no face here,
    // and an edge with several leaves no single one to classify, so both are skipped.
    if (around.Size() != 1) continue;
    QRVCell* g = around[1];
    QRVMathPoint q;
    if (!IsValidRuledEdge(e, d, revolution, q)) {
      // An edge that does not follow the ruling can still lead to a face with the same ruling.
      // Such a face is kept apart, because the faces in nonRuledFaces are what
      // IsRuledSurfaceModeCanBeDone later has to justify.
      if (IsSameRuledDirectionFace(d, revolution, g))
        sameRulingFaces.Append(g);
      else
        nonRuledEdges.Append(e), nonRuledFaces.Append(g);
      continue;
    }
    // Edges of an inner loop lie inside the face and can't mark its outer sides, so they go to the
    // other lists, and their faces are only examined as possible geometric supports.
    if (!outer) {
      otherEdges.Append(e), otherFaces.Append(g);
      QRVPlane* plane = GetCellPlane(g);
      auto* gFace = dynamic_cast<QRVFace*>(g);
      // The wall's surface, or the one under it, as for a plane.
      QRVSurface* surface = gFace ? gFace->GetSurface() : nullptr;
      auto* cylinder = dynamic_cast<QRVCylinder*>(surface);
      if (!cylinder && surface) cylinder = dynamic_cast<QRVCylinder*>(surface->GetReferenceSurface());
      // Accepts a plane, or a cylinder whose axis runs parallel to the ruling d.
      const bool geometric = plane || (cylinder && IsParallel(cylinder->GetAxis().GetThirdDirection(), d));
      if (geometric && !geometricSupports.Contains(g)) {
        geometricSupports.Append(g);
        // The ruled face is put in the visited list so that the spread from g cannot cross it to
        // the far side. Each face reached is then added without a test of its own shape, and a
        // later edge leading to one of them does not start a second spread.
        QRVListPtrQRVCell visited = side1Faces;
        visited.Append(side2Faces), visited.Append(geometricSupports), visited.Append(face);
        QRVListPtrQRVCell reached;
        AddNeighborFaces(body, {g}, visited, reached);
        geometricSupports.Append(reached);
      }
      continue;
    }
    if (!haveLine1) {
      haveLine1 = true, p1 = q;
      side1Edges.Append(e), side1Faces.Append(g);
      continue;
    }
    const QRVMathVector gap = q - p1;
    const double distance = (gap - d * (gap * d)).Norm();
    if (distance < epsilon) {
      side1Edges.Append(e), side1Faces.Append(g);
      continue;
    }
    if (!haveLine2) {
      // Point p2 is q slid along the ruling until it is level with p1, so p2 - p1 is perpendicular
      // to d and its length is the true width between the two lines, whatever end of the edge q
      // came from.
      haveLine2 = true, p2 = q - d * (gap * d);
      side2Edges.Append(e), side2Faces.Append(g);
      continue;
    }
    QRVMathVector u = p2 - p1;
    const double w = u.Norm();
    u.Normalize();
    const double along = gap * u;
    if (along <= -epsilon) {
      p1 = p1 + along * u;
      // The old side 1 is no longer outermost, so its edges and faces must move to the other lists
      // before the new edge is added; in the opposite order the new edge would be moved away with
      // them.
      moveTo(side1Edges, side1Faces, otherEdges, otherFaces);
      side1Edges.Append(e), side1Faces.Append(g);
    } else if (along <= epsilon) {
      side1Edges.Append(e), side1Faces.Append(g);
    } else {
      const double beyond = along - w;
      if (beyond < -epsilon) {
        otherEdges.Append(e), otherFaces.Append(g);
      } else if (beyond < epsilon) {
        side2Edges.Append(e), side2Faces.Append(g);
      } else {
        p2 = p1 + along * u;
        moveTo(side2Edges, side2Faces, otherEdges, otherFaces);
        side2Edges.Append(e), side2Faces.Append(g);
      }
    }
  }
  return S_OK;
}

// Accepts an edge whose two end tangents agree with each other and with the chord between its
// vertices, and which follows the ruling. When a revolution surface is given, the ruling test is
// skipped and straightness is enough. The point is written only on success and is the start
// vertex.
unsigned char QRVSmFoldUnfoldParamFace::IsValidRuledEdge(QRVCell* cell, const QRVMathVector& direction,
                                                         QRVSurface* revolution, QRVMathPoint& point) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return 0;
  QRVCrvParam low, high;
  edge->GetParamRange(low, high);
  const QRVMathVector t1 = edge->GetTangent(low), t2 = edge->GetTangent(high);
  QRVMathVector chord =
      edge->GetVertex(QRVEdge::End)->GetOwnPoint() - edge->GetVertex(QRVEdge::Start)->GetOwnPoint();
  if (FAILED(chord.Normalize())) chord = QRVMathVector(1, 0, 0);
  const double epsilon = GetResolution(0);
  if (1 - t1 * t2 >= epsilon || 1 - chord * t1 >= epsilon) return 0;
  // Squaring the product accepts an edge running either way along the ruling: a product of -1
  // gives 1 - 1 = 0. One minus the squared cosine is the squared sine of the angle, hence the
  // comparison with epsilon squared.
  if (!revolution && 1 - (t1 * direction) * (t1 * direction) >= epsilon * epsilon) return 0;
  point = edge->GetVertex(QRVEdge::Start)->GetOwnPoint();
  return 1;
}

// Passes 0 so that inner loops are examined as well: a non-ruled edge around a hole also counts
// against the mode. If such faces exist, the mode is still possible when they can be unfolded or
// when the record allows it.
unsigned char QRVSmFoldUnfoldParamFace::IsRuledSurfaceModeCanBeDone(QRVBody* body) const {
  QRVListPtrQRVCell side1, side2, sameRuling, others;
  if (FAILED(GetRuledFaceAllSupportsOnSkin(body, 0, side1, side2, sameRuling, others))) return 0;
  if (others.IsEmpty()) return 1;
  return IsImpactedFacesCanBeUnfold(others) || IsRuledModeAllowed();
}

// Spreads outwards ring by ring until a ring is empty. The starting faces are not marked here, so
// the caller must put them in visited, or they would come back as neighbours of the first ring. A
// ring is marked only once complete, which is why next is checked for repeats as well.
HRESULT QRVSmFoldUnfoldParamFace::AddNeighborFaces(QRVBody* body, const QRVListPtrQRVCell& faces,
                                                   QRVListPtrQRVCell& visited,
                                                   QRVListPtrQRVCell& found) const {
  QRVListPtrQRVCell current = faces;
  while (!current.IsEmpty()) {
    QRVListPtrQRVCell next;
    for (QRVCell* face : current)
      for (QRVCell* support : SupportFacesAround(body, GetConfig(), face))
        if (!visited.Contains(support) && !next.Contains(support)) next.Append(support);
    visited.Append(next);
    found.Append(next);
    current = next;
  }
  return S_OK;
}

// Adds each cell and its skin neighbours to what found already holds; the list is not cleared. A
// cell that is not a face is added alone, and without a body nothing is added.
void QRVSmFoldUnfoldParamFace::GetNeighborFacesForSkin(const QRVListPtrQRVCell& cells, QRVBody* body,
                                                       QRVListPtrQRVCell& found) const {
  if (!body) return;
  QRVSmBody tool(body, GetConfig());
  for (QRVCell* cell : cells) {
    AppendNew(found, cell);
    QRVListPtrQRVFace neighbours;
    if (auto* face = dynamic_cast<QRVFace*>(cell)) tool.GetSkinNeighboursFaces(face, neighbours);
    for (QRVFace* neighbour : neighbours) AppendNew(found, neighbour);
  }
}

// Works in two steps: first the skin faces that meet the end vertices of the edges, then the skin
// faces around each of those. The first set is gathered separately so that the second step spreads
// by one layer only.
void QRVSmFoldUnfoldParamFace::GetNeighborFacesForSkin(const QRVListPtrQRVEdge& edges, QRVBody* body,
                                                       QRVListPtrQRVCell& found) const {
  if (!body) return;
  QRVSmBody tool(body, GetConfig());
  QRVListPtrQRVCell faces;
  for (QRVEdge* edge : edges) {
    if (!edge) continue;
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVListPtrQRVFace skins, others;
      if (QRVVertex* vertex = edge->GetVertex(side)) tool.GetBoundingFaces(vertex, skins, others);
      for (QRVFace* face : skins) AppendNew(faces, face);
    }
  }
  for (QRVCell* cell : faces) {
    AppendNew(found, cell);
    auto* face = dynamic_cast<QRVFace*>(cell);
    // A face with a favourite linked face has been added itself by now, but the search does not
    // spread from it.
    if (!face || GetFavoriteLinkedFace(face)) continue;
    QRVListPtrQRVFace skins, others;
    tool.GetBoundingFaces(face, skins, others);
    for (QRVFace* around : skins) AppendNew(found, around);
  }
}

// Outside the face removal mode the answer is an empty list with success. Otherwise it spreads
// from the transformed faces over the body and keeps the non-planar faces it reaches.
HRESULT QRVSmFoldUnfoldParamFace::GetNeighborFacesForKFactor(QRVBody* body, QRVListPtrQRVCell& found) const {
  found.RemoveAll();
  if (!IsFoldUnfoldMode(RemoveFaceBit)) return S_OK;
  QRVFace* local = nullptr;
  const HRESULT code = GetLocalRef(body, local);
  if (FAILED(code)) return code;
  QRVListPtrQRVCell transformed, edges, faces, visited;
  QRVList<short> orientations;
  GetFacesToTransformOnSkin(transformed);
  const HRESULT border = GetRefEdges(body, local, transformed, edges, orientations, faces, visited);
  if (FAILED(border)) return border;
  // The border faces recorded by GetRefEdges are treated as seen, so the spread is held back at
  // them and they are not reported; the bend's own faces are left out the same way.
  QRVListPtrQRVCell seen = faces;
  seen.Append(transformed);
  QRVListPtrQRVCell current = transformed;
  while (!current.IsEmpty()) {
    QRVListPtrQRVCell next;
    for (QRVCell* face : current)
      for (QRVCell* support : SupportFacesAround(body, GetConfig(), face))
        if (!seen.Contains(support)) seen.Append(support), next.Append(support), found.Append(support);
    current = next;
  }
  // Planar faces are removed only after the spread, since it has to pass through them to reach
  // curved faces that lie beyond.
  std::erase_if(found.Std(), [](QRVCell* cell) { return IsPlanarCell(cell); });
  return S_OK;
}

// True when a face of one record is a support around a face of the other. Faces of both sides of
// the sheet are compared, so contact on either side is enough.
unsigned char QRVSmFoldUnfoldParamFace::IsNeighborFace(const QRVSmFoldUnfoldParamFace* other,
                                                       QRVBody* body) const {
  if (!other) return 0;
  QRVListPtrQRVCell own, theirs;
  GetBothSidesFacesToTransform(own);
  other->GetBothSidesFacesToTransform(theirs);
  for (QRVCell* face : theirs) {
    const QRVListPtrQRVCell around = SupportFacesAround(body, GetConfig(), face);
    for (QRVCell* cell : own)
      if (around.Contains(cell)) return 1;
  }
  return 0;
}

// Compares only the supports held by the two records, without the fallbacks of GetSupportsOnSkin.
// Matches are appended to common, which is not cleared, and a null record leaves it unchanged with
// success.
HRESULT QRVSmFoldUnfoldParamFace::GetCommonSupports(const QRVSmFoldUnfoldParamFace* other,
                                                    QRVListPtrQRVCell& common) const {
  if (!other) return S_OK;
  QRVListPtrQRVCell own1, own2, other1, other2;
  GetSupportFaces1OnSkin(own1);
  GetSupportFaces2OnSkin(own2);
  other->GetSupportFaces1OnSkin(other1);
  other->GetSupportFaces2OnSkin(other2);
  own1.Append(own2);
  other1.Append(other2);
  for (QRVCell* cell : own1)
    if (other1.Contains(cell)) common.Append(cell);
  return S_OK;
}

namespace {
// The angle faces of two records that touch: [a, b] when a is a support of b, else [a, shared, b].
bool TouchingPair(const QRVSmFoldUnfoldParamFace* a, const QRVSmFoldUnfoldParamFace* b,
                  QRVListPtrQRVFace& faces) {
  if (!a || !b) return false;
  if (b->IsASupportFace(a->GetFace())) {
    faces = {a->GetFace(), b->GetFace()};
    return true;
  }
  QRVListPtrQRVCell shared;
  a->GetCommonSupports(b, shared);
  if (shared.IsEmpty()) return false;
  // Three faces mean that the bends meet through a wall, two that they touch directly. If several
  // walls are shared, the first one in the order of a's supports is used.
  faces = {a->GetFace(), dynamic_cast<QRVFace*>(shared[1]), b->GetFace()};
  return true;
}
}  // namespace

// The first touching pair in list order wins: with three records the pairs are tried as 1-2, 1-3,
// 2-3. If none touches, SetAngleFaces is still called, with an empty list, and the result is
// E_FAIL.
HRESULT QRVSmFoldUnfoldParamFace::ComputeFacesForAngles(const QRVList<QRVSmFoldUnfoldParamFace*>& records) {
  QRVListPtrQRVFace faces;
  bool found = false;
  for (int i = 1; i <= records.Size() && !found; ++i)
    for (int j = i + 1; j <= records.Size() && !found; ++j)
      found = TouchingPair(records[i], records[j], faces);
  SetAngleFaces(faces);
  return found ? S_OK : E_FAIL;
}

// Pairs a record from others with one from records, never two from the same list, and does not use
// the second list. The entry of records is passed first, so its face comes first in the angle
// faces.
HRESULT QRVSmFoldUnfoldParamFace::ComputeFacesForAngles(const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                                        const QRVList<QRVSmFoldUnfoldParamFace*>&,
                                                        const QRVList<QRVSmFoldUnfoldParamFace*>& others) {
  QRVListPtrQRVFace faces;
  bool found = false;
  for (QRVSmFoldUnfoldParamFace* a : others)
    for (QRVSmFoldUnfoldParamFace* b : records)
      if (!found) found = TouchingPair(b, a, faces);
  SetAngleFaces(faces);
  return found ? S_OK : E_FAIL;
}

// The two output lists run in parallel: foundRecords[i] is the record whose skin faces contain
// foundCells[i]. A record that matches several cells therefore appears several times, and callers
// that need it once must remove the repeats.
HRESULT QRVSmFoldUnfoldParamFace::GetTransformedUnfoldFaces(const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                                            const QRVListPtrQRVCell& cells,
                                                            QRVList<QRVSmFoldUnfoldParamFace*>& foundRecords,
                                                            QRVListPtrQRVCell& foundCells) {
  foundRecords.RemoveAll();
  foundCells.RemoveAll();
  for (QRVCell* cell : cells)
    for (QRVSmFoldUnfoldParamFace* record : records) {
      if (!record) continue;
      QRVListPtrQRVCell faces;
      record->GetFacesToTransformOnSkin(faces);
      if (faces.Contains(cell)) foundRecords.Append(record), foundCells.Append(cell);
    }
  return S_OK;
}

// Requires the faces to lie in the plane of the first one. The emptiness test comes before the
// mode test, so the removal and full unfold modes skip the plane check but still fail when there
// is no face at all.
HRESULT QRVSmFoldUnfoldParamFace::CheckRefFaces(const QRVListPtrQRVCell& cells) const {
  if (cells.IsEmpty()) return E_FAIL;
  if (IsFoldUnfoldMode(RemoveFaceBit | RemoveFaceNoPropagationBit) || IsFullUnfold() || _fullUnfoldFlange)
    return S_OK;
  QRVPlane* plane = GetCellPlane(cells[1]);
  if (!plane) return QRVSmFailure("QRVBendoraInputError_ERR_0716", QRV_HERE);
  const QRVMathPlane first = plane->GetMathPlane();
  for (int i = 2; i <= cells.Size(); ++i)
    if (!IsFaceSamePlane(cells[i], first)) return QRVSmFailure("QRVBendoraInputError_ERR_0716", QRV_HERE);
  return S_OK;
}

// Finds where the given face meets the faces of cells, and walks the border from each such edge.
// The first three lists are cleared, but visited is not: faces already in it are skipped. Edges
// and orientations stay parallel, while faces loses its repeats in GetBorderEdges and so can't be
// indexed with them.
HRESULT QRVSmFoldUnfoldParamFace::GetRefEdges(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& cells,
                                              QRVListPtrQRVCell& edges, QRVList<short>& orientations,
                                              QRVListPtrQRVCell& faces, QRVListPtrQRVCell& visited) const {
  edges.RemoveAll(), orientations.RemoveAll(), faces.RemoveAll();
  HRESULT status = S_OK;
  for (QRVCell* support : SupportFacesAround(body, GetConfig(), face)) {
    if (FAILED(status)) break;
    if (!support) return E_FAIL;
    if (!cells.Contains(support) || visited.Contains(support)) continue;
    auto* wall = dynamic_cast<QRVFace*>(support);
    QRVListPtrQRVCell shared;
    GetCommonEdges(face, wall, shared);
    if (shared.IsEmpty()) continue;
    QRVLoop* loop = nullptr;
    short orientation = 2;
    const int rank = GetCellRank(shared[1], wall, loop, orientation);
    if (!rank) continue;
    edges.Append(shared[1]);
    orientations.Append(orientation);
    faces.Append(face);
    visited.Append(support);
    status = GetBorderEdges(body, wall, loop, rank, 1, cells, edges, orientations, faces, visited);
    // The second walk, in the other sense, is needed only while some of the cells have not been
    // visited, for instance when the first walk stopped at a free edge.
    if (SUCCEEDED(status) && cells.Size() > visited.Size())
      status = GetBorderEdges(body, wall, loop, rank, -1, cells, edges, orientations, faces, visited);
  }
  return status;
}

// The walk stops where it began: at its first edge, or back at the edge it started beside, which the
// caller has already recorded with the holding face (going on would record that edge a second time).
// The step bound only guards against a loop the topology should not hold.
HRESULT QRVSmFoldUnfoldParamFace::GetBorderEdges(QRVBody* body, QRVFace* face, QRVLoop* loop, int rank,
                                                 int direction, const QRVListPtrQRVCell& cells,
                                                 QRVListPtrQRVCell& edges, QRVList<short>& orientations,
                                                 QRVListPtrQRVCell& faces, QRVListPtrQRVCell& visited) const {
  if (!loop || !loop->GetCellCount()) return E_FAIL;
  QRVCell* start = loop->GetEdge(rank);
  QRVCell* first = nullptr;
  QRVFace* current = face;
  int sign = 1;
  // Each edge of the body is crossed at most once from each side.
  const int steps = 2 * (body ? body->GetCellCount(1) : 0) + 2 * loop->GetCellCount();
  for (int step = 0; step < steps; ++step) {
    const int count = loop->GetCellCount();
    // Steps to the next or previous edge with ranks that count from 1 and wrap around. In a loop
    // of 4 edges, going forward from 4 gives 4 % 4 + 1 = 1, and going back from 1 gives (1 + 4 -
    // 2) % 4 + 1 = 4.
    rank = direction > 0 ? rank % count + 1 : (rank + count - 2) % count + 1;
    short orientation = 1;
    QRVEdge* edge = loop->GetEdge(rank, &orientation);
    if (!edge || edge == first || edge == start) break;
    if (!first) first = edge;
    QRVListPtrQRVCell others = SupportFacesAround(body, GetConfig(), edge);
    others.RemoveValue(current);
    if (others.IsEmpty()) break;
    auto* next = dynamic_cast<QRVFace*>(others[1]);
    // A face outside cells lies across the border, so the edge is recorded and the walk goes on
    // along the same loop. A face inside cells is entered instead, and the edge between the two is
    // not a border.
    if (!cells.Contains(next)) {
      faces.Append(next);
      edges.Append(edge);
      orientations.Append(static_cast<short>(orientation * sign));
      continue;
    }
    current = next;
    visited.Append(current);
    QRVLoop* nextLoop = nullptr;
    short nextOrientation = 1;
    const int nextRank = GetCellRank(edge, current, nextLoop, nextOrientation);
    if (!nextRank) break;
    // Neighbouring loops that run consistently cross their shared edge in opposite senses: 1 and
    // -1 give a factor of 1 and nothing changes. Equal senses give -1, so the walk direction is
    // reversed to continue from the same vertex, and sign is reversed to keep later orientations
    // relative to the first loop.
    const int factor = -(nextOrientation * orientation);
    sign *= factor;
    direction *= factor;
    loop = nextLoop;
    rank = nextRank;
  }
  faces.RemoveDuplicates();
  visited.RemoveDuplicates();
  return S_OK;
}

// Extends the border over bends joined to those already reached. Each pass looks at the end
// vertices of the current border edges, takes the records whose skin faces meet there, and uses
// their new border edges as the start of the next pass. It ends when a pass adds no bend face.
HRESULT QRVSmFoldUnfoldParamFace::GetNeighborParamFaces(
    QRVBody* body, const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b, const QRVListPtrQRVCell& c,
    QRVList<QRVSmFoldUnfoldParamFace*>& records, QRVListPtrQRVCell& f1, QRVListPtrQRVCell& f2,
    QRVList<short>& orientations, QRVListPtrQRVCell& x, QRVListPtrQRVCell& visitedY,
    QRVListPtrQRVCell& visitedZ, QRVList<QRVSmFoldUnfoldParamFace*>& found) const {
  // Copies are required because the caller may pass one list as both input and output:
  // GetTransformTopology gives its edges as a and f2, and its faces as b and f1.
  QRVListPtrQRVCell cellsA = a, facesB = b, facesC = c;
  QRVSmBody tool(body, GetConfig());
  while (true) {
    QRVListPtrQRVCell vertices;
    for (QRVCell* cell : cellsA)
      if (auto* edge = dynamic_cast<QRVEdge*>(cell))
        for (int side : {QRVEdge::Start, QRVEdge::End}) AppendNew(vertices, edge->GetVertex(side));
    QRVListPtrQRVCell retained, retainedFaces, collectedThisPass;
    QRVList<QRVSmFoldUnfoldParamFace*> foundThisPass;
    for (QRVCell* vertex : vertices) {
      QRVListPtrQRVCell around, cellsK;
      tool.GetBoundingCell(vertex, around);
      for (QRVCell* cell : around)
        if (!visitedY.Contains(cell)) cellsK.Append(cell), visitedY.Append(cell);
      bool touched = false;
      // Results are held per vertex because only after its last cell is it known whether the
      // vertex touches a current bend face; if it does not, they are all discarded.
      QRVList<QRVSmFoldUnfoldParamFace*> vertexRecords;
      QRVListPtrQRVCell vertexFaces, vertexF1, vertexF2, vertexRetained, vertexRetainedFaces;
      QRVList<short> vertexOrientations;
      for (QRVCell* k : cellsK) {
        QRVListPtrQRVCell supports = SupportFacesAround(body, GetConfig(), k), inB, inC;
        // The overlaps are taken before visited supports are erased. Border faces are already
        // marked as visited when the walk starts, so in the opposite order they would be missing
        // from inB.
        GetListsCommonCells(supports, facesB, inB);
        GetListsCommonCells(supports, facesC, inC);
        std::erase_if(supports.Std(), [&](QRVCell* cell) { return visitedZ.Contains(cell); });
        if (supports.IsEmpty()) continue;
        if (!inC.IsEmpty()) touched = true;
        visitedZ.Append(supports);
        QRVList<QRVSmFoldUnfoldParamFace*> matching;
        QRVListPtrQRVCell matched;
        GetTransformedUnfoldFaces(records, supports, matching, matched);
        if (matching.IsEmpty()) continue;
        // Once the matched bend faces are taken out, supports holds only what lies on the other
        // side of the edge, and the branches below depend on that.
        for (QRVCell* cell : matched) supports.RemoveValue(cell), AppendNew(vertexFaces, cell);
        QRVLoop* loop = nullptr;
        short orientation = 2;
        GetCellRank(k, dynamic_cast<QRVFace*>(matched[1]), loop, orientation);
        // Nothing new lies across the edge but a known border face does: the edge is recorded,
        // while the face is not added to f1 again.
        if (supports.IsEmpty() && !inB.IsEmpty()) {
          vertexRetained.Append(k), vertexRetainedFaces.Append(inB);
          vertexF2.Append(k), vertexOrientations.Append(orientation);
        } else if (!supports.IsEmpty()) {
          vertexRetained.Append(k), vertexRetainedFaces.Append(supports);
          vertexF1.Append(supports), vertexF2.Append(k), vertexOrientations.Append(orientation);
        }
        vertexRecords.Append(matching);
      }
      if (!touched) continue;
      foundThisPass.Append(vertexRecords);
      for (QRVCell* cell : vertexFaces) AppendNew(collectedThisPass, cell);
      f1.Append(vertexF1), f2.Append(vertexF2), orientations.Append(vertexOrientations);
      retained.Append(vertexRetained), retainedFaces.Append(vertexRetainedFaces);
    }
    found.Append(foundThisPass);
    found.RemoveDuplicates();
    // Records already found leave the pool, so later passes and the caller's next walk can't take
    // them a second time.
    for (QRVSmFoldUnfoldParamFace* record : found) records.RemoveValue(record);
    if (collectedThisPass.IsEmpty()) return S_OK;
    for (QRVCell* cell : collectedThisPass) AppendNew(x, cell);
    cellsA = retained, facesB = retainedFaces, facesC = collectedThisPass;
  }
}

// Walks the body ring by ring from cells, collecting the records whose faces it meets and removing
// them from records. The levels counter is raised once for each ring that is not empty and is not
// reset here, so the caller sets its starting value.
HRESULT QRVSmFoldUnfoldParamFace::GetAllNeighborFaces(
    QRVBody* body, QRVList<QRVSmFoldUnfoldParamFace*>& records, const QRVListPtrQRVCell& cells,
    QRVListPtrQRVCell& visitedSupports, QRVListPtrQRVCell& reached, QRVList<QRVSmFoldUnfoldParamFace*>& found,
    int& levels) const {
  QRVListPtrQRVCell current = cells;
  while (true) {
    QRVListPtrQRVCell collected;
    for (QRVCell* cell : current)
      for (QRVCell* support : SupportFacesAround(body, GetConfig(), cell)) {
        if (visitedSupports.Contains(support)) continue;
        visitedSupports.Append(support);
        collected.Append(support);
        // Counts down because removing an entry shifts those after it; going up would skip the
        // record that moves into the freed place.
        for (int i = records.Size(); i >= 1; --i) {
          QRVListPtrQRVCell faces;
          if (records[i]) records[i]->GetFacesToTransform(faces);
          if (!faces.Contains(support)) continue;
          found.Append(records[i]);
          records.RemovePosition(i);
        }
      }
    if (collected.IsEmpty()) return S_OK;
    ++levels;
    reached.Append(collected);
    current = collected;
  }
}

// Chains the steps: the border of the taken bends with the fixed face, the plane check of that
// border, the bends joined to it at its vertices, then everything reachable beyond. The order
// matters, since each step seeds the visited lists of the next.
HRESULT QRVSmFoldUnfoldParamFace::GetTransformTopology(QRVBody* body, QRVFace* face,
                                                       const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                                       const QRVListPtrQRVCell& cells,
                                                       QRVListPtrQRVCell& edges, QRVList<short>& orientations,
                                                       QRVListPtrQRVCell& faces, QRVListPtrQRVCell& reached,
                                                       QRVList<QRVSmFoldUnfoldParamFace*>& found) const {
  found.RemoveAll();
  // The reached faces are an output too: faces a caller left in the list would be taken for faces
  // already walked, and the walk would find no border.
  reached.RemoveAll();
  const auto failed = [&](HRESULT code) {
    faces.RemoveAll(), reached.RemoveAll(), edges.RemoveAll(), orientations.RemoveAll();
    return code;
  };
  HRESULT code = GetRefEdges(body, face, cells, edges, orientations, faces, reached);
  if (FAILED(code)) return failed(code);
  code = CheckRefFaces(faces);
  if (FAILED(code)) return failed(code);
  // A listed bend that is itself attached to the fixed face, and not one of the bends taken here, is a
  // bend of that face with a record of its own: the walk stops at it, although its skin may be joined to
  // this bend's, as at a flat joint, and so looks to lie beyond it.
  const QRVListPtrQRVCell attached = SupportFacesAround(body, GetConfig(), face);
  QRVList<QRVSmFoldUnfoldParamFace*> remaining;
  for (QRVSmFoldUnfoldParamFace* record : records) {
    QRVListPtrQRVCell bend;
    if (record) record->GetFacesToTransformOnSkin(bend);
    const auto any = [&](const QRVListPtrQRVCell& among) {
      return std::any_of(bend.begin(), bend.end(), [&](QRVCell* cell) { return among.Contains(cell); });
    };
    // Keeps a record that is away from the fixed face or is one of the bends taken here. A null
    // entry has no faces, so it stays in the list, and the walks that follow test for it.
    if (!any(attached) || any(cells)) remaining.Append(record);
  }
  // The border edges and border faces start out as visited, so the next walks neither record them
  // again nor cross back over the fixed side.
  QRVListPtrQRVCell reachedCopy = reached, transformed, visitedEdges = edges, visitedSupports = faces;
  code = GetNeighborParamFaces(body, edges, faces, reachedCopy, remaining, faces, edges, orientations,
                               transformed, visitedEdges, visitedSupports, found);
  if (FAILED(code)) return failed(code);
  reached.Append(transformed);
  reachedCopy.Append(transformed);
  int levels = 0;
  code = GetAllNeighborFaces(body, remaining, reachedCopy, visitedSupports, reached, found, levels);
  if (FAILED(code)) return failed(code);
  // One ring beyond the bends is accepted. With levels at 2 something lies further out, which is
  // an error unless faces are being removed or the unfold is full.
  if (!IsFoldUnfoldMode(RemoveFaceBit) && levels >= 2 && !IsFullUnfold())
    return failed(QRVSmFailure("QRVBendoraInputError_ERR_0715", QRV_HERE));
  return S_OK;
}

// Finds the first loop of the face that holds one of the edges. Loops are searched in the outer
// iteration, so loop order takes precedence over edge order. On failure the pointers are null, the
// rank is 0 and the orientation is 2, a value that marks it as not determined.
HRESULT QRVSmFoldUnfoldParamFace::GetEdgesDomain(QRVFace* face, const QRVListPtrQRVCell& edges,
                                                 QRVLoop*& loop, QRVEdge*& edge, short& orientation,
                                                 int& rank) const {
  loop = nullptr, edge = nullptr, orientation = 2, rank = 0;
  if (!face) return E_FAIL;
  for (QRVLoop* candidate : face->GetLoops()) {
    if (!candidate) continue;
    for (QRVCell* cell : edges) {
      short sign = 1;
      const int position = cell ? candidate->Locate(cell, &sign) : 0;
      if (!position) continue;
      loop = candidate, edge = dynamic_cast<QRVEdge*>(cell), orientation = sign, rank = position;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldParamFace::GetRefDomainOnSkinFace(const QRVListPtrQRVCell& edges, QRVLoop*& loop,
                                                         QRVEdge*& edge, short& orientation,
                                                         int& rank) const {
  return GetEdgesDomain(GetFoldUnfoldFaceOnSkin(), edges, loop, edge, orientation, rank);
}

// Position of the cell in the first loop that holds it, counted from 1 so that 0 can mean not
// found. The orientation is then left at 2, so a caller that ignores the rank can still tell that
// the cell was not located.
int QRVSmFoldUnfoldParamFace::GetCellRank(QRVCell* cell, QRVFace* face, QRVLoop*& loop, short& orientation) {
  loop = nullptr, orientation = 2;
  if (!cell || !face) return 0;
  for (QRVLoop* candidate : face->GetLoops()) {
    short sign = 1;
    const int position = candidate ? candidate->Locate(cell, &sign) : 0;
    if (!position) continue;
    loop = candidate, orientation = sign;
    return position;
  }
  return 0;
}
