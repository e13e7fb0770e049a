// The flat-pattern build of a flange: its state, the skins of both views, the shape built again in the
// flat view, and the cut sheet with its reports.
#include "QRVSmFlangeFPBuildAdaptor.h"

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVHashTable.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlangeFDBuildAdaptor.h"
#include "QRVSmFlangeOperator.h"
#include "QRVSmReadEnvVar.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTechnoFlangeOperator.h"
#include "QRVSmTrimByThick.h"
#include "QRVTopDomains.h"
#include "QRVZLPCurve.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"
#include "sheet/QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFPBuildAdaptor";
constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";
// The variable's presence alone is tested, not its value: once it is defined, whatever it holds,
// CreateShape ends in CreateTransformation instead of CreateTransformationOldMethodology.
constexpr const char* TransformationSwitch = "FLANGE_TRANSFOS_MODIF_R16";

// Software levels at which the method changes. At level 8 the wall comes from the older operator
// on a relimited guide; at 9 and 10 from QRVSmFlangeOperator, still with the old skins; from 11 on
// the skins too are taken around the guide.
constexpr short SweepOperatorLevel = 9;
constexpr short SkinsAroundGuideLevel = 11;
// The one status of the sweep operator that is treated as a failure in its own right; for other
// values the presence of a resulting shape decides.
constexpr int SweepFailed = 20;
constexpr int ReportMode = 2;
constexpr int CanonicalRecognition = 3;

[[noreturn]] void Fail(const char* key, int line) { QRVThrow<QRVBendoraInternalError>(key, Source, line); }

// The flange cannot be built without an input, a body or a view it needs: the failure names the flange.
void FailMissing(const QRVISpecObject_var& flange, int line) {
  QRVError::QRVGetLastError(QRVSmMissingInput(flange, Source, line))->Throw(Source, line);
}

// Callers pass their own __LINE__, so that the error points at the check that failed and not at
// this helper.
void Require(bool condition, const QRVISpecObject_var& flange, int line) {
  if (!condition) FailMissing(flange, line);
}

// Tells the two large sides of the sheet from its other faces, so that CreateExtract can widen the
// flat skin without taking in faces across the thickness.
bool IsSkinFace(QRVCell* face) {
  const QRVSmFaceType type = QRVSmFaceTypeOf(face);
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

}  // namespace

// The switch is read once per object and Clean leaves it alone: changing the environment between
// two builds of the same object has no effect.
QRVSmFlangeFPBuildAdaptor::QRVSmFlangeFPBuildAdaptor()
    : _TransformationSwitch(QRVGetEnv(TransformationSwitch) != nullptr) {}

// Within a destructor the virtual call resolves to this class's own Clean; an override in a
// derived class is not reached from here.
QRVSmFlangeFPBuildAdaptor::~QRVSmFlangeFPBuildAdaptor() { Clean(); }

// Runs after a build, on its failure and again from the destructor, so it must bear repetition:
// what it releases or removes is also nulled or taken off its list. _Factory is kept, because the
// removal of the bodies needs it.
void QRVSmFlangeFPBuildAdaptor::Clean() {
  _Configuration = QRVSoftwareConfiguration_var();
  // These handles are dropped without removing the bodies from the factory, unlike the bodies in
  // the loop further down: the inputs and the folded shape belong to features, and the flat shape
  // is what the shape report is written for.
  _FoldedInputBody = _FlatInputBody = _FoldedFlangeBody = _FlatFlangeShape = QRVBody_var();
  _Flange = _FoldedShapeSpec = QRVISpecObject_var();
  // Plain pointers to journals held by BuildFlange or already taken over by a report; deleting
  // them here would free them twice.
  _ResultJournal = _ShapeJournal = nullptr;
  for (auto* list : {&_CylindricalTransformations, &_NullLengthTransformations, &_RigidTransformations,
                     &_SurfacicTransformations}) {
    // Gives back the build's reference on each recorded map. The list must be emptied right after,
    // or the next Clean would release the same maps again.
    for (QRVIMapTransformation* map : *list)
      if (map) map->Release();
    list->RemoveAll();
  }
  _MapGraph = QRVIMapGraph_var();
  for (auto* list :
       {&_FlangeFaces, &_CylindricalFaces, &_NullLengthFaces, &_RigidFaces, &_SurfacicFaces, &_LyingOnEdges,
        &_ConnectionEdges, &_FoldedConnectionFaces, &_FlatConnectionFaces, &_ShapeConnectionFaces})
    list->RemoveAll();
  _LyingOnEdgeSides.RemoveAll();
  for (auto* list : {&_FoldedShapeEdges, &_FoldedShapeFaces, &_FoldedBorderEdges, &_FoldedBorderCells,
                     &_FlatShapeEdges, &_FlatShapeFaces, &_FlatBorderEdges, &_FlatBorderCells})
    list->RemoveAll();
  _ConnectionTransformations.RemoveAll();
  // Back to the values of the field initialisers, so that a second build on the same object starts
  // like the first.
  _ProfileEdgeCount = _AttachFaceCount = 1;
  _FoldedFollowStopped = _FlatFollowStopped = _FirstRowSeparate = false;
  _FaceImageTable.reset();
  _EdgeImageTable.reset();
  // The bodies made as working geometry for this build. A field that receives such a body has to
  // be in this list, otherwise the body stays in the part's geometric container after the build.
  for (QRVBody_var* body :
       {&_FoldedGuideBody, &_FlatGuideBody, &_FlatRelimitedGuideBody, &_FlatProfileBody, &_FoldedSkin,
        &_FlatSkin, &_FoldedCleanShape, &_FlatCleanShape, &_FoldedShapeShells, &_FoldedShapeWires, &_EdgeBody,
        &_FlatProfileWire, &_FoldedReferenceWire}) {
    // Both tests are needed: a build may stop before it has a factory, and on most roads some of
    // these bodies are not made.
    if (*body && _Factory) _Factory->Remove(body->Get());
    *body = QRVBody_var();
  }
  _FoldedStartFace1 = _FoldedStartFace2 = _FlatStartFace1 = _FlatStartFace2 = QRVFace_var();
  _MappingJournal.reset();
  _SweepJournal.reset();
  _SegmentKinds.reset();
  _SegmentKindCount = 0;
  _FlatNormalKnown = false;
  _ClosingWireResult = QRVBody_var();
}

HRESULT QRVSmFlangeFPBuildAdaptor::Build() {
  QRVISpecObject_var feature;
  void* out = nullptr;
  // If the query fails, feature stays null and nothing is raised here; BuildFlange then rejects it
  // at its first check and throws.
  if (SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return BuildFlange(feature);
}

// Prepares the state of one build, picks the road for the shape, then trims and reports. The
// return value is S_OK or nothing: a QRVException raised inside the try block is turned into an
// update error, stored on the feature and thrown. Clean runs on both ways out.
HRESULT QRVSmFlangeFPBuildAdaptor::BuildFlange(const QRVISpecObject_var& feature) {
  _Flange = feature;
  const QRVISmFlange_var flange(feature.Get());
  const QRVIUpdateError_var updateError(feature.Get());
  // An error left by an earlier build is taken off first, so that a build which succeeds leaves
  // the flange without one.
  if (updateError) updateError->UnsetUpdateError();
  // A missing part container raises no error at this point; the factory is required further down,
  // inside the try block, where the failure can be recorded on the flange.
  if (feature)
    if (const QRVIPrtContainer_var part(QRVIContainer_var(feature->GetFeatContainer()).Get()); part)
      _Factory = QRVGeoFactory_var(part->GetGeometricContainer());

  // The reports take the shape and result journals over once they are written; until then, and on a
  // failure, the build owns them.
  std::unique_ptr<QRVKBWJournalList> extraction, shapeJournal, resultJournal;
  try {
    Require(feature && flange, _Flange, __LINE__);
    // Without a soft configuration the level keeps its value, 1 from the initialiser, which
    // selects the old skins and the old operator.
    if (const QRVIZLPSoftConfiguration_var soft(feature.Get()); soft) _SheetMetalLevel = FlangeLevel(feature);
    const QRVIZLPBaseComponent_var component(feature.Get());
    Require(bool(component), _Flange, __LINE__);
    // The last argument picks the feature within the view: 0 is the input sheet, 1 the flange's
    // shape and 2, used for the result report, the cut sheet.
    _FlatInputSpec = QRVSmViewFeature(component.Get(), FlatView, 0);
    _FoldedInputSpec = QRVSmViewFeature(component.Get(), FoldedView, 0);
    Require(_FlatInputSpec && _FoldedInputSpec, _Flange, __LINE__);
    _FoldedInputBody = QRVSmBodyOf(_FoldedInputSpec);
    _FlatInputBody = QRVSmBodyOf(_FlatInputSpec);
    Require(_FoldedInputBody && _FlatInputBody, _Flange, __LINE__);
    // The folded shape is read here, not built: the folded view must already hold its flange body
    // when the flat pattern is built, or this build fails.
    _FoldedShapeSpec = QRVSmViewFeature(component.Get(), FoldedView, 1);
    _FoldedFlangeBody = QRVSmBodyOf(_FoldedShapeSpec);
    Require(_FoldedShapeSpec && _FoldedFlangeBody && _Factory, _Flange, __LINE__);

    // The guide starts as an empty body of the part's factory, which the flange fills. It is
    // needed before IsCurvedFlange, which reads its edges, and before the skins are taken around
    // it.
    _FoldedGuideBody = QRVBody_var(_Factory->CreateBody());
    flange->BuildGuideBody(_FoldedGuideBody);

    // The flag set here travels to the end of RunTrimAndReport, where a nonzero value has the
    // configuration stored on the flange once both reports are handled.
    int storeConfiguration = 0;
    QRVBendoraTools::GetConfiguration(feature, _Configuration, storeConfiguration);
    Require(bool(_Configuration), _Flange, __LINE__);
    _FlangeModificationLevel = _Configuration->GetModificationLevel(QRVSmModifFlange1);
    flange->GetThickness(_Thickness);

    shapeJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
    resultJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
    // The fields give the build's other methods access to the journals while ownership stays with
    // the local pointers, which outlive the try block and so are still valid when the handler
    // calls Clean.
    _ShapeJournal = shapeJournal.get();
    _ResultJournal = resultJournal.get();
    QRVTopData shapeTopData(_Configuration.Get(), _ShapeJournal);
    QRVTopData resultTopData(_Configuration.Get(), _ResultJournal);

    flange->GetTopBottomInformation(_TopBottomInformation);
    // Intermediate operations such as skin extraction and limit mapping write to a journal of
    // their own, which is thrown away with this call, so that their entries do not end up in the
    // two reports.
    extraction = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
    _TopData = QRVTopData(_Configuration.Get(), extraction.get());
    flange->GetOrientation(_Orientation);

    // Stays false if the test cannot be made, which leaves the choice of road to the other
    // conditions.
    bool curved = false;
    IsCurvedFlange(curved);
    // A wall that reaches past the ends of its guide is cut where it meets its neighbour in the folded
    // view only: its flat pattern is that cut wall unfolded, which a flat sweep could not know of.
    const bool neutralRoad = (QRVSmReadEnvVar::IsZLPFFSUnfoldForCurvedFlangeActive() && curved) ||
                             QRVSmReadEnvVar::IsZLPFFSUnfoldForAllFlangeActive() || IsProlonged();
    // A curved guide counts only while its own setting is active. For example, a curved guide that
    // is not prolonged, with both settings off, still goes through CreateShape; the setting for
    // all flanges or a prolonged wall leads to the other road whatever the guide.
    const HRESULT shaped = neutralRoad ? CreateShapeForCurvedFlange() : CreateShape();
    // A pending error is thrown in preference, since it tells more than the return code; only
    // without one is a cause derived from the code.
    if (FAILED(shaped)) {
      if (const QRVError_var pending = QRVError::TakePendingError()) pending->Throw(Source, __LINE__);
      QRVSmCauseOf(shaped, _Flange, Source, __LINE__)->Throw(Source, __LINE__);
    }

    // Must follow the shape: it reads the flat skin, the flat shape, the skin offsets, the
    // relative orientation and the lying-on edges that the shape road has filled in.
    RunTrimAndReport(storeConfiguration != 0, shapeTopData, resultTopData, shapeJournal, resultJournal);
  } catch (const QRVException& caught) {
    // The handle keeps the error alive through Clean, for its message is read afterwards. Clean
    // also empties _Flange, which is why the code below works with the feature argument.
    const QRVError_var error(caught.Error());
    Clean();
    QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
    update->SetDiagnostic(1, error->GetNLSMessage());
    QRVSmSayWhy(*update, feature);
    // Stored before it is thrown, so that the feature carries the diagnostic whatever the caller
    // does with the exception.
    if (updateError) updateError->SetUpdateError(update.Get());
    update->Throw(Source, __LINE__);
  }
  Clean();
  return S_OK;
}

// Cuts the flat sheet with the flat shape, then writes the shape report and the result report. The
// journals come by reference to their owners, so that ownership can be given up here, report by
// report, once each is written.
void QRVSmFlangeFPBuildAdaptor::RunTrimAndReport(bool storeConfiguration, QRVTopData& shapeTopData,
                                                 QRVTopData& resultTopData,
                                                 std::unique_ptr<QRVKBWJournalList>& shapeJournal,
                                                 std::unique_ptr<QRVKBWJournalList>& resultJournal) {
  QRVListPtrQRVShell shells;
  QRVRawCollint shellOrientations;
  // Domains count from 1. Those that are not shells are skipped, and both lists grow together so
  // that an orientation stays at the index of its shell.
  for (int i = 1; i <= _FlatSkin->GetDomainCount(); ++i)
    if (auto* shell = dynamic_cast<QRVShell*>(_FlatSkin->GetDomain(i))) {
      shells.Append(shell);
      shellOrientations.Append(1);
    }
  // The two offsets place the sheet's thickness relative to the skin. With the skins of
  // CreateExtract and a thickness of 2 they are 0 and 2 for a bottom skin, 2 and 0 for a top one.
  std::unique_ptr<QRVSmTrimByThick> trim(
      QRVSmCreateTrimByThick(_FlatInputBody, &resultTopData, _FlatFlangeShape.Get(),
                             static_cast<QRVSmTrimByThickOrient>(_RelativeOrientation), _FlatSkin.Get(),
                             shellOrientations, shells, _SkinOffset1, _SkinOffset2, 0));
  Require(bool(trim), _Flange, __LINE__);
  for (int i = 1; i <= _LyingOnEdges.Size(); ++i) {
    auto* edge = static_cast<QRVEdge*>(_LyingOnEdges[i]);
    if (!edge) continue;
    // With a single shell the answer is known. With several, the shell is found through the first
    // cell above the edge in the flat skin; an edge with nothing above it is passed on with a null
    // shell.
    QRVShell* shell = shells.Size() == 1 ? shells[1] : nullptr;
    if (!shell) {
      const QRVList<QRVCellAbove> above = edge->GetCellsAbove(_FlatSkin.Get());
      if (!above.IsEmpty()) shell = dynamic_cast<QRVShell*>(above[1].cell->GetDomain(_FlatSkin.Get()));
    }
    // The side recorded by the sweep is relative to its reference, so it is combined with the
    // relative orientation and reversed: side 1 with orientation 1 gives -1, side -1 with
    // orientation 1 gives 1, and two values of -1 give -1.
    trim->SetSideForSplittingEdge(edge, shell,
                                  static_cast<short>(-(_LyingOnEdgeSides[i] * _RelativeOrientation)), 0);
  }
  trim->SetReportTransformation(1);
  // A trim that fails with an error throws it; one that fails without leaves no flat sheet, which the
  // flange does not report as built.
  const int trimmed = trim->Run();
  // The result is taken before the operator is destroyed on the next line; a return below 1 gives
  // a null body, which the check after it turns into a failure.
  const QRVBody_var result(trimmed >= 1 ? trim->GetResult() : nullptr);
  trim.reset();
  Require(bool(result), _Flange, __LINE__);
  _ResultJournal->Tass();

  const QRVIZLPBaseComponent_var component(_Flange.Get());
  const QRVIContainer_var container(_Flange->GetFeatContainer());
  const QRVISpecObject_var shapeFeature = QRVSmViewFeature(component.Get(), FlatView, 1);
  if (const QRVIMfProcReport_var report(shapeFeature.Get()); report) {
    // Features, keys and bodies are parallel lists: the flat sheet comes first and the folded
    // shape second, and the loop below adds one key per feature. A new input has to be added to
    // all of them.
    QRVListValQRVBaseUnknown_var inputs{QRVBaseUnknown_var(_FlatInputSpec.Get())};
    QRVListPtrQRVBody bodies{_FlatInputBody.Get()};
    if (_FoldedShapeSpec) {
      inputs.Append(QRVBaseUnknown_var(_FoldedShapeSpec.Get()));
      bodies.Append(_FoldedFlangeBody.Get());
    }
    QRVListValQRVUnicodeString keys;
    for (int i = 1; i <= inputs.Size(); ++i) keys.Append(QRVUnicodeString(MfKeyNone));
    // The unique_ptr lets go only on success. If the report is not written, it still owns the
    // journal and deletes it when BuildFlange returns.
    if (SUCCEEDED(QRVBendoraTools::CreateProcReport(report, container, shapeFeature, _FlatFlangeShape,
                                                    &shapeTopData, {}, {}, {}, inputs, keys, bodies, 0,
                                                    ReportMode, 0)))
      shapeJournal.release();
  }
  if (const QRVISpecObject_var resultFeature = QRVSmViewFeature(component.Get(), FlatView, 2); resultFeature)
    if (const QRVIMfProcReport_var report(resultFeature.Get()); report) {
      // The flat shape is the second group of inputs of the cut sheet. Without a shape feature the
      // three lists stay empty together and the sheet is reported from its flat input alone.
      QRVListValQRVBaseUnknown_var second;
      QRVListValQRVUnicodeString secondKeys;
      QRVListPtrQRVBody secondBodies;
      if (shapeFeature) {
        second.Append(QRVBaseUnknown_var(shapeFeature.Get()));
        secondKeys.Append(QRVUnicodeString(MfKeyNone));
        secondBodies.Append(_FlatFlangeShape.Get());
      }
      if (SUCCEEDED(QRVBendoraTools::CreateProcReport(
              report, container, resultFeature, result, &resultTopData,
              {QRVBaseUnknown_var(_FlatInputSpec.Get())}, {QRVUnicodeString(MfKeyNone)},
              {_FlatInputBody.Get()}, second, secondKeys, secondBodies, 1, ReportMode, 0)))
        resultJournal.release();
    }
  if (const QRVIZLPTransformation_var maps(_Flange.Get()); maps) maps->ReportTransformation(0, 0);
  if (storeConfiguration) QRVBendoraTools::StoreConfiguration(_Flange, _Configuration.Get(), 0);
}

// A guide counts as curved when none of its edges is a line: one arc and one line give false, two
// arcs give true, and so does a guide without edges. Without a guide body it fails and leaves the
// argument untouched.
HRESULT QRVSmFlangeFPBuildAdaptor::IsCurvedFlange(bool& curved) {
  if (!_FoldedGuideBody) return E_FAIL;
  curved = true;
  for (QRVCell* edge : _FoldedGuideBody->GetAllCells(1)) {
    QRVEdgeCurve* carrier = static_cast<QRVEdge*>(edge)->GetEdgeCurve();
    if (QRVZLPCurve(_Configuration.Get(), carrier ? carrier->GetCurve() : nullptr)
            .IsALine(CanonicalRecognition)) {
      curved = false;
      break;
    }
  }
  return S_OK;
}

// Builds the shape directly in the flat view: skins of both views, the guide and limits mapped
// from one to the other, the developed profile, the sweep, and last the pairing of cells and the
// face maps. A failed first extraction is returned as a code; the other checks throw.
HRESULT QRVSmFlangeFPBuildAdaptor::CreateShape() {
  const QRVISmFlange_var flange(_Flange.Get());
  Require(bool(flange), _Flange, __LINE__);
  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  _ProfileBody = QRVSmBodyOf(profile);

  const auto extractSkins = [&](int reverse) {
    if (_SheetMetalLevel < SkinsAroundGuideLevel) return ExtractOldSkins(reverse);
    return CreateExtract(reverse);
  };
  // The first extraction is made unturned even for an orientation of -1, because the guide and the
  // limits below are mapped between these skins.
  if (const HRESULT extracted = extractSkins(0); FAILED(extracted)) return extracted;
  Require(_FoldedSkin && _FlatSkin && _FlatSkin->GetDomainCount() > 0, _Flange, __LINE__);

  // Held in a field, unlike the extraction journal, so the record of how the guide was mapped
  // stays at hand for the later steps until Clean.
  _MappingJournal = std::make_shared<QRVKBWJournalList>(_Configuration.Get());
  _MappingTopData = QRVTopData(_Configuration.Get(), _MappingJournal.get());
  {
    // The inner block destroys the operator as soon as the guide's image is taken. The folded skin
    // is the support it maps from, the flat skin the target it maps to.
    std::unique_ptr<QRVZLPMappingOperator> mapping(
        QRVCreateZLPMappingOperator(_Factory.Get(), _MappingTopData, _FoldedGuideBody.Get()));
    Require(bool(mapping), _Flange, __LINE__);
    mapping->SetSupport(_FoldedSkin.Get(), 0);
    mapping->SetTarget(_FlatSkin.Get(), 0);
    mapping->SetContextFeature(QRVBaseUnknown_var(_Flange.Get()), 0);
    mapping->Run();
    _FlatGuideBody = QRVBody_var(mapping->GetResult());
  }
  Require(bool(_FlatGuideBody), _Flange, __LINE__);

  // The flat limits are images made for this sweep: they go with it, also when the build fails.
  QRVSmOwnedBody ownedLimit1, ownedLimit2;
  MapLimits(ownedLimit1, ownedLimit2);
  QRVBody_var flatLimit1(ownedLimit1.Get()), flatLimit2(ownedLimit2.Get());
  // The older operator is given no limits, so the guide is shortened for it beforehand; from level
  // 9 on the sweep receives both limits itself. Without limits the relimited guide stays null.
  if (flatLimit1 && flatLimit2 && _SheetMetalLevel < SweepOperatorLevel)
    flange->RelimitGuide(_Factory, &_TopData, _FlatGuideBody, _FlatRelimitedGuideBody, flatLimit1,
                         flatLimit2);

  if (_Orientation == -1) {
    // For a turned flange both skins are replaced by those of the other side. The handles are
    // nulled at once, so that a failing extraction does not leave Clean with bodies that were
    // already removed.
    for (QRVBody_var* skin : {&_FlatSkin, &_FoldedSkin}) {
      if (*skin) _Factory->Remove(skin->Get());
      *skin = QRVBody_var();
    }
    if (FAILED(extractSkins(1))) FailMissing(_Flange, __LINE__);
    Require(_FlatSkin && _FlatSkin->GetDomainCount() > 0, _Flange, __LINE__);
  }

  const HRESULT profiled = CreateFlatProfile(&_TopData, profile);
  Require(SUCCEEDED(profiled) && _FlatProfileBody, _Flange, __LINE__);

  // The older road does not change this value, so the status check below concerns the sweep
  // operator alone.
  int status = QRVSmFlangeOperator::Done;
  if (_SheetMetalLevel < SweepOperatorLevel) {
    SetAndRunOldFlangeOperator();
  } else {
    _SweepJournal = std::make_shared<QRVKBWJournalList>(_Configuration.Get());
    _SweepTopData = QRVTopData(_Configuration.Get(), _SweepJournal.get());
    auto sweep = std::make_unique<QRVSmFlangeOperator>(_Factory, _FlatGuideBody, flatLimit1, flatLimit2,
                                                       _FlatProfileBody, _Thickness, flange, _FlatInputBody,
                                                       &_SweepTopData, 0);
    // Reference surface and orientation have to be set before Run. What is read after it, the
    // shape, its relative orientation and the lying-on edges with their sides, is what the trim
    // works from.
    sweep->SetReferenceSurfaceBody(_FlatSkin);
    sweep->SetOrientation(_Orientation);
    status = sweep->Run();
    _FlatFlangeShape = QRVBody_var(sweep->GetResult());
    sweep->GetRelativeOrientationWithReference(_RelativeOrientation);
    sweep->GetLyingOnEdges(_LyingOnEdges, _LyingOnEdgeSides);
  }
  // Lets the flat limits go once the wall is made and before the outcome is checked; on an earlier
  // exception the two local owners do the same when they go out of scope.
  ownedLimit1 = QRVSmOwnedBody();
  ownedLimit2 = QRVSmOwnedBody();
  if (status == SweepFailed) Fail("QRVBendoraInternalError_ERR_0802", __LINE__);
  Require(bool(_FlatFlangeShape), _Flange, __LINE__);

  // Pairs the folded and flat cells first; the maps made next carry faces between the two views.
  BuildShapeJournal(_ShapeJournal);
  if (_TransformationSwitch)
    CreateTransformation(&_TopData);
  else
    CreateTransformationOldMethodology(&_TopData);
  return S_OK;
}

// The limits are carried by the map of the sheet face nearest to each of them.
void QRVSmFlangeFPBuildAdaptor::MapLimits(QRVSmOwnedBody& flat1, QRVSmOwnedBody& flat2) {
  const QRVISmFlange_var flange(_Flange.Get());
  QRVBody_var limit1, limit2;
  flange->GetLimit1Body(limit1, 1, &_TopData);
  flange->GetLimit2Body(limit2, 1, &_TopData);
  // A flange without both limits is a normal case: the two outputs stay empty, nothing is raised,
  // and the sweep runs without limits.
  if (!limit1 || !limit2) return;
  const auto carry = [&](const QRVBody_var& limit) {
    QRVIMapTransformation* map = nullptr;
    QRVMathPoint nearest;
    FindTransfoToApply(&_TopData, limit, map, nearest);
    QRVSmOwnedBody image;
    // An empty image is returned when no map is found; the check at the end of the method then
    // stops the build, since a limit that exists must also exist in the flat view.
    if (!map) return image;
    map->SetInputBody(limit.Get());
    // A map of this kind works between two surfaces, so it must be told both skins before Run: the
    // folded one it starts from and the flat one it lands on.
    if (const QRVIMapForeign_var foreign(map); foreign) {
      foreign->SetContainerOfSuportingCell(_FoldedSkin.Get(), 1);
      foreign->SetTargetOfPoseSur(_FlatSkin.Get(), 0);
    }
    map->Run(&_TopData, QRVMapTransformationMode(0), 10);
    // Owned from the moment it exists, so that the first image is not left behind if carrying the
    // second one fails.
    if (QRVBody* made = map->GetImage()) image = QRVSmOwnedBody(*_Factory, made, QRVSmRemoval::Alone);
    return image;
  };
  flat1 = carry(limit1);
  flat2 = carry(limit2);
  Require(flat1 && flat2, _Flange, __LINE__);
}

// The wall for levels below 9. It takes the full and the relimited guide and fills the same fields
// as the newer sweep, so the rest of CreateShape and the trim need not know which operator ran.
HRESULT QRVSmFlangeFPBuildAdaptor::SetAndRunOldFlangeOperator() {
  const QRVISmFlange_var flange(_Flange.Get());
  auto wall = std::make_unique<QRVSmTechnoFlangeOperator>(_Factory, _FlatGuideBody, _FlatRelimitedGuideBody,
                                                          _FlatProfileBody, _Thickness, flange,
                                                          _FlatInputBody, _FlatInputSpec, &_TopData, 0);
  wall->SetReferenceSurfaceBody(_FlatSkin);
  wall->SetOrientation(_Orientation);
  wall->Run();
  _FlatFlangeShape = QRVBody_var(wall->GetResult());
  wall->GetRelativeOrientationWithReference(_RelativeOrientation);
  wall->GetLyingOnEdges(_LyingOnEdges, _LyingOnEdgeSides);
  return S_OK;
}

// The skins are the faces of the sheet around the guide, in the folded view and, by their labels, in the
// flat view; the flat skin falls back on the extraction of one whole side.
// Before skins were taken around the guide, each view's skin is the extraction tool's skin of its input on
// the side that the top/bottom information names, or on the other side once the flange is turned; the
// folded skin comes first, the flat one first when turned.
HRESULT QRVSmFlangeFPBuildAdaptor::ExtractOldSkins(int reverse) {
  // For example, information 1 gives side 1 unturned and side -1 when reversed. The field itself
  // is not changed, so a later call starts from the same value.
  const int side = reverse == 1 ? -_TopBottomInformation : _TopBottomInformation;
  // Both views hand the same two offset fields to the extraction, so the order of the calls below
  // decides which view comes last. An empty skin throws, hence the method has no failure code to
  // return.
  const auto extract = [&](const QRVISpecObject_var& input, QRVBody_var& skin) {
    QRVBody* made = nullptr;
    QRVSmExtractTools::Extract2DBody(input, side, _Thickness, _TopData, made, _SkinOffset1, _SkinOffset2, 0);
    skin = QRVBody_var(made);
    if (!skin || skin->GetDomainCount() == 0) FailMissing(_Flange, __LINE__);
  };
  if (reverse == 1) {
    extract(_FlatInputSpec, _FlatSkin);
    extract(_FoldedInputSpec, _FoldedSkin);
  } else {
    extract(_FoldedInputSpec, _FoldedSkin);
    extract(_FlatInputSpec, _FlatSkin);
  }
  return S_OK;
}

// Collects the folded faces bounded by the guide's cells, finds their flat twins by label and
// builds one skin per view from them. When the twins are not unique, the flat skin becomes the
// extraction of a whole side, while the folded one is still built from the collected faces.
HRESULT QRVSmFlangeFPBuildAdaptor::CreateExtract(int reverse) {
  _SkinOffset1 = 0;
  _SkinOffset2 = _Thickness;
  QRVListPtrQRVCell folded;
  for (QRVCell* cell : _FoldedGuideBody->GetAllCells()) {
    QRVListPtrQRVCell faces;
    QRVSmTopoTools::GetBoundedFaces(_FoldedInputBody, QRVCell_var(cell), faces, 1);
    for (QRVCell* face : faces)
      if (!folded.Contains(face)) folded.Append(face);
  }
  // Swaps each face for the one linked to it. A face without a link drops out, and two faces
  // linked to the same one contribute it once.
  if (reverse == 1) {
    QRVListPtrQRVCell linked;
    for (QRVCell* face : folded) {
      QRVFace* other = nullptr;
      QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(face), other);
      if (other && !linked.Contains(other)) linked.Append(other);
    }
    folded = linked;
  }

  const auto buildSkin = [&](const QRVListPtrQRVCell& faces, const QRVBody_var& in, QRVBody_var& skin) {
    QRVList<short> signs;
    for (QRVCell* face : faces) {
      short sign = 1;
      QRVSmTopoTools::GetOrientation(QRVCell_var(face), in.Get(), sign);
      signs.Append(sign);
    }
    // The field receives the body before its domains are made, so that Clean also removes it when
    // their creation fails.
    skin = QRVBody_var(_Factory->CreateBody());
    // No journal is attached: rebuilding a skin from existing faces leaves no entries behind.
    QRVTopData plain(_Configuration.Get(), nullptr);
    return SUCCEEDED(QRVProtect(
        [&] { return QRVCreateTopCreateDomains(_Factory.Get(), skin.Get(), faces, &signs, nullptr, &plain); },
        Source, __LINE__));
  };

  QRVListPtrQRVCell flat;
  bool fallback = folded.IsEmpty();
  for (QRVCell* face : folded) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, _FoldedInputSpec.Get(), _FlatInputSpec.Get(), twins);
    // One missing or ambiguous twin is enough to give up the whole match; the flat faces gathered
    // so far are then not used.
    if (twins.Size() != 1) {
      fallback = true;
      break;
    }
    if (!flat.Contains(twins[1])) flat.Append(twins[1]);
    // The flat skin reaches one ring of top or bottom faces beyond the twins; the folded skin gets
    // no such margin.
    for (QRVCell* neighbour : twins[1]->GetNeighbours(_FlatInputBody.Get()))
      if (IsSkinFace(neighbour) && !flat.Contains(neighbour)) flat.Append(neighbour);
  }
  if (!fallback) {
    if (!buildSkin(flat, _FlatInputBody, _FlatSkin)) return E_FAIL;
  } else {
    // The field itself is turned, not a copy, and stays so for the rest of the build: 1 becomes
    // -1, and the extraction below then takes the top side instead of the bottom.
    if (reverse == 1) _TopBottomInformation = -_TopBottomInformation;
    const HRESULT extracted = QRVProtect(
        [&] {
          std::unique_ptr<QRVZLPTopExtract> extract(
              QRVCreateZLPTopExtract(_Factory.Get(), _TopData, _FlatInputBody.Get()));
          extract->SetFaceType(_TopBottomInformation == -1 ? QRVZLPTopExtract::Top
                                                           : QRVZLPTopExtract::Bottom);
          extract->Run();
          _FlatSkin = QRVBody_var(extract->GetResult());
          return HRESULT(S_OK);
        },
        Source, __LINE__);
    if (FAILED(extracted) || !_FlatSkin || _FlatSkin->GetDomainCount() == 0) return E_FAIL;
  }
  if (!buildSkin(folded, _FoldedInputBody, _FoldedSkin)) return E_FAIL;
  _FoldedSkin->Completed();

  QRVDomain* first = _FlatSkin->GetDomain(1);
  // The offsets set at the start suit a bottom skin. If the first face of the flat skin is a top
  // face they are exchanged: with a thickness of 2, 0 and 2 become 2 and 0. That one face decides
  // for the whole skin.
  if (first && first->GetCellCount() >= 1 && QRVSmFaceTypeOf(first->GetCell(1)) == QRVSmTopFace) {
    _SkinOffset1 = _Thickness;
    _SkinOffset2 = 0;
  }
  return S_OK;
}

// Only the faces of the body are kept: wires and free edges or vertices are dropped.
HRESULT QRVSmFlangeFPBuildAdaptor::CleanShape(QRVTopData* topData, const QRVBody_var& body,
                                              QRVBody_var& result) {
  if (!body || !topData) return E_FAIL;
  QRVListPtrQRVCell faces = body->GetAllCells(2);
  QRVList<short> signs;
  // Each face keeps the orientation it had in the source body, at the same index in both lists;
  // without the signs the new shells could be turned differently from the original.
  for (QRVCell* face : faces) {
    short sign = 1;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), body.Get(), sign);
    signs.Append(sign);
  }
  result = QRVBody_var(_Factory->CreateBody());
  // Shares the caller's configuration but not its journal, so the copy does not show up in the
  // caller's record.
  QRVTopData plain(topData->GetSoftwareConfiguration(), nullptr);
  return QRVProtect(
      [&] { return QRVCreateTopCreateDomains(_Factory.Get(), result.Get(), faces, &signs, nullptr, &plain); },
      Source, __LINE__);
}
