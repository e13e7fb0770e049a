// The skin that a relief drawn on the flat pattern lays its shape on: every face of the bending faces'
// side without a shape, and with one only the faces within its reach, so that a part of many corners
// gives each corner a skin of its own size.
#include <set>

#include "QRVSmCircleCornerReliefOperator.h"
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
  for (const Case& c : {Case{"the circle about the crossing", {100 + a, 60 + a, 0}, 6, side},
                        Case{"a small circle in the middle of the wall", {40, 30, 0}, 2, wall}}) {
    SCOPED_TRACE(c.what);
    QRVBody* shape = nullptr;
    ASSERT_EQ(
        relief.CreateCircle(context.topData, c.radius, QRVMathPlane(c.centre, QRVMathVector(0, 0, 1)), shape),
        S_OK);
    ASSERT_EQ(relief.ComputeSupportSkin(shape), S_OK);
    EXPECT_EQ(relief.Faces(), c.faces);
    Part().Flat()->GetFactory()->Remove(shape);
  }
}
