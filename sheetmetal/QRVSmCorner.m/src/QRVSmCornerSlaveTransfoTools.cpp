// The counterpart of a definition-view edge in the view being built. Two faces meet along an edge, and
// their counterparts usually meet along exactly one edge again: no geometry is needed. Where they share
// several (a face split in this view, two arcs between the same faces), the edge's end points are
// carried across the bend maps and the candidate under the carried point decides.
#include "QRVSmCornerSlaveTransfoTools.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerSlaveTransfoTools";
constexpr int FoldedView = 2;
constexpr short FlatToFolded = 1;
// The mapping operator reads the maps of the context feature's inputs in both views.
constexpr int InputResultsAccess = 0;

QRVSmFaceType FaceTypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

void RemoveFromFactory(QRVBody_var& body) {
  if (body) body->GetFactory()->Remove(body.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
  body = nullptr;
}

}  // namespace

QRVSmCornerSlaveTransfoTools::~QRVSmCornerSlaveTransfoTools() { Reset(); }

void QRVSmCornerSlaveTransfoTools::SetFeature(const QRVISpecObject_var& feature) {
  _feature = feature;
  _factory = QRVMfBRepServices::GetGeoFactory(feature.Get());
}

void QRVSmCornerSlaveTransfoTools::SetSourceInput(const QRVISpecObject_var& input) {
  _sourceInput = input;
  _sourceBody = nullptr;
  QRVBendoraTools::GetBodyFromSpec(input, _sourceBody);
  _sourceTool.SetBody(_sourceBody.Get());
  _sameLabel = QRVSmRetrieveSameLabelCells(_sourceInput, _targetInput);
}

void QRVSmCornerSlaveTransfoTools::SetTargetInput(const QRVISpecObject_var& input) {
  _targetInput = input;
  _targetBody = nullptr;
  QRVBendoraTools::GetBodyFromSpec(input, _targetBody);
  _sameLabel = QRVSmRetrieveSameLabelCells(_sourceInput, _targetInput);
}

void QRVSmCornerSlaveTransfoTools::Reset() {
  RemoveFromFactory(_firstPoint);
  RemoveFromFactory(_secondPoint);
  _edge = nullptr;
  _edges.RemoveAll();
  _candidates.RemoveAll();
}

void QRVSmCornerSlaveTransfoTools::SetEdge(const QRVEdge_var& edge) {
  Reset();
  _edge = edge;
}

void QRVSmCornerSlaveTransfoTools::SetEdges(const QRVListPtrQRVEdge& edges) {
  Reset();
  _edges = edges;
}

HRESULT QRVSmCornerSlaveTransfoTools::ComputeSlaveEdge(QRVEdge_var& slaveEdge) {
  slaveEdge = nullptr;
  QRVListPtrQRVEdge one;
  if (_edge) one.Append(_edge.Get());
  if (const HRESULT code = ComputeCandidates(one); FAILED(code)) return code;

  HRESULT code = S_OK;
  if (_candidates.IsEmpty())
    code = E_FAIL;
  else if (_candidates.Size() == 1)
    slaveEdge = _candidates[1];
  else
    code = DecideByEndVertices(slaveEdge);
  if (SUCCEEDED(code) && !slaveEdge) code = E_FAIL;
  _candidates.RemoveAll();
  return code;
}

HRESULT QRVSmCornerSlaveTransfoTools::ComputeSlaveEdges(QRVListPtrQRVEdge& slaveEdges) {
  slaveEdges.RemoveAll();
  if (_edges.Size() == 1) {
    _edge = _edges[1];
    QRVEdge_var answer;
    const HRESULT code = ComputeSlaveEdge(answer);
    if (answer) slaveEdges.Append(answer.Get());
    return code;
  }
  if (const HRESULT code = ComputeCandidates(_edges); FAILED(code)) return code;
  slaveEdges = _candidates;
  slaveEdges.RemoveDuplicates();
  _candidates.RemoveAll();
  return slaveEdges.IsEmpty() ? E_FAIL : S_OK;
}

// Faces keep their labels from one view to the other, and a top face stays a top face: the edge between
// two faces is found again between their counterparts of the same types.
HRESULT QRVSmCornerSlaveTransfoTools::ComputeCandidates(const QRVListPtrQRVEdge& edges) {
  _candidates.RemoveAll();
  for (QRVEdge* edge : edges) {
    QRVListPtrQRVCell faces;
    _sourceTool.GetBoundingCell(edge, faces);
    if (faces.Size() != 2) continue;

    QRVListPtrQRVCell firstSame, secondSame;
    _sameLabel.SetInitialCell(faces[1]);
    _sameLabel.GetSameLabelCells(firstSame);
    _sameLabel.SetInitialCell(faces[2]);
    _sameLabel.GetSameLabelCells(secondSame);
    // A face without counterpart is not an error of its own: the edge then has no candidate.
    QRVError::QRVCleanLastError();

    const QRVSmFaceType firstType = FaceTypeOf(faces[1]), secondType = FaceTypeOf(faces[2]);
    QRVListPtrQRVEdge shared;
    for (QRVCell* first : firstSame) {
      if (FaceTypeOf(first) != firstType) continue;
      for (QRVCell* second : secondSame) {
        if (FaceTypeOf(second) != secondType) continue;
        for (QRVCell* common : QRVCell::GetCommonCells(first, second, 1))
          if (auto* commonEdge = dynamic_cast<QRVEdge*>(common); commonEdge && !shared.Contains(commonEdge))
            shared.Append(commonEdge);
      }
    }
    if (shared.IsEmpty()) return E_FAIL;
    _candidates.Append(shared);
  }
  return S_OK;
}

HRESULT QRVSmCornerSlaveTransfoTools::DecideByEndVertices(QRVEdge_var& answer) {
  answer = nullptr;
  if (!_factory || !_edge) return E_FAIL;
  QRVBody_var* points[] = {&_firstPoint, &_secondPoint};
  const QRVEdge::Side sides[] = {QRVEdge::Start, QRVEdge::End};
  for (int end = 0; end < 2; ++end) {
    QRVVertex* vertex = _edge->GetVertex(sides[end]);
    if (!vertex) return E_FAIL;
    QRVBody* point = _factory->CreateBody();
    QRVDomain* domain = point->CreateDomain(0);
    domain->AddCell(*vertex);
    point->AddDomain(*domain);
    point->Completed(0);
    *points[end] = point;
  }
  // The second try stands, whatever the first gave, once the first has given nothing.
  const HRESULT first = TryPointBody(_firstPoint.Get(), answer);
  if (SUCCEEDED(first) && answer) return first;
  answer = nullptr;
  return TryPointBody(_secondPoint.Get(), answer);
}

HRESULT QRVSmCornerSlaveTransfoTools::TryPointBody(QRVBody* point, QRVEdge_var& answer) {
  answer = nullptr;
  if (!point) return E_FAIL;
  QRVBody* mapped = nullptr;
  const HRESULT code = MapPoint(point, mapped);
  const QRVSmOwnedBody owned = mapped ? QRVSmOwnedBody(*_factory, mapped) : QRVSmOwnedBody();
  if (FAILED(code)) return code;
  if (mapped) {
    const QRVListPtrQRVCell vertices = mapped->GetAllCells(0);
    if (vertices.Size() == 1) answer = CandidateUnder(vertices[1]);
  }
  return answer ? S_OK : E_FAIL;
}

HRESULT QRVSmCornerSlaveTransfoTools::MapPoint(QRVBody* point, QRVBody*& mapped) {
  mapped = nullptr;
  if (!_topData) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_factory.Get(), *_topData, point));
        if (!mapping) return S_OK;
        mapping->SetSupport(_sourceBody.Get(), 1);
        mapping->SetTarget(_targetBody.Get(), 1);
        mapping->SetContextFeature(QRVBaseUnknown_var(_feature.Get()), InputResultsAccess);
        if (_view == FoldedView) mapping->SetApplyMode(FlatToFolded);
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
}

QRVEdge* QRVSmCornerSlaveTransfoTools::CandidateUnder(QRVCell* vertex) const {
  for (QRVCell* carrier : vertex->GetCarriers(_targetBody.Get())) {
    if (carrier->GetDimension() == 0) {
      for (const QRVCellAbove& above : carrier->GetCellsAbove(_targetBody.Get()))
        if (IsCandidate(above.cell)) return static_cast<QRVEdge*>(above.cell);
    } else if (IsCandidate(carrier)) {
      return static_cast<QRVEdge*>(carrier);
    }
  }
  return nullptr;
}

bool QRVSmCornerSlaveTransfoTools::IsCandidate(QRVCell* cell) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  return edge && _candidates.Contains(edge);
}
