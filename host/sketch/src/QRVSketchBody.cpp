// The body that each update makes of a sketch: one wire per connected chain of curves, in the order of
// each chain's earliest curve and in that curve's direction, starting at the chain's start; one vertex
// domain per free point.
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFeatureContainer.h"
#include "QRVGeoFactory.h"
#include "QRVNaming.h"
#include "QRVSketchImpl.h"
#include "QRVTolerance.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

double Resolution() { return QRVGetDefaultTolerance().GetResolution(0); }

bool Meet(const QRVMathPoint2D& a, const QRVMathPoint2D& b) { return a.DistanceTo(b) <= Resolution(); }

double LengthOf(QRVSketchElementImpl* curve) {
  if (curve->kind == QRV2DKind::Line) return curve->GetStartPoint().DistanceTo(curve->GetEndPoint());
  return std::fabs(curve->sweep) * curve->radius;
}

// The curves that the body holds, in creation order.
std::vector<QRVSketchElementImpl*> DrawnCurves(const QRVSketchImpl& sketch) {
  std::vector<QRVSketchElementImpl*> curves;
  for (QRVSketchElementImpl* element : sketch.Elements())
    if (element->kind != QRV2DKind::Point && !element->construction && !sketch.IsAxisLine(element) &&
        LengthOf(element) >= Resolution())
      curves.push_back(element);
  return curves;
}

struct Piece {
  QRVSketchElementImpl* curve;
  bool forward;
  QRVMathPoint2D Start() const { return forward ? curve->GetStartPoint() : curve->GetEndPoint(); }
  QRVMathPoint2D End() const { return forward ? curve->GetEndPoint() : curve->GetStartPoint(); }
};
using Chain = std::vector<Piece>;

// The first unused open curve with an end at the point, run so that it leaves it (leaving) or reaches it.
std::optional<Piece> Neighbour(const std::vector<QRVSketchElementImpl*>& curves, std::set<const void*>& used,
                               const QRVMathPoint2D& at, bool leaving) {
  for (QRVSketchElementImpl* curve : curves) {
    if (used.contains(curve) || curve->kind == QRV2DKind::Circle) continue;
    const bool startsThere = Meet(curve->GetStartPoint(), at);
    const bool endsThere = Meet(curve->GetEndPoint(), at);
    if (!startsThere && !endsThere) continue;
    used.insert(curve);
    return Piece{curve, leaving ? startsThere : endsThere};
  }
  return std::nullopt;
}

std::vector<Chain> Chains(const std::vector<QRVSketchElementImpl*>& curves) {
  std::vector<Chain> chains;
  std::set<const void*> used;
  for (QRVSketchElementImpl* first : curves) {
    if (used.contains(first)) continue;
    used.insert(first);
    Chain chain{{first, true}};
    if (first->kind != QRV2DKind::Circle) {
      while (!Meet(chain.back().End(), chain.front().Start()))
        if (auto next = Neighbour(curves, used, chain.back().End(), true))
          chain.push_back(*next);
        else
          break;
      while (!Meet(chain.back().End(), chain.front().Start()))
        if (auto previous = Neighbour(curves, used, chain.front().Start(), false))
          chain.insert(chain.begin(), *previous);
        else
          break;
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

// The curve in space, running as the piece was drawn; the wire's sign runs it the way of the chain.
QRVCurve* CurveOf(QRVSketchImpl& sketch, QRVGeoFactory& factory, const Piece& piece) {
  QRVSketchElementImpl* curve = piece.curve;
  if (curve->kind == QRV2DKind::Line)
    return factory.CreateLine(sketch.ToSpace(curve->GetStartPoint()), sketch.ToSpace(curve->GetEndPoint()));
  // A clockwise arc runs counter-clockwise about the reversed normal, where its angles change sign.
  const bool clockwise = curve->sweep < 0;
  const QRVMathPlane plane(sketch.ToSpace(curve->center), sketch.H(),
                           clockwise ? -1.0 * sketch.V() : sketch.V());
  if (curve->kind == QRV2DKind::Circle) return factory.CreateCircle(plane, curve->radius);
  double start = std::fmod(clockwise ? -curve->startAngle : curve->startAngle, fullTurn);
  if (start < 0) start += fullTurn;
  return factory.CreateCircle(plane, curve->radius, start, start + std::fabs(curve->sweep));
}

// The names of the sketch's cells in its scope: the persistent number of the curve or point behind
// each, with the infos 1 and 2 on the halves of a circle.
using CellNames = std::map<const QRVCell*, std::string>;

std::string NumberOf(QRVSpecObjectImpl* element) { return element ? std::to_string(element->Number()) : "?"; }

void NameWire(const QRVWire& wire, const Chain& chain, CellNames& names) {
  int position = 1;
  for (const Piece& piece : chain) {
    const bool halves = piece.curve->kind == QRV2DKind::Circle;
    QRVSketchElementImpl* from = piece.forward ? piece.curve->start.Get() : piece.curve->end.Get();
    QRVSketchElementImpl* to = piece.forward ? piece.curve->end.Get() : piece.curve->start.Get();
    for (int half = 1; half <= (halves ? 2 : 1) && position <= wire.GetCellCount(); ++half, ++position) {
      names[wire.GetEdge(position)] = NumberOf(piece.curve) + (halves ? "," + std::to_string(half) : "");
      if (!halves) {
        names.try_emplace(wire.GetVertex(position - 1), NumberOf(from));
        names[wire.GetVertex(position)] = NumberOf(to);
      }
    }
  }
}

QRVBody* WireOf(QRVSketchImpl& sketch, QRVGeoFactory& factory, const Chain& chain) {
  std::vector<QRVCurve*> curves;
  std::vector<short> signs;
  for (const Piece& piece : chain) {
    curves.push_back(CurveOf(sketch, factory, piece));
    signs.push_back(piece.forward ? 1 : -1);
  }
  QRVTopData data;
  std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(&factory, &data, static_cast<int>(curves.size()),
                                                         curves.data(), nullptr, signs.data()));
  wire->Run();
  return wire->GetResult();
}

// Points that no curve uses and that are no construction.
std::vector<QRVSketchElementImpl*> FreePoints(const QRVSketchImpl& sketch) {
  std::set<const void*> used;
  for (QRVSketchElementImpl* element : sketch.Elements()) {
    used.insert(element->start.Get());
    used.insert(element->end.Get());
  }
  std::vector<QRVSketchElementImpl*> points;
  for (QRVSketchElementImpl* element : sketch.Elements())
    if (element->kind == QRV2DKind::Point && !element->construction && !used.contains(element))
      points.push_back(element);
  return points;
}

void AddDomains(QRVBody& body, QRVBody* from) {
  if (!from) return;
  for (QRVDomain* domain : from->GetDomains()) body.AddDomain(*domain);
}

// Solves the sketch and stores a new body on it.
class QRVSketchBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVSketchBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    QRVSketchImpl* sketch = QRVSketchImpl::From(this);
    QRVGeoFactory* factory = QRVIPrtContainer_var(sketch->Container())->GetGeometricContainer();
    QRVSolveSketch(*sketch);
    QRVBody* body = factory->CreateBody();
    CellNames names;
    for (const Chain& chain : Chains(DrawnCurves(*sketch))) {
      QRVBody* wire = WireOf(*sketch, *factory, chain);
      AddDomains(*body, wire);
      if (auto* domain = wire ? dynamic_cast<QRVWire*>(wire->GetDomain(1)) : nullptr)
        NameWire(*domain, chain, names);
    }
    for (QRVSketchElementImpl* point : FreePoints(*sketch)) {
      QRVTopData data;
      std::unique_ptr<QRVVertexOperator> vertex(
          QRVCreateTopVertex(factory, &data, sketch->ToSpace(point->position)));
      vertex->Run();
      AddDomains(*body, vertex->GetResult());
      if (QRVBody* made = vertex->GetResult()) names[made->GetAllCells(0)[1]] = NumberOf(point);
    }
    QRVIBodyStorage_var storage(sketch);
    storage->SetBodyResult(body);
    const QRVBrpScope_var scope = QRVMfMakeOwnScope(body, sketch->Number(), [&names](QRVCell* cell) {
      const auto found = names.find(cell);
      return found == names.end() ? std::string("?") : found->second;
    });
    storage->SetScope(scope.Get());
    return S_OK;
  }
};

QRV_BOA(QRVIBuild, QRVSketchBuild, "PRTSketch");

// The body of the sketch's last update, read through its storage.
class QRVPrtSketch : public virtual QRVIPrtSketch {
  QRV_CLASS(QRVPrtSketch, QRVBaseUnknown)
 public:
  QRVBody_var GetBody() override {
    const QRVIGeometricalElement_var element(GetImpl());
    return QRVBody_var(element ? element->GetBodyResult() : nullptr);
  }
};

QRV_BOA(QRVIPrtSketch, QRVPrtSketch, "PRTSketch");

}  // namespace
