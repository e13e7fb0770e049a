// The build of both view extensions of a cut-out: one worker per view initialises, cuts and reports. The
// shape step of the base has nothing to do: the worker makes the shape.
#include "QRVAssert.h"
#include "QRVDictionary.h"
#include "QRVICutOut.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVZLPBuild.h"
#include "QRVZLPSpecObject.h"

class QRVESmCutOutBuild : public QRVZLPBuild {
  QRV_CLASS(QRVESmCutOutBuild, QRVZLPBuild)
 public:
  HRESULT CheckSpec(QRVZLPCheckManager&) const override { return S_OK; }
  HRESULT CheckResult(QRVZLPCheckManager&) const override { return S_OK; }
  bool ValidateResult() const override { return false; }
  HRESULT BuildShape() override { return S_OK; }
  HRESULT Init() override { return S_OK; }
  HRESULT Clean() override { return S_OK; }
  bool IsRecordable() const override { return false; }

  HRESULT BuildResult() override {
    const QRVZLPSpecObject extension(GetImpl());
    if (!extension.IsAExtension()) return S_OK;
    const QRVString name = extension.GetExtensionID();
    QRVISpecObject* feature = GetExtendedFeature();
    QRV_ASSERT(feature);
    const QRVICutOut_var cutOut(feature);
    QRV_ASSERT(cutOut);
    if (name.IsEmpty()) return S_OK;
    const QRVIContainer_var container(feature->GetFeatContainer());
    QRV_ASSERT(container);

    QRVSmCutOutBuild worker(container, cutOut.Get(), name.c_str());
    HRESULT code = worker.Initialize();
    if (SUCCEEDED(code)) code = worker.Build();
    if (SUCCEEDED(code)) code = worker.SetProcReport();
    return code;
  }
};

QRV_BOA(QRVIBuild, QRVESmCutOutBuild, "QRVSmFoldedCutOut", "QRVSmUnfoldedCutOut");
