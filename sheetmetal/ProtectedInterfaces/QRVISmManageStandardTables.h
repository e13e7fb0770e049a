// Design tables made from standards stored in PLM, or from a stored object.
#pragma once

#include "QRVICkeRelation.h"

class QRV_EXPORT QRVISmManageStandardTables : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmManageStandardTables, QRVBaseUnknown)
 public:
  virtual HRESULT CreateDesignTable(QRVBaseUnknown* source, const QRVUnicodeString& name,
                                    const QRVUnicodeString& comment, QRVIDesignTable_var& table) = 0;
  // From the document that the identifier names: pairs of a name, "=" and a value, separated by "|".
  virtual HRESULT CreateDesignTable(const QRVUnicodeString& docSetOfId, const QRVUnicodeString& name,
                                    const QRVUnicodeString& comment, QRVIDesignTable_var& table) = 0;
  // Whether the table still comes from the document that the identifier names.
  virtual unsigned char CheckStandardValidity(const QRVUnicodeString& docSetOfId,
                                              QRVIDesignTable_var& table) = 0;
  // Makes the set's tables follow the part's general design table.
  virtual HRESULT CreateDesignTableFromGeneralDT(QRVIDesignTable_var& table) = 0;
  virtual void RedrawGraph() = 0;
};
QRV_HANDLE(QRVISmManageStandardTables);
