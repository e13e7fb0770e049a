/*
 * Forwards each operation of the plain settings interface to the controller behind the adapter. A
 * call looks the controller up through Controller() and then runs its method of the same name,
 * whose result code goes back unchanged; the adapter keeps no setting values of its own.
 */
#include "TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl.h"

#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"

// The checked cast gives null both when there is no object behind the adapter and when that object
// is not the controller, so the operations below need a single test for the two cases.
QRVStmViewCharacteristicCurvesSettingCtrl*
TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl::Controller() const {
  return dynamic_cast<QRVStmViewCharacteristicCurvesSettingCtrl*>(GetImpl());
}

// The controller is looked up anew in each call and not stored, so there is no second pointer to
// keep up to date. When there is none, the outputs are left as they were: GetX returns E_FAIL with
// value untouched, whereas a read that fails inside the controller has already overwritten it.
#define QRV_STM_VIEW_CC_TIE_DEFINE(Name)                                                                    \
  HRESULT TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl::Get##Name( \
      int& value) {                                                                                         \
    QRVStmViewCharacteristicCurvesSettingCtrl* controller = Controller();                                   \
    return controller ? controller->Get##Name(value) : E_FAIL;                                              \
  }                                                                                                         \
  HRESULT TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl::Set##Name( \
      const int& value) {                                                                                   \
    QRVStmViewCharacteristicCurvesSettingCtrl* controller = Controller();                                   \
    return controller ? controller->Set##Name(value) : E_FAIL;                                              \
  }                                                                                                         \
  HRESULT TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl::           \
      Get##Name##Info(QRVSettingInfo* information) {                                                        \
    QRVStmViewCharacteristicCurvesSettingCtrl* controller = Controller();                                   \
    return controller ? controller->Get##Name##Info(information) : E_FAIL;                                  \
  }                                                                                                         \
  HRESULT TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl::           \
      Set##Name##Lock(unsigned char locked) {                                                               \
    QRVStmViewCharacteristicCurvesSettingCtrl* controller = Controller();                                   \
    return controller ? controller->Set##Name##Lock(locked) : E_FAIL;                                       \
  }
QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_TIE_DEFINE)
#undef QRV_STM_VIEW_CC_TIE_DEFINE

QRVBaseUnknown*
CreateTIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl() {
  // Nothing here keeps the new adapter; it passes to the caller.
  return new TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl;
}
