// What a 3D hole answers as a sheet-metal feature besides the part-design hole's interfaces: its own
// interface with the no-deformation option, the build of both view extensions, its drilling data, how a
// pattern repeats it, its read values, its external view in user features, what is shown while it is
// edited, the access of the technological processes and its upgrade.
#include <memory>

#include "QRVAssert.h"
#include "QRVBendoraInputError.h"
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIDescendants.h"
#include "QRVIPrtHole.h"
#include "QRVISmDrillingData.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKeySetPartDesign.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureToPatternAdapter.h"
#include "QRVSmHole3D.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSmUpgradeHoleImpl.h"
#include "QRVStartUps.h"
#include "QRVTopOpInError.h"
#include "QRVZLPBuild.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* Source = "QRVSmHole3D.m/src/QRVESmHole3DBuild";
constexpr const char* OptionKey = "QRVSmHole3DNoDeformation";
constexpr const char* OptionType = "QRVSmHole3DNoDeformationValue";
constexpr const char* WithoutDeformation = "QRVSmHole3DWithoutDeformation";
constexpr const char* ErrorCatalogue = "QRVSmHole3DError";
// The full upgrade of a document.
constexpr int FullUpgrade = 2;

QRVISpecAttrKey_var OptionKeyOf(QRVISpecAttrAccess* access, bool create) {
  if (!access) return {};
  QRVISpecAttrKey_var key = access->GetAttrKey(OptionKey);
  if (!key && create) key = access->AddAttribute(OptionKey, tk_specobject, sp_IN);
  return key;
}

}  // namespace

class QRVESmHole3D : public virtual QRVISmHole3D {
  QRV_CLASS(QRVESmHole3D, QRVBaseUnknown)
 public:
  HRESULT GetHoleProfile(QRVISpecObject_var& profile) override {
    profile = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (const QRVISpecAttrKey_var key = QRVKeySetPartDesign::GetKeyHoleProfile(access.Get()); key)
      if (access->GetAttrState(key) == QRVAttrValued) profile = access->GetSpecObject(key);
    return S_OK;
  }
  HRESULT GetViewCreation(QRVUnicodeString& viewName) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetViewCreation(viewName) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetPositionInDualView(point, direction) : E_FAIL;
  }

  HRESULT SetNoDeformation(const int& option) override {
    QRVISpecObject_var held;
    GetNoDeformationParm(held);
    if (const QRVICkeParm_var parameter(held.Get()); parameter) {
      parameter->Valuate(option + 1);
      return S_OK;
    }
    const QRVISpecObject_var feature(GetImpl());
    const QRVICkeParmFactory_var factory(feature ? feature->GetFeatContainer() : nullptr);
    if (!factory) return E_FAIL;
    const QRVIContainer_var container(feature->GetFeatContainer());
    const QRVICatalogManager_var catalogs(container.Get());
    const QRVICatalog_var catalog =
        catalogs ? catalogs->OpenCatalog("QRVSmNewCatalogueStartUps.feat") : nullptr;
    if (!catalog ||
        !QRVIEnumere_var(catalog->FindStartUp("QRVIEnumere", OptionType, OptionType, container.Get()).Get()))
      return E_FAIL;
    const QRVICkeParm_var parameter = factory->CreateEnum(OptionKey, OptionType, 1);
    if (!parameter) return E_FAIL;
    parameter->Valuate(option + 1);
    parameter->SetUserAccess(3);
    const HRESULT stored = SetNoDeformationParm(QRVISpecObject_var(parameter.Get()));
    if (const QRVINewDescendants_var children(GetImpl()); children)
      children->AddChild(QRVISpecObject_var(parameter.Get()).Get());
    return stored;
  }
  HRESULT GetNoDeformation(int& option) override {
    option = 0;
    QRVISpecObject_var held;
    GetNoDeformationParm(held);
    const QRVICkeParm_var parameter(held.Get());
    if (!parameter) return E_FAIL;
    if (parameter->Show() == QRVUnicodeString(WithoutDeformation)) option = 1;
    return S_OK;
  }
  HRESULT SetNoDeformationParm(const QRVISpecObject_var& parameter) override {
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = OptionKeyOf(access.Get(), true);
    if (!key) return E_FAIL;
    if (parameter)
      access->SetSpecObject(key, parameter.Get());
    else
      access->UnsetAttributeValue(key);
    return S_OK;
  }
  HRESULT GetNoDeformationParm(QRVISpecObject_var& parameter) override {
    parameter = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key = OptionKeyOf(access.Get(), false);
    if (!key) return E_FAIL;
    if (access->GetAttrState(key) == QRVAttrValued) parameter = access->GetSpecObject(key);
    return S_OK;
  }
  bool IsNoDeformation() override {
    int option = 0;
    GetNoDeformation(option);
    return option != 0;
  }
};
QRV_BOA(QRVISmHole3D, QRVESmHole3D, "QRVSm_Hole3D");

class QRVEStmInternalHole3D : public virtual QRVIStmInternalHole3D {
  QRV_CLASS(QRVEStmInternalHole3D, QRVBaseUnknown)
 public:
  HRESULT SetNoDeformation(const int& option) override {
    const QRVISmHole3D_var hole(GetImpl());
    if (!hole) return E_FAIL;
    const int value = option == 1 ? 1 : 0;
    return hole->SetNoDeformation(value);
  }
  HRESULT GetNoDeformation(int& option) override {
    const QRVISmHole3D_var hole(GetImpl());
    if (!hole) return E_FAIL;
    option = hole->IsNoDeformation() ? 1 : 0;
    return S_OK;
  }
  HRESULT GetViewCreation(QRVUnicodeString& viewName) override {
    const QRVISmHole3D_var hole(GetImpl());
    return hole ? hole->GetViewCreation(viewName) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmHole3D_var hole(GetImpl());
    return hole ? hole->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmHole3D_var hole(GetImpl());
    return hole ? hole->GetPositionInDualView(point, direction) : E_FAIL;
  }
};
QRV_BOA(QRVIStmInternalHole3D, QRVEStmInternalHole3D, "QRVSm_Hole3D");

// The build of both view extensions: one worker per view initialises, cuts and reports. A failure that
// carries no error of its own reaches the user as the hole's failure, with its name.
class QRVESmHole3DBuild : public QRVZLPBuild {
  QRV_CLASS(QRVESmHole3DBuild, QRVZLPBuild)
 public:
  HRESULT BuildShape() override { return S_OK; }

  HRESULT BuildResult() override {
    const QRVZLPSpecObject extension(GetImpl());
    if (!extension.IsAExtension()) return S_OK;
    const QRVString name = extension.GetExtensionID();
    QRVISpecObject* feature = GetExtendedFeature();
    QRV_ASSERT(feature);
    const QRVISmHole3D_var hole(feature);
    QRV_ASSERT(hole);
    if (name.IsEmpty()) return S_OK;
    QRV_ASSERT(feature->GetFeatContainer());
    if (const QRVIUpdateError_var errors(feature); errors) errors->UnsetUpdateError();

    auto worker = std::make_unique<QRVSmHole3D>(hole, name.c_str());
    HRESULT code = worker->Initialize();
    if (SUCCEEDED(code)) code = worker->Build();
    if (SUCCEEDED(code)) code = worker->SetProcReport();
    worker.reset();
    if (SUCCEEDED(code)) return code;
    const QRVHandle<QRVMfErrUpdate> update = CreateUpdateError(QRVISpecObject_var(feature), code);
    return QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
  }

  // The update error of a failed build, set on the hole: the text of the error the code carries (of its
  // first diagnosis for a topological input error that has some), or the hole's own failure with its name
  // when the code carries none.
  static QRVHandle<QRVMfErrUpdate> CreateUpdateError(const QRVISpecObject_var& feature, HRESULT code) {
    QRVError_var cause = QRVError::QRVGetLastError(code);
    if (!cause) {
      const QRVIAlias_var alias(feature.Get());
      cause = QRVError::QRVGetLastError(QRVSmFailure("QRVSmHole3DError_ERR_0001", Source, __LINE__,
                                                     {alias ? alias->GetAlias() : QRVUnicodeString()}));
    }
    QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
    QRVUnicodeString diagnostic = cause->GetNLSMessage();
    if (auto* topological = dynamic_cast<QRVTopOpInError*>(cause.Get())) {
      QRVList<const QRVTopDiagnosis*> diagnoses;
      topological->GetDiagnosisList(diagnoses);
      if (!diagnoses.IsEmpty() && diagnoses[1]) diagnostic = diagnoses[1]->GetMessage();
    } else if (auto* own = dynamic_cast<QRVMfErrUpdate*>(cause.Get())) {
      if (!own->GetAssociatedFeature()) own->SetAssociatedFeature(feature.Get());
      // Its lists of lost inputs go on with the text.
      for (const QRVBaseUnknown_var& sick : own->GetSickFeatures()) update->AddSickFeature(sick.Get());
      for (const QRVBaseUnknown_var& sick : own->GetSickUnresolved()) update->AddSickUnresolved(sick.Get());
    }
    if (!diagnostic.IsEmpty()) update->SetDiagnostic(1, diagnostic);
    update->SetAssociatedFeature(feature.Get());
    if (const QRVIUpdateError_var errors(feature.Get()); errors) errors->SetUpdateError(update.Get());
    return update;
  }
};
QRV_BOA(QRVIBuild, QRVESmHole3DBuild, "QRVSm_Hole3D_ExtFD", "QRVSm_Hole3D_ExtFP");

class QRVESmHole3DDrillingData : public QRVSmDrillingDataAdapter {
  QRV_CLASS(QRVESmHole3DDrillingData, QRVSmDrillingDataAdapter)
};
QRV_TIE(QRVISmDrillingData, QRVESmHole3DDrillingData, "QRVSm_Hole3D");

// Each copy of a 3D hole is cut by the trim by 3D with the transformations of its faces, duplicated from
// the item's shape.
class QRVESmHole3DFeatureToPattern : public QRVSmFeatureToPatternAdapter {
  QRV_CLASS(QRVESmHole3DFeatureToPattern, QRVSmFeatureToPatternAdapter)
 public:
  HRESULT GetThickOperator(QRVZLPVueDefinitions, QRVSmThickOperatorType& type) override {
    type = static_cast<QRVSmThickOperatorType>(3);
    return S_OK;
  }
  HRESULT GetDuplication(QRVZLPVueDefinitions, unsigned char& duplicate) override {
    duplicate = 1;
    return S_OK;
  }
  HRESULT GetZlpTransfoManagement(unsigned char& manage) override {
    manage = 1;
    return S_OK;
  }
};
QRV_TIE(QRVISmFeatureToPattern, QRVESmHole3DFeatureToPattern, "QRVSm_Hole3D");

// A hole bends nothing: the K factor of a face is that of the feature its support comes from.
class QRVESmHole3DReadValuesImpl : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVESmHole3DReadValuesImpl, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override {
    return GetPreviousKFactor(kFactor, result, face);
  }
};
QRV_BOA(QRVISmFeatureReadValues, QRVESmHole3DReadValuesImpl, "QRVSm_Hole3D");

class QRVESmHole3DReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVESmHole3DReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVESmHole3DReplaceUdfExternalView, "QRVSm_Hole3D");

// While the hole is edited its positioning sketch is shown with it.
class QRVESmHole3DVisuForEdition : public QRVExtIVisuForEdition {
  QRV_CLASS(QRVESmHole3DVisuForEdition, QRVExtIVisuForEdition)
 public:
  HRESULT GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children,
                                                const QRVUnicodeString& context) override {
    return DefaultGetAggregatedConstraintsAndParameters(children, context);
  }
  HRESULT GetEditedObjects() override { return S_OK; }
  HRESULT GetElementsToShow(QRVListValQRVBaseUnknown_var** elements) {
    if (!elements || !QRVISmHole3D_var(GetImpl())) return E_FAIL;
    const QRVIPrtHole_var hole(GetImpl());
    if (!hole) return E_FAIL;
    if (!*elements) *elements = new QRVListValQRVBaseUnknown_var;
    if (const QRVISpecObject_var sketch = hole->GetSketch(); sketch)
      (*elements)->Append(QRVBaseUnknown_var(sketch.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIVisuForEdition, QRVESmHole3DVisuForEdition, "QRVSm_Hole3D");

HRESULT QRVSmUpgradeHoleImpl::Upgrade(const QRVUpgradeContext* context) {
  if (!context) return S_OK;
  // The kind is read before the part-design upgrade runs.
  int kind = 0;
  context->GetUpgradeKind(kind);
  const HRESULT upgraded = QRVPrtUpgradeHoleAdapter::Upgrade(context);
  if (kind != FullUpgrade) return upgraded;
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return upgraded;
  QRVSoftwareConfiguration_var configuration;
  if (SUCCEEDED(QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration)) && configuration) {
    const QRVZLPSoftwareModification sheetMetal;
    if (configuration->GetModificationLevel(sheetMetal) < 1) configuration->AddInside(sheetMetal);
    configuration->AddModification(ModifHoleRelimit);
    QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), configuration.Get());
  }
  if (const QRVIZLPSoftConfiguration_var soft(feature.Get()); soft) soft->RenewConfiguration();
  feature->SetUpToDate(0);
  return upgraded;
}
QRV_TIE(QRVIUpgrade, QRVSmUpgradeHoleImpl, "QRVSm_Hole3D");
