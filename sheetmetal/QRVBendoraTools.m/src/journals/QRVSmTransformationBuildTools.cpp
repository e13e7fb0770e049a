/*
 * Carries sheet metal data from source faces onto the copies that each instance makes of them. The
 * journal's creation orders are sorted by instance into two parallel lists of face lists: position
 * k stands for the k-th info, and inside it a source and its copy share a position.
 * ReportAttributes fills these lists and uses them to copy face types, links and either unfold
 * data or maps. ReportFacesViews expects them filled and pairs their copies with those of a second
 * journal. The inner lists are allocated here and go through CleanFaceList.
 */
#include "QRVSmTransformationBuildTools.h"

#include <cstring>
#include <memory>

#include "QRVKBWAttribute.h"
#include "QRVMapManager.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVZLPManageUnfoldData.h"

namespace {
// The map manager's options of the three clones of a map for a copy: the first two, of one side each, are
// held still by the no-motion bit; the third moves the map onto the copy on both sides.
constexpr int FoldedSideHeld = QRVMapManager::NoMotion | QRVMapManager::FoldedSideOnly;
constexpr int FlatSideHeld = QRVMapManager::NoMotion | QRVMapManager::FlatSideOnly;
constexpr int BothSidesMoved = 0x40;

QRVListPtrQRVFace* ListAt(QRVListPtrListPOfQRVFace* lists, int k) {
  return lists && k >= 1 && k <= lists->Size() ? (*lists)[k] : nullptr;
}

// The copy of the face in instance k: the face at the same position of the second list.
QRVFace* CopyIn(QRVListPtrListPOfQRVFace* firstLists, QRVListPtrListPOfQRVFace* secondLists, int k,
                const QRVCell* face) {
  QRVListPtrQRVFace* sources = ListAt(firstLists, k);
  QRVListPtrQRVFace* copies = ListAt(secondLists, k);
  if (!sources || !copies) return nullptr;
  // The casts serve only for the search. A face that the instance did not copy is not located, and
  // the range test turns that into null. With sources F1, F2 and copies C1, C2, asking for F2
  // finds position 2 and returns C2.
  const int position = sources->Locate(static_cast<QRVFace*>(const_cast<QRVCell*>(face)));
  return position >= 1 && position <= copies->Size() ? (*copies)[position] : nullptr;
}

// The object as a face, or null. A journal names cells of every dimension, mostly edges and vertices: the
// type code sorts them out without a cast through the class hierarchy.
QRVFace* AsFace(QRVGeometry* object) {
  return object && object->IsATypeOf(QRVTypeCode::Face) ? static_cast<QRVFace*>(object) : nullptr;
}

bool Named(const QRVKBWAttribute* attribute, const char* name) {
  return std::strcmp(attribute->GetKBWAttrId().GetTypeName(), name) == 0;
}

// The map moved from the source face onto its copy under the instance's transformation, with a reference
// for the caller; null when a move fails.
QRVIMapTransformation* MovedMap(QRVMapManager& manager, QRVIMapTransformation* map,
                                const QRVMathTransformation& instance, QRVFace* copy) {
  QRVMathTransformation inverse;
  if (FAILED(instance.GetInverse(inverse))) return nullptr;
  manager.SetOptions(FoldedSideHeld);
  const QRVIMapTransformation_var back = manager.CreateClone(map, inverse, 1);
  if (!back) return nullptr;
  manager.SetOptions(FlatSideHeld);
  const QRVIMapTransformation_var flat = manager.CreateClone(back.Get(), instance, 1);
  if (!flat) return nullptr;
  manager.SetOptions(BothSidesMoved);
  const QRVIMapTransformation_var folded = manager.CreateClone(flat.Get(), instance, 1);
  // If only the third clone fails, the second one stands in for it.
  QRVIMapTransformation* moved = folded ? folded.Get() : flat.Get();
  moved->Attach(copy, 0);
  // The handles above give up their references on return, so the caller's own is taken first.
  moved->AddRef();
  return moved;
}
}  // namespace

// Deletes the inner lists, not the faces they name, and leaves the outer list empty for its owner.
// Going from the last position down keeps the positions still to be visited unchanged by each
// removal.
void QRVSmTransformationBuildTools::CleanFaceList(QRVListPtrListPOfQRVFace* lists) {
  if (!lists) return;
  for (int k = lists->Size(); k >= 1; --k) {
    delete (*lists)[k];
    lists->RemovePosition(k);
  }
}

QRVListPtrQRVFace QRVSmTransformationBuildTools::LinkedAcross(QRVFace* face) {
  QRVListPtrQRVFace linked;
  QRVFace* opposite = nullptr;
  QRVSmExtractTools::GetLinkedFace(face, opposite);
  if (opposite)
    linked.Append(opposite);
  else
    QRVSmExtractTools::GetLinkedFaces(face, linked);
  return linked;
}

void QRVSmTransformationBuildTools::LocateJournalInfo(const QRVKBWJournalItem* order,
                                                      const QRVListPtrQRVKBWJournalInfo& infos,
                                                      int& position) {
  position = 0;
  const QRVKBWJournalInfo* info = order ? order->GetAssociatedInfo() : nullptr;
  if (!info) return;
  for (int k = 1; k <= infos.Size() && !position; ++k)
    if (infos[k] && infos[k]->GetName() == info->GetName()) position = k;
}

// Faces are paired by position alone, so an order has to name its faces in the same sequence in
// its first and last objects. An order with an edge and face F first and face C last adds F and C
// side by side, since the edge is dropped.
void QRVSmTransformationBuildTools::ScanItemsInJournalForFaces(QRVKBWJournalList* journal,
                                                               const QRVListPtrQRVKBWJournalInfo& infos,
                                                               QRVListPtrListPOfQRVFace* firstLists,
                                                               QRVListPtrListPOfQRVFace* secondLists) {
  // The orders of one instance follow each other: the position found for the last order is tried first,
  // and the infos are searched only when the instance changes.
  int last = 0;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (entry->GetType() == QRVKBWJournal::Nested) {
      if (QRVKBWJournalList* nested = entry->CastToReportList())
        ScanItemsInJournalForFaces(nested, infos, firstLists, secondLists);
      continue;
    }
    const QRVKBWJournalItem* order = entry->CastToReportItem();
    if (!order || order->GetType() != QRVKBWJournal::Creation) continue;
    const QRVKBWJournalInfo* info = order->GetAssociatedInfo();
    int k = 0;
    // For orders of instances A, A, B the first is searched, the second reuses the position and
    // the third is searched again. An unknown instance leaves last at 0, which forces a search for
    // the next order.
    if (info && last >= 1 && infos[last]->GetName() == info->GetName())
      k = last;
    else
      LocateJournalInfo(order, infos, k), last = k;
    QRVListPtrQRVFace* sources = ListAt(firstLists, k);
    QRVListPtrQRVFace* copies = ListAt(secondLists, k);
    if (!sources || !copies) continue;
    for (QRVGeometry* object : order->GetFirstObjs())
      if (QRVFace* face = AsFace(object)) sources->Append(face);
    for (QRVGeometry* object : order->GetLastObjs())
      if (QRVFace* face = AsFace(object)) copies->Append(face);
  }
}

// One pair of empty lists is added per info, even for a null one, so that k means the same
// instance in infos and in both lists; this holds only if both come in empty. The new lists belong
// to the caller. Without a journal they stay empty and the result is still S_OK.
HRESULT QRVSmTransformationBuildTools::GroupFacesPerPatternInstance(QRVKBWJournalList* journal,
                                                                    const QRVListPtrQRVKBWJournalInfo& infos,
                                                                    QRVListPtrListPOfQRVFace* firstLists,
                                                                    QRVListPtrListPOfQRVFace* secondLists) {
  if (!firstLists || !secondLists) return E_FAIL;
  for (int k = 1; k <= infos.Size(); ++k) {
    firstLists->Append(new QRVListPtrQRVFace);
    secondLists->Append(new QRVListPtrQRVFace);
  }
  if (journal) ScanItemsInJournalForFaces(journal, infos, firstLists, secondLists);
  return S_OK;
}

HRESULT QRVSmTransformationBuildTools::ReportAttributes(
    QRVBody* body, QRVKBWJournalList* journal, const QRVIZLPTransformation_var& sheet,
    unsigned char unfoldData, const QRVListPtrQRVKBWJournalInfo& infos,
    const QRVListPtrQRVMathTransformation& transformations, QRVGeoFactory* factory, QRVTopData* topData,
    QRVListPtrListPOfQRVFace* firstLists, QRVListPtrListPOfQRVFace* secondLists,
    QRVListPtrQRVIMapTransformation& maps) {
  maps.RemoveAll();
  if (!body || !journal || !topData || !sheet) return E_FAIL;
  // A failure here does not stop the loops: without both outer lists CopyIn finds no copy, and the
  // code is handed back at the end.
  const HRESULT code = GroupFacesPerPatternInstance(journal, infos, firstLists, secondLists);
  const int instances = firstLists ? firstLists->Size() : 0;

  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  for (int f = faces.Size(); f >= 1; --f) {
    auto* face = static_cast<QRVFace*>(faces[f]);
    const QRVList<QRVKBWAttribute*> attributes = face->GetAttributes();
    bool mapCarried = false;
    for (int a = attributes.Size(); a >= 1; --a) {
      const QRVKBWAttribute* attribute = attributes[a];
      if (Named(attribute, "QRVBendoraFaceTypeAttr")) {
        QRVSmFaceType type = QRVSmNoFaceType;
        QRVSmExtractTools::GetFaceType(face, type);
        for (int k = instances; k >= 1; --k)
          if (QRVFace* copy = CopyIn(firstLists, secondLists, k, face))
            QRVSmExtractTools::SetFaceType(copy, type);
      } else if (Named(attribute, "QRVBendoraLinkFacesAttr")) {
        // Links stay within one instance: a copy is linked to the copy that the same k made of the
        // linked face, and not at all when that face was not copied there.
        const QRVListPtrQRVFace linked = LinkedAcross(face);
        for (int k = instances; k >= 1; --k)
          if (QRVFace* copy = CopyIn(firstLists, secondLists, k, face))
            for (QRVFace* other : linked)
              if (QRVFace* otherCopy = CopyIn(firstLists, secondLists, k, other))
                QRVSmExtractTools::SetLinkedFaces(copy, otherCopy);
      } else if (Named(attribute, "QRVZLPUnfoldAttribute")) {
        if (!unfoldData) continue;
        for (int k = instances; k >= 1; --k)
          if (QRVFace* copy = CopyIn(firstLists, secondLists, k, face))
            QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(face, copy);
      } else if (Named(attribute, "QRVMapLinkAttribute")) {
        // Maps are the alternative to unfold data, and a face passes on one map even if several of
        // its attributes carry this name.
        if (unfoldData || mapCarried || !factory) continue;
        QRVIMapTransformation* map = nullptr;
        // Only a map that the sheet finds for this very face is used. Otherwise mapCarried stays
        // false, so a further attribute may try again.
        if (sheet->FindTransformation(face, map, 0) != face || !map) continue;
        mapCarried = true;
        QRVMapManager manager(factory, topData);
        for (int k = instances; k >= 1; --k) {
          // The transformations may be fewer than the instances: with 3 instances and 2
          // transformations, instance 3 gets no map.
          const QRVMathTransformation* instance = k <= transformations.Size() ? transformations[k] : nullptr;
          QRVFace* copy = instance ? CopyIn(firstLists, secondLists, k, face) : nullptr;
          if (!copy) continue;
          // Each appended map carries the reference taken by MovedMap, which passes to the caller
          // along with the list.
          if (QRVIMapTransformation* moved = MovedMap(manager, map, *instance, copy)) maps.Append(moved);
        }
      }
    }
  }
  return code;
}

HRESULT QRVSmTransformationBuildTools::ReportFacesViews(
    const QRVListPtrQRVKBWJournalInfo& infos, QRVKBWJournalList* otherJournal, QRVKBWJournalList* journal,
    QRVListPtrListPOfQRVFace* firstLists, QRVListPtrListPOfQRVFace* secondLists, QRVBody* body,
    const QRVISpecObject_var& fromFeature, const QRVISpecObject_var& toFeature, unsigned char useManager) {
  if (!journal) return E_FAIL;
  const int instances = secondLists ? secondLists->Size() : 0;
  QRVListPtrListPOfQRVFace otherFirsts, otherSeconds;
  // Filled from the same infos, so that k names the same instance here as in the caller's lists.
  GroupFacesPerPatternInstance(otherJournal, infos, &otherFirsts, &otherSeconds);

  const QRVListPtrQRVCell faces = body ? body->GetAllCells(2) : QRVListPtrQRVCell();
  std::unique_ptr<QRVSmSameLabelCellsManager> table;
  // One table serves all faces. If it cannot be made, the loop below does not run and nothing is
  // reported, though the result is S_OK.
  if (useManager)
    table.reset(QRVSmRetrieveSameLabelCells(fromFeature, toFeature).CreateSameLabelManager(faces));
  for (int f = faces.Size(); f >= 1 && (!useManager || table); --f) {
    QRVCell* face = faces[f];
    QRVListPtrQRVCell counterparts;
    if (table)
      counterparts = table->GetDualCells(face);
    else
      QRVMfBRepServices::GetCellsOfSameLabel(face, fromFeature.Get(), toFeature.Get(), counterparts);
    for (int g = counterparts.Size(); g >= 1; --g) {
      if (!dynamic_cast<QRVFace*>(counterparts[g])) continue;
      for (int k = instances; k >= 1; --k) {
        // For a counterpart G with copies G1, G2 and a face F with copies F1, F2, the journal gets
        // G2 to F2, then G1 to F1. An instance that lacks either copy is left out.
        QRVFace* before = CopyIn(&otherFirsts, &otherSeconds, k, counterparts[g]);
        QRVFace* after = CopyIn(firstLists, secondLists, k, face);
        if (before && after) journal->Report(QRVKBWJournal::Modification, before, after);
      }
    }
  }
  CleanFaceList(&otherFirsts);
  CleanFaceList(&otherSeconds);
  return S_OK;
}
