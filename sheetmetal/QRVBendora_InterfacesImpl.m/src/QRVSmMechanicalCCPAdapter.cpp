/*
 * Decides how sheet-metal features take part in copy, paste and deletion, and finds the
 * specification that a pasted element stands for. The sketches found by
 * GiveMeYourFavoriteSpecifications link the two adapters: FromQRVPathElementToShapeSpecification
 * asks for them through QRVIMechanicalCCP and hands the first to FeaturizeElement.
 */
#include "QRVSmMechanicalCCPAdapter.h"

#include "QRVBendoraTools.h"
#include "QRVBendora_InterfacesTools.h"
#include "QRVISketch.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVZLPSpecObject.h"

namespace {
constexpr const char* webType = "QRVWuq_Web";
}  // namespace

QRVListValQRVISpecObject_var QRVSmMechanicalCCPAdapter::GiveMeYourFavoriteSpecifications() {
  QRVListValQRVISpecObject_var sketches;
  QRVBendora_InterfacesTools::Recherche_Objet_IN(QRVISpecObject_var(GetImpl()), QRVISketch::ClassId(),
                                                 sketches);
  return sketches;
}

int QRVSmMechanicalCCPAdapter::IsElementValidForPaste(const QRVPathElement* path) {
  if (!path) return 0;
  const QRVISpecObject_var self(GetImpl());
  const bool web = self && self->IsSubTypeOf(webType);
  const bool surfacicFlange =
      self && (self->IsSubTypeOf("QRVWuq_FlangeSurf") || self->IsSubTypeOf("QRVWuq_FlangeSurf_Fillet"));
  // Only webs and surfacic flanges depend on the target; any other feature may be pasted on any
  // non-null path.
  if (!web && !surfacicFlange) return 1;
  // The path is const and the search moves along it, so a copy is walked.
  QRVPathElement walk(*path);
  walk.InitToLeafElement();
  void* answer = nullptr;
  if (FAILED(walk.SearchObject(QRVISpecObject::ClassId(), &answer)) || !answer) return 0;
  QRVISpecObject_var target;
  target.Adopt(static_cast<QRVISpecObject*>(answer));
  QRVISpecObject_var existing;
  const bool found = SUCCEEDED(QRVBendoraTools::FindWuqWeb(target, existing)) && existing;
  // A web needs a target without a web, while a surfacic flange needs one that has it.
  return web ? !found : found;
}

// The list is ignored: a feature that answers QRVIZLP_InsideGenerative cannot be deleted, any
// other can.
int QRVSmMechanicalCCPAdapter::CanBeDeleted(const QRVListValQRVISpecObject_var&) {
  return QRVIZLP_InsideGenerative_var(GetImpl()) ? 0 : 1;
}

int QRVSmMechanicalCCPAdapter::CheckProfileValidity(const QRVISpecObject_var& feature) {
  return QRVISketch_var(feature.Get()) ? 1 : 0;
}

QRVISpecObject_var QRVSmCutAndPastableAdapter::FromQRVPathElementToShapeSpecification(
    const QRVPathElement* element) {
  const QRVISpecObject_var self(GetImpl());
  if (!self || !element) return {};
  QRVISpecObject_var result;
  if (const QRVIMechanicalCCP_var ccp(self.Get()); ccp) {
    const QRVListValQRVISpecObject_var favourites = ccp->GiveMeYourFavoriteSpecifications();
    // Lists start at 1, so this is the first favourite.
    if (favourites.Size() > 0) result = FeaturizeElement(element, favourites[1]);
  }
  // Without a favourite, or when FeaturizeElement gives null, the base class resolves the element.
  if (!result) result = QRVPrtShapeCnPExt::FromQRVPathElementToShapeSpecification(element);
  return result;
}

QRVISpecObject_var QRVSmCutAndPastableAdapter::FeaturizeElement(const QRVPathElement*,
                                                                const QRVISpecObject_var& favourite) {
  return favourite;
}
