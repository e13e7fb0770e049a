// A circle about the crossing of the bend axes, in the plane of the supports turned over.
#include "QRVSmCircleCornerReliefOperator.h"

namespace {
// Builds a circular relief body from a radius and a plane that the base class computes from the
// bends. CreateShape gets the plane and hands it with the radius to CreateCircle;
// GetCenterAndPlane answers the same question for the flat state. The radius is the one input
// added here, and it is the one value that the record methods pass on.
constexpr char operatorId[] = "QRVSmCircleCornerReliefOperator";
}

QRVSmCircleCornerReliefOperator::QRVSmCircleCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCircleCornerReliefOperator::QRVSmCircleCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, double radius, double thickness, QRVMapTransformationMode mode)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData, support, bendingCells, kFactors, thickness,
                                              mode),
      _radius(radius) {
  SetOperatorId(operatorId);
}

QRVSmCircleCornerReliefOperator::~QRVSmCircleCornerReliefOperator() = default;

HRESULT QRVSmCircleCornerReliefOperator::GetCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane) {
  return ComputeFlatCenterAndPlane(center, plane);
}

// The journal argument is unnamed because the circle is not reported in it.
HRESULT QRVSmCircleCornerReliefOperator::CreateShape(QRVKBWJournalList*, QRVBody*& shape) {
  // Cleared before the first exit, so a failure leaves no stale body with the caller.
  shape = nullptr;
  QRVMathPlane plane;
  QRVListValQRVMathLine axes;
  // The axes are an output the call demands; a circle has no side directions, so they go unused
  // here.
  const HRESULT code = ComputeShapePlane(plane, axes);
  if (FAILED(code)) return code;
  // A null journal keeps the creation of the circle out of any journal, under the same software
  // configuration as the operator.
  QRVTopData silent(GetSoftwareConfiguration(), nullptr);
  return CreateCircle(silent, _radius, plane, shape);
}

void QRVSmCircleCornerReliefOperator::Dump(QRVKBWOutput& output) {
  DumpCenteredRelief(output, "Circle Radius ", _radius, "Circle Center ");
}

// The circle and the square share their record: the size after the single operator's values.
void QRVSmCircleCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  // The null pointer means a record without a centre; the operators with a given centre pass its
  // address instead. Reading has to make the same choice.
  WriteSizeValues(stream, _radius, nullptr);
}

void QRVSmCircleCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  ReadSizeValues(stream, version, _radius, nullptr);
}

QRVSmCircleCornerReliefOperator* QRVLoadQRVSmCircleCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                        short version) {
  // The radius is not set by the short constructor used here and has to come from the record.
  return QRVSmInternalTopoOperator::Load<QRVSmCircleCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCircleCornerReliefOperator(factory, topData);
      });
}
