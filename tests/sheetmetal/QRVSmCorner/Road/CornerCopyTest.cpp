// A rounded corner copied from one part and pasted on a thickness edge of another builds there with the
// sheet it finds: the bracket's leg loses one corner, 100 (1 - pi / 4) t, in both views.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBody.h"
#include "QRVICutAndPastable.h"
#include "QRVNaming.h"
#include "QRVSelections.h"

namespace {

// The access of the edge of a feature's folded result nearest the point.
QRVIBRepAccess_var EdgeAccess(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
  const QRVISpecObject_var result = QRVStorage(feature, QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = 1e300;
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)); distance < best)
      best = distance, nearest = cell;
  return nearest ? QRVBRepDecode(nearest, result) : QRVIBRepAccess_var();
}

TEST(RoundedCornerCopy, BuildsOnTheBracketsLegCorner) {
  SheetPart plate = Plate({100, 60, 2});
  plate.WithRadius(4);
  ASSERT_EQ(plate.Update(), "");
  const QRVISmCorner_var corner = AddCorner(plate, {{100, 0, 1}}, 10);
  ASSERT_TRUE(corner);
  ASSERT_EQ(plate.Update(), "");

  SheetPart bracket = Bracket();
  ASSERT_EQ(bracket.Update(), "");
  const QRVIBRepAccess_var edge = EdgeAccess(bracket.Last(), {105, 0, 36});
  ASSERT_TRUE(edge);
  QRVListValQRVBaseUnknown_var copied;
  copied.Append(QRVBaseUnknown_var(corner.Get()));
  const QRVListValQRVBaseUnknown_var pasted =
      QRVICutAndPastable_var(bracket.Host().Container())->Paste(copied, edge.Get());
  ASSERT_EQ(pasted.Size(), 1);
  ASSERT_EQ(bracket.Update(), "");

  ExpectSoundSheet(bracket);
  EXPECT_VOLUME(bracket.Folded(), 13742.478);
  EXPECT_VOLUME(bracket.Flat(), 13711.224);
  EXPECT_VOLUME(plate.Folded(), 12000 - CornerArea(10) * 2);
}

}  // namespace
