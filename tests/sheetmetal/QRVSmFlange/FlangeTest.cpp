// A swept flange on the edge at x = 100 of a plate 100 x 50 x 2, made through its interface with the
// wall's edge as its guide: its attributes, the geometry of its inputs, their checks and the mark of its
// folded shape.
#include <gtest/gtest.h>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmFlange.h"
#include "QRVKBWStream.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSm_FlangeShapeFD_Attribute.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// Runs the flange through its interface on a plate that is updated before the flange is inserted,
// so that edges can be selected on the wall's folded result. googletest builds a new fixture for
// each test, so no guide or limit carries over from one test to another. The tests attach a guide
// and limits, update the part where planes have to be built first, and then compare return codes,
// diagnostics and measured lengths. No test here gives the flange a profile, so its own build is
// not expected to succeed.
class Flange : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISmFlange_var flange;

  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    QRVISpecObject_var feature;
    // A fatal assertion inside a helper leaves only that helper; the wrapper makes it end SetUp
    // too, before an empty feature is used.
    ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
    flange = QRVISmFlange_var(feature.Get());
    ASSERT_TRUE(flange);
  }

  // The bottom edge of the wall at x = 100, selected on the wall's result as the host selects it.
  QRVISpecObject_var Guide() const { return WallEdgeAtX100(part); }
  QRVBody_var Wall() const {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), body);
    return body;
  }
  // The plane is spanned by x and z, so it stands square to the guide, which runs along y, and
  // meets it at the given y.
  QRVISpecObject_var PlaneAtY(double y) const {
    return QRVIJWDFactory_var(part.Host().Container())
        ->CreatePlane(QRVMathPlane(QRVMathPoint(0, y, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 0, 1)));
  }
  double GuideLength(const QRVBody* body) const {
    double length = 0;
    for (QRVCell* cell : body->GetAllCells(1)) length += static_cast<QRVEdge*>(cell)->GetLength();
    return length;
  }
};

}  // namespace

TEST_F(Flange, KeepsItsAttributesAndReadsUnsetOnesAsDefaults) {
  int value = 0;
  EXPECT_EQ(flange->GetType(value), S_OK);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(flange->GetTopBottomInformation(value), S_OK);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(flange->SetType(1), S_OK);
  ASSERT_EQ(flange->SetTopBottomInformation(7), S_OK);
  flange->GetType(value);
  EXPECT_EQ(value, 1);
  flange->GetTopBottomInformation(value);
  EXPECT_EQ(value, 7);
  // Starts as a real selection, so that an output left untouched would show as non-null below.
  QRVISpecObject_var limit = Guide();
  EXPECT_EQ(flange->GetLimit1(limit), S_OK);
  EXPECT_FALSE(limit) << "a stale output is reset";
  int orientation = 0;
  flange->GetOrientation(orientation);
  EXPECT_EQ(orientation, 1);
}

TEST_F(Flange, GuidesAreAppendedToggledAndUnset) {
  const QRVISpecObject_var guide = Guide();
  ASSERT_TRUE(guide);
  ASSERT_EQ(flange->AddGuide(guide), S_OK);
  // One empty entry is put in first: a getter that replaced the list would give size 1, while one
  // that appends gives 2 with the guide at index 2, as the list counts from 1.
  QRVListValQRVISpecObject_var guides{QRVISpecObject_var()};
  flange->GetGuides(guides);
  ASSERT_EQ(guides.Size(), 2) << "the caller's entries stay first";
  EXPECT_EQ(guides[2], guide);

  bool removed = false;
  const QRVISpecObject_var same = Guide();
  ASSERT_EQ(flange->ToggleGuide(same, &removed), S_OK);
  EXPECT_TRUE(removed) << "a selection of the same edge takes the stored guide out";
  ASSERT_EQ(flange->ToggleGuide(same, &removed), S_OK);
  EXPECT_FALSE(removed);
  guides.RemoveAll();
  flange->GetGuides(guides);
  EXPECT_EQ(guides.Size(), 1);

  // A null guide empties the whole list; it is not stored as an entry.
  flange->AddGuide(nullptr);
  guides.RemoveAll();
  flange->GetGuides(guides);
  EXPECT_TRUE(guides.IsEmpty());
}

TEST_F(Flange, TheGuideIsCutBetweenItsLimits) {
  ASSERT_EQ(flange->AddGuide(Guide()), S_OK);
  // Limits at y = 40 and y = 10 keep the stretch between them, 40 - 10 = 30 of the guide's 50. The
  // first limit may lie further along y than the second.
  ASSERT_EQ(flange->SetLimit1(PlaneAtY(40)), S_OK);
  ASSERT_EQ(flange->SetLimit2(PlaneAtY(10)), S_OK);
  // The flange has no profile yet, so its own build fails; its inputs are brought up to date all the same.
  part.Host().Update();

  QRVGeoFactory_var factory(Wall()->GetFactory());
  // BuildGuideBody fills a body that its caller creates, here in the factory of the wall's own
  // result.
  QRVBody_var guide(factory->CreateBody());
  ASSERT_EQ(flange->BuildGuideBody(guide), S_OK);
  EXPECT_NEAR(GuideLength(guide.Get()), 50, 1e-6);

  QRVBody_var point;
  flange->GetLimit1Body(point, 1, nullptr);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->GetHighestDimension(), 0) << "a planar limit meets the guide in a point";

  int diagnostic = 0;
  EXPECT_EQ(flange->CheckLimits(diagnostic), S_OK);
  EXPECT_EQ(diagnostic, 0);

  QRVBody_var cut;
  QRVBody_var limit1;
  QRVBody_var limit2;
  ASSERT_EQ(flange->RelimitGuide(factory, nullptr, guide, cut, limit1, limit2), S_OK);
  ASSERT_TRUE(cut);
  EXPECT_NEAR(GuideLength(cut.Get()), 30, 1e-6);

  // Two limits through one point of the guide leave nothing between them to cut: the guide stays whole.
  ASSERT_EQ(flange->SetLimit1(PlaneAtY(25)), S_OK);
  ASSERT_EQ(flange->SetLimit2(PlaneAtY(25)), S_OK);
  part.Host().Update();
  QRVBody_var whole;
  // Drops the limit bodies of the planes at 40 and 10, so that the second call starts from empty
  // handles.
  limit1 = limit2 = QRVBody_var();
  ASSERT_EQ(flange->RelimitGuide(factory, nullptr, guide, whole, limit1, limit2), S_OK);
  EXPECT_EQ(whole, guide);
}

TEST_F(Flange, LimitChecksTellWhatIsWrong) {
  ASSERT_EQ(flange->AddGuide(Guide()), S_OK);
  struct Case {
    double first;
    double second;  // < 0: none
    int diagnostic;
  };
  // A single limit gives diagnostic 10 and two limits at the same point give 11. RelimitGuide
  // returns S_OK for such a coincident pair, so a caller learns of it from this check.
  for (const Case c : {Case{10, -1, 10}, Case{20, 20, 11}}) {
    flange->SetLimit1(PlaneAtY(c.first));
    flange->SetLimit2(c.second < 0 ? QRVISpecObject_var() : PlaneAtY(c.second));
    part.Host().Update();  // the flange without profile fails alone
    int diagnostic = 0;
    EXPECT_LT(flange->CheckLimits(diagnostic), 0);
    EXPECT_EQ(diagnostic, c.diagnostic) << c.first << " " << c.second;
  }
}

TEST_F(Flange, ASingleGuideIsContinuousAndAllItsSelectionsResolve) {
  ASSERT_EQ(flange->AddGuide(Guide()), S_OK);
  int diagnostic = 0;
  EXPECT_EQ(flange->CheckGuideContinuity(true, diagnostic), S_OK);
  EXPECT_EQ(diagnostic, 0);
  EXPECT_EQ(flange->CheckGuideOnSheetBorder(Guide()), S_OK);
  EXPECT_LT(flange->CheckInputs(nullptr), 0);
}

TEST(FlangeShapeMark, ReadsBothTagsEvenWithoutAContainer) {
  const QRVSm_FlangeShapeFD_Attribute written(nullptr, nullptr);
  QRVKBWStream stream;
  ASSERT_EQ(written.Stream(stream), S_OK);
  // A marker behind the attribute: if UnStream read too little or too much, the next long would
  // not come back as 42.
  stream.WriteLong(42, "");
  QRVKBWStream reader(stream.GetBytes());
  QRVSm_FlangeShapeFD_Attribute read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  EXPECT_FALSE(read.GetFirstFace());
  EXPECT_FALSE(read.GetSecondFace());
  std::int32_t next = 0;
  reader.ReadLong(next, "");
  EXPECT_EQ(next, 42) << "what follows the mark is read where it lies";
}
