// An open wire extended at both ends, each by a length or up to a limiting body, then laid down on its
// support. The limits may also come from a reference curve (the planes normal to it at its ends, or
// lengths measured against its ends) or from the boundary of a reference shell.
#pragma once

#include "QRVSmTopoOperator.h"

class QRVVertex;

class QRV_EXPORT QRVWuq_ExtrapolWire : public QRVSmTopoOperator {
 public:
  QRVWuq_ExtrapolWire(QRVGeoFactory* factory, const QRVTopData& topData);
  ~QRVWuq_ExtrapolWire() override;

  void SetInput(const QRVBody_var& wire) { _input = wire; }
  void SetSupport(const QRVBody_var& support) { _support = support; }
  QRVBody_var GetSupport() const { return _support; }
  // A limit body governs its end; without one, the length does.
  void SetExtrapolStartLimit(const QRVBody_var& limit) { _startLimit = limit; }
  void SetExtrapolEndLimit(const QRVBody_var& limit) { _endLimit = limit; }
  void SetExtrapolStartLimit(double length) { _startLength = length; }
  void SetExtrapolEndLimit(double length) { _endLength = length; }
  void SetContinuityType(int type) { _continuityType = type; }
  // Mode 1: the planes normal to the curve at its ends limit the wire; 2: the lengths to its ends do.
  void SetRefCurve(const QRVBody_var& curve, int mode) { _refCurve = curve, _refMode = mode; }
  // The wire goes up to the shell's boundary at the ends whose flag is set; the shell is the support.
  void SetRefShell(QRVBody_var shell, const unsigned char& fromStart, const unsigned char& fromEnd);

  // A closed wire comes back as it is. With a freeze argument other than 0 the extensions are frozen.
  HRESULT Compute(QRVBody_var& result, unsigned char freeze);

  static constexpr int NoReference = -1, LimitingReference = 1, ProjectableReference = 2;

 private:
  QRVWuq_ExtrapolWire();
  virtual void Reserved() {}

  HRESULT SetRefModeLimits(int mode);
  HRESULT SetLimitingRefCvModeLimits();
  HRESULT SetProjectableRefCvModeLimits();
  HRESULT SetLimitingShellModeLimits();
  HRESULT Extrapol(const QRVBody_var& wire, QRVVertex* vertex, double length, QRVBody_var& result);
  HRESULT Extrapol(const QRVBody_var& wire, QRVVertex* vertex, const QRVBody_var& limit, QRVBody_var& result);
  HRESULT Extend(const QRVBody_var& wire, QRVVertex* vertex, const QRVBody_var& limit, double length,
                 bool limited, QRVBody_var& result);
  HRESULT LayDown(const QRVBody_var& wire, QRVBody_var& result);

  QRVBody_var _input;
  QRVBody_var _support;
  QRVBody_var _refCurve;
  QRVBody_var _startLimit;
  QRVBody_var _endLimit;
  double _startLength = 0;
  double _endLength = 0;
  int _refMode = NoReference;
  int _continuityType = 1;
  unsigned char _shellMode = 0;
  unsigned char _startFromShell = 0;
  unsigned char _endFromShell = 0;
  QRVBodyFreezeMode _freeze = QRVBodyFreezeOn;
};
