// The supports of a ruled bend developed one by one: grouped by shell domain and surface, each support
// is offset onto its neutral fibre, laid flat by the shell unfold, offset back and placed at the end of the
// unfolded bend by the motion between the frames of the image of one vertex of their common edge.
#include <memory>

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
    QRVListPtrQRVBody& results) {
  results.RemoveAll();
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

  const auto unfoldGroup = [&](const QRVListPtrQRVCell& group, QRVListPtrQRVCell& rest,
                               QRVBody* groupBody) -> HRESULT {
    auto own = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData ownData(configuration, own.get());
    QRVBody* result = nullptr;
    QRVBody* next = nullptr;
    const HRESULT status =
        DevelopRuledSupport(ownData, journal, first, second, nullBend, edges, ruled, beside, group, rest,
                            body, transformed, groupBody, unfolded, result, next);
    if (FAILED(status)) return status;
    if (result) results.Append(result);
    if (next) results.Append(next);
    if (QRVKBWJournalList* target = topData.GetJournal()) target->InsertJournal(own.release());
    return S_OK;
  };
  if (supportBody->GetDomainCount() < 2) return unfoldGroup(supports, remaining, supportBody);

  // Domains on the surface of a group's first face are developed with it.
  const QRVList<QRVDomain*> domains = supportBody->GetDomains();
  QRVList<QRVDomain*> taken;
  for (int i = 1; i <= domains.Size(); ++i) {
    if (taken.Contains(domains[i])) continue;
    taken.Append(domains[i]);
    QRVListPtrQRVCell groupCells, groupFaces;
    GetDomainCellsAndFaces(supportBody, domains[i], supports, groupCells, groupFaces);
    auto* lead = groupCells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(groupCells[1]);
    for (int j = i + 1; j <= domains.Size(); ++j)
      if (!taken.Contains(domains[j]) && DomainHoldsSurfaceOf(domains[j], lead)) {
        taken.Append(domains[j]);
        QRVListPtrQRVCell cells, faces;
        GetDomainCellsAndFaces(supportBody, domains[j], supports, cells, faces);
        groupCells.Append(cells);
      }
    QRVListPtrQRVCell rest;
    QRVBody* groupBody = OrientedBody(groupCells, body);
    if (!groupBody) return E_FAIL;
    SetBodyName(groupBody, "Single Domain Support Body");
    const HRESULT status = unfoldGroup(groupCells, rest, groupBody);
    if (FAILED(status)) return status;
  }
  return S_OK;
}

namespace {
// The frame carried by the motion that takes one axis onto another.
QRVMathTransformation FrameToFrame(const QRVMathAxis& from, const QRVMathAxis& to) {
  const QRVMathAxis absolute(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0),
                             QRVMathVector(0, 0, 1));
  QRVMathTransformation toAbsolute(from, absolute), toTarget(absolute, to);
  return toTarget * toAbsolute;
}
}  // namespace

// One support: offset onto its neutral fibre, laid flat from the edge it shares with the bend, offset back
// and placed where that edge went in the unfolded bend.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldRuledSupport(
    QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second,
    unsigned char /*nullBend*/, const QRVListPtrQRVCell& /*edges*/, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& beside, const QRVListPtrQRVCell& supports,
    const QRVListPtrQRVCell& /*remaining*/, QRVBody* body, QRVBody* transformed, QRVBody* supportBody,
    QRVBody* /*unfolded*/, QRVBody*& result, QRVBody*& next) {
  result = next = nullptr;
  if (!body || !supportBody || !transformed) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());

  QRVListPtrQRVCell common;
  GetCommonEdges(supports, beside.IsEmpty() ? ruled : beside, common);
  if (common.IsEmpty()) return E_FAIL;
  auto* seam = dynamic_cast<QRVEdge*>(common[1]);

  // A support with holes is developed without them, inside its outer loops; its holes, each run as in
  // its face, are carried onto the flat support afterwards.
  QRVListPtrQRVCell holed;
  QRVListPtrQRVBody holeWires;
  QRVBody* input = supportBody;
  QRVEdge* inputSeam = seam;
  {
    const HRESULT status =
        TakeOutSupportHoles(localData, supportBody, supports, seam, holed, holeWires, input, inputSeam);
    if (FAILED(status)) return status;
  }
  // Where the seam went in the transformed bend: its image through the journals that led there.
  QRVCell* placed = seam;
  for (QRVKBWJournalList* through : {journal, first, second, topData.GetJournal()}) {
    if (!through || !placed) continue;
    QRVListPtrQRVCell images;
    FindNewCell(through, QRVTypeCode::Edge, placed, images);
    for (QRVCell* image : images)
      if (image->BelongsTo(transformed)) {
        placed = image;
        break;
      }
  }
  auto* placedEdge = placed && placed->BelongsTo(transformed) ? dynamic_cast<QRVEdge*>(placed) : nullptr;
  if (!seam || !placedEdge) return E_FAIL;

  const double offset = GetNeutralOffset(supports);
  QRVBody* neutral = nullptr;
  HRESULT status = CreateThickBody(input, offset, 1, localData, &neutral);
  if (FAILED(status) || !neutral) return FAILED(status) ? status : E_FAIL;
  SetBodyName(neutral, "Neutral Support Body");
  QRVCell* neutralSeam = nullptr;
  FindNewCell(local.get(), QRVTypeCode::Edge, inputSeam, neutralSeam);
  auto* seamEdge =
      neutralSeam && neutralSeam->BelongsTo(neutral) ? dynamic_cast<QRVEdge*>(neutralSeam) : nullptr;
  if (!seamEdge) return E_FAIL;

  // The seam keeps its place in the unfold; the frames at its start vertex, folded and flat, then carry
  // the flat support onto the end of the unfolded bend.
  QRVListPtrQRVCell around;
  QRVSmBody(neutral, configuration).GetBoundingCell(seamEdge, around);
  auto* seamFace = around.Size() == 1 ? dynamic_cast<QRVFace*>(around[1]) : nullptr;
  if (!seamFace) return E_FAIL;
  QRVBody* flat = nullptr;
  QRVListPtrQRVIMapTransformation faceMaps;
  status = UnfoldShell(neutral, localData, nullptr, seamEdge->GetVertex(QRVEdge::Start), seamEdge, seamFace,
                       {}, {}, flat, holed.IsEmpty() ? nullptr : &faceMaps);
  if (FAILED(status) || !flat) {
    ReleaseTransformations(faceMaps);
    return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(flat, "UnfoldShell Support Body");
  // The holes of each face go by the map that laid the face's neutral fibre flat; the flat support is
  // carried into place afterwards, whole.
  // Each face's map is the one of the unfold that its flat image carries.
  QRVListPtrQRVIMapTransformation holedMaps;
  if (!holed.IsEmpty()) {
    const QRVIMapFactory_var container = CreateMapFactory();
    for (QRVCell* face : holed) {
      QRVCell* image = nullptr;
      FindNewCell(local.get(), QRVTypeCode::Face, face, image);
      QRVListPtrQRVIMapTransformation onImage;
      if (container && image && image->BelongsTo(flat)) container->GetMapObjects(image, onImage);
      QRVIMapTransformation* found = nullptr;
      for (QRVIMapTransformation* candidate : onImage)
        if (!found && faceMaps.Contains(candidate)) found = candidate;
      holedMaps.Append(found);
    }
  }
  for (int i = 1; i <= holed.Size() && SUCCEEDED(status); ++i) {
    QRVBody* carried = nullptr;
    status = holedMaps[i] ? UnfoldHoles(localData, ruled, {}, supports, {}, body, flat, neutral, holedMaps[i],
                                        nullptr, holeWires[i], nullptr, QRVMathTransformation(), carried)
                          : E_FAIL;
    if (SUCCEEDED(status) && !carried) status = E_FAIL;
    if (SUCCEEDED(status)) flat = carried;
  }
  ReleaseTransformations(faceMaps);
  if (FAILED(status)) return status;
  if (!holed.IsEmpty()) SetBodyName(flat, "Unfold Neutral Support Body");
  QRVCell* flatSeam = nullptr;
  FindNewCell(local.get(), QRVTypeCode::Edge, seamEdge, flatSeam);
  auto* flatEdge = flatSeam && flatSeam->BelongsTo(flat) ? dynamic_cast<QRVEdge*>(flatSeam) : nullptr;
  if (!flatEdge) return E_FAIL;

  // The frames along the seam from the image of its start vertex, with the face normal of each side.
  const auto frameOf = [&](QRVBody* within, QRVEdge* edge, QRVVertex* at, QRVMathAxis& axis) -> HRESULT {
    QRVListPtrQRVCell faces;
    QRVSmBody(within, configuration).GetBoundingCell(edge, faces);
    QRVFace* face = nullptr;
    for (QRVCell* cell : faces)
      if ((face = dynamic_cast<QRVFace*>(cell))) break;
    if (!face || !at) return E_FAIL;
    QRVVertex* other = edge->GetVertex(edge->GetVertex(QRVEdge::Start) == at ? QRVEdge::End : QRVEdge::Start);
    if (!other || !edge->GetAllCells(0).Contains(at)) return E_FAIL;
    QRVMathVector normal;
    short orientation = 1, sense = 1;
    QRVSmBody(within, configuration).GetCellOrientation(face, orientation);
    face->GetSurface(&sense);
    if (FAILED(GetMiddleEdgeNormal(edge, face, static_cast<short>(orientation * sense), normal)))
      return E_FAIL;
    QRVMathVector along = other->GetMathPoint() - at->GetMathPoint();
    if (along.Norm() <= GetResolution()) return E_FAIL;
    along = along * (1 / along.Norm());
    axis = QRVMathAxis(at->GetMathPoint(), along, normal ^ along, normal);
    return S_OK;
  };
  const auto imageOf = [&](QRVCell* cell, const QRVList<QRVKBWJournalList*>& through, QRVBody* within) {
    QRVCell* current = cell;
    for (QRVKBWJournalList* list : through) {
      if (!list || !current) continue;
      QRVListPtrQRVCell images;
      FindNewCell(list, QRVTypeCode::Vertex, current, images);
      for (QRVCell* image : images)
        if (image != current) {
          current = image;
          break;
        }
    }
    return current && current->BelongsTo(within) ? dynamic_cast<QRVVertex*>(current) : nullptr;
  };
  // Back on the skin first, so that the seam is matched where the unfolded bend lies.
  QRVBody* back = nullptr;
  status = CreateThickBody(flat, -offset, 1, localData, &back);
  if (FAILED(status) || !back) return FAILED(status) ? status : E_FAIL;
  QRVCell* backSeam = nullptr;
  FindNewCell(local.get(), QRVTypeCode::Edge, flatEdge, backSeam);
  auto* backEdge = backSeam && backSeam->BelongsTo(back) ? dynamic_cast<QRVEdge*>(backSeam) : nullptr;
  QRVVertex* start = seam->GetVertex(QRVEdge::Start);
  QRVVertex* foldedStart = imageOf(start, {journal, first, second, topData.GetJournal()}, transformed);
  // A support rebuilt without its holes has its own seam, whose vertex at the same place stands for it.
  QRVVertex* inputStart = start;
  if (inputSeam != seam)
    for (QRVEdge::Side end : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* vertex = inputSeam->GetVertex(end); vertex && IsSamePoint(vertex, start))
        inputStart = vertex;
  QRVVertex* laidStart = imageOf(inputStart, {local.get()}, back);
  QRVMathAxis folded, laid;
  if (!backEdge || FAILED(frameOf(transformed, placedEdge, foldedStart, folded)) ||
      FAILED(frameOf(back, backEdge, laidStart, laid)))
    return E_FAIL;
  QRVBody* moved = nullptr;
  status = CreateMoveBody(back, FrameToFrame(laid, folded), localData, &moved);
  if (FAILED(status) || !moved) return FAILED(status) ? status : E_FAIL;
  SetBodyName(moved, "Move Unfold Support Body");
  back = moved;
  if (QRVKBWJournalList* target = topData.GetJournal()) {
    target->InsertJournal(DuplicateJournal(local.get()));
    SetBodyName(supportBody, "Body To Unfold");
    ReportUnfoldFaces(target, local.get(), supportBody, back);
  }
  result = back;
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
        QRVTopData plain(configuration, nullptr);
        const HRESULT status = CreateNewAssembleBodies(pieces, plain, &input);
        if (FAILED(status) || !input) return FAILED(status) ? status : E_FAIL;
      }
      SetBodyName(input, "No HoleSupport Body");
      inputSeam = FindEdgeWithSameEnds(seam, input->GetAllCells(1));
      if (!inputSeam) return E_FAIL;
    }
  }
  return S_OK;
}
