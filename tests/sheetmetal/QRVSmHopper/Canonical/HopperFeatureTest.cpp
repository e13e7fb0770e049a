// The canonical services and the folded builder on a hopper made by the feature factory: its own checks,
// build data read from its inputs and opening frame, its folded wall, and the side it is thickened to.
#include "HopperProfiles.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"

namespace {

// The members are public because the input functions of Thickening are called with a
// HopperFeature& and fill it from outside the class. The hopper's inputs are set here but the
// hopper itself is never updated: the tests call the services and the builder on it directly.
class HopperFeature : public ::testing::Test {
 public:
  void SetUp() override {
    hopper = QRVISmHopper_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
    ASSERT_TRUE(hopper);
    hopper->SetHopperClass(HopperValues::CanonicalClass, 0);
  }
  // Can be called again on the same hopper, as the checks below do: each call draws new sketches
  // and points and puts them in place of the former ones. The points are given in space, so each
  // must carry the height of its own sketch as z, such as (50, 0, 100) for a second profile at
  // 100.
  void Inputs(double firstHeight, const Drawing& firstDrawing, double secondHeight,
              const Drawing& secondDrawing, const QRVMathPoint& firstAt, const QRVMathPoint& secondAt) {
    hopper->SetFirstProfile(Sketch(firstHeight, firstDrawing));
    hopper->SetSecondProfile(Sketch(secondHeight, secondDrawing));
    hopper->SetFirstPoint(Point(firstAt), 1);
    hopper->SetSecondPoint(Point(secondAt), 1);
  }
  // The drawing is made in the sketch's own x and y and comes before the update.
  QRVISpecObject_var Sketch(double height, const Drawing& drawing) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    QRVISpecObject_var spec(sketch.Get());
    spec->Update();
    return spec;
  }
  QRVISpecObject_var Point(const QRVMathPoint& at) const {
    QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(at);
    point->Update();
    return point;
  }
  // Unlike the skin of HopperProfiles, which hands over the build data itself, this one lets
  // Initialize read them from the hopper, so the inputs must be set before the call. Null means
  // that either step failed. A second call replaces the builder.
  QRVBody* Skin() {
    QRVIContainer_var container(part.Host().Container());
    builder = std::make_unique<QRVSmHopperExtFD>(container, hopper.Get(), &journal);
    if (FAILED(builder->Initialize()) || FAILED(builder->BuildShape())) return nullptr;
    return builder->GetShapeBody();
  }
  // Drops the result code and the catalogue: the key alone tells which check failed.
  std::string Key() const {
    QRVUnicodeString catalogue, key;
    QRVSmHopperCanonicServices::CheckHopperSpecifications(hopper, catalogue, key);
    return key.ConvertToChar();
  }

  // Members are destroyed in reverse order, so the builder goes before the journal it was given,
  // and the part that holds the hopper goes last.
  SheetPart part{2};
  QRVISmHopper_var hopper;
  QRVKBWJournalList journal;
  std::unique_ptr<QRVSmHopperExtFD> builder;
};

TEST_F(HopperFeature, TheSampleFunnelPassesItsChecksAndFoldsIntoEightFaces) {
  Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  QRVUnicodeString catalogue, key;
  EXPECT_EQ(QRVSmHopperCanonicServices::CheckHopperSpecifications(hopper, catalogue, key), S_OK);
  QRVBody* skin = Skin();
  ASSERT_TRUE(skin);
  // Each profile has four lines and four arcs, and the opening at (60, 60, 0) is already a vertex,
  // so no face is split: 4 planes + 4 cones = 8.
  EXPECT_EQ(skin->GetCellCount(2), 8);
  int cones = 0;
  for (QRVCell* face : skin->GetAllCells(2))
    if (dynamic_cast<QRVCone*>(static_cast<QRVFace*>(face)->GetSurface())) ++cones;
  EXPECT_EQ(cones, 4);
}

TEST_F(HopperFeature, ChecksOfTheHopperNameTheFailingInput) {
  // (0, 50, 0) is the middle of the first half circle, not one of its free ends, while the second
  // point does sit on an end.
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {0, 50, 0}, {50, 0, 100});
  EXPECT_EQ(Key(), "QRVBendoraInputError_ERR_0604");
  const Drawing circle50 = [](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, 50); };
  const Drawing circle30 = [](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, 30); };
  // Both points lie on their circles but a quarter turn apart: the first at 90 degrees, the second
  // at 0.
  Inputs(0, circle50, 60, circle30, {0, 50, 0}, {30, 0, 60});
  EXPECT_EQ(Key(), "QRVBendoraInputError_ERR_0606");
  // The circles and the first point stay from the step before; just the second point is taken
  // away.
  hopper->SetSecondPoint(nullptr, 0);
  EXPECT_EQ(Key(), "QRVBendoraInternalError_ERR_0004");
}

// The side normal at the first point is outwards on both walls, and the hopper type reverses it; the side
// follows whichever way the skin's own normal points there. The older rule reads the normal at the first
// face's own point instead, which on the funnel is the planar face at the opening.
struct Thickening {
  const char* name;
  // A function rather than plain values, because sketches and points can be made only once the
  // fixture's part exists.
  std::function<void(HopperFeature&)> inputs;
  QRVMathPoint inside;  // a point inside the wall, to tell outwards
  bool oldRule;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const Thickening& c, std::ostream* os) { *os << c.name; }

// HopperFeature already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ThickeningSide : public HopperFeature, public ::testing::WithParamInterface<Thickening> {};

TEST_P(ThickeningSide, FollowsTheHoppersOrientedNormal) {
  GetParam().inputs(*this);
  QRVBody* skin = Skin();
  ASSERT_TRUE(skin);
  QRVVertex* opening = nullptr;
  QRVISpecObject_var point;
  hopper->GetFirstPoint(point);
  QRVSmHopperCanonicServices::GetVertexFromSpec(point.Get(), opening);
  ASSERT_TRUE(opening);
  QRVMathDirection normal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormalAtVertex(QRVBody_var(skin), opening->GetMathPoint(), normal),
            S_OK);
  // The sign of the product with the vector from the inside point to the opening. On the funnel
  // the outward normal of the top plane is (0, 0.8, 0.6) and the vector is (60, 60, 0), so the
  // product is 48 and the skin points outwards.
  const bool skinOutwards = normal * (opening->GetMathPoint() - GetParam().inside) > 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(new QRVSoftwareConfiguration);
  // The skin is built once and kept for both types, so a change of side comes from the hopper type
  // alone.
  for (const int type : {0, 1}) {
    SCOPED_TRACE(type);
    hopper->SetHopperType(type);
    // Type 0 gives 1 on a skin that points outwards and -1 on one that points inwards; type 1
    // swaps the two.
    const int expected = (type == 0) == skinOutwards ? 1 : -1;
    int side = 0;
    QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOper(hopper, configuration.Get(), skin, side);
    EXPECT_EQ(side, expected);
    if (!GetParam().oldRule) continue;
    QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOperOld(hopper, configuration.Get(), skin, side);
    EXPECT_EQ(side, expected);
  }
}

// The last argument turns each name into the end of a test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Walls, ThickeningSide,
    ::testing::Values(Thickening{"HalfCylinder",
                                 [](HopperFeature& f) {
                                   f.Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
                                 },
                                 {0, 0, 0},
                                 false},
                      Thickening{"SampleFunnel",
                                 [](HopperFeature& f) {
                                   f.Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10),
                                            {60, 60, 0}, {60, 30, 40});
                                 },
                                 {0, 0, 0},
                                 true}),
    [](const ::testing::TestParamInfo<Thickening>& info) { return std::string(info.param.name); });

// Before level 126 only one pair of free ends is tried, the start ends first: the side edge at the other
// ends of the half circles then comes from no vertex.
TEST_F(HopperFeature, BeforeItsLevelOnlyTheSideEdgeAtTheStartEndsComesFromTheFreeEnds) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  for (const short level : {125, 126}) {
    SCOPED_TRACE(level);
    // Stored before the builder is made, so that Initialize and BuildShape both run at this level.
    StoreAtLevel(QRVISpecObject_var(hopper.Get()), level);
    // A journal for each level: in a shared one, the cells of the first build would stand beside
    // those of the second.
    QRVKBWJournalList cells;
    QRVIContainer_var container(part.Host().Container());
    QRVSmHopperExtFD folded(container, hopper.Get(), &cells);
    ASSERT_EQ(folded.Initialize(), S_OK);
    ASSERT_EQ(folded.BuildShape(), S_OK);
    QRVBody* skin = folded.GetShapeBody();
    int fromVertices = 0;
    for (QRVCell* edge : skin->GetAllCells(1)) {
      // The wall runs from z = 0 to z = 100, so the middles of its side edges are at 50, while the
      // borders lie at 0 and 100 and are skipped.
      if (std::abs(edge->GetOwnPoint().GetZ() - 50) > 1e-6) continue;
      QRVListPtrQRVGeometry origins;
      cells.FindFirsts(edge, origins);
      // The list counts from 1, and its size is tested first so that neither entry is read when it
      // is missing.
      const bool fromEnds = origins.Size() == 2 && origins[1]->GetTypeCode() == QRVTypeCode::Vertex &&
                            origins[2]->GetTypeCode() == QRVTypeCode::Vertex;
      if (!fromEnds) continue;
      ++fromVertices;
      if (level == 125) {
        // At 125 the one edge found must be the side at the opening, x = 50, and not the one at x
        // = -50.
        EXPECT_NEAR(edge->GetOwnPoint().GetX(), 50, 1e-6);
      }
    }
    EXPECT_EQ(fromVertices, level == 125 ? 1 : 2);
  }
}

TEST_F(HopperFeature, TheBuilderNeedsBothPointsButNoJournal) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  QRVIContainer_var container(part.Host().Container());
  QRVSmHopperExtFD withoutJournal(container, hopper.Get(), nullptr);
  ASSERT_EQ(withoutJournal.Initialize(), S_OK);
  EXPECT_EQ(withoutJournal.BuildShape(), S_OK);
  ASSERT_TRUE(withoutJournal.GetShapeBody());
  EXPECT_EQ(withoutJournal.GetShapeBody()->GetCellCount(2), 1);
  EXPECT_EQ(withoutJournal.GetShapeJournal(), nullptr);

  hopper->SetSecondPoint(nullptr, 0);
  QRVSmHopperExtFD withoutPoint(container, hopper.Get(), &journal);
  EXPECT_EQ(withoutPoint.Initialize(), E_FAIL);
  // Building after a failed Initialize fails as well and leaves no body behind.
  EXPECT_EQ(withoutPoint.BuildShape(), E_FAIL);
  EXPECT_EQ(withoutPoint.GetShapeBody(), nullptr);
}

// The fixed face is looked for in the hopper's own folded shape, whatever its result holds besides.
TEST_F(HopperFeature, TheFixedFaceIsTheFoldedShapesFaceAtTheOpeningAlongTheStartingEdge) {
  Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  QRVBody* skin = Skin();
  ASSERT_TRUE(skin);
  QRVFace* face = nullptr;
  // Must come before the skin is stored below, since it checks the answer for a hopper whose
  // folded view is still empty.
  EXPECT_EQ(QRVSmHopperCanonicServices::FindFixedFDShapeFace(hopper, face), E_FAIL) << "no folded shape yet";
  const QRVIBodyStorage_var shape(QRVSmViewFeature(hopper.Get(), QRVFoldedView, 1).Get());
  ASSERT_TRUE(shape);
  // The hopper was not updated, so the skin made by the separate builder is put in as its folded
  // shape by hand.
  shape->SetBodyResult(skin);
  ASSERT_EQ(QRVSmHopperCanonicServices::FindFixedFDShapeFace(hopper, face), S_OK);
  ASSERT_TRUE(face);
  EXPECT_TRUE(skin->Contains(face));
  EXPECT_TRUE(face->IsPlanar());
  // The top plane runs from y = 60 at the base to y = 30 at the top, so its middle is at (60 + 30)
  // / 2 = 45. The quarter cone that also touches the opening is ruled out by the planar check.
  EXPECT_NEAR(face->GetOwnPoint().GetY(), 45, 1e-6);
}

}  // namespace
