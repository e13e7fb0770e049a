// The walk of the shape operator over its skin: from the reference face of the first param face, step by
// step to the neighbour faces. Neighbours that are param faces are transformed in the step relative to
// the current face, and the walk goes on beyond them with the motion that moved them; the other
// neighbours are walked through with the current face's motion. Handled param faces leave the remaining
// list, and emptying that list, as any failure does, ends the walk.
#include "QRVGeoParams.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldShapeOperator.h"

namespace {

// The pointers are copied one by one into a list of the base type, in the same order, because
// GetNeighborFaces takes the visited faces as cells.
QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// A face already in target keeps its first position, and a face repeated within source is added
// once. With target A, B and source B, C, C the result is A, B, C.
void AppendUnique(QRVListPtrQRVFace& target, const QRVListPtrQRVFace& source) {
  for (QRVFace* face : source)
    if (!target.Contains(face)) target.Append(face);
}

}  // namespace

// Recursive step of the walk. A side of 0 or less takes the neighbours of both sides, 1 the first
// side, 2 or more the second. An empty paramFaces gives E_FAIL, so the loops that recurse test the
// list before each call; otherwise a finished walk would come back as a failure.
HRESULT QRVSmFoldUnfoldShapeOperator::ProcessFace(
    QRVFace* face, int side, const QRVMathTransformation& transformation,
    QRVSmFoldUnfoldTransfoFace* incoming, const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path,
    QRVBody* body, QRVKBWJournalList* journal, QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) {
  if (!face || !body || paramFaces.IsEmpty()) return E_FAIL;
  // A copy is extended, so sibling branches of the recursion don't see each other's faces in their
  // path.
  QRVListPtrQRVFace nextPath = path;
  nextPath.Append(face);

  QRVListPtrQRVCell firstSide, secondSide;
  // Lists count from 1. The first remaining param face does the neighbour search, and it must be
  // read before ClassifyNeighbourFaces takes matches out of the list.
  if (const QRVSmFoldUnfoldParamFace* first = paramFaces[1]) {
    first->GetNeighborFaces(face, AsCells(_visitedFaces), GetMasterVolumeBody(), firstSide, secondSide);
    OrderNeighbourFaces(firstSide);
  }
  QRVListPtrQRVCell neighbours;
  if (side <= 1) neighbours.Append(firstSide);
  if (side <= 0 || side >= 2) neighbours.Append(secondSide);
  // Recorded after the search, so GetNeighborFaces gets the faces visited before this one, while
  // deeper steps get this one too.
  _visitedFaces.Append(face);

  QRVListPtrQRVSmFoldUnfoldParamFace stepFaces;
  QRVListPtrQRVFace toTransform, supports, others;
  ClassifyNeighbourFaces(neighbours, paramFaces, stepFaces, toTransform, supports, others);

  // Size before the transformation. PropagateToFaces looks for its entries from start + 1, which
  // keeps those of earlier steps out of the lookup.
  const int start = _transfoFaces.Size();
  FirstSide first;
  SecondSide second;
  QRVListPtrQRVSmFoldUnfoldParamFace absorbed;
  QRVListPtrQRVFace reached;
  HRESULT code = TransformFaces(face, transformation, incoming, body, journal, stepFaces, walkList, nextPath,
                                toTransform, first, absorbed, reached, second);

  QRVListPtrQRVFace walk;
  // The order of these calls is the order of the walk: supports, then reached faces, then the
  // others. A face found in two lists keeps its earlier place.
  AppendUnique(walk, supports);
  AppendUnique(walk, reached);
  AppendUnique(walk, others);
  paramFaces.RemoveList(absorbed);

  if (SUCCEEDED(code)) {
    code = PropagateToFaces(1, toTransform, walk, first.journals, first.bodies, first.transfoFaces, start,
                            nextPath, journal, paramFaces);
    if (SUCCEEDED(code))
      code = PropagateToFaces(2, second.faces, walk, second.journals, second.bodies, second.transfoFaces,
                              start, nextPath, journal, paramFaces);
    // Done after both propagations, since the bodies serve as working bodies in the recursion, and
    // even when one of them failed. The current body is held back because the loop below still
    // uses it.
    AddGarbageBodies(body, first.bodies);
    if (SUCCEEDED(code)) {
      const int count = walk.Size();
      for (int i = 1; i <= count && !paramFaces.IsEmpty(); ++i) {
        code = ProcessFace(walk[i], 0, transformation, nullptr, walk, nextPath, body, journal, paramFaces);
        // Emptying the shared list stops this loop and those of all the callers up the recursion.
        if (FAILED(code)) paramFaces.RemoveAll();
      }
    }
  }
  return code;
}

// Stable split: faces bounded by a support face of the other side go last, the rest keep their
// order. With A, B, C where A touches, the result is B, C, A. Without other side supports the
// order is left alone, so ComputeOtherSideSupportFaces has to run first to have an effect.
HRESULT QRVSmFoldUnfoldShapeOperator::OrderNeighbourFaces(QRVListPtrQRVCell& faces) const {
  if (faces.Size() < 2 || _otherSideSupportFaces.IsEmpty()) return 0;
  const QRVSmBody tool(GetMasterVolumeBody(), GetSoftwareConfiguration());
  QRVListPtrQRVCell before, after;
  for (QRVCell* face : faces) {
    QRVListPtrQRVFace bounding;
    tool.GetBoundingSupportFaces(face, bounding);
    bool touches = false;
    for (QRVFace* support : bounding)
      if (_otherSideSupportFaces.Contains(support)) touches = true;
    (touches ? after : before).Append(face);
  }
  faces = before;
  faces.Append(after);
  return 0;
}

// Each neighbour face lands in one list at most, and cells that are not faces are dropped. Entries
// of found and toTransform correspond by position. A match wins over a support seen earlier in the
// loop, as the search goes on until a match.
HRESULT QRVSmFoldUnfoldShapeOperator::ClassifyNeighbourFaces(const QRVListPtrQRVCell& neighbours,
                                                             QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                                                             QRVListPtrQRVSmFoldUnfoldParamFace& found,
                                                             QRVListPtrQRVFace& toTransform,
                                                             QRVListPtrQRVFace& supports,
                                                             QRVListPtrQRVFace& others) const {
  found.RemoveAll();
  toTransform.RemoveAll();
  supports.RemoveAll();
  others.RemoveAll();
  for (QRVCell* cell : neighbours) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVSmFoldUnfoldParamFace* match = nullptr;
    bool support = false;
    for (int i = paramFaces.Size(); i >= 1 && !match; --i) {
      QRVSmFoldUnfoldParamFace* paramFace = paramFaces[i];
      if (!paramFace) continue;
      if (paramFace->IsEqual(face)) {
        match = paramFace;
        // Taken out at once, so no later neighbour can match the same param face. If this was the
        // last one, it is still transformed through found, but the walk does not go beyond it.
        paramFaces.RemovePosition(i);
      } else if (paramFace->IsASupportFace(face)) {
        support = true;
      }
    }
    if (match) {
      found.Append(match);
      toTransform.Append(face);
      continue;
    }
    // A plane, or a surface on a plane.
    if (!support) support = IsPlanarFace(face);
    (support ? supports : others).Append(face);
  }
  return 0;
}

HRESULT QRVSmFoldUnfoldShapeOperator::PropagateToFaces(
    int side, const QRVListPtrQRVFace& faces, const QRVListPtrQRVFace& walkList,
    const QRVListPtrQRVKBWJournalList& journals, const QRVListPtrQRVBody& bodies,
    const QRVListPtrQRVSmFoldUnfoldTransfoFace& transfoFaces, int start, const QRVListPtrQRVFace& path,
    QRVKBWJournalList* journal, QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) {
  const int count = faces.Size();
  // The three lists run parallel to faces. With 2 faces and 0 journals, for example, nothing is
  // propagated and the 0 returned lets the caller carry on.
  if (journals.Size() != count || bodies.Size() != count || transfoFaces.Size() != count) return 0;
  RemoveReachedParamFaces(journal, start + 1, paramFaces);
  HRESULT code = 0;
  for (int i = 1; i <= count && !paramFaces.IsEmpty(); ++i) {
    QRVFace* face = faces[i];
    if (!face) continue;
    QRVSmFoldUnfoldTransfoFace* found = nullptr;
    // The lookup uses the journal of the current step, whereas the recursion below receives the
    // journal of the face itself.
    for (int k = start + 1; k <= _transfoFaces.Size() && !found; ++k)
      if (_transfoFaces[k] && _transfoFaces[k]->IsFaceToTransform(face, journal)) found = _transfoFaces[k];
    QRVMathTransformation motion;
    if (found)
      found->GetMathTransformation(motion);
    else if (transfoFaces[i])
      transfoFaces[i]->GetMathTransformation(motion);
    code = ProcessFace(face, side, motion, found, walkList, path, bodies[i], journals[i], paramFaces);
    if (FAILED(code)) paramFaces.RemoveAll();
  }
  return code;
}

// Drops the param faces whose faces were already reached by the transformations from start
// onwards, so that the walk doesn't handle them again.
HRESULT QRVSmFoldUnfoldShapeOperator::RemoveReachedParamFaces(
    QRVKBWJournalList* journal, int start, QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) const {
  QRVListPtrQRVCell reached;
  for (int k = std::max(start, 1); k <= _transfoFaces.Size(); ++k) {
    if (!_transfoFaces[k]) continue;
    QRVListPtrQRVCell current;
    _transfoFaces[k]->GetCurrentFacesToTransform(nullptr, journal, current);
    reached.Append(current);
  }
  if (reached.IsEmpty()) return 0;
  // Runs backwards because a removal shifts later positions: taking out 3 of 4 moves the old 4,
  // already tested, to 3.
  for (int i = paramFaces.Size(); i >= 1; --i)
    if (paramFaces[i] && paramFaces[i]->IsTransfoFaces(reached)) paramFaces.RemovePosition(i);
  return 0;
}

// Works on a copy, so the caller's list is unchanged. Duplicates, null and the body still in use
// are taken out before the registration.
void QRVSmFoldUnfoldShapeOperator::AddGarbageBodies(QRVBody* kept, const QRVListPtrQRVBody& bodies) {
  QRVListPtrQRVBody garbage = bodies;
  garbage.RemoveDuplicates();
  garbage.RemoveValue(kept);
  garbage.RemoveValue(nullptr);
  if (!garbage.IsEmpty()) QRVSmInternalTopoOperator::AddGarbageBodies(garbage, "Garbage Body");
}

// Takes the plane of the first planar face found in the body and builds an infinite plane body
// from it. _referencePlaneBody is set at the end, so a failure leaves its former value.
HRESULT QRVSmFoldUnfoldShapeOperator::CreateReferencePlane(QRVBody* referenceFlatBody) {
  if (!referenceFlatBody) return E_FAIL;
  QRVMathPlane plane;
  bool found = false;
  short orientation = 1;
  for (QRVDomain* domain : referenceFlatBody->GetDomains()) {
    if (!domain) continue;
    for (int i = 1; i <= domain->GetCellCount() && !found; ++i) {
      short sign = 1;
      QRVCell* cell = domain->GetCell(i, &sign);
      QRVSurLimits limits;
      if (SUCCEEDED(GetFacePlane(cell, plane, limits))) {
        found = true;
        orientation = sign;
      }
    }
    if (found) break;
  }
  if (!found) return E_FAIL;
  QRVBody* body = nullptr;
  if (FAILED(CreateInifinitePlaneBody(plane, &body)) || !body) return E_FAIL;
  // The cell's sign in its domain tells whether the face is used reversed; at -1 the plane body is
  // replaced by its inverse to match, and the replaced body goes to the garbage.
  if (orientation == -1) {
    QRVSmBody tool(body, GetSoftwareConfiguration());
    QRVBody* inverse = nullptr;
    if (SUCCEEDED(tool.CreateInverseOrientationBody(inverse)) && inverse) {
      AddGarbageBody(body, "Body To Inv");
      body = inverse;
    }
  }
  _referencePlaneBody = body;
  AddGarbageBody(body, "RefFlatBody");
  return 0;
}

// Collects the faces bounding the other side's param faces on the skin, then maps each to its
// linked face; those without a link are left out. OrderNeighbourFaces compares against the result.
HRESULT QRVSmFoldUnfoldShapeOperator::ComputeOtherSideSupportFaces() {
  _otherSideSupportFaces.RemoveAll();
  const QRVSmBody tool(GetMasterVolumeBody(), GetSoftwareConfiguration());
  QRVListPtrQRVFace bounding;
  for (const QRVSmFoldUnfoldParamFace* face : _otherSideParamFaces) {
    if (!face) continue;
    QRVListPtrQRVCell onSkin;
    face->GetFacesToTransformOnSkin(onSkin);
    for (QRVCell* cell : onSkin) {
      QRVListPtrQRVFace supports;
      tool.GetBoundingSupportFaces(cell, supports);
      bounding.Append(supports);
    }
  }
  bounding.RemoveDuplicates();
  for (QRVFace* face : bounding)
    if (QRVFace* linked = GetFavoriteLinkedFace(face)) _otherSideSupportFaces.Append(linked);
  return 0;
}

// The result follows the order of the visits, not that of the param faces. It is tested against
// GetParamFaces(), not the remaining list that the walk empties.
void QRVSmFoldUnfoldShapeOperator::GetVisitedFacesToTransform(QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  QRVListPtrQRVCell toTransform;
  for (const QRVSmFoldUnfoldParamFace* face : GetParamFaces()) {
    if (!face) continue;
    QRVListPtrQRVCell onSkin;
    face->GetFacesToTransformOnSkin(onSkin);
    toTransform.Append(onSkin);
  }
  for (QRVFace* face : _visitedFaces)
    if (toTransform.Contains(face)) faces.Append(face);
}
