// The skin that a relief drawn on the flat pattern lays its shape on: every face of the bending faces'
// side without a shape, and with one only the faces within its reach, so that a part of many corners
// gives each corner a skin of its own size; the faces within reach come alike from an index that the
// corners of one sheet share.
#include <set>
#include <vector>

#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmFacesInReach.h"
#include "ReliefCorner.h"

using namespace relief;

namespace {

class SkinOfTheCorner : public QRVSmCircleCornerReliefOperator {
 public:
  SkinOfTheCorner(const SheetPart& part, Context& context)
      : QRVSmCircleCornerReliefOperator(part.Flat()->GetFactory(), context.topData, part.Flat(),
                                        BendFaces(part, UnfoldToFold), KFactors(), 6, t, UnfoldToFold) {}
  using QRVSmRootCornerReliefInternalOperator::CreateCircle;
  using QRVSmSingleCornerReliefInternalOperator::ComputeSupportSkin;
  std::set<QRVCell*> Faces() const {
    std::set<QRVCell*> faces;
    if (_supportSkin)
      for (QRVCell* face : _supportSkin->GetAllCells(2)) faces.insert(face);
    return faces;
  }
};

}  // namespace

TEST_F(ReliefCorner, TheSkinUnderAFlatShapeHoldsTheFacesWithinItsReach) {
  Context context;
  SkinOfTheCorner relief(Part(), context);
  // The bottom faces of the wall, of the two zones and of the two legs.
  const std::set<QRVCell*> wall = {Part().FaceAt(QRVFlatView, {50, 30, 0})};
  std::set<QRVCell*> side = wall;
  for (const QRVMathPoint& at : {QRVMathPoint(100 + a, 30, 0), QRVMathPoint(50, 60 + a, 0),
                                 QRVMathPoint(100 + 2 * a + 10, 30, 0), QRVMathPoint(50, 60 + 2 * a + 10, 0)})
    side.insert(Part().FaceAt(QRVFlatView, at));
  ASSERT_EQ(side.size(), 5u);

  ASSERT_EQ(relief.ComputeSupportSkin(), S_OK);
  EXPECT_EQ(relief.Faces(), side);

  struct Case {
    const char* what;
    QRVMathPoint centre;
    double radius;
    std::set<QRVCell*> faces;
  };
  QRVSmFacesInReach shared;
  for (const Case& c : {Case{"the circle about the crossing", {100 + a, 60 + a, 0}, 6, side},
                        Case{"a small circle in the middle of the wall", {40, 30, 0}, 2, wall}}) {
    SCOPED_TRACE(c.what);
    QRVBody* shape = nullptr;
    ASSERT_EQ(
        relief.CreateCircle(context.topData, c.radius, QRVMathPlane(c.centre, QRVMathVector(0, 0, 1)), shape),
        S_OK);
    relief.ShareFacesInReach(nullptr);
    ASSERT_EQ(relief.ComputeSupportSkin(shape), S_OK);
    EXPECT_EQ(relief.Faces(), c.faces);
    relief.ShareFacesInReach(&shared);
    ASSERT_EQ(relief.ComputeSupportSkin(shape), S_OK);
    EXPECT_EQ(relief.Faces(), c.faces);
    Part().Flat()->GetFactory()->Remove(shape);
  }
}

// Every face whose box meets the reach, touching included, in the order of its shell: what reading each
// face's box would give, for reaches in and about the corner, across the part, beyond it and flat ones.
TEST_F(ReliefCorner, TheFacesInReachAreThoseWhoseBoxesMeetIt) {
  struct Case {
    const char* what;
    QRVMathPoint low, high;
  };
  const QRVMathBox part = Part().Flat()->GetBoundingBox();
  const QRVMathPoint low = part.GetLow(), high = part.GetHigh();
  const Case cases[] = {
      {"about the crossing of the bends", {90 + a, 50 + a, -5}, {110 + a, 70 + a, 5}},
      {"in the middle of the wall", {38, 28, -1}, {42, 32, 1}},
      {"a plane across the part", {low[0] - 1, 30, low[2] - 1}, {high[0] + 1, 30, high[2] + 1}},
      {"the whole part", low, high},
      {"touching the wall's edge at x = 0 from outside", {-10, 20, -1}, {0, 40, 1}},
      {"beyond the part", {high[0] + 1, high[1] + 1, 0}, {high[0] + 20, high[1] + 20, 1}},
      {"a point on the wall", {50, 30, 0}, {50, 30, 0}},
  };
  QRVSmFacesInReach index;
  Context context;
  QRVListPtrQRVDomain shells;
  QRVSmBody(Part().Flat(), context.topData.GetSoftwareConfiguration()).GetDomains(2, shells);
  ASSERT_FALSE(shells.IsEmpty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QRVMathBox reach;
    reach.AddInBox(c.low);
    reach.AddInBox(c.high);
    for (const QRVDomain* shell : shells) {
      std::vector<int> expected;
      for (int position = 1; position <= shell->GetCellCount(); ++position)
        if (const auto* face = dynamic_cast<const QRVFace*>(shell->GetCell(position)))
          if (face->GetBoundingBox().DistanceTo(reach) <= 0) expected.push_back(position);
      EXPECT_EQ(index.Within(*shell, reach), expected);
    }
  }
}
