// The maps that fold the bend zones: steps that the view builds call once the zones exist.
#include "QRVSmFlatBendTools.h"

HRESULT QRVSmFlatBendTools::CreateLocalTransformations() {
  return QRV_NOT_YET("the cylindrical map of each bend zone, bend by bend");
}

HRESULT QRVSmFlatBendTools::ComputeTransformationsV2() {
  return QRV_NOT_YET("the cylindrical maps of the bend zones, walked out from the fixed face");
}

HRESULT QRVSmFlatBendTools::FindFixedAndMobileFaces() {
  return QRV_NOT_YET("the fixed and mobile faces of the bends in the trimmed sheet");
}

HRESULT QRVSmFlatBendTools::ComputeGlobalTransformations(bool) {
  return QRV_NOT_YET("the maps of chains of bends from the fixed face");
}
