// A square about the crossing of the bend axes, its sides along them, in the plane of the supports turned
// over.
#include "QRVSmSquareCornerReliefOperator.h"

namespace {
// Both constructors and the loader use this one identifier, so an operator made for replay carries
// the same one as an operator made for a new relief.
constexpr char operatorId[] = "QRVSmSquareCornerReliefOperator";
}

// Takes no length: on the load path the size comes from ReadInputValues.
QRVSmSquareCornerReliefOperator::QRVSmSquareCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmSquareCornerReliefOperator::QRVSmSquareCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, double length, double thickness, QRVMapTransformationMode mode)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData, support, bendingCells, kFactors, thickness,
                                              mode),
      _length(length) {
  SetOperatorId(operatorId);
}

QRVSmSquareCornerReliefOperator::~QRVSmSquareCornerReliefOperator() = default;

HRESULT QRVSmSquareCornerReliefOperator::GetCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane) {
  return ComputeFlatCenterAndPlane(center, plane);
}

// Leaves shape null when the plane or the bend axes can't be computed, and returns that failure
// code unchanged.
HRESULT QRVSmSquareCornerReliefOperator::CreateShape(QRVKBWJournalList*, QRVBody*& shape) {
  shape = nullptr;
  QRVMathPlane plane;
  QRVListValQRVMathLine axes;
  const HRESULT code = ComputeShapePlane(plane, axes);
  if (FAILED(code)) return code;
  // The square is built with no journal, and the run's journal parameter is left unnamed, so
  // nothing about its making is reported from here.
  QRVTopData silent(GetSoftwareConfiguration(), nullptr);
  return CreateSquare(silent, _length, plane, axes, shape);
}

void QRVSmSquareCornerReliefOperator::Dump(QRVKBWOutput& output) {
  DumpCenteredRelief(output, "Square Length ", _length, "Square Center ");
}

// The circle and the square share their record: the size after the single operator's values.
void QRVSmSquareCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  // The null stands for an optional second value that a square does not have. ReadInputValues
  // passes null in the same place, and the two must change together or the record is read out of
  // step.
  WriteSizeValues(stream, _length, nullptr);
}

// Takes the length back through the counterpart of WriteSizeValues, with the stream's version
// passed on.
void QRVSmSquareCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  ReadSizeValues(stream, version, _length, nullptr);
}

QRVSmSquareCornerReliefOperator* QRVLoadQRVSmSquareCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                        short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmSquareCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmSquareCornerReliefOperator(factory, topData);
      });
}
