// What the worker copies from the cut-out before any shape is computed: the two limits of the
// extrusion, the profile's body, the extrusion direction and the material side.
#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVIPrtPart.h"
#include "QRVSmCutOutBaseBuild.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutInputs";

QRVMathVector UnitOr(const QRVMathVector& vector) {
  const double square = vector.SquareNorm();
  if (square == 1) return vector;
  if (square == 0) return {1, 0, 0};
  const double norm = std::sqrt(square);
  return {vector.GetX() / norm, vector.GetY() / norm, vector.GetZ() / norm};
}

}  // namespace

HRESULT QRVSmCutOutBaseBuild::SetProfile() {
  _profile = nullptr;
  if (!_cutOut) return E_FAIL;
  QRVISpecObject_var profile;
  if (const HRESULT read = _cutOut->GetProfile(profile); FAILED(read)) return read;
  QRVBody_var body;
  HRESULT read = QRVBendoraTools::GetBodyFromSpec(profile, body);
  if (FAILED(read) && _split) {
    // A body of the part serves through the feature that holds its shape.
    if (const QRVIShapeFeatureBody_var tool(profile.Get()); tool && QRVIMechanicalTool_var(profile.Get()))
      if (const QRVISpecObject_var shape = tool->GetResultOUT(); shape)
        read = QRVBendoraTools::GetBodyFromSpec(shape, body);
  }
  if (FAILED(read)) return read;
  if (!body) return E_FAIL;
  _profile = body;
  SetDirection();
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::SetDirection() {
  if (!_cutOut) return E_FAIL;
  return _cutOut->GetDirection(&_direction);
}

HRESULT QRVSmCutOutBaseBuild::ReverseDirection() {
  if (!_cutOut) return E_FAIL;
  if (const HRESULT inverted = _cutOut->InvertDirection(false); FAILED(inverted)) return inverted;
  _direction = UnitOr(-_direction);
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::SetSide() {
  if (!_cutOut) return E_FAIL;
  return _cutOut->GetSide(_side);
}

HRESULT QRVSmCutOutBaseBuild::ReverseSide() {
  if (!_cutOut) return E_FAIL;
  if (const HRESULT inverted = _cutOut->InvertSide(); FAILED(inverted)) return inverted;
  _side = static_cast<short>(-_side);
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::SetSplitContext(unsigned char split) {
  _split = split;
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::SetStartLimit() { return SetLimit(0); }
HRESULT QRVSmCutOutBaseBuild::SetEndLimit() { return SetLimit(1); }

// The limit's type is read between the limit's opening and closing; what it limits against only for a
// limit that is no length. An error while reading leaves what was read before it.
HRESULT QRVSmCutOutBaseBuild::SetLimit(int index) {
  if (!_cutOut) return E_FAIL;
  Limit& limit = index == 0 ? _start : _end;
  QRVISpecObject_var feature;
  if (const HRESULT got = _cutOut->GetLimit(index, feature); FAILED(got)) return got;
  if (const HRESULT got = _cutOut->GetLimitValue(index, limit.value); FAILED(got)) return got;
  const QRVIPrtLimit_var prtLimit(feature.Get());
  if (!prtLimit) return E_FAIL;
  limit.type = 0;
  limit.propagation = 0;
  const HRESULT read = QRVProtect(
      [&] {
        prtLimit->OpenLimit();
        limit.type = prtLimit->GetTopologicalType();
        if (index == 1) limit.propagation = prtLimit->GetPropagation();
        if (limit.type != 0) {
          int mode = 0;
          double value = 0;
          if (const QRVIPrismLimit_var prism(feature.Get()); prism)
            prism->GetLimit(mode, value, limit.element);
          // The operators limit the extrusion by geometry: a limiting feature stands there by its body.
          if (QRVBody* geometry = prtLimit->GetLimitingGeometry())
            limit.element = QRVBaseUnknown_var(geometry);
          if (index == 0) limit.propagation = prtLimit->GetPropagation();
          if (_inputFeature) QRVBendoraTools::GetBodyFromSpec(_inputFeature, limit.body);
        }
        prtLimit->CloseLimit();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(read)) QRVError::QRVCleanLastError();
  return S_OK;
}
