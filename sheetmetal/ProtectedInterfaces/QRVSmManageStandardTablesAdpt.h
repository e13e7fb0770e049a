// The base of the features' standard tables: a design table of the part made from a standard stored in
// PLM (a representation reference or a document), found by its identification, and the check that a
// table still comes from the document that an identification names.
#pragma once

#include "QRVISmManageStandardTables.h"

class QRV_EXPORT QRVSmManageStandardTablesAdpt : public virtual QRVISmManageStandardTables {
  QRV_CLASS(QRVSmManageStandardTablesAdpt, QRVBaseUnknown)
 public:
  HRESULT CreateDesignTable(QRVBaseUnknown* source, const QRVUnicodeString& name,
                            const QRVUnicodeString& comment, QRVIDesignTable_var& table) override;
  HRESULT CreateDesignTable(const QRVUnicodeString& docSetOfId, const QRVUnicodeString& name,
                            const QRVUnicodeString& comment, QRVIDesignTable_var& table) override;
  unsigned char CheckStandardValidity(const QRVUnicodeString& docSetOfId,
                                      QRVIDesignTable_var& table) override;
  HRESULT CreateDesignTableFromGeneralDT(QRVIDesignTable_var& table) override;
  void RedrawGraph() override;
};
