// The nesting's previews. The layouts themselves are the view builds' business: the criteria preview
// asks the nesting's first extension for them, and the preview of a view either copies the result of an
// up-to-date nesting or asks that extension to build one.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPNestingPreview.h"
#include "QRVSmBody.h"

namespace {

// The first of the feature's extensions, asked for the interface; null without one.
template <class Interface>
QRVHandle<Interface> FirstExtensionAs(QRVBaseUnknown* feature) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return {};
  const QRVListValQRVISpecObject_var extensions = component->ListExtensions();
  if (extensions.IsEmpty()) return {};
  return QRVHandle<Interface>(extensions[1].Get());
}

// The view that a preview number names.
const char* ViewOfPreview(QRVZLPVueDefinitions view) {
  switch (view) {
    case QRVZLPVueFlat:
      return QRVFlatView;
    case QRVZLPVueFolded:
      return QRVFoldedView;
    default:
      return nullptr;
  }
}

}  // namespace

class QRVEZLPNestingCriteriaPreview : public virtual QRVIZLPNestingPreview {
  QRV_CLASS(QRVEZLPNestingCriteriaPreview, QRVBaseUnknown)
 public:
  // The counts and ratios are the extension's to fill; they are handed on as they are.
  HRESULT ComputeCriteriaPreview(QRVRawCollint& criteria, QRVListPtrQRVBody& bodies, QRVRawCollint& counts,
                                 QRVRawColldouble& ratios, QRVRawCollint& codes) override {
    criteria.RemoveAll();
    bodies.RemoveAll();
    codes.RemoveAll();
    const QRVIZLPNestingPreview_var extension = FirstExtensionAs<QRVIZLPNestingPreview>(GetImpl());
    return extension ? extension->ComputeCriteriaPreview(criteria, bodies, counts, ratios, codes) : S_OK;
  }
};
QRV_BOA(QRVIZLPNestingPreview, QRVEZLPNestingCriteriaPreview, "QRVZLPNesting");

class QRVEZLPNestingPreview : public virtual QRVISmPreview {
  QRV_CLASS(QRVEZLPNestingPreview, QRVBaseUnknown)
 public:
  // Only the nesting's own view can be previewed. An up-to-date nesting hands out a new body on the
  // domains of its result, and still answers E_FAIL: nothing was previewed, the result was there.
  HRESULT BuildPreview(const QRVZLPVueDefinitions& view, QRVBody_var& body) override {
    body = nullptr;
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    const char* viewName = ViewOfPreview(view);
    if (!viewName || component->GetCreationView() != viewName) return E_FAIL;

    const QRVISpecObject_var feature(GetImpl());
    if (!feature || !feature->IsUpToDate()) {
      const QRVISmPreview_var extension = FirstExtensionAs<QRVISmPreview>(GetImpl());
      return extension ? extension->BuildPreview(view, body) : E_FAIL;
    }
    void* held = nullptr;
    QRVISpecObject_var extension;
    if (SUCCEEDED(component->GetViewExtension(QRVISpecObject::ClassId(), &held, viewName)))
      extension.Adopt(static_cast<QRVISpecObject*>(held));
    QRVBody_var result;
    if (extension) QRVBendoraTools::GetBodyFromSpec(extension, result);
    if (result) {
      QRVSmBody copy(nullptr);
      copy.Append(result.Get());
      body = copy.GetBody();
      if (body) body->Completed(1);
    }
    return E_FAIL;
  }
};
QRV_BOA(QRVISmPreview, QRVEZLPNestingPreview, "QRVZLPNesting");
