// The sweep of an open profile wire along a tangent-continuous guide wire, open or closed.
//
// With positioning mode 4 the profile stays where it is and moves rigidly with the frame of the guide's
// tangent and the normal of the reference surface; without a reference the frame does not twist. Its
// station is the point of the guide whose normal plane contains it. Mode 1 takes the frame given by
// SetPositioningAxis as the one in which the profile stands, and carries it to the guide's start.
//
// The result is one shell: a face for each pair of guide edge and profile edge, and a rail for each pair
// of guide edge and profile vertex. With p the direction of the profile wire and g that of the guide
// wire, N = p x g and every face has sign 1 in the shell; rails run along g, copies of the profile along
// p, and each loop starts with the copy of the profile at the guide's starting end. A straight guide
// gives planes and cylinders, each cylinder a surface of its own limited to exactly its arc's angles; a
// circular guide gives planes, cylinders, cones and tori.
//
// The journal holds creations only, without info: a face from its guide edge and profile edge, a rail
// from its guide edge and profile vertex, a copy of a profile edge from it and the guide or limit vertex,
// and a corner from the two vertices. A corner in the guide, or a profile that reaches the guide's centre
// of curvature, throws a QRVTopOpInError whose first diagnosis locates the fault by bodies.
#pragma once

#include "QRVMathAxis.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVFrFTopologicalSweep : public QRVTopOperator {
 public:
  QRVFrFTopologicalSweep(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* guide, QRVBody* profile);

  void SetPositioningMode(int mode) { _mode = mode; }
  void SetPositioningAxis(const QRVMathAxis& axis) { _axis = axis; }
  void SetReferenceSurface(QRVBody* reference) { _reference = reference; }
  // The pairs (guide start, far limit) and (near limit, guide end) are the stretches to drop: the sweep
  // runs from the near limit to the far limit. The limits are vertices of other bodies, located by
  // position.
  void SetLimits(const QRVListPtrQRVBody& startPair, const QRVListPtrQRVBody& endPair);
  // Accepted and ignored.
  void SetOption(int, int) {}
  void SetBooleanOption(int, bool) {}

  // The frame at the station, without a run: the guide's tangent, the reference normal, their product,
  // and the station. Fails when the guide or the profile is missing.
  HRESULT GetPositioning(QRVMathVector& tangent, QRVMathVector& normal, QRVMathVector& binormal,
                         QRVMathPoint& origin) const;

 protected:
  int RunOperator() override;

 private:
  QRVBody* _guide;
  QRVBody* _profile;
  QRVBody* _reference = nullptr;
  int _mode = 4;
  QRVMathAxis _axis;
  QRVListPtrQRVBody _startPair, _endPair;
};

QRV_EXPORT QRVFrFTopologicalSweep* QRVCreateFrFTopologicalSweep(QRVGeoFactory* factory,
                                                                const QRVTopData* topData, QRVBody* guide,
                                                                QRVBody* profile);
