/*
 * Answers design-table requests through a tie object that forwards each call to an implementation
 * it holds. Only GetDTParameters is redefined here; the other two operations come from
 * QRVGiveDTProperties.
 */
#include "QRVSmGiveDTProperties.h"

#include "QRVDictionary.h"

// Fails without touching the list, so the caller keeps whatever it passed in.
HRESULT QRVSmGiveDTProperties::GetDTParameters(QRVListValQRVBaseUnknown_var&) { return E_FAIL; }

namespace {
// Forwards the interface, operation by operation, to the implementation.
class QRVSmGiveDTPropertiesTie : public virtual QRVIGiveDTProperties {
  QRV_CLASS(QRVSmGiveDTPropertiesTie, QRVBaseUnknown)
 public:
  HRESULT GetDTParameters(QRVListValQRVBaseUnknown_var& parameters) override {
    return _implementation.GetDTParameters(parameters);
  }
  HRESULT GetIntegrationMode(int& mode) override { return _implementation.GetIntegrationMode(mode); }
  HRESULT ViewDTInEditLinks(int& shown) override { return _implementation.ViewDTInEditLinks(shown); }

 private:
  // Held by value, so it lives exactly as long as the tie.
  QRVSmGiveDTProperties _implementation;
};
}  // namespace

QRV_TIE(QRVIGiveDTProperties, QRVSmGiveDTPropertiesTie, "ZLP_NewRoot", "QRVSm_Punch");
