// A circle about the crossing of the bend axes, in the plane of the supports turned over.
#include "QRVSmCircleCornerReliefOperator.h"

namespace {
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

HRESULT QRVSmCircleCornerReliefOperator::ComputeCenterAndPlane(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                               QRVMathPoint& center, QRVMathPlane& plane) {
  QRVListValQRVMathLine axes;
  return ComputeAxesCenterAndPlane(body, cells, center, plane, axes);
}

HRESULT QRVSmCircleCornerReliefOperator::GetCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane) {
  if (GetMapMode() != UnfoldToFold) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  GetSupportAndBendingCells(cells, body);
  return ComputeCenterAndPlane(body, cells, center, plane);
}

HRESULT QRVSmCircleCornerReliefOperator::CreateShape(QRVKBWJournalList*, QRVBody*& shape) {
  shape = nullptr;
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  HRESULT code = GetWorkingCells(cells, body);
  if (FAILED(code)) return code;
  QRVMathPoint center;
  QRVMathPlane plane;
  code = ComputeCenterAndPlane(body, cells, center, plane);
  if (FAILED(code)) return code;
  CenterPlaneOnPoint(center, plane);
  QRVTopData silent(GetSoftwareConfiguration(), nullptr);
  return CreateCircle(silent, _radius, plane, shape);
}

void QRVSmCircleCornerReliefOperator::Dump(QRVKBWOutput& output) {
  QRVSmSingleCornerReliefInternalOperator::Dump(output);
  output << "Circle Radius " << _radius << "\n";
  QRVMathPoint center;
  QRVMathPlane plane;
  if (FAILED(GetCenterAndPlane(center, plane))) {
    QRVError::TakePendingError();
    return;
  }
  SetCenterBody(center);
  DumpCenterAndPlane(output, "Circle Center ", center, plane);
}

// The circle and the square share their record: the size after the single operator's values.
void QRVSmCircleCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  WriteSizeValues(stream, _radius, nullptr);
}

void QRVSmCircleCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  ReadSizeValues(stream, version, _radius, nullptr);
}

QRVSmCircleCornerReliefOperator* QRVLoadQRVSmCircleCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                        short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCircleCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCircleCornerReliefOperator(factory, topData);
      });
}
