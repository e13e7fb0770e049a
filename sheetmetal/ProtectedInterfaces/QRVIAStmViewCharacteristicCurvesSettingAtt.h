// The automation interface of the characteristic-curve display switches: per attribute, in the order
// of the plain interface, get_<name>, put_<name>, Get<name>Info (the administration level and lock state
// as texts, modified as an automation boolean) and Set<name>Lock, each reached by its name.
#pragma once

#include "QRVIASettingController.h"
#include "QRVIStmViewCharacteristicCurvesSettingAtt.h"

class QRV_EXPORT QRVIAStmViewCharacteristicCurvesSettingAtt : public virtual QRVIASettingController {
  QRV_INTERFACE(QRVIAStmViewCharacteristicCurvesSettingAtt, QRVIASettingController)
 public:
#define QRV_STM_VIEW_CC_DECLARE_AUTO(Name)                                                \
  virtual HRESULT get_##Name(int& value) = 0;                                             \
  virtual HRESULT put_##Name(int value) = 0;                                              \
  virtual HRESULT Get##Name##Info(QRVUnicodeString& adminLevel, QRVUnicodeString& locked, \
                                  short& modified) = 0;                                   \
  virtual HRESULT Set##Name##Lock(short locked) = 0;
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_DECLARE_AUTO)
#undef QRV_STM_VIEW_CC_DECLARE_AUTO
};
QRV_HANDLE(QRVIAStmViewCharacteristicCurvesSettingAtt);
