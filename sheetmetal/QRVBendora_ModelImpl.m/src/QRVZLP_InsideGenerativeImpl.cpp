// A sheet-metal root in the tool of a generative feature. The first feature generated stands for the
// generative feature itself, so its component is the generative feature; later ones stand for themselves.
#include "QRVDictionary.h"
#include "QRVIZLP_InsideGenerative.h"

namespace {

QRVISpecObject_var GrandFather(QRVBaseUnknown* object) {
  const QRVISpecObject_var feature(object);
  const QRVISpecObject_var father = feature ? feature->GetFather() : QRVISpecObject_var();
  return father ? father->GetFather() : QRVISpecObject_var();
}

}  // namespace

// Answers 1 only when the object's father's father is a ZLP_NewGenerative. The test looks two
// levels up because the tool stands between the two, so a root placed directly under a generative
// feature gets 0.
int QRVIZLP_InsideGenerative_PreCond(QRVBaseUnknown* object) {
  if (!object) return 0;
  const QRVISpecObject_var grandFather = GrandFather(object);
  return grandFather && grandFather->IsSubTypeOf("ZLP_NewGenerative") ? 1 : 0;
}

class QRVZLP_InsideGenerativeImpl : public virtual QRVIZLP_InsideGenerative {
  QRV_CLASS(QRVZLP_InsideGenerativeImpl, QRVBaseUnknown)
 public:
  HRESULT GetComponentSpec(QRVISpecObject_var& feature) override { return ComponentSpec("", feature); }
  HRESULT GetComponentSpecFD(QRVISpecObject_var& feature) override {
    return ComponentSpec(QRVFoldedView, feature);
  }
  HRESULT GetComponentSpecFP(QRVISpecObject_var& feature) override {
    return ComponentSpec(QRVFlatView, feature);
  }

  // S_OK says only that a grandfather exists. The conversion may still leave the handle null,
  // which is why both callers below test what they received as well.
  HRESULT GetGenerative(QRVIZLP_NewGenerative_var& generative) override {
    const QRVISpecObject_var grandFather = GrandFather(GetImpl());
    generative = grandFather;
    return grandFather ? S_OK : E_FAIL;
  }

  HRESULT InvalidateGenerative() override {
    const QRVISpecObject_var root(GetImpl());
    if (!root) return E_FAIL;
    QRVIZLP_NewGenerative_var generative;
    // An up-to-date root passes nothing on and still answers S_OK; only a root that is out of date
    // marks its generative feature out of date too.
    if (!root->IsUpToDate() && SUCCEEDED(GetGenerative(generative)))
      if (const QRVISpecObject_var feature = generative) feature->SetUpToDate(0);
    return S_OK;
  }

  // The component that stands for the root.
  HRESULT GetInsideComponent(QRVIZLPBaseComponent_var& component) {
    component = nullptr;
    QRVIZLP_NewGenerative_var generative;
    if (const HRESULT found = GetGenerative(generative); FAILED(found)) return found;
    QRVListValQRVISpecObject_var generated;
    if (!generative || FAILED(generative->GetAllGeneratedFeatures(generated)) || generated.IsEmpty())
      return E_FAIL;
    const QRVISpecObject_var root(GetImpl());
    // The list counts from 1. With A, B and C generated, A yields the generative feature's
    // component, while B and C yield their own.
    component = generated[1] == root ? QRVIZLPBaseComponent_var(generative) : QRVIZLPBaseComponent_var(root);
    return component ? S_OK : E_FAIL;
  }

 private:
  // A component without an extension in the view still gives S_OK with a null feature, so callers
  // have to test the feature and not just the return code.
  HRESULT ComponentSpec(const char* viewName, QRVISpecObject_var& feature) {
    feature = nullptr;
    QRVIZLPBaseComponent_var component;
    const HRESULT found = GetInsideComponent(component);
    if (FAILED(found)) return found;
    void* out = nullptr;
    if (SUCCEEDED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, viewName)) && out)
      feature.Adopt(static_cast<QRVISpecObject*>(out));
    return found;
  }
};

QRV_BOA_IF(QRVIZLP_InsideGenerative, QRVZLP_InsideGenerativeImpl, QRVIZLP_InsideGenerative_PreCond,
           "ZLP_NewRoot");
