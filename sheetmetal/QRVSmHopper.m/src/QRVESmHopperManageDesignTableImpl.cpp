// The hopper's bend table, held in its attribute "Hopper_DeductionTable".
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVSmManageDesignTableImpl.h"

// Supplies the name in the two string types callers may ask for.
class QRVESmHopperManageDesignTableImpl : public QRVSmManageDesignTableImpl {
  QRV_CLASS(QRVESmHopperManageDesignTableImpl, QRVSmManageDesignTableImpl)
 public:
  // Converts what the method below writes, so the key is named in one place and both forms stay
  // equal.
  QRVString GetBendTableAttrName() override {
    QRVUnicodeString name;
    GetBendTableAttributeName(name);
    return name.Std();
  }
  void GetBendTableAttributeName(QRVUnicodeString& name) { name = HopperKeys::DeductionTable; }
};
QRV_BOA(QRVISmManageDesignTable, QRVESmHopperManageDesignTableImpl, "QRVSmHopper");
