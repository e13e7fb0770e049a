// Warnings of an update: texts kept for features. Warnings never fail an update.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIMfSynchroFailureReportMng : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfSynchroFailureReportMng, QRVBaseUnknown)
 public:
  // A text for no feature belongs to the feature being built.
  virtual void AddFailure(QRVBaseUnknown* feature, const QRVUnicodeString& text) = 0;
  virtual void RemoveFailures(QRVBaseUnknown* feature) = 0;
};
QRV_HANDLE(QRVIMfSynchroFailureReportMng);

class QRV_EXPORT QRVIMfSynchroFailureReport : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfSynchroFailureReport, QRVBaseUnknown)
 public:
  virtual int GetFailureCount() = 0;
  // From 1.
  virtual QRVISpecObject_var GetFailureFeature(int position) = 0;
  virtual QRVUnicodeString GetFailureText(int position) = 0;
};
QRV_HANDLE(QRVIMfSynchroFailureReport);
