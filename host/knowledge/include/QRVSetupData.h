// Setup data: the resources that an administrator prepares for an application (sheets of values,
// catalogues, rule sets), found by identifier through the finder named after that application.
//
// The session holds one finder per name; asking for a name that has none makes an empty one, and
// removing it forgets what it held. Administration code fills a finder with AddSheet and AddResource.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVStartUps.h"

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

// A set of rules that setup data may hold; its name is its alias.
class QRV_EXPORT QRVIRuleSet : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleSet, QRVBaseUnknown)
 public:
  // Appends its rules and checks; the flag 1 asks for the direct ones only.
  virtual HRESULT ListComponents(QRVListValQRVBaseUnknown_var& components, int flag) = 0;
};
QRV_HANDLE(QRVIRuleSet);

// Rule sets gathered for a part's knowledge; its name is its alias. It is deleted by
// LifeCycleObject::remove, which takes it out of its rule-base set.
class QRV_EXPORT QRVIRuleBase : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleBase, QRVBaseUnknown)
 public:
  // Appends its rule sets; the flag 1 asks for the direct ones only.
  virtual HRESULT ListRuleSets(QRVList<QRVIRuleSet_var>& ruleSets, int flag) = 0;
  // Fails for a null rule set, one already held, or once the base is complete.
  virtual HRESULT AddRuleSet(QRVIRuleSet* ruleSet) = 0;
  // Ends its making: the base takes no more rule sets. The option is accepted and ignored.
  virtual HRESULT Complete(int option) = 0;
  virtual int IsComplete() = 0;
};
QRV_HANDLE(QRVIRuleBase);

// Catalogues and rule sets as administration code makes them for setup data.
class QRV_EXPORT QRVKweSetupDataFactory {
 public:
  // A catalogue of that name holding those components.
  static QRVICatalog_var CreateCatalog(const QRVUnicodeString& name,
                                       const QRVListValQRVBaseUnknown_var& components);
  static QRVIRuleSet_var CreateRuleSet(const QRVUnicodeString& name,
                                       const QRVListValQRVBaseUnknown_var& components);
};

class QRV_EXPORT QRVIRuleBaseFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleBaseFactory, QRVBaseUnknown)
 public:
  // A new, empty rule base, not yet in any set.
  virtual QRVIRuleBase_var CreateRuleBase(const QRVUnicodeString& name) = 0;
};
QRV_HANDLE(QRVIRuleBaseFactory);

// The rule bases of one literals root. It answers QRVIParmPublisher, whose direct children of the
// interface "QRVIRuleBase" are its rule bases in the order they were published.
class QRV_EXPORT QRVIRuleBaseSet : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRuleBaseSet, QRVBaseUnknown)
 public:
  virtual QRVIRuleBaseFactory_var GetRuleBaseFactory() = 0;
  // Fails for a null rule base or one already published in a set.
  virtual HRESULT Publish(QRVIRuleBase* ruleBase) = 0;
};
QRV_HANDLE(QRVIRuleBaseSet);

class QRV_EXPORT QRVICkeModelServices : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeModelServices, QRVBaseUnknown)
 public:
  // Mode bits: 1 find the set of the root, 2 make it when it has none. E_FAIL and null when there is
  // none to give.
  static constexpr int findRuleBaseSet = 1;
  static constexpr int createRuleBaseSet = 2;
  virtual HRESULT GetRuleBaseSet(QRVBaseUnknown* literalsRoot, int mode, QRVIRuleBaseSet_var& set) = 0;
};

class QRV_EXPORT QRVCkeSharedServices {
 public:
  // Publishes the element under the publisher: a rule base under a rule-base set. E_FAIL for another
  // kind of publisher or element.
  static HRESULT AppendElement(QRVIParmPublisher* publisher, QRVBaseUnknown* element);
};
