/*
 * Runs one feature's build: clears its old update error and transformations, then either empties
 * its views when it is inactive or builds the folded and flat views through one shared
 * transaction. Steps that fail throw inside a QRVProtect block, which turns the error into the
 * code that Build hands back. The feature handle is dropped once a build has run, so an object
 * serves for a single build.
 */
#include "QRVAssert.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVIZLPViewBuilds.h"
#include "QRVMecModServices.h"
#include "QRVNaming.h"
#include "QRVSmFailure.h"
#include "QRVZLPBuildAdaptor.h"
#include "QRVZLPBuildData.h"
#include "QRVZLPTransformation.h"

namespace {

// What the base component answers about a view: 0 active, 1 inactive.
constexpr int ViewActive = 0;
constexpr int ViewInactive = 1;
// The failure of a view build that names none.
constexpr const char* ViewFailedKey = "QRVZLP_ERR_0000";

[[noreturn]] void ThrowNoFeature() {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001", QRV_HERE));
  // A call the compiler sees as final lets it know that none returns.
  error->QRVError::Throw(QRV_HERE);
}

// Runs one of the component's storage queries for a view. The raw pointer is adopted, so the
// reference it came with is released with the handle. Each call overwrites code, which the caller
// must test before the next one.
template <class Interface>
QRVHandle<Interface> Ask(const QRVIZLPBaseComponent_var& component,
                         HRESULT (QRVIZLPBaseComponent::*query)(const QRVInterfaceId&, void**, const char*),
                         const char* view, HRESULT& code) {
  void* out = nullptr;
  code = (component.Get()->*query)(Interface::ClassId(), &out, view);
  QRVHandle<Interface> answer;
  answer.Adopt(static_cast<Interface*>(out));
  return answer;
}

}  // namespace

l_QRVZLPBuild::l_QRVZLPBuild(QRVBaseUnknown* feature) : _feature(feature) {}

QRVError_var l_QRVZLPBuild::MakeError(HRESULT code) {
  QRV_ASSERT(FAILED(code));
  // The pending error is taken before it is cleared; in the other order there would be nothing
  // left to return.
  QRVError_var error = QRVError::QRVGetLastError(QRVSmNamed(code, ViewFailedKey, QRV_HERE));
  QRVError::QRVCleanLastError();
  return error;
}

HRESULT l_QRVZLPBuild::Build() {
  const QRVIZLPFlatBuild_var flatBuild = _feature;
  const QRVIZLPDefault3DBuild_var foldedBuild = _feature;
  // Without a folded build nothing is cleared or built and the answer is success. A flat build on
  // its own is not expected.
  if (!foldedBuild) {
    QRV_ASSERT(!flatBuild);
    return S_OK;
  }
  const QRVIUpdateError_var updateError = _feature;
  const QRVIZLPTransformation_var transformation = _feature;
  const QRVIMechanicalProperties_var properties = _feature;

  bool deactivated = false;
  HRESULT code = QRVProtect(
      [&] {
        if (!_feature) ThrowNoFeature();
        // Done before the inactive test, so an inactive feature does not keep the error or
        // transformations of an earlier build either.
        updateError->UnsetUpdateError();
        transformation->ResetTransformations();
        deactivated = properties->IsInactive() != 0;
        if (deactivated)
          if (const QRVError_var error = BuildDeactivated(0)) error->Throw(QRV_HERE);
        return S_OK;
      },
      QRV_HERE);
  // An inactive feature ends here with S_OK, since BuildViews would fill the views that were just
  // emptied.
  if (FAILED(code) || deactivated) {
    _feature = nullptr;
    return code;
  }
  code = BuildViews();
  _feature = nullptr;
  return code;
}

// The current view is built first; an inactive flat view leaves both views as a deactivated feature's.
HRESULT l_QRVZLPBuild::BuildViews() {
  const QRVIZLPBaseComponent_var component = _feature;
  // Lives until this method returns, so what the first view build adds can be fetched by the
  // second.
  QRVZLPFeatureBuildTransaction transaction(QRVISpecObject_var(_feature.Get()));
  const QRVIZLPSoftConfiguration_var softConfiguration = _feature;
  const QRVIZLPFlatBuild_var flatBuild = _feature;
  const QRVIZLPDefault3DBuild_var foldedBuild = _feature;
  const QRVIZLPTransformation_var transformation = _feature;

  return QRVProtect(
      [&] {
        // Turns a failed code into a thrown error, which leaves the block at once.
        // StoreConfiguration is therefore reached only when no step before it has failed.
        const auto check = [this](HRESULT step) {
          if (FAILED(step)) MakeError(step)->Throw(QRV_HERE);
        };
        const auto deactivate = [this] {
          if (const QRVError_var error = BuildDeactivated(0)) error->Throw(QRV_HERE);
        };
        const QRVString view = component->GetPartView();
        if (view.IsEmpty()) check(E_FAIL);
        if (view == QRVFoldedView) {
          check(foldedBuild->Build(transaction));
          if (flatBuild) {
            const int flat = component->TestViewActive(QRVFlatView);
            // The answer is a view state or a failure code: 0 goes on to build the flat view, 1
            // empties both views, including the folded one built just above, and a negative value
            // is thrown.
            if (flat < 0) check(flat);
            if (flat == ViewActive) {
              check(flatBuild->Build(transaction));
              check(transformation->UpdateTransformations(0, 0));
            } else if (flat == ViewInactive) {
              deactivate();
            }
          }
        } else if (view == QRVFlatView) {
          // The flat view is current, so it is built when it is active.
          if (component->TestViewActive(QRVFlatView) != ViewActive) {
            // Nothing has been built yet on this path, so the views are only emptied and the
            // configuration stored.
            deactivate();
          } else {
            // The flat build runs first here, so the folded build can use its transaction items;
            // in the branch above it is the other way round.
            check(flatBuild->Build(transaction));
            check(foldedBuild->Build(transaction));
            // Build reset the transformations, and they are filled again only after both view
            // builds have succeeded.
            check(transformation->UpdateTransformations(0, 0));
          }
        } else {
          check(E_FAIL);
        }
        softConfiguration->StoreConfiguration(false);
        return S_OK;
      },
      QRV_HERE);
}

// Empties the shapes of both views, then their results. Errors thrown inside are caught and
// returned as a handle that is empty on success, so the caller has to throw it itself.
QRVError_var l_QRVZLPBuild::BuildDeactivated(int) {
  const QRVIZLPBaseComponent_var component = _feature;
  QRVError_var error;
  try {
    if (!component) ThrowNoFeature();
    HRESULT code = S_OK;
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const auto shape = Ask<QRVISpecObject>(component, &QRVIZLPBaseComponent::GetShape, view, code);
      if (FAILED(code)) MakeError(code)->Throw(QRV_HERE);
      if (const QRVIMfScopeAccess_var scope = shape) scope->EmptyScope();
    }
    const bool keepsResult = QRVMecModServices::GetSolidDeactivateWithResult(_feature.Get());
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const auto result = Ask<QRVISpecObject>(component, &QRVIZLPBaseComponent::GetResult, view, code);
      if (FAILED(code)) MakeError(code)->Throw(QRV_HERE);
      const QRVIMfScopeAccess_var scope = result;
      // A result that gives no scope access is passed over, and the loop goes on with the next
      // view.
      if (!scope) continue;
      scope->EmptyScope();
      // With this setting each emptied result takes over the scope of the input of the same view;
      // otherwise it stays empty.
      if (!keepsResult) continue;
      const auto input = Ask<QRVISpecObject>(component, &QRVIZLPBaseComponent::GetInput, view, code);
      // A failed takeover is flushed and does not fail the deactivation.
      const HRESULT passed = QRVProtect([&] { return scope->TakeOverScope(input.Get()); }, QRV_HERE);
      if (FAILED(passed))
        if (const QRVError_var ignored = QRVError::QRVGetLastError(passed)) ignored->Flush();
    }
  } catch (const QRVException& caught) {
    error = caught.Error();
  }
  return error;
}
