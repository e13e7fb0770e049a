// The prism, built directly as cells. Between the levels lo < hi along the unit direction D, every profile
// vertex gives an edge along D, every profile edge a border edge at each level on a translated copy of its
// curve, and a wall over those four edges: a plane for a line, a cylinder for a circle swept along its axis,
// otherwise an extrusion surface. A profile face also gives a cap at each level, on a translated copy of its
// surface.
//
// Each wall's sign on its surface is chosen so that its own normal is the one wanted: T x D along a wire, and
// into the face's interior (own normal x T in the loop) along a face, which is into the material whichever
// way D points. Its border then runs counter-clockwise about that normal.
#include "QRVTopPrism.h"

#include <cmath>
#include <map>

#include "QRVCellBuild.h"
#include "QRVOperatorSupport.h"

namespace {

const QRVTolerance& Tolerance = QRVGetDefaultTolerance();

enum Level { Low = 0, High = 1 };

struct Sweep {
  QRVMathDirection direction;
  double level[2];  // lo < hi
  int info[2];      // 1 at the start length, 2 at the end one
};

class PrismBuilder {
 public:
  PrismBuilder(QRVBody& body, const Sweep& sweep, const QRVJournalWriter& journal)
      : _body(body), _factory(*body.GetFactory()), _sweep(sweep), _journal(journal) {}

  // A shell of walls, in the order of the wire's edges.
  QRVShell* Walls(const QRVWire& wire) {
    std::vector<QRVFace*> walls;
    for (int position = 1; position <= wire.GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = wire.GetEdge(position, &sign);
      const QRVSignedEdge running{edge, sign};
      walls.push_back(Wall(*edge, QRVCellBuild::RunningTangent(running) ^ _sweep.direction));
    }
    return QRVCellBuild::Shell(_body, walls);
  }

  // A solid: the walls of every loop, then the caps at the start and at the end.
  QRVShell* Solid(const QRVFace& face) {
    std::vector<QRVFace*> faces;
    for (QRVLoop* loop : face.GetLoops())
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign;
        QRVEdge* edge = loop->GetEdge(position, &sign);
        const QRVMathPoint middle = edge->GetOwnPoint();
        const QRVMathVector inside = face.GetOwnNormal(face.GetSurface()->GetParam(middle)) ^
                                     QRVCellBuild::RunningTangent({edge, sign});
        faces.push_back(Wall(*edge, inside));
      }
    const int first = _sweep.info[Low] == 1 ? Low : High;
    faces.push_back(Cap(face, first));
    faces.push_back(Cap(face, 1 - first));
    return QRVCellBuild::Shell(_body, faces);
  }

  // A lone vertex gives the edge along the direction.
  QRVWire* Line(QRVVertex& vertex) {
    QRVWire* wire = QRVCellBuild::Wire(_body, {{Lateral(vertex), 1}});
    for (int level : {Low, High}) _journal.Created({&vertex}, Raised(vertex, level), _sweep.info[level]);
    return wire;
  }

 private:
  QRVVertex* Raised(QRVVertex& vertex, int level) {
    auto& raised = _vertices[&vertex];
    if (!raised[level])
      raised[level] = _body.CreateVertex(vertex.GetMathPoint() + _sweep.level[level] * _sweep.direction);
    return raised[level];
  }

  QRVEdge* Lateral(QRVVertex& vertex) {
    QRVEdge*& lateral = _laterals[&vertex];
    if (!lateral) {
      lateral = QRVCellBuild::Segment(_body, *Raised(vertex, Low), *Raised(vertex, High));
      _journal.Created({&vertex}, lateral);
    }
    return lateral;
  }

  // The copy of the edge at a level, on the same parameter range of a translated curve. It runs by rising
  // parameter, which is against the profile edge when that has the sign -1 on its curve.
  QRVEdge* Border(QRVEdge& edge, int level) {
    auto& border = _borders[&edge];
    if (!border[level]) {
      QRVCurve* curve = Translated(*edge.GetEdgeCurve()->GetCurve(), level);
      const QRVCrvLimits range = edge.GetParamRange();
      QRVVertex* low = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::Start : QRVEdge::End);
      QRVVertex* high = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::End : QRVEdge::Start);
      border[level] = QRVCellBuild::Edge(_body, *curve, range, *Raised(*low, level), *Raised(*high, level));
      _journal.Created({&edge}, border[level], _sweep.info[level]);
    }
    return border[level];
  }

  QRVCurve* Translated(QRVCurve& curve, int level) {
    QRVCurve*& copy = _curves[{&curve, level}];
    if (!copy) copy = _factory.CreateTransformedCurve(curve, Shift(level));
    return copy;
  }

  QRVMathTransformation Shift(int level) const {
    return QRVMathTransformation(_sweep.level[level] * _sweep.direction);
  }

  QRVFace* Wall(QRVEdge& edge, const QRVMathVector& wanted) {
    const QRVMathDirection& d = _sweep.direction;
    QRVVertex* lowVertex = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::Start : QRVEdge::End);
    QRVVertex* highVertex = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::End : QRVEdge::Start);
    QRVCurve& curve = *edge.GetEdgeCurve()->GetCurve();
    const QRVCrvLimits range = edge.GetParamRange();
    const QRVCrvParam middle = (range.GetLow() + range.GetHigh()) / 2;
    // The counter-clockwise border below runs about C' x D, C' the curve's own direction.
    const QRVMathVector sweepNormal = curve.EvalFirstDeriv(middle) ^ d;
    if (sweepNormal.Norm() <=
        Tolerance.GetResolution(QRVTolerance::Angle) * curve.EvalFirstDeriv(middle).Norm())
      QRV_OPERATOR_FAIL(ProfileAlongDirection);

    QRVSurface* surface = WallSurface(curve, range);
    const QRVMathPoint point = curve.Eval(middle) + (_sweep.level[Low] + _sweep.level[High]) / 2 * d;
    const QRVMathDirection natural = surface->EvalNormal(surface->GetParam(point));
    const short sign = natural * wanted >= 0 ? 1 : -1;

    std::vector<QRVSignedEdge> border{{Border(edge, Low), 1},
                                      {Lateral(*highVertex), 1},
                                      {Border(edge, High), -1},
                                      {Lateral(*lowVertex), -1}};
    if (sign * (natural * sweepNormal) < 0) border = QRVCellBuild::Reversed(border);
    QRVFace* wall = QRVCellBuild::Face(_body, *surface, sign, {QRVCellBuild::Loop(_body, border)});
    _journal.Created({&edge}, wall);
    return wall;
  }

  // Limited to the exact span of the wall.
  QRVSurface* WallSurface(QRVCurve& curve, const QRVCrvLimits& range) {
    const QRVMathDirection& d = _sweep.direction;
    const double lo = _sweep.level[Low], hi = _sweep.level[High];
    if (curve.IsATypeOf(QRVTypeCode::Line)) {
      const QRVMathPoint origin = curve.Eval(range.GetLow()) + lo * d;
      QRVPlane* plane = _factory.CreatePlane(QRVMathPlane(origin, curve.EvalFirstDeriv(range.GetLow()), d));
      QRVMathBox span;
      for (const QRVCrvParam t : {range.GetLow(), range.GetHigh()})
        for (double h : {lo, hi}) {
          const QRVSurParam uv = plane->GetParam(curve.Eval(t) + h * d);
          span.AddInBox(QRVMathPoint(uv.GetParamU(), uv.GetParamV(), 0));
        }
      plane->SetLimits(QRVSurLimits(span.GetLow().GetX(), span.GetHigh().GetX(), span.GetLow().GetY(),
                                    span.GetHigh().GetY()));
      return plane;
    }
    if (curve.IsATypeOf(QRVTypeCode::Circle)) {
      const auto& circle = static_cast<const QRVCircle&>(curve);
      const QRVMathAxis axis = circle.GetAxis();
      const double along = d * axis.GetThirdDirection();
      if (std::abs(std::abs(along) - 1) <= Tolerance.EpsgForRelativeTest() * 1e3)
        return _factory.CreateCylinder(axis, circle.GetRadius(), std::min(lo * along, hi * along),
                                       std::max(lo * along, hi * along), range.GetLow(), range.GetHigh());
    }
    QRVSurface* extrusion = _factory.CreateExtrusion(curve, d, lo, hi);
    extrusion->SetLimits(QRVSurLimits(range.GetLow(), range.GetHigh(), lo, hi));
    return extrusion;
  }

  // The cap at a level: inward normal +D at the low level and -D at the high one.
  QRVFace* Cap(const QRVFace& face, int level) {
    short faceSign;
    QRVSurface* source = face.GetSurface(&faceSign);
    const QRVMathPoint inside = face.GetOwnPoint();
    const QRVMathVector natural = faceSign * face.GetOwnNormal(source->GetParam(inside));
    const double facing = natural * _sweep.direction;
    if (std::abs(facing) <= Tolerance.GetResolution(QRVTolerance::Angle))
      QRV_OPERATOR_FAIL(ProfileAlongDirection);
    const short sign = (facing > 0) == (level == Low) ? 1 : -1;

    std::vector<QRVLoop*> loops;
    for (QRVLoop* loop : face.GetLoops()) {
      std::vector<QRVSignedEdge> edges;
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short inLoop;
        QRVEdge* edge = loop->GetEdge(position, &inLoop);
        edges.push_back({Border(*edge, level), short(inLoop * edge->GetSign())});
      }
      // The face lies to the left of its loops about its own normal, which turns with the sign.
      if (sign != faceSign) edges = QRVCellBuild::Reversed(edges);
      loops.push_back(QRVCellBuild::Loop(_body, edges, loop->GetLocation()));
    }
    QRVSurface* surface = _factory.CreateTransformedSurface(*source, Shift(level));
    QRVFace* cap = QRVCellBuild::Face(_body, *surface, sign, loops);
    _journal.Created({const_cast<QRVFace*>(&face)}, cap, _sweep.info[level]);
    return cap;
  }

  QRVBody& _body;
  QRVGeoFactory& _factory;
  const Sweep& _sweep;
  const QRVJournalWriter& _journal;
  std::map<QRVVertex*, std::array<QRVVertex*, 2>> _vertices;
  std::map<QRVVertex*, QRVEdge*> _laterals;
  std::map<QRVEdge*, std::array<QRVEdge*, 2>> _borders;
  std::map<std::pair<QRVCurve*, int>, QRVCurve*> _curves;
};

}  // namespace

QRVTopPrism::QRVTopPrism(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                         const QRVMathVector& direction, double start, double end)
    : QRVTopExtrude(factory, topData), _profile(profile), _direction(direction), _start(start), _end(end) {}

double QRVTopPrism::Length(int index) const {
  const Limit& limit = GetLimit(index);
  double length = index == StartLimit ? _start : _end;
  if (limit.set)
    length = limit.type == AtOffset ? (limit.backwards ? -limit.offset : limit.offset) : UpTo(index);
  const double modelSize = Tolerance.GetModelSize();
  return std::clamp(length, -modelSize, modelSize);
}

int QRVTopPrism::RunOperator() {
  QRV_REQUIRE_BODY(_profile);
  if (_direction.IsNull(Tolerance.EpsgForRelativeTest())) QRV_OPERATOR_FAIL(DegenerateDirection);
  const double start = Length(StartLimit), end = Length(EndLimit);
  if (std::abs(end - start) <= Tolerance.GetResolution()) QRV_OPERATOR_FAIL(DegenerateLength);
  const bool rising = start < end;
  const Sweep sweep{QRVMathDirection(_direction),
                    {std::min(start, end), std::max(start, end)},
                    {rising ? 1 : 2, rising ? 2 : 1}};

  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  PrismBuilder builder(*body, sweep, journal);
  for (QRVDomain* domain : _profile->GetDomains()) {
    switch (domain->GetDimension()) {
      case 0:
        body->AddDomain(*builder.Line(*static_cast<QRVVertex*>(domain->GetCell(1))));
        break;
      case 1:
        body->AddDomain(*builder.Walls(*static_cast<QRVWire*>(domain)));
        break;
      case 2:
        for (QRVCell* face : domain->GetCells())
          QRVCellBuild::Solid(*body, *builder.Solid(*static_cast<QRVFace*>(face)));
        break;
      default:
        QRV_OPERATOR_FAIL(UnsupportedProfile);
    }
  }
  journal.Commit();
  SetResult(body);
  return 0;
}

void QRVTopExtrude::SetLimit(int index, int type, int backwards, double offset, QRVGeometry* geometry,
                             QRVBody* body, int, bool) {
  if (index != StartLimit && index != EndLimit) QRV_OPERATOR_FAIL(BadArgument);
  _limits[index] = {true, type, backwards != 0, offset, geometry, body};
}

QRVTopPrism* QRVCreateTopPrism(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                               const QRVMathVector& direction, double start, double end) {
  return new QRVTopPrism(factory, topData, profile, direction, start, end);
}
