/*
 * Both lookups null the caller's map as well as the returned face, while resets and updates report
 * success and append to one log shared by all instances, which a test has to clear itself.
 */
#include "QRVTestFeatureMaps.h"

QRVFace* QRVTestFeatureMaps::FindTransformation(QRVFace*, QRVIMapTransformation*& map, int) {
  map = nullptr;
  return nullptr;
}

QRVFace* QRVTestFeatureMaps::FindTransformation(QRVCell*, QRVBody*, QRVIMapTransformation*& map, int) {
  map = nullptr;
  return nullptr;
}

HRESULT QRVTestFeatureMaps::ResetTransformations() {
  Log().push_back("reset");
  return S_OK;
}

HRESULT QRVTestFeatureMaps::UpdateTransformations(int first, int second) {
  Log().push_back("update " + std::to_string(first) + " " + std::to_string(second));
  return S_OK;
}

std::vector<std::string>& QRVTestFeatureMaps::Log() {
  static std::vector<std::string> log;
  return log;
}
