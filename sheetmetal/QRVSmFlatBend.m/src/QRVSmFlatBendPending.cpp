// The steps of the flat bend's worker whose algorithms are not in the library yet: each says what is
// missing and fails.
#include "QRVError.h"
#include "QRVSmFlatBendTools.h"

HRESULT QRVSmFlatBendTools::CreateFlatBends() { return QRV_NOT_YET("bend zones of a flat bend"); }

HRESULT QRVSmFlatBendTools::CreateReliefIfNecessary(unsigned char& done) {
  done = 0;
  return QRV_NOT_YET("reliefs of a flat bend");
}

HRESULT QRVSmFlatBendTools::TrimByThick(unsigned char, unsigned char) {
  return QRV_NOT_YET("the cut of a flat bend through the thickness");
}

HRESULT QRVSmFlatBendTools::ModifyFPShapeJournal() {
  return QRV_NOT_YET("the shape journal of a flat bend with several axes");
}

HRESULT QRVSmFlatBendTools::MarkMobileBTL(const QRVGeometry_var&, const int&) {
  return QRV_NOT_YET("marks of mobile bend limit lines");
}

HRESULT QRVSmFlatBendTools::MarkMobileBTL(const QRVSmMobileBTL*) {
  return QRV_NOT_YET("marks of mobile bend limit lines");
}

HRESULT QRVSmFlatBendTools::ReadMobileBTLs(const QRVGeometry_var&, const QRVBody_var&,
                                           QRVListPtrQRVSmMobileBTL&, QRVRawCollQRVLONG32&) {
  return QRV_NOT_YET("records of mobile bend limit lines");
}

HRESULT QRVSmFlatBendTools::GetMarkedMobileBTLDiezele(const QRVGeometry_var&, int& tag) {
  tag = 0;
  return QRV_NOT_YET("marks of mobile bend limit lines");
}

HRESULT QRVSmFlatBendTools::CreateLocalTransformations() {
  return QRV_NOT_YET("local transformations of a flat bend");
}

HRESULT QRVSmFlatBendTools::ComputeTransformationsV2() {
  return QRV_NOT_YET("transformations of a flat bend");
}

HRESULT QRVSmFlatBendTools::FindFixedAndMobileFaces() {
  return QRV_NOT_YET("fixed and mobile faces of a flat bend");
}

HRESULT QRVSmFlatBendTools::ComputeGlobalTransformations(const bool&) {
  return QRV_NOT_YET("global transformations of a flat bend");
}

HRESULT QRVSmFlatBendTools::ComputeFixedSideDirection(const QRVListPtrQRVBody&, QRVMathDirection&) {
  return QRV_NOT_YET("the fixed-side direction of a flat bend");
}
