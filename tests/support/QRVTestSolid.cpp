#include "QRVTestSolid.h"

#include <map>
#include <memory>

#include "QRVDictionary.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmSolid.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVSmSolidReadValues.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVStartUps.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* SolidType = "QRVSmSolid";

const QRVStartUpDeclaration solidType({.type = SolidType,
                                       .parent = "ZLP_NewRoot",
                                       .foldedExtension = "QRVSmSolid_ExtFD",
                                       .flatExtension = "QRVSmSolid_ExtFP",
                                       .creationView = QRVCreationView::Folded});

struct Bodies {
  QRVBody_var folded, flat;
  QRVISpecObject_var solid;
};
// The given bodies of each solid, by feature, which is held with them so that its address stays its own.
std::map<const void*, Bodies>& Given() {
  static std::map<const void*, Bodies> given;
  return given;
}

class QRVTestSolidBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestSolidBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    const QRVISpecObject_var extension(GetImpl());
    const QRVISpecObject_var feature = extension->GetFather();
    const bool flat = !extension->IsSubTypeOf("ZLP_BaseExtensionFD");
    const auto found = Given().find(feature.Get());
    if (found == Given().end()) return E_FAIL;
    QRVBody* source = flat ? found->second.flat.Get() : found->second.folded.Get();
    if (!source) return E_FAIL;
    QRVSoftwareConfiguration_var configuration =
        QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration();
    auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
    QRVTopData data(configuration.Get(), journal.get());
    QRVBody* body = source->GetFactory()->CreateBody();
    // Nothing marked: new domains over the same cells, which keep their attributes.
    const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
        QRVCreateSmartBodyDuplicator(body, source, &data));
    duplicator->AddInitialBody(source);
    if (duplicator->Run() < 0 || !duplicator->GetDuplicatedBody()) return E_FAIL;
    void* out = nullptr;
    QRVIZLPBaseComponent_var(feature.Get())
        ->GetResult(QRVISpecObject::ClassId(), &out, flat ? QRVFlatView : QRVFoldedView);
    QRVISpecObject_var storage;
    storage.Adopt(static_cast<QRVISpecObject*>(out));
    const QRVIMfProcReport_var report(storage.Get());
    if (!report) return E_FAIL;
    report->CreateProcReport(configuration.Get(), {});
    report->AddJournal(journal.release());
    report->StoreProcReport(duplicator->GetDuplicatedBody());
    report->EndProcReport();
    if (!flat) QRVZLPSoftwareConfiguration(feature.Get(), nullptr).StoreConfiguration();
    return S_OK;
  }
};
QRV_BOA(QRVIBuild, QRVTestSolidBuild, "QRVSmSolid_ExtFD", "QRVSmSolid_ExtFP");

class QRVTestSolidReadValues : public QRVSmSolidReadValues {
  QRV_CLASS(QRVTestSolidReadValues, QRVSmSolidReadValues)
 public:
  using QRVSmSolidReadValues::GetResultINFromSource;
};
QRV_BOA(QRVISmFeatureReadValues, QRVTestSolidReadValues, SolidType);

// The feature each solid was imported from, by solid, which is held with it so that its address stays
// its own.
struct Source {
  QRVHandle<QRVBaseUnknown> solid;
  QRVISpecObject_var feature;
};
std::map<const void*, Source>& Sources() {
  static std::map<const void*, Source> sources;
  return sources;
}

// A solid given a source answers as a feature made by import.
class QRVTestSolidImport : public virtual QRVIMechanicalImportInternal {
  QRV_CLASS(QRVTestSolidImport, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetSourceElement() override {
    const auto found = Sources().find(GetImpl());
    return found == Sources().end() ? nullptr : found->second.feature;
  }
};
QRV_BOA(QRVIMechanicalImportInternal, QRVTestSolidImport, SolidType);

// The solids that have taken their parameters as their own, and the source each was given. Each is held
// here for the whole run: a solid freed by one test would leave its address to an object of the next,
// which would then be taken for a solid that was validated.
std::map<const void*, QRVHandle<QRVBaseUnknown>>& Validated() {
  static std::map<const void*, QRVHandle<QRVBaseUnknown>> validated;
  return validated;
}

class QRVTestSmSolid : public virtual QRVISmSolid {
  QRV_CLASS(QRVTestSmSolid, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetSourceFeature() override {
    const auto found = Sources().find(GetImpl());
    return found == Sources().end() ? nullptr : found->second.feature;
  }
  HRESULT SetSourceFeature(const QRVISpecObject_var& source) override {
    Sources()[GetImpl()] = {GetImpl(), source};
    return S_OK;
  }
  HRESULT ValidateParameters() override {
    Validated().try_emplace(GetImpl(), GetImpl());
    return S_OK;
  }
};
QRV_BOA(QRVISmSolid, QRVTestSmSolid, SolidType);

}  // namespace

bool TestSolidParametersValidated(const QRVISpecObject_var& solid) {
  return solid && Validated().contains(solid->GetImpl());
}

QRVISpecObject_var MakeTestSolid(SheetPart& part, QRVBody* folded, QRVBody* flat) {
  QRVHandle<QRVZLP_ForAllFactory> factory;
  factory.Adopt(new QRVZLP_ForAllFactory());
  const QRVISpecObject_var solid = factory->InstanciateZLPMiniStartUp(SolidType, part.Host().Container());
  if (!solid) return nullptr;
  QRVZLPSpecObject extensions(solid);
  extensions.AddExtension("`QRVSmSolid_ExtFD`@`QRVSmNewCatalogueExtensions.feat`");
  extensions.AddExtension("`QRVSmSolid_ExtFP`@`QRVSmNewCatalogueExtensions.feat`");
  Given()[solid.Get()] = {folded, flat, solid};
  if (FAILED(QRVIPrtProceduralView_var(solid.Get())->InsertAfter(nullptr))) return nullptr;
  return solid;
}

void SetTestSolidSource(const QRVISpecObject_var& solid, const QRVISpecObject_var& source) {
  Sources()[solid->GetImpl()] = {solid->GetImpl(), source};
}

HRESULT TestSolidResultINFromSource(const QRVISpecObject_var& solid, const QRVUnicodeString& view,
                                    QRVISpecObject_var& result) {
  const QRVISmFeatureReadValues_var values(solid.Get());
  auto* readValues = dynamic_cast<QRVTestSolidReadValues*>(values.Get());
  if (!readValues) return E_FAIL;
  return readValues->GetResultINFromSource(view, result);
}
