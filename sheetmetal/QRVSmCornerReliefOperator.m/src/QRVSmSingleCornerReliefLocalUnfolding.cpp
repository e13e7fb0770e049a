// The local unfolding of a folded corner: one support face stays in place, and every face reached from it
// across a bend gets the map that lays it into the plane of the faces already unfolded. A bend face is
// unrolled by its own bend map, with its K-factor; a planar face moves rigidly with the face it is reached
// from, by that face's exit motion; a bend of null radius unrolls about its edge.
#include <cmath>
#include <memory>

#include "QRVFace.h"
#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolFace.h"
#include "QRVSmSingleCornerReliefInternalOperator.h"
#include "QRVSmTransfoEdge.h"
#include "QRVVertex.h"

namespace {

// Used for a bend that isn't in the corner's list, or one whose position has no factor.
constexpr double defaultKFactor = 0.5;

// The motion that takes a map's far side to the flat view: its placement for a rigid or foreign map.
QRVMathTransformation ExitMotion(QRVIMapTransformation* map) {
  // The conversion gives null for a map that is not analytic, and the placement then stands for
  // the whole motion.
  if (const QRVIMapAnalytic_var analytic = map) return analytic->GetExitMotion();
  return map->GetPlacement();
}

template <class List, class Item>
void AppendOnce(List& list, Item item) {
  // Skips null as well as repeats, so the lists built with it hold neither.
  if (item && !list.Contains(item)) list.Append(item);
}

QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// The neutral radius of the bend that laid the face flat, L / theta of the cylindrical bend map it
// carries; zero when it carries none.
double MappedNeutralRadius(QRVIMapFactory* mapFactory, QRVCell* face) {
  QRVListPtrQRVIMapTransformation maps;
  // Each map obtained here carries a reference that the loop must release.
  QRVSmFoldUnfoldParamFace::GetTransformationsOnFace(mapFactory, face, maps);
  double radius = 0;
  for (QRVIMapTransformation* map : maps) {
    // The first cylindrical map with a positive angle gives the radius; the angle test also avoids
    // a division by zero. A flat length of 3 over an angle of 1.5 gives a radius of 2. The loop
    // runs on after a match so that the remaining maps are released too.
    if (const QRVIMapCylindric_var bend = map; bend && radius == 0 && bend->GetAngle() > 0)
      radius = bend->GetFlatLength() / bend->GetAngle();
    if (map) map->Release();
  }
  return radius;
}

}  // namespace

double QRVSmSingleCornerReliefInternalOperator::GetBendingKFactor(QRVCell* cell) const {
  // Positions count from 1, and 0 means not found. The upper test covers a list of factors shorter
  // than the list of cells.
  const int position = _bendingCells.Locate(cell);
  return position >= 1 && position <= _kFactors.Size() ? _kFactors[position] : defaultKFactor;
}

// Gives 1 for a plane, 2 for a cylinder or cone, 0 for another surface and -1 for none.
// ComputeFaceTransformation chooses the sort of map by this number.
int QRVSmSingleCornerReliefInternalOperator::GetSurfaceKind(QRVSurface* surface) {
  if (!surface) return -1;
  if (surface->IsATypeOf(QRVTypeCode::Plane)) return 1;
  if (surface->IsATypeOf(QRVTypeCode::Cylinder) || surface->IsATypeOf(QRVTypeCode::Cone)) return 2;
  return 0;
}

// ---- One face's map.

HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeFaceTransformation(
    QRVCell* reference, QRVIMapTransformation* base, QRVCell* sharpEdge, QRVCell* face,
    QRVIMapTransformation*& transformation) {
  // Makes the map of one face and places it after the face it is reached from. It returns 1, with
  // no map, for a surface that is neither planar nor a bend, so callers must test for 1 apart from
  // FAILED.
  transformation = nullptr;
  auto* target = dynamic_cast<QRVFace*>(face);
  if (!target) return E_FAIL;
  QRVSurface* surface = target->GetSurface();
  int kind = GetSurfaceKind(surface);
  // A surface that isn't recognised directly gets a second chance through its basic surface.
  if (kind < 1 && surface) kind = GetSurfaceKind(surface->GetBasicSurface());

  const QRVIMapFactory_var mapFactory = CreateMapFactory();
  if (!mapFactory) return E_FAIL;
  QRVIMapTransformation_var made;
  HRESULT code = S_OK;
  if (kind == 1) {
    made = mapFactory->CreateMapTransformation("QRVMapRigid");
    if (!made) return E_FAIL;
  } else if (kind == 2) {
    // A bend can only be unrolled from something: a reference face or a reference edge. Without
    // either, the failing code stands.
    code = E_FAIL;
    if (reference) {
      // The K-factor is looked up by the face itself, so a bend outside the corner's list starts
      // with the default factor.
      QRVSmFoldUnfoldParamFace record(nullptr, target, GetBendingKFactor(face), 0.0,
                                      QRVSmFoldUnfoldFace::ExternalSide, nullptr);
      record.SetConfig(GetSoftwareConfiguration());
      if (auto* referenceFace = dynamic_cast<QRVFace*>(reference)) {
        record.SetRefFace(referenceFace);
        code = record.CreateTransfo(mapFactory, _thickness, made);
      } else if (auto* edge = dynamic_cast<QRVEdge*>(reference)) {
        code = record.CreateTransfo(mapFactory, _thickness, edge, made);
      }
    }
    if (FAILED(code)) return code;
    // A bend beyond the corner's own, which a large relief reaches across a leg, unrolls by the flat
    // length the sheet gave it, read from the bend map the face carries, whatever its K-factor.
    if (!_bendingCells.Contains(face))
      if (const QRVIMapCylindric_var bend = made.Get(); bend)
        if (const double neutral = MappedNeutralRadius(mapFactory.Get(), face); neutral > 0)
          bend->SetFlatLength(neutral * bend->GetAngle());
  } else {
    return 1;
  }
  if (!made) return E_FAIL;

  // The map's fixed side lies where the base put the face it is reached from.
  QRVMathTransformation handedOn;
  // Without a base, or with a foreign one, the map keeps the placement it was made with and
  // handedOn stays at its default value.
  if (base && !base->IsKindOf(QRVMapForeignType)) {
    handedOn = ExitMotion(base);
    made->SetPlacement(handedOn);
  }
  // Across a bend of null radius the placement just set isn't enough, as the bend's own turn comes
  // in between. This step sets the placement again with that turn included.
  if (sharpEdge && dynamic_cast<QRVFace*>(reference)) {
    const HRESULT unrolled = UnrollSharpEdge(mapFactory, dynamic_cast<QRVEdge*>(sharpEdge),
                                             static_cast<QRVFace*>(reference), target, handedOn, made);
    if (FAILED(unrolled)) return unrolled;
  }
  // Detach gives the reference to the caller. For the maps kept in _transformations,
  // RemoveTransformations releases it.
  transformation = made.Detach();
  return code;
}

// A bend of null radius turns the face about the edge by the angle between the two faces' oriented
// normals, θ, and unrolls K t θ of flat length there: the face's placement is the reference's exit motion
// followed back through the unbend motion of that bend.
HRESULT QRVSmSingleCornerReliefInternalOperator::UnrollSharpEdge(QRVIMapFactory* mapFactory, QRVEdge* edge,
                                                                 QRVFace* reference, QRVFace* face,
                                                                 const QRVMathTransformation& referenceExit,
                                                                 QRVIMapTransformation* map) {
  // Without an edge or a map there is nothing to turn, which counts as success.
  if (!edge || !map) return S_OK;
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  if (!start) return E_FAIL;
  const QRVMathPoint point = edge->GetPointAt(QRVEdge::Start);
  const QRVMathVector tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));

  // The sense comes from the loop of the reference face that holds the edge, and stays 1 when no
  // loop does.
  short edgeSense = 1;
  for (QRVLoop* loop : reference->GetLoops())
    if (loop->Locate(edge, &edgeSense)) break;
  QRVSmBody tool(GetBody(), GetSoftwareConfiguration());
  // A face's normal may point to either side of the sheet, so each is multiplied by the sense of
  // its face in the body. Two faces in one plane with opposite senses then give the same direction
  // and an angle of zero.
  short referenceSense = 1, faceSense = 1;
  tool.GetCellOrientation(reference, referenceSense);
  tool.GetCellOrientation(face, faceSense);
  QRVMathDirection referenceNormal, faceNormal;
  if (FAILED(tool.GetNormalFace(point, reference, referenceNormal)) ||
      FAILED(tool.GetNormalFace(point, face, faceNormal)))
    return E_FAIL;

  const QRVMathVector a = static_cast<double>(referenceSense) * referenceNormal;
  const QRVMathVector b = static_cast<double>(faceSense) * faceNormal;
  const QRVMathVector along = static_cast<double>(edgeSense) * tangent;
  // The bend turns about the edge, so one direction of the frame runs along it. For a unit normal
  // n and a unit tangent u square to it, n ^ (n ^ u) is -u; the minus sign and the face's sense in
  // the last direction thus keep the frame right-handed for either sense.
  const QRVMathAxis frame(point, a, referenceNormal ^ along, -static_cast<double>(referenceSense) * along);
  const double theta = a.GetAngleTo(b);

  // This map exists only to work out the motion; it is attached to no face.
  const QRVIMapCylindric_var sharp = mapFactory->CreateMapTransformation(QRVMapCylindricType);
  if (!sharp) return E_FAIL;
  sharp->SetAngle(theta);
  // With a K-factor of 0.5, an angle of 1.5 and a thickness of 2, the flat length is 1.5. The
  // factor is looked up by the edge, since the edge is what stands in the list of bends.
  sharp->SetFlatLength(GetBendingKFactor(edge) * theta * _thickness);
  sharp->SetFrame(frame);
  // The motion is read after the angle, length and frame are set, and before the map leaves its
  // factory.
  map->SetPlacement(referenceExit * sharp->GetUnbendMotion());
  mapFactory->Remove(sharp);
  return S_OK;
}

// ---- Spreading the maps from face to face.

HRESULT QRVSmSingleCornerReliefInternalOperator::PropagateTransformations(
    QRVBody* support, QRVListPtrQRVCell& visited, QRVCell* reference, QRVIMapTransformation* base,
    const QRVListPtrQRVCell& toReach, const QRVListPtrQRVCell& sharpEdges,
    const QRVListPtrQRVCell& sharpFaces, QRVListPtrQRVCell& faces,
    QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVCell& remaining,
    QRVListPtrQRVCell& withoutTransformation) {
  // Handles the neighbours of one reference face, then calls itself from each neighbour that got a
  // map. The faces and maps it returns match by position; the rest of toReach comes back as not
  // reached or as having no map.
  faces.RemoveAll();
  transformations.RemoveAll();
  remaining.RemoveAll();
  withoutTransformation.RemoveAll();
  if (!reference || toReach.IsEmpty()) return S_OK;

  QRVListPtrQRVCell neighbours = NeighbourFaces(support, reference);
  for (int i = neighbours.Size(); i >= 1; --i) {
    // The list of visited faces is shared by the whole recursion. A neighbour is marked as soon as
    // it is seen, even if it isn't to be reached, so the spreading can't go round in circles and a
    // face is placed from a single reference.
    if (visited.Contains(neighbours[i]))
      neighbours.RemovePosition(i);
    else
      visited.Append(neighbours[i]);
  }
  // A dead end hands the whole list back, so that the caller can try it from another face.
  if (neighbours.IsEmpty()) {
    remaining = toReach;
    return S_OK;
  }

  // The edges and faces of the null radius bends run in parallel, with an edge repeated for each
  // face beside it. The position of the reference therefore gives an edge that it lies on.
  const int sharpPosition = sharpFaces.Locate(reference);
  QRVCell* referenceSharpEdge = sharpPosition ? sharpEdges[sharpPosition] : nullptr;

  HRESULT code = S_OK;
  QRVListPtrQRVCell level;
  QRVListPtrQRVIMapTransformation levelMaps;
  for (QRVCell* face : toReach) {
    // After a failure the faces still to come are handed back untried, while the maps already made
    // are still returned so that they can be released later.
    if (FAILED(code)) {
      remaining.Append(face);
      continue;
    }
    if (!neighbours.Contains(face)) {
      remaining.Append(face);
      continue;
    }
    QRVCell* sharp = nullptr;
    if (referenceSharpEdge) {
      // The face is reached across the sharp edge only if that same edge is also listed beside it.
      for (int i = 1; i <= sharpEdges.Size(); ++i)
        if (sharpEdges[i] == referenceSharpEdge && sharpFaces[i] == face) sharp = referenceSharpEdge;
    }
    QRVIMapTransformation* map = nullptr;
    code = ComputeFaceTransformation(reference, base, sharp, face, map);
    // A face without a map is set apart and not handed back as remaining, so it isn't tried again,
    // and nothing is reached through it.
    if (code == 1) {
      withoutTransformation.Append(face);
    } else if (SUCCEEDED(code)) {
      level.Append(face);
      levelMaps.Append(map);
    }
  }
  faces.Append(level);
  transformations.Append(levelMaps);

  // All direct neighbours have their maps before the search goes deeper, so a face next to the
  // reference is placed from it and not by a detour. The search stops when nothing remains.
  for (int i = 1; i <= level.Size() && SUCCEEDED(code) && !remaining.IsEmpty(); ++i) {
    QRVListPtrQRVCell deeperFaces, deeperRemaining, deeperWithout;
    QRVListPtrQRVIMapTransformation deeperMaps;
    // Each branch receives only what the branches before it left over. If three faces remain and
    // the first branch reaches two of them, the second looks for one.
    const QRVListPtrQRVCell stillToReach = remaining;
    code = PropagateTransformations(support, visited, level[i], levelMaps[i], stillToReach, sharpEdges,
                                    sharpFaces, deeperFaces, deeperMaps, deeperRemaining, deeperWithout);
    faces.Append(deeperFaces);
    transformations.Append(deeperMaps);
    withoutTransformation.Append(deeperWithout);
    remaining = deeperRemaining;
  }
  return code;
}

// A bend face's neighbours are the walls on both of its sides; any other face's, the support faces
// around it.
QRVListPtrQRVCell QRVSmSingleCornerReliefInternalOperator::NeighbourFaces(QRVBody* support,
                                                                          QRVCell* cell) const {
  // The order of the result doesn't decide which face gets a map: the caller walks its own list
  // and only asks whether a face is among the neighbours.
  QRVListPtrQRVCell neighbours;
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (face) {
    // The bend is read as a face of revolution, whose start and end faces are the two walls. Its
    // inner and free sides are left out.
    QRVSmRevolFace revolution(face, GetSoftwareConfiguration());
    QRVListPtrQRVCell startEdges, startFaces, endEdges, endFaces, innerEdges, innerFaces, freeFaces, curved;
    if (SUCCEEDED(revolution.GetSupportCells(support, startEdges, startFaces, endEdges, endFaces, innerEdges,
                                             innerFaces, freeFaces, curved))) {
      neighbours = startFaces;
      neighbours.Append(endFaces);
    }
  }
  // Also the way for a cell that is no face, and for a face on which the reading above failed or
  // found no walls.
  if (neighbours.IsEmpty()) {
    QRVListPtrQRVFace bounding;
    QRVSmBody(support, GetSoftwareConfiguration()).GetBoundingSupportFaces(cell, bounding);
    neighbours = AsCells(bounding);
  }
  neighbours.RemoveDuplicates();
  return neighbours;
}

// ---- The unfolded copy.

HRESULT QRVSmSingleCornerReliefInternalOperator::InitTransformedBody(const QRVListPtrQRVCell& bendingCells,
                                                                     QRVBody* support,
                                                                     QRVListPtrQRVCell& cells,
                                                                     QRVBody*& transformed) {
  // Unfolds the corner from nothing: chooses the face that stays, spreads the maps from it, builds
  // the copy and returns the images of the bends.
  RemoveTransformations();
  cells.RemoveAll();
  transformed = nullptr;

  QRVListPtrQRVSmCornerReliefFaces records;
  HRESULT code = GetBendingSupportFaces(support, bendingCells, records);
  // The records belong to this method. They are deleted on each early return and as soon as their
  // cells have been read.
  const auto forget = [&] {
    for (QRVSmCornerReliefFaces* record : records) delete record;
    records.RemoveAll();
  };
  if (FAILED(code) || records.IsEmpty()) {
    forget();
    return FAILED(code) ? code : E_FAIL;
  }
  // The face that stays in place is the first support face beside the first bend. Its map is made
  // without a base, so no motion is handed on to it.
  QRVCell* reference = records[1]->GetSupportNeighborFace1();
  QRVIMapTransformation* referenceMap = nullptr;
  code = ComputeFaceTransformation(records[1]->GetBendingFace1(), nullptr, nullptr, reference, referenceMap);
  // This also catches the code 1, which leaves the map null: without a map for the fixed face
  // there is nothing to spread from.
  if (FAILED(code) || !referenceMap) {
    forget();
    return FAILED(code) ? code : E_FAIL;
  }

  QRVSmBody tool(support, GetSoftwareConfiguration());
  QRVListPtrQRVCell toReach, sharpEdges, sharpFaces;
  // A bend that is a face has to be reached itself. A bend that is an edge is noted once for each
  // face beside it: edge e between A and B gives the edges e, e and the faces A, B.
  const auto reachBend = [&](QRVCell* bend) {
    QRVListPtrQRVFace bounding;
    tool.GetBoundingSupportFaces(bend, bounding);
    if (dynamic_cast<QRVEdge*>(bend)) {
      for (QRVFace* side : bounding) {
        sharpEdges.Append(bend);
        sharpFaces.Append(side);
      }
    } else {
      AppendOnce(toReach, bend);
    }
    for (QRVFace* side : bounding) AppendOnce(toReach, side);
  };
  for (QRVSmCornerReliefFaces* record : records) {
    reachBend(record->GetBendingFace1());
    reachBend(record->GetBendingFace2());
    QRVListPtrQRVCell supports;
    record->GetSupportFaces(supports);
    for (QRVCell* face : supports) AppendOnce(toReach, face);
  }
  forget();
  // The reference already has its map and must not get a second one.
  toReach.RemoveValue(reference);

  // Starting with the reference as visited keeps the search from coming back to it.
  QRVListPtrQRVCell visited{reference}, faces, remaining, without;
  QRVListPtrQRVIMapTransformation maps;
  code = PropagateTransformations(support, visited, reference, referenceMap, toReach, sharpEdges, sharpFaces,
                                  faces, maps, remaining, without);
  // The reference goes first, because BuildTransformedBody takes the first moved face as the one
  // whose side must be kept. The lists are filled before the code is tested, so that the maps of a
  // failed spread are still released.
  _transformedFaces.Append(reference);
  _transformations.Append(referenceMap);
  _transformedFaces.Append(faces);
  _transformations.Append(maps);
  if (FAILED(code)) return code;

  code = BuildTransformedBody(support, _transformedFaces, _transformations, _images, transformed);
  if (FAILED(code)) return code;

  for (QRVCell* cell : bendingCells) {
    const int position = _transformedFaces.Locate(cell);
    if (dynamic_cast<QRVFace*>(cell)) {
      // A face's image is found at the face's own position in _images.
      if (position && position <= _images.Size()) cells.Append(_images[position]);
      continue;
    }
    QRVListPtrQRVFace bounding;
    tool.GetBoundingSupportFaces(cell, bounding);
    // A bend of null radius has no face in the copy, so it is found there as the edges shared by
    // the images of the first and last mapped faces beside it.
    QRVCell* first = nullptr;
    QRVCell* last = nullptr;
    for (QRVFace* side : bounding) {
      const int at = _transformedFaces.Locate(side);
      if (!at || at > _images.Size()) continue;
      if (!first) first = _images[at];
      last = _images[at];
    }
    QRVListPtrQRVCell common;
    if (first && last) GetCommonEdges(first, last, common);
    cells.Append(common);
  }
  return code;
}

HRESULT QRVSmSingleCornerReliefInternalOperator::BuildTransformedBody(
    QRVBody* support, const QRVListPtrQRVCell& faces, const QRVListPtrQRVIMapTransformation& transformations,
    QRVListPtrQRVCell& images, QRVBody*& transformed) {
  // Copies the faces, lays them flat with their maps, and fills images with one entry for each
  // given face, in the same order.
  images.RemoveAll();
  transformed = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !support) return E_FAIL;
  // Serves only to follow faces and edges from the sheet into the copy, and ends with this method.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());

  // A bend of null size moves nothing: its face stays out of the copy, and its edge stands for it.
  QRVListPtrQRVCell moved = faces;
  QRVListPtrQRVIMapTransformation movedMaps = transformations;
  QRVListPtrQRVCell nullRadiusFaces;
  for (int i = moved.Size(); i >= 1; --i) {
    const QRVIMapCylindric_var bend = movedMaps[i];
    if (!bend || !movedMaps[i]->IsKindOf(QRVMapCylindricType)) continue;
    // A flat length under the resolution counts as none. Face and map leave together, so the two
    // lists stay in step.
    if (bend->GetFlatLength() >= GetResolution()) continue;
    nullRadiusFaces.Append(moved[i]);
    moved.RemovePosition(i);
    movedMaps.RemovePosition(i);
  }

  QRVSmBody tool(support, GetSoftwareConfiguration());
  QRVBody* oriented = nullptr;
  HRESULT code = tool.CreateOrientedBody(moved, oriented);
  if (!oriented) return FAILED(code) ? code : E_FAIL;
  QRVSmOwnedBody ownedOriented(*factory, oriented);

  code = TransformBody(topData, oriented, nullptr, nullptr, moved, movedMaps, FoldToUnfold, 0, transformed);
  if (FAILED(code) || !transformed) return FAILED(code) ? code : E_FAIL;

  QRVListPtrQRVCell assemble;
  // Parting the copy along these edges is optional: if there are none, or the step fails, the copy
  // goes on as it is.
  if (SUCCEEDED(GetAssembleEdges(oriented, transformed, journal.get(), moved, nullRadiusFaces, assemble)) &&
      !assemble.IsEmpty()) {
    auto cutJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData cutData(GetSoftwareConfiguration(), cutJournal.get());
    QRVBody* parted = nullptr;
    if (SUCCEEDED(Disassemble(cutData, transformed, nullptr, assemble, parted)) && parted) {
      RemoveBody(transformed);
      transformed = parted;
      // The journal of the cut is joined to the main one before new faces are looked up, so that
      // faces can be followed through both steps.
      journal->InsertJournal(cutJournal.release());
    }
  }

  QRVListPtrQRVCell newFaces;
  // The new faces are matched with the moved ones by position, as the loop below and the list of
  // images require.
  FindNewCells(journal.get(), QRVTypeCode::Face, moved, newFaces);
  const QRVIMapFactory_var mapFactory = CreateMapFactory();
  for (int i = 1; i <= moved.Size() && i <= newFaces.Size(); ++i)
    MapTransformedFace(mapFactory, moved[i], movedMaps[i], newFaces[i]);

  // The face that stays in place keeps its side: a copy turned over is turned back whole.
  if (!moved.IsEmpty() && !newFaces.IsEmpty() && newFaces[1]) {
    short before = 1, after = 1;
    tool.GetCellOrientation(moved[1], before);
    QRVSmBody(transformed, GetSoftwareConfiguration()).GetCellOrientation(newFaces[1], after);
    // The senses are 1 or -1, so a negative product means that the first face changed side.
    if (before * after < 0) {
      QRVSmBody turned(transformed, GetSoftwareConfiguration());
      QRVBody* inverse = nullptr;
      if (SUCCEEDED(turned.CreateInverseOrientationBody(inverse)) && inverse) {
        RemoveBody(transformed);
        transformed = inverse;
      }
    }
  }

  // One image per face keeps the positions equal to those of the faces, which CreateTransfoEdges
  // and InitTransformedBody rely on. A moved face beyond the end of the new faces gets a null
  // entry, not a gap.
  for (QRVCell* face : faces) {
    const int at = moved.Locate(face);
    if (at) {
      images.Append(at <= newFaces.Size() ? newFaces[at] : nullptr);
      continue;
    }
    QRVListPtrQRVCell supports1, supports2, edges;
    // A null radius bend takes an edge of the copy as its image; if none is found between its
    // supports, the journal is asked for one.
    GetNullRadiusEdges(support, face, moved, newFaces, supports1, supports2, edges);
    QRVCell* edgeImage = edges.IsEmpty() ? nullptr : edges[1];
    if (!edgeImage) FindNewCell(journal.get(), QRVTypeCode::Edge, face, edgeImage);
    images.Append(edgeImage);
  }
  return S_OK;
}

void QRVSmSingleCornerReliefInternalOperator::MapTransformedFace(QRVIMapFactory* mapFactory, QRVCell* face,
                                                                 QRVIMapTransformation* transformation,
                                                                 QRVCell* image) const {
  auto* source = dynamic_cast<QRVFace*>(face);
  auto* target = dynamic_cast<QRVFace*>(image);
  if (!source || !target) return;
  // The image gets the face type of its source only when it has none of its own, so a type already
  // carried over is not written again.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(target, type);
  if (type == QRVSmNoFaceType && SUCCEEDED(QRVSmExtractTools::GetFaceType(source, type)))
    QRVSmExtractTools::SetFaceType(target, type);
  if (!mapFactory || !transformation) return;
  QRVListPtrQRVIMapTransformation onImage;
  // A map is attached only to an image that carries none, so that the face doesn't end up with
  // two.
  mapFactory->GetMapObjects(target, onImage);
  if (onImage.IsEmpty()) transformation->Attach(target);
}

// ---- Carrying wires between the copy and the sheet.

HRESULT QRVSmSingleCornerReliefInternalOperator::CreateTransfoEdges(QRVBody* wire,
                                                                    QRVListPtrQRVSmRootTransfoEdge& edges) {
  // Gives each edge of a projected wire the map and the original face of the copy's face beneath
  // it. The caller must delete the records.
  edges.RemoveAll();
  if (!wire || !_transformedBody) return E_FAIL;
  QRVSmLyingCell lying(_transformedBody, nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  for (QRVCell* cell : wire->GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    lying.SetCell(edge);
    QRVListPtrQRVFace under;
    lying.GetFacesLyingOn(under);
    for (QRVFace* face : under) {
      // A position in _images is also the position of the original face and of its map. A face
      // beneath the edge that has no such position is passed over.
      const int at = _images.Locate(face);
      if (!at || at > _transformedFaces.Size() || at > _transformations.Size()) continue;
      QRVIMapTransformation* map = _transformations[at];
      edges.Append(
          new QRVSmTransfoEdge(edge, _transformedFaces[at], 0, nullptr, map, face->GetPersistentTag()));
      // One record per edge is enough: an edge on the border of two faces takes the first that has
      // a map.
      break;
    }
  }
  return S_OK;
}

HRESULT QRVSmSingleCornerReliefInternalOperator::GetWireExtremityFaces(
    QRVBody* wire, QRVBody* support, QRVListPtrQRVCell& reached,
    QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVCell& newFaces) {
  // Looks for open ends that stop where the unfolding stopped. Empty lists tell
  // ProjectThroughUnfolding that its wire is finished.
  reached.RemoveAll();
  transformations.RemoveAll();
  newFaces.RemoveAll();
  QRVListPtrQRVWire wires;
  if (FAILED(GetBodyWires(wire, wires))) return S_OK;
  for (QRVWire* domain : wires) {
    // A closed wire has no ends that could stop short.
    if (domain->IsClosed()) continue;
    QRVVertex* start = nullptr;
    QRVVertex* end = nullptr;
    domain->GetExtremities(start, end);
    // Both ends add to the same lists, so one face can be listed twice; the caller skips the
    // repeat.
    GetVertexFaces(start, support, reached, transformations, newFaces);
    GetVertexFaces(end, support, reached, transformations, newFaces);
  }
  return S_OK;
}

HRESULT QRVSmSingleCornerReliefInternalOperator::GetVertexFaces(
    QRVVertex* vertex, QRVBody* support, QRVListPtrQRVCell& reached,
    QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVCell& newFaces) {
  if (!vertex || !support) return E_FAIL;
  QRVSmLyingCell lying(support, vertex);
  lying.SetConfig(GetSoftwareConfiguration());
  QRVListPtrQRVCell supportCells, edges;
  QRVListPtrQRVFace skinFaces, otherFaces;
  lying.GetFacesLyingOn(supportCells, edges, skinFaces, otherFaces);
  // An end that lies on a face of this last list asks for no further unfolding.
  if (!otherFaces.IsEmpty()) return S_OK;

  QRVListPtrQRVCell here;
  QRVListPtrQRVIMapTransformation hereMaps;
  QRVListPtrQRVCell fresh;
  // Splits the faces at the end point into those that already have a map and those that don't. If
  // all have one, nothing is added and the wire may end here.
  for (QRVFace* face : skinFaces) {
    const int at = _transformedFaces.Locate(face);
    if (at && at <= _transformations.Size()) {
      here.Append(face);
      hereMaps.Append(_transformations[at]);
    } else {
      AppendOnce(fresh, static_cast<QRVCell*>(face));
    }
  }
  // With one face of each sort the pair is plain, and the test for neighbours is not needed.
  if (here.Size() == 1 && fresh.Size() == 1) {
    reached.Append(here[1]);
    transformations.Append(hereMaps[1]);
    newFaces.Append(fresh[1]);
    return S_OK;
  }
  QRVSmBody tool(support, GetSoftwareConfiguration());
  // With several faces, a new one is paired with a mapped face only if the two are neighbours.
  // Given A and B mapped and C new beside B alone, the result is the single pair B and C.
  for (int i = 1; i <= here.Size(); ++i) {
    QRVListPtrQRVFace bounding;
    tool.GetBoundingSupportFaces(here[i], bounding);
    // Goes backwards because a paired face is removed, so that it is not added again from another
    // mapped neighbour. The cast relies on the list having been filled from faces above.
    for (int j = fresh.Size(); j >= 1; --j) {
      if (!bounding.Contains(static_cast<QRVFace*>(fresh[j]))) continue;
      reached.Append(here[i]);
      transformations.Append(hereMaps[i]);
      newFaces.Append(fresh[j]);
      fresh.RemovePosition(j);
    }
  }
  return S_OK;
}
