#include "QRVStmTechnologicalCurvedFlangeAttr.h"

#include <cstdint>
#include <limits>

#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

static const short registeredCurvedFlange = QRVStmTechnologicalCurvedFlangeAttr::QRVKBWAttrIdSecureInit();

namespace {

void AppendNew(QRVListPtrQRVCell& held, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!held.Contains(cell)) held.Append(cell);
}

}  // namespace

QRVStmTechnologicalCurvedFlangeAttr::~QRVStmTechnologicalCurvedFlangeAttr() = default;

HRESULT QRVStmTechnologicalCurvedFlangeAttr::GetSupports(const QRVUnicodeString& viewName,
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

HRESULT QRVStmTechnologicalCurvedFlangeAttr::SetSupports(const QRVUnicodeString& viewName,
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

HRESULT QRVStmTechnologicalCurvedFlangeAttr::GetCellsforBTL(const QRVUnicodeString& viewName,
                                                            QRVListPtrQRVCell& cells) const {
  switch (SelectView(viewName)) {
    case 1:
      cells.Append(_flatBTL);
      return S_OK;
    case 2:
      cells.Append(_foldedBTL);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::SetCellsforBTL(const QRVUnicodeString& viewName,
                                                            const QRVListPtrQRVCell& cells) {
  switch (SelectView(viewName)) {
    case 1:
      AppendNew(_flatBTL, cells);
      return S_OK;
    case 2:
      AppendNew(_foldedBTL, cells);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::Stream(QRVKBWStream& stream) const {
  const auto lists = {&_folded1, &_flat1, &_folded2, &_flat2, &_foldedBTL, &_flatBTL};
  // Every list is checked before anything is written.
  for (const QRVListPtrQRVCell* list : lists)
    if (list->Size() > std::numeric_limits<std::int16_t>::max()) return E_FAIL;
  const HRESULT revol = QRVStmTechnologicalRevolAttr::Stream(stream);
  if (FAILED(revol)) return revol;
  for (const QRVListPtrQRVCell* list : lists) WriteCells(stream, *list);
  return S_OK;
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT revol = QRVStmTechnologicalRevolAttr::UnStream(stream);
  if (FAILED(revol)) return revol;
  if (!stream.GetAssociatedContainer()) return S_OK;
  for (QRVListPtrQRVCell* list : {&_folded1, &_flat1, &_folded2, &_flat2, &_foldedBTL, &_flatBTL})
    ReadCells(stream, *list);
  return S_OK;
}

void QRVStmTechnologicalCurvedFlangeAttr::DropDeadReferences() {
  QRVStmTechnologicalRevolAttr::DropDeadReferences();
  for (QRVListPtrQRVCell* list : {&_folded1, &_flat1, &_folded2, &_flat2, &_foldedBTL, &_flatBTL})
    QRVSmCellTags::DropDead(*list);
}
