/*
 * Builds the representation of sheet-metal features and, when the switch is on, notifies the
 * folded and flat bodies to modify theirs. The base class builds the representation first, and the
 * notices go to the bodies, not to that representation. The letter class creates the visualisation
 * object, and QRV_TIE binds it to the listed feature types.
 */
#include "QRVZLP3DGeoVisu.h"

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmLightModelTools.h"

namespace {

QRVSmCachedEnvSwitch unwrap("QRVUnwrapZLP");

QRVBody* ViewBody(QRVIZLPBaseComponent& component, const char* viewName) {
  void* extension = nullptr;
  if (FAILED(component.GetViewExtension(QRVISpecObject::ClassId(), &extension, viewName)) || !extension)
    return nullptr;
  QRVISpecObject_var held;
  held.Adopt(static_cast<QRVISpecObject*>(extension));
  return QRVSmLightModelTools::GetBodyFromSpec(held);
}

}  // namespace

QRVRep_var QRVZLP3DGeoVisu::BuildRep() {
  QRVRep_var rep = QRVMechGeomVisu::BuildRep();
  if (!unwrap.IsOn()) return rep;
  // An object without this interface keeps the representation of the base class, as if the switch
  // were off.
  const QRVIZLPBaseComponent_var component = GetObject();
  if (!component) return rep;

  QRVBody* folded = ViewBody(*component, QRVFoldedView);
  // The flat view is queried only once the folded body exists, so the single test of flat below
  // covers both.
  QRVBody* flat = folded ? ViewBody(*component, QRVFlatView) : nullptr;
  if (!flat) return QRVRep_var();

  for (QRVBody* body : {folded, flat}) {
    const QRVI3DGeoVisu_var visu = body;
    if (!visu) continue;
    const QRVHandle<QRVModifyTextureCoordinates> notice =
        QRVMake<QRVModifyTextureCoordinates>(body, this, QRVIVisUVData::ClassId());
    visu->ModifyRep(notice.Get());
  }
  return rep;
}

QRVZLP3DGeoVisuLetter::QRVZLP3DGeoVisuLetter()
    : QRVMuiGeomVisuAbstract(QRVI3DGeoVisu::ClassId(), QRVFoldedView) {
  SetLetter(new QRVZLP3DGeoVisu);
}

QRV_TIE(QRVI3DGeoVisu, QRVZLP3DGeoVisuLetter, "ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern",
        "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry",
        "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread");
