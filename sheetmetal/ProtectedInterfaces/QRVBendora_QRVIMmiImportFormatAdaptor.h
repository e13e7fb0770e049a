// The import formats a sheet-metal feature offers.
#pragma once

#include "QRVIMmiImport.h"

class QRV_EXPORT QRVBendora_QRVIMmiImportFormatAdaptor : public QRVEMmiImportFormatAdaptor {
  QRV_CLASS(QRVBendora_QRVIMmiImportFormatAdaptor, QRVEMmiImportFormatAdaptor)
 public:
  QRVBendora_QRVIMmiImportFormatAdaptor() = default;
  QRVBendora_QRVIMmiImportFormatAdaptor(const QRVBendora_QRVIMmiImportFormatAdaptor& other)
      : QRVBaseUnknown(), QRVEMmiImportFormatAdaptor(other) {}
  QRVBendora_QRVIMmiImportFormatAdaptor& operator=(const QRVBendora_QRVIMmiImportFormatAdaptor& other) {
    QRVEMmiImportFormatAdaptor::operator=(other);
    return *this;
  }
  ~QRVBendora_QRVIMmiImportFormatAdaptor() override = default;

  // The result as it is and as a solid, each with and without link, and with its specifications.
  HRESULT GetAvailableFormats(QRVListValQRVBaseUnknown_var& formats) override;
};
