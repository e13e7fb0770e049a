#include "QRVSmCornerChamfer.h"

#include "QRVKBWJournalList.h"

QRVSmCornerChamfer::QRVSmCornerChamfer(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view)
    : _feature(feature), _view(view) {}

QRVSmCornerChamfer::~QRVSmCornerChamfer() {
  delete _shapeJournal;
  delete _resultJournal;
}

HRESULT QRVSmCornerChamfer::Initialize() { return QRV_NOT_YET("the corner builder's initialisation"); }
HRESULT QRVSmCornerChamfer::Build() { return QRV_NOT_YET("the corner builder's build"); }
HRESULT QRVSmCornerChamfer::BuildShape() { return QRV_NOT_YET("the corner builder's shape"); }
HRESULT QRVSmCornerChamfer::SetProcReport() { return QRV_NOT_YET("the corner builder's reports"); }
void QRVSmCornerChamfer::GetEgdesAndVertexForPreview(QRVVertex_var& vertex, QRVEdge_var& edge1,
                                                     QRVEdge_var& edge2) const {
  vertex = _previewVertex;
  edge1 = _previewEdge1;
  edge2 = _previewEdge2;
}
HRESULT QRVSmCornerChamfer::StoreConfiguration() { return QRV_NOT_YET("the corner builder's configuration"); }
HRESULT QRVSmCornerChamfer::ManageSimplifyTrimByThickActivation() { return 0; }
HRESULT QRVSmCornerChamfer::ManageSimplifyTrimByThickRestriction(unsigned char) { return 0; }
HRESULT QRVSmCornerChamfer::RetrieveConfig() { return QRV_NOT_YET("the corner builder's configuration"); }
HRESULT QRVSmCornerChamfer::RetrieveEdges() { return QRV_NOT_YET("the corner builder's edges"); }
HRESULT QRVSmCornerChamfer::GetEdgesSidesFromShell(const QRVShell_var&, short, const QRVListPtrQRVShell&,
                                                   QRVListPtrQRVEdge&, QRVRawCollint&, QRVListPtrQRVShell&,
                                                   unsigned char&) {
  return QRV_NOT_YET("the sides of a corner shape's edges");
}
