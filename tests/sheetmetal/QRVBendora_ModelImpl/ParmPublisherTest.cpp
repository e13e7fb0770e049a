// What sheet-metal features publish: user parameters always, internal attributes never, then what the
// feature's own publisher removes, then only children of the asked interface, in the base's order.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVICkeRelation.h"
#include "QRVSmParmPublisher.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Removes its feature's child named "Removed".
class QRVTestParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVTestParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var& children) override {
    for (int i = children.Size(); i >= 1; --i)
      if (const QRVISpecObject_var child(children[i].Get());
          child && std::string(child->GetDisplayName()) == "Removed")
        children.RemovePosition(i);
  }
};

const QRVStartUpDeclaration publishing({.type = "QRVTestPublishing",
                                        .parent = "ZLP_NewRoot",
                                        .foldedExtension = "QRVTestPublishing_ExtFD",
                                        .flatExtension = "QRVTestPublishing_ExtFP",
                                        .attributes = {}});
QRV_BOA(QRVIParmPublisher, QRVTestParmPublisher, "QRVTestPublishing");

class ParmPublisher : public ::testing::Test {
 protected:
  QRVICkeParm_var AddParameter(const char* name, int access = 3) {
    QRVICkeParm_var parameter = QRVICkeParmFactory_var(part.Container())->CreateLength(name, 0.001);
    parameter->SetUserAccess(access);
    QRVIDescendants_var(feature.Get())->AddChild(parameter.Get());
    return parameter;
  }
  QRVICkeRelation_var AddRelation(const char* name, QRVICkeParm* output) {
    QRVICkeRelation_var relation =
        QRVICkeRelationFactory_var(part.Container())
            ->CreateFormula(name, "", "", output, QRVListValQRVBaseUnknown_var(), "0.001");
    QRVIDescendants_var(feature.Get())->AddChild(relation.Get());
    return relation;
  }
  std::vector<std::string> Published(const char* type) {
    QRVListValQRVBaseUnknown_var children;
    QRVIParmPublisher_var(feature.Get())->GetDirectChildren(type, children);
    std::vector<std::string> names;
    for (const QRVBaseUnknown_var& child : children)
      names.push_back(QRVISpecObject_var(child.Get())->GetDisplayName());
    return names;
  }

  QRVTestPart part;
  QRVISpecObject_var feature = part.AddSheet("Feature", "QRVTestPublishing");
};

}  // namespace

TEST_F(ParmPublisher, InternalAttributesAreHiddenUnlessTheyAreUserParameters) {
  AddParameter("Width");
  AddParameter("Activity", 4);
  AddParameter("ActivityOffset");
  AddParameter("My ZLP_UnfoldGraphHandle 2");
  AddParameter("ZLP_TransformationHandle");
  AddParameter("Removed");
  const QRVICkeParm_var length = AddParameter("Length");
  AddParameter("QRVZLP_FeatForTopoStorage.1");
  AddRelation("Formula", length.Get());
  EXPECT_EQ(Published("QRVICkeParm"),
            (std::vector<std::string>{"Width", "Activity", "ActivityOffset", "Length"}));

  // A child that is no parameter is hidden by its name, and the asked interface filters the rest.
  const QRVICkeParm_var other = AddParameter("Other");
  AddRelation("Activity", other.Get());
  EXPECT_EQ(Published("QRVICkeRelation"), (std::vector<std::string>{"Formula"}));
}

TEST_F(ParmPublisher, ItsHelpersReadAndSetTheParametersOfItsFeature) {
  QRVTestParmPublisher* publisher =
      dynamic_cast<QRVTestParmPublisher*>(QRVIParmPublisher_var(feature.Get()).Get());
  ASSERT_TRUE(publisher);
  const QRVICkeParm_var width = AddParameter("Width");
  EXPECT_FALSE(publisher->IsUserParam(width.Get()));
  publisher->SetParamAccess(width.Get(), 4);
  EXPECT_TRUE(publisher->IsUserParam(width.Get()));
  EXPECT_FALSE(publisher->IsUserParam(nullptr));
  publisher->SetVisibility(width.Get(), QRVCke::True);
  EXPECT_EQ(width->GetFlag(QRVCkeVisibleFlag), 1);

  publisher->SetActivityNotSeen();
  EXPECT_EQ(QRVGetActivityParameter(feature.Get())->GetUserAccess(), 0);

  const QRVICkeRelation_var own = AddRelation("Own", width.Get());
  own->Deactivate();
  const QRVICkeRelation_var foreign = QRVICkeRelationFactory_var(part.Container())
                                          ->CreateFormula("Foreign", "", "", width.Get(), {}, "0.002");
  ASSERT_TRUE(foreign);
  QRVListValQRVBaseUnknown_var relations;
  EXPECT_EQ(publisher->GetParamRelations(width.Get(), relations), S_OK);
  ASSERT_EQ(relations.Size(), 1);
  EXPECT_TRUE(relations[1] == QRVBaseUnknown_var(own.Get()));
  EXPECT_LT(publisher->GetParamRelations(nullptr, relations), 0);
}

TEST_F(ParmPublisher, TheRootShowsNoChild) {
  const QRVISpecVisibleChild_var root(feature.Get());
  ASSERT_TRUE(root);
  const QRVICkeParm_var width = AddParameter("Width");
  int visible = 1;
  EXPECT_EQ(root->IsVisibleChild(nullptr, width.Get(), visible), S_OK);
  EXPECT_EQ(visible, 0);
  EXPECT_LT(root->IsVisibleChild(nullptr, nullptr, visible), 0);
}
