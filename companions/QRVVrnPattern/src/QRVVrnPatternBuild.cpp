// The pattern and mirror builds. The shape of each view holds one copy of the item's shape of that view
// per instance; the result applies those copies to the pattern's input the way the item itself is
// applied. In the creation view the copies are moved by the pattern's instances; in the other view by
// the motions that the fold/unfold map induces, so that a copy drawn beyond a bend lands on the bent leg.
#include "QRVVrnPatternBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBendora_SlaveTransformations.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybDisconnect.h"
#include "QRVICkeParm.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMsgCatalog.h"
#include "QRVNaming.h"
#include "QRVSmAddTransfoToSurfacicShapeTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTrimBy3D.h"
#include "QRVSmTrimByThick.h"
#include "QRVTopAssemble.h"
#include "QRVTopCopies.h"
#include "QRVVrnPatternMaps.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVVrnPattern/src/QRVVrnPatternBuild";
enum Role { Input = 0, Shape = 1, Result = 2 };
// From this level the trim by 3D projects no geometry onto the sheet.
constexpr short NoProjectionLevel = 253;

QRVISpecObject_var ItemOf(const QRVISpecObject_var& pattern) {
  const QRVIZLP_Pattern_var patterned(pattern.Get());
  QRVBaseUnknown_var item;
  if (!patterned || FAILED(patterned->GetPatternedFeature(item))) return nullptr;
  return QRVISpecObject_var(item.Get());
}

QRVString CreationViewOf(const QRVISpecObject_var& feature) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  return component ? component->GetCreationView() : QRVString();
}

// The faces of the feature's result in the view that its input does not hold: what the feature made.
QRVListPtrQRVFace MadeFaces(QRVBody* result, QRVBody* input) {
  QRVListPtrQRVFace faces;
  if (!result) return faces;
  for (QRVCell* cell : result->GetAllCells(2))
    if (!input || !cell->BelongsTo(input)) faces.Append(static_cast<QRVFace*>(cell));
  return faces;
}

// The laid copies, each edge split at every vertex of the others that lies inside it. The lay-down
// splits a copy only at the skin's vertices, so where two copies share part of a side, as staggered
// cut-outs do, each side runs past the other's end; split there, the shared part is one edge of each
// that the trim cancels. Null when no vertex lies inside another copy's edge.
QRVBody* SplitAtEachOther(QRVGeoFactory& factory, QRVTopData& topData, QRVBody& laid) {
  QRVBody* vertices = factory.CreateBody();
  for (QRVCell* cell : laid.GetAllCells(0)) {
    QRVVertex* vertex = vertices->CreateVertex(static_cast<QRVVertex*>(cell)->GetMathPoint());
    QRVDomain* domain = vertices->CreateDomain(0);
    domain->AddCell(*vertex);
    vertices->AddDomain(*domain);
  }
  QRVBody* split = nullptr;
  {
    const std::unique_ptr<QRVHybDisconnect> disconnect(
        QRVCreateTopDisconnectWire(&factory, &topData, &laid, vertices));
    if (disconnect) {
      disconnect->Run();
      split = disconnect->GetResult();
    }
  }
  factory.Remove(vertices, 0);
  if (split && split->GetCellCount(1) == laid.GetCellCount(1)) {
    factory.Remove(split, 0);
    split = nullptr;
  }
  return split;
}

// The most copies one pattern places: each is a shape of its own that is laid on the sheet and cuts
// it, and beyond this many the build would run for hours or exhaust the memory before it ended.
constexpr double MostCopies = 100000;

// The value of a count of the pattern, 1 when it has none. Not a number stays so, and is refused.
double CountOf(QRVISpecAttrAccess& attributes, const char* key) {
  const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
  const QRVICkeParm_var parameter =
      attribute ? QRVICkeParm_var(attributes.GetSpecObject(attribute).Get()) : nullptr;
  return parameter ? parameter->Value() : 1;
}

bool HasElement(QRVISpecAttrAccess& attributes, const char* key) {
  const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
  return attribute && attributes.GetSpecObject(attribute);
}

// A pattern asking for more copies than the build can bear is refused before any is placed: the
// positions alone would take as long as the copies. Counts below one are the placement's to refuse.
HRESULT CheckCopiesAsked(const QRVISpecObject_var& pattern) {
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  if (!attributes) return S_OK;
  const double copies = CountOf(*attributes, "Nb1") *
                        (HasElement(*attributes, "Line2") ? CountOf(*attributes, "Nb2") : 1.0) *
                        CountOf(*attributes, "AngularNumber") * CountOf(*attributes, "RadialNumber");
  if (!(copies > MostCopies) || std::isnan(copies)) return S_OK;
  QRVUnicodeString asked;
  asked.BuildFromNum(copies, "%.0f");
  return QRVSmFailure("QRVVrnPattern_ERR_0008", Source, __LINE__, {asked});
}

void Release(QRVList<QRVMathTransformation*>& motions) {
  for (QRVMathTransformation* motion : motions) delete motion;
  motions.RemoveAll();
}

// Copies that stand where the item or another copy stands cut the sheet once for several, and the part
// would not have the openings the pattern counts. Each placement is told by where it takes two opposite
// corners of the shape's box.
bool CopiesCoincide(const std::vector<QRVVrnPatternInstance>& instances, const QRVMathBox& box,
                    double resolution) {
  const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
  std::vector<std::pair<QRVMathPoint, QRVMathPoint>> places = {{low, high}};
  for (const QRVVrnPatternInstance& instance : instances)
    places.emplace_back(instance.motion * low, instance.motion * high);
  std::sort(places.begin(), places.end(),
            [](const auto& a, const auto& b) { return a.first.GetX() < b.first.GetX(); });
  for (auto at = places.begin(); at != places.end(); ++at)
    for (auto next = at + 1; next != places.end() && next->first.GetX() - at->first.GetX() <= resolution;
         ++next)
      if (at->first.DistanceTo(next->first) <= resolution &&
          at->second.DistanceTo(next->second) <= resolution)
        return true;
  return false;
}

}  // namespace

HRESULT QRVVrnPatternInstances(const QRVISpecObject_var& pattern, const char* view,
                               std::vector<QRVVrnPatternInstance>& instances) {
  instances.clear();
  const QRVIZLP_Pattern_var patterned(pattern.Get());
  if (!patterned || !view) return E_FAIL;
  if (const HRESULT bearable = CheckCopiesAsked(pattern); FAILED(bearable)) return bearable;
  QRVList<QRVString> names;
  QRVList<QRVMathTransformation*> motions;
  if (const HRESULT asked = patterned->GetInstances(names, motions); FAILED(asked)) {
    Release(motions);
    return asked;
  }
  if (names.Size() != motions.Size()) {
    Release(motions);
    return E_FAIL;
  }
  if (CreationViewOf(pattern) != QRVString(view)) {
    // The other view: the same instances, each placed by the motion induced around it.
    Release(motions);
    const QRVISpecObject_var item = ItemOf(pattern);
    if (!item) return E_FAIL;
    QRVBendora_SlaveTransformations slaves;
    slaves.SetEntries(QRVViewDefinition(view), pattern, item);
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(pattern, configuration, status);
    QRVTopData topData(configuration.Get(), nullptr);
    QRVList<QRVString> unused;
    const HRESULT placed = slaves.TransfosSlave(topData, motions, unused);
    if (FAILED(placed) || motions.Size() != names.Size()) {
      Release(motions);
      return FAILED(placed) ? placed : E_FAIL;
    }
  }
  for (int i = 1; i <= names.Size(); ++i) instances.push_back({names[i], *motions[i]});
  Release(motions);
  return S_OK;
}

QRVBody* QRVVrnCopyShape(const QRVGeoFactory_var& factory, QRVTopData& topData, QRVBody* shape,
                         const std::vector<QRVVrnPatternInstance>& instances) {
  if (!factory || !shape || instances.empty()) return nullptr;
  std::vector<QRVMathTransformation> motions;
  std::vector<QRVKBWJournalInfo*> infos;
  for (std::size_t k = 0; k < instances.size(); ++k) {
    motions.push_back(instances[k].motion);
    infos.push_back(new QRVKBWJournalInfo(static_cast<int>(k + 1), instances[k].name));
  }
  QRVBody* copies = nullptr;
  const HRESULT copied = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVTopPattern> pattern(
            QRVCreateTopPattern(factory.Get(), &topData, 0, shape, nullptr, nullptr, motions, infos));
        if (!pattern) return E_FAIL;
        pattern->Run();
        copies = pattern->GetResult();
        return copies ? S_OK : E_FAIL;
      },
      Source, __LINE__);
  if (FAILED(copied))
    if (const QRVError_var error = QRVError::QRVGetLastError(copied); error) error->Flush();
  return SUCCEEDED(copied) ? copies : nullptr;
}

HRESULT QRVVrnPatternBuild::BuildMasterShape() { return BuildViewShape(); }
HRESULT QRVVrnPatternBuild::BuildSlaveShape() { return BuildViewShape(); }
HRESULT QRVVrnPatternBuild::BuildMasterResult() { return BuildViewResult(); }
HRESULT QRVVrnPatternBuild::BuildSlaveResult() { return BuildViewResult(); }

HRESULT QRVVrnPatternBuild::BuildResult() {
  if (const HRESULT built = BuildViewResult(); FAILED(built)) return built;
  // A pattern drawn flat builds its flat view first: there is no folded result yet to bring the maps
  // in step with, and each view's trim has given its own faces their maps.
  if (IsCreationView() && QRVString(View()) == QRVFlatView) {
    const QRVIZLPTransformation_var maps = _transformation;
    _transformation = nullptr;
    const HRESULT reported = ReportResult();
    _transformation = maps;
    return reported;
  }
  return ReportResult();
}

const char* QRVVrnPatternBuild::View() const {
  return QRVZLPSpecObject(GetImpl()).GetExtensionView() == QRVFoldedView ? QRVFoldedView : QRVFlatView;
}

QRVZLPVueDefinitions QRVVrnPatternBuild::ViewDefinition() const { return QRVViewDefinition(View()); }

bool QRVVrnPatternBuild::IsCreationView() const { return CreationViewOf(_feature) == QRVString(View()); }

QRVISpecObject_var QRVVrnPatternBuild::Item() const { return ItemOf(_feature); }

QRVISpecObject_var QRVVrnPatternBuild::Storage(const QRVISpecObject_var& feature, const char* view,
                                               int role) const {
  return QRVSmViewFeature(feature.Get(), view, role);
}

HRESULT QRVVrnPatternBuild::BuildViewShape() {
  // A pattern of the whole body has no item: it copies every lump of its input.
  int buildType = 1;
  if (const QRVIZLP_Pattern_var pattern(_feature.Get());
      pattern && SUCCEEDED(pattern->GetBuildType(buildType)) && (buildType == 3 || buildType == 4))
    return BuildWholeBodyShape();
  _wholeBody = false;
  const QRVISpecObject_var item = Item();
  if (!item) return QRVSmFailure("QRVVrnPattern_ERR_0001", Source, __LINE__);
  const QRVISmFeatureToPattern_var howTo(item.Get());
  if (!howTo) return QRVSmFailure("QRVVrnPattern_ERR_0002", Source, __LINE__);
  const QRVZLPVueDefinitions view = ViewDefinition();
  _sewnWalls = false;
  howTo->GetThickOperator(view, _operatorType);
  howTo->GetDuplication(view, _duplicate);
  howTo->GetZlpTransfoManagement(_carriesMaps);
  howTo->GetRemoveUselessEdges(view, _removeUselessEdges);
  if (_operatorType != QRVSmThickOperatorTrimBy3D && _operatorType != QRVSmThickOperatorTrimByThick &&
      _operatorType != QRVSmThickOperatorSewSkin)
    return QRVSmFailure("QRVVrnPattern_ERR_0002", Source, __LINE__);

  const QRVISpecObject_var itemShape = Storage(item, View(), Shape);
  const QRVBody_var shape = QRVSmBodyOf(itemShape);
  if (!shape) return QRVSmFailure("QRVVrnPattern_ERR_0003", Source, __LINE__);

  std::vector<QRVVrnPatternInstance> instances;
  if (const HRESULT placed = QRVVrnPatternInstances(_feature, View(), instances); FAILED(placed))
    return QRVSmNamed(placed, "QRVVrnPattern_ERR_0004", Source, __LINE__);
  if (instances.empty() ||
      CopiesCoincide(instances, shape->GetBoundingBox(), _factory->GetTolerance().GetResolution()))
    return QRVSmFailure("QRVVrnPattern_ERR_0004", Source, __LINE__);

  QRVTopData topData(_configuration.Get(), _journal.get());
  _shapeBody = QRVVrnCopyShape(_factory, topData, shape.Get(), instances);
  if (!_shapeBody) return QRVSmFailure("QRVVrnPattern_ERR_0005", Source, __LINE__);

  // In the creation view the copies take the fold/unfold transformations of the sheet faces they lie
  // on, as the item's own shape did.
  if (IsCreationView() &&
      (_operatorType == QRVSmThickOperatorTrimBy3D || _operatorType == QRVSmThickOperatorSewSkin)) {
    const QRVBody_var input = QRVSmBodyOf(Storage(_feature, View(), Input));
    const auto dropCopies = [&] {
      if (_factory->IsKnown(_shapeBody)) _factory->Remove(_shapeBody, 0);
      _shapeBody = nullptr;
    };
    if (!input) {
      dropCopies();
      return QRVSmMissingInput(_feature, Source, __LINE__);
    }
    QRVSmAddTransfoToSurfacicShapeTools tools(_factory, _feature, input);
    if (FAILED(tools.AddTransformationToShape2(QRVBody_var(_shapeBody), 0))) {
      dropCopies();
      return QRVSmFailure("QRVVrnPattern_ERR_0006", Source, __LINE__);
    }
  }
  _specs.Append(QRVBaseUnknown_var(itemShape.Get()));
  _keys.Append(QRVUnicodeString(MfKeyNone));
  _reportFeature = Storage(_feature, View(), Shape);
  return S_OK;
}

HRESULT QRVVrnPatternBuild::BuildViewResult() {
  const QRVISpecObject_var inputFeature = Storage(_feature, View(), Input);
  const QRVBody_var input = QRVSmBodyOf(inputFeature);
  if (!input) return QRVSmMissingInput(_feature, Source, __LINE__);
  const QRVBody_var copies = QRVSmBodyOf(Storage(_feature, View(), Shape));
  if (!copies) return QRVSmFailure("QRVVrnPattern_ERR_0005", Source, __LINE__);

  QRVBody_var result;
  HRESULT built = E_FAIL;
  if (_wholeBody)
    built = BuildWholeBodyResult(input.Get(), copies.Get(), result);
  else if (_operatorType == QRVSmThickOperatorTrimBy3D)
    built = TrimBy3D(input.Get(), copies.Get(), _duplicate ? _duplicate : 1, result);
  else if (_operatorType == QRVSmThickOperatorSewSkin)
    built = SewSkin(input.Get(), copies.Get(), result);
  else
    built = TrimByThickness(input.Get(), copies.Get(), result);
  if (FAILED(built)) return built;
  // Walls of their own carry their maps: the view built second gives the copies of both views theirs.
  if (_carriesMaps && _sewnWalls && !IsCreationView() && FAILED(CarryItemMaps(result.Get()))) {
    if (_factory->IsKnown(result.Get())) _factory->Remove(result.Get(), 0);
    return QRVSmFailure("QRVVrnPattern_ERR_0006", Source, __LINE__);
  }
  if (_wholeBody && !IsCreationView() && FAILED(CarryWholeBodyMaps(result.Get()))) {
    if (_factory->IsKnown(result.Get())) _factory->Remove(result.Get(), 0);
    return QRVSmFailure("QRVVrnPattern_ERR_0006", Source, __LINE__);
  }
  if (!_wholeBody) WarnOfSeparation(input.Get(), result.Get());
  _resultBody = result.Get();
  _specs.Append(QRVBaseUnknown_var(inputFeature.Get()));
  _keys.Append(QRVUnicodeString(MfKeyNone));
  _reportFeature = Storage(_feature, View(), Result);
  return S_OK;
}

// A sheet left in more pieces than it came in is told of when the item asks for it, once for both views
// since they part alike: the update goes on. Each build of the creation view replaces the warning.
void QRVVrnPatternBuild::WarnOfSeparation(QRVBody* input, QRVBody* result) const {
  if (!IsCreationView()) return;
  const QRVIMfSynchroFailureReportMng_var reports(_container.Get());
  if (!reports) return;
  reports->RemoveFailures(_feature.Get());
  if (!input || !result || result->GetDomainCount() <= input->GetDomainCount()) return;
  const QRVISpecObject_var item = Item();
  const QRVISmFeatureToPattern_var howTo(item.Get());
  if (!howTo || !howTo->WarnForSheetSeperation()) return;
  reports->AddFailure(_feature.Get(),
                      QRVMsgCatalog::BuildMessage("QRVVrnPattern", "QRVVrnPattern_WARN_0001"));
}

// The whole body is copied once per instance in each view: in the creation view by the pattern's own
// motions, in the other carried there by the sheet's reference placement.
HRESULT QRVVrnPatternBuild::BuildWholeBodyShape() {
  _wholeBody = true;
  _operatorType = QRVSmThickOperatorNone;
  _carriesMaps = 0;
  const QRVISpecObject_var inputFeature = Storage(_feature, View(), Input);
  const QRVBody_var input = QRVSmBodyOf(inputFeature);
  if (!input) return QRVSmMissingInput(_feature, Source, __LINE__);
  std::vector<QRVVrnPatternInstance> instances;
  const HRESULT asked = WholeBodyInstances(View(), instances);
  if (FAILED(asked)) return QRVSmNamed(asked, "QRVVrnPattern_ERR_0004", Source, __LINE__);
  if (instances.empty() ||
      CopiesCoincide(instances, input->GetBoundingBox(), _factory->GetTolerance().GetResolution()))
    return QRVSmFailure("QRVVrnPattern_ERR_0004", Source, __LINE__);

  QRVTopData topData(_configuration.Get(), _journal.get());
  _shapeBody = QRVVrnCopyShape(_factory, topData, input.Get(), instances);
  if (!_shapeBody) return QRVSmFailure("QRVVrnPattern_ERR_0005", Source, __LINE__);
  _specs.Append(QRVBaseUnknown_var(inputFeature.Get()));
  _keys.Append(QRVUnicodeString(MfKeyNone));
  _reportFeature = Storage(_feature, View(), Shape);
  return S_OK;
}

HRESULT QRVVrnPatternBuild::WholeBodyInstances(const char* view,
                                               std::vector<QRVVrnPatternInstance>& instances) const {
  instances.clear();
  if (const HRESULT bearable = CheckCopiesAsked(_feature); FAILED(bearable)) return bearable;
  const QRVIZLP_Pattern_var patterned(_feature.Get());
  QRVList<QRVString> names;
  QRVList<QRVMathTransformation*> motions;
  const HRESULT asked = patterned ? patterned->GetInstances(names, motions) : E_FAIL;
  // In the other view each motion is carried by the rigid map of the sheet's first face that has one,
  // so that the copy of that face lies in both views as its map says.
  QRVMathTransformation toThis, back;
  if (CreationViewOf(_feature) != QRVString(view)) {
    const QRVMathTransformation placement = ReferencePlacement();
    const bool flatHere = QRVString(view) == QRVFlatView;
    QRVMathTransformation inverse;
    placement.GetInverse(inverse);
    toThis = flatHere ? placement : inverse;
    back = flatHere ? inverse : placement;
  }
  if (SUCCEEDED(asked) && names.Size() == motions.Size())
    for (int i = 1; i <= names.Size(); ++i) instances.push_back({names[i], toThis * *motions[i] * back});
  ::Release(motions);
  return asked;
}

// Once both views hold the copies of the whole body, each copied face takes the type, links and a clone
// of the maps of the face it copies, placed by the instance's motion of each view.
HRESULT QRVVrnPatternBuild::CarryWholeBodyMaps(QRVBody* result) {
  if (!_transformation) return S_OK;
  std::vector<QRVVrnPatternInstance> folded, flat;
  if (FAILED(WholeBodyInstances(QRVFoldedView, folded)) || FAILED(WholeBodyInstances(QRVFlatView, flat)) ||
      folded.size() != flat.size())
    return E_FAIL;
  const QRVIMapFactory_var container = QRVCreateMapContainer(_factory.Get(), _configuration.Get());
  if (!container) return E_FAIL;
  const bool foldedHere = QRVString(View()) == QRVFoldedView;
  const auto sourcesOf = [&](const char* view) {
    QRVListPtrQRVFace faces;
    if (const QRVBody_var input = QRVSmBodyOf(Storage(_feature, view, Input)))
      for (QRVCell* cell : input->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(cell));
    return faces;
  };
  const auto copiesOf = [&](const char* view, bool here) {
    QRVBody* made = here ? result : QRVSmBodyOf(Storage(_feature, view, Result)).Get();
    return MadeFaces(made, QRVSmBodyOf(Storage(_feature, view, Input)).Get());
  };
  const QRVListPtrQRVFace foldedSources = sourcesOf(QRVFoldedView), flatSources = sourcesOf(QRVFlatView);
  const QRVListPtrQRVFace foldedCopies = copiesOf(QRVFoldedView, foldedHere);
  const QRVListPtrQRVFace flatCopies = copiesOf(QRVFlatView, !foldedHere);
  QRVTopData topData(_configuration.Get(), nullptr);
  for (std::size_t k = 0; k < folded.size(); ++k) {
    QRVVrnPatternCopy copy;
    copy.foldedMotion = folded[k].motion;
    copy.flatMotion = flat[k].motion;
    copy.folded = QRVVrnPatternMaps::PairByMotion(foldedSources, foldedCopies, copy.foldedMotion);
    copy.flat = QRVVrnPatternMaps::PairByMotion(flatSources, flatCopies, copy.flatMotion);
    QRVVrnPatternCopyMaps made;
    const HRESULT reported =
        QRVVrnPatternMaps::ReportWholeCopy(container.Get(), copy, _factory.Get(), &topData, nullptr, made);
    const QRVListPtrQRVIMapTransformation maps = made.Release();
    const HRESULT stored = maps.IsEmpty() ? S_OK : _transformation->AppendTransformation(maps);
    for (QRVIMapTransformation* map : maps)
      if (map) map->Release();
    if (FAILED(reported) || FAILED(stored)) return E_FAIL;
  }
  return S_OK;
}

// The placement that takes the sheet's first face carrying a rigid map from the folded view to the flat
// one; the identity when there is none.
QRVMathTransformation QRVVrnPatternBuild::ReferencePlacement() const {
  const QRVIMapFactory_var maps = QRVCreateMapContainer(_factory.Get(), _configuration.Get());
  if (!maps) return {};
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    const QRVBody_var input = QRVSmBodyOf(Storage(_feature, view, Input));
    if (!input) continue;
    for (QRVCell* face : input->GetAllCells(2)) {
      QRVListPtrQRVIMapTransformation found;
      if (FAILED(maps->GetMapObjects(face, found, 0))) {
        QRVError::QRVCleanLastError();
        continue;
      }
      for (QRVIMapTransformation* map : found)
        if (map && map->IsKindOf(QRVMapRigidType)) return map->GetPlacement();
    }
  }
  return {};
}

// Solids that only touch stay lumps of their own: the assembly joins free edges, and a sheet has none.
HRESULT QRVVrnPatternBuild::BuildWholeBodyResult(QRVBody* input, QRVBody* copies, QRVBody_var& result) {
  result = nullptr;
  auto assemblyJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), assemblyJournal.get());
  QRVBody* assembled = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVBody bodies;
        bodies.Append(input);
        bodies.Append(copies);
        const std::unique_ptr<QRVHybAssemble> assemble(
            QRVCreateTopAssemble(_factory.Get(), &topData, bodies));
        if (!assemble) return E_FAIL;
        assemble->Run();
        assembled = assemble->GetResult();
        return assembled && assembled->GetDomainCount() > input->GetDomainCount() ? S_OK : E_FAIL;
      },
      Source, __LINE__);
  return SettleJoin(code, assembled, std::move(assemblyJournal), false, result);
}

// A join settled: on failure its error is dropped, its partial body removed (with the linked faces it
// reported, when it reports them) and the failure given; on success its journal joins the build's.
HRESULT QRVVrnPatternBuild::SettleJoin(HRESULT code, QRVBody* joined,
                                       std::unique_ptr<QRVKBWJournalList> joinJournal, bool withFaces,
                                       QRVBody_var& result) {
  if (FAILED(code)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
    if (joined && _factory->IsKnown(joined)) _factory->Remove(joined, 0);
    if (withFaces) {
      _bottomLinkedFaces.RemoveAll();
      _topLinkedFaces.RemoveAll();
      _bottomOnlyFaces.RemoveAll();
      _topOnlyFaces.RemoveAll();
    }
    return QRVSmFailure("QRVVrnPattern_ERR_0007", Source, __LINE__);
  }
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  _journal->InsertJournal(joinJournal.release());
  _journal->Tass();
  result = joined;
  return S_OK;
}

HRESULT QRVVrnPatternBuild::TrimByThickness(QRVBody* input, QRVBody* copies, QRVBody_var& result) {
  result = nullptr;
  const int side = SkinSide();
  auto trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), trimJournal.get());
  // The skin is a working body: its extraction stays out of the result's journal.
  QRVKBWJournalList extraction(_configuration.Get());
  const QRVTopData extractData(_configuration.Get(), &extraction);
  QRVBody* skin = nullptr;
  QRVBody* laid = nullptr;
  QRVBody* split = nullptr;
  QRVBody* trimmed = nullptr;
  std::unique_ptr<QRVSmTrimByThick> trim;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        double first = 0, second = 0;
        if (FAILED(QRVSmExtractTools::Extract2DBody(input, _factory.Get(), side, _thickness, extractData,
                                                    skin, first, second)) ||
            !skin)
          return E_FAIL;
        QRVListPtrQRVShell shells;
        QRVRawCollint orientations;
        for (QRVDomain* domain : skin->GetDomains())
          if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell), orientations.Append(1);
        if (shells.IsEmpty()) return E_FAIL;
        _sewnWalls = copies->GetCellCount(2) > 0;
        if (_sewnWalls)
          return SewWalls(input, copies, skin, shells, orientations, first, second, topData, laid, trimmed);

        const std::unique_ptr<QRVHybProject> lay(QRVCreateTopPoseSur(_factory.Get(), &topData, copies, skin));
        if (!lay) return E_FAIL;
        lay->Run();
        laid = lay->GetResult();
        if (!laid || laid->GetDomainCount() == 0) return E_FAIL;
        split = SplitAtEachOther(*_factory, topData, *laid);
        QRVBody* cut = split ? split : laid;
        trim.reset(QRVSmCreateTrimByThick(QRVBody_var(input), &topData, cut, QRVSmTrimByThickOrientPositive,
                                          skin, orientations, shells, first, second, _removeUselessEdges));
        if (!trim) return E_FAIL;
        // The sheet keeps the outside of each closed contour of the copies.
        for (QRVDomain* wire : cut->GetDomains()) {
          const short keepOutside = static_cast<short>(TurnsAboutSkin(*wire, *skin) > 0 ? -1 : 1);
          for (int position = 1; position <= wire->GetCellCount(); ++position) {
            short sense = 1;
            auto* edge = dynamic_cast<QRVEdge*>(wire->GetCell(position, &sense));
            if (!edge) continue;
            QRVShell* shell = shells.Size() == 1 ? shells[1] : nullptr;
            for (QRVCell* carrier : edge->GetCarriers(skin))
              if (!shell && carrier->GetDimension() == 2)
                shell = dynamic_cast<QRVShell*>(carrier->GetDomain(skin));
            trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(sense * keepOutside), 0);
          }
        }
        trim->SetReportTransformation(1);
        if (trim->Run() == 0) return E_FAIL;
        trimmed = trim->GetResult();
        return trimmed && trimmed->GetDomainCount() > 0 ? S_OK : E_FAIL;
      },
      Source, __LINE__);
  trim.reset();
  for (QRVBody* working : {split, laid, skin})
    if (working && _factory->IsKnown(working)) _factory->Remove(working, 0);
  return SettleJoin(code, trimmed, std::move(trimJournal), false, result);
}

// Walls of their own, such as a flange's copied skin: merged onto the sheet's skin along their edges
// that meet it, then thickened on the side of the sheet's material and added to the sheet.
HRESULT QRVVrnPatternBuild::SewWalls(QRVBody* input, QRVBody* copies, QRVBody* skin,
                                     QRVListPtrQRVShell& shells, QRVRawCollint& orientations, double first,
                                     double second, QRVTopData& topData, QRVBody*& merged,
                                     QRVBody*& trimmed) {
  const std::unique_ptr<QRVSmMerge> merge(
      QRVSmCreateMerge(_factory.Get(), &topData, QRVBody_var(copies), QRVBody_var(skin), {}, 0));
  if (!merge) return E_FAIL;
  merge->SetCheckMappingMode();
  merge->Run();
  merged = merge->GetResult();
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
  unsigned char withWires = 0;
  if (!merged || FAILED(merge->GetLyingOnEdges(edges, sides, withWires)) || edges.IsEmpty()) return E_FAIL;

  // The walls and the sheet hold their material on the same side where they meet, or on opposite sides.
  auto* meeting = static_cast<QRVEdge*>(edges[1]);
  const QRVMathPoint at = meeting->GetOwnPoint();
  QRVFace* sheetFace = nullptr;
  QRVFace* wallFace = nullptr;
  for (QRVCell* carrier : meeting->GetCarriers(skin))
    if (!sheetFace && carrier->GetDimension() == 2) sheetFace = static_cast<QRVFace*>(carrier);
  if (!sheetFace)
    for (QRVCell* carrier : meeting->GetCarriers(skin))
      if (carrier->GetDimension() == 1)
        for (QRVCell* face : skin->GetAllCells(2))
          if (!sheetFace && face->GetAllCells(1).Contains(carrier)) sheetFace = static_cast<QRVFace*>(face);
  for (QRVCell* face : merged->GetAllCells(2))
    if (!wallFace && face->GetAllCells(1).Contains(meeting)) wallFace = static_cast<QRVFace*>(face);
  if (!sheetFace || !wallFace) return E_FAIL;
  QRVSmNewTopoTools tools(_configuration.Get());
  QRVMathDirection sheetSide(1, 0, 0), wallSide(1, 0, 0);
  if (FAILED(tools.GetVectorInverseMatter(QRVFace_var(sheetFace), at, QRVBody_var(skin), sheetSide)) ||
      FAILED(tools.GetVectorInverseMatter(QRVFace_var(wallFace), at, QRVBody_var(merged), wallSide)))
    return E_FAIL;
  const int relative = QRVMathVector(sheetSide) * QRVMathVector(wallSide) < 0 ? -1 : 1;

  const std::unique_ptr<QRVSmTrimByThick> trim(QRVSmCreateTrimByThick(
      QRVBody_var(input), &topData, merged, static_cast<QRVSmTrimByThickOrient>(relative), skin, orientations,
      shells, first, second, 0));
  if (!trim) return E_FAIL;
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = static_cast<QRVEdge*>(edges[i]);
    QRVShell* shell = shells.Size() == 1 ? shells[1] : nullptr;
    for (QRVCell* carrier : edge->GetCarriers(skin))
      if (!shell && carrier->GetDimension() == 2) shell = dynamic_cast<QRVShell*>(carrier->GetDomain(skin));
    trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(-(sides[i] * relative)), 0);
  }
  trim->SetReportTransformation(1);
  if (trim->Run() < 1) return E_FAIL;
  trimmed = trim->GetResult();
  return trimmed && trimmed->GetDomainCount() > 0 ? S_OK : E_FAIL;
}

// Once both views hold their copies, each copy's faces take from the item's faces the motion puts them on
// their types, links and maps, the maps cloned for the copy's two motions and stored as the pattern's own.
HRESULT QRVVrnPatternBuild::CarryItemMaps(QRVBody* result) {
  const QRVISpecObject_var item = Item();
  const QRVIZLPTransformation_var itemMaps(item.Get());
  if (!itemMaps || !_transformation) return E_FAIL;
  std::vector<QRVVrnPatternInstance> folded, flat;
  if (FAILED(QRVVrnPatternInstances(_feature, QRVFoldedView, folded)) ||
      FAILED(QRVVrnPatternInstances(_feature, QRVFlatView, flat)) || folded.size() != flat.size())
    return E_FAIL;
  const bool foldedHere = QRVString(View()) == QRVFoldedView;
  const auto facesOf = [&](const char* view, bool here) {
    QRVBody* made = here ? result : QRVSmBodyOf(Storage(_feature, view, Result)).Get();
    return MadeFaces(made, QRVSmBodyOf(Storage(_feature, view, Input)).Get());
  };
  const auto itemFacesOf = [&](const char* view) {
    return MadeFaces(QRVSmBodyOf(Storage(item, view, Result)).Get(),
                     QRVSmBodyOf(Storage(item, view, Input)).Get());
  };
  const QRVListPtrQRVFace foldedCopies = facesOf(QRVFoldedView, foldedHere);
  const QRVListPtrQRVFace flatCopies = facesOf(QRVFlatView, !foldedHere);
  const QRVListPtrQRVFace foldedItem = itemFacesOf(QRVFoldedView);
  const QRVListPtrQRVFace flatItem = itemFacesOf(QRVFlatView);
  QRVTopData topData(_configuration.Get(), nullptr);
  for (std::size_t k = 0; k < folded.size(); ++k) {
    QRVVrnPatternCopy copy;
    copy.foldedMotion = folded[k].motion;
    copy.flatMotion = flat[k].motion;
    copy.folded = QRVVrnPatternMaps::PairByMotion(foldedItem, foldedCopies, copy.foldedMotion);
    copy.flat = QRVVrnPatternMaps::PairByMotion(flatItem, flatCopies, copy.flatMotion);
    QRVVrnPatternCopyMaps made;
    const HRESULT reported =
        QRVVrnPatternMaps::ReportCopy(itemMaps, copy, _factory.Get(), &topData, nullptr, made);
    const QRVListPtrQRVIMapTransformation maps = made.Release();
    const HRESULT stored = maps.IsEmpty() ? S_OK : _transformation->AppendTransformation(maps);
    for (QRVIMapTransformation* map : maps)
      if (map) map->Release();
    if (FAILED(reported) || FAILED(stored)) return E_FAIL;
  }
  return S_OK;
}

// 1 for the bottom skin, -1 for the top: the side of the sheet that the item's shape lies on in its input,
// the bottom when nothing says otherwise.
int QRVVrnPatternBuild::SkinSide() const {
  const QRVISpecObject_var item = Item();
  const QRVBody_var shape = QRVSmBodyOf(Storage(item, View(), Shape));
  const QRVBody_var itemInput = QRVSmBodyOf(Storage(item, View(), Input));
  if (!shape || !itemInput) return 1;
  for (QRVCell* edge : shape->GetAllCells(1))
    for (QRVCell* carrier : edge->GetCarriers(itemInput.Get())) {
      const QRVSmFaceType type = QRVSmFaceTypeOf(carrier);
      if (type == QRVSmTopFace) return -1;
      if (type == QRVSmBottomFace) return 1;
    }
  return 1;
}

// The sense in which the closed wire turns about the normal of the skin face it lies on: positive when
// counter-clockwise, from the area its points enclose.
double QRVVrnPatternBuild::TurnsAboutSkin(QRVDomain& wire, QRVBody& skin) {
  std::vector<QRVMathPoint> points;
  QRVFace* face = nullptr;
  for (int position = 1; position <= wire.GetCellCount(); ++position) {
    short sense = 1;
    auto* edge = dynamic_cast<QRVEdge*>(wire.GetCell(position, &sense));
    if (!edge) continue;
    // Points along the edge in the wire's direction: the edge runs along its curve by its sign, and the
    // wire along the edge by its sense. A closed edge thus encloses an area on its own.
    constexpr int Samples = 8;
    QRVCrvParam low, high;
    edge->GetParamRange(low, high);
    const QRVEdgeCurve* curve = edge->GetEdgeCurve();
    const bool forwards = (edge->GetSign() < 0) == (sense < 0);
    for (int i = 0; i < Samples; ++i) {
      const double ratio = forwards ? double(i) / Samples : 1 - double(i) / Samples;
      points.push_back(curve ? curve->Eval(QRVCrvParam(low + (high - low) * ratio))
                             : edge->GetPointAt(sense > 0 ? QRVEdge::Start : QRVEdge::End));
    }
    for (QRVCell* carrier : edge->GetCarriers(&skin))
      if (!face && carrier->GetDimension() == 2) face = static_cast<QRVFace*>(carrier);
  }
  if (!face || points.size() < 3) return 0;
  QRVMathVector area(0, 0, 0);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const QRVMathVector a = points[k] - points[0];
    const QRVMathVector b = points[(k + 1) % points.size()] - points[0];
    area = area + (a ^ b);
  }
  short sign = 1;
  if (QRVDomain* shell = face->GetDomain(&skin))
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short faceSign = 1;
      if (shell->GetCell(position, &faceSign) == face) sign = faceSign;
    }
  return (QRVMathVector(face->GetOwnNormal(face->GetOwnParam())) * static_cast<double>(sign)) * area;
}

HRESULT QRVVrnPatternBuild::TrimBy3D(QRVBody* input, QRVBody* copies, unsigned char duplicate,
                                     QRVBody_var& result) {
  result = nullptr;
  auto trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), trimJournal.get());
  std::unique_ptr<QRVSmTrimBy3D> trim;
  QRVBody* trimmed = nullptr;
  const short level = QRVBendoraTools::GetLevel(_configuration.Get());
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        trim.reset(
            QRVSmCreateTrimBy3D(&topData, _factory, QRVBody_var(input), QRVBody_var(copies), duplicate));
        if (!trim) return E_FAIL;
        if (level >= NoProjectionLevel) trim->SetDisableGeometricProjection(1);
        for (QRVDomain* domain : copies->GetDomains())
          if (auto* shell = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(shell, 1);
        trim->SetReportTransformation(1, 1);
        // The trim answers 1 when it sewed the copies into the sheet.
        if (trim->Run() != 1) return E_FAIL;
        trimmed = trim->GetResult();
        if (!trimmed || trimmed->GetDomainCount() == 0) return E_FAIL;
        return trim->GetBottomTopFaces(_bottomLinkedFaces, _topLinkedFaces, _bottomOnlyFaces, _topOnlyFaces);
      },
      Source, __LINE__);
  return SettleJoin(code, trimmed, std::move(trimJournal), true, result);
}

namespace {

// The faces of the body that some edge of the domain lies on: a point of the edge, or one of its ends,
// inside the face's box and on its surface.
QRVListPtrQRVFace FacesUnder(QRVDomain& domain, QRVBody& body) {
  constexpr double Near = 1e-6;
  QRVListPtrQRVFace faces;
  std::vector<QRVMathPoint> points;
  for (QRVCell* cell : domain.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    points.push_back(edge->GetOwnPoint());
    points.push_back(edge->GetPointAt(QRVEdge::Start));
    points.push_back(edge->GetPointAt(QRVEdge::End));
  }
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathBox box = face->GetBoundingBox();
    for (const QRVMathPoint& point : points)
      if (box.IsContaining(point, Near) && QRVDistanceMin(point, *face->GetSurface()).GetDistance() <= Near) {
        faces.Append(face);
        break;
      }
  }
  return faces;
}

}  // namespace

// Each copied skin sewn on by itself, onto the faces of the sheet that its edges lie on: the skin of a
// feature that the trim by 3D cannot take whole, such as a strip with a free corner.
HRESULT QRVVrnPatternBuild::SewSkin(QRVBody* input, QRVBody* copies, QRVBody_var& result) {
  result = nullptr;
  auto sewJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), sewJournal.get());
  std::unique_ptr<QRVSmSewSkin> sewing;
  QRVBody* sewn = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        sewing.reset(QRVSmCreateSewSkin(&topData, _factory, QRVBody_var(input), QRVBody_var(copies), 1));
        if (!sewing) return E_FAIL;
        sewing->SetReportTransformation(1, 0);
        QRVSmLyingCell lying(input, nullptr);
        for (int position = 1; position <= copies->GetDomainCount(); ++position) {
          QRVDomain* domain = copies->GetDomain(position);
          if (!domain) return E_FAIL;
          QRVListPtrQRVFace faces;
          for (QRVCell* edge : domain->GetAllCells(1)) {
            lying.SetCell(edge);
            QRVListPtrQRVCell supportCells, aroundEdges;
            QRVListPtrQRVFace topBottom, others;
            lying.GetFacesLyingOn(supportCells, aroundEdges, topBottom, others);
            faces.Append(topBottom);
            faces.Append(others);
          }
          // Copies are new cells: those lying on no cell of the sheet find their faces by where they lie.
          if (faces.IsEmpty()) faces = FacesUnder(*domain, *input);
          faces.RemoveDuplicates();
          if (faces.IsEmpty()) return E_FAIL;
          if (FAILED(sewing->SetDomain(position, faces))) return E_FAIL;
        }
        if (sewing->Run() == 0) return E_FAIL;
        sewn = sewing->GetResult();
        if (!sewn || sewn->GetDomainCount() == 0) return E_FAIL;
        return sewing->GetBottomTopFaces(_bottomLinkedFaces, _topLinkedFaces, _bottomOnlyFaces,
                                         _topOnlyFaces);
      },
      Source, __LINE__);
  return SettleJoin(code, sewn, std::move(sewJournal), true, result);
}

namespace {

// One build for the four kinds, bound to each one's two extensions.
class QRVVrnPatternBuildImpl : public QRVVrnPatternBuild {
  QRV_CLASS(QRVVrnPatternBuildImpl, QRVVrnPatternBuild)
};
QRV_BOA(QRVIBuild, QRVVrnPatternBuildImpl, "QRVZLP_RectPattern_ExtFD", "QRVZLP_RectPattern_ExtFP",
        "QRVZLP_CircPattern_ExtFD", "QRVZLP_CircPattern_ExtFP", "QRVZLP_UserPattern_ExtFD",
        "QRVZLP_UserPattern_ExtFP", "QRVZLP_Mirror_ExtFD", "QRVZLP_Mirror_ExtFP");

}  // namespace
