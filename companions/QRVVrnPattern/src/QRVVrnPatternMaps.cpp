#include "QRVVrnPatternMaps.h"

#include <map>
#include <memory>

#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVMapFactory.h"
#include "QRVMapManager.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTransformationBuildTools.h"
#include "QRVVertex.h"

namespace {

// A cylindrical bend moved by a reflection has a frame of the other hand. Its formulas read the frame
// direction by direction, so the same images come from the right-handed frame with the third direction
// turned over: the height along it changes sign on both sides at once.
void MakeRightHanded(const QRVIMapTransformation_var& map) {
  const QRVIMapCylindric_var bend(map.Get());
  if (!bend) return;
  const QRVMathAxis frame = bend->GetFrame();
  if (frame.IsDirect()) return;
  const QRVMathVector x = frame.GetFirstDirection(), y = frame.GetSecondDirection();
  bend->SetFrame(QRVMathAxis(frame.GetOrigin(), x, y, x ^ y));
}

// The types and links of one view's copies, from the item's faces at the same positions.
void CarryTypesAndLinks(const QRVVrnPatternCopyFaces& faces, QRVVrnPatternCopyMaps& result) {
  for (int p = 1; p <= faces.sources.Size() && p <= faces.copies.Size(); ++p) {
    QRVFace *source = faces.sources[p], *copy = faces.copies[p];
    if (!source || !copy) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(source, type);
    if (type != QRVSmNoFaceType && SUCCEEDED(QRVSmExtractTools::SetFaceType(copy, type))) ++result.typedFaces;
    bool linked = false;
    for (QRVFace* other : QRVSmTransformationBuildTools::LinkedAcross(source))
      for (QRVFace* otherCopy : faces.CopiesOf(other))
        linked = SUCCEEDED(QRVSmExtractTools::SetLinkedFaces(copy, otherCopy)) || linked;
    if (linked) ++result.linkedFaces;
  }
}

// How far the point lies from the face: from its surface, or infinitely far outside its box.
double DistanceToFace(const QRVMathPoint& point, QRVFace* face, double tolerance) {
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !face->GetBoundingBox().IsContaining(point, tolerance)) return QRVMathInfinite;
  return QRVDistanceMin(point, *surface).GetDistance();
}

// Whether every vertex of the face, moved, lies on the other face's surface inside its box: a copy, or a
// piece of one, and not a face that slid along the other.
bool VerticesLieOn(QRVFace* face, const QRVMathTransformation& motion, QRVFace* other, double tolerance) {
  for (QRVCell* cell : face->GetAllCells(0))
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell);
        !vertex || DistanceToFace(motion * vertex->GetMathPoint(), other, tolerance) > tolerance)
      return false;
  return true;
}

// Whether the face lies on the other: its own point is on the other's surface, inside its box.
bool LiesOn(QRVFace* face, QRVFace* other, double tolerance) {
  return face && other &&
         (face == other || DistanceToFace(face->GetOwnPoint(), other, tolerance) <= tolerance);
}

// The copies of a cell the map is attached to, in whichever view holds it.
QRVListPtrQRVFace CopiesOfCell(const QRVVrnPatternCopy& copy, QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVListPtrQRVFace copies = copy.flat.CopiesOf(face);
  copies.Append(copy.folded.CopiesOf(face));
  return copies;
}

// Puts a map's clone on the copies of the cells the map is attached to, in the graph and, active, in the
// copy's maps.
void Adopt(const QRVIMapTransformation_var& clone, QRVIMapTransformation* map, const QRVVrnPatternCopy& copy,
           QRVIMapGraph* graph, QRVVrnPatternCopyMaps& result) {
  for (QRVCell* cell : map->GetAttachedCells())
    for (QRVFace* attached : CopiesOfCell(copy, cell)) clone->Attach(attached, 0);
  if (graph) graph->AddMap(clone.Get());
  clone->SetActivation(1);
  clone->AddRef();
  result.maps.Append(clone.Get());
}

// The item's map for one of its faces: the one the item finds on it, else one of the item's own maps
// attached to a face that it lies on, which the face's copy is to carry as well. A map of another
// feature (a wall's, found on a face the item shares with it) is not the item's to copy.
QRVIMapTransformation* ItemMapOf(const QRVIZLPTransformation_var& item,
                                 const QRVListPtrQRVIMapTransformation& own, QRVFace* face, bool& lyingOn) {
  lyingOn = false;
  QRVIMapTransformation* map = nullptr;
  if (item->FindTransformation(face, map, 0) && map && (own.IsEmpty() || own.Contains(map))) return map;
  constexpr double OnFace = 1e-4;
  lyingOn = true;
  for (QRVIMapTransformation* candidate : own)
    for (QRVCell* cell : candidate ? candidate->GetAttachedCells() : QRVList<QRVCell*>())
      if (LiesOn(face, dynamic_cast<QRVFace*>(cell), OnFace)) return candidate;
  return nullptr;
}

}  // namespace

QRVFace* QRVVrnPatternCopyFaces::CopyOf(const QRVFace* source) const {
  if (!source) return nullptr;
  const int position = sources.Locate(const_cast<QRVFace*>(source));
  return position >= 1 && position <= copies.Size() ? copies[position] : nullptr;
}

QRVListPtrQRVFace QRVVrnPatternCopyFaces::CopiesOf(const QRVFace* source) const {
  QRVListPtrQRVFace found;
  if (!source) return found;
  for (int p = 1; p <= sources.Size() && p <= copies.Size(); ++p)
    if (sources[p] == source && copies[p]) found.Append(copies[p]);
  return found;
}

QRVVrnPatternCopyMaps::~QRVVrnPatternCopyMaps() {
  for (QRVIMapTransformation* map : maps)
    if (map) map->Release();
}

QRVListPtrQRVIMapTransformation QRVVrnPatternCopyMaps::Release() {
  QRVListPtrQRVIMapTransformation given = maps;
  maps.RemoveAll();
  return given;
}

bool QRVVrnPatternMaps::IsReflection(const QRVMathTransformation& motion) {
  return motion.GetMatrix().Determinant() < 0;
}

QRVIMapTransformation_var QRVVrnPatternMaps::CloneMap(QRVGeoFactory* factory, QRVTopData* topData,
                                                      const QRVIMapTransformation* map,
                                                      const QRVMathTransformation& folded,
                                                      const QRVMathTransformation& flat) {
  if (!factory || !map) return nullptr;
  QRVMathTransformation inverse;
  if (FAILED(folded.GetInverse(inverse)) || FAILED(flat.GetInverse(inverse))) return nullptr;
  // The folded side first, map folded^-1, then the flat side, flat map folded^-1.
  QRVMapManager manager(factory, topData);
  manager.SetOptions(QRVMapManager::FoldedSideOnly);
  const QRVIMapTransformation_var back = manager.CreateClone(map, folded, 1);
  if (!back) return nullptr;
  manager.SetOptions(QRVMapManager::FlatSideOnly);
  QRVIMapTransformation_var moved = manager.CreateClone(back.Get(), flat, 1);
  if (!moved) return nullptr;
  if (IsReflection(folded)) MakeRightHanded(moved);
  return moved;
}

HRESULT QRVVrnPatternMaps::GroupCopies(QRVKBWJournalList* journal, const QRVListPtrQRVKBWJournalInfo& infos,
                                       std::vector<QRVVrnPatternCopyFaces>& copies) {
  copies.assign(static_cast<std::size_t>(infos.Size()), QRVVrnPatternCopyFaces());
  if (!journal) return E_INVALIDARG;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (entry->GetType() == QRVKBWJournal::Nested) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        std::vector<QRVVrnPatternCopyFaces> inner;
        GroupCopies(nested, infos, inner);
        for (std::size_t k = 0; k < inner.size(); ++k) {
          copies[k].sources.Append(inner[k].sources);
          copies[k].copies.Append(inner[k].copies);
        }
      }
      continue;
    }
    const auto* order = dynamic_cast<const QRVKBWJournalItem*>(entry);
    if (!order || order->GetType() != QRVKBWJournal::Creation) continue;
    const QRVKBWJournalInfo* info = order->GetAssociatedInfo();
    if (!info) continue;
    for (int k = 1; k <= infos.Size(); ++k) {
      if (!infos[k] || infos[k]->GetName() != info->GetName()) continue;
      // Only orders of one face from one face pair a face with its copy.
      QRVFace *source = nullptr, *copy = nullptr;
      for (QRVGeometry* object : order->GetFirstObjs())
        if (auto* face = dynamic_cast<QRVFace*>(object)) source = face;
      for (QRVGeometry* object : order->GetLastObjs())
        if (auto* face = dynamic_cast<QRVFace*>(object)) copy = face;
      if (source && copy) {
        copies[k - 1].sources.Append(source);
        copies[k - 1].copies.Append(copy);
      }
      break;
    }
  }
  return S_OK;
}

HRESULT QRVVrnPatternMaps::ReportCopy(const QRVIZLPTransformation_var& item, const QRVVrnPatternCopy& copy,
                                      QRVGeoFactory* factory, QRVTopData* topData, QRVIMapGraph* graph,
                                      QRVVrnPatternCopyMaps& result) {
  if (!item || !factory) return E_INVALIDARG;
  CarryTypesAndLinks(copy.folded, result);
  CarryTypesAndLinks(copy.flat, result);

  // Each map of the item once, whichever faces of either view it is found on. Its clone goes on the copies
  // of the cells it is attached to, and on the copies of the faces it was found for.
  QRVListPtrQRVIMapTransformation own;
  item->GetTransformation(own);
  std::map<QRVIMapTransformation*, QRVIMapTransformation_var> clones;
  HRESULT code = S_OK;
  for (const QRVVrnPatternCopyFaces* faces : {&copy.flat, &copy.folded})
    for (int p = 1; p <= faces->sources.Size() && p <= faces->copies.Size(); ++p) {
      QRVFace *source = faces->sources[p], *image = faces->copies[p];
      bool lyingOn = false;
      QRVIMapTransformation* map = source && image ? ItemMapOf(item, own, source, lyingOn) : nullptr;
      if (!map) continue;
      auto known = clones.find(map);
      if (known == clones.end()) {
        QRVIMapTransformation_var clone = CloneMap(factory, topData, map, copy.foldedMotion, copy.flatMotion);
        known = clones.emplace(map, clone).first;
        if (!clone) {
          code = E_FAIL;
          continue;
        }
        Adopt(clone, map, copy, graph, result);
      }
      if (lyingOn && known->second && !known->second->GetAttachedCells().Contains(image))
        known->second->Attach(image, 0);
    }
  return code;
}

QRVVrnPatternCopyFaces QRVVrnPatternMaps::PairByMotion(const QRVListPtrQRVFace& itemFaces,
                                                       const QRVListPtrQRVFace& candidates,
                                                       const QRVMathTransformation& motion,
                                                       double tolerance) {
  QRVVrnPatternCopyFaces pairs;
  QRVMathTransformation back;
  if (FAILED(motion.GetInverse(back))) return pairs;
  for (QRVFace* candidate : candidates) {
    if (!candidate) continue;
    const QRVMathPoint returned = back * candidate->GetOwnPoint();
    QRVFace* nearest = nullptr;
    double best = tolerance;
    for (QRVFace* face : itemFaces) {
      if (!face) continue;
      const double distance = DistanceToFace(returned, face, tolerance);
      if (distance > best || DistanceToFace(motion * face->GetOwnPoint(), candidate, tolerance) > tolerance ||
          !VerticesLieOn(candidate, back, face, tolerance))
        continue;
      nearest = face;
      best = distance;
    }
    if (!nearest) continue;
    pairs.sources.Append(nearest);
    pairs.copies.Append(candidate);
  }
  return pairs;
}

HRESULT QRVVrnPatternMaps::ReportCopies(const QRVIZLPTransformation_var& item,
                                        QRVKBWJournalList* foldedJournal, QRVKBWJournalList* flatJournal,
                                        const QRVListPtrQRVKBWJournalInfo& infos,
                                        const std::vector<QRVMathTransformation>& foldedMotions,
                                        const std::vector<QRVMathTransformation>& flatMotions,
                                        QRVGeoFactory* factory, QRVTopData* topData, QRVIMapGraph* graph,
                                        QRVListPtrQRVIMapTransformation& maps) {
  if (!item || !factory || !foldedJournal || !flatJournal) return E_INVALIDARG;
  std::vector<QRVVrnPatternCopyFaces> folded, flat;
  GroupCopies(foldedJournal, infos, folded);
  GroupCopies(flatJournal, infos, flat);
  HRESULT code = S_OK;
  for (std::size_t k = 0; k < folded.size(); ++k) {
    if (k >= foldedMotions.size() || k >= flatMotions.size()) {
      code = E_INVALIDARG;
      break;
    }
    QRVVrnPatternCopy copy;
    copy.folded = folded[k];
    copy.flat = flat[k];
    copy.foldedMotion = foldedMotions[k];
    copy.flatMotion = flatMotions[k];
    QRVVrnPatternCopyMaps made;
    if (FAILED(ReportCopy(item, copy, factory, topData, graph, made))) code = E_FAIL;
    maps.Append(made.Release());
  }
  return code;
}

HRESULT QRVVrnPatternMaps::ReportWholeCopy(QRVIMapFactory* container, const QRVVrnPatternCopy& copy,
                                           QRVGeoFactory* factory, QRVTopData* topData, QRVIMapGraph* graph,
                                           QRVVrnPatternCopyMaps& result) {
  if (!container || !factory) return E_INVALIDARG;
  CarryTypesAndLinks(copy.folded, result);
  CarryTypesAndLinks(copy.flat, result);
  // Each map once, whichever copied face of either view it is found on.
  std::map<QRVIMapTransformation*, QRVIMapTransformation_var> clones;
  HRESULT code = S_OK;
  for (const QRVVrnPatternCopyFaces* faces : {&copy.folded, &copy.flat})
    for (int p = 1; p <= faces->sources.Size() && p <= faces->copies.Size(); ++p) {
      QRVFace* source = faces->sources[p];
      if (!source || !faces->copies[p]) continue;
      QRVListPtrQRVIMapTransformation found;
      if (FAILED(container->GetMapObjects(source, found, 0))) {
        QRVError::QRVCleanLastError();
        continue;
      }
      for (QRVIMapTransformation* map : found) {
        if (!map || clones.count(map)) continue;
        QRVIMapTransformation_var clone = CloneMap(factory, topData, map, copy.foldedMotion, copy.flatMotion);
        clones.emplace(map, clone);
        if (!clone) {
          code = E_FAIL;
          continue;
        }
        Adopt(clone, map, copy, graph, result);
      }
    }
  return code;
}
