/*
 * Holds three subscriptions for one feature: value change and relation change on the part's
 * K-factor parameter, and deletion of the relation that drives it. Restore sets them up again and
 * SuppressEvents takes them down. A value change leads straight to UpdateKFactor, whereas a
 * relation change does so only when the driving relation has come or gone. _savedRelation is the
 * driving relation seen last, and both that test and the deletion subscription depend on it.
 */
#include "QRVSmParmRestore.h"

#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageKFactor.h"
#include "QRVSmSMParameters.h"

namespace {
// Callbacks are added and removed on the implementation, not on an interface handle, so both calls
// have to name the object through this function.
QRVBaseUnknown* ImplOf(QRVBaseUnknown* object) { return object ? object->GetImpl() : nullptr; }
}  // namespace

// The feature may be going too, so its part is not asked for: the subscriptions on the part's K factor
// end with this object.
QRVSmParmRestore::~QRVSmParmRestore() {
  RemoveDeleteRelationCB(_savedRelation);
  _valueChange = _relationChange = _relationDeletion = 0;
  _savedRelation = nullptr;
}

QRVISpecObject_var QRVSmParmRestore::GetPart() {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  return mechanical ? mechanical->GetPart() : nullptr;
}

QRVICkeParm_var QRVSmParmRestore::GetSMPKFactor() {
  const QRVISpecObject_var part = GetPart();
  if (!part) return nullptr;
  QRVISpecObject_var parameter;
  QRVSmSMParameters(part).GetKFactorParm(parameter);
  return QRVICkeParm_var(parameter.Get());
}

void QRVSmParmRestore::Restore() {
  const QRVICkeParm_var parameter = GetSMPKFactor();
  RestoreChangeValueCB(parameter);
  RestoreChangeRelationCB(parameter);
  RestoreActiveRelation(parameter);
}

void QRVSmParmRestore::RestoreEvents() { Restore(); }

void QRVSmParmRestore::SuppressEvents() {
  if (const QRVICkeParm_var parameter = GetSMPKFactor(); parameter) {
    RemoveChangeValueCB(parameter);
    RemoveChangeRelationCB(parameter);
  }
  // Stands outside the test above because the relation is held here: its subscription can be ended
  // even when the part or its parameter is out of reach.
  RemoveDeleteRelationCB(_savedRelation);
  _relationDeletion = 0;
  _savedRelation = nullptr;
}

unsigned char QRVSmParmRestore::IsActivityChange(const QRVICkeParm_var& parameter) {
  if (!parameter) return 0;
  // With a relation saved, the change looked for is that it is no longer active; with none saved,
  // that a driving relation has appeared. No relation before and none now gives 0.
  if (_savedRelation) return _savedRelation->IsActivated() ? 0 : 1;
  return parameter->GetDrivingRelation() ? 1 : 0;
}

void QRVSmParmRestore::UpdateKFactor() {
  if (const QRVISmRootManageKFactor_var manager(GetImpl()); manager) manager->SetStandardKFactor(0);
}

void QRVSmParmRestore::RestoreChangeValueCB(const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  // Removing first keeps Restore repeatable: a second call replaces the subscription instead of
  // adding another and losing the id of the first.
  RemoveChangeValueCB(parameter);
  const QRVIParmEvents_var events(parameter.Get());
  if (!events) return;
  _valueChange = GetDefaultCallbackManager(ImplOf(parameter.Get()))
                     ->AddCallback(this, ImplOf(parameter.Get()), events->GetValueChangeEvent(),
                                   &QRVSmParmRestore::ChangeValue);
}

void QRVSmParmRestore::RestoreChangeRelationCB(const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  RemoveChangeRelationCB(parameter);
  const QRVIParmEvents_var events(parameter.Get());
  if (!events) return;
  _relationChange = GetDefaultCallbackManager(ImplOf(parameter.Get()))
                        ->AddCallback(this, ImplOf(parameter.Get()), events->GetRelationChangeEvent(),
                                      &QRVSmParmRestore::ChangeRelation);
}

void QRVSmParmRestore::RestoreDeleteRelationCB(const QRVICkeRelation_var& relation) {
  // Does not end an earlier subscription itself; RestoreActiveRelation has done that before it
  // calls this.
  const QRVIRelationEvents_var events(relation.Get());
  if (!events) return;
  _relationDeletion = GetDefaultCallbackManager(ImplOf(relation.Get()))
                          ->AddCallback(this, ImplOf(relation.Get()), events->GetDeletionEvent(),
                                        &QRVSmParmRestore::RemoveRelation);
}

void QRVSmParmRestore::RestoreActiveRelation(const QRVICkeParm_var& parameter) {
  // The old subscription has to go while _savedRelation still names the relation it was made on.
  RemoveDeleteRelationCB(_savedRelation);
  _savedRelation = nullptr;
  if (!parameter) return;
  _savedRelation = parameter->GetDrivingRelation();
  RestoreDeleteRelationCB(_savedRelation);
}

void QRVSmParmRestore::RemoveChangeValueCB(const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  if (_valueChange)
    GetDefaultCallbackManager(ImplOf(parameter.Get()))
        ->RemoveCallback(this, ImplOf(parameter.Get()), _valueChange);
  _valueChange = 0;
}

void QRVSmParmRestore::RemoveChangeRelationCB(const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  if (_relationChange)
    GetDefaultCallbackManager(ImplOf(parameter.Get()))
        ->RemoveCallback(this, ImplOf(parameter.Get()), _relationChange);
  _relationChange = 0;
}

void QRVSmParmRestore::RemoveDeleteRelationCB(const QRVICkeRelation_var& relation) {
  if (!relation) return;
  if (_relationDeletion)
    GetDefaultCallbackManager(ImplOf(relation.Get()))
        ->RemoveCallback(this, ImplOf(relation.Get()), _relationDeletion);
  _relationDeletion = 0;
}

void QRVSmParmRestore::ChangeValue(const QRVCallbackInfo&) { UpdateKFactor(); }

void QRVSmParmRestore::ChangeRelation(const QRVCallbackInfo&) {
  const QRVICkeParm_var parameter = GetSMPKFactor();
  // Worked out before RestoreActiveRelation, which overwrites _savedRelation; the other way round,
  // the earlier state would be lost and nothing could be compared.
  const unsigned char changed = IsActivityChange(parameter);
  RestoreActiveRelation(parameter);
  if (changed) UpdateKFactor();
}

void QRVSmParmRestore::RemoveRelation(const QRVCallbackInfo&) {
  // Only switches the relation off; _savedRelation and the subscription id are left as they are
  // here.
  if (_savedRelation) _savedRelation->Deactivate();
}

// The extension of the features whose K factor follows the part's.
class QRVSmParmRestoreImpl : public QRVSmParmRestore,
                             public virtual QRVIParmRestore,
                             public virtual QRVICkeManageUndo {
  QRV_CLASS(QRVSmParmRestoreImpl, QRVSmParmRestore)
 public:
  void Restore() override { QRVSmParmRestore::Restore(); }
  void SuppressEvents() override { QRVSmParmRestore::SuppressEvents(); }
  void RestoreEvents() override { QRVSmParmRestore::RestoreEvents(); }
};

QRV_TIE(QRVIParmRestore, QRVSmParmRestoreImpl, "QRVSm_FlatBend", "QRVSm_Recognize", "QRVSm_Flange");
QRV_TIE(QRVICkeManageUndo, QRVSmParmRestoreImpl, "QRVSm_FlatBend", "QRVSm_Recognize", "QRVSm_Flange");
