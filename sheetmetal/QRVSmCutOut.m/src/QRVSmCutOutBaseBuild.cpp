// The road of one view build of a cut-out: what it reads of the feature and the part, the two contexts,
// the cut of the sheet through the thickness, and the checks of the result.
#include "QRVSmCutOutBaseBuild.h"

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMsgCatalog.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSMParameters.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTrimByThick.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutBaseBuild";
constexpr const char* FoldedCutOut = "QRVSmFoldedCutOut";
constexpr const char* UnfoldedCutOut = "QRVSmUnfoldedCutOut";
constexpr const char* Catalogue = "`QRVSmNewCatalogueExtensions.feat`";
// Above this level the trim drops the edges of the skin that no longer split anything.
constexpr short RemoveUselessEdgesLevel = 5;
// The trim's code for a cell that could not be thickened but that the other view may leave as it is.
constexpr int AcceptedTrickyCell = 101;

// A type matches in either of two spellings, plain or qualified by its catalogue. For the folded
// type these are QRVSmFoldedCutOut and `QRVSmFoldedCutOut`@`QRVSmNewCatalogueExtensions.feat`; the
// backticks around the catalogue name are already part of the constant.
bool Names(const QRVString& name, const char* type) {
  return name == type || name == QRVString("`") + type + "`@" + Catalogue;
}

// The failure manager is obtained from the container itself, so the handle can be empty. Callers
// test it before use and go without warnings when there is none.
QRVIMfSynchroFailureReportMng_var WarningsOf(const QRVIContainer_var& container) {
  return QRVIMfSynchroFailureReportMng_var(container.Get());
}

}  // namespace

// A null extension name is stored as an empty string, and the separate flag remembers that none
// was given. IsDesignView and Initialize treat that case differently: the first answers true, the
// second fails.
QRVSmCutOutBaseBuild::QRVSmCutOutBaseBuild(const QRVIContainer_var& container, QRVICutOut* cutOut,
                                           const char* extensionName)
    : _cutOut(cutOut),
      _extensionName(extensionName ? extensionName : ""),
      _hasExtensionName(extensionName != nullptr),
      _container(container) {}

// The working bodies leave the factory with the build, but the result has to survive it. That is
// why the loop over the intermediates skips the body that became _result.
QRVSmCutOutBaseBuild::~QRVSmCutOutBaseBuild() {
  RemoveFromFactory(_adaptedSkin);
  RemoveFromFactory(_minimalExtract);
  RemoveFromFactory(_minimalSecondExtract);
  RemoveFromFactory(_secondExtract);
  RemoveFromFactory(_shape);
  for (QRVBody* body : _intermediates)
    if (body != _result) RemoveFromFactory(body, 0);
}

// Registers a body for removal at destruction and hands it back, so a call can be wrapped around
// the expression that creates the body. Null passes through unregistered.
QRVBody* QRVSmCutOutBaseBuild::Intermediate(QRVBody* body) {
  if (body) _intermediates.push_back(body);
  return body;
}

// The pointer is taken by reference and is nulled even when nothing was removed, so a second call
// on the same member does nothing. The IsKnown test keeps a body that the factory no longer holds
// from being removed again.
void QRVSmCutOutBaseBuild::RemoveFromFactory(QRVBody*& body, int mode) {
  if (_factory && body && _factory->IsKnown(body)) _factory->Remove(body, mode);
  body = nullptr;
}

bool QRVSmCutOutBuild::IsFoldedExtension() const { return Names(_extensionName, FoldedCutOut); }
bool QRVSmCutOutBuild::IsUnFoldedExtension() const { return Names(_extensionName, UnfoldedCutOut); }

// Any extension that is not the folded one counts as flat here, and OtherView mirrors the choice,
// so the two always name opposite views.
const char* QRVSmCutOutBaseBuild::OwnView() const {
  return IsFoldedExtension() ? QRVFoldedView : QRVFlatView;
}
const char* QRVSmCutOutBaseBuild::OtherView() const {
  return IsFoldedExtension() ? QRVFlatView : QRVFoldedView;
}

// The design view is the view the cut-out was created in: the view current at its creation, which the
// feature keeps whichever view the part shows later.
QRVString QRVSmCutOutBaseBuild::DesignView() const {
  const QRVIZLPBaseComponent_var component(_spec.Get());
  return component ? component->GetCreationView() : QRVString();
}

// Without an extension name there is a single build, which counts as the design one. A folded
// extension matches a cut-out created in the folded view, an unfolded one matches every other
// creation view, including an empty one, and an extension of neither type also answers true.
bool QRVSmCutOutBaseBuild::IsDesignView() const {
  if (!_hasExtensionName) return true;
  const bool folded = DesignView() == QRVFoldedView;
  if (IsFoldedExtension()) return folded;
  return !IsUnFoldedExtension() || !folded;
}

QRVISpecObject_var QRVSmCutOutBaseBuild::ViewFeature(const char* view, int role) const {
  return QRVSmCutOutTools::ViewFeature(_spec, view, static_cast<QRVSmCutOutTools::Role>(role));
}

// The caller's handle is left as it was when there is no input feature, so it should be tested
// after the call.
void QRVSmCutOutBaseBuild::GetBody3D(QRVBody_var& body) const {
  if (_inputFeature) QRVBendoraTools::GetBodyFromSpec(_inputFeature, body);
}

HRESULT QRVSmCutOutBaseBuild::GetShapeNewOperator(QRVSmCutOutNewOperator*& created, QRVTopData& topData,
                                                  QRVBody* profile) {
  return QRVSmCutOutTools::CreateNewOperator(_factory, topData, _extract, profile, created);
}

// Fills the state that the later steps rely on and stops at the first failure. The order matters:
// the factory gives the resolution against which the thickness is judged, and the configuration
// levels and view features are read before the skin, limits, profile, direction and side are set.
HRESULT QRVSmCutOutBaseBuild::Initialize() {
  if (!_cutOut) return E_FAIL;
  _spec = QRVISpecObject_var(_cutOut.Get());
  if (!_spec) return E_FAIL;
  const QRVIPrtContainer_var part(_spec->GetFeatContainer().Get());
  _factory = part ? part->GetGeometricContainer() : nullptr;
  if (!_factory) return QRVSmMissingInput(_spec, QRV_HERE);
  _resolution = _factory->GetTolerance().GetResolution();
  if (const QRVIMechanicalFeature_var mechanical(_spec.Get()); mechanical)
    if (FAILED(QRVSmSMParameters(mechanical->GetPart()).GetThickness(_thickness))) _thickness = -1.0;
  // A sheet without a thickness the factory can tell from zero has nothing to cut through.
  if (!QRVSmIsBuildableThickness(_thickness, _resolution)) return QRVSmMissingInput(_spec, QRV_HERE);

  if (const HRESULT read = ReadConfiguration(); FAILED(read)) return read;

  if (!QRVIZLPBaseComponent_var(_spec.Get()) || !_hasExtensionName) return E_FAIL;
  if (!IsFoldedExtension() && !IsUnFoldedExtension()) return E_FAIL;
  // Input and result are taken from the view being built, while the shape comes from the opposite
  // view. A folded build thus reads the flat view's shape, and the reverse.
  _inputFeature = ViewFeature(OwnView(), QRVSmCutOutTools::Input);
  _resultFeature = ViewFeature(OwnView(), QRVSmCutOutTools::Output);
  _otherShapeFeature = ViewFeature(OtherView(), QRVSmCutOutTools::Shape);
  QRVBody_var body;
  if (_inputFeature) QRVBendoraTools::GetBodyFromSpec(_inputFeature, body);
  _input = body.Get();
  if (_otherShapeFeature) QRVBendoraTools::GetBodyFromSpec(_otherShapeFeature, _otherShape);

  // A profile that is a surface or a volume sets the split flag, which later sends BuildShape to
  // the new operator whatever CanUseNewOperator answers.
  if (SUCCEEDED(_cutOut->IsProfileSurfaceOrVolume())) _split = 1;
  if (const HRESULT extracted = ExtractSkin(); FAILED(extracted)) return extracted;
  if (const HRESULT start = SetStartLimit(); FAILED(start)) return start;
  if (const HRESULT end = SetEndLimit(); FAILED(end)) return end;
  // The reason SetProfile gives is replaced by a general cut-out error, whereas the neighbouring
  // steps pass their own code on.
  if (FAILED(SetProfile())) return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0100", Source, __LINE__);
  if (const HRESULT direction = SetDirection(); FAILED(direction)) return direction;
  return SetSide();
}

// A configuration made for this build gets the cut-out's own modifications and is read back from the
// feature before any of its levels is used.
HRESULT QRVSmCutOutBaseBuild::ReadConfiguration() {
  const QRVIZLPSoftConfiguration_var service(_spec.Get());
  if (!service) return E_FAIL;
  _configurationCreated = 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(service->GetConfiguration(_configurationCreated));
  // Having no configuration is not an error: the level then comes from GetLevel with a null
  // argument, and _configuration and the two other levels are not touched.
  if (!configuration) {
    _level = QRVBendoraTools::GetLevel(nullptr);
    return S_OK;
  }
  if (_configurationCreated) {
    configuration->AddModification(QRVSmModifCutOut1);
    configuration->AddModification(QRVSmModifCutOut2);
    AddSoftwareModifications(configuration.Get());
    service->StoreConfiguration(0);
    // The second read reports into a local flag, so _configurationCreated still says that the
    // configuration was made for this build.
    int again = 0;
    configuration = nullptr;
    configuration.Adopt(service->GetConfiguration(again));
    if (!configuration) return E_FAIL;
  }
  _configuration = configuration;
  const QRVZLPSoftwareConfiguration levels(_configuration.Get());
  _level = levels.GetLevel();
  _levelR207 = levels.GetLevelFrom(QRVZLPSoftwareModificationR207());
  _levelR20 = levels.GetLevelFrom(QRVZLPSoftwareModificationR20());
  return S_OK;
}

// Runs the build for the context the cut-out asks for, then the checks on its result. A failed
// build returns at once, before any warning is removed or added.
HRESULT QRVSmCutOutBaseBuild::Build() {
  if (!_cutOut) return E_FAIL;
  HRESULT code = _cutOut->IsAdvanced() ? BuildInAdvancedContext() : BuildInBasicContext();
  if (FAILED(code)) return code;
  // Old warnings on the feature have to go before the two checks below run, since both may add new
  // ones that a later removal would wipe out.
  if (_shapeRoad == 0) RemoveWarning();
  if (_shapeRoad == 1 || IsLaunchErrorForVolumeSplit()) code = CompareVolumeBeforeAndAfterCutOut();
  // This runs even when the volume comparison has just failed; the code returned is still that of
  // the comparison.
  if (_shapeRoad == 0) AddWarningForTubeThroughNonPlanerFace();
  return code;
}

HRESULT QRVSmCutOutBaseBuild::BuildShape() {
  if (!_cutOut) return E_FAIL;
  // Reset for each shape, because the tube warning is held back whenever this flag is set and a
  // value from an earlier build would silence it.
  _ellipse = 0;
  if (_cutOut->IsAdvanced()) return BuildShapeInAdvancedContext();
  if (!QRVIZLPSoftConfiguration_var(_spec.Get())) return E_FAIL;
  if (SUCCEEDED(_cutOut->CanUseNewOperator()) || _split) return NewBuildShapeInBasicContext();
  return BuildShapeInBasicContext();
}

// The handle keeps a reference on the adapted skin while _extract, a plain pointer, is redirected
// to it. From then on the cut works on the adapted skin instead of the one extracted in
// Initialize.
void QRVSmCutOutBaseBuild::UpdateExtractBody() {
  if (!_adaptedSkin) return;
  _extractHeld = QRVBody_var(_adaptedSkin);
  _extract = _adaptedSkin;
}

// Builds the shape first, then cuts the skin with it under a fresh result journal. The code
// returned separates three outcomes: a cut that succeeded, a failure returned by the road with its
// own reason, and an error thrown on the way, which is either accepted or turned into ERR_0400.
HRESULT QRVSmCutOutBaseBuild::BuildInBasicContext() {
  if (const HRESULT shaped = BuildShape(); FAILED(shaped)) return shaped;
  _resultJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  if (_adaptedSkinInUse == 1 && _adaptedSkin) UpdateExtractBody();

  // Declared outside the protected call so that the operator is still there after a throw and can
  // be asked which cells it could not thicken.
  std::unique_ptr<QRVSmTrimByThick> trim;
  // Only an error thrown by the trim asks it for the cells it could not thicken; a failure the road
  // returns keeps its own reason.
  bool returned = false;
  HRESULT code = QRVProtect(
      [&] {
        const HRESULT cut = CutSkinByThickness(trim);
        returned = true;
        return cut;
      },
      Source, __LINE__);
  if (FAILED(code) && !returned) {
    if (const QRVError_var thrown = QRVError::QRVGetLastError(code)) thrown->Flush();
    QRVListPtrQRVCell cells;
    QRVRawCollint codes;
    if (trim) trim->GetTrickyCellsToThick(cells, codes);
    bool accepted = false;
    // One accepted code among the cells is enough: codes 7 and 101 together give true, 7 alone
    // gives false. Acceptance also needs _shapeRoad to be 1, otherwise the build fails.
    for (int tricky : codes) accepted = accepted || tricky == AcceptedTrickyCell;
    if (accepted && _shapeRoad == 1) {
      _trickyAccepted = 1;
      code = S_OK;
    } else {
      code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0400", Source, __LINE__);
    }
  }
  // An accepted tricky cell also ends up here if the throw came before a result was set: the code
  // is S_OK, yet there is no body, and both journals are dropped. Callers therefore cannot take
  // success as proof that _result exists.
  if (FAILED(code) || !trim || !_result) {
    _resultJournal.reset();
    _shapeJournal.reset();
  } else {
    _resultJournal->Tass();
  }
  return code;
}

// Whether the failure is one the road itself made, as opposed to an error thrown by an operator.
bool QRVSmCutOutBaseBuild::IsCutOutFailure(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error && QRVString(error->GetMsgKey()).StartsWith("QRVSmCutOutError_");
}

// The cut skin is thickened back into the sheet: the whole thickness lies on the side of the skin that
// the offsets give, and each edge of the shape keeps the material on the cut-out's side of it.
HRESULT QRVSmCutOutBaseBuild::CutSkinByThickness(std::unique_ptr<QRVSmTrimByThick>& trim) {
  QRVTopData topData(_configuration.Get(), _resultJournal.get());
  const unsigned char removeUseless = _level > RemoveUselessEdgesLevel;
  const int skinType = _cutOut->GetSkinType();
  // Exactly one of the two offsets is the thickness and the other is zero. For a sheet of 2, skin
  // types 0 and -1 give 2 and 0, and any other type gives 0 and 2.
  const double first = skinType == 0 || skinType == -1 ? _thickness : 0;
  const double second = skinType == 0 || skinType == -1 ? 0 : _thickness;
  if (!_extract) return QRVSmMissingInput(_spec, QRV_HERE);
  QRVListPtrQRVShell shells;
  for (QRVDomain* domain : _extract->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  // A skin of one domain is trimmed from the input feature. With several domains, the trim takes
  // the input body instead, with the list of shells and one positive orientation for each of them.
  if (_extract->GetDomainCount() == 1) {
    trim.reset(QRVSmCreateTrimByThick(_inputFeature, &topData, _shape, QRVSmTrimByThickOrientPositive,
                                      _extract, QRVSmTrimByThickOrientPositive, nullptr, first, second,
                                      removeUseless));
  } else {
    QRVRawCollint orientations;
    for (int i = 1; i <= shells.Size(); ++i) orientations.Append(1);
    QRVBody_var input(_input);
    trim.reset(QRVSmCreateTrimByThick(input, &topData, _shape, QRVSmTrimByThickOrientPositive, _extract,
                                      orientations, shells, first, second, removeUseless));
  }
  if (!trim) {
    _shapeJournal.reset();
    return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0100", Source, __LINE__);
  }
  if (!_shape || _shape->GetDomainCount() == 0) return QRVSmFailure("QRVSmCutOutError_ERR_0530", QRV_HERE);
  for (QRVDomain* domain : _shape->GetDomains()) {
    // Cells are numbered from 1, and GetCell also reports the sense in which the domain uses the
    // cell. Cells that are not edges are skipped.
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sense = 1;
      auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(position, &sense));
      if (!edge) continue;
      // With a single shell every edge belongs to it. With several, the shell is found through a
      // face that carries the edge: the first such face is taken, then the first shell that
      // contains it.
      QRVShell* shell = shells.IsEmpty() ? nullptr : shells[1];
      if (shells.Size() > 1) {
        QRVFace* face = nullptr;
        for (QRVCell* carrier : edge->GetCarriers(_extract))
          if (!face) face = dynamic_cast<QRVFace*>(carrier);
        // An edge on no face of the skin says nothing about its shell: the trim breaks the tie itself.
        shell = nullptr;
        if (face)
          for (QRVShell* candidate : shells)
            if (!shell && candidate->GetAllCells(2).Contains(face)) shell = candidate;
      }
      // The side is given relative to the domain, so it is multiplied by the edge's sense. With
      // _side at 1, an edge used in reverse (sense -1) gets -1, which keeps the same material as
      // its neighbours.
      trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(_side * sense), 0);
    }
  }
  // The sides and this setting have to be in place before Run, and the result is read only after
  // it.
  trim->SetReportTransformation(1);
  trim->Run();
  _result = trim->GetResult();
  if (!_result) return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0100", Source, __LINE__);
  return S_OK;
}

// A cut that leaves more domains than the input had has split the sheet: 1 before and 2 after is a
// split, 2 and 2 is not. LaunchErrorForVolumeSplit then decides whether this is an error, which
// also drops the shape journal, or only a warning on the feature. If either body is absent there
// is nothing to compare and the check passes.
HRESULT QRVSmCutOutBaseBuild::CompareVolumeBeforeAndAfterCutOut() {
  if (!_inputFeature) return E_FAIL;
  QRVBody_var before;
  QRVBendoraTools::GetBodyFromSpec(_inputFeature, before);
  if (!before || !_result) return S_OK;
  if (_result->GetDomainCount() <= before->GetDomainCount()) return S_OK;
  if (const HRESULT refused = LaunchErrorForVolumeSplit(); FAILED(refused)) {
    _shapeJournal.reset();
    return refused;
  }
  if (const QRVIMfSynchroFailureReportMng_var warnings = WarningsOf(_container); warnings && _spec)
    warnings->AddFailure(_spec.Get(),
                         QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_02_1", {},
                                                     QRVUnicodeString()));
  return S_OK;
}

void QRVSmCutOutBaseBuild::AddWarningForTubeThroughNonPlanerFace() {
  // The warning concerns only a split by a surface or volume profile with skin type 2 and no
  // ellipse flagged by the shape build; every other case leaves silently.
  if (!_inputFeature || !_cutOut || !_split || _cutOut->GetSkinType() != 2 || _ellipse) return;
  const QRVUnicodeString onCutOut =
      QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_04_1", {}, QRVUnicodeString());
  const QRVUnicodeString general =
      QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_04_2", {}, QRVUnicodeString());
  if (const QRVIMfSynchroFailureReportMng_var warnings = WarningsOf(_container); warnings) {
    // Two messages are filed, one against the cut-out's feature and a general one against no
    // feature.
    warnings->AddFailure(_spec.Get(), onCutOut);
    warnings->AddFailure(nullptr, general);
  }
}

void QRVSmCutOutBaseBuild::RemoveWarning() {
  if (const QRVIMfSynchroFailureReportMng_var warnings = WarningsOf(_container); warnings && _spec)
    warnings->RemoveFailures(_spec.Get());
}

// Both bodies must be set, and the target may not have more domains than the source: 1 in the
// source and 2 in the target fails, while equal or fewer passes.
HRESULT QRVSmCutOutBaseBuild::CheckTargetBody() const {
  if (!_dualTarget || !_dualSource) return E_FAIL;
  return _dualTarget->GetDomainCount() > _dualSource->GetDomainCount() ? E_FAIL : S_OK;
}
