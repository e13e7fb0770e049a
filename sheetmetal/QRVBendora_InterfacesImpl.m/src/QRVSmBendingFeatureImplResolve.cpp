// The cut of the support where a bend-making feature's extremities meet it: the vertices where the cutting
// edges enter the support get their modes from the extremities on either side, the cutting-wire operator
// cuts there, and its warnings about cells of other features become warnings of the feature.
#include "QRVBendoraInputError.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmErrorData.h"
#include "QRVSmLyingOnEdgeChecker.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;

// A vertex between two shapes, or a second choice, is cut only where either side closes the corner or
// joins it flat.
bool IsCornerJoint(const Vertex& vertex) {
  // The compute mode comes from the bound side and the relimit mode from this feature's own
  // extremity, so one closed or flat side is enough. A bound minimum end gives Mini, yet the
  // vertex passes when this feature's end is Closed, and fails when it is Linear.
  const Vertex::ComputeMode mode = vertex.GetMode();
  const Vertex::RelimitMode relimit = vertex.GetRelimitMode();
  return mode == Vertex::Closed || mode == Vertex::FlatJoint || relimit == Vertex::RelimitClosed ||
         relimit == Vertex::RelimitFlatJoint;
}

QRVUnicodeString AliasOf(const QRVISpecObject_var& feature) {
  const QRVIAlias_var alias(feature.Get());
  return alias ? alias->GetAlias() : QRVUnicodeString();
}

}  // namespace

// Success with a null cutBody and empty edge lists means that no vertex called for a cut. The
// vertices and lying-on edges that the checker fills in belong to this method, so a failure is
// carried in status to the cleanup at the end instead of returning early.
HRESULT QRVSmBendingFeatureImpl::ResolveIntersections(
    QRVGeoFactory* factory, QRVTopData& topData, bool& reportWarnings, QRVBody* shape, QRVBody* bodyA,
    QRVBody* bodyB, QRVBody* support, const QRVListPtrQRVCell& cuttingCells, const QRVRawCollint& sides,
    const QRVISpecObject_var& firstCandidate, const QRVISpecObject_var& secondCandidate, QRVBody*& cutBody,
    QRVListPtrQRVCell& edges, QRVRawCollint& edgeSides) const {
  cutBody = nullptr;
  edges.RemoveAll();
  edgeSides.RemoveAll();
  const QRVISpecObject_var feature = Feature();

  // The ends of the cutting edges on the sheet: those inside it, the second choices, the lying-on edges.
  QRVListPtrQRVSmVertexLyingOnInside inside, secondChoices;
  QRVListPtrQRVSmLyingOnEdge lyingEdges;
  HRESULT status;
  {
    // These wrappers serve the checker alone and are freed in this block even when it fails, since
    // status is first tested further down.
    QRVListPtrQRVSmCuttingEdge cuttingEdges;
    SetEdges(cuttingCells, sides, cuttingEdges);
    QRVSmLyingOnEdgeChecker checker(shape, support, cuttingEdges);
    checker.SetConfig(topData.GetSoftwareConfiguration());
    checker.SetShapeIntersectionsMode(1);
    status = checker.GetVerticesLyingOn(inside, secondChoices, lyingEdges);
    RemoveCuttingEdges(cuttingEdges);
  }
  // At level 92 or below the second choices are freed here and the list left empty, so the loop
  // over them does nothing; from 93 on they compete for a cut.
  if (!IsCuttingBorder()) RemoveLyingVertices(secondChoices);

  QRVBody_var cut;
  if (!inside.IsEmpty() || !secondChoices.IsEmpty()) {
    QRVListPtrQRVCell supportCells, impactedFaces;
    QRVListPtrQRVWire wires;
    GetSurfWire(support, cuttingCells, supportCells, wires);
    QRVSoftwareConfiguration* configuration = topData.GetSoftwareConfiguration();
    // The direction has to be set before the modes: SetVertexComputeMode reads it from the vertex
    // to pick the end of the support edge, and falls back to (1, 0, 0) when it is null.
    const auto setModes = [&](Vertex* vertex, QRVListPtrQRVCell& faces) {
      SetCuttingDirection(support, supportCells, wires, vertex);
      return SetVertexComputeMode(configuration, feature, support, bodyA, bodyB, supportCells, wires,
                                  firstCandidate, secondCandidate, vertex, faces);
    };
    for (Vertex* vertex : inside) {
      if (FAILED(status)) break;
      QRVListPtrQRVCell faces;
      status = setModes(vertex, faces);
      impactedFaces.Append(faces);
    }
    // There is no break on failure here: every second choice must either move to inside, which
    // then owns it, or be deleted. After a failure the loop runs on only to delete the rest.
    for (Vertex* vertex : secondChoices) {
      QRVListPtrQRVCell faces;
      if (SUCCEEDED(status)) status = setModes(vertex, faces);
      if (SUCCEEDED(status) && IsCornerJoint(*vertex)) {
        inside.Append(vertex);
        impactedFaces.Append(faces);
      } else {
        delete vertex;
      }
    }
    // The pointers are dropped without a delete, because each vertex is by now either freed or
    // owned by inside.
    secondChoices.RemoveAll();
    // Two vertices on the same bend can each bring in the same faces.
    impactedFaces.RemoveDuplicates();

    if (SUCCEEDED(status) && !inside.IsEmpty()) {
      QRVSmCuttingWireOperator cutting(factory, topData, shape, support, inside, lyingEdges, GetThickness());
      cutting.SetImpactedFaces(impactedFaces);
      QRVListPtrQRVSmCuttingEdge cutEdges;
      // A cut that fails leaves the support whole across the vertices it should have cut: that is the
      // answer, not a support with nothing to cut.
      if (const HRESULT resolved = cutting.Resolve(cut, cutEdges); FAILED(resolved)) status = resolved;
      // Warnings are fetched even after a failed cut, and are deleted here whether or not they are
      // reported.
      QRVListPtrQRVSmErrorData warnings;
      cutting.GetWarning(warnings);
      if (reportWarnings) ReportWarnings(warnings, firstCandidate, secondCandidate);
      for (QRVSmErrorData* warning : warnings) delete warning;
      // Edges and sides are copied out before the wrappers that hold them are freed.
      GetEdges(cutEdges, edges, edgeSides);
      RemoveCuttingEdges(cutEdges);
    }
  }

  // This also frees the second choices that were moved into inside.
  RemoveLyingVertices(inside);
  RemoveLyingEdges(lyingEdges);
  cutBody = cut.Get();
  return status;
}

// Each warning about a cell that a candidate feature produced names this feature and that one.
void QRVSmBendingFeatureImpl::ReportWarnings(const QRVListPtrQRVSmErrorData& warnings,
                                             const QRVISpecObject_var& firstCandidate,
                                             const QRVISpecObject_var& secondCandidate) const {
  if (warnings.IsEmpty()) return;
  const QRVISpecObject_var feature = Feature();
  const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
  const QRVIMfSynchroFailureReportMng_var reports(container.Get());
  if (!reports) return;
  const QRVISpecObject_var part = container->GetPart();
  const QRVUnicodeString name = AliasOf(feature);
  for (const QRVSmErrorData* warning : warnings) {
    // The type test guards the cast below; a warning without a cell has no producer to name and is
    // passed over.
    if (!warning->IsATypeOf(QRVSmErrorData::WithCell)) continue;
    QRVISpecObject_var producer, answering;
    GetCellFeature(static_cast<const QRVSmErrorDataCell*>(warning)->GetCell(), part, firstCandidate,
                   secondCandidate, producer, answering);
    // The producer stays null when neither candidate can name the maker of the cell, and the
    // warning is then dropped.
    if (!producer) continue;
    const QRVBendoraInputError_var error =
        QRVMake<QRVBendoraInputError>(warning->GetErrorId().c_str(), warning->GetErrorCatalog().c_str());
    // The parameters go in before the message is read, this feature's alias first and the
    // producer's second; either is empty when the feature has no alias.
    error->SetNLSDiagnosticParams({name, AliasOf(producer)});
    reports->AddFailure(feature.Get(), error->GetNLSMessage());
  }
}

// --- Lists

void QRVSmBendingFeatureImpl::SetEdges(const QRVListPtrQRVCell& cells, const QRVRawCollint& sides,
                                       QRVListPtrQRVSmCuttingEdge& cuttingEdges) {
  cuttingEdges.RemoveAll();
  // Positions count from 1 and advance over cells that are not edges, which keeps the sides
  // aligned: for edge, face, edge with sides 1, 0, -1 the second edge gets -1. An edge past the
  // end of sides gets 0. The caller frees the wrappers with RemoveCuttingEdges.
  for (int position = 1; position <= cells.Size(); ++position)
    if (auto* edge = dynamic_cast<QRVEdge*>(cells[position]))
      cuttingEdges.Append(
          new QRVSmCuttingEdge(edge, position <= sides.Size() ? sides[position] : 0, nullptr));
}

void QRVSmBendingFeatureImpl::GetEdges(const QRVListPtrQRVSmCuttingEdge& cuttingEdges,
                                       QRVListPtrQRVCell& edges, QRVRawCollint& sides) {
  edges.RemoveAll();
  sides.RemoveAll();
  // Both lists grow together, so the side at a position belongs to the edge at that position.
  for (const QRVSmCuttingEdge* cuttingEdge : cuttingEdges) {
    edges.Append(cuttingEdge->GetEdge());
    sides.Append(cuttingEdge->GetSide());
  }
}

HRESULT QRVSmBendingFeatureImpl::GetSurfWire(QRVBody* body, const QRVListPtrQRVCell& cells,
                                             QRVListPtrQRVCell& supportCells, QRVListPtrQRVWire& wires) {
  supportCells.RemoveAll();
  wires.RemoveAll();
  if (!body) return E_FAIL;
  // Wires are taken whole, while shells give only the cells that are also in the given list, each
  // once even if two shells share it. The result follows the order of the shells, not that of the
  // given cells.
  for (QRVDomain* domain : body->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      wires.Append(wire);
    } else if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      for (QRVCell* cell : shell->GetAllCells(-1))
        if (cells.Contains(cell) && !supportCells.Contains(cell)) supportCells.Append(cell);
    }
  }
  return S_OK;
}

void QRVSmBendingFeatureImpl::RemoveLyingVertices(QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
  // Emptying the list matters as much as the deletes: ResolveIntersections goes on to test and
  // loop over secondChoices after this call.
  vertices.RemoveAll();
}

void QRVSmBendingFeatureImpl::RemoveLyingEdges(QRVListPtrQRVSmLyingOnEdge& edges) {
  for (QRVSmLyingOnEdge* edge : edges) delete edge;
  edges.RemoveAll();
}

void QRVSmBendingFeatureImpl::RemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) {
  // Only the wrappers go; ResolveIntersections still hands their edges to its caller afterwards.
  for (QRVSmCuttingEdge* edge : edges) delete edge;
  edges.RemoveAll();
}
