#include "QRVVrnPatternMaps.h"

#include <map>

#include "QRVKBWJournalItem.h"
#include "QRVMapManager.h"
#include "QRVSmExtractTools.h"

namespace {

// The faces linked to the face across the thickness: its one opposite face, or the group's others.
QRVListPtrQRVFace LinkedTo(QRVFace* face) {
  QRVListPtrQRVFace linked;
  QRVFace* opposite = nullptr;
  QRVSmExtractTools::GetLinkedFace(face, opposite);
  if (opposite)
    linked.Append(opposite);
  else
    QRVSmExtractTools::GetLinkedFaces(face, linked);
  return linked;
}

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
  for (QRVFace* source : faces.sources) {
    QRVFace* copy = faces.CopyOf(source);
    if (!copy) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(source, type);
    if (type != QRVSmNoFaceType && SUCCEEDED(QRVSmExtractTools::SetFaceType(copy, type))) ++result.typedFaces;
    bool linked = false;
    for (QRVFace* other : LinkedTo(source))
      if (QRVFace* otherCopy = faces.CopyOf(other))
        linked = SUCCEEDED(QRVSmExtractTools::SetLinkedFaces(copy, otherCopy)) || linked;
    if (linked) ++result.linkedFaces;
  }
}

// The copy of a cell the map is attached to, in whichever view holds it.
QRVFace* CopyOfCell(const QRVVrnPatternCopy& copy, QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return nullptr;
  if (QRVFace* found = copy.flat.CopyOf(face)) return found;
  return copy.folded.CopyOf(face);
}

}  // namespace

QRVFace* QRVVrnPatternCopyFaces::CopyOf(const QRVFace* source) const {
  if (!source) return nullptr;
  const int position = sources.Locate(const_cast<QRVFace*>(source));
  return position >= 1 && position <= copies.Size() ? copies[position] : nullptr;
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

  // Each map of the item once, whichever faces of either view it is found on.
  std::map<QRVIMapTransformation*, QRVIMapTransformation_var> clones;
  HRESULT code = S_OK;
  for (const QRVVrnPatternCopyFaces* faces : {&copy.flat, &copy.folded})
    for (QRVFace* source : faces->sources) {
      QRVIMapTransformation* map = nullptr;
      if (!faces->CopyOf(source) || !item->FindTransformation(source, map, 0) || !map) continue;
      if (clones.count(map)) continue;
      QRVIMapTransformation_var clone = CloneMap(factory, topData, map, copy.foldedMotion, copy.flatMotion);
      clones[map] = clone;
      if (!clone) {
        code = E_FAIL;
        continue;
      }
      for (QRVCell* cell : map->GetAttachedCells())
        if (QRVFace* image = CopyOfCell(copy, cell)) clone->Attach(image, 0);
      if (graph) graph->AddMap(clone.Get());
      clone->SetActivation(1);
      clone->AddRef();
      result.maps.Append(clone.Get());
    }
  return code;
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
