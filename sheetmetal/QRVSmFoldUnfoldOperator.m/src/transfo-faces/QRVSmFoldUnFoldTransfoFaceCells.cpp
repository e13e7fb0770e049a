// The rigid motion of each result face of a transfo face, the move of its moving part, and the maps that
// carry the moved cells between the views.
//
// An analytic map has three motions on this host (placement, unbend, exit). What is handed from one face
// to the next is the exit motion; what a setter gives a map is its placement; the fix-radius product of
// a planar cell takes the unbend motion as its right factor.
#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMapManager.h"
#include "QRVMapTopTools.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTransfoFaceTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

using namespace QRVSmTransfoFaceTools;

namespace {

double Distance(const QRVMathVector& a, const QRVMathVector& b) { return (a - b).Norm(); }

}  // namespace

// Builds _cellTransformations as a list parallel to _resultFaces. With a fix skin body the first
// motions come from the cutting edges; without one they come from copies of the seed motions. They
// are then spread from face to face across shared edges. One motion object can serve several
// faces, so two entries may hold the same pointer.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeCellTransformations(
    QRVBody* fixSkinBody, QRVBody* result, const QRVListPtrQRVEdge& cuttingEdges,
    const QRVListPtrQRVCell& knownFaces, const QRVListPtrQRVIMapTransformation& knownMaps,
    const QRVListPtrQRVCell& seedFaces, const QRVListPtrQRVMathTransformation& seedTransformations) {
  DeleteMathTransformations(_cellTransformations);
  // A working copy that shrinks as faces get a motion; _resultFaces keeps its order because the
  // final list is indexed by it.
  QRVListPtrQRVCell toAssign = _resultFaces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVMathTransformation made;
  const HRESULT seeded = fixSkinBody
                             ? ComputeCuttingEdgeTransformations(fixSkinBody, result, cuttingEdges, toAssign,
                                                                 knownFaces, knownMaps, cells, made)
                             : ComputeCellTransformationsFromFaces(result, toAssign, seedFaces,
                                                                   seedTransformations, cells, made);
  // Seeding can fail at a later edge after motions were already made for earlier ones, so whatever
  // is in made is freed here before leaving.
  if (FAILED(seeded)) {
    DeleteMathTransformations(made);
    return seeded;
  }
  // assigned stays parallel to cells and grows with each pass. made keeps the seeding list, and
  // since the passes copy pointers and create nothing, it still names every object made here.
  QRVListPtrQRVMathTransformation assigned = made;
  toAssign.RemoveList(cells);

  // Spread each motion to the result faces that share an edge with a face that has one.
  const QRVSmBody tool(result, GetConfig());
  bool progressed = true;
  // Each pass looks only at faces placed before it began. In a chain of faces 1-2-3 with 1 seeded,
  // the first pass places 2 and the second places 3. The loop ends when no face is left or a pass
  // places none.
  while (progressed && !toAssign.IsEmpty()) {
    progressed = false;
    QRVListPtrQRVCell passCells;
    QRVListPtrQRVMathTransformation passTransformations;
    for (QRVCell* cell : toAssign) {
      QRVListPtrQRVFace around;
      tool.GetBoundingFaces(cell, around);
      for (QRVFace* face : around) {
        const int position = cells.Locate(face);
        if (!position) continue;
        // The cell and its motion are appended together to keep the two lists aligned. A cell that
        // touches two placed faces is entered once for each of them.
        passCells.Append(cell);
        passTransformations.Append(assigned[position]);
      }
    }
    // What remains touches no placed face, so further passes would find nothing; those faces get a
    // null motion below.
    if (passCells.IsEmpty()) break;
    progressed = true;
    cells.Append(passCells);
    assigned.Append(passTransformations);
    toAssign.RemoveList(passCells);
  }

  // One entry is appended per result face, null where no motion reached it.
  // AssignCellsToMoveTransformation and ComputeCellTransformationsWithMap compare the two sizes
  // before they index one list by the other.
  for (QRVCell* face : _resultFaces) {
    const int position = cells.Locate(face);
    _cellTransformations.Append(position ? assigned[position] : nullptr);
  }
  // The motions made here that no result face took.
  QRVListPtrQRVMathTransformation unused;
  // Motions that were kept now belong to _cellTransformations. The others are gathered once each,
  // since made can hold the same pointer several times, and nulls copied from null seeds are
  // passed over.
  for (QRVMathTransformation* transformation : made)
    if (transformation && !_cellTransformations.Contains(transformation) && !unused.Contains(transformation))
      unused.Append(transformation);
  DeleteMathTransformations(unused);
  return seeded;
}

// For each cutting edge, finds a face of the fix skin body that the edge lies on, gets the motion
// of that face's map at the edge, and gives it to the result faces around the edge. One edge
// without a usable motion fails the whole call; motions already listed in transformations are then
// left for the caller to free.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeCuttingEdgeTransformations(
    QRVBody* fixSkinBody, QRVBody* result, const QRVListPtrQRVEdge& cuttingEdges,
    const QRVListPtrQRVCell& toAssign, const QRVListPtrQRVCell& knownFaces,
    const QRVListPtrQRVIMapTransformation& knownMaps, QRVListPtrQRVCell& cells,
    QRVListPtrQRVMathTransformation& transformations) {
  cells.RemoveAll();
  transformations.RemoveAll();
  const QRVSmBody resultTool(result, GetConfig());
  const QRVSmBody fixTool(fixSkinBody, GetConfig());
  QRVListPtrQRVCell usedFaces;
  QRVListPtrQRVMathTransformation usedTransformations;
  // With no cutting edges the loop does not run, and the call succeeds with empty lists.
  HRESULT status = S_OK;
  for (QRVEdge* edge : cuttingEdges) {
    QRVSmLyingCell lying(fixSkinBody, edge);
    QRVListPtrQRVFace lyingFaces;
    lying.GetFacesLyingOn(lyingFaces);
    QRVListPtrQRVCell candidates;
    for (QRVFace* face : lyingFaces) candidates.Append(face);
    // Excluded faces are dropped only when there is a choice: a lone candidate is used even if it
    // is excluded. If all of several candidates are excluded, the list becomes empty and the call
    // fails.
    if (candidates.Size() > 1) candidates.RemoveList(_excludedFaces);
    if (candidates.IsEmpty()) return E_FAIL;

    QRVMathTransformation* motion = nullptr;
    QRVCell* lyingFace = nullptr;
    bool fresh = false;
    status = E_FAIL;
    for (QRVCell* face : candidates) {
      // A fix face that already gave a motion gives the same object again, so the result faces
      // along several edges of one fix face share one motion, the one computed at the first of
      // those edges.
      if (const int used = usedFaces.Locate(face)) {
        motion = usedTransformations[used];
        lyingFace = face;
        status = S_OK;
        break;
      }
      short orientation = 1;
      fixTool.GetCellOrientation(face, orientation);
      QRVIMapTransformation* map = nullptr;
      bool owned = false;
      int known = knownFaces.Locate(face);
      // The caller's known maps take precedence over a lookup, first for the face itself and then
      // for its linked face. A known face with a null map is skipped without a lookup, and the
      // next candidate is tried.
      if (!known) known = knownFaces.Locate(GetFavoriteLinkedFace(static_cast<QRVFace*>(face)));
      if (known) {
        map = knownMaps[known];
        if (!map) continue;
      } else {
        GetMapObjectOnCell(face, map);
        // A map found by lookup comes with a reference to give back, while one from knownMaps is
        // borrowed. Releasing a borrowed one would take away a reference this method does not
        // hold.
        owned = map != nullptr;
      }
      if (!map) continue;
      QRVMathTransformation computed;
      const HRESULT got = ComputeCellMathTransformation(edge, face, orientation, map, computed);
      if (owned) map->Release();
      if (FAILED(got)) continue;
      motion = new QRVMathTransformation(computed);
      fresh = true;
      lyingFace = face;
      status = S_OK;
      break;
    }
    if (FAILED(status)) return status;

    QRVListPtrQRVFace around;
    resultTool.GetBoundingFaces(edge, around);
    bool taken = false;
    for (QRVFace* face : around) {
      // A face reached through an earlier edge keeps its first motion, and cells holds no face
      // twice.
      if (!toAssign.Contains(face) || cells.Contains(face)) continue;
      cells.Append(face);
      transformations.Append(motion);
      taken = true;
    }
    // The motion is remembered for reuse only once a result face holds it. If it were recorded
    // without that, the delete below would leave usedTransformations pointing at a freed object.
    if (taken && !usedFaces.Contains(lyingFace)) {
      usedFaces.Append(lyingFace);
      usedTransformations.Append(motion);
    }
    // Only a motion made for this edge may be deleted here; a reused one is already held in
    // transformations.
    if (fresh && !taken) delete motion;
  }
  return status;
}

// Gives each face to assign the motion of the seed faces around it. The seeds are copied, so the
// caller keeps its own objects, and the cells next to one seed face share a single copy.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeCellTransformationsFromFaces(
    QRVBody* result, const QRVListPtrQRVCell& toAssign, const QRVListPtrQRVCell& seedFaces,
    const QRVListPtrQRVMathTransformation& seedTransformations, QRVListPtrQRVCell& cells,
    QRVListPtrQRVMathTransformation& transformations) {
  cells.RemoveAll();
  transformations.RemoveAll();
  // The two seed lists are read by the same index, so they must have equal lengths; the check
  // comes before anything is allocated.
  if (seedFaces.Size() != seedTransformations.Size()) return E_FAIL;
  const QRVSmBody tool(result, GetConfig());
  QRVListPtrQRVCell met;
  QRVListPtrQRVMathTransformation copies;
  for (QRVCell* cell : toAssign) {
    QRVListPtrQRVFace around;
    tool.GetBoundingFaces(cell, around);
    for (QRVFace* face : around) {
      const int seed = seedFaces.Locate(face);
      if (!seed) continue;
      int position = met.Locate(face);
      if (!position) {
        met.Append(face);
        // A null seed becomes a null motion, but its neighbour is still entered in cells. It
        // therefore counts as placed, and the null spreads like any other motion.
        copies.Append(seedTransformations[seed] ? new QRVMathTransformation(*seedTransformations[seed])
                                                : nullptr);
        position = met.Size();
      }
      cells.Append(cell);
      transformations.Append(copies[position]);
    }
  }
  return S_OK;
}

// Fills transformations with new objects, separate from those in _cellTransformations, when there
// is one entry per result face. If the sizes differ, the faces cannot be matched by index and the
// list comes from GetCellTransformations instead.
void QRVSmFoldUnfoldTransfoFace::ComputeCellTransformationsWithMap(
    QRVListPtrQRVCell& cells, QRVListPtrQRVMathTransformation& transformations) const {
  cells.RemoveAll();
  transformations.RemoveAll();
  if (_resultFaces.Size() != _cellTransformations.Size()) {
    cells = _resultFaces;
    GetCellTransformations(transformations);
    return;
  }
  for (int i = 1; i <= _resultFaces.Size(); ++i) {
    QRVMathTransformation motion =
        _cellTransformations[i] ? *_cellTransformations[i] : QRVMathTransformation();
    QRVIMapTransformation* map = nullptr;
    GetMapObjectOnCell(_resultFaces[i], map);
    // A cylindrical or conical map hands on its exit motion; a rigid one keeps the cell's own.
    if (map && !map->IsKindOf(QRVMapRigidType)) GetExitMotion(map, motion);
    if (map) map->Release();
    cells.Append(_resultFaces[i]);
    transformations.Append(new QRVMathTransformation(motion));
  }
}

// Starts from the motion the map induces on the cell, then replaces it according to the kind of
// map. That induced motion is what the caller gets when no branch applies, or when a branch finds
// no edge or no reference vertices to work with.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeCellMathTransformation(
    QRVCell* cell, QRVCell* face, const short& orientation, QRVIMapTransformation* map,
    QRVMathTransformation& transformation) const {
  if (!map) return E_FAIL;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory && cell) factory = cell->GetFactory();
  QRVMapTopTools tools(factory, GetConfig());
  QRVFace* theFace = face && face->GetTypeCode() == QRVTypeCode::Face ? static_cast<QRVFace*>(face) : nullptr;
  tools.GetInducedMathTransformation(map, cell, theFace, FoldToUnfold, transformation);

  // Tested before the general analytic case, which would take the exit motion without comparing
  // angles or looking at where the edge lies.
  if (map->IsKindOf(QRVMapCylindricType)) {
    auto* cylinder = dynamic_cast<QRVIMapCylindric*>(map);
    const double a = cylinder->GetAngle();
    QRVSmRevolFace revolution(theFace, GetConfig());
    const double b = theFace ? revolution.GetAngle() : 0.0;
    const double resolution = GetResolution(0);
    // The frame test below holds only if the face spans the full angle of the map. With a map
    // angle of 1.57 and a face angle of 1.05 the gap of 0.52 is far over a small resolution, so
    // the motion is measured by running the map on two vertices.
    if (a - b > resolution || b - a > resolution)
      return ComputeInducedTransformation(cell, face, orientation, map, transformation);
    // On the far line the induced motion is already the exit motion; elsewhere the face moves as the
    // part beyond the bend does.
    const QRVMathAxis frame = cylinder->GetTurnedFrame(b);
    QRVEdge* edge = GetEdgeOfCell(cell, nullptr);
    // A face that yields no edge through GetEdgeOfCell is represented by the first of its own
    // edges.
    if (!edge && cell && cell->GetTypeCode() == QRVTypeCode::Face)
      for (QRVCell* candidate : cell->GetAllCells(1)) {
        edge = static_cast<QRVEdge*>(candidate);
        break;
      }
    if (!edge) return S_OK;
    QRVCrvParam low, high;
    edge->GetParamRange(low, high);
    const QRVMathPoint p = edge->GetOwnPoint();
    const QRVMathVector d = frame.GetThirdDirection();
    // Removing the part along the axis leaves the radial direction of the point. With the axis
    // (0,0,1) through the origin and p = (3,0,7), the part along the axis is 7 and u is (3,0,0),
    // then (1,0,0) once scaled.
    QRVMathVector u = (p - frame.GetOrigin()) - ((p - frame.GetOrigin()) * d) * d;
    // A point on the axis has no radial direction. u then stays zero, along is 0, and the exit
    // motion is taken.
    if (u.Norm() > 0) u = u / u.Norm();
    const double along = u * QRVMathVector(frame.GetFirstDirection());
    // 1 - along * along is the squared sine of the angle between u and the first direction of the
    // turned frame, hence the squared resolution. For u = (1,0,0) and a first direction of (1,0,0)
    // it is 0 and the induced motion stays; for u = (0,1,0) it is 1 and the exit motion replaces
    // it.
    if (1 - along * along >= resolution * resolution) GetExitMotion(map, transformation);
    return S_OK;
  }
  if (map->IsKindOf(QRVMapAnalyticType)) {
    GetExitMotion(map, transformation);
    return S_OK;
  }
  // A foreign map gives no motion directly, so it is run on the two end vertices of the edge, with
  // the face as target, and the motion is deduced from where they land.
  if (map->IsKindOf(QRVMapForeignType)) {
    QRVVertex* first = nullptr;
    QRVVertex* second = nullptr;
    QRVSmOwnedBody vertices(*factory, GetRefFlatVertices(cell, face, first, second));
    if (!vertices) return S_OK;
    QRVKBWJournalList journal(GetConfig());
    QRVTopData topData(GetConfig(), &journal);
    QRVSmOwnedBody faceBody(*factory, QRVSmTransfoFaceTools::CreateBody(factory, {face}, {orientation}));
    QRVBody* moved = nullptr;
    const HRESULT ran = TransformBodyOnRefFlatBody(map, &topData, vertices.Get(), faceBody.Get(), moved);
    // Taken into ownership before the status test, so an image left by a failed run is handled
    // too. It must stay in scope through the next call, which reads the moved vertices.
    QRVSmOwnedBody movedBody(*factory, moved);
    if (FAILED(ran)) return ran;
    return ComputeAxesTransformation(map, &journal, face, orientation, first, second, transformation);
  }
  if (map->IsKindOf(QRVMapDevelopType))
    return ComputeInducedTransformation(cell, face, orientation, map, transformation);
  return S_OK;
}

// Measures the motion by running the map on the end vertices of the edge and comparing them before
// and after. Without a factory or reference vertices it returns S_OK and leaves transformation as
// received, which is the induced motion when called from ComputeCellMathTransformation.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeInducedTransformation(
    QRVCell* cell, QRVCell* face, const short& orientation, QRVIMapTransformation* map,
    QRVMathTransformation& transformation) const {
  QRVVertex* first = nullptr;
  QRVVertex* second = nullptr;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return S_OK;
  QRVSmOwnedBody vertices(*factory, GetRefFlatVertices(cell, face, first, second));
  if (!vertices) return S_OK;
  QRVKBWJournalList journal(GetConfig());
  QRVTopData topData(GetConfig(), &journal);
  QRVBody* moved = nullptr;
  const HRESULT ran = RunMapTransformation(map, &topData, vertices.Get(), moved);
  QRVSmOwnedBody movedBody(*factory, moved);
  if (FAILED(ran)) return ran;
  return ComputeAxesTransformation(map, &journal, face, orientation, first, second, transformation);
}

// Picks an edge, which is the cell itself or the first edge it shares with the face, and returns a
// body of its two vertices for the caller to own. A null result means there is no reference flat
// body, no cell or no such edge.
QRVBody* QRVSmFoldUnfoldTransfoFace::GetRefFlatVertices(QRVCell* cell, QRVCell* face, QRVVertex*& first,
                                                        QRVVertex*& second) const {
  first = nullptr;
  second = nullptr;
  if (!GetRefFlatBody() || !cell) return nullptr;
  QRVSmOwnedBody faceBody;
  QRVEdge* edge = nullptr;
  if (cell->GetTypeCode() == QRVTypeCode::Edge) {
    edge = static_cast<QRVEdge*>(cell);
  } else if (face && face->GetTypeCode() == QRVTypeCode::Face) {
    const QRVListPtrQRVCell common = QRVCell::GetCommonCells(cell, face, 1);
    if (!common.IsEmpty()) edge = static_cast<QRVEdge*>(common[1]);
  }
  if (!edge) return nullptr;
  edge->GetVertices(first, second);
  QRVGeoFactory* factory = edge->GetFactory();
  return QRVSmTransfoFaceTools::CreateBody(factory, {first, second}, {1, 1});
}

// Builds one axis system from the original vertices and the face normal, another from the
// vertices' images and the reference flat normal, and returns the motion between them. The journal
// must be the one filled by the run that moved the vertices.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeAxesTransformation(QRVIMapTransformation* map,
                                                              QRVKBWJournalList* journal, QRVCell* face,
                                                              const short& orientation, QRVVertex* first,
                                                              QRVVertex* second,
                                                              QRVMathTransformation& transformation) const {
  if (!map) return E_FAIL;
  // Each vertex starts as its own image; the journal is then asked for the cell that stands for it
  // after the run.
  QRVCell* currentFirst = first;
  QRVCell* currentSecond = second;
  if (first) GetCurrentCell(first, journal, currentFirst);
  if (second) GetCurrentCell(second, journal, currentSecond);
  if (!face || face->GetTypeCode() != QRVTypeCode::Face || !first) return E_FAIL;
  auto* theFace = static_cast<QRVFace*>(face);
  QRVSmBody tool(nullptr, GetConfig());
  QRVSurParam param;
  tool.GetParam(first->GetOwnPoint(), theFace->GetSurface(), theFace->GetLimits(), param);
  // The orientation sign turns the surface normal to the side in use: -1 with a normal of (0,0,1)
  // gives (0,0,-1).
  QRVMathVector normal = static_cast<double>(orientation) * QRVMathVector(theFace->GetOwnNormal(param));
  QRVMathVector flatNormal;
  GetRefFlatNormal(flatNormal);
  // A zero normal is replaced by a unit vector because both normals are divided by their length
  // below.
  if (normal.Norm() == 0) normal = QRVMathVector(1, 0, 0);
  if (flatNormal.Norm() == 0) flatNormal = QRVMathVector(1, 0, 0);
  QRVMathAxis before, after;
  if (FAILED(CreateAxis(first, second, normal / normal.Norm(), before))) return E_FAIL;
  if (FAILED(CreateAxis(static_cast<QRVVertex*>(currentFirst), static_cast<QRVVertex*>(currentSecond),
                        flatNormal / flatNormal.Norm(), after)))
    return E_FAIL;
  // The motion passes through the absolute axis system: the right factor brings the first system
  // onto it, the left factor takes it to the second. The factors cannot be swapped.
  transformation = QRVMathTransformation(QRVMathOIJK, after) * QRVMathTransformation(before, QRVMathOIJK);
  return S_OK;
}

// Runs the map from fold to unfold on the given body. The image is handed out even when the run
// reports a failure, so callers take ownership of it before they test the status.
HRESULT QRVSmFoldUnfoldTransfoFace::RunMapTransformation(QRVIMapTransformation* map, QRVTopData* topData,
                                                         QRVBody* body, QRVBody*& image) const {
  image = nullptr;
  if (!map) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        map->SetInputBody(body);
        const HRESULT ran = map->Run(topData, FoldToUnfold, 10, 0);
        image = map->GetImage();
        // The input is detached because callers own the body for the length of their own scope,
        // and the map outlives it.
        map->SetInputBody(nullptr);
        return ran;
      },
      QRV_HERE);
}

// Runs a foreign map against the reference flat body and the given support in place of its own
// container and target. Other kinds of map are run as they are.
HRESULT QRVSmFoldUnfoldTransfoFace::TransformBodyOnRefFlatBody(QRVIMapTransformation* map,
                                                               QRVTopData* topData, QRVBody* body,
                                                               QRVBody* support, QRVBody*& image) const {
  image = nullptr;
  auto* foreign = dynamic_cast<QRVIMapForeign*>(map);
  if (!foreign) return RunMapTransformation(map, topData, body, image);
  int sourceFlag = 0, targetFlag = 0;
  QRVBody* source = foreign->GetContainerOfSuportingCell(&sourceFlag);
  QRVBody* target = foreign->GetTargetOfPoseSur(&targetFlag);
  foreign->SetContainerOfSuportingCell(GetRefFlatBody(), sourceFlag);
  foreign->SetTargetOfPoseSur(support, targetFlag);
  const HRESULT ran = RunMapTransformation(map, topData, body, image);
  // The map's own container and target go back, with their flags, whether the run succeeded or
  // not, so the substitution does not outlast this call.
  foreign->SetContainerOfSuportingCell(source, sourceFlag);
  foreign->SetTargetOfPoseSur(target, targetFlag);
  return ran;
}

// Moves a body through the face map and then, if there is one, through the second map in the
// opposite direction. For a face to fold, the first runs UnfoldToFold and the second FoldToUnfold.
// If the first run fails, moved stays null.
HRESULT QRVSmFoldUnfoldTransfoFace::TransformBody(QRVBody* body, QRVTopData* topData, QRVBody*& moved) const {
  moved = nullptr;
  if (!body || !_faceMap) return E_FAIL;
  const QRVMapTransformationMode mode = IsFaceToFold() ? UnfoldToFold : FoldToUnfold;
  return QRVProtect(
      [&]() -> HRESULT {
        _faceMap->SetInputBody(body);
        const HRESULT first = _faceMap->Run(topData, mode, 10);
        QRVBody* image = _faceMap->GetImage();
        _faceMap->SetInputBody(nullptr);
        if (FAILED(first)) return first;
        if (!_secondMap) {
          moved = image;
          return first;
        }
        QRVGeoFactory* factory = body->GetFactory();
        // With a second map, the first image is a mere intermediate, owned by this scope; the
        // caller receives the second image.
        QRVSmOwnedBody intermediate(*factory, image);
        _secondMap->SetInputBody(image);
        const HRESULT second =
            _secondMap->Run(topData, mode == FoldToUnfold ? UnfoldToFold : FoldToUnfold, 10);
        moved = _secondMap->GetImage();
        _secondMap->SetInputBody(nullptr);
        return second;
      },
      QRV_HERE);
}

// Returns the first map on the cell that is not a graph, with a reference the caller must release.
// S_OK does not mean a map was found, so callers must also test the pointer.
HRESULT QRVSmFoldUnfoldTransfoFace::GetMapObjectOnCell(QRVCell* cell, QRVIMapTransformation*& map) const {
  map = nullptr;
  if (!_faceMap) return E_FAIL;
  QRVIMapFactory* factory = _faceMap->GetMapFactory();
  if (!factory) return E_FAIL;
  QRVListPtrQRVIMapTransformation maps;
  GetTransformationsOnFace(factory, cell, maps);
  // The linked face is consulted only if the cell itself has no map listed.
  if (maps.IsEmpty() && cell && cell->GetTypeCode() == QRVTypeCode::Face)
    GetTransformationsOnFace(factory, GetFavoriteLinkedFace(static_cast<QRVFace*>(cell)), maps);
  // Each listed map carries a reference for this call: the one kept passes to the caller, the others go.
  for (QRVIMapTransformation* candidate : maps) {
    if (!candidate) continue;
    if (!map && !candidate->IsKindOf(QRVMapGraphType))
      map = candidate;
    else
      candidate->Release();
  }
  factory->Release();
  return S_OK;
}

// The motion of the moving part is that of the reference face, measured against the fold face on
// the skin. _referenceTransformation is used when set and is not released here; a map found by
// lookup is.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeMoveMathTransformation(
    QRVMathTransformation& transformation) const {
  QRVFace* reference = GetRefFaceOnSkin();
  QRVFace* onSkin = GetFoldUnfoldFaceOnSkin();
  if (_referenceTransformation)
    return ComputeCellMathTransformation(reference, onSkin, _shellOrientation, _referenceTransformation,
                                         transformation);
  QRVIMapTransformation* map = nullptr;
  const HRESULT found = GetMapObjectOnCell(reference, map);
  // A lookup can succeed without finding a map; that case is turned into a failure so that the
  // caller does not use an unset motion.
  if (!map) return FAILED(found) ? found : E_FAIL;
  const HRESULT result =
      ComputeCellMathTransformation(reference, onSkin, _shellOrientation, map, transformation);
  map->Release();
  return result;
}

// The output is first set to the stored move motion, so without a move map the caller has that
// value along with the E_FAIL.
HRESULT QRVSmFoldUnfoldTransfoFace::GetLeaderMoveMathTransformation(
    QRVMathTransformation& transformation) const {
  transformation = _moveMathTransformation;
  if (!_moveMap) return E_FAIL;
  return GetExitMotion(_moveMap, transformation) ? S_OK : E_FAIL;
}

// Attaches the result faces to maps that carry their motions: the move map where the motion
// matches, otherwise a clone placed with that motion. If the move motion is A and three faces have
// A, B and B, the first goes to the move map, the second creates a clone and the third reuses it.
HRESULT QRVSmFoldUnfoldTransfoFace::AssignCellsToMoveTransformation() {
  if (!_moveMap) return E_FAIL;
  QRVGeoFactory* factory = GetGeoFactory();
  QRVTopData topData(GetConfig(), nullptr);
  QRVMapManager manager(factory, &topData);
  QRVList<QRVIMapTransformation_var> clones;
  const bool onePerFace = _cellTransformations.Size() == _resultFaces.Size();
  for (int i = 1; i <= _resultFaces.Size(); ++i) {
    QRVCell* cell = _resultFaces[i];
    // A planar disconnect cell fits no cylindrical map, yet it has to follow the motion; it is let
    // through here and given a rigid map of its own below.
    const bool planarCell = _disconnectCells.Contains(cell) && IsPlanarCell(cell);
    if (!IsCompatibleTransformation(_moveMap, cell) && !planarCell) continue;
    // Without one motion per face there is nothing to tell the faces apart, so compatible ones go
    // to the move map and planar disconnect cells are left unattached.
    if (!onePerFace) {
      if (!planarCell) _moveMap->Attach(cell);
      continue;
    }
    const QRVMathTransformation* motion = _cellTransformations[i];
    // A null entry is a face that no motion reached; it gets no map.
    if (!motion) continue;
    QRVIMapTransformation* target = nullptr;
    if (IsSameMathTransformation(*motion, _moveMathTransformation)) {
      target = _moveMap;
    } else {
      for (const QRVIMapTransformation_var& clone : clones)
        if (IsSameMathTransformation(clone->GetPlacement(), *motion)) {
          target = clone.Get();
          break;
        }
      if (!target) {
        QRVIMapTransformation_var clone = manager.CreateClone(_moveMap, QRVMathTransformation(), 1);
        if (!clone) continue;
        // The placement is set before the clone joins the list, since later faces are matched
        // against it.
        clone->SetPlacement(*motion);
        clone->SetActivation(1);
        // The list holds a reference to the clone, which keeps the plain pointer in target valid
        // while the loop uses it.
        clones.Append(clone);
        target = clone.Get();
      }
    }
    if (planarCell)
      AttachPlanarCell(cell, target);
    else
      target->Attach(cell);
  }
  return _resultFaces.IsEmpty() ? E_FAIL : S_OK;
}

// Gives a planar cell a new rigid map whose placement reproduces the motion of an analytic map.
// Maps of another kind are refused.
HRESULT QRVSmFoldUnfoldTransfoFace::AttachPlanarCell(QRVCell* cell, QRVIMapTransformation* map) {
  if (!map || !map->IsKindOf(QRVMapAnalyticType)) return E_FAIL;
  if (!_faceMap) return E_FAIL;
  // The placement, followed in fix-radius mode by the unbend motion of the map.
  QRVMathTransformation motion = map->GetPlacement();
  QRVMathTransformation unbend;
  // The factors do not commute, so the unbend motion must stay on the right. In other fold modes,
  // or if the map has no unbend motion, the placement is used alone.
  if (GetFoldMode() == FixRadiusMode && GetUnbendMotion(map, unbend)) motion = motion * unbend;
  QRVIMapFactory* factory = _faceMap->GetMapFactory();
  if (!factory) return E_FAIL;
  QRVIMapTransformation_var rigid = factory->CreateMapTransformation(QRVMapRigidType);
  factory->Release();
  if (!rigid) return E_FAIL;
  rigid->SetPlacement(motion);
  if (QRVIMapGraph* graph = GetGraph()) graph->AddMap(rigid.Get());
  rigid->SetActivation(1);
  rigid->Attach(cell);
  return S_OK;
}

// Tells whether the map can carry the face. A cylindrical map needs a cylindrical face on the same
// axis, a conical one needs a conical face, a rigid one a planar face, and a foreign one accepts
// any face. Radii are not compared.
unsigned char QRVSmFoldUnfoldTransfoFace::IsCompatibleTransformation(QRVIMapTransformation* map,
                                                                     QRVCell* cell) const {
  if (!map || !cell || cell->GetTypeCode() != QRVTypeCode::Face) return 0;
  auto* face = static_cast<QRVFace*>(cell);
  QRVSmRevolFace revolution(face, GetConfig());
  if (map->IsKindOf(QRVMapCylindricType)) {
    if (!revolution.IsCylindrical()) return 0;
    QRVMathAxis faceAxis;
    if (FAILED(revolution.GetRevolAxis(faceAxis))) return 0;
    const QRVMathAxis frame = dynamic_cast<QRVIMapCylindric*>(map)->GetFrame();
    return IsSameAxis(frame, faceAxis);
  }
  if (map->IsKindOf(QRVMapConicType)) return revolution.IsConical();
  if (map->IsKindOf(QRVMapRigidType)) return IsPlanarFace(face);
  if (map->IsKindOf(QRVMapForeignType)) return 1;
  return 0;
}

// Two motions are the same if their translations and each of the three matrix columns differ by
// less than the resolution; a difference equal to it already counts as distinct. Translations
// (0,0,0) and (3,4,0) are 5 apart.
unsigned char QRVSmFoldUnfoldTransfoFace::IsSameMathTransformation(
    const QRVMathTransformation& first, const QRVMathTransformation& second) const {
  const double resolution = GetResolution(0);
  if (Distance(first.GetVectorTranslation(), second.GetVectorTranslation()) >= resolution) return 0;
  for (int column = 0; column < 3; ++column)
    if (Distance(first.GetMatrix().GetColumn(column), second.GetMatrix().GetColumn(column)) >= resolution)
      return 0;
  return 1;
}

// Lets the additional transformation lay its edges on a body made of the result faces, then
// carries on with the faces of the body it returns. If it returns none, the result faces and their
// maps stay as they were and the call succeeds.
HRESULT QRVSmFoldUnfoldTransfoFace::ApplyAdditionalTransformation(
    QRVKBWJournalList* journal, QRVKBWJournalList* facesJournal,
    QRVSmFoldUnfoldAdditionalTransformation* additional) {
  if (!journal || !additional) return E_FAIL;
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return E_FAIL;
  QRVSmOwnedBody support(*factory,
                         QRVSmTransfoFaceTools::CreateBody(factory, _resultFaces, _resultOrientations));
  additional->UpdateFaces(facesJournal);
  QRVBody* laid = nullptr;
  additional->LyingEdgesOnSupport(support.Get(), journal, laid);
  support = QRVSmOwnedBody();
  if (!laid) return S_OK;
  QRVSmOwnedBody laidBody(*factory, laid);
  // Must come before the maps are assigned, which reads _resultFaces. If the number of faces
  // changes, say from 2 to 3, it no longer matches _cellTransformations, and the assignment falls
  // back to the move map for the compatible faces.
  UpdateCellsAndOrientations(laid, journal, _resultFaces, _resultOrientations);
  AssignCellsToMoveTransformation();
  return S_OK;
}

// Replaces the cells by their current versions from the journal, then rereads the orientations
// from the body. Reading them afterwards keeps the two lists aligned even if the number of cells
// has changed.
void QRVSmFoldUnfoldTransfoFace::UpdateCellsAndOrientations(QRVBody* body, QRVKBWJournalList* journal,
                                                            QRVListPtrQRVCell& cells,
                                                            QRVRawCollint& orientations) const {
  // A separate list receives the result because cells is still being read as the input.
  QRVListPtrQRVCell current;
  CurrentCellsOrCopy(cells, journal, current);
  cells = current;
  orientations = ReadOrientations(body, cells);
}
