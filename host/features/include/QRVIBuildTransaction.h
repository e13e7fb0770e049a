// A build transaction of a feature: bodies kept by name while a build runs, so that the steps of one
// build hand bodies to each other.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVString.h"

class QRVBody;

class QRV_EXPORT QRVIBuildTransaction : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIBuildTransaction, QRVBaseUnknown)
 public:
  // Forgets what an earlier transaction kept and opens a new one.
  virtual void StartTransaction() = 0;
  virtual int IsTransactionOpen() = 0;
  // 1 when kept, -1 when the name is kept already.
  virtual int AddData(QRVBody* value, const QRVString& name) = 0;
  // The body kept under the name, or null.
  virtual QRVBody* FindData(const QRVString& name) = 0;
  virtual void RemoveData(const QRVString& name) = 0;
  // Forgets everything and closes the transaction.
  virtual void EndTransaction() = 0;
};
QRV_HANDLE(QRVIBuildTransaction);
