// The sharp edges of a skin sorted into bending edges, along which the sheet is bent, and splitting edges,
// along which it is cut, so that the faces that the bending edges join form a tree.
//
// The candidates are the sharp edges of the shell of the given faces that holds the start face. Where
// three faces meet in pairs, the two of their three sharp edges that share a convexity the third does not
// are splitting edges. The faces are then walked ring by ring from the start face, and a candidate that
// would close a loop of faces becomes a splitting edge.
#pragma once

#include "QRVBody.h"
#include "QRVSmTopoOperator.h"

class QRV_EXPORT QRVSmRecognizeSharpEdgeAnalyzer : public QRVSmTopoOperator {
 public:
  QRVSmRecognizeSharpEdgeAnalyzer() = default;
  QRVSmRecognizeSharpEdgeAnalyzer(QRVGeoFactory* factory, const QRVTopData& topData);
  QRVSmRecognizeSharpEdgeAnalyzer(const QRVSmRecognizeSharpEdgeAnalyzer&) = delete;
  QRVSmRecognizeSharpEdgeAnalyzer& operator=(const QRVSmRecognizeSharpEdgeAnalyzer&) = delete;
  ~QRVSmRecognizeSharpEdgeAnalyzer() override;

  void Initialize(const QRVCell_var& startFace, const QRVListPtrQRVCell& faces, const QRVBody_var& body);
  // Fails without inputs, or when the start face's shell has no sharp edge.
  HRESULT RunSharpEdgeAnalyzer();
  // Each replaces the content of the list.
  void GetBendingEdges(QRVListPtrQRVCell& edges) const;
  void GetSplittingEdges(QRVListPtrQRVCell& edges) const;

 private:
  HRESULT CreateSkinBody();
  HRESULT FindCandidateBendingEdges();
  HRESULT PerformConvexityCheck(QRVListPtrQRVCell& splitting);
  HRESULT GetSplitEdgeWithConvexityCriteria(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& edges);
  HRESULT PerformAnalysis(QRVListPtrQRVCell ring);
  HRESULT FindNextRankFaces(const QRVListPtrQRVCell& ring, QRVListPtrQRVCell& next);

  QRVBody_var _body;
  QRVBody* _skin = nullptr;
  QRVCell_var _startFace;
  QRVListPtrQRVCell _bending;
  QRVListPtrQRVCell _splitting;
  QRVListPtrQRVCell _faces;
  QRVListPtrQRVCell _visited;
};
