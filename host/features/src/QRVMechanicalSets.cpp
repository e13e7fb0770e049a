/*
 * Declares the geometrical set, solid set and solid feature types, and tells whether an object is
 * a body, a set, a volume or a datum. Kinds are read from the type tree or from the interfaces an
 * object answers, while the volume test looks at its result body. The bindings at the end attach
 * behaviours to types by name.
 */
#include "QRVMechanicalSets.h"

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSpecObjectImpl.h"
#include "QRVStartUps.h"

namespace {

constexpr char geometricalSet[] = "GeometricalSet";
constexpr char solidSet[] = "SolidSet";
constexpr char solidFeature[] = "QRVMfSolidFeature";

const bool setTypes = [] {
  for (const char* type : {geometricalSet, solidSet, solidFeature}) QRVStartUpTable::Declare({.type = type});
  return true;
}();

bool IsOfType(QRVBaseUnknown* feature, const char* type) {
  const QRVISpecObject_var object = feature;
  return object && object->IsSubTypeOf(type);
}

// Has no methods: being bound to both sets is enough to make them answer QRVIBasicTool, which
// IsSketchAggregated uses to tell a set from a feature.
class QRVMmrSetImpl : public virtual QRVIBasicTool {
  QRV_CLASS(QRVMmrSetImpl, QRVBaseUnknown)
};

}  // namespace

namespace {

// The body that an object's result is: its own stored one, or a sheet feature's result in the part's
// current view.
QRVBody* ResultBody(QRVBaseUnknown* object) {
  // An object with stored geometry is settled here, even if its body is null; the sheet result is
  // not tried then.
  if (const QRVIGeometricalElement_var element = object) return element->GetBodyResult();
  const QRVIZLPBaseComponent_var sheet = object;
  if (!sheet) return nullptr;
  void* out = nullptr;
  if (FAILED(sheet->GetResult(QRVBody::ClassId(), &out, sheet->GetPartView().c_str())) || !out)
    return nullptr;
  QRVBody* body = static_cast<QRVBody*>(out);
  // The reference that came with the result is given back, so callers only borrow the body and
  // must not release it.
  body->Release();
  return body;
}

}  // namespace

HRESULT QRVMf3DBehaviorAdapter::IsAVolume() {
  const QRVBody* body = ResultBody(GetImpl());
  // Only cells of dimension 3 make a volume, so a body of faces alone fails, as does an object
  // without a body.
  return body && !body->GetAllCells(3).IsEmpty() ? S_OK : E_FAIL;
}

HRESULT QRVGmoDatumServices::SetDatum(QRVBaseUnknown* feature, int datum) {
  QRVSpecObjectImpl* marked = QRVSpecOf(feature);
  if (!marked) return E_FAIL;
  marked->SetDatum(datum != 0);
  return S_OK;
}

int QRVGmoDatumServices::IsDatum(QRVBaseUnknown* feature) {
  const QRVSpecObjectImpl* marked = QRVSpecOf(feature);
  return marked && marked->IsDatum() ? 1 : 0;
}

bool QRVMmrSetServices::IsABody(QRVBaseUnknown* feature) {
  // The interface decides, not a type name, so both "MechanicalTool" and "ZLP_NewGenTool" objects
  // count as bodies.
  const QRVIMechanicalTool_var body = feature;
  return body != nullptr;
}

bool QRVMmrSetServices::IsASolidSet(QRVBaseUnknown* feature) { return IsOfType(feature, solidSet); }

bool QRVMecModServices::IsAnHybridTool(QRVBaseUnknown* feature) { return IsOfType(feature, "HybridBody"); }

HRESULT QRVGmoInsertProceduralView::GetCurrentJWDTool(QRVBaseUnknown* container, QRVISpecObject_var& set, int,
                                                      int, int) {
  set = nullptr;
  const QRVIPrtContainer_var features = container;
  const QRVIPrtPart_var part = features ? features->GetPart() : QRVISpecObject_var();
  if (!part) return E_FAIL;
  // Climbing from the current feature finds the nearest set around it, or the feature itself if it
  // is one.
  for (QRVSpecObjectImpl* holder = QRVSpecOf(part->GetCurrentFeature()); holder; holder = holder->Father())
    if (holder->IsSubTypeOf(geometricalSet)) {
      set = QRVISpecObject_var(holder);
      return S_OK;
    }
  const QRVIDescendants_var descendants = part;
  // With no set around the current feature, the last one listed under the part is taken, as each
  // match replaces the one before.
  for (const QRVISpecObject_var& child : descendants->GetAllChildren("QRVISpecObject"))
    if (child->IsSubTypeOf(geometricalSet)) set = child;
  return set ? S_OK : E_FAIL;
}

QRV_BOA(QRVIBasicTool, QRVMmrSetImpl, geometricalSet, solidSet);
QRV_BOA(QRVIMf3DBehavior, QRVMfSolidBehavior, "ZLP_NewRoot", solidFeature);
// Sketches and datums are the sketcher's types.
QRV_BOA(QRVIMf3DBehavior, QRVMfDatumBehavior, geometricalSet, "QRVDatum", "PRTSketch");
QRV_BOA(QRVIMmiContextualManager, QRVMmiContextualManagerImpl, "ZLP_NewRoot", solidFeature, geometricalSet,
        "QRVDatum", "PRTSketch");
