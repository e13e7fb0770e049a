/*
 * Projects straight wires onto a plate or a single skin through QRVSmProject and checks which
 * solutions are kept. Each test makes a projection with the fixture, sets its options, calls Run
 * and only then reads the result body and the support faces. The projections share the fixture's
 * configuration, journal and top data. Run answers 0 on success, even when the result body holds
 * no domain, and 1 on failure.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmProject.h"
#include "QRVTopMeasures.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Wires above the plate 100 x 50 x 2 (typed skins) or its bottom skin, projected down.
class Projection : public SheetTest {
 protected:
  QRVBody_var plate = Plate(100, 50, 2);
  QRVBody_var skin = Skin(100, 50);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  // The order of these three fields matters: the journal is built from the configuration, and the
  // top data from both, so each must be declared after what it uses.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  // The options that choose by face type need these types on the plate. The face of the skin gets
  // none.
  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(top, QRVSmTopFace), S_OK);
  }

  QRVBody_var Line(double x0, double x1, double y, double z) {
    return ::Polyline(*factory, {{x0, y, z}, {x1, y, z}});
  }
  // The caller owns the projection. A null data falls back to the fixture's top data, which is why
  // the test without top data has to call QRVSmCreateProject itself.
  std::unique_ptr<QRVSmProject> Make(QRVBody_var& body, QRVBody_var& support, QRVTopData* data = nullptr) {
    return std::unique_ptr<QRVSmProject>(
        QRVSmCreateProject(factory.Get(), data ? data : &topData, body, support, nullptr));
  }
  // One point on the first edge is enough, because the wires are parallel to the support and keep
  // one height along their length.
  static double Height(const QRVDomain& domain) { return domain.GetAllCells(1)[1]->GetOwnPoint().GetZ(); }
};

TEST_F(Projection, EachDomainComesDownOnTheSkinAndIsReportedOnItsOwn) {
  QRVBody_var wires = factory->CreateBody();
  for (QRVBody* line : {Line(10, 90, 10, 10).Get(), Line(20, 50, 40, 3).Get()})
    wires->AddDomain(*line->GetDomain(1));
  auto project = Make(wires, skin);
  ASSERT_EQ(project->Run(), 0);
  QRVBody* result = project->GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetDomainCount(), 2);
  // Both wires are parallel to the skin, so they keep their lengths: 90 - 10 = 80 and 50 - 20 =
  // 30.
  EXPECT_NEAR(Length(result), 80 + 30, 1e-9);
  for (QRVDomain* domain : result->GetDomains()) EXPECT_NEAR(Height(*domain), 0, 1e-12);
  int nested = 0;
  for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) ++nested;
  EXPECT_GE(nested, 1) << "the projection reports in the caller's journal";

  QRVListPtrQRVCell faces;
  // The list starts with a foreign face to show that it is added to. Both projected domains lie on
  // the one face of the skin, which is given once, so the size is 2 and not 3.
  faces.Append(bottom);
  ASSERT_EQ(project->GetSupportFaces(faces, 0), S_OK);
  ASSERT_EQ(faces.Size(), 2) << "appended";
  EXPECT_EQ(faces[2], skin->GetAllCells(2)[1]);
}

TEST_F(Projection, NearestSolutionOrOnlyThoseOfOneFaceType) {
  QRVBody_var line = Line(10, 90, 10, 10);
  auto all = Make(line, plate);
  ASSERT_EQ(all->Run(), 0);
  ASSERT_EQ(all->GetResult()->GetDomainCount(), 2) << "on the top and on the bottom face";

  auto nearest = Make(line, plate);
  // From z = 10 the top face at z = 2 is 8 away and the bottom face at z = 0 is 10 away, so the
  // top one is kept.
  nearest->KeepMinDistance(1);
  ASSERT_EQ(nearest->Run(), 0);
  ASSERT_EQ(nearest->GetResult()->GetDomainCount(), 1);
  EXPECT_NEAR(Height(*nearest->GetResult()->GetDomain(1)), 2, 1e-12);

  auto onBottom = Make(line, plate);
  // The bottom face is the farther of the two, so it is the face type that decides here and not
  // the distance.
  onBottom->KeepOnlySolutionOn(QRVSmBottomFace);
  ASSERT_EQ(onBottom->Run(), 0);
  ASSERT_EQ(onBottom->GetResult()->GetDomainCount(), 1);
  EXPECT_NEAR(Height(*onBottom->GetResult()->GetDomain(1)), 0, 1e-12);
  QRVListPtrQRVCell faces;
  ASSERT_EQ(onBottom->GetSupportFaces(faces, 1), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], bottom);

  auto onSkin = Make(line, skin);
  onSkin->KeepOnlySolutionOn(QRVSmTopFace);
  ASSERT_EQ(onSkin->Run(), 0);
  EXPECT_EQ(onSkin->GetResult()->GetDomainCount(), 1) << "a skin support is not restricted";
}

TEST_F(Projection, OnlyTouchingSolutionsFailWhenAllLieFarther) {
  QRVBody_var above = Line(10, 90, 10, 10);
  auto far = Make(above, skin);
  // The only solution is 10 away from the wire, so none is left. That is a failure without a
  // result body, unlike a wire beyond the maximum distance, which gives an empty body.
  far->KeepOnlySolutionAtMinDistanceZero(1);
  EXPECT_EQ(far->Run(), 1);
  EXPECT_EQ(far->GetResult(), nullptr);

  // The wire lies in the plane of the bottom face, at distance 0, while the top face is 2 away and
  // drops out.
  QRVBody_var onIt = Line(10, 90, 10, 0);
  auto touching = Make(onIt, plate);
  touching->KeepOnlySolutionAtMinDistanceZero(1);
  ASSERT_EQ(touching->Run(), 0);
  ASSERT_EQ(touching->GetResult()->GetDomainCount(), 1);
  EXPECT_NEAR(Height(*touching->GetResult()->GetDomain(1)), 0, 1e-12);
}

TEST_F(Projection, ADomainBeyondTheMaximumDistanceIsSkipped) {
  QRVBody_var above = Line(10, 90, 10, 10);
  auto limited = Make(above, skin);
  // The skin is 10 below the wire, beyond the limit of 5. The domain is left out, yet the run
  // succeeds.
  limited->SetMaxDistance(5);
  ASSERT_EQ(limited->Run(), 0);
  ASSERT_TRUE(limited->GetResult());
  EXPECT_EQ(limited->GetResult()->GetDomainCount(), 0);

  auto unlimited = Make(above, skin);
  unlimited->SetMaxDistance(QRVSmProject::NoMaxDistance);
  ASSERT_EQ(unlimited->Run(), 0);
  EXPECT_EQ(unlimited->GetResult()->GetDomainCount(), 1);
}

TEST_F(Projection, LayDownOfTheWholeBodyOrDomainByDomain) {
  QRVBody_var onIt = Line(10, 90, 10, 0);
  // With a single domain in the body, both modes must give the same result on the same support
  // face.
  for (const unsigned char perDomain : {0, 1}) {
    auto laid = Make(onIt, plate);
    laid->SetPosageMode(1, perDomain);
    // Even with this option on, GetSupportFaces must still find the bottom face.
    laid->ForgetSupportInReport(1);
    ASSERT_EQ(laid->Run(), 0);
    QRVBody* result = laid->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->IsLyingOn(plate), 2);
    QRVListPtrQRVCell faces;
    ASSERT_EQ(laid->GetSupportFaces(faces, 0), S_OK);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces[1], bottom);
  }
}

TEST_F(Projection, WithoutTopDataOrDomain) {
  QRVBody_var line = Line(10, 90, 10, 10);
  std::unique_ptr<QRVSmProject> orphan(QRVSmCreateProject(factory.Get(), nullptr, line, skin, nullptr));
  EXPECT_EQ(orphan->Run(), 1);
  QRVListPtrQRVCell faces;
  EXPECT_LT(orphan->GetSupportFaces(faces, 0), 0);

  // A body without domains is valid input: the result is an empty body, not a null one.
  QRVBody_var empty = factory->CreateBody();
  auto nothing = Make(empty, skin);
  ASSERT_EQ(nothing->Run(), 0);
  ASSERT_TRUE(nothing->GetResult());
  EXPECT_EQ(nothing->GetResult()->GetDomainCount(), 0);
}

}  // namespace
