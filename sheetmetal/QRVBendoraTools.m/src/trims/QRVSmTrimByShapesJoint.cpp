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
#include "QRVTopTools.h"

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

// Each top face that is not an offset of its bottom face is re-created at the thickness from it: the
// bottom face is offset, and the top face's own boundary is laid down on the offset surface and filled
// there. The faces so made and the top faces left as they are make the rebuilt top skin; without a face
// re-created, there is none and the caller keeps the top skin it has.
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
    QRVBody *bottomBody = nullptr, *thick = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(factory, QRVListPtrQRVCell{bottom}, QRVRawCollint{bottomSign}, bottomBody);
    const QRVSmOwnedBody ownedBottomBody(*factory, bottomBody, QRVSmRemoval::Alone);
    if (bottomBody) CreateThickBody(bottomBody, _thickness, 1, quiet, &thick);
    const QRVSmOwnedBody ownedThick(*factory, thick, QRVSmRemoval::Alone);
    const QRVListPtrQRVCell offsetFaces = thick ? thick->GetAllCells(2) : QRVListPtrQRVCell{};
    auto* offset = offsetFaces.IsEmpty() ? nullptr : static_cast<QRVFace*>(offsetFaces[1]);
    QRVSurface* surface = offset ? offset->GetSurface() : nullptr;
    if (!surface) continue;

    // The top face's own boundary, laid down on a skin of the offset surface around the offset face.
    std::unique_ptr<QRVKBWJournalList> fresh = GetLocalJournal();
    QRVTopData data(GetSoftwareConfiguration(), fresh.get());
    QRVBody *topBody = nullptr, *boundary = nullptr, *skin = nullptr, *laid = nullptr, *shell = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(factory, QRVListPtrQRVCell{top}, QRVRawCollint{topSign}, topBody);
    const QRVSmOwnedBody ownedTopBody(*factory, topBody, QRVSmRemoval::Alone);
    if (topBody) CreateBoundary(topBody, nullptr, nullptr, data, &boundary);
    const QRVSmOwnedBody ownedBoundary(*factory, boundary, QRVSmRemoval::Alone);
    QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(offset);
    {
      double lowU, highU, lowV, highV;
      box.GetExtremities(lowU, highU, lowV, highV);
      const double du = 0.05 * (highU - lowU), dv = 0.05 * (highV - lowV);
      box.SetExtremities(lowU - du, highU + du, lowV - dv, highV + dv);
    }
    if (boundary) CreateSkin(surface, QRVBodyFreezeOff, box, quiet, &skin);
    const QRVSmOwnedBody ownedSkin(*factory, skin, QRVSmRemoval::Alone);
    unsigned char wholly = 0;
    if (skin) LayDownWire(boundary, skin, data, &laid, wholly);
    const QRVSmOwnedBody ownedLaid(*factory, laid, QRVSmRemoval::Alone);
    if (!laid || !wholly || laid->GetAllCells(0).Size() != boundary->GetAllCells(0).Size()) continue;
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
  if (FAILED(code) || !rebuilt) return FAILED(code) ? code : E_FAIL;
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
  QRVBody* rebuiltTop = nullptr;
  if (SUCCEEDED(code)) code = CreateOffsetTopFaces(local.get(), bottomSkin, topSkin, rebuiltTop);
  if (FAILED(code)) {
    keepDebugBodies();
    return code;
  }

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
    // The joint is cleaned on a duplicate, which keeps the lying-on links of the cutting edges; the
    // cutting edges follow it when each of them has its image.
    QRVBody *duplicate = nullptr, *cleaned = nullptr;
    QRVListPtrQRVCell copies;
    if (SUCCEEDED(DuplicateBody(joint, cutting.edges, 0, 1, data, &duplicate, copies)) && duplicate)
      Cleaner(duplicate, data, &cleaned);
    if (cleaned) {
      if (cleaned != duplicate) factory->Remove(duplicate, 0);
      int red = 0, green = 8, blue = 10;
      AddGarbageBody(joint, "CleanBody", &red, &green, &blue);
      joint = cleaned;
      if (copies.Size() == cutting.edges.Size())
        for (int c = cutting.edges.Size(); c >= 1; --c) {
          QRVCell* image = nullptr;
          FindNewCell(local.get(), QRVTypeCode::Edge, copies[c], image);
          if (image && joint->GetAllCells(1).Contains(image))
            cutting.edges[c] = image;
          else
            cutting.RemoveAt(c);
        }
    } else if (duplicate) {
      factory->Remove(duplicate, 0);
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
