// The ways into the display-switch controller from outside the library: the automation controller that
// scripts reach through QRVIAStmViewCharacteristicCurvesSettingAtt, and the instance creation that hands
// the settings framework the single controller for the late type
// "QRVStmViewCharacteristicCurvesSettingCtrl".
#pragma once

#include "QRVDictionary.h"
#include "QRVIAStmViewCharacteristicCurvesSettingAtt.h"
#include "QRVSysAutoSettingController.h"

class QRV_EXPORT QRVStmViewCharacteristicCurvesAutoSettingCtrl
    : public QRVSysAutoSettingController,
      public virtual QRVIAStmViewCharacteristicCurvesSettingAtt {
  QRV_CLASS(QRVStmViewCharacteristicCurvesAutoSettingCtrl, QRVSysAutoSettingController)
 public:
  // Exposes the four operations of every attribute under their automation names.
  QRVStmViewCharacteristicCurvesAutoSettingCtrl();

  // Each passes on to the plain operation of the same attribute on the single controller, and answers
  // the query's failure, leaving the outputs, when the controller cannot be reached.
#define QRV_STM_VIEW_CC_OVERRIDE_AUTO(Name)                                                                  \
  HRESULT get_##Name(int& value) override;                                                                   \
  HRESULT put_##Name(int value) override;                                                                    \
  HRESULT Get##Name##Info(QRVUnicodeString& adminLevel, QRVUnicodeString& locked, short& modified) override; \
  HRESULT Set##Name##Lock(short locked) override;
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_OVERRIDE_AUTO)
#undef QRV_STM_VIEW_CC_OVERRIDE_AUTO

 private:
  using Read = HRESULT (QRVIStmViewCharacteristicCurvesSettingAtt::*)(int&);
  using Write = HRESULT (QRVIStmViewCharacteristicCurvesSettingAtt::*)(const int&);
  using Info = HRESULT (QRVIStmViewCharacteristicCurvesSettingAtt::*)(QRVSettingInfo*);
  using LockOperation = HRESULT (QRVIStmViewCharacteristicCurvesSettingAtt::*)(unsigned char);
  // The plain interface of the extended controller, holding one reference.
  HRESULT Plain(QRVIStmViewCharacteristicCurvesSettingAtt_var& plain);
  HRESULT ReadOne(Read read, int& value);
  HRESULT WriteOne(Write write, int value);
  HRESULT InfoOne(Info info, QRVUnicodeString& adminLevel, QRVUnicodeString& locked, short& modified);
  HRESULT LockOne(LockOperation lock, short locked);
};

class QRV_EXPORT QRVStmViewCharacteristicCurvesSettingCtrlExt : public virtual QRVICreateInstance {
  QRV_CLASS(QRVStmViewCharacteristicCurvesSettingCtrlExt, QRVBaseUnknown)
 public:
  // The single controller's QRVISysSettingController, only when the controller answers it with S_OK;
  // E_FAIL otherwise, the out pointer left as it was.
  HRESULT CreateInstance(void** newObject) override;
};
