/*
 * Declares the hole type with its profile attribute while static objects are initialised, and
 * looks up that attribute's key on a given object.
 */
#include "QRVKeySetPartDesign.h"

#include "QRVStartUps.h"

namespace {

constexpr const char* HoleProfile = "HoleProfile";

const bool partDesignTypes = [] {
  QRVStartUpTable::Declare({.type = QRVPartDesignHoleType,
                            .parent = "QRVMfSolidFeature",
                            .attributes = {{HoleProfile, tk_specobject, sp_IN}}});
  return true;
}();

}  // namespace

QRVISpecAttrKey_var QRVKeySetPartDesign::GetKeyHoleProfile(QRVISpecAttrAccess* access) {
  return access ? access->GetAttrKey(HoleProfile) : QRVISpecAttrKey_var();
}
