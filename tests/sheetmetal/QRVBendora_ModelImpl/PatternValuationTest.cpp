// Patterns made by the feature factory: which features may be patterned, and the item, site, shape and
// knowledge parameters that a new circular, rectangular or user pattern starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVICkeParm.h"
#include "QRVIPrtPattern.h"
#include "QRVIZLP_Factory.h"
#include "QRVSettings.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"
#include "QRVZLP_FactoryToolsForPattern.h"

namespace {

QRVIZLP_Factory_var FactoryOf(const SheetPart& part) { return QRVIZLP_Factory_var(part.Host().Container()); }

QRVISpecObject_var Attribute(const QRVBaseUnknown_var& pattern, const char* key) {
  return QRVISpecAttrAccess_var(pattern.Get())->GetSpecObject(key);
}

bool IsChild(const QRVBaseUnknown_var& pattern, const QRVISpecObject_var& child) {
  return QRVIDescendants_var(pattern.Get())->IsChild(child.Get()) != 0;
}

// The value of a parameter as the part stores it: counts as they are, lengths in millimetres, angles in
// degrees.
double Stored(const QRVBaseUnknown_var& pattern, const char* key) {
  const QRVICkeParm_var parameter(Attribute(pattern, key).Get());
  if (parameter->GetKind() == QRVCkeParmKind::Integer) return parameter->ValueInteger();
  return QRVIParmAsStored_var(parameter.Get())->ValueStored();
}

struct ManipulatorRange {
  double low;
  int lowKind;
  double high;
  int highKind;
  double step;
};

ManipulatorRange RangeOf(const QRVBaseUnknown_var& pattern, const char* key) {
  const QRVIParmManipulator_var manipulator =
      QRVICkeParm_var(Attribute(pattern, key).Get())->GetManipulator();
  ManipulatorRange range{};
  manipulator->GetRange(range.low, range.lowKind, range.high, range.highKind);
  range.step = manipulator->GetStep();
  return range;
}

// A default of the part-design shape features, removed again at the end of the test.
class ShapeDefault {
 public:
  ShapeDefault(const char* name, int value) : _name(name), _settings(QRVShapeDefaultsRepository) {
    _settings.WriteAttr(name, &value, 1);
  }
  ~ShapeDefault() {
    const char* names[] = {_name};
    _settings.ResetToAdminValues(names, 1);
  }

 private:
  const char* _name;
  QRVSysSettingController _settings;
};

int ChildCount(const QRVISpecObject_var& body) {
  return static_cast<int>(QRVIDescendants_var(body.Get())->GetDirectChildren().Size());
}

}  // namespace

TEST(PatternCreation, ARectangularPatternOfTheWallGetsItsItemSiteShapeAndParameters) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const ShapeDefault three("RectPattern_Nb1", 3);

  const QRVIZLP_Pattern_var pattern = FactoryOf(part)->CreateRectPattern(part.Wall(), 7);
  ASSERT_TRUE(pattern);
  EXPECT_TRUE(QRVISpecObject_var(pattern.Get())->IsSubTypeOf("QRVZLP_RectPattern"));
  EXPECT_EQ(part.Last(), QRVISpecObject_var(pattern.Get())) << "inserted behind the wall";

  QRVBaseUnknown_var item;
  ASSERT_EQ(pattern->GetPatternedFeature(item), S_OK);
  EXPECT_EQ(QRVISpecObject_var(item.Get()), part.Wall());
  EXPECT_FALSE(IsChild(pattern, part.Wall())) << "a whole feature stays where it is";
  const QRVISpecObject_var site = Attribute(pattern, "Site");
  ASSERT_TRUE(site);
  EXPECT_TRUE(IsChild(pattern, site));
  const QRVISpecObject_var shape = Attribute(pattern, "Shape");
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->IsSubTypeOf("MfShapeFeature"));
  EXPECT_FALSE(IsChild(pattern, shape));

  const QRVIPrtPattern_var modes(pattern.Get());
  EXPECT_EQ(modes->GetCreationMode(), 7);
  EXPECT_EQ(modes->GetKeepSpecifications(), 0);

  // 3 x 1 instances, the first count from the user's default.
  EXPECT_EQ(Stored(pattern, "Nb1"), 3);
  EXPECT_EQ(Stored(pattern, "Nb2"), 1);
  EXPECT_DOUBLE_EQ(Stored(pattern, "Step1"), 20);
  EXPECT_DOUBLE_EQ(Stored(pattern, "Step2"), 20);
  EXPECT_DOUBLE_EQ(Stored(pattern, "StaggerStep"), 10);
  EXPECT_DOUBLE_EQ(Stored(pattern, "AngleXY"), 0);
  for (const char* key : {"Nb1", "Nb2", "Step1", "Step2", "Nu", "Nv", "i", "j", "AngleXY", "StaggerStep"}) {
    const QRVISpecObject_var parameter = Attribute(pattern, key);
    ASSERT_TRUE(parameter) << key;
    EXPECT_EQ(QRVICkeParm_var(parameter.Get())->GetName(), QRVUnicodeString(key)) << "named by the bare key";
    EXPECT_TRUE(IsChild(pattern, parameter)) << key;
  }
  const QRVISpecAttrAccess_var attributes(pattern.Get());
  EXPECT_EQ(attributes->GetBoolean(attributes->GetAttrKey("Sens1")), 1);
  EXPECT_EQ(attributes->GetBoolean(attributes->GetAttrKey("Sens2")), 1);
  EXPECT_EQ(attributes->GetAttrState("Line1"), QRVAttrValued);
  EXPECT_FALSE(Attribute(pattern, "Line1"));

  const ManipulatorRange count = RangeOf(pattern, "Nb1");
  EXPECT_EQ(
      std::vector<double>({count.low, double(count.lowKind), count.high, double(count.highKind), count.step}),
      std::vector<double>({1, 1, 2, 0, 1}));
  const ManipulatorRange angle = RangeOf(pattern, "AngleXY");
  EXPECT_DOUBLE_EQ(angle.high, 2 * QRVPI);
  EXPECT_DOUBLE_EQ(angle.step, 5);
}

TEST(PatternCreation, CircularAndUserPatternsStartFromTheirOwnDefaults) {
  auto part = Plate({100, 50, 2});
  part.Update();

  const QRVIZLP_Pattern_var circular = FactoryOf(part)->CreateCircPattern(part.Wall(), 0);
  ASSERT_TRUE(circular);
  EXPECT_EQ(Stored(circular, "RadialNumber"), 1);
  EXPECT_EQ(Stored(circular, "AngularNumber"), 2);
  EXPECT_DOUBLE_EQ(Stored(circular, "RadialStep"), 20);
  EXPECT_DOUBLE_EQ(Stored(circular, "AngularStep"), 45);
  EXPECT_DOUBLE_EQ(RangeOf(circular, "AngularStep").high, 2 * QRVPI);
  const QRVISpecAttrAccess_var attributes(circular.Get());
  EXPECT_EQ(attributes->GetBoolean(attributes->GetAttrKey("AxialSens")), 1);
  EXPECT_EQ(attributes->GetBoolean(attributes->GetAttrKey("InstanceRotation")), 1);
  EXPECT_EQ(attributes->GetBoolean(attributes->GetAttrKey("CompleteCrown")), 0);
  EXPECT_EQ(QRVICircPatt_var(circular.Get())->GetAngularSpacingMode(), 0);

  const QRVIZLP_Pattern_var user = FactoryOf(part)->CreateUserPattern(part.Wall(), 0);
  ASSERT_TRUE(user);
  EXPECT_EQ(Stored(user, "NbCopy"), 2);
  const ManipulatorRange copies = RangeOf(user, "NbCopy");
  EXPECT_EQ(copies.lowKind != 0, true);
  EXPECT_EQ(copies.highKind != 0, false);
  EXPECT_FALSE(QRVISpecAttrAccess_var(user.Get())->GetAttrKey("StaggerStep"))
      << "a user pattern has no stagger";
}

TEST(PatternCreation, OnlyFeaturesThatCanBePatternedArePatterned) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIZLP_Factory_var factory = FactoryOf(part);
  const int before = ChildCount(part.Host().MainBody());

  // A sketch has no shape-feature properties.
  EXPECT_FALSE(factory->CreateRectPattern(QRVISpecObject_var(part.Profile().Get()), 0));
  EXPECT_FALSE(factory->CreatePattern());
  EXPECT_EQ(ChildCount(part.Host().MainBody()), before) << "nothing is created";

  QRVZLP_FactoryToolsForPattern tools(QRVIContainer_var(part.Host().Container()), nullptr);
  EXPECT_EQ(tools.VerificationPattern(nullptr), S_OK);
  EXPECT_EQ(tools.VerificationPattern(part.Wall()), S_OK);
  // A pattern with nothing to repeat yet is made all the same.
  const QRVIZLP_Pattern_var empty = factory->CreateUserPattern(nullptr, 0);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(Attribute(empty, "Item"));
}

TEST(PatternValuation, ANullPatternSkipsTheCommonPartOrEverything) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIContainer_var container(part.Host().Container());
  for (const char* type : {"QRVZLP_CircPattern", "QRVZLP_RectPattern"}) {
    QRVISpecObject_var pattern;
    ASSERT_EQ(
        QRVOsmSUHandler(type, "", "QRVSmNewCatalogueStartUps.feat").Instanciate(pattern, container.Get()),
        S_OK);
    QRVZLP_FactoryToolsForPattern tools(container, QRVIPrtPattern_var(pattern.Get()));
    const bool circular = std::string(type) == "QRVZLP_CircPattern";
    const HRESULT valued = circular ? tools.ValuationPatternCirculaire(nullptr, part.Wall(), 0)
                                    : tools.ValuationPatternRectangulaire(nullptr, part.Wall(), 0);
    EXPECT_EQ(valued, circular ? S_OK : E_FAIL) << type;
    EXPECT_FALSE(Attribute(pattern, "Item")) << type;
    EXPECT_FALSE(Attribute(pattern, "Site")) << type;
    EXPECT_EQ(bool(Attribute(pattern, "StaggerStep")), circular) << type;
  }
}
