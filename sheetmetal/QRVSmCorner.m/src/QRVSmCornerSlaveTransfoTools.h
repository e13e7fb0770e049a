// Finds, in the view being built, the edge that corresponds to an edge of the view in which a corner or
// chamfer is defined.
//
// An edge is first looked for through its two faces: the faces of the same label and face type in this
// view, and the edges they share. When that leaves several edges, the edge's end vertices are carried
// across by the folded/flat mapping and the candidate under the carried point is kept.
//
// One tool serves one search; it lives on the stack and removes its point bodies when it goes.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVSmBody.h"
#include "QRVSmRetrieveSameLabelCells.h"

class QRVSmCornerSlaveTransfoTools {
 public:
  QRVSmCornerSlaveTransfoTools() = default;
  QRVSmCornerSlaveTransfoTools(const QRVSmCornerSlaveTransfoTools&) = delete;
  QRVSmCornerSlaveTransfoTools& operator=(const QRVSmCornerSlaveTransfoTools&) = delete;
  virtual ~QRVSmCornerSlaveTransfoTools();

  // The top data of the mapping runs; not owned.
  void SetTopData(QRVTopData* topData) { _topData = topData; }
  // The view being built: 1 the flat pattern, 2 the folded view.
  void SetView(int view) { _view = view; }
  // The corner or chamfer: its maps carry the end vertices, its factory makes the point bodies.
  void SetFeature(const QRVISpecObject_var& feature);
  // The input of the definition view, in whose body the edges lie.
  void SetSourceInput(const QRVISpecObject_var& input);
  // The input of the view being built, in whose body the answers lie.
  void SetTargetInput(const QRVISpecObject_var& input);

  // Each resets the tool first.
  void SetEdge(const QRVEdge_var& edge);
  void SetEdges(const QRVListPtrQRVEdge& edges);

  // The one edge of the target body that corresponds to the edge set; E_FAIL when there is none.
  HRESULT ComputeSlaveEdge(QRVEdge_var& slaveEdge);
  // For one edge set, its answer; for several, every edge that their faces' counterparts share, each
  // once, without deciding between them.
  HRESULT ComputeSlaveEdges(QRVListPtrQRVEdge& slaveEdges);

 protected:
  // The target edges shared by the counterparts of each edge's two faces, appended to the candidates;
  // fails at the first edge whose faces have no common counterpart edge.
  HRESULT ComputeCandidates(const QRVListPtrQRVEdge& edges);
  // Of several candidates, the one under the first end vertex carried across, else under the second.
  HRESULT DecideByEndVertices(QRVEdge_var& answer);
  HRESULT TryPointBody(QRVBody* point, QRVEdge_var& answer);
  HRESULT MapPoint(QRVBody* point, QRVBody*& mapped);
  // The first candidate that lies under the vertex: the edge it lies on, or an edge around the vertex
  // it lies on.
  QRVEdge* CandidateUnder(QRVCell* vertex) const;
  bool IsCandidate(QRVCell* cell) const;
  void Reset();
  QRVListPtrQRVEdge& Candidates() { return _candidates; }

 private:
  QRVGeoFactory_var _factory;
  QRVTopData* _topData = nullptr;
  int _view = 4;
  QRVISpecObject_var _feature;
  QRVISpecObject_var _sourceInput;
  QRVISpecObject_var _targetInput;
  QRVBody_var _sourceBody;
  QRVBody_var _targetBody;
  QRVEdge_var _edge;
  QRVBody_var _firstPoint;
  QRVBody_var _secondPoint;
  QRVListPtrQRVEdge _edges;
  QRVListPtrQRVEdge _candidates;
  QRVSmBody _sourceTool;
  QRVSmRetrieveSameLabelCells _sameLabel;
};
