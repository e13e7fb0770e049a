#include "QRVMapDevelop.h"

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <algorithm>
#include <cmath>
#include <string>

#include "QRVDevelopedPlane.h"
#include "QRVFaceDevelopmentStream.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapBends.h"
#include "QRVRaiseSystemError.h"

namespace {
// Coefficients that differ by less than this are equal.
constexpr double kSame = 1e-9;
// Written where the older form has its sign, a value no sign takes: the sign follows, then the record
// of the development that the map keeps.
constexpr std::int16_t kWithDevelopment = 0x100;

double Sign(int sign) { return sign == -1 ? -1 : 1; }

bool SameLimits(const QRVSurLimits& a, const QRVSurLimits& b) {
  double a0, a1, a2, a3, b0, b1, b2, b3;
  a.GetExtremities(a0, a1, a2, a3);
  b.GetExtremities(b0, b1, b2, b3);
  return std::abs(a0 - b0) <= kSame && std::abs(a1 - b1) <= kSame && std::abs(a2 - b2) <= kSame &&
         std::abs(a3 - b3) <= kSame;
}

bool SameAffine(const QRVMapAffine& x, const QRVMapAffine& y) {
  return std::abs(x.a - y.a) <= kSame && std::abs(x.b - y.b) <= kSame && std::abs(x.c - y.c) <= kSame &&
         std::abs(x.d - y.d) <= kSame && std::abs(x.tu - y.tu) <= kSame && std::abs(x.tv - y.tv) <= kSame;
}

void WriteLimits(QRVKBWStream& stream, const QRVSurLimits& limits) {
  double values[4];
  limits.GetExtremities(values[0], values[1], values[2], values[3]);
  for (const double value : values) stream.WriteDouble(value);
}

QRVSurLimits ReadLimits(QRVKBWStream& stream) {
  double values[4];
  for (double& value : values) stream.ReadDouble(value);
  return {values[0], values[1], values[2], values[3]};
}
}  // namespace

QRVMapAffine QRVMapAffine::Of(const QRVMathTransformation2D& uv) {
  const QRVMathPoint2D origin = uv * QRVMathPoint2D(0, 0);
  const QRVMathVector2D first = uv * QRVMathVector2D(1, 0), second = uv * QRVMathVector2D(0, 1);
  return {first.GetX(), second.GetX(), first.GetY(), second.GetY(), origin.GetX(), origin.GetY()};
}

QRVMapAffine QRVMapAffine::Inverse() const {
  const double det = Determinant();
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tu + ib * tv), -(ic * tu + id * tv)};
}

// Planes and elementary surfaces give their foot in closed form; any other surface is searched beyond its
// bounds by their own size, which is where the map continues.
QRVSurParam QRVDevelopLaw::Foot(const QRVMathPoint& point) const {
  double lowU, highU, lowV, highV;
  fromLimits.GetExtremities(lowU, highU, lowV, highV);
  QRVSurParam foot;
  if (dynamic_cast<const QRVPlane*>(from) || dynamic_cast<const QRVElementarySurface*>(from)) {
    foot = from->GetParam(point);
  } else {
    const double du = std::max(highU - lowU, 1.0), dv = std::max(highV - lowV, 1.0);
    GeomAPI_ProjectPointOnSurf projection;
    QRV_KERNEL(projection.Init(ToKernel(point), from->Kernel().surface, lowU - du, highU + du, lowV - dv,
                               highV + dv));
    if (projection.NbPoints()) {
      double u, v;
      projection.LowerDistanceParameters(u, v);
      foot = {u, v};
    } else {
      foot = from->GetParam(point);
    }
  }
  if (from->IsUClosed()) foot = {QRVNearestTurn(foot.GetParamU(), (lowU + highU) / 2), foot.GetParamV()};
  return foot;
}

QRVMathPoint QRVDevelopLaw::Map(const QRVMathPoint& point) const {
  const QRVSurParam foot = Foot(point);
  const double height = (point - from->EvalPoint(foot)) * QRVMathVector(from->EvalNormal(foot));
  const QRVSurParam image = Image(foot);
  return to->EvalPoint(image) + (sign * height) * QRVMathVector(to->EvalNormal(image));
}

QRVSurParam QRVDevelopLaw::Image(const QRVSurParam& foot) const {
  if (!development) return uv(foot);
  if (!backwards) {
    const gp_Pnt2d flat = development->Flat(foot.GetParamU(), foot.GetParamV());
    return {flat.X(), flat.Y()};
  }
  const QRVSurParam near = uv(foot);
  const gp_Pnt2d param =
      development->Param({foot.GetParamU(), foot.GetParamV()}, {near.GetParamU(), near.GetParamV()});
  return {param.X(), param.Y()};
}

// The derivatives of the development at the foot, or at its image when going back, where they are
// inverted.
QRVMapAffine QRVDevelopLaw::Local(const QRVSurParam& foot) const {
  if (!development) return uv;
  const QRVSurParam image = Image(foot);
  const QRVSurParam at = backwards ? image : foot;
  gp_Vec2d du, dv;
  development->Derivatives(at.GetParamU(), at.GetParamV(), du, dv);
  QRVMapAffine change{du.X(), dv.X(), du.Y(), dv.Y(), 0, 0};
  if (backwards) change = change.Inverse();
  change.tu = image.GetParamU() - change.a * foot.GetParamU() - change.b * foot.GetParamV();
  change.tv = image.GetParamV() - change.c * foot.GetParamU() - change.d * foot.GetParamV();
  return change;
}

bool QRVMapDevelop::Define(QRVSurface& surface, const QRVSurLimits& limits, QRVSurface& imageSurface,
                           const QRVSurLimits& imageLimits, const QRVMathTransformation2D& uv, int sign) {
  const QRVMapAffine affine = QRVMapAffine::Of(uv);
  if ((sign != -1 && sign != 1 && sign != 2) || std::abs(affine.Determinant()) <= kSame) return false;
  _surface = &surface, _limits = limits;
  _imageSurface = &imageSurface, _imageLimits = imageLimits;
  _uv = affine;
  _sign = sign;
  _development = QRVRememberedDevelopment::Of(imageSurface).For(surface, limits);
  return true;
}

QRVDevelopLaw QRVMapDevelop::Law(QRVMapTransformationMode mode) const {
  if (mode == FoldToUnfold)
    return {_surface, _limits, _imageSurface, _imageLimits, _uv, Sign(_sign), _development, false};
  return {_imageSurface, _imageLimits, _surface, _limits, _uv.Inverse(), Sign(_sign), _development, true};
}

// A map that reverses the parameters, or the heights, turns space inside out.
std::unique_ptr<QRVMapCarrier> QRVMapDevelop::MakeCarrier(QRVMapTransformationMode mode,
                                                          const QRVCell&) const {
  const double orientation = (_uv.Determinant() < 0 ? -1 : 1) * Sign(_sign);
  return QRVMakeDevelopCarrier(Law(mode), orientation);
}

QRVHandle<QRVMapTransformationImpl> QRVMapDevelop::Copy() const {
  auto copy = QRVMake<QRVMapDevelop>(Factory(), Configuration());
  CopyCommonInto(*copy);
  copy->_surface = _surface, copy->_limits = _limits;
  copy->_imageSurface = _imageSurface, copy->_imageLimits = _imageLimits;
  copy->_uv = _uv;
  copy->_sign = _sign;
  copy->_development = _development;
  return copy;
}

// The change of parameters holds between the moved surfaces as it does between the first ones, and so
// does the development the map keeps. A moved image plane that remembered a development remembers it
// again, of the moved surface when that was its source.
void QRVMapDevelop::Move(const QRVMathTransformation& motion, QRVMapSides sides) {
  QRVSurface* const surface = _surface;
  if (sides != QRVMapSides::Flat && _surface)
    _surface = Factory().CreateTransformedSurface(*_surface, motion);
  if (sides != QRVMapSides::Folded && _imageSurface) {
    const bool sourceMoved =
        QRVRememberedDevelopment::Of(*_imageSurface).source == surface && _surface != surface;
    QRVSurface* movedSource = sourceMoved ? _surface : nullptr;
    _imageSurface = QRVDevelopedPlane::MovedCopy(Factory(), *_imageSurface, motion, movedSource);
  }
  QRVMapTransformationImpl::Move(motion, sides);
}

void QRVMapDevelop::VisitBodies(const QRVGeometry::Visitor& visit) const {
  if (_surface) visit(_surface);
  if (_imageSurface) visit(_imageSurface);
}

// The same surface objects, or surfaces of the same parameters over the bounds; the bounds, coefficients
// and sign alike.
bool QRVMapDevelop::HasSameValues(const QRVMapTransformationImpl& other) const {
  const auto& same = static_cast<const QRVMapDevelop&>(other);
  const auto sameSurface = [](const QRVSurface* a, const QRVSurface* b, const QRVSurLimits& over) {
    return a == b || (a && b && QRVSameParameters(*a, *b, over));
  };
  return sameSurface(_surface, same._surface, _limits) &&
         sameSurface(_imageSurface, same._imageSurface, _imageLimits) && SameLimits(_limits, same._limits) &&
         SameLimits(_imageLimits, same._imageLimits) && SameAffine(_uv, same._uv) && _sign == same._sign &&
         QRVSameFaceDevelopment(_development.get(), same._development.get());
}

void QRVMapDevelop::StreamValues(QRVKBWStream& stream) const {
  stream.WriteULong(_surface->GetPersistentTag());
  WriteLimits(stream, _limits);
  stream.WriteULong(_imageSurface->GetPersistentTag());
  WriteLimits(stream, _imageLimits);
  for (const double value : {_uv.a, _uv.b, _uv.c, _uv.d, _uv.tu, _uv.tv}) stream.WriteDouble(value);
  stream.WriteShort(kWithDevelopment);
  stream.WriteShort(static_cast<std::int16_t>(_sign));
  QRVWriteFaceDevelopment(stream, _development.get());
}

void QRVMapDevelop::SkipValues(QRVKBWStream& stream) {
  std::uint32_t tag = 0;
  double value = 0;
  std::int16_t sign = 0;
  for (int side = 0; side < 2; ++side) {
    stream.ReadULong(tag);
    ReadLimits(stream);
  }
  for (int i = 0; i < 6; ++i) stream.ReadDouble(value);
  stream.ReadShort(sign);
  if (sign != kWithDevelopment) return;
  stream.ReadShort(sign);
  QRVReadFaceDevelopment(stream, nullptr);
}

// A tag that finds no surface, a sign the map cannot have or a transformation without inverse fails the
// load, and so does a development that its record or its surface cannot bear. A record of the older form
// ends at the sign, and its map keeps only what its image plane remembers.
void QRVMapDevelop::UnStreamValues(QRVKBWStream& stream) {
  auto* container = dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  const QRVGeoFactory& factory = container ? *container : Factory();
  const auto readSurface = [&](std::uint32_t& tag) {
    stream.ReadULong(tag);
    return tag ? dynamic_cast<QRVSurface*>(factory.FindObjectFromTag(tag)) : nullptr;
  };
  std::uint32_t tag = 0, imageTag = 0;
  QRVSurface* surface = readSurface(tag);
  const QRVSurLimits limits = ReadLimits(stream);
  QRVSurface* imageSurface = readSurface(imageTag);
  const QRVSurLimits imageLimits = ReadLimits(stream);
  double c[6];
  for (double& value : c) stream.ReadDouble(value);
  std::int16_t sign = 0;
  stream.ReadShort(sign);
  const bool withDevelopment = sign == kWithDevelopment;
  if (withDevelopment) stream.ReadShort(sign);
  if (!surface || !imageSurface)
    QRVRaiseSystemError("QRVSystemError_ERR_5006",
                        {QRVUnicodeString(std::to_string(surface ? imageTag : tag).c_str())}, __FILE__,
                        __LINE__);
  if (!Define(*surface, limits, *imageSurface, imageLimits, {c[0], c[1], c[2], c[3], {c[4], c[5]}}, sign))
    QRVRaiseSystemError("QRVSystemError_ERR_5007", {QRVUnicodeString(std::to_string(sign).c_str())}, __FILE__,
                        __LINE__);
  if (!withDevelopment) return;
  if (auto development = QRVReadFaceDevelopment(stream, surface)) _development = std::move(development);
}
