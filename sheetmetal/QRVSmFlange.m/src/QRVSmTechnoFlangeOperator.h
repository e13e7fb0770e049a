// The older wall of a swept flange: the profile swept along the guide (or along a second, relimited guide
// positioned as the whole guide would place it), merged with the sheet faces along the guide and cut by
// closing wires. Its preview road only thickens the swept surface.
//
// A second guide given to the operator is its own once Run has swept it: the destructor removes it with
// the sweep body, the sweep error bodies and, in preview, the reference surface body.
#pragma once

#include "QRVDynOperator.h"
#include "QRVISmFlange.h"
#include "QRVSmFlangeWallOutputs.h"

class QRV_EXPORT QRVSmTechnoFlangeOperator : public QRVDynOperator, public QRVSmFlangeWallOutputs {
 public:
  enum Status { Failed = 0, Done = 1, ClosingWireFailed = 10 };

  QRVSmTechnoFlangeOperator(QRVGeoFactory_var factory, const QRVBody_var& guide,
                            const QRVBody_var& secondGuide, const QRVBody_var& profile, double thickness,
                            QRVISmFlange_var flange, const QRVBody_var& support, QRVISpecObject_var feature,
                            QRVTopData* topData, unsigned char preview);
  ~QRVSmTechnoFlangeOperator() override;

  // SetOrientation, GetOrientation, GetLyingOnEdges and GetSweepErrorBodies come with the wall's outputs.
  HRESULT SetReferenceSurfaceBody(QRVBody_var& reference);
  QRVBody* GetReferenceSurfaceBody() const { return _reference.Get(); }

  int Run() override;

  HRESULT GetRelativeOrientationWithReference(short& orientation);

  HRESULT BuildReferenceSurfaceBody();
  HRESULT FindEdgeToPose();
  HRESULT CreateLyingOn();
  HRESULT ComputeClosingWire();
  HRESULT BuildPreview();

 protected:
  int RunOperator() override { return Run(); }

 private:
  QRVError_var Sweep();

  QRVBody_var _reference;
  QRVBody_var _guide;
  QRVBody_var _usedGuide;
  QRVBody_var _secondGuide;
  QRVBody_var _profile;
  QRVBody_var _support;
  QRVBody_var _sweep;
  QRVBody_var _result;
  QRVISpecObject_var _feature;
  QRVISmFlange_var _flange;
  QRVGeoFactory_var _factory;
  double _thickness;
  unsigned char _preview;
};
