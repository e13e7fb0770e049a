// What the thread answers as a sheet-metal feature: its own interface, the build of each view, its
// drilling data and the K factor of its faces.
#include "QRVAssert.h"
#include "QRVBendoraInputError.h"
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVIPrtPart.h"
#include "QRVISmDrillingData.h"
#include "QRVISmThread.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSmThreadBuild.h"
#include "QRVSmThreadTools.h"
#include "QRVTopOpInError.h"
#include "QRVZLPSpecObject.h"

namespace {
constexpr const char* Source = "QRVSmThreadModel.m/src/QRVESmThreadBuild";
}

class QRVESmThread : public virtual QRVISmThread {
  QRV_CLASS(QRVESmThread, QRVBaseUnknown)
 public:
  HRESULT GetViewCreation(QRVUnicodeString& viewName) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetViewCreation(viewName) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(GetImpl());
    return drilling ? drilling->GetPositionInDualView(point, direction) : E_FAIL;
  }
};
QRV_BOA(QRVISmThread, QRVESmThread, "QRVSmThread");

class QRVESmThreadBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVESmThreadBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    const QRVZLPSpecObject extension(GetImpl());
    if (!extension.IsAExtension()) return S_OK;
    const QRVString id = extension.GetExtensionID();
    QRVISpecObject_var feature;
    {
      void* out = nullptr;
      if (SUCCEEDED(extension.QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
        feature.Adopt(static_cast<QRVISpecObject*>(out));
    }
    const QRVISmThread_var thread(feature.Get());
    QRV_ASSERT(feature && thread);
    if (id.IsEmpty()) return S_OK;
    QRV_ASSERT(feature->GetFeatContainer());
    if (const QRVIUpdateError_var errors(feature.Get()); errors) errors->UnsetUpdateError();

    HRESULT code = S_OK;
    {
      QRVSmThreadBuild build(thread.Get(), id.c_str());
      code = build.Initialize();
      if (SUCCEEDED(code)) code = build.Build();
      if (SUCCEEDED(code)) code = build.BuildResult();
    }
    if (SUCCEEDED(code)) return S_OK;
    MakeUpdateError(feature, code)->Throw(Source, __LINE__);
    return code;
  }

 private:
  // The update error of a failed build, set on the thread.
  static QRVHandle<QRVMfErrUpdate> MakeUpdateError(const QRVISpecObject_var& feature, HRESULT code) {
    QRVError_var cause = QRVError::QRVGetLastError(code);
    if (!cause) {
      QRVHandle<QRVBendoraInputError> error =
          QRVMake<QRVBendoraInputError>("QRVSmThreadError_ERR_0001", "QRVSmThreadError");
      const QRVIAlias_var alias(feature.Get());
      error->SetNLSRequestParams({alias ? alias->GetAlias() : QRVUnicodeString()});
      cause = error.Get();
    }
    QRVHandle<QRVMfErrUpdate> update = QRVMake<QRVMfErrUpdate>();
    QRVUnicodeString diagnostic = cause->GetNLSMessage();
    if (auto* topological = dynamic_cast<QRVTopOpInError*>(cause.Get())) {
      QRVList<const QRVTopDiagnosis*> diagnoses;
      topological->GetDiagnosisList(diagnoses);
      if (!diagnoses.IsEmpty() && diagnoses[1]) diagnostic = diagnoses[1]->GetMessage();
    } else if (auto* own = dynamic_cast<QRVMfErrUpdate*>(cause.Get())) {
      if (!own->GetNLSMessage().IsEmpty()) diagnostic = own->GetNLSMessage();
      if (!own->GetAssociatedFeature()) own->SetAssociatedFeature(feature.Get());
    }
    update->SetDiagnostic(1, diagnostic);
    update->SetAssociatedFeature(feature.Get());
    if (const QRVIUpdateError_var errors(feature.Get()); errors) errors->SetUpdateError(update.Get());
    return update;
  }
};
QRV_BOA(QRVIBuild, QRVESmThreadBuild, "QRVSmThread_ExtFD", "QRVSmThread_ExtFP");

// The thread's axis in a view: the axis that the part-design thread measures on its lateral face, turned
// along its thread direction, in the creation view; mapped from there into the other view.
class QRVESmThreadDrillingData : public QRVSmDrillingDataAdapter {
  QRV_CLASS(QRVESmThreadDrillingData, QRVSmDrillingDataAdapter)
 protected:
  HRESULT GetPositionInView(const QRVUnicodeString& viewName, QRVMathPoint& point,
                            QRVMathDirection& direction) override {
    const QRVISpecObject_var feature(GetImpl());
    if (!feature) return E_FAIL;
    QRVUnicodeString creation;
    if (FAILED(GetViewCreation(creation))) return E_FAIL;
    QRVMathPoint origin;
    QRVMathDirection axis;
    int orientation = 1;
    if (const HRESULT read = QRVSmThreadTools::GetThreadDirection(feature, origin, axis, orientation);
        FAILED(read))
      return read;
    if (viewName == creation) {
      point = origin, direction = axis;
      return S_OK;
    }
    QRVMathPoint dualPoint = origin;
    QRVMathDirection dualDirection = axis;
    const HRESULT mapped =
        QRVSmThreadTools::ComputeAxisInDualView(feature, origin, axis, orientation, dualPoint, dualDirection);
    if (FAILED(mapped)) return mapped;
    point = dualPoint, direction = dualDirection;
    return S_OK;
  }
};
QRV_TIE(QRVISmDrillingData, QRVESmThreadDrillingData, "QRVSmThread");

class QRVESmThreadReadValuesImpl : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVESmThreadReadValuesImpl, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override {
    return GetPreviousKFactor(kFactor, result, face);
  }
};
QRV_BOA(QRVISmFeatureReadValues, QRVESmThreadReadValuesImpl, "QRVSmThread");
