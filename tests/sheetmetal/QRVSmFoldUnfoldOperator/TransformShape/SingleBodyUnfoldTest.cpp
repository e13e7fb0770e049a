// The single-body unfold of the neutral fibre: the skin offset onto its fibre and laid flat by the shell
// unfold from a limit edge that keeps its place, in one piece or face by face, and the run that takes it
// for a foreign map when the shell-unfold switch is on.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "NeutralFlangeFixture.h"
#include "QRVEnv.h"
#include "QRVSmExtractTools.h"
#include "QRVSmValuesCells.h"
#include "QRVSurface.h"

namespace {

constexpr double kTolerance = 1e-3;

class SingleBodyProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CreateReferenceTransformations;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldNeutralBody;
};

class SingleBodyUnfold : public NeutralFlangeTest {
 protected:
  std::unique_ptr<SingleBodyProbe> Probe(QRVTopData& data) {
    const int mapMode = 0, foldMode = 0;
    fixEdge = CommonEdge(wall, bendFace);
    moveEdge = CommonEdge(bendFace, farWall);
    auto probe = std::make_unique<SingleBodyProbe>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, nullptr,
        nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }
  double NeutralZ(int skin) const { return skin == 0 ? neutralLength : shape.thickness - neutralLength; }
};

// The bend and the far wall laid flat in one piece from the fixed limit: beside the wall, the strip of
// the flat length and then the far wall, 30 more, all on the fibre's plane.
TEST_F(SingleBodyUnfold, OnePieceLaysTheBendAndTheFarWallFlatBesideTheWall) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto probe = Probe(data);
    QRVBody* flat = nullptr;
    ASSERT_EQ(probe->UnfoldNeutralBody(Oriented({bendFace, farWall}, skinBody), data, {fixEdge},
                                       neutralLength, 1, flat),
              S_OK);
    ASSERT_TRUE(flat);
    EXPECT_TRUE(QRVIsValidBody(*flat));
    const std::vector<QRVFace*> faces = FacesOf(*flat);
    ASSERT_EQ(faces.size(), 2u);
    for (QRVFace* face : faces) EXPECT_TRUE(face->IsPlanar());
    const double length = shape.FlatLength() + 30;
    EXPECT_NEAR(QRVBodyArea(*flat), length * 50, kTolerance);
    const QRVMathBox box = flat->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), -length, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), NeutralZ(skin), kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), NeutralZ(skin), kTolerance);
  }
}

// Face by face each face is laid flat from its own seed, where it is: the bend from the fixed limit, the
// far wall from the far one; each keeps its true area on the fibre.
TEST_F(SingleBodyUnfold, FaceByFaceEachFaceIsLaidFlatFromItsSeed) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVBody* flat = nullptr;
  ASSERT_EQ(probe->UnfoldNeutralBody(Oriented({bendFace, farWall}, skinBody), data, {fixEdge, moveEdge},
                                     neutralLength, 0, flat),
            S_OK);
  ASSERT_TRUE(flat);
  const std::vector<QRVFace*> faces = FacesOf(*flat);
  ASSERT_EQ(faces.size(), 2u);
  for (QRVFace* face : faces) EXPECT_TRUE(face->IsPlanar());
  EXPECT_NEAR(QRVBodyArea(*flat), (shape.FlatLength() + 30) * 50, kTolerance);
  // The strip lies beside the wall on the fibre's plane.
  QRVFace* strip = FaceAt(*flat, {-shape.FlatLength() / 2, 25, NeutralZ(0)});
  ASSERT_TRUE(strip);
}

// A body that no given edge bounds alone has no place to keep: nothing is unfolded.
TEST_F(SingleBodyUnfold, WithoutALimitEdgeOfOneFaceNothingIsUnfolded) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* flat = nullptr;
  EXPECT_EQ(probe->CreateReferenceTransformations(skinBody, data, {fixEdge}, 1, flat), E_FAIL)
      << "the fixed limit bounds two faces of the skin";
  EXPECT_EQ(flat, nullptr);
  EXPECT_EQ(probe->CreateReferenceTransformations(nullptr, data, {fixEdge}, 1, flat), E_FAIL);
  // On side 0 the limit's first vertex, its tangent and the face's normal keep the place: the same strip.
  QRVBody* bend = Oriented({bendFace}, skinBody);
  ASSERT_EQ(probe->CreateReferenceTransformations(bend, data, {fixEdge}, 0, flat), S_OK);
  ASSERT_TRUE(flat);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -(M_PI / 2) * (shape.radius + shape.thickness), kTolerance)
      << "the skin itself, without offset, develops at its own radius";
  EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, kTolerance);
}

// With the shell-unfold switch on, a run with the bend's flange map lays the bend flat through the
// fibre in one piece instead of mapping its boundary: the same strip.
TEST_F(SingleBodyUnfold, ARunInShellUnfoldModeLaysTheBendFlatInOnePiece) {
  QRVSheetMetal::SetActive("QRVSmUnfoldWithShellUnfold", true);
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    NeutralFlange neutral;
    ASSERT_NO_FATAL_FAILURE(MakeNeutralFlange(neutral));
    const QRVIMapForeign_var& foreign = neutral.foreign;

    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const auto run = FlangeRun(data, foreign);
    QRVSmFoldUnfoldTransformShapeOperator& op = *run;
    EXPECT_TRUE(Runs(op));
    QRVBody* result = op.GetResult();
    if (!result) continue;
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    EXPECT_NEAR(QRVBodyArea(*result), shape.FlatLength() * 50, kTolerance);
    const QRVMathBox box = result->GetBoundingBox();
    const double z = skin == 0 ? 0 : shape.thickness;
    EXPECT_NEAR(box.GetLow().GetX(), -shape.FlatLength(), kTolerance);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);
  }
  QRVSheetMetal::SetActive("QRVSmUnfoldWithShellUnfold", false);
}

}  // namespace

namespace {

class NeutralFacesProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::TransformNeutralFaces;
};

// A face laid flat through its own fibre: from the outer face (the larger of the two linked across the
// thickness) the fibre is (1 - K) t in, from the inner face K t; either way the strip of the flat length
// comes back on the face's own skin. Without a value or without a linked face nothing is laid flat.
TEST_F(TransformShapeTest, EachFaceIsLaidFlatThroughTheFibreOnItsSideOfTheThickness) {
  Make();
  QRVFace* outer = sheet.bottomFaces[1];
  QRVFace* inner = sheet.topFaces[1];
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  NeutralFacesProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid,
                          bendFace, nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{},
                          nullptr, nullptr, foldMode, nullptr);
  probe.SetThickness(shape.thickness);
  const std::unique_ptr<QRVSmValuesCells> values(QRVSmCreateValuesCells());
  values->SetCells({outer, inner});
  values->SetValue(shape.kFactor);
  QRVBody* result = nullptr;
  EXPECT_EQ(probe.TransformNeutralFaces(data, sheet.bottom, {outer}, {outer},
                                        {CommonEdge(sheet.bottomFaces[0], outer)}, result),
            E_FAIL)
      << "no value";
  probe.SetValuesCellsList({values.get()});
  EXPECT_EQ(probe.TransformNeutralFaces(data, sheet.bottom, {outer}, {outer},
                                        {CommonEdge(sheet.bottomFaces[0], outer)}, result),
            E_FAIL)
      << "no linked face";
  EXPECT_EQ(probe.TransformNeutralFaces(data, sheet.bottom, {outer}, {}, {}, result), E_FAIL)
      << "lists apart";
  QRVSmExtractTools::SetBottomTopLinkedFaces(outer, inner);
  for (const auto& [face, skin, wallFace, z] :
       {std::tuple{outer, sheet.bottom, sheet.bottomFaces[0], 0.0},
        std::tuple{inner, sheet.top, sheet.topFaces[0], shape.thickness}}) {
    SCOPED_TRACE(face == outer ? "outer face" : "inner face");
    ASSERT_EQ(probe.TransformNeutralFaces(data, skin, {face}, {face}, {CommonEdge(wallFace, face)}, result),
              S_OK);
    ASSERT_TRUE(result);
    EXPECT_NEAR(QRVBodyArea(*result), shape.FlatLength() * 50, kTolerance);
    const QRVMathBox box = result->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), -shape.FlatLength(), kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);
  }
}

}  // namespace
