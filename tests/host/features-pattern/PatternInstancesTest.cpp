// The instances of the sheet-metal patterns and of the mirror: where each copy of the item goes, what it
// is called, and how each builds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathTransformation.h"
#include "QRVTestPart.h"
#include "QRVTopMakers.h"

namespace {

// Holds its own copy of the motion, so a test can keep it after the pattern's list has been
// released.
struct Instance {
  std::string name;
  QRVMathTransformation motion;
};

// The pattern's instances, their motions copied and released.
std::vector<Instance> InstancesOf(const QRVISpecObject_var& pattern, HRESULT* status = nullptr) {
  QRVList<QRVString> names;
  QRVList<QRVMathTransformation*> motions;
  // The motions come back as pointers that the caller must delete. Going through this helper keeps
  // the tests from leaking them.
  const HRESULT code = QRVIZLP_Pattern_var(pattern.Get())->GetInstances(names, motions);
  // The result code is passed out instead of being checked here, because several tests expect a
  // failure and then look up its error.
  if (status) *status = code;
  std::vector<Instance> instances;
  EXPECT_EQ(names.Size(), motions.Size());
  // The lists count from 1, the returned vector from 0: instances[0] is the first copy, which for
  // a plain row is Instance(2,1).
  for (int k = 1; k <= motions.Size(); ++k) {
    instances.push_back({names[k].ConvertToChar(), *motions[k]});
    delete motions[k];
  }
  return instances;
}

// Turns a failed result into the key of its message, or an empty text when no error is attached,
// so a failure without a reason does not match an expected key.
std::string ErrorKey(HRESULT status) {
  const QRVError_var error = QRVError::QRVGetLastError(status);
  return error ? error->GetMsgKey() : "";
}

void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, const std::string& what) {
  EXPECT_LT(actual.DistanceTo(expected), 1e-9)
      << what << ": (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

// Builds patterns directly from attributes and not through their factories, so each test can leave
// one out or change it. The two factories below are made from part, which must stay declared
// before them.
class PatternInstances : public ::testing::Test {
 protected:
  QRVTestPart part;
  QRVIJWDFactory_var datums{part.Container()};
  QRVICkeParmFactory_var parameters{part.Container()};

  QRVISpecObject_var Pattern(const char* type) { return part.AddSheet("Pattern.1", type, false); }
  QRVISpecObject_var Direction(const QRVMathVector& vector) {
    const QRVISpecObject_var direction = datums->CreateDirection();
    QRVIJWDDirection_var(direction.Get())->SetVector(vector);
    return direction;
  }
  // A null value clears the attribute, which is how the tests take away a direction or the step
  // element again.
  static void Set(const QRVISpecObject_var& pattern, const char* key, QRVBaseUnknown* value) {
    QRVISpecAttrAccess_var attributes(pattern.Get());
    attributes->SetSpecObject(attributes->GetAttrKey(key), value);
  }
  static void SetBoolean(const QRVISpecObject_var& pattern, const char* key, bool value) {
    QRVISpecAttrAccess_var attributes(pattern.Get());
    attributes->SetBoolean(attributes->GetAttrKey(key), value ? 1 : 0);
  }
  void SetCount(const QRVISpecObject_var& pattern, const char* key, int value) {
    Set(pattern, key, parameters->CreateInteger(key, value).Get());
  }
  void SetLength(const QRVISpecObject_var& pattern, const char* key, double millimetres) {
    // The 1.0 is just a starting value. Valuating through the stored value right after avoids
    // depending on the unit in which CreateLength() takes its number.
    const QRVICkeParm_var length = parameters->CreateLength(key, 1.0);
    QRVIParmAsStored_var(length.Get())->ValuateStored(millimetres);
    Set(pattern, key, length.Get());
  }
  void SetAngle(const QRVISpecObject_var& pattern, const char* key, double degrees) {
    const QRVICkeParm_var angle = parameters->CreateAngle(key, 1.0);
    QRVIParmAsStored_var(angle.Get())->ValuateStored(degrees);
    Set(pattern, key, angle.Get());
  }
  // A feature holding one vertex at the point, updated.
  QRVISpecObject_var VertexFeature(const QRVMathPoint& point) {
    QRVTopData data;
    std::unique_ptr<QRVVertexOperator> maker(QRVCreateTopVertex(part.Factory(), &data, point));
    maker->Run();
    const QRVISpecObject_var feature = datums->CreateDatum(maker->GetResult());
    // The pattern reads the item's place from its result, so the vertex is updated before it is
    // handed out.
    feature->Update();
    return feature;
  }

  // A circular pattern about the vertical axis through (50, 25), valued as the factory leaves it.
  QRVISpecObject_var Circular(int angular, double stepDegrees) {
    // The item stands at angular and radial position 1, the first of the crown. The angular step
    // counts because CompleteCrown is false, and with one radial circle the radial step of 20 has
    // no effect until a test raises the count.
    const QRVISpecObject_var pattern = Pattern("QRVZLP_CircPattern");
    Set(pattern, "Direction", Direction({0, 0, 1}).Get());
    Set(pattern, "OriginPoint", datums->CreatePoint({50, 25, 0}).Get());
    SetCount(pattern, "AngularNumber", angular);
    SetAngle(pattern, "AngularStep", stepDegrees);
    SetCount(pattern, "RadialNumber", 1);
    SetLength(pattern, "RadialStep", 20);
    SetCount(pattern, "AngularPosition", 1);
    SetCount(pattern, "RadialPosition", 1);
    SetBoolean(pattern, "AxialSens", true);
    SetBoolean(pattern, "InstanceRotation", true);
    SetBoolean(pattern, "CompleteCrown", false);
    return pattern;
  }

  // A rectangular pattern valued as the factory leaves it, then given its directions.
  QRVISpecObject_var Rectangular(int along, int across, double step1, double step2) {
    // Only the first direction is given. A test that wants a second row must set Line2 itself; Nb2
    // and Step2 alone do not make one.
    const QRVISpecObject_var pattern = Pattern("QRVZLP_RectPattern");
    SetBoolean(pattern, "Sens1", true);
    SetBoolean(pattern, "Sens2", true);
    SetCount(pattern, "Nb1", along);
    SetCount(pattern, "Nb2", across);
    SetLength(pattern, "Step1", step1);
    SetLength(pattern, "Step2", step2);
    SetCount(pattern, "i", 1);
    SetCount(pattern, "j", 1);
    Set(pattern, "Line1", Direction({1, 0, 0}).Get());
    return pattern;
  }
};

// Four positions make three instances, since the item already fills the first and is not listed.
TEST_F(PatternInstances, ARowOfFourAtPitchTwentyMakesThreeCopiesAlongX) {
  const QRVISpecObject_var pattern = Rectangular(4, 1, 20, 20);
  Set(pattern, "Item", VertexFeature({5, 7, 1}).Get());
  HRESULT status = E_FAIL;
  const std::vector<Instance> instances = InstancesOf(pattern, &status);
  ASSERT_EQ(status, S_OK);
  ASSERT_EQ(instances.size(), 3u);
  int type = 0;
  EXPECT_EQ(QRVIZLP_Pattern_var(pattern.Get())->GetBuildType(type), S_OK);
  // Type 1 stands for a pattern that has an item; without one, the crown test expects 3.
  EXPECT_EQ(type, 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(instances[k].name, "Instance(" + std::to_string(k + 2) + ",1)");
    // The copy with k = 0 is at position 2, one pitch of 20 away, so the item's x = 5 goes to 25,
    // then 45 and 65.
    ExpectPoint(instances[k].motion * QRVMathPoint(5, 7, 1), QRVMathPoint(5 + 20.0 * (k + 1), 7, 1),
                instances[k].name);
    // A determinant of 1 means a proper motion; a reflection would give -1.
    EXPECT_NEAR(instances[k].motion.GetMatrix().Determinant(), 1, 1e-12);
  }
}

// Without a second direction the pattern is one row whatever its second count.
TEST_F(PatternInstances, ASecondCountWithoutSecondDirectionStaysOneRow) {
  const QRVISpecObject_var pattern = Rectangular(2, 5, 10, 10);
  EXPECT_EQ(InstancesOf(pattern).size(), 1u);
}

// Three by two gives six positions, less the item's own. The first index runs fastest, and the gap
// in the names is at (2,1), where the item stands.
TEST_F(PatternInstances, AThreeByTwoGridLeavesOutTheItemsPositionAndNamesEachOnce) {
  const QRVISpecObject_var pattern = Rectangular(3, 2, 20, 15);
  // The length of 2 is deliberate: the vector gives just the direction, and the rows must still be
  // 15 apart and not 30.
  Set(pattern, "Line2", Direction({0, 2, 0}).Get());
  // The item stands in the middle of the first row; the second row goes the other way.
  SetCount(pattern, "i", 2);
  SetBoolean(pattern, "Sens2", false);
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 5u);
  const struct {
    const char* name;
    QRVMathPoint origin;
  } expected[] = {{"Instance(1,1)", {-20, 0, 0}},
                  {"Instance(3,1)", {20, 0, 0}},
                  {"Instance(1,2)", {-20, -15, 0}},
                  {"Instance(2,2)", {0, -15, 0}},
                  {"Instance(3,2)", {20, -15, 0}}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(instances[k].name, expected[k].name);
    // Moving the origin shows the translation alone.
    ExpectPoint(instances[k].motion * QRVMathPoint(0, 0, 0), expected[k].origin, expected[k].name);
  }
}

// A drawn line gives its direction from its start to its end; a false sense reverses it.
TEST_F(PatternInstances, ADrawnLineDirectsTheRowAndAFalseSenseReversesIt) {
  const QRVISpecObject_var pattern = Rectangular(2, 1, 30, 20);
  QRVISketch_var sketch = QRVISketchFactory_var(part.Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
  // The line runs from y = 10 to y = 50, so it points along +y. Its length of 40 plays no part:
  // the copy moves by the step of 30.
  Set(pattern, "Line1", QRVI2DWFFactory_var(sketch.Get())->CreateLine({10, 10}, {10, 50}).Get());
  for (const bool sense : {true, false}) {
    SetBoolean(pattern, "Sens1", sense);
    // The instances are asked for again after the sense has changed, so a result kept from the
    // first round would fail here.
    const std::vector<Instance> instances = InstancesOf(pattern);
    ASSERT_EQ(instances.size(), 1u);
    ExpectPoint(instances[0].motion * QRVMathPoint(0, 0, 0), {0, sense ? 30.0 : -30.0, 0}, "sense");
  }
}

// Without Line1 the failure must carry a message key, so the user learns what is missing, and no
// instance may be returned along with it.
TEST_F(PatternInstances, ARectangularPatternWithoutFirstDirectionSaysWhy) {
  const QRVISpecObject_var pattern = Rectangular(3, 1, 20, 20);
  Set(pattern, "Line1", nullptr);
  HRESULT status = S_OK;
  EXPECT_TRUE(InstancesOf(pattern, &status).empty());
  ASSERT_TRUE(FAILED(status));
  const QRVError_var error = QRVError::QRVGetLastError(status);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSystemError_ERR_6100");
}

TEST_F(PatternInstances, ACompleteCrownOfFourTurnsTheItemByQuarterTurnsAboutTheAxis) {
  // The step of 10 degrees must be ignored: a complete crown divides the full turn by the count,
  // here 360 / 4 = 90.
  const QRVISpecObject_var pattern = Circular(4, 10);
  SetBoolean(pattern, "CompleteCrown", true);
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 3u);
  const QRVMathPoint item(80, 25, 3);
  // The point lies 30 from the axis at (50, 25), so quarter turns take it to (50, 55), (20, 25)
  // and (50, -5). Its height of 3 stays, because the axis is vertical.
  const QRVMathPoint expected[] = {{50, 55, 3}, {20, 25, 3}, {50, -5, 3}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(instances[k].name, "Instance(" + std::to_string(k + 2) + ",1)");
    ExpectPoint(instances[k].motion * item, expected[k], instances[k].name);
    EXPECT_NEAR(instances[k].motion.GetMatrix().Determinant(), 1, 1e-12);
  }
  int type = 0;
  QRVIZLP_Pattern_var(pattern.Get())->GetBuildType(type);
  EXPECT_EQ(type, 3) << "a pattern without item copies the whole body";
}

// The angular step counts from the item's position, the axis sense turns the other way, and radial
// circles go outwards from the axis towards the item.
TEST_F(PatternInstances, ACircularPatternStepsFromTheItemsPositionAndOutwardsOnRadialCircles) {
  const QRVISpecObject_var pattern = Circular(3, 30);
  // With the item at angular position 2 and the sense reversed, position a turns by -(a - 2) * 30
  // degrees: +30 for the first and -30 for the third.
  SetCount(pattern, "AngularPosition", 2);
  SetBoolean(pattern, "AxialSens", false);
  SetCount(pattern, "RadialNumber", 2);
  SetLength(pattern, "RadialStep", 10);
  // The item is 10 from the axis, so one radial step of 10 puts the second circle at radius 20. On
  // it (2,2) has no turn and lies straight out at x = 70.
  Set(pattern, "Item", VertexFeature({60, 25, 0}).Get());
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 5u);
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  const struct {
    const char* name;
    QRVMathPoint at;
  } expected[] = {{"Instance(1,1)", {50 + 10 * c, 25 + 10 * s, 0}},
                  {"Instance(3,1)", {50 + 10 * c, 25 - 10 * s, 0}},
                  {"Instance(1,2)", {50 + 20 * c, 25 + 20 * s, 0}},
                  {"Instance(2,2)", {70, 25, 0}},
                  {"Instance(3,2)", {50 + 20 * c, 25 - 20 * s, 0}}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(instances[k].name, expected[k].name);
    ExpectPoint(instances[k].motion * QRVMathPoint(60, 25, 0), expected[k].at, expected[k].name);
  }
  // A radial copy keeps its orientation relative to the axis: a point beyond the item on the same ray
  // stays on it.
  ExpectPoint(instances[0].motion * QRVMathPoint(70, 25, 0), {50 + 20 * c, 25 + 20 * s, 0}, "beyond");
}

// The item's own place is turned about the axis, and the copy is then shifted there as a whole.
// That place must be known, so the pattern fails until it has an item.
TEST_F(PatternInstances, WithoutInstanceRotationTheCopiesOnlyMove) {
  const QRVISpecObject_var pattern = Circular(2, 90);
  SetBoolean(pattern, "InstanceRotation", false);
  HRESULT status = S_OK;
  EXPECT_TRUE(InstancesOf(pattern, &status).empty());
  EXPECT_EQ(ErrorKey(status), "QRVSystemError_ERR_6103") << "the move needs the item's place";

  Set(pattern, "Item", VertexFeature({80, 25, 0}).Get());
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 1u);
  ExpectPoint(instances[0].motion * QRVMathPoint(80, 25, 0), {50, 55, 0}, "the item's place");
  // The shift is (-30, 30) for all points, so (90, 25) goes to (60, 55). If the copy also turned,
  // this point would land at (50, 65).
  ExpectPoint(instances[0].motion * QRVMathPoint(90, 25, 0), {60, 55, 0}, "a point beside it");
}

// The first point of the sketch stands for the item, so three points give two instances, numbered
// from 2.
TEST_F(PatternInstances, AUserPatternCopiesTheItemFromTheFirstPointToEachOther) {
  const QRVISpecObject_var pattern = Pattern("QRVZLP_UserPattern");
  QRVISketch_var sketch =
      QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 2}, QRVMathI, QRVMathJ);
  QRVI2DWFFactory_var drawing(sketch.Get());
  // The order in which the points are drawn decides which one is the reference and how the copies
  // are numbered.
  drawing->CreatePoint({20, 25});
  drawing->CreatePoint({40, 10});
  drawing->CreatePoint({70, 30});
  Set(pattern, "StepElt", sketch.Get());
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0].name, "Instance(2)");
  EXPECT_EQ(instances[1].name, "Instance(3)");
  // Each move is the difference from the first point, here (20, -15). The sketch lies at z = 2,
  // but that height cancels out and the copy stays at z = 0.
  ExpectPoint(instances[0].motion * QRVMathPoint(20, 25, 0), {40, 10, 0}, instances[0].name);
  ExpectPoint(instances[1].motion * QRVMathPoint(20, 25, 0), {70, 30, 0}, instances[1].name);

  Set(pattern, "StepElt", nullptr);
  HRESULT status = S_OK;
  EXPECT_TRUE(InstancesOf(pattern, &status).empty());
  EXPECT_EQ(ErrorKey(status), "QRVSystemError_ERR_6105");
}

// A mirror answers through the same interface as the patterns, with one instance under a fixed
// name. The item alone is not enough: the mirroring element must be set first.
TEST_F(PatternInstances, AMirrorAboutXFiftyReflectsTheItemOnceAndReversesOrientation) {
  const QRVISpecObject_var mirror = Pattern("QRVZLP_Mirror");
  const QRVISpecObject_var item = VertexFeature({20, 25, 0});
  Set(mirror, "Item", item.Get());
  HRESULT status = S_OK;
  EXPECT_TRUE(InstancesOf(mirror, &status).empty());
  EXPECT_EQ(ErrorKey(status), "QRVSystemError_ERR_6104") << "no mirroring element";

  // The plane's body serves as well as the plane itself.
  const QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane({50, 0, 0}, QRVMathJ, QRVMathK));
  // The plane needs its result before its body can be taken for the second kind of mirroring
  // element.
  plane->Update();
  const QRVISpecObject_var face =
      datums->CreateDatum(QRVIGeometricalElement_var(plane.Get())->GetBodyResult());
  face->Update();
  // Both elements describe the same plane x = 50, so the same expectations hold for either.
  for (const QRVISpecObject_var& element : {plane, face}) {
    Set(mirror, "MirroringElement", element.Get());
    const std::vector<Instance> instances = InstancesOf(mirror);
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].name, "Mirrored");
    // The reflection sends x to 2 * 50 - x, so 20 becomes 80, while a point on the plane stays
    // where it is.
    ExpectPoint(instances[0].motion * QRVMathPoint(20, 25, 0), {80, 25, 0}, "the item's point");
    ExpectPoint(instances[0].motion * QRVMathPoint(50, 3, 4), {50, 3, 4}, "a point of the plane");
    // A determinant of -1 marks the reflection, which a builder must respect because it reverses
    // the orientation of the copy.
    EXPECT_NEAR(instances[0].motion.GetMatrix().Determinant(), -1, 1e-12);
  }

  QRVISpecObject_var element;
  ASSERT_EQ(QRVISmMirror_var(mirror.Get())->GetMirroringElement(element), S_OK);
  QRVBaseUnknown_var patterned;
  ASSERT_EQ(QRVIZLP_Pattern_var(mirror.Get())->GetPatternedFeature(patterned), S_OK);
  // The item comes back as the same feature that was set, not as a copy of it.
  EXPECT_EQ(QRVISpecObject_var(patterned.Get()), item);
  int type = 0;
  QRVIZLP_Pattern_var(mirror.Get())->GetBuildType(type);
  EXPECT_EQ(type, 1);
}

}  // namespace
