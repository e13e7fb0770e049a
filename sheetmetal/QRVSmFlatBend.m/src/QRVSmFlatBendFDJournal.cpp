// The result journal of the folded flat bend: the faces that a bend makes on either side of the sheet are
// reported as created by the bend's axis feature, so that they are named after it rather than after the
// sheet face they were cut from.
#include "QRVBendoraJournalTools.h"
#include "QRVISmFlatBend.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendFDBuild.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFDJournal";
// From this level the creation orders also come from the cells of the axis feature.
constexpr short AxisCellsLevel = 82;
// Of the orders about a face, this many are rewritten.
constexpr int RewrittenOrders = 2;

QRVListPtrQRVGeometry AsGeometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells) geometries.Append(cell);
  return geometries;
}

}  // namespace

HRESULT QRVSmFlatBendFDBuild::ModifyResultOutJournal() {
  if (!_TrimJournal || !_ResultJournal) return E_FAIL;
  QRVBendoraJournalTools::RemoveAllItemFromType(_TrimJournal.get(), QRVKBWJournal::Deletion);
  _TrimJournal->Tass();
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());

  for (QRVSmMobileBTL* record : _MobileBTLList) {
    if (!record) return E_FAIL;
    QRVListPtrQRVCell edges;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);

    QRVListPtrQRVCell axisCells;
    if (_Level >= AxisCellsLevel && _Tools && flatBend) {
      axisCells = QRVSmFlatBendAxisFeatureCells(_Tools->AxisFeatureOfTag(tag),
                                                _GeoFactory->GetTolerance().GetResolution());
    }

    for (QRVCell* cell : edges) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      QRVCell* under = edge ? FirstFaceBoundedBy(_hBodyToTrim.Get(), edge) : nullptr;
      if (!under) continue;
      QRVListPtrQRVGeometry lasts;
      _TrimJournal->FindLasts(under, lasts);
      QRVVertex_var start(edge->GetVertex(QRVEdge::Start));
      QRVFace* result = nullptr;
      for (QRVGeometry* last : lasts) {
        auto* face = dynamic_cast<QRVFace*>(last);
        if (!face) continue;
        for (QRVCell* vertex : face->GetAllCells(0)) {
          QRVVertex_var candidate(static_cast<QRVVertex*>(vertex));
          if (QRVSmTopoTools::VerticesAreConfused(_GeoFactory, candidate, start)) {
            result = face;
            break;
          }
        }
        if (result) break;
      }
      if (!result) continue;

      QRVListPtrQRVFace across;
      QRVFace* linked = nullptr;
      if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(result, linked)) && linked) {
        across.Append(linked);
      } else if (QRVSmExtractTools::GetLinkedFaces(result, across); across.IsEmpty()) {
        const bool fromBottom = _TopBottomInformation != -1;
        const QRVListPtrQRVFace& own = fromBottom ? _TrimFaceList1 : _TrimFaceList2;
        const QRVListPtrQRVFace& other = fromBottom ? _TrimFaceList2 : _TrimFaceList1;
        if (const int at = own.Locate(result); at && at <= other.Size()) across.Append(other[at]);
      }

      for (QRVFace* opposite : across) {
        int rewritten = 0;
        for (QRVKBWJournal* entry = _TrimJournal->Next(); entry && rewritten < RewrittenOrders;
             entry = _TrimJournal->Next(entry)) {
          QRVKBWJournalItem* item = entry->CastToReportItem();
          if (!item || !item->GetActiveMode()) continue;
          const QRVKBWJournal::Type type = item->GetType();
          if (type != QRVKBWJournal::Modification && type != QRVKBWJournal::Subdivision) continue;
          const QRVListPtrQRVGeometry& targets = item->GetLastObjs();
          QRVGeometry* matching = targets.Contains(result)     ? result
                                  : targets.Contains(opposite) ? opposite
                                                               : nullptr;
          if (!matching) continue;
          ++rewritten;
          QRVListPtrQRVGeometry origins = item->GetFirstObjs();
          origins.Append(AsGeometries(axisCells));
          const QRVKBWJournalInfo tagged(tag);
          const QRVKBWJournalInfo* own = item->GetAssociatedInfo();
          // From the level of the axis cells the creation keeps the order's own info, none included,
          // as the flat pattern's rework does: both views then give the face one label.
          const QRVKBWJournalInfo* info = _Level >= AxisCellsLevel ? own : &tagged;
          QRVListPtrQRVGeometry created =
              type == QRVKBWJournal::Subdivision ? QRVListPtrQRVGeometry{matching} : targets;
          _TrimJournal->Report(QRVKBWJournal::Creation, origins, created, info);
          if (type == QRVKBWJournal::Modification) item->SetActiveMode(0);
        }
      }
    }
  }

  _TrimJournal->Tass();
  _ResultJournal->InsertJournal(_TrimJournal.release());
  QRVBendoraJournalTools::ForgetNonPertinentGeometry(_hResultOutBody.Get(), _ResultJournal.get());
  _ResultJournal->Tass();
  return S_OK;
}

// A zero-width bend keeps its maps on the fillet of the shape only: the faces of the result that come
// from it let them go.
HRESULT QRVSmFlatBendFDBuild::DetachTransformationsFromBendFaces() {
  if (!_IsZeroWidth || !_TrimJournal || !_hShapeSurfFD) return E_FAIL;
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  for (QRVCell* face : _hShapeSurfFD->GetAllCells(2)) {
    QRVListPtrQRVCell lasts;
    if (const HRESULT found =
            QRVBendoraJournalTools::FindLastCells(face, _TrimJournal.get(), lasts, _hResultOutBody.Get());
        FAILED(found))
      return found;
    for (QRVCell* last : lasts) {
      auto* resultFace = dynamic_cast<QRVFace*>(last);
      QRVIMapTransformation* map = nullptr;
      if (resultFace && transformations &&
          transformations->FindTransformation(resultFace, map, 0) == resultFace && map)
        map->Detach(resultFace);
    }
  }
  return S_OK;
}
