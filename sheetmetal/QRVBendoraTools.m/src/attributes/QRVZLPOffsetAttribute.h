// A face made at an offset of another: its face type and the cell it is linked to across the thickness.
// The shape and punch features put their own kinds of it on their faces.
#pragma once

#include "QRVCell.h"
#include "QRVSmAttributeClass.h"
#include "QRVSmFaceType.h"

class QRV_EXPORT QRVZLPOffsetAttribute : public QRVZLPAttributeClass<QRVZLPOffsetAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPOffsetAttribute";

  QRVZLPOffsetAttribute() = default;
  QRVZLPOffsetAttribute(QRVSmFaceType type, const QRVCell_var& linkedCell)
      : _linkedCell(linkedCell), _type(type) {}

  // The tag of the linked cell, then the face type.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  // The linked cell is not linked, so the attribute forgets it when it dies.
  void DropDeadReferences() override;

  virtual QRVSmFaceType& GetFaceType() { return _type; }
  virtual QRVCell_var& GetLinkedCell() { return _linkedCell; }

 private:
  QRVCell_var _linkedCell;
  QRVSmFaceType _type = QRVSmNoFaceType;
};
