// Math values on binary streams: their coordinates as doubles, in a fixed order.
#pragma once

#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVMathStream.h"
#include "QRVMathTransformation.h"

// x, y, z.
QRV_EXPORT void QRVWritePoint(QRVMathStream& stream, const QRVMathPoint& point);
QRV_EXPORT void QRVReadPoint(QRVMathStream& stream, QRVMathPoint& point);
QRV_EXPORT void QRVWriteVector(QRVMathStream& stream, const QRVMathVector& vector);
QRV_EXPORT void QRVReadVector(QRVMathStream& stream, QRVMathVector& vector);
// The origin, then the first and second directions.
QRV_EXPORT void QRVWritePlane(QRVMathStream& stream, const QRVMathPlane& plane);
QRV_EXPORT void QRVReadPlane(QRVMathStream& stream, QRVMathPlane& plane);
// The origin, then the three directions; the hand is kept.
QRV_EXPORT void QRVWriteAxis(QRVMathStream& stream, const QRVMathAxis& axis);
QRV_EXPORT void QRVReadAxis(QRVMathStream& stream, QRVMathAxis& axis);
// The twelve coefficients, row by row with the translation last in each row.
QRV_EXPORT void QRVWriteTransformation(QRVMathStream& stream, const QRVMathTransformation& transformation);
QRV_EXPORT void QRVReadTransformation(QRVMathStream& stream, QRVMathTransformation& transformation);
