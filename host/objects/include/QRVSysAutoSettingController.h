// The automation controller of a settings controller: an extension that a script reaches through the
// controller's automation interface, and that passes each operation on to the virtual operation of the
// controller it extends, so an override in the controller's class is what runs.
//
// A library derives its automation interface from QRVIASettingController, its automation controller
// from this class and that interface, and binds the pair on the controller's late type:
//
//   class QRVIAMySettingAtt : public virtual QRVIASettingController { ... };
//   class QRVMyAutoSettingCtrl : public QRVSysAutoSettingController, public virtual QRVIAMySettingAtt {...};
//   QRV_TIE(QRVIAMySettingAtt, QRVMyAutoSettingCtrl, "QRVMySettingCtrl");
#pragma once

#include <optional>

#include "QRVIASettingController.h"

class QRVSysSettingController;

class QRV_EXPORT QRVSysAutoSettingController : public virtual QRVIASettingController {
  QRV_CLASS(QRVSysAutoSettingController, QRVBaseUnknown)
 public:
  // Exposes the operations of QRVIASettingController under their own names.
  QRVSysAutoSettingController();

  // This host has no application object, and a controller stands at the top: both come back empty.
  HRESULT get_Application(QRVBaseUnknown_var& application) override;
  HRESULT get_Parent(QRVBaseUnknown_var& parent) override;
  // The repository's name until another is given.
  HRESULT get_Name(QRVUnicodeString& name) override;
  HRESULT put_Name(const QRVUnicodeString& name) override;
  virtual HRESULT SetName(const QRVUnicodeString& name);
  // A controller holds no items.
  HRESULT GetItem(const QRVUnicodeString& name, QRVBaseUnknown_var& item) override;

  HRESULT Commit() override;
  HRESULT Rollback() override;
  HRESULT ResetToAdminValues() override;
  // An empty list restores nothing.
  HRESULT ResetToAdminValuesByName(const std::vector<QRVUnicodeString>& names) override;
  HRESULT SaveRepository() override;
  virtual HRESULT Initialize();

 protected:
  // The extended controller, or null when the extended object is none.
  QRVSysSettingController* Controller() const;

 private:
  // Runs the step on the extended controller, or fails with a code that says there is none.
  template <class Step>
  HRESULT OnController(Step&& step) const;

  std::optional<QRVUnicodeString> _name;
};
QRV_HANDLE(QRVSysAutoSettingController);
