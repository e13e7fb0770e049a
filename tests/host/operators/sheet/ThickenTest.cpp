#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVThickenOp.h"

namespace {
TEST(Thicken, MakesSoundSheetsOfEveryBend) {
  for (const double t : {0.5, 2.0, 6.0})
    for (const double angle : {0.0, 30.0, 90.0, 135.0, 180.0})
      for (const bool oblique : {false, true}) {
        SCOPED_TRACE(testing::Message() << "t " << t << " angle " << angle << " oblique " << oblique);
        QRVGeoFactory factory;
        const Sheet sheet = MakeSheet(factory, {100, 60, t, angle * QRVDegreeToRadian, 3, 20},
                                      oblique ? Placement::Oblique() : Placement{});
        ExpectSoundSolid(*sheet.solid, sheet.Volume());
      }
}

// A tube thickened onto its centre closes there: a quarter turn of a quarter of the torus of radii 50 and 2,
// thickened by 2 towards its central circle, is the solid quarter sector of the tube, a quarter disc of
// radius 2 (its centroid at 50 + 8 / (3 pi) from the axis) turned a quarter circle, (pi / 2)(50 pi + 8 / 3);
// its image at the centre is no face. A cylinder does the same onto its axis, and both fail past it.
TEST(Thicken, ATubeThickenedOntoItsCentreHasNoFaceThere) {
  QRVGeoFactory factory;
  QRVTopData topData(nullptr, nullptr);
  const auto skin = [&](QRVSurface* surface, const QRVSurLimits& limits) {
    std::unique_ptr<QRVFaceOperator> maker(QRVCreateTopSkin(&factory, &topData, surface, &limits));
    maker->Run();
    return maker->GetResult();
  };
  const auto thicken = [&](QRVBody* body, double offset) {
    std::unique_ptr<QRVThickenOperator> thickening(QRVCreateThickenOp(&factory, &topData, body, 0, offset));
    thickening->Run();
    QRVFace *first = nullptr, *second = nullptr;
    thickening->GetThickFaces(FacesOf(*body).front(), first, second);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr) << "the image at the centre";
    return thickening->GetResult();
  };
  const QRVMathAxis axis;
  QRVBody* tube = skin(factory.CreateTorus(axis, 50, 2), {0, QRVPIBY2, 0, QRVPIBY2});
  ExpectSoundSolid(*thicken(tube, -2), QRVPIBY2 * (50 * QRVPI + 8.0 / 3));
  // A quarter of the cylinder of radius 2 and length 10 onto its axis: pi 10.
  QRVBody* rod = skin(factory.CreateCylinder(axis, 2, 0, 10), {0, QRVPIBY2, 0, 10});
  ExpectSoundSolid(*thicken(rod, -2), QRVPI * 10);
  for (QRVBody* body : {tube, rod}) {
    std::unique_ptr<QRVThickenOperator> past(QRVCreateThickenOp(&factory, &topData, body, 0, -3));
    EXPECT_THROW(past->Run(), QRVException);
  }
}

// A face at z = 0 with N = +z, thickened by (0, -2), gives the solid -2 <= z <= 0: both images are new,
// info 1 on z = 0, and each free edge gives a side face with info 0.
TEST(Thicken, ThickensAgainstNWithTheInfosOfItsOffsets) {
  QRVGeoFactory factory;
  QRVBody* skin = Sweep(factory, Polyline(factory, {{0, 0, 0}, {100, 0, 0}}), {0, 0, 0}, {0, 60, 0});
  QRVFace* face = FacesOf(*skin).front();
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVThickenOperator> thicken(QRVCreateThickenOp(&factory, &topData, skin, 0, -2));
  thicken->Run();
  QRVBody* solid = thicken->GetResult();

  ExpectSoundSolid(*solid, 12000);
  const QRVMathBox box = QRVBodyKernelBox(*solid);
  EXPECT_NEAR(box.GetLow().GetZ(), -2, 1e-12);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-12);
  QRVFace *first, *second;
  thicken->GetThickFaces(face, first, second);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, face);
  EXPECT_NEAR(first->GetOwnPoint().GetZ(), 0, 1e-12);
  EXPECT_NEAR(second->GetOwnPoint().GetZ(), -2, 1e-12);
  const std::vector<const QRVKBWJournalItem*> creations = OrdersOf(journal, QRVKBWJournal::Creation);
  ASSERT_EQ(creations.size(), 6u);
  for (const QRVKBWJournalItem* order : creations) {
    const auto* made = static_cast<const QRVFace*>(order->GetConstructedObject());
    const int info = order->GetAssociatedInfo()->GetNumber();
    EXPECT_EQ(info, made == first ? 1 : made == second ? 2 : 0);
    EXPECT_EQ(order->GetFirstObjs()[1]->IsATypeOf(QRVTypeCode::Face), info != 0);
  }
  EXPECT_TRUE(OrdersOf(journal, QRVKBWJournal::Modification).empty());
}

// An offset past a face's axis throws.
TEST(Thicken, ThrowsWhenAnOffsetPassesAnAxis) {
  QRVGeoFactory factory;
  WireDrawing profile(factory, {100, 0, 0});
  profile.ArcAbout({100, 0, 5}, {0, -1, 0}, QRVPIBY2);
  QRVBody* bend = Sweep(factory, profile.Body(), {100, 0, 0}, {100, 60, 0});
  std::unique_ptr<QRVThickenOperator> thicken(QRVCreateThickenOp(&factory, nullptr, bend, 0, 6));
  EXPECT_THROW(thicken->Run(), QRVException);
}

// The sheet-metal form gives the same solid and tells the two images of a face, the one at offset 1
// first; attributes that follow sit on both.
TEST(Thicken, TheEnvelopeGivesTheImagesAtOffsetOneFirst) {
  QRVGeoFactory factory;
  QRVBody* skin = Sweep(factory, Polyline(factory, {{0, 0, 0}, {100, 0, 0}}), {0, 0, 0}, {0, 60, 0});
  QRVFace* face = FacesOf(*skin).front();
  QRVTopData topData;
  std::unique_ptr<QRVZLPTopThick> thick(QRVCreateZLPTopThick(&factory, topData, skin, 2, 0));
  EXPECT_FALSE(thick->Run());
  ExpectSoundSolid(*thick->GetResult(), 12000);
  QRVFace *first, *second;
  thick->GetThickFaces(face, first, second);
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->GetOwnPoint().GetZ(), 2, 1e-12);
  EXPECT_NEAR(second->GetOwnPoint().GetZ(), 0, 1e-12);
}

// The offset shell of the flange's cylinder: one face of radius 3, every cell new and one 23 each.
TEST(Thick, OffsetsAShellIntoNewCellsOfTheSameTopology) {
  QRVGeoFactory factory;
  WireDrawing profile(factory, {100, 0, 0});
  profile.ArcAbout({100, 0, 5}, {0, -1, 0}, QRVPIBY2);
  QRVBody* bend = Sweep(factory, profile.Body(), {100, 0, 0}, {100, 60, 0});
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  QRVThick thick(&topData, bend);
  thick.SetDefaultOffsetValue(2);
  thick.Run();
  QRVBody* offset = thick.GetResult();

  ASSERT_EQ(offset->GetCellCount(2), 1);
  const QRVFace* face = FacesOf(*offset).front();
  EXPECT_DOUBLE_EQ(RadiusOf(*face), 3);
  EXPECT_EQ(face->GetSurface()->GetLimits(), FacesOf(*bend).front()->GetSurface()->GetLimits());
  EXPECT_EQ(offset->GetCellCount(1), 4);
  EXPECT_EQ(offset->GetCellCount(0), 4);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 9u);
  for (QRVCell* cell : offset->GetAllCells(-1)) EXPECT_FALSE(bend->Contains(cell));
}
}  // namespace
