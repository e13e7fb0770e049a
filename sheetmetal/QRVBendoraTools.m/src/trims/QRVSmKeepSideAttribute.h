// The side of a piece of geometry that a later step must keep.
#pragma once

#include "QRVSmAttributeClass.h"

class QRV_EXPORT QRVSmKeepSideAttribute
    : public QRVSmAttributeClass<QRVSmKeepSideAttribute, QRVKBWStreamAttribute,
                                 QRVSMKEEPSIDEAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVSmKeepSideAttribute";

  int GetSide() const { return _side; }
  void SetSide(int side) { _side = side; }

  // The side as one 16-bit value, to which a wider side is cut.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void Dump(QRVKBWOutput& output) const override;

 private:
  int _side = 0;
};
