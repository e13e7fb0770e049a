// One build of one view of a multi corner relief, made for one call. The shape pass reports the relief
// shape on the view's shape storage, with the other view's shape as an input when the view is not the
// one the feature is defined in; the result pass reports the sheet with the reliefs removed on the
// view's result storage, from the view's input and shape. A failed pass stops the build, its journal is
// dropped and its failure becomes the feature's update error.
#pragma once

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVMfErrUpdate.h"

class QRVSmMultiCornerReliefBuild {
 public:
  explicit QRVSmMultiCornerReliefBuild(const QRVISpecObject_var& feature);
  QRVSmMultiCornerReliefBuild(const QRVSmMultiCornerReliefBuild&) = delete;
  QRVSmMultiCornerReliefBuild& operator=(const QRVSmMultiCornerReliefBuild&) = delete;
  virtual ~QRVSmMultiCornerReliefBuild();

  // The shape pass, then the result pass, then the model is told of the change; the status of the
  // failing pass, else of the result pass.
  HRESULT Run();
  // The update error of the failed pass, set on the feature; null after a success.
  QRVMfErrUpdate_var GetError() const { return _error; }

 protected:
  // Whether the view is the one the feature is defined in.
  virtual bool IsMasterView() = 0;
  // The storages of the feature in the view, or the other view's shape; null when missing.
  virtual QRVISpecObject_var GetInputFeature() = 0;
  virtual QRVISpecObject_var GetOtherShapeFeature() = 0;
  virtual QRVISpecObject_var GetShapeFeature() = 0;
  virtual QRVISpecObject_var GetResultFeature() = 0;
  // The view's shape and result, computed by the feature; E_FAIL when it is no multi corner relief.
  virtual HRESULT BuildShape(QRVTopData* context, QRVBody*& body) = 0;
  virtual HRESULT BuildResult(QRVTopData* context, QRVBody*& body) = 0;
  // The code of the failure of this view that names the feature, for a failure that carries no error.
  virtual HRESULT CreateViewError() = 0;

  // A storage of the feature in a view, asked of its base component.
  enum class Storage { Shape, Input, Result };
  QRVISpecObject_var ViewFeature(Storage storage, const char* view) const;
  const QRVISpecObject_var& Feature() const { return _feature; }

 private:
  // One pass, shape or result, in its own journal and protected frame.
  HRESULT RunPass(bool shape);
  HRESULT ShapePass(QRVTopData* context);
  HRESULT ResultPass(QRVTopData* context);
  HRESULT Report(const QRVISpecObject_var& target, QRVBody* body, QRVTopData* context, bool naming);
  // Appends the feature with its body to an input list when it has a body (or always, when told).
  void AddInput(const QRVISpecObject_var& feature, bool first, bool evenWithoutBody);
  void ClearInputs();
  // The update error of a failed pass, set on the feature.
  QRVMfErrUpdate_var MakeUpdateError(HRESULT code);

  QRVISpecObject_var _feature;
  bool _master = false;
  QRVMfErrUpdate_var _error;
  QRVListValQRVBaseUnknown_var _firstFeatures;
  QRVListValQRVUnicodeString _firstKeys;
  QRVListPtrQRVBody _firstBodies;
  QRVListValQRVBaseUnknown_var _secondFeatures;
  QRVListValQRVUnicodeString _secondKeys;
  QRVListPtrQRVBody _secondBodies;
};

// The folded view.
class QRVSmMultiCornerReliefFDBuildAdaptor : public QRVSmMultiCornerReliefBuild {
 public:
  using QRVSmMultiCornerReliefBuild::QRVSmMultiCornerReliefBuild;

 protected:
  bool IsMasterView() override;
  QRVISpecObject_var GetInputFeature() override;
  QRVISpecObject_var GetOtherShapeFeature() override;
  QRVISpecObject_var GetShapeFeature() override;
  QRVISpecObject_var GetResultFeature() override;
  HRESULT BuildShape(QRVTopData* context, QRVBody*& body) override;
  HRESULT BuildResult(QRVTopData* context, QRVBody*& body) override;
  HRESULT CreateViewError() override;
};

// The flat pattern.
class QRVSmMultiCornerReliefFPBuildAdaptor : public QRVSmMultiCornerReliefBuild {
 public:
  using QRVSmMultiCornerReliefBuild::QRVSmMultiCornerReliefBuild;

 protected:
  bool IsMasterView() override;
  QRVISpecObject_var GetInputFeature() override;
  QRVISpecObject_var GetOtherShapeFeature() override;
  QRVISpecObject_var GetShapeFeature() override;
  QRVISpecObject_var GetResultFeature() override;
  HRESULT BuildShape(QRVTopData* context, QRVBody*& body) override;
  HRESULT BuildResult(QRVTopData* context, QRVBody*& body) override;
  HRESULT CreateViewError() override;
};
