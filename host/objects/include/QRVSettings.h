// Settings: named attributes of 32-bit integers in repositories that outlive the process.
//
// A repository holds its shipped values, read from the resource file settings/<repository>.txt, and
// the saved ones, read from <repository>.txt in the directory named by QRV_SETTINGS_DIR (by default a
// temporary directory of the process). Both files have one `Name = v1 v2 ...` a line. The controllers
// of one repository share its values within the process.
#pragma once

#include <ostream>
#include <string>

#include "QRVBaseUnknown.h"
#include "QRVEvents.h"

class QRVSysParamMap;

// What is known of one attribute. A controller may register on it how to refresh it and how to lock
// the attribute, so that the information alone serves that one attribute.
class QRV_EXPORT QRVSettingInfo {
 public:
  // Where the current value comes from.
  enum AdminLevel { NoValue = 0, Shipped = 1, User = 2 };
  // Fills the information again, through the controller registered with it.
  using RefreshFunction = HRESULT (*)(QRVBaseUnknown* controller, QRVSettingInfo* info);
  // Locks the attribute when locked is non-zero, else unlocks it.
  using LockFunction = HRESULT (*)(QRVBaseUnknown* controller, unsigned char locked);

  bool IsModified() const { return _modified; }
  void SetModified(bool modified) { _modified = modified; }
  // "V" for a writable attribute, "L" for a locked one.
  const char* GetLock() const { return _locked ? "L" : "V"; }
  void SetLocked(bool locked) { _locked = locked; }
  AdminLevel GetAdminLevel() const { return _level; }
  void SetAdminLevel(AdminLevel level) { _level = level; }

  // Registers the refresh and lock operations of one attribute of a controller; the information holds
  // a reference on the controller.
  void SetFunc(RefreshFunction refresh, LockFunction lock, QRVBaseUnknown* controller, const char* name);
  const char* GetAttributeName() const { return _name.c_str(); }
  QRVBaseUnknown* GetController() const { return _controller.Get(); }
  // E_FAIL when nothing is registered; otherwise the registered operation's result.
  HRESULT Refresh();
  HRESULT ChangeLock(unsigned char locked);

 private:
  bool _modified = false;
  bool _locked = false;
  AdminLevel _level = NoValue;
  RefreshFunction _refresh = nullptr;
  LockFunction _lock = nullptr;
  QRVBaseUnknown_var _controller;
  std::string _name;
};

// What the settings framework asks of a library's controller; a library binds it on its controller's
// late type.
class QRV_EXPORT QRVISysSettingController : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISysSettingController, QRVBaseUnknown)
 public:
  virtual HRESULT Commit(int mode) = 0;
  virtual HRESULT ResetToAdminValues(const char** names, int count) = 0;
  virtual HRESULT Rollback() = 0;
  virtual HRESULT SaveRepository() = 0;
};
QRV_HANDLE(QRVISysSettingController);

class QRV_EXPORT QRVSysSettingController : public virtual QRVISysSettingController {
  QRV_CLASS(QRVSysSettingController, QRVBaseUnknown)
 public:
  // Loads the repository on its first controller in the process.
  explicit QRVSysSettingController(const char* repository);

  const char* GetRepositoryName() const { return _repository.c_str(); }

  // Reads the shipped values and the saved ones over them, which discards any change; the result is
  // the committed state.
  virtual HRESULT Initialize();
  // Marks the state to which Rollback returns. The mode is the caller's commit option: this host knows
  // one kind of commit and takes every mode for it.
  HRESULT Commit(int mode = 0) override;
  HRESULT Rollback() override;
  // Commits and saves the modified attributes.
  HRESULT SaveRepository() override;
  // Restores the shipped values of the names given, or of all attributes when none is given; an
  // attribute without a shipped value is removed.
  HRESULT ResetToAdminValues(const char** names = nullptr, int count = 0) override;
  // One line per attribute: name, values, and whether it is modified or locked.
  virtual HRESULT Dump(std::ostream& out);

  // The number of values copied, at most count: 0 for a missing attribute.
  int ReadAttr(const char* name, int* values, int count);
  // Stores exactly the values given and answers their count, or 0 when the attribute is locked.
  int WriteAttr(const char* name, const int* values, int count);

  HRESULT GetInfo(const char* name, QRVSettingInfo* info, int unused = 0);
  HRESULT Lock(const char* name);
  HRESULT Unlock(const char* name);

  // The texts of an information's administration level ("None", "Admin" or "User") and of its lock
  // state ("Locked" or "Unlocked").
  static const char* MapLevel(const QRVSettingInfo& info);
  static const char* MapLock(const QRVSettingInfo& info);

 protected:
  // The head of the subclass's parameter maps, which it stores on every access; the host reads nothing
  // from it.
  QRVSysParamMap** _paramMaps = nullptr;

 private:
  std::string _repository;
};
QRV_HANDLE(QRVSysSettingController);

// The notification that a settings controller sends: the name of its event and a text.
class QRV_EXPORT QRVSettingNotif : public QRVNotification {
  QRV_CLASS(QRVSettingNotif, QRVNotification)
 public:
  QRVSettingNotif(const char* name, const char* text);

  const char* GetName() const { return _name.c_str(); }
  const char* GetText() const { return _text.c_str(); }

 private:
  std::string _name;
  std::string _text;
};
QRV_HANDLE(QRVSettingNotif);
