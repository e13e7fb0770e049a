#include "QRVZLPBuildAdaptor.h"

#include <utility>

#include "QRVAssert.h"
#include "QRVError.h"
#include "QRVIVisualization.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmFailure.h"
#include "QRVZLPSpecObject.h"

namespace {

// An update error as it stands, any other error wrapped in one with its message; stored on the feature.
// One that says nothing is given the feature's missing input as its reason.
QRVError_var AsUpdateError(QRVBaseUnknown* feature, QRVError_var error) {
  if (auto* stored = dynamic_cast<QRVMfErrUpdate*>(error.Get())) {
    QRVSmSayWhy(*stored, QRVISpecObject_var(feature));
    return error;
  }
  const QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, error->GetNLSMessage());
  update->SetAssociatedFeature(feature);
  QRVSmSayWhy(*update, QRVISpecObject_var(feature));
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
  if (failed && !error)
    error = QRVError::QRVGetLastError(QRVSmMissingInput(QRVISpecObject_var(implementation), QRV_HERE));
  if (error) AsUpdateError(implementation, error)->Throw(QRV_HERE);
  NotifyModified(implementation);
  return S_OK;
}
