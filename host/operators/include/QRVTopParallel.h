// Parallels of wires on supports, and the tools that say how far and on which side.
//
// Side 1 lies on the left, N x T, with N the support's oriented normal and T running along the wire with
// each edge's sign in it; side -1 on the right. A counter-clockwise circle shrinks with side 1. The
// parallel runs the same way as the wire, is cut at every edge of the support and lies on it; at a corner
// the two neighbours are trimmed or extended until they meet. An arc that vanishes has no image.
#pragma once

#include "QRVLaw.h"
#include "QRVTopOperator.h"

class QRVSoftwareConfiguration;

// A side and a law of distance. A varying law runs from 0 to 1 along the wire.
class QRV_EXPORT QRVDistanceTool {
 public:
  QRVDistanceTool(short side, QRVLaw* law, bool geodesic) : _side(side), _law(law), _geodesic(geodesic) {}
  virtual ~QRVDistanceTool() = default;
  short GetSide() const { return _side; }
  QRVLaw* GetLaw() const { return _law; }
  // Measured on the support rather than in space; on planes the two agree.
  bool IsGeodesic() const { return _geodesic; }

 private:
  short _side;
  QRVLaw* _law;
  bool _geodesic;
};

// The older form of the tool that measures in space.
class QRV_EXPORT QRVEuclidianDistanceToolOld : public QRVDistanceTool {
 public:
  QRVEuclidianDistanceToolOld(QRVGeoFactory*, QRVSoftwareConfiguration*, short side, QRVLaw* law)
      : QRVDistanceTool(side, law, false) {}
};

// The caller deletes the tools.
QRV_EXPORT QRVDistanceTool* QRVCreateTopEuclidianDistanceTool(QRVGeoFactory* factory,
                                                              const QRVTopData* topData, short side,
                                                              QRVLaw* law);
QRV_EXPORT QRVDistanceTool* QRVCreateTopGeodesicDistanceTool(QRVGeoFactory* factory,
                                                             const QRVTopData* topData, short side,
                                                             QRVLaw* law);

// Laws made for parallels and sweeps.
class QRV_EXPORT QRVLawUtilities {
 public:
  QRVLawUtilities(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration)
      : _factory(factory), _configuration(configuration) {}
  // The law of values[i] between parameters[i] and parameters[i + 1], over count parameters.
  QRVLaw* CreatePiecewiseConstantLaw(int count, const double* parameters, const double* values) const;
  // A new composite law of the factory, equal to the law wherever the law is defined: the samples of a
  // sampled law, the value of another at its two limits. The count of pieces is accepted and ignored. The
  // caller removes it; the law itself is untouched.
  QRVCompositeLaw* ConvertToCompositeLaw(QRVLaw* law, int count) const;

 private:
  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration;
};

// A support and a distance tool, for the form of the parallel that takes a wire alone.
class QRV_EXPORT QRVParallelTool {
 public:
  QRVParallelTool(QRVDistanceTool* distance, QRVBody* support) : _distance(distance), _support(support) {}
  QRVDistanceTool* GetDistanceTool() const { return _distance; }
  QRVBody* GetSupport() const { return _support; }

 private:
  QRVDistanceTool* _distance;
  QRVBody* _support;
};
QRV_EXPORT QRVParallelTool* CreateExtrapolParallelTool(QRVGeoFactory* factory, const QRVTopData* topData,
                                                       QRVDistanceTool* distance, QRVBody* support,
                                                       int mode = 1);

// Each edge is created from its source edge, and each end vertex from the wire's end vertex.
class QRV_EXPORT QRVTopParallel : public QRVTopOperator {
 public:
  QRVTopParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire, QRVBody* support,
                 QRVDistanceTool* distance);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _wire;
  QRVBody* _support;
  QRVDistanceTool* _distance;
};

QRV_EXPORT QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData,
                                                QRVBody* wire, QRVBody* support, QRVDistanceTool* distance);
QRV_EXPORT QRVTopParallel* QRVCreateTopParallel(QRVGeoFactory* factory, const QRVTopData* topData,
                                                QRVParallelTool* tool, QRVBody* wire);
