// What a corner relief cuts: a predefined profile (a circle about a computed or given centre) or a
// sketch drawn by the user. A profile is a child feature of its corner relief; its attributes are those
// of "QRVSm_ReliefProfile" in the start-up catalogue.
//
// Every operation returns S_OK or E_FAIL, and E_FAIL when there is no feature behind the extension.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmReliefProfile : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmReliefProfile, QRVBaseUnknown)
 public:
  // 1 user profile, 2 predefined profile; 0 and E_FAIL for neither.
  virtual HRESULT GetProfileType(int& type) = 0;
  // 0 first, else the predefined type 1 to 3; always succeeds.
  virtual HRESULT GetPredefinedType(int& type) = 0;
  // 1 when the centre is given by the user, 0 when it is computed (also when unset).
  virtual HRESULT GetPositionMode(int& mode) = 0;
  // 1 when the relief is defined in the flat pattern, 2 in the folded view (also when unset).
  virtual HRESULT GetDefinitionView(int& view) = 0;
  // The relief shape that the corner relief's flat-view build stored.
  virtual HRESULT GetFlatPatternStorageBody(QRVBody_var& body) = 0;
  // 1 stores true, any other value false.
  virtual HRESULT SetPositionMode(int mode) = 0;
  virtual HRESULT SetDefinitionView(int view) = 0;
  // A plane skin in the plane of the corner, from the first support's bend.
  virtual HRESULT CreateProfilePlaneBody(QRVBody_var& body) = 0;
};
QRV_HANDLE(QRVISmReliefProfile);
