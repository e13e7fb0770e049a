// The mapping feature made by the part's feature factory, and its editing: elements of one dimension,
// supports, and objects that are not features refused without losing what the lists hold.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVIZLPMapping.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVMechanicalSets.h"
#include "QRVSheetPart.h"
#include "SheetFixtures.h"

namespace {

// Each test starts from a fresh 100 x 50 x 2 plate, updated with no bend added, and a new mapping
// made in that part's container. The tests edit the mapping through its own calls and never update
// it, so they check return codes and list contents, not mapped geometry. Curves are drawn with the
// flat body's geometry factory and wrapped as features before they go into the mapping.
class MappingFeature : public testing::Test {
 protected:
  void SetUp() override {
    part.Update();
    void* made = nullptr;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateMapping(QRVIZLPMapping::ClassId(), &made),
              S_OK);
    // The cast from void* is unchecked, so the class id asked for above must stay that of
    // QRVIZLPMapping.
    mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
    ASSERT_TRUE(mapping);
  }
  QRVISpecObject_var Curve(const QRVMathPoint& from, const QRVMathPoint& to) {
    return QRVISpecObject_var(
        QRVIZLP_Factory_var(part.Host().Container())
            ->CreateFeatFor1DBodyStorage(Polyline(*part.Flat()->GetFactory(), {from, to}))
            .Get());
  }
  // The return code of GetElements is dropped, so a call that failed and left the list empty would
  // count as 0.
  int ElementCount() {
    QRVListValQRVISpecObject_var elements;
    mapping->GetElements(elements);
    return elements.Size();
  }

  SheetPart part = Plate({100, 50, 2});
  QRVIZLPMapping_var mapping;
};

TEST_F(MappingFeature, IsMadeWithItsDefaults) {
  // Starts at 1 so that the 0 expected below has to be written by the getter; the -1 of the type
  // serves the same end.
  int allow = 1;
  EXPECT_EQ(mapping->GetAllowMappingOnCavity(allow), S_OK);
  EXPECT_EQ(allow, 0);
  QRVString userType;
  EXPECT_EQ(mapping->GetUserDefinedTypeAttribut(userType), S_OK);
  EXPECT_EQ(userType, QRVString("None"));
  int type = -1;
  EXPECT_EQ(mapping->GetTypeAttribut(type), S_OK);
  EXPECT_GE(type, 0);
  EXPECT_EQ(ElementCount(), 0);
  QRVISpecObject_var context;
  EXPECT_EQ(mapping->GetContext(context), S_OK);
  EXPECT_FALSE(context);
  QRVListValQRVISpecObject_var supports;
  EXPECT_EQ(mapping->GetSupports(supports), S_OK);
  EXPECT_TRUE(supports.IsEmpty());
  // It is no datum; the mark is the feature's own and can be set and taken away.
  EXPECT_EQ(QRVGmoDatumServices::IsDatum(mapping.Get()), 0);
  EXPECT_EQ(QRVGmoDatumServices::SetDatum(mapping.Get(), 1), S_OK);
  EXPECT_EQ(QRVGmoDatumServices::IsDatum(mapping.Get()), 1);
  EXPECT_EQ(QRVGmoDatumServices::SetDatum(mapping.Get(), 0), S_OK);
  EXPECT_EQ(QRVGmoDatumServices::IsDatum(mapping.Get()), 0);
  EXPECT_EQ(QRVGmoDatumServices::SetDatum(nullptr, 1), E_FAIL);
}

TEST_F(MappingFeature, HoldsElementsOfOneDimension) {
  ASSERT_EQ(mapping->Append(Curve({10, 10, 0}, {20, 10, 0})), S_OK);
  ASSERT_EQ(mapping->Append(Curve({10, 20, 0}, {20, 20, 0})), S_OK);
  short dimension = -1;
  EXPECT_EQ(mapping->GetDimension(dimension), S_OK);
  EXPECT_EQ(dimension, 1);

  const QRVISpecObject_var surface(
      QRVIZLP_Factory_var(part.Host().Container())->CreateFeatFor2DBodyStorage(part.Flat()).Get());
  // Any negative code passes: the refusal is checked, not its reason. The count after it shows
  // both curves still held.
  EXPECT_LT(mapping->Append(surface), 0) << "a surface among curves";
  EXPECT_EQ(ElementCount(), 2);

  // Positions count from 1, so with two elements 3 is the first past the end. The answer is still
  // S_OK, and only the count tells that nothing was removed.
  EXPECT_EQ(mapping->Remove(3), S_OK) << "out of range";
  EXPECT_EQ(ElementCount(), 2);
  EXPECT_EQ(mapping->Remove(1), S_OK);
  EXPECT_EQ(ElementCount(), 1);
}

// An object that is not a feature once emptied the whole list and answered success.
TEST_F(MappingFeature, AnObjectThatIsNotAFeatureIsRefusedAndTheListsKept) {
  ASSERT_EQ(mapping->Append(Curve({10, 10, 0}, {20, 10, 0})), S_OK);
  // A body does not convert to a feature handle, so the handle is empty, and that is what both
  // lists are given below.
  const QRVISpecObject_var notAFeature(QRVBaseUnknown_var(part.Flat()).Get());
  ASSERT_FALSE(notAFeature);
  EXPECT_LT(mapping->Append(notAFeature), 0);
  EXPECT_EQ(ElementCount(), 1);

  EXPECT_LT(mapping->AppendSupport(notAFeature), 0);
  QRVListValQRVISpecObject_var supports;
  mapping->GetSupports(supports);
  EXPECT_TRUE(supports.IsEmpty());
}

}  // namespace
