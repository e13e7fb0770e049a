// What the trim by thickness tells the host's trim about the sheet: the skin faces under the shape's
// vertices, which the trim must offset, each with its opposite face, and the support widened to them.
#include <memory>

#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmLyingVertex.h"
#include "QRVSmTrimByThickOperator.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"
#include "sheet/QRVTrimByThick.h"

namespace {

// The skin is the bottom and the top of the sheet; faces of any other type, and faces without a
// type, do not count.
bool IsSkinType(QRVSmFaceType type) { return type == QRVSmBottomFace || type == QRVSmTopFace; }

// The result of the extraction is not looked at: the type starts as QRVSmNoFaceType, so a face
// that gets none is simply not a skin face.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The skin faces around the face in the body.
QRVListPtrQRVFace SkinNeighbours(QRVBody* body, QRVFace* face) {
  QRVListPtrQRVFace skin;
  for (QRVCell* cell : face->GetNeighbours(body))
    if (auto* neighbour = dynamic_cast<QRVFace*>(cell); neighbour && IsSkinType(TypeOf(neighbour)))
      skin.Append(neighbour);
  return skin;
}

}  // namespace

// Each vertex of the body to thick is laid on the body to trim, and the skin faces found under it
// are gathered. They are then sorted into faces with an opposite and faces without, and both kinds
// end in toOffset. The side edges and side faces are filled in step, one face for one edge.
HRESULT QRVSmTrimByThickOperator::GetSideFaces(QRVBody* bodyToThick, QRVBody* bodyToTrim,
                                               QRVListPtrQRVFace& toOffset, QRVListPtrQRVEdge& sideEdges,
                                               QRVListPtrQRVFace& sideFaces) {
  toOffset.RemoveAll(), sideEdges.RemoveAll(), sideFaces.RemoveAll();
  if (!bodyToThick || !bodyToTrim) return E_FAIL;
  QRVSmLyingVertex lying(bodyToTrim, nullptr);
  QRVListPtrQRVFace gathered;
  for (QRVCell* vertex : bodyToThick->GetAllCells(0)) {
    lying.SetCell(vertex);
    QRVListPtrQRVEdge edges;
    QRVListPtrQRVFace faces, skinFaces;
    lying.GetSupportSideFacesLyingOn(bodyToThick, edges, faces, skinFaces);
    gathered.Append(skinFaces);
    // The lists count from 1, and the shorter one ends the loop. An edge met again at its other
    // vertex is passed over, so the face found first for it is the one kept.
    for (int k = 1; k <= edges.Size() && k <= faces.Size(); ++k)
      if (edges[k] && faces[k] && !sideEdges.Contains(edges[k]))
        sideEdges.Append(edges[k]), sideFaces.Append(faces[k]);
  }
  // Vertices of one shape often lie on the same skin face, which would otherwise be gone through
  // once for each of them.
  gathered.RemoveDuplicates();
  QRVListPtrQRVFace linked;
  const HRESULT status = AddNeighboursNotLinkedFaces(bodyToTrim, gathered, linked, toOffset);
  toOffset.Append(linked);
  toOffset.RemoveDuplicates();
  // The list decides, not the status. When two gathered faces both have an opposite, nothing is
  // collected and the status is E_FAIL, yet toOffset holds those two faces and the call succeeds.
  return toOffset.IsEmpty() ? (FAILED(status) ? status : E_FAIL) : S_OK;
}

// A skin face without a linked face has no opposite to carry the cut to: the skin faces around it, and
// around those, are offset with it.
HRESULT QRVSmTrimByThickOperator::AddNeighboursNotLinkedFaces(QRVBody* body, const QRVListPtrQRVFace& faces,
                                                              QRVListPtrQRVFace& linked,
                                                              QRVListPtrQRVFace& collected) const {
  linked.RemoveAll();
  // This stays the answer when no face had to be collected, even if all of them were linked.
  // Callers therefore look at their lists before they trust it.
  HRESULT status = E_FAIL;
  QRVListPtrQRVFace secondRing;
  for (QRVFace* face : faces) {
    QRVFace* opposite = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, opposite);
    if (opposite) {
      linked.Append(face);
      continue;
    }
    // The face enters the collected list before its neighbours are looked at, so that it is not
    // taken again as a neighbour of its own ring.
    if (!collected.Contains(face)) collected.Append(face);
    QRVListPtrQRVFace ring;
    for (QRVFace* neighbour : SkinNeighbours(body, face))
      if (!collected.Contains(neighbour)) collected.Append(neighbour), ring.Append(neighbour);
    for (QRVFace* around : ring) {
      if (!around) QRVThrow<QRVZLPInternalError>("QRVZLPMapping_ERR_0001", __FILE__, __LINE__);
      for (QRVFace* next : SkinNeighbours(body, around))
        if (!collected.Contains(next) && !secondRing.Contains(next)) secondRing.Append(next);
    }
  }
  // The second ring becomes the starting faces of a new pass. A further pass needs a ring of faces
  // that were not collected before, so the collected list grows at each level and the recursion
  // ends on a finite body.
  if (!secondRing.IsEmpty()) {
    QRVListPtrQRVFace scratch;
    status = AddNeighboursNotLinkedFaces(body, secondRing, scratch, collected);
  }
  return collected.IsEmpty() ? status : S_OK;
}

// The offset list is not emptied first: faces the caller left in it count as already collected and
// stay in the answer. The status is returned only when the list is empty at the end.
HRESULT QRVSmTrimByThickOperator::GetFacesForOffset(QRVBody* body, const QRVListPtrQRVFace& faces,
                                                    QRVListPtrQRVFace& offset) {
  QRVListPtrQRVFace linked;
  const HRESULT status = AddNeighboursNotLinkedFaces(body, faces, linked, offset);
  offset.Append(linked);
  offset.RemoveDuplicates();
  return offset.IsEmpty() ? status : S_OK;
}

// Finding no opposite is not an error; the call returns S_OK and adds nothing for that cell.
HRESULT QRVSmTrimByThickOperator::GetLinkedCells(const QRVListPtrQRVCell& cells,
                                                 QRVListPtrQRVCell& linked) const {
  for (QRVCell* cell : cells) {
    QRVFace* opposite = nullptr;
    QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(cell), opposite);
    if (opposite) linked.Append(opposite);
  }
  return S_OK;
}

// The support is widened only if some face to offset is missing from it. The new body is then a
// skin made from all the support's faces plus the missing ones, so the shells of the support have
// to be found again in it by GetExpendedShellsList.
HRESULT QRVSmTrimByThickOperator::CreateExpendedBodySupport(QRVBody* support, QRVBody* bodyToTrim,
                                                            const QRVListPtrQRVFace& toOffset,
                                                            QRVBody*& expanded) const {
  expanded = nullptr;
  if (!support) return E_FAIL;
  QRVListPtrQRVCell outside;
  for (QRVFace* face : toOffset)
    if (!support->Contains(face)) outside.Append(face);
  if (outside.IsEmpty()) return S_OK;
  QRVListPtrQRVCell faces = support->GetAllCells(2);
  faces.Append(outside);
  QRVSmBody tool(bodyToTrim, GetSoftwareConfiguration());
  tool.GetMinimalSkin(faces, expanded);
  return S_OK;
}

void QRVSmTrimByThickOperator::GetExpendedShellsList(QRVBody* expanded, QRVListPtrQRVShell& shells) const {
  shells.RemoveAll();
  for (QRVShell* shell : _shells) {
    const QRVListPtrQRVCell faces = shell ? shell->GetAllCells(2) : QRVListPtrQRVCell();
    // A shell is found again through its first face. An empty or null shell keeps its place as
    // null: for a full, an empty and a full shell the list has three entries with null in the
    // middle, and the third orientation still meets the third shell.
    shells.Append(faces.IsEmpty() ? nullptr
                                  : QRVTopTools::GetShell(static_cast<QRVFace*>(faces[1]), expanded));
  }
}

HRESULT QRVSmTrimByThickOperator::SetOffsetFacesToOperator(QRVTrimByThick* op,
                                                           const QRVListPtrQRVFace& toOffset) {
  if (!op || toOffset.IsEmpty()) return E_FAIL;
  HRESULT status = S_OK;
  for (QRVFace* face : toOffset) {
    QRVListPtrQRVFace linked;
    QRVSmExtractTools::GetLinkedFaces(face, linked);
    // With two or more linked faces the opposite is ambiguous, so the splitting edges on the face
    // have to settle it.
    if (linked.Size() >= 2) {
      status = ChooseOffsetFace(face, op, linked);
      continue;
    }
    QRVFace* pair[2] = {nullptr, nullptr};
    status = QRVSmExtractTools::GetOffsetFaces(face, pair);
    if (!pair[0] && !pair[1]) continue;
    op->SetOffsetFaces(face, pair[0], pair[1]);
    // The opposite face is the only one the trim changes: the others linked to it keep their own.
    QRVFace* other = pair[0] == face ? pair[1] : pair[1] == face ? pair[0] : nullptr;
    // The opposite can itself be linked to several faces. If P is offset to Q, and Q is linked to
    // P and R, then R is registered for duplication while P is not.
    QRVListPtrQRVFace otherLinked;
    if (other) QRVSmExtractTools::GetLinkedFaces(other, otherLinked);
    for (QRVFace* shared : otherLinked)
      if (shared != face) AddFaceToDuplicate(shared);
  }
  return status;
}

// A face opposite several faces: the one under the splitting edges that lie on it is its opposite here.
HRESULT QRVSmTrimByThickOperator::ChooseOffsetFace(QRVFace* face, QRVTrimByThick* op,
                                                   const QRVListPtrQRVFace& linked) {
  // The splitting edges are laid on the support, and those that have this face under them are
  // gathered. They are projected below on each candidate opposite to see which one they reach.
  QRVListPtrQRVCell onFace;
  QRVSmLyingCell lying(_support, nullptr);
  for (QRVSmSplittingEdge* edge : _splittingEdges) {
    lying.SetCell(edge->GetEdge());
    QRVListPtrQRVFace under;
    lying.GetFacesLyingOn(under);
    if (under.Contains(face)) onFace.Append(edge->GetEdge());
  }
  QRVSmBody maker(GetSoftwareConfiguration());
  QRVBody* edges = nullptr;
  if (!onFace.IsEmpty()) maker.CreateBody(GetFactory(), onFace, {}, edges);
  AddGarbageBody(edges, "Body To Project Choose Face");
  // Without a splitting edge on the face there is nothing to choose by: the face gets no offset
  // pair here, and that is not reported as a failure.
  if (!edges || !op) return S_OK;

  QRVListPtrQRVBody supports;
  // Each candidate gets a body of its own, so that a projection that succeeds points to exactly
  // one face.
  for (QRVFace* candidate : linked) {
    QRVBody* single = nullptr;
    QRVSmBody(GetSoftwareConfiguration()).CreateBody(GetFactory(), {candidate}, {}, single);
    supports.Append(single);
  }
  AddGarbageBodies(supports, "Support Body Choose Face");
  QRVListPtrQRVBody retained;
  // Separate groups of edges are projected one at a time, so each can retain the candidates it
  // reaches itself.
  if (edges->GetDomainCount() > 1) {
    QRVListPtrQRVBody singles;
    for (QRVDomain* domain : edges->GetDomains()) {
      QRVSmBody single(GetSoftwareConfiguration());
      single.Append(domain);
      singles.Append(single.GetBody());
      AddSupportBodies(single.GetBody(), supports, retained);
    }
    AddGarbageBodies(singles, "Single Body Choose Face");
  } else {
    AddSupportBodies(edges, supports, retained);
  }
  // Two groups that reach the same candidate retain its body twice. Without this step that single
  // opposite would count as two faces and be turned down by the size test.
  retained.RemoveDuplicates();
  QRVListPtrQRVFace chosen;
  for (QRVBody* body : retained)
    for (QRVCell* cell : body->GetAllCells(2)) chosen.Append(static_cast<QRVFace*>(cell));
  // Only a single opposite is accepted. If the edges reach two candidates, or none, no pair is set
  // for the face.
  if (chosen.Size() != 1) return S_OK;
  QRVFace* opposite = chosen[1];
  // The pair is given with the bottom face first: a bottom face stands first itself, any other
  // face stands second behind its opposite.
  if (TypeOf(face) == QRVSmBottomFace)
    op->SetOffsetFaces(face, face, opposite);
  else
    op->SetOffsetFaces(face, opposite, face);
  for (QRVFace* other : linked)
    if (other != opposite) AddFaceToDuplicate(other);
  return S_OK;
}

void QRVSmTrimByThickOperator::AddSupportBodies(QRVBody* body, const QRVListPtrQRVBody& supports,
                                                QRVListPtrQRVBody& retained) {
  QRVListPtrQRVBody projections;
  for (QRVBody* support : supports) {
    QRVBody* projected = nullptr;
    // The projection runs with data that has no journal, so these trial bodies leave no trace in
    // the journal of the run.
    QRVTopData topData(GetSoftwareConfiguration(), nullptr);
    const HRESULT status = CreateSmartProjection(body, support, topData, &projected);
    // A failed projection does not stop the search. Its error is fetched here, and the next
    // support is tried.
    if (FAILED(status)) QRVError::QRVGetLastError(status);
    if (projected) retained.Append(support), projections.Append(projected);
  }
  AddGarbageBodies(projections, "Projected Body Choose Face");
}
