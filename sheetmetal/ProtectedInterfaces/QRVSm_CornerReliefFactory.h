// Creates corner reliefs and their relief profiles, gives a new relief its inputs (the part's thickness
// parameter, its profile, the orientation of a user profile) from the part's last-used values "CR_*",
// and exchanges the profile of an existing relief. A short-lived object of the feature factory, which
// inserts what it makes; features made here belong to the container and are never deleted here.
#pragma once

#include "QRVIContainer.h"
#include "QRVISmParameter.h"
#include "QRVISpecObject.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSm_CornerReliefFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSm_CornerReliefFactory, QRVZLP_ForAllFactory)
 public:
  // The reference must be the part's sheet-metal parameters.
  QRVSm_CornerReliefFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  ~QRVSm_CornerReliefFactory() override;

  // The output holds the new relief from its instantiation on, also when a later step fails; E_FAIL
  // after a caught platform error.
  HRESULT CreateCornerRelief(QRVISpecObject_var& cornerRelief);
  // A predefined circle with its radius parameter "ReliefProfileRadius".
  HRESULT CreatePredefinedReliefProfile(QRVISpecObject_var& profile);
  HRESULT CreateUserReliefProfile(QRVISpecObject_var& profile);
  // The relief's profile becomes this one; the old one leaves the relief's children.
  HRESULT SetReliefProfile(const QRVISpecObject_var& cornerRelief, const QRVISpecObject_var& profile);
  HRESULT SetCornerReliefInputs(const QRVISpecObject_var& cornerRelief, const QRVISpecObject_var& profile);
  // Definition view 1 (the flat pattern) and the position mode of the last-used values.
  HRESULT InitReliefProfile(const QRVISpecObject_var& profile);
  // Type 1 and a radius parameter: the last-used radius, else thickness plus bend radius.
  HRESULT CreateReliefProfileRadius(const QRVISpecObject_var& profile);

 private:
  // Fails unless container and reference are set and the reference is the sheet-metal parameters.
  HRESULT CheckInputs();

  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
  QRVISmParameter_var _parameters;
  int _mainType = 0;
  int _predefinedType = 0;
  int _autoCenter = 0;
  double _radius = 0.0;
};
