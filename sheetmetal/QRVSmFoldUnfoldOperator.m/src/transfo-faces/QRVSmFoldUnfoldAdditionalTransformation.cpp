/*
 * Keeps a group of faces and edges for a fold or unfold, works out the rigid motion that carries
 * them, and lays the edges on a support body. Edges, reference faces and fold faces are parallel
 * lists, as are faces and their orientations, so an index means the same entry in each.
 * CreateMathTransformation compares a frame on the first edge in the bodies before and after the
 * bend and stores the motion. LyingEdgesOnSupport builds a skin from the faces, merges it with the
 * support and replaces the edges by their images in the result, with new orientations. Journals
 * lead from older cells to current ones.
 */
#include "QRVSmFoldUnfoldAdditionalTransformation.h"

#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmMerge.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"

namespace {

// The orientation that stands for none found.
constexpr short noOrientation = 2;

// A null cell simply fails the test, so GetOrientations can refuse a cell that has no successor in
// a journal instead of dereferencing it.
bool IsOfType(const QRVCell* cell, unsigned int type) { return cell && cell->GetTypeCode() == type; }

}  // namespace

QRVSmFoldUnfoldAdditionalTransformation::QRVSmFoldUnfoldAdditionalTransformation(
    const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& referenceFaces,
    const QRVListPtrQRVCell& foldFaces, const QRVListPtrQRVCell& faces,
    const QRVRawCollint& faceOrientations) {
  AppendEdges(edges, referenceFaces, foldFaces);
  AppendFaces(faces, faceOrientations);
}

QRVSmFoldUnfoldAdditionalTransformation::~QRVSmFoldUnfoldAdditionalTransformation() {
  _firstEdge = nullptr;
  _foldFaces.RemoveAll();
  _edges.RemoveAll();
  _edgeOrientations.RemoveAll();
  _referenceFaces.RemoveAll();
  _faces.RemoveAll();
  _faceOrientations.RemoveAll();
}

// The factory is borrowed from the first edge. A group holding faces but no edge has none, and
// then CreateSkinBody gives null and LyingEdgesOnSupport fails.
QRVGeoFactory* QRVSmFoldUnfoldAdditionalTransformation::GetGeoFactory() const {
  return _firstEdge ? _firstEdge->GetFactory() : nullptr;
}

// Appends to the three lists together to keep them in step. A null edge is stored too, but leaves
// _firstEdge null so that a later edge can take that place.
void QRVSmFoldUnfoldAdditionalTransformation::AppendEdge(QRVCell* edge, QRVCell* referenceFace,
                                                         QRVCell* foldFace) {
  _edges.Append(edge);
  _referenceFaces.Append(referenceFace);
  _foldFaces.Append(foldFace);
  if (!_firstEdge) _firstEdge = edge;
}

void QRVSmFoldUnfoldAdditionalTransformation::AppendEdges(const QRVListPtrQRVCell& edges,
                                                          const QRVListPtrQRVCell& referenceFaces,
                                                          const QRVListPtrQRVCell& foldFaces) {
  // All or nothing: with 3 edges, 3 reference faces and 2 fold faces, nothing is added, since a
  // partial append would shift the pairing of later entries. The caller gets no sign of the
  // refusal.
  if (edges.Size() != referenceFaces.Size() || edges.Size() != foldFaces.Size()) return;
  _edges.Append(edges);
  _referenceFaces.Append(referenceFaces);
  _foldFaces.Append(foldFaces);
  if (_firstEdge) return;
  // The search covers the whole stored list and skips null entries, so _firstEdge is the first
  // real edge in list order.
  for (QRVCell* edge : _edges)
    if (edge) {
      _firstEdge = edge;
      break;
    }
}

void QRVSmFoldUnfoldAdditionalTransformation::SetEdges(const QRVListPtrQRVCell& edges,
                                                       const QRVListPtrQRVCell& referenceFaces,
                                                       const QRVListPtrQRVCell& foldFaces) {
  _edges.RemoveAll();
  _referenceFaces.RemoveAll();
  _foldFaces.RemoveAll();
  // AppendEdges picks a first edge only when there is none. Without this reset the factory and the
  // motion would still rest on an edge of the former list.
  _firstEdge = nullptr;
  AppendEdges(edges, referenceFaces, foldFaces);
}

void QRVSmFoldUnfoldAdditionalTransformation::AppendFaces(const QRVListPtrQRVCell& faces,
                                                          const QRVRawCollint& orientations) {
  // Lists of different length are refused whole, as a face without its orientation could not be
  // used to build the skin. After SetFaces, such a refusal leaves the group without faces.
  if (faces.Size() != orientations.Size()) return;
  for (int i = 1; i <= faces.Size(); ++i) {
    // A face already held is skipped along with its orientation, so the first one given wins.
    // Appending faces A, B, A with 1, -1, -1 stores A with 1 and B with -1. The lists count from
    // 1.
    if (_faces.Contains(faces[i])) continue;
    _faces.Append(faces[i]);
    _faceOrientations.Append(orientations[i]);
  }
}

void QRVSmFoldUnfoldAdditionalTransformation::SetFaces(const QRVListPtrQRVCell& faces,
                                                       const QRVRawCollint& orientations) {
  _faces.RemoveAll();
  _faceOrientations.RemoveAll();
  AppendFaces(faces, orientations);
}

// Takes over the other group's edges and faces, but not its motion or edge orientations. If edges
// were added, the edge and orientation counts may no longer agree, and GetEdges then hands out
// empty lists.
void QRVSmFoldUnfoldAdditionalTransformation::Append(const QRVSmFoldUnfoldAdditionalTransformation& other) {
  AppendEdges(other._edges, other._referenceFaces, other._foldFaces);
  AppendFaces(other._faces, other._faceOrientations);
}

// The constructor rebuilds the lists and finds the first edge again. Configuration, motion and
// edge orientations are not among its arguments, so they are copied afterwards. The new object is
// handed to the caller.
QRVSmFoldUnfoldAdditionalTransformation* QRVSmFoldUnfoldAdditionalTransformation::Duplicate() const {
  auto* copy = new QRVSmFoldUnfoldAdditionalTransformation(_edges, _referenceFaces, _foldFaces, _faces,
                                                           _faceOrientations);
  copy->SetConfig(GetConfig());
  copy->SetMathTransformation(_transformation);
  copy->SetEdgesOrientation(_edgeOrientations);
  return copy;
}

void QRVSmFoldUnfoldAdditionalTransformation::GetEdges(QRVListPtrQRVCell& edges, QRVRawCollint& orientations,
                                                       QRVListPtrQRVCell& referenceFaces) const {
  edges.RemoveAll();
  orientations.RemoveAll();
  referenceFaces.RemoveAll();
  // Edges go out only when each has an orientation. Orientations are not filled by appending
  // edges, so a group with edges that has not been laid on a support gives three empty lists, not
  // an error.
  if (_edges.Size() != _edgeOrientations.Size()) return;
  edges = _edges;
  orientations = _edgeOrientations;
  referenceFaces = _referenceFaces;
}

void QRVSmFoldUnfoldAdditionalTransformation::GetFaces(QRVListPtrQRVCell& faces,
                                                       QRVRawCollint& orientations) const {
  faces = _faces;
  orientations = _faceOrientations;
}

// Compares the two motions coefficient by coefficient, with the same absolute tolerance for all
// twelve. With a resolution of 0.001, a difference of 0.0005 passes and one of 0.002 in any single
// coefficient makes the motions differ.
unsigned char QRVSmFoldUnfoldAdditionalTransformation::IsSameTransfo(
    const QRVSmFoldUnfoldAdditionalTransformation& other) const {
  double mine[12], theirs[12];
  _transformation.GetCoef(mine);
  other._transformation.GetCoef(theirs);
  const double resolution = GetResolution(0);
  for (int i = 0; i < 12; ++i) {
    const double difference = mine[i] - theirs[i];
    if (difference < -resolution || difference > resolution) return 0;
  }
  return 1;
}

void QRVSmFoldUnfoldAdditionalTransformation::UpdateEdges(QRVKBWJournalList* journal) {
  QRVListPtrQRVCell current;
  GetCurrentCells(_edges, journal, current);
  _edges = current;
}

void QRVSmFoldUnfoldAdditionalTransformation::UpdateFaces(QRVKBWJournalList* journal) {
  QRVListPtrQRVCell current;
  GetCurrentCells(_faces, journal, current);
  _faces = current;
  // The same local list serves for the reference faces, so it is emptied first to keep the faces
  // just found out of them.
  current.RemoveAll();
  GetCurrentCells(_referenceFaces, journal, current);
  _referenceFaces = current;
}

// Gives the face's orientation in the body and the edge's sense in the first loop of the face that
// contains it. Outer and inner loops are searched alike. If no loop holds the edge the call fails
// with edgeOrientation at 2, though faceOrientation may already be filled, so callers must test
// the result before using either.
HRESULT QRVSmFoldUnfoldAdditionalTransformation::GetOrientations(QRVBody* body, QRVCell* edge, QRVCell* face,
                                                                 short& edgeOrientation,
                                                                 short& faceOrientation) const {
  edgeOrientation = noOrientation;
  faceOrientation = noOrientation;
  if (!IsOfType(edge, QRVTypeCode::Edge) || !IsOfType(face, QRVTypeCode::Face)) return E_FAIL;

  QRVSmBody tool(body, GetConfig());
  tool.GetCellOrientation(face, faceOrientation);

  for (QRVLoop* loop : static_cast<QRVFace*>(face)->GetLoops()) {
    short sign = noOrientation;
    if (loop && loop->Locate(edge, &sign)) {
      edgeOrientation = sign;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVSmFoldUnfoldAdditionalTransformation::GetEdgeShellOrientation(QRVBody* body, QRVCell* edge,
                                                                         short& orientation) const {
  orientation = noOrientation;
  QRVSmBody tool(body, GetConfig());
  QRVListPtrQRVCell faces;
  tool.GetBoundingCell(edge, faces);
  // The edge must be on the border, bounding exactly one face. With two faces there would be two
  // opposite senses to choose from, and with none there is no loop to read.
  if (faces.Size() != 1) return E_FAIL;
  short edgeOrientation = noOrientation, faceOrientation = noOrientation;
  const HRESULT found = GetOrientations(body, edge, faces[1], edgeOrientation, faceOrientation);
  // The loop sense is relative to the face, so the face's own sense in the body is multiplied in.
  // An edge run at -1 in a face used at -1 gives 1; at 1 in a face used at -1 it gives -1.
  if (SUCCEEDED(found)) orientation = static_cast<short>(edgeOrientation * faceOrientation);
  return found;
}

// Builds a frame from the edge and face alone: origin where the loop enters the edge, first axis
// along the loop, second along the face normal as oriented in the body, third their cross product.
// Because it follows the loop and not the curve's own direction, frames made in two bodies can be
// compared even if the edge's curve runs the other way in one of them. The axis is written only on
// success.
HRESULT QRVSmFoldUnfoldAdditionalTransformation::CreateAxis(QRVBody* body, QRVCell* edge, QRVCell* face,
                                                            QRVMathAxis& axis) const {
  short edgeOrientation = noOrientation, faceOrientation = noOrientation;
  const HRESULT oriented = GetOrientations(body, edge, face, edgeOrientation, faceOrientation);
  if (FAILED(oriented)) return oriented;

  // A frame needs the edge's curve and the face's surface; without them there is no frame to give, and
  // the caller must not take the world frame for one.
  auto* theEdge = static_cast<QRVEdge*>(edge);
  auto* theFace = static_cast<QRVFace*>(face);
  QRVSurface* surface = theFace->GetSurface();
  if (!theEdge->GetEdgeCurve() || !surface) return E_FAIL;

  // The start of the edge as the loop travels it, and the tangent in that sense.
  const int side = edgeOrientation == 1 ? QRVEdge::Start : QRVEdge::End;
  const QRVCrvParam u = theEdge->GetParam(side);
  QRVMathVector tangent = theEdge->GetTangent(u);
  if (edgeOrientation != 1) tangent = -tangent;
  const QRVMathPoint origin = theEdge->GetPointAt(side);

  QRVSmBody tool(body, GetConfig());
  QRVSurParam param;
  // The normal is evaluated at surface parameters, so the origin point must first be located on
  // the surface within the face's limits.
  if (FAILED(tool.GetParam(origin, surface, theFace->GetLimits(), param))) return E_FAIL;
  const QRVMathVector normal =
      static_cast<double>(faceOrientation) * QRVMathVector(theFace->GetOwnNormal(param));

  axis = QRVMathAxis(origin, tangent, normal, tangent ^ normal);
  return S_OK;
}

// The first edge must belong to the body before the bend and bound one face there; the journal
// must lead from it and that face to their images in the body after. The stored motion takes the
// after frame onto the before frame. With parallel axes and origins at (10,0,0) after and (0,0,5)
// before, it is a shift by (-10,0,5).
HRESULT QRVSmFoldUnfoldAdditionalTransformation::CreateMathTransformation(QRVBody* before, QRVBody* after,
                                                                          QRVKBWJournalList* journal) {
  QRVSmBody tool(before, GetConfig());
  QRVListPtrQRVCell faces;
  tool.GetBoundingCell(_firstEdge, faces);
  if (faces.Size() != 1) return E_FAIL;
  QRVCell* face = faces[1];

  QRVCell* edgeAfter = nullptr;
  QRVCell* faceAfter = nullptr;
  GetCurrentCell(_firstEdge, journal, edgeAfter);
  GetCurrentCell(face, journal, faceAfter);

  // A frame that cannot be made gives no motion at all: laying the group with the world frame in its
  // place would move it wrongly, so the motion stays as it was and the caller hears of it.
  QRVMathAxis frameBefore, frameAfter;
  if (FAILED(CreateAxis(before, _firstEdge, face, frameBefore))) return E_FAIL;
  if (FAILED(CreateAxis(after, edgeAfter, faceAfter, frameAfter))) return E_FAIL;

  // From the frame after the bend onto the frame before, through the world frame.
  _transformation =
      QRVMathTransformation(QRVMathOIJK, frameBefore) * QRVMathTransformation(frameAfter, QRVMathOIJK);
  return S_OK;
}

QRVBody* QRVSmFoldUnfoldAdditionalTransformation::CreateSkinBody() const {
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory) return nullptr;
  QRVSmBody tool(nullptr, GetConfig());
  QRVBody* body = nullptr;
  if (FAILED(tool.CreateBody(factory, _faces, _faceOrientations, body))) return nullptr;
  return body;
}

HRESULT QRVSmFoldUnfoldAdditionalTransformation::LyingEdgesOnSupport(QRVBody* support,
                                                                     QRVKBWJournalList* journal,
                                                                     QRVBody*& result) {
  result = nullptr;
  // Orientations are dropped before anything can fail, so a failed call cannot leave old ones
  // paired with the edges; GetEdges then gives empty lists.
  _edgeOrientations.RemoveAll();
  QRVGeoFactory* factory = GetGeoFactory();
  if (!factory || !journal) return E_FAIL;

  QRVSmOwnedBody skin(*factory, CreateSkinBody());
  QRVListPtrQRVCell current;
  GetCurrentCells(_edges, journal, current);

  // The merge writes to a journal of its own, which reaches the caller's journal only on success
  // and is otherwise deleted with the pointer. It is declared before the top data and the merge
  // that use it, so it is destroyed after them.
  auto ownJournal = std::make_unique<QRVKBWJournalList>(GetConfig());
  QRVTopData topData(GetConfig(), ownJournal.get());
  std::unique_ptr<QRVSmMerge> merge;
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        merge.reset(QRVSmCreateMerge(factory, &topData, support, skin.Get(), current, 1));
        if (!merge) return E_FAIL;
        merge->SetFreezeMode(QRVBodyFreezeOff);
        merge->Run();
        QRVListPtrQRVCell lying;
        const HRESULT asked = merge->GetLyingOnEdges(lying);
        // No edge on the support is this operation's plain failure, not the merge's error.
        if (FAILED(asked)) QRVError::QRVGetLastError(asked);
        if (lying.IsEmpty()) return E_FAIL;

        result = merge->GetResult();
        QRVListPtrQRVCell laid;
        // Two steps lead to the final edges: the caller's journal gave their state before the
        // merge, and this one follows them through it. It must be read before it is released
        // below.
        GetCurrentCells(current, ownJournal.get(), laid);
        _edges = laid;
        for (QRVCell* edge : _edges) {
          short orientation = noOrientation;
          if (FAILED(GetEdgeShellOrientation(result, edge, orientation))) orientation = noOrientation;
          // The sign is turned because a neighbouring face in a consistently oriented shell runs a
          // shared edge the opposite way: a border edge found at 1 is stored as -1. One entry is
          // added per edge, which keeps the counts equal as GetEdges requires.
          _edgeOrientations.Append(-orientation);
        }
        journal->InsertJournal(ownJournal.release());
        return S_OK;
      },
      QRV_HERE);
  // The result is set midway through the protected steps, so it is cleared here to keep a caller
  // from receiving a body together with a failure.
  if (FAILED(status)) result = nullptr;
  return status;
}
