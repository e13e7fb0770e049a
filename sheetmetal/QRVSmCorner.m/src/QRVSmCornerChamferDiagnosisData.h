// What a corner or chamfer build leaves for the build diagnosis: the thickness edges it was asked to
// treat and those of them for which no corner shape could be computed. The record owns its lists, not
// the edges, which belong to the geometry.
#pragma once

#include "QRVBehaviours.h"
#include "QRVEdge.h"

class QRV_EXPORT QRVSmCornerChamferDiagnosisData : public QRVGmoBuildDiagnosisData {
 public:
  QRVSmCornerChamferDiagnosisData() = default;
  ~QRVSmCornerChamferDiagnosisData() override;

  // Replaces the list of all edges by a copy of the given one.
  HRESULT SetAllEdges(QRVListPtrQRVEdge& edges);
  // Each empties the given list and copies the record's list into it.
  HRESULT GetAllEdges(QRVListPtrQRVEdge& edges);
  HRESULT GetFaultyEdgeList(QRVListPtrQRVEdge& edges);
  // Appends one edge to the faulty edges; a null edge is ignored.
  HRESULT SetEdge(QRVEdge* edge);

 private:
  QRVListPtrQRVEdge _faultyEdges;
  QRVListPtrQRVEdge _allEdges;
};
