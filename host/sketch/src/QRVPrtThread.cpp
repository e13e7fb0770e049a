// The part-design thread: its creation and what it measures on its lateral face.
#include "QRVError.h"
#include "QRVIPrtThread.h"

QRVISpecObject_var QRVPrtFThread::InstantiateThread(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFThread::CreateInProceduralView(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFThread::CreateThread(const QRVIContainer_var&, const QRVISpecObject_var&,
                                               const QRVISpecObject_var&) {
  QRV_NOT_YET("the part-design thread's creation");
  return nullptr;
}

HRESULT QRVPrtInitializeThread(const QRVISpecObject_var&, QRVBaseUnknown*, QRVBaseUnknown*) {
  QRV_NOT_YET("the part-design thread's parameters");
  return E_FAIL;
}
