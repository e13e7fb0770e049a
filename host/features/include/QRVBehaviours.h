// Behaviour bases that the library derives from and whose defaults it calls.
#pragma once

#include <memory>

#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVString.h"
#include "QRVUpgradeContext.h"

// Replaces the value of an attribute, named by its role.
class QRV_EXPORT QRVIReplace : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIReplace, QRVBaseUnknown)
 public:
  virtual HRESULT Replace(const char* role, QRVBaseUnknown* value) = 0;
  // Whether the candidate may take the place of the role's value: validity 1 when it may, 0 otherwise,
  // with the reason in the message.
  virtual HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                           QRVUnicodeString& message, int& validity,
                                           const QRVBaseUnknown_var& context) = 0;
  // Puts the new element where the old one stands: the single value of the role's attribute, or the old
  // element's entry of a list (an old element absent from the list is refused).
  virtual HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                          const QRVBaseUnknown_var& oldElement) = 0;
};
QRV_HANDLE(QRVIReplace);

// Whether the input of a role may be replaced at all: 1 when it may.
class QRV_EXPORT QRVIReplacable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIReplacable, QRVBaseUnknown)
 public:
  virtual HRESULT IsRoleReplaceable(const QRVUnicodeString& role, QRVBaseUnknown* context,
                                    int& replaceable) = 0;
};
QRV_HANDLE(QRVIReplacable);

// The kinds of element that an attribute accepts in a replacement: a list of alternatives, each a list of
// interface identifiers (`const QRVInterfaceId*`) that the element must all answer. The caller owns the
// lists handed out.
using QRVListPtrQRVListPV = QRVList<void*>;
class QRV_EXPORT QRVIAttrBehavior : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIAttrBehavior, QRVBaseUnknown)
 public:
  virtual HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) = 0;
};
QRV_HANDLE(QRVIAttrBehavior);

class QRVPathElement;
// The element of a user's selection that may replace the input of a role; the output holds one reference
// for the caller, and is null when nothing fits.
class QRV_EXPORT QRVIReplaceUI : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIReplaceUI, QRVBaseUnknown)
 public:
  virtual HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                             const QRVBaseUnknown* context, QRVBaseUnknown*& output) = 0;
};
QRV_HANDLE(QRVIReplaceUI);

// The default: the attribute of that name takes the value; null and absent attributes are refused, and
// so are the feature itself and anything that is not a feature.
class QRV_EXPORT QRVSpecReplaceExt : public virtual QRVIReplace {
  QRV_CLASS(QRVSpecReplaceExt, QRVBaseUnknown)
 public:
  HRESULT Replace(const char* role, QRVBaseUnknown* value) override;
  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& context) override;
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override;
};

// Deletes an object as LifeCycleObject::remove does on any feature.
QRV_EXPORT void QRVSpecDelete(QRVBaseUnknown* object);

class QRV_EXPORT QRVMfLifeCycleObjectAdapter : public virtual LifeCycleObject {
  QRV_CLASS(QRVMfLifeCycleObjectAdapter, QRVBaseUnknown)
 public:
  void remove(int = 0) override { QRVSpecDelete(GetImpl()); }
  int IsDeleted() override;
};

class QRV_EXPORT QRVSpecLifeCycleObjectExt : public QRVMfLifeCycleObjectAdapter {
  QRV_CLASS(QRVSpecLifeCycleObjectExt, QRVMfLifeCycleObjectAdapter)
};

// The kind of user feature that a template makes, by number; the answers of a feature are fixed by
// number too.
using TemplateType = int;

// How a feature shows itself to a user feature that packs it: its children are its components, the
// inputs that are not children its external parents.
class QRV_EXPORT QRVIUdfExternalView : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUdfExternalView, QRVBaseUnknown)
 public:
  virtual QRVListValQRVBaseUnknown_var GetComponents() = 0;
  virtual QRVListValQRVBaseUnknown_var GetExternalParents() = 0;
  // A new list of the keys of the input attributes.
  virtual QRVList<QRVISpecAttrKey_var> GetUdfAttributes() = 0;

  // The features a template of this one must also hold: its external parents, less those excluded.
  virtual HRESULT ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features) = 0;
  // Appends the necessary features that the list lacks.
  virtual HRESULT AddNecessaryFeatures(QRVListValQRVISpecObject_var& features) = 0;
  // The input attributes that the template shows the user as its parents, each as its key; the index
  // names the component, 0 for this feature. Null when there are none to show.
  virtual std::unique_ptr<QRVListValQRVBaseUnknown_var> GetParentsAttributes(int index) = 0;
  // After the template has been instantiated with these inputs.
  virtual HRESULT RestoreOnInstanciation(const QRVListValQRVISpecObject_var* inputs, int mode) = 0;
  // Whether the feature may become a component, or a secondary output, of a template of that type; an
  // answer that the feature does not give stays as the caller set it.
  virtual HRESULT CanBeComponent(unsigned char& answer, QRVUnicodeString& message, TemplateType type) = 0;
  virtual HRESULT CanBeSecondaryOutput(unsigned char& answer, QRVUnicodeString& message,
                                       TemplateType type) = 0;

  // The features that a template of this one copies: its components.
  virtual HRESULT GetDuplicateComponents(QRVListValQRVISpecObject_var& components) = 0;
  // The same, with the external parents beside them.
  virtual HRESULT GetDuplicateComponentsAndExtParent(QRVListValQRVISpecObject_var& components,
                                                     QRVListValQRVISpecObject_var& parents) = 0;
  // The necessary features less those excluded.
  virtual HRESULT ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features,
                                           const QRVListValQRVISpecObject_var& excluded) = 0;
  // The parents attributes whose values are external parents, less the excluded attributes.
  virtual std::unique_ptr<QRVListValQRVBaseUnknown_var> GetExternalParentsAttributes(int index) = 0;
  // Inputs that the feature asks for besides its attributes; none by default.
  virtual HRESULT GetSpecificInputs(QRVListValQRVISpecObject_var& inputs) = 0;
  // Whether the feature may be the root component, the main output or a shared component of a template
  // of that type; an answer not given stays as the caller set it.
  virtual HRESULT CanBeRootComponent(unsigned char& answer, QRVUnicodeString& message, TemplateType type) = 0;
  virtual HRESULT CanBeMainOutput(unsigned char& answer, QRVUnicodeString& message, TemplateType type) = 0;
  virtual HRESULT CanBeShared(unsigned char& answer, QRVUnicodeString& message, TemplateType type) = 0;
  // The feature that an instance puts in this one's place; null when it is itself.
  virtual HRESULT GetSubstituteFeature(QRVISpecObject_var& substitute) = 0;
  // Whether the feature may be instantiated under that destination.
  virtual HRESULT IsDestValid(QRVBaseUnknown* destination, unsigned char& valid) = 0;
  // 1 when the parents attribute of that key is kept out of the external parents attributes.
  virtual int ExcludeThisAttributeFromExternalParentsAttributs(const QRVBaseUnknown_var& key) = 0;
};
QRV_HANDLE(QRVIUdfExternalView);

// The name of the attribute behind an entry of a parents list.
class QRV_EXPORT QRVUdfAttributes {
 public:
  static QRVString GetKeyName(const QRVBaseUnknown_var& entry);
};

class QRV_EXPORT QRVMmrUdfExternalViewAdapter : public virtual QRVIUdfExternalView {
  QRV_CLASS(QRVMmrUdfExternalViewAdapter, QRVBaseUnknown)
 public:
  QRVListValQRVBaseUnknown_var GetComponents() override;
  QRVListValQRVBaseUnknown_var GetExternalParents() override;
  QRVList<QRVISpecAttrKey_var> GetUdfAttributes() override;
  HRESULT ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features) override;
  HRESULT AddNecessaryFeatures(QRVListValQRVISpecObject_var& features) override;
  std::unique_ptr<QRVListValQRVBaseUnknown_var> GetParentsAttributes(int index) override;
  HRESULT RestoreOnInstanciation(const QRVListValQRVISpecObject_var*, int) override { return S_OK; }
  HRESULT CanBeComponent(unsigned char& answer, QRVUnicodeString& message, TemplateType type) override;
  HRESULT CanBeSecondaryOutput(unsigned char&, QRVUnicodeString&, TemplateType) override { return S_OK; }
  HRESULT GetDuplicateComponents(QRVListValQRVISpecObject_var& components) override;
  HRESULT GetDuplicateComponentsAndExtParent(QRVListValQRVISpecObject_var& components,
                                             QRVListValQRVISpecObject_var& parents) override;
  HRESULT ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features,
                                   const QRVListValQRVISpecObject_var& excluded) override;
  using QRVIUdfExternalView::ComputeNecessaryFeatures;
  std::unique_ptr<QRVListValQRVBaseUnknown_var> GetExternalParentsAttributes(int index) override;
  HRESULT GetSpecificInputs(QRVListValQRVISpecObject_var& inputs) override;
  HRESULT CanBeRootComponent(unsigned char&, QRVUnicodeString&, TemplateType) override { return S_OK; }
  HRESULT CanBeMainOutput(unsigned char&, QRVUnicodeString&, TemplateType) override { return S_OK; }
  HRESULT CanBeShared(unsigned char&, QRVUnicodeString&, TemplateType) override { return S_OK; }
  HRESULT GetSubstituteFeature(QRVISpecObject_var& substitute) override;
  HRESULT IsDestValid(QRVBaseUnknown* destination, unsigned char& valid) override;
  int ExcludeThisAttributeFromExternalParentsAttributs(const QRVBaseUnknown_var&) override { return 0; }
};

// Brings a feature stored at an older level up to date.
class QRV_EXPORT QRVIUpgrade : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUpgrade, QRVBaseUnknown)
 public:
  // Nothing for a null context.
  virtual HRESULT Upgrade(const QRVUpgradeContext* context) = 0;
};
QRV_HANDLE(QRVIUpgrade);

// The default renews the feature's software configuration; the context kind 2 is the full upgrade.
class QRV_EXPORT QRVMmUpgradeAdapter : public virtual QRVIUpgrade {
  QRV_CLASS(QRVMmUpgradeAdapter, QRVBaseUnknown)
 public:
  HRESULT Upgrade(const QRVUpgradeContext* context) override;
  // Gives the feature a renewed configuration, the newest level of every modification.
  virtual HRESULT UpgradeAlgorithmConfiguration(QRVBaseUnknown* feature);
};

// Data that a failed build leaves for the user to see; deleted by whoever holds them.
class QRV_EXPORT QRVGmoBuildDiagnosisData {
 public:
  virtual ~QRVGmoBuildDiagnosisData() = default;
};

// The host's build diagnosis mode: off by default. When on, a build that meets faulty input records
// what failed in diagnosis data on the feature and goes on where its algorithm allows.
QRV_EXPORT bool IsDiagnosisModeOn();
QRV_EXPORT void SetDiagnosisModeOn(bool on);

// Where a feature keeps the diagnosis data of its last failed build.
class QRV_EXPORT QRVIJWDBuildDiagnosis : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDBuildDiagnosis, QRVBaseUnknown)
 public:
  // The data held, null when none.
  virtual HRESULT GetDiagnosisData(QRVGmoBuildDiagnosisData*& data) = 0;
  // Takes ownership of the data.
  virtual HRESULT SetDiagnosisData(QRVGmoBuildDiagnosisData* data) = 0;
  virtual HRESULT ClearDiagnosisData() = 0;
  // Shows the faulty elements of the data held.
  virtual HRESULT HighlightDiagnosis() = 0;
};
QRV_HANDLE(QRVIJWDBuildDiagnosis);

// How a feature takes part in design tables.
class QRV_EXPORT QRVIGiveDTProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIGiveDTProperties, QRVBaseUnknown)
 public:
  // The parameters that a design table may drive, appended to the list.
  virtual HRESULT GetDTParameters(QRVListValQRVBaseUnknown_var& parameters) = 0;
  // 0: the feature's parameters are offered as they are.
  virtual HRESULT GetIntegrationMode(int& mode) = 0;
  // 1 when the design table is listed among the feature's links.
  virtual HRESULT ViewDTInEditLinks(int& shown) = 0;
};
QRV_HANDLE(QRVIGiveDTProperties);

// The default: no parameter, integration mode 0, not listed among the links.
class QRV_EXPORT QRVGiveDTProperties {
 public:
  virtual ~QRVGiveDTProperties() = default;
  virtual HRESULT GetDTParameters(QRVListValQRVBaseUnknown_var& parameters);
  virtual HRESULT GetIntegrationMode(int& mode);
  virtual HRESULT ViewDTInEditLinks(int& shown);
};

// Geometry whose features are driven by a master geometry elsewhere.
class QRV_EXPORT QRVISlaveGeometry : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISlaveGeometry, QRVBaseUnknown)
 public:
  // Negative when the slave geometry cannot be used.
  virtual HRESULT CheckSlaveGeometry() = 0;
  // The geometry that drives this one; empty when there is none.
  virtual QRVISpecObject_var GetMasterGeometry() = 0;
  // 1 when a master geometry drives this one.
  virtual int IsSlave() { return GetMasterGeometry() ? 1 : 0; }
  // 1 when the master geometry is that one.
  virtual int IsSlaveTo(const QRVISpecObject_var& master);
};
QRV_HANDLE(QRVISlaveGeometry);

// The update of a feature with its extensions, as the feature itself runs it. Calling it on an object
// that is no feature throws.
class QRV_EXPORT QRVMfExtensionUpdate : public virtual QRVISpecObject {
  QRV_CLASS(QRVMfExtensionUpdate, QRVBaseUnknown)
 public:
  HRESULT Update() override;
  int IsUpToDate() override;
  void SetUpToDate(int upToDate) override;
};

// The feature behaviour of a mechanical feature, for an implementation that answers QRVISpecObject (or
// its place in the part, QRVIMmiMechanicalFeature) on behalf of a feature type and changes some of its
// operations: every operation is the feature's own, so binding the implementation on a type takes no
// answer away from the features of that type. A mechanical feature drives no slave geometry.
// Calling one on an object that is no feature throws.
class QRV_EXPORT QRVMfMechanicalFeature : public QRVMfExtensionUpdate,
                                          public virtual QRVIMmiMechanicalFeature,
                                          public virtual QRVISlaveGeometry {
  QRV_CLASS(QRVMfMechanicalFeature, QRVMfExtensionUpdate)
 public:
  QRVISpecObject_var GetFather() override;
  QRVIContainer_var GetFeatContainer() override;
  const char* GetType() override;
  int IsSubTypeOf(const char* typeName) override;
  const char* GetDisplayName() override;
  QRVISpecObject_var Instanciate(const char* name, QRVIContainer* container, int = 0) override;
  void Remove(QRVBaseUnknown* child, int = 0) override;
  void SetAutoNameFather(QRVISpecObject* father) override;
  int CanRemove() override;

  // QRVIMmiMechanicalFeature
  QRVISpecObject_var GetPart() override;
  QRVISpecObject_var GetHolder() override;
  QRVISpecObject_var GetNextSibling() override;
  QRVISpecObject_var GetPreviousSibling() override;
  void MoveTo(QRVISpecObject* holder) override;
  QRVISpecObject_var GetMechanicalPart() override;
  QRVISpecObject_var GetMechanicalFather() override;
  HRESULT ChangeMechanicalFather(QRVIMmiMechanicalFeature* father) override;
  QRVIPrtContainer_var GetPrtContainer() override;

  // QRVISlaveGeometry
  HRESULT CheckSlaveGeometry() override { return S_OK; }
  QRVISpecObject_var GetMasterGeometry() override { return nullptr; }
};

// The same for sheet-metal features.
class QRV_EXPORT QRVESmSpecObject : public QRVMfMechanicalFeature {
  QRV_CLASS(QRVESmSpecObject, QRVMfMechanicalFeature)
};
