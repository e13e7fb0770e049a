// Corner reliefs that cannot be cut say why through the update, and the features before them keep their
// results in both views.
#include <array>
#include <functional>
#include <string>

#include "QRVSelections.h"
#include "QRVSmFeatureViews.h"
#include "ReliefFixture.h"

namespace {

// The key is the text expected before the first colon of the update's error. The parameter of make
// declares the fixture ahead of its definition, since the fixture itself needs BadRelief as its
// parameter type.
struct BadRelief {
  const char* name;
  const char* key;
  std::function<void(class ReliefErrors&)> make;
};
void PrintTo(const BadRelief& c, std::ostream* out) { *out << c.name; }

// The case functions are lambdas outside the class, so the using-declarations make public the
// helpers they call through the fixture reference.
class ReliefErrors : public ReliefOnPartP, public testing::WithParamInterface<BadRelief> {
 public:
  using ReliefOnPartP::AddRelief;
  using ReliefOnPartP::CentreAt;
  using ReliefOnPartP::flangeA;
  using ReliefOnPartP::flangeB;
  using ReliefOnPartP::part;
  using ReliefOnPartP::PointAt;
  using ReliefOnPartP::PredefinedOf;
  using ReliefOnPartP::SetRadius;
  using ReliefOnPartP::UseSketch;
};

// Gives -1 when the view has no result or no body, so a lost sheet fails the volume comparison
// instead of dereferencing null.
double VolumeOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVISpecObject_var result = QRVStorage(feature, view, "result");
  const QRVBody_var body = result ? QRVSmBodyOf(result) : nullptr;
  return body ? QRVBodyVolume(*body) : -1;
}

TEST_P(ReliefErrors, FailTheUpdateWithTheirKeyAndLeaveTheSheetBeforeThemAsItWas) {
  p.k = 0.400515;
  const BadRelief& c = GetParam();
  // An ASSERT that fails inside make leaves only that lambda; the test still runs the update and
  // the checks below.
  c.make(*this);
  const std::string error = part.Host().Update();
  // Without a colon the whole text is compared, so an update that reports no error yields "" and
  // fails here.
  EXPECT_EQ(error.substr(0, error.find(':')), c.key) << error;
  EXPECT_EQ(error.find("/p1"), std::string::npos) << error;
  // Measured on flangeB and not on the part's last feature: one case adds a third flange after it,
  // which the volumes of p do not count.
  EXPECT_NEAR(VolumeOf(flangeB, QRVFlatView), p.Flat(), 5e-4);
  EXPECT_NEAR(VolumeOf(flangeB, QRVFoldedView), p.Folded(), 5e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReliefErrors,
    testing::Values(
        BadRelief{"RadiusZero", "QRVSm_Relief_ERR_0500",
                  [](ReliefErrors& t) {
                    const QRVISmCornerRelief_var relief = t.AddRelief(t.flangeA, t.flangeB);
                    ASSERT_TRUE(relief);
                    t.SetRadius(relief, 0);
                  }},
        // The flanges on x = 100 and x = 0 bend about parallel axes, which never meet.
        BadRelief{"OppositeFlangesWithAnAutomaticCentre", "QRVSm_Relief_ERR_0500",
                  [](ReliefErrors& t) {
                    const QRVISpecObject_var opposite = t.part.Flange({.edge = {0, 30, 0}, .leg = 20});
                    ASSERT_TRUE(opposite);
                    // Builds the third flange before the relief exists, so that the error checked
                    // later comes from the relief and not from this flange.
                    ASSERT_EQ(t.part.Update(), "");
                    ASSERT_TRUE(t.AddRelief(t.flangeA, opposite));
                  }},
        // Even with its centre given, the circle needs the plane of the corner, which two supports make.
        BadRelief{
            "OneSupportWithAGivenCentre", "QRVSm_Relief_ERR_0500",
            [](ReliefErrors& t) {
              // Built by hand because AddRelief takes two flanges. The single support is given
              // both to the relief and to its predefined profile.
              const QRVISpecObject_var feature =
                  QRVIZLP_Factory_var(t.part.Host().Container())->CreateCornerRelief(t.part.Host().Part());
              const QRVISmCornerRelief_var relief(feature.Get());
              ASSERT_TRUE(relief);
              ASSERT_EQ(relief->AddSupport(t.flangeA), S_OK);
              QRVListValQRVISpecObject_var supports;
              supports.Append(t.flangeA);
              ASSERT_EQ(t.PredefinedOf(relief)->SetSupports(supports), S_OK);
              t.CentreAt(relief, t.PointAt({100, 60}));
              ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
            }},
        BadRelief{"TheSameFlangeTwice", "QRVSm_Relief_ERR_0300",
                  [](ReliefErrors& t) { ASSERT_TRUE(t.AddRelief(t.flangeA, t.flangeA)); }},
        BadRelief{"SketchOfTwoClosedContours", "QRVSm_Relief_ERR_0600",
                  [](ReliefErrors& t) {
                    const QRVISpecObject_var sketch = t.part.Sketch([](QRVI2DWFFactory& draw) {
                      // A 6 x 6 square about the wall's corner (100, 60), which would cut alone;
                      // the 5 x 5 square drawn next lies apart from it inside the wall, making the
                      // second contour.
                      DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}});
                      DrawPolygon(draw, {{40, 20}, {45, 20}, {45, 25}, {40, 25}});
                    });
                    const QRVISmCornerRelief_var relief = t.AddRelief(t.flangeA, t.flangeB);
                    ASSERT_TRUE(relief);
                    t.UseSketch(relief, sketch, 1);
                  }}),
    [](const testing::TestParamInfo<BadRelief>& info) { return std::string(info.param.name); });

// A relief that stops being buildable fails, and cuts its figures again once mended.
TEST_F(ReliefOnPartP, ReliefGivenBackItsRadiusCutsAgain) {
  p.k = 0.400515;
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_EQ(part.Update(), "");
  // Taken while the relief is sound, as the figures that the mended relief must reach again.
  const double flat = QRVBodyVolume(*part.Flat()), folded = QRVBodyVolume(*part.Folded());
  SetRadius(relief, 0);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSm_Relief_ERR_0500") << error;
  // The failed relief must leave the flange before it with its full volumes, not the cut ones.
  EXPECT_NEAR(VolumeOf(flangeB, QRVFlatView), p.Flat(), 5e-4);
  EXPECT_NEAR(VolumeOf(flangeB, QRVFoldedView), p.Folded(), 5e-4);
  // 6 is the radius the relief had by default, thickness 2 plus bend radius 4, so the same circle
  // is due again.
  SetRadius(relief, 6);
  ASSERT_EQ(part.Update(), "");
  ExpectVolumes(flat, folded);
  // Comparing the two builds alone would also pass if neither had cut anything. The differences
  // from the uncut sheet rule that out: flat, 20813.261 less 57.084 leaves 20756.177.
  EXPECT_NEAR(p.Flat() - flat, 57.084, 5e-4);
  EXPECT_NEAR(p.Folded() - folded, 59.343, 5e-4);
}

}  // namespace
