// Same-label tables: lookups both ways, narrowing of shared duals, dumps and replay streams.
#include "QRVSmSameLabelCellsManager.h"

#include <memory>
#include <string>

#include "QRVSmBody.h"
#include "QRVSmMessage.h"
#include "QRVSmStream.h"

namespace {
// The least an entry takes in a stream: the tag of its master and the count of its duals.
constexpr std::size_t MinimalEntryBytes = 8;

QRVListPtrQRVCell WithoutDuplicates(QRVListPtrQRVCell cells) {
  cells.RemoveDuplicates();
  return cells;
}

// Faces are copied into a cell list so that they can be intersected with lists of duals.
QRVListPtrQRVCell FacesAround(const QRVSmBody& tool, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  tool.GetBoundingFaces(cell, faces);
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// The blanks that right-align entry numbers up to the count.
std::string Alignment(int number, int count) {
  if (count > 10 && number < 10) return count < 100 ? " " : "  ";
  if (count >= 100 && number < 100) return " ";
  return {};
}
}  // namespace

// ---- Entries -------------------------------------------------------------------------------------------

void QRVSmSameLabelCell::GetDualCells(QRVListPtrQRVCell& cells) const { cells = _duals; }

// Replaces the whole list, which is how an entry is settled on one dual.
HRESULT QRVSmSameLabelCell::SetDualCells(const QRVCell* cell) {
  _duals = {const_cast<QRVCell*>(cell)};
  return S_OK;
}

HRESULT QRVSmSameLabelCell::RemoveDualCells(const QRVCell* cell) {
  // Repeated until nothing is removed, so a cell listed twice goes entirely.
  while (_duals.RemoveValue(const_cast<QRVCell*>(cell))) {
  }
  return S_OK;
}

QRVUnicodeString QRVSmSameLabelCell::Dump() const {
  QRVSmMessage message(0, 1);
  message.SetEndLine(0);
  message.AddKBWObject(_master, "Master Cell");
  message.AddString(QRVSmMessage::DumpCellsList(_duals, ", Dual Cells ", 0).View());
  return message.GetMessage();
}

HRESULT QRVSmSameLabelCell::Stream(QRVKBWStream& stream, const short version) const {
  const QRVSmStream writer(version);
  writer.StreamKBWObject(stream, _master);
  writer.StreamCellsList(stream, _duals);
  return S_OK;
}

// Reads in the order Stream writes: the master, then its duals. Change both together.
HRESULT QRVSmSameLabelCell::UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory) {
  const QRVSmStream reader(version, factory);
  reader.UnStreamKBWObject(stream, _master);
  reader.UnStreamCellsList(stream, _duals);
  return S_OK;
}

// ---- The table -----------------------------------------------------------------------------------------

QRVSmSameLabelCellsManager::~QRVSmSameLabelCellsManager() { DeleteEntries(); }

// The table owns its entries. The list is emptied as well, so the table can be filled again, as
// UnStream does.
void QRVSmSameLabelCellsManager::DeleteEntries() {
  for (int i = _entries.Size(); i >= 1; --i) delete _entries[i];
  _entries.RemoveAll();
}

// Takes ownership of the entry, which DeleteEntries later deletes; null is ignored.
void QRVSmSameLabelCellsManager::AddCellOfSameLabel(QRVSmSameLabelCell* entry) {
  if (entry) _entries.Append(entry);
}

// A master without duals gets no entry, so looking it up gives an empty list. A second call for
// the same master does not merge: it appends another entry, while lookups by master read the
// first.
void QRVSmSameLabelCellsManager::AddCells(const QRVCell* master, const QRVListPtrQRVCell& duals) {
  if (!master || duals.IsEmpty()) return;
  auto* entry = new QRVSmSameLabelCell;
  entry->SetMasterCell(master);
  entry->SetDualCells(duals);
  AddCellOfSameLabel(entry);
}

void QRVSmSameLabelCellsManager::AddSameLabelCells(const QRVSmSameLabelCellsManager* other) {
  if (!other) return;
  // Entries are cloned because each table deletes its own.
  for (const QRVSmSameLabelCell* entry : other->_entries)
    if (entry) AddCellOfSameLabel(entry->Clone());
}

QRVSmSameLabelCellsManager* QRVSmSameLabelCellsManager::Clone() const {
  auto* copy = new QRVSmSameLabelCellsManager;
  copy->AddSameLabelCells(this);
  return copy;
}

const QRVSmSameLabelCell* QRVSmSameLabelCellsManager::FirstEntryOf(const QRVCell* master) const {
  if (!master) return nullptr;
  for (const QRVSmSameLabelCell* entry : _entries)
    if (entry && entry->GetMasterCell() == master) return entry;
  return nullptr;
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetDualCells(const QRVCell* master) const {
  QRVListPtrQRVCell duals;
  if (const QRVSmSameLabelCell* entry = FirstEntryOf(master)) entry->GetDualCells(duals);
  return WithoutDuplicates(duals);
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetDualCells(const QRVListPtrQRVCell& masters) const {
  QRVListPtrQRVCell duals;
  for (QRVCell* master : masters)
    if (master) duals.Append(GetDualCells(master));
  return WithoutDuplicates(duals);
}

// Unlike the lookup by master, this goes through all entries. A master found twice is returned
// once, so a size above 1 means different masters.
QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetMasterCells(const QRVCell* dual) const {
  QRVListPtrQRVCell masters;
  if (!dual) return masters;
  for (const QRVSmSameLabelCell* entry : _entries)
    if (entry && entry->IsSameDualCells(dual)) masters.Append(entry->GetMasterCell());
  return WithoutDuplicates(masters);
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetMasterCells(const QRVListPtrQRVCell& duals) const {
  QRVListPtrQRVCell masters;
  for (QRVCell* dual : duals)
    if (dual) masters.Append(GetMasterCells(dual));
  return WithoutDuplicates(masters);
}

// Several duals, one of which another master holds too.
QRVList<QRVSmSameLabelCell*> QRVSmSameLabelCellsManager::AmbiguousEntries() const {
  // With A holding P and Q, B holding Q and R, and D holding Q alone, A and B are listed. D is
  // not, having one dual, though it also makes Q shared.
  QRVList<QRVSmSameLabelCell*> ambiguous;
  for (QRVSmSameLabelCell* entry : _entries) {
    if (!entry || !entry->IsSeveralDualCells()) continue;
    for (QRVCell* dual : entry->GetDualCells())
      if (GetMasterCells(dual).Size() > 1) {
        // One shared dual is enough; going on could list the entry twice.
        ambiguous.Append(entry);
        break;
      }
  }
  return ambiguous;
}

// A master whose neighbouring face has a single dual takes, of its own duals, the one that bounds that
// dual; the dual settled is taken from the other shared entries, which may settle them in turn.
HRESULT QRVSmSameLabelCellsManager::ResolveSeveralCellsInSameLabel(QRVBody* masterBody, QRVBody* dualBody,
                                                                   QRVListPtrQRVCell& unresolved,
                                                                   QRVListPtrQRVCell& facesWithoutDual) {
  // Both lists are reset first, so a caller can pass the same ones round after round.
  unresolved.RemoveAll();
  facesWithoutDual.RemoveAll();
  if (!masterBody || !dualBody) return E_FAIL;
  const QRVSmBody masterTool(masterBody, nullptr), dualTool(dualBody, nullptr);

  // These point at the table's own entries, so whatever is settled below stays in the table even
  // when others remain unresolved.
  QRVList<QRVSmSameLabelCell*> ambiguous = AmbiguousEntries();

  QRVListPtrQRVCell withoutDual;
  while (!ambiguous.IsEmpty()) {
    QRVList<QRVSmSameLabelCell*> settled;
    for (QRVSmSameLabelCell* entry : ambiguous) {
      // An entry may have been settled earlier in this pass, when another one took its dual.
      if (settled.Contains(entry)) continue;
      QRVListPtrQRVCell duals;
      entry->GetDualCells(duals);
      QRVCell* found = nullptr;
      // Say A and B both hold P and Q, and face F beside A has the single dual G. If P is around G
      // and Q is not, the intersection is P alone: A takes P, B loses it and is settled on Q
      // without a look at its own faces.
      for (QRVCell* face : FacesAround(masterTool, entry->GetMasterCell())) {
        const QRVListPtrQRVCell faceDuals = GetDualCells(face);
        // Noted even if another face settles the entry; the caller gets these faces only when
        // something stays unresolved.
        if (faceDuals.IsEmpty()) withoutDual.Append(face);
        if (faceDuals.Size() != 1) continue;
        const QRVListPtrQRVCell candidates =
            QRVListPtrQRVCell::Intersection(FacesAround(dualTool, faceDuals[1]), duals);
        // None or several common faces decide nothing, so the next face around the master is
        // tried.
        if (candidates.Size() == 1) {
          found = candidates[1];
          break;
        }
      }
      if (!found) continue;
      entry->SetDualCells(found);
      // Must come before the loop below, which skips settled entries; otherwise this entry would
      // lose the dual it was just given.
      settled.Append(entry);
      for (QRVSmSameLabelCell* other : ambiguous) {
        if (settled.Contains(other)) continue;
        other->RemoveDualCells(found);
        if (!other->IsSeveralDualCells()) settled.Append(other);
      }
    }
    // A pass without progress would repeat unchanged. Every other pass shortens the list, so the
    // loop ends.
    if (settled.IsEmpty()) break;
    // Removed only after the pass, since the loops above are still walking this list.
    ambiguous.RemoveList(settled);
  }
  if (ambiguous.IsEmpty()) return S_OK;
  facesWithoutDual.Append(WithoutDuplicates(withoutDual));
  for (const QRVSmSameLabelCell* entry : ambiguous) unresolved.Append(entry->GetMasterCell());
  // S_FALSE passes a SUCCEEDED test, so a caller must compare the code or look at unresolved to
  // tell a partial result from a full one.
  return S_FALSE;
}

QRVUnicodeString QRVSmSameLabelCellsManager::Dump() const {
  QRVSmMessage message(0, 1);
  const std::string title = "QRVSmSameLabelCellsManager::Dump";
  message.AddString(title + " {");
  message.AddInterger(_entries.Size(), " Nb LinkCells");
  for (int i = 1; i <= _entries.Size(); ++i) {
    if (!_entries[i]) continue;
    // Line ends are switched off while the number is put together and back on before the entry's
    // text.
    message.SetEndLine(0);
    message.AddString(" Cell [");
    message.AddString(Alignment(i, _entries.Size()));
    message.AddInterger(i);
    message.AddString("] : ");
    message.SetEndLine(1);
    message.AddString(_entries[i]->Dump().View());
  }
  message.AddString(" }" + title);
  return message.GetMessage();
}

HRESULT QRVSmSameLabelCellsManager::Stream(QRVKBWStream& stream, const short version) const {
  // The count comes first, since UnStream needs it to know how many entries to read.
  stream.WriteULong(static_cast<ULONG>(_entries.Size()));
  for (const QRVSmSameLabelCell* entry : _entries) entry->Stream(stream, version);
  return S_OK;
}

// A count that the bytes left cannot hold fails the read before any entry is made.
HRESULT QRVSmSameLabelCellsManager::UnStream(QRVKBWStream& stream, const short version,
                                             QRVGeoFactory* factory) {
  // Reading replaces the present entries rather than adding to them.
  DeleteEntries();
  std::uint32_t count = 0;
  stream.ReadCount(count, MinimalEntryBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Held by a unique_ptr until the table takes it, so an exception while reading does not leak
    // the entry.
    auto entry = std::make_unique<QRVSmSameLabelCell>();
    entry->UnStream(stream, version, factory);
    AddCellOfSameLabel(entry.release());
  }
  return S_OK;
}
