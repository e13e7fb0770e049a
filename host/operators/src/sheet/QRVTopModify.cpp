#include "sheet/QRVTopModify.h"

#include <algorithm>
#include <map>

#include "QRVCellSurgery.h"
#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVRuledFace.h"
#include "QRVSheetCells.h"
#include "QRVTopCopies.h"
#include "sheet/QRVLayDown.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }

// A laid piece of an edge of the body, by its parameters on that edge's curve.
struct Piece {
  QRVEdge* laid;
  double low, high;
};

bool Coincident(const QRVEdge& edge, const QRVEdge& laid) {
  return QRVEdgeHolds(edge, laid.GetOwnPoint()) && QRVEdgeHolds(edge, laid.GetPointAt(QRVEdge::Start)) &&
         QRVEdgeHolds(edge, laid.GetPointAt(QRVEdge::End));
}

QRVVertex* LaidVertexAt(const QRVEdge& laid, const QRVMathPoint& point) {
  for (int side : {QRVEdge::Start, QRVEdge::End})
    if (laid.GetVertex(side)->GetMathPoint().DistanceTo(point) <= Resolution()) return laid.GetVertex(side);
  return nullptr;
}

class Modifier {
 public:
  Modifier(QRVBody& body, QRVKBWJournalList* journal)
      : _body(body), _journal(journal), _result(body.GetFactory()->CreateBody()) {}

  // The edge of the body that a laid edge belongs to.
  QRVEdge* TargetOf(const QRVEdge& laid) const {
    if (QRVEdge* source = QRVLaidSourceOf(laid); source && _body.Contains(source)) return source;
    QRVEdge* anyCoincident = nullptr;
    for (QRVCell* cell : _body.GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (!Coincident(*edge, laid)) continue;
      if (edge->GetEdgeCurve()->GetCurve() == laid.GetEdgeCurve()->GetCurve()) return edge;
      if (!anyCoincident) anyCoincident = edge;
    }
    return anyCoincident;
  }

  // A laid edge on the target's own curve, within its range, is placed by its own parameters; another by
  // the feet of its ends. A curve may pass a point twice, or stay at it over a stretch of its range, and
  // the foot of an end there may be the other passage: the piece would then span only part of the range
  // it covers, and the new edge over the rest would carry nothing.
  void Add(QRVEdge& laid) {
    QRVEdge* target = TargetOf(laid);
    if (!target) return;
    const QRVCrvLimits range = target->GetParamRange();
    const double slack = 1e-9 * std::max(1.0, range.GetLength());
    double a = laid.GetParamRange().GetLow(), b = laid.GetParamRange().GetHigh();
    if (laid.GetEdgeCurve()->GetCurve() != target->GetEdgeCurve()->GetCurve() || a < range.GetLow() - slack ||
        b > range.GetHigh() + slack) {
      a = QRVParamOnEdge(*target, laid.GetPointAt(QRVEdge::Start));
      b = QRVParamOnEdge(*target, laid.GetPointAt(QRVEdge::End));
    }
    if (a > b) std::swap(a, b);
    auto& pieces = _pieces[target];
    if (pieces.empty()) _order.push_back(target);
    pieces.push_back({&laid, a, b});
  }

  QRVBody* Run() {
    for (QRVEdge* target : _order) Replace(*target);
    Rebuild();
    return _result;
  }

 private:
  // The vertex at a parameter of the target: its own vertex there, which gains the laid vertex's links,
  // or a new one with them.
  QRVVertex* VertexAt(QRVEdge& target, double t, QRVVertex* laidVertex) {
    const QRVMathPoint point = target.GetEdgeCurve()->Eval(t);
    QRVVertex* vertex = nullptr;
    for (int side : {QRVEdge::Start, QRVEdge::End})
      if (target.GetVertex(side)->GetMathPoint().DistanceTo(point) <= Resolution())
        vertex = target.GetVertex(side);
    if (!vertex) {
      for (const auto& [at, made] : _madeVertices[&target])
        if (made->GetMathPoint().DistanceTo(point) <= Resolution()) vertex = made;
    }
    if (!vertex) {
      vertex = _result->CreateVertex(point);
      _madeVertices[&target].emplace_back(t, vertex);
    }
    if (laidVertex)
      for (QRVCell* carrier : laidVertex->GetAllCarriers()) vertex->AddCarrier(*carrier);
    return vertex;
  }

  // New edges over the target, from its start to its end, split at the ends of laid pieces inside it.
  void Replace(QRVEdge& target) {
    const short sign = target.GetSign();
    std::vector<std::pair<double, QRVVertex*>> cuts{
        {target.GetParam(QRVEdge::Start), target.GetVertex(QRVEdge::Start)},
        {target.GetParam(QRVEdge::End), target.GetVertex(QRVEdge::End)}};
    for (const Piece& piece : _pieces[&target])
      for (const double t : {piece.low, piece.high})
        cuts.emplace_back(t, VertexAt(target, t, LaidVertexAt(*piece.laid, target.GetEdgeCurve()->Eval(t))));
    std::sort(cuts.begin(), cuts.end(), [sign](const auto& x, const auto& y) {
      return sign > 0 ? x.first < y.first : x.first > y.first;
    });
    cuts.erase(std::unique(cuts.begin(), cuts.end(),
                           [](const auto& x, const auto& y) { return x.second == y.second; }),
               cuts.end());
    std::vector<QRVEdge*>& images = _images[&target];
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      QRVEdge* image = QRVNewEdge(*_result, *target.GetEdgeCurve(), sign, *cuts[k].second, cuts[k].first,
                                  *cuts[k + 1].second, cuts[k + 1].first);
      for (QRVCell* carrier : target.GetAllCarriers()) image->AddCarrier(*carrier);
      const double middle = (cuts[k].first + cuts[k + 1].first) / 2;
      for (const Piece& piece : _pieces[&target])
        if (middle > piece.low && middle < piece.high)
          for (QRVCell* carrier : piece.laid->GetAllCarriers()) image->AddCarrier(*carrier);
      images.push_back(image);
      if (_journal) _journal->Report(QRVKBWJournal::Modification, &target, image);
    }
  }

  QRVHalfEdgeLoop Replaced(const QRVHalfEdgeLoop& halves) const {
    QRVHalfEdgeLoop result;
    for (const QRVHalfEdge& half : halves) {
      const auto found = _images.find(half.edge);
      if (found == _images.end()) {
        result.push_back(half);
      } else if (half.sign > 0) {
        for (QRVEdge* image : found->second) result.push_back({image, half.sign});
      } else {
        for (auto image = found->second.rbegin(); image != found->second.rend(); ++image)
          result.push_back({*image, half.sign});
      }
    }
    return result;
  }

  bool Holds(const QRVFace& face) const {
    for (QRVLoop* loop : face.GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
        if (_images.count(half.edge)) return true;
    return false;
  }

  QRVFace* Rebuilt(QRVFace& face) {
    if (!Holds(face)) return &face;
    if (const auto known = _faces.find(&face); known != _faces.end()) return known->second;
    std::vector<QRVHalfEdgeLoop> loops;
    for (QRVLoop* loop : face.GetLoops()) loops.push_back(Replaced(QRVHalfEdgesOf(*loop)));
    QRVFace* made = QRVNewFace(*_result, *face.GetSurface(), face.GetSign(), loops);
    QRVTransfoManager::CarryMapObjects(face, *made);
    if (_journal) _journal->Report(QRVKBWJournal::Modification, &face, made);
    return _faces[&face] = made;
  }

  QRVShell* RebuiltShell(QRVShell& shell, bool& changed) {
    QRVShell* made = _result->CreateShell();
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      short sign;
      auto* face = static_cast<QRVFace*>(shell.GetCell(position, &sign));
      QRVFace* image = Rebuilt(*face);
      changed = changed || image != face;
      made->AddCell(*image, sign);
    }
    return made;
  }

  // Domains in their order: a shell, wire or lump that holds a replaced cell is rebuilt with the same
  // signs, and every other domain is shared.
  void Rebuild() {
    for (QRVDomain* domain : _body.GetDomains()) {
      bool changed = false;
      QRVDomain* made = nullptr;
      if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
        made = RebuiltShell(*shell, changed);
      } else if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
        QRVWire* rebuilt = _result->CreateWire();
        for (const QRVHalfEdge& half : Replaced(QRVHalfEdgesOf(*wire)))
          rebuilt->AddCell(*half.edge, half.sign);
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*wire)) changed = changed || _images.count(half.edge);
        made = rebuilt;
      } else if (domain->GetDimension() == 3) {
        QRVLump* lump = _result->CreateLump();
        for (QRVCell* cell : domain->GetCells()) {
          auto* volume = static_cast<QRVVolume*>(cell);
          QRVVolume* rebuilt = _result->CreateVolume();
          bool volumeChanged = false;
          for (QRVShell* shell : volume->GetShells()) rebuilt->AddShell(*RebuiltShell(*shell, volumeChanged));
          changed = changed || volumeChanged;
          lump->AddCell(volumeChanged ? *rebuilt : *volume, 1);
        }
        made = lump;
      }
      _result->AddDomain(changed && made ? *made : *domain);
    }
  }

  QRVBody& _body;
  QRVKBWJournalList* _journal;
  QRVBody* _result;
  std::map<const QRVEdge*, std::vector<Piece>> _pieces;
  std::vector<QRVEdge*> _order;
  std::map<const QRVEdge*, std::vector<QRVEdge*>> _images;
  std::map<const QRVEdge*, std::vector<std::pair<double, QRVVertex*>>> _madeVertices;
  std::map<const QRVFace*, QRVFace*> _faces;
};
}  // namespace

QRVTopModify::QRVTopModify(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, int)
    : QRVTopOperator(factory, topData), _body(body) {
  AddInputBody(body);
}

void QRVTopModify::AddLaidEdge(QRVEdge* laid) {
  if (laid) _laid.push_back(laid);
}

int QRVTopModify::RunOperator() {
  SetResult(nullptr);
  if (!_body || !GetFactory()) return 0;
  Modifier modifier(*_body, GetJournal());
  for (QRVEdge* laid : _laid) modifier.Add(*laid);
  QRVBody* result = modifier.Run();
  result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}

QRVTopModify* QRVCreateModify(QRVBody* body, const QRVTopData* topData, int mode) {
  if (!body) return nullptr;
  return new QRVTopModify(body->GetFactory(), topData, body, mode);
}
