// The base of the sheet-metal features' external view in user features: which template types a feature
// may be packed into, which of its attributes the template hides from the user (the part's thickness
// and K factor, which it re-links at instantiation instead), and, with the newer user-feature
// integration, how an instantiated feature takes over the results of the feature before it.
#pragma once

#include "QRVBehaviours.h"
#include "QRVISpecObject.h"
#include "QRVIZLPGraphicPropBehavior.h"

class QRV_EXPORT QRVZLPUdfExternalView : public QRVMmrUdfExternalViewAdapter {
  QRV_CLASS(QRVZLPUdfExternalView, QRVMmrUdfExternalViewAdapter)
 public:
  // The platform's parents without the thickness and K-factor attributes, unless the external view's
  // filtering is switched off.
  std::unique_ptr<QRVListValQRVBaseUnknown_var> GetParentsAttributes(int index) override;
  HRESULT RestoreOnInstanciation(const QRVListValQRVISpecObject_var* inputs, int mode) override;
  HRESULT CanBeComponent(unsigned char& answer, QRVUnicodeString& message, TemplateType type) override;
  HRESULT CanBeSecondaryOutput(unsigned char& answer, QRVUnicodeString& message, TemplateType type) override;

 protected:
  // Excludes the feature held by the attribute, and the naming object or related objects of a knowledge
  // parameter held there, and takes them all out of the inputs. The exclusions are made on demand.
  void AddExclusion(QRVISpecObject_var feature, const char* attribute,
                    std::unique_ptr<QRVListValQRVISpecObject_var>& exclusions,
                    QRVListValQRVISpecObject_var* inputs, int mode);
  // The same on this feature.
  void AddExclusion(const char* attribute, std::unique_ptr<QRVListValQRVISpecObject_var>& exclusions,
                    QRVListValQRVISpecObject_var* inputs, int mode);

 private:
  static bool IsZLPUserFeatureV2Activated();
  // Chains the instantiated feature's view inputs to the previous feature's view results.
  void ChainToPreviousShape();
};

// Whether a generative copy reports the graphic properties of a feature on its topological storage.
class QRV_EXPORT QRVZLPGraphicPropBehaviorAdapter : public virtual QRVIZLPGraphicPropBehavior {
  QRV_CLASS(QRVZLPGraphicPropBehaviorAdapter, QRVBaseUnknown)
 public:
  HRESULT IsGenerCopyReportOnFeatureTopoStorage(QRVISpecObject_var feature, unsigned char& answer) override;
  HRESULT IsGenerCopyReportWithTranslateRule(unsigned char& answer) override;

 protected:
  virtual bool IsFeatureTopoStorageForReport(QRVISpecObject_var feature);
  virtual bool IsGenerCopyBehaviorActive();
};
