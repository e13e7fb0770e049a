// A sheet feature's activity as a boolean parameter: valuing the parameter activates or deactivates
// the feature, and activating or deactivating the feature values the parameter.
#include "QRVCkeParmImpl.h"
#include "QRVDictionary.h"
#include "QRVEvents.h"
#include "QRVFeatureContainer.h"
#include "QRVMfShapeProperties.h"
#include "QRVMfSolidGeomAdapter.h"

namespace {

// The neutral attribute that holds the parameter, added when it is first asked for.
constexpr const char* activityAttribute = "QRVActivityParameter";

QRVCkeParmImpl* ActivityOf(QRVSpecObjectImpl* feature) {
  const QRVSpecSlot* slot = feature ? feature->FindSlot(activityAttribute) : nullptr;
  return slot ? QRVCkeParmImpl::From(slot->object) : nullptr;
}

class QRVCkeActivityImpl : public QRVMfSolidGeomAdapter {
  QRV_CLASS(QRVCkeActivityImpl, QRVMfSolidGeomAdapter)
};

// The mapping feature and the bend extremity are deactivated as a sheet feature is, though they stand
// outside the sheet chain.
QRV_BOA(QRVIMechanicalProperties, QRVCkeActivityImpl, "ZLP_NewRoot", "QRVZLPMapping", "QRVVrn_BendExtremity");

}  // namespace

void QRVMfSolidGeomAdapter::Activate() {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  if (!feature) return;
  feature->SetInactive(false);
  if (QRVCkeParmImpl* activity = ActivityOf(feature)) activity->Valuate(1.0);
}

void QRVMfSolidGeomAdapter::InActivate() {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  if (!feature) return;
  feature->SetInactive(true);
  if (QRVCkeParmImpl* activity = ActivityOf(feature)) activity->Valuate(0.0);
}

// The reaction follows the change, so that it sees the feature in its new state.
void QRVMfShapeProperties::Activate() {
  QRVMfSolidGeomAdapter::Activate();
  ReactWhenActivated();
}

void QRVMfShapeProperties::InActivate() {
  QRVMfSolidGeomAdapter::InActivate();
  ReactWhenInActivated();
}

int QRVMfSolidGeomAdapter::IsInactive() {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  return feature ? feature->IsInactive() : 0;
}

QRVICkeParm_var QRVGetActivityParameter(QRVISpecObject* feature) {
  QRVSpecObjectImpl* owner = QRVSpecOf(feature);
  if (!owner) return nullptr;
  if (QRVCkeParmImpl* present = ActivityOf(owner)) return QRVICkeParm_var(present);
  QRVFeatureContainer* container = owner->Container() ? owner->Container() : &QRVFeatureContainer::Volatile();
  auto activity = QRVCkeMakeParameter(container, "BooleanParameter", "Activity");
  activity->Valuate(owner->IsInactive() ? 0.0 : 1.0);
  activity->SetFlag(0, 1);  // shown
  owner->AddAttribute(activityAttribute, tk_specobject, sp_NEUTRAL);
  owner->SetSpecObject(owner->GetAttrKey(activityAttribute), activity.Get());
  owner->AddChild(activity.Get());
  return QRVICkeParm_var(activity.Get());
}

void QRVMfSolidGeom::RespondingToChangeActivity(const QRVCallbackInfo& info) {
  const QRVICkeParm_var parameter(info.source);
  const QRVIMechanicalProperties_var properties(static_cast<QRVBaseUnknown*>(info.subscriberData));
  if (!parameter || !properties) return;
  if (parameter->ValueInteger() && properties->IsInactive())
    properties->Activate();
  else if (!parameter->ValueInteger() && !properties->IsInactive())
    properties->InActivate();
}
