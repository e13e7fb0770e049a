/*
 * Writes vectors, points, planes, axes and transformations as plain runs of doubles and reads them
 * back. No tag or count goes with the values, so a reader must take them in the order its writer
 * put them, and a change to one needs the same change to the other. Points travel as offsets from
 * QRVMathO.
 */
#include "QRVMathStreaming.h"

void QRVWriteVector(QRVMathStream& stream, const QRVMathVector& vector) {
  for (int i = 0; i < 3; ++i) stream.WriteDouble(vector[i]);
}

void QRVReadVector(QRVMathStream& stream, QRVMathVector& vector) {
  double xyz[3];
  for (double& value : xyz) stream.ReadDouble(value);
  vector.SetCoord(xyz[0], xyz[1], xyz[2]);
}

void QRVWritePoint(QRVMathStream& stream, const QRVMathPoint& point) {
  QRVWriteVector(stream, point - QRVMathO);
}

void QRVReadPoint(QRVMathStream& stream, QRVMathPoint& point) {
  QRVMathVector position;
  QRVReadVector(stream, position);
  point = QRVMathO + position;
}

void QRVWritePlane(QRVMathStream& stream, const QRVMathPlane& plane) {
  QRVWritePoint(stream, plane.GetOrigin());
  QRVWriteVector(stream, plane.GetFirstDirection());
  QRVWriteVector(stream, plane.GetSecondDirection());
}

void QRVReadPlane(QRVMathStream& stream, QRVMathPlane& plane) {
  QRVMathPoint origin;
  QRVMathVector first, second;
  QRVReadPoint(stream, origin);
  QRVReadVector(stream, first);
  QRVReadVector(stream, second);
  // The normal is not in the stream; the two directions are enough to rebuild the plane.
  plane = QRVMathPlane(origin, first, second);
}

void QRVWriteAxis(QRVMathStream& stream, const QRVMathAxis& axis) {
  QRVWritePoint(stream, axis.GetOrigin());
  QRVWriteVector(stream, axis.GetFirstDirection());
  QRVWriteVector(stream, axis.GetSecondDirection());
  // The third direction is written too, because its sign tells a left-handed axis from a
  // right-handed one.
  QRVWriteVector(stream, axis.GetThirdDirection());
}

void QRVReadAxis(QRVMathStream& stream, QRVMathAxis& axis) {
  QRVMathPoint origin;
  QRVMathVector u, v, w;
  QRVReadPoint(stream, origin);
  QRVReadVector(stream, u);
  QRVReadVector(stream, v);
  QRVReadVector(stream, w);
  axis = QRVMathAxis(origin, u, v, w);
}

void QRVWriteTransformation(QRVMathStream& stream, const QRVMathTransformation& transformation) {
  // Three rows of four values, with the translation at indices 3, 7 and 11.
  double coefficients[12];
  transformation.GetCoef(coefficients);
  for (const double value : coefficients) stream.WriteDouble(value);
}

void QRVReadTransformation(QRVMathStream& stream, QRVMathTransformation& transformation) {
  double coefficients[12];
  for (double& value : coefficients) stream.ReadDouble(value);
  transformation.SetCoef(coefficients);
}
