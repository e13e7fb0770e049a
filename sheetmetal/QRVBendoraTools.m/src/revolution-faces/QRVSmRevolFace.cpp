// The revolution-face tool: its state, the surface in use and its canonical recognition, the axis, radii
// and the cone.
#include "QRVSmRevolFace.h"

#include <cmath>
#include <limits>
#include <memory>

#include "QRVError.h"
#include "QRVTopCheckers.h"
#include "QRVVertex.h"
#include "QRVZLPFace.h"

namespace {
// Without a factory there is no resolution to ask for.
constexpr double FallbackResolution = 0.0001;
constexpr int RecognitionSkill = 1;

// Null covers both a missing face and a surface that isn't elementary, so callers test one pointer
// for both cases.
QRVElementarySurface* ElementaryOf(const QRVFace* face) {
  return face ? dynamic_cast<QRVElementarySurface*>(face->GetSurface()) : nullptr;
}
}  // namespace

// No recognition runs here; SurfaceInUse starts it on first need. The configuration is kept
// without taking a reference, so it must stay valid as long as the tool uses it.
QRVSmRevolFace::QRVSmRevolFace(QRVFace* face, QRVSoftwareConfiguration* configuration)
    : _elementary(ElementaryOf(face)), _face(face), _configuration(configuration) {}

QRVSmRevolFace::QRVSmRevolFace() = default;

// The canonical surface is removed through its own factory, which therefore has to outlive the
// tool.
QRVSmRevolFace::~QRVSmRevolFace() {
  RemoveCanonicSurface();
  _face = nullptr;
  _elementary = nullptr;
  ReleaseConfig();
}

void QRVSmRevolFace::SetFace(QRVFace* face) {
  _face = face;
  // Refreshed together with _face because SurfaceInUse prefers _elementary; a stale value would
  // keep answering for the previous face.
  _elementary = ElementaryOf(face);
  CreateCanonicSurface();
}

void QRVSmRevolFace::SetSearchCylinder(const unsigned char& searchCylinder) {
  _searchCylinder = searchCylinder;
  // The flag changes which searches run, so the surface recognised under the old setting is
  // dropped and the search repeated.
  CreateCanonicSurface();
}

// A configuration given by the caller takes precedence; otherwise one is created on first use and
// kept apart in _ownConfiguration, so that ReleaseConfig gives up only what the tool created.
QRVSoftwareConfiguration* QRVSmRevolFace::InitConfig() {
  if (_configuration) return _configuration;
  if (!_ownConfiguration) _ownConfiguration = new QRVSoftwareConfiguration;
  return _ownConfiguration;
}

void QRVSmRevolFace::ReleaseConfig() {
  if (_ownConfiguration) _ownConfiguration->Release();
  _ownConfiguration = nullptr;
}

void QRVSmRevolFace::RemoveCanonicSurface() {
  Remove(_canonic);
  _canonic = nullptr;
}

// The canonical surface lies in the factory of the face it was made for, which may be gone from the tool.
void QRVSmRevolFace::Remove(QRVGeometry* geometry) {
  if (geometry && geometry->GetFactory()) geometry->GetFactory()->Remove(geometry);
}

QRVGeoFactory* QRVSmRevolFace::GetGeoFactory() const { return _face ? _face->GetFactory() : nullptr; }

double QRVSmRevolFace::GetResolution() const {
  const QRVGeoFactory* factory = GetGeoFactory();
  return factory ? factory->GetTolerance().GetResolution(QRVTolerance::Length) : FallbackResolution;
}

// Reads only the caller's configuration. One created by InitConfig doesn't count, so a tool built
// without a configuration stays at level 0.
short QRVSmRevolFace::GetConfigLevel() const {
  return _configuration ? QRVZLPSoftwareModification().GetLevel(_configuration) : 0;
}

// ---- Surfaces ------------------------------------------------------------------------------------------

HRESULT QRVSmRevolFace::GetSurface(QRVFace* face, QRVElementarySurface*& surface) const {
  surface = ElementaryOf(face);
  return surface ? S_OK : E_FAIL;
}

// The status tells only whether a face is set: S_OK can come with a null surface when the face
// needs canonical recognition.
HRESULT QRVSmRevolFace::GetElementarySurface(QRVElementarySurface*& surface, QRVFace*& face) const {
  surface = _elementary;
  face = _face;
  return _face ? S_OK : E_FAIL;
}

// The face's own elementary surface comes first, then the recognised one, created on demand. A
// failed recognition leaves _canonic null, so the next call searches again. The tool keeps
// ownership, and the pointer ends with the next SetFace or SetSearchCylinder.
QRVSurface* QRVSmRevolFace::SurfaceInUse() {
  if (!_face) return nullptr;
  if (_elementary) return _elementary;
  if (!_canonic) CreateCanonicSurface();
  return _canonic;
}

HRESULT QRVSmRevolFace::GetCanonicSurface(QRVSurface*& surface) {
  surface = SurfaceInUse();
  return surface ? S_OK : E_FAIL;
}

unsigned char QRVSmRevolFace::IsRevolSurface() { return SurfaceInUse() != nullptr; }

// Counts a recognised cylinder as well and may trigger recognition, whereas IsCylinder looks only
// at the surface the face already has.
unsigned char QRVSmRevolFace::IsCylindrical() {
  const QRVSurface* surface = SurfaceInUse();
  return surface && surface->IsATypeOf(QRVTypeCode::Cylinder);
}

unsigned char QRVSmRevolFace::IsConical() {
  const QRVSurface* surface = SurfaceInUse();
  return surface && surface->IsATypeOf(QRVTypeCode::Cone);
}

unsigned char QRVSmRevolFace::IsCylinder() const {
  return _elementary && _elementary->IsATypeOf(QRVTypeCode::Cylinder);
}

unsigned char QRVSmRevolFace::IsCone() const {
  return _elementary && _elementary->IsATypeOf(QRVTypeCode::Cone);
}

void QRVSmRevolFace::DumpRevolSurface(QRVSurface*, unsigned char& dumped) const { dumped = 0; }

// ---- Canonical recognition ---------------------------------------------------------------------------

// The first search that finds a surface wins: general cylinders only when asked, then the cylinders and
// cones whose generatrices are iso-curves of the surface.
HRESULT QRVSmRevolFace::CreateCanonicSurface(QRVSurface* surface, QRVSoftwareConfiguration*,
                                             const QRVSurLimits& limits, QRVSurface*& canonic) {
  canonic = nullptr;
  // The factory comes from the tool's own face, even when the surface belongs to another one.
  // Without _face the search fails for any surface.
  QRVGeoFactory* factory = GetGeoFactory();
  if (!surface || !factory) return E_FAIL;
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVSurfaceToCanonicOperator> recogniser(
            QRVCreateSurfaceToCanonic(factory, surface, GetResolution(), RecognitionSkill));
        // The limits have to be set before the searches, which run in the next statement.
        recogniser->SetLimits(limits);
        const bool found = (_searchCylinder && recogniser->SearchCylinder()) ||
                           recogniser->SearchIsoCylinder() || recogniser->SearchIsoCone();
        // The result stays in the factory after the operator is destroyed, so whoever receives it
        // must remove it when it is no longer wanted.
        if (found) canonic = recogniser->GetSurface();
        return canonic ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

void QRVSmRevolFace::CreateCanonicSurface() {
  RemoveCanonicSurface();
  if (!_face) return;
  if (QRVSoftwareConfiguration* configuration = InitConfig())
    CreateCanonicSurface(_face->GetSurface(), configuration, _face->GetLimits(), _canonic);
}

HRESULT QRVSmRevolFace::FaceToCanonic(const QRVTopData& topData, QRVFace*& canonicFace) {
  canonicFace = nullptr;
  if (!_face) return E_FAIL;
  // Success with a null canonicFace means that the face is already elementary and needs no
  // replacement; callers must test the pointer too.
  if (_elementary) return S_OK;
  return CreateCanonicFace(_face, topData, canonicFace);
}

HRESULT QRVSmRevolFace::CreateCanonicFace(QRVFace* face, const QRVTopData& topData, QRVFace*& canonicFace) {
  canonicFace = nullptr;
  if (!face) return E_FAIL;
  QRVSurface* canonic = nullptr;
  const HRESULT recognised = CreateCanonicSurface(face->GetSurface(), topData.GetSoftwareConfiguration(),
                                                  face->GetLimits(), canonic);
  if (!canonic) return recognised;
  canonicFace =
      QRVZLPFace(topData.GetSoftwareConfiguration(), face).ChangeSurface(canonic, topData.GetJournal());
  if (canonicFace) return S_OK;
  // When no face could be built on it, the new surface would otherwise stay behind in the factory.
  Remove(canonic);
  return E_FAIL;
}

// ---- Axis, radius, cone ------------------------------------------------------------------------------

HRESULT QRVSmRevolFace::GetRevolAxis(QRVMathAxis& axis) {
  const QRVSurface* surface = SurfaceInUse();
  if (!surface) return E_FAIL;
  if (const auto* elementary = dynamic_cast<const QRVElementarySurface*>(surface))
    axis = elementary->GetAxis();
  // A surface that isn't elementary still gives S_OK and leaves the caller's axis as it was.
  return S_OK;
}

HRESULT QRVSmRevolFace::GetRevolAxis(QRVMathPoint& origin, QRVMathVector& first, QRVMathVector& second,
                                     QRVMathVector& third) {
  const QRVSurface* surface = SurfaceInUse();
  if (!surface) return E_FAIL;
  if (const auto* elementary = dynamic_cast<const QRVElementarySurface*>(surface)) {
    const QRVMathAxis axis = elementary->GetAxis();
    origin = axis.GetOrigin();
    first = axis.GetFirstDirection();
    second = axis.GetSecondDirection();
    third = axis.GetThirdDirection();
  }
  return S_OK;
}

QRVMathVector QRVSmRevolFace::AxisDirection() {
  const auto* elementary = dynamic_cast<const QRVElementarySurface*>(SurfaceInUse());
  return elementary ? QRVMathVector(elementary->GetAxis().GetThirdDirection()) : QRVMathVector();
}

// P' = O + ((P - O) . d) d, with (0, 0, 0) and (1, 0, 0) for a surface that gives no axis.
HRESULT QRVSmRevolFace::GetProjectedPointOnAxis(const QRVMathPoint& point, QRVMathPoint& projected) {
  const QRVSurface* surface = SurfaceInUse();
  if (!surface) return E_FAIL;
  QRVMathPoint origin;
  QRVMathVector direction = QRVMathI;
  if (const auto* elementary = dynamic_cast<const QRVElementarySurface*>(surface)) {
    origin = elementary->GetAxis().GetOrigin();
    direction = elementary->GetAxis().GetThirdDirection();
  }
  // With O = (0, 0, 0), d = (0, 0, 1) and P = (3, 4, 7), the dot product is 7 and P' = (0, 0, 7);
  // the radius at P is then 5 and its square 25. The formula needs d to be of unit length.
  projected = origin + ((point - origin) * direction) * direction;
  return S_OK;
}

HRESULT QRVSmRevolFace::GetSquareRadiusAtPoint(const QRVMathPoint& point, double& squareRadius) {
  QRVMathPoint projected;
  const HRESULT code = GetProjectedPointOnAxis(point, projected);
  squareRadius = point.SquareDistanceTo(projected);
  return code;
}

HRESULT QRVSmRevolFace::GetRadiusAtPoint(const QRVMathPoint& point, double& radius) {
  radius = 0;
  QRVMathPoint projected;
  const HRESULT code = GetProjectedPointOnAxis(point, projected);
  if (SUCCEEDED(code)) radius = point.DistanceTo(projected);
  return code;
}

HRESULT QRVSmRevolFace::GetInternalDirection(const QRVMathPoint& point, QRVMathDirection& direction) {
  QRVMathPoint projected;
  const HRESULT code = GetProjectedPointOnAxis(point, projected);
  // Points from the surface towards the axis: (3, 4, 7) about the z axis gives (-0.6, -0.8, 0).
  direction = projected - point;  // a null vector gives (1, 0, 0)
  return code;
}

// The status is dropped, so a negative result is the only sign of failure, as with no face set.
double QRVSmRevolFace::GetMinusRadius() {
  double radius = -1;
  GetFaceMinusRadius(_face, radius);
  return radius;
}

// A cylinder answers its radius; any other surface of revolution the distance of its nearest vertex to the
// axis of the tool's surface in use.
HRESULT QRVSmRevolFace::GetFaceMinusRadius(QRVCell* cell, double& radius) {
  radius = -1;
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return E_FAIL;
  const QRVElementarySurface* surface = ElementaryOf(face);
  QRVSurface* recognised = nullptr;
  if (!surface) {
    CreateCanonicSurface(face->GetSurface(), InitConfig(), face->GetLimits(), recognised);
    surface = dynamic_cast<QRVElementarySurface*>(recognised);
  }
  if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(surface)) {
    radius = cylinder->GetRadius();
  } else if (surface) {
    // Squares are compared so that one root is enough: vertices at 3 and 5 from the axis give 9
    // and 25, hence radius 3. Without vertices the value stays infinite and radius keeps its -1,
    // which becomes E_FAIL below.
    double least = std::numeric_limits<double>::infinity();
    for (const QRVCell* vertex : face->GetAllCells(0)) {
      double square = 0;
      GetSquareRadiusAtPoint(static_cast<const QRVVertex*>(vertex)->GetMathPoint(), square);
      least = std::min(least, square);
    }
    if (std::isfinite(least)) radius = std::sqrt(least);
  }
  // Must come after the last use of surface, which may point to this same object. It is null, and
  // nothing is removed, when the face was elementary.
  Remove(recognised);
  return radius < 0 ? E_FAIL : S_OK;
}

HRESULT QRVSmRevolFace::GetConeAngle(double& angle) {
  angle = 0;
  const auto* cone = dynamic_cast<const QRVCone*>(SurfaceInUse());
  if (!cone) return E_FAIL;
  angle = cone->GetAngle();
  return S_OK;
}

// apex = O - d R / tan(pi/2 - a), a being the angle from the base plane.
HRESULT QRVSmRevolFace::GetConeOrigin(QRVMathPoint& apex) {
  const auto* cone = dynamic_cast<const QRVCone*>(SurfaceInUse());
  if (!cone) return E_FAIL;
  const QRVMathAxis axis = cone->GetAxis();
  // For R = 10 and a = 60 degrees, tan(30 degrees) is about 0.577, so the apex lies about 17.3
  // behind O, against the third direction.
  apex = axis.GetOrigin() -
         (cone->GetRadius() / std::tan(QRVPIBY2 - cone->GetAngle())) * axis.GetThirdDirection();
  return S_OK;
}

// Gives the face's own point, not a point of the axis, and works without recognition.
HRESULT QRVSmRevolFace::GetElementarySurfaceCenter(QRVMathPoint& center) const {
  if (!_face) return E_FAIL;
  center = _face->GetOwnPoint();
  return S_OK;
}
