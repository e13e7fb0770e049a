// The shape-feature bodies of the sheet-metal root, of the pattern, transformation, hole, user-feature
// and thread features, and of the nesting sheet, whose output is the sheet itself.
#include "QRVDictionary.h"
#include "QRVESmShapeFeatureBodyAdaptor.h"

// Adds nothing to the adaptor; it exists so that both interfaces can be tied to the types below.
class QRVBendora_QRVIShapeFeatureBodyImpl : public QRVESmShapeFeatureBodyAdaptor {
  QRV_CLASS(QRVBendora_QRVIShapeFeatureBodyImpl, QRVESmShapeFeatureBodyAdaptor)
};

// Shared by the two ties, which keeps both interfaces available on the same set of types.
#define QRV_SHAPE_BODY_TYPES                                                                           \
  "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D",     \
      "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUDFShapeFeature", \
      "QRVSmAssyImpact", "QRVSmThread"
QRV_TIE(QRVIShapeFeatureBody, QRVBendora_QRVIShapeFeatureBodyImpl, QRV_SHAPE_BODY_TYPES);
QRV_TIE(QRVIShapeFeatureBodyPro, QRVBendora_QRVIShapeFeatureBodyImpl, QRV_SHAPE_BODY_TYPES);

class QRVBendora_QRVIShapeFeatureBodyImplNestingSheet : public QRVPrtShapeFeatBody {
  QRV_CLASS(QRVBendora_QRVIShapeFeatureBodyImplNestingSheet, QRVPrtShapeFeatBody)
 public:
  // No separate result feature is looked up: the object this extension sits on is returned.
  QRVISpecObject_var GetResultOUT() override { return QRVISpecObject_var(GetImpl()); }
  // Same answer, cast to the mechanical feature interface. The status is S_OK whatever the cast
  // gives, so the handle itself tells whether there is a result.
  HRESULT GetResultOUT(QRVIMmiMechanicalFeature_var& result) {
    result = QRVIMmiMechanicalFeature_var(GetResultOUT().Get());
    return S_OK;
  }
};

// The sheet is tied to both interfaces as well, but through its own class.
QRV_TIE(QRVIShapeFeatureBody, QRVBendora_QRVIShapeFeatureBodyImplNestingSheet, "QRVZLPNestingSheet");
QRV_TIE(QRVIShapeFeatureBodyPro, QRVBendora_QRVIShapeFeatureBodyImplNestingSheet, "QRVZLPNestingSheet");
