// The builds that the dictionary binds on the rounded corner: its start-up builds nothing, its folded
// and flat extensions build their own view.
#include "QRVDictionary.h"
#include "QRVISpecObject.h"
#include "QRVSmCornerChamferBuild.h"

class QRVBendoraCornerBuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraCornerBuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override { return S_OK; }
};

class QRVBendoraCornerFDBuildImpl : public QRVSmCornerBuild, public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraCornerFDBuildImpl, QRVSmCornerBuild)
 public:
  HRESULT Build() override { return GeneralBuild(QRVZLPVueFolded); }
};

class QRVBendoraCornerFPBuildImpl : public QRVSmCornerBuild, public virtual QRVIBuild {
  QRV_CLASS(QRVBendoraCornerFPBuildImpl, QRVSmCornerBuild)
 public:
  HRESULT Build() override { return GeneralBuild(QRVZLPVueFlat); }
};

QRV_BOA(QRVIBuild, QRVBendoraCornerBuildImpl, "QRVSmCorner");
QRV_TIE(QRVIBuild, QRVBendoraCornerFDBuildImpl, "QRVSmCornerExtFD");
QRV_TIE(QRVIBuild, QRVBendoraCornerFPBuildImpl, "QRVSmCornerExtFP");
