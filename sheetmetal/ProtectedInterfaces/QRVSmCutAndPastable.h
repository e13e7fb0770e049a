// Base of the paste post-processing of sheet-metal features: a pasted feature needs a part with
// sheet-metal parameters, gives that part both views when it lacks them, and re-links its copies of the
// part's parameters; derived features add their own checks.
#pragma once

#include "QRVICutAndPastable.h"

class QRV_EXPORT QRVSmCutAndPastable : public QRVMmrCCPPostProcessAdaptor {
  QRV_CLASS(QRVSmCutAndPastable, QRVMmrCCPPostProcessAdaptor)
 public:
  // Nothing for an undone paste or a move. Otherwise, once the part is checked: just after the paste
  // the part gets its views and the feature's attributes are re-linked; after the update the derived
  // check runs. A failure that carries an error is thrown again; a plain one is returned.
  HRESULT PostProcessPaste(const QRVCCPAssociations& associations, const QRVString& format, Moment moment,
                           PasteContext context) override;
  // The code of the feature's attribute manager, 0 for a feature that has none.
  virtual HRESULT UpdateAttributes();
  virtual HRESULT PostPasteHook() { return S_OK; }
  virtual HRESULT CheckAfterUpdate() { return S_OK; }
  // inPart is set when the feature lies in a part; a part without sheet-metal parameters is then a
  // failure that carries "QRVBendoraInputError_ERR_0050".
  virtual HRESULT CheckSheetMetalParameters(unsigned char& inPart);

 protected:
  // A part with fewer than two views gets the folded and the flat one, the folded one current.
  HRESULT InsertView();
};
