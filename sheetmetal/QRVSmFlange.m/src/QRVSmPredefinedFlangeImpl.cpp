// The predefined flange's values and type codes, its developed bend length, its K factor for parts of
// older levels, its checks, and the profile operations of the flange that it answers its own way.
#include "QRVSmPredefinedFlangeImpl.h"

#include <cmath>
#include <optional>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

QRV_BOA(QRVISmFlange, QRVSmPredefinedFlangeImpl, "PredefinedFlange");
QRV_TIE(QRVISmPredefinedFlange, QRVSmPredefinedFlangeImpl, "PredefinedFlange");

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
using KeyOf = QRVISpecAttrKey_var (*)(QRVISpecAttrAccess*);

constexpr int Unset = -1;
constexpr int StoredPlusOne = 0;
constexpr int StoredMinusOne = 1;
// From this level on the K factor is read as it is; before it, a bend without radius and K factor
// develops to a small length rather than to nothing.
constexpr short KFactorAsReadLevel = 27;
// A tear drop whose leg ends closer to the support than its thickness has collapsed.
constexpr double CollapseMargin = 1e-10;
constexpr const char* ProfileList = "_FtrList";
constexpr const char* RelativeAngleName = "RelativeAngle";

std::optional<int> ReadInteger(QRVISpecAttrAccess* access, KeyOf keyOf) {
  const QRVISpecAttrKey_var key = keyOf(access);
  if (!key || access->GetAttrState(key.Get()) != QRVAttrValued) return std::nullopt;
  return access->GetInteger(key.Get());
}

void WriteInteger(QRVISpecAttrAccess* access, KeyOf keyOf, int value) {
  if (const QRVISpecAttrKey_var key = keyOf(access)) access->SetInteger(key.Get(), value);
}

QRVISpecObject_var ReadObject(QRVISpecAttrAccess* access, KeyOf keyOf) {
  const QRVISpecAttrKey_var key = keyOf(access);
  return key && access->GetAttrState(key.Get()) == QRVAttrValued ? access->GetSpecObject(key.Get())
                                                                 : QRVISpecObject_var();
}

// Writes the object, or unsets the attribute for anything that is no feature object.
void WriteObject(QRVISpecAttrAccess* access, KeyOf keyOf, const QRVISpecObject_var& object) {
  const QRVISpecAttrKey_var key = keyOf(access);
  if (!key) return;
  if (object)
    access->SetSpecObject(key.Get(), object.Get());
  else
    access->UnsetAttributeValue(key.Get());
}

bool InRange(const std::optional<int>& value, int low, int high) {
  return value && *value >= low && *value <= high;
}

}  // namespace

// --- Values and type codes

HRESULT QRVSmPredefinedFlangeImpl::GetLengthParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  parameter = ReadObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Length);
  return parameter ? S_OK : E_FAIL;
}

HRESULT QRVSmPredefinedFlangeImpl::GetAngleParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  parameter = ReadObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Angle);
  return parameter ? S_OK : E_FAIL;
}

HRESULT QRVSmPredefinedFlangeImpl::GetRadiusParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  parameter = ReadObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Radius);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetRelativeAngleParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVINewDescendants_var descendants(GetImpl());
  if (!Feature() || !descendants) return E_FAIL;
  for (const QRVISpecObject_var& child : descendants->GetAllChildren()) {
    const QRVICkeParm_var knowledge(child.Get());
    if (knowledge && knowledge->GetName().SearchSubString(RelativeAngleName) >= 0) {
      parameter = child;
      break;
    }
  }
  return S_OK;
}

namespace {

HRESULT ReadStored(const QRVISpecObject_var& parameter, double& value) {
  const QRVIParmAsStored_var stored(parameter.Get());
  if (!parameter || !stored) return E_FAIL;
  value = stored->ValueStored();
  return S_OK;
}

// A length, angle or radius that is not a finite number is refused: no profile can be drawn from it.
HRESULT WriteStored(const QRVISpecObject_var& parameter, double value) {
  if (!std::isfinite(value)) return E_INVALIDARG;
  const QRVIParmAsStored_var stored(parameter.Get());
  if (!parameter || !stored) return E_FAIL;
  stored->ValuateStored(value);
  return S_OK;
}

}  // namespace

HRESULT QRVSmPredefinedFlangeImpl::GetLength(double& length) {
  QRVISpecObject_var parameter;
  GetLengthParm(parameter);
  return ReadStored(parameter, length);
}

HRESULT QRVSmPredefinedFlangeImpl::GetRadius(double& radius) {
  QRVISpecObject_var parameter;
  GetRadiusParm(parameter);
  return ReadStored(parameter, radius);
}

// A flange on a plane support measures its angle from the plane: the position's relative angle is
// added, and the position's status is the answer.
HRESULT QRVSmPredefinedFlangeImpl::GetAngle(double& angle) {
  QRVISpecObject_var parameter;
  GetAngleParm(parameter);
  const HRESULT read = ReadStored(parameter, angle);
  if (FAILED(read) || !IsFlangeOnPlane()) return read;
  double offset = 0;
  double relative = 0;
  const HRESULT position = GetPlaneSupportPosition(offset, relative);
  angle += relative;
  return position;
}

HRESULT QRVSmPredefinedFlangeImpl::SetLengthParm(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Length, parameter);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetAngleParm(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Angle, parameter);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetRadiusParm(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Radius, parameter);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetLength(double length) {
  QRVISpecObject_var parameter;
  GetLengthParm(parameter);
  return WriteStored(parameter, length);
}

HRESULT QRVSmPredefinedFlangeImpl::SetAngle(double angle) {
  QRVISpecObject_var parameter;
  GetAngleParm(parameter);
  return WriteStored(parameter, angle);
}

HRESULT QRVSmPredefinedFlangeImpl::SetRadius(double radius) {
  QRVISpecObject_var parameter;
  GetRadiusParm(parameter);
  return WriteStored(parameter, radius);
}

HRESULT QRVSmPredefinedFlangeImpl::GetAngleType(int& type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!Feature()) return S_OK;
  const std::optional<int> stored =
      access ? ReadInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_AngleType)
             : std::nullopt;
  type = InRange(stored, 0, 1) ? *stored : Unset;
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetLengthType(int& type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  const std::optional<int> stored =
      ReadInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_LengthType);
  type = InRange(stored, 0, 3) ? *stored : Unset;
  return type == Unset ? E_FAIL : S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetTrimType(int& type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  const std::optional<int> stored =
      ReadInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_TrimType);
  type = InRange(stored, 0, 2) ? *stored : Unset;
  return type == Unset ? E_FAIL : S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetSupportType(int& type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  const std::optional<int> stored =
      ReadInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_SupportType);
  if (InRange(stored, 0, 1)) type = *stored;
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetAngleType(int type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_AngleType, type);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetLengthType(int type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_LengthType, type);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetTrimType(int type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_TrimType, type);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::SetSupportType(int type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_SupportType, type);
  return S_OK;
}

// Stored 0 is +1, stored 1 is -1; anything else reads as 0.
HRESULT QRVSmPredefinedFlangeImpl::SetOrientation(int orientation) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const int stored = orientation == 1 ? StoredPlusOne : orientation == -1 ? StoredMinusOne : Unset;
  WriteInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Orientation, stored);
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetOrientation(int& orientation) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  const int stored =
      ReadInteger(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_Orientation).value_or(Unset);
  orientation = stored == StoredPlusOne ? 1 : stored == StoredMinusOne ? -1 : 0;
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::GetPlaneSupport(QRVISpecObject_var& support) {
  support = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  support = ReadObject(access.Get(), Keys::GetKeyPredefinedFlangePredefinedFlange_PlaneSupport);
  return support ? S_OK : E_FAIL;
}

HRESULT QRVSmPredefinedFlangeImpl::GetThicknessParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!parameters) return E_FAIL;
  if (FAILED(parameters->GetThicknessParm(parameter))) parameter = nullptr;
  return parameter ? S_OK : E_FAIL;
}

// --- Derived values

int QRVSmPredefinedFlangeImpl::Type() {
  int type = Unset;
  GetType(type);
  return type;
}

bool QRVSmPredefinedFlangeImpl::HasPlaneSupport() {
  QRVISpecObject_var support;
  GetPlaneSupport(support);
  return support != nullptr;
}

double QRVSmPredefinedFlangeImpl::Thickness() {
  double thickness = 0;
  GetThickness(thickness);
  return thickness;
}

HRESULT QRVSmPredefinedFlangeImpl::GetOpeningAngle(double& angle) {
  double degrees = 0;
  GetAngle(degrees);
  int angleType = Unset;
  GetAngleType(angleType);
  angle = degrees * QRVDegreeToRadian;
  if (angleType == 1) angle = QRVPI - angle;
  return S_OK;
}

namespace {

double TearDropTurn(double radius, double length) { return QRVPI + 2 * std::atan(radius / length); }

}  // namespace

double QRVSmPredefinedFlangeImpl::BendAngle() {
  double opening = 0;
  GetOpeningAngle(opening);
  int angleType = Unset;
  GetAngleType(angleType);
  double radius = 0;
  double length = 0;
  GetRadius(radius);
  GetLength(length);
  switch (Type()) {
    case QRVSmNumFlange:
      return HasPlaneSupport() && angleType == 0 ? opening : QRVPI - opening;
    case QRVSmHemFlange:
      return QRVPI;
    case QRVSmTearDropFlange:
      return TearDropTurn(radius, length);
    default:
      return 0;
  }
}

// The bend develops on the neutral fibre, K T from its inner face.
HRESULT QRVSmPredefinedFlangeImpl::GetBendLength(double& length) {
  const int type = Type();
  if (type < QRVSmNumFlange || type > QRVSmTearDropFlange) return S_OK;
  double radius = 0;
  double kFactor = 0;
  GetRadius(radius);
  GetKFactor(kFactor);
  length = (radius + kFactor * Thickness()) * BendAngle();
  return S_OK;
}

// Before the level, a bend without radius and K factor is given the K factor that develops it to a third
// of pi times the resolution.
HRESULT QRVSmPredefinedFlangeImpl::GetKFactor(double& kFactor) {
  QRVSmFlangeImpl::GetKFactor(kFactor);
  if (QRVIZLPSoftConfiguration_var(GetImpl()) &&
      QRVZLPSoftwareConfiguration(Configuration().Get()).GetLevel() >= KFactorAsReadLevel)
    return S_OK;
  const double resolution = Resolution();
  double radius = 0;
  GetRadius(radius);
  if (kFactor > resolution || radius > resolution) return S_OK;
  double opening = 0;
  GetOpeningAngle(opening);
  double length = 0;
  GetLength(length);
  double turn = 0;
  switch (Type()) {
    case QRVSmNumFlange:
      turn = QRVPI - opening;
      break;
    case QRVSmHemFlange:
      turn = QRVPI;
      break;
    case QRVSmTearDropFlange:
      turn = TearDropTurn(radius, length);
      break;
    default:
      return S_OK;
  }
  kFactor = (resolution * QRVPI / 3 / turn - radius) / Thickness();
  return S_OK;
}

// --- Checks

// Only a flange measured from its edge has an angle to check: from the angle resolution up to a flat
// continuation of the support, whichever way the angle is counted.
HRESULT QRVSmPredefinedFlangeImpl::CheckAngle() {
  const QRVISmPredefinedFlange_var self(GetImpl());
  const QRVGeoFactory_var factory = Factory();
  if (!self || !factory) return E_FAIL;
  if (Type() != QRVSmNumFlange || HasPlaneSupport()) return S_OK;
  const double resolution = factory->GetTolerance().GetResolution(QRVTolerance::Angle) * QRVRadianToDegree;
  double angle = 0;
  GetAngle(angle);
  int angleType = Unset;
  GetAngleType(angleType);
  // Written so that an angle that is not a number fails both.
  if (angleType == 1 && !(angle >= resolution && angle <= 180)) return E_FAIL;
  if (angleType == 0 && !(angle >= 0 && angle <= 180 - resolution)) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmPredefinedFlangeImpl::IsProfileCollapsed(int& collapsed) {
  const int type = Type();
  if (type < QRVSmNumFlange || type > QRVSmTearDropFlange) return S_OK;
  double leg = 0;
  double radius = 0;
  GetLegLength(leg);
  GetRadius(radius);
  if (leg == 0 && radius == 0) {
    collapsed = 1;
    return S_OK;
  }
  if (type != QRVSmTearDropFlange) return S_OK;
  // The leg's end seen from the support: it must stay at least one thickness above it.
  const double thickness = Thickness();
  const double beta = 2 * std::atan(radius / leg);
  if (thickness - CollapseMargin > (1 + std::cos(beta)) * (radius + thickness) - leg * std::sin(beta))
    collapsed = 1;
  return S_OK;
}

// --- The profile as the flange reads it

HRESULT QRVSmPredefinedFlangeImpl::SetProfile(const QRVISpecObject_var& profile) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access = Access();
  if (!profile || !feature || !access) return E_FAIL;
  QRVISpecObject_var current;
  GetProfile(current);
  // A new profile stands under the feature, in its feature list where it has one.
  if (!current) {
    if (const QRVISpecAttrKey_var list = access->GetAttrKey(ProfileList))
      access->SetSpecObject(list.Get(), profile.Get());
    else if (const QRVINewDescendants_var children{feature.Get()};
             children && !children->IsChild(profile.Get()))
      children->AddChild(profile.Get());
  }
  WriteObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Profile, profile);
  return S_OK;
}

namespace {

QRVWire* FirstWireOf(const QRVBody_var& body) {
  return body && body->GetDomainCount() ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

}  // namespace

HRESULT QRVSmPredefinedFlangeImpl::GetProfileStartVertex(QRVVertex*& vertex) {
  vertex = nullptr;
  QRVWire* wire = FirstWireOf(ProfileBody());
  if (!wire) return E_FAIL;
  QRVVertex* last = nullptr;
  wire->GetExtremities(vertex, last);
  return vertex ? S_OK : E_FAIL;
}

HRESULT QRVSmPredefinedFlangeImpl::GetProfileStartDirection(QRVVertex*& vertex, bool& startsAtFirstExtremity,
                                                            QRVMathVector& direction) {
  startsAtFirstExtremity = true;
  vertex = nullptr;
  QRVWire* wire = FirstWireOf(ProfileBody());
  if (!wire) return E_FAIL;
  QRVVertex* last = nullptr;
  QRVMathDirection tangent;
  QRVMathDirection lastTangent;
  wire->GetExtremities(vertex, last, &tangent, &lastTangent);
  if (!vertex) return E_FAIL;
  direction = tangent;
  direction.Normalize();
  return S_OK;
}

// The generated profile is one tangent chain unless its constraints failed; nothing else is checked.
HRESULT QRVSmPredefinedFlangeImpl::CheckProfile(int& diagnostic) {
  const QRVBody_var body = ProfileBody();
  if (!body) return S_OK;
  const QRVListPtrQRVCell edges = body->GetAllCells(1);
  if (edges.Size() < 2) return S_OK;
  QRVListPtrQRVCell chain;
  PropagateTangentEdges(Factory(), QRVEdge_var(static_cast<QRVEdge*>(edges[1])), body, Feature(), chain);
  if (chain.Size() + 1 != edges.Size()) diagnostic = QRVSmFlangeProfileNotTangentContinuous;
  return S_OK;
}
