// The analysis of a sketch's profiles, from the body that its last update made.
#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVSmTopoTools.h"
#include "QRVZLPCell.h"
#include "QRVZLPCurve.h"

// Each query fetches the body afresh through Body(), so nothing is kept between calls. A domain of
// the body counts as a profile; the closed and tangent tests look only at the domains that are
// wires.
class QRVSmSketchAnalysisImpl : public virtual QRVISmSketchAnalysis {
  QRV_CLASS(QRVSmSketchAnalysisImpl, QRVBaseUnknown)
 public:
  HRESULT GetNumberOfProfiles(int& count) override;
  HRESULT AreProfilesClosed(unsigned char& closed) override;
  HRESULT GetCenter(QRVMathPoint& center) override;
  HRESULT AreProfilesTangentContinuous(unsigned char& tangent) override;
  HRESULT GetCurvesOfKind(const QRVUnicodeString& kind, QRVListPtrQRVGeometry& curves,
                          QRVSoftwareConfiguration* configuration) override;

 private:
  // The sketch's result body, or null.
  QRVBody_var Body();
};

QRV_BOA(QRVISmSketchAnalysis, QRVSmSketchAnalysisImpl, "PRTSketch");

namespace {

// Whether the two edges meet at the vertex with parallel or opposite first derivatives, within the
// angular resolution of the first edge's factory.
HRESULT TestJunction(QRVVertex* vertex, QRVEdge* first, QRVEdge* second, unsigned char& tangent) {
  // Set before the checks, so a junction that cannot be evaluated counts as not tangent; WalkWire
  // relies on this, as it does not read the HRESULT.
  tangent = 0;
  if (!vertex || !first || !second) return E_FAIL;
  QRVMathVector derivatives[2];
  QRVGeoFactory* factory = nullptr;
  QRVEdge* edges[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    QRVEdgeCurve* edgeCurve = edges[i]->GetEdgeCurve();
    QRVCurve* curve = edgeCurve ? edgeCurve->GetCurve() : nullptr;
    if (!curve) return E_FAIL;
    const int side = edges[i]->GetVertex(QRVEdge::Start) == vertex ? QRVEdge::Start
                     : edges[i]->GetVertex(QRVEdge::End) == vertex ? QRVEdge::End
                                                                   : 0;
    if (!side) return E_FAIL;
    derivatives[i] = curve->EvalFirstDeriv(edges[i]->GetParam(side));
    if (i == 0) factory = curve->GetFactory();
  }
  if (!factory) return E_FAIL;
  const double angle = derivatives[0].GetAngleTo(derivatives[1]);
  const double tolerance = factory->GetTolerance().GetResolution(QRVTolerance::Angle);
  // Two edges may run in opposite senses along a smooth path, so an angle near pi passes as well
  // as one near 0, while pi/2 does not.
  if (angle <= tolerance || std::fabs(angle - QRVPI) <= tolerance) tangent = 1;
  return S_OK;
}

// Walks the wire from its first edge, testing each junction; S_OK when every junction was reached.
HRESULT WalkWire(QRVWire* wire, QRVBody* body, unsigned char& tangent) {
  const int count = wire->GetCellCount();
  QRVEdge* edge = count > 0 ? dynamic_cast<QRVEdge*>(wire->GetCell(1)) : nullptr;
  if (!edge) return E_FAIL;
  QRVVertex *a = nullptr, *b = nullptr;
  edge->GetVertices(a, b);
  // At a free end the walk must leave by the other vertex, for no next edge lies beyond the end.
  QRVVertex* vertex = IsAnExtremityVertex(a, body) ? b : a;
  int step = 1;
  // tangent must come in as 1, or no junction is tested. step counts the edges reached: an open
  // wire of 3 edges has 2 junctions and ends with step 3, while a closed one goes on to step 4,
  // which tests the junction back to the first edge too.
  while (tangent == 1 && step <= count) {
    QRVEdge* next = edge;
    QRVVertex* beyond = vertex;
    if (FAILED(GetNextEdgeAndVertex(next, beyond, body))) break;
    ++step;
    // GetNextEdgeAndVertex moves its arguments on, hence the copies: the junction is tested at the
    // old vertex.
    TestJunction(vertex, edge, next, tangent);
    edge = next;
    vertex = beyond;
  }
  return step >= count ? S_OK : E_FAIL;
}

}  // namespace

QRVBody_var QRVSmSketchAnalysisImpl::Body() {
  const QRVISpecObject_var sketch(GetImpl());
  if (!sketch) return nullptr;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(sketch, body);
  return body;
}

HRESULT QRVSmSketchAnalysisImpl::GetNumberOfProfiles(int& count) {
  count = 0;
  const QRVBody_var body = Body();
  if (!body) return E_FAIL;
  count = body->GetDomainCount();
  return S_OK;
}

HRESULT QRVSmSketchAnalysisImpl::AreProfilesClosed(unsigned char& closed) {
  closed = 1;
  const QRVBody_var body = Body();
  if (!body) return E_FAIL;
  // The first open wire ends the search. Domains that are not wires are passed over, so a body
  // without wires reports closed.
  for (QRVDomain* domain : body->GetDomains()) {
    if (closed != 1) break;
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) closed = wire->IsClosed() ? 1 : 0;
  }
  return S_OK;
}

HRESULT QRVSmSketchAnalysisImpl::GetCenter(QRVMathPoint& center) {
  const QRVBody_var body = Body();
  if (!body) return E_FAIL;
  const QRVMathBox box = body->GetBoundingBox();
  // An empty box has no middle, and center then keeps its value. Otherwise the corners (0, 0, 0)
  // and (4, 2, 0) give (2, 1, 0).
  if (box.IsEmpty()) return E_FAIL;
  const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
  center = QRVMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                        (low.GetZ() + high.GetZ()) * 0.5);
  return S_OK;
}

HRESULT QRVSmSketchAnalysisImpl::AreProfilesTangentContinuous(unsigned char& tangent) {
  tangent = 1;
  // Stays E_FAIL when the body has no wire, with tangent still 1, so the result must be read along
  // with the flag.
  HRESULT result = E_FAIL;
  const QRVBody_var body = Body();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (tangent != 1) break;
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    result = WalkWire(wire, body, tangent);
    if (FAILED(result)) tangent = 0;
  }
  return result;
}

HRESULT QRVSmSketchAnalysisImpl::GetCurvesOfKind(const QRVUnicodeString& kind, QRVListPtrQRVGeometry& curves,
                                                 QRVSoftwareConfiguration* configuration) {
  const bool lines = kind == "2DLine", circles = kind == "2DCircle";
  if (const QRVBody_var body = Body(); body) {
    for (QRVCell* edge : body->GetAllCells(1)) {
      const QRVZLPCurve curve(
          configuration, static_cast<QRVCurve*>(QRVZLPCell(configuration, edge).GetZirObject(0x3000002)));
      if (!curve.GetCurve()) continue;
      // A kind other than the two names sets neither flag and adds nothing. The list is not
      // emptied first, so the answer speaks of the whole list, including what the caller already
      // had in it.
      if ((lines && curve.IsALine(3)) || (circles && curve.IsACircle(3)))
        curves.Append(curve.GetZirObject(0x3000002));
    }
  }
  return curves.IsEmpty() ? E_FAIL : S_OK;
}
