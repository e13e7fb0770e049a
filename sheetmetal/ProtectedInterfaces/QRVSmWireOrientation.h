// The orientation of a cutting wire relative to the skin it lies on. On a one-face support the loop of the
// wire's p-curves turns one way or the other in the face's parameters; on a support of several faces the
// support is split by the wire and the side kept tells. A wire that turns positively about the support's
// normal is reversed into a copy; one that turns negatively is kept as it is.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVSmWireOrientation {
 public:
  // The top data is the caller's; the wire has one wire domain lying on the support's one shell.
  QRVSmWireOrientation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& wire, QRVBody_var& support);
  QRVSmWireOrientation(const QRVSmWireOrientation&) = delete;
  QRVSmWireOrientation& operator=(const QRVSmWireOrientation&) = delete;
  ~QRVSmWireOrientation();

  // 0 on success; 1 without top data, wire or support, or when the split or the reversal fails; E_FAIL when
  // the shapes do not fit (domains, p-curves, vertices, an undecided loop).
  int Run();
  // The wire itself, or its reversed copy; null until Run succeeds.
  QRVBody_var GetResult() const { return _result; }
  unsigned char GetInversionDone() const { return _inversionDone; }
  // The freeze mode of the reversed copy; on by default.
  void SetFreezeMode(QRVBodyFreezeMode mode) { _freezeMode = mode; }

 private:
  // state: 1 the wire must be reversed, -1 it is kept; unchanged on failure.
  HRESULT FindRelativeOrientationBySplit(short& state);
  HRESULT InvertWire();

  QRVBody_var _wire;
  QRVBody_var _support;
  QRVBody_var _result;
  QRVTopData* _topData;
  QRVGeoFactory_var _factory;
  QRVBodyFreezeMode _freezeMode = QRVBodyFreezeOn;
  unsigned char _inversionDone = 0;
};

// Null only when memory runs out; the caller deletes the object.
QRV_EXPORT QRVSmWireOrientation* QRVSmCreateWireOrientation(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody_var& wire, QRVBody_var& support);
