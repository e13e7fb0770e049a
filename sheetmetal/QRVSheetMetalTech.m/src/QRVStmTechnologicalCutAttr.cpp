#include "QRVStmTechnologicalCutAttr.h"

#include <cstdint>
#include <limits>

#include "QRVIMfViewManager.h"
#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

static const short registeredCut = QRVStmTechnologicalCutAttr::QRVKBWAttrIdSecureInit();
static const short registeredChamfer = QRVStmTechnologicalChamferAttr::QRVKBWAttrIdSecureInit();
static const short registeredCutOut = QRVStmTechnologicalCutOutAttr::QRVKBWAttrIdSecureInit();

namespace {

void AppendNew(QRVListPtrQRVCell& held, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!held.Contains(cell)) held.Append(cell);
}

}  // namespace

QRVStmTechnologicalCutAttr::~QRVStmTechnologicalCutAttr() = default;

HRESULT QRVStmTechnologicalCutAttr::GetSupports(const QRVUnicodeString& viewName,
                                                QRVListPtrQRVCell& supports) const {
  switch (SelectView(viewName)) {
    case 1:
      supports.Append(_flatSupports);
      return S_OK;
    case 2:
      supports.Append(_foldedSupports);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalCutAttr::SetSupports(const QRVUnicodeString& viewName,
                                                const QRVListPtrQRVCell& supports) {
  switch (SelectView(viewName)) {
    case 1:
      AppendNew(_flatSupports, supports);
      return S_OK;
    case 2:
      AppendNew(_foldedSupports, supports);
      return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVStmTechnologicalCutAttr::GetCuttingLines(const QRVUnicodeString& viewName,
                                                    QRVListPtrQRVCell& lines) const {
  if (viewName == QRVFoldedView)
    lines.Append(_foldedLines);
  else if (viewName == QRVFlatView)
    lines.Append(_flatLines);
  else
    return E_FAIL;
  return S_OK;
}

void QRVStmTechnologicalCutAttr::SetCuttingLines(const QRVUnicodeString& viewName,
                                                 const QRVListPtrQRVCell& lines) {
  if (viewName == QRVFoldedView)
    _foldedLines = lines;
  else if (viewName == QRVFlatView)
    _flatLines = lines;
}

HRESULT QRVStmTechnologicalCutAttr::Stream(QRVKBWStream& stream) const {
  // Every list is checked before anything is written.
  const short version = GetAttrVersion();
  if (version != 0)
    for (const QRVListPtrQRVCell* list : {&_foldedSupports, &_flatSupports, &_foldedLines, &_flatLines})
      if (list->Size() > std::numeric_limits<std::int16_t>::max()) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  if (version != 0)
    for (const QRVListPtrQRVCell* list : {&_foldedSupports, &_flatSupports, &_foldedLines, &_flatLines})
      WriteCells(stream, *list);
  if (version >= 2) stream.WriteBoolean(_closed, "");
  return S_OK;
}

HRESULT QRVStmTechnologicalCutAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  if (!stream.GetAssociatedContainer()) return S_OK;
  const short version = GetAttrVersion();
  if (version != 0)
    for (QRVListPtrQRVCell* list : {&_foldedSupports, &_flatSupports, &_foldedLines, &_flatLines})
      ReadCells(stream, *list);
  if (version >= 2) stream.ReadBoolean(_closed, "");
  return S_OK;
}

void QRVStmTechnologicalCutAttr::DropDeadReferences() {
  QRVStmTechnologicalAttr::DropDeadReferences();
  for (QRVListPtrQRVCell* list : {&_foldedSupports, &_flatSupports, &_foldedLines, &_flatLines})
    QRVSmCellTags::DropDead(*list);
}

QRVStmTechnologicalChamferAttr::~QRVStmTechnologicalChamferAttr() = default;

QRVStmTechnologicalCutOutAttr::~QRVStmTechnologicalCutOutAttr() = default;

HRESULT QRVStmTechnologicalCutOutAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT cut = QRVStmTechnologicalCutAttr::Stream(stream);
  if (FAILED(cut)) return cut;
  if (GetAttrVersion() != 0) stream.WriteString(_type.View(), "");
  return S_OK;
}

HRESULT QRVStmTechnologicalCutOutAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT cut = QRVStmTechnologicalCutAttr::UnStream(stream);
  if (FAILED(cut)) return cut;
  if (!stream.GetAssociatedContainer()) return S_OK;
  if (GetAttrVersion() != 0) {
    std::string type;
    stream.ReadString(type, "");
    _type = QRVUnicodeString(type);
  }
  return S_OK;
}
