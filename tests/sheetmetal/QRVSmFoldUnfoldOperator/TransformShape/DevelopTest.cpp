// A bend carried by a develop map unfolds through its neutral fibre: the skin is offset onto the fibre,
// the fibre laid flat from the fixed limit by the shell unfold, and the flat piece offset back.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "QRVMathTransformation.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"
#include "QRVZLPManageUnfoldData.h"
#include "TransformShapeFixture.h"

namespace {

TEST_F(TransformShapeTest, ADevelopedBendUnfoldsThroughItsNeutralFibreIntoTheFlatStrip) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVSurface* cylinder = bendFace->GetSurface();
    QRVSurface* plane = wall->GetSurface();
    QRVIMapTransformation_var develop;
    ASSERT_EQ(maps->CreateMapTransformation(cylinder, cylinder->GetLimits(), plane, plane->GetLimits(),
                                            QRVMathTransformation2D(), 1, develop),
              S_OK);
    ASSERT_TRUE(develop->IsKindOf(QRVMapDevelopType));
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const int mapMode = 0, foldMode = 0;
    // The far wall lies where the bend's own map lays it, beyond the strip.
    const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    QRVBody* moveSkin = const_cast<QRVMapTopTools&>(tools).SmartTransformation(
        map.Get(), Oriented({farWall}, skinBody), nullptr, FoldToUnfold);
    QRVSmFoldUnfoldTransformShapeOperator op(
        factory.Get(), data, develop.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
        Oriented({bendFace}, skinBody), Oriented({wall}, skinBody), moveSkin,
        QRVListPtrQRVEdge{CommonEdge(wall, bendFace)}, QRVListPtrQRVEdge{CommonEdge(bendFace, farWall)},
        nullptr, nullptr, foldMode, nullptr);
    op.SetThickness(shape.thickness);
    ASSERT_TRUE(Runs(op));
    QRVBody* result = op.GetResult();
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    const double length = shape.FlatLength();
    EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
    const QRVMathBox box = result->GetBoundingBox();
    const double z = skin == 0 ? 0 : shape.thickness;
    EXPECT_NEAR(box.GetLow().GetX(), -length, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-3);
    EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-3);
  }
}

class DevelopProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CreateDevelopTransformation;
  using QRVSmFoldUnfoldTransformShapeOperator::GetBendResultFaces;
  using QRVSmFoldUnfoldTransformShapeOperator::GetDevelopMapObject;
  using QRVSmFoldUnfoldTransformShapeOperator::GetRuledFaces;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
};

// The develop map on a face is found and made anew over the same surfaces; an extrusion as first surface
// is widened along its straight direction by the size of the body to develop.
TEST_F(TransformShapeTest, TheDevelopMapOfABodyIsMadeAnewWithItsExtrusionWidened) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  const int mapMode = 0, foldMode = 0;
  DevelopProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
                     nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr,
                     foldMode, nullptr);
  QRVBody* bend = Oriented({bendFace}, skinBody);
  EXPECT_FALSE(probe.GetDevelopMapObject(bend)) << "no develop map on the face yet";
  EXPECT_FALSE(probe.CreateDevelopTransformation(bend, bend));

  // A strip of the extrusion of the line x = 0 along z, developed onto the wall's plane.
  QRVExtrusion* extrusion = factory->CreateExtrusion(
      *factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(0, 50, 0)), {0, 0, 1}, 0, 10);
  QRVSurface* plane = wall->GetSurface();
  const QRVSurLimits limits = extrusion->GetLimits();
  QRVIMapTransformation_var develop;
  ASSERT_EQ(maps->CreateMapTransformation(extrusion, limits, plane, plane->GetLimits(),
                                          QRVMathTransformation2D(), -1, develop),
            S_OK);
  ASSERT_EQ(develop->Attach(bendFace), S_OK);
  const QRVIMapDevelop_var found = probe.GetDevelopMapObject(bend);
  ASSERT_TRUE(found);
  EXPECT_EQ(static_cast<QRVIMapTransformation*>(found.Get()), develop.Get());

  const QRVIMapTransformation_var made = probe.CreateDevelopTransformation(bend, bend);
  ASSERT_TRUE(made);
  EXPECT_NE(made.Get(), develop.Get());
  const QRVIMapDevelop_var anew(made);
  ASSERT_TRUE(anew);
  EXPECT_EQ(anew->GetSurface(), extrusion);
  EXPECT_EQ(anew->GetImageSurface(), plane);
  EXPECT_EQ(anew->GetSign(), -1);
  const QRVMathBox box = bend->GetBoundingBox();
  const double scale = 1.5 * (box.GetHigh() - box.GetLow()).Norm();
  double lowU = 0, highU = 0, lowV = 0, highV = 0, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(lowU, highU, lowV, highV);
  anew->GetLimits().GetExtremities(u0, u1, v0, v1);
  EXPECT_DOUBLE_EQ(u0, lowU);
  EXPECT_DOUBLE_EQ(u1, highU);
  EXPECT_NEAR(v0, lowV - scale, 1e-9);
  EXPECT_NEAR(v1, highV + scale, 1e-9);
}

// The bend's result faces take in a cylinder of its radius about its own axis (a piece of the same bend
// further along), not one of another radius, nor one about a parallel axis beside it.
TEST_F(TransformShapeTest, TheBendsResultFacesAreThoseOnItsOwnCylinder) {
  Make();
  const SheetShape standard{
      .first = 40, .width = 50, .thickness = 2, .angle = M_PI / 2, .radius = 3, .second = 30};
  const Sheet along = MakeSheet(*factory, standard, {QRVMathTransformation(QRVMathVector(0, 50, 0))});
  const Sheet beside = MakeSheet(*factory, standard, {QRVMathTransformation(QRVMathVector(10, 0, 0))});
  QRVSmBody gathered(nullptr, nullptr);
  gathered.Append(Oriented({bendFace, farWall}, sheet.bottom));
  gathered.Append(Oriented({sheet.topFaces[1]}, sheet.top));
  gathered.Append(Oriented({along.bottomFaces[1]}, along.bottom));
  gathered.Append(Oriented({beside.bottomFaces[1]}, beside.bottom));
  QRVBody* result = gathered.GetBody();
  ASSERT_TRUE(result);

  QRVTopData data(configuration.Get(), nullptr);
  const int mapMode = 0, foldMode = 0;
  DevelopProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
                     nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr,
                     foldMode, nullptr);
  QRVKBWJournalList journal(configuration.Get());
  journal.Report(QRVKBWJournal::Modification, bendFace, bendFace);
  QRVListPtrQRVCell bend, others;
  ASSERT_EQ(probe.GetBendResultFaces(&journal, result, bend, others), S_OK);
  EXPECT_EQ(bend.Size(), 2);
  EXPECT_TRUE(bend.Contains(bendFace) && bend.Contains(along.bottomFaces[1]));
  EXPECT_EQ(others.Size(), 3);
  EXPECT_TRUE(others.Contains(farWall) && others.Contains(sheet.topFaces[1]) &&
              others.Contains(beside.bottomFaces[1]));

  // Without an image of the bend face on the result there are no bend faces to gather.
  QRVKBWJournalList empty(configuration.Get());
  EXPECT_EQ(probe.GetBendResultFaces(&empty, Oriented({farWall}, sheet.bottom), bend, others), E_FAIL);
}

}  // namespace

namespace {

// The far wall beside a developed bend: it shares no ruling with the bend, and without the unfold data of
// a support it cannot follow the bend through the fibre: the run stops, saying the bend could not be
// transformed.
TEST_F(TransformShapeTest, ADevelopedBendWithAFaceBesideItThatIsNoSupportFails) {
  Make();
  QRVSurface* cylinder = bendFace->GetSurface();
  QRVSurface* plane = wall->GetSurface();
  QRVIMapTransformation_var develop;
  ASSERT_EQ(maps->CreateMapTransformation(cylinder, cylinder->GetLimits(), plane, plane->GetLimits(),
                                          QRVMathTransformation2D(), 1, develop),
            S_OK);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, develop.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
      Oriented({bendFace, farWall}, skinBody), Oriented({wall}, skinBody), nullptr,
      QRVListPtrQRVEdge{CommonEdge(wall, bendFace)}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode,
      nullptr);
  op.SetThickness(shape.thickness);
  // The bend alone shares the ruling; the far wall is beside it.
  DevelopProbe probe(factory.Get(), data, develop.Get(), nullptr, mapMode, neutralLength, sheet.solid,
                     bendFace, nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr,
                     nullptr, foldMode, nullptr);
  QRVListPtrQRVCell ruled, others;
  ASSERT_EQ(probe.GetRuledFaces(nullptr, Oriented({bendFace, farWall}, skinBody), ruled, others), S_OK);
  EXPECT_EQ(ruled, QRVListPtrQRVCell{bendFace});
  EXPECT_EQ(others, QRVListPtrQRVCell{farWall});
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  ASSERT_TRUE(op.GetError());
  EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
}

}  // namespace

namespace {

// The far wall beside a bend, with the unfold data of a support and linked across the thickness: it is
// laid flat on its own and placed at the end of the unfolded bend, where its edge on the bend went,
// whether the bend goes flat through its fibre (a develop map) or by its cylindrical map. The result is
// the flat strip and the far wall after it, on the skin, one body.
TEST_F(TransformShapeTest, ASupportBesideABendIsLaidFlatAtTheEndOfTheUnfoldedBend) {
  for (const auto& [skin, developed] :
       {std::pair{0, true}, std::pair{1, true}, std::pair{0, false}, std::pair{1, false}}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    SCOPED_TRACE(developed ? "develop map" : "cylindrical map");
    Make({}, skin);
    QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[2], sheet.topFaces[2]);
    ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(farWall, QRVZLPUnfoldData(shape.kFactor, 4)), S_OK);
    QRVSurface* cylinder = bendFace->GetSurface();
    QRVSurface* plane = wall->GetSurface();
    QRVIMapTransformation_var develop;
    ASSERT_EQ(maps->CreateMapTransformation(cylinder, cylinder->GetLimits(), plane, plane->GetLimits(),
                                            QRVMathTransformation2D(), 1, develop),
              S_OK);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const int mapMode = 0, foldMode = 0;
    QRVIMapTransformation* bendMap =
        developed ? develop.Get() : static_cast<QRVIMapTransformation*>(map.Get());
    QRVSmFoldUnfoldTransformShapeOperator op(factory.Get(), data, bendMap, nullptr, mapMode, neutralLength,
                                             sheet.solid, bendFace, Oriented({bendFace, farWall}, skinBody),
                                             Oriented({wall}, skinBody), nullptr,
                                             QRVListPtrQRVEdge{CommonEdge(wall, bendFace)},
                                             QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
    op.SetThickness(shape.thickness);
    ASSERT_TRUE(Runs(op));
    QRVBody* result = op.GetResult();
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 2u);
    for (QRVFace* face : faces) EXPECT_TRUE(face->IsPlanar());
    const double length = shape.FlatLength() + 30;
    EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
    const QRVMathBox box = result->GetBoundingBox();
    const double z = skin == 0 ? 0 : shape.thickness;
    EXPECT_NEAR(box.GetLow().GetX(), -length, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-3);
    EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-3);
  }
}

}  // namespace
