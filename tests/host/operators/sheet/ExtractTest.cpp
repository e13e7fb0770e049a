/*
 * Runs the extraction operator on a drilled plate and compares the skin it gives with the plate's
 * own cells, by pointer and by the value of QRVFaceQuality. One test picks the face through wires
 * laid on the plate, the other by kind, by single face and by list. Both rely on the plate's
 * qualities: 1 on the top face, 2 on the bottom one, 0 on the sides. An operator is given its
 * selection first, then run, then read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVZLPTopExtract.h"

namespace {
// The line across the hole, laid on the drilled plate: two wires on the bottom face.
QRVBody* LaidLine(QRVGeoFactory& factory, QRVBody& plate) {
  std::unique_ptr<QRVLayDownOperator> layDown(
      QRVCreateTopLayDown(&factory, nullptr, Polyline(factory, {{-10, 30, 0}, {110, 30, 0}}), &plate));
  layDown->Run();
  // The operator is destroyed on return, but the body it made stays in the factory, which must
  // outlive it.
  return layDown->GetResult();
}

TEST(Extract, TakesTheFacesUnderABodysCells) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory, true);
  QRVBody* wires = LaidLine(factory, *plate);
  QRVTopData topData;
  std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(&factory, topData, plate));
  extract->SetBody(wires, 0, 0);
  // Run gives false here although a skin is made.
  EXPECT_FALSE(extract->Run());
  QRVBody* skin = extract->GetResult();

  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->GetCellCount(2), 1);
  QRVFace* bottom = FacesOf(*skin).front();
  // The skin holds the plate's own face, so a copy of it would fail here.
  EXPECT_TRUE(plate->Contains(bottom));
  EXPECT_EQ(QRVFaceQuality(*bottom), 2);
  EXPECT_EQ(extract->GetFoundType(), QRVZLPTopExtract::Bottom);
  // The wires lie on the face, so both are useful, as the same edges.
  QRVBody* useful = extract->GetUsefulWires();
  ASSERT_NE(useful, nullptr);
  EXPECT_EQ(useful->GetDomainCount(), 2);
  EXPECT_EQ(EdgesOf(*useful), EdgesOf(*wires));
}

TEST(Extract, SelectsByKindByListAndByOneFace) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory, true);
  QRVTopData topData;
  // Run's return value is dropped, so a selection that finds nothing shows up as a null body.
  const auto run = [&](const std::function<void(QRVZLPTopExtract&)>& select) {
    std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(&factory, topData, plate));
    select(*extract);
    extract->Run();
    return std::make_pair(extract->GetResult(), extract->GetFoundType());
  };
  const auto [both, bothKind] = run([](QRVZLPTopExtract& e) { e.SetFaceType(QRVZLPTopExtract::Both); });
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->GetCellCount(2), 2);
  EXPECT_EQ(both->GetDomainCount(), 2);  // the two skins do not touch
  EXPECT_EQ(bothKind, 3);

  QRVFace* top = nullptr;
  for (QRVFace* face : FacesOf(*plate))
    if (QRVFaceQuality(*face) == 1) top = face;
  const auto [byFace, faceKind] = run([&](QRVZLPTopExtract& e) { e.SetFace(top); });
  ASSERT_NE(byFace, nullptr);
  EXPECT_EQ(FacesOf(*byFace), std::vector<QRVFace*>{top});
  EXPECT_EQ(faceKind, 1);

  // A list gives exactly its faces, side faces included, with their signs in the plate.
  QRVListPtrQRVFace sides;
  for (QRVFace* face : FacesOf(*plate))
    if (!QRVFaceQuality(*face)) sides.Append(face);
  const auto [listed, listKind] = run([&](QRVZLPTopExtract& e) { e.SetFaces(sides); });
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->GetCellCount(2), sides.Size());
  EXPECT_EQ(listKind, 0);
  // An empty list selects nothing; it does not fall back to the whole plate.
  const auto [none, noKind] = run([](QRVZLPTopExtract& e) { e.SetFaces({}); });
  EXPECT_EQ(none, nullptr);

  std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(&factory, topData, plate));
  // This query needs neither a selection nor a Run, and the caller frees the list.
  std::unique_ptr<QRVListPtrQRVFace> bottoms(extract->GetFacesOfType(QRVZLPTopExtract::Bottom));
  EXPECT_EQ(bottoms->Size(), 1);
}
}  // namespace
