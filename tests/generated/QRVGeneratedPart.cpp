#include "QRVGeneratedPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIPrtHole.h"
#include "QRVISketch.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVISmFlatBend.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmHopper.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVSmRSur.h"
#include "QRVTestHole3D.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int NumFlange = 2, Hem = 3, TearDrop = 4;
// The largest inner radius plus thickness that any step may give the sheet: a flange cut back into the
// sheet takes that much of it.
constexpr double LargestBendReach = 10 + 6;
// A leg that folds back over the wall reaches no further in than this, nor than a fifth of its edge.
constexpr double InwardReach = 30;
// Openings stay this far from the wall's edges: clear of every cut-back, bend and leg over the wall.
constexpr double OpeningMargin = LargestBendReach + 2 + InwardReach;
constexpr double OpeningGap = 2;
constexpr int MostDraws = 1000;
// The largest turn of a flange cut back into the sheet: its set-back, tan(turn / 2) (R + t), then stays
// within the openings' margin.
constexpr double CutBackTurn = 135 * Pi / 180;
// Half the widest flat zone of a flat bend (a quarter turn, R 10, t 6, K 0.5), and the most an opening
// across such a zone reaches beyond its line: half the zone and half of its own 12.
constexpr double HalfFlatZone = (10 + 0.5 * 6) * Pi / 4;
constexpr double FlatBand = HalfFlatZone + 6 + OpeningGap;
// Lines of flat bends lie this far apart at least, so that the openings across them stay apart.
constexpr double LineSpacing = 2 * FlatBand;
// Rounded corners and chamfers take no more than this along either edge: well inside the openings'
// margin and the shortest side of a notch.
constexpr double LargestCorner = 20;

std::string Fixed(double value) {
  std::ostringstream out;
  out.precision(6);
  out << value;
  return out.str();
}

// What a step made, "flat bend" of "flat bend at 60, turn 90, side 1 in MfDefault3DView": its words before
// the first number, without the preposition that leads to it.
std::string KindOf(const std::string& step) {
  std::string kind = step.substr(0, step.find_first_of("0123456789"));
  kind = kind.substr(0, kind.find(':'));
  while (!kind.empty() && kind.back() == ' ') kind.pop_back();
  for (const char* lead : {" at", " on edge", " of edge"})
    if (const std::size_t at = kind.rfind(lead);
        at != std::string::npos && at + std::strlen(lead) == kind.size())
      kind.erase(at);
  return kind;
}

// The key of an update error's message, "Key: text".
std::string KeyOf(const std::string& message) { return message.substr(0, message.find(':')); }

}  // namespace

// A side of the wall, x = length, y = width, x = 0 and y = 0 in turn: where it starts, the way along it
// and out of the wall, and what it carries.
struct GeneratedPart::Edge {
  QRVMathPoint2D start;
  QRVMathVector2D along, out;
  double span = 0;
  bool used = false;
  // Something on it folds back over the wall (or under it).
  bool inward = false;
};

struct GeneratedPart::Flange {
  int type = NumFlange;
  int edge = 0;
  int orientation = 1;
  double angle = Pi / 2;  // the turn of a flange; a hem's and a tear drop's follow from their type
  double leg = 10;
  double width = 0;
  bool limited = false;
  bool cutBack = false;
  bool onFlange = false;
  bool carries = false;  // another flange stands on its tip
  QRVISpecObject_var feature;

  double Turn(double r) const {
    if (type == Hem) return Pi;
    if (type == TearDrop) return Pi + 2 * std::atan(r / leg);
    return angle;
  }
  // How far a flange cut back into the sheet starts inside the wall's edge: its outer skin then meets
  // the edge's line.
  double SetBack(double r, double t) const { return std::tan(Turn(r) / 2) * (r + t); }
};

struct GeneratedPart::Opening {
  bool hole = true;
  double x = 0, y = 0;  // the centre of a hole, the low corner of a rectangle
  double w = 0, h = 0;  // a hole's diameter is w
  // An opening across the bend of a flange of the wall, or across the zone of a flat bend, lies at a
  // fraction of the bend's flat width and a distance along its edge or line, drawn in the flat pattern;
  // its sketch is moved when that width changes.
  int flange = -1;
  int flatBend = -1;
  double along = 0, fraction = 0;
  QRVISketch_var sketch;
  // A 3D hole, drilled from the top skin or the bottom one up to the last face, with a counterbore of
  // the diameter and depth when the diameter is not zero.
  bool drilled = false, fromTop = false;
  double counter = 0, depth = 0;
  // The feature that made it, in the view; a copy made by a row or a mirror has none. Drawn in the
  // folded part on a leg that flat bends moved.
  QRVISpecObject_var feature;
  const char* view = nullptr;
  bool onLeg = false;

  double Area() const { return hole ? Pi * w * w / 4 : w * h; }
  // The volume it takes beyond its area through the thickness: its counterbore's.
  double Counterbore() const { return drilled ? Pi * (counter * counter - w * w) / 4 * depth : 0; }
  // Its outline on the sheet: a hole's widest circle.
  Opening Outline() const {
    Opening outline = *this;
    if (hole) outline.w = std::max(w, counter);
    return outline;
  }
  // The area of the opening between the lines x = low and x = high, or y = low and y = high.
  double AreaBetween(int axis, double low, double high) const {
    const double from = axis ? y : x, size = axis ? h : w;
    if (!hole) return std::max(0.0, std::min(high, from + size) - std::max(low, from)) * (axis ? w : h);
    const double r = w / 2;
    // The circle's area below from + u.
    const auto below = [r](double u) {
      u = std::clamp(u, -r, r);
      return r * r * (Pi - std::acos(u / r)) + u * std::sqrt(r * r - u * u);
    };
    return std::max(0.0, below(high - from) - below(low - from));
  }
  // The box around it, grown by the gap that keeps openings apart.
  bool Overlaps(const Opening& other) const {
    const auto box = [](const Opening& o) {
      const double r = std::max(o.w, o.counter) / 2;
      return o.hole ? std::array<double, 4>{o.x - r, o.y - r, o.x + r, o.y + r}
                    : std::array<double, 4>{o.x, o.y, o.x + o.w, o.y + o.h};
    };
    const auto a = box(*this), b = box(other);
    return a[0] < b[2] + OpeningGap && b[0] < a[2] + OpeningGap && a[1] < b[3] + OpeningGap &&
           b[1] < a[3] + OpeningGap;
  }
};

// A bend along the line x = at across the wall, the side of x = 0 fixed. Flat, its zone is centred on the
// line: (R + K t) angle wide. Side 1 folds the far side towards the bottom skin, which is then the inner
// skin; side -1 the other way. Lines made by one feature share its number.
struct GeneratedPart::FlatBend {
  double at = 0;
  double angle = Pi / 2;
  int orientation = 1;
  int feature = 0;

  // The turn of the sheet's direction across the bend, seen along y: side 1 turns it down.
  double Heading() const { return -orientation * angle; }
};

// A rounded or chamfered corner of the wall: at x = length, y = 0; x = length, y = width (or the notch's
// corner on the edge x = length); x = 0, y = width; the origin; and the notch's corner on the edge
// y = width, in turn.
struct GeneratedPart::Corner {
  int at = 0;
  bool chamfer = false;
  double a = 0, b = 0;  // the radius, or the chamfer's two lengths

  double Area() const { return chamfer ? a * b / 2 : a * a * (1 - Pi / 4); }
};

GeneratedPart::GeneratedPart(std::uint64_t seed) {
  // Spread through a seed sequence, so that neighbouring seeds draw unrelated parts.
  std::seed_seq spread{std::uint32_t(seed), std::uint32_t(seed >> 32)};
  _random.seed(spread);
  _length = Uniform(120, 240);
  _width = Uniform(120, 240);
  _t = Uniform(0.5, 6);
  _r = Uniform(0.5, 10);
  _k = Uniform(0.25, 0.5);
  // One part in ten is a hopper instead, drawn from a stream of its own, so that the other parts stay
  // what their seeds drew before hoppers were.
  {
    std::seed_seq family{std::uint32_t(seed), std::uint32_t(seed >> 32), 0x486f70u};
    std::mt19937_64 hoppers(family);
    std::uniform_real_distribution<double> draw(0, 1);
    if (draw(hoppers) < 0.1) {
      _hopper.a = 10 + 50 * draw(hoppers);
      _hopper.b = 10 + 30 * draw(hoppers);
      _hopper.r1 = 5 + 35 * draw(hoppers);
      _hopper.r2 = 5 + 35 * draw(hoppers);
      _hopper.h = 20 + 40 * draw(hoppers);
    }
  }
  // One wall in three is an L: a corner notched out of it at x = length, y = width.
  if (Pick(3) == 0) {
    _notchX = Uniform(0.2, 0.4) * _length;
    _notchY = Uniform(0.2, 0.4) * _width;
  }
  _edges = {{{_length, 0}, {0, 1}, {1, 0}, _width - _notchY},
            {{0, _width}, {1, 0}, {0, 1}, _length - _notchX},
            {{0, 0}, {0, 1}, {-1, 0}, _width},
            {{0, 0}, {1, 0}, {0, -1}, _length}};
}

GeneratedPart::~GeneratedPart() = default;

double GeneratedPart::Uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(_random);
}

int GeneratedPart::Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

double GeneratedPart::WidthAt(double x) const { return x > _length - _notchX ? _width - _notchY : _width; }

bool GeneratedPart::ClearOfNotch(const Opening& opening) const {
  if (_notchX <= 0) return true;
  Opening notch;
  notch.hole = false;
  notch.x = _length - _notchX - (OpeningMargin - OpeningGap);
  notch.y = _width - _notchY - (OpeningMargin - OpeningGap);
  notch.w = notch.h = 1e6;
  return !opening.Overlaps(notch);
}

double GeneratedPart::FlatVolume() const {
  // A hopper: its four planes, 2 (a + b) wide each way and L long up their slope, and four quarter cones
  // between the radii r1 and r2, a frustum of slant L, laid flat at the neutral fibre, K t out from the
  // profiles, where each radius is K t h / L longer.
  if (_hopper.h > 0) {
    const double L = std::hypot(_hopper.h, _hopper.r1 - _hopper.r2);
    return _t * (4 * (_hopper.a + _hopper.b) * L +
                 Pi * L * (_hopper.r1 + _hopper.r2 + 2 * _k * _t * _hopper.h / L));
  }
  double area = _length * _width - _notchX * _notchY, counterbores = 0;
  for (const Corner& corner : _corners) area -= corner.Area();
  for (const Opening& opening : _openings) counterbores += opening.Counterbore();
  for (const Flange& flange : _flanges) {
    area += flange.width * ((_r + _k * _t) * flange.Turn(_r) + flange.leg);
    if (flange.cutBack) area -= flange.width * flange.SetBack(_r, _t);
  }
  for (const Opening& opening : _openings) area -= opening.Area();
  double reliefFlat = 0, reliefFolded = 0;
  ReliefVolumes(reliefFlat, reliefFolded);
  return area * _t - counterbores - reliefFlat;
}

double GeneratedPart::FoldedVolume() const {
  // Folded, the frustum's shell grows outwards through the thickness: its radii by s h / L at the depth s.
  if (_hopper.h > 0) {
    const double L = std::hypot(_hopper.h, _hopper.r1 - _hopper.r2);
    return _t * (4 * (_hopper.a + _hopper.b) * L + Pi * L * (_hopper.r1 + _hopper.r2 + _t * _hopper.h / L));
  }
  double reliefFlat = 0, reliefFolded = 0;
  ReliefVolumes(reliefFlat, reliefFolded);
  double volume = FlatVolume() + reliefFlat - reliefFolded;
  const double perArea = _t * _t * (0.5 - _k);  // the folded gain of a bend per unit of its flat width
  for (int f = 0; f < int(_flanges.size()); ++f)
    if (f != _unfolded) volume += _flanges[f].width * _flanges[f].Turn(_r) * perArea;
  // An opening in a zone takes its share of the zone's gain away.
  for (const Opening& opening : _openings)
    if (opening.flange >= 0 && opening.flange != _unfolded)
      volume -= InZone(opening) * perArea / (_r + _k * _t);
  for (const FlatBend& bend : _flatBends) {
    const double zone = (_r + _k * _t) * bend.angle;
    double open = 0;
    for (const Opening& opening : _openings)
      open += opening.AreaBetween(0, bend.at - zone / 2, bend.at + zone / 2);
    volume += (WidthAt(bend.at) * zone - open) * perArea / (_r + _k * _t);
  }
  return volume;
}

// The part's K factor is given a value of its own: its standard relation goes out of force first.
void GeneratedPart::GiveKFactor(double k) {
  QRVISpecObject_var parameter;
  QRVISmParameter_var(_part->Host().Part().Get())->GetKFactorParm(parameter);
  if (const QRVICkeParm_var knowledge{parameter.Get()})
    if (const QRVICkeRelation_var relation = knowledge->GetDrivingRelation()) relation->Deactivate();
  _part->WithKFactor(k);
}

GeneratedOutcome GeneratedPart::Build() {
  GeneratedOutcome outcome;
  outcome.steps.push_back("wall " + Fixed(_length) + " x " + Fixed(_width) +
                          (_notchX > 0 ? " less " + Fixed(_notchX) + " x " + Fixed(_notchY) : "") + ", t " +
                          Fixed(_t) + ", R " + Fixed(_r) + ", K " + Fixed(_k));
  try {
    if (_hopper.h > 0) {
      BuildHopper(outcome);
      return outcome;
    }
    if (_notchX > 0)
      _part = std::make_unique<SheetPart>(_t, [&](QRVI2DWFFactory& draw) {
        DrawPolygon(draw, {{0, 0},
                           {_length, 0},
                           {_length, _width - _notchY},
                           {_length - _notchX, _width - _notchY},
                           {_length - _notchX, _width},
                           {0, _width}});
      });
    else
      _part = std::make_unique<SheetPart>(Plate({_length, _width, _t}));
    _part->WithRadius(_r);
    GiveKFactor(_k);
    if (!UpdateAndCheck("wall", outcome)) return outcome;
    // A part that has no room left for a kind draws another; one full everywhere stops short.
    const int features = 3 + Pick(10);
    for (int added = 0, draws = 0; added < features && draws < MostDraws; ++draws)
      if (AddFeature(outcome))
        ++added;
      else if (!outcome.Built())
        return outcome;
    EditSheet(outcome);
  } catch (const std::exception& error) {
    outcome.cause = std::string("exception: ") + error.what() + " (" + outcome.steps.back() + ")";
  } catch (...) {
    outcome.cause = "exception (" + outcome.steps.back() + ")";
  }
  return outcome;
}

// A feature of a kind drawn at random; false without a cause when the kind has no room left.
bool GeneratedPart::AddFeature(GeneratedOutcome& outcome) {
  switch (Pick(14)) {
    case 13:
      return AddMultiCornerRelief(outcome);
    case 9:
      return AddCorner(outcome);
    case 10:
      return AddDrilledHole(outcome);
    case 11:
      return AddCopies(outcome);
    case 12:
      return AddRefold(outcome);
    case 7:
    case 8:
      return AddFlatBend(outcome);
    case 0:
    case 1:
      return AddEdgeFlange(NumFlange, outcome);
    case 2:
      return AddEdgeFlange(Pick(2) ? Hem : TearDrop, outcome);
    case 3:
      return AddFlangeOnFlange(outcome);
    case 4:
    case 5:
      return AddOpening(true, outcome);
    default:
      return AddOpening(false, outcome);
  }
}

bool GeneratedPart::AddEdgeFlange(int type, GeneratedOutcome& outcome) {
  // Once the wall is bent, the edge x = length lies on the last leg; a flange there turns outwards by a
  // quarter turn at most, and neither end takes one when the bends turn the sheet back over itself.
  const bool bent = !_flatBends.empty();
  if (bent && HeadingWindow(_flatBends) > Pi / 2 + 1e-9) return false;
  std::vector<int> free;
  for (int e = 0; e < 4; ++e)
    if (!_edges[e].used) free.push_back(e);
  if (free.empty()) return false;
  const int e = free[Pick(int(free.size()))];
  Edge& edge = _edges[e];
  const bool onLeg = bent && e == 0;
  if (onLeg && type != NumFlange) return false;

  Flange flange;
  flange.type = type;
  flange.edge = e;
  flange.orientation = Pick(2) ? 1 : -1;
  flange.angle = Uniform(15, 165) * Pi / 180;
  // A leg that turns back over the wall must not meet one turning back from the next edge.
  bool inward = type != NumFlange || flange.angle > Pi / 2;
  const bool crowded = _edges[(e + 1) % 4].inward || _edges[(e + 3) % 4].inward;
  if (inward && (crowded || onLeg)) {
    if (type != NumFlange) return false;
    flange.angle = Uniform(15, 90) * Pi / 180;
    inward = false;
  }
  // On the bent leg a flange turns the way that keeps it pointing away from the fixed side: side 1 turns
  // it up from the leg.
  if (onLeg && std::abs(LastHeading(_flatBends) + flange.orientation * flange.angle) > Pi / 2 + 1e-9)
    flange.orientation = -flange.orientation;
  flange.leg = Uniform(3, inward ? std::min(InwardReach, edge.span / 5) : 40);
  flange.width = edge.span;
  double from = 0, to = edge.span;
  if (type == NumFlange && !onLeg && Pick(3) == 0) {
    flange.limited = true;
    flange.cutBack = Pick(2);
    // The set-back stays clear of the openings.
    if (flange.cutBack) flange.angle = std::min(flange.angle, CutBackTurn);
    from = Uniform(0.1, 0.4) * edge.span;
    to = Uniform(0.6, 0.9) * edge.span;
    flange.width = to - from;
  }
  edge.used = true;
  edge.inward = inward;

  std::ostringstream step;
  step << (type == Hem        ? "hem"
           : type == TearDrop ? "tear drop"
           : onLeg            ? "flange on the bent leg:"
                              : "flange")
       << " on edge " << e << ", leg " << Fixed(flange.leg);
  if (type == NumFlange) step << ", turn " << Fixed(flange.angle * 180 / Pi);
  step << ", side " << flange.orientation;
  if (flange.limited)
    step << ", from " << Fixed(from) << " to " << Fixed(to) << (flange.cutBack ? ", cut back" : "");
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  step << " in " << view;
  outcome.steps.push_back(step.str());

  // The guide is an edge of the folded sheet, picked there.
  const QRVMathPoint2D middle = edge.start + (edge.span / 2) * edge.along;
  const QRVISpecObject_var guide = _part->EdgeAt(FoldedPoint({middle.GetX(), middle.GetY(), 0}));
  const QRVMathPoint2D a = edge.start + from * edge.along, b = edge.start + to * edge.along;
  return MakeFlange(flange, guide, view, {{{a.GetX(), a.GetY(), 0}, {b.GetX(), b.GetY(), 0}}}, outcome);
}

bool GeneratedPart::MakeFlange(const Flange& flange, const QRVISpecObject_var& guide, const char* view,
                               const std::array<QRVMathPoint, 2>& limits, GeneratedOutcome& outcome) {
  _part->Host().Views()->SetCurrentView(view);
  const QRVISmPredefinedFlange_var made(
      QRVIZLP_Factory_var(_part->Host().Container())->CreatePredefinedFlange(_part->Host().Part()).Get());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made || !guide) {
    outcome.cause = std::string(made ? "no guide" : "no flange made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({QRVISpecObject_var(made.Get()), KindOf(outcome.steps.back())});
  made->SetType(flange.type);
  made->AddGuide(guide);
  made->SetLengthType(0);
  made->SetLength(flange.leg);
  if (flange.type == NumFlange) {
    made->SetAngleType(1);
    made->SetAngle(flange.angle * 180 / Pi);
  }
  made->SetOrientation(flange.orientation);
  made->SetTrimType(flange.cutBack ? 1 : 0);
  if (flange.limited) {
    const QRVIJWDFactory_var points(_part->Host().Container());
    made->SetLimit1(points->CreatePoint(limits[0]));
    made->SetLimit2(points->CreatePoint(limits[1]));
  }
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  if (FAILED(made->CreatePredefinedProfile(profile, edgeCode, lengthCode))) {
    outcome.cause = "no profile (" + outcome.steps.back() + ")";
    return false;
  }
  _flanges.push_back(flange);
  _flanges.back().feature = QRVISpecObject_var(made.Get());
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// A flange on the outer tip edge of a flange of the wall that turns outwards; it turns the same way,
// so that the two together turn by half a turn at most.
bool GeneratedPart::AddFlangeOnFlange(GeneratedOutcome& outcome) {
  std::vector<int> bases;
  for (int f = 0; f < int(_flanges.size()); ++f) {
    const Flange& base = _flanges[f];
    if (base.type == NumFlange && !base.limited && !base.onFlange && !base.carries && base.angle <= Pi / 2)
      bases.push_back(f);
  }
  if (bases.empty() || HeadingWindow(_flatBends) > Pi / 2 + 1e-9) return false;
  const int f = bases[Pick(int(bases.size()))];
  Edge& edge = _edges[_flanges[f].edge];
  const bool crowded = _edges[(_flanges[f].edge + 1) % 4].inward || _edges[(_flanges[f].edge + 3) % 4].inward;
  if (crowded) return false;

  Flange flange;
  flange.edge = _flanges[f].edge;
  flange.onFlange = true;
  flange.orientation = 1;
  // On the bent leg the two together keep pointing away from the fixed side.
  double most = Pi / 2;
  if (flange.edge == 0 && !_flatBends.empty())
    most = std::min(most, Pi / 2 - _flanges[f].orientation * LastHeading(_flatBends) - _flanges[f].angle);
  if (most < 15 * Pi / 180) return false;
  flange.angle = Uniform(15 * Pi / 180, most);
  flange.leg = Uniform(3, std::min(InwardReach, edge.span / 5));
  flange.width = edge.span;
  edge.inward = true;
  _flanges[f].carries = true;
  outcome.steps.push_back("flange on the flange of edge " + std::to_string(flange.edge) + ", leg " +
                          Fixed(flange.leg) + ", turn " + Fixed(flange.angle * 180 / Pi));
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  outcome.steps.back() += std::string(" in ") + view;

  // The tip of the base's bottom skin, in the plane across its edge: out of the wall and up.
  const Flange& base = _flanges[f];
  const double a = base.angle;
  double out = 0, up = 0;
  if (base.orientation > 0) {  // about an axis R + t above the bottom skin, the outer one
    out = (_r + _t) * std::sin(a) + base.leg * std::cos(a);
    up = _r + _t - (_r + _t) * std::cos(a) + base.leg * std::sin(a);
  } else {  // about an axis R below the bottom skin, the inner one
    out = _r * std::sin(a) + base.leg * std::cos(a);
    up = -(_r - _r * std::cos(a)) - base.leg * std::sin(a);
  }
  const QRVMathPoint2D tip = edge.start + (edge.span / 2) * edge.along + out * edge.out;
  const QRVISpecObject_var guide = _part->EdgeAt(FoldedPoint({tip.GetX(), tip.GetY(), up}));
  return MakeFlange(flange, guide, view, {}, outcome);
}

// A hole or a rectangular cut-out through the wall, drawn on its bottom skin in a view drawn at random.
bool GeneratedPart::AddOpening(bool hole, GeneratedOutcome& outcome) {
  if (Pick(3) == 0) return AddOpeningAcross(hole, outcome);
  const double low = OpeningMargin, highX = _length - OpeningMargin, highY = _width - OpeningMargin;
  Opening opening;
  opening.hole = hole;
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    opening.w = Uniform(2, std::min(20.0, highX - low));
    opening.h = hole ? opening.w : Uniform(2, std::min(20.0, highY - low));
    if (hole && opening.w > highY - low) continue;
    const double reachX = hole ? opening.w / 2 : 0, reachY = hole ? opening.w / 2 : 0;
    opening.x = Uniform(low + reachX, highX - (hole ? reachX : opening.w));
    opening.y = Uniform(low + reachY, highY - (hole ? reachY : opening.h));
    // Clear of the notch and of the bands where the zones of flat bends and the openings across them
    // may lie, whatever the thickness and the radius.
    placed = ClearOfNotch(opening) &&
             std::none_of(_flatBends.begin(), _flatBends.end(),
                          [&](const FlatBend& bend) {
                            return opening.AreaBetween(0, bend.at - FlatBand, bend.at + FlatBand) > 0;
                          }) &&
             std::none_of(_openings.begin(), _openings.end(),
                          [&](const Opening& other) { return opening.Overlaps(other); });
  }
  if (!placed) return false;
  // Once the wall is bent, an opening drawn in the folded part lies on the wall before the first bend,
  // which has not moved, or on a leg that the bends moved, on a sketch placed again after an edit. A cut
  // through the folded part cuts whatever lies in line with it: the wall takes one while no leg comes
  // back under or over it, a leg while the whole sheet keeps within a quarter turn of one direction.
  const bool moved = std::any_of(_flatBends.begin(), _flatBends.end(),
                                 [&](const FlatBend& bend) { return bend.at < opening.x; });
  const bool clear = moved ? PathWindow() <= Pi / 2 + 1e-9 : HeadingWindow(_flatBends) <= Pi / 2 + 1e-9;
  const char* view = Pick(2) && clear ? QRVFoldedView : QRVFlatView;
  const double on = moved && std::strcmp(view, QRVFoldedView) == 0 ? opening.x : 0;
  outcome.steps.push_back(std::string(hole ? "hole " : "cut-out ") + Fixed(opening.w) +
                          (hole ? "" : " x " + Fixed(opening.h)) + " at " + Fixed(opening.x) + ", " +
                          Fixed(opening.y) + " in " + view + (on > 0 ? " on its leg" : ""));
  return Draw(opening, view, outcome, on);
}

// Makes the opening's feature on the wall's bottom skin, drawn in the view.
bool GeneratedPart::Draw(Opening opening, const char* view, GeneratedOutcome& outcome, double on) {
  const bool hole = opening.hole;
  SheetPart& part = *_part;
  part.Host().Views()->SetCurrentView(view);
  const int earlier = int(_flatBends.size());
  const Frame frame = LegFrame(on, earlier);
  const QRVISketch_var sketch = Sketch(
      [&](QRVI2DWFFactory& draw) {
        if (hole)
          draw.CreatePoint({opening.x, opening.y});
        else
          DrawPolygon(draw, {{opening.x, opening.y},
                             {opening.x + opening.w, opening.y},
                             {opening.x + opening.w, opening.y + opening.h},
                             {opening.x, opening.y + opening.h}});
      },
      frame);

  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var feature;
  HRESULT made = E_FAIL;
  if (hole) {
    const QRVMathPoint centre = frame.origin + opening.x * frame.h + opening.y * frame.v;
    const QRVISpecObject_var support =
        QRVIFeaturize_var(
            QRVBRepDecode(part.FaceAt(view, centre), QRVStorage(part.Last(), view, "result")).Get())
            ->Featurize();
    made = factory->CreateHole(part.Last(), feature);
    const QRVIZLPHole_var created(feature.Get());
    if (SUCCEEDED(made) && created) {
      QRVListValQRVISpecObject_var points;
      points.Append(QRVISpecObject_var(sketch.Get()));
      created->AddPoints(points);
      created->SetSupport(support);
      created->SetDiameter(opening.w);
    }
  } else {
    made = factory->CreateCutOut(part.Last(), feature);
    if (const QRVICutOut_var created{feature.Get()}; SUCCEEDED(made) && created) {
      created->SetProfile(QRVISpecObject_var(sketch.Get()));
      created->SetDirection(QRVISpecObject_var());
    }
  }
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  if (FAILED(made) || !feature) {
    outcome.cause =
        std::string(hole ? "no hole made" : "no cut-out made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({feature, KindOf(outcome.steps.back())});
  opening.sketch = sketch;
  opening.feature = feature;
  opening.view = view;
  opening.onLeg = on > 0;
  _openings.push_back(opening);
  if (on > 0) _legSketches.push_back({sketch, on, earlier});
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

double GeneratedPart::Zone(const Flange& flange) const { return (_r + _k * _t) * flange.Turn(_r); }

double GeneratedPart::InZone(const Opening& opening) const {
  const Flange& flange = _flanges[opening.flange];
  const Edge& edge = _edges[flange.edge];
  const int axis = edge.out.GetX() ? 0 : 1;
  const double line = axis ? edge.start.GetY() : edge.start.GetX();
  const double sense = axis ? edge.out.GetY() : edge.out.GetX();
  const double zone = Zone(flange);
  return sense > 0 ? opening.AreaBetween(axis, line, line + zone)
                   : opening.AreaBetween(axis, line - zone, line);
}

double GeneratedPart::FlatZone(const FlatBend& bend) const { return (_r + _k * _t) * bend.angle; }

void GeneratedPart::Place(Opening& opening) const {
  QRVMathPoint2D centre;
  if (opening.flatBend >= 0) {
    const FlatBend& bend = _flatBends[opening.flatBend];
    const double zone = FlatZone(bend);
    centre = {bend.at - zone / 2 + opening.fraction * zone, opening.along};
  } else {
    const Flange& flange = _flanges[opening.flange];
    const Edge& edge = _edges[flange.edge];
    centre = edge.start + opening.along * edge.along + (opening.fraction * Zone(flange)) * edge.out;
  }
  opening.x = centre.GetX() - (opening.hole ? 0 : opening.w / 2);
  opening.y = centre.GetY() - (opening.hole ? 0 : opening.h / 2);
}

// A hole or a cut-out drawn in the flat pattern across a bend: the bend of a flange of the wall, reaching
// into the wall and the leg but not beyond the leg, or the zone of a flat bend, reaching into the sheet on
// either side; whatever the bend's width.
bool GeneratedPart::AddOpeningAcross(bool hole, GeneratedOutcome& outcome, int only, const char* view) {
  // Flanges first, then flat bends, as 0.. and flanges.size()..
  std::vector<int> bends;
  for (int f = 0; f < int(_flanges.size()); ++f)
    if (!_flanges[f].limited && !_flanges[f].onFlange && _flanges[f].leg > 4 && (only < 0 || f == only))
      bends.push_back(f);
  if (only < 0)
    for (int b = 0; b < int(_flatBends.size()); ++b) bends.push_back(int(_flanges.size()) + b);
  if (bends.empty()) return false;
  const int picked = bends[Pick(int(bends.size()))];
  Opening opening;
  opening.hole = hole;
  double across = 0, length = 0, from = 0, to = 0;
  std::ostringstream step;
  if (picked < int(_flanges.size())) {
    opening.flange = picked;
    const Flange& flange = _flanges[opening.flange];
    const Edge& edge = _edges[flange.edge];
    across = Uniform(1, std::min(12.0, 2 * (flange.leg - OpeningGap)));
    length = hole ? across : Uniform(1, 12);
    // Across and along the edge; a rectangle's sides follow x and y.
    const bool alongX = edge.along.GetX() != 0;
    opening.w = hole ? across : alongX ? length : across;
    opening.h = hole ? across : alongX ? across : length;
    from = length / 2 + OpeningMargin;
    to = edge.span - from;
    step << (hole ? "hole" : "cut-out") << (_unfolded >= 0 ? " across the unfolded bend" : " across the bend")
         << ": of edge " << flange.edge;
  } else {
    opening.flatBend = picked - int(_flanges.size());
    const FlatBend& bend = _flatBends[opening.flatBend];
    across = Uniform(1, 12);
    length = hole ? across : Uniform(1, 12);
    opening.w = across;
    opening.h = length;
    from = length / 2 + OpeningMargin;
    to = WidthAt(bend.at) - from;
    step << (hole ? "hole" : "cut-out") << " across the flat bend: at " << Fixed(bend.at);
  }
  if (to < from + 1) return false;
  opening.fraction = Uniform(0.1, 0.9);
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    opening.along = Uniform(from, to);
    placed = std::none_of(_openings.begin(), _openings.end(), [&](const Opening& other) {
      if (other.flange != opening.flange || other.flatBend != opening.flatBend) return false;
      const double extent = other.hole ? other.w : other.flatBend >= 0 ? other.h : std::max(other.w, other.h);
      return std::abs(other.along - opening.along) < (extent + length) / 2 + OpeningGap;
    });
  }
  if (!placed) return false;
  Place(opening);
  step << ", " << Fixed(opening.w) << (hole ? "" : " x " + Fixed(opening.h)) << " at "
       << Fixed(opening.fraction) << " of it, " << Fixed(opening.along) << " along";
  outcome.steps.push_back(step.str() + " in " + view);
  return Draw(opening, view, outcome);
}

void GeneratedPart::PlaceAgain() {
  for (const LegSketch& leg : _legSketches) PlaceOnLeg(leg);
  // A hole drilled from the top skin stands on it: its sketch goes where the skin went.
  for (const Opening& opening : _openings)
    if (opening.drilled && opening.fromTop && opening.sketch) {
      QRVMathPoint origin;
      QRVMathVector h, v;
      opening.sketch->GetAbsoluteAxis(origin, h, v);
      opening.sketch->SetAbsoluteAxis({origin.GetX(), origin.GetY(), _t}, h, v);
    }
  for (Opening& opening : _openings) {
    if ((opening.flange < 0 && opening.flatBend < 0) || !opening.sketch) continue;
    const QRVMathVector2D from(opening.x, opening.y);
    Place(opening);
    QRVMathPoint origin;
    QRVMathVector h, v;
    opening.sketch->GetAbsoluteAxis(origin, h, v);
    opening.sketch->SetAbsoluteAxis(
        origin + QRVMathVector(opening.x - from.GetX(), opening.y - from.GetY(), 0), h, v);
  }
}

GeneratedPart::Frame GeneratedPart::LegFrame(double on, int earlier) const {
  Frame frame;
  frame.origin = FoldedPoint({0, 0, 0}, on, earlier);
  const QRVMathPoint along = FoldedPoint({1, 0, 0}, on, earlier);
  frame.h = QRVMathVector(along.GetX() - frame.origin.GetX(), 0, along.GetZ() - frame.origin.GetZ());
  return frame;
}

void GeneratedPart::PlaceOnLeg(const LegSketch& leg) const {
  const Frame frame = LegFrame(leg.on, leg.earlier);
  leg.sketch->SetAbsoluteAxis(frame.origin, frame.h, frame.v);
}

QRVISketch_var GeneratedPart::Sketch(const SheetPart::Drawing& drawing) const {
  return Sketch(drawing, Frame());
}

QRVISketch_var GeneratedPart::Sketch(const SheetPart::Drawing& drawing, const Frame& frame) const {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(_part->Host().Container())->CreateSketch(frame.origin, frame.h, frame.v);
  sketch->OpenEdition();
  drawing(*QRVI2DWFFactory_var(sketch.Get()));
  sketch->CloseEdition();
  QRVISpecObject_var(sketch.Get())->Update();  // an axis is read from the sketch's body
  return sketch;
}

double GeneratedPart::PathWindow() const {
  std::vector<FlatBend> bends = _flatBends;
  std::sort(bends.begin(), bends.end(), [](const FlatBend& a, const FlatBend& b) { return a.at < b.at; });
  std::vector<double> headings = {0};
  for (const FlatBend& bend : bends) headings.push_back(headings.back() + bend.Heading());
  const double last = headings.back();
  // A flange on the edge x = length turns up from the last leg on side 1; one on the edge x = 0, walked
  // into the wall, turns the other way; a flange on its tip turns on as its base does.
  for (const Flange& flange : _flanges) {
    if (flange.edge != 0 && flange.edge != 2) continue;
    const Flange* base = &flange;
    double turn = flange.Turn(_r);
    if (flange.onFlange)
      for (const Flange& other : _flanges)
        if (other.edge == flange.edge && !other.onFlange) base = &other, turn += other.Turn(_r);
    headings.push_back(flange.edge == 0 ? last + base->orientation * turn : -base->orientation * turn);
  }
  return *std::max_element(headings.begin(), headings.end()) -
         *std::min_element(headings.begin(), headings.end());
}

double GeneratedPart::LastHeading(const std::vector<FlatBend>& bends) {
  double heading = 0;
  for (const FlatBend& bend : bends) heading += bend.Heading();
  return heading;
}

double GeneratedPart::HeadingWindow(std::vector<FlatBend> bends) {
  std::sort(bends.begin(), bends.end(), [](const FlatBend& a, const FlatBend& b) { return a.at < b.at; });
  double heading = 0, low = 0, high = 0;
  for (const FlatBend& bend : bends) {
    heading += bend.Heading();
    low = std::min(low, heading);
    high = std::max(high, heading);
  }
  return high - low;
}

QRVMathPoint GeneratedPart::FoldedPoint(const QRVMathPoint& flat) const {
  return FoldedPoint(flat, flat.GetX(), int(_flatBends.size()));
}

QRVMathPoint GeneratedPart::FoldedPoint(const QRVMathPoint& flat, double on, int earlier) const {
  std::vector<FlatBend> bends(_flatBends.begin(), _flatBends.begin() + earlier);
  std::sort(bends.begin(), bends.end(), [](const FlatBend& a, const FlatBend& b) { return a.at > b.at; });
  double x = flat.GetX(), z = flat.GetZ();
  // The farthest bend first: each folds what lies beyond its zone, already folded by those beyond it,
  // about its own axis in the flat frame of the sheet before it.
  for (const FlatBend& bend : bends) {
    if (on <= bend.at) continue;
    const double zone = FlatZone(bend), start = bend.at - zone / 2, s = x - (start + zone);
    const double c = std::cos(bend.angle), n = std::sin(bend.angle);
    if (bend.orientation > 0) {  // about an axis R below the bottom skin, the inner one
      x = start + (_r + z) * n + s * c;
      z = -_r + (_r + z) * c - s * n;
    } else {  // about an axis R + t above the bottom skin, the outer one
      x = start + (_r + _t) * n - z * n + s * c;
      z = _t + _r - (_r + _t) * c + z * c + s * n;
    }
  }
  return {x, flat.GetY(), z};
}

// Flat bends along lines x = at across the wall, between its edges y = 0 and y = width, which then take
// no flange; one line in each of their own feature or two or three lines in one; drawn in the folded view
// on one leg of the sheet, before the first earlier bend, between two or beyond the last, on sketches
// placed again on their leg after an edit, or anywhere in the flat pattern; clear of the openings and of
// the other lines. The edge x = length may carry a flange that turns outwards by a quarter turn at most
// and keeps pointing away from the fixed side, and while either end carries a flange the bends turn the
// sheet by a quarter turn at most; without, by up to half a turn, so that no leg comes back across
// another. Their radius and K factor are the part's.
bool GeneratedPart::AddFlatBend(GeneratedOutcome& outcome) {
  if (_flatBends.empty() && std::any_of(_flanges.begin(), _flanges.end(), [](const Flange& flange) {
        return flange.edge == 1 || flange.edge == 3;
      }))
    return false;
  for (const Flange& flange : _flanges)
    if (flange.edge == 0 && (flange.type != NumFlange || flange.angle > Pi / 2 || flange.carries))
      return false;
  const int count = Pick(3) == 0 ? 2 + Pick(2) : 1;
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  const bool folded = std::strcmp(view, QRVFoldedView) == 0;
  double low = OpeningMargin + 12, high = _length - OpeningMargin - 12;
  // Folded, the lines lie on one leg between the lines of earlier bends, the fixed point on it too, where
  // the bends before it have put it; the leg before the first bend has not moved. Other legs are drawn on
  // only while no leg comes back across another.
  double on = 0;
  if (folded && !_flatBends.empty()) {
    std::vector<double> lines;
    for (const FlatBend& bend : _flatBends) lines.push_back(bend.at);
    std::sort(lines.begin(), lines.end());
    const int leg = HeadingWindow(_flatBends) <= Pi / 2 + 1e-9 ? Pick(int(lines.size()) + 1) : 0;
    if (leg > 0) {
      low = std::max(low, lines[leg - 1] + LineSpacing);
      on = lines[leg - 1] + HalfFlatZone + 2;
    }
    if (leg < int(lines.size())) high = std::min(high, lines[leg] - LineSpacing);
  }
  const int earlier = int(_flatBends.size());
  const Frame frame = LegFrame(on, earlier);
  std::vector<FlatBend> made;
  const int feature = _flatBends.empty() ? 0 : _flatBends.back().feature + 1;
  for (int line = 0; line < count; ++line) {
    FlatBend bend;
    bend.feature = feature;
    bool placed = false;
    for (int attempt = 0; attempt < 20 && !placed && low <= high; ++attempt) {
      bend.at = Uniform(low, high);
      const auto near = [&](const FlatBend& other) { return std::abs(other.at - bend.at) < LineSpacing; };
      placed = (_notchX <= 0 || std::abs(bend.at - (_length - _notchX)) >= FlatBand) &&
               (std::none_of(_corners.begin(), _corners.end(), [](const Corner& c) { return c.at == 4; }) ||
                bend.at < _length - _notchX - LargestCorner - FlatBand || bend.at > _length - _notchX) &&
               std::none_of(_flatBends.begin(), _flatBends.end(), near) &&
               std::none_of(made.begin(), made.end(), near) &&
               std::none_of(_openings.begin(), _openings.end(), [&](const Opening& opening) {
                 return opening.Outline().AreaBetween(0, bend.at - FlatBand, bend.at + FlatBand) > 0;
               });
    }
    if (!placed) return false;
    bend.angle = Uniform(15, 90) * Pi / 180;
    bend.orientation = Pick(2) ? 1 : -1;
    made.push_back(bend);
  }
  std::vector<FlatBend> all = _flatBends;
  all.insert(all.end(), made.begin(), made.end());
  const double window = HeadingWindow(all);
  const bool ends = std::any_of(_flanges.begin(), _flanges.end(),
                                [](const Flange& flange) { return flange.edge == 0 || flange.edge == 2; });
  if (window > Pi + 1e-9 || (ends && window > Pi / 2 + 1e-9)) return false;
  for (const Flange& flange : _flanges)
    if (flange.edge == 0 && std::abs(LastHeading(all) + flange.orientation * flange.angle) > Pi / 2 + 1e-9)
      return false;

  // The fixed point lies on the sheet under the first of the lines, on the side of x = 0: folded on the
  // sheet before every bend, flat past the zone of the bend before that line, if any.
  // Beside the origin, past a corner rounded or chamfered there.
  const bool origin =
      std::any_of(_corners.begin(), _corners.end(), [](const Corner& c) { return c.at == 3; });
  double fixedX = std::max(origin ? LargestCorner + 2 : 2.0, on);
  if (!folded) {
    const double first = std::min_element(made.begin(), made.end(), [](const FlatBend& a, const FlatBend& b) {
                           return a.at < b.at;
                         })->at;
    for (const FlatBend& bend : _flatBends)
      if (bend.at < first) fixedX = std::max(fixedX, bend.at + HalfFlatZone + 2);
  }
  std::ostringstream step;
  step << "flat bend at ";
  for (std::size_t i = 0; i < made.size(); ++i) step << (i ? ", " : "") << Fixed(made[i].at);
  step << ", turn ";
  for (std::size_t i = 0; i < made.size(); ++i) step << (i ? ", " : "") << Fixed(made[i].angle * 180 / Pi);
  step << ", side ";
  for (std::size_t i = 0; i < made.size(); ++i) step << (i ? ", " : "") << made[i].orientation;
  step << ", fixed at " << Fixed(fixedX) << " in " << view << (on > 0 ? " on its leg" : "");
  outcome.steps.push_back(step.str());
  for (const int e : {1, 3}) _edges[e].used = true;

  _part->Host().Views()->SetCurrentView(view);
  const QRVISketch_var axis = Sketch(
      [&](QRVI2DWFFactory& draw) {
        for (const FlatBend& bend : made) draw.CreateLine({bend.at, 0}, {bend.at, WidthAt(bend.at)});
      },
      frame);
  const QRVISketch_var fixed = Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({fixedX, 2}); }, frame);
  if (on > 0)
    for (const QRVISketch_var& sketch : {axis, fixed}) _legSketches.push_back({sketch, on, earlier});
  const QRVISmFlatBend_var flatBend(
      QRVIZLP_Factory_var(_part->Host().Container())->CreateFlatBend(_part->Last()).Get());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!flatBend) {
    outcome.cause = "no flat bend made (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({QRVISpecObject_var(flatBend.Get()), KindOf(outcome.steps.back())});
  flatBend->SetAxis(QRVISpecObject_var(axis.Get()), 0);
  flatBend->SetFixedPoint(QRVISpecObject_var(fixed.Get()));
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  flatBend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  if (lines.Size() != count || angles.Size() != count || orientations.Size() != count) {
    outcome.cause = "no bend line (" + outcome.steps.back() + ")";
    return false;
  }
  // Each bend line is told by where it lies on its sketch.
  for (int i = 1; i <= count; ++i) {
    QRVBody_var body;
    const FlatBend* line = nullptr;
    if (SUCCEEDED(QRVBendoraTools::GetBodyFromSpec(lines[i], body)) && body) {
      const QRVMathPoint middle = body->GetBoundingBox().GetCenter();
      for (const FlatBend& bend : made)
        if (middle.DistanceTo(frame.origin + bend.at * frame.h + (WidthAt(bend.at) / 2) * frame.v) < 1e-3)
          line = &bend;
    }
    if (!line) {
      outcome.cause = "no bend line found (" + outcome.steps.back() + ")";
      return false;
    }
    // A flat bend stores its opening angle: half a turn less the turn it folds by.
    QRVIParmAsStored_var(angles[i].Get())->ValuateStored(180 - line->angle * 180 / Pi);
    QRVIParmAsStored_var(orientations[i].Get())->ValuateStored(line->orientation);
  }
  _flatBends.insert(_flatBends.end(), made.begin(), made.end());
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

QRVMathPoint GeneratedPart::WallTop() const {
  // Corners take no more than LargestCorner along the edges beside them, which then take no flange.
  const bool origin =
      std::any_of(_corners.begin(), _corners.end(), [](const Corner& c) { return c.at == 3; });
  return {origin ? LargestCorner + 2 : 1, 1, _t};
}

bool GeneratedPart::Clear(const Opening& opening) const {
  const Opening outline = opening.Outline();
  const double r = outline.w / 2;
  const double low[2] = {outline.hole ? outline.x - r : outline.x, outline.hole ? outline.y - r : outline.y};
  const double high[2] = {outline.hole ? outline.x + r : outline.x + outline.w,
                          outline.hole ? outline.y + r : outline.y + outline.h};
  if (low[0] < OpeningMargin || low[1] < OpeningMargin || high[0] > _length - OpeningMargin ||
      high[1] > _width - OpeningMargin)
    return false;
  return ClearOfNotch(outline) &&
         std::none_of(_flatBends.begin(), _flatBends.end(),
                      [&](const FlatBend& bend) {
                        return outline.AreaBetween(0, bend.at - FlatBand, bend.at + FlatBand) > 0;
                      }) &&
         std::none_of(_openings.begin(), _openings.end(),
                      [&](const Opening& other) { return outline.Overlaps(other); });
}

QRVISpecObject_var GeneratedPart::Selected(int dimension, const char* view, const QRVMathPoint& point) const {
  const QRVISpecObject_var result = QRVStorage(_part->Last(), view, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return nullptr;
  QRVCell* nearest = nullptr;
  double best = 1e300;
  // A face by its surface first, so that a point on a bend picks the bend's own side.
  for (QRVCell* cell : body->GetAllCells(dimension)) {
    double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
    if (dimension == 2)
      distance += QRVDistanceMin(point, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance();
    if (distance < best) best = distance, nearest = cell;
  }
  if (!nearest) return nullptr;
  const QRVIFeaturize_var featurize(QRVBRepDecode(nearest, result).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

// A corner of the wall rounded or chamfered in a view drawn at random, where the edges beside it carry no
// flange, which they then never take. Picked by its edge across the thickness, where the flat bends put
// it in the folded part.
bool GeneratedPart::AddCorner(GeneratedOutcome& outcome) {
  const QRVMathPoint2D at[5] = {
      {_length, 0}, {_length, _width - _notchY}, {0, _width}, {0, 0}, {_length - _notchX, _width}};
  // The edges beside each corner; a notch's own edges take nothing.
  const std::vector<int> beside[5] = {
      {0, 3}, _notchX > 0 ? std::vector<int>{0} : std::vector<int>{0, 1}, {1, 2}, {2, 3}, {1}};
  // The notch's corner on the edge y = width reaches back along it towards the flat bends' lines.
  const bool nearBend = std::any_of(_flatBends.begin(), _flatBends.end(), [&](const FlatBend& bend) {
    return bend.at > _length - _notchX - LargestCorner - FlatBand && bend.at < _length - _notchX;
  });
  std::vector<int> free;
  for (int c = 0; c < (_notchX > 0 ? 5 : 4); ++c)
    if ((c != 4 || !nearBend) &&
        std::none_of(_corners.begin(), _corners.end(),
                     [&](const Corner& corner) { return corner.at == c; }) &&
        std::none_of(beside[c].begin(), beside[c].end(), [&](int e) {
          return std::any_of(_flanges.begin(), _flanges.end(),
                             [&](const Flange& flange) { return flange.edge == e; });
        }))
      free.push_back(c);
  if (free.empty()) return false;
  Corner corner;
  corner.at = free[Pick(int(free.size()))];
  corner.chamfer = Pick(2);
  corner.a = Uniform(1, LargestCorner);
  corner.b = corner.chamfer ? Uniform(1, LargestCorner) : corner.a;
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  const bool folded = std::strcmp(view, QRVFoldedView) == 0;
  std::ostringstream step;
  step << (corner.chamfer ? "chamfer: " : "rounded corner: ") << corner.at << ", "
       << (corner.chamfer ? Fixed(corner.a) + " x " + Fixed(corner.b) : "R " + Fixed(corner.a)) << " in "
       << view;
  outcome.steps.push_back(step.str());
  for (const int e : beside[corner.at]) _edges[e].used = true;

  const QRVMathPoint middle(at[corner.at].GetX(), at[corner.at].GetY(), _t / 2);
  const QRVISpecObject_var edge = Selected(1, view, folded ? FoldedPoint(middle) : middle);
  _part->Host().Views()->SetCurrentView(view);
  const QRVIZLP_Factory_var factory(_part->Host().Container());
  const QRVISpecObject_var made =
      corner.chamfer ? factory->CreateChamfer(_part->Last()) : factory->CreateCorner(_part->Last());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made || !edge) {
    outcome.cause =
        std::string(made ? "no corner edge" : "no corner made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  if (corner.chamfer) {
    const QRVISmChamfer_var chamfer(made.Get());
    chamfer->AddEdge(edge);
    chamfer->SetType(0);  // by two lengths
    chamfer->SetLengths(corner.a, corner.b);
  } else {
    const QRVISmCorner_var rounded(made.Get());
    rounded->AddEdge(edge);
    rounded->SetRadius(corner.a);
  }
  _made.push_back({made, KindOf(outcome.steps.back())});
  _corners.push_back(corner);
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// A 3D hole through the wall, drilled from one skin up to the last face, counterbored or not, threaded or
// not, in a view drawn at random: in the folded part only on the wall before every flat bend while no leg
// comes back over or under it, since it drills through whatever lies in line.
bool GeneratedPart::AddDrilledHole(GeneratedOutcome& outcome) {
  Opening opening;
  opening.drilled = true;
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    opening.w = Uniform(2, 16);
    opening.counter = Pick(2) ? opening.w + Uniform(1, 6) : 0;
    const double reach = std::max(opening.w, opening.counter) / 2;
    opening.x = Uniform(OpeningMargin + reach, _length - OpeningMargin - reach);
    opening.y = Uniform(OpeningMargin + reach, _width - OpeningMargin - reach);
    placed = Clear(opening);
  }
  if (!placed) return false;
  // Shallower than the thinnest sheet, so that every thickness keeps the counterbore and the thread.
  opening.depth = opening.counter > 0 ? Uniform(0.1, 0.3) : 0;
  opening.fromTop = Pick(2);
  const int thread = Pick(3);  // none, of its own depth, through the whole hole
  const bool moved = std::any_of(_flatBends.begin(), _flatBends.end(),
                                 [&](const FlatBend& bend) { return bend.at < opening.x; });
  const char* view =
      !moved && HeadingWindow(_flatBends) <= Pi / 2 + 1e-9 && Pick(2) ? QRVFoldedView : QRVFlatView;
  std::ostringstream step;
  step << "drilled hole: " << Fixed(opening.w) << " at " << Fixed(opening.x) << ", " << Fixed(opening.y)
       << " from the " << (opening.fromTop ? "top" : "bottom");
  if (opening.counter > 0)
    step << ", counterbore " << Fixed(opening.counter) << " x " << Fixed(opening.depth);
  if (thread) step << (thread == 1 ? ", threaded" : ", threaded through");
  step << " in " << view;
  outcome.steps.push_back(step.str());

  const QRVMathPoint at(opening.x, opening.y, opening.fromTop ? _t : 0);
  const QRVISpecObject_var face = Selected(2, view, at);
  _part->Host().Views()->SetCurrentView(view);
  const QRVISpecObject_var hole =
      face ? QRVIZLP_Factory_var(_part->Host().Container())->CreateHole3D(at, face, nullptr, 1)
           : QRVISpecObject_var();
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVINewHole_var newHole(hole.Get());
  if (!newHole) {
    outcome.cause =
        std::string(face ? "no 3D hole made" : "no support face") + " (" + outcome.steps.back() + ")";
    return false;
  }
  newHole->GetDiameterParm()->Valuate(opening.w / 1000);
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  if (opening.counter > 0) {
    newHole->SetHoleType(QRVPrtHoleCounterbored);
    const QRVICounterBoredHole_var counterbore(hole.Get());
    counterbore->GetCounterDiameterParm()->Valuate(opening.counter / 1000);
    counterbore->GetCounterDepthParm()->Valuate(opening.depth / 1000);
  }
  if (thread) {
    newHole->SetThreadIndicator(1);
    newHole->SetThreadSide(Pick(2));
    const double diameter = opening.counter > 0 ? Uniform(opening.w, opening.counter) : opening.w * 1.2;
    newHole->GetThreadDiameterParm()->Valuate(diameter / 1000);
    newHole->GetThreadPitchParm()->Valuate(Uniform(0.25, 1.5) / 1000);
    if (thread == 2)
      newHole->SetThreadDepthMode(2);
    else
      newHole->GetThreadDepthParm()->Valuate(Uniform(0.05, 0.45 - opening.depth) / 1000);
  }
  opening.hole = true;
  _made.push_back({hole, KindOf(outcome.steps.back())});
  opening.feature = hole;
  opening.view = view;
  opening.sketch = QRVISketch_var(QRVIPrtHole_var(hole.Get())->GetSketch().Get());
  _openings.push_back(opening);
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// A row of copies of an opening of the wall along x or y, or its mirror through a plane x = c or y = c,
// each copy where another opening could lie; in a view drawn at random while the opening and its copies
// lie before every flat bend and no leg comes back over or under them, else in the flat pattern.
bool GeneratedPart::AddCopies(GeneratedOutcome& outcome) {
  std::vector<int> items;
  for (int o = 0; o < int(_openings.size()); ++o)
    if (_openings[o].feature && _openings[o].flange < 0 && _openings[o].flatBend < 0 && !_openings[o].onLeg)
      items.push_back(o);
  if (items.empty()) return false;
  const Opening item = _openings[items[Pick(int(items.size()))]];
  const bool mirror = Pick(3) == 0;
  const int axis = Pick(2);
  const double size = item.hole ? std::max(item.w, item.counter) : axis ? item.h : item.w;
  const double from = axis ? item.y : item.x;
  const double centre = item.hole ? from : from + size / 2;
  const double span = axis ? _width : _length;
  std::vector<Opening> copies;
  const auto moved = [&](double by) {
    Opening copy = item;
    copy.feature = nullptr;
    copy.sketch = nullptr;
    (axis ? copy.y : copy.x) += by;
    return copy;
  };
  const auto clear = [&](const Opening& copy) {
    return Clear(copy) && std::none_of(copies.begin(), copies.end(),
                                       [&](const Opening& other) { return copy.Overlaps(other); });
  };
  int count = 0;
  double pitch = 0, plane = 0;
  if (mirror) {
    bool placed = false;
    for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
      const double target = Uniform(OpeningMargin + size / 2, span - OpeningMargin - size / 2);
      plane = (centre + target) / 2;
      placed = std::abs(target - centre) > size + OpeningGap && clear(moved(target - centre));
    }
    if (!placed) return false;
    copies.push_back(moved(2 * (plane - centre)));
  } else {
    count = 2 + Pick(3);
    pitch = (Pick(2) ? 1 : -1) * (size + OpeningGap + Uniform(0.1, 40));
    for (int k = 1; k < count; ++k) {
      const Opening copy = moved(k * pitch);
      if (!clear(copy)) return false;
      copies.push_back(copy);
    }
  }
  const double reach = item.hole ? size / 2 : 0;
  const bool beyond = std::any_of(_flatBends.begin(), _flatBends.end(), [&](const FlatBend& bend) {
    return std::any_of(copies.begin(), copies.end(),
                       [&](const Opening& o) { return bend.at < o.x + reach; }) ||
           bend.at < item.x + reach;
  });
  const char* view =
      !beyond && HeadingWindow(_flatBends) <= Pi / 2 + 1e-9 && Pick(2) ? QRVFoldedView : QRVFlatView;
  std::ostringstream step;
  step << (mirror ? "mirror: " : "row: ")
       << (item.drilled ? "drilled hole"
           : item.hole  ? "hole"
                        : "cut-out")
       << " at " << Fixed(item.x) << ", " << Fixed(item.y);
  if (mirror)
    step << " through " << (axis ? "y = " : "x = ") << Fixed(plane);
  else
    step << ", " << count << " along " << (axis ? "y" : "x") << " by " << Fixed(pitch);
  step << " in " << view;
  outcome.steps.push_back(step.str());

  _part->Host().Views()->SetCurrentView(view);
  QRVISpecObject_var made;
  if (mirror) {
    QRVIZLP_Factory_var(_part->Host().Container())->CreateMirror(made);
    if (made) {
      const QRVISpecObject_var through =
          QRVIJWDFactory_var(_part->Host().Container())
              ->CreatePlane(axis ? QRVMathPlane({0, plane, 0}, QRVMathI, QRVMathK)
                                 : QRVMathPlane({plane, 0, 0}, QRVMathJ, QRVMathK));
      const QRVISpecAttrAccess_var attributes(made.Get());
      attributes->SetSpecObject(attributes->GetAttrKey("Item"), item.feature.Get());
      attributes->SetSpecObject(attributes->GetAttrKey("MirroringElement"), through.Get());
    }
  } else {
    made = QRVISpecObject_var(RowAlongX(*_part, item.feature, count, std::abs(pitch),
                                        QRVMathVector(axis        ? 0
                                                      : pitch > 0 ? 1
                                                                  : -1,
                                                      axis ? pitch > 0 ? 1 : -1 : 0, 0))
                                  .Get());
  }
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made) {
    outcome.cause =
        std::string(mirror ? "no mirror made" : "no row made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({made, KindOf(outcome.steps.back())});
  _openings.insert(_openings.end(), copies.begin(), copies.end());
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// The bend of a flange of the wall laid flat by an unfold that keeps the wall where it is, one or two
// holes or cut-outs drawn in the folded view across its strip, and the fold that bends the strip back:
// the part then is as though they had been drawn across the bend in the flat pattern.
bool GeneratedPart::AddRefold(GeneratedOutcome& outcome) {
  std::vector<int> flanges;
  for (int f = 0; f < int(_flanges.size()); ++f) {
    const Flange& flange = _flanges[f];
    if (!flange.limited && !flange.onFlange && !flange.carries && flange.leg > 4 &&
        (flange.edge != 0 || _flatBends.empty()))
      flanges.push_back(f);
  }
  if (flanges.empty()) return false;
  const int f = flanges[Pick(int(flanges.size()))];
  const Flange& flange = _flanges[f];
  const Edge& edge = _edges[flange.edge];
  outcome.steps.push_back("unfold: the bend on edge " + std::to_string(flange.edge));
  const QRVIZLP_Factory_var factory(_part->Host().Container());

  // Every piece of the bend's top skin, an opening across the bend parting it, told by its box, which
  // holds the middle of the skin's arc across the edge: the top skin lies R from the axis R + t above
  // the bottom skin, or R + t from the axis R below it. A fold gives the bend faces of its own, bounded
  // surfaces, so that the box tells them better than the surface.
  const double half = flange.Turn(_r) / 2;
  const double radius = flange.orientation > 0 ? _r : _r + _t;
  const double out = radius * std::sin(half);
  const double up = flange.orientation > 0 ? _r + _t - _r * std::cos(half) : -_r + radius * std::cos(half);
  const QRVMathPoint2D middle = edge.start + out * edge.out;
  const int across = edge.out.GetX() != 0 ? 0 : 1;
  QRVListValQRVISpecObject_var pieces;
  const QRVISpecObject_var result = QRVStorage(_part->Last(), QRVFoldedView, "result");
  if (QRVBody* body = QRVStoredBody(result))
    for (QRVCell* cell : body->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      if (face->IsPlanar() || type != QRVSmTopFace) continue;
      const QRVMathBox box = face->GetBoundingBox();
      const double at = across ? middle.GetY() : middle.GetX();
      const double low = across ? box.GetLow().GetY() : box.GetLow().GetX();
      const double high = across ? box.GetHigh().GetY() : box.GetHigh().GetX();
      constexpr double near = 1e-6;
      if (at < low - near || at > high + near || up < box.GetLow().GetZ() - near ||
          up > box.GetHigh().GetZ() + near)
        continue;
      if (const QRVIFeaturize_var featurize{QRVBRepDecode(face, result).Get()})
        pieces.Append(featurize->Featurize());
    }
  QRVISpecObject_var unfold;
  const QRVISpecObject_var reference = Selected(2, QRVFoldedView, WallTop());
  if (FAILED(factory->CreateUnfold(_part->Last(), unfold)) || !unfold || !reference || pieces.IsEmpty()) {
    outcome.cause = std::string(!reference         ? "no reference face"
                                : pieces.IsEmpty() ? "no bend face"
                                                   : "no unfold made") +
                    " (" + outcome.steps.back() + ")";
    return false;
  }
  const QRVISmFoldUnfold_var unfolding(unfold.Get());
  unfolding->SetReference(reference);
  for (const QRVISpecObject_var& piece : pieces) {
    QRVISpecObject_var angle;
    unfolding->AddFoldUnfoldFace(piece, angle);
  }
  _made.push_back({unfold, "unfold"});
  _unfolded = f;
  if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;

  for (int opening = 0, openings = 1 + Pick(2); opening < openings; ++opening) {
    const std::size_t before = outcome.steps.size();
    if (!AddOpeningAcross(Pick(2), outcome, f, QRVFoldedView) && !outcome.Built()) return false;
    if (outcome.steps.size() == before) break;  // no room left across the strip
  }

  outcome.steps.push_back("fold: the bend on edge " + std::to_string(flange.edge));
  QRVISpecObject_var fold;
  const QRVISpecObject_var flatReference = Selected(2, QRVFoldedView, WallTop());
  if (FAILED(factory->CreateFold(_part->Last(), fold)) || !fold || !flatReference) {
    outcome.cause = "no fold made (" + outcome.steps.back() + ")";
    return false;
  }
  const QRVISmFoldUnfold_var folding(fold.Get());
  folding->SetReference(flatReference);
  folding->SelectAllFaces();
  _made.push_back({fold, "fold"});
  _unfolded = -1;
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

namespace {

// The area of the disc of centre (cx, cy) and radius r inside the rectangle [x0, x1] x [y0, y1], from the
// antiderivative of the half chord h(x) = sqrt(r^2 - (x - cx)^2) between the abscissae where the
// rectangle's sides y = y0 and y = y1 cut the circle.
double DiscInRectangle(double cx, double cy, double r, double x0, double x1, double y0, double y1) {
  const double from = std::max(x0, cx - r), to = std::min(x1, cx + r);
  if (from >= to || y0 >= y1) return 0;
  const auto half = [&](double x) { return std::sqrt(std::max(0.0, r * r - (x - cx) * (x - cx))); };
  // The integral of h from cx - r to x.
  const auto chord = [&](double x) {
    const double u = std::clamp((x - cx) / r, -1.0, 1.0);
    return 0.5 * ((x - cx) * half(x) + r * r * std::asin(u));
  };
  std::vector<double> cuts = {from, to};
  for (const double y : {y0, y1})
    if (const double d = std::abs(y - cy); d < r)
      for (const double x : {cx - std::sqrt(r * r - d * d), cx + std::sqrt(r * r - d * d)})
        if (x > from && x < to) cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  double area = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1], m = (a + b) / 2, h = half(m);
    // Within a piece each bound is either the circle or the side, throughout.
    const bool top = cy + h<y1, bottom = cy - h> y0;
    const double upper = top ? cy + h : y1, lower = bottom ? cy - h : y0;
    if (upper <= lower) continue;
    const double circle = chord(b) - chord(a);
    area += (top ? circle : y1 * (b - a)) - (bottom ? -circle : y0 * (b - a));
    if (top) area += cy * (b - a);
    if (bottom) area -= cy * (b - a);
  }
  return area;
}

}  // namespace

// The corners where the full flanges of two neighbouring edges of the wall meet, each relieved by the
// multi corner relief: its default circle of radius t + R, valued when the relief is made and kept
// through later edits of the sheet, or a circle or a square (its sides along the edges) of its own size,
// about the point where the bend axes cross, the
// middle lines of the two zones laid flat, or about the wall's corner. In a frame of each corner with the
// axes out of the two edges, the wall lies where both coordinates are negative, the zone and the leg of each
// flange beyond its own edge and before the other's, and nothing beyond both; the disc takes t of each unit
// of area from the flat pattern, and from the folded part the same on the wall and the legs and (R + t / 2) /
// (R + K t) times as much on the zones, rolled onto their bends.
struct GeneratedPart::Relief {
  int first = 0, second = 0;  // the flanges
  double size = 0;            // a circle's radius, a square's side
  bool square = false;
  bool atCorner = false;  // centred on the wall's corner rather than where the axes cross
};

void GeneratedPart::ReliefVolumes(double& flat, double& folded) const {
  flat = folded = 0;
  const double stretch = (_r + _t / 2) / (_r + _k * _t), far = 1e6;
  for (const Relief& relief : _reliefs) {
    const Flange &a = _flanges[relief.first], &b = _flanges[relief.second];
    const double za = Zone(a), zb = Zone(b), ca = relief.atCorner ? 0 : za / 2,
                 cb = relief.atCorner ? 0 : zb / 2, r = relief.size;
    const auto DiscInRectangle = [&](double cx, double cy, double size, double x0, double x1, double y0,
                                     double y1) {
      if (!relief.square) return ::DiscInRectangle(cx, cy, size, x0, x1, y0, y1);
      const double w = std::min(x1, cx + size / 2) - std::max(x0, cx - size / 2);
      const double h = std::min(y1, cy + size / 2) - std::max(y0, cy - size / 2);
      return std::max(0.0, w) * std::max(0.0, h);
    };
    const double wall = DiscInRectangle(ca, cb, r, -far, 0, -far, 0);
    // A zone that an unfold lays flat is not rolled.
    const double zoneA = DiscInRectangle(ca, cb, r, 0, za, -far, 0),
                 zoneB = DiscInRectangle(ca, cb, r, -far, 0, 0, zb);
    const double legs = DiscInRectangle(ca, cb, r, za, za + a.leg, -far, 0) +
                        DiscInRectangle(ca, cb, r, -far, 0, zb, zb + b.leg);
    flat += _t * (wall + zoneA + zoneB + legs);
    folded += _t * (wall + (relief.first == _unfolded ? 1 : stretch) * zoneA +
                    (relief.second == _unfolded ? 1 : stretch) * zoneB + legs);
  }
}

// A multi corner relief that finds the corners of the part itself, in a view drawn at random, once the
// part has a corner where two full flanges of the wall meet; one in a part.
bool GeneratedPart::AddMultiCornerRelief(GeneratedOutcome& outcome) {
  if (!_reliefs.empty()) return false;
  // The edges that meet at each corner of the wall, the second after the first round the wall; the notch
  // parts the edges x = length and y = width.
  std::vector<Relief> corners;
  for (int e = 0; e < 4; ++e) {
    const int next = (e + 1) % 4;
    if (e == 0 && _notchX > 0) continue;
    int first = -1, second = -1;
    for (int f = 0; f < int(_flanges.size()); ++f) {
      const Flange& flange = _flanges[f];
      if (flange.limited || flange.onFlange) continue;
      if (flange.edge == e) first = f;
      if (flange.edge == next) second = f;
    }
    if (first >= 0 && second >= 0) corners.push_back({first, second, _t + _r, false, false});
  }
  if (corners.empty()) return false;
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  // The default circle, or a circle or a square of its own size; about the crossing of the axes or the
  // wall's corner.
  // A relief about the crossing must reach the sheet beyond the empty corner between the bends, whatever
  // thickness and radius later edits give: further from the crossing than the nearer of the two zones'
  // middle lines may come, at R 10 and t 6. One that may not lies about the wall's corner.
  const int profile = Pick(3);
  const double size = profile == 0 ? _t + _r : profile == 1 ? Uniform(1, 10) : Uniform(2, 20);
  double reach = 0;
  for (const Relief& corner : corners)
    reach = std::max(reach, std::min(_flanges[corner.first].Turn(10), _flanges[corner.second].Turn(10)) *
                                (10 + 6 * _k) / 2);
  const bool atCorner = Pick(2) || (profile == 2 ? size / 2 : size) <= reach + 1e-6;
  for (Relief& corner : corners) {
    corner.size = size;
    corner.square = profile == 2;
    corner.atCorner = atCorner;
  }
  std::ostringstream step;
  step << "multi corner relief: " << corners.size() << " corners, "
       << (profile == 0   ? "the default circle"
           : profile == 1 ? "circle R " + Fixed(size)
                          : "square " + Fixed(size))
       << (atCorner ? " on the corner" : "") << " in " << view;
  outcome.steps.push_back(step.str());
  _part->Host().Views()->SetCurrentView(view);
  QRVSmMultiCornerReliefFactory factory(_part->Last(), QRVIContainer_var(_part->Host().Container()));
  QRVISpecObject_var made;
  const HRESULT created = factory.CreateMultiCornerRelief(made);
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (FAILED(created) || !made ||
      FAILED(factory.InsertionFeature(QRVIContainer_var(_part->Host().Container()), made))) {
    outcome.cause = "no multi corner relief made (" + outcome.steps.back() + ")";
    return false;
  }
  factory.SetActivityBidouille(made);
  _made.push_back({made, KindOf(outcome.steps.back())});
  const QRVISmMultiCornerRelief_var relief(made.Get());
  if (FAILED(relief->DetectCorners()) || relief->GetNbCorners() != int(corners.size())) {
    outcome.cause =
        "corners found " + std::to_string(relief->GetNbCorners()) + " (" + outcome.steps.back() + ")";
    return false;
  }
  if (profile > 0) {
    relief->ModifyProfileType(profile == 1 ? 2 : 3);
    relief->ValuateDimension(size);
  }
  if (atCorner)
    for (int index = 1; index <= relief->GetNbCorners(); ++index) {
      // The corner of the wall where the relief's two bends meet.
      QRVISpecObject_var first, second, third, centre;
      relief->GetCorner(index, first, second, third, centre);
      QRVISpecObject_var bends[2];
      QRVSmRSur(first).GetInitialFeature(bends[0]);
      QRVSmRSur(second).GetInitialFeature(bends[1]);
      const Relief* found = nullptr;
      for (const Relief& corner : corners)
        if ((bends[0] == _flanges[corner.first].feature && bends[1] == _flanges[corner.second].feature) ||
            (bends[1] == _flanges[corner.first].feature && bends[0] == _flanges[corner.second].feature))
          found = &corner;
      if (!found) {
        outcome.cause = "a relief's corner of no two flanges (" + outcome.steps.back() + ")";
        return false;
      }
      const Edge &a = _edges[_flanges[found->first].edge], &b = _edges[_flanges[found->second].edge];
      // Where the two edges' lines cross.
      const double x = a.out.GetX() != 0 ? a.start.GetX() : b.start.GetX();
      const double y = a.out.GetY() != 0 ? a.start.GetY() : b.start.GetY();
      QRVISpecObject_var point = QRVIJWDFactory_var(_part->Host().Container())->CreatePoint({x, y, 0});
      if (point) point->Update();
      relief->SetCornerCenter(index, point);
    }
  _reliefs = corners;
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// A hopper between two rounded rectangles of arc centres (+-a, +-b) on the planes z = 0 and z = h, of
// corner radii r1 and r2, opened along the ruling at x = a on the side y = b + r; thickened outwards by
// the sheet's thickness, as the part's own features are, then edited with them.
bool GeneratedPart::BuildHopper(GeneratedOutcome& outcome) {
  std::ostringstream step;
  step << "hopper: " << Fixed(_hopper.a) << " x " << Fixed(_hopper.b) << ", R " << Fixed(_hopper.r1) << " to "
       << Fixed(_hopper.r2) << ", height " << Fixed(_hopper.h);
  outcome.steps.push_back(step.str());
  _part = std::make_unique<SheetPart>(_t);
  _part->WithRadius(_r);
  GiveKFactor(_k);
  QRVIContainer* container = _part->Host().Container();
  const QRVISmHopper_var hopper(QRVIZLP_Factory_var(container)->CreateHopper(_part->Host().Part()).Get());
  if (!hopper) {
    outcome.cause = "no hopper made (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({QRVISpecObject_var(hopper.Get()), "hopper"});
  const auto profile = [&](double z, double r) {
    const double a = _hopper.a, b = _hopper.b;
    Frame frame;
    frame.origin = {0, 0, z};
    return QRVISpecObject_var(Sketch(
                                  [&](QRVI2DWFFactory& draw) {
                                    draw.CreateLine({-a, -b - r}, {a, -b - r});
                                    draw.CreateArc({a, -b - r}, {1, 0}, {a + r, -b});
                                    draw.CreateLine({a + r, -b}, {a + r, b});
                                    draw.CreateArc({a + r, b}, {0, 1}, {a, b + r});
                                    draw.CreateLine({a, b + r}, {-a, b + r});
                                    draw.CreateArc({-a, b + r}, {-1, 0}, {-a - r, b});
                                    draw.CreateLine({-a - r, b}, {-a - r, -b});
                                    draw.CreateArc({-a - r, -b}, {0, -1}, {-a, -b - r});
                                  },
                                  frame)
                                  .Get());
  };
  const auto point = [&](const QRVMathPoint& at) {
    QRVISpecObject_var made = QRVIJWDFactory_var(container)->CreatePoint(at);
    if (made) made->Update();
    return made;
  };
  hopper->SetHopperClass(0, 0);
  hopper->SetFirstProfile(profile(0, _hopper.r1));
  hopper->SetSecondProfile(profile(_hopper.h, _hopper.r2));
  hopper->SetFirstPoint(point({_hopper.a, _hopper.b + _hopper.r1, 0}), 1);
  hopper->SetSecondPoint(point({_hopper.a, _hopper.b + _hopper.r2, _hopper.h}), 1);
  if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;
  return EditSheet(outcome);
}

bool GeneratedPart::EditSheet(GeneratedOutcome& outcome) {
  _t = Uniform(0.5, 6);
  outcome.steps.push_back("thickness " + Fixed(_t));
  _part->WithThickness(_t);
  PlaceAgain();
  if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;
  _r = Uniform(0.5, 10);
  outcome.steps.push_back("radius " + Fixed(_r));
  _part->WithRadius(_r);
  PlaceAgain();
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

bool GeneratedPart::UpdateAndCheck(const std::string& step, GeneratedOutcome& outcome) {
  const std::string kind = KindOf(step);
  const std::string error = _part->Host().Update();
  if (!error.empty()) {
    // The feature that stored the error, when it is not the one just made.
    std::string in;
    for (const auto& [feature, made] : _made)
      if (const QRVIUpdateError_var errors{feature.Get()}; errors && errors->GetUpdateError()) {
        in = " in a " + made;
        break;
      }
    outcome.cause = KeyOf(error) + (in == " in a " + kind ? "" : in) + " after a " + kind + " (" + step + ")";
    return false;
  }
  ExpectSoundSheet(*_part);
  if (testing::Test::HasFailure()) {
    outcome.cause = "unsound sheet after a " + kind + " (" + step + ")";
    return false;
  }
  EXPECT_VOLUME(_part->Flat(), FlatVolume());
  EXPECT_VOLUME(_part->Folded(), FoldedVolume());
  if (testing::Test::HasFailure()) {
    outcome.cause = "wrong volume after a " + kind + " (" + step + ")";
    return false;
  }
  return true;
}
