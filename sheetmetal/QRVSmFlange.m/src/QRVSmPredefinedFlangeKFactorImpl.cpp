// The K factor of a predefined flange: the root feature's K factor, with a radius of its own. The radius
// is the flange's bend radius, held in "PredefinedFlange_Radius"; a radius the services create is named
// "Radius".
#include "QRVDictionary.h"
#include "QRVSmNewRootManageKFactorImpl.h"

class QRVSmPredefinedFlangeKFactorImpl : public QRVSmNewRootManageKFactorImpl {
  QRV_CLASS(QRVSmPredefinedFlangeKFactorImpl, QRVSmNewRootManageKFactorImpl)
 public:
  QRVString GetKFactorRadiusAttrName() override { return "PredefinedFlange_Radius"; }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = "Radius"; }
};

QRV_TIE(QRVISmManageKFactor, QRVSmPredefinedFlangeKFactorImpl, "PredefinedFlange");
QRV_TIE(QRVISmRootManageKFactor, QRVSmPredefinedFlangeKFactorImpl, "PredefinedFlange");
