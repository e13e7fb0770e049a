#include "QRVSettings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "QRVKeyValueFile.h"
#include "QRVProcessDirectory.h"
#include "QRVResources.h"

namespace {

constexpr char settingsVariable[] = "QRV_SETTINGS_DIR";
constexpr char fileExtension[] = ".txt";

struct Attribute {
  std::vector<int> values;
  bool modified = false;
};
// Sorted by name, so that dumps and saved files do not depend on the order of writes.
using Attributes = std::map<std::string, Attribute, std::less<>>;

std::filesystem::path SavedFile(const std::string& repository) {
  return QRVWorkDirectory(settingsVariable, "settings") / (repository + fileExtension);
}

Attributes ReadValues(const std::filesystem::path& file, bool modified) {
  Attributes attributes;
  if (file.empty()) return attributes;
  for (const auto& [name, text] : QRVReadKeyValueFile(file)) {
    Attribute attribute{{}, modified};
    std::istringstream numbers(text);
    for (int value; numbers >> value;) attribute.values.push_back(value);
    attributes.insert_or_assign(name, std::move(attribute));
  }
  return attributes;
}

void WriteValues(std::ostream& out, const std::string& name, const Attribute& attribute) {
  out << name << " =";
  for (const int value : attribute.values) out << ' ' << value;
}

struct Repository {
  std::string name;
  Attributes shipped;
  Attributes current;
  Attributes committed;
  std::set<std::string, std::less<>> locked;

  void Load() {
    shipped = ReadValues(QRVFindResource("settings/" + name + fileExtension), false);
    current = shipped;
    for (auto& [attribute, saved] : ReadValues(SavedFile(name), true))
      current.insert_or_assign(attribute, saved);
    committed = current;
  }

  HRESULT Save() const {
    const auto file = SavedFile(name);
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    std::ofstream out(file);
    for (const auto& [attribute, value] : current) {
      if (!value.modified) continue;
      WriteValues(out, attribute, value);
      out << '\n';
    }
    out.close();
    return out ? S_OK : E_FAIL;
  }

  static Repository& Named(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Repository>, std::less<>> repositories;
    auto [found, made] = repositories.try_emplace(name);
    if (made) {
      found->second = std::make_unique<Repository>(Repository{name, {}, {}, {}, {}});
      found->second->Load();
    }
    return *found->second;
  }
};

}  // namespace

QRVSysSettingController::QRVSysSettingController(const char* repository)
    : _repository(repository ? repository : "") {
  Repository::Named(_repository);
}

HRESULT QRVSysSettingController::Initialize() {
  Repository::Named(_repository).Load();
  return S_OK;
}

HRESULT QRVSysSettingController::Commit(int) {
  auto& repository = Repository::Named(_repository);
  repository.committed = repository.current;
  return S_OK;
}

HRESULT QRVSysSettingController::Rollback() {
  auto& repository = Repository::Named(_repository);
  repository.current = repository.committed;
  return S_OK;
}

HRESULT QRVSysSettingController::SaveRepository() {
  Commit();
  return Repository::Named(_repository).Save();
}

HRESULT QRVSysSettingController::ResetToAdminValues(const char** names, int count) {
  auto& repository = Repository::Named(_repository);
  if (!names || count <= 0) {
    repository.current = repository.shipped;
    return S_OK;
  }
  for (const char* name : std::vector<const char*>(names, names + count)) {
    if (!name) continue;
    if (const auto shipped = repository.shipped.find(name); shipped != repository.shipped.end())
      repository.current.insert_or_assign(name, shipped->second);
    else
      repository.current.erase(name);
  }
  return S_OK;
}

HRESULT QRVSysSettingController::Dump(std::ostream& out) {
  const auto& repository = Repository::Named(_repository);
  for (const auto& [name, attribute] : repository.current) {
    WriteValues(out, name, attribute);
    if (attribute.modified) out << " (modified)";
    if (repository.locked.contains(name)) out << " (locked)";
    out << '\n';
  }
  return S_OK;
}

int QRVSysSettingController::ReadAttr(const char* name, int* values, int count) {
  const auto& current = Repository::Named(_repository).current;
  const auto found = name ? current.find(name) : current.end();
  if (found == current.end() || !values || count <= 0) return 0;
  const auto& stored = found->second.values;
  const int copied = std::min(count, static_cast<int>(stored.size()));
  std::copy_n(stored.begin(), copied, values);
  return copied;
}

int QRVSysSettingController::WriteAttr(const char* name, const int* values, int count) {
  auto& repository = Repository::Named(_repository);
  if (!name || !values || count <= 0 || repository.locked.contains(name)) return 0;
  repository.current.insert_or_assign(name, Attribute{{values, values + count}, true});
  return count;
}

HRESULT QRVSysSettingController::GetInfo(const char* name, QRVSettingInfo* info, int) {
  if (!name) return E_INVALIDARG;
  if (!info) return S_OK;
  const auto& repository = Repository::Named(_repository);
  const auto found = repository.current.find(name);
  info->SetModified(found != repository.current.end() && found->second.modified);
  info->SetLocked(repository.locked.contains(name));
  if (found == repository.current.end())
    info->SetAdminLevel(QRVSettingInfo::NoValue);
  else
    info->SetAdminLevel(found->second.modified ? QRVSettingInfo::User : QRVSettingInfo::Shipped);
  return S_OK;
}

HRESULT QRVSysSettingController::Lock(const char* name) {
  if (!name) return E_INVALIDARG;
  Repository::Named(_repository).locked.emplace(name);
  return S_OK;
}

HRESULT QRVSysSettingController::Unlock(const char* name) {
  if (!name) return E_INVALIDARG;
  Repository::Named(_repository).locked.erase(std::string(name));
  return S_OK;
}

const char* QRVSysSettingController::MapLevel(const QRVSettingInfo& info) {
  switch (info.GetAdminLevel()) {
    case QRVSettingInfo::Shipped:
      return "Admin";
    case QRVSettingInfo::User:
      return "User";
    default:
      return "None";
  }
}

const char* QRVSysSettingController::MapLock(const QRVSettingInfo& info) {
  return *info.GetLock() == 'L' ? "Locked" : "Unlocked";
}

void QRVSettingInfo::SetFunc(RefreshFunction refresh, LockFunction lock, QRVBaseUnknown* controller,
                             const char* name) {
  _refresh = refresh;
  _lock = lock;
  _controller = controller;
  _name = name ? name : "";
}

HRESULT QRVSettingInfo::Refresh() {
  if (!_refresh || !_controller.Get()) return E_FAIL;
  return _refresh(_controller.Get(), this);
}

HRESULT QRVSettingInfo::ChangeLock(unsigned char locked) {
  if (!_lock || !_controller.Get()) return E_FAIL;
  return _lock(_controller.Get(), locked);
}

QRVSettingNotif::QRVSettingNotif(const char* name, const char* text)
    : _name(name ? name : ""), _text(text ? text : "") {}
