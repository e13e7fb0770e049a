#include "QRVStmTechnologicalBendAttr.h"

#include <cstdint>
#include <limits>

#include "QRVIMfViewManager.h"
#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

static const short registeredRevol = QRVStmTechnologicalRevolAttr::QRVKBWAttrIdSecureInit();
static const short registeredBend = QRVStmTechnologicalBendAttr::QRVKBWAttrIdSecureInit();

namespace {

bool Writable(std::initializer_list<const QRVListPtrQRVCell*> lists) {
  for (const QRVListPtrQRVCell* list : lists)
    if (list->Size() > std::numeric_limits<std::int16_t>::max()) return false;
  return true;
}

void AppendNew(QRVListPtrQRVCell& held, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!held.Contains(cell)) held.Append(cell);
}

}  // namespace

QRVStmTechnologicalRevolAttr::~QRVStmTechnologicalRevolAttr() = default;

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
  switch (SelectView(viewName)) {
    case 1:
      supports1.Append(_flat1);
      supports2.Append(_flat2);
      return S_OK;
    case 2:
      supports1.Append(_folded1);
      supports2.Append(_folded2);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalBendAttr::SetSupports(const QRVUnicodeString& viewName,
                                                 const QRVListPtrQRVCell& list1,
                                                 const QRVListPtrQRVCell& list2) {
  switch (SelectView(viewName)) {
    case 1:
      AppendNew(_flat1, list1);
      AppendNew(_flat2, list2);
      return S_OK;
    case 2:
      AppendNew(_folded1, list1);
      AppendNew(_folded2, list2);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalBendAttr::Stream(QRVKBWStream& stream) const {
  if (!Writable({&_folded1, &_flat1, &_folded2, &_flat2})) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevolAttr::Stream(stream);
  if (FAILED(revol)) return revol;
  for (const QRVListPtrQRVCell* list : {&_folded1, &_flat1, &_folded2, &_flat2}) WriteCells(stream, *list);
  return S_OK;
}

HRESULT QRVStmTechnologicalBendAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT revol = QRVStmTechnologicalRevolAttr::UnStream(stream);
  if (FAILED(revol)) return revol;
  if (!stream.GetAssociatedContainer()) return S_OK;
  for (QRVListPtrQRVCell* list : {&_folded1, &_flat1, &_folded2, &_flat2}) ReadCells(stream, *list);
  return S_OK;
}

void QRVStmTechnologicalBendAttr::DropDeadReferences() {
  QRVStmTechnologicalRevolAttr::DropDeadReferences();
  for (QRVListPtrQRVCell* list : {&_folded1, &_flat1, &_folded2, &_flat2}) QRVSmCellTags::DropDead(*list);
}
