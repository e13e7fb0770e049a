/*
 * Reads, writes, describes and locks the settings of one process-wide controller by name. The
 * generated methods pass their setting's name as text to ReadOne, WriteOne, FillInfo or LockOne,
 * which use the base controller's operations. GetController makes the object on first use and
 * gives it the shared parameter map, built beforehand from the same settings list. Rollback,
 * ResetToAdminValues and SaveRepository run the base operation first and then send the updated
 * event through Notify.
 */
#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "QRVEvents.h"
#include "QRVSysParamMap.h"

namespace {

constexpr const char* Repository = "Fenwardis";
constexpr const char* UpdatedEvent = "QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt";

using Controller = QRVStmViewCharacteristicCurvesSettingCtrl;

// Recorded before its initialisation, and kept for the life of the process.
Controller* singleController = nullptr;

// One parameter-map entry per attribute, in ascending byte order of the names, on one shared head;
// each names its attribute twice.
QRVSysParamMap* paramMapHead = nullptr;

// names owns the arrays whose addresses the entries were given. Members are destroyed in reverse
// order, so declaring names first makes it outlive the entries.
struct ParamMaps {
  std::vector<std::array<const char*, 3>> names;
  std::vector<std::unique_ptr<QRVSysParamMap>> entries;

  ParamMaps() {
#define QRV_STM_VIEW_CC_NAME(Name) #Name,
    std::vector<const char*> sorted = {QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_NAME)};
#undef QRV_STM_VIEW_CC_NAME
    // Comparing through string_view orders the characters; comparing the pointers would order
    // addresses. Byte order puts capitals before small letters: "B" (66) comes before "a" (97).
    std::sort(sorted.begin(), sorted.end(),
              [](const char* a, const char* b) { return std::string_view(a) < std::string_view(b); });
    // Reserving first keeps the arrays in place: if names had to grow in the loop, the addresses
    // already handed to entries would dangle.
    names.reserve(sorted.size());
    for (const char* name : sorted) {
      names.push_back({name, name, nullptr});
      entries.push_back(std::make_unique<QRVSysParamMap>(&paramMapHead, names.back().data()));
    }
  }
};
const ParamMaps paramMaps;

}  // namespace

QRVStmViewCharacteristicCurvesSettingCtrl::QRVStmViewCharacteristicCurvesSettingCtrl()
    : QRVSysSettingController(Repository) {}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::GetController(const QRVInterfaceId& interfaceId,
                                                                 void** out) {
  if (!out) return E_FAIL;
  if (!singleController) {
    auto* made = new (std::nothrow) Controller;
    if (!made) return E_OUTOFMEMORY;
    // With the object recorded before Initialize, a call back into GetController from there would
    // find this object and not make a second one.
    singleController = made;
    if (FAILED(made->Initialize())) return E_FAIL;
    made->Commit(0);
  }
  singleController->_paramMaps = &paramMapHead;
  return singleController->QueryInterface(interfaceId, out);
}

// The base operation has already finished when this runs, as its result is the argument. The event
// goes out for failed results too, and neither a failed allocation nor a missing callback manager
// changes the result handed back.
HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Notify(HRESULT result) {
  QRVHandle<QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt> event;
  event.Adopt(new (std::nothrow) QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt(UpdatedEvent, ""));
  if (!event.Get()) return result;
  if (QRVCallbackManager* manager = GetDefaultCallbackManager(this))
    manager->DispatchCallbacks(UpdatedEvent, event.Get(), static_cast<QRVBaseUnknown*>(this));
  return result;
}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Rollback() {
  // The base class must be named in the call; Rollback() alone would call this override again
  // without end.
  return Notify(QRVSysSettingController::Rollback());
}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::ResetToAdminValues(const char** names, int count) {
  return Notify(QRVSysSettingController::ResetToAdminValues(names, count));
}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::SaveRepository() {
  return Notify(QRVSysSettingController::SaveRepository());
}

// ReadAttr answers a count of values: 1 gives S_OK, 0 or a negative count gives E_FAIL. On failure
// value holds 0 unless ReadAttr wrote to its buffer.
HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::ReadOne(const char* name, int& value) {
  value = 0;
  int read = 0;
  const int count = ReadAttr(name, &read, 1);
  value = read;
  return count >= 1 ? S_OK : E_FAIL;
}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::WriteOne(const char* name, const int& value) {
  return WriteAttr(name, &value, 1) >= 1 ? S_OK : E_FAIL;
}

// Attaches the refresh and lock functions to an information that GetInfo has filled. After a
// failure, or with a null information, nothing is attached and GetInfo's own code is returned.
HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::FillInfo(const char* name, QRVSettingInfo* information,
                                                            QRVSettingInfo::RefreshFunction refresh,
                                                            QRVSettingInfo::LockFunction lock) {
  const HRESULT filled = GetInfo(name, information, 0);
  if (FAILED(filled) || !information) return filled;
  information->SetFunc(refresh, lock, static_cast<QRVBaseUnknown*>(this), name);
  return filled;
}

HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::LockOne(const char* name, unsigned char locked) {
  return locked ? Lock(name) : Unlock(name);
}

// The two lambdas capture nothing, so the controller has to come in as self; dynamic_cast gives
// null for a null or foreign object and the call ends in E_FAIL. Refreshing runs GetXInfo again,
// which fills the information and attaches both functions anew. The name is a string literal,
// valid for the whole run, so its pointer may be kept.
#define QRV_STM_VIEW_CC_DEFINE(Name)                                                                         \
  HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Get##Name(int& value) { return ReadOne(#Name, value); } \
  HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Set##Name(const int& value) {                           \
    return WriteOne(#Name, value);                                                                           \
  }                                                                                                          \
  HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Get##Name##Info(QRVSettingInfo* information) {          \
    return FillInfo(                                                                                         \
        #Name, information,                                                                                  \
        [](QRVBaseUnknown* self, QRVSettingInfo* info) -> HRESULT {                                          \
          auto* controller = dynamic_cast<Controller*>(self);                                                \
          return controller ? controller->Get##Name##Info(info) : E_FAIL;                                    \
        },                                                                                                   \
        [](QRVBaseUnknown* self, unsigned char locked) -> HRESULT {                                          \
          auto* controller = dynamic_cast<Controller*>(self);                                                \
          return controller ? controller->Set##Name##Lock(locked) : E_FAIL;                                  \
        });                                                                                                  \
  }                                                                                                          \
  HRESULT QRVStmViewCharacteristicCurvesSettingCtrl::Set##Name##Lock(unsigned char locked) {                 \
    return LockOne(#Name, locked);                                                                           \
  }
QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_DEFINE)
#undef QRV_STM_VIEW_CC_DEFINE
