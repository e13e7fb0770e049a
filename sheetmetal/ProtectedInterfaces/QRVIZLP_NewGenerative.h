// A generative feature: it builds other features in a generative tool of its own, keeps the B-rep
// specifications it generated and relays the features that it takes over. Its result in each view is
// the result of the last feature in its tool.
#pragma once

#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"

class QRV_EXPORT QRVIZLP_NewGenerative : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_NewGenerative, QRVBaseUnknown)
 public:
  // Puts the feature into the tool behind `after` (at the tool's start without one), makes the
  // generative feature's results those of the tool's last feature and relays the feature once.
  virtual HRESULT InsertInGeneratedFeatures(const QRVIZLPBaseComponent_var& feature,
                                            const QRVISpecObject_var& after) = 0;
  // Updates the tool after an insertion; its update error names the generative feature too.
  virtual HRESULT UpdateInsertedFeature(const QRVISpecObject_var& inserted) = 0;
  // Takes the feature out of the tool; the results follow the new last feature.
  virtual HRESULT ExtractFromGeneratedFeatures(const QRVISpecObject_var& feature) = 0;
  // The sheet features of the tool, in order.
  virtual HRESULT GetAllGeneratedFeatures(QRVListValQRVISpecObject_var& features) = 0;
  // The tool's direct children that answer the interface of that name.
  virtual HRESULT GetGeneratedFeatures(const char* interfaceName, QRVListValQRVISpecObject_var& features) = 0;
  virtual HRESULT InsertBRepSpecification(const QRVIMfBRep_var& specification) = 0;
  virtual HRESULT ExtractBRepSpecification(const QRVIMfBRep_var& specification) = 0;
  virtual HRESULT GetAllBRepSpecifications(QRVListValQRVISpecObject_var& specifications) = 0;
  // Removes the relays whose feature is gone.
  virtual HRESULT RemoveUselessRelays() = 0;
  // S_OK when a relay leads to the feature, S_FALSE when none does.
  virtual HRESULT IsFeatureRelayed(const QRVISpecObject_var& feature) = 0;
  virtual HRESULT AppendInTool(const QRVISpecObject_var& feature) = 0;
  virtual HRESULT RemoveFromTool(const QRVISpecObject_var& feature) = 0;
  virtual HRESULT CreateFeatureRelay(const QRVISpecObject_var& feature) = 0;
};
QRV_HANDLE(QRVIZLP_NewGenerative);
