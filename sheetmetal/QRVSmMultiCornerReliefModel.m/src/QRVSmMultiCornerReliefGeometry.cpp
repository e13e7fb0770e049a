// The relief shapes and results of a multi corner relief in both views.
#include "QRVSmMultiCornerReliefGeometry.h"

#include <cmath>
#include <map>
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVCell.h"
#include "QRVError.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBadValue.h"
#include "QRVSmBody.h"
#include "QRVSmCellsProfile.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmRevolFace.h"
#include "QRVSmShapeCornerReliefOperator.h"
#include "QRVSmSlaveShapeCornerReliefOperator.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"
#include "QRVSmVolumeCornerReliefOperator.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";
// Corners whose supports no longer resolve; the text names the feature.
constexpr const char* UnsolvedCorners = "QRVBendoraInputError_ERR_0757";
// A circle or square of no size lies wholly in the empty corner between the bends: it reaches no sheet.
constexpr const char* TooSmall = "QRVBendoraInputError_ERR_0761";
// The top of the dimension parameter's range, in millimetres.
constexpr double LargestDimension = 99999.0;
// From this mode on, ComputeCornerShape gives the volume the reliefs take out of the sheet.
constexpr int VolumeMode = 3;
// The cells that the cut creates make its oriented copy.
constexpr QRVKBWJournal::Type CutCells = QRVKBWJournal::Creation;
// A transformation edge that lies on its support in the other view.
constexpr int OnSupport = 1;

bool IsFlat(const char* view) { return QRVString(view) == QRVString(FlatView); }
// The direction in which a view hands its cells over to the other one.
QRVMapTransformationMode ModeOf(const char* view) { return IsFlat(view) ? UnfoldToFold : FoldToUnfold; }

QRVISpecObject_var ShapeFeature(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  QRVISpecObject_var shape;
  void* out = nullptr;
  if (component && SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, view)) && out)
    shape.Adopt(static_cast<QRVISpecObject*>(out));
  return shape;
}

QRVBody* BodyOf(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body.Get();
}

// The failure of an operator: its own error, else a plain failure.
template <class Operator>
HRESULT FailureOf(const Operator& op) {
  return op.GetError() ? QRVError::GetReturn(2, op.GetError(), nullptr, QRV_HERE) : E_FAIL;
}

// Runs the operator; its result on success, its failure otherwise.
template <class Operator>
HRESULT RunInto(Operator& op, QRVBody*& body) {
  if (op.Run() != 1) return FailureOf(op);
  body = op.GetResult();
  return body ? S_OK : E_FAIL;
}

// A computation's own journal on the caller's configuration, given to the caller's journal when the
// computation succeeds and dropped otherwise.
class OwnJournal {
 public:
  explicit OwnJournal(const QRVTopData& caller)
      : _caller(caller),
        _journal(std::make_unique<QRVKBWJournalList>(caller.GetSoftwareConfiguration())),
        _context(caller.GetSoftwareConfiguration(), _journal.get()) {}
  QRVTopData& Context() { return _context; }
  HRESULT Finish(HRESULT code) {
    if (SUCCEEDED(code) && _caller.GetJournal()) _caller.GetJournal()->InsertJournal(_journal.release());
    return code;
  }

 private:
  const QRVTopData& _caller;
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVTopData _context;
};

// The transformation edges made for one slave shape, deleted with it.
struct OwnedTransfoEdges {
  QRVListPtrQRVSmRootTransfoEdge edges;
  ~OwnedTransfoEdges() {
    for (QRVSmRootTransfoEdge* edge : edges) delete edge;
  }
};

struct OwnedProfiles {
  QRVListPtrQRVSmProfile profiles;
  ~OwnedProfiles() { QRVSmMultiCornerReliefGeometry::DeleteProfiles(profiles); }
};

// The corners of the feature, one internal feature each, in list order.
QRVListValQRVISpecObject_var CornersOf(const QRVISpecObject_var& feature) {
  const QRVISpecAttrAccess_var access(feature.Get());
  if (!access) return {};
  const QRVISpecAttrKey_var key = access->GetAttrKey(MultiCornerReliefKeys::Corners);
  return key ? access->GetList(key.Get()) : QRVListValQRVISpecObject_var();
}

// The image in the other view of a face or edge of the master view, found by its label; null when it has
// none there.
class DualCells {
 public:
  DualCells(const QRVISpecObject_var& from, const QRVISpecObject_var& to, QRVBody* masterInput,
            QRVSoftwareConfiguration* configuration, QRVMapTransformationMode mode)
      : _finder(from, to), _masterInput(masterInput), _configuration(configuration) {
    _finder.SetTransformationMode(mode);
  }

  // Each face is looked up once.
  QRVCell* ImageOf(QRVCell* cell) {
    if (!cell) return nullptr;
    if (const auto known = _images.find(cell); known != _images.end()) return known->second;
    _finder.SetInitialCell(cell);
    QRVCell* image = nullptr;
    if (FAILED(_finder.GetSameLabelCellWithTransfo(image))) image = nullptr;
    _images.emplace(cell, image);
    return image;
  }

  // A face, or a bend face that has no image of its own: the edge where the images of the supports
  // beside it meet; an edge: the edge between the images of its support faces.
  QRVCell* Carry(QRVCell* cell) {
    if (auto* face = dynamic_cast<QRVFace*>(cell)) return CarryFace(face);
    if (dynamic_cast<QRVEdge*>(cell)) return CarryEdge(cell);
    return nullptr;
  }

 private:
  QRVCell* CarryFace(QRVFace* face) {
    if (QRVCell* image = ImageOf(face)) return image;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    if (linked) return nullptr;
    QRVSmRevolFace bend(face, _configuration);
    QRVListPtrQRVCell startEdges, startFaces, endEdges, endFaces, innerEdges, innerFaces, freeFaces, curved;
    bend.GetSupportCells(_masterInput, startEdges, startFaces, endEdges, endFaces, innerEdges, innerFaces,
                         freeFaces, curved);
    for (QRVCell* start : startFaces) {
      QRVCell* first = ImageOf(start);
      if (!first) continue;
      for (QRVCell* end : endFaces)
        if (QRVCell* second = ImageOf(end))
          if (const QRVListPtrQRVCell common = QRVCell::GetCommonCells(first, second, 1); !common.IsEmpty())
            return common[1];
    }
    return nullptr;
  }

  QRVCell* CarryEdge(QRVCell* edge) {
    QRVSmBody master(_masterInput, _configuration);
    QRVListPtrQRVFace faces;
    master.GetBoundingSupportFaces(edge, faces);
    QRVListPtrQRVCell images;
    for (QRVFace* face : faces) images.Append(ImageOf(face));
    if (images.Size() < 2 || !images[1] || !images[2]) return nullptr;
    const QRVListPtrQRVCell common = QRVCell::GetCommonCells(images[1], images[2], 1);
    return common.IsEmpty() ? nullptr : common[1];
  }

  QRVSmRetrieveSameLabelCells _finder;
  QRVBody* _masterInput;
  QRVSoftwareConfiguration* _configuration;
  std::map<QRVCell*, QRVCell*> _images;
};

// The edges of the master shape with the map of the master face each lies on and that face's image in
// the other view. A foreign map is taken only when no face under the edge has another kind.
HRESULT MakeTransfoEdges(const QRVISpecObject_var& relief, const char* definition,
                         const QRVISpecObject_var& masterInput, const QRVISpecObject_var& slaveInput,
                         QRVBody* masterInputBody, QRVBody* masterShape,
                         QRVSoftwareConfiguration* configuration, QRVListPtrQRVSmRootTransfoEdge& edges) {
  if (!masterShape || !masterInputBody) return E_FAIL;
  QRVIZLPTransformation_var service(relief.Get());
  if (!service) service = masterInput.Get();
  if (!service) return E_FAIL;
  QRVSmLyingCell lying(masterInputBody, nullptr);
  lying.SetConfig(configuration);
  DualCells dual(masterInput, slaveInput, masterInputBody, configuration, ModeOf(definition));
  for (QRVCell* cell : masterShape->GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    lying.SetCell(edge);
    QRVListPtrQRVFace faces;
    lying.GetFacesLyingOn(faces);
    QRVFace* chosen = nullptr;
    QRVIMapTransformation* transformation = nullptr;
    unsigned int faceTag = 0;
    for (QRVFace* face : faces) {
      QRVIMapTransformation* found = nullptr;
      QRVFace* carrier = service->FindTransformation(face, found, 0);
      if (!found) continue;
      chosen = face, transformation = found, faceTag = carrier ? carrier->GetPersistentTag() : 0;
      if (!found->IsKindOf(QRVMapForeignType)) break;
    }
    if (!transformation) continue;
    if (QRVCell* image = dual.ImageOf(chosen))
      edges.Append(new QRVSmTransfoEdge(edge, image, OnSupport, nullptr, transformation, faceTag));
  }
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

// The circle and the square are sized by the dimension; a user profile is drawn to its own size.
// A dimension below zero, beyond the model or not a number is named with its value; one of zero draws a
// relief of no size, which reaches no sheet.
HRESULT CheckDimension(const QRVISmMultiCornerRelief_var& relief, int type, double dimension) {
  if (type == MultiCornerReliefProfile::User) return S_OK;
  if (!(dimension >= 0 && dimension < LargestDimension)) {
    QRVISpecObject_var parameter;
    if (relief) relief->GetDimensionParameter(parameter);
    return QRVSmBadValue(QRVICkeParm_var(parameter.Get()), QRV_HERE);
  }
  if (dimension <= 0) return QRVSmFailure(TooSmall, QRV_HERE);
  return S_OK;
}

}  // namespace

QRVSmMultiCornerReliefGeometry::QRVSmMultiCornerReliefGeometry(QRVBaseUnknown* feature) : _feature(feature) {}

void QRVSmMultiCornerReliefGeometry::DeleteProfiles(QRVListPtrQRVSmProfile& profiles) {
  for (QRVSmProfile* profile : profiles) delete profile;
  profiles.RemoveAll();
}

double QRVSmMultiCornerReliefGeometry::Thickness() const {
  double thickness = 0;
  QRVBendoraTools::GetPartThickness(_feature, thickness);
  return thickness;
}

HRESULT QRVSmMultiCornerReliefGeometry::BuildFoldedShape(QRVTopData* context, QRVBody*& body) {
  body = nullptr;
  return context ? BuildShape(FoldedView, *context, body) : E_FAIL;
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildUnfoldedShape(QRVTopData* context, QRVBody*& body) {
  body = nullptr;
  return context ? BuildShape(FlatView, *context, body) : E_FAIL;
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildFoldedResult(QRVTopData* context, QRVBody*& body) {
  body = nullptr;
  return context ? BuildResult(FoldedView, *context, body) : E_FAIL;
}
HRESULT QRVSmMultiCornerReliefGeometry::BuildUnfoldedResult(QRVTopData* context, QRVBody*& body) {
  body = nullptr;
  return context ? BuildResult(FlatView, *context, body) : E_FAIL;
}

// The view the feature is defined in computes the shape; the other view carries it over. The cells a
// master shape blames are shown by the feature's diagnosis, and a good shape clears them.
HRESULT QRVSmMultiCornerReliefGeometry::BuildShape(const char* view, QRVTopData& context, QRVBody*& body) {
  body = nullptr;
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  QRVString definition;
  relief->GetDefinitionView(definition);
  const char* master = IsFlat(definition.c_str()) ? FlatView : FoldedView;
  if (QRVString(view) != QRVString(master)) return SlaveShape(master, context, body);
  QRVListPtrQRVCell invalid;
  const HRESULT code = MasterShape(view, context, body, invalid);
  if (const QRVISmFeatureDiagnosisManager_var diagnosis(_feature.Get()); diagnosis)
    diagnosis->SetDiagnosisData(invalid);
  return code;
}

HRESULT QRVSmMultiCornerReliefGeometry::BuildResult(const char* view, QRVTopData& context, QRVBody*& body) {
  body = nullptr;
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  QRVString definition;
  relief->GetDefinitionView(definition);
  const char* master = IsFlat(definition.c_str()) ? FlatView : FoldedView;
  QRVISpecObject_var masterInput, slaveInput;
  relief->GetInputFeatures(master, masterInput, slaveInput);
  const QRVISpecObject_var input = QRVString(view) == QRVString(master) ? masterInput : slaveInput;
  return Result(BodyOf(input), BodyOf(ShapeFeature(_feature, view)), context, body);
}

HRESULT QRVSmMultiCornerReliefGeometry::Result(QRVBody* input, QRVBody* shape, QRVTopData& context,
                                               QRVBody*& body) {
  if (!input) return E_FAIL;
  OwnJournal own(context);
  QRVSmVolumeCornerReliefOperator cut(input->GetFactory(), own.Context(), input, shape, Thickness());
  return own.Finish(RunInto(cut, body));
}

HRESULT QRVSmMultiCornerReliefGeometry::ComputeCornerProfiles(const QRVISpecObject_var& input,
                                                              const QRVISpecObject_var& otherInput,
                                                              QRVListPtrQRVSmProfile& profiles) {
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  int type = MultiCornerReliefProfile::Circle;
  relief->GetProfileType(type);
  QRVISpecObject_var sketch;
  if (type == MultiCornerReliefProfile::User) relief->GetUserProfileSketch(sketch);
  double dimension = 0;
  relief->GetDimension(dimension);
  if (const HRESULT sized = CheckDimension(relief, type, dimension); FAILED(sized)) return sized;
  HRESULT code = S_OK;
  for (const QRVISpecObject_var& feature : CornersOf(_feature)) {
    const QRVISmMultiCornerReliefInternalFeature_var corner(feature.Get());
    QRVSmProfile* profile = nullptr;
    code =
        corner ? corner->ComputeReliefProfile(input, otherInput, type, sketch, dimension, profile) : E_FAIL;
    // A corner that gives no record fails as one that cannot be computed: the list holds no null record.
    if (profile) profiles.Append(profile);
    if (SUCCEEDED(code) && !profile) code = E_FAIL;
    if (FAILED(code)) break;
  }
  if (SUCCEEDED(code)) return code;
  QRVListValQRVISpecObject_var supports, more;
  relief->GetAllSupports1(supports);
  relief->GetAllSupports2(more);
  for (const QRVISpecObject_var& support : more) supports.Append(support);
  relief->GetAllSupports3(more);
  for (const QRVISpecObject_var& support : more) supports.Append(support);
  DeleteProfiles(profiles);
  const HRESULT reported = ReportUnsolvedCorners(supports);
  return FAILED(reported) ? reported : code;
}

HRESULT QRVSmMultiCornerReliefGeometry::ReportUnsolvedCorners(const QRVListValQRVISpecObject_var& supports) {
  QRVMfErrUpdate_var sick;
  sick.Adopt(QRVSmRSur::CreateSickFeatureError(supports));
  if (!sick) return S_OK;
  const QRVIAlias_var alias(_feature.Get());
  const auto why = QRVMake<QRVBendoraInputError>(UnsolvedCorners, "QRVBendoraInputError");
  why->SetNLSDiagnosticParams({alias ? alias->GetAlias() : QRVUnicodeString()});
  sick->SetDiagnostic(1, why->GetNLSMessage());
  sick->SetAssociatedFeature(_feature.Get());
  return QRVError::GetReturn(2, sick.Get(), nullptr, QRV_HERE);
}

HRESULT QRVSmMultiCornerReliefGeometry::MasterShape(const char* view, QRVTopData& context, QRVBody*& body,
                                                    QRVListPtrQRVCell& invalid) {
  invalid.RemoveAll();
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  OwnJournal own(context);
  QRVISpecObject_var input, otherInput;
  relief->GetInputFeatures(view, input, otherInput);
  QRVBody* inputBody = BodyOf(input);
  OwnedProfiles corners;
  HRESULT code = ComputeCornerProfiles(input, otherInput, corners.profiles);
  if (FAILED(code) || !inputBody) return own.Finish(code);
  QRVSmShapeCornerReliefOperator shape(inputBody->GetFactory(), own.Context(), inputBody, corners.profiles,
                                       Thickness(), ModeOf(view));
  code = RunInto(shape, body);
  if (FAILED(code)) shape.GetInvalidCells(invalid);
  return own.Finish(code);
}

HRESULT QRVSmMultiCornerReliefGeometry::SlaveShape(const char* definition, QRVTopData& context,
                                                   QRVBody*& body) {
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief) return E_FAIL;
  OwnJournal own(context);
  QRVBody* masterShape = BodyOf(ShapeFeature(_feature, definition));
  QRVISpecObject_var masterInput, slaveInput;
  relief->GetInputFeatures(definition, masterInput, slaveInput);
  QRVBody* masterInputBody = BodyOf(masterInput);
  QRVBody* slaveInputBody = BodyOf(slaveInput);
  OwnedTransfoEdges carried;
  if (FAILED(MakeTransfoEdges(_feature, definition, masterInput, slaveInput, masterInputBody, masterShape,
                              context.GetSoftwareConfiguration(), carried.edges)))
    return E_FAIL;
  if (!masterInputBody) return own.Finish(S_OK);
  if (IsFlat(definition)) {
    QRVSmTransformCornerReliefShapeOperator transform(masterInputBody->GetFactory(), own.Context(),
                                                      masterInputBody, slaveInputBody, masterShape,
                                                      carried.edges, UnfoldToFold);
    return own.Finish(RunInto(transform, body));
  }
  return own.Finish(SlaveFlatShape(masterInput, slaveInput, masterInputBody, slaveInputBody, masterShape,
                                   carried.edges, own.Context(), body));
}

HRESULT QRVSmMultiCornerReliefGeometry::SlaveFlatShape(const QRVISpecObject_var& masterInput,
                                                       const QRVISpecObject_var& slaveInput,
                                                       QRVBody* masterInputBody, QRVBody* slaveInputBody,
                                                       QRVBody* masterShape,
                                                       const QRVListPtrQRVSmRootTransfoEdge& edges,
                                                       QRVTopData& context, QRVBody*& body) {
  OwnJournal own(context);
  OwnedProfiles corners;
  if (const HRESULT code = ComputeCornerProfiles(masterInput, slaveInput, corners.profiles); FAILED(code))
    return code;
  DualCells dual(masterInput, slaveInput, masterInputBody, context.GetSoftwareConfiguration(), FoldToUnfold);
  for (QRVSmProfile* profile : corners.profiles) {
    auto* cells = dynamic_cast<QRVSmCellsProfile*>(profile);
    if (!cells) continue;
    QRVListPtrQRVCell lists[3], carried[3];
    cells->GetBendingFaces(lists[0], lists[1], lists[2]);
    for (int i = 0; i < 3; ++i)
      for (QRVCell* cell : lists[i]) carried[i].Append(dual.Carry(cell));
    cells->SetBendingFaces(carried[0], carried[1], carried[2]);
  }
  if (!slaveInputBody) return own.Finish(S_OK);
  QRVSmSlaveShapeCornerReliefOperator slave(slaveInputBody->GetFactory(), own.Context(), slaveInputBody,
                                            corners.profiles, masterInputBody, masterShape, edges,
                                            Thickness(), UnfoldToFold);
  return own.Finish(RunInto(slave, body));
}

HRESULT QRVSmMultiCornerReliefGeometry::ComputeCornerShape(int index, QRVTopData* context, int mode,
                                                           QRVListPtrQRVCell& cells, QRVBody*& body) {
  cells.RemoveAll();
  body = nullptr;
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  if (!relief || !context) return E_FAIL;
  QRVString definition;
  relief->GetDefinitionView(definition);
  const char* master = IsFlat(definition.c_str()) ? FlatView : FoldedView;
  if (index >= 1) return CornerShape(index, master, *context, cells, body);
  QRVBody* shape = nullptr;
  const HRESULT shaped = MasterShape(master, *context, shape, cells);
  // A shape that failed has no volume to give: its own failure says why.
  if (mode < VolumeMode || FAILED(shaped)) {
    body = SUCCEEDED(shaped) ? shape : nullptr;
    return shaped;
  }
  return CutVolume(master, shape, *context, body);
}

// The corner's own shape; a corner that cannot give one shows its supports that no longer resolve.
HRESULT QRVSmMultiCornerReliefGeometry::CornerShape(int index, const char* view, QRVTopData& context,
                                                    QRVListPtrQRVCell& cells, QRVBody*& body) {
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  const QRVListValQRVISpecObject_var corners = CornersOf(_feature);
  const QRVISmMultiCornerReliefInternalFeature_var corner(index <= corners.Size() ? corners[index].Get()
                                                                                  : nullptr);
  int type = MultiCornerReliefProfile::Circle;
  relief->GetProfileType(type);
  QRVISpecObject_var sketch;
  if (type == MultiCornerReliefProfile::User) relief->GetUserProfileSketch(sketch);
  double dimension = 0;
  relief->GetDimension(dimension);
  if (const HRESULT sized = CheckDimension(relief, type, dimension); FAILED(sized)) return sized;
  const HRESULT code =
      corner ? corner->ComputeReliefShape(view, context, type, sketch, dimension, body, cells) : E_FAIL;
  if (SUCCEEDED(code)) return code;
  QRVISpecObject_var support1, support2, support3, center;
  relief->GetCorner(index, support1, support2, support3, center);
  QRVListValQRVISpecObject_var supports;
  for (const QRVISpecObject_var& support : {support1, support2, support3}) supports.Append(support);
  const HRESULT reported = ReportUnsolvedCorners(supports);
  return FAILED(reported) ? reported : code;
}

// What the shape takes out of the view's input, as an oriented body of the faces the cut makes. Neither
// the shape nor the cut sheet stays in the factory, and the caller's journal receives nothing.
HRESULT QRVSmMultiCornerReliefGeometry::CutVolume(const char* view, QRVBody* shape, QRVTopData& context,
                                                  QRVBody*& body) {
  const QRVISmMultiCornerRelief_var relief(_feature.Get());
  QRVISpecObject_var input, otherInput;
  relief->GetInputFeatures(view, input, otherInput);
  QRVKBWJournalList journal(context.GetSoftwareConfiguration());
  QRVTopData own(context.GetSoftwareConfiguration(), &journal);
  QRVBody* cut = nullptr;
  const HRESULT code = Result(BodyOf(input), shape, own, cut);
  if (SUCCEEDED(code) && cut) {
    QRVSmBody copy(cut, context.GetSoftwareConfiguration());
    copy.CreateOrientedBodyWithType(&journal, CutCells, body);
  }
  if (QRVGeoFactory* factory = shape ? shape->GetFactory() : nullptr) {
    // The copy keeps the cut's cells: the cut's body goes alone.
    if (cut) factory->Remove(cut, 0);
    factory->Remove(shape, 1);
  }
  return code;
}
