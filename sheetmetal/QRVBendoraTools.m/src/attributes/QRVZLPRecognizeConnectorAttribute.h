// A connector that the recognition of an existing part found between its walls: the group it belongs to.
// Its bend and stamp kinds add the supports they connect, which they keep linked.
#pragma once

#include <cstdint>

#include "QRVCell.h"
#include "QRVSmAttributeClass.h"

class QRV_EXPORT QRVZLPRecognizeConnectorAttribute
    : public QRVZLPAttributeClass<QRVZLPRecognizeConnectorAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPRecognizeConnectorAttribute";

  QRVZLPRecognizeConnectorAttribute() = default;
  explicit QRVZLPRecognizeConnectorAttribute(int group) : _group(group) {}

  // The group, after the base record.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  virtual int& GetConnectorGroup() { return _group; }

 protected:
  // The number of supports, then a counted array of as many tags: -1 where the list holds no cell, and
  // -1 everywhere when the list holds more cells than the number says.
  static void WriteSupports(QRVKBWStream& stream, std::int32_t count, const QRVListPtrQRVCell& supports);
  // Appends one entry per stored tag, null where the tag finds no cell; fails for a number the array
  // does not match.
  static HRESULT ReadSupports(QRVKBWStream& stream, std::int32_t& count, QRVListPtrQRVCell& supports);
  // Links each cell the attribute has not linked yet.
  void LinkCells(const QRVListPtrQRVGeometry& cells);

 private:
  int _group = 0;
};
