// The flat-pattern build of a flat bend: the shape of the bends on the flat skin, their maps, the trimmed
// sheet, the journal reworked so that the cells along the mobile limit lines are named after their axes,
// and the shape and result reports.
#include "QRVSmFlatBendFPBuild.h"

#include "QRVBendoraInternalError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVMapFactory.h"
#include "QRVMfErrUpdate.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"
#include "sheet/QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFPBuild";
constexpr const char* BuildFailed = "QRVBendoraInternalError_ERR_0214";
constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";
// The maps are walked out from the fixed face from this level, for a sheet with one face under the axes.
constexpr short ReferenceFaceLevel = 49;
// From this level the maps are walked out from the fixed face whatever the faces under the axes.
constexpr short ReferenceFaceAlwaysLevel = 329;
// From this level the cells along a mobile limit line also descend from their axis element; below it
// they carry the axis tag as their info, as the folded build names them.
constexpr short AxisOriginsLevel = 82;
// Folded shapes of stored features below this release level are derived edge by edge.
constexpr short SecondDerivationLevel = 265;
// The trim by thickness hands the maps of the faces it cuts to their pieces and leaves them on the cut
// faces.
constexpr unsigned char ReportTransformations = 1;
constexpr unsigned char KeepTransformationsOnInputs = 0;
// The images of a face through the trim, across the creations it made.
constexpr QRVKBWJournalRequest FollowCreations = 2;
// A bend of the result journal is followed into at most this many orders per face.
constexpr int OrdersPerFace = 2;

[[noreturn]] void Fail(int line) { QRVThrow<QRVBendoraInternalError>(BuildFailed, Source, line); }

void Require(bool condition, int line) {
  if (!condition) Fail(line);
}

// The error a failed step names, or the one it left pending, or the build's own.
[[noreturn]] void FailWith(HRESULT code, int line) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  if (!error) error = QRVError::TakePendingError();
  if (error) error->Throw(Source, line);
  Fail(line);
}

void Check(HRESULT code, int line) {
  if (FAILED(code)) FailWith(code, line);
}

// The switch that forces the maps to be walked out from the fixed face, read once per process.
bool NewAlgorithmSwitch() {
  static const bool set = QRVGetEnv("FLAT_BEND_NEW_ALGO") != nullptr;
  return set;
}

}  // namespace

QRV_BOA(QRVIBuild, QRVSmFlatBendFPBuild, "QRVSm_FlatBend_ExtFP");

QRVSmFlatBendFPBuild::~QRVSmFlatBendFPBuild() { Clean(); }

QRVISpecObject_var QRVSmFlatBendFPBuild::ViewFeature(int role, const char* view) const {
  return QRVSmViewFeature(_hFlatBend.Get(), view, role);
}

HRESULT QRVSmFlatBendFPBuild::Build() {
  {
    void* out = nullptr;
    if (SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
      _hFlatBend.Adopt(static_cast<QRVISpecObject*>(out));
  }
  const QRVIUpdateError_var updateError(_hFlatBend.Get());
  if (updateError) updateError->UnsetUpdateError();
  try {
    Require(bool(_hFlatBend), __LINE__);
    Require(SUCCEEDED(Init()), __LINE__);
    PrepareConfiguration();

    _Tools = std::make_unique<QRVSmFlatBendTools>(_GeoFactory);
    _Tools->SetView(FlatView, false);
    _Tools->SetFlatBendObj(_hFlatBend);
    _Tools->Set3DBody(_hFPInputBody, _hFDInputBody);
    _Tools->SetTopData(&_ShapeTopData, &_ResultTopData);
    _FlatBendItf->GetAxisList(_AxisObjList);
    if (_DefinedInFlatView) {
      _FlatBendItf->FeaturizeAxisLines(0);
      _Tools->SetAxisObj(_AxisObjList);
      _Tools->SetView(FlatView, true);
    }
    _IsZeroWidth = _Tools->IsBendWithZeroWidth();
    if (_DefinedInFoldedView) {
      Require(SUCCEEDED(ExtractFlatSkin()), __LINE__);
      _Tools->_hExtractedShellBody = _hFPSkin;
      _Tools->_TrimOffset1 = _TrimOffset1;
      _Tools->_TrimOffset2 = _TrimOffset2;
    }

    const HRESULT shaped = _DefinedInFlatView ? BuildShape() : BuildShapeFromFoldedView();
    if (FAILED(shaped)) FailWith(shaped, __LINE__);
    Require(bool(_hShapeBody), __LINE__);

    bool secondMethod = false;
    if (_DefinedInFlatView && !_IsZeroWidth) ChooseTransformations(secondMethod);
    if (_DefinedInFlatView) QRVBendoraJournalTools::ChangeItemCreation(_ShapeJournal.get());

    // The trimmed sheet keeps the maps of the faces it comes from, and the sheet before the flat bend
    // keeps its own: without them no later feature could fold the faces outside the zones.
    Check(_Tools->TrimByThick(ReportTransformations, KeepTransformationsOnInputs), __LINE__);
    _hResultBody = _Tools->_hResultBody;
    Require(bool(_hResultBody), __LINE__);

    if (_DefinedInFlatView && !_IsZeroWidth) {
      ComputeTransformations(secondMethod);
      HandZoneMapsToResult();
    }
    if (_DefinedInFlatView) {
      for (QRVSmMobileBTL* record : _MobileBTLList) delete record;
      _MobileBTLList = _Tools->_MobileBTLList;
      _Tools->_MobileBTLList.RemoveAll();
    }
    Check(ModifyResultOutJournal(), __LINE__);
    Check(SetShapeProcReport(), __LINE__);
    Check(SetResultProcReport(), __LINE__);
    if (_DefinedInFoldedView)
      if (const QRVIZLPTransformation_var maps(_hFlatBend.Get()); maps) maps->ReportTransformation(1, 0);
  } catch (const QRVException& caught) {
    const QRVError_var error(caught.Error());
    const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
    Clean();
    QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
    update->SetDiagnostic(1, error->GetNLSMessage());
    QRVSmSayWhy(*update, _hFlatBend);
    if (updateError) updateError->SetUpdateError(update.Get());
    if (flatBend) flatBend->AddSickFixedPoint(update.Get());
    update->Throw(Source, __LINE__);
  }
  Clean();
  return S_OK;
}

HRESULT QRVSmFlatBendFPBuild::Init() {
  _FlatBendItf = QRVISmFlatBend_var(_hFlatBend.Get());
  if (!_FlatBendItf) return E_FAIL;
  _Container = QRVIContainer_var(_hFlatBend->GetFeatContainer());
  const QRVIPrtContainer_var part(_Container.Get());
  if (part) _GeoFactory = QRVGeoFactory_var(part->GetGeometricContainer());
  if (!_Container || !_GeoFactory) return E_FAIL;
  const QRVIZLPBaseComponent_var component(_hFlatBend.Get());
  if (!component) return E_FAIL;
  if (const QRVIZLPSoftConfiguration_var soft(_hFlatBend.Get()); soft) {
    int justMade = 0;
    QRVSoftwareConfiguration_var configuration;
    configuration.Adopt(soft->GetConfiguration(justMade));
    _Level = QRVBendoraTools::GetLevel(configuration.Get());
  }
  _DefinedInFoldedView = component->GetCreationView() == FoldedView;
  _DefinedInFlatView = !_DefinedInFoldedView;
  if (_DefinedInFoldedView) {
    _hPrevFDFeature = ViewFeature(0, FoldedView);
    _hFDInputBody = QRVSmBodyOf(_hPrevFDFeature);
    if (!_hPrevFDFeature || !_hFDInputBody) return E_FAIL;
  }
  _hPrevFPFeature = ViewFeature(0, FlatView);
  _hFPInputBody = QRVSmBodyOf(_hPrevFPFeature);
  if (!_hPrevFPFeature || !_hFPInputBody) return E_FAIL;
  if (_DefinedInFoldedView) {
    // The folded shape, whose limit lines carry their marks and lie on the folded sheet.
    _hFDExtension = ViewFeature(1, FoldedView);
    _hFDResultBody = QRVSmBodyOf(_hFDExtension);
    if (!_hFDExtension || !_hFDResultBody) return E_FAIL;
  }
  _FlatBendItf->GetThickness(_Thickness);
  _TrimOffset2 = _Thickness;
  _TrimOffset1 = 0;
  return S_OK;
}

// A feature built for the first time records which road its later builds take.
void QRVSmFlatBendFPBuild::PrepareConfiguration() {
  int justMade = 0;
  QRVBendoraTools::GetConfiguration(_hFlatBend, _Configuration, justMade);
  Require(bool(_Configuration), __LINE__);
  if (justMade) {
    if (QRVGetEnv("QRVZLPBendFromFlatOldBehaviour")) _Configuration->AddModification(QRVSmModifBendFromFlat1);
    _Configuration->AddModification(QRVSmModifBendFromFlatNew1);
    int flag = 0;
    QRVBendoraTools::StoreConfiguration(_hFlatBend, _Configuration.Get(), flag);
    _Configuration = QRVSoftwareConfiguration_var();
    QRVBendoraTools::GetConfiguration(_hFlatBend, _Configuration, justMade);
    Require(bool(_Configuration), __LINE__);
  }
  _ShapeJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _ResultJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _ShapeTopData = QRVTopData(_Configuration.Get(), _ShapeJournal.get());
  _ResultTopData = QRVTopData(_Configuration.Get(), _ResultJournal.get());
}

// The maps are walked out from the fixed face when the switch asks for it, or from ReferenceFaceLevel
// on for one face under the axes, or from ReferenceFaceAlwaysLevel on; otherwise each bend is given its
// map now, before the trim.
void QRVSmFlatBendFPBuild::ChooseTransformations(bool& secondMethod) {
  secondMethod =
      NewAlgorithmSwitch() || (_Level >= ReferenceFaceLevel &&
                               (_Tools->_SupportFaceList.Size() == 1 || _Level >= ReferenceFaceAlwaysLevel));
  if (!secondMethod) Check(_Tools->CreateLocalTransformations(), __LINE__);
}

// After the trim: the walk from the fixed face, or the fixed and mobile faces of the local maps chained
// from the fixed face. A walk that fails without naming an error fails the build as well.
void QRVSmFlatBendFPBuild::ComputeTransformations(bool secondMethod) {
  if (secondMethod) {
    Check(_Tools->ComputeTransformationsV2(), __LINE__);
  } else {
    Check(_Tools->FindFixedAndMobileFaces(), __LINE__);
    Check(_Tools->ComputeGlobalTransformations(true), __LINE__);
  }
  _hShapeBody = _Tools->_hShapeBody;
}

// The zones' maps are made on the shape after the trim, so the trim could not hand them on: the faces of
// the result made from a zone face take its map, unless they already carry one.
void QRVSmFlatBendFPBuild::HandZoneMapsToResult() {
  const QRVKBWJournalList* journal = _ResultJournal.get();
  if (!journal || !_hShapeBody || !_hResultBody) return;
  const QRVIMapFactory_var maps = QRVCreateMapContainer(_GeoFactory.Get(), _Configuration.Get());
  if (!maps) return;
  const QRVListPtrQRVCell resultFaces = _hResultBody->GetAllCells(2);
  for (QRVCell* face : _hShapeBody->GetAllCells(2)) {
    QRVListPtrQRVIMapTransformation attached;
    maps->GetMapObjects(face, attached);
    if (attached.IsEmpty()) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(face, images, FollowCreations);
    for (QRVGeometry* image : images) {
      auto* made = dynamic_cast<QRVCell*>(image);
      if (!made || made == face || !resultFaces.Contains(made)) continue;
      QRVListPtrQRVIMapTransformation own;
      maps->GetMapObjects(made, own);
      if (own.IsEmpty()) attached[1]->Attach(made);
    }
  }
}

HRESULT QRVSmFlatBendFPBuild::ExtractFlatSkin() {
  _FlatBendItf->GetTopBottomInformation(_ThicknessSide);
  int mode = 2;
  if (_ThicknessSide == -1) {
    _TrimOffset1 = _Thickness;
    _TrimOffset2 = 0;
    mode = 1;
  }
  const HRESULT made = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_GeoFactory.Get(), _ShapeTopData, _hFPInputBody.Get()));
        if (!extract) return E_FAIL;
        extract->SetFaceType(mode);
        extract->Run();
        _hFPSkin = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(made)) QRVError::QRVCleanLastError();
  return _hFPSkin ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendFPBuild::BuildShape() {
  for (const auto step : {&QRVSmFlatBendTools::ValidateInputs, &QRVSmFlatBendTools::PoseAxis,
                          &QRVSmFlatBendTools::CreateExtract})
    if (const HRESULT status = (_Tools.get()->*step)(); FAILED(status)) return status;
  const HRESULT zones = _IsZeroWidth ? _Tools->BuildShapeForBendWithZeroWidth() : _Tools->CreateFlatBends();
  if (FAILED(zones)) return zones;
  _hShapeBody = _Tools->_hShapeBody;
  _hFPSkin = _Tools->_hExtractedShellBody;
  _AxisTagList = _Tools->_AxisTagList;
  _AxisBodyList = _Tools->_AxisBodyList;
  if (_Tools->_SkinSide == QRVSmTopFace) _ThicknessSide = -1;
  if (!_IsZeroWidth) return S_OK;
  // A bend without width has no zone: the sheet is disconnected along its axis lines.
  if (!_hShapeBody) return E_FAIL;
  if (FAILED(CreateDisconnectingEdges(_hShapeBody->GetDomains())) ||
      FAILED(_Tools->ComputeFixedSideDirection(QRVListPtrQRVBody{_hShapeBody.Get()}, _FixedSideDirection)))
    return E_FAIL;
  _Tools->_DisconnectingEdgeList = _DisconnectingEdgeList;
  QRVBendoraJournalTools::ForgetNonPertinentGeometry(_hShapeBody.Get(), _ShapeJournal.get());
  return S_OK;
}

HRESULT QRVSmFlatBendFPBuild::BuildShapeFromFoldedView() {
  _UseFirstAlgorithm =
      QRVZLPSoftwareModificationR20().GetLevel(_Configuration.Get()) < SecondDerivationLevel || _IsZeroWidth;
  const HRESULT derived = _UseFirstAlgorithm ? MapFoldedBTLs() : MapFoldedBends();
  if (FAILED(derived)) return derived;
  if (!_hFDResultBody || _MobileBTLList.Size() != _hFDResultBody->GetDomainCount()) return E_FAIL;
  _Tools->_hShapeBody = _hShapeBody;
  _Tools->_TrimIntList = _TrimIntList;
  _Tools->_TrimCellList = _TrimCellList;
  _Tools->_DisconnectingEdgeList = _DisconnectingEdgeList;
  return S_OK;
}

// The cells of the axis element whose tag a mobile limit line carries.
QRVListPtrQRVCell QRVSmFlatBendFPBuild::AxisCellsOf(int tag) const {
  QRVListPtrQRVCell cells;
  const QRVISpecObject_var found = QRVMfFindSpecObject(_Container.Get(), tag);
  if (!found) return cells;
  QRVISpecObject_var element;
  if (_AxisObjList.Size() == 1 && QRVISketch_var(_AxisObjList[1].Get()))
    element = _AxisObjList[1];
  else
    for (const QRVISpecObject_var& axis : _AxisObjList)
      if (axis && (axis == found || QRVMfGetDiezele(axis.Get()) == tag)) {
        element = axis;
        break;
      }
  if (!element || !_GeoFactory) return cells;
  return QRVSmFlatBendAxisFeatureCells(found, _GeoFactory->GetTolerance().GetResolution());
}

HRESULT QRVSmFlatBendFPBuild::ModifyResultOutJournal() {
  if (_MobileBTLList.Size() != _AxisTagList.Size()) return E_FAIL;
  if (_DefinedInFoldedView && _UseFirstAlgorithm && _ResultJournal)
    if (const HRESULT renamed = RenameFoldedCreations(); FAILED(renamed)) return renamed;
  if (!_ResultJournal) return S_OK;
  // The trim's orders are nested: they are followed once composed.
  _ResultJournal->Tass();
  for (QRVSmMobileBTL* record : _MobileBTLList) {
    if (!record) continue;
    QRVListPtrQRVCell edges;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    for (QRVCell* cell : edges) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      const QRVList<QRVCell*> under = edge->GetCarriers(_hFPInputBody.Get());
      auto* below = under.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(under[1]);
      if (!below) continue;
      QRVListPtrQRVGeometry images;
      _ResultJournal->FindLasts(below, images, FollowCreations);

      QRVFace* bendFace = nullptr;
      if (_IsZeroWidth) {
        if (FAILED(FindZeroWidthBendFace(edge, images, bendFace))) return E_FAIL;
      } else {
        QRVVertex_var start(edge->GetVertex(QRVEdge::Start));
        for (QRVGeometry* image : images) {
          auto* face = dynamic_cast<QRVFace*>(image);
          if (!face) continue;
          for (QRVCell* vertex : face->GetAllCells(0)) {
            QRVVertex_var candidate(static_cast<QRVVertex*>(vertex));
            if (QRVSmTopoTools::VerticesAreConfused(_GeoFactory, candidate, start)) {
              bendFace = face;
              break;
            }
          }
          if (bendFace) break;
        }
      }
      if (!bendFace) continue;
      QRVListPtrQRVFace linked;
      QRVFace* across = nullptr;
      if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(bendFace, across)) && across)
        linked.Append(across);
      else
        QRVSmExtractTools::GetLinkedFaces(bendFace, linked);

      // Below the level of the axis origins the axis is known by its tag alone, which the creations
      // carry as their info: the folded build names the moved faces so, and both views then give them
      // one label.
      const bool byOrigins = _Level >= AxisOriginsLevel;
      QRVListPtrQRVCell axisCells;
      if (byOrigins) {
        axisCells = AxisCellsOf(tag);
        if (axisCells.IsEmpty()) continue;
      }
      const QRVKBWJournalInfo tagged(tag);
      for (QRVFace* face : linked) {
        QRVListPtrQRVKBWJournal reports;
        _ResultJournal->SearchReportsAbout(bendFace, reports);
        _ResultJournal->SearchReportsAbout(face, reports);
        int rewritten = 0;
        for (QRVKBWJournal* report : reports) {
          QRVKBWJournalItem* order = report->CastToReportItem();
          if (!order || !order->GetActiveMode() || rewritten == OrdersPerFace) continue;
          const QRVListPtrQRVGeometry& made = order->GetLastObjs();
          if (!made.Contains(bendFace) && !made.Contains(face)) continue;
          QRVListPtrQRVGeometry origins = order->GetFirstObjs();
          for (QRVCell* axisCell : axisCells)
            if (!origins.Contains(axisCell)) origins.Append(axisCell);
          const QRVKBWJournalInfo* info = byOrigins ? order->GetAssociatedInfo() : &tagged;
          if (order->GetType() == QRVKBWJournal::Modification) {
            _ResultJournal->Report(QRVKBWJournal::Creation, origins, made, info);
            order->SetActiveMode(0);
            ++rewritten;
          } else if (order->GetType() == QRVKBWJournal::Subdivision) {
            _ResultJournal->Report(QRVKBWJournal::Creation, origins, QRVListPtrQRVGeometry{face}, info);
            ++rewritten;
          }
        }
      }
    }
  }
  _ResultJournal->Tass();
  return S_OK;
}

// A flat shape derived edge by edge from the folded view: a created cell takes the name of the face it
// was built from, top faces numbered 2 and side faces unnumbered, and keeps only one edge or vertex of
// its construction.
HRESULT QRVSmFlatBendFPBuild::RenameFoldedCreations() {
  _ResultJournal->Tass();
  QRVListPtrQRVCell numbered, unnumbered;
  std::vector<QRVKBWJournalItem*> creations;
  for (QRVKBWJournal* entry = _ResultJournal->Next(); entry; entry = _ResultJournal->Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Creation && item->GetAssociatedInfo())
      creations.push_back(item);
  for (QRVKBWJournalItem* order : creations) {
    auto* made = dynamic_cast<QRVCell*>(order->GetConstructedObject());
    QRVCell* kept = nullptr;
    for (QRVGeometry* first : order->GetFirstObjs())
      if (!kept && dynamic_cast<QRVEdge*>(first)) kept = static_cast<QRVCell*>(first);
    for (QRVGeometry* first : order->GetFirstObjs())
      if (!kept && dynamic_cast<QRVVertex*>(first)) kept = static_cast<QRVCell*>(first);
    QRVListPtrQRVCell forgotten;
    for (QRVGeometry* first : order->GetFirstObjs()) {
      if (dynamic_cast<QRVFace*>(first) && made) {
        const QRVSmFaceType type = QRVSmFaceTypeOf(first);
        if (type == QRVSmTopFace) numbered.Append(made);
        if (type == QRVSmNoFaceType) unnumbered.Append(made);
      }
      if (first != kept)
        if (auto* cell = dynamic_cast<QRVCell*>(first)) forgotten.Append(cell);
    }
    if (!forgotten.IsEmpty()) QRVMfJournalToolsBox::ForgetObjects(order, forgotten);
  }
  QRVMfJournalToolsBox::ChangeInfoValuesOnSpecificCells(_ResultJournal.get(), numbered, 2);
  QRVMfJournalToolsBox::RemoveInfosForSpecifiedCells(_ResultJournal.get(), unnumbered);
  return S_OK;
}

// The shape is reported on the flat shape storage, with the previous flat result and the axes as inputs.
HRESULT QRVSmFlatBendFPBuild::SetShapeProcReport() {
  const QRVISpecObject_var storage = ViewFeature(1, FlatView);
  const QRVIMfProcReport_var report(storage.Get());
  if (!report) return E_FAIL;
  QRVListValQRVBaseUnknown_var second;
  QRVListValQRVUnicodeString secondKeys;
  QRVListPtrQRVBody secondBodies;
  if (_DefinedInFlatView) {
    for (int i = 1; i <= _AxisObjList.Size(); ++i) {
      second.Append(QRVBaseUnknown_var(_AxisObjList[i].Get()));
      secondKeys.Append(QRVUnicodeString(MfKeyNone));
      secondBodies.Append(i <= _AxisBodyList.Size() ? _AxisBodyList[i] : nullptr);
    }
  } else if (_hFDExtension) {
    second.Append(QRVBaseUnknown_var(_hFDExtension.Get()));
    secondKeys.Append(QRVUnicodeString(MfKeyNone));
    secondBodies.Append(_hFDResultBody.Get());
  }
  const HRESULT reported = QRVBendoraTools::CreateProcReport(
      report, _Container, storage, _hShapeBody, &_ShapeTopData, {QRVBaseUnknown_var(_hPrevFPFeature.Get())},
      {QRVUnicodeString(MfKeyNone)}, {_hFPInputBody.Get()}, second, secondKeys, secondBodies, 0, 2, 0);
  if (SUCCEEDED(reported)) _ShapeJournal.release();
  return reported;
}

HRESULT QRVSmFlatBendFPBuild::SetResultProcReport() {
  const QRVISpecObject_var result = ViewFeature(2, FlatView);
  const QRVIMfProcReport_var report(result.Get());
  if (!report) return E_FAIL;
  QRVListValQRVBaseUnknown_var first, second;
  QRVListValQRVUnicodeString firstKeys, secondKeys;
  QRVListPtrQRVBody firstBodies, secondBodies;
  if (_hPrevFPFeature) {
    first.Append(QRVBaseUnknown_var(_hPrevFPFeature.Get()));
    firstKeys.Append(QRVUnicodeString(MfKeyNone));
    firstBodies.Append(_hFPInputBody.Get());
  }
  if (const QRVISpecObject_var storage = ViewFeature(1, FlatView); storage) {
    second.Append(QRVBaseUnknown_var(storage.Get()));
    secondKeys.Append(QRVUnicodeString(MfKeyNone));
    secondBodies.Append(_hShapeBody.Get());
  }
  for (const QRVISpecObject_var& axis : _AxisObjList) {
    second.Append(QRVBaseUnknown_var(axis.Get()));
    secondKeys.Append(QRVUnicodeString(MfKeyNone));
    secondBodies.Append(QRVSmBodyOf(axis).Get());
  }
  const HRESULT reported =
      QRVBendoraTools::CreateProcReport(report, _Container, result, _hResultBody, &_ResultTopData, first,
                                        firstKeys, firstBodies, second, secondKeys, secondBodies, 1, 2, 1);
  if (SUCCEEDED(reported)) _ResultJournal.release();
  return reported;
}

void QRVSmFlatBendFPBuild::Clean() {
  _hFPInputBody = _hFDInputBody = QRVBody_var();
  _ResultJournal.reset();
  _ShapeJournal.reset();
  _AxisBodyList.RemoveAll();
  _AxisObjList.RemoveAll();
  _TrimCellList.RemoveAll();
  _TrimIntList.RemoveAll();
  _AxisTagList.RemoveAll();
  for (QRVBody_var* made : {&_hFPSkin, &_hMappedBendBody, &_hBendDomainBody}) {
    if (*made && _GeoFactory) _GeoFactory->Remove(made->Get());
    *made = QRVBody_var();
  }
  _Tools.reset();
  for (QRVSmDisconnectingEdge* record : _DisconnectingEdgeList) delete record;
  _DisconnectingEdgeList.RemoveAll();
  for (QRVSmMobileBTL* record : _MobileBTLList) delete record;
  _MobileBTLList.RemoveAll();
  _SameLabelFaceList.RemoveAll();
  _hShapeBody = _hResultBody = _hFDResultBody = QRVBody_var();
  _hPrevFDFeature = _hPrevFPFeature = _hFDExtension = QRVISpecObject_var();
  _Configuration = QRVSoftwareConfiguration_var();
  // The extension must not keep its own feature alive between builds.
  _FlatBendItf = QRVISmFlatBend_var();
  _hFlatBend = QRVISpecObject_var();
  _Container = QRVIContainer_var();
  _GeoFactory = QRVGeoFactory_var();
}
