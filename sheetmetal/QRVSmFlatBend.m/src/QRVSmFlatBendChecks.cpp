// What the flat bend checks of its inputs' geometry: straight, coplanar axes lying on the sheet, and a
// fixed point on the faces under them. The sheet is the input result of the feature's creation view.
#include <memory>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlatBendImpl.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPGeometry.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendChecks";
// Features stored at this level or below were never checked.
constexpr short LastUncheckedLevel = 45;

// The caller gets a raw pointer and one reference that it must release. Each call makes a new
// error, so two failures do not share one object.
QRVError* InternalError(const char* key) {
  QRVHandle<QRVBendoraInternalError> error =
      QRVMake<QRVBendoraInternalError>(key, QRVBendoraInternalError::ClassName());
  QRVError* handed = error.Get();
  // The handle drops its own reference when it goes out of scope, so without this one the returned
  // pointer would be left dangling.
  handed->AddRef();
  return handed;
}

}  // namespace

// Gives the body of the sheet the bend was created on. The result is an empty handle when there is
// no base component or the input has no body, so callers test it before projecting on it.
QRVBody_var QRVSmFlatBendImpl::SupportBody() const {
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return {};
  const QRVString creation = component->GetCreationView();
  // A creation view with any other name than the folded one counts as the flat view.
  const char* view = creation == QRVString("MfDefault3DView") ? "MfDefault3DView" : "MfUnfoldedView";
  void* out = nullptr;
  QRVISpecObject_var input;
  if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, view)) && out)
    input.Adopt(static_cast<QRVISpecObject*>(out));
  return QRVSmBodyOf(input);
}

QRVGeoFactory* QRVSmFlatBendImpl::GeoFactory() const {
  const QRVISpecObject_var feature = Feature();
  const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
  return container ? container->GetGeometricContainer() : nullptr;
}

// Projects body on support and reports three things: whether a projection exists, how many domains
// it has, and which faces of the support lie under it. The faces are cells of the support itself,
// so they stay usable after the projected body is gone. A null body or support gives E_FAIL, which
// lets callers pass the body of a feature without testing it first.
HRESULT QRVSmFlatBendImpl::ProjectOnSupport(QRVBody* body, QRVBody* support, bool& hasResult, int& domains,
                                            QRVListPtrQRVCell& faces) const {
  // Reset before the first exit, so a failed call leaves false and 0 here. The faces list is not
  // emptied, so callers hand in a fresh one.
  hasResult = false;
  domains = 0;
  QRVGeoFactory* factory = GeoFactory();
  if (!factory || !body || !support) return E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(Feature(), configuration, status);
  // Declared before the QRVTopData that keeps a pointer to it, and therefore destroyed after it.
  const auto journal = std::make_unique<QRVKBWJournalList>();
  QRVTopData topData(configuration.Get(), journal.get());
  return QRVProtect(
      [&]() -> HRESULT {
        QRVBody_var projected(body), onto(support);
        QRVSmProject project(factory, &topData, projected, onto, nullptr);
        project.SetPosageMode(1, 0);
        project.Run();
        project.GetSupportFaces(faces, 1);
        // The projection is a working body owned by this scope. Its domain count has to be read
        // here, since the body itself does not leave the block.
        if (const QRVSmOwnedBody result(*factory, project.GetResult()); result) {
          hasResult = true;
          domains = result->GetDomains().Size();
        }
        return S_OK;
      },
      Source, __LINE__);
}

// Projects each axis on the sheet, gathers the faces underneath, builds a temporary body from them
// and projects the fixed point on that. The order matters because the point is tested against the
// faces found by the axis loop. On return faceType describes the first gathered face, or is 0 if
// none was reached.
HRESULT QRVSmFlatBendImpl::CheckAxesOnSupport(bool& valid, QRVError*& error, int& faceType) {
  valid = true;
  faceType = 0;
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(Feature(), configuration, status);
  // Level 45 still passes unchecked with valid true; level 46 is the first to be examined. This
  // keeps stored features building as they did.
  if (QRVBendoraTools::GetLevel(configuration.Get()) <= LastUncheckedLevel) return S_OK;
  // The failures that hand back no error object still say why: the caller passes their code on, and a
  // bare one would reach the user as a build that failed for no reason.
  if (!QRVIZLPBaseComponent_var(GetImpl())) return QRVSmMissingInput(Feature(), QRV_HERE);
  const QRVBody_var support = SupportBody();
  if (!support) {
    valid = false;
    return QRVSmMissingInput(Feature(), QRV_HERE);
  }
  // The common verdict for an axis that misses the sheet: it sets both outputs and gives the code
  // to return, so the three places that use it cannot drift apart.
  const auto offTheSheet = [&] {
    valid = false;
    error = InternalError("QRVBendoraInternalError_ERR_0207");
    return E_FAIL;
  };
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  QRVListPtrQRVCell gathered;
  for (const QRVISpecObject_var& axis : axes) {
    const QRVBody_var body = QRVSmBodyOf(axis);
    // An axis without a body projects to nothing: it does not lie on the sheet.
    if (!body) return offTheSheet();
    bool hasResult = false;
    int domains = 0;
    QRVListPtrQRVCell faces;
    if (FAILED(ProjectOnSupport(body.Get(), support.Get(), hasResult, domains, faces))) {
      QRVError::QRVCleanLastError();
      return QRVSmFailure("QRVBendoraInternalError_ERR_0207", QRV_HERE);
    }
    // Comparing domains catches an axis that lies partly off the sheet. An axis body of two lines
    // whose projection has one domain gives 2 > 1 and is refused, while a projection cut into more
    // pieces than the axis has is accepted.
    if (faces.IsEmpty() || !hasResult || (body && body->GetDomains().Size() > domains)) return offTheSheet();
    // Two axes may cross the same face; it must enter the new body once.
    for (QRVCell* face : faces)
      if (!gathered.Contains(face)) gathered.Append(face);
  }
  if (gathered.Size()) {
    QRVSmFaceType type = QRVSmNoFaceType;
    // Lists here count from 1, so this is the first face found under the first axis. The other
    // gathered faces are not compared with it.
    QRVSmExtractTools::GetFaceType(dynamic_cast<QRVFace*>(gathered[1]), type);
    faceType = static_cast<int>(type);
  }
  QRVBody* faces = nullptr;
  QRVSmBody(nullptr).CreateBody(GeoFactory(), gathered, QRVRawCollint(), faces);
  if (!faces) return offTheSheet();
  // Over the support's own faces, only to lay the fixed point on: it goes alone once that is done.
  QRVSmOwnedBody ownedFaces(*GeoFactory(), faces, QRVSmRemoval::Alone);
  QRVISpecObject_var point;
  GetFixedPoint(point);
  bool onFaces = false;
  int domains = 0;
  QRVListPtrQRVCell under;
  // A fixed point without a body projects to nothing as well.
  const QRVBody_var pointBody = QRVSmBodyOf(point);
  // The target is the body made of the gathered faces, not the whole sheet: a point on the sheet
  // but away from the faces under the axes is refused.
  const HRESULT projected =
      pointBody ? ProjectOnSupport(pointBody.Get(), faces, onFaces, domains, under) : S_OK;
  // Removes the temporary body now, ahead of all the returns below. The faces pointer must not be
  // used after this line.
  ownedFaces = QRVSmOwnedBody();
  if (FAILED(projected)) {
    QRVError::QRVCleanLastError();
    valid = false;
    return QRVSmFailure("QRVBendoraInternalError_ERR_0206", QRV_HERE);
  }
  if (!onFaces) {
    valid = false;
    error = InternalError("QRVBendoraInternalError_ERR_0206");
    return E_FAIL;
  }
  return S_OK;
}

// Looks at the edges of the first axis feature. False has two meanings: with error set, an edge is
// not a line; with error untouched, there is no axis or it has no body.
bool QRVSmFlatBendImpl::AreAxesLines(QRVError*& error) {
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  const QRVBody_var body = QRVSmBodyOf(axes.Size() ? axes[1] : QRVISpecObject_var());
  if (!body) return false;
  // The argument of GetAllCells is the dimension of the cells: 0 for vertices, 1 for edges, 2 for
  // faces.
  for (QRVCell* edge : body->GetAllCells(1))
    if (!IsLineEdge(edge)) {
      error = InternalError("QRVBendoraInternalError_ERR_0212");
      return false;
    }
  return true;
}

// Answers two questions. With an element, it tells whether that element lies in the plane of the
// first axis; without one, whether the other axes do. For three axes and no element, axes 2 and 3
// are the candidates.
bool QRVSmFlatBendImpl::IsInAxisPlane(const QRVISpecObject_var& element) {
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  // With no axis there is no plane to contradict, so whatever element is given passes and a null
  // one does not.
  if (axes.IsEmpty()) return static_cast<bool>(element);
  // A single axis has nothing to be compared with.
  if (axes.Size() == 1 && !element) return true;
  // A sketch as the first axis settles the answer before any plane is computed.
  if (QRVISketch_var(axes[1].Get())) return true;
  QRVMathPlane plane;
  if (!GetAxisPlane(axes[1], GeoFactory(), plane)) return false;
  QRVListValQRVISpecObject_var candidates;
  if (element)
    candidates.Append(element);
  else
    for (int i = 2; i <= axes.Size(); ++i) candidates.Append(axes[i]);
  constexpr double tolerance = 0.001;
  bool passed = false;
  for (const QRVISpecObject_var& candidate : candidates) {
    const QRVBody_var body = QRVSmBodyOf(candidate);
    const QRVListPtrQRVCell edges = body ? body->GetAllCells(1) : QRVListPtrQRVCell();
    auto* edge = edges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(edges[1]);
    passed = false;
    if (!edge) continue;
    // Testing the two ends is enough for a straight edge, because the distance to a plane varies
    // linearly between them.
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (plane.DistanceTo(edge->GetPointAt(side)) > tolerance) return false;
    passed = true;
  }
  return passed;
}

// The plane of the one planar sheet face on which the axis lies.
bool QRVSmFlatBendImpl::GetAxisPlane(const QRVISpecObject_var& axis, QRVGeoFactory*, QRVMathPlane& plane) {
  const QRVBody_var body = QRVSmBodyOf(axis);
  const QRVBody_var support = SupportBody();
  if (!body || !support) return false;
  bool hasResult = false;
  int domains = 0;
  QRVListPtrQRVCell faces;
  if (FAILED(ProjectOnSupport(body.Get(), support.Get(), hasResult, domains, faces))) {
    QRVError::QRVCleanLastError();
    return false;
  }
  // An axis that runs over two faces has no single plane, and neither does one on a curved face.
  // Both give false and leave plane as it was.
  auto* face = faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
  auto* planar = face ? dynamic_cast<QRVPlane*>(face->GetSurface()) : nullptr;
  if (!planar) return false;
  plane = planar->GetMathPlane();
  return true;
}

// Takes the normal at a point of the first face under the first axis and writes it as a unit
// vector. The array is written in the last step, so a failure leaves it unchanged.
HRESULT QRVSmFlatBendImpl::GetSupportNormal(double normal[3]) {
  const QRVBody_var support = SupportBody();
  if (!QRVIZLPBaseComponent_var(GetImpl()) || !support) return E_FAIL;
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  bool hasResult = false;
  int domains = 0;
  QRVListPtrQRVCell faces;
  if (axes.IsEmpty() ||
      FAILED(ProjectOnSupport(QRVSmBodyOf(axes[1]).Get(), support.Get(), hasResult, domains, faces)))
    return E_FAIL;
  auto* face = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return E_FAIL;
  short orientation = 1;
  QRVSmTopoTools::GetOrientation(QRVCell_var(face), support.Get(), orientation);
  // The sign is turned against the oriented surface. With a surface normal of (0, 0, 1),
  // orientation 1 gives (0, 0, -1) and orientation -1 gives (0, 0, 1).
  const QRVMathVector vector =
      -static_cast<double>(orientation) * surface->EvalNormal(surface->GetParam(face->GetOwnPoint()));
  // A zero vector cannot be normalised, so a degenerate normal falls back to the X direction.
  const QRVMathDirection unit = vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
  normal[0] = unit.GetX(), normal[1] = unit.GetY(), normal[2] = unit.GetZ();
  return S_OK;
}

// Replaces the fixed point; a null one clears the attribute. Ownership depends on the kind of
// point: a BRep selection is kept among the feature's children, any other feature is aggregated
// under the flat bend.
HRESULT QRVSmFlatBendImpl::SetFixedPoint(const QRVISpecObject_var& point) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  QRVISpecObject_var previous;
  // The old point has to be fetched before the attribute changes, or its selection could no longer
  // be found and removed from the children.
  GetFixedPoint(previous);
  if (QRVIMfBRep_var(previous.Get())) Children()->RemoveChild(previous.Get());
  const QRVISpecAttrKey_var key = access->GetAttrKey(FlatBendKeys::FixedPoint);
  if (point)
    access->SetSpecObject(key, point.Get());
  else
    access->UnsetAttributeValue(key);
  if (QRVIMfBRep_var(point.Get()))
    Children()->AddChild(point.Get());
  else if (point)
    QRVBendoraAggregationTools().AggregateFeatureOnFly(Feature(), point);
  return S_OK;
}

// Reads the position from the first vertex of the fixed point's body. On failure the point
// argument keeps its old value.
HRESULT QRVSmFlatBendImpl::GetFixedPointCoordinates(QRVMathPoint& point) {
  QRVISpecObject_var fixed;
  GetFixedPoint(fixed);
  const QRVBody_var body = QRVSmBodyOf(fixed);
  if (!body || body->GetDomains().IsEmpty()) return E_FAIL;
  const QRVListPtrQRVCell cells = body->GetAllCells(0);
  auto* vertex = cells.IsEmpty() ? nullptr : dynamic_cast<QRVVertex*>(cells[1]);
  if (!vertex) return E_FAIL;
  point = vertex->GetOwnPoint();
  return S_OK;
}

// Picks a corner of the first face under the first axis as the fixed point. The corners are tried
// in turn until one can be made into a feature; E_FAIL means that none could.
HRESULT QRVSmFlatBendImpl::CreateDefaultFixedPoint() {
  const QRVBody_var support = SupportBody();
  QRVListValQRVISpecObject_var axes;
  GetAxisList(axes);
  bool hasResult = false;
  int domains = 0;
  QRVListPtrQRVCell faces;
  if (!support || axes.IsEmpty() ||
      FAILED(ProjectOnSupport(QRVSmBodyOf(axes[1]).Get(), support.Get(), hasResult, domains, faces)) ||
      faces.IsEmpty())
    return E_FAIL;
  // Needs no null test: a support body was found above, and SupportBody returns none without this
  // component.
  const QRVIZLPBaseComponent_var component(GetImpl());
  void* out = nullptr;
  QRVISpecObject_var input;
  const QRVString creation = component->GetCreationView();
  if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, creation.c_str())) && out)
    input.Adopt(static_cast<QRVISpecObject*>(out));
  auto* face = dynamic_cast<QRVFace*>(faces[1]);
  QRVList<QRVVertex*> corners;
  for (QRVCell* cell : support->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell); edge && face && edge->IsBorder(face))
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (!corners.Contains(edge->GetVertex(side))) corners.Append(edge->GetVertex(side));
  for (QRVVertex* vertex : corners) {
    QRVISpecObject_var point;
    const HRESULT made = QRVProtect(
        [&] {
          const QRVIFeaturize_var access(QRVBRepDecode(vertex, input.Get()).Get());
          if (access) point = access->Featurize(MfPermanentBody);
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(made)) {
      // A corner that fails is skipped, and its error is cleared so that it does not outlive a
      // later success.
      QRVError::QRVCleanLastError();
      continue;
    }
    if (point) {
      SetFixedPoint(point);
      return S_OK;
    }
  }
  return E_FAIL;
}

// Marks the fixed point in the update error when it is a BRep selection whose ResolutionTest
// answers 0. With no fixed point, or one of another kind, the error stays as it is and the call
// still succeeds.
HRESULT QRVSmFlatBendImpl::AddSickFixedPoint(QRVMfErrUpdate* error) {
  if (!error) return E_FAIL;
  QRVISpecObject_var point;
  GetFixedPoint(point);
  if (const QRVIMfBRep_var selection(point.Get()); selection && selection->ResolutionTest() == 0)
    error->AddSickFeature(point.Get());
  return S_OK;
}
