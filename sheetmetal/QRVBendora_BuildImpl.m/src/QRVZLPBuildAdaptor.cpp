#include "QRVZLPBuildAdaptor.h"

#include "QRVAssert.h"
#include "QRVBendoraInternalError.h"
#include "QRVError.h"
#include "QRVIVisualization.h"
#include "QRVMfErrUpdate.h"
#include "QRVZLPSpecObject.h"

namespace {

// The error that stopped the build, or the library's own when the failure named none.
QRVError_var ErrorOf(HRESULT result) {
  if (QRVError_var error = QRVError::QRVGetLastError(result)) return error;
  if (QRVError_var error = QRVError::TakePendingError()) return error;
  return QRVMake<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0004", "QRVBendoraInternalError");
}

void ThrowUpdateError(QRVISpecObject* feature, HRESULT result) {
  const QRVError_var cause = ErrorOf(result);
  const QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, cause->GetNLSMessage());
  update->SetAssociatedFeature(feature);
  if (const QRVIUpdateError_var slot = feature) slot->SetUpdateError(update.Get());
  update->Throw(QRV_HERE);
}

}  // namespace

HRESULT QRVZLPBuildAdaptor::BuildFeature() { return S_OK; }

HRESULT QRVZLPBuildAdaptor::Build() {
  const QRVISpecObject_var feature(GetImpl());
  QRV_ASSERT(QRVZLPSpecObject(feature.Get()).GetExtensionView().IsEmpty());

  const HRESULT result = QRVProtect([&] { return BuildFeature(); }, QRV_HERE);
  if (FAILED(result)) ThrowUpdateError(feature.Get(), result);

  // A failed notice does not undo the build.
  const HRESULT notified = QRVProtect(
      [&] {
        const QRVIModelEvents_var events = feature;
        const QRVHandle<QRVModify> notice = QRVMake<QRVModify>(feature.Get(), &QRVISpecObject::ClassId(), 1);
        events->Dispatch(notice.Get());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(notified))
    if (const QRVError_var error = QRVError::QRVGetLastError(notified)) error->Flush();
  return S_OK;
}
