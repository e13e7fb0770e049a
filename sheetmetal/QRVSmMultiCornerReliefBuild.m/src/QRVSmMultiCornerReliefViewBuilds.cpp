// What each view build of the multi corner relief asks of the feature: its storages in that view and its
// shape and result there, computed by the feature.
#include "QRVIMfViewManager.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVSmFailure.h"
#include "QRVSmMultiCornerReliefBuild.h"

namespace {

// The name goes into the view's failure message; a feature without an alias interface gives an
// empty one.
QRVUnicodeString NameOf(const QRVISpecObject_var& feature) {
  const QRVIAlias_var alias(feature.Get());
  return alias ? alias->GetAlias() : QRVUnicodeString();
}

// Whether the feature is defined in the flat pattern; a feature without the interface is not.
bool DefinedFlat(const QRVISpecObject_var& feature) {
  const QRVISmMultiCornerRelief_var relief(feature.Get());
  QRVString view;
  if (relief) relief->GetDefinitionView(view);
  // The folded build negates this answer and the flat build takes it as it is, so exactly one of
  // the two views is the master. A relief that names no flat view counts as folded.
  return view == QRVString(QRVFlatView);
}

// Shared by the four shape and result builds, which differ in the member function they pass as
// operation.
template <class Operation>
HRESULT Compute(const QRVISpecObject_var& feature, QRVTopData* context, QRVBody*& body, Operation operation) {
  // Cleared first, so an early E_FAIL leaves no stale body with the caller.
  body = nullptr;
  const QRVISmMultiCornerRelief_var relief(feature.Get());
  if (!relief || !context) return E_FAIL;
  return ((*relief).*operation)(*context, body);
}

}  // namespace

// The folded view.

bool QRVSmMultiCornerReliefFDBuildAdaptor::IsMasterView() { return !DefinedFlat(Feature()); }

QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetInputFeature() {
  return ViewFeature(Storage::Input, QRVFoldedView);
}
// ShapePass asks for this when the relief is defined in the flat pattern, where the folded shape
// takes the flat one as an input.
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetOtherShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFlatView);
}
// Serves twice: as the target of the shape pass and as the second input of the result pass.
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFoldedView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFDBuildAdaptor::GetResultFeature() {
  return ViewFeature(Storage::Result, QRVFoldedView);
}
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::BuildShape(QRVTopData* context, QRVBody*& body) {
  return Compute(Feature(), context, body, &QRVISmMultiCornerRelief::BuildFoldedShape);
}
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::BuildResult(QRVTopData* context, QRVBody*& body) {
  return Compute(Feature(), context, body, &QRVISmMultiCornerRelief::BuildFoldedResult);
}
// Called by MakeUpdateError when the failure carries no error of its own; the feature's name is
// the argument of the message.
HRESULT QRVSmMultiCornerReliefFDBuildAdaptor::CreateViewError() {
  return QRVSmFailure("QRVBendoraInputError_ERR_0750", QRV_HERE, {NameOf(Feature())});
}

// The flat pattern.

bool QRVSmMultiCornerReliefFPBuildAdaptor::IsMasterView() { return DefinedFlat(Feature()); }

QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetInputFeature() {
  return ViewFeature(Storage::Input, QRVFlatView);
}
// The mirror of the folded build: the folded shape is an input here when the relief is defined in
// the folded view.
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetOtherShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFoldedView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetShapeFeature() {
  return ViewFeature(Storage::Shape, QRVFlatView);
}
QRVISpecObject_var QRVSmMultiCornerReliefFPBuildAdaptor::GetResultFeature() {
  return ViewFeature(Storage::Result, QRVFlatView);
}
// The feature's interface calls this view unfolded, while the storages are asked for with
// QRVFlatView; both mean the flat pattern.
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::BuildShape(QRVTopData* context, QRVBody*& body) {
  return Compute(Feature(), context, body, &QRVISmMultiCornerRelief::BuildUnfoldedShape);
}
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::BuildResult(QRVTopData* context, QRVBody*& body) {
  return Compute(Feature(), context, body, &QRVISmMultiCornerRelief::BuildUnfoldedResult);
}
// The flat pattern has its own message key, so the failure tells which of the two views could not
// be built.
HRESULT QRVSmMultiCornerReliefFPBuildAdaptor::CreateViewError() {
  return QRVSmFailure("QRVBendoraInputError_ERR_0751", QRV_HERE, {NameOf(Feature())});
}
