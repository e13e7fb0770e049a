/*
 * Builds a whole sheet-metal feature through the adaptor and throws on whatever error stopped it;
 * a feature whose extension view is not empty is left unbuilt and answers success.
 */
#include "QRVBendoraBuild.h"

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVZLPSpecObject.h"

HRESULT QRVBendoraBuild::Build() {
  const QRVZLPSpecObject feature(GetImpl());
  QRVError_var held;
  try {
    if (feature.GetExtensionView().IsEmpty()) {
      const HRESULT result = QRVZLPBuildAdaptor::Build();
      if (FAILED(result)) {
        held = QRVError::QRVGetLastError(result);
        QRVError::QRVCleanLastError();
      }
    }
  } catch (const QRVException& caught) {
    held = caught.Error();
  }
  // Thrown outside the try block, so that the handler above cannot catch it again.
  if (held) held->Throw(QRV_HERE);
  return S_OK;
}

QRV_BOA(QRVIBuild, QRVBendoraBuild, "ZLP_NewRoot", "ZLP_BaseExtension", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSmThread");
