#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopOpInError.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVFrFTopologicalSweep.h"

namespace {
// The flange's profile from the guide outwards: an arc of radius 5 to (105, 0, 5), then a leg of 10.
QRVBody* FlangeProfile(QRVGeoFactory& factory) {
  WireDrawing profile(factory, {100, 0, 0});
  profile.ArcAbout({100, 0, 5}, {0, -1, 0}, QRVPIBY2).LineTo({105, 0, 15});
  return profile.Body();
}

QRVMathVector NormalAt(const QRVFace& face, const QRVMathPoint& point) {
  return face.GetOwnNormal(face.GetSurface()->GetParam(point));
}

TEST(Sweep, GivesOneFacePerProfileEdgeWithNOfProfileCrossGuide) {
  QRVGeoFactory factory;
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  QRVBody* guide = Polyline(factory, {{100, 0, 0}, {100, 60, 0}});
  QRVBody* profile = FlangeProfile(factory);
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, &topData, guide, profile));
  sweep->SetPositioningMode(4);
  sweep->Run();
  QRVBody* shell = sweep->GetResult();

  const std::vector<QRVFace*> faces = FacesOf(*shell);
  ASSERT_EQ(faces.size(), 2u);
  const QRVFace& bend = *faces[0];
  // N = p x g = x x y = +z at the root, and every face has sign 1 in the shell.
  const QRVMathVector normal = NormalAt(bend, {100, 30, 0});
  EXPECT_NEAR(normal.GetZ(), 1, 1e-12);
  EXPECT_EQ(ShellOf(*shell)->Locate(&bend) ? 1 : 0, 1);
  EXPECT_DOUBLE_EQ(RadiusOf(bend), 5);
  const QRVSurLimits limits = bend.GetSurface()->GetLimits();
  EXPECT_NEAR(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(), QRVPIBY2, 1e-12);
  // Each loop starts with the copy of the profile at the guide's start, run with sign 1.
  short sign;
  const QRVEdge* first = bend.GetLoop(1)->GetEdge(1, &sign);
  EXPECT_EQ(sign, 1);
  EXPECT_NEAR(first->GetPointAt(QRVEdge::Start).DistanceTo({100, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(first->GetPointAt(QRVEdge::End).DistanceTo({105, 0, 5}), 0, 1e-12);
  // Two faces, three rails, four copies of profile edges, six corners: all created.
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Creation).size(), 2u + 3 + 4 + 6);
  EXPECT_TRUE(OrdersOf(journal, QRVKBWJournal::Modification).empty());
}

TEST(Sweep, RunsAgainstTheGuideWhenTheGuideIsReversed) {
  QRVGeoFactory factory;
  QRVBody* guide = Polyline(factory, {{100, 60, 0}, {100, 0, 0}});
  WireDrawing profile(factory, {100, 60, 0});
  profile.ArcAbout({100, 60, 5}, {0, -1, 0}, QRVPIBY2);
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, nullptr, guide, profile.Body()));
  sweep->Run();
  const QRVFace& bend = *FacesOf(*sweep->GetResult()).front();
  EXPECT_NEAR(NormalAt(bend, {100, 30, 0}).GetZ(), -1, 1e-12);
}

// A circular guide turns the profile about its axis: a radial line gives a plane, a line along the axis
// a cylinder and an arc a torus.
TEST(Sweep, TurnsTheProfileAboutACircularGuide) {
  QRVGeoFactory factory;
  WireDrawing guide(factory, {20, 0, 0});
  guide.ArcAbout({0, 0, 0}, {0, 0, 1}, QRVPIBY2);
  WireDrawing profile(factory, {20, 0, 0});
  profile.LineTo({30, 0, 0}).ArcAbout({30, 0, 5}, {0, -1, 0}, QRVPIBY2).LineTo({35, 0, 15});
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, nullptr, guide.Body(), profile.Body()));
  sweep->Run();
  const std::vector<QRVFace*> faces = FacesOf(*sweep->GetResult());
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_TRUE(faces[0]->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_TRUE(faces[1]->GetSurface()->IsATypeOf(QRVTypeCode::Torus));
  EXPECT_TRUE(faces[2]->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
  // A quarter turn of the flat ring between radii 20 and 30.
  QRVBody* ring = factory.CreateBody();
  QRVShell* shell = ring->CreateShell();
  shell->AddCell(*faces[0], 1);
  ring->AddDomain(*shell);
  EXPECT_NEAR(QRVBodyArea(*ring), QRVPI / 4 * (900 - 400), 1e-6);
}

// A bend turned half a circle about the guide's axis, as on the arc of a half disc: each face spans half a
// turn in u and its loop closes in its own parameters, the end copy on the turn of the start copy and the
// rails, not a turn away.
TEST(Sweep, TurnsHalfACircleWithEachLoopOnOneTurn) {
  QRVGeoFactory factory;
  WireDrawing guide(factory, {50, 0, 0});
  guide.ArcAbout({0, 0, 0}, {0, 0, 1}, QRVPI);
  WireDrawing profile(factory, {50, 0, 0});
  profile.ArcAbout({50, 0, 4}, {0, 1, 0}, QRVPIBY2).LineTo({54, 0, 14});
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, nullptr, guide.Body(), profile.Body()));
  sweep->Run();
  const std::vector<QRVFace*> faces = FacesOf(*sweep->GetResult());
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_TRUE(faces[0]->GetSurface()->IsATypeOf(QRVTypeCode::Torus));
  for (const QRVFace* face : faces) {
    const QRVSurLimits limits = face->GetSurface()->GetLimits();
    EXPECT_NEAR(limits.GetHigh().GetParamU() - limits.GetLow().GetParamU(), QRVPI, 1e-9);
    const QRVLoop& loop = *face->GetLoop(1);
    for (int position = 1; position <= loop.GetCellCount(); ++position) {
      short sign, nextSign;
      const QRVEdge* edge = loop.GetEdge(position, &sign);
      const QRVEdge* next = loop.GetEdge(position % loop.GetCellCount() + 1, &nextSign);
      const QRVPCurve* here = edge->GetPCurve(*face);
      const QRVPCurve* there = next->GetPCurve(*face);
      ASSERT_TRUE(here && there);
      const QRVSurParam arrival = here->EvalParam(edge->GetParam(sign > 0 ? QRVEdge::End : QRVEdge::Start));
      const QRVSurParam departure =
          there->EvalParam(next->GetParam(nextSign > 0 ? QRVEdge::Start : QRVEdge::End));
      EXPECT_NEAR(arrival.GetParamU(), departure.GetParamU(), 1e-9) << "edge " << position;
      EXPECT_NEAR(arrival.GetParamV(), departure.GetParamV(), 1e-9) << "edge " << position;
    }
  }
}

TEST(Sweep, ThrowsAtACornerOfTheGuideAndLocatesIt) {
  QRVGeoFactory factory;
  QRVBody* guide = Polyline(factory, {{100, 0, 0}, {100, 30, 0}, {90, 60, 0}});
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, nullptr, guide, FlangeProfile(factory)));
  try {
    sweep->Run();
    ADD_FAILURE() << "no throw";
  } catch (const QRVException& failure) {
    auto* error = dynamic_cast<QRVTopOpInError*>(failure.Error());
    ASSERT_NE(error, nullptr);
    QRVList<const QRVTopDiagnosis*> diagnoses;
    error->GetDiagnosisList(diagnoses);
    ASSERT_FALSE(diagnoses.IsEmpty());
    auto* location = dynamic_cast<QRVBody*>(diagnoses[1]->GetLocationBodies()[1].Get());
    ASSERT_NE(location, nullptr);
    EXPECT_NEAR(static_cast<QRVVertex*>(location->GetAllCells(0)[1])->GetMathPoint().DistanceTo({100, 30, 0}),
                0, 1e-12);
  }
}

// The limits drop the stretches before the near limit and after the far one.
TEST(Sweep, RunsBetweenTheLimits) {
  QRVGeoFactory factory;
  QRVBody* guide = Polyline(factory, {{100, 0, 0}, {100, 60, 0}});
  std::unique_ptr<QRVFrFTopologicalSweep> sweep(
      QRVCreateFrFTopologicalSweep(&factory, nullptr, guide, FlangeProfile(factory)));
  const auto point = [&](double y) {
    QRVBody* body = factory.CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*body->CreateVertex({100, y, 0}));
    body->AddDomain(*domain);
    return body;
  };
  sweep->SetLimits({point(0), point(40)}, {point(10), point(60)});
  sweep->Run();
  QRVBody* shell = sweep->GetResult();
  EXPECT_NEAR(QRVBodyArea(*shell), 30 * (QRVPI / 2 * 5 + 10), 1e-6);
}
}  // namespace
