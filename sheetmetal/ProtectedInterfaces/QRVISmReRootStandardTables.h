// A feature whose values come from a row of a standard table tells the knowledge layer, when the table
// is pointed at another file, which row of the new table matches its current one.
#pragma once

#include "QRVICkeRelation.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVISmReRootStandardTables : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmReRootStandardTables, QRVBaseUnknown)
 public:
  // The names of the columns that decide the match, most decisive first.
  virtual HRESULT GetPriorityColumns(QRVListValQRVUnicodeString& columns) = 0;
  // The current configuration of the table and the values of its row, paired with their column names.
  virtual HRESULT GetCurrentDTValues(const QRVIDesignTable_var& table, int& configuration,
                                     QRVListValQRVUnicodeString& columns,
                                     QRVListValQRVUnicodeString& values) = 0;
  // The configuration of the re-rooted table that matches the values read before; never below 1.
  virtual int GetConfigurationAfterReRoot(const QRVIDesignTable_var& table, int oldConfiguration,
                                          const QRVListValQRVUnicodeString& oldColumns,
                                          const QRVListValQRVUnicodeString& oldValues) = 0;
};
QRV_HANDLE(QRVISmReRootStandardTables);
