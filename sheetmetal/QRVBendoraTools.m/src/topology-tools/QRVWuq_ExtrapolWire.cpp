// An open wire extended at both ends and laid down on its support. Each extension reports into a journal
// of its own, nested in the operator's when it made something new.
#include "QRVWuq_ExtrapolWire.h"

#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVSmLocalJournal.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"
#include "QRVTopExtrapolWire.h"
#include "sheet/QRVLayDown.h"

namespace {
struct WireEnds {
  QRVWire* wire = nullptr;
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  QRVMathDirection startTangent, endTangent;
};

WireEnds EndsOf(const QRVBody_var& body) {
  WireEnds ends;
  ends.wire = body && body->GetDomainCount() ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
  if (ends.wire) ends.wire->GetExtremities(ends.start, ends.end, &ends.startTangent, &ends.endTangent);
  return ends;
}

// How the input runs against the reference curve: 1 the same way where it starts.
HRESULT Orientation(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& input,
                    const QRVBody_var& reference, short& orientation) {
  QRVGeoFactory_var held = factory;
  return QRVSmTopoTools::RelativeWireOrientation_ShortVsLong(held, topData, input, reference, orientation);
}
}  // namespace

QRVWuq_ExtrapolWire::QRVWuq_ExtrapolWire() = default;

QRVWuq_ExtrapolWire::QRVWuq_ExtrapolWire(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmTopoOperator(factory, topData) {}

QRVWuq_ExtrapolWire::~QRVWuq_ExtrapolWire() = default;

void QRVWuq_ExtrapolWire::SetRefShell(QRVBody_var shell, const unsigned char& fromStart,
                                      const unsigned char& fromEnd) {
  _shellMode = 1;
  _startFromShell = fromStart;
  _endFromShell = fromEnd;
  _support = shell;
}

HRESULT QRVWuq_ExtrapolWire::Compute(QRVBody_var& result, unsigned char freeze) {
  if (!_input || _input->GetDomainCount() != 1) return E_FAIL;
  _freeze = freeze ? QRVBodyFreezeOn : QRVBodyFreezeOff;
  HRESULT code = S_OK;
  if (_refMode < 0)
    code = _shellMode ? SetLimitingShellModeLimits() : S_OK;
  else
    code = SetRefModeLimits(_refMode);

  const WireEnds ends = EndsOf(_input);
  if (!ends.wire) return E_FAIL;
  if (ends.wire->IsClosed()) {
    result = _input;
    return S_OK;
  }
  if (!ends.start || !ends.end) return E_FAIL;
  if (FAILED(code)) return code;

  QRVBody_var first, second;
  code = _startLimit ? Extrapol(_input, ends.start, _startLimit, first)
                     : Extrapol(_input, ends.start, _startLength, first);
  if (FAILED(code)) return code;
  const WireEnds extended = EndsOf(first);
  if (!extended.wire) return E_FAIL;
  if (extended.wire->IsClosed()) {
    result = first;
    return S_OK;
  }
  code = _endLimit ? Extrapol(first, extended.end, _endLimit, second)
                   : Extrapol(first, extended.end, _endLength, second);
  if (FAILED(code)) return code;
  if (!_support) {
    result = second;
    return S_OK;
  }
  return LayDown(second, result);
}

HRESULT QRVWuq_ExtrapolWire::LayDown(const QRVBody_var& wire, QRVBody_var& result) {
  QRVSmLocalJournal local(GetConfig());
  try {
    const std::unique_ptr<QRVLayDownOperator> layDown(
        new QRVLayDownOperator(GetGeoFactory(), local.TopData(), wire, _support, 1));
    layDown->Run();
    result = layDown->GetResult();
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
  if (!result) return E_FAIL;
  if (SUCCEEDED(InsertJournal(local.Journal()))) local.Release();
  return S_OK;
}

HRESULT QRVWuq_ExtrapolWire::SetRefModeLimits(int mode) {
  if (mode == LimitingReference) return SetLimitingRefCvModeLimits();
  if (mode == ProjectableReference) return SetProjectableRefCvModeLimits();
  return E_FAIL;
}

// The planes normal to the reference curve at its ends, the one at its start limiting the end of the
// input that runs from there.
HRESULT QRVWuq_ExtrapolWire::SetLimitingRefCvModeLimits() {
  if (!_input || !_refCurve) return E_FAIL;
  QRVSmLocalJournal local(GetConfig());
  QRVSmTopConvert converter(local.TopData(), GetGeoFactory());
  short orientation = 2;
  HRESULT code = Orientation(GetGeoFactory(), local.TopData(), _input, _refCurve, orientation);
  const WireEnds reference = EndsOf(_refCurve);
  if (SUCCEEDED(code) && (!reference.start || !reference.end)) code = E_FAIL;
  QRVBody_var atStart, atEnd;
  if (SUCCEEDED(code))
    code = converter.CreatePlane(reference.start->GetMathPoint(), reference.startTangent, atStart);
  if (SUCCEEDED(code))
    code = converter.CreatePlane(reference.end->GetMathPoint(), reference.endTangent, atEnd);
  if (SUCCEEDED(code) && atStart && atEnd) {
    _startLimit = orientation == 1 ? atStart : atEnd;
    _endLimit = orientation == 1 ? atEnd : atStart;
    if (SUCCEEDED(InsertJournal(local.Journal()))) local.Release();
  }
  return code;
}

// The lengths along the input's end tangents that bring its ends level with the reference curve's.
HRESULT QRVWuq_ExtrapolWire::SetProjectableRefCvModeLimits() {
  if (!_input || !_refCurve) return E_FAIL;
  QRVSmLocalJournal local(GetConfig());
  short orientation = 2;
  if (const HRESULT code = Orientation(GetGeoFactory(), local.TopData(), _input, _refCurve, orientation);
      FAILED(code))
    return code;
  const WireEnds reference = EndsOf(_refCurve), input = EndsOf(_input);
  if (!reference.start || !reference.end || !input.start || !input.end) return E_FAIL;
  const QRVMathPoint a = reference.start->GetMathPoint(), b = reference.end->GetMathPoint();
  const QRVMathPoint qa = input.start->GetMathPoint(), qb = input.end->GetMathPoint();
  const QRVMathVector d1 = (orientation == 1 ? a : b) - qa, d2 = (orientation == 1 ? b : a) - qb;
  _startLength = std::abs(d1 * input.startTangent);
  _endLength = std::abs(d2 * input.endTangent);
  _startLimit = _endLimit = nullptr;
  return S_OK;
}

HRESULT QRVWuq_ExtrapolWire::SetLimitingShellModeLimits() {
  if (!_support) return E_FAIL;
  QRVSmLocalJournal local(GetConfig());
  QRVBody_var boundary;
  try {
    const std::unique_ptr<QRVTopBoundary> border(
        QRVCreateTopBoundary(GetGeoFactory(), local.TopData(), _support, nullptr, nullptr, 0));
    border->Run();
    boundary = border->GetResult();
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
  if (!boundary) return E_FAIL;
  _startLimit = _startFromShell ? boundary : QRVBody_var();
  _endLimit = _endFromShell ? boundary : QRVBody_var();
  if (SUCCEEDED(InsertJournal(local.Journal()))) local.Release();
  return S_OK;
}

HRESULT QRVWuq_ExtrapolWire::Extrapol(const QRVBody_var& wire, QRVVertex* vertex, double length,
                                      QRVBody_var& result) {
  return Extend(wire, vertex, nullptr, length, length > GetResolution(), result);
}

HRESULT QRVWuq_ExtrapolWire::Extrapol(const QRVBody_var& wire, QRVVertex* vertex, const QRVBody_var& limit,
                                      QRVBody_var& result) {
  return Extend(wire, vertex, limit, 0, limit != nullptr, result);
}

// The journal of an extension that made nothing new is dropped.
HRESULT QRVWuq_ExtrapolWire::Extend(const QRVBody_var& wire, QRVVertex* vertex, const QRVBody_var& limit,
                                    double length, bool extends, QRVBody_var& result) {
  QRVSmLocalJournal local(GetConfig());
  result = nullptr;
  if (!extends) {
    result = wire;
  } else {
    try {
      const std::unique_ptr<QRVTopExtrapolWireOpe> extend(
          QRVCreateTopExtrapolWireOpe(GetGeoFactory(), local.TopData(), wire, _support));
      extend->SetFreezeMode(_freeze);
      if (limit)
        extend->SetExtrapolation(vertex, limit);
      else
        extend->SetExtrapolation(vertex, length);
      extend->SetContinuityType(_continuityType);
      extend->Run();
      result = extend->GetResult();
    } catch (const QRVException& caught) {
      return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
    }
  }
  if (!result) return E_FAIL;
  if (!(result == wire) && SUCCEEDED(InsertJournal(local.Journal()))) local.Release();
  return S_OK;
}
