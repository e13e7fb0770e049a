// The corner relief's own interface, an extension without data of its own that works on the attributes
// and children of the feature it extends.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISmCornerRelief.h"

class QRV_EXPORT QRVSm_CornerReliefImpl : public virtual QRVISmCornerRelief {
  QRV_CLASS(QRVSm_CornerReliefImpl, QRVBaseUnknown)
 public:
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override;
  HRESULT AddSupport(const QRVISpecObject_var& support) override;
  HRESULT RemoveSupport(const QRVISpecObject_var& support) override;
  HRESULT GetSupportsOptions(QRVRawCollint& options) override;
  HRESULT GetReliefProfile(QRVISpecObject_var& profile) override;
  HRESULT GetThickness(double& thickness) override;
  HRESULT GetOrientationParameter(QRVISpecObject_var& parameter) override;
  HRESULT GetOrientation(int& orientation) override;
  HRESULT SetSupports(const QRVListValQRVISpecObject_var& supports) override;
  HRESULT AddOrRemoveSupport(const QRVISpecObject_var& support) override;
  HRESULT SetSupportsOptions(const QRVRawCollint& options) override;
  HRESULT SetReliefProfile(const QRVISpecObject_var& profile) override;
  HRESULT SetThicknessParameter(const QRVISpecObject_var& parameter) override;
  HRESULT SetOrientation(int orientation) override;
  HRESULT SetOrientationParameter(const QRVISpecObject_var& parameter) override;
  HRESULT UpdatePositionInBody() override;
  HRESULT ApplyDefinitionView() override;
  HRESULT GetProfileInputs(QRVListValQRVISpecObject_var& inputs) override;
  // E_FAIL also when the flat skin gives no shell to read the normal from.
  HRESULT GetSheetNormal(QRVMathDirection& normal) override;
  HRESULT ComputeFlatReliefShape(QRVBody_var& shape) override;
  HRESULT IsAggregatedInAnHybridTool(bool& aggregated) override;

 private:
  QRVISpecObject_var Feature() const;
  QRVISpecAttrAccess_var Access() const;
  // Writes a feature attribute, or unsets it for a null feature; E_FAIL without feature.
  HRESULT SetFeatureAttribute(const char* name, const QRVISpecObject_var& value);
};
