// The unfolded face of a ruled bend between its developed support and the transformed ruled wire: the
// far edge of the unfolded bend at x = -6 and the support's side at x = 0, 50 long, closed by two lines
// at the bend's start and end into the planar face of the bend, which faces as the frame says.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QRVDomain.h"
#include "QRVSurface.h"
#include "SheetFixtures.h"
#include "TransformShapeFixture.h"

namespace {

class SideCuttingProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::BuildUnfoldedBendFace;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateSideCuttingBodies;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
};

TEST_F(TransformShapeTest, TheUnfoldedBendFaceLiesBetweenTheRuledWireAndTheSupportFacingAsTheSupport) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  SideCuttingProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid,
                         bendFace, nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{},
                         nullptr, nullptr, foldMode, nullptr);
  probe.SetThickness(shape.thickness);
  QRVBody* source = Oriented({wall}, skinBody);
  const QRVListPtrQRVCell skipped = wall->GetAllCells(1);
  // Both senses of the support on the same plane, spanned by X and Y: facing up along the frame's Z, or
  // down, where the frame's Z runs against X x Y and the plane alone would face the wrong way.
  for (const double up : {1.0, -1.0}) {
    SCOPED_TRACE(up > 0 ? "support facing +z" : "support facing -z");
    const QRVMathAxis frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, up});
    QRVBody* ruled = Polyline(*factory, {{-6, 0, 0}, {-6, 50, 0}});
    QRVBody* support = Polyline(*factory, {{0, 50, 0}, {0, 0, 0}});
    QRVBody* shell = nullptr;
    ASSERT_EQ(
        probe.CreateSideCuttingBodies(data, frame, 0, source, ruled, support, skipped, {bendFace}, shell),
        S_OK);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(QRVIsValidBody(*shell));
    const std::vector<QRVFace*> faces = FacesOf(*shell);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    EXPECT_NEAR(QRVBodyArea(*shell), 6 * 50, 1e-6);
    const QRVMathBox box = shell->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), -6, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
    short sense = 1, orientation = 1;
    QRVSurface* surface = faces[0]->GetSurface(&sense);
    ASSERT_EQ(QRVSmBody(shell, configuration.Get()).GetCellOrientation(faces[0], orientation), S_OK);
    const QRVMathVector normal = surface->EvalNormal(surface->GetParam({-3, 25, 0})) * (sense * orientation);
    EXPECT_NEAR(normal.GetZ(), up, 1e-9) << "the bend faces as the unfolded support";
    // The bend's face is reported as the face it came from.
    QRVListPtrQRVGeometry images;
    journal.FindLasts(bendFace, images);
    EXPECT_TRUE(images.Contains(faces[0]));
  }
  QRVBody* shell = nullptr;
  EXPECT_EQ(
      probe.CreateSideCuttingBodies(data, QRVMathAxis(), 0, source, nullptr, nullptr, skipped, {}, shell),
      E_FAIL);
  EXPECT_EQ(shell, nullptr);
}

// The bend's face rebuilt beside the far wall laid flat, from the strip of the main road on either skin:
// the strip's place again, 5.969026 x 50, facing as the flat far wall; a frame whose normal runs against
// the far wall would give a face turned over, which the assembly with the wall would hide: it is refused.
TEST_F(TransformShapeTest, TheBendFaceBesideAFlatSupportFacesAsItAndAFrameTurnedOverIsRefused) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto op = UnfoldOperator(data);
    ASSERT_TRUE(Runs(*op));
    QRVBody* strip = op->GetResult();
    ASSERT_TRUE(strip);
    const double length = shape.FlatLength(), z = skin == 0 ? 0 : shape.thickness;
    const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    QRVBody* flatFar = const_cast<QRVMapTopTools&>(tools).SmartTransformation(
        map.Get(), Oriented({farWall}, skinBody), nullptr, FoldToUnfold);
    ASSERT_TRUE(flatFar);
    QRVEdge* side = NearestEdge(*flatFar, {-length, 25, z});
    ASSERT_TRUE(side);
    const std::vector<QRVFace*> farFaces = FacesOf(*flatFar);
    ASSERT_EQ(farFaces.size(), 1u);
    const auto facing = [](QRVFace* face, QRVBody* within) {
      short sense = 1, orientation = 1;
      QRVSurface* surface = face->GetSurface(&sense);
      EXPECT_EQ(QRVSmBody(within, nullptr).GetCellOrientation(face, orientation), S_OK);
      return surface->EvalNormal(surface->GetParam(face->GetOwnPoint())) * (sense * orientation);
    };
    const QRVMathVector farFacing = facing(farFaces[0], flatFar);
    ASSERT_NEAR(std::abs(farFacing.GetZ()), 1, 1e-9);

    QRVTopData plain(configuration.Get(), nullptr);
    SideCuttingProbe probe(factory.Get(), plain, map.Get(), nullptr, 0, neutralLength, sheet.solid, bendFace,
                           nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr,
                           nullptr, 0, nullptr);
    probe.SetThickness(shape.thickness);
    for (const double way : {1.0, -1.0}) {
      SCOPED_TRACE(way > 0 ? "frame along the far wall's normal" : "frame turned over");
      const QRVMathVector normal = farFacing * way, x(-1, 0, 0);
      const QRVMathAxis frame({-length, 0, z}, x, normal ^ x, normal);
      QRVBody* shell = nullptr;
      const HRESULT status =
          probe.BuildUnfoldedBendFace(plain, frame, 0, strip, flatFar, {side}, {bendFace}, shell);
      if (way < 0) {
        EXPECT_EQ(status, E_FAIL);
        EXPECT_EQ(shell, nullptr);
        continue;
      }
      ASSERT_EQ(status, S_OK);
      ASSERT_TRUE(shell);
      EXPECT_TRUE(QRVIsValidBody(*shell));
      const std::vector<QRVFace*> faces = FacesOf(*shell);
      ASSERT_EQ(faces.size(), 1u);
      EXPECT_TRUE(faces[0]->IsPlanar());
      EXPECT_NEAR(QRVBodyArea(*shell), length * 50, 1e-6);
      const QRVMathBox box = shell->GetBoundingBox();
      EXPECT_NEAR(box.GetLow().GetX(), -length, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
      EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-6);
      EXPECT_NEAR(facing(faces[0], shell) * farFacing, 1, 1e-9) << "the bend faces as the flat far wall";
    }
  }
}

}  // namespace

namespace {

class HolesProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::ChangeCurvedBendWire;
  using QRVSmFoldUnfoldTransformShapeOperator::ComputeNoHoleSupport;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateNoHoleLoopWire;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldHoles;
};

class Holes : public TransformShapeTest {
 protected:
  std::unique_ptr<HolesProbe> Probe(QRVTopData& data) {
    const int mapMode = 0, foldMode = 0;
    auto probe = std::make_unique<HolesProbe>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, nullptr,
        nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }
};

// The wall rebuilt on its plane from three of its edges, each run by its sense in the loop, and a new wire
// in place of its edge on the bend: the same 40 by 50 face, reported as the wall's.
TEST_F(Holes, AFaceIsRebuiltInsideItsCuttingEdgesAndANewWire) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVEdge* limit = CommonEdge(wall, bendFace);
  QRVListPtrQRVCell cutting;
  QRVRawCollint senses;
  for (QRVLoop* loop : wall->GetLoops())
    for (int i = 1; i <= loop->GetCellCount(); ++i) {
      short sense = 1;
      QRVCell* edge = loop->GetCell(i, &sense);
      if (edge == limit) continue;
      cutting.Append(edge);
      senses.Append(sense);
    }
  QRVBody* replacement =
      Polyline(*factory, {limit->GetPointAt(QRVEdge::Start), limit->GetPointAt(QRVEdge::End)});
  QRVSurface* plane = wall->GetSurface();
  QRVBody* face = nullptr;
  ASSERT_EQ(probe->CreateNoHoleLoopWire(data, {wall}, plane, plane->GetLimits(), cutting, senses,
                                        {replacement}, face),
            S_OK);
  ASSERT_TRUE(face);
  ASSERT_EQ(FacesOf(*face).size(), 1u);
  EXPECT_NEAR(QRVBodyArea(*face), 40 * 50, 1e-6);
  QRVListPtrQRVGeometry images;
  journal.FindLasts(wall, images);
  EXPECT_TRUE(images.Contains(FacesOf(*face)[0]));
  EXPECT_EQ(probe->CreateNoHoleLoopWire(data, {wall}, plane, plane->GetLimits(), cutting, {}, {}, face),
            E_FAIL)
      << "a side for every cutting edge";
}

// A curved bend whose two ends lie on one face (here the wall's edge on the bend, standing for it) is
// rebuilt with one new edge on its curve: the wall again; the edges of the other faces and the bend's cells
// go out.
TEST_F(Holes, ACurvedBendEndingOnOneFaceIsRebuiltWithOneNewEdge) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVEdge* limit = CommonEdge(wall, bendFace);
  const QRVCrvParam from = limit->GetParam(QRVEdge::Start), to = limit->GetParam(QRVEdge::End);
  QRVListPtrQRVCell cells;
  QRVBody* face = nullptr;
  ASSERT_EQ(probe->ChangeCurvedBendWire(data, skinBody, wall, {wall, farWall}, {limit}, from.GetParamValue(),
                                        to.GetParamValue(), limit->GetVertex(QRVEdge::Start),
                                        limit->GetEdgeCurve()->GetCurve(), cells, face),
            S_OK);
  ASSERT_TRUE(face);
  EXPECT_NEAR(QRVBodyArea(*face), 40 * 50, 1e-6);
  // The far wall's four edges and the bend's own cell.
  EXPECT_EQ(cells.Size(), 5);
  for (QRVCell* edge : farWall->GetAllCells(1)) EXPECT_TRUE(cells.Contains(edge));
  EXPECT_TRUE(cells.Contains(limit));
}

// A support without holes and without a curved bend: one piece counted needs nothing; none is a failure.
TEST_F(Holes, ASupportWithoutCurvedBendNeedsNoChange) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody *support = nullptr, *holes = nullptr, *ruled = nullptr;
  QRVEdge* limit = CommonEdge(wall, bendFace);
  EXPECT_EQ(probe->ComputeNoHoleSupport(data, skinBody, skinBody, {bendFace}, {wall}, {farWall}, {limit},
                                        support, holes, ruled),
            S_OK);
  EXPECT_EQ(support, nullptr);
  EXPECT_EQ(holes, nullptr);
  EXPECT_EQ(ruled, nullptr);
  EXPECT_EQ(probe->ComputeNoHoleSupport(data, skinBody, skinBody, {bendFace}, {wall}, {farWall}, {}, support,
                                        holes, ruled),
            E_FAIL);
}

// A hole of the wall carried onto the developed wall, which its development put 100 further along x: by
// the wall's map with its flat side moved as the development moved the wall, the hole lands at the same
// place on the moved wall and cuts it; without holes the developed support comes back as it is, and a
// hole without a map, or without the curved bend, to carry it fails.
TEST_F(Holes, TheHolesOfASupportAreCarriedAsItsDevelopmentMovedItAndCutIt) {
  Make();
  const SheetShape standard{
      .first = 40, .width = 50, .thickness = 2, .angle = M_PI / 2, .radius = 3, .second = 30};
  const QRVMathTransformation motion(QRVMathVector(100, 0, 0));
  const Sheet moved = MakeSheet(*factory, standard, {motion});
  QRVBody* developed = Oriented({moved.bottomFaces[0]}, moved.bottom);
  QRVSurface* plane = wall->GetSurface();
  QRVIMapTransformation_var wallMap;
  ASSERT_EQ(maps->CreateMapTransformation(plane, plane->GetLimits(), plane, plane->GetLimits(),
                                          QRVMathTransformation2D(), 1, wallMap),
            S_OK);
  // The hole runs with the material on its left about the skin's normal, +z, as an inner loop does.
  QRVBody* hole = Circle(*factory, {20, 25, 0}, {0, 0, -1}, 4, {1, 0, 0});
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVBody* result = nullptr;
  ASSERT_EQ(probe->UnfoldHoles(data, {bendFace}, {}, {wall}, {}, skinBody, developed, nullptr, wallMap.Get(),
                               nullptr, hole, nullptr, motion, result),
            S_OK);
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0]->IsPlanar());
  EXPECT_EQ(faces[0]->GetLoopCount(), 2);
  EXPECT_NEAR(QRVBodyArea(*result), 40 * 50 - M_PI * 16, 1e-4);
  for (QRVLoop* loop : faces[0]->GetLoops()) {
    if (loop->GetLocation() != QRVLoop::Inner) continue;
    for (int i = 1; i <= loop->GetCellCount(); ++i) {
      const QRVMathPoint p = loop->GetEdge(i)->GetPointAt(QRVEdge::Start);
      EXPECT_NEAR(p.DistanceTo(QRVMathPoint(120, 25, 0)), 4, 1e-6);
    }
  }

  ASSERT_EQ(probe->UnfoldHoles(data, {bendFace}, {}, {wall}, {}, skinBody, developed, nullptr, wallMap.Get(),
                               nullptr, nullptr, nullptr, motion, result),
            S_OK);
  EXPECT_EQ(result, developed);
  EXPECT_EQ(probe->UnfoldHoles(data, {bendFace}, {}, {wall}, {}, skinBody, developed, nullptr, nullptr,
                               nullptr, hole, nullptr, motion, result),
            E_FAIL);
  EXPECT_EQ(result, nullptr);
  // Holes of a curved bend, without the curved bend that would carry them, are not dropped.
  EXPECT_EQ(probe->UnfoldHoles(data, {bendFace}, {}, {wall}, {}, skinBody, developed, nullptr, wallMap.Get(),
                               nullptr, nullptr, hole, motion, result),
            E_FAIL);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
