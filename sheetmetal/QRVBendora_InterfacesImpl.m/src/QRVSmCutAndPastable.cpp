/*
 * Checks and prepares a sheet-metal feature after a paste. PostProcessPaste first requires
 * sheet-metal parameters on the part; before the update it then registers the views and refreshes
 * the attributes, and after the update it runs CheckAfterUpdate. A failure is thrown when an error
 * object can be found for its code, and returned otherwise.
 */
#include "QRVSmCutAndPastable.h"

#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageAttributes.h"
#include "QRVSmSMParameters.h"

namespace {

QRVISpecObject_var PartOf(QRVBaseUnknown* feature) {
  const QRVIMechanicalFeature_var mechanical(feature);
  return mechanical ? mechanical->GetPart() : nullptr;
}

}  // namespace

HRESULT QRVSmCutAndPastable::PostProcessPaste(const QRVCCPAssociations&, const QRVString&, Moment moment,
                                              PasteContext context) {
  if (context == UndoPaste || context == Move) return S_OK;
  unsigned char inPart = 0;
  HRESULT code = CheckSheetMetalParameters(inPart);
  // The flag, not the code, tells whether the feature has a part. Without one the check returns
  // S_OK and the paste goes on with no further work.
  if (!inPart) return code;
  if (SUCCEEDED(code)) {
    if (moment == BeforeUpdate) {
      InsertView();
      code = UpdateAttributes();
    } else if (moment == AfterUpdate) {
      code = CheckAfterUpdate();
    }
  }
  if (SUCCEEDED(code)) return code;
  if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Throw(QRV_HERE);
  return code;
}

HRESULT QRVSmCutAndPastable::UpdateAttributes() {
  const QRVISmManageAttributes_var manager(GetImpl());
  return manager ? manager->UpdateAttributes() : S_OK;
}

// The flag is set before the parameters are tested, so a part without them gives 1 together with a
// failure code, which PostProcessPaste then raises.
HRESULT QRVSmCutAndPastable::CheckSheetMetalParameters(unsigned char& inPart) {
  inPart = 0;
  const QRVISpecObject_var part = PartOf(GetImpl());
  if (!part) return S_OK;
  inPart = 1;
  if (QRVSmSMParameters(part).IsSheetMetalParameters()) return S_OK;
  const QRVError_var missing =
      QRVMake<QRVInternalError>("QRVBendoraInputError_ERR_0050", "QRVBendoraInputError");
  return QRVError::GetReturn(2, missing.Get(), nullptr, QRV_HERE);
}

HRESULT QRVSmCutAndPastable::InsertView() {
  return QRVProtect(
      [this] {
        const QRVIPrtPart_var part(PartOf(GetImpl()).Get());
        const QRVIMfViewManager_var views = part ? part->GetViewManager() : nullptr;
        // Two or more views count as already set up, and the current view is then left as it is.
        if (!views || views->ListViews().Size() >= 2) return S_OK;
        views->RegisterView(QRVFoldedView);
        views->RegisterView(QRVFlatView);
        views->SetCurrentView(QRVFoldedView);
        return S_OK;
      },
      QRV_HERE);
}
