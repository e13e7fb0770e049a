// The junction of a hopper's wall with the sheet it continues: a plate 100 x 60 x 2 and a wall 10 high
// standing on its top face along the line y = 10.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperJunction.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTestPart.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"
#include "SheetFixtures.h"

namespace {

constexpr double kLength = 100, kWidth = 60, kThickness = 2;

class Junction : public ::testing::Test {
 protected:
  template <class Operator>
  static QRVBody* Made(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }
  QRVBody* Plate() {
    const QRVSurLimits limits(0, kLength, 0, kWidth);
    QRVBody* skin =
        Made(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    return Made(QRVCreateTopPrism(factory.Get(), &quiet, skin, {0, 0, 1}, 0, kThickness));
  }
  // The wall with its foot from (20, 10) to (80, 10) on the top face.
  QRVBody* Wall() {
    QRVBody* foot = Polyline(*factory, {{20, 10, kThickness}, {80, 10, kThickness}});
    return Made(QRVCreateTopPrism(factory.Get(), &quiet, foot, {0, 0, 1}, 0, 10));
  }
  QRVEdge* Foot(const QRVBody& body) const {
    return EdgeBetween(body, {20, 10, kThickness}, {80, 10, kThickness});
  }
  int OrderCount() const {
    return static_cast<int>(OrdersOf(journal, QRVKBWJournal::Modification).size() +
                            OrdersOf(journal, QRVKBWJournal::Creation).size());
  }

  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
    junction.configuration = configuration.Get();
    junction.factory = factory.Get();
    junction.buildJournal = &journal;
    junction.thickness = kThickness;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVTopData quiet{nullptr, nullptr};
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVBody* plate = Plate();
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  QRVFace* top = FaceAt(*plate, {50, 30, kThickness});
  QRVSmHopperJunction junction;
};

TEST_F(Junction, TheMergedWallLiesOnTheTopFaceAlongItsFoot) {
  QRVBody* merged = nullptr;
  QRVListPtrQRVCell lyingOn;
  QRVRawCollint sides;
  ASSERT_EQ(junction.MergeWithViewInput(Wall(), plate, merged, lyingOn, sides), S_OK);
  ASSERT_TRUE(merged);
  ASSERT_EQ(lyingOn.Size(), 1);
  ASSERT_EQ(sides.Size(), 1);
  auto* foot = static_cast<QRVEdge*>(lyingOn[1]);
  EXPECT_EQ(foot, Foot(*merged));
  EXPECT_EQ(foot->GetCarriers(plate), QRVListPtrQRVCell{top});
  EXPECT_EQ(sides[1], 1);
  EXPECT_GT(OrderCount(), 0) << "the merge's orders reach the build journal";
}

// A tear of the folded wall does not become a seam with the sheet; the flat view keeps every lying edge.
struct TearCase {
  const char* name;
  bool flat;
  int lyingOn;
};
class Tear : public Junction, public ::testing::WithParamInterface<TearCase> {};

TEST_P(Tear, TheImageOfATearEdgeLeavesTheFoldedLyingEdges) {
  QRVBody* wall = Wall();
  junction.flatView = GetParam().flat;
  junction.tearEdges.Append(Foot(*wall));
  QRVBody* merged = nullptr;
  QRVListPtrQRVCell lyingOn;
  QRVRawCollint sides;
  ASSERT_EQ(junction.MergeWithViewInput(wall, plate, merged, lyingOn, sides), S_OK);
  EXPECT_EQ(lyingOn.Size(), GetParam().lyingOn);
  EXPECT_EQ(sides.Size(), GetParam().lyingOn);
}

INSTANTIATE_TEST_SUITE_P(Views, Tear,
                         ::testing::Values(TearCase{"Folded", false, 0}, TearCase{"Flat", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the flat view only the images of the wall's cells that continue the sheet are merged: the foot lies on
// the plate, the wall's head does not and merges nothing.
TEST_F(Junction, TheFlatViewMergesOnlyTheImagesOfTheWallsSheetCells) {
  for (const bool foot : {true, false}) {
    SCOPED_TRACE(foot);
    QRVBody* wall = Wall();
    junction.flatView = true;
    junction.cellImages.RemoveAll();
    junction.cellImages.Append(foot ? Foot(*wall) : EdgeBetween(*wall, {20, 10, 12}, {80, 10, 12}));
    QRVBody* merged = nullptr;
    QRVListPtrQRVCell lyingOn;
    QRVRawCollint sides;
    EXPECT_EQ(junction.MergeWithViewInput(wall, plate, merged, lyingOn, sides), foot ? S_OK : E_FAIL);
    EXPECT_EQ(merged != nullptr, foot);
    EXPECT_EQ(lyingOn.Size(), foot ? 1 : 0);
  }
}

TEST_F(Junction, AMergeWithoutItsBodiesOrJournalFailsAndWritesNothing) {
  QRVBody* wall = Wall();
  QRVBody* merged = nullptr;
  QRVListPtrQRVCell lyingOn;
  QRVRawCollint sides;
  EXPECT_EQ(junction.MergeWithViewInput(nullptr, plate, merged, lyingOn, sides), E_FAIL);
  EXPECT_EQ(junction.MergeWithViewInput(wall, nullptr, merged, lyingOn, sides), E_FAIL);
  junction.buildJournal = nullptr;
  EXPECT_EQ(junction.MergeWithViewInput(wall, plate, merged, lyingOn, sides), E_FAIL);
  EXPECT_FALSE(merged);
  EXPECT_EQ(OrderCount(), 0);
}

TEST_F(Junction, TheOffsetSkinIsTheSameFaceMovedAlongItsNormal) {
  QRVBody* skin = factory->CreateBody();
  ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), skin, {top}, nullptr, nullptr, &quiet), S_OK);
  QRVBody* offset = nullptr;
  ASSERT_EQ(junction.OffsetSkin(1.5, skin, offset), S_OK);
  ASSERT_TRUE(offset);
  const std::vector<QRVFace*> faces = FacesOf(*offset);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(std::abs(faces[0]->GetOwnPoint().GetZ() - kThickness), 1.5, 1e-9);
  EXPECT_GT(OrderCount(), 0);

  QRVBody* none = nullptr;
  EXPECT_EQ(junction.OffsetSkin(1.5, nullptr, none), E_FAIL);
  junction.buildJournal = nullptr;
  EXPECT_EQ(junction.OffsetSkin(1.5, skin, none), E_FAIL);
  EXPECT_FALSE(none);
}

TEST_F(Junction, AJoinWithoutAnInputFeatureFailsWithNoBodies) {
  QRVBody* joined = plate;
  QRVBody* domains = plate;
  EXPECT_EQ(junction.JoinWithViewInput({}, plate, Wall(), 1, joined, domains), E_FAIL);
  EXPECT_FALSE(joined);
  EXPECT_FALSE(domains);
}

// The block from..to along x over the plate's width and thickness.
QRVBody* Block(QRVGeoFactory& factory, double from, double to) {
  QRVTopData quiet{nullptr, nullptr};
  const QRVSurLimits limits(from, to, 0, kWidth);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(&factory, &quiet, factory.CreatePlane(QRVMathPlane()), &limits));
  EXPECT_EQ(skin->Run(), 0);
  std::unique_ptr<QRVTopPrism> prism(
      QRVCreateTopPrism(&factory, &quiet, skin->GetResult(), {0, 0, 1}, 0, kThickness));
  EXPECT_EQ(prism->Run(), 0);
  return prism->GetResult();
}

// Below the trimming junction the thick wall is added to the sheet by the sheet-metal boolean.
struct UnionCase {
  const char* name;
  double from, to;
  int lumps;
  bool junction;
};
class Union : public Junction, public ::testing::WithParamInterface<UnionCase> {};

TEST_P(Union, AWallThatTouchesTheSheetBecomesOneLumpWithIt) {
  const UnionCase& c = GetParam();
  QRVBody* wall = Block(*factory, c.from, c.to);
  QRVFace* wallBottom = FaceAt(*wall, {(c.from + c.to) / 2, 30, 0});
  QRVFace* wallTop = FaceAt(*wall, {(c.from + c.to) / 2, 30, kThickness});
  junction.faceLists[0].Append(wallBottom);
  junction.faceLists[1].Append(wallTop);
  QRVBody* joined = nullptr;
  QRVBody* intersection = nullptr;
  ASSERT_EQ(junction.JoinWithViewInputByBoolean(plate, wall, joined, intersection, true), S_OK);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->GetDomainCount(), c.lumps);
  ExpectSoundSolid(*joined, (kLength + c.to - c.from) * kWidth * kThickness);
  EXPECT_EQ(intersection != nullptr, c.junction);
  // Once joined, the wall's linked faces belong to the sheet and are no longer the wall's own.
  EXPECT_EQ(junction.faceLists[0].IsEmpty(), c.junction);
  EXPECT_EQ(junction.faceLists[1].IsEmpty(), c.junction);
}

INSTANTIATE_TEST_SUITE_P(Walls, Union,
                         ::testing::Values(UnionCase{"Touching", 100, 140, 1, true},
                                           UnionCase{"Apart", 120, 160, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Junction, AUnionWithoutAWallOrWithAnUncoveredSideFaceFails) {
  QRVBody* joined = plate;
  QRVBody* intersection = plate;
  EXPECT_EQ(junction.JoinWithViewInputByBoolean(plate, nullptr, joined, intersection, true), E_FAIL);
  EXPECT_FALSE(joined);
  EXPECT_FALSE(intersection);
  // In the flat view a side face whose label the flat input does not hold leaves the union no face to
  // cover.
  junction.sideFaces.Append(top);
  EXPECT_EQ(
      junction.JoinWithViewInputByBoolean(plate, Block(*factory, 100, 140), joined, intersection, false),
      E_FAIL);
  EXPECT_FALSE(joined);
}

TEST_F(Junction, APlanarSkinLiesOnItsPlane) {
  const QRVMathPlane plane(QRVMathPoint(0, 0, 5), QRVMathVector(0, 0, 1));
  QRVBody* skin = junction.CreatePlanarSkin(plane);
  ASSERT_TRUE(skin);
  const std::vector<QRVFace*> faces = FacesOf(*skin);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(faces[0]->GetOwnPoint().GetZ(), 5, 1e-9);
  junction.factory = nullptr;
  EXPECT_FALSE(junction.CreatePlanarSkin(plane));
}

// The unfolding plane of a fixed-edges hopper: the top of the plate as its folded skin, fixed along the
// edge y = 0.
class TargetPlane : public Junction {
 protected:
  void SetUp() override {
    Junction::SetUp();
    skin = factory->CreateBody();
    ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), skin, {top}, nullptr, nullptr, &quiet), S_OK);
    fixed = EdgeBetween(*skin, {0, 0, kThickness}, {kLength, 0, kThickness});
    ASSERT_TRUE(fixed);
    junction.surfacicType = 2;
    junction.neutralFibreOffset = 0.5;
  }
  void PutFixedEdge() {
    auto* data = new QRVZLPSurfacicHopperUnfoldDataAttribute(QRVVertex_var(), {}, {}, {fixed});
    ASSERT_EQ(skin->PutAttribute(data), S_OK);
  }
  // The plane is tangent to the skin at the fixed edge's start, moved off by the neutral fibre offset.
  void ExpectTangentAtFixedEdge(const QRVMathPlane& plane, double off) {
    const QRVMathDirection normal = plane.GetNormal();
    ASSERT_NEAR(std::abs(normal.GetZ()), 1, 1e-9);
    const QRVMathPoint start = fixed->GetVertex(QRVEdge::Start)->GetMathPoint();
    const QRVMathVector offset = plane.GetOrigin() - start;
    EXPECT_NEAR(offset * normal, off, 1e-9);
    EXPECT_NEAR((offset ^ normal).Norm(), 0, 1e-9) << "the origin is above the start vertex";
  }
  QRVBody* skin = nullptr;
  QRVEdge* fixed = nullptr;
};

TEST_F(TargetPlane, FromTheDataAFixedEdgeHopperLiesOnTheTangentPlaneAtItsFirstFixedEdge) {
  PutFixedEdge();
  QRVMathPlane plane;
  ASSERT_EQ(junction.ComputeTargetPlaneFromData(skin, plane), S_OK);
  ExpectTangentAtFixedEdge(plane, 0.5);
  junction.neutralFibre = true;
  ASSERT_EQ(junction.ComputeTargetPlaneFromData(skin, plane), S_OK);
  ExpectTangentAtFixedEdge(plane, 0);
}

TEST_F(TargetPlane, BelowTheDataLevelThePlaneIsThatOfASkinAtTheFixedEdge) {
  PutFixedEdge();
  junction.junctionFromData = false;
  QRVMathPlane plane;
  ASSERT_EQ(junction.ComputeTargetPlane(skin, plane), S_OK);
  const QRVMathDirection normal = plane.GetNormal();
  ASSERT_NEAR(std::abs(normal.GetZ()), 1, 1e-9);
  EXPECT_NEAR(plane.GetOrigin().GetZ(), kThickness + 0.5 * normal.GetZ(), 1e-9);
}

TEST_F(TargetPlane, WithoutUnfoldDataOrForAnotherTypeThePlaneIsRefusedOrLeftAtTheStart) {
  QRVMathPlane plane;
  EXPECT_EQ(junction.ComputeTargetPlaneFromData(skin, plane), E_FAIL) << "no unfold data";
  junction.junctionFromData = false;
  EXPECT_EQ(junction.ComputeTargetPlane(skin, plane), E_FAIL);
  junction.surfacicType = 0;
  EXPECT_EQ(junction.ComputeTargetPlane(skin, plane), E_FAIL) << "below the data level type 0 has no plane";
  junction.junctionFromData = true;
  ASSERT_EQ(junction.ComputeTargetPlane(skin, plane), S_OK);
  EXPECT_NEAR(plane.GetOrigin().DistanceTo({0, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(plane.GetNormal().GetY(), 1, 1e-12);
}

// The folded shape of a connected hopper: a wall of 40 standing on the plate's border x = 100, z = 2, with
// or without the wire of its junction with the plate, laid on the plate's top.
class ConnectedUnfold : public Junction {
 protected:
  QRVBody* Shape(bool withWire) {
    QRVBody* wall = Sweep(*factory, Polyline(*factory, {{kLength, 0, kThickness}, {kLength, 0, 42}}),
                          {0, 0, 0}, {0, kWidth, 0});
    QRVBody* shape = factory->CreateBody();
    shape->AddDomain(*wall->GetDomain(1));
    if (withWire) {
      QRVBody* wire = Polyline(*factory, {{kLength, 0, kThickness}, {kLength, kWidth, kThickness}});
      LayOn(*wire, *top, *plate);
      shape->AddDomain(*wire->GetDomain(1));
    }
    return shape;
  }
  QRVListPtrQRVCell anchors;
  QRVListPtrQRVIMapTransformation transformations;
  bool ready = true;
};

TEST_F(ConnectedUnfold, AShapeWithoutAWireIsUnfoldedByItself) {
  junction.foldedShapeBody = Shape(false);
  ASSERT_EQ(junction.PrepareConnectedUnfold(anchors, transformations, ready), S_OK);
  EXPECT_FALSE(ready);
  EXPECT_TRUE(anchors.IsEmpty());
  EXPECT_TRUE(transformations.IsEmpty());
  ASSERT_TRUE(junction.shellsBody);
  EXPECT_EQ(junction.shellsBody->GetDomainCount(), 1);
  EXPECT_EQ(junction.wiresBody->GetDomainCount(), 0);
}

TEST_F(ConnectedUnfold, AWireWithoutUnfoldDataOrWithoutAShapeIsRefused) {
  EXPECT_EQ(junction.PrepareConnectedUnfold(anchors, transformations, ready), E_FAIL) << "no folded shape";
  EXPECT_FALSE(ready);
  junction.foldedShapeBody = Shape(true);
  EXPECT_EQ(junction.PrepareConnectedUnfold(anchors, transformations, ready), E_FAIL);
  EXPECT_TRUE(ready) << "the wire was found";
  EXPECT_EQ(junction.wiresBody->GetDomainCount(), 1);
}

// The junction images are found in the plate and in the wall, edge for edge; a hopper without map
// transformations cannot anchor them.
TEST_F(ConnectedUnfold, TheJunctionIsFoundInBothBodiesButNeedsTheHoppersTransformations) {
  junction.foldedShapeBody = Shape(true);
  junction.foldedInputBody = plate;
  ASSERT_EQ(junction.foldedShapeBody->PutAttribute(
                new QRVZLPSurfacicHopperUnfoldDataAttribute(QRVVertex_var(), {}, {}, {})),
            S_OK);
  EXPECT_EQ(junction.PrepareConnectedUnfold(anchors, transformations, ready), E_FAIL);
  EXPECT_TRUE(ready);
  ASSERT_GE(junction.hopperJunctionEdges.Size(), 1);
  EXPECT_EQ(junction.hopperJunctionEdges.Size(), junction.inputJunctionEdges.Size());
  EXPECT_EQ(junction.inputJunctionEdges[1],
            EdgeBetween(*plate, {kLength, 0, kThickness}, {kLength, kWidth, kThickness}));
  ASSERT_FALSE(junction.supportFaces.IsEmpty());
  EXPECT_EQ(junction.supportFaces[1], top);
  EXPECT_TRUE(anchors.IsEmpty());
}

TEST_F(Junction, AMovedBodyIsACopyAtItsNewPlace) {
  QRVBody* moved = nullptr;
  ASSERT_EQ(junction.TransformBody(plate, QRVMathTransformation(QRVMathVector(0, 0, 5)), moved), S_OK);
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, plate);
  EXPECT_TRUE(FaceAt(*moved, {50, 30, 5 + kThickness}));
  EXPECT_TRUE(FaceAt(*plate, {50, 30, kThickness})) << "the body itself stays";
  junction.buildJournal = nullptr;
  EXPECT_EQ(junction.TransformBody(plate, {}, moved), E_FAIL);
  EXPECT_FALSE(moved);
}

TEST_F(Junction, TheViewToViewMotionNeedsAJunctionWireInBothViewsAndTheHopper) {
  QRVMathTransformation motion;
  EXPECT_EQ(junction.ComputeViewToViewTransformation(motion), E_FAIL) << "no wires";
  junction.foldedInputBody = junction.flatInputBody = plate;
  junction.wiresBody = factory->CreateBody();
  junction.wiresBody->AddDomain(*plate->GetDomain(1));
  EXPECT_EQ(junction.ComputeViewToViewTransformation(motion), E_FAIL) << "a solid where the wire is";
  junction.wiresBody = nullptr;
  // Below the data level a connected hopper's plane goes through that motion.
  junction.surfacicType = 1;
  junction.junctionFromData = false;
  QRVMathPlane plane;
  EXPECT_EQ(junction.ComputeTargetPlane(plate, plane), E_FAIL);
}

std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : std::string("no error");
}

// The junction by trimming on a real feature: the plate is the result of a sheet feature of a part, and
// the wall stands on its top face.
class JoinOnFeature : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
    QRVTestPart::On("Sheet", QRVFoldedView, [body = sheet.solid](QRVISpecObject* built, const char* view) {
      QRVIBodyStorage_var(QRVStorage(built, view, "result").Get())->SetBodyResult(body);
    });
    ASSERT_EQ(part.Update(), "");
    void* extension = nullptr;
    ASSERT_EQ(QRVIZLPBaseComponent_var(feature)->GetViewExtension(QRVISpecObject::ClassId(), &extension,
                                                                  QRVFoldedView),
              S_OK);
    folded.Adopt(static_cast<QRVISpecObject*>(extension));
    junction.configuration = configuration.Get();
    junction.factory = part.Factory();
    junction.buildJournal = &journal;
    junction.thickness = kThickness;
  }
  void TearDown() override { QRVTestPart::Reset(); }
  // The wall x 100..140 over the plate's width at the height z, its normal +z.
  QRVBody* Wall(double z = kThickness) {
    QRVTopData quiet{nullptr, nullptr};
    const QRVSurLimits limits(kLength, kLength + 40, 0, kWidth);
    std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(
        part.Factory(), &quiet,
        part.Factory()->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, z), QRVMathVector(0, 0, 1))), &limits));
    EXPECT_EQ(skin->Run(), 0);
    return skin->GetResult();
  }

  QRVTestPart part;
  Sheet sheet = MakeSheet(*part.Factory(), {.first = kLength, .width = kWidth, .thickness = kThickness});
  QRVISpecObject_var feature = part.AddSheet("Sheet");
  QRVISpecObject_var folded;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVSmHopperJunction junction;
};

// The wall continues the plate's top beyond x = 100: with its material below it, the wall is thickened into
// the sheet's continuation and sewn to it; with its material on the other side the trim cannot restrict the
// shell, and its error comes back as the code.
TEST_F(JoinOnFeature, AWallContinuingTheTopIsThickenedAndSewnToTheSheet) {
  QRVBody* joined = nullptr;
  QRVBody* domains = nullptr;
  const HRESULT code = junction.JoinWithViewInput(folded, sheet.solid, Wall(), -1, joined, domains);
  ASSERT_EQ(code, S_OK) << KeyOf(code);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->GetDomainCount(), 1);
  ExpectSoundSolid(*joined, (kLength + 40) * kWidth * kThickness);
  ASSERT_TRUE(domains) << "the folded view keeps the domains of the seam";
  EXPECT_EQ(domains->GetDomainCount(), 1);
  EXPECT_EQ(domains, junction.domainsBody);
  ASSERT_TRUE(junction.inputSkin);
  EXPECT_TRUE(junction.inputSkin->GetAllCells(2).Contains(sheet.topFaces[0]))
      << "the seam lies on the top face, so the top skin is extracted";
}

// Where the given wall lies about the sheet: with the neutral fibre on it is moved by -K x thickness first,
// with it off in the flat view by minus the neutral fibre offset; the folded view with the neutral fibre
// off takes it as it is.
struct FibreCase {
  const char* name;
  bool neutralFibre, flat;
  double offset, wallZ;
  bool joins;
};
class NeutralFibre : public JoinOnFeature, public ::testing::WithParamInterface<FibreCase> {};

TEST_P(NeutralFibre, TheWallIsMovedOntoTheSheetBeforeTheJunction) {
  const FibreCase& c = GetParam();
  junction.neutralFibre = c.neutralFibre;
  junction.flatView = c.flat;
  junction.kFactor = 0.5;
  junction.neutralFibreOffset = c.offset;
  QRVBody* joined = nullptr;
  QRVBody* domains = nullptr;
  const HRESULT code = junction.JoinWithViewInput(folded, sheet.solid, Wall(c.wallZ), -1, joined, domains);
  if (!c.joins) {
    EXPECT_TRUE(FAILED(code));
    EXPECT_FALSE(joined);
    return;
  }
  ASSERT_EQ(code, S_OK) << KeyOf(code);
  ASSERT_TRUE(joined);
  ExpectSoundSolid(*joined, (kLength + 40) * kWidth * kThickness);
  EXPECT_EQ(domains != nullptr, !c.flat) << "only the folded view keeps the seam's domains";
}

INSTANTIATE_TEST_SUITE_P(
    Views, NeutralFibre,
    ::testing::Values(FibreCase{"FoldedTakesTheWallAsItIs", false, false, 1, kThickness, true},
                      FibreCase{"FoldedDoesNotMoveByTheOffset", false, false, 1, kThickness + 1, false},
                      FibreCase{"NeutralFibreMovesByHalfTheThickness", true, false, 0, kThickness + 1, true},
                      FibreCase{"FlatMovesByTheOffset", false, true, 1, kThickness + 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoinOnFeature, ATrimThatThrowsGivesItsErrorAsTheCode) {
  QRVBody* joined = nullptr;
  QRVBody* domains = nullptr;
  const HRESULT code = junction.JoinWithViewInput(folded, sheet.solid, Wall(), 1, joined, domains);
  EXPECT_EQ(KeyOf(code), "TopOpInShellCurrentRestriction_ERR_6560");
  EXPECT_FALSE(joined);
}

}  // namespace
