// A circle about a given centre: the bend axes play no part, the plane is the supports'.
#include "QRVSmCenterCircleCornerReliefOperator.h"

namespace {
// Turns the circle operator into one whose centre is an input: the centre is kept in _center,
// returned by ComputeCenterAndPlane, and written and read behind the radius. Everything else, the
// building of the circle included, comes from the base class. Both constructors and the loader use
// the id below, so a stored record and the operator built from it carry the same name.
constexpr char operatorId[] = "QRVSmCenterCircleCornerReliefOperator";
}

QRVSmCenterCircleCornerReliefOperator::QRVSmCenterCircleCornerReliefOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmCircleCornerReliefOperator(factory, topData) {
  // The base constructor has already set the plain circle's id, so this call has to come after it.
  SetOperatorId(operatorId);
}

QRVSmCenterCircleCornerReliefOperator::QRVSmCenterCircleCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, double radius, const QRVMathPoint& center, double thickness,
    QRVMapTransformationMode mode)
    : QRVSmCircleCornerReliefOperator(factory, topData, support, bendingCells, kFactors, radius, thickness,
                                      mode),
      _center(center) {
  SetOperatorId(operatorId);
}

QRVSmCenterCircleCornerReliefOperator::~QRVSmCenterCircleCornerReliefOperator() = default;

// The axes parameter has no name because it is left as it came: a caller gets no bend axes from
// this override. The centre is set even when the plane fails, so the returned code has to be
// checked before either is used.
HRESULT QRVSmCenterCircleCornerReliefOperator::ComputeCenterAndPlane(QRVBody* body,
                                                                     const QRVListPtrQRVCell& cells,
                                                                     QRVMathPoint& center,
                                                                     QRVMathPlane& plane,
                                                                     QRVListValQRVMathLine&) {
  center = _center;
  return GetSupportPlane(body, cells, plane);
}

// The centred circle and the centred square share their record: the size, then the centre.
void QRVSmCenterCircleCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  WriteSizeValues(stream, _radius, &_center);
}

void QRVSmCenterCircleCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  ReadSizeValues(stream, version, _radius, &_center);
}

QRVSmCenterCircleCornerReliefOperator* QRVLoadQRVSmCenterCircleCornerReliefOperator(QRVKBWStream& stream,
                                                                                    void*, short version) {
  // The lambda uses the short constructor, which sets no radius and no centre; both have to come
  // from the record through ReadInputValues.
  return QRVSmInternalTopoOperator::Load<QRVSmCenterCircleCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCenterCircleCornerReliefOperator(factory, topData);
      });
}
