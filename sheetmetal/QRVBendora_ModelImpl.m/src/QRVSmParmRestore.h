// Keeps a feature whose K factor is set to standard in step with the part's K factor: it subscribes to
// the value and relation changes of the part's K-factor parameter and to the deletion of the relation
// that drives it, and asks the feature's K-factor manager to refresh its standard relation. One
// instance per feature holds the subscriptions.
#pragma once

#include "QRVEvents.h"
#include "QRVICkeRelation.h"

class QRV_EXPORT QRVSmParmRestore : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSmParmRestore, QRVBaseUnknown)
 public:
  QRVSmParmRestore() = default;
  ~QRVSmParmRestore() override;

  virtual void Restore();
  virtual void SuppressEvents();
  virtual void RestoreEvents();

 protected:
  QRVISpecObject_var GetPart();
  QRVICkeParm_var GetSMPKFactor();
  unsigned char IsActivityChange(const QRVICkeParm_var& parameter);
  void UpdateKFactor();
  void RestoreChangeValueCB(const QRVICkeParm_var& parameter);
  void RestoreChangeRelationCB(const QRVICkeParm_var& parameter);
  void RestoreDeleteRelationCB(const QRVICkeRelation_var& relation);
  void RestoreActiveRelation(const QRVICkeParm_var& parameter);
  void RemoveChangeValueCB(const QRVICkeParm_var& parameter);
  void RemoveChangeRelationCB(const QRVICkeParm_var& parameter);
  void RemoveDeleteRelationCB(const QRVICkeRelation_var& relation);

  void ChangeValue(const QRVCallbackInfo& info);
  void ChangeRelation(const QRVCallbackInfo& info);
  void RemoveRelation(const QRVCallbackInfo& info);

 private:
  QRVCallbackId _valueChange = 0;
  QRVCallbackId _relationChange = 0;
  QRVCallbackId _relationDeletion = 0;
  QRVICkeRelation_var _savedRelation;
};
