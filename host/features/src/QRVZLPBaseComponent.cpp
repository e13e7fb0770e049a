// The base component of sheet features: their extensions and storages by view, the creation view,
// and which extension is the master.
#include <algorithm>
#include <cstring>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVFeatureContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapObject.h"
#include "QRVSmLightModelTools.h"

namespace {

// An extension with this attribute of quality 2 is the master; the library sets and swaps them.
const char* MasterAttribute(const char* view) {
  // A view other than the folded one gets the FP name. The view must not be null, because strcmp
  // reads it.
  return std::strcmp(view, QRVFoldedView) == 0 ? "AttrFD_FX_EnInDe_FY" : "AttrFP_FX_EnInDe_FY";
}

// For example, the folded view with role "Shape" gives ZLP_ExtensionFD_AttribShapeNeutre. A role
// that is neither "In" nor "Shape" falls through to the Out names, so a new role needs its own
// branch before the last return.
const char* StorageAttribute(const char* view, const char* role) {
  const bool folded = std::strcmp(view, QRVFoldedView) == 0;
  if (std::strcmp(role, "In") == 0)
    return folded ? "ZLP_ExtensionFD_AttribShapeIn" : "ZLP_ExtensionFP_AttribShapeIn";
  if (std::strcmp(role, "Shape") == 0)
    return folded ? "ZLP_ExtensionFD_AttribShapeNeutre" : "ZLP_ExtensionFP_AttribShapeNeutre";
  return folded ? "ZLP_ExtensionFD_AttribShapeOut" : "ZLP_ExtensionFP_AttribShapeOut";
}

// The common end of the getters below. A null out is refused before the object is looked at; a
// null object gives E_FAIL with out cleared, so callers can pass on a failed lookup without
// testing it.
HRESULT Answer(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!object) return E_FAIL;
  return object->QueryInterface(interfaceId, out);
}

}  // namespace

// Finds the three storages through the extension's view. Slots are resolved rather than read
// directly, so a linked attribute yields the storage that its link leads to. No extension, or one
// without a view, gives three nulls; an unvalued slot gives null for its role alone.
QRVViewStorages QRVStoragesOf(QRVSpecObjectImpl* extension) {
  const char* view = extension ? extension->ExtensionView() : nullptr;
  if (!view) return {};
  auto storage = [&](const char* role) {
    QRVSpecSlot* slot = extension->ResolvedSlot(StorageAttribute(view, role));
    return slot && slot->valued ? QRVSpecOf(slot->object) : nullptr;
  };
  return {storage("In"), storage("Shape"), storage("Out")};
}

// The first extension with this view wins. A null name or no match gives null.
QRVSpecObjectImpl* QRVExtensionIn(QRVSpecObjectImpl* feature, const char* viewName) {
  for (const QRVSpecRef& extension : feature->Extensions())
    if (const char* view = extension->ExtensionView(); view && viewName && std::strcmp(view, viewName) == 0)
      return extension.Get();
  return nullptr;
}

// The master: the extension whose view attribute has quality 2, else that of the creation view.
QRVSpecObjectImpl* QRVMasterExtension(QRVSpecObjectImpl* feature) {
  // Only a fallback, so the loop goes on after finding it. With extensions FD then FP, creation
  // view FD and the FP attribute at quality 2, FD is noted here first, yet FP is returned.
  QRVSpecObjectImpl* ofCreationView = nullptr;
  for (const QRVSpecRef& extension : feature->Extensions()) {
    const char* view = extension->ExtensionView();
    if (!view) continue;
    if (const QRVSpecSlot* slot = extension->FindSlot(MasterAttribute(view)); slot && slot->quality == sp_OUT)
      return extension.Get();
    if (feature->CreationView() == view) ofCreationView = extension.Get();
  }
  // Null when no extension is marked and none has the creation view; callers have to test for it.
  return ofCreationView;
}

// Leads from a view name to the feature's extension and from there to one of its storages. It
// keeps no state: each call reads the feature again, so a swap of the master shows in the next
// answer.
class QRVZLPBaseComponentImpl : public virtual QRVIZLPBaseComponent {
  QRV_CLASS(QRVZLPBaseComponentImpl, QRVBaseUnknown)
 public:
  HRESULT GetViewExtension(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    // Without a view name the feature itself answers, not one of its extensions.
    if (!viewName || !*viewName) return Answer(Feature(), interfaceId, out);
    return Answer(ExtensionIn(viewName), interfaceId, out);
  }
  HRESULT GetShape(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    return Answer(Storage(viewName, "Shape"), interfaceId, out);
  }
  HRESULT GetInput(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    // Having no input is a valid state, reported as S_OK with a null pointer, so callers must test
    // the pointer as well as the code. Out is cleared here because that path does not reach
    // Answer.
    if (out) *out = nullptr;
    QRVSpecObjectImpl* input = Storage(viewName, "In");
    return input ? Answer(input, interfaceId, out) : S_OK;
  }
  HRESULT GetResult(const QRVInterfaceId& interfaceId, void** out, const char* viewName) override {
    QRVSpecObjectImpl* result = Storage(viewName, "Out");
    // A body comes from the geometry that the storage holds, not from the storage's own
    // interfaces. This branch bypasses Answer and so clears out itself; an emptied storage gives
    // E_FAIL.
    if (interfaceId == QRVBody::ClassId()) {
      if (out) *out = nullptr;
      QRVIGeometricalElement_var element(result);
      QRVBody* body = element ? element->GetBodyResult() : nullptr;
      return body ? body->QueryInterface(interfaceId, out) : E_FAIL;
    }
    return Answer(result, interfaceId, out);
  }
  QRVString GetCreationView() override { return QRVString(Feature()->CreationView()); }
  QRVString GetPartView() override {
    QRVFeatureContainer* container = Feature()->Container();
    return QRVString(container ? container->Views().current : std::string());
  }
  QRVListValQRVISpecObject_var ListExtensions() override {
    // The master comes first and the others follow in the feature's order, which is also the order
    // in which the update builds them. With extensions FP, FD and master FD, the list is FD, FP.
    QRVListValQRVISpecObject_var extensions;
    if (QRVSpecObjectImpl* master = QRVMasterExtension(Feature()))
      extensions.Append(QRVISpecObject_var(master));
    for (const QRVSpecRef& extension : Feature()->Extensions())
      if (extension.Get() != QRVMasterExtension(Feature()))
        extensions.Append(QRVISpecObject_var(extension.Get()));
    return extensions;
  }
  // Zero stands for active. It is also the answer when there is no container or no view is
  // registered; a missing manager gives 1.
  int TestViewActive(const char* viewName) override {
    QRVFeatureContainer* container = Feature()->Container();
    if (!container || container->Views().registered.empty()) return 0;
    QRVIMfViewManager_var manager = GetViewManager();
    return manager && manager->IsViewActive(viewName) ? 0 : 1;
  }
  int TestViewIsSlave(const char* viewName) override {
    QRVSpecObjectImpl* master = QRVMasterExtension(Feature());
    // The name is compared with the master's view only, so a view in which the feature has no
    // extension also gives 1. The master's view cannot be null here, because QRVMasterExtension
    // skips extensions without one.
    return master && viewName && std::strcmp(master->ExtensionView(), viewName) != 0 ? 1 : 0;
  }
  QRVIMfViewManager_var GetViewManager() override {
    return QRVIMfViewManager_var(Feature()->GetPart().Get());
  }

 private:
  QRVSpecObjectImpl* Feature() { return QRVSpecOf(this); }
  QRVSpecObjectImpl* ExtensionIn(const char* viewName) { return QRVExtensionIn(Feature(), viewName); }
  // A view without an extension needs no test of its own, since QRVStoragesOf answers null with
  // three nulls.
  QRVSpecObjectImpl* Storage(const char* viewName, const char* role) {
    const QRVViewStorages storages = QRVStoragesOf(ExtensionIn(viewName));
    if (std::strcmp(role, "In") == 0) return storages.input;
    return std::strcmp(role, "Shape") == 0 ? storages.shape : storages.result;
  }
};

QRV_BOA(QRVIZLPBaseComponent, QRVZLPBaseComponentImpl, "ZLP_NewRoot");

// A storage: the body and scope that a report stored, or that a deactivated feature passed through.
// The storage keeps its body alive by a counted handle, which the collection takes as a root: a body
// outlives the build record that made it for as long as a storage holds it, as a deactivated feature's
// map handles or the handles of a feature whose rebuild failed still do after their records went.
class QRVBodyStorageImpl : public virtual QRVIBodyStorage {
  QRV_CLASS(QRVBodyStorageImpl, QRVBaseUnknown)
 public:
  QRVBody* GetBodyResult() override { return _body.Get(); }
  QRVBaseUnknown* GetScope() override { return _scope.Get(); }
  // A map whose holder body is dropped leaves the faces that carry another map.
  void DeleteBodyAndScope() override {
    // The holder must be told while _body still keeps it alive; once the handle is cleared, the
    // body may be gone.
    if (const QRVIMapHolder_var holder{_body.Get()}) holder->SetStoredByFeature(0);
    _body = nullptr;
    _scope = nullptr;
  }
  void SetBodyResult(QRVBody* body) override { _body = body; }
  void SetScope(QRVBaseUnknown* scope) override { _scope = QRVBaseUnknown_var(scope); }

 private:
  QRVBody_var _body;
  QRVBaseUnknown_var _scope;
};

QRV_BOA(QRVIBodyStorage, QRVBodyStorageImpl, "QRVZLP_FeatForTopoStorage", "QRVZLP_FeatFor1DBodyStorage",
        "QRVZLP_FeatFor2DBodyStorage", "ZLP_BaseObjectHandle", "QRVSm_ReliefProfile", "QRVZLPMapping",
        "QRVZLPNestingSheet", "PRTSketch", "QRVDatum");
// PRTSketch and QRVDatum are in the list above but not in this one: this class stores their body
// without answering for them as a geometrical element.
QRV_BOA(QRVIGeometricalElement, QRVBodyStorageImpl, "QRVZLP_FeatForTopoStorage",
        "QRVZLP_FeatFor1DBodyStorage", "QRVZLP_FeatFor2DBodyStorage", "ZLP_BaseObjectHandle",
        "QRVSm_ReliefProfile", "QRVZLPMapping", "QRVZLPNestingSheet");

// The highest dimension among the domains, so a body with domains of dimensions 1 and 2 gives 2.
// No body, or one without domains, gives -1. Positions count from 1.
int QRVIGeometricalElement::GetGeometricalType() {
  const QRVBody* body = GetBodyResult();
  if (!body) return -1;
  int dimension = -1;
  for (int position = 1; position <= body->GetDomainCount(); ++position)
    if (const QRVDomain* domain = body->GetDomain(position))
      dimension = std::max(dimension, domain->GetDimension());
  return dimension;
}

QRVListValQRVISpecObject_var QRVIGeometricalElement::GetBRepFeatures() { return {}; }

HRESULT QRVIGeometricalElement::CopyBodyResultOf(QRVIGeometricalElement* source) {
  const QRVIBodyStorage_var storage(GetImpl());
  QRVBody* body = source ? source->GetBodyResult() : nullptr;
  // Both ends are tested before anything is written, so a failure leaves the target as it was. On
  // success the body is shared, not duplicated.
  if (!storage || !body) return E_FAIL;
  storage->SetBodyResult(body);
  storage->SetScope(source->GetScope());
  return S_OK;
}

// An extension asked for its body or scope answers with those of its result storage.
class QRVExtensionGeometryImpl : public virtual QRVIGeometricalElement {
  QRV_CLASS(QRVExtensionGeometryImpl, QRVBaseUnknown)
 public:
  QRVBody* GetBodyResult() override {
    QRVIGeometricalElement_var result = Result();
    return result ? result->GetBodyResult() : nullptr;
  }
  QRVBaseUnknown* GetScope() override {
    QRVIGeometricalElement_var result = Result();
    return result ? result->GetScope() : nullptr;
  }
  // Empties the result storage alone; the extension's input and shape storages keep their bodies.
  void DeleteBodyAndScope() override {
    if (QRVIGeometricalElement_var result = Result()) result->DeleteBodyAndScope();
  }

 private:
  // Looked up at each call rather than kept, so the answer follows the slot when its value or link
  // changes. An extension without a view or a valued result gives null, which the methods above
  // pass on as no geometry.
  QRVIGeometricalElement_var Result() {
    QRVSpecObjectImpl* extension = QRVSpecOf(this);
    const char* view = extension ? extension->ExtensionView() : nullptr;
    if (!view) return nullptr;
    QRVSpecSlot* slot = extension->ResolvedSlot(StorageAttribute(view, "Out"));
    return slot && slot->valued ? QRVIGeometricalElement_var(slot->object.Get()) : nullptr;
  }
};

QRV_BOA(QRVIGeometricalElement, QRVExtensionGeometryImpl, "ZLP_BaseExtension");

QRVBody* QRVSmLightModelTools::GetBodyFromSpec(const QRVISpecObject_var& feature) {
  // The conversion lets one call serve both kinds of object: a storage gives its own body, an
  // extension that of its result.
  const QRVIGeometricalElement_var holder = feature;
  return holder ? holder->GetBodyResult() : nullptr;
}

void QRVSmLightModelTools::GetThicknessTableColumnsWithPath(QRVList<QRVUnicodeString>& titles) {
  // Emptied first, so a list used before does not keep its old titles; the columns then follow the
  // order written here.
  titles.RemoveAll();
  for (const char* title :
       {"SheetMetalStandard", "BeadStd", "ExtrudedHoleStd", "FlangedCutoutStd", "BridgeStd",
        "SurfaceStampStd", "CurveStampStd", "CircularStampStd", "StiffeningRibStd", "LouverStd", "DowelStd"})
    titles.Append(QRVUnicodeString(title));
}
