#include "QRVSysAutoSettingController.h"

#include "QRVRaiseSystemError.h"
#include "QRVSettings.h"

namespace {
constexpr char noControllerKey[] = "QRVSystemError_ERR_0303";
constexpr char noItemKey[] = "QRVSystemError_ERR_0304";
}  // namespace

QRVSysAutoSettingController::QRVSysAutoSettingController() {
  Expose("get_Application", &QRVIASettingController::get_Application);
  Expose("get_Parent", &QRVIASettingController::get_Parent);
  Expose("get_Name", &QRVIASettingController::get_Name);
  Expose("put_Name", &QRVIASettingController::put_Name);
  Expose("GetItem", &QRVIASettingController::GetItem);
  Expose("Commit", &QRVIASettingController::Commit);
  Expose("Rollback", &QRVIASettingController::Rollback);
  Expose("ResetToAdminValues", &QRVIASettingController::ResetToAdminValues);
  Expose("ResetToAdminValuesByName", &QRVIASettingController::ResetToAdminValuesByName);
  Expose("SaveRepository", &QRVIASettingController::SaveRepository);
}

QRVSysSettingController* QRVSysAutoSettingController::Controller() const {
  return dynamic_cast<QRVSysSettingController*>(GetImpl());
}

template <class Step>
HRESULT QRVSysAutoSettingController::OnController(Step&& step) const {
  QRVSysSettingController* controller = Controller();
  if (!controller) return QRVSystemErrorCode(noControllerKey, {GetImpl()->IsA()}, QRV_HERE);
  return step(*controller);
}

HRESULT QRVSysAutoSettingController::get_Application(QRVBaseUnknown_var& application) {
  application = nullptr;
  return S_OK;
}

HRESULT QRVSysAutoSettingController::get_Parent(QRVBaseUnknown_var& parent) {
  parent = nullptr;
  return S_OK;
}

HRESULT QRVSysAutoSettingController::get_Name(QRVUnicodeString& name) {
  if (_name) {
    name = *_name;
    return S_OK;
  }
  return OnController([&](QRVSysSettingController& controller) {
    name = QRVUnicodeString(controller.GetRepositoryName());
    return S_OK;
  });
}

HRESULT QRVSysAutoSettingController::put_Name(const QRVUnicodeString& name) { return SetName(name); }

HRESULT QRVSysAutoSettingController::SetName(const QRVUnicodeString& name) {
  _name = name;
  return S_OK;
}

HRESULT QRVSysAutoSettingController::GetItem(const QRVUnicodeString& name, QRVBaseUnknown_var& item) {
  item = nullptr;
  QRVUnicodeString own;
  get_Name(own);
  return QRVSystemErrorCode(noItemKey, {own, name}, QRV_HERE);
}

HRESULT QRVSysAutoSettingController::Commit() {
  return OnController([](QRVSysSettingController& controller) { return controller.Commit(); });
}

HRESULT QRVSysAutoSettingController::Rollback() {
  return OnController([](QRVSysSettingController& controller) { return controller.Rollback(); });
}

HRESULT QRVSysAutoSettingController::ResetToAdminValues() {
  return OnController([](QRVSysSettingController& controller) { return controller.ResetToAdminValues(); });
}

HRESULT QRVSysAutoSettingController::ResetToAdminValuesByName(const std::vector<QRVUnicodeString>& names) {
  return OnController([&](QRVSysSettingController& controller) {
    // The controller reads no names as all of them.
    if (names.empty()) return S_OK;
    std::vector<const char*> texts;
    for (const auto& name : names) texts.push_back(name.c_str());
    return controller.ResetToAdminValues(texts.data(), static_cast<int>(texts.size()));
  });
}

HRESULT QRVSysAutoSettingController::SaveRepository() {
  return OnController([](QRVSysSettingController& controller) { return controller.SaveRepository(); });
}

HRESULT QRVSysAutoSettingController::Initialize() {
  return OnController([](QRVSysSettingController& controller) { return controller.Initialize(); });
}
