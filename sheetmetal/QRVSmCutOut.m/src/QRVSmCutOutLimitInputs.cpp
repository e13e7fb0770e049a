/*
 * Stores the inputs of the two limits of a cut-out for the operators that inherit them. Both
 * SetLimitInputs overloads pick the start or end set through Of, write the shared values with
 * SetBounds, then add their own cells or geometry.
 */
#include "QRVSmCutOutLimitInputs.h"

void QRVSmCutOutLimitInputs::SetLimitInputs(QRVTopLimit which, QRVTopLimitType type, double offset,
                                            const QRVListPtrQRVCell& cells, QRVBody* body,
                                            QRVTopPropagationType propagation) {
  if (const std::optional<Fields> limit = Of(which)) {
    SetBounds(*limit, type, offset, body, propagation);
    // Only the cells are replaced; a geometry given earlier through the other overload stays
    // stored beside them.
    limit->cells = cells;
  }
}

void QRVSmCutOutLimitInputs::SetLimitInputs(QRVTopLimit which, QRVTopLimitType type, double offset,
                                            QRVGeometry* geometry, QRVBody* body,
                                            QRVTopPropagationType propagation) {
  if (const std::optional<Fields> limit = Of(which)) {
    SetBounds(*limit, type, offset, body, propagation);
    limit->geometry = geometry;
  }
}

// The returned Fields refers to the members themselves, so an assignment through it, even through
// a const one, changes this object.
std::optional<QRVSmCutOutLimitInputs::Fields> QRVSmCutOutLimitInputs::Of(QRVTopLimit which) {
  if (which == QrvStartLimit)
    return Fields{_StartLimitType,  _StartOffset,    _StartLimitGeometry,
                  _StartLimitCells, _StartLimitBody, _StartPropagationType};
  if (which == QrvEndLimit)
    return Fields{_EndLimitType,  _EndOffset,    _EndLimitGeometry,
                  _EndLimitCells, _EndLimitBody, _EndPropagationType};
  return std::nullopt;
}

void QRVSmCutOutLimitInputs::SetBounds(const Fields& limit, QRVTopLimitType type, double offset,
                                       QRVBody* body, QRVTopPropagationType propagation) {
  limit.type = type;
  limit.offset = offset;
  limit.body = body;
  limit.propagation = propagation;
}
