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

class QRVSysParamMap;

// What is known of one attribute.
class QRV_EXPORT QRVSettingInfo {
 public:
  bool IsModified() const { return _modified; }
  void SetModified(bool modified) { _modified = modified; }
  // "V" for a writable attribute, "L" for a locked one.
  const char* GetLock() const { return _locked ? "L" : "V"; }
  void SetLocked(bool locked) { _locked = locked; }
  // The name of the operation that sets the attribute, for the automation layer; only stored here.
  void SetFunc(const char* name) { _func = name ? name : ""; }
  const char* GetFunc() const { return _func.c_str(); }

 private:
  bool _modified = false;
  bool _locked = false;
  std::string _func;
};

class QRV_EXPORT QRVSysSettingController : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSysSettingController, QRVBaseUnknown)
 public:
  // Loads the repository on its first controller in the process.
  explicit QRVSysSettingController(const char* repository);

  const char* GetRepositoryName() const { return _repository.c_str(); }

  // Reads the shipped values and the saved ones over them, which discards any change; the result is
  // the committed state.
  virtual HRESULT Initialize();
  // Marks the state to which Rollback returns.
  virtual HRESULT Commit();
  virtual HRESULT Rollback();
  // Commits and saves the modified attributes.
  virtual HRESULT SaveRepository();
  // Restores the shipped values of the names given, or of all attributes when none is given; an
  // attribute without a shipped value is removed.
  virtual HRESULT ResetToAdminValues(const char** names = nullptr, int count = 0);
  // One line per attribute: name, values, and whether it is modified or locked.
  virtual HRESULT Dump(std::ostream& out);

  // The number of values copied, at most count: 0 for a missing attribute.
  int ReadAttr(const char* name, int* values, int count);
  // Stores exactly the values given and answers their count, or 0 when the attribute is locked.
  int WriteAttr(const char* name, const int* values, int count);

  HRESULT GetInfo(const char* name, QRVSettingInfo* info, int unused = 0);
  HRESULT Lock(const char* name);
  HRESULT Unlock(const char* name);

 protected:
  // The head of the subclass's parameter maps, which it stores on every access; the host reads nothing
  // from it.
  QRVSysParamMap** _paramMaps = nullptr;

 private:
  std::string _repository;
};
QRV_HANDLE(QRVSysSettingController);
