// The joint of one support of the trim by shapes: the shape's bottom and top skins closed by blend faces
// along the parts of their boundaries that do not lie on the sheet, and the cutting edges along which the
// sheet is cut around it: the boundary edges that lie on the sheet and the lateral blend edges at the ends
// of open boundaries.
#include <algorithm>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTrimByShapesOperator.h"
#include "QRVTopFill.h"
#include "QRVTopTools.h"

namespace {

QRVBody* BodyOf(QRVGeoFactory& factory, QRVDomain* domain) {
  QRVBody* body = factory.CreateBody();
  body->AddDomain(*domain);
  return body;
}

double Squared(const QRVMathPoint& a, const QRVMathPoint& b) {
  const QRVMathVector d = b - a;
  return d * d;
}

}  // namespace

QRVListPtrQRVWire QRVSmTrimByShapesOperator::GetWires(const QRVBody* body) const {
  QRVListPtrQRVWire wires;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires;
}

HRESULT QRVSmTrimByShapesOperator::FindClosestWire(QRVWire* wire, const QRVListPtrQRVWire& candidates,
                                                   QRVWire*& closest, int* sense, QRVVertex** matched) const {
  closest = nullptr;
  if (matched) *matched = nullptr;
  if (sense) *sense = 1;
  if (!wire || wire->GetCellCount() == 0) return E_FAIL;
  QRVVertex* first = wire->GetVertex(0);
  const QRVMathPoint origin = first->GetMathPoint();
  double best = 0;
  QRVVertex* bestVertex = nullptr;
  for (QRVWire* candidate : candidates) {
    if (!candidate) continue;
    const int n = candidate->GetCellCount();
    std::vector<QRVVertex*> vertices;
    if (candidate->IsClosed())
      for (int r = 0; r < n; ++r) vertices.push_back(candidate->GetVertex(r));
    else
      vertices = {candidate->GetVertex(0), candidate->GetVertex(n)};
    for (QRVVertex* vertex : vertices) {
      const double distance = Squared(origin, vertex->GetMathPoint());
      if (!bestVertex || distance < best) {
        best = distance;
        bestVertex = vertex;
        closest = candidate;
      }
    }
  }
  if (!closest) return E_FAIL;
  if (matched) *matched = bestVertex;
  if (sense) {
    if (closest->IsClosed()) {
      QRVMathVector along, theirs;
      GetInternalTangent(wire->GetEdge(1), first, along);
      const int r = closest->GetVertexPosition(bestVertex);
      GetInternalTangent(closest->GetEdge(r + 1), bestVertex, theirs);
      *sense = along * theirs > GetResolution() ? 1 : -1;
    } else {
      *sense = bestVertex == closest->GetVertex(closest->GetCellCount()) ? -1 : 1;
    }
  }
  return S_OK;
}

HRESULT QRVSmTrimByShapesOperator::CreateLyingOnEdges(QRVWire* wire, QRVListPtrQRVSmLyingOnEdge& lying,
                                                      QRVListPtrQRVCell& freeEdges,
                                                      QRVRawCollint& orientations,
                                                      QRVListPtrQRVFace& touched) const {
  QRVBody* sheet = GetBodyToTrim();
  if (!wire || !sheet) return E_FAIL;
  const QRVSmBody tool(sheet, GetSoftwareConfiguration());
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    short o = 1;
    QRVEdge* edge = wire->GetEdge(position, &o);
    const QRVListPtrQRVCell carriers = edge->GetCarriers(sheet);
    if (carriers.IsEmpty()) {
      freeEdges.Append(edge);
      orientations.Append(o);
      continue;
    }
    QRVListPtrQRVFace faces;
    for (QRVCell* carrier : carriers) {
      if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
        faces.Append(face);
        continue;
      }
      QRVListPtrQRVFace around;
      tool.GetBoundingFaces(carrier, around);
      faces.Append(around);
    }
    faces.RemoveDuplicates();
    for (QRVFace* face : faces)
      if (!touched.Contains(face)) touched.Append(face);
    lying.Append(new QRVSmLyingOnEdge(edge, faces.IsEmpty() ? nullptr : faces[1], -o, nullptr));
  }
  return lying.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmTrimByShapesOperator::CreateBlend(QRVBody* first, QRVBody* second, QRVTopData& topData,
                                               QRVBody*& blend) const {
  blend = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVTopData copy(topData);
        const std::unique_ptr<QRVTopBlend> op(QRVCreateTopBlend(GetFactory(), &copy, first, second));
        if (!op) return E_FAIL;
        // Boundaries of different edge counts are joined by relative arc length (docs/host-contract.md).
        op->SetProfileMode(1, QRVTopBlend::ByArcLength);
        op->SetProfileMode(2, QRVTopBlend::ByArcLength);
        op->Run();
        blend = op->GetResult();
        return blend ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

void QRVSmTrimByShapesOperator::ReportBlendCreation(QRVKBWJournalList* journal, QRVWire* first,
                                                    QRVWire* second) {
  if (!journal) return;
  QRVListPtrQRVCell faces;
  std::vector<QRVListPtrQRVGeometry> sources;
  for (QRVWire* wire : {first, second})
    for (QRVCell* edge : wire->GetCells()) {
      QRVListPtrQRVCell images;
      FindNewCell(journal, QRVTypeCode::Face, edge, images);
      for (QRVCell* face : images) {
        int k = faces.Locate(face);
        if (!k) {
          faces.Append(face);
          sources.emplace_back();
          k = faces.Size();
        }
        sources[static_cast<std::size_t>(k - 1)].Append(edge);
      }
    }
  for (int k = 1; k <= faces.Size(); ++k) {
    _ownJournal->ReportCreation(sources[static_cast<std::size_t>(k - 1)], faces[k]);
    _createdFaces.Append(faces[k]);
  }
}

// The faces of the sheet under either end vertex, turned as in the sheet.
HRESULT QRVSmTrimByShapesOperator::CreateExtremitySupport(QRVVertex* bottomEnd, QRVVertex* topEnd,
                                                          QRVBody*& support) const {
  support = nullptr;
  QRVBody* sheet = GetBodyToTrim();
  if (!sheet) return E_FAIL;
  QRVListPtrQRVCell faces;
  for (QRVVertex* vertex : {bottomEnd, topEnd}) {
    if (!vertex) continue;
    QRVListPtrQRVCell under, edges;
    QRVListPtrQRVFace skins, others;
    QRVSmLyingCell(sheet, vertex).GetFacesLyingOn(under, edges, skins, others);
    for (QRVFace* face : skins) faces.Append(face);
    for (QRVFace* face : others) faces.Append(face);
  }
  faces.RemoveDuplicates();
  if (faces.IsEmpty()) return E_FAIL;
  return QRVSmBody(sheet, GetSoftwareConfiguration()).CreateOrientedBody(faces, support);
}

// The lateral edge is the blend's first edge made from the bottom end vertex; the profile edge beside it is
// the first image of the end edge that shares one of its vertices.
void QRVSmTrimByShapesOperator::GetBlendExtremity(QRVKBWJournalList* journal, QRVEdge* endEdge,
                                                  BlendEnd& end) const {
  end.lateral = nullptr;
  end.shared = end.other = nullptr;
  QRVListPtrQRVCell laterals, profiles;
  FindNewCell(journal, QRVTypeCode::Edge, end.bottomEnd, laterals);
  FindNewCell(journal, QRVTypeCode::Edge, endEdge, profiles);
  end.lateral = laterals.IsEmpty() ? nullptr : static_cast<QRVEdge*>(laterals[1]);
  if (!end.lateral) return;
  for (QRVCell* cell : profiles) {
    auto* profile = static_cast<QRVEdge*>(cell);
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = end.lateral->GetVertex(side);
      if (profile->GetVertex(QRVEdge::Start) == vertex || profile->GetVertex(QRVEdge::End) == vertex) {
        end.shared = vertex;
        end.other = end.lateral->GetVertex(-side);
        return;
      }
    }
  }
}

// The edge laid down on the support comes back as one wire over the same two end points.
bool QRVSmTrimByShapesOperator::IsEdgeOnSupport(QRVEdge* edge, QRVBody* support) const {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !edge || !support) return false;
  QRVBody* wire = nullptr;
  QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(factory, {edge}, {1}, wire);
  const QRVSmOwnedBody ownedWire(*factory, wire, QRVSmRemoval::Alone);
  if (!wire) return false;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  LayDownWire(wire, support, quiet, &laid, analysis);
  const QRVSmOwnedBody ownedLaid(*factory, laid, QRVSmRemoval::Alone);
  const QRVListPtrQRVWire wires = GetWires(laid);
  if (wires.Size() != 1 || laid->GetDomainCount() != 1 || wires[1]->GetCellCount() == 0) return false;
  const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
  const QRVMathPoint p = wires[1]->GetVertex(0)->GetMathPoint();
  const QRVMathPoint q = wires[1]->GetVertex(wires[1]->GetCellCount())->GetMathPoint();
  const double r2 = GetResolution() * GetResolution();
  return (Squared(a, p) < r2 && Squared(b, q) < r2) || (Squared(a, q) < r2 && Squared(b, p) < r2);
}

namespace {

// The pieces of a projection as one run from the point `from`: its edges with their signs.
bool RunFrom(const QRVBody* projection, const QRVMathPoint& from, const QRVMathPoint& to, double resolution,
             QRVListPtrQRVCell& edges, QRVRawCollint& signs) {
  edges.RemoveAll();
  signs.RemoveAll();
  if (!projection || projection->GetDomainCount() != 1) return false;
  auto* wire = dynamic_cast<QRVWire*>(projection->GetDomain(1));
  const int n = wire ? wire->GetCellCount() : 0;
  if (n == 0) return false;
  const QRVMathPoint start = wire->GetVertex(0)->GetMathPoint(), end = wire->GetVertex(n)->GetMathPoint();
  bool forward = start.DistanceTo(from) <= resolution && end.DistanceTo(to) <= resolution;
  if (!forward && !(end.DistanceTo(from) <= resolution && start.DistanceTo(to) <= resolution)) return false;
  for (int k = 1; k <= n; ++k) {
    const int position = forward ? k : n + 1 - k;
    short sign = 1;
    edges.Append(wire->GetEdge(position, &sign));
    signs.Append(forward ? sign : -sign);
  }
  return true;
}

}  // namespace

// The face's boundary with each lateral edge replaced by its projection onto the sheet under it, filled
// into the face that replaces it. The lateral edge's ends lie on the sheet, so its projection runs between
// the same two points and meets the face's other boundary edges there.
HRESULT QRVSmTrimByShapesOperator::RebuildBlendFace(QRVTopData& topData, QRVBody* blend, QRVFace* face,
                                                    const std::vector<BlendEnd*>& ends, QRVBody*& rebuilt,
                                                    QRVListPtrQRVCell& laid) {
  rebuilt = nullptr;
  laid.RemoveAll();
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !blend || !face || face->GetLoopCount() == 0) return E_FAIL;
  QRVSmBody maker(nullptr, GetSoftwareConfiguration());
  QRVListPtrQRVBody pieces;
  const auto removePieces = [&] {
    for (QRVBody* piece : pieces) factory->Remove(piece, 0);
  };
  QRVListPtrQRVCell laterals;
  for (BlendEnd* end : ends) {
    QRVBody* lateral = nullptr;
    maker.CreateBody(factory, {end->lateral}, {1}, lateral);
    const QRVSmOwnedBody ownedLateral(*factory, lateral, QRVSmRemoval::Alone);
    QRVBody* projection = nullptr;
    if (lateral && end->support)
      CreateProjection(lateral, end->support, QRVMathInfinite, topData, &projection);
    if (projection) pieces.Append(projection);
    QRVListPtrQRVCell run;
    QRVRawCollint signs;
    if (!RunFrom(projection, end->shared->GetMathPoint(), end->other->GetMathPoint(), GetResolution(), run,
                 signs)) {
      removePieces();
      return E_FAIL;
    }
    laid.Append(run);
    laterals.Append(end->lateral);
  }

  // The rest of the face's outer loop, and the projections, assembled into its new boundary.
  QRVLoop* loop = face->GetLoop(1);
  QRVListPtrQRVCell rest;
  QRVRawCollint restSigns;
  for (QRVCell* edge : loop->GetCells()) {
    if (laterals.Contains(edge)) continue;
    short sign = 1;
    loop->Locate(edge, &sign);
    rest.Append(edge);
    restSigns.Append(sign);
  }
  QRVBody* restBody = nullptr;
  if (!rest.IsEmpty()) maker.CreateBody(factory, rest, restSigns, restBody);
  if (restBody) pieces.InsertAt(1, restBody);
  QRVBody* boundary = nullptr;
  HRESULT code = CreateNewAssembleBodies(pieces, topData, &boundary);
  removePieces();
  const QRVSmOwnedBody ownedBoundary(*factory, boundary, QRVSmRemoval::Alone);
  if (FAILED(code) || !boundary) return FAILED(code) ? code : E_FAIL;
  QRVBody* fill = nullptr;
  code = CreateFill({boundary}, {}, topData, &fill);
  if (FAILED(code) || !fill) return FAILED(code) ? code : E_FAIL;

  // The new face turns as the old one does in the blend.
  const QRVListPtrQRVCell fillFaces = fill->GetAllCells(2);
  if (fillFaces.Size() == 1) {
    auto* made = static_cast<QRVFace*>(fillFaces[1]);
    short sign = 1, fillSign = 1;
    QRVSmBody(blend, nullptr).GetCellOrientation(face, sign);
    QRVSmBody(fill, nullptr).GetCellOrientation(made, fillSign);
    const QRVMathPoint point = made->GetOwnPoint();
    const QRVMathVector theirs =
        QRVMathVector(face->GetOwnNormal(face->GetSurface()->GetParam(point))) * static_cast<double>(sign);
    const QRVMathVector mine = QRVMathVector(made->GetOwnNormal(made->GetSurface()->GetParam(point))) *
                               static_cast<double>(fillSign);
    if (mine * theirs < -GetResolution()) {
      QRVBody* inverse = nullptr;
      QRVSmBody(fill, GetSoftwareConfiguration()).CreateInverseOrientationBody(inverse);
      if (inverse) {
        factory->Remove(fill, 0);
        fill = inverse;
      }
    }
  }
  QRVListPtrQRVCell olds{face}, news = fill->GetAllCells(2);
  olds.Append(laterals);
  Report(topData.GetJournal(), QRVKBWJournal::Modification, olds, news);
  rebuilt = fill;
  return S_OK;
}

// The end's lateral edge is now the image of the first laid edge, which leaves the bottom end's point.
void QRVSmTrimByShapesOperator::UpdateBlendExtremity(QRVKBWJournalList* journal, QRVBody* blend,
                                                     const QRVListPtrQRVCell& laid, BlendEnd& end) const {
  if (!blend || laid.IsEmpty()) return;
  const QRVMathPoint at = end.shared->GetMathPoint();
  const QRVListPtrQRVCell edges = blend->GetAllCells(1);
  QRVEdge* lateral = nullptr;
  for (QRVCell* cell : laid) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Edge, cell, images);
    if (images.IsEmpty()) images.Append(cell);
    for (QRVCell* image : images) {
      auto* edge = dynamic_cast<QRVEdge*>(image);
      if (!edge || !edges.Contains(edge)) continue;
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (!lateral && edge->GetPointAt(side).DistanceTo(at) <= GetResolution()) {
          lateral = edge;
          end.shared = edge->GetVertex(side);
          end.other = edge->GetVertex(-side);
        }
    }
    if (lateral) break;
  }
  end.lateral = lateral;
  if (!lateral) end.shared = end.other = nullptr;
}

HRESULT QRVSmTrimByShapesOperator::RelimitBlendExtremities(QRVKBWJournalList* journal, QRVBody*& blend,
                                                           std::vector<BlendEnd*>& ends) {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !blend) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> second = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), second.get());
  QRVSmBody onBlend(blend, GetSoftwareConfiguration());

  // The faces to rebuild, each with the ends whose lateral edge bounds it.
  QRVListPtrQRVCell faces;
  std::vector<std::vector<BlendEnd*>> endsOfFace;
  for (BlendEnd* end : ends) {
    QRVListPtrQRVCell around;
    onBlend.GetBoundingCell(end->lateral, around);
    QRVCell* face = nullptr;
    for (QRVCell* cell : around)
      if (cell->GetDimension() == 2) face = cell;
    if (!face) return E_FAIL;
    int k = faces.Locate(face);
    if (!k) {
      faces.Append(face);
      endsOfFace.emplace_back();
      k = faces.Size();
    }
    endsOfFace[static_cast<std::size_t>(k - 1)].push_back(end);
  }
  QRVListPtrQRVBody parts;
  std::vector<QRVListPtrQRVCell> laid(ends.size());
  for (int k = 1; k <= faces.Size(); ++k) {
    QRVBody* rebuilt = nullptr;
    QRVListPtrQRVCell edges;
    const std::vector<BlendEnd*>& own = endsOfFace[static_cast<std::size_t>(k - 1)];
    const HRESULT code = RebuildBlendFace(data, blend, static_cast<QRVFace*>(faces[k]), own, rebuilt, edges);
    if (FAILED(code) || !rebuilt) {
      for (QRVBody* part : parts) factory->Remove(part, 0);
      return FAILED(code) ? code : E_FAIL;
    }
    parts.Append(rebuilt);
    // Each end keeps the laid edges of its own lateral edge: the run from its bottom end's point.
    for (BlendEnd* end : own) {
      const auto at = static_cast<std::size_t>(std::find(ends.begin(), ends.end(), end) - ends.begin());
      laid[at] = edges;
    }
  }
  QRVListPtrQRVCell others;
  for (QRVCell* face : blend->GetAllCells(2))
    if (!faces.Contains(face)) others.Append(face);
  QRVBody* rest = nullptr;
  if (!others.IsEmpty()) onBlend.CreateOrientedBody(others, rest);
  if (rest) parts.InsertAt(1, rest);
  QRVBody* relimited = parts.Size() == 1 ? parts[1] : nullptr;
  if (parts.Size() > 1) {
    const HRESULT code = CreateNewAssembleBodies(parts, data, &relimited);
    for (QRVBody* part : parts) factory->Remove(part, 0);
    if (FAILED(code) || !relimited) return FAILED(code) ? code : E_FAIL;
  }
  factory->Remove(blend, 0);
  blend = relimited;
  for (std::size_t e = 0; e < ends.size(); ++e) UpdateBlendExtremity(second.get(), blend, laid[e], *ends[e]);
  InsertJournal(journal, std::move(second));
  return S_OK;
}

HRESULT QRVSmTrimByShapesOperator::CreateBlendBodies(QRVTopData& topData,
                                                     const QRVListPtrQRVCell& bottomEdges,
                                                     const QRVRawCollint& bottomOrientations,
                                                     const QRVListPtrQRVCell& topEdges,
                                                     const QRVRawCollint& topOrientations,
                                                     QRVListPtrQRVBody& blends, Extremities& extremities) {
  QRVGeoFactory* factory = GetFactory();
  QRVBody *bottomBody = nullptr, *topBody = nullptr;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  if (!bottomEdges.IsEmpty()) tool.CreateBody(factory, bottomEdges, bottomOrientations, bottomBody);
  if (!topEdges.IsEmpty()) tool.CreateBody(factory, topEdges, topOrientations, topBody);
  const QRVSmOwnedBody ownedBottom(*factory, bottomBody), ownedTop(*factory, topBody);
  const QRVListPtrQRVWire bottoms = GetWires(bottomBody);
  QRVListPtrQRVWire tops = GetWires(topBody);
  if (bottoms.IsEmpty() || bottoms.Size() != tops.Size()) return E_FAIL;

  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  HRESULT code = S_OK;
  QRVListPtrQRVBody made;
  for (QRVWire* a : bottoms) {
    QRVWire* b = nullptr;
    int sense = 1;
    QRVVertex* matched = nullptr;
    FindClosestWire(a, tops, b, &sense, &matched);
    if (!a || !b) {
      code = E_FAIL;
      break;
    }
    if (sense < 0) b->Reverse();
    if (b->IsClosed() && matched && matched != b->GetVertex(0)) b->Restart(*matched);
    const QRVSmOwnedBody first(*factory, BodyOf(*factory, a), QRVSmRemoval::Alone);
    const QRVSmOwnedBody second(*factory, BodyOf(*factory, b), QRVSmRemoval::Alone);
    tops.RemoveValue(b);
    QRVBody* blend = nullptr;
    code = CreateBlend(first.Get(), second.Get(), data, blend);
    if (FAILED(code)) break;
    if (!a->IsClosed() && a->GetCellCount() > 0) {
      // The two ends: the lateral blend edge at each runs across from the bottom end vertex.
      const int n = a->GetCellCount();
      BlendEnd ends[2];
      std::vector<BlendEnd*> leaving;
      for (const int which : {0, 1}) {
        BlendEnd& end = ends[which];
        end.bottomEnd = which == 0 ? a->GetVertex(0) : a->GetVertex(n);
        end.topEnd = which == 0 ? b->GetVertex(0) : b->GetVertex(b->GetCellCount());
        CreateExtremitySupport(end.bottomEnd, end.topEnd, end.support);
        GetBlendExtremity(local.get(), a->GetEdge(which == 0 ? 1 : n), end);
        if (end.shared && !IsEdgeOnSupport(end.lateral, end.support)) leaving.push_back(&end);
      }
      if (!leaving.empty()) code = RelimitBlendExtremities(local.get(), blend, leaving);
      for (BlendEnd& end : ends) {
        if (end.support) factory->Remove(end.support, 0);
        extremities.bottomEnds.Append(end.bottomEnd);
        extremities.topEnds.Append(end.topEnd);
        extremities.shared.Append(end.shared);
        extremities.others.Append(end.other);
        extremities.laterals.Append(end.shared ? end.lateral : nullptr);
      }
    }
    made.Append(blend);
    if (FAILED(code)) break;
    ReportBlendCreation(local.get(), a, b);
  }
  if (FAILED(code)) {
    AddGarbageBodies(made, "Blend Body");
    return code;
  }
  blends.Append(made);
  InsertJournal(topData.GetJournal(), std::move(local));
  return S_OK;
}

// Head to tail through the vertices they meet at, the lateral edge takes the lying-on edge's side; head to
// head or tail to tail, the opposite.
HRESULT QRVSmTrimByShapesOperator::GetCuttingEdgeSide(QRVEdge* lateral, QRVVertex* end, QRVVertex* meeting,
                                                      const QRVListPtrQRVSmLyingOnEdge& lying, int& side,
                                                      QRVCell*& support) const {
  side = 0;
  support = nullptr;
  if (!lateral || !end) return E_FAIL;
  for (const QRVSmLyingOnEdge* candidate : lying) {
    QRVEdge* edge = candidate->GetEdge();
    const bool starts = edge->GetVertex(QRVEdge::Start) == end;
    const bool ends = edge->GetVertex(QRVEdge::End) == end;
    if (!starts && !ends) continue;
    const bool lateralStarts = lateral->GetVertex(QRVEdge::Start) == meeting;
    const bool lateralEnds = lateral->GetVertex(QRVEdge::End) == meeting;
    if (lateralStarts || lateralEnds)
      side = ends == lateralStarts ? candidate->GetSide() : -candidate->GetSide();
    support = candidate->GetSupport();
    return S_OK;
  }
  return E_FAIL;
}

// A lying-on edge meets the lateral edge at the end vertex: head to tail, the lateral edge takes its side;
// head to head or tail to tail, the opposite.
HRESULT QRVSmTrimByShapesOperator::CollectCuttingEdges(const QRVListPtrQRVSmLyingOnEdge& bottoms,
                                                       const QRVListPtrQRVSmLyingOnEdge& tops,
                                                       const Extremities& extremities,
                                                       CuttingEdges& cutting) const {
  const int count = extremities.laterals.Size();
  if (extremities.bottomEnds.Size() != count || extremities.topEnds.Size() != count ||
      extremities.shared.Size() != count || extremities.others.Size() != count)
    return E_FAIL;
  for (const QRVListPtrQRVSmLyingOnEdge* list : {&bottoms, &tops})
    for (const QRVSmLyingOnEdge* lying : *list)
      cutting.Append(lying->GetEdge(), lying->GetSide(), lying->GetSupport());

  QRVListPtrQRVCell pending;
  for (int k = 1; k <= count; ++k) {
    auto* lateral = static_cast<QRVEdge*>(extremities.laterals[k]);
    if (!lateral) continue;
    const bool fromBottom = extremities.shared[k] != nullptr;
    auto* end = static_cast<QRVVertex*>(fromBottom ? extremities.bottomEnds[k] : extremities.topEnds[k]);
    auto* meeting = static_cast<QRVVertex*>(fromBottom ? extremities.shared[k] : extremities.others[k]);
    int side = 0;
    QRVCell* support = nullptr;
    if (SUCCEEDED(GetCuttingEdgeSide(lateral, end, meeting, fromBottom ? bottoms : tops, side, support)))
      cutting.Append(lateral, side, support);
    else
      pending.Append(lateral);
  }
  // A pending lateral edge takes the support and side of a resolved edge it shares a vertex with.
  bool progress = true;
  while (!pending.IsEmpty() && progress) {
    progress = false;
    for (int p = pending.Size(); p >= 1; --p) {
      auto* edge = static_cast<QRVEdge*>(pending[p]);
      for (int c = 1; c <= cutting.edges.Size(); ++c) {
        auto* resolved = static_cast<QRVEdge*>(cutting.edges[c]);
        if (!cutting.supports[c]) continue;
        for (const int side : {QRVEdge::Start, QRVEdge::End}) {
          QRVVertex* vertex = edge->GetVertex(side);
          const bool same = resolved->GetVertex(side) == vertex;
          if (!same && resolved->GetVertex(-side) != vertex) continue;
          cutting.Append(edge, same ? -cutting.sides[c] : cutting.sides[c], cutting.supports[c]);
          pending.RemovePosition(p);
          progress = true;
          break;
        }
        if (progress) break;
      }
    }
  }
  return S_OK;
}

namespace {

// Offsets made by the host's thick operator keep their source as reference surface, whatever their type
// (a plane stays a plane): two surfaces are offsets of each other when one refers to the other, or both
// to one surface.
bool IsOffsetSurface(const QRVSurface* first, const QRVSurface* second) {
  if (!first || !second) return false;
  if (first->GetReferenceSurface() == second || second->GetReferenceSurface() == first) return true;
  return first->GetReferenceSurface() && first->GetReferenceSurface() == second->GetReferenceSurface();
}

// The face's normal at the point's foot, as its shell in the body turns it.
bool NormalInBody(QRVBody* body, QRVFace* face, const QRVMathPoint& point, QRVMathVector& normal) {
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return false;
  QRVShell* shell = nullptr;
  short sign = 1;
  if (FAILED(QRVSmBody(body, nullptr).GetFaceShell(face, shell, &sign)) || !shell) return false;
  normal = QRVMathVector(face->GetOwnNormal(surface->GetParam(point))) * static_cast<double>(sign);
  return true;
}

}  // namespace

// The two bodies face the same way: at the nearest pair of their faces' vertices, the normals of the two
// faces, each as its body turns it, agree.
bool QRVSmTrimByShapesOperator::IsSameOrientation(QRVBody* first, QRVBody* second) const {
  if (!first || !second) return false;
  double best = 0;
  QRVFace *a = nullptr, *b = nullptr;
  QRVMathPoint pa, pb;
  bool found = false;
  for (QRVCell* f : first->GetAllCells(2))
    for (QRVCell* g : second->GetAllCells(2))
      for (QRVCell* v : f->GetAllCells(0))
        for (QRVCell* w : g->GetAllCells(0)) {
          const QRVMathPoint p = static_cast<QRVVertex*>(v)->GetMathPoint();
          const QRVMathPoint q = static_cast<QRVVertex*>(w)->GetMathPoint();
          const double distance = Squared(p, q);
          if (!found || distance < best) {
            found = true;
            best = distance;
            a = static_cast<QRVFace*>(f), b = static_cast<QRVFace*>(g);
            pa = p, pb = q;
          }
        }
  QRVMathVector na, nb;
  if (!found || !NormalInBody(first, a, pa, na) || !NormalInBody(second, b, pb, nb)) return false;
  return na * nb > GetResolution();
}

// The box of the face widened by 5 % of its extent each way. A spline surface bounds it by its own limits,
// and is extended across each side that the widened box reaches when asked; the analytic surfaces of this
// host are unbounded, and their limits are only the box their faces were made in.
QRVSurLimits QRVSmTrimByShapesOperator::GetEnlargedFaceLimits(QRVFace* face, bool extend) const {
  QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(face);
  double lowU, highU, lowV, highV;
  box.GetExtremities(lowU, highU, lowV, highV);
  const double du = 0.05 * (highU - lowU), dv = 0.05 * (highV - lowV);
  double wide[4] = {lowU - du, highU + du, lowV - dv, highV + dv};
  QRVSurface* surface = face ? face->GetSurface() : nullptr;
  if (surface && IsTypeSurface(surface, QRVTypeCode::SplineSurface)) {
    double limits[4];
    surface->GetLimits().GetExtremities(limits[0], limits[1], limits[2], limits[3]);
    const QRVSurParam middle((lowU + highU) / 2, (lowV + highV) / 2);
    for (int side = 0; side < 4; ++side) {
      const bool low = side % 2 == 0;
      if (low ? wide[side] > limits[side] : wide[side] < limits[side]) continue;
      wide[side] = limits[side];
      if (!extend) continue;
      // Extended from that side by the margin of its direction.
      const QRVMathVector2D margin(side < 2 ? du : 0, side < 2 ? 0 : dv);
      QRVSurface* extended = nullptr;
      CreateExtrapolSurface(surface, middle, side + 1, margin, 0, &extended);
    }
  }
  box.SetExtremities(wide[0], wide[1], wide[2], wide[3]);
  return box;
}

// The face of the body offset by the thickness: the first face of its thick body, which goes.
QRVFace* QRVSmTrimByShapesOperator::CreateOffsetFace(QRVBody* faceBody) const {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !faceBody) return nullptr;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* thick = nullptr;
  CreateThickBody(faceBody, _thickness, 1, quiet, &thick);
  if (!thick) return nullptr;
  const QRVListPtrQRVCell faces = thick->GetAllCells(2);
  factory->Remove(thick, 0);
  return faces.IsEmpty() ? nullptr : static_cast<QRVFace*>(faces[1]);
}

bool QRVSmTrimByShapesOperator::HasSameVertexCount(QRVBody* first, QRVBody* second) const {
  return first && second && first->GetAllCells(0).Size() == second->GetAllCells(0).Size();
}

// Each top face that is not an offset of its bottom face is re-created at the thickness from it: the
// bottom face is offset, and the top face's own boundary is laid down on the offset surface and filled
// there. The faces so made and the top faces left as they are make the rebuilt top skin; without a face
// re-created, there is none and the caller keeps the top skin it has. The bodies each face's rebuild
// works on stay with the operator for debugging.
HRESULT QRVSmTrimByShapesOperator::CreateOffsetTopFaces(QRVKBWJournalList* journal, QRVBody* bottomSkin,
                                                        QRVBody* topSkin, QRVBody*& rebuilt) {
  rebuilt = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !bottomSkin || !topSkin || _topFaces.Size() != _bottomFaces.Size()) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  const QRVSmBody onBottom(bottomSkin, GetSoftwareConfiguration());
  QRVSmBody onTop(topSkin, GetSoftwareConfiguration());
  QRVListPtrQRVBody shells;
  QRVListPtrQRVCell replaced;
  for (QRVCell* cell : bottomSkin->GetAllCells(2)) {
    auto* bottom = static_cast<QRVFace*>(cell);
    const int k = _bottomFaces.Locate(bottom);
    QRVFace* top = k ? _topFaces[k] : nullptr;
    if (!top || !topSkin->GetAllCells(2).Contains(top)) continue;
    if (IsOffsetSurface(bottom->GetSurface(), top->GetSurface())) continue;

    // The bottom face alone, turned as in its skin, offset by the thickness.
    short bottomSign = 1, topSign = 1;
    onBottom.GetCellOrientation(bottom, bottomSign);
    onTop.GetCellOrientation(top, topSign);
    // A spline bottom face is first extended where its widened box reaches its surface's limits, so that
    // its offset reaches under the whole top face.
    if (IsTypeSurface(bottom->GetSurface(), QRVTypeCode::SplineSurface)) GetEnlargedFaceLimits(bottom, true);
    QRVBody* bottomBody = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(factory, QRVListPtrQRVCell{bottom}, QRVRawCollint{bottomSign}, bottomBody);
    AddGarbageBody(bottomBody, "Bottom Face Body");
    QRVFace* offset = CreateOffsetFace(bottomBody);
    QRVSurface* surface = offset ? offset->GetSurface() : nullptr;
    if (!surface) continue;

    // The top face's own boundary, laid down on a skin of the offset surface around the offset face.
    std::unique_ptr<QRVKBWJournalList> fresh = GetLocalJournal();
    QRVTopData data(GetSoftwareConfiguration(), fresh.get());
    QRVBody *topBody = nullptr, *boundary = nullptr, *skin = nullptr, *laid = nullptr, *shell = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(factory, QRVListPtrQRVCell{top}, QRVRawCollint{topSign}, topBody);
    AddGarbageBody(topBody, "Top Face Body");
    if (topBody) CreateBoundary(topBody, nullptr, nullptr, data, &boundary);
    AddGarbageBody(boundary, "Top Boundary Body");
    const QRVSurLimits box = GetEnlargedFaceLimits(offset, false);
    if (boundary) CreateSkin(surface, QRVBodyFreezeOff, box, quiet, &skin);
    AddGarbageBody(skin, "OffsetMaxFace Body");
    unsigned char wholly = 0;
    if (skin) LayDownWire(boundary, skin, data, &laid, wholly);
    AddGarbageBody(laid, "LayDown Boundary Body");
    if (!laid || !wholly || !HasSameVertexCount(laid, boundary)) continue;
    if (FAILED(CreateShell(laid, surface, QRVBodyFreezeOff, data, &shell)) || !shell) continue;
    if (!IsSameOrientation(shell, topBody)) {
      QRVBody* inverse = nullptr;
      QRVSmBody(shell, GetSoftwareConfiguration()).CreateInverseOrientationBody(inverse);
      factory->Remove(shell, 0);
      shell = inverse;
      if (!shell) continue;
    }
    QRVListPtrQRVGeometry made;
    for (QRVCell* face : shell->GetAllCells(2)) made.Append(face);
    InsertJournal(local.get(), std::move(fresh));
    local->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{top}, made);
    shells.Append(shell);
    replaced.Append(top);
  }
  if (shells.IsEmpty()) return S_OK;

  // The faces left as they are join the new ones.
  QRVListPtrQRVCell others;
  for (QRVCell* face : topSkin->GetAllCells(2))
    if (!replaced.Contains(face)) others.Append(face);
  QRVListPtrQRVBody parts = shells;
  if (!others.IsEmpty()) {
    QRVBody* rest = nullptr;
    onTop.CreateOrientedBody(others, rest);
    if (rest) parts.Append(rest);
  }
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  const HRESULT code = parts.Size() == 1 ? S_OK : CreateNewAssembleBodies(parts, data, &rebuilt);
  if (parts.Size() == 1) rebuilt = parts[1];
  AddGarbageBodies(parts.Size() == 1 ? QRVListPtrQRVBody{} : parts, "Offset Body");
  if (FAILED(code) || !rebuilt) {
    if (rebuilt && parts.Size() > 1) AddGarbageBody(rebuilt, "Offset Body");
    rebuilt = nullptr;
    return FAILED(code) ? code : E_FAIL;
  }
  InsertJournal(journal, std::move(local));
  return S_OK;
}

// The cutting edges follow the top skin's rebuild: each goes to all its images, with its side and support,
// and the side is then read again from the rebuilt skin's loops.
void QRVSmTrimByShapesOperator::UpdateCuttingEdges(QRVKBWJournalList* journal, QRVBody* rebuilt,
                                                   CuttingEdges& cutting) {
  if (!journal || !rebuilt) return;
  CuttingEdges followed;
  for (int c = 1; c <= cutting.edges.Size(); ++c) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Edge, cutting.edges[c], images);
    if (images.IsEmpty()) images.Append(cutting.edges[c]);
    for (QRVCell* image : images) followed.Append(image, cutting.sides[c], cutting.supports[c]);
  }
  for (QRVDomain* domain : rebuilt->GetDomains())
    for (QRVCell* cell : domain->GetCells()) {
      short f = 1;
      domain->Locate(cell, &f);
      for (QRVLoop* loop : static_cast<QRVFace*>(cell)->GetLoops())
        for (int c = 1; c <= followed.edges.Size(); ++c) {
          short e = 1;
          if (loop->Locate(followed.edges[c], &e)) followed.sides[c] = -(f * e);
        }
    }
  cutting.edges = followed.edges;
  cutting.sides = followed.sides;
  cutting.supports = followed.supports;
}

// The joint is cleaned on a duplicate, which keeps the lying-on links of the cutting edges; the cutting
// edges follow it when each of them has its image. The uncleaned joint stays for debugging.
HRESULT QRVSmTrimByShapesOperator::CleanJointBody(QRVTopData& topData, QRVKBWJournalList* journal,
                                                  QRVBody*& joint, CuttingEdges& cutting) {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !joint) return E_FAIL;
  QRVBody *duplicate = nullptr, *cleaned = nullptr;
  QRVListPtrQRVCell copies;
  HRESULT code = DuplicateBody(joint, cutting.edges, 0, 1, topData, &duplicate, copies);
  if (SUCCEEDED(code) && duplicate) code = Cleaner(duplicate, topData, &cleaned);
  if (!cleaned) {
    if (duplicate) factory->Remove(duplicate, 0);
    return FAILED(code) ? code : E_FAIL;
  }
  if (cleaned != duplicate) factory->Remove(duplicate, 0);
  int red = 0, green = 8, blue = 10;
  AddGarbageBody(joint, "CleanBody", &red, &green, &blue);
  joint = cleaned;
  if (copies.Size() == cutting.edges.Size())
    for (int c = cutting.edges.Size(); c >= 1; --c) {
      QRVCell* image = nullptr;
      FindNewCell(journal, QRVTypeCode::Edge, copies[c], image);
      if (image && joint->GetAllCells(1).Contains(image))
        cutting.edges[c] = image;
      else
        cutting.RemoveAt(c);
    }
  return S_OK;
}

HRESULT QRVSmTrimByShapesOperator::CreateSupportJoint(QRVKBWJournalList* journal, QRVShell* bottomShell,
                                                      QRVShell* topShell, CuttingEdges& cutting,
                                                      QRVListPtrQRVFace& touched, QRVBody*& joint) {
  cutting = {};
  touched.RemoveAll();
  joint = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!bottomShell || !topShell || !factory) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData data(GetSoftwareConfiguration(), local.get());
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* bottomSkin = BodyOf(*factory, bottomShell);
  QRVBody* topSkin = BodyOf(*factory, topShell);
  QRVBody* const givenTop = topSkin;
  QRVListPtrQRVBody blends;
  const auto keepDebugBodies = [&] {
    int red = 10, green = 8, blue = 0;
    QRVListPtrQRVBody kept{bottomSkin, topSkin};
    if (givenTop != topSkin) kept.Append(givenTop);
    kept.Append(blends);
    AddGarbageBodies(kept, "BlendBody", &red, &green, &blue);
  };

  QRVBody *bottomBoundary = nullptr, *topBoundary = nullptr;
  CreateBoundary(bottomSkin, nullptr, nullptr, quiet, &bottomBoundary);
  CreateBoundary(topSkin, nullptr, nullptr, quiet, &topBoundary);
  const QRVSmOwnedBody ownedBottom(*factory, bottomBoundary, QRVSmRemoval::Alone);
  const QRVSmOwnedBody ownedTop(*factory, topBoundary, QRVSmRemoval::Alone);
  if (!bottomBoundary || !topBoundary || bottomBoundary->GetDomainCount() != topBoundary->GetDomainCount()) {
    keepDebugBodies();
    return E_FAIL;
  }

  HRESULT code = S_OK;
  QRVListPtrQRVWire candidates = GetWires(topBoundary);
  for (QRVWire* w : GetWires(bottomBoundary)) {
    QRVWire* t = nullptr;
    if (FAILED(FindClosestWire(w, candidates, t)) || !t) {
      code = E_FAIL;
      break;
    }
    candidates.RemoveValue(t);
    QRVListPtrQRVSmLyingOnEdge lyingBottom, lyingTop;
    QRVListPtrQRVCell freeBottom, freeTop;
    QRVRawCollint bottomSigns, topSigns;
    CreateLyingOnEdges(w, lyingBottom, freeBottom, bottomSigns, touched);
    CreateLyingOnEdges(t, lyingTop, freeTop, topSigns, touched);
    Extremities extremities;
    code = CreateBlendBodies(data, freeBottom, bottomSigns, freeTop, topSigns, blends, extremities);
    if (SUCCEEDED(code)) {
      CollectCuttingEdges(lyingBottom, lyingTop, extremities, cutting);
      for (const QRVListPtrQRVSmLyingOnEdge* list : {&lyingBottom, &lyingTop})
        for (const QRVSmLyingOnEdge* lying : *list) _ownJournal->ReportDeletion(lying->GetEdge());
    }
    DeleteLyingOnEdgesList(lyingBottom);
    DeleteLyingOnEdgesList(lyingTop);
    if (FAILED(code)) break;
  }
  if (FAILED(code)) {
    keepDebugBodies();
    return code;
  }
  // Without a rebuilt top skin, whatever stopped its rebuild, the joint closes on the given one.
  QRVBody* rebuiltTop = nullptr;
  CreateOffsetTopFaces(local.get(), bottomSkin, topSkin, rebuiltTop);

  if (rebuiltTop) {
    topSkin = rebuiltTop;
    UpdateCuttingEdges(local.get(), rebuiltTop, cutting);
  }
  QRVListPtrQRVBody parts{bottomSkin, topSkin};
  parts.Append(blends);
  code = CreateNewAssembleBodies(parts, data, &joint);
  if (SUCCEEDED(code) && joint) {
    // The cutting edges are followed into the joint; one that the assembly lost goes.
    for (int c = cutting.edges.Size(); c >= 1; --c) {
      QRVCell* image = nullptr;
      FindNewCell(local.get(), QRVTypeCode::Edge, cutting.edges[c], image);
      if (image && joint->GetAllCells(1).Contains(image))
        cutting.edges[c] = image;
      else
        cutting.RemoveAt(c);
    }
    CleanJointBody(data, local.get(), joint, cutting);
    // The joint's free border edges that continue a cutting edge are cutting edges too.
    const QRVSmBody tool(joint, GetSoftwareConfiguration());
    for (int c = 1; c <= cutting.edges.Size(); ++c) {
      auto* edge = static_cast<QRVEdge*>(cutting.edges[c]);
      for (const int side : {QRVEdge::Start, QRVEdge::End}) {
        QRVListPtrQRVCell around;
        tool.GetBoundingCell(edge->GetVertex(side), around);
        for (QRVCell* cell : around) {
          auto* next = dynamic_cast<QRVEdge*>(cell);
          if (!next || cutting.edges.Contains(next) || !tool.IsBorderCell(next)) continue;
          const bool turned =
              (side == QRVEdge::Start && next->GetVertex(QRVEdge::Start) == edge->GetVertex(side)) ||
              (side == QRVEdge::End && next->GetVertex(QRVEdge::End) == edge->GetVertex(side));
          cutting.Append(next, turned ? -cutting.sides[c] : cutting.sides[c], cutting.supports[c]);
        }
      }
    }
    for (QRVCell* edge : cutting.edges) {
      QRVDomain* domain = nullptr;
      tool.GetDomainCell(edge, domain);
      cutting.domains.Append(domain);
    }
    InsertJournal(journal, std::move(local));
  } else if (SUCCEEDED(code)) {
    code = E_FAIL;
  }
  keepDebugBodies();
  return code;
}
