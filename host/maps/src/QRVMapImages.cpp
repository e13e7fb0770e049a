/*
 * Builds images of vertices, edges and faces from the bottom up and looks for an earlier
 * coinciding image before it makes a new one. Face maps the surface, then calls Edge for its
 * loops, and Edge calls Vertex for its ends. Higher cells are compared by the identity of their
 * joined boundary, so this order is what makes sharing work. Adopt applies the same comparison to
 * cells made elsewhere and remembers the replacements for the cells that they bound.
 */
#include "QRVMapImages.h"

#include <algorithm>

#include "QRVDomain.h"
#include "QRVKernelBridge.h"
#include "QRVMapBends.h"
#include "QRVMapSampling.h"
#include "QRVPoint.h"

namespace {
// Where an edge's image is compared with an earlier one.
constexpr double kProbes[] = {0.25, 0.5, 0.75};
// The step of the differences that carry a normal.
constexpr double kStep = 1e-4;

// The ratio runs along the curve's parameter range, not along its length or the edge's own
// direction.
QRVMathPoint PointAt(const QRVEdge& edge, double ratio) {
  QRVCrvParam t;
  t.SetParam(ratio, edge.GetParamRange());
  return edge.GetEdgeCurve()->Eval(t);
}

// The point is projected on the curve without regard to the edge's range, so this alone doesn't
// prove that edges coincide; the caller compares their end vertices too.
double DistanceToCurve(const QRVEdge& edge, const QRVMathPoint& point) {
  const QRVCurve& curve = *edge.GetEdgeCurve()->GetCurve();
  return curve.Eval(curve.GetParam(point)).DistanceTo(point);
}

// The image of a unit vector at a point, by central differences of the carrier.
QRVMathVector Carried(const QRVMapCarrier& carrier, const QRVMathPoint& point, const QRVMathVector& unit) {
  // The two points lie 2e-4 apart. A carrier that stretches by 3 brings them 6e-4 apart, and the
  // division gives a vector of length 3.
  return (carrier.Map(point + kStep * unit) - carrier.Map(point - kStep * unit)) / (2 * kStep);
}

// The sign of the image face on its surface: its own normal is the image of the source's, carried as the
// product of the images of two tangents, so that the face stays on the left of its loops.
short ImageSign(const QRVFace& source, const QRVMapCarrier& carrier, const QRVSurface& image) {
  const QRVSurParam own = source.GetOwnParam();
  const QRVSurface& surface = *source.GetSurface();
  QRVMathVector du, dv;
  surface.EvalFirstDeriv(own, du, dv);
  const QRVMathPoint point = surface.EvalPoint(own);
  // A mirroring carrier turns the product round. With x going to -x, the tangents (1,0,0) and
  // (0,1,0) become (-1,0,0) and (0,1,0), whose product is (0,0,-1); against an image normal of
  // (0,0,1) the sign is -1.
  const QRVMathVector normal = source.GetSign() * (Carried(carrier, point, QRVMathDirection(du)) ^
                                                   Carried(carrier, point, QRVMathDirection(dv)));
  const QRVMathPoint mapped = carrier.Map(point);
  return normal * image.EvalNormal(image.GetParam(mapped)) < 0 ? -1 : 1;
}

// A new periodic surface takes the turn of the face's image before any p-curve is made on it.
void TakeTheTurnOfTheImage(QRVSurface& surface, const QRVFace& source, const QRVMapCarrier& carrier) {
  if (!surface.IsUClosed()) return;
  const QRVSurParam own = surface.GetParam(carrier.Map(source.GetOwnPoint()));
  // The box starts at the face's own point, so it is defined even for a face without vertices.
  double u0 = own.GetParamU(), u1 = u0, v0 = own.GetParamV(), v1 = v0;
  for (QRVCell* vertex : source.GetAllCells(0)) {
    const QRVSurParam param = surface.GetParam(carrier.Map(vertex->GetOwnPoint()));
    // Brings the vertex to the turn nearest the own point. With a period of 2π, an own u of 6.2
    // and a vertex at 0.1, u becomes about 6.38, and the box spans 6.2 to 6.38 instead of nearly
    // the whole turn.
    const double u = QRVNearestTurn(param.GetParamU(), own.GetParamU());
    u0 = std::min(u0, u), u1 = std::max(u1, u);
    v0 = std::min(v0, param.GetParamV()), v1 = std::max(v1, param.GetParamV());
  }
  surface.SetLimits({u0, u1, v0, v1});
}

// Equality means the same edge object with the same sign, not merely equal geometry.
struct SignedEdge {
  QRVEdge* edge;
  short sign;
  friend bool operator==(const SignedEdge&, const SignedEdge&) = default;
};
using Loops = std::vector<std::vector<SignedEdge>>;

// Lists the edges in loop order, as Face compares the lists element by element; positions in a
// loop count from 1.
Loops LoopsOf(const QRVFace& face) {
  Loops loops;
  for (const QRVLoop* loop : face.GetLoops()) {
    auto& edges = loops.emplace_back();
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = loop->GetEdge(position, &sign);
      edges.push_back({edge, sign});
    }
  }
  return loops;
}
}  // namespace

QRVVertex* QRVMapImages::Coinciding(const QRVVertex& source, const QRVMathPoint& point) const {
  // Images are searched oldest first, so when several lie within the tolerance the earliest one
  // wins.
  for (QRVCell* image : ImagesOf(source))
    if (const auto vertex = static_cast<QRVVertex*>(image);
        vertex->GetMathPoint().DistanceTo(point) <= _tolerance)
      return vertex;
  return nullptr;
}

QRVEdge* QRVMapImages::Coinciding(const QRVEdge& source, const QRVVertex* start, const QRVVertex* end,
                                  const std::vector<QRVMathPoint>& probes) const {
  // An opened edge gets a new image on each call, though its end vertices may still be joined.
  if (_apart.contains(&source)) return nullptr;
  for (QRVCell* image : ImagesOf(source)) {
    const auto edge = static_cast<QRVEdge*>(image);
    // Ends are compared as objects, so they must have been joined before this call.
    if (edge->GetVertex(QRVEdge::Start) != start || edge->GetVertex(QRVEdge::End) != end) continue;
    if (std::all_of(probes.begin(), probes.end(),
                    [&](const QRVMathPoint& probe) { return DistanceToCurve(*edge, probe) <= _tolerance; }))
      return edge;
  }
  return nullptr;
}

const std::vector<QRVCell*>& QRVMapImages::ImagesOf(const QRVCell& source) const {
  // A shared empty list lets the method return a reference for a cell without images.
  static const std::vector<QRVCell*> none;
  const auto found = _images.find(&source);
  return found == _images.end() ? none : found->second;
}

QRVVertex* QRVMapImages::Vertex(QRVVertex& source, const QRVMapCarrier& carrier) {
  const QRVMathPoint point = carrier.Map(source.GetMathPoint());
  if (QRVVertex* known = Coinciding(source, point)) return known;
  QRVVertex* image = _result.CreateVertex(point);
  Record(source, *image);
  return image;
}

QRVEdge* QRVMapImages::Edge(QRVEdge& source, const QRVMapCarrier& carrier, const QRVFace* face,
                            const QRVMapSurfaceImage* context) {
  // The ends come first because the search for an earlier edge compares their images by identity.
  QRVVertex* start = Vertex(*source.GetVertex(QRVEdge::Start), carrier);
  QRVVertex* end = Vertex(*source.GetVertex(QRVEdge::End), carrier);
  std::vector<QRVMathPoint> probes;
  for (const double ratio : kProbes) probes.push_back(carrier.Map(PointAt(source, ratio)));
  QRVEdge* image = Coinciding(source, start, end, probes);
  if (!image) {
    short sign;
    QRVEdgeCurve* sourceCurve = source.GetEdgeCurve(&sign);
    const QRVCrvLimits range = source.GetParamRange();
    QRVGeoFactory& factory = *_result.GetFactory();
    const QRVPCurve* onFace = face ? source.GetPCurve(*face) : nullptr;
    // The carrier may give an exact curve; without one the image is sampled through the carrier.
    const std::optional<QRVMapCurveImage> exact =
        carrier.MapCurve(factory, *sourceCurve->GetCurve(), range, context, onFace);
    const QRVMapCurveImage curve =
        exact ? *exact : QRVMapSampling::Curve(factory, *sourceCurve->GetCurve(), range, carrier);
    // Sharing one vertex isn't enough to collapse: a full circle also starts and ends at one
    // vertex but keeps its length. No image is recorded for a collapsed edge, though its vertex
    // stays.
    if (start == end && curve.curve->GetLength(curve.range) <= _tolerance) return nullptr;
    QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*curve.curve, curve.range);
    if (curve.pcurve) edgeCurve->AddPCurve(*curve.pcurve);
    image = _result.CreateEdge();
    image->SetEdgeCurve(*edgeCurve, sign);
    // With a negative sign the edge runs against its curve: on the range 0 to 10 it starts at 10
    // and ends at 0.
    const bool rising = sign > 0;
    image->SetVertex(QRVEdge::Start, *start, rising ? curve.range.GetLow() : curve.range.GetHigh());
    image->SetVertex(QRVEdge::End, *end, rising ? curve.range.GetHigh() : curve.range.GetLow());
    // Remembered for later calls, when another face reaches this image and wants to add its own
    // p-curve.
    if (curve.sameParameter) _sameParameter.insert(image);
    Record(source, *image);
  }
  // An image of the same parameters takes the face's p-curve as it is.
  if (face && context && context->sameParameters && _sameParameter.contains(image) &&
      !image->GetEdgeCurve()->FindPCurve(*context->surface))
    if (const QRVPCurve* pcurve = source.GetPCurve(*face)) {
      // The copied p-curve fits only if curve and surface both kept their parameters. The new
      // p-curve owns its copy of the kernel curve, and the search above prevents a second one on
      // the same surface.
      auto kernel = std::make_unique<QRVKernelCurve>(pcurve->Kernel());
      image->GetEdgeCurve()->AddPCurve(
          *_result.GetFactory()->Make<QRVPCurve>(std::move(kernel), pcurve->GetLimits(), *context->surface));
    }
  return image;
}

QRVFace* QRVMapImages::Face(QRVFace& source, const QRVMapCarrier& carrier) {
  QRVGeoFactory& factory = *_result.GetFactory();
  // The surface must exist before the edges, which receive it as their context and may lay
  // p-curves on it.
  const std::optional<QRVMapSurfaceImage> exact = carrier.MapSurface(factory, source);
  const QRVMapSurfaceImage surface = exact ? *exact : QRVMapSampling::Surface(factory, source, carrier);
  if (!surface.sameParameters) TakeTheTurnOfTheImage(*surface.surface, source, carrier);
  Loops loops;
  for (const auto& sourceLoop : LoopsOf(source)) {
    std::vector<SignedEdge> edges;
    for (const auto& [edge, sign] : sourceLoop)
      if (QRVEdge* image = Edge(*edge, carrier, &source, &surface)) edges.push_back({image, sign});
    // Collapsed edges drop out of their loop, and a loop left with no edges drops out of the face.
    if (!edges.empty()) loops.push_back(std::move(edges));
  }
  if (loops.empty()) return nullptr;
  // Since shared edges are already joined, the same edges, signs and order identify an earlier
  // image; surfaces aren't compared.
  for (QRVCell* known : ImagesOf(source))
    if (LoopsOf(*static_cast<QRVFace*>(known)) == loops) return static_cast<QRVFace*>(known);

  QRVFace* image = _result.CreateFace();
  for (const auto& edges : loops) {
    QRVLoop* loop = _result.CreateLoop();
    for (const auto& [edge, sign] : edges) loop->AddCell(*edge, sign);
    image->AddLoop(*loop);
  }
  image->SetSurface(*surface.surface, ImageSign(source, carrier, *surface.surface));
  // The limits are taken from the finished image, so its loops and surface must be in place first.
  // They replace the rough box set before the edges were made.
  if (!surface.sameParameters && !surface.surface->IsATypeOf(QRVTypeCode::Plane))
    surface.surface->SetLimits(image->GetLimits());
  Record(source, *image);
  return image;
}

QRVCell* QRVMapImages::Adopt(QRVCell& source, QRVCell& image) {
  // Answers the earlier cell that took the place of an adopted one, or null if it was kept.
  const auto replacement = [&](const QRVCell* cell) -> QRVCell* {
    const auto found = _replaced.find(cell);
    return found == _replaced.end() ? nullptr : found->second;
  };
  QRVCell* kept = &image;
  if (auto* vertex = dynamic_cast<QRVVertex*>(&image)) {
    if (QRVVertex* known = Coinciding(static_cast<const QRVVertex&>(source), vertex->GetMathPoint()))
      kept = known;
  } else if (auto* edge = dynamic_cast<QRVEdge*>(&image)) {
    // The ends are exchanged before the search below, which would otherwise miss an earlier edge
    // on the joined vertices. The parameters on the curve stay as they are.
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (auto* other = static_cast<QRVVertex*>(replacement(edge->GetVertex(side))))
        edge->SetVertex(side, *other, edge->GetParam(side));
    std::vector<QRVMathPoint> probes;
    for (const double ratio : kProbes) probes.push_back(PointAt(*edge, ratio));
    if (QRVEdge* known = Coinciding(static_cast<const QRVEdge&>(source), edge->GetVertex(QRVEdge::Start),
                                    edge->GetVertex(QRVEdge::End), probes))
      kept = known;
  } else if (auto* face = dynamic_cast<QRVFace*>(&image)) {
    // A face isn't replaced by an earlier one; just the edges in its loops are exchanged.
    for (QRVLoop* loop : face->GetLoops())
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign;
        QRVEdge* edge = loop->GetEdge(position, &sign);
        auto* other = static_cast<QRVEdge*>(replacement(edge));
        if (!other) continue;
        // Both edges already use joined vertices, so comparing the start vertices tells whether
        // they run the same way.
        const bool same = other->GetVertex(QRVEdge::Start) == edge->GetVertex(QRVEdge::Start);
        // The replacement goes in at the same position, which keeps the order of the loop and lets
        // the walk continue.
        loop->RemoveCell(*edge);
        loop->AddCell(*other, static_cast<short>(same ? sign : -sign), position);
      }
  }
  if (kept != &image) {
    // Faces and edges adopted later look up this entry, hence the boundary-first order.
    _replaced[&image] = kept;
    return kept;
  }
  const auto& known = ImagesOf(source);
  // An image adopted twice is recorded once.
  if (std::find(known.begin(), known.end(), &image) == known.end()) Record(source, image);
  return &image;
}
