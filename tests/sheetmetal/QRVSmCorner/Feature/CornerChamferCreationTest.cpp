// What the factories give a new rounded corner and a new corner chamfer, with and without the part's
// last-used values, and how their attributes read and write in model units. Sheet t 2 (t 3 where half
// the thickness must differ from the default length of 1), bend radius 4.
#include <numbers>

#include "CornerChamferFixture.h"
#include "QRVBehaviours.h"
#include "QRVIDescendants.h"
#include "QRVSm_DefaultValues.h"

namespace {

// Used where a parameter's Value() is compared, in metres or radians, since converting from model
// units may round. Values read back in model units are compared with EXPECT_DOUBLE_EQ instead.
constexpr double Tolerance = 1e-9;

// The ASSERT lines return from this helper alone, so a missing parameter or manipulator is
// recorded as a failure while the calling test goes on. The bounds and the step are in the
// manipulator's own units, not those of Value(): an angle ranges to 180 although its Value() is in
// radians.
void ExpectManipulator(const QRVICkeParm_var& parameter, double low, double high, double step) {
  ASSERT_TRUE(parameter);
  const QRVIParmManipulator_var manipulator = parameter->GetManipulator();
  ASSERT_TRUE(manipulator) << parameter->GetName().Std();
  double from = 0, to = 0;
  int fromKind = 0, toKind = 0;
  manipulator->GetRange(from, fromKind, to, toKind);
  EXPECT_DOUBLE_EQ(from, low);
  EXPECT_DOUBLE_EQ(to, high);
  EXPECT_EQ(fromKind, 2);
  EXPECT_EQ(toKind, 2);
  EXPECT_DOUBLE_EQ(manipulator->GetStep(), step);
}

class CornerChamferCreation : public PlateTest {
 protected:
  template <class T>
  void RememberValue(const char* name, T value) {
    // The values are written through whichever feature is last at the time of the call. The type
    // of the literal is passed on as T, so a length or an angle must be written 4.0 and not 4,
    // while a propagation or a type goes in as an integer.
    QRVSm_DefaultValues(part.Last()).SetDefaultValue(name, value);
  }
};

}  // namespace

TEST_F(CornerChamferCreation, ANewRoundedCornerHasARadiusOfTenAndBothViewExtensions) {
  const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmCornerFactory>(part);
  ASSERT_TRUE(feature);
  // The fixture inserts the feature after the last one, so it must now be the last itself.
  EXPECT_EQ(part.Last(), feature);
  EXPECT_TRUE(feature->IsSubTypeOf(CornerChamferTypes::Common));
  const QRVListValQRVISpecObject_var extensions = QRVIOsmExtendable_var(feature.Get())->ListExtensions();
  ASSERT_EQ(extensions.Size(), 2);
  // These lists count from 1, so a size of 2 means the indices 1 and 2.
  EXPECT_STREQ(extensions[1]->GetType(), "QRVSmCornerExtFP");
  EXPECT_STREQ(extensions[2]->GetType(), "QRVSmCornerExtFD");

  const QRVISmCorner_var corner(feature.Get());
  ASSERT_TRUE(corner);
  double radius = 0;
  ASSERT_EQ(corner->GetRadius(radius), S_OK);
  EXPECT_DOUBLE_EQ(radius, 10);
  QRVICkeParm_var parameter;
  ASSERT_EQ(corner->GetRadiusParm(parameter), S_OK);
  ASSERT_TRUE(parameter);
  EXPECT_EQ(parameter->GetName().Std(), CornerChamferKeys::CornerRadius);
  EXPECT_EQ(parameter->GetKind(), QRVCkeParmKind::Length);
  // The interface answers 10 in model units while the parameter behind it holds 10 / 1000 = 0.01.
  EXPECT_NEAR(parameter->Value(), 0.01, Tolerance) << "in metres";
  EXPECT_TRUE(IsChildOf(feature, parameter));
  ExpectManipulator(parameter, 0.01, 99999, 1);

  QRVListValQRVISpecObject_var edges;
  EXPECT_EQ(corner->GetEdges(edges), S_OK);
  EXPECT_TRUE(edges.IsEmpty());
  // Converting the handle to an interface that the feature does not have gives a null handle. Code
  // that accepts both kinds can therefore tell them apart by trying each interface.
  EXPECT_FALSE(QRVISmChamfer_var(feature.Get())) << "a rounded corner is no chamfer";
}

TEST_F(CornerChamferCreation, ANewChamferIsOfALengthAndAnAngleWithItsLengthsAtHalfTheThickness) {
  // Must come before the creation, which computes the lengths from the thickness: 3 / 2 = 1.5.
  part.WithThickness(3);
  const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmChamferFactory>(part);
  ASSERT_TRUE(feature);
  const QRVListValQRVISpecObject_var extensions = QRVIOsmExtendable_var(feature.Get())->ListExtensions();
  ASSERT_EQ(extensions.Size(), 2);
  EXPECT_STREQ(extensions[1]->GetType(), "QRVSmChamferExtFP");
  EXPECT_STREQ(extensions[2]->GetType(), "QRVSmChamferExtFD");
  const QRVISmChamfer_var chamfer(feature.Get());
  ASSERT_TRUE(chamfer);
  EXPECT_FALSE(QRVISmCorner_var(feature.Get())) << "a chamfer is no rounded corner";

  // -1 is no expected answer, so a getter that returned S_OK without writing its output would
  // still be noticed.
  int type = -1, propagation = -1;
  EXPECT_EQ(chamfer->GetType(type), S_OK);
  EXPECT_EQ(type, CornerChamferValues::LengthAndAngle);
  double length = 0, angle = 0, first = 0, second = 0;
  EXPECT_EQ(chamfer->GetLengthAndAngle(length, angle), S_OK);
  EXPECT_DOUBLE_EQ(length, 1);
  EXPECT_DOUBLE_EQ(angle, 45);
  // The two lengths can be read although the type is length and angle. The first one is the same
  // value as the length above, 1, so of the two only the second still shows the thickness.
  EXPECT_EQ(chamfer->GetLengths(first, second), S_OK);
  EXPECT_DOUBLE_EQ(first, 1);
  EXPECT_DOUBLE_EQ(second, 1.5) << "the second length keeps half the thickness";
  EXPECT_EQ(chamfer->GetPropagation(propagation), S_OK);
  EXPECT_EQ(propagation, CornerChamferValues::PropagationMapped);

  // Every parameter is a child of the chamfer, of its kind, with its manipulator.
  const struct {
    const char* name;
    QRVCkeParmKind kind;
  } made[] = {{CornerChamferKeys::ChamferType, QRVCkeParmKind::Integer},
              {CornerChamferKeys::ChamferLength1, QRVCkeParmKind::Length},
              {CornerChamferKeys::ChamferLength2, QRVCkeParmKind::Length},
              {CornerChamferKeys::ChamferAngle, QRVCkeParmKind::Angle},
              {CornerChamferKeys::ChamferPropagation, QRVCkeParmKind::Integer}};
  // The key serves twice, as the attribute under which the feature holds the parameter and as the
  // parameter's own name. The trace names the key in a failure, which the shared lines of the loop
  // would not show.
  for (const auto& [name, kind] : made) {
    SCOPED_TRACE(name);
    const QRVICkeParm_var parameter = ParmOf(feature, name);
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->GetName().Std(), name);
    EXPECT_EQ(parameter->GetKind(), kind);
    EXPECT_TRUE(IsChildOf(feature, parameter));
  }
  ExpectManipulator(ParmOf(feature, CornerChamferKeys::ChamferLength2), 0.01, 99999, 1);
  ExpectManipulator(ParmOf(feature, CornerChamferKeys::ChamferAngle), 0, 180, 0.1);
  // The 45 degrees read through the interface are pi / 4 radians in the parameter.
  EXPECT_NEAR(ParmOf(feature, CornerChamferKeys::ChamferAngle)->Value(), std::numbers::pi / 4, Tolerance);
  EXPECT_NEAR(ParmOf(feature, CornerChamferKeys::ChamferLength2)->Value(), 0.0015, Tolerance) << "in metres";

  // The side swap is made on first access only, false.
  EXPECT_FALSE(ParmOf(feature, CornerChamferKeys::ChamferReverse));
  // 7 is neither false nor true, so the 0 expected below must have been written by the getter.
  unsigned char reverse = 7;
  // This read is what makes the parameter. The check that the attribute is empty has to stay
  // before it, and the lookup of the swap after it.
  EXPECT_EQ(chamfer->GetReverse(reverse), S_OK);
  EXPECT_EQ(reverse, 0);
  const QRVICkeParm_var swap = ParmOf(feature, CornerChamferKeys::ChamferReverse);
  ASSERT_TRUE(swap);
  EXPECT_EQ(swap->GetKind(), QRVCkeParmKind::Boolean);
  EXPECT_TRUE(IsChildOf(feature, swap));
  EXPECT_EQ(chamfer->SetReverse(1), S_OK);
  EXPECT_EQ(chamfer->GetReverse(reverse), S_OK);
  EXPECT_EQ(reverse, 1);
  QRVICkeParm_var again;
  EXPECT_EQ(chamfer->GetReverseParm(again), S_OK);
  // Compares the handles and not their values: after two reads and a write the feature must still
  // hold the same parameter object.
  EXPECT_EQ(again, swap) << "made once";
}

TEST_F(CornerChamferCreation, TheLastUsedValuesOfThePartAreApplied) {
  // Written while the plate is the last feature, so the corner's factory finds it when it looks up
  // its defaults.
  RememberValue(CornerChamferKeys::CornerRadius, 7.5);
  double radius = 0;
  QRVISmCorner_var(CreateCornerChamfer<QRVSmCornerFactory>(part).Get())->GetRadius(radius);
  EXPECT_DOUBLE_EQ(radius, 7.5);

  // No type is remembered yet, so the next chamfer is still of a length and an angle and takes
  // both 4 and 30. The rounded corner is the last feature by now, and the values go in through it.
  RememberValue(CornerChamferKeys::ChamferLength1, 4.0);
  RememberValue(CornerChamferKeys::ChamferAngle, 30.0);
  RememberValue(CornerChamferKeys::ChamferPropagation, 2);
  const QRVISmChamfer_var angled(CreateCornerChamfer<QRVSmChamferFactory>(part).Get());
  ASSERT_TRUE(angled);
  double length = 0, angle = 0;
  angled->GetLengthAndAngle(length, angle);
  EXPECT_DOUBLE_EQ(length, 4);
  EXPECT_DOUBLE_EQ(angle, 30);
  int propagation = 0;
  angled->GetPropagation(propagation);
  EXPECT_EQ(propagation, 2);

  // Of two lengths: the stored ones, or the half thickness without them; a propagation other than 1 or
  // 2 leaves the one made at creation.
  RememberValue(CornerChamferKeys::ChamferType, CornerChamferValues::TwoLengths);
  // The first length is not stored again: the 4 remembered before the previous chamfer is still
  // found, although another feature is last now. Stored values thus outlast the feature they were
  // written through.
  RememberValue(CornerChamferKeys::ChamferLength2, 6.0);
  // Replaces the 2 remembered above. If that 2 were still in force the chamfer would answer 2, so
  // the 1 expected below shows that 3 was looked up and not applied.
  RememberValue(CornerChamferKeys::ChamferPropagation, 3);
  const QRVISmChamfer_var lengths(CreateCornerChamfer<QRVSmChamferFactory>(part).Get());
  ASSERT_TRUE(lengths);
  int type = -1;
  lengths->GetType(type);
  EXPECT_EQ(type, CornerChamferValues::TwoLengths);
  double first = 0, second = 0;
  lengths->GetLengths(first, second);
  EXPECT_DOUBLE_EQ(first, 4);
  EXPECT_DOUBLE_EQ(second, 6);
  // The variable still holds 2 from the first chamfer, so the 1 must come from this call.
  lengths->GetPropagation(propagation);
  EXPECT_EQ(propagation, 1);
}

TEST_F(CornerChamferCreation, ANewChamferOfTwoLengthsWithoutStoredLengthsKeepsHalfTheThickness) {
  part.WithThickness(3);
  RememberValue(CornerChamferKeys::ChamferType, CornerChamferValues::TwoLengths);
  const QRVISmChamfer_var chamfer(CreateCornerChamfer<QRVSmChamferFactory>(part).Get());
  ASSERT_TRUE(chamfer);
  double first = 0, second = 0;
  chamfer->GetLengths(first, second);
  // With two lengths and nothing stored, the first length is half the thickness too, 3 / 2. A
  // chamfer of a length and an angle starts with a first length of 1 instead.
  EXPECT_DOUBLE_EQ(first, 1.5);
  EXPECT_DOUBLE_EQ(second, 1.5);
}

TEST_F(CornerChamferCreation, ValuesReadAndWrittenThroughTheInterfacesAreInModelUnits) {
  const QRVISpecObject_var cornerFeature = CreateCornerChamfer<QRVSmCornerFactory>(part);
  const QRVISmCorner_var corner(cornerFeature.Get());
  ASSERT_EQ(corner->SetRadius(15), S_OK);
  EXPECT_NEAR(ParmOf(cornerFeature, CornerChamferKeys::CornerRadius)->Value(), 0.015, Tolerance);
  // The same parameter gives 0.015 through Value() and 15 through its stored value, which is in
  // model units.
  EXPECT_DOUBLE_EQ(Stored(ParmOf(cornerFeature, CornerChamferKeys::CornerRadius)), 15);

  const QRVISpecObject_var chamferFeature = CreateCornerChamfer<QRVSmChamferFactory>(part);
  const QRVISmChamfer_var chamfer(chamferFeature.Get());
  // Takes the angle in degrees: 30 becomes pi / 6 in the parameter.
  ASSERT_EQ(chamfer->SetLengthAndAngle(10, 30), S_OK);
  EXPECT_NEAR(ParmOf(chamferFeature, CornerChamferKeys::ChamferAngle)->Value(), std::numbers::pi / 6,
              Tolerance);
  EXPECT_NEAR(ParmOf(chamferFeature, CornerChamferKeys::ChamferLength1)->Value(), 0.01, Tolerance);
  // Writes the shared first length again, with the same 10, and leaves the angle alone. Changing
  // the type afterwards drops nothing either, so the angle of 30 can still be read from a chamfer
  // of two lengths.
  ASSERT_EQ(chamfer->SetLengths(10, 6), S_OK);
  ASSERT_EQ(chamfer->SetType(CornerChamferValues::TwoLengths), S_OK);
  double first = 0, second = 0, length = 0, angle = 0;
  chamfer->GetLengths(first, second);
  chamfer->GetLengthAndAngle(length, angle);
  EXPECT_DOUBLE_EQ(first, 10);
  EXPECT_DOUBLE_EQ(second, 6);
  EXPECT_DOUBLE_EQ(length, 10) << "both types share the first length";
  EXPECT_DOUBLE_EQ(angle, 30);

  // A parameter given in place of the made one is the attribute's value from then on.
  QRVICkeParm_var made;
  corner->GetRadiusParm(made);
  // The parameter factory takes metres, so 0.02 is read back as a radius of 20.
  const QRVICkeParm_var given =
      QRVICkeParmFactory_var(part.Host().Container())->CreateLength(CornerChamferKeys::CornerRadius, 0.02);
  ASSERT_EQ(corner->SetRadiusParm(QRVISpecObject_var(given.Get())), S_OK);
  double radius = 0;
  corner->GetRadius(radius);
  EXPECT_DOUBLE_EQ(radius, 20);
  // A null object is refused and the parameter given before stays in place, as the comparison of
  // handles below confirms.
  EXPECT_EQ(corner->SetRadiusParm(QRVISpecObject_var()), E_FAIL);
  QRVICkeParm_var held;
  corner->GetRadiusParm(held);
  EXPECT_EQ(held, given);
}

// A chamfer instantiated without its parameters, as one of an older part: the getters fail and leave
// their outputs, the side swap and the propagation make theirs on demand.
TEST_F(CornerChamferCreation, AChamferWithoutParametersFailsItsGettersAndMakesItsSwapAndPropagation) {
  // The factory is used directly because the fixture's helper would also make the parameters and
  // insert the feature. Instanciate makes the bare feature.
  QRVSmChamferFactory factory(part.Host().Part(), QRVIContainer_var(part.Host().Container()));
  QRVISpecObject_var feature;
  ASSERT_EQ(factory.Instanciate(feature), S_OK);
  const QRVISmChamfer_var chamfer(feature.Get());
  ASSERT_TRUE(chamfer);
  // The outputs start at 9 so that a failing getter that still wrote to them would be seen.
  int type = 9;
  double first = 9, second = 9;
  EXPECT_EQ(chamfer->GetType(type), E_FAIL);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(chamfer->GetLengths(first, second), E_FAIL);
  EXPECT_EQ(chamfer->GetLengthAndAngle(first, second), E_FAIL);
  EXPECT_DOUBLE_EQ(first, 9);
  EXPECT_DOUBLE_EQ(second, 9);
  EXPECT_EQ(chamfer->SetType(0), E_FAIL);
  EXPECT_EQ(chamfer->SetLengths(1, 2), E_FAIL);
  EXPECT_EQ(chamfer->SetLengthAndAngle(1, 2), E_FAIL);
  QRVICkeParm_var none;
  // Success does not mean that there is a parameter here: callers have to test the handle as well.
  // The propagation's getter below differs, failing with E_FAIL while its parameter is missing.
  EXPECT_EQ(chamfer->GetTypeParm(none), S_OK) << "only a missing feature fails a parameter's getter";
  EXPECT_FALSE(none);
  EXPECT_EQ(chamfer->SetLengthsParms(QRVISpecObject_var(), QRVISpecObject_var()), E_FAIL);

  int propagation = 0;
  // Reading answers the default of 1 without making the parameter, which the E_FAIL two lines
  // further on shows. It is made by the first accepted write.
  EXPECT_EQ(chamfer->GetPropagation(propagation), S_OK);
  EXPECT_EQ(propagation, 1);
  QRVICkeParm_var parameter;
  EXPECT_EQ(chamfer->GetPropagationParm(parameter), E_FAIL);
  // Only 1 and 2 are accepted, so these values lie just below, just above and well outside the
  // range.
  for (const int refused : {0, 3, -1}) EXPECT_EQ(chamfer->SetPropagation(refused), E_FAIL) << refused;
  EXPECT_EQ(chamfer->GetPropagationParm(parameter), E_FAIL) << "a refused value makes no parameter";
  EXPECT_EQ(chamfer->SetPropagation(2), S_OK);
  ASSERT_EQ(chamfer->GetPropagationParm(parameter), S_OK);
  EXPECT_EQ(parameter->ValueInteger(), 2);
  EXPECT_TRUE(IsChildOf(feature, parameter));
  EXPECT_EQ(chamfer->SetPropagation(3), E_FAIL);
  chamfer->GetPropagation(propagation);
  EXPECT_EQ(propagation, 2) << "a refused value leaves the parameter as it was";

  // A parameter given in place of the propagation moves the aggregation with it.
  const QRVICkeParm_var given = QRVICkeParmFactory_var(part.Host().Container())
                                    ->CreateInteger(CornerChamferKeys::ChamferPropagation, 1);
  // The new parameter becomes a child of the feature and the replaced one stops being one, so the
  // feature never keeps both under it.
  EXPECT_EQ(chamfer->SetPropagationParm(QRVISpecObject_var(given.Get())), S_OK);
  EXPECT_TRUE(IsChildOf(feature, given));
  EXPECT_FALSE(IsChildOf(feature, parameter));
  chamfer->GetPropagation(propagation);
  EXPECT_EQ(propagation, 1);

  unsigned char reverse = 5;
  EXPECT_EQ(chamfer->GetReverse(reverse), S_OK);
  EXPECT_EQ(reverse, 0);
  EXPECT_TRUE(ParmOf(feature, CornerChamferKeys::ChamferReverse));
  // This feature was not inserted by the helper, so the test removes it itself.
  if (const LifeCycleObject_var life(feature.Get()); life) life->remove();
}

TEST_F(CornerChamferCreation, AFactoryWithoutContainerMakesNothing) {
  for (const bool corner : {true, false}) {
    QRVISpecObject_var feature;
    // The empty braces stand for a null container handle. Both factories must answer a failure
    // code and leave the output handle null.
    const HRESULT made = corner ? QRVSmCornerFactory(part.Host().Part(), {}).CreateCornerChamfer(feature)
                                : QRVSmChamferFactory(part.Host().Part(), {}).CreateCornerChamfer(feature);
    EXPECT_EQ(made, E_FAIL);
    EXPECT_FALSE(feature);
  }
}

TEST_F(CornerChamferCreation, ARoundedCornerIsDeletedAsAnyFeature) {
  const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmCornerFactory>(part);
  const QRVISpecObject_var plate = part.Wall();
  const LifeCycleObject_var life(feature.Get());
  ASSERT_TRUE(life);
  life->remove();
  // The handle is still held after the removal, so the deleted feature can be asked for its state.
  EXPECT_TRUE(life->IsDeleted());
  EXPECT_EQ(part.Last(), plate);
}
