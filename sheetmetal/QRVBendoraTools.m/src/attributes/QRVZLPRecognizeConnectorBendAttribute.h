// A bend connector found by the recognition of an existing part: the walls it bends between and its
// K-factor, which records of version 0 do not hold.
#pragma once

#include "QRVZLPRecognizeConnectorAttribute.h"

class QRV_EXPORT QRVZLPRecognizeConnectorBendAttribute
    : public QRVZLPAttributeClass<QRVZLPRecognizeConnectorBendAttribute, QRVZLPRecognizeConnectorAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPRecognizeConnectorBendAttribute";

  QRVZLPRecognizeConnectorBendAttribute();
  QRVZLPRecognizeConnectorBendAttribute(const QRVListPtrQRVCell& supports, int group, double kFactor);

  // The connector's record, the supports, then the K-factor from version 1 on.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  int& GetConnectorGroup() override { return QRVZLPRecognizeConnectorAttribute::GetConnectorGroup(); }
  virtual QRVListPtrQRVCell& GetSupportList() { return _supports; }
  virtual int& GetNbSupport() { return _supportCount; }

  // Fails for a record of version 0, which holds no K-factor.
  HRESULT GetKFactor(double& kFactor) const;
  void SetSupportsLink();

 private:
  static constexpr short kFactorVersion = 1;

  int _supportCount = 0;
  QRVListPtrQRVCell _supports;
  double _kFactor = 0;
};
