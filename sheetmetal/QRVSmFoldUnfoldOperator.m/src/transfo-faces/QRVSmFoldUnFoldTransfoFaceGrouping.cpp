// Which transfo faces belong to one bend line, and what a transfo face hands out after its
// transformation.
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTransfoFaceTools.h"
#include "QRVVertex.h"

using namespace QRVSmTransfoFaceTools;

namespace {

// Reads the axis frame of a cylindric or conic map. Both the interface cast and the type test must
// succeed. For any other map the function returns false and leaves axis untouched, so a caller
// must test the result before using the frame.
bool GetMapAxis(QRVIMapTransformation* map, QRVMathAxis& axis) {
  if (auto* cylinder = dynamic_cast<QRVIMapCylindric*>(map); cylinder && map->IsKindOf(QRVMapCylindricType)) {
    axis = cylinder->GetFrame();
    return true;
  }
  if (auto* cone = dynamic_cast<QRVIMapConic*>(map); cone && map->IsKindOf(QRVMapConicType)) {
    axis = cone->GetFrame();
    return true;
  }
  return false;
}

}  // namespace

// Tells whether two bends can be handled as one group: same kind of map, same angle, same axis
// line and same K factor within the length resolution. A missing map on either side gives 0.
unsigned char QRVSmFoldUnfoldTransfoFace::IsSameTransformation(
    const QRVSmFoldUnfoldTransfoFace* other) const {
  if (!other || !_faceMap || !other->_faceMap) return 0;
  // The leader of a group moves what lies beyond the bend for all of them: a bend that moves nothing
  // beyond it (its face removed with what follows) cannot lead one that does, nor follow it.
  if (HasPartFaces() != other->HasPartFaces()) return 0;
  QRVMathAxis mine, theirs;
  // Two cylinders must also agree on the fold mode. Two cones go on without that test, and a
  // cylinder paired with a cone is refused.
  if (_faceMap->IsKindOf(QRVMapCylindricType) && other->_faceMap->IsKindOf(QRVMapCylindricType)) {
    if (GetFoldMode() != other->GetFoldMode()) return 0;
  } else if (!_faceMap->IsKindOf(QRVMapConicType) || !other->_faceMap->IsKindOf(QRVMapConicType)) {
    return 0;
  }
  if (!GetMapAxis(_faceMap, mine) || !GetMapAxis(other->_faceMap, theirs)) return 0;
  if (!IsSameAngle(other) || !IsSameAxis(mine, theirs)) return 0;
  // The signed difference is tested both ways, which bounds its absolute value: with a resolution
  // of 0.001, K factors 0.440 and 0.4405 match, while 0.44 and 0.45 do not, whichever bend is
  // asked.
  const double difference = GetKFactor() - other->GetKFactor();
  return difference <= GetResolution(0) && -difference <= GetResolution(0);
}

// Compares axes as infinite lines, so the origins may sit anywhere along them. With direction
// (0,0,1), origins (0,0,0) and (0,0,50) give the same axis; (0,0,0) and (10,0,0) give parallel but
// distinct axes.
unsigned char QRVSmFoldUnfoldTransfoFace::IsSameAxis(const QRVMathAxis& first,
                                                     const QRVMathAxis& second) const {
  const QRVMathVector d1 = first.GetThirdDirection(), d2 = second.GetThirdDirection();
  if (!IsParallel(d1, d2)) return 0;
  const QRVMathVector between = second.GetOrigin() - first.GetOrigin();
  // Coinciding origins are settled here, because the next line divides by their distance.
  if (between.Norm() < GetResolution(0)) return 1;
  return IsParallel(between / between.Norm(), d1);
}

// Collects the faces on the same bend line in two passes: first those with an equal angle whose
// edges lie on this face's moved line, then those with an equal transformation. shells and lumps
// are optional; when given, they receive one entry per entry of sameLine, in the same order, null
// included. body is read only when one of them is given.
HRESULT QRVSmFoldUnfoldTransfoFace::GetSameLineTransfoFaces(const QRVListPtrQRVSmFoldUnfoldTransfoFace& faces,
                                                            QRVBody* body,
                                                            QRVListPtrQRVSmFoldUnfoldTransfoFace& sameLine,
                                                            QRVListPtrQRVShell* shells,
                                                            QRVListPtrQRVLump* lumps) {
  sameLine.RemoveAll();
  if (shells) shells->RemoveAll();
  if (lumps) lumps->RemoveAll();

  QRVMathTransformation inverse;
  _globalTransformation.GetInverse(inverse);
  QRVListPtrQRVSmFoldUnfoldTransfoFace angleCandidates, equalMove, axisEqual;
  for (QRVSmFoldUnfoldTransfoFace* face : faces) {
    if (!face) continue;
    if (IsSameAngle(face)) angleCandidates.Append(face);
    // The product is the identity when both transformations are equal. Two 90 degree turns about
    // the same axis cancel out; about parallel axes 10 apart they leave a shift, so the face is
    // not taken here.
    if (IsIdentity(inverse * face->_globalTransformation)) {
      equalMove.Append(face);
    } else if (IsIdentity(inverse * face->_axisTransformation)) {
      // A face that matches only through its axis transformation is also kept in axisEqual, since
      // the last loop takes its shell from the reference face instead of the move side.
      equalMove.Append(face);
      axisEqual.Append(face);
    }
  }

  // Appends even a null shell or lump, which keeps these lists aligned with sameLine.
  auto addShell = [&](QRVSmFoldUnfoldTransfoFace* face, bool fromReference) {
    if (!shells && !lumps) return;
    QRVLump* lump = nullptr;
    QRVShell* shell = fromReference ? face->GetRefFaceShell(body, lump) : face->GetMoveSideShell(body, lump);
    if (shells) shells->Append(shell);
    if (lumps) lumps->Append(lump);
  };

  // The moved line: the first move edge carried by this face's maps.
  QRVGeoFactory* factory = GetGeoFactory();
  bool movedLine = false;
  QRVMathPoint linePoint;
  QRVMathVector lineDirection(1, 0, 0);
  if (!angleCandidates.IsEmpty() && !_moveEdges.IsEmpty() && factory) {
    QRVVertex* start = nullptr;
    QRVVertex* end = nullptr;
    _moveEdges[1]->GetVertices(start, end);
    // Only the two end points of the edge are transformed, which is enough to define the moved
    // line.
    QRVSmOwnedBody points(*factory, QRVSmTransfoFaceTools::CreateBody(factory, {start, end}, {1, 1}));
    QRVKBWJournalList journal(GetConfig());
    QRVTopData topData(GetConfig(), &journal);
    QRVBody* moved = nullptr;
    if (points) TransformBody(points.Get(), &topData, moved);
    QRVSmOwnedBody movedBody(*factory, moved);
    // This changes the state of the face, so the method is not a pure query. It comes after
    // TransformBody, which has by then produced the moved points.
    SetMoveTransformation(nullptr);
    const QRVListPtrQRVCell vertices = moved ? moved->GetAllCells(0) : QRVListPtrQRVCell();
    // Lists count from 1, so entries 1 and 2 are the two moved ends. With fewer than two vertices
    // movedLine stays false and the whole line comparison is skipped.
    if (vertices.Size() >= 2) {
      linePoint = vertices[1]->GetOwnPoint();
      const QRVMathVector along = vertices[2]->GetOwnPoint() - linePoint;
      // Ends that coincide give no direction, so the X axis stands in and a division by zero is
      // avoided.
      lineDirection = along.Norm() > 0 ? along / along.Norm() : QRVMathVector(1, 0, 0);
      movedLine = true;
    }
  }
  if (movedLine)
    for (QRVSmFoldUnfoldTransfoFace* face : angleCandidates) {
      QRVMathPoint point;
      QRVMathVector direction(1, 0, 0);
      face->GetEdgesLine(AsCells(face->_fixEdges), face->GetFoldUnfoldFaceOnSkin(), point, direction);
      // fixMatch is kept apart from match because it decides the shell reported later: the
      // reference face's shell for a match on the fix edges, the move side's shell for a match on
      // the move cutting edges.
      bool fixMatch = IsSameLine(linePoint, lineDirection, point, direction);
      bool match = fixMatch;
      if (!match && !face->_moveCuttingEdges.IsEmpty()) {
        // The values from the fix edges are reset so that they cannot leak into the second
        // comparison.
        point = QRVMathPoint();
        direction = QRVMathVector(1, 0, 0);
        face->GetEdgesLine(AsCells(face->_moveCuttingEdges), face->GetFoldUnfoldFaceOnSkin(), point,
                           direction);
        match = IsSameLine(linePoint, lineDirection, point, direction);
      }
      if (!match) continue;
      sameLine.Append(face);
      addShell(face, fixMatch);
    }
  for (QRVSmFoldUnfoldTransfoFace* face : equalMove) {
    // A face already found by its line keeps its first place and its shell; adding it again would
    // duplicate it.
    if (sameLine.Contains(face)) continue;
    sameLine.Append(face);
    if (!shells && !lumps) continue;
    QRVShell* shell = nullptr;
    QRVLump* lump = nullptr;
    if (!axisEqual.Contains(face)) {
      shell = face->GetMoveSideShell(body, lump);
    } else {
      const QRVSmBody tool(body, GetConfig());
      tool.GetFaceShellAndLump(face->GetRefFace(), shell, lump);
    }
    if (shells) shells->Append(shell);
    if (lumps) lumps->Append(lump);
  }
  return S_OK;
}

// Returns the first face of the group or null. Matches on the moved line come before matches on
// the transformation, so they win when both exist.
QRVSmFoldUnfoldTransfoFace* QRVSmFoldUnfoldTransfoFace::GetSameLineTransfoFace(
    const QRVListPtrQRVSmFoldUnfoldTransfoFace& faces) {
  QRVListPtrQRVSmFoldUnfoldTransfoFace sameLine;
  GetSameLineTransfoFaces(faces, nullptr, sameLine);
  return sameLine.IsEmpty() ? nullptr : sameLine[1];
}

QRVShell* QRVSmFoldUnfoldTransfoFace::GetRefFaceShell(QRVBody* body, QRVLump*& lump) const {
  lump = nullptr;
  QRVShell* shell = nullptr;
  const QRVSmBody tool(body, GetConfig());
  tool.GetFaceShellAndLump(GetRefFace(), shell, lump);
  return shell;
}

// Uses the first non-null move side face to find the shell. With no such face, both the shell and
// the lump are null.
QRVShell* QRVSmFoldUnfoldTransfoFace::GetMoveSideShell(QRVBody* body, QRVLump*& lump) const {
  lump = nullptr;
  for (QRVCell* face : _moveSideFaces) {
    if (!face) continue;
    QRVShell* shell = nullptr;
    const QRVSmBody tool(body, GetConfig());
    tool.GetFaceShellAndLump(face, shell, lump);
    return shell;
  }
  return nullptr;
}

// Builds two lists of equal length where the same index holds a pair, with null for a missing
// partner. For results R1, R2 and remove faces A, B, where only R1 matches A, pairedSkin is R1,
// R2, null and pairedOpposite is A, null, B.
void QRVSmFoldUnfoldTransfoFace::PairResultAndRemoveFaces(const QRVListPtrQRVCell& removeFaces,
                                                          const QRVListPtrQRVCell& resultFaces,
                                                          QRVKBWJournalList* journal,
                                                          QRVListPtrQRVCell& pairedSkin,
                                                          QRVListPtrQRVCell& pairedOpposite) const {
  pairedSkin = resultFaces;
  pairedOpposite.RemoveAll();
  QRVListPtrQRVCell left = removeFaces;
  for (QRVCell* result : resultFaces) {
    QRVCell* first = result;
    // The linked face is looked up on the original cell, so the result is first traced back
    // through the journal; the linked face is then followed forward to its current images.
    if (result && journal) GetFirstCell(result, journal, first);
    QRVFace* linked = first && first->GetTypeCode() == QRVTypeCode::Face
                          ? GetFavoriteLinkedFace(static_cast<QRVFace*>(first))
                          : nullptr;
    QRVCell* opposite = nullptr;
    if (linked) {
      QRVListPtrQRVCell images;
      CurrentCellsOrCopy({linked}, journal, images);
      QRVListPtrQRVCell candidates = QRVListPtrQRVCell::Intersection(left, images);
      QRVCell* nearest = candidates.IsEmpty() ? nullptr : GetCloserFace(result, candidates);
      // A linked face that is still itself in the journal is not paired; it stays in left and gets
      // its own row below. A paired face leaves left, so it cannot serve a second result.
      if (nearest && nearest != linked) {
        opposite = nearest;
        left.RemoveValue(nearest);
      }
    }
    pairedOpposite.Append(opposite);
  }
  for (QRVCell* face : left) {
    pairedOpposite.Append(face);
    pairedSkin.Append(nullptr);
  }
}

// Gives nothing unless remove results exist. The faces are the results followed by the remove
// results, with orientations in the same order; the skin position decides which paired list is the
// skin side.
void QRVSmFoldUnfoldTransfoFace::GetRemoveResultFaces(QRVListPtrQRVCell& faces, QRVRawCollint& orientations,
                                                      QRVListPtrQRVCell& skinSide,
                                                      QRVListPtrQRVCell& otherSide) const {
  faces.RemoveAll();
  orientations.RemoveAll();
  skinSide.RemoveAll();
  otherSide.RemoveAll();
  if (_removeResultFaces.IsEmpty()) return;
  skinSide = IsSkinOnBottom() ? _pairedSkinFaces : _pairedOppositeFaces;
  otherSide = IsSkinOnBottom() ? _pairedOppositeFaces : _pairedSkinFaces;
  faces = _resultFaces;
  faces.Append(_removeResultFaces);
  orientations = _resultOrientations;
  orientations.Append(_removeResultOrientations);
}

void QRVSmFoldUnfoldTransfoFace::GetMoveFaces(QRVListPtrQRVCell& faces, QRVRawCollint& orientations) const {
  faces.RemoveAll();
  orientations.RemoveAll();
  // The fix and move side faces are given only when there are no remove results. The faces of the
  // additional transformations are added in either case.
  if (_removeResultFaces.IsEmpty()) {
    faces = _fixSideFaces;
    orientations = _fixSideOrientations;
    faces.Append(_moveSideFaces);
    orientations.Append(_moveSideOrientations);
  }
  for (const QRVSmFoldUnfoldAdditionalTransformation* additional : _additionalTransformations) {
    QRVListPtrQRVCell groupFaces;
    QRVRawCollint groupOrientations;
    additional->GetFaces(groupFaces, groupOrientations);
    faces.Append(groupFaces);
    orientations.Append(groupOrientations);
  }
}

void QRVSmFoldUnfoldTransfoFace::GetAdditionalTransformationCells(
    QRVBody* body, QRVListPtrQRVCell& faces, QRVRawCollint& faceOrientations, QRVListPtrQRVCell& edges,
    QRVRawCollint& edgeOrientations, QRVListPtrQRVCell& supportFaces, QRVRawCollint& sideCodes) const {
  faces.RemoveAll();
  faceOrientations.RemoveAll();
  edges.RemoveAll();
  edgeOrientations.RemoveAll();
  supportFaces.RemoveAll();
  sideCodes.RemoveAll();
  // Remove results rule this output out, so this method and GetRemoveResultFaces never both return
  // faces for the same state.
  if (_resultFaces.IsEmpty() || !_removeResultFaces.IsEmpty()) return;
  faces = _resultFaces;
  faceOrientations = _resultOrientations;
  // Edges, orientations and support faces are all filled in the order fix, move, additional,
  // because callers can relate them only by index.
  edges = AsCells(_fixCuttingEdges);
  edges.Append(AsCells(_moveCuttingEdges));
  edgeOrientations = _fixCuttingEdgeSides;
  edgeOrientations.Append(_moveCuttingEdgeSides);
  QRVListPtrQRVCell supports;
  GetEdgesSupportFaces(body, _fixCuttingEdges, _fixSideFaces, supports);
  supportFaces.Append(supports);
  GetEdgesSupportFaces(body, _moveCuttingEdges, _moveSideFaces, supports);
  supportFaces.Append(supports);
  for (const QRVSmFoldUnfoldAdditionalTransformation* additional : _additionalTransformations) {
    QRVListPtrQRVCell groupEdges, references;
    QRVRawCollint groupOrientations;
    additional->GetEdges(groupEdges, groupOrientations, references);
    edges.Append(groupEdges);
    edgeOrientations.Append(groupOrientations);
    supportFaces.Append(references);
  }
  const int code = _extraFaces2.IsEmpty() ? 0 : 2;
  // One code per edge, the additional ones included, so this loop must run after the last edge is
  // appended.
  for (int i = 1; i <= edges.Size(); ++i) sideCodes.Append(code);
}

// Gives one support per edge: the first face the edge lies on, or else the first non-null face of
// the list. Without a factory the result is empty.
void QRVSmFoldUnfoldTransfoFace::GetEdgesSupportFaces(QRVBody* body, const QRVListPtrQRVEdge& edges,
                                                      const QRVListPtrQRVCell& faces,
                                                      QRVListPtrQRVCell& supports) const {
  supports.RemoveAll();
  QRVGeoFactory* factory = body ? body->GetFactory() : GetGeoFactory();
  if (!factory) return;
  QRVSmOwnedBody facesBody(*factory,
                           QRVSmTransfoFaceTools::CreateBody(factory, faces, ReadOrientations(body, faces)));
  QRVCell* fallback = nullptr;
  for (QRVCell* face : faces)
    if (face) {
      fallback = face;
      break;
    }
  for (QRVEdge* edge : edges) {
    QRVSmLyingCell lying(facesBody.Get(), edge);
    QRVListPtrQRVFace on;
    if (facesBody) lying.GetFacesLyingOn(on);
    supports.Append(on.IsEmpty() ? fallback : on[1]);
  }
}

// Despite its name, this returns faces: those on which the fix and move cutting edges lie, traced
// back to their first cells. Both lists stay empty when there are no extra faces.
HRESULT QRVSmFoldUnfoldTransfoFace::GetCuttingEdges(QRVBody* fixBody, QRVBody* moveBody,
                                                    QRVKBWJournalList* journalA, QRVKBWJournalList* journalB,
                                                    QRVListPtrQRVCell& fixFaces,
                                                    QRVListPtrQRVCell& moveFaces) const {
  fixFaces.RemoveAll();
  moveFaces.RemoveAll();
  if (_extraFaces2.IsEmpty()) return S_OK;
  QRVListPtrQRVCell transformed, first;
  GetAllFacesOnSkin(transformed);
  FirstCellsOrCopy(transformed, journalA, first);

  auto collect = [&](QRVBody* body, const QRVListPtrQRVEdge& edges, QRVListPtrQRVCell& out) {
    for (QRVEdge* edge : edges) {
      QRVSmLyingCell lying(body, edge);
      QRVListPtrQRVFace on;
      if (body) lying.GetFacesLyingOn(on);
      for (QRVFace* face : on) {
        QRVCell* back = face;
        // The journals are walked back one after the other, journalB first, and journalA starts
        // from the cell that journalB gave.
        if (journalB) GetFirstCell(face, journalB, back);
        if (journalA) GetFirstCell(back, journalA, back);
        if (!out.Contains(back)) out.Append(back);
      }
    }
    // The transformed skin faces were taken back through journalA too, so both sides can be
    // compared, and the bend's own faces drop out.
    out.RemoveList(first);
  };
  collect(fixBody, _fixCuttingEdges, fixFaces);
  collect(moveBody, _moveCuttingEdges, moveFaces);
  return S_OK;
}

// Tests whether the moved edges, laid on the move cells, fall exactly on the edges those cells
// share with the faces to transform. Returns 1 only if all of them do; the result is a flag and no
// body is handed out.
unsigned char QRVSmFoldUnfoldTransfoFace::CreateLayDownBodies(QRVBody* body, QRVKBWJournalList* back,
                                                              QRVKBWJournalList* forward) {
  if (!body) return 0;
  QRVGeoFactory* factory = body->GetFactory();
  QRVListPtrQRVCell moveCells, facesToTransform, onSkin;
  FollowCells(_moveCells, back, forward, moveCells);
  GetFacesToTransformOnSkin(onSkin);
  FollowCells(onSkin, back, forward, facesToTransform);

  QRVListPtrQRVCell shared;
  for (QRVCell* face : facesToTransform)
    for (QRVCell* cell : moveCells) {
      if (!face || !cell) continue;
      // Dimension 1 asks for common edges. An edge reached through several face pairs is counted
      // once, because the count is compared with the laid edges further down.
      for (QRVCell* edge : QRVCell::GetCommonCells(face, cell, 1))
        if (!shared.Contains(edge)) shared.Append(edge);
    }
  if (shared.IsEmpty()) return 0;

  QRVSmOwnedBody moveCellsBody(
      *factory, QRVSmTransfoFaceTools::CreateBody(factory, moveCells, ReadOrientations(body, moveCells)));
  QRVSmOwnedBody edgesBody(*factory, QRVSmTransfoFaceTools::CreateBody(factory, AsCells(_moveEdges), {}));
  QRVKBWJournalList journal(GetConfig());
  QRVTopData topData(GetConfig(), &journal);
  QRVBody* moved = nullptr;
  if (edgesBody) TransformBody(edgesBody.Get(), &topData, moved);
  QRVSmOwnedBody movedBody(*factory, moved);

  // The move edges lie down only when the whole of them is laid: a lay-down that drops a piece of an edge
  // still gives the rest.
  QRVBody* laid = nullptr;
  unsigned char wholly = 0;
  HRESULT laidDown = E_FAIL;
  if (moved && moveCellsBody)
    laidDown = CreateLayDownBody(factory, topData, moved, moveCellsBody.Get(), laid, wholly);
  QRVSmOwnedBody laidBody(*factory, laid);
  if (!laid && AreNullRadiusFaces(onSkin)) {
    // A bend of no radius: its own faces, moved, give the edges to lay down.
    QRVKBWJournalList facesJournal(GetConfig());
    QRVTopData facesData(GetConfig(), &facesJournal);
    QRVSmOwnedBody facesBody(*factory, QRVSmTransfoFaceTools::CreateBody(factory, onSkin, {}));
    QRVBody* movedFaces = nullptr;
    if (facesBody) TransformBody(facesBody.Get(), &facesData, movedFaces);
    QRVSmOwnedBody movedFacesBody(*factory, movedFaces);
    QRVListPtrQRVCell movedEdges;
    CurrentCellsOrCopy(AsCells(_moveEdges), &facesJournal, movedEdges);
    QRVSmOwnedBody retry(*factory, QRVSmTransfoFaceTools::CreateBody(factory, movedEdges, {}));
    if (retry && moveCellsBody)
      laidDown = CreateLayDownBody(factory, topData, retry.Get(), moveCellsBody.Get(), laid, wholly);
    laidBody = QRVSmOwnedBody(*factory, laid);
  }
  if (FAILED(laidDown) || !laid || !wholly) return 0;
  const QRVListPtrQRVCell laidEdges = laid->GetAllCells(1);
  // A laid edge cut into pieces fails here: two shared edges against three laid ones gives 0.
  if (laidEdges.Size() != shared.Size()) return 0;
  for (QRVCell* edge : laidEdges) {
    QRVSmLyingCell lying(moveCellsBody.Get(), edge);
    QRVListPtrQRVCell met, around;
    QRVListPtrQRVFace topBottom, others;
    lying.GetFacesLyingOn(met, around, topBottom, others);
    // Meeting a face, a vertex or an edge outside the shared set means the laid edge is not on the
    // common border.
    for (QRVCell* cell : met)
      if (!cell || cell->GetTypeCode() != QRVTypeCode::Edge || !shared.Contains(cell)) return 0;
  }
  return 1;
}

// Needs a non-empty list in which each cell is a face of revolution with a radius below four times
// the resolution, for example below 0.004 at a resolution of 0.001. One cell that differs gives 0.
unsigned char QRVSmFoldUnfoldTransfoFace::AreNullRadiusFaces(const QRVListPtrQRVCell& cells) const {
  if (cells.IsEmpty()) return 0;
  for (QRVCell* cell : cells) {
    if (!cell || cell->GetTypeCode() != QRVTypeCode::Face) return 0;
    QRVSmRevolFace revolution(static_cast<QRVFace*>(cell), GetConfig());
    if (!revolution.IsRevolSurface() || revolution.GetMinusRadius() >= 4 * GetResolution(0)) return 0;
  }
  return 1;
}
