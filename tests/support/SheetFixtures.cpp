/*
 * Builds small sheet-metal bodies for tests and finds cells in them again by position. Wires are
 * drawn edge by edge, swept into skins, and thickened into solids whose bottom and top skins reuse
 * the solid's own faces. Cuts follow a fixed order: the cutting shape is first laid on a skin,
 * then each splitting edge that matters is given a side, and only then does the trim run. The
 * lookups compare points within one shared tolerance, so callers must give coordinates in the
 * placed position of the body.
 */
#include "SheetFixtures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVError.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopologyChecks.h"
#include "sheet/QRVFrFTopologicalSweep.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVThickenOp.h"
#include "sheet/QRVTrimByThick.h"

namespace {
// The distance within which two points count as one. It decides when a wire closes on its first
// vertex as well as whether a point lies on a curve or surface, so a fixture needs features
// clearly larger than this.
constexpr double kResolution = 0.001;

// The vertices must already lie at the curve's points for low and high: they are attached at those
// parameters and nothing here moves or checks them.
QRVEdge* NewEdge(QRVBody& body, QRVCurve& curve, double low, double high, QRVVertex& start, QRVVertex& end) {
  QRVEdge* edge = body.CreateEdge();
  edge->SetEdgeCurve(*body.GetFactory()->CreateEdgeCurve(curve, {low, high}), 1);
  edge->SetVertex(QRVEdge::Start, start, low);
  edge->SetVertex(QRVEdge::End, end, high);
  return edge;
}
}  // namespace

// The axis misses the origin and is parallel to no coordinate axis, so a sheet placed this way has
// no wall square to x, y or z. Code that works only in the sheet's own axes shows up under it.
Placement Placement::Oblique() {
  const QRVMathLine axis(QRVMathPoint(3, -7, 11), QRVMathVector(1, 2, 3));
  const QRVMathTransformation turn(0.7, axis);
  const QRVMathTransformation shift(QRVMathVector(250, -130, 75));
  return {shift * turn};
}

// The wire becomes a domain of the body while still empty; later edges are added to that same
// wire. First and last start as one vertex, which is also the state Close recognises as closed.
WireDrawing::WireDrawing(QRVGeoFactory& factory, const QRVMathPoint& start)
    : _factory(factory), _body(factory.CreateBody()), _wire(_body->CreateWire()) {
  _first = _last = _body->CreateVertex(start);
  _body->AddDomain(*_wire);
}

// Returning to within the tolerance of the start reuses the first vertex, so the wire closes in
// topology and not just in position. Other earlier vertices are not looked for. The point must
// differ from the current end, because the edge's range is 0 to the distance between them.
WireDrawing& WireDrawing::LineTo(const QRVMathPoint& point) {
  QRVVertex* next =
      point.DistanceTo(_first->GetMathPoint()) <= kResolution ? _first : _body->CreateVertex(point);
  const QRVMathPoint from = _last->GetMathPoint();
  _wire->AddCell(
      *NewEdge(*_body, *_factory.CreateLine(from, point), 0, from.DistanceTo(point), *_last, *next), 1);
  _last = next;
  return *this;
}

// The circle's first axis points from the centre to the current end, so parameter 0 is that end
// and a positive angle turns counterclockwise about the normal. From (5, 0, 0) about the origin
// with normal +z, an angle of pi/2 ends at (0, 5, 0). The normal must be perpendicular to the
// radius, or the arc leaves the intended plane.
WireDrawing& WireDrawing::ArcAbout(const QRVMathPoint& centre, const QRVMathVector& normal, double angle) {
  const QRVMathPoint from = _last->GetMathPoint();
  const QRVMathVector radial = from - centre;
  const double radius = radial.Norm();
  const QRVMathDirection first(radial);
  const QRVMathDirection second(QRVMathDirection(normal) ^ first);
  QRVCircle* circle = _factory.CreateCircle(QRVMathPlane(centre, first, second), radius, 0, 2 * QRVPI);
  const QRVMathPoint to = circle->Eval(angle);
  QRVVertex* next = to.DistanceTo(_first->GetMathPoint()) <= kResolution ? _first : _body->CreateVertex(to);
  _wire->AddCell(*NewEdge(*_body, *circle, 0, angle, *_last, *next), 1);
  _last = next;
  return *this;
}

WireDrawing& WireDrawing::Close() {
  if (_last != _first) LineTo(_first->GetMathPoint());
  return *this;
}

// Needs at least one point. Repeating the first point at the end closes the wire: (0,0,0),
// (10,0,0), (10,10,0), (0,0,0) gives three edges on three vertices.
QRVBody* Polyline(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points) {
  WireDrawing drawing(factory, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) drawing.LineTo(points[i]);
  return drawing.Body();
}

QRVBody* Circle(QRVGeoFactory& factory, const QRVMathPoint& centre, const QRVMathVector& normal,
                double radius, const QRVMathVector& start) {
  WireDrawing drawing(factory, centre + radius * QRVMathDirection(start));
  // Two half turns give two edges with distinct end vertices. The second half ends back at the
  // start point, where ArcAbout reuses the first vertex and so closes the wire.
  drawing.ArcAbout(centre, normal, QRVPI).ArcAbout(centre, normal, QRVPI);
  return drawing.Body();
}

QRVBody* Sweep(QRVGeoFactory& factory, QRVBody* profile, const QRVMathPoint& from, const QRVMathPoint& to,
               QRVKBWJournalList* journal) {
  const QRVTopData topData(nullptr, journal);
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, &topData, Polyline(factory, {from, to}), profile));
  sweep->Run();
  return sweep->GetResult();
}

// The profile runs from the second wall's far end through the bend to the origin and along the first
// wall, so that N = p x g is +z on the first wall: the bottom skin is the bend's outer side, about an axis
// at height R + t above x = 0.
Sheet MakeSheet(QRVGeoFactory& factory, const SheetShape& shape, const Placement& place) {
  Sheet sheet;
  sheet.place = place;
  sheet.shape = shape;
  // The profile is the outer side of the bend, hence radius plus thickness. With radius 3,
  // thickness 2 and angle pi/2, outer is 5, the bend ends at (-5, 0, 5) and the second wall rises
  // from there along +z.
  const double outer = shape.radius + shape.thickness, a = shape.angle;
  const QRVMathPoint bendEnd(-outer * std::sin(a), 0, outer - outer * std::cos(a));
  const QRVMathVector away(-std::cos(a), 0, std::sin(a));
  // With no bend the profile is the single line from the origin along the first wall, and the
  // second wall's length is ignored.
  const QRVMathPoint start = shape.angle > 0 ? bendEnd + shape.second * away : QRVMathO;
  WireDrawing profile(factory, place(start.GetX(), start.GetY(), start.GetZ()));
  if (shape.angle > 0) {
    profile.LineTo(place(bendEnd.GetX(), bendEnd.GetY(), bendEnd.GetZ()));
    // About -y the arc runs down from the bend's end to the origin: in the example above, from
    // (-5, 0, 5) about (0, 0, 5) to (0, 0, 0), where the first wall starts.
    profile.ArcAbout(place(0, 0, outer), place.Along(0, -1, 0), shape.angle);
  }
  profile.LineTo(place(shape.first, 0, 0));
  QRVBody* skin = Sweep(factory, profile.Body(), place(0, 0, 0), place(0, shape.width, 0));
  std::unique_ptr<QRVThickenOperator> thicken(
      QRVCreateThickenOp(&factory, nullptr, skin, 0, shape.thickness));
  thicken->Run();
  sheet.solid = thicken->GetResult();
  sheet.bottom = factory.CreateBody();
  sheet.top = factory.CreateBody();
  QRVShell* bottom = sheet.bottom->CreateShell();
  QRVShell* top = sheet.top->CreateShell();
  std::vector<QRVFace*> faces = FacesOf(*skin);
  // The profile draws the first wall last. Reversing puts its face at index 0, where the plates
  // below look for it, as long as the skin lists its faces in profile order.
  std::reverse(faces.begin(), faces.end());
  for (QRVFace* face : faces) {
    QRVFace *near, *far;
    thicken->GetThickFaces(face, near, far);
    // Pushed even when null, so that an index means the same wall or bend in both lists.
    sheet.bottomFaces.push_back(near);
    sheet.topFaces.push_back(far);
    // The inner skin of a sharp bend collapses to its axis and has no face there.
    if (near) bottom->AddCell(*near, 1);
    if (far) top->AddCell(*far, 1);
  }
  sheet.bottom->AddDomain(*bottom);
  sheet.top->AddDomain(*top);
  return sheet;
}

// The pair's bodies take the sheets' own domains, so cells are shared with the originals. Domains
// count from 1, and just the first of each body is taken.
SheetPair Together(QRVGeoFactory& factory, const Sheet& first, const Sheet& second) {
  SheetPair pair{factory.CreateBody(), factory.CreateBody()};
  for (const Sheet* sheet : {&first, &second}) {
    pair.solid->AddDomain(*sheet->solid->GetDomain(1));
    pair.bottom->AddDomain(*sheet->bottom->GetDomain(1));
  }
  return pair;
}

// The bend counts at its middle radius, which is exact for a ring sector: with radius 3, thickness
// 2 and angle pi/2, pi/2 * 4 * 2 equals the sector's pi/4 * (25 - 9), about 12.57.
double Sheet::Volume() const {
  if (shape.angle == 0) return shape.width * shape.thickness * shape.first;
  const double bend = shape.angle * (shape.radius + shape.thickness / 2);
  return shape.width * shape.thickness * (shape.first + shape.second + bend);
}

// Records on each vertex and edge of the body which cell of the face it lies on, preferring the
// smallest: a vertex before an edge, an edge before the face itself. Cells off the face are left
// without a carrier.
void LayOn(QRVBody& body, QRVFace& face, const QRVBody& solid) {
  std::vector<QRVEdge*> faceEdges;
  for (QRVCell* cell : face.GetAllCells(1)) faceEdges.push_back(static_cast<QRVEdge*>(cell));
  // The range test is needed besides the distance: a point 5 beyond the end of a straight edge is
  // still at distance 0 from its line.
  const auto onEdge = [](const QRVEdge& edge, const QRVMathPoint& point) {
    const QRVCurve& curve = *edge.GetEdgeCurve()->GetCurve();
    const double t = curve.GetParam(point);
    const QRVCrvLimits range = edge.GetParamRange();
    return t >= range.GetLow() - 1e-9 && t <= range.GetHigh() + 1e-9 &&
           curve.Eval(t).DistanceTo(point) <= kResolution;
  };
  // On the surface, within the face's (u, v) box: enough for the faces of these tests.
  const QRVSurLimits box = face.GetLimits();
  const auto onSurface = [&face, &box](const QRVMathPoint& point) {
    const QRVSurface& surface = *face.GetSurface();
    const QRVSurParam uv = surface.GetParam(point);
    return surface.EvalPoint(uv).DistanceTo(point) <= kResolution && box.IsContaining(uv, 1e-6);
  };
  for (QRVCell* cell : body.GetAllCells(0)) {
    const QRVMathPoint point = static_cast<QRVVertex*>(cell)->GetMathPoint();
    if (!onSurface(point)) continue;
    // The order of the two searches matters: a corner of the face also lies on its edges, and the
    // later vertex match must replace the edge.
    QRVCell* carrier = &face;
    for (QRVEdge* edge : faceEdges)
      if (onEdge(*edge, point)) carrier = edge;
    for (QRVCell* vertex : face.GetAllCells(0))
      if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(point) <= kResolution) carrier = vertex;
    if (carrier->BelongsTo(&solid)) cell->AddCarrier(*carrier);
  }
  for (QRVEdge* edge : EdgesOf(body)) {
    // An edge that merely starts on the face, such as the flange's arc rising from z = 0, is
    // rejected by its own point.
    if (!onSurface(edge->GetOwnPoint()) || !onSurface(edge->GetPointAt(QRVEdge::Start))) continue;
    QRVCell* carrier = &face;
    for (QRVEdge* along : faceEdges)
      if (onEdge(*along, edge->GetOwnPoint()) && onEdge(*along, edge->GetPointAt(QRVEdge::Start)) &&
          onEdge(*along, edge->GetPointAt(QRVEdge::End)))
        carrier = along;
    edge->AddCarrier(*carrier);
  }
}

std::vector<QRVFace*> FacesOf(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(static_cast<QRVFace*>(cell));
  return faces;
}

std::vector<QRVEdge*> EdgesOf(const QRVBody& body) {
  std::vector<QRVEdge*> edges;
  for (QRVCell* cell : body.GetAllCells(1)) edges.push_back(static_cast<QRVEdge*>(cell));
  return edges;
}

QRVShell* ShellOf(const QRVBody& body) {
  for (QRVDomain* domain : body.GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) return shell;
  return nullptr;
}

// The items still belong to the journal, so the list is usable only while the journal lives.
// Entries that are not report items are passed over.
std::vector<const QRVKBWJournalItem*> OrdersOf(const QRVKBWJournalList& journal, QRVKBWJournal::Type type) {
  std::vector<const QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (const QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type)
      orders.push_back(item);
  return orders;
}

// The volume tolerance is relative: for 12000 it is 0.012. The expected volume must therefore be
// positive.
void ExpectSoundSolid(const QRVBody& body, double volume) {
  EXPECT_TRUE(QRVIsValidBody(body));
  EXPECT_NEAR(QRVBodyVolume(body), volume, 1e-6 * volume);
}

// Matches the ends in either direction and ignores the curve between them. For the two halves of a
// Circle, which share both ends, the first one listed is returned.
QRVEdge* EdgeBetween(const QRVBody& body, const QRVMathPoint& a, const QRVMathPoint& b) {
  for (QRVEdge* edge : EdgesOf(body)) {
    const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
    if ((start.DistanceTo(a) <= kResolution && end.DistanceTo(b) <= kResolution) ||
        (start.DistanceTo(b) <= kResolution && end.DistanceTo(a) <= kResolution))
      return edge;
  }
  return nullptr;
}

// The left side is normal x tangent at mid-range. For an edge along +y with normal +z, left is -x,
// so a kept point at smaller x gives 1; the same edge run along -y gives -1. A point exactly in
// line also gives -1.
short SideKeeping(const QRVEdge& edge, const QRVMathVector& normal, const QRVMathPoint& kept) {
  const QRVCrvLimits range = edge.GetParamRange();
  const QRVMathVector left = normal ^ edge.GetTangent((range.GetLow() + range.GetHigh()) / 2);
  return left * (kept - edge.GetOwnPoint()) > 0 ? 1 : -1;
}

// Expects an unplaced solid with its bottom on z = 0 around (10, 10). The skin wraps the solid's
// own face, not a copy, and the journal receives the trim's orders. A missing face or a nonzero
// status fails the test and gives null.
QRVBody* PierceBottom(QRVGeoFactory& factory, QRVBody& solid, QRVBody& circle, double thickness,
                      QRVKBWJournalList& journal) {
  QRVFace* bottom = FaceAt(solid, {10, 10, 0});
  if (!bottom) {
    ADD_FAILURE() << "no bottom face at (10, 10, 0)";
    return nullptr;
  }
  QRVBody* skin = factory.CreateBody();
  QRVShell* shell = skin->CreateShell();
  shell->AddCell(*bottom, 1);
  skin->AddDomain(*shell);
  LayOn(circle, *bottom, solid);
  QRVTopData data(nullptr, &journal);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(&data, &circle, &solid, skin, 0, thickness));
  for (QRVEdge* arc : EdgesOf(circle)) trim->SetSideForSplittingEdge(arc, nullptr, -1);
  const int status = trim->Run();
  EXPECT_EQ(status, 0);
  return status == 0 ? trim->GetResult() : nullptr;
}

// Nearness is measured to each edge's own point, not to the curve, so a long edge passing close by
// can lose to a short one. A tie keeps the first; a body without edges gives null.
QRVEdge* NearestEdge(const QRVBody& body, const QRVMathPoint& point) {
  QRVEdge* nearest = nullptr;
  for (QRVCell* cell : body.GetAllCells(1))
    if (!nearest || cell->GetOwnPoint().DistanceTo(point) < nearest->GetOwnPoint().DistanceTo(point))
      nearest = static_cast<QRVEdge*>(cell);
  return nearest;
}

// The point is tested against the whole surface, not the face's borders. Among coplanar faces the
// one whose own point is nearest wins, so choose a point near the middle of the wanted face.
QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point) {
  QRVFace* nearest = nullptr;
  double best = QRVMathInfinite;
  for (QRVFace* face : FacesOf(body)) {
    const QRVSurface& surface = *face->GetSurface();
    if (surface.EvalPoint(surface.GetParam(point)).DistanceTo(point) > kResolution) continue;
    const double distance = face->GetOwnPoint().DistanceTo(point);
    if (distance < best) best = distance, nearest = face;
  }
  return nearest;
}

// 0 stands for any surface that is not a cylinder.
double RadiusOf(const QRVFace& face) {
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(face.GetSurface());
  return cylinder ? cylinder->GetRadius() : 0;
}

FlangedPlate MakeFlangedPlate(QRVGeoFactory& factory, const Placement& place) {
  const Sheet sheet = MakeSheet(factory, {}, place);
  WireDrawing profile(factory, place(100, 0, 0));
  profile.ArcAbout(place(100, 0, 5), place.Along(0, -1, 0), QRVPIBY2).LineTo(place(105, 0, 15));
  QRVBody* flange = Sweep(factory, profile.Body(), place(100, 0, 0), place(100, 60, 0));
  LayOn(*flange, *sheet.bottomFaces[0], *sheet.solid);
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVTrimByThick> trim(
      QRVCreateTrimByThick(&topData, flange, sheet.solid, sheet.bottom, 0, 2));
  // The side depends on which way the sweep ran this edge, so it is worked out from the plate's
  // middle, the part to keep, instead of being written as a constant.
  QRVEdge* root = EdgeBetween(*flange, place(100, 0, 0), place(100, 60, 0));
  trim->SetSideForSplittingEdge(root, nullptr, SideKeeping(*root, place.Along(0, 0, 1), place(50, 30, 0)));
  trim->Run();
  FlangedPlate plate{trim->GetResult(), {sheet.bottomFaces[0]}};
  // The skin already holds the plate's own bottom face; the created faces whose info number is 1
  // join it. Creations without an info are skipped.
  for (const QRVKBWJournalItem* order : OrdersOf(journal, QRVKBWJournal::Creation))
    if (order->GetAssociatedInfo() && order->GetAssociatedInfo()->GetNumber() == 1)
      plate.bottomSkin.push_back(static_cast<QRVFace*>(order->GetConstructedObject()));
  return plate;
}

namespace {
// Answers the number it was built with. The plates below put 2 on the faces at z = 0 and 1 on
// those at z = 2.
class FaceQuality : public QRVZLPFaceQualityAttribute {
 public:
  explicit FaceQuality(unsigned short quality) : _quality(quality) {}
  unsigned short GetQuality() const override { return _quality; }

 private:
  unsigned short _quality;
};
}  // namespace

QRVBody* MakeDrilledPlate(QRVGeoFactory& factory, bool qualities) {
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* hole = Circle(factory, {50, 30, 0}, {0, 0, 1}, 5, {0, 1, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, hole, sheet.solid, sheet.bottom, 0, 2));
  // The circle runs counterclockwise about +z, so its left is the inside of the hole; -1 keeps the
  // plate outside.
  for (QRVEdge* edge : EdgesOf(*hole)) trim->SetSideForSplittingEdge(edge, nullptr, -1);
  trim->Run();
  QRVBody* plate = trim->GetResult();
  if (qualities)
    for (QRVFace* face : FacesOf(*plate)) {
      // Side walls are planar too and stay unmarked because their own points lie between the two
      // skins. The heights are absolute, so this works only for an unplaced sheet of thickness 2.
      const QRVMathPoint inside = face->GetOwnPoint();
      if (face->IsPlanar() && std::abs(inside.GetZ()) < 1e-9) face->PutAttribute(new FaceQuality(2));
      if (face->IsPlanar() && std::abs(inside.GetZ() - 2) < 1e-9) face->PutAttribute(new FaceQuality(1));
    }
  return plate;
}

QRVBody* MakeQualifiedPlate(QRVGeoFactory& factory, double length, double width) {
  SheetShape shape;
  shape.first = length, shape.width = width;
  const Sheet sheet = MakeSheet(factory, shape);
  for (QRVFace* face : FacesOf(*sheet.solid)) {
    const QRVMathPoint inside = face->GetOwnPoint();
    if (face->IsPlanar() && std::abs(inside.GetZ()) < 1e-9) face->PutAttribute(new FaceQuality(2));
    if (face->IsPlanar() && std::abs(inside.GetZ() - 2) < 1e-9) face->PutAttribute(new FaceQuality(1));
  }
  return sheet.solid;
}

// True means that nothing was thrown; the status that Run returns is not looked at. A QRVException
// becomes a test failure naming its source position, while other exceptions pass through.
bool RunReporting(QRVTopOperator& op) {
  try {
    op.Run();
  } catch (const QRVException& failure) {
    ADD_FAILURE() << failure.what() << " at " << failure.Error()->GetSource() << ":"
                  << failure.Error()->GetLine();
    return false;
  }
  return true;
}

// Has three outcomes: the untouched solid itself when laying down gives no body, null when the
// trim throws, and otherwise the trim's result. One side serves every laid edge, so the outline
// must run in a consistent direction.
QRVBody* LayAndTrim(QRVGeoFactory& factory, QRVBody& solid, QRVBody& skin, QRVBody& shape, short side,
                    double thickness) {
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, &shape, &skin));
  layDown->Run();
  QRVBody* laid = layDown->GetResult();
  if (!laid) return &solid;
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, laid, &solid, &skin, 0, thickness));
  for (QRVEdge* edge : EdgesOf(*laid)) trim->SetSideForSplittingEdge(edge, nullptr, side);
  return RunReporting(*trim) ? trim->GetResult() : nullptr;
}

// The new face shares the given face's surface and sign, and the outline's edges themselves. They
// all enter one loop with orientation 1, so the outline must be a single closed wire with its
// edges running head to tail, as WireDrawing makes them.
QRVBody* SkinOnSurfaceOf(QRVGeoFactory& factory, const QRVFace& face, const QRVBody& outline) {
  QRVBody* skin = factory.CreateBody();
  QRVFace* made = skin->CreateFace();
  made->SetSurface(*face.GetSurface(), face.GetSign());
  QRVLoop* loop = skin->CreateLoop();
  for (QRVEdge* edge : EdgesOf(outline)) loop->AddCell(*edge, 1);
  made->AddLoop(*loop);
  QRVShell* shell = skin->CreateShell();
  shell->AddCell(*made, 1);
  skin->AddDomain(*shell);
  return skin;
}
