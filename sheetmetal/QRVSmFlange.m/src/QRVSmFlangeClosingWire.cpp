/*
 * Turns the wall's lying-on edges into cutting edges, has a checker find the vertices to close at,
 * and cuts the wall only if there are some. The temporary objects passed between these steps are
 * plain pointers, freed here before returning.
 */
#include "QRVSmFlangeClosingWire.h"

#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmLyingOnEdgeChecker.h"

QRVSmFlangeClosing QRVSmCloseFlangeWall(QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& skin,
                                        QRVBody_var& result, const QRVListPtrQRVCell& lyingOnEdges,
                                        const QRVRawCollint& lyingOnSides,
                                        const QRVListPtrQRVCell* impactedFaces) {
  QRVSmFlangeClosing closing;
  if (lyingOnEdges.IsEmpty()) return closing;
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  // The lists count from 1 and are paired by index, so each edge needs its side at the same
  // position.
  for (int i = 1; i <= lyingOnEdges.Size(); ++i)
    cuttingEdges.Append(
        new QRVSmCuttingEdge(static_cast<QRVEdge*>(lyingOnEdges[i]), lyingOnSides[i], nullptr));
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  QRVListPtrQRVSmLyingOnEdge lyingEdges;
  {
    QRVSmLyingOnEdgeChecker checker(skin.Get(), cuttingEdges);
    checker.GetVerticesLyingOn(vertices, lyingEdges);
  }
  if (!vertices.IsEmpty()) {
    QRVSmCuttingWireOperator cutting(factory, topData, skin, result, vertices, lyingEdges, 0.0);
    if (impactedFaces && !impactedFaces->IsEmpty()) cutting.SetImpactedFaces(*impactedFaces);
    QRVBody_var cut;
    QRVListPtrQRVSmCuttingEdge wires;
    // Its status is not used: a closing wire that cannot be cut leaves the wall as it is.
    cutting.Resolve(cut, wires);
    if (cut) {
      // The former body leaves the factory only once a cut body exists to replace it.
      if (result) factory->Remove(result.Get());
      result = cut;
    }
    for (QRVSmCuttingEdge* edge : wires) {
      // Only the cell and its side are kept; the wrapper is deleted even when it has no edge.
      if (QRVEdge* cell = edge->GetEdge()) {
        closing.edges.Append(cell);
        closing.sides.Append(edge->GetSide());
      }
      delete edge;
    }
  }
  // Freed last, since the cutting operator was given these lists.
  for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
  for (QRVSmLyingOnEdge* edge : lyingEdges) delete edge;
  for (QRVSmCuttingEdge* edge : cuttingEdges) delete edge;
  return closing;
}
