// The shape in the feature's definition view: the operator computes the corner of every edge on the skin.
#include "QRVBehaviours.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerChamferOperator.h"

namespace {

constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerChamferMaster";
// Levels of the algorithm: the operator hears of the diagnosis from 63 and of the selections from 79.
constexpr short DiagnosisLevel = 63;
constexpr short SelectionLevel = 79;

}  // namespace

// The operator computes the shape of every edge on the skin; an operator that cannot be made or whose run
// does not answer 0 leaves no shape.
HRESULT QRVSmCornerChamfer::BuildMasterShape() {
  QRVTopData topData(_configuration.Get(), _shapeJournal);
  std::unique_ptr<QRVSmCornerChamferOperator> op(CreateOperator(&topData, _edges));
  if (!op) return S_OK;
  int run = -1;
  const HRESULT code = QRVProtect([&] { return RunOperator(*op, run); }, Source, __LINE__);
  if (_preview) op->GetCornerVertexAndEdges(_previewVertex, _previewEdge1, _previewEdge2);
  if (run == 0) _shapeBody = op->GetResult();
  return code;
}

HRESULT QRVSmCornerChamfer::RunOperator(QRVSmCornerChamferOperator& op, int& run) {
  if (_level >= SelectionLevel) {
    QRVListValQRVISpecObject_var specs;
    // A preview gives its one edge, and no selection when it has none.
    if (_preview) {
      if (_previewEdge) specs.Append(_previewEdge);
    } else if (const HRESULT listed = GetListOfEdges(specs); FAILED(listed)) {
      return listed;
    }
    op.SetSelectionObjects(specs);
  }
  const QRVIJWDBuildDiagnosis_var diagnosis(_feature.Get());
  if (_level < DiagnosisLevel || !diagnosis || !IsDiagnosisModeOn()) {
    run = op.Run();
    return S_OK;
  }
  auto data = std::make_unique<QRVSmCornerChamferDiagnosisData>();
  data->SetAllEdges(_edges);
  op.SetDiagnosisData(data.get());
  run = op.Run();
  diagnosis->ClearDiagnosisData();
  diagnosis->SetDiagnosisData(data.release());
  return S_OK;
}

bool QRVSmCornerChamfer::MasterHasFaultyEdges() const {
  const QRVIJWDBuildDiagnosis_var diagnosis(_feature.Get());
  QRVGmoBuildDiagnosisData* held = nullptr;
  if (!diagnosis || FAILED(diagnosis->GetDiagnosisData(held))) return false;
  auto* data = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(held);
  QRVListPtrQRVEdge faulty;
  return data && SUCCEEDED(data->GetFaultyEdgeList(faulty)) && !faulty.IsEmpty();
}
