/*
 * Works out which objects are drawn before and after a sheet feature's own representation. The
 * public method asks the component for the view's result, calls the virtual
 * GetOUTFeaturesToVisualize for the output features, takes the result out of them, and fills the
 * caller's lists according to the kind of body that holds the feature. The nesting class overrides
 * just that virtual step. Lists made here for a null pointer belong to the caller, who deletes
 * them.
 */
#include "QRVBendora_QRVIVisuChildrenAdaptor.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVIDescendants.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPNesting.h"
#include "QRVMechanicalSets.h"

namespace {

// The static_cast checks nothing, so T must be the interface whose ClassId went to the call that
// filled the pointer. The handle takes over the reference that came with it.
template <class T>
QRVHandle<T> Adopted(void* out) {
  QRVHandle<T> handle;
  handle.Adopt(static_cast<T*>(out));
  return handle;
}

// A list the caller already supplies is used with its contents; a new one is made only when the
// pointer is null. The outer pointer is dereferenced at once, so it must be tested for null
// beforehand.
QRVListValQRVBaseUnknown_var& Made(QRVListValQRVBaseUnknown_var** list) {
  if (!*list) *list = new QRVListValQRVBaseUnknown_var;
  return **list;
}

void AppendAll(QRVListValQRVBaseUnknown_var& list, const QRVListValQRVISpecObject_var& features) {
  for (const QRVISpecObject_var& feature : features) list.Append(QRVBaseUnknown_var(feature));
}

// The sketches drawn before a user pattern or a 3D hole: a part-design hole's own sketch, or else every
// sketch under the feature.
QRVListValQRVISpecObject_var SketchesOf(const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var sketches;
  if (const QRVIPrtHole_var hole = feature) {
    if (QRVISpecObject_var sketch = hole->GetSketch()) sketches.Append(sketch);
  } else if (const QRVIDescendants_var descendants = feature) {
    sketches = descendants->GetAllChildren("QRVISketch");
  }
  return sketches;
}

// A child drawn in a hybrid body: one that the part's 3D behaviour counts as geometry, and no direction.
bool IsDisplayable(const QRVISpecObject_var& child) {
  const QRVIMf3DBehavior_var behavior = child;
  return behavior && SUCCEEDED(behavior->IsADatum()) && !QRVIJWDDirection_var(child);
}

// Appends the child's own children, gathered in the folded view, and lets go of their lists.
void AppendChildrenOf(const QRVISpecObject_var& child, QRVListValQRVBaseUnknown_var& list) {
  const QRVIVisuChildren_var visu = child;
  if (!visu) return;
  QRVListValQRVBaseUnknown_var* before = nullptr;
  QRVListValQRVBaseUnknown_var* after = nullptr;
  // A child that is itself served by this adaptor gathers its own children in the same way, so the
  // walk goes down level by level.
  visu->GetChildrenToVisualizeBeforeAndAfterMyRep(&before, &after, QRVUnicodeString(QRVFoldedView));
  for (QRVListValQRVBaseUnknown_var* gathered : {before, after}) {
    if (!gathered) continue;
    for (const QRVBaseUnknown_var& object : *gathered) list.Append(object);
    delete gathered;
  }
}

}  // namespace

// A missing extension is no error when the component reports success: that code is passed on with
// an empty list. Null references are skipped and repeated ones kept. With an output attribute on
// A, an input attribute on B and an output list of C, null and D, the features are A, C and D.
HRESULT QRVBendora_QRVIVisuChildrenAdaptor::GetOUTFeaturesToVisualize(
    const QRVIZLPBaseComponent_var& component, const QRVUnicodeString& viewName,
    QRVListValQRVISpecObject_var& features) {
  features.RemoveAll();
  if (!component) return E_FAIL;
  void* out = nullptr;
  const HRESULT found = component->GetViewExtension(QRVISpecAttrAccess::ClassId(), &out, viewName.c_str());
  if (FAILED(found) || !out) return found;
  const QRVISpecAttrAccess_var extension = Adopted<QRVISpecAttrAccess>(out);
  for (const QRVISpecAttrKey_var& key : extension->ListAttrKeys()) {
    if (!key || extension->GetQuality(key) != sp_OUT) continue;
    if (key->GetType() == tk_specobject) {
      if (QRVISpecObject_var feature = extension->GetSpecObject(key)) features.Append(feature);
    } else if (key->GetType() == tk_list && extension->GetListElementType(key) == tk_specobject) {
      for (int position = 1; position <= extension->GetListSize(key); ++position)
        if (QRVISpecObject_var feature = extension->GetSpecObject(key, position)) features.Append(feature);
    }
  }
  return found;
}

HRESULT QRVBendora_QRVIVisuChildrenAdaptor::GetChildrenToVisualizeBeforeAndAfterMyRep(
    QRVListValQRVBaseUnknown_var** before, QRVListValQRVBaseUnknown_var** after,
    const QRVUnicodeString& viewName) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!feature || !component)
    return QRVExtIGeomVisuChildren::GetChildrenToVisualizeBeforeAndAfterMyRep(before, after, viewName);

  void* out = nullptr;
  // The result has to exist because it must be left out of the outputs; without it the call fails
  // before either list is touched.
  if (const HRESULT found = component->GetResult(QRVISpecObject::ClassId(), &out, viewName.c_str());
      FAILED(found))
    return found;
  const QRVISpecObject_var result = Adopted<QRVISpecObject>(out);
  if (!result) return E_FAIL;

  QRVListValQRVISpecObject_var outputs;
  const HRESULT listed = GetOUTFeaturesToVisualize(component, viewName, outputs);
  if (FAILED(listed)) return listed;
  // Several output attributes may refer to the result, so removal repeats until none is left: R,
  // A, R becomes A.
  while (outputs.RemoveValue(result)) {
  }

  unsigned char hybrid = 0;
  QRVBendoraAggregationTools().IsAggregatedInAnHybridTool(feature, hybrid);

  if (!hybrid) {
    // The code stays a failure until something is listed. Outputs turn it to success, and sketches
    // return success by themselves, even with no outputs. The after list is cleared first, whereas
    // sketches are added to whatever the before list holds.
    HRESULT code = E_FAIL;
    if (!outputs.IsEmpty() && after) {
      QRVListValQRVBaseUnknown_var& list = Made(after);
      list.RemoveAll();
      AppendAll(list, outputs);
      code = S_OK;
    }
    if (before && (feature->IsSubTypeOf("QRVZLP_UserPattern") || feature->IsSubTypeOf("QRVSm_Hole3D")))
      if (const QRVListValQRVISpecObject_var sketches = SketchesOf(feature); !sketches.IsEmpty()) {
        AppendAll(Made(before), sketches);
        return S_OK;
      }
    return code;
  }

  const QRVIDescendants_var descendants = feature;
  if (!descendants || !before) return listed;
  QRVListValQRVISpecObject_var kept;
  for (const QRVISpecObject_var& child : descendants->GetAllChildren("QRVINavigateFilter"))
    if (IsDisplayable(child)) kept.Append(child);

  QRVListValQRVBaseUnknown_var& list = Made(before);
  list.RemoveAll();
  AppendAll(list, outputs);
  const QRVIPrtHole_var hole = feature;
  const QRVISpecObject_var holeSketch = hole ? hole->GetSketch() : nullptr;
  for (const QRVISpecObject_var& child : kept) {
    // A hole passes on just its own sketch. If it has none, no child matches the null handle and
    // the list holds the outputs alone.
    if (hole && !(child == holeSketch)) continue;
    list.Append(QRVBaseUnknown_var(child));
    AppendChildrenOf(child, list);
  }
  return S_OK;
}

// The sheet-metal root and the features of its family that draw their results with them.
class QRVBendora_QRVIVisuChildren : public QRVBendora_QRVIVisuChildrenAdaptor {
  QRV_CLASS(QRVBendora_QRVIVisuChildren, QRVExtIGeomVisuChildren)
};

QRV_BOA(QRVIVisuChildren, QRVBendora_QRVIVisuChildren, "ZLP_NewRoot", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate",
        "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread");

// The nesting draws its sheet with its outputs, once.
class QRVBendora_QRVIVisuChildrenNesting : public QRVBendora_QRVIVisuChildrenAdaptor {
  QRV_CLASS(QRVBendora_QRVIVisuChildrenNesting, QRVBendora_QRVIVisuChildrenAdaptor)

 protected:
  // The result is removed after this step, so a sheet that is also the result is still left out.
  // With a sheet S, outputs P become P, S, while outputs S, P stay as they are.
  HRESULT GetOUTFeaturesToVisualize(const QRVIZLPBaseComponent_var& component,
                                    const QRVUnicodeString& viewName,
                                    QRVListValQRVISpecObject_var& features) override {
    const HRESULT listed =
        QRVBendora_QRVIVisuChildrenAdaptor::GetOUTFeaturesToVisualize(component, viewName, features);
    if (FAILED(listed)) return listed;
    if (const QRVIZLPNesting_var nesting = GetImpl()) {
      QRVISpecObject_var sheet;
      if (SUCCEEDED(nesting->GetNestingSheet(sheet)) && sheet && !features.Locate(sheet))
        features.Append(sheet);
    }
    return listed;
  }
};

QRV_BOA(QRVIVisuChildren, QRVBendora_QRVIVisuChildrenNesting, "QRVZLPNesting");
