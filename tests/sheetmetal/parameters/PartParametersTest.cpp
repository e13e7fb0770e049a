// The sheet-metal parameters of a part: their creation with the defaults of a new part, their reads
// and writes in either layout, and what a part without them answers.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVSmParameterFactories.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// The carton parameters, as the library that makes them answers.
class QRVTestCartonParameters : public virtual QRVISmCartonParameters {
  QRV_CLASS(QRVTestCartonParameters, QRVBaseUnknown)
};
QRV_BOA(QRVISmCartonParameters, QRVTestCartonParameters, "QRVWib_Parameters");

QRVICkeRelation_var Driver(const QRVISpecObject_var& parameter) {
  return QRVICkeParm_var(parameter.Get())->GetDrivingRelation();
}

}  // namespace

TEST(PartParameters, ANewPartHasTheDefaultsAndItsKFactorFollowsTheDINRelation) {
  QRVTestPart part;
  const QRVISmParameter_var parameters(part.Part().Get());
  ASSERT_TRUE(parameters);
  ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
  EXPECT_LT(parameters->CreateSheetMetalParameters(), 0);

  double value = 0;
  EXPECT_EQ(parameters->GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 2.0);
  EXPECT_EQ(parameters->GetDefaultRadius(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 4.0);
  EXPECT_EQ(parameters->GetMinimumBendRadius(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 2.0);
  QRVUnicodeString standard = "x";
  EXPECT_EQ(parameters->GetSheetMetalStandard(standard), S_OK);
  EXPECT_TRUE(standard.IsEmpty());
  EXPECT_EQ(parameters->GetKFactor(value), S_OK);
  EXPECT_NEAR(value, 0.400515, 1e-6);

  QRVISpecObject_var kFactor;
  ASSERT_EQ(parameters->GetKFactorParm(kFactor), S_OK);
  ASSERT_TRUE(Driver(kFactor));
  EXPECT_STREQ(QRVISpecObject_var(Driver(kFactor).Get())->GetDisplayName(), "DINNormaFormula");

  // The model services read the same values; the relation follows the thickness.
  ASSERT_EQ(parameters->SetThickness(1.0), S_OK);
  const QRVSmSMParameters reader(part.Part());
  EXPECT_EQ(reader.GetKFactor(value), S_OK);
  EXPECT_NEAR(value, 0.475772, 1e-6);
  EXPECT_EQ(reader.GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.0);

  // One general parameters feature, under the one parameters feature of the part.
  const QRVISpecObject_var root = QRVIZLPPartRequest_var(part.Part().Get())->GetSheetMetalParameters();
  ASSERT_TRUE(root);
  EXPECT_EQ(QRVIDescendants_var(root.Get())->GetDirectChildren("QRVISmGeneralParameter").Size(), 1);

  const QRVIStmInternalParameter_var internal(part.Part().Get());
  EXPECT_EQ(internal->CreateSheetMetalParametersIfNeeded(), S_FALSE);
  EXPECT_EQ(internal->GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.0);
  QRVICkeParm* thickness = nullptr;
  ASSERT_EQ(internal->GetThicknessParm(thickness), S_OK);
  ASSERT_TRUE(thickness);
  EXPECT_EQ(thickness->GetName(), "Thickness");
  thickness->Release();
}

TEST(PartParameters, APartWithoutParametersAnswersNothingUntilTheyAreCreated) {
  QRVTestPart part;
  const QRVISmParameter_var parameters(part.Part().Get());
  QRVISpecObject_var parameter;
  double value = 7;
  EXPECT_LT(parameters->IsSheetMetalParameters(), 0);
  EXPECT_LT(parameters->GetThicknessParm(parameter), 0);
  EXPECT_LT(parameters->GetKFactor(value), 0);
  EXPECT_LT(parameters->SetDefaultRadius(3.0), 0);
  EXPECT_LT(parameters->GetBendTable(parameter, 0), 0);
  QRVISmGeneralParameter_var general;
  EXPECT_LT(parameters->GetGeneralParameters(general), 0);
  const QRVIStmInternalParameter_var internal(part.Part().Get());
  EXPECT_LT(internal->GetThickness(value), 0);
  EXPECT_DOUBLE_EQ(value, -0.1);

  EXPECT_EQ(internal->CreateSheetMetalParametersIfNeeded(), S_OK);
  EXPECT_EQ(parameters->GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 2.0);
}

TEST(PartParameters, RootLayoutReadsThroughItsSetsAndSucceedsWithAnEmptySet) {
  QRVTestPart part;
  const QRVISpecObject_var root = QRVIZLPComponentFactory_var(part.Container())->CreateComponent(2);
  QRVIZLPPartRequest_var(part.Part().Get())->SetSheetMetalParameters(root.Get());
  const QRVISmParameter_var parameters(part.Part().Get());
  QRVISpecObject_var parameter;
  // No general parameters: the read fails; with an empty set it succeeds and gives nothing.
  EXPECT_LT(parameters->GetThicknessParm(parameter), 0);
  QRVISpecObject_var general;
  QRVSmGeneralParameterFactory factory{QRVIContainer_var(part.Container())};
  EXPECT_LT(factory.CreateSmGeneralParameters(general, 0), 0);
  ASSERT_TRUE(general);
  QRVIDescendants_var(root.Get())->AddChild(general.Get());
  EXPECT_EQ(parameters->GetThicknessParm(parameter), S_OK);
  EXPECT_FALSE(parameter);
  double value = 0;
  EXPECT_LT(parameters->GetThickness(value), 0);

  // A non-feature empties the attribute; a null one is refused.
  const QRVISmGeneralParameter_var set(general.Get());
  const QRVICkeParm_var thickness =
      QRVICkeParmFactory_var(part.Container())->CreateLength("Thickness", 0.003);
  EXPECT_EQ(set->SetThicknessParm(QRVISpecObject_var(thickness.Get())), S_OK);
  EXPECT_EQ(parameters->GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 3.0);
  EXPECT_LT(set->SetThicknessParm(QRVISpecObject_var()), 0);
  EXPECT_EQ(parameters->GetThickness(value), S_OK);

  // Stamp and hole standards need their sets; a stamp kind that is none fails.
  EXPECT_LT(parameters->GetStampStandardParm(16, parameter, 1), 0);
  EXPECT_LT(parameters->GetHoleStandardParm(parameter, 0), 0);
  QRVISmCartonParameters_var carton;
  EXPECT_LT(parameters->GetCartonParameters(carton), 0);
}

TEST(PartParameters, PartLayoutReadsAttributesOfTheOldPartFeature) {
  QRVTestPart part;
  const QRVISpecObject_var old = QRVICatalogManager_var(part.Container())
                                     ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                     ->FindStartUp("QRVISpecObject", "ShePart", "ShePart", part.Container())
                                     ->Instanciate("Parameters", part.Container());
  QRVIDescendants_var(part.Part().Get())->AddChild(old.Get());
  const QRVICkeParmFactory_var factory(part.Container());
  const QRVISpecAttrAccess_var access(old.Get());
  const auto put = [&](const char* attribute, const QRVICkeParm_var& parameter) {
    QRVIDescendants_var(old.Get())->AddChild(parameter.Get());
    access->SetSpecObject(access->GetAttrKey(attribute).Get(), parameter.Get());
  };
  put("Thickness", factory->CreateLength("Thickness", 0.0015));
  put("BendRadius", factory->CreateLength("BendRadius", 0.003));
  put("ClearanceHoleStd", factory->CreateString("ClearanceHoleStd", "ISO"));
  put("BeadStd", factory->CreateString("BeadStd", "Beads"));

  const QRVISmParameter_var parameters(part.Part().Get());
  double value = 0;
  EXPECT_EQ(parameters->GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_EQ(parameters->SetDefaultRadius(5.0), S_OK);
  EXPECT_EQ(parameters->GetDefaultRadius(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 5.0);
  EXPECT_LT(parameters->GetKFactor(value), 0);

  QRVUnicodeString text;
  struct Hole {
    int kind;
    HRESULT code;
    const char* standard;
  };
  for (const Hole& h : {Hole{0, S_OK, "ISO"}, Hole{4, S_OK, "ISO"}, Hole{1, E_FAIL, ""}}) {
    text = "";
    EXPECT_EQ(SUCCEEDED(parameters->GetHoleStandard(text, h.kind)), SUCCEEDED(h.code)) << h.kind;
    EXPECT_EQ(text, h.standard) << h.kind;
  }
  QRVISpecObject_var parameter = old;
  EXPECT_EQ(parameters->GetHoleStandardParm(parameter, 7), S_OK);
  EXPECT_TRUE(parameter == old);
  EXPECT_EQ(parameters->GetStampStandard(16, text, 0), S_OK);
  EXPECT_EQ(text, "Beads");
  EXPECT_LT(parameters->GetStampStandardParm(20, parameter, 0), 0);

  // The bend table hangs on the old part feature; an inactive one counts as none when asked.
  const QRVICkeRelation_var table = QRVICkeRelationFactory_var(part.Container())
                                        ->CreateDesignTableFromText("Bends", "", "Radius (mm)\n1\n");
  access->SetSpecObject(access->GetAttrKey("BendTable").Get(), table.Get());
  table->Deactivate();
  EXPECT_EQ(parameters->GetBendTable(parameter, 0), S_OK);
  EXPECT_TRUE(parameter);
  EXPECT_EQ(parameters->GetBendTable(parameter, 1), S_OK);
  EXPECT_FALSE(parameter);
}

TEST(PartParameters, ACartonPartShowsOnlyTheThicknessOfItsGeneralParameters) {
  QRVTestPart part;
  const QRVISmParameter_var parameters(part.Part().Get());
  ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
  QRVISmGeneralParameter_var general;
  parameters->GetGeneralParameters(general);
  const QRVIParmPublisher_var publisher(general.Get());
  QRVListValQRVBaseUnknown_var shown;
  publisher->GetDirectChildren("QRVICkeParm", shown);
  EXPECT_EQ(shown.Size(), 5);

  const QRVISpecObject_var carton =
      QRVICatalogManager_var(part.Container())
          ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
          ->FindStartUp("QRVISpecObject", "QRVWib_Parameters", "QRVWib_Parameters", part.Container())
          ->Instanciate("Carton", part.Container());
  QRVIZLPPartRequest_var(part.Part().Get())->AppendUnderParameters(carton.Get());
  shown.RemoveAll();
  publisher->GetDirectChildren("QRVICkeParm", shown);
  ASSERT_EQ(shown.Size(), 1);
  EXPECT_EQ(QRVICkeParm_var(shown[1].Get())->GetName(), "Thickness");
}

TEST(PartParameters, FactoriesWithoutAStartUpOfTheirOwnMakeNothingAndTheGarbageHolderReportsByItsFeature) {
  QRVTestPart part;
  const QRVIContainer_var container(part.Container());
  QRVISpecObject_var feature;
  EXPECT_EQ(QRVSmBendingParametersFactory(container).CreateBendingParameters(feature, 1), S_OK);
  EXPECT_FALSE(feature);
  EXPECT_EQ(QRVSmHolePropertiesParametersFactory(container).CreateHolePropertiesParameters(feature, 1), S_OK);
  EXPECT_FALSE(feature);
  EXPECT_LT(QRVSmBendingParametersFactory(QRVIContainer_var()).CreateBendingParameters(feature, 1), 0);

  EXPECT_LT(QRVSmGarbageParameterFactory(container).CreateSmGarbageParameters(feature), 0);
  ASSERT_TRUE(feature);
  EXPECT_TRUE(feature->IsSubTypeOf("QRVSm_GarbageParameters"));
  // Nothing under the garbage parameters is published.
  const QRVICkeParm_var hidden = QRVICkeParmFactory_var(part.Container())->CreateReal("Hidden", 1.0);
  QRVIDescendants_var(feature.Get())->AddChild(hidden.Get());
  QRVListValQRVBaseUnknown_var shown;
  QRVIParmPublisher_var(feature.Get())->GetDirectChildren(nullptr, shown);
  EXPECT_TRUE(shown.IsEmpty());
}

// No sheet can be built of a value that is not a finite number, so the writers refuse it and the old value
// stays; any finite value is kept as given, for the builds to judge.
TEST(PartParameters, AValueThatIsNotAFiniteNumberIsRefusedAndTheOldOneKept) {
  QRVTestPart part;
  const QRVISmParameter_var parameters(part.Part().Get());
  ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
  QRVISpecObject_var kFactor;
  parameters->GetKFactorParm(kFactor);
  Driver(kFactor)->Deactivate();
  using Setter = HRESULT (QRVISmParameter::*)(double);
  using Getter = HRESULT (QRVISmParameter::*)(double&);
  const struct {
    const char* name;
    Setter set;
    Getter get;
  } values[] = {
      {"thickness", &QRVISmParameter::SetThickness, &QRVISmParameter::GetThickness},
      {"K factor", &QRVISmParameter::SetKFactor, &QRVISmParameter::GetKFactor},
      {"default radius", &QRVISmParameter::SetDefaultRadius, &QRVISmParameter::GetDefaultRadius},
      {"minimum radius", &QRVISmParameter::SetMinimumBendRadius, &QRVISmParameter::GetMinimumBendRadius}};
  for (const auto& value : values) {
    SCOPED_TRACE(value.name);
    ASSERT_EQ(((*parameters).*value.set)(0.25), S_OK);
    for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
      EXPECT_LT(((*parameters).*value.set)(odd), 0) << odd;
      double kept = 0;
      ((*parameters).*value.get)(kept);
      EXPECT_DOUBLE_EQ(kept, 0.25) << odd;
    }
    for (const double finite : {0.0, -1.0, 1e9}) {
      EXPECT_EQ(((*parameters).*value.set)(finite), S_OK);
      double taken = 0;
      ((*parameters).*value.get)(taken);
      EXPECT_DOUBLE_EQ(taken, finite);
    }
  }
}

// A value given to a parameter that an active relation drives would be put back by that relation at the
// next update: it is refused and the driven value stays. Freed of its relation, the parameter takes the
// value and keeps it through the update.
TEST(PartParameters, AParameterThatARelationDrivesRefusesAValueUntilItIsFreed) {
  QRVTestPart part;
  const QRVISmParameter_var parameters(part.Part().Get());
  ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);

  // The K factor follows the DIN relation: 0.400515 with R 4 and T 2.
  double k = 0;
  EXPECT_LT(parameters->SetKFactor(0.3), 0);
  parameters->GetKFactor(k);
  EXPECT_NEAR(k, 0.400515, 1e-6);
  QRVISmGeneralParameter_var general;
  ASSERT_EQ(parameters->GetGeneralParameters(general), S_OK);
  EXPECT_LT(general->SetKFactor(0.3), 0);
  const QRVISmManageKFactor_var manager(general.Get());
  ASSERT_TRUE(manager);
  EXPECT_LT(manager->SetKFactor(0.3), 0);
  parameters->GetKFactor(k);
  EXPECT_NEAR(k, 0.400515, 1e-6);

  // Thickness and radii driven by a formula of the user's refuse a value the same way.
  QRVISpecObject_var thickness, radius, minimum;
  parameters->GetThicknessParm(thickness);
  parameters->GetDefaultRadiusParm(radius);
  parameters->GetMinimumBendRadiusParm(minimum);
  const QRVICkeParmFactory_var factory(part.Container());
  const QRVICkeParm_var source = factory->CreateLength("Source", 0.003);
  QRVIDescendants_var(part.Part().Get())->AddChild(source.Get());
  QRVListValQRVBaseUnknown_var inputs;
  inputs.Append(QRVBaseUnknown_var(source.Get()));
  using Setter = HRESULT (QRVISmParameter::*)(double);
  using Getter = HRESULT (QRVISmParameter::*)(double&);
  const struct {
    const char* name;
    QRVISpecObject_var parameter;
    Setter set;
    Getter get;
  } lengths[] = {
      {"thickness", thickness, &QRVISmParameter::SetThickness, &QRVISmParameter::GetThickness},
      {"default radius", radius, &QRVISmParameter::SetDefaultRadius, &QRVISmParameter::GetDefaultRadius},
      {"minimum radius", minimum, &QRVISmParameter::SetMinimumBendRadius,
       &QRVISmParameter::GetMinimumBendRadius}};
  for (const auto& length : lengths) {
    SCOPED_TRACE(length.name);
    const QRVICkeRelation_var link =
        QRVICkeRelationFactory_var(part.Container())
            ->CreateFormula("Link", "", "", QRVICkeParm_var(length.parameter.Get()), inputs, "a1");
    ASSERT_TRUE(link);
    double value = 0;
    EXPECT_LT(((*parameters).*length.set)(5.0), 0);
    ((*parameters).*length.get)(value);
    EXPECT_DOUBLE_EQ(value, 3.0);
    link->Deactivate();
    EXPECT_EQ(((*parameters).*length.set)(5.0), S_OK);
    ((*parameters).*length.get)(value);
    EXPECT_DOUBLE_EQ(value, 5.0);
  }

  // Freed of its standard relation, the K factor takes a value of its own and keeps it through an update
  // that changes the inputs of the relation.
  ASSERT_EQ(manager->DeactivateStandardKFactor(), S_OK);
  EXPECT_FALSE(manager->IsSetToStandard());
  ASSERT_EQ(parameters->SetKFactor(0.3), S_OK);
  ASSERT_EQ(parameters->SetThickness(1.0), S_OK);
  part.Part()->Update();
  parameters->GetKFactor(k);
  EXPECT_DOUBLE_EQ(k, 0.3);
  // Put back to standard, it follows the DIN relation again: with R 5 and T 1, 20 R / T is past 100 and
  // K is log(100) / log(100) / 2.
  ASSERT_EQ(manager->SetStandardKFactor(0), S_OK);
  parameters->GetKFactor(k);
  EXPECT_DOUBLE_EQ(k, 0.5);
}
