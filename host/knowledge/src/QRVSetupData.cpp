/*
 * Keeps named finders in one static table, each holding sheets and resources by identifier.
 * GetSetupDataFinder makes a finder the first time a name is asked for and returns that same one
 * until RemoveSetupDataFinder erases it, so what one caller adds is found by the next caller who
 * uses the name.
 */
#include "QRVSetupData.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class QRVKweAppResource : public virtual QRVIKweAppResourceSubItem {
  QRV_CLASS(QRVKweAppResource, QRVBaseUnknown)
 public:
  QRVKweAppResource(QRVUnicodeString id, QRVBaseUnknown_var object)
      : _id(std::move(id)), _object(std::move(object)) {}
  QRVUnicodeString GetId() override { return _id; }
  QRVBaseUnknown_var LoadObject() override { return _object; }

 private:
  QRVUnicodeString _id;
  QRVBaseUnknown_var _object;
};

class QRVSetupDataFinder : public virtual QRVISetupDataFinder {
  QRV_CLASS(QRVSetupDataFinder, QRVBaseUnknown)
 public:
  // Appends to the caller's list without clearing it, in the order of adding; an unknown
  // identifier leaves the list as it was.
  HRESULT FindResources(const QRVUnicodeString& id, QRVBaseUnknown*, int,
                        QRVListValQRVIKweAppResourceSubItem_var& resources) override {
    const auto found = _resources.find(id.Std());
    if (found == _resources.end()) return E_FAIL;
    for (const auto& resource : found->second) resources.Append(resource);
    return S_OK;
  }
  HRESULT FindSheet(const QRVUnicodeString& id, QRVBaseUnknown*, QRVICkeSheet_var& sheet) override {
    const auto found = _sheets.find(id.Std());
    // A sheet stored as null is reported like a missing one, with E_FAIL.
    sheet = found == _sheets.end() ? nullptr : found->second;
    return sheet ? S_OK : E_FAIL;
  }
  void AddSheet(const QRVUnicodeString& id, const QRVICkeSheet_var& sheet) override {
    // A second sheet under the same identifier replaces the first, whereas AddResource keeps both
    // entries.
    _sheets[id.Std()] = sheet;
  }
  void AddResource(const QRVUnicodeString& id, const QRVBaseUnknown_var& object) override {
    QRVIKweAppResourceSubItem_var resource;
    resource.Adopt(new QRVKweAppResource(id, object));
    _resources[id.Std()].push_back(resource);
  }

 private:
  std::map<std::string, QRVICkeSheet_var> _sheets;
  std::map<std::string, std::vector<QRVIKweAppResourceSubItem_var>> _resources;
};

std::map<std::string, QRVISetupDataFinder_var>& Finders() {
  static std::map<std::string, QRVISetupDataFinder_var> finders;
  return finders;
}

}  // namespace

HRESULT QRVSetupDataGlobalFunctions::GetSetupDataFinder(const char* name, QRVISetupDataFinder_var& finder) {
  finder = nullptr;
  if (!name || !*name) return E_FAIL;
  // Indexing inserts an empty handle for a new name, and the reference lets the next line fill
  // that entry in place.
  QRVISetupDataFinder_var& held = Finders()[name];
  if (!held) held.Adopt(new QRVSetupDataFinder);
  finder = held;
  return S_OK;
}

HRESULT QRVSetupDataGlobalFunctions::RemoveSetupDataFinder(const char* name) {
  return name && Finders().erase(name) ? S_OK : S_FALSE;
}
