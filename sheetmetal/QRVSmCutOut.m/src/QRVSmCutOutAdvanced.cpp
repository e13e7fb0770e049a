// The cut-out in the advanced context: the profile is extruded in 3D between its limits and relimited by
// the solid; the sheet is trimmed by that cutting shape. The design view computes the shape, prepares it
// (orientation, fold/unfold transformations) and the other view maps it across.
#include <algorithm>
#include <memory>
#include <vector>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVMsgCatalog.h"
#include "QRVSmAddTransfoToSurfacicShapeTools.h"
#include "QRVSmAdvancedCutOutNewOperator.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmShapeSurfacicMapping.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimBy3D.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVSurface.h"
#include "QRVTopCheckers.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutAdvanced";
// From these levels the advanced new operator makes the shape, and the transformations of the shape go
// to the neighbours of its faces.
constexpr short AdvancedLevelR207 = 220;
constexpr short AdvancedLevelR20 = 260;
// From this level the older operator is given the plane of the sketch.
constexpr short ProfileDataLevel = 103;
// From this level a modification of the shape kept whole by the trim is marked in the shape journal.
constexpr short KeptShapeLevel = 218;
// The apply modes of the mapping, as in the basic context: 0 from the folded view to the flat one, 1 back.
constexpr short FoldedToFlat = 0;
constexpr short FlatToFolded = 1;

QRVBody* BodyOf(const QRVISpecObject_var& feature) { return QRVSmBodyOf(feature).Get(); }

HRESULT Carried(HRESULT code) {
  if (const QRVError_var error = QRVError::QRVGetLastError(code)) return code;
  return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0530", Source, __LINE__);
}

// The items of a journal and of its nested journals, in journal order.
void CollectItems(const QRVKBWJournalList& journal, std::vector<QRVKBWJournalItem*>& items) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalItem* item = entry->CastToReportItem())
      items.push_back(item);
    else if (const QRVKBWJournalList* nested = entry->CastToReportList())
      CollectItems(*nested, items);
  }
}
std::vector<QRVKBWJournalItem*> ItemsOf(const QRVKBWJournalList& journal) {
  std::vector<QRVKBWJournalItem*> items;
  CollectItems(journal, items);
  return items;
}

}  // namespace

bool QRVSmCutOutBaseBuild::UsesAdvancedOperator() const {
  return _levelR207 >= AdvancedLevelR207 || _levelR20 >= AdvancedLevelR20;
}

HRESULT QRVSmCutOutBaseBuild::BuildShapeInAdvancedContext() {
  if (!_spec || !_cutOut) return E_FAIL;
  if (!_factory) return QRVError::GetReturn(0, nullptr, nullptr, Source, __LINE__);
  RemoveFromFactory(_shape);
  if (!QRVIZLPBaseComponent_var(_spec.Get()))
    return QRVError::GetReturn(0, nullptr, nullptr, Source, __LINE__);

  if (!IsDesignView()) return StartDualShape(&QRVSmCutOutBaseBuild::BuildDualShapeInAdvancedContext);
  if (const HRESULT started = StartDesignShape(!_split); FAILED(started)) return started;
  const bool thick = _cutOut->GetThickProfile() == 1;
  const bool middle = _cutOut->GetMiddlePosition() == 1;
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());
  QRVISpecObject_var profileFeature;
  if (const HRESULT read = _cutOut->GetProfile(profileFeature); FAILED(read)) return read;
  QRVBody* solid = BodyOf(_inputFeature);

  // The sketch's plane belongs to the sketch: nothing of it is left in the factory to remove.
  HRESULT code = S_OK;
  if (!UsesAdvancedOperator()) {
    std::unique_ptr<QRVSmCutOutOperator> shaper;
    code = QRVProtect(
        [&]() -> HRESULT {
          shaper.reset(QRVSmCreateCutOutOperator(_factory, &topData, _extract, _profile.Get()));
          if (!shaper) return S_OK;
          shaper->SetSide(_side);
          shaper->SetDirection(QRVMathDirection(_direction));
          GiveLimit(*shaper, QrvStartLimit, _start);
          GiveLimit(*shaper, QrvEndLimit, _end);
          shaper->SetCutOutType(1);
          shaper->SetBody3D(solid);
          shaper->SetSplitContext(_split);
          if (_level >= ProfileDataLevel) {
            bool sketch = false;
            QRVSurface* surface = nullptr;
            GetSketchProfileData(profileFeature, sketch, &surface, nullptr, true);
            shaper->SetProfileData(surface);
          }
          if (shaper->Run() != 0) return SUCCEEDED(shaper->GetLastError()) ? E_FAIL : shaper->GetLastError();
          _shape = shaper->GetResult();
          _extrude = shaper->GetExtrudeBody();
          return S_OK;
        },
        Source, __LINE__);
  } else {
    std::unique_ptr<QRVSmAdvancedCutOutNewOperator> shaper;
    code = QRVProtect(
        [&]() -> HRESULT {
          shaper.reset(QRVSmCreateAdvancedCutOutNewOperator(_factory, &topData, _extract, _profile.Get()));
          if (!shaper) return S_OK;
          shaper->SetDirection(QRVMathDirection(_direction));
          if (!_split && _cutOut->GetInContext() == 0) {
            GiveLimit(*shaper, QrvStartLimit, _start);
            GiveLimit(*shaper, QrvEndLimit, _end);
          }
          shaper->SetSplitContext(_split != 0);
          shaper->SetBody3D(solid);
          bool sketch = false;
          QRVSurface* surface = nullptr;
          GetSketchProfileData(profileFeature, sketch, &surface, nullptr, true);
          shaper->SetProfileData(sketch, surface);
          HRESULT read = S_OK;
          if (thick) {
            double first = 0, second = 0;
            _cutOut->GetFirstThicknessValue(first);
            read = _cutOut->GetSecondThicknessValue(second);
            shaper->SetThickProfileData(true, middle, first, second);
          }
          if (shaper->Run() != 0) return SUCCEEDED(shaper->GetLastError()) ? E_FAIL : shaper->GetLastError();
          _shape = shaper->GetResult();
          _extrude = shaper->GetExtrudeBody();
          return read;
        },
        Source, __LINE__);
  }
  if (FAILED(code) || !_shape) {
    _shapeJournal.reset();
    return Carried(code);
  }
  SetJournal();
  if (!QRVIZLPSoftConfiguration_var(_spec.Get())) return E_FAIL;
  _sideArrowShown = SUCCEEDED(ManageSideArrow()) ? 1 : 0;
  return code;
}

// The sheet is trimmed by the cutting shape. In the design view the shape first gets its orientation and
// the transformations that carry the faces the trim creates into the other view.
HRESULT QRVSmCutOutBaseBuild::BuildInAdvancedContext() {
  if (const HRESULT shaped = BuildShape(); FAILED(shaped)) return shaped;
  if (!_shape) return QRVSmFailure("QRVSmCutOutError_ERR_0530", QRV_HERE);
  _resultJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVBody* solid = BodyOf(_inputFeature);
  if (!QRVIZLPBaseComponent_var(_spec.Get())) return E_FAIL;
  if (IsDesignView()) {
    // A shape whose shells could not be turned would cut away the side the user keeps: the build stops
    // here rather than trim the sheet on the wrong side.
    if (_side == 1)
      if (const HRESULT oriented = ReOrientShells(); FAILED(oriented)) {
        _resultJournal.reset();
        return oriented;
      }
    if (FAILED(AddTransformationToShape())) {
      _resultJournal.reset();
      return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0270", Source, __LINE__);
    }
  }

  auto local = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), local.get());
  std::unique_ptr<QRVSmTrimBy3D> trim;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        trim.reset(QRVSmCreateTrimBy3D(&topData, QRVGeoFactory_var(_factory), QRVBody_var(solid),
                                       QRVBody_var(_shape), 1));
        if (!trim) return QRVSmFailure("QRVSmCutOutError_ERR_0100", QRV_HERE);
        for (QRVDomain* domain : _shape->GetDomains())
          if (auto* shell = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(shell, 1);
        trim->SetReportTransformation(1, 1);
        trim->Run();
        _result = trim->GetResult();
        if (_result) trim->GetBottomTopFaces(_bottomFaces, _topFaces, _aloneBottomFaces, _aloneTopFaces);
        return S_OK;
      },
      Source, __LINE__);
  if (SUCCEEDED(code) && _result && _result->GetDomainCount() == 0)
    code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0100", Source, __LINE__);
  if (SUCCEEDED(code) && trim && _result) {
    _resultJournal->InsertJournal(local.release());
    _resultJournal->Tass();
    if (_shapeJournal && _level >= KeptShapeLevel) MarkShapeKeptByTheTrim();
    _resultJournal->Tass();
  } else {
    // The trim by the 3D skin keeps no error of its own: without a result the sheet could not be cut.
    if (SUCCEEDED(code)) code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0100", Source, __LINE__);
    _resultJournal.reset();
  }
  return code;
}

// A modification of the shape whose image the trim keeps first is marked, so that the reports name it.
void QRVSmCutOutBaseBuild::MarkShapeKeptByTheTrim() {
  QRVListPtrQRVGeometry kept;
  for (QRVKBWJournalItem* item : ItemsOf(*_resultJournal))
    if (item->GetType() == QRVKBWJournal::Keep) kept.Append(item->GetFirstObjs());
  const QRVKBWJournalInfo marked(1, QRVString());
  for (QRVKBWJournalItem* item : ItemsOf(*_shapeJournal)) {
    const QRVListPtrQRVGeometry& lasts = item->GetLastObjs();
    if (lasts.Size() == 1 && kept.Locate(lasts[1]) == 1 && item->GetType() == QRVKBWJournal::Modification)
      item->SetAssociatedInfo(&marked);
  }
}

// The shells of the shape are turned about: a copy of the shape with each shell inverted replaces it.
// When the copy cannot be made, the shape stays as it was and the build fails with the reason.
HRESULT QRVSmCutOutBaseBuild::ReOrientShells() {
  if (!_factory || !_shape) return QRVSmFailure("QRVSmCutOutError_ERR_0530", QRV_HERE);
  QRVSmOwnedBody turned = QRVSmOwnedBody::Create(*_factory);
  if (!turned) return QRVSmFailure("QRVSmCutOutError_ERR_0530", QRV_HERE);
  QRVList<QRVShell*> shells;
  for (QRVDomain* domain : _shape->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        duplicator.reset(QRVCreateSmartBodyDuplicator(turned.Get(), _shape, &topData));
        if (!duplicator) return E_FAIL;
        duplicator->SetFreezeMode(QRVBodyFreezeOn);
        duplicator->SetDuplicateLyingOn(1);
        if (duplicator->Run() != 0) return E_FAIL;
        for (QRVShell* shell : shells) {
          auto* copy = dynamic_cast<QRVShell*>(duplicator->GetImage(shell));
          if (!copy || copy == shell) return E_FAIL;
          copy->Invert();
        }
        return S_OK;
      },
      Source, __LINE__);
  duplicator.reset();
  if (FAILED(code)) return QRVSmNamed(code, "QRVSmCutOutError_ERR_0530", QRV_HERE);
  RemoveFromFactory(_shape);
  _shape = turned.Release();
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::AddTransformationToShape() {
  if (!_shape) return E_FAIL;
  QRVSmAddTransfoToSurfacicShapeTools tools(QRVGeoFactory_var(_factory), _spec,
                                            QRVBody_var(BodyOf(_inputFeature)));
  const HRESULT code = UsesAdvancedOperator() ? tools.AddTransformationToShape2(QRVBody_var(_shape), 0)
                                              : tools.AddTransformationToShape(QRVBody_var(_shape), 0);
  if (tools.GetWarningForDesynchro()) {
    const auto message = [](const char* key) {
      return QRVMsgCatalog::BuildMessage("QRVSmCutOutError", key, {}, QRVUnicodeString());
    };
    const QRVUnicodeString onCutOut = message("CutOut_WarningMessage_01_1");
    const QRVUnicodeString views = message("CutOut_WarningMessage_01_2");
    const QRVUnicodeString update = message("CutOut_WarningMessage_01_3");
    if (const QRVIMfSynchroFailureReportMng_var warnings(_container.Get()); warnings && _cutOut) {
      warnings->AddFailure(_spec.Get(), onCutOut);
      warnings->AddFailure(nullptr, views);
      warnings->AddFailure(nullptr, update);
    }
  }
  return code;
}

// The other view's cutting shape, mapped into this view.
HRESULT QRVSmCutOutBaseBuild::BuildDualShapeInAdvancedContext() {
  if (!QRVIZLPBaseComponent_var(_spec.Get())) return E_FAIL;
  QRVISpecObject_var sourceSpec, targetSpec;
  short mode = FoldedToFlat;
  if (_hasExtensionName && (IsFoldedExtension() || IsUnFoldedExtension())) {
    sourceSpec = ViewFeature(OtherView(), QRVSmCutOutTools::Input);
    targetSpec = ViewFeature(OwnView(), QRVSmCutOutTools::Input);
    if (IsFoldedExtension() && DesignView() != QRVFoldedView) mode = FlatToFolded;
  }
  if (!_dualSource) _dualSource = QRVBody_var(BodyOf(sourceSpec));
  if (!_dualSource) return QRVSmMissingInput(_spec, QRV_HERE);
  _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());
  std::unique_ptr<QRVSmShapeSurfacicMapping> mapping;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        mapping.reset(QRVSmCreateShapeSurfacicMapping(_factory, &topData, _otherShape.Get()));
        if (!mapping) return E_FAIL;
        mapping->SetContext(_spec);
        mapping->SetSpecContainerBody(sourceSpec);
        mapping->SetSpecTargetBody(targetSpec, 1);
        mapping->SetApplyMode(mode);
        if (mapping->Run() == 0) {
          _shape = mapping->GetResult();
          return S_OK;
        }
        return FAILED(mapping->GetLastError()) ? static_cast<HRESULT>(mapping->GetLastError()) : E_FAIL;
      },
      Source, __LINE__);
  if (FAILED(code) && !IsCutOutFailure(code) && QRVError::QRVGetLastError(code)) {
    _shape = nullptr;
    QRVError::QRVGetLastError(code)->Flush();
    code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0480", Source, __LINE__);
  }
  mapping.reset();
  if (!_shape) {
    _shapeJournal.reset();
    if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
    return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0480", Source, __LINE__);
  }
  SetJournal();
  return code;
}

// The side arrow of the advanced shape: on the first face of its shell that comes from one cell alone,
// the face's normal there, at the middle of that cell when it is an edge of the profile.
HRESULT QRVSmCutOutBaseBuild::ManageSideArrow() {
  if (!_shapeJournal) return E_FAIL;
  if (!_shape || _shape->GetDomainCount() == 0) return S_OK;
  auto* shell = dynamic_cast<QRVShell*>(_shape->GetDomain(1));
  if (!shell || shell->GetAllCells(2).IsEmpty()) return S_OK;
  const bool profileOnly = UsesAdvancedOperator();
  const QRVList<QRVCell*> profileCells = _profile ? _profile->GetAllCells(-1) : QRVList<QRVCell*>();
  QRVFace* anchor = nullptr;
  QRVGeometry* origin = nullptr;
  short orientation = 1;
  for (int position = 1; position <= shell->GetCellCount() && !anchor; ++position) {
    short sense = 1;
    auto* face = dynamic_cast<QRVFace*>(shell->GetCell(position, &sense));
    if (!face) continue;
    QRVListPtrQRVGeometry firsts;
    _shapeJournal->FindFirsts(face, firsts, QRVKBWAllOrders);
    QRVListPtrQRVGeometry kept;
    for (QRVGeometry* first : firsts) {
      auto* cell = dynamic_cast<QRVCell*>(first);
      if (profileOnly && cell && !profileCells.Contains(cell)) continue;
      kept.Append(first);
    }
    if (kept.Size() == 1) {
      anchor = face;
      origin = kept[1];
      orientation = sense == -1 ? -1 : 1;
    }
  }
  if (!anchor || !origin) return E_FAIL;
  const QRVSurParam inside = anchor->GetOwnParam();
  const QRVMathDirection direction =
      QRVSmCutOut::Unitised(static_cast<double>(orientation) * QRVMathVector(anchor->GetOwnNormal(inside)));
  QRVMathPoint point;
  if (auto* edge = dynamic_cast<QRVEdge*>(origin)) {
    if (!edge->GetEdgeCurve() || !QRVSmCutOut::EdgeMiddle(edge, point)) return E_FAIL;
  } else if (dynamic_cast<QRVFace*>(origin)) {
    point = anchor->GetOwnPoint();
  } else {
    return E_FAIL;
  }
  _sidePoints.RemoveAll();
  _sideDirections.RemoveAll();
  _sidePoints.Append(point);
  _sideDirections.Append(QRVMathVector(direction));
  _cuttingDomains = 1;
  return S_OK;
}

short QRVSmCutOutBaseBuild::GetSide(const int& index, QRVMathPoint* point,
                                    QRVMathDirection* direction) const {
  short side = 2;
  if (_cutOut) _cutOut->GetSide(side);
  if (!_cutOut || side == 2 || index < 1 || index > std::min(_sidePoints.Size(), _sideDirections.Size()))
    return 2;
  if (point) *point = _sidePoints[index];
  if (direction) *direction = QRVSmCutOut::Unitised(static_cast<double>(side) * _sideDirections[index]);
  return 0;
}

short QRVSmCutOutBaseBuild::GetSideOld(QRVBody* profile, QRVMathPoint* at, QRVMathPoint* point,
                                       QRVMathDirection* direction) {
  short side = 2;
  if (!profile || profile->GetDomainCount() == 0) return 2;
  auto* wire = dynamic_cast<QRVEdgeDomain*>(profile->GetDomain(1));
  if (!wire || wire->GetDimension() != 1) return side;
  QRVMathDirection tangent(1, 0, 0);
  QRVMathPoint anchor(0, 0, 0);
  if (!at) {
    if (QRVVertex* vertex = wire->GetVertex(0)) {
      QRVGeoFactory* factory = profile->GetFactory();
      QRVBody* alone = factory ? factory->CreateBody(1, "Unknown") : nullptr;
      if (!alone) return 2;
      QRVDomain* domain = alone->CreateDomain(0);
      domain->AddCell(*vertex);
      alone->AddDomain(*domain);
      QRVGmoUtilitiesBody::GetTangent(profile, alone, tangent, anchor);
      factory->Remove(alone, 1);
    }
  } else {
    anchor = *at;
    QRVGmoUtilitiesBody::GetTangent(profile, *at, tangent, anchor);
  }
  QRVMathDirection normal(1, 0, 0);
  if (_extract) QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(_extract), anchor, normal);
  if (point) *point = anchor;
  if (direction) {
    *direction = QRVSmCutOut::Unitised(QRVMathVector(normal) ^ QRVMathVector(tangent));
    if (_cutOut) _cutOut->GetSide(side);
    if (side == 1) *direction = QRVSmCutOut::Unitised(-QRVMathVector(*direction));
  }
  return side;
}
