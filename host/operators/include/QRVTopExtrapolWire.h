// Extensions of wires at their free ends, and shortest wires on a support.
//
// An extended wire keeps its direction and its edges, and so shares its other end vertex with the input.
// Each added stretch is a new edge, created from the end vertex it goes on from, and so is the new end
// vertex. On a support the extension stays on its faces, goes from one face into the next with the angle it
// makes with their common edge, is cut at every edge and lies on the cells it is cut by.
#pragma once

#include <vector>

#include "QRVTopOperator.h"

class QRVVertex;

class QRV_EXPORT QRVTopExtrapolWireOpe : public QRVTopOperator {
 public:
  QRVTopExtrapolWireOpe(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                        QRVBody* support = nullptr);

  // Goes on from that end of the wire by a length, which may be 0, and on a support no farther than its
  // border.
  void SetExtrapolation(QRVVertex* vertex, double length);
  // Goes on up to the first meeting with the limit, which must come; an end already on it stays.
  void SetExtrapolation(QRVVertex* vertex, QRVBody* limit);
  // 1, the default, goes on along the tangent; 2 goes on along the end edge's own curve, keeping its
  // curvature, and on a support straight on once it has left the end's face.
  void SetContinuityType(int type) { _continuity = type; }

 protected:
  int RunOperator() override;

 private:
  struct Request {
    QRVVertex* vertex;
    double length;
    QRVBody* limit;
  };
  QRVBody* _wire;
  QRVBody* _support;
  std::vector<Request> _requests;
  int _continuity = 1;
};

QRV_EXPORT QRVTopExtrapolWireOpe* QRVCreateTopExtrapolWireOpe(QRVGeoFactory* factory,
                                                              const QRVTopData* topData, QRVBody* wire,
                                                              QRVBody* support = nullptr);

// The tangent form, without a support.
class QRV_EXPORT QRVWireExtrapolationOp : public QRVTopExtrapolWireOpe {
 public:
  QRVWireExtrapolationOp(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire)
      : QRVTopExtrapolWireOpe(factory, topData, wire) {}
};

QRV_EXPORT QRVWireExtrapolationOp* QRVCreateWireExtrapolationOp(QRVGeoFactory* factory,
                                                                const QRVTopData* topData, QRVBody* wire);

// Every free end of the wires goes straight on, across the faces of the shell, up to its border. An end
// already on the border stays as it is. A path that never reaches the border is an error.
class QRV_EXPORT QRVExtrapolOpWireOnShell : public QRVTopOperator {
 public:
  QRVExtrapolOpWireOnShell(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wires, QRVBody* shell);
  // Accepted and ignored.
  void SetExtrapolOption(int) {}

 protected:
  int RunOperator() override;

 private:
  QRVBody* _wires;
  QRVBody* _shell;
};

QRV_EXPORT QRVExtrapolOpWireOnShell* QRVCreateExtrapolOpWireOnShell(QRVGeoFactory* factory,
                                                                    const QRVTopData* topData, QRVBody* wires,
                                                                    QRVBody* shell);

// The shortest wire on the support from the first point to the second, or null when there is none that
// stays on the support. Its cells are created from the two vertices.
class QRV_EXPORT QRVTopGeodesicPtPt : public QRVTopOperator {
 public:
  QRVTopGeodesicPtPt(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first, QRVBody* second,
                     QRVBody* support);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _points[2];
  QRVBody* _support;
};

QRV_EXPORT QRVTopGeodesicPtPt* QRVCreateTopGeodesicPtPt(QRVGeoFactory* factory, const QRVTopData* topData,
                                                        QRVBody* first, QRVBody* second, QRVBody* support);
