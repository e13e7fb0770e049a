// The closing edge of one pair: from the copied start vertex S to the copied end vertex E, a segment or,
// across a turn of the expected radius, a half circle that leaves S the way its edge arrives there. Parts
// stored below a level draw the edge in the parameter space of the one face that the gap crosses.
#include <cmath>

#include "QRVCXZLPTopExtrapol.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMathPlane.h"
#include "QRVPoint.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

constexpr short ClosingEdgeOrientation = QRVDomain::Undetermined;

QRVEdge* FirstEdgeAt(const QRVVertex* vertex, const QRVBody* body) {
  if (!vertex || !body) return nullptr;
  const QRVList<QRVCellAbove> above = vertex->GetCellsAbove(body);
  return above.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(above[1].cell);
}

void AddOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (!list.Locate(cell)) list.Append(cell);
}

// The edge over the edge curve from S to E, in the copy.
QRVEdge* EdgeOn(QRVBody& copy, QRVEdgeCurve& curve, const QRVCrvLimits& limits, QRVVertex& S, QRVVertex& E) {
  QRVEdge* edge = copy.CreateEdge();
  edge->SetEdgeCurve(curve, 1);
  edge->SetVertex(QRVEdge::Start, S, limits.GetLow());
  edge->SetVertex(QRVEdge::End, E, limits.GetHigh());
  return edge;
}

}  // namespace

// The faces of the support around a vertex that lies on exactly one support cell, leaving out those under
// the vertex's own edge; otherwise the cells it lies on, and the gap is then drawn in space.
static QRVListPtrQRVCell FacesAround(const QRVVertex& vertex, const QRVEdge* ownEdge, const QRVBody& support,
                                     bool& single) {
  QRVListPtrQRVCell carriers = vertex.GetCarriers(&support);
  single = carriers.Size() == 1;
  if (!single) return carriers;
  QRVListPtrQRVCell faces;
  try {
    for (const QRVCellAbove& above : carriers[1]->GetCellsAbove(&support)) {
      if (above.cell->GetDimension() == 2) {
        AddOnce(faces, above.cell);
        continue;
      }
      for (const QRVCellAbove& face : above.cell->GetCellsAbove(&support)) AddOnce(faces, face.cell);
    }
  } catch (const QRVException&) {
    faces.RemoveAll();
  }
  if (ownEdge)
    for (QRVCell* under : ownEdge->GetCarriers(&support)) faces.RemoveValue(under);
  return faces;
}

QRVEdge* QRVCXZLPTopExtrapol::BuildInFace(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair,
                                          short level) {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) Fail(__LINE__);
  QRVEdge* ES = FirstEdgeAt(S, run.copy.Get());
  QRVEdge* EE = FirstEdgeAt(E, run.copy.Get());
  bool lying = true, single = true;

  const QRVListPtrQRVCell aroundS = FacesAround(*S, ES, *_support, single);
  if (!single) _generalConstruction = 1, lying = false;
  const QRVListPtrQRVCell aroundE = FacesAround(*E, EE, *_support, single);
  if (!single) _generalConstruction = 1, lying = false;

  QRVListPtrQRVCell candidates;
  if (aroundS.IsEmpty())
    candidates = aroundE;
  else if (!aroundE.IsEmpty())
    candidates = QRVListPtrQRVCell(QRVCell::GetCommonCells(aroundS, aroundE, 2));
  else
    candidates = aroundS;
  if (candidates.Size() != 1) return BuildGeneral(run, S, E, pair, level);

  auto* F = dynamic_cast<QRVFace*>(candidates[1]);
  QRVSurface* surface = F ? F->GetSurface() : nullptr;
  if (!surface) return nullptr;
  const QRVSurParam from = surface->GetParam(S->GetMathPoint());
  const QRVSurParam to = surface->GetParam(E->GetMathPoint());
  QRVPCurve* pline = factory->CreatePCurveLine(*surface, from, to);
  if (!pline) return nullptr;
  const QRVCrvLimits limits = pline->GetLimits();
  QRVEdgeCurve* curve = factory->CreateEdgeCurve(*pline, limits, factory->GetTolerance().GetResolution());
  QRVPoint* startPoint = factory->CreatePointOnEdgeCurve(*curve, limits.GetLow());
  QRVPoint* endPoint = factory->CreatePointOnEdgeCurve(*curve, limits.GetHigh());
  if (QRVMacroPoint* point = S->GetPoint()) point->AddPoint(*startPoint);
  if (QRVMacroPoint* point = E->GetPoint()) point->AddPoint(*endPoint);

  QRVEdge* edge = EdgeOn(*run.copy, *curve, limits, *S, *E);
  if (lying) edge->AddCarrier(*F);

  QRVCrvParam onStartEdge;
  if (!ES || S->GetParamOnEdge(*ES, onStartEdge) < 0 || !_cells.Locate(ES)) return nullptr;
  _cells.Append(edge);
  _orientations.Append(ClosingEdgeOrientation);
  QRVListPtrQRVGeometry parents;
  parents.Append(ES);
  if (EE) parents.Append(EE);
  _ownJournal->ReportCreation(parents, edge);
  return edge;
}

// A turn: the gap is square to the start edge and as wide as the expected diameter. The half circle
// starts along the direction in which the start edge arrives at S, so the closed wire runs on smoothly.
QRVCurve* QRVCXZLPTopExtrapol::ClosingCurve(const QRVEdge& startEdge, const QRVVertex& S,
                                            const QRVMathPoint& P1, const QRVMathPoint& P2, short level) {
  QRVGeoFactory* factory = GetFactory();
  QRVCrvParam p1;
  S.GetParamOnEdge(startEdge, p1);
  const QRVMathVector T1 = startEdge.GetTangent(p1);
  const QRVMathVector D = P2 - P1;
  QRVCurve* curve = nullptr;
  if (level >= HalfCircleLevel && D.IsOrthogonal(T1)) {
    const QRVMathPoint M0((P1.GetX() + P2.GetX()) / 2, (P1.GetY() + P2.GetY()) / 2,
                          (P1.GetZ() + P2.GetZ()) / 2);
    const double r = P1.DistanceTo(M0);
    if (std::fabs(_maxDistance - r) <= factory->GetTolerance().GetResolution()) {
      const double s = startEdge.GetVertex(QRVEdge::Start) == &S ? -1 : 1;
      const QRVMathVector Ts = s * T1;
      const QRVMathVector V = P1 - M0, W = P2 - M0;
      const QRVMathVector A = V ^ Ts;
      const double alpha = V.GetAngleTo(W, A);
      try {
        curve = factory->CreateCircle(QRVMathPlane(M0, V, Ts), r, 0, alpha);
      } catch (const QRVException&) {
        factory->Remove(curve);
        curve = nullptr;
      }
    }
  }
  if (!curve) try {
      curve = factory->CreateLine(P1, P2);
    } catch (const QRVException&) {
      curve = nullptr;
    }
  if (!curve) Fail(__LINE__);
  return curve;
}

QRVEdge* QRVCXZLPTopExtrapol::BuildGeneral(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair,
                                           short level) {
  _generalConstruction = 1;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) Fail(__LINE__);
  QRVEdge* ES = FirstEdgeAt(S, run.copy.Get());
  QRVEdge* EE = FirstEdgeAt(E, run.copy.Get());
  if (!ES || !EE) Fail(__LINE__);

  QRVCurve* curve = ClosingCurve(*ES, *S, S->GetMathPoint(), E->GetMathPoint(), level);
  QRVEdgeCurve* edgeCurve = nullptr;
  QRVPoint *startPoint = nullptr, *endPoint = nullptr;
  QRVEdge* edge = nullptr;
  try {
    const QRVCrvLimits limits = curve->GetLimits();
    edgeCurve = factory->CreateEdgeCurve(*curve, limits, factory->GetTolerance().GetResolution());
    if (!edgeCurve) Fail(__LINE__);
    startPoint = factory->CreatePointOnEdgeCurve(*edgeCurve, limits.GetLow());
    endPoint = factory->CreatePointOnEdgeCurve(*edgeCurve, limits.GetHigh());
    if (!startPoint || !endPoint) Fail(__LINE__);
    QRVMacroPoint* startMacro = S->GetPoint();
    QRVMacroPoint* endMacro = E->GetPoint();
    if (!startMacro || !endMacro) Fail(__LINE__);
    startMacro->AddPoint(*startPoint);
    endMacro->AddPoint(*endPoint);
    edge = EdgeOn(*run.copy, *edgeCurve, limits, *S, *E);
  } catch (const QRVException&) {
    for (QRVGeometry* made :
         std::initializer_list<QRVGeometry*>{curve, startPoint, endPoint, edge, edgeCurve})
      factory->Remove(made);
    return nullptr;
  }
  _cells.Append(edge);
  _orientations.Append(ClosingEdgeOrientation);
  QRVListPtrQRVGeometry ends;
  ends.Append(pair.start);
  ends.Append(pair.end);
  _ownJournal->ReportCreation(ends, edge);
  return edge;
}
