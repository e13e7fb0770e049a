/*
 * Divides one body by another, either through a QRVDisconnection or by imprinting wires on shells.
 * The create functions only construct; RunOperator does the work, commits the journal and sets the
 * result. The split by wires and BodyDisconnectable imprint the same kind of trace, but the latter
 * only compares counts and assembles no body.
 */
#include "QRVHybDisconnect.h"

#include "QRVDisconnection.h"
#include "QRVFace.h"
#include "QRVShellSplit.h"
#include "QRVSplitSupport.h"
#include "QRVTopologicalOperator.h"

QRVHybDisconnect::QRVHybDisconnect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                                   QRVBody* cutter, QRVBody* target)
    : QRVHybBoolean(factory, topData, body, cutter, QRVSplit::SelectionByCells, 0), _target(target) {}

QRVHybDisconnect::~QRVHybDisconnect() = default;

// Gives -1 for a null face, and for any face until RunOperator has made the disconnection.
int QRVHybDisconnect::GetCorrespondingSide(const QRVFace* face) const {
  return face && _disconnection ? _disconnection->SideOf(*face) : -1;
}

int QRVHybDisconnect::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  const QRVJournalWriter journal(GetJournal());
  // Held in the member beyond the run, because GetCorrespondingSide asks it afterwards; a new run
  // replaces it.
  _disconnection = std::make_unique<QRVDisconnection>(*GetFactory(), *_body, *_cutter, _target);
  SetResult(_disconnection->Run(journal));
  journal.Commit();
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

// The target comes before the cutter here but after it in the constructor, so the call swaps the
// two.
QRVHybDisconnect* QRVCreateTopDisconnect(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                         QRVBody* target, QRVBody* cutter) {
  return new QRVHybDisconnect(factory, topData, wire, cutter, target);
}

QRVHybSplitByWires::QRVHybSplitByWires(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shell,
                                       QRVBody* wires)
    : QRVHybBoolean(factory, topData, shell, wires, QRVSplit::SelectionByCells, 0) {}

int QRVHybSplitByWires::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  if (!QRVSplit::HasShells(*_body)) QRV_SPLIT_FAIL(NoShell);
  // Emptied first, so that a second run does not find bodies of the first at the front, where the
  // result is taken.
  _bodies.RemoveAll();
  const QRVJournalWriter journal(GetJournal());
  QRVShellSplit split(*GetFactory(), *_body, QRVSplitCutter::Trace(*_body, *_cutter), false);
  if (split.Imprint()) {
    std::vector<QRVBody*> more;
    // The vector of true selects every region. The returned body goes into the list first and
    // those collected in more follow it.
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
  // The list counts from 1, so this is the body Assemble returned or, when nothing was imprinted,
  // the one given the input's domains.
  SetResult(_bodies[1]);
  return 0;
}

QRVHybSplitByWires* QRVCreateSplitShellByWires(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                               QRVBody* wires) {
  return new QRVHybSplitByWires(factory, topData, shell, wires);
}

// A touched shell that gives more regions than it had is divided.
int QRVTopologicalOperator::BodyDisconnectable(QRVBody* wires, QRVBody* support) {
  if (!wires || !support || !support->GetFactory() || !QRVSplit::HasShells(*support)) return 0;
  try {
    QRVShellSplit split(*support->GetFactory(), *support, QRVSplitCutter::Trace(*support, *wires), false);
    if (!split.Imprint()) return 0;
    int touched = 0;
    for (const QRVShellImage& image : split.GetImprint().GetShells()) touched += image.touched;
    // One touched shell in 2 regions gives 2 > 1, hence 1; two touched shells of one region each
    // give 2 > 2, hence 0.
    return split.GetGraph().GetRegionCount() > touched ? 1 : 0;
  } catch (const QRVException&) {
    return 0;
  }
}
