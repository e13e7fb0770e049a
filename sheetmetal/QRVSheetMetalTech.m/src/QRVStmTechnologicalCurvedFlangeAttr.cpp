/*
 * Stores the support lists and the cells for BTL of a curved flange for both views, and streams
 * them behind the data of the revol attribute. Stream, UnStream and DropDeadReferences all walk
 * the lists in the order given by Streamed, so changing that order changes the layout of stored
 * data.
 */
#include "QRVStmTechnologicalCurvedFlangeAttr.h"

#include <cstdint>
#include <limits>

#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

static const short registeredCurvedFlange = QRVStmTechnologicalCurvedFlangeAttr::QRVKBWAttrIdSecureInit();

QRVStmTechnologicalCurvedFlangeAttr::~QRVStmTechnologicalCurvedFlangeAttr() = default;

HRESULT QRVStmTechnologicalCurvedFlangeAttr::GetSupports(const QRVUnicodeString& viewName,
                                                         QRVListPtrQRVCell& supports1,
                                                         QRVListPtrQRVCell& supports2) const {
  return QRVStmGetSupports(_supports.At(SelectView(viewName)), supports1, supports2);
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::SetSupports(const QRVUnicodeString& viewName,
                                                         const QRVListPtrQRVCell& list1,
                                                         const QRVListPtrQRVCell& list2) {
  return QRVStmAddSupports(_supports.At(SelectView(viewName)), list1, list2);
}

// Reads _btl, which is separate from the lists that GetBTL of the revol attribute returns.
HRESULT QRVStmTechnologicalCurvedFlangeAttr::GetCellsforBTL(const QRVUnicodeString& viewName,
                                                            QRVListPtrQRVCell& cells) const {
  return QRVStmGetCells(_btl.At(SelectView(viewName)), cells);
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::SetCellsforBTL(const QRVUnicodeString& viewName,
                                                            const QRVListPtrQRVCell& cells) {
  return QRVStmAddCells(_btl.At(SelectView(viewName)), cells);
}

HRESULT QRVStmTechnologicalCurvedFlangeAttr::Stream(QRVKBWStream& stream) const {
  // The BTL lists of the revol attribute get their own check inside its Stream. A list of 32767
  // cells passes; one of 32768 ends the call with E_FAIL.
  const auto lists = Streamed(*this);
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
  // The base class has answered S_OK in this case too, so the test is repeated before the lists
  // are read.
  if (!stream.GetAssociatedContainer()) return S_OK;
  for (QRVListPtrQRVCell* list : Streamed(*this)) ReadCells(stream, *list);
  return S_OK;
}

void QRVStmTechnologicalCurvedFlangeAttr::DropDeadReferences() {
  QRVStmTechnologicalRevolAttr::DropDeadReferences();
  for (QRVListPtrQRVCell* list : Streamed(*this)) QRVSmCellTags::DropDead(*list);
}
