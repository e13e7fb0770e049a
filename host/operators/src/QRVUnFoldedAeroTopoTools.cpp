// Topology services: thin layers over the projection, the distance and the measures along wires.
#include "QRVUnFoldedAeroTopoTools.h"

#include "QRVCellBuild.h"
#include "QRVDistanceMin.h"
#include "QRVHybProject.h"
#include "QRVTopMeasures.h"
#include "QRVWireExtension.h"
#include "QRVWireFeet.h"

namespace {
// The point's nearest normal foot on a wire, as a vertex that lies on its lowest carrier there.
QRVBody* FootOnWire(QRVGeoFactory& factory, const QRVBody& point, const QRVBody& wire, QRVTopData* topData,
                    double maximum) {
  // This route needs a body that yields a vertex; otherwise the null result becomes E_FAIL in
  // GetClosestProjection.
  QRVVertex* vertex = QRVVertexOf(&point);
  if (!vertex) return nullptr;
  const auto foot = QRVNearestFootOnWires(vertex->GetMathPoint(), wire, maximum);
  if (!foot) return nullptr;
  QRVBody* body = factory.CreateBody();
  QRVVertex* image = QRVCellBuild::LoneVertex(*body, foot->point);
  // The edge is the carrier unless the foot is within the resolution of one of its end vertices,
  // which then takes its place. On an edge from x=0 to x=10, a foot at 4 lies on the edge and a
  // foot at 10 on the end vertex.
  QRVCell* carrier = foot->edge.edge;
  for (const int side : {QRVEdge::Start, QRVEdge::End})
    if (foot->edge.edge->GetVertex(side)->GetMathPoint().DistanceTo(foot->point) <= QRVOperatorResolution())
      carrier = foot->edge.edge->GetVertex(side);
  image->AddCarrier(*carrier);
  const QRVJournalWriter journal(topData ? topData->GetJournal() : nullptr);
  // The new vertex is recorded as created from both the projected vertex and the cell it landed
  // on.
  journal.Created(QRVObjectsOf({vertex, carrier}), image);
  journal.Commit();
  return QRVFinishResult(body, 1);
}

// The first solution of the projection on a shell, in a body of its own.
QRVBody* NearestOnShell(QRVGeoFactory& factory, QRVBody& body, QRVBody& support, QRVTopData* topData,
                        double maximum) {
  std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(&factory, topData, &body, &support));
  // Zero is passed on as a real limit; only a negative maximum leaves the operator without one.
  if (maximum >= 0) project->SetMaxDistanceValue(maximum);
  project->Run();
  QRVBody* all = project->GetResult();
  if (!all) return nullptr;
  QRVBody* nearest = factory.CreateBody();
  // The first domain must be handed to the new body before the full result is removed from the
  // factory. The remaining solutions are dropped with it.
  nearest->AddDomain(*all->GetDomain(1));
  factory.Remove(all);
  return QRVFinishResult(nearest, 1);
}
}  // namespace

// The support decides the route: without faces it is treated as wires and the body must be a
// vertex, with faces the projection operator takes the body as it is. The projection is cleared
// first and set only on success.
HRESULT QRVUnFoldedAeroTopoTools::GetClosestProjection(const QRVGeoFactory_var& factory,
                                                       const QRVBody_var& body, const QRVBody_var& support,
                                                       QRVBody_var& projection, QRVTopData* topData,
                                                       double maximum) {
  projection = nullptr;
  if (!factory || !body || !support) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVBody* found = QRVSupportFace::FacesOf(*support).empty()
                             ? FootOnWire(*factory, *body, *support, topData, maximum)
                             : NearestOnShell(*factory, *body, *support, topData, maximum);
        if (!found) return E_FAIL;
        projection = found;
        return S_OK;
      },
      __FILE__, __LINE__);
}

// Finds the point of the shell nearest to the given one and returns the normal of the face that
// holds it, together with that nearest point as a new geometric point. The given point need not
// lie on the shell.
HRESULT QRVUnFoldedAeroTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory,
                                                             const QRVBody_var& body,
                                                             const QRVPoint_var& point,
                                                             QRVMathDirection& normal,
                                                             QRVPoint_var& projectedPoint) {
  projectedPoint = nullptr;
  if (!factory || !body || !point) return E_FAIL;
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*body);
  if (faces.empty()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // The distance operator works on bodies, so the point is wrapped in a temporary one. It is
        // needed only until Run is done; the points are read from the operator afterwards.
        QRVBody* vertex = factory->CreateBody();
        QRVCellBuild::LoneVertex(*vertex, point->GetMathPoint());
        std::unique_ptr<QRVDistanceMinTopo> distance(
            QRVCreateDistanceMinTopo(factory, nullptr, vertex, body));
        distance->Run();
        factory->Remove(vertex);
        QRVMathPoint onPoint, nearest;
        distance->GetPoints(onPoint, nearest);
        // On an edge shared by several faces more than one can hold the point. No point ahead is
        // given, so the first such face in the list supplies the normal.
        const QRVSupportFace* face = QRVFaceHolding(nearest, faces);
        if (!face) return E_FAIL;
        normal = face->Normal(nearest);
        projectedPoint = factory->CreateCartesianPoint(nearest);
        return S_OK;
      },
      __FILE__, __LINE__);
}

// The middle is taken by length, not by parameter or edge count: on a wire of length 8 it lies 4
// along. At a ratio of 0.5 it does not matter from which end the length is measured.
HRESULT QRVUnFoldedAeroTopoTools::MiddlePointOnWire(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                                    const QRVBody_var& wire, QRVBody_var& point) {
  point = nullptr;
  if (!factory || !wire || QRVWireEdgesOf(*wire).empty()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVBodyFromLengthOnWire> middle(QRVCreateBodyFromLengthOnWire(
            factory, topData, wire, nullptr, 0.5, QRVBodyFromLengthOnWire::Ratio));
        point = middle->GetResult();
        return point ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

// Collects border edges and the end vertices of open wires; a closed wire adds no vertices. Cells
// are appended and the return value looks at the whole list, so pass an empty list if the result
// is to speak for this body alone.
HRESULT QRVUnFoldedAeroTopoTools::FindBorderCellsFromBody(const QRVBody_var& body, QRVListPtrQRVCell& cells) {
  if (!body) return E_FAIL;
  for (QRVCell* edge : body->GetAllCells(1))
    if (edge->IsBorder(body)) cells.Append(edge);
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (const QRVWireEnd& end : QRVFreeEnds(*wire)) cells.Append(end.vertex);
  return cells.IsEmpty() ? E_FAIL : S_OK;
}

// Appends those carriers of the cell that belong to the body. Here success depends on the carriers
// just found, not on what the list held before.
HRESULT QRVUnFoldedAeroTopoTools::FindLyingOnSupportFromBody(const QRVCell_var& cell, const QRVBody_var& body,
                                                             QRVListPtrQRVCell& cells) {
  if (!cell || !body) return E_FAIL;
  const QRVList<QRVCell*> carriers = cell->GetCarriers(body);
  cells.Append(carriers);
  return carriers.IsEmpty() ? E_FAIL : S_OK;
}
