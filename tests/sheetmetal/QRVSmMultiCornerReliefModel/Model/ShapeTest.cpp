// The relief shape of one corner of Part P in each view: the relief wire the shape operator draws from the
// corner's profile, its journal handed to the caller's; a relief that misses the sheet fails with the
// cells to show.
#include <gtest/gtest.h>

#include <memory>

#include "CornerPartFixture.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

namespace {

struct Shape {
  HRESULT status = E_FAIL;
  QRVBody* body = nullptr;
  QRVListPtrQRVCell invalid;
  int journalEntries = 0;
};

std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

}  // namespace

class CornerShape : public CornerPart {
 protected:
  void SetUp() override {
    CornerPart::SetUp();
    ASSERT_TRUE(NewRelief());
    ASSERT_EQ(multi->AddCorner(Select(InnerA()), Select(InnerB()), nullptr, nullptr), S_OK);
  }
  Shape Compute(const char* view, int type, double dimension) {
    const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData context(configuration.Get(), &journal);
    Shape shape;
    shape.status = Corner(1)->ComputeReliefShape(QRVString(view), context, type, nullptr, dimension,
                                                 shape.body, shape.invalid);
    shape.journalEntries = journal.GetEntryCount();
    return shape;
  }
};

// A circle of radius t + R about the crossing of the bend axes gives one closed relief wire in either
// view, and the caller's journal receives the run's.
TEST_F(CornerShape, ACircleGivesOneReliefWireInEachView) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const Shape shape = Compute(view, MultiCornerReliefProfile::Circle, 6);
    ASSERT_EQ(shape.status, S_OK) << view << " " << KeyOf(shape.status);
    ASSERT_TRUE(shape.body) << view;
    EXPECT_GT(shape.body->GetAllCells(1).Size(), 0) << view;
    EXPECT_EQ(shape.body->GetAllCells(2).Size(), 0) << view << ": a wire, not a skin";
    EXPECT_EQ(shape.invalid.Size(), 0);
    EXPECT_GT(shape.journalEntries, 0) << view;
  }
}

// A circle of radius 3 < a about the crossing lies wholly in the empty corner between the bends.
TEST_F(CornerShape, AReliefInTheEmptyCornerFailsWithItsBendFaces) {
  const Shape shape = Compute(QRVFlatView, MultiCornerReliefProfile::Circle, 3);
  EXPECT_TRUE(FAILED(shape.status));
  EXPECT_EQ(KeyOf(shape.status), "QRVBendoraInputError_ERR_0761");
  EXPECT_FALSE(shape.body);
  EXPECT_EQ(shape.journalEntries, 0) << "the failed run's journal is dropped";
  EXPECT_EQ(shape.invalid.Size(), 2);
}

// A user profile without its sketch gives no profile, so no shape: the corner fails.
TEST_F(CornerShape, ACornerWithoutProfileFails) {
  const Shape shape = Compute(QRVFoldedView, MultiCornerReliefProfile::User, 6);
  EXPECT_EQ(shape.status, E_FAIL);
  EXPECT_FALSE(shape.body);
}
