// The nesting's geometric work in each view: the layout of the flat pattern on the sheet, the same copies
// of the folded body, the sheet's outline and the ratio of the sheet that the copies use.
#include "QRVEZLPNestingBuildToolAdapter.h"

#include <cmath>
#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVISmIsometries.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmBadValue.h"
#include "QRVTolerance.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVZLPNestingOperator.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPVirtualTopOperator.h"

namespace {

// Catalog in which QRVZLPNestingBuildError looks up its message keys.
constexpr const char* Catalog = "QRVZLPNestingError";
// Stands in for the model's length resolution in the ratio's computation when there is no factory
// to ask.
constexpr double DefaultResolution = 0.001;

// The area of the face, 0 when there is none to measure.
double AreaOf(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVFace* face) {
  // The 0 matters to CheckSheet: without an area it cannot estimate how many copies fit, and it
  // then lets the sheet pass to the layout.
  if (!face || !factory) return 0;
  QRVTopData topData(configuration, nullptr);
  const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(factory, &topData, face));
  if (!mass) return 0;
  mass->SetMeasures(QRVDynMassProperties3D::Area);
  mass->Run();
  return mass->GetArea();
}

// The direction normalised, exactly as it is when its length is 1, and (1, 0, 0) when it is null.
QRVMathDirection Normalised(const QRVMathVector& vector) {
  const double square = vector.SquareNorm();
  // A null vector has no direction to normalise, so the x direction takes its place before the
  // constructor sees it. The comparison is exact: a very short vector still keeps its own
  // direction.
  if (square == 0.0) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(vector);
}

// The object of the view that the component gives for the interface, with its reference taken over.
HRESULT InputOf(const QRVIZLPBaseComponent_var& component, const char* view, QRVISpecObject_var& input) {
  // The output is emptied first, and out starts null, so a call that gives nothing leaves input
  // null instead of an object from an earlier call. The caller has to look at both the code and
  // the object.
  input = nullptr;
  void* out = nullptr;
  const HRESULT asked = component->GetInput(QRVISpecObject::ClassId(), &out, view);
  input.Adopt(static_cast<QRVISpecObject*>(out));
  return asked;
}

// Copies the transformations out of the pointer list, in the same order, because the pattern
// operator takes them by value and pairs them with the infos by position. No pointer of the list
// may be null.
std::vector<QRVMathTransformation> Values(const QRVListPtrQRVMathTransformation& pointers) {
  std::vector<QRVMathTransformation> values;
  values.reserve(std::size_t(pointers.Size()));
  for (const QRVMathTransformation* pointer : pointers) values.push_back(*pointer);
  return values;
}

// Emptying the list after the deletes makes a second call on it harmless. ComputeFDBody counts on
// this, as it calls here at its end whether or not the infos have already changed hands.
void DeleteInfos(QRVListPtrQRVKBWJournalInfo& infos) {
  for (QRVKBWJournalInfo* info : infos) delete info;
  infos.RemoveAll();
}

// Gives back the reference held on each map, skipping null entries. The flat build has no use for
// the maps and drops them here, while the folded build hands its maps to its caller.
void ReleaseMaps(QRVListPtrQRVIMapTransformation& maps) {
  for (QRVIMapTransformation* map : maps)
    if (map) map->Release();
  maps.RemoveAll();
}

// The error a failure names, or the nesting's own "no nested body" when it names none.
HRESULT ErrorCode(const QRVException& exception) {
  // An error whose message key is empty counts as no error, since it would give the user nothing
  // to read.
  QRVError* error = exception.Error();
  if (!error || *error->GetMsgKey() == '\0') return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0005");
  return QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__);
}

// The most copies one nesting lays out: beyond, the layout engine would run for hours.
constexpr double MostCopies = 100000;

// A length of the sheet or a distance that no sheet has: beyond the model or not a number, and for a
// distance below zero. A sheet length of zero or less is the layout's own to refuse.
bool IsBadSheetValue(double value, bool isDistance) {
  // The comparisons are written negated so that a value that is not a number fails them too. A
  // value equal to the model size is refused. For example, a gap of 0 passes and a gap of -1 does
  // not, while a sheet length of -1 passes here.
  const double largest = QRVGetDefaultTolerance().GetModelSize();
  return std::isnan(value) || !(value < largest) || (isDistance && !(value >= 0));
}

// Refuses, before any copy is laid, sheet values that no sheet has, named with the parameter that holds
// them, and a sheet that could hold more copies than one nesting lays out: no copy covers less of the
// sheet than the face that lies on it.
HRESULT CheckSheet(QRVIZLPNesting& nesting, double x, double y, double gap, double xMargin, double yMargin,
                   double lyingArea) {
  // The parameters are fetched only to name the culprit in the error; the values tested are the
  // ones passed in, which are those the layout will receive.
  QRVICkeParm_var xParm, yParm, gapParm, xMarginParm, yMarginParm;
  nesting.GetDimensionsParm(xParm, yParm);
  nesting.GetMinDistanceBetweenPartsParm(gapParm);
  nesting.GetMinDistanceFromBoundariesParm(xMarginParm, yMarginParm);
  const struct {
    double value;
    bool isDistance;
    const QRVICkeParm_var& parameter;
  } values[] = {{x, false, xParm},
                {y, false, yParm},
                {gap, true, gapParm},
                {xMargin, true, xMarginParm},
                {yMargin, true, yMarginParm}};
  // The first bad value in the order of the table is the one reported: lengths, then the gap, then
  // the margins.
  for (const auto& checked : values)
    if (IsBadSheetValue(checked.value, checked.isDistance))
      return QRVSmBadValue(checked.parameter, __FILE__, __LINE__);
  // Without a positive sheet and a positive area the division below would mean nothing, so no
  // limit on the copies is applied.
  if (x <= 0 || y <= 0 || !(lyingArea > 0)) return S_OK;
  // A sheet of 1000 by 2000 and a face of area 10 give 200000 copies, which is refused; with an
  // area of 20 the result is 100000, the last count accepted. Gaps and margins do not enter the
  // estimate.
  const double most = std::floor(x * y / lyingArea);
  if (most <= MostCopies) return S_OK;
  QRVUnicodeString copies;
  copies.BuildFromNum(most, "%.0f");
  return QRVSmFailure("QRVZLPNestingError_ERR_0019", __FILE__, __LINE__, {copies});
}

// Refuses a count of copies in each pattern of the nesting that no pattern groups: below one or not a
// number, named with its parameter, or more copies than one nesting lays out. Without a pattern the count
// is not read.
HRESULT CheckPartsInsidePattern(QRVIZLPNesting& nesting) {
  // The flag starts at 0, so a nesting that does not answer is treated as one without a pattern.
  unsigned char pattern = 0;
  nesting.GetCreatePattern(pattern);
  QRVICkeParm_var parameter;
  nesting.GetNumberOfPartsInsidePatternParm(parameter);
  if (!pattern || !parameter) return S_OK;
  const double count = parameter->Value();
  // Negated so that a value that is not a number is refused as well: 1 passes, 0.5 does not. The
  // upper limit is tested apart because its message shows the count.
  if (!(count >= 1)) return QRVSmBadValue(parameter, __FILE__, __LINE__);
  if (count <= MostCopies) return S_OK;
  QRVUnicodeString copies;
  copies.BuildFromNum(count, "%.0f");
  return QRVSmFailure("QRVZLPNestingError_ERR_0020", __FILE__, __LINE__, {copies});
}

}  // namespace

// Builds an error from the key and the nesting's catalog and turns it into the HRESULT that the
// methods here return, so that a caller can pass the failure on with its message attached. The key
// has to exist in the catalog for a text to be found.
HRESULT QRVZLPNestingBuildError(const char* key) {
  const QRVError_var error = QRVMake<QRVZLPInputError>(key, Catalog);
  return QRVError::GetReturn(2, error.Get(), nullptr, "QRVEZLPNestingBuildToolAdapter", 0);
}

QRVEZLPNestingBuildToolAdapter::QRVEZLPNestingBuildToolAdapter() = default;

// Gives back the factory reference when the adapter goes without another Init.
QRVEZLPNestingBuildToolAdapter::~QRVEZLPNestingBuildToolAdapter() { Clean(); }

// The factory is held by a raw pointer with a counted reference, so it has to be released by hand.
// Setting it to null keeps a second call, from Init or from the destructor, from releasing it
// twice.
void QRVEZLPNestingBuildToolAdapter::Clean() {
  if (_factory) _factory->Release();
  _factory = nullptr;
}

// Loads what both builds work on: the extension, the nesting it extends, the factory, the input of
// the current view and its body. ComputeFPBody and ComputeFDBody call it first, so each build
// starts from the present state of the model and not from what an earlier build read. The body and
// the inputs are emptied before the first return, so an early failure cannot leave old ones in
// place.
HRESULT QRVEZLPNestingBuildToolAdapter::Init() {
  Clean();
  _partBody = nullptr;
  _inputFeature = nullptr;
  _otherInputFeature = nullptr;
  const QRVZLPSpecObject object(GetImpl());
  if (!object.IsAExtension()) return E_FAIL;
  _extensionId = object.GetExtensionID();
  _extension = QRVISpecObject_var(GetImpl());
  void* out = nullptr;
  HRESULT code = object.QueryExtendedFeature(QRVISpecObject::ClassId(), &out);
  _nestingFeature.Adopt(static_cast<QRVISpecObject*>(out));
  if (FAILED(code)) return code;
  _nesting = _nestingFeature;
  // The code is a success at this point, so Init can return success without having read a body.
  // Both builds therefore test _partBody after it.
  if (!_extension || !_nestingFeature || !_nesting) return code;

  // Has to follow the query above, because IsMasterExtension lists the extensions through
  // _nestingFeature.
  if (code = IsMasterExtension(_master); FAILED(code)) return code;
  if (code = IsFoldedExtension(_folded); FAILED(code)) return code;

  if (!_factory) {
    // The geometry is created in the container of the part that holds the nesting. The reference
    // added here is the one that Clean releases.
    const QRVIPrtContainer_var part(_nestingFeature->GetFeatContainer().Get());
    _factory = part ? part->GetGeometricContainer() : nullptr;
    if (_factory) _factory->AddRef();
  }
  if (!_factory) return E_FAIL;

  const QRVIZLPBaseComponent_var component(_nestingFeature.Get());
  if (!component) return E_FAIL;
  if (code = InputOf(component, CurrentView(), _inputFeature); FAILED(code)) return code;
  if (!_inputFeature) return E_FAIL;
  if (code = QRVBendoraTools::GetBodyFromSpec(_inputFeature, _partBody); FAILED(code)) return code;
  // A missing body and a body without any domain are told apart, so that each gets its own
  // message.
  if (!_partBody) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0016");
  const int domains = _partBody->GetDomainCount();
  if (domains == 0) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0017");
  // One domain is the ordinary case and needs no check. With two or more, the body is accepted
  // only if its pieces can be traced to an earlier nesting.
  if (domains >= 2)
    if (code = CheckPreviousFeaturesForMultiDomains(); FAILED(code)) return code;

  // The code is not looked at: the other view's input serves only to match faces between the views
  // in ComputeFDBody, and _otherInputFeature stays null when there is none.
  InputOf(component, OtherView(), _otherInputFeature);
  return S_OK;
}

// The nesting's first listed extension is the master and the second is not. An extension that is
// neither, or a nesting with fewer than two, is an error. The lists count from 1, and the
// extensions are compared by their identifiers. The answer goes to ReportAttributes in both
// builds.
HRESULT QRVEZLPNestingBuildToolAdapter::IsMasterExtension(unsigned char& master) {
  master = 0;
  const QRVZLPSpecObject object(GetImpl());
  if (!object.IsAExtension()) return E_FAIL;
  const QRVIZLPBaseComponent_var component(_nestingFeature.Get());
  if (!component) return E_FAIL;
  const QRVListValQRVISpecObject_var extensions = component->ListExtensions();
  if (extensions.Size() < 2) return E_FAIL;
  const QRVString id = object.GetExtensionID();
  if (id == QRVZLPSpecObject(extensions[1].Get()).GetExtensionID()) {
    master = 1;
    return S_OK;
  }
  if (id == QRVZLPSpecObject(extensions[2].Get()).GetExtensionID()) return S_OK;
  return E_FAIL;
}

// Decided by the name of the extension's view, independently of the master test. S_FALSE is not a
// failure, so a caller that tests with FAILED goes on with folded at 0.
HRESULT QRVEZLPNestingBuildToolAdapter::IsFoldedExtension(unsigned char& folded) {
  folded = 0;
  const QRVZLPSpecObject object(GetImpl());
  if (!object.IsAExtension()) return S_FALSE;
  folded = object.GetExtensionView() == QRVString(QRVZLPNestingFoldedView) ? 1 : 0;
  return S_OK;
}

// The nesting keeps a fixed face for each view, so the view's name goes with the request. The face
// is null whenever no nesting is there to ask.
HRESULT QRVEZLPNestingBuildToolAdapter::GetPartBodyFixedFace(QRVFace_var& face) {
  face = nullptr;
  if (!_nesting) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0004");
  return _nesting->GetPartBodyFixedFace(QRVUnicodeString(CurrentView()), face);
}

// The direction has a usable value, the x direction, even when the call fails. ComputeFPBody asks
// for it only when the orientation is constrained by the grain.
HRESULT QRVEZLPNestingBuildToolAdapter::GetPartBodyGrainDirection(QRVMathDirection& direction) {
  direction = QRVMathDirection(1, 0, 0);
  if (!_nesting) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0003");
  return _nesting->GetPartBodyGrainDirection(QRVUnicodeString(CurrentView()), direction);
}

// Never fails: the thickness stays 1 when the nesting is no mechanical feature, when the part has
// no sheet parameters or when they cannot be read. The value is read into a separate variable so
// that a failed read cannot disturb this default.
HRESULT QRVEZLPNestingBuildToolAdapter::GetThickness(double& thickness) {
  thickness = 1.0;
  const QRVIMechanicalFeature_var mechanical(_nestingFeature.Get());
  if (!mechanical) return S_OK;
  const QRVISmParameter_var parameters(mechanical->GetPart().Get());
  double read = 1.0;
  if (parameters && SUCCEEDED(parameters->GetThickness(read))) thickness = read;
  return S_OK;
}

// Answers with the flag at 0 and the origin; ComputeFPBody hands both to the layout operator
// unchanged.
HRESULT QRVEZLPNestingBuildToolAdapter::GetPointToComputeJournalInfos(unsigned char& flag,
                                                                      QRVMathPoint& point) {
  flag = 0;
  point = QRVMathPoint(0, 0, 0);
  return S_OK;
}

// Gives no size for any standard: both lengths are 0 and the call fails. ComputeFPBody does not
// come here, as it takes the lengths from the nesting itself, whatever the dimension type.
HRESULT QRVEZLPNestingBuildToolAdapter::GetSheetDimensionFromStandard(const QRVUnicodeString&, double& x,
                                                                      double& y) {
  x = 0;
  y = 0;
  return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0002");
}

// Decides whether a body in several pieces may be nested. The feature just before is tried first,
// then the whole chain of earlier ones; reaching the end without finding a nesting is a refusal.
HRESULT QRVEZLPNestingBuildToolAdapter::CheckPreviousFeaturesForMultiDomains() {
  const QRVIShapeFeatureBody_var shapes(_nestingFeature.Get());
  if (!shapes) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0018");
  // Copies of a nesting laid out again.
  if (const QRVISpecObject_var previous = shapes->GetPreviousShapeFeature();
      previous && QRVIZLPNesting_var(previous.Get()))
    return S_OK;
  // Back from the nesting, nearest first: the pieces are an earlier nesting's copies when only features
  // that move, copy or mirror their input lie between. Any other feature may have cut the part apart.
  for (const QRVISpecObject_var& feature : shapes->GetAllPreviousShapeFeatures()) {
    if (!feature) break;
    // The nesting is looked for before the isometry test, so it need not itself be an isometry.
    // With a nesting, then a mirror, the walk passes the mirror and accepts. With a nesting, a
    // cut, then a mirror, it stops at the cut and refuses.
    if (QRVIZLPNesting_var(feature.Get())) return S_OK;
    if (!QRVISmIsometries_var(feature.Get())) break;
  }
  return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0018");
}

// Turns the four parallel lists into the pointers and infos that the reporting tools take. The
// pointers refer to the elements of transformations itself, so that list must outlive them and
// must not change meanwhile. The infos are new objects: the caller deletes them with DeleteInfos
// or hands them to an owner.
void QRVEZLPNestingBuildToolAdapter::FormatList(const QRVListValQRVMathTransformation& transformations,
                                                const QRVRawCollint& kinds, const QRVRawCollint& firstNumbers,
                                                const QRVRawCollint& secondNumbers,
                                                QRVListPtrQRVMathTransformation& pointers,
                                                QRVListPtrQRVKBWJournalInfo& infos) {
  for (int i = 1; i <= transformations.Size(); ++i) {
    pointers.Append(const_cast<QRVMathTransformation*>(&transformations[i]));
    // The number lists may be shorter than the transformations: a missing kind counts as 1 and a
    // missing number as 0, so each transformation still gets one info.
    const int kind = i <= kinds.Size() ? kinds[i] : 1;
    const int first = i <= firstNumbers.Size() ? firstNumbers[i] : 0;
    const int second = i <= secondNumbers.Size() ? secondNumbers[i] : 0;
    // Kind 2 joins two numbers in a merge info, and other kinds use the first alone. Kind 2 with 3
    // and 5 gives a merge of 3 and 5; kind 1 with 3 and 5 gives a plain 3.
    if (kind == 2)
      infos.Append(new QRVReportMergeInfo(QRVKBWJournalInfo(first), QRVKBWJournalInfo(second)));
    else
      infos.Append(new QRVKBWJournalInfo(first));
  }
}

HRESULT QRVEZLPNestingBuildToolAdapter::ComputeSheetBoundaries(QRVTopData& topData, const QRVMathAxis& axis,
                                                               double x, double y, QRVBody_var& outline) {
  outline = nullptr;
  const QRVMathPoint origin = axis.GetOrigin();
  const QRVMathVector i = axis.GetFirstDirection();
  const QRVMathVector j = axis.GetSecondDirection();
  // The rectangle starts at the axis origin and extends along its two directions. With x at 100
  // and y at 50 it runs, in the axis system, through (0, 0), (100, 0), (100, 50) and (0, 50). The
  // origin is repeated at the end to close the wire.
  const std::vector<QRVMathPoint> corners = {origin, origin + x * i, origin + x * i + y * j, origin + y * j,
                                             origin};
  // The wire is journalled apart and joins the caller's journal only on success, so a failed
  // outline leaves no entries there.
  auto journal = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
  QRVTopData local(topData.GetSoftwareConfiguration(), journal.get());
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVWireOperator> polyline(QRVPGMCreateWirePolyline(_factory, &local, corners));
        if (!polyline) return E_FAIL;
        polyline->Run();
        outline = polyline->GetResult();
        return outline ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
  if (SUCCEEDED(code) && topData.GetJournal())
    QRVZLPVirtualTopOperator::InsertJournal(topData.GetJournal(), std::move(journal));
  return code;
}

// Lays out the flat pattern and returns the transformations that ComputeFDBody later repeats on
// the folded body. It reads and checks the nesting's inputs, runs the layout operator, then
// reports faces, measures the ratio and draws the sheet. The mode sets the extent: the face
// reports and the outline are made for 0 or less, and the criteria are compared for 2.
HRESULT QRVEZLPNestingBuildToolAdapter::ComputeFPBody(
    QRVTopData& topData, int mode, QRVBody_var& partBody, QRVBody_var& result, int& count, double& ratio,
    QRVListValQRVMathTransformation& transformations, QRVRawCollint& kinds, QRVRawCollint& firstNumbers,
    QRVRawCollint& secondNumbers, QRVListPtrListPOfQRVFace* firstFaceLists,
    QRVListPtrListPOfQRVFace* secondFaceLists, QRVRawCollint& criteria, QRVListPtrQRVBody& criterionBodies,
    QRVRawCollint& criterionCounts, QRVRawColldouble& criterionRatios, QRVRawCollint& criterionCodes,
    QRVTopData& sheetTopData, QRVBody_var& sheet) {
  // All the results are emptied before the first possible return, so that a caller who reuses its
  // lists never finds the values of an earlier layout in them.
  partBody = nullptr;
  result = nullptr;
  sheet = nullptr;
  count = 0;
  ratio = 0;
  transformations.RemoveAll();
  kinds.RemoveAll();
  firstNumbers.RemoveAll();
  secondNumbers.RemoveAll();
  criteria.RemoveAll();
  criterionBodies.RemoveAll();
  criterionCounts.RemoveAll();
  criterionRatios.RemoveAll();
  criterionCodes.RemoveAll();
  QRVSmTransformationBuildTools::CleanFaceList(firstFaceLists);
  QRVSmTransformationBuildTools::CleanFaceList(secondFaceLists);

  HRESULT code = Init();
  if (FAILED(code)) return code;
  if (!_nesting || !_partBody) return E_FAIL;
  partBody = _partBody;

  // The nesting's inputs.
  QRVFace_var fixedFace;
  if (code = GetPartBodyFixedFace(fixedFace); FAILED(code)) return code;
  QRVIZLPNesting::QRVZLPNestingOrientationCstType orientation = QRVIZLPNesting::NoOrientationCst;
  _nesting->GetOrientationCstType(orientation);
  QRVMathDirection bodyGrain(1, 0, 0);
  // The grain is read only when it constrains the orientation, so a nesting without that
  // constraint does not fail for want of one.
  if (orientation == QRVIZLPNesting::GrainDirectionCst)
    if (code = GetPartBodyGrainDirection(bodyGrain); FAILED(code)) return code;
  unsigned char upsideDown = 0;
  _nesting->GetUpsideDown(upsideDown);
  QRVSoftwareConfiguration* configuration = topData.GetSoftwareConfiguration();
  QRVMathAxis axis;
  QRVISpecObject_var axisFeature;
  if (code = _nesting->GetAxisSystem(axisFeature); FAILED(code)) return code;
  if (const QRVIMf3DAxisSystem_var system(axisFeature.Get()); system)
    axis = system->GetMathAxis();
  else if (code = _nesting->ComputeDefaultSheetAxisSystem(configuration, axis); FAILED(code))
    return code;
  QRVIZLPNesting::QRVZLPNestingDimensionType dimensionType = QRVIZLPNesting::UserDimensions;
  _nesting->GetDimensionType(dimensionType);
  double x = 0, y = 0;
  // For standard dimensions a name that cannot be read ends the build. The lengths come from
  // GetDimensions in either case.
  if (dimensionType != QRVIZLPNesting::UserDimensions) {
    QRVUnicodeString name;
    if (code = _nesting->GetDimensionsStandardName(name); FAILED(code)) return code;
  }
  if (code = _nesting->GetDimensions(x, y); FAILED(code)) return code;
  // The sheet's grain follows the first axis by default. A chosen direction replaces it only if it
  // is valid.
  QRVMathDirection sheetGrain = Normalised(axis.GetFirstDirection());
  if (orientation == QRVIZLPNesting::GrainDirectionCst) {
    QRVISpecObject_var grainFeature;
    _nesting->GetSheetGrainDirection(grainFeature);
    if (const QRVIJWDDirection_var grain(grainFeature.Get()); grain && grain->IsValid())
      sheetGrain = Normalised(grain->GetDirection());
  }
  double gap = 0, xMargin = 0, yMargin = 0;
  int partsInsidePattern = 0;
  QRVIZLPNesting::QRVZLPNestingCriterion criterion = QRVIZLPNesting::AutomaticCriterion;
  _nesting->GetMinDistanceBetweenParts(gap);
  _nesting->GetMinDistanceFromBoundaries(xMargin, yMargin);
  _nesting->GetNumberOfPartsInsidePattern(partsInsidePattern);
  _nesting->GetCriterion(criterion);

  // The checks come before the operator exists, so an impossible or far too large layout costs no
  // computation. The fixed face gives the area that one copy occupies.
  if (code = CheckSheet(*_nesting, x, y, gap, xMargin, yMargin,
                        AreaOf(_factory, configuration, fixedFace.Get()));
      FAILED(code))
    return code;
  if (code = CheckPartsInsidePattern(*_nesting); FAILED(code)) return code;

  double thickness = 1.0;
  if (code = GetThickness(thickness); FAILED(code)) return code;
  unsigned char pointFlag = 0;
  QRVMathPoint point(0, 0, 0);
  if (code = GetPointToComputeJournalInfos(pointFlag, point); FAILED(code)) return code;

  // The layout writes to a journal of its own, which joins the caller's only once there is a
  // result.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData local(configuration, journal.get());
  // Declared outside the try block so that the catch can still read the criteria's results from it
  // after a failed run.
  std::unique_ptr<QRVZLPNestingOperator> nesting;
  // Copies the result of each criterion into the output lists. It does nothing when the operator
  // could not be created, which is possible when it is called from the catch.
  auto previews = [&]() {
    if (!nesting) return;
    std::vector<int> values, counts;
    std::vector<QRVBody*> bodies;
    std::vector<HRESULT> codes;
    nesting->GetPreviewCriteriaResults(values, bodies, counts, codes);
    for (int value : values) criteria.Append(value);
    for (QRVBody* body : bodies) criterionBodies.Append(body);
    for (int slotCount : counts) criterionCounts.Append(slotCount);
    for (HRESULT slotCode : codes) criterionCodes.Append(slotCode);
  };
  try {
    nesting = std::make_unique<QRVZLPNestingOperator>(_factory, local);
    nesting->SetBody(_partBody.Get());
    nesting->SetBodyFixedCell(fixedFace.Get());
    // The cast carries the number over, so the nesting's enumeration and the operator's must keep
    // the same values; the same holds for the criterion below.
    nesting->SetOrientationCstType(
        static_cast<QRVZLPNestingOperator::QRVZLPNestingOrientationCstType>(orientation));
    if (orientation == QRVIZLPNesting::GrainDirectionCst) nesting->SetBodyGrainDirection(bodyGrain);
    nesting->SetUpsideDown(upsideDown);
    nesting->SetSheetAxisSystem(axis);
    nesting->SetSheetDimensions(x, y);
    nesting->SetThickness(thickness);
    if (orientation == QRVIZLPNesting::GrainDirectionCst) nesting->SetSheetGrainDirection(sheetGrain);
    nesting->SetMinDistanceBetweenParts(gap);
    nesting->SetMinDistanceFromBoundaries(xMargin, yMargin);
    nesting->SetNumberOfPartsInsidePattern(partsInsidePattern);
    nesting->SetPointToComputeJournalInfos(pointFlag, point);
    nesting->SetCriterion(static_cast<QRVZLPNestingOperator::QRVZLPNestingCriterion>(criterion));
    if (mode == 2) nesting->SetPreviewCriteria(1);
    if (nesting->Run() == 0) result = nesting->GetResult();
    // Read even when the run gave no body, so that the caller can see how each criterion fared.
    previews();
    if (!result) {
      code = QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0005");
    } else {
      nesting->GetNumberOfNestingParts(count);
      std::vector<QRVMathTransformation> motions;
      std::vector<int> infoKinds, firsts, seconds;
      nesting->GetTransformations(motions, infoKinds, firsts, seconds);
      for (const QRVMathTransformation& motion : motions) transformations.Append(motion);
      for (int kind : infoKinds) kinds.Append(kind);
      for (int first : firsts) firstNumbers.Append(first);
      for (int second : seconds) secondNumbers.Append(second);
      code = S_OK;

      // Has to run before the journal is moved into the caller's further down, since the report
      // reads the local journal.
      if (mode <= 0) {
        QRVListPtrQRVMathTransformation pointers;
        QRVListPtrQRVKBWJournalInfo infos;
        FormatList(transformations, kinds, firstNumbers, secondNumbers, pointers, infos);
        QRVTopData noJournal(configuration, nullptr);
        QRVListPtrQRVIMapTransformation maps;
        QRVSmTransformationBuildTools tools;
        code = tools.ReportAttributes(_partBody.Get(), journal.get(),
                                      QRVIZLPTransformation_var(_nestingFeature.Get()), _master, infos,
                                      pointers, _factory, &noJournal, firstFaceLists, secondFaceLists, maps);
        // The maps and infos served this report alone and go whatever its outcome. On failure the
        // face lists are emptied too, so that no half-filled report goes out.
        ReleaseMaps(maps);
        DeleteInfos(infos);
        if (FAILED(code)) {
          QRVSmTransformationBuildTools::CleanFaceList(firstFaceLists);
          QRVSmTransformationBuildTools::CleanFaceList(secondFaceLists);
        }
      }

      if (thickness > 0 && x > 0 && y > 0) {
        // The ratio is only information, so a failed measure is caught here and does not cost the
        // nesting its result.
        try {
          QRVTopData noJournal(configuration, nullptr);
          std::unique_ptr<QRVDynMassProperties3D> measure(
              QRVPGMDynCreateMassProperties3D(_factory, &noJournal, _partBody.Get()));
          if (measure) {
            measure->SetMeasures(QRVDynMassProperties3D::Volume);
            measure->Run();
            const double resolution =
                _factory ? _factory->GetTolerance().GetResolution(QRVTolerance::Length) : DefaultResolution;
            // Lengths under the model's resolution would make the divisor meaningless, and the
            // ratio then stays 0.
            if (thickness >= resolution && x >= resolution && y >= resolution) {
              // The share of the sheet's volume that one copy takes. A body of volume 200 on a
              // sheet 2 thick, 100 by 10, gives 200 / 2000 = 0.1, so 5 copies give a ratio of 0.5.
              const double unit = measure->GetVolume() / (thickness * x * y);
              ratio = count * unit;
              // Same order as the criteria's counts. The list stays empty when the measure was not
              // made, so its size has to be checked before it is read beside them.
              for (int slotCount : criterionCounts) criterionRatios.Append(slotCount * unit);
            }
          }
        } catch (const QRVException&) {
          // The ratio stays 0.
        }
      }

      if (topData.GetJournal())
        QRVZLPVirtualTopOperator::InsertJournal(topData.GetJournal(), std::move(journal));
      // The outline goes to the sheet's own top data, apart from the copies' journal. If it fails,
      // the whole build reports that failure.
      if (mode <= 0 && SUCCEEDED(code)) {
        const HRESULT outlined = ComputeSheetBoundaries(sheetTopData, axis, x, y, sheet);
        if (FAILED(outlined)) code = outlined;
      }
    }
  } catch (const QRVException& exception) {
    // An empty list means that the results were not read before the exception; the test keeps them
    // from being appended twice.
    if (criteria.Size() == 0) previews();
    code = ErrorCode(exception);
  }
  return code;
}

// Repeats on the folded body the copies that the flat build laid out, without any layout of its
// own: the transformations and their numbers are given. It places them with a pattern operator
// and, for a mode of 0 or less, reports the faces and pairs them with those of the other view. On
// success in that mode the caller receives the maps and a journal that it then owns.
HRESULT QRVEZLPNestingBuildToolAdapter::ComputeFDBody(
    QRVTopData& topData, int mode, const QRVListValQRVMathTransformation& transformations,
    const QRVRawCollint& kinds, const QRVRawCollint& firstNumbers, const QRVRawCollint& secondNumbers,
    QRVKBWJournalList* otherViewJournal, QRVBody_var& partBody, QRVBody_var& result,
    QRVListPtrQRVIMapTransformation& maps, QRVListPtrListPOfQRVFace* firstFaceLists,
    QRVListPtrListPOfQRVFace* secondFaceLists, QRVKBWJournalList*& journal) {
  partBody = nullptr;
  result = nullptr;
  journal = nullptr;
  maps.RemoveAll();
  QRVSmTransformationBuildTools::CleanFaceList(firstFaceLists);
  QRVSmTransformationBuildTools::CleanFaceList(secondFaceLists);

  HRESULT code = Init();
  if (FAILED(code) || !_partBody || !_factory) return FAILED(code) ? code : E_FAIL;
  partBody = _partBody;

  QRVListPtrQRVMathTransformation pointers;
  QRVListPtrQRVKBWJournalInfo infos;
  // These infos are meant for the pattern, which takes them over.
  FormatList(transformations, kinds, firstNumbers, secondNumbers, pointers, infos);

  QRVSoftwareConfiguration* configuration = topData.GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData patternData(configuration, local.get());
  try {
    // The pattern owns the infos from here on.
    std::unique_ptr<QRVTopPattern> pattern(QRVCreateTopPattern(
        _factory, &patternData, 0, _partBody.Get(), nullptr, _partBody.Get(), Values(pointers), infos.Std()));
    if (!pattern) {
      // No pattern was made to take the infos, so they are still to be deleted here.
      DeleteInfos(infos);
      return E_FAIL;
    }
    // Forgets the infos without deleting them: the pattern deletes them, and the DeleteInfos at
    // the end would otherwise do so a second time.
    infos.RemoveAll();
    pattern->ReportFollowedCellsOnly();
    pattern->Run();
    result = pattern->GetResult();
    code = S_OK;
    if (result && mode <= 0) {
      QRVTopData noJournal(configuration, nullptr);
      QRVSmTransformationBuildTools tools;
      // A second set of infos for the reports, because the first now belongs to the pattern. The
      // transformation pointers from above still serve, so the new ones are not used.
      QRVListPtrQRVKBWJournalInfo named;
      QRVListPtrQRVMathTransformation unused;
      FormatList(transformations, kinds, firstNumbers, secondNumbers, unused, named);
      code = tools.ReportAttributes(_partBody.Get(), local.get(),
                                    QRVIZLPTransformation_var(_nestingFeature.Get()), _master, named,
                                    pointers, _factory, &noJournal, firstFaceLists, secondFaceLists, maps);
      if (SUCCEEDED(code)) {
        // The faces are paired through the caller's journal when it has one, and through the
        // pattern's own otherwise.
        QRVKBWJournalList* pairing = topData.GetJournal() ? topData.GetJournal() : local.get();
        code = tools.ReportFacesViews(named, otherViewJournal, pairing, firstFaceLists, secondFaceLists,
                                      _partBody.Get(), _inputFeature, _otherInputFeature, 1);
      }
      DeleteInfos(named);
      if (SUCCEEDED(code)) {
        // From here on the caller owns the journal. In the other cases it stays null and the local
        // journal is deleted on return.
        journal = local.release();
      } else {
        QRVSmTransformationBuildTools::CleanFaceList(firstFaceLists);
        QRVSmTransformationBuildTools::CleanFaceList(secondFaceLists);
      }
    }
  } catch (const QRVException& exception) {
    code = QRVError::GetReturn(2, exception.Error(), nullptr, __FILE__, __LINE__);
  }
  // Still holds something only when an exception came before the list was emptied above.
  DeleteInfos(infos);
  // Without a body the answer is E_FAIL, even where an exception had set another code.
  if (!result) return E_FAIL;
  return code;
}
