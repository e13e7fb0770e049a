// The parameters and children that the multi corner relief and its corners publish: those of the
// sheet-metal base, nothing taken out.
#include "QRVDictionary.h"
#include "QRVSmMultiCornerReliefKeys.h"
#include "QRVSmParmPublisher.h"

class QRVSmMultiCornerReliefParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVSmMultiCornerReliefParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
QRV_TIE(QRVIAllowUserInfo, QRVSmMultiCornerReliefParmPublisher, MultiCornerReliefTypes::Feature);
QRV_TIE(QRVIParmPublisher, QRVSmMultiCornerReliefParmPublisher, MultiCornerReliefTypes::Feature);

class QRVSmMultiCornerReliefInternalParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVSmMultiCornerReliefInternalParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
QRV_TIE(QRVIAllowUserInfo, QRVSmMultiCornerReliefInternalParmPublisher, MultiCornerReliefTypes::Corner);
QRV_TIE(QRVIParmPublisher, QRVSmMultiCornerReliefInternalParmPublisher, MultiCornerReliefTypes::Corner);
