// A text on a piece of geometry.
#pragma once

#include "QRVSmAttributeClass.h"
#include "QRVString.h"

class QRV_EXPORT QRVWuq_AttributeGSA
    : public QRVSmAttributeClass<QRVWuq_AttributeGSA, QRVKBWStreamAttribute, QRVWUQAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVWuq_AttributeGSA";

  void GetValue(QRVUnicodeString& value) const { value = _value; }
  void SetValue(const QRVUnicodeString& value) { _value = value; }

  // The value in 8-bit characters, as one string.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;
  void Dump(QRVKBWOutput& output) const override;

 private:
  QRVUnicodeString _value;
};
