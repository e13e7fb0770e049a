// The ruled bend of a test-made sheet taken flat through the ruled-support road: its inner skin a wall
// y = 0 for -30 <= x <= 0, the extruded parabola y = x^2 / 20 for 0 <= x <= 10 and a far wall leaving
// (10, 5) at 45 degrees for 20, over 0 <= z <= 50, thickened by t = 2 away from the centre of curvature;
// K = 0.4. The bend goes flat through its neutral fibre (a develop map of its surface onto itself) and the
// far wall, a support carrying its unfold data, is developed on its own and laid after it: the bend's
// developed width is 12.106254 on either skin, so the far wall runs from x = 12.106254 to 32.106254.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "QRVDomain.h"
#include "QRVHybSplit.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopTools.h"
#include "QRVZLPManageUnfoldData.h"
#include "SheetFixtures.h"
#include "TransformShapeFixture.h"
#include "TwoSkinSheet.h"

namespace {

constexpr double t = 2, kFactor = 0.4;
const double s = 20 / std::sqrt(2.0);

class RuledSupport : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  TwoSkinSheet sheet;
  QRVIMapTransformation_var bendMap;

  // The sheet, its profile drawn forwards or backwards (the skins' faces turned over); the inner skin is
  // the drawn one forwards, the other one backwards.
  // With `beyond`, the far wall turns on by 45 degrees more, about an arc of radius 5 on the drawn skin,
  // into a last wall of 20 along +y; the hole is then in the last wall.
  void MakeSheet(bool backwards, bool hole = false, bool beyond = false) {
    const QRVMathPoint end(10 + s, 5 + s, 0);
    const QRVMathVector left = QRVMathVector(-1, 1, 0) / std::sqrt(2.0);
    const QRVMathPoint centre = end + 5 * left;
    std::vector<QRVCurve*> curves = {
        factory->CreateLine(QRVMathPoint(-30, 0, 0), QRVMathPoint(0, 0, 0)),
        factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2),
        factory->CreateLine(QRVMathPoint(10, 5, 0), end),
    };
    if (beyond) {
      curves.push_back(factory->CreateCircle(
          QRVMathPlane(centre, -1 * left, QRVMathVector(1, 1, 0) / std::sqrt(2.0)), 5, 0, M_PI / 4));
      curves.push_back(
          factory->CreateLine(centre + QRVMathVector(5, 0, 0), centre + QRVMathVector(5, 20, 0)));
    }
    QRVTopData quiet;
    std::vector<QRVCurve*> ordered(curves.rbegin(), curves.rend());
    const std::vector<short> signs(curves.size(), -1);
    const int count = static_cast<int>(curves.size());
    std::unique_ptr<QRVWireOperator> wire(
        backwards ? QRVCreateTopWire(factory.Get(), &quiet, count, ordered.data(), nullptr, signs.data())
                  : QRVCreateTopWire(factory.Get(), &quiet, count, curves.data()));
    ASSERT_EQ(wire->Run(), 0);
    QRVBody* drawn = Sweep(*factory, wire->GetResult(), {0, 0, 0}, {0, 0, 50});
    ASSERT_NE(drawn, nullptr);
    if (hole) {
      // A hole of radius 4 in the middle of the far wall (or of the last wall), 10 along it, at z = 25.
      QRVBody* circle = beyond
                            ? Circle(*factory, centre + QRVMathVector(5, 10, 25), {1, 0, 0}, 4, {0, 0, 1})
                            : Circle(*factory, QRVMathPoint(10 + s / 2, 5 + s / 2, 25), left, 4, {0, 0, 1});
      // The split keeps the left of the circle, which depends on how the skin faces.
      QRVBody* holed = nullptr;
      for (const int mode : {1, 2}) {
        QRVTopData plain;
        std::unique_ptr<QRVHybSplit> split(
            QRVCreateTopSplitShell(factory.Get(), &plain, drawn, circle, mode));
        if (split->Run() == 0 && split->GetResult() &&
            split->GetResult()->GetAllCells(2).Size() == drawn->GetAllCells(2).Size()) {
          holed = split->GetResult();
          break;
        }
      }
      ASSERT_NE(holed, nullptr);
      drawn = holed;
    }
    std::vector<QRVFace*> drawnFaces(curves.size(), nullptr);
    for (QRVCell* cell : drawn->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      const QRVMathPoint middle = face->GetOwnPoint();
      const std::size_t at = middle.GetX() < -1e-6                                    ? 0
                             : middle.GetX() < 10 - 1e-6                              ? 1
                             : middle.GetX() < 10 + s - 1e-6 || middle.GetY() < 5 + s ? 2
                             : middle.GetX() < centre.GetX() + 5 - 1e-6               ? 3
                                                                                      : 4;
      drawnFaces[at] = face;
    }
    for (QRVFace* face : drawnFaces) ASSERT_TRUE(face);
    if (hole) {
      ASSERT_EQ(drawnFaces.back()->GetLoopCount(), 2);
    }
    QRVFace* bend = drawnFaces[1];
    const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(bend);
    ASSERT_EQ(maps->CreateMapTransformation(bend->GetSurface(), box, bend->GetSurface(), box,
                                            QRVMathTransformation2D(), 2, bendMap),
              S_OK);
    std::vector<QRVIMapTransformation*> faceMaps(curves.size(), nullptr);
    faceMaps[1] = bendMap.Get();
    sheet =
        ThickenSkin(*factory, *drawn, drawnFaces, t, backwards ? QRVSmBottomFace : QRVSmTopFace, faceMaps);
    ASSERT_NE(sheet.solid, nullptr);
  }

  QRVBody* Oriented(const QRVListPtrQRVCell& cells, QRVBody* within) const {
    QRVBody* body = nullptr;
    EXPECT_EQ(QRVSmBody(within, nullptr).CreateOrientedBody(cells, body), S_OK);
    return body;
  }

  // Develops the skin's faces after its first, which stays, across the edge the first two share, through
  // the map (the bend's unless given) at the neutral offset; the faces after the bend carry the unfold
  // data of K and R 4. The operator is left to the test, run, its result a valid body.
  void Develop(const std::vector<QRVFace*>& faces, QRVBody* skin, double neutral,
               std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator>& op,
               QRVIMapTransformation* map = nullptr) {
    QRVListPtrQRVCell moving;
    for (std::size_t i = 1; i < faces.size(); ++i) {
      moving.Append(faces[i]);
      if (i > 1) {
        ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(faces[i], QRVZLPUnfoldData(kFactor, 4)), S_OK);
      }
    }
    QRVKBWJournalList& journal = journals.emplace_back(configuration.Get());
    QRVTopData& data = topData.emplace_back(configuration.Get(), &journal);
    const QRVList<QRVCell*> common = QRVCell::GetCommonCells(faces[0], faces[1], 1);
    ASSERT_EQ(common.Size(), 1);
    const int mapMode = 0, foldMode = 0;
    op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map ? map : bendMap.Get(), nullptr, mapMode, neutral, sheet.solid, faces[1],
        Oriented(moving, skin), Oriented({faces[0]}, skin), nullptr,
        QRVListPtrQRVEdge{static_cast<QRVEdge*>(common[1])}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode,
        nullptr);
    op->SetThickness(t);
    ASSERT_TRUE(Runs(*op));
    ASSERT_TRUE(op->GetResult());
    EXPECT_TRUE(QRVIsValidBody(*op->GetResult()));
  }

  // What the runs of a test write to, kept as long as their operators.
  std::list<QRVKBWJournalList> journals;
  std::list<QRVTopData> topData;
};

// Either skin of the sheet drawn either way (the material on the convex or on the concave side of the
// bend), with and without a hole in the far wall: the bend comes back as the plane strip of its developed
// width and the far wall, developed on its own, as the plane after it, on the plane of the fixed wall's
// face of that skin, one sound body; a hole of radius 4, 10 along the far wall at z = 25, keeps its
// place and size in the flat far wall.
TEST_F(RuledSupport, TheFarWallIsDevelopedOnItsOwnAndLaidAfterTheFlatBendHoleAndAll) {
  // 5 (sqrt 2 + asinh 1) of parabola, and its parallel on the neutral fibre: K t pi / 4 longer on the
  // convex side, (1 - K) t pi / 4 shorter on the concave one.
  const double parabola = 5 * (std::sqrt(2.0) + std::asinh(1.0));
  struct Case {
    bool backwards, otherSkin;
    double width, y;  // the developed width, and the plane y of the fixed wall's face of that skin
  } cases[] = {
      {false, false, parabola + kFactor * t * M_PI / 4, 0},
      {false, true, parabola + kFactor * t * M_PI / 4, -t},
      {true, false, parabola - (1 - kFactor) * t * M_PI / 4, 0},
      {true, true, parabola - (1 - kFactor) * t * M_PI / 4, t},
  };
  EXPECT_NEAR(cases[0].width, 12.106254, 1e-6);
  for (const bool hole : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(hole ? "with a hole, " : "") +
                   (c.backwards ? "drawn backwards" : "drawn forwards") +
                   (c.otherSkin ? ", the other skin" : ", the drawn skin"));
      MakeSheet(c.backwards, hole);
      if (HasFatalFailure()) return;
      const std::vector<QRVFace*>& faces = c.otherSkin ? sheet.far : sheet.near;
      QRVBody* skin = c.otherSkin ? sheet.farSkin : sheet.nearSkin;
      QRVFace *wall = faces[0], *bend = faces[1], *far = faces[2];
      const bool inner = c.backwards == c.otherSkin;
      const double neutral = inner ? kFactor * t : (1 - kFactor) * t;
      std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> op;
      ASSERT_NO_FATAL_FAILURE(Develop(faces, skin, neutral, op));
      QRVBody* result = op->GetResult();
      QRVKBWJournalList& journal = journals.back();
      const QRVList<QRVCell*> common = QRVCell::GetCommonCells(wall, bend, 1);
      const std::vector<QRVFace*> flat = FacesOf(*result);
      ASSERT_EQ(flat.size(), 2u);
      const double holeArea = hole ? M_PI * 16 : 0;
      EXPECT_NEAR(QRVBodyArea(*result), (c.width + 20) * 50 - holeArea, 1e-4);
      // Every flat face faces as the fixed wall's face of that skin does.
      const auto facing = [](QRVFace* face, QRVBody* within) {
        short sense = 1, orientation = 1;
        QRVSurface* surface = face->GetSurface(&sense);
        EXPECT_EQ(QRVSmBody(within, nullptr).GetCellOrientation(face, orientation), S_OK);
        return surface->EvalNormal(surface->GetParam(face->GetOwnPoint())) * (sense * orientation);
      };
      const QRVMathVector wallFacing = facing(wall, skin);
      for (QRVFace* face : flat) {
        EXPECT_TRUE(face->IsPlanar());
        EXPECT_NEAR(facing(face, result) * wallFacing, 1, 1e-9) << "each flat face faces as the fixed wall";
        const QRVMathBox box = face->GetBoundingBox();
        EXPECT_NEAR(box.GetLow().GetY(), c.y, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetY(), c.y, 1e-6);
        const bool isFar = box.GetLow().GetX() > 1;
        EXPECT_NEAR(box.GetLow().GetX(), isFar ? c.width : 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetX(), isFar ? c.width + 20 : c.width, 1e-6);
        EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetZ(), 50, 1e-6);
        EXPECT_EQ(face->GetLoopCount(), isFar && hole ? 2 : 1);
        if (!isFar || !hole) continue;
        // The hole's loop, a circle of radius 4 about the point 10 along the far wall at z = 25.
        for (QRVLoop* loop : face->GetLoops()) {
          if (loop->GetLocation() != QRVLoop::Inner) continue;
          QRVBody* wire = factory->CreateBody();
          QRVWire* domain = wire->CreateWire();
          for (int i = 1; i <= loop->GetCellCount(); ++i) domain->AddCell(*loop->GetEdge(i), 1);
          wire->AddDomain(*domain);
          const QRVMathBox round = wire->GetBoundingBox();
          EXPECT_NEAR(round.GetLow().GetX(), c.width + 6, 1e-4);
          EXPECT_NEAR(round.GetHigh().GetX(), c.width + 14, 1e-4);
          EXPECT_NEAR(round.GetLow().GetZ(), 21, 1e-4);
          EXPECT_NEAR(round.GetHigh().GetZ(), 29, 1e-4);
        }
      }
      // The far wall and the bend are reported into their flat images, and the bend's edge on the fixed
      // wall into the flat bend's edge there.
      const auto reportedAs = [&](QRVCell* cell, double low, double high) {
        QRVListPtrQRVGeometry images;
        journal.FindLasts(cell, images);
        int found = 0;
        for (QRVGeometry* image : images) {
          auto* face = dynamic_cast<QRVFace*>(image);
          auto* edge = dynamic_cast<QRVEdge*>(image);
          if ((!face || std::find(flat.begin(), flat.end(), face) == flat.end()) &&
              (!edge || !edge->BelongsTo(result)))
            continue;
          const QRVMathBox box = static_cast<QRVCell*>(image)->GetBoundingBox();
          if (std::abs(box.GetLow().GetX() - low) < 1e-6 && std::abs(box.GetHigh().GetX() - high) < 1e-6)
            ++found;
        }
        return found;
      };
      EXPECT_EQ(reportedAs(far, c.width, c.width + 20), 1) << "the far wall's image is in the journal";
      EXPECT_EQ(reportedAs(bend, 0, c.width), 1) << "the bend's image is in the journal";
      EXPECT_EQ(reportedAs(common[1], 0, 0), 1) << "the fixed edge's image is in the journal";
    }
}

// The far wall going on through a second bend into a last wall with the hole: the three faces beyond the
// ruled bend are one support, developed together, the second bend at its own neutral radius, 5.8 about
// the axis where the material lies outside the arc of 5 and 3.8 where it lies inside; the last wall
// keeps its hole, carried by the map that laid that wall flat.
TEST_F(RuledSupport, ASupportGoingOnThroughASecondBendIsDevelopedWholeWithTheHoleOfItsLastWall) {
  const double parabola = 5 * (std::sqrt(2.0) + std::asinh(1.0));
  for (const bool backwards : {false, true})
    for (const bool otherSkin : {false, true}) {
      SCOPED_TRACE(std::string(backwards ? "drawn backwards" : "drawn forwards") +
                   (otherSkin ? ", the other skin" : ", the drawn skin"));
      MakeSheet(backwards, true, true);
      if (HasFatalFailure()) return;
      const double width =
          backwards ? parabola - (1 - kFactor) * t * M_PI / 4 : parabola + kFactor * t * M_PI / 4;
      const double arc = (backwards ? 3.8 : 5.8) * M_PI / 4;
      const double y = otherSkin ? (backwards ? t : -t) : 0;
      const std::vector<QRVFace*>& faces = otherSkin ? sheet.far : sheet.near;
      QRVBody* skin = otherSkin ? sheet.farSkin : sheet.nearSkin;
      const bool inner = backwards == otherSkin;
      const double neutral = inner ? kFactor * t : (1 - kFactor) * t;
      std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> op;
      ASSERT_NO_FATAL_FAILURE(Develop(faces, skin, neutral, op));
      QRVBody* result = op->GetResult();
      QRVKBWJournalList& journal = journals.back();
      const std::vector<QRVFace*> flat = FacesOf(*result);
      ASSERT_EQ(flat.size(), 4u);
      const double length = width + 20 + arc + 20;
      EXPECT_NEAR(QRVBodyArea(*result), length * 50 - M_PI * 16, 1e-4);
      const QRVMathBox box = result->GetBoundingBox();
      EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetX(), length, 1e-6);
      EXPECT_NEAR(box.GetLow().GetY(), y, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetY(), y, 1e-6);
      int holes = 0;
      for (QRVFace* face : flat) {
        EXPECT_TRUE(face->IsPlanar());
        for (QRVLoop* loop : face->GetLoops()) {
          if (loop->GetLocation() != QRVLoop::Inner) continue;
          ++holes;
          // 10 along the last wall, at z = 25.
          for (int i = 1; i <= loop->GetCellCount(); ++i) {
            const QRVMathPoint p = loop->GetEdge(i)->GetPointAt(QRVEdge::Start);
            EXPECT_NEAR(p.DistanceTo(QRVMathPoint(width + 20 + arc + 10, y, 25)), 4, 1e-4);
          }
        }
      }
      EXPECT_EQ(holes, 1);
      // Each face beyond the bend leads to the one flat face at its place along the strip.
      const double starts[] = {0, width, width + 20, width + 20 + arc},
                   ends[] = {width, width + 20, width + 20 + arc, length};
      for (std::size_t i = 1; i < faces.size(); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        QRVListPtrQRVGeometry images;
        journal.FindLasts(faces[i], images);
        int found = 0;
        for (QRVGeometry* image : images) {
          auto* face = dynamic_cast<QRVFace*>(image);
          if (!face || std::find(flat.begin(), flat.end(), face) == flat.end()) continue;
          const QRVMathBox at = face->GetBoundingBox();
          EXPECT_NEAR(at.GetLow().GetX(), starts[i - 1], 1e-6);
          EXPECT_NEAR(at.GetHigh().GetX(), ends[i - 1], 1e-6);
          ++found;
        }
        EXPECT_EQ(found, 1);
      }
    }
}

// A cylindrical bend (radius 10 about x = 0, y = 10, turning 45 degrees) followed at once by a second bend
// of radius 5 on its own axis, turning 45 degrees more, and a last wall of 20: the second bend shares the
// first one's ruling but not its cylinder, so it is no face of the bend. With the last wall it is the
// support, developed on its own at its neutral radius 5.8, and laid after the strip of the first bend, whose
// map carries only the first bend's face.
TEST_F(RuledSupport, ABendOnItsOwnAxisBesideACylindricalBendIsDevelopedAsItsSupport) {
  const double r = 10, q = std::sqrt(0.5);
  const QRVMathPoint turn(r * q, r - r * q, 0);
  const QRVMathPoint centre = turn + 5 * QRVMathVector(-q, q, 0);
  const QRVMathPoint last = centre + QRVMathVector(5, 0, 0);
  std::vector<QRVCurve*> curves = {
      factory->CreateLine(QRVMathPoint(-30, 0, 0), QRVMathPoint(0, 0, 0)),
      factory->CreateCircle(
          QRVMathPlane(QRVMathPoint(0, r, 0), QRVMathVector(0, -1, 0), QRVMathVector(1, 0, 0)), r, 0,
          M_PI / 4),
      factory->CreateCircle(QRVMathPlane(centre, QRVMathVector(q, -q, 0), QRVMathVector(q, q, 0)), 5, 0,
                            M_PI / 4),
      factory->CreateLine(last, last + QRVMathVector(0, 20, 0)),
  };
  QRVTopData quiet;
  std::unique_ptr<QRVWireOperator> wire(
      QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
  ASSERT_EQ(wire->Run(), 0);
  QRVBody* drawn = Sweep(*factory, wire->GetResult(), {0, 0, 0}, {0, 0, 50});
  ASSERT_NE(drawn, nullptr);
  std::vector<QRVFace*> drawnFaces(curves.size(), nullptr);
  for (QRVCell* cell : drawn->GetAllCells(2)) {
    const double y = static_cast<QRVFace*>(cell)->GetOwnPoint().GetY();
    drawnFaces[y < 1e-6 ? 0 : y < turn.GetY() ? 1 : y < centre.GetY() ? 2 : 3] = static_cast<QRVFace*>(cell);
  }
  for (QRVFace* face : drawnFaces) ASSERT_TRUE(face);
  QRVIMapCylindric_var cylindric = maps->CreateMapTransformation(QRVMapCylindricType);
  cylindric->SetFrame(QRVMathAxis({0, r, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}));
  cylindric->SetAngle(M_PI / 4);
  const double strip = (r + kFactor * t) * M_PI / 4;
  cylindric->SetFlatLength(strip);
  std::vector<QRVIMapTransformation*> faceMaps(curves.size(), nullptr);
  faceMaps[1] = cylindric.Get();
  sheet = ThickenSkin(*factory, *drawn, drawnFaces, t, QRVSmTopFace, faceMaps);
  ASSERT_NE(sheet.solid, nullptr);
  const std::vector<QRVFace*>& faces = sheet.near;
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> op;
  ASSERT_NO_FATAL_FAILURE(Develop(faces, sheet.nearSkin, kFactor * t, op, cylindric.Get()));
  QRVBody* result = op->GetResult();
  const std::vector<QRVFace*> flat = FacesOf(*result);
  ASSERT_EQ(flat.size(), 3u);
  for (QRVFace* face : flat) EXPECT_TRUE(face->IsPlanar());
  const double length = strip + 5.8 * M_PI / 4 + 20;
  EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-4);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), length, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 0, 1e-6);
}

// Far walls longer than the bend is wide, on either skin: the far wall 60 long whole, and 30 long in two
// parts, 0 <= z <= 20 and 30 <= z <= 50, both on the bend and on one plane (one group of supports in two
// domains that share no edge). Each is laid flat from its own edges on the bend and placed after the flat
// bend, along it and not turned on the plane: from x = 12.106254 to 12.106254 plus its length, on the plane
// of the fixed wall's face, one sound body, each led to by its folded wall or part. The bend's face is
// rebuilt beside the whole wall; beside the parts the flat bend stays as the bend's map laid it.
TEST_F(RuledSupport, FarWallsLongerThanTheBendIsWideAreLaidAlongItWholeOrInParts) {
  const double width = 5 * (std::sqrt(2.0) + std::asinh(1.0)) + kFactor * t * M_PI / 4;
  const QRVMathVector along = QRVMathVector(1, 1, 0) / std::sqrt(2.0);
  struct Case {
    bool parted;
    double length;
  } cases[] = {{false, 60}, {true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parted ? "the far wall in two parts" : "the far wall whole");
    std::vector<QRVCurve*> curves = {
        factory->CreateLine(QRVMathPoint(-30, 0, 0), QRVMathPoint(0, 0, 0)),
        factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2),
        factory->CreateLine(QRVMathPoint(10, 5, 0), QRVMathPoint(10, 5, 0) + c.length * along),
    };
    QRVTopData quiet;
    std::unique_ptr<QRVWireOperator> wire(
        QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
    ASSERT_EQ(wire->Run(), 0);
    QRVBody* drawn = Sweep(*factory, wire->GetResult(), {0, 0, 0}, {0, 0, 50});
    ASSERT_NE(drawn, nullptr);
    if (c.parted) {
      // The band 20 < z < 30 of the far wall cut away along the bend's line.
      const QRVMathPoint a(10, 5, 20), b = a + (c.length + 5) * along;
      QRVBody* band = Polyline(*factory, {a, b, b + QRVMathVector(0, 0, 10), a + QRVMathVector(0, 0, 10), a});
      QRVBody* parted = nullptr;
      for (const int mode : {1, 2}) {
        QRVTopData plain;
        std::unique_ptr<QRVHybSplit> split(QRVCreateTopSplitShell(factory.Get(), &plain, drawn, band, mode));
        if (split->Run() == 0 && split->GetResult() && split->GetResult()->GetAllCells(2).Size() == 4 &&
            std::abs(QRVBodyArea(*split->GetResult()) - (QRVBodyArea(*drawn) - 10 * c.length)) < 1e-6) {
          parted = split->GetResult();
          break;
        }
      }
      ASSERT_NE(parted, nullptr);
      drawn = parted;
    }
    std::vector<QRVFace*> drawnFaces(c.parted ? 4 : 3, nullptr);
    for (QRVCell* cell : drawn->GetAllCells(2)) {
      const QRVMathPoint middle = static_cast<QRVFace*>(cell)->GetOwnPoint();
      const std::size_t at = middle.GetX() < -1e-6       ? 0
                             : middle.GetX() < 10 - 1e-6 ? 1
                             : middle.GetZ() < 25        ? 2
                                                         : 3;
      drawnFaces[std::min(at, drawnFaces.size() - 1)] = static_cast<QRVFace*>(cell);
    }
    for (QRVFace* face : drawnFaces) ASSERT_TRUE(face);
    QRVFace* drawnBend = drawnFaces[1];
    const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(drawnBend);
    ASSERT_EQ(maps->CreateMapTransformation(drawnBend->GetSurface(), box, drawnBend->GetSurface(), box,
                                            QRVMathTransformation2D(), 2, bendMap),
              S_OK);
    std::vector<QRVIMapTransformation*> faceMaps(drawnFaces.size(), nullptr);
    faceMaps[1] = bendMap.Get();
    sheet = ThickenSkin(*factory, *drawn, drawnFaces, t, QRVSmTopFace, faceMaps);
    ASSERT_NE(sheet.solid, nullptr);

    for (const bool otherSkin : {false, true}) {
      SCOPED_TRACE(otherSkin ? "the other skin" : "the drawn skin");
      const std::vector<QRVFace*>& faces = otherSkin ? sheet.far : sheet.near;
      QRVBody* skin = otherSkin ? sheet.farSkin : sheet.nearSkin;
      const double neutral = otherSkin ? (1 - kFactor) * t : kFactor * t, y = otherSkin ? -t : 0;
      std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> op;
      ASSERT_NO_FATAL_FAILURE(Develop(faces, skin, neutral, op));
      QRVBody* result = op->GetResult();
      QRVKBWJournalList& journal = journals.back();
      EXPECT_EQ(result->GetDomainCount(), 1);
      const std::vector<QRVFace*> flat = FacesOf(*result);
      ASSERT_EQ(flat.size(), c.parted ? 3u : 2u);
      EXPECT_NEAR(QRVBodyArea(*result), width * 50 + c.length * (c.parted ? 40 : 50), 1e-4);
      for (QRVFace* face : flat) EXPECT_TRUE(face->IsPlanar());
      const QRVMathBox all = result->GetBoundingBox();
      EXPECT_NEAR(all.GetLow().GetX(), 0, 1e-6);
      EXPECT_NEAR(all.GetHigh().GetX(), width + c.length, 1e-6);
      EXPECT_NEAR(all.GetLow().GetY(), y, 1e-6);
      EXPECT_NEAR(all.GetHigh().GetY(), y, 1e-6);
      const double low[] = {0, c.parted ? 30.0 : 0.0}, high[] = {c.parted ? 20.0 : 50.0, 50};
      for (std::size_t part = 2; part < faces.size(); ++part) {
        SCOPED_TRACE("wall " + std::to_string(part - 1));
        QRVListPtrQRVGeometry images;
        journal.FindLasts(faces[part], images);
        int found = 0;
        for (QRVGeometry* image : images) {
          auto* face = dynamic_cast<QRVFace*>(image);
          if (!face || std::find(flat.begin(), flat.end(), face) == flat.end()) continue;
          const QRVMathBox at = face->GetBoundingBox();
          EXPECT_NEAR(at.GetLow().GetX(), width, 1e-6);
          EXPECT_NEAR(at.GetHigh().GetX(), width + c.length, 1e-6);
          EXPECT_NEAR(at.GetLow().GetZ(), low[part - 2], 1e-6);
          EXPECT_NEAR(at.GetHigh().GetZ(), high[part - 2], 1e-6);
          ++found;
        }
        EXPECT_EQ(found, 1);
      }
    }
  }
}

// The support's step-by-step development on its own: the far wall of the sheet drawn forwards, from its
// inner skin, beside the bend laid flat through its neutral fibre from the fixed wall. The far wall comes
// back flat after the bend, from x = 12.106254 to 32.106254 on the plane y = 0; when the sheet goes on
// through the second bend (neutral radius 5.8) into the last wall, those two faces are the next support,
// developed after the far wall and handed back as the next result.
class SupportRoadProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CreateThickBody;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldNeutralBody;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldRuledSupport;
};

TEST_F(RuledSupport, TheStepByStepRoadLaysTheFarWallAfterTheFlatBendAndTheNextSupportAfterIt) {
  const double width = 5 * (std::sqrt(2.0) + std::asinh(1.0)) + kFactor * t * M_PI / 4;
  ASSERT_NEAR(width, 12.106254, 1e-6);
  for (const bool beyond : {false, true}) {
    SCOPED_TRACE(beyond ? "going on through a second bend" : "the far wall alone");
    MakeSheet(false, false, beyond);
    if (HasFatalFailure()) return;
    const std::vector<QRVFace*>& faces = sheet.near;
    QRVFace *wall = faces[0], *bend = faces[1], *far = faces[2];
    QRVListPtrQRVCell moving;
    for (std::size_t i = 1; i < faces.size(); ++i) {
      moving.Append(faces[i]);
      if (i == 1) continue;
      ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(faces[i], QRVZLPUnfoldData(kFactor, 4)), S_OK);
    }
    const double neutral = kFactor * t;  // the drawn skin of the sheet drawn forwards is the inner one
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const QRVList<QRVCell*> fixed = QRVCell::GetCommonCells(wall, bend, 1);
    ASSERT_EQ(fixed.Size(), 1);
    QRVBody* body = Oriented(moving, sheet.nearSkin);
    SupportRoadProbe op(factory.Get(), data, bendMap.Get(), nullptr, 0, neutral, sheet.solid, bend, body,
                        Oriented({wall}, sheet.nearSkin), nullptr,
                        QRVListPtrQRVEdge{static_cast<QRVEdge*>(fixed[1])}, QRVListPtrQRVEdge{}, nullptr,
                        nullptr, 0, nullptr);
    op.SetThickness(t);
    // The bend laid flat as the ruled road lays it: its neutral fibre unfolded from the fixed edge and
    // offset back.
    QRVKBWJournalList first(configuration.Get()), second(configuration.Get());
    QRVTopData firstData(configuration.Get(), &first);
    QRVBody* flatNeutral = nullptr;
    ASSERT_EQ(op.UnfoldNeutralBody(Oriented({bend}, body), firstData, {fixed[1]}, neutral, 0, flatNeutral),
              S_OK);
    ASSERT_TRUE(flatNeutral);
    QRVBody* flatBend = nullptr;
    ASSERT_EQ(op.CreateThickBody(flatNeutral, -neutral, 1, firstData, &flatBend), S_OK);
    ASSERT_TRUE(flatBend);

    // Without the bend's face the support comes alone; with it, the bend's face rebuilt from 0 to the
    // developed width joins it in one shell.
    for (const unsigned char withBendFace : {0, 1}) {
      SCOPED_TRACE(withBendFace ? "with the bend's face" : "the support alone");
      QRVKBWJournalList own(configuration.Get());
      QRVTopData ownData(configuration.Get(), &own);
      QRVBody *result = nullptr, *next = nullptr;
      ASSERT_EQ(
          op.UnfoldRuledSupport(ownData, nullptr, &first, &second, 0, {fixed[1]}, {bend}, {}, {far}, {}, body,
                                flatBend, Oriented({far}, body), flatNeutral, withBendFace, result, next),
          S_OK);
      ASSERT_TRUE(result);
      EXPECT_TRUE(QRVIsValidBody(*result));
      const std::vector<QRVFace*> flat = FacesOf(*result);
      ASSERT_EQ(flat.size(), withBendFace ? 2u : 1u);
      EXPECT_EQ(result->GetDomainCount(), 1);
      const double arc = 5.8 * M_PI / 4;
      const double low[] = {withBendFace ? 0 : width, width + 20},
                   high[] = {width + 20, width + 20 + arc + 20};
      ASSERT_EQ(next != nullptr, beyond);
      for (QRVBody* piece : {result, next}) {
        if (!piece) continue;
        EXPECT_TRUE(QRVIsValidBody(*piece));
        for (QRVFace* face : FacesOf(*piece)) EXPECT_TRUE(face->IsPlanar());
        const QRVMathBox box = piece->GetBoundingBox();
        const int at = piece == result ? 0 : 1;
        EXPECT_NEAR(box.GetLow().GetX(), low[at], 1e-6);
        EXPECT_NEAR(box.GetHigh().GetX(), high[at], 1e-6);
        EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetY(), 0, 1e-6);
        EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetZ(), 50, 1e-6);
      }
      if (!withBendFace) continue;
      // The laid bend's face leads to the rebuilt one.
      QRVListPtrQRVGeometry images;
      own.FindLasts(FacesOf(*flatBend)[0], images);
      ASSERT_EQ(images.Size(), 1);
      auto* face = dynamic_cast<QRVFace*>(images[1]);
      ASSERT_TRUE(face && face->BelongsTo(result));
      EXPECT_NEAR(face->GetBoundingBox().GetHigh().GetX(), width, 1e-6);
    }
  }
}

}  // namespace
