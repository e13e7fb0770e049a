/*
 * Answers what a cell touches, either by walking down from the cell itself or by looking up its
 * position in the index of a given body. Questions about domains, cells above and neighbours go
 * through that index, so the answer depends on the body asked, and a null body or a cell outside
 * it gives an empty answer. Lying-on links are kept apart from both, as two lists that AddCarrier
 * and RemoveCarrier change together on the two cells concerned.
 */
#include "QRVCell.h"

#include <algorithm>

#include "QRVBody.h"
#include "QRVBodyIndex.h"
#include "QRVCellWalk.h"
#include "QRVEdge.h"
#include "QRVFace.h"

// Lying-on links in both directions; collections do not follow them.
struct QRVCellLinks {
  // Plain pointers that own nothing: a linked cell's life is not prolonged by them.
  QRVList<QRVCell*> carriers;
  QRVList<QRVCell*> lying;
};

QRVCell::QRVCell(QRVGeoFactory& factory) : QRVGeometry(factory) {}

// Defaulted here because QRVCellLinks is complete only in this file, and deleting the links needs
// the complete type.
QRVCell::~QRVCell() = default;

QRVList<QRVCell*> QRVCell::GetAllCells(int dimension) const { return QRVCellsBelow(*this, dimension); }

// A vertex has no vertices of its own: its box is its point.
void QRVCell::GetBoundingBox(QRVMathBox& box) const {
  // The box is only added to, never cleared, so what it held before stays in it.
  if (GetDimension() == 0) box.AddInBox(GetOwnPoint());
  for (QRVCell* vertex : GetAllCells(0)) box.AddInBox(vertex->GetOwnPoint());
}

QRVMathBox QRVCell::GetBoundingBox() const {
  QRVMathBox box;
  GetBoundingBox(box);
  return box;
}

int QRVCell::BelongsTo(const QRVBody* body) const { return body && body->Index().Contains(this); }

QRVDomain* QRVCell::GetDomain(const QRVBody* body) const {
  if (!body) return nullptr;
  const QRVBodyIndex& index = body->Index();
  // A position means something only in the index that gave it, so the lookup and the read use the
  // same one.
  const QRVBodyIndex::Position at = index.PositionOf(this);
  return at == QRVBodyIndex::kAbsent ? nullptr : index.DomainAt(at);
}

QRVList<QRVCellAbove> QRVCell::GetCellsAbove(const QRVBody* body) const {
  if (!body) return {};
  const QRVBodyIndex& index = body->Index();
  const QRVBodyIndex::Position at = index.PositionOf(this);
  return at == QRVBodyIndex::kAbsent ? QRVList<QRVCellAbove>() : index.AboveAt(at);
}

int QRVCell::GetCellsAboveCount(const QRVBody* body) const {
  if (!body) return 0;
  const QRVBodyIndex& index = body->Index();
  const QRVBodyIndex::Position at = index.PositionOf(this);
  return at == QRVBodyIndex::kAbsent ? 0 : static_cast<int>(index.AboveCountAt(at));
}

// An edge between two faces has two cells above and is no border; with one face it is. A cell
// outside the body counts 0 and so is none either.
int QRVCell::IsBorder(const QRVBody* body) const {
  const int dimension = GetDimension();
  return (dimension == 0 || dimension == 1) && GetCellsAboveCount(body) == 1;
}

int QRVCell::IsBorder(const QRVFace* face) const {
  return face && GetDimension() == 1 && face->GetAllCells(1).Contains(const_cast<QRVCell*>(this));
}

QRVList<QRVCell*> QRVCell::GetNeighbours(const QRVBody* body) const {
  QRVList<QRVCell*> neighbours;
  const int dimension = GetDimension();
  if (dimension != 1 && dimension != 2) return neighbours;
  if (!body) return neighbours;
  // Read from the body's index in place: a face asks it once for each of its edges.
  const QRVBodyIndex& index = body->Index();
  for (QRVCell* boundary : GetAllCells(dimension - 1))
    if (const QRVBodyIndex::Position at = index.PositionOf(boundary); at != QRVBodyIndex::kAbsent)
      index.ForEachCellAboveAt(at, [&](QRVCell* above) {
        // Two faces that share two edges meet here twice, and the cell itself is above each of its
        // own boundaries; both are left out.
        if (above != this && !neighbours.Contains(above)) neighbours.Append(above);
      });
  return neighbours;
}

QRVList<QRVCell*> QRVCell::GetCommonCells(const QRVCell* a, const QRVCell* b, int dimension) {
  if (!a || !b) return {};
  return QRVList<QRVCell*>::Intersection(a->GetAllCells(dimension), b->GetAllCells(dimension));
}

QRVList<QRVCell*> QRVCell::GetCommonCells(const QRVList<QRVCell*>& a, const QRVList<QRVCell*>& b,
                                          int dimension) {
  // Each cell of one list is paired with each of the other, so a cell shared by several pairs
  // turns up repeatedly and is kept once.
  QRVList<QRVCell*> common;
  for (const QRVCell* first : a)
    for (const QRVCell* second : b)
      for (QRVCell* cell : GetCommonCells(first, second, dimension))
        if (!common.Contains(cell)) common.Append(cell);
  return common;
}

void QRVCell::AddCarrier(QRVCell& carrier) {
  if (&carrier == this) return;
  if (!_links) _links = std::make_unique<QRVCellLinks>();
  // Checking one side is enough, since both lists are appended to together; a second call for the
  // same carrier changes neither.
  if (_links->carriers.Contains(&carrier)) return;
  _links->carriers.Append(&carrier);
  if (!carrier._links) carrier._links = std::make_unique<QRVCellLinks>();
  carrier._links->lying.Append(this);
}

void QRVCell::RemoveCarrier(const QRVCell& carrier) {
  if (_links) _links->carriers.RemoveValue(const_cast<QRVCell*>(&carrier));
  // The carrier's list is cleaned as well, so that neither side keeps a pointer the other has
  // dropped.
  if (carrier._links) carrier._links->lying.RemoveValue(this);
}

// Itself when it belongs to the body; then its carriers there by rising dimension, in the order of
// linking; and of those, only the ones that no other answer bounds.
QRVList<QRVCell*> QRVCell::GetCarriers(const QRVBody* body) const {
  QRVList<QRVCell*> answer;
  if (!body) return answer;
  if (BelongsTo(body)) answer.Append(const_cast<QRVCell*>(this));
  if (_links) {
    for (int dimension = 0; dimension <= 3; ++dimension)
      for (QRVCell* carrier : _links->carriers)
        if (carrier->GetDimension() == dimension && carrier->BelongsTo(body)) answer.Append(carrier);
  }
  if (answer.Size() < 2) return answer;  // nothing else to bound it
  QRVList<QRVCell*> kept;
  for (QRVCell* cell : answer) {
    const QRVList<QRVCell*> below = cell->GetAllCells(-1);
    // With a face and one of that face's edges both in the answer, the edge is found below the
    // face, so the face is dropped and the edge stays.
    const bool bounded = std::any_of(answer.begin(), answer.end(),
                                     [&](QRVCell* other) { return other != cell && below.Contains(other); });
    if (!bounded) kept.Append(cell);
  }
  return kept;
}

int QRVCell::HasCarriers() const { return _links && !_links->carriers.IsEmpty(); }

QRVList<QRVCell*> QRVCell::GetAllCarriers() const { return _links ? _links->carriers : QRVList<QRVCell*>(); }

QRVList<QRVCell*> QRVCell::GetLyingCells() const { return _links ? _links->lying : QRVList<QRVCell*>(); }

void QRVCell::SetDuplicationMark(const QRVBody* body) { _duplicationMark = body; }

// Without the null test, a mark set to null would match a null body.
int QRVCell::HasDuplicationMark(const QRVBody* body) const { return body && _duplicationMark == body; }

void QRVCell::ForEachReference(const Visitor&) const {}

void QRVCell::DropDeadReferences() {
  if (!_links) return;
  // Each linked cell is asked, so this has to run while the dead ones still exist as objects.
  const auto dead = [](QRVCell* cell) { return cell->IsNull(); };
  std::erase_if(_links->carriers.Std(), dead);
  std::erase_if(_links->lying.Std(), dead);
}

void QRVCell::Empty() {
  QRVGeometry::Empty();
  // Only this cell's own lists go; cells linked to it keep their entries until RemoveCarrier or
  // their own DropDeadReferences takes them out.
  _links.reset();
}
