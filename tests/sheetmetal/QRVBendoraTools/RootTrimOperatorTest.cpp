// The run that every trim operator shares, on a probe whose compute step hands back a body it is given:
// the faces queued for duplication, the failures of each step and the pairing of the shape's faces.
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRootTrimOperator.h"
#include "SheetFixtures.h"

namespace {

class ProbeTrim : public QRVSmRootTrimOperator {
 public:
  using QRVSmRootTrimOperator::QRVSmRootTrimOperator;
  QRVBody* computed = nullptr;
  HRESULT status = S_OK;
  QRVListPtrQRVFace toDuplicate, bottoms, tops;

 protected:
  HRESULT CreateThick(const QRVTopData&, QRVBody** result) override {
    *result = computed;
    for (QRVFace* face : toDuplicate) AddFaceToDuplicate(face);
    AppendBottomTopLinkedFaces(bottoms, tops, {}, {});
    return status;
  }
};

class RootTrim : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = MakeSheet(*factory, {.first = 100, .width = 50, .thickness = 2});

  std::unique_ptr<ProbeTrim> Probe(QRVGeoFactory* on) {
    auto probe = std::make_unique<ProbeTrim>(on, topData, sheet.solid);
    probe->Initialized();
    probe->computed = sheet.solid;
    return probe;
  }
};

TEST_F(RootTrim, TypesAndLinksTheShapesPairs) {
  const auto probe = Probe(factory.Get());
  probe->bottoms.Append(sheet.bottomFaces[0]);
  probe->tops.Append(sheet.topFaces[0]);
  ASSERT_EQ(probe->Run(), 1);
  EXPECT_EQ(probe->GetResult(), sheet.solid);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(sheet.bottomFaces[0], linked);
  EXPECT_EQ(linked, sheet.topFaces[0]);
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  probe->GetBottomTopLinkedFaces(bottoms, tops, singleBottoms, singleTops);
  EXPECT_EQ(bottoms, QRVListPtrQRVFace{sheet.bottomFaces[0]});
  EXPECT_EQ(tops, QRVListPtrQRVFace{sheet.topFaces[0]});
}

// A queued face of the result is copied into a new result; one that is not in the result is not.
TEST_F(RootTrim, DuplicatesOnlyTheQueuedFacesOfTheResult) {
  const auto copied = Probe(factory.Get());
  copied->toDuplicate.Append(sheet.topFaces[0]);
  ASSERT_EQ(copied->Run(), 1);
  ASSERT_NE(copied->GetResult(), sheet.solid);
  EXPECT_FALSE(copied->GetResult()->Contains(sheet.topFaces[0]));
  EXPECT_TRUE(copied->GetResult()->Contains(sheet.bottomFaces[0]));

  const auto alone = Probe(factory.Get());
  alone->toDuplicate.Append(factory->CreateBody()->CreateFace());
  ASSERT_EQ(alone->Run(), 1);
  EXPECT_EQ(alone->GetResult(), sheet.solid);
}

// A failed step fails the run: with the error it names, or without one when it named none. A failed
// duplication leaves no result behind.
TEST_F(RootTrim, FailedStepsFailTheRun) {
  const auto failing = Probe(factory.Get());
  failing->status = QRVError::GetReturn(2, QRVMake<QRVInputError>("Probe_ERR_0001", "Probe"));
  EXPECT_EQ(failing->Run(), 0);
  ASSERT_NE(failing->GetError(), nullptr);
  EXPECT_STREQ(failing->GetError()->GetMsgKey(), "Probe_ERR_0001");

  // An error left pending by someone else is not the step's: a bare failure fails the run without one.
  const auto bare = Probe(factory.Get());
  QRVError::GetReturn(2, QRVMake<QRVInputError>("Probe_ERR_0002", "Probe"));
  bare->status = E_NOTIMPL;
  EXPECT_EQ(bare->Run(), 0);
  EXPECT_EQ(bare->GetError(), nullptr);
  QRVError::QRVCleanLastError();

  const auto empty = Probe(factory.Get());
  empty->computed = nullptr;
  EXPECT_EQ(empty->Run(), 0);
  EXPECT_EQ(empty->GetError(), nullptr);

  const auto unduplicated = Probe(nullptr);
  unduplicated->toDuplicate.Append(sheet.topFaces[0]);
  EXPECT_EQ(unduplicated->Run(), 0);
  EXPECT_EQ(unduplicated->GetResult(), nullptr);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

}  // namespace
