// The instances of the sheet-metal patterns: where each copy of the item goes and what it is called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathTransformation.h"
#include "QRVTestPart.h"

namespace {

struct Instance {
  std::string name;
  QRVMathTransformation motion;
};

// The pattern's instances, their motions copied and released.
std::vector<Instance> InstancesOf(const QRVISpecObject_var& pattern, HRESULT* status = nullptr) {
  QRVList<QRVString> names;
  QRVList<QRVMathTransformation*> motions;
  const HRESULT code = QRVIZLP_Pattern_var(pattern.Get())->GetInstances(names, motions);
  if (status) *status = code;
  std::vector<Instance> instances;
  EXPECT_EQ(names.Size(), motions.Size());
  for (int k = 1; k <= motions.Size(); ++k) {
    instances.push_back({names[k].ConvertToChar(), *motions[k]});
    delete motions[k];
  }
  return instances;
}

void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, const std::string& what) {
  EXPECT_LT(actual.DistanceTo(expected), 1e-9)
      << what << ": (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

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
    const QRVICkeParm_var length = parameters->CreateLength(key, 1.0);
    QRVIParmAsStored_var(length.Get())->ValuateStored(millimetres);
    Set(pattern, key, length.Get());
  }

  // A rectangular pattern valued as the factory leaves it, then given its directions.
  QRVISpecObject_var Rectangular(int along, int across, double step1, double step2) {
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

TEST_F(PatternInstances, ARowOfFourAtPitchTwentyMakesThreeCopiesAlongX) {
  const QRVISpecObject_var pattern = Rectangular(4, 1, 20, 20);
  HRESULT status = E_FAIL;
  const std::vector<Instance> instances = InstancesOf(pattern, &status);
  ASSERT_EQ(status, S_OK);
  ASSERT_EQ(instances.size(), 3u);
  int type = 0;
  EXPECT_EQ(QRVIZLP_Pattern_var(pattern.Get())->GetBuildType(type), S_OK);
  EXPECT_EQ(type, 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(instances[k].name, "Instance(" + std::to_string(k + 2) + ",1)");
    ExpectPoint(instances[k].motion * QRVMathPoint(5, 7, 1), QRVMathPoint(5 + 20.0 * (k + 1), 7, 1),
                instances[k].name);
    EXPECT_NEAR(instances[k].motion.GetMatrix().Determinant(), 1, 1e-12);
  }
}

// Without a second direction the pattern is one row whatever its second count.
TEST_F(PatternInstances, ASecondCountWithoutSecondDirectionStaysOneRow) {
  const QRVISpecObject_var pattern = Rectangular(2, 5, 10, 10);
  EXPECT_EQ(InstancesOf(pattern).size(), 1u);
}

TEST_F(PatternInstances, AThreeByTwoGridLeavesOutTheItemsPositionAndNamesEachOnce) {
  const QRVISpecObject_var pattern = Rectangular(3, 2, 20, 15);
  Set(pattern, "Line2", Direction({0, 2, 0}).Get());
  // The item stands in the middle of the first row; the second row goes the other way.
  SetCount(pattern, "i", 2);
  SetBoolean(pattern, "Sens2", false);
  const std::vector<Instance> instances = InstancesOf(pattern);
  ASSERT_EQ(instances.size(), 5u);
  const struct {
    const char* name;
    QRVMathPoint origin;
  } expected[] = {{"Instance(1,1)", {-20, 0, 0}}, {"Instance(3,1)", {20, 0, 0}},
                  {"Instance(1,2)", {-20, -15, 0}}, {"Instance(2,2)", {0, -15, 0}},
                  {"Instance(3,2)", {20, -15, 0}}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(instances[k].name, expected[k].name);
    ExpectPoint(instances[k].motion * QRVMathPoint(0, 0, 0), expected[k].origin, expected[k].name);
  }
}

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

}  // namespace
