// Consecutive edges of a laid wire that run on one curve and lie on one carrier become one edge, unless
// that edge would close on itself.
#include <algorithm>

#include "QRVCellBuild.h"
#include "QRVHybProject.h"
#include "QRVOperatorKit.h"

namespace {
// The single carrier of an edge on the support, or null.
QRVCell* OnlyCarrier(const QRVEdge& edge, const QRVBody& support) {
  const QRVList<QRVCell*> carriers = edge.GetCarriers(&support);
  // The list counts from 1. An edge with no carrier, or with several, gives null and so never
  // joins a neighbour.
  return carriers.Size() == 1 ? carriers[1] : nullptr;
}

QRVCurve* CurveObject(const QRVEdge& edge) {
  return edge.GetEdgeCurve() ? edge.GetEdgeCurve()->GetCurve() : nullptr;
}

// Whether the next edge of the wire continues the run on the same curve, in the same sense, and on the
// same single carrier.
bool Continues(const QRVWireEdge& run, const QRVWireEdge& next, const QRVBody& support) {
  // Only the carrier of the run is tested for null: the comparison with the next edge's carrier
  // then rules out null there too.
  QRVCell* carrier = OnlyCarrier(*run.edge, support);
  // Curves are compared as objects, so equal geometry held in two curve objects does not join. The
  // product of edge sign and wire sign is the direction of travel along the curve: -1 * -1
  // continues 1 * 1, while 1 * -1 does not.
  return carrier && carrier == OnlyCarrier(*next.edge, support) && CurveObject(*run.edge) &&
         CurveObject(*run.edge) == CurveObject(*next.edge) &&
         run.edge->GetSign() * run.sign == next.edge->GetSign() * next.sign;
}
}  // namespace

QRVSimplifyLayDownWireOnShell::QRVSimplifyLayDownWireOnShell(QRVGeoFactory* factory,
                                                             const QRVTopData* topData, QRVBody* newBody,
                                                             QRVBody* wire, QRVBody* support)
    : QRVTopOperator(factory, topData), _target(newBody), _wire(wire), _support(support) {
  AddInputBody(wire);
  AddInputObject(support, Referred);
}

int QRVSimplifyLayDownWireOnShell::RunOperator() {
  if (!_target || !_wire || !_support) QRV_SHAPE_OP_FAIL(MissingOperand);
  const QRVJournalWriter journal(GetJournal());
  for (QRVDomain* domain : _wire->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) {
      _target->AddDomain(*domain);
      continue;
    }
    std::vector<std::vector<QRVWireEdge>> runs;
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      short sign = 1;
      const QRVWireEdge next{wire->GetEdge(position, &sign), sign, wire};
      // Comparing with the last edge of the run is enough, as its edges all share one curve,
      // carrier and direction.
      if (!runs.empty() && Continues(runs.back().back(), next, *_support)) {
        // Never into a closed edge.
        const QRVVertex* first =
            QRVCellBuild::FirstVertex({runs.back().front().edge, runs.back().front().sign});
        // On a circle laid as three arcs, the first two join; the third would end at the run's
        // first vertex, so it opens a run of its own and two edges remain.
        if (QRVCellBuild::LastVertex({next.edge, next.sign}) != first) {
          runs.back().push_back(next);
          continue;
        }
      }
      runs.push_back({next});
    }
    // With nothing to join, the wire goes over as it is, without new edges or journal entries.
    if (std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run.size() == 1; })) {
      _target->AddDomain(*wire);
      continue;
    }
    std::vector<QRVSignedEdge> edges;
    for (const auto& run : runs) {
      if (run.size() == 1) {
        edges.push_back({run.front().edge, run.front().sign});
        continue;
      }
      QRVCrvLimits range = run.front().edge->GetParamRange();
      for (const QRVWireEdge& part : run) {
        const QRVCrvLimits own = part.edge->GetParamRange();
        // Minimum and maximum serve both directions of travel: parts [0, 2] and [2, 5] give [0, 5]
        // whichever comes first.
        range = {std::min(range.GetLow(), own.GetLow()), std::max(range.GetHigh(), own.GetHigh())};
      }
      // Continues() has made this product equal for every part, so the first one speaks for the
      // run.
      const short travel = static_cast<short>(run.front().edge->GetSign() * run.front().sign);
      QRVVertex* start = QRVCellBuild::FirstVertex({run.front().edge, run.front().sign});
      QRVVertex* end = QRVCellBuild::LastVertex({run.back().edge, run.back().sign});
      // A run against the curve starts at its high parameter: travelling from 5 down to 0, the
      // start vertex belongs at 5.
      QRVVertex* low = travel > 0 ? start : end;
      QRVVertex* high = travel > 0 ? end : start;
      QRVEdge* joined = QRVCellBuild::Edge(*_target, *CurveObject(*run.front().edge), range, *low, *high);
      // A run of two or more edges has passed Continues(), so this carrier is not null.
      QRVResultBuilder::Link(*joined, {OnlyCarrier(*run.front().edge, *_support)});
      QRVListPtrQRVGeometry olds;
      for (const QRVWireEdge& part : run) olds.Append(part.edge);
      journal.Merged(olds, joined);
      // The joined edge is built from low to high, so the direction of travel becomes its sign in
      // the wire.
      edges.push_back({joined, travel});
    }
    _target->AddDomain(*QRVCellBuild::Wire(*_target, edges));
  }
  _target->Completed(GetFreezeMode() ? 1 : 0);
  journal.Commit();
  SetResult(_target);
  return 0;
}

QRVSimplifyLayDownWireOnShell* QRVCreateSimplifyLayDownWireOnShell(QRVGeoFactory* factory,
                                                                   const QRVTopData* topData,
                                                                   QRVBody* newBody, QRVBody* wire,
                                                                   QRVBody* support) {
  return new QRVSimplifyLayDownWireOnShell(factory, topData, newBody, wire, support);
}
