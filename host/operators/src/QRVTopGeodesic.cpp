// The shortest wire between two points of a support, found by shooting. A path that goes straight on over the
// support from the first point (see QRVWireExtension.h) is a geodesic, and its heading is turned until it
// passes through the second point: it sets off towards that point and turns, each time, by the angle under
// which it missed, seen from the first point along the path. On planes, cylinders and cones the paths are
// lines of the flat, so the result is exact there. Faces of those kinds that meet along straight edges (a
// wall and its bend) lie out as one flat, and between points of two of them the geodesic is that flat's line.
#include "QRVLaidSupport.h"
#include "QRVTopExtrapolWire.h"
#include "QRVWireExtension.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <cmath>

namespace {
// The paths tried are this many times as long as the chord between the points.
constexpr double PathReach = 3;
constexpr int Shots = 60;

QRVVertex* PointOf(const QRVBody* body) {
  if (!body || body->GetCellCount(0) == 0) QRV_SHAPE_OP_FAIL(NoPoint);
  return static_cast<QRVVertex*>(body->GetAllCells(0)[1]);
}

// Where a path comes nearest the target: the stretch, its parameter there, the length travelled to it and the
// miss, signed positive when the target is on the path's left.
struct Approach {
  std::size_t stretch = 0;
  double param = 0, travelled = 0, miss = QRVMathInfinite;
};

double Arc(const QRVSpaceSpan& span, double to) {
  const GeomAdaptor_Curve adaptor(span.curve);
  return GCPnts_AbscissaPoint::Length(adaptor, std::min(span.from, to), std::max(span.from, to));
}

Approach NearestApproach(const QRVExtensionPath& path, const gp_Pnt& target,
                         const std::vector<QRVSupportFace>& support) {
  Approach best;
  double travelled = 0;
  for (std::size_t i = 0; i < path.stretches.size(); ++i) {
    const QRVSpaceSpan& stretch = path.stretches[i];
    const double low = std::min(stretch.from, stretch.to), high = std::max(stretch.from, stretch.to);
    std::vector<double> params{stretch.from, stretch.to};
    GeomAPI_ProjectPointOnCurve feet(target, stretch.curve, low, high);
    for (int k = 1; k <= feet.NbPoints(); ++k) params.push_back(feet.Parameter(k));
    for (const double t : params) {
      const double distance = stretch.curve->Value(t).Distance(target);
      if (distance >= std::abs(best.miss)) continue;
      gp_Pnt point;
      gp_Vec tangent;
      stretch.curve->D1(t, point, tangent);
      if (stretch.to < stretch.from) tangent.Reverse();
      const QRVSupportFace* under = QRVFaceHolding(FromKernel(point), support);
      const double side =
          under ? tangent.Crossed(gp_Vec(point, target)).Dot(ToKernel(under->Normal(FromKernel(point)))) : 1;
      best = {i, t, travelled + Arc(stretch, t), std::copysign(distance, side)};
    }
    travelled += Arc(stretch, stretch.to);
  }
  return best;
}
// On faces that lie out as one flat (a wall and its bend) the geodesic is the flat's straight line between
// the points, one piece on each face it crosses; none when that line leaves the support.
std::optional<std::vector<QRVPiece>> FlatGeodesic(const QRVLaidSupport& laid, const QRVMathPoint& from,
                                                  const QRVMathPoint& to) {
  const auto a = laid.FlatOf(from), b = laid.FlatOf(to);
  if (!a || !b || a->Distance(*b) <= QRVOperatorResolution()) return std::nullopt;
  const auto spans = laid.Lift({new Geom2d_Line(*a, gp_Dir2d(gp_Vec2d(*a, *b))), 0, a->Distance(*b)});
  if (!spans) return std::nullopt;
  std::vector<QRVPiece> pieces;
  for (const QRVSpaceSpan& span : *spans) {
    if (span.curve->Value(span.from).Distance(span.curve->Value(span.to)) <= QRVOperatorResolution())
      continue;
    pieces.push_back({span.curve,
                      std::min(span.from, span.to),
                      std::max(span.from, span.to),
                      short(span.to > span.from ? 1 : -1),
                      1,
                      {},
                      {}});
  }
  return pieces;
}
}  // namespace

QRVTopGeodesicPtPt::QRVTopGeodesicPtPt(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first,
                                       QRVBody* second, QRVBody* support)
    : QRVTopOperator(factory, topData), _points{first, second}, _support(support) {
  AddInputObject(first, Referred);
  AddInputObject(second, Referred);
  AddInputObject(support, Referred);
}

int QRVTopGeodesicPtPt::RunOperator() {
  SetResult(nullptr);
  if (!_support || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  QRVVertex* vertices[] = {PointOf(_points[0]), PointOf(_points[1])};
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_support);
  if (faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  const QRVMathPoint from = vertices[0]->GetMathPoint(), to = vertices[1]->GetMathPoint();
  if (from.DistanceTo(to) <= QRVOperatorResolution()) return 0;
  const QRVSupportFace* startFace = QRVFaceHolding(from, faces);
  if (!startFace || !QRVFaceHolding(to, faces)) return 0;

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  QRV_KERNEL([&] {
    const gp_Pnt start = ToKernel(from), target = ToKernel(to);
    const gp_Vec normal = ToKernel(startFace->Normal(from));
    gp_Vec towards(start, target);
    towards -= towards.Dot(normal) * normal;
    const gp_Vec ahead = towards.Normalized(), left = normal.Crossed(ahead);
    const QRVPathStop stop{PathReach * from.DistanceTo(to), nullptr};
    const auto laid = QRVLaidSupport::Of(faces);
    const auto straight = laid ? FlatGeodesic(*laid, from, to) : std::nullopt;
    if (straight) {
      const QRVListPtrQRVGeometry parents = QRVObjectsOf({vertices[0], vertices[1]});
      for (const auto& chain : builder.AddWires(*straight)) {
        for (std::size_t k = 0; k < chain.edges.size(); ++k) {
          const QRVPiece& piece = (*straight)[chain.pieces[k]];
          QRVResultBuilder::Link(*chain.edges[k],
                                 QRVStretchCarriers(piece.curve, piece.low, piece.high, faces));
          journal.Created(parents, chain.edges[k]);
        }
        for (QRVCell* cell : chain.wire->GetAllCells(0)) {
          QRVResultBuilder::Link(*cell,
                                 QRVLowestCarriers(static_cast<QRVVertex*>(cell)->GetMathPoint(), faces));
          journal.Created(parents, cell);
        }
      }
      return 0;
    }
    double angle = 0;
    for (int shot = 0; shot < Shots; ++shot) {
      const QRVExtensionPath path =
          QRVPathOn(start, std::cos(angle) * ahead + std::sin(angle) * left, faces, stop);
      const Approach approach = NearestApproach(path, target, faces);
      if (std::abs(approach.miss) > QRVOperatorResolution() / 10) {
        if (approach.travelled <= QRVOperatorResolution()) return 0;
        angle += std::atan2(approach.miss, approach.travelled);
        continue;
      }
      std::vector<QRVPiece> pieces;
      for (std::size_t i = 0; i <= approach.stretch; ++i) {
        const QRVSpaceSpan& stretch = path.stretches[i];
        const double end = i == approach.stretch ? approach.param : stretch.to;
        if (stretch.curve->Value(stretch.from).Distance(stretch.curve->Value(end)) <= QRVOperatorResolution())
          continue;
        pieces.push_back({stretch.curve,
                          std::min(stretch.from, end),
                          std::max(stretch.from, end),
                          short(end > stretch.from ? 1 : -1),
                          1,
                          {},
                          {}});
      }
      const QRVListPtrQRVGeometry parents = QRVObjectsOf({vertices[0], vertices[1]});
      for (const auto& chain : builder.AddWires(pieces)) {
        for (std::size_t k = 0; k < chain.edges.size(); ++k) {
          const QRVPiece& piece = pieces[chain.pieces[k]];
          QRVResultBuilder::Link(*chain.edges[k],
                                 QRVStretchCarriers(piece.curve, piece.low, piece.high, faces));
          journal.Created(parents, chain.edges[k]);
        }
        for (QRVCell* cell : chain.wire->GetAllCells(0)) {
          QRVResultBuilder::Link(*cell,
                                 QRVLowestCarriers(static_cast<QRVVertex*>(cell)->GetMathPoint(), faces));
          journal.Created(parents, cell);
        }
      }
      return 0;
    }
    return 0;
  }());
  QRVBody* result = builder.Finish(GetFreezeMode());
  if (result) journal.Commit();
  SetResult(result);
  return 0;
}

QRVTopGeodesicPtPt* QRVCreateTopGeodesicPtPt(QRVGeoFactory* factory, const QRVTopData* topData,
                                             QRVBody* first, QRVBody* second, QRVBody* support) {
  return new QRVTopGeodesicPtPt(factory, topData, first, second, support);
}
