// What the storages of the views' results and the nesting sheet are to the part's 3D behaviour:
// topological and point storages are solids for the part, surface and curve storages and the nesting
// sheet are elements of geometry.
#include "QRVDictionary.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVMechanicalSets.h"

class QRVBendora_QRVIMf3DBehaviorImpl : public QRVMf3DBehaviorAdapter {
  QRV_CLASS(QRVBendora_QRVIMf3DBehaviorImpl, QRVMf3DBehaviorAdapter)
 public:
  HRESULT IsASolid() override { return HoldsGeometry() ? E_FAIL : S_OK; }
  HRESULT IsADatum() override { return HoldsGeometry() ? S_OK : E_FAIL; }
  HRESULT IsAShape() override { return E_FAIL; }

 private:
  // A surface or a curve storage; anything that is not a feature holds none.
  bool HoldsGeometry() const {
    QRVBaseUnknown* object = GetImpl();
    if (!QRVISpecObject_var(object)) return false;
    return QRVIZLP_FeatFor2DBodyStorage_var(object) || QRVIZLP_FeatFor1DBodyStorage_var(object);
  }
};

QRV_BOA(QRVIMf3DBehavior, QRVBendora_QRVIMf3DBehaviorImpl, "QRVZLP_FeatForTopoStorage",
        "QRVZLP_FeatFor2DBodyStorage", "QRVZLP_FeatFor1DBodyStorage", "QRVZLP_FeatFor0DBodyStorage");

class QRVBendora_QRVIMf3DBehaviorImplNestingSheet : public QRVMf3DBehaviorAdapter {
  QRV_CLASS(QRVBendora_QRVIMf3DBehaviorImplNestingSheet, QRVMf3DBehaviorAdapter)
 public:
  HRESULT IsASolid() override { return E_FAIL; }
  HRESULT IsADatum() override { return S_OK; }
  HRESULT IsAShape() override { return E_FAIL; }
};

QRV_BOA(QRVIMf3DBehavior, QRVBendora_QRVIMf3DBehaviorImplNestingSheet, "QRVZLPNestingSheet");
