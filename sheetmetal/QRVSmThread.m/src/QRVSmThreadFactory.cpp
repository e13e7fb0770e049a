// The thread's creation: the part-design thread creation calls back here for the feature, which is the
// sheet-metal thread start-up with its two view extensions.
#include "QRVSmThreadFactory.h"

#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIPrtPart.h"
#include "QRVZLP_ForAllFactory.h"

namespace {
constexpr const char* Source = "QRVSmThreadModel.m/src/QRVSmThreadFactory";
}

// The feature comes back twice, through the reference argument and as the return value, and both
// are null when the start-up could not be made.
QRVISpecObject_var QRVSmThreadFactory::InstantiateThread(QRVISpecObject_var& feature,
                                                         QRVIContainer_var container) {
  // Cleared first, so that a handle the caller passed in already filled is not taken for the new
  // thread.
  feature = nullptr;
  const HRESULT made = QRVProtect(
      [&] {
        const QRVHandle<QRVZLP_ForAllFactory> factory = QRVMake<QRVZLP_ForAllFactory>();
        feature = factory->InstanciateZLPStartUp(
            "QRVSmThread", "`QRVSmThread_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
            "`QRVSmThread_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", container, QRVZLPVueNone);
        return S_OK;
      },
      Source, __LINE__);
  // The call may have set the feature before it failed, so it is dropped again once the error is
  // recorded.
  if (FAILED(made)) {
    QRVError::QRVGetLastError(made);
    feature = nullptr;
  }
  // Reached after a failure too, which is why the handle is tested before the configuration data
  // is created.
  if (const QRVIAlgorithmConfiguration_var configuration(feature.Get()); configuration)
    configuration->CreateConfigurationData();
  return feature;
}

QRVISpecObject_var QRVSmThreadFactory::CreateInProceduralView(QRVISpecObject_var& feature,
                                                              QRVIContainer_var container) {
  InstantiateThread(feature, container);
  // The creation above reports no code here; a null handle is what tells that there is nothing to
  // insert.
  if (const QRVIPrtProceduralView_var procedural(feature.Get()); procedural) procedural->InsertAfter(nullptr);
  return feature;
}
