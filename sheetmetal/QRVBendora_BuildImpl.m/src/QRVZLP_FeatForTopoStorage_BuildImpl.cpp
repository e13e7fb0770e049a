// A topological storage builds nothing: the features that use it write its body.
#include "QRVDictionary.h"
#include "QRVISpecObject.h"

class QRVZLP_FeatForTopoStorage_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVZLP_FeatForTopoStorage_BuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override { return S_OK; }
};

QRV_BOA(QRVIBuild, QRVZLP_FeatForTopoStorage_BuildImpl, "QRVZLP_FeatForTopoStorage");
