// The builds of a corner relief: the feature's own, which only checks that it is one, and one per view
// extension, which cuts the relief out of the sheet of its view and writes that view's results. They
// run their own steps and turn a failure into the feature's update error themselves.
#pragma once

#include "QRVISpecObject.h"

class QRVSm_CornerRelief_BuildData;

class QRVSm_CornerRelief_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSm_CornerRelief_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
};

class QRVSm_CornerRelief_ExtFD_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSm_CornerRelief_ExtFD_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
  HRESULT ReadViewInputs(QRVSm_CornerRelief_BuildData& data);
};

class QRVSm_CornerRelief_ExtFP_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSm_CornerRelief_ExtFP_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
  HRESULT ReadViewInputs(QRVSm_CornerRelief_BuildData& data);
};
