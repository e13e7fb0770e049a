#include "QRVSmCornerChamferOperator.h"

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVSmCornerChamferDiagnosisData.h"

namespace {
// The platform operator copies its top data; an operator made without one has neither configuration
// nor journal.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  static thread_local QRVTopData none;
  none = QRVTopData();
  return topData ? *topData : none;
}
}  // namespace

QRVSmCornerChamferOperator::QRVSmCornerChamferOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* skin, QRVListPtrQRVEdge* edges, QRVBody* sheet)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _factory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _skin(skin),
      _sheet(sheet),
      _edges(edges) {}

QRVSmCornerChamferOperator::~QRVSmCornerChamferOperator() = default;

HRESULT QRVSmCornerChamferOperator::SetSelectionObjects(const QRVListValQRVISpecObject_var& selections) {
  _selectionObjects = selections;
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::SetDiagnosisData(QRVSmCornerChamferDiagnosisData* data) {
  if (data) _diagnosisData = data;
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::SetReportEdges(const QRVListPtrQRVEdge& edges) {
  _reportEdges = edges;
  return S_OK;
}

void QRVSmCornerChamferOperator::GetCornerVertexAndEdges(QRVVertex_var& vertex, QRVEdge_var& firstEdge,
                                                         QRVEdge_var& secondEdge) const {
  vertex = _cornerVertex;
  firstEdge = _firstEdge;
  secondEdge = _secondEdge;
}

void QRVSmCornerChamferOperator::AppendJournal(QRVKBWJournalList* journal) {
  (void)journal;
  QRV_NOT_YET("journal of the corner operators");
}

int QRVSmCornerChamferOperator::Run() { return QRVTopOperator::Run(); }

int QRVSmCornerChamferOperator::RunOperator() {
  QRV_NOT_YET("corner and chamfer operators");
  return -1;
}

HRESULT QRVSmCornerChamferOperator::ComputeEdgeShape(QRVEdge*, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET("corner shape of an edge");
}

HRESULT QRVSmCornerChamferOperator::IsJournalNeeded(unsigned char& needed) {
  needed = 1;
  return S_OK;
}

int QRVSmCornerChamferOperator::GetLevel() const {
  return _configuration ? QRVBendoraTools::GetLevel(_configuration) : 1;
}
