// A cut-out: a profile swept between two limits along a direction, cut out of the sheet on one side of
// the profile. Every value lives in the feature's attributes; a feature handed out through a pointer or
// a handle carries its own reference.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVICutOut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICutOut, QRVBaseUnknown)
 public:
  // 0 is the basic context, any other value the advanced one. Type 1 also clears the in-context value
  // and both limit types.
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT GetTypeParameter(QRVICkeParm_var& parameter) = 0;
  // True for a type other than 0 and -1 (unset); the knowledge parameter wins over the attribute.
  virtual bool IsAdvanced() = 0;

  // Limit 0 is the start limit, 1 the end limit; any other index names no limit and fails.
  virtual HRESULT GetLimitType(int index, int& type) = 0;
  virtual HRESULT GetLimitValue(int index, double& value) = 0;
  virtual HRESULT GetLimitElement(int index, QRVISpecObject_var& element) = 0;
  virtual HRESULT SetLimitType(int index, int type) = 0;
  virtual HRESULT SetLimitValue(int index, double value) = 0;
  virtual HRESULT GetLimit(int index, QRVISpecObject_var& limit) = 0;

  // The element whose contour is cut out; fails when unset.
  virtual HRESULT GetProfile(QRVISpecObject_var& profile) = 0;
  virtual HRESULT SetProfile(const QRVISpecObject_var& profile) = 0;

  // 1 or -1; an unset side reads -1.
  virtual HRESULT GetSide(short& side) = 0;
  virtual HRESULT InvertSide() = 0;

  // The extrusion direction: its element, or the profile's plane without one.
  virtual HRESULT SetDirection(const QRVISpecObject_var& element) = 0;
  // The unit extrusion vector with the orientation applied; the output may be omitted.
  virtual HRESULT GetDirection(QRVMathVector* direction) = 0;
  virtual HRESULT GetDirectionElement(QRVISpecObject_var& element) = 0;
  // Without the force flag only a direction that is not inverted is inverted; with it, it toggles.
  virtual HRESULT InvertDirection(bool force) = 0;
  virtual bool IsDirectionInverted() = 0;

  // The supports: faces or sheet features that restrict the skin the cut-out works on.
  virtual HRESULT AddSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT SetSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT RemoveSupport(int index, const QRVISpecObject_var& support) = 0;

  // 0 the top skin, 1 the bottom skin, 2 the bottom skin with the top one as second skin; -1 unset.
  virtual HRESULT SetSkinType(int type) = 0;
  virtual int GetSkinType() = 0;
  virtual HRESULT SetInContext(int type) = 0;
  virtual int GetInContext() = 0;
  virtual HRESULT SetThickProfile(int thick) = 0;
  virtual int GetThickProfile() = 0;
  virtual HRESULT SetMiddlePosition(int middle) = 0;
  virtual int GetMiddlePosition() = 0;

  // The two thicknesses of a thick profile, in metres.
  virtual HRESULT GetFirstThicknessValue(double& value) = 0;
  virtual HRESULT GetSecondThicknessValue(double& value) = 0;
  // Created on first request on a cut-out stored without them.
  virtual HRESULT GetFirstThickness(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetSecondThickness(QRVICkeParm_var& parameter) = 0;

  // Whether the newer shape operator applies; whether the profile's body holds a shell or a lump.
  virtual HRESULT CanUseNewOperator() = 0;
  virtual HRESULT IsProfileSurfaceOrVolume() = 0;

  virtual HRESULT SetSplitToleranceValue(double value) = 0;
  virtual HRESULT GetSplitTolerance(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetSplitToleranceValue(double& value) = 0;
};
QRV_HANDLE(QRVICutOut);
