// Which of a feature's maps applies to a face or a cell. The two faces of a linked pair across the
// thickness share their maps, and where several maps apply the one that the feature itself (or the
// nearest earlier feature) stores wins.
#include <utility>

#include "QRVBody.h"
#include "QRVEZLPTransformation.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVMapTopTools.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopCopies.h"

namespace {

// A map with the face that carries it.
struct CarriedMap {
  QRVIMapTransformation* map;
  QRVFace* face;
};

void AppendMapsOf(const QRVIMapFactory& factory, QRVFace* face, QRVList<CarriedMap>& carried) {
  QRVListPtrQRVIMapTransformation maps;
  factory.GetMapObjects(face, maps, 0);
  for (QRVIMapTransformation* map : maps) {
    bool known = false;
    for (const CarriedMap& entry : carried) known = known || entry.map == map;
    if (!known) carried.Append({map, face});
  }
}

// The maps on the face, then those on the faces linked to it.
QRVList<CarriedMap> MapsAround(const QRVIMapFactory& factory, QRVFace* face) {
  QRVList<CarriedMap> carried;
  AppendMapsOf(factory, face, carried);
  QRVFace* linked = nullptr;
  if (FAILED(QRVSmExtractTools::GetLinkedFace(face, linked))) return carried;
  if (linked) {
    AppendMapsOf(factory, linked, carried);
    return carried;
  }
  QRVListPtrQRVFace links;
  QRVSmExtractTools::GetLinkedFaces(face, links);
  for (QRVFace* other : links) AppendMapsOf(factory, other, carried);
  return carried;
}

[[noreturn]] void ThrowMappingError() {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001", __FILE__, __LINE__));
  throw QRVException(error);
}

// Attaches the map to the image unless it carries it already; another map there is an error.
void AttachOnce(QRVIMapFactory& factory, QRVIMapTransformation* map, QRVCell* image) {
  QRVListPtrQRVIMapTransformation carried;
  factory.GetMapObjects(image, carried, 0);
  if (carried.Size() > 1 || (carried.Size() == 1 && carried[1] != map)) ThrowMappingError();
  if (carried.IsEmpty() && FAILED(map->Attach(image))) ThrowMappingError();
}

QRVIMapTransformation* Referenced(QRVIMapTransformation* map, int addReference) {
  if (map && addReference) map->AddRef();
  return map;
}

// The rank of the last of the maps that the table holds, or 0.
int RankIn(const QRVMapHashTable& table, const QRVListPtrQRVIMapTransformation& maps) {
  for (int rank = maps.Size(); rank >= 1; --rank)
    if (table.Locate(maps[rank])) return rank;
  return 0;
}

}  // namespace

QRVIMapObject* QRVEZLPTransformation::GetMapObject(QRVFace* face) {
  QRVIMapTransformation* map = nullptr;
  FindTransformation(face, map, 0);
  return map;
}

QRVFace* QRVEZLPTransformation::FindTransformation(QRVFace* face, QRVIMapTransformation*& transformation,
                                                   int addReference) {
  if (!face) return nullptr;
  transformation = nullptr;
  QRVIMapFactory_var factory;
  if (FAILED(GetMapFactory(factory))) return nullptr;
  const QRVList<CarriedMap> carried = MapsAround(*factory, face);
  if (carried.IsEmpty()) return nullptr;

  int rank = 1;
  if (carried.Size() > 1) {
    QRVListPtrQRVIMapTransformation maps;
    for (const CarriedMap& entry : carried) maps.Append(entry.map);
    Solve(maps, rank);
  }
  transformation = Referenced(carried[rank].map, addReference);
  return carried[rank].face;
}

// Around a cell that is no face, a map of type 1 is preferred, then the last foreign one, then the first
// found. The face answered is null for a map found on a side face.
QRVFace* QRVEZLPTransformation::FindTransformation(QRVCell* cell, QRVBody* body,
                                                   QRVIMapTransformation*& transformation, int addReference) {
  if (!cell) return nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell))
    return FindTransformation(face, transformation, addReference);
  transformation = nullptr;

  QRVList<CarriedMap> found;
  QRVListPtrQRVFace around;
  QRVSmBody(body, nullptr).GetBoundingFaces(cell, around);
  for (QRVFace* face : around) {
    QRVIMapTransformation* map = nullptr;
    QRVFace* carrier = FindTransformation(face, map, 0);
    if (!map) continue;
    bool known = false;
    for (const CarriedMap& entry : found) known = known || entry.map == map;
    if (known) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    found.Append({map, type == QRVSmNoFaceType ? nullptr : carrier});
  }
  if (found.IsEmpty()) return nullptr;

  const CarriedMap* chosen = &found[1];
  const CarriedMap* lastForeign = nullptr;
  const CarriedMap* analytic = nullptr;
  for (const CarriedMap& entry : found) {
    if (!analytic && entry.map->IsKindOf(QRVMapAnalyticType)) analytic = &entry;
    if (entry.map->IsKindOf(QRVMapForeignType)) lastForeign = &entry;
  }
  if (analytic)
    chosen = analytic;
  else if (lastForeign)
    chosen = lastForeign;
  transformation = Referenced(chosen->map, addReference);
  return chosen->face;
}

HRESULT QRVEZLPTransformation::Solve(const QRVListPtrQRVIMapTransformation& maps, int& rank) {
  rank = 1;
  if (maps.IsEmpty()) return E_FAIL;
  if (const int own = RankIn(*GetTransformation(), maps)) {
    rank = own;
    return S_OK;
  }
  // Walk the earlier sheet features back, the first active one that stores one of the maps deciding. A
  // feature in the tool of a generative feature walks from the feature that stands for it in the body:
  // the generative feature itself for the first one it generates, which is the first candidate.
  QRVISpecObject_var feature = Feature();
  if (const QRVIZLP_InsideGenerative_var inside(feature.Get()); inside) {
    QRVISpecObject_var standing;
    if (SUCCEEDED(inside->GetComponentSpec(standing)) && standing) feature = standing;
  }
  bool first = feature.Get() != Feature().Get();
  for (QRVIShapeFeatureBody_var step(feature.Get()); step || first; step = feature.Get()) {
    if (!first) feature = step->GetPreviousShapeFeature();
    first = false;
    if (!feature) break;
    const QRVIZLPTransformation_var candidate(feature.Get());
    auto* implementation = candidate ? dynamic_cast<QRVEZLPTransformation*>(candidate.Get()) : nullptr;
    if (!implementation) continue;
    if (const QRVIMechanicalProperties_var properties(feature.Get()); properties && properties->IsInactive())
      continue;
    if (const int earlier = RankIn(*implementation->GetTransformation(), maps)) {
      rank = earlier;
      break;
    }
  }
  return S_OK;
}

int QRVEZLPTransformation::GetAllTransformations(QRVIMapFactory* factory, QRVCell* cell,
                                                 QRVListPtrQRVIMapTransformation& maps) {
  maps.RemoveAll();
  if (!factory || !cell) return 0;
  factory->GetMapObjects(cell, maps, 0);
  if (maps.IsEmpty()) return 0;
  QRVFace* linked = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell);
      face && SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, linked))) {
    QRVListPtrQRVIMapTransformation more;
    factory->GetMapObjects(linked, more, 0);
    for (QRVIMapTransformation* map : more)
      if (!maps.Contains(map)) maps.Append(map);
  }
  return maps.Size();
}

HRESULT QRVEZLPTransformation::GetRigidAbsoluteMathTransformation(QRVFace* face, int mode,
                                                                  QRVMathTransformation& motion,
                                                                  QRVFace** opposite) {
  motion = QRVMathTransformation();
  if (opposite) *opposite = nullptr;
  QRVIMapTransformation* map = nullptr;
  QRVFace* carrier = FindTransformation(face, map, 0);
  if (!map || !map->IsKindOf(QRVMapRigidType)) return E_FAIL;
  motion = map->GetPlacement();
  if (mode == UnfoldToFold) {
    QRVMathTransformation inverse;
    motion.GetInverse(inverse);
    motion = inverse;
  }
  if (opposite) {
    if (carrier == face)
      QRVSmExtractTools::GetLinkedFace(face, *opposite);
    else
      *opposite = carrier;
  }
  return S_OK;
}

// The other maps of the body's faces are detached while the platform moves the body, so that each
// moved face carries the clone of the one map that applies to it.
HRESULT QRVEZLPTransformation::SmartTransformation(QRVIMapTransformation* transformation, QRVTopData* topData,
                                                   QRVBody* body, QRVFace* face, int option,
                                                   QRVBody*& result) {
  result = nullptr;
  if (!transformation || !body) return E_FAIL;
  QRVIMapFactory_var factory;
  if (const HRESULT code = GetMapFactory(factory); FAILED(code)) return code;
  QRVMapTopTools tools(body->GetFactory(), topData);

  QRVList<CarriedMap> setAside;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  for (int position = faces.Size(); position >= 1; --position) {
    auto* bodyFace = static_cast<QRVFace*>(faces[position]);
    QRVListPtrQRVIMapTransformation maps;
    factory->GetMapObjects(bodyFace, maps, 0);
    if (maps.Size() < 2) continue;
    int rank = 1;
    if (const HRESULT code = Solve(maps, rank); FAILED(code)) return code;
    for (int other = 1; other <= maps.Size(); ++other)
      if (other != rank) setAside.Append({maps[other], bodyFace});
  }
  for (int position = setAside.Size(); position >= 1; --position) {
    if (SUCCEEDED(setAside[position].map->Detach(setAside[position].face))) continue;
    for (int back = position; back <= setAside.Size(); ++back)
      setAside[back].map->Attach(setAside[back].face);
    return E_FAIL;
  }

  QRVProtect(
      [&] {
        result = tools.SmartTransformation(transformation, body, face,
                                           static_cast<QRVMapTransformationMode>(option));
        if (result) tools.InsertJournal();
        return S_OK;
      },
      __FILE__, __LINE__);

  int nErrors = 0;
  for (const CarriedMap& entry : setAside) nErrors += FAILED(entry.map->Attach(entry.face)) ? 1 : 0;
  QRV_ASSERT(1 > nErrors);
  return result ? S_OK : E_FAIL;
}

// A copy of the body in which every followed cell carries the one map that applies to its source: the
// copy starts without maps, and each followed cell and the face its map was found on get it.
HRESULT QRVEZLPTransformation::ResolveTransformationOnBody(QRVBody* body, QRVTopData* topData,
                                                           QRVBody*& result, QRVBody* cellsToKeep) {
  result = nullptr;
  if (!body || !topData || !topData->GetSoftwareConfiguration()) return E_FAIL;
  QRVSoftwareConfiguration* configuration = topData->GetSoftwareConfiguration();
  QRVIMapFactory_var factory = QRVCreateMapContainer(body->GetFactory(), configuration);
  QRVList<QRVCell*> followed;
  QRVMapTopTools::GetFollowedCells(body, followed);
  if (!factory || followed.IsEmpty()) return E_FAIL;
  if (cellsToKeep) {
    // Only the cells under the cells to keep are carried over.
    QRVList<QRVCell*> kept;
    for (QRVCell* cell : followed)
      for (QRVCell* keep : cellsToKeep->GetAllCells())
        if (keep == cell || keep->GetAllCarriers().Contains(cell)) {
          kept.Append(cell);
          break;
        }
    followed = kept;
  }

  auto journal = topData->GetJournal() ? std::make_unique<QRVKBWJournalList>(configuration) : nullptr;
  QRVTopData local(configuration, nullptr);
  std::unique_ptr<QRVDynTransformation> copy(QRVCreateDynTransformation(body->GetFactory(), &local, body));
  const HRESULT code = QRVProtect(
      [&] {
        copy->Run();
        QRVBody* image = copy->GetResult();
        if (!image) ThrowMappingError();
        for (QRVCell* cell : followed) {
          QRVCell* cellImage = copy->GetImage(cell);
          if (!cellImage) ThrowMappingError();
          QRVListPtrQRVIMapTransformation carried;
          factory->GetMapObjects(cellImage, carried, 0);
          if (carried.Size() > 1) ThrowMappingError();
          if (carried.IsEmpty()) {
            QRVIMapTransformation* map = nullptr;
            auto* face = dynamic_cast<QRVFace*>(cell);
            QRVFace* carrier = face ? FindTransformation(face, map, 0) : nullptr;
            if (!map != !carrier) ThrowMappingError();
            if (map) {
              AttachOnce(*factory, map, cellImage);
              if (carrier != cell)
                if (QRVCell* carrierImage = copy->GetImage(carrier)) AttachOnce(*factory, map, carrierImage);
            }
          }
          if (journal) journal->Report(QRVKBWJournal::Modification, cell, cellImage);
        }
        return S_OK;
      },
      __FILE__, __LINE__);
  // The copy is the caller's once every followed cell has its map.
  QRVSmOwnedBody image(*body->GetFactory(), copy->GetResult());
  if (FAILED(code)) return E_FAIL;
  result = image.Release();
  if (journal) {
    topData->GetJournal()->InsertJournal(journal.release());
    topData->GetJournal()->Tass();
  }
  return S_OK;
}
