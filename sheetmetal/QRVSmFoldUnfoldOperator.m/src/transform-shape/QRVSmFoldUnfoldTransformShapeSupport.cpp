// The supports of a ruled bend developed one by one: grouped by shell domain and surface, each support
// is offset onto its neutral fibre, laid flat by the shell unfold, offset back and placed at the end of the
// unfolded bend by the motion between the frames of the image of one vertex of their common edge.
#include <memory>
#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVDomain.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldRuledSupports(
    QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second,
    unsigned char nullBend, const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& others, QRVBody* body, QRVBody* transformed, QRVBody* unfolded,
    QRVListPtrQRVBody& results, unsigned char& bendFaceMade) {
  results.RemoveAll();
  bendFaceMade = 0;
  if (!body) return E_FAIL;
  // Every face beside the bend carries the unfold data of a support: the faces next to the bend and those
  // beyond them are laid flat together, from the edges they share with the bend, so that none of them is
  // left out of the result.
  const QRVListPtrQRVCell supports = others;
  QRVListPtrQRVCell beside, remaining;
  QRVBody* supportBody = OrientedBody(supports, body);
  if (!supportBody) return S_OK;
  SetBodyName(supportBody, "Ruled Support Body");
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  const auto unfoldGroup = [&](const QRVListPtrQRVCell& group, QRVListPtrQRVCell& rest, QRVBody* groupBody,
                               unsigned char withBendFace) -> HRESULT {
    auto own = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData ownData(configuration, own.get());
    QRVBody* result = nullptr;
    QRVBody* next = nullptr;
    const HRESULT status =
        UnfoldRuledSupport(ownData, journal, first, second, nullBend, edges, ruled, beside, group, rest, body,
                           transformed, groupBody, unfolded, withBendFace, result, next);
    if (FAILED(status)) return status;
    if (result) results.Append(result);
    if (next) results.Append(next);
    if (QRVKBWJournalList* target = topData.GetJournal()) target->InsertJournal(own.release());
    return S_OK;
  };
  // One support is laid after the bend with the bend's own face rebuilt between them, in place of the
  // laid bend. Supports of several groups each meet a part of the bend's side, and keep the laid bend.
  if (supportBody->GetDomainCount() < 2) {
    const HRESULT status = unfoldGroup(supports, remaining, supportBody, 1);
    if (SUCCEEDED(status) && !results.IsEmpty()) bendFaceMade = 1;
    return status;
  }

  // Domains on the surface of a group's first face are developed with it.
  const QRVList<QRVDomain*> domains = supportBody->GetDomains();
  QRVList<QRVDomain*> taken;
  for (int i = 1; i <= domains.Size(); ++i) {
    if (taken.Contains(domains[i])) continue;
    taken.Append(domains[i]);
    QRVListPtrQRVCell groupCells, groupFaces;
    GetDomainCellsAndFaces(supportBody, domains[i], supports, groupCells, groupFaces);
    auto* lead = groupCells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(groupCells[1]);
    std::vector<QRVListPtrQRVCell> pieces{groupCells};
    for (int j = i + 1; j <= domains.Size(); ++j)
      if (!taken.Contains(domains[j]) && DomainHoldsSurfaceOf(domains[j], lead)) {
        taken.Append(domains[j]);
        QRVListPtrQRVCell cells, faces;
        GetDomainCellsAndFaces(supportBody, domains[j], supports, cells, faces);
        groupCells.Append(cells);
        pieces.push_back(cells);
      }
    QRVListPtrQRVCell rest;
    QRVBody* groupBody = OrientedBody(groupCells, body);
    if (!groupBody) return E_FAIL;
    SetBodyName(groupBody, "Single Domain Support Body");
    // The shell unfold lays out one connected shell: the domains of a group, which share no edge that
    // would place one after the other, are each laid flat from their own edges on the bend and placed at
    // its end there.
    for (const QRVListPtrQRVCell& piece : pieces) {
      QRVBody* pieceBody = pieces.size() == 1 ? groupBody : OrientedBody(piece, body);
      if (!pieceBody) return E_FAIL;
      const HRESULT status = unfoldGroup(piece, rest, pieceBody, 0);
      if (FAILED(status)) return status;
    }
  }
  return S_OK;
}

// The faces of the support with holes rebuilt inside their outer loops, with the wire of each one's holes
// (each run as in its face), and the support made of them and the faces without holes; the seam's
// counterpart in it. Without holes the support and the seam stand.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::TakeOutSupportHoles(
    QRVTopData& localData, QRVBody* supportBody, const QRVListPtrQRVCell& supports, QRVEdge* seam,
    QRVListPtrQRVCell& holed, QRVListPtrQRVBody& holeWires, QRVBody*& input, QRVEdge*& inputSeam) {
  holed.RemoveAll();
  holeWires.RemoveAll();
  input = supportBody;
  inputSeam = seam;
  if (!supportBody) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  {
    QRVSmBody tool(supportBody, configuration);
    QRVListPtrQRVBody pieces;
    QRVListPtrQRVCell whole;
    for (QRVCell* cell : supports) {
      auto* face = static_cast<QRVFace*>(cell);
      if (face->GetLoopCount() < 2) {
        whole.Append(face);
        continue;
      }
      short faceSense = 1;
      tool.GetCellOrientation(face, faceSense);
      QRVListPtrQRVCell outer, inner;
      QRVRawCollint outerSides, innerSides;
      for (QRVLoop* loop : face->GetLoops())
        for (int i = 1; i <= loop->GetCellCount(); ++i) {
          short sign = 1;
          QRVEdge* edge = loop->GetEdge(i, &sign);
          if (!edge) continue;
          const int side = sign * faceSense;
          if (loop->GetLocation() == QRVLoop::Inner)
            inner.Append(edge), innerSides.Append(side);
          else
            outer.Append(edge), outerSides.Append(side);
        }
      short surfaceSense = 1;
      QRVSurface* surface = face->GetSurface(&surfaceSense);
      if (!surface || outer.IsEmpty()) return E_FAIL;
      QRVBody* rebuilt = nullptr;
      HRESULT status = CreateNoHoleLoopWire(localData, {face}, surface, surface->GetLimits(), outer,
                                            outerSides, {}, rebuilt);
      if (FAILED(status) || !rebuilt) return FAILED(status) ? status : E_FAIL;
      if (QRVBody* inverted = GetInvertedBodyIfNeeded(supportBody, face, rebuilt)) rebuilt = inverted;
      pieces.Append(rebuilt);
      QRVBody* wire = nullptr;
      QRVSmBody(configuration).CreateBody(GetFactory(), inner, innerSides, wire);
      if (!wire) return E_FAIL;
      SetBodyName(wire, "Support Holes WireBody");
      holed.Append(face);
      holeWires.Append(wire);
    }
    if (!holed.IsEmpty()) {
      if (!whole.IsEmpty()) {
        QRVBody* rest = OrientedBody(whole, supportBody);
        if (!rest) return E_FAIL;
        pieces.Append(rest);
      }
      input = pieces[1];
      if (pieces.Size() > 1) {
        // Under the journal of the development, so that the faces without holes lead to their places in
        // the support made of them, as the rebuilt ones do.
        const HRESULT status = CreateNewAssembleBodies(pieces, localData, &input);
        if (FAILED(status) || !input) return FAILED(status) ? status : E_FAIL;
      }
      SetBodyName(input, "No HoleSupport Body");
      inputSeam = FindEdgeWithSameEnds(seam, input->GetAllCells(1));
      if (!inputSeam) return E_FAIL;
    }
  }
  return S_OK;
}
