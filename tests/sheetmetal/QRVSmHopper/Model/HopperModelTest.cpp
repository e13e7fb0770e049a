// The hopper's data model: what the feature factory gives a new hopper, and how its attributes are read
// and written, on a real part with its sheet-metal parameters (t 2, R 4).
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmHopper.h"
#include "QRVISmManageDesignTable.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_Factory.h"
#include "QRVMsgCatalog.h"
#include "QRVSheetPart.h"
#include "QRVSmHopperFactory.h"
#include "QRVSmSMParameters.h"

namespace {

// The K factor expected at thickness 2 and radius 4, the values that the fixture gives its part.
// The K test also measures against it to prove that another thickness really moves the part's K.
constexpr double StandardKAtT2R4 = 0.400515;

QRVISmParameter_var Parameters(const SheetPart& part) {
  return QRVISmParameter_var(part.Host().Part().Get());
}

// Goes through the attribute to the parameter object itself, so a test can check its name, its
// parent and its raw integer, which the hopper's own getters do not show.
QRVICkeParm_var ParmOf(const QRVISpecObject_var& feature, const char* attribute) {
  const QRVISpecAttrAccess_var access(feature.Get());
  return QRVICkeParm_var(access->GetSpecObject(attribute).Get());
}

// A null object, or a feature without the descendants interface, gives false. An EXPECT_FALSE on
// this result therefore says something only about an object known to exist.
bool IsChildOf(const QRVISpecObject_var& feature, const QRVBaseUnknown_var& object) {
  const QRVINewDescendants_var children(feature.Get());
  return children && object && children->IsChild(object.Get());
}

// Turns the outcome of a call into a string to compare: "" when nothing was thrown, "no error"
// when the exception carries no error object, otherwise the message key. An exception of another
// type passes through and fails the test.
std::string KeyThrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const QRVException& thrown) {
    return thrown.Error() ? std::string(thrown.Error()->GetMsgKey()) : std::string("no error");
  }
  return "";
}

// Gives a test a part with a hopper fresh from the factory and nothing referenced yet. The hopper
// is held twice, as the feature for attribute and parent checks and as the hopper interface for
// the calls under test.
class HopperModel : public testing::Test {
 public:
  SheetPart part{2};
  QRVISpecObject_var feature;
  QRVISmHopper_var hopper;

  void SetUp() override {
    // The radius comes before the creation, so the part already has its thickness 2 and radius 4
    // when the factory reads its parameters.
    part.WithRadius(4);
    feature = QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
    hopper = QRVISmHopper_var(feature.Get());
    ASSERT_TRUE(hopper) << "the factory made no hopper";
  }

  // A sketch with one point, used as an object to reference. The tests compare features by
  // identity, so they rely on two calls giving two different features.
  QRVISpecObject_var Point(double x, double y) const {
    return part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({x, y}); });
  }
  // A line from y = 0 to y = 50 at the given x. Lines at different x are parallel and do not
  // touch, so they count as separate domains.
  QRVISpecObject_var Line(double x) const {
    return part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine({x, 0}, {x, 50}); });
  }
};

// --- creation

TEST_F(HopperModel, TheFactoryInsertsTheHopperAsThePartsFirstSheetWithBothViewExtensions) {
  EXPECT_EQ(QRVIMechanicalFeature_var(feature.Get())->GetHolder(), part.Host().MainBody());
  EXPECT_EQ(part.Last(), feature);
  QRVListValQRVISpecObject_var extensions = QRVIOsmExtendable_var(feature.Get())->ListExtensions();
  ASSERT_EQ(extensions.Size(), 2);
  // These lists count from 1, so the indices 1 and 2 cover both extensions.
  EXPECT_STREQ(extensions[1]->GetType(), "QRVSmHopperExtFP");
  EXPECT_STREQ(extensions[2]->GetType(), "QRVSmHopperExtFD");
}

TEST_F(HopperModel, TheFactoryGivesANewHopperItsParametersUnderIt) {
  for (const char* name : {HopperKeys::Type, HopperKeys::FixedSideType, HopperKeys::NeutralFiber}) {
    SCOPED_TRACE(name);
    const QRVICkeParm_var parameter = ParmOf(feature, name);
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->GetName().Std(), name);
    EXPECT_EQ(parameter->ValueInteger(), 0);
    EXPECT_TRUE(IsChildOf(feature, parameter));
  }
  int type = -1, fixedSide = -1;
  EXPECT_EQ(hopper->GetHopperType(type), S_OK);
  EXPECT_EQ(hopper->GetFixedSideType(fixedSide), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(fixedSide, 0);
  // The neutral fibre is made undecided: neither on nor off leaves the caller's preset.
  for (const unsigned char preset : {0, 1}) {
    // Both presets are needed: with one alone, a getter that wrote that same value would pass too.
    unsigned char onNeutralFiber = preset;
    EXPECT_EQ(hopper->GetNeutralFiber(onNeutralFiber), S_OK);
    EXPECT_EQ(onNeutralFiber, preset);
  }
  unsigned char notRuledValid = 0;
  EXPECT_EQ(hopper->GetNotRuledSurfaceValid(notRuledValid), S_OK);
  EXPECT_EQ(notRuledValid, 1);
  QRVISpecAttrKey_var tableKey;
  EXPECT_EQ(QRVISmManageDesignTable_var(feature.Get())->GetBendTableKey(tableKey), S_OK);
  ASSERT_TRUE(tableKey);
  EXPECT_STREQ(tableKey->GetName(), HopperKeys::DeductionTable);
}

TEST_F(HopperModel, TheFactoryLinksThePartsThicknessAndMakesASurfaceHopper) {
  double thickness = 0;
  // The getter is called again after the part is edited below, so this first value of 2 shows that
  // the later 3 comes from the edit.
  EXPECT_EQ(hopper->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
  int hopperClass = -1;
  EXPECT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
  EXPECT_EQ(hopperClass, HopperValues::SurfaceClass);

  // A reference to the part's parameter, not a copy: an edit of the part reaches the hopper.
  part.WithThickness(3);
  EXPECT_EQ(hopper->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 3);

  // The canonical road: class 0 is stored, and checked against a class that has a value.
  EXPECT_EQ(hopper->SetHopperClass(HopperValues::CanonicalClass, 0), S_OK);
  EXPECT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
  EXPECT_EQ(hopperClass, HopperValues::CanonicalClass);
  // The empty key means that nothing was thrown. The same checked call throws on a hopper whose
  // class was never given a value, as the factory test without parameters shows.
  EXPECT_EQ(KeyThrownBy([&] { hopper->SetHopperClass(HopperValues::SurfaceClass, 1); }), "");
}

TEST_F(HopperModel, ItsKFactorFollowsThePartsStandardK) {
  const QRVISmManageKFactor_var manager(feature.Get());
  ASSERT_TRUE(manager);
  double k = 0;
  EXPECT_EQ(manager->GetKFactor(k), S_OK);
  EXPECT_NEAR(k, StandardKAtT2R4, 1e-6);
  EXPECT_TRUE(manager->IsSetToStandard());

  part.WithThickness(3);
  double partK = 0;
  Parameters(part)->GetKFactor(partK);
  // Guards the comparison that follows: if the thickness left the part's K as it was, a hopper
  // that had frozen its K at creation would pass as well.
  ASSERT_GT(std::abs(partK - StandardKAtT2R4), 1e-4) << "the part's K does not depend on the thickness";
  EXPECT_EQ(manager->GetKFactor(k), S_OK);
  EXPECT_NEAR(k, partK, 1e-9);

  // The part's K freed and given a value of its own.
  part.WithKFactor(0.4);
  EXPECT_EQ(manager->GetKFactor(k), S_OK);
  EXPECT_NEAR(k, 0.4, 1e-9);
}

// An unset reference shows in two ways that callers must tell apart: the profiles and points make
// their getter fail, while the surface, the invariant point, the reference edge and the lists are
// read with S_OK and come back empty.
TEST_F(HopperModel, EverythingElseIsUnsetAfterCreation) {
  QRVISpecObject_var value;
  EXPECT_EQ(hopper->GetFirstProfile(value), E_FAIL);
  EXPECT_EQ(hopper->GetSecondProfile(value), E_FAIL);
  EXPECT_EQ(hopper->GetFirstPoint(value), E_FAIL);
  EXPECT_EQ(hopper->GetSecondPoint(value), E_FAIL);
  for (auto getter :
       {&QRVISmHopper::GetSurface, &QRVISmHopper::GetInvariantPoint, &QRVISmHopper::GetReferenceEdge}) {
    // The handle is filled first, so finding it null afterwards proves that the getter cleared it
    // and did not just leave it alone.
    value = Point(0, 0);
    EXPECT_EQ(((*hopper).*getter)(value), S_OK);
    EXPECT_FALSE(value);
  }
  QRVListValQRVISpecObject_var list;
  list.Append(Point(0, 0));
  EXPECT_EQ(hopper->GetTearWires(list), S_OK);
  EXPECT_TRUE(list.IsEmpty());
  list.Append(Point(0, 0));
  EXPECT_EQ(hopper->GetFixedEdges(list), S_OK);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(hopper->GetSurfacicHopperType(), HopperValues::ClassicSurface);
  // Looks at the attribute state and not at GetOffset, because reading the offset would create the
  // parameter whose absence is checked here.
  EXPECT_NE(QRVISpecAttrAccess_var(feature.Get())->GetAttrState(HopperKeys::OffsetValue), QRVAttrValued);
}

TEST(HopperFactory, WithoutSheetMetalParametersTheHopperHasNoClassAndRefusesACheckedOne) {
  SheetPart part(2);
  // The null stands for the sheet-metal parameters. The creation still succeeds, but the thickness
  // has nothing to refer to and the class is left without a value.
  QRVSmHopperFactory factory(nullptr, QRVIContainer_var(part.Host().Container()));
  QRVISpecObject_var feature;
  ASSERT_EQ(factory.CreateHopper(feature), S_OK);
  const QRVISmHopper_var hopper(feature.Get());
  ASSERT_TRUE(hopper);

  double thickness = -1;
  EXPECT_EQ(hopper->GetThickness(thickness), E_FAIL);
  // The failing getter still writes its argument: the preset -1 comes back as 0.
  EXPECT_EQ(thickness, 0);
  int hopperClass = -1;
  EXPECT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
  // Here 0 means that no class is stored, although it is also the number of the canonical class.
  // The attribute state checked further down is what tells the two apart.
  EXPECT_EQ(hopperClass, 0);

  EXPECT_EQ(KeyThrownBy([&] { hopper->SetHopperClass(HopperValues::SurfaceClass, 1); }),
            "QRVBendoraInputError_ERR_Hopper_0601");
  // The key must also exist in the message catalogue, otherwise the refusal would reach the user
  // without a text.
  EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVBendoraInputError", "QRVBendoraInputError_ERR_Hopper_0601"));
  // The refused call must leave nothing behind: the class is still without a value after the
  // exception.
  EXPECT_NE(QRVISpecAttrAccess_var(feature.Get())->GetAttrState(HopperKeys::Class), QRVAttrValued);
  // Unchecked, the class is stored, and a checked one is accepted from then on.
  EXPECT_EQ(hopper->SetHopperClass(HopperValues::CanonicalClass, 0), S_OK);
  // The stored canonical class is 0, so the check looks at whether a value is there and not at
  // whether it is different from 0.
  EXPECT_EQ(KeyThrownBy([&] { hopper->SetHopperClass(HopperValues::SurfaceClass, 1); }), "");
  EXPECT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
  EXPECT_EQ(hopperClass, HopperValues::SurfaceClass);
}

TEST(HopperFactory, WithoutContainerNothingIsMade) {
  QRVSmHopperFactory factory(nullptr, nullptr);
  QRVISpecObject_var feature;
  // The factory reports the lack of a container by its return code, and the caller's handle stays
  // null.
  EXPECT_EQ(factory.CreateHopper(feature), E_FAIL);
  EXPECT_FALSE(feature);
}

// --- references

TEST_F(HopperModel, ProfilesAreStoredAndUnset) {
  const QRVISpecObject_var first = Line(0), second = Line(10);
  EXPECT_EQ(hopper->SetFirstProfile(first), S_OK);
  EXPECT_EQ(hopper->SetSecondProfile(second), S_OK);
  QRVISpecObject_var read;
  EXPECT_EQ(hopper->GetFirstProfile(read), S_OK);
  EXPECT_EQ(read, first);
  EXPECT_EQ(hopper->GetSecondProfile(read), S_OK);
  EXPECT_EQ(read, second);
  EXPECT_EQ(hopper->SetFirstProfile(nullptr), S_OK);
  EXPECT_EQ(hopper->GetFirstProfile(read), E_FAIL);
  // The handle still held the second profile from the read above, so the failing getter has
  // cleared it.
  EXPECT_FALSE(read);
}

TEST_F(HopperModel, SettingThePointThatIsSetAgainKeepsIt) {
  const QRVISpecObject_var point = Point(50, 0);
  EXPECT_EQ(hopper->SetFirstPoint(point, 1), S_OK);
  EXPECT_TRUE(IsChildOf(feature, point));
  // Replacing a point deletes the previous one when it is the hopper's child. Without an exception
  // for the same point, this second call would delete the very object it is about to store.
  EXPECT_EQ(hopper->SetFirstPoint(point, 1), S_OK);

  QRVISpecObject_var read;
  EXPECT_EQ(hopper->GetFirstPoint(read), S_OK);
  EXPECT_EQ(read, point);
  EXPECT_FALSE(LifeCycleObject_var(point.Get())->IsDeleted());
  EXPECT_TRUE(IsChildOf(feature, point));
}

TEST_F(HopperModel, AnotherPointDeletesThePreviousOneOnlyWhenItIsTheHoppersChild) {
  const QRVISpecObject_var aggregated = Point(50, 0), outside = Point(0, 50), last = Point(-50, 0);
  EXPECT_EQ(hopper->SetSecondPoint(aggregated, 1), S_OK);
  // The 0 stores the point as a plain reference. The point it replaces was set with 1, so it was
  // the hopper's child and is deleted.
  EXPECT_EQ(hopper->SetSecondPoint(outside, 0), S_OK);
  EXPECT_TRUE(LifeCycleObject_var(aggregated.Get())->IsDeleted());
  EXPECT_FALSE(IsChildOf(feature, outside));

  EXPECT_EQ(hopper->SetSecondPoint(last, 1), S_OK);
  // The outside point was not the hopper's child, so it outlives its replacement: it belongs to
  // the part and may be used elsewhere.
  EXPECT_FALSE(LifeCycleObject_var(outside.Get())->IsDeleted());
  QRVISpecObject_var read;
  EXPECT_EQ(hopper->GetSecondPoint(read), S_OK);
  EXPECT_EQ(read, last);
  // A null point is accepted even with the child flag at 1, and unsets the attribute, so that the
  // getter fails again.
  EXPECT_EQ(hopper->SetSecondPoint(nullptr, 1), S_OK);
  EXPECT_EQ(hopper->GetSecondPoint(read), E_FAIL);
}

TEST_F(HopperModel, ASingleReferenceIsReplacedAndAChildOfTheHopperLeavesIt) {
  // Pointers to a setter and its getter, so that the three references go through the same steps
  // and a difference between them shows.
  struct Road {
    HRESULT (QRVISmHopper::*set)(const QRVISpecObject_var&);
    HRESULT (QRVISmHopper::*get)(QRVISpecObject_var&);
  };
  for (const Road road : {Road{&QRVISmHopper::SetSurface, &QRVISmHopper::GetSurface},
                          Road{&QRVISmHopper::SetInvariantPoint, &QRVISmHopper::GetInvariantPoint},
                          Road{&QRVISmHopper::SetReferenceEdge, &QRVISmHopper::GetReferenceEdge}}) {
    const QRVISpecObject_var first = Point(1, 1), second = Point(2, 2);
    // These setters have no child flag as the point setters do, so the test makes the first value
    // a child by hand to see what the replacement does with it.
    QRVINewDescendants_var(feature.Get())->AddChild(first.Get());
    EXPECT_EQ(((*hopper).*road.set)(first), S_OK);
    // The repeated call must not take the value out of the hopper, although it is then both the
    // old value and the new one.
    EXPECT_EQ(((*hopper).*road.set)(first), S_OK);
    EXPECT_TRUE(IsChildOf(feature, first)) << "set again, the value stays the hopper's child";
    EXPECT_EQ(((*hopper).*road.set)(second), S_OK);
    EXPECT_FALSE(IsChildOf(feature, first));
    QRVISpecObject_var read;
    EXPECT_EQ(((*hopper).*road.get)(read), S_OK);
    EXPECT_EQ(read, second);
    EXPECT_EQ(((*hopper).*road.set)(nullptr), S_OK);
    // Unlike a profile or a point, a reference set to null is read with S_OK and a null handle, so
    // a caller must test the handle and not the return code.
    EXPECT_EQ(((*hopper).*road.get)(read), S_OK);
    EXPECT_FALSE(read);
  }
}

// --- lists

TEST_F(HopperModel, TearWiresAndFixedEdgesAreListsThatANullElementEmpties) {
  struct Road {
    HRESULT (QRVISmHopper::*add)(const QRVISpecObject_var&);
    HRESULT (QRVISmHopper::*get)(QRVListValQRVISpecObject_var&);
    HRESULT (QRVISmHopper::*remove)(int);
  };
  // Tear wires and fixed edges keep to the same list rules, so one body runs both through their
  // own three methods.
  for (const Road road :
       {Road{&QRVISmHopper::AddTearWire, &QRVISmHopper::GetTearWires, &QRVISmHopper::RemoveTearWire},
        Road{&QRVISmHopper::AddFixedEdge, &QRVISmHopper::GetFixedEdges, &QRVISmHopper::RemoveFixedEdge}}) {
    const QRVISpecObject_var a = Line(0), b = Line(10), c = Line(20);
    for (const auto& element : {a, b, c}) EXPECT_EQ(((*hopper).*road.add)(element), S_OK);
    QRVListValQRVISpecObject_var list;
    EXPECT_EQ(((*hopper).*road.get)(list), S_OK);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(list[3], c);

    // Positions count from 1: removing 2 from a, b, c leaves a, c. Position 5 is then beyond the
    // two that remain, so it fails and the list keeps both.
    EXPECT_EQ(((*hopper).*road.remove)(2), S_OK);
    EXPECT_EQ(((*hopper).*road.remove)(5), E_FAIL);
    // The list still holds three elements from the earlier read. A size of 2 shows that the getter
    // replaces the caller's content and does not append to it.
    EXPECT_EQ(((*hopper).*road.get)(list), S_OK);
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list[2], c);

    // Adding null does not store an empty entry: it drops all the stored elements.
    EXPECT_EQ(((*hopper).*road.add)(nullptr), S_OK);
    EXPECT_EQ(((*hopper).*road.get)(list), S_OK);
    EXPECT_TRUE(list.IsEmpty());
  }
}

TEST_F(HopperModel, SetTearWiresAppendsToTheStoredOnes) {
  hopper->AddTearWire(Line(0));
  QRVListValQRVISpecObject_var wires;
  wires.Append(Line(10));
  wires.Append(Line(20));
  EXPECT_EQ(hopper->SetTearWires(wires), S_OK);
  EXPECT_EQ(hopper->GetTearWires(wires), S_OK);
  // One stored wire and two added make 3. The caller's list held two on entry to the getter, so
  // appending would have given 5.
  EXPECT_EQ(wires.Size(), 3);
}

TEST_F(HopperModel, TheFixedEdgesGiveTheirCellsAndOneBodyOverThem) {
  const QRVISpecObject_var corner = part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {10, 0});
    draw.CreateLine({10, 0}, {10, 10});
  });
  const QRVISpecObject_var apart = Line(30);
  QRVBody_var body;
  // With no fixed edge there is no body to give, and the call fails instead of returning an empty
  // one.
  EXPECT_EQ(hopper->GetFixedEdgesBody(body), E_FAIL);
  EXPECT_FALSE(body);

  hopper->AddFixedEdge(corner);
  hopper->AddFixedEdge(apart);
  QRVListPtrQRVCell cells;
  EXPECT_EQ(hopper->GetFixedEdgeCells(cells), S_OK);
  // The corner sketch gives two edges and the line apart one, which makes 3. The second call below
  // adds the same three again, so a caller wanting a fresh list must empty it first.
  EXPECT_EQ(cells.Size(), 3);
  EXPECT_EQ(hopper->GetFixedEdgeCells(cells), S_OK);
  EXPECT_EQ(cells.Size(), 6) << "the cells are appended to the caller's";

  EXPECT_EQ(hopper->GetFixedEdgesBody(body), S_OK);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetDomainCount(), 2) << "the corner's two edges make one wire, the line apart another";
  EXPECT_EQ(body->GetAllCells(1).Size(), 3);
}

TEST_F(HopperModel, ATearWireOfTwoDomainsIsRefused) {
  // Two parallel lines, at y = 0 and y = 5, do not touch, so this one sketch makes two domains.
  // The wire is accepted when added and refused when the body is asked for.
  hopper->AddTearWire(part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {10, 0});
    draw.CreateLine({0, 5}, {10, 5});
  }));
  QRVBody_var body;
  EXPECT_EQ(hopper->GetTearWiresBody(body), E_FAIL);
  // Null empties the list. Without any tear wire the call then succeeds, unlike the body of the
  // fixed edges, which fails when there are none.
  hopper->AddTearWire(nullptr);
  EXPECT_EQ(hopper->GetTearWiresBody(body), S_OK);
}

// --- values

TEST_F(HopperModel, IntegerParametersAndTheNeutralFibreReadBackWhatWasSet) {
  EXPECT_EQ(hopper->SetHopperType(1), S_OK);
  EXPECT_EQ(hopper->SetFixedSideType(1), S_OK);
  int type = 0, fixedSide = 0;
  hopper->GetHopperType(type);
  hopper->GetFixedSideType(fixedSide);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(fixedSide, 1);

  for (const unsigned char on : {1, 0}) {
    EXPECT_EQ(hopper->SetNeutralFiber(on), S_OK);
    // Off is stored as a value of its own and not as the 0 of a new hopper: 0 would be undecided
    // and leave the getter's argument as it was.
    EXPECT_EQ(ParmOf(feature, HopperKeys::NeutralFiber)->ValueInteger(),
              on ? HopperValues::NeutralFiberOn : HopperValues::NeutralFiberOff);
    // Preset to the opposite of what is expected, so a getter that wrote nothing would fail the
    // comparison.
    unsigned char read = !on;
    EXPECT_EQ(hopper->GetNeutralFiber(read), S_OK);
    EXPECT_EQ(read, on);
  }
  EXPECT_EQ(hopper->SetNotRuledSurfaceValid(0), S_OK);
  unsigned char valid = 1;
  hopper->GetNotRuledSurfaceValid(valid);
  EXPECT_EQ(valid, 0);
}

TEST_F(HopperModel, TheSurfacicTypeIsStoredWithASuccess) {
  // The pairs run in order on one hopper. After 1 is stored, -1 is accepted with S_OK and reads as
  // 0, so a negative type neither comes back as such nor leaves the previous type in place.
  for (const auto& [stored, read] : {std::pair{2, 2}, {1, 1}, {-1, 0}, {0, 0}}) {
    EXPECT_EQ(hopper->SetSurfacicHopperType(stored), S_OK);
    EXPECT_EQ(hopper->GetSurfacicHopperType(), read) << stored;
  }
}

TEST_F(HopperModel, TheOffsetParameterIsMadeOnFirstReadingAndKept) {
  double offset = -1;
  // Reading the value of an offset not made yet succeeds and turns the preset -1 into 0.
  EXPECT_EQ(hopper->GetOffsetValue(offset), S_OK);
  EXPECT_EQ(offset, 0);
  QRVISpecObject_var first, second;
  EXPECT_EQ(hopper->GetOffset(first), S_OK);
  EXPECT_EQ(hopper->GetOffset(second), S_OK);
  // Both reads give the same object, so the parameter is made once and a reference taken to it
  // stays good.
  EXPECT_EQ(first, second);
  const QRVICkeParm_var parameter(first.Get());
  ASSERT_TRUE(parameter);
  EXPECT_EQ(parameter->GetName().Std(), HopperParms::Offset);
  EXPECT_EQ(parameter->GetKind(), QRVCkeParmKind::Length);
  EXPECT_TRUE(IsChildOf(feature, parameter));
  const QRVIParmManipulator_var manipulator = parameter->GetManipulator();
  ASSERT_TRUE(manipulator);
  double low = 0, high = 0;
  int lowKind = -1, highKind = -1;
  manipulator->GetRange(low, lowKind, high, highKind);
  EXPECT_EQ(low, -99999);
  EXPECT_EQ(high, 99999);
  EXPECT_EQ(lowKind, 2);
  EXPECT_EQ(highKind, 0);
  EXPECT_EQ(manipulator->GetStep(), 1);

  // Null is refused here, whereas the profiles, points and other references take it as a way to
  // unset them.
  EXPECT_EQ(hopper->SetOffset(nullptr), E_FAIL);
}

TEST_F(HopperModel, AnOffsetCountsOnlyBeyondTheResolution) {
  // The limit 0.001 itself still counts as null and 0.0011 does not, so the comparison is strict.
  // It is made on the size of the offset, whatever its sign.
  for (const auto& [offset, notNull] :
       {std::pair{0.0, 0}, {0.001, 0}, {-0.001, 0}, {0.0011, 1}, {-0.0011, 1}, {5.0, 1}})
    EXPECT_EQ(hopper->IsOffsetNotNull(offset), notNull) << offset;
}

}  // namespace

namespace {

// A factory that makes another start-up, or none, in place of the hopper's.
class OtherStartUpFactory : public QRVSmHopperFactory {
 public:
  // The type is kept as a bare pointer, so the string passed must outlive the factory. The tests
  // pass literals or null.
  OtherStartUpFactory(const QRVISpecObject_var& parameters, const QRVIContainer_var& container,
                      const char* type)
      : QRVSmHopperFactory(parameters, container), _type(type) {}

 protected:
  // Reports S_OK even when it makes nothing, which leaves it to CreateHopper to notice the null
  // feature.
  HRESULT Instanciate(QRVISpecObject_var& feature) override {
    feature = _type ? InstanciateZLPStartUp(_type, "", "", Container(), QRVZLPVueFolded) : nullptr;
    return S_OK;
  }

 private:
  const char* _type;
};

TEST(HopperFactory, ADerivedFactoryGetsTheWholeValuationOnItsOwnFeatureAndFailsWithoutOne) {
  SheetPart part(2);
  const QRVISpecObject_var sheetParameters = QRVSmSMParameters(part.Host().Part()).GetSheetMetalParameter();
  ASSERT_TRUE(sheetParameters);

  OtherStartUpFactory surfaces(sheetParameters, QRVIContainer_var(part.Host().Container()),
                               "QRVSmFreeFormSurface");
  QRVISpecObject_var feature;
  // The base class runs the creation and calls the overridden Instanciate for the feature, so the
  // values read below were set on the other start-up and not on a hopper.
  ASSERT_EQ(surfaces.CreateHopper(feature), S_OK);
  ASSERT_TRUE(feature);
  EXPECT_STREQ(feature->GetType(), "QRVSmFreeFormSurface");
  const QRVISmHopper_var surface(feature.Get());
  ASSERT_TRUE(surface);
  int hopperClass = -1, type = -1;
  double thickness = 0;
  unsigned char notRuledValid = 0;
  EXPECT_EQ(surface->GetHopperClass(hopperClass), S_OK);
  EXPECT_EQ(hopperClass, HopperValues::SurfaceClass);
  EXPECT_EQ(surface->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
  // Just the success is checked: it shows that the type parameter was made on this feature too.
  EXPECT_EQ(surface->GetHopperType(type), S_OK);
  EXPECT_EQ(surface->GetNotRuledSurfaceValid(notRuledValid), S_OK);
  EXPECT_EQ(notRuledValid, 1);
  EXPECT_TRUE(ParmOf(feature, HopperKeys::NeutralFiber));

  OtherStartUpFactory nothing(sheetParameters, QRVIContainer_var(part.Host().Container()), nullptr);
  // The handle still holds the surface from the first factory. It is cleared so that the last
  // check shows that the failed creation handed nothing back.
  feature = nullptr;
  EXPECT_EQ(nothing.CreateHopper(feature), E_FAIL);
  EXPECT_FALSE(feature);
}

}  // namespace
