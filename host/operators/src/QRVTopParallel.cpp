// Parallels in the plane of the support face under each edge. Lines move across in closed form, circles
// about that normal change radius, and other curves become offset curves; each keeps the parameter of its
// source, so that the ends of an open wire fall on the images of its end vertices. At a corner the two
// images are cut back or run on to the point where they meet.
#include "QRVTopParallel.h"

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCurveClip.h"

namespace {
// How far past its ends an image may run to meet its neighbour.
constexpr double ExtensionShare = 1.0;

struct Offset {
  QRVWireEdge source;
  Handle(Geom_Curve) curve;
  double low, high;  // the source's range, kept by the image
  short travel;
};

// The support face under the point: the one whose surface is nearest.
const QRVSupportFace* FaceUnder(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces) {
  const QRVSupportFace* best = nullptr;
  double nearest = QRVMathInfinite;
  for (const QRVSupportFace& face : faces) {
    const QRVSurface& surface = *face.Face().GetSurface();
    const QRVMathPoint foot = surface.EvalPoint(surface.GetParam(point));
    const double distance = foot.DistanceTo(point) + (face.Holds(foot) ? 0 : QRVMathInfinite / 2);
    if (distance < nearest) nearest = distance, best = &face;
  }
  return best;
}

// The image of the curve moved by the signed distance to its left (N x T, T by rising parameter), on
// the plane; null when it vanishes.
Handle(Geom_Curve) MovedLeft(const Handle(Geom_Curve) & curve, double low, double high, double distance,
                             const gp_Pln& plane) {
  const gp_Dir normal = plane.Axis().Direction();
  const Handle(Geom_Plane) support = new Geom_Plane(plane);
  Handle(Geom_Curve) flat = GeomProjLib::ProjectOnPlane(curve, support, normal, true);
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(flat)) flat = trimmed->BasisCurve();
  if (const auto line = Handle(Geom_Line)::DownCast(flat)) {
    const gp_Vec left = gp_Vec(normal).Crossed(gp_Vec(line->Lin().Direction()));
    return new Geom_Line(line->Lin().Translated(distance * left));
  }
  if (const auto circle = Handle(Geom_Circle)::DownCast(flat);
      circle && circle->Circ().Axis().Direction().IsParallel(normal, 1e-12)) {
    // About the normal a rising parameter runs counter-clockwise, so the left is inwards.
    const double turn = circle->Circ().Axis().Direction().Dot(normal) > 0 ? 1 : -1;
    const double radius = circle->Radius() - turn * distance;
    if (radius <= QRVOperatorResolution()) return nullptr;
    gp_Circ moved = circle->Circ();
    moved.SetRadius(radius);
    return new Geom_Circle(moved);
  }
  (void)low, (void)high;
  return new Geom_OffsetCurve(flat, -distance, normal);
}

// The parameter on the curve of the point nearest the given one, searched past the range.
double ParamNear(const Handle(Geom_Curve) & curve, double low, double high, const gp_Pnt& point) {
  const double margin = ExtensionShare * (high - low);
  GeomAPI_ProjectPointOnCurve feet(point, curve, low - margin, high + margin);
  return feet.NbPoints() > 0 ? feet.LowerDistanceParameter() : low;
}

// Where two consecutive images meet: the crossing nearest the image of their common vertex.
gp_Pnt Junction(const Offset& a, const Offset& b) {
  const gp_Pnt expected = a.curve->Value(a.travel > 0 ? a.high : a.low);
  const double ma = ExtensionShare * (a.high - a.low), mb = ExtensionShare * (b.high - b.low);
  GeomAPI_ExtremaCurveCurve extrema(a.curve, b.curve, a.low - ma, a.high + ma, b.low - mb, b.high + mb);
  gp_Pnt best = expected;
  double nearest = QRVMathInfinite;
  if (!extrema.Extrema().IsParallel())
    for (int i = 1; i <= extrema.NbExtrema(); ++i) {
      if (extrema.Distance(i) > QRVOperatorResolution()) continue;
      gp_Pnt pa, pb;
      extrema.Points(i, pa, pb);
      if (pa.Distance(expected) < nearest) nearest = pa.Distance(expected), best = pa;
    }
  return best;
}
}  // namespace

QRVDistanceTool* QRVCreateTopEuclidianDistanceTool(QRVGeoFactory*, const QRVTopData*, short side,
                                                   QRVLaw* law) {
  return new QRVDistanceTool(side, law, false);
}
QRVDistanceTool* QRVCreateTopGeodesicDistanceTool(QRVGeoFactory*, const QRVTopData*, short side,
                                                  QRVLaw* law) {
  return new QRVDistanceTool(side, law, true);
}

QRVLaw* QRVLawUtilities::CreatePiecewiseConstantLaw(int count, const double* parameters,
                                                    const double* values) const {
  if (!_factory || count < 2 || !parameters || !values) return nullptr;
  if (count == 2) return _factory->CreateConstantLaw(values[0]);
  // Steps: each value holds from its parameter to the next.
  std::vector<double> ts, vs;
  for (int i = 0; i + 1 < count; ++i) {
    ts.insert(ts.end(), {parameters[i], parameters[i + 1]});
    vs.insert(vs.end(), {values[i], values[i]});
  }
  return _factory->CreateSampledLaw(ts, vs);
}

QRVLaw* QRVLawUtilities::ConvertToCompositeLaw(QRVLaw* law, int) const { return law; }

QRVParallelTool* CreateExtrapolParallelTool(QRVGeoFactory*, const QRVTopData*, QRVDistanceTool* distance,
                                            QRVBody* support, int) {
  return new QRVParallelTool(distance, support);
}

QRVTopParallel::QRVTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                               QRVBody* support, QRVDistanceTool* distance)
    : QRVTopOperator(factory, topData), _wire(wire), _support(support), _distance(distance) {
  AddInputBody(wire);
  AddInputObject(support, Referred);
}

int QRVTopParallel::RunOperator() {
  SetResult(nullptr);
  if (!_wire || !_support || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (!_distance || !_distance->GetLaw()) QRV_SHAPE_OP_FAIL(MissingDistanceTool);
  const std::vector<QRVWireEdge> edges = QRVWireEdgesOf(*_wire);
  if (edges.empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_support);
  if (faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  QRV_KERNEL([&] {
    double total = 0;
    for (const QRVWireEdge& edge : edges) total += edge.edge->GetLength();
    // The images, wire by wire; the law is read at the middle of each edge's share of the wire.
    struct WireImages {
      QRVWire* wire;
      std::vector<Offset> offsets;
    };
    std::vector<WireImages> wires;
    double run = 0;
    for (const QRVWireEdge& edge : edges) {
      if (wires.empty() || wires.back().wire != edge.wire) wires.push_back({edge.wire, {}});
      const double length = edge.edge->GetLength();
      const double distance =
          _distance->GetSide() * _distance->GetLaw()->Evaluate((run + length / 2) / total);
      run += length;
      double low = 0, high = 0;
      const Handle(Geom_Curve) curve = QRVCurveOf(*edge.edge, low, high);
      const QRVSupportFace* face = FaceUnder(FromKernel(curve->Value((low + high) / 2)), faces);
      const GeomAdaptor_Surface surface(face->Face().GetSurface()->Kernel().surface);
      if (surface.GetType() != GeomAbs_Plane) QRV_SHAPE_OP_FAIL(UnsupportedGeometry);
      gp_Pln plane = surface.Plane();
      if (face->Normal(FromKernel(plane.Location())) * FromKernel(plane.Axis().Direction()) < 0)
        plane.SetAxis(plane.Axis().Reversed());
      const short travel = static_cast<short>(edge.edge->GetSign() * edge.sign);
      const Handle(Geom_Curve) image = MovedLeft(curve, low, high, travel * distance, plane);
      if (!image.IsNull()) wires.back().offsets.push_back({edge, image, low, high, travel});
    }

    std::vector<QRVPiece> pieces;
    std::vector<const Offset*> sources;
    for (const auto& [wire, offsets] : wires) {
      const bool closed = wire->IsClosed();
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        const Offset& offset = offsets[i];
        double from = offset.travel > 0 ? offset.low : offset.high;
        double to = offset.travel > 0 ? offset.high : offset.low;
        if (i > 0 || closed)
          from = ParamNear(offset.curve, offset.low, offset.high,
                           Junction(offsets[(i + offsets.size() - 1) % offsets.size()], offset));
        if (i + 1 < offsets.size() || closed)
          to = ParamNear(offset.curve, offset.low, offset.high,
                         Junction(offset, offsets[(i + 1) % offsets.size()]));
        const double low = std::min(from, to), high = std::max(from, to);
        std::vector<const QRVSupportFace*> all;
        for (const QRVSupportFace& face : faces) all.push_back(&face);
        const QRVCutCurve cut =
            QRVCutAtBorders(offset.curve, low, high, all, [](const QRVMathPoint&) { return true; });
        for (const QRVStretch& stretch : cut.stretches) {
          pieces.push_back(
              {cut.curve, stretch.low, stretch.high, offset.travel, 1, {offset.source.edge}, {}});
          sources.push_back(&offset);
        }
      }
    }
    for (const auto& chain : builder.AddWires(pieces)) {
      for (std::size_t k = 0; k < chain.edges.size(); ++k) {
        const QRVPiece& piece = pieces[chain.pieces[k]];
        QRVResultBuilder::Link(*chain.edges[k],
                               QRVStretchCarriers(piece.curve, piece.low, piece.high, faces));
        journal.Created(QRVObjectsOf(piece.parents), chain.edges[k]);
      }
      for (QRVCell* cell : chain.wire->GetAllCells(0))
        QRVResultBuilder::Link(*cell,
                               QRVLowestCarriers(static_cast<QRVVertex*>(cell)->GetMathPoint(), faces));
      QRVVertex *start = nullptr, *end = nullptr;
      chain.wire->GetExtremities(start, end);
      QRVVertex *sourceStart = nullptr, *sourceEnd = nullptr;
      sources[chain.pieces.front()]->source.wire->GetExtremities(sourceStart, sourceEnd);
      if (start && sourceStart) journal.Created(QRVObjectsOf({sourceStart}), start);
      if (end && sourceEnd) journal.Created(QRVObjectsOf({sourceEnd}), end);
    }
    return 0;
  }());
  QRVBody* result = builder.Finish(GetFreezeMode());
  if (result) journal.Commit();
  SetResult(result);
  return 0;
}

QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                                     QRVBody* support, QRVDistanceTool* distance) {
  return new QRVTopParallel(factory, topData, wire, support, distance);
}

QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVParallelTool* tool,
                                     QRVBody* wire) {
  return new QRVTopParallel(factory, topData, wire, tool ? tool->GetSupport() : nullptr,
                            tool ? tool->GetDistanceTool() : nullptr);
}
