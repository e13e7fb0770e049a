#include "QRVSmFlangeFlatJoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVHybSplit.h"
#include "QRVISmBendExtremity.h"
#include "QRVISmBendingFeature.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFlatJointCut.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSolidOfShell.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVTopSplines.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"

namespace {

constexpr const char* FlatJointOverlapKey = "QRVBendoraInputError_ERR_0427";
constexpr const char* FlatJointGrazingKey = "QRVBendoraInputError_ERR_0428";
// How far from a corner on a skin, in resolutions, the section of that skin may end for the corner.
constexpr double SnapReach = 4;

// A corner where this wall's bend ends in a flat joint: the vertex of the guide there, the direction in
// which this wall reaches past it, the direction in which the neighbouring wall does (along the support's
// other border edge at the vertex), and the support's normal.
struct Corner {
  QRVVertex* vertex = nullptr;
  QRVMathVector own, other, normal;
};

int ExtremityType(const QRVISmBendingFeature_var& bending, QRVVertex* vertex, QRVEdge* edge) {
  QRVISpecObject_var extremity;
  if (FAILED(bending->GetExtremity(vertex, edge, nullptr, {}, extremity, nullptr)) || !extremity) return 0;
  int type = 0;
  if (const QRVISmBendExtremity_var kind(extremity.Get()); kind) kind->GetType(type);
  return type;
}

// The corner at the end of the guide's end edge: the skin face of the sheet on the edge is the support,
// and its other border edge at the vertex runs along the neighbouring wall's guide.
bool CornerAt(QRVBody* sheet, QRVEdge* edge, QRVVertex* vertex, Corner& corner) {
  corner.vertex = vertex;
  corner.own = -QRVSmLeavingTangent(*edge, vertex);
  if (corner.own.Norm() == 0) return false;
  for (const QRVCellAbove& above : edge->GetCellsAbove(sheet)) {
    auto* face = dynamic_cast<QRVFace*>(above.cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type)) || type == QRVSmNoFaceType) continue;
    for (QRVCell* cell : face->GetAllCells(1)) {
      auto* border = static_cast<QRVEdge*>(cell);
      if (border == edge) continue;
      const QRVMathVector leaving = QRVSmLeavingTangent(*border, vertex);
      if (leaving.Norm() == 0) continue;
      corner.other = -leaving;
      corner.normal = QRVMathVector(face->GetOwnNormal(face->GetOwnParam()));
      return true;
    }
  }
  return false;
}

// The flat-joint corners at the ends of the guide.
std::vector<Corner> FlatJointCorners(const QRVISmFlange_var& flange, QRVBody* sheet, QRVBody* guide) {
  std::vector<Corner> corners;
  const QRVISmBendingFeature_var bending(flange.Get());
  QRVWire* wire =
      guide && guide->GetDomainCount() == 1 ? dynamic_cast<QRVWire*>(guide->GetDomain(1)) : nullptr;
  if (!bending || !wire || wire->GetCellCount() < 1) return corners;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  const std::pair<QRVVertex*, QRVEdge*> ends[] = {{start, wire->GetEdge(1)},
                                                  {end, wire->GetEdge(wire->GetCellCount())}};
  for (const auto& [vertex, edge] : ends) {
    if (!vertex || !edge || ExtremityType(bending, vertex, edge) != QRVISmBendExtremity::FlatJoint) continue;
    Corner corner;
    if (CornerAt(sheet, edge, vertex, corner)) corners.push_back(corner);
  }
  return corners;
}

// A face on the mitre of the corner: from the corner's radial edge outward, as far as the walls reach
// past the corner, across the bends on either side of the support.
QRVBody* MitreFace(QRVGeoFactory* factory, const Corner& corner, double radius, double thickness) {
  QRVMathVector along = corner.own + corner.other;
  const double spread = along.Norm();
  QRVMathVector normal = corner.normal;
  if (spread <= 0 || normal.Norm() <= 0) return nullptr;
  along.Normalize();
  normal.Normalize();
  QRVTopData quiet(nullptr, nullptr);
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(corner.vertex->GetMathPoint(), along, normal));
  const double height = radius + 2 * thickness;
  const QRVSurLimits limits(0, spread * (radius + thickness / 2), -height, height);
  const std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory, &quiet, plane, &limits));
  if (!face || face->Run() < 0 || !face->GetResult()) {
    factory->Remove(plane);
    return nullptr;
  }
  return face->GetResult();
}

// The section of the body by the face; null when they do not meet.
QRVBody* Section(QRVGeoFactory* factory, QRVBody* body, QRVBody* face) {
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVHybIntersect> section(QRVCreateTopIntersect(factory, &quiet, body, face));
  return section && section->Run() >= 0 ? section->GetResult() : nullptr;
}

bool CarriedByFaceOf(const QRVCell& edge, const std::unordered_set<const QRVCell*>& faces) {
  for (QRVCell* carrier : edge.GetAllCarriers())
    if (faces.contains(carrier)) return true;
  return false;
}

std::unordered_set<const QRVCell*> FacesOf(QRVBody* body) {
  std::unordered_set<const QRVCell*> faces;
  for (QRVCell* face : body->GetAllCells(2)) faces.insert(face);
  return faces;
}

// Whether the section crosses a face of the body (rather than only running along its edges).
bool CrossesFaces(QRVBody* section, QRVBody* body) {
  const std::unordered_set<const QRVCell*> faces = FacesOf(body);
  for (QRVCell* edge : section->GetAllCells(1))
    if (CarriedByFaceOf(*edge, faces)) return true;
  return false;
}

// Which wall a face belongs to. The bend skins near the corner go by the axes of their cylinders, along this
// wall's guide or the neighbour's; the other faces of the walls, their cut faces, legs and what stands on
// them, by their neighbours, spreading out from the bends in rounds. A face that borders both walls, such
// as the support's skins, belongs to neither and stops the spread.
enum class Wall { None, Own, Other };

const QRVCylinder* CylinderOf(const QRVCell& face) {
  return dynamic_cast<const QRVCylinder*>(static_cast<const QRVFace&>(face).GetSurface());
}

Wall BendWall(const QRVCell& face, const Corner& corner) {
  const QRVCylinder* cylinder = CylinderOf(face);
  if (!cylinder) return Wall::None;
  constexpr double Parallel = 1 - 1e-9;
  const QRVMathVector axis(cylinder->GetAxis().GetThirdDirection());
  QRVMathVector own = corner.own, other = corner.other;
  own.Normalize();
  other.Normalize();
  if (std::fabs(axis * own) >= Parallel) return Wall::Own;
  if (std::fabs(axis * other) >= Parallel) return Wall::Other;
  return Wall::None;
}

// The bend of a wall at the corner: the shell between its skins, about their common axis, over the angles
// that its skin faces turn through.
struct Bend {
  QRVMathPoint origin;
  QRVMathVector axis;
  double inner = 0, outer = 0;
  // Each skin face: its cylinder and the angles it spans there, from low to high.
  struct Turn {
    const QRVCylinder* cylinder;
    double low, high;
  };
  std::vector<Turn> turns;

  void Add(const QRVFace& face) {
    const QRVCylinder& skin = *CylinderOf(face);
    origin = skin.GetAxis().GetOrigin();
    axis = QRVMathVector(skin.GetAxis().GetThirdDirection());
    const double radius = skin.GetRadius();
    inner = inner > 0 ? std::min(inner, radius) : radius;
    outer = std::max(outer, radius);
    double lowU, highU, lowV, highV;
    face.GetLimits().GetExtremities(lowU, highU, lowV, highV);
    turns.push_back({&skin, lowU, highU});
  }
  double Radius(const QRVMathPoint& point) const { return ((point - origin) ^ axis).Norm(); }
  // Whether the point lies within the angles of a skin face, or within the margin of them: off those
  // angles it is on a skin's cylinder at most, not on the bend.
  bool Turns(const QRVMathPoint& point, double margin) const {
    constexpr double Turn = 2 * QRVPI;
    for (const auto& [cylinder, low, high] : turns) {
      const double slack = margin / cylinder->GetRadius();
      // The angle from the face's low end, less the slack, on the turn that starts there.
      double from = std::fmod(cylinder->GetParam(point).GetParamU() - (low - slack), Turn);
      if (from < 0) from += Turn;
      if (from <= high - low + 2 * slack) return true;
    }
    return false;
  }
  // Whether the point lies between the skins' radii, or within the margin of them.
  bool Spans(const QRVMathPoint& point, double margin) const {
    const double radius = Radius(point);
    return radius >= inner - margin && radius <= outer + margin;
  }
};

// The faces of one wall within the reach of the corner, as a body over the body's own cells, and its bend.
struct WallFaces {
  QRVSmOwnedBody faces;
  Bend bend;
};

// The distance from the point to the axis of the cylinder.
double ToAxis(const QRVCylinder& cylinder, const QRVMathPoint& point) {
  const QRVMathAxis& axis = cylinder.GetAxis();
  return ((point - axis.GetOrigin()) ^ QRVMathVector(axis.GetThirdDirection())).Norm();
}

std::pair<WallFaces, WallFaces> FacesOfWalls(QRVGeoFactory* factory, QRVBody* body, const Corner& corner,
                                             double reach, double spread, double resolution) {
  const QRVMathPoint at = corner.vertex->GetMathPoint();
  const QRVMathBox around(at, at);
  std::unordered_map<const QRVCell*, Wall> walls;
  std::vector<QRVCell*> unknown;
  std::vector<std::pair<QRVCell*, Wall>> skins;
  // Of the skins about axes along a wall's guide, those of its bend are about the axis that passes
  // nearest the corner: another bend about a parallel axis, such as a flange on the far edge of a narrow
  // plate, may lie within the reach, and is no part of either wall.
  const QRVCylinder* nearest[2] = {nullptr, nullptr};
  for (QRVCell* face : body->GetAllCells(2)) {
    const Wall wall =
        face->GetBoundingBox().DistanceTo(around) <= reach ? BendWall(*face, corner) : Wall::None;
    if (wall == Wall::None) {
      unknown.push_back(face);
      continue;
    }
    skins.emplace_back(face, wall);
    const QRVCylinder*& axis = nearest[wall == Wall::Own ? 0 : 1];
    if (!axis || ToAxis(*CylinderOf(*face), at) < ToAxis(*axis, at)) axis = CylinderOf(*face);
  }
  Bend ownBend, otherBend;
  for (const auto& [face, wall] : skins) {
    const QRVCylinder& axis = *nearest[wall == Wall::Own ? 0 : 1];
    if (ToAxis(axis, CylinderOf(*face)->GetAxis().GetOrigin()) > resolution) {
      walls[face] = Wall::None;
      continue;
    }
    walls[face] = wall;
    (wall == Wall::Own ? ownBend : otherBend).Add(*static_cast<QRVFace*>(face));
  }
  for (bool grown = true; grown;) {
    std::vector<std::pair<QRVCell*, Wall>> round;
    for (QRVCell* face : unknown) {
      if (walls.contains(face) || face->GetBoundingBox().DistanceTo(around) > spread) continue;
      bool own = false, other = false;
      for (QRVCell* neighbour : face->GetNeighbours(body))
        if (const auto known = walls.find(neighbour); known != walls.end()) {
          own = own || known->second == Wall::Own;
          other = other || known->second == Wall::Other;
        }
      if (own || other) round.emplace_back(face, own == other ? Wall::None : own ? Wall::Own : Wall::Other);
    }
    for (const auto& [face, wall] : round) walls[face] = wall;
    grown = !round.empty();
  }
  QRVListPtrQRVCell own, other;
  for (QRVCell* face : body->GetAllCells(2))
    if (const auto known = walls.find(face); known != walls.end() && known->second != Wall::None)
      (known->second == Wall::Own ? own : other).Append(face);
  const auto group = [&](const QRVListPtrQRVCell& faces, const Bend& bend) {
    QRVSmOwnedBody made(*factory, factory->CreateBody(), QRVSmRemoval::Alone);
    QRVTopData quiet(nullptr, nullptr);
    if (faces.IsEmpty() || bend.outer <= 0 ||
        FAILED(QRVCreateTopCreateDomains(factory, made.Get(), faces, nullptr, nullptr, &quiet)))
      made = QRVSmOwnedBody();
    return WallFaces{std::move(made), bend};
  };
  return {group(own, ownBend), group(other, otherBend)};
}

bool SamePoint(const QRVMathPoint& a, const QRVMathPoint& b, double resolution) {
  return a.DistanceTo(b) <= resolution;
}

// The mitre through the corner: its point and unit normal.
struct Mitre {
  QRVMathPoint point;
  QRVMathVector normal;
  double Distance(const QRVMathPoint& at) const { return (at - point) * normal; }
};

// The edge of the face that lies in the mitre: the corner's radial edge, which both walls' cut faces hold.
// Null for a face that has none.
QRVEdge* EdgeInMitre(QRVFace& face, const Mitre& mitre, double resolution) {
  for (QRVCell* cell : face.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (std::fabs(mitre.Distance(edge->GetPointAt(QRVEdge::Start))) <= resolution &&
        std::fabs(mitre.Distance(edge->GetPointAt(QRVEdge::End))) <= resolution &&
        std::fabs(mitre.Distance(edge->GetOwnPoint())) <= resolution)
      return edge;
  }
  return nullptr;
}

// The side of the surface on which the point lies: positive on the side of its natural normal.
double SideOf(const QRVSurface& surface, const QRVMathPoint& point) {
  const QRVSurParam foot = surface.GetParam(point);
  return (point - surface.EvalPoint(foot)) * QRVMathVector(surface.EvalNormal(foot));
}

// Where the cut face of a wall crosses the other wall's, from the corner's radial edge, which both hold,
// to the point where the crossing ends, on a face's border or on the other wall's outer skin. The face is
// ruled by radial lines, the edge in the mitre being the first: each later line up to the end crosses the
// other face once, and the crossings, found on the face's own surface, are the points of the curve. The
// two faces are tangent where the curve leaves the radial edge, so its first point is extrapolated from
// the next three. Empty when a line does not cross.
std::vector<QRVMathPoint> CutFaceCrossing(QRVFace& face, const QRVEdge& radial, const QRVSurface& other,
                                          const QRVMathPoint& end) {
  constexpr int Lines = 32;
  constexpr int Halvings = 60;
  const QRVSurface* surface = face.GetSurface();
  const QRVSurParam a = surface->GetParam(radial.GetPointAt(QRVEdge::Start));
  const QRVSurParam b = surface->GetParam(radial.GetPointAt(QRVEdge::End));
  const QRVSurParam e = surface->GetParam(end);
  double lowU, highU, lowV, highV;
  face.GetLimits().GetExtremities(lowU, highU, lowV, highV);
  // The lines run along v when the radial edge is an iso-u, and the other way round.
  const bool alongV = std::fabs(a.GetParamU() - b.GetParamU()) <= std::fabs(a.GetParamV() - b.GetParamV());
  const double first = alongV ? a.GetParamU() : a.GetParamV();
  const double last = alongV ? e.GetParamU() : e.GetParamV();
  const double from = alongV ? lowV : lowU, to = alongV ? highV : highU;
  const auto at = [&](double sweep, double across) {
    return surface->EvalPoint(alongV ? QRVSurParam(sweep, across) : QRVSurParam(across, sweep));
  };

  std::vector<double> sweeps, crossings;
  for (int k = 1; k < Lines; ++k) {
    const double sweep = first + (last - first) * k / Lines;
    double lo = from, hi = to;
    double atLo = SideOf(other, at(sweep, lo));
    if (atLo * SideOf(other, at(sweep, hi)) > 0) return {};
    for (int i = 0; i < Halvings; ++i) {
      const double middle = (lo + hi) / 2, atMiddle = SideOf(other, at(sweep, middle));
      if (atMiddle * atLo > 0)
        lo = middle, atLo = atMiddle;
      else
        hi = middle;
    }
    sweeps.push_back(sweep);
    crossings.push_back((lo + hi) / 2);
  }
  // The quadratic through the first three crossings, at the radial edge.
  const double h = sweeps[1] - sweeps[0], x = (first - sweeps[0]) / h;
  const double c0 = crossings[0], c1 = crossings[1], c2 = crossings[2];
  const double start = c0 + x * (c1 - c0) + x * (x - 1) / 2 * (c2 - 2 * c1 + c0);
  std::vector<QRVMathPoint> points{at(first, start)};
  for (std::size_t k = 0; k < sweeps.size(); ++k) points.push_back(at(sweeps[k], crossings[k]));
  points.push_back(end);
  return points;
}

// The distance of the point from the line of the radial edge.
double OffRadial(const QRVEdge& radial, const QRVMathPoint& point) {
  const QRVMathPoint start = radial.GetPointAt(QRVEdge::Start);
  QRVMathVector along = radial.GetPointAt(QRVEdge::End) - start;
  along.Normalize();
  return ((point - start) ^ along).Norm();
}

// The crossing of the two cut faces, remade from points on the first face's surface that lie on the
// second's, from the radial edge to the end of the crossing, with the piece of the radial edge from its
// start to the inner skins: wire bodies, the bodies made on the way going to the list. False when they
// cannot be made.
bool AddCutFacesCrossing(QRVGeoFactory* factory, const QRVMathPoint& end, QRVFace& face,
                         const QRVEdge& radial, const QRVFace& other, const Bend& bend,
                         std::vector<QRVSmOwnedBody>& made) {
  const QRVMathPoint radialStart = radial.GetPointAt(QRVEdge::Start),
                     radialEnd = radial.GetPointAt(QRVEdge::End);
  const std::vector<QRVMathPoint> points = CutFaceCrossing(face, radial, *other.GetSurface(), end);
  if (points.size() < 4) return false;
  // The inner skins meet at the radial edge's end on the inner skin.
  const QRVMathPoint& start = points.front();
  const auto offInner = [&](const QRVMathPoint& point) { return std::fabs(bend.Radius(point) - bend.inner); };
  const QRVMathPoint& top = offInner(radialStart) <= offInner(radialEnd) ? radialStart : radialEnd;
  QRVTopData quiet(nullptr, nullptr);
  for (QRVCurve* curve : {static_cast<QRVCurve*>(QRVCreateCurveThroughPoints(*factory, points)),
                          static_cast<QRVCurve*>(factory->CreateLine(start, top))}) {
    if (!curve) return false;
    const std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(factory, &quiet, 1, &curve));
    made.emplace_back(*factory, wire && wire->Run() >= 0 ? wire->GetResult() : nullptr, QRVSmRemoval::Alone);
    if (!made.back()) return false;
  }
  return true;
}

// The corners of one wall's faces that lie on a skin of the other's bend within the resolution without
// lying on it exactly: where a wall's cut face just reaches the other's outer skin, or its inner corner
// just meets it. Within the resolution such a corner is a point of the skin, and the seam runs through it.
// A corner on the wall's own outer skin is where its cut face just reaches the other's outer skin: it goes
// to the corners at the reach instead, for there the seam is the section's own (see CutAtCorner). A corner
// beyond the angles of the other's bend, such as the top of a leg that lies on the cylinder of the other's
// outer skin past the end of that bend, is on no skin of it.
std::vector<QRVMathPoint> CornersOnSkin(const WallFaces& wall, const WallFaces& other, double resolution,
                                        std::vector<QRVMathPoint>& atReach) {
  const double on = resolution * 1e-3;
  std::vector<QRVMathPoint> corners;
  for (QRVCell* vertex : wall.faces->GetAllCells(0)) {
    const QRVMathPoint point = vertex->GetOwnPoint();
    if (!other.bend.Turns(point, resolution)) continue;
    const double radius = other.bend.Radius(point);
    for (const double skin : {other.bend.inner, other.bend.outer})
      if (const double off = std::fabs(radius - skin); off > on && off < resolution) {
        (std::fabs(wall.bend.Radius(point) - wall.bend.outer) <= resolution ? atReach : corners)
            .push_back(point);
      }
  }
  return corners;
}

// The corner that the point stands for: the section of the skin by the faces at a corner within the
// resolution of the skin ends near the corner, not at it, by as much as the faces there are tangent to the
// skin; the point itself when no such corner lies within the reach.
QRVMathPoint SnapToCorner(const QRVMathPoint& point, const std::vector<QRVMathPoint>& corners, double reach) {
  const QRVMathPoint* nearest = nullptr;
  for (const QRVMathPoint& corner : corners)
    if (point.DistanceTo(corner) <= reach &&
        (!nearest || point.DistanceTo(corner) < point.DistanceTo(*nearest)))
      nearest = &corner;
  return nearest ? *nearest : point;
}

// The edge remade to end at the given points, each end's move spread along it down to nothing at the other
// end: a wire body, or null when it cannot be made.
QRVBody* EdgeBetween(QRVGeoFactory* factory, const QRVEdge& edge, const QRVMathPoint& start,
                     const QRVMathPoint& end) {
  constexpr int Points = 24;
  const QRVEdgeCurve* curve = edge.GetEdgeCurve();
  if (!curve) return nullptr;
  const QRVCrvParam first = edge.GetParam(QRVEdge::Start), last = edge.GetParam(QRVEdge::End);
  const QRVMathVector startMove = start - edge.GetPointAt(QRVEdge::Start),
                      endMove = end - edge.GetPointAt(QRVEdge::End);
  std::vector<QRVMathPoint> points;
  for (int k = 0; k <= Points; ++k) {
    const double ratio = static_cast<double>(k) / Points;
    QRVCrvParam param;
    param.SetParam(ratio, first, last);
    const QRVMathPoint at = k == 0 ? start : k == Points ? end : curve->Eval(param);
    points.push_back(k == 0 || k == Points ? at : at + (1 - ratio) * startMove + ratio * endMove);
  }
  QRVCurve* made = QRVCreateCurveThroughPoints(*factory, points);
  if (!made) return nullptr;
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(factory, &quiet, 1, &made));
  return wire && wire->Run() >= 0 ? wire->GetResult() : nullptr;
}

// The seam of the two walls: where the boundary of each leaves the other wall, the solid's boundary passes
// from one wall's faces to the other's. It is made of the curves where a face of one wall crosses a face
// of the other (the ellipses of the bend skins, the cut faces, the legs' inner faces, and, from about
// three times the thickness, a wall's cut face and inner skin through the other's outer skin), and of the
// stretches of the walls' common edges between two of those curves, such as the corner's radial edge
// from the inner skins down to where the cut faces meet. The common edges that lead elsewhere, such as
// the line where the legs meet, hold no seam. Empty when the walls do not cross.
// crossed tells whether the seam holds the crossing of the two walls' cut faces.
QRVListPtrQRVCell Seam(QRVGeoFactory* factory, QRVBody* crossings, const WallFaces& ownWall,
                       const WallFaces& otherWall, const Mitre& mitre,
                       const std::vector<QRVMathPoint>& corners, std::vector<QRVSmOwnedBody>& made,
                       bool& crossed) {
  const double resolution = factory->GetTolerance().GetResolution();
  const double snap = SnapReach * resolution;
  // A crossing that ends near a corner on the skin is remade to end at the corner. One whose two ends both
  // lie that near the same corner is a piece of the seam within the reach of it, found where the section
  // parts the corner's crossings, and is left out: the crossings on either side are remade to end at the
  // corner instead. Null when the crossing is left out or cannot be remade; dropped tells which.
  const auto snapped = [&](QRVCell* cell, bool& dropped) -> QRVCell* {
    dropped = false;
    const auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
    const QRVMathPoint toStart = SnapToCorner(start, corners, snap), toEnd = SnapToCorner(end, corners, snap);
    if (toStart.DistanceTo(start) == 0 && toEnd.DistanceTo(end) == 0) return cell;
    if (SamePoint(toStart, toEnd, resolution) && !SamePoint(start, end, resolution)) {
      dropped = true;
      return nullptr;
    }
    made.emplace_back(*factory, EdgeBetween(factory, *edge, toStart, toEnd), QRVSmRemoval::Alone);
    const QRVListPtrQRVCell edges = made.back() ? made.back()->GetAllCells(1) : QRVListPtrQRVCell();
    return edges.Size() == 1 ? edges[1] : nullptr;
  };
  const std::unordered_set<const QRVCell*> own = FacesOf(ownWall.faces.Get()),
                                           other = FacesOf(otherWall.faces.Get());
  const auto cutFace = [&](const QRVCell& edge, const std::unordered_set<const QRVCell*>& faces) {
    for (QRVCell* carrier : edge.GetAllCarriers())
      if (faces.contains(carrier))
        if (QRVEdge* radial = EdgeInMitre(*static_cast<QRVFace*>(carrier), mitre, resolution))
          return std::pair{static_cast<QRVFace*>(carrier), radial};
    return std::pair<QRVFace*, QRVEdge*>{nullptr, nullptr};
  };
  QRVListPtrQRVCell seam, along;
  std::vector<const QRVEdge*> radials;
  // The crossings of the two walls' cut faces that the section found, each with its end off the radial
  // edge: remade once the seam's other curves are known.
  struct CutFacesCrossing {
    QRVFace* face;
    const QRVEdge* radial;
    const QRVFace* across;
    QRVMathPoint end;
  };
  std::vector<CutFacesCrossing> cutFacesCrossings;
  const auto addCutFaces = [&](QRVFace& face, const QRVEdge& radial, const QRVFace& across,
                               const QRVMathPoint& end) {
    const std::size_t before = made.size();
    if (!AddCutFacesCrossing(factory, end, face, radial, across, ownWall.bend, made)) return false;
    for (std::size_t k = before; k < made.size(); ++k)
      for (QRVCell* edge : made[k]->GetAllCells(1)) seam.Append(edge);
    radials.push_back(&radial);
    return true;
  };
  // The cut faces of the two walls: the faces that hold the corner's radial edge, one of each wall.
  const auto cutFaces = [&]() -> std::tuple<QRVFace*, QRVEdge*, QRVFace*> {
    for (QRVCell* cell : ownWall.faces->GetAllCells(2))
      if (QRVEdge* radial = EdgeInMitre(*static_cast<QRVFace*>(cell), mitre, resolution))
        for (QRVCell* across : otherWall.faces->GetAllCells(2))
          if (EdgeInMitre(*static_cast<QRVFace*>(across), mitre, resolution) == radial)
            return {static_cast<QRVFace*>(cell), radial, static_cast<QRVFace*>(across)};
    return {nullptr, nullptr, nullptr};
  };
  for (QRVCell* cell : crossings->GetAllCells(1)) {
    if (!CarriedByFaceOf(*cell, own) || !CarriedByFaceOf(*cell, other)) {
      along.Append(cell);
      continue;
    }
    const auto [face, radial] = cutFace(*cell, own);
    QRVFace* across = cutFace(*cell, other).first;
    if (!face || !across) {
      bool dropped = false;
      QRVCell* const piece = snapped(cell, dropped);
      if (dropped) continue;
      if (!piece) return {};
      seam.Append(piece);
      continue;
    }
    // The crossing ends at its end off the radial edge.
    const auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
    cutFacesCrossings.push_back(
        {face, radial, across,
         SnapToCorner(OffRadial(*radial, end) >= OffRadial(*radial, start) ? end : start, corners, snap)});
  }
  std::vector<QRVMathPoint> ends;
  const auto addEnds = [&](int from) {
    for (int k = from; k <= seam.Size(); ++k)
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        ends.push_back(static_cast<QRVEdge*>(seam[k])->GetPointAt(side));
  };
  addEnds(1);
  const auto oddAt = [&](const QRVMathPoint& point) {
    const auto at = [&](const QRVMathPoint& end) { return SamePoint(point, end, resolution); };
    return std::count_if(ends.begin(), ends.end(), at) % 2 == 1;
  };
  // Whether no other curve of the section ends at the point, of the seam or along the walls' common edges.
  const auto metByNone = [&](const QRVMathPoint& point) {
    const auto at = [&](const QRVMathPoint& end) { return SamePoint(point, end, resolution); };
    if (std::any_of(ends.begin(), ends.end(), at)) return false;
    for (QRVCell* cell : along)
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (at(static_cast<QRVEdge*>(cell)->GetPointAt(side))) return false;
    return true;
  };
  // The end of the seam's other curves where the crossing of the cut faces must end: on both cut faces
  // off the radial edge, where an odd number of them meet.
  const auto oddEndOnBoth = [&](const CutFacesCrossing& crossing) -> std::optional<QRVMathPoint> {
    for (const QRVMathPoint& end : ends)
      if (oddAt(end) && std::fabs(SideOf(*crossing.face->GetSurface(), end)) <= resolution &&
          std::fabs(SideOf(*crossing.across->GetSurface(), end)) <= resolution &&
          OffRadial(*crossing.radial, end) > resolution)
        return end;
    return std::nullopt;
  };
  // The two cut faces are tangent where their crossing leaves the radial edge, and the kernel's section of
  // them may end short of where the crossing does, where no other curve of the section ends: at a thickness
  // of three and a half times the radius it ended two thirds of the way to the border of the cut faces, where
  // the crossing of their planar parts goes on. Such a crossing is remade on up to the end further off the
  // radial edge where an odd number of the seam's other curves meet on both cut faces. Where the cut faces
  // cross at a small angle all the way, the kernel may find no crossing of theirs at all: the seam then stops
  // short at that end too, and the crossing is remade up to there.
  const int before = seam.Size();
  if (cutFacesCrossings.empty())
    if (const std::tuple<QRVFace*, QRVEdge*, QRVFace*> found = cutFaces(); std::get<0>(found)) {
      const CutFacesCrossing crossing{std::get<0>(found), std::get<1>(found), std::get<2>(found), {}};
      if (const std::optional<QRVMathPoint> end = oddEndOnBoth(crossing))
        if (!addCutFaces(*crossing.face, *crossing.radial, *crossing.across, *end)) return {};
    }
  for (const CutFacesCrossing& crossing : cutFacesCrossings) {
    QRVMathPoint end = crossing.end;
    if (metByNone(end))
      if (const std::optional<QRVMathPoint> odd = oddEndOnBoth(crossing);
          odd && OffRadial(*crossing.radial, *odd) > OffRadial(*crossing.radial, end))
        end = *odd;
    if (!addCutFaces(*crossing.face, *crossing.radial, *crossing.across, end)) return {};
  }
  addEnds(before + 1);
  const auto onSeam = [&](const QRVMathPoint& point) {
    for (const QRVMathPoint& end : ends)
      if (SamePoint(end, point, resolution)) return true;
    return false;
  };
  const auto onRadial = [&](const QRVEdge& edge) {
    for (const QRVEdge* radial : radials) {
      QRVMathVector direction = radial->GetPointAt(QRVEdge::End) - radial->GetPointAt(QRVEdge::Start);
      direction.Normalize();
      const auto off = [&](const QRVMathPoint& point) {
        return ((point - radial->GetPointAt(QRVEdge::Start)) ^ direction).Norm();
      };
      if (off(edge.GetPointAt(QRVEdge::Start)) <= resolution &&
          off(edge.GetPointAt(QRVEdge::End)) <= resolution)
        return true;
    }
    return false;
  };
  for (QRVCell* cell : along) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    if (onRadial(*edge)) continue;
    if (onSeam(edge->GetPointAt(QRVEdge::Start)) && onSeam(edge->GetPointAt(QRVEdge::End))) seam.Append(cell);
  }
  crossed = !radials.empty();
  return seam;
}

// Where a wall's bend reaches past the other's outer skin (from about three times the thickness), its cut
// face and skins there are a cap that the seam parts from the rest of the sheet, and that the solid keeps.
// Each such cap holds a corner of that wall's faces outside the other's bend by more than the resolution,
// and they choose it; a corner on the other's skins, such as where the legs meet, chooses nothing.
void AddCornersOutside(const WallFaces& wall, const WallFaces& other, double margin,
                       QRVListPtrQRVCell& kept) {
  for (QRVCell* face : wall.faces->GetAllCells(2))
    for (QRVCell* vertex : face->GetAllCells(0))
      if (!other.bend.Spans(vertex->GetOwnPoint(), margin) && !kept.Contains(vertex)) kept.Append(vertex);
}

// Whether the seam runs through each corner on a skin, within the resolution, as it runs through a corner
// that lies exactly on it. A seam that passes such a corner leaves a corner of the walls on neither side of
// it, and the sheet cut along it is not sound.
bool ThroughCorners(const QRVListPtrQRVCell& seam, const std::vector<QRVMathPoint>& corners,
                    double resolution) {
  for (const QRVMathPoint& corner : corners) {
    bool through = false;
    for (QRVCell* cell : seam)
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        through = through || SamePoint(static_cast<QRVEdge*>(cell)->GetPointAt(side), corner, resolution);
    if (!through) return false;
  }
  return true;
}

// Whether the section holds a crossing of a face of each wall that lies wholly within the reach of the
// corners at the cut faces' reach. Where the two walls' joints end within a few resolutions of each other
// they are drawn to one corner on both skins, which is no corner at the reach. Walls that come to the
// joint otherwise, their corners there apart on either side of the mitre, leave the earlier wall's cut
// face crossing the new wall's border at the corner: the section finds that crossing beside the corner,
// and the sheet cut along the crossings is not the union of the walls (0.02 off where the thickness is
// 0.87 and the radius 3.2). Such a joint is not made.
bool CrossingNearCorners(QRVBody* crossings, const WallFaces& ownWall, const WallFaces& otherWall,
                         const std::vector<QRVMathPoint>& corners, double reach) {
  const std::unordered_set<const QRVCell*> own = FacesOf(ownWall.faces.Get()),
                                           other = FacesOf(otherWall.faces.Get());
  const auto near = [&](const QRVMathPoint& point) {
    for (const QRVMathPoint& corner : corners)
      if (point.DistanceTo(corner) <= reach) return true;
    return false;
  };
  for (QRVCell* cell : crossings->GetAllCells(1)) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    if (CarriedByFaceOf(*cell, own) && CarriedByFaceOf(*cell, other) &&
        near(edge->GetPointAt(QRVEdge::Start)) && near(edge->GetPointAt(QRVEdge::End)))
      return true;
  }
  return false;
}

// A face of the body away from the seam: it chooses the part of the cut body that is kept.
QRVCell* FaceAwayFrom(QRVBody* body, QRVBody* wires, double distance) {
  QRVMathBox box;
  wires->GetBoundingBox(box);
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVMathBox own;
    face->GetBoundingBox(own);
    if (own.DistanceTo(box) > distance) return face;
  }
  return nullptr;
}

// The face of the list across the sheet from the face: the nearest to its own point.
QRVFace* Across(QRVFace* face, const QRVListPtrQRVFace& faces) {
  const QRVMathPoint at = face->GetOwnPoint();
  const QRVMathBox point(at, at);
  QRVFace* nearest = nullptr;
  double distance = 0;
  for (QRVFace* other : faces)
    if (const double apart = other->GetBoundingBox().DistanceTo(point); !nearest || apart < distance)
      nearest = other, distance = apart;
  return nearest;
}

// The pieces of two linked skin faces, paired across the sheet: a piece and the piece across from it that
// faces it back are a pair, and the pieces left over pair in turn. Where a bend reaches past the other
// wall's outer skin, one skin's cap has no piece of its own across from it: it is linked to the piece
// across, which stays paired with its own partner.
void PairAcross(const QRVListPtrQRVFace& pieces, const QRVListPtrQRVFace& partners) {
  std::vector<std::pair<QRVFace*, QRVFace*>> pairs, capped;
  QRVListPtrQRVFace left = pieces, right = partners;
  for (QRVFace* piece : pieces)
    if (QRVFace* partner = Across(piece, partners); partner && Across(partner, pieces) == piece) {
      pairs.emplace_back(piece, partner);
      left.RemoveValue(piece);
      right.RemoveValue(partner);
    }
  while (!left.IsEmpty() && !right.IsEmpty()) {
    QRVFace* piece = left[1];
    QRVFace* partner = Across(piece, right);
    pairs.emplace_back(piece, partner);
    left.RemoveValue(piece);
    right.RemoveValue(partner);
  }
  for (QRVFace* cap : left) capped.emplace_back(cap, Across(cap, partners));
  for (QRVFace* cap : right) capped.emplace_back(cap, Across(cap, pieces));
  // A cap's link goes first, so that its partner's own pair, made after, is what the partner holds.
  for (const auto& [cap, across] : capped) QRVSmExtractTools::SetLinkedFacesPattern(cap, across);
  for (const auto& [piece, partner] : pairs) QRVSmExtractTools::SetLinkedFacesPattern(piece, partner);
}

// The faces of the cut body that come from a face of the body take its type and its other attributes, and
// its link: the pieces of a pair pair across the sheet, the image of a face of a group joins its partner's
// group, or the partner itself when the cut left it; the maps follow the journal.
void CarryFaceData(QRVBody* body, const QRVKBWJournalList& journal, QRVTopData& local) {
  const auto imagesOf = [&](QRVFace* face) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(face, lasts, QRVKBWModificationsOnly);
    QRVListPtrQRVFace images;
    for (QRVGeometry* last : lasts)
      if (auto* image = dynamic_cast<QRVFace*>(last); image && image != face) images.Append(image);
    return images;
  };
  std::vector<std::pair<QRVListPtrQRVFace, QRVListPtrQRVFace>> pairs;
  std::vector<std::pair<QRVFace*, QRVFace*>> grouped;
  std::unordered_set<const QRVFace*> paired;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVListPtrQRVFace images = imagesOf(face);
    if (images.IsEmpty()) continue;
    QRVFace *linked = nullptr, *back = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    if (linked) QRVSmExtractTools::GetLinkedFace(linked, back);
    QRVListPtrQRVFace partners;
    if (linked) partners = imagesOf(linked);
    if (linked && partners.IsEmpty()) partners.Append(linked);
    // The link group is the attribute that the face shares with its partner; it is not carried.
    QRVList<QRVKBWAttribute*> shared;
    if (linked) shared = linked->GetAttributes();
    for (QRVFace* image : images)
      for (QRVKBWAttribute* attribute : face->GetAttributes())
        if (!shared.Contains(attribute) && !image->GetAttribute(attribute->GetKBWAttrId()))
          image->PutAttribute(attribute);
    if (!linked) continue;
    if (back != face) {
      for (QRVFace* image : images)
        for (QRVFace* partner : partners) grouped.emplace_back(image, partner);
    } else if (!paired.contains(linked)) {
      paired.insert(face);
      pairs.emplace_back(images, partners);
    }
  }
  for (const auto& [pieces, partners] : pairs) PairAcross(pieces, partners);
  for (const auto& [image, partner] : grouped) QRVSmExtractTools::SetLinkedFaces(image, partner);
  QRVSmTopoTools::ReportTransformation(QRVBody_var(body), &local, 0, QRVKBWModificationsOnly);
}

// The split of a solid gives its closed shells: each becomes the shell of a volume again.
void MakeSolid(QRVGeoFactory* factory, QRVBody& body) {
  QRVList<QRVShell*> shells;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  for (QRVShell* shell : shells) {
    QRVSmSolidOfShell(*factory, body, *shell);
    body.RemoveDomain(*shell);
  }
}

// The body cut along the seam at one corner, or null when the corner needs no cut or the cut fails; needed
// says whether the sheet holds the neighbouring wall past the corner, so that the two walls overlap there
// until they are cut. The bodies it makes on the way go with it, whatever happens.
QRVBody* CutAtCorner(QRVGeoFactory* factory, QRVTopData& topData, const Corner& corner, QRVBody* sheet,
                     QRVBody* body, double radius, double thickness, double leg, bool& needed,
                     bool& grazing) {
  needed = false;
  grazing = false;
  const auto own = [&](QRVBody* made) { return QRVSmOwnedBody(*factory, made, QRVSmRemoval::Alone); };
  const QRVSmOwnedBody mitre = own(MitreFace(factory, corner, radius, thickness));
  if (!mitre) return nullptr;
  // Without the neighbouring wall past the corner in the sheet, nothing crosses the mitre twice.
  const QRVSmOwnedBody sheetSection = own(Section(factory, sheet, mitre.Get()));
  if (!sheetSection || !CrossesFaces(sheetSection.Get(), sheet)) return nullptr;
  needed = true;
  const double reach = 2 * (radius + thickness), resolution = factory->GetTolerance().GetResolution();
  // The walls cross near the corner, and their legs no further than this wall's leg reaches.
  const auto [ownWall, otherWall] = FacesOfWalls(factory, body, corner, reach, reach + leg, resolution);
  if (!ownWall.faces || !otherWall.faces) return nullptr;
  // A corner within the resolution of the other's skin is a point of it: the seam is made through it.
  // Where the cut faces just reach each other's outer skins, their joints end at one corner of both walls,
  // on both skins. Should the two walls' corners there lie on either side of the mitre instead, apart by
  // up to about twice the resolution, the crossing of the cut faces
  // comes to them at a small angle to both faces' borders on the outer skins: the section ends it short of
  // the corners, where the faces part by the resolution, and closes it up to them with pieces of its own.
  // Ended at one corner, or between the two, the crossing would lie off one of the cut faces there, and
  // its curve on that face would cross the face's border near the corner; the seam is the section's own.
  std::vector<QRVMathPoint> atReach;
  std::vector<QRVMathPoint> onSkin = CornersOnSkin(ownWall, otherWall, resolution, atReach);
  for (const QRVMathPoint& point : CornersOnSkin(otherWall, ownWall, resolution, atReach))
    onSkin.push_back(point);
  grazing = !atReach.empty() || !onSkin.empty();
  const QRVSmOwnedBody crossings = own(Section(factory, ownWall.faces.Get(), otherWall.faces.Get()));
  if (!crossings) return nullptr;
  if (CrossingNearCorners(crossings.Get(), ownWall, otherWall, atReach, SnapReach * resolution))
    return nullptr;
  QRVMathVector normal = corner.own - corner.other;
  normal.Normalize();
  std::vector<QRVSmOwnedBody> made;
  bool crossed = false;
  const QRVListPtrQRVCell seam = Seam(factory, crossings.Get(), ownWall, otherWall,
                                      {corner.vertex->GetMathPoint(), normal}, onSkin, made, crossed);
  if (seam.IsEmpty()) return nullptr;
  if (!ThroughCorners(seam, onSkin, resolution)) return nullptr;
  // Should the earlier wall come to the joint a little short of the reach with its bend's whole reach past
  // the corner, its end face across the mitre where its cut face should be, the two cut faces do not
  // cross, and no seam of theirs parts the material held twice. That joint is not made.
  if (!atReach.empty() && !crossed) return nullptr;
  const QRVSmOwnedBody wires = own(factory->CreateBody());
  QRVTopData quiet(nullptr, nullptr);
  if (FAILED(QRVCreateTopCreateDomains(factory, wires.Get(), seam, nullptr, nullptr, &quiet))) return nullptr;
  QRVCell* away = FaceAwayFrom(body, wires.Get(), radius + thickness);
  if (!away) return nullptr;
  QRVListPtrQRVCell kept{away};
  AddCornersOutside(ownWall, otherWall, resolution, kept);
  AddCornersOutside(otherWall, ownWall, resolution, kept);

  auto journal = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
  QRVTopData local(topData.GetSoftwareConfiguration(), journal.get());
  const std::unique_ptr<QRVHybSplit> split(
      QRVCreateTopSplitShellWithKeepRemove(factory, &local, body, wires.Get()));
  if (!split) return nullptr;
  split->SetSelectedCells({}, kept);
  if (split->Run() < 0) return nullptr;
  QRVSmOwnedBody cut = own(split->GetResult());
  if (!cut) return nullptr;
  MakeSolid(factory, *cut.Get());
  // The cut keeps the sliver once: one sound solid, as many domains as before, and less material.
  if (!QRVIsValidBody(*cut.Get()) || cut.Get()->GetDomainCount() != body->GetDomainCount() ||
      QRVBodyVolume(*cut.Get()) >= QRVBodyVolume(*body) - resolution * resolution * resolution)
    return nullptr;
  CarryFaceData(body, *journal, local);
  if (topData.GetJournal()) topData.GetJournal()->InsertJournal(journal.release());
  return cut.Release();
}

}  // namespace

HRESULT QRVSmKeepFlatJointOnce(QRVGeoFactory* factory, QRVTopData& topData, const QRVISmFlange_var& flange,
                               QRVBody* sheet, QRVBody* guide, double thickness, QRVBody*& body) {
  if (!factory || !flange || !sheet || !body) return E_FAIL;
  double radius = 0, leg = 0;
  if (const QRVISmPredefinedFlange_var predefined(flange.Get()); predefined) {
    predefined->GetRadius(radius);
    predefined->GetLength(leg);
  }
  if (radius <= 0 || thickness <= 0) return S_OK;
  for (const Corner& corner : FlatJointCorners(flange, sheet, guide)) {
    // A host operation that fails here is a cut that could not be made.
    QRVBody* cut = nullptr;
    bool needed = false, grazing = false;
    if (FAILED(QRVProtect(
            [&] {
              cut =
                  CutAtCorner(factory, topData, corner, sheet, body, radius, thickness, leg, needed, grazing);
              return S_OK;
            },
            __FILE__, __LINE__)))
      QRVError::QRVCleanLastError();
    // Left uncut, the two walls would both hold the material where their bends cross: the solid would
    // count it twice and its boundary would cross itself.
    if (!cut && needed) {
      const QRVIAlias_var alias(flange.Get());
      return QRVSmFailure(grazing ? FlatJointGrazingKey : FlatJointOverlapKey, __FILE__, __LINE__,
                          {alias ? alias->GetAlias() : QRVUnicodeString()});
    }
    if (!cut) continue;
    factory->Remove(body);
    body = cut;
  }
  return S_OK;
}

HRESULT QRVSmKeepWallsOnceAtCorner(QRVGeoFactory* factory, QRVTopData& topData, QRVVertex* vertex,
                                   const QRVMathVector& own, const QRVMathVector& other,
                                   const QRVMathVector& normal, double radius, double thickness, double leg,
                                   const QRVUnicodeString& name, QRVBody* body, QRVBody*& cut) {
  cut = nullptr;
  if (!factory || !vertex || !body || radius <= 0 || thickness <= 0) return E_FAIL;
  // The body holds both walls, the neighbouring one past the corner as the sheet would.
  const Corner corner{vertex, own, other, normal};
  bool needed = false, grazing = false;
  if (FAILED(QRVProtect(
          [&] {
            cut = CutAtCorner(factory, topData, corner, body, body, radius, thickness, leg, needed, grazing);
            return S_OK;
          },
          __FILE__, __LINE__)))
    QRVError::QRVCleanLastError();
  if (cut) return S_OK;
  return QRVSmFailure(grazing ? FlatJointGrazingKey : FlatJointOverlapKey, __FILE__, __LINE__, {name});
}

QRVMathVector QRVSmLeavingTangent(const QRVEdge& edge, const QRVVertex* vertex) {
  if (edge.GetVertex(QRVEdge::Start) == vertex)
    return QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::Start)));
  if (edge.GetVertex(QRVEdge::End) == vertex)
    return -QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::End)));
  return {};
}
