/*
 * Answers geometric questions about the wires and edges of a flange: whether a wire is continuous,
 * whether two wires run the same way, which directions the faces at an edge give, and whether an
 * edge is straight. The methods are independent and keep no state. When they cannot decide, the
 * comparison of two wires answers true, while the continuity and line tests answer false for
 * missing input.
 */
#include "QRVSmFlangeTools.h"

#include <memory>

#include "QRVCurve.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSm_GeomOperator.h"
#include "QRVTopCheckers.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr int Continuous = 1;
// From these levels two closed wires are compared at their nearest vertices.
constexpr short ClosedWireModificationLevel = 2;
constexpr short ClosedWireReleaseLevel = 332;
// Matters only when the modification level opens the closed-wire comparison on an older release; a
// release of 332 or more passes this level anyway.
constexpr short NearestVertexReleaseLevel = 165;
constexpr double Halfway = 0.5;

QRVWire* FirstWire(const QRVBody_var& body) {
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) return wire;
  return nullptr;
}

QRVEdge* FirstEdge(const QRVWire* wire) {
  const QRVListPtrQRVCell edges = wire->GetAllCells(1);
  return edges.IsEmpty() ? nullptr : static_cast<QRVEdge*>(edges[1]);
}

// The body is built around the given vertex and belongs to the caller, who removes it from the
// factory.
QRVBody* PointBody(const QRVGeoFactory_var& factory, QRVVertex* vertex) {
  QRVBody* body = factory->CreateBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*vertex);
  body->AddDomain(*domain);
  body->Completed(0);
  return body;
}

void Write(double out[3], const QRVMathXYZ& value) {
  out[0] = value.GetX(), out[1] = value.GetY(), out[2] = value.GetZ();
}

}  // namespace

bool QRVSmFlangeTools::CheckWireContinuity(QRVSoftwareConfiguration* configuration,
                                           const QRVGeoFactory_var& factory, const QRVBody_var& wire) const {
  if (!wire || !factory) return false;
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData topData(configuration, journal.get());
  // Starting at the lowest accepted level makes a wire without junctions continuous.
  int level = Continuous;
  const HRESULT checked = QRVProtect(
      [&] {
        std::unique_ptr<QRVTopWireContinuity> continuity(
            QRVCreateTopWireContinuity(factory.Get(), &topData, wire.Get()));
        if (!continuity) return S_OK;
        continuity->Run();
        // The loop must stop at the first poor junction, because level keeps only the last value
        // read. With levels 2, 0, 1 it stops at 0 and the answer is false; going on to 1 would
        // make it true.
        for (int junction = 1; junction <= continuity->GetJunctionCount(); ++junction)
          if ((level = continuity->GetLevel(junction)) < Continuous) break;
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(checked)) {
    QRVError::QRVCleanLastError();
    return false;
  }
  return level >= Continuous;
}

bool QRVSmFlangeTools::CompareParallelWiresOrientation(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                                       double tolerance, const QRVBody_var& first,
                                                       const QRVBody_var& second) const {
  if (!topData || !first || !second || !topData->GetSoftwareConfiguration()) return true;
  QRVSoftwareConfiguration* configuration = topData->GetSoftwareConfiguration();
  const short modification = configuration->GetModificationLevel(QRVSmModifFlange1);
  const short release = QRVZLPSoftwareConfiguration(configuration).GetLevel();
  const QRVWire* a = FirstWire(first);
  const QRVWire* b = FirstWire(second);
  if (!a || !b) return true;

  // Both wires must be closed to be compared here; a closed wire and an open one go on to the
  // chords below.
  if ((modification >= ClosedWireModificationLevel || release >= ClosedWireReleaseLevel) && a->IsClosed() &&
      b->IsClosed()) {
    QRVEdge* edgeA = FirstEdge(a);
    QRVEdge* edgeB = FirstEdge(b);
    if (!edgeA || !edgeB) return true;
    QRVVertex* onA = edgeA->GetVertex(QRVEdge::Start);
    QRVVertex* onB = edgeB->GetVertex(QRVEdge::Start);
    if (release >= NearestVertexReleaseLevel) {
      if (!onA) return true;
      // Only the two ends of the second wire's first edge compete for nearest, not all its
      // vertices. On equal distances the start is kept.
      QRVVertex* other = edgeB->GetVertex(QRVEdge::End);
      if (onB && other &&
          other->GetOwnPoint().DistanceTo(onA->GetOwnPoint()) <
              onB->GetOwnPoint().DistanceTo(onA->GetOwnPoint()))
        onB = other;
    }
    if (!onA || !onB) return true;
    const QRVBody_var pointA(PointBody(factory, onA));
    const QRVBody_var pointB(PointBody(factory, onB));
    QRVMathVector tangentA;
    QRVMathVector tangentB;
    QRVSm_GeomOperator::TangentFromWirePt(factory, first, pointA, tangentA, topData);
    QRVSm_GeomOperator::TangentFromWirePt(factory, second, pointB, tangentB, topData);
    factory->Remove(pointA.Get());
    factory->Remove(pointB.Get());
    // Perpendicular tangents count as agreeing: their product 0 is not below minus the tolerance,
    // whereas opposite unit tangents give -1 and answer false.
    return tangentA * tangentB >= -tolerance;
  }

  QRVVertex* startA = nullptr;
  QRVVertex* endA = nullptr;
  QRVVertex* startB = nullptr;
  QRVVertex* endB = nullptr;
  QRVMathDirection tangentA;
  QRVMathDirection tangentB;
  a->GetExtremities(startA, endA, &tangentA);
  b->GetExtremities(startB, endB, &tangentB);
  QRVMathVector chordA;
  QRVMathVector chordB;
  if (startA && endA && startB && endB) {
    chordA = endA->GetOwnPoint() - startA->GetOwnPoint();
    chordB = endB->GetOwnPoint() - startB->GetOwnPoint();
  }
  // A wire whose ends meet has no chord to compare; its start tangent stands for it.
  const double agreement =
      chordA.Norm() >= tolerance ? chordA * chordB : QRVMathVector(tangentA) * QRVMathVector(tangentB);
  // Chords (10,0,0) and (8,0,0) give 80 and agree; with the second wire reversed the product is
  // -80 and they do not.
  return agreement >= -tolerance;
}

HRESULT QRVSmFlangeTools::CreatePerpendicularPlaneFromEdge(
    const QRVGeoFactory_var& factory, QRVSoftwareConfiguration* configuration, const QRVEdge_var& edge,
    const QRVBody_var& body, const QRVISpecObject_var& feature, double origin[3], double sideFaceDirection[3],
    double topBottomFaceDirection[3], bool atMiddle) const {
  if (!factory || !edge || !body || !feature) return E_FAIL;
  if (!body->Contains(edge.Get())) return E_FAIL;
  QRVFace_var topBottom;
  QRVFace_var side;
  // A face that is neither bottom nor top is taken as the side, whatever its type. If two faces
  // are of the same kind, the later one replaces the earlier.
  for (const QRVCellAbove& above : edge->GetCellsAbove(body.Get())) {
    auto* face = dynamic_cast<QRVFace*>(above.cell);
    if (!face) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(feature, face, type);
    (type == QRVSmBottomFace || type == QRVSmTopFace ? topBottom : side) = face;
  }
  // The origin is input and output: unless atMiddle is set the point is read from it, and the
  // point used is written back at the end.
  QRVMathPoint at = origin ? QRVMathPoint(origin[0], origin[1], origin[2]) : QRVMathPoint();
  if (atMiddle) {
    const QRVCrvLimits range = edge->GetParamRange();
    const QRVCurve* curve = edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
    QRVCrvParam middle;
    // This is the middle of the parameter range, which need not be the middle of the edge's
    // length.
    middle.SetParam(Halfway, range);
    at = curve ? curve->Eval(middle) : QRVMathPoint();
  }
  QRVSmNewTopoTools tools(configuration);
  // These directions stand when the edge has no face of that kind, so S_OK does not prove that
  // both faces were found.
  QRVMathDirection fromTopBottom(1, 0, 0);
  QRVMathDirection fromSide(1, 0, 0);
  if (topBottom) tools.GetVectorInverseMatter(topBottom, at, body, fromTopBottom);
  if (side) tools.GetVectorInverseMatter(side, at, body, fromSide);
  Write(origin, at);
  Write(sideFaceDirection, fromSide);
  Write(topBottomFaceDirection, fromTopBottom);
  return S_OK;
}

// Judged by the type of the curve's mathematical form, not by measuring points along it. The form
// is handed over to the caller, hence the unique_ptr.
bool QRVSmFlangeTools::IsALine(const QRVEdge_var& edge) const {
  const QRVEdgeCurve* carrier = edge ? edge->GetEdgeCurve() : nullptr;
  const QRVCurve* curve = carrier ? carrier->GetCurve() : nullptr;
  if (!curve) return false;
  const std::unique_ptr<QRVMathCurve> form = curve->GetMathForm();
  return dynamic_cast<const QRVMathLine*>(form.get()) != nullptr;
}
