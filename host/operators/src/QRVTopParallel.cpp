// Parallels, edge by edge, on the support face under each edge. On planes, cylinders and cones the edge is
// moved in the face's flat, where lines move across in closed form, circles change radius and other curves
// become offset curves; on other surfaces points are marched and fitted (see QRVCurveOffset.h). The law is
// read at each point at its share of the wire's length. At a corner the two images are cut back or run on
// to the point where they meet.
#include "QRVTopParallel.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCurveClip.h"
#include "QRVCurveOffset.h"

namespace {
// The image of one edge, with start and end in the wire's running order, kept with the edge it
// came from for the journal.
struct Offset : QRVRunningImage {
  QRVWireEdge source;
};

// The support face under the point: the one whose surface is nearest.
const QRVSupportFace* FaceUnder(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces) {
  const QRVSupportFace* best = nullptr;
  double nearest = QRVMathInfinite;
  for (const QRVSupportFace& face : faces) {
    const QRVSurface& surface = *face.Face().GetSurface();
    const QRVMathPoint foot = surface.EvalPoint(surface.GetParam(point));
    // A foot outside the face's borders is charged half of QRVMathInfinite, so a face that holds
    // its foot ranks ahead even when its surface is farther. Half, not the whole, leaves room
    // below the starting value for a point that no face holds.
    const double distance = foot.DistanceTo(point) + (face.Holds(foot) ? 0 : QRVMathInfinite / 2);
    if (distance < nearest) nearest = distance, best = &face;
  }
  return best;
}

// Gives 0 for an empty or reversed range, since the kernel's length would come out positive there
// too.
double Arc(const Handle(Geom_Curve) & curve, double from, double to) {
  if (to <= from) return 0;
  const GeomAdaptor_Curve adaptor(curve);
  return GCPnts_AbscissaPoint::Length(adaptor, from, to);
}

// The image of one edge on the face under it; none when it vanishes. The distance at a point is the
// law at the share of the wire travelled there, on the side of the tool about the running direction.
std::optional<Offset> ImageOf(const QRVWireEdge& edge, const QRVSupportFace& face,
                              const QRVDistanceTool& tool, double travelled, double total) {
  QRVCurveOffset request;
  request.curve = QRVCurveOf(*edge.edge, request.low, request.high);
  request.surface = face.Face().GetSurface()->Kernel().surface;
  request.referenceU = face.Face().GetOwnParam().GetParamU();
  // Two reversals cancel: -1 times -1 gives 1.
  request.normalSign = static_cast<short>(face.Sign() * face.Face().GetSign());
  request.geodesic = tool.IsGeodesic();
  // Tells whether the wire runs by rising parameter of the curve. An edge of sign -1 on its curve,
  // itself taken with -1 in the wire, gives 1.
  const short travel = static_cast<short>(edge.edge->GetSign() * edge.sign);
  // The lambda refers to request and to the arguments of this function, so it must not be kept
  // beyond the call to QRVOffsetAcross.
  request.distance = [&, travel](double t) {
    // The run is measured from the end where the wire enters the edge, which is the high parameter
    // when travel is -1. With total 10, travelled 4 and an edge of length 2, its middle has run 1
    // and reads the law at 0.5.
    const double run = travel > 0 ? Arc(request.curve, request.low, t) : Arc(request.curve, t, request.high);
    // The factor travel turns a side given about the running direction into one about the curve's
    // own direction.
    return travel * tool.GetSide() * tool.GetLaw()->Evaluate((travelled + run) / total);
  };
  const auto image = QRVOffsetAcross(request);
  if (!image) return std::nullopt;
  return Offset{QRVRunning(*image, travel > 0), edge};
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

// The last value is never read, because it would begin at the final parameter; with two parameters
// the first value holds throughout.
QRVLaw* QRVLawUtilities::CreatePiecewiseConstantLaw(int count, const double* parameters,
                                                    const double* values) const {
  if (!_factory || count < 2 || !parameters || !values) return nullptr;
  if (count == 2) return _factory->CreateConstantLaw(values[0]);
  // Steps: each value holds from its parameter to the next.
  std::vector<double> ts, vs;
  // Each step gives two samples of equal value. Parameters 0, 0.4, 1 with values 2, 5, 7 become 0,
  // 0.4, 0.4, 1 with 2, 2, 5, 5, the repeated 0.4 carrying the jump.
  for (int i = 0; i + 1 < count; ++i) {
    ts.insert(ts.end(), {parameters[i], parameters[i + 1]});
    vs.insert(vs.end(), {values[i], values[i]});
  }
  return _factory->CreateSampledLaw(ts, vs);
}

// A sampled law keeps its own parameters, while any other law is read at its two limits alone. The
// integer argument has no effect.
QRVCompositeLaw* QRVLawUtilities::ConvertToCompositeLaw(QRVLaw* law, int) const {
  if (!_factory || !law) return nullptr;
  if (const auto* sampled = dynamic_cast<const QRVSampledLaw*>(law)) {
    std::vector<double> parameters, values;
    for (const double t : sampled->GetParameters())
      parameters.push_back(t), values.push_back(law->Evaluate(t));
    return _factory->CreateCompositeLaw(std::move(parameters), std::move(values));
  }
  double low, high;
  law->GetLimits(low, high);
  return _factory->CreateCompositeLaw({low, high}, {law->Evaluate(low), law->Evaluate(high)});
}

QRVParallelTool* CreateExtrapolParallelTool(QRVGeoFactory*, const QRVTopData*, QRVDistanceTool* distance,
                                            QRVBody* support, int) {
  return new QRVParallelTool(distance, support);
}

QRVTopParallel::QRVTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                               QRVBody* support, QRVDistanceTool* distance)
    : QRVTopOperator(factory, topData), _wire(wire), _support(support), _distance(distance) {
  AddInputBody(wire);
  // Marked as Referred, the support is left out of GetInputBodies and streamed in the second list.
  AddInputObject(support, Referred);
}

int QRVTopParallel::RunOperator() {
  // Drops the result of an earlier run, so that a failure below does not leave it in place.
  SetResult(nullptr);
  if (!_wire || !_support || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (!_distance || !_distance->GetLaw()) QRV_SHAPE_OP_FAIL(MissingDistanceTool);
  const std::vector<QRVWireEdge> edges = QRVWireEdgesOf(*_wire);
  if (edges.empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_support);
  if (faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  // The whole construction goes through QRV_KERNEL as a single expression, hence a lambda called
  // on the spot, whose 0 is not used.
  QRV_KERNEL([&] {
    // The total covers all wires of the body and travelled is not reset between them: with wires
    // of length 6 and 4, the second starts at 0.6 of the law.
    double total = 0;
    for (const QRVWireEdge& edge : edges) total += edge.edge->GetLength();
    struct WireImages {
      QRVWire* wire;
      std::vector<Offset> offsets;
    };
    std::vector<WireImages> wires;
    double travelled = 0;
    for (const QRVWireEdge& edge : edges) {
      // Grouping compares with the last wire only, so it relies on the edges of one wire following
      // each other.
      if (wires.empty() || wires.back().wire != edge.wire) wires.push_back({edge.wire, {}});
      const QRVSupportFace* face = FaceUnder(edge.edge->GetOwnPoint(), faces);
      if (auto image = ImageOf(edge, *face, *_distance, travelled, total))
        wires.back().offsets.push_back(std::move(*image));
      // Added even when the image vanished, so later edges still read the law at their true share.
      // The neighbours of a vanished edge become adjacent in offsets and are joined to each other.
      travelled += edge.edge->GetLength();
    }

    std::vector<QRVPiece> pieces;
    // Runs in step with pieces, one entry each, so an index from chain.pieces serves both. The
    // pointers reach into wires, which must not change from here on.
    std::vector<const Offset*> sources;
    std::vector<const QRVSupportFace*> all;
    for (const QRVSupportFace& face : faces) all.push_back(&face);
    for (const auto& [wire, offsets] : wires) {
      const bool closed = wire->IsClosed();
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        const Offset& offset = offsets[i];
        // An open wire keeps the free ends of its first and last image. A closed one wraps round:
        // of four images, number 0 meets number 3, and a lone image meets itself.
        double from = offset.start, to = offset.end;
        if (i > 0 || closed)
          from = QRVParamNear(offset, QRVJunction(offsets[(i + offsets.size() - 1) % offsets.size()], offset),
                              offset.start);
        if (i + 1 < offsets.size() || closed)
          to = QRVParamNear(offset, QRVJunction(offset, offsets[(i + 1) % offsets.size()]), offset.end);
        // An image running against its parameter has from above to, hence the sorting. The
        // predicate accepts every point, so it rejects nothing.
        const QRVCutCurve cut = QRVCutAtBorders(offset.curve, std::min(from, to), std::max(from, to), all,
                                                [](const QRVMathPoint&) { return true; });
        // Sorting the bounds lost the direction, so it is taken from the image's own start and
        // end.
        const short sense = offset.end > offset.start ? 1 : -1;
        // One image may give several stretches, each becoming a piece of its own with the same
        // source edge.
        for (const QRVStretch& stretch : cut.stretches) {
          pieces.push_back({cut.curve, stretch.low, stretch.high, sense, 1, {offset.source.edge}, {}});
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
      // Cells of dimension 0 are vertices, which makes the cast below valid.
      for (QRVCell* cell : chain.wire->GetAllCells(0))
        QRVResultBuilder::Link(*cell,
                               QRVLowestCarriers(static_cast<QRVVertex*>(cell)->GetMathPoint(), faces));
      QRVVertex *start = nullptr, *end = nullptr;
      chain.wire->GetExtremities(start, end);
      QRVVertex *sourceStart = nullptr, *sourceEnd = nullptr;
      // The first piece of the chain decides which source wire gives the end vertices; an end
      // missing on either side gets no journal entry.
      sources[chain.pieces.front()]->source.wire->GetExtremities(sourceStart, sourceEnd);
      if (start && sourceStart) journal.Created(QRVObjectsOf({sourceStart}), start);
      if (end && sourceEnd) journal.Created(QRVObjectsOf({sourceEnd}), end);
    }
    return 0;
  }());
  // When Finish gives no body, the journal is not committed and the run still returns 0 with a
  // null result.
  QRVBody* result = builder.Finish(GetFreezeMode());
  if (result) journal.Commit();
  SetResult(result);
  return 0;
}

QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                                     QRVBody* support, QRVDistanceTool* distance) {
  return new QRVTopParallel(factory, topData, wire, support, distance);
}

// A null tool leaves the support null, which RunOperator then reports as MissingOperand.
QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVParallelTool* tool,
                                     QRVBody* wire) {
  return new QRVTopParallel(factory, topData, wire, tool ? tool->GetSupport() : nullptr,
                            tool ? tool->GetDistanceTool() : nullptr);
}
