// The wall of a swept flange in the folded view: the profile swept along the guide (optionally between two
// limit points), fixed onto the skin faces that carry the guide, and cut at its extremities by closing
// wires. The result is a surface body, the wall merged with those skin faces, ready for trim by thickness;
// in preview mode it is the swept wall thickened into a thin solid instead.
//
// Construct, optionally SetOrientation and SetReferenceSurfaceBody, Run, then read GetResult,
// GetLyingOnEdges and GetRelativeOrientationWithReference, then delete. The inputs stay the caller's; the
// operator removes from the factory what it made, except the result and, outside preview, the reference
// surface body.
#pragma once

#include "QRVISmBendingFeature.h"
#include "QRVISmFlange.h"
#include "QRVSmFlangeWallOutputs.h"
#include "QRVZLPVirtualTopOperator.h"

class QRV_EXPORT QRVSmFlangeOperator : public QRVZLPVirtualTopOperator, public QRVSmFlangeWallOutputs {
 public:
  // What Run answers.
  enum Status { Failed = 0, Done = 1, GuideNotOneWire = 5, ClosingWireFailed = 10, SweepFailed = 20 };

  QRVSmFlangeOperator(QRVGeoFactory_var& factory, const QRVBody_var& guide, const QRVBody_var& limit1,
                      const QRVBody_var& limit2, const QRVBody_var& profile, const double& thickness,
                      QRVISmFlange_var flange, const QRVBody_var& sheet, QRVTopData* topData,
                      unsigned char preview);
  ~QRVSmFlangeOperator() override;

  // SetOrientation, GetOrientation, GetLyingOnEdges and GetSweepErrorBodies come with the wall's outputs.
  HRESULT SetReferenceSurfaceBody(QRVBody_var& reference);
  QRVBody* GetReferenceSurfaceBody() const { return _reference.Get(); }

  int Run() override;

  HRESULT GetRelativeOrientationWithReference(short& orientation);
  HRESULT GetNeighbouredFaces(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& neighbours) const;

  // The steps of Run.
  HRESULT BuildReferenceSurfaceBody();
  HRESULT CreateReferenceSurfaceForSweep();
  HRESULT LayDownGuide();
  HRESULT CreateSweepBody();
  HRESULT FindEdgeToPose();
  HRESULT CreateLyingOn();
  // The closing wires; a feature that gives its bends extremities closes the wall by them instead.
  HRESULT ComputeClosingWire();
  HRESULT BuildPreview();
  HRESULT SortLimitsForSweep();
  HRESULT ObtainGuideSupportFaces(QRVListPtrQRVCell& faces, bool layDown);

  // What the steps found, for the callers that inspect them.
  const QRVList<QRVVertex*>& GetLimitStartVertices() const { return _limitStarts; }
  const QRVList<QRVVertex*>& GetLimitEndVertices() const { return _limitEnds; }
  const QRVListPtrQRVCell& GetEdgesToPose() const { return _edgesToPose; }
  short GetLevel() const { return _level; }

 protected:
  int RunOperator() override { return Run(); }

 private:
  QRVISpecObject_var SheetFeature() const;
  HRESULT CloseAtBendExtremities(QRVISmBendingFeature& bending);
  HRESULT ProlongLaidGuide();
  QRVBody* ProlongedStraightGuide(QRVVertex* start, QRVVertex* end, double atStart, double atEnd);
  bool IsPredefinedWithTrimType() const;
  QRVBody_var MakeBodyOfFaces(const QRVListPtrQRVCell& faces, QRVBody* orientedIn) const;

  QRVBody_var _reference;
  QRVBody_var _sweepReference;
  QRVBody_var _guide;
  QRVBody_var _laidGuide;
  // The laid guide, or it prolonged past its ends as the flange asks.
  QRVBody_var _sweptGuide;
  QRVBody_var _profile;
  QRVBody_var _sheet;
  QRVBody_var _sweep;
  QRVBody_var _result;
  QRVBody_var _limit1;
  QRVBody_var _limit2;
  QRVISmFlange_var _flange;
  QRVGeoFactory_var _factory;
  double _thickness;
  unsigned char _preview;
  QRVList<QRVVertex*> _limitStarts;
  QRVList<QRVVertex*> _limitEnds;
  QRVListPtrQRVCell _referenceFaces;
  short _level = 1;
  QRVListPtrQRVCell _guideSupportFaces;
};
