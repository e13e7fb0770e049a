// The one controller of the characteristic-curve display switches, over the repository "Fenwardis". It
// stores the values unchanged and gives them no meaning; it has no defaults of its own.
#pragma once

#include "QRVIStmViewCharacteristicCurvesSettingAtt.h"
#include "QRVSettings.h"

class QRV_EXPORT QRVStmViewCharacteristicCurvesSettingCtrl
    : public QRVSysSettingController,
      public virtual QRVIStmViewCharacteristicCurvesSettingAtt {
  QRV_CLASS(QRVStmViewCharacteristicCurvesSettingCtrl, QRVSysSettingController)
 public:
  // The single controller, made, initialised and committed on the first call and never released,
  // queried for the interface: E_FAIL for a null out pointer or a failed initialisation, E_OUTOFMEMORY
  // when it cannot be made, otherwise the query's result.
  static HRESULT GetController(const QRVInterfaceId& interfaceId, void** out);

  // These three send "QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt" through the controller's
  // default callback manager, whatever their result; Commit, writes and locks send nothing.
  HRESULT Rollback() override;
  HRESULT ResetToAdminValues(const char** names = nullptr, int count = 0) override;
  HRESULT SaveRepository() override;

#define QRV_STM_VIEW_CC_OVERRIDE(Name)                           \
  HRESULT Get##Name(int& value) override;                        \
  HRESULT Set##Name(const int& value) override;                  \
  HRESULT Get##Name##Info(QRVSettingInfo* information) override; \
  HRESULT Set##Name##Lock(unsigned char locked) override;
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_OVERRIDE)
#undef QRV_STM_VIEW_CC_OVERRIDE

 private:
  QRVStmViewCharacteristicCurvesSettingCtrl();

  HRESULT ReadOne(const char* name, int& value);
  HRESULT WriteOne(const char* name, const int& value);
  HRESULT FillInfo(const char* name, QRVSettingInfo* information, QRVSettingInfo::RefreshFunction refresh,
                   QRVSettingInfo::LockFunction lock);
  HRESULT LockOne(const char* name, unsigned char locked);
  HRESULT Notify(HRESULT result);
};

// The event of a rollback, reset or save of the display switches.
class QRV_EXPORT QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt : public QRVSettingNotif {
  QRV_CLASS(QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt, QRVSettingNotif)
 public:
  QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt(const char* name, const char* text)
      : QRVSettingNotif(name, text) {}
  ~QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt() override = default;
};
