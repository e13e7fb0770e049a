// What a sheet-metal root publishes on a real part: the features its inputs name and its favourite
// sketches, its parameters behind the features it generates, never storages, relations or solids.
#include <gtest/gtest.h>

#include <algorithm>

#include "QRVICkeRelation.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_Factory.h"
#include "QRVSettings.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"

namespace {

QRVListValQRVBaseUnknown_var Published(const QRVISpecObject_var& feature, const char* interfaceName) {
  QRVListValQRVBaseUnknown_var children;
  QRVIParmPublisher_var(feature.Get())->GetDirectChildren(interfaceName, children);
  return children;
}

// Counts repeats instead of testing presence, because the publisher may list one object several
// times and the tests depend on how often.
int Count(const QRVListValQRVBaseUnknown_var& list, const QRVBaseUnknown_var& object) {
  return static_cast<int>(std::count(list.begin(), list.end(), object));
}

// The controller is local, but the value it writes outlasts it: Published sees it afterwards. A
// test that sets 1 must therefore write 0 back, or later tests would run with the incremental
// setting.
void SetPreviousIncremental(int value) {
  QRVSysSettingController knowledge("Knowledge");
  knowledge.WriteAttr("PreviousIncremental", &value, 1);
}

}  // namespace

TEST(RootParmPublisher, PublishesTheSketchOfTheWallAsInputAndAsShapeUnlessIncremental) {
  SheetPart part = Plate({100, 50, 2});
  const QRVBaseUnknown_var sketch(part.Profile().Get());
  // Standing in the body rather than under the wall, the sketch is also one of its favourite shapes.
  QRVIDescendants_var(part.Host().MainBody().Get())->AddChild(sketch.Get(), 1);
  // One entry comes from the wall's input and one from its favourite shapes. With the incremental
  // setting below, the second goes and the count falls to 1.
  EXPECT_EQ(Count(Published(part.Wall(), "QRVISpecObject"), sketch), 2);
  EXPECT_EQ(Published(part.Wall(), "QRVICkeRelation").Size(), 0) << "no candidate answers";

  SetPreviousIncremental(1);
  EXPECT_EQ(Count(Published(part.Wall(), "QRVISpecObject"), sketch), 1);
  SetPreviousIncremental(0);

  // A storage named by an input attribute is not published.
  const QRVISpecAttrAccess_var attributes(part.Wall());
  const QRVISpecObject_var storage = QRVStorage(part.Wall(), QRVFoldedView, "result");
  // The K factor attribute serves here merely as an input slot that can name a storage.
  attributes->SetSpecObject(attributes->GetAttrKey("ZLP_KFacteur"), storage.Get());
  EXPECT_EQ(Count(Published(part.Wall(), "QRVISpecObject"), QRVBaseUnknown_var(storage)), 0);
}

TEST(RootParmPublisher, ListsTheGeneratedFeaturesOncePerParameterAndNeverARelation) {
  SheetPart part = Plate({100, 50, 2});
  QRVIContainer* container = part.Host().Container();
  const QRVISpecObject_var root = QRVIZLP_Factory_var(container)->CreateNewGenerative(0);
  // The root generates one feature, the wall, and receives two parameters below. The wall is
  // listed once for each of them, which gives the count of 2.
  ASSERT_EQ(QRVIZLP_NewGenerative_var(root)->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(part.Wall()),
                                                                       nullptr),
            S_OK);
  const QRVICkeParmFactory_var parameters(container);
  QRVICkeParm_var length = parameters->CreateLength("Length", 0.01);
  QRVICkeParm_var width = parameters->CreateLength("Width", 0.005);
  // The formula drives Width and is a child of the root like the parameters, yet only the
  // parameters are published: Width counts 1 and the formula 0.
  QRVICkeRelation_var formula = QRVICkeRelationFactory_var(container)->CreateFormula(
      "Formula", "", "", width.Get(), QRVListValQRVBaseUnknown_var(), "0.005");
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (QRVBaseUnknown* child :
       {static_cast<QRVBaseUnknown*>(length.Get()), static_cast<QRVBaseUnknown*>(width.Get()),
        static_cast<QRVBaseUnknown*>(formula.Get())})
    QRVIDescendants_var(root.Get())->AddChild(child);

  const QRVListValQRVBaseUnknown_var published = Published(root, "QRVISpecObject");
  EXPECT_EQ(Count(published, QRVBaseUnknown_var(part.Wall())), 2);
  EXPECT_EQ(Count(published, QRVBaseUnknown_var(length.Get())), 1);
  EXPECT_EQ(Count(published, QRVBaseUnknown_var(width.Get())), 1);
  EXPECT_EQ(Count(published, QRVBaseUnknown_var(formula.Get())), 0);
  // The interface name filters the generated features too: asked for parameters, the root leaves
  // out the wall.
  EXPECT_EQ(Count(Published(root, "QRVICkeParm"), QRVBaseUnknown_var(part.Wall())), 0);
}
