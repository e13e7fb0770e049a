// The automation interface of a settings controller: what a script may do with a repository. The
// automation interface of each controller derives from it, so a query for this one finds that.
#pragma once

#include <vector>

#include "QRVBaseDispatch.h"

class QRV_EXPORT QRVIASettingController : public virtual QRVBaseDispatch {
  QRV_INTERFACE(QRVIASettingController, QRVBaseDispatch)
 public:
  virtual HRESULT get_Application(QRVBaseUnknown_var& application) = 0;
  virtual HRESULT get_Parent(QRVBaseUnknown_var& parent) = 0;
  virtual HRESULT get_Name(QRVUnicodeString& name) = 0;
  virtual HRESULT put_Name(const QRVUnicodeString& name) = 0;
  virtual HRESULT GetItem(const QRVUnicodeString& name, QRVBaseUnknown_var& item) = 0;

  virtual HRESULT Commit() = 0;
  virtual HRESULT Rollback() = 0;
  // Restores the shipped values of every attribute, or of the attributes named.
  virtual HRESULT ResetToAdminValues() = 0;
  virtual HRESULT ResetToAdminValuesByName(const std::vector<QRVUnicodeString>& names) = 0;
  virtual HRESULT SaveRepository() = 0;
};
QRV_HANDLE(QRVIASettingController);
