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
// Half the widest flat zone of a flat bend (a quarter turn, R 10, t 6, K 0.5), and the most an opening
// across such a zone reaches beyond its line: half the zone and half of its own 12.
constexpr double HalfFlatZone = (10 + 0.5 * 6) * Pi / 4;
constexpr double FlatBand = HalfFlatZone + 6 + OpeningGap;
// Lines of flat bends lie this far apart at least, so that the openings across them stay apart.
constexpr double LineSpacing = 2 * FlatBand;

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

GeneratedPart::GeneratedPart(std::uint64_t seed) {
  // Spread through a seed sequence, so that neighbouring seeds draw unrelated parts.
  std::seed_seq spread{std::uint32_t(seed), std::uint32_t(seed >> 32)};
  _random.seed(spread);
  _length = Uniform(120, 240);
  _width = Uniform(120, 240);
  _t = Uniform(0.5, 6);
  _r = Uniform(0.5, 10);
  _k = Uniform(0.25, 0.5);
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
  double area = _length * _width - _notchX * _notchY;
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
  switch (Pick(9)) {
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
  opening.sketch = sketch;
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
bool GeneratedPart::AddOpeningAcross(bool hole, GeneratedOutcome& outcome) {
  // Flanges first, then flat bends, as 0.. and flanges.size()..
  std::vector<int> bends;
  for (int f = 0; f < int(_flanges.size()); ++f)
    if (!_flanges[f].limited && !_flanges[f].onFlange && _flanges[f].leg > 4) bends.push_back(f);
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
    step << (hole ? "hole" : "cut-out") << " across the bend: of edge " << flange.edge;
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
  outcome.steps.push_back(step.str());
  return Draw(opening, QRVFlatView, outcome);
}

void GeneratedPart::PlaceAgain() {
  for (const LegSketch& leg : _legSketches) PlaceOnLeg(leg);
  for (Opening& opening : _openings) {
    if (opening.flange < 0 && opening.flatBend < 0) continue;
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
  if (_flatBends.empty() && (_edges[1].used || _edges[3].used)) return false;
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
               std::none_of(_flatBends.begin(), _flatBends.end(), near) &&
               std::none_of(made.begin(), made.end(), near) &&
               std::none_of(_openings.begin(), _openings.end(), [&](const Opening& opening) {
                 return opening.AreaBetween(0, bend.at - FlatBand, bend.at + FlatBand) > 0;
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
  double fixedX = std::max(2.0, on);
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
