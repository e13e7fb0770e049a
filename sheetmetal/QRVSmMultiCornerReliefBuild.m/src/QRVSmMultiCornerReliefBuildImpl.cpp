// The build extensions of the multi corner relief: each view extension runs one view build on the
// feature it extends and throws the update error that the build leaves.
#include "QRVSmMultiCornerReliefBuildImpl.h"

#include "QRVDictionary.h"
#include "QRVSmMultiCornerReliefBuild.h"
#include "QRVZLPSpecObject.h"

// The type names of the two extensions have to match those in the start-up names that the factory
// instantiates, or the new feature's extensions would not find these builds.
QRV_BOA(QRVIBuild, QRVSmMultiCornerReliefBuildImpl, "QRVSmMultiCornerRelief");
QRV_BOA(QRVIBuild, QRVSmMultiCornerReliefExtensionFDBuildImpl, "QRVSmMultiCornerReliefExtFD");
QRV_BOA(QRVIBuild, QRVSmMultiCornerReliefExtensionFPBuildImpl, "QRVSmMultiCornerReliefExtFP");

HRESULT QRVSmMultiCornerReliefBuildImpl::Build() { return S_OK; }

HRESULT QRVSmMultiCornerReliefExtensionBuildAdaptor::Build() {
  QRVMfErrUpdate_var error;
  const HRESULT built = BuildView(error);
  // With an error set, control leaves by the throw and the status is not returned; a failing
  // status comes back to the caller only when no error was left.
  if (error) error->Throw(QRV_HERE);
  return built;
}

QRVISpecObject_var QRVSmMultiCornerReliefExtensionBuildAdaptor::ExtendedFeature() {
  QRVISpecObject_var feature;
  void* out = nullptr;
  if (GetImpl() &&
      SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

namespace {

// View is one of the two adaptors. The build object lives for this call alone, so its error is
// handed over before it is destroyed.
template <class View>
HRESULT BuildWith(const QRVISpecObject_var& feature, QRVMfErrUpdate_var& error) {
  View build(feature);
  const HRESULT built = build.Run();
  error = build.GetError();
  return built;
}

}  // namespace

HRESULT QRVSmMultiCornerReliefExtensionFDBuildImpl::BuildView(QRVMfErrUpdate_var& error) {
  return BuildWith<QRVSmMultiCornerReliefFDBuildAdaptor>(ExtendedFeature(), error);
}

HRESULT QRVSmMultiCornerReliefExtensionFPBuildImpl::BuildView(QRVMfErrUpdate_var& error) {
  return BuildWith<QRVSmMultiCornerReliefFPBuildAdaptor>(ExtendedFeature(), error);
}
