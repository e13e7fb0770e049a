// Which of several vertices between two shapes get a cut face in the cutting-wire pipeline: of the
// vertices whose shapes end on one wire of the skin, only one extreme along that wire is cut. The wire is a
// single arc of three quarters of a turn, so that the order along it is that of the arc's parameter and not
// that of the distance from its start (which falls again past the half turn).
#include <gtest/gtest.h>

#include <numbers>

#include "../SheetFixture.h"
#include "QRVCurve.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double radius = 10, sweep = 1.5 * pi, stub = 5;

class InterShapeReduction : public QualifiedPlateTest {
 protected:
  // A panel 30 x 20 on z = 0 as the skin's shell, and an arc of radius 10 from angle 0 to 3/2 pi as a wire
  // hung on the panel's corner (70, 20): by its end, the panel [40, 70] x [0, 20] and the arc about
  // (70, 30); by its start, which then also forms a vertex domain of the skin, the panel [70, 100] x [0, 20]
  // and the arc about (60, 20).
  QRVEdge* AddPanelAndArc(QRVBody& body, bool freeStart) {
    const double x0 = freeStart ? 70 : 40;
    const QRVMathPoint corners[] = {{x0, 0, 0}, {x0 + 30, 0, 0}, {x0 + 30, 20, 0}, {x0, 20, 0}};
    QRVVertex* vertices[4];
    for (int k = 0; k < 4; ++k) vertices[k] = body.CreateVertex(corners[k]);
    QRVLoop* loop = body.CreateLoop();
    for (int k = 0; k < 4; ++k) loop->AddCell(*Line(body, vertices[k], vertices[(k + 1) % 4]), 1);
    lyingEdge = loop->GetEdge(1);
    QRVFace* face = body.CreateFace();
    face->SetSurface(*factory->CreatePlane(QRVMathPlane(corners[0], QRVMathK)), 1);
    face->AddLoop(*loop);
    QRVShell* shell = body.CreateShell();
    shell->AddCell(*face, 1);
    body.AddDomain(*shell);

    center = freeStart ? QRVMathPoint(60, 20, 0) : QRVMathPoint(70, 30, 0);
    curve = factory->CreateCircle(QRVMathPlane(center, QRVMathK), radius, 0, 2 * pi);
    QRVVertex* start = freeStart ? vertices[3] : body.CreateVertex(curve->Eval(0));
    QRVVertex* end = freeStart ? body.CreateVertex(curve->Eval(sweep)) : vertices[2];
    QRVEdge* edge = body.CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*curve, {0, sweep}), 1);
    edge->SetVertex(QRVEdge::Start, *start, 0);
    edge->SetVertex(QRVEdge::End, *end, sweep);
    QRVWire* wire = body.CreateWire();
    wire->AddCell(*edge, 1);
    body.AddDomain(*wire);
    if (freeStart) {
      QRVDomain* lone = body.CreateDomain(0);
      lone->AddCell(*start);
      body.AddDomain(*lone);
    }
    return edge;
  }
  QRVEdge* Line(QRVBody& body, QRVVertex* from, QRVVertex* to) {
    const QRVMathPoint a = from->GetMathPoint(), b = to->GetMathPoint();
    QRVEdge* edge = body.CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, a.DistanceTo(b));
    return edge;
  }
  // A straight wire from inside the arc to its point at the angle, ending at a vertex of its own there.
  QRVEdge* AddStub(QRVBody& body, double angle) {
    const QRVMathPoint on = curve->Eval(angle);
    QRVVertex* end = body.CreateVertex(on);
    QRVEdge* edge = Line(body, body.CreateVertex(on + (center - on) * (stub / radius)), end);
    QRVWire* wire = body.CreateWire();
    wire->AddCell(*edge, 1);
    body.AddDomain(*wire);
    return edge;
  }
  // The length of the arc left in the body, in whatever edges it now has.
  static double ArcLength(const QRVBody& body) {
    double length = 0;
    for (QRVWire* wire : WiresOf(body))
      for (int i = 1; i <= wire->GetCellCount(); ++i) {
        QRVEdge* edge = wire->GetEdge(i);
        if (edge->GetEdgeCurve() && dynamic_cast<QRVCircle*>(edge->GetEdgeCurve()->GetCurve()))
          length += edge->GetLength();
      }
    return length;
  }

  QRVCurve* curve = nullptr;
  QRVMathPoint center;
  QRVEdge* lyingEdge = nullptr;  // the panel's border y = 0, on the plate's bottom
};

// Two vertices on the arc at 5/6 pi and 25/18 pi, each the end of a stub of the other shape, given in that
// order. Their chords from the arc's start are 19.3 and 16.4, the reverse of their order along the arc.
// When the arc starts at a free vertex the first along it is cut, else the last; the wire cut keeps, at
// the vertex, the side that the free start asks for: its start part from a free start, else its end part.
TEST_F(InterShapeReduction, OneExtremeAlongTheWireIsCut) {
  const double near = 5 * pi / 6, far = 25 * pi / 18;
  struct Case {
    const char* name;
    bool freeStart;
    double arc;
  };
  for (const auto& [name, freeStart, arc] :
       {Case{"free start: the first, its start part", true, radius * near},
        Case{"attached start: the last, its end part", false, radius * (sweep - far)}}) {
    SCOPED_TRACE(name);
    QRVBody* surface = factory->CreateBody();
    QRVEdge* arcEdge = AddPanelAndArc(*surface, freeStart);
    QRVEdge* nearStub = AddStub(*surface, near);
    QRVEdge* farStub = AddStub(*surface, far);
    using Record = QRVSmVertexLyingOnInside;
    QRVSmVertexInterShape atNear(nearStub->GetVertex(QRVEdge::End), arcEdge, nullptr, nearStub, nullptr,
                                 QRVMathDirection(1, 0, 0), Record::Default, Record::NoRelimit, 0, 0, 0);
    QRVSmVertexInterShape atFar(farStub->GetVertex(QRVEdge::End), arcEdge, nullptr, farStub, nullptr,
                                QRVMathDirection(1, 0, 0), Record::Default, Record::NoRelimit, 0, 0, 0);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    QRVSmCuttingWireOperator op(factory.Get(), topData, plate, surface, {&atNear, &atFar}, {&onPlate}, 2);
    const CuttingOutcome outcome = Resolved(op);
    ASSERT_EQ(outcome.status, S_OK);
    ASSERT_TRUE(outcome.body);
    EXPECT_NEAR(ArcLength(*outcome.body.Get()), arc, 1e-6);
  }
}

}  // namespace
