/*
 * Gives a part its bending-parameter set and answers for that set through QRVISmBendingParameters.
 * QRVVrnAddBendingParameters looks for an existing set first; without one it runs the factory,
 * whose InstanciateStartUp makes the feature, and appends the result under the part's parameters.
 * The class declared with QRV_BOA then serves features of that type, reading the bend table from
 * their attributes on each call.
 */
#include "QRVVrnBendingParameters.h"

#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"

namespace {
using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
}  // namespace

// The set keeps the bend table in its attribute; it has no bend-table parameter of its own.
class QRVVrnBendingParameters : public QRVSmBendingParametersAdapter, public virtual QRVISmBendingParameters {
  QRV_CLASS(QRVVrnBendingParameters, QRVSmBendingParametersAdapter)
 public:
  HRESULT GetBendTableParm(QRVISpecObject_var& parameter) override {
    parameter = nullptr;
    return QRVISpecObject_var(GetImpl()) ? S_OK : E_FAIL;
  }
  HRESULT GetBendTable(QRVISpecObject_var& table) override {
    // Cleared first, so S_OK with a null table covers a missing key and an unvalued attribute,
    // while E_FAIL means that the attributes could not be reached.
    table = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key =
        Keys::GetKeyQRVVrn_BendingParametersBendingParameters_BendTable(access.Get());
    if (key && access->GetAttrState(key.Get()) == QRVAttrValued) table = access->GetSpecObject(key.Get());
    return S_OK;
  }
};

QRV_BOA(QRVISmBendingParameters, QRVVrnBendingParameters, QRVVrnBendingParametersType);

QRVISpecObject_var QRVVrnBendingParametersFactory::InstanciateStartUp(QRVIContainer_var container) {
  return container ? InstanciateZLPMiniStartUp(QRVVrnBendingParametersType, container) : nullptr;
}

HRESULT QRVVrnAddBendingParameters(const QRVISpecObject_var& part) {
  const QRVISmParameter_var parameters(part.Get());
  if (!parameters || FAILED(parameters->IsSheetMetalParameters())) return E_FAIL;
  QRVISmBendingParameters_var existing;
  if (SUCCEEDED(parameters->GetBendingParameters(existing)) && existing) return S_OK;
  // Fetched before the factory runs, so a part that cannot take the set fails with nothing made.
  const QRVIZLPPartRequest_var request(part.Get());
  if (!request) return E_FAIL;
  QRVISpecObject_var made;
  QRVVrnBendingParametersFactory factory(QRVIContainer_var(part->GetFeatContainer()));
  if (FAILED(factory.CreateBendingParameters(made, 0)) || !made) return E_FAIL;
  return request->AppendUnderParameters(made.Get());
}
