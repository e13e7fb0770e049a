// Replace rules: which interfaces an element replacing a feature's attribute must implement, and the
// table of rules keyed by feature type and attribute.
#include <gtest/gtest.h>

#include "QRVDomain.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVSelections.h"
#include "QRVSmBaseClass.h"
#include "QRVSmListOfNames.h"
#include "QRVSmReplaceAttribute.h"
#include "QRVSmReplaceTools.h"

namespace {

QRVListValQRVUnicodeString Names(std::initializer_list<const char*> names) {
  QRVListValQRVUnicodeString list;
  for (const char* name : names) list.Append(name);
  return list;
}

// The fold feature's rows: a profile that must be a sketch, and a limit that is a plane or a face.
class FoldAttributes : public QRVSmReplaceAttributeArray {
 public:
  // The number of rows is fixed here, so SetAttr accepts the rows 0 and 1 only.
  FoldAttributes() : QRVSmReplaceAttributeArray(2) {}
  HRESULT Fill() override {
    // Build makes the array that SetAttr writes to. Before it, SetAttr fails for every row, even
    // one in range.
    if (FAILED(Build())) return E_FAIL;
    SetAttr(0, "Profile", Names({"QRVISketch"}));
    return SetAttr(1, "Limit", Names({"QRVIMfPlane", "QRVIMfFsur", "QRVWire"}));
  }
  using QRVSmReplaceAttributeArray::GetAttr;
  using QRVSmReplaceAttributeArray::LocateAttribute;
  using QRVSmReplaceAttributeArray::SetAttr;
};

// The collections hold untyped pointers. An empty collection or one with several entries gives
// null, so comparing the result with an identifier also checks that there is exactly one entry.
const QRVInterfaceId* IdIn(const QRVListPV& collection) {
  return collection.Size() == 1 ? static_cast<const QRVInterfaceId*>(collection[1]) : nullptr;
}

}  // namespace

TEST(ListOfNames, CopiesAndComparesNameByName) {
  QRVSmListOfNames empty, other, one, two;
  EXPECT_TRUE(empty == other);
  EXPECT_EQ(one.SetNames(Names({"A"})), S_OK);
  EXPECT_EQ(two.SetNames(Names({"A", "B"})), S_OK);
  // The first list is the beginning of the second, so the lists differ by their length alone.
  EXPECT_TRUE(one != two);
  // The assignment gives back a value equal to 1 on success, so the test checks it like a return
  // code.
  EXPECT_EQ(other = two, 1);
  EXPECT_TRUE(other == two);
  QRVListValQRVUnicodeString names;
  EXPECT_EQ(other.GetNames(names), S_OK);
  EXPECT_EQ(names, Names({"A", "B"}));

  // An empty list empties the object and fails, and so does reading it then.
  EXPECT_EQ(other.SetNames({}), E_FAIL);
  // The list still holds A and B from the reading above. A failed reading must empty it rather
  // than leave the old names to the caller.
  EXPECT_EQ(other.GetNames(names), E_FAIL);
  EXPECT_TRUE(names.IsEmpty());
  EXPECT_TRUE(other == empty);
}

TEST(BaseClass, AnswersForItsOwnNameOnly) {
  // The derived type overrides nothing, so it answers to the name of its base.
  struct Value : QRVSmBaseClass {};
  const Value value;
  EXPECT_EQ(QRVSmBaseClass::GetClassName(), "QRVSmBaseClass");
  EXPECT_TRUE(value.IsATypeOf("QRVSmBaseClass"));
  EXPECT_FALSE(value.IsATypeOf("QRVSmCuttingEdge"));
}

TEST(ReplaceAttribute, GivesOneCollectionOfTheInterfaceIdentifierPerName) {
  const QRVSmReplaceAttribute limit("Limit", Names({"QRVICkeParm", "QRVIBorderREdge"}));
  // An attribute compares equal to its name, and the case of the letters counts.
  EXPECT_TRUE(limit == QRVUnicodeString("Limit"));
  EXPECT_TRUE(limit != QRVUnicodeString("limit"));

  // The caller makes the list here, and the attribute only appends to it, one collection per name
  // in the order of the names.
  auto* lists = new QRVListPtrQRVListPV;
  EXPECT_EQ(limit.GetRequestedBehavior(&lists), S_OK);
  ASSERT_EQ(lists->Size(), 2);
  // The addresses are compared: a collection points to the identifier object of the interface
  // itself, not to a copy.
  EXPECT_EQ(IdIn(*(*lists)[1]), &QRVICkeParm::ClassId());
  EXPECT_EQ(IdIn(*(*lists)[2]), &QRVIBorderREdge::ClassId());
  QRVSmDeleteRequestedBehavior(lists);

  // Without a list there is nowhere to put them.
  QRVListPtrQRVListPV* none = nullptr;
  EXPECT_EQ(limit.GetRequestedBehavior(&none), E_FAIL);

  // A geometric class is known to the tools only; the names before it stay.
  const QRVSmReplaceAttribute wire("Guide", Names({"QRVISketch", "QRVWire", "QRVIMfRedge"}));
  lists = new QRVListPtrQRVListPV;
  // The second name fails, and nothing is added for the third either, so the caller gets a partial
  // list of one collection that it must still delete.
  EXPECT_EQ(wire.GetRequestedBehavior(&lists), E_FAIL);
  ASSERT_EQ(lists->Size(), 1);
  EXPECT_EQ(IdIn(*(*lists)[1]), &QRVISketch::ClassId());
  QRVSmDeleteRequestedBehavior(lists);
}

TEST(ReplaceAttributeArray, FindsRowsByNameAndMakesTheListOfListsForItsCaller) {
  FoldAttributes attributes;
  // The row 0 is in range, so this failure comes only from the missing array.
  EXPECT_EQ(attributes.SetAttr(0, "Profile", {}), E_FAIL) << "no array before it is built";
  ASSERT_EQ(attributes.Fill(), S_OK);
  EXPECT_EQ(attributes.GetNbAttr(), 2);
  // Rows count from 0, so with two rows the index 2 is the first one beyond the end.
  EXPECT_EQ(attributes.SetAttr(2, "Beyond", {}), E_FAIL);
  EXPECT_EQ(attributes.SetAttr(-1, "Before", {}), E_FAIL);
  EXPECT_EQ(attributes.LocateAttribute("Limit"), 1);
  EXPECT_EQ(attributes.LocateAttribute("Radius"), -1);
  const char* name = nullptr;
  QRVListValQRVUnicodeString names;
  EXPECT_EQ(attributes.GetAttr(1, name, names), S_OK);
  EXPECT_STREQ(name, "Limit");
  EXPECT_EQ(names.Size(), 3);

  // The pointer goes in set, to show that a failure overwrites it with null. A caller must
  // therefore not pass the only pointer to a list that it has to free.
  QRVListPtrQRVListPV stale;
  QRVListPtrQRVListPV* lists = &stale;
  EXPECT_EQ(attributes.GetRequestedBehavior("Radius", &lists), E_FAIL);
  EXPECT_EQ(lists, nullptr);

  // Here the pointer goes in null and the array makes the list, unlike the single attribute, which
  // fails without one. The caller has to delete it.
  EXPECT_EQ(attributes.GetRequestedBehavior("Profile", &lists), S_OK);
  ASSERT_NE(lists, nullptr);
  ASSERT_EQ(lists->Size(), 1);
  EXPECT_EQ(IdIn(*(*lists)[1]), &QRVISketch::ClassId());
  QRVSmDeleteRequestedBehavior(lists);

  // The wire is no interface that an attribute may ask for; the plane and the face before it stay.
  EXPECT_EQ(attributes.GetRequestedBehavior("Limit", &lists), E_FAIL);
  // A failed call can leave a list behind, so the caller deletes it whatever the return code.
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->Size(), 2);
  QRVSmDeleteRequestedBehavior(lists);
}

TEST(ReplaceTools, AnswerFromTheFirstRowOfAPair) {
  QRVSmReplaceTools tools;
  // The value 7 is none that a row holds, so an output left alone can be told from one that was
  // set.
  int allow = 7, needed = 7;
  QRVUnicodeString method;
  QRVListValQRVUnicodeString names;
  // An empty table is a failure, while a filled table that has no row for the pair answers S_OK,
  // as checked further down.
  EXPECT_EQ(tools.GetAllowReplace("QRVSm_Fold", "Profile", allow), E_FAIL) << "an empty table";
  EXPECT_EQ(tools.GetSpecificNeeded("QRVSm_Fold", "Profile", needed), E_FAIL);

  // After the names of the type and the attribute come the allow flag, the flag for a specific
  // method, the interfaces, the method, and then the flag and the name of the UI method. A method
  // whose flag is 0 is read back as "None", whatever name was given.
  EXPECT_EQ(tools.AddAttribute("QRVSm_Fold", "Profile", 1, 0, Names({"QRVISketch"}), "ReplaceProfile", 1,
                               "EditProfile"),
            S_OK);
  // A second row for the same pair is accepted and counted, but the lookups stop at the first: the
  // allow flag reads 1 and not 0, and the UI method is EditProfile.
  EXPECT_EQ(tools.AddAttribute("QRVSm_Fold", "Profile", 0, 1, {}, "Other", 0, "OtherUI"), S_OK);
  EXPECT_EQ(tools.AddAttribute("QRVSm_Fold", "Limit", 1, 1, Names({"QRVWire"}), "ReplaceLimit", 0, "x"),
            S_OK);
  EXPECT_EQ(tools.GetNbAttributes(), 3);

  EXPECT_EQ(tools.GetAllowReplace("QRVSm_Fold", "Profile", allow), S_OK);
  EXPECT_EQ(allow, 1);
  EXPECT_EQ(tools.GetSpecificMethodName("QRVSm_Fold", "Profile", method), S_OK);
  EXPECT_EQ(method, "None") << "the first row needs no specific method";
  EXPECT_EQ(tools.GetSpecificUIMethodName("QRVSm_Fold", "Profile", method), S_OK);
  EXPECT_EQ(method, "EditProfile");
  EXPECT_EQ(tools.GetSpecificMethodName("QRVSm_Fold", "Limit", method), S_OK);
  EXPECT_EQ(method, "ReplaceLimit");
  EXPECT_EQ(tools.GetRequestedBehavior("QRVSm_Fold", "Limit", names), S_OK);
  EXPECT_EQ(names, Names({"QRVWire"}));

  // A pair without a row: the allow flag is left alone, the needed flag reset.
  allow = needed = 7;
  EXPECT_EQ(tools.GetAllowReplace("QRVSm_Unfold", "Profile", allow), S_OK);
  EXPECT_EQ(allow, 7);
  EXPECT_EQ(tools.GetSpecificNeeded("QRVSm_Unfold", "Profile", needed), S_OK);
  EXPECT_EQ(needed, 0);

  int specific = 0, specificUI = 0;
  QRVUnicodeString uiMethod;
  // The row was added with the UI method x but with its flag at 0, so the name comes back as
  // "None".
  EXPECT_EQ(tools.GetAttribute("QRVSm_Fold", "Limit", allow, specific, names, method, specificUI, uiMethod),
            S_OK);
  EXPECT_EQ(std::tuple(allow, specific, specificUI, method, uiMethod),
            std::tuple(1, 1, 0, QRVUnicodeString("ReplaceLimit"), QRVUnicodeString("None")));
  // The outputs still hold the values of the row Limit. A miss resets them, the allow flag
  // included, and fails, whereas GetAllowReplace leaves its flag alone and succeeds.
  EXPECT_EQ(tools.GetAttribute("QRVSm_Fold", "Radius", allow, specific, names, method, specificUI, uiMethod),
            E_FAIL);
  EXPECT_EQ(std::tuple(allow, specific, names.Size(), method), std::tuple(0, 0, 0, QRVUnicodeString("None")));
}

TEST(ReplaceTools, KnowTheGeometricClassesAsRequestedInterfaces) {
  QRVRawCollPV collection;
  QRVRawCollPV* into = &collection;
  // The same name makes a replace attribute fail, because only these tools know the geometric
  // classes.
  EXPECT_EQ(QRVSmReplaceTools::GetRequestedBehavior("QRVWire", into), S_OK);
  EXPECT_EQ(QRVSmReplaceTools::GetRequestedBehavior("QRVIJWDPlane", into), S_OK);
  // The names are matched with their case. The failed call adds nothing, so the collection stays
  // at two entries.
  EXPECT_EQ(QRVSmReplaceTools::GetRequestedBehavior("qrvwire", into), E_FAIL);
  ASSERT_EQ(collection.Size(), 2);
  EXPECT_EQ(collection[1], &QRVWire::ClassId());
  QRVRawCollPV* none = nullptr;
  EXPECT_EQ(QRVSmReplaceTools::GetRequestedBehavior("QRVWire", none), E_FAIL);
}
