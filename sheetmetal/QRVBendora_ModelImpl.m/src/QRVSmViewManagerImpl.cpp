// The master view of a sheet feature, recorded by a pair of integer attributes on its two extensions.
#include <cstring>

#include "QRVDictionary.h"
#include "QRVIMfViewManager.h"
#include "QRVISmViewManager.h"
#include "QRVIZLPBaseComponent.h"

namespace {

// Attribute qualities of the feature modeler: the slave's attribute is an input, the master's an output.
constexpr int SlaveQuality = sp_IN;
constexpr int MasterQuality = sp_OUT;

QRVISpecObject_var ExtensionOf(const QRVIZLPBaseComponent_var& component, const char* view) {
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view))) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

HRESULT RemoveViewAttribute(const QRVISpecObject_var& extension, const char* name) {
  const QRVISpecAttrAccess_var access = extension;
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(name)) access->RemoveAttribute(key);
  return S_OK;
}

// Made anew on every call, so that switching the master replaces the previous pair.
void AddViewAttribute(const QRVISpecObject_var& extension, const char* name, int quality) {
  RemoveViewAttribute(extension, name);
  if (const QRVISpecAttrAccess_var access = extension)
    access->SetInteger(access->AddAttribute(name, tk_integer, quality), 1);
}

HRESULT LinkViewAttributes(const QRVISpecObject_var& master, const char* masterName,
                           const QRVISpecObject_var& slave, const char* slaveName) {
  AddViewAttribute(master, masterName, MasterQuality);
  AddViewAttribute(slave, slaveName, SlaveQuality);
  const QRVISpecAttrAccess_var masterAccess = master;
  const QRVISpecAttrKey_var masterKey = masterAccess ? masterAccess->GetAttrKey(masterName) : nullptr;
  if (!masterKey) return E_FAIL;
  const QRVISpecAttrAccess_var slaveAccess = slave;
  const QRVISpecAttrKey_var slaveKey = slaveAccess ? slaveAccess->GetAttrKey(slaveName) : nullptr;
  if (!slaveKey) return E_FAIL;
  slaveAccess->SetLink(slaveKey, masterAccess, masterKey, 0);
  return S_OK;
}

}  // namespace

class QRVSmViewManagerImpl : public virtual QRVISmViewManager {
  QRV_CLASS(QRVSmViewManagerImpl, QRVBaseUnknown)
 public:
  // The view a feature works in, where its processes read its cells, is the one it was created in: the
  // component fixes it at instantiation, whatever view the part shows later.
  HRESULT ApplyComponentView() override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return IsFlat(component->GetCreationView()) ? SetFlatViewMaster() : SetFoldedViewMaster();
  }
  HRESULT ApplyOppositeOfCreationView() override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return component->GetCreationView() == QRVFoldedView ? SetFlatViewMaster() : SetFoldedViewMaster();
  }
  HRESULT SetFoldedViewMaster() override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return LinkViewAttributes(ExtensionOf(component, QRVFoldedView), QRVSmFoldedViewAttribute,
                              ExtensionOf(component, QRVFlatView), QRVSmFlatViewAttribute);
  }
  HRESULT SetFlatViewMaster() override {
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return LinkViewAttributes(ExtensionOf(component, QRVFlatView), QRVSmFlatViewAttribute,
                              ExtensionOf(component, QRVFoldedView), QRVSmFoldedViewAttribute);
  }

 private:
  static bool IsFlat(const QRVString& view) { return view == QRVFlatView; }
};

QRV_BOA(QRVISmViewManager, QRVSmViewManagerImpl, "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern",
        "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry",
        "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread");
