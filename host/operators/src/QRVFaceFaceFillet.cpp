// The ribbon between two supports, each a plane or a cylinder. Its axis is where the two surfaces offset by
// the radius towards their centres meet, or the given axis for the spine form between planes. Every point of
// the axis at the distance r from both supports is the centre of a circle tangent to both, so the ribbon is
// the cylinder (equal distances all along) or the cone (distances growing along the axis, apex on both
// planes) about that axis, cut square at its two ends. Its frame is left-handed, so that its natural normal
// points to the axis and the face has the sign 1 on it.
//
// Along the axis the ribbon runs over the stretch where its contact lines lie on the supports: the shorter
// stretch at an end of relimitation mode 1, the longer at an end of mode 0. The spine form also keeps
// within the spine.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Line.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <optional>

#include "QRVCellBuild.h"
#include "QRVFilletBuild.h"
#include "QRVHybSplit.h"
#include "QRVOperatorKit.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"

namespace {

// The 3D curve of a lateral edge drawn in the developed ribbon is approximated to this, well within the
// kernel's own tolerance of edges on faces.
constexpr double DevelopedTolerance = 1e-9;

using Support = QRVDynFaceFaceFilletRibbon::Support;

// A support that is one plane or one cylinder: its faces, a point and its oriented normal N there. On a
// cylinder N is radial, pointing away from the axis when outward is 1.
struct FilletSupport {
  struct Cylinder {
    QRVMathPoint origin;
    QRVMathDirection axis;
    double radius;
    short outward;
  };
  const Support* input = nullptr;
  std::vector<QRVSupportFace> faces;
  QRVMathPoint point;
  QRVMathVector normal;
  std::optional<Cylinder> cylinder;

  QRVMathVector NormalAt(const QRVMathPoint& p) const {
    if (!cylinder) return normal;
    const QRVMathPoint foot = cylinder->origin + ((p - cylinder->origin) * cylinder->axis) * cylinder->axis;
    return cylinder->outward * QRVMathDirection(p - foot);
  }
  // N turned to the side of the centre.
  QRVMathVector Centreward() const { return input->side * normal; }
  QRVMathVector CentrewardAt(const QRVMathPoint& p) const { return input->side * NormalAt(p); }
  // The signed distance of a point from the plane, positive on the side of the centre.
  double Height(const QRVMathPoint& p) const { return Centreward() * (p - point); }
};

FilletSupport FilletSupportOf(const Support& support) {
  if (!support.body || !support.shell || support.faces.Size() == 0) QRV_FILLET_FAIL(MissingSupport);
  if (support.side != 1 && support.side != -1) QRV_OPERATOR_FAIL(BadArgument);
  FilletSupport planar{&support, {}, {}, {}, std::nullopt};
  const double angle = QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle);
  for (QRVFace* face : support.faces) {
    if (!face) continue;
    short sign = 1;
    support.shell->Locate(face, &sign);
    QRVSurface* surface = face->GetSurface();
    const bool plane = surface->IsATypeOf(QRVTypeCode::Plane);
    if (!plane && !surface->IsATypeOf(QRVTypeCode::Cylinder)) QRV_FILLET_FAIL(SupportNotPlanar);
    planar.faces.emplace_back(*face, sign == -1 ? -1 : 1);
    const QRVMathPoint point = face->GetOwnPoint();
    const QRVMathVector normal = planar.faces.back().Normal(point);
    std::optional<FilletSupport::Cylinder> cylinder;
    if (!plane) {
      const auto& own = static_cast<const QRVCylinder&>(*surface);
      const QRVMathAxis axis = own.GetAxis();
      const QRVMathPoint foot = axis.GetOrigin() + ((point - axis.GetOrigin()) * axis.GetThirdDirection()) *
                                                       axis.GetThirdDirection();
      cylinder = FilletSupport::Cylinder{axis.GetOrigin(), axis.GetThirdDirection(), own.GetRadius(),
                                         short(normal * (point - foot) > 0 ? 1 : -1)};
    }
    if (planar.faces.size() == 1) {
      planar.point = point;
      planar.normal = normal;
      planar.cylinder = cylinder;
      continue;
    }
    // All on one plane, or on one cylinder with N on the same side.
    const bool same =
        plane ? !planar.cylinder &&
                    std::abs(planar.normal * (point - planar.point)) <= QRVOperatorResolution() &&
                    (planar.normal ^ normal).Norm() <= angle && planar.normal * normal > 0
              : planar.cylinder &&
                    std::abs(planar.cylinder->radius - cylinder->radius) <= QRVOperatorResolution() &&
                    (planar.cylinder->axis ^ cylinder->axis).Norm() <= angle &&
                    ((cylinder->origin - planar.cylinder->origin) ^ planar.cylinder->axis).Norm() <=
                        QRVOperatorResolution() &&
                    planar.cylinder->outward == cylinder->outward;
    if (!same) QRV_FILLET_FAIL(SupportNotPlanar);
  }
  if (planar.faces.empty()) QRV_FILLET_FAIL(MissingSupport);
  return planar;
}

// The axis of the ribbon and the way its section grows: at the axial coordinate s from the origin the
// section is the circle of radius radius0 + s tanGamma about origin + s K, which touches support i at its
// point in the direction towards[i].
struct RibbonAxis {
  QRVMathPoint origin;  // a point of the axis; the apex on a cone
  QRVMathDirection K;
  double radius0 = 0;
  double tanGamma = 0;  // 0 on a cylinder
  QRVMathDirection towards[2];

  bool IsCone() const { return tanGamma != 0; }
  double Radius(double s) const { return radius0 + s * tanGamma; }
  QRVMathPoint Centre(double s) const { return origin + s * K; }
  QRVMathPoint Contact(int support, double s) const { return Centre(s) + Radius(s) * towards[support]; }
  double Station(const QRVMathPoint& point) const { return (point - origin) * K; }
};

// The direction from the axis to the contact on a plane of that centreward normal: against the normal,
// across the axis.
QRVMathDirection Towards(const QRVMathVector& centreward, const QRVMathDirection& K) {
  return QRVMathDirection(-(centreward - (centreward * K) * K));
}

// Two supports and a radius: the line where both planes, offset by r towards their centres, meet.
RibbonAxis TwoPlaneAxis(const FilletSupport (&supports)[2], double r) {
  const QRVMathVector n1 = supports[0].Centreward(), n2 = supports[1].Centreward();
  const QRVMathVector along = n1 ^ n2;
  if (along.Norm() <= QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle))
    QRV_FILLET_FAIL(ParallelSupports);
  const double h1 = r + n1 * (supports[0].point - QRVMathPoint()),
               h2 = r + n2 * (supports[1].point - QRVMathPoint());
  const double c = n1 * n2, det = 1 - c * c;
  RibbonAxis axis;
  axis.K = QRVMathDirection(along);
  axis.origin = QRVMathPoint() + ((h1 - c * h2) / det) * n1 + ((h2 - c * h1) / det) * n2;
  // Near the supports, so that the ribbon's own coordinates stay small.
  axis.origin = axis.origin + axis.Station(supports[0].point) * axis.K;
  axis.radius0 = r;
  for (int i : {0, 1}) axis.towards[i] = Towards(supports[i].Centreward(), axis.K);
  return axis;
}

// The kernel's quadric of a support offset by r towards the centre.
gp_Pln OffsetPlane(const FilletSupport& support, double r) {
  return gp_Pln(ToKernel(support.point + r * support.Centreward()), ToKernelDir(support.normal));
}
std::optional<gp_Cylinder> OffsetCylinder(const FilletSupport& support, double r) {
  const FilletSupport::Cylinder& cylinder = *support.cylinder;
  const double radius = cylinder.radius + support.input->side * cylinder.outward * r;
  if (radius <= QRVOperatorResolution()) return std::nullopt;
  return gp_Cylinder(gp_Ax3(ToKernel(cylinder.origin), ToKernelDir(cylinder.axis)), radius);
}

// With a cylinder among the supports: the lines where the offset quadrics meet (IntAna_QuadQuadGeo), each
// parallel to the cylinder's axis, as candidate axes. The contact with a cylinder is the foot of the axis
// on it, radially.
std::vector<RibbonAxis> QuadricAxes(const FilletSupport (&supports)[2], double r) {
  const double tolerance = QRVOperatorResolution() * 1e-3;
  IntAna_QuadQuadGeo intersection;
  const auto cylinderOf = [&](int i) { return OffsetCylinder(supports[i], r); };
  if (!supports[0].cylinder || !supports[1].cylinder) {
    const int c = supports[0].cylinder ? 0 : 1;
    const auto cylinder = cylinderOf(c);
    if (!cylinder) return {};
    intersection.Perform(OffsetPlane(supports[1 - c], r), *cylinder, tolerance, tolerance);
  } else {
    const auto first = cylinderOf(0), second = cylinderOf(1);
    if (!first || !second) return {};
    intersection.Perform(*first, *second, tolerance);
  }
  std::vector<RibbonAxis> axes;
  if (!intersection.IsDone()) return axes;
  for (int i = 1; i <= intersection.NbSolutions(); ++i) {
    if (intersection.TypeInter() != IntAna_Line) break;
    const gp_Lin line = intersection.Line(i);
    RibbonAxis axis;
    axis.origin = FromKernel(line.Location());
    axis.K = QRVMathDirection(FromKernel(line.Direction()));
    axis.radius0 = r;
    for (int k : {0, 1}) {
      const FilletSupport& support = supports[k];
      QRVMathVector towards = -support.Centreward();
      if (support.cylinder) {
        const QRVMathPoint foot =
            support.cylinder->origin +
            ((axis.origin - support.cylinder->origin) * support.cylinder->axis) * support.cylinder->axis;
        // From the centre to the nearest point of the cylinder, which lies on its radius through the centre.
        const QRVMathDirection radial(axis.origin - foot);
        towards = (foot + support.cylinder->radius * radial) - axis.origin;
      }
      axis.towards[k] = QRVMathDirection(towards - (towards * axis.K) * axis.K);
    }
    axes.push_back(axis);
  }
  return axes;
}

// The first edge of a body.
QRVEdge* FirstEdge(const QRVBody* body) {
  if (!body) return nullptr;
  const auto edges = body->GetAllCells(1);
  return edges.Size() ? static_cast<QRVEdge*>(edges[1]) : nullptr;
}

// The spine form: the axis body's line, with the distance from the supports growing along it.
RibbonAxis SpineAxis(const FilletSupport (&supports)[2], const QRVBody* axisBody) {
  const QRVEdge* edge = FirstEdge(axisBody);
  if (!edge) QRV_FILLET_FAIL(BadAxis);
  const QRVMathPoint a = edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
                     b = edge->GetVertex(QRVEdge::End)->GetMathPoint();
  if (a.DistanceTo(b) <= QRVOperatorResolution()) QRV_FILLET_FAIL(BadAxis);
  QRVMathDirection U(b - a);
  const double resolution = QRVOperatorResolution();
  const double climb = supports[0].Centreward() * U;
  if (std::abs(climb - supports[1].Centreward() * U) > resolution / a.DistanceTo(b) ||
      std::abs(supports[0].Height(a) - supports[1].Height(a)) > resolution)
    QRV_FILLET_FAIL(BadAxis);

  RibbonAxis axis;
  if (std::abs(climb) * a.DistanceTo(b) <= resolution) {
    axis.origin = a;
    axis.K = U;
    axis.radius0 = supports[0].Height(a);
  } else {
    axis.K = climb > 0 ? U : QRVMathDirection(-U);
    const double sine = std::abs(climb);
    axis.origin = a - (supports[0].Height(a) / sine) * axis.K;
    axis.tanGamma = sine / std::sqrt(1 - sine * sine);
  }
  if (axis.Radius(axis.Station(a)) <= resolution) QRV_FILLET_FAIL(BadAxis);
  for (int i : {0, 1}) axis.towards[i] = Towards(supports[i].Centreward(), axis.K);
  return axis;
}

// The stations between which the contact line through two points lies on the faces, or none. A contact
// point's station is that of its section.
std::optional<std::pair<double, double>> StationsOnFaces(const RibbonAxis& axis, const QRVMathPoint& p0,
                                                         const QRVMathPoint& p1,
                                                         const std::vector<QRVSupportFace>& faces) {
  QRVMathBox box;
  for (const QRVSupportFace& face : faces) box.AddInBox(face.Box());
  const double reach = 2 * (box.GetLow().DistanceTo(box.GetHigh()) + box.GetCenter().DistanceTo(p0)) + 1;
  const QRVMathDirection direction(p1 - p0);
  const gp_Lin line(ToKernel(p0), ToKernelDir(direction));
  const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(line, -reach, reach);
  std::optional<std::pair<double, double>> stations;
  for (const QRVSupportFace& face : faces) {
    BRepAlgoAPI_Common common(edge, face.Twin());
    common.SetNonDestructive(true);
    common.Build();
    if (!common.IsDone()) QRV_FILLET_FAIL(KernelFillet);
    for (TopExp_Explorer vertices(common.Shape(), TopAbs_VERTEX); vertices.More(); vertices.Next()) {
      const QRVMathPoint point = FromKernel(BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())));
      const double s = axis.Station(point);
      stations =
          stations ? std::pair{std::min(stations->first, s), std::max(stations->second, s)} : std::pair{s, s};
    }
  }
  return stations;
}

// The stations at which the contact edges end, end 1 first. A square end has one station for both; an end
// run to the longer support with a linear or curved shape lets each contact run to the end of its own
// support.
struct Ends {
  double station[2][2];  // [end][support]
  int shape[2];          // the max option of each end
  double Low() const { return std::min({station[0][0], station[0][1], station[1][0], station[1][1]}); }
  double High() const { return std::max({station[0][0], station[0][1], station[1][0], station[1][1]}); }
};

Ends RibbonEnds(const QRVDynFaceFaceFilletRibbon& ribbon, const FilletSupport (&supports)[2],
                const RibbonAxis& axis, const QRVMathDirection& along) {
  std::pair<double, double> ranges[2];
  for (int i : {0, 1}) {
    const auto stations = StationsOnFaces(axis, axis.Contact(i, 0), axis.Contact(i, 1), supports[i].faces);
    if (!stations) QRV_FILLET_FAIL(SupportsApart);
    ranges[i] = *stations;
  }
  double first = -QRVMathInfinite, last = QRVMathInfinite;
  if (QRVDomain* spine = ribbon.GetSpine()) {
    first = QRVMathInfinite, last = -QRVMathInfinite;
    for (QRVCell* vertex : spine->GetAllCells(0)) {
      const double s = axis.Station(static_cast<QRVVertex*>(vertex)->GetMathPoint());
      first = std::min(first, s);
      last = std::max(last, s);
    }
  }
  // End 1 is the first along the direction of the contact edges.
  const bool rising = along * axis.K >= 0;
  Ends ends{};
  for (int end : {0, 1}) {
    const int number = end ? QRVDynFilletRibbon::SecondEnd : QRVDynFilletRibbon::FirstEnd;
    const bool atLow = (end == 0) == rising;
    const double own[2] = {atLow ? ranges[0].first : ranges[0].second,
                           atLow ? ranges[1].first : ranges[1].second};
    const bool outer = ribbon.GetRelimitationMode(number) == QRVDynFilletRibbon::ToLonger;
    // The outer of the two ends runs to the longer support, the inner stops at the shorter.
    const double longer = atLow ? std::min(own[0], own[1]) : std::max(own[0], own[1]);
    const double shorter = atLow ? std::max(own[0], own[1]) : std::min(own[0], own[1]);
    ends.shape[end] = outer ? ribbon.GetMaxOption(number) : QRVDynFilletRibbon::Square;
    for (int support : {0, 1}) {
      double s = ends.shape[end] != QRVDynFilletRibbon::Square ? own[support] : outer ? longer : shorter;
      s = std::clamp(s, first, last);
      ends.station[end][support] = s;
    }
  }
  for (int support : {0, 1}) {
    if (std::abs(ends.station[1][support] - ends.station[0][support]) <= QRVOperatorResolution() ||
        (ends.station[1][support] > ends.station[0][support]) != rising)
      QRV_FILLET_FAIL(SupportsApart);
  }
  if (axis.IsCone() && axis.Radius(ends.Low()) <= QRVOperatorResolution()) QRV_FILLET_FAIL(BadAxis);
  return ends;
}

class RibbonBuilder {
 public:
  RibbonBuilder(QRVBody& body, const RibbonAxis& axis, const Ends& ends)
      : _body(body), _factory(*body.GetFactory()), _axis(axis), _ends(ends) {
    // The contact at u = 0 is the one from which the other lies clockwise about K, so that the frame
    // (towards[first], J, K) is left-handed.
    const QRVMathVector turn = axis.towards[0] ^ axis.towards[1];
    _first = turn * axis.K < 0 ? 0 : 1;
    const QRVMathDirection& from = axis.towards[_first];
    const QRVMathDirection& to = axis.towards[1 - _first];
    _J = QRVMathDirection(to - (to * from) * from);
    _angle = std::atan2((from ^ to).Norm(), from * to);
  }

  // The unit tangent of the ribbon at the contact with a support, across the ribbon away from it.
  QRVMathVector Across(int support) const {
    const QRVMathDirection& from = _axis.towards[_first];
    if (support == _first) return _J;
    return std::sin(_angle) * from - std::cos(_angle) * _J;
  }

  QRVFace* Face(QRVEdge* (&contacts)[2], QRVEdge* (&laterals)[2]) {
    for (int end : {0, 1})
      for (int support : {0, 1})
        _vertices[support][end] = _body.CreateVertex(_axis.Contact(support, _ends.station[end][support]));
    for (int support : {0, 1}) {
      QRVVertex& start = *_vertices[support][0];
      QRVVertex& end = *_vertices[support][1];
      contacts[support] = QRVCellBuild::Segment(_body, start, end);
    }
    QRVSurface& surface = *Surface();
    for (int end : {0, 1}) laterals[end] = Lateral(end, surface);
    std::vector<QRVSignedEdge> loop{
        {contacts[_first], 1}, {laterals[1], 1}, {contacts[1 - _first], -1}, {laterals[0], -1}};
    if (QRVCellBuild::ParameterArea(surface, loop) < 0) loop = QRVCellBuild::Reversed(loop);
    return QRVCellBuild::Face(_body, surface, 1, {QRVCellBuild::Loop(_body, loop)});
  }

 private:
  QRVMathAxis Frame(const QRVMathPoint& origin) const {
    return QRVMathAxis(origin, _axis.towards[_first], _J, _axis.K);
  }

  // From the first contact to the other: the arc of the end's section at a square end, else the line or
  // the curve tangent to both contact edges in the developed ribbon.
  QRVEdge* Lateral(int end, QRVSurface& surface) {
    QRVVertex& from = *_vertices[_first][end];
    QRVVertex& to = *_vertices[1 - _first][end];
    const double s = _ends.station[end][_first];
    if (std::abs(_ends.station[end][1 - _first] - s) <= QRVOperatorResolution()) {
      const QRVMathPlane plane(_axis.Centre(s), _axis.towards[_first], _J);
      QRVCircle* circle = _factory.CreateCircle(plane, _axis.Radius(s), 0, _angle);
      return QRVCellBuild::Edge(_body, *circle, {0, _angle}, from, to);
    }
    const double v0 = V(s), v1 = V(_ends.station[end][1 - _first]);
    Handle(Geom2d_Curve) developed;
    double last = 1;
    if (_ends.shape[end] == QRVDynFilletRibbon::Curved) {
      TColgp_Array1OfPnt2d poles(1, 4);
      poles(1) = {0, v0};
      poles(2) = {0, v0 + (v1 - v0) / 3};
      poles(3) = {_angle, v0 + 2 * (v1 - v0) / 3};
      poles(4) = {_angle, v1};
      developed = new Geom2d_BezierCurve(poles);
    } else {
      const gp_Vec2d span(_angle, v1 - v0);
      developed = new Geom2d_Line(gp_Pnt2d(0, v0), gp_Dir2d(span));
      last = span.Magnitude();
    }
    return QRV_KERNEL([&]() -> QRVEdge* {
      TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(developed, surface.Kernel().surface, 0, last);
      BRepLib::BuildCurves3d(edge, DevelopedTolerance);
      double low, high;
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, low, high);
      QRVCurve* object = QRVKernelBridge::Wrap(_factory, curve, {low, high});
      return QRVCellBuild::Edge(_body, *object, {low, high}, from, to);
    }());
  }

  // The surface's v at a station.
  double V(double station) const {
    return _axis.IsCone() ? station * std::sqrt(1 + _axis.tanGamma * _axis.tanGamma) : station;
  }

  // Limited to the exact span of the face.
  QRVSurface* Surface() const {
    const double low = _ends.Low(), high = _ends.High();
    if (!_axis.IsCone())
      return _factory.CreateCylinder(Frame(_axis.origin), _axis.radius0, low, high, 0, _angle);
    const double cosine = 1 / std::sqrt(1 + _axis.tanGamma * _axis.tanGamma);
    const double baseAngle = QRVPIBY2 - std::atan(_axis.tanGamma);
    return _factory.CreateCone(Frame(_axis.origin), 0, baseAngle, 0, _angle, low / cosine, high / cosine);
  }

  QRVBody& _body;
  QRVGeoFactory& _factory;
  const RibbonAxis& _axis;
  const Ends& _ends;
  int _first = 0;
  QRVMathDirection _J;
  double _angle = 0;
  QRVVertex* _vertices[2][2] = {};
};

QRVListPtrQRVGeometry FacesOf(const FilletSupport& support) {
  QRVListPtrQRVGeometry faces;
  for (const QRVSupportFace& face : support.faces) faces.Append(&face.Face());
  return faces;
}

// The faces of the support that hold the middle of the edge, else all of them.
QRVListPtrQRVGeometry HoldingFaces(const FilletSupport& support, const QRVEdge& edge) {
  QRVListPtrQRVGeometry faces;
  for (QRVFace* face : QRVFacesHolding(edge.GetOwnPoint(), support.faces)) faces.Append(face);
  return faces.Size() ? faces : FacesOf(support);
}

void LinkOnSupport(QRVEdge& edge, const FilletSupport& support) {
  double low, high;
  const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
  QRVResultBuilder::Link(edge, QRVStretchCarriers(curve, low, high, support.faces));
  for (QRVVertex* vertex : {edge.GetVertex(QRVEdge::Start), edge.GetVertex(QRVEdge::End)})
    QRVResultBuilder::Link(*vertex, QRVLowestCarriers(vertex->GetMathPoint(), support.faces));
}

// Bodies a build makes for its own use: removed from the factory when the build is done, on every road
// out. Their domains may live on in the result.
class Scratch {
 public:
  explicit Scratch(QRVGeoFactory& factory) : _factory(factory) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    for (QRVBody* body : _bodies) _factory.Remove(body);
  }
  QRVBody* Add(QRVBody* body) {
    if (body) _bodies.push_back(body);
    return body;
  }

 private:
  QRVGeoFactory& _factory;
  std::vector<QRVBody*> _bodies;
};

// Segmentation mode 0: the support split along the contact line by the plane square to it there, keeping
// the side away from the ribbon. The plane's normal T x N points to the right of the contact edge, which
// is the side kept when the ribbon lies on its left (code 1).
void TrimSupport(QRVBody& result, const FilletSupport& support, QRVEdge& contact, int code,
                 const QRVJournalWriter& journal, const QRVTopData& topData) {
  QRVGeoFactory& factory = *result.GetFactory();
  Scratch scratch(factory);
  QRVBody* shell = scratch.Add(factory.CreateBody());
  shell->AddDomain(*support.input->shell);
  const QRVMathPoint start = contact.GetVertex(QRVEdge::Start)->GetMathPoint();
  const QRVMathBox box = shell->GetBoundingBox();
  const double reach = box.GetLow().DistanceTo(box.GetHigh()) + box.GetCenter().DistanceTo(start) + 1;
  QRVPlane* plane = factory.CreatePlane(
      QRVMathPlane(start, QRVCellBuild::RunningTangent({&contact, 1}), support.NormalAt(start)));
  const QRVSurLimits limits(-reach, reach, -reach, reach);
  QRVTopData quiet(topData.GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(&factory, &quiet, plane, &limits));
  skin->Run();
  QRVBody* cutter = scratch.Add(skin->GetResult());
  QRVKBWJournalList orders;
  QRVTopData local(topData.GetSoftwareConfiguration(), &orders);
  std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShell(
      &factory, &local, shell, cutter, code == 1 ? QRVHybSelectionLeft : QRVHybSelectionRight));
  split->Run();
  if (QRVBody* trimmed = scratch.Add(split->GetResult()))
    for (QRVDomain* domain : trimmed->GetDomains()) result.AddDomain(*domain);
  journal.Include(orders);
}

// An end of the ribbon cut by the shell that the caller's function gives: P ends the contact edge on the
// first support, A points across the ribbon there, B is that support's normal, and the side tells whether
// A x B points away from the ribbon.
struct EndingCut {
  QRVCreateEndingShellFunction function;
  void* context;
  QRVVertex* end;    // of the first contact edge, at this end
  QRVVertex* inner;  // its other end, on the side that stays
  QRVMathVector across, normal, outwards;
  int number;
  QRVBody* reference;
};

// Cuts the ribbon body in place and follows the contact edges to their images. False when the shell does
// not cut the ribbon, which then keeps its square end.
bool CutEnd(QRVBody*& ribbon, const EndingCut& cut, std::vector<QRVCell*> (&images)[2],
            const QRVTopData& topData, Scratch& scratch) {
  QRVGeoFactory& factory = *ribbon->GetFactory();
  QRVShell* shell = nullptr;
  QRVFace* face = nullptr;
  QRVSurParam param;
  QRVMathVector direction;
  const unsigned char side = ((cut.across ^ cut.normal) * cut.outwards) > 0 ? 1 : 0;
  const HRESULT rc =
      cut.function(topData.GetSoftwareConfiguration(), cut.context, cut.end->GetMathPoint(), cut.across,
                   cut.normal, cut.number, side, cut.reference, ribbon, shell, face, param, direction);
  if (rc < 0 || !shell) QRV_FILLET_FAIL(BadEndingShell);
  QRVBody* cutter = scratch.Add(factory.CreateBody());
  cutter->AddDomain(*shell);
  QRVKBWJournalList orders;
  QRVTopData local(topData.GetSoftwareConfiguration(), &orders);
  std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShellWithKeepRemove(&factory, &local, ribbon, cutter));
  split->SetSelectedCells({}, {cut.inner});
  split->Run();
  QRVBody* kept = scratch.Add(split->GetResult());
  // A split that meets nothing gives nothing.
  if (!kept) return false;
  const bool cutAcross = kept->GetAllCells(2).Size() != ribbon->GetAllCells(2).Size() ||
                         std::abs(QRVBodyArea(*kept) - QRVBodyArea(*ribbon)) > QRVOperatorResolution();
  for (auto& list : images) {
    std::vector<QRVCell*> next;
    for (QRVCell* cell : list) {
      if (kept->Contains(cell)) next.push_back(cell);
      QRVListPtrQRVGeometry lasts;
      orders.FindLasts(cell, lasts);
      for (QRVGeometry* last : lasts)
        if (auto* edge = dynamic_cast<QRVEdge*>(last); edge && kept->Contains(edge)) next.push_back(edge);
    }
    list = next;
  }
  ribbon = kept;
  return cutAcross;
}

}  // namespace

QRVFilletContacts QRVBuildFaceFaceFillet(QRVBody& result, const QRVDynFaceFaceFilletRibbon& ribbon,
                                         const QRVJournalWriter& journal, const QRVTopData& topData) {
  const FilletSupport supports[2] = {FilletSupportOf(ribbon.GetSupport(1)),
                                     FilletSupportOf(ribbon.GetSupport(2))};
  const bool planes = !supports[0].cylinder && !supports[1].cylinder;
  RibbonAxis axis;
  if (ribbon.GetFilletTool() == 1 || ribbon.GetAxis()) {
    if (!planes) QRV_FILLET_FAIL(SupportNotPlanar);
    axis = SpineAxis(supports, ribbon.GetAxis());
  } else {
    if (ribbon.GetRadii().Size() == 0 || !ribbon.GetRadii()[1]) QRV_FILLET_FAIL(MissingRadius);
    const double radius = ribbon.GetRadii()[1]->GetValue();
    if (radius <= QRVOperatorResolution()) QRV_FILLET_FAIL(MissingRadius);
    if (planes) {
      axis = TwoPlaneAxis(supports, radius);
    } else {
      // The first candidate whose contacts lie on both supports.
      const std::vector<RibbonAxis> candidates = QuadricAxes(supports, radius);
      const auto onBoth =
          std::find_if(candidates.begin(), candidates.end(), [&](const RibbonAxis& candidate) {
            for (int i : {0, 1})
              if (!StationsOnFaces(candidate, candidate.Contact(i, 0), candidate.Contact(i, 1),
                                   supports[i].faces))
                return false;
            return true;
          });
      if (onBoth == candidates.end()) QRV_FILLET_FAIL(SupportsApart);
      axis = *onBoth;
    }
  }
  // The contact edges run along N1 x N2, the normals turned to their sides at the contacts.
  const QRVMathVector crossing =
      supports[0].CentrewardAt(axis.Contact(0, 0)) ^ supports[1].CentrewardAt(axis.Contact(1, 0));
  if (crossing.Norm() <= QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle))
    QRV_FILLET_FAIL(ParallelSupports);
  const QRVMathDirection along(crossing);
  const Ends ends = RibbonEnds(ribbon, supports, axis, along);

  QRVGeoFactory& factory = *result.GetFactory();
  // The ribbon is built in a body of its own, cut at its ends there, and its domains go into the result.
  Scratch scratch(factory);
  QRVBody* ribbonBody = scratch.Add(factory.CreateBody());
  RibbonBuilder builder(*ribbonBody, axis, ends);
  QRVEdge* contacts[2];
  QRVEdge* laterals[2];
  QRVFace* face = builder.Face(contacts, laterals);
  ribbonBody->AddDomain(*QRVCellBuild::Shell(*ribbonBody, {face}));

  QRVFilletContacts out;
  int codes[2];
  for (int i : {0, 1}) {
    const QRVMathVector left =
        supports[i].NormalAt(contacts[i]->GetOwnPoint()) ^ QRVCellBuild::RunningTangent({contacts[i], 1});
    codes[i] = left * builder.Across(i) > 0 ? 1 : -1;
  }
  std::vector<QRVCell*> images[2] = {{contacts[0]}, {contacts[1]}};
  for (int end : {0, 1}) {
    const int number = end ? QRVDynFilletRibbon::SecondEnd : QRVDynFilletRibbon::FirstEnd;
    void* context = nullptr;
    const QRVCreateEndingShellFunction ending = ribbon.GetEndingShell(&context);
    if (!ending || ribbon.GetRelimitationMode(number) != QRVDynFilletRibbon::ToShorter) continue;
    const EndingCut cut{ending,
                        context,
                        contacts[0]->GetVertex(end ? QRVEdge::End : QRVEdge::Start),
                        contacts[0]->GetVertex(end ? QRVEdge::Start : QRVEdge::End),
                        builder.Across(0),
                        supports[0].NormalAt(contacts[0]->GetOwnPoint()),
                        end ? QRVMathVector(along) : -QRVMathVector(along),
                        number,
                        ribbon.GetSupport(1).body};
    if (!CutEnd(ribbonBody, cut, images, topData, scratch)) out.relimitedAsExpected = false;
  }

  QRVListPtrQRVGeometry supportFaces = FacesOf(supports[0]);
  supportFaces.Append(FacesOf(supports[1]));
  for (QRVDomain* domain : ribbonBody->GetDomains()) result.AddDomain(*domain);
  for (QRVCell* cell : ribbonBody->GetAllCells(2)) journal.Created(supportFaces, cell);
  for (QRVCell* cell : ribbonBody->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    int support = -1;
    for (int i : {0, 1})
      if (std::find(images[i].begin(), images[i].end(), cell) != images[i].end()) support = i;
    if (support < 0) {
      journal.Created(supportFaces, edge);
      continue;
    }
    journal.Created(HoldingFaces(supports[support], *edge), edge, support + 1);
    if (ribbon.GetSegmentationMode(support + 1) != QRVDynNoTrim) LinkOnSupport(*edge, supports[support]);
    out.edges[support].push_back(edge);
    out.sides[support].push_back(codes[support]);
  }
  for (int i : {0, 1})
    if (ribbon.GetSegmentationMode(i + 1) == QRVDynTrim && !out.edges[i].empty())
      TrimSupport(result, supports[i], *out.edges[i].front(), codes[i], journal, topData);
  return out;
}
