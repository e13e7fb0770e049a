// A hole stored at an older level is rebuilt the way that level chose: from either skin and from either
// view, two holes of diameters 10 and 6 in the plate 100 x 50 x 2 take t pi d^2 / 4 each out of both
// views, whichever way their skin, their circles and their cut were made.
#include <string>

#include "HoleFixture.h"

namespace {

struct StoredHole {
  short level;
  const char* view;  // of the support and of the creation
  double z;          // of the skin the support is
};

void PrintTo(const StoredHole& c, std::ostream* out) {
  *out << "level " << c.level << " " << c.view << " z " << c.z;
}

class HoleAtStoredLevel : public Hole, public testing::WithParamInterface<StoredHole> {};

TEST_P(HoleAtStoredLevel, CutsItsCirclesThroughTheSheetInBothViews) {
  const StoredHole& c = GetParam();
  part.Host().Views()->SetCurrentView(c.view);
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({30, 25}, c.z));
  points.Append(PointAt({70, 25}, c.z));
  const QRVIZLPHole_var hole = AddHoleOn(c.view, {50, 25, c.z}, points, 10);
  ASSERT_TRUE(hole);
  StoreAtLevel(QRVISpecObject_var(hole.Get()), c.level);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double volume = (5000 - pi * 100 / 4 - pi * 100 / 4) * 2;
  EXPECT_VOLUME(part.Folded(), volume);
  EXPECT_VOLUME(part.Flat(), volume);

  // A new diameter is cut at the same level in both views.
  ASSERT_EQ(hole->SetDiameter(6), S_OK);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(2, 6));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(2, 6));
}

std::vector<StoredHole> StoredHoles() {
  std::vector<StoredHole> cases;
  for (const short level : {9, 10, 16, 17, 100, 101, 147, 148, 281, 282})
    for (const char* view : {QRVFoldedView, QRVFlatView})
      for (const double z : {0.0, 2.0}) cases.push_back({level, view, z});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, HoleAtStoredLevel, testing::ValuesIn(StoredHoles()), [](const auto& info) {
  const StoredHole& c = info.param;
  return "Level" + std::to_string(c.level) + (std::string(c.view) == QRVFoldedView ? "Folded" : "Flat") +
         (c.z > 0 ? "Top" : "Bottom");
});

}  // namespace
