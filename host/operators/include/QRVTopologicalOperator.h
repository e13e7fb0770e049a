// Questions about the topology of bodies.
#pragma once

#include "QRVBody.h"

class QRV_EXPORT QRVTopologicalOperator {
 public:
  // 1 when the wires divide the support, a body of shells, into regions; 0 otherwise, and for null or
  // empty bodies. The support is left as it was.
  static int BodyDisconnectable(QRVBody* wires, QRVBody* support);
};
