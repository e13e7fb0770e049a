// Evaluation services: thin layers over the distances, the projection on wires and the whole copies.
#include "QRVUnFoldedAeroTopoEval.h"

#include "QRVCellBuild.h"
#include "QRVDistanceMin.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVTopCopies.h"
#include "QRVUnFoldedAeroTopoTools.h"
#include "QRVWireFeet.h"

// The vector runs from the closest point on the first body to the closest point on the second, so
// its length is the minimum distance. For two vertices at (0,0,0) and (3,4,0) it is (3,4,0), of
// length 5. Swapping the bodies turns it round.
HRESULT QRVUnFoldedAeroTopoEval::DistanceTo(const QRVBody_var& first, const QRVBody_var& second,
                                            QRVMathVector& vector) {
  // No factory is passed in, so the first body's own one serves the operator, and a body without
  // one is refused.
  if (!first || !second || !first->GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVDistanceMinTopo> distance(
            QRVCreateDistanceMinTopo(first->GetFactory(), nullptr, first, second));
        distance->Run();
        QRVMathPoint from, to;
        distance->GetPoints(from, to);
        vector = to - from;
        return S_OK;
      },
      __FILE__, __LINE__);
}

namespace {
// The edge rebuilt over its own edge curve, with the vertices given where it ends.
QRVEdge* Rebuilt(QRVBody& body, const QRVEdge& edge, QRVVertex& start, QRVVertex& end) {
  // Curve, sign and both parameters are taken over as they are, so the geometry stays the same and
  // only the vertices change. That holds because the caller has checked that each new vertex is
  // within the resolution of the one it replaces.
  QRVEdge* image = body.CreateEdge();
  image->SetEdgeCurve(*edge.GetEdgeCurve(), edge.GetSign());
  image->SetVertex(QRVEdge::Start, start, edge.GetParam(QRVEdge::Start));
  image->SetVertex(QRVEdge::End, end, edge.GetParam(QRVEdge::End));
  return image;
}
}  // namespace

// Puts the two given vertices in place of the wire's end vertices. Only edges that touch a
// replaced vertex are rebuilt; the others go into the new wire as the same cells. On each failure
// return merged stays null.
HRESULT QRVUnFoldedAeroTopoEval::ExtremitiesWireMerger(const QRVGeoFactory_var& factory, QRVBody_var& wire,
                                                       const QRVBody_var& first, const QRVBody_var& second,
                                                       QRVBody_var& merged, QRVTopData* topData) {
  merged = nullptr;
  QRVVertex* ends[] = {QRVVertexOf(first), QRVVertexOf(second)};
  if (!factory || !wire || !ends[0] || !ends[1] || QRVWireEdgesOf(*wire).empty()) return E_FAIL;
  auto* domain = dynamic_cast<QRVWire*>(wire->GetDomain(1));
  if (!domain || domain->IsClosed()) return E_FAIL;
  // A wire of n edges has its vertices numbered 0 to n, so the cell count is the index of the last
  // one.
  QRVVertex* olds[] = {domain->GetVertex(0), domain->GetVertex(domain->GetCellCount())};
  // Each given vertex takes the end it lies on.
  if (olds[0]->GetMathPoint().DistanceTo(ends[0]->GetMathPoint()) >
      olds[0]->GetMathPoint().DistanceTo(ends[1]->GetMathPoint()))
    std::swap(ends[0], ends[1]);
  // The pairing above looks at the wire's start only: with a wire from x=0 to x=10 and vertices
  // given at 10 and 0, 10 > 0 swaps them. This check then covers both ends, and also refuses two
  // vertices given near the same end.
  for (int i = 0; i < 2; ++i)
    if (olds[i]->GetMathPoint().DistanceTo(ends[i]->GetMathPoint()) > QRVOperatorResolution()) return E_FAIL;
  const QRVJournalWriter journal(topData ? topData->GetJournal() : nullptr);
  QRVBody* body = factory->CreateBody();
  std::vector<QRVSignedEdge> edges;
  for (int position = 1; position <= domain->GetCellCount(); ++position) {
    short sign = 1;
    QRVEdge* edge = domain->GetEdge(position, &sign);
    // Vertices are matched by identity, not by position, and one that is not an end comes back
    // unchanged.
    const auto swapped = [&](QRVVertex* vertex) {
      return vertex == olds[0] ? ends[0] : vertex == olds[1] ? ends[1] : vertex;
    };
    QRVVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(start, end);
    // A wire of a single edge has both vertices replaced in one rebuild. If a given vertex already
    // is the wire's own end, nothing differs there and the edge is reused.
    if (swapped(start) != start || swapped(end) != end) {
      QRVEdge* image = Rebuilt(*body, *edge, *swapped(start), *swapped(end));
      journal.Modified(edge, image);
      edge = image;
    }
    edges.push_back({edge, sign});
  }
  body->AddDomain(*QRVCellBuild::Wire(*body, edges));
  journal.Commit();
  merged = QRVFinishResult(body, 1);
  return S_OK;
}

// The -1 stands where the maximum distance goes; on the route for supports with faces, a negative
// value means that no limit is set.
HRESULT QRVUnFoldedAeroTopoEval::ProjectPointOnWire(const QRVGeoFactory_var& factory,
                                                    const QRVBody_var& point, const QRVBody_var& wire,
                                                    QRVBody_var& result, QRVTopData* topData) {
  return QRVUnFoldedAeroTopoTools::GetClosestProjection(factory, point, wire, result, topData, -1);
}

// The point has to lie on the wire within the resolution. The tangent is written only after that
// check, so on failure the caller's value is untouched.
HRESULT QRVUnFoldedAeroTopoEval::TangentFromWirePt(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                   const QRVBody_var& point, QRVMathVector& tangent,
                                                   QRVTopData*) {
  const QRVVertex* vertex = QRVVertexOf(point);
  if (!factory || !wire || !vertex) return E_FAIL;
  QRVMathDirection along;
  QRVMathPoint foot;
  const HRESULT found = QRVGmoUtilitiesBody::GetTangent(wire, vertex->GetMathPoint(), along, foot);
  if (FAILED(found)) return found;
  if (foot.DistanceTo(vertex->GetMathPoint()) > QRVOperatorResolution()) return E_FAIL;
  tangent = along;
  return S_OK;
}

// The copy comes from a transformation operator that is run without a transformation being given
// to it here. An empty result is reported as a failure.
HRESULT QRVUnFoldedAeroTopoEval::WireDuplication(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                 QRVBody_var& duplicated, QRVTopData*& topData) {
  duplicated = nullptr;
  if (!factory || !wire) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVDynTransformation> copy(QRVCreateDynTransformation(factory, topData, wire));
        copy->Run();
        duplicated = copy->GetResult();
        return duplicated ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}
