// The base of the features whose values come from a row of a standard table. When the table is
// re-rooted, the row of the new table that holds the old row's values in the deciding columns is
// chosen; a derived extension only names those columns, most decisive first.
#pragma once

#include "QRVISmReRootStandardTables.h"

class QRV_EXPORT QRVSmReRootStandardTablesAdaptor : public virtual QRVISmReRootStandardTables {
  QRV_CLASS(QRVSmReRootStandardTablesAdaptor, QRVBaseUnknown)
 public:
  QRVSmReRootStandardTablesAdaptor() = default;
  ~QRVSmReRootStandardTablesAdaptor() override = default;

  // Without deciding columns the configuration number is kept: the base has none and fails.
  HRESULT GetPriorityColumns(QRVListValQRVUnicodeString& columns) override;
  HRESULT GetCurrentDTValues(const QRVIDesignTable_var& table, int& configuration,
                             QRVListValQRVUnicodeString& columns,
                             QRVListValQRVUnicodeString& values) override;
  int GetConfigurationAfterReRoot(const QRVIDesignTable_var& table, int oldConfiguration,
                                  const QRVListValQRVUnicodeString& oldColumns,
                                  const QRVListValQRVUnicodeString& oldValues) override;

 private:
  static void AnalyseColumnName(const QRVUnicodeString& title, QRVUnicodeString& name,
                                QRVUnicodeString& unit);
  HRESULT ComputeConfigAfterReRoot(const QRVIDesignTable_var& table,
                                   const QRVListValQRVUnicodeString& priorities, int oldConfiguration,
                                   const QRVListValQRVUnicodeString& oldColumns,
                                   const QRVListValQRVUnicodeString& oldValues, int& configuration);
  // Narrows the candidate rows to those holding the value in the named column, or fills an empty list.
  void FindRowsAfterReRootByPriority(const QRVUnicodeString& column, const QRVUnicodeString& value,
                                     const QRVICkeSheet_var& sheet, QRVRawCollint& candidates);
};
