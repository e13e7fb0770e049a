// Parallels of a wire on a support at a constant distance or along a distance law, measured in space
// (euclidian) or on the support (geodesic); the side of a parallel towards a direction; and the law of
// distance from one wire to another.
//
// Side 1 lies on the left of the wire, N x T, with N the support's normal; -1 on the right.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVLaw.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVWuq_TopoParallel {
 public:
  QRVWuq_TopoParallel() = default;

  static HRESULT CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                              const QRVBody_var& wire, const QRVBody_var& support,
                                              const double& distance, QRVBody_var& parallel,
                                              const short& side);
  static HRESULT CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                              const QRVBody_var& wire, const QRVBody_var& support,
                                              QRVLaw* distance, QRVBody_var& parallel, const short& side);
  static HRESULT CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                              const QRVBody_var& wire, const QRVBody_var& support,
                                              QRVCompositeLaw* distance, QRVBody_var& parallel,
                                              const short& side);
  static HRESULT CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                             const QRVBody_var& wire, const QRVBody_var& support,
                                             const double& distance, QRVBody_var& parallel,
                                             const short& side);
  static HRESULT CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                             const QRVBody_var& wire, const QRVBody_var& support,
                                             QRVLaw* distance, QRVBody_var& parallel, const short& side);
  static HRESULT CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                             const QRVBody_var& wire, const QRVBody_var& support,
                                             QRVCompositeLaw* distance, QRVBody_var& parallel,
                                             const short& side);

  // 1 when the direction points to the left of the wire at the foot of the point, -1 otherwise.
  static HRESULT ComputeOrientationFromDir(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                           const QRVBody_var& wire, const QRVBody_var& support,
                                           const QRVBody_var& point, const QRVMathDirection& direction,
                                           short& side);
  // The distance from the first wire to the second, sampled in planes normal to the first at evenly
  // spaced points; at least 3 samples.
  static HRESULT DistanceParallelWireToWire(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                            const QRVBody_var& first, const QRVBody_var& second, QRVLaw*& law,
                                            const unsigned int& samples);
};
