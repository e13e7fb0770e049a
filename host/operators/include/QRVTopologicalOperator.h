// Questions about the topology of bodies.
#pragma once

#include "QRVBody.h"

class QRVGeoFactory;

class QRV_EXPORT QRVTopologicalOperator {
 public:
  explicit QRVTopologicalOperator(QRVGeoFactory* factory = nullptr) : _factory(factory) {}

  // 1 when the wires divide the support, a body of shells, into regions; 0 otherwise, and for null or
  // empty bodies. The support is left as it was.
  static int BodyDisconnectable(QRVBody* wires, QRVBody* support);

  // Ends the cutting relation between a cell and a cell lying on it: the lying-on link between them goes,
  // so a trim no longer cuts the carrier along that cell. Null cells change nothing.
  void UnsetCutting(QRVCell* carrier, QRVCell* lying) const {
    if (carrier && lying) lying->RemoveCarrier(*carrier);
  }

 private:
  QRVGeoFactory* _factory;
};
