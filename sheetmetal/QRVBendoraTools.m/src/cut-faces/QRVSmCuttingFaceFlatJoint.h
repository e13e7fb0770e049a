// The flat-joint end of a cut at a vertex: the faces at the vertex are split by the flat-joint corner
// wire, which takes the K-factors of the support and of the neighbouring wall.
#pragma once

#include "QRVSmCuttingFaceSplitCurve.h"

class QRV_EXPORT QRVSmCuttingFaceFlatJoint : public QRVSmCuttingFaceSplitCurve {
 public:
  QRVSmCuttingFaceFlatJoint(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceFlatJoint(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                            const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                            const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex,
                            QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness,
                            const double& supportKFactor, const double& interKFactor);
  ~QRVSmCuttingFaceFlatJoint() override;

  double GetSupportKFactor() const { return _supportKFactor; }
  void SetSupportKFactor(double kFactor) { _supportKFactor = kFactor; }
  double GetInterKFactor() const { return _interKFactor; }
  void SetInterKFactor(double kFactor) { _interKFactor = kFactor; }

  void Dump(QRVKBWOutput& output) override;
  // The split curve's values, then the support K-factor and the inter K-factor.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  using QRVSmCuttingFaceSplitCurve::GetSplitBody;
  HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor, QRVEdge* edge,
                       QRVBody*& splitting) override;

 private:
  double _supportKFactor = 0;
  double _interKFactor = 0;
};

extern "C" QRV_EXPORT QRVSmCuttingFaceFlatJoint* QRVLoadQRVSmCuttingFaceFlatJoint(QRVKBWStream& stream,
                                                                                  void* unused,
                                                                                  short version);
