// Disconnections. Despite their name, these operators only imprint: they split edges at points and faces
// along wires, remove nothing, and leave each shell or wire as one domain with its direction and closing
// vertex. A new edge or vertex is created from the cutter's cell and the cell that it splits. A cutter
// that touches nothing gives a null result.
#pragma once

#include <memory>

#include "QRVHybSplit.h"

class QRVDisconnection;

class QRV_EXPORT QRVHybDisconnect : public QRVHybBoolean {
 public:
  // With a target body, the result is made in it.
  QRVHybDisconnect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* cutter,
                   QRVBody* target = nullptr);
  ~QRVHybDisconnect() override;

  // 1 for every face of the region on the left of the cuts that border it, -1 for the other faces.
  int GetCorrespondingSide(const QRVFace* face) const;
  // Accepted and ignored.
  void SetQueryMode(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _target;
  std::unique_ptr<QRVDisconnection> _disconnection;
};

// A shell cut along wires or at vertices, each vertex splitting the edge that it is on.
QRV_EXPORT QRVHybDisconnect* QRVCreateTopDisconnectShell(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* shell, QRVBody* cutter);
// A wire with more edges: cut at the vertices, or where the cutter meets it.
QRV_EXPORT QRVHybDisconnect* QRVCreateTopDisconnectWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                        QRVBody* wire, QRVBody* vertices);
// The same, with the result made in the empty body given.
QRV_EXPORT QRVHybDisconnect* QRVCreateTopDisconnect(QRVGeoFactory* factory, QRVTopData* topData,
                                                    QRVBody* wire, QRVBody* target, QRVBody* cutter);

// A shell cut along wires into one body for each region, in the order of their first faces; exactly one
// body, which shares the shell's domains, when the wires separate nothing.
class QRV_EXPORT QRVHybSplitByWires : public QRVHybBoolean {
 public:
  QRVHybSplitByWires(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shell, QRVBody* wires);
  // The first region's body is also the result.
  const QRVListPtrQRVBody& GetResultBodies() const { return _bodies; }

 protected:
  int RunOperator() override;

 private:
  QRVListPtrQRVBody _bodies;
};

QRV_EXPORT QRVHybSplitByWires* QRVCreateSplitShellByWires(QRVGeoFactory* factory, QRVTopData* topData,
                                                          QRVBody* shell, QRVBody* wires);
