// Sheet-metal features, patterns, transformations and user features as geometrical elements of the
// mechanical modeler. Their result and scope are those of their view's result storage: a sheet feature
// keeps no scope of its own, so the naming graph of the part is only the last place looked. As mechanical
// features (their part, father and container) and as elements used by commands they answer what the
// feature itself answers, so the binding takes no answer away from these types.
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVMfGeometricalElement.h"

namespace {

// Asks the base component for one of its storages of a view, as a geometrical element.
template <class Get>
QRVIGeometricalElement_var StorageOfView(const char* view, Get get) {
  void* out = nullptr;
  if (FAILED(get(QRVIGeometricalElement::ClassId(), &out, view)) || !out) return nullptr;
  QRVIGeometricalElement_var storage;
  storage.Adopt(static_cast<QRVIGeometricalElement*>(out));
  return storage;
}

QRVBrpScope* ScopeOf(const QRVIGeometricalElement_var& element) {
  return element ? dynamic_cast<QRVBrpScope*>(element->GetScope()) : nullptr;
}

}  // namespace

class QRVBendora_QRVIGeometricalElementImpl : public QRVMf3DGeometricalElement {
  QRV_CLASS(QRVBendora_QRVIGeometricalElementImpl, QRVMf3DGeometricalElement)
 public:
  QRVBrpScope* FindScope() override {
    if (const QRVIMechanicalProperties_var properties(GetImpl()); properties && properties->IsInactive())
      return nullptr;
    if (const QRVIZLPBaseComponent_var component(GetImpl()); component) {
      if (QRVSheetMetal::IsActive("QRVZLPGetScope"))
        if (QRVBrpScope* scope = ShapeScope(*component)) return scope;
      if (QRVBrpScope* scope = ResultScope(*component)) return scope;
    }
    return QRVMf3DGeometricalElement::FindScope();
  }

 private:
  // The scope of the shape of the part's current view, when the feature has one there.
  static QRVBrpScope* ShapeScope(QRVIZLPBaseComponent& component) {
    const QRVString view = component.GetPartView();
    if (view.IsEmpty()) return nullptr;
    return ScopeOf(StorageOfView(view.c_str(), [&](const QRVInterfaceId& id, void** out, const char* name) {
      return component.GetShape(id, out, name);
    }));
  }

  // The scope of the result of the feature's view: any view other than the folded one means the flat.
  static QRVBrpScope* ResultScope(QRVIZLPBaseComponent& component) {
    const char* view = component.GetPartView() == QRVFoldedView ? QRVFoldedView : QRVFlatView;
    return ScopeOf(StorageOfView(view, [&](const QRVInterfaceId& id, void** out, const char* name) {
      return component.GetResult(id, out, name);
    }));
  }
};

#define QRV_GEOMETRICAL_ELEMENT_TYPES                                                              \
  "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", \
      "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", \
      "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread"

QRV_TIE(QRVIGeometricalElement, QRVBendora_QRVIGeometricalElementImpl, QRV_GEOMETRICAL_ELEMENT_TYPES);
QRV_TIE(QRVIMmiMechanicalFeature, QRVBendora_QRVIGeometricalElementImpl, QRV_GEOMETRICAL_ELEMENT_TYPES);
QRV_TIE(QRVIMmiUseGeometricalElement, QRVBendora_QRVIGeometricalElementImpl, QRV_GEOMETRICAL_ELEMENT_TYPES);
