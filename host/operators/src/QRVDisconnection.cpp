/*
 * Disconnects a body through a shell split when it has shells, and through a wire split otherwise.
 * Run keeps the split it chose, and ImagesOf asks that one. Before Run, SideOf answers -1 and
 * ImagesOf an empty list.
 */
#include "QRVDisconnection.h"

#include "QRVFace.h"
#include "QRVShellSplit.h"
#include "QRVSplitSupport.h"
#include "QRVWireSplit.h"

QRVDisconnection::QRVDisconnection(QRVGeoFactory& factory, QRVBody& body, QRVBody& cutter, QRVBody* target)
    : _factory(factory), _body(body), _cutter(cutter), _target(target) {}

// Defaulted here because the unique_ptr members can only delete the two split types where those
// are complete.
QRVDisconnection::~QRVDisconnection() = default;

QRVBody* QRVDisconnection::Run(const QRVJournalWriter& journal) {
  if (QRVSplit::HasShells(_body)) {
    _shells = std::make_unique<QRVShellSplit>(_factory, _body, QRVSplitCutter::Trace(_body, _cutter), false);
    if (!_shells->Imprint()) return nullptr;
    const std::vector<bool> all(_shells->GetRegionCount(), true);
    QRVBody* result = _shells->Assemble(all, QRVShellSplit::Domains::OnePerShell, journal, true);
    const QRVShellGraph& graph = _shells->GetGraph();
    for (QRVCell* cell : result->GetAllCells(2)) {
      const int region = _shells->RegionOf(static_cast<QRVFace&>(*cell));
      // The count is tested first, so that SideOf is asked only about regions of the graph; a face
      // beyond them gets -1.
      const bool left = region < graph.GetRegionCount() && graph.SideOf(region) == 1;
      _sides[static_cast<QRVFace*>(cell)] = left ? 1 : -1;
    }
    return result;
  }
  if (!QRVSplit::HasDomain(_body, 1)) QRV_SPLIT_FAIL(NoShell);
  _wires = std::make_unique<QRVWireSplit>(_factory, _body, _cutter);
  return _wires->Find() ? _wires->Disconnect(journal, _target) : nullptr;
}

int QRVDisconnection::SideOf(const QRVFace& face) const {
  // Faces are recorded for shells only, so after a wire run this is -1.
  const auto found = _sides.find(&face);
  return found == _sides.end() ? -1 : found->second;
}

std::vector<QRVCell*> QRVDisconnection::ImagesOf(const QRVCell& cell) const {
  if (_shells) return _shells->ImagesOf(cell);
  if (_wires) return _wires->ImagesOf(cell);
  return {};
}
