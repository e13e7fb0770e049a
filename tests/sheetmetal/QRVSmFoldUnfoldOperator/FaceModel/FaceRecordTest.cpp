// The face record on its own, and the records of a flat bend drawn in the flat pattern of the plate
// 100 x 50 x 2 at x = 60 (R = 4, the standard K factor): its folded bend and its flat zone.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVISmParameter.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmSoftwareModifications.h"

namespace {

using Face = QRVSmFoldUnfoldFace;

TEST(FaceRecord, ModeBitsAreTestedForAnyOfThemAndNamedInTheirOrder) {
  Face face;
  face.SetFoldUnfoldMode(Face::RemoveFaceBit);
  // 34 is 2 + 32 and the record holds just the Remove Face bit, 2, so one shared bit is enough for
  // a match. A test for all the bits would fail here, because 32 is not set.
  EXPECT_TRUE(face.IsFoldUnfoldMode(34)) << "any of the bits, not all";
  EXPECT_FALSE(face.IsFoldUnfoldMode(Face::RuledSurfaceBit | Face::BothDirectionBit));
  const struct {
    std::uint16_t bits;
    const char* text;
  } names[] = {
      {0, "Fold Unfold Mode : Not Defined"},
      {6, "Fold Unfold Mode : Remove Face | Both Direction"},
      {1 | 8 | 16 | 32,
       "Fold Unfold Mode : Ruled Surface | Computed Angle | Fold KFactor | Remove Face No Propagation"},
  };
  for (const auto& n : names) EXPECT_EQ(Face::GetFoldModeTypeMessage(n.bits), n.text);
  EXPECT_EQ(Face::GetFoldModeMessage(0), "Fold Type : Normal");
  EXPECT_EQ(Face::GetFoldModeMessage(1), "Fold Type : Fix Radius");
  EXPECT_EQ(Face::GetFoldModeMessage(2), "Fold Type : Move Radius");
  // A mode without a name still gets the prefix, followed by nothing, so a caller cannot take a
  // non-empty message as proof of a valid mode.
  EXPECT_EQ(Face::GetFoldModeMessage(7), "Fold Type : ");
}

TEST(FaceRecord, AFoldModeOutsideFixAndMoveRadiusIsStreamedAsNormal) {
  for (const int mode : {0, 1, 2, 3, -1}) {
    QRVKBWStream stream;
    Face::StreamFoldMode(stream, mode);
    QRVKBWStream reader(stream.GetBytes());
    // Modes 1 and 2 survive the round trip, while 3 and -1 come back as 0. A reader therefore does
    // not get a value outside 0 to 2 from a stream written this way.
    EXPECT_EQ(Face::UnStreamFoldMode(reader), mode == 1 || mode == 2 ? mode : 0) << mode;
  }
}

TEST(FaceRecord, AFaceWithoutGeometryAnswersTheDefaultsOfAnObjectWithoutFactory) {
  QRVSmFoldUnfoldParamFace record;
  EXPECT_TRUE(record.IsATypeOf("QRVSmFoldUnfoldParamFace"));
  EXPECT_TRUE(record.IsATypeOf("QRVSmFoldUnfoldFace"));
  EXPECT_TRUE(record.IsATypeOf("QRVSmFoldUnfoldObject"));
  EXPECT_FALSE(record.IsATypeOf("QRVSmFoldUnfoldDisconnectFace"));
  EXPECT_EQ(record.GetSide(), Face::NoSide);
  EXPECT_FALSE(record.IsFaceToFold());
  EXPECT_FALSE(record.IsFaceToUnfold());
  // With t = 2 the result 2 = (1 - 0) * 2 also shows that a record made without arguments holds K
  // = 0.
  EXPECT_NEAR(record.GetNeutralLength(2), 2, 1e-12) << "side 0 measures as an external face, (1 - K) t";
  // Starts at 0 so that the -1 checked below can only come from the failing call: GetFlatLength
  // writes its output even when it returns E_FAIL.
  double length = 0;
  EXPECT_EQ(record.GetFlatLength(2, length), E_FAIL);
  EXPECT_EQ(length, -1.0);
  // The direct makers refuse an angle that is not above the resolution, whatever the factory.
  QRVIMapTransformation_var map;
  const HRESULT code = record.CreateCylindricalTransfo(nullptr, QRVMathAxis(), 0, 1, map);
  ASSERT_TRUE(FAILED(code));
  // The HRESULT is the key to the error object, so it is kept in a variable instead of being
  // checked inline. The pointer is asserted before its message key is read, as a null one would
  // end the whole run.
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0702");
  EXPECT_FALSE(map);
  EXPECT_EQ(record.CreateConicalTransfo(nullptr, QRVMathAxis(), 1, 0.5, 0.5, map), E_FAIL);
}

TEST(FaceRecord, TheSkinSideOfAFaceStreamIsKeptWhenTheStreamHoldsNeitherSkin) {
  const QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  Face written;
  written.SetSkinSide(QRVSmTopFace);
  written.SetFoldUnfoldMode(Face::FoldKFactorBit);
  QRVKBWStream stream;
  written.Stream(stream);
  // A copy of the written bytes, patched below and then read by two more records, so the later
  // checks depend on the layout that Stream gives them.
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  Face read;
  QRVKBWStream reader(bytes);
  read.UnStream(reader, factory.Get(), nullptr, 6);
  EXPECT_EQ(read.GetSkinSide(), QRVSmTopFace);
  EXPECT_EQ(read.GetFoldUnfoldMode(), Face::FoldKFactorBit);
  // The tag takes bytes 0 to 3 and the short bytes 4 and 5. Clearing both bytes gives 0 whatever
  // the byte order, and 0 is neither skin.
  bytes[4] = bytes[5] = 0;  // the skin side short after the face's tag
  Face kept;
  kept.SetSkinSide(QRVSmTopFace);
  QRVKBWStream zero(bytes);
  kept.UnStream(zero, factory.Get(), nullptr, 6);
  EXPECT_EQ(kept.GetSkinSide(), QRVSmTopFace);
  // A record of version 5 has no mode bits.
  Face older;
  // Set beforehand so that the 0 expected below proves a reset. The bytes still carry
  // FoldKFactorBit, but reading them as version 5 neither takes that bit nor keeps the old one.
  older.SetFoldUnfoldMode(Face::RemoveFaceBit);
  QRVKBWStream old(bytes);
  older.UnStream(old, factory.Get(), nullptr, 5);
  EXPECT_EQ(older.GetFoldUnfoldMode(), 0);
}

// The plate with its bend at x = 60 of the flat pattern, across the full width of 50. The K factor
// is read from the part after the last update, so the records measure with the value the part
// itself uses.
class FlatBendPlate : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.FlatBend({.at = 60, .length = 50, .drawnFlat = true}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  }
  double k = 0;
};

TEST_F(FlatBendPlate, TheFoldedBendAndItsFlatZoneAnswerTheSameFlatLength) {
  // The folded bend's faces: the cylinders of the folded result, on either skin.
  int found = 0;
  for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || !dynamic_cast<QRVCylinder*>(face->GetSurface())) continue;
    // Preset because the result of GetFaceType is not checked: a cylinder that gets no type stays
    // at QRVSmNoFaceType and is skipped.
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmNoFaceType) continue;
    ++found;
    QRVSmFoldUnfoldParamFace record(nullptr, face, k, 90, QRVListPtrQRVCell{face}, Face::NoSide, nullptr);
    record.SetSkinSide(type);
    // The record is built with NoSide, so the side comes from its own GetSide and is stored before
    // any length is asked for. The side decides whether the neutral fibre is measured inwards from
    // the outer radius or outwards from the inner one.
    record.SetFaceSide(record.GetSide());
    QRVListPtrQRVCell first, second;
    ASSERT_EQ(record.GetSupportsOnSkin(part.Folded(), first, second), S_OK);
    EXPECT_EQ(first.Size(), 1) << "the walls come from the bend's own edges";
    EXPECT_EQ(second.Size(), 1);
    double length = 0;
    ASSERT_EQ(record.GetFlatLength(2, length), S_OK);
    // Both skins must give one length. The inner cylinder has radius 4 and the outer one 6; with K
    // about 0.4005 the neutral radius is 4 + 0.4005 * 2 = 4.801 or 6 - 0.5995 * 2 = 4.801, and a
    // quarter turn of it is 7.5414.
    EXPECT_NEAR(length, 7.541440, 1e-6);
  }
  // Without this count the test would pass even if the loop had skipped every face.
  EXPECT_EQ(found, 2);

  QRVFace* zone = part.FaceAt(QRVFlatView, {60, 25, 0});
  QRVSmFoldUnfoldParamFace strip(part.FaceAt(QRVFlatView, {30, 25, 0}), zone, k, 90, QRVListPtrQRVCell{zone},
                                 Face::ExternalSide, nullptr);
  // The zone is planar and has no radius to measure. Its supports are the wall faces on either
  // side, picked at x = 30 and x = 80, well clear of the strip from 56.23 to 63.77.
  strip.SetSupportFaces1({part.FaceAt(QRVFlatView, {30, 25, 0})});
  strip.SetSupportFaces2({part.FaceAt(QRVFlatView, {80, 25, 0})});
  double length = 0;
  ASSERT_EQ(strip.GetPlanarFlatLength(length), S_OK);
  EXPECT_NEAR(length, 7.541440, 1e-6);
  // The strip is centred on the drawn position: 60 - 7.541440 / 2 = 56.229280.
  EXPECT_NEAR(zone->GetBoundingBox().GetLow().GetX(), 56.229280, 1e-5);
}

}  // namespace

namespace {

// From release-20 level 264 the double shape of a fold is no longer stored apart; below it, it is stored
// while the double shape is on and the configuration predates the improvement of R19 SP2.
TEST(FaceRecord, TheDoubleShapeIsStoredApartOnlyBelowLevel264AndWhileItIsOn) {
  // Each row differs from the stored one, level 263 with the switch on and improvement 0, by a
  // single value. The row at level 223 shows a lower bound as well: there the double shape is not
  // stored, although the switch is on.
  const struct {
    short level;
    bool switchOn;
    short improvement;
    bool stored;
  } cases[] = {
      {400, true, 0, false},  {264, true, 0, false}, {263, true, 0, true},
      {263, false, 0, false}, {223, true, 0, false}, {263, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.switchOn ? ", switch on" : "")
                                    << ", improvement " << c.improvement);
    // A new configuration for each row, so that no level set for an earlier row carries over.
    const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
    configuration->SetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2.GetGuid(), c.improvement);
    QRVSheetMetal::SetActive("QRVZLPFoldUnfoldImprovement", c.switchOn);
    Face face;
    face.SetConfig(configuration.Get());
    EXPECT_EQ(face.IsNeedDoubleShapeStoreConfig() != 0, c.stored);
  }
  // The switch is static and outlives the test, so it is turned off again for the tests that
  // follow. The loop uses EXPECT only; a failing ASSERT there would return before this line.
  QRVSheetMetal::SetActive("QRVZLPFoldUnfoldImprovement", false);
}

}  // namespace

namespace {

// The toolbox that the records' subclasses use.
class Toolbox : public QRVSmFoldUnfoldFace {
 public:
  using QRVSmFoldUnfoldFace::QRVSmFoldUnfoldFace;
  using QRVSmFoldUnfoldObject::GetCloserFace;
  using QRVSmFoldUnfoldObject::GetEdgeTangentes;
  using QRVSmFoldUnfoldObject::GetResolution;
  using QRVSmFoldUnfoldObject::IsDirParallel;
  using QRVSmFoldUnfoldObject::IsLine;
  using QRVSmFoldUnfoldObject::IsParallel;
  using QRVSmFoldUnfoldObject::StreamCells;
  using QRVSmFoldUnfoldObject::UnStreamCells;
};

TEST(FaceRecord, TheToolboxTestsDirectionsAndReadsCellListsWithoutAFactory) {
  const Toolbox tools;
  EXPECT_EQ(tools.GetResolution(0), 0.0001) << "no face, no factory";
  const QRVMathVector x(1, 0, 0);
  EXPECT_TRUE(tools.IsParallel(x, -x));
  EXPECT_FALSE(tools.IsDirParallel(x, -x));
  EXPECT_TRUE(tools.IsDirParallel(x, x));
  EXPECT_TRUE(tools.IsLine({0, 0, 0}, x, {5, 0, 0}, x)) << "the second line lies ahead on the first";
  EXPECT_FALSE(tools.IsLine({0, 0, 0}, x, {-5, 0, 0}, x));
  EXPECT_FALSE(tools.GetCloserFace(nullptr, {}));

  QRVKBWStream stream;
  Toolbox::StreamCells(stream, {});
  Toolbox::StreamCells(stream, QRVListPtrQRVCell{nullptr});
  QRVKBWStream reader(stream.GetBytes());
  // Filled beforehand, so that an empty list after the first read shows that reading replaces the
  // old entries and does not append to them.
  QRVListPtrQRVCell cells = {nullptr, nullptr};
  Toolbox::UnStreamCells(reader, nullptr, cells);
  EXPECT_TRUE(cells.IsEmpty()) << "a count of 0";
  // The same reader goes on to the second list, a count of 1 and a tag of 0, so the reads must
  // follow the order of the writes.
  Toolbox::UnStreamCells(reader, nullptr, cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{nullptr})) << "a tag of 0 is a null entry";
  QRVKBWStream huge;
  // A count of 1000 with no entries behind it: the read has to throw instead of returning a partly
  // filled list.
  huge.WriteULong(1000);
  QRVKBWStream hugeReader(huge.GetBytes());
  EXPECT_THROW(Toolbox::UnStreamCells(hugeReader, nullptr, cells), QRVException);
}

TEST_F(FlatBendPlate, AnEdgeIsReadBackwardsForTheOrientationMinusOne) {
  const Toolbox tools;
  QRVEdge* edge = nullptr;
  // The loop does not stop at the first match, so the last edge longer than 1 is used. Any such
  // edge will do, since it is compared only with itself.
  for (QRVCell* cell : part.Flat()->GetAllCells(1))
    if (auto* candidate = dynamic_cast<QRVEdge*>(cell); candidate && candidate->GetLength() > 1)
      edge = candidate;
  ASSERT_TRUE(edge);
  QRVMathPoint p1, p2, q1, q2;
  QRVMathVector d1, d2, e1, e2;
  ASSERT_EQ(tools.GetEdgeTangentes(edge, 1, p1, d1, p2, d2), S_OK);
  ASSERT_EQ(tools.GetEdgeTangentes(edge, -1, q1, e1, q2, e2), S_OK);
  EXPECT_NEAR(p1.DistanceTo(q2), 0, 1e-12);
  EXPECT_NEAR(p2.DistanceTo(q1), 0, 1e-12);
  // Read backwards, the ends change places and each tangent turns round. A line from x = 0 to x =
  // 100 gives +x at 0 first, and with -1 it gives -x at 100 first.
  EXPECT_NEAR((d1 + e2).Norm(), 0, 1e-12);
  EXPECT_NEAR((d2 + e1).Norm(), 0, 1e-12);
  EXPECT_EQ(tools.GetEdgeTangentes(edge, 2, q1, e1, q2, e2), E_FAIL);
  QRVFace* zone = part.FaceAt(QRVFlatView, {60, 25, 0});
  QRVFace* far = part.FaceAt(QRVFlatView, {80, 25, 0});
  // Despite its name, this is the closer face. From the middle of the strip at 60, the middle of
  // the wall from 63.77 to 100 is about 21.9 away, that of the wall from 0 to 56.23 about 31.9.
  EXPECT_EQ(tools.GetCloserFace(zone, {part.FaceAt(QRVFlatView, {30, 25, 0}), far}), far);
}

}  // namespace
