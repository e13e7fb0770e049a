/*
 * Gives fixed answers to the questions asked about a feature to be patterned, whatever the view:
 * trim by thickness, shape laid on the body, and no to the other three. Each method writes its
 * output and then returns through Answered.
 */
#include "QRVSmFeatureToPatternAdapter.h"

#include "QRVError.h"

namespace {

// The single place that makes the return code, with no error object attached.
HRESULT Answered() { return QRVError::GetReturn(1, nullptr, nullptr, QRV_HERE); }

}  // namespace

HRESULT QRVSmFeatureToPatternAdapter::GetThickOperator(QRVZLPVueDefinitions, QRVSmThickOperatorType& type) {
  type = QRVSmThickOperatorTrimByThick;
  return Answered();
}

HRESULT QRVSmFeatureToPatternAdapter::GetDuplication(QRVZLPVueDefinitions, unsigned char& duplicate) {
  duplicate = 0;
  return Answered();
}

HRESULT QRVSmFeatureToPatternAdapter::GetRemoveUselessEdges(QRVZLPVueDefinitions, unsigned char& remove) {
  remove = 0;
  return Answered();
}

HRESULT QRVSmFeatureToPatternAdapter::GetZlpTransfoManagement(unsigned char& manage) {
  manage = 0;
  return Answered();
}

HRESULT QRVSmFeatureToPatternAdapter::IsShapeLaidOnBodyIN(QRVZLPVueDefinitions, unsigned char,
                                                          unsigned char& laidOn) {
  laidOn = 1;
  return Answered();
}
