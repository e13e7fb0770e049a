#include "QRVHybDisconnect.h"

#include "QRVFace.h"
#include "QRVShellSplit.h"
#include "QRVSplitSupport.h"
#include "QRVTopologicalOperator.h"
#include "QRVWireSplit.h"

QRVHybDisconnect::QRVHybDisconnect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                   QRVBody* cutter, QRVBody* target)
    : QRVHybBoolean(factory, topData, body, cutter, QRVHybSelectionByCells, 0), _target(target) {}

int QRVHybDisconnect::GetCorrespondingSide(const QRVFace* face) const {
  const auto found = _sides.find(face);
  return found == _sides.end() ? -1 : found->second;
}

// Every region is kept; a face learns the side of its region.
int QRVHybDisconnect::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  _sides.clear();
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = nullptr;
  if (QRVSplit::HasDomain(*_body, 2)) {
    QRVShellSplit split(*GetFactory(), *_body, QRVSplitCutter::Trace(*_body, *_cutter), false);
    if (split.Imprint()) {
      const std::vector<bool> all(split.GetRegionCount(), true);
      result = split.Assemble(all, QRVShellSplit::Domains::OnePerShell, journal, true);
      for (QRVCell* face : result ? result->GetAllCells(2) : QRVList<QRVCell*>()) {
        const int region = split.RegionOf(static_cast<QRVFace&>(*face));
        const bool left = region < split.GetGraph().GetRegionCount() && split.GetGraph().SideOf(region) == 1;
        _sides[static_cast<QRVFace*>(face)] = left ? 1 : -1;
      }
    }
  } else if (QRVSplit::HasDomain(*_body, 1)) {
    QRVWireSplit split(*GetFactory(), *_body, *_cutter);
    if (split.Find()) result = split.Disconnect(journal, _target);
  } else {
    QRV_SPLIT_FAIL(NoShell);
  }
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVHybDisconnect* QRVCreateTopDisconnectShell(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                              QRVBody* cutter) {
  return new QRVHybDisconnect(factory, topData, shell, cutter);
}

QRVHybDisconnect* QRVCreateTopDisconnectWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                             QRVBody* vertices) {
  return new QRVHybDisconnect(factory, topData, wire, vertices);
}

QRVHybDisconnect* QRVCreateTopDisconnect(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                         QRVBody* target, QRVBody* cutter) {
  return new QRVHybDisconnect(factory, topData, wire, cutter, target);
}

QRVHybSplitByWires::QRVHybSplitByWires(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shell,
                                       QRVBody* wires)
    : QRVHybBoolean(factory, topData, shell, wires, QRVHybSelectionByCells, 0) {}

int QRVHybSplitByWires::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  if (!QRVSplit::HasDomain(*_body, 2)) QRV_SPLIT_FAIL(NoShell);
  _bodies.RemoveAll();
  const QRVJournalWriter journal(GetJournal());
  QRVShellSplit split(*GetFactory(), *_body, QRVSplitCutter::Trace(*_body, *_cutter), false);
  if (split.Imprint()) {
    std::vector<QRVBody*> more;
    _bodies.Append(split.Assemble(std::vector<bool>(split.GetRegionCount(), true),
                                  QRVShellSplit::Domains::OnePerRegion, journal, true, &more));
    for (QRVBody* body : more) _bodies.Append(body);
  } else {
    QRVBody* whole = GetFactory()->CreateBody();
    for (QRVDomain* domain : _body->GetDomains()) whole->AddDomain(*domain);
    _bodies.Append(whole);
  }
  journal.Commit();
  for (QRVBody* body : _bodies) body->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(_bodies[1]);
  return 0;
}

QRVHybSplitByWires* QRVCreateSplitShellByWires(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                               QRVBody* wires) {
  return new QRVHybSplitByWires(factory, topData, shell, wires);
}

// A touched shell that gives more regions than it had is divided.
int QRVTopologicalOperator::BodyDisconnectable(QRVBody* wires, QRVBody* support) {
  if (!wires || !support || !support->GetFactory() || !QRVSplit::HasDomain(*support, 2)) return 0;
  try {
    QRVShellSplit split(*support->GetFactory(), *support, QRVSplitCutter::Trace(*support, *wires), false);
    if (!split.Imprint()) return 0;
    int touched = 0;
    for (const QRVShellImage& image : split.GetImprint().GetShells()) touched += image.touched;
    return split.GetGraph().GetRegionCount() > touched ? 1 : 0;
  } catch (const QRVException&) {
    return 0;
  }
}
