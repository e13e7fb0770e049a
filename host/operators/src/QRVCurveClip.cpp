#include "QRVCurveClip.h"

#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <Extrema_ExtCC.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>

namespace {
// A parameter at which the curve meets a border, and how far from the border its point lies.
struct Crossing {
  double param, gap;
};

// The parameters of the curve, within the range, at the feet of the point that lie within the
// resolution of it.
void AddFeet(const Handle(Geom_Curve) & curve, double low, double high, const gp_Pnt& point,
             std::vector<Crossing>& params) {
  GeomAPI_ProjectPointOnCurve feet(point, curve, low, high);
  for (int i = 1; i <= feet.NbPoints(); ++i)
    if (feet.Distance(i) <= QRVOperatorResolution()) params.push_back({feet.Parameter(i), feet.Distance(i)});
  for (const double end : {low, high})
    if (const double gap = curve->Value(end).Distance(point); gap <= QRVOperatorResolution())
      params.push_back({end, gap});
}

// The way from the border's nearest point to the point, within the edge's range.
gp_Vec OffsetFrom(const Handle(Geom_Curve) & border, double edgeLow, double edgeHigh, const gp_Pnt& point) {
  gp_Pnt nearest = border->Value(edgeLow);
  if (const gp_Pnt high = border->Value(edgeHigh); point.Distance(high) < point.Distance(nearest))
    nearest = high;
  GeomAPI_ProjectPointOnCurve feet(point, border, edgeLow, edgeHigh);
  if (feet.NbPoints() > 0 && feet.LowerDistance() < point.Distance(nearest)) nearest = feet.NearestPoint();
  return gp_Vec(nearest, point);
}

// Above this sine of the angle at which a curve meets a border, the curve leaves the border by more than a
// tenth of the resolution within one resolution of the meeting, on either side: it crosses it there, at a
// place known to ten resolutions, and does not touch it.
constexpr double CrossingSine = 0.1;

// The sine of the angle at which the curve, at u, meets the border, at v; 0 where either has no tangent.
double SineOfMeeting(const Handle(Geom_Curve) & curve, double u, const Handle(Geom_Curve) & border,
                     double v) {
  const gp_Vec along = curve->DN(u, 1), other = border->DN(v, 1);
  const double lengths = along.Magnitude() * other.Magnitude();
  return lengths > 0 ? along.Crossed(other).Magnitude() / lengths : 0;
}

bool IsWholeTurn(const Handle(Geom_Curve) & curve, double low, double high) {
  return curve->IsPeriodic() && std::abs(high - low - curve->Period()) <= Precision::PConfusion();
}

// Whether the curve, from the parameter u on, runs within the resolution of the border up to one of the
// border's ends that lies on it, having touched the border at u: it then meets the border at that end,
// whose foot is a cut of its own. A curve that passes through the border at u, from one side to the
// other, crosses it there however small the angle, and the run beyond lies on the other side.
bool RunsAlongToAnEnd(const Handle(Geom_Curve) & curve, double low, double high, double u,
                      const Handle(Geom_Curve) & border, double edgeLow, double edgeHigh) {
  constexpr int Samples = 4;
  const double resolution = QRVOperatorResolution();
  const auto gap = [&](const gp_Pnt& point) { return OffsetFrom(border, edgeLow, edgeHigh, point); };
  const auto passesThrough = [&](double w) {
    // The sample behind the meeting lies beyond the range where the meeting is within a step of its end.
    // A whole turn goes on through its start, and is read there on the next turn; an open curve is read
    // at its end, or it would take a shallow crossing that near its end for a touch.
    const double step = (w - u) / Samples;
    double before = u - step;
    if (IsWholeTurn(curve, low, high)) {
      if (before < low) before += curve->Period();
      if (before > high) before -= curve->Period();
    } else {
      before = std::clamp(before, low, high);
    }
    const gp_Vec behind = gap(curve->Value(before)), ahead = gap(curve->Value(u + step));
    return behind.Magnitude() > Precision::Confusion() && ahead.Magnitude() > Precision::Confusion() &&
           behind.Dot(ahead) < 0;
  };
  for (const double end : {edgeLow, edgeHigh}) {
    GeomAPI_ProjectPointOnCurve feet(border->Value(end), curve, low, high);
    if (feet.NbPoints() == 0 || feet.LowerDistance() > resolution) continue;
    const double w = feet.LowerDistanceParameter();
    if (curve->Value(w).Distance(curve->Value(u)) <= resolution) continue;
    bool along = true;
    for (int k = 1; k < Samples && along; ++k)
      along = gap(curve->Value(u + (w - u) * k / Samples)).Magnitude() <= resolution;
    if (along && !passesThrough(w)) return true;
  }
  return false;
}

void AddEdgeCrossings(const Handle(Geom_Curve) & curve, double low, double high, const QRVEdge& edge,
                      std::vector<Crossing>& params) {
  double edgeLow = 0, edgeHigh = 0;
  const Handle(Geom_Curve) border = QRVCurveOf(edge, edgeLow, edgeHigh);
  GeomAPI_ExtremaCurveCurve extrema(curve, border, low, high, edgeLow, edgeHigh);
  if (extrema.Extrema().IsParallel()) {
    // Parallel lines or concentric circles: along the edge when they are this close, cut at its ends.
    if (extrema.Extrema().NbExt() > 0 &&
        std::sqrt(extrema.Extrema().SquareDistance(1)) > QRVOperatorResolution())
      return;
    for (const double end : {edgeLow, edgeHigh}) AddFeet(curve, low, high, border->Value(end), params);
    return;
  }
  for (int i = 1; i <= extrema.NbExtrema(); ++i) {
    if (extrema.Distance(i) > QRVOperatorResolution()) continue;
    double u = 0, v = 0;
    extrema.Parameters(i, u, v);
    // Where the curve touches the border and runs along it to the border's end, as a mitre that lies on
    // the bend's end up to the corner of its leg, the touch is loose and no crossing: the end cuts. A
    // curve that crosses the border near its end only stays within the resolution of it up to the end:
    // a circle that crosses a zone's side at 36 degrees 0.0017 from the corner, and passes 0.00098
    // outside the corner, leaves the zone at the side, not at the corner's foot beyond it.
    if (SineOfMeeting(curve, u, border, v) <= CrossingSine &&
        RunsAlongToAnEnd(curve, low, high, u, border, edgeLow, edgeHigh))
      continue;
    params.push_back({u, extrema.Distance(i)});
  }
}

// Whether a stretch at an end of the range is no piece of it. Between a border and a bound of the range,
// one within the resolution of its middle is the slack of the range beyond the border. At an end of the
// curve's own, one is no piece only when it lies within the resolution of one point, its two ends being
// one vertex: one longer, however short, is a piece, and dropping it would leave its neighbours apart by
// its length, as a side of a relief drawn 0.0014 beyond a bend's end, onto the leg, was left open there.
bool IsSlack(const Handle(Geom_Curve) & curve, const QRVStretch& stretch, double low, double high,
             QRVRangeEnds lowEnd, QRVRangeEnds highEnd) {
  const bool atLow = stretch.low == low, atHigh = stretch.high == high;
  if (!atLow && !atHigh) return false;
  if ((atLow && lowEnd == QRVRangeEnds::Own) || (atHigh && highEnd == QRVRangeEnds::Own))
    return QRVWithinResolutionOfStart(curve, stretch.low, stretch.high);
  const QRVMathPoint from = FromKernel(curve->Value(stretch.low));
  const QRVMathPoint to = FromKernel(curve->Value(stretch.high));
  const QRVMathPoint middle = FromKernel(curve->Value((stretch.low + stretch.high) / 2));
  return std::max(from.DistanceTo(middle), middle.DistanceTo(to)) <= QRVOperatorResolution();
}

// The same circle started at the parameter, so that a turn from there lies within [0, 2 pi].
Handle(Geom_Curve) RestartedAt(const Handle(Geom_Curve) & curve, double param) {
  const auto circle = Handle(Geom_Circle)::DownCast(curve);
  if (circle.IsNull()) return curve;
  gp_Circ restarted = circle->Circ();
  restarted.Rotate(restarted.Axis(), param);
  return new Geom_Circle(restarted);
}
}  // namespace

std::vector<double> QRVBorderCrossings(const Handle(Geom_Curve) & curve, double low, double high,
                                       const std::vector<const QRVSupportFace*>& faces) {
  std::vector<Crossing> params;
  // Crossings and feet are kept within the resolution of the curve only: the borders and vertices whose
  // boxes lie farther from the curve's have none.
  QRVMathBox reach;
  Bnd_Box bounds;
  BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve(curve), low, high, 0, bounds);
  if (!bounds.IsVoid()) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    bounds.Get(x0, y0, z0, x1, y1, z1);
    reach = QRVMathBox({x0, y0, z0}, {x1, y1, z1});
  }
  const double resolution = QRVOperatorResolution();
  for (const QRVSupportFace* face : faces) {
    for (const QRVSupportFace::Border& border : face->Borders())
      if (border.Reaches(reach, resolution)) AddEdgeCrossings(curve, low, high, *border.edge, params);
    for (const QRVSupportFace::Corner& corner : face->Corners())
      if (reach.IsEmpty() || reach.IsContaining(corner.point, resolution))
        AddFeet(curve, low, high, ToKernel(corner.point), params);
  }
  std::sort(params.begin(), params.end(),
            [](const Crossing& a, const Crossing& b) { return a.param < b.param; });
  // Crossings within the resolution of each other are one, at the one that lies nearest its border. Where
  // the curve touches a border, the extremum of the distance is flat and its parameter loose: a curve
  // that both touches an edge and passes through its vertex, as a mitre that ends where a bend's border
  // meets its end, is cut at the vertex, not up to the resolution short of it.
  // A run of crossings is measured from its first one.
  std::vector<Crossing> distinct;
  double first = 0;
  for (const Crossing& crossing : params) {
    if (distinct.empty() ||
        curve->Value(crossing.param).Distance(curve->Value(first)) > QRVOperatorResolution()) {
      distinct.push_back(crossing);
      first = crossing.param;
    } else if (crossing.gap < distinct.back().gap) {
      distinct.back() = crossing;
    }
  }
  std::vector<double> cuts;
  for (const Crossing& crossing : distinct) cuts.push_back(crossing.param);
  return cuts;
}

QRVCutCurve QRVCutAtBorders(const Handle(Geom_Curve) & curve, double low, double high,
                            const std::vector<const QRVSupportFace*>& faces,
                            const std::function<bool(const QRVMathPoint&)>& keep) {
  QRVCutCurve cut{curve, {}};
  std::vector<double> cuts = QRVBorderCrossings(curve, low, high, faces);
  if (IsWholeTurn(curve, low, high)) {
    // A turn is cut at its crossings only; with none, at its start and half way round.
    if (cuts.empty()) cuts = {low, (low + high) / 2};
    const double start = cuts.front();
    std::erase_if(cuts, [&](double param) {
      return param != start && curve->Value(param).Distance(curve->Value(start)) <= QRVOperatorResolution();
    });
    if (start != low) {
      cut.curve = RestartedAt(curve, start - low);
      const double shift = cut.curve == curve ? 0 : start - low;  // a circle is renumbered from its cut
      for (double& param : cuts) param -= shift;
      low = start - shift;
      high = low + curve->Period();
    }
    cuts.push_back(high);
  } else {
    // A cut within the resolution of an end takes its place: the end of a range is only a bound.
    const auto near = [&](double a, double b) {
      return curve->Value(a).Distance(curve->Value(b)) <= QRVOperatorResolution();
    };
    if (cuts.empty() || !near(cuts.front(), low)) cuts.insert(cuts.begin(), low);
    if (!near(cuts.back(), high)) cuts.push_back(high);
  }
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double middle = (cuts[i] + cuts[i + 1]) / 2;
    if (cut.curve->Value(cuts[i]).Distance(cut.curve->Value(cuts[i + 1])) <= QRVOperatorResolution() &&
        cut.curve->Value(middle).Distance(cut.curve->Value(cuts[i])) <= QRVOperatorResolution())
      continue;  // nothing between two cuts
    if (keep(FromKernel(cut.curve->Value(middle)))) cut.stretches.push_back({cuts[i], cuts[i + 1]});
  }
  return cut;
}

QRVCutCurve QRVClipToFaces(const Handle(Geom_Curve) & curve, double low, double high,
                           const std::vector<const QRVSupportFace*>& faces, QRVRangeEnds ends) {
  return QRVClipToFaces(curve, low, high, faces, ends, ends);
}

QRVCutCurve QRVClipToFaces(const Handle(Geom_Curve) & curve, double low, double high,
                           const std::vector<const QRVSupportFace*>& faces, QRVRangeEnds lowEnd,
                           QRVRangeEnds highEnd) {
  QRVCutCurve cut = QRVCutAtBorders(curve, low, high, faces, [&](const QRVMathPoint& point) {
    return std::all_of(faces.begin(), faces.end(), [&](const QRVSupportFace* face) {
      return face->SurfaceDistance(point) <= QRVOperatorResolution() && face->Holds(point);
    });
  });
  // A stretch lies in the faces only when it stays on their surfaces, not when it pierces them midway.
  std::erase_if(cut.stretches, [&](const QRVStretch& stretch) {
    if (IsSlack(cut.curve, stretch, low, high, lowEnd, highEnd)) return true;
    return std::any_of(faces.begin(), faces.end(), [&](const QRVSupportFace* face) {
      for (const double share : {0.25, 0.75}) {
        const QRVMathPoint point =
            FromKernel(cut.curve->Value(stretch.low + share * (stretch.high - stretch.low)));
        if (face->SurfaceDistance(point) > QRVOperatorResolution()) return true;
      }
      return false;
    });
  });
  return cut;
}

void QRVRangeOver(const Handle(Geom_Curve) & curve, const QRVMathBox& box, double& low, double& high) {
  const auto line = Handle(Geom_Line)::DownCast(curve);
  if (line.IsNull()) {
    low = curve->FirstParameter();
    high = curve->LastParameter();
    return;
  }
  QRVMathPoint corner[2];
  box.GetExtremities(corner[0], corner[1]);
  low = Precision::Infinite(), high = -Precision::Infinite();
  for (int i = 0; i < 8; ++i) {
    const gp_Pnt point(corner[i & 1].GetX(), corner[(i >> 1) & 1].GetY(), corner[(i >> 2) & 1].GetZ());
    const double param = ElCLib::Parameter(line->Lin(), point);
    low = std::min(low, param);
    high = std::max(high, param);
  }
  low -= QRVOperatorResolution();
  high += QRVOperatorResolution();
}
