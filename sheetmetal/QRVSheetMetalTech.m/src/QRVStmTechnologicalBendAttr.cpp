/*
 * Saves and restores the data of revolved and bend attributes in layers: each Stream and UnStream
 * first calls its base class and then handles its own fields, so the reading order must mirror the
 * writing order. Cell lists are kept once for the folded and once for the flat view, and the view
 * name picks the list. The bend attribute puts its support lists behind the data of the revol
 * attribute. DropDeadReferences climbs the same chain over the same lists.
 */
#include "QRVStmTechnologicalBendAttr.h"

#include <cstdint>
#include <limits>

#include "QRVIMfViewManager.h"
#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

// The values are not read again here; the initialisers exist so that both calls run during static
// initialisation.
static const short registeredRevol = QRVStmTechnologicalRevolAttr::QRVKBWAttrIdSecureInit();
static const short registeredBend = QRVStmTechnologicalBendAttr::QRVKBWAttrIdSecureInit();

namespace {

// The limit is 32767 cells for each list: 32767 passes, 32768 makes the whole answer false. Empty
// lists pass.
bool Writable(std::initializer_list<const QRVListPtrQRVCell*> lists) {
  for (const QRVListPtrQRVCell* list : lists)
    if (list->Size() > std::numeric_limits<std::int16_t>::max()) return false;
  return true;
}

}  // namespace

QRVStmTechnologicalRevolAttr::~QRVStmTechnologicalRevolAttr() = default;

// Appends to what the caller already has in cells, whereas SetBTL replaces the stored list. An
// unknown view name gives E_FAIL here and is ignored without an answer there.
HRESULT QRVStmTechnologicalRevolAttr::GetBTL(const QRVUnicodeString& viewName,
                                             QRVListPtrQRVCell& cells) const {
  if (viewName == QRVFoldedView)
    cells.Append(_foldedBTL);
  else if (viewName == QRVFlatView)
    cells.Append(_flatBTL);
  else
    return E_FAIL;
  return S_OK;
}

void QRVStmTechnologicalRevolAttr::SetBTL(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells) {
  if (viewName == QRVFoldedView)
    _foldedBTL = cells;
  else if (viewName == QRVFlatView)
    _flatBTL = cells;
}

HRESULT QRVStmTechnologicalRevolAttr::Stream(QRVKBWStream& stream) const {
  // Tested before the base class writes, so that a list that is too long leaves nothing in the
  // stream.
  if (!Writable({&_foldedBTL, &_flatBTL})) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteDouble(_angle, "");
  stream.WriteDouble(_radius1, "");
  stream.WriteDouble(_radius2, "");
  stream.WriteDouble(_kFactor, "");
  stream.WriteShort(_orientation, "");
  stream.WriteBoolean(_draftingMode, "");
  WriteCells(stream, _foldedBTL);
  WriteCells(stream, _flatBTL);
  return S_OK;
}

HRESULT QRVStmTechnologicalRevolAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  // Without a container, reading ends here as a success, and the members below keep the values
  // they had.
  if (!stream.GetAssociatedContainer()) return S_OK;
  stream.ReadDouble(_angle, "");
  stream.ReadDouble(_radius1, "");
  stream.ReadDouble(_radius2, "");
  stream.ReadDouble(_kFactor, "");
  stream.ReadShort(_orientation, "");
  stream.ReadBoolean(_draftingMode, "");
  ReadCells(stream, _foldedBTL);
  ReadCells(stream, _flatBTL);
  return S_OK;
}

void QRVStmTechnologicalRevolAttr::DropDeadReferences() {
  QRVStmTechnologicalAttr::DropDeadReferences();
  QRVSmCellTags::DropDead(_foldedBTL);
  QRVSmCellTags::DropDead(_flatBTL);
}

QRVStmTechnologicalBendAttr::~QRVStmTechnologicalBendAttr() = default;

HRESULT QRVStmTechnologicalBendAttr::GetSupports(const QRVUnicodeString& viewName,
                                                 QRVListPtrQRVCell& supports1,
                                                 QRVListPtrQRVCell& supports2) const {
  return QRVStmGetSupports(_supports.At(SelectView(viewName)), supports1, supports2);
}

HRESULT QRVStmTechnologicalBendAttr::SetSupports(const QRVUnicodeString& viewName,
                                                 const QRVListPtrQRVCell& list1,
                                                 const QRVListPtrQRVCell& list2) {
  return QRVStmAddSupports(_supports.At(SelectView(viewName)), list1, list2);
}

HRESULT QRVStmTechnologicalBendAttr::Stream(QRVKBWStream& stream) const {
  const auto lists = Streamed(*this);
  // The base call below already writes, so a bend list refused after it would leave the revol data
  // in the stream without its tail.
  for (const QRVListPtrQRVCell* list : lists)
    if (!Writable({list})) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevolAttr::Stream(stream);
  if (FAILED(revol)) return revol;
  for (const QRVListPtrQRVCell* list : lists) WriteCells(stream, *list);
  return S_OK;
}

HRESULT QRVStmTechnologicalBendAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT revol = QRVStmTechnologicalRevolAttr::UnStream(stream);
  if (FAILED(revol)) return revol;
  // The base class also answers S_OK when there is no container, so its result does not replace
  // this test.
  if (!stream.GetAssociatedContainer()) return S_OK;
  for (QRVListPtrQRVCell* list : Streamed(*this)) ReadCells(stream, *list);
  return S_OK;
}

void QRVStmTechnologicalBendAttr::DropDeadReferences() {
  QRVStmTechnologicalRevolAttr::DropDeadReferences();
  for (QRVListPtrQRVCell* list : Streamed(*this)) QRVSmCellTags::DropDead(*list);
}
