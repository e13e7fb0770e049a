// Where a swept flange starts and what its checks find, on real sheets: the plate 100 x 50 x 2 with the
// flange on its edge at x = 100, and a wall whose border runs along a line into a quarter circle of
// radius 50.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVISmFlange.h"
#include "QRVISmManageAttributes.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFlangeImpl.h"
#include "QRVSmFlangeTools.h"
#include "QRVSmManageAttributesAdaptor.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVVertex.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double Tolerance = 1e-6;
const double Diagonal = std::sqrt(0.5);

using EdgeTest = std::function<bool(const QRVMathPoint& start, const QRVMathPoint& end)>;

bool Near(double a, double b) { return std::abs(a - b) < Tolerance; }
bool At(const QRVMathXYZ& p, double x, double y, double z) {
  return Near(p.GetX(), x) && Near(p.GetY(), y) && Near(p.GetZ(), z);
}

// The edge of the plate on the line x = 100 at the height z, from y = 0 to 50.
EdgeTest EdgeAtX100(double z) {
  return [z](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Near(a.GetX(), 100) && Near(b.GetX(), 100) && Near(a.GetZ(), z) && Near(b.GetZ(), z) &&
           !Near(a.GetY(), b.GetY());
  };
}
// The bottom edge on the line x = 0 or on the line y = 0.
EdgeTest BottomEdgeAtX0() {
  return [](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Near(a.GetX(), 0) && Near(b.GetX(), 0) && Near(a.GetZ(), 0) && Near(b.GetZ(), 0);
  };
}
EdgeTest BottomEdgeAtY0() {
  return [](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Near(a.GetY(), 0) && Near(b.GetY(), 0) && Near(a.GetZ(), 0) && Near(b.GetZ(), 0);
  };
}
EdgeTest BottomEdgeAtY50() {
  return [](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Near(a.GetY(), 50) && Near(b.GetY(), 50) && Near(a.GetZ(), 0) && Near(b.GetZ(), 0);
  };
}

// A line from (50, -30) up to (50, 0), tangent there to the quarter circle of radius 50 about the origin.
void DrawLineIntoQuarterCircle(QRVI2DWFFactory& draw) {
  const QRVI2DElement_var corner = draw.CreatePoint({0, -30});
  const QRVI2DElement_var low = draw.CreatePoint({50, -30});
  const QRVI2DElement_var tangency = draw.CreatePoint({50, 0});
  const QRVI2DElement_var top = draw.CreatePoint({0, 50});
  draw.CreateLine(corner, low);
  draw.CreateLine(low, tangency);
  draw.CreateArc({50, 0}, {0, 1}, {0, 50});
  draw.CreateLine(top, corner);
}

class FlangeGeometry : public testing::Test {
 protected:
  FlangeGeometry() : part(Plate({100, 50, 2})) {}
  explicit FlangeGeometry(const SheetPart::Drawing& wall) : part(2, wall) {}

  SheetPart part;
  QRVISpecObject_var feature;
  QRVISmFlange_var flange;

  void SetUp() override { MakeFlange(); }

  void MakeFlange() {
    ASSERT_EQ(part.Update(), "");
    ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
    flange = QRVISmFlange_var(feature.Get());
    ASSERT_TRUE(flange);
    flange->SetType(QRVSmUserFlange);
  }

  QRVBody_var Wall() const {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), body);
    return body;
  }
  QRVGeoFactory_var Factory() const { return QRVGeoFactory_var(Wall()->GetFactory()); }

  QRVEdge* EdgeWhere(const EdgeTest& test) const {
    for (QRVCell* cell : Wall()->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (test(edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
               edge->GetVertex(QRVEdge::End)->GetMathPoint()))
        return edge;
    }
    ADD_FAILURE() << "no such edge";
    return nullptr;
  }
  // The edge selected on the wall's result, as the host selects it.
  QRVISpecObject_var Select(QRVCell* cell) const {
    if (!cell) return {};
    return QRVIFeaturize_var(QRVBRepDecode(cell, QRVStorage(part.Wall(), QRVFoldedView, "result")).Get())
        ->Featurize();
  }
  void AddGuide(const EdgeTest& test) { ASSERT_EQ(flange->AddGuide(Select(EdgeWhere(test))), S_OK); }

  // A profile sketch on (origin, h, v), made the flange's profile and built by the update.
  void DrawProfile(const QRVMathPoint& origin, const QRVMathVector& h, const QRVMathVector& v,
                   const std::function<void(QRVI2DWFFactory&)>& drawing) {
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    ASSERT_EQ(flange->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
    // The update builds the sketch; the flange's own build may refuse the profile the test examines.
    part.Host().Update();
  }
  // A profile drawn on the plane y = 25 with h = +x and v = +z, so that (0, 0) is (100, 25, 0).
  void DrawProfileAcrossGuide(const std::function<void(QRVI2DWFFactory&)>& drawing) {
    DrawProfile({100, 25, 0}, {1, 0, 0}, {0, 0, 1}, drawing);
  }

  // The sheet-metal level of the configuration the flange keeps.
  void AtLevel(short level) { StoreAtLevel(feature, level); }
};

void Line(QRVI2DWFFactory& draw, QRVMathPoint2D from, QRVMathPoint2D to) { draw.CreateLine(from, to); }
void Polyline(QRVI2DWFFactory& draw, std::initializer_list<QRVMathPoint2D> points) {
  QRVList<QRVI2DElement_var> corners;
  for (const QRVMathPoint2D& point : points) corners.Append(draw.CreatePoint(point));
  for (int position = 1; position < corners.Size(); ++position)
    draw.CreateLine(corners[position], corners[position + 1]);
}

}  // namespace

// The start frame of the sweep: the point on the guide, the profile leaving it away from the material,
// along the bottom face whose normal is the support normal; the profile may run either way.
TEST_F(FlangeGeometry, TheStartFrameLiesOnTheGuideAndLeavesTheMaterial) {
  AddGuide(EdgeAtX100(0));
  struct Case {
    QRVMathPoint2D from, to;
    bool startsAtFirstExtremity;
  };
  for (const Case c : {Case{{0, 0}, {10, 0}, true}, Case{{10, 0}, {0, 0}, false}}) {
    SCOPED_TRACE(c.startsAtFirstExtremity);
    DrawProfileAcrossGuide([&](QRVI2DWFFactory& draw) { Line(draw, c.from, c.to); });

    QRVMathPoint point;
    QRVMathVector direction;
    bool atFirst = !c.startsAtFirstExtremity;
    QRVMathVector normal;
    QRVFace_var support;
    QRVEdge_var guideEdge;
    int diagnostic = 0;
    int faceType = 0;
    ASSERT_EQ(flange->ComputeStartGeometry(point, direction, atFirst, normal, support, guideEdge, diagnostic,
                                           faceType),
              S_OK);
    EXPECT_TRUE(At(point, 100, 25, 0));
    EXPECT_TRUE(At(direction, 1, 0, 0)) << "the profile leaves the guide away from the plate";
    EXPECT_EQ(atFirst, c.startsAtFirstExtremity);
    EXPECT_NEAR(std::abs(normal.GetZ()), 1, Tolerance) << "the bottom face's normal";
    ASSERT_TRUE(support);
    EXPECT_NEAR(support->GetOwnPoint().GetZ(), 0, Tolerance);
    EXPECT_EQ(guideEdge.Get(), EdgeWhere(EdgeAtX100(0)));
    EXPECT_EQ(diagnostic, 0);
    EXPECT_EQ(faceType, 0);

    QRVVertex* vertex = nullptr;
    bool startsAtFirst = !c.startsAtFirstExtremity;
    ASSERT_EQ(flange->GetProfileStartDirection(vertex, startsAtFirst, direction), S_OK);
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(At(vertex->GetMathPoint(), 100, 25, 0));
    EXPECT_TRUE(At(direction, 1, 0, 0));
    EXPECT_EQ(startsAtFirst, c.startsAtFirstExtremity);
  }
}

// At a bottom and at a top edge of the plate, the plane normal to the edge is spanned by the directions
// that leave the material through the side face (+x) and through the bottom (-z) or top (+z) face.
TEST_F(FlangeGeometry, ThePlaneNormalToAnEdgeIsSpannedByTheWaysOutOfTheMaterial) {
  const QRVSmFlangeTools tools;
  const QRVBody_var wall = Wall();
  for (const double z : {0.0, 2.0}) {
    SCOPED_TRACE(z);
    double origin[3] = {0, 0, 0};
    double side[3] = {0, 0, 0};
    double topBottom[3] = {0, 0, 0};
    ASSERT_EQ(
        tools.CreatePerpendicularPlaneFromEdge(Factory(), nullptr, QRVEdge_var(EdgeWhere(EdgeAtX100(z))),
                                               wall, part.Wall(), origin, side, topBottom, true),
        S_OK);
    EXPECT_TRUE(At(QRVMathPoint{origin[0], origin[1], origin[2]}, 100, 25, z)) << "the middle of the edge";
    EXPECT_TRUE(At(QRVMathVector{side[0], side[1], side[2]}, 1, 0, 0));
    EXPECT_TRUE(At(QRVMathVector{topBottom[0], topBottom[1], topBottom[2]}, 0, 0, z > 0 ? 1 : -1));
  }

  // An edge of another body is refused and nothing is written.
  const QRVBody_var other(Factory()->CreateBody());
  double origin[3] = {7, 7, 7};
  double side[3] = {7, 7, 7};
  double topBottom[3] = {7, 7, 7};
  EXPECT_LT(tools.CreatePerpendicularPlaneFromEdge(Factory(), nullptr, QRVEdge_var(EdgeWhere(EdgeAtX100(0))),
                                                   other, part.Wall(), origin, side, topBottom, true),
            0);
  EXPECT_EQ(origin[0], 7);
  EXPECT_EQ(side[0], 7);
  EXPECT_EQ(topBottom[0], 7);
}

// The new profile sketch lies on the plane normal to the guide at its middle: its first axis leaves the
// plate through its side face, its second through its bottom face, so its normal runs along the guide.
TEST_F(FlangeGeometry, ANewProfileSketchIsNormalToTheGuide) {
  AddGuide(EdgeAtX100(0));
  QRVISpecObject_var sketch;
  ASSERT_EQ(flange->CreateProfileSketch(sketch), S_OK);
  ASSERT_TRUE(sketch);
  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  EXPECT_EQ(profile, sketch);

  QRVMathPoint origin;
  QRVMathVector h;
  QRVMathVector v;
  QRVISketch_var(sketch.Get())->GetAbsoluteAxis(origin, h, v);
  EXPECT_TRUE(At(origin, 100, 25, 0));
  EXPECT_TRUE(At(h, 1, 0, 0));
  EXPECT_TRUE(At(v, 0, 0, -1));
}

// Without a guide there is no plane normal to it: the flange gets no sketch rather than one whose two
// axes coincide.
TEST_F(FlangeGeometry, NoProfileSketchWithoutAGuide) {
  QRVISpecObject_var sketch;
  EXPECT_EQ(flange->CreateProfileSketch(sketch), E_FAIL);
  EXPECT_FALSE(sketch);
  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  EXPECT_FALSE(profile);
}

// Each profile the check refuses, with the finding it reports.
TEST_F(FlangeGeometry, TheProfileCheckTellsWhatIsWrong) {
  using Drawing = std::function<void(QRVI2DWFFactory&)>;
  struct Case {
    const char* what;
    EdgeTest guide;
    QRVMathPoint origin;
    QRVMathVector h;
    Drawing drawing;
    int diagnostic;
  };
  const QRVMathPoint middle(100, 25, 0);
  const QRVMathVector x(1, 0, 0);
  const Case cases[] = {
      {"leaves the guide along the bottom face", EdgeAtX100(0), middle, x,
       [](auto& draw) { Line(draw, {0, 0}, {10, 0}); }, QRVSmFlangeNoFinding},
      {"leaves along a tangent arc", EdgeAtX100(0), middle, x,
       [](auto& draw) { draw.CreateArc({0, 0}, {1, 0}, {10, 10}); }, QRVSmFlangeNoFinding},
      {"touches neither the guide nor the sheet", EdgeAtX100(0), middle, x,
       [](auto& draw) { Line(draw, {20, 5}, {30, 5}); }, QRVSmFlangeProfileOffGuide},
      {"starts and ends on the guide",
       EdgeAtX100(0),
       {100, 0, 0},
       {0, 1, 0},
       [](auto& draw) { Polyline(draw, {{10, 0}, {10, 5}, {40, 5}, {40, 0}}); },
       QRVSmFlangeProfileStartNotUnique},
      {"turns a corner", EdgeAtX100(0), middle, x,
       [](auto& draw) { Polyline(draw, {{0, 0}, {10, 0}, {10, 10}}); },
       QRVSmFlangeProfileNotTangentContinuous},
      {"leaves across the support face", EdgeAtX100(0), middle, x,
       [](auto& draw) { Line(draw, {0, 0}, {0, 10}); }, QRVSmFlangeProfileNotTangentToSupport},
      {"runs into the plate", EdgeAtX100(0), middle, x, [](auto& draw) { Line(draw, {0, 0}, {-10, 0}); },
       QRVSmFlangeProfileIntoSheet},
      {"starts on the bottom skin of a top guide", EdgeAtX100(2), middle, x,
       [](auto& draw) { Line(draw, {0, 0}, {10, 0}); }, QRVSmFlangeSupportFaceTypeDiffers},
      {"lies on a plane slanted to the guide",
       EdgeAtX100(0),
       middle,
       {Diagonal, Diagonal, 0},
       [](auto& draw) { Line(draw, {0, 0}, {10, 0}); },
       QRVSmFlangeProfileNotPerpendicular},
      {"curves on a plane slanted to the guide",
       EdgeAtX100(0),
       middle,
       {Diagonal, Diagonal, 0},
       [](auto& draw) { draw.CreateArc({0, 0}, {1, 0}, {10, 10}); },
       QRVSmFlangeProfileNotPerpendicular},
      {"is in two pieces", EdgeAtX100(0), middle, x,
       [](auto& draw) {
         Line(draw, {0, 0}, {10, 0});
         Line(draw, {20, 5}, {30, 5});
       },
       QRVSmFlangeProfileSeveralDomains},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flange->AddGuide(nullptr);
    AddGuide(c.guide);
    DrawProfile(c.origin, c.h, {0, 0, 1}, c.drawing);
    int diagnostic = 0;
    EXPECT_EQ(flange->CheckProfile(diagnostic), S_OK);
    EXPECT_EQ(diagnostic, c.diagnostic);
  }
}

// A flange kept at an older level is checked as it was then: no plane test up to level 54.
TEST_F(FlangeGeometry, UpToLevel54AProfileOnASlantedPlanePasses) {
  AddGuide(EdgeAtX100(0));
  DrawProfile({100, 25, 0}, {Diagonal, Diagonal, 0}, {0, 0, 1},
              [](auto& draw) { Line(draw, {0, 0}, {10, 0}); });
  for (const auto& [level, expected] : {std::pair{54, QRVSmFlangeNoFinding},
                                        {55, QRVSmFlangeProfileNotPerpendicular},
                                        {331, QRVSmFlangeProfileNotPerpendicular}}) {
    SCOPED_TRACE(level);
    AtLevel(short(level));
    int diagnostic = 0;
    EXPECT_EQ(flange->CheckProfile(diagnostic), S_OK);
    EXPECT_EQ(diagnostic, expected);
  }
}

// A user flange's start must lie on the skin its guide borders; a flange of another type is not asked.
TEST_F(FlangeGeometry, OnlyAUserFlangeIsAskedForTheSkinItStartsOn) {
  AddGuide(EdgeAtX100(2));
  DrawProfileAcrossGuide([](auto& draw) { Line(draw, {0, 0}, {10, 0}); });
  flange->SetType(QRVSmFlangeTypeUnset);
  int diagnostic = 0;
  EXPECT_EQ(flange->CheckProfile(diagnostic), S_OK);
  EXPECT_EQ(diagnostic, QRVSmFlangeNoFinding);
}

// A guide of several edges must be one smooth chain, and closed only when no limit cuts it.
TEST_F(FlangeGeometry, TheGuideCheckRefusesCornersGapsAndClosedLoops) {
  struct Case {
    const char* what;
    std::vector<EdgeTest> guides;
    bool rejectClosed;
    short level;
    int diagnostic;
  };
  const Case cases[] = {
      {"edges meeting at a corner",
       {EdgeAtX100(0), BottomEdgeAtY0()},
       false,
       400,
       QRVSmFlangeGuideDiscontinuous},
      {"edges meeting at a corner, older level",
       {EdgeAtX100(0), BottomEdgeAtY0()},
       false,
       47,
       QRVSmFlangeGuideDiscontinuous},
      {"edges apart", {EdgeAtX100(0), BottomEdgeAtX0()}, false, 400, QRVSmFlangeGuideDiscontinuous},
      {"edges apart, older level",
       {EdgeAtX100(0), BottomEdgeAtX0()},
       false,
       47,
       QRVSmFlangeGuideDiscontinuous},
      {"a closed loop with a limit",
       {EdgeAtX100(0), BottomEdgeAtY50(), BottomEdgeAtX0(), BottomEdgeAtY0()},
       true,
       400,
       QRVSmFlangeGuideClosed},
      {"one edge", {EdgeAtX100(0)}, true, 400, QRVSmFlangeNoFinding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flange->AddGuide(nullptr);
    for (const EdgeTest& guide : c.guides) AddGuide(guide);
    AtLevel(c.level);
    int diagnostic = 0;
    EXPECT_EQ(flange->CheckGuideContinuity(c.rejectClosed, diagnostic), S_OK);
    EXPECT_EQ(diagnostic, c.diagnostic);
  }
}

// A guide selected on the wall is lost when the wall is redrawn without that edge.
TEST_F(FlangeGeometry, ALostGuideIsMarkedSickOnTheUpdateError) {
  AddGuide(EdgeAtX100(0));
  QRVListValQRVISpecObject_var guides;
  flange->GetGuides(guides);
  {
    QRVMfErrUpdate error;
    EXPECT_EQ(flange->CheckInputs(&error), S_OK);
    EXPECT_TRUE(error.GetSickFeatures().IsEmpty());
  }
  // The corner (100, 50) moved onto (100, 0): the side at x = 100 shrinks to nothing and the plate
  // becomes a triangle.
  part.Profile()->OpenEdition();
  for (const QRVI2DElement_var& element : part.Profile()->GetElements())
    if (element->GetKind() == QRV2DKind::Point && element->GetStartPoint().DistanceTo({100, 50}) < Tolerance)
      element->SetPointData({100, 0});
  part.Profile()->CloseEdition();
  part.Wall()->SetUpToDate(0);
  // The flange cannot be built on it, and its update says so.
  const std::string failure = part.Host().Update();
  EXPECT_NE(failure.find("QRVSystemError_ERR_4021"), std::string::npos) << failure;
  EXPECT_EQ(Wall()->GetAllCells(2).Size(), 5) << "the plate is a triangle";
  QRVMfErrUpdate error;
  EXPECT_LT(flange->CheckInputs(&error), 0);
  ASSERT_EQ(error.GetSickFeatures().Size(), 1);
  EXPECT_EQ(error.SearchSickFeature(guides[1].Get()), 1);
}

// The swept flange's K factor and radius follow the part's once they are linked.
TEST_F(FlangeGeometry, TheKFactorFollowsThePartOnceLinked) {
  part.WithKFactor(0.37);
  EXPECT_EQ(QRVISmManageAttributes_var(feature.Get())->UpdateAttributes(), S_OK);
  double kFactor = 1;
  EXPECT_EQ(flange->GetKFactor(kFactor), S_OK);
  EXPECT_NEAR(kFactor, 0.37, Tolerance);
  part.WithKFactor(0.42);
  flange->GetKFactor(kFactor);
  EXPECT_NEAR(kFactor, 0.42, Tolerance);
}

// The attributes the swept flange re-links: its K factor, never a thickness.
TEST_F(FlangeGeometry, NamesTheAttributesItReLinks) {
  auto* manager =
      dynamic_cast<QRVSmManageAttributesAdaptor*>(QRVISmManageAttributes_var(feature.Get()).Get());
  ASSERT_NE(manager, nullptr);
  QRVISpecAttrKey_var key;
  ASSERT_EQ(manager->GetKFactorAttrKey(key), S_OK);
  ASSERT_TRUE(key);
  EXPECT_STREQ(key->GetName(), "ZLP_KFacteur");
  // The radius is asked by the predefined flange's key, which a swept flange does not carry: no key, and
  // so no radius to re-link.
  EXPECT_EQ(manager->GetRadiusAttrKey(key), S_OK);
  EXPECT_FALSE(key);
  EXPECT_EQ(manager->GetThicknessAttrKey(key), E_FAIL);
  EXPECT_FALSE(key);
}

// The wall drawn as a line running into a quarter circle of radius 50: the arc's bottom edge continues
// smoothly into the line's, and stops at the sharp corner at (0, 50).
class QuarterDisc : public FlangeGeometry {
 protected:
  QuarterDisc() : FlangeGeometry(DrawLineIntoQuarterCircle) {}
  static EdgeTest Arc() {
    return [](const QRVMathPoint& a, const QRVMathPoint& b) {
      return Near(a.GetZ(), 0) && Near(b.GetZ(), 0) &&
             ((At(a, 50, 0, 0) && At(b, 0, 50, 0)) || (At(a, 0, 50, 0) && At(b, 50, 0, 0)));
    };
  }
  static EdgeTest TangentLine() {
    return [](const QRVMathPoint& a, const QRVMathPoint& b) {
      return Near(a.GetZ(), 0) && Near(b.GetZ(), 0) && Near(a.GetX(), 50) && Near(b.GetX(), 50);
    };
  }
};

TEST_F(QuarterDisc, TheTangentBorderEdgeIsPropagatedOnce) {
  QRVSmFlangeImpl* impl = dynamic_cast<QRVSmFlangeImpl*>(flange.Get());
  ASSERT_NE(impl, nullptr);
  for (const auto& [from, to] : {std::pair{Arc(), TangentLine()}, {TangentLine(), Arc()}}) {
    QRVListPtrQRVCell chain;
    ASSERT_EQ(
        impl->PropagateTangentEdges(Factory(), QRVEdge_var(EdgeWhere(from)), Wall(), part.Wall(), chain),
        S_OK);
    ASSERT_EQ(chain.Size(), 1);
    EXPECT_EQ(chain[1], EdgeWhere(to));
  }

  QRVListValQRVISpecObject_var guides;
  guides.Append(Select(EdgeWhere(Arc())));
  QRVListValQRVISpecObject_var propagated;
  ASSERT_EQ(flange->PropagateGuides(guides, propagated), S_OK);
  ASSERT_EQ(propagated.Size(), 1);
  const QRVListPtrQRVCell cells = QRVIMfBRep_var(propagated[1].Get())->GetCells();
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], EdgeWhere(TangentLine()));
  ASSERT_EQ(flange->PropagateGuides(guides, propagated), S_OK);
  EXPECT_EQ(propagated.Size(), 1) << "what is already there is not added again";

  QRVListValQRVISpecObject_var none;
  EXPECT_LT(flange->PropagateGuides(none, propagated), 0);
}

TEST_F(QuarterDisc, AGuideAlongTheLineAndTheArcIsOneSmoothChain) {
  AddGuide(TangentLine());
  AddGuide(Arc());
  for (const short level : {short(400), short(47)}) {
    AtLevel(level);
    int diagnostic = 0;
    EXPECT_EQ(flange->CheckGuideContinuity(true, diagnostic), S_OK);
    EXPECT_EQ(diagnostic, QRVSmFlangeNoFinding) << level;
  }
}

// The flange tools on real wires: guide bodies of the sheet and sketch wires.
TEST_F(QuarterDisc, TheToolsTellSmoothWiresAndStraightEdges) {
  const QRVSmFlangeTools tools;
  EXPECT_TRUE(tools.IsALine(QRVEdge_var(EdgeWhere(TangentLine()))));
  EXPECT_FALSE(tools.IsALine(QRVEdge_var(EdgeWhere(Arc()))));

  struct Case {
    std::vector<EdgeTest> edges;
    bool continuous;
  };
  const EdgeTest corner = [](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Near(a.GetZ(), 0) && Near(b.GetZ(), 0) && Near(a.GetY(), -30) && Near(b.GetY(), -30);
  };
  for (const Case& c :
       {Case{{TangentLine(), Arc()}, true}, Case{{Arc()}, true}, Case{{corner, TangentLine()}, false}}) {
    flange->AddGuide(nullptr);
    for (const EdgeTest& edge : c.edges) AddGuide(edge);
    QRVBody_var guide(Factory()->CreateBody());
    flange->BuildGuideBody(guide);
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    EXPECT_EQ(tools.CheckWireContinuity(configuration.Get(), Factory(), guide), c.continuous)
        << c.edges.size();
  }
}

namespace {

// Wires drawn on sketches of the part.
class SketchWires : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  QRVBody_var Wire(const QRVMathPoint& origin, const QRVMathVector& h, const QRVMathVector& v,
                   const std::function<void(QRVI2DWFFactory&)>& drawing) {
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    const QRVISpecObject_var feature(sketch.Get());
    feature->Update();
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(feature, body);
    return body;
  }
};

}  // namespace

// Two parallel wires run the same way or not: open lines by their chords, closed circles by their
// tangents at the first vertex of one and the nearer vertex of the other's first edge.
TEST_F(SketchWires, ParallelWiresAreComparedByTheirDirection) {
  struct Case {
    const char* what;
    QRVMathVector h, v;  // of the second wire's sketch, at z = 10
    bool circle;
    short level;
    bool flangeModification;  // asks for the closed-wire method below its release level
    bool same;
  };
  const Case cases[] = {
      {"lines drawn alike", {1, 0, 0}, {0, 1, 0}, false, 400, false, true},
      {"lines drawn opposite", {-1, 0, 0}, {0, 1, 0}, false, 400, false, false},
      {"circles drawn alike", {1, 0, 0}, {0, 1, 0}, true, 400, false, true},
      {"circles drawn opposite", {1, 0, 0}, {0, -1, 0}, true, 400, false, false},
      {"circles alike, starting opposite", {-1, 0, 0}, {0, -1, 0}, true, 332, false, true},
      {"circles alike, starting opposite, before the nearest vertex",
       {-1, 0, 0},
       {0, -1, 0},
       true,
       164,
       true,
       false},
  };
  const auto draw = [](bool circle) {
    return [circle](QRVI2DWFFactory& sketch) {
      if (circle)
        sketch.CreateCircle({0, 0}, 20);
      else
        sketch.CreateLine(QRVMathPoint2D{0, 0}, QRVMathPoint2D{20, 0});
    };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRVBody_var first = Wire({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, draw(c.circle));
    const QRVBody_var second = Wire({0, 0, 10}, c.h, c.v, draw(c.circle));
    ASSERT_TRUE(first && second);
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
    if (c.flangeModification) configuration->AddModification(QRVSmModifFlange1);
    QRVTopData topData(configuration.Get(), nullptr);
    QRVGeoFactory_var factory(first->GetFactory());
    EXPECT_EQ(QRVSmFlangeTools().CompareParallelWiresOrientation(&topData, factory, 1e-3, first, second),
              c.same);
  }
  QRVTopData bare(nullptr, nullptr);
  EXPECT_TRUE(QRVSmFlangeTools().CompareParallelWiresOrientation(&bare, {}, 1e-3, {}, {}));
}

// Around a disc the two half circles close the loop: the chain holds the other half, never the start.
class Disc : public FlangeGeometry {
 protected:
  Disc() : FlangeGeometry([](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, 50); }) {}
};

TEST_F(Disc, AClosedLoopOfTangentEdgesEndsBeforeItsStart) {
  QRVListPtrQRVCell halves;
  for (QRVCell* cell : Wall()->GetAllCells(1))
    if (Near(cell->GetOwnPoint().GetZ(), 0)) halves.Append(cell);
  ASSERT_EQ(halves.Size(), 2);
  QRVListPtrQRVCell chain;
  ASSERT_EQ(dynamic_cast<QRVSmFlangeImpl*>(flange.Get())
                ->PropagateTangentEdges(Factory(), QRVEdge_var(static_cast<QRVEdge*>(halves[1])), Wall(),
                                        part.Wall(), chain),
            S_OK);
  ASSERT_EQ(chain.Size(), 1);
  EXPECT_EQ(chain[1], halves[2]);
}

// The same disc drawn as three arcs: round the loop the walk meets the start edge's extremities again
// after two edges, and stops there.
class DiscOfThreeArcs : public FlangeGeometry {
 protected:
  DiscOfThreeArcs()
      : FlangeGeometry([](QRVI2DWFFactory& draw) {
          const double third = 2 * 3.14159265358979323846 / 3;
          for (int i = 0; i < 3; ++i) {
            const double from = i * third, to = from + third;
            draw.CreateArc({50 * std::cos(from), 50 * std::sin(from)}, {-std::sin(from), std::cos(from)},
                           {50 * std::cos(to), 50 * std::sin(to)});
          }
        }) {}
};

TEST_F(DiscOfThreeArcs, TheLoopIsWalkedOnceRoundWithoutItsStart) {
  QRVListPtrQRVCell arcs;
  for (QRVCell* cell : Wall()->GetAllCells(1))
    if (Near(cell->GetOwnPoint().GetZ(), 0)) arcs.Append(cell);
  ASSERT_EQ(arcs.Size(), 3);
  QRVListPtrQRVCell chain;
  ASSERT_EQ(dynamic_cast<QRVSmFlangeImpl*>(flange.Get())
                ->PropagateTangentEdges(Factory(), QRVEdge_var(static_cast<QRVEdge*>(arcs[1])), Wall(),
                                        part.Wall(), chain),
            S_OK);
  ASSERT_EQ(chain.Size(), 2);
  EXPECT_TRUE(chain.Contains(arcs[2]) && chain.Contains(arcs[3]));
}
