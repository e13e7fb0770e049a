// The shape of a cut-out in the basic context made by the older shape operator, for the features whose
// levels or profile the newer operator does not take.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSurface.h"
#include "QRVZLPTopSides.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutOlderShape";
// From this level the shape is given its sides along the skin.
constexpr short SidesLevel = 2;

}  // namespace

// Runs the older operator, checks its result for confusion, then from SidesLevel replaces the
// shape by one that has sides. In preview the skins are reduced last. Views other than the design
// view leave early by the dual road.
HRESULT QRVSmCutOutBaseBuild::BuildShapeInBasicContext() {
  if (!_spec) return E_FAIL;
  if (!_factory) return QRVError::GetReturn(0, nullptr, nullptr, Source, __LINE__);
  RemoveFromFactory(_shape);
  if (!QRVIZLPBaseComponent_var(_spec.Get()))
    return QRVError::GetReturn(0, nullptr, nullptr, Source, __LINE__);
  if (!IsDesignView()) return StartDualShape(&QRVSmCutOutBaseBuild::BuildDualShapeInBasicContext);
  if (const HRESULT started = StartDesignShape(true); FAILED(started)) return started;
  const bool thick = _cutOut && _cutOut->GetThickProfile() == 1;
  const bool middle = _cutOut && _cutOut->GetMiddlePosition() == 1;
  // The top data points at the journal that _shapeJournal holds now, so that journal has to stay
  // in place for as long as the shaper lives.
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());

  std::unique_ptr<QRVSmCutOutOperator> shaper;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        shaper.reset(QRVSmCreateCutOutOperator(_factory, &topData, _extract, _profile.Get()));
        // A missing operator is no error here; the test on _shape further down deals with it.
        if (!shaper) return S_OK;
        shaper->SetSide(_side);
        shaper->SetDirection(QRVMathDirection(_direction));
        GiveLimit(*shaper, QrvStartLimit, _start);
        GiveLimit(*shaper, QrvEndLimit, _end);
        shaper->SetCutOutType(0);
        if (!_cutOut) return E_FAIL;
        shaper->SetInContextType(_cutOut->GetInContext());
        HRESULT read = S_OK;
        if (thick) {
          double first = 0, second = 0;
          _cutOut->GetFirstThicknessValue(first);
          // The code of this read is kept until the shape has been computed. If it is a failure,
          // the block ends with it and the build fails after all.
          read = _cutOut->GetSecondThicknessValue(second);
          shaper->SetThickProfileData(1, middle ? 1 : 0, first, second);
        }
        QRVBody_var solid;
        GetBody3D(solid);
        shaper->SetBody3D(solid.Get());
        QRVISpecObject_var profile;
        if (FAILED(_cutOut->GetProfile(profile))) return E_FAIL;
        bool sketch = false;
        QRVSurface* surface = nullptr;
        GetSketchProfileData(profile, sketch, &surface, nullptr, true);
        shaper->SetProfileData(surface);
        // A run that fails with a success code becomes E_FAIL, so that it cannot pass for a
        // success.
        if (shaper->Run() != 0) return FAILED(shaper->GetLastError()) ? shaper->GetLastError() : E_FAIL;
        // The ends of the open wires are checked on _adaptedSkin, although the operator cuts
        // _extract, and before _shape is taken over.
        if (const HRESULT vertices = shaper->IsValidCuttingVertices(_adaptedSkin); FAILED(vertices))
          return vertices;
        _shape = shaper->GetResult();
        _extrude = shaper->GetExtrudeBody();
        return read;
      },
      Source, __LINE__);
  CheckShapeForConfusion();
  // This replaces whatever code the run gave, even a failure. A preview is let through in spite of
  // the confusion.
  if (!_preview && _confusionZone == 1 && _ambiguitySolvable == 0)
    code = QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0320", Source, __LINE__);
  // The shaper works on the shape journal through topData, so it goes before that journal can be
  // reset below.
  shaper.reset();
  if (FAILED(code) || !_shape) {
    _shapeJournal.reset();
    // An operator that fails without saying why, or succeeds without a shape, computed no cutting shape.
    return QRVSmNamed(FAILED(code) ? code : E_FAIL, "QRVSmCutOutError_ERR_0530", QRV_HERE);
  }
  SetJournal();
  if (!QRVIZLPSoftConfiguration_var(_spec.Get())) return E_FAIL;

  if (_level >= SidesLevel) {
    auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData sidesData(_configuration.Get(), journal.get());
    std::unique_ptr<QRVZLPTopSides> sides;
    QRVBody* sided = nullptr;
    const HRESULT made = QRVProtect(
        [&] {
          sides.reset(QRVCreateZLPTopSides(_factory, &sidesData, _shape, _extract));
          if (!sides) return S_OK;
          sides->Run();
          sided = sides->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    // Sides that cannot be made do not fail the build: the error is cleared, and the shape stays
    // as the operator gave it, with its own journal.
    if (FAILED(made)) QRVError::QRVCleanLastError();
    if (sided && sides) {
      double point[3] = {0, 0, 0}, direction[3] = {1, 0, 0};
      sides->GetSideDirection(point, direction);
      // The lists are emptied first, so that they end up with exactly one point and one direction,
      // in step with _cuttingDomains.
      _sidePoints.RemoveAll();
      _sideDirections.RemoveAll();
      _sidePoints.Append(QRVMathPoint(point[0], point[1], point[2]));
      _sideDirections.Append(QRVMathVector(direction[0], direction[1], direction[2]));
      _cuttingDomains = 1;
      // The plain shape is removed only now that the sided one is there to replace it. The
      // released journal then joins that of the shape.
      RemoveFromFactory(_shape);
      _shape = sided;
      _shapeJournal->InsertJournal(journal.release());
    }
  }
  if (_preview)
    if (const HRESULT minimal = MinimalSkins(); FAILED(minimal)) return minimal;
  return code;
}
