// The free-form surface as the feature factory makes it: a surface hopper joined to the sheet, with an
// offset parameter of its own, answering both its own interface and the hopper's on the same attributes.
// On a part of t 2 and R 4, whose standard K is 0.400515.
#include <gtest/gtest.h>

#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmManageKFactor.h"
#include "QRVIZLP_Factory.h"
#include "QRVServices.h"
#include "QRVSheetPart.h"
#include "QRVSmFreeFormSurfaceFactory.h"
#include "QRVSmSMParameters.h"

namespace {

// It belongs to the fixture's thickness 2 and radius 4 only, so changing either of them in the
// fixture means changing this value too.
constexpr double StandardKAtT2R4 = 0.400515;

// Every test gets a part of its own with one free-form surface as its last feature. The same
// feature is held twice: as the plain feature, from which the tests ask for further interfaces,
// and through its own interface.
class FreeFormSurface : public testing::Test {
 public:
  SheetPart part{2};
  QRVISpecObject_var feature;
  QRVISmFreeFormSurface_var surface;

  void SetUp() override {
    // The radius is set before the feature is made, so the feature finds a part with both values
    // that the standard K depends on. The fatal check below keeps a test body from running on an
    // empty handle.
    part.WithRadius(4);
    feature = QRVIZLP_Factory_var(part.Host().Container())->CreateFreeFormSurface(part.Host().Part());
    surface = QRVISmFreeFormSurface_var(feature.Get());
    ASSERT_TRUE(surface) << "the factory made no free-form surface";
  }
};

TEST_F(FreeFormSurface, TheFactoryInsertsASurfaceHopperJoinedToTheSheet) {
  EXPECT_STREQ(feature->GetType(), "QRVSmFreeFormSurface");
  EXPECT_EQ(part.Last(), feature);
  // These lists count from 1, so the two extensions are entries 1 and 2.
  QRVListValQRVISpecObject_var extensions = QRVIOsmExtendable_var(feature.Get())->ListExtensions();
  ASSERT_EQ(extensions.Size(), 2);
  EXPECT_STREQ(extensions[1]->GetType(), "QRVSmFreeFormSurface_ExtFP");
  EXPECT_STREQ(extensions[2]->GetType(), "QRVSmFreeFormSurface_ExtFD");

  const QRVISmHopper_var hopper(feature.Get());
  ASSERT_TRUE(hopper);
  EXPECT_EQ(surface->GetSurfacicHopperType(), FreeFormSurfaceValues::Joined);
  EXPECT_EQ(hopper->GetSurfacicHopperType(), FreeFormSurfaceValues::Joined);
  // The start value of -1 is no expected answer, so a call that returned S_OK without writing its
  // output would still be caught.
  int hopperClass = -1;
  EXPECT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
  EXPECT_EQ(hopperClass, HopperValues::SurfaceClass);
  double thickness = 0;
  EXPECT_EQ(hopper->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
}

TEST_F(FreeFormSurface, ItsOffsetIsItsOwnParameterWithTheScaledRangeAndStep) {
  QRVISpecObject_var held;
  // The state has to be read before the first GetOffset. A plain hopper makes its offset on that
  // request, so asking later could not tell which of the two made the parameter.
  ASSERT_EQ(QRVISpecAttrAccess_var(feature.Get())->GetAttrState(HopperKeys::OffsetValue), QRVAttrValued)
      << "made with the feature, not on first request";
  ASSERT_EQ(surface->GetOffset(held), S_OK);
  const QRVICkeParm_var offset(held.Get());
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->GetName(), FreeFormSurfaceParms::Offset);
  EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(held.Get()));
  double value = -1;
  EXPECT_EQ(surface->GetOffsetValue(value), S_OK);
  EXPECT_EQ(value, 0);

  const QRVIParmManipulator_var manipulator = offset->GetManipulator();
  ASSERT_TRUE(manipulator);
  const QRVIContainer_var container(part.Host().Container());
  // The expected limits and step go through the same scaling as the part's container, so the
  // checks compare scaled values and hold for whatever scale that container has.
  const auto scaled = [&](double v) { return QRVExtremeScaleServices::ScaleTheValue(v, container.Get()); };
  double low = 0, high = 0;
  int lowKind = -1, highKind = -1;
  manipulator->GetRange(low, lowKind, high, highKind);
  EXPECT_DOUBLE_EQ(low, scaled(-99999));
  EXPECT_EQ(lowKind, 2);
  EXPECT_DOUBLE_EQ(high, scaled(99999));
  EXPECT_EQ(highKind, 0);
  EXPECT_DOUBLE_EQ(manipulator->GetStep(), scaled(1));

  // A hopper makes its own offset, named otherwise, only when asked.
  const QRVISmHopper_var hopper(
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
  ASSERT_TRUE(hopper);
  // The handle is used again and now holds the plain hopper's offset, so the range and step checks
  // on the first parameter must stay above this call.
  ASSERT_EQ(hopper->GetOffset(held), S_OK);
  EXPECT_EQ(QRVICkeParm_var(held.Get())->GetName(), HopperParms::Offset);
}

// Its own rows and the hopper's read and write one attribute, and the write succeeds.
TEST_F(FreeFormSurface, ItsSurfacicTypeIsTheHoppersAttribute) {
  const QRVISmHopper_var hopper(feature.Get());
  // SUCCEEDED accepts any success code, not just S_OK.
  EXPECT_TRUE(SUCCEEDED(surface->SetSurfacicHopperType(HopperValues::ClassicSurface)));
  EXPECT_EQ(hopper->GetSurfacicHopperType(), HopperValues::ClassicSurface);
  // The second write goes the other way and uses another value. With the same value, the read
  // through the surface would pass even if this write had not reached the shared attribute.
  EXPECT_TRUE(SUCCEEDED(hopper->SetSurfacicHopperType(HopperValues::FixedEdgesSurface)));
  EXPECT_EQ(surface->GetSurfacicHopperType(), HopperValues::FixedEdgesSurface);
  EXPECT_EQ(QRVISpecAttrAccess_var(feature.Get())->GetInteger(HopperKeys::SurfacicHopperType),
            HopperValues::FixedEdgesSurface);
}

TEST_F(FreeFormSurface, ItsKFactorFollowsThePartsStandardK) {
  double k = 0;
  EXPECT_EQ(surface->GetKFactor(k), S_OK);
  EXPECT_NEAR(k, StandardKAtT2R4, 1e-6);
  // Nothing is updated or made again between this change and the next read, so GetKFactor has to
  // give the part's present value: first 0.400515, then 0.4 on the same feature.
  part.WithKFactor(0.4);
  EXPECT_EQ(surface->GetKFactor(k), S_OK);
  EXPECT_NEAR(k, 0.4, 1e-9);
}

// Its own values fail only on a feature that is no free-form surface; the creation does not fail with them.
TEST(FreeFormSurfaceFactory, AFeatureThatIsNoFreeFormSurfaceKeepsTheHoppersValues) {
  SheetPart part(2);
  const QRVISpecObject_var parameters = QRVSmSMParameters(part.Host().Part()).GetSheetMetalParameter();
  QRVSmFreeFormSurfaceFactory factory(parameters, QRVIContainer_var(part.Host().Container()));
  const QRVISpecObject_var hopper =
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
  ASSERT_TRUE(hopper);
  // The refusal comes without side effects: the hopper keeps its classic type and its offset
  // attribute stays without a value.
  EXPECT_EQ(factory.SetAllAttribute(hopper), E_FAIL);
  EXPECT_EQ(QRVISmHopper_var(hopper.Get())->GetSurfacicHopperType(), HopperValues::ClassicSurface);
  EXPECT_NE(QRVISpecAttrAccess_var(hopper.Get())->GetAttrState(HopperKeys::OffsetValue), QRVAttrValued);

  QRVISpecObject_var made;
  ASSERT_EQ(factory.CreateFreeFormSurface(made), S_OK);
  EXPECT_EQ(QRVISmFreeFormSurface_var(made.Get())->GetSurfacicHopperType(), FreeFormSurfaceValues::Joined);

  // The same parameters with an empty container: with nowhere to make the feature, the creation
  // itself fails.
  QRVSmFreeFormSurfaceFactory alone(parameters, QRVIContainer_var());
  // The handle still holds the surface made above. It is cleared so that the last check shows that
  // the failed call handed out nothing.
  made = nullptr;
  EXPECT_EQ(alone.CreateFreeFormSurface(made), E_FAIL);
  EXPECT_FALSE(made);
}

}  // namespace
