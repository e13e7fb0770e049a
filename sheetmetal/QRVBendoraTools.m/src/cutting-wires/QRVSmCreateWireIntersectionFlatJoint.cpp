// The flat-joint corner wire. Each skin face that carries the corner edge is unrolled by its own bend map
// about that edge, the unrolled boundaries are intersected in the flat state, and the straight line from
// the corner to the far end of that section is rolled back onto the skins by the same maps. The maps keep
// each skin's layer and give it the flat lengths of the neutral fibre, so a line of the flat state rolls
// back onto the skin's own cylinder as a helix, a line of the cylinder's parameters: the wire is drawn
// there, on the bend face's own surface, and nothing is fitted.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {
constexpr char flatJointId[] = "QRVSmCreateWireIntersectionFlatJoint";
// The configuration level from which the flat wire may run along the border of a neighbouring wall.
constexpr short borderLevel = 180;

// Unit vector; a null one stands for the first axis.
QRVMathVector Unit(const QRVMathVector& vector) {
  const double norm = vector.Norm();
  return norm > 0 ? vector / norm : QRVMathVector(1, 0, 0);
}

template <class Step>
void ForEachDomain(QRVBody& body, Step step) {
  for (QRVDomain* domain : body.GetDomains()) step(*domain);
}

// The loop of the face that holds the edge, with the edge's position and sign there.
QRVLoop* LoopOf(QRVFace& face, const QRVEdge* edge, int& position, short& sign) {
  position = 0, sign = 1;
  for (QRVLoop* loop : face.GetLoops()) {
    if (!loop) continue;
    position = loop->Locate(edge, &sign);
    if (position) return loop;
  }
  position = 0;
  return nullptr;
}

void RemoveBodies(QRVGeoFactory* factory, std::initializer_list<QRVBody*> bodies) {
  if (!factory) return;
  for (QRVBody* body : bodies)
    if (body) factory->Remove(body);
}

// The lines of the flat state that the wire is the folded image of, each drawn in the parameters of the
// cylindrical face as the segment between its ends' parameters, on the turn of the edge's middle. None
// when the face is no cylinder, when the wire is not one chain of edges, or when an edge's middle lies
// off its segment: the wire is then not the image of lines on that face's layer. Given an end, the chain's
// end away from the corner is drawn to it instead.
std::vector<QRVCurve*> LinesOnBend(QRVGeoFactory& factory, QRVBody& wire, QRVFace& face,
                                   const QRVMathPoint& corner, const QRVMathPoint* end) {
  std::vector<QRVCurve*> lines;
  auto* cylinder = dynamic_cast<QRVCylinder*>(face.GetSurface());
  const QRVList<QRVDomain*> domains = wire.GetDomains();
  auto* chain = domains.Size() == 1 ? dynamic_cast<QRVWire*>(domains[1]) : nullptr;
  if (!cylinder || !chain) return lines;
  const double radius = cylinder->GetRadius(), resolution = factory.GetTolerance().GetResolution(0);
  const auto onTurnOf = [](QRVSurParam param, double u) {
    const double turns = std::round((u - param.GetParamU()) / (2 * QRVPI));
    return QRVSurParam(param.GetParamU() + 2 * QRVPI * turns, param.GetParamV());
  };
  const auto none = [&] {
    for (QRVCurve* line : lines) factory.Remove(line);
    return std::vector<QRVCurve*>();
  };
  const int count = chain->GetCellCount();
  QRVVertex *first = chain->GetVertex(0), *last = chain->GetVertex(count);
  if (!first || !last) return lines;
  const QRVVertex* far =
      corner.DistanceTo(first->GetMathPoint()) > corner.DistanceTo(last->GetMathPoint()) ? first : last;
  const auto pointOf = [&](const QRVVertex* vertex) {
    return end && vertex == far ? *end : vertex->GetMathPoint();
  };
  for (int i = 1; i <= count; ++i) {
    QRVEdge* edge = chain->GetEdge(i);
    QRVVertex *from = chain->GetVertex(i - 1), *to = chain->GetVertex(i);
    QRVCurve* curve = edge && edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
    if (!curve || !from || !to) return none();
    QRVCrvParam half;
    half.SetParam(0.5, edge->GetParamRange());
    const QRVMathPoint middle = curve->Eval(half);
    const QRVSurParam m = cylinder->GetParam(middle);
    const QRVSurParam a = onTurnOf(cylinder->GetParam(from->GetMathPoint()), m.GetParamU());
    const QRVSurParam b = onTurnOf(cylinder->GetParam(to->GetMathPoint()), m.GetParamU());
    // Distances on the face's layer: an angle counts by the radius.
    const double du = radius * (b.GetParamU() - a.GetParamU()), dv = b.GetParamV() - a.GetParamV();
    const double span = std::hypot(du, dv);
    const double off =
        std::abs(radius * (m.GetParamU() - a.GetParamU()) * dv - (m.GetParamV() - a.GetParamV()) * du);
    if (span <= resolution || off > resolution * span ||
        cylinder->EvalPoint(m).DistanceTo(middle) > resolution)
      return none();
    QRVCurve* line = factory.CreatePCurveLine(
        *cylinder, from == far ? onTurnOf(cylinder->GetParam(pointOf(from)), a.GetParamU()) : a,
        to == far ? onTurnOf(cylinder->GetParam(pointOf(to)), b.GetParamU()) : b);
    if (!line) return none();
    lines.push_back(line);
  }
  return lines;
}

// The end of the folded wire away from the corner: the end of its chain farther from it.
std::optional<QRVMathPoint> FarEnd(QRVBody* wire, const QRVMathPoint& corner) {
  const QRVList<QRVDomain*> domains = wire ? wire->GetDomains() : QRVList<QRVDomain*>();
  auto* chain = domains.Size() == 1 ? dynamic_cast<QRVWire*>(domains[1]) : nullptr;
  if (!chain || chain->GetCellCount() < 1) return std::nullopt;
  QRVVertex *first = chain->GetVertex(0), *last = chain->GetVertex(chain->GetCellCount());
  if (!first || !last) return std::nullopt;
  const QRVMathPoint a = first->GetMathPoint(), b = last->GetMathPoint();
  return corner.DistanceTo(a) > corner.DistanceTo(b) ? a : b;
}

// The nearest point of the edge, within its range.
QRVMathPoint OnEdge(const QRVEdge& edge, const QRVMathPoint& point) {
  return edge.GetEdgeCurve()->GetCurve()->Eval(QRVFootOnEdge(edge, point));
}

// The border edge of the face that the point lies on, within the resolution: the nearest.
const QRVEdge* BorderAt(QRVFace& face, const QRVMathPoint& point, double resolution) {
  const QRVEdge* nearest = nullptr;
  double distance = resolution;
  for (QRVCell* cell : face.GetAllCells(1)) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    if (!edge->GetEdgeCurve() || !edge->GetEdgeCurve()->GetCurve()) continue;
    if (const double off = OnEdge(*edge, point).DistanceTo(point); off <= distance)
      nearest = edge, distance = off;
  }
  return nearest;
}

// Where the two border edges cross near the point: Newton's steps on the parameters of both curves toward
// the pair of points nearest each other, from the feet of the point, each held within its edge's range.
// None when the curves run parallel there or pass each other without meeting.
std::optional<QRVMathPoint> Crossing(const QRVEdge& one, const QRVEdge& other, const QRVMathPoint& near,
                                     double resolution) {
  constexpr int Steps = 8;
  const QRVCurve *c1 = one.GetEdgeCurve()->GetCurve(), *c2 = other.GetEdgeCurve()->GetCurve();
  const QRVCrvLimits r1 = one.GetParamRange(), r2 = other.GetParamRange();
  double s = QRVFootOnEdge(one, near), t = QRVFootOnEdge(other, near);
  QRVMathPoint p = c1->Eval(s), q = c2->Eval(t);
  for (int step = 0; step < Steps && p.DistanceTo(q) > resolution * 1e-9; ++step) {
    // The gap's square is least where it is square to both tangents.
    const QRVMathVector d1 = c1->EvalFirstDeriv(s), d2 = c2->EvalFirstDeriv(t), gap = p - q;
    const double a = d1 * d1, b = d1 * d2, c = d2 * d2, det = a * c - b * b;
    if (!(det > 1e-12 * a * c)) return std::nullopt;
    const double e = d1 * gap, f = d2 * gap;
    s = std::clamp(s + (b * f - c * e) / det, double(r1.GetLow()), double(r1.GetHigh()));
    t = std::clamp(t + (a * f - b * e) / det, double(r2.GetLow()), double(r2.GetHigh()));
    p = c1->Eval(s), q = c2->Eval(t);
  }
  if (p.DistanceTo(q) > resolution * 1e-6) return std::nullopt;
  return QRVMathPoint(p.GetX() + (q.GetX() - p.GetX()) / 2, p.GetY() + (q.GetY() - p.GetY()) / 2,
                      p.GetZ() + (q.GetZ() - p.GetZ()) / 2);
}
}  // namespace

// --- the unfolding and wire services of the corner intersection

HRESULT QRVSmCreateWireIntersection::GetBoundingFace(QRVBody* body, QRVCell* cell, QRVFace*& face) const {
  face = nullptr;
  if (!body || !cell) return E_FAIL;
  QRVListPtrQRVCell bounded;
  QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingCell(cell, bounded);
  for (QRVCell* each : bounded)
    if ((face = dynamic_cast<QRVFace*>(each))) return S_OK;
  return E_FAIL;
}

// Two edges at the vertex run on in one direction when the tangent leaving through the first is the
// tangent arriving through the second.
HRESULT QRVSmCreateWireIntersection::GetSameDirectionEdges(QRVBody* body, QRVVertex* vertex,
                                                           QRVListPtrQRVEdge& edges) const {
  edges.RemoveAll();
  if (!body) return E_FAIL;
  if (!vertex) return S_OK;
  QRVListPtrQRVCell bounded;
  QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingCell(vertex, bounded);
  if (bounded.Size() != 2) return S_OK;
  auto* e1 = dynamic_cast<QRVEdge*>(bounded[1]);
  auto* e2 = dynamic_cast<QRVEdge*>(bounded[2]);
  if (!e1 || !e2) return S_OK;
  const QRVMathVector t1 = Unit(e1->GetVertex(QRVEdge::Start) == vertex
                                    ? QRVMathVector(e1->GetTangent(e1->GetParam(QRVEdge::Start)))
                                    : -QRVMathVector(e1->GetTangent(e1->GetParam(QRVEdge::End))));
  const QRVMathVector t2 = Unit(e2->GetVertex(QRVEdge::Start) == vertex
                                    ? -QRVMathVector(e2->GetTangent(e2->GetParam(QRVEdge::Start)))
                                    : QRVMathVector(e2->GetTangent(e2->GetParam(QRVEdge::End))));
  const double resolution = GetFactory() ? GetFactory()->GetTolerance().GetResolution(0) : 1e-3;
  if ((t1 - t2).SquareNorm() < resolution * resolution) edges.Append(e1), edges.Append(e2);
  return S_OK;
}

HRESULT QRVSmCreateWireIntersection::ExtractWireFromFace(QRVFace* face, const QRVListPtrQRVEdge& excluded,
                                                         QRVBody*& wire) const {
  wire = nullptr;
  if (!face) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  for (QRVLoop* loop : face->GetLoops()) {
    if (!loop) continue;
    for (int i = 1; i <= loop->GetCellCount(); ++i) {
      short sign = 1;
      QRVEdge* edge = loop->GetEdge(i, &sign);
      if (!edge || excluded.Locate(edge)) continue;
      cells.Append(edge);
      orientations.Append(sign);
    }
  }
  return QRVSmBody(GetSupport(), GetSoftwareConfiguration())
      .CreateBody(GetFactory(), cells, orientations, wire);
}

HRESULT QRVSmCreateWireIntersection::ExtractWireFromSupportFace(QRVBody*& wire, QRVFace*& face) const {
  wire = nullptr, face = nullptr;
  QRVBody* support = GetSupport();
  if (!support) return E_FAIL;
  HRESULT code = GetBoundingFace(support, GetEdge(), face);
  if (FAILED(code)) return code;
  QRVListPtrQRVEdge excluded;
  GetSameDirectionEdges(support, GetStartVertex(), excluded);
  if (excluded.IsEmpty() && GetEdge()) excluded.Append(GetEdge());
  return ExtractWireFromFace(face, excluded, wire);
}

HRESULT QRVSmCreateWireIntersection::ExtractWireFromInterFace(QRVBody*& wire, QRVFace*& face) const {
  wire = nullptr, face = nullptr;
  QRVBody* inter = GetInterBody();
  QRVEdge* interEdge = GetInterEdge();
  if (!inter || !interEdge) return E_FAIL;
  HRESULT code = GetBoundingFace(inter, interEdge, face);
  if (FAILED(code)) return code;
  QRVListPtrQRVEdge excluded;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVListPtrQRVEdge same;
    GetSameDirectionEdges(inter, interEdge->GetVertex(side), same);
    for (QRVEdge* edge : same)
      if (!excluded.Locate(edge)) excluded.Append(edge);
  }
  if (excluded.IsEmpty()) excluded.Append(interEdge);
  return ExtractWireFromFace(face, excluded, wire);
}

// The face's own bend map about the edge, with the K factor given and the sheet's thickness.
// The caller holds the map with one reference.
HRESULT QRVSmCreateWireIntersection::CreateTransfo(QRVIMapFactory* maps, QRVFace* face, QRVEdge* edge,
                                                   double kFactor,
                                                   QRVIMapTransformation*& transformation) const {
  transformation = nullptr;
  if (!maps || !face) return E_FAIL;
  auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(nullptr, face, kFactor, 0.0,
                                                           QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record->SetConfig(GetSoftwareConfiguration());
  QRVIMapTransformation_var map;
  const HRESULT code = record->CreateTransfo(maps, GetThickness(), edge, map);
  transformation = map.Detach();
  return code;
}

HRESULT QRVSmCreateWireIntersection::ApplyTransfo(QRVIMapTransformation* map, QRVTopData& topData,
                                                  QRVBody* body, QRVBody*& image, int direction) const {
  image = nullptr;
  if (!map || !body) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        map->SetInputBody(body);
        const HRESULT run = map->Run(&topData, direction ? UnfoldToFold : FoldToUnfold, 10);
        image = SUCCEEDED(run) ? map->GetImage() : nullptr;
        map->Clean();
        return image ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

// --- the flat-joint variant

QRVSmCreateWireIntersectionFlatJoint::QRVSmCreateWireIntersectionFlatJoint(QRVGeoFactory* factory,
                                                                           QRVTopData& topData)
    : QRVSmCreateWireIntersection(factory, topData) {
  SetOperatorId(flatJointId);
}

QRVSmCreateWireIntersectionFlatJoint::QRVSmCreateWireIntersectionFlatJoint(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume, QRVBody* shape, QRVBody* support,
    QRVBody* inter, QRVVertex* start, QRVEdge* edge, QRVEdge* interEdge, const double& thickness,
    const double& supportKFactor, const double& interKFactor, const QRVListPtrQRVEdge& lyingEdges)
    : QRVSmCreateWireIntersection(factory, topData, volume, support, inter, start, edge, interEdge,
                                  thickness),
      _supportKFactor(supportKFactor),
      _interKFactor(interKFactor),
      _lyingEdges(lyingEdges),
      _shape(shape) {
  SetOperatorId(flatJointId);
}

QRVSmCreateWireIntersectionFlatJoint::~QRVSmCreateWireIntersectionFlatJoint() { _lyingEdges.RemoveAll(); }

unsigned char QRVSmCreateWireIntersectionFlatJoint::IsCreateInterOnBorder() const {
  return GetConfigLevel() >= borderLevel;
}

void QRVSmCreateWireIntersectionFlatJoint::RequireDefinitionOfInputAndOutputObjects() {
  QRVSmCreateWireIntersection::RequireDefinitionOfInputAndOutputObjects();
  if (_shape) AddInputObject(_shape, Referred);
}

void QRVSmCreateWireIntersectionFlatJoint::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWireIntersection::WriteInputValues(stream);
  StreamGeometry(stream, _shape);
  stream.WriteDouble(_supportKFactor);
  stream.WriteDouble(_interKFactor);
  StreamEdges(stream, _lyingEdges);
}

void QRVSmCreateWireIntersectionFlatJoint::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWireIntersection::ReadInputValues(stream, version);
  _shape = UnStreamObject<QRVBody>(stream);
  if (_shape) {
    SetBodyName(_shape, "ShapeBody");
    QRVKBWDebug::PutColor(_shape, 0, 5, 5);
  }
  stream.ReadDouble(_supportKFactor);
  stream.ReadDouble(_interKFactor);
  UnStreamEdges(stream, _lyingEdges);
}

void QRVSmCreateWireIntersectionFlatJoint::Dump(QRVKBWOutput& output) {
  QRVSmCreateWireIntersection::Dump(output);
  output << "Shape Body : " << (_shape ? _shape->GetPersistentTag() : 0u) << "\n";
  output << "Support K-Factor : " << _supportKFactor << "\n";
  output << "Inter K-Factor : " << _interKFactor << "\n";
  output << "Lying Edges : " << _lyingEdges.Size() << "\n";
}

// Folds the flat wire, joined to the border wire of that side when there is one, back onto one skin. On
// a cylindrical bend face the map gives each line of the flat state as the image of the line between the
// parameters of its ends; the wire is then drawn on the face's own surface, so that its edges carry
// their exact curve there and a later cut finds where they lie without projecting them. Given an end, the
// wire drawn there runs to it from the corner.
HRESULT QRVSmCreateWireIntersectionFlatJoint::FoldBack(QRVBody* flat, QRVBody* border,
                                                       QRVIMapTransformation* map, QRVFace* face,
                                                       QRVBody*& wire, const QRVMathPoint* end) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* joined = nullptr;
  HRESULT code = S_OK;
  if (border) {
    code = AssembleBodies({flat, border}, quiet, &joined);
    if (!joined) return FAILED(code) ? code : E_FAIL;
  }
  code = ApplyTransfo(map, quiet, joined ? joined : flat, wire, 1);
  RemoveBodies(factory, {joined});
  if (FAILED(code) || !wire || !factory || !face) return code;

  const QRVVertex* start = GetStartVertex();
  std::vector<QRVCurve*> lines = LinesOnBend(
      *factory, *wire, *face, start ? start->GetMathPoint() : QRVMathPoint(), start ? end : nullptr);
  if (lines.empty()) return code;
  QRVBody* drawn = nullptr;
  const HRESULT drawing =
      QRVSmInternalTopoOperator::CreateWire(static_cast<int>(lines.size()), lines.data(), 0, quiet, &drawn);
  for (QRVCurve* line : lines) factory->Remove(line);
  if (SUCCEEDED(drawing) && drawn) RemoveBodies(factory, {wire}), wire = drawn;
  return code;
}

namespace {
// The flat intersection of the operator, computed once; what it hands over is released whatever the
// outcome.
struct FlatJoint {
  QRVGeoFactory* factory;
  QRVBody* flat = nullptr;
  QRVBody* supportBorder = nullptr;
  QRVBody* interBorder = nullptr;
  QRVIMapFactory_var maps;
  QRVIMapTransformation_var supportMap;
  QRVIMapTransformation_var interMap;
  HRESULT status = E_FAIL;
  explicit FlatJoint(QRVSmCreateWireIntersectionFlatJoint& op) : factory(op.GetFactory()) {
    status = op.CreateFlatJointIntersection(flat, supportBorder, interBorder, maps, supportMap, interMap);
  }
  FlatJoint(const FlatJoint&) = delete;
  FlatJoint& operator=(const FlatJoint&) = delete;
  ~FlatJoint() {
    RemoveBodies(factory, {flat, supportBorder, interBorder});
    if (maps) {
      if (supportMap) maps->Remove(supportMap.Get());
      if (interMap) maps->Remove(interMap.Get());
    }
  }
};
}  // namespace

// The faces that the flat joint unrolls, on which it is folded back.
QRVFace* QRVSmCreateWireIntersectionFlatJoint::SupportFace() const {
  QRVFace* face = nullptr;
  GetBoundingFace(GetSupport(), GetEdge(), face);
  return face;
}

QRVFace* QRVSmCreateWireIntersectionFlatJoint::InterFace() const {
  QRVFace* face = nullptr;
  GetBoundingFace(GetInterBody(), GetInterEdge(), face);
  return face;
}

// Both skins' wires come from the one flat wire, each through its own map, and each ends on the border
// of its face where the flat wire's end folds back to on that face. Those two ends stand for one corner
// of the joint where they lie within a few resolutions of each other and the two borders cross there: the
// walls' cut faces then meet on the other's outer skin, and ending them at points a hair apart would leave
// each cut face crossing the other's border beside the corner. Both wires are then drawn to the crossing
// of the borders, the one point that lies on both faces.
HRESULT QRVSmCreateWireIntersectionFlatJoint::FoldBackBoth(QRVBody* flat, QRVBody* supportBorder,
                                                           QRVBody* interBorder,
                                                           QRVIMapTransformation* supportMap,
                                                           QRVIMapTransformation* interMap, QRVBody*& wire,
                                                           QRVBody*& interWire) {
  constexpr double SharedReach = 4;
  wire = interWire = nullptr;
  QRVFace *supportFace = SupportFace(), *interFace = InterFace();
  HRESULT code = FoldBack(flat, supportBorder, supportMap, supportFace, wire);
  if (FAILED(code)) return code;
  code = FoldBack(flat, interBorder, interMap, interFace, interWire);
  if (FAILED(code) || !interWire) {
    RemoveBodies(GetFactory(), {wire});
    wire = interWire = nullptr;
    return FAILED(code) ? code : E_FAIL;
  }
  // A wire that turns along a wall's border ends on that border, not at the flat wire's end.
  QRVVertex* start = GetStartVertex();
  if (supportBorder || interBorder || !start || !supportFace || !interFace) return code;
  const QRVMathPoint corner = start->GetMathPoint();
  const double resolution = GetFactory()->GetTolerance().GetResolution(0);
  const std::optional<QRVMathPoint> own = FarEnd(wire, corner), other = FarEnd(interWire, corner);
  if (!own || !other || own->DistanceTo(*other) == 0 || own->DistanceTo(*other) > SharedReach * resolution)
    return code;
  const QRVEdge *ownBorder = BorderAt(*supportFace, *own, resolution),
                *otherBorder = BorderAt(*interFace, *other, resolution);
  if (!ownBorder || !otherBorder) return code;
  const QRVMathPoint middle(own->GetX() + (other->GetX() - own->GetX()) / 2,
                            own->GetY() + (other->GetY() - own->GetY()) / 2,
                            own->GetZ() + (other->GetZ() - own->GetZ()) / 2);
  const std::optional<QRVMathPoint> shared = Crossing(*ownBorder, *otherBorder, middle, resolution);
  if (!shared || shared->DistanceTo(*own) > SharedReach * resolution ||
      shared->DistanceTo(*other) > SharedReach * resolution)
    return code;
  // A face that is no cylinder gives the folded wire as it is, its end where it was: the pair is kept
  // only when both wires end at the shared corner.
  const auto endsThere = [&](QRVBody* drawnWire) {
    const std::optional<QRVMathPoint> end = FarEnd(drawnWire, corner);
    return end && end->DistanceTo(*shared) <= resolution * 1e-3;
  };
  QRVBody *drawn = nullptr, *interDrawn = nullptr;
  if (SUCCEEDED(FoldBack(flat, nullptr, supportMap, supportFace, drawn, &*shared)) && endsThere(drawn) &&
      SUCCEEDED(FoldBack(flat, nullptr, interMap, interFace, interDrawn, &*shared)) &&
      endsThere(interDrawn)) {
    RemoveBodies(GetFactory(), {wire, interWire});
    wire = drawn, interWire = interDrawn;
  } else {
    RemoveBodies(GetFactory(), {drawn, interDrawn});
  }
  return code;
}

// Either skin's wire alone is drawn as it is beside the other, so that walls cut one at a time agree; it
// is folded back alone when the other skin's cannot be.
HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBodySupport(QRVBody*& wire) {
  wire = nullptr;
  FlatJoint joint(*this);
  if (FAILED(joint.status)) return joint.status;
  QRVBody* interWire = nullptr;
  if (SUCCEEDED(FoldBackBoth(joint.flat, joint.supportBorder, joint.interBorder, joint.supportMap.Get(),
                             joint.interMap.Get(), wire, interWire))) {
    RemoveBodies(GetFactory(), {interWire});
    return S_OK;
  }
  return FoldBack(joint.flat, joint.supportBorder, joint.supportMap.Get(), SupportFace(), wire);
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnInterBody(QRVBody*& wire) {
  wire = nullptr;
  FlatJoint joint(*this);
  if (FAILED(joint.status)) return joint.status;
  QRVBody* supportWire = nullptr;
  if (SUCCEEDED(FoldBackBoth(joint.flat, joint.supportBorder, joint.interBorder, joint.supportMap.Get(),
                             joint.interMap.Get(), supportWire, wire))) {
    RemoveBodies(GetFactory(), {supportWire});
    return S_OK;
  }
  return FoldBack(joint.flat, joint.interBorder, joint.interMap.Get(), InterFace(), wire);
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) {
  wire = interWire = nullptr;
  FlatJoint joint(*this);
  if (FAILED(joint.status)) return joint.status;
  return FoldBackBoth(joint.flat, joint.supportBorder, joint.interBorder, joint.supportMap.Get(),
                      joint.interMap.Get(), wire, interWire);
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateFlatJointIntersection(
    QRVBody*& flat, QRVBody*& supportBorder, QRVBody*& interBorder, QRVIMapFactory_var& maps,
    QRVIMapTransformation_var& supportMap, QRVIMapTransformation_var& interMap) {
  flat = supportBorder = interBorder = nullptr;
  maps = nullptr, supportMap = nullptr, interMap = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;

  QRVBody *supportWire = nullptr, *interWire = nullptr;
  QRVFace *supportFace = nullptr, *interFace = nullptr;
  HRESULT code = ExtractWireFromSupportFace(supportWire, supportFace);
  if (SUCCEEDED(code)) code = ExtractWireFromInterFace(interWire, interFace);
  if (FAILED(code)) {
    RemoveBodies(factory, {supportWire, interWire});
    return code;
  }

  maps = CreateMapFactory();
  if (maps) {
    QRVIMapTransformation* made = nullptr;
    CreateTransfo(maps.Get(), supportFace, GetEdge(), _supportKFactor, made);
    supportMap.Adopt(made);
    if (supportMap) {
      CreateTransfo(maps.Get(), interFace, GetInterEdge(), _interKFactor, made);
      interMap.Adopt(made);
    }
  }

  // The unrolled wires keep their orders in a journal of their own, which tells the unrolled image of
  // each edge of the faces.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData unrolling(GetSoftwareConfiguration(), journal.get());
  QRVBody *flatSupport = nullptr, *flatInter = nullptr, *section = nullptr;
  if (supportMap) ApplyTransfo(supportMap.Get(), unrolling, supportWire, flatSupport, 0);
  if (flatSupport && interMap) ApplyTransfo(interMap.Get(), unrolling, interWire, flatInter, 0);
  if (flatSupport && flatInter) {
    QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
    code = CreateIntersection(flatSupport, flatInter, quiet, &section);
  }
  if (!section) {
    code = FAILED(code) ? code : E_FAIL;
  } else {
    code = S_OK;
    if (IsCreateInterOnBorder())
      CreateInterOnBorder(section, journal.get(), supportWire, flatSupport, supportFace, interWire, flatInter,
                          interFace, flat, supportBorder, interBorder);
    if (!flat) {
      RemoveBodies(factory, {supportBorder, interBorder});
      supportBorder = interBorder = nullptr;
      QRVListValQRVMathPoint avoided;
      GetWiresExtremities(flatInter, avoided);
      code = CreateFlatWire(section, avoided, flat);
    }
  }
  RemoveBodies(factory, {supportWire, flatSupport, interWire, flatInter, section});
  return code;
}

// Whether the point lies closer than the resolution to one of the points.
bool QRVSmCreateWireIntersectionFlatJoint::IsPointClosed(const QRVMathPoint& point,
                                                         const QRVListValQRVMathPoint& points,
                                                         double resolution) {
  for (const QRVMathPoint& other : points)
    if (other.DistanceTo(point) < resolution) return true;
  return false;
}

// The straight line from the corner to the farthest point of the flat section that is not an end of the
// unrolled inter boundary.
HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateFlatWire(QRVBody* section,
                                                             const QRVListValQRVMathPoint& avoided,
                                                             QRVBody*& flat) const {
  flat = nullptr;
  QRVVertex* start = GetStartVertex();
  if (!section || !start || !GetFactory()) return E_FAIL;
  const QRVMathPoint origin = start->GetMathPoint();
  const double resolution = GetFactory()->GetTolerance().GetResolution(0);
  QRVListPtrQRVVertex candidates;
  const auto consider = [&](QRVVertex* vertex) {
    if (vertex && !IsPointClosed(vertex->GetMathPoint(), avoided, resolution)) candidates.Append(vertex);
  };
  // The points of the wires come first, then the lone vertices, so that a tie goes to a wire.
  ForEachDomain(*section, [&](QRVDomain& domain) {
    auto* wire = dynamic_cast<QRVWire*>(&domain);
    if (!wire) return;
    const int n = wire->GetCellCount();
    QRVVertex *a = wire->GetVertex(0), *b = wire->GetVertex(n);
    if (!a || !b) return;
    QRVMathVector tA, tB;
    GetInternalTangent(wire->GetEdge(1), a, tA);
    GetExternalTangent(wire->GetEdge(n), b, tB);
    tA = Unit(tA), tB = Unit(tB);
    // A straight piece (its ends' tangents and its chord all along one line) holds no point of the
    // joint but its ends, which the other piece of the section gives.
    const QRVMathVector chord = Unit(b->GetMathPoint() - a->GetMathPoint());
    const double turn = tA * tB, slant = chord * tA;
    if (1 - turn * turn < resolution * resolution && 1 - slant * slant < resolution * resolution) return;
    consider(a), consider(b);
    for (int i = 1; i < n; ++i) consider(wire->GetVertex(i));
  });
  ForEachDomain(*section, [&](QRVDomain& domain) {
    if (!dynamic_cast<QRVWire*>(&domain) && domain.GetDimension() == 0 && domain.GetCellCount() == 1)
      consider(dynamic_cast<QRVVertex*>(domain.GetCell(1)));
  });

  QRVVertex* chosen = nullptr;
  double best = 0;
  for (QRVVertex* vertex : candidates) {
    const double distance = origin.SquareDistanceTo(vertex->GetMathPoint());
    if (distance > best) best = distance, chosen = vertex;
  }
  if (!chosen) return E_FAIL;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  return CreateLineFromVertices(quiet, start, chosen, flat);
}

// --- the joint along the border of a neighbouring wall

// The edges of the support face that lie inside the sheet: those the cut lies on, and those the shaped
// skin does not end on.
HRESULT QRVSmCreateWireIntersectionFlatJoint::GetSupportInternalEdges(QRVFace* face,
                                                                      QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!face) return E_FAIL;
  const QRVSmBody shape(_shape, GetSoftwareConfiguration());
  for (QRVCell* edge : face->GetAllCells(1)) {
    auto* typed = dynamic_cast<QRVEdge*>(edge);
    if (!typed) continue;
    if (_lyingEdges.Contains(typed) || (_shape && _shape->Contains(edge) && !shape.IsBorderCell(edge)))
      edges.Append(edge);
  }
  return S_OK;
}

// A face of the sheet itself has for inner edges those with no side face of the sheet around them.
HRESULT QRVSmCreateWireIntersectionFlatJoint::GetInterInternalEdges(QRVFace* face,
                                                                    QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!face) return E_FAIL;
  QRVBody* volume = GetVolumeBody();
  if (!volume || !volume->Contains(face)) return GetSupportInternalEdges(face, edges);
  const QRVSmBody sheet(volume, GetSoftwareConfiguration());
  for (QRVCell* edge : face->GetAllCells(1)) {
    QRVListPtrQRVFace skins, sides;
    sheet.GetBoundingFaces(edge, skins, sides);
    if (sides.IsEmpty()) edges.Append(edge);
  }
  return S_OK;
}

// The vertices of the section lying on the unrolled boundary of one face, sorted by the edges they touch:
// its unrolled inner edges, or any other edge.
HRESULT QRVSmCreateWireIntersectionFlatJoint::GetIntersectionInternalEdges(
    QRVBody* section, QRVBody* unrolled, const QRVListPtrQRVCell& internal, QRVListPtrQRVCell& vertices,
    QRVListPtrQRVCell& touched, QRVListPtrQRVCell& otherVertices, QRVListPtrQRVCell& otherEdges) const {
  vertices.RemoveAll(), touched.RemoveAll(), otherVertices.RemoveAll(), otherEdges.RemoveAll();
  if (!section || !unrolled) return E_FAIL;
  const QRVSmBody boundary(unrolled, GetSoftwareConfiguration());
  for (QRVCell* vertex : section->GetAllCells(0)) {
    for (QRVCell* carrier : vertex->GetCarriers(unrolled)) {
      if (carrier->GetDimension() == 1) {
        if (internal.Contains(carrier))
          vertices.Append(vertex), touched.Append(carrier);
        else
          otherVertices.Append(vertex), otherEdges.Append(carrier);
      } else if (carrier->GetDimension() == 0) {
        QRVListPtrQRVCell around;
        boundary.GetBoundingCell(carrier, around);
        bool allInternal = !around.IsEmpty();
        for (QRVCell* edge : around) allInternal = allInternal && internal.Contains(edge);
        if (allInternal)
          for (QRVCell* edge : around) vertices.Append(vertex), touched.Append(edge);
      }
    }
  }
  return S_OK;
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateInterOnBorder(
    QRVBody* section, QRVKBWJournalList* journal, QRVBody* supportWire, QRVBody* flatSupport,
    QRVFace* supportFace, QRVBody* interWire, QRVBody* flatInter, QRVFace* interFace, QRVBody*& flat,
    QRVBody*& supportBorder, QRVBody*& interBorder) {
  flat = supportBorder = interBorder = nullptr;
  if (!section || !journal || !supportWire || !interWire) return E_FAIL;
  QRVListPtrQRVCell supportInternal, interInternal, flatSupportInternal, flatInterInternal;
  GetSupportInternalEdges(supportFace, supportInternal);
  GetInterInternalEdges(interFace, interInternal);
  FindNewCells(journal, QRVTypeCode::Edge, supportInternal, flatSupportInternal);
  FindNewCells(journal, QRVTypeCode::Edge, interInternal, flatInterInternal);

  QRVListPtrQRVCell onSupport, supportEdges, onInter, interEdges, others, otherEdges;
  GetIntersectionInternalEdges(section, flatSupport, flatSupportInternal, onSupport, supportEdges, others,
                               otherEdges);
  GetIntersectionInternalEdges(section, flatInter, flatInterInternal, onInter, interEdges, others,
                               otherEdges);
  if (!onSupport.IsEmpty() && !onInter.IsEmpty()) return E_FAIL;
  if (onSupport.IsEmpty() && onInter.IsEmpty()) return S_OK;
  if (!onInter.IsEmpty())
    return CreateInterWireOnBorder(journal, flatSupport, GetEdge(), supportFace, supportInternal, flatInter,
                                   GetInterEdge(), interFace, onInter, interEdges, flat, supportBorder);
  return CreateInterWireOnBorder(journal, flatInter, GetInterEdge(), interFace, interInternal, flatSupport,
                                 GetEdge(), supportFace, onSupport, supportEdges, flat, interBorder);
}

// Side A is the face whose border the joint follows, side B the face whose inner edge the flat section
// reached. The joint runs from the corner to where the line square to A's inner edge at its border end
// meets B's unrolled boundary, then along that line to A's inner edge.
HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateInterWireOnBorder(
    QRVKBWJournalList* journal, QRVBody*, QRVEdge* edgeA, QRVFace* faceA, const QRVListPtrQRVCell& internalA,
    QRVBody* flatB, QRVEdge* edgeB, QRVFace* faceB, const QRVListPtrQRVCell& touchingVertices,
    const QRVListPtrQRVCell& touchingEdges, QRVBody*& first, QRVBody*& second) {
  first = second = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVVertex* start = GetStartVertex();
  if (!factory || !faceA || touchingVertices.Size() != touchingEdges.Size()) return E_FAIL;
  QRVMathVector inward, tangent;
  if (FAILED(GetFaceInternalDirection(start, edgeB, faceB, inward))) return E_FAIL;
  if (FAILED(GetEdgeTangent(start, edgeA, tangent))) return E_FAIL;
  int position = 0;
  short sign = 1;
  QRVLoop* loop = LoopOf(*faceA, edgeA, position, sign);
  if (!loop) return E_FAIL;

  const double resolution = factory->GetTolerance().GetResolution(0);
  const int count = loop->GetCellCount();
  const int step = sign * (tangent * inward) <= resolution ? -1 : 1;
  QRVEdge *border = nullptr, *inner = nullptr;
  bool outside = false;
  for (int walked = 1, i = position; walked < count && !inner; ++walked) {
    i += step;
    if (i < 1) i = count;
    if (i > count) i = 1;
    QRVEdge* edge = loop->GetEdge(i);
    if (edge == edgeA) break;
    const bool internal = internalA.Contains(edge);
    if (!outside) {
      if (!internal) outside = true, border = edge;
    } else if (!internal) {
      border = edge;
    } else {
      inner = edge;
    }
  }
  if (!border || !inner) return E_FAIL;
  QRVListPtrQRVCell images;
  FindNewCells(journal, QRVTypeCode::Edge, {border, inner}, images);
  auto* flatBorder = images.Size() == 2 ? dynamic_cast<QRVEdge*>(images[1]) : nullptr;
  auto* flatInner = images.Size() == 2 ? dynamic_cast<QRVEdge*>(images[2]) : nullptr;
  if (!flatBorder || !flatInner) return E_FAIL;

  int end = 0;
  QRVVertex* shared = nullptr;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = flatInner->GetVertex(side);
    if (vertex &&
        (flatBorder->GetVertex(QRVEdge::Start) == vertex || flatBorder->GetVertex(QRVEdge::End) == vertex)) {
      shared = vertex, end = side;
      break;
    }
  }
  if (!shared) return E_FAIL;
  const QRVMathPoint point = flatInner->GetPointAt(end);
  const QRVMathVector along = flatInner->GetTangent(flatInner->GetParam(end));

  QRVBody* plane = nullptr;
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  CreateFace(factory->CreatePlane(QRVMathPlane(point, along)), local.get(), QRVBodyFreezeOff, &plane);
  QRVBody* cut = nullptr;
  if (plane) {
    QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
    CreateIntersectionWithCreateOrder(plane, flatB, quiet, cut);
  }
  HRESULT code = E_FAIL;
  if (cut && cut->GetHighestDimension() == 0) {
    QRVVertex* nearest = nullptr;
    double distance = 0;
    GetCloserVertex(cut, point, nearest, distance);
    if (nearest && distance > resolution) {
      QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
      code = CreateLineFromVertices(quiet, start, nearest, first);
      if (SUCCEEDED(code) && first) code = CreateLineFromVertices(quiet, nearest, shared, second);
      if (FAILED(code)) {
        RemoveBodies(factory, {first, second});
        first = second = nullptr;
      }
    }
  }
  RemoveBodies(factory, {plane, cut});
  return code;
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::GetCloserVertex(QRVBody* body, const QRVMathPoint& point,
                                                              QRVVertex*& vertex, double& distance) const {
  vertex = nullptr, distance = 0;
  if (!body) return E_FAIL;
  double best = -1;
  for (QRVCell* cell : body->GetAllCells(0)) {
    auto* each = dynamic_cast<QRVVertex*>(cell);
    if (!each) continue;
    const double squared = point.SquareDistanceTo(each->GetMathPoint());
    if (best < 0 || squared < best) best = squared, vertex = each;
  }
  if (!vertex) return E_FAIL;
  distance = std::sqrt(best);
  return S_OK;
}

// The direction in the face square to the edge at the vertex, pointing into the face.
HRESULT QRVSmCreateWireIntersectionFlatJoint::GetFaceInternalDirection(QRVVertex* vertex, QRVEdge* edge,
                                                                       QRVFace* face,
                                                                       QRVMathVector& direction) const {
  direction = QRVMathVector(0, 0, 0);
  if (!vertex || !edge || !face) return E_FAIL;
  short surfaceSign = 1;
  QRVSurface* surface = face->GetSurface(&surfaceSign);
  if (!surface) return E_FAIL;
  QRVSurParam param;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  if (FAILED(tool.GetParam(GetFactory(), vertex->GetMathPoint(), surface, face->GetLimits(), param)))
    return E_FAIL;
  const QRVMathVector normal = surfaceSign * QRVMathVector(surface->EvalNormal(param));
  int position = 0;
  short sign = 1;
  if (!LoopOf(*face, edge, position, sign)) return E_FAIL;
  QRVMathVector tangent;
  if (FAILED(GetEdgeTangent(vertex, edge, tangent))) return E_FAIL;
  direction = sign * (normal ^ tangent);
  return S_OK;
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::GetEdgeTangent(QRVVertex* vertex, QRVEdge* edge,
                                                             QRVMathVector& tangent) const {
  tangent = QRVMathVector(0, 0, 0);
  if (!vertex || !edge) return E_FAIL;
  if (edge->GetVertex(QRVEdge::Start) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  } else if (edge->GetVertex(QRVEdge::End) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::End));
  } else {
    QRVEdgeCurve* carried = edge->GetEdgeCurve();
    QRVCurve* curve = carried ? carried->GetCurve() : nullptr;
    if (!curve) return E_FAIL;
    QRVCrvParam param;
    QRVSmBody tool(nullptr, GetSoftwareConfiguration());
    if (FAILED(tool.GetParam(GetFactory(), vertex->GetMathPoint(), curve, edge->GetParamRange(), param)))
      return E_FAIL;
    tangent = edge->GetTangent(param);
  }
  return S_OK;
}

extern "C" QRV_EXPORT QRVSmCreateWireIntersectionFlatJoint* QRVLoadQRVSmCreateWireIntersectionFlatJoint(
    QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWireIntersectionFlatJoint>(
      stream, version, flatJointId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCreateWireIntersectionFlatJoint(factory, topData);
      });
}
