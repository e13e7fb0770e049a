/*
 * Keeps a K factor and a type on a cell as a streamable attribute, and carries them from the faces
 * of one body to the cells that replace them in another. Setting wraps the values in a new
 * attribute, and getting looks it up by its registered id and copies the values out. After an
 * operation, the journal leads from each old face that has data to its images, and each image kept
 * gets its own attribute.
 */
#include "QRVZLPManageUnfoldData.h"

#include "QRVBody.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"

namespace {
QRVKBWAttrId unfoldId;
QRVKBWAttributeDef unfoldDefinition;
constexpr short kVersion = 1;

class QRVZLPUnfoldAttribute final : public QRVZLPAttribute {
 public:
  explicit QRVZLPUnfoldAttribute(const QRVZLPUnfoldData& data = {}) : _data(data) { SetVersion(kVersion); }
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  // Calling GetId first makes sure that the registration, which is handed this definition's
  // address, has run.
  const QRVKBWAttributeDef* GetAttributeDef() const override {
    GetId();
    return &unfoldDefinition;
  }
  HRESULT Stream(QRVKBWStream& stream) const override {
    QRVZLPAttribute::Stream(stream);
    stream.WriteDouble(_data.GetKFactor());
    stream.WriteLong(_data.GetType());
    return S_OK;
  }
  // Reads in the order Stream writes: base part, K factor, type. Changing one side alone would
  // misread stored data.
  HRESULT UnStream(QRVKBWStream& stream) override {
    if (const HRESULT base = QRVZLPAttribute::UnStream(stream); FAILED(base)) return base;
    double kFactor = 0;
    std::int32_t type = 0;
    stream.ReadDouble(kFactor);
    stream.ReadLong(type);
    _data = {kFactor, type};
    return S_OK;
  }
  const QRVZLPUnfoldData& Data() const { return _data; }

  // The static local makes the registration run once, on first use.
  static const QRVKBWAttrId& GetId() {
    static const short registered = unfoldId.SecureInit(
        "QRVZLPUnfoldAttribute", "ZLPAttribute", &QRVZLPAttribute::GetId(), 1,
        []() -> QRVKBWAttribute* { return new QRVZLPUnfoldAttribute; }, 0, &unfoldDefinition);
    (void)registered;
    return unfoldId;
  }

 private:
  QRVZLPUnfoldData _data;
};

const QRVZLPUnfoldAttribute* UnfoldAttributeOf(const QRVCell* cell) {
  return cell ? dynamic_cast<const QRVZLPUnfoldAttribute*>(cell->GetAttribute(QRVZLPUnfoldAttribute::GetId()))
              : nullptr;
}
}  // namespace

// The caller owns the returned copy; changing it leaves the cell's attribute as it was.
QRVZLPUnfoldData* QRVZLPManageUnfoldData::GetUnfoldDataOnCell(const QRVCell* cell) {
  const QRVZLPUnfoldAttribute* attribute = UnfoldAttributeOf(cell);
  return attribute ? new QRVZLPUnfoldData(attribute->Data()) : nullptr;
}

HRESULT QRVZLPManageUnfoldData::SetUnfoldDataOnCell(QRVCell* cell, const QRVZLPUnfoldData& data) {
  if (!cell) return E_INVALIDARG;
  return cell->PutAttribute(new QRVZLPUnfoldAttribute(data));
}

// A source without data is no error, and the target is then left untouched.
HRESULT QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(const QRVCell* from, QRVCell* to) {
  const QRVZLPUnfoldAttribute* attribute = UnfoldAttributeOf(from);
  if (!attribute || !to) return S_OK;
  return SetUnfoldDataOnCell(to, attribute->Data());
}

HRESULT QRVZLPManageUnfoldData::ReportUnfoldData(const QRVKBWJournalList* journal, const QRVBody* oldBody,
                                                 const QRVBody* result, const QRVList<QRVCell*>* cells) {
  if (!journal || !oldBody || !result) return S_OK;
  for (QRVCell* face : oldBody->GetAllCells(2)) {
    if (!UnfoldAttributeOf(face)) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(face, images);
    // If a face has two images in the result, both receive its data; a null cells list sets no
    // further limit.
    for (QRVGeometry* image : images)
      if (auto* cell = dynamic_cast<QRVCell*>(image);
          cell && cell != face && cell->BelongsTo(result) && (!cells || cells->Contains(cell)))
        ReportUnfoldDataOnCell(face, cell);
  }
  return S_OK;
}
