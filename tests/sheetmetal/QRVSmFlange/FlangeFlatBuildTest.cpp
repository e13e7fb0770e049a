// The attachment of a swept flange on the edge x = 100 of a plate 100 x 50 x 2 with inner radius 4,
// read from its folded shape by the flat-pattern build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// The build's state, opened to the test.
class OpenFlatBuild : public QRVSmFlangeFPBuildAdaptor {
 public:
  using QRVSmFlangeFPBuildAdaptor::_AttachEdge;
  using QRVSmFlangeFPBuildAdaptor::_AttachFace;
  using QRVSmFlangeFPBuildAdaptor::_AttachPoint;
  using QRVSmFlangeFPBuildAdaptor::_AttachTangent;
  using QRVSmFlangeFPBuildAdaptor::_Configuration;
  using QRVSmFlangeFPBuildAdaptor::_Factory;
  using QRVSmFlangeFPBuildAdaptor::_Flange;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FlatProfileBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedFlangeBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedGuideBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FoldedSkin;
  using QRVSmFlangeFPBuildAdaptor::_KFactor;
  using QRVSmFlangeFPBuildAdaptor::_ProfileBody;
  using QRVSmFlangeFPBuildAdaptor::_SegmentKindCount;
  using QRVSmFlangeFPBuildAdaptor::_SegmentKinds;
  using QRVSmFlangeFPBuildAdaptor::_SheetMetalLevel;
  using QRVSmFlangeFPBuildAdaptor::_Thickness;
};

// Holds a swept flange already built in the part, so that each case can fill a flat build by hand
// from the folded results and call single steps of it.
class FlangeAttachment : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var feature;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    // InsertFeature asserts inside itself, which would only leave the helper; the wrapper makes
    // such a failure stop SetUp too.
    ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
    const QRVISmFlange_var flange(feature.Get());
    flange->SetType(QRVSmUserFlange);
    flange->AddGuide(Guide());
    // The profile's arc has radius 6, the inner radius 4 plus the thickness 2, so the drawn skin
    // is the outer one.
    flange->SetProfile(QuarterArcUpAndLeg(part));
    // This update produces the folded shape that both cases read; without it there is no flange
    // body to start from.
    ASSERT_EQ(part.Host().Update(), "");
  }

  QRVISpecObject_var Guide() const { return WallEdgeAtX100(part); }
};

}  // namespace

// Only the inputs of GetAccrocheData are set: the feature, its level, the flange's own folded
// shape and the wall it leaves. The attachment members are its output.
TEST_F(FlangeAttachment, LeavesTheSheetAlongAUnitTangentFromTheGuide) {
  OpenFlatBuild build;
  build._Flange = feature;
  build._SheetMetalLevel = 400;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "shape"), build._FoldedFlangeBody);
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), build._FoldedInputBody);
  ASSERT_TRUE(build._FoldedFlangeBody && build._FoldedInputBody);
  // Taken from the flange's body so that geometry made by the build lives in the same container as
  // the shape it refers to.
  build._Factory = QRVGeoFactory_var(build._FoldedFlangeBody->GetFactory());

  QRVSoftwareConfiguration_var configuration;
  int store = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, store);
  ASSERT_EQ(build.GetAccrocheData(configuration.Get()), S_OK);
  // Much tighter than the position checks, because any error in the norm would scale each length
  // laid along the tangent.
  EXPECT_NEAR(build._AttachTangent.Norm(), 1, 1e-12) << "lengths are laid along it";
  EXPECT_NEAR(build._AttachPoint.GetX(), 100, 1e-6);
  EXPECT_NEAR(build._AttachPoint.GetZ(), 0, 1e-6) << "on the skin that holds the guide";
  // The arc leaves the plate's edge along +x.
  EXPECT_NEAR(build._AttachTangent.GetX(), 1, 1e-6);
  ASSERT_TRUE(build._AttachFace);
  // Starts at the value that the check refuses, so a face that is not recognized as a skin fails.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(build._AttachFace.Get(), type);
  EXPECT_NE(type, QRVSmNoFaceType) << "the support is a skin face of the sheet";
  EXPECT_TRUE(build._AttachEdge);
}

// The quarter arc on the outer skin is developed on the line offset by (1 - K) x t towards the inner
// skin, the neutral fibre of the bend; the leg keeps its length.
TEST_F(FlangeAttachment, DevelopsTheProfileOnTheNeutralFibreFromTheAttachmentPoint) {
  OpenFlatBuild build;
  build._Flange = feature;
  build._SheetMetalLevel = 400;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "shape"), build._FoldedFlangeBody);
  const QRVIZLPBaseComponent_var component(feature.Get());
  ASSERT_TRUE(component);
  // The flange has one input per view, the sheet it is added to, folded and flat. Both are needed:
  // the attachment is read on the folded sheet, while the profile is laid out on the flat one.
  for (auto [spec, view] : {std::pair{&build._FoldedInputSpec, "MfDefault3DView"},
                            std::pair{&build._FlatInputSpec, "MfUnfoldedView"}}) {
    void* out = nullptr;
    ASSERT_EQ(component->GetInput(QRVISpecObject::ClassId(), &out, view), S_OK);
    // The cast holds because GetInput was asked for exactly this interface.
    spec->Adopt(static_cast<QRVISpecObject*>(out));
  }
  QRVBendoraTools::GetBodyFromSpec(build._FoldedInputSpec, build._FoldedInputBody);
  QRVBendoraTools::GetBodyFromSpec(build._FlatInputSpec, build._FlatInputBody);
  ASSERT_TRUE(build._FoldedFlangeBody && build._FoldedInputBody && build._FlatInputBody);
  build._Factory = QRVGeoFactory_var(build._FoldedFlangeBody->GetFactory());
  int store = 0;
  QRVBendoraTools::GetConfiguration(feature, build._Configuration, store);
  const QRVISmFlange_var flange(feature.Get());
  flange->GetThickness(build._Thickness);
  // The body is created empty here and filled by BuildGuideBody on the next line.
  build._FoldedGuideBody = QRVBody_var(build._Factory->CreateBody());
  flange->BuildGuideBody(build._FoldedGuideBody);
  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  QRVBendoraTools::GetBodyFromSpec(profile, build._ProfileBody);
  // The case never calls GetAccrocheData or sets the K factor itself; it goes through the extract
  // first and the flat profile after it, and reads the K factor back from the build.
  ASSERT_EQ(build.CreateExtract(0), S_OK);

  QRVTopData topData(build._Configuration.Get(), nullptr);
  ASSERT_EQ(build.CreateFlatProfile(&topData, profile), S_OK);
  ASSERT_TRUE(build._FlatProfileBody);
  // Fatal, because the two entries read below exist only if both segments were classified. This
  // array counts from 0, unlike the part's cell lists.
  ASSERT_EQ(build._SegmentKindCount, 2);
  EXPECT_EQ(build._SegmentKinds[0], 2) << "the arc is taken on the shorter, inner offset";
  EXPECT_EQ(build._SegmentKinds[1], 1) << "both offsets of the leg are as long";

  const double pi = 3.14159265358979323846;
  // (1 - K) x t towards the inner skin, kept two resolutions off the full thickness.
  const double offset = std::min((1 - build._KFactor) * 2, 2 - 2 * 0.001);
  // With K = 0.4, for example, the offset is 0.6 x 2 = 1.2, the arc's radius drops from 6 to 4.8 =
  // 4 + 0.4 x 2, and its developed length is about 7.54. With K = 0 the offset would be 2 and is
  // held at 1.998.
  const double arc = (6 - offset) * pi / 2;
  // The start value lies far below any coordinate of the plate, so the first end point replaces
  // it.
  double total = 0, xMax = -1e9;
  const QRVListPtrQRVCell edges = build._FlatProfileBody->GetAllCells(1);
  ASSERT_EQ(edges.Size(), 2);
  for (QRVCell* cell : edges) {
    auto* edge = static_cast<QRVEdge*>(cell);
    total += edge->GetLength();
    // Both ends of each edge are visited, so the far end is found whichever way an edge runs.
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      const QRVMathPoint p = edge->GetPointAt(side);
      EXPECT_NEAR(p.GetZ(), 0, 1e-6) << "the flat profile lies on the flat skin";
      xMax = std::max(xMax, p.GetX());
    }
  }
  EXPECT_NEAR(total, arc + 10, 1e-6);
  // Checked together with the total length: a profile of the right length that started away from x
  // = 100, or ran back over the plate, would end elsewhere. For K = 0.4 the far end is at about
  // 117.54.
  EXPECT_NEAR(xMax, 100 + arc + 10, 1e-6) << "laid outwards from the plate's edge";
}
