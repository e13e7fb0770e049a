// The build of both view extensions of a hole: the standard is checked, then the worker initialises,
// cuts and reports the view. The shape step of the base has nothing to do: the worker makes the shape.
#include "QRVAssert.h"
#include "QRVBendoraInputError.h"
#include "QRVDictionary.h"
#include "QRVIZLPHole.h"
#include "QRVSmHoleBuild.h"
#include "QRVZLPBuild.h"
#include "QRVZLPSpecObject.h"

class QRVESmHoleBuild : public QRVZLPBuild {
  QRV_CLASS(QRVESmHoleBuild, QRVZLPBuild)
 public:
  HRESULT BuildShape() override { return S_OK; }

  HRESULT BuildResult() override {
    const QRVZLPSpecObject extension(GetImpl());
    if (!extension.IsAExtension()) return S_OK;
    const QRVString name = extension.GetExtensionID();
    if (name.IsEmpty()) return S_OK;
    QRVISpecObject* feature = GetExtendedFeature();
    QRV_ASSERT(feature);
    const QRVIZLPHole_var hole(feature);
    const QRVIContainer_var container(feature->GetFeatContainer());
    QRV_ASSERT(container);

    bool valid = true;
    if (hole) hole->IsStandardValid(valid);
    if (!valid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0512", __FILE__, __LINE__);

    QRVSmHoleBuild worker(container, hole.Get(), name.c_str());
    HRESULT code = worker.Initialize();
    if (SUCCEEDED(code)) code = worker.Build();
    if (SUCCEEDED(code)) code = worker.SetProcReport();
    return code;
  }
};

QRV_BOA(QRVIBuild, QRVESmHoleBuild, "QRVSmFoldedHole", "QRVSmUnfoldedHole");
