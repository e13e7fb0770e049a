// The sweep: the profile's curves moved rigidly to each station of the guide, and the grid of cells
// assembled by hand. A straight guide translates the profile and a circular one turns it about its axis,
// so every copy, rail and face is analytic.
#include "sheet/QRVFrFTopologicalSweep.h"

#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_SurfaceOfRevolution.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <cmath>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <vector>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVRuledFace.h"
#include "QRVSheetCells.h"
#include "QRVSheetErrors.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
// Consecutive guide edges must be tangent within this angle.
constexpr double kTangentAngle = 1e-6;

[[noreturn]] void FailAt(QRVGeoFactory& factory, const char* key, const QRVMathPoint& where) {
  QRVBody* location = factory.CreateBody();
  QRVDomain* domain = location->CreateDomain(0);
  domain->AddCell(*location->CreateVertex(where));
  location->AddDomain(*domain);
  QRVSheetFail(key, {location}, __FILE__, __LINE__);
}

// The guide as a motion: a straight one translates, a circular one turns about its axis. Stations are
// lengths along a straight guide and angles about a circular one, rising along the guide wire.
struct Guide {
  bool circular = false;
  gp_Ax1 axis;  // the line of a straight guide, the axis of a circular one, both along g
  double radius = 0;

  double Station(const gp_Pnt& point) const {
    if (!circular) return gp_Vec(axis.Location(), point).Dot(gp_Vec(axis.Direction()));
    gp_Ax2 frame(axis.Location(), axis.Direction());
    return ElCLib::Parameter(gp_Circ(frame, 1), point);
  }
  gp_Trsf Motion(double from, double to) const {
    gp_Trsf motion;
    if (circular)
      motion.SetRotation(axis, to - from);
    else
      motion.SetTranslation(gp_Vec(axis.Direction()) * (to - from));
    return motion;
  }
  // The direction of travel at a point.
  gp_Dir Tangent(const gp_Pnt& point) const {
    if (!circular) return axis.Direction();
    const gp_Vec radial(axis.Location(), point);
    return gp_Vec(axis.Direction()).Crossed(radial);
  }
};

struct ProfileEdge {
  QRVEdge* edge;
  short runSign;  // the edge's sign on its curve times its sign in the wire: its copies run along p
};

class Sweeper {
 public:
  Sweeper(QRVGeoFactory& factory, QRVKBWJournalList* journal, QRVBody& guide, QRVBody& profile)
      : _factory(factory), _journal(journal), _result(factory.CreateBody()) {
    ReadGuide(guide);
    ReadProfile(profile);
  }

  void Place(const gp_Trsf& placement) { _placement = placement; }
  void Limit(double nearLimit, double farLimit, QRVVertex* nearVertex, QRVVertex* farVertex) {
    _stations.front().at = nearLimit, _stations.front().vertex = nearVertex;
    _stations.back().at = farLimit, _stations.back().vertex = farVertex;
    std::vector<Station> kept{_stations.front()};
    for (std::size_t k = 1; k + 1 < _stations.size(); ++k)
      if (_stations[k].at > nearLimit + Resolution() && _stations[k].at < farLimit - Resolution())
        kept.push_back(_stations[k]);
    kept.push_back(_stations.back());
    _stations = kept;
  }

  const Guide& GetGuide() const { return _guide; }
  double StationOfProfile() const {
    return _guide.Station(Placed(_profile.vertices.front()->GetMathPoint()));
  }
  gp_Pnt Placed(const QRVMathPoint& point) const { return ToKernel(point).Transformed(_placement); }

  QRVBody* Run() {
    const double start = StationOfProfile();
    std::vector<std::vector<QRVVertex*>> corners;
    std::vector<std::vector<QRVEdge*>> copies;
    const bool closed = _closed && _stations.size() > 2;
    for (std::size_t k = 0; k < _stations.size(); ++k) {
      if (closed && k + 1 == _stations.size()) {
        corners.push_back(corners.front());
        copies.push_back(copies.front());
        break;
      }
      const gp_Trsf motion = _guide.Motion(start, _stations[k].at).Multiplied(_placement);
      corners.push_back(CopyVertices(motion, _stations[k]));
      copies.push_back(CopyEdges(motion, corners.back(), _stations[k]));
    }
    QRVShell* shell = _result->CreateShell();
    for (std::size_t k = 1; k < _stations.size(); ++k) {
      QRVEdge* guideEdge = _stations[k].edge;
      std::vector<QRVEdge*> rails;
      for (std::size_t j = 0; j < corners[k].size(); ++j) {
        if (j > 0 && corners[k][j] == corners[k][0]) {
          rails.push_back(rails.front());
          continue;
        }
        rails.push_back(Rail(*corners[k - 1][j], *corners[k][j], _stations[k - 1].at, _stations[k].at));
        Created({guideEdge, _profile.vertices[j]}, rails.back());
      }
      for (std::size_t i = 0; i < _profile.edges.size(); ++i) {
        const gp_Trsf halfway =
            _guide.Motion(_stations[k - 1].at, (_stations[k - 1].at + _stations[k].at) / 2);
        QRVFace* face = Face(*copies[k - 1][i], *rails[i], *copies[k][i], *rails[i + 1], halfway);
        shell->AddCell(*face, 1);
        Created({guideEdge, _profile.edges[i].edge}, face);
      }
    }
    _result->AddDomain(*shell);
    return _result;
  }

 private:
  struct Station {
    double at;
    QRVVertex* vertex;  // the guide or limit vertex there
    QRVEdge* edge;      // the guide edge that ends there, null at the start
  };
  struct Profile {
    std::vector<ProfileEdge> edges;
    std::vector<QRVVertex*> vertices;
  };

  void ReadGuide(QRVBody& body) {
    auto* wire = body.GetDomainCount() ? dynamic_cast<QRVWire*>(body.GetDomain(1)) : nullptr;
    if (!wire || wire->GetCellCount() == 0) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, nullptr);
    _closed = wire->IsClosed();
    const QRVHalfEdgeLoop halves = QRVHalfEdgesOf(*wire);
    const Handle(Geom_Curve)& first = halves.front().edge->GetEdgeCurve()->GetCurve()->Kernel().curve;
    const gp_Pnt origin = ToKernel(halves.front().From()->GetMathPoint());
    if (const auto line = Handle(Geom_Line)::DownCast(first)) {
      _guide.axis = gp_Ax1(origin, gp_Dir(ToKernel(QRVMidTangent(halves.front()))));
    } else if (const auto circle = Handle(Geom_Circle)::DownCast(first)) {
      // The axis points so that the wire turns counter-clockwise about it.
      gp_Ax1 axis = circle->Axis();
      const gp_Vec along = ToKernel(QRVMidTangent(halves.front()));
      const gp_Vec radial(circle->Location(), ToKernel(QRVMidPoint(*halves.front().edge)));
      if (gp_Vec(axis.Direction()).Crossed(radial).Dot(along) < 0) axis.Reverse();
      _guide.axis = axis;
      _guide.circular = true;
      _guide.radius = circle->Radius();
    } else {
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, halves.front().edge);
    }
    // Stations rise along the wire; a closed circular guide ends one turn after it starts.
    double previous = -QRVMathInfinite;
    _stations.push_back({_guide.Station(origin), halves.front().From(), nullptr});
    QRVMathDirection before;
    for (std::size_t index = 0; index < halves.size(); ++index) {
      const QRVHalfEdge& half = halves[index];
      const QRVCrvLimits range = half.edge->GetParamRange();
      const QRVMathDirection startTangent(
          half.sign * half.edge->GetTangent(half.sign > 0 ? range.GetLow() : range.GetHigh()));
      if (index > 0 && before.GetAngleTo(startTangent) > kTangentAngle)
        FailAt(_factory, QRVSheetKey::SweepGuideCorner, half.From()->GetMathPoint());
      before = QRVMathDirection(half.sign *
                                half.edge->GetTangent(half.sign > 0 ? range.GetHigh() : range.GetLow()));
      CheckOnGuide(*half.edge);
      double at = _guide.Station(ToKernel(half.To()->GetMathPoint()));
      previous = _stations.back().at;
      while (_guide.circular && at <= previous + 1e-12) at += 2 * QRVPI;
      _stations.push_back({at, half.To(), half.edge});
    }
  }

  void CheckOnGuide(const QRVEdge& edge) const {
    const Handle(Geom_Curve)& curve = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
    const gp_Pnt middle = ToKernel(QRVMidPoint(edge));
    bool fits = false;
    if (const auto line = Handle(Geom_Line)::DownCast(curve); line && !_guide.circular)
      fits = gp_Lin(_guide.axis).Distance(middle) <= Resolution() &&
             line->Position().Direction().IsParallel(_guide.axis.Direction(), kTangentAngle);
    if (const auto circle = Handle(Geom_Circle)::DownCast(curve); circle && _guide.circular)
      fits = circle->Location().Distance(_guide.axis.Location()) <= Resolution() &&
             circle->Axis().IsParallel(_guide.axis, kTangentAngle) &&
             std::abs(circle->Radius() - _guide.radius) <= Resolution();
    if (!fits) FailAt(_factory, QRVSheetKey::SweepGuideCorner, edge.GetPointAt(QRVEdge::Start));
  }

  void ReadProfile(QRVBody& body) {
    auto* wire = body.GetDomainCount() ? dynamic_cast<QRVWire*>(body.GetDomain(1)) : nullptr;
    if (!wire || wire->GetCellCount() == 0) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, nullptr);
    const QRVHalfEdgeLoop halves = QRVHalfEdgesOf(*wire);
    _profile.vertices.push_back(halves.front().From());
    for (const QRVHalfEdge& half : halves) {
      _profile.edges.push_back({half.edge, static_cast<short>(half.edge->GetSign() * half.sign)});
      _profile.vertices.push_back(half.To());
    }
  }

  std::vector<QRVVertex*> CopyVertices(const gp_Trsf& motion, const Station& station) {
    std::vector<QRVVertex*> vertices;
    for (QRVVertex* vertex : _profile.vertices) {
      // A closed profile ends on its first vertex, and so do its copies.
      if (vertex == _profile.vertices.front() && !vertices.empty()) {
        vertices.push_back(vertices.front());
        continue;
      }
      const gp_Pnt point = ToKernel(vertex->GetMathPoint()).Transformed(motion);
      if (_guide.circular && gp_Lin(_guide.axis).Distance(point) <= Resolution())
        FailAt(_factory, QRVSheetKey::SweepProfileTooFar, FromKernel(point));
      vertices.push_back(_result->CreateVertex(FromKernel(point)));
      Created({vertex, station.vertex}, vertices.back());
    }
    return vertices;
  }

  // A copy keeps its source's parameter and runs along p.
  std::vector<QRVEdge*> CopyEdges(const gp_Trsf& motion, const std::vector<QRVVertex*>& corners,
                                  const Station& station) {
    std::vector<QRVEdge*> edges;
    for (std::size_t i = 0; i < _profile.edges.size(); ++i) {
      const ProfileEdge& source = _profile.edges[i];
      QRVCurve& curve = *source.edge->GetEdgeCurve()->GetCurve();
      const Handle(Geom_Curve) moved =
          Handle(Geom_Curve)::DownCast(curve.Kernel().curve->Transformed(motion));
      QRVCurve* copy = QRVKernelBridge::Wrap(_factory, moved, curve.GetLimits());
      const QRVCrvLimits range = source.edge->GetParamRange();
      const double from = source.runSign > 0 ? range.GetLow() : range.GetHigh();
      const double to = source.runSign > 0 ? range.GetHigh() : range.GetLow();
      edges.push_back(QRVNewEdge(*_result, *_factory.CreateEdgeCurve(*copy, range), source.runSign,
                                 *corners[i], from, *corners[i + 1], to));
      Created({source.edge, station.vertex}, edges.back());
    }
    return edges;
  }

  QRVEdge* Rail(QRVVertex& from, QRVVertex& to, double fromAt, double toAt) {
    if (!_guide.circular) return QRVNewSegment(*_result, from, to);
    const gp_Pnt start = ToKernel(from.GetMathPoint());
    const gp_Pnt centre = ElCLib::Value(ElCLib::Parameter(gp_Lin(_guide.axis), start), gp_Lin(_guide.axis));
    const double radius = centre.Distance(start);
    const gp_Ax2 frame(centre, _guide.axis.Direction(), gp_Vec(centre, start));
    QRVCurve* circle = QRVKernelBridge::Wrap(_factory, new Geom_Circle(frame, radius), {0, 2 * QRVPI});
    return QRVNewEdge(*_result, *_factory.CreateEdgeCurve(*circle, {0, toAt - fromAt}), 1, from, 0, to,
                      toAt - fromAt);
  }

  // The surface swept by a copy of a profile edge over one guide edge.
  Handle(Geom_Surface) Swept(const QRVEdge& copy) const {
    const Handle(Geom_Curve)& curve = copy.GetEdgeCurve()->GetCurve()->Kernel().curve;
    if (!_guide.circular) {
      const gp_Dir g = _guide.axis.Direction();
      if (const auto line = Handle(Geom_Line)::DownCast(curve)) {
        const gp_Vec normal = gp_Vec(line->Position().Direction()).Crossed(gp_Vec(g));
        if (normal.Magnitude() <= kTangentAngle)
          QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&copy));
        return new Geom_Plane(
            gp_Ax3(line->Position().Location(), gp_Dir(normal), line->Position().Direction()));
      }
      if (const auto circle = Handle(Geom_Circle)::DownCast(curve);
          circle && circle->Axis().IsParallel(gp_Ax1(gp_Pnt(), g), kTangentAngle))
        return new Geom_CylindricalSurface(gp_Ax3(circle->Position()), circle->Radius());
      return new Geom_SurfaceOfLinearExtrusion(curve, g);
    }
    // An arc in a plane through the axis turns into a torus, or a sphere when centred on the axis.
    if (const auto circle = Handle(Geom_Circle)::DownCast(curve);
        circle && circle->Axis().Direction().IsNormal(_guide.axis.Direction(), kTangentAngle) &&
        gp_Pln(circle->Location(), circle->Axis().Direction()).Distance(_guide.axis.Location()) <=
            Resolution()) {
      const gp_Lin axis(_guide.axis);
      const gp_Pnt centre = ElCLib::Value(ElCLib::Parameter(axis, circle->Location()), axis);
      const double major = centre.Distance(circle->Location());
      if (major <= Resolution())
        return new Geom_SphericalSurface(gp_Ax3(centre, _guide.axis.Direction()), circle->Radius());
      return new Geom_ToroidalSurface(
          gp_Ax3(centre, _guide.axis.Direction(), gp_Vec(centre, circle->Location())), major,
          circle->Radius());
    }
    const Handle(Geom_SurfaceOfRevolution) revolution = new Geom_SurfaceOfRevolution(curve, _guide.axis);
    GeomAdaptor_SurfaceOfRevolution adaptor(new GeomAdaptor_Curve(curve), _guide.axis);
    switch (adaptor.GetType()) {
      case GeomAbs_Plane:
        return new Geom_Plane(adaptor.Plane());
      case GeomAbs_Cylinder:
        return new Geom_CylindricalSurface(adaptor.Cylinder());
      case GeomAbs_Cone:
        return new Geom_ConicalSurface(adaptor.Cone());
      case GeomAbs_Sphere:
        return new Geom_SphericalSurface(adaptor.Sphere());
      case GeomAbs_Torus:
        return new Geom_ToroidalSurface(adaptor.Torus());
      default:
        return Handle(Geom_Surface)(revolution);
    }
  }

  // N = p x g, with the loop: the copy at the start along p, the rail at its end, the copy at the end
  // against p and the rail at its start against g. The motion carries the start copy half-way along the
  // guide edge, to the middle of the face.
  QRVFace* Face(QRVEdge& startCopy, QRVEdge& firstRail, QRVEdge& endCopy, QRVEdge& lastRail,
                const gp_Trsf& halfway) {
    const Handle(Geom_Surface) kernel = Swept(startCopy);
    const QRVMathPoint middle = QRVMidPoint(startCopy);
    // P-curves are made on the turn nearest the middle of the surface's limits, so the limits are first
    // a window of one turn about the face in each closed direction (v closes on a torus), and then
    // exactly its span. The window is centred on the middle of the face, across the profile and along
    // the guide: centred on the start copy, a face that turns half a circle would end on the window's
    // edge, where either turn is as near, and its end copy could take its p-curve a turn away from the
    // rest of its loop. A face that turns a whole circle starts and ends on one copy, which is the
    // window's centre.
    const double large = QRVGetDefaultTolerance().GetModelSize();
    QRVSurface* surface = QRVKernelBridge::Wrap(_factory, kernel, {-large, large, -large, large});
    if (kernel->IsUPeriodic() || kernel->IsVPeriodic()) {
      const gp_Pnt centre = &startCopy == &endCopy ? ToKernel(middle) : ToKernel(middle).Transformed(halfway);
      GeomAPI_ProjectPointOnSurf foot(centre, kernel);
      double u = 0, v = 0;
      if (foot.NbPoints()) foot.LowerDistanceParameters(u, v);
      const auto window = [large](bool closed, double at) {
        return closed ? std::pair{at - QRVPI, at + QRVPI} : std::pair{-large, large};
      };
      const auto [u0, u1] = window(kernel->IsUPeriodic(), u);
      const auto [v0, v1] = window(kernel->IsVPeriodic(), v);
      surface->SetLimits({u0, u1, v0, v1});
    }
    const gp_Vec p = ToKernel(QRVMidTangent({&startCopy, 1}));
    const gp_Vec g = gp_Vec(_guide.Tangent(ToKernel(middle)));
    const QRVMathVector normal = FromKernel(p.Crossed(g));
    QRVFace* face = _result->CreateFace();
    face->SetSurface(*surface, QRVSignFor(*surface, middle, normal));
    face->AddLoop(*QRVNewLoop(*_result, {{&startCopy, 1}, {&lastRail, 1}, {&endCopy, -1}, {&firstRail, -1}}));
    surface->SetLimits(face->GetLimits());
    return face;
  }

  void Created(std::initializer_list<QRVGeometry*> parents, QRVCell* cell) {
    if (!_journal) return;
    QRVListPtrQRVGeometry from;
    for (QRVGeometry* parent : parents)
      if (parent) from.Append(parent);
    _journal->ReportCreation(from, cell);
  }

  QRVGeoFactory& _factory;
  QRVKBWJournalList* _journal;
  QRVBody* _result;
  Guide _guide;
  bool _closed = false;
  std::vector<Station> _stations;
  Profile _profile;
  gp_Trsf _placement;
};

QRVVertex* FirstVertex(QRVBody* body) {
  if (!body) return nullptr;
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  return vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1]);
}
}  // namespace

QRVFrFTopologicalSweep::QRVFrFTopologicalSweep(QRVGeoFactory* factory, const QRVTopData* topData,
                                               QRVBody* guide, QRVBody* profile)
    : QRVTopOperator(factory, topData), _guide(guide), _profile(profile) {
  AddInputObject(guide, Referred);
  AddInputObject(profile, Referred);
}

void QRVFrFTopologicalSweep::SetLimits(const QRVListPtrQRVBody& startPair, const QRVListPtrQRVBody& endPair) {
  _startPair = startPair;
  _endPair = endPair;
}

HRESULT QRVFrFTopologicalSweep::GetPositioning(QRVMathVector& tangent, QRVMathVector& normal,
                                               QRVMathVector& binormal, QRVMathPoint& origin) const {
  if (!_guide || !_profile || !GetFactory()) return E_FAIL;
  try {
    Sweeper sweeper(*GetFactory(), nullptr, *_guide, *_profile);
    const double station = sweeper.StationOfProfile();
    const Guide& guide = sweeper.GetGuide();
    gp_Pnt point = guide.axis.Location().Translated(gp_Vec(guide.axis.Direction()) * station);
    if (guide.circular) {
      const gp_Ax2 frame(guide.axis.Location(), guide.axis.Direction());
      point = ElCLib::Value(station, gp_Circ(frame, guide.radius));
    }
    const gp_Dir along = guide.Tangent(point);
    gp_Dir up = guide.circular ? guide.axis.Direction() : gp_Ax2(point, along).XDirection();
    if (_reference)
      for (QRVCell* cell : _reference->GetAllCells(2)) {
        const auto* face = static_cast<QRVFace*>(cell);
        const QRVSurParam uv = face->GetSurface()->GetParam(FromKernel(point));
        if (face->GetSurface()->EvalPoint(uv).DistanceTo(FromKernel(point)) <= Resolution()) {
          up = ToKernelDir(face->GetOwnNormal(uv));
          break;
        }
      }
    tangent = FromKernel(along);
    normal = FromKernel(up);
    binormal = tangent ^ normal;
    origin = FromKernel(point);
  } catch (const QRVException&) {
    return E_FAIL;
  }
  return S_OK;
}

int QRVFrFTopologicalSweep::RunOperator() {
  SetResult(nullptr);
  if (!_guide || !_profile || !GetFactory()) return 0;
  Sweeper sweeper(*GetFactory(), GetJournal(), *_guide, *_profile);
  if (_mode == 1) {
    QRVMathVector tangent, normal, binormal;
    QRVMathPoint origin;
    if (SUCCEEDED(GetPositioning(tangent, normal, binormal, origin))) {
      const QRVMathAxis target(origin, tangent, normal, binormal);
      sweeper.Place(ToKernel(QRVMathTransformation(_axis, target)));
    }
  }
  // The sweep runs from the first entry of the second pair to the second entry of the first.
  if (_startPair.Size() >= 2 && _endPair.Size() >= 1) {
    QRVVertex* nearLimit = FirstVertex(_endPair[1]);
    QRVVertex* farLimit = FirstVertex(_startPair[2]);
    if (nearLimit && farLimit) {
      const Guide& guide = sweeper.GetGuide();
      sweeper.Limit(guide.Station(ToKernel(nearLimit->GetMathPoint())),
                    guide.Station(ToKernel(farLimit->GetMathPoint())), nearLimit, farLimit);
    }
  }
  QRVBody* result = sweeper.Run();
  result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}

QRVFrFTopologicalSweep* QRVCreateFrFTopologicalSweep(QRVGeoFactory* factory, const QRVTopData* topData,
                                                     QRVBody* guide, QRVBody* profile) {
  if (!factory || !guide || !profile) return nullptr;
  return new QRVFrFTopologicalSweep(factory, topData, guide, profile);
}
