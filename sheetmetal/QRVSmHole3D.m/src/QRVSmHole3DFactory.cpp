// The 3D hole made for the part-design hole creation: the start-up with its two view extensions, its
// algorithm configuration and its no-deformation option taken from the user's last choice.
#include "QRVSmHole3DFactory.h"

#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIPrtPart.h"
#include "QRVISmHole3D.h"
#include "QRVSm_DefaultValues.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* StartUp = "QRVSm_Hole3D";
constexpr const char* FlatExtension = "QRVSm_Hole3D_ExtFP@QRVSmNewCatalogueExtensions.feat";
constexpr const char* FoldedExtension = "QRVSm_Hole3D_ExtFD@QRVSmNewCatalogueExtensions.feat";

// A hole that has no no-deformation parameter yet takes the default the user last chose, 0 without one.
void ApplyNoDeformationDefault(const QRVISpecObject_var& feature) {
  QRVISmHole3D_var hole(feature.Get());
  if (!hole) return;
  QRVISpecObject_var parameter;
  if (SUCCEEDED(hole->GetNoDeformationParm(parameter)) && parameter) return;
  int option = 0;
  QRVSm_DefaultValues defaults(feature);
  defaults.GetDefaultValue("QRVSmHole3DNoDeformation", option);
  hole->SetNoDeformation(option);
}

}  // namespace

QRVSmHole3DFactory::QRVSmHole3DFactory() { InitializeContext(0); }

QRVSmHole3DFactory::~QRVSmHole3DFactory() = default;

QRVISpecObject_var QRVSmHole3DFactory::InstanciateHole(QRVISpecObject_var& feature,
                                                       QRVIContainer_var container) {
  feature = nullptr;
  QRVISpecObject_var made;
  const QRVHandle<QRVZLP_ForAllFactory> maker = QRVMake<QRVZLP_ForAllFactory>();
  const HRESULT code = QRVProtect(
      [&] {
        made = maker->InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, container,
                                            static_cast<QRVZLPVueDefinitions>(QRVZLPVueNone));
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) {
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
    return feature;
  }
  if (!made) return feature;
  if (QRVIAlgorithmConfiguration_var configuration = made) configuration->CreateConfigurationData();
  ApplyNoDeformationDefault(made);
  feature = made;
  return feature;
}

QRVISpecObject_var QRVSmHole3DFactory::CreateAndInsertHole(QRVISpecObject_var& feature,
                                                           QRVIContainer_var container) {
  InstanciateHole(feature, container);
  if (!feature) return feature;
  if (QRVIPrtProceduralView_var procedural = feature) procedural->InsertAfter(nullptr);
  QRVMfAlgoConfigServices::CreateConfigurationData(feature.Get());
  return feature;
}
