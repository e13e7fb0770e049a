// The body modifier: given edges laid down on a support, one by one, then the support, it gives the body
// with those edges lying on the support.
//
// A laid edge belongs to the edge it was laid from; when the body does not hold that edge, to the
// coincident edge on the same curve object, or failing that to any coincident edge. That edge is replaced
// by a new one with the same direction, which has the laid edge's links as well as its own; laid in
// several pieces, or only in part, it is split to match, and the pieces off the support get no link.
// Existing vertices are kept and gain the links of the laid vertices, so every other edge stays the same
// object. Each replaced edge, and each face that holds one, gets a 23 for each image; the new face carries
// the old one's map objects. The domains keep their number, order and signs.
#pragma once

#include <vector>

#include "QRVTopOperator.h"

class QRVEdge;

class QRV_EXPORT QRVTopModify : public QRVTopOperator {
 public:
  // The mode is accepted and ignored.
  QRVTopModify(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, int mode = 2);

  void AddLaidEdge(QRVEdge* laid);
  void SetSupport(QRVBody* support) { _support = support; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVBody* _support = nullptr;
  std::vector<QRVEdge*> _laid;
};

QRV_EXPORT QRVTopModify* QRVCreateModify(QRVBody* body, const QRVTopData* topData, int mode = 2);
