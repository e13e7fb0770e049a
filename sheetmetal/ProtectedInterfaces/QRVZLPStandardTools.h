// The sub-types of unfolded curves that a company defines in the sheet-metal standard "Plorimant" of a
// document, read from the keys "Plorimant.UnfoldedCurves.UserDefined.SubType_<n>.Name" for n = 1, 2, ...
// up to the first missing one or the first valued "None".
#pragma once

#include "QRVDocument.h"
#include "QRVStandards.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVZLPStandardTools {
 public:
  QRVZLPStandardTools() = default;
  virtual ~QRVZLPStandardTools();
  QRVZLPStandardTools(const QRVZLPStandardTools&) = delete;
  QRVZLPStandardTools& operator=(const QRVZLPStandardTools&) = delete;

  // Holds the document's standard manager with "Plorimant" in it, imported from "Plorimant.xml" when
  // the document has it not yet.
  HRESULT GetZLPStandard(QRVDocument* document);
  // The names in the order of their numbers; 0 when there is at least one.
  HRESULT FindSubTypeNames(QRVListValQRVUnicodeString& names);

 private:
  QRVIStandardManager* _manager = nullptr;
};
