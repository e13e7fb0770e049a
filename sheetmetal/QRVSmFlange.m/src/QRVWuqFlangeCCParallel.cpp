// The parallel road of the characteristic curves: the junction of the flange with its support, moved at
// a constant distance on the support's skin, extended across the junction, or on the extracted skin of
// the whole part for a technological process; a parallel that stops short of the skin's border is
// extended up to it.
#include <cmath>
#include <limits>
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSkinExtrapol.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopConvert.h"
#include "QRVTopDomains.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopParallel.h"
#include "QRVVertex.h"
#include "QRVWuqFlangeCCBuildOperator.h"
#include "QRVWuq_TopoParallel.h"

namespace {

// The level from which a direction along the junction is looked for again further round the face.
constexpr short DirectionAgainLevel = 337;
// The level from which a parallel may be extended up to the bend face when the skin's border fails.
constexpr short BendFaceLimitLevel = 349;

// Takes the error object that belongs to a failed code, if there is one, and flushes it. The
// protected calls below end with it, since they report failure through their own return code.
void Release(HRESULT code) {
  if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
}

// Serves to take a skin's faces out of a local journal before it joins the run journal. A null
// body gives an empty list.
QRVListPtrQRVGeometry FacesOf(const QRVBody_var& body) {
  QRVListPtrQRVGeometry faces;
  if (body)
    for (QRVCell* face : body->GetAllCells(2)) faces.Append(face);
  return faces;
}

// A free end of a wire that lies on nothing of the skin.
QRVVertex* LooseEnd(QRVWire& wire, const QRVBody& skin) {
  // The start is looked at before the end, so when both are loose the start is returned. A vertex
  // counts as held if it is a cell of the skin or if some cell of the skin carries it.
  QRVVertex *start = nullptr, *end = nullptr;
  wire.GetExtremities(start, end);
  for (QRVVertex* vertex : {start, end})
    if (vertex && !vertex->BelongsTo(&skin) && vertex->GetCarriers(&skin).IsEmpty()) return vertex;
  return nullptr;
}

}  // namespace

// Moves the junction by the distance, one wire at a time, and gathers the pieces in one body. The
// direction comes from the flange faces, and reverse turns it round. Both mould lines come through
// here with the same extension rule, and a run journal must exist.
HRESULT QRVWuqFlangeCCBuildOperator::BuildParallelCurve(double distance, double extension, bool reverse,
                                                        QRVBody_var& curve) {
  curve = nullptr;
  if (!_factory || !_runJournal) return E_FAIL;
  int side = 0;
  if (const HRESULT code = RetrieveFaceTypeForCC(side); FAILED(code)) return code;
  QRVListPtrQRVCell junction, flangeAt, other, supportAt;
  if (const HRESULT code = SortFacesFromResult(side, junction, flangeAt, other, supportAt); FAILED(code))
    return code;
  QRVBody_var wires;
  if (const HRESULT code = CreateBodyFromCells(junction, wires); FAILED(code)) return code;
  Scratch(wires.Get());
  // When the sorting found no bend face at the junction, as for a sharp flange, the wall faces
  // give the direction instead.
  const QRVListPtrQRVCell& orientationFaces = flangeAt.IsEmpty() ? other : flangeAt;

  QRVSmBody result(_resultSupport.Get(), _configuration.Get());
  QRVBody* skin = nullptr;
  if (FAILED(result.CreateOrientedBody(supportAt, skin)) || !skin) return E_FAIL;
  Scratch(skin);
  QRVBody_var extracted;
  // For a technological process the parallel is laid on a skin extracted from the whole part. The
  // extraction writes to a journal of its own that is thrown away, so its reports do not reach the
  // run journal. Side 1 asks for sense 1, side 2 for sense -1.
  if (_forTechProcess) {
    QRVKBWJournalList quiet(_configuration.Get());
    const QRVTopData data(_configuration.Get(), &quiet);
    QRVBody* made = nullptr;
    double first = 0, second = 0;
    const HRESULT code = QRVSmExtractTools::Extract2DBody(
        _resultSupport.Get(), _factory.Get(), side == 1 ? 1 : -1, _thickness, data, made, first, second);
    if (FAILED(code) || !made) return FAILED(code) ? code : E_FAIL;
    extracted = Scratch(made);
  }
  QRVBody_var extended;
  if (const HRESULT code = ExtrapolateBody(skin, junction, extension, extended); FAILED(code)) return code;

  QRVBody* made = nullptr;
  // Each wire of the junction gets its own direction and side, because two separate stretches need
  // not run the same way. A wire that fails is left out, and the method fails if none gives a
  // parallel.
  for (QRVDomain* domain : wires->GetDomains()) {
    if (!domain || domain->GetDimension() != 1) continue;
    QRVBody_var single;
    if (FAILED(CreateBodyFromCells(domain->GetAllCells(1), single))) continue;
    QRVMathDirection direction(1, 0, 0);
    QRVBody_var vertex;
    HRESULT code = GetDirectionAndVertexForParallel(single, orientationFaces, direction, vertex);
    // The reversal comes before the side is computed, so it acts through the orientation and the
    // distance keeps its sign.
    if (SUCCEEDED(code) && reverse) direction = -direction;
    // The side is read against the normal of the skin that the parallel is laid on, so that the two
    // skins' senses cannot disagree.
    const QRVBody_var& support = extracted ? extracted : extended;
    short orientation = 1;
    QRVTopData data = RunData();
    if (SUCCEEDED(code))
      code = QRVWuq_TopoParallel::ComputeOrientationFromDir(_factory, &data, single, support, vertex,
                                                            direction, orientation);
    QRVBody_var parallel;
    if (SUCCEEDED(code))
      code = ComputeParallel(single, support, distance, orientation, parallel, !!extracted);
    if (SUCCEEDED(code) && parallel) {
      // The result body is made with the first parallel that succeeds. A null pointer after the
      // loop therefore means that no wire gave one, and there is nothing to remove.
      if (!made) made = _factory->CreateBody(1, "Unknown");
      for (QRVDomain* piece : parallel->GetDomains())
        if (piece) made->AddDomain(*piece);
      _factory->Remove(parallel.Get(), 0);
    }
    _factory->Remove(single.Get(), 0);
  }
  if (!made) return E_FAIL;
  if (!made->GetDomainCount()) {
    _factory->Remove(made, 1);
    return E_FAIL;
  }
  // The body is completed once, after the last wire has been added, and before the journal is
  // rewritten against its cells.
  made->Completed();
  curve = made;
  RewriteRunJournal(curve);
  return S_OK;
}

// Extends the skin across the given edges by the given length, without a journal. The extended
// body is scratch, so the caller must not remove it. Cells that are not edges are ignored.
HRESULT QRVWuqFlangeCCBuildOperator::ExtrapolateBody(const QRVBody_var& skin, const QRVListPtrQRVCell& edges,
                                                     double length, QRVBody_var& extended) {
  extended = nullptr;
  if (!_factory || !skin) return E_FAIL;
  QRVListPtrQRVEdge pushed;
  for (QRVCell* cell : edges)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) pushed.Append(edge);
  const QRVTopData quiet(_configuration.Get(), nullptr);
  // The first pass leaves the propagation mode as the operator has it, and the second turns it
  // off. With two passes at most, an edge set that cannot be propagated still has a chance.
  for (const int propagation : {1, 0}) {
    const HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          const std::unique_ptr<QRVSkinExtrapol> extrapolation(
              QRVCreateSkinExtrapol(_factory.Get(), &quiet, skin.Get()));
          if (!extrapolation) return E_FAIL;
          extrapolation->Append(pushed, length);
          extrapolation->SetExtremitiesMode(1);
          if (propagation == 0) extrapolation->SetPropagationMode(0);
          extrapolation->Run();
          extended = extrapolation->GetResult();
          return extended ? S_OK : E_FAIL;
        },
        QRV_HERE);
    // The result decides here, not the return code: the captured body is null when the operator
    // was not made, threw before giving its result, or gave none.
    if (extended) {
      Scratch(extended.Get());
      return S_OK;
    }
    // Only a thrown error earns a second try.
    const bool thrown = QRVError::QRVGetLastError(code) != nullptr;
    // The error is looked up for the test above before it is flushed. A pass that merely gave no
    // body ends the loop, since only a thrown error leads to the second pass.
    Release(code);
    if (!thrown) break;
  }
  return E_FAIL;
}

// Finds which way the flange lies from the junction: the first edge of the wire, one of its
// vertices, the flange face beside that edge, then another edge of the face at the vertex. The
// tangent of that edge, leaving the vertex, is the direction. The vertex is also returned as a
// scratch body.
HRESULT QRVWuqFlangeCCBuildOperator::GetDirectionAndVertexForParallel(
    const QRVBody_var& wire, const QRVListPtrQRVCell& orientationFaces, QRVMathDirection& direction,
    QRVBody_var& vertexBody) {
  direction = QRVMathDirection(1, 0, 0);
  vertexBody = nullptr;
  if (!wire || !wire->GetDomainCount() || !_resultSupport) return E_FAIL;
  auto* domain = dynamic_cast<QRVEdgeDomain*>(wire->GetDomain(1));
  QRVEdge* edge = domain && domain->GetCellCount() ? domain->GetEdge(1) : nullptr;
  if (!edge) return E_FAIL;
  // The start vertex is preferred and the end is the fallback. The same vertex must serve for the
  // direction and for the returned body, because the side is worked out from the two together.
  QRVVertex* vertex = edge->GetVertex(QRVEdge::Start);
  if (!vertex) vertex = edge->GetVertex(QRVEdge::End);
  if (!vertex) return E_FAIL;

  QRVSmBody result(_resultSupport.Get(), _configuration.Get());
  QRVListPtrQRVFace topBottom, others;
  if (FAILED(result.GetBoundingFaces(edge, topBottom, others))) return E_FAIL;
  QRVFace* face = nullptr;
  // The first bounding face that is in the list is kept. The support face on the other side of the
  // junction is not in it, and would give a direction away from the flange.
  for (QRVFace* candidate : topBottom)
    if (!face && orientationFaces.Contains(candidate)) face = candidate;
  if (!face) return E_FAIL;

  QRVEdge* across = nullptr;
  if (FAILED(GetEdgeForTangentComputation(edge, vertex, face, across)) || !across) return E_FAIL;
  if (const HRESULT code = EvaluateTangent(across, vertex, direction); FAILED(code)) return code;
  // From this level on, the direction found is compared with the junction's own tangent. If the
  // two are parallel the direction says nothing about a side: a product of 1 or -1 gives 0 in the
  // test below, a right angle gives 1.
  if (QRVBendoraTools::GetLevel(_configuration.Get()) >= DirectionAgainLevel) {
    QRVMathDirection along(1, 0, 0);
    if (SUCCEEDED(EvaluateTangent(edge, vertex, along)) &&
        std::abs(std::abs(along * direction) - 1) < QRVGetDefaultTolerance().EpsgForLengthTest()) {
      // The face's edge runs on along the junction: the next edge round the face gives the direction.
      QRVEdge* next = nullptr;
      QRVVertex* far = nullptr;
      // The search moves to the far end of the edge just used and takes the edge after it. If
      // there is none, the first direction stays. If there is one whose tangent cannot be
      // evaluated, the method fails.
      if (SUCCEEDED(FindAnotherEdge(across, vertex, face, next, far)) && next)
        if (const HRESULT code = EvaluateTangent(next, far, direction); FAILED(code)) return code;
    }
  }
  QRVTopData data(_configuration.Get(), nullptr);
  QRVSmTopConvert converter(&data, _factory.Get());
  if (FAILED(converter.CreateBody(vertex, vertexBody)) || !vertexBody) return E_FAIL;
  Scratch(vertexBody.Get());
  return S_OK;
}

// Looks among the edges of the result support at the vertex, leaving out the one the search comes
// from. The first that borders the given face wins at once. If none does, or no face is given, the
// last candidate met is returned.
HRESULT QRVWuqFlangeCCBuildOperator::GetEdgeForTangentComputation(QRVEdge* edge, QRVVertex* vertex,
                                                                  QRVFace* face, QRVEdge*& found) {
  found = nullptr;
  if (!vertex || !_resultSupport) return E_FAIL;
  for (const QRVCellAbove& above : vertex->GetCellsAbove(_resultSupport.Get())) {
    auto* candidate = dynamic_cast<QRVEdge*>(above.cell);
    if (!candidate || candidate == edge) continue;
    found = candidate;
    if (face && candidate->IsBorder(face)) return S_OK;
  }
  return found ? S_OK : E_FAIL;
}

// Gives the tangent at one end of the edge, pointing away from that vertex into the edge. The
// vertex must be an end of the edge, otherwise the call fails and the tangent is left as it was.
HRESULT QRVWuqFlangeCCBuildOperator::EvaluateTangent(QRVEdge* edge, QRVVertex* vertex,
                                                     QRVMathDirection& tangent) {
  if (!edge || !vertex) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  if (vertex != start && vertex != end) return E_FAIL;
  QRVSmBody tool(nullptr, _configuration.Get());
  QRVMathVector along;
  const QRVMathPoint at = edge->GetPointAt(vertex == start ? QRVEdge::Start : QRVEdge::End);
  if (const HRESULT code = tool.EvalTangent(at, edge, along); FAILED(code)) return code;
  // The tangent is turned round at the end vertex. On a straight edge from x = 0 to x = 10 with
  // tangent (1, 0, 0), the start gives (1, 0, 0) and the end (-1, 0, 0).
  if (vertex != start) along = -along;
  // A vector of almost no length has no direction, so it is refused before it is made into one.
  if (along.Norm() < QRVGetDefaultTolerance().EpsgForLengthTest()) return E_FAIL;
  tangent = QRVMathDirection(along);
  return S_OK;
}

// Lays one wire on the support at a constant distance, on the side given by the sign, and may then
// extend it to the skin's border. The caller owns the parallel. Reports go to a local journal that
// joins the run journal on success.
HRESULT QRVWuqFlangeCCBuildOperator::ComputeParallel(const QRVBody_var& wire, const QRVBody_var& support,
                                                     double distance, short side, QRVBody_var& parallel,
                                                     bool extrapolate) {
  parallel = nullptr;
  if (!_factory || !wire || !support || !_runJournal) return E_FAIL;
  // The law is constant by pieces between bounds that run from minus to plus infinity, with the
  // same distance at both. For a distance of 5 it is 5 wherever along the wire it is evaluated.
  const double bounds[2] = {-std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity()};
  const double values[2] = {distance, distance};
  QRVLaw* law =
      QRVLawUtilities(_factory.Get(), _configuration.Get()).CreatePiecewiseConstantLaw(2, bounds, values);
  if (!law) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData data(_configuration.Get(), local.get());
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVDistanceTool> tool(
            QRVCreateTopGeodesicDistanceTool(_factory.Get(), &data, side, law));
        const std::unique_ptr<QRVTopParallel> op(
            QRVCreateTopParallel(_factory.Get(), &data, wire.Get(), support.Get(), tool.get()));
        if (!op) return E_FAIL;
        op->Run();
        parallel = op->GetResult();
        return parallel ? S_OK : E_FAIL;
      },
      QRV_HERE);
  Release(code);
  // The law goes after the protected block has ended. The distance tool made from it is destroyed
  // on leaving that block, even when the operator throws.
  _factory->Remove(law);
  local->ForgetObjects(FacesOf(support));
  // On failure the local journal is destroyed here with its owner, so a parallel that was not made
  // leaves no report in the run.
  if (!parallel) return E_FAIL;
  // The reports must be in the run journal before the extension starts, because
  // ExtrapolParallelIfNecessary searches that journal for the origin of a loose end.
  _runJournal->InsertJournal(local.release());
  if (extrapolate) {
    QRVBody_var longer = parallel;
    // The extension is optional: if it fails or changes nothing, the parallel as first made is
    // kept and the method still succeeds. A different body means that an end was extended, and the
    // shorter one is then removed.
    if (SUCCEEDED(ExtrapolParallelIfNecessary(support, longer)) && longer && longer != parallel) {
      _factory->Remove(parallel.Get(), 0);
      parallel = longer;
    }
  }
  return S_OK;
}

HRESULT QRVWuqFlangeCCBuildOperator::ExtrapolParallelIfNecessary(const QRVBody_var& skin,
                                                                 QRVBody_var& parallel) {
  if (!_factory || !skin || !parallel) return E_FAIL;
  // The border of the skin is computed once and kept for the wires that follow, so successive
  // calls must pass the same skin, as the loop in BuildParallelCurve does. It is scratch and lives
  // as long as the operator.
  if (!_boundary) {
    QRVTopData quiet(_configuration.Get(), nullptr);
    const HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          const std::unique_ptr<QRVTopBoundary> boundary(
              QRVCreateTopBoundary(_factory.Get(), &quiet, skin.Get(), nullptr, nullptr, 0));
          if (!boundary) return E_FAIL;
          boundary->Run();
          _boundary = boundary->GetResult();
          return _boundary ? S_OK : E_FAIL;
        },
        QRV_HERE);
    Release(code);
    if (!_boundary) return E_FAIL;
    Scratch(_boundary.Get());
  }
  bool changed = false;
  // The wires are gathered in a fresh body whether or not they were extended, so that the result
  // is complete. If no wire changed, this body is removed and the caller's parallel is left alone.
  QRVBody* gathered = _factory->CreateBody(1, "Unknown");
  for (QRVDomain* domain : parallel->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVBody_var current;
    if (FAILED(CreateBodyFromCells(wire->GetAllCells(1), current))) continue;
    Scratch(current.Get());
    // Each end is extended at most once.
    QRVListPtrQRVCell tried;
    while (current && current->GetDomainCount()) {
      auto* running = dynamic_cast<QRVWire*>(current->GetDomain(1));
      QRVVertex* loose = running ? LooseEnd(*running, *skin) : nullptr;
      // A wire with both ends on the skin, or one whose loose end has been tried, needs no further
      // work. This test is what ends the loop when the extensions succeed.
      if (!loose || tried.Contains(loose)) break;
      tried.Append(loose);
      QRVListPtrQRVGeometry origins;
      // The run journal tells which vertex the loose end came from. FindLimit uses that ancestor
      // to pick the right border. Without one it fails, and only the bend face can then give a
      // limit.
      _runJournal->FindFirsts(loose, origins);
      QRVVertex* ancestor = nullptr;
      for (QRVGeometry* origin : origins)
        if (!ancestor && origin != loose) ancestor = dynamic_cast<QRVVertex*>(origin);
      QRVBody_var longer;
      // A failed extension is not an error for the wire: the loop stops and the wire is kept as
      // far as it got.
      if (FAILED(ExtrapolateParallel(skin, current, loose, ancestor, longer)) || !longer) break;
      Scratch(longer.Get());
      for (QRVCell* end : longer->GetAllCells(0)) tried.Append(end);
      tried.RemoveValue(nullptr);
      current = longer;
      changed = true;
    }
    for (QRVDomain* kept : current->GetDomains())
      if (kept) gathered->AddDomain(*kept);
  }
  if (!changed) {
    _factory->Remove(gathered, 0);
    return S_OK;
  }
  gathered->Completed();
  parallel = gathered;
  return S_OK;
}

// Extends the wire from the given vertex up to a limit: the skin's border first, then, from the
// bend face level on, the border of the bend face. The second is tried both when there is no first
// limit and when extending to it fails.
HRESULT QRVWuqFlangeCCBuildOperator::ExtrapolateParallel(const QRVBody_var& skin, const QRVBody_var& wire,
                                                         QRVVertex* vertex, QRVVertex* ancestor,
                                                         QRVBody_var& extended) {
  extended = nullptr;
  if (!_factory || !skin || !wire || !vertex) return E_FAIL;
  const bool newer = QRVBendoraTools::GetLevel(_configuration.Get()) >= BendFaceLimitLevel;
  QRVBody_var limit;
  bool onBendFace = false;
  if (FAILED(FindLimit(skin, ancestor, limit)) || !limit) {
    if (!newer || FAILED(FindLimitOnBendFace(skin, wire, limit)) || !limit) return E_FAIL;
    onBendFace = true;
  }
  std::unique_ptr<QRVKBWJournalList> local;
  const auto attempt = [&](const QRVBody_var& upTo) {
    // Each attempt starts a new journal, which replaces that of the attempt before, so the reports
    // of a failed attempt are lost with it.
    local = GetLocalJournal();
    QRVTopData data(_configuration.Get(), local.get());
    const HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          const std::unique_ptr<QRVTopExtrapolWireOpe> op(
              QRVCreateTopExtrapolWireOpe(_factory.Get(), &data, wire.Get(), skin.Get()));
          if (!op) return E_FAIL;
          op->SetExtrapolation(vertex, upTo.Get());
          op->SetContinuityType(2);
          op->Run();
          extended = op->GetResult();
          return extended && extended->GetDomainCount() ? S_OK : E_FAIL;
        },
        QRV_HERE);
    Release(code);
    // The operator may have given a body without domains, which counts as a failure. The pointer
    // is cleared so that the tests after the attempt can go by it alone.
    if (FAILED(code)) extended = nullptr;
  };
  attempt(limit);
  // The flag stops the same limit from being tried twice: if the first attempt already went up to
  // the bend face, there is nothing else to try.
  if (!extended && newer && !onBendFace) {
    QRVBody_var bendLimit;
    if (SUCCEEDED(FindLimitOnBendFace(skin, wire, bendLimit)) && bendLimit) attempt(bendLimit);
  }
  if (!extended) return E_FAIL;

  // The new stretch is made from the end it goes on from.
  local->ForgetObjects(FacesOf(skin));
  for (QRVCell* edge : extended->GetAllCells(1)) {
    QRVListPtrQRVKBWJournal reports;
    local->SearchReportsAbout(edge, reports);
    // An edge with a single report has it rewritten. An edge with none, or with several, keeps its
    // history as it is.
    if (reports.Size() != 1) continue;
    QRVKBWJournalItem* item = reports[1]->CastToReportItem();
    if (!item) continue;
    // The objects made are copied into a list of their own before the item is switched off. They
    // are then reported again as created from the vertex, in place of the origin the item gave.
    const QRVListPtrQRVGeometry lasts = item->GetLastObjs();
    item->SetActiveMode(0);
    for (QRVGeometry* made : lasts) local->ReportCreation(QRVListPtrQRVGeometry{vertex}, made);
  }
  QRVBendoraJournalTools::ChangeItemModification(local.get());
  _runJournal->InsertJournal(local.release());
  return S_OK;
}

// Picks the loop of the skin's border that the ancestor touches: a border edge of the skin at that
// vertex, then the boundary domain that holds the edge. On a skin with a hole, an ancestor on the
// outer border gives the outer loop and not the hole.
HRESULT QRVWuqFlangeCCBuildOperator::FindLimit(const QRVBody_var& skin, QRVVertex* ancestor,
                                               QRVBody_var& limit) {
  limit = nullptr;
  if (!skin || !ancestor || !_boundary) return E_FAIL;
  QRVEdge* border = nullptr;
  for (const QRVCellAbove& above : ancestor->GetCellsAbove(skin.Get()))
    if (!border && above.cell && above.cell->GetDimension() == 1 && above.cell->IsBorder(skin.Get()))
      border = static_cast<QRVEdge*>(above.cell);
  if (!border) return E_FAIL;
  for (QRVDomain* domain : _boundary->GetDomains())
    if (domain && domain->Contains(border)) {
      // The whole loop becomes the limit, not just the edge found, so the extension may meet the
      // border further along.
      if (FAILED(CreateBodyFromCells(domain->GetAllCells(1), limit))) return E_FAIL;
      Scratch(limit.Get());
      return S_OK;
    }
  return E_FAIL;
}

// Takes the face of the skin under the wire and keeps its edges that belong to neither bend
// tangent line. On a four-sided bend face, with one tangent line on each of two opposite edges,
// the two side edges remain as the limit.
HRESULT QRVWuqFlangeCCBuildOperator::FindLimitOnBendFace(const QRVBody_var& skin, const QRVBody_var& wire,
                                                         QRVBody_var& limit) {
  limit = nullptr;
  if (!skin || !wire) return E_FAIL;
  const QRVListPtrQRVCell edges = wire->GetAllCells(1);
  // The wire must consist of a single edge, so that one face can be looked up for it. The first
  // face found among its carriers is used.
  if (edges.Size() != 1) return E_FAIL;
  QRVCell* face = nullptr;
  for (QRVCell* carrier : edges[1]->GetCarriers(skin.Get()))
    if (!face && carrier->GetDimension() == 2) face = carrier;
  if (!face) return E_FAIL;
  QRVListPtrQRVCell support, flange, kept;
  // The return codes are not needed: a line that cannot be found leaves its list empty, and then
  // excludes no edge.
  GetEdgesOfBTLOnSupport(support);
  GetEdgesOfBTLOnFlange(flange);
  for (QRVCell* edge : face->GetAllCells(1))
    if (!support.Contains(edge) && !flange.Contains(edge)) kept.Append(edge);
  if (FAILED(CreateBodyFromCells(kept, limit))) return E_FAIL;
  Scratch(limit.Get());
  // At least one domain of dimension 1 is needed to stop an extension. Otherwise the limit is
  // cleared, and the body already in scratch goes with the operator.
  for (QRVDomain* domain : limit->GetDomains())
    if (domain && domain->GetDimension() == 1) return S_OK;
  limit = nullptr;
  return E_FAIL;
}
