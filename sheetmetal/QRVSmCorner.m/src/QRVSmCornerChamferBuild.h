// The view builds of the corner chamfer and of the rounded corner. Each view extension only says which
// view it builds; the shape builder made for that view decides whether it computes the corners (the
// feature's definition view) or carries them over from the other view. A failed build becomes one update
// error that names the feature's kind and view, followed by the reason, with the feature's edges sick.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVIMfViewManager.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMfErrUpdate.h"

class QRVSmCornerChamfer;

class QRV_EXPORT QRVSmCornerChamferBuild : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSmCornerChamferBuild, QRVBaseUnknown)
 public:
  // Builds the extended feature in the view (2 folded, 1 flat pattern). A failure that becomes an
  // update error is thrown; a missing extension gives E_FAIL.
  HRESULT GeneralBuild(QRVZLPVueDefinitions view);

 protected:
  // The shape builder of the view on the extended feature, owned by the caller; E_FAIL and none when
  // the feature is not of the build's kind.
  virtual HRESULT CreateBuildObject(QRVZLPVueDefinitions view, QRVSmCornerChamfer*& builder) = 0;
  // The feature's selected edges become the error's sick features.
  virtual void AddSickBRepFeatures(QRVMfErrUpdate* error) = 0;
  virtual HRESULT AddSickBRepSpec(const QRVListValQRVISpecObject_var& edges, QRVMfErrUpdate* error);

  // The update error of a failed build in the view, set on the feature; null for a success.
  QRVMfErrUpdate_var GetLastError(QRVIUpdateError_var& updateError, HRESULT code, QRVZLPVueDefinitions view);

  // The feature being built, known during GeneralBuild.
  QRVISpecObject_var _builtFeature;

 private:
  // The build of the shape builder, with a thrown error turned into its code.
  HRESULT RunBuilder(QRVZLPVueDefinitions view);
  // Whether the feature names at least one edge to treat; true for a feature of neither kind.
  bool HasEdges() const;
  // Whether the build diagnosis keeps faulty edges that excuse the failure.
  bool HasFaultyEdgesInDiagnosis() const;
};

// The builds of the rounded corner.
class QRV_EXPORT QRVSmCornerBuild : public QRVSmCornerChamferBuild {
  QRV_CLASS(QRVSmCornerBuild, QRVSmCornerChamferBuild)
 protected:
  HRESULT CreateBuildObject(QRVZLPVueDefinitions view, QRVSmCornerChamfer*& builder) override;
  void AddSickBRepFeatures(QRVMfErrUpdate* error) override;
};

// The builds of the corner chamfer.
class QRV_EXPORT QRVSmChamferBuild : public QRVSmCornerChamferBuild {
  QRV_CLASS(QRVSmChamferBuild, QRVSmCornerChamferBuild)
 protected:
  HRESULT CreateBuildObject(QRVZLPVueDefinitions view, QRVSmCornerChamfer*& builder) override;
  void AddSickBRepFeatures(QRVMfErrUpdate* error) override;
};
