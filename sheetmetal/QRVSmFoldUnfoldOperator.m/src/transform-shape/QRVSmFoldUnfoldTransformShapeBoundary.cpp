// The boundary mapping of a bend that no analytic map carries: the neutral-bodies operator gives the
// neutral fibre of the bend folded and flat with the wire between the bend and its support, a flange map
// is made from them, and the boundary of the bend is carried onto the flat fibre, which it cuts out.
#include <memory>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmMapFlangeData.h"

// Cuts the flat or folded shape of a bend out of a reference surface and supplies the bodies and
// maps that this needs. Control enters at UnfoldByDevelop, which takes the faces that are not
// ruled domain by domain; UnfoldByNeutralBodies then builds the flange map for one domain and
// passes it to TransformBoundary, which maps the border, splits the surface and has
// DisconnectByInsideEdges cut along the inner edges. The steps are tied together by the journal: a
// later step finds the images of a cell only if the earlier one reported into the same journal.
// _mapMode sets the direction of the map runs and _neutralLength the thickening.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::TransformBoundary(QRVTopData& topData,
                                                                 QRVIMapTransformation* transformation,
                                                                 QRVBody* body, unsigned char insideEdges,
                                                                 unsigned char keepNeutral,
                                                                 QRVBody*& result) {
  result = nullptr;
  if (!transformation || !body) return E_FAIL;
  QRVBody* boundary = nullptr;
  HRESULT status = CreateBoundary(body, nullptr, nullptr, topData, &boundary);
  if (FAILED(status) || !boundary) return FAILED(status) ? status : E_FAIL;
  SetBodyName(boundary, "Boundary Body");

  // The map reads the body as the container of what it carries; the target is the reference surface of
  // the side the run goes to.
  const QRVIMapForeign_var foreign(transformation);
  int sourceFlag = 0, targetFlag = 0;
  QRVBody* source = foreign ? foreign->GetContainerOfSuportingCell(&sourceFlag) : nullptr;
  // The map is borrowed with another container for the length of this call. Each return below this
  // line goes through restore first, which puts the former container back with its flag.
  if (foreign) foreign->SetContainerOfSuportingCell(body, sourceFlag);
  QRVBody* target = foreign ? foreign->GetTargetOfPoseSur(&targetFlag) : nullptr;
  QRVBody* surface = target;
  if (foreign)
    if (auto* data = dynamic_cast<QRVSmMapFlangeData*>(foreign->GetForeignData())) {
      QRVBody *folded = nullptr, *flat = nullptr;
      data->GetRefSurfaces(folded, flat);
      // A map without flange data keeps its own target as the surface to split. With flange data
      // the target may be the wrong side: UnfoldByNeutralBodies sets the flat fibre as target, so
      // a run in UnfoldToFoldMode has to take the folded one from the data.
      surface = _mapMode == UnfoldToFoldMode ? folded : flat;
    }
  const auto restore = [&] {
    if (foreign) foreign->SetContainerOfSuportingCell(source, sourceFlag);
  };

  QRVBody* transformed = nullptr;
  status = RunMapTransformation(transformation, boundary, topData, _mapMode, transformed);
  // A transformation that is not a foreign map leaves the surface null and ends here. A success
  // status without a body is turned into E_FAIL, so that a caller can rely on the status alone.
  if (FAILED(status) || !transformed || !surface) {
    restore();
    return FAILED(status) ? status : E_FAIL;
  }
  SetBodyName(transformed, "Transform Boundary Body");

  QRVBody* split = nullptr;
  status = SplitSurf(surface, transformed, {}, 0, QRVBodyFreezeOff, topData, &split);
  if (FAILED(status) || !split) {
    restore();
    return FAILED(status) ? status : E_FAIL;
  }

  if (insideEdges) {
    QRVListPtrQRVCell border, inside;
    GetBorderEdges(body, border);
    // What is not on the border is inside. Two four-sided faces that share one edge have 7 edges,
    // 6 of them on the border, which leaves 1 to cut along.
    for (QRVCell* edge : body->GetAllCells(1))
      if (!border.Contains(edge)) inside.Append(edge);
    if (!inside.IsEmpty()) {
      QRVBody* wire = OrientedBody(inside, body);
      SetBodyName(wire, "Inside Edges Body");
      QRVBody* mappedInside = nullptr;
      // The inside edges are mapped in a run of their own, as the boundary mapped above does not
      // carry them. The run needs the body as the map's container, so it has to come before the
      // restore. If it fails, the shell is kept uncut and the method goes on.
      if (wire && SUCCEEDED(RunMapTransformation(transformation, wire, topData, _mapMode, mappedInside)) &&
          mappedInside) {
        SetBodyName(split, "Befire Disconnect Inside Body");
        QRVBody* disconnected = nullptr;
        // Its outcome is not read: a shell that no inside edge cuts stays as it is.
        DisconnectByInsideEdges(topData, body, inside, split, mappedInside, disconnected);
        if (disconnected) split = disconnected;
      }
    }
  }
  restore();

  if (keepNeutral) {
    // The neutral shell is handed back as it is when the caller still has to carry it through a
    // develop map; that caller thickens it afterwards with the same arguments as below.
    result = split;
  } else {
    SetBodyName(split, "Neutral Unfold AeroBody");
    status = CreateThickBody(split, -_neutralLength, 1, topData, &result);
    if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  }
  // Every face of the bend leads to the face that the images of its boundary edges bound.
  if (QRVKBWJournalList* journal = topData.GetJournal())
    AddNeutralBoundaryOrders(body, boundary, result, journal);
  return S_OK;
}

// The shell cut along the images of the edges inside the body, loop by loop; the last shell cut is the
// result, and a loop whose cut fails leaves the shell as it was.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::DisconnectByInsideEdges(QRVTopData& topData, QRVBody* body,
                                                                       const QRVListPtrQRVCell& inside,
                                                                       QRVBody* shell, QRVBody* mappedInside,
                                                                       QRVBody*& result) {
  result = nullptr;
  if (!body || !shell || !mappedInside) return E_FAIL;
  QRVKBWJournalList* journal = topData.GetJournal();
  // An edge between two faces turns up in a loop of each. The first loop that meets it takes it
  // and the second skips it, so the same cut is not made twice.
  QRVListPtrQRVCell used;
  QRVBody* current = shell;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    for (QRVDomain* loop : face->GetBoundingDomains()) {
      QRVListPtrQRVCell images;
      for (QRVCell* edge : loop->GetAllCells(1)) {
        if (!inside.Contains(edge) || used.Contains(edge)) continue;
        used.Append(edge);
        QRVListPtrQRVCell found;
        // Relies on the run that made the mapped wire having reported into this journal. Without a
        // journal no image is found, no cut is made and the shell comes back unchanged.
        if (journal) FindNewCell(journal, QRVTypeCode::Edge, edge, found);
        // The journal may lead an edge to images in other bodies too; those outside the mapped
        // wire could not be oriented within it.
        for (QRVCell* image : found)
          if (image->BelongsTo(mappedInside) && !images.Contains(image)) images.Append(image);
      }
      if (images.IsEmpty()) continue;
      QRVBody* wire = OrientedBody(images, mappedInside);
      if (!wire) continue;
      SetBodyName(wire, "Disconnect Body");
      QRVBody* disconnected = nullptr;
      // Each cut starts from the outcome of the one before, so the cuts add up in one shell.
      if (SUCCEEDED(CreateDisconnect(current, wire, topData, &disconnected)) && disconnected) {
        SetBodyName(disconnected, "Disconnected Body");
        current = disconnected;
      }
    }
  }
  result = current;
  return S_OK;
}

// The body extrapolated across the edges by the length and split again along them: the edges' faces
// lead to what they bound.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::SplitExtrapolatedBody(QRVTopData& topData,
                                                                     const QRVListPtrQRVCell& edges,
                                                                     QRVBody* body, double length,
                                                                     QRVBody*& result) {
  result = nullptr;
  if (!body || edges.IsEmpty()) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The steps report into a journal of their own. The early returns below drop it with its
  // records; once the split has run it is handed over to the caller's journal.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVBody* extrapolated = nullptr;
  HRESULT status = CreateExtrapolBody(body, edges, length, ExtrapolStandard, 0, localData, &extrapolated);
  if (FAILED(status) || !extrapolated) return FAILED(status) ? status : E_FAIL;
  SetBodyName(extrapolated, "Full Extrapol Body");
  // The cutting wire is made from the edges of the body as it was before the extrapolation, so the
  // cut runs where the body used to end.
  QRVBody* wire = OrientedBody(edges, body);
  if (!wire) return E_FAIL;
  SetBodyName(wire, "Split Body");
  const QRVSmBody tool(body, configuration);
  for (QRVCell* edge : edges) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(edge, around);
    QRVListPtrQRVGeometry images;
    for (QRVCell* face : around) images.Append(face);
    local->ReportDeletion(edge);
    if (!images.IsEmpty()) local->Report(QRVKBWJournal::Modification, {edge}, images);
  }
  // Both sides of the cut stay: the vertices of the extrapolated body select every region.
  status =
      SplitSurf(extrapolated, wire, extrapolated->GetAllCells(0), 0, QRVBodyFreezeOff, localData, &result);
  // The release passes ownership to the caller's journal, and it comes before the status test, so
  // the records of a failed split are handed over as well. With no journal to take it, the local
  // one is freed on return.
  if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
  if (FAILED(status) || !result) return FAILED(status) ? status : E_FAIL;
  return S_OK;
}

// 1 when the edge runs as the edge of the wire body nearest to its middle (with that edge's sense in the
// body), -1 when it runs against it.
int QRVSmFoldUnfoldTransformShapeOperator::GetRunningSense(QRVCell* cell, QRVBody* wire) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge || !wire) return 1;
  const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
  // This is the middle of the chord, not of the curve; the candidates are measured in the same
  // way, so the distances compare like with like.
  const QRVMathPoint middle = start + 0.5 * (end - start);
  const QRVSmBody tool(wire, GetSoftwareConfiguration());
  QRVEdge* nearest = nullptr;
  double best = 0.0;
  for (QRVCell* candidate : wire->GetAllCells(1)) {
    auto* other = dynamic_cast<QRVEdge*>(candidate);
    if (!other) continue;
    const QRVMathPoint a = other->GetPointAt(QRVEdge::Start), b = other->GetPointAt(QRVEdge::End);
    const double distance = middle.DistanceTo(a + 0.5 * (b - a));
    // The null test lets the first candidate in whatever the start value of best is. On equal
    // distances the earlier edge stays.
    if (!nearest || distance < best) nearest = other, best = distance;
  }
  if (!nearest) return 1;
  short orientation = 1;
  // An orientation that cannot be read, or that is 0, counts as 1; a factor of 0 would wipe out
  // the direction and with it the test below.
  if (FAILED(tool.GetCellOrientation(nearest, orientation)) || orientation == 0) orientation = 1;
  const QRVMathVector along =
      double(orientation) * (nearest->GetPointAt(QRVEdge::End) - nearest->GetPointAt(QRVEdge::Start));
  // For an edge from (0,0) to (10,0) and a nearest edge from (10,1) to (0,1) with orientation 1,
  // the product is -100 and the answer -1; with orientation -1 it is 100 and the answer 1. A
  // product of 0, as for a closed edge whose chord has no length, gives 1.
  return along * (end - start) < 0 ? -1 : 1;
}

// Works along two roads. With a develop map, the boundary is mapped onto the operator's flat
// fibre, and the resulting shell is developed and then thickened. Without one, the already
// unfolded neutral body takes the place of the flat fibre, and TransformBoundary thickens the
// result itself.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldByNeutralBodies(
    QRVTopData& topData, QRVIMapTransformation* develop, QRVKBWJournalList* journal,
    QRVKBWJournalList* /*secondJournal*/, const QRVListPtrQRVCell& ruledFaces,
    const QRVListPtrQRVCell& otherFaces, QRVBody* body, QRVBody* bodyToMap, QRVBody* unfoldedNeutral,
    QRVBody*& result) {
  result = nullptr;
  if (!body || !bodyToMap) return E_FAIL;
  QRVListPtrQRVCell foldEdges;
  GetCommonEdges(ruledFaces, otherFaces, foldEdges);

  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  QRVBody *foldNeutral = nullptr, *flatNeutral = nullptr, *foldCurves = nullptr;
  // The border edges are left to the operator, which takes those that the two lists share.
  HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        QRVSmCreateNeutralBodiesOperator neutral(GetFactory(), localData, body, _neutralLength, ruledFaces,
                                                 otherFaces, QRVListPtrQRVCell());
        if (!neutral.Run()) {
          QRVError* error = neutral.GetError();
          return error ? QRVSmNamed(E_FAIL, error->GetMsgKey(), QRV_HERE) : E_FAIL;
        }
        foldNeutral = neutral.GetResult();
        flatNeutral = neutral.GetFlatNeutralBody();
        foldCurves = neutral.GetRefWireBody();
        // The operator is local to this lambda, so its three bodies are fetched here; the steps
        // below need them all, and one missing counts as failure.
        return foldNeutral && flatNeutral && foldCurves ? S_OK : E_FAIL;
      },
      QRV_HERE);
  if (FAILED(status)) return status;
  SetBodyName(foldNeutral, "pFoldNeutralBody");
  SetBodyName(flatNeutral, "Flat Neutral Body");
  SetBodyName(foldCurves, " Fold Curves Body");

  // With a develop map the same curves serve as reference on both sides; the other road replaces
  // them by their unfolded counterparts.
  QRVBody* unfoldedCurves = foldCurves;
  if (!develop) {
    // The flat fibre is the unfolded one, carried across its fold edges and cut again along them.
    if (!unfoldedNeutral) return E_FAIL;
    QRVListPtrQRVCell images;
    for (QRVCell* edge : foldEdges) {
      QRVListPtrQRVCell found;
      // The caller's journal is asked here, as the local one knows nothing of how the unfolded
      // neutral body was made. With no journal or no image the list stays empty, and
      // SplitExtrapolatedBody refuses an empty list.
      if (journal) FindNewCell(journal, QRVTypeCode::Edge, edge, found);
      for (QRVCell* image : found)
        if (image->BelongsTo(unfoldedNeutral) && !images.Contains(image)) images.Append(image);
    }
    QRVBody* unfolded = nullptr;
    status = SplitExtrapolatedBody(localData, images, unfoldedNeutral, GetBodyScale(body), unfolded);
    if (FAILED(status) || !unfolded) return FAILED(status) ? status : E_FAIL;
    SetBodyName(unfolded, "Unfold Neutral Body");
    flatNeutral = unfolded;
    QRVListPtrQRVCell curves;
    for (QRVCell* image : images) {
      QRVListPtrQRVCell found;
      // The extrapolation and split made new edges, so the images are followed once more, now
      // through the local journal that SplitExtrapolatedBody has just filled.
      FindNewCell(local.get(), QRVTypeCode::Edge, image, found);
      for (QRVCell* edge : found)
        if (edge->BelongsTo(unfolded) && !curves.Contains(edge)) curves.Append(edge);
    }
    // Each unfolded curve runs as the folded reference curve nearest to it, which the map pairs it with.
    QRVRawCollint senses;
    // The senses are matched to the curves by position, so one has to be appended for each curve,
    // in the same order.
    for (QRVCell* curve : curves) senses.Append(GetRunningSense(curve, foldCurves));
    QRVSmBody tool(unfolded, configuration);
    if (curves.IsEmpty() || FAILED(tool.CreateBody(curves, senses, unfoldedCurves)) || !unfoldedCurves)
      return E_FAIL;
  }

  const QRVIMapFactory_var maps = CreateMapFactory();
  if (!maps) return E_FAIL;
  auto* data = new QRVSmMapFlangeData(GetFactory());
  const QRVIMapForeign_var map = maps->CreateForeignMap(data);
  if (!map) {
    delete data;  // no map took it
    return E_FAIL;
  }
  // The data is filled through the raw pointer after the map has taken it, and before
  // TransformBoundary reads the reference surfaces back from it.
  data->SetRefCurves(foldCurves, unfoldedCurves);
  data->SetRefSurfaces(foldNeutral, flatNeutral);
  map->SetContainerOfSuportingCell(body);
  map->SetTargetOfPoseSur(flatNeutral);
  // The reach grows with the neutral length: a resolution of 0.001 and a length of 0.5 give 2 *
  // 0.501 = 1.002.
  map->SetMaxDistance(2.0 * (GetResolution() + _neutralLength));

  QRVBody* mapped = nullptr;
  status = TransformBoundary(localData, map.Get(), bodyToMap, 1, develop ? 1 : 0, mapped);
  if (SUCCEEDED(status) && mapped && develop) {
    SetBodyName(mapped, "Unfold Aero Body");
    QRVBody* carried = nullptr;
    status = RunMapTransformation(develop, mapped, localData, _mapMode, carried);
    if (SUCCEEDED(status) && carried) {
      SetBodyName(carried, "Neutral Transformed Body");
      status = CreateThickBody(carried, -_neutralLength, 1, localData, &mapped);
    }
    if (SUCCEEDED(status) && !mapped) status = E_FAIL;
  }
  // Handed over before the status is tested, so the caller's journal also receives the records of
  // a failed mapping. The returns further up leave it without them.
  if (QRVKBWJournalList* own = topData.GetJournal()) own->InsertJournal(local.release());
  if (FAILED(status)) return status;
  if (!mapped) return E_FAIL;
  result = mapped;
  return S_OK;
}

// Appends one unfolded body to the results for each connected domain of the other faces. A failure
// stops the loop, and the bodies appended before it stay in the list.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::UnfoldByDevelop(
    QRVTopData& topData, QRVIMapTransformation* develop, QRVKBWJournalList* journal,
    QRVKBWJournalList* secondJournal, const QRVListPtrQRVCell& ruledFaces,
    const QRVListPtrQRVCell& otherFaces, QRVBody* body, QRVBody* unfoldedNeutral,
    QRVListPtrQRVBody& results) {
  QRVBody* others = OrientedBody(otherFaces, body);
  if (!others) return E_FAIL;
  SetBodyName(others, "No Ruled Face Body");
  const unsigned char developMode = IsUnfoldByDevelop();
  const auto unfoldOne = [&](QRVBody* domainBody, const QRVListPtrQRVCell& faces, QRVBody* within) {
    QRVBody* one = nullptr;
    // Either the neutral body is sent straight through the develop map, or the domain goes by way
    // of the neutral bodies, with the ruled faces as its bend.
    const HRESULT status = developMode
                               ? TransformNeutralBody(topData, develop, domainBody, one)
                               : UnfoldByNeutralBodies(topData, develop, journal, secondJournal, ruledFaces,
                                                       faces, within, domainBody, unfoldedNeutral, one);
    if (FAILED(status)) return status;
    if (!one) return E_FAIL;
    results.Append(one);
    return S_OK;
  };
  // A single domain needs no reduced body: the whole body serves as its surroundings.
  if (others->GetDomainCount() < 2) return unfoldOne(others, otherFaces, body);
  for (QRVDomain* domain : others->GetDomains()) {
    const QRVListPtrQRVCell faces = domain->GetAllCells(2);
    QRVBody* domainBody = OrientedBody(faces, body);
    if (!domainBody) return E_FAIL;
    SetBodyName(domainBody, "No Ruled Face Body");
    // The list starts afresh from the ruled faces for each domain. With flanges on both sides of a
    // bend there are two domains, and each is unfolded in a body of the bend and its own flange,
    // so the other flange's fold edges play no part.
    QRVListPtrQRVCell withRuled = ruledFaces;
    withRuled.Append(faces);
    QRVBody* within = OrientedBody(withRuled, body);
    if (!within) return E_FAIL;
    SetBodyName(within, "Body To Transform");
    const HRESULT status = unfoldOne(domainBody, faces, within);
    if (FAILED(status)) return status;
  }
  return S_OK;
}
