#include "QRVRuledFace.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <algorithm>
#include <memory>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVSheetGeometry.h"
#include "QRVSurface.h"

short QRVSignFor(const QRVSurface& surface, const QRVMathPoint& point, const QRVMathVector& direction) {
  return surface.EvalNormal(surface.GetParam(point)) * direction >= 0 ? 1 : -1;
}

QRVVertex* QRVOtherVertex(const QRVEdge& edge, const QRVVertex& vertex) {
  return edge.GetVertex(edge.GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::End : QRVEdge::Start);
}

namespace {
// The loop near edge, end ruling, far edge, start ruling; reversed when the face would lie to its right.
QRVHalfEdgeLoop RulingLoop(const QRVRuling& ruling, const QRVFace& face) {
  QRVVertex* start = ruling.nearEdge->GetVertex(QRVEdge::Start);
  QRVVertex* end = ruling.nearEdge->GetVertex(QRVEdge::End);
  QRVHalfEdgeLoop loop{{ruling.nearEdge, 1}, QRVLeaving(*ruling.atEnd, *end)};
  QRVVertex* farEnd = QRVOtherVertex(*ruling.atEnd, *end);
  if (!ruling.farPieces.empty()) {
    // From the far end, each piece leaves the vertex where the one before arrived.
    std::vector<QRVEdge*> left = ruling.farPieces;
    QRVVertex* at = farEnd;
    while (!left.empty()) {
      const auto next = std::find_if(left.begin(), left.end(), [at](const QRVEdge* piece) {
        return piece->GetVertex(QRVEdge::Start) == at || piece->GetVertex(QRVEdge::End) == at;
      });
      if (next == left.end()) break;
      loop.push_back(QRVLeaving(**next, *at));
      at = QRVOtherVertex(**next, *at);
      left.erase(next);
    }
  } else if (ruling.farEdge) {
    loop.push_back(QRVLeaving(*ruling.farEdge, *farEnd));
  }
  loop.push_back(QRVLeaving(*ruling.atStart, *QRVOtherVertex(*ruling.atStart, *start)));

  // The face lies to the left: at the near edge's start, own normal x T points across the thickness.
  const QRVMathPoint from = start->GetMathPoint();
  const QRVMathVector across = QRVOtherVertex(*ruling.atStart, *start)->GetMathPoint() - from;
  const QRVMathVector own = face.GetOwnNormal(face.GetSurface()->GetParam(from));
  const QRVMathVector tangent = ruling.nearEdge->GetTangent(ruling.nearEdge->GetParam(QRVEdge::Start));
  if ((own ^ tangent) * across >= 0) return loop;
  QRVHalfEdgeLoop reversed{loop.front().Reversed()};
  for (auto half = loop.rbegin(); half + 1 != loop.rend(); ++half) reversed.push_back(half->Reversed());
  return reversed;
}
// A thickness edge of a wall ruled as a spline runs along the ruling at its near vertex, which joins the
// points of the near and far curves of equal parameter: its p-curve is that ruling's segment in the
// surface's parameter plane, run as the edge runs. A projection would find none where the near vertex was
// put at its foot on a carrier edge, up to the resolution beyond the end of the near curve and so off the
// surface, which ends there.
void LayOnItsRuling(QRVEdge& thickness, const QRVRuling& ruling, int side, QRVSurface& surface) {
  QRVEdgeCurve& edgeCurve = *thickness.GetEdgeCurve();
  if (edgeCurve.FindPCurve(surface)) return;
  const QRVCrvParam t = ruling.nearEdge->GetParam(side);
  const QRVSurParam nearEnd = surface.GetParam(ruling.nearEdge->GetEdgeCurve()->Eval(t));
  const QRVSurParam farEnd = surface.GetParam(ruling.farEdge->GetEdgeCurve()->Eval(t));
  const QRVCrvLimits range = thickness.GetParamRange();
  const bool fromNear = thickness.GetVertex(thickness.GetSign() > 0 ? QRVEdge::Start : QRVEdge::End) ==
                        ruling.nearEdge->GetVertex(side);
  const QRVSurParam& low = fromNear ? nearEnd : farEnd;
  const QRVSurParam& high = fromNear ? farEnd : nearEnd;
  TColgp_Array1OfPnt2d poles(1, 2);
  poles(1) = gp_Pnt2d(low.GetParamU(), low.GetParamV());
  poles(2) = gp_Pnt2d(high.GetParamU(), high.GetParamV());
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = range.GetLow(), knots(2) = range.GetHigh();
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities.Init(2);
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = new Geom2d_BSplineCurve(poles, knots, multiplicities, 1);
  edgeCurve.AddPCurve(*thickness.GetFactory()->Make<QRVPCurve>(std::move(kernel), range, surface));
}

void LayOnRulings(const QRVRuling& ruling, QRVSurface& surface) {
  if (!ruling.farEdge || Handle(Geom_BSplineSurface)::DownCast(surface.Kernel().surface).IsNull()) return;
  LayOnItsRuling(*ruling.atStart, ruling, QRVEdge::Start, surface);
  LayOnItsRuling(*ruling.atEnd, ruling, QRVEdge::End, surface);
}
}  // namespace

QRVFace* QRVRuledFace(QRVBody& maker, const QRVRuling& ruling, const QRVMathVector& inwards,
                      QRVSurface* surface) {
  QRVVertex* start = ruling.nearEdge->GetVertex(QRVEdge::Start);
  const QRVMathPoint farPoint = QRVOtherVertex(*ruling.atStart, *start)->GetMathPoint();
  if (!surface) surface = QRVRuledSurface(*ruling.nearEdge, ruling.farEdge, farPoint);
  LayOnRulings(ruling, *surface);
  const QRVMathPoint middle = QRVMidPoint(*ruling.nearEdge);
  QRVFace* face = maker.CreateFace();
  face->SetSurface(*surface, QRVSignFor(*surface, middle, inwards));
  face->AddLoop(*QRVNewLoop(maker, RulingLoop(ruling, *face)));
  return face;
}
