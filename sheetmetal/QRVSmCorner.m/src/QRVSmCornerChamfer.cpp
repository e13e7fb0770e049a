/*
 * Takes one view of a corner feature from its inputs to its stored reports. Initialize must come
 * first: it fills the members with the factory, thickness, configuration, view objects, edges and
 * skin. Build then makes the shape, thickens it and hands the journals over. The steps share their
 * data through those members and pass HRESULT codes up; a failing code ends the chain, except that
 * both reports are attempted. ReadViewObjects decides which branch of BuildShape runs, and both
 * entry points answer a failure with DropBuild.
 */
#include "QRVSmCornerChamfer.h"

#include "QRVBehaviours.h"
#include "QRVBendoraTools.h"
#include "QRVIPrtPart.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSmCornerChamferTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmSMParameters.h"

namespace {

constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerChamfer";
// From this level a slave view carries nothing from a master that met faulty edges in diagnosis.
constexpr short DiagnosisLevel = 63;
// What the base component gives for a view.
enum Role { Input = 0, Shape = 1, Result = 2 };
constexpr int ReportMode = 2;
constexpr int StoreMode = 2;

// Null for any other view: ReadViewObjects then leaves the view objects unset and
// SetShapeProcReport fails.
const char* ViewName(QRVZLPVueDefinitions view) {
  switch (view) {
    case QRVZLPVueFolded:
      return QRVFoldedView;
    case QRVZLPVueFlat:
      return QRVFlatView;
    default:
      return nullptr;
  }
}

}  // namespace

QRVSmCornerChamfer::QRVSmCornerChamfer(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view)
    : _feature(feature), _view(view) {}

// In a view build the journals went to the reports (or were dropped on failure) and the bodies belong to
// the part; a preview leaves nothing behind.
QRVSmCornerChamfer::~QRVSmCornerChamfer() {
  if (_preview) {
    RemoveBody(_resultBody);
    RemoveBody(_skinBody);
  }
  // A journal handed to a report has left a null pointer here, so only journals still owned are
  // deleted.
  delete _shapeJournal;
  delete _resultJournal;
}

// The handle is cleared even when the factory does not know the body, so a second call on the same
// member does nothing.
void QRVSmCornerChamfer::RemoveBody(QRVBody_var& body, int mode) {
  if (body && _factory && _factory->IsKnown(body.Get())) _factory->Remove(body.Get(), mode);
  body = nullptr;
}

void QRVSmCornerChamfer::DropBuild() {
  RemoveBody(_resultBody);
  RemoveBody(_shapeBody);
  RemoveBody(_skinBody);
  // The exchange leaves null behind, which keeps the destructor from deleting the same journal
  // again.
  delete std::exchange(_shapeJournal, nullptr);
  delete std::exchange(_resultJournal, nullptr);
}

HRESULT QRVSmCornerChamfer::GetGeoFactoryAndThickness() {
  // The factory doubles as the mark that this step has run; once it is set, the thickness is not
  // read again.
  if (_factory) return S_OK;
  const QRVISpecObject_var spec(_feature.Get());
  const QRVIPrtContainer_var container(spec ? spec->GetFeatContainer() : QRVIContainer_var());
  if (!container) return E_FAIL;
  _factory = container->GetGeometricContainer();
  if (!_factory) return E_FAIL;
  const double resolution = _factory->GetTolerance().GetResolution();
  // Without a mechanical feature the thickness keeps its initial -1.0, and that value goes to the
  // check below.
  if (const QRVIMechanicalFeature_var mechanical(spec.Get()); mechanical)
    QRVSmSMParameters(mechanical->GetPart()).GetThickness(_thickness);
  return QRVSmIsBuildableThickness(_thickness, resolution) ? S_OK : E_FAIL;
}

HRESULT QRVSmCornerChamfer::Initialize() {
  if (_initialized) return S_OK;
  HRESULT code = GetGeoFactoryAndThickness();
  if (SUCCEEDED(code)) code = ReadInputs();
  if (FAILED(code)) DropBuild();
  // Set after a failure too, so the inputs are never read twice. Only the first call reports the
  // failure, and the caller must stop on that code as RunBuilder does.
  _initialized = 1;
  return code;
}

// The order matters: the level and the shape journal need the configuration, the bodies need the
// view objects, and resolving the edges needs the definition view's input.
HRESULT QRVSmCornerChamfer::ReadInputs() {
  _featureSpec = QRVISpecObject_var(_feature.Get());
  // A builder without a feature initialises with no edges and no journal; BuildShape then makes
  // nothing, and SetProcReport would refuse it.
  if (!_feature || !_featureSpec) return S_OK;
  if (const HRESULT read = RetrieveConfig(); FAILED(read)) return read;
  _level = QRVBendoraTools::GetLevel(_configuration.Get());
  _shapeJournal = new QRVKBWJournalList(_configuration.Get());
  ReadViewObjects();
  QRVBendoraTools::GetBodyFromSpec(_builtViewInput, _builtViewInputBody);
  QRVBendoraTools::GetBodyFromSpec(_otherViewInput, _otherViewInputBody);
  QRVBendoraTools::GetBodyFromSpec(_otherViewShape, _otherViewShapeBody);
  if (const HRESULT read = RetrieveInputAttributes(); FAILED(read)) return read;
  return ExtractSkin();
}

// The view being built and the other one; the feature's definition view makes this builder the master
// or the slave.
void QRVSmCornerChamfer::ReadViewObjects() {
  const char* built = ViewName(_view);
  if (!built) return;
  const char* other = QRVOtherView(built);
  // Any creation view other than the folded one counts as flat.
  const bool definedFolded = QRVString(_feature->GetCreationView()) == QRVFoldedView;
  const char* definition = definedFolded ? QRVFoldedView : QRVFlatView;
  // Example: a feature defined in the folded view and built in the flat one gives a slave, whose
  // definition input is the other view's, the folded one. Built in the folded view, the same
  // feature gives a master and the definition input is its own.
  _slave = QRVString(definition) != built;
  _builtViewInput = QRVSmViewFeature(_feature.Get(), built, Input);
  _otherViewInput = QRVSmViewFeature(_feature.Get(), other, Input);
  _definitionViewInput = _slave ? _otherViewInput : _builtViewInput;
  _nonDefinitionViewInput = _slave ? _builtViewInput : _otherViewInput;
  _resultSpec = QRVSmViewFeature(_feature.Get(), built, Result);
  _otherViewShape = QRVSmViewFeature(_feature.Get(), other, Shape);
}

HRESULT QRVSmCornerChamfer::RetrieveConfig() {
  return QRVBendoraTools::GetConfiguration(_featureSpec, _configuration, _newConfiguration);
}

HRESULT QRVSmCornerChamfer::StoreConfiguration() {
  // Only a configuration made during this build is stored; one read from the feature stays as it
  // is, and with it the level that the feature rebuilds at.
  if (_newConfiguration) QRVBendoraTools::StoreConfiguration(_featureSpec, _configuration.Get(), 0);
  return S_OK;
}

// A preview set up before the initialisation treats its one edge; otherwise every edge of the feature.
HRESULT QRVSmCornerChamfer::RetrieveEdges() {
  // Starting from an empty list keeps a repeated call from adding the same edges again.
  _edges.RemoveAll();
  QRVListValQRVISpecObject_var specs;
  if (!_preview) {
    if (const HRESULT listed = GetListOfEdges(specs); FAILED(listed)) return listed;
  } else if (_previewEdge) {
    // A preview without an edge leaves the list empty and still succeeds.
    specs.Append(_previewEdge);
  }
  for (const QRVISpecObject_var& spec : specs) {
    if (!spec) continue;
    if (const HRESULT resolved = AppendEdgesOf(spec); FAILED(resolved)) return resolved;
  }
  return S_OK;
}

// The edges that one specification designates in the definition view's input.
HRESULT QRVSmCornerChamfer::AppendEdgesOf(const QRVISpecObject_var& spec) {
  QRVListPtrQRVCell cells;
  const HRESULT resolved = QRVProtect(
      [&]() -> HRESULT {
        const QRVIMfBRep_var selection(spec.Get());
        if (!selection) return E_FAIL;
        // The cells are looked up in the definition view's input for a slave as well, so a slave's
        // edges belong to the other view's body and not to the one being built.
        cells = selection->GetCells(_definitionViewInput.Get());
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(resolved)) return resolved;
  for (QRVCell* cell : cells) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    // One cell that is not an edge fails the whole retrieval; the edges appended before it stay in
    // the list.
    if (!edge) return E_FAIL;
    _edges.Append(edge);
  }
  return S_OK;
}

HRESULT QRVSmCornerChamfer::Build() {
  // Cleared up front because a thickening of kind none succeeds without making a body; the result
  // report then receives null and not an earlier result.
  _resultBody = nullptr;
  HRESULT code = BuildShape();
  // A slave has nothing to carry from a master that met faulty edges in diagnosis.
  if (SUCCEEDED(code) && _slave && _level >= DiagnosisLevel && IsDiagnosisModeOn() && MasterHasFaultyEdges())
    code = E_FAIL;
  if (SUCCEEDED(code)) code = Thicken();
  if (SUCCEEDED(code)) {
    // The skin goes once the thickening has succeeded, and before SetProcReport, which gives both
    // journals away and leaves their pointers null.
    RemoveExtractSkin();
    code = ManageLiveBodyAttribute();
    if (SUCCEEDED(code)) code = SetProcReport();
    if (SUCCEEDED(code)) code = ReportGraphicProperties();
  }
  if (FAILED(code)) DropBuild();
  return code;
}

HRESULT QRVSmCornerChamfer::Thicken() {
  QRVSmThickOperatorType kind = QRVSmThickOperatorNone;
  if (const HRESULT asked = GetThickOperator(kind); FAILED(asked)) return asked;
  switch (kind) {
    case QRVSmThickOperatorTrimByThick:
      return TrimByThick();
    case QRVSmThickOperatorTrimBy3D:
      return TrimBy3D();
    case QRVSmThickOperatorSewSkin:
      return SewSkin();
    default:
      return S_OK;
  }
}

HRESULT QRVSmCornerChamfer::BuildShape() {
  // A shape from an earlier call leaves the factory before its handle is overwritten.
  RemoveBody(_shapeBody);
  HRESULT code = S_OK;
  if (_feature) {
    if (!_slave)
      code = BuildMasterShape();
    else if (!_preview)
      code = BuildSlaveShape();
  }
  // Success without a body counts as failure only when there was something to treat: two edges and
  // no shape give E_FAIL, while no edges and no shape pass on to the thickening.
  if (SUCCEEDED(code) && !_shapeBody && !_edges.IsEmpty()) code = E_FAIL;
  if (FAILED(code)) {
    RemoveBody(_shapeBody);
    // A preview keeps its skin here; DropBuild or the destructor removes it.
    if (!_preview && _skinBody) RemoveExtractSkin();
    delete std::exchange(_shapeJournal, nullptr);
  }
  return code;
}

void QRVSmCornerChamfer::GetEgdesAndVertexForPreview(QRVVertex_var& vertex, QRVEdge_var& edge1,
                                                     QRVEdge_var& edge2) const {
  vertex = _previewVertex;
  edge1 = _previewEdge1;
  edge2 = _previewEdge2;
}

// A slave's shape descends from the master's cells: what its operators create is a modification there.
void QRVSmCornerChamfer::SetJournal() {
  if (!_preview && _shapeJournal && _slave) ChangeCreationToModification(_shapeJournal);
}

void QRVSmCornerChamfer::ChangeCreationToModification(QRVKBWJournalList* journal) {
  if (!journal) return;
  // Nested lists are walked to their full depth and entries of other types stay untouched. A list
  // holding a creation, a modification and a sublist with one creation ends with three
  // modifications.
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      ChangeCreationToModification(nested);
    else if (QRVKBWJournalItem* order = entry->CastToReportItem();
             order && order->GetType() == QRVKBWJournal::Creation)
      order->ChangeType(QRVKBWJournal::Modification);
  }
}

void QRVSmCornerChamfer::InsertJournal(QRVKBWJournalList* journal, QRVKBWJournalList** target) {
  // On this return the journal has not been taken and still belongs to the caller; the same holds
  // when no configuration is there to make the target list.
  if (_preview || !target) return;
  if (!*target && _configuration) *target = new QRVKBWJournalList(_configuration.Get());
  if (*target) (*target)->InsertJournal(journal);
}

// Both reports are made; the first that fails is the build's failure, since a result that was not stored
// is no success.
HRESULT QRVSmCornerChamfer::SetProcReport() {
  if (!_featureSpec) return E_FAIL;
  QRVISpecObject_var shapeSpec;
  // The shape comes first because it fills shapeSpec, which the result report lists among its
  // inputs.
  const HRESULT shape = SetShapeProcReport(shapeSpec);
  const HRESULT result = SetResultProcReport(shapeSpec);
  const HRESULT stored = StoreConfiguration();
  if (FAILED(shape)) return shape;
  if (FAILED(result)) return result;
  return stored;
}

HRESULT QRVSmCornerChamfer::SetShapeProcReport(QRVISpecObject_var& shapeSpec) {
  const char* built = ViewName(_view);
  if (!_feature || !built) return E_FAIL;
  shapeSpec = QRVSmViewFeature(_feature.Get(), built, Shape);
  const QRVIMfProcReport_var report(shapeSpec.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_builtViewInput.Get()));
  // The master's shape becomes an input of the slave's report, since the slave's cells descend
  // from it.
  if (_slave) inputs.Append(QRVBaseUnknown_var(_otherViewShape.Get()));
  report->CreateProcReport(_configuration.Get(), inputs, ReportMode);
  // From here the report owns the journal, and the null left behind keeps DropBuild away from it
  // if a later step fails.
  report->AddJournal(std::exchange(_shapeJournal, nullptr));
  if (QRVMfGetScope(shapeSpec.Get()))
    QRVMfDeleteScope(_featureSpec->GetFeatContainer().Get(), shapeSpec.Get());
  report->StoreProcReport(_shapeBody.Get(), StoreMode);
  report->EndProcReport();
  return S_OK;
}

HRESULT QRVSmCornerChamfer::SetResultProcReport(const QRVISpecObject_var& shapeSpec) {
  const QRVIMfProcReport_var report(_resultSpec.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_builtViewInput.Get()));
  inputs.Append(QRVBaseUnknown_var(shapeSpec.Get()));
  report->CreateProcReport(_configuration.Get(), inputs, ReportMode);
  report->AddJournal(std::exchange(_resultJournal, nullptr));
  QRVBendoraTools::SetResultReportSettings(report.Get());
  if (QRVMfGetScope(_resultSpec.Get()))
    QRVMfDeleteScope(_featureSpec->GetFeatContainer().Get(), _resultSpec.Get());
  report->StoreProcReport(_resultBody.Get(), StoreMode);
  report->EndProcReport();
  if (!_feature) return E_FAIL;
  // The trim by thickness types the faces it makes itself; the other thickenings hand them over.
  const bool classified = !_bottomLinkedFaces.IsEmpty() || !_topLinkedFaces.IsEmpty() ||
                          !_bottomFacesNotLinked.IsEmpty() || !_topFacesNotLinked.IsEmpty();
  if (!classified) return S_OK;
  // The report is already closed at this point, yet a failure here still fails the build, and
  // DropBuild then removes the result body if the factory knows it.
  return QRVSmExtractTools::SetAllFaces(_resultSpec, _bottomLinkedFaces, _topLinkedFaces,
                                        _bottomFacesNotLinked, _topFacesNotLinked);
}
