// Both view builds of a hopper. Between two profiles, the folded view spans the wall (QRVSmHopperExtFD)
// and the flat view lays that wall flat face by face (QRVSmHopperExtFP); each skin is thickened towards
// the material side and the part body entering the hopper stays beside it as a lump of its own.
#include "QRVSmHopperBuild.h"

#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmBadValue.h"
#include "QRVSmBody.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmHopperExtFD.h"
#include "QRVSmHopperExtFP.h"
#include "QRVSmReadEnvVar.h"
#include "QRVSmSMParameters.h"
#include "QRVTolerance.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperBuild";
constexpr const char* FDExtension = "QRVSmHopperExtFD";
constexpr const char* FPExtension = "QRVSmHopperExtFP";
constexpr const char* CatalogueSuffix = "@QRVSmNewCatalogueExtensions.feat";
// From this level the material side is read at the first point's vertex.
constexpr short MaterialAtVertexLevel = 18;
// From this level an input feature without a body is neither reported nor joined.
constexpr short InputWithBodyOnlyLevel = 255;
// A class that no road answers, so that a missing value is never taken for a canonical one.
constexpr int NoClass = 100;
// From this level the folded journal of a surface's shape keeps the surface's cells named.
constexpr short CompleteJournalLevel = 303;
// From this release-20 level a connected hopper is trimmed into its sheet and unfolded from its junction.
constexpr short TrimmingJunctionLevel = 263;
constexpr int ConnectedType = 1;

enum ViewObjectKind { Shape, Input, Result };

bool IsExtension(const QRVString& id, const char* name) {
  return id == name || id == QRVString(name) + CatalogueSuffix;
}

}  // namespace

// A feature without a part, or a part without sheet metal parameters, passes the check. The
// thickness starts at 0, so a read that writes nothing is tested as zero. On a refusal the
// thickness parameter itself is fetched, so that the error points at the value to correct.
HRESULT QRVSmHopperBuild::CheckPartThickness(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!parameters) return S_OK;
  double thickness = 0;
  parameters->GetThickness(thickness);
  if (QRVSmIsBuildableThickness(thickness, QRVGetDefaultTolerance().GetResolution())) return S_OK;
  QRVISpecObject_var parameter;
  parameters->GetThicknessParm(parameter);
  return QRVSmBadValue(QRVICkeParm_var(parameter.Get()), QRV_HERE);
}

// The four report lists are emptied first because the later steps only append to them; otherwise a
// second build would report the inputs of the first one again. An extension with an empty
// identifier ends here with success and builds nothing.
HRESULT QRVSmHopperBuild::Build() {
  _specs.RemoveAll();
  _noCopySpecs.RemoveAll();
  _keys.RemoveAll();
  _noCopyKeys.RemoveAll();
  const QRVZLPSpecObject object(GetImpl());
  if (object.IsAExtension() && object.GetExtensionID().IsEmpty()) return S_OK;
  {
    void* out = nullptr;
    QRVISmHopper_var extended;
    if (SUCCEEDED(object.QueryExtendedFeature(QRVISmHopper::ClassId(), &out)) && out)
      extended.Adopt(static_cast<QRVISmHopper*>(out));
    // When the extended feature does not answer the hopper interface, the pointer stays null and
    // the thickness check lets it through.
    if (const HRESULT checked = CheckPartThickness(QRVISpecObject_var(extended.Get())); FAILED(checked))
      return checked;
  }
  // With this setting on, the hopper interface and its class become mandatory: failing to get
  // either one stops the build, unlike in the thickness check above.
  if (QRVSmReadEnvVar::IsZLPConnectedHopperActive()) {
    const QRVZLPSpecObject extension(GetImpl());
    void* out = nullptr;
    if (FAILED(extension.QueryExtendedFeature(QRVISmHopper::ClassId(), &out)) || !out) return E_FAIL;
    QRVISmHopper_var hopper;
    hopper.Adopt(static_cast<QRVISmHopper*>(out));
    int hopperClass = NoClass;
    if (FAILED(hopper->GetHopperClass(hopperClass))) return E_FAIL;
    // A connected hopper continues the sheet that enters it in each view.
    if (hopperClass == 1)
      if (const QRVIZLPBaseComponent_var component(hopper.Get()); component) {
        // Object and body are both cleared before they are looked up, so a view without an input
        // does not keep the one of an earlier build.
        auto inputOf = [&](const char* view, QRVISpecObject_var& input, QRVBody_var& body) {
          void* found = nullptr;
          input = nullptr;
          if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &found, view)) && found)
            input.Adopt(static_cast<QRVISpecObject*>(found));
          body = nullptr;
          if (input) QRVBendoraTools::GetBodyFromSpec(input, body);
        };
        // The inputs of both views are read whichever view is being built, because Junction()
        // hands over the folded and the flat one together.
        inputOf(QRVFoldedView, _foldedInput, _foldedInputBody);
        inputOf(QRVFlatView, _flatInput, _flatInputBody);
      }
  }
  return QRVZLPBaseBuild::Build();
}

unsigned char QRVSmHopperBuild::IsFDExtension() const { return IsExtension(_extensionId, FDExtension); }
unsigned char QRVSmHopperBuild::IsFPExtension() const { return IsExtension(_extensionId, FPExtension); }

// The class is preset to NoClass, so a getter that succeeds without writing gives 100, which the
// callers' tests for 0 and 1 both turn down.
HRESULT QRVSmHopperBuild::ReadClass(int& hopperClass) const {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper) return E_FAIL;
  hopperClass = NoClass;
  return hopper->GetHopperClass(hopperClass);
}

// Null stands for a feature that is no component as well as for a failed lookup, so callers have
// one case to test. Any kind other than Shape and Input is read as the result.
QRVISpecObject_var QRVSmHopperBuild::ViewObject(int which, const char* view) const {
  const QRVIZLPBaseComponent_var component(_feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  const HRESULT found = which == Shape   ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                        : which == Input ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                                         : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var object;
  if (SUCCEEDED(found)) object.Adopt(static_cast<QRVISpecObject*>(out));
  return object;
}

// Failures reported for this feature by an earlier update are removed before the shape is built.
// Class 0 then goes to the profiles and class 1 to the surface; any other value fails.
HRESULT QRVSmHopperBuild::BuildMasterShape() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper) return E_FAIL;
  if (const QRVIMfSynchroFailureReportMng_var reports(_container.Get()); reports)
    reports->RemoveFailures(_feature.Get());
  // Both levels are kept in members: the result step, AddViewInput() and Junction() choose their
  // behaviour by them, so the shape step has to come first.
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  _levelR20 = QRVZLPSoftwareConfiguration(_configuration.Get()).GetLevelFrom(QRVZLPSoftwareModificationR20());
  int hopperClass = NoClass;
  if (FAILED(ReadClass(hopperClass))) return E_FAIL;
  if (hopperClass == 0) return BuildFoldedShapeFromProfiles();
  if (hopperClass != 1) return E_FAIL;
  HRESULT built = BuildFoldedShapeFromSurface();
  // A connected hopper's journal is completed with its junction, in the result step.
  if (SUCCEEDED(built) && hopper->GetSurfacicHopperType() != ConnectedType && _level >= CompleteJournalLevel)
    built = CompleteSurfaceJournal();
  return built;
}

// The levels are read again here, so the flat view does not depend on the folded shape step having
// run on the same object.
HRESULT QRVSmHopperBuild::BuildSlaveShape() {
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  _levelR20 = QRVZLPSoftwareConfiguration(_configuration.Get()).GetLevelFrom(QRVZLPSoftwareModificationR20());
  int hopperClass = NoClass;
  if (FAILED(ReadClass(hopperClass))) return E_FAIL;
  if (hopperClass == 0) return BuildFlatShapeFromProfiles();
  if (hopperClass == 1) return BuildFlatShapeFromSurface();
  return E_FAIL;
}

HRESULT QRVSmHopperBuild::BuildMasterResult() { return BuildViewResult(true); }

HRESULT QRVSmHopperBuild::BuildSlaveResult() { return BuildViewResult(false); }

HRESULT QRVSmHopperBuild::BuildViewResult(bool folded) {
  int hopperClass = NoClass;
  if (FAILED(ReadClass(hopperClass))) return E_FAIL;
  HRESULT built = E_FAIL;
  if (hopperClass == 0)
    built = folded ? BuildFoldedResultFromProfiles() : BuildFlatResultFromProfiles();
  else if (hopperClass == 1)
    built = folded ? BuildFoldedResultFromSurface() : BuildFlatResultFromSurface();
  // The input is added whatever the status of the build. Without a result body it is still
  // recorded among the specs, but nothing is joined, and the status returned remains that of the
  // build.
  AddViewInput(folded);
  return built;
}

// Three cases are told apart. A shape that is not ready is skipped with success; a shape that is
// not connected, or not in the folded view, goes straight to the base report; a connected folded
// shape is reported from the lists and the journal set aside for it.
HRESULT QRVSmHopperBuild::ReportShape() {
  const QRVISmHopper_var hopper = Hopper();
  int hopperClass = NoClass;
  if (!hopper || FAILED(hopper->GetHopperClass(hopperClass))) return E_FAIL;
  const int surfacicType = hopper->GetSurfacicHopperType();
  if (!_shapeReportReady) return S_OK;
  if (surfacicType != ConnectedType || !IsExtension(_extensionId, FDExtension))
    return QRVZLPBaseBuild::ReportShape();

  // The deferred folded shape, now completed with its junction, with the journal of its shape step.
  _specs = _deferredSpecs;
  // The current lists are replaced, not extended, and the deferred ones are emptied afterwards so
  // that the same entries are not reported twice.
  _noCopySpecs = _deferredNoCopySpecs;
  _keys = _deferredKeys;
  _noCopyKeys = _deferredNoCopyKeys;
  _deferredSpecs.RemoveAll();
  _deferredNoCopySpecs.RemoveAll();
  _deferredKeys.RemoveAll();
  _deferredNoCopyKeys.RemoveAll();
  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  // The report is aimed at the folded shape object again, whatever object the steps in between
  // left in _reportFeature.
  _reportFeature = ViewObject(Shape, QRVFoldedView);
  // The base report works on _journal, so the deferred journal takes its place for that one call.
  // The current journal is parked meanwhile and put back afterwards; without this it would be lost
  // when the deferred one is moved in.
  std::unique_ptr<QRVKBWJournalList> buildJournal = std::move(_journal);
  _journal = std::move(_deferredJournal);
  const HRESULT reported = QRVZLPBaseBuild::ReportShape();
  _deferredJournal.reset();
  _journal = std::move(buildJournal);
  return reported;
}

// One junction object is kept for as long as the factory stays the same, and each call refreshes
// it from the members of the build. Changes made to its face lists are overwritten by the next
// call unless TakeFaceListsFromJunction() has brought them back first.
QRVSmHopperJunction& QRVSmHopperBuild::Junction() {
  if (!_junction || _junction->factory != _factory.Get()) {
    // Bodies of another factory are that factory's to remove.
    if (_junction) _junction->factory = nullptr;
    _junction = std::make_unique<QRVSmHopperJunction>();
  }
  QRVSmHopperJunction& junction = *_junction;
  junction.configuration = _configuration.Get();
  junction.factory = _factory.Get();
  junction.buildJournal = _journal.get();
  junction.thickness = _thickness;
  // Only a positive resolution is handed over; with zero the junction keeps the value it already
  // has.
  if (_resolution > 0) junction.resolution = _resolution;
  junction.kFactor = _kFactor;
  junction.neutralFibre = _neutralFiber != 0;
  junction.neutralFibreOffset = _neutralFiberOffset;
  junction.flatView = IsFPExtension() != 0;
  junction.cellImages = _cellImages;
  // The junction object outlives a single call, so its lists are emptied before they are filled;
  // otherwise each call would add the same edges and faces again.
  junction.tearEdges.RemoveAll();
  for (QRVEdge* edge : _tearEdges) junction.tearEdges.Append(edge);
  junction.hopper = _feature;
  junction.foldedInputFeature = _foldedInput;
  junction.flatInputFeature = _flatInput;
  junction.foldedInputBody = _foldedInputBody.Get();
  junction.flatInputBody = _flatInputBody.Get();
  junction.hopperType = _hopperType;
  if (const QRVISmHopper_var hopper = Hopper(); hopper)
    junction.surfacicType = hopper->GetSurfacicHopperType();
  junction.junctionFromData = _levelR20 >= TrimmingJunctionLevel;
  junction.transformation = QRVIZLPTransformation_var(_feature.Get());
  // The position in this array is the list's index in the junction. TakeFaceListsFromJunction()
  // relies on the same order, so index 2 must stay the bottom-only faces in both.
  const QRVListPtrQRVFace* lists[] = {&_bottomLinkedFaces, &_topLinkedFaces, &_bottomOnlyFaces,
                                      &_topOnlyFaces};
  for (int i = 0; i < 4; ++i) {
    junction.faceLists[i].RemoveAll();
    for (QRVFace* face : *lists[i]) junction.faceLists[i].Append(face);
  }
  return junction;
}

// The way back from the junction to the build. The junction holds plain cells, so each one is
// cast, and a cell that is not a face is dropped.
void QRVSmHopperBuild::TakeFaceListsFromJunction() {
  if (!_junction) return;
  QRVListPtrQRVFace* lists[] = {&_bottomLinkedFaces, &_topLinkedFaces, &_bottomOnlyFaces, &_topOnlyFaces};
  for (int i = 0; i < 4; ++i) {
    lists[i]->RemoveAll();
    for (QRVCell* cell : _junction->faceLists[i])
      if (auto* face = dynamic_cast<QRVFace*>(cell)) lists[i]->Append(face);
  }
}

// The library's own error says best what went wrong; anything else gives way to the step's key.
void QRVSmHopperBuild::ThrowShapeError(HRESULT code, const char* key, int line) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  const bool own =
      error && (error->IsAKindOf("QRVBendoraInternalError") || error->IsAKindOf("QRVBendoraInputError"));
  // The key is used only when the last error is missing or is neither of the two Bendora kinds.
  // The diagnostic is attached to the feature before the throw, so the feature still carries it
  // once the exception has left this method.
  if (!own) error = QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError");
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, error->GetNLSMessage());
  update->SetAssociatedFeature(_feature.Get());
  if (const QRVIUpdateError_var slot = _feature; slot) slot->SetUpdateError(update);
  update->Throw(Source, line);
}

HRESULT QRVSmHopperBuild::BuildFoldedShapeFromProfiles() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_container || !_journal) return E_FAIL;
  QRVUnicodeString catalogue, key;
  // The specifications are checked before a builder exists. Here the error is returned with the
  // key and catalogue that the check filled in, not thrown through ThrowShapeError().
  if (FAILED(QRVSmHopperCanonicServices::CheckHopperSpecifications(hopper, catalogue, key)))
    return QRVError::GetReturn(2, QRVMake<QRVBendoraInputError>(key.c_str(), catalogue.c_str()).Get(),
                               nullptr, Source, __LINE__);
  HRESULT status = E_FAIL;
  // An exception from the builder is turned into a status, so that a thrown and a returned failure
  // meet in the single test below. A builder that reports success but gives no body counts as a
  // failure too.
  try {
    QRVSmHopperExtFD builder(_container, hopper.Get(), _journal.get());
    status = builder.Initialize();
    if (SUCCEEDED(status)) status = builder.BuildShape();
    _shapeBody = SUCCEEDED(status) ? builder.GetShapeBody() : nullptr;
    if (!_shapeBody) status = FAILED(status) ? status : E_FAIL;
  } catch (const QRVException& caught) {
    status = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  if (FAILED(status)) ThrowShapeError(status, "QRVBendoraInputError_ERR_Hopper_FD_0603", __LINE__);

  _reportFeature = ViewObject(Shape, QRVFoldedView);
  if (_reportFeature) {
    // Both profiles are recorded as origins of the folded shape, and a missing one is passed over.
    // Each spec is appended together with its key, since the two lists correspond by position.
    for (const auto get : {&QRVISmHopper::GetFirstProfile, &QRVISmHopper::GetSecondProfile}) {
      QRVISpecObject_var profile;
      if (FAILED((hopper.Get()->*get)(profile)) || !profile) continue;
      _specs.Append(QRVBaseUnknown_var(profile.Get()));
      _keys.Append(QRVUnicodeString(MfKeyNone));
      _noCopySpecs.Append(QRVBaseUnknown_var(profile.Get()));
      _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));
    }
  }
  return status;
}

// Runs the same steps as the folded shape, with the flat builder and without the specification
// check.
HRESULT QRVSmHopperBuild::BuildFlatShapeFromProfiles() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_container || !_journal) return E_FAIL;
  HRESULT status = E_FAIL;
  try {
    QRVSmHopperExtFP builder(_container, hopper.Get(), _journal.get());
    status = builder.Initialize();
    if (SUCCEEDED(status)) status = builder.BuildShape();
    _shapeBody = SUCCEEDED(status) ? builder.GetShapeBody() : nullptr;
    if (!_shapeBody) status = FAILED(status) ? status : E_FAIL;
  } catch (const QRVException& caught) {
    status = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  if (FAILED(status)) ThrowShapeError(status, "QRVBendoraInputError_ERR_Hopper_FP_0603", __LINE__);

  _reportFeature = ViewObject(Shape, QRVFlatView);
  if (_reportFeature)
    if (const QRVISpecObject_var folded = ViewObject(Shape, QRVFoldedView); folded) {
      // The flat shape records the folded shape as its origin, where the folded one records the
      // profiles.
      _specs.Append(QRVBaseUnknown_var(folded.Get()));
      _keys.Append(QRVUnicodeString(MfKeyNone));
      _noCopySpecs.Append(QRVBaseUnknown_var(folded.Get()));
      _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));
    }
  return status;
}

HRESULT QRVSmHopperBuild::BuildFoldedResultFromProfiles() { return BuildResultFromProfiles(true); }
HRESULT QRVSmHopperBuild::BuildFlatResultFromProfiles() { return BuildResultFromProfiles(false); }

// Thickens the skin left in _shapeBody by the shape step, so it fails when that step has not run.
// The side starts at 1 and goes to the computation that matches the level: level 18 takes the
// newer one, level 17 the old one.
HRESULT QRVSmHopperBuild::BuildResultFromProfiles(bool folded) {
  QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_shapeBody) return E_FAIL;
  int side = 1;
  if (_level >= MaterialAtVertexLevel)
    QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOper(hopper, _configuration.Get(), _shapeBody,
                                                                 side);
  else
    QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOperOld(hopper, _configuration.Get(), _shapeBody,
                                                                    side);
  if (!folded) SetReportTransformation(1);
  QRVTopData* topData = nullptr;
  QRVBody_var result;
  HRESULT thickened = BuildThickenResult(&topData, QRVBody_var(_shapeBody), result, side);
  if (_journal) _journal->Tass();
  // Ownership is taken before the status is looked at, so the data of the thickening is released
  // on success and failure alike.
  const std::unique_ptr<QRVTopData> ownedTopData(topData);
  if (SUCCEEDED(thickened) && result) {
    _reportFeature = ViewObject(Result, folded ? QRVFoldedView : QRVFlatView);
    if (!_reportFeature) thickened = E_FAIL;
    _resultBody = result.Get();
  } else if (SUCCEEDED(thickened)) {
    // A thickening that succeeds without giving a body is reported as a failure.
    thickened = E_FAIL;
  }
  return thickened;
}

// Records the view's input among the specs and, except for a connected hopper, puts its body
// beside the result. The input goes into the ordinary lists only, not into the no-copy ones.
void QRVSmHopperBuild::AddViewInput(bool folded) {
  const QRVISmHopper_var hopper = Hopper();
  int hopperClass = NoClass;
  if (!hopper || FAILED(hopper->GetHopperClass(hopperClass))) return;
  const int surfacicType = hopper->GetSurfacicHopperType();
  const QRVISpecObject_var input = ViewObject(Input, folded ? QRVFoldedView : QRVFlatView);
  if (!input) return;
  // At level 255 an input whose body result is null ends the method here; at level 254 it is still
  // recorded and only the joining below is left out.
  if (_level >= InputWithBodyOnlyLevel)
    if (const QRVIGeometricalElement_var element(input.Get()); element && !element->GetBodyResult()) return;
  _specs.Append(QRVBaseUnknown_var(input.Get()));
  _keys.Append(QRVUnicodeString(MfKeyNone));
  // A connected hopper's result holds its input already.
  if (hopperClass == 1 && surfacicType == 1) return;
  QRVBody_var inputBody;
  QRVBendoraTools::GetBodyFromSpec(input, inputBody);
  // With the input body, the result or the factory missing, the result stays as it was.
  if (!inputBody || !_resultBody || !_factory) return;
  QRVSmBody joined(_factory->CreateBody(), _configuration.Get());
  joined.Append(inputBody.Get());
  joined.Append(_resultBody);
  // The old result is removed only after it has been appended to the new body, and _resultBody
  // then moves on to that body, so it does not keep pointing at the removed one.
  _factory->Remove(_resultBody);
  _resultBody = joined.GetBody();
}

// One class answers for both extensions, which is why the view has to be told from the extension
// identifier through IsFDExtension() and IsFPExtension().
QRV_BOA(QRVIBuild, QRVSmHopperBuild, "QRVSmHopperExtFD", "QRVSmHopperExtFP");
