// The builds of the relief profiles: a predefined profile draws its circle about a given or automatic
// centre, a user profile copies its sketch. Each body becomes the profile's result; a failure is the
// update error of the corner relief that holds the profile.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVPoint.h"

struct QRVTopData;

class QRVSm_ReliefProfile_Predefined_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSm_ReliefProfile_Predefined_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
  // Checks its inputs, then draws the circle.
  HRESULT MakeCircle(const QRVISpecObject_var& profile, QRVBody* planeBody, QRVGeoFactory* factory,
                     QRVPoint* center, double radius, QRVTopData* topData, QRVBody_var& circle);
  // Checks its inputs, then computes the centre where the supports' bend axes cross.
  HRESULT MakeAutomaticCenter(const QRVISpecObject_var& profile, QRVGeoFactory* factory, QRVBody* planeBody,
                              QRVTopData* topData, QRVPoint_var& center);
};

class QRVSm_ReliefProfile_User_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSm_ReliefProfile_User_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
};
