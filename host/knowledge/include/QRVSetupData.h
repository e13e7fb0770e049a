// Setup data: the resources that an administrator prepares for an application (sheets of values,
// catalogues, rule sets), found by identifier through the finder named after that application.
//
// The session holds one finder per name; asking for a name that has none makes an empty one, and
// removing it forgets what it held. Administration code fills a finder with AddSheet and AddResource.
#pragma once

#include "QRVICkeRelation.h"

class QRVISetupDataFinder;
class QRVIKweAppResourceSubItem;
QRV_HANDLE(QRVISetupDataFinder);
QRV_HANDLE(QRVIKweAppResourceSubItem);
using QRVListValQRVIKweAppResourceSubItem_var = QRVList<QRVIKweAppResourceSubItem_var>;

// One resource of the setup data.
class QRV_EXPORT QRVIKweAppResourceSubItem : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIKweAppResourceSubItem, QRVBaseUnknown)
 public:
  virtual QRVUnicodeString GetId() = 0;
  // The object that the resource holds; null when it cannot be loaded.
  virtual QRVBaseUnknown_var LoadObject() = 0;
};

class QRV_EXPORT QRVISetupDataFinder : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISetupDataFinder, QRVBaseUnknown)
 public:
  // Appends the resources of the identifier, in the order they were added; E_FAIL when there is none.
  // The instance and the flag are accepted and ignored.
  virtual HRESULT FindResources(const QRVUnicodeString& id, QRVBaseUnknown* instance, int flag,
                                QRVListValQRVIKweAppResourceSubItem_var& resources) = 0;
  // The sheet of the identifier; E_FAIL and null when there is none.
  virtual HRESULT FindSheet(const QRVUnicodeString& id, QRVBaseUnknown* instance,
                            QRVICkeSheet_var& sheet) = 0;
  virtual void AddSheet(const QRVUnicodeString& id, const QRVICkeSheet_var& sheet) = 0;
  virtual void AddResource(const QRVUnicodeString& id, const QRVBaseUnknown_var& object) = 0;
};

class QRV_EXPORT QRVSetupDataGlobalFunctions {
 public:
  static HRESULT GetSetupDataFinder(const char* name, QRVISetupDataFinder_var& finder);
  // S_FALSE when no finder had that name.
  static HRESULT RemoveSetupDataFinder(const char* name);
};

// A catalogue of components; its name is its alias.
class QRV_EXPORT QRVICatalog : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICatalog, QRVBaseUnknown)
 public:
  virtual HRESULT GetContentCount(int& count) = 0;
};
QRV_HANDLE(QRVICatalog);

// A set of rules that setup data may hold; its name is its alias.
class QRV_EXPORT QRVIRuleSet : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleSet, QRVBaseUnknown)
 public:
  // Appends its rules and checks; the flag 1 asks for the direct ones only.
  virtual HRESULT ListComponents(QRVListValQRVBaseUnknown_var& components, int flag) = 0;
};
QRV_HANDLE(QRVIRuleSet);

class QRV_EXPORT QRVIRuleBase : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleBase, QRVBaseUnknown)
 public:
  // Appends its rule sets; the flag 1 asks for the direct ones only.
  virtual HRESULT ListRuleSets(QRVList<QRVIRuleSet_var>& ruleSets, int flag) = 0;
};
QRV_HANDLE(QRVIRuleBase);
