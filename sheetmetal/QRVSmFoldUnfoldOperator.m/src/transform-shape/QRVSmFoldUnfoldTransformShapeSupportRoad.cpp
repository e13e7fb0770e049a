// A support of a ruled bend developed step by step: restored as it was before its relimitation, offset
// onto its neutral fibre and extrapolated at the edges it shares with the bend, walked from its seam to
// the end of the ruled region, laid flat on the plane of the frame where the unfolded bend ends, its
// holes carried, and moved from the frame of its flat image onto that frame; beside the bend itself, the
// bend's flat face is rebuilt between the laid bend's side and the support, in one shell with it.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {
QRVMathTransformation FrameOntoFrame(const QRVMathAxis& from, const QRVMathAxis& to) {
  const QRVMathAxis absolute(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0),
                             QRVMathVector(0, 0, 1));
  QRVMathTransformation toAbsolute(from, absolute), toTarget(absolute, to);
  return toTarget * toAbsolute;
}

// The frame turned about its normal so that its first direction runs from its origin to the far end of
// the edge. The two frames of a support are taken on different bodies, the laid bend and the flat
// support, whose edges at the corner differ in length: only the seam is common to both, so each frame
// runs along it, else the support is laid turned on its plane.
QRVMathAxis AlongEdge(const QRVMathAxis& frame, QRVEdge* edge) {
  const QRVMathPoint origin = frame.GetOrigin();
  const QRVMathVector normal = frame.GetThirdDirection();
  QRVMathVector x;
  for (QRVEdge::Side side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathVector reach = edge->GetPointAt(side) - origin;
    if (reach.SquareNorm() > x.SquareNorm()) x = reach;
  }
  x = x - normal * (x * normal);
  if (x.Norm() <= 0) return frame;
  x = x * (1 / x.Norm());
  return QRVMathAxis(origin, x, normal ^ x, normal);
}
}  // namespace

HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldRuledSupport(
    QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first, QRVKBWJournalList* second,
    unsigned char nullBend, const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& ruled,
    const QRVListPtrQRVCell& /*beside*/, const QRVListPtrQRVCell& supports,
    const QRVListPtrQRVCell& remaining, QRVBody* body, QRVBody* transformed, QRVBody* supportBody,
    QRVBody* /*unfolded*/, unsigned char withBendFace, QRVBody*& result, QRVBody*& next) {
  result = next = nullptr;
  if (!body || !supportBody || !transformed) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  // Preparation: the edges the support shares with the bend, and their images through the given journal.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  auto restoreJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVListPtrQRVCell common;
  GetCommonEdges(supports, ruled, common);
  if (common.IsEmpty()) return E_FAIL;
  const auto imageIn = [&](QRVKBWJournalList* through, unsigned int type, QRVCell* cell,
                           QRVBody* within) -> QRVCell* {
    if (!cell) return nullptr;
    if (!through) return cell->BelongsTo(within) ? cell : nullptr;
    QRVListPtrQRVCell images;
    FindNewCell(through, type, cell, images);
    for (QRVCell* image : images)
      if (image->BelongsTo(within)) return image;
    return cell->BelongsTo(within) ? cell : nullptr;
  };
  auto* seam = dynamic_cast<QRVEdge*>(common[1]);
  if (!seam) return E_FAIL;

  // Holes: the support developed without the holes of its faces, and without the curved bend that the
  // faces beyond it hold, when there is one.
  QRVListPtrQRVCell holed;
  QRVListPtrQRVBody holeWires;
  QRVBody* input = supportBody;
  QRVEdge* inputSeam = seam;
  HRESULT status =
      TakeOutSupportHoles(localData, supportBody, supports, seam, holed, holeWires, input, inputSeam);
  if (FAILED(status)) return status;
  QRVListPtrQRVCell curvedEdges;
  if (!remaining.IsEmpty()) GetCommonEdges(supports, remaining, curvedEdges);
  if (!curvedEdges.IsEmpty()) {
    QRVBody *noHole = nullptr, *curvedHoles = nullptr, *noHoleRuled = nullptr;
    status = ComputeNoHoleSupport(localData, input, body, ruled, supports, remaining, curvedEdges, noHole,
                                  curvedHoles, noHoleRuled);
    if (FAILED(status)) return status;
    if (curvedHoles) SetBodyName(curvedHoles, "Curved Bend Holes WireBody");
    if (noHoleRuled) SetBodyName(noHoleRuled, "No Hole Ruled WireBody");
    if (noHole) {
      SetBodyName(noHole, "No HoleSupport Body");
      input = noHole;
      inputSeam = FindEdgeWithSameEnds(seam, noHole->GetAllCells(1));
      if (!inputSeam) return E_FAIL;
    }
  }

  // Restore: a support of one face that only the bend bounds in the body is rebuilt on its whole surface,
  // cut by its own loop; one going on into further faces keeps its edges to them.
  const QRVSmBody bodyTool(body, configuration);
  unsigned char goesOn = 0;
  for (QRVCell* face : supports)
    for (QRVCell* edge : face->GetAllCells(1)) {
      QRVListPtrQRVFace across;
      bodyTool.GetBoundingFaces(edge, across);
      for (QRVFace* other : across)
        if (!supports.Contains(other) && !ruled.Contains(other)) goesOn = 1;
    }
  QRVBody *restored = nullptr, *restoreSplit = nullptr, *insideSplit = nullptr;
  if (supports.Size() == 1 && !goesOn) {
    const HRESULT status =
        RestoreSupport(supports, body, common, restoreJournal.get(), restored, restoreSplit, insideSplit);
    if (FAILED(status)) return status;
    if (restored) SetBodyName(restored, "Restore SupportBody");
    if (restoreSplit) SetBodyName(restoreSplit, "Split Restore SupportBody");
    if (insideSplit) SetBodyName(insideSplit, "Inside Split Restore SupportBody");
    if (journal) journal->InsertJournal(restoreJournal.release());
  }

  // Neutral support, extrapolated at the images of the common edges.
  const double offset = GetNeutralOffset(supports);
  QRVBody* neutral = nullptr;
  status = CreateThickBody(input, offset, 1, localData, &neutral);
  if (FAILED(status) || !neutral) return FAILED(status) ? status : E_FAIL;
  SetBodyName(neutral, "Neutral Support Body");
  if (journal) journal->InsertJournal(DuplicateJournal(local.get()));
  auto* neutralSeam = dynamic_cast<QRVEdge*>(imageIn(local.get(), QRVTypeCode::Edge, inputSeam, neutral));
  if (!neutralSeam) return E_FAIL;
  QRVBody* extrapolated = nullptr;
  {
    QRVTopData plain(configuration, nullptr);
    status = CreateExtrapolBody(neutral, QRVListPtrQRVCell{neutralSeam}, GetThickness(), ExtrapolStandard, 0,
                                plain, &extrapolated);
  }
  if (FAILED(status) || !extrapolated) return FAILED(status) ? status : E_FAIL;
  SetBodyName(extrapolated, "Extrapol Support Body");

  // Boundary and split edges of the neutral support.
  QRVBody* boundary = nullptr;
  {
    QRVTopData plain(configuration, nullptr);
    status = CreateBoundary(neutral, nullptr, nullptr, plain, &boundary);
  }
  if (FAILED(status) || !boundary) return FAILED(status) ? status : E_FAIL;
  SetBodyName(boundary, "Boundary Neutral Body");
  QRVSmBody neutralTool(neutral, configuration);
  QRVListPtrQRVCell splitEdges;
  QRVRawCollint splitSides;
  for (QRVCell* cell : neutral->GetAllCells(1)) {
    QRVListPtrQRVCell around;
    neutralTool.GetBoundingCell(cell, around);
    if (around.Size() > 1) splitEdges.Append(cell), splitSides.Append(1);
  }
  QRVBody* splitWire = nullptr;
  if (!splitEdges.IsEmpty()) {
    QRVSmBody(configuration).CreateBody(GetFactory(), splitEdges, splitSides, splitWire);
    if (splitWire) SetBodyName(splitWire, "Split Neutral Wire Body");
  }

  // Walk: from the seam's start (the vertex carried from the body), along the boundary edges met at each
  // vertex; an edge the support shares with the bend goes on, the first other one ends the ruled region.
  QRVVertex* start = seam->GetVertex(QRVEdge::Start);
  QRVVertex* inputStart = start;
  if (inputSeam != seam)
    for (QRVEdge::Side end : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* vertex = inputSeam->GetVertex(end); vertex && IsSamePoint(vertex, start))
        inputStart = vertex;
  auto* neutralStart =
      dynamic_cast<QRVVertex*>(imageIn(local.get(), QRVTypeCode::Vertex, inputStart, neutral));
  if (!neutralStart) return E_FAIL;
  QRVListPtrQRVCell neutralCommon, commonSources;
  for (QRVCell* edge : common) {
    QRVCell* image = edge == seam ? neutralSeam : imageIn(local.get(), QRVTypeCode::Edge, edge, neutral);
    if (image) neutralCommon.Append(image), commonSources.Append(edge);
  }
  QRVListPtrQRVCell met{neutralSeam};
  QRVVertex* at = neutralStart;
  QRVEdge* startEdge = neutralSeam;
  QRVEdge* endEdge = nullptr;
  QRVFace* endFace = nullptr;
  while (at && !endEdge) {
    QRVVertex* further = nullptr;
    for (QRVCell* cell : neutral->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (met.Contains(edge) || splitEdges.Contains(edge) || !edge->GetAllCells(0).Contains(at)) continue;
      met.Append(edge);
      if (neutralCommon.Contains(edge)) {
        startEdge = edge;
        further = edge->GetVertex(edge->GetVertex(QRVEdge::Start) == at ? QRVEdge::End : QRVEdge::Start);
        break;
      }
      QRVListPtrQRVCell around;
      neutralTool.GetBoundingCell(edge, around);
      endFace = around.Size() == 1 ? dynamic_cast<QRVFace*>(around[1]) : nullptr;
      endEdge = endFace ? edge : nullptr;
      break;
    }
    if (!endEdge && further == at) break;
    at = endEdge ? at : further;
  }
  if (!endEdge || !endFace) return E_FAIL;
  QRVVertex* corner = GetCommonVertex(startEdge, endEdge);
  if (!corner) return E_FAIL;

  // Frames. The folded one is where the bend, laid flat, ends at the image of the corner: the edges of the
  // transformed bend there, its origin carried from the skin along the frame's normal by the support's
  // own neutral offset, so that the support offset back lands on the skin of the flat bend.
  // The edge of the body that the walk ended on, and its vertex at the corner.
  QRVCell* placed = seam;
  QRVCell* placedCorner = nullptr;
  for (int i = 1; i <= neutralCommon.Size(); ++i)
    if (neutralCommon[i] == startEdge) placed = commonSources[i];
  if (placed == seam) {
    // A support rebuilt without its holes has its own seam: its vertex at the corner stands for the
    // body's vertex at the same place.
    for (QRVEdge::Side end : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = inputSeam->GetVertex(end);
      if (placedCorner || imageIn(local.get(), QRVTypeCode::Vertex, vertex, neutral) != corner) continue;
      for (QRVEdge::Side side : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* own = seam->GetVertex(side); own && IsSamePoint(own, vertex)) placedCorner = own;
    }
  } else {
    for (QRVCell* vertex : placed->GetAllCells(0))
      if (!placedCorner && imageIn(local.get(), QRVTypeCode::Vertex, vertex, neutral) == corner)
        placedCorner = vertex;
  }
  for (QRVKBWJournalList* through : {journal, first, second, topData.GetJournal()}) {
    if (!through) continue;
    if (QRVCell* image = imageIn(through, QRVTypeCode::Edge, placed, transformed)) placed = image;
    QRVListPtrQRVCell images;
    if (placedCorner) FindNewCell(through, QRVTypeCode::Vertex, placedCorner, images);
    for (QRVCell* image : images)
      if (image != placedCorner) {
        placedCorner = image;
        break;
      }
  }
  auto* placedEdge = placed && placed->BelongsTo(transformed) ? dynamic_cast<QRVEdge*>(placed) : nullptr;
  auto* placedVertex =
      placedCorner && placedCorner->BelongsTo(transformed) ? dynamic_cast<QRVVertex*>(placedCorner) : nullptr;
  if (!placedEdge || !placedVertex || !placedEdge->GetAllCells(0).Contains(placedVertex)) return E_FAIL;
  QRVSmBody transformedTool(transformed, configuration);
  QRVEdge* placedSide = nullptr;
  QRVFace* placedFace = nullptr;
  for (QRVCell* cell : transformed->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge == placedEdge || !edge->GetAllCells(0).Contains(placedVertex)) continue;
    QRVListPtrQRVCell around;
    transformedTool.GetBoundingCell(edge, around);
    if (around.Size() != 1) continue;
    placedSide = edge;
    placedFace = dynamic_cast<QRVFace*>(around[1]);
    break;
  }
  QRVMathAxis folded;
  QRVMathVector inward;
  unsigned char shared = 0;
  status = ComputeExtremityAxis(transformed, placedEdge, placedSide, placedFace, folded, inward, shared);
  if (FAILED(status) || !shared) return FAILED(status) ? status : E_FAIL;
  folded = AlongEdge(folded, placedEdge);
  const QRVMathVector normal = folded.GetThirdDirection();
  folded = QRVMathAxis(folded.GetOrigin() + normal * offset, folded.GetFirstDirection(),
                       folded.GetSecondDirection(), normal);

  // Unfold onto the plane of that frame, from the seam, and take the frame of the flat image at the
  // corner; the motion lays it on the folded frame.
  QRVListPtrQRVCell seamFaces;
  neutralTool.GetBoundingCell(startEdge, seamFaces);
  auto* seamFace = seamFaces.Size() == 1 ? dynamic_cast<QRVFace*>(seamFaces[1]) : nullptr;
  if (!seamFace) return E_FAIL;
  const QRVMathPlane framePlane(folded.GetOrigin(), folded.GetThirdDirection());
  QRVBody* flat = nullptr;
  QRVListPtrQRVIMapTransformation faceMaps;
  status = UnfoldShell(neutral, localData, &framePlane, corner, startEdge, seamFace, {}, {}, flat,
                       holed.IsEmpty() && !splitWire && !insideSplit ? nullptr : &faceMaps);
  if (FAILED(status) || !flat) {
    ReleaseTransformations(faceMaps);
    return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(flat, "UnfoldShell Support Body");
  // The edges between the support's faces, each carried by the map that laid a face it bounds flat.
  const QRVIMapFactory_var container = CreateMapFactory();
  const auto mapOn = [&](QRVCell* face) -> QRVIMapTransformation* {
    QRVCell* image = nullptr;
    FindNewCell(local.get(), QRVTypeCode::Face, face, image);
    QRVListPtrQRVIMapTransformation onImage;
    if (container && image && image->BelongsTo(flat)) container->GetMapObjects(image, onImage);
    QRVIMapTransformation* found = nullptr;
    for (QRVIMapTransformation* candidate : onImage)
      if (!found && faceMaps.Contains(candidate)) found = candidate;
    return found;
  };
  QRVBody* flatSplit = nullptr;
  if (splitWire) {
    const QRVListPtrQRVCell wireEdges = splitWire->GetAllCells(1);
    QRVListPtrQRVIMapTransformation edgeMaps;
    for (QRVCell* edge : wireEdges) {
      QRVListPtrQRVCell around;
      neutralTool.GetBoundingCell(edge, around);
      edgeMaps.Append(around.IsEmpty() ? nullptr : mapOn(around[1]));
    }
    QRVTopData plain(configuration, nullptr);
    status =
        edgeMaps.Contains(nullptr) ? E_FAIL : MapBodyCells(plain, splitWire, wireEdges, edgeMaps, flatSplit);
    if (FAILED(status) || !flatSplit) {
      ReleaseTransformations(faceMaps);
      return FAILED(status) ? status : E_FAIL;
    }
    SetBodyName(flatSplit, "Unfold Split Neutral Body");
  }
  // The support as it was before its relimitation, and its split, carried as the support was: offset
  // onto its neutral fibre and mapped by the map that laid its face flat.
  QRVBody *flatRestore = nullptr, *flatInside = nullptr;
  if (restoreSplit && insideSplit) {
    const QRVListPtrQRVCell neutralFaces = neutral->GetAllCells(2);
    QRVIMapTransformation* supportMap = neutralFaces.Size() == 1 ? mapOn(neutralFaces[1]) : nullptr;
    QRVTopData plain(configuration, nullptr);
    for (auto [from, to] : {std::pair{restoreSplit, &flatRestore}, std::pair{insideSplit, &flatInside}}) {
      QRVBody* onNeutral = nullptr;
      status = supportMap ? CreateThickBody(from, offset, 1, plain, &onNeutral) : E_FAIL;
      if (SUCCEEDED(status) && !onNeutral) status = E_FAIL;
      QRVListPtrQRVCell cells;
      QRVListPtrQRVIMapTransformation cellMaps;
      if (SUCCEEDED(status))
        for (int dimension = 0; dimension <= 2; ++dimension)
          for (QRVCell* cell : onNeutral->GetAllCells(dimension))
            cells.Append(cell), cellMaps.Append(supportMap);
      if (SUCCEEDED(status)) status = MapBodyCells(plain, onNeutral, cells, cellMaps, *to);
      if (FAILED(status) || !*to) {
        ReleaseTransformations(faceMaps);
        return FAILED(status) ? status : E_FAIL;
      }
    }
    SetBodyName(flatRestore, "Unfold Restore Support Body");
    SetBodyName(flatInside, "Inside Unfold Restore Support Body");
  }
  // The holes of each face go by the map that laid that face's neutral fibre flat, before the motion.
  QRVListPtrQRVIMapTransformation holedMaps;
  for (QRVCell* face : holed) holedMaps.Append(mapOn(face));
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
  auto* flatStart = dynamic_cast<QRVEdge*>(imageIn(local.get(), QRVTypeCode::Edge, startEdge, flat));
  auto* flatEnd = dynamic_cast<QRVEdge*>(imageIn(local.get(), QRVTypeCode::Edge, endEdge, flat));
  auto* flatFace = dynamic_cast<QRVFace*>(imageIn(local.get(), QRVTypeCode::Face, endFace, flat));
  QRVMathAxis laid;
  status = ComputeExtremityAxis(flat, flatStart, flatEnd, flatFace, laid, inward, shared);
  if (FAILED(status) || !shared) return FAILED(status) ? status : E_FAIL;
  laid = AlongEdge(laid, flatStart);
  QRVBody* moved = nullptr;
  status = CreateMoveBody(flat, FrameOntoFrame(laid, folded), localData, &moved);
  if (FAILED(status) || !moved) return FAILED(status) ? status : E_FAIL;
  SetBodyName(moved, "Move Unfold Support Body");
  if (flatSplit) {
    // The carried edges moved the same way cut the laid support where its faces met; every part of it
    // is kept.
    QRVBody* movedSplit = nullptr;
    QRVTopData plain(configuration, nullptr);
    status = CreateMoveBody(flatSplit, FrameOntoFrame(laid, folded), plain, &movedSplit);
    if (FAILED(status) || !movedSplit) return FAILED(status) ? status : E_FAIL;
    SetBodyName(movedSplit, "Move Unfold Split Neutral Body");
    QRVListPtrQRVCell keep;
    GetBorderEdges(moved, keep);
    QRVBody* cut = nullptr;
    status = SplitSurf(moved, movedSplit, keep, 0, QRVBodyFreezeOff, localData, &cut);
    if (FAILED(status) || !cut) return FAILED(status) ? status : E_FAIL;
    SetBodyName(cut, "Unfold Shape Support Body");
    moved = cut;
  }
  // The restored support moved into place: its edges on the bend's side, between the ends of the
  // support's edges there, bound the bend's face.
  QRVListPtrQRVCell restoredSide;
  if (flatRestore && flatInside) {
    QRVTopData plain(configuration, nullptr);
    QRVBody *placedRestore = nullptr, *placedInside = nullptr, *restoredBoundary = nullptr;
    status = CreateMoveBody(flatRestore, FrameOntoFrame(laid, folded), plain, &placedRestore);
    if (SUCCEEDED(status) && placedRestore)
      status = CreateMoveBody(flatInside, FrameOntoFrame(laid, folded), plain, &placedInside);
    if (SUCCEEDED(status) && placedInside)
      status = CreateBoundary(placedInside, nullptr, nullptr, plain, &restoredBoundary);
    if (FAILED(status) || !placedRestore || !placedInside || !restoredBoundary)
      return FAILED(status) ? status : E_FAIL;
    SetBodyName(placedRestore, "Unfold Shape Restore Support Body");
    SetBodyName(placedInside, "Inside Unfold Shape Restore Support Body");
    SetBodyName(restoredBoundary, "Boundary Unfold Shape Restore Support Body");
    QRVListPtrQRVCell ends;
    for (QRVCell* edge : neutralCommon)
      if (QRVCell* image = imageIn(local.get(), QRVTypeCode::Edge, edge, moved))
        for (QRVCell* vertex : image->GetAllCells(0)) ends.Append(vertex);
    const auto atEnds = [&](QRVVertex* vertex) {
      for (QRVCell* end : ends)
        if (IsSamePoint(vertex, static_cast<QRVVertex*>(end))) return true;
      return false;
    };
    for (QRVCell* cell : restoredBoundary->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (atEnds(edge->GetVertex(QRVEdge::Start)) && atEnds(edge->GetVertex(QRVEdge::End)))
        restoredSide.Append(edge);
    }
  }

  // The bend's own face, when the faces the support sits beside are the bend's: rebuilt flat between
  // the side of the laid bend and the support's edges on it, at the support's neutral level, so that the
  // two make one shell; it takes the laid bend's place.
  QRVBody* toBack = moved;
  QRVBody* bendFace = nullptr;
  if (withBendFace) {
    QRVListPtrQRVCell supportSide = restoredSide;
    if (supportSide.IsEmpty())
      for (QRVCell* edge : neutralCommon)
        if (QRVCell* image = imageIn(local.get(), QRVTypeCode::Edge, edge, moved);
            image && !supportSide.Contains(image))
          supportSide.Append(image);
    status =
        BuildUnfoldedBendFace(localData, folded, offset, transformed, moved, supportSide, ruled, bendFace);
    if (FAILED(status) || !bendFace) return FAILED(status) ? status : E_FAIL;
    SetBodyName(bendFace, "Unfold Bend Body");
    QRVBody* joined = nullptr;
    status = CreateNewAssembleBodies({moved, bendFace}, localData, &joined);
    if (FAILED(status) || !joined) return FAILED(status) ? status : E_FAIL;
    SetBodyName(joined, "Unfold Support And Bend Body");
    toBack = joined;
  }

  // Back to the skin, and the journal of the development.
  QRVBody* back = nullptr;
  status = CreateThickBody(toBack, -offset, 1, localData, &back);
  if (FAILED(status) || !back) return FAILED(status) ? status : E_FAIL;
  if (bendFace) {
    // The laid bend's faces and border edges lead to the rebuilt face and its edges at the same places.
    QRVListPtrQRVCell faces;
    for (QRVCell* face : bendFace->GetAllCells(2))
      if (QRVCell* image = imageIn(local.get(), QRVTypeCode::Face, face, back);
          image && !faces.Contains(image))
        faces.Append(image);
    if (faces.IsEmpty()) return E_FAIL;
    QRVListPtrQRVGeometry images;
    for (QRVCell* face : faces) images.Append(face);
    for (QRVCell* face : transformed->GetAllCells(2))
      local->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{face}, images);
    QRVListPtrQRVCell border, edgesOnFace;
    GetBorderEdges(transformed, border);
    for (QRVCell* face : faces) edgesOnFace.Append(face->GetAllCells(1));
    for (QRVCell* edge : border)
      if (QRVEdge* image = FindEdgeWithSameEnds(edge, edgesOnFace))
        local->Report(QRVKBWJournal::Modification, edge, image);
  }
  if (journal) journal->InsertJournal(DuplicateJournal(local.get()));
  if (QRVKBWJournalList* target = topData.GetJournal()) {
    target->InsertJournal(DuplicateJournal(local.get()));
    SetBodyName(supportBody, "Body To Unfold");
    ReportUnfoldFaces(target, local.get(), supportBody, back);
  }
  result = back;

  // Next support: the faces of the body across the support's edges that are neither support, bend nor
  // left aside, developed after it as it was developed after the bend.
  QRVListPtrQRVCell nextFaces;
  for (QRVCell* face : supports)
    for (QRVCell* edge : face->GetAllCells(1)) {
      QRVListPtrQRVFace across;
      bodyTool.GetBoundingFaces(edge, across);
      for (QRVFace* other : across)
        if (!supports.Contains(other) && !ruled.Contains(other) && !remaining.Contains(other) &&
            !nextFaces.Contains(other))
          nextFaces.Append(other);
    }
  if (nextFaces.IsEmpty()) return S_OK;
  QRVBody* nextSupport = OrientedBody(nextFaces, body);
  if (!nextSupport) return E_FAIL;
  SetBodyName(nextSupport, "Ruled Support Body");
  QRVBody* nextNeutral = nullptr;
  {
    QRVTopData plain(configuration, nullptr);
    status = CreateThickBody(nextSupport, GetNeutralOffset(nextFaces), 1, plain, &nextNeutral);
  }
  if (FAILED(status) || !nextNeutral) return FAILED(status) ? status : E_FAIL;
  SetBodyName(nextNeutral, "Next Neutral RuledBody");
  QRVBody *nextResult = nullptr, *further = nullptr;
  status = UnfoldRuledSupport(topData, journal, first, second, nullBend, edges, supports, {}, nextFaces,
                              remaining, body, back, nextSupport, nextNeutral, 0, nextResult, further);
  if (FAILED(status)) return status;
  if (!nextResult) return E_FAIL;
  if (further) {
    QRVBody* merged = nullptr;
    QRVTopData plain(configuration, nullptr);
    status = CreateNewAssembleBodies({nextResult, further}, plain, &merged);
    if (FAILED(status) || !merged) return FAILED(status) ? status : E_FAIL;
    nextResult = merged;
  }
  SetBodyName(nextResult, "Unfold Support Before NextBody");
  next = nextResult;
  return S_OK;
}
