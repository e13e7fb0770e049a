// The plane support of a predefined flange: a plane that limits the support wall along the guide edge,
// from which the flange's position and angle are then measured. Everything is measured anew on the
// sheet the flange stands on, so a moved wall or plane moves the flange.
#include <cmath>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmPredefinedFlangeImpl.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPGeometry.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr double RightAngleDegrees = 90;
constexpr double FlatDegrees = 180;

QRVMathVector UnitOr(const QRVMathVector& vector, const QRVMathVector& fallback) {
  const double norm = vector.Norm();
  return norm > 0 ? vector / norm : fallback;
}

// The edges of a guide selection in the sheet the flange stands on.
QRVListPtrQRVCell GuideEdges(const QRVISpecObject_var& guide) {
  const QRVIMfBRep_var selection(guide.Get());
  return selection ? selection->GetCells() : QRVListPtrQRVCell();
}

}  // namespace

HRESULT QRVSmPredefinedFlangeImpl::GetSupportPlane(const QRVISpecObject_var& support, QRVMathPlane& plane,
                                                   bool& planar) {
  planar = false;
  if (const QRVPlane_var datum{support.Get()}) {
    plane = datum->GetMathPlane();
    planar = true;
    return S_OK;
  }
  QRVBody_var body;
  if (!support || FAILED(QRVBendoraTools::GetBodyFromSpec(support, body)) || !body) return E_FAIL;
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  if (faces.IsEmpty()) return E_FAIL;
  // A face that is no plane is no error: the support then simply gives no plane.
  const QRVZLPGeometry canonical(Configuration().Get(), faces[1]);
  if (const auto* found = dynamic_cast<const QRVPlane*>(canonical.ExtractCanonicalGeometry())) {
    plane = found->GetMathPlane();
    planar = true;
  }
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetEdgeExtremities(const QRVISpecObject_var& guide, QRVMathPoint& first,
                                                      QRVMathPoint& last) {
  const QRVIMfBRep_var selection(guide.Get());
  if (!selection) return E_FAIL;
  const QRVBody_var body(selection->GetCellsBody());
  if (!body || body->GetDomainCount() != 1) return E_FAIL;
  const auto* wire = dynamic_cast<const QRVWire*>(body->GetDomain(1));
  if (!wire) return E_FAIL;
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  wire->GetExtremities(start, end);
  if (!start || !end) return E_FAIL;
  first = start->GetMathPoint();
  last = end->GetMathPoint();
  return S_OK;
}

// A skin face and a side face bound the guide edge; each gives the direction that leaves the sheet
// through it, at the edge's first extremity.
HRESULT QRVSmPredefinedFlangeImpl::GetGuideSideDirections(const QRVISpecObject_var& guide,
                                                          QRVListPtrQRVCell& skinFaces, QRVMathVector& a,
                                                          QRVListPtrQRVCell& edgeFaces, QRVMathVector& b) {
  skinFaces.RemoveAll();
  edgeFaces.RemoveAll();
  const QRVBody_var sheet = FoldedBody();
  if (!sheet || !QRVIMfBRep_var(guide.Get())) return E_FAIL;
  QRVListPtrQRVCell edges;
  if (const HRESULT read = QRVProtect(
          [&] {
            edges = GuideEdges(guide);
            return S_OK;
          },
          __FILE__, __LINE__);
      FAILED(read))
    return read;
  QRVMathPoint at;
  QRVMathPoint last;
  GetEdgeExtremities(guide, at, last);
  QRVSmNewTopoTools tools(Configuration().Get());
  const QRVISpecObject_var typing = FoldedInput();
  for (QRVCell* cell : edges) {
    for (const QRVCellAbove& above : cell->GetCellsAbove(sheet.Get())) {
      auto* face = dynamic_cast<QRVFace*>(above.cell);
      if (!face) continue;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(typing, face, type);
      const bool skin = type == QRVSmBottomFace || type == QRVSmTopFace;
      QRVListPtrQRVCell& faces = skin ? skinFaces : edgeFaces;
      if (faces.Locate(face)) continue;
      faces.Append(face);
      QRVMathDirection leaving(1, 0, 0);
      tools.GetVectorInverseMatter(QRVFace_var(face), at, sheet, leaving);
      (skin ? a : b) = UnitOr(leaving, QRVMathVector(1, 0, 0));
    }
  }
  if (skinFaces.IsEmpty() || edgeFaces.IsEmpty() || a.IsParallel(b)) return E_FAIL;
  return S_OK;
}

// Where the plane crosses the line from the middle of the guide across the edge, and the angle between
// the plane and the support wall. Measured on the skin the profile is drawn on.
HRESULT QRVSmPredefinedFlangeImpl::GetPlaneSupportPosition(double& offset, double& angle) {
  offset = 0;
  angle = 0;
  if (!Feature()) return E_FAIL;
  const double resolution = Resolution();
  QRVISpecObject_var support;
  GetPlaneSupport(support);
  if (!support) return E_FAIL;
  QRVMathPlane plane;
  bool planar = false;
  const HRESULT read = GetSupportPlane(support, plane, planar);
  if (FAILED(read) || !planar) return read;
  const QRVMathVector normal = UnitOr(plane.GetFirstDirection() ^ plane.GetSecondDirection(), {1, 0, 0});

  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  if (guides.IsEmpty() || !guides[1]) return E_FAIL;
  QRVListPtrQRVCell skinFaces;
  QRVListPtrQRVCell edgeFaces;
  QRVMathVector a;
  QRVMathVector b;
  // A position made of directions or points that could not be had would be a wrong success.
  if (const HRESULT sides = GetGuideSideDirections(guides[1], skinFaces, a, edgeFaces, b); FAILED(sides))
    return sides;
  QRVMathPoint first;
  QRVMathPoint last;
  if (const HRESULT ends = GetEdgeExtremities(guides[1], first, last); FAILED(ends)) return ends;
  QRVMathPoint middle = first + 0.5 * (last - first);
  int orientation = 1;
  GetOrientation(orientation);
  if (orientation == -1) middle = middle - Thickness() * a;

  const double across = b * normal;
  if (std::abs(across) >= resolution) {
    offset = ((plane.GetOrigin() - middle) * normal) / across;
    if (across > resolution) a = -a;
    angle = FlatDegrees - std::acos(std::clamp(a * normal, -1.0, 1.0)) * QRVRadianToDegree;
  } else {
    angle = FlatDegrees;
  }
  if (orientation == -1) angle = FlatDegrees - angle;
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::CheckPlaneSupport(const QRVISpecObject_var& guide,
                                                     const QRVISpecObject_var& support, int& code) {
  code = 0;
  if (!guide || !support || !Feature()) return E_FAIL;
  const double resolution = Resolution();
  QRVMathPlane plane;
  bool planar = false;
  const HRESULT read = GetSupportPlane(support, plane, planar);
  if (FAILED(read) || !planar) return read;
  const QRVMathVector normal = UnitOr(plane.GetFirstDirection() ^ plane.GetSecondDirection(), {1, 0, 0});
  QRVListPtrQRVCell skinFaces;
  QRVListPtrQRVCell edgeFaces;
  QRVMathVector a;
  QRVMathVector b;
  if (const HRESULT sides = GetGuideSideDirections(guide, skinFaces, a, edgeFaces, b); FAILED(sides))
    return sides;
  const QRVMathVector along = UnitOr(a ^ b, {1, 0, 0});
  if (std::abs(along * normal) > resolution) {
    code = 20;
    return E_FAIL;
  }
  if (std::abs(b * normal) < resolution) {
    code = 21;
    return E_FAIL;
  }
  return S_OK;
}

// The old support leaves the flange's children only when the flange owns it.
HRESULT QRVSmPredefinedFlangeImpl::SetPlaneSupport(const QRVISpecObject_var& support) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access = Access();
  if (!feature || !access) return E_FAIL;
  QRVISpecObject_var old;
  GetPlaneSupport(old);
  if (old && old->GetFather() == feature)
    if (const QRVIDescendants_var children{feature.Get()}) children->RemoveChild(old.Get());
  if (support) {
    if (QRVIMfBRep_var(support.Get()))
      if (const QRVIDescendants_var children{feature.Get()}) children->AddChild(support.Get());
    QRVBendoraAggregationTools().AggregateFeatureOnFly(feature, support);
  }
  const QRVISpecAttrKey_var key = Keys::GetKeyPredefinedFlangePredefinedFlange_PlaneSupport(access.Get());
  if (key) {
    if (support)
      access->SetSpecObject(key.Get(), support.Get());
    else
      access->UnsetAttributeValue(key.Get());
  }
  if (old && !support) ResetAngleRange();
  return S_OK;
}

// Without the plane the angle is measured from the edge again, within its own range, and starts square.
void QRVSmPredefinedFlangeImpl::ResetAngleRange() {
  QRVISpecObject_var angle;
  GetAngleParm(angle);
  const QRVICkeParm_var parameter(angle.Get());
  if (!parameter) return;
  if (const QRVIParmManipulator_var manipulator = parameter->GetManipulator()) {
    const double resolution = Factory() ? Factory()->GetTolerance().GetResolution(QRVTolerance::Angle) : 0;
    const double r = resolution * QRVRadianToDegree;
    int angleType = -1;
    GetAngleType(angleType);
    if (angleType == 1)
      manipulator->SetRange(r, true, FlatDegrees, true);
    else
      manipulator->SetRange(0.0, true, FlatDegrees - r, true);
  }
  parameter->Valuate(RightAngleDegrees * QRVDegreeToRadian);
}

// The angle parameter becomes the angle from the plane; its range keeps the angle from the support
// between the resolution and a flat continuation.
HRESULT QRVSmPredefinedFlangeImpl::FitAngleToPlaneSupport() {
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  if (guides.IsEmpty()) return S_OK;
  const QRVGeoFactory_var factory = Factory();
  const double r = factory ? factory->GetTolerance().GetResolution(QRVTolerance::Angle) : 0;
  double offset = 0;
  double relative = 0;
  const HRESULT position = GetPlaneSupportPosition(offset, relative);
  if (FAILED(position) || offset > 0) return E_FAIL;
  QRVISpecObject_var angle;
  GetAngleParm(angle);
  const QRVICkeParm_var parameter(angle.Get());
  const QRVIParmAsStored_var stored(angle.Get());
  if (parameter && stored) {
    if (const QRVIParmManipulator_var manipulator = parameter->GetManipulator())
      manipulator->SetRange(r * QRVRadianToDegree - relative, true,
                            FlatDegrees - relative - r * QRVRadianToDegree, true);
    stored->ValuateStored(0);
  }
  return position;
}
