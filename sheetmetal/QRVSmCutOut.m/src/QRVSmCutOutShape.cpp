// The shape of a cut-out in the basic context, in the view it was designed in: the skin with the
// profile's imprint cut out of it, made by the shape operator; the other view takes the dual shape.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapTopTools.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSurface.h"
#include "QRVTopCheckers.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutShape";
constexpr int TwoSkins = 2;

// A limit of cells is given as cells, any other by its element.
template <class Operator, class Limit>
void GiveLimitTo(Operator& shaper, int which, const Limit& limit) {
  const auto index = static_cast<QRVTopLimit>(which);
  const auto type = static_cast<QRVTopLimitType>(limit.type);
  const auto propagation = static_cast<QRVTopPropagationType>(limit.propagation);
  // Cells win over the element: when both are filled, the element is ignored. With no cells, an
  // empty element, or one that is no QRVGeometry, casts to null, and the limit then rests on its
  // type, value and body.
  if (!limit.cells.IsEmpty())
    shaper.SetLimit(index, type, limit.value, limit.cells, limit.body.Get(), propagation);
  else
    shaper.SetLimit(index, type, limit.value, dynamic_cast<QRVGeometry*>(limit.element.Get()),
                    limit.body.Get(), propagation);
}

}  // namespace

// On every failure created is null. On success the caller owns the operator and has to delete it;
// NewBuildShapeInBasicContext puts it in a unique_ptr at once. The operator gets the address of
// topData, so topData has to be declared before it and outlive it.
HRESULT QRVSmCutOutTools::CreateNewOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin,
                                            QRVBody* profile, QRVSmCutOutNewOperator*& created) {
  created = nullptr;
  if (!factory || !skin || !profile) return E_FAIL;
  created = QRVSmCreateCutOutNewOperator(factory, &topData, skin, profile);
  return created ? S_OK : E_FAIL;
}

// A profile that crosses itself has no inside to cut; one whose check cannot be made counts as crossing.
HRESULT QRVSmCutOutBaseBuild::CheckProfileSelfIntersection() {
  bool crossing = true;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT checked = QRVProtect(
      [&] {
        const std::unique_ptr<QRVWireIntersectionChecker> checker(
            QRVCreateWireIntersectionChecker(_factory, &topData, _profile.Get()));
        // Leaving with S_OK keeps crossing at true, so a checker that could not be made ends in
        // the same ERR_0230 as a real crossing.
        if (!checker) return S_OK;
        checker->Run();
        crossing = checker->GetLogicalResult() != 0;
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(checked)) QRVError::QRVCleanLastError();
  return crossing ? QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0230", Source, __LINE__) : S_OK;
}

// Returns S_OK on every path, so the answer is in the arguments. They are written only when there
// is something to report: the caller must start sketch at false and surface at null. The unnamed
// plane argument is not filled.
HRESULT QRVSmCutOutBaseBuild::GetSketchProfileData(const QRVISpecObject_var& profile, bool& sketch,
                                                   QRVSurface** surface, QRVPlane**, bool geometry) {
  if (!profile) return S_OK;
  const QRVISketch_var drawn(profile.Get());
  if (!drawn) return S_OK;
  sketch = true;
  // The plane of the sketch's axis system belongs to the sketch.
  if (geometry && surface)
    if (const QRVHandle<QRVPlane> support(drawn.Get()); support) *surface = support.Get();
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::NewBuildShapeInBasicContext() {
  if (!_spec || !_cutOut) return E_FAIL;
  if (!_factory) return E_FAIL;
  // The results of the last build go before anything else is decided. The test of _shape further
  // down can only notice a run without a result if no older shape is still there.
  RemoveFromFactory(_shape);
  RemoveFromFactory(_extrude, 1);
  RemoveFromFactory(_minimalExtract);
  if (!QRVIZLPBaseComponent_var(_spec.Get())) return E_FAIL;

  // Only the design view runs the operator below. The other view leaves here, after the clean-up,
  // and StartDualShape refuses it in a preview.
  if (!IsDesignView()) return StartDualShape(&QRVSmCutOutBaseBuild::BuildDualShapeInBasicContext);
  if (const HRESULT started = StartDesignShape(!_split); FAILED(started)) return started;
  const bool thick = _cutOut->GetThickProfile() == 1;
  const bool middle = _cutOut->GetMiddlePosition() == 1;
  // StartDesignShape has just made this journal, so topData cannot be set up any earlier.
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());

  // Declared outside the guarded block because the confusion test and the side reference are still
  // read from the operator after the block has ended.
  std::unique_ptr<QRVSmCutOutNewOperator> shaper;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVSmCutOutNewOperator* made = nullptr;
        GetShapeNewOperator(made, topData, _profile.Get());
        shaper.reset(made);
        // No operator is not reported here: _shape stays empty, and the test after the guarded
        // block turns that into ERR_0530.
        if (!shaper) return S_OK;
        shaper->SetDirection(QRVMathDirection(_direction));
        const int inContext = _cutOut->GetInContext();
        // The limits computed by StartDesignShape reach the operator only for an unsplit cut-out
        // in context 0; a split or another context works without them.
        if (!_split && inContext == 0) {
          GiveLimit(*shaper, QrvStartLimit, _start);
          GiveLimit(*shaper, QrvEndLimit, _end);
        }
        shaper->SetSplitContext(_split != 0);
        shaper->SetInContextType(inContext);
        QRVISpecObject_var profile;
        if (const HRESULT read = _cutOut->GetProfile(profile); FAILED(read)) return read;
        bool sketch = false;
        QRVSurface* surface = nullptr;
        GetSketchProfileData(profile, sketch, &surface, nullptr, true);
        shaper->SetProfileData(sketch, surface);
        // The split tolerance and the second skin matter only when both sides are cut. If the
        // tolerance cannot be read, the setter is not called and the operator keeps the one it
        // has.
        if (_split && _cutOut->GetSkinType() == TwoSkins) {
          if (double tolerance = 0; SUCCEEDED(_cutOut->GetSplitToleranceValue(tolerance)))
            shaper->SetSplitTolerance(tolerance);
          shaper->SetSecondExtractSkin(_secondExtract);
        }
        if (thick) {
          double first = 0, second = 0;
          _cutOut->GetFirstThicknessValue(first);
          _cutOut->GetSecondThicknessValue(second);
          shaper->SetThickProfileData(true, middle, first, second);
        }
        // Run answers non-zero on failure. If the operator's last error nevertheless reads as a
        // success, it becomes E_FAIL so that the failure is not lost. The extrusion is taken over
        // even then, while _shape is set only after a good run whose cutting vertices are valid.
        HRESULT run = S_OK;
        if (shaper->Run() != 0) {
          run = shaper->GetLastError();
          if (SUCCEEDED(run)) run = E_FAIL;
          _extrude = shaper->GetExtrudeBody();
        } else if (const HRESULT ends = shaper->IsValidCuttingVertices(_adaptedSkin); FAILED(ends)) {
          // An open line must end on the border of the sheet.
          run = ends;
        } else {
          _shape = shaper->GetResult();
          _extrude = shaper->GetExtrudeBody();
        }
        _ellipse = shaper->ResultingBodyIsAnEllipse();
        _faceConfusion = shaper->GetCheckConfusionForSplit();
        return run;
      },
      Source, __LINE__);
  // Ambiguities are errors only outside the preview, which may still show the shape. The ERR_0320
  // test comes later and overwrites this code, so when both conditions hold ERR_0320 is the one
  // that goes on.
  if (!_preview && _faceConfusion == 1)
    code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0420", Source, __LINE__);
  // In context 0 the shape is compared with the skin here, which can also find the ambiguity
  // solvable. In the other contexts the operator's answer is taken and solvable is fixed at 0, so
  // a confusion there is an error outside the preview.
  if (_cutOut->GetInContext() == 0) {
    CheckShapeForConfusion();
  } else {
    _ambiguitySolvable = 0;
    if (shaper) _confusionZone = shaper->ShapeIsInAConfusionArea();
  }
  if (!_preview && _confusionZone == 1 && _ambiguitySolvable == 0)
    code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0320", Source, __LINE__);
  if (FAILED(code) || !_shape) {
    _shapeJournal.reset();
    // An operator that fails without saying why, or succeeds without a shape, computed no cutting shape.
    return QRVSmNamed(FAILED(code) ? code : E_FAIL, "QRVSmCutOutError_ERR_0530", QRV_HERE);
  }
  SetJournal();
  // These defaults stand if there is no side reference to read. The two lists are parallel: the
  // point and the direction at the same position belong together, and this build puts one entry in
  // each.
  QRVMathPoint point(0, 0, 0);
  QRVMathDirection direction(1, 0, 0);
  if (shaper) shaper->GetSideReference(point, direction);
  _sidePoints.RemoveAll();
  _sideDirections.RemoveAll();
  _sidePoints.Append(point);
  _sideDirections.Append(QRVMathVector(direction));
  _cuttingDomains = 1;
  if (_preview)
    if (const HRESULT minimal = MinimalSkins(); FAILED(minimal)) return minimal;
  return code;
}

// An open sketch cannot bound the volume of an advanced cut-out; the basic context cuts along it.
HRESULT QRVSmCutOutBaseBuild::IsProfileValid() {
  if (!_cutOut || !_factory) return S_OK;
  QRVISpecObject_var profile;
  _cutOut->GetProfile(profile);
  if (!QRVISketch_var(profile.Get()) || !_profile || !_cutOut->IsAdvanced()) return S_OK;
  // Domains count from 1, and one open wire is enough to refuse the profile. With three domains of
  // which the second is open, the loop passes 3, fails at 2 and does not look at 1.
  for (int i = _profile->GetDomainCount(); i >= 1; --i)
    if (const auto* wire = dynamic_cast<const QRVEdgeDomain*>(_profile->GetDomain(i));
        wire && !wire->IsClosed())
      return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0370", Source, __LINE__);
  return S_OK;
}

// Both overloads end in the same template, so the choice between cells and element cannot differ
// between the two operators.
void QRVSmCutOutBaseBuild::GiveLimit(QRVSmCutOutNewOperator& shaper, int which, const Limit& limit) {
  GiveLimitTo(shaper, which, limit);
}

void QRVSmCutOutBaseBuild::GiveLimit(QRVSmCutOutOperator& shaper, int which, const Limit& limit) {
  GiveLimitTo(shaper, which, limit);
}

// The preview is refused before _saver and _shapeRoad change. _shapeRoad is 1 on this road and 0
// on the design road.
HRESULT QRVSmCutOutBaseBuild::StartDualShape(HRESULT (QRVSmCutOutBaseBuild::*road)()) {
  if (_preview) return E_FAIL;
  _saver = std::make_unique<QRVSmSaveNKBW>("CutOutNKBW_FP", 1, 0);
  _shapeRoad = 1;
  return (this->*road)();
}

HRESULT QRVSmCutOutBaseBuild::StartDesignShape(bool checkSelfIntersection) {
  _shapeRoad = 0;
  _saver = std::make_unique<QRVSmSaveNKBW>("CutOutNKBW_FD", 1, 0);
  if (!_profile) return QRVSmMissingInput(_spec, QRV_HERE);
  // The caller passes false for a split cut-out, whose profile may therefore cross itself without
  // being refused here.
  if (checkSelfIntersection)
    if (const HRESULT checked = CheckProfileSelfIntersection(); FAILED(checked)) return checked;
  SetStartLimit();
  SetEndLimit();
  if (!_preview && _cutOut && _cutOut->GetThickProfile() == 0)
    if (const HRESULT valid = IsProfileValid(); FAILED(valid)) {
      _shapeJournal.reset();
      return valid;
    }
  // Made last, once the profile is accepted, so the new shape starts with an empty journal and not
  // with the entries of an earlier build.
  _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  return S_OK;
}

// The part of the skin that the shape touches, for the preview; a preview without it fails.
HRESULT QRVSmCutOutBaseBuild::MinimalSkins() {
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT extracted = QRVProtect(
      [&] {
        // ExtractSkin fills _adaptedSkin with the whole side when supports narrow _extract;
        // without supports _extract is itself the whole side. Preferring _adaptedSkin thus lets
        // the preview find touched faces outside the supports too.
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_factory, topData, _adaptedSkin ? _adaptedSkin : _extract));
        extract->SetBody(_shape, 0, 0);
        if (QRVError_var failed = extract->Run())
          return QRVError::GetReturn(2, failed.Get(), nullptr, Source, __LINE__);
        _minimalExtract = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // Only the first extraction decides the returned code. ExtractSecondSkin answers null for a null
  // skin or when no linked face is found, and the preview goes on without a second skin.
  if (_cutOut->GetSkinType() == TwoSkins) {
    RemoveFromFactory(_minimalSecondExtract);
    _minimalSecondExtract = ExtractSecondSkin(_minimalExtract);
  }
  return extracted;
}

// A shape edge along an edge between two skin faces lies in a zone where the cut is ambiguous, unless
// one of its ends, followed in the shape, lies on one followed skin edge: a border of the skin.
void QRVSmCutOutBaseBuild::CheckShapeForConfusion() {
  if (!_shape || !_extract || !_factory) return;
  _confusionZone = 0;
  _ambiguitySolvable = 0;
  QRVList<QRVCell*> skinFollowed, shapeFollowed;
  QRVMapTopTools::GetFollowedCells(_extract, skinFollowed);
  QRVMapTopTools::GetFollowedCells(_shape, shapeFollowed);
  // The skin cells a shape cell is, or lies on.
  const auto onSkin = [this](QRVCell* cell) {
    // A cell without carriers may itself be a cell of the skin, shared by both bodies; it then
    // counts as its own carrier.
    QRVList<QRVCell*> cells = cell->GetCarriers(_extract);
    if (cells.IsEmpty() && cell->GetDomain(_extract)) cells.Append(cell);
    return cells;
  };
  // An edge inside one face collects that face alone and is harmless. An edge along a skin edge
  // between two faces collects both, so the size is 2 and the zone is confused. Both flags are
  // only ever raised in this loop, so an end of one edge can make a confusion found on another
  // edge solvable.
  for (QRVCell* cell : _shape->GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVListPtrQRVCell faces;
    for (QRVCell* carrier : onSkin(edge)) {
      if (carrier->GetDimension() == 2 && !faces.Contains(carrier)) faces.Append(carrier);
      for (const QRVCellAbove& above : carrier->GetCellsAbove(_extract))
        if (above.cell->GetDimension() == 2 && !faces.Contains(above.cell)) faces.Append(above.cell);
    }
    if (faces.Size() > 1) _confusionZone = 1;
    QRVVertex *start = nullptr, *finish = nullptr;
    edge->GetVertices(start, finish);
    for (QRVVertex* end : {start, finish}) {
      if (!end || !shapeFollowed.Contains(end)) continue;
      const QRVList<QRVCell*> carriers = onSkin(end);
      // Lists count from 1. The single carrier must be of dimension 1: an end within a face (2) or
      // on a skin vertex (0) does not make the ambiguity solvable.
      if (carriers.Size() == 1 && carriers[1]->GetDimension() == 1 && skinFollowed.Contains(carriers[1]))
        _ambiguitySolvable = 1;
    }
  }
}
