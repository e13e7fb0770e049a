// How manufacturing and drawing read a corner relief: the features it relieves, how its relief is
// defined, its centre, the user's sketch and the relief body. Nothing here changes the feature. Every
// operation answers E_FAIL, with its output cleared, on an object that is no corner relief.
#pragma once

#include "QRVBody.h"
#include "QRVIPrtPart.h"
#include "QRVPoint.h"

using QRVListValQRVIMmiMechanicalFeature_var = QRVList<QRVIMmiMechanicalFeature_var>;

class QRV_EXPORT QRVIStmCornerRelief : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmCornerRelief, QRVBaseUnknown)
 public:
  // How the relief is defined.
  enum ReliefType { Undefined = 0, UserSketch = 1, ComputedCenter = 2, GivenCenter = 3 };

  // One entry per support of the relief, null for a support that is no mechanical feature.
  virtual HRESULT GetSupports(QRVListValQRVIMmiMechanicalFeature_var& supports) = 0;
  // Whether the first of the two support options is set; fails unless there are two.
  virtual HRESULT IsSupportsOptionSet(bool& set) = 0;
  // A ReliefType; Undefined with a failure.
  virtual HRESULT GetReliefType(int& type) = 0;
  virtual HRESULT GetUserSketch(QRVIMmiMechanicalFeature_var& sketch) = 0;
  // Where the bend axes of the supports cross, computed afresh.
  virtual HRESULT GetCenterPoint(QRVPoint_var& center) = 0;
  // The centre that the user gave.
  virtual HRESULT GetPositionPoint(QRVPoint_var& position) = 0;
  // The body of the relief profile, else the relief shape stored by the flat-pattern build.
  virtual HRESULT GetReliefBody(QRVBody_var& body) = 0;
};
QRV_HANDLE(QRVIStmCornerRelief);
