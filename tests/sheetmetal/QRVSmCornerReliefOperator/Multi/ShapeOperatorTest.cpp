// The shape operator draws each corner's relief wire with the relief operator of its record's kind; the
// volume operator cuts it through the flat sheet, and the transform operator carries it to the folded
// part, where the volume operator cuts it again. Figures of the part P: with A = 144 - (6 + a)^2 and
// Z = 2 a (6 - a), a square of side 12 at the axes' crossing removes t A flat and t (A + 2 (f - 1) Z)
// folded; a circle of radius 3 about (100, 60) removes t 3/4 pi r^2 and t pi r^2 (1 + 2 f) / 4.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "MultiReliefPart.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmShapeCornerReliefOperator.h"
#include "QRVTopologyChecks.h"
#include "Replayed.h"

namespace {

class ShapeRelief : public MultiReliefSuite {
 protected:
  // The flat and folded removals of the flat shape of the records.
  void ExpectRemovals(const QRVListPtrQRVSmProfile& profiles, double flat, double folded) {
    QRVSmShapeCornerReliefOperator shape(Factory(), data, Part().Flat(), profiles, t, UnfoldToFold);
    ASSERT_EQ(shape.Run(), 1) << Why(shape);
    QRVBody* wire = shape.GetResult();
    ASSERT_NE(wire, nullptr);
    EXPECT_NEAR(Removed(Part().Flat(), wire), flat, 1e-3);

    std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
    QRVListPtrQRVSmRootTransfoEdge edges;
    QRVBody* foldedWire = FoldedReliefWire(wire, owned, edges);
    ASSERT_NE(foldedWire, nullptr);
    EXPECT_NEAR(Removed(Part().Folded(), foldedWire), folded, 1e-3);
  }
};

TEST_F(ShapeRelief, CutsASquareAtTheAxesCrossingInBothViews) {
  const double a = halfZone, area = 144 - (6 + a) * (6 + a), zone = 2 * a * (6 - a);
  QRVSmInterSquareProfile square(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 12);
  ExpectRemovals({&square}, t * area, t * (area + 2 * (growth - 1) * zone));
  ExpectRemovals({&square}, 97.066, 99.853);
}

TEST_F(ShapeRelief, CutsACircleAboutAGivenCentreInBothViews) {
  QRVSmCenterCircleProfile circle(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 3,
                                  QRVMathPoint(100, 60, 0));
  ExpectRemovals({&circle}, 42.412, 43.583);
}

// A closed square of 6 x 6 about (100, 60) drawn by the user: three of its quarters lie on the sheet,
// t 3 3^2 flat and t 3^2 (1 + 2 f) folded, in either winding.
TEST_F(ShapeRelief, CutsAUserWireInBothViews) {
  for (const bool reversed : {false, true}) {
    std::vector<QRVMathPoint> corners{{97, 57, 0}, {103, 57, 0}, {103, 63, 0}, {97, 63, 0}, {97, 57, 0}};
    if (reversed) std::reverse(corners.begin(), corners.end());
    QRVSmDefinedProfile user(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, Polyline(*Factory(), corners));
    ExpectRemovals({&user}, 54.000, 55.492);
  }
}

// The user's wire is an input of the operator, and a replay finds it again by its tag.
TEST_F(ShapeRelief, ReplaysAUserWireByItsTag) {
  QRVBody* wire = Polyline(*Factory(), {{97, 57, 0}, {103, 57, 0}, {103, 63, 0}, {97, 63, 0}, {97, 57, 0}});
  QRVSmDefinedProfile user(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, wire);
  QRVSmShapeCornerReliefOperator shape(Factory(), data, Part().Flat(), {&user}, t, UnfoldToFold);
  shape.RequireDefinitionOfInputAndOutputObjects();
  bool declared = false;
  for (const QRVTopOperator::Input& input : shape.GetInputObjects()) declared |= input.object == wire;
  EXPECT_TRUE(declared);

  const auto replayed = Replayed<QRVSmShapeCornerReliefOperator>(*Factory(), shape);
  ASSERT_NE(replayed, nullptr);
  QRVListPtrQRVSmProfile profiles;
  replayed->GetReliefProfiles(profiles);
  ASSERT_EQ(profiles.Size(), 1);
  ASSERT_TRUE(profiles[1]->IsATypeOf(QRVSmProfile::Defined));
  EXPECT_EQ(static_cast<QRVSmDefinedProfile*>(profiles[1])->GetWireBody(), wire);
  ASSERT_EQ(replayed->Run(), 1) << Why(*replayed);
  EXPECT_NEAR(Removed(Part().Flat(), replayed->GetResult()), 54.000, 1e-3);
}

// A bending profile is no relief: the corner fails and no relief operator is made.
TEST_F(ShapeRelief, ABendingProfileMakesNoRelief) {
  QRVSmBendingProfile bending(FlatBend(1), {}, {});
  QRVSmShapeCornerReliefOperator shape(Factory(), data, Part().Flat(), {&bending}, t, UnfoldToFold);
  EXPECT_EQ(shape.Run(), 0);
  EXPECT_EQ(shape.GetResult(), nullptr);
}

// Written to its replay record and rebuilt by its loader, the operator owns the records it read and
// draws the same wire; a record holding a bending profile fails the load.
TEST_F(ShapeRelief, ReplaysItsWires) {
  QRVSmCenterCircleProfile circle(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 3,
                                  QRVMathPoint(100, 60, 0));
  QRVSmShapeCornerReliefOperator shape(Factory(), data, Part().Flat(), {&circle}, t, UnfoldToFold);
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  const double removed = Removed(Part().Flat(), shape.GetResult());

  const auto replayed = Replayed<QRVSmShapeCornerReliefOperator>(*Factory(), shape);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetOperatorId(), "QRVSmShapeCornerReliefOperator");
  EXPECT_EQ(replayed->GetTransformationMode(), UnfoldToFold);
  QRVListPtrQRVSmProfile profiles;
  replayed->GetReliefProfiles(profiles);
  ASSERT_EQ(profiles.Size(), 1);
  EXPECT_NE(profiles[1], &circle);
  ASSERT_TRUE(profiles[1]->IsATypeOf(QRVSmProfile::CenterCircle));
  ASSERT_EQ(replayed->Run(), 1) << Why(*replayed);
  EXPECT_NEAR(Removed(Part().Flat(), replayed->GetResult()), removed, 1e-9);

  QRVSmBendingProfile bending(FlatBend(1), {}, {});
  QRVSmShapeCornerReliefOperator withBending(Factory(), data, Part().Flat(), {&bending}, t, UnfoldToFold);
  EXPECT_ANY_THROW(Rebuilt(*Factory(), RecordOf(withBending)));
}

// The mode recorded comes back; a record of another mode value leaves the loader's UnfoldToFold.
TEST_F(ShapeRelief, ReplaysItsTransformationMode) {
  QRVSmShapeCornerReliefOperator folded(Factory(), data, Part().Folded(), {}, t, FoldToUnfold);
  const auto replayed = Replayed<QRVSmShapeCornerReliefOperator>(*Factory(), folded);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetTransformationMode(), FoldToUnfold);

  std::unique_ptr<QRVSmShapeCornerReliefOperator> made(
      QRVCreateQRVSmShapeCornerReliefOperator(Factory(), &data));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransformationMode(), UnfoldToFold);
  made->SetTransformationMode(static_cast<QRVMapTransformationMode>(7));
  const auto odd = Replayed<QRVSmShapeCornerReliefOperator>(*Factory(), *made);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetTransformationMode(), UnfoldToFold);
}

// The dumps: the thickness, the records between their two lines, then the mode; the volume operator's
// thickness.
TEST_F(ShapeRelief, DumpsItsRecordsAndMode) {
  QRVSmCenterCircleProfile circle(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 3,
                                  QRVMathPoint(100, 60, 0));
  QRVSmShapeCornerReliefOperator shape(Factory(), data, Part().Flat(), {&circle}, t, UnfoldToFold);
  std::ostringstream text;
  QRVKBWOutput output(text);
  shape.Dump(output);
  const std::string dump = text.str();
  const auto at = [&](const char* line) { return dump.find(line); };
  ASSERT_NE(at("Thickness : 2\n"), std::string::npos) << dump;
  ASSERT_NE(at("-------Profile Reliefs --------\n"), std::string::npos);
  EXPECT_LT(at("-------Profile Reliefs --------"), at("Profile Type : Circle with defined center"));
  EXPECT_LT(at("Profile Type : Circle with defined center"), at("-------End Profile Reliefs --------\n"));
  EXPECT_LT(at("-------End Profile Reliefs --------"), at("Map Mode : UnfoldToFold"));

  std::ostringstream volumeText;
  QRVKBWOutput volumeOutput(volumeText);
  QRVSmVolumeCornerReliefOperator volume(Factory(), data, Part().Flat(), nullptr, t);
  volume.Dump(volumeOutput);
  EXPECT_NE(volumeText.str().find("Thickness : 2\n"), std::string::npos) << volumeText.str();
}

}  // namespace
