#include "QRVBendoraInsertionTools.h"

#include "QRVBendoraInputError.h"
#include "QRVIDescendants.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMechanicalSets.h"

namespace {

bool IsSet(const QRVISpecObject_var& feature) { return QRVIBasicTool_var(feature) != nullptr; }

bool IsSolid(const QRVISpecObject_var& feature) {
  const QRVIMf3DBehavior_var behavior = feature;
  return behavior && SUCCEEDED(behavior->IsASolid());
}

// The place of an insertion: the container it is made in, the feature after which it is made (empty
// at the end of the container), and whether the container holds solids only.
struct Place {
  QRVISpecObject_var container;
  QRVISpecObject_var reference;
  bool solid = false;
};

Place PlaceAfter(const QRVISpecObject_var& feature) {
  Place place;
  if (IsSet(feature)) {
    place.container = feature;
    place.solid = QRVMmrSetServices::IsASolidSet(feature.Get());
    if (!place.solid) {
      if (const QRVIMechanicalTool_var body = feature)
        place.reference = body->GetCurrentShapeFeature();
      else
        place.solid = true;
    }
  } else {
    place.container = feature->GetFather();
    place.reference = feature;
    place.solid = QRVMmrSetServices::IsASolidSet(place.container.Get());
  }
  return place;
}

// What is met first going back from the place, container after container.
struct Walk {
  bool allowed;
  bool checking;
  bool blocked = false;
};

// The children of the container from the reference back to the first; from the last one without a
// reference, none when the reference is not among them. Answers whether the walk ends here.
bool SearchBack(const Place& place, Walk& walk) {
  const QRVIDescendants_var descendants = place.container;
  if (!descendants) return false;
  const QRVListValQRVISpecObject_var children = descendants->GetDirectChildren("QRVISpecObject");
  const int start = place.reference ? children.Locate(place.reference) : children.Size();
  for (int position = start; position >= 1; --position) {
    const QRVISpecObject_var& child = children[position];
    if (QRVIsSheetFeature(child.Get())) {
      walk.allowed = true;
      walk.checking = false;
      return true;
    }
    if (walk.checking && IsSolid(child)) {
      walk.blocked = walk.allowed = true;
      walk.checking = false;
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT QRVBendoraInsertionTools::CanBeInsertedAfter(const QRVISpecObject_var& feature,
                                                     unsigned char needSheetMetalBefore,
                                                     unsigned char refuseBehaviourFeature,
                                                     unsigned char& answer) {
  answer = 0;
  if (!feature) return E_FAIL;
  Place place = PlaceAfter(feature);
  if (QRVIsSheetFeature(place.reference.Get())) {
    answer = 1;
    return S_OK;
  }
  if (place.solid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0022", QRV_HERE);

  Walk walk{.allowed = !needSheetMetalBefore, .checking = refuseBehaviourFeature != 0};
  while (IsSet(place.container)) {
    if (!walk.checking && walk.allowed) break;
    if (SearchBack(place, walk)) break;
    place.container = place.container->GetFather();
    place.reference = nullptr;
  }
  if (walk.blocked) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0020", QRV_HERE);
  if (!walk.allowed) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0009", QRV_HERE);
  answer = 1;
  return S_OK;
}

HRESULT QRVBendoraInsertionTools::CanBeInsertedAfterCurrentFeature(const QRVIPrtPart_var& part,
                                                                   unsigned char needSheetMetalBefore,
                                                                   unsigned char refuseBehaviourFeature,
                                                                   unsigned char& answer) {
  answer = 0;
  if (!part) return E_FAIL;
  return CanBeInsertedAfter(part->GetCurrentFeature(), needSheetMetalBefore, refuseBehaviourFeature, answer);
}

HRESULT QRVBendoraInsertionTools::CanBeInsertedAfterCurrentFeature(const QRVIPrtPart_var& part,
                                                                   unsigned char needSheetMetalBefore,
                                                                   unsigned char& answer) {
  return CanBeInsertedAfterCurrentFeature(part, needSheetMetalBefore, 1, answer);
}

HRESULT QRVBendoraInsertionTools::GetPreviousFeature(const QRVISpecObject_var& feature,
                                                     QRVISpecObject_var& previous) {
  previous = nullptr;
  if (!feature) return E_FAIL;
  if (IsSet(feature)) {
    previous = feature;
    return S_OK;
  }
  const QRVISpecObject_var father = feature->GetFather();
  if (!father) return E_FAIL;
  if (const QRVIShapeFeatureBody_var shape = feature; shape && QRVMmrSetServices::IsABody(father.Get())) {
    if (QRVMmrSetServices::IsASolidSet(father.Get())) return E_FAIL;
    previous = shape->GetPreviousShapeFeature();
    return previous ? S_OK : E_FAIL;
  }
  const QRVIMechanicalFeature_var mechanical = feature;
  if (!mechanical) return E_FAIL;
  previous = mechanical->GetPreviousSibling();
  return previous ? S_OK : E_FAIL;
}
