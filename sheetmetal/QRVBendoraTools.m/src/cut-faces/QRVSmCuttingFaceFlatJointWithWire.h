// The flat-joint end that also keeps, as an add wire, the corner wire computed on the neighbouring wall,
// and refuses a wire on the split face that would end on one of the new lying edges.
#pragma once

#include "QRVSmCuttingFaceFlatJoint.h"

class QRV_EXPORT QRVSmCuttingFaceFlatJointWithWire : public QRVSmCuttingFaceFlatJoint {
 public:
  QRVSmCuttingFaceFlatJointWithWire(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceFlatJointWithWire(QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& body3D,
                                    const QRVBody_var& surface,
                                    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                    const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex,
                                    QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness,
                                    const double& supportKFactor, const double& interKFactor);
  ~QRVSmCuttingFaceFlatJointWithWire() override;

 protected:
  using QRVSmCuttingFaceFlatJoint::GetSplitBody;
  HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor, QRVEdge* edge,
                       QRVBody*& splitting) override;
  HRESULT AllowedVertexOnLyingEdges(QRVBody* body, QRVEdge* edge, QRVKBWJournalList* journal,
                                    const QRVListPtrQRVCell& newLyingEdges) override;
};

extern "C" QRV_EXPORT QRVSmCuttingFaceFlatJointWithWire* QRVLoadQRVSmCuttingFaceFlatJointWire(
    QRVKBWStream& stream, void* unused, short version);
