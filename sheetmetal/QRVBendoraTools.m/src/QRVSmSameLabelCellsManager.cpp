#include "QRVSmSameLabelCellsManager.h"

#include <string>

#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmMessage.h"
#include "QRVZLPInfraStream.h"

namespace {
// A master's tag and its duals' count: the least an entry takes in a stream.
constexpr std::uint32_t EntryBytes = 2 * sizeof(ULONG);

QRVListPtrQRVCell Distinct(QRVListPtrQRVCell cells) {
  cells.RemoveDuplicates();
  return cells;
}

QRVListPtrQRVCell FacesAround(const QRVSmBody& tool, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  tool.GetBoundingFaces(cell, faces);
  return QRVListPtrQRVCell(std::vector<QRVCell*>(faces.begin(), faces.end()));
}

// Blanks that right-align the entry numbers of a dump.
std::string Padding(int number, int count) {
  if (count >= 100 && number < 10) return "  ";
  if (count > 10 && number < 10) return " ";
  if (count >= 100 && number < 100) return " ";
  return "";
}
}  // namespace

// --- Entries

void QRVSmSameLabelCell::GetDualCells(QRVListPtrQRVCell& cells) const { cells = _duals; }

HRESULT QRVSmSameLabelCell::SetDualCells(const QRVCell* cell) {
  _duals.RemoveAll();
  _duals.Append(const_cast<QRVCell*>(cell));
  return S_OK;
}

HRESULT QRVSmSameLabelCell::RemoveDualCells(const QRVCell* cell) {
  while (_duals.RemoveValue(const_cast<QRVCell*>(cell))) {
  }
  return S_OK;
}

QRVUnicodeString QRVSmSameLabelCell::Dump() const {
  QRVSmMessage message(0, 1);
  message.SetEndLine(0);
  message.AddObject(_master, "Master Cell");
  message.AddString(", Dual Cells ");
  message.AddCellList(_duals);
  return message.GetMessage();
}

HRESULT QRVSmSameLabelCell::Stream(QRVKBWStream& stream, const short version) const {
  const QRVZLPInfraStream writer(version);
  writer.StreamKBWObject(stream, _master);
  writer.StreamCellsList(stream, _duals);
  return S_OK;
}

HRESULT QRVSmSameLabelCell::UnStream(QRVKBWStream& stream, const short version, QRVGeoFactory* factory) {
  const QRVZLPInfraStream reader(version, factory);
  reader.UnStreamKBWObject(stream, _master);
  reader.UnStreamCellsList(stream, _duals);
  return S_OK;
}

// --- The table

QRVSmSameLabelCellsManager::~QRVSmSameLabelCellsManager() { DeleteEntries(); }

void QRVSmSameLabelCellsManager::DeleteEntries() {
  for (int position = _entries.Size(); position >= 1; --position) delete _entries[position];
  _entries.RemoveAll();
}

QRVSmSameLabelCellsManager* QRVSmSameLabelCellsManager::Clone() const {
  auto* clone = new QRVSmSameLabelCellsManager;
  clone->AddSameLabelCells(this);
  return clone;
}

void QRVSmSameLabelCellsManager::AddCellOfSameLabel(QRVSmSameLabelCell* entry) {
  if (entry) _entries.Append(entry);
}

void QRVSmSameLabelCellsManager::AddCells(const QRVCell* master, const QRVListPtrQRVCell& duals) {
  if (!master || duals.IsEmpty()) return;
  auto* entry = new QRVSmSameLabelCell;
  entry->SetMasterCell(master);
  entry->SetDualCells(duals);
  AddCellOfSameLabel(entry);
}

void QRVSmSameLabelCellsManager::AddSameLabelCells(const QRVSmSameLabelCellsManager* other) {
  if (!other) return;
  for (const QRVSmSameLabelCell* entry : other->_entries)
    if (entry) AddCellOfSameLabel(entry->Clone());
}

const QRVSmSameLabelCell* QRVSmSameLabelCellsManager::FirstEntryOf(const QRVCell* master) const {
  if (!master) return nullptr;
  for (const QRVSmSameLabelCell* entry : _entries)
    if (entry && entry->IsMasterEqual(master)) return entry;
  return nullptr;
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetDualCells(const QRVCell* master) const {
  const QRVSmSameLabelCell* entry = FirstEntryOf(master);
  return entry ? Distinct(entry->GetDualCells()) : QRVListPtrQRVCell();
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetDualCells(const QRVListPtrQRVCell& masters) const {
  QRVListPtrQRVCell duals;
  for (QRVCell* master : masters) duals.Append(GetDualCells(master));
  return Distinct(duals);
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetMasterCells(const QRVCell* dual) const {
  QRVListPtrQRVCell masters;
  if (!dual) return masters;
  for (const QRVSmSameLabelCell* entry : _entries)
    if (entry && entry->IsSameDualCells(dual)) masters.Append(entry->GetMasterCell());
  return Distinct(masters);
}

QRVListPtrQRVCell QRVSmSameLabelCellsManager::GetMasterCells(const QRVListPtrQRVCell& duals) const {
  QRVListPtrQRVCell masters;
  for (QRVCell* dual : duals) masters.Append(GetMasterCells(dual));
  return Distinct(masters);
}

QRVList<QRVSmSameLabelCell*> QRVSmSameLabelCellsManager::AmbiguousEntries() const {
  QRVList<QRVSmSameLabelCell*> ambiguous;
  for (QRVSmSameLabelCell* entry : _entries)
    if (entry && entry->IsSeveralDualCells())
      for (QRVCell* dual : entry->GetDualCells())
        if (GetMasterCells(dual).Size() > 1) {
          ambiguous.Append(entry);
          break;
        }
  return ambiguous;
}

HRESULT QRVSmSameLabelCellsManager::ResolveSeveralCellsInSameLabel(QRVBody* masterBody, QRVBody* dualBody,
                                                                   QRVListPtrQRVCell& unresolved,
                                                                   QRVListPtrQRVCell& facesWithoutDual) {
  unresolved.RemoveAll();
  facesWithoutDual.RemoveAll();
  if (!masterBody || !dualBody) return E_FAIL;
  const QRVSmBody onMaster(masterBody, nullptr), onDual(dualBody, nullptr);
  QRVList<QRVSmSameLabelCell*> ambiguous = AmbiguousEntries();
  QRVListPtrQRVCell withoutDual;

  // The dual of an entry that a face next to its master settles, or null.
  auto settle = [&](const QRVSmSameLabelCell& entry) -> QRVCell* {
    for (QRVCell* face : FacesAround(onMaster, entry.GetMasterCell())) {
      const QRVListPtrQRVCell duals = GetDualCells(face);
      if (duals.IsEmpty()) withoutDual.Append(face);
      if (duals.Size() != 1) continue;
      const QRVListPtrQRVCell next =
          QRVListPtrQRVCell::Intersection(FacesAround(onDual, duals[1]), entry.GetDualCells());
      if (next.Size() == 1) return next[1];
    }
    return nullptr;
  };

  while (!ambiguous.IsEmpty()) {
    QRVList<QRVSmSameLabelCell*> settled;
    for (QRVSmSameLabelCell* entry : ambiguous) {
      if (settled.Contains(entry)) continue;
      QRVCell* dual = settle(*entry);
      if (!dual) continue;
      entry->SetDualCells(dual);
      settled.Append(entry);
      for (QRVSmSameLabelCell* other : ambiguous) {
        if (settled.Contains(other)) continue;
        other->RemoveDualCells(dual);
        if (!other->IsSeveralDualCells()) settled.Append(other);
      }
    }
    if (settled.IsEmpty()) break;
    ambiguous.RemoveList(settled);
  }
  if (ambiguous.IsEmpty()) return S_OK;
  facesWithoutDual.Append(Distinct(withoutDual));
  for (const QRVSmSameLabelCell* entry : ambiguous) unresolved.Append(entry->GetMasterCell());
  return 1;
}

QRVUnicodeString QRVSmSameLabelCellsManager::Dump() const {
  QRVSmMessage message(0, 1);
  message.AddString("QRVSmSameLabelCellsManager::Dump {");
  message.AddInterger(_entries.Size(), " Nb LinkCells");
  for (int number = 1; number <= _entries.Size(); ++number) {
    if (!_entries[number]) continue;
    message.SetEndLine(0);
    message.AddString(" Cell [");
    message.AddString(Padding(number, _entries.Size()));
    message.AddInterger(number);
    message.AddString("] : ");
    message.SetEndLine(1);
    message.AddString(_entries[number]->Dump());
  }
  message.AddString(" }QRVSmSameLabelCellsManager::Dump");
  return message.GetMessage();
}

HRESULT QRVSmSameLabelCellsManager::Stream(QRVKBWStream& stream, const short version) const {
  stream.WriteULong(static_cast<std::uint32_t>(_entries.Size()));
  for (const QRVSmSameLabelCell* entry : _entries) entry->Stream(stream, version);
  return S_OK;
}

HRESULT QRVSmSameLabelCellsManager::UnStream(QRVKBWStream& stream, const short version,
                                             QRVGeoFactory* factory) {
  DeleteEntries();
  std::uint32_t count = 0;
  stream.ReadCount(count, EntryBytes);
  for (std::uint32_t read = 0; read < count; ++read) {
    auto entry = std::make_unique<QRVSmSameLabelCell>();
    entry->UnStream(stream, version, factory);
    AddCellOfSameLabel(entry.release());
  }
  return S_OK;
}
