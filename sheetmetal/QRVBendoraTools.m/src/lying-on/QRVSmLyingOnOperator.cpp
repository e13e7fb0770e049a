// The lying-on operator of given cells: each cell to lay with the support face it must lie on.
#include "QRVSmLyingOnOperator.h"

#include <ostream>

namespace {
constexpr char operatorId[] = "QRVSmLyingOnOperator";
}  // namespace

QRVSmLyingOnOperator::QRVSmLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootLyingOnOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmLyingOnOperator::QRVSmLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                           QRVBody* body, const QRVListPtrQRVCell& supports,
                                           const QRVListPtrQRVCell& cells)
    : QRVSmRootLyingOnOperator(factory, topData, support, body) {
  SetOperatorId(operatorId);
  SetLists(supports, cells);
}

void QRVSmLyingOnOperator::SetTopology(QRVBody* support, QRVBody* body, const QRVListPtrQRVCell& supports,
                                       const QRVListPtrQRVCell& cells) {
  QRVSmRootLyingOnOperator::SetTopology(support, body);
  SetLists(supports, cells);
}

// Lists that do not pair leave none: neither the new ones nor those of an earlier topology are laid.
void QRVSmLyingOnOperator::SetLists(const QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& cells) {
  const bool paired = supports.Size() == cells.Size();
  _cells = paired ? cells : QRVListPtrQRVCell();
  InitSupportList(paired ? supports : QRVListPtrQRVCell());
}

HRESULT QRVSmLyingOnOperator::GetLyingEdges(QRVListPtrQRVCell& edges) const {
  QRVRawCollint sides;
  GetResultLyingEdges(edges, sides);
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmLyingOnOperator::CheckEdgeInversion(QRVEdge*, QRVEdge*, int& side) {
  side = 1;
  return S_OK;
}

HRESULT QRVSmLyingOnOperator::GetEdgesList(QRVListPtrQRVCell& cells, QRVListPtrQRVCell& supports) {
  cells = _cells;
  supports = _supports;
  return cells.IsEmpty() ? E_FAIL : S_OK;
}

void QRVSmLyingOnOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootLyingOnOperator::Dump(output);
  output << "Cells To Lying : " << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _cells);
  output << "Cells Support : " << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _supports);
}

void QRVSmLyingOnOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootLyingOnOperator::WriteInputValues(stream);
  Stream(stream, _cells);
  Stream(stream, _supports);
}

void QRVSmLyingOnOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootLyingOnOperator::ReadInputValues(stream, version);
  UnStream(stream, _cells);
  UnStream(stream, _supports);
  // The two lists go in pairs; a cell that the record names and the factory does not hold, as a cell,
  // leaves its partner alone, and no run could tell which support goes with which cell.
  if (_cells.Size() != _supports.Size()) stream.Refuse("cells to lay and support cells that do not pair");
}

QRVSmLyingOnOperator* QRVLoadQRVSmLyingOnOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmLyingOnOperator>(
      stream, version, operatorId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new QRVSmLyingOnOperator(factory, topData); });
}
