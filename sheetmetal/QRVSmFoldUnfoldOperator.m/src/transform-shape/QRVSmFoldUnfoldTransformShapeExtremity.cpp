// The frames and points at the ends of a ruled bend's support: the frame at the vertex where the bend's
// limit meets the support's side, the point of the neutral fibre that a vertex reaches across a given
// distance, and the lines that close a restored support at the ends of its loop.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {
QRVBody* VertexBody(QRVSoftwareConfiguration* configuration, QRVGeoFactory* factory, QRVVertex* vertex) {
  if (!factory || !vertex) return nullptr;
  QRVSmBody holder(configuration);
  holder.CreateByFactory(factory);
  holder.Append(vertex);
  return holder.GetBody();
}
}  // namespace

// The origin is the vertex the two edges share, X runs to the farthest end of them, Z is the face's
// outward normal there and Y completes them; with the second edge in the face's loop, the direction
// into the face across the first edge is given back too.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeExtremityAxis(QRVBody* body, QRVEdge* first,
                                                                    QRVEdge* second, QRVFace* face,
                                                                    QRVMathAxis& axis, QRVMathVector& inward,
                                                                    unsigned char& commonVertex) const {
  commonVertex = 0;
  if (!first || !second || !face) return E_FAIL;
  QRVVertex* origin = GetCommonVertex(first, second);
  if (!origin) return E_FAIL;
  commonVertex = 1;
  const QRVMathPoint at = origin->GetMathPoint();
  QRVMathVector tangent;
  GetTangent(first, origin, tangent);

  short orientation = 1;
  if (body) QRVSmBody(body, GetSoftwareConfiguration()).GetCellOrientation(face, orientation);
  QRVSurface* surface = face->GetSurface();
  QRVMathVector normal;
  if (surface) {
    short sense = 1;
    face->GetSurface(&sense);
    normal = surface->EvalNormal(surface->GetParam(at)) * (sense * orientation);
  }
  normal = normal.Norm() > GetResolution() ? normal * (1 / normal.Norm()) : QRVMathVector(1, 0, 0);

  QRVMathVector x;
  double farthest = -1;
  for (QRVEdge* edge : {first, second})
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* end = edge->GetVertex(side)) {
        const QRVMathVector reach = end->GetMathPoint() - at;
        if (reach.SquareNorm() > farthest) farthest = reach.SquareNorm(), x = reach;
      }
  if (x.Norm() > GetResolution()) x = x * (1 / x.Norm());
  axis = QRVMathAxis(at, x, normal ^ x, normal);
  int position = 0;
  if (GetCellDomain(face, second, position)) inward = ((normal * -1) ^ tangent) * orientation;
  return S_OK;
}

// The parallel of the boundary edge on its face's surface at the distance, met by the line from the
// vertex along the direction: where the vertex lands on the neutral fibre.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeParallelPoint(QRVBody* body, QRVVertex* vertex,
                                                                    QRVEdge* edge,
                                                                    const QRVMathVector& direction,
                                                                    double distance, QRVMathPoint& point) {
  if (!body || !vertex || !edge) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVTopData data(configuration, nullptr);
  QRVBody* boundary = nullptr;
  HRESULT status = CreateBoundary(body, nullptr, nullptr, data, &boundary);
  if (FAILED(status) || !boundary) return FAILED(status) ? status : E_FAIL;
  SetBodyName(boundary, "Boundary Ruled Neutral Transform Body");
  QRVBody* toParallel = OrientedBody({edge}, boundary->Contains(edge) ? boundary : body);
  SetBodyName(toParallel, "Body To Parallel");
  QRVBody* start = VertexBody(configuration, GetFactory(), vertex);
  SetBodyName(start, "Vertex Body");
  QRVBody* line = nullptr;
  status = CreateLine(start, direction, 2 * distance, data, &line);
  if (FAILED(status) || !line || !toParallel) return FAILED(status) ? status : E_FAIL;
  SetBodyName(line, "Neighbor Body");

  QRVListPtrQRVCell faces;
  QRVSmBody(body, configuration).GetBoundingCell(edge, faces);
  auto* face = faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
  if (!face || !face->GetSurface()) return E_FAIL;
  short sense = 1, orientation = 1;
  QRVSurface* surface = face->GetSurface(&sense);
  QRVSmBody(body, configuration).GetCellOrientation(face, orientation);
  QRVBody* support = nullptr;
  status = CreateSkin(surface, QRVBodyFreezeOff, surface->GetLimits(), data, &support);
  if (FAILED(status) || !support) return FAILED(status) ? status : E_FAIL;
  SetBodyName(support, "Parallel Support Body");

  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVBody* parallel = nullptr;
  status = CreateParallelBody(toParallel, support, distance, static_cast<short>(-sense * orientation),
                              localData, &parallel);
  if (FAILED(status) || !parallel) return FAILED(status) ? status : E_FAIL;
  SetBodyName(parallel, "Parallel Body");
  QRVCell* image = nullptr;
  FindNewCell(local.get(), QRVTypeCode::Vertex, vertex, image);
  QRVBody* extended = parallel;
  if (auto* imageVertex = dynamic_cast<QRVVertex*>(image)) {
    QRVBody* extrapolated = nullptr;
    if (SUCCEEDED(CreateWireExtrapolBody(parallel, imageVertex, 2 * distance, 0, data, &extrapolated)) &&
        extrapolated)
      extended = extrapolated;
  }
  SetBodyName(extended, "Extrapol Body");
  QRVBody* crossing = nullptr;
  status = CreateIntersection(extended, line, data, &crossing);
  if (FAILED(status) || !crossing) return FAILED(status) ? status : E_FAIL;
  SetBodyName(crossing, "Inter Body");
  const QRVListPtrQRVCell points = crossing->GetAllCells(0);
  if (points.Size() != 1 || crossing->GetCellCount(1) > 0) return E_FAIL;
  point = static_cast<QRVVertex*>(points[1])->GetMathPoint();
  return S_OK;
}

// A straight line across each given edge's face from the vertex before the edge to the one after it,
// projected on the support: the piece that closes a restored support where the loop was cut.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::CreateExtremityLines(QRVBody* body, QRVBody* support,
                                                                    const QRVListPtrQRVCell& excluded,
                                                                    const QRVListPtrQRVCell& edges,
                                                                    QRVBody*& lines) {
  lines = nullptr;
  if (!body || !support) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const QRVSmBody tool(body, configuration);
  QRVTopData data(configuration, nullptr);
  const QRVMathBox box = body->GetBoundingBox();
  const double reach = (box.GetHigh() - box.GetLow()).Norm();
  QRVListPtrQRVBody projections;
  for (QRVCell* cell : edges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    QRVListPtrQRVCell faces;
    if (edge) tool.GetBoundingCell(edge, faces);
    auto* face = faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
    int position = 0;
    QRVDomain* loop = face ? GetCellDomain(face, edge, position) : nullptr;
    if (!loop) continue;
    short loopSense = 1;
    loop->GetCell(position, &loopSense);
    // The vertices where exactly one other edge of the loop, not excluded, goes on.
    QRVVertex* ends[2] = {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)};
    bool usable = true;
    for (QRVVertex* end : ends) {
      int others = 0;
      for (QRVCell* other : loop->GetCells())
        if (other != edge && !excluded.Contains(other) && other->GetAllCells(0).Contains(end)) ++others;
      usable = usable && others == 1;
    }
    if (!usable) continue;
    short orientation = 1;
    tool.GetCellOrientation(face, orientation);
    if (orientation * loopSense < 0) std::swap(ends[0], ends[1]);
    QRVBody* startBody = VertexBody(configuration, GetFactory(), ends[0]);
    QRVBody* endBody = VertexBody(configuration, GetFactory(), ends[1]);
    SetBodyName(startBody, "Start Vertex Body ");
    SetBodyName(endBody, "End Vertex Body ");
    QRVBody* line = nullptr;
    if (FAILED(CreateLine(startBody, endBody, data, &line)) || !line) continue;
    SetBodyName(line, "Line Body ");
    QRVBody* projected = nullptr;
    if (FAILED(CreateProjection(line, support, reach, data, &projected)) || !projected) continue;
    SetBodyName(projected, "Project Body ");
    projections.Append(projected);
  }
  if (projections.IsEmpty()) return S_OK;
  if (projections.Size() == 1) {
    lines = projections[1];
    return S_OK;
  }
  return AssembleBodies(projections, data, &lines);
}

// The support face as it was before its relimitation: its whole surface, cut again by the edges of its
// loop that are not the given ones (one edge over the whole curve when they all lie on one), and closed
// across each given edge by the line between the vertices around it.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::RestoreSupport(const QRVListPtrQRVCell& cells, QRVBody* body,
                                                              const QRVListPtrQRVCell& edges,
                                                              QRVKBWJournalList* journal, QRVBody*& restored,
                                                              QRVBody*& split, QRVBody*& inside) {
  restored = split = inside = nullptr;
  QRVFace* face = nullptr;
  for (QRVCell* cell : cells)
    if ((face = dynamic_cast<QRVFace*>(cell))) break;
  short sense = 1;
  QRVSurface* surface = face ? face->GetSurface(&sense) : nullptr;
  if (!surface || !body || edges.IsEmpty()) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVTopData data(configuration, nullptr);

  QRVBody* full = nullptr;
  HRESULT status = CreateSkin(surface, QRVBodyFreezeOff, surface->GetLimits(), data, &full);
  if (FAILED(status) || !full) return FAILED(status) ? status : E_FAIL;
  SetBodyName(full, "Full Support Body");
  short orientation = 1;
  QRVSmBody(body, configuration).GetCellOrientation(face, orientation);
  if (orientation * sense < 0) {
    QRVBody* turned = full;
    if (SUCCEEDED(QRVSmBody(full, configuration).CreateInverseOrientationBody(turned)) && turned)
      full = turned;
    SetBodyName(full, "Inverse Full Support Body");
  }
  {
    QRVListPtrQRVGeometry from, to;
    for (QRVCell* cell : cells) from.Append(cell);
    for (QRVCell* skinFace : full->GetAllCells(2)) to.Append(skinFace);
    local->Report(QRVKBWJournal::Modification, from, to);
  }
  SetBodyName(OrientedBody({face}, body), "Support Face Body");

  int position = 0;
  QRVDomain* loop = GetCellDomain(face, edges[1], position);
  if (!loop) return E_FAIL;
  QRVListPtrQRVCell others;
  for (QRVCell* edge : loop->GetCells())
    if (!edges.Contains(edge)) others.Append(edge);
  // Edges on one curve give way to one edge over the whole curve.
  double low = 0, high = 0;
  QRVVertex *lowVertex = nullptr, *highVertex = nullptr;
  QRVEdge *lowEdge = nullptr, *highEdge = nullptr;
  QRVCurve* curve = nullptr;
  QRVListPtrQRVCell inner;
  if (GetChainExtremities(others, low, lowVertex, lowEdge, high, highVertex, highEdge, curve, inner) ==
          S_OK &&
      curve) {
    const QRVCrvLimits range = curve->GetLimits();
    QRVCell* whole = nullptr;
    if (SUCCEEDED(CreateEdge(range.GetLow(), range.GetHigh(), curve, whole)) && whole) {
      QRVListPtrQRVGeometry from;
      for (QRVCell* edge : others) from.Append(edge);
      local->Report(QRVKBWJournal::Modification, from, {whole});
      others = {whole};
    }
  }
  QRVBody* wire = others.Size() == 1 && !others[1]->BelongsTo(body) ? nullptr : OrientedBody(others, body);
  if (!wire && !others.IsEmpty()) {
    QRVSmBody holder(configuration);
    holder.CreateByFactory(GetFactory());
    for (QRVCell* edge : others) holder.Append(edge);
    wire = holder.GetBody();
  }
  if (!wire) return E_FAIL;
  SetBodyName(wire, "Split Body");
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  status = LayDownWire(wire, full, localData, &laid, analysis);
  if (FAILED(status) || !laid) return FAILED(status) ? status : E_FAIL;
  SetBodyName(laid, "Body Lying On");
  status = SplitSurf(full, laid, {}, 1, QRVBodyFreezeOff, localData, &split);
  if (FAILED(status) || !split) return FAILED(status) ? status : E_FAIL;
  restored = full;
  if (journal) {
    local->Tass();
    ChangeJournalIntoModification(local.get(), journal);
  }

  QRVBody* lines = nullptr;
  CreateExtremityLines(body, split, {}, edges, lines);
  if (!lines) {
    inside = split;
    return S_OK;
  }
  SetBodyName(lines, "Spline Line Body");
  SetBodyName(split, "Restore Support Body Before RElimit");
  auto second = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData secondData(configuration, second.get());
  status = SplitSurf(split, lines, {}, 1, QRVBodyFreezeOff, secondData, &inside);
  if (FAILED(status) || !inside) return FAILED(status) ? status : E_FAIL;
  if (journal) {
    QRVListPtrQRVGeometry forgotten;
    for (QRVCell* cell : split->GetAllCells(2)) forgotten.Append(cell);
    second->ForgetObjects(forgotten);
    second->Tass();
    ChangeJournalIntoModification(second.get(), journal);
    QRVBendoraJournalTools::DumpKBWJournal("Restore Journal", journal);
  }
  return S_OK;
}
