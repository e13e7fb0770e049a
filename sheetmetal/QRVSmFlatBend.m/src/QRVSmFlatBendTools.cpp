// The life of the flat bend's worker and the validation of its inputs.
#include "QRVSmFlatBendTools.h"

#include <numbers>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSmFailure.h"
#include "QRVSoftwareConfiguration.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendTools";
// Bends of zero width came with this release level.
constexpr int ZeroWidthLevel = 268;

// The caller passes its own line number, because __LINE__ written in here would give this line for
// every failure.
HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

}  // namespace

QRVSmFlatBendTools::QRVSmFlatBendTools(const QRVGeoFactory_var& factory) : _GeoFactory(factory) {}

QRVSmFlatBendTools::QRVSmFlatBendTools() = default;

// Without a factory the body is only let go of, not removed. The handle ends up null either way,
// so a second call on it does nothing.
void QRVSmFlatBendTools::RemoveBody(QRVBody_var& body) {
  if (body && _GeoFactory) _GeoFactory->Remove(body.Get());
  body = nullptr;
}

QRVSmFlatBendTools::~QRVSmFlatBendTools() {
  delete _RefFaceTable;
  delete _MobileTable;
  ReleaseTransfoTable();
  ReleaseCyclicTable();
  // The records of mobile limit lines that no build took over.
  for (QRVSmMobileBTL* record : _MobileBTLList) delete record;
  // These are raw pointers, so the list is walked directly. An object built without a factory
  // skips the removal.
  if (_GeoFactory)
    for (QRVBody* posed : _PosedAxisBodyList) _GeoFactory->Remove(posed);
  for (QRVBody_var* made : {&_hExtractedShellBody, &_hDualExtractedSkin, &_hFlatBendsBody,
                            &_hDisconnectedBody, &_hExtractedSkin, &_hSupportBody})
    RemoveBody(*made);
  // The fixed element's body belongs to the feature that made it.
  _hFixedBody = nullptr;
  delete _DebugSaver;
}

HRESULT QRVSmFlatBendTools::Set3DBody(const QRVBody_var& body3D, const QRVBody_var& dualBody) {
  _h3DBody = _hBodyToTrim = body3D;
  _hDualBodyIN = _hFPBody = dualBody;
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetAxisObj(const QRVListValQRVISpecObject_var& axes) {
  _AxisObjList = axes;
  return S_OK;
}

// The object takes over the saver: the destructor deletes it if no later SetView has done so.
HRESULT QRVSmFlatBendTools::SetDebugSaver(QRVSmSaveNKBW* saver) {
  _DebugSaver = saver;
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetDualShapeBody(const QRVBody_var& body) {
  _hDualShapeBody = body;
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetFlatBendObj(const QRVISpecObject_var& feature) {
  _hFlatBend = feature;
  // Must follow the assignment above, since both calls read _hFlatBend. Parameter values are
  // brought in step first, so that the zero-width test reads the line values that result. The
  // status is not passed on.
  ManageParmsForParmValueType();
  _IsZeroWidth = IsBendWithZeroWidth();
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetPreviewMode(bool mode) {
  _PreviewMode = mode;
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetTopData(QRVTopData* shape, QRVTopData* result) {
  _ShapeTopData = shape;
  _ResultTopData = result;
  // Reads the feature, so SetFlatBendObj has to come first; when the feature lacks this interface,
  // _Level keeps its previous value, 0 in a new object.
  if (const QRVIZLPSoftConfiguration_var soft(_hFlatBend.Get()); soft) {
    int justMade = 0;
    QRVSoftwareConfiguration_var configuration;
    configuration.Adopt(soft->GetConfiguration(justMade));
    _Level = QRVBendoraTools::GetLevel(configuration.Get());
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SetView(const QRVUnicodeString& view, bool isComputingView) {
  _View = view;
  _IsComputingView = isComputingView;
  delete _DebugSaver;
  _DebugSaver = nullptr;
  return S_OK;
}

// Besides checking, this fills _FixedPoint, _SupportSide and _Thickness for the later steps. The
// first failed check ends it, so after a failure the remaining fields keep their earlier values.
HRESULT QRVSmFlatBendTools::ValidateInputs() {
  if (_AxisObjList.IsEmpty()) return Failure("QRVBendoraInternalError_ERR_0502", __LINE__);
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend) return QRVSmMissingInput(_hFlatBend, QRV_HERE);
  QRVError* error = nullptr;
  if (!flatBend->AreAxesLines(error) && error) {
    QRVError_var held;
    held.Adopt(error);
    return QRVError::GetReturn(2, held.Get(), nullptr, Source, __LINE__);
  }
  if (!flatBend->IsInAxisPlane(QRVISpecObject_var()))
    return Failure("QRVBendoraInternalError_ERR_0218", __LINE__);
  if (FAILED(flatBend->GetFixedPointCoordinates(_FixedPoint)))
    return Failure("QRVBendoraInternalError_ERR_0211", __LINE__);
  bool valid = true;
  error = nullptr;
  const HRESULT onSupport = flatBend->CheckAxesOnSupport(valid, error, _SupportSide);
  if (FAILED(onSupport)) {
    // Without both a negative verdict and an error object, the bare status is returned. An error
    // that is not passed on has to be released here, as no handle has adopted it.
    if (valid || !error) {
      if (error) error->Release();
      return onSupport;
    }
    QRVError_var held;
    held.Adopt(error);
    return QRVError::GetReturn(2, held.Get(), nullptr, Source, __LINE__);
  }
  flatBend->GetThickness(_Thickness);
  return S_OK;
}

// As a new object is made per build, the change back to individual values happens only after common
// values were applied by the same object.
HRESULT QRVSmFlatBendTools::ManageParmsForParmValueType() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend) return E_FAIL;
  // Starts as individual values, so a failed call that leaves it untouched changes nothing on a
  // new object.
  int type = 1;
  HRESULT status = flatBend->GetParmValueType(type);
  if (type == 0) {
    status = flatBend->ApplyCommonValues();
    _ParmValueType = 0;
  } else if (type == 1 && _ParmValueType == 0) {
    status = flatBend->ApplyIndividualValues();
    _ParmValueType = 1;
  }
  return status;
}

// Below the release level that brought them, a feature never has bends of zero width.
bool QRVSmFlatBendTools::IsBendWithZeroWidth() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!_GeoFactory || !flatBend) return false;
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(_hFlatBend, configuration, status);
  if (!configuration || QRVZLPSoftwareModificationR20().GetLevel(configuration.Get()) < ZeroWidthLevel)
    return false;
  // Lengths below the factory's resolution count as zero.
  const double epsilon = _GeoFactory->GetTolerance().GetResolution();
  flatBend->GetThickness(_Thickness);
  QRVListValQRVISpecObject_var lines;
  flatBend->GetAxisLines(lines);
  for (const QRVISpecObject_var& line : lines) {
    // The -1 marks a value as not delivered; a line with any negative value is skipped and cannot
    // make the feature zero-width.
    double radius = -1, angle = -1, kFactor = -1;
    int orientation = 0, axisType = 0;
    if (FAILED(flatBend->GetLineValues(line, radius, angle, kFactor, orientation, axisType)) || radius < 0 ||
        angle < 0 || kFactor < 0)
      continue;
    // An angle of 135 gives a bend of 45 degrees. At 180 the subtraction would give 0, and with it
    // a zero width whatever the radius, so 180 is kept.
    const double bend = angle == 180 ? 180 : 180 - angle;
    // Arc length at the neutral fibre: thickness 2, K factor 0.4, radius 3 and a bend of 90
    // degrees give 3.8 * pi / 2, about 5.97.
    const double width = (kFactor * _Thickness + radius) * bend * std::numbers::pi / 180;
    // One such line decides for the whole feature. The second test catches what the first misses:
    // with resolution 0.001, radius 0.0005, K factor 0.0009, thickness 2 and 90 degrees, the width
    // is about 0.0036, yet the fold is sharp.
    if (epsilon > width || (epsilon > radius && epsilon > kFactor)) return true;
  }
  return false;
}
