// What the cut-out answers besides its build: the pattern's operators, its published parameters, what
// may replace its inputs, its ancestor, and the technological views.
#include <memory>

#include "CutOutFixture.h"
#include "QRVBehaviours.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVIAncestry.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVIStmCutOut.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"

namespace {

// The interfaces of each alternative of a requested behaviour, the lists freed.
std::vector<std::vector<const QRVInterfaceId*>> Alternatives(QRVListPtrQRVListPV* behaviours) {
  std::vector<std::vector<const QRVInterfaceId*>> out;
  if (!behaviours) return out;
  for (int i = 1; i <= behaviours->Size(); ++i) {
    auto* alternative = static_cast<QRVListPtrQRVListPV*>((*behaviours)[i]);
    std::vector<const QRVInterfaceId*> ids;
    for (int j = 1; j <= alternative->Size(); ++j)
      ids.push_back(static_cast<const QRVInterfaceId*>((*alternative)[j]));
    out.push_back(ids);
    delete alternative;
  }
  delete behaviours;
  return out;
}

// A basic cut-out is repeated by trim by thickness, without its useless edges at the levels of a new
// feature; an advanced one by trim by 3D, duplicated, with the transformations of its faces.
TEST_F(CutOut, APatternRepeatsABasicCutOutByThicknessAndAnAdvancedOneIn3D) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  const QRVISmFeatureToPattern_var pattern(cutOut.Get());
  ASSERT_TRUE(pattern);
  for (const bool advanced : {false, true}) {
    SCOPED_TRACE(advanced ? "advanced" : "basic");
    ASSERT_EQ(cutOut->SetType(advanced ? 1 : 0), S_OK);
    QRVSmThickOperatorType type = QRVSmThickOperatorNone;
    unsigned char duplicate = 2, remove = 2, manage = 2;
    EXPECT_EQ(pattern->GetThickOperator(QRVZLPVueDefinitions(), type), S_OK);
    EXPECT_EQ(pattern->GetDuplication(QRVZLPVueDefinitions(), duplicate), S_OK);
    EXPECT_EQ(pattern->GetRemoveUselessEdges(QRVZLPVueDefinitions(), remove), S_OK);
    EXPECT_EQ(pattern->GetZlpTransfoManagement(manage), S_OK);
    EXPECT_EQ(type, advanced ? QRVSmThickOperatorTrimBy3D : QRVSmThickOperatorTrimByThick);
    EXPECT_EQ(duplicate, advanced ? 1 : 0);
    EXPECT_EQ(remove, advanced ? 0 : 1);
    EXPECT_EQ(manage, advanced ? 1 : 0);
    // A cut-out has no bend radius, and a pattern of it that parts the sheet warns.
    EXPECT_EQ(pattern->IsNullRadius(), 0);
    EXPECT_EQ(pattern->WarnForSheetSeperation(), 1);
  }
}

// The split tolerance is never offered, and the profile's parameters stay under the sketch.
TEST_F(CutOut, TheSplitToleranceIsNotPublished) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  QRVICkeParm_var tolerance;
  ASSERT_EQ(cutOut->GetSplitTolerance(tolerance), S_OK);
  ASSERT_TRUE(tolerance);
  QRVListValQRVBaseUnknown_var children;
  QRVIParmPublisher_var(cutOut.Get())->GetDirectChildren(nullptr, children);
  EXPECT_FALSE(children.IsEmpty());
  for (const QRVBaseUnknown_var& child : children) EXPECT_FALSE(QRVICkeParm_var(child.Get()) == tolerance);
}

// Only the profile and the supports are replaced: the profile by a sketch, a curve result, a plane, a
// surface result, a face or a sketch's output, in that order; a support by a B-rep selection.
TEST_F(CutOut, TheProfileAndTheSupportsAreReplacedByTheirKinds) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  const QRVIReplacable_var ability(cutOut.Get());
  ASSERT_TRUE(ability);
  for (const char* role : {"QRVSmCutOutProfile", "QRVSmCutOutSupport", "QRVSmCutOutDirection"}) {
    int replaceable = -1;
    EXPECT_EQ(ability->IsRoleReplaceable(role, nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, std::string(role) == "QRVSmCutOutDirection" ? 0 : 1) << role;
  }

  const QRVIAttrBehavior_var behaviour(cutOut.Get());
  ASSERT_TRUE(behaviour);
  QRVListPtrQRVListPV* behaviours = nullptr;
  QRVUnicodeString profile("QRVSmCutOutProfile");
  ASSERT_EQ(behaviour->GetRequestedBehavior(&profile, &behaviours), S_OK);
  const std::vector<std::vector<const QRVInterfaceId*>> profiles = Alternatives(behaviours);
  const std::vector<const QRVInterfaceId*> expected = {
      &QRVISketch::ClassId(),        &QRVIMfMonoDimResult::ClassId(), &QRVIJWDPlane::ClassId(),
      &QRVIMfBiDimResult::ClassId(), &QRVIMfFsur::ClassId(),          &QRVI2DOutput::ClassId()};
  ASSERT_EQ(profiles.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(profiles[i].size(), 1u);
    EXPECT_EQ(*profiles[i][0], *expected[i]) << "alternative " << i + 1;
  }

  QRVUnicodeString support("QRVSmCutOutSupport");
  ASSERT_EQ(behaviour->GetRequestedBehavior(&support, &behaviours), S_OK);
  const auto supports = Alternatives(behaviours);
  ASSERT_EQ(supports.size(), 1u);
  EXPECT_EQ(*supports[0][0], QRVIMfBRep::ClassId());

  QRVUnicodeString direction("QRVSmCutOutDirection");
  ASSERT_EQ(behaviour->GetRequestedBehavior(&direction, &behaviours), S_OK);
  EXPECT_TRUE(Alternatives(behaviours).empty());
  QRVUnicodeString none;
  behaviours = nullptr;
  EXPECT_EQ(behaviour->GetRequestedBehavior(&none, &behaviours), E_FAIL);
  EXPECT_EQ(behaviours, nullptr);
}

// A face picked as the new support must lie on the skin the cut-out works on: a bottom face for skin
// type 1, a top face for skin type 0, no face for the two skins.
TEST_F(CutOut, ASupportIsReplacedByAFaceOfItsOwnSkinAlone) {
  const QRVISpecObject_var result = QRVStorage(part.Last().Get(), QRVFoldedView, "result");
  QRVFace* const bottom = part.FaceAt(QRVFoldedView, {50, 30, 0});
  QRVFace* const top = part.FaceAt(QRVFoldedView, {50, 30, 2});
  const auto face = [&](double z) { return z == 0 ? bottom : top; };
  const auto pick = [&](double z) { return QRVBRepDecode(face(z), result.Get()); };
  const struct {
    int skin;
    double z;
    bool accepted;
  } cases[] = {{1, 0, true}, {0, 0, false}, {0, 2, true}, {1, 2, false}, {2, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skin " << c.skin << ", face at z = " << c.z);
    const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
    ASSERT_EQ(cutOut->SetSkinType(c.skin), S_OK);
    const QRVISpecObject_var old = QRVIFeaturize_var(pick(c.z == 0 ? 2 : 0).Get())->Featurize();
    ASSERT_TRUE(old);
    QRVINewDescendants_var(cutOut.Get())->AddChild(old.Get());
    ASSERT_EQ(cutOut->AddSupport(old), S_OK);
    QRVBaseUnknown_var picked(pick(c.z).Get());
    ASSERT_TRUE(picked);
    const HRESULT replaced =
        QRVIReplace_var(cutOut.Get())
            ->Replace(QRVUnicodeString("QRVSmCutOutSupport"), picked, QRVBaseUnknown_var(old.Get()));
    EXPECT_EQ(SUCCEEDED(replaced), c.accepted);
    QRVListValQRVISpecObject_var supports;
    ASSERT_EQ(cutOut->GetSupports(supports), S_OK);
    ASSERT_EQ(supports.Size(), 1);
    EXPECT_EQ(supports[1] == old, !c.accepted) << "a refused face leaves the support in place";
    if (c.accepted) {
      const QRVIMfBRep_var selection(supports[1].Get());
      ASSERT_TRUE(selection);
      EXPECT_EQ(selection->GetCells()[1], face(c.z));
    }
  }
}

TEST_F(CutOut, ItsProfileIsItsOnlyAncestor) {
  const QRVISpecObject_var sketch = Sketch(Rectangle(30, 20, 20, 10));
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVIAncestry_var ancestry(feature.Get());
  ASSERT_TRUE(ancestry);
  EXPECT_TRUE(ancestry->GetParents().IsEmpty());
  ASSERT_EQ(QRVICutOut_var(feature.Get())->SetProfile(sketch), S_OK);
  const QRVListValQRVBaseUnknown_var parents = ancestry->GetParents();
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_TRUE(QRVISpecObject_var(parents[1].Get()) == sketch);
}

// The read-only view tells the contexts apart; the first support given through the internal view decides
// the skin, and a later one on the other skin is refused.
TEST_F(CutOut, TheTechnologicalViewsReadTheContextAndSetTheSkinFromTheFirstSupport) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  const QRVIStmCutOut_var view(cutOut.Get());
  const QRVIStmInternalCutOut_var internal(cutOut.Get());
  ASSERT_TRUE(view && internal);
  int type = -1;
  EXPECT_EQ(view->GetType(type), S_OK);
  EXPECT_EQ(type, 0);
  ASSERT_EQ(internal->SetType(1), S_OK);
  EXPECT_EQ(view->GetType(type), S_OK);
  EXPECT_EQ(type, 1);
  ASSERT_EQ(internal->SetType(7), S_OK);
  EXPECT_EQ(view->GetType(type), S_OK);
  EXPECT_EQ(type, 0);

  // The wall's first face lies on one skin; the cut-out takes that skin.
  QRVBody_var wall;
  QRVBendoraTools::GetBodyFromSpec(part.Wall(), wall);
  ASSERT_TRUE(wall);
  QRVSmFaceType first = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(wall->GetAllCells(2)[1]), first);
  ASSERT_NE(first, QRVSmNoFaceType);
  ASSERT_EQ(cutOut->SetSkinType(first == QRVSmTopFace ? 1 : 0), S_OK);
  EXPECT_EQ(internal->SetSupport(part.Wall()), S_OK);
  EXPECT_EQ(cutOut->GetSkinType(), first == QRVSmTopFace ? 0 : 1);
  // Shown the other skin, the same sheet is refused as a second support.
  ASSERT_EQ(cutOut->SetSkinType(first == QRVSmTopFace ? 1 : 0), S_OK);
  EXPECT_EQ(internal->SetSupport(part.Wall()), E_FAIL);
  QRVListValQRVISpecObject_var supports;
  EXPECT_EQ(internal->GetSupports(supports), S_OK);
  EXPECT_EQ(supports.Size(), 1);
}

}  // namespace

#include "QRVGeoFactory.h"
#include "QRVSmCutOutBaseBuild.h"

namespace {

// The worker of the folded view with its shape in reach.
class ShapeWorker : public QRVSmCutOutBuild {
 public:
  using QRVSmCutOutBuild::QRVSmCutOutBuild;
  QRVBody*& Shape() { return _shape; }
};

// The signs of the faces of each shell of the body, in order.
std::vector<short> ShellSigns(const QRVBody* body) {
  std::vector<short> signs;
  for (QRVDomain* domain : body->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign = 0;
      domain->GetCell(position, &sign);
      signs.push_back(sign);
    }
  return signs;
}

// The advanced shape's shells are turned about in a copy that takes the place of the shape.
TEST_F(CutOut, TheShellsOfAnAdvancedShapeAreTurnedAboutInACopy) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(40, -30, 20, 10), 2, true));
  ASSERT_EQ(cutOut->SetType(1), S_OK);
  ASSERT_EQ(cutOut->SetLimitValue(1, 0.5), S_OK);
  QRVISpecObject_var profile;
  ASSERT_EQ(cutOut->GetProfile(profile), S_OK);
  profile->Update();
  ShapeWorker worker(QRVIContainer_var(part.Host().Container()), cutOut.Get(), "QRVSmFoldedCutOut");
  ASSERT_EQ(worker.Initialize(), S_OK);
  ASSERT_EQ(worker.BuildShape(), S_OK);
  QRVBody* shape = worker.GetShapeBody();
  ASSERT_TRUE(shape);
  const std::vector<short> before = ShellSigns(shape);
  ASSERT_FALSE(before.empty());

  ASSERT_EQ(worker.ReOrientShells(), S_OK);
  QRVBody* turned = worker.GetShapeBody();
  ASSERT_TRUE(turned);
  EXPECT_NE(turned, shape);
  EXPECT_TRUE(shape->IsRemoved());
  const std::vector<short> after = ShellSigns(turned);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], -before[i]) << "face " << i + 1;
}

}  // namespace

namespace {

class ArrowWorker : public QRVSmCutOutBuild {
 public:
  using QRVSmCutOutBuild::QRVSmCutOutBuild;
  void Store(const QRVMathPoint& point, const QRVMathVector& direction) {
    _sidePoints.Append(point);
    _sideDirections.Append(direction);
  }
};

// The side arrow is handed out turned by the cut-out's side, a zero direction as (1, 0, 0), and none for
// an index outside the stored arrows.
TEST_F(CutOut, TheSideArrowIsTurnedByTheSide) {
  const QRVICutOut_var cutOut =
      AddCutOut(Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({80, -10}, {80, 70}); }));
  ArrowWorker worker(QRVIContainer_var(part.Host().Container()), cutOut.Get(), "QRVSmFoldedCutOut");
  worker.Store({80, 30, 0}, {0, 2, 0});
  worker.Store({0, 0, 0}, {0, 0, 0});
  short side = 0;
  ASSERT_EQ(cutOut->GetSide(side), S_OK);
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(side);
    QRVMathPoint point;
    QRVMathDirection direction;
    ASSERT_EQ(worker.GetSide(1, &point, &direction), 0);
    EXPECT_NEAR((QRVMathVector(direction) - QRVMathVector(0, side, 0)).Norm(), 0, 1e-12);
    EXPECT_NEAR(point.GetX(), 80, 1e-12);
    ASSERT_EQ(worker.GetSide(2, nullptr, &direction), 0);
    EXPECT_NEAR((QRVMathVector(direction) - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-12);
    for (const int outside : {0, 3}) EXPECT_EQ(worker.GetSide(outside, &point, &direction), 2);
    ASSERT_EQ(cutOut->InvertSide(), S_OK);
    side = static_cast<short>(-side);
  }
}

}  // namespace
