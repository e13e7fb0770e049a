// The cut that a corner chamfer implies: one chamfer process over the faces of the result that descend
// from the chamfer's own faces, with the skin faces around them, in both views. A chamfer that only
// breaks thickness edges cuts nothing that manufacturing reads.
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmChamfer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmBody.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVStmTechnologicalCut.h"

namespace {

using Getter = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);

QRVISpecObject_var ViewFeature(const QRVIZLPBaseComponent_var& component, Getter get, const char* view) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (SUCCEEDED(((*component).*get)(QRVISpecObject::ClassId(), &out, view)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

QRVBody_var BodyOf(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body;
}

// The cells of the output result that descend from the faces of the shape, and the skin faces around
// them there, once each.
void CellsAndSupports(const QRVISpecObject_var& shape, const QRVISpecObject_var& output,
                      QRVSoftwareConfiguration* configuration, QRVListPtrQRVCell& cells,
                      QRVListPtrQRVCell& supports) {
  const QRVBody_var shapeBody = BodyOf(shape);
  const QRVBody_var outputBody = BodyOf(output);
  if (!shapeBody || !outputBody) return;
  for (QRVCell* face : shapeBody->GetAllCells(2)) {
    QRVListPtrQRVCell children;
    if (FAILED(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(face), shape,
                                                                                 output, children)))
      continue;
    for (QRVCell* child : children)
      if (child && !cells.Contains(child)) cells.Append(child);
  }
  for (QRVCell* cell : cells) {
    const QRVSmBody sheet(outputBody.Get(), configuration);
    QRVListPtrQRVFace skins, others;
    sheet.GetBoundingFaces(cell, skins, others);
    for (QRVFace* skin : skins)
      if (!supports.Contains(skin)) supports.Append(skin);
  }
}

}  // namespace

class QRVESmChamferTechFactory : public QRVEStmTechnologicalCuttingFactory {
  QRV_CLASS(QRVESmChamferTechFactory, QRVEStmTechnologicalCuttingFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISmChamfer_var chamfer(GetImpl());
    const QRVISpecObject_var feature(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!chamfer || !feature || !component) return E_FAIL;

    const QRVISpecObject_var foldedShape =
        ViewFeature(component, &QRVIZLPBaseComponent::GetShape, QRVFoldedView);
    const QRVISpecObject_var foldedOutput =
        ViewFeature(component, &QRVIZLPBaseComponent::GetResult, QRVFoldedView);
    if (!foldedShape || !foldedOutput) return E_FAIL;
    const QRVISpecObject_var flatShape = ViewFeature(component, &QRVIZLPBaseComponent::GetShape, QRVFlatView);
    const QRVISpecObject_var flatOutput =
        ViewFeature(component, &QRVIZLPBaseComponent::GetResult, QRVFlatView);
    const QRVBody_var shapeBody = BodyOf(foldedShape);
    if (!shapeBody || shapeBody->GetAllCells(2).IsEmpty()) return E_FAIL;

    // Only a chamfer along an edge that is no thickness edge cuts the sheet.
    int kind = 0;
    if (FAILED(chamfer->GetChamferKind(kind)) || kind != 1) return E_FAIL;

    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
    auto process = QRVMake<QRVStmTechnologicalChamfer>(feature);
    QRVListPtrQRVCell cells, supports;
    CellsAndSupports(foldedShape, foldedOutput, configuration.Get(), cells, supports);
    process->SetCell("3D", cells);
    process->SetSupports(QRVFoldedView, supports);
    // The flat view is filled when the chamfer has one.
    if (flatShape && flatOutput) {
      QRVListPtrQRVCell flatCells, flatSupports;
      CellsAndSupports(flatShape, flatOutput, configuration.Get(), flatCells, flatSupports);
      process->SetCell("UnfoldedView", flatCells);
      process->SetSupports(QRVFlatView, flatSupports);
    }
    const QRVIStmTechnologicalProcess_var handed(process.Get());
    if (!handed) return E_FAIL;
    processes.Append(handed);
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmChamferTechFactory, "QRVSmChamfer");
