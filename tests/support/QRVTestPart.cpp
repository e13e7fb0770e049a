/*
 * Sets up a part whose sheet builds are scripted by the test. A test makes the part, adds sheets,
 * registers steps with On or StoreBodies and calls Update; the builds then reach Run, which logs a
 * key of feature name, slash and view and calls the step found under it. The steps and the log are
 * static and shared by all parts in the process, and making or destroying a part empties both.
 * Steps therefore have to be registered after the constructor has run.
 */
#include "QRVTestPart.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVStartUps.h"
#include "QRVZLPSpecObject.h"

namespace {

std::map<std::string, QRVTestPart::Step>& Steps() {
  static std::map<std::string, QRVTestPart::Step> steps;
  return steps;
}

void Run(QRVISpecObject* feature, const char* view) {
  QRVIAlias_var alias(feature);
  const std::string name = alias ? alias->GetAlias().Std() : std::string("?");
  // Logged before the step runs, so a build whose step throws still shows up. The feature's own
  // build passes an empty view and logs "A/" for a feature A.
  QRVTestPart::Log().push_back(name + "/" + view);
  // A feature without a step just builds successfully. The step is called in place in the map, so
  // it must not replace itself through On or call Reset while it runs.
  if (const auto step = Steps().find(name + "/" + view); step != Steps().end() && step->second)
    step->second(feature, view);
}

// The feature's own build.
class QRVTestSheetBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestSheetBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    Run(QRVISpecObject_var(GetImpl()), "");
    return S_OK;
  }
};

const QRVStartUpDeclaration testSheet({.type = QRVTestSheetType,
                                       .parent = "ZLP_NewRoot",
                                       .foldedExtension = "QRVTestSheet_ExtFD",
                                       .flatExtension = "QRVTestSheet_ExtFP",
                                       .attributes = {{"TestValue", tk_double, sp_IN}}});
QRV_BOA(QRVIBuild, QRVTestSheetBuild, "QRVTestSheet");
QRV_BOA(QRVIBuild, QRVTestExtensionBuild, "QRVTestSheet_ExtFD", "QRVTestSheet_ExtFP");

}  // namespace

// The step is looked up under the father, the sheet itself, so tests name the feature and not its
// extension. An extension type that does not derive from the folded base counts as flat.
HRESULT QRVTestExtensionBuild::Build() {
  QRVISpecObject_var extension(GetImpl());
  const char* view = extension->IsSubTypeOf("ZLP_BaseExtensionFD") ? QRVFoldedView : QRVFlatView;
  Run(extension->GetFather(), view);
  return S_OK;
}

QRVTestPart::QRVTestPart(const char* currentView) : _container(QRVCreateFeatureContainer()) {
  Reset();
  QRVIMfViewManager_var views = Views();
  views->RegisterView(QRVFoldedView);
  views->RegisterView(QRVFlatView);
  views->SetCurrentView(currentView);
}

QRVTestPart::~QRVTestPart() {
  if (_container) _container->Close();
  // The steps of StoreBodies hold a pointer to this part and live in a static map, so they must go
  // before the part does.
  Reset();
}

QRVISpecObject_var QRVTestPart::Part() const { return QRVIPrtContainer_var(_container.Get())->GetPart(); }

QRVISpecObject_var QRVTestPart::MainBody() const { return QRVIPrtPart_var(Part().Get())->GetMainBody(); }

QRVIMfViewManager_var QRVTestPart::Views() const { return QRVIMfViewManager_var(Part().Get()); }

QRVGeoFactory* QRVTestPart::Factory() const {
  return QRVIPrtContainer_var(_container.Get())->GetGeometricContainer();
}

// Takes the one step slot of the feature in both views: it replaces a step set there earlier, and
// a later On for the same key replaces it. Nothing is stored until the builds run, so Stored gives
// null before Update, and after a rebuild it gives the newest bodies.
void QRVTestPart::StoreBodies(const std::string& feature) {
  for (const char* view : {QRVFoldedView, QRVFlatView})
    On(feature, view, [this, feature](QRVISpecObject* built, const char* inView) {
      for (const char* role : {"shape", "result"}) {
        QRVBody* body = Factory()->CreateBody();
        QRVIBodyStorage_var(QRVStorage(built, inView, role).Get())->SetBodyResult(body);
        _stored[feature + "/" + inView + "/" + role] = body;
      }
    });
}

QRVBody* QRVTestPart::Stored(const std::string& feature, const char* view, const char* role) const {
  const auto found = _stored.find(feature + "/" + view + "/" + role);
  return found == _stored.end() ? nullptr : found->second;
}

QRVISpecObject_var QRVTestPart::AddSheet(const char* name, const char* type, bool insert) {
  QRVICatalog_var catalog =
      QRVICatalogManager_var(_container.Get())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
  QRVISpecObject_var startUp = catalog->FindStartUp("QRVISpecObject", type, type, _container);
  QRVISpecObject_var feature = startUp->Instanciate(name, _container);
  // The type needs a start-up declaration like the one of testSheet, since the names of both
  // extensions are read from it.
  const QRVStartUpDefinition* definition = QRVStartUpTable::Find(type);
  QRVZLPSpecObject wrapper(feature);
  for (const char* extension : {definition->foldedExtension, definition->flatExtension})
    wrapper.AddExtension((std::string("`") + extension + "`@`QRVSmNewCatalogueExtensions.feat`").c_str());
  if (insert) QRVIPrtProceduralView_var(feature.Get())->InsertAfter(nullptr);
  return feature;
}

QRVICkeParm_var QRVTestPart::SheetThickness() {
  QRVIZLPPartRequest_var request(Part().Get());
  QRVISpecObject_var parameters = request->GetSheetMetalParameters();
  // The set is made once and handed to the request, so that later calls find it and do not add a
  // second thickness.
  if (!parameters) {
    parameters = QRVIZLPComponentFactory_var(_container.Get())->CreateComponent(2);
    request->SetSheetMetalParameters(parameters);
    QRVICkeParm_var thickness = QRVICkeParmFactory_var(_container.Get())->CreateLength("Thickness", 0.002);
    request->AppendUnderParameters(QRVISpecObject_var(thickness.Get()));
  }
  // Read back by position on the first call as on later ones, so the thickness has to stay child 1
  // of the set.
  return QRVICkeParm_var(QRVIDescendants_var(parameters.Get())->GetDirectChildren()[1].Get());
}

void QRVTestPart::AddParametersFeature() {
  const QRVISpecObject_var holder = QRVICatalogManager_var(Container())
                                        ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                        ->FindStartUp("QRVISpecObject", "ShePart", "ShePart", Container())
                                        ->Instanciate("Parameters", Container());
  QRVIDescendants_var(Part().Get())->AddChild(holder.Get());
  const QRVISpecAttrAccess_var access(holder.Get());
  // Lengths are in metres, so 0.002 is 2 mm. The name serves both as the parameter's name and as
  // the attribute's key, and the two must stay equal.
  for (const auto& [name, value] : {std::pair{"Thickness", 0.002}, std::pair{"BendRadius", 0.004}}) {
    const QRVICkeParm_var parameter = QRVICkeParmFactory_var(Container())->CreateLength(name, value);
    QRVIDescendants_var(holder.Get())->AddChild(parameter.Get());
    // The attribute refers to the parameter object and does not copy its number.
    access->SetSpecObject(access->GetAttrKey(name).Get(), parameter.Get());
  }
}

QRVICkeRelation_var QRVTestPart::DesignTableFile(const char* name, const std::string& text) const {
  // The process id keeps test processes that run side by side from writing to the same file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("design-table-" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the table is read from it.
  std::ofstream(path) << text;
  const QRVICkeRelation_var relation =
      QRVICkeRelationFactory_var(Container())->CreateDesignTable(name, "", path.string().c_str());
  std::filesystem::remove(path);
  return relation;
}

void QRVTestPart::On(const std::string& feature, const std::string& view, Step step) {
  Steps()[feature + "/" + view] = std::move(step);
}

std::vector<std::string>& QRVTestPart::Log() {
  static std::vector<std::string> log;
  return log;
}

void QRVTestPart::Reset() {
  Log().clear();
  Steps().clear();
}

// Only a QRVException becomes a message; an exception of an unrelated type thrown by a step is not
// caught here.
std::string QRVTestPart::Update() {
  try {
    Part()->Update();
    return "";
  } catch (const QRVException& error) {
    return error.what();
  }
}

// Null also when the object passed in is no geometrical element, so a caller cannot tell that from
// an empty storage.
QRVBody* QRVStoredBody(QRVBaseUnknown* storage) {
  QRVIGeometricalElement_var element(storage);
  return element ? element->GetBodyResult() : nullptr;
}

// A role other than "shape" or "input" gives the result storage, a misspelt one included.
QRVISpecObject_var QRVStorage(QRVISpecObject* feature, const char* view, const char* role) {
  QRVIZLPBaseComponent_var component(feature);
  void* out = nullptr;
  if (std::strcmp(role, "shape") == 0)
    component->GetShape(QRVISpecObject::ClassId(), &out, view);
  else if (std::strcmp(role, "input") == 0)
    component->GetInput(QRVISpecObject::ClassId(), &out, view);
  else
    component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var storage;
  // The cast has to match the interface whose id was passed to the calls above.
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  return storage;
}
