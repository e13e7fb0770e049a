// The three analytic maps: rigid, cylindrical and conical.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "QRVCell.h"
#include "QRVMapBends.h"
#include "QRVMapTransformationImpl.h"
#include "QRVSurface.h"

// Holds no fields of its own: what sets one rigid map apart from another lives in the base class.
class QRVMapRigid final : public QRVMapAnalyticImpl, public virtual QRVIMapRigid {
  QRV_CLASS(QRVMapRigid, QRVMapAnalyticImpl)
 public:
  using QRVMapAnalyticImpl::QRVMapAnalyticImpl;
  // Answers to the family kind as well as its own, so a test for QRVMapAnalyticType accepts the
  // rigid map and both bends alike.
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapRigidType; }
  QRVMathTransformation GetUnbendMotion() const override { return {}; }
  QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const override;
  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override;
  QRVHandle<QRVMapTransformationImpl> Copy() const override;

 protected:
  // With no values added at this level there is nothing to compare, so the argument is left
  // unread.
  bool HasSameValues(const QRVMapTransformationImpl&) const override { return true; }
};

// What both bends share: the frame, kept as given, the working bend it sets up, the bend angle, and the
// moves of the folded side, which carry the frame.
template <class Derived, class Interface, class Bend>
class QRVMapBendImpl : public QRVMapAnalyticImpl, public virtual Interface {
 public:
  using QRVMapAnalyticImpl::QRVMapAnalyticImpl;

  // The frame is stored twice, as given and as set up in the bend, and the two must change
  // together: GetFrame reads the first, the mapping the second.
  void SetFrame(const QRVMathAxis& frame) override {
    _frame = frame;
    _bend.SetFrame(frame);
  }
  QRVMathAxis GetFrame() const override { return _frame; }
  void SetAngle(double theta) override { _bend.theta = theta; }
  double GetAngle() const override { return _bend.theta; }
  // Unbends by the full bend angle. It reads the stored bend directly, without the placement that
  // WithPlacement fills in.
  QRVMathTransformation GetUnbendMotion() const override { return _bend.Unbend(_bend.theta); }

  // Pairs are appended as they come, with no check for duplicates, and either pointer may be null.
  void AddSurface(QRVSurface* surface, QRVPlane* plane) override { _surfaces.push_back({surface, plane}); }
  int GetSurfaceCount() const override { return static_cast<int>(_surfaces.size()); }
  HRESULT GetSurface(int position, QRVSurface*& surface, QRVPlane*& plane) const override {
    // Positions count from 1: with two pairs, 2 reads index 1, while 0 and 3 are refused and leave
    // both outputs untouched.
    if (position < 1 || position > GetSurfaceCount()) return E_INVALIDARG;
    surface = _surfaces[position - 1].first, plane = _surfaces[position - 1].second;
    return S_OK;
  }
  // A collection keeps the surfaces and planes while the map lives.
  void VisitBodies(const QRVGeometry::Visitor& visit) const override {
    for (const auto& [surface, plane] : _surfaces) {
      if (surface) visit(surface);
      if (plane) visit(plane);
    }
  }

  QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const override {
    // The point itself serves as the reference here, and a carrier is built for each call. To map
    // many points of one cell on a single branch, use MakeCarrier. The result is dereferenced
    // unchecked, so CarrierAt must not return null.
    return Derived::CarrierAt(WithPlacement(), mode, point)->Map(point);
  }
  // The branch, or the rigid motion that stands in, is chosen at the cell's own point.
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override {
    return Derived::CarrierAt(WithPlacement(), mode, cell.GetOwnPoint());
  }

  // The bend with the current placement.
  Bend WithPlacement() const {
    // Works on a copy, so the stored bend stays as it is and a later change of placement is picked
    // up at the next call.
    Bend bend = _bend;
    bend.placement = GetPlacement();
    return bend;
  }
  QRVHandle<QRVMapTransformationImpl> Copy() const override {
    auto copy = QRVMake<Derived>(Factory(), Configuration());
    QRVMapBendImpl& same = *copy;
    CopyCommonInto(same);
    same._frame = _frame;
    same._bend = _bend;
    // Copies the pointers only: both maps then refer to the same surfaces and planes.
    same._surfaces = _surfaces;
    return copy;
  }
  // The frame lies in folded space, so it moves with the folded side only.
  void Move(const QRVMathTransformation& motion, QRVMapSides sides) override {
    // A move of the flat side alone skips this block, but the base class below still receives it.
    if (sides != QRVMapSides::Flat) {
      _frame = motion * _frame;
      // The bend must take the same motion as the frame, or GetFrame would no longer describe the
      // bend that maps the points.
      _bend.Move(motion);
    }
    QRVMapAnalyticImpl::Move(motion, sides);
  }

 protected:
  QRVMathAxis _frame;
  // Sole store of the angle and of the derived class's own values, which have no second copy to
  // keep in step.
  Bend _bend;
  std::vector<std::pair<QRVSurface*, QRVPlane*>> _surfaces;
};

// Passes itself to the base template, which calls its static CarrierAt and creates copies of its
// type.
class QRVMapCylindric final : public QRVMapBendImpl<QRVMapCylindric, QRVIMapCylindric, QRVCylindricBend> {
  QRV_CLASS(QRVMapCylindric, QRVMapAnalyticImpl)
 public:
  using QRVMapBendImpl::QRVMapBendImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapCylindricType; }
  void SetFlatLength(double length) override { _bend.length = length; }
  double GetFlatLength() const override { return _bend.length; }
  QRVMathAxis GetTurnedFrame(double phi) const override {
    const double c = std::cos(phi), s = std::sin(phi);
    // Turns the bend's own axes, not the frame as given, about z from x towards minus y. With phi
    // at a quarter turn, c is 0 and s is 1, so the first axis becomes minus y and the second x.
    return {_bend.origin, c * _bend.x - s * _bend.y, s * _bend.x + c * _bend.y, _bend.z};
  }
  static std::unique_ptr<QRVMapCarrier> CarrierAt(const QRVCylindricBend& bend, QRVMapTransformationMode mode,
                                                  const QRVMathPoint& point);

  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  void StreamValues(QRVKBWStream& stream) const override;
  void UnStreamValues(QRVKBWStream& stream) override;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;
};

class QRVMapConic final : public QRVMapBendImpl<QRVMapConic, QRVIMapConic, QRVConicBend> {
  QRV_CLASS(QRVMapConic, QRVMapAnalyticImpl)
 public:
  using QRVMapBendImpl::QRVMapBendImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapConicType; }
  void SetHalfAngle(double beta) override { _bend.beta = beta; }
  double GetHalfAngle() const override { return _bend.beta; }
  // Derived from the bend at each call, so it follows SetHalfAngle and has no setter.
  double GetSectorAngle() const override { return _bend.Sigma(); }
  static std::unique_ptr<QRVMapCarrier> CarrierAt(const QRVConicBend& bend, QRVMapTransformationMode mode,
                                                  const QRVMathPoint& point);

  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  void StreamValues(QRVKBWStream& stream) const override;
  void UnStreamValues(QRVKBWStream& stream) override;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;
};

// The carriers of the two bends, for a cell whose middle chose the branch.
std::unique_ptr<QRVMapCarrier> QRVMakeCylindricCarrier(const QRVCylindricBend& bend,
                                                       QRVMapTransformationMode mode, double reference);
std::unique_ptr<QRVMapCarrier> QRVMakeConicCarrier(const QRVConicBend& bend, QRVMapTransformationMode mode,
                                                   double reference);
