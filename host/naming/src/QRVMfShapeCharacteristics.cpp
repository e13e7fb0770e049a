/*
 * Derives a point and a direction from a feature's body, and finds the features plugged into its
 * input and output. The point is the body's centre of gravity, and the direction is the normal of
 * its largest planar face, signed by the face's place in the shell. The anchor point and reference
 * normal are the first entries of those lists. Plugs are read through the component in its part
 * view, or through the shape feature body when there is no component.
 */
#include "QRVMfShapeCharacteristics.h"

#include <memory>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVTopMeasures.h"

namespace {

double AreaOf(QRVFace& face) {
  QRVTopData topData;
  const std::unique_ptr<QRVDynMassProperties3D> measure(
      QRVDynCreateMassProperties3D(face.GetFactory(), &topData, &face));
  // The measure has to run before its area is read.
  measure->Run();
  return measure->GetArea();
}

// The sign of the face in the shell of the body that holds it.
short ShellSign(const QRVFace& face, const QRVBody& body) {
  // Returns at the first cell above the face, so the shell is asked only when there is none.
  for (const QRVCellAbove& above : face.GetCellsAbove(&body)) return above.sign;
  short sign = 1;
  if (const QRVDomain* shell = face.GetDomain(&body)) shell->Locate(&face, &sign);
  // An undetermined side counts as 1, which leaves the face's own normal as it is.
  return sign == QRVDomain::Undetermined ? 1 : sign;
}

QRVISpecObject_var Plug(QRVIZLPBaseComponent& component, bool input) {
  const QRVString view = component.GetPartView();
  // Without a part view there is nothing to ask for, and the feature counts as having no plug.
  if (view.IsEmpty()) return nullptr;
  void* out = nullptr;
  const HRESULT found = input ? component.GetInput(QRVISpecObject::ClassId(), &out, view.c_str())
                              : component.GetResult(QRVISpecObject::ClassId(), &out, view.c_str());
  QRVISpecObject_var plug;
  if (SUCCEEDED(found)) plug.Adopt(static_cast<QRVISpecObject*>(out));
  return plug;
}

QRVISpecObject_var PlugOf(QRVBaseUnknown* feature, bool input) {
  if (const QRVIZLPBaseComponent_var component(feature); component) return Plug(*component, input);
  const QRVIShapeFeatureBody_var body(feature);
  if (!body) return nullptr;
  return input ? body->GetResultIN(nullptr) : body->GetResultOUT();
}

// The list is emptied first, so it ends with one plug or none and keeps nothing from an earlier
// call.
void FillPlugs(QRVBaseUnknown* feature, bool input, QRVListValQRVISpecObject_var& plugs) {
  plugs.RemoveAll();
  if (const QRVISpecObject_var plug = PlugOf(feature, input)) plugs.Append(plug);
}

}  // namespace

HRESULT QRVMf3DGeometricalElement::GetCharacteristicPoints(QRVList<QRVMathPoint>& points) {
  QRVBody* body = GetBodyResult();
  // A missing body is not an error: the list stays as it was, so callers must check for an entry
  // as well as the result code.
  if (!body) return S_OK;
  QRVTopData topData;
  const std::unique_ptr<QRVDynMassProperties3D> measure(
      QRVDynCreateMassProperties3D(body->GetFactory(), &topData, body));
  measure->Run();
  points.Append(measure->GetCenterOfGravity());
  return S_OK;
}

HRESULT QRVMf3DGeometricalElement::GetCharacteristicDirections(QRVList<QRVMathVector>& directions) {
  QRVBody* body = GetBodyResult();
  if (!body) return S_OK;
  QRVFace* largest = nullptr;
  // Starting from zero, the first planar face with a positive area is taken. After an area of 100,
  // a later face must exceed 100.0000001 to replace it.
  double largestArea = 0;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || !face->IsPlanar()) continue;
    // Faces of equal area keep the first: a sheet's two skins are equal, and the first is the one built
    // on the profile.
    if (const double area = AreaOf(*face); area > largestArea * (1 + 1e-9)) {
      largest = face;
      largestArea = area;
    }
  }
  if (!largest) return S_OK;
  const QRVMathVector own = largest->GetOwnNormal(largest->GetOwnParam());
  // With a sign of -1, an own normal of (0, 0, 1) is appended as (0, 0, -1).
  directions.Append(own * static_cast<double>(ShellSign(*largest, *body)));
  return S_OK;
}

HRESULT QRVEZLPCharacteristicGeomElem::GetAnchorPoint(QRVMathPoint& point) {
  const QRVIGeometricalElement_var element(GetImpl());
  QRVList<QRVMathPoint> points;
  if (!element || FAILED(element->GetCharacteristicPoints(points)) || points.IsEmpty()) return E_FAIL;
  // These lists count from 1, so this is the first point.
  point = points[1];
  return S_OK;
}

HRESULT QRVEZLPCharacteristicGeomElem::GetReferenceNormal(QRVMathVector& normal) {
  const QRVIGeometricalElement_var element(GetImpl());
  QRVList<QRVMathVector> directions;
  if (!element || FAILED(element->GetCharacteristicDirections(directions)) || directions.IsEmpty())
    return E_FAIL;
  normal = directions[1];
  return S_OK;
}

HRESULT QRVEZLPInOutPlugs::GetInPlugs(QRVListValQRVISpecObject_var& plugs) {
  FillPlugs(GetImpl(), true, plugs);
  return S_OK;
}

HRESULT QRVEZLPInOutPlugs::GetOutPlugs(QRVListValQRVISpecObject_var& plugs) {
  FillPlugs(GetImpl(), false, plugs);
  return S_OK;
}

HRESULT QRVEZLPInOutPlugs::GetInOutPlugs(QRVListValQRVISpecObject_var& in,
                                         QRVListValQRVISpecObject_var& out) {
  FillPlugs(GetImpl(), true, in);
  FillPlugs(GetImpl(), false, out);
  return S_OK;
}

// Keeps the plugs that join the two features: in gets those of this feature's inputs that are also
// outputs of the other, out those of its outputs that are also inputs of the other. If this
// feature takes in A and the other puts out A, in holds A. Both lists are emptied even when the
// call fails on a null feature.
HRESULT QRVEZLPInOutPlugs::GetInOutPlugsWith(QRVISpecObject* other, QRVListValQRVISpecObject_var& in,
                                             QRVListValQRVISpecObject_var& out) {
  in.RemoveAll();
  out.RemoveAll();
  if (!other) return E_FAIL;
  QRVListValQRVISpecObject_var mineIn, mineOut, theirsIn, theirsOut;
  FillPlugs(GetImpl(), true, mineIn);
  FillPlugs(GetImpl(), false, mineOut);
  FillPlugs(other->GetImpl(), true, theirsIn);
  FillPlugs(other->GetImpl(), false, theirsOut);
  for (const QRVISpecObject_var& plug : mineIn)
    if (theirsOut.Contains(plug)) in.Append(plug);
  for (const QRVISpecObject_var& plug : mineOut)
    if (theirsIn.Contains(plug)) out.Append(plug);
  return S_OK;
}

HRESULT QRVEZLPInOutPlugs::UpdateAfterInsertion() {
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return E_FAIL;
  // Only the feature's state is changed here; no update is started.
  feature->SetUpToDate(0);
  return S_OK;
}
