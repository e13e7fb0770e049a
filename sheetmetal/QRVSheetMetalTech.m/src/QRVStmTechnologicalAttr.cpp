/*
 * Keeps the cells that a technological process covers in the folded and unfolded views, with an
 * activity flag for each view, and saves them in a stream as cell tags. View names pass through
 * SelectView, which gives 1 for unfolded, 2 for folded and 0 for neither. A derived attribute adds
 * the thickness and the process counts to the same record. Stream and UnStream must handle the
 * same items in the same order, base record first, and the attribute version decides which later
 * counts are present.
 */
#include "QRVStmTechnologicalAttr.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"
#include "QRVZLPTechnologicalServices.h"

// These constants exist for their initialisers, which call the id function of each class during
// static initialisation; nothing below reads them.
static const short registeredTechnological = QRVStmTechnologicalAttr::QRVKBWAttrIdSecureInit();
static const short registeredGeneral = QRVStmTechnologicalGeneralAttr::QRVKBWAttrIdSecureInit();

// Version 5 adds the free form count to the general attribute's record; version 4 ends it at the
// hydro forming count.
QRVStmTechnologicalAttr::QRVStmTechnologicalAttr() {
  SetVersion(QRVZLPTechnologicalServices().IsExtractFreeFormTechActive() ? 5 : 4);
}

QRVStmTechnologicalAttr::~QRVStmTechnologicalAttr() = default;

// Tests "Unfolded" before "3D", so a name that holds both counts as the flat view. The result 0
// matches no view, and callers must handle it.
int QRVStmTechnologicalAttr::SelectView(const QRVUnicodeString& viewName) {
  if (viewName.Contains("Unfolded")) return 1;
  if (viewName.Contains("3D")) return 2;
  return 0;
}

HRESULT QRVStmTechnologicalAttr::GetCell(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  switch (SelectView(viewName)) {
    case 1:
      cells.Append(_flat);
      break;
    case 2:
      cells.Append(_folded);
      break;
  }
  return S_OK;
}

// Adds to the held list rather than replacing it: with A and B held, setting B and C leaves A, B
// and C. Cells for the flat view are refused while that view is inactive.
HRESULT QRVStmTechnologicalAttr::SetCell(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells) {
  const int view = SelectView(viewName);
  if (view == 0 || (view == 1 && !_flatActive)) return E_FAIL;
  QRVListPtrQRVCell& held = view == 1 ? _flat : _folded;
  for (QRVCell* cell : cells)
    if (!held.Contains(cell)) held.Append(cell);
  return S_OK;
}

bool QRVStmTechnologicalAttr::GetViewActivity(const QRVUnicodeString& viewName) const {
  switch (SelectView(viewName)) {
    case 1:
      return _flatActive;
    case 2:
      return _foldedActive;
  }
  return false;
}

void QRVStmTechnologicalAttr::SetViewActivity(const QRVUnicodeString& viewName, bool active) {
  switch (SelectView(viewName)) {
    case 1:
      _flatActive = active;
      break;
    case 2:
      _foldedActive = active;
      break;
  }
}

// The size test comes before the first write because 32768 cells would turn into a negative 16 bit
// count, which ReadCells refuses.
HRESULT QRVStmTechnologicalAttr::WriteCells(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) {
  if (cells.Size() > std::numeric_limits<std::int16_t>::max()) return E_FAIL;
  stream.WriteShort(static_cast<std::int16_t>(cells.Size()), "");
  for (const QRVCell* cell : cells) QRVSmCellTags::Write(stream, cell);
  return S_OK;
}

// Appends without emptying the list. A zero tag is consumed but adds no entry: a count of 3 with
// tags 12, 0 and 15 gives two entries.
void QRVStmTechnologicalAttr::ReadCells(QRVKBWStream& stream, QRVListPtrQRVCell& cells) {
  std::int16_t count = 0;
  stream.ReadShort(count, "");
  if (count < 0) stream.Refuse("a negative count of technological cells");
  // A count beyond the tags that follow makes the reads below run past the record, which throws.
  for (std::int16_t i = 0; i < count; ++i) {
    std::int32_t tag = 0;
    stream.ReadLong(tag, "");
    // A tag that finds no cell leaves an empty entry.
    if (tag) cells.Append(QRVSmCellTags::Find<QRVCell>(stream, tag));
  }
}

HRESULT QRVStmTechnologicalAttr::Stream(QRVKBWStream& stream) const {
  // Both lists are checked before anything is written.
  const int limit = std::numeric_limits<std::int16_t>::max();
  // Thanks to this test the WriteCells calls below cannot meet an oversized list, so their results
  // need no check.
  if (_folded.Size() > limit || _flat.Size() > limit) return E_FAIL;
  const HRESULT base = QRVZLPAttribute::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteBoolean(_foldedActive, "");
  stream.WriteBoolean(_flatActive, "");
  WriteCells(stream, _folded);
  WriteCells(stream, _flat);
  return S_OK;
}

HRESULT QRVStmTechnologicalAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVZLPAttribute::UnStream(stream);
  if (FAILED(base)) return base;
  // Without a container the flags and lists keep their present values and the call still succeeds,
  // so a derived class has to repeat this test before it reads on.
  if (!stream.GetAssociatedContainer()) return S_OK;
  stream.ReadBoolean(_foldedActive, "");
  stream.ReadBoolean(_flatActive, "");
  ReadCells(stream, _folded);
  ReadCells(stream, _flat);
  return S_OK;
}

void QRVStmTechnologicalAttr::DropDeadReferences() {
  QRVZLPAttribute::DropDeadReferences();
  QRVSmCellTags::DropDead(_folded);
  QRVSmCellTags::DropDead(_flat);
}

// Passes over null entries, which ReadCells leaves for tags that find no cell.
void QRVStmTechnologicalAttr::Dump(QRVKBWOutput& output) const {
  QRVZLPAttribute::Dump(output);
  output << " Is folded view active? : " << (_foldedActive ? "TRUE" : "FALSE") << "\n";
  for (const QRVCell* cell : _folded)
    if (cell) output << "     folded cell : " << QRVSmCellTags::TagOf(cell) << "\n";
  output << " Is unfolded view active? : " << (_flatActive ? "TRUE" : "FALSE") << "\n";
  for (const QRVCell* cell : _flat)
    if (cell) output << "     unfolded cell : " << QRVSmCellTags::TagOf(cell) << "\n";
}

HRESULT QRVStmTechnologicalAttr::DumpTechnologicalAttr(std::vector<std::string>&) const { return S_OK; }

QRVStmTechnologicalGeneralAttr::~QRVStmTechnologicalGeneralAttr() = default;

namespace {

void WriteCount(QRVKBWStream& stream, int count) { stream.WriteShort(static_cast<std::int16_t>(count), ""); }

void ReadCount(QRVKBWStream& stream, int& count) {
  std::int16_t value = 0;
  stream.ReadShort(value, "");
  count = value;
}

}  // namespace

HRESULT QRVStmTechnologicalGeneralAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteDouble(_thickness, "");
  for (int count : {_cutting, _threading, _bending, _stamping, _curvedFlange}) WriteCount(stream, count);
  const short version = GetAttrVersion();
  // Below version 1 the record ends after the five counts above; versions 1 to 3 add two more, and
  // 4 and 5 add one each, so version 4 holds eight.
  if (version >= 1) {
    WriteCount(stream, _cutOut);
    WriteCount(stream, _chamfer);
  }
  if (version >= 4) WriteCount(stream, _hydroForming);
  if (version >= 5) WriteCount(stream, _freeForm);
  return S_OK;
}

HRESULT QRVStmTechnologicalGeneralAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  // Without a container the technological record stopped after the base record.
  if (!stream.GetAssociatedContainer()) return S_OK;
  stream.ReadDouble(_thickness, "");
  for (int* count : {&_cutting, &_threading, &_bending, &_stamping, &_curvedFlange})
    ReadCount(stream, *count);
  // This must be the version the record was written with, or the reads would drift from the data.
  // Counts that the version lacks keep their present values.
  const short version = GetAttrVersion();
  if (version >= 1) {
    ReadCount(stream, _cutOut);
    ReadCount(stream, _chamfer);
  }
  if (version >= 4) ReadCount(stream, _hydroForming);
  if (version >= 5) ReadCount(stream, _freeForm);
  return S_OK;
}

// Appends to lines without clearing them. The thickness goes through %g, so 1.50 shows as 1.5.
HRESULT QRVStmTechnologicalGeneralAttr::DumpTechnologicalAttr(std::vector<std::string>& lines) const {
  char thickness[64];
  std::snprintf(thickness, sizeof thickness, "%g", _thickness);
  lines.push_back(std::string("Thickness = ") + thickness + " mm");
  lines.emplace_back();
  lines.emplace_back("---------- Technological process ----------");
  const auto count = [&](const char* text, int value) { lines.push_back(text + std::to_string(value)); };
  count("     - Number of hole TP: ", _cutting);
  count("     - Number of threading TP: ", _threading);
  count("     - Number of bending TP: ", _bending);
  count("     - Number of stamping TP: ", _stamping);
  lines.emplace_back();
  count("     - Number of curved flange TP: ", _curvedFlange);
  lines.emplace_back();
  count("     - Number of cutout TP: ", _cutOut);
  lines.emplace_back();
  count("     - Number of chamfer TP: ", _chamfer);
  lines.emplace_back();
  count("     - Number of hydro forming TP: ", _hydroForming);
  lines.emplace_back();
  count("     - Number of free form TP: ", _freeForm);
  lines.emplace_back();
  return S_OK;
}

void QRVStmTechnologicalGeneralAttr::Dump(QRVKBWOutput& output) const {
  QRVStmTechnologicalAttr::Dump(output);
  std::vector<std::string> lines;
  DumpTechnologicalAttr(lines);
  for (const std::string& line : lines) output << line << "\n";
}
