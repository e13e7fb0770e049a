// What each view build of the multi corner relief asks of the feature: its storages in that view and its
// shape and result there, computed by the feature.
#include "QRVIMfViewManager.h"
#include "QRVSmFailure.h"
#include "QRVSmMultiCornerReliefBuild.h"

namespace {

QRVUnicodeString NameOf(const QRVISpecObject_var& feature) {
  const QRVIAlias_var alias(feature.Get());
  return alias ? alias->GetAlias() : QRVUnicodeString();
}

}  // namespace

// The folded view.

bool QRVSmMultiCornerReliefFDBuildAdaptor::IsMasterView() { return true; }

QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetInputFeature() {
  return ViewFeature(Storage::Input, QRVFoldedView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetOtherShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFlatView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFoldedView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetResultFeature() {
  return ViewFeature(Storage::Result, QRVFoldedView);
}
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::BuildShape(QRVTopData*, QRVBody*&) {
  return QRV_NOT_YET("the multi corner relief's folded shape");
}
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::BuildResult(QRVTopData*, QRVBody*&) {
  return QRV_NOT_YET("the multi corner relief's folded result");
}
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::CreateViewError() {
  return QRVSmFailure("QRVBendoraInputError_ERR_0750", QRV_HERE, {NameOf(Feature())});
}

// The flat pattern.

bool QRVSmMultiCornerReliefFPBuildAdaptor::IsMasterView() { return false; }

QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetInputFeature() {
  return ViewFeature(Storage::Input, QRVFlatView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetOtherShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFoldedView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFlatView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetResultFeature() {
  return ViewFeature(Storage::Result, QRVFlatView);
}
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::BuildShape(QRVTopData*, QRVBody*&) {
  return QRV_NOT_YET("the multi corner relief's flat shape");
}
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::BuildResult(QRVTopData*, QRVBody*&) {
  return QRV_NOT_YET("the multi corner relief's flat result");
}
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::CreateViewError() {
  return QRVSmFailure("QRVBendoraInputError_ERR_0751", QRV_HERE, {NameOf(Feature())});
}
