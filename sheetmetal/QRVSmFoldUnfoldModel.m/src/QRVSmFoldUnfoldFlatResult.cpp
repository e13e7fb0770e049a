// The flat view of a fold or unfold feature: the disconnect records completed with their flat faces, the
// flat result carried over from the folded one, and the maps of the elements that ride on moved faces.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVSmFoldUnfoldDualOperator.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVZLPTransformation.h"

namespace {

void AppendOnce(QRVListPtrQRVCell& cells, QRVCell* cell) {
  if (cell && !cells.Contains(cell)) cells.Append(cell);
}

QRVFace* FirstFaceOfSameLabel(QRVFace* face, const QRVISpecObject_var& from, const QRVISpecObject_var& to) {
  if (!face) return nullptr;
  QRVListPtrQRVCell cells;
  QRVMfBRepServices::GetCellsOfSameLabel(face, from.Get(), to.Get(), cells);
  for (QRVCell* cell : cells)
    if (auto* found = dynamic_cast<QRVFace*>(cell)) return found;
  return nullptr;
}

}  // namespace

HRESULT QRVSmFoldUnfoldImpl::CreateDisconnectAttribute(
    QRVBody* body, const QRVListPtrQRVSmFoldUnfoldDisconnectFace& records) {
  if (!body || records.IsEmpty()) return E_FAIL;
  QRVISpecObject_var folded, flat;
  GetViewResultIN(QRVFoldedView, folded);
  GetViewResultIN(QRVFlatView, flat);
  QRVError::QRVCleanLastError();
  if (folded && flat) {
    for (QRVSmFoldUnfoldDisconnectFace* record : records) {
      if (!record) continue;
      if (QRVFace* reference = FirstFaceOfSameLabel(record->GetRefFaceFD(), folded, flat))
        record->SetRefFaceFP(reference);
      QRVListPtrQRVFace foldedFaces, flatFaces;
      record->GetFacesFD(foldedFaces);
      for (QRVFace* foldedFace : foldedFaces) {
        QRVListPtrQRVCell cells;
        QRVMfBRepServices::GetCellsOfSameLabel(foldedFace, folded.Get(), flat.Get(), cells);
        if (foldedFace == record->GetFace() && cells.Size() >= 2) {
          // The label was split in the flat view: the candidate beside the face's side neighbour.
          QRVFace* chosen = nullptr;
          LocateValidFPFace(foldedFace, folded, flat, cells, chosen);
          QRVError::QRVCleanLastError();
          if (chosen && !flatFaces.Contains(chosen)) flatFaces.Append(chosen);
          continue;
        }
        for (QRVCell* cell : cells)
          if (auto* face = dynamic_cast<QRVFace*>(cell); face && !flatFaces.Contains(face))
            flatFaces.Append(face);
      }
      record->SetFacesFP(flatFaces);
      if (QRVFace* moved = FirstFaceOfSameLabel(record->GetMoveRefFaceFD(), folded, flat))
        record->SetMoveRefFaceFP(moved);
    }
  }
  auto* attribute = new QRVSmFoldUnfoldDisconnectAttribute;
  attribute->SetDisconnectFaces(records);
  attribute->AddLink(body);
  return body->PutAttribute(attribute);
}

QRVBody_var QRVSmFoldUnfoldImpl::GetOwnBody(const char* view, bool shape) const {
  QRVBody_var body;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return body;
  void* out = nullptr;
  const HRESULT code = shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                             : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var storage;
  if (out) storage.Adopt(static_cast<QRVISpecObject*>(out));
  if (SUCCEEDED(code) && storage) QRVBendoraTools::GetBodyFromSpec(storage, body);
  QRVError::QRVCleanLastError();
  return body;
}

HRESULT QRVSmFoldUnfoldImpl::CreateDualRemoveBody(const QRVTopData& topData,
                                                  const QRVISpecObject_var& foldedView,
                                                  const QRVISpecObject_var& flatView, QRVBody* masterVolume,
                                                  QRVBody* dualVolume, double thickness, QRVBody*& body) {
  body = nullptr;
  // The folded shape holds what the feature removed; without removed faces there is nothing to carry.
  const QRVBody_var shape = GetOwnBody(QRVFoldedView, true);
  if (!shape) return S_OK;
  if (!masterVolume) return E_FAIL;

  QRVSmRetrieveSameLabelCells retriever(foldedView, flatView);
  QRVListPtrQRVCell masters;
  bool cut = false;
  for (QRVCell* edge : shape->GetAllCells(1)) {
    QRVListPtrQRVFace lyingOn;
    QRVSmLyingCell(masterVolume, edge).GetFacesLyingOn(lyingOn);
    for (QRVFace* face : lyingOn) masters.Append(face);
    int side = 0;
    if (lyingOn.IsEmpty() &&
        SUCCEEDED(QRVSmKeepSideUtilities(QRVGeometry_var(edge)).GetIntegerAttribute(side)))
      cut = true;
  }
  QRVError::QRVCleanLastError();
  if (cut) {
    QRVListValQRVISpecObject_var faceFeatures;
    GetFoldUnfoldFaces(faceFeatures);
    for (const QRVISpecObject_var& faceFeature : faceFeatures) {
      QRVFace* face = nullptr;
      QRVSmRSur(faceFeature).GetFace(foldedView, face);
      if (!face) continue;
      masters.Append(face);
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      if (linked) masters.Append(linked);
    }
    QRVError::QRVCleanLastError();
  }
  QRVListPtrQRVCell distinct, neighbourhood;
  for (QRVCell* cell : masters) AppendOnce(distinct, cell);
  const QRVSmBody tool(masterVolume, topData.GetSoftwareConfiguration());
  for (QRVCell* cell : distinct) {
    QRVListPtrQRVFace neighbours;
    tool.GetSkinNeighboursFaces(static_cast<QRVFace*>(cell), neighbours);
    for (QRVFace* neighbour : neighbours) AppendOnce(neighbourhood, neighbour);
  }
  std::unique_ptr<QRVSmSameLabelCellsManager> manager(retriever.CreateSameLabelManager(neighbourhood));

  double t = thickness;
  QRVSmFoldUnfoldDualOperator* op =
      QRVCreateFoldUnfoldDualOperator(GetGeoFactory(shape.Get()), topData, &t, masterVolume);
  if (!op) return E_FAIL;
  HRESULT code = E_FAIL;
  try {
    op->SetDualVolumeBody(dualVolume);
    op->SetMasterShapeBody(shape.Get());
    op->SetSameLabelCellsManager(manager.get());
    code = op->Run();
    body = op->GetResult();
  } catch (const QRVException&) {
    // A thrown error of the family is reported as a plain failure; the run's own codes pass as they are.
    QRVError::QRVCleanLastError();
    body = nullptr;
    code = E_FAIL;
  }
  delete op;
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::CreateDisconnectResult(const QRVTopData& topData, QRVKBWJournalList*,
                                                    QRVBody* folded, QRVBody* toRelimit, double thickness,
                                                    QRVBody*& body) {
  body = nullptr;
  if (!toRelimit) return E_FAIL;
  const QRVBody_var result = GetOwnBody(QRVFoldedView, false);
  if (!result) return E_FAIL;
  QRVListPtrQRVSmFoldUnfoldDisconnectFace records;
  GetDisconnectAttribute(result.Get(), records);
  if (records.IsEmpty()) return S_OK;

  QRVTopData operatorData(topData.GetSoftwareConfiguration(), topData.GetJournal());
  QRVSmFoldUnfoldDisconnectVolumeOperator* op = QRVCreateFoldUnfoldDisconnectVolumeOperator(
      GetGeoFactory(toRelimit), &operatorData, QRVBody_var(toRelimit));
  HRESULT code = E_FAIL;
  if (op) {
    try {
      op->SetFoldedBody(QRVBody_var(folded));
      op->SetDisconnectFaces(records);
      op->SetThickness(thickness);
      if (op->Run() == 0) {
        body = op->GetResult();
        code = S_OK;
      }
    } catch (const QRVException&) {
      QRVError::QRVCleanLastError();
      body = nullptr;
      code = E_FAIL;
    }
    delete op;
  }
  for (QRVSmFoldUnfoldDisconnectFace* record : records) delete record;
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::CreateDualResultBody(const QRVTopData& topData, QRVBody*& body) {
  body = nullptr;
  const double thickness = GetThickness();
  QRVISpecObject_var folded, flat;
  GetViewResultIN(QRVFoldedView, folded);
  GetViewResultIN(QRVFlatView, flat);
  QRVBody_var foldedBody, flatBody;
  if (folded) QRVBendoraTools::GetBodyFromSpec(folded, foldedBody);
  if (flat) QRVBendoraTools::GetBodyFromSpec(flat, flatBody);
  QRVError::QRVCleanLastError();

  QRVSoftwareConfiguration* configuration = topData.GetSoftwareConfiguration();
  auto* journal = new QRVKBWJournalList(configuration);
  const QRVTopData dualData(configuration, journal);
  QRVBody* dual = nullptr;
  HRESULT code =
      CreateDualRemoveBody(dualData, folded, flat, foldedBody.Get(), flatBody.Get(), thickness, dual);
  if (FAILED(code)) {
    delete journal;
    return code;
  }
  if (!dual) {
    delete journal;
    journal = nullptr;
  }
  // The dual step's orders come before those of the relimitation, which reports into the same journal.
  if (journal && topData.GetJournal()) {
    topData.GetJournal()->InsertJournal(journal);
    journal = nullptr;
  }
  QRVBody* relimited = nullptr;
  code = CreateDisconnectResult(topData, journal, foldedBody.Get(), dual ? dual : flatBody.Get(), thickness,
                                relimited);
  if (FAILED(code)) {
    delete journal;
    return code;
  }
  if (relimited) {
    body = relimited;
  } else if (dual) {
    body = dual;
  } else if (flatBody) {
    QRVSmBody copy(nullptr);
    copy.Append(flatBody.Get());
    body = copy.GetBody();
  }
  delete journal;
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::SetForeignTransformation(QRVListPtrQRVIMapTransformation& transformations) {
  transformations.RemoveAll();
  QRVISpecObject_var folded, flat;
  GetViewResultIN(QRVFoldedView, folded);
  GetViewResultIN(QRVFlatView, flat);
  const QRVBody_var result = GetOwnBody(QRVFoldedView, false);
  QRVBody_var flatBody;
  if (flat) QRVBendoraTools::GetBodyFromSpec(flat, flatBody);
  QRVError::QRVCleanLastError();

  QRVListPtrQRVSmFoldUnfoldMapForeign records;
  if (result) GetForeignAttribute(result.Get(), records);
  if (!flatBody) {
    RemoveFoldUnfoldMapForeign(records);
    return E_FAIL;
  }
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  const QRVIMapFactory_var factory =
      QRVCreateMapContainer(GetGeoFactory(flatBody.Get()), configuration.Get());
  QRVSmBody tool(flatBody.Get(), configuration.Get());
  const QRVIZLPTransformation_var maps(GetImpl());
  for (QRVSmFoldUnfoldMapForeign* record : records) {
    QRVListPtrQRVCell references, foreign;
    record->GetReferenceCells(references);
    for (QRVCell* reference : references) {
      QRVSmRetrieveSameLabelCells retriever(folded, flat);
      retriever.SetInitialCell(reference);
      QRVListPtrQRVCell same;
      retriever.GetSameLabelCells(same);
      for (QRVCell* cell : same) AppendOnce(foreign, cell);
    }
    QRVError::QRVCleanLastError();
    if (foreign.IsEmpty() || !factory) continue;
    QRVIMapGraph_var graph;
    GetGraphOnFaces(maps.Get(), references, graph);
    record->SetForeignCells(foreign);
    QRVBody* skin = nullptr;
    tool.GetMinimalSkinWithNeighbour(foreign, skin);
    if (SUCCEEDED(record->CreateMapTransformations(configuration.Get(), factory.Get(), graph.Get(), skin))) {
      QRVListPtrQRVIMapTransformation made;
      record->GetMapTransformations(made);
      for (QRVIMapTransformation* map : made) transformations.Append(map);
    }
    QRVError::QRVCleanLastError();
    if (skin)
      if (QRVGeoFactory* skinFactory = GetGeoFactory(skin)) skinFactory->Remove(skin, 0);
  }
  RemoveFoldUnfoldMapForeign(records);
  return S_OK;
}
