// The base wall: a sound sheet in both views on any planar profile, with the storages, types, links,
// labels, map and configuration that every later feature builds on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEZLPTransformation.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapFactory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVTestParamNames.h"
#include "QRVZLPManageUnfoldData.h"
#include "QRVZLPTransformation.h"

namespace {

using std::numbers::pi;

// One parameter row: the name goes into the generated test name, and draw and area must describe
// the same outline, because the expected volume is area times thickness.
struct Profile {
  const char* name;
  SheetPart::Drawing draw;
  double area;
};
QRV_PARAM_PRINTER(Profile)

// A stadium end of radius 25 on a 80 x 50 rectangle, with a hole of radius 10.
void DrawRoundedWithHole(QRVI2DWFFactory& draw) {
  draw.CreateLine({0, 0}, {80, 0});
  // Starting along +x at (80, 0) and ending at (80, 50), the arc is a half circle about (80, 25)
  // that reaches x = 105. It therefore adds pi * 25 * 25 / 2 to the rectangle's area.
  draw.CreateArc({80, 0}, {1, 0}, {80, 50});
  draw.CreateLine({80, 50}, {0, 50});
  // This line ends where the first one began, which closes the outer loop. The circle that follows
  // is a loop of its own inside it, and its area is subtracted.
  draw.CreateLine({0, 50}, {0, 0});
  draw.CreateCircle({40, 25}, 10);
}

// The areas are worked out by hand and not read from the model. The L is 100 * 20 + 30 * 30 =
// 2900; the last profile is 4000 + 981.748 - 314.159 = 4667.589, so a thickness of 2 gives a
// volume of 9335.18.
const Profile profiles[] = {
    {"Rectangle", [](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}); }, 5000},
    {"LShape",
     [](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {100, 0}, {100, 20}, {30, 20}, {30, 50}, {0, 50}}); },
     2900},
    {"ArcAndHole", DrawRoundedWithHole, 80 * 50 + pi * 25 * 25 / 2 - pi * 10 * 10},
};

class BaseWallProfiles : public ::testing::TestWithParam<std::tuple<Profile, double>> {};

TEST_P(BaseWallProfiles, IsASoundSheetOfItsAreaTimesItsThicknessInBothViews) {
  const auto& [profile, t] = GetParam();
  SheetPart part(t, profile.draw);
  // An empty string means that the update reported no error. The assertion ends the test
  // otherwise, so the bodies are not read after a failed build.
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), profile.area * t);
  EXPECT_VOLUME(part.Flat(), profile.area * t);
}

INSTANTIATE_TEST_SUITE_P(Walls, BaseWallProfiles,
                         ::testing::Combine(::testing::ValuesIn(profiles), ::testing::Values(2.0, 0.8)),
                         [](const auto& info) {
                           // Test names must be unique within the suite. The suffix only tells
                           // thicknesses below 1 from the rest, so 0.8 gives "RectangleThin" and
                           // 2.0 "RectangleThick"; a further value such as 1.5 would clash with
                           // 2.0 unless the suffix changes too.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) < 1 ? "Thin" : "Thick");
                         });

// Shared fixture of a built plate. GoogleTest makes a new fixture object for each test, so a test
// may change the thickness, redraw the profile or detach maps without affecting the others.
class BaseWall : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can take a built wall for
  // granted.
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVBody* Stored(const char* view, const char* role) const {
    return QRVStoredBody(QRVStorage(part.Wall(), view, role));
  }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    // Preset to "no type", so a call that leaves the output alone reads as an untyped face and not
    // as an indeterminate value.
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  QRVListPtrQRVIMapTransformation MapsOn(QRVCell* cell) const {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(part.Host().Factory())->GetMapObjects(cell, maps);
    return maps;
  }

  // The tests below rely on these sizes: the area is 6000, the volume 12000, the middle of the
  // plate (50, 30), and the top skin lies at z = 2 until a test changes the thickness.
  SheetPart part = Plate({100, 60, 2});
};

TEST_F(BaseWall, ItsShapeIsOnePlanarFaceWhoseNormalPointsToTheMaterial) {
  // The side decides where the material goes from the sketch plane: 1 fills z from 0 to 2, -1
  // fills z from -2 to 0.
  for (const int side : {1, -1}) {
    SheetPart wall(
        2, [](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}); }, side);
    ASSERT_EQ(wall.Update(), "");
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      SCOPED_TRACE(testing::Message() << view << " side " << side);
      QRVBody* skin = QRVStoredBody(QRVStorage(wall.Wall(), view, "shape"));
      ASSERT_NE(skin, nullptr);
      ASSERT_EQ(skin->GetDomainCount(), 1);
      ASSERT_EQ(skin->GetCellCount(2), 1);
      // These lists count from 1, so [1] is the sole face that the count above has just
      // established.
      auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
      EXPECT_TRUE(face->IsPlanar());
      short sign = 0;
      // The face's own normal follows its surface, which may run against the skin's orientation.
      // Multiplying by the sign of the face in its domain gives the oriented normal, whose z must
      // be 1 for side 1 and -1 for side -1.
      skin->GetDomain(1)->GetCell(1, &sign);
      const QRVMathVector normal = face->GetOwnNormal(face->GetOwnParam());
      EXPECT_NEAR(normal.GetZ() * sign, side, 1e-12);
      const QRVMathBox box = wall.Result(view)->GetBoundingBox();
      // The sketch plane stays one boundary of the sheet on either side. For side -1 the box's
      // high z is 0 and its low z is 2 * -1 = -2.
      EXPECT_NEAR(side > 0 ? box.GetLow().GetZ() : box.GetHigh().GetZ(), 0, 1e-9);
      EXPECT_NEAR(side > 0 ? box.GetHigh().GetZ() : box.GetLow().GetZ(), 2 * side, 1e-9);
      // Bottom, top and one face for each of the four profile lines.
      EXPECT_EQ(wall.Result(view)->GetCellCount(2), 6);
      EXPECT_VOLUME(wall.Result(view), 12000);
    }
  }
}

TEST_F(BaseWall, ItsFlatLumpHasTheFoldedGeometryButNoCellOfIt) {
  QRVBody* folded = part.Folded();
  QRVBody* flat = part.Flat();
  ASSERT_EQ(folded->GetDomainCount(), 1);
  ASSERT_EQ(flat->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomain(1)->GetDimension(), 3);
  const QRVMathBox a = folded->GetBoundingBox(), b = flat->GetBoundingBox();
  // Both distances are non-negative, so their sum is near zero only if both corners of the boxes
  // agree.
  EXPECT_NEAR(a.GetLow().DistanceTo(b.GetLow()) + a.GetHigh().DistanceTo(b.GetHigh()), 0, 1e-9);
  // Equal boxes would also result if both views used the same cells, so each flat cell is checked
  // against the folded body as well.
  for (QRVCell* cell : flat->GetAllCells()) EXPECT_FALSE(folded->Contains(cell));
}

TEST_F(BaseWall, ItsBottomAndTopAreTypedAndShareOneLink) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    QRVFace* bottom = part.FaceAt(view, {50, 30, 0});
    QRVFace* top = part.FaceAt(view, {50, 30, 2});
    EXPECT_EQ(TypeOf(bottom), QRVSmBottomFace);
    EXPECT_EQ(TypeOf(top), QRVSmTopFace);
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(bottom, linked);
    EXPECT_EQ(linked, top);
    QRVSmExtractTools::GetLinkedFace(top, linked);
    EXPECT_EQ(linked, bottom);
    for (QRVCell* face : part.Result(view)->GetAllCells(2))
      if (face != bottom && face != top) {
        EXPECT_EQ(TypeOf(static_cast<QRVFace*>(face)), QRVSmNoFaceType);
        // The variable still holds the bottom face from the check above and is not reset here. The
        // test thus also requires the call to write null for a face without a link.
        QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(face), linked);
        EXPECT_EQ(linked, nullptr);
      }
  }
}

TEST_F(BaseWall, EveryFaceHasOneTwinOfItsLabelAndTheSkinLeadsToBottomAndTop) {
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const char* role : {"shape", "result"})
      EXPECT_NE(QRVMfGetScope(QRVStorage(part.Wall(), view, role)), nullptr) << view << " " << role;
  const QRVISpecObject_var folded = QRVStorage(part.Wall(), QRVFoldedView, "result");
  const QRVISpecObject_var flat = QRVStorage(part.Wall(), QRVFlatView, "result");
  for (QRVCell* face : part.Folded()->GetAllCells(2)) {
    QRVListPtrQRVCell twins;
    // Exactly one twin is required: none would mean a label lost between the views, several an
    // ambiguous one.
    EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(face, folded, flat, twins), 1);
  }
  QRVBrpScope* result = QRVMfGetScope(folded);
  QRVBrpObject *bottom = nullptr, *top = nullptr;
  result->FindNodesAssociatedToObject(part.FaceAt(QRVFoldedView, {50, 30, 0}), bottom);
  result->FindNodesAssociatedToObject(part.FaceAt(QRVFoldedView, {50, 30, 2}), top);
  ASSERT_TRUE(bottom && top);
  EXPECT_STRNE(bottom->GetLabel(), top->GetLabel());

  QRVBrpScope* shape = QRVMfGetScope(QRVStorage(part.Wall(), QRVFoldedView, "shape"));
  QRVBrpObject* skin = nullptr;
  // The skin's single face is the origin from which the descendants in the result are sought.
  shape->FindNodesAssociatedToObject(Stored(QRVFoldedView, "shape")->GetAllCells(2)[1], skin);
  ASSERT_NE(skin, nullptr);
  QRVListPtrQRVBrpObject descendants;
  ASSERT_EQ(QRVMfGNServices::UnGroup(skin, result, descendants), S_OK);
  QRVListPtrQRVCell faces;
  // The nodes are turned back into cells so that they can be compared with the faces found by
  // position. The size of 2 excludes the side faces.
  for (QRVBrpObject* node : descendants) faces.Append(node->GetAssociatedObject());
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Contains(part.FaceAt(QRVFoldedView, {50, 30, 0})));
  EXPECT_TRUE(faces.Contains(part.FaceAt(QRVFoldedView, {50, 30, 2})));
}

TEST_F(BaseWall, OneRigidIdentityMapServesBothViewsAndIsHeldByTheWall) {
  const QRVIZLPTransformation_var maps(part.Wall().Get());
  QRVListPtrQRVIMapTransformation stored;
  ASSERT_EQ(maps->GetTransformation(stored), S_OK);
  ASSERT_EQ(stored.Size(), 1);
  QRVIMapTransformation* map = stored[1];
  EXPECT_TRUE(map->IsKindOf(QRVMapRigidType));
  EXPECT_TRUE(map->GetPlacement().IsIdentity());
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    int carrying = 0;
    for (QRVCell* face : part.Result(view)->GetAllCells(2)) {
      const QRVListPtrQRVIMapTransformation on = MapsOn(face);
      // A face may carry no map, as the side faces do, but never two. Comparing pointers shows
      // that both views share the very map the wall returns, not an equal one.
      EXPECT_LE(on.Size(), 1);
      if (on.Size() == 1) {
        EXPECT_EQ(on[1], map);
        EXPECT_NE(TypeOf(static_cast<QRVFace*>(face)), QRVSmNoFaceType);
        ++carrying;
      }
    }
    // One face per view is enough, since the bottom and top are linked and the map need not sit on
    // both.
    EXPECT_GE(carrying, 1);
  }
  const QRVISpecObject_var graphHandle =
      QRVISpecAttrAccess_var(part.Wall().Get())->GetSpecObject("UnfoldGraph");
  ASSERT_TRUE(graphHandle);
  const QRVIMapHolder_var holder(QRVIGeometricalElement_var(graphHandle.Get())->GetBodyResult());
  ASSERT_TRUE(holder);
  QRVIMapGraph_var graph;
  // GetGraph hands out a counted reference. The handle takes it over, so no separate Release is
  // needed.
  graph.Adopt(map->GetGraph());
  // Both pointers are brought to the same base interface first, so that the comparison is between
  // like pointers.
  EXPECT_EQ(static_cast<QRVIMapObject*>(holder->GetMapObject()), static_cast<QRVIMapObject*>(graph.Get()));
}

TEST_F(BaseWall, StoresItsConfigurationAndLeavesNoUnfoldDataNorKFactor) {
  QRVSoftwareConfiguration_var configuration;
  int closed = 0;
  EXPECT_EQ(QRVBendoraTools::GetConfiguration(part.Wall(), configuration, closed), S_OK);
  EXPECT_TRUE(configuration);
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (QRVCell* face : part.Result(view)->GetAllCells(2))
      EXPECT_EQ(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(face), nullptr);
  // The attribute must be unset, not merely hold some default value.
  EXPECT_EQ(QRVISpecAttrAccess_var(part.Wall().Get())->GetAttrState("ZLP_KFacteur"), QRVAttrUnset);
}

// A map is rebuilt with the wall, and the one of the previous build leaves the model.
TEST_F(BaseWall, ARebuildKeepsOneMapAndFindsASelectedFaceAgain) {
  const QRVISpecObject_var result = QRVStorage(part.Wall(), QRVFoldedView, "result");
  // The top face is turned into a selection before any rebuild. Later checks resolve it again
  // through the model and do not keep the face pointer, which belongs to the first build.
  const QRVISpecObject_var selection =
      QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {50, 30, 2}), result).Get())->Featurize();
  ASSERT_TRUE(selection);
  const auto selectedTop = [&] {
    const QRVListPtrQRVCell cells = QRVIMfBRep_var(selection.Get())->GetCells();
    // Null stands for a selection that is lost or resolves to several cells, so either case fails
    // the comparison with the expected face.
    return cells.Size() == 1 ? cells[1] : nullptr;
  };

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 18000);
  EXPECT_EQ(selectedTop(), part.FaceAt(QRVFoldedView, {50, 30, 3}));

  part.Redraw([](QRVI2DWFFactory& d) { d.CreateCircle({50, 30}, 10); });
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  // The outline stays and the circle is added to it: (6000 - 314.159) * 3 = 17057.52.
  EXPECT_VOLUME(part.Flat(), (6000 - pi * 100) * 3);
  // The middle of the plate now lies in the hole, so the top face is looked up at x = 20 instead.
  EXPECT_EQ(selectedTop(), part.FaceAt(QRVFoldedView, {20, 30, 3}));
  QRVListPtrQRVIMapTransformation stored;
  QRVIZLPTransformation_var(part.Wall().Get())->GetTransformation(stored);
  EXPECT_EQ(stored.Size(), 1);
}

TEST(BaseWallErrors, AnOpenOrDoubleProfileIsAnUpdateError) {
  // Two lines that meet at (100, 0) but never return to the start.
  const SheetPart::Drawing open = [](QRVI2DWFFactory& d) {
    d.CreateLine({0, 0}, {100, 0});
    d.CreateLine({100, 0}, {100, 50});
  };
  // Each square is closed, but they lie apart, so neither is a hole in the other.
  const SheetPart::Drawing twice = [](QRVI2DWFFactory& d) {
    DrawPolygon(d, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    DrawPolygon(d, {{20, 0}, {30, 0}, {30, 10}, {20, 10}});
  };
  for (const auto& drawing : {open, twice}) {
    SheetPart part(2, drawing);
    const std::string error = part.Host().Update();
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with the error's key.
    EXPECT_EQ(error.rfind("QRVVrnWall_ERR_0001", 0), 0u) << error;
  }
}

}  // namespace

namespace {

// The report of the wall's maps by label, run again on its folded result.
TEST_F(BaseWall, AReportByLabelGivesBackTheFlatMapAndAnyOtherProcessNone) {
  const QRVIZLPTransformation_var maps(part.Wall().Get());
  const auto strip = [&] {
    for (QRVCell* face : part.Folded()->GetAllCells(2))
      for (QRVIMapTransformation* map : MapsOn(face)) map->Detach(face);
  };
  const auto carrying = [&] {
    int count = 0;
    for (QRVCell* face : part.Folded()->GetAllCells(2)) count += MapsOn(face).Size();
    return count;
  };
  // Only the folded faces are stripped. The flat ones keep their map, which the report by label
  // needs as its source.
  strip();
  EXPECT_EQ(maps->ReportTransformation(QRVReportOntoFolded, 1), S_OK);
  EXPECT_EQ(carrying(), 0);
  EXPECT_EQ(maps->ReportTransformation(QRVReportOntoFolded, QRVReportByLabel), S_OK);
  EXPECT_EQ(carrying(), 1) << "one face of the linked pair, the other is not handled on its own";
  QRVIMapTransformation* found = nullptr;
  // The top face must lead to a map whichever face of the linked pair carries it.
  EXPECT_NE(maps->FindTransformation(part.FaceAt(QRVFoldedView, {50, 30, 2}), found, 0), nullptr);
  EXPECT_NE(found, nullptr);

  // Reported onto the folded view from a flat face without map, a face loses its own.
  for (QRVCell* face : part.Flat()->GetAllCells(2))
    for (QRVIMapTransformation* map : MapsOn(face)) map->Detach(face);
  EXPECT_EQ(maps->ReportTransformation(QRVReportOntoFolded, QRVReportByLabel), S_OK);
  EXPECT_EQ(carrying(), 0);
}

// On a face with a hole, u and v are the means of the outer samples on the low side of the hole, with
// that side.
TEST(PointToProject, APierceFacesPointKeepsToTheLowSideOfItsHole) {
  SheetPart part(2, [](QRVI2DWFFactory& d) {
    DrawPolygon(d, {{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    d.CreateCircle({50, 30}, 10);
  });
  ASSERT_EQ(part.Update(), "");
  // The point (5, 5) lies well clear of the hole, so it finds the bottom face itself.
  QRVFace* bottom = part.FaceAt(QRVFoldedView, {5, 5, 0});
  QRVMathPoint point;
  ASSERT_EQ(QRVEZLPTransformation::GetPointToProject(part.Host().Factory(), bottom, point, 245), S_OK);
  // The sketch plane's parameters are x and y. Outer samples (start, end, middle of each side) with
  // x <= 40, the hole's lowest x: five at 0, with 40 itself; with y <= 30: seven, two of them at 30, with
  // 30 itself.
  EXPECT_NEAR(point.GetX(), 40.0 / 6, 1e-9);
  // Each side contributes both its ends, so a corner counts twice. For y, the corners at 0 give
  // four samples and the bottom side's middle a fifth, the middles of the left and right sides
  // give 30 each, and the hole's lowest y adds 30: 90 / 8 = 11.25.
  EXPECT_NEAR(point.GetY(), 90.0 / 8, 1e-9);
  EXPECT_NEAR(point.GetZ(), 0, 1e-9);
  QRVMathPoint old;
  // With 100 as the last argument the result is the face's own point, not the means checked above.
  ASSERT_EQ(QRVEZLPTransformation::GetPointToProject(part.Host().Factory(), bottom, old, 100), S_OK);
  EXPECT_LT(old.DistanceTo(bottom->GetOwnPoint()), 1e-12);
}

}  // namespace
