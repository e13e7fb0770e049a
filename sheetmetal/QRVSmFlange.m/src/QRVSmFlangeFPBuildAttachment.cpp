// Where the flange leaves the sheet: the support face, the attachment edge and point, and the unit
// direction in which the flange leaves that point.
#include <cmath>

#include "QRVISmPredefinedFlange.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace {

// From this level a leaving edge tangent to the attachment edge of a trimmed predefined flange gives
// way to the next one.
constexpr short TangentContinuedLevel = 136;
constexpr short SecondVertexSearchLevel = 154;
constexpr double ContinuityTolerance = 0.0087266463;  // 0.5 degree
constexpr int TangentContinuous = 2;

bool Linked(QRVCell* cell, const QRVBody* body) { return !cell->GetCarriers(body).IsEmpty(); }

// The first cell around the vertex in the flange body that does not lie on the sheet, other than the
// excluded one.
QRVEdge* LeavingEdge(QRVVertex* vertex, const QRVBody* flange, const QRVBody* sheet,
                     QRVCell* excluded = nullptr) {
  if (!vertex) return nullptr;
  for (const QRVCellAbove& above : vertex->GetCellsAbove(flange))
    if (above.cell != excluded && !Linked(above.cell, sheet))
      if (auto* edge = dynamic_cast<QRVEdge*>(above.cell)) return edge;
  return nullptr;
}

// 2 when the two edges leave the vertex along one line within the angular tolerance, 1 otherwise.
int ContinuityAt(QRVVertex* vertex, QRVEdge* first, QRVEdge* second) {
  QRVMathVector a, b;
  if (FAILED(QRVSmTopoTools::GetTangentToEdgeAtVertex(vertex, first, a)) ||
      FAILED(QRVSmTopoTools::GetTangentToEdgeAtVertex(vertex, second, b)) || a.Norm() == 0 || b.Norm() == 0)
    return 1;
  return (a ^ b).Norm() / (a.Norm() * b.Norm()) < std::sin(ContinuityTolerance) ? TangentContinuous : 1;
}

}  // namespace

// A wall swept past the ends of its guide goes on from the attachment edge along its line, off the sheet,
// and is crossed by the profile only where the sweep ends: from either end of the attachment edge, the
// edges that continue it lead to the first edge across the wall.
void QRVSmFlangeFPBuildAdaptor::LeaveProlongedWall(QRVVertex*& vertex, QRVEdge*& leaving) const {
  auto* attachment = _AttachEdge.Get();
  for (QRVVertex* end : {attachment->GetVertex(QRVEdge::Start), attachment->GetVertex(QRVEdge::End)}) {
    QRVEdge* from = attachment;
    for (QRVVertex* at = end; at;) {
      QRVEdge* next = LeavingEdge(at, _FoldedFlangeBody.Get(), _FoldedInputBody.Get(), from);
      if (!next) break;
      if (ContinuityAt(at, from, next) != TangentContinuous) {
        vertex = at;
        leaving = next;
        return;
      }
      QRVVertex* far = next->GetVertex(QRVEdge::Start);
      at = far == at ? next->GetVertex(QRVEdge::End) : far;
      from = next;
    }
  }
  leaving = nullptr;
}

bool QRVSmFlangeFPBuildAdaptor::IsProlonged() const {
  const QRVISmFlange_var flange(_Flange.Get());
  double atStart = 0, atEnd = 0;
  return flange && SUCCEEDED(flange->GetGuideProlongations(atStart, atEnd)) && (atStart > 0 || atEnd > 0);
}

HRESULT QRVSmFlangeFPBuildAdaptor::GetAccrocheData(QRVSoftwareConfiguration* configuration) {
  const QRVListPtrQRVCell edges = _FoldedFlangeBody->GetAllCells(1);
  if (edges.IsEmpty()) return E_FAIL;

  const auto supportFace = [&](QRVCell* edge) -> QRVFace* {
    QRVCell* carrier = edge->GetCarriers(_FoldedInputBody.Get())[1];
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) return face;
    QRVListPtrQRVCell faces;
    QRVSmTopoTools::GetBoundedFaces(_FoldedInputBody, QRVCell_var(carrier), faces, 1);
    return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
  };

  QRVListPtrQRVCell attachments;
  for (QRVCell* edge : edges)
    if (Linked(edge, _FoldedInputBody.Get())) attachments.Append(edge);
  QRVVertex* vertex = nullptr;
  QRVEdge* leaving = nullptr;
  const QRVIZLPTransformation_var maps(_Flange.Get());
  for (int j = 1; j <= attachments.Size() && !leaving; ++j) {
    QRVFace* face = supportFace(attachments[j]);
    if (!face) return E_FAIL;
    // Without the switch, the first attachment edge with a leaving edge serves; with it, one on a face
    // that an analytic map carries is preferred.
    if (_TransformationSwitch && j < attachments.Size() && maps) {
      QRVIMapTransformation* map = nullptr;
      maps->FindTransformation(face, map, 0);
      if (map && !map->IsKindOf(QRVMapAnalyticType)) continue;
    }
    _AttachFace = QRVFace_var(face);
    _AttachEdge = QRVEdge_var(attachments[j]);
    vertex = static_cast<QRVEdge*>(attachments[j])->GetVertex(QRVEdge::Start);
    if (!vertex) return E_FAIL;
    leaving = LeavingEdge(vertex, _FoldedFlangeBody.Get(), _FoldedInputBody.Get());
    if (IsProlonged()) LeaveProlongedWall(vertex, leaving);
  }
  if (!leaving) return E_FAIL;

  const int continuity = ContinuityAt(vertex, _AttachEdge.Get(), leaving);
  int trimType = -1;
  if (const QRVISmPredefinedFlange_var predefined(_Flange.Get()); predefined)
    predefined->GetTrimType(trimType);

  QRVVertex* far = leaving->GetVertex(QRVEdge::End);
  if (_SheetMetalLevel < TangentContinuedLevel || continuity != TangentContinuous ||
      (trimType != 1 && trimType != 2)) {
    QRVVertex_var end(far), at(vertex);
    const double sign = QRVSmTopoTools::VerticesAreConfused(_Factory, end, at) ? -1 : 1;
    _AttachPoint = vertex->GetOwnPoint();
    QRVMathVector tangent;
    QRVEdge_var along(leaving);
    QRVSmTopoTools::GetTangent(configuration, _Factory, _AttachPoint, along, tangent);
    _AttachTangent = sign * tangent;
    // The flat profile multiplies lengths by this direction, so it must be a unit vector.
    _AttachTangent.Normalize();
    return S_OK;
  }

  const auto clearAttachment = [&](HRESULT code) {
    _AttachFace = QRVFace_var();
    _AttachEdge = QRVEdge_var();
    return code;
  };
  QRVVertex* next = leaving->GetVertex(QRVEdge::Start);
  if (!next) return clearAttachment(E_FAIL);
  QRVEdge* continued = LeavingEdge(next, _FoldedFlangeBody.Get(), _FoldedInputBody.Get(), leaving);
  if (!continued && _SheetMetalLevel >= SecondVertexSearchLevel)
    continued = LeavingEdge(far, _FoldedFlangeBody.Get(), _FoldedInputBody.Get(), leaving);
  if (!continued) return clearAttachment(E_FAIL);
  _AttachPoint = next->GetOwnPoint();
  QRVEdge_var along(continued);
  if (const HRESULT got =
          QRVSmTopoTools::GetTangent(configuration, _Factory, _AttachPoint, along, _AttachTangent);
      FAILED(got))
    return clearAttachment(got);
  return S_OK;
}
