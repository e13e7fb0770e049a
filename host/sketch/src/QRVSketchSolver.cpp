// The constraints that flange profiles need, solved in closed form: an arc from the origin, tangent to
// H, followed by a tangent line, the leg. With radius r, leg length l and sweep s, the arc turns
// towards +V and ends at (r sin s, r (1 - cos s)), and the leg goes on along (cos s, sin s).
#include <cmath>
#include <numbers>

#include "QRVSketchImpl.h"

namespace {

constexpr double pi = std::numbers::pi;

// The profile's elements and dimensions, when the sketch holds that family.
struct Profile {
  QRVSketchElementImpl* arc = nullptr;
  QRVSketchElementImpl* leg = nullptr;
  const QRVSketchConstraintImpl* radius = nullptr;
  const QRVSketchConstraintImpl* length = nullptr;
  const QRVSketchConstraintImpl* angle = nullptr;
  bool parallel = false;
};

Profile Recognise(const QRVSketchImpl& sketch) {
  Profile profile;
  for (QRVSketchElementImpl* element : sketch.Elements()) {
    if (element->construction) continue;
    if (element->kind == QRV2DKind::Arc && !profile.arc) profile.arc = element;
    if (element->kind == QRV2DKind::Line && !profile.leg) profile.leg = element;
  }
  if (!profile.arc || !profile.leg) return {};
  for (const QRVSketchConstraintImpl* constraint : sketch.Constraints()) {
    if (constraint->kind == QRV2DRadius && constraint->Involves(profile.arc)) profile.radius = constraint;
    if (constraint->kind == QRV2DLength && constraint->Involves(profile.leg)) profile.length = constraint;
    if (constraint->kind == QRV2DAngle && constraint->Involves(profile.leg)) profile.angle = constraint;
    if (constraint->kind == QRV2DParallel && constraint->Involves(profile.leg)) profile.parallel = true;
  }
  if (!profile.radius || !profile.length || !(profile.angle || profile.parallel)) return {};
  return profile;
}

// The sweep that the angle between the leg and H gives. A tear drop, drawn sweeping more than a half
// turn, takes the rest of the turn.
double SweepOf(const Profile& profile) {
  if (!profile.angle) return pi;
  const double angle = profile.angle->Value();
  return profile.arc->drawnBeyondHalfTurn ? 2 * pi - angle : angle;
}

// A point coincident or concentric with an element outside the sketch lies on that element's
// projection on the sketch's plane.
void FollowOutsideElements(QRVSketchImpl& sketch) {
  const QRVMathVector h = sketch.H() / sketch.H().Norm(), v = sketch.V() / sketch.V().Norm();
  for (QRVSketchConstraintImpl* constraint : sketch.Constraints()) {
    if (constraint->kind != QRV2DCoincident && constraint->kind != QRV2DConcentric) continue;
    QRVSketchElementImpl* point = constraint->ElementOfKind(QRV2DKind::Point);
    if (!point || constraint->outside.empty()) continue;
    if (const auto at = QRVPositionOf(constraint->outside.front())) {
      const QRVMathVector offset = *at - sketch.Origin();
      point->MoveTo({offset * h, offset * v});
    }
  }
}

void SolveProfile(QRVSketchImpl& sketch) {
  const Profile profile = Recognise(sketch);
  if (!profile.arc) return;
  const double radius = profile.radius->Value();
  const double length = profile.length->Value();
  const double sweep = SweepOf(profile);
  // Dimensions that are not numbers place nothing: the profile stays as it was drawn, so that the leg
  // keeps its direction once they are numbers again.
  if (!std::isfinite(radius) || !std::isfinite(length) || !std::isfinite(sweep)) return;

  // The leg keeps the direction in which it was drawn: from the arc, or towards it.
  QRVSketchElementImpl* leg = profile.leg;
  const QRVMathPoint2D drawnEnd = profile.arc->GetEndPoint();
  const bool fromArc = leg->start->position.DistanceTo(drawnEnd) <= leg->end->position.DistanceTo(drawnEnd);

  profile.arc->SetArc({0, radius}, radius, -pi / 2, sweep);
  const QRVMathPoint2D joint = profile.arc->GetEndPoint();
  const QRVMathPoint2D tip = joint + length * QRVMathVector2D(std::cos(sweep), std::sin(sweep));
  (fromArc ? leg->start : leg->end)->position = joint;
  (fromArc ? leg->end : leg->start)->position = tip;
}

}  // namespace

void QRVSolveSketch(QRVSketchImpl& sketch) {
  SolveProfile(sketch);
  FollowOutsideElements(sketch);
}
