// A straight edge between two planes is chamfered directly: the strip is the plane through the two lines
// drawn on the faces at the chamfer lengths from the edge, cut where those lines meet the end face at each
// vertex, or square with a cap where no single plane ends them. Straight edges that continue each other
// between coplanar faces, as a border runs across the faces of a flat pattern, make one strip: their pieces
// meet square and share the line across, with no cap between them. Other edges go to the kernel's chamfer,
// of whose result only the faces generated from the edge are kept; a straight piece that continues a curved
// one ends square on the curved piece's border and shares it. The pieces of a ribbon that share borders
// form one shell.
#include "QRVDynChamfer.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "QRVCellBuild.h"
#include "QRVFilletBuild.h"
#include "QRVKernelBridge.h"
#include "QRVOperatorKit.h"

namespace {

inline constexpr const char* BadLengths = "QRVSystemError_ERR_3809";

// A face of the edge, with the direction into it across the edge: own normal x (T x sign in the loop).
struct Flank {
  QRVFace* face = nullptr;
  QRVMathDirection into;
};

Flank FlankAt(QRVFace& face, const QRVEdge& edge, const QRVMathPoint& at, const QRVMathVector& T) {
  short inLoop = 1;
  for (QRVLoop* loop : face.GetLoops())
    if (loop->Locate(&edge, &inLoop)) break;
  const QRVMathVector normal = face.GetOwnNormal(face.GetSurface()->GetParam(at));
  return {&face, QRVMathDirection(normal ^ (inLoop * T))};
}

Flank FlankOf(QRVFace& face, const QRVEdge& edge, const QRVMathDirection& T) {
  return FlankAt(face, edge, edge.GetOwnPoint(), T);
}

// The two faces of the edge in the solid.
std::pair<QRVFace*, QRVFace*> BothFaces(const QRVBody& solid, const QRVEdge& edge) {
  std::vector<QRVFace*> faces;
  for (const QRVCellAbove& above : edge.GetCellsAbove(&solid))
    faces.push_back(static_cast<QRVFace*>(above.cell));
  if (faces.size() != 2) QRV_OPERATOR_FAIL(BadArgument);
  return {faces[0], faces[1]};
}

// The tangent of the edge at its vertex on that side, and the vertex's point.
QRVMathVector TangentAt(const QRVEdge& edge, int side) { return edge.GetTangent(edge.GetParam(side)); }

// The two faces of the edge in the solid, the reference face first: the first listed face that it bounds.
std::pair<QRVFace*, QRVFace*> FacesOfEdge(const QRVBody& solid, const QRVEdge& edge,
                                          const QRVListPtrQRVCell& listed) {
  const auto [first, second] = BothFaces(solid, edge);
  for (QRVCell* cell : listed)
    if (cell == second)
      return {second, first};
    else if (cell == first)
      break;
  return {first, second};
}

// An edge to chamfer with its reference face.
struct Chamfered {
  QRVEdge* edge;
  QRVFace* reference;
  QRVFace* other;
};

// The faces of the solid at a vertex, but those two.
std::vector<QRVFace*> EndFaces(const QRVBody& solid, const QRVVertex& vertex, const QRVFace* a,
                               const QRVFace* b) {
  std::vector<QRVFace*> faces;
  for (const QRVCellAbove& edge : vertex.GetCellsAbove(&solid))
    for (const QRVCellAbove& face : edge.cell->GetCellsAbove(&solid))
      if (face.cell != a && face.cell != b && std::find(faces.begin(), faces.end(), face.cell) == faces.end())
        faces.push_back(static_cast<QRVFace*>(face.cell));
  return faces;
}

class StripBuilder {
 public:
  StripBuilder(QRVBody& body, const QRVBody& solid, const QRVJournalWriter& journal)
      : _body(body),
        _factory(*body.GetFactory()),
        _solid(solid),
        _solidFaces(QRVSupportFace::FacesOf(solid)),
        _journal(journal) {}

  // joined[at]: the strip goes on beyond that end (0 start, 1 end) in another straight piece of the same
  // strip; curved[at]: in a curved piece made before, whose border across there it then shares.
  void Straight(QRVEdge& edge, QRVFace& reference, QRVFace& other, int kind, double first, double second,
                const bool (&joined)[2] = {false, false}, const bool (&curved)[2] = {false, false}) {
    const QRVMathPoint start = edge.GetVertex(QRVEdge::Start)->GetMathPoint();
    const QRVMathPoint end = edge.GetVertex(QRVEdge::End)->GetMathPoint();
    const QRVMathDirection T(end - start);
    const double length = start.DistanceTo(end);
    const Flank flanks[2] = {FlankOf(reference, edge, T), FlankOf(other, edge, T)};
    const double lengths[2] = {first, SecondLength(kind, first, second, flanks)};
    _parents = {&edge, &reference, &other};

    // The lines on the flanks, and where each stops at both ends.
    const auto onFlank = [&](int flank, double t) {
      return start + t * T + lengths[flank] * flanks[flank].into;
    };
    double stops[2][2];  // [end][flank]
    bool capped[2];
    for (int at : {0, 1}) {
      const QRVVertex& vertex = *edge.GetVertex(at ? QRVEdge::End : QRVEdge::Start);
      const std::vector<QRVFace*> ends = EndFaces(_solid, vertex, &reference, &other);
      capped[at] = !joined[at];
      if (joined[at] || curved[at]) {
        stops[at][0] = stops[at][1] = at ? length : 0;
        continue;
      }
      if (ends.size() == 1 && ends[0]->GetSurface()->IsATypeOf(QRVTypeCode::Plane)) {
        const QRVMathPlane plane = static_cast<QRVPlane*>(ends[0]->GetSurface())->GetMathPlane();
        const QRVMathVector m = plane.GetNormal();
        if (std::abs(m * T) > QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle)) {
          capped[at] = false;
          for (int flank : {0, 1}) stops[at][flank] = ((plane.GetOrigin() - onFlank(flank, 0)) * m) / (T * m);
        }
      }
      if (capped[at]) stops[at][0] = stops[at][1] = at ? length : 0;
    }

    QRVVertex* corners[2][2];  // [end][flank]
    QRVEdge* ends[2];
    for (int at : {0, 1}) {
      const QRVVertex* vertex = edge.GetVertex(at ? QRVEdge::End : QRVEdge::Start);
      const auto junction = joined[at] ? _junctions.find(vertex) : _junctions.end();
      if (junction != _junctions.end()) {
        // The piece beyond was built first: its line across is this one's end.
        corners[at][0] = junction->second.corners[0];
        corners[at][1] = junction->second.corners[1];
        ends[at] = junction->second.across;
        continue;
      }
      if (curved[at]) {
        if (QRVEdge* across = CurvedBorder(onFlank(0, stops[at][0]), onFlank(1, stops[at][1]), corners[at])) {
          ends[at] = across;
          capped[at] = false;
          continue;
        }
        capped[at] = true;
      }
      for (int flank : {0, 1}) corners[at][flank] = Vertex(onFlank(flank, stops[at][flank]));
      ends[at] = Line(*corners[at][0], *corners[at][1]);
      if (joined[at]) _junctions[vertex] = {{corners[at][0], corners[at][1]}, ends[at]};
    }
    QRVEdge* sides[2] = {Line(*corners[0][0], *corners[1][0]), Line(*corners[0][1], *corners[1][1])};

    // Into the material that remains: away from the edge.
    const QRVMathVector across = corners[0][1]->GetMathPoint() - corners[0][0]->GetMathPoint();
    QRVMathVector normal = T ^ across;
    if (normal * (start - corners[0][0]->GetMathPoint()) > 0) normal = -normal;
    std::vector<QRVFace*> faces{Planar(corners[0][0]->GetMathPoint(), normal,
                                       {{sides[0], 1}, {ends[1], 1}, {sides[1], -1}, {ends[0], -1}})};
    for (int at : {0, 1})
      if (capped[at])
        faces.push_back(Cap(*edge.GetVertex(at ? QRVEdge::End : QRVEdge::Start),
                            at ? QRVMathVector(T) : -QRVMathVector(T), *ends[at], corners[at]));
    for (QRVFace* face : faces) _pending.push_back({face, 1});
  }

  // The pieces of strip made since the last close become shells, one for each set of pieces that share
  // their borders.
  void Close() {
    std::vector<std::size_t> group(_pending.size());
    for (std::size_t i = 0; i < group.size(); ++i) group[i] = i;
    const auto root = [&](std::size_t i) {
      while (group[i] != i) i = group[i] = group[group[i]];
      return i;
    };
    std::map<QRVCell*, std::size_t> firstFaceOf;
    for (std::size_t i = 0; i < _pending.size(); ++i)
      for (QRVCell* border : _pending[i].first->GetAllCells(1))
        if (const auto [at, added] = firstFaceOf.emplace(border, i); !added)
          group[root(i)] = root(at->second);
    std::map<std::size_t, std::pair<std::vector<QRVFace*>, std::vector<short>>> shells;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
      auto& [faces, signs] = shells[root(i)];
      faces.push_back(_pending[i].first);
      signs.push_back(_pending[i].second);
    }
    for (const auto& [key, shell] : shells)
      _body.AddDomain(*QRVCellBuild::Shell(_body, shell.first, shell.second));
    _pending.clear();
    _junctions.clear();
    _curvedBorders.clear();
  }

  // The faces that the kernel's chamfer makes from curved edges, kept from its whole result.
  void Curved(const std::vector<Chamfered>& edges, int kind, double first, double second) {
    QRV_KERNEL([&] {
      const TopoDS_Shape twin = QRVKernelBridge::TwinOf(_solid);
      BRepFilletAPI_MakeChamfer chamfer(twin);
      for (const auto& [edge, reference, other] : edges) {
        const TopoDS_Edge edgeTwin = TopoDS::Edge(QRVKernelBridge::TwinOf(*edge));
        const TopoDS_Face faceTwin = TopoDS::Face(QRVKernelBridge::TwinOf(*reference));
        if (kind == QRVDynChamferRibbon::LengthAngle)
          chamfer.AddDA(first, second * QRVDegreeToRadian, edgeTwin, faceTwin);
        else
          chamfer.Add(first, second, edgeTwin, faceTwin);
      }
      chamfer.Build();
      if (!chamfer.IsDone()) QRV_FILLET_FAIL(KernelFillet);
      QRVKernelImport import(_factory);
      import.AddInputs({twin});
      QRVBody* whole = import.Run(chamfer.Shape());
      for (const auto& [edge, reference, other] : edges) {
        _parents = {edge, reference, other};
        std::vector<QRVFace*> faces;
        std::vector<short> signs;
        for (const TopoDS_Shape& made : chamfer.Generated(TopoDS::Edge(QRVKernelBridge::TwinOf(*edge))))
          for (QRVCell* cell : import.CellsOf(made)) {
            auto* face = static_cast<QRVFace*>(cell);
            _pending.push_back({face, face->GetCellsAbove(whole)[1].sign});
            Report(face);
            for (QRVCell* border : face->GetAllCells(1)) {
              Report(border);
              Link(*static_cast<QRVEdge*>(border));
              _curvedBorders.push_back(static_cast<QRVEdge*>(border));
            }
          }
      }
      return 0;
    }());
  }

 private:
  static double SecondLength(int kind, double first, double second, const Flank (&flanks)[2]) {
    double length = second;
    if (kind == QRVDynChamferRibbon::LengthAngle) {
      // The chamfer makes the angle a with the reference face: L2 = L1 sin a / sin(theta + a).
      const double a = second * QRVDegreeToRadian;
      const double theta = std::acos(std::clamp(flanks[0].into * flanks[1].into, -1.0, 1.0));
      length = first * std::sin(a) / std::sin(theta + a);
    } else if (kind != QRVDynChamferRibbon::TwoLengths) {
      QRV_OPERATOR_FAIL(BadArgument);
    }
    if (first <= QRVOperatorResolution() || !(length > QRVOperatorResolution()))
      QRVOperatorFail(BadLengths, __FILE__, __LINE__);
    return length;
  }

  // The border of a curved piece from one point to the other, with its vertices in that order.
  QRVEdge* CurvedBorder(const QRVMathPoint& a, const QRVMathPoint& b, QRVVertex* (&corners)[2]) const {
    const double resolution = QRVOperatorResolution();
    for (QRVEdge* edge : _curvedBorders) {
      QRVVertex* start = edge->GetVertex(QRVEdge::Start);
      QRVVertex* end = edge->GetVertex(QRVEdge::End);
      for (const bool swapped : {false, true}) {
        QRVVertex* first = swapped ? end : start;
        QRVVertex* second = swapped ? start : end;
        if (first->GetMathPoint().DistanceTo(a) <= resolution &&
            second->GetMathPoint().DistanceTo(b) <= resolution) {
          corners[0] = first;
          corners[1] = second;
          return edge;
        }
      }
    }
    return nullptr;
  }

  QRVVertex* Vertex(const QRVMathPoint& point) {
    QRVVertex* vertex = _body.CreateVertex(point);
    QRVResultBuilder::Link(*vertex, QRVLowestCarriers(point, _solidFaces));
    return vertex;
  }

  QRVEdge* Line(QRVVertex& a, QRVVertex& b) {
    QRVEdge* edge = QRVCellBuild::Segment(_body, a, b);
    if (!edge) QRVOperatorFail(BadLengths, __FILE__, __LINE__);
    Report(edge);
    Link(*edge);
    return edge;
  }

  void Link(QRVEdge& edge) {
    double low, high;
    const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
    QRVResultBuilder::Link(edge, QRVStretchCarriers(curve, low, high, _solidFaces));
  }

  void Report(QRVCell* cell) { _journal.Created(QRVObjectsOf(_parents), cell); }

  // A planar face of that normal through the point, over the loop, limited to its span.
  QRVFace* Planar(const QRVMathPoint& origin, const QRVMathVector& normal, std::vector<QRVSignedEdge> loop) {
    const QRVMathVector along = QRVCellBuild::RunningTangent(loop.front());
    QRVPlane* plane = _factory.CreatePlane(QRVMathPlane(origin, along, QRVMathVector(normal) ^ along));
    QRVMathBox span;
    for (const QRVSignedEdge& edge : loop) {
      const QRVSurParam uv = plane->GetParam(QRVCellBuild::FirstVertex(edge)->GetMathPoint());
      span.AddInBox(QRVMathPoint(uv.GetParamU(), uv.GetParamV(), 0));
    }
    plane->SetLimits(QRVSurLimits(span.GetLow().GetX(), span.GetHigh().GetX(), span.GetLow().GetY(),
                                  span.GetHigh().GetY()));
    if (QRVCellBuild::ParameterArea(*plane, loop) < 0) loop = QRVCellBuild::Reversed(loop);
    QRVFace* face = QRVCellBuild::Face(_body, *plane, 1, {QRVCellBuild::Loop(_body, loop)});
    Report(face);
    return face;
  }

  // The triangle that closes the strip's end square to the edge, facing the material beyond it.
  QRVFace* Cap(const QRVVertex& vertex, const QRVMathVector& beyond, QRVEdge& end, QRVVertex* (&corners)[2]) {
    QRVVertex* apex = Vertex(vertex.GetMathPoint());
    QRVEdge* toFirst = Line(*apex, *corners[0]);
    QRVEdge* fromSecond = Line(*corners[1], *apex);
    return Planar(apex->GetMathPoint(), beyond, {{toFirst, 1}, {&end, 1}, {fromSecond, 1}});
  }

  QRVBody& _body;
  QRVGeoFactory& _factory;
  const QRVBody& _solid;
  std::vector<QRVSupportFace> _solidFaces;
  const QRVJournalWriter& _journal;
  std::vector<QRVCell*> _parents;
  struct Junction {
    QRVVertex* corners[2];
    QRVEdge* across;
  };
  std::map<const QRVVertex*, Junction> _junctions;
  std::vector<std::pair<QRVFace*, short>> _pending;
  std::vector<QRVEdge*> _curvedBorders;
};

// The edges of the ribbon with their reference faces, the first listed face of each edge, and those that
// continue them tangentially when it propagates. An edge reached by propagation takes as reference the face
// that goes on from the reference face of the edge it continues (the one whose direction across the edge
// at the shared vertex is nearest), so that the lengths keep their sides along the chain.
std::vector<Chamfered> ChamferedEdges(const QRVBody& solid, const QRVDynChamferRibbon& ribbon) {
  std::vector<Chamfered> edges;
  const auto known = [&](const QRVCell* cell) {
    return std::find_if(edges.begin(), edges.end(), [&](const Chamfered& c) { return c.edge == cell; }) !=
           edges.end();
  };
  for (QRVCell* cell : ribbon.GetEdges()) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !solid.Contains(edge)) QRV_OPERATOR_FAIL(BadArgument);
    if (known(edge)) continue;
    const auto [reference, other] = FacesOfEdge(solid, *edge, ribbon.GetFaces());
    edges.push_back({edge, reference, other});
  }
  if (ribbon.GetPropagation() != 1) return edges;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Chamfered from = edges[i];
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex& vertex = *from.edge->GetVertex(side);
      const QRVMathPoint at = vertex.GetMathPoint();
      for (const QRVCellAbove& above : vertex.GetCellsAbove(&solid)) {
        auto* next = static_cast<QRVEdge*>(above.cell);
        if (known(next)) continue;
        const int nextSide = next->GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End;
        const QRVMathVector a = TangentAt(*from.edge, side), b = TangentAt(*next, nextSide);
        if ((a ^ b).Norm() >
            QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle) * a.Norm() * b.Norm())
          continue;
        const QRVMathVector into = FlankAt(*from.reference, *from.edge, at, a).into;
        auto [first, second] = BothFaces(solid, *next);
        const double alongFirst = FlankAt(*first, *next, at, b).into * into;
        const double alongSecond = FlankAt(*second, *next, at, b).into * into;
        if (first != from.reference && (second == from.reference || alongSecond > alongFirst))
          std::swap(first, second);
        edges.push_back({next, first, second});
      }
    }
  }
  return edges;
}

// Whether the two straight edges meet at the vertex and continue each other between coplanar faces, the
// reference face of one going on in the reference face of the other.
bool ContinuesStraight(const Chamfered& a, const Chamfered& b, const QRVVertex& vertex) {
  if (a.edge == b.edge) return false;
  const int sideA = a.edge->GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End;
  if (a.edge->GetVertex(sideA) != &vertex) return false;
  const int sideB = b.edge->GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End;
  if (b.edge->GetVertex(sideB) != &vertex) return false;
  const double angular = QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle);
  const QRVMathDirection T(a.edge->GetVertex(QRVEdge::End)->GetMathPoint() -
                           a.edge->GetVertex(QRVEdge::Start)->GetMathPoint());
  const QRVMathDirection U(b.edge->GetVertex(QRVEdge::End)->GetMathPoint() -
                           b.edge->GetVertex(QRVEdge::Start)->GetMathPoint());
  if ((QRVMathVector(T) ^ QRVMathVector(U)).Norm() > angular) return false;
  const QRVFace* faces[2][2] = {{a.reference, a.other}, {b.reference, b.other}};
  for (int flank : {0, 1}) {
    const QRVMathDirection intoA = FlankOf(*const_cast<QRVFace*>(faces[0][flank]), *a.edge, T).into;
    const QRVMathDirection intoB = FlankOf(*const_cast<QRVFace*>(faces[1][flank]), *b.edge, U).into;
    if ((QRVMathVector(intoA) - QRVMathVector(intoB)).Norm() > angular) return false;
  }
  return true;
}

bool IsStraight(const Chamfered& c) {
  return c.edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line) &&
         c.reference->GetSurface()->IsATypeOf(QRVTypeCode::Plane) &&
         c.other->GetSurface()->IsATypeOf(QRVTypeCode::Plane);
}

}  // namespace

QRVDynChamferRibbon::QRVDynChamferRibbon(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces,
                                         int kind, double first, double second, int propagation)
    : _edges(edges), _faces(faces), _kind(kind), _first(first), _second(second), _propagation(propagation) {}

QRVDynChamfer::QRVDynChamfer(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid)
    : QRVDynOperator(factory, topData), _solid(solid) {}

void QRVDynChamfer::Append(QRVDynChamferRibbon* ribbon) {
  if (ribbon) _ribbons.push_back(ribbon);
}

int QRVDynChamfer::RunOperator() {
  QRV_REQUIRE_BODY(_solid);
  if (_ribbons.empty()) QRV_OPERATOR_FAIL(NullInput);
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = GetFactory()->CreateBody();
  StripBuilder builder(*result, *_solid, journal);
  for (const QRVDynChamferRibbon* ribbon : _ribbons) {
    std::vector<Chamfered> straight, curved;
    for (const Chamfered& c : ChamferedEdges(*_solid, *ribbon))
      (IsStraight(c) ? straight : curved).push_back(c);
    // The curved pieces come first, so that the straight pieces that continue them share their borders.
    if (!curved.empty())
      builder.Curved(curved, ribbon->GetKind(), ribbon->GetFirstValue(), ribbon->GetSecondValue());
    const auto intoCurved = [&](std::size_t i, int at) {
      const QRVVertex* vertex = straight[i].edge->GetVertex(at ? QRVEdge::End : QRVEdge::Start);
      return std::any_of(curved.begin(), curved.end(), [&](const Chamfered& c) {
        return c.edge->GetVertex(QRVEdge::Start) == vertex || c.edge->GetVertex(QRVEdge::End) == vertex;
      });
    };
    // Straight pieces are built chain by chain, each piece after the one it continues.
    std::vector<bool> built(straight.size(), false);
    const auto joinedAt = [&](std::size_t i, int at) -> std::optional<std::size_t> {
      const QRVVertex& vertex = *straight[i].edge->GetVertex(at ? QRVEdge::End : QRVEdge::Start);
      for (std::size_t j = 0; j < straight.size(); ++j)
        if (ContinuesStraight(straight[i], straight[j], vertex)) return j;
      return std::nullopt;
    };
    for (std::size_t seed = 0; seed < straight.size(); ++seed) {
      if (built[seed]) continue;
      std::vector<std::size_t> chain{seed};
      built[seed] = true;
      for (std::size_t k = 0; k < chain.size(); ++k)
        for (int at : {0, 1})
          if (const auto j = joinedAt(chain[k], at); j && !built[*j]) {
            built[*j] = true;
            chain.push_back(*j);
          }
      for (std::size_t i : chain) {
        const bool joined[2] = {joinedAt(i, 0).has_value(), joinedAt(i, 1).has_value()};
        const bool intoCurve[2] = {!joined[0] && intoCurved(i, 0), !joined[1] && intoCurved(i, 1)};
        builder.Straight(*straight[i].edge, *straight[i].reference, *straight[i].other, ribbon->GetKind(),
                         ribbon->GetFirstValue(), ribbon->GetSecondValue(), joined, intoCurve);
      }
    }
    builder.Close();
  }
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVDynChamfer* QRVCreateDynChamfer(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid) {
  return new QRVDynChamfer(factory, topData, solid);
}
