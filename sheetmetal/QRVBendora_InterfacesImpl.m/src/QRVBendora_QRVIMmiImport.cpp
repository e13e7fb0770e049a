/*
 * Carries sheet-metal features from one part to another: it decides whether a view can be
 * imported, creates and sets up the receiving solid, and matches its results with those of the
 * source. Results are reached through the base component, one for the folded and one for the flat
 * view, and the flat one counts only under conditions on the part or the source. The bound classes
 * at the end of each section attach this behaviour to the feature types. For a result storage, the
 * multi-view import is passed on to the owner's view extension, and PrepareImport must come before
 * EndImport because it records that owner and view.
 */
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBendora_QRVIMmiImportCustomizationAdaptor.h"
#include "QRVBendora_QRVIMmiImportFormatAdaptor.h"
#include "QRVDictionary.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmSolid.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmDWCServices.h"
#include "QRVSmSMParameters.h"
#include "QRVZLPSolidManager.h"
#include "QRVZLPTechnologicalServices.h"

namespace {

constexpr const char* BothViews = "BothViews";

// The result-OUT feature of the component in the view, as the interface asked; null without one.
template <class I>
QRVHandle<I> ResultOutAs(const QRVIZLPBaseComponent_var& component, const char* view) {
  // The raw pointer is adopted by the handle, which releases it; a failed call or a null output
  // leaves the handle null.
  void* out = nullptr;
  QRVHandle<I> result;
  if (component && SUCCEEDED(component->GetResult(I::ClassId(), &out, view)) && out)
    result.Adopt(static_cast<I*>(out));
  return result;
}

QRVISpecObject_var ResultOut(const QRVIZLPBaseComponent_var& component, const char* view) {
  return ResultOutAs<QRVISpecObject>(component, view);
}

// Whether the flat view is active in the feature's part.
bool IsFlatViewActive(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  return mechanical && QRVSmSMParameters(mechanical->GetPart()).IsAnActiveView(QRVZLPVueFlat) != 0;
}

// The last sheet-metal feature among the descendants of the source.
QRVIZLPBaseComponent_var LastComponentUnder(const QRVISpecObject_var& source) {
  const QRVIDescendants_var descendants(source.Get());
  if (!descendants) return nullptr;
  QRVIZLPBaseComponent_var last;
  // Each match overwrites the one before, so the last in listing order remains, or null when there
  // is none.
  for (const QRVISpecObject_var& child : descendants->GetAllChildren("QRVIZLPBaseComponent"))
    if (const QRVIZLPBaseComponent_var component(child.Get()); component) last = component;
  return last;
}

}  // namespace

// --- Customisation

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::CheckViewForCusto(const QRVUnicodeString& view) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVSmDWCServices compatibility;
  unsigned char aerospaceKnown = 0;
  // In this context an unsupported level or a carton part ends the check at once, whatever the
  // view.
  if (compatibility.IsQRVDWCContext()) {
    if (!compatibility.IsDWCSupportedLevelForZLP() || QRVBendoraTools::IsCartonPart(feature)) return S_FALSE;
    aerospaceKnown = compatibility.IsDWCSupportedLevelForDRQ();
  }
  bool web = false;
  // The search for a web runs only when neither the activated import nor the supported level
  // covers it. Otherwise web stays false and cannot block the import: "BothViews" with a web found
  // gives S_FALSE, while the same part with the import activated gives S_OK.
  if (!QRVZLPTechnologicalServices().IsDRQImportActivated() && !aerospaceKnown) {
    QRVISpecObject_var found;
    web = SUCCEEDED(QRVBendoraTools::FindWuqWeb(feature, found)) && found;
  }
  return view.Std() == BothViews && !web ? S_OK : S_FALSE;
}

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::CreateApplicationFeature(
    const QRVIContainer_var& container, QRVISpecObject_var& feature) {
  // Cleared first, so that a container without a factory gives E_FAIL and a null feature rather
  // than the caller's old one.
  feature = nullptr;
  const QRVIZLP_Factory_var factory(container.Get());
  if (factory) feature = factory->CreateSolid();
  return feature ? S_OK : E_FAIL;
}

QRVZLPSolidManager* QRVBendora_QRVIMmiImportCustomizationAdaptor::CreateSolidManager(
    const QRVISpecObject_var& created) {
  // The source is the object this extension sits on. The manager is allocated for the caller, who
  // must delete it; CreateFeature does so through a unique_ptr.
  const QRVISpecObject_var source(GetImpl());
  if (!source || !created) return nullptr;
  return new QRVZLPSolidManager(source, created);
}

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::CreateFeature(const QRVUnicodeString&,
                                                                    const QRVIContainer_var& container,
                                                                    QRVISpecObject_var& feature) {
  if (!container) return E_FAIL;
  const HRESULT created = CreateApplicationFeature(container, feature);
  const QRVISmSolid_var solid(feature.Get());
  // Reached both when creation failed and when the new feature is not a solid; in either case the
  // status of the creation is the answer.
  if (!solid) return created;
  const std::unique_ptr<QRVZLPSolidManager> manager(CreateSolidManager(feature));
  if (!manager) return S_OK;
  // A solid without its source's thickness and parameters could not be built as its source was.
  if (const HRESULT managed = manager->ManageSolidThicknessAndSheetmetalParameters(); FAILED(managed))
    return managed;
  // Comes last, since the parameters to validate are those the manager has just dealt with.
  solid->ValidateParameters();
  return S_OK;
}

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::GetListResultFeatures(
    const QRVUnicodeString& view, QRVListValQRVBaseUnknown_var& results) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component || view.Std() != BothViews) return E_FAIL;
  // Order and count matter: the folded result goes in first and a second entry is the flat one.
  // The size test on the source's list below relies on this.
  results.Append(QRVBaseUnknown_var(ResultOut(component, QRVFoldedView).Get()));
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVIPrtPart_var part(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!part) return S_FALSE;
  const QRVISpecObject_var flat = ResultOut(component, QRVFlatView);
  // An active flat view settles the matter; the remaining tests serve only parts where it is
  // inactive.
  if (IsFlatViewActive(feature)) {
    results.Append(QRVBaseUnknown_var(flat.Get()));
    return S_OK;
  }
  const QRVIMechanicalImportInternal_var import(feature.Get());
  if (!import) {
    // A feature that is not an import lists its flat result only if that result answers as a body,
    // or if the feature is itself a solid.
    if (ResultOutAs<QRVBody>(component, QRVFlatView) || std::string(feature->GetType()) == "QRVSmSolid")
      results.Append(QRVBaseUnknown_var(flat.Get()));
    return S_OK;
  }
  const QRVISpecObject_var source = import->GetSourceElement();
  if (!source) return S_OK;
  const QRVIZLPBaseComponent_var last = LastComponentUnder(source);
  const QRVIMmiImportCustomization_var custom(last.Get());
  QRVListValQRVBaseUnknown_var sourceResults;
  // The source's last sheet feature is asked the same question. If it lists folded and flat, size
  // 2, the flat result is added here too; if it lists the folded one alone, size 1, this list also
  // stops there. When that source is an import in turn, the question can travel further up the
  // chain.
  if (custom && SUCCEEDED(custom->GetListResultFeatures(view, sourceResults)) && sourceResults.Size() == 2)
    results.Append(QRVBaseUnknown_var(flat.Get()));
  return S_OK;
}

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::AfterCreation(const QRVUnicodeString&,
                                                                    const QRVISpecObject_var&) {
  return S_OK;
}

HRESULT QRVBendora_QRVIMmiImportCustomizationAdaptor::GetCorrespondingFeature(
    QRVListPtrQRVMmrImportAndSourceFeature& pairs) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVIZLPBaseComponent_var component(feature.Get());
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVIPrtPart_var part(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!component || !part) return E_FAIL;
  const QRVIMechanicalImportInternal_var import(feature.Get());
  const QRVISpecObject_var source = import ? import->GetSourceElement() : nullptr;
  const QRVIZLPBaseComponent_var sourceComponent =
      source && QRVINewDescendants_var(source.Get()) ? LastComponentUnder(source) : nullptr;
  if (sourceComponent) {
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      // The flat view comes last in the loop, so leaving here still keeps the folded pair.
      if (view == QRVFlatView && !IsFlatViewActive(feature)) break;
      const QRVISpecObject_var own = ResultOut(component, view), theirs = ResultOut(sourceComponent, view);
      // A view is paired only when both sides have a result. The pairs are allocated here and
      // nothing in this method frees them.
      if (own && theirs) pairs.Append(new QRVMmrImportAndSourceFeature(own, theirs));
    }
  }
  return pairs.IsEmpty() ? E_FAIL : S_OK;
}

namespace {

// This class and the next add no behaviour: they give the bindings below a concrete class for each
// adaptor.
class QRVBendora_QRVIMmiImportCustomization : public QRVBendora_QRVIMmiImportCustomizationAdaptor {
  QRV_CLASS(QRVBendora_QRVIMmiImportCustomization, QRVBendora_QRVIMmiImportCustomizationAdaptor)
};

class QRVBendora_QRVIMmiImportFormatImpl : public QRVBendora_QRVIMmiImportFormatAdaptor {
  QRV_CLASS(QRVBendora_QRVIMmiImportFormatImpl, QRVBendora_QRVIMmiImportFormatAdaptor)
};

}  // namespace

// One list feeds both bindings, so a type added here gains the customisation and the formats
// together.
#define QRV_IMPORTED_TYPES                                                                         \
  "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", \
      "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", \
      "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread"

QRV_BOA(QRVIMmiImportCustomization, QRVBendora_QRVIMmiImportCustomization, QRV_IMPORTED_TYPES);
QRV_BOA(QRVIMmiImportFormat, QRVBendora_QRVIMmiImportFormatImpl, QRV_IMPORTED_TYPES);

// --- Formats

HRESULT QRVBendora_QRVIMmiImportFormatAdaptor::GetAvailableFormats(QRVListValQRVBaseUnknown_var& formats) {
  struct Offered {
    QRVMmiImportFormatName format;
    unsigned char flag;
  };
  static constexpr Offered offered[] = {{1, 0}, {1, 1}, {16, 0}, {256, 0}, {256, 1}};
  // Success is measured against the size on entry, so formats the caller already had do not count.
  // An entry that SetFormatData refuses is skipped and the others are still offered.
  const int before = formats.Size();
  for (const Offered& entry : offered) {
    QRVHandle<QRVMmiImportFormatData> data;
    data.Adopt(new QRVMmiImportFormatData());
    if (SUCCEEDED(data->SetFormatData(entry.format, entry.flag)))
      formats.Append(QRVBaseUnknown_var(data.Get()));
  }
  return formats.Size() > before ? S_OK : E_FAIL;
}

// --- Multi-view import

namespace {

// The storage of a view's result hands the import over to its owner's extension of that view.
class QRVBendora_QRVIMmiMultiViewImportImpl : public QRVIMmiMultiViewImportAdapter {
  QRV_CLASS(QRVBendora_QRVIMmiMultiViewImportImpl, QRVIMmiMultiViewImportAdapter)
 public:
  HRESULT PrepareImport(const QRVBaseUnknown_var& source, const QRVBaseUnknown_var& target,
                        const QRVISpecObject_var& part, QRVGeoFactory* factory, int mode) override {
    // Forgetting the previous import first means that, if this preparation stops early, EndImport
    // finds no delegate and fails instead of ending the import on an old owner.
    _owner = nullptr;
    _view = QRVUnicodeString();
    if (!source || !target || !part || !factory) return S_FALSE;
    const QRVISpecObject_var storage(GetImpl());
    const QRVISpecObject_var owner = storage ? storage->GetFather() : nullptr;
    const QRVIZLPBaseComponent_var component(owner.Get());
    if (!component) return E_FAIL;
    const QRVISpecObject_var folded = ResultOut(component, QRVFoldedView);
    _owner = owner;
    // The storage learns its view by comparison: if it is the owner's folded result the view is
    // folded, and anything else is taken as flat.
    _view = folded == storage ? QRVFoldedView : QRVFlatView;
    const QRVIMmiMultiViewImport_var delegate = Delegate();
    return delegate ? delegate->PrepareImport(source, target, part, factory, mode) : E_FAIL;
  }

  HRESULT EndImport(const QRVBaseUnknown_var& source, const QRVBaseUnknown_var& target, int mode) override {
    // Looks the extension up again from the recorded owner and view, so it fails if PrepareImport
    // has not recorded them.
    const QRVIMmiMultiViewImport_var delegate = Delegate();
    return delegate ? delegate->EndImport(source, target, mode) : E_FAIL;
  }

 private:
  // Null when no owner or view is recorded, or when the owner has no such extension for the view;
  // both callers turn that into E_FAIL.
  QRVIMmiMultiViewImport_var Delegate() const {
    const QRVIZLPBaseComponent_var component(_owner.Get());
    if (!component || _view.IsEmpty()) return nullptr;
    void* out = nullptr;
    QRVIMmiMultiViewImport_var delegate;
    if (SUCCEEDED(
            component->GetViewExtension(QRVIMmiMultiViewImport::ClassId(), &out, _view.CastToCharPtr())) &&
        out)
      delegate.Adopt(static_cast<QRVIMmiMultiViewImport*>(out));
    return delegate;
  }

  QRVISpecObject_var _owner;
  QRVUnicodeString _view;
};

}  // namespace

QRV_BOA(QRVIMmiMultiViewImport, QRVBendora_QRVIMmiMultiViewImportImpl, "QRVZLP_FeatForTopoStorage");
