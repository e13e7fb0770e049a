// The 3D hole in the view where it was drawn: the cutting shape from the hole's half section, the
// fold/unfold transformation of the sheet attached to it, the trim of the sheet by it, and the reports.
#include "QRVSmHole3D.h"

#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVMfErrUpdate.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"
#include "QRVSmAddTransfoToSurfacicShapeTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHole3DLimits.h"
#include "QRVSmSMParameters.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmTrimBy3D.h"
#include "QRVTopOperator.h"

namespace {

constexpr const char* Source = "QRVSmHole3D.m/src/QRVSmHole3D";
constexpr const char* FoldedExtension = "QRVSm_Hole3D_ExtFD";
constexpr const char* FlatExtension = "QRVSm_Hole3D_ExtFP";
constexpr const char* Catalogue = "@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* ErrorCatalogue = "QRVSmHole3DError";
// From these levels: the shape journal marks what the trim kept whole; the trim projects no geometry.
constexpr short KeptShapeLevel = 218;
constexpr short NoProjectionLevel = 253;
// From this level of the hole relimitation the profile's body is its first result.
constexpr short ProfileResultLevel = 101;
// The roles of QRVSmViewFeature.
enum Role { Input = 0, Shape = 1, Output = 2 };
constexpr int ShapeReportMode = 2;
constexpr int ResultReportMode = 0;
constexpr int StoreMode = 2;

bool Names(const char* id, const char* type) {
  if (!id) return false;
  const QRVString name(id);
  return name == type || name == QRVString("`") + type + "`" + Catalogue;
}

bool IsFolded(const QRVString& view) { return view == QRVFoldedView; }

void CollectItems(const QRVKBWJournalList& journal, std::vector<QRVKBWJournalItem*>& items) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalItem* item = entry->CastToReportItem())
      items.push_back(item);
    else if (const QRVKBWJournalList* nested = entry->CastToReportList())
      CollectItems(*nested, items);
  }
}

// Once the hole has taken the depth it reached, its profile no longer follows it until it is drawn
// again, and drawing it again makes new cells. The profile is drawn again now, and the cells that the
// shape was revolved from are recorded as modifications of the new ones, each by its place in the
// profile's body, so that the shape's faces come from the profile's current curves.
void FollowRedrawnProfile(const QRVISpecObject_var& profile, const QRVBody_var& drawn,
                          QRVKBWJournalList* journal) {
  const QRVIMfGeometryAccess_var access(profile.Get());
  if (!access || !drawn || !journal || access->IsGeometryUpToDate(nullptr)) return;
  access->RefreshGeometry(nullptr);
  const QRVBody_var redrawn = QRVSmBodyOf(profile);
  if (!redrawn || redrawn.Get() == drawn.Get()) return;
  const QRVListPtrQRVCell before = drawn->GetAllCells(-1), after = redrawn->GetAllCells(-1);
  // A profile drawn with other curves (another type of hole) has no cell in the place of another.
  if (before.Size() != after.Size()) return;
  for (int i = 1; i <= before.Size(); ++i)
    if (before[i]->GetDimension() != after[i]->GetDimension()) return;
  for (int i = 1; i <= before.Size(); ++i)
    if (before[i] != after[i] && before[i]->GetDimension() < 2)
      journal->Report(QRVKBWJournal::Modification, after[i], before[i]);
}

// A hole drilled from a face of the sheet needs that face in the sheet it cuts: a face that an earlier
// edit took away fails the hole with the selection's own reason, the selection listed as lost.
HRESULT CheckSupportFace(const QRVISpecObject_var& hole, const QRVISpecObject_var& input) {
  const QRVIPrtHole_var prtHole(hole.Get());
  const QRVISketch_var sketch(prtHole ? prtHole->GetSketch().Get() : nullptr);
  const QRVIMfBRep_var selection(sketch ? sketch->GetSupport().Get() : nullptr);
  if (!selection || !input) return S_OK;
  const HRESULT found = QRVProtect(
      [&] {
        selection->GetCells(input.Get());
        return S_OK;
      },
      Source, __LINE__);
  if (SUCCEEDED(found)) return S_OK;
  const QRVError_var caught = QRVError::QRVGetLastError(found);
  QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
  if (caught) update->SetDiagnostic(1, caught->GetNLSMessage());
  update->AddSickUnresolved(selection.Get());
  return QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
}

}  // namespace

QRVSmHole3D::QRVSmHole3D(const QRVISmHole3D_var& hole, const char* extensionId)
    : _hole(hole), _extensionId(extensionId ? extensionId : ""), _hasExtensionId(extensionId != nullptr) {}

QRVSmHole3D::~QRVSmHole3D() = default;

bool QRVSmHole3D::IsHole3DExtFD(const char* extensionId) { return Names(extensionId, FoldedExtension); }
bool QRVSmHole3D::IsHole3DExtFP(const char* extensionId) { return Names(extensionId, FlatExtension); }

const char* QRVSmHole3D::CurrentView() const {
  return IsHole3DExtFD(_extensionId.c_str()) ? QRVFoldedView : QRVFlatView;
}
const char* QRVSmHole3D::OtherView() const {
  return IsHole3DExtFD(_extensionId.c_str()) ? QRVFlatView : QRVFoldedView;
}

QRVUnicodeString QRVSmHole3D::CreationView() const {
  const QRVIZLPBaseComponent_var component(_feature.Get());
  return component ? QRVUnicodeString(component->GetCreationView().c_str()) : QRVUnicodeString();
}

bool QRVSmHole3D::IsCreationViewBuild() const {
  if (!_hasExtensionId) return true;
  const bool createdFolded = IsFolded(QRVString(CreationView().c_str()));
  if (IsHole3DExtFD(_extensionId.c_str())) return createdFolded;
  if (IsHole3DExtFP(_extensionId.c_str())) return !createdFolded;
  return false;
}

void QRVSmHole3D::ReplaceDebugSaver(const char* name) {
  _debugSaver = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString(name), 1, 0);
}

void QRVSmHole3D::ActivePreviewContext() { _preview = true; }

HRESULT QRVSmHole3D::Initialize() {
  if (!_hole) return E_FAIL;
  _feature = QRVISpecObject_var(_hole.Get());
  if (!_feature) return E_FAIL;
  const QRVIPrtContainer_var part(_feature->GetFeatContainer());
  if (part) _factory = part->GetGeometricContainer();
  if (!_factory) return E_FAIL;
  _resolution = _factory->GetTolerance().GetResolution();
  if (const QRVIMechanicalFeature_var mechanical(_feature.Get()); mechanical)
    QRVSmSMParameters(mechanical->GetPart()).GetThickness(_thickness);
  if (_resolution > _thickness) return E_FAIL;

  if (const QRVIZLPSoftConfiguration_var soft(_feature.Get()); soft) {
    int justMade = 0;
    _configuration.Adopt(soft->GetConfiguration(justMade));
    _newConfiguration = justMade;
  }
  if (!_configuration) return E_FAIL;
  _level = QRVBendoraTools::GetLevel(_configuration.Get());

  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  if (!_hasExtensionId) return E_FAIL;
  if (!IsHole3DExtFD(_extensionId.c_str()) && !IsHole3DExtFP(_extensionId.c_str())) return E_FAIL;
  _inputFeature = QRVSmViewFeature(_feature.Get(), CurrentView(), Input);
  _resultFeature = QRVSmViewFeature(_feature.Get(), CurrentView(), Output);
  _otherShapeFeature = QRVSmViewFeature(_feature.Get(), OtherView(), Shape);
  _inputBody = QRVSmBodyOf(_inputFeature);
  _otherShape = QRVSmBodyOf(_otherShapeFeature);
  return S_OK;
}

HRESULT QRVSmHole3D::BuildShape() {
  if (!_factory) return E_FAIL;
  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  if (!IsCreationViewBuild()) {
    if (_preview) return S_OK;
    ReplaceDebugSaver("Hole3D_NKBW_DualView");
    return BuildDualShape();
  }
  return BuildMainShape();
}

HRESULT QRVSmHole3D::BuildMainShape() {
  ReplaceDebugSaver("Hole3D_NKBW_CurrentView");
  QRVMathPoint origin(0, 0, 0);
  QRVMathDirection direction(1, 0, 0);
  if (const QRVINewHole_var newHole(_feature.Get()); newHole) newHole->GetOrigin(origin, direction);
  if (const HRESULT supported = CheckSupportFace(_feature, _inputFeature); FAILED(supported))
    return supported;

  if (_hole->IsNoDeformation()) {
    // An undeformed hole is placed again at its mapped centre in the other view: that centre must lie on
    // the sheet here.
    const QRVIPrtHole_var prtHole(_feature.Get());
    const QRVBody_var sketchBody = prtHole ? QRVSmBodyOf(prtHole->GetSketch()) : QRVBody_var();
    if (!sketchBody || !_inputBody || !IsAssociative(sketchBody))
      return QRVSmFailure("QRVSmHole3DError_ERR_0014", Source, __LINE__);
  }

  QRVBody_var profileBody;
  if (const HRESULT found = RetrieveProfileBody(profileBody); FAILED(found)) return found;
  return BuildOperatorForShape(_inputBody, profileBody, origin, direction);
}

bool QRVSmHole3D::IsAssociative(const QRVBody_var& sketchBody) {
  bool associative = false;
  QRVKBWJournalList journal(_configuration.Get());
  const QRVTopData topData(_configuration.Get(), &journal);
  QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVHybProject> laid(
            QRVCreateTopPoseSur(_factory, &topData, sketchBody.Get(), _inputBody.Get()));
        if (!laid) return E_FAIL;
        laid->Run();
        QRVBody* result = laid->GetResult();
        associative = result != nullptr;
        if (result) _factory->Remove(result, 0);
        return S_OK;
      },
      Source, __LINE__);
  return associative;
}

HRESULT QRVSmHole3D::RetrieveProfileBody(QRVBody_var& profileBody) {
  profileBody = nullptr;
  QRVISpecObject_var profile;
  if (const HRESULT read = _hole->GetHoleProfile(profile); FAILED(read)) return read;
  const QRVIPrtHole_var prtHole(_feature.Get());
  if (prtHole) {
    prtHole->SetPendingOffset(0);
    if (!_preview) prtHole->Refresh();
  }
  if (const QRVIUpdateError_var errors(_feature.Get()); errors) errors->UnsetUpdateError();
  QRVSoftwareConfiguration_var algorithms;
  short relimitLevel = 0;
  if (SUCCEEDED(QRVMfAlgoConfigServices::GetConfiguration(_feature.Get(), algorithms)) && algorithms) {
    algorithms->AddModification(ModifHoleRelimit);
    relimitLevel = algorithms->GetModificationLevel(ModifHoleRelimit);
  }
  if (!profile || !prtHole || prtHole->GetProfileKind() != 1)
    if (const QRVINewHole_var newHole(_feature.Get()); newHole) profile = newHole->GetProfile();
  if (!profile) return E_FAIL;

  if (relimitLevel >= ProfileResultLevel) {
    profileBody = QRVSmBodyOf(profile);
  } else if (const QRVIPrtProfile_var elements(profile.Get()); elements) {
    if (elements->GetElementCount() == 1) {
      if (const QRVISpecObject_var element = elements->GetElement(1); element) element->Update();
    }
    profileBody = QRVBody_var(elements->GetBody(1));
  }
  return profileBody ? S_OK : E_FAIL;
}

HRESULT QRVSmHole3D::BuildOperatorForShape(const QRVBody_var& inputBody, const QRVBody_var& profileBody,
                                           const QRVMathPoint& origin, const QRVMathDirection& direction) {
  QRVSmHole3DRunContext context;
  context.factory = _factory;
  context.configuration = _configuration.Get();
  context.preview = _preview;
  context.thickness = _thickness;
  context.noDeformation = _hole && _hole->IsNoDeformation();
  QRVBody_var input = inputBody, profile = profileBody, shape;
  const HRESULT code = QRVSmHole3DLimits::BuildOperatorForShape(_feature, context, input, profile, origin,
                                                                direction, shape, _shapeJournal);
  _cuttingShape = SUCCEEDED(code) ? shape.Get() : nullptr;
  if (SUCCEEDED(code) && !_cuttingShape && !_preview) return E_FAIL;
  if (SUCCEEDED(code) && !_preview && _hole) {
    QRVISpecObject_var holeProfile;
    _hole->GetHoleProfile(holeProfile);
    if (holeProfile && QRVSmBodyOf(holeProfile).Get() == profileBody.Get())
      FollowRedrawnProfile(holeProfile, profileBody, _shapeJournal.get());
  }
  return code;
}

HRESULT QRVSmHole3D::IsValidCuttingShapeForHole3D() const {
  return _cuttingShape && _inputBody ? S_OK : E_FAIL;
}

HRESULT QRVSmHole3D::Build() {
  if (const HRESULT shaped = BuildShape(); FAILED(shaped)) return shaped;
  if (!_cuttingShape) return E_FAIL;
  _mainJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  if (IsCreationViewBuild() && FAILED(AddTransformationToShape())) {
    _mainJournal.reset();
    return QRVSmFailure("QRVSmHole3DError_ERR_0004", Source, __LINE__);
  }
  if (!_inputBody) {
    _mainJournal.reset();
    return QRVSmMissingInput(_feature, Source, __LINE__);
  }

  auto trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), trimJournal.get());
  std::unique_ptr<QRVSmTrimBy3D> trim;
  bool sewn = false;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        trim.reset(QRVSmCreateTrimBy3D(&topData, QRVGeoFactory_var(_factory), _inputBody,
                                       QRVBody_var(_cuttingShape), 1));
        if (!trim) return E_FAIL;
        if (!_mappedOnStamp && _level >= NoProjectionLevel) trim->SetDisableGeometricProjection(1);
        for (QRVDomain* domain : _cuttingShape->GetDomains())
          if (auto* shell = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(shell, 1);
        trim->SetReportTransformation(1, 1);
        // The trim answers 1 when it sewed the shape into the sheet.
        sewn = trim->Run() == 1;
        _trimResult = trim->GetResult();
        if (!sewn || !_trimResult) return E_FAIL;
        return trim->GetBottomTopFaces(_resultBottomFaces, _resultTopFaces, _initialBottomFaces,
                                       _initialTopFaces);
      },
      Source, __LINE__);
  if (SUCCEEDED(code) && _trimResult && _trimResult->GetDomainCount() == 0) code = E_FAIL;

  if (SUCCEEDED(code) && trim && _trimResult) {
    _mainJournal->InsertJournal(trimJournal.release());
    _mainJournal->Tass();
    if (_shapeJournal && _level >= KeptShapeLevel) {
      std::vector<QRVKBWJournalItem*> items;
      CollectItems(*_mainJournal, items);
      QRVListPtrQRVGeometry kept;
      for (QRVKBWJournalItem* item : items)
        if (item->GetType() == QRVKBWJournal::Keep) kept.Append(item->GetFirstObjs());
      if (!kept.IsEmpty()) {
        const QRVKBWJournalInfo marked(1, QRVString());
        std::vector<QRVKBWJournalItem*> shapeItems;
        CollectItems(*_shapeJournal, shapeItems);
        for (QRVKBWJournalItem* item : shapeItems) {
          const QRVListPtrQRVGeometry& lasts = item->GetLastObjs();
          if (lasts.Size() == 1 && kept.Locate(lasts[1]) >= 1 &&
              item->GetType() == QRVKBWJournal::Modification)
            item->SetAssociatedInfo(&marked);
        }
      }
    }
  } else {
    _mainJournal.reset();
    if (_trimResult && _factory->IsKnown(_trimResult)) _factory->Remove(_trimResult, 0);
    _trimResult = nullptr;
    // The trim keeps no error of its own: without a body the sheet could not be cut.
    if (SUCCEEDED(code) || !QRVError::QRVGetLastError(code)) code = E_FAIL;
  }
  return code;
}

HRESULT QRVSmHole3D::AddTransformationToShape() {
  if (!_cuttingShape || !QRVINewHole_var(_feature.Get())) return E_FAIL;
  const bool undeformed = _hole ? _hole->IsNoDeformation() : true;
  QRVSmAddTransfoToSurfacicShapeTools tools(QRVGeoFactory_var(_factory), _feature, _inputBody);
  const HRESULT code = tools.AddTransformationToShape2(QRVBody_var(_cuttingShape), undeformed ? 1 : 0);
  if (undeformed) return code;
  // The shape straddles faces the views may not match, or, for a threaded hole, a deformed zone.
  const bool desynchronised = tools.GetWarningForDesynchro() != 0;
  const bool deformedThread = !desynchronised && tools.GetWarningForShapeDeformation() &&
                              QRVINewHole_var(_feature.Get())->GetThreadIndicator() == 1;
  if (!desynchronised && !deformedThread) return code;
  const char* const keys[2][3] = {
      {"Hole3D_WarningMessage_1", "Hole3D_WarningMessage_2", "Hole3D_WarningMessage_3"},
      {"Hole3D_WarningMessage_4", "Hole3D_WarningMessage_5", "Hole3D_WarningMessage_6"}};
  const auto& triple = keys[desynchronised ? 0 : 1];
  const auto message = [](const char* key) {
    return QRVMsgCatalog::BuildMessage(ErrorCatalogue, key, {}, QRVUnicodeString());
  };
  const QRVUnicodeString onHole = message(triple[0]);
  const QRVUnicodeString second = message(triple[1]);
  const QRVUnicodeString third = message(triple[2]);
  if (const QRVIMfSynchroFailureReportMng_var warnings(_feature->GetFeatContainer()); warnings) {
    warnings->AddFailure(_feature.Get(), onHole);
    warnings->AddFailure(nullptr, second);
    warnings->AddFailure(nullptr, third);
  }
  return code;
}

HRESULT QRVSmHole3D::SetProcReport() {
  QRVISpecObject_var shapeFeature;
  if (const HRESULT shaped = SetShapeProcReport(shapeFeature); FAILED(shaped)) return shaped;
  if (const HRESULT reported = SetResultProcReport(shapeFeature); FAILED(reported)) return reported;
  if (_newConfiguration) QRVBendoraTools::StoreConfiguration(_feature, _configuration.Get(), 0);
  return S_OK;
}

HRESULT QRVSmHole3D::SetShapeProcReport(QRVISpecObject_var& shapeFeature) {
  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  shapeFeature = QRVSmViewFeature(_feature.Get(), CurrentView(), Shape);
  const QRVIMfProcReport_var report(shapeFeature.Get());
  if (!shapeFeature || !report || !_hole) return E_FAIL;
  QRVISpecObject_var profile;
  _hole->GetHoleProfile(profile);
  if (!profile) return E_FAIL;

  QRVList<QRVBaseUnknown_var> inputs;
  if (IsCreationViewBuild()) {
    inputs.Append(QRVBaseUnknown_var(profile.Get()));
    inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  } else {
    inputs.Append(QRVBaseUnknown_var(QRVSmViewFeature(_feature.Get(), OtherView(), Shape).Get()));
  }
  report->CreateProcReport(_configuration.Get(), inputs, ShapeReportMode);
  report->AddJournal(_shapeJournal.release());
  if (QRVMfGetScope(shapeFeature.Get())) QRVMfDeleteScope(_feature->GetFeatContainer(), shapeFeature.Get());
  report->StoreProcReport(_cuttingShape, StoreMode);
  report->EndProcReport();
  return S_OK;
}

HRESULT QRVSmHole3D::SetResultProcReport(const QRVISpecObject_var& shapeFeature) {
  const QRVIMfProcReport_var report(_resultFeature.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  inputs.Append(QRVBaseUnknown_var(shapeFeature.Get()));
  report->CreateProcReport(_configuration.Get(), inputs, ResultReportMode);
  report->AddJournal(_mainJournal.release());
  QRVBendoraTools::SetResultReportSettings(report.Get());
  if (QRVMfGetScope(_resultFeature.Get()))
    QRVMfDeleteScope(_feature->GetFeatContainer(), _resultFeature.Get());
  report->StoreProcReport(_trimResult, StoreMode);
  report->EndProcReport();
  QRVSmExtractTools::SetAllFaces(_resultFeature, _resultBottomFaces, _resultTopFaces, _initialBottomFaces,
                                 _initialTopFaces);
  return S_OK;
}
