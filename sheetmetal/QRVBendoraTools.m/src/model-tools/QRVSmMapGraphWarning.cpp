#include "QRVSmMapGraphWarning.h"

#include "QRVBody.h"
#include "QRVFrmEditor.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVMapObject.h"
#include "QRVNaming.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVZLPTransformation.h"

namespace {
unsigned char warned = 0;
QRVSmCachedEnvSwitch compatibility("JWDD_UNFOLD_COMPATIBILITY");

// The part on the active path of the current editor, or none.
QRVIPrtPart_var EditedPart() {
  QRVFrmEditor* editor = QRVFrmEditor::GetCurrentEditor();
  if (!editor) return nullptr;
  QRVPathElement path = editor->GetUIActiveObject();
  path.InitToLeafElement();
  void* found = nullptr;
  if (FAILED(path.SearchObject(QRVIPrtPart::ClassId(), &found)) || !found) return nullptr;
  QRVIPrtPart_var part;
  part.Adopt(static_cast<QRVIPrtPart*>(found));
  return part;
}

// The first sheet feature of the body, walking its shape features from the first one on.
QRVISpecObject_var FirstSheetFeature(const QRVIMechanicalTool_var& body) {
  for (QRVIShapeFeatureBody_var shape = body->GetFirstShapeFeature(); shape; shape = shape->GetNextShape())
    if (const QRVIZLPBaseComponent_var sheet = shape) return QRVISpecObject_var(sheet.Get());
  return nullptr;
}

// The map transformation of the map whose holder is the scope body of a handle.
QRVIMapTransformation* MapOfHandle(const QRVISpecObject_var& handle) {
  const QRVIGeometricalElement_var element = handle;
  QRVBrpScope* scope = element ? QRVMfGetScope(handle.Get()) : nullptr;
  const QRVIMapHolder_var holder(scope ? scope->GetAssociatedObject() : nullptr);
  QRVMapObject* map = holder ? holder->GetMapObject() : nullptr;
  return map ? map->GetInterface(0) : nullptr;
}

}  // namespace

unsigned char QRVSmMapGraphWarning::GetWarn() { return warned; }
void QRVSmMapGraphWarning::SetWarn() { warned = 1; }
void QRVSmMapGraphWarning::UnsetWarn() { warned = 0; }

unsigned char QRVSmMapGraphWarning::IsMapGraphWarnActive() { return compatibility.IsOn(); }

// A part warns when the first sheet feature of one of its bodies stores a map that belongs to no graph.
// A part whose first sheet feature examined is a web never warns.
unsigned char QRVSmMapGraphWarning::IsNecessaryToWarn() {
  const QRVIPrtPart_var part = EditedPart();
  if (!part) return 0;
  for (const QRVISpecObject_var& child : QRVIDescendants_var(part.Get())->GetDirectChildren()) {
    const QRVIMechanicalTool_var body = child;
    if (!body) continue;
    QRVISpecObject_var sheet = FirstSheetFeature(body);
    if (!sheet) continue;
    if (sheet->IsSubTypeOf("QRVWuq_Web")) return 0;
    if (!QRVIZLPTransformation_var(sheet)) continue;
    QRVListPtrQRVIMapTransformation maps;
    GetAllTransformation(sheet, maps);
    if (maps.Size() == 0 || !maps[1]) continue;
    // The graph comes with a reference for the caller.
    QRVIMapGraph_var graph;
    graph.Adopt(maps[1]->GetGraph());
    if (!graph) return 1;
  }
  return 0;
}

void QRVSmMapGraphWarning::GetTransformation(QRVISpecObject_var& feature,
                                             QRVListPtrQRVIMapTransformation& maps) {
  maps.RemoveAll();
  if (!feature) return;
  const QRVISpecAttrAccess_var attributes = feature;
  if (!attributes) return;
  QRVListValQRVISpecObject_var handles;
  for (const QRVISpecAttrKey_var& key :
       {QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewRootTransformations(attributes),
        QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewRootDeformations(attributes)}) {
    if (!key || attributes->GetAttrState(key) != QRVAttrValued) continue;
    for (int position = 1; position <= attributes->GetListSize(key); ++position)
      if (QRVISpecObject_var handle = attributes->GetSpecObject(key, position)) handles.Append(handle);
  }
  for (const QRVISpecObject_var& handle : handles)
    if (QRVIMapTransformation* map = MapOfHandle(handle)) maps.Append(map);
}

void QRVSmMapGraphWarning::GetAllTransformation(QRVISpecObject_var& feature,
                                                QRVListPtrQRVIMapTransformation& maps) {
  maps.RemoveAll();
  GetTransformation(feature, maps);
  const QRVIZLP_NewGenerative_var generative(feature.Get());
  if (maps.Size() > 0 || !generative) return;
  // A generative feature's features are kept in its tool, not among its own children.
  QRVListValQRVISpecObject_var generated;
  generative->GetAllGeneratedFeatures(generated);
  for (QRVISpecObject_var child : generated) {
    if (!QRVIZLPTransformation_var(child)) continue;
    QRVListPtrQRVIMapTransformation own;
    GetTransformation(child, own);
    for (QRVIMapTransformation* map : own) maps.Append(map);
  }
}
