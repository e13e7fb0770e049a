// Faces over a parameter box of a surface. The border runs along the iso-curves of the box, which the kernel
// gives as lines and circles on planes, cylinders and cones, so the edges stay analytic.
//
// The box is cut where it covers a full turn of a closed direction: each cell of the cut is a face of its
// own, on a surface object of its own, and the faces share the edges between them. A border iso-curve that
// shrinks to a point, as at the apex of a cone, gives no edge.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <cmath>
#include <map>

#include "QRVCellBuild.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopMakers.h"

namespace {

const double Resolution = QRVGetDefaultTolerance().GetResolution();
// How far the old skin reaches beyond the box it covers.
constexpr double OldSkinMarginInResolutions = 10;
constexpr double OldSkinMarginRatio = 0.01;
const double ModelSize = QRVGetDefaultTolerance().GetModelSize();

// The breaks of one direction of the box: its ends, and the middle of a full turn.
std::vector<double> Breaks(double low, double high, bool periodic, double period) {
  if (periodic && high - low >= period - QRVGetDefaultTolerance().EpsgForLengthTest())
    return {low, (low + high) / 2, high};
  return {low, high};
}

class SkinBuilder {
 public:
  SkinBuilder(QRVBody& body, QRVSurface& surface, const QRVJournalWriter& journal)
      : _body(body), _surface(surface), _kernel(surface.Kernel().surface), _journal(journal) {}

  std::vector<QRVFace*> Build(const QRVSurLimits& limits) {
    double u0, u1, v0, v1;
    limits.GetExtremities(u0, u1, v0, v1);
    if (!(u1 - u0 > 0) || !(v1 - v0 > 0)) QRV_OPERATOR_FAIL(DegenerateSurface);
    const auto us = Breaks(u0, u1, _kernel->IsUPeriodic(), _kernel->IsUPeriodic() ? _kernel->UPeriod() : 0);
    const auto vs = Breaks(v0, v1, _kernel->IsVPeriodic(), _kernel->IsVPeriodic() ? _kernel->VPeriod() : 0);
    std::vector<QRVFace*> faces;
    for (std::size_t j = 0; j + 1 < vs.size(); ++j)
      for (std::size_t i = 0; i + 1 < us.size(); ++i)
        faces.push_back(Cell(us[i], us[i + 1], vs[j], vs[j + 1]));
    return faces;
  }

 private:
  // One face of the box, its border counter-clockwise in (u, v) and so on its left about the natural normal.
  QRVFace* Cell(double u0, double u1, double v0, double v1) {
    QRVSurface* surface = &_surface;
    if (_made++) {
      surface = _body.GetFactory()->CreateTransformedSurface(_surface);
      surface->SetLimits(QRVSurLimits(u0, u1, v0, v1));
    }
    std::vector<QRVSignedEdge> border;
    Append(border, *surface, false, v0, Iso(false, v0, u0, u1), 1);
    Append(border, *surface, true, u1, Iso(true, u1, v0, v1), 1);
    Append(border, *surface, false, v1, Iso(false, v1, u0, u1), -1);
    Append(border, *surface, true, u0, Iso(true, u0, v0, v1), -1);
    if (border.size() < 2) QRV_OPERATOR_FAIL(DegenerateSurface);
    QRVFace* face = QRVCellBuild::Face(_body, *surface, 1, {QRVCellBuild::Loop(_body, border)});
    _journal.Created({&_surface}, face);
    return face;
  }

  // The edge joins the border with its p-curve on this face's surface, which is known exactly: on a turn cut
  // in two, the edge at the cut is u = 0 on one half and u = 2 pi on the other.
  void Append(std::vector<QRVSignedEdge>& border, QRVSurface& surface, bool isoU, double value, QRVEdge* edge,
              short sign) {
    if (!edge) return;
    QRVEdgeCurve& curve = *edge->GetEdgeCurve();
    if (!curve.FindPCurve(surface))
      curve.AddPCurve(*_body.GetFactory()->CreateIsoCurve(surface, isoU, value));
    border.push_back({edge, sign});
  }

  QRVVertex* VertexAt(double u, double v) {
    const QRVMathPoint point = FromKernel(_kernel->Value(u, v));
    for (QRVVertex* vertex : _vertices)
      if (vertex->GetMathPoint().DistanceTo(point) <= Resolution) return vertex;
    return _vertices.emplace_back(_body.CreateVertex(point));
  }

  // The edge along u = value (isoU) or v = value, over [low, high] of the other parameter; the same edge when
  // a neighbour or the other end of a turn asks for it again; null where it shrinks to a point.
  QRVEdge* Iso(bool isoU, double value, double low, double high) {
    QRVVertex* start = isoU ? VertexAt(value, low) : VertexAt(low, value);
    QRVVertex* end = isoU ? VertexAt(value, high) : VertexAt(high, value);
    Handle(Geom_Curve) curve = QRV_KERNEL(isoU ? _kernel->UIso(value) : _kernel->VIso(value));
    const QRVMathPoint middle = FromKernel(curve->Value((low + high) / 2));
    if (start == end && start->GetMathPoint().DistanceTo(middle) <= Resolution) return nullptr;
    for (QRVEdge* edge : _edges)
      if (edge->GetVertex(QRVEdge::Start) == start && edge->GetVertex(QRVEdge::End) == end &&
          edge->GetOwnPoint().DistanceTo(middle) <= Resolution)
        return edge;
    QRVCurve* wrapped = QRVKernelBridge::CurveOf(*_body.GetFactory(), curve, low, high);
    QRVEdge* edge = QRVCellBuild::Edge(_body, *wrapped, {low, high}, *start, *end);
    _journal.Created({&_surface}, edge);
    return _edges.emplace_back(edge);
  }

  QRVBody& _body;
  QRVSurface& _surface;
  Handle(Geom_Surface) _kernel;
  const QRVJournalWriter& _journal;
  std::vector<QRVVertex*> _vertices;
  std::vector<QRVEdge*> _edges;
  int _made = 0;
};

// The surface's own limits, within the model size.
QRVSurLimits ClippedLimits(const QRVSurLimits& limits) {
  double u0, u1, v0, v1;
  limits.GetExtremities(u0, u1, v0, v1);
  return {std::max(u0, -ModelSize), std::min(u1, ModelSize), std::max(v0, -ModelSize),
          std::min(v1, ModelSize)};
}

QRVTopData* Data(QRVTopData&& data) { return &data; }

}  // namespace

QRVFaceOperator::QRVFaceOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVSurface* surface,
                                 const QRVSurLimits* limits)
    : QRVTopOperator(factory, topData), _surface(surface), _hasLimits(limits != nullptr) {
  if (limits) _limits = *limits;
}

QRVFaceOperator::QRVFaceOperator(QRVGeoFactory* factory, QRVSurface* surface, QRVBody*, int freezeMode,
                                 QRVKBWJournalList* journal)
    : QRVTopOperator(factory, Data(QRVTopData(nullptr, journal))), _surface(surface) {
  SetFreezeMode(freezeMode ? QRVBodyFreezeOn : QRVBodyFreezeOff);
}

int QRVFaceOperator::RunOperator() {
  if (!_surface) QRV_OPERATOR_FAIL(NullInput);
  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  const auto faces = SkinBuilder(*body, *_surface, journal)
                         .Build(_hasLimits ? _limits : ClippedLimits(_surface->GetLimits()));
  body->AddDomain(*QRVCellBuild::Shell(*body, faces));
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVFaceOperator* QRVCreateTopSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVSurface* surface,
                                  const QRVSurLimits* limits) {
  return new QRVFaceOperator(factory, topData, surface, limits);
}

QRVFaceOperator* QRVCreateTopOldSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVPlane* plane,
                                     const QRVMathBox& box) {
  if (!plane || box.IsEmpty()) return new QRVFaceOperator(factory, topData, nullptr);
  const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
  QRVMathBox uv;
  for (int corner = 0; corner < 8; ++corner) {
    const QRVMathPoint point(corner & 1 ? high.GetX() : low.GetX(), corner & 2 ? high.GetY() : low.GetY(),
                             corner & 4 ? high.GetZ() : low.GetZ());
    const QRVSurParam param = plane->GetParam(point);
    uv.AddInBox(QRVMathPoint(param.GetParamU(), param.GetParamV(), 0));
  }
  // The rectangle reaches beyond the box, so that its border never comes within the resolution of what
  // the box holds: a body's box is only the resolution wider than the body, and a cut by a skin whose
  // border touches a face would follow that border. A box seen edge-on still gives a face.
  const double margin = std::max(OldSkinMarginInResolutions * Resolution,
                                 OldSkinMarginRatio * uv.GetLow().DistanceTo(uv.GetHigh()));
  const QRVSurLimits limits(uv.GetLow().GetX() - margin, uv.GetHigh().GetX() + margin,
                            uv.GetLow().GetY() - margin, uv.GetHigh().GetY() + margin);
  return new QRVFaceOperator(factory, topData, plane, &limits);
}
