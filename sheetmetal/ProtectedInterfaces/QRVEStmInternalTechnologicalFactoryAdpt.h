// The internal technological factory of features, for the sibling libraries: the feature's own processes
// as internal processes, and, on the features that bend, every bend of the body up to the feature.
#pragma once

#include "QRVISpecObject.h"
#include "QRVIStmInternalTechnologicalFactory.h"

class QRV_EXPORT QRVEStmInternalTechnologicalFactoryAdpt
    : public virtual QRVIStmInternalTechnologicalFactory {
  QRV_CLASS(QRVEStmInternalTechnologicalFactoryAdpt, QRVBaseUnknown)
 public:
  QRVEStmInternalTechnologicalFactoryAdpt() = default;
  QRVEStmInternalTechnologicalFactoryAdpt(const QRVEStmInternalTechnologicalFactoryAdpt&) = default;
  QRVEStmInternalTechnologicalFactoryAdpt& operator=(const QRVEStmInternalTechnologicalFactoryAdpt&) =
      default;
  ~QRVEStmInternalTechnologicalFactoryAdpt() override = default;

  // What the feature's technological factory creates, each process that answers the internal view;
  // E_FAIL when the feature has none.
  HRESULT CreateTechProcess(QRVListPtrQRVIStmInternalTechnologicalProcess& processes) override;
  // Empties the list: a feature that does not bend lists no bend. 0.
  HRESULT CreateAllBendingTechProcess(QRVListPtrQRVIStmInternalTechnologicalProcess& processes) override;
};

class QRV_EXPORT QRVEStmInternalTechnologicalBendFactoryAdpt
    : public QRVEStmInternalTechnologicalFactoryAdpt {
  QRV_CLASS(QRVEStmInternalTechnologicalBendFactoryAdpt, QRVEStmInternalTechnologicalFactoryAdpt)
 public:
  QRVEStmInternalTechnologicalBendFactoryAdpt() = default;
  QRVEStmInternalTechnologicalBendFactoryAdpt(const QRVEStmInternalTechnologicalBendFactoryAdpt&) = default;
  ~QRVEStmInternalTechnologicalBendFactoryAdpt() override = default;

  // The processes answering QRVIStmBending that the request of the feature's body gives up to the
  // feature, deprecated ones kept, each marked for order-process drafting. E_FAIL when the body has no
  // request or the request gives no iterator.
  HRESULT CreateAllBendingTechProcess(QRVListPtrQRVIStmInternalTechnologicalProcess& processes) override;

 protected:
  // The outermost body that holds the feature: the body of the feature, then, as long as a sheet feature
  // holds that body, the body of that feature. Null when the feature lies in no body.
  void GetFeatureTool(QRVISpecObject_var& tool) const;
};
