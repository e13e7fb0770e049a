#include "QRVGeneratedPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>

#include "BendingFlange.h"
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
#include "QRVISmCornerRelief.h"
#include "QRVISmFlatBend.h"
#include "QRVISmFoldUnfold.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmHopper.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVShellFixtures.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVSmRSur.h"
#include "QRVTestHole3D.h"
#include "SheetFixtures.h"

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
// A side of an opening across a bend keeps this far from the bend lines on the flat pattern, so that it stays
// beyond the resolution of them on the inner skin too, R / (R + K t) of it (1 / 7 at least).
constexpr double SideClearOfLine = 0.01;
// Lines of flat bends lie this far apart at least, so that the openings across them stay apart.
constexpr double LineSpacing = 2 * FlatBand;
// Rounded corners and chamfers take no more than this along either edge: well inside the openings'
// margin and the shortest side of a notch.
constexpr double LargestCorner = 20;
// A hopper's quarter cones between corner radii this far apart at least meet at most 40 x 60 / 0.05 = 48 m
// off, within the model; the hopper refuses cones that meet beyond it, so closer radii are made equal.
constexpr double LeastConeRadiusChange = 0.05;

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

// A flat joint at a corner where two bending flanges of inner radius R, turned by a quarter turn, meet.
// Each bend zone is prolonged by R past the corner, its neutral fibre at rho = R + K t, and cut on the
// segment from the corner to the point R past it on both edges' lines. Laid flat, each zone keeps of its
// prolongation all but the triangle past that segment and its leg keeps R whole: the area
// R^2 / 2 + R (BA - R) + R leg, BA = rho pi / 2.
double JointPieceFlat(double r, double t, double k, double leg) {
  const double rho = r + k * t;
  return r * r / 2 + r * (rho * Pi / 2 - r) + r * leg;
}
// Folded, each wall is cut through its thickness along the segment folded back: at the angle psi of its
// bend, rho psi past the corner on every radius up to R, reached at psi0 = R / rho.
double JointPieceFolded(double r, double t, double k, double leg) {
  const double rho = r + k * t, psi0 = r / rho, section = ((r + t) * (r + t) - r * r) / 2;
  return section * (rho * psi0 * psi0 / 2 + r * (Pi / 2 - psi0)) + r * t * leg;
}
// A flat joint against a neighbour's closed end: the closed wall is cut as at a closed corner, its side
// on y = -R sin(x / rho) laid flat from the corner; the joint keeps its prolongation but loses, flat, the
// triangle beyond the straight line from the corner to where that side reaches R along, R sin(R / rho)
// out; folded that line is a helix of its bend up to the angle phi1 = R sin(R / rho) / rho. The lens
// between the straight side and the sine lies in both walls and is counted by both.
double JointAgainstClosedFlat(double r, double t, double k, double leg) {
  const double rho = r + k * t;
  return r * rho * Pi / 2 - r * r * std::sin(r / rho) / 2 + r * leg;
}
double JointAgainstClosedFolded(double r, double t, double k, double leg) {
  const double rho = r + k * t, phi1 = r * std::sin(r / rho) / rho, section = ((r + t) * (r + t) - r * r) / 2;
  return section * (r * Pi / 2 - r * phi1 / 2) + r * t * leg;
}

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
  // A flange of the tests' bending feature, which carries bend extremities.
  bool bending = false;
  // A bending flange whose end is closed against its neighbour's at that many corners, and whose closed
  // end, made while no neighbour was closed against it, is prolonged whole at that many.
  int closed = 0, prolonged = 0;
  // A bending flange cut on a flat joint at that many corners: both its bend zone and its neighbour's
  // ending on the joint's segment (the corner's two ends flat joints, or its own a flat joint against a
  // neighbour's closed end); and its own end a flat joint at that many more, its neighbour's closed.
  int joined = 0, jointAgainstClosed = 0;
  // The corners where both its bend and its neighbour's end on a flat joint, counted on the second made.
  int slivers = 0;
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
  // On a hopper, the plane it goes through, x across the plane and y up its slope from the first profile.
  int side = -1;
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
      if (std::abs(_hopper.r1 - _hopper.r2) < LeastConeRadiusChange) _hopper.r2 = _hopper.r1;
    }
  }
  // One part in ten of the others is a free-form surface instead, drawn from a stream of its own too.
  if (_hopper.h <= 0) {
    std::seed_seq family{std::uint32_t(seed), std::uint32_t(seed >> 32), 0x467265u};
    std::mt19937_64 surfaces(family);
    std::uniform_real_distribution<double> draw(0, 1);
    if (draw(surfaces) < 0.1) {
      _freeForm.rho = 15 + 65 * draw(surfaces);
      _freeForm.turn = (20 + 150 * draw(surfaces)) * Pi / 180;
      _freeForm.length = 20 + 130 * draw(surfaces);
      _freeForm.inwards = draw(surfaces) < 0.5;
      _freeForm.aboutFibre = draw(surfaces) < 0.5;
      _freeForm.fixedAtEnd = draw(surfaces) < 0.5;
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

// From the surface of radius rho the sheet is thickened by t outwards or inwards; about its neutral fibre,
// K t on the side away from the material and (1 - K) t into it.
double GeneratedPart::FreeFormInner() const {
  const double t = _t, k = _k;
  if (_freeForm.aboutFibre) return _freeForm.rho - (_freeForm.inwards ? (1 - k) * t : k * t);
  return _freeForm.rho - (_freeForm.inwards ? t : 0);
}

double GeneratedPart::FlatVolume() const {
  // A free-form surface: the shell unrolled at its neutral fibre, which is the surface itself when it is
  // thickened about it, else K t from the surface into the material, towards the axis when inwards.
  if (_freeForm.rho > 0) {
    const double neutral = _freeForm.rho + (_freeForm.aboutFibre ? 0
                                            : _freeForm.inwards  ? -_k * _t
                                                                 : _k * _t);
    return _freeForm.turn * _freeForm.length * _t * neutral;
  }
  // A hopper: its four planes, 2 (a + b) wide each way and L long up their slope, and four quarter cones
  // between the radii r1 and r2, a frustum of slant L, laid flat at the neutral fibre, K t out from the
  // profiles, where each radius is K t h / L longer.
  if (_hopper.h > 0) {
    const double L = std::hypot(_hopper.h, _hopper.r1 - _hopper.r2);
    return _t * (4 * (_hopper.a + _hopper.b) * L +
                 Pi * L * (_hopper.r1 + _hopper.r2 + 2 * _k * _t * _hopper.h / L) - HopperHoles());
  }
  double area = _length * _width - _notchX * _notchY, counterbores = 0;
  for (const Corner& corner : _corners) area -= corner.Area();
  for (const Opening& opening : _openings) counterbores += opening.Counterbore();
  for (const Flange& flange : _flanges) {
    area += (flange.width + flange.prolonged * _r) * ((_r + _k * _t) * flange.Turn(_r) + flange.leg);
    if (flange.cutBack) area -= flange.width * flange.SetBack(_r, _t);
  }
  for (const Opening& opening : _openings) area -= opening.Area();
  double reliefFlat = 0, reliefFolded = 0;
  ReliefVolumes(reliefFlat, reliefFolded);
  // A closed end prolongs its bend zone and its leg by R past the corner, the zone cut on the mitre.
  for (const Flange& flange : _flanges) area += flange.closed * _r * ((_r + _k * _t) + flange.leg);
  for (const Flange& flange : _flanges)
    area += flange.joined * JointPieceFlat(_r, _t, _k, flange.leg) +
            flange.jointAgainstClosed * JointAgainstClosedFlat(_r, _t, _k, flange.leg);
  return area * _t - counterbores - reliefFlat;
}

double GeneratedPart::FoldedVolume() const {
  // Folded, the shell itself: turn / 2 ((r + t)^2 - r^2) length, its middle radius r + t / 2.
  if (_freeForm.rho > 0) return _freeForm.turn * _freeForm.length * _t * (FreeFormInner() + _t / 2);
  // Folded, the frustum's shell grows outwards through the thickness: its radii by s h / L at the depth s.
  if (_hopper.h > 0) {
    const double L = std::hypot(_hopper.h, _hopper.r1 - _hopper.r2);
    return _t * (4 * (_hopper.a + _hopper.b) * L + Pi * L * (_hopper.r1 + _hopper.r2 + _t * _hopper.h / L) -
                 HopperHoles());
  }
  double reliefFlat = 0, reliefFolded = 0;
  ReliefVolumes(reliefFlat, reliefFolded);
  double volume = FlatVolume() + reliefFlat - reliefFolded;
  const double perArea = _t * _t * (0.5 - _k);  // the folded gain of a bend per unit of its flat width
  for (int f = 0; f < int(_flanges.size()); ++f)
    if (f != _unfolded)
      volume += (_flanges[f].width + _flanges[f].prolonged * _r) * _flanges[f].Turn(_r) * perArea;
  // Folded, a closed end's prolongation of the bend keeps what lies inside the mitre of the two inner
  // skins: R sin psi past the corner at the angle psi, R ((R + t)^2 - R^2) / 2 in all, for R t (R + K t)
  // flat, so that it gains R t^2 (0.5 - K), as a bend of one radian and width R.
  for (const Flange& flange : _flanges) volume += flange.closed * _r * perArea;
  // A flat joint's pieces folded, over their flat figures; where the two cut bends cross, the sliver is
  // material of the sheet once.
  for (const Flange& flange : _flanges)
    volume += flange.joined *
                  (JointPieceFolded(_r, _t, _k, flange.leg) - _t * JointPieceFlat(_r, _t, _k, flange.leg)) +
              flange.jointAgainstClosed * (JointAgainstClosedFolded(_r, _t, _k, flange.leg) -
                                           _t * JointAgainstClosedFlat(_r, _t, _k, flange.leg));
  for (const Flange& flange : _flanges)
    if (flange.slivers) volume -= flange.slivers * FlatJointSliver(_r, _t, _k);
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

double GeneratedPart::HopperHoles() const {
  double area = 0;
  for (const Opening& opening : _openings) area += opening.Area();
  return area;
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
    if (_freeForm.rho > 0) {
      BuildFreeForm(outcome);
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
  switch (Pick(17)) {
    case 16:
      return AddClosedCorner(outcome);
    case 14:
      return AddCrown(outcome);
    case 15:
      return AddCornerRelief(outcome);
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
    // A cut-back leg that turns back over the wall starts the set-back in and comes further in by
    // -L cos(turn): together within the margin whatever the radius and thickness become.
    if (flange.cutBack && inward)
      flange.leg = std::min(flange.leg,
                            (LargestBendReach + InwardReach - std::tan(flange.angle / 2) * LargestBendReach) /
                                -std::cos(flange.angle));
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
    if (base.type == NumFlange && !base.limited && !base.onFlange && !base.carries && !base.closed &&
        !base.joined && !base.jointAgainstClosed && !base.prolonged && base.angle <= Pi / 2)
      bases.push_back(f);
  }
  // A flange on the tip of a relieved flange would meet the relief beyond its leg.
  bases.erase(std::remove_if(bases.begin(), bases.end(), [&](int f) { return Relieved(f); }), bases.end());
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

// Across the bend the opening runs from the fraction of the zone less half its extent to the fraction plus
// half, its extent across being its size along the bend's flat width; a side that stays near a bend line
// comes within the resolution of it on the inner skin, and one within the resolution on the flat pattern
// runs along the line, where the side to cut cannot be told.
bool GeneratedPart::NearALine(const Opening& opening) const {
  if (opening.flange < 0 && opening.flatBend < 0) return false;
  const bool acrossX = opening.flatBend >= 0 || _edges[_flanges[opening.flange].edge].along.GetX() == 0;
  const double across = acrossX ? opening.w : opening.h;
  const double zone =
      opening.flange >= 0 ? Zone(_flanges[opening.flange]) : FlatZone(_flatBends[opening.flatBend]);
  const double centre = opening.fraction * zone;
  for (const double side : {centre - across / 2, centre + across / 2})
    for (const double line : {0.0, zone})
      if (std::abs(side - line) < SideClearOfLine) return true;
  return false;
}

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
  for (int attempt = 0; attempt < 20 && NearALine(opening); ++attempt) opening.fraction = Uniform(0.1, 0.9);
  if (NearALine(opening)) return false;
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

// The view that copies of an opening are made in: either while every copy and the opening itself lie,
// reach and all, before every flat bend and the flat bends leave the sheet within a quarter turn, the flat
// view otherwise.
const char* GeneratedPart::CopiesView(const Opening& item, const std::vector<Opening>& copies, double reach) {
  const bool beyond = std::any_of(_flatBends.begin(), _flatBends.end(), [&](const FlatBend& bend) {
    return std::any_of(copies.begin(), copies.end(),
                       [&](const Opening& o) { return bend.at < o.x + reach; }) ||
           bend.at < item.x + reach;
  });
  return !beyond && HeadingWindow(_flatBends) <= Pi / 2 + 1e-9 && Pick(2) ? QRVFoldedView : QRVFlatView;
}

const char* GeneratedPart::KindName(const Opening& opening) {
  return opening.drilled ? "drilled hole" : opening.hole ? "hole" : "cut-out";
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
  const char* view = CopiesView(item, copies, item.hole ? size / 2 : 0);
  std::ostringstream step;
  step << (mirror ? "mirror: " : "row: ") << KindName(item) << " at " << Fixed(item.x) << ", "
       << Fixed(item.y);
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

// A crown of copies of an opening of the wall about a vertical axis: a hole's copies a step of any size
// apart, a cut-out's a quarter turn apart, which keeps its sides along x and y, its width and height
// trading places at each odd copy; each copy where another opening could lie, in either view on the
// terms of a row. The copies turn the way of the axis, counterclockwise seen from the top skin.
bool GeneratedPart::AddCrown(GeneratedOutcome& outcome) {
  std::vector<int> items;
  for (int o = 0; o < int(_openings.size()); ++o)
    if (_openings[o].feature && _openings[o].flange < 0 && _openings[o].flatBend < 0 && !_openings[o].onLeg)
      items.push_back(o);
  if (items.empty()) return false;
  const Opening item = _openings[items[Pick(int(items.size()))]];
  const double size = item.hole ? std::max(item.w, item.counter) : std::hypot(item.w, item.h);
  const QRVMathPoint2D centre =
      item.hole ? QRVMathPoint2D(item.x, item.y) : QRVMathPoint2D(item.x + item.w / 2, item.y + item.h / 2);
  const int count = item.hole ? 2 + Pick(5) : 2 + Pick(3);
  const double step = item.hole ? Uniform(20, 340.0 / (count - 1)) * Pi / 180 : Pi / 2;
  std::vector<Opening> copies;
  QRVMathPoint2D axis;
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    const double radius = Uniform(size / 2 + OpeningGap, 80), heading = Uniform(0, 2 * Pi);
    axis = centre + (-radius) * QRVMathVector2D(std::cos(heading), std::sin(heading));
    copies.clear();
    placed = true;
    for (int k = 1; k < count && placed; ++k) {
      const double c = std::cos(k * step), n = std::sin(k * step);
      const QRVMathVector2D from = centre - axis;
      const QRVMathPoint2D to =
          axis + QRVMathVector2D(c * from.GetX() - n * from.GetY(), n * from.GetX() + c * from.GetY());
      Opening copy = item;
      copy.feature = nullptr;
      copy.sketch = nullptr;
      if (!item.hole && k % 2) std::swap(copy.w, copy.h);
      copy.x = to.GetX() - (item.hole ? 0 : copy.w / 2);
      copy.y = to.GetY() - (item.hole ? 0 : copy.h / 2);
      placed = Clear(copy) && std::none_of(copies.begin(), copies.end(),
                                           [&](const Opening& other) { return copy.Overlaps(other); });
      copies.push_back(copy);
    }
  }
  if (!placed) return false;
  const char* view = CopiesView(item, copies, item.hole ? size / 2 : 0);
  std::ostringstream step_;
  step_ << "crown: " << KindName(item) << " at " << Fixed(item.x) << ", " << Fixed(item.y) << ", " << count
        << " about " << Fixed(axis.GetX()) << ", " << Fixed(axis.GetY()) << " by " << Fixed(step * 180 / Pi)
        << " in " << view;
  outcome.steps.push_back(step_.str());

  _part->Host().Views()->SetCurrentView(view);
  const QRVIContainer_var container(_part->Host().Container());
  const QRVIZLP_Pattern_var pattern = QRVIZLP_Factory_var(container)->CreateCircPattern(item.feature, 0);
  if (pattern) {
    const QRVIJWDFactory_var datums(container);
    const QRVISpecObject_var direction = datums->CreateDirection();
    QRVIJWDDirection_var(direction.Get())->SetVector(QRVMathVector(0, 0, 1));
    const QRVISpecAttrAccess_var attributes(pattern.Get());
    attributes->SetSpecObject(attributes->GetAttrKey("Direction"), direction.Get());
    attributes->SetSpecObject(attributes->GetAttrKey("OriginPoint"),
                              datums->CreatePoint({axis.GetX(), axis.GetY(), 0}).Get());
    const auto parameter = [&](const char* key) {
      return QRVICkeParm_var(attributes->GetSpecObject(key).Get());
    };
    parameter("AngularNumber")->Valuate(count);
    parameter("AngularStep")->Valuate(step);
    parameter("RadialNumber")->Valuate(1);
  }
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!pattern) {
    outcome.cause = "no crown made (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({QRVISpecObject_var(pattern.Get()), KindOf(outcome.steps.back())});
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
    if (!flange.limited && !flange.onFlange && !flange.carries && !flange.closed && !flange.joined &&
        !flange.jointAgainstClosed && !flange.prolonged && flange.leg > 4 &&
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
  // holds the middle of the skin's arc across the edge and reaches into the edge's span along it (a
  // neighbour's bend prolonged past the corner only touches it): the top skin lies R from the axis R + t
  // above the bottom skin, or R + t from the axis R below it. A fold gives the bend faces of its own,
  // bounded surfaces, so that the box tells them better than the surface.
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
      const double from = across ? edge.start.GetX() : edge.start.GetY();
      const double to = from + edge.span * (across ? edge.along.GetX() : edge.along.GetY());
      const double alongLow = across ? box.GetLow().GetX() : box.GetLow().GetY();
      const double alongHigh = across ? box.GetHigh().GetX() : box.GetHigh().GetY();
      if (std::min(alongHigh, std::max(from, to)) - std::max(alongLow, std::min(from, to)) < 1e-3) continue;
      if (const QRVIFeaturize_var featurize{QRVBRepDecode(face, result).Get()})
        pieces.Append(featurize->Featurize());
    }
  QRVISpecObject_var unfold;
  const QRVISpecObject_var reference = Selected(2, QRVFoldedView, *WallTop());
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
  const QRVISpecObject_var flatReference = Selected(2, QRVFoldedView, *WallTop());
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

// A corner relief keeps its size through edits while the two zones beside it change their widths: in the
// frame of its corner a circle crosses the end side of each zone, y = 0 for the first and x = 0 for the
// second, and a square's sides run across both; a crossing or a side near a bend line of that zone leaves
// a strip of the end side within the resolution of the line on the inner skin.
bool GeneratedPart::NearALine(const Relief& relief) const {
  const double za = Zone(_flanges[relief.first]), zb = Zone(_flanges[relief.second]);
  const double ca = relief.atCorner ? 0 : za / 2, cb = relief.atCorner ? 0 : zb / 2;
  const auto near = [](double at, double zone) {
    return std::abs(at) < SideClearOfLine || std::abs(at - zone) < SideClearOfLine;
  };
  if (relief.square) return near(relief.size / 2, za) || near(relief.size / 2, zb);
  // Along the end side of one zone, from the circle's centre off it.
  const auto crosses = [&](double centre, double off, double zone) {
    const double squared = relief.size * relief.size - off * off;
    if (squared < 0) return false;
    const double half = std::sqrt(squared);
    return near(centre - half, zone) || near(centre + half, zone);
  };
  return crosses(ca, cb, za) || crosses(cb, ca, zb);
}

// An edit keeps each opening across a bend at its fraction of the new flat width, so that its sides move
// at their own rates and one may come onto a bend line, and a corner relief at its size: a value that
// brings one there is drawn again.
void GeneratedPart::DrawClearOfTheLines(double& value, double low, double high) {
  const auto near = [this] {
    return std::any_of(_openings.begin(), _openings.end(),
                       [this](const Opening& o) { return NearALine(o); }) ||
           std::any_of(_reliefs.begin(), _reliefs.end(), [this](const Relief& r) { return NearALine(r); });
  };
  value = Uniform(low, high);
  for (int attempt = 0; attempt < MostDraws && near(); ++attempt) value = Uniform(low, high);
}

std::optional<QRVMathPoint> GeneratedPart::WallTop() const {
  if (_hopper.h > 0 || _freeForm.rho > 0) return std::nullopt;
  // Corners take no more than LargestCorner along the edges beside them, which then take no flange; a
  // relief of the corner where their flanges meet takes no more than its size along them, a circle's
  // radius or a square's side, from the wall's corner or the crossing of the bend axes beyond it. Nothing
  // else reaches the wall this close to its corner: cut-backs and openings stay further along the edges.
  double x = 1;
  if (std::any_of(_corners.begin(), _corners.end(), [](const Corner& c) { return c.at == 3; }))
    x = LargestCorner + 2;
  for (const Relief& relief : _reliefs)
    if (CornerOf(relief).DistanceTo({0, 0}) < 1e-9) x = std::max(x, relief.size + 2);
  return QRVMathPoint(x, 1, _t);
}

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
// Two bending flanges turned up by a quarter turn on the two free edges that meet at a corner of the wall,
// the first made and updated before the second. A closed end prolongs its guide by R: made while nothing
// is closed against it, the bend and the leg reach R past the corner whole, as though the flange were R
// wider. Both ends closed, the second cuts both walls on the mitre of their inner skins; the second
// closed against an end of another kind is cut at the border, with a warning, and stays plain. Their far
// ends take an extremity of any other kind, or none, which cuts nothing.
bool GeneratedPart::AddClosedCorner(GeneratedOutcome& outcome) {
  if (!_flatBends.empty()) return false;
  std::vector<std::array<int, 2>> corners;
  for (int e = 0; e < 4; ++e)
    if ((e != 0 || _notchX <= 0) && !_edges[e].used && !_edges[(e + 1) % 4].used)
      corners.push_back({e, (e + 1) % 4});
  if (corners.empty()) return false;
  std::array<int, 2> edges = corners[Pick(int(corners.size()))];
  if (Pick(2)) std::swap(edges[0], edges[1]);
  // One closed against the other's end of another kind; or both closed, both flat joints, or a flat joint
  // and a closed end, either made first.
  const int open = Pick(3) == 0 ? Pick(2) : -1;
  std::array<bool, 2> joint = {false, false};
  if (open < 0) switch (Pick(4)) {
      case 1:
        joint = {true, true};
        break;
      case 2:
        joint = {false, true};
        break;
      case 3:
        joint = {true, false};
        break;
      default:
        break;
    }
  constexpr int Kinds[] = {QRVISmBendExtremity::Minimum, QRVISmBendExtremity::SquareRelief,
                           QRVISmBendExtremity::RoundRelief, QRVISmBendExtremity::Linear,
                           QRVISmBendExtremity::Tangent};
  const auto drawn = [&](QRVMathPoint near) {
    BendEnd end;
    end.near = near;
    end.type = Kinds[Pick(5)];
    end.radial = Uniform(0.5, 5);
    end.axial = Uniform(0.5, 5);
    return end;
  };
  Flange made[2];
  std::vector<BendEnd> ends[2];
  const Edge &first = _edges[edges[0]], &second = _edges[edges[1]];
  const QRVMathPoint2D corner(first.out.GetX() != 0 ? first.start.GetX() : second.start.GetX(),
                              first.out.GetY() != 0 ? first.start.GetY() : second.start.GetY());
  std::ostringstream step;
  step << "closed corner: at " << Fixed(corner.GetX()) << ", " << Fixed(corner.GetY()) << ", edges "
       << edges[0] << " then " << edges[1];
  for (int i = 0; i < 2; ++i) {
    const Edge& edge = _edges[edges[i]];
    made[i].edge = edges[i];
    made[i].angle = Pi / 2;
    made[i].orientation = 1;
    made[i].leg = Uniform(3, 40);
    made[i].width = edge.span;
    const QRVMathPoint2D start = edge.start, end = edge.start + edge.span * edge.along;
    const QRVMathPoint2D far = start.DistanceTo(corner) < end.DistanceTo(corner) ? end : start;
    BendEnd closed;
    closed.near = {corner.GetX(), corner.GetY(), 0};
    closed.type = joint[i] ? QRVISmBendExtremity::FlatJoint : QRVISmBendExtremity::Closed;
    ends[i].push_back(i == open ? drawn(closed.near) : closed);
    if (Pick(2)) ends[i].push_back(drawn({far.GetX(), far.GetY(), 0}));
    step << (i ? "; " : ", ") << "leg " << Fixed(made[i].leg);
    for (const BendEnd& e : ends[i])
      step << ", "
           << (e.type == QRVISmBendExtremity::Closed      ? std::string("closed")
               : e.type == QRVISmBendExtremity::FlatJoint ? std::string("flat joint")
                                                          : "kind " + std::to_string(e.type))
           << (e.near.DistanceTo(closed.near) < 1e-9 ? " at the corner" : " at the far end");
  }
  outcome.steps.push_back(step.str());
  for (const int e : edges) _edges[e].used = true;
  for (int i = 0; i < 2; ++i) {
    const Edge& edge = _edges[edges[i]];
    const QRVMathPoint2D middle = edge.start + (edge.span / 2) * edge.along;
    const QRVISpecObject_var feature = AddBendingFlange(*_part, {.edge = {middle.GetX(), middle.GetY(), 0},
                                                                 .leg = made[i].leg,
                                                                 .angle = 90,
                                                                 .side = 1,
                                                                 .ends = ends[i]});
    if (!feature) {
      outcome.cause = "no bending flange made (" + outcome.steps.back() + ")";
      return false;
    }
    _made.push_back({feature, KindOf(outcome.steps.back())});
    made[i].feature = feature;
    made[i].bending = true;
    made[i].prolonged = i == 0 && open != 0;
    _flanges.push_back(made[i]);
    const int last = int(_flanges.size()) - 1;
    if (i == 1 && open < 0) {
      Flange &a = _flanges[last - 1], &b = _flanges[last];
      a.prolonged = 0;
      if (joint[1]) {  // the second's joint cuts both, whatever the first's end
        a.joined = b.joined = 1;
        b.slivers = 1;
      } else if (joint[0]) {
        a.jointAgainstClosed = 1;
        b.closed = 1;
      } else {
        a.closed = b.closed = 1;
      }
    }
    if (i == 1) _closedCorners.push_back({last - 1, last, 0, false, false});
    if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;
  }
  return true;
}

std::vector<GeneratedPart::Relief> GeneratedPart::FreeCorners() const {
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
    const auto taken = [&](const Relief& relief) {
      return (relief.first == first && relief.second == second) ||
             (relief.first == second && relief.second == first);
    };
    if (first >= 0 && second >= 0 && std::none_of(_reliefs.begin(), _reliefs.end(), taken) &&
        std::none_of(_closedCorners.begin(), _closedCorners.end(), taken))
      corners.push_back({first, second, _t + _r, false, false});
  }
  return corners;
}

QRVMathPoint2D GeneratedPart::CornerOf(const Relief& corner) const {
  const Edge &a = _edges[_flanges[corner.first].edge], &b = _edges[_flanges[corner.second].edge];
  return {a.out.GetX() != 0 ? a.start.GetX() : b.start.GetX(),
          a.out.GetY() != 0 ? a.start.GetY() : b.start.GetY()};
}

bool GeneratedPart::Relieved(int flange) const {
  return std::any_of(_reliefs.begin(), _reliefs.end(),
                     [&](const Relief& r) { return r.first == flange || r.second == flange; });
}

double GeneratedPart::LegReach(const std::vector<Relief>& corners) const {
  // About the crossing, za / 2 + r stays within za + leg when r does within the leg; about the corner, r.
  double most = 1e300;
  for (const Relief& corner : corners)
    for (const int f : {corner.first, corner.second})
      if (_flanges[f].carries) most = std::min(most, _flanges[f].leg - 0.1);
  return most;
}

bool GeneratedPart::ReachesPastTheCorner(const std::vector<Relief>& corners, double size, bool square) const {
  // Further from the crossing than the nearer of the two zones' middle lines may come, at R 10 and t 6.
  double reach = 0;
  for (const Relief& corner : corners)
    reach = std::max(reach, std::min(_flanges[corner.first].Turn(10), _flanges[corner.second].Turn(10)) *
                                (10 + 6 * _k) / 2);
  return (square ? size / 2 : size) > reach + 1e-6;
}

bool GeneratedPart::AddMultiCornerRelief(GeneratedOutcome& outcome) {
  // It would find the corners where bending flanges meet too, whose reliefs have no account.
  if (!_reliefs.empty() || !_closedCorners.empty()) return false;
  std::vector<Relief> corners = FreeCorners();
  if (corners.empty()) return false;
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  // The default circle, or a circle or a square of its own size; about the crossing of the axes or the
  // wall's corner. A relief about the crossing must reach the sheet beyond the empty corner between the
  // bends, whatever thickness and radius later edits give; one that may not lies about the wall's corner.
  // Or a user's profile, which keeps the first corner found alone: a square about its wall's corner,
  // sketched on the wall's bottom skin either way round.
  const int profile = Pick(4);
  const bool user = profile == 3, clockwise = user && Pick(2);
  double size = profile == 0 ? _t + _r : profile == 1 ? Uniform(1, 10) : Uniform(2, 20);
  const double most = LegReach(corners);
  if (profile == 0 && size > most) return false;
  size = std::min(size, profile >= 2 ? 2 * most : most);
  const bool atCorner = user || Pick(2) || !ReachesPastTheCorner(corners, size, profile == 2);
  for (Relief& corner : corners) {
    corner.size = size;
    corner.square = profile >= 2;
    corner.atCorner = atCorner;
  }
  std::ostringstream step;
  step << "multi corner relief: " << corners.size() << " corners, "
       << (profile == 0   ? "the default circle"
           : profile == 1 ? "circle R " + Fixed(size)
           : profile == 2 ? "square " + Fixed(size)
                          : std::string("a user's square ") + Fixed(size) + (clockwise ? " clockwise" : ""))
       << (atCorner && !user ? " on the corner" : "") << " in " << view;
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
  // The corner of the wall where the relief's two bends meet at its index.
  const auto found = [&](int index) -> const Relief* {
    QRVISpecObject_var first, second, third, centre;
    relief->GetCorner(index, first, second, third, centre);
    QRVISpecObject_var bends[2];
    QRVSmRSur(first).GetInitialFeature(bends[0]);
    QRVSmRSur(second).GetInitialFeature(bends[1]);
    for (const Relief& corner : corners)
      if ((bends[0] == _flanges[corner.first].feature && bends[1] == _flanges[corner.second].feature) ||
          (bends[1] == _flanges[corner.first].feature && bends[0] == _flanges[corner.second].feature))
        return &corner;
    outcome.cause = "a relief's corner of no two flanges (" + outcome.steps.back() + ")";
    return nullptr;
  };
  if (user) {
    relief->ModifyProfileType(1);
    if (relief->GetNbCorners() != 1) {
      outcome.cause = "corners kept by a user's profile " + std::to_string(relief->GetNbCorners()) + " (" +
                      outcome.steps.back() + ")";
      return false;
    }
    const Relief* corner = found(1);
    if (!corner) return false;
    const QRVMathPoint2D at = CornerOf(*corner);
    relief->SetUserProfileSketch(QRVISpecObject_var(SquareAbout(at, size, clockwise).Get()));
    _reliefs = {*corner};
    return UpdateAndCheck(outcome.steps.back(), outcome);
  }
  if (profile > 0) {
    relief->ModifyProfileType(profile == 1 ? 2 : 3);
    relief->ValuateDimension(size);
  }
  if (atCorner)
    for (int index = 1; index <= relief->GetNbCorners(); ++index) {
      const Relief* corner = found(index);
      if (!corner) return false;
      const QRVMathPoint2D at = CornerOf(*corner);
      QRVISpecObject_var point =
          QRVIJWDFactory_var(_part->Host().Container())->CreatePoint({at.GetX(), at.GetY(), 0});
      if (point) point->Update();
      relief->SetCornerCenter(index, point);
    }
  _reliefs = corners;
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

QRVISketch_var GeneratedPart::SquareAbout(const QRVMathPoint2D& at, double side, bool clockwise) const {
  const double x = at.GetX(), y = at.GetY(), h = side / 2;
  return Sketch([&](QRVI2DWFFactory& draw) {
    if (clockwise)
      DrawPolygon(draw, {{x - h, y - h}, {x - h, y + h}, {x + h, y + h}, {x + h, y - h}});
    else
      DrawPolygon(draw, {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}});
  });
}

// A corner relief at a corner where two full flanges of the wall meet that no relief holds yet: the
// default circle, of radius t + R valued when it is made and kept through later edits, about the point
// where the bend axes cross; a circle of its own radius about the crossing or about the wall's corner,
// given by a point sketched there; or a user's square about the wall's corner, sketched on the wall's
// bottom skin either way round with the orientation that keeps its inside. Each is defined in the flat
// pattern: a predefined circle has no flat contour in the folded part to find its side from, and a sketch
// defined there is projected onto the bends' skins, where its cut no longer follows from its plane figure.
bool GeneratedPart::AddCornerRelief(GeneratedOutcome& outcome) {
  const std::vector<Relief> free = FreeCorners();
  if (free.empty()) return false;
  Relief corner = free[Pick(int(free.size()))];
  const int profile = Pick(3);
  const bool user = profile == 2, clockwise = user && Pick(2);
  corner.size = profile == 0 ? _t + _r : profile == 1 ? Uniform(1, 10) : Uniform(2, 20);
  const double most = LegReach({corner});
  if (profile == 0 && corner.size > most) return false;
  corner.size = std::min(corner.size, user ? 2 * most : most);
  corner.square = user;
  corner.atCorner = user || Pick(2) || !ReachesPastTheCorner({corner}, corner.size, false);
  if (NearALine(corner)) return false;
  const QRVMathPoint2D at = CornerOf(corner);
  std::ostringstream step;
  step << "corner relief: at " << Fixed(at.GetX()) << ", " << Fixed(at.GetY()) << ", "
       << (profile == 0 ? "the default circle"
           : profile == 1
               ? "circle R " + Fixed(corner.size)
               : std::string("a user's square ") + Fixed(corner.size) + (clockwise ? " clockwise" : ""))
       << (corner.atCorner && !user ? " on the corner" : "");
  outcome.steps.push_back(step.str());

  const QRVIZLP_Factory_var factory(_part->Host().Container());
  const QRVISmCornerRelief_var relief(factory->CreateCornerRelief(_part->Host().Part()).Get());
  if (!relief) {
    outcome.cause = "no corner relief made (" + outcome.steps.back() + ")";
    return false;
  }
  _made.push_back({QRVISpecObject_var(relief.Get()), KindOf(outcome.steps.back())});
  const QRVISpecObject_var &a = _flanges[corner.first].feature, &b = _flanges[corner.second].feature;
  relief->AddSupport(a);
  relief->AddSupport(b);
  const auto predefined = [&] {
    QRVISpecObject_var profile;
    relief->GetReliefProfile(profile);
    return QRVISmReliefProfile_Predefined_var(profile.Get());
  };
  if (const QRVISmReliefProfile_Predefined_var circle = predefined()) {
    QRVListValQRVISpecObject_var supports;
    supports.Append(a);
    supports.Append(b);
    circle->SetSupports(supports);
  }
  if (user) {
    factory->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), _part->Host().Part());
    QRVISpecObject_var profile;
    relief->GetReliefProfile(profile);
    const QRVISmReliefProfile_User_var sketched(profile.Get());
    if (!sketched) {
      outcome.cause = "no user's relief profile (" + outcome.steps.back() + ")";
      return false;
    }
    sketched->SetSketch(QRVISpecObject_var(SquareAbout(at, corner.size, clockwise).Get()));
    relief->SetOrientation(clockwise ? -1 : 1);
  } else {
    const QRVISmReliefProfile_Predefined_var circle = predefined();
    if (!circle) {
      outcome.cause = "no predefined relief profile (" + outcome.steps.back() + ")";
      return false;
    }
    if (corner.atCorner) {
      QRVListValQRVISpecObject_var positions;
      positions.Append(QRVISpecObject_var(
          Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({at.GetX(), at.GetY()}); }).Get()));
      circle->SetPositionsSpecs(positions);
      circle->SetPositionMode(1);
    }
    if (profile == 1) {
      QRVListValQRVISpecObject_var dimensions;
      if (FAILED(circle->GetDimensions(dimensions)) || dimensions.Size() != 1) {
        outcome.cause = "no relief radius (" + outcome.steps.back() + ")";
        return false;
      }
      QRVIParmAsStored_var(dimensions[1].Get())->ValuateStored(corner.size);
    }
  }
  relief->ApplyDefinitionView();
  _reliefs.push_back(corner);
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
    return QRVISpecObject_var(Sketch(RoundedRectangle(a, b, r), frame).Get());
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
  for (int hole = 0, holes = Pick(4); hole < holes; ++hole)
    if (!AddHopperHole(outcome) && !outcome.Built()) return false;
  return EditSheet(outcome);
}

// A hole through a plane of the hopper, drawn in the folded part on a sketch on the plane's inner skin,
// the profiles' own surface, which no edit moves: the sides y = -b - r, x = a + r, y = b + r and
// x = -a - r in turn, each a rectangle 2a or 2b wide and L up its slope. The hole keeps 2 from the
// cones beside the plane and 8 from the two profiles, where the sheet's ends lie whatever its thickness,
// and 2 from the plane's other holes; it takes its disc through the thickness in both views.
bool GeneratedPart::AddHopperHole(GeneratedOutcome& outcome) {
  const double L = std::hypot(_hopper.h, _hopper.r1 - _hopper.r2);
  const int side = Pick(4);
  const double nx = side == 1 ? 1 : side == 3 ? -1 : 0, ny = side == 0 ? -1 : side == 2 ? 1 : 0;
  const double half = nx != 0 ? _hopper.b : _hopper.a;
  const double largest = std::min({16.0, 2 * (half - 3), L - 17});
  if (largest < 2) return false;
  Opening opening;
  opening.w = opening.h = Uniform(2, largest);
  opening.flange = -1;
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    // Across the plane and up its slope from the first profile.
    opening.x = Uniform(-half + opening.w / 2 + 2, half - opening.w / 2 - 2);
    opening.y = Uniform(opening.w / 2 + 8, L - opening.w / 2 - 8);
    placed = std::none_of(_openings.begin(), _openings.end(), [&](const Opening& other) {
      return other.side == side &&
             std::hypot(other.x - opening.x, other.y - opening.y) < (other.w + opening.w) / 2 + OpeningGap;
    });
  }
  if (!placed) return false;
  opening.side = side;
  const QRVMathPoint base((_hopper.a + _hopper.r1) * nx, (_hopper.b + _hopper.r1) * ny, 0);
  const QRVMathVector across(-ny, nx, 0),
      up((_hopper.r2 - _hopper.r1) * nx / L, (_hopper.r2 - _hopper.r1) * ny / L, _hopper.h / L);
  const QRVMathPoint at = base + opening.x * across + opening.y * up;
  std::ostringstream step;
  step << "hole on the hopper: " << Fixed(opening.w) << " on side " << side << " at " << Fixed(opening.x)
       << " across, " << Fixed(opening.y) << " up";
  outcome.steps.push_back(step.str());
  Frame frame;
  frame.origin = base;
  frame.h = across;
  frame.v = up;
  const QRVISketch_var sketch =
      Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({opening.x, opening.y}); }, frame);
  QRVFace* face = _part->FaceAt(QRVFoldedView, at);
  const QRVIFeaturize_var featurize(
      face ? QRVBRepDecode(face, QRVStorage(_part->Last(), QRVFoldedView, "result")).Get() : nullptr);
  const QRVISpecObject_var support = featurize ? featurize->Featurize() : QRVISpecObject_var();
  QRVISpecObject_var feature;
  if (support) QRVIZLP_Factory_var(_part->Host().Container())->CreateHole(_part->Last(), feature);
  const QRVIZLPHole_var hole(feature.Get());
  if (!hole) {
    outcome.cause =
        std::string(support ? "no hole made" : "no support face") + " (" + outcome.steps.back() + ")";
    return false;
  }
  QRVListValQRVISpecObject_var points;
  points.Append(QRVISpecObject_var(sketch.Get()));
  hole->AddPoints(points);
  hole->SetSupport(support);
  hole->SetDiameter(opening.w);
  _made.push_back({feature, KindOf(outcome.steps.back())});
  opening.feature = feature;
  opening.view = QRVFoldedView;
  _openings.push_back(opening);
  return UpdateAndCheck(outcome.steps.back(), outcome);
}

// A free-form surface standing alone: the part of the cylinder of radius rho about the z axis from the
// plane y = 0 round by the turn, from z = 0 to the length; thickened on either side of the surface, from it
// or about the neutral fibre that it then is, and unrolled about its straight border at the start or the
// end of the turn, which stays where it is.
bool GeneratedPart::BuildFreeForm(GeneratedOutcome& outcome) {
  const double rho = _freeForm.rho, turn = _freeForm.turn;
  std::ostringstream step;
  step << "free-form surface: R " << Fixed(rho) << ", turn " << Fixed(turn * 180 / Pi) << ", length "
       << Fixed(_freeForm.length) << (_freeForm.inwards ? ", inwards" : ", outwards")
       << (_freeForm.aboutFibre ? " about the fibre" : "") << ", fixed at the "
       << (_freeForm.fixedAtEnd ? "end" : "start");
  outcome.steps.push_back(step.str());
  _part = std::make_unique<SheetPart>(_t);
  _part->WithRadius(_r);
  GiveKFactor(_k);
  QRVIContainer* container = _part->Host().Container();
  const QRVISmFreeFormSurface_var surface(
      QRVIZLP_Factory_var(container)->CreateFreeFormSurface(_part->Host().Part()).Get());
  if (!surface) {
    outcome.cause = "no free-form surface made (" + outcome.steps.back() + ")";
    return false;
  }
  static const std::string FreeFormKind = "free-form surface";
  _made.emplace_back(QRVISpecObject_var(surface.Get()), FreeFormKind);
  QRVGeoFactory& factory = *_part->Host().Factory();
  Profile arc(factory, {rho, 0, 0});
  arc.ArcTo({0, 0, 0}, {rho * std::cos(turn), rho * std::sin(turn), 0});
  const QRVISpecObject_var datum = QRVIJWDFactory_var(container)->CreateDatum(
      Sweep(factory, arc.Body(), {0, 0, 0}, {0, 0, _freeForm.length}));
  datum->Update();
  surface->SetSurface(datum);
  surface->SetSurfacicHopperType(2);
  surface->SetHopperType(_freeForm.inwards ? 1 : 0);
  surface->SetNeutralFiber(_freeForm.aboutFibre ? 1 : 0);
  const double at = _freeForm.fixedAtEnd ? turn : 0;
  const QRVMathPoint border(rho * std::cos(at), rho * std::sin(at), 0);
  QRVCell* fixed = nullptr;
  for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(1)) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint a = edge->GetPointAt(1), b = edge->GetPointAt(-1);
    const auto on = [&](const QRVMathPoint& p) {
      return std::hypot(p.GetX() - border.GetX(), p.GetY() - border.GetY()) < 1e-6;
    };
    if (on(a) && on(b)) fixed = cell;
  }
  const QRVIFeaturize_var featurize(fixed ? QRVBRepDecode(fixed, datum.Get()).Get() : nullptr);
  if (!featurize) {
    outcome.cause = "no fixed border (" + outcome.steps.back() + ")";
    return false;
  }
  surface->AddFixedEdge(featurize->Featurize(MfSelectingFeatureSupport));
  if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;
  return EditSheet(outcome);
}

bool GeneratedPart::EditSheet(GeneratedOutcome& outcome) {
  DrawClearOfTheLines(_t, 0.5, 6);
  outcome.steps.push_back("thickness " + Fixed(_t));
  _part->WithThickness(_t);
  PlaceAgain();
  if (!UpdateAndCheck(outcome.steps.back(), outcome)) return false;
  DrawClearOfTheLines(_r, 0.5, 10);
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
