#include "QRVGeneratedPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>

#include "QRVDatums.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFlatBend.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"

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
  // An opening across the bend of a flange of the wall lies at a fraction of the bend's flat width and a
  // distance along its edge, drawn in the flat pattern; its sketch is moved when that width changes.
  int flange = -1;
  double along = 0, fraction = 0;
  QRVISketch_var sketch;

  double Area() const { return hole ? Pi * w * w / 4 : w * h; }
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
      return o.hole ? std::array<double, 4>{o.x - o.w / 2, o.y - o.w / 2, o.x + o.w / 2, o.y + o.w / 2}
                    : std::array<double, 4>{o.x, o.y, o.x + o.w, o.y + o.h};
    };
    const auto a = box(*this), b = box(other);
    return a[0] < b[2] + OpeningGap && b[0] < a[2] + OpeningGap && a[1] < b[3] + OpeningGap &&
           b[1] < a[3] + OpeningGap;
  }
};

// A bend along the line x = at across the wall, the side of x = 0 fixed. Flat, its zone is centred on the
// line: (R + K t) angle wide.
struct GeneratedPart::FlatBend {
  double at = 0;
  double angle = Pi / 2;
  int orientation = 1;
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
  _edges = {{{_length, 0}, {0, 1}, {1, 0}, _width},
            {{0, _width}, {1, 0}, {0, 1}, _length},
            {{0, 0}, {0, 1}, {-1, 0}, _width},
            {{0, 0}, {1, 0}, {0, -1}, _length}};
}

GeneratedPart::~GeneratedPart() = default;

double GeneratedPart::Uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(_random);
}

int GeneratedPart::Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

double GeneratedPart::FlatVolume() const {
  double area = _length * _width;
  for (const Flange& flange : _flanges) {
    area += flange.width * ((_r + _k * _t) * flange.Turn(_r) + flange.leg);
    if (flange.cutBack) area -= flange.width * flange.SetBack(_r, _t);
  }
  for (const Opening& opening : _openings) area -= opening.Area();
  return area * _t;
}

double GeneratedPart::FoldedVolume() const {
  double volume = FlatVolume();
  const double perArea = _t * _t * (0.5 - _k);  // the folded gain of a bend per unit of its flat width
  for (const Flange& flange : _flanges) volume += flange.width * flange.Turn(_r) * perArea;
  // An opening in a zone takes its share of the zone's gain away.
  for (const Opening& opening : _openings)
    if (opening.flange >= 0) volume -= InZone(opening) * perArea / (_r + _k * _t);
  for (const FlatBend& bend : _flatBends) {
    const double zone = (_r + _k * _t) * bend.angle;
    double open = 0;
    for (const Opening& opening : _openings)
      open += opening.AreaBetween(0, bend.at - zone / 2, bend.at + zone / 2);
    volume += (_width * zone - open) * perArea / (_r + _k * _t);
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
  outcome.steps.push_back("wall " + Fixed(_length) + " x " + Fixed(_width) + ", t " + Fixed(_t) + ", R " +
                          Fixed(_r) + ", K " + Fixed(_k));
  try {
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
  switch (Pick(8)) {
    case 7:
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
  if (!_flatBends.empty()) return false;  // the edges have moved
  std::vector<int> free;
  for (int e = 0; e < 4; ++e)
    if (!_edges[e].used) free.push_back(e);
  if (free.empty()) return false;
  const int e = free[Pick(int(free.size()))];
  Edge& edge = _edges[e];

  Flange flange;
  flange.type = type;
  flange.edge = e;
  flange.orientation = Pick(2) ? 1 : -1;
  flange.angle = Uniform(15, 165) * Pi / 180;
  // A leg that turns back over the wall must not meet one turning back from the next edge.
  bool inward = type != NumFlange || flange.angle > Pi / 2;
  const bool crowded = _edges[(e + 1) % 4].inward || _edges[(e + 3) % 4].inward;
  if (inward && crowded) {
    if (type != NumFlange) return false;
    flange.angle = Uniform(15, 90) * Pi / 180;
    inward = false;
  }
  flange.leg = Uniform(3, inward ? std::min(InwardReach, edge.span / 5) : 40);
  flange.width = edge.span;
  double from = 0, to = edge.span;
  if (type == NumFlange && Pick(3) == 0) {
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
  const QRVISpecObject_var guide = _part->EdgeAt({middle.GetX(), middle.GetY(), 0});
  _part->Host().Views()->SetCurrentView(view);
  const QRVISmPredefinedFlange_var made(
      QRVIZLP_Factory_var(_part->Host().Container())->CreatePredefinedFlange(_part->Host().Part()).Get());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made || !guide) {
    outcome.cause = std::string(made ? "no guide" : "no flange made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  made->SetType(type);
  made->AddGuide(guide);
  made->SetLengthType(0);
  made->SetLength(flange.leg);
  if (type == NumFlange) {
    made->SetAngleType(1);
    made->SetAngle(flange.angle * 180 / Pi);
  }
  made->SetOrientation(flange.orientation);
  made->SetTrimType(flange.cutBack ? 1 : 0);
  if (flange.limited) {
    const QRVIJWDFactory_var points(_part->Host().Container());
    const QRVMathPoint2D a = edge.start + from * edge.along, b = edge.start + to * edge.along;
    made->SetLimit1(points->CreatePoint({a.GetX(), a.GetY(), 0}));
    made->SetLimit2(points->CreatePoint({b.GetX(), b.GetY(), 0}));
  }
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  if (FAILED(made->CreatePredefinedProfile(profile, edgeCode, lengthCode))) {
    outcome.cause = "no profile (" + outcome.steps.back() + ")";
    return false;
  }
  _flanges.push_back(flange);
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
  if (bases.empty() || !_flatBends.empty()) return false;
  const int f = bases[Pick(int(bases.size()))];
  Edge& edge = _edges[_flanges[f].edge];
  const bool crowded = _edges[(_flanges[f].edge + 1) % 4].inward || _edges[(_flanges[f].edge + 3) % 4].inward;
  if (crowded) return false;

  Flange flange;
  flange.edge = _flanges[f].edge;
  flange.onFlange = true;
  flange.orientation = 1;
  flange.angle = Uniform(15, 90) * Pi / 180;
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
  const QRVISpecObject_var guide = _part->EdgeAt({tip.GetX(), tip.GetY(), up});
  _part->Host().Views()->SetCurrentView(view);
  const QRVISmPredefinedFlange_var made(
      QRVIZLP_Factory_var(_part->Host().Container())->CreatePredefinedFlange(_part->Host().Part()).Get());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made || !guide) {
    outcome.cause = std::string(made ? "no guide" : "no flange made") + " (" + outcome.steps.back() + ")";
    return false;
  }
  made->SetType(NumFlange);
  made->AddGuide(guide);
  made->SetLengthType(0);
  made->SetLength(flange.leg);
  made->SetAngleType(1);
  made->SetAngle(flange.angle * 180 / Pi);
  made->SetOrientation(1);
  made->SetTrimType(0);
  QRVISpecObject_var profile;
  int edgeCode = 0, lengthCode = 0;
  if (FAILED(made->CreatePredefinedProfile(profile, edgeCode, lengthCode))) {
    outcome.cause = "no profile (" + outcome.steps.back() + ")";
    return false;
  }
  _flanges.push_back(flange);
  return UpdateAndCheck(outcome.steps.back(), outcome);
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
    placed = std::none_of(_openings.begin(), _openings.end(),
                          [&](const Opening& other) { return opening.Overlaps(other); });
  }
  if (!placed) return false;
  // Once the wall is bent, an opening is drawn where the wall lies flat.
  const char* view = Pick(2) && _flatBends.empty() ? QRVFoldedView : QRVFlatView;
  outcome.steps.push_back(std::string(hole ? "hole " : "cut-out ") + Fixed(opening.w) +
                          (hole ? "" : " x " + Fixed(opening.h)) + " at " + Fixed(opening.x) + ", " +
                          Fixed(opening.y) + " in " + view);
  return Draw(opening, view, outcome);
}

// Makes the opening's feature on the wall's bottom skin, drawn in the view.
bool GeneratedPart::Draw(Opening opening, const char* view, GeneratedOutcome& outcome) {
  const bool hole = opening.hole;
  SheetPart& part = *_part;
  part.Host().Views()->SetCurrentView(view);
  const QRVISketch_var sketch = Sketch([&](QRVI2DWFFactory& draw) {
    if (hole)
      draw.CreatePoint({opening.x, opening.y});
    else
      DrawPolygon(draw, {{opening.x, opening.y},
                         {opening.x + opening.w, opening.y},
                         {opening.x + opening.w, opening.y + opening.h},
                         {opening.x, opening.y + opening.h}});
  });

  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var feature;
  HRESULT made = E_FAIL;
  if (hole) {
    const QRVMathPoint centre(opening.x, opening.y, 0);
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
  opening.sketch = sketch;
  _openings.push_back(opening);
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

void GeneratedPart::Place(Opening& opening) const {
  const Flange& flange = _flanges[opening.flange];
  const Edge& edge = _edges[flange.edge];
  const QRVMathPoint2D centre =
      edge.start + opening.along * edge.along + (opening.fraction * Zone(flange)) * edge.out;
  opening.x = centre.GetX() - (opening.hole ? 0 : opening.w / 2);
  opening.y = centre.GetY() - (opening.hole ? 0 : opening.h / 2);
}

// A hole or a cut-out drawn in the flat pattern across the bend of a flange of the wall, reaching into
// the wall and the leg but not beyond the leg, whatever the bend's width.
bool GeneratedPart::AddOpeningAcross(bool hole, GeneratedOutcome& outcome) {
  std::vector<int> bends;
  for (int f = 0; f < int(_flanges.size()); ++f)
    if (!_flanges[f].limited && !_flanges[f].onFlange && _flanges[f].leg > 4) bends.push_back(f);
  if (bends.empty() || !_flatBends.empty()) return false;
  Opening opening;
  opening.hole = hole;
  opening.flange = bends[Pick(int(bends.size()))];
  const Flange& flange = _flanges[opening.flange];
  const Edge& edge = _edges[flange.edge];
  const double across = Uniform(1, std::min(12.0, 2 * (flange.leg - OpeningGap)));
  const double length = hole ? across : Uniform(1, 12);
  // Across and along the edge; a rectangle's sides follow x and y.
  const bool alongX = edge.along.GetX() != 0;
  opening.w = hole ? across : alongX ? length : across;
  opening.h = hole ? across : alongX ? across : length;
  const double reach = length / 2 + OpeningMargin;
  if (edge.span < 2 * reach + 1) return false;
  opening.fraction = Uniform(0.1, 0.9);
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    opening.along = Uniform(reach, edge.span - reach);
    placed = std::none_of(_openings.begin(), _openings.end(), [&](const Opening& other) {
      return other.flange == opening.flange &&
             std::abs(other.along - opening.along) < (std::max(other.w, other.h) + length) / 2 + OpeningGap;
    });
  }
  if (!placed) return false;
  Place(opening);
  outcome.steps.push_back(std::string(hole ? "hole " : "cut-out ") + Fixed(opening.w) +
                          (hole ? "" : " x " + Fixed(opening.h)) + " across the bend of edge " +
                          std::to_string(flange.edge) + " at " + Fixed(opening.fraction) + " of it, " +
                          Fixed(opening.along) + " along");
  return Draw(opening, QRVFlatView, outcome);
}

void GeneratedPart::PlaceAgain() {
  for (Opening& opening : _openings) {
    if (opening.flange < 0) continue;
    const QRVMathVector2D from(opening.x, opening.y);
    Place(opening);
    QRVMathPoint origin;
    QRVMathVector h, v;
    opening.sketch->GetAbsoluteAxis(origin, h, v);
    opening.sketch->SetAbsoluteAxis(
        origin + QRVMathVector(opening.x - from.GetX(), opening.y - from.GetY(), 0), h, v);
  }
}

QRVISketch_var GeneratedPart::Sketch(const SheetPart::Drawing& drawing) const {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(_part->Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  drawing(*QRVI2DWFFactory_var(sketch.Get()));
  sketch->CloseEdition();
  QRVISpecObject_var(sketch.Get())->Update();  // an axis is read from the sketch's body
  return sketch;
}

// A flat bend across the wall, between its edges y = 0 and y = width, which must be free, clear of the
// openings; the edge x = length may carry a flange that turns outwards by a quarter turn at most, which
// then stays above the fixed side. Its radius and K factor are the part's.
bool GeneratedPart::AddFlatBend(GeneratedOutcome& outcome) {
  if (_edges[1].used || _edges[3].used || !_flatBends.empty()) return false;
  for (const Flange& flange : _flanges)
    if (flange.edge == 0 && (flange.type != NumFlange || flange.angle > Pi / 2 || flange.carries))
      return false;
  // The widest zone that any radius, thickness and K factor of the generator give a quarter turn.
  const double halfZone = (10 + 0.5 * 6) * Pi / 4;
  FlatBend bend;
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
    bend.at = Uniform(OpeningMargin + 12, _length - OpeningMargin - 12);
    placed = std::none_of(_openings.begin(), _openings.end(), [&](const Opening& opening) {
      return opening.AreaBetween(0, bend.at - halfZone - OpeningGap, bend.at + halfZone + OpeningGap) > 0;
    });
  }
  if (!placed) return false;
  bend.angle = Uniform(15, 90) * Pi / 180;
  bend.orientation = Pick(2) ? 1 : -1;
  const char* view = Pick(2) ? QRVFoldedView : QRVFlatView;
  outcome.steps.push_back("flat bend at " + Fixed(bend.at) + ", turn " + Fixed(bend.angle * 180 / Pi) +
                          ", side " + std::to_string(bend.orientation) + " in " + view);
  for (const int e : {0, 1, 3}) _edges[e].used = true;

  _part->Host().Views()->SetCurrentView(view);
  const QRVISketch_var axis =
      Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine({bend.at, 0}, {bend.at, _width}); });
  const QRVISketch_var fixed = Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({2, 2}); });
  const QRVISmFlatBend_var made(
      QRVIZLP_Factory_var(_part->Host().Container())->CreateFlatBend(_part->Last()).Get());
  _part->Host().Views()->SetCurrentView(QRVFoldedView);
  if (!made) {
    outcome.cause = "no flat bend made (" + outcome.steps.back() + ")";
    return false;
  }
  made->SetAxis(QRVISpecObject_var(axis.Get()), 0);
  made->SetFixedPoint(QRVISpecObject_var(fixed.Get()));
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  made->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  if (angles.Size() != 1 || orientations.Size() != 1) {
    outcome.cause = "no bend line (" + outcome.steps.back() + ")";
    return false;
  }
  QRVIParmAsStored_var(angles[1].Get())->ValuateStored(bend.angle * 180 / Pi);
  QRVIParmAsStored_var(orientations[1].Get())->ValuateStored(bend.orientation);
  _flatBends.push_back(bend);
  return UpdateAndCheck(outcome.steps.back(), outcome);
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
    outcome.cause = KeyOf(error) + " after a " + kind + " (" + step + ")";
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
