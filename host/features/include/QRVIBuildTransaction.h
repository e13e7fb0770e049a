// A build transaction of a feature: bodies and data objects kept by name while a build runs, so that
// the steps of one build hand them to each other.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVString.h"

class QRVBody;

// Base of the data objects a build transaction keeps.
class QRV_EXPORT QRVSmBuildTransactionData {
 public:
  virtual ~QRVSmBuildTransactionData() = default;
};

class QRV_EXPORT QRVIBuildTransaction : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIBuildTransaction, QRVBaseUnknown)
 public:
  // Forgets what an earlier transaction kept and opens a new one.
  virtual void BeginTransaction() = 0;
  virtual int IsTransactionOpen() = 0;
  // 1 when kept, -1 when the name is kept already.
  virtual int AddData(QRVBody* value, const QRVString& name) = 0;
  // Keeps a data object, which the transaction then owns: 1 when kept, -1 (and the object deleted)
  // when the name is kept already.
  virtual int AddData(QRVSmBuildTransactionData* data, const QRVString& name) = 0;
  // The body kept under the name, or null (also when the name holds a data object).
  virtual QRVBody* FindData(const QRVString& name) = 0;
  // The data object kept under the name, or null (also when the name holds a body).
  virtual QRVSmBuildTransactionData* GetData(const QRVString& name) = 0;
  // Drops the entry; a data object is deleted, a body never.
  virtual void RemoveData(const QRVString& name) = 0;
  // Forgets everything (deleting the data objects) and closes the transaction.
  virtual void EndTransaction() = 0;
};
QRV_HANDLE(QRVIBuildTransaction);
