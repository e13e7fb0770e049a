// The two limits between which a cut-out's shape operator sweeps its profile: for each, how it is bounded,
// its offset, what limits it (a geometry, or cells of a body) and how a limiting face propagates.
#pragma once

#include <optional>

#include "QRVBody.h"
#include "QRVList.h"
#include "QRVTopLimits.h"

class QRVGeometry;

class QRV_EXPORT QRVSmCutOutLimitInputs {
 protected:
  // Both limits start with the same type; the other fields start empty.
  explicit QRVSmCutOutLimitInputs(QRVTopLimitType type) : _StartLimitType(type), _EndLimitType(type) {}

  // which: QrvStartLimit or QrvEndLimit; any other value is ignored.
  void SetLimitInputs(QRVTopLimit which, QRVTopLimitType type, double offset, const QRVListPtrQRVCell& cells,
                      QRVBody* body, QRVTopPropagationType propagation);
  void SetLimitInputs(QRVTopLimit which, QRVTopLimitType type, double offset, QRVGeometry* geometry,
                      QRVBody* body, QRVTopPropagationType propagation);

  int _StartLimitType;
  int _EndLimitType;
  double _StartOffset = 0.0;
  double _EndOffset = 0.0;
  QRVGeometry* _StartLimitGeometry = nullptr;
  QRVGeometry* _EndLimitGeometry = nullptr;
  QRVListPtrQRVCell _StartLimitCells;
  QRVListPtrQRVCell _EndLimitCells;
  QRVBody* _StartLimitBody = nullptr;
  QRVBody* _EndLimitBody = nullptr;
  int _StartPropagationType = QrvPropagSingle;
  int _EndPropagationType = QrvPropagSingle;

 private:
  // The fields of one limit.
  struct Fields {
    int& type;
    double& offset;
    QRVGeometry*& geometry;
    QRVListPtrQRVCell& cells;
    QRVBody*& body;
    int& propagation;
  };
  // Those of the start limit for QrvStartLimit, of the end limit for QrvEndLimit; none for another value.
  std::optional<Fields> Of(QRVTopLimit which);
  // The fields that every limit has, whatever limits it.
  static void SetBounds(const Fields& limit, QRVTopLimitType type, double offset, QRVBody* body,
                        QRVTopPropagationType propagation);
};
