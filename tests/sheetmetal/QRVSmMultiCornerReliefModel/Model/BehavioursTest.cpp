// The multi corner relief and its corners as features of the host: what may be replaced and by what,
// the check and replacement of a corner's support, the search of a selection for the replacing face,
// the parameters they publish, and the cells a failed relief shows.
#include <gtest/gtest.h>

#include "CornerPartFixture.h"
#include "QRVBehaviours.h"
#include "QRVFrmEditor.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVISketch.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVSmRSur.h"

namespace {

using namespace MultiCornerReliefKeys;

void Delete(QRVListPtrQRVListPV* lists) {
  if (!lists) return;
  for (void* list : *lists) delete static_cast<QRVListPtrQRVListPV*>(list);
  delete lists;
}

// The interfaces of each alternative of the requested behaviour, in order.
std::vector<std::vector<const QRVInterfaceId*>> Alternatives(QRVListPtrQRVListPV* lists) {
  std::vector<std::vector<const QRVInterfaceId*>> alternatives;
  if (!lists) return alternatives;
  for (void* list : *lists) {
    alternatives.emplace_back();
    for (void* id : *static_cast<QRVListPtrQRVListPV*>(list))
      alternatives.back().push_back(static_cast<const QRVInterfaceId*>(id));
  }
  return alternatives;
}

}  // namespace

class Behaviours : public CornerPart {
 protected:
  void SetUp() override {
    CornerPart::SetUp();
    ASSERT_TRUE(NewRelief());
    supportA = Select(InnerA());
    supportB = Select(InnerB());
    ASSERT_EQ(multi->AddCorner(supportA, supportB, nullptr, nullptr), S_OK);
    corner = QRVISpecObject_var(Corner(1).Get());
  }
  QRVListPtrQRVCell Support(int number) const {
    QRVISpecObject_var support;
    const auto internal = Corner(1);
    number == 1   ? internal->GetSupport1(support)
    : number == 2 ? internal->GetSupport2(support)
                  : internal->GetSupport3(support);
    QRVListPtrQRVCell faces;
    QRVSmRSur(support).GetFacesOnBRep(Input(), faces);
    return faces;
  }
  QRVISpecObject_var supportA, supportB, corner;
};

TEST_F(Behaviours, OnlyTheSketchOfTheReliefAndTheSupportsOfACornerAreReplaceable) {
  const QRVIReplacable_var ofRelief(relief.Get()), ofCorner(corner.Get());
  ASSERT_TRUE(ofRelief && ofCorner);
  struct Case {
    QRVIReplacable* ability;
    const char* attribute;
    int replaceable;
  };
  for (const Case& c : {Case{ofRelief.Get(), UserProfileSketch, 1}, Case{ofRelief.Get(), Radii, 0},
                        Case{ofRelief.Get(), Corners, 0}, Case{ofRelief.Get(), Support1, 0},
                        Case{ofCorner.Get(), Support1, 1}, Case{ofCorner.Get(), Support2, 1},
                        Case{ofCorner.Get(), Support3, 1}, Case{ofCorner.Get(), Center, 0}}) {
    int replaceable = -1;
    EXPECT_EQ(c.ability->IsRoleReplaceable(QRVUnicodeString(c.attribute), nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, c.replaceable) << c.attribute;
  }
}

// The relief asks a sketch for its sketch and answers an empty list for the rest; a corner asks a face
// selection for each support and has no rule for the rest.
TEST_F(Behaviours, TheRequestedBehavioursNameTheInterfaceOfTheNewElement) {
  const QRVIAttrBehavior_var ofRelief(relief.Get()), ofCorner(corner.Get());
  ASSERT_TRUE(ofRelief && ofCorner);
  QRVUnicodeString sketch(UserProfileSketch), radii(Radii), support(Support2), center(Center);
  QRVListPtrQRVListPV* lists = nullptr;
  EXPECT_EQ(ofRelief->GetRequestedBehavior(&sketch, &lists), S_OK);
  EXPECT_EQ(Alternatives(lists), (std::vector<std::vector<const QRVInterfaceId*>>{{&QRVISketch::ClassId()}}));
  Delete(lists);
  lists = nullptr;
  EXPECT_EQ(ofRelief->GetRequestedBehavior(&radii, &lists), S_OK);
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->Size(), 0);
  Delete(lists);
  lists = nullptr;
  EXPECT_EQ(ofCorner->GetRequestedBehavior(&support, &lists), S_OK);
  EXPECT_EQ(Alternatives(lists), (std::vector<std::vector<const QRVInterfaceId*>>{{&QRVIMfBRep::ClassId()}}));
  Delete(lists);
  lists = nullptr;
  EXPECT_EQ(ofCorner->GetRequestedBehavior(&center, &lists), E_FAIL);
  EXPECT_FALSE(lists);
}

// A support may not be replaced by the face of another support, nor by the face across from it.
TEST_F(Behaviours, TheCheckRefusesAFaceOfAnotherSupport) {
  const QRVIReplace_var replace(corner.Get());
  ASSERT_TRUE(replace);
  struct Case {
    QRVFace* face;
    int valid;
  };
  for (const Case& c : {Case{InnerA(), 0}, Case{OuterA(), 0}, Case{OuterB(), 1}}) {
    for (const bool picked : {true, false}) {
      const QRVBaseUnknown_var candidate =
          picked ? QRVBaseUnknown_var(Access(c.face).Get()) : QRVBaseUnknown_var(Select(c.face).Get());
      QRVUnicodeString message;
      int validity = -1;
      EXPECT_EQ(replace->IsElementValidForReplace(QRVUnicodeString(Support2), candidate, message, validity,
                                                  QRVBaseUnknown_var(supportB.Get())),
                S_OK);
      EXPECT_EQ(validity, c.valid) << (picked ? "picked" : "selection");
    }
  }
}

// The picked face takes the support's place; a third support that was never set is made from it, and
// the replacement answers for that.
TEST_F(Behaviours, AReplacedSupportDesignatesThePickedFace) {
  const QRVIReplace_var replace(corner.Get());
  QRVBaseUnknown_var outer(Access(OuterB()).Get());
  EXPECT_EQ(replace->Replace(QRVUnicodeString(Support2), outer, QRVBaseUnknown_var(supportB.Get())), S_OK);
  ASSERT_EQ(Support(2).Size(), 1);
  EXPECT_EQ(Support(2)[1], OuterB());

  QRVBaseUnknown_var same(Access(OuterA()).Get());
  EXPECT_EQ(replace->Replace(QRVUnicodeString(Support2), same, nullptr), E_FAIL);
  EXPECT_EQ(Support(2)[1], OuterB());
  EXPECT_EQ(replace->Replace(QRVUnicodeString(Center), same, nullptr), E_FAIL);

  EXPECT_EQ(Corner(1)->ReplaceSupport3(Access(WallTop()).Get()), S_OK);
  ASSERT_EQ(Support(3).Size(), 1);
  EXPECT_EQ(Support(3)[1], WallTop());
}

// The replacing face is the relimited surface found on the selection's path.
TEST_F(Behaviours, TheSearchFindsTheRelimitedSurfaceOfThePath) {
  const QRVIReplaceUI_var search(corner.Get());
  ASSERT_TRUE(search);
  QRVBaseUnknown* output = corner.Get();
  EXPECT_EQ(search->FindValidElementForReplace(QRVUnicodeString(Support2), nullptr, supportB.Get(), output),
            E_FAIL);
  EXPECT_EQ(output, nullptr);

  const QRVISpecObject_var outer = Select(OuterB());
  const QRVPathElement path({QRVBaseUnknown_var(Part().Host().Part().Get()),
                             QRVBaseUnknown_var(Part().Host().MainBody().Get()),
                             QRVBaseUnknown_var(outer.Get())});
  EXPECT_EQ(search->FindValidElementForReplace(QRVUnicodeString(Center), &path, supportB.Get(), output),
            E_FAIL);
  ASSERT_EQ(search->FindValidElementForReplace(QRVUnicodeString(Support2), &path, supportB.Get(), output),
            S_OK);
  ASSERT_TRUE(output);
  EXPECT_EQ(QRVISpecObject_var(output).Get(), outer.Get());
  output->Release();
}

// The relief publishes its type and dimension parameters, not its activity; both take user information.
TEST_F(Behaviours, TheReliefPublishesItsParameters) {
  const QRVIParmPublisher_var publisher(relief.Get());
  ASSERT_TRUE(publisher);
  EXPECT_TRUE(QRVIAllowUserInfo_var(relief.Get()));
  EXPECT_TRUE(QRVIParmPublisher_var(corner.Get()));
  EXPECT_TRUE(QRVIAllowUserInfo_var(corner.Get()));
  QRVListValQRVBaseUnknown_var children;
  publisher->GetDirectChildren("QRVICkeParm", children);
  std::vector<std::string> names;
  for (const QRVBaseUnknown_var& child : children)
    if (const QRVICkeParm_var parameter(child.Get()); parameter) names.push_back(parameter->GetName().Std());
  EXPECT_NE(std::find(names.begin(), names.end(), ProfileTypeParameter), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), RadiusParameter), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Activity"), names.end());
}

// The cells kept for the host are read back, from any handle on the relief, until cleaned.
TEST_F(Behaviours, TheDiagnosisKeepsTheCellsItIsGiven) {
  QRVListPtrQRVCell cells;
  cells.Append(InnerA());
  cells.Append(InnerB());
  ASSERT_EQ(QRVISmFeatureDiagnosisManager_var(relief.Get())->SetDiagnosisData(cells), S_OK);
  QRVListPtrQRVCell read;
  read.Append(WallTop());
  EXPECT_EQ(QRVISmFeatureDiagnosisManager_var(relief.Get())->GetDiagnosisData(read), S_OK);
  EXPECT_EQ(read, cells);
  EXPECT_EQ(QRVISmFeatureDiagnosisManager_var(relief.Get())->CleanDiagnosisData(), S_OK);
  QRVISmFeatureDiagnosisManager_var(relief.Get())->GetDiagnosisData(read);
  EXPECT_EQ(read.Size(), 0);
}

// A face of bend A picked in the flat pattern passes the check of its cells, but the face feature made
// of it for the unset third support stands for bend A in the definition view: the replacement fails and
// the third support stays unset.
TEST_F(Behaviours, AFaceOfASupportsBendPickedInTheOtherViewDoesNotBecomeTheThirdSupport) {
  const QRVIBRepAccess_var flatA = Access(Face({103.770720, 30, 2}, QRVFlatView), QRVFlatView);
  ASSERT_TRUE(flatA);
  EXPECT_TRUE(Corner(1)->IsValidNewSupport3(flatA.Get()));
  EXPECT_EQ(Corner(1)->ReplaceSupport3(flatA.Get()), E_FAIL);
  QRVISpecObject_var third;
  Corner(1)->GetSupport3(third);
  EXPECT_FALSE(third);
}
