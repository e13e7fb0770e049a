/*
 * Offers the settings listed in QRV_STM_VIEW_CC_SETTINGS to automation and leaves the work to one
 * settings controller. A generated method calls a shared helper, which asks this object for its
 * plain interface and calls the matching operation there through a pointer to member, converting
 * types on the way. The same list generates the exposed names and the methods, so the two stay in
 * step. CreateInstance and the bindings at the end let the framework reach the controller, which
 * GetController makes on first use.
 */
#include "QRVStmViewCharacteristicCurvesAutoSettingCtrl.h"

#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"
#include "TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl.h"

QRVStmViewCharacteristicCurvesAutoSettingCtrl::QRVStmViewCharacteristicCurvesAutoSettingCtrl(){
// For a setting called X this exposes get_X, put_X, GetXInfo and SetXLock: # turns the name into
// text and neighbouring literals join into one string, while ## builds the member's name.
#define QRV_STM_VIEW_CC_EXPOSE(Name)                                                        \
  Expose("get_" #Name, &QRVIAStmViewCharacteristicCurvesSettingAtt::get_##Name);            \
  Expose("put_" #Name, &QRVIAStmViewCharacteristicCurvesSettingAtt::put_##Name);            \
  Expose("Get" #Name "Info", &QRVIAStmViewCharacteristicCurvesSettingAtt::Get##Name##Info); \
  Expose("Set" #Name "Lock", &QRVIAStmViewCharacteristicCurvesSettingAtt::Set##Name##Lock);
    QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_EXPOSE)
#undef QRV_STM_VIEW_CC_EXPOSE
}

// The query goes to this object itself, and the bindings below join the plain interface to the
// controller's tie adapter. The handle adopts the pointer that the query gave, so the helpers have
// no release to write.
HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::Plain(
    QRVIStmViewCharacteristicCurvesSettingAtt_var& plain) {
  void* answer = nullptr;
  const HRESULT found = QueryInterface(QRVIStmViewCharacteristicCurvesSettingAtt::ClassId(), &answer);
  if (FAILED(found)) return found;
  // A success code with a null answer becomes a failure, so a helper that sees success can call
  // through plain.Get() without testing it.
  if (!answer) return E_FAIL;
  plain.Adopt(static_cast<QRVIStmViewCharacteristicCurvesSettingAtt*>(answer));
  return S_OK;
}

// value keeps its old content when the plain interface is not found, but once the read has been
// called it is overwritten whatever the result.
HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::ReadOne(Read read, int& value) {
  QRVIStmViewCharacteristicCurvesSettingAtt_var plain;
  if (const HRESULT found = Plain(plain); FAILED(found)) return found;
  int local = 0;
  const HRESULT result = (plain.Get()->*read)(local);
  value = local;
  return result;
}

HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::WriteOne(Write write, int value) {
  QRVIStmViewCharacteristicCurvesSettingAtt_var plain;
  if (const HRESULT found = Plain(plain); FAILED(found)) return found;
  return (plain.Get()->*write)(value);
}

// The three outputs are written only after the information has been filled, so on a failure the
// caller's strings and flag stay as they were.
HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::InfoOne(Info info, QRVUnicodeString& adminLevel,
                                                               QRVUnicodeString& locked, short& modified) {
  QRVIStmViewCharacteristicCurvesSettingAtt_var plain;
  if (const HRESULT found = Plain(plain); FAILED(found)) return found;
  QRVSettingInfo information;
  const HRESULT filled = (plain.Get()->*info)(&information);
  if (FAILED(filled)) return filled;
  adminLevel = QRVUnicodeString(QRVSysSettingController::MapLevel(information));
  // Automation's boolean is a short whose true is -1, all bits set, not 1.
  modified = information.IsModified() ? short(-1) : short(0);
  locked = QRVUnicodeString(QRVSysSettingController::MapLock(information));
  return S_OK;
}

HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::LockOne(LockOperation lock, short locked) {
  QRVIStmViewCharacteristicCurvesSettingAtt_var plain;
  if (const HRESULT found = Plain(plain); FAILED(found)) return found;
  // Any nonzero short means lock. Reducing it to 1 or 0 first matters because the operation takes
  // an unsigned char: 256 passed straight on would narrow to 0 and unlock.
  return (plain.Get()->*lock)(locked ? 1 : 0);
}

// Each generated method only picks the member to call. get_X, for example, passes the address of
// GetX to ReadOne, so error handling and conversion stay in the four helpers and a change there
// reaches every setting.
#define QRV_STM_VIEW_CC_DEFINE_AUTO(Name)                                                           \
  HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::get_##Name(int& value) {                   \
    return ReadOne(&QRVIStmViewCharacteristicCurvesSettingAtt::Get##Name, value);                   \
  }                                                                                                 \
  HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::put_##Name(int value) {                    \
    return WriteOne(&QRVIStmViewCharacteristicCurvesSettingAtt::Set##Name, value);                  \
  }                                                                                                 \
  HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::Get##Name##Info(                           \
      QRVUnicodeString& adminLevel, QRVUnicodeString& locked, short& modified) {                    \
    return InfoOne(&QRVIStmViewCharacteristicCurvesSettingAtt::Get##Name##Info, adminLevel, locked, \
                   modified);                                                                       \
  }                                                                                                 \
  HRESULT QRVStmViewCharacteristicCurvesAutoSettingCtrl::Set##Name##Lock(short locked) {            \
    return LockOne(&QRVIStmViewCharacteristicCurvesSettingAtt::Set##Name##Lock, locked);            \
  }
QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_DEFINE_AUTO)
#undef QRV_STM_VIEW_CC_DEFINE_AUTO

HRESULT QRVStmViewCharacteristicCurvesSettingCtrlExt::CreateInstance(void** newObject) {
  if (!newObject) return E_FAIL;
  void* controller = nullptr;
  const HRESULT found = QRVStmViewCharacteristicCurvesSettingCtrl::GetController(
      QRVISysSettingController::ClassId(), &controller);
  auto* answer = static_cast<QRVISysSettingController*>(controller);
  // Only S_OK with a non-null answer is accepted; another success code is refused too. An answer
  // that came with such a code is released here because the caller will not get it, and *newObject
  // is left unwritten.
  if (found != S_OK || !answer) {
    if (answer) answer->Release();
    return E_FAIL;
  }
  // The framework takes the new object as a component.
  *newObject = static_cast<QRVBaseUnknown*>(answer);
  return S_OK;
}

// The bindings, in this order. The controller's plain interface is its tie adapter, made on the
// controller; the controller answers its settings-controller interface itself. It is made only by
// GetController, so neither of its bindings makes one.
QRV_TIE(QRVIAStmViewCharacteristicCurvesSettingAtt, QRVStmViewCharacteristicCurvesAutoSettingCtrl,
        "QRVStmViewCharacteristicCurvesSettingCtrl");
QRV_TIE(QRVICreateInstance, QRVStmViewCharacteristicCurvesSettingCtrlExt,
        "QRVStmViewCharacteristicCurvesSettingCtrl");

static const QRVBinding<TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl,
                        QRVIStmViewCharacteristicCurvesSettingAtt>
    qrvBindingTIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl{
        CreateTIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl,
        {"QRVStmViewCharacteristicCurvesSettingCtrl"}};

extern "C" QRV_EXPORT QRVBaseUnknown*
CreateTIEQRVISysSettingControllerQRVStmViewCharacteristicCurvesSettingCtrl() {
  return nullptr;
}
static const QRVBinding<QRVStmViewCharacteristicCurvesSettingCtrl, QRVISysSettingController>
    qrvBindingTIEQRVISysSettingControllerQRVStmViewCharacteristicCurvesSettingCtrl{
        CreateTIEQRVISysSettingControllerQRVStmViewCharacteristicCurvesSettingCtrl,
        {"QRVStmViewCharacteristicCurvesSettingCtrl"}};
