// The builds that the dictionary binds on the corner chamfer: its start-up builds nothing, its folded
// and flat extensions build their own view.
#include "QRVDictionary.h"
#include "QRVISpecObject.h"
#include "QRVSmCornerChamferBuild.h"

class QRVBendoraChamferBuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraChamferBuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override { return S_OK; }
};

class QRVBendoraChamferFDBuildImpl : public QRVSmChamferBuild, public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraChamferFDBuildImpl, QRVSmChamferBuild)
 public:
  HRESULT Build() override { return GeneralBuild(QRVZLPVueFolded); }
};

class QRVBendoraChamferFPBuildImpl : public QRVSmChamferBuild, public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraChamferFPBuildImpl, QRVSmChamferBuild)
 public:
  HRESULT Build() override { return GeneralBuild(QRVZLPVueFlat); }
};

QRV_BOA(QRVIBuild, QRVBendoraChamferBuildImpl, "QRVSmChamfer");
QRV_TIE(QRVIBuild, QRVBendoraChamferFDBuildImpl, "QRVSmChamferExtFD");
QRV_TIE(QRVIBuild, QRVBendoraChamferFPBuildImpl, "QRVSmChamferExtFP");
