// A feature that kept links to the sheet-metal parameters of the part it was copied from re-links them
// to those of the part it now belongs to: attributes that hold the old part's parameters, or that hold
// the feature's own parameters driven by formulas over them.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVISmParameter.h"
#include "QRVSmManageAttributesAdaptor.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// A bending feature with a thickness, a radius and a K factor of its own, and one radius per bend.
class QRVTestBendAttributes : public QRVSmManageAttributesAdaptor {
  QRV_CLASS(QRVTestBendAttributes, QRVSmManageAttributesAdaptor)
 public:
  HRESULT UpdateAttributes() override {
    HRESULT code = UpdateThicknessAttribute();
    if (SUCCEEDED(code)) code = UpdateDefaultRadiusAttribute();
    if (SUCCEEDED(code)) code = UpdatekFactorAttribute();
    if (SUCCEEDED(code)) code = UpdateDefaultRadiusAttributeOnKey(Key("TestRadii"));
    return code;
  }
  HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var& key) override { return Found(key = Key("TestThickness")); }
  HRESULT GetRadiusAttrKey(QRVISpecAttrKey_var& key) override { return Found(key = Key("TestRadius")); }
  HRESULT GetKFactorAttrKey(QRVISpecAttrKey_var& key) override { return Found(key = Key("TestKFactor")); }

 private:
  QRVISpecAttrKey_var Key(const char* name) { return QRVISpecAttrAccess_var(GetImpl())->GetAttrKey(name); }
  static HRESULT Found(const QRVISpecAttrKey_var& key) { return key ? S_OK : E_FAIL; }
};

const QRVStartUpDeclaration bend({.type = "QRVTestAttributesBend",
                                  .parent = "ZLP_NewRoot",
                                  .foldedExtension = "QRVTestAttributesBend_ExtFD",
                                  .flatExtension = "QRVTestAttributesBend_ExtFP",
                                  .attributes = {{"TestThickness", tk_specobject, sp_IN},
                                                 {"TestRadius", tk_specobject, sp_IN},
                                                 {"TestKFactor", tk_specobject, sp_IN},
                                                 {"TestRadii", tk_list, sp_IN}}});
const QRVStartUpDeclaration plain({.type = "QRVTestAttributesPlain",
                                   .parent = "ZLP_NewRoot",
                                   .foldedExtension = "QRVTestAttributesPlain_ExtFD",
                                   .flatExtension = "QRVTestAttributesPlain_ExtFP",
                                   .attributes = {{"TestRadius", tk_specobject, sp_IN}}});
QRV_BOA(QRVISmManageAttributes, QRVTestBendAttributes, "QRVTestAttributesBend");
QRV_BOA(QRVISmManageAttributes, QRVSmManageAttributesAdaptor, "QRVTestAttributesPlain");

struct PartParameters {
  QRVISpecObject_var thickness, radius, kFactor;
};

// A part with sheet-metal parameters of its own values.
PartParameters MakeParameters(QRVTestPart& part, double thickness, double radius) {
  const QRVISmParameter_var parameters(part.Part().Get());
  EXPECT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
  parameters->SetThickness(thickness);
  parameters->SetDefaultRadius(radius);
  PartParameters found;
  parameters->GetThicknessParm(found.thickness);
  parameters->GetDefaultRadiusParm(found.radius);
  parameters->GetKFactorParm(found.kFactor);
  return found;
}

class ManageAttributes : public ::testing::Test {
 protected:
  QRVISpecObject_var Held(const char* name, int position = 0) {
    return QRVISpecAttrAccess_var(feature.Get())->GetSpecObject(name, position);
  }
  void Hold(const char* name, const QRVISpecObject_var& value, int position = 0) {
    const QRVISpecAttrAccess_var access(feature.Get());
    access->SetSpecObject(access->GetAttrKey(name).Get(), value.Get(), position);
  }
  // A parameter of the feature driven by a formula over the given inputs.
  QRVICkeRelation_var OwnParameter(const char* attribute, const char* name,
                                   std::initializer_list<QRVISpecObject_var> inputs, const char* body) {
    const QRVICkeParm_var own = QRVICkeParmFactory_var(target.Container())->CreateReal(name, 0);
    QRVIDescendants_var(feature.Get())->AddChild(own.Get());
    Hold(attribute, QRVISpecObject_var(own.Get()));
    QRVListValQRVBaseUnknown_var list;
    for (const auto& input : inputs) list.Append(QRVBaseUnknown_var(input.Get()));
    const QRVICkeRelation_var formula =
        QRVICkeRelationFactory_var(target.Container())->CreateFormula("Link", "", "", own.Get(), list, body);
    QRVIDescendants_var(feature.Get())->AddChild(QRVISpecObject_var(formula.Get()).Get());
    return formula;
  }
  static double Value(const QRVISpecObject_var& parameter) {
    return QRVICkeParm_var(parameter.Get())->Value();
  }

  QRVTestPart source, target;
  PartParameters from = MakeParameters(source, 1.0, 3.0);
  PartParameters to = MakeParameters(target, 2.0, 5.0);
  QRVISpecObject_var feature = target.AddSheet("Bend", "QRVTestAttributesBend");
  QRVISmManageAttributes_var manager{feature.Get()};
};

}  // namespace

TEST_F(ManageAttributes, AttributesThatHoldTheOldPartsParametersOrNothingTakeTheNewPartsOnes) {
  ASSERT_TRUE(manager);
  Hold("TestRadius", from.radius);
  Hold("TestKFactor", from.kFactor);
  for (int bend = 1; bend <= 3; ++bend) Hold("TestRadii", bend == 2 ? to.radius : from.radius, bend);

  ASSERT_EQ(manager->UpdateAttributes(), S_OK);
  EXPECT_TRUE(Held("TestThickness") == to.thickness);
  EXPECT_TRUE(Held("TestRadius") == to.radius);
  EXPECT_TRUE(Held("TestKFactor") == to.kFactor);
  EXPECT_EQ(QRVISpecAttrAccess_var(feature.Get())
                ->GetListSize(QRVISpecAttrAccess_var(feature.Get())->GetAttrKey("TestRadii").Get()),
            3);
  for (int bend = 1; bend <= 3; ++bend) EXPECT_TRUE(Held("TestRadii", bend) == to.radius) << bend;
}

TEST_F(ManageAttributes, FormulasOverTheOldPartsParametersAreRepointedAndKeepTheirStateAndAccess) {
  // K = K0 * T / R over the old part; every input goes to the new part's parameter of its kind.
  const QRVICkeRelation_var formula =
      OwnParameter("TestKFactor", "KFactor", {from.kFactor, from.thickness, from.radius}, "a1*a2/a3");
  ASSERT_TRUE(formula && formula->IsActivated());
  formula->SetUserAccess(1);
  const QRVICkeRelation_var radius =
      OwnParameter("TestRadius", "Radius", {from.thickness, from.radius}, "a2+a1");
  radius->Deactivate();

  ASSERT_EQ(manager->UpdateAttributes(), S_OK);
  const QRVListValQRVBaseUnknown_var inputs = formula->GetInputs();
  ASSERT_EQ(inputs.Size(), 3);
  EXPECT_TRUE(QRVISpecObject_var(inputs[1].Get()) == to.kFactor);
  EXPECT_TRUE(QRVISpecObject_var(inputs[2].Get()) == to.thickness);
  EXPECT_TRUE(QRVISpecObject_var(inputs[3].Get()) == to.radius);
  EXPECT_TRUE(formula->IsActivated());
  EXPECT_EQ(formula->GetUserAccess(), 1);
  EXPECT_NEAR(Value(Held("TestKFactor")), Value(to.kFactor) * 2.0 / 5.0, 1e-12);
  // The radius formula stays off, though now over the new part.
  EXPECT_FALSE(radius->IsActivated());
  EXPECT_TRUE(QRVISpecObject_var(radius->GetInputs()[1].Get()) == to.thickness);
  EXPECT_TRUE(QRVISpecObject_var(radius->GetInputs()[2].Get()) == to.radius);
}

TEST_F(ManageAttributes, AParameterNoRelationDrivesHasTheFeaturesRelationsOfItsNameRepointed) {
  // The feature's formula drives another "Radius"; the attribute's own "Radius" is driven by nothing.
  const QRVICkeRelation_var formula = OwnParameter("TestRadius", "Radius", {from.radius}, "a1");
  const QRVICkeParm_var free = QRVICkeParmFactory_var(target.Container())->CreateReal("Radius", 0);
  QRVIDescendants_var(feature.Get())->AddChild(free.Get());
  Hold("TestRadius", QRVISpecObject_var(free.Get()));

  ASSERT_EQ(manager->UpdateAttributes(), S_OK);
  EXPECT_TRUE(Held("TestRadius") == QRVISpecObject_var(free.Get()));
  EXPECT_TRUE(QRVISpecObject_var(formula->GetInputs()[1].Get()) == to.radius);
}

TEST_F(ManageAttributes, AFeatureWithoutAttributeKeysChangesNothing) {
  const QRVISpecObject_var other = target.AddSheet("Plain", "QRVTestAttributesPlain");
  auto* adaptor = dynamic_cast<QRVSmManageAttributesAdaptor*>(QRVISmManageAttributes_var(other.Get()).Get());
  ASSERT_TRUE(adaptor);
  QRVISpecAttrAccess_var(other.Get())
      ->SetSpecObject(QRVISpecAttrAccess_var(other.Get())->GetAttrKey("TestRadius").Get(), from.radius.Get());
  EXPECT_EQ(adaptor->UpdateAttributes(), S_OK);
  EXPECT_LT(adaptor->UpdateThicknessAttribute(), 0);
  EXPECT_LT(adaptor->UpdateDefaultRadiusAttribute(), 0);
  EXPECT_LT(adaptor->UpdatekFactorAttribute(), 0);
  EXPECT_LT(adaptor->UpdateDesignTableAttribute(), 0);
  EXPECT_LT(adaptor->UpdateAttributeOnSMParameters(nullptr, to.radius, 3, {}), 0);
  EXPECT_TRUE(QRVISpecAttrAccess_var(other.Get())->GetSpecObject("TestRadius") == from.radius);
  // Parameters are told apart by the sheet-metal parameters they belong to.
  EXPECT_EQ(adaptor->GetParamType(from.thickness), 1);
  EXPECT_EQ(adaptor->GetParamType(to.kFactor), 2);
  EXPECT_EQ(adaptor->GetParamType(to.radius), 3);
  EXPECT_EQ(adaptor->GetParamType(other), 0);
  EXPECT_EQ(adaptor->GetParamType(nullptr), 0);
}
