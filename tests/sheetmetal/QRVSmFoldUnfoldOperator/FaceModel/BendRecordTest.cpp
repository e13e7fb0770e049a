// The record of a bend, on the bracket: a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100,
// bent up 90 degrees with R = 4 and the standard K factor. Its bend turns about the line x = 100, z = 6:
// the outer face on the bottom skin (radius 6), the inner face on the top skin (radius 4); flat, it is
// the strip 100 <= x <= 100 + L with L = (R + K t) pi / 2.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVISmParameter.h"
#include "QRVKBWOutput.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldParamFace.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The -1 is what the caller gets back if GetKFactor leaves its argument untouched. No real K
// factor is negative, so the comparisons with expected lengths would then fail visibly.
double KFactorOf(const SheetPart& part) {
  double k = -1;
  QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  return k;
}

// The record of a face of the folded bend, taken on that face's own skin, with the wall's face of that
// skin as reference and the wall's and the leg's faces as supports.
struct BendRecord {
  // Declared before the record on purpose: members are destroyed in reverse order, so the
  // configuration whose pointer the record receives outlives the record.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVSmFoldUnfoldParamFace record;

  // The bend face is passed twice, as the face of the record and as the single face to transform.
  // The angle is in degrees, while the maps made from the record report radians.
  BendRecord(QRVFace* reference, QRVFace* bend, QRVFace* leg, double k, double angle, QRVSmFaceType skin,
             QRVSmFoldUnfoldFace::FaceSide side)
      : record(reference, bend, k, angle, QRVListPtrQRVCell{bend}, side, nullptr) {
    record.SetConfig(configuration.Get());
    record.SetSkinSide(skin);
    // The reference doubles as the first support, so a test that needs a reference which is not a
    // wall of the bend must call SetSupportFaces1 again afterwards.
    record.SetSupportFaces1({reference});
    record.SetSupportFaces2({leg});
  }
};

class Bracket : public testing::Test {
 protected:
  // A new plate is made for each test, since the framework constructs the fixture anew; a test may
  // therefore rebuild or damage its part without affecting the others. The thickness given here
  // has to agree with t below.
  SheetPart part = Plate({100, 50, 2});
  double k = 0;
  double t = 2;

  // Kept as a void function because the ASSERT macros return from the function they stand in. A
  // fatal failure here, called from SetUp, makes the framework skip the test body. It adds a
  // flange, so a test that wants another radius changes the part and updates it instead of calling
  // Build again.
  void Build(double radius) {
    part.WithRadius(radius);
    ASSERT_EQ(part.Update(), "");
    // The point (100, 25, 0) lies in the middle of the bottom edge at x = 100 and picks that edge.
    // The plate has to be updated first, so that the edge exists to be found.
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
    // Read after the flange is built, and to be read again whenever the radius changes, because
    // the factor depends on the radius.
    k = KFactorOf(part);
  }
  void SetUp() override { Build(4); }

  // The face is looked up by a point on it at the time of the call. Pick points well inside a
  // face, and look faces up again after an Update instead of keeping earlier pointers.
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVFace* Flat(const QRVMathPoint& point) const { return part.FaceAt(QRVFlatView, point); }

  // The bend's outer face (bottom skin) and inner face (top skin) at their middle.
  QRVFace* Outer(double r = 4) const {
    // The axis is at height r + 2 and the outer radius is r + 2, so the point halfway round is 45
    // degrees from the bottom. For r = 4 that is x = 100 + 6 * 0.7071 = 104.243 and z = 6 - 4.243
    // = 1.757.
    return Folded({100 + (r + 2) * std::sin(Pi / 4), 25, r + 2 - (r + 2) * std::cos(Pi / 4)});
  }
  QRVFace* Inner(double r = 4) const {
    // Same axis height as for the outer face, but the smaller radius r: for r = 4 the point is x =
    // 102.828, z = 6 - 2.828 = 3.172.
    return Folded({100 + r * std::sin(Pi / 4), 25, r + 2 - r * std::cos(Pi / 4)});
  }

  QRVIMapFactory_var Maps() const { return QRVCreateMapContainer(part.Folded()->GetFactory()); }
};

// The point is evaluated once into p_, so an expression that computes a motion is not run three
// times. The checks are non-fatal, so one failure still reports the other coordinates, and the
// do/while makes the macro a single statement that is safe after an if.
#define EXPECT_POINT(actual, x, y, z)             \
  do {                                            \
    const QRVMathPoint p_ = (actual);             \
    EXPECT_NEAR(p_.GetX(), (x), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetY(), (y), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-6) << #actual; \
  } while (0)

TEST_F(Bracket, TheFoldedBendIsARecordOfItsRadiusLengthsSideAndWallsOnEitherSkin) {
  EXPECT_NEAR(k * t, 0.801030, 1e-6) << "the standard K factor of t = 2, R = 4";
  // The same bend is described from both skins. The wall and leg faces must come from the skin of
  // the bend face: x = 106 and z = 0 belong to the outer face, x = 104 and z = 2 to the inner one.
  const struct {
    QRVFace* bend;
    QRVFace* wall;
    QRVFace* leg;
    QRVSmFaceType skin;
    QRVSmFoldUnfoldFace::FaceSide side;
    // Distance from the record's own face to the neutral fibre. With k t = 0.80103 it is 2 -
    // 0.80103 = 1.19897 going inwards from the outer face and 0.80103 going outwards from the
    // inner face; both end at radius 4.80103.
    double neutral;
  } cases[] = {
      {Outer(), Folded({50, 25, 0}), Folded({106, 25, 20}), QRVSmBottomFace,
       QRVSmFoldUnfoldFace::ExternalSide, (1 - k) * t},
      {Inner(), Folded({50, 25, 2}), Folded({104, 25, 20}), QRVSmTopFace, QRVSmFoldUnfoldFace::InternalSide,
       k * t},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin == QRVSmBottomFace ? "outer face" : "inner face");
    ASSERT_TRUE(c.bend && c.wall && c.leg);
    BendRecord bend(c.wall, c.bend, c.leg, k, 90, c.skin, c.side);
    const QRVSmFoldUnfoldParamFace& record = bend.record;
    EXPECT_EQ(record.GetSide(), c.side);
    EXPECT_TRUE(record.IsFaceToUnfold());
    EXPECT_TRUE(record.IsCylindrical());
    double radius = 0;
    QRVFace* larger = nullptr;
    // The radius returned is the inner one for both cases, even when the record sits on the outer
    // face of radius 6. The optional second argument receives the face with the larger radius.
    ASSERT_TRUE(record.GetRadius(radius, &larger));
    EXPECT_NEAR(radius, 4, 1e-6);
    EXPECT_EQ(larger, Outer()) << "the outer face carries the larger radius";
    double length = 0;
    ASSERT_EQ(record.GetFlatLength(t, length), S_OK);
    // Independent of the skin: (4 + 0.80103) * pi / 2 = 7.541440.
    EXPECT_NEAR(length, 7.541440, 1e-6);
    EXPECT_NEAR(record.GetNeutralLength(t), c.neutral, 1e-9);
    QRVFace* local = nullptr;
    // The reference face is itself a wall of the bend on this skin, so the local reference is that
    // same face.
    ASSERT_EQ(record.GetLocalRef(part.Folded(), local), S_OK);
    EXPECT_EQ(local, c.wall);
    QRVListPtrQRVCell first, second;
    ASSERT_EQ(record.GetSupportsOnSkin(part.Folded(), first, second), S_OK);
    EXPECT_EQ(first, (QRVListPtrQRVCell{c.wall}));
    EXPECT_EQ(second, (QRVListPtrQRVCell{c.leg}));
  }
}

TEST_F(Bracket, TheBendsMapUnrollsTheLegIntoTheFlatViewAndLeavesTheWall) {
  const struct {
    QRVFace* bend;
    QRVFace* wall;
    QRVFace* leg;
    QRVSmFaceType skin;
    QRVSmFoldUnfoldFace::FaceSide side;
    // A point on the free edge of the leg, on the skin of the case. The bend ends at z = 6 and the
    // leg runs 30 further, hence z = 36.
    QRVMathPoint free;
    double z;
  } cases[] = {
      {Outer(),
       Folded({50, 25, 0}),
       Folded({106, 25, 20}),
       QRVSmBottomFace,
       QRVSmFoldUnfoldFace::ExternalSide,
       {106, 10, 36},
       0},
      {Inner(),
       Folded({50, 25, 2}),
       Folded({104, 25, 20}),
       QRVSmTopFace,
       QRVSmFoldUnfoldFace::InternalSide,
       {104, 10, 36},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    BendRecord bend(c.wall, c.bend, c.leg, k, 90, c.skin, c.side);
    QRVIMapTransformation_var map;
    ASSERT_EQ(bend.record.CreateTransfo(Maps(), t, map), S_OK);
    // The assignment asks the map for its cylindrical interface and leaves the variable null if
    // there is none, which is why it is checked before use.
    const QRVIMapCylindric_var cylinder = map;
    ASSERT_TRUE(cylinder) << "a cylindrical bend gets a cylindrical map";
    EXPECT_NEAR(cylinder->GetAngle(), Pi / 2, 1e-9);
    EXPECT_NEAR(cylinder->GetFlatLength(), 7.541440, 1e-6);
    // The exit motion carries what lies beyond the bend. The free edge lands at x = 100 + 7.541440
    // + 30 = 137.541440, y is unchanged, and z returns to the height of the skin, 0 or 2.
    EXPECT_POINT(cylinder->GetExitMotion() * c.free, 137.541440, 10, c.z);
    // The placement acts on the side of the wall and must be the identity there, so a wall point
    // comes back where it was.
    EXPECT_POINT(cylinder->GetPlacement() * QRVMathPoint(50, 10, c.z), 50, 10, c.z);
  }
}

TEST_F(Bracket, TheBendRecordComesBackFromItsReplayStreamAsItWasWritten) {
  BendRecord bend(Folded({50, 25, 0}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  QRVSmFoldUnfoldParamFace& written = bend.record;
  // These settings are given before writing so that the comparison covers the optional state of
  // the record as well as what the constructor takes.
  written.SetNaturalAngle(90);
  written.SetGeometryType(QRVSmFoldUnfoldFace::RuledSurfaceGeometry);
  written.SetFoldMode(QRVSmFoldUnfoldFace::MoveRadiusMode);
  written.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit | QRVSmFoldUnfoldFace::FoldKFactorBit);
  written.SetFoldKFactor(0.5);
  written.SetFullUnfoldFlangeMode(1);
  written.SetReverseSkinInBuild(1);
  // The flat body is a reference to an object of the part. After reading, the same pointer is
  // expected, not a copy.
  written.SetRefFlatBody(part.Flat());
  QRVKBWStream stream;
  written.Stream(stream);

  QRVSmFoldUnfoldParamFace read;
  QRVKBWStream reader(stream.GetBytes());
  // The tags in the stream are resolved to cells through the factory, so it has to be the one that
  // owns the cells written.
  read.UnStream(reader, part.Folded()->GetFactory(), bend.configuration.Get(), 8);
  // Reading and writing must consume the same fields in the same order. A field added to one side
  // alone shifts the position, even where the values that follow happen to look right.
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size()) << "the whole record is read";
  EXPECT_EQ(read.GetFace(), written.GetFace());
  EXPECT_EQ(read.GetRefFace(), written.GetRefFace());
  EXPECT_EQ(read.GetSkinSide(), QRVSmBottomFace);
  EXPECT_EQ(read.GetFoldUnfoldMode(), written.GetFoldUnfoldMode());
  // Compared exactly, without a tolerance: the stream has to give back the same double.
  EXPECT_EQ(read.GetKFactor(), k);
  EXPECT_EQ(read.GetAngle(), 90);
  EXPECT_EQ(read.GetNaturalAngle(), 90);
  EXPECT_EQ(read.GetGeometryType(), QRVSmFoldUnfoldFace::RuledSurfaceGeometry);
  EXPECT_EQ(read.GetFoldMode(), QRVSmFoldUnfoldFace::MoveRadiusMode);
  EXPECT_EQ(read.GetFaceSide(), QRVSmFoldUnfoldFace::ExternalSide);
  EXPECT_EQ(read.GetFoldKFactor(), 0.5);
  EXPECT_TRUE(read.GetFullUnfoldFlangeMode());
  EXPECT_TRUE(read.GetReverseSkinInBuild());
  EXPECT_EQ(read.GetRefFlatBody(), part.Flat());
  QRVListPtrQRVCell a, b;
  // The comma runs two calls, filling a from the record read and b from the record written; the
  // supports below are compared in the same way.
  read.GetFacesToTransform(a), written.GetFacesToTransform(b);
  EXPECT_EQ(a, b);
  read.GetSupportFaces1(a), written.GetSupportFaces1(b);
  EXPECT_EQ(a, b);
  read.GetSupportFaces2(a), written.GetSupportFaces2(b);
  EXPECT_EQ(a, b);
  double length = 0;
  // Computing the length from the record read shows that its face, K factor and angle work
  // together and do not merely compare equal one by one.
  ASSERT_EQ(read.GetFlatLength(t, length), S_OK);
  EXPECT_NEAR(length, 7.541440, 1e-6);

  std::ostringstream text;
  QRVKBWOutput output(text);
  read.KBWDump(output);
  // The lines are looked up as substrings, so their order and the values printed after the labels
  // are not fixed by this test.
  for (const char* line :
       {"---- Dump Fold Unfold Face ---- ", "Fold Unfold Mode : Remove Face | Fold KFactor", "Ref Face",
        "KFactor", "Angle In Deg", "Geometry Type : RuledSurface", "Fold Type : Move Radius", "Supports 1",
        "Face Side : External", "Reverse Skin In Build", "---- End Dump Fold Unfold Face ---- "})
    EXPECT_NE(text.str().find(line), std::string::npos) << line;

  // One record alone touches no other: it finds no faces for its angle.
  QRVListPtrQRVSmFoldUnfoldParamFace alone{&read};
  EXPECT_EQ(read.ComputeFacesForAngles(alone), E_FAIL);
  QRVListPtrQRVFace angleFaces;
  read.GetAnglesFaces(angleFaces);
  EXPECT_TRUE(angleFaces.IsEmpty());
}

TEST_F(Bracket, ABendRecordWhoseTagsNameCellsOfTheWrongKindOrTooManyCellsFailsToLoad) {
  BendRecord bend(Folded({50, 25, 0}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  QRVKBWStream stream;
  bend.record.Stream(stream);
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  QRVGeoFactory* factory = part.Folded()->GetFactory();
  // The bytes are taken by value and moved into the reader, so a load does not alter the caller's
  // buffer, and the record being read is a new one for each load.
  const auto load = [&](std::vector<std::uint8_t> data) {
    QRVSmFoldUnfoldParamFace read;
    QRVKBWStream reader(std::move(data));
    read.UnStream(reader, factory, bend.configuration.Get(), 8);
  };
  // The untouched bytes must load first. Otherwise the exceptions expected below could come from
  // something other than the bytes that were changed.
  ASSERT_NO_THROW(load(bytes));
  // The face's tag comes first; an edge's tag there is not a face.
  const std::uint32_t edgeTag = part.Folded()->GetAllCells(1)[1]->GetPersistentTag();
  std::vector<std::uint8_t> wrongKind = bytes;
  // Writes the tag with its lowest byte first: a tag 0x01020304 would be stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) wrongKind[i] = static_cast<std::uint8_t>(edgeTag >> (8 * i));
  EXPECT_THROW(load(wrongKind), QRVException);
  // The reference face's tag (4 bytes), two doubles, then the count of the faces to transform.
  std::vector<std::uint8_t> hugeCount = bytes;
  QRVKBWStream faceOnly;
  // The qualified call runs the base class version, so the stream holds the base part of the
  // record alone and its size tells where the derived fields begin.
  bend.record.QRVSmFoldUnfoldFace::Stream(faceOnly);
  // Base part, plus 4 for the reference tag, plus 2 * 8 for the doubles. This offset follows the
  // order of the fields in Stream and must be adapted if a field is inserted before the count.
  const std::size_t count = faceOnly.GetBytes().size() + 4 + 16;
  // Four bytes of 0xff make the count 0xffffffff, far more cells than the stream can hold; loading
  // has to refuse it.
  for (int i = 0; i < 4; ++i) hugeCount[count + i] = 0xff;
  EXPECT_THROW(load(hugeCount), QRVException);
}

TEST_F(Bracket, TheFlatStripIsAFaceToFoldAsLongAsTheDistanceBetweenItsTwoWalls) {
  // The middle of the strip: 100 + 7.541440 / 2 = 103.77072.
  QRVFace* strip = Flat({103.77072, 25, 0});
  QRVFace* wall = Flat({50, 25, 0});
  QRVFace* leg = Flat({120, 25, 0});
  ASSERT_TRUE(strip && wall && leg);
  BendRecord bend(wall, strip, leg, k, 90, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide);
  EXPECT_TRUE(bend.record.IsFaceToFold());
  double length = 0;
  // Measures the distance between the lines shared with the two walls, from 100 to 107.541440. It
  // needs neither the thickness nor the K factor.
  ASSERT_EQ(bend.record.GetPlanarFlatLength(length), S_OK);
  EXPECT_NEAR(length, 7.541440, 1e-6);
  ASSERT_EQ(bend.record.GetFlatLength(t, length), S_OK);
  EXPECT_NEAR(length, 7.541440, 1e-6);

  // Without walls, the strip's own loop gives the line opposite its edge on the wall, and the radius it
  // gets folded by 90 degrees is the bracket's.
  const QRVListPtrQRVCell onWall = QRVCell::GetCommonCells(strip, wall, 1);
  QRVMathVector across, d1, d2;
  QRVMathPoint p1, p2;
  // Success is the value 0 here. The second list is empty, so the opposite line has to be found
  // from the strip itself.
  ASSERT_EQ(bend.record.GetSkinPlaneFaceFlatLength(onWall, {}, length, across, p1, d1, p2, d2), 0);
  EXPECT_NEAR(length, 7.541440, 1e-6);
  // The direction may point to either side of the strip, so its sign is left open and the test
  // asks that it run along x.
  EXPECT_NEAR(std::abs(across.GetX()), 1, 1e-9);
  double radius = 0;
  // The inverse of the flat length: 7.541440 / (pi / 2) - 0.80103 = 4. The negative angle gives
  // the same positive radius.
  ASSERT_EQ(bend.record.GetSkinPlaneFaceRadius(t, -90, onWall, {}, radius), S_OK);
  EXPECT_NEAR(radius, 4, 1e-6);
  // At angle 0 no radius follows from a length, since it would mean dividing by zero, so the call
  // has to fail.
  EXPECT_EQ(bend.record.GetSkinPlaneFaceRadius(t, 0, onWall, {}, radius), E_FAIL);

  // A wall that is missing, or that does not touch the strip, gives no line to measure from.
  const struct {
    const char* what;
    QRVListPtrQRVCell first, second;
  } missing[] = {
      {"no first wall", {}, {leg}},
      {"no second wall", {wall}, {}},
      {"a first wall away from the strip", {Folded({50, 25, 0})}, {leg}},
      {"a second wall away from the strip", {wall}, {Folded({106, 25, 20})}},
  };
  for (const auto& m : missing) {
    SCOPED_TRACE(m.what);
    bend.record.SetSupportFaces1(m.first);
    bend.record.SetSupportFaces2(m.second);
    // Starts from an impossible value, so the 0 expected afterwards must have been written by the
    // failing call itself.
    length = -5;
    EXPECT_EQ(bend.record.GetPlanarFlatLength(length), E_FAIL);
    EXPECT_EQ(length, 0);
  }
}

TEST_F(Bracket, ReferenceFacesMustLieInOnePlaneUnlessTheFoldRemovesFaces) {
  BendRecord bend(Folded({50, 25, 0}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  QRVFace* wall = Folded({50, 25, 0});
  QRVFace* leg = Folded({106, 25, 20});
  EXPECT_EQ(bend.record.CheckRefFaces({wall}), S_OK);
  EXPECT_EQ(bend.record.CheckRefFaces({}), E_FAIL);
  // The wall lies in z = 0 and the leg in x = 106. The code returned is also the key by which the
  // error and its message are fetched.
  const HRESULT code = bend.record.CheckRefFaces({wall, leg});
  ASSERT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0716");
  // The wall's top face is parallel to it but a thickness away.
  EXPECT_TRUE(FAILED(bend.record.CheckRefFaces({wall, Folded({50, 25, 2})})));
  // With this bit set, the pair rejected above is accepted on the same record, so the planarity
  // rule depends on the mode and not on the faces alone.
  bend.record.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit);
  EXPECT_EQ(bend.record.CheckRefFaces({wall, leg}), S_OK);
}

TEST_F(Bracket, AReferenceFaceWithNoWallOfTheBendOnTheSkinHoldsNothing) {
  // The wall's end face x = 0 is on neither skin.
  BendRecord bend(Folded({0, 25, 1}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  // The constructor took the end face as first support; the real wall replaces it, so the
  // reference alone is wrong.
  bend.record.SetSupportFaces1({Folded({50, 25, 0})});
  QRVFace* local = nullptr;
  const HRESULT code = bend.record.GetLocalRef(part.Folded(), local);
  ASSERT_TRUE(FAILED(code));
  EXPECT_FALSE(local);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0706");
  // The caller's retry: among the faces given, the first that is a wall of the bend.
  QRVFace* reference = nullptr;
  // The end face is listed first and must be passed over: the choice goes by being a wall of the
  // bend, not by position in the list.
  ASSERT_EQ(bend.record.GetReference(part.Folded(), {Folded({0, 25, 1}), Folded({50, 25, 0})}, reference),
            S_OK);
  EXPECT_EQ(reference, Folded({50, 25, 0}));
  // Once the reference is replaced by the face found, the call that failed before succeeds on the
  // same record.
  bend.record.SetRefFace(reference);
  ASSERT_EQ(bend.record.GetLocalRef(part.Folded(), local), S_OK);
  EXPECT_EQ(local, reference);
}

TEST_F(Bracket, TheRebuiltBracketsRecordsAndMapFollowTheNewRadius) {
  // Changes the existing part, flange included. Faces are looked up after this update, and Outer
  // needs the radius 6 passed, as its default is still 4.
  part.WithRadius(6);
  ASSERT_EQ(part.Update(), "");
  k = KFactorOf(part);
  EXPECT_NEAR(k, 0.444538, 1e-6);
  // Wall 10000, leg 30 * 50 * 2 = 3000, bend pi / 4 * (64 - 36) * 50 = 1099.557.
  EXPECT_VOLUME(part.Folded(), 14099.557);
  // A sheet 100 + 10.821335 + 30 long, times 50 * 2, gives 14082.133. It differs from the folded
  // volume because the neutral fibre is not at mid-thickness.
  EXPECT_VOLUME(part.Flat(), 14082.133);
  BendRecord folded(Folded({50, 25, 0}), Outer(6), Folded({108, 25, 20}), k, 90, QRVSmBottomFace,
                    QRVSmFoldUnfoldFace::ExternalSide);
  double length = 0;
  ASSERT_EQ(folded.record.GetFlatLength(t, length), S_OK);
  // (6 + 2 * 0.444538) * pi / 2 = 10.821335.
  EXPECT_NEAR(length, 10.821335, 1e-6);
  QRVIMapTransformation_var map;
  ASSERT_EQ(folded.record.CreateTransfo(Maps(), t, map), S_OK);
  const QRVIMapCylindric_var cylinder = map;
  ASSERT_TRUE(cylinder);
  // The leg now starts at z = 8, so its free edge is at z = 38 and unrolls to 100 + 10.821335 +
  // 30.
  EXPECT_POINT(cylinder->GetExitMotion() * QRVMathPoint(108, 20, 38), 140.821335, 20, 0);

  BendRecord strip(Flat({50, 25, 0}), Flat({105.41, 25, 0}), Flat({130, 25, 0}), k, 90, QRVSmBottomFace,
                   QRVSmFoldUnfoldFace::ExternalSide);
  ASSERT_EQ(strip.record.GetPlanarFlatLength(length), S_OK);
  EXPECT_NEAR(length, 10.821335, 1e-6);
}

}  // namespace

namespace {

TEST_F(Bracket, ARemovedBendIsBorderedByTheBendsLineOnTheWall) {
  QRVFace* wall = Folded({50, 25, 0});
  BendRecord bend(wall, Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  bend.record.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
  QRVListPtrQRVCell edges, faces, reached;
  QRVList<short> orientations;
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  ASSERT_EQ(bend.record.GetTransformTopology(part.Folded(), wall, {}, {Outer()}, edges, orientations, faces,
                                             reached, found),
            S_OK);
  // Fatal, because the next line reads the first element; these lists count from 1.
  ASSERT_GE(edges.Size(), 1);
  EXPECT_EQ(edges[1], QRVCell::GetCommonCells(wall, Outer(), 1)[1]) << "the bend's line on the wall";
  // The two lists run in parallel, with one orientation for each edge.
  EXPECT_EQ(orientations.Size(), edges.Size());
  EXPECT_TRUE(faces.Contains(wall));
  EXPECT_TRUE(reached.Contains(Outer()));
  EXPECT_TRUE(found.IsEmpty()) << "no other bend record was given";
  QRVListPtrQRVCell neighbours;
  ASSERT_EQ(bend.record.GetNeighborFacesForKFactor(part.Folded(), neighbours), S_OK);
  for (QRVCell* cell : neighbours)
    EXPECT_FALSE(dynamic_cast<QRVPlane*>(dynamic_cast<QRVFace*>(cell)->GetSurface()));
}

}  // namespace

namespace {

// The radius of the first cylindrical face of the body, or -1.
double CylinderRadiusIn(const QRVBody* body) {
  if (!body) return -1;
  // Cells of dimension 2 are the faces. The first cylinder found is enough, because the bracket
  // has a single bend.
  for (QRVCell* cell : body->GetAllCells(2))
    if (auto* face = dynamic_cast<QRVFace*>(cell))
      if (auto* cylinder = dynamic_cast<QRVCylinder*>(face->GetSurface())) return cylinder->GetRadius();
  return -1;
}

TEST_F(Bracket, TheBendsNeutralBodyIsTheNeutralFibreOfItsSkinWhicheverSkinTheRecordIsOn) {
  const struct {
    QRVFace* bend;
    QRVFace* wall;
    QRVFace* leg;
    QRVSmFaceType skin;
    QRVSmFoldUnfoldFace::FaceSide side;
  } cases[] = {
      {Outer(), Folded({50, 25, 0}), Folded({106, 25, 20}), QRVSmBottomFace,
       QRVSmFoldUnfoldFace::ExternalSide},
      {Inner(), Folded({50, 25, 2}), Folded({104, 25, 20}), QRVSmTopFace, QRVSmFoldUnfoldFace::InternalSide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin == QRVSmBottomFace ? "outer face" : "inner face");
    BendRecord bend(c.wall, c.bend, c.leg, k, 90, c.skin, c.side);
    QRVTopData topData(bend.configuration.Get(), nullptr);
    QRVBody *result = nullptr, *flat = nullptr, *wire = nullptr;
    ASSERT_EQ(bend.record.CreateNeutralBody(part.Folded(), topData, t, {c.wall}, {c.bend, c.leg}, {}, result,
                                            flat, wire),
              S_OK);
    ASSERT_TRUE(result);
    // 4.80103 for both cases: 4 + 0.80103 from the inner face, or 6 - 1.19897 from the outer one.
    // Using k where 1 - k belongs would give 5.19897 on the outer face.
    EXPECT_NEAR(CylinderRadiusIn(result), 4 + k * t, 1e-6)
        << "the neutral bend lies K t outside the inner face";
    EXPECT_TRUE(flat);
    EXPECT_TRUE(wire);
  }
  BendRecord bend(Folded({50, 25, 0}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  QRVBody *result = nullptr, *flat = nullptr, *wire = nullptr;
  // Without a body the call fails and leaves the three results null, so a caller has nothing to
  // clean up.
  EXPECT_EQ(bend.record.CreateNeutralBody(nullptr, {}, t, {}, {}, {}, result, flat, wire), E_FAIL);
  EXPECT_FALSE(result || flat || wire);
}

}  // namespace

namespace {

// A record follows its cells through a journal: the leg's face modified into the wall's, and an edge of
// the wall made from the bend's face alone.
TEST_F(Bracket, ARecordFollowsItsCellsThroughAJournalToTheirImagesAndOrigins) {
  QRVFace* leg = Folded({106, 25, 20});
  QRVFace* wall = Folded({50, 25, 0});
  QRVCell* edge = wall->GetAllCells(1)[1];
  BendRecord bend(wall, Outer(), leg, k, 90, QRVSmBottomFace, QRVSmFoldUnfoldFace::ExternalSide);
  const QRVSmFoldUnfoldParamFace& record = bend.record;
  QRVKBWJournalList journal;
  journal.Report(QRVKBWJournal::Modification, leg, wall);
  journal.ReportCreation({Outer()}, edge);

  QRVCell* current = nullptr;
  // Forwards through the journal: the leg was reported as modified into the wall, so the wall is
  // its current image.
  EXPECT_EQ(record.GetCurrentCell(leg, &journal, current), S_OK);
  EXPECT_EQ(current, wall);
  EXPECT_EQ(record.GetCurrentCell(Inner(), &journal, current), S_OK);
  EXPECT_EQ(current, Inner()) << "a cell the journal does not name is its own image";
  QRVListPtrQRVCell cells;
  EXPECT_EQ(record.GetCurrentCells(QRVListPtrQRVCell{leg, nullptr, Inner()}, &journal, cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{wall, Inner()})) << "null cells skipped";
  EXPECT_EQ(record.GetCurrentCells(leg, nullptr, cells), E_FAIL);

  QRVCell* first = nullptr;
  // Backwards through the same entry: the wall's origin is the leg.
  EXPECT_EQ(record.GetFirstCell(wall, &journal, first), S_OK);
  EXPECT_EQ(first, leg);
  // Without a journal the call fails but still hands back the cell it was given, so the status has
  // to be checked, not just the pointer.
  EXPECT_EQ(record.GetFirstCell(wall, nullptr, first), E_FAIL);
  EXPECT_EQ(first, wall);
  EXPECT_EQ(record.GetFirstCells(QRVListPtrQRVCell{wall, Inner()}, nullptr, cells), E_FAIL);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{wall})) << "without a journal only the first cell, as it is";
  // Unlike GetCurrentCells, which skips null cells, this direction reports failure when the list
  // contains one.
  EXPECT_EQ(record.GetFirstCells(QRVListPtrQRVCell{wall, nullptr}, &journal, cells), E_FAIL);
}

}  // namespace

namespace {

TEST_F(Bracket, TheBendRecordsGraphIsFoundAgainOnItsReferenceFaceWhenItIsRead) {
  QRVFace* wall = Folded({50, 25, 0});
  QRVListPtrQRVIMapTransformation maps;
  QRVSmFoldUnfoldParamFace::GetTransformationsOnFace(Maps(), wall, maps);
  QRVIMapGraph_var graph;
  for (QRVIMapTransformation* map : maps) {
    // Adopt takes over the reference returned by GetGraph. The first map found supplies the graph.
    if (map && !graph) graph.Adopt(map->GetGraph());
    // The list hands its references to the caller, so the loop goes on after the graph is found,
    // in order to release the remaining maps as well.
    if (map) map->Release();
  }
  ASSERT_TRUE(graph) << "the wall's maps have no graph";
  BendRecord bend(wall, Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  bend.record.SetGraph(graph.Get());
  EXPECT_EQ(bend.record.GetGraph(wall, graph->GetMapId()).Get(), graph.Get());
  // An id that none of the graphs on the wall carries gives a null result, not some other graph.
  EXPECT_FALSE(bend.record.GetGraph(wall, graph->GetMapId() + 100000));
  QRVKBWStream stream;
  bend.record.Stream(stream);
  QRVSmFoldUnfoldParamFace read;
  QRVKBWStream reader(stream.GetBytes());
  read.UnStream(reader, part.Folded()->GetFactory(), bend.configuration.Get(), 8);
  // Compared by pointer: reading has to find the graph that already exists on the reference face,
  // not build an equal one.
  EXPECT_EQ(read.GetGraph(), graph.Get());
}

}  // namespace

namespace {

// A bend face that has lost its face across the thickness still knows its inner radius: its own less t.
TEST_F(Bracket, AnOuterBendFaceWithoutItsLinkedFaceTakesItsRadiusLessTheThickness) {
  ASSERT_EQ(QRVSmExtractTools::UnLinkedFace(Outer()), S_OK);
  BendRecord bend(Folded({50, 25, 0}), Outer(), Folded({106, 25, 20}), k, 90, QRVSmBottomFace,
                  QRVSmFoldUnfoldFace::ExternalSide);
  EXPECT_TRUE(bend.record.IsSingleThickFace());
  double radius = -1;
  // The failing call resets the radius to 0, so the -1 set above does not survive.
  EXPECT_FALSE(bend.record.GetRadius(radius));
  EXPECT_EQ(radius, 0);
  double length = 0;
  // The flat length needs the radius pair and fails, marking its output with -1, while the map
  // below is still created from the one radius that is known.
  EXPECT_EQ(bend.record.GetFlatLength(t, length), E_FAIL) << "no radius without the linked face";
  EXPECT_EQ(length, -1.0);
  QRVIMapTransformation_var map;
  ASSERT_EQ(bend.record.CreateTransfo(Maps(), t, map), S_OK);
  const QRVIMapCylindric_var cylinder = map;
  ASSERT_TRUE(cylinder);
  // The outer radius 6 less t stands in for the inner radius: (0.80103 + 6 - 2) * pi / 2 =
  // 7.541440, the same length as with the linked face.
  EXPECT_NEAR(cylinder->GetFlatLength(), (k * t + 6 - t) * Pi / 2, 1e-9);
}

}  // namespace
