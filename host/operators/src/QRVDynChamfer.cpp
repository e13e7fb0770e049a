// A straight edge between two planes is chamfered directly: the strip is the plane through the two lines
// drawn on the faces at the chamfer lengths from the edge, cut where those lines meet the end face at each
// vertex, or square with a cap where no single plane ends them. Other edges go to the kernel's chamfer, of
// whose result only the faces generated from the edge are kept.
#include "QRVDynChamfer.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <TopoDS.hxx>
#include <cmath>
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

Flank FlankOf(QRVFace& face, const QRVEdge& edge, const QRVMathDirection& T) {
  short inLoop = 1;
  for (QRVLoop* loop : face.GetLoops())
    if (loop->Locate(&edge, &inLoop)) break;
  const QRVMathPoint middle = edge.GetOwnPoint();
  const QRVMathVector normal = face.GetOwnNormal(face.GetSurface()->GetParam(middle));
  return {&face, QRVMathDirection(normal ^ (inLoop * T))};
}

// The two faces of the edge in the solid, the reference face first: the first listed face that it bounds.
std::pair<QRVFace*, QRVFace*> FacesOfEdge(const QRVBody& solid, const QRVEdge& edge,
                                          const QRVListPtrQRVCell& listed) {
  std::vector<QRVFace*> faces;
  for (const QRVCellAbove& above : edge.GetCellsAbove(&solid))
    faces.push_back(static_cast<QRVFace*>(above.cell));
  if (faces.size() != 2) QRV_OPERATOR_FAIL(BadArgument);
  for (QRVCell* cell : listed)
    if (cell == faces[1])
      return {faces[1], faces[0]};
    else if (cell == faces[0])
      break;
  return {faces[0], faces[1]};
}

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

  void Straight(QRVEdge& edge, QRVFace& reference, QRVFace& other, int kind, double first, double second) {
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
      capped[at] = true;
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
    for (int at : {0, 1})
      for (int flank : {0, 1}) corners[at][flank] = Vertex(onFlank(flank, stops[at][flank]));
    QRVEdge* sides[2] = {Line(*corners[0][0], *corners[1][0]), Line(*corners[0][1], *corners[1][1])};
    QRVEdge* ends[2] = {Line(*corners[0][0], *corners[0][1]), Line(*corners[1][0], *corners[1][1])};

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
    _body.AddDomain(*QRVCellBuild::Shell(_body, faces));
  }

  // The faces that the kernel's chamfer makes from curved edges, kept from its whole result.
  void Curved(const std::vector<QRVEdge*>& edges, const QRVListPtrQRVCell& listed, int kind, double first,
              double second) {
    QRV_KERNEL([&] {
      const TopoDS_Shape twin = QRVKernelBridge::TwinOf(_solid);
      BRepFilletAPI_MakeChamfer chamfer(twin);
      for (QRVEdge* edge : edges) {
        const auto [reference, other] = FacesOfEdge(_solid, *edge, listed);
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
      for (QRVEdge* edge : edges) {
        const auto [reference, other] = FacesOfEdge(_solid, *edge, listed);
        _parents = {edge, reference, other};
        std::vector<QRVFace*> faces;
        std::vector<short> signs;
        for (const TopoDS_Shape& made : chamfer.Generated(TopoDS::Edge(QRVKernelBridge::TwinOf(*edge))))
          for (QRVCell* cell : import.CellsOf(made)) {
            auto* face = static_cast<QRVFace*>(cell);
            faces.push_back(face);
            signs.push_back(face->GetCellsAbove(whole)[1].sign);
            Report(face);
            for (QRVCell* border : face->GetAllCells(1)) {
              Report(border);
              Link(*static_cast<QRVEdge*>(border));
            }
          }
        _body.AddDomain(*QRVCellBuild::Shell(_body, faces, signs));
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
};

// The edges of the ribbon, with those that continue them tangentially between the same two faces when it
// propagates.
std::vector<QRVEdge*> ChamferedEdges(const QRVBody& solid, const QRVDynChamferRibbon& ribbon) {
  std::vector<QRVEdge*> edges;
  const auto known = [&](const QRVCell* cell) {
    return std::find(edges.begin(), edges.end(), cell) != edges.end();
  };
  for (QRVCell* cell : ribbon.GetEdges()) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !solid.Contains(edge)) QRV_OPERATOR_FAIL(BadArgument);
    if (!known(edge)) edges.push_back(edge);
  }
  if (ribbon.GetPropagation() != 1) return edges;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    QRVEdge& edge = *edges[i];
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex& vertex = *edge.GetVertex(side);
      for (const QRVCellAbove& above : vertex.GetCellsAbove(&solid)) {
        auto* next = static_cast<QRVEdge*>(above.cell);
        if (known(next)) continue;
        const int nextSide = next->GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End;
        const QRVMathVector a = edge.GetTangent(edge.GetParam(side)),
                            b = next->GetTangent(next->GetParam(nextSide));
        if ((a ^ b).Norm() <=
            QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle) * a.Norm() * b.Norm())
          edges.push_back(next);
      }
    }
  }
  return edges;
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
    std::vector<QRVEdge*> curved;
    for (QRVEdge* edge : ChamferedEdges(*_solid, *ribbon)) {
      const auto [reference, other] = FacesOfEdge(*_solid, *edge, ribbon->GetFaces());
      const bool straight = edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line) &&
                            reference->GetSurface()->IsATypeOf(QRVTypeCode::Plane) &&
                            other->GetSurface()->IsATypeOf(QRVTypeCode::Plane);
      if (straight)
        builder.Straight(*edge, *reference, *other, ribbon->GetKind(), ribbon->GetFirstValue(),
                         ribbon->GetSecondValue());
      else
        curved.push_back(edge);
    }
    if (!curved.empty())
      builder.Curved(curved, ribbon->GetFaces(), ribbon->GetKind(), ribbon->GetFirstValue(),
                     ribbon->GetSecondValue());
  }
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVDynChamfer* QRVCreateDynChamfer(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid) {
  return new QRVDynChamfer(factory, topData, solid);
}
