// The corner relief: one relief cut at the corner where two supports (bending features) meet. Everything
// it knows lives in the feature's attributes ("QRVSm_CornerRelief" of the start-up catalogue) and in its
// children: the relief profile, the orientation parameter of a user profile and the user's sketch.
//
// Every operation returns S_OK or E_FAIL, and E_FAIL when there is no feature behind the extension,
// unless said. Integer lists are indexed from 1.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVISmCornerRelief : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmCornerRelief, QRVBaseUnknown)
 public:
  // The supports in order, null values skipped; E_FAIL when the attribute holds no entry.
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;
  // Appended while there are fewer than two; no test for duplicates.
  virtual HRESULT AddSupport(const QRVISpecObject_var& support) = 0;
  // Every entry equal to the support leaves the list; E_FAIL when none was.
  virtual HRESULT RemoveSupport(const QRVISpecObject_var& support) = 0;
  // The options that are 0 or 1, in order; E_FAIL when the attribute holds no value.
  virtual HRESULT GetSupportsOptions(QRVRawCollint& options) = 0;
  virtual HRESULT GetReliefProfile(QRVISpecObject_var& profile) = 0;
  // The stored value of the part's thickness parameter, in model units; 0 first.
  virtual HRESULT GetThickness(double& thickness) = 0;
  // Made on demand, true, for a user profile; E_FAIL for another profile without parameter.
  virtual HRESULT GetOrientationParameter(QRVISpecObject_var& parameter) = 0;
  // 1 for true, -1 for false; 0 first.
  virtual HRESULT GetOrientation(int& orientation) = 0;
  // The non-null entries in order; E_FAIL for an empty list or one with a null entry.
  virtual HRESULT SetSupports(const QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT AddOrRemoveSupport(const QRVISpecObject_var& support) = 0;
  // The entries that are 0 or 1 in order; E_FAIL for an empty list or one with another value.
  virtual HRESULT SetSupportsOptions(const QRVRawCollint& options) = 0;
  // Writes the attribute only; a null feature unsets it. The factory aggregates the profile.
  virtual HRESULT SetReliefProfile(const QRVISpecObject_var& profile) = 0;
  virtual HRESULT SetThicknessParameter(const QRVISpecObject_var& parameter) = 0;
  // True for 1, false for any other value.
  virtual HRESULT SetOrientation(int orientation) = 0;
  virtual HRESULT SetOrientationParameter(const QRVISpecObject_var& parameter) = 0;
  // Moves the relief in the part's procedural view after the support that comes first, or after the
  // body's current feature.
  virtual HRESULT UpdatePositionInBody() = 0;
  // The extension of the profile's definition view becomes the master extension.
  virtual HRESULT ApplyDefinitionView() = 0;
  // The user's inputs of the profile: its sketch, or the single given centre of a predefined circle.
  virtual HRESULT GetProfileInputs(QRVListValQRVISpecObject_var& inputs) = 0;
  // The normal of the top skin of the flat sheet that carries the relief.
  virtual HRESULT GetSheetNormal(QRVMathDirection& normal) = 0;
  // The relief shape of the flat pattern, computed on request.
  virtual HRESULT ComputeFlatReliefShape(QRVBody_var& shape) = 0;
  // False first; whether the relief stands in a hybrid body.
  virtual HRESULT IsAggregatedInAnHybridTool(bool& aggregated) = 0;
};
QRV_HANDLE(QRVISmCornerRelief);
