// The build of the mapping feature: its elements mapped into the other view, the journal reworked so that
// generic naming follows the mapped cells, the procedural report and the configuration.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

// Marks the configurations that this build made, with QRVSmModifZLPMapping1.
constinit const QRVSoftwareModification MappingBuildModification(
    QRVGuid{0xCF979EF9, 0x3CFD, 0x455F, {0xBD, 0xEF, 0xEF, 0x76, 0x17, 0xFD, 0x3A, 0x92}}, 1);

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* MappingFailed = "QRVZLPMapping_ERR_0010";
// From this level mapped points are new cells, not modified ones.
constexpr short PointsCreatedLevel = 35;
// From this level the subdivided edges of the mapping also descend from the faces they are drawn on.
constexpr short SubdivisionReworkLevel = 186;
// From this level an edge may descend from several faces of the definition view.
constexpr short SeveralFacesLevel = 345;
constexpr unsigned char SkinFacesOnly = 1;

// Only the presence of the mark counts: the level read is dropped, and a null configuration or a
// failed lookup gives false.
bool MadeByThisBuild(const QRVSoftwareConfiguration* configuration) {
  short level = 0;
  return configuration &&
         SUCCEEDED(configuration->GetModificationLevel(MappingBuildModification.GetGuid(), &level));
}

// Every order of a settled journal.
std::vector<QRVKBWJournalItem*> Orders(QRVKBWJournalList& journal) {
  // The orders are gathered before the caller touches them, so it can change their type or
  // activity without disturbing the walk. Entries that are no journal item are skipped. The vector
  // only points into the journal, so it must not outlive it.
  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem()) orders.push_back(item);
  return orders;
}

// Mapped points are reported as new points of the view.
void ReportPointsAsCreated(QRVKBWJournalList& journal) {
  // Tass comes first because Orders expects a settled journal.
  journal.Tass();
  for (QRVKBWJournalItem* order : Orders(journal))
    if (order->GetType() == QRVKBWJournal::Modification) order->ChangeType(QRVKBWJournal::Creation);
}

// Null when the call fails or yields no extension, so callers test the returned handle rather than
// a code.
QRVISpecObject_var ViewExtension(const QRVIZLPBaseComponent_var& sheet, const char* view) {
  void* out = nullptr;
  QRVISpecObject_var extension;
  if (SUCCEEDED(sheet->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) && out)
    extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

}  // namespace

// Build drives the update and the other methods serve it. Fatal failures go through Fail, which
// has GetLastError put the update error on the feature and then throws, so the code after a Fail
// call can rely on what was tested.
class QRVEZLPMappingBuildAdpt : public virtual QRVIBuild {
  QRV_CLASS(QRVEZLPMappingBuildAdpt, QRVBaseUnknown)
 public:
  HRESULT Build() override;

 private:
  // The update error of a failed code, already set on the feature.
  QRVMfErrUpdate_var GetLastError(HRESULT code);
  HRESULT ModifySubDivisionNodesInJournal(QRVKBWJournalList* journal, const QRVBody_var& result);
  [[noreturn]] void Fail(HRESULT code) { GetLastError(code)->QRVError::Throw(__FILE__, __LINE__); }
  void ReportInactive();
};

// Runs in a fixed order: clear the old error, leave early if inactive, settle the configuration,
// let Apply compute the body while its orders fill the journal, rework that journal, then store
// journal and body in the procedural report. A failing Apply throws before the previous body is
// deleted, so this method removes the old result only once a new one exists.
HRESULT QRVEZLPMappingBuildAdpt::Build() {
  const QRVIZLPMapping_var mapping = GetImpl();
  const QRVISpecObject_var feature = GetImpl();
  const QRVIContainer_var container = feature ? feature->GetFeatContainer() : QRVIContainer_var();
  const QRVIUpdateError_var updateError = GetImpl();
  if (!mapping || !feature || !container || !updateError) Fail(E_FAIL);
  updateError->UnsetUpdateError();

  const QRVIMechanicalProperties_var properties = GetImpl();
  if (!properties) Fail(E_FAIL);
  // Tested before the configuration is fetched, so an inactive feature neither marks a
  // configuration nor runs the mapping.
  if (properties->IsInactive()) {
    ReportInactive();
    return S_OK;
  }

  const QRVZLPSoftwareConfiguration sheetConfiguration(GetImpl(), nullptr);
  int justMade = 0;
  const QRVSoftwareConfiguration_var configuration = sheetConfiguration.GetConfiguration(&justMade);
  // Only a configuration made in this very run is marked; one that already existed keeps its
  // contents, and with them the behaviour its feature was built with. The marks are added before
  // Apply and before the level tests below, which read them.
  if (configuration && justMade) {
    configuration->AddModification(MappingBuildModification);
    configuration->AddModification(QRVSmModifZLPMapping1);
  }

  const QRVIPrtContainer_var part = container;
  QRVGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // topData keeps a plain pointer to the journal, so the journal has to stay alive while Apply
  // uses topData. The unique_ptr frees it if a Fail throws before the report takes it.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  QRVTopData topData(configuration.Get(), journal.get());

  QRVBody_var result;
  if (const HRESULT applied = mapping->Apply(factory, &topData, result); FAILED(applied)) Fail(applied);

  // Either condition is enough. With a level of 20, a configuration just marked above still
  // reports mapped points as creations, while an older unmarked one at 20 keeps them as
  // modifications.
  if (sheetConfiguration.GetLevel() >= PointsCreatedLevel || MadeByThisBuild(configuration.Get())) {
    // Starting from -1 means that a read which sets nothing skips the step; only dimension 0,
    // points, changes the journal.
    short dimension = -1;
    mapping->GetDimension(dimension);
    if (dimension == 0) ReportPointsAsCreated(*journal);
  }
  // The returned code is dropped on purpose of the flow: an E_FAIL from the rework leaves the
  // build running. The call needs the result of Apply and must come before the journal is released
  // to the report.
  if (sheetConfiguration.GetLevelFrom(QRVZLPSoftwareModificationR19()) >= SubdivisionReworkLevel)
    ModifySubDivisionNodesInJournal(journal.get(), result);

  QRVListValQRVISpecObject_var elements;
  if (const HRESULT read = mapping->GetElements(elements); FAILED(read)) Fail(read);
  // The elements alone are declared as inputs of the report; context and supports are not in this
  // list.
  QRVList<QRVBaseUnknown_var> inputs;
  for (const QRVISpecObject_var& element : elements) inputs.Append(QRVBaseUnknown_var(element.Get()));

  const QRVIMfProcReport_var report = GetImpl();
  if (!report) Fail(E_FAIL);
  report->CreateProcReport(nullptr, inputs, 0);
  // release gives up the build's ownership, so the journal pointer is null from here on and all
  // reworking has to be finished.
  report->AddJournal(journal.release());
  // The body of the previous build goes before the new one is stored; a first build has none and
  // skips this.
  if (const QRVIGeometricalElement_var held = GetImpl(); held && held->GetBodyResult())
    held->DeleteBodyAndScope();
  report->StoreProcReport(result.Get(), 2);
  report->EndProcReport();

  // Reached only after the report is complete, so a build that throws earlier does not store its
  // configuration here.
  QRVBendoraTools::StoreConfiguration(feature, configuration.Get(), 0);
  if (const QRVIModelEvents_var events = GetImpl()) {
    const QRVHandle<QRVModify> notification = QRVMake<QRVModify>(GetImpl(), &QRVBaseUnknown::ClassId(), 1);
    events->Dispatch(notification.Get());
  }
  return QRVError::GetReturn(1, nullptr, nullptr, __FILE__, __LINE__);
}

// An inactive feature maps nothing and holds no result.
void QRVEZLPMappingBuildAdpt::ReportInactive() {
  // Both steps are optional: an object without the interface, or without a body, skips that step.
  if (const QRVIMfProcReport_var report = GetImpl()) report->ReportInactiveResult(1);
  if (const QRVIGeometricalElement_var held = GetImpl(); held && held->GetBodyResult())
    held->DeleteBodyAndScope();
}

// Turns a code into an update error with a message that is never left to chance: first the error
// recorded for the code, then the mapping's own failure if none is recorded. Fail(E_FAIL) with no
// recorded error therefore shows the text of MappingFailed.
QRVMfErrUpdate_var QRVEZLPMappingBuildAdpt::GetLastError(HRESULT code) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  QRVError_var cause = QRVError::QRVGetLastError(code);
  if (!cause) cause = QRVMake<QRVBendoraInputError>(MappingFailed, Catalogue);
  update->SetDiagnostic(1, cause->GetNLSMessage());
  // An error that says nothing still names the mapping's failure.
  if (update->GetNLSMessage().IsEmpty())
    update->SetDiagnostic(1, QRVMake<QRVBendoraInputError>(MappingFailed, Catalogue)->GetNLSMessage());
  // Set before the search for sick inputs, so the feature carries the error even when the method
  // returns early below.
  if (const QRVIUpdateError_var holder = GetImpl()) holder->SetUpdateError(update.Get());

  // A selection is sick when it designates nothing any more.
  const QRVIZLPMapping_var mapping = GetImpl();
  // Inputs are examined only where several supports are available; otherwise the error names no
  // sick feature.
  if (!mapping || mapping->MultiSupportIsAvailable() != S_OK) return update;
  QRVListValQRVISpecObject_var supports, elements;
  mapping->GetSupports(supports);
  mapping->GetElements(elements);
  for (const QRVListValQRVISpecObject_var* inputs : {&supports, &elements})
    for (const QRVISpecObject_var& input : *inputs)
      if (const QRVIMfBRep_var selection = input; selection && selection->ResolutionTest() == 0)
        update->AddSickFeature(input.Get());
  return update;
}

// Replaces each subdivision order by creation orders, one for each new cell, whose parents are the
// old cells and, for an edge, also the definition view's faces matching those it lies on in the
// other view. The new orders are built in a second journal and inserted at the end.
HRESULT QRVEZLPMappingBuildAdpt::ModifySubDivisionNodesInJournal(QRVKBWJournalList* journal,
                                                                 const QRVBody_var& result) {
  const QRVIZLPMapping_var mapping = GetImpl();
  if (!mapping) Fail(E_FAIL);
  if (!journal || !result) return E_FAIL;
  const QRVZLPSoftwareConfiguration sheetConfiguration(GetImpl(), nullptr);
  const QRVSoftwareConfiguration_var configuration = sheetConfiguration.GetConfiguration();
  if (!configuration) return E_FAIL;
  // Decides whether an edge may have any number of parent faces or must have exactly one. Either
  // the level or the mark added in Build allows several.
  const bool severalFaces = sheetConfiguration.GetLevel() >= SeveralFacesLevel ||
                            configuration->GetModificationLevel(QRVSmModifZLPMapping1) >= 1;

  QRVISpecObject_var context;
  mapping->GetContext(context);
  // A context that is no sheet component itself is accepted only as a mechanical tool, and then
  // its last active shape feature stands in for it.
  if (!QRVIZLPBaseComponent_var(context)) {
    int asTool = 0;
    mapping->ContextAsToolIsAvailable(asTool);
    if (!asTool || !QRVIMechanicalTool_var(context)) return E_FAIL;
    QRVISpecObject_var last;
    QRVBendoraTools::GetZLPLastActiveShapeFeature(context, last);
    context = last;
  }
  const QRVIZLPBaseComponent_var sheet = context;
  if (!sheet) return E_FAIL;
  QRVIZLPMapping::DefinitionView view = QRVIZLPMapping::Folded;
  mapping->GetDefinitionView(view);
  // The source is the view the elements are drawn in and the target the other one: elements drawn
  // flat are looked up on the folded body, and their parent faces on the flat one.
  const bool fromFlat = view == QRVIZLPMapping::Flat;
  QRVISpecObject_var sourceExtension = ViewExtension(sheet, fromFlat ? QRVFlatView : QRVFoldedView);
  QRVISpecObject_var targetExtension = ViewExtension(sheet, fromFlat ? QRVFoldedView : QRVFlatView);
  // The bodies the views store, read as the mapping read them: a view whose body cannot be computed has
  // none, and the rework stops without stopping the build.
  QRVBody_var target, source;
  if (targetExtension) QRVBendoraTools::GetBodyFromSpec(targetExtension, target);
  if (sourceExtension) QRVBendoraTools::GetBodyFromSpec(sourceExtension, source);
  if (!target || !source) return E_FAIL;

  journal->Tass();
  auto reworked = std::make_unique<QRVKBWJournalList>(configuration.Get());
  for (QRVKBWJournalItem* order : Orders(*journal)) {
    QRVListPtrQRVCell oldCells, newCells;
    QRVKBWJournal::Type type{};
    int hasInfo = 0, number = 0;
    QRVMfJournalToolsBox::ReadOrder(order, oldCells, newCells, type, hasInfo, number);
    if (type != QRVKBWJournal::Subdivision) continue;
    bool placed = true;
    QRVListPtrQRVCell from, to;
    for (QRVCell* cell : newCells) {
      if (!cell) continue;
      to.Append(cell);
      from.Append(oldCells);
      // Cells that are not edges keep the order's own information. An edge is told apart by its
      // place in its domain: in a domain of three edges it gets what Locate returns, in a domain
      // of one edge both values are 0.
      int withInfo = hasInfo, info = number;
      if (cell->GetDimension() == 1) {
        QRVDomain* domain = cell->GetDomain(result.Get());
        if (!domain) continue;
        withInfo = domain->GetCellCount() > 1;
        info = withInfo ? domain->Locate(cell) : 0;
        QRVListPtrQRVCell carriers = cell->GetCarriers(target.Get());
        // An edge that lies on nothing in the target spoils the whole order, which is settled
        // after the loop.
        if (carriers.IsEmpty()) {
          placed = false;
          continue;
        }
        QRVListPtrQRVCell faces;
        QRVBendoraTools::GetDualFaces(carriers, targetExtension, sourceExtension, faces, SkinFacesOnly);
        // Without severalFaces, zero or two faces end the rework; with it, one old edge and two
        // faces give a creation order with three parents.
        if (!severalFaces && faces.Size() != 1) return E_FAIL;
        from.Append(faces);
      }
      if (FAILED(QRVMfJournalToolsBox::CreateOrder(reworked.get(), from, to, QRVKBWJournal::Creation,
                                                   withInfo, info)))
        return E_FAIL;
      // Emptied so that the next cell gets an order of its own.
      from.RemoveAll();
      to.RemoveAll();
    }
    // When every edge was placed, the new orders stand in for the original, which is switched off.
    // Otherwise the original stays active and the new orders of its cells are withdrawn, so that
    // the cells are not reported twice.
    if (placed || newCells.IsEmpty())
      order->SetActiveMode(0);
    else
      QRVBendoraJournalTools::RemoveAllItemsFromCells(reworked.get(), newCells);
  }
  journal->Tass();
  journal->InsertJournal(reworked.release());
  return S_OK;
}

// Adds nothing to its base; it is the class that the line below binds to QRVIBuild for the mapping
// feature.
class QRVEZLPMappingBuild : public QRVEZLPMappingBuildAdpt {
  QRV_CLASS(QRVEZLPMappingBuild, QRVEZLPMappingBuildAdpt)
};

QRV_BOA(QRVIBuild, QRVEZLPMappingBuild, "QRVZLPMapping");
