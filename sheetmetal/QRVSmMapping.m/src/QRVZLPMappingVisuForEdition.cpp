// A mapping feature under edition shows what any feature shows: the platform's default.
#include "QRVDictionary.h"
#include "QRVIVisuChildren.h"

class QRVZLPMappingVisuForEdition : public QRVExtIVisuForEdition {
  QRV_CLASS(QRVZLPMappingVisuForEdition, QRVExtIVisuForEdition)
 public:
  HRESULT GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children,
                                                const QRVUnicodeString& context) override {
    return DefaultGetAggregatedConstraintsAndParameters(children, context);
  }
  HRESULT GetEditedObjects() override { return E_NOTIMPL; }
};

QRV_BOA(QRVIVisuForEdition, QRVZLPMappingVisuForEdition, "QRVZLPMapping");
