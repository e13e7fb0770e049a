// Catalogues, rule sets and rule bases of knowledge, and the rule-base sets of literals roots.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "QRVDictionary.h"
#include "QRVFrmEditor.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVKweServices.h"
#include "QRVSetupData.h"

namespace {

// A name that is the object's alias.
class QRVKweNamed : public virtual QRVIAlias {
  QRV_CLASS(QRVKweNamed, QRVBaseUnknown)
 public:
  explicit QRVKweNamed(QRVUnicodeString name) : _name(std::move(name)) {}
  QRVUnicodeString GetAlias() override { return _name; }
  void SetAlias(const QRVUnicodeString& name) override { _name = name; }

 private:
  QRVUnicodeString _name;
};

class QRVKweCatalog : public QRVKweNamed, public virtual QRVICatalog {
  QRV_CLASS(QRVKweCatalog, QRVKweNamed)
 public:
  QRVKweCatalog(QRVUnicodeString name, QRVListValQRVBaseUnknown_var components)
      : QRVKweNamed(std::move(name)), _components(std::move(components)), _text(GetAlias().Std()) {}
  const char* GetCatalogName() override { return _text.c_str(); }
  QRVISpecObject_var FindStartUp(const char*, const char*, const char*, QRVIContainer*) override {
    return nullptr;
  }
  HRESULT GetContentCount(int& count) override {
    count = _components.Size();
    return S_OK;
  }

 private:
  QRVListValQRVBaseUnknown_var _components;
  std::string _text;
};

class QRVKweRuleSet : public QRVKweNamed, public virtual QRVIRuleSet {
  QRV_CLASS(QRVKweRuleSet, QRVKweNamed)
 public:
  QRVKweRuleSet(QRVUnicodeString name, QRVListValQRVBaseUnknown_var components)
      : QRVKweNamed(std::move(name)), _components(std::move(components)) {}
  HRESULT ListComponents(QRVListValQRVBaseUnknown_var& components, int) override {
    // Appends to the caller's list without clearing it, and hands out the components themselves,
    // not copies.
    for (const QRVBaseUnknown_var& component : _components) components.Append(component);
    return S_OK;
  }

 private:
  QRVListValQRVBaseUnknown_var _components;
};

// Declared ahead because a rule base points back to its set, while the set's Publish() needs the
// complete rule base.
class QRVKweRuleBaseSet;

class QRVKweRuleBase : public QRVKweNamed, public virtual QRVIRuleBase, public virtual LifeCycleObject {
  QRV_CLASS(QRVKweRuleBase, QRVKweNamed)
 public:
  using QRVKweNamed::QRVKweNamed;

  HRESULT ListRuleSets(QRVList<QRVIRuleSet_var>& ruleSets, int) override {
    for (const QRVIRuleSet_var& ruleSet : _ruleSets) ruleSets.Append(ruleSet);
    return S_OK;
  }
  HRESULT AddRuleSet(QRVIRuleSet* ruleSet) override {
    const QRVIRuleSet_var added(ruleSet);
    // Refuses a null rule set, one that is already in, and any addition once the base is complete.
    if (!added || _complete || _ruleSets.Contains(added)) return E_FAIL;
    _ruleSets.Append(added);
    return S_OK;
  }
  HRESULT Complete(int) override {
    // Nothing sets this back, so completing a rule base closes it for good.
    _complete = true;
    return S_OK;
  }
  int IsComplete() override { return _complete; }

  // Defined below the set, whose Forget() it calls.
  void remove(int) override;
  int IsDeleted() override { return _deleted; }

  QRVKweRuleBaseSet* _set = nullptr;  // not held: the set holds its bases

 private:
  QRVList<QRVIRuleSet_var> _ruleSets;
  bool _complete = false;
  bool _deleted = false;
};

class QRVKweRuleBaseFactory : public virtual QRVIRuleBaseFactory {
  QRV_CLASS(QRVKweRuleBaseFactory, QRVBaseUnknown)
 public:
  QRVIRuleBase_var CreateRuleBase(const QRVUnicodeString& name) override {
    QRVIRuleBase_var ruleBase;
    ruleBase.Adopt(new QRVKweRuleBase(name));
    return ruleBase;
  }
};

class QRVKweRuleBaseSet : public virtual QRVIRuleBaseSet, public virtual QRVIParmPublisher {
  QRV_CLASS(QRVKweRuleBaseSet, QRVBaseUnknown)
 public:
  QRVIRuleBaseFactory_var GetRuleBaseFactory() override {
    // Made at the first request and handed out again afterwards.
    if (!_factory) _factory.Adopt(new QRVKweRuleBaseFactory);
    return _factory;
  }
  HRESULT Publish(QRVIRuleBase* ruleBase) override {
    // Any other implementation of the interface is refused, because publishing needs the `_set`
    // member of this class.
    auto* base = dynamic_cast<QRVKweRuleBase*>(ruleBase);
    // A base belongs to one set at most, so publishing it twice fails, even to the same set. A
    // removed base cannot come back.
    if (!base || base->_set || base->IsDeleted()) return E_FAIL;
    base->_set = this;
    _ruleBases.Append(QRVBaseUnknown_var(ruleBase));
    return S_OK;
  }
  // Leaves `_set` of the base alone; remove() has cleared it before calling.
  void Forget(QRVBaseUnknown* ruleBase) { _ruleBases.RemoveValue(QRVBaseUnknown_var(ruleBase)); }

  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override {
    const QRVInterfaceId* interfaceId = interfaceName ? QRVInterfaceId::Find(interfaceName) : nullptr;
    // A null or unknown interface name yields no children, unlike in QRVCkeBasicAdapter, where
    // null lists them all.
    if (!interfaceId) return;
    for (const QRVBaseUnknown_var& ruleBase : _ruleBases)
      if (QRVDictionary::Answer(ruleBase, *interfaceId)) children.Append(ruleBase);
  }
  QRVUnicodeString GetRelativeName(QRVBaseUnknown* element) override {
    // The bare alias, without the path and back-quotes that QRVCkeRelativeName() gives.
    const QRVIAlias_var alias(element);
    return alias ? alias->GetAlias() : QRVUnicodeString();
  }

 private:
  QRVIRuleBaseFactory_var _factory;
  QRVListValQRVBaseUnknown_var _ruleBases;
};

void QRVKweRuleBase::remove(int) {
  // A second call does nothing, and since the flag is set before the set is told, a call made in
  // the meantime returns here too.
  if (_deleted) return;
  _deleted = true;
  // The set may hold the last reference.
  const QRVBaseUnknown_var self(static_cast<QRVIRuleBase*>(this));
  // The link is cleared before Forget() runs, so the base no longer points to a set that has
  // dropped it. `self` keeps the object alive to the end of this function. A base that was not
  // published is just marked.
  if (QRVKweRuleBaseSet* set = std::exchange(_set, nullptr)) set->Forget(self);
}

class QRVKweModelServices : public virtual QRVICkeModelServices {
  QRV_CLASS(QRVKweModelServices, QRVBaseUnknown)
 public:
  HRESULT GetRuleBaseSet(QRVBaseUnknown* literalsRoot, int mode, QRVIRuleBaseSet_var& set) override {
    // Cleared first, because the final line takes the result from whether a set was found or made.
    set = nullptr;
    const QRVBaseUnknown_var root(literalsRoot);
    if (!root) return E_FAIL;
    const auto held =
        std::find_if(_sets.begin(), _sets.end(), [&](const auto& entry) { return entry.first == root; });
    // The two mode bits are separate permissions. Find alone fails for a root without a set,
    // create alone fails for a root that has one, and both together return the existing set or
    // make a new one.
    if (held != _sets.end() && (mode & findRuleBaseSet)) {
      set = held->second;
    } else if (held == _sets.end() && (mode & createRuleBaseSet)) {
      set.Adopt(new QRVKweRuleBaseSet);
      // Stored under the root, so a later call with find gets this same set and the rule bases
      // published to it.
      _sets.emplace_back(root, set);
    }
    return set ? S_OK : E_FAIL;
  }

 private:
  std::vector<std::pair<QRVBaseUnknown_var, QRVIRuleBaseSet_var>> _sets;
};

}  // namespace

QRVICatalog_var QRVKweSetupDataFactory::CreateCatalog(const QRVUnicodeString& name,
                                                      const QRVListValQRVBaseUnknown_var& components) {
  QRVICatalog_var catalog;
  catalog.Adopt(new QRVKweCatalog(name, components));
  return catalog;
}

QRVIRuleSet_var QRVKweSetupDataFactory::CreateRuleSet(const QRVUnicodeString& name,
                                                      const QRVListValQRVBaseUnknown_var& components) {
  QRVIRuleSet_var ruleSet;
  ruleSet.Adopt(new QRVKweRuleSet(name, components));
  return ruleSet;
}

QRVICkeModelServices_var QRVCkeGlobalFunctions::GetModelServices() {
  // The lambda runs once, at the first call. All callers must share this object because it holds
  // the table of sets; a second one would not know the sets made through the first.
  static const QRVICkeModelServices_var services = [] {
    QRVICkeModelServices_var made;
    made.Adopt(new QRVKweModelServices);
    return made;
  }();
  return services;
}

HRESULT QRVCkeSharedServices::AppendElement(QRVIParmPublisher* publisher, QRVBaseUnknown* element) {
  // Null when the publisher is no rule-base set, which then gives E_FAIL. An element that is not a
  // rule base becomes null as well and is refused by Publish().
  const QRVIRuleBaseSet_var set(publisher);
  return set ? set->Publish(QRVIRuleBase_var(element)) : E_FAIL;
}

HRESULT QRVKweServices::GetLiteralsRootInUIContext(QRVBaseUnknown_var& root, QRVBaseUnknown_var& container) {
  // Both are cleared first and set together at the end, so every failure leaves both null and
  // success fills both.
  root = container = nullptr;
  QRVFrmEditor* const editor = QRVFrmEditor::GetCurrentEditor();
  if (!editor) return E_FAIL;
  QRVPathElement path = editor->GetUIActiveObject();
  // The search starts from the leaf, the innermost element of the active path.
  path.InitToLeafElement();
  void* out = nullptr;
  // The result code and the pointer are both tested, as `element` is used below without a further
  // check.
  if (FAILED(path.SearchObject(QRVISpecObject::ClassId(), &out)) || !out) return E_FAIL;
  QRVISpecObject_var element;
  element.Adopt(static_cast<QRVISpecObject*>(out));
  const QRVIPrtContainer_var features = element->GetFeatContainer();
  // A feature may lack a part container; `part` is then null and the call fails below.
  const QRVISpecObject_var part = features ? features->GetPart() : nullptr;
  if (!part) return E_FAIL;
  root = part;
  container = features;
  return S_OK;
}
