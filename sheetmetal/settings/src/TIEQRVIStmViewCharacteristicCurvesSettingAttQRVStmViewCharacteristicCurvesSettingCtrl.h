// The plain interface of the display-switch controller joined to the controller: every operation passes
// to the controller's operation of the same name. The dictionary makes it on the controller, once, and
// it makes no controller of its own: on any other object every operation fails with E_FAIL.
#pragma once

#include "QRVIStmViewCharacteristicCurvesSettingAtt.h"

class QRVStmViewCharacteristicCurvesSettingCtrl;

class QRV_EXPORT TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl
    : public virtual QRVIStmViewCharacteristicCurvesSettingAtt {
  QRV_CLASS(TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl,
            QRVBaseUnknown)
 public:
#define QRV_STM_VIEW_CC_TIE_DECLARE(Name)                        \
  HRESULT Get##Name(int& value) override;                        \
  HRESULT Set##Name(const int& value) override;                  \
  HRESULT Get##Name##Info(QRVSettingInfo* information) override; \
  HRESULT Set##Name##Lock(unsigned char locked) override;
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_TIE_DECLARE)
#undef QRV_STM_VIEW_CC_TIE_DECLARE

 private:
  // The controller the adapter was made on, or null.
  QRVStmViewCharacteristicCurvesSettingCtrl* Controller() const;
};

// A new adapter, which the dictionary joins to the object it answers for.
extern "C" QRV_EXPORT QRVBaseUnknown*
CreateTIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl();
