// The direction in which a cut goes on from a vertex record.
//
// Without cells, the cut simply continues its wire out of the end the edge is at. Otherwise the direction
// is C = unit(N x T) across the face under the edge that carries the cut at the vertex. When the vertex
// ends a wire, C only says which way along the support the cut turns: the support's tangent, taken the way
// the cut goes, wins, and a support tangent square to the cut leaves C with a failure.
#include "QRVBody.h"
#include "QRVSmBody.h"
#include "QRVSmVertexLyingOnInside.h"

namespace {

// The wire's two ends and the unit tangents there, both in the direction of travel.
struct WireEnds {
  QRVVertex* first = nullptr;
  QRVVertex* second = nullptr;
  QRVMathDirection firstTangent, secondTangent;

  explicit WireEnds(const QRVWire* wire) {
    if (wire) wire->GetExtremities(first, second, &firstTangent, &secondTangent);
  }
};

QRVMathVector Opposite(const QRVMathVector& v) { return -1.0 * v; }

}  // namespace

HRESULT QRVSmVertexLyingOnInside::ComputeCuttingDirection(QRVSoftwareConfiguration* configuration,
                                                          QRVBody* body, QRVEdge* edge,
                                                          const QRVListPtrQRVCell& cells,
                                                          const QRVListPtrQRVWire& wires,
                                                          QRVMathDirection& direction) const {
  if (!body || !edge) return E_FAIL;

  QRVWire* wire = nullptr;
  if (cells.IsEmpty()) {
    // The cut leaves the wire at the end where its edge is: backwards at the start, forwards at the end.
    if (FAILED(GetEdgeWire(edge, wires, wire))) return E_FAIL;
    const WireEnds ends(wire);
    const int rank = wire->Locate(edge);
    if (rank == 1) {
      direction = Opposite(ends.firstTangent);
      return S_OK;
    }
    if (rank == wire->GetCellCount()) {
      direction = ends.secondTangent;
      return S_OK;
    }
    return E_FAIL;
  }

  HRESULT result = E_FAIL;
  QRVMathVector tangent(0, 0, 0);
  QRVMathDirection reference;
  QRVMathPoint point;
  QRVEdge* faceEdge = nullptr;
  WireEnds ends(nullptr);
  if (cells.Locate(edge)) {
    QRVCrvParam param;
    result = GetParamOnEdge(configuration, _vertex, edge, param, point);
    tangent = edge->GetTangent(param);
    faceEdge = edge;
  } else {
    // The cell edge that touches an end of the wire carries the cut, run away from the wire.
    GetEdgeWire(edge, wires, wire);
    ends = WireEnds(wire);
    for (QRVCell* cell : cells) {
      auto* candidate = dynamic_cast<QRVEdge*>(cell);
      if (!candidate || !ends.first) continue;
      QRVVertex *start = nullptr, *end = nullptr;
      candidate->GetVertices(start, end);
      const bool atStart = start == ends.first || start == ends.second;
      const bool atEnd = end == ends.first || end == ends.second;
      if (!atStart && !atEnd) continue;
      const QRVVertex* touching = atStart ? start : end;
      reference = touching == ends.first ? QRVMathDirection(ends.secondTangent)
                                         : QRVMathDirection(Opposite(ends.firstTangent));
      const int side = atStart ? QRVEdge::Start : QRVEdge::End;
      const QRVMathVector along = candidate->GetTangent(candidate->GetParam(side));
      tangent = atStart ? along : Opposite(along);
      point = candidate->GetPointAt(side);
      faceEdge = candidate;
      result = S_OK;
      break;
    }
  }

  QRVFace* face = nullptr;
  short orientation = 2;
  if (faceEdge) GetEdgeFace(faceEdge, body, face, orientation);
  QRVMathDirection normal;
  if (face && FAILED(QRVSmBody(body, configuration).GetNormalFace(point, face, normal)))
    normal = QRVMathDirection();
  const QRVMathDirection across(normal ^ (static_cast<double>(orientation) * tangent));

  if (!ends.first) {
    direction = across;
    return result;
  }
  const double resolution = GetResolution();
  QRVMathVector supportTangent(0, 0, 0);
  GetTangentOnSupport(configuration, supportTangent);
  const double turn = across * reference;
  const QRVMathVector way = turn > resolution    ? tangent
                            : turn < -resolution ? Opposite(tangent)
                                                 : QRVMathVector(across);
  const double alignment = way * supportTangent;
  if (alignment > resolution) {
    direction = supportTangent;
  } else if (alignment < -resolution) {
    direction = Opposite(supportTangent);
  } else {
    direction = across;
    result = E_FAIL;
  }
  return result;
}
