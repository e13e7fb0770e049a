// Lengths along a wire. The wire is walked in running order; a point's abscissa is the length from the wire's
// start to its foot on the first edge that holds it, and a point at an abscissa is found on the edge that
// spans it, wrapped round a closed wire and carried on along the end tangent past an open end.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <cmath>
#include <vector>

#include "QRVCellBuild.h"
#include "QRVKernelBridge.h"
#include "QRVTopMeasures.h"

namespace {

const double Resolution = QRVGetDefaultTolerance().GetResolution();

class WirePath {
 public:
  explicit WirePath(QRVBody* body) {
    QRV_REQUIRE_BODY(body);
    QRVDomain* domain = body->GetDomain(1);
    if (domain->GetDimension() != 1) QRV_OPERATOR_FAIL(BadArgument);
    _wire = static_cast<QRVWire*>(domain);
    for (int position = 1; position <= _wire->GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = _wire->GetEdge(position, &sign);
      Stretch stretch{edge, edge->GetParam(sign > 0 ? QRVEdge::Start : QRVEdge::End),
                      edge->GetParam(sign > 0 ? QRVEdge::End : QRVEdge::Start), _length, 0};
      stretch.length = std::abs(Along(stretch, stretch.to));
      _length += stretch.length;
      _stretches.push_back(stretch);
    }
  }

  double Length() const { return _length; }
  bool IsClosed() const { return _wire->IsClosed(); }

  // The abscissa of a point on the wire.
  double Abscissa(const QRVMathPoint& point) const {
    for (const Stretch& stretch : _stretches) {
      QRVCurve& curve = Curve(stretch);
      const double low = std::min<double>(stretch.from, stretch.to),
                   high = std::max<double>(stretch.from, stretch.to);
      const double t = InRange(curve, curve.GetParam(point), low, high);
      if (t < low - Resolution || t > high + Resolution || curve.Eval(t).DistanceTo(point) > Resolution)
        continue;
      return stretch.start + std::abs(Along(stretch, t));
    }
    QRV_OPERATOR_FAIL(NotOnWire);
  }

  QRVMathPoint PointAt(double s) const {
    if (IsClosed()) s -= std::floor(s / _length) * _length;
    if (s < 0) return Beyond(_stretches.front(), true, s);
    if (s > _length) return Beyond(_stretches.back(), false, s - _length);
    for (const Stretch& stretch : _stretches)
      if (s <= stretch.start + stretch.length || &stretch == &_stretches.back()) {
        const double sense = stretch.to < stretch.from ? -1 : 1;
        const QRVCrvParam t =
            QRVDynMassProperties1D(&Curve(stretch)).GetParam(stretch.from, sense * (s - stretch.start));
        return Curve(stretch).Eval(t);
      }
    return {};
  }

 private:
  struct Stretch {
    QRVEdge* edge;
    QRVCrvParam from, to;  // the parameters where the wire enters and leaves the edge
    double start, length;
  };
  static QRVCurve& Curve(const Stretch& stretch) { return *stretch.edge->GetEdgeCurve()->GetCurve(); }
  // The turn of a periodic curve's parameter that falls in the range, if one does.
  static double InRange(const QRVCurve& curve, double t, double low, double high) {
    const Handle(Geom_Curve)& kernel = curve.Kernel().curve;
    if (!kernel || !kernel->IsPeriodic()) return t;
    const double period = kernel->Period();
    while (t < low - Resolution) t += period;
    while (t > high + Resolution) t -= period;
    return t;
  }
  static double Along(const Stretch& stretch, const QRVCrvParam& t) {
    return QRVDynMassProperties1D(&Curve(stretch)).GetLength(stretch.from, t);
  }
  // Straight on from an open end, along the running tangent there.
  static QRVMathPoint Beyond(const Stretch& stretch, bool atStart, double overshoot) {
    const QRVCrvParam t = atStart ? stretch.from : stretch.to;
    QRVMathDirection tangent = Curve(stretch).EvalFirstDeriv(t);
    if (stretch.to < stretch.from) tangent = -tangent;
    return Curve(stretch).Eval(t) + overshoot * tangent;
  }

  QRVWire* _wire;
  std::vector<Stretch> _stretches;
  double _length = 0;
};

}  // namespace

QRVLengthFromBodyOnWire::QRVLengthFromBodyOnWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first,
                                                 QRVBody* second, QRVBody* wire)
    : QRVTopOperator(factory, topData), _first(first), _second(second), _wire(wire) {}

int QRVLengthFromBodyOnWire::RunOperator() {
  const WirePath path(_wire);
  _distance = path.Abscissa(QRVCellBuild::PointVertex(_second)->GetMathPoint()) -
              path.Abscissa(QRVCellBuild::PointVertex(_first)->GetMathPoint());
  if (path.IsClosed() && _distance < 0) _distance += path.Length();
  return 0;
}

QRVLengthFromBodyOnWire* QRVCreateLengthFromBodyOnWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* first, QRVBody* second, QRVBody* wire) {
  return new QRVLengthFromBodyOnWire(factory, topData, first, second, wire);
}

QRVBodyFromLengthOnWire::QRVBodyFromLengthOnWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                                 QRVBody* from, double length, int mode, int)
    : QRVTopOperator(factory, topData), _wire(wire), _from(from), _length(length), _mode(mode) {}

int QRVBodyFromLengthOnWire::RunOperator() {
  GetResult();
  return 0;
}

QRVBody* QRVBodyFromLengthOnWire::GetResult() {
  if (QRVBody* made = QRVTopOperator::GetResult()) return made;
  const WirePath path(_wire);
  const double start = _from ? path.Abscissa(QRVCellBuild::PointVertex(_from)->GetMathPoint()) : 0;
  const double length = _mode == Ratio ? _length * path.Length() : _length;
  QRVBody* body = GetFactory()->CreateBody();
  QRVCellBuild::LoneVertex(*body, path.PointAt(start + length));
  // Read without Run, the body is finished here.
  SetResult(QRVFinishResult(body, GetFreezeMode()));
  return body;
}

QRVVertex* QRVBodyFromLengthOnWire::GetVertex() {
  return static_cast<QRVVertex*>(GetResult()->GetAllCells(0)[1]);
}

QRVBodyFromLengthOnWire* QRVCreateBodyFromLengthOnWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* wire, QRVBody* from, double length, int mode,
                                                       int skill) {
  return new QRVBodyFromLengthOnWire(factory, topData, wire, from, length, mode, skill);
}

QRVBodyFromLengthOnWire* QRVCreateTopPointOnWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                                 QRVBody* from, double length, int mode) {
  return new QRVBodyFromLengthOnWire(factory, topData, wire, from, length, mode);
}
