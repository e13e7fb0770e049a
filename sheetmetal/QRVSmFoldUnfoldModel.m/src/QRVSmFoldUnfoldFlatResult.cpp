// The flat view of a fold or unfold feature: the disconnect records completed with their flat faces, the
// flat result carried over from the folded one, and the maps of the elements that ride on moved faces.
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVNaming.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"

namespace {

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
