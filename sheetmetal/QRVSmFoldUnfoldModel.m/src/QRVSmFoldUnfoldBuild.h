// The builds of the fold, unfold and internal-unfold features. The start-up's build only checks that the
// feature is there; each view extension's build takes the part before the feature in its view, computes
// the view's result (the fold or unfold itself in the folded view, the change carried into the flat
// pattern in the flat view), reports it on the view's result with the build's journal and tells the
// model. A failure becomes the feature's update error and is thrown.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVMapTransformation.h"
#include "QRVMfErrUpdate.h"

class QRVSmFoldUnfoldBuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFoldUnfoldBuildImpl, QRVBaseUnknown)
 public:
  HRESULT Build() override;
};

class QRVSmFoldUnfoldExtensionBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFoldUnfoldExtensionBuildAdaptor, QRVBaseUnknown)
 public:
  // 0, or the update error thrown.
  HRESULT Build() override;

  // Hooks around the report; nothing here.
  virtual HRESULT ProcReportPreTreatment(const QRVISpecObject_var&, QRVTopData*, QRVBody*, QRVBody*) {
    return S_OK;
  }
  virtual HRESULT ProcReportPostTreatment(const QRVISpecObject_var&, QRVTopData*, QRVBody*, QRVBody*) {
    return S_OK;
  }
  virtual HRESULT CreateResultBody(const QRVISpecObject_var& feature, const QRVISpecObject_var& resultIn,
                                   const QRVIContainer_var& brepContainer, QRVTopData* topData,
                                   QRVBody* input, QRVBody*& result) = 0;
  virtual HRESULT CreateProcReport(const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer,
                                   QRVTopData* topData, const QRVISpecObject_var& resultIn, QRVBody* input,
                                   const QRVISpecObject_var& resultOut, QRVBody* result) = 0;
  virtual const char* GetExtensionView() const = 0;

  HRESULT BuildExtension(QRVMfErrUpdate_var& error);
  HRESULT BuildFoldUnfold();
  // The result reported on the output with the input as the one input; E_FAIL without input, as the
  // report refuses a result that comes from nothing.
  static HRESULT CreateMasterExtensionProcReport(QRVTopData* topData, const QRVIContainer_var& container,
                                                 const QRVISpecObject_var& input, QRVBody* inputBody,
                                                 const QRVISpecObject_var& output, QRVBody* outputBody);
  // The same written on the output's report directly, with or without input.
  static HRESULT CreateDualExtensionProcReport(QRVTopData* topData, const QRVIContainer_var& container,
                                               const QRVISpecObject_var& input, QRVBody* inputBody,
                                               const QRVISpecObject_var& output, QRVBody* outputBody);
  static HRESULT DispatchAfterBuild(const QRVISpecObject_var& feature);
  // The update error that the failure code names, or one that says why; stored on the feature.
  QRVMfErrUpdate_var GetLastError(const QRVIUpdateError_var& slot, HRESULT code);
  static HRESULT ReleaseTransformations(QRVListPtrQRVIMapTransformation& transformations);

 private:
  QRVISpecObject_var ExtendedFeature();
};

class QRVSmFoldUnfoldExtensionFDBuildImpl : public QRVSmFoldUnfoldExtensionBuildAdaptor {
  QRV_CLASS(QRVSmFoldUnfoldExtensionFDBuildImpl, QRVSmFoldUnfoldExtensionBuildAdaptor)
 public:
  HRESULT CreateResultBody(const QRVISpecObject_var& feature, const QRVISpecObject_var& resultIn,
                           const QRVIContainer_var& brepContainer, QRVTopData* topData, QRVBody* input,
                           QRVBody*& result) override;
  HRESULT CreateProcReport(const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer,
                           QRVTopData* topData, const QRVISpecObject_var& resultIn, QRVBody* input,
                           const QRVISpecObject_var& resultOut, QRVBody* result) override;
  const char* GetExtensionView() const override { return "MfDefault3DView"; }
};

class QRVSmFoldUnfoldExtensionFPBuildImpl : public QRVSmFoldUnfoldExtensionBuildAdaptor {
  QRV_CLASS(QRVSmFoldUnfoldExtensionFPBuildImpl, QRVSmFoldUnfoldExtensionBuildAdaptor)
 public:
  HRESULT CreateResultBody(const QRVISpecObject_var& feature, const QRVISpecObject_var& resultIn,
                           const QRVIContainer_var& brepContainer, QRVTopData* topData, QRVBody* input,
                           QRVBody*& result) override;
  HRESULT CreateProcReport(const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer,
                           QRVTopData* topData, const QRVISpecObject_var& resultIn, QRVBody* input,
                           const QRVISpecObject_var& resultOut, QRVBody* result) override;
  const char* GetExtensionView() const override { return "MfUnfoldedView"; }
};

// The builds as the dictionary binds them, one class per late type, each exactly the build it names.
#define QRV_SM_FOLD_UNFOLD_BUILD(C, Base) \
  class C : public Base {                 \
    QRV_CLASS(C, Base)                    \
  }
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmFoldBuildImpl, QRVSmFoldUnfoldBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmFoldExtensionFDBuildImpl, QRVSmFoldUnfoldExtensionFDBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmFoldExtensionFPBuildImpl, QRVSmFoldUnfoldExtensionFPBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldBuildImpl, QRVSmFoldUnfoldBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldExtensionFDBuildImpl, QRVSmFoldUnfoldExtensionFDBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldExtensionFPBuildImpl, QRVSmFoldUnfoldExtensionFPBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldInternalBuildImpl, QRVSmFoldUnfoldBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldInternalExtensionFDBuildImpl, QRVSmFoldUnfoldExtensionFDBuildImpl);
QRV_SM_FOLD_UNFOLD_BUILD(QRVSmUnfoldInternalExtensionFPBuildImpl, QRVSmFoldUnfoldExtensionFPBuildImpl);
#undef QRV_SM_FOLD_UNFOLD_BUILD
