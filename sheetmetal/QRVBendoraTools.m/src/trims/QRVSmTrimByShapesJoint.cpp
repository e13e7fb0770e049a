// The joint of one support of the trim by shapes: the shape's bottom and top skins closed by blend faces
// along the parts of their boundaries that do not lie on the sheet, and the cutting edges along which the
// sheet is cut around it: the boundary edges that lie on the sheet and the lateral blend edges at the ends
// of open boundaries.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTrimByShapesOperator.h"
#include "QRVTopFill.h"

namespace {

QRVListPtrQRVWire WiresOf(const QRVBody* body) {
  QRVListPtrQRVWire wires;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires;
}

QRVBody* BodyOf(QRVGeoFactory& factory, QRVDomain* domain) {
  QRVBody* body = factory.CreateBody();
  body->AddDomain(*domain);
  return body;
}

double Squared(const QRVMathPoint& a, const QRVMathPoint& b) {
  const QRVMathVector d = b - a;
  return d * d;
}

// The lateral edge lies on a face of the sheet around its two end vertices: its middle is on that face's
// surface.
bool LiesOnSheet(const QRVEdge& lateral, QRVBody* sheet, const std::vector<QRVVertex*>& ends,
                 double resolution) {
  const QRVMathPoint middle = lateral.GetOwnPoint();
  for (QRVVertex* vertex : ends) {
    QRVListPtrQRVCell supports, edges;
    QRVListPtrQRVFace faces, others;
    QRVSmLyingCell(sheet, vertex).GetFacesLyingOn(supports, edges, faces, others);
    faces.Append(others);
    for (QRVFace* face : faces) {
      const QRVSurface* surface = face ? face->GetSurface() : nullptr;
      if (surface && surface->EvalPoint(surface->GetParam(middle)).DistanceTo(middle) <= resolution)
        return true;
    }
  }
  return false;
}

}  // namespace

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
  const QRVListPtrQRVWire bottoms = WiresOf(bottomBody);
  QRVListPtrQRVWire tops = WiresOf(topBody);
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
      // The lateral edge at each end runs across from the bottom end vertex; the profile edge beside it
      // is the blend's edge on the bottom end edge.
      const int n = a->GetCellCount();
      for (const int which : {1, -1}) {
        short sign = 1;
        QRVEdge* endEdge = a->GetEdge(which > 0 ? 1 : n, &sign);
        QRVVertex* bottomEnd = which > 0 ? a->GetVertex(0) : a->GetVertex(n);
        QRVVertex* topEnd = which > 0 ? b->GetVertex(0) : b->GetVertex(b->GetCellCount());
        QRVListPtrQRVCell laterals, profiles;
        FindNewCell(local.get(), QRVTypeCode::Edge, bottomEnd, laterals);
        FindNewCell(local.get(), QRVTypeCode::Edge, endEdge, profiles);
        auto* lateral = laterals.IsEmpty() ? nullptr : static_cast<QRVEdge*>(laterals[1]);
        QRVVertex *shared = nullptr, *other = nullptr;
        for (QRVCell* cell : profiles) {
          auto* profile = static_cast<QRVEdge*>(cell);
          for (const int side : {QRVEdge::Start, QRVEdge::End}) {
            QRVVertex* vertex = lateral ? lateral->GetVertex(side) : nullptr;
            if (vertex && (profile->GetVertex(QRVEdge::Start) == vertex ||
                           profile->GetVertex(QRVEdge::End) == vertex)) {
              shared = vertex;
              other = lateral->GetVertex(-side);
            }
          }
          if (shared) break;
        }
        // A lateral edge that leaves the sheet would have its blend face rebuilt onto the sheet first.
        if (shared && !LiesOnSheet(*lateral, GetBodyToTrim(), {bottomEnd, topEnd}, GetResolution())) {
          code = QRV_NOT_YET("relimiting a blend face whose lateral edge leaves the sheet");
          break;
        }
        extremities.bottomEnds.Append(bottomEnd);
        extremities.topEnds.Append(topEnd);
        extremities.shared.Append(shared);
        extremities.others.Append(other);
        extremities.laterals.Append(shared ? lateral : nullptr);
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

  // The side of the lateral edge from the first lying-on edge at the vertex, through the vertex it shares.
  const auto sideFrom = [](QRVEdge* lateral, QRVVertex* at, QRVEdge* lyingEdge, int lyingSide,
                           QRVVertex* meeting) {
    const bool lateralStarts = lateral->GetVertex(QRVEdge::Start) == meeting;
    const bool lyingStarts = lyingEdge->GetVertex(QRVEdge::Start) == at;
    const bool lyingEnds = lyingEdge->GetVertex(QRVEdge::End) == at;
    if (!lyingStarts && !lyingEnds) return 0;
    return lyingEnds == lateralStarts ? lyingSide : -lyingSide;
  };
  QRVListPtrQRVCell pending;
  for (int k = 1; k <= count; ++k) {
    auto* lateral = static_cast<QRVEdge*>(extremities.laterals[k]);
    if (!lateral) continue;
    const bool fromBottom = extremities.shared[k] != nullptr;
    const QRVListPtrQRVSmLyingOnEdge& list = fromBottom ? bottoms : tops;
    auto* end = static_cast<QRVVertex*>(fromBottom ? extremities.bottomEnds[k] : extremities.topEnds[k]);
    auto* meeting = static_cast<QRVVertex*>(fromBottom ? extremities.shared[k] : extremities.others[k]);
    bool matched = false;
    for (const QRVSmLyingOnEdge* lying : list) {
      QRVEdge* edge = lying->GetEdge();
      if (edge->GetVertex(QRVEdge::Start) != end && edge->GetVertex(QRVEdge::End) != end) continue;
      cutting.Append(lateral, sideFrom(lateral, end, edge, lying->GetSide(), meeting), lying->GetSupport());
      matched = true;
      break;
    }
    if (!matched) pending.Append(lateral);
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

// Planar faces at the thickness from their bottom faces, or already offsets of them, need no rebuild;
// the re-creation of a top face at the thickness is not in the library yet.
HRESULT QRVSmTrimByShapesOperator::CheckOffsetTopFaces(QRVBody* bottomSkin, QRVBody* topSkin) const {
  if (!bottomSkin || !topSkin || _topFaces.Size() != _bottomFaces.Size()) return E_FAIL;
  for (QRVCell* cell : bottomSkin->GetAllCells(2)) {
    auto* bottom = static_cast<QRVFace*>(cell);
    const int k = _bottomFaces.Locate(bottom);
    QRVFace* top = k ? _topFaces[k] : nullptr;
    if (!top || !topSkin->Contains(top)) continue;
    QRVSurface* low = bottom->GetSurface();
    QRVSurface* high = top->GetSurface();
    if (!low || !high) return E_FAIL;
    if (low->GetReferenceSurface() == high || high->GetReferenceSurface() == low) continue;
    auto* lowPlane = dynamic_cast<QRVPlane*>(low);
    auto* highPlane = dynamic_cast<QRVPlane*>(high);
    if (lowPlane && highPlane) {
      const QRVMathPlane a = lowPlane->GetMathPlane(), b = highPlane->GetMathPlane();
      const QRVMathDirection n = a.GetNormal();
      const double distance = std::abs((b.GetOrigin() - a.GetOrigin()) * n);
      if (IsParallel(n, b.GetNormal()) && std::abs(distance - _thickness) <= GetResolution()) continue;
    }
    return QRV_NOT_YET("re-creating a shape's top face at the thickness from its bottom face");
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
  QRVListPtrQRVBody blends;
  const auto keepDebugBodies = [&] {
    int red = 10, green = 8, blue = 0;
    QRVListPtrQRVBody kept{bottomSkin, topSkin};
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
  QRVListPtrQRVWire candidates = WiresOf(topBoundary);
  for (QRVWire* w : WiresOf(bottomBoundary)) {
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
  if (SUCCEEDED(code)) code = CheckOffsetTopFaces(bottomSkin, topSkin);
  if (FAILED(code)) {
    keepDebugBodies();
    return code;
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
