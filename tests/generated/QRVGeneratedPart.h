// Valid sheet-metal parts drawn from a seed: a wall, a rectangle or an L, and 3 to 12 features on it
// (flanges at any angle, limited or cut back into the sheet, on the wall, on the tip of another flange or
// on the leg of a flat bend; hems and tear drops; flat bends across the wall, several lines in one feature
// or in several; holes and cut-outs, also across the bends of flanges and the zones of flat bends in the
// flat pattern; each made in either view), with a thickness of 0.5 to 6, a radius of 0.5 to 10 and a K
// factor of 0.25 to 0.5, then a new thickness and radius.
//
// Besides: rounded and chamfered corners of the wall, in either view; 3D holes drilled from either skin
// up to the last face, plain or counterbored, threaded or not (a thread takes no material); rows and
// mirrors of the openings on the wall, and crowns of them about a vertical axis, in either view where what
// they copy and the copies lie before every flat bend, else in the flat pattern; and an unfold of the bend of
// a flange of the wall about the wall's top skin, holes and cut-outs drawn in the folded view across its
// strip laid flat, and the fold that bends it back; a multi corner relief at the corners where two full
// flanges meet, its default circle or a circle or square of its own size, about the crossing of the bend axes
// or the wall's corner, or a user's square about the wall's corner of the one corner it then keeps; and
// corner reliefs, one at a corner, the default circle about the crossing, a circle of its own radius about
// the crossing or the wall's corner, or a user's square about the wall's corner sketched either way round;
// and closed corners: two bending flanges, the tests' bend-making feature that carries bend extremities,
// turned up by a quarter turn on the edges that meet at a corner, their ends there closed, or one closed
// against an end of another kind, their far ends of any kind; no relief goes where two meet, nor an unfold
// on a flange whose end is closed or prolonged.
// One part in ten is a hopper instead of a wall: the funnel between two rounded rectangles, one above the
// other, opened along a ruling; its four planes and four quarter cones give both views' volumes exactly
// (corner radii within 0.05 of each other are made equal, so that the cones meet within the model).
// Up to three holes go through its planes, drawn in the folded part. One part in ten of the others is a
// free-form surface standing alone: a sector of a cylinder thickened outwards or inwards, from the surface
// or about it, and unrolled about one of its straight borders.
//
// The generator keeps its own account of the part from its choices alone: the area it laid out flat and,
// for each bend of angle theta and width w, the volume the folded part gains over the flat one,
// w theta t^2 (0.5 - K), less the share of the openings in the bend's zone. A rounded corner of radius
// rho takes rho^2 (1 - pi / 4), a chamfer of lengths a and b takes a b / 2 from the area; a 3D hole of
// diameter d takes its bore, pi d^2 / 4 t, and its counterbore of diameter D and depth c a further
// pi (D^2 - d^2) / 4 c; each copy of a row, a mirror or a crown takes what its original takes (a crown
// turns a hole about the axis, a circle still, and a cut-out by quarter turns only, so that each copy is
// again a rectangle along x and y, its sides traded at each odd copy). A closed end made while nothing is
// closed against it prolongs its flange by R whole, as though the flange were R wider; closed against the
// other, each of the two keeps of its prolongation what lies inside the mitre of the two inner skins, its
// leg's R t L and, of the bend, R sin psi past the corner at the angle psi of the bend: R t (R + K t)
// flat, R ((R + t)^2 - R^2) / 2 folded, which gains R t^2 (0.5 - K); ends of other kinds take nothing.
// Flat joints are drawn there too, at both ends or against a closed end made before or after: a joint
// cuts each zone, prolonged by R, on the segment from the corner to the point R past it on both edges'
// lines, keeping R^2 / 2 + R (BA - R) flat and, folded, the section's area per radian times
// rho psi0^2 / 2 + R (pi / 2 - psi0), psi0 = R / rho, each leg R t L; where the two cut bends cross,
// the sliver inside the neutral fibre is material once, its volume integrated over the radius and the
// angle of one bend with the span of the other found exactly. A joint made before its neighbour's closed
// end keeps, flat, all but the triangle beyond the line to where the closed side R sin(x / rho) reaches
// R along, and folded that line as a helix of its bend; the closed wall is cut as at a closed corner.
// While a flange's
// bend lies unfolded, the folded part gains nothing on it. A relief takes t times the area of its circle
// or square on the sheet laid flat, the parts on the wall, the two zones and the two legs found exactly
// from the circle's chords; folded, its part on a zone rolled onto the bend takes (R + t / 2) / (R + K t)
// times as much. The relief's size is a value of its own, given when it is made (t + R by default), and
// it is drawn so that it reaches the sheet beyond the empty corner between the bends whatever thickness
// and radius later edits give, and reaches no further out of the wall than the leg of a flange that carries
// another on its tip: beyond that leg it would cut the further bend, which its account does not hold. A
// corner relief has the same account: its circles are the multi relief's,
// its user's square the square about the wall's corner. Each is defined in the flat pattern, where its cut
// is the plane figure swept through the sheet (a user's sketch defined in the folded part is projected
// onto the bends' skins, whose cut does not follow from the square alone). A hole through a hopper's
// plane takes its disc, pi d^2 / 4 t, from both views: the plane is laid flat as it is. A free-form
// surface of radius rho, turn phi and length l folded is the shell between r and r + t, phi l t (r + t / 2),
// where r is rho, rho - t inwards, rho - K t about the fibre or rho - (1 - K) t inwards about it (K t lie
// on the side away from the material); flat it is unrolled at its neutral fibre, phi l t rho_n, where
// rho_n is rho about the fibre, else K t from the surface into the material, rho + K t or rho - K t. Sketches
// do not follow their faces: after an edit the generator places again those drawn on moved legs, across bends
// and, for 3D holes, on the top skin; an opening across a bend keeps its fraction of the bend's flat width,
// and a new thickness or radius that would bring one of its sides near a bend line is drawn again. After each
// update the part must be a sound sheet whose views have those volumes.
//
//   GeneratedPart part(seed);
//   const GeneratedOutcome outcome = part.Build();   // outcome.cause is empty when every step held
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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
  // part's bends keeps the sheet in place. None for a hopper or a free-form surface, which have no wall.
  std::optional<QRVMathPoint> WallTop() const;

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
  bool AddCornerRelief(GeneratedOutcome& outcome);
  bool AddCrown(GeneratedOutcome& outcome);
  // The view that copies of the opening are made in, the copies and the opening reaching that far past
  // their points along x; and the opening's kind as the steps name it.
  const char* CopiesView(const Opening& item, const std::vector<Opening>& copies, double reach);
  static const char* KindName(const Opening& opening);
  bool AddClosedCorner(GeneratedOutcome& outcome);
  // The corners where full flanges of two neighbouring edges of the wall meet, none relieved yet, each
  // with the default circle's size.
  std::vector<Relief> FreeCorners() const;
  // A closed square sketched on the wall's bottom skin about the point, either way round.
  QRVISketch_var SquareAbout(const QRVMathPoint2D& at, double side, bool clockwise) const;
  // Where the lines of the edges of the corner's two flanges cross.
  QRVMathPoint2D CornerOf(const Relief& corner) const;
  // The most a relief at the corners may reach out of the wall (a circle's radius, half a square's side)
  // and stay within the leg of each flange that carries another on its tip, beyond which the relief's
  // account has no sheet.
  double LegReach(const std::vector<Relief>& corners) const;
  // Whether a relief stands at a corner of the flange.
  bool Relieved(int flange) const;
  // A relief about the crossing of the bend axes must reach the sheet beyond the empty corner between
  // the bends whatever the thickness and radius: false when one of the size might not.
  bool ReachesPastTheCorner(const std::vector<Relief>& corners, double size, bool square) const;
  bool BuildHopper(GeneratedOutcome& outcome);
  bool AddHopperHole(GeneratedOutcome& outcome);
  bool BuildFreeForm(GeneratedOutcome& outcome);
  // The inner radius of the free-form surface's shell at the current thickness.
  double FreeFormInner() const;
  // The area the holes take from the hopper's planes.
  double HopperHoles() const;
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
  // Whether a side of an opening across a bend, at its fraction of the bend's current flat width, comes
  // nearer a bend line than SideClearOfLine.
  bool NearALine(const Opening& opening) const;
  // Whether a corner relief, at its size, crosses the end side of a zone beside it or runs along it nearer
  // a bend line than SideClearOfLine.
  bool NearALine(const Relief& relief) const;
  // A new value of the thickness or the radius between the bounds, drawn again while it would bring a side
  // of an opening across a bend, or a corner relief, near a bend line.
  void DrawClearOfTheLines(double& value, double low, double high);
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
  // The corners where two bending flanges meet, which no relief takes.
  std::vector<Relief> _closedCorners;
  // The hopper the part is instead of a wall, when its height is not zero.
  struct {
    double a = 0, b = 0, r1 = 0, r2 = 0, h = 0;
  } _hopper;
  // The free-form surface the part is instead of a wall, when its radius is not zero.
  struct {
    double rho = 0, turn = 0, length = 0;
    bool inwards = false, aboutFibre = false, fixedAtEnd = false;
  } _freeForm;
  // The features made, each with its kind, which tells where an update error lies.
  std::vector<std::pair<QRVISpecObject_var, std::string>> _made;
  // The flange whose bend an unfold lays flat until its fold, if any.
  int _unfolded = -1;
};
