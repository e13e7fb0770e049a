/*
 * Runs the letter and turns a thrown QRVException into a returned error; null means that nothing
 * was thrown, or that there is no letter.
 */
#include "QRVZLPTopOperator.h"

QRVZLPTopOperator::~QRVZLPTopOperator() = default;

QRVError_var QRVZLPTopOperator::Run() {
  if (!_letter) return nullptr;
  try {
    _letter->Run();
  } catch (const QRVException& thrown) {
    return QRVError_var(thrown.Error());
  }
  return nullptr;
}
