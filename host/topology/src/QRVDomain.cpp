#include "QRVDomain.h"

#include <algorithm>
#include <unordered_map>

#include "QRVCell.h"
#include "QRVCellWalk.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVVertex.h"

QRVDomain::~QRVDomain() = default;

QRVCell* QRVDomain::GetCell(int position, short* sign) const {
  if (position < 1 || position > GetCellCount()) {
    if (sign) *sign = Undetermined;
    return nullptr;
  }
  const Entry& entry = _cells[position - 1];
  if (sign) *sign = entry.sign;
  return entry.cell;
}

int QRVDomain::Locate(const QRVCell* cell, short* sign) const {
  const auto found =
      std::find_if(_cells.begin(), _cells.end(), [cell](const Entry& e) { return e.cell == cell; });
  if (found == _cells.end()) {
    if (sign) *sign = Undetermined;
    return 0;
  }
  if (sign) *sign = found->sign;
  return static_cast<int>(found - _cells.begin()) + 1;
}

QRVList<QRVCell*> QRVDomain::GetCells() const {
  QRVList<QRVCell*> cells;
  for (const Entry& entry : _cells) cells.Append(entry.cell);
  return cells;
}

QRVList<QRVCell*> QRVDomain::GetAllCells(int dimension) const { return QRVCellsIn(*this, dimension); }

void QRVDomain::GetBoundingBox(QRVMathBox& box) const {
  for (const Entry& entry : _cells) entry.cell->GetBoundingBox(box);
}

void QRVDomain::AddCell(QRVCell& cell, short sign, int position) {
  const Entry entry{&cell, sign, static_cast<signed char>(cell.GetDimension())};
  if (position <= 0 || position > GetCellCount())
    _cells.push_back(entry);
  else
    _cells.insert(_cells.begin() + (position - 1), entry);
  Touch();
}

HRESULT QRVDomain::RemoveCell(const QRVCell& cell) {
  const int position = Locate(&cell);
  if (!position) return E_FAIL;
  _cells.erase(_cells.begin() + (position - 1));
  Touch();
  return S_OK;
}

void QRVDomain::SetSign(int position, short sign) {
  if (position < 1 || position > GetCellCount()) return;
  _cells[position - 1].sign = sign;
  Touch();
}

std::vector<QRVDomain::Entry>& QRVDomain::MutableEntries() {
  Touch();
  return _cells;
}

void QRVDomain::ForEachReference(const Visitor& visit) const {
  for (const Entry& entry : _cells) visit(entry.cell);
}

void QRVDomain::DropDeadReferences() {}

void QRVDomain::Empty() {
  QRVGeometry::Empty();
  _cells.clear();
}

// Each edge of a closed shell bounds two of its faces.
int QRVShell::IsClosed() const {
  std::unordered_map<const QRVCell*, int> uses;
  for (const Entry& entry : Entries())
    for (QRVCell* edge : entry.cell->GetAllCells(1)) ++uses[edge];
  return !uses.empty() &&
         std::all_of(uses.begin(), uses.end(), [](const auto& use) { return use.second >= 2; });
}

void QRVShell::Invert() {
  for (Entry& entry : MutableEntries()) entry.sign = static_cast<short>(-entry.sign);
}

// Edges are the only cells of dimension 1.
QRVEdge* QRVEdgeDomain::GetEdge(int position, short* sign) const {
  QRVCell* cell = GetCell(position, sign);
  return cell && Entries()[position - 1].dimension == 1 ? static_cast<QRVEdge*>(cell) : nullptr;
}

// Vertex 0 is where the first edge starts as it is run; vertex r is where edge r ends.
QRVVertex* QRVEdgeDomain::GetVertex(int r) const {
  const int count = GetCellCount();
  if (r < 0 || r > count || count == 0) return nullptr;
  short sign;
  if (r == 0) {
    const QRVEdge* first = GetEdge(1, &sign);
    return first ? first->GetVertex(sign < 0 ? QRVEdge::End : QRVEdge::Start) : nullptr;
  }
  const QRVEdge* edge = GetEdge(r, &sign);
  return edge ? edge->GetVertex(sign < 0 ? QRVEdge::Start : QRVEdge::End) : nullptr;
}

int QRVEdgeDomain::GetVertexPosition(const QRVVertex* vertex) const {
  for (int r = 0; vertex && r <= GetCellCount(); ++r)
    if (GetVertex(r) == vertex) return r;
  return -1;
}

int QRVEdgeDomain::IsClosed() const {
  const int count = GetCellCount();
  return count > 0 && GetVertex(0) && GetVertex(0) == GetVertex(count);
}

void QRVEdgeDomain::Reverse() {
  auto& entries = MutableEntries();
  std::reverse(entries.begin(), entries.end());
  for (Entry& entry : entries) entry.sign = static_cast<short>(-entry.sign);
}

HRESULT QRVEdgeDomain::Restart(const QRVVertex& vertex) {
  if (!IsClosed()) return E_FAIL;
  const int r = GetVertexPosition(&vertex);
  if (r < 0) return E_FAIL;
  auto& entries = MutableEntries();
  std::rotate(entries.begin(), entries.begin() + (r % GetCellCount()), entries.end());
  return S_OK;
}

void QRVWire::GetExtremities(QRVVertex*& start, QRVVertex*& end, QRVMathDirection* startTangent,
                             QRVMathDirection* endTangent) const {
  start = end = nullptr;
  const int count = GetCellCount();
  if (count == 0 || IsClosed()) return;
  start = GetVertex(0);
  end = GetVertex(count);
  short sign;
  if (startTangent) {
    const QRVEdge* first = GetEdge(1, &sign);
    *startTangent = sign * first->GetTangent(first->GetParam(sign < 0 ? QRVEdge::End : QRVEdge::Start));
  }
  if (endTangent) {
    const QRVEdge* last = GetEdge(count, &sign);
    *endTangent = sign * last->GetTangent(last->GetParam(sign < 0 ? QRVEdge::Start : QRVEdge::End));
  }
}

// Crossing at a vertex: a vertex met twice, other than where a closed wire closes.
int QRVWire::IsSelfIntersecting() const {
  const int count = GetCellCount();
  std::unordered_map<const QRVVertex*, int> meetings;
  for (int r = IsClosed() ? 1 : 0; r <= count; ++r)
    if (++meetings[GetVertex(r)] > 1) return 1;
  return 0;
}
