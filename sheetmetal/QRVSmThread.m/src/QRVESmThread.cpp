// What the thread answers as a sheet-metal feature: its own interface, the build of each view, its
// drilling data and the K factor of its faces.
#include "QRVAssert.h"
#include "QRVBendoraInputError.h"
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmDrillingData.h"
#include "QRVISmThread.h"
#include "QRVIStmThreading.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmDrillingDataAdapter.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSmTechnologicalDataTools.h"
#include "QRVSmThreadBuild.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVTopOpInError.h"
#include "QRVZLPSpecObject.h"

namespace {
constexpr const char* Source = "QRVSmThreadModel.m/src/QRVESmThreadBuild";
}

// The queries below hold no data of their own. They go to the QRVISmDrillingData interface of the
// same object, which QRVESmThreadDrillingData is tied to further down, and answer E_FAIL when that
// interface is not there.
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

// Runs on the view extension, not on the thread: the extended feature is looked up from it, and
// the extension's id tells QRVSmThreadBuild which view to build.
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
    // An empty id names no view, so nothing is built, and an update error already on the feature
    // stays because this return comes before the unset.
    if (id.IsEmpty()) return S_OK;
    QRV_ASSERT(feature->GetFeatContainer());
    // The error of an earlier build is taken off first, so that a build that now succeeds does not
    // leave the feature marked as failed.
    if (const QRVIUpdateError_var errors(feature.Get()); errors) errors->UnsetUpdateError();

    HRESULT code = S_OK;
    {
      // The order is fixed: Initialize finds the view's input body, Build makes the duplicate and
      // its journal, BuildResult stores both. The first failure skips the rest, and the scope
      // destroys the builder before the error is made.
      QRVSmThreadBuild build(thread.Get(), id.c_str());
      code = build.Initialize();
      if (SUCCEEDED(code)) code = build.Build();
      if (SUCCEEDED(code)) code = build.BuildResult();
    }
    if (SUCCEEDED(code)) return S_OK;
    // MakeUpdateError has already set the error on the feature when Throw runs. The return below
    // counts only if Throw comes back.
    MakeUpdateError(feature, code)->Throw(Source, __LINE__);
    return code;
  }

 private:
  // The update error of a failed build, set on the thread.
  static QRVHandle<QRVMfErrUpdate> MakeUpdateError(const QRVISpecObject_var& feature, HRESULT code) {
    // The last error behind the code is preferred, since it can carry the text of a failed input
    // check. Without one, a general catalogue error is made with the thread's alias, or an empty
    // string if it has none.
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
    // For a topological error, the text of the first diagnosis replaces the general message; the
    // list counts from 1. With two diagnoses the second is not shown, and with none the general
    // message stays.
    if (auto* topological = dynamic_cast<QRVTopOpInError*>(cause.Get())) {
      QRVList<const QRVTopDiagnosis*> diagnoses;
      topological->GetDiagnosisList(diagnoses);
      if (!diagnoses.IsEmpty() && diagnoses[1]) diagnostic = diagnoses[1]->GetMessage();
    } else if (auto* own = dynamic_cast<QRVMfErrUpdate*>(cause.Get())) {
      if (!own->GetNLSMessage().IsEmpty()) diagnostic = own->GetNLSMessage();
      // A feature already associated with the cause is kept; the new update error below is
      // associated with the thread in both cases.
      if (!own->GetAssociatedFeature()) own->SetAssociatedFeature(feature.Get());
    }
    update->SetDiagnostic(1, diagnostic);
    update->SetAssociatedFeature(feature.Get());
    if (const QRVIUpdateError_var errors(feature.Get()); errors) errors->SetUpdateError(update.Get());
    return update;
  }
};
// Both view extensions share this build. The two names must match FoldedExtension and
// UnfoldedExtension in QRVSmThreadBuild.cpp, or Initialize ends in E_FAIL.
QRV_BOA(QRVIBuild, QRVESmThreadBuild, "QRVSmThread_ExtFD", "QRVSmThread_ExtFP");

// The thread's axis in a view: that of the thread's own process, brought up to date along the
// history to the part's last active sheet-metal feature.
class QRVESmThreadDrillingData : public QRVSmDrillingDataAdapter {
  QRV_CLASS(QRVESmThreadDrillingData, QRVSmDrillingDataAdapter)
 protected:
  HRESULT GetPositionInView(const QRVUnicodeString& viewName, QRVMathPoint& point,
                            QRVMathDirection& direction) override {
    const QRVISpecObject_var feature(GetImpl());
    if (!feature) return E_FAIL;
    QRVISpecObject_var last;
    QRVSmTechnologicalDataTools(feature).GetActiveLastZLPFeature(last);
    if (!last) return E_FAIL;
    const QRVIStmTechnologicalFactory_var factory(feature.Get());
    QRVListPtrQRVIStmTechnologicalProcess processes;
    if (!factory) return E_FAIL;
    factory->CreateTechnologicalProcesses(processes);
    QRVStmTechnologicalThread* thread = nullptr;
    // The loop does not stop at a match, so with two matching processes the second is taken. When
    // none matches, thread stays null and the answer is E_FAIL.
    for (const QRVIStmTechnologicalProcess_var& process : processes)
      if (QRVIStmThreading_var(process.Get()))
        if (auto* own = dynamic_cast<QRVStmTechnologicalThread*>(process.Get())) thread = own;
    if (!thread) return E_FAIL;
    // A failed update or axis read is the answer: the point and direction are then not the thread's.
    const HRESULT updated = thread->GlobalUpdate(last);
    if (FAILED(updated)) return updated;
    // Any name that contains "Unfolded" reads the flat view; every other name, an unknown one
    // included, reads the folded view.
    return thread->GetAxis(QRVUnicodeString(viewName.Contains("Unfolded") ? QRVFlatView : QRVFoldedView),
                           point, direction);
  }
};
QRV_TIE(QRVISmDrillingData, QRVESmThreadDrillingData, "QRVSmThread");

class QRVESmThreadReadValuesImpl : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVESmThreadReadValuesImpl, QRVSmRootFeatureReadValues)
 public:
  // The thread copies faces that exist already and bends nothing itself, so the factor asked for
  // is the previous one, for the same result and face.
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override {
    return GetPreviousKFactor(kFactor, result, face);
  }
};
QRV_BOA(QRVISmFeatureReadValues, QRVESmThreadReadValuesImpl, "QRVSmThread");
