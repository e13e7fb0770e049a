/*
 * Builds the map that turns a flat strip into a bend, then sorts the faces around the strip by how
 * they follow it. CreateTransformation has to come first: it stores the face's map, which
 * CreateMoveTransformation clones and ComputeExtraFaces reads for the bend's axis and half angle.
 * ComputeLoopSplit works from the supports on the skin instead and does not read the map.
 * ComputeExtraFaces passes the loops to ClassifyLoopEdges, which picks the straight edges along
 * the axis, and through it to ComputeIslandFaces, which keeps those whose neighbours have no other
 * way back to the strip. Positions in lists and loops count from 1.
 */
#include "QRVSmFoldUnfoldPlanarTransfoFace.h"

#include <cmath>

#include "QRVEnv.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldBendAxes.h"

namespace {

// The maker is registered as a side effect of initialising this constant; the comma makes the
// constant true whatever RegisterMaker does.
const bool registered = (QRVSmFoldUnfoldTransfoFace::RegisterMaker(
                             QRVSmFoldUnfoldTransfoFace::Geometry::Planar,
                             [](const QRVSmFoldUnfoldParamFace&) -> QRVSmFoldUnfoldTransfoFace* {
                               return new QRVSmFoldUnfoldPlanarTransfoFace();
                             }),
                         true);

QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// The support faces around the cell in the body, on a tool without configuration.
QRVListPtrQRVCell SupportFacesAround(QRVBody* body, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  QRVSmBody(body, nullptr).GetBoundingSupportFaces(cell, faces);
  return AsCells(faces);
}

// Keeps the order of first appearance, so a face reached through several edges is listed once.
void AppendNew(QRVListPtrQRVCell& to, const QRVListPtrQRVCell& from) {
  for (QRVCell* cell : from)
    if (!to.Contains(cell)) to.Append(cell);
}

}  // namespace

QRVUnicodeString QRVSmFoldUnfoldPlanarTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldPlanarTransfoFace";
}

unsigned char QRVSmFoldUnfoldPlanarTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldCanonicalTransfoFace::IsATypeOf(name);
}

bool QRVSmFoldUnfoldPlanarTransfoFace::IsConicalBendModeAllowed() {
  static int cached = -99;
  // -99 marks a value not read yet; afterwards the cache holds 0 or 1 and the environment is not
  // asked again.
  if (cached == -99) cached = SUCCEEDED(QRVGetEnvValue("QRVSmFoldNoConicalBendMode")) ? 0 : 1;
  return cached == 1;
}

HRESULT QRVSmFoldUnfoldPlanarTransfoFace::CreateTransformation(QRVIMapFactory* mapFactory,
                                                               const double* thickness) {
  if (IsFoldUnfoldMode(RemoveFaceBit | RemoveFaceNoPropagationBit)) {
    // The strip goes: what lies beyond it moves rigidly, whatever the geometry.
    if (!mapFactory) return E_FAIL;
    QRVIMapTransformation_var rigid = mapFactory->CreateMapTransformation(QRVMapRigidType);
    // The result is taken while the handle still holds the map, because Detach hands the map over
    // on the next line.
    const HRESULT made = rigid ? S_OK : E_FAIL;
    SetFaceMapTransformation(rigid.Detach());
    return made;
  }
  return CreatePlanarTransformation(mapFactory, thickness);
}

// The success code of GetSkinFlatLength chooses the bend: S_OK leads to the cylinder, any other
// success code to the cone. When the computation succeeds but gives a bend of kind None, the
// method returns that success without creating a map, so a caller can't take success as proof that
// the face has one.
HRESULT QRVSmFoldUnfoldPlanarTransfoFace::CreatePlanarTransformation(QRVIMapFactory* mapFactory,
                                                                     const double* thickness) {
  if (!mapFactory || !thickness) return E_FAIL;
  QRVSmPlanarStripValues strip;
  strip.resolution = GetResolution(0);
  strip.thickness = *thickness;
  strip.kFactor = GetKFactor();
  strip.targetAngle = GetAngleInRad();
  strip.naturalAngle = GetNaturalAngle();
  strip.foldMode = GetFoldMode();
  strip.side = GetFaceSideOnSkin();
  ComputeRefDirection(strip.refPoint, strip.refDirection);
  GetTangentToFixEdges(strip.fixTangent);
  const HRESULT lines = GetSkinFlatLength(strip.width, strip.across, strip.fixPoint, strip.fixDirection,
                                          strip.movePoint, strip.moveDirection);
  if (FAILED(lines)) return lines;
  strip.linesMeet = lines;

  QRVSmPlanarBend bend;
  if (lines != S_OK) {
    const HRESULT computed = QRVSmComputePlanarConicalBend(strip, bend);
    if (FAILED(computed) || bend.kind == QRVSmPlanarBend::None) return computed;
    // Asked after the computation, so that forbidding conical bends raises the error just for a
    // strip that would really become one; a failure or an empty bend has already returned.
    if (!IsConicalBendModeAllowed()) return QRVSmFailure("QRVBendoraInputError_ERR_0725", QRV_HERE);
    return CreateConicalTransformation(mapFactory, bend.axis, bend.angle, bend.halfAngle, bend.sector);
  }
  // The bend computation is a free function, so these two lambdas let it call back this object's
  // own radius computations with whatever arguments it passes.
  const QRVSmRadiusPlaneComputation fixRadius = [this](auto&&... a) { return ComputeFixRadiusPlane(a...); };
  const QRVSmRadiusPlaneComputation moveRadius = [this](auto&&... a) { return ComputeMoveRadiusPlane(a...); };
  const HRESULT computed = QRVSmComputePlanarCylindricalBend(strip, fixRadius, moveRadius, bend);
  if (FAILED(computed) || bend.kind == QRVSmPlanarBend::None) return computed;
  return CreateCylindricalTransformation(mapFactory, bend.axis, bend.angle, bend.length);
}

// Needs the face map to be set already and fails without it. The motion is placed on a clone, so
// the map that bends the strip keeps its own placement.
HRESULT QRVSmFoldUnfoldPlanarTransfoFace::CreateMoveTransformation() {
  QRVIMapFactory_var factory;
  factory.Adopt(GetMapFactory());
  if (!factory) return E_FAIL;
  if (!GetFaceMapTransformation()) return E_FAIL;
  QRVIMapTransformation_var clone = factory->Clone(GetFaceMapTransformation());
  if (!clone) return E_FAIL;
  QRVMathTransformation motion;
  GetMoveMathTransformation(motion);
  clone->SetPlacement(motion);
  clone->SetActivation(1);
  if (QRVIMapGraph* graph = GetGraph()) graph->AddMap(clone);
  SetMoveTransformation(clone);
  return S_OK;
}

// Side 1 is made the reference's side and side 2 the far one, then the loop's edges are sorted
// against them. An edge and its neighbour are appended together, so fixEdges and fixCells match by
// position, as do moveEdges and moveCells. A face that meets the loop along two edges is listed
// twice.
HRESULT QRVSmFoldUnfoldPlanarTransfoFace::ComputeLoopSplit(
    QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop, QRVCell* referenceFace,
    QRVBody* body, QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
    QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell&, QRVListPtrQRVCell&, QRVListPtrQRVCell& sideFaces,
    QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports, QRVListPtrQRVCell& impactedDeformFaces) {
  // The two lists of common cells are emptied as well: they receive the cells common to a side and the
  // faces to transform, and the helper that finds those only appends.
  for (QRVListPtrQRVCell* list : {&fixEdges, &fixCells, &moveEdges, &moveCells, &sideFaces, &fixSupports,
                                  &moveSupports, &impactedDeformFaces})
    list->RemoveAll();
  if (!loop) return E_FAIL;
  QRVListPtrQRVCell side1, side2;
  GetSupportFaces1OnSkin(side1);
  GetSupportFaces2OnSkin(side2);
  if (side1.Contains(referenceFace)) {
    GetListsCommonCells(side2, facesToTransform, fixSupports);
    // A far side that shares a face with those to transform isn't a moving side: with side 2
    // emptied, no edge goes into the move lists.
    if (!fixSupports.IsEmpty()) side2.RemoveAll();
  } else if (side2.Contains(referenceFace)) {
    // The common cells must be looked for before the swap, while side 1 is still the far side;
    // after it, side 1 holds the reference as in the first case.
    GetListsCommonCells(side1, facesToTransform, fixSupports);
    std::swap(side1, side2);
    if (!fixSupports.IsEmpty()) side2.RemoveAll();
  } else {
    GetListsCommonCells(side1, facesToTransform, fixSupports);
    GetListsCommonCells(side2, facesToTransform, moveSupports);
    const bool noCommon = fixSupports.IsEmpty() && moveSupports.IsEmpty();
    return noCommon ? CreateErrorInValidRefFace() : E_FAIL;
  }

  // Each edge of the loop with a single neighbour face sorts that face into the fix side (the reference's),
  // the move side, the faces to transform, or the faces beside the strip.
  HRESULT result = E_FAIL;
  for (int i = 1; i <= loop->GetCellCount(); ++i) {
    QRVEdge* edge = loop->GetEdge(i);
    if (!edge) continue;
    QRVListPtrQRVCell neighbours = SupportFacesAround(body, edge);
    neighbours.RemoveValue(face);
    // With the face itself taken out, an edge with no face beyond it, or with several, can't be
    // given to one side and is passed over.
    if (neighbours.Size() != 1) continue;
    QRVCell* neighbour = neighbours[1];
    if (side1.Contains(neighbour)) {
      fixEdges.Append(edge);
      fixCells.Append(neighbour);
      // Success means that at least one edge touches the fix side; a loop that meets just the move
      // side fills its lists but still returns E_FAIL.
      result = S_OK;
    } else if (side2.Contains(neighbour)) {
      moveEdges.Append(edge);
      moveCells.Append(neighbour);
    } else if (!facesToTransform.Contains(neighbour)) {
      sideFaces.Append(neighbour);
    }
  }
  // In this method the two lists only served to test for common faces, so they go back empty once
  // the edges are sorted.
  fixSupports.RemoveAll();
  moveSupports.RemoveAll();
  return result;
}

HRESULT QRVSmFoldUnfoldPlanarTransfoFace::ComputeExtraFaces(
    QRVBody* body, const QRVListPtrQRVCell& facesToTransform, QRVListPtrQRVCell& pairFirsts,
    QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& extraFaces2) {
  QRVIMapTransformation* map = GetFaceMapTransformation();
  if (GetConfigLevel() < 184 || !map) return S_OK;
  // The pair lists are the caller's working lists, which this step completes with the aligned edges and
  // their faces: each pair becomes an additional transformation.

  QRVMathAxis frame;
  // A half angle of 0 suits the cylinder, whose aligned edges are parallel to the axis. A map that
  // is neither cylindrical nor conical also keeps it, together with the default frame.
  double halfAngle = 0;
  if (map->IsKindOf(QRVMapCylindricType)) {
    if (QRVIMapCylindric_var cylinder = map) frame = cylinder->GetFrame();
  } else if (map->IsKindOf(QRVMapConicType)) {
    if (QRVIMapConic_var cone = map) {
      frame = cone->GetFrame();
      halfAngle = cone->GetHalfAngle();
    }
  }
  const QRVMathVector axis = frame.GetThirdDirection();
  QRVMathPoint fixPoint, movePoint;
  QRVMathDirection fixDirection, moveDirection;
  GetFixEdgesLine(fixPoint, fixDirection);
  GetMoveEdgesLine(movePoint, moveDirection);

  // These three lists grow over all the faces, while those inside the loop are refilled for each
  // loop. If a first face gives pair A and a second gives pair B, pairFirsts and pairSeconds each
  // receive A, then A and B.
  QRVListPtrQRVCell edges, faces, islands;
  for (QRVCell* cell : facesToTransform) {
    auto* face = cell && cell->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(cell) : nullptr;
    if (!face) continue;
    for (QRVLoop* loop : face->GetLoops()) {
      QRVListPtrQRVCell onFix, onMove, aligned, alignedFaces, island, others;
      ClassifyLoopEdges(body, face, facesToTransform, loop, axis, halfAngle, fixPoint, fixDirection,
                        movePoint, moveDirection, onFix, onMove, aligned, alignedFaces, island, others);
      edges.Append(aligned);
      faces.Append(alignedFaces);
      islands.Append(island);
    }
    // The pairs found so far go in again with each face, which keeps the two lists parallel.
    pairFirsts.Append(edges);
    pairSeconds.Append(faces);
  }
  islands.RemoveDuplicates();
  // Island faces follow the strip through their pairs, so they're taken out of both extra lists,
  // where they would otherwise be handled a second time.
  extraFaces2.RemoveList(islands);
  extraFaces1.RemoveList(islands);
  return S_OK;
}

// Compares the tangents at both ends with each other and then with the chord, reading them as unit
// vectors. The tolerance bounds one minus a cosine, not an angle: if it were 0.001, directions up
// to about 2.6 degrees apart would pass.
bool QRVSmFoldUnfoldPlanarTransfoFace::IsStraightEdge(QRVCell* cell, QRVFace* face, QRVMathPoint& point,
                                                      QRVMathVector& direction) const {
  if (!cell || cell->GetTypeCode() != QRVTypeCode::Edge) return false;
  auto* edge = static_cast<QRVEdge*>(cell);
  QRVMathPoint start, end;
  if (FAILED(GetEdgeExtremities(edge, face, start, end))) return false;
  const QRVCrvLimits range = edge->GetParamRange();
  QRVMathVector ta = edge->GetTangent(range.GetLow());
  const QRVMathVector tb = edge->GetTangent(range.GetHigh());
  const double eps = GetResolution(0);
  // A half circle has opposite end tangents, which gives 1 - (-1) = 2 and is refused here. An
  // S-shaped edge can pass this test, and the chord test below refuses it when its ends lean away
  // from the chord.
  if (1 - ta * tb >= eps) return false;
  // The tangent taken in the sense the edge runs in the face, as its end points are, so that an edge
  // reversed in the loop is told straight as well.
  QRVMathVector chord = end - start;
  if (chord.Normalize() < 0) chord = QRVMathVector(1, 0, 0);
  // For a tangent (1, 0, 0) and a chord (-1, 0, 0) the product is -1, so the tangent is turned
  // round and the test below gives 0.
  if (ta * chord < 0) ta = -ta;
  if (1 - ta * chord >= eps) return false;
  point = start;
  direction = ta;
  return true;
}

HRESULT QRVSmFoldUnfoldPlanarTransfoFace::ClassifyLoopEdges(
    QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop,
    const QRVMathVector& axis, double halfAngle, const QRVMathPoint& fixPoint,
    const QRVMathVector& fixDirection, const QRVMathPoint& movePoint, const QRVMathVector& moveDirection,
    QRVListPtrQRVCell& onFixLine, QRVListPtrQRVCell& onMoveLine, QRVListPtrQRVCell& alignedEdges,
    QRVListPtrQRVCell& alignedFaces, QRVListPtrQRVCell& islandFaces, QRVListPtrQRVCell& others) const {
  for (QRVListPtrQRVCell* list :
       {&onFixLine, &onMoveLine, &alignedEdges, &alignedFaces, &islandFaces, &others})
    list->RemoveAll();
  if (!loop) return E_FAIL;
  const double eps = GetResolution(0);
  const double c = std::cos(halfAngle);
  const bool outer = loop->GetLocation() == QRVLoop::Outer;
  for (int i = 1; i <= loop->GetCellCount(); ++i) {
    QRVEdge* edge = loop->GetEdge(i);
    if (!edge) continue;
    QRVListPtrQRVCell neighbours = SupportFacesAround(body, edge);
    // The face must itself be among the faces to transform; otherwise it would stay in this list,
    // and an ordinary edge would count two neighbours and be skipped.
    neighbours.RemoveList(facesToTransform);
    if (neighbours.Size() != 1) continue;
    QRVCell* neighbour = neighbours[1];
    QRVMathPoint point;
    QRVMathVector direction;
    bool aligned = false;
    if (IsStraightEdge(edge, face, point, direction)) {
      const double d = direction * axis;
      // Accepts either sense along the axis, and any direction at or inside the cone's half angle.
      // At 30 degrees c is 0.866: d = 0.9 and d = -0.9 both give -0.034 and pass, while d = 0.5
      // gives 0.366 and doesn't.
      aligned = d > 0 ? c - d < eps : d + c < eps;
    }
    if (!aligned) {
      others.Append(neighbour);
      continue;
    }
    // The fix and move lines are looked for on the outer loop alone; an aligned edge of an inner
    // loop goes straight to the aligned lists.
    if (outer) {
      QRVMathVector unit = direction;
      if (unit.Normalize() < 0) unit = QRVMathVector(1, 0, 0);
      if (IsSameLine(fixPoint, fixDirection, point, unit)) {
        onFixLine.Append(edge);
        continue;
      }
      if (IsSameLine(movePoint, moveDirection, point, unit)) {
        onMoveLine.Append(edge);
        continue;
      }
    }
    alignedEdges.Append(edge);
    alignedFaces.Append(neighbour);
  }
  // Trims the two aligned lists to the runs that lead to islands. Its E_FAIL for a loop without
  // aligned edges is an ordinary case, so the result isn't passed on.
  ComputeIslandFaces(body, face, loop, alignedEdges, alignedFaces, islandFaces);
  return S_OK;
}

// The given edges are left out of the border because they touch the strip, which would then be
// found at once. The result can include the given faces themselves, since they lie along their own
// border; the caller skips them through its visited list.
HRESULT QRVSmFoldUnfoldPlanarTransfoFace::GetGroupNeighborFaces(QRVBody* body, const QRVListPtrQRVCell& edges,
                                                                const QRVListPtrQRVCell& faces,
                                                                QRVListPtrQRVCell& neighbours) const {
  neighbours.RemoveAll();
  QRVListPtrQRVCell border;
  for (QRVCell* face : faces) {
    if (!face) continue;
    for (QRVCell* edge : face->GetAllCells(1))
      if (!edges.Contains(edge) && !border.Contains(edge)) border.Append(edge);
  }
  for (QRVCell* edge : border) AppendNew(neighbours, SupportFacesAround(body, edge));
  return S_OK;
}

HRESULT QRVSmFoldUnfoldPlanarTransfoFace::ComputeIslandFaces(QRVBody* body, QRVFace* face, QRVLoop* loop,
                                                             QRVListPtrQRVCell& edges,
                                                             QRVListPtrQRVCell& faces,
                                                             QRVListPtrQRVCell& islandFaces) const {
  islandFaces.RemoveAll();
  if (!loop || edges.Size() != faces.Size() || edges.IsEmpty()) return E_FAIL;
  const int n = loop->GetCellCount();
  auto faceOf = [&](QRVCell* edge) { return faces[edges.Locate(edge)]; };
  QRVListPtrQRVCell grouped, reaching;
  int next = 1;
  while (next != 0) {
    QRVCell* start = edges[next];
    // The run of aligned edges that holds the start edge, walked both ways round the loop.
    QRVListPtrQRVCell groupEdges{start}, groupFaces{faceOf(start)};
    const int rank = loop->Locate(start);
    for (const int step : {-1, 1}) {
      for (int k = 1; k < n; ++k) {
        // Wraps the position round the loop; the added n is needed because % keeps a negative
        // sign. With n = 4, rank 1 and one step back, -1 becomes 3 and the position is 4, the last
        // edge.
        const int at = ((rank - 1 + step * k) % n + n) % n + 1;
        QRVEdge* edge = loop->GetEdge(at);
        // The run ends at the first edge that isn't aligned, or at one already taken, as happens
        // when the whole loop is aligned.
        if (!edges.Contains(edge) || groupEdges.Contains(edge)) break;
        groupEdges.Append(edge);
        groupFaces.Append(faceOf(edge));
      }
    }
    // Whether the faces beyond the run reach the strip again.
    QRVListPtrQRVCell frontier;
    GetGroupNeighborFaces(body, groupEdges, groupFaces, frontier);
    // The run's faces count as visited from the start: expanding them would meet the strip again
    // across the aligned edges themselves. Visited faces aren't expanded twice, so the search ends
    // when a round brings nothing new.
    QRVListPtrQRVCell visited = groupFaces;
    bool found = frontier.Contains(face);
    while (!found && !frontier.IsEmpty()) {
      QRVListPtrQRVCell ahead;
      for (QRVCell* cell : frontier) {
        if (found) break;
        if (visited.Contains(cell)) continue;
        const QRVListPtrQRVCell around = SupportFacesAround(body, cell);
        ahead.Append(around);
        visited.Append(cell);
        found = around.Contains(face);
      }
      ahead.RemoveDuplicates();
      frontier = ahead;
    }
    if (found) {
      // Noted here and removed after the loop, because the search for the next start relies on
      // positions in the edge list.
      reaching.Append(groupEdges);
    } else {
      visited.RemoveDuplicates();
      islandFaces.Append(visited);
    }
    grouped.Append(groupEdges);
    next = 0;
    // Looking beyond the start is enough, since the starts are taken in rising order and what lies
    // before them is already grouped.
    for (int i = 1; i <= edges.Size(); ++i)
      if (!grouped.Contains(edges[i]) && i > edges.Locate(start)) {
        next = i;
        break;
      }
  }
  for (QRVCell* edge : reaching) {
    // Located afresh for each edge, since every removal shifts the later positions; taking the
    // same position out of both lists keeps edge and face paired.
    const int at = edges.Locate(edge);
    if (!at) continue;
    edges.RemovePosition(at);
    faces.RemovePosition(at);
  }
  return S_OK;
}
