#include "QRVZLPBuildAdaptor.h"

#include <utility>

#include "QRVAssert.h"
#include "QRVError.h"
#include "QRVIVisualization.h"
#include "QRVMfErrUpdate.h"
#include "QRVZLPSpecObject.h"

namespace {

// A failure that names no error is the library's own, with the feature's name.
QRVError_var MissingCause(QRVBaseUnknown* feature) {
  QRVError_var error =
      QRVMake<QRVInternalError>("QRVBendoraInternalError_ERR_0004", "QRVBendoraInternalError");
  if (const QRVIAlias_var alias = feature) error->SetNLSDiagnosticParams({alias->GetAlias()});
  return error;
}

// An update error as it stands, any other error wrapped in one with its message; stored on the feature.
QRVError_var AsUpdateError(QRVBaseUnknown* feature, QRVError_var error) {
  if (error->IsAKindOf("QRVMfErrUpdate")) return error;
  const QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, error->GetNLSMessage());
  update->SetAssociatedFeature(feature);
  if (const QRVIUpdateError_var slot = feature) slot->SetUpdateError(update);
  return QRVError_var(update.Get());
}

void NotifyModified(QRVBaseUnknown* feature) {
  // A failed notice does not undo the build.
  const HRESULT notified = QRVProtect(
      [&] {
        const QRVIModelEvents_var events = feature;
        const QRVHandle<QRVModify> notice = QRVMake<QRVModify>(feature, &QRVBaseUnknown::ClassId(), 1);
        events->Dispatch(notice.Get());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(notified))
    if (const QRVError_var error = QRVError::QRVGetLastError(notified)) error->Flush();
}

}  // namespace

HRESULT QRVZLPBuildAdaptor::Build() {
  QRVBaseUnknown* implementation = GetImpl();
  QRV_ASSERT(implementation);
  QRV_ASSERT(false == QRVZLPSpecObject(implementation).IsAExtension());

  QRVError_var error;
  bool failed = false;
  try {
    _pImplement = new l_QRVZLPBuild(implementation);
    if (const HRESULT built = _pImplement->Build(); FAILED(built)) {
      failed = true;
      error = QRVError::QRVGetLastError(built);
      QRVError::QRVCleanLastError();
    }
  } catch (const QRVException& caught) {
    failed = true;
    error = caught.Error();
  }
  if (_pImplement) std::exchange(_pImplement, nullptr)->Release();

  // A failure that carries no error is a failure all the same.
  if (failed && !error) error = MissingCause(implementation);
  if (error) AsUpdateError(implementation, error)->Throw(QRV_HERE);
  NotifyModified(implementation);
  return S_OK;
}
