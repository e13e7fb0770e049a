// The cells of a fold's or unfold's last failed computation, kept for the host to show.
#include "QRVDictionary.h"
#include "QRVSmFeatureDiagnosisManagerAdapter.h"

class QRVSmFoldUnfoldDiagnosisImpl : public QRVSmFeatureDiagnosisManagerAdapter {
  QRV_CLASS(QRVSmFoldUnfoldDiagnosisImpl, QRVSmFeatureDiagnosisManagerAdapter)
};

QRV_BOA(QRVISmFeatureDiagnosisManager, QRVSmFoldUnfoldDiagnosisImpl, "QRVSm_FoldUnfold");
