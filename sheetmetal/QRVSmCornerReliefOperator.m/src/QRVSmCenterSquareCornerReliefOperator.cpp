// A square about a given centre: the bend axes still give the plane and the directions of its sides.
#include "QRVSmCenterSquareCornerReliefOperator.h"

namespace {
// Turns the square operator into one whose centre is an input, while the bend axes go on giving
// the plane and the side directions. ComputeCenterAndPlane runs the axis computation in full and
// then puts _center in place of the centre it found. The centre is also written and read behind
// the side length, so a replayed operator gets both from its record.
constexpr char operatorId[] = "QRVSmCenterSquareCornerReliefOperator";
}

QRVSmCenterSquareCornerReliefOperator::QRVSmCenterSquareCornerReliefOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmSquareCornerReliefOperator(factory, topData) {
  // Has to follow the base constructor, which sets the plain square's id.
  SetOperatorId(operatorId);
}

QRVSmCenterSquareCornerReliefOperator::QRVSmCenterSquareCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, double length, const QRVMathPoint& center, double thickness,
    QRVMapTransformationMode mode)
    : QRVSmSquareCornerReliefOperator(factory, topData, support, bendingCells, kFactors, length, thickness,
                                      mode),
      _center(center) {
  SetOperatorId(operatorId);
}

QRVSmCenterSquareCornerReliefOperator::~QRVSmCenterSquareCornerReliefOperator() = default;

HRESULT QRVSmCenterSquareCornerReliefOperator::ComputeCenterAndPlane(QRVBody* body,
                                                                     const QRVListPtrQRVCell& cells,
                                                                     QRVMathPoint& center,
                                                                     QRVMathPlane& plane,
                                                                     QRVListValQRVMathLine& axes) {
  // Plane and axes are both needed from this call, so a given centre does not spare it: where it
  // fails, the operator fails too.
  const HRESULT code = ComputeAxesCenterAndPlane(body, cells, center, plane, axes);
  // Must come after the call, which receives the same variable for the crossing of the axes and
  // would overwrite the given point.
  center = _center;
  return code;
}

// The centred circle and the centred square share their record: the size, then the centre.
void QRVSmCenterSquareCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  WriteSizeValues(stream, _length, &_center);
}

// The length is read before the centre, in the order WriteInputValues passes them.
void QRVSmCenterSquareCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  ReadSizeValues(stream, version, _length, &_center);
}

QRVSmCenterSquareCornerReliefOperator* QRVLoadQRVSmCenterSquareCornerReliefOperator(QRVKBWStream& stream,
                                                                                    void*, short version) {
  // The short constructor in the lambda leaves length and centre to ReadInputValues.
  return QRVSmInternalTopoOperator::Load<QRVSmCenterSquareCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCenterSquareCornerReliefOperator(factory, topData);
      });
}
