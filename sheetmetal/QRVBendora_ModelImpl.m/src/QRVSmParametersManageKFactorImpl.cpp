/*
 * Finds, activates or creates the DIN formula that drives a K factor from a radius and the sheet
 * thickness. GetInternalDINRelations collects the matching relations and keeps the internal ones;
 * the other two methods choose from that list, one only reporting a relation, the other changing
 * which one is active. A derived manager for the older layout replaces the source of the thickness
 * and inherits the rest.
 */
#include "QRVSmParametersManageKFactorImpl.h"

#include "QRVDictionary.h"
#include "QRVSmSMParameters.h"

HRESULT QRVSmParametersManageKFactorImpl::GetInternalDINRelations(const QRVICkeParm_var& kFactor,
                                                                  const QRVICkeParm_var& radius,
                                                                  QRVListValQRVICkeRelation_var& relations,
                                                                  QRVICkeRelation_var& active) {
  active = nullptr;
  relations.RemoveAll();
  QRVISpecObject_var thickness;
  GetThicknessParm(thickness);
  if (!thickness || !kFactor) return E_FAIL;
  QRVListValQRVICkeParm_var inputs;
  // Radius first, then thickness: SetStandardKFactor passes the inputs of a new formula in this
  // same order, and the two should stay in step so that the search can recognise that formula
  // later.
  inputs.Append(radius);
  inputs.Append(QRVICkeParm_var(thickness.Get()));
  QRVSmCkeParm(GetFeaturePart(), kFactor)
      .GetGenericSameRelations(QRVSmCkeRoot::GetDINFormulaBody(), inputs, relations, active);
  // Only the list is filtered. active may still be a relation that is no longer in it, and
  // SetStandardKFactor relies on that to notice another driver.
  KeepInternalRelations(relations);
  return relations.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmParametersManageKFactorImpl::GetStandardKFactorRelation(QRVICkeParm_var& kFactorParm,
                                                                     QRVICkeParm_var& radiusParm,
                                                                     QRVICkeRelation_var& relation) {
  relation = nullptr;
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  const HRESULT code = GetInternalDINRelations(kFactorParm, radiusParm, relations, active);
  for (const QRVICkeRelation_var& entry : relations)
    if (entry && entry == active) relation = active;
  for (int i = 1; !relation && i <= relations.Size(); ++i) relation = relations[i];
  return relation ? S_OK : code;
}

HRESULT QRVSmParametersManageKFactorImpl::SetStandardKFactor(const unsigned char&) {
  const QRVICkeParm_var kFactor = KParm(), radius = RParm();
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  GetInternalDINRelations(kFactor, radius, relations, active);
  for (const QRVICkeRelation_var& entry : relations)
    if (entry && entry == active) return S_FALSE;
  // The active relation is not one of the internal ones, so it is switched off before an internal
  // one takes over the K factor.
  if (active) active->Deactivate();
  for (const QRVICkeRelation_var& entry : relations)
    if (entry) {
      entry->Activate();
      return S_OK;
    }
  QRVISpecObject_var thickness;
  GetThicknessParm(thickness);
  if (!thickness || !kFactor) return E_FAIL;
  QRVListValQRVBaseUnknown_var inputs;
  inputs.Append(QRVBaseUnknown_var(radius.Get()));
  inputs.Append(QRVBaseUnknown_var(thickness.Get()));
  return CreateKFactorFormula(kFactor, QRVSmCkeRoot::GetDINFormulaBody(), inputs);
}

// The manager of the part's sheet-metal parameters feature in its older layout.
class QRVSmSheetMetalParametersManageKFactorImpl : public QRVSmParametersManageKFactorImpl {
  QRV_CLASS(QRVSmSheetMetalParametersManageKFactorImpl, QRVSmParametersManageKFactorImpl)
 public:
  HRESULT GetThicknessParm(QRVISpecObject_var& thickness) override {
    return QRVSmSMParameters(GetFeature()).GetThicknessParm(thickness);
  }
};

QRV_TIE(QRVISmManageKFactor, QRVSmSheetMetalParametersManageKFactorImpl, "ShePart");
QRV_TIE(QRVISmRootManageKFactor, QRVSmSheetMetalParametersManageKFactorImpl, "ShePart");
