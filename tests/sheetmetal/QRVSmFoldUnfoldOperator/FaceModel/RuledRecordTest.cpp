// The walls of a ruled bend face: a skin swept along z from the profile of a wall y = 0 for -30 <= x <= 0,
// a bend from (0, 0) to (10, 5) and a wall leaving (10, 5) at 45 degrees, all typed as the bottom skin.
// The bend's edges along the ruling lie on two lines, one on each wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSurface.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"

namespace {

// A skin of the surface within the limits.
QRVBody* Skin(QRVGeoFactory& factory, QRVSurface* surface, const QRVSurLimits& limits) {
  QRVTopData topData;
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(&factory, &topData, surface, &limits));
  if (!skin) return nullptr;
  skin->Run();
  return skin->GetResult();
}

TEST(RuledBend, ItsWallsAreTheFacesBesideItsRulingsOnEachLine) {
  const QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  // The parabola y = x^2 / 20 from (0, 0) to (10, 5) as a quadratic arc of poles (0, 0), (5, 0), (10, 5).
  QRVSplineCurve* parabola =
      factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2);
  ASSERT_TRUE(parabola);
  QRVExtrusion* extrusion = factory->CreateExtrusion(*parabola, {0, 0, 1}, 0, 50);
  const QRVMathVector out = QRVMathVector(1, 1, 0) / std::sqrt(2.0);
  QRVBody* wall = Skin(*factory,
                       factory->CreatePlane(QRVMathPlane(QRVMathPoint(-30, 0, 0), QRVMathVector(1, 0, 0),
                                                         QRVMathVector(0, 0, 1))),
                       {0, 30, 0, 50});
  QRVBody* curved = Skin(*factory, extrusion, {0, 1, 0, 50});
  QRVBody* leaving =
      Skin(*factory, factory->CreatePlane(QRVMathPlane(QRVMathPoint(10, 5, 0), out, QRVMathVector(0, 0, 1))),
           {0, 20, 0, 50});
  ASSERT_TRUE(wall && curved && leaving);
  QRVTopData topData;
  std::unique_ptr<QRVHybAssemble> assemble(
      QRVCreateTopAssemble(factory.Get(), &topData, {wall, curved, leaving}));
  assemble->Run();
  QRVBody* skin = assemble->GetResult();
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->GetDomainCount(), 1) << "one shell";
  QRVFace *first = nullptr, *bend = nullptr, *far = nullptr;
  for (QRVCell* cell : skin->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace), S_OK);
    const double x = face->GetOwnPoint().GetX();
    (x < 0 ? first : x < 10 ? bend : far) = face;
  }
  ASSERT_TRUE(first && bend && far);
  QRVSmFoldUnfoldParamFace record(first, bend, 0.4, 45, QRVListPtrQRVCell{bend},
                                  QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  record.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RuledSurfaceBit);
  EXPECT_TRUE(record.IsRuled());
  QRVListPtrQRVCell side1, side2, same, others;
  ASSERT_EQ(record.GetRuledFaceAllSupportsOnSkin(skin, 1, side1, side2, same, others), S_OK);
  // Line 1 is the first ruling met along the loop, whichever wall that is.
  ASSERT_EQ(side1.Size(), 1);
  ASSERT_EQ(side2.Size(), 1);
  EXPECT_TRUE((side1[1] == first && side2[1] == far) || (side1[1] == far && side2[1] == first));
  EXPECT_TRUE(others.IsEmpty());
  QRVListPtrQRVCell list1, list2;
  ASSERT_EQ(record.GetSupportsOnSkin(skin, list1, list2), S_OK);
  EXPECT_EQ(list1.Size() + list2.Size(), 2) << "a face of no revolution takes its walls from its rulings";
  EXPECT_TRUE(record.IsRuledSurfaceModeCanBeDone(skin));
}

}  // namespace
