/*
 * Reads what a bending process needs from a sheet metal feature: its last sheet feature, the plane
 * of its flat pattern, and the side, angle and radius of a bend face. GetFeatureTool finds the
 * body to start from; both last-feature methods and GetUnfoldedPlane build on it and tell its
 * S_FALSE, no body found, from a failure. The two face methods do not use the feature: they
 * compare a face with the one linked to it across the sheet. No result is kept between calls, so
 * each call reads the model again.
 */
#include "QRVSmTechnologicalDataTools.h"

#include <cmath>
#include <cstdio>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmFailure.h"
#include "QRVSmRevolFace.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPTolerance.h"

namespace {

// The request's one message: the part has no sheet feature or no flat pattern to read the data from.
constexpr const char* NoTechnologicalData = "QRVZLPTechError_ERR_##Id";

// The body that the feature's extension of the view holds, or null.
QRVBody_var ViewBody(const QRVIZLPBaseComponent_var& component, const char* view) {
  // A success code with a null pointer counts as no extension, so Adopt is reached only with an
  // object to hold.
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(extension, body))) return nullptr;
  return body;
}

QRVFace* AsFace(QRVCell* cell) { return dynamic_cast<QRVFace*>(cell); }

void Print(const QRVMathPlane& plane) {
  const QRVMathPoint& o = plane.GetOrigin();
  const QRVMathDirection& u = plane.GetFirstDirection();
  const QRVMathDirection& v = plane.GetSecondDirection();
  std::printf(
      "QRVSmTechnologicalDataTools - Unfolded Plane : origin (%.6f, %.6f, %.6f), first direction (%.6f, "
      "%.6f, %.6f), second direction (%.6f, %.6f, %.6f)\n",
      o.GetX(), o.GetY(), o.GetZ(), u.GetX(), u.GetY(), u.GetZ(), v.GetX(), v.GetY(), v.GetZ());
  std::fflush(stdout);
}

}  // namespace

QRVSmTechnologicalDataTools::QRVSmTechnologicalDataTools(const QRVISpecObject_var& feature)
    : _feature(feature) {}

// Climbs from the feature's body to the sheet feature that owns it, then to that feature's body,
// until the owner is no sheet feature or the stop tool is met. The stop tool is then itself the
// answer, because the tool is set before the test. S_FALSE means that no body was found, E_FAIL
// that there is no feature.
HRESULT QRVSmTechnologicalDataTools::GetFeatureTool(QRVISpecObject_var& tool,
                                                    const QRVIMechanicalTool_var& stopTool) const {
  tool = nullptr;
  if (!_feature) return E_FAIL;
  const QRVIZLPMechanicalFeature_var sheetFeature(_feature.Get());
  QRVIMechanicalTool_var current(sheetFeature ? sheetFeature->GetBody().Get() : nullptr);
  if (current) tool = QRVISpecObject_var(current.Get());
  // A body that a sheet feature consumes is held by that feature's own body.
  while (current) {
    // Both sides go through QRVBaseUnknown so that the objects are compared and not the interface
    // pointers, which may differ for one object.
    if (stopTool && QRVBaseUnknown_var(stopTool.Get()) == QRVBaseUnknown_var(current.Get())) break;
    const QRVIZLPMechanicalFeature_var owner(current->GetOwner().Get());
    const QRVIZLPBaseComponent_var component(owner.Get());
    if (!owner || !component) break;
    current = QRVIMechanicalTool_var(owner->GetBody().Get());
    if (current) tool = QRVISpecObject_var(current.Get());
  }
  return tool ? S_OK : S_FALSE;
}

HRESULT QRVSmTechnologicalDataTools::GetActiveLastZLPFeature(QRVISpecObject_var& lastFeature,
                                                             const QRVIMechanicalTool_var& stopTool) const {
  lastFeature = nullptr;
  QRVISpecObject_var tool;
  const HRESULT code = GetFeatureTool(tool, stopTool);
  // The code returned speaks of the tool only: lastFeature was cleared above and stays null when
  // the search finds nothing, so callers have to test it.
  if (code != S_FALSE && tool) QRVBendoraTools::GetZLPLastActiveShapeFeature(tool, lastFeature);
  return code;
}

HRESULT QRVSmTechnologicalDataTools::GetLastZLPFeature(QRVISpecObject_var& lastFeature,
                                                       const QRVIMechanicalTool_var& stopTool) const {
  lastFeature = nullptr;
  QRVISpecObject_var tool;
  const HRESULT code = GetFeatureTool(tool, stopTool);
  if (code == S_FALSE || !tool) return code;
  const QRVIMechanicalTool_var body(tool.Get());
  if (!body) return E_FAIL;
  // The body's current feature, or, when that is no sheet feature, the last sheet feature among it and
  // its siblings.
  for (QRVISpecObject_var current = body->GetCurrentShapeFeature(); current;) {
    if (QRVIZLPBaseComponent_var(current.Get())) {
      lastFeature = current;
      break;
    }
    // The loop header has no step; the walk moves back here. A feature that gives no chain ends
    // it, with lastFeature null and the code still S_OK.
    const QRVIShapeFeatureBody_var chain(current.Get());
    current = chain ? chain->GetPreviousShapeFeature() : nullptr;
  }
  return code;
}

HRESULT QRVSmTechnologicalDataTools::GetUnfoldedPlane(QRVMathPlane& plane) const {
  QRVISpecObject_var tool;
  const HRESULT found = GetFeatureTool(tool);
  // S_FALSE goes on: it leaves the last feature null, which the component test below turns into
  // the request's message.
  if (found != S_OK && found != S_FALSE) return found;
  QRVISpecObject_var last;
  if (found == S_OK) QRVBendoraTools::GetZLPLastActiveShapeFeature(tool, last);
  const QRVIZLPBaseComponent_var component(last.Get());
  // Without a sheet feature or its flat pattern there is no plane to give, and no success to answer.
  if (!component) return QRVSmFailure(NoTechnologicalData, QRV_HERE);
  const QRVBody_var body = ViewBody(component, QRVFlatView);
  if (!body) return QRVSmFailure(NoTechnologicalData, QRV_HERE);

  // The loop does not stop at a match, so the last bottom face in the body's order is the
  // reference.
  QRVFace* reference = nullptr;
  for (QRVCell* cell : body->GetAllCells(2)) {
    QRVFace* face = AsFace(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (face && SUCCEEDED(QRVSmExtractTools::GetFaceType(body.Get(), face, type)) && type == QRVSmBottomFace)
      reference = face;
  }
  if (!reference) return E_FAIL;

  QRVMathDirection normal(1, 0, 0);
  QRVSmBody(body.Get(), _configuration.Get()).GetNormalFaceInShell(reference, normal);
  QRVMathPlane facePlane;
  if (const auto* surface = dynamic_cast<const QRVPlane*>(reference->GetSurface())) {
    facePlane = surface->GetMathPlane();
    // Negating one direction turns the normal round: (1,0,0) and (0,1,0) give (0,0,1), while
    // (-1,0,0) and (0,1,0) give (0,0,-1). Negating both would leave it unchanged.
    if (facePlane.GetNormal() * normal < 0)
      facePlane = QRVMathPlane(facePlane.GetOrigin(), -1.0 * facePlane.GetFirstDirection(),
                               facePlane.GetSecondDirection());
  } else {
    // A face without a plane surface gets a plane through the first vertex of its first edge, or
    // through the world origin when it has none. These lists count from 1.
    QRVMathPoint through(0, 0, 0);
    const QRVList<QRVCell*> edges = reference->GetAllCells(1);
    if (edges.Size() > 0) {
      const QRVList<QRVCell*> vertices = edges[1]->GetAllCells(0);
      if (vertices.Size() > 0) through = vertices[1]->GetOwnPoint();
    }
    facePlane = QRVMathPlane(through, normal);
  }

  // The placement that the world axes give, projected onto the plane.
  const QRVMathDirection N = facePlane.GetNormal();
  // For the plane z = 5, O is (0,0,5), a is (1,0,0) and b is (0,1,0), so a and b place the result.
  // For x = 2, a shrinks to zero and b with c are taken instead.
  const QRVMathPoint O = facePlane.Project(QRVMathPoint(0, 0, 0));
  const QRVMathVector a = facePlane.Project(O + QRVMathVector(1, 0, 0)) - O;
  const QRVMathVector b = facePlane.Project(O + QRVMathVector(0, 1, 0)) - O;
  const QRVMathVector c = facePlane.Project(O + QRVMathVector(0, 0, 1)) - O;
  const double epsilon = QRVZLPTolerance(body->GetFactory()).LargeEpsgForLengthTest();
  // Two projected axes can place the plane only when neither has vanished and they are not
  // parallel, which the cross product tells.
  const auto spans = [&](const QRVMathVector& u, const QRVMathVector& v) {
    return u.Norm() > epsilon && v.Norm() > epsilon && (u ^ v).Norm() > epsilon;
  };
  QRVMathPlane result = facePlane;
  bool placed = true;
  if (spans(a, b))
    result = QRVMathPlane(O, a, b);
  else if (spans(a, c))
    result = QRVMathPlane(O, a, c);
  else if (spans(b, c))
    result = QRVMathPlane(O, b, c);
  else if (a.Norm() <= epsilon)
    return E_FAIL;
  else
    placed = false;
  if (placed && result.GetNormal() * N < 0)
    result = QRVMathPlane(O, -1.0 * result.GetFirstDirection(), result.GetSecondDirection());
  // The caller's plane is written only here, so a failure above leaves it as it was.
  plane = result;
  Print(plane);
  return S_OK;
}

// Judges the bend by its outer skin, the face of the larger radius: with radii 3 and 5 the face of
// 5 decides. Equal radii, or no linked face, keep the given face. The status is -1 for a bottom
// face and 1 for any other type, one that could not be read included.
HRESULT QRVSmTechnologicalDataTools::GiveBendUpDownStatus(QRVFace* bendFace, short& status) const {
  if (!bendFace) return E_FAIL;
  QRVFace* outer = bendFace;
  QRVFace* linked = nullptr;
  if (QRVSmExtractTools::GetLinkedFace(bendFace, linked) >= 0 && linked) {
    QRVSmRevolFace own(bendFace, _configuration.Get()), other(linked, _configuration.Get());
    own.SetSearchCylinder(1);
    other.SetSearchCylinder(1);
    if (other.GetMinusRadius() > own.GetMinusRadius()) outer = linked;
  }
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(outer, type);
  status = type == QRVSmBottomFace ? -1 : 1;
  return S_OK;
}

// Gives the inner radius, the smaller of the two skins: 5 here and 3 across the sheet give 3. A
// face with no linked face gets radius 0, whatever its own radius is.
HRESULT QRVSmTechnologicalDataTools::RetrieveFaceNumericalData(QRVFace* face, double& angle, double& radius,
                                                               QRVMathPoint& origin, QRVMathVector& direction,
                                                               unsigned char& isRevolution) const {
  isRevolution = 0;
  if (!face) return E_FAIL;
  QRVSmRevolFace revolution(face, _configuration.Get());
  revolution.SetSearchCylinder(1);
  const HRESULT angleRead = revolution.GetAngle(angle);
  radius = revolution.GetMinusRadius();
  isRevolution = revolution.IsRevolSurface();
  HRESULT result = S_OK;
  if (isRevolution) {
    QRVMathVector first, second;
    revolution.GetRevolAxis(origin, first, second, direction);
    // S_FALSE tells that the axis was read but the angle was not. For a face that is no
    // revolution, origin and direction are left untouched and the angle's code is not reported.
    if (FAILED(angleRead)) result = S_FALSE;
  }
  QRVFace* linked = nullptr;
  if (QRVSmExtractTools::GetLinkedFace(face, linked) >= 0 && linked) {
    QRVSmRevolFace other(linked, _configuration.Get());
    other.SetSearchCylinder(1);
    radius = std::min(radius, other.GetMinusRadius());
  } else {
    radius = 0;
  }
  return result;
}
