// The view build shared by the corner chamfer and the rounded corner, and the conversion of its failure
// into the feature's update error.
#include "QRVSmCornerChamferBuild.h"

#include <memory>

#include "QRVBehaviours.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVSelections.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmFailure.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"

namespace {

constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerChamferBuild";
// From this level a build in diagnosis mode may leave faulty edges instead of failing.
constexpr short DiagnosisLevel = 63;

// The message keys of a failed build, by feature kind and view.
const char* FailureKey(bool corner, QRVZLPVueDefinitions view) {
  if (corner)
    return view == QRVZLPVueFlat ? "QRVBendoraInternalError_ERR_0652" : "QRVBendoraInternalError_ERR_0651";
  return view == QRVZLPVueFlat ? "QRVBendoraInternalError_ERR_0654" : "QRVBendoraInternalError_ERR_0653";
}

short StoredLevel(const QRVISpecObject_var& feature, bool& hasConfiguration) {
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  hasConfiguration = configuration != nullptr;
  return QRVBendoraTools::GetLevel(configuration.Get());
}

}  // namespace

HRESULT QRVSmCornerChamferBuild::GeneralBuild(QRVZLPVueDefinitions view) {
  const QRVISpecObject_var extension(GetImpl());
  if (!extension) return E_FAIL;
  void* out = nullptr;
  if (const HRESULT asked = QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out);
      FAILED(asked) || !out)
    return FAILED(asked) ? asked : E_FAIL;
  _builtFeature.Adopt(static_cast<QRVISpecObject*>(out));
  // The feature is known for this build only, whichever way it ends.
  const struct Forget {
    QRVISpecObject_var& feature;
    ~Forget() { feature = nullptr; }
  } forget{_builtFeature};
  QRVIUpdateError_var updateError(_builtFeature.Get());
  if (updateError) updateError->UnsetUpdateError();

  const HRESULT built = RunBuilder(view);
  if (SUCCEEDED(built)) return S_OK;

  bool hasConfiguration = false;
  const short level = StoredLevel(_builtFeature, hasConfiguration);
  if (hasConfiguration && level >= DiagnosisLevel && IsDiagnosisModeOn()) {
    // The diagnosis data show the edges that failed, and the build is no update error.
    if (HasFaultyEdgesInDiagnosis()) return S_OK;
    if (!updateError) return built;
  }
  if (const QRVMfErrUpdate_var error = GetLastError(updateError, built, view); error)
    error->Throw(Source, __LINE__);
  return built;
}

HRESULT QRVSmCornerChamferBuild::RunBuilder(QRVZLPVueDefinitions view) {
  QRVSmCornerChamfer* made = nullptr;
  HRESULT code = CreateBuildObject(view, made);
  if (FAILED(code)) return code;
  if (!made) return E_FAIL;
  const std::unique_ptr<QRVSmCornerChamfer> builder(made);
  try {
    code = builder->Initialize();
    if (SUCCEEDED(code)) code = builder->Build();
  } catch (const QRVException& caught) {
    code = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  return code;
}

bool QRVSmCornerChamferBuild::HasEdges() const {
  QRVListValQRVISpecObject_var edges;
  if (const QRVISmCorner_var corner(_builtFeature.Get()); corner)
    corner->GetEdges(edges);
  else if (const QRVISmChamfer_var chamfer(_builtFeature.Get()); chamfer)
    chamfer->GetEdges(edges);
  else
    return true;
  return edges.Size() > 0;
}

bool QRVSmCornerChamferBuild::HasFaultyEdgesInDiagnosis() const {
  const QRVIJWDBuildDiagnosis_var diagnosis(_builtFeature.Get());
  QRVGmoBuildDiagnosisData* data = nullptr;
  if (!diagnosis || FAILED(diagnosis->GetDiagnosisData(data))) return false;
  auto* corners = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(data);
  if (!corners) return false;
  QRVListPtrQRVEdge faulty;
  corners->GetFaultyEdgeList(faulty);
  return faulty.Size() > 0;
}

// The rounded corner is told from the chamfer by the feature itself: a view extension answers only
// what its own type binds.
QRVMfErrUpdate_var QRVSmCornerChamferBuild::GetLastError(QRVIUpdateError_var& updateError, HRESULT code,
                                                         QRVZLPVueDefinitions view) {
  if (!FAILED(code)) return nullptr;
  QRVMfErrUpdate_var error = QRVMake<QRVMfErrUpdate>();
  const bool corner = QRVISmCorner_var(_builtFeature.Get()) != nullptr;
  const auto own = QRVMake<QRVBendoraInternalError>(FailureKey(corner, view), "QRVBendoraInternalError");
  QRVUnicodeString text = own->GetNLSMessage();
  QRVError_var cause = QRVError::QRVGetLastError(code);
  // A feature without edges gives no shape, which the thickening refuses without an error of its own:
  // the reason is then the input that is missing.
  if (!cause && !HasEdges())
    cause = QRVError::QRVGetLastError(QRVSmMissingInput(_builtFeature, Source, __LINE__));
  if (cause) {
    text += "\n";
    text += cause->GetNLSMessage().View();
  }
  error->SetDiagnostic(1, text);
  error->SetAssociatedFeature(_builtFeature.Get());
  AddSickBRepFeatures(error.Get());
  if (updateError) updateError->SetUpdateError(error.Get());
  return error;
}

// An edge is sick when its selection still designates a support to look at.
HRESULT QRVSmCornerChamferBuild::AddSickBRepSpec(const QRVListValQRVISpecObject_var& edges,
                                                 QRVMfErrUpdate* error) {
  if (!error) return S_OK;
  for (const QRVISpecObject_var& edge : edges)
    if (const QRVIMfBRep_var brep(edge.Get()); brep && brep->GetSupport()) error->AddSickFeature(edge.Get());
  return S_OK;
}
