/*
 * Sorts the sharp edges of a connected skin of faces into bending edges, which keep two faces
 * joined, and splitting edges, where the skin has to be cut. A run needs Initialize first, then
 * builds the skin around the start face and takes its sharp edges as bending candidates. Corners
 * where three faces meet then move some candidates to the splitting list. A walk from the start
 * face, ring by ring, cuts the edges that would close a loop. The steps share _skin, _bending,
 * _splitting and _visited, and the two getters copy out what the run left there.
 */
#include "QRVSmRecognizeSharpEdgeAnalyzer.h"

#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVZLPShell.h"

namespace {
// The sharp edges of every shell of the body, each once.
QRVListPtrQRVCell SharpEdgesOf(const QRVBody& body, QRVSoftwareConfiguration* configuration) {
  QRVListPtrQRVCell sharp;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      QRVListPtrQRVEdge edges;
      QRVZLPShell(configuration, shell, &body).GetSharpEdges(edges);
      for (QRVEdge* edge : edges) sharp.Append(edge);
    }
  sharp.RemoveDuplicates();
  return sharp;
}

// The cell itself is left out of its own neighbours, and PerformConvexityCheck relies on this to
// get three different faces in a triple.
QRVListPtrQRVCell FacesAround(const QRVSmBody& tool, QRVCell* cell) {
  QRVListPtrQRVFace faces;
  tool.GetBoundingFaces(cell, faces);
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces)
    if (face != cell) cells.Append(face);
  return cells;
}

void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (!list.Contains(cell)) list.Append(cell);
}
}  // namespace

QRVSmRecognizeSharpEdgeAnalyzer::QRVSmRecognizeSharpEdgeAnalyzer(QRVGeoFactory* factory,
                                                                 const QRVTopData& topData)
    : QRVSmTopoOperator(factory, topData) {}

QRVSmRecognizeSharpEdgeAnalyzer::~QRVSmRecognizeSharpEdgeAnalyzer() {
  // CreateSkinBody released the skin from its owner, so this object has to remove it from the
  // factory.
  if (_skin && _factory) _factory->Remove(_skin, static_cast<int>(QRVSmRemoval::Alone));
}

void QRVSmRecognizeSharpEdgeAnalyzer::Initialize(const QRVCell_var& startFace, const QRVListPtrQRVCell& faces,
                                                 const QRVBody_var& body) {
  _startFace = startFace;
  _faces = faces;
  _body = body;
}

void QRVSmRecognizeSharpEdgeAnalyzer::GetBendingEdges(QRVListPtrQRVCell& edges) const { edges = _bending; }

void QRVSmRecognizeSharpEdgeAnalyzer::GetSplittingEdges(QRVListPtrQRVCell& edges) const {
  edges = _splitting;
}

HRESULT QRVSmRecognizeSharpEdgeAnalyzer::RunSharpEdgeAnalyzer() {
  if (!_startFace || _faces.IsEmpty() || !_body) return E_FAIL;
  // The skin decides, not the status: a success code without a skin still ends as E_FAIL.
  if (const HRESULT code = CreateSkinBody(); !_skin) return FAILED(code) ? code : E_FAIL;
  if (const HRESULT code = FindCandidateBendingEdges(); FAILED(code)) return code;
  QRVListPtrQRVCell convexitySplits;
  // Convexity comes before the walk because the walk does not cross splitting edges, so an edge
  // cut here can no longer count as closing a loop. A failed check is tolerated and leaves the
  // candidates as they are.
  if (SUCCEEDED(PerformConvexityCheck(convexitySplits)))
    for (QRVCell* edge : convexitySplits) {
      AppendOnce(_splitting, edge);
      _bending.RemoveValue(edge);
    }
  _visited.Append(_startFace.Get());
  PerformAnalysis({_startFace.Get()});  // the walk always ends on an empty ring
  return S_OK;
}

// The shells of the given faces that hold the start face, in a skin of their own.
HRESULT QRVSmRecognizeSharpEdgeAnalyzer::CreateSkinBody() {
  if (!_body) return E_FAIL;
  QRVBody* oriented = nullptr;
  const HRESULT code = QRVSmBody(_body.Get(), nullptr).CreateOrientedBody(_faces, oriented);
  if (!oriented || !_factory) return FAILED(code) ? code : E_FAIL;
  // Removes the intermediate body on each way out, while the domains that hold the start face go
  // on in the skin.
  const QRVSmOwnedBody built(*_factory, oriented, QRVSmRemoval::Alone);
  QRVSmOwnedBody skin = QRVSmOwnedBody::Create(*_factory, QRVSmRemoval::Alone);
  for (QRVDomain* domain : oriented->GetDomains())
    if (domain->Contains(_startFace.Get())) skin->AddDomain(*domain, QRVDomain::InBody);
  if (skin->GetDomainCount() == 0) return E_FAIL;
  _skin = skin.Release();
  return S_OK;
}

HRESULT QRVSmRecognizeSharpEdgeAnalyzer::FindCandidateBendingEdges() {
  if (!_skin) return E_FAIL;
  for (QRVCell* edge : SharpEdgesOf(*_skin, GetConfig())) AppendOnce(_bending, edge);
  // A skin without sharp edges has nothing to sort, and this failure ends the run.
  return _bending.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmRecognizeSharpEdgeAnalyzer::PerformConvexityCheck(QRVListPtrQRVCell& splitting) {
  splitting.RemoveAll();
  if (!_skin) return E_FAIL;
  const QRVSmBody onSkin(_skin, GetConfig());
  for (QRVCell* face : _faces) {
    const QRVListPtrQRVCell aroundFace = FacesAround(onSkin, face);
    // Faces A, B and C that all touch each other form a triple: with A as face and B as next, C is
    // found in both neighbourhoods. The same triple comes back in other orders, so its edges are
    // appended once only.
    for (QRVCell* next : aroundFace)
      for (QRVCell* third : QRVListPtrQRVCell::Intersection(FacesAround(onSkin, next), aroundFace)) {
        QRVListPtrQRVCell edges;
        QRVListPtrQRVCell triple;
        for (QRVCell* member : {face, next, third}) triple.Append(member);
        if (SUCCEEDED(GetSplitEdgeWithConvexityCriteria(triple, edges)))
          for (QRVCell* edge : edges) AppendOnce(splitting, edge);
      }
  }
  return S_OK;
}

// Of the three sharp edges where three faces meet in pairs, the two that share a convexity the third does
// not have.
HRESULT QRVSmRecognizeSharpEdgeAnalyzer::GetSplitEdgeWithConvexityCriteria(const QRVListPtrQRVCell& faces,
                                                                           QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  if (faces.IsEmpty() || !_factory) return E_FAIL;
  QRVBody* oriented = nullptr;
  QRVSmBody(_skin, nullptr).CreateOrientedBody(faces, oriented);
  if (!oriented) return E_FAIL;
  const QRVSmOwnedBody corner(*_factory, oriented, QRVSmRemoval::Alone);
  const QRVListPtrQRVCell sharp = SharpEdgesOf(*oriented, GetConfig());
  // Fewer or more than three sharp edges is not a corner of three bends, and no pair can be
  // chosen.
  if (sharp.Size() != 3) return E_FAIL;
  QRVSmBody onCorner(oriented, nullptr);
  short c[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) onCorner.GetConvexity(sharp[k + 1], c[k]);
  // The list counts from 1 and the array from 0. Convexities 1, 2, 1 give c[0] == c[2], so edges 1
  // and 3 are split and edge 2 stays a bend. Three equal or three different values single out no
  // pair and fail.
  if (c[0] == c[1] && c[1] != c[2])
    edges.Append(sharp[1]), edges.Append(sharp[2]);
  else if (c[0] == c[2] && c[0] != c[1])
    edges.Append(sharp[1]), edges.Append(sharp[3]);
  else if (c[1] == c[2] && c[0] != c[1])
    edges.Append(sharp[2]), edges.Append(sharp[3]);
  else
    return E_FAIL;
  return S_OK;
}

// The faces one edge further from the start face. An edge that leads to a face of this ring, or to one
// that another face of the ring already leads to, would close a loop: it becomes a splitting edge, smooth
// or sharp, so that the faces stay joined as a tree.
HRESULT QRVSmRecognizeSharpEdgeAnalyzer::FindNextRankFaces(const QRVListPtrQRVCell& ring,
                                                           QRVListPtrQRVCell& next) {
  next.RemoveAll();
  const QRVSmBody onSkin(_skin, GetConfig());
  for (QRVCell* face : ring)
    for (QRVCell* edge : face->GetAllCells(1)) {
      if (_splitting.Contains(edge)) continue;
      QRVListPtrQRVCell beyond = FacesAround(onSkin, edge);
      // An edge with one face is a border of the skin and leads nowhere.
      if (beyond.Size() == 1) continue;
      beyond.RemoveValue(face);
      for (QRVCell* visited : _visited) beyond.RemoveValue(visited);
      for (QRVCell* other : beyond) {
        // If A and B are in the ring and both touch C, the edge from A adds C to the next ring and
        // the edge from B is split.
        if (!ring.Contains(other) && !next.Contains(other)) {
          next.Append(other);
        } else {
          _bending.RemoveValue(edge);
          AppendOnce(_splitting, edge);
        }
      }
    }
  next.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmRecognizeSharpEdgeAnalyzer::PerformAnalysis(QRVListPtrQRVCell ring) {
  if (!_skin) return E_FAIL;
  // Without bending edges left there is nothing more to demote, so the walk stops early. The
  // caller ignores the status; the outcome lies in the two edge lists.
  while (!ring.IsEmpty() && !_bending.IsEmpty()) {
    QRVListPtrQRVCell next;
    FindNextRankFaces(ring, next);
    if (next.IsEmpty()) return E_FAIL;
    // The ring is marked visited only after its edges are examined. Marked earlier, its faces
    // would be dropped from beyond, and an edge between two of them would not be split.
    for (QRVCell* face : ring) AppendOnce(_visited, face);
    ring = next;
  }
  return E_FAIL;
}
