// The projection of points and wires on a support, along its normals or both ways along a direction.
//
// The result is clipped to the faces: a part with no foot on a face gives nothing, a foot on the border
// counts, a closed wire that fits stays closed, and one that is clipped becomes open wires that end on
// border edges. Every solution is a domain, nearest first, with its smallest distance to the input.
// Each new cell is created from its input cell and its carrier, and lies on that carrier.
//
// A support of wires alone takes points, at the points of its wires nearest them locally: the feet of the
// perpendiculars where the distance is least, and the vertices where edges meet when the distance grows
// into each of them, lying on the edge or on the vertex. Past a free end a point has no foot there.
#pragma once

#include <vector>

#include "QRVFace.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVHybProject : public QRVTopOperator {
 public:
  // Without a direction the projection follows the support's normals.
  QRVHybProject(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* support,
                const QRVMathDirection* direction = nullptr);

  // Drops the solutions farther than the value plus the resolution.
  void SetMaxDistanceValue(double distance);
  // Restricts the support to these faces.
  void SetCoveredFaces(const QRVListPtrQRVFace& faces);
  // With 1, each part of the input keeps only its nearest image.
  void SetNearestImageOnly(int nearest) { _nearestOnly = nearest != 0; }

  // The smallest distance of the result's domain at that position (from 1) to the input.
  double GetDistance(int domain) const;

 protected:
  int RunOperator() override;
  const QRVListPtrQRVFace& GetCoveredFaces() const { return _covered; }

 private:
  QRVBody* _body;
  QRVBody* _support;
  bool _hasDirection = false;
  QRVMathDirection _direction;
  double _maxDistance = -1;
  QRVListPtrQRVFace _covered;
  bool _nearestOnly = false;
  std::vector<double> _distances;
};

QRV_EXPORT QRVHybProject* QRVCreateTopProject(QRVGeoFactory* factory, const QRVTopData* topData,
                                              QRVBody* body, QRVBody* support,
                                              const QRVMathDirection* direction = nullptr);
// The same projection, each part of the input keeping only its nearest image.
QRV_EXPORT QRVHybProject* QRVCreateTopSmartProject(QRVGeoFactory* factory, const QRVTopData* topData,
                                                   QRVBody* body, QRVBody* support,
                                                   const QRVMathDirection* direction = nullptr);
QRV_EXPORT QRVHybProject* QRVCreateTopEuclideanProjection(QRVGeoFactory* factory, const QRVTopData* topData,
                                                          QRVBody* body, QRVBody* support,
                                                          const QRVMathDirection* direction = nullptr);

// Fills the new body with the wire laid on the support, joining consecutive edges that have one curve and
// one carrier, but never into a closed edge. Untouched edges are shared; a joined edge is a merge.
class QRV_EXPORT QRVSimplifyLayDownWireOnShell : public QRVTopOperator {
 public:
  QRVSimplifyLayDownWireOnShell(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* newBody,
                                QRVBody* wire, QRVBody* support);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _target;
  QRVBody* _wire;
  QRVBody* _support;
};

QRV_EXPORT QRVSimplifyLayDownWireOnShell* QRVCreateSimplifyLayDownWireOnShell(QRVGeoFactory* factory,
                                                                              const QRVTopData* topData,
                                                                              QRVBody* newBody, QRVBody* wire,
                                                                              QRVBody* support);
