// The folded-view build of a flange: from its checked inputs to the wall, the cut sheet and the reports.
#include "QRVSmFlangeFDBuildAdaptor.h"

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmBadValue.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlangeFlatJoint.h"
#include "QRVSmFlangeOperator.h"
#include "QRVSmSMParameters.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTechnoFlangeOperator.h"
#include "QRVSmTrimByThick.h"
#include "QRVSm_FlangeShapeFD_Attribute.h"
#include "QRVTolerance.h"
#include "QRVZLPCell.h"
#include "QRVZLPCurve.h"
#include "QRVZLPSpecObject.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFDBuildAdaptor";
constexpr const char* FoldedView = "MfDefault3DView";

// Software levels of the flange that change its folded build.
constexpr short SweepOperatorLevel = 9;
// At levels 9 and 10 the new sweep operator already runs but the reference skin still comes from
// ExtractOldReference; from 11 on the operator hands over the skin itself.
constexpr short ReferenceFromSweepLevel = 11;
// Below this level, and before the first flange modification, the old extraction reports into the wall's
// journal.
constexpr short JournalledExtractionLevel = 332;
constexpr short ShapeAttributeLevel = 27;
// Below this level ValidateInputs is skipped as a whole, so a bad input shows up only where a
// later step fails on it.
constexpr short InputChecksLevel = 78;
constexpr short LyingOnChecksBySweepLevel = 84;
constexpr short AngleCheckLevel = 184;
constexpr short GuideKeptInJournalLevel = 332;
// From this level bends are cut where they end at a corner, so that the walls of a flat joint meet there.
constexpr short FlatJointJoinLevel = 93;

constexpr int ReportMode = 2;
constexpr int KeepOrderType = 27;
constexpr int CanonicalRecognition = 3;

// Throws, so the code after a null test that calls it can use the tested handle.
[[noreturn]] void Fail(const char* key, int line) { QRVThrow<QRVBendoraInternalError>(key, Source, line); }

// The flange cannot be built without a body it needs: the failure names the flange.
void FailMissing(const QRVISpecObject_var& flange, int line) {
  QRVError::QRVGetLastError(QRVSmMissingInput(flange, Source, line))->Throw(Source, line);
}

// Gives null for a missing body, a body with no domain or a first domain that is not a wire.
// WireEdges takes that null and returns an empty list, so callers only test sizes.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() >= 1 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// The edges of the wire in wire order.
QRVListPtrQRVCell WireEdges(const QRVWire* wire) {
  QRVListPtrQRVCell edges;
  if (wire)
    for (int position = 1; position <= wire->GetCellCount(); ++position)
      edges.Append(wire->GetCell(position));
  return edges;
}

// 1 a line, 2 a circle, 0 neither.
int CurveKind(QRVCell* edge, QRVSoftwareConfiguration* configuration) {
  // The cast is unchecked: callers must pass cells of dimension 1, as CheckCanonical does with
  // GetAllCells(1). An edge without a curve is still handed to the recognition, with a null curve.
  QRVEdgeCurve* carrier = static_cast<QRVEdge*>(edge)->GetEdgeCurve();
  QRVCurve* curve = carrier ? carrier->GetCurve() : nullptr;
  const QRVZLPCurve recognised(configuration, curve);
  if (recognised.IsACircle(CanonicalRecognition)) return 2;
  if (recognised.IsALine(CanonicalRecognition)) return 1;
  return 0;
}

}  // namespace

// The flange's sheet-metal level, through its configuration extension or, without one, the configuration
// the sheet-metal wrapper makes for it.
short FlangeLevel(const QRVISpecObject_var& feature) {
  // A feature with no configuration by either way gets level 0, which fails each "from this level"
  // test in the build and so takes the oldest path: no input checks, old operator, old reference
  // extraction.
  QRVSoftwareConfiguration_var configuration;
  if (const QRVIZLPSoftConfiguration_var soft(feature.Get()); soft) {
    int justMade = 0;
    configuration.Adopt(soft->GetConfiguration(justMade));
  }
  int store = 0;
  if (!configuration) QRVBendoraTools::GetConfiguration(feature, configuration, store);
  return configuration ? QRVBendoraTools::GetLevel(configuration.Get()) : 0;
}

QRVSmFlangeFDBuildAdaptor::~QRVSmFlangeFDBuildAdaptor() { Clean(); }

// The owned bodies are let go first, while the handle on the factory they were created with is
// still held. _level and _relativeOrientation are left alone because the next build sets them
// again before reading them.
HRESULT QRVSmFlangeFDBuildAdaptor::Clean() {
  _ownedGuide = QRVSmOwnedBody();
  _ownedReference = QRVSmOwnedBody();
  _inputFeature = _profile = _flangeFeature = QRVISpecObject_var();
  _factory = QRVGeoFactory_var();
  _inputBody = _guideBody = _profileBody = _sweepResult = _reference = QRVBody_var();
  _lyingOnEdges.RemoveAll();
  _lyingOnSides.RemoveAll();
  _flangeModificationLevel = 1;
  return S_OK;
}

// A flange without the predefined interface gets 1, so only predefined flanges can be turned the
// other way.
int QRVSmFlangeFDBuildAdaptor::Orientation(const QRVISmFlange_var& flange) const {
  int orientation = 1;
  if (const QRVISmPredefinedFlange_var predefined(flange.Get()); predefined)
    predefined->GetOrientation(orientation);
  return orientation;
}

// Runs BuildSteps and turns a QRVException from it into one update error on the flange. The
// previous error is removed first, so that a build that succeeds leaves none behind.
HRESULT QRVSmFlangeFDBuildAdaptor::Build() {
  QRVISpecObject_var feature;
  {
    // The query returns an interface pointer that the handle adopts rather than copies, so the
    // reference is released once, by the handle.
    void* out = nullptr;
    if (SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
      feature.Adopt(static_cast<QRVISpecObject*>(out));
  }
  // Stored before the steps run because ValidateInputs, the old operator and the attribute step
  // read the flange from this member and not from an argument.
  _flangeFeature = feature;
  const QRVISmFlange_var flange(feature.Get());
  const QRVIUpdateError_var updateError(feature.Get());
  if (updateError) updateError->UnsetUpdateError();

  try {
    BuildSteps(feature, flange);
  } catch (const QRVException& caught) {
    // The error is held by its own handle, since its message is read after Clean and CheckInputs
    // have run. Clean empties _flangeFeature, so the rest of this block works with the local
    // feature and flange.
    const QRVError_var error(caught.Error());
    Clean();
    QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
    if (updateError) updateError->SetUpdateError(update.Get());
    // Inputs that no longer resolve are named as sick features; otherwise the cause is the diagnostic.
    const HRESULT checked = updateError && flange ? flange->CheckInputs(update.Get()) : HRESULT(S_OK);
    // The caught message is used when the input check finds nothing wrong, was not run, or fails
    // without naming a sick feature. Otherwise the sick features speak for themselves and the
    // message is left out.
    if (checked == S_OK || update->GetSickFeatures().IsEmpty())
      update->SetDiagnostic(1, error->GetNLSMessage());
    QRVSmSayWhy(*update, feature);
    update->Throw(Source, __LINE__);
  }
  return S_OK;
}

// The order matters: inputs are checked, guide and profile bodies filled, the wall swept, the
// sheet trimmed with it, then the reports written. Members set by one step are read by the next
// ones, and a failure leaves by exception for Build to clean up.
void QRVSmFlangeFDBuildAdaptor::BuildSteps(const QRVISpecObject_var& feature,
                                           const QRVISmFlange_var& flange) {
  if (!feature || !flange) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
  // Must come before ValidateInputs, which reads _level to decide whether the angle is checked.
  _level = FlangeLevel(feature);
  if (_level >= InputChecksLevel) ValidateInputs();

  // The factory stays null if the container is not that of a part; this is tested further down,
  // before the first body is created.
  const QRVIContainer_var container(feature->GetFeatContainer());
  if (const QRVIPrtContainer_var part(container.Get()); part)
    _factory = QRVGeoFactory_var(part->GetGeometricContainer());

  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
  // The last argument picks the feature of the folded view: 0 the one the flange is built on, 1
  // the one that reports the wall, 2 the one that reports the finished sheet.
  _inputFeature = QRVSmViewFeature(component.Get(), FoldedView, 0);
  if (!_inputFeature) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
  QRVBendoraTools::GetBodyFromSpec(_inputFeature, _inputBody);

  QRVListValQRVISpecObject_var guides;
  flange->GetGuides(guides);
  flange->GetProfile(_profile);
  if (!_profile) Fail("QRVBendoraInternalError_ERR_0502", __LINE__);

  // storeFlag comes back from this call and is used at the very end to decide whether the
  // configuration is written to the flange.
  QRVSoftwareConfiguration_var configuration;
  int storeFlag = 0;
  if (FAILED(QRVBendoraTools::GetConfiguration(feature, configuration, storeFlag)) || !configuration)
    Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
  _flangeModificationLevel = configuration->GetModificationLevel(QRVSmModifFlange1);

  // The build owns both journals until a report takes them over; t1 and t2 only point to them.
  // They are declared before t1 and t2 so that they outlive them.
  auto wallJournal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  auto trimJournal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  // Operations on the wall record into t1 and those on the cut sheet into t2, because the two
  // results are reported on different features.
  QRVTopData t1(configuration.Get(), wallJournal.get());
  QRVTopData t2(configuration.Get(), trimJournal.get());

  if (!_factory) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
  // The body is created empty here, filled by BuildGuideBody and owned by _ownedGuide; _guideBody
  // is the handle the other steps read.
  _ownedGuide = QRVSmOwnedBody::Create(*_factory, QRVSmRemoval::Alone);
  _guideBody = QRVBody_var(_ownedGuide.Get());
  flange->BuildGuideBody(_guideBody);

  // The profile of a predefined flange is computed, so it must be brought up to date before its
  // body is read below. Under level 78 this is the only update; from 78 on ValidateInputs has
  // already made one and judged its codes.
  if (const QRVISmPredefinedFlange_var predefined(flange.Get()); predefined) {
    int edgeCode = 0, lengthCode = 0;
    predefined->UpdatePredefinedProfile(edgeCode, lengthCode);
  }
  QRVBendoraTools::GetBodyFromSpec(_profile, _profileBody);

  // Only canonical flanges are accepted while the switch is defined, whatever its value; it is read at
  // each build rather than once, which costs nothing and lets a session turn it on or off.
  if (QRVGetEnvValue("ZLP_ONLY_CANONICAL_FLANGE") == 0) CheckCanonical(flange);

  double thickness = 0;
  flange->GetThickness(thickness);
  // The thicknesses laid on the two sides of the reference skin. With a sheet of 2 the start is 0
  // and 2; a top face as reference swaps them to 2 and 0.
  double first = 0, second = thickness;
  int topBottom = 1;
  // Here first and second are passed by reference and come back as the extraction left them, so
  // the swap done further down for level 11 and above is not repeated.
  if (_level < ReferenceFromSweepLevel) ExtractOldReference(flange, &t1, first, second);

  QRVISpecObject_var limit1, limit2;
  flange->GetLimit1(limit1);
  flange->GetLimit2(limit2);
  // Limits count only as a pair: with a single limit the wall is swept as if it had none, and
  // neither limit enters the reports.
  const bool bothLimits = limit1 && limit2;
  // The plain bodies feed the old operator and serve as report inputs at all levels. The crossing
  // ones are asked for only from level 9, with the wall's journal, and feed the sweep operator.
  QRVBody_var plain1, plain2, crossing1, crossing2;
  if (bothLimits) {
    flange->GetLimit1Body(plain1, 0, nullptr);
    flange->GetLimit2Body(plain2, 0, nullptr);
    if (_level >= SweepOperatorLevel) {
      flange->GetLimit1Body(crossing1, 1, &t1);
      flange->GetLimit2Body(crossing2, 1, &t1);
    }
  }
  if (_level < SweepOperatorLevel)
    SetAndRunOldTechnoFlangeOperator(plain1, plain2, &t1);
  else
    RunSweepOperator(flange, crossing1, crossing2, &t1);

  // The journal is tidied before each pass that relies on its entries: here for the face
  // attribute, then before the order entries are switched off and again before the report.
  wallJournal->Tass();
  if (_level >= ShapeAttributeLevel) PutAttributeInShapeFaces(wallJournal.get());

  if (_level >= ReferenceFromSweepLevel) {
    // From level 11 the sweep has stored the reference skin, and the type of its first face tells
    // which side of the sheet the wall starts from. A skin without a face stops the build here, so
    // the later steps can use _reference untested.
    if (!_reference || _reference->GetDomainCount() == 0) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
    QRVDomain* skin = _reference->GetDomain(1);
    auto* face = skin->GetCellCount() >= 1 ? dynamic_cast<QRVFace*>(skin->GetCell(1)) : nullptr;
    if (!face) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    // With thickness 2 and a top face this gives first 2, second 0 and topBottom -1. If a
    // predefined flange is also turned, topBottom goes back to 1 while the two thicknesses stay
    // swapped.
    if (type == QRVSmTopFace) first = thickness, second = 0, topBottom = -1;
    if (Orientation(flange) == -1 && QRVISmPredefinedFlange_var(flange.Get())) topBottom = -topBottom;
    flange->SetTopBottomInformation(topBottom);
  }

  const QRVISpecObject_var shapeFeature = QRVSmViewFeature(component.Get(), FoldedView, 1);
  wallJournal->Tass();
  // Entries of this type are kept in the journal but made inactive. The list hands out const
  // entries, hence the cast.
  for (const QRVKBWJournal* entry = wallJournal->Next(); entry; entry = wallJournal->Next(entry))
    if (entry->GetType() == KeepOrderType) const_cast<QRVKBWJournal*>(entry)->SetActiveMode(0);

  // The wall's journal forgets the reference skin; flanges made before the first flange modification and
  // below level 332 forget their guide as well.
  QRVListPtrQRVGeometry forgotten;
  for (QRVCell* cell : _reference->GetAllCells()) forgotten.Append(cell);
  // Modification level 0 with level 331 drops the guide; raising either one, to 1 or to 332, keeps
  // it.
  const bool keepGuide = _flangeModificationLevel >= 1 || _level >= GuideKeptInJournalLevel;
  // The guide may share cells with the reference skin, so a cell already listed is not added a
  // second time.
  if (!keepGuide)
    for (QRVCell* cell : _guideBody->GetAllCells())
      if (!forgotten.Contains(cell)) forgotten.Append(cell);
  // Must stay after PutAttributeInShapeFaces, which finds its faces through journal entries that
  // name guide edges. Forgetting the guide first would leave it nothing to match.
  wallJournal->ForgetObjects(forgotten);

  // The sheet cut and thickened with the wall.
  QRVBody_var flangeResult;
  {
    QRVListPtrQRVShell shells;
    auto* skinShell = dynamic_cast<QRVShell*>(_reference->GetDomain(1));
    std::unique_ptr<QRVSmTrimByThick> trim(QRVSmCreateTrimByThick(
        _inputFeature, &t2, _sweepResult.Get(), static_cast<QRVSmTrimByThickOrient>(_relativeOrientation),
        _reference.Get(), QRVSmTrimByThickOrientPositive, skinShell, first, second, 0));
    // Without a trim, or with a trim that fails without an error, the flange would have no result while
    // its build reported success: both are failures of the flange.
    if (!trim) FailMissing(feature, __LINE__);
    trim->SetReportTransformation(1);
    // The edges and sides are parallel lists counted from 1, filled together by the operator. The
    // sign follows the wall: relative orientation 1 with side 1 gives -1, relative orientation -1
    // with side 1 gives 1. An empty list sets no side.
    if (skinShell)
      for (int i = 1; i <= _lyingOnEdges.Size(); ++i)
        trim->SetSideForSplittingEdge(static_cast<QRVEdge*>(_lyingOnEdges[i]), skinShell,
                                      static_cast<short>(-(_relativeOrientation * _lyingOnSides[i])), 0);
    // The result is fetched only when the run returns at least 1; otherwise flangeResult stays
    // empty and the next line fails the flange.
    if (trim->Run() >= 1) flangeResult = QRVBody_var(trim->GetResult());
    if (!flangeResult) FailMissing(feature, __LINE__);
  }
  // At a flat joint both walls hold the sliver where their bends cross: the solid keeps it once. Below the
  // level where corners are cut the walls keep their whole reach, as they were built then.
  if (_level >= FlatJointJoinLevel) {
    // joined starts as the trimmed body and is replaced only if the joint calls for another one; a
    // new handle is made just in that case. The step records into t2, so its changes land in the
    // same journal as the trim.
    QRVBody* joined = flangeResult.Get();
    if (const HRESULT kept = QRVSmKeepFlatJointOnce(_factory.Get(), t2, flange, _inputBody.Get(),
                                                    _guideBody.Get(), thickness, joined);
        FAILED(kept))
      QRVSmCauseOf(kept, feature, Source, __LINE__)->Throw(Source, __LINE__);
    if (joined != flangeResult.Get()) flangeResult = QRVBody_var(joined);
  }

  if (const QRVIMfProcReport_var report(shapeFeature.Get()); report) {
    wallJournal->Tass();
    QRVListValQRVBaseUnknown_var inputs{QRVBaseUnknown_var(_inputFeature.Get()),
                                        QRVBaseUnknown_var(_profile.Get())};
    QRVListPtrQRVBody bodies{_inputBody.Get(), _profileBody.Get(), _guideBody.Get()};
    for (const QRVISpecObject_var& guide : guides) inputs.Append(QRVBaseUnknown_var(guide.Get()));
    if (bothLimits) {
      inputs.Append(QRVBaseUnknown_var(limit1.Get()));
      inputs.Append(QRVBaseUnknown_var(limit2.Get()));
      bodies.Append(plain1.Get());
      bodies.Append(plain2.Get());
    }
    // One key per input: two guides and both limits make six inputs with the input feature and the
    // profile, and so six keys.
    QRVListValQRVUnicodeString keys;
    for (int i = 1; i <= inputs.Size(); ++i) keys.Append(QRVUnicodeString(MfKeyNone));
    // Once the report is created it keeps the journal, so the pointer is released; if that fails,
    // the unique_ptr still deletes it.
    if (SUCCEEDED(QRVBendoraTools::CreateProcReport(report, container, shapeFeature, _sweepResult, &t1, {},
                                                    {}, {}, inputs, keys, bodies, 0, ReportMode, 0)))
      wallJournal.release();
  }
  // The finished sheet is reported against the input body, with the wall as a second input. The
  // three lists grow together, so without a shape feature they are all empty.
  if (const QRVISpecObject_var resultFeature = QRVSmViewFeature(component.Get(), FoldedView, 2);
      resultFeature)
    if (const QRVIMfProcReport_var report(resultFeature.Get()); report) {
      QRVListValQRVBaseUnknown_var second;
      QRVListValQRVUnicodeString secondKeys;
      QRVListPtrQRVBody secondBodies;
      if (shapeFeature) {
        second.Append(QRVBaseUnknown_var(shapeFeature.Get()));
        secondKeys.Append(QRVUnicodeString(MfKeyNone));
        secondBodies.Append(_sweepResult.Get());
      }
      if (SUCCEEDED(QRVBendoraTools::CreateProcReport(report, container, resultFeature, flangeResult, &t2,
                                                      {QRVBaseUnknown_var(_inputFeature.Get())},
                                                      {QRVUnicodeString(MfKeyNone)}, {_inputBody.Get()},
                                                      second, secondKeys, secondBodies, 1, ReportMode, 0)))
        trimJournal.release();
    }

  // Reached only when the steps above have passed, so a build that throws stores no configuration.
  if (storeFlag) {
    configuration->AddModification(QRVSmModifFlange1);
    QRVBendoraTools::StoreConfiguration(feature, configuration.Get(), 0);
  }
  Clean();
}

// Fills _sweepResult, _relativeOrientation and the lying-on lists for the trim. They are copied
// out before returning, because the operator is destroyed with this method.
void QRVSmFlangeFDBuildAdaptor::RunSweepOperator(const QRVISmFlange_var& flange, const QRVBody_var& limit1,
                                                 const QRVBody_var& limit2, QRVTopData* topData) {
  double thickness = 0;
  flange->GetThickness(thickness);
  auto wall = std::make_unique<QRVSmFlangeOperator>(_factory, _guideBody, limit1, limit2, _profileBody,
                                                    thickness, flange, _inputBody, topData, 0);
  wall->SetOrientation(Orientation(flange));
  const int status = wall->Run();
  // Two statuses have their own message; whatever else is not Done falls to the general one, so a
  // status added to the operator would still stop the build.
  if (status == QRVSmFlangeOperator::GuideNotOneWire) Fail("QRVBendoraInternalError_ERR_0702", __LINE__);
  if (status == QRVSmFlangeOperator::ClosingWireFailed) Fail("QRVBendoraInternalError_ERR_0701", __LINE__);
  if (status != QRVSmFlangeOperator::Done) Fail("QRVBendoraInternalError_ERR_0563", __LINE__);
  _sweepResult = QRVBody_var(wall->GetResult());
  wall->GetRelativeOrientationWithReference(_relativeOrientation);
  wall->GetLyingOnEdges(_lyingOnEdges, _lyingOnSides);
  // From level 84 an empty list is accepted, and the trim then runs without a chosen side for any
  // edge.
  if (_level < LyingOnChecksBySweepLevel && _lyingOnEdges.IsEmpty())
    Fail("QRVBendoraInternalError_ERR_0801", __LINE__);
  // At levels 9 and 10 _reference already holds the skin from ExtractOldReference and must not be
  // replaced.
  if (_level >= ReferenceFromSweepLevel) TakeReference(wall->GetReferenceSurfaceBody());
}

HRESULT QRVSmFlangeFDBuildAdaptor::SetAndRunOldTechnoFlangeOperator(QRVBody_var& limit1, QRVBody_var& limit2,
                                                                    QRVTopData* topData) {
  const QRVISmFlange_var flange(_flangeFeature.Get());
  double thickness = 0;
  flange->GetThickness(thickness);
  QRVBody_var relimited;
  // relimited stays empty unless both limits are there, and is handed to the operator in that
  // state.
  if (limit1 && limit2) flange->RelimitGuide(_factory, topData, _guideBody, relimited, limit1, limit2);
  auto wall =
      std::make_unique<QRVSmTechnoFlangeOperator>(_factory, _guideBody, relimited, _profileBody, thickness,
                                                  flange, _inputBody, _inputFeature, topData, 0);
  wall->SetOrientation(Orientation(flange));
  if (wall->Run() == QRVSmTechnoFlangeOperator::ClosingWireFailed)
    Fail("QRVBendoraInternalError_ERR_0701", __LINE__);
  _sweepResult = QRVBody_var(wall->GetResult());
  wall->GetRelativeOrientationWithReference(_relativeOrientation);
  wall->GetLyingOnEdges(_lyingOnEdges, _lyingOnSides);
  if (_lyingOnEdges.IsEmpty()) Fail("QRVBendoraInternalError_ERR_0801", __LINE__);
  // The operator owns the relimited guide once it has swept it.
  return S_OK;
}

// Below level 11 the reference skin is extracted here, from the skin face that holds the guide: the first
// bottom or top face around the guide's first edge, or the face linked to it for a predefined flange turned
// the other way. A top face puts the wall on the other side of the sheet.
void QRVSmFlangeFDBuildAdaptor::ExtractOldReference(const QRVISmFlange_var& flange, QRVTopData* topData,
                                                    double& first, double& second) {
  QRVFace* support = nullptr;
  int topBottom = 1;
  // The break at the end of the body stops after one pass, so only the first cell counts. If it is
  // not an edge, or there is no input body, support stays null and topBottom stays 1.
  for (QRVCell* cell : GuideCells(flange)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !_inputBody) break;
    for (const QRVCellAbove& above : edge->GetCellsAbove(_inputBody.Get())) {
      auto* face = dynamic_cast<QRVFace*>(above.cell);
      QRVSmFaceType type = QRVSmNoFaceType;
      if (face) QRVSmExtractTools::GetFaceType(face, type);
      // Faces that are neither skin, such as those across the thickness, are passed over.
      if (type != QRVSmBottomFace && type != QRVSmTopFace) continue;
      support = face;
      if (type == QRVSmTopFace) topBottom = -1;
      break;
    }
    break;
  }
  // Only the face is exchanged for its counterpart on the other skin; topBottom keeps the side on
  // which the guide was found.
  if (support && Orientation(flange) == -1 && QRVISmPredefinedFlange_var(flange.Get())) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(support, linked);
    support = linked;
  }
  flange->SetTopBottomInformation(topBottom);

  double thickness = 0;
  flange->GetThickness(thickness);
  // A topological data without a journal: the extraction runs with the same configuration but
  // leaves no trace in the wall's journal.
  const QRVTopData quiet(topData->GetSoftwareConfiguration(), nullptr);
  const QRVTopData& extraction =
      _flangeModificationLevel < 1 && _level < JournalledExtractionLevel ? *topData : quiet;
  QRVBody* skin = nullptr;
  QRVSmExtractTools::Extract2DBody(_inputFeature, support, thickness, extraction, skin, first, second, 0);
  // Success is judged from the skin itself just below, so an error left by the extraction is
  // cleared and cannot surface later as the cause of something else.
  QRVError::QRVCleanLastError();
  TakeReference(skin);
  if (!_reference || _reference->GetDomainCount() == 0) Fail("QRVBendoraInternalError_ERR_0001", __LINE__);
}

// The reference skin belongs to the build from here on.
void QRVSmFlangeFDBuildAdaptor::TakeReference(QRVBody* skin) {
  // Assigning the owner lets go of a skin held before, and a null skin leaves both members empty.
  // _factory must be set by now, as BuildSteps makes sure.
  _ownedReference = skin ? QRVSmOwnedBody(*_factory, skin, QRVSmRemoval::Alone) : QRVSmOwnedBody();
  _reference = QRVBody_var(skin);
}

// The cells of the first guide, none when it no longer resolves.
QRVListPtrQRVCell QRVSmFlangeFDBuildAdaptor::GuideCells(const QRVISmFlange_var& flange) {
  QRVListValQRVISpecObject_var guides;
  flange->GetGuides(guides);
  const QRVIMfBRep_var selection(guides.IsEmpty() ? nullptr : guides[1].Get());
  QRVListPtrQRVCell cells;
  // The selection may throw when its geometry has gone. The guard turns that into a failed result,
  // the error is cleared and the caller sees an empty list.
  if (selection && FAILED(QRVProtect(
                       [&] {
                         cells = selection->GetCells();
                         return S_OK;
                       },
                       Source, __LINE__)))
    QRVError::QRVCleanLastError();
  return cells;
}

// Needs the guide and profile bodies filled. A guide of lines goes with a profile of lines and
// arcs, and a guide with arcs goes with a profile of lines; arcs on both sides are refused, as is
// a curve that is neither.
void QRVSmFlangeFDBuildAdaptor::CheckCanonical(const QRVISmFlange_var& flange) const {
  QRVSoftwareConfiguration_var configuration;
  int store = 0;
  QRVBendoraTools::GetConfiguration(_flangeFeature, configuration, store);
  bool guideLines = true, guideLinesOrCircles = true, profileLines = true, profileLinesOrCircles = true;
  for (QRVCell* edge : _guideBody->GetAllCells(1)) {
    const int kind = CurveKind(edge, configuration.Get());
    guideLines = guideLines && kind == 1;
    guideLinesOrCircles = guideLinesOrCircles && kind != 0;
  }
  // For a predefined flange the guide alone decides, and it must be made of lines.
  bool canonical = guideLines;
  if (!QRVISmPredefinedFlange_var(flange.Get())) {
    if (_profileBody)
      for (QRVCell* edge : _profileBody->GetAllCells(1)) {
        const int kind = CurveKind(edge, configuration.Get());
        profileLines = profileLines && kind == 1;
        profileLinesOrCircles = profileLinesOrCircles && kind != 0;
      }
    canonical = (guideLines && profileLinesOrCircles) || (guideLinesOrCircles && profileLines);
  }
  if (!canonical) Fail("QRVBendoraInternalError_ERR_0803", __LINE__);
}

// Marks the wall with the faces that the profile's starting edge makes along two neighbouring
// guide edges. It reads them from the journal, so it has to run after the sweep.
HRESULT QRVSmFlangeFDBuildAdaptor::PutAttributeInShapeFaces(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  const QRVListPtrQRVCell guide = WireEdges(FirstWire(_guideBody.Get()));
  const QRVListPtrQRVCell profile = WireEdges(FirstWire(_profileBody.Get()));
  // A guide of one edge has no neighbouring pair, so the wall gets no attribute, and this is not a
  // failure.
  if (guide.Size() < 2 || profile.IsEmpty()) return S_OK;
  QRVVertex* vertex = nullptr;
  bool atFirst = true;
  QRVMathVector direction;
  QRVISmFlange_var(_flangeFeature.Get())->GetProfileStartDirection(vertex, atFirst, direction);
  // The profile may start at either end of its wire, so the starting edge is the first or the last
  // one.
  QRVCell* start = atFirst ? profile[1] : profile[profile.Size()];

  // A face matches when one entry names both the guide edge and the starting edge as origins and
  // has a single result. Entries with several results are passed over.
  const auto faceMadeFrom = [&](QRVCell* guideEdge) -> QRVFace* {
    for (const QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
      const auto* item = dynamic_cast<const QRVKBWJournalItem*>(entry);
      if (!item) continue;
      const QRVListPtrQRVGeometry& firsts = item->GetFirstObjs();
      const QRVListPtrQRVGeometry& lasts = item->GetLastObjs();
      if (firsts.Contains(guideEdge) && firsts.Contains(start) && lasts.Size() == 1)
        if (auto* face = dynamic_cast<QRVFace*>(lasts[1])) return face;
    }
    return nullptr;
  };
  QRVFace *firstFace = nullptr, *secondFace = nullptr;
  // Stops at the first guide edge that made a face. With three edges of which the first made none,
  // the pair comes from edges 2 and 3; if only edge 3 made one, the second face is null.
  for (int i = 1; i <= guide.Size() && !firstFace; ++i) {
    firstFace = faceMadeFrom(guide[i]);
    secondFace = i < guide.Size() ? faceMadeFrom(guide[i + 1]) : nullptr;
  }
  _sweepResult->PutAttribute(new QRVSm_FlangeShapeFD_Attribute(firstFace, secondFace));
  return S_OK;
}

HRESULT QRVSmFlangeFDBuildAdaptor::ValidateInputs() {
  const QRVISmFlange_var flange(_flangeFeature.Get());
  if (!flange) return E_FAIL;
  // Throws the message paired with the code and simply returns for a code not in the list, so such
  // a code does not stop the build. The line reported is the one in here, so the message key tells
  // the checks apart.
  const auto raise = [](int code, std::initializer_list<std::pair<int, const char*>> keys) {
    for (const auto& [value, key] : keys)
      if (code == value) Fail(key, __LINE__);
  };
  QRVISpecObject_var limit1, limit2;
  flange->GetLimit1(limit1);
  flange->GetLimit2(limit2);
  int code = 0;
  // One limit is enough to change the continuity check and to have the limits checked, unlike in
  // the sweep, which needs both.
  flange->CheckGuideContinuity(limit1 || limit2, code);
  raise(code, {{3, "QRVBendoraInternalError_ERR_0551"}, {8, "QRVBendoraInternalError_ERR_0552"}});
  if (limit1 || limit2) {
    code = 0;
    flange->CheckLimits(code);
    raise(code, {{9, "QRVBendoraInternalError_ERR_0557"},
                 {10, "QRVBendoraInternalError_ERR_0558"},
                 {11, "QRVBendoraInternalError_ERR_0559"}});
  }
  const QRVISmPredefinedFlange_var predefined(flange.Get());
  // Only a swept flange has a profile drawn by the user to check; it is done here, and what
  // follows concerns predefined flanges alone.
  if (!predefined) {
    code = 0;
    flange->CheckProfile(code);
    raise(code, {{15, "QRVBendoraInternalError_ERR_0575"},
                 {4, "QRVBendoraInternalError_ERR_0554"},
                 {5, "QRVBendoraInternalError_ERR_0553"},
                 {6, "QRVBendoraInternalError_ERR_0555"},
                 {7, "QRVBendoraInternalError_ERR_0556"},
                 {14, "QRVBendoraInternalError_ERR_0562"}});
    return S_OK;
  }
  int type = 0;
  predefined->GetType(type);
  QRVISpecObject_var support;
  predefined->GetPlaneSupport(support);
  if (type == QRVSmNumFlange && support) {
    QRVListValQRVISpecObject_var guides;
    predefined->GetGuides(guides);
    // The walk ends at the first guide with a code other than 0: 20 and 21 throw, another code
    // just ends it. The position of the support is then looked at only if the first guide passed.
    bool firstPassed = false;
    for (int i = 1; i <= guides.Size(); ++i) {
      code = 0;
      predefined->CheckPlaneSupport(guides[i], support, code);
      if (code != 0) {
        raise(code, {{21, "QRVBendoraInternalError_ERR_0576"}, {20, "QRVBendoraInternalError_ERR_0577"}});
        break;
      }
      if (i == 1) firstPassed = true;
    }
    if (firstPassed) {
      double offset = 0, angle = 0;
      predefined->GetPlaneSupportPosition(offset, angle);
      // An offset of 0 or below is accepted.
      if (offset > 0.0) Fail("QRVBendoraInternalError_ERR_0578", __LINE__);
    }
  }
  // A bend radius below zero, beyond the model or not a number bends no sheet, and a K factor outside
  // the sheet lays none flat.
  double radius = 0, kFactor = 0;
  predefined->GetRadius(radius);
  flange->GetKFactor(kFactor);
  QRVISpecObject_var bad;
  // Written as a negated range because comparisons with a value that is not a number are false, so
  // such a radius lands here too. The radius is looked at first: if both values are bad, it is the
  // radius parameter that the error names.
  if (!(radius >= 0 && radius < QRVGetDefaultTolerance().GetModelSize()))
    predefined->GetRadiusParm(bad);
  else if (!QRVSmIsBuildableKFactor(kFactor))
    if (const QRVISmManageKFactor_var kFactors(flange.Get()); kFactors) kFactors->GetKFactorParm(bad);
  if (!(radius >= 0 && radius < QRVGetDefaultTolerance().GetModelSize()) || !QRVSmIsBuildableKFactor(kFactor))
    QRVError::QRVGetLastError(QRVSmBadValue(QRVICkeParm_var(bad.Get()), Source, __LINE__))
        ->Throw(Source, __LINE__);
  int edgeCode = 0, lengthCode = 0;
  predefined->UpdatePredefinedProfile(edgeCode, lengthCode);
  // Length code 13 counts only while the edge code is 0. With edge code 12 and length code 13 the
  // flange fails with the edge message on the next line.
  if (edgeCode == 0 && lengthCode == 13) Fail("QRVBendoraInternalError_ERR_0561", __LINE__);
  if (edgeCode == 12) Fail("QRVBendoraInternalError_ERR_0560", __LINE__);
  if (_level >= AngleCheckLevel && FAILED(predefined->CheckAngle()))
    Fail("QRVBendoraInternalError_ERR_0580", __LINE__);
  return S_OK;
}
