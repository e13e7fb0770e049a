// Lay-down: records where a body already lies on a support (a wire, a skin or a solid). Nothing moves.
//
// The result is a new body of new cells on the input's own curves, with the input's directions, whose
// edges are cut where they cross the support's edges or pass its vertices, and nowhere else. Each edge
// and each vertex is linked to its lowest-dimension carrier, the edge with a p-curve there; parts off the
// support are dropped, so a circle over a border comes back open and a line across a hole as two wires.
// Domains keep their order, a closed wire that fits stays closed, two pieces of an edge that meet at a
// cut share the vertex there and stay in one wire, and the two pieces that meet at a closed wire's start
// form one wire. When nothing is left, the result is null and nothing is thrown.
//
// Each laid edge, and each laid vertex of the input, gets a 21 from its source followed by its carriers;
// a new end made by clipping comes from the source edge and its carrier.
#pragma once

#include "QRVFace.h"
#include "QRVHybProject.h"
#include "QRVTopOperator.h"
#include "QRVZLPTopOperator.h"

class QRVEdge;

class QRV_EXPORT QRVLayDownOperator : public QRVTopOperator {
 public:
  // The mode is accepted and ignored.
  QRVLayDownOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* support,
                     int mode = 1);

  // 0.001 by default.
  void SetTolerance(double tolerance) { _tolerance = tolerance; }
  // Restricts the support to these faces with their edges and vertices.
  void SetCoveredFaces(const QRVListPtrQRVFace& faces) { _covered = faces; }
  // 2 links a cell to every distinct coincident carrier; 1 to one, the face that continues the previous
  // edge's.
  void SetCarrierMode(int mode) { _carrierMode = mode; }
  // 402 when the whole body was laid, 401 otherwise.
  int GetAnalysis() const { return _analysis; }

  enum Analysis { PartlyLaid = 401, WhollyLaid = 402 };

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVBody* _support;
  double _tolerance = 0.001;
  QRVListPtrQRVFace _covered;
  int _carrierMode = 2;
  int _analysis = PartlyLaid;
};

QRV_EXPORT QRVLayDownOperator* QRVCreateTopLayDown(QRVGeoFactory* factory, const QRVTopData* topData,
                                                   QRVBody* body, QRVBody* support);
// The lay-down as a projection: SetCoveredFaces restricts the support to those faces with their edges
// and vertices.
class QRV_EXPORT QRVTopPoseSur : public QRVHybProject {
 public:
  QRVTopPoseSur(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* support,
                double tolerance);
  void SetTolerance(double tolerance) { _tolerance = tolerance; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVBody* _support;
  double _tolerance;
};

// Given a tolerance; the option is ignored.
QRV_EXPORT QRVHybProject* QRVCreateTopPoseSur(QRVGeoFactory* factory, const QRVTopData* topData,
                                              QRVBody* body, QRVBody* support, double tolerance = 0.001,
                                              int option = 0);

// The lay-down as a QRVZLPTopOperator, with the tolerance sqrt(3) x 0.001. Mode 2 links a cell to every
// support face where faces overlap; mode 1 to one, preferring the face that continues the previous
// edge's.
class QRV_EXPORT QRVZLPTopProject : public QRVZLPTopOperator {
 public:
  QRVZLPTopProject(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body, QRVBody* support);
  void SetMode(int mode);
};

QRV_EXPORT QRVZLPTopProject* QRVCreateZLPTopProject(QRVGeoFactory* factory, QRVTopData& topData,
                                                    QRVBody* body, QRVBody* support);

// The edge of the input from which a laid edge was made, or null.
QRV_EXPORT QRVEdge* QRVLaidSourceOf(const QRVEdge& laid);
