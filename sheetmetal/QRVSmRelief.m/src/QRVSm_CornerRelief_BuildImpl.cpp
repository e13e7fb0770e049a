// The builds of a corner relief. The flat pattern cuts the profile out of its skin with the older cut-out
// operator; the folded view carries that shape across with the mapping when the relief is defined flat,
// or lays the profile on its own skin. Both then cut the sheet through its thickness along the shape and
// write their shape and result reports.
#include "QRVSm_CornerRelief_BuildImpl.h"

#include <memory>

#include "QRVBendoraErrorTools.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKBWJournalList.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"

namespace {

constexpr const char* Catalogue = "QRVSmReliefError";
constexpr short FullLimitLevel = 89;
enum Role { Input = 0, Shape = 1, Output = 2 };

// Builds an error from the key and the catalogue and returns it as an HRESULT. The feature's alias
// becomes the parameter of the message; without a feature, or for one that has no alias interface,
// the message goes without parameters.
HRESULT ReliefError(const char* key, const char* source, int line, QRVBaseUnknown* feature = nullptr) {
  QRVHandle<QRVBendoraInternalError> error = QRVMake<QRVBendoraInternalError>(key, Catalogue);
  if (const QRVIAlias_var alias = QRVIAlias_var(feature)) error->SetNLSDiagnosticParams({alias->GetAlias()});
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}

// What sets one view's build apart from the other's: its own view name and the opposite one for
// looking up features, and the key and source under which its errors are reported.
struct View {
  unsigned char folded;
  const char* own;
  const char* other;
  const char* key;
  const char* source;
};
constexpr View Folded{1, QRVFoldedView, QRVFlatView, "QRVSm_Relief_ERR_0200",
                      "QRVSmRelief.m/src/QRVSm_CornerRelief_ExtFD_BuildImpl"};
constexpr View Flat{0, QRVFlatView, QRVFoldedView, "QRVSm_Relief_ERR_0300",
                    "QRVSmRelief.m/src/QRVSm_CornerRelief_ExtFP_BuildImpl"};

QRVISpecObject_var ViewFeature(QRVSm_CornerRelief_BuildData& data, const char* view, int role) {
  return QRVSmViewFeature(data.baseComponent, view, role);
}

// The view inputs: the profile's body, the sheet before the relief, where the cut sheet goes, and the
// other view's shape when that view defines the relief.
HRESULT ReadViewInputs(const View& view, QRVSm_CornerRelief_BuildData& data) {
  if (!data.profile || !data.baseComponent) return ReliefError(view.key, view.source, __LINE__, data.feature);
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(data.profileSpec, data.profileBody)) || !data.profileBody)
    return ReliefError(view.key, view.source, __LINE__, data.feature);
  // Only the flat build verifies the profile, and a refused profile has an error key of its own
  // instead of the view's general one.
  if (!view.folded && FAILED(QRVBendoraTools::VerifyProfile(data.profileBody)))
    return ReliefError("QRVSm_Relief_ERR_0600", view.source, __LINE__, data.feature);
  data.resultInSpec = ViewFeature(data, view.own, Input);
  if (data.resultInSpec) data.resultInBody = QRVSmBodyOf(data.resultInSpec);
  if (!data.resultInSpec || !data.resultInBody)
    return ReliefError(view.key, view.source, __LINE__, data.feature);
  // The other view's input is optional: when it is absent, otherResultInBody is simply left unset,
  // whereas a missing input of the own view ends the build.
  if (const QRVISpecObject_var otherInput = ViewFeature(data, view.other, Input); otherInput)
    data.otherResultInBody = QRVSmBodyOf(otherInput);
  data.resultOutSpec = ViewFeature(data, view.own, Output);
  if (!data.resultOutSpec) return ReliefError(view.key, view.source, __LINE__, data.feature);
  // A definition view of 1 means defined flat, 2 defined folded. The folded build therefore reads
  // the flat shape when the value is 1 and needs nothing more when it is 2; the flat build does
  // the reverse. Another value, such as 0, matches neither test and ends in the error below.
  const int otherDefinition = view.folded ? 1 : 2, ownDefinition = view.folded ? 2 : 1;
  if (data.definitionView == otherDefinition) {
    data.otherShapeSpec = ViewFeature(data, view.other, Shape);
    // A missing shape feature is accepted and leaves both shape fields unset, but a shape feature
    // without a body is an error.
    if (!data.otherShapeSpec) return S_OK;
    data.otherShapeBody = QRVSmBodyOf(data.otherShapeSpec);
    if (!data.otherShapeBody) return ReliefError(view.key, view.source, __LINE__, data.feature);
    return S_OK;
  }
  if (data.definitionView == ownDefinition) return S_OK;
  return ReliefError(view.key, view.source, __LINE__, data.feature);
}

// The flat relief shape: the profile, swept through the sheet, where it meets the flat skin.
HRESULT CutOutOnFlatSkin(const View& view, QRVSm_CornerRelief_BuildData& data) {
  // The level is the one the feature keeps.
  short level = 0;
  // Without this interface the level stays 0, which selects the offset limits further down.
  if (const QRVIZLPSoftConfiguration_var soft = QRVIZLPSoftConfiguration_var(data.feature)) {
    int made = 0;
    QRVSoftwareConfiguration_var kept;
    kept.Adopt(soft->GetConfiguration(made));
    level = QRVBendoraTools::GetLevel(kept.Get());
  }
  data.reliefShape = nullptr;
  // The result travels out through this variable, because the protected block returns S_OK on each
  // of its paths; framed fails only for an error raised inside. The initial E_FAIL is what remains
  // when no operator could be created.
  HRESULT status = E_FAIL;
  const HRESULT framed = QRVProtect(
      [&] {
        const std::unique_ptr<QRVSmCutOutOperator> cutOut(
            QRVSmCreateCutOutOperator(data.geoFactory, data.shapeTopData, data.skin, data.profileBody));
        if (!cutOut) return S_OK;
        // From level 89 on, both limits are of the last-along-axis type. At 88 or below they are
        // offsets from the profile, 0.01 at the start and the sheet thickness at the end.
        const QRVTopLimitType type = level >= FullLimitLevel ? QrvLimLastAlongAxis : QrvLimOffsetFromProfile;
        cutOut->SetLimit(QrvStartLimit, type, 0.01, static_cast<QRVGeometry*>(nullptr), nullptr,
                         QrvPropagSingle);
        cutOut->SetLimit(QrvEndLimit, type, data.thickness, static_cast<QRVGeometry*>(nullptr), nullptr,
                         QrvPropagSingle);
        cutOut->SetSide(static_cast<short>(data.orientation));
        QRVMathDirection normal(1, 0, 0);
        status = QRVSmTopoTools::GetShellMathNormal(data.skin, normal);
        if (FAILED(status)) return S_OK;
        // The cut runs against the skin's normal: a normal of (0, 0, 1) gives the direction (0, 0,
        // -1). A vector of length zero can't give a direction, so the x axis stands in for it.
        QRVMathVector reversed = -1.0 * normal;
        if (reversed.Norm() == 0) reversed = QRVMathVector(1, 0, 0);
        cutOut->SetDirection(QRVMathDirection(reversed));
        cutOut->SetSimplification(1);
        cutOut->SetCutOutType(0);
        cutOut->Run();
        data.reliefShape = cutOut->GetResult();
        status = data.reliefShape ? S_OK : E_FAIL;
        return S_OK;
      },
      view.source, __LINE__);
  // An error raised in the block is flushed here and turned into a plain E_FAIL, and a shape that
  // was already set is dropped so that no later step uses it.
  if (FAILED(framed)) {
    if (QRVError_var error = QRVError::QRVGetLastError(framed)) error->Flush();
    data.reliefShape = nullptr;
    status = E_FAIL;
  }
  return status;
}

// Runs one view's build from start to end: configuration, inputs, skin, shape, cut, then the two
// reports. Each step runs only if the one before succeeded, and the failures come together at the
// end, where the error is attached to the feature.
HRESULT BuildView(const View& view, QRVBaseUnknown* object) {
  QRVSm_CornerRelief_BuildData data;
  QRVSm_CornerRelief_BuildTools tools;
  data.isFolded = view.folded;

  QRVISpecObject_var feature;
  void* raw = nullptr;
  if (SUCCEEDED(QRVZLPSpecObject(object).QueryExtendedFeature(QRVISpecObject::ClassId(), &raw)) && raw)
    feature.Adopt(static_cast<QRVISpecObject*>(raw));
  QRVSoftwareConfiguration_var configuration;
  int flag = 0;
  if (feature) QRVBendoraTools::GetConfiguration(feature, configuration, flag);
  data.configuration = QRVSoftwareConfiguration_var(configuration).Detach();

  // The journals go to the reports that take them; those that no report took are deleted here.
  std::unique_ptr<QRVKBWJournalList> shapeJournal, resultJournal;
  // Stays E_FAIL when no configuration was found, so the build then goes straight to the error
  // handling.
  HRESULT code = E_FAIL;
  if (data.configuration) {
    code = tools.ReadFeature(data, QRVBaseUnknown_var(object));
    if (SUCCEEDED(code)) code = ReadViewInputs(view, data);
    if (SUCCEEDED(code)) {
      // The error left by an earlier update is cleared only once the inputs have been read.
      if (const QRVIUpdateError_var updateError = QRVIUpdateError_var(feature.Get()))
        updateError->UnsetUpdateError();
      // Applies to the folded build alone, when the environment variable is set and the
      // configuration holds the modification at a level below 1. With a flag of 0 or less the
      // modification is forced and the flag left as it is; otherwise it is added and stored at
      // once, and the flag is cleared so that the store after the reports isn't done a second
      // time.
      if (view.folded && QRVGetEnv("DRQ_UPWARD_COMPATIBILITY_TO_R16SP4") &&
          data.configuration->GetModificationLevel(QRVSmOrlanisR18SP2CornerRelief1) < 1) {
        if (flag <= 0) {
          data.configuration->ForceModification(QRVSmOrlanisR18SP2CornerRelief1);
          QRVMfAlgoConfigServices::ForceNewConfiguration(feature.Get(), data.configuration);
        } else {
          data.configuration->AddModification(QRVSmOrlanisR18SP2CornerRelief1);
          QRVBendoraTools::StoreConfiguration(feature, data.configuration, 0);
          flag = 0;
        }
      }
      // The journals have to exist before the topological data, which are constructed with
      // pointers to them.
      shapeJournal = std::make_unique<QRVKBWJournalList>(data.configuration);
      resultJournal = std::make_unique<QRVKBWJournalList>(data.configuration);
      data.shapeJournal = shapeJournal.get();
      data.resultJournal = resultJournal.get();
      data.shapeTopData = new QRVTopData(data.configuration, data.shapeJournal);
      data.resultTopData = new QRVTopData(data.configuration, data.resultJournal);
      data.skinSide = 1;
      code = tools.ExtractSkin(data);
      if (SUCCEEDED(code)) {
        if (view.folded) {
          code = tools.BuildReliefShape(data);
          if (SUCCEEDED(code)) code = tools.CutSheet(data);
        } else {
          code = CutOutOnFlatSkin(view, data);
          if (SUCCEEDED(code) && data.reliefShape) code = tools.CutSheet(data);
        }
      }
      if (SUCCEEDED(code)) {
        // A journal pointer that is null after the report means the report has taken the journal;
        // release then gives up ownership, since the unique_ptr would otherwise delete it a second
        // time. The result journal below follows the same rule.
        code = tools.ReportShape(data);
        if (!data.shapeJournal) (void)shapeJournal.release();
      }
      if (SUCCEEDED(code)) {
        code = tools.ReportResult(data);
        if (!data.resultJournal) (void)resultJournal.release();
      }
      // The configuration is stored only after both reports have succeeded, so a failed build
      // doesn't reach this store.
      if (SUCCEEDED(code) && flag) QRVBendoraTools::StoreConfiguration(feature, data.configuration, 0);
    }
  }
  // The two journals are declared after data and so are destroyed before it; clearing the pointers
  // keeps data from holding addresses of deleted journals.
  data.shapeJournal = data.resultJournal = nullptr;
  // A build that ends without a result counts as failed, even if each step reported success.
  if (!data.result && SUCCEEDED(code)) code = E_FAIL;
  if (!data.result && code == S_OK) code = E_FAIL;
  if (FAILED(code) || !data.result) {
    if (SUCCEEDED(code)) code = E_FAIL;
    if (feature) {
      QRVMfErrUpdate_var error = QRVBendoraErrorTools().GetLastInternalError(feature, view.key, Catalogue);
      if (error) {
        // The error is tied to the feature and recorded as its update error before Throw, the last
        // step here. The plain code is what the caller gets when there is no feature or no error
        // object.
        error->SetAssociatedFeature(feature.Get());
        if (const QRVIUpdateError_var updateError = QRVIUpdateError_var(feature.Get()))
          updateError->SetUpdateError(error.Get());
        error->Throw(view.source, __LINE__);
      }
    }
  }
  return code;
}

}  // namespace

// Builds no geometry: it succeeds when the extended feature offers the corner relief interface and
// fails otherwise. An error raised during that check is flushed and replaced by a general one,
// which carries no alias because no feature is passed.
HRESULT QRVSm_CornerRelief_BuildImpl::Build() {
  HRESULT result = E_FAIL;
  const HRESULT framed = QRVProtect(
      [&] {
        void* raw = nullptr;
        QRVISpecObject_var extended;
        if (SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &raw)) &&
            raw)
          extended.Adopt(static_cast<QRVISpecObject*>(raw));
        result = QRVISmCornerRelief_var(extended.Get()) ? S_OK : E_FAIL;
        return S_OK;
      },
      "QRVSmRelief.m/src/QRVSm_CornerRelief_BuildImpl", __LINE__);
  if (FAILED(framed)) {
    if (QRVError_var error = QRVError::QRVGetLastError(framed)) error->Flush();
    return ReliefError("QRVSm_Relief_ERR_0100", "QRVSmRelief.m/src/QRVSm_CornerRelief_BuildImpl", __LINE__);
  }
  return result;
}

HRESULT QRVSm_CornerRelief_ExtFD_BuildImpl::Build() { return BuildView(Folded, GetImpl()); }
// The leading :: is needed to reach the free function of the same name, which the member would
// otherwise hide.
HRESULT QRVSm_CornerRelief_ExtFD_BuildImpl::ReadViewInputs(QRVSm_CornerRelief_BuildData& data) {
  return ::ReadViewInputs(Folded, data);
}
HRESULT QRVSm_CornerRelief_ExtFP_BuildImpl::Build() { return BuildView(Flat, GetImpl()); }
HRESULT QRVSm_CornerRelief_ExtFP_BuildImpl::ReadViewInputs(QRVSm_CornerRelief_BuildData& data) {
  return ::ReadViewInputs(Flat, data);
}

// Each of the three types gets its own build: the relief itself the interface check, the two
// extensions the geometry of the folded and of the flat view.
QRV_BOA(QRVIBuild, QRVSm_CornerRelief_BuildImpl, "QRVSm_CornerRelief");
QRV_BOA(QRVIBuild, QRVSm_CornerRelief_ExtFD_BuildImpl, "QRVSm_CornerRelief_ExtFD");
QRV_BOA(QRVIBuild, QRVSm_CornerRelief_ExtFP_BuildImpl, "QRVSm_CornerRelief_ExtFP");
