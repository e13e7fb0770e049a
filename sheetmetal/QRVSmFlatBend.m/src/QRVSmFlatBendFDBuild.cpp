// The folded-view build of the flat bend: its inputs, its configuration, the order of its steps, its
// reports and the turning of a failure into the feature's update error.
#include "QRVSmFlatBendFDBuild.h"

#include <utility>
#include <vector>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMapFactory.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFDBuild";
constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";
// The roles of a view's features asked from the base component.
enum Role { Input, Shape, Result };
// How the reports of the two storages are written.
constexpr int ReportMode = 2;
// The failure of a step of the flat bend that names none.
constexpr const char* fallbackKey = "QRVBendoraInternalError_ERR_0214";

// Gives an empty handle when the query fails; BuildSteps tests for that before it uses the
// feature.
QRVISpecObject_var ExtendedFeatureOf(QRVBaseUnknown* object) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (SUCCEEDED(QRVZLPSpecObject(object).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)))
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

// The error a failing step carries, else the build's own.
[[noreturn]] void Raise(HRESULT code, const QRVError_var& fallback, int line) {
  // Fetched before the clean-up on the next line, which would otherwise discard the error that
  // says what went wrong.
  QRVError_var carried = QRVError::QRVGetLastError(code);
  QRVError::QRVCleanLastError();
  (carried ? carried : fallback)->Throw(Source, line);
  __builtin_unreachable();
}

}  // namespace

// Shared by all builds of the process: once read, a later change of the environment has no effect.
short QRVSmFlatBendFDBuild::_NewAlgo = 0;
bool QRVSmFlatBendFDBuild::_NewAlgoRead = false;

QRVSmFlatBendFDBuild::QRVSmFlatBendFDBuild() = default;

// Only the first build in the process looks at the environment.
void QRVSmFlatBendFDBuild::ReadNewAlgo() {
  if (_NewAlgoRead) return;
  _NewAlgoRead = true;
  if (QRVGetEnvValue("FLAT_BEND_NEW_ALGO") == 0) _NewAlgo = 1;
}

// Covers a builder dropped without a finished build. After Build this is a second call, which
// finds the handles null and the lists empty.
QRVSmFlatBendFDBuild::~QRVSmFlatBendFDBuild() { Clean(); }

QRVISpecObject_var QRVSmFlatBendFDBuild::ViewFeature(const char* view, int role) const {
  return QRVSmViewFeature(_hFlatBend.Get(), view, role);
}

// Runs the steps and turns whatever QRVException they throw into an update error, which is both
// stored on the feature and thrown on. Success and failure both empty the working members, so the
// next build starts from nothing left over.
HRESULT QRVSmFlatBendFDBuild::Build() {
  const QRVError_var fallback = QRVMake<QRVBendoraInternalError>(fallbackKey, "QRVBendoraInternalError");
  _hFlatBend = ExtendedFeatureOf(GetImpl());
  // Removed before the steps run, so a build that succeeds does not keep the error of an earlier
  // one.
  if (const QRVIUpdateError_var updateError(_hFlatBend.Get()); updateError) updateError->UnsetUpdateError();
  try {
    const HRESULT built = BuildSteps(fallback);
    Clean();
    _Configuration = nullptr;
    return built;
  } catch (const QRVException& caught) {
    _AxisList.RemoveAll();
    _Configuration = nullptr;
    // Clean leaves _hFlatBend alone, and the error report below still needs it.
    Clean();
    QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
    update->SetDiagnostic(1, caught.Error() ? caught.Error()->GetNLSMessage() : QRVUnicodeString());
    update->SetAssociatedFeature(_hFlatBend.Get());
    QRVSmSayWhy(*update, _hFlatBend);
    if (const QRVIUpdateError_var slot(_hFlatBend.Get()); slot) slot->SetUpdateError(update.Get());
    // Lets the feature point at its fixed point as the cause, before the error is thrown.
    if (const QRVISmFlatBend_var flatBend(_hFlatBend.Get()); flatBend)
      flatBend->AddSickFixedPoint(update.Get());
    update->Throw(Source, __LINE__);
  }
  __builtin_unreachable();
}

// The order is fixed by what each step uses: inputs, configuration, journals and tools, then the
// shape, an optional relief, the shape report, the trim and the result report. Steps that cannot
// go on throw, so the return at the end means success.
HRESULT QRVSmFlatBendFDBuild::BuildSteps(const QRVError_var& fallback) {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!_hFlatBend || !flatBend) fallback->Throw(Source, __LINE__);
  const QRVIPrtContainer_var container = _hFlatBend->GetFeatContainer();
  _GeoFactory = container ? container->GetGeometricContainer() : nullptr;
  const QRVIZLPBaseComponent_var component(_hFlatBend.Get());
  if (!_GeoFactory || !component) fallback->Throw(Source, __LINE__);

  if (const QRVIZLPSoftConfiguration_var soft(_hFlatBend.Get()); soft) {
    int justMade = 0;
    QRVSoftwareConfiguration_var own;
    own.Adopt(soft->GetConfiguration(justMade));
    if (own) _Level = QRVBendoraTools::GetLevel(own.Get());
  }
  // Decides much of what follows: true when the axes in the folded view define the bends, false
  // when the flat pattern does.
  _IsFDCreationView = component->GetCreationView() == FoldedView;

  _FDInputSpec = ViewFeature(FoldedView, Input);
  if (_FDInputSpec) QRVBendoraTools::GetBodyFromSpec(_FDInputSpec, _hFDBodyIN);
  if (!_hFDBodyIN) fallback->Throw(Source, __LINE__);
  // A bend defined in the flat pattern also needs the flat body and the flat shape; for one
  // defined in the folded view they stay empty.
  if (!_IsFDCreationView) {
    _FPInputSpec = ViewFeature(FlatView, Input);
    if (_FPInputSpec) QRVBendoraTools::GetBodyFromSpec(_FPInputSpec, _hFPBodyIN);
    if (const QRVISpecObject_var shape = ViewFeature(FlatView, Shape); shape)
      QRVBendoraTools::GetBodyFromSpec(shape, _hShapeSurfFP);
    if (!_hFPBodyIN || !_hShapeSurfFP) fallback->Throw(Source, __LINE__);
  }

  int status = 0;
  QRVBendoraTools::GetConfiguration(_hFlatBend, _Configuration, status);
  if (!_Configuration) fallback->Throw(Source, __LINE__);
  // A non-zero status makes the build add its modifications to the configuration and store it. It
  // is then read again, so that the build works with what the feature now holds.
  if (status != 0) {
    if (QRVGetEnvValue("QRVZLPBendFromFlatOldBehaviour") == 0)
      _Configuration->AddModification(QRVSmModifBendFromFlat1);
    _Configuration->AddModification(QRVSmModifBendFromFlatNew1);
    QRVBendoraTools::StoreConfiguration(_hFlatBend, _Configuration.Get(), 0);
    // Emptied first, so that the test after the second read cannot pass on the old handle.
    _Configuration = nullptr;
    QRVBendoraTools::GetConfiguration(_hFlatBend, _Configuration, status);
    if (!_Configuration) fallback->Throw(Source, __LINE__);
  }
  // Read after the configuration is settled, since the lines above may have replaced it.
  _R19Level = QRVZLPSoftwareModificationR19().GetLevel(_Configuration.Get());

  // Shape and result are journaled apart because each report takes over its own journal. The
  // journals come before the QRVTopData objects that point to them.
  _ShapeJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _ResultJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _ShapeTopData = std::make_unique<QRVTopData>(_Configuration.Get(), _ShapeJournal.get());
  _ResultTopData = std::make_unique<QRVTopData>(_Configuration.Get(), _ResultJournal.get());

  _Tools = std::make_unique<QRVSmFlatBendTools>(_GeoFactory);
  _Tools->SetView(FoldedView, false);
  _Tools->SetFlatBendObj(_hFlatBend);
  _Tools->Set3DBody(_hFDBodyIN, _hFPBodyIN);
  _Tools->SetTopData(_ShapeTopData.get(), _ResultTopData.get());
  if (_IsFDCreationView) {
    // The axis lines are made into features before the list is read, so the list holds the
    // features and not what they replace.
    flatBend->FeaturizeAxisLines(0);
    flatBend->GetAxisList(_AxisList);
    _Tools->SetAxisObj(_AxisList);
    _Tools->SetView(FoldedView, true);
  } else {
    flatBend->GetAxisList(_AxisList);
    flatBend->GetTopBottomInformation(_TopBottomInformation);
  }
  _IsZeroWidth = _Tools->IsBendWithZeroWidth();
  ReadNewAlgo();

  // A success code without a shape counts as a failure too. It is raised as E_FAIL, with the
  // fallback as its error if none is pending.
  if (const HRESULT shaped = BuildShape(); FAILED(shaped) || !_hShapeSurfFD) {
    _ShapeJournal.reset();
    _ResultJournal.reset();
    Raise(FAILED(shaped) ? shaped : E_FAIL, fallback, __LINE__);
  }

  // From here the tools work on the results of BuildShape, so these members have to be handed over
  // before the relief and the trim.
  _Tools->_hBodyToTrim = _hBodyToTrim;
  _Tools->_hShapeBody = _hShapeSurfFD;
  _Tools->_TrimIntList = _LyingOnSideList;
  _Tools->_TrimCellList = _LyingOnEdgeList;
  // The lists hold plain pointers, so the old records are deleted by hand before the list is
  // emptied.
  for (QRVSmMobileBTL* record : _Tools->_MobileBTLList) delete record;
  _Tools->_MobileBTLList.RemoveAll();
  for (QRVSmMobileBTL* record : _MobileBTLList) {
    QRVListPtrQRVCell edges;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    // A copy rather than the same pointer: each list deletes its own records, and one shared
    // between them would be deleted twice.
    _Tools->_MobileBTLList.Append(new QRVSmMobileBTL(edges, tag));
  }

  if (_NewAlgo == 1) {
    unsigned char relieved = 0;
    if (const HRESULT relief = _Tools->CreateReliefIfNecessary(relieved); FAILED(relief))
      Raise(relief, fallback, __LINE__);
    // The relief changed the shape, the skin and the edge records inside the tools. They are
    // copied back, or the report and the trim below would use the state before it.
    if (relieved) {
      _hShapeSurfFD = _Tools->_hShapeBody;
      _hExtractedShellBodyFD = _Tools->_hExtractedShellBody;
      for (QRVSmMobileBTL* record : _MobileBTLList) delete record;
      _MobileBTLList.RemoveAll();
      for (QRVSmMobileBTL* record : _Tools->_MobileBTLList) {
        QRVListPtrQRVCell edges;
        int tag = 0;
        record->GetEdgesAndDiezele(edges, tag);
        _MobileBTLList.Append(new QRVSmMobileBTL(edges, tag));
      }
    }
  }

  flatBend->GetThickness(_Thickness);
  // Starts from the case of a skin that is not the top face and replaces the value read earlier
  // from the feature. It is written back further down for bends defined in the folded view or with
  // zero width.
  _TopBottomInformation = 1;
  // The two offsets span the sheet's thickness from the skin. For a thickness of 2 they are 0 and
  // 2, or 2 and 0 when the skin is the top face.
  double offset1 = 0, offset2 = _Thickness;
  QRVSmFaceType skinType = QRVSmNoFaceType;
  if (_hExtractedShellBodyFD && _hExtractedShellBodyFD->GetDomainCount())
    for (QRVCell* cell : _hExtractedShellBodyFD->GetDomain(1)->GetAllCells(2)) {
      // The first face of the first domain stands for the whole skin; the loop stops after it.
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), skinType);
      break;
    }
  if (skinType == QRVSmTopFace) {
    _TopBottomInformation = -1;
    offset1 = _Thickness;
    offset2 = 0;
  }
  if (_IsFDCreationView || _IsZeroWidth) flatBend->SetTopBottomInformation(_TopBottomInformation);
  _Tools->_hExtractedShellBody = _hExtractedShellBodyFD;
  _Tools->_TrimOffset1 = offset1;
  _Tools->_TrimOffset2 = offset2;

  // Comes before the trim, while the shape's own QRVTopData is still what the report needs. A
  // preview writes no reports and its journals go in Clean.
  if (!_PreviewMode) WriteShapeReport();

  _TrimJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _TrimTopData = std::make_unique<QRVTopData>(_Configuration.Get(), _TrimJournal.get());
  // The trim records in a journal of its own, so its entries do not go straight into the result
  // journal.
  _Tools->SetTopData(nullptr, _TrimTopData.get());
  if (_Tools->TrimByThick(true, false) != 0) fallback->Throw(Source, __LINE__);
  _hResultOutBody = _Tools->_hResultBody;
  _TrimFaceList1 = _Tools->_TrimFaceList1;
  _TrimFaceList2 = _Tools->_TrimFaceList2;
  _TrimFaceList3 = _Tools->_TrimFaceList3;
  _TrimFaceList4 = _Tools->_TrimFaceList4;
  // Trimming may not lose or split a part of the sheet: an input of one domain that comes out as
  // two is refused.
  if (!_hResultOutBody || _hResultOutBody->GetDomainCount() != _hFDBodyIN->GetDomainCount())
    fallback->Throw(Source, __LINE__);

  if (!_PreviewMode) {
    if (_IsZeroWidth)
      if (const HRESULT detached = DetachTransformationsFromBendFaces(); FAILED(detached))
        QRVError::QRVGetLastError(QRVSmNamed(detached, fallbackKey, QRV_HERE))->Throw(Source, __LINE__);
    // Must precede the result report, which takes the result journal away on success.
    if (FAILED(ModifyResultOutJournal())) fallback->Throw(Source, __LINE__);
    WriteResultReport();
    if (!_IsFDCreationView)
      if (const QRVIZLPTransformation_var maps(_hFlatBend.Get()); maps) {
        // The moved sides already carry the maps that lead them back to the flat pattern: the report by
        // label must not add those of their unmoved flat faces, which would leave them two.
        const QRVIMapFactory_var factory = QRVCreateMapContainer(_GeoFactory.Get(), _Configuration.Get());
        // A snapshot of the maps each face has before the update. Faces without maps are left out,
        // so they keep what the update gives them.
        std::vector<std::pair<QRVCell*, QRVListPtrQRVIMapTransformation>> carried;
        if (factory && _hResultOutBody)
          for (QRVCell* face : _hResultOutBody->GetAllCells(2)) {
            QRVListPtrQRVIMapTransformation own;
            factory->GetMapObjects(face, own);
            if (!own.IsEmpty()) carried.emplace_back(face, own);
          }
        maps->UpdateTransformations(true, 0);
        for (const auto& [face, own] : carried) {
          QRVListPtrQRVIMapTransformation now;
          factory->GetMapObjects(face, now);
          // Whatever the update added to a face in the snapshot is detached again. A face that had
          // map A and now has A and B is left with A.
          for (QRVIMapTransformation* map : now)
            if (!own.Contains(map)) map->Detach(face);
        }
        // The other way, the unmoved flat faces beyond the bends take the maps of their moved folded
        // faces, so that what is drawn there later in the flat pattern is carried into the folded view.
        maps->ReportTransformation(QRVReportOntoFlat, QRVReportByLabel);
      }
  }
  return S_OK;
}

// The folded skin as the shape: from the folded input and the axes when the folded view defines the
// bends, from the flat pattern's shape storage otherwise.
HRESULT QRVSmFlatBendFDBuild::WriteShapeReport() {
  const QRVISpecObject_var storage = ViewFeature(FoldedView, Shape);
  // Has to be done before the report is created, since the report takes the journal with its items
  // as they stand.
  if (_ShapeJournal && _IsFDCreationView) QRVBendoraJournalTools::ChangeItemCreation(_ShapeJournal.get());
  const QRVIMfProcReport_var report(storage.Get());
  // Without a report interface there is nothing to write. The journal then stays with the builder
  // and is freed by Clean.
  if (!report) return S_OK;
  QRVListValQRVBaseUnknown_var inputs;
  QRVListPtrQRVBody bodies;
  if (_IsFDCreationView) {
    inputs.Append(QRVBaseUnknown_var(_FDInputSpec.Get()));
    bodies.Append(_hFDBodyIN.Get());
    // Inputs, bodies and keys are read by position, so the shorter list sets the end. With three
    // axes and two axis bodies, two pairs are added.
    for (int i = 1; i <= _AxisList.Size() && i <= _Tools->_AxisBodyList.Size(); ++i) {
      inputs.Append(QRVBaseUnknown_var(_AxisList[i].Get()));
      bodies.Append(_Tools->_AxisBodyList[i]);
    }
  } else {
    inputs.Append(QRVBaseUnknown_var(ViewFeature(FlatView, Shape).Get()));
    bodies.Append(_hShapeSurfFP.Get());
  }
  QRVListValQRVUnicodeString keys;
  for (int i = 1; i <= inputs.Size(); ++i) keys.Append(QRVUnicodeString(MfKeyNone));
  const QRVIContainer_var container(_hFlatBend->GetFeatContainer());
  const HRESULT written =
      QRVBendoraTools::CreateProcReport(report, container, storage, _hShapeSurfFD, _ShapeTopData.get(), {},
                                        {}, {}, inputs, keys, bodies, 0, ReportMode, 0);
  // The report took the journal.
  if (SUCCEEDED(written)) (void)_ShapeJournal.release();
  return written;
}

// Describes the trimmed body as made from the folded input, the shape storage if there is one, and
// the axes, in that order. Each input has its body and key at the same position in the other
// lists.
HRESULT QRVSmFlatBendFDBuild::WriteResultReport() {
  const QRVISpecObject_var output = ViewFeature(FoldedView, Result);
  const QRVIMfProcReport_var report(output.Get());
  if (!report) return S_OK;
  QRVListValQRVBaseUnknown_var inputs{QRVBaseUnknown_var(_FDInputSpec.Get())};
  QRVListPtrQRVBody bodies{_hFDBodyIN.Get()};
  if (const QRVISpecObject_var storage = ViewFeature(FoldedView, Shape); storage) {
    inputs.Append(QRVBaseUnknown_var(storage.Get()));
    bodies.Append(_hShapeSurfFD.Get());
  }
  for (const QRVISpecObject_var& axis : _AxisList) {
    QRVBody_var body;
    if (axis) QRVBendoraTools::GetBodyFromSpec(axis, body);
    // An axis without a body is still listed, with a null body, so that the positions keep
    // matching.
    inputs.Append(QRVBaseUnknown_var(axis.Get()));
    bodies.Append(body.Get());
  }
  QRVListValQRVUnicodeString keys;
  for (int i = 1; i <= inputs.Size(); ++i) keys.Append(QRVUnicodeString(MfKeyNone));
  const QRVIContainer_var container(_hFlatBend->GetFeatContainer());
  const HRESULT written =
      QRVBendoraTools::CreateProcReport(report, container, output, _hResultOutBody, _ResultTopData.get(), {},
                                        {}, {}, inputs, keys, bodies, 1, ReportMode, 0);
  // The same handover as for the shape: the builder gives up the journal when the report has
  // succeeded.
  if (SUCCEEDED(written)) (void)_ResultJournal.release();
  return written;
}

// Brings the builder back to an empty state. It can run repeatedly and also before any build, so
// each deletion either tests its pointer or walks a list that may be empty.
void QRVSmFlatBendFDBuild::Clean() {
  _FDInputSpec = nullptr;
  _FPInputSpec = nullptr;
  _hFDBodyIN = nullptr;
  _hFPBodyIN = nullptr;
  _hShapeSurfFP = nullptr;
  _hShapeSurfFD = nullptr;
  _hResultOutBody = nullptr;
  // The extracted skin and the body to trim are working geometry, and dropping a handle does not
  // take them out of the factory. They are removed while their handles still name them. The shape
  // and the result are just let go, since they belong to the reports.
  if (_GeoFactory) {
    if (_hExtractedShellBodyFD) _GeoFactory->Remove(_hExtractedShellBodyFD.Get());
    if (_hBodyToTrim) _GeoFactory->Remove(_hBodyToTrim.Get());
  }
  _hExtractedShellBodyFD = nullptr;
  _hBodyToTrim = nullptr;
  // The QRVTopData objects go before the journals they point to.
  _ShapeTopData.reset();
  _ResultTopData.reset();
  _TrimTopData.reset();
  _ResultJournal.reset();
  _ShapeJournal.reset();
  _TrimJournal.reset();
  _VolumeJournal = nullptr;
  _OwnedVolumeJournal.reset();
  _MapTransfoList.RemoveAll();
  // Emptying a list does not delete its records, so they are deleted first.
  for (QRVSmMobileBTL* record : _FoldedBTLList) delete record;
  for (QRVSmMobileBTL* record : _MobileBTLList) delete record;
  _FoldedBTLList.RemoveAll();
  _MobileBTLList.RemoveAll();
  _Tools.reset();
  _LyingOnEdgeList.RemoveAll();
  _FoldedVolumeFaceList.RemoveAll();
  _MobileFaceList.RemoveAll();
  _TrimFaceList1.RemoveAll();
  _TrimFaceList2.RemoveAll();
  _TrimFaceList3.RemoveAll();
  _TrimFaceList4.RemoveAll();
  _LyingOnSideList.RemoveAll();
  _DomainTagList.RemoveAll();
  _FoldedDomains.RemoveAll();
  // The feature appends its axes to the list it is given: a list kept from the build before would pose
  // the axes of that build again, the replaced ones among them.
  _AxisList.RemoveAll();
}

// Ties the class to the QRVIBuild interface of this feature type, which is how a caller reaches
// Build.
QRV_BOA(QRVIBuild, QRVSmFlatBendFDBuild, "QRVSm_FlatBend_ExtFD");
