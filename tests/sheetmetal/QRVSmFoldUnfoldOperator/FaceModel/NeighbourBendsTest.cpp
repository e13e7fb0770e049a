// Bend records that reach each other, on a U-channel: the wall 100 x 50 x 2 with a flange of leg 30 on
// each of its edges x = 0 and x = 100, both bent up 90 degrees with R = 4. The bend at x = 100 turns about
// the line x = 100, z = 6, the one at x = 0 about the line x = 0, z = 6; their outer faces (radius 6) are
// on the bottom skin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class UChannel : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  double k = 0;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  }

  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVFace* Base() const { return Folded({50, 25, 0}); }
  // The outer faces of the bends at x = 100 (right) and x = 0 (left), at their middle.
  QRVFace* RightBend() const { return Folded({100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)}); }
  QRVFace* LeftBend() const { return Folded({-6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)}); }
  QRVFace* RightLeg() const { return Folded({106, 25, 20}); }
  QRVFace* LeftLeg() const { return Folded({-6, 25, 20}); }

  // The record of a bend on the bottom skin that removes its face, with its walls as supports.
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVFace* reference, QRVFace* bend, QRVFace* other,
                                                   std::uint16_t mode = QRVSmFoldUnfoldFace::RemoveFaceBit) {
    auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(reference, bend, k, 90, QRVListPtrQRVCell{bend},
                                                             QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record->SetConfig(configuration.Get());
    record->SetSkinSide(QRVSmBottomFace);
    record->SetFoldUnfoldMode(mode);
    record->SetSupportFaces1({reference});
    record->SetSupportFaces2({other});
    return record;
  }
};

TEST_F(UChannel, ABendHeldByTheBaseReachesNoBendOnTheBasesSide) {
  ASSERT_TRUE(Base() && RightBend() && LeftBend() && RightLeg() && LeftLeg());
  auto right = Record(Base(), RightBend(), RightLeg());
  auto left = Record(LeftLeg(), LeftBend(), Base());
  QRVListPtrQRVCell edges, faces, reached;
  QRVList<short> orientations;
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  ASSERT_EQ(right->GetTransformTopology(part.Folded(), Base(), {left.get()}, {RightBend()}, edges,
                                        orientations, faces, reached, found),
            S_OK);
  ASSERT_GE(edges.Size(), 1);
  EXPECT_EQ(edges[1], QRVCell::GetCommonCells(Base(), RightBend(), 1)[1]) << "the right bend's line";
  EXPECT_EQ(orientations.Size(), edges.Size());
  EXPECT_TRUE(faces.Contains(Base()));
  EXPECT_TRUE(reached.Contains(RightBend()));
  EXPECT_TRUE(reached.Contains(RightLeg())) << "the leg beyond the bend moves with it";
  for (QRVFace* fixed : {Base(), LeftBend(), LeftLeg()}) EXPECT_FALSE(reached.Contains(fixed));
  EXPECT_TRUE(found.IsEmpty()) << "the left bend stays with the base";

  // The bend's K factor is followed by no other bend: nothing bent lies beyond it.
  QRVListPtrQRVCell neighbours;
  ASSERT_EQ(right->GetNeighborFacesForKFactor(part.Folded(), neighbours), S_OK);
  EXPECT_TRUE(neighbours.IsEmpty());
}

TEST_F(UChannel, ABendHeldByItsLegCarriesTheBaseAndReachesTheOtherBendBeyondIt) {
  auto right = Record(Base(), RightBend(), RightLeg());
  auto left = Record(LeftLeg(), LeftBend(), Base());
  QRVListPtrQRVCell edges, faces, reached;
  QRVList<short> orientations;
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  ASSERT_EQ(left->GetTransformTopology(part.Folded(), LeftLeg(), {right.get()}, {LeftBend()}, edges,
                                       orientations, faces, reached, found),
            S_OK);
  ASSERT_GE(edges.Size(), 1);
  EXPECT_EQ(edges[1], QRVCell::GetCommonCells(LeftLeg(), LeftBend(), 1)[1])
      << "the left bend's line on its leg";
  EXPECT_TRUE(faces.Contains(LeftLeg()));
  for (QRVFace* moved : {LeftBend(), Base(), RightBend(), RightLeg()}) EXPECT_TRUE(reached.Contains(moved));
  EXPECT_FALSE(reached.Contains(LeftLeg()));
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], right.get()) << "the right bend lies beyond the base";

  // The K factor of the right bend follows the left one's: it is the one curved face beyond.
  QRVListPtrQRVCell neighbours;
  ASSERT_EQ(left->GetNeighborFacesForKFactor(part.Folded(), neighbours), S_OK);
  ASSERT_EQ(neighbours.Size(), 1);
  EXPECT_EQ(neighbours[1], RightBend());

  // Without propagation, bends beyond more than one layer of faces are refused, and nothing is kept. The
  // outputs of the first walk are handed in again: the reached faces are an output, not faces walked.
  auto alone = Record(LeftLeg(), LeftBend(), Base(), QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit);
  const HRESULT refused = alone->GetTransformTopology(part.Folded(), LeftLeg(), {right.get()}, {LeftBend()},
                                                      edges, orientations, faces, reached, found);
  ASSERT_TRUE(FAILED(refused)) << std::hex << refused;
  const QRVError_var error = QRVError::QRVGetLastError(refused);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0715");
  EXPECT_TRUE(edges.IsEmpty() && orientations.IsEmpty() && faces.IsEmpty() && reached.IsEmpty());
}

TEST_F(UChannel, TwoBendsTakenTogetherFromTheBaseFindBothRecordsAtTheirLinesEnds) {
  auto right = Record(Base(), RightBend(), RightLeg());
  auto left = Record(Base(), LeftBend(), LeftLeg());
  QRVListPtrQRVCell edges, faces, reached;
  QRVList<short> orientations;
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  ASSERT_EQ(
      right->GetTransformTopology(part.Folded(), Base(), {right.get(), left.get()}, {RightBend(), LeftBend()},
                                  edges, orientations, faces, reached, found),
      S_OK);
  EXPECT_TRUE(edges.Contains(QRVCell::GetCommonCells(Base(), RightBend(), 1)[1]));
  EXPECT_TRUE(edges.Contains(QRVCell::GetCommonCells(Base(), LeftBend(), 1)[1]));
  for (QRVFace* moved : {RightBend(), LeftBend(), RightLeg(), LeftLeg()})
    EXPECT_TRUE(reached.Contains(moved));
  EXPECT_FALSE(reached.Contains(Base()));
  EXPECT_EQ(found.Size(), 2);
  EXPECT_TRUE(found.Contains(right.get()) && found.Contains(left.get()));
}

// The angle of two bends that share the base is the sum of theirs, whatever the caller held before.
TEST_F(UChannel, TwoBendsSharingTheBaseMakeOneAngleOfBoth) {
  auto right = Record(Base(), RightBend(), RightLeg());
  auto left = Record(LeftLeg(), LeftBend(), Base());
  ASSERT_EQ(right->ComputeFacesForAngles({right.get(), left.get()}), S_OK);
  QRVListPtrQRVFace angleFaces;
  right->GetAnglesFaces(angleFaces);
  ASSERT_EQ(angleFaces.Size(), 3);
  EXPECT_EQ(angleFaces[1], RightBend());
  EXPECT_EQ(angleFaces[2], Base()) << "the wall they share";
  EXPECT_EQ(angleFaces[3], LeftBend());
  for (double before : {0.0, 7.0}) {
    double angle = before;
    EXPECT_TRUE(right->GetAngleOnFace(angle));
    EXPECT_NEAR(angle, Pi, 1e-9) << "starting from " << before;
  }
}

// Two bends with the base between them do not touch; a record of the base touches both.
TEST_F(UChannel, OnlyRecordsWhoseFacesBorderEachOtherAreNeighbours) {
  auto right = Record(Base(), RightBend(), RightLeg());
  auto left = Record(LeftLeg(), LeftBend(), Base());
  QRVSmFoldUnfoldParamFace base(LeftLeg(), Base(), k, 0, QRVListPtrQRVCell{Base()},
                                QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  base.SetConfig(configuration.Get());
  EXPECT_FALSE(right->IsNeighborFace(left.get(), part.Folded()));
  EXPECT_FALSE(left->IsNeighborFace(right.get(), part.Folded()));
  EXPECT_TRUE(right->IsNeighborFace(&base, part.Folded()));
  EXPECT_TRUE(base.IsNeighborFace(left.get(), part.Folded()));
  EXPECT_FALSE(right->IsNeighborFace(nullptr, part.Folded()));
  // The records whose faces to transform hold a cell, once per record.
  QRVListPtrQRVSmFoldUnfoldParamFace records;
  QRVListPtrQRVCell cells;
  ASSERT_EQ(QRVSmFoldUnfoldParamFace::GetTransformedUnfoldFaces(
                {right.get(), left.get(), &base}, {LeftBend(), RightLeg(), RightBend()}, records, cells),
            S_OK);
  EXPECT_EQ(records, (QRVListPtrQRVSmFoldUnfoldParamFace{left.get(), right.get()}));
  EXPECT_EQ(cells, (QRVListPtrQRVCell{LeftBend(), RightBend()}));
}

TEST(ParamFaceList, RemoveListDeletesEveryRecordAndEmptiesTheList) {
  QRVListPtrQRVSmFoldUnfoldParamFace records{new QRVSmFoldUnfoldParamFace, nullptr,
                                             new QRVSmFoldUnfoldParamFace};
  QRVSmFoldUnfoldParamFace::RemoveList(records);
  EXPECT_TRUE(records.IsEmpty());
  QRVSmFoldUnfoldParamFace::RemoveList(records);
  EXPECT_TRUE(records.IsEmpty());
}

}  // namespace
