// Direct edits of a body's cells: new vertices and edges on a curve, copied and exchanged vertices, and the
// removal of small edges along a border.
#include "QRVPoint.h"
#include "QRVSmBody.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmOwnedBody.h"

namespace {

// A new vertex point at the position, gathering the points of the other one when it gathers any.
QRVMacroPoint* CopyPoint(QRVGeoFactory& factory, const QRVMacroPoint& source) {
  QRVMacroPoint* point = factory.CreateMacroPoint(source.GetMathPoint());
  for (QRVPoint* gathered : source.GetPoints())
    if (gathered) point->AddPoint(*gathered);
  return point;
}

// An edge along a border that can go, with the neighbour on the same p-curve that takes its place.
struct BorderEdge {
  QRVEdge* edge;
  QRVEdge* neighbour;
  QRVFace* face;
};

}  // namespace

HRESULT QRVSmInternalTopoOperator::CreateVertex(QRVBody* body, const QRVCrvParam& param, QRVCurve* curve,
                                                QRVEdgeCurve* composite, QRVPointOnEdgeCurve*& point,
                                                QRVVertex*& vertex) const {
  point = nullptr, vertex = nullptr;
  if (!body || !curve || !GetFactory()) return E_FAIL;
  const HRESULT status = QRVProtect(
      [&] {
        QRVEdgeCurve* carrier =
            composite ? composite : GetFactory()->CreateEdgeCurve(*curve, curve->GetLimits());
        point = GetFactory()->CreatePointOnEdgeCurve(*carrier, param);
        QRVMacroPoint* macro = GetFactory()->CreateMacroPoint(point->GetMathPoint());
        macro->AddPoint(*point);
        vertex = body->CreateVertex(*macro);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);
    point = nullptr, vertex = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::CreateEdge(const QRVCrvParam& start, const QRVCrvParam& end,
                                              QRVCurve* curve, QRVCell*& edge) const {
  edge = nullptr;
  if (!GetFactory() || !curve) return E_FAIL;
  // The edge is made in a body of its own, which goes when it returns: only the edge goes on.
  const QRVSmOwnedBody scratch = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
  const HRESULT status = QRVProtect(
      [&] {
        QRVEdgeCurve* composite = GetFactory()->CreateEdgeCurve(*curve, curve->GetLimits(), GetResolution());
        QRVEdge* made = scratch->CreateEdge();
        made->SetEdgeCurve(*composite, 1);
        QRVPointOnEdgeCurve* first = nullptr;
        QRVPointOnEdgeCurve* second = nullptr;
        QRVVertex* from = nullptr;
        QRVVertex* to = nullptr;
        CreateVertex(scratch.Get(), start, curve, composite, first, from);
        CreateVertex(scratch.Get(), end, curve, composite, second, to);
        if (!from || !to) return E_FAIL;
        made->SetVertex(QRVEdge::Start, *from, start);
        from->RecordEdge(*made);
        made->SetVertex(QRVEdge::End, *to, end);
        to->RecordEdge(*made);
        edge = made;
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);
    edge = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::DuplicateVertex(QRVVertex* vertex, QRVVertex*& duplicate) const {
  duplicate = nullptr;
  if (!vertex || !vertex->GetPoint() || !GetFactory()) return E_FAIL;
  // The vertex is made in a body of its own, which goes when it returns: only the vertex goes on.
  const QRVSmOwnedBody scratch = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
  return QRVProtect(
      [&] {
        duplicate = scratch->CreateVertex(*CopyPoint(*GetFactory(), *vertex->GetPoint()));
        return S_OK;
      },
      __FILE__, __LINE__);
}

// The new vertex bounds the edge at the old one's end with the same parameter; it gathers the old one's
// point when both gather points on edge curves.
HRESULT QRVSmInternalTopoOperator::ChangeVertex(QRVEdge* edge, QRVVertex* oldVertex,
                                                QRVVertex* newVertex) const {
  if (!edge || !oldVertex || !newVertex) return E_FAIL;
  return QRVProtect(
      [&] {
        const int side = edge->GetVertex(QRVEdge::Start) == oldVertex ? QRVEdge::Start
                         : edge->GetVertex(QRVEdge::End) == oldVertex ? QRVEdge::End
                                                                      : 0;
        if (!side) return E_FAIL;
        QRVMacroPoint* oldPoint = oldVertex->GetPoint();
        QRVMacroPoint* newPoint = newVertex->GetPoint();
        if (oldPoint && newPoint && !oldPoint->GetPoints().IsEmpty() && !newPoint->GetPoints().IsEmpty())
          newPoint->AddPoint(*oldPoint);
        edge->SetVertex(side, *newVertex, edge->GetParam(side));
        if (newVertex->IsModifiable()) newVertex->RecordEdge(*edge);
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmInternalTopoOperator::RemoveEdgesOnBorder(QRVBody* body, QRVTopData& topData,
                                                       const QRVListPtrQRVCell& edges,
                                                       QRVBody*& result) const {
  result = nullptr;
  if (!body || !GetFactory()) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  std::vector<BorderEdge> border;
  QRVListPtrQRVCell followed;
  bool allModifiable = true;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVListPtrQRVCell faces;
    tool.GetBoundingCell(edge, faces);
    auto* face = faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
    QRVEdge* neighbour = nullptr;
    if (!face || FAILED(GetSameCurveEdge(edge, face, neighbour)) || !neighbour) continue;
    border.push_back({edge, neighbour, face});
    followed.Append({edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End), edge, neighbour});
    if (allModifiable) allModifiable = edge->IsModifiable();
  }
  if (border.empty()) return S_OK;

  HRESULT status = S_OK;
  QRVBody* edited = body;
  if (!allModifiable) {
    QRVListPtrQRVCell duplicates;
    QRVBody* duplicate = nullptr;
    status = DuplicateBody(body, followed, 1, 1, topData, &duplicate, duplicates);
    if (FAILED(status)) return status;
    // A duplicate that lost a followed cell cannot be edited: it goes as the duplication's own failure does.
    QRVSmOwnedBody owned(*GetFactory(), duplicate, QRVSmRemoval::Alone);
    if (duplicates.Size() != followed.Size()) return E_FAIL;
    edited = owned.Release();
    for (std::size_t k = 0; k < border.size(); ++k) {
      QRVCell* face = nullptr;
      FindNewCell(topData.GetJournal(), QRVTypeCode::Face, border[k].face, face);
      border[k].face = dynamic_cast<QRVFace*>(face);
      border[k].edge = static_cast<QRVEdge*>(duplicates[static_cast<int>(4 * k + 3)]);
      border[k].neighbour = static_cast<QRVEdge*>(duplicates[static_cast<int>(4 * k + 4)]);
    }
  }
  for (const auto& [edge, neighbour, face] : border) {
    QRVVertex* start = edge->GetVertex(QRVEdge::Start);
    QRVVertex* end = edge->GetVertex(QRVEdge::End);
    const auto bounds = [neighbour = neighbour](QRVVertex* v) {
      return neighbour->GetVertex(QRVEdge::Start) == v || neighbour->GetVertex(QRVEdge::End) == v;
    };
    QRVVertex* common = bounds(start) ? start : bounds(end) ? end : nullptr;
    if (!common || !face) continue;
    QRVVertex* other = common == start ? end : start;
    int position = 0;
    for (QRVLoop* loop : face->GetLoops())
      if (loop && (position = loop->Locate(edge))) {
        loop->RemoveCell(*edge);
        break;
      }
    ChangeVertex(neighbour, common, other);
    GetFactory()->Remove(edge, topData.GetJournal());
    Remove(common, 0);
  }
  result = edited;
  return status;
}

HRESULT QRVSmInternalTopoOperator::RemoveMicroEdgesOnBorder(QRVBody* body, QRVTopData& topData,
                                                            QRVBody*& result) const {
  result = nullptr;
  if (!body || !GetFactory()) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawColldouble lengths;
  GetMicroEdges(body, edges, lengths);
  return RemoveEdgesOnBorder(body, topData, edges, result);
}
