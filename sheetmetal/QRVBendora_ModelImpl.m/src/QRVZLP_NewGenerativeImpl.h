// The generative root's own services: the features it generates stand in its generative tool, its
// results are linked to those of the tool's last feature, and each feature it takes over has a relay.
#pragma once

#include "QRVIZLP_NewGenerative.h"

class QRVZLP_NewGenerativeImpl : public virtual QRVIZLP_NewGenerative {
  QRV_CLASS(QRVZLP_NewGenerativeImpl, QRVBaseUnknown)
 public:
  HRESULT InsertInGeneratedFeatures(const QRVIZLPBaseComponent_var& feature,
                                    const QRVISpecObject_var& after) override;
  HRESULT UpdateInsertedFeature(const QRVISpecObject_var& inserted) override;
  HRESULT ExtractFromGeneratedFeatures(const QRVISpecObject_var& feature) override;
  HRESULT GetAllGeneratedFeatures(QRVListValQRVISpecObject_var& features) override;
  HRESULT GetGeneratedFeatures(const char* interfaceName, QRVListValQRVISpecObject_var& features) override;
  HRESULT InsertBRepSpecification(const QRVIMfBRep_var& specification) override;
  HRESULT ExtractBRepSpecification(const QRVIMfBRep_var& specification) override;
  HRESULT GetAllBRepSpecifications(QRVListValQRVISpecObject_var& specifications) override;
  HRESULT RemoveUselessRelays() override;
  HRESULT IsFeatureRelayed(const QRVISpecObject_var& feature) override;
  HRESULT AppendInTool(const QRVISpecObject_var& feature) override;
  HRESULT RemoveFromTool(const QRVISpecObject_var& feature) override;
  HRESULT CreateFeatureRelay(const QRVISpecObject_var& feature) override;

 private:
  // The part's in-work feature is kept aside while the tool is edited, and given back afterwards.
  HRESULT StoreDefinedInWorkObject();
  HRESULT SetStoredDefinedInWorkObject();
  // Runs the edit between the two, giving the in-work feature back on every path; the first failure.
  template <class Edit>
  HRESULT InWorkObjectKeptDuring(Edit edit);
  HRESULT UpdateResultOUT_FD_FP();
  HRESULT UpdateResult(const QRVISpecObject_var& root, const QRVISpecObject_var& rootResult,
                       const QRVISpecObject_var& last, const QRVISpecObject_var& lastResult,
                       const char* attributeName, const char* viewName);
  HRESULT UpdateGraphAndResultVisualization();
  HRESULT LoadAllExtensionsAndActiveTimeStampsFor(const QRVISpecObject_var& feature);

  QRVISpecObject_var Root() const;
  QRVISpecObject_var Tool() const;

  QRVISpecObject_var _part;
  QRVISpecObject_var _inWork;
};
