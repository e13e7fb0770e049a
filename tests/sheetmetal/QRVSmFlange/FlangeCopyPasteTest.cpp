// Copy and paste of flanges on the plate 100 x 50 x 2: what travels with a copy, which flanges may be
// copied, the edge a flange pasted on another part's edge takes as its guide, the profile a predefined
// flange pasted without one generates, the bend results of a flange, and a flange pasted through the
// host on an edge of another part or body.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIVisualization.h"
#include "QRVIZLP_BendResults.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {

class FlangeCopyPaste : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // A predefined flange on the edge x = 100 that has no profile yet.
  QRVISmPredefinedFlange_var Unprofiled() {
    const QRVISmPredefinedFlange_var flange(
        QRVIZLP_Factory_var(part.Host().Container())->CreatePredefinedFlange(part.Host().Part()).Get());
    flange->SetType(QRVSmNumFlange);
    flange->AddGuide(part.EdgeAt({100, 25, 0}));
    flange->SetLength(10);
    flange->SetAngle(90);
    flange->SetOrientation(1);
    return flange;
  }

  QRVISmFlange_var Swept() {
    const QRVISmFlange_var flange(
        QRVIZLP_Factory_var(part.Host().Container())->CreateFlange(part.Host().Part()).Get());
    flange->SetType(QRVSmUserFlange);
    flange->AddGuide(part.EdgeAt({100, 25, 0}));
    return flange;
  }

  QRVISketch_var Sketch() {
    return QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
  }

  static QRVISpecObject_var ProfileOf(QRVBaseUnknown* flange) {
    QRVISpecObject_var profile;
    QRVISmFlange_var(flange)->GetProfile(profile);
    return profile;
  }
  static QRVISpecObject_var GuideOf(QRVBaseUnknown* flange) {
    QRVListValQRVISpecObject_var guides;
    QRVISmFlange_var(flange)->GetGuides(guides);
    return guides.IsEmpty() ? QRVISpecObject_var() : guides[1];
  }
};

}  // namespace

TEST_F(FlangeCopyPaste, ACopyTakesTheInputSketchesAndThenTheInputSelections) {
  // A predefined flange makes its profile itself: only its guide is an input.
  const QRVISpecObject_var predefined = part.Flange({});
  const QRVListValQRVISpecObject_var own =
      QRVIMechanicalCCP_var(predefined.Get())->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(own.Size(), 1);
  EXPECT_TRUE(own[1] == GuideOf(predefined.Get()));
  EXPECT_TRUE(own[1]->IsSubTypeOf("MfREDGE"));

  const QRVISmFlange_var swept = Swept();
  const QRVISketch_var sketch = Sketch();
  swept->SetProfile(QRVISpecObject_var(sketch.Get()));
  const QRVListValQRVISpecObject_var drawn =
      QRVIMechanicalCCP_var(swept.Get())->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(drawn.Size(), 2);
  EXPECT_TRUE(drawn[1] == QRVISpecObject_var(sketch.Get())) << "the profile sketch first";
  EXPECT_TRUE(drawn[2] == GuideOf(swept.Get())) << "then the guide";
}

TEST_F(FlangeCopyPaste, OnlyAUserFlangeWhoseProfileIsNoSketchCannotBeCopied) {
  const QRVISmFlange_var sketched = Swept();
  sketched->SetProfile(QRVISpecObject_var(Sketch().Get()));
  const QRVISmFlange_var unsketched = Swept();
  // A profile that is no sketch: a selection of the plate's edge.
  QRVISpecAttrAccess_var access(unsketched.Get());
  access->SetSpecObject(access->GetAttrKey("Flange_Profile"), part.EdgeAt({0, 25, 0}).Get());
  ASSERT_TRUE(ProfileOf(unsketched.Get()));
  const QRVISmFlange_var bare = Swept();
  const QRVISmFlange_var numbered = Swept();
  numbered->SetType(QRVSmNumFlange);
  access = QRVISpecAttrAccess_var(numbered.Get());
  access->SetSpecObject(access->GetAttrKey("Flange_Profile"), part.EdgeAt({0, 25, 0}).Get());

  const struct {
    const char* name;
    QRVISmFlange_var flange;
    int copied;
  } cases[] = {{"user flange on a sketch", sketched, 1},
               {"user flange on an edge", unsketched, 0},
               {"user flange without profile", bare, 1},
               {"flange of type 2 on an edge", numbered, 1},
               {"predefined flange", QRVISmFlange_var(part.Flange({}).Get()), 1}};
  for (const auto& c : cases)
    EXPECT_EQ(QRVIMechanicalCCP_var(c.flange.Get())->CanBeCopied(), c.copied) << c.name;
}

TEST_F(FlangeCopyPaste, AFlangePastedOnAnEdgeOfAnotherPartTakesItAsGuide) {
  SheetPart other = Plate({80, 40, 2});
  ASSERT_EQ(other.Update(), "");
  const QRVISpecObject_var result = QRVStorage(other.Wall(), QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result);
  ASSERT_NE(body, nullptr);
  QRVCell *edge = nullptr, *face = nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo({80, 20, 0}) < 1e-6) edge = cell;
  for (QRVCell* cell : body->GetAllCells(2))
    if (cell->GetOwnPoint().DistanceTo({40, 20, 0}) < 1e-6) face = cell;
  ASSERT_TRUE(edge && face);
  const auto path = [&](QRVCell* cell) {
    return QRVPathElement({QRVBaseUnknown_var(other.Host().Part().Get()),
                           QRVBaseUnknown_var(other.Host().MainBody().Get()),
                           QRVBaseUnknown_var(QRVBRepDecode(cell, result).Get())});
  };
  const QRVPathElement onEdge = path(edge), onFace = path(face);

  // The flange's first favourite is its guide, and the picked edge replaces it.
  const QRVISmPredefinedFlange_var unprofiled = Unprofiled();
  const QRVIPrtShapeCnP_var cutAndPaste(unprofiled.Get());
  ASSERT_TRUE(cutAndPaste);
  const QRVISpecObject_var guide = cutAndPaste->FromQRVPathElementToShapeSpecification(&onEdge);
  ASSERT_TRUE(QRVIMfBRep_var(guide));
  EXPECT_FALSE(guide == GuideOf(unprofiled.Get()));
  const QRVListPtrQRVCell cells = QRVIMfBRep_var(guide)->GetCells();
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], edge);

  EXPECT_FALSE(cutAndPaste->FromQRVPathElementToShapeSpecification(&onFace)) << "a face is no guide";
  EXPECT_FALSE(cutAndPaste->FromQRVPathElementToShapeSpecification(nullptr));
  const QRVISpecObject_var profiled = part.Flange({});
  EXPECT_TRUE(QRVIPrtShapeCnP_var(profiled.Get())->FromQRVPathElementToShapeSpecification(&onEdge))
      << "a generated profile is no input";
  const QRVISmFlange_var swept = Swept();
  swept->SetProfile(QRVISpecObject_var(Sketch().Get()));
  EXPECT_FALSE(QRVIPrtShapeCnP_var(swept.Get())->FromQRVPathElementToShapeSpecification(&onEdge))
      << "a drawn profile comes first";
}

TEST_F(FlangeCopyPaste, APredefinedFlangePastedWithoutProfileGeneratesAHiddenOne) {
  const QRVISmPredefinedFlange_var unprofiled = Unprofiled();
  const QRVIMmiCCPPostProcess_var process(unprofiled.Get());
  ASSERT_TRUE(process);
  EXPECT_EQ(process->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::BeforeUpdate,
                                      QRVIMmiCCPPostProcess::Paste),
            S_OK);
  EXPECT_FALSE(ProfileOf(unprofiled.Get())) << "the profile is made after the update";
  EXPECT_EQ(process->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::AfterUpdate,
                                      QRVIMmiCCPPostProcess::Paste),
            S_OK);
  const QRVISpecObject_var profile = ProfileOf(unprofiled.Get());
  ASSERT_TRUE(QRVISketch_var(profile));
  EXPECT_EQ(QRVIGraphicProperties_var(profile.Get())->GetShowMode(), QRVNoShow);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(QRVISpecObject_var(unprofiled.Get()), QRVFoldedView, "result")),
                10000 + 50 * 3.14159265358979323846 * (36 - 16) / 4 + 10 * 2 * 50);

  // A flange that has its profile keeps it, shown as it was.
  process->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::AfterUpdate,
                            QRVIMmiCCPPostProcess::Paste);
  EXPECT_TRUE(ProfileOf(unprofiled.Get()) == profile);
}

// A flange not built yet has no flat pattern to read its bends from.
TEST_F(FlangeCopyPaste, AFlangeWithoutFlatPatternHasNoBendAxisNorPlane) {
  const QRVISpecObject_var flange = part.Flange({});
  const QRVIZLP_BendResults_var bends(flange.Get());
  ASSERT_TRUE(bends);
  for (auto step : {&QRVIZLP_BendResults::InitBendResults, &QRVIZLP_BendResults::UpdateBendResults,
                    &QRVIZLP_BendResults::ResetBendResults})
    EXPECT_EQ(((*bends).*step)(), S_OK);
  QRVBody_var axes;
  EXPECT_EQ(bends->GetAxisBody(flange, nullptr, axes), S_OK);
  EXPECT_FALSE(axes);
  QRVMathPlane plane({1, 2, 3}, QRVMathVector(0, 0, 1));
  EXPECT_EQ(bends->GetBendPlane(flange, nullptr, plane), E_FAIL);
  EXPECT_DOUBLE_EQ(plane.GetOrigin().GetX(), 1) << "the plane is left as it was";
}

// Flat, the bend of the flange at x = 100 is the strip from x = 100 to 100 + (R + K T) pi / 2; its axis
// runs along the middle of the strip on the bottom skin, whose plane is the bend plane.
TEST_F(FlangeCopyPaste, ABuiltFlangeGivesTheAxisOfItsBendAndThePlaneOfItsBendFace) {
  const QRVISpecObject_var flange = part.Flange({});
  ASSERT_EQ(part.Update(), "");
  double k = -1;
  QRVISmFlange_var(flange.Get())->GetKFactor(k);
  const double middle = 100 + (4 + k * 2) * 3.14159265358979323846 / 4;
  const QRVIZLP_BendResults_var bends(flange.Get());
  QRVBody_var axes;
  ASSERT_EQ(bends->GetAxisBody(flange, nullptr, axes), S_OK);
  ASSERT_TRUE(axes);
  ASSERT_EQ(axes->GetDomainCount(), 1);
  const QRVListPtrQRVCell ends = axes->GetAllCells(0);
  ASSERT_EQ(ends.Size(), 2);
  for (const QRVMathPoint expected : {QRVMathPoint(middle, 0, 0), QRVMathPoint(middle, 50, 0)})
    EXPECT_TRUE(ends[1]->GetOwnPoint().DistanceTo(expected) < 1e-6 ||
                ends[2]->GetOwnPoint().DistanceTo(expected) < 1e-6)
        << expected.GetX() << ", " << expected.GetY();
  QRVMathPlane plane;
  ASSERT_EQ(bends->GetBendPlane(flange, nullptr, plane), S_OK);
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 0, 1e-9);
  EXPECT_NEAR(std::abs((plane.GetFirstDirection() ^ plane.GetSecondDirection()).GetZ()), 1, 1e-9);
}

namespace {

QRVListValQRVBaseUnknown_var Objects(std::initializer_list<QRVISpecObject_var> features) {
  QRVListValQRVBaseUnknown_var list;
  for (const QRVISpecObject_var& feature : features) list.Append(QRVBaseUnknown_var(feature.Get()));
  return list;
}

// The access of the bottom edge of a feature's folded result whose middle is the point.
QRVIBRepAccess_var EdgeAccess(const QRVISpecObject_var& feature, const QRVMathPoint& middle) {
  const QRVISpecObject_var result = QRVStorage(feature, QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  for (QRVCell* cell : body->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo(middle) < 1e-6) return QRVBRepDecode(cell, result);
  return {};
}

}  // namespace

// The copy of a flange pasted on an edge of another part, or of another body of the same part, builds on
// that edge with the sheet there: a plate 80 x 40 x 3 of inner radius 3.
TEST_F(FlangeCopyPaste, AFlangePastedThroughTheHostBuildsOnThePickedEdgeWithThatSheet) {
  const QRVISpecObject_var flange = part.Flange({});
  ASSERT_EQ(part.Update(), "");
  const double original = QRVBodyVolume(*part.Folded());

  SheetPart other = Plate({80, 40, 3});
  other.WithRadius(3);
  ASSERT_EQ(other.Update(), "");
  // A second body of the first part, holding a copy of its wall.
  const QRVISpecObject_var second = part.Host().AddSheet("Second body", "MechanicalTool", false);
  QRVIDescendants_var(part.Host().Part().Get())->AddChild(second.Get());
  const QRVICutAndPastable_var own(part.Host().Container());
  const QRVListValQRVBaseUnknown_var walls = own->Paste(Objects({part.Wall()}), second.Get());
  ASSERT_EQ(walls.Size(), 1);
  ASSERT_EQ(part.Update(), "");

  const double bend = 3.14159265358979323846 / 4;
  const struct {
    const char* name;
    SheetPart* target;
    QRVISpecObject_var wall;
    QRVMathPoint edge;
    double volume;
  } cases[] = {{"another part", &other, other.Wall(), {80, 20, 0}, 80 * 40 * 3 + 40 * 3 * (10 + bend * 9)},
               {"another body", &part, QRVISpecObject_var(walls[1].Get()), {100, 25, 0}, original}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRVIBRepAccess_var edge = EdgeAccess(c.wall, c.edge);
    ASSERT_TRUE(edge);
    const QRVListValQRVBaseUnknown_var pasted =
        QRVICutAndPastable_var(c.target->Host().Container())->Paste(Objects({flange}), edge.Get());
    ASSERT_EQ(pasted.Size(), 1);
    const QRVISpecObject_var copy(pasted[1].Get());
    EXPECT_TRUE(copy->GetFather() == c.wall->GetFather()) << "in the body of the picked wall";
    const QRVListPtrQRVCell guide = QRVIMfBRep_var(GuideOf(copy.Get()))->GetCells();
    ASSERT_EQ(guide.Size(), 1);
    EXPECT_EQ(guide[1], edge->GetPickedCells()[1]) << "the picked edge is the copy's guide";
    ASSERT_EQ(c.target->Update(), "");
    QRVBody* folded = QRVStoredBody(QRVStorage(copy, QRVFoldedView, "result"));
    EXPECT_VOLUME(folded, c.volume);
    ASSERT_NE(folded, nullptr);
    EXPECT_TRUE(QRVIsValidBody(*folded));
  }
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(flange, QRVFoldedView, "result")), original);
}
