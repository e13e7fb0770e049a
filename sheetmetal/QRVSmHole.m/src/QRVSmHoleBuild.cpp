// The hole in the view of its creation: the skin on the support's side, one circle per positioning point
// laid on it, a check that the circles do not cross, and the cut of the sheet through the thickness.
#include "QRVSmHoleBuild.h"

#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmCircularCutoutOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmProject.h"
#include "QRVSmSMParameters.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVTopCheckers.h"
#include "QRVTopDomains.h"

namespace {

constexpr const char* Source = "QRVSmHole.m/src/QRVSmHoleBuild";
constexpr const char* FoldedHole = "QRVSmFoldedHole";
constexpr const char* UnfoldedHole = "QRVSmUnfoldedHole";
constexpr const char* Catalogue = "`QRVSmNewCatalogueExtensions.feat`";
// Levels of the algorithm.
constexpr short SupportSideLevel = 17;
// From this level the profile as it was before its disassembly is kept beside the final one, for
// the intersection check.
constexpr short DisassemblyLevel = 148;
// Serves as the type when the hole gives none, and selects the wording of the intersection error.
constexpr int CircularCutoutType = 4;
// What the base component gives for a view.
enum Role { Input, Shape, Output };

// An extension may be named in two ways: plainly, as QRVSmFoldedHole, or with its catalogue, as
// `QRVSmFoldedHole`@`QRVSmNewCatalogueExtensions.feat`. Both must match, or Initialize would
// refuse the extension.
bool Names(const QRVString& name, const char* type) {
  return name == type || name == QRVString("`") + type + "`@" + Catalogue;
}

// The pointer is nulled in every case, so a second call does nothing. A body that the factory does
// not know is merely forgotten, and a null body is accepted, which lets callers clean up without
// testing.
void RemoveBody(QRVGeoFactory* factory, QRVBody*& body, int mode) {
  if (factory && body && factory->IsKnown(body)) factory->Remove(body, mode);
  body = nullptr;
}

}  // namespace

// Nothing is computed here; Initialize must succeed before Build. A null extension name becomes an
// empty one, which Initialize then refuses as neither folded nor unfolded.
QRVSmHoleBuild::QRVSmHoleBuild(const QRVIContainer_var& container, QRVIZLPHole* hole,
                               const char* extensionName)
    : _container(container), _extensionName(extensionName ? extensionName : ""), _hole(hole) {}

QRVSmHoleBuild::~QRVSmHoleBuild() = default;

bool QRVSmHoleBuild::IsFoldedHole() const { return Names(_extensionName, FoldedHole); }
bool QRVSmHoleBuild::IsUnfoldedHole() const { return Names(_extensionName, UnfoldedHole); }
// Any name but the folded one falls to the flat view; Initialize rejects names that are neither,
// so later steps can rely on the pair of views.
const char* QRVSmHoleBuild::OwnView() const { return IsFoldedHole() ? QRVFoldedView : QRVFlatView; }
const char* QRVSmHoleBuild::OtherView() const { return IsFoldedHole() ? QRVFlatView : QRVFoldedView; }

// Empty when the feature is no base component.
QRVString QRVSmHoleBuild::CreationView() const {
  const QRVIZLPBaseComponent_var component(_holeFeature.Get());
  return component ? component->GetCreationView() : QRVString();
}

// The folded extension defines a hole created in the folded view, the flat one any other.
bool QRVSmHoleBuild::IsDefining() const { return IsFoldedHole() == (CreationView() == QRVFoldedView); }

QRVISpecObject_var QRVSmHoleBuild::ViewFeature(const char* view, int role) const {
  return QRVSmViewFeature(_holeFeature.Get(), view, role);
}

QRVUnicodeString QRVSmHoleBuild::Alias() const {
  const QRVIAlias_var alias(_holeFeature.Get());
  return alias ? alias->GetAlias() : QRVUnicodeString();
}

// An error of the hole's catalogue that names the hole.
HRESULT QRVSmHoleBuild::HoleFailure(const char* key, bool withDiagnostic) const {
  // The hole's alias always fills the request part of the message; the diagnostic part receives it
  // on demand.
  QRVHandle<QRVBendoraInputError> error = QRVMake<QRVBendoraInputError>(key, "QRVSmHoleError");
  error->SetNLSRequestParams({Alias()});
  if (withDiagnostic) error->SetNLSDiagnosticParams({Alias()});
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
}

// It gathers all that the later steps read, in order of need: factory and resolution, thickness,
// configuration and level, the features and bodies of the views, then the skin. In the defining
// view it also draws the circles, so Build finds the profile ready; in the other view the shape is
// left to Build.
HRESULT QRVSmHoleBuild::Initialize() {
  if (!_hole) return E_FAIL;
  _holeFeature = QRVISpecObject_var(_hole.Get());
  if (!_holeFeature) return E_FAIL;
  if (const QRVIPrtContainer_var part(_container.Get()); part) {
    _factory = part->GetGeometricContainer();
    if (!_factory) return E_FAIL;
    _resolution = _factory->GetTolerance().GetResolution();
  }
  // A container that is not a part's supplies neither factory nor resolution, so a resolution
  // still negative at this point stops the work.
  if (_resolution < 0) return E_FAIL;
  const QRVIMechanicalFeature_var mechanical(_holeFeature.Get());
  if (mechanical) QRVSmSMParameters(mechanical->GetPart()).GetThickness(_thickness);
  if (!QRVSmIsBuildableThickness(_thickness, _resolution)) return E_FAIL;
  if (FAILED(QRVBendoraTools::GetConfiguration(_holeFeature, _configuration, _storeFlag)) || !_configuration)
    return E_FAIL;
  // Read before the skin is extracted, because the level decides how the side of the skin is
  // chosen.
  _level = QRVBendoraTools::GetLevel(_configuration.Get());

  if (!QRVIZLPBaseComponent_var(_holeFeature.Get())) return E_FAIL;
  if (!IsFoldedHole() && !IsUnfoldedHole()) return E_FAIL;
  // The own view gives the sheet before the hole, the other view the shape already made there. A
  // missing feature or body is no error yet; the steps that need it test for it.
  _inputFeature = ViewFeature(OwnView(), Input);
  _outputFeature = ViewFeature(OwnView(), Output);
  _otherShapeFeature = ViewFeature(OtherView(), Shape);
  QRVBody_var body;
  if (_inputFeature && SUCCEEDED(QRVBendoraTools::GetBodyFromSpec(_inputFeature, body)))
    _inputBody = body.Get();
  body = nullptr;
  if (_otherShapeFeature && SUCCEEDED(QRVBendoraTools::GetBodyFromSpec(_otherShapeFeature, body)))
    _otherShape = body.Get();

  if (const HRESULT extracted = ExtractSkin(); FAILED(extracted)) return extracted;
  if (!IsDefining()) return S_OK;
  QRVBody* profile = nullptr;
  // The local pointer is just the out argument: SetProfile also stores the profile in the member,
  // where BuildShape takes it.
  return SetProfile(profile);
}

// From level 17 the skin lies on the side of the support's face: in the defining view that type is
// found here, in the other view the one already held is used. Below that level the side is fixed
// at 1 and the support is not asked.
HRESULT QRVSmHoleBuild::ExtractSkin() {
  RemoveBody(_factory, _skin, 0);
  if (_level < SupportSideLevel) return ComputeExtractBody(1);
  if (!QRVIZLPBaseComponent_var(_holeFeature.Get())) return E_FAIL;
  if (IsDefining()) {
    QRVListValQRVISpecObject_var supports;
    _hole->GetSupports(supports);
    const QRVISpecObject_var support = supports.IsEmpty() ? QRVISpecObject_var() : supports[1];
    // A picked face tells its type itself. Any other support, such as a plane, has no face in the
    // sheet, so the face under the first positioning point stands in for it.
    if (QRVIMfBRep_var(support.Get())) {
      if (const HRESULT read = ExtractSupportFaceType(support, _supportFaceType); FAILED(read)) return read;
    } else {
      QRVFace* face = nullptr;
      if (FAILED(GetSupportFaceForHole(face)) || !face) return HoleFailure("QRVSmHoleError_ERR_0003");
      QRVSmFaceType type = QRVSmNoFaceType;
      if (SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type))) _supportFaceType = type;
    }
  }
  // No known type is not a failure here: the skin stays null, and CutSheet reports it with the
  // message that suits the view.
  if (_supportFaceType == QRVSmNoFaceType) return S_OK;
  return ComputeExtractBody(_supportFaceType == QRVSmTopFace ? -1 : 1);
}

// The journal is local and ends with the call, so the extraction leaves no records among those of
// the circles or of the cut. The skin is stored on success alone; after a failure the member stays
// as the caller left it.
HRESULT QRVSmHoleBuild::ComputeExtractBody(int side) {
  if (!_configuration) return E_FAIL;
  QRVKBWJournalList journal(_configuration.Get());
  const QRVTopData topData(_configuration.Get(), &journal);
  QRVBody* skin = nullptr;
  double first = 0, second = _thickness;
  const HRESULT extracted =
      QRVSmExtractTools::Extract2DBody(_inputFeature, side, _thickness, topData, skin, first, second, 0);
  if (SUCCEEDED(extracted)) _skin = skin;
  return extracted;
}

// The type of the last selected face that has one, looking from the last access to the first.
HRESULT QRVSmHoleBuild::ExtractSupportFaceType(const QRVISpecObject_var& support, int& type) const {
  // A selection whose faces carry no type succeeds with no type; an exception is what makes this
  // fail. The cells are read from the last to the first and the search stops at the first typed
  // face.
  type = QRVSmNoFaceType;
  const QRVIMfBRep_var selection(support.Get());
  const HRESULT read = QRVProtect(
      [&] {
        const QRVList<QRVIBRepAccess_var> accesses = selection->GetRelimitedSurfaces(0, _inputFeature.Get());
        // A face that an earlier edit took away has no surface in the input: the selection says why.
        if (accesses.IsEmpty()) selection->GetCells(_inputFeature.Get());
        for (int a = accesses.Size(); a >= 1 && type == QRVSmNoFaceType; --a) {
          const QRVListPtrQRVCell cells = selection->GetCells(_inputFeature.Get());
          for (int c = cells.Size(); c >= 1; --c) {
            QRVSmFaceType faceType = QRVSmNoFaceType;
            if (auto* face = dynamic_cast<QRVFace*>(cells[c]);
                face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, faceType)) &&
                faceType != QRVSmNoFaceType) {
              type = faceType;
              break;
            }
          }
        }
        return S_OK;
      },
      Source, __LINE__);
  if (SUCCEEDED(read)) return S_OK;
  type = QRVSmNoFaceType;
  // The caught message is wrapped in an update error that names the support as the sick feature,
  // so the user is led to the input to correct and not just to the hole.
  const QRVError_var caught = QRVError::QRVGetLastError(read);
  QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, caught ? caught->GetNLSMessage() : QRVUnicodeString());
  update->AddSickFeature(support.Get());
  return QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
}

// The face under the first positioning point, by projecting the point on the previous result.
HRESULT QRVSmHoleBuild::GetSupportFaceForHole(QRVFace*& face) const {
  // The face is null on every failing path. The point is projected, and the face it lands on is
  // what is kept from the projection.
  face = nullptr;
  QRVListValQRVISpecObject_var points;
  _hole->GetPoints(points);
  QRVBody_var point, previous;
  // With several points the first alone decides the face, so the points are expected to share a
  // support.
  if (!points.IsEmpty()) QRVBendoraTools::GetBodyFromSpec(points[1], point);
  if (_inputFeature) QRVBendoraTools::GetBodyFromSpec(_inputFeature, previous);
  if (!point || !previous || !_factory) return E_FAIL;
  QRVListPtrQRVCell faces;
  const HRESULT projected = QRVProtect(
      [&] {
        QRVKBWJournalList journal(_configuration.Get());
        QRVTopData topData(_configuration.Get(), &journal);
        const std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(_factory, &topData, point, previous, nullptr));
        // The mode has to be set before the run, and the faces can be asked for only after it.
        project->SetPosageMode(1, 0);
        project->Run();
        project->GetSupportFaces(faces, 1);
        // The projected body is a by-product in the part's factory and would stay there if it were
        // not removed.
        if (QRVBody* result = project->GetResult()) _factory->Remove(result, 0);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(projected)) return E_FAIL;
  face = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
  return face ? S_OK : E_FAIL;
}

// It runs the circle operator once per positioning point and gathers the circles in one body,
// which becomes the profile. Without points it succeeds but sets no profile, and BuildShape then
// has nothing to take. A failure drops the journal; outside a preview it is also recorded on the
// hole as an update error.
HRESULT QRVSmHoleBuild::SetProfile(QRVBody*& profile) {
  _intersection = 0;
  _projectionFailed = 0;
  // A preview needs no naming, so it gets no journal. Otherwise one journal serves all the points,
  // and the edges of every circle are recorded together.
  if (!_preview) _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  // Says whether the support body is a temporary one to remove at the end or belongs to the
  // support feature.
  bool ownedSupport = false;
  QRVBody* support = nullptr;
  const HRESULT made = QRVProtect(
      [&]() -> HRESULT {
        QRVListValQRVISpecObject_var points;
        _hole->GetPoints(points);
        if (points.IsEmpty()) return S_OK;
        QRVBody* result = _factory->CreateBody(1, "Unknown");
        if (_level >= DisassemblyLevel) _bodyBeforeDisassembly = _factory->CreateBody(1, "Unknown");
        for (const QRVISpecObject_var& point : points) {
          QRVTopData topData(_configuration.Get(), _preview ? nullptr : _shapeJournal.get());
          QRVBody_var centre;
          QRVBendoraTools::GetBodyFromSpec(point, centre);
          // A sketch whose only wire is a closed loop of two vertices is no centre.
          if (centre && (QRVISketch_var(point.Get()) || point->IsSubTypeOf("QRVZLPMapping"))) {
            QRVListPtrQRVCell vertices;
            for (QRVDomain* wire : centre->GetDomains()) {
              if (wire->GetDimension() != 1) continue;
              for (QRVCell* vertex : wire->GetAllCells(0))
                if (!vertices.Contains(vertex)) vertices.Append(vertex);
              // A closed wire over vertices A and B counts two and is refused; a closed triangle
              // counts three and passes, each corner then giving a circle. The list spans the
              // wires of the sketch read so far, without repeats.
              if (vertices.Size() == 2 && static_cast<QRVEdgeDomain*>(wire)->IsClosed()) {
                _shapeJournal.reset();
                return E_FAIL;
              }
            }
          }
          // Built at the first point and reused for the next ones, since the support is the same
          // for all of them.
          if (!support) support = GetSupportForProjection(ownedSupport);
          const std::unique_ptr<QRVSmCircularCutoutOperator> circles(QRVSmCreateCircularCutoutOperator(
              _factory, topData, centre.Get(), support, _skin, CalcHoleRadius()));
          // The mode goes in before the run, and the results are read before the operator is
          // deleted at the end of this turn of the loop.
          circles->SetPreviewMode(_preview);
          circles->Run();
          unsigned char parted = 0;
          QRVBody_var before;
          if (_level >= DisassemblyLevel) circles->GetBodyBeforeDisassemble(before, parted);
          _projectionFailed = circles->GetProjectionKO();
          if (QRVBody* drawn = circles->GetResult())
            for (QRVDomain* domain : drawn->GetDomains()) result->AddDomain(*domain);
          if (before && _bodyBeforeDisassembly)
            for (QRVDomain* domain : before->GetDomains()) _bodyBeforeDisassembly->AddDomain(*domain);
          // One parted profile is enough to mark the whole hole, and CheckSelfIntersection then
          // examines the bodies kept from before.
          if (parted) _disassembled = 1;
        }
        _profile = profile = result;
        return S_OK;
      },
      Source, __LINE__);
  // Done on success and on failure alike, outside the protected call, so an exception while
  // drawing a circle does not leave the temporary body in the factory.
  if (ownedSupport) RemoveBody(_factory, support, 0);
  if (FAILED(made)) {
    _shapeJournal.reset();
    // In a preview the error is discarded and the code alone returned, so that dragging an input
    // does not mark the hole as broken.
    if (_preview)
      if (QRVError_var error = QRVError::QRVGetLastError(made)) error->Flush();
  }
  if (_preview || SUCCEEDED(made)) return made;

  // Without a recorded error, the general one for a circle that cannot be made takes its place.
  // Either way the message names the hole and becomes the diagnostic of the update error.
  QRVError_var cause = QRVError::QRVGetLastError(made);
  if (!cause) cause = QRVMake<QRVBendoraInputError>("QRVSmHoleError_ERR_0003", "QRVSmHoleError");
  cause->SetNLSRequestParams({Alias()});
  cause->SetNLSDiagnosticParams({Alias()});
  QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, cause->GetNLSMessage());
  if (const QRVIUpdateError_var errors(_holeFeature.Get()); errors) {
    QRVListValQRVISpecObject_var supports;
    _hole->GetSupports(supports);
    // A support is marked sick only when it is a selection of the sheet's geometry; a plane, for
    // instance, is not blamed.
    if (!supports.IsEmpty() && QRVIMfBRep_var(supports[1].Get())) update->AddSickFeature(supports[1].Get());
    errors->SetUpdateError(update.Get());
  }
  return QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
}

// The selected faces of the support in the previous result, as a body of their own; below level 17 the
// support's own body.
QRVBody* QRVSmHoleBuild::GetSupportForProjection(bool& owned) const {
  // Ownership is assumed from the start, which does no harm on the paths that return null because
  // RemoveBody accepts one. Null comes back unless the hole has exactly one support and the view
  // has its input body.
  owned = true;
  QRVListValQRVISpecObject_var supports;
  _hole->GetSupports(supports);
  if (supports.Size() != 1 || !_inputFeature || !_inputBody) return nullptr;
  const QRVISpecObject_var support = supports[1];
  QRVListPtrQRVCell cells;
  const HRESULT found = QRVProtect(
      [&] {
        if (const QRVIMfBRep_var selection(support.Get()); selection) {
          // A selection may name a cell more than once; a repeated face would put two domains on
          // the same geometry.
          for (QRVCell* cell : selection->GetCells(_inputFeature.Get()))
            if (!cells.Contains(cell)) cells.Append(cell);
        } else if (QRVFace* face = nullptr; SUCCEEDED(GetSupportFaceForHole(face))) {
          cells.Append(face);
        }
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(found)) return nullptr;
  if (cells.IsEmpty()) {
    if (_level >= SupportSideLevel) return nullptr;
    // This body belongs to the support feature, so the caller must not remove it.
    owned = false;
    QRVBody_var own;
    QRVBendoraTools::GetBodyFromSpec(support, own);
    return own.Get();
  }
  if (!_factory) return nullptr;
  // One sign per face, in the order of the cells, taken from the face's orientation in the input
  // body. The new domains thus face as the sheet does; 1 serves when no orientation is written.
  QRVList<short> signs;
  for (QRVCell* cell : cells) {
    short sign = 1;
    QRVSmTopoTools::GetOrientation(QRVCell_var(cell), _inputBody, sign);
    signs.Append(sign);
  }
  QRVBody* body = _factory->CreateBody(1, "Unknown");
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT made =
      QRVProtect([&] { return QRVCreateTopCreateDomains(_factory, body, cells, &signs, nullptr, &topData); },
                 Source, __LINE__);
  // A half-made body is removed and null returned; the error is dropped here and the circles are
  // then attempted without a support.
  if (FAILED(made)) {
    if (QRVError_var error = QRVError::QRVGetLastError(made)) error->Flush();
    RemoveBody(_factory, body, 0);
  }
  return body;
}

// The diameter, unless it is below the resolution, when the radius parameter serves.
double QRVSmHoleBuild::CalcHoleRadius() const {
  // With a resolution of 0.001, a diameter of 10 gives a radius of 5, while a diameter of 0 is
  // below the resolution and the radius parameter is read. Without a factory there is no
  // resolution to compare with, and the radius parameter is read as well.
  if (!_hole) return 0;
  double diameter = 0;
  _hole->GetDiameter(diameter);
  if (_factory && _factory->GetTolerance().GetResolution() <= diameter) return diameter / 2;
  double radius = 0;
  _hole->GetRadius(radius);
  return radius;
}

HRESULT QRVSmHoleBuild::BuildShape() {
  RemoveBody(_factory, _shape, 1);
  if (!QRVIZLPBaseComponent_var(_holeFeature.Get())) return E_FAIL;
  // The other view derives its shape from the one made in the creation view, which a preview does
  // not offer.
  if (!IsDefining()) return _preview ? E_FAIL : BuildDualShape();
  // From here the shape and the profile are one and the same body, which is why the intersection
  // check clears the profile when it removes the shape.
  _shape = _profile;
  return _shape ? S_OK : E_FAIL;
}

// Needs a successful Initialize. The steps stop at the first failure, and the check comes before
// the cut so that crossing circles never reach the trim.
HRESULT QRVSmHoleBuild::Build() {
  if (const HRESULT shaped = BuildShape(); FAILED(shaped)) return shaped;
  if (const HRESULT checked = CheckSelfIntersection(); FAILED(checked)) return checked;
  return CutSheet();
}

// Circles that cross or touch would cut a sheet of no sound shape.
HRESULT QRVSmHoleBuild::CheckSelfIntersection() {
  // A profile that was parted is examined as it was before, since its pieces no longer show the
  // circles as they were drawn.
  QRVBody* examined = _level >= DisassemblyLevel && _disassembled ? _bodyBeforeDisassembly.Get() : _shape;
  // Starts as true so that a check that cannot be completed counts as a crossing: its own error is
  // dropped and the hole fails with the intersection error.
  bool intersecting = true;
  {
    QRVKBWJournalList journal(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &journal);
    const HRESULT checked = QRVProtect(
        [&] {
          const std::unique_ptr<QRVWireIntersectionChecker> checker(
              QRVCreateWireIntersectionChecker(_factory, &topData, examined));
          checker->Run();
          intersecting = checker->GetLogicalResult() != 0;
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(checked))
      if (QRVError_var error = QRVError::QRVGetLastError(checked)) error->Flush();
  }
  // The kept body has served its purpose once the check is over. The handle is released before the
  // factory removes the body, so that no handle is left on a removed one.
  if (_level >= DisassemblyLevel && _factory && _bodyBeforeDisassembly) {
    QRVBody* before = _bodyBeforeDisassembly.Get();
    _bodyBeforeDisassembly = nullptr;
    RemoveBody(_factory, before, 1);
  }
  if (!intersecting) return S_OK;

  // The journal describes edges of the shape that is about to go, so it goes too.
  _shapeJournal.reset();
  RemoveBody(_factory, _shape, 1);
  _profile = nullptr;
  int type = CircularCutoutType;
  if (_hole) _hole->GetType(type);
  QRVHandle<QRVBendoraInputError> error =
      QRVMake<QRVBendoraInputError>("QRVSmHoleError_ERR_0002", "QRVSmHoleError");
  error->SetNLSRequestParams({Alias()});
  error->SetNLSDiagnosticParams({QRVUnicodeString(type == CircularCutoutType ? "Circular Cutout" : "Hole")});
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
}

// The sheet keeps the outside of each circle: the circles run counter-clockwise about the skin's normal,
// so the side of each edge is its sense in its wire turned to the right.
HRESULT QRVSmHoleBuild::CutSheet() {
  // The cut has a journal of its own, held by the object so that it outlives this call; the one of
  // the circles is left untouched.
  _resultJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _resultJournal.get());
  double first = 0, second = _thickness;
  // The two offsets run from the skin through the sheet. For a thickness of 2 they are 0 and 2;
  // under a top face, from level 17, they are 2 and 0, matching the other side from which that
  // skin was extracted.
  if (_level >= SupportSideLevel && _supportFaceType == QRVSmTopFace) first = _thickness, second = 0;
  // No skin: the creation view found no top or bottom face under its support, the other view none under
  // the circles it was given.
  if (!_skin)
    return IsDefining() ? QRVSmMissingInput(_holeFeature, QRV_HERE)
                        : QRVSmFailure("QRVSmHoleError_ERR_0004", QRV_HERE, {Alias()});

  std::unique_ptr<QRVSmTrimByThick> trim;
  const HRESULT cut = QRVProtect(
      [&]() -> HRESULT {
        // With a skin in one piece the trim needs no list of shells. With several, all shells are
        // listed with orientation 1, and each edge must be told below which of them it lies on.
        if (_skin->GetDomainCount() == 1) {
          trim.reset(QRVSmCreateTrimByThick(_inputFeature, &topData, _shape, QRVSmTrimByThickOrientPositive,
                                            _skin, QRVSmTrimByThickOrientPositive, nullptr, first, second,
                                            0));
        } else {
          QRVListPtrQRVShell shells;
          QRVRawCollint orientations;
          for (QRVDomain* domain : _skin->GetDomains())
            if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell), orientations.Append(1);
          QRVBody_var input(_inputBody);
          trim.reset(QRVSmCreateTrimByThick(input, &topData, _shape, QRVSmTrimByThickOrientPositive, _skin,
                                            orientations, shells, first, second, 0));
        }
        // No cut without a shape: the shape step already said why.
        if (!trim || !_shape) return E_FAIL;
        if (_shape->GetDomainCount() == 0) return E_FAIL;
        for (QRVDomain* wire : _shape->GetDomains()) {
          for (int position = 1; position <= wire->GetCellCount(); ++position) {
            short sense = 1;
            // The sense is that of the edge in its wire, and it is multiplied by the side factor.
            // With a factor of -1, an edge run along its own sense gets side -1 and a reversed one
            // gets 1, so the same side is removed all around the circle.
            auto* edge = dynamic_cast<QRVEdge*>(wire->GetCell(position, &sense));
            if (!edge) continue;
            QRVShell* shell = nullptr;
            if (_skin->GetDomainCount() == 1) {
              shell = dynamic_cast<QRVShell*>(_skin->GetDomain(1));
            } else {
              // The first two-dimensional carrier of the edge in the skin gives the shell; later
              // ones are ignored.
              for (QRVCell* carrier : edge->GetCarriers(_skin))
                if (carrier->GetDimension() == 2 && !shell)
                  shell = dynamic_cast<QRVShell*>(carrier->GetDomain(_skin));
            }
            trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(sense * _sideFactor), 0);
          }
        }
        trim->SetReportTransformation(1);
        // A run that returns 0 made no cut, and is reported here with the hole's own error, which
        // the code after the protected call lets through unchanged.
        if (trim->Run() == 0) return HoleFailure("QRVSmHoleError_ERR_0003");
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(cut)) {
    // The cut could not be made: the shape step's success is no result.
    if (QRVError_var error = QRVError::QRVGetLastError(cut);
        error && QRVString(error->GetMsgKey()) == "QRVSmHoleError_ERR_0003")
      return cut;
    // Any other error is replaced by the hole's general one, so the user reads a message about the
    // hole and not one from the trim.
    if (QRVError_var error = QRVError::QRVGetLastError(cut)) error->Flush();
    return HoleFailure("QRVSmHoleError_ERR_0003");
  }
  // A run without an error may still give no body, hence the second test before the cut counts as
  // done.
  _result = trim->GetResult();
  if (!_result) return HoleFailure("QRVSmHoleError_ERR_0003");
  _resultJournal->Tass();
  return S_OK;
}
