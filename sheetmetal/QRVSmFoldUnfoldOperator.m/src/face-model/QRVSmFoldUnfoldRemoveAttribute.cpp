// The remove attribute: one remove data on a cell, its dump, its stream, and the cell accessors.
#include "QRVSmFoldUnfoldRemoveAttribute.h"

#include <memory>

#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVSmData.h"
#include "QRVSmMessage.h"
#include "QRVSmStream.h"

// The variable exists for its initialiser, which runs the identifier set-up during static
// initialisation, when the module is loaded.
static const short registered = QRVSmFoldUnfoldRemoveAttribute::QRVKBWAttrIdSecureInit();

QRVSmFoldUnfoldRemoveAttribute::~QRVSmFoldUnfoldRemoveAttribute() { delete _data; }

// The caller owns the clone. Changing it does not touch the attribute; the changed data has to go
// back through SetRemoveData.
QRVZLPFoldUnfoldRemoveData* QRVSmFoldUnfoldRemoveAttribute::GetRemoveData() const {
  return _data ? _data->Clone() : nullptr;
}

// Replaces the data by a clone of the argument, which stays with the caller. Null, or data whose
// Clone gives null, leaves the attribute empty. The argument must not be the attribute's own
// _data, since that is deleted before the clone is taken.
HRESULT QRVSmFoldUnfoldRemoveAttribute::SetRemoveData(const QRVZLPFoldUnfoldRemoveData* data) {
  // The link to the old face goes first, while the old data can still name that face.
  if (_data && _data->GetFoldedRefFace()) RemoveLink(_data->GetFoldedRefFace());
  delete _data;
  _data = data ? data->Clone() : nullptr;
  // The folded face lives as long as the attribute that names it.
  if (_data && _data->GetFoldedRefFace()) AddLink(_data->GetFoldedRefFace());
  return S_OK;
}

void QRVSmFoldUnfoldRemoveAttribute::Dump(QRVKBWOutput& output) const {
  QRVZLPAttribute::Dump(output);
  QRVSmMessage message(GetVersion(), 1);
  message.AddFoldUnfoldRemoveData(_data, "Fold Unfold Remove data");
  output << message.GetMessage().Std() << "\n";
}

HRESULT QRVSmFoldUnfoldRemoveAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT code = QRVZLPAttribute::Stream(stream);
  if (FAILED(code)) return code;
  // The remove data follows the base part, and UnStream reads the two in the same order; change
  // both together.
  QRVSmStream(GetVersion()).StreamFoldUnfoldRemoveData(stream, _data);
  return S_OK;
}

// The face is found again through the stream's container, which is the factory of the geometry being
// read: a tool stream without factory would find no face at all.
HRESULT QRVSmFoldUnfoldRemoveAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT code = QRVZLPAttribute::UnStream(stream);
  if (FAILED(code)) return code;
  auto* container = dynamic_cast<QRVGeoFactory*>(stream.GetAssociatedContainer());
  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> data(
      QRVSmStream(GetVersion(), container).UnStreamFoldUnfoldRemoveData(stream));
  // Going through SetRemoveData gives a face read from the stream its link as well. The attribute
  // keeps its own clone, so the unique_ptr frees the object that was read.
  return SetRemoveData(data.get());
}

void QRVSmFoldUnfoldRemoveAttribute::DropDeadReferences() {
  QRVZLPAttribute::DropDeadReferences();
  if (_data && _data->GetFoldedRefFace() && _data->GetFoldedRefFace()->IsNull())
    _data->SetFoldedRefFace(nullptr);
}

// Null stands for three cases: no cell, no remove attribute on the cell, or an attribute without
// data.
QRVZLPFoldUnfoldRemoveData* QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(QRVCell* cell) {
  if (!cell) return nullptr;
  auto* attribute = dynamic_cast<QRVSmFoldUnfoldRemoveAttribute*>(cell->GetAttribute(GetId()));
  return attribute ? attribute->GetRemoveData() : nullptr;
}

HRESULT QRVSmFoldUnfoldRemoveAttribute::SetCellRemoveData(QRVCell* cell,
                                                          const QRVZLPFoldUnfoldRemoveData* data) {
  if (!cell) return E_FAIL;
  auto* attribute = dynamic_cast<QRVSmFoldUnfoldRemoveAttribute*>(cell->GetAttribute(GetId()));
  // A cell without the attribute gets one even when the data is null. An attribute the cell
  // refuses is deleted here; once accepted it is left to the cell.
  if (!attribute) {
    attribute = new QRVSmFoldUnfoldRemoveAttribute;
    if (FAILED(cell->PutAttribute(attribute))) {
      delete attribute;
      return E_FAIL;
    }
  }
  return attribute->SetRemoveData(data);
}

QRVSmFoldUnfoldRemoveTools::~QRVSmFoldUnfoldRemoveTools() = default;

QRVUnicodeString QRVSmFoldUnfoldRemoveTools::GetClassName() { return "QRVSmFoldUnfoldRemoveTools"; }

unsigned char QRVSmFoldUnfoldRemoveTools::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmBaseClass::IsATypeOf(name);
}
