// The pattern and mirror builds. The shape of each view holds one copy of the item's shape of that view
// per instance; the result applies those copies to the pattern's input the way the item itself is
// applied. In the creation view the copies are moved by the pattern's instances; in the other view by
// the motions that the fold/unfold map induces, so that a copy drawn beyond a bend lands on the bent leg.
#include "QRVVrnPatternBuild.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBendora_SlaveTransformations.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmAddTransfoToSurfacicShapeTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmTrimBy3D.h"
#include "QRVTopCopies.h"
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

void Release(QRVList<QRVMathTransformation*>& motions) {
  for (QRVMathTransformation* motion : motions) delete motion;
  motions.RemoveAll();
}

}  // namespace

HRESULT QRVVrnPatternInstances(const QRVISpecObject_var& pattern, const char* view,
                               std::vector<QRVVrnPatternInstance>& instances) {
  instances.clear();
  const QRVIZLP_Pattern_var patterned(pattern.Get());
  if (!patterned || !view) return E_FAIL;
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
  const QRVISpecObject_var item = Item();
  if (!item) return QRVSmFailure("QRVVrnPattern_ERR_0001", Source, __LINE__);
  const QRVISmFeatureToPattern_var howTo(item.Get());
  if (!howTo) return QRVSmFailure("QRVVrnPattern_ERR_0002", Source, __LINE__);
  const QRVZLPVueDefinitions view = ViewDefinition();
  howTo->GetThickOperator(view, _operatorType);
  howTo->GetDuplication(view, _duplicate);
  howTo->GetZlpTransfoManagement(_carriesMaps);
  if (_operatorType != QRVSmThickOperatorTrimBy3D)
    return QRV_NOT_YET("a pattern of a feature laid on the sheet and cut across its thickness");

  const QRVISpecObject_var itemShape = Storage(item, View(), Shape);
  const QRVBody_var shape = QRVSmBodyOf(itemShape);
  if (!shape) return QRVSmFailure("QRVVrnPattern_ERR_0003", Source, __LINE__);

  std::vector<QRVVrnPatternInstance> instances;
  if (const HRESULT placed = QRVVrnPatternInstances(_feature, View(), instances); FAILED(placed))
    return QRVSmNamed(placed, "QRVVrnPattern_ERR_0004", Source, __LINE__);
  if (instances.empty()) return QRVSmFailure("QRVVrnPattern_ERR_0004", Source, __LINE__);

  QRVTopData topData(_configuration.Get(), _journal.get());
  _shapeBody = QRVVrnCopyShape(_factory, topData, shape.Get(), instances);
  if (!_shapeBody) return QRVSmFailure("QRVVrnPattern_ERR_0005", Source, __LINE__);

  // In the creation view the copies take the fold/unfold transformations of the sheet faces they lie
  // on, as the item's own shape did.
  if (IsCreationView()) {
    const QRVBody_var input = QRVSmBodyOf(Storage(_feature, View(), Input));
    if (!input) return QRVSmMissingInput(_feature, Source, __LINE__);
    QRVSmAddTransfoToSurfacicShapeTools tools(_factory, _feature, input);
    if (FAILED(tools.AddTransformationToShape2(QRVBody_var(_shapeBody), 0)))
      return QRVSmFailure("QRVVrnPattern_ERR_0006", Source, __LINE__);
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
  if (_operatorType == QRVSmThickOperatorTrimBy3D)
    built = TrimBy3D(input.Get(), copies.Get(), _duplicate ? _duplicate : 1, result);
  else
    built = TrimByThickness(input.Get(), copies.Get(), result);
  if (FAILED(built)) return built;
  _resultBody = result.Get();
  _specs.Append(QRVBaseUnknown_var(inputFeature.Get()));
  _keys.Append(QRVUnicodeString(MfKeyNone));
  _reportFeature = Storage(_feature, View(), Result);
  return S_OK;
}

HRESULT QRVVrnPatternBuild::TrimByThickness(QRVBody*, QRVBody*, QRVBody_var&) {
  return QRV_NOT_YET("a pattern of a feature laid on the sheet and cut across its thickness");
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
  if (FAILED(code)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
    if (trimmed && _factory->IsKnown(trimmed)) _factory->Remove(trimmed, 0);
    _bottomLinkedFaces.RemoveAll();
    _topLinkedFaces.RemoveAll();
    _bottomOnlyFaces.RemoveAll();
    _topOnlyFaces.RemoveAll();
    return QRVSmFailure("QRVVrnPattern_ERR_0007", Source, __LINE__);
  }
  if (!_journal) _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  _journal->InsertJournal(trimJournal.release());
  _journal->Tass();
  result = trimmed;
  return S_OK;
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
