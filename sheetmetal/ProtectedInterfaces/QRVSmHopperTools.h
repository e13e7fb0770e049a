// The tool with which a hopper's build finds the images of its junction wire's edges: the edges of the
// body the wire lies on with the faces on both sides of each, and the edges and faces of the body onto
// which the wire is projected.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmHopperTools {
 public:
  QRVSmHopperTools(QRVSoftwareConfiguration* configuration, const QRVGeoFactory_var& factory);
  QRVSmHopperTools(const QRVSmHopperTools&) = delete;
  QRVSmHopperTools& operator=(const QRVSmHopperTools&) = delete;
  virtual ~QRVSmHopperTools();

  // How far from body B the projection of an edge may be found: half of it, beyond the resolution.
  // Callers give twice the sheet thickness.
  void SetSearchDistance(double distance) { _searchDistance = distance; }
  double GetSearchDistance() const { return _searchDistance; }

  // For every edge of the wires, in order: the one edge of body A it lies on, the top or bottom face of
  // body A beside it and the other face there (each face once), the one edge of body B onto which it
  // projects (laid down with the flag) and the one face of body B around that edge. E_FAIL when any edge
  // has not exactly one of each.
  HRESULT ComputeWireEdgeImages(QRVBody* wires, QRVBody* bodyA, QRVBody* bodyB, unsigned char layDown,
                                QRVListPtrQRVEdge& edgesA, QRVListPtrQRVFace& firstFacesA,
                                QRVListPtrQRVFace& secondFacesA, QRVListPtrQRVEdge& edgesB,
                                QRVListPtrQRVFace& facesB);

 private:
  QRVGeoFactory_var _factory;
  QRVSoftwareConfiguration_var _configuration;
  double _searchDistance = 0;
};
