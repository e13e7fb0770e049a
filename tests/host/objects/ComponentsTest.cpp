// Components, metaclasses and the dictionary: queries along late-type chains, extensions, handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QRVDictionary.h"
#include "QRVError.h"

namespace {

// A small model of the flange family: two interfaces that share a common base, a feature whose late
// type derives from "QRVSm_Flange" and "ZLP_NewRoot", and extensions bound at several levels.
class QRVITestFlangeCommon : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVITestFlangeCommon, QRVBaseUnknown)
 public:
  virtual int Leg() = 0;
};
class QRVITestFlange : public virtual QRVITestFlangeCommon {
  QRV_INTERFACE(QRVITestFlange, QRVITestFlangeCommon)
};
class QRVITestPredefinedFlange : public virtual QRVITestFlangeCommon {
  QRV_INTERFACE(QRVITestPredefinedFlange, QRVITestFlangeCommon)
 public:
  virtual int Kind() = 0;
};
class QRVITestRoot : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVITestRoot, QRVBaseUnknown)
 public:
  virtual const char* Level() = 0;
};
class QRVITestConditional : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVITestConditional, QRVBaseUnknown)
 public:
  virtual int Answer() = 0;
};

int constructed = 0;
// Other tests destroy features as well, so a test reads this before it starts and compares the
// difference, not the total.
int destroyed = 0;

// A feature whose late type is given at construction, as the feature modeler's start-ups do.
class TestFeature : public virtual QRVBaseUnknown {
  QRV_CLASS(TestFeature, QRVBaseUnknown)
 public:
  // The name is resolved here, once, so the late type must be declared before a feature of it is
  // made; typesDeclared below does that for the names used here.
  explicit TestFeature(const char* lateType) : _type(QRVMetaClass::Find(lateType)) { ++constructed; }
  ~TestFeature() override { ++destroyed; }
  QRVMetaClass* GetLateType() const override { return _type; }
  // InsideOnly reads this at the moment of a query, so a test can change the answer of a living
  // feature.
  bool inside = false;

 private:
  QRVMetaClass* _type;
};

class TestFlangeImpl : public virtual QRVITestFlange, public virtual QRVITestPredefinedFlange {
  QRV_CLASS(TestFlangeImpl, QRVBaseUnknown)
 public:
  // Counts its own calls, so a 1 followed by a 2 through two different interfaces proves that both
  // reach the same instance.
  int Leg() override { return ++_calls; }
  int Kind() override { return 3; }
  // This initializer runs while the extension is still being constructed, so it records whether
  // the owner is already known at that point.
  QRVBaseUnknown* ownerSeenInConstructor = GetImpl();

 private:
  int _calls = 0;
};

// The classes made by this differ only in the string, so Level() tells which binding answered a
// query.
#define TEST_ROOT_IMPL(C, Name)                   \
  class C : public virtual QRVITestRoot {         \
    QRV_CLASS(C, QRVBaseUnknown)                  \
   public:                                        \
    const char* Level() override { return Name; } \
  }
TEST_ROOT_IMPL(TestRootAtRoot, "root");
TEST_ROOT_IMPL(TestRootAtFlange, "flange");

class TestConditionalImpl : public virtual QRVITestConditional {
  QRV_CLASS(TestConditionalImpl, QRVBaseUnknown)
 public:
  int Answer() override { return 1; }
};
// The object must be a TestFeature: the pointer cast gives null for another class and the result
// is read at once. Bind this condition only to late types whose objects are TestFeatures.
int InsideOnly(QRVBaseUnknown* object) { return dynamic_cast<TestFeature*>(object)->inside ? 1 : 0; }

// Declines after declaring a new late type and asking the object for another interface, which drops
// the lookups the dictionary made before the type.
int DeclaresATypeAndDeclines(QRVBaseUnknown* object) {
  // The counter makes a fresh name at each call, TestDeclaredInACondition1 and then
  // TestDeclaredInACondition2, so that each evaluation declares a type that did not exist before.
  static int declared = 0;
  QRVMetaClass::Declare(("TestDeclaredInACondition" + std::to_string(++declared)).c_str(), "");
  // The answer is dropped; what matters is that a second lookup runs in the middle of the query
  // that is evaluating this condition.
  QRVDictionary::Answer(object, QRVITestRoot::ClassId());
  return 0;
}

// Namespace-scope objects in one file are initialized in order of definition, so this must stay
// above the bindings. The two chains are PredefinedFlange, QRVSm_Flange, ZLP_NewRoot and
// TestDeclaringHole, TestHole, ZLP_NewRoot, each base declared before what derives from it.
const bool typesDeclared = [] {
  QRVMetaClass::Declare("ZLP_NewRoot", "");
  QRVMetaClass::Declare("QRVSm_Flange", "ZLP_NewRoot");
  QRVMetaClass::Declare("PredefinedFlange", "QRVSm_Flange");
  QRVMetaClass::Declare("TestHole", "ZLP_NewRoot");
  QRVMetaClass::Declare("TestDeclaringHole", "TestHole");
  return true;
}();

// One implementation class is bound to both flange interfaces at the same late type, which is what
// lets a single instance serve the two.
QRV_BOA(QRVITestFlange, TestFlangeImpl, "PredefinedFlange");
QRV_TIE(QRVITestPredefinedFlange, TestFlangeImpl, "PredefinedFlange");
QRV_BOA(QRVITestRoot, TestRootAtRoot, "ZLP_NewRoot");
QRV_BOA(QRVITestRoot, TestRootAtFlange, "QRVSm_Flange");
QRV_BOA_IF(QRVITestConditional, TestConditionalImpl, InsideOnly, "ZLP_NewRoot");
// Bound nearer than the InsideOnly condition, so a query on a TestDeclaringHole meets this refusal
// first and has to go on to ZLP_NewRoot.
QRV_TIE_IF(QRVITestConditional, TestConditionalImpl, DeclaresATypeAndDeclines, "TestDeclaringHole");

QRVHandle<TestFeature> NewFeature(const char* lateType) { return QRVMake<TestFeature>(lateType); }

}  // namespace

TEST(Components, OneExtensionInstanceAnswersBothFlangeInterfacesAndKeepsTheFeatureAlive) {
  const int before = destroyed;
  // Declared outside the block so that it outlives the other two handles and becomes the only one
  // left.
  QRVHandle<QRVITestPredefinedFlange> predefined;
  {
    auto feature = NewFeature("PredefinedFlange");
    QRVHandle<QRVITestFlange> flange = feature;
    predefined = feature;
    ASSERT_TRUE(flange);
    ASSERT_TRUE(predefined);
    // The two interface pointers have different types, so both are cast to the implementation
    // before they are compared.
    EXPECT_EQ(dynamic_cast<TestFlangeImpl*>(flange.Get()), dynamic_cast<TestFlangeImpl*>(predefined.Get()));
    EXPECT_EQ(flange->Leg(), 1);
    EXPECT_EQ(predefined->Leg(), 2) << "the extension keeps its state between queries";
    EXPECT_TRUE(flange == feature) << "handles compare by the extended object";
    EXPECT_EQ(dynamic_cast<TestFlangeImpl*>(flange.Get())->ownerSeenInConstructor, feature.Get()->GetImpl());
    // The three are feature, flange and predefined, two of them held through the extension.
    EXPECT_EQ(feature->ReferenceCount(), 3u) << "extensions share the feature's count";
  }
  EXPECT_EQ(destroyed, before) << "holding only the extension keeps the feature alive";
  EXPECT_EQ(predefined->Kind(), 3);
  predefined = nullptr;
  EXPECT_EQ(destroyed, before + 1);
}

TEST(Components, TheNearestBindingAlongTheLateTypeChainWins) {
  struct Case {
    const char* lateType;
    const char* expected;
  };
  // TestHole has no root binding of its own, so its query climbs to ZLP_NewRoot and gives "root",
  // while PredefinedFlange stops one step up at QRVSm_Flange and gives "flange".
  for (const auto [lateType, expected] : {Case{"PredefinedFlange", "flange"}, Case{"QRVSm_Flange", "flange"},
                                          Case{"TestHole", "root"}, Case{"ZLP_NewRoot", "root"}}) {
    QRVHandle<QRVITestRoot> root = NewFeature(lateType);
    ASSERT_TRUE(root) << lateType;
    EXPECT_STREQ(root->Level(), expected) << lateType;
  }
  QRVHandle<QRVITestFlange> notAFlange = NewFeature("TestHole");
  EXPECT_FALSE(notAFlange);
}

// No binding names the common interface itself. Both flange interfaces derive from it and share
// one implementation, so the check holds whichever binding is found.
TEST(Components, AQueryForABaseInterfaceFindsABindingOfADerivedOne) {
  QRVHandle<QRVITestFlangeCommon> common = NewFeature("PredefinedFlange");
  ASSERT_TRUE(common);
  EXPECT_NE(dynamic_cast<TestFlangeImpl*>(common.Get()), nullptr);
}

// The flag goes up and down again on one feature, so a remembered refusal or a remembered
// acceptance would both fail here.
TEST(Components, AConditionIsTestedAtEveryQuery) {
  auto feature = NewFeature("TestHole");
  EXPECT_FALSE(QRVHandle<QRVITestConditional>(feature));
  feature->inside = true;
  EXPECT_TRUE(QRVHandle<QRVITestConditional>(feature));
  feature->inside = false;
  EXPECT_FALSE(QRVHandle<QRVITestConditional>(feature));
}

// The query goes on along the chain after a condition that declares a type, and so drops the
// lookups made so far, and asking again gives the same.
TEST(Components, AQueryGoesOnPastAConditionThatDeclaresAType) {
  auto feature = NewFeature("TestDeclaringHole");
  feature->inside = true;
  // The second round declares yet another type, so it also covers a query made after the first
  // one's lookups were dropped.
  for (int query = 0; query < 2; ++query) {
    QRVHandle<QRVITestConditional> conditional = feature;
    ASSERT_TRUE(conditional);
    EXPECT_EQ(conditional->Answer(), 1);
  }
  feature->inside = false;
  EXPECT_FALSE(QRVHandle<QRVITestConditional>(feature));
}

TEST(Components, MetaclassesAnswerForTheirChain) {
  auto feature = NewFeature("PredefinedFlange");
  EXPECT_STREQ(feature->IsA(), "PredefinedFlange");
  for (const char* ancestor : {"PredefinedFlange", "QRVSm_Flange", "ZLP_NewRoot"})
    EXPECT_TRUE(feature->IsAKindOf(ancestor)) << ancestor;
  EXPECT_FALSE(feature->IsAKindOf("TestHole"));
  EXPECT_TRUE(QRVInternalError::MetaObject()->IsAKindOf("QRVError"));
  EXPECT_FALSE(QRVInternalError::MetaObject()->IsAKindOf("QRVInputError"));
  // Only types with a binding of their own are listed, so PredefinedFlange is absent although it
  // inherits one. The comparison depends on order.
  const auto types = QRVMetaClass::ListOfSupportedClass(QRVITestRoot::ClassId());
  EXPECT_EQ(types, (std::vector<std::string>{"ZLP_NewRoot", "QRVSm_Flange"}));
}

TEST(Components, AQueryByNameAndAnInstantiationByLateType) {
  auto feature = NewFeature("PredefinedFlange");
  void* answer = nullptr;
  ASSERT_EQ(feature->QueryInterface("QRVITestFlange", &answer), S_OK);
  // A successful query hands over a reference that the caller must release. The void pointer has
  // to be cast to exactly the interface that was asked for.
  static_cast<QRVITestFlange*>(answer)->Release();
  // The variable still holds the pointer from the query above, so the null check shows that a
  // failed query clears it.
  EXPECT_LT(feature->QueryInterface("QRVINoSuchInterface", &answer), 0);
  EXPECT_EQ(answer, nullptr);

  void* root = nullptr;
  ASSERT_EQ(QRVInstantiateComponent("QRVSm_Flange", QRVITestRoot::ClassId(), &root), S_OK);
  EXPECT_STREQ(static_cast<QRVITestRoot*>(root)->Level(), "flange");
  static_cast<QRVITestRoot*>(root)->Release();
  EXPECT_LT(QRVInstantiateComponent("NoSuchLateType", QRVITestRoot::ClassId(), &root), 0);
  EXPECT_EQ(root, nullptr);
}

TEST(Components, InterfaceIdentifiersAreStable) {
  EXPECT_EQ(QRVGuid::Parse("{F8FD5A9F-139F-450B-B482-F05A9CE531B8}").ToString(),
            "{F8FD5A9F-139F-450B-B482-F05A9CE531B8}");
  EXPECT_EQ(QRVGuid::FromName("QRVIBuild"), QRVGuid::FromName("QRVIBuild"));
  EXPECT_NE(QRVGuid::FromName("QRVIBuild"), QRVGuid::FromName("QRVIBuilds"));
  // Addresses are compared, not values: the lookup by name must return the very same identifier
  // object.
  EXPECT_EQ(&QRVITestFlange::ClassId(), QRVInterfaceId::Find("QRVITestFlange"));
}

TEST(Components, CallingThroughAnEmptyHandleThrowsAnErrorThatFramesCatch) {
  QRVHandle<QRVITestRoot> empty;
  // E_FAIL is negative too, so the code alone does not show that something was thrown; the last
  // check asks for the error kept under that code.
  const HRESULT code = QRVProtect([&] { return empty->Level() ? S_OK : E_FAIL; }, QRV_HERE);
  ASSERT_LT(code, 0);
  EXPECT_TRUE(QRVError::QRVGetLastError(code));
}

namespace {
// Classes of many layouts: some answer the flange, some the root, in different orders of their bases
// and with different data before them. A class asks for the flange while its base is being made, when
// the object does not answer it yet.
template <int N>
struct Filler {
  // From 1 byte for N = 0 to 89 for N = 11, so that what follows lies at different offsets from
  // class to class.
  char bytes[8 * N + 1] = {};
};
template <int N>
class Layout : public Filler<N>, public virtual QRVITestRoot, public virtual QRVITestFlange {
 public:
  const char* Level() override { return "layout"; }
  int Leg() override { return N; }
};
// Answers the flange but not the root, as RootOnly does the opposite, so that null is among the
// expected results for both interfaces.
template <int N>
class Reversed : public virtual QRVITestFlange, public Filler<N> {
 public:
  int Leg() override { return -N; }
};
template <int N>
class RootOnly : public Filler<N>, public virtual QRVITestRoot {
 public:
  const char* Level() override { return "root only"; }
};
struct EarlyAnswer : public virtual QRVBaseUnknown {
  // While this constructor runs, the object's dynamic type is EarlyAnswer, even inside an
  // AnsweringLater, so the cast finds no flange yet.
  EarlyAnswer() { seenWhileMade = QRVCastTo<QRVITestFlange>(this); }
  void* seenWhileMade = nullptr;
};
class AnsweringLater : public Filler<3>, public EarlyAnswer, public virtual QRVITestFlange {
 public:
  int Leg() override { return 7; }
};

// Each fold runs over all of N before the next begins. For twelve values, Layout takes places 0 to
// 11, Reversed 12 to 23 and RootOnly 24 to 35.
template <int... N>
void AddEach(std::vector<std::unique_ptr<QRVBaseUnknown>>& objects, std::integer_sequence<int, N...>) {
  (objects.emplace_back(std::make_unique<Layout<N>>()), ...);
  (objects.emplace_back(std::make_unique<Reversed<N>>()), ...);
  (objects.emplace_back(std::make_unique<RootOnly<N>>()), ...);
}
}  // namespace

TEST(Components, AnInterfaceAskedOfManyClassesInTurnIsWhatTheirCastGives) {
  std::vector<std::unique_ptr<QRVBaseUnknown>> objects;
  AddEach(objects, std::make_integer_sequence<int, 12>{});
  for (int pass = 0; pass < 3; ++pass)
    for (std::size_t k = 0; k < objects.size(); ++k) {
      // 7 and 36 share no factor, so each pass visits every object once while jumping between
      // classes: 0, 7, 14, 21, 28, 35, 6 and so on. The pass number shifts the starting place.
      QRVBaseUnknown* object = objects[(k * 7 + pass) % objects.size()].get();
      ASSERT_EQ(QRVCastTo<QRVITestFlange>(object), dynamic_cast<QRVITestFlange*>(object));
      ASSERT_EQ(QRVCastTo<QRVITestRoot>(object), dynamic_cast<QRVITestRoot*>(object));
    }
  // The second round asks during construction again, after the finished class has answered, so an
  // answer remembered from either stage would show.
  for (int twice = 0; twice < 2; ++twice) {
    AnsweringLater later;
    EXPECT_EQ(later.seenWhileMade, nullptr);
    QRVBaseUnknown* object = &later;
    ASSERT_NE(QRVCastTo<QRVITestFlange>(object), nullptr);
    EXPECT_EQ(static_cast<QRVITestFlange*>(QRVCastTo<QRVITestFlange>(object))->Leg(), 7);
  }
  EXPECT_EQ(QRVCastTo<QRVITestFlange>(nullptr), nullptr);
}
