// Where the nesting's sheet lies, its grain, and how much of it the copies cover. The sheet lies in the
// plane of the part's fixed face in its flat pattern; the part is read as the nesting's input in the
// flat view, since the nesting's own result there holds the copies.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVEZLPNesting.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMathTransformation.h"
#include "QRVTopCheckers.h"
#include "QRVTopMeasures.h"
#include "QRVVolume.h"

namespace {

// Works out the sheet's frame, its grain and the share of its area that the copies fill, measuring
// the part on the nesting's flat input. The frame comes from a linked axis system or, without one,
// is built from the fixed face. The grain starts as that frame's first direction and gives way to
// a linked direction when the orientation constraint asks for grain. Each of the nesting's methods
// resets its output first, so an early return leaves a default value there.
constexpr const char* flatView = "MfUnfoldedView";
constexpr double defaultResolution = 0.001;
constexpr double defaultThickness = 0.1;

// The zero vector has no direction, so the X direction stands in for it.
QRVMathDirection Normalised(const QRVMathVector& v) {
  const double square = v.SquareNorm();
  if (square == 1) return QRVMathDirection(v.GetX(), v.GetY(), v.GetZ());
  if (square == 0) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(v.GetX(), v.GetY(), v.GetZ());
}

// The configuration given, or the feature's own, held for the call.
class ConfigurationOf {
 public:
  // A configuration that is given is only borrowed; one got from the feature counts as owned and
  // is released by the destructor. Get answers null when neither is there.
  ConfigurationOf(QRVSoftwareConfiguration* given, QRVBaseUnknown* feature) : _configuration(given) {
    if (_configuration) return;
    if (const QRVIZLPSoftConfiguration_var soft(feature); soft) {
      int justMade = 0;
      _configuration = soft->GetConfiguration(justMade);
      _owned = _configuration != nullptr;
    }
  }
  ~ConfigurationOf() {
    if (_owned) _configuration->Release();
  }
  // A copy would release the same configuration a second time.
  ConfigurationOf(const ConfigurationOf&) = delete;
  ConfigurationOf& operator=(const ConfigurationOf&) = delete;
  QRVSoftwareConfiguration* Get() const { return _configuration; }

 private:
  QRVSoftwareConfiguration* _configuration;
  bool _owned = false;
};

// The nesting's input in the flat view: the part's flat pattern, one copy.
QRVISpecObject_var FlatInput(QRVBaseUnknown* feature) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return nullptr;
  void* out = nullptr;
  const HRESULT asked = component->GetInput(QRVISpecObject::ClassId(), &out, flatView);
  QRVISpecObject_var found;
  // The handle takes the pointer before the code is looked at, so a pointer that comes with a
  // failure is still let go of.
  if (out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return SUCCEEDED(asked) ? found : nullptr;
}

QRVGeoFactory* FactoryOf(const QRVISpecObject_var& feature) {
  const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
  return container ? container->GetGeometricContainer() : nullptr;
}

}  // namespace

// Takes the plane from the fixed face, turns its normal by the face's side in the body, picks the
// in-plane directions by the orientation constraint and then moves the origin. Without an input it
// answers S_OK with the default axis; a face that is missing or not planar gives E_FAIL.
HRESULT QRVEZLPNesting::ComputeDefaultSheetAxisSystem(QRVSoftwareConfiguration* configuration,
                                                      QRVMathAxis& axis) {
  axis = QRVMathAxis();
  const QRVISpecObject_var feature = Feature();
  const ConfigurationOf held(configuration, feature.Get());
  const QRVISpecObject_var input = FlatInput(feature.Get());
  if (!input) return S_OK;
  QRVBody_var body;
  if (const HRESULT result = QRVBendoraTools::GetBodyFromSpec(input, body); FAILED(result)) return result;
  QRVFace_var face;
  if (const HRESULT result = GetPartBodyFixedFace(flatView, face); FAILED(result)) return result;
  const std::unique_ptr<QRVFaceAnalyzer> analyzer(
      face ? QRVCreateFaceAnalyzer(FactoryOf(feature), nullptr, face.Get()) : nullptr);
  if (!analyzer) return E_FAIL;
  QRVMathPoint point;
  QRVMathDirection normal, direction;
  if (analyzer->IsPlanar(point, normal, direction) != 0) return E_FAIL;
  // The sheet's normal follows the face's side in the first shell that owns it.
  bool found = false;
  for (int position = 1; body && position <= body->GetDomainCount() && !found; ++position) {
    const QRVDomain* lump = body->GetDomain(position);
    if (!lump || lump->GetDimension() != 3 || lump->GetCellCount() < 1) continue;
    const QRVVolume* volume = dynamic_cast<const QRVVolume*>(lump->GetCell(1));
    if (!volume || volume->GetShells().Size() < 1) continue;
    const QRVShell* shell = volume->GetShells()[1];
    // Locate fills this in; only -1 turns the normal, so the starting 2 leaves it as it is.
    short orientation = 2;
    if (!shell || !shell->Locate(face.Get(), &orientation)) continue;
    found = true;
    if (orientation == -1) normal = QRVMathDirection(-normal.GetX(), -normal.GetY(), -normal.GetZ());
  }
  QRVZLPNestingOrientationCstType type = NoOrientationCst;
  if (const HRESULT result = GetOrientationCstType(type); FAILED(result)) return result;
  QRVMathVector first, second;
  // Both ways give a right-handed frame on the normal: with normal (0,0,1) and direction (0,1,0),
  // first is (1,0,0); with the grain (1,0,0), second is (0,1,0).
  if (type != GrainDirectionCst) {
    first = direction ^ normal;
    second = direction;
  } else {
    QRVMathDirection grain(1, 0, 0);
    if (const HRESULT result = GetPartBodyGrainDirection(flatView, grain); FAILED(result)) return result;
    first = grain;
    second = normal ^ grain;
  }
  axis = QRVMathAxis(point, first, second, normal);
  // The origin is the foot of the perpendicular from the model's origin to the sheet's plane.
  QRVMathTransformation toAxis;
  // For a plane through (10,20,5) with axes along the world's, the model's origin is (-10,-20,-5)
  // in the frame; dropping the third coordinate and mapping back gives (0,0,5). Which point of the
  // plane the analyzer picked thus no longer matters.
  toAxis.SetFromAxisToOIJK(axis);
  QRVMathPoint local = toAxis * QRVMathPoint(0, 0, 0);
  local = QRVMathPoint(local.GetX(), local.GetY(), 0);
  QRVMathTransformation fromAxis;
  fromAxis.SetFromOIJKToAxis(axis);
  axis.SetOrigin(fromAxis * local);
  return S_OK;
}

// A linked axis system wins and is handed out with the code of GetAxisSystem; otherwise the answer
// is that of the default computation, run on the feature's own configuration.
HRESULT QRVEZLPNesting::GetSheetAxisSystem(QRVSoftwareConfiguration*, QRVMathAxis& axis) {
  axis = QRVMathAxis();
  QRVISpecObject_var linked;
  const HRESULT result = GetAxisSystem(linked);
  if (const QRVIMf3DAxisSystem_var system(linked.Get()); system) {
    axis = system->GetMathAxis();
    return result;
  }
  const ConfigurationOf own(nullptr, GetImpl());
  return ComputeDefaultSheetAxisSystem(own.Get(), axis);
}

HRESULT QRVEZLPNesting::GetSheetGrainDirection(QRVSoftwareConfiguration* configuration,
                                               QRVMathDirection& direction) {
  direction = QRVMathDirection(1, 0, 0);
  QRVMathAxis axis;
  const HRESULT result = GetSheetAxisSystem(configuration, axis);
  if (FAILED(result)) return result;
  direction = Normalised(axis.GetFirstDirection());
  QRVZLPNestingOrientationCstType type = NoOrientationCst;
  GetOrientationCstType(type);
  if (type == GrainDirectionCst) {
    QRVISpecObject_var linked;
    GetSheetGrainDirection(linked);
    if (const QRVIJWDDirection_var grain(linked.Get()); grain && grain->IsValid())
      direction = Normalised(grain->GetDirection());
  }
  return result;
}

// Volume over thickness is the flat area of one copy. A part of volume 10000 and thickness 2
// covers 5000; 12 copies on a 400 by 200 sheet give 60000 / 80000 = 0.75.
HRESULT QRVEZLPNesting::ComputeNestingRatio(QRVSoftwareConfiguration* configuration, double& ratio) {
  ratio = 0;
  double x = 0, y = 0;
  if (const HRESULT result = GetDimensions(x, y); FAILED(result)) return result;
  int count = 0;
  const HRESULT counted = GetNumberOfResultingParts(count);
  if (count <= 0) return counted;
  const QRVISpecObject_var feature = Feature();
  const ConfigurationOf held(configuration, feature.Get());
  if (!QRVIZLPBaseComponent_var(feature.Get())) return counted;
  QRVGeoFactory* factory = FactoryOf(feature);
  const double resolution =
      factory ? factory->GetTolerance().GetResolution(QRVTolerance::Length) : defaultResolution;
  double thickness = defaultThickness;
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  if (const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr); parameters)
    parameters->GetThickness(thickness);
  const QRVISpecObject_var input = FlatInput(feature.Get());
  if (!input) return counted;
  QRVBody_var body;
  const HRESULT result = QRVBendoraTools::GetBodyFromSpec(input, body);
  if (FAILED(result)) return result;
  if (!body) return result;
  QRVTopData topData(held.Get(), nullptr);
  // Declared outside the try block so that the delete below is reached with or without a platform
  // exception.
  QRVDynMassProperties3D* measure = nullptr;
  try {
    measure = QRVPGMDynCreateMassProperties3D(factory, &topData, body.Get());
    if (measure) {
      measure->Run();
      const double volume = measure->GetVolume();
      // Keeps the divisors away from zero; a sheet or thickness under the resolution leaves the
      // ratio at 0.
      if (thickness >= resolution && x >= resolution && y >= resolution)
        ratio = (volume / thickness) * count / (x * y);
    }
  } catch (const QRVException&) {
    // A platform error leaves the ratio as it was.
  }
  delete measure;
  return result;
}
