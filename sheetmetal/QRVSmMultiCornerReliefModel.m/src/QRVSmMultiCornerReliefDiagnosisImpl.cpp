// The cells at which the last relief shape of a multi corner relief failed, kept on the feature for the
// host to show, whichever view stored them.
#include "QRVDictionary.h"
#include "QRVSmFeatureDiagnosisManagerAdapter.h"
#include "QRVSmMultiCornerReliefKeys.h"

class QRVSmMultiCornerReliefDiagnosisImpl : public QRVSmFeatureDiagnosisManagerAdapter {
  QRV_CLASS(QRVSmMultiCornerReliefDiagnosisImpl, QRVSmFeatureDiagnosisManagerAdapter)
};
QRV_BOA(QRVISmFeatureDiagnosisManager, QRVSmMultiCornerReliefDiagnosisImpl, MultiCornerReliefTypes::Feature);
