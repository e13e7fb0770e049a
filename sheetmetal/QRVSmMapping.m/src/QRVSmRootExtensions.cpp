// Small extensions that every sheet-metal root feature, and the types that behave as one, gives the
// technological processes and the feature modeler: the marker of a technological object, the rigid
// motion of a face, and the removal of the handles that hold the features' maps.
#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVIStmFactory.h"
#include "QRVIStmInternalTransformation.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVZLPTransformation.h"

#define QRV_ROOT_TYPES                                                                             \
  "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", \
      "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", \
      "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread"

class QRVEStmObject : public virtual QRVIStmObject {
  QRV_CLASS(QRVEStmObject, QRVBaseUnknown)
};
QRV_BOA(QRVIStmObject, QRVEStmObject, QRV_ROOT_TYPES);

class QRVEStmInternalTransformation : public virtual QRVIStmInternalTransformation {
  QRV_CLASS(QRVEStmInternalTransformation, QRVBaseUnknown)
 public:
  HRESULT GetRigidAbsoluteMathTransformation(QRVFace* face, int mode, QRVMathTransformation& motion,
                                             QRVFace** opposite) override {
    constexpr int Inverted = 1;
    if (opposite) *opposite = nullptr;
    QRVMathTransformation local;
    HRESULT answer = E_FAIL;
    if (const QRVIZLPTransformation_var transformation = GetImpl())
      answer = transformation->GetRigidAbsoluteMathTransformation(face, mode == Inverted ? Inverted : 0,
                                                                  local, opposite);
    motion = local;
    return answer;
  }
};
QRV_BOA(QRVIStmInternalTransformation, QRVEStmInternalTransformation, QRV_ROOT_TYPES);

// A handle removed for good first drops the result it holds, so that its maps let go of their holder.
class QRVEZLPHandleLifeCycle : public QRVSpecLifeCycleObjectExt {
  QRV_CLASS(QRVEZLPHandleLifeCycle, QRVSpecLifeCycleObjectExt)
 public:
  void remove(int mode = 0) override {
    if (mode == 0)
      if (const QRVIGeometricalElement_var element = GetImpl()) element->DeleteBodyAndScope();
    QRVSpecLifeCycleObjectExt::remove(mode);
  }
};
QRV_BOA(LifeCycleObject, QRVEZLPHandleLifeCycle, "ZLP_BaseObjectHandle");
