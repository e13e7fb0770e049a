// Valid sheet-metal parts drawn from a seed: a wall, a rectangle or an L, and 3 to 12 features on it
// (flanges at any angle, limited or cut back into the sheet, on the wall, on the tip of another flange or
// on the leg of a flat bend; hems and tear drops; flat bends across the wall, several lines in one feature
// or in several; holes and cut-outs, also across the bends of flanges and the zones of flat bends in the
// flat pattern; each made in either view), with a thickness of 0.5 to 6, a radius of 0.5 to 10 and a K
// factor of 0.25 to 0.5, then a new thickness and radius.
//
// Besides: rounded and chamfered corners of the wall, in either view; 3D holes drilled from either skin
// up to the last face, plain or counterbored, threaded or not (a thread takes no material); rows and
// mirrors of the openings on the wall, in either view where what they copy and the copies lie before
// every flat bend, else in the flat pattern; and an unfold of the bend of a flange of the wall about the
// wall's top skin, holes and cut-outs drawn in the folded view across its strip laid flat, and the fold
// that bends it back; a multi corner relief at the corners where two full flanges meet, its default
// circle or a circle or square of its own size, about the crossing of the bend axes or the wall's corner.
// One part in ten is a hopper instead of a wall: the funnel between two rounded rectangles, one above the
// other, opened along a ruling; its four planes and four quarter cones give both views' volumes exactly.
//
// The generator keeps its own account of the part from its choices alone: the area it laid out flat and,
// for each bend of angle theta and width w, the volume the folded part gains over the flat one,
// w theta t^2 (0.5 - K), less the share of the openings in the bend's zone. A rounded corner of radius
// rho takes rho^2 (1 - pi / 4), a chamfer of lengths a and b takes a b / 2 from the area; a 3D hole of
// diameter d takes its bore, pi d^2 / 4 t, and its counterbore of diameter D and depth c a further
// pi (D^2 - d^2) / 4 c; each copy of a row or a mirror takes what its original takes. While a flange's
// bend lies unfolded, the folded part gains nothing on it. A relief takes t times the area of its circle
// or square on the sheet laid flat, the parts on the wall, the two zones and the two legs found exactly
// from the circle's chords; folded, its part on a zone rolled onto the bend takes (R + t / 2) / (R + K t)
// times as much. The relief's size is a value of its own, given when it is made (t + R by default), and
// it is drawn so that it reaches the sheet beyond the empty corner between the bends whatever thickness
// and radius later edits give. Sketches do not follow their faces: after an edit the generator places
// again those drawn on moved legs, across bends and, for 3D holes, on the top skin. After each update
// the part must be a sound sheet whose views have those volumes.
//
//   GeneratedPart part(seed);
//   const GeneratedOutcome outcome = part.Build();   // outcome.cause is empty when every step held
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "QRVISketch.h"
#include "QRVSheetPart.h"

struct GeneratedOutcome {
  // Empty when the part was built and checked after every step; else the cause that stopped it: the
  // key of an update error, or what a check found, followed by the step in parentheses.
  std::string cause;
  // The steps done, one line each, so that a failure can be read back.
  std::vector<std::string> steps;
  bool Built() const { return cause.empty(); }
};

class GeneratedPart {
 public:
  explicit GeneratedPart(std::uint64_t seed);
  ~GeneratedPart();
  GeneratedPart(const GeneratedPart&) = delete;
  GeneratedPart& operator=(const GeneratedPart&) = delete;

  // Builds the part feature by feature, then edits its thickness and radius, checking it after each
  // update with the test framework's expectations; stops at the first step that fails.
  GeneratedOutcome Build();

  // The volumes the account gives for the current thickness and radius.
  double FlatVolume() const;
  double FoldedVolume() const;
  // The part as built; only after Build().
  const SheetPart& Sheet() const { return *_part; }

  // A point of the wall's top skin that no feature takes away and no bend moves: where an unfold of the
  // part's bends keeps the sheet in place.
  QRVMathPoint WallTop() const;

  struct Edge;
  struct Flange;
  struct Opening;
  struct FlatBend;
  struct Corner;
  struct Relief;

 private:
  bool AddFeature(GeneratedOutcome& outcome);
  bool AddEdgeFlange(int kind, GeneratedOutcome& outcome);
  bool AddFlangeOnFlange(GeneratedOutcome& outcome);
  // Makes the flange's feature on the guide in the view, limited between the points when the flange is,
  // then updates and checks the part.
  bool MakeFlange(const Flange& flange, const QRVISpecObject_var& guide, const char* view,
                  const std::array<QRVMathPoint, 2>& limits, GeneratedOutcome& outcome);
  bool AddOpening(bool hole, GeneratedOutcome& outcome);
  bool AddFlatBend(GeneratedOutcome& outcome);
  // Across the bend of the flange given, or of one drawn at random when none is, drawn in the view.
  bool AddOpeningAcross(bool hole, GeneratedOutcome& outcome, int only = -1,
                        const char* view = "MfUnfoldedView");
  bool AddDrilledHole(GeneratedOutcome& outcome);
  bool AddCorner(GeneratedOutcome& outcome);
  bool AddCopies(GeneratedOutcome& outcome);
  bool AddRefold(GeneratedOutcome& outcome);
  bool AddMultiCornerRelief(GeneratedOutcome& outcome);
  bool BuildHopper(GeneratedOutcome& outcome);
  // What the reliefs take from the flat pattern and from the folded part.
  void ReliefVolumes(double& flat, double& folded) const;
  // Whether the opening lies clear of the wall's edges, the notch, the flat bends' bands and the other
  // openings.
  bool Clear(const Opening& opening) const;
  // The edge or face of the view's result of the last feature nearest the point.
  QRVISpecObject_var Selected(int dimension, const char* view, const QRVMathPoint& point) const;
  // On a leg that the flat bends moved when drawn in the folded part beyond the line x = on, if any.
  bool Draw(Opening opening, const char* view, GeneratedOutcome& outcome, double on = 0);
  // The flat width of a flange's bend, and where the bend lies flat across its edge's line.
  double Zone(const Flange& flange) const;
  double InZone(const Opening& opening) const;
  // The flat width of a flat bend's zone, centred on its line.
  double FlatZone(const FlatBend& bend) const;
  // The width of the wall across the line x = at.
  double WidthAt(double x) const;
  // Whether the opening keeps the openings' margin from the notch of an L-shaped wall.
  bool ClearOfNotch(const Opening& opening) const;
  // The direction of the sheet beyond every flat bend, as a turn from the fixed side's (up positive), and
  // how far apart the directions of the sheet lie, from the fixed side over the bends in turn.
  static double LastHeading(const std::vector<FlatBend>& bends);
  static double HeadingWindow(std::vector<FlatBend> bends);
  // The same over the whole sheet, the flanges at its two ends included.
  double PathWindow() const;
  // Where a point of the flat sheet beyond the flat bends' zones lies in the folded part, the wall before
  // them being where it lies flat.
  QRVMathPoint FoldedPoint(const QRVMathPoint& flat) const;
  // The same through the first earlier flat bends made, and as though the point lay beyond the line x = on.
  QRVMathPoint FoldedPoint(const QRVMathPoint& flat, double on, int earlier) const;
  // The plane of the bottom skin of a leg in the folded part: its origin and axes carry the flat
  // coordinates.
  struct Frame {
    QRVMathPoint origin = {0, 0, 0};
    QRVMathVector h = {1, 0, 0}, v = {0, 1, 0};
  };
  Frame LegFrame(double on, int earlier) const;
  // A sketch drawn in the folded part on a leg that the first earlier flat bends moved, which the
  // generator places again after an edit since sketches do not follow their faces.
  struct LegSketch {
    QRVISketch_var sketch;
    double on = 0;
    int earlier = 0;
  };
  void PlaceOnLeg(const LegSketch& leg) const;
  // Places an opening across a bend at its fraction of the bend's current flat width.
  void Place(Opening& opening) const;
  // Moves the sketches of the openings across bends to the bends' new flat widths.
  void PlaceAgain();
  // A sketch on the plane of the wall's bottom skin, or of the frame.
  QRVISketch_var Sketch(const SheetPart::Drawing& drawing) const;
  QRVISketch_var Sketch(const SheetPart::Drawing& drawing, const Frame& frame) const;
  bool EditSheet(GeneratedOutcome& outcome);
  // Updates and checks the part; false with the outcome's cause set when either failed.
  bool UpdateAndCheck(const std::string& step, GeneratedOutcome& outcome);
  void GiveKFactor(double k);
  double Uniform(double low, double high);
  int Pick(int count);

  std::mt19937_64 _random;
  double _length = 0, _width = 0, _t = 0, _r = 0, _k = 0;
  // The corner cut out of an L-shaped wall at x = length, y = width; none when zero.
  double _notchX = 0, _notchY = 0;
  std::unique_ptr<SheetPart> _part;
  std::vector<Edge> _edges;
  std::vector<Flange> _flanges;
  std::vector<Opening> _openings;
  std::vector<FlatBend> _flatBends;
  std::vector<LegSketch> _legSketches;
  std::vector<Corner> _corners;
  std::vector<Relief> _reliefs;
  // The hopper the part is instead of a wall, when its height is not zero.
  struct {
    double a = 0, b = 0, r1 = 0, r2 = 0, h = 0;
  } _hopper;
  // The features made, each with its kind, which tells where an update error lies.
  std::vector<std::pair<QRVISpecObject_var, std::string>> _made;
  // The flange whose bend an unfold lays flat until its fold, if any.
  int _unfolded = -1;
};
