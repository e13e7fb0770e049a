// Flat bends made by the feature factory on the plate 100 x 50 x 2 (R 4): their defaults and last-used
// values, their bend table, the replacement of an axis that keeps its lines' values, and the behaviours
// that make them act as mechanical features.

#include <numbers>

#include "FlatBendFixture.h"
#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVIAncestry.h"
#include "QRVICkeRelation.h"
#include "QRVISmManageAttributes.h"
#include "QRVISmManageDesignTable.h"
#include "QRVISmManageKFactor.h"
#include "QRVIZLP_Factory.h"
#include "QRVPoint.h"
#include "QRVSmFlatBendFactory.h"
#include "QRVSmSMParameters.h"
#include "QRVSm_DefaultValues.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace flatbend {
namespace {

double Stored(const QRVISpecObject_var& parameter) {
  return QRVIParmAsStored_var(parameter.Get())->ValueStored();
}
double Value(const QRVISpecObject_var& parameter) { return QRVICkeParm_var(parameter.Get())->Value(); }

// The first drawn line of a sketch, which can hold the parameters of a bend line.
QRVINewDescendants_var FirstLineOf(const QRVISpecObject_var& sketch) {
  for (const QRVI2DElement_var& element : QRVISketch_var(sketch.Get())->GetElements())
    if (element->GetKind() == QRV2DKind::Line && !element->IsConstruction())
      return QRVINewDescendants_var(element.Get());
  return {};
}

class FactoryMade : public FlatBendPart {
 protected:
  QRVISmFlatBend_var Create() const {
    const QRVISpecObject_var made =
        QRVIZLP_Factory_var(part.Host().Container())->CreateFlatBend(part.Host().Part());
    return QRVISmFlatBend_var(made.Get());
  }

  struct Lines {
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  };
  static Lines Parameters(const QRVISmFlatBend_var& bend) {
    Lines lists;
    bend->GetLinesAndParameters(lists.lines, lists.radii, lists.angles, lists.kFactors, lists.orientations,
                                lists.axisTypes);
    return lists;
  }
};

TEST_F(FactoryMade, ANewFlatBendHasThePlaceholdersOfItsFirstLineAndIndividualValues) {
  const QRVISmFlatBend_var bend = Create();
  ASSERT_TRUE(bend);
  QRVListValQRVISpecObject_var angles, radii, axisTypes;
  bend->GetAngleList(angles);
  bend->GetRadiusList(radii);
  bend->GetAxisTypeList(axisTypes);
  ASSERT_EQ(angles.Size(), 1);
  ASSERT_EQ(radii.Size(), 1);
  ASSERT_EQ(axisTypes.Size(), 1);
  EXPECT_NEAR(Stored(angles[1]), 90, 1e-9);
  EXPECT_NEAR(Stored(radii[1]), 4, 1e-9);
  EXPECT_EQ(Value(axisTypes[1]), 0);
  int mode = -1;
  EXPECT_EQ(bend->GetParmValueType(mode), S_OK);
  EXPECT_EQ(mode, 1);
  // The K factors and orientations come with the first line.
  const QRVISpecAttrAccess_var access(bend.Get());
  for (const char* name : {"FlatBend_KFactorList", "FlatBend_OrientationList"})
    EXPECT_EQ(access->GetListSize(access->GetAttrKey(name)), 0) << name;
  // The bend table is linked from the start.
  EXPECT_TRUE(QRVISmManageDesignTable_var(bend.Get())->HasBendTableAttr());
  // It stands in the part behind the plate.
  EXPECT_TRUE(QRVISpecObject_var(bend.Get())->GetFather());
}

TEST_F(FactoryMade, TakesTheLastUsedAngleRadiusAndAxisType) {
  QRVSm_DefaultValues store(part.Wall());
  double radius = 2.5, angle = 120;
  int axisType = 1;
  store.SetDefaultValue("FlatBend_Radius", radius);
  store.SetDefaultValue("FlatBend_Angle", angle);
  store.SetDefaultValue("FlatBend_AxisType", axisType);
  const QRVISmFlatBend_var bend = Create();
  ASSERT_TRUE(bend);
  QRVListValQRVISpecObject_var angles, radii, axisTypes;
  bend->GetAngleList(angles);
  bend->GetRadiusList(radii);
  bend->GetAxisTypeList(axisTypes);
  EXPECT_NEAR(Stored(angles[1]), 120, 1e-9);
  EXPECT_NEAR(Stored(radii[1]), 2.5, 1e-9);
  EXPECT_EQ(Value(axisTypes[1]), 1);
}

TEST_F(FactoryMade, WithoutAContainerOrAReferenceNothingIsMade) {
  for (const auto& [reference, container] :
       {std::pair{part.Host().Part(), QRVIContainer_var()}, std::pair{QRVISpecObject_var(), Container()}}) {
    QRVSmFlatBendFactory factory(reference, container);
    QRVISpecObject_var made;
    EXPECT_EQ(factory.CreateFlatBend(made), E_FAIL);
    EXPECT_FALSE(made);
  }
}

// --- replace

class Replacing : public FactoryMade {
 protected:
  QRVISmFlatBend_var bend;
  QRVISpecObject_var oldAxis;
  void SetUp() override {
    FactoryMade::SetUp();
    bend = Create();
    ASSERT_TRUE(bend);
    oldAxis = Line(60);
    ASSERT_EQ(bend->SetAxis(oldAxis, 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  }
  HRESULT Replace(const char* role, const QRVISpecObject_var& next, const QRVISpecObject_var& old) const {
    QRVBaseUnknown_var element(next.Get());
    return QRVIReplace_var(bend.Get())
        ->Replace(QRVUnicodeString(role), element, QRVBaseUnknown_var(old.Get()));
  }
};

// Line i of the new axis takes the values of line i of the old one, except a radius or K factor that a
// relation drives; a line beyond keeps what the new axis gave it.
TEST_F(Replacing, TheNewAxisTakesTheValuesOfTheOldLinesByPosition) {
  const Lines old = Parameters(bend);
  const double standardK = Value(old.kFactors[1]);
  QRVIParmAsStored_var(old.angles[1].Get())->ValuateStored(120);
  QRVICkeParm_var(old.orientations[1].Get())->Valuate(-1);
  QRVICkeParm_var(old.axisTypes[1].Get())->Valuate(1);

  const QRVISpecObject_var next = Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({70, 0}, {70, 50});
    draw.CreateLine({80, 0}, {80, 50});
  });
  ASSERT_EQ(Replace("FlatBend_AxisList", next, oldAxis), S_OK);

  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  ASSERT_EQ(axes.Size(), 1);
  EXPECT_EQ(axes[1], next);
  const Lines now = Parameters(bend);
  ASSERT_EQ(now.lines.Size(), 2);
  double radius = 0, angle = 0, k = 0;
  int orientation = 0, axisType = 0;
  ASSERT_EQ(bend->GetLineValues(now.lines[1], radius, angle, k, orientation, axisType), S_OK);
  EXPECT_NEAR(angle, 120, 1e-9);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(axisType, 1);
  // The radius follows the part's, the K factor its standard formula.
  EXPECT_NEAR(radius, 4, 1e-9);
  EXPECT_NEAR(k, standardK, 1e-12);
  for (const auto* driven : {&now.radii, &now.kFactors})
    EXPECT_FALSE(QRVICkeParm_var((*driven)[1].Get())->ListRelations(2).IsEmpty());
  ASSERT_EQ(bend->GetLineValues(now.lines[2], radius, angle, k, orientation, axisType), S_OK);
  EXPECT_EQ(orientation, 1);
}

// A new axis whose sketch lines already carry a bend's parameters is refused once the old axis is gone:
// the caller learns it from the code, not from a flat bend left without axes.
TEST_F(Replacing, ARefusedNewAxisIsReportedAsAFailure) {
  const QRVISpecObject_var taken = Line(70);
  FirstLineOf(taken)->AddChild(
      QRVICkeParmFactory_var(part.Host().Container())->CreateLength("FlatBendRadius", 0.004).Get());
  bool carries = false;
  ASSERT_EQ(bend->AreSketchLinesWithParameters(taken, carries), S_OK);
  ASSERT_TRUE(carries);
  EXPECT_LT(Replace("FlatBend_AxisList", taken, oldAxis), 0);
  EXPECT_EQ(Replace("FlatBend_AxisList", QRVISpecObject_var(), oldAxis), E_INVALIDARG);
}

TEST_F(Replacing, WithoutAnOldAxisTheNewOneIsSetAsItIsAndTheFixedPointIsReplacedAsIs) {
  const Lines old = Parameters(bend);
  QRVICkeParm_var(old.orientations[1].Get())->Valuate(-1);
  const QRVISpecObject_var next = Line(80);
  ASSERT_EQ(Replace("FlatBend_AxisList", next, QRVISpecObject_var()), S_OK);
  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  EXPECT_TRUE(axes.Locate(next));
  const Lines now = Parameters(bend);
  ASSERT_EQ(now.orientations.Size(), 1);
  EXPECT_EQ(Value(now.orientations[1]), 1);

  QRVISpecObject_var fixed;
  bend->GetFixedPoint(fixed);
  const QRVISpecObject_var point = Point(100, 50);
  ASSERT_EQ(Replace("FlatBend_FixedPoint", point, fixed), S_OK);
  bend->GetFixedPoint(fixed);
  EXPECT_EQ(fixed, point);
}

TEST_F(Replacing, OnlyTheAxesAndTheFixedPointAreReplaceableAndBySuchElements) {
  for (const auto& [role, expected] :
       {std::pair{"FlatBend_AxisList", 1}, std::pair{"FlatBend_FixedPoint", 1},
        std::pair{"FlatBend_AngleList", 0}, std::pair{"FlatBend_RadiusList", 0}}) {
    int replaceable = -1;
    EXPECT_EQ(QRVIReplacable_var(bend.Get())->IsRoleReplaceable(role, nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, expected) << role;
  }
  using IdOf = const QRVInterfaceId& (*)();
  const auto requested = [&](const char* role) {
    QRVUnicodeString name(role);
    QRVListPtrQRVListPV* behaviours = nullptr;
    EXPECT_EQ(QRVIAttrBehavior_var(bend.Get())->GetRequestedBehavior(&name, &behaviours), S_OK);
    std::vector<std::string> names;
    for (void* alternative : *behaviours) {
      auto* ids = static_cast<QRVListPtrQRVListPV*>(alternative);
      for (void* id : *ids) names.emplace_back(static_cast<const QRVInterfaceId*>(id)->Name());
      delete ids;
    }
    delete behaviours;
    return names;
  };
  const auto namesOf = [](std::initializer_list<IdOf> ids) {
    std::vector<std::string> names;
    for (const IdOf id : ids) names.emplace_back(id().Name());
    return names;
  };
  EXPECT_EQ(requested("FlatBend_AxisList"),
            namesOf({&QRVISketch::ClassId, &QRVIMfMonoDimResult::ClassId, &QRVIMfLine::ClassId}));
  EXPECT_EQ(requested("FlatBend_FixedPoint"),
            namesOf({&QRVIMfZeroDimResult::ClassId, &QRVISketch::ClassId, &QRVIMfPoint::ClassId,
                     &QRVPoint::ClassId, &QRVIMfBorderFvertex::ClassId}));
  EXPECT_TRUE(requested("FlatBend_AngleList").empty());
}

// A user feature made from a flat bend of three lines copies none of their K factors and radii as inputs;
// their other parameters stay among its parents.
TEST_F(FactoryMade, AUserFeatureLeavesOutEveryLinesKFactorAndRadius) {
  const QRVISmFlatBend_var bend = Create();
  ASSERT_TRUE(bend);
  ASSERT_EQ(bend->SetAxis(Sketch([](QRVI2DWFFactory& draw) {
                            for (const double x : {30.0, 50.0, 70.0}) draw.CreateLine({x, 0}, {x, 50});
                          }),
                          0),
            S_OK);
  const Lines lines = Parameters(bend);
  ASSERT_EQ(lines.lines.Size(), 3);
  QRVListValQRVISpecObject_var components, parents;
  QRVIUdfExternalView_var(bend.Get())->GetDuplicateComponentsAndExtParent(components, parents);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(parents.Contains(lines.kFactors[i])) << i;
    EXPECT_FALSE(parents.Contains(lines.radii[i])) << i;
    EXPECT_TRUE(parents.Contains(lines.angles[i])) << i;
  }
}

TEST_F(Replacing, TheAncestorsAreTheAxisElements) {
  const QRVListValQRVBaseUnknown_var parents = QRVIAncestry_var(bend.Get())->GetParents();
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_EQ(parents[1].Get(), QRVBaseUnknown_var(oldAxis.Get()).Get());
}

// In the sketch-line layout the parameters hang under the 2D lines of the sketch, which outlives the flat
// bend: they leave with it.
TEST_F(FactoryMade, RemovingAFlatBendTakesAwayTheParametersUnderItsSketchLines) {
  const QRVISmFlatBend_var bend = Create();
  ASSERT_TRUE(bend);
  const QRVISpecObject_var axis = Line(60);
  const QRVICkeParmFactory_var parameters(part.Host().Container());
  const QRVINewDescendants_var under = FirstLineOf(axis);
  ASSERT_TRUE(under);
  for (const QRVICkeParm_var& parameter :
       {parameters->CreateLength("FlatBendRadius", 0.004), parameters->CreateAngle("FlatBendAngle", 1.5),
        parameters->CreateReal("FlatBendKFactor", 0.4), parameters->CreateInteger("FlatBendOrientation", 1),
        parameters->CreateInteger("FlatBendAxisType", 0)})
    under->AddChild(parameter.Get());
  const QRVISpecAttrAccess_var access(bend.Get());
  access->SetSpecObject(access->GetAttrKey("FlatBend_AxisList"), axis.Get(), 0);
  ASSERT_EQ(Parameters(bend).lines.Size(), 1);

  LifeCycleObject_var(bend.Get())->remove();
  EXPECT_TRUE(under->GetDirectChildren("QRVICkeParm").IsEmpty());
}

// A part whose parameters keep their values and their bend table in attributes of one feature: thickness
// 2 mm, default bend radius 4 mm, and a flat bend in it.
class BendTable : public testing::Test {
 protected:
  void SetUp() override {
    part.AddParametersFeature();
    bend = part.AddSheet("Bend", "QRVSm_FlatBend");
    ASSERT_TRUE(bend);
  }

  // The part's bend table, read from a file with that text.
  void UseTable(const std::string& text) {
    const QRVICkeRelation_var relation = part.DesignTableFile("Bends", text);
    ASSERT_TRUE(relation);
    QRVISpecObject_var owner;
    QRVISpecAttrKey_var key;
    ASSERT_EQ(QRVSmSMParameters(part.Part()).GetAttrToSMPBendTableKey(owner, key), S_OK);
    QRVISpecAttrAccess_var(owner.Get())->SetSpecObject(key.Get(), relation.Get());
  }

  QRVTestPart part;
  QRVISpecObject_var bend;
};

// A deduction of -4 at 90 degrees with R 4 and T 2: the K factor whose bend allowance is 2 (R + T) + D,
// so that the bend's zone is (R + K T) pi / 2 = 8 wide.
TEST_F(BendTable, TheFlatBendsTableGivesTheKFactorOfABendsRadius) {
  const QRVISmManageDesignTable_var table(bend.Get());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->CreateBendTableAttr(), S_OK);
  EXPECT_TRUE(table->HasBendTableAttr());
  UseTable("Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\tDeduction (mm)\n2\t4\t90\t-4\n");
  // The bend's radius follows the part's default radius, as a new bend line's does.
  QRVISpecObject_var partRadius;
  ASSERT_EQ(QRVSmSMParameters(part.Part()).GetDefaultRadiusParm(partRadius), S_OK);
  const QRVISmManageMultiKFactor_var kFactors(bend.Get());
  ASSERT_EQ(kFactors->CreateKFactor(0.5, partRadius, bend), S_OK);
  QRVISpecObject_var radius;
  ASSERT_EQ(kFactors->GetKFactorRadiusParm(1, radius), S_OK);
  double k = 0;
  unsigned char found = 0;
  ASSERT_EQ(table->GetKFactor(radius, 2.0, 90.0, k, found), S_OK);
  ASSERT_TRUE(found);
  EXPECT_NEAR((4 + k * 2) * std::numbers::pi / 2, 8, 1e-9);

  // A radius of its own that the table does not hold finds nothing.
  const QRVICkeParm_var own = QRVICkeParmFactory_var(part.Container())->CreateLength("FlatBendRadius", 0.01);
  found = 1;
  table->GetKFactor(QRVISpecObject_var(own.Get()), 2.0, 90.0, k, found);
  EXPECT_FALSE(found);
}

// The maintenance after a paste gives a flat bend made without its bend table one, linked to the part's.
TEST_F(BendTable, TheAttributeMaintenanceLinksTheBendTable) {
  const QRVISmManageDesignTable_var table(bend.Get());
  ASSERT_FALSE(table->HasBendTableAttr());
  EXPECT_EQ(QRVISmManageAttributes_var(bend.Get())->UpdateAttributes(), S_OK);
  EXPECT_TRUE(table->HasBendTableAttr());
}

}  // namespace
}  // namespace flatbend
