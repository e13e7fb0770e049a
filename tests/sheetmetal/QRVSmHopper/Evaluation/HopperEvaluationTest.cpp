// What a hopper's evaluation answers about its surface: the point and material normal, the fixed-side
// arrow, ruling, cuts, lay-down, tangent continuity, tear wires made from sharp edges, and offsets, on a
// quarter cylinder of radius 50 and length 100 and on two planes meeting at a crease.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HopperWalls.h"
#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVISmHopper.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

// The quarter cylinder from (50, 0, z) to (0, 50, z), 0 <= z <= 100.
QRVBody* QuarterCylinder(QRVGeoFactory& factory, double z = 0) {
  // ArcTo takes the centre first and the end second: from (50, 0, z) about (0, 0, z) to (0, 50,
  // z), hence radius 50. The swept arc leaves two straight borders, at (50, 0) and (0, 50), which
  // the tests pick out with IsAlongZ.
  Profile arc(factory, {50, 0, z});
  arc.ArcTo({0, 0, z}, {0, 50, z});
  return Sweep(factory, arc.Body(), {0, 0, 0}, {0, 0, 100});
}

// The hopper and evaluation handles are two interfaces of one feature, so what a test sets through
// the first is what the second answers about. Each test starts with a new hopper that has no
// surface, reference edge or tear wire.
class HopperEvaluation : public testing::Test {
 public:
  SheetPart part{2};
  QRVISpecObject_var feature;
  QRVISmHopper_var hopper;
  QRVISmHopperEvaluation_var evaluation;

  void SetUp() override {
    part.WithRadius(4);
    feature = QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
    hopper = QRVISmHopper_var(feature.Get());
    evaluation = QRVISmHopperEvaluation_var(feature.Get());
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes through an empty
    // handle.
    ASSERT_TRUE(hopper && evaluation) << "the hopper answers no evaluation";
  }

  QRVGeoFactory& Factory() const { return *part.Host().Factory(); }

  // Wraps a bare body as a feature, the form in which the evaluation takes most of its elements.
  // Two calls on equal shapes give two features with separate bodies, which several tests rely on.
  QRVISpecObject_var Datum(QRVBody* body) const {
    const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())->CreateDatum(body);
    datum->Update();
    return datum;
  }
  QRVISpecObject_var PointDatum(const QRVMathPoint& point) const {
    const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(point);
    datum->Update();
    return datum;
  }
  // The result of a datum, or the cells of a selection.
  static QRVBody* BodyOf(const QRVISpecObject_var& element) {
    // The selection is tried first: an element that answers QRVIMfBRep is read through its
    // selected cells, any other through its geometrical result.
    if (const QRVIMfBRep_var selection(element.Get()); selection) return selection->GetCellsBody();
    return QRVIGeometricalElement_var(element.Get())->GetBodyResult();
  }
  // Asks for the cells of dimension 1, which is what makes the cast to QRVEdge valid. Lists count
  // from 1, so callers take the first match with [1]; they must pass a filter that matches at
  // least one edge.
  static QRVListPtrQRVEdge Edges(const QRVISpecObject_var& element,
                                 const std::function<bool(QRVEdge&)>& keep) {
    QRVListPtrQRVEdge edges;
    for (QRVCell* cell : BodyOf(element)->GetAllCells(1))
      if (keep(static_cast<QRVEdge&>(*cell))) edges.Append(static_cast<QRVEdge*>(cell));
    return edges;
  }
  // The edge of the element as a feature of its own.
  static QRVISpecObject_var Featurized(QRVEdge* edge, const QRVISpecObject_var& element) {
    const QRVIFeaturize_var featurize(QRVBRepDecode(edge, element.Get()).Get());
    return featurize ? featurize->Featurize(MfSelectingFeatureSupport) : QRVISpecObject_var();
  }
  // Reads the wires back from the hopper and not from the evaluation, so the count shows what the
  // evaluation really stored.
  int TearWireCount() const {
    QRVListValQRVISpecObject_var wires;
    hopper->GetTearWires(wires);
    return wires.Size();
  }
};

// --- the surface, its normal and its shell

TEST_F(HopperEvaluation, TheSurfacePointLiesOnTheCylinderAndItsNormalFollowsTheHopperType) {
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  QRVMathPoint point;
  QRVMathDirection normal;
  EXPECT_EQ(evaluation->GetSurfacePointAndNormal(point, normal), E_FAIL) << "no surface yet";
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);

  QRVMathDirection byType[2];
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(hopper->SetHopperType(type), S_OK);
    ASSERT_EQ(evaluation->GetSurfacePointAndNormal(point, normal), S_OK);
    EXPECT_NEAR(std::hypot(point.GetX(), point.GetY()), 50, 1e-6);
    // Dividing by the radius gives a unit vector away from the axis, e.g. (50, 0) becomes (1, 0,
    // 0). The product with the normal is then 1 or -1 depending on the material side, hence the
    // absolute value.
    const QRVMathVector radial(point.GetX() / 50, point.GetY() / 50, 0);
    EXPECT_NEAR(std::abs(normal * radial), 1, 1e-9) << "the normal of a cylinder is radial";
    byType[type] = normal;
  }
  EXPECT_NEAR(byType[0] * byType[1], -1, 1e-9) << "type 1 takes the material on the other side";

  // The setter accepts type 2, but the point and normal are then refused although the surface is
  // still set.
  ASSERT_EQ(hopper->SetHopperType(2), S_OK);
  EXPECT_EQ(evaluation->GetSurfacePointAndNormal(point, normal), E_FAIL);
}

TEST_F(HopperEvaluation, TheShellIsTheFirstDomainOfTheElementsBody) {
  QRVShell_var shell;
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  ASSERT_EQ(evaluation->GetShell(surface, shell), S_OK);
  EXPECT_EQ(shell.Get(), BodyOf(surface)->GetDomain(1));
  // The handle still holds the cylinder's shell from the first call, so finding it empty
  // afterwards shows that the failing call clears its output.
  EXPECT_EQ(evaluation->GetShell(Datum(Polyline(Factory(), {{0, 0, 0}, {10, 0, 0}})), shell), E_FAIL)
      << "a wire has no shell";
  EXPECT_FALSE(shell);
}

TEST_F(HopperEvaluation, TheLightPreviewIsOnlyForwardedAndAHopperDoesNotAnswerIt) {
  EXPECT_EQ(evaluation->EvaluateForLightPreview(Datum(QuarterCylinder(Factory()))), E_FAIL);
}

// S_OK is the answer for a ruled surface here, so callers must go by the returned code and not by
// the sense of the method's name.
TEST_F(HopperEvaluation, BothSurfacesAreRuled) {
  for (QRVBody* body : {QuarterCylinder(Factory()), Creased(Factory())})
    EXPECT_EQ(evaluation->IsNotRuledSurface(Datum(body)), S_OK);
}

// --- tangent continuity, sharp edges and tear wires

TEST_F(HopperEvaluation, ACreaseBreaksTangentContinuityExceptBelowItsLevel) {
  const QRVISpecObject_var smooth = Datum(QuarterCylinder(Factory())), creased = Datum(Creased(Factory()));
  EXPECT_EQ(evaluation->CheckTangencyContinuity(smooth), S_OK);
  EXPECT_EQ(evaluation->CheckTangencyContinuity(creased), E_FAIL);
  // Only the stored level changes between the two questions about the same creased datum, so the
  // change from E_FAIL to S_OK comes from the level alone.
  StoreAtLevel(feature, 121);
  EXPECT_EQ(evaluation->CheckTangencyContinuity(creased), S_OK) << "older hoppers do not ask";
}

TEST_F(HopperEvaluation, TheCreaseBecomesOneTearWireOnceHoweverOftenItIsAsked) {
  const QRVISpecObject_var creased = Datum(Creased(Factory()));
  ASSERT_EQ(hopper->SetSurface(creased), S_OK);
  ASSERT_EQ(evaluation->AddSharpEdgesAsTearWires(creased), S_OK);
  ASSERT_EQ(TearWireCount(), 1);
  QRVListValQRVISpecObject_var wires;
  hopper->GetTearWires(wires);
  ASSERT_TRUE(BodyOf(wires[1]));
  const QRVListPtrQRVCell edges = BodyOf(wires[1])->GetAllCells(1);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_TRUE(IsAlongZ(*static_cast<QRVEdge*>(edges[1]), 40, 0)) << "the tear wire is the crease";

  // Each update of the surface asks again, on the same body or on a body built anew in its place, whose
  // crease is another edge at the same place.
  EXPECT_EQ(evaluation->AddSharpEdgesAsTearWires(creased), S_OK);
  EXPECT_EQ(TearWireCount(), 1) << "the crease is torn once";
  const QRVISpecObject_var rebuilt = Datum(Creased(Factory()));
  ASSERT_EQ(hopper->SetSurface(rebuilt), S_OK);
  EXPECT_EQ(evaluation->AddSharpEdgesAsTearWires(rebuilt), S_OK);
  EXPECT_EQ(TearWireCount(), 1) << "the rebuilt crease is the one already torn";

  // The hopper still has the rebuilt creased surface; the answer follows the element passed in,
  // not the surface that was set.
  EXPECT_EQ(evaluation->AddSharpEdgesAsTearWires(Datum(QuarterCylinder(Factory()))), E_FAIL)
      << "a smooth surface has no sharp edge";
  EXPECT_EQ(TearWireCount(), 1);
}

TEST_F(HopperEvaluation, EdgesBecomeTearWiresOnlyWhenEveryOneIsFeaturized) {
  // The surface is never set on the hopper in this test: the edges are resolved against the
  // element given as second argument.
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  const QRVListPtrQRVEdge straight =
      Edges(surface, [](QRVEdge& edge) { return IsAlongZ(edge, 50, 0) || IsAlongZ(edge, 0, 50); });
  ASSERT_EQ(straight.Size(), 2);
  EXPECT_FALSE(evaluation->AddEdgesAsTearWires({}, surface));

  // An edge of another body is no cell of the surface's datum.
  QRVListPtrQRVEdge mixed = straight;
  // The foreign edge goes last, behind two edges that are valid on their own. A count of 0
  // therefore shows that the valid ones are not kept either when a later one fails.
  mixed.Append(static_cast<QRVEdge*>(Polyline(Factory(), {{0, 0, 0}, {5, 0, 0}})->GetAllCells(1)[1]));
  EXPECT_FALSE(evaluation->AddEdgesAsTearWires(mixed, surface));
  EXPECT_EQ(TearWireCount(), 0) << "nothing is added when one edge fails";

  EXPECT_TRUE(evaluation->AddEdgesAsTearWires(straight, surface));
  EXPECT_EQ(TearWireCount(), 2);
  // True means that every edge is designated by a tear wire, not that a wire was added by this
  // call.
  EXPECT_TRUE(evaluation->AddEdgesAsTearWires(straight, surface));
  EXPECT_EQ(TearWireCount(), 2) << "edges that tear wires designate are not added again";
}

TEST_F(HopperEvaluation, TheTearWireIsTheReferenceWireOnlyEdgeForEdgeInOrder) {
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);
  QRVEdge* border = Edges(surface, [](QRVEdge& edge) { return IsAlongZ(edge, 50, 0); })[1];
  QRVEdge* other = Edges(surface, [](QRVEdge& edge) { return IsAlongZ(edge, 0, 50); })[1];
  EXPECT_EQ(evaluation->IsTearWireIdenticalToReferenceWire(), E_FAIL) << "no reference edge";

  ASSERT_EQ(hopper->SetReferenceEdge(Featurized(border, surface)), S_OK);
  ASSERT_EQ(hopper->AddTearWire(Featurized(other, surface)), S_OK);
  EXPECT_EQ(evaluation->IsTearWireIdenticalToReferenceWire(), E_FAIL);

  ASSERT_EQ(hopper->AddTearWire(Featurized(border, surface)), S_OK);
  EXPECT_EQ(evaluation->IsTearWireIdenticalToReferenceWire(), E_FAIL) << "two tear wires for one edge";
  // Wires count from 1, so this drops the wire on the other border. The list goes from (other) to
  // (other, border) to (border), and only the last equals the single reference edge.
  ASSERT_EQ(hopper->RemoveTearWire(1), S_OK);
  EXPECT_EQ(evaluation->IsTearWireIdenticalToReferenceWire(), S_OK);
}

// --- the fixed-side arrow

TEST_F(HopperEvaluation, TheFixedSideArrowIsTheReferenceTangentCrossTheNormalAndTurnsWithTheSide) {
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  QRVEdge* border = Edges(surface, [](QRVEdge& edge) { return IsAlongZ(edge, 50, 0); })[1];
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);
  ASSERT_EQ(hopper->SetReferenceEdge(Featurized(border, surface)), S_OK);
  ASSERT_EQ(hopper->AddTearWire(Featurized(border, surface)), S_OK);

  struct Case {
    QRVMathPoint invariant;
    int side;
    HRESULT answer;
  };
  QRVMathDirection first;
  // The order matters: the first case fills the direction that the side 1 case is compared with.
  // The last point lies 6 away from the reference edge, which runs along x = 50, y = 0.
  for (const Case& c : {Case{{50, 0, 0}, 0, S_OK}, Case{{50, 0, 30}, 0, S_OK}, Case{{50, 0, 0}, 1, S_OK},
                        Case{{56, 0, 30}, 0, E_FAIL}}) {
    SCOPED_TRACE(testing::Message() << c.invariant.GetX() << " " << c.invariant.GetZ() << " side " << c.side);
    ASSERT_EQ(hopper->SetInvariantPoint(PointDatum(c.invariant)), S_OK);
    ASSERT_EQ(hopper->SetFixedSideType(c.side), S_OK);
    QRVMathPoint point;
    QRVMathDirection direction;
    ASSERT_EQ(evaluation->ComputeFixedSideArrowDirection(point, direction), c.answer)
        << "a point off the reference edge does not lay down on it";
    // After a refusal the point and direction are not read, as nothing here settles what they
    // hold.
    if (c.answer != S_OK) continue;
    EXPECT_NEAR((point - c.invariant).Norm(), 0, 1e-6);
    // On this border the tangent is along z and the normal along x, so their cross product is
    // along y, with a sign that depends on the edge's orientation and the material side.
    EXPECT_NEAR(std::abs(direction.GetY()), 1, 1e-9) << "along the arc, square to the border";
    if (c.side == 0 && c.invariant.GetZ() == 0) first = direction;
    if (c.side == 1) {
      EXPECT_NEAR(direction * first, -1, 1e-9) << "the other side reverses the arrow";
    }
  }
}

// --- cuts, lay-down, cells and offsets

TEST_F(HopperEvaluation, TheSurfaceCanBeCutAlongAnArcOnItButNotAlongAWireApart) {
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  // The arc lies at mid-height and runs from one straight border to the other, so it parts the
  // surface in two. The other wire, at x = 200, is 150 beyond the cylinder's largest x.
  Profile across(Factory(), {50, 0, 50});
  across.ArcTo({0, 0, 50}, {0, 50, 50});
  const QRVISpecObject_var onIt = Datum(across.Body());
  const QRVISpecObject_var apart = Datum(Polyline(Factory(), {{200, 0, 0}, {200, 50, 0}}));
  EXPECT_EQ(evaluation->CheckDisconnection(surface, onIt), S_OK);
  // S_FALSE means that the wire does not cut, E_FAIL that the question could not be answered.
  // SUCCEEDED holds for S_FALSE too, so a caller must compare with S_OK.
  EXPECT_EQ(evaluation->CheckDisconnection(surface, apart), S_FALSE);
  EXPECT_EQ(evaluation->CheckDisconnectionByBody(surface, nullptr), E_FAIL);

  // The wire comes first and the surface second, the reverse of CheckDisconnection.
  EXPECT_EQ(evaluation->CheckLayDown(onIt, surface), S_OK);
  EXPECT_EQ(evaluation->CheckLayDown(nullptr, surface), E_FAIL);
}

TEST_F(HopperEvaluation, ACellIsInTheBodyOfTheElementThatHoldsIt) {
  const QRVISpecObject_var surface = Datum(QuarterCylinder(Factory()));
  // Same shape at the same place, but another body: membership goes by the body that holds the
  // cell, not by position. The sharp-edge search differs, as it takes a rebuilt crease for the one
  // already torn.
  const QRVISpecObject_var other = Datum(QuarterCylinder(Factory()));
  const QRVISpecObject_var border =
      Featurized(Edges(surface, [](QRVEdge& edge) { return IsAlongZ(edge, 50, 0); })[1], surface);
  ASSERT_TRUE(border);
  EXPECT_TRUE(evaluation->IsCellInBody(border, surface));
  EXPECT_FALSE(evaluation->IsCellInBody(border, other));
}

TEST_F(HopperEvaluation, TheOffsetOfTheQuarterCylinderIsACylinderOfTheOffsetRadius) {
  QRVBody* body = QuarterCylinder(Factory());
  QRVBody_var offset;
  ASSERT_EQ(evaluation->OffsetBody(body, 2, offset), S_OK);
  ASSERT_TRUE(offset);
  const QRVListPtrQRVCell faces = offset->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  auto* face = static_cast<QRVFace*>(faces[1]);
  const QRVMathPoint point = face->GetOwnPoint();
  const double radius = std::hypot(point.GetX(), point.GetY());
  // Either 48 or 52 passes, so the test fixes the distance but not the side to which a positive
  // offset goes.
  EXPECT_NEAR(std::abs(radius - 50), 2, 1e-6);
  EXPECT_EQ(evaluation->OffsetBody(nullptr, 2, offset), E_FAIL);
}

}  // namespace
