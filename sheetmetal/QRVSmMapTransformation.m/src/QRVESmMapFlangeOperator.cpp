// The map operator of a flange map defined by its geometry: an object of the late type "QRVSmMapFlange"
// that answers QRVIMapGeometric gets the map-flange operator on its reference geometry.
#include "QRVDictionary.h"
#include "QRVSmMapFlangeOperator.h"

class QRVESmMapFlangeOperator : public virtual QRVIMapOperator {
  QRV_CLASS(QRVESmMapFlangeOperator, QRVBaseUnknown)
 public:
  HRESULT CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVMapOperator*& op,
                            QRVMapTransformationMode mode) override {
    op = nullptr;
    if (!factory) return E_FAIL;
    auto* made = new QRVSmMapFlangeOperator(factory, topData);
    made->SetApplyMode(mode);
    const QRVIMapGeometric_var definition(GetImpl());
    made->SetGeometricDefinition(definition);
    if (definition) {
      int flag = 0;
      QRVBody* target = definition->GetTargetOfPoseSur(&flag);
      made->SetTargetOfPoseSur(target, flag);
    }
    op = made;
    return S_OK;
  }
};

QRV_BOA(QRVIMapOperator, QRVESmMapFlangeOperator, "QRVSmMapFlange");
