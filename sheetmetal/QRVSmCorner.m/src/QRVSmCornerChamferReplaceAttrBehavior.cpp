// What may replace an edge of a rounded corner or corner chamfer: the access of a picked edge, or an edge
// selection.
#include "QRVDictionary.h"
#include "QRVSelections.h"
#include "QRVSmCornerChamferKeys.h"
#include "QRVZLPReplace.h"

class QRVSmCornerChamferReplaceAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmCornerChamferReplaceAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  // The caller always gets a new list, empty for an attribute that requests nothing.
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    if (!attribute || !(*attribute == CornerChamferKeys::Edges))
      return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
    Offer(**behaviours, {&QRVIREdgeAccess::ClassId, &QRVIMfBRep::ClassId});
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmCornerChamferReplaceAttrBehavior, "QRVSmCornerChamfer");
