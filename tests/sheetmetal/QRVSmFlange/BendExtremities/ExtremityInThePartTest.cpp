// A bend extremity as the part holds it: its hidden activity, the reasons it gives for what it refuses,
// and its values carried with the feature it ends.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVISmBendExtremity.h"
#include "QRVISmBendExtremityFactory.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"

namespace {

// Follows an extremity through the part that holds it: its activity parameter, the errors behind
// its refusals, and its copy and removal along with its owner. Create makes extremities through
// the part's container and can also hand out the code, which KeyOf turns into the key of the error
// it names. One test leaves the container out and drives the component directly, to reach the
// refusal that comes from having none. The copy test pastes the wall into a second part and then
// removes it there, checking that the first part's extremity stays.
class ExtremityInThePart : public testing::Test {
 protected:
  // Does not judge the outcome itself: a caller sees failure as a null handle, and passes a
  // pointer for the code when the reason matters.
  QRVISpecObject_var Create(const QRVISpecObject_var& owner, const QRVISpecObject_var& model,
                            HRESULT* code = nullptr) {
    QRVISpecObject_var made;
    const HRESULT created =
        QRVIZLP_Factory_var(part.Host().Container())->CreateBendExtremity(owner, made, model);
    if (code) *code = created;
    return made;
  }
  SheetPart part = Plate({100, 60, 2});
};

// The key of the error that a failed code names, or "" when it names none; the error has a text for the
// user beyond its key.
std::string KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  if (!error) return "";
  const std::string key = error->GetMsgKey();
  // A text that is little more than the key fails here: the 28 characters of
  // QRVVrnBendExtremity_ERR_0001 call for at least 31 in the message.
  EXPECT_GT(std::string(error->GetNLSMessage().ConvertToChar()).size(), key.size() + 2) << key;
  return key;
}

TEST_F(ExtremityInThePart, ItsActivityIsHiddenAndStillSwitchesTheExtremity) {
  const QRVISpecObject_var made = Create(part.Wall(), nullptr);
  ASSERT_TRUE(made);
  const QRVICkeParm_var activity = QRVGetActivityParameter(made.Get());
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->GetFlag(QRVCkeVisibleFlag), 0) << "the user does not see an extremity's activity";

  const QRVIMechanicalProperties_var properties(made.Get());
  ASSERT_TRUE(properties) << "an extremity can be deactivated";
  EXPECT_EQ(properties->IsInactive(), 0);
  activity->Valuate(0.0);
  EXPECT_EQ(properties->IsInactive(), 1) << "the activity parameter drives the extremity";
  // Switching back on first gives InActivate a real change to make; otherwise the parameter would
  // already read 0 and the last check would prove nothing.
  activity->Valuate(1.0);
  EXPECT_EQ(properties->IsInactive(), 0);
  properties->InActivate();
  EXPECT_EQ(activity->ValueInteger(), 0) << "and follows it";
}

// Every refusal a user can meet names its reason, and the feature factory passes the code on as the
// component gave it.
TEST_F(ExtremityInThePart, WhatItRefusesSaysWhy) {
  const QRVISpecObject_var made = Create(nullptr, nullptr);
  ASSERT_TRUE(made);
  const QRVISmBendExtremity_var kind(made.Get());
  const QRVISmBendExtremityRelief2L_var relief(made.Get());

  // The calls are stored as lambdas so that each runs inside the loop, under its own trace, and
  // has its key read before the next refusal. They capture by reference, so the handles above must
  // outlive the table.
  const struct {
    const char* what;
    std::function<HRESULT()> call;
    const char* key;
  } cases[] = {
      {"kind 6", [&] { return kind->SetType(6); }, "QRVVrnBendExtremity_ERR_0001"},
      {"kind 0", [&] { return kind->SetType(0); }, "QRVVrnBendExtremity_ERR_0001"},
      {"negative radial length", [&] { return relief->SetLengths(-1, 4); }, "QRVVrnBendExtremity_ERR_0002"},
      {"negative axial length", [&] { return relief->SetLengths(3, -0.5); }, "QRVVrnBendExtremity_ERR_0002"},
      {"infinite length", [&] { return relief->SetLengths(std::numeric_limits<double>::infinity(), 1); },
       "QRVVrnBendExtremity_ERR_0002"},
      {"a model that is no extremity",
       [&] {
         // The handle is what Create returns and it must be null here, so the code has to come out
         // through the pointer.
         HRESULT code = S_OK;
         EXPECT_FALSE(Create(nullptr, part.Wall(), &code));
         return code;
       },
       "QRVVrnBendExtremity_ERR_0003"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.what);
    const HRESULT code = refused.call();
    EXPECT_TRUE(FAILED(code));
    // A code that names no error gives an empty key, which matches none of the table's rows and so
    // fails too.
    EXPECT_EQ(KeyOf(code), refused.key);
  }
}

TEST_F(ExtremityInThePart, TheComponentWithoutAContainerSaysWhy) {
  void* made = nullptr;
  // Instantiating the component by name goes around the container's factory call, so it has been
  // given no container when Init runs.
  ASSERT_EQ(
      QRVInstantiateComponent("QRVVrnBendExtremityFactoryImpl", QRVISmBendExtremityFactory::ClassId(), &made),
      S_OK);
  QRVISmBendExtremityFactory_var component;
  // The instantiation hands back an untyped pointer; the cast is right only because it names the
  // same interface whose ClassId was asked for.
  component.Adopt(static_cast<QRVISmBendExtremityFactory*>(made));
  ASSERT_TRUE(component);
  const HRESULT code = component->Init(part.Wall(), nullptr);
  EXPECT_TRUE(FAILED(code));
  EXPECT_EQ(KeyOf(code), "QRVVrnBendExtremity_ERR_0004");
  QRVISpecObject_var extremity;
  const HRESULT created = component->CreateExtremity(extremity);
  EXPECT_TRUE(FAILED(created));
  EXPECT_EQ(KeyOf(created), "QRVVrnBendExtremity_ERR_0004") << "and again when asked to make it";
  EXPECT_FALSE(extremity);
}

// A copy of the feature that an extremity ends carries a copy of the extremity, kind and lengths, and
// deleting the copy deletes its extremity.
TEST_F(ExtremityInThePart, TravelsWithACopyOfItsFeature) {
  const QRVISpecObject_var made = Create(part.Wall(), nullptr);
  ASSERT_TRUE(made);
  // Kind and lengths are set away from the Minimum, 0, 0 that an extremity made without a model
  // starts with, so a freshly made one in the pasted feature would not pass for a copy.
  ASSERT_EQ(QRVISmBendExtremity_var(made.Get())->SetType(QRVISmBendExtremity::SquareRelief), S_OK);
  ASSERT_EQ(QRVISmBendExtremityRelief2L_var(made.Get())->SetLengths(3, 4), S_OK);

  SheetPart other(2);
  QRVListValQRVBaseUnknown_var wall;
  // Only the wall goes on the list, so an extremity found under the pasted feature must have been
  // carried along by it.
  wall.Append(QRVBaseUnknown_var(part.Wall().Get()));
  const QRVListValQRVBaseUnknown_var pasted =
      QRVICutAndPastable_var(other.Host().Container())->Paste(wall, other.Host().MainBody().Get());
  ASSERT_EQ(pasted.Size(), 1);
  // These lists count from 1, so index 1 is the single element whose presence was just asserted.
  const QRVINewDescendants_var children(pasted[1].Get());
  ASSERT_TRUE(children);
  const QRVListValQRVISpecObject_var extremities = children->GetDirectChildren("QRVISmBendExtremity");
  ASSERT_EQ(extremities.Size(), 1);
  const QRVISpecObject_var copy = extremities[1];
  EXPECT_NE(copy.Get(), made.Get());
  int type = 0;
  double radial = -1, axial = -1;
  ASSERT_EQ(QRVISmBendExtremity_var(copy.Get())->GetType(type), S_OK);
  ASSERT_EQ(QRVISmBendExtremityRelief2L_var(copy.Get())->GetLengths(radial, axial), S_OK);
  EXPECT_EQ(type, QRVISmBendExtremity::SquareRelief);
  EXPECT_EQ(radial, 3);
  EXPECT_EQ(axial, 4);

  // And goes with it.
  ASSERT_EQ(QRVICutAndPastable_var(other.Host().Container())->Remove(pasted), S_OK);
  // The handle to the copy was taken before the removal, so the object can still be asked about
  // its state after its feature is gone.
  EXPECT_TRUE(LifeCycleObject_var(copy.Get())->IsDeleted());
  EXPECT_FALSE(LifeCycleObject_var(made.Get())->IsDeleted());
}

}  // namespace
