// The defaults of the behaviour bases and the configuration that every sheet feature carries.
#include <gtest/gtest.h>

#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeRelation.h"
#include "QRVICutAndPastable.h"
#include "QRVIVisualization.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Shared by every instance of the class below for the whole run, so the test that reads it sets it
// to zero first.
int deletions = 0;

// A library's deletion, which counts and then runs the host's.
class TestLifeCycle : public QRVSpecLifeCycleObjectExt {
  QRV_CLASS(TestLifeCycle, QRVSpecLifeCycleObjectExt)
 public:
  void remove(int mode) override {
    ++deletions;
    // The base does the actual deletion. Without this call the feature would be counted but stay
    // alive.
    QRVSpecLifeCycleObjectExt::remove(mode);
  }
};

const QRVStartUpDeclaration counted({.type = "QRVTestCounted", .parent = "ZLP_NewRoot"});
// The binding sits on the test type itself, so it is nearer than anything bound to ZLP_NewRoot and
// gets the call first.
QRV_BOA(LifeCycleObject, TestLifeCycle, "QRVTestCounted");

}  // namespace

TEST(Behaviours, AConfigurationIsJustMadeUntilItIsStored) {
  QRVTestPart part;
  QRVISpecObject_var sheet = part.AddSheet("S");
  QRVSoftwareConfiguration_var configuration;
  // Asking does not create a configuration: until CreateConfigurationData has run, the service
  // fails.
  EXPECT_TRUE(FAILED(QRVMfAlgoConfigServices::GetConfiguration(sheet, configuration))) << "never made";
  QRVIAlgorithmConfiguration_var algorithm(sheet.Get());
  ASSERT_TRUE(algorithm);
  algorithm->CreateConfigurationData();
  int justMade = 0;
  configuration = algorithm->GetConfiguration(&justMade);
  ASSERT_TRUE(configuration);
  EXPECT_EQ(justMade, 1);
  // Storing is what ends the "just made" state. The same object comes back afterwards, with the
  // flag at 0 instead of 1.
  QRVMfAlgoConfigServices::StoreConfiguration(sheet, configuration);
  EXPECT_TRUE(algorithm->GetConfiguration(&justMade) == configuration);
  EXPECT_EQ(justMade, 0);

  const QRVUpgradeContext full(2);
  QRVIUpgrade_var(sheet.Get())->Upgrade(&full);
  // The old configuration is still held by the variable, so the comparison is between two live
  // objects. The flag stays 0 because the renewed one counts as stored.
  EXPECT_FALSE(algorithm->GetConfiguration(&justMade) == configuration) << "the full upgrade renews it";
  EXPECT_EQ(justMade, 0);
}

TEST(Behaviours, ReplacementTakesTheNewValueAndRefusesNull) {
  QRVTestPart part;
  QRVISpecObject_var sheet = part.AddSheet("S");
  QRVISpecObject_var other = part.AddSheet("Other");
  QRVIReplace_var replace(sheet.Get());
  // The role is the name of the attribute that holds the reference, which is why the new value can
  // be read back under "UnfoldGraph".
  EXPECT_TRUE(SUCCEEDED(replace->Replace("UnfoldGraph", other)));
  EXPECT_TRUE(QRVISpecAttrAccess_var(sheet.Get())->GetSpecObject("UnfoldGraph") == other);
  // Stricter than a plain attribute write, which accepts null as a value.
  EXPECT_TRUE(FAILED(replace->Replace("UnfoldGraph", nullptr)));
  EXPECT_TRUE(FAILED(replace->Replace("NoSuchRole", other)));
}

TEST(Behaviours, DeletingAFeatureDeletesItsChildrenThroughTheirOwnBehaviour) {
  QRVTestPart part;
  QRVISpecObject_var holder = part.AddSheet("Holder");
  // The last argument keeps the child out of the body, so the holder is its only link to the
  // part's features.
  QRVISpecObject_var child = part.AddSheet("Child", "QRVTestCounted", false);
  QRVIDescendants_var(holder.Get())->AddChild(child);
  deletions = 0;
  LifeCycleObject_var(holder.Get())->remove();
  // The holder has another type and is not counted. One means that the child's own binding ran,
  // and that it ran once.
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(LifeCycleObject_var(child.Get())->IsDeleted());
}

TEST(Behaviours, APublisherListsItsChildrenByInterface) {
  QRVTestPart part;
  QRVIParmPublisher_var publisher(part.Part().Get());
  ASSERT_TRUE(publisher);
  // Filled by the call as an output argument, and read from position one.
  QRVListValQRVBaseUnknown_var bodies;
  publisher->GetDirectChildren("QRVIMechanicalTool", bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_TRUE(bodies[1] == part.MainBody());
}

TEST(Behaviours, EveryFeatureIsShownAtFirstAndHidingItSendsTheReversedValue) {
  QRVTestPart part;
  QRVISpecObject_var sheet = part.AddSheet("S");
  for (const QRVInterfaceId* answered :
       {&QRVIModelEvents::ClassId(), &QRVIRedrawEvent::ClassId(), &QRVIMMNotifier::ClassId(),
        &QRVIMmiMechanicalFeature::ClassId(), &QRVISpecEvents::ClassId()}) {
    void* out = nullptr;
    EXPECT_TRUE(SUCCEEDED(sheet->QueryInterface(*answered, &out))) << answered->Name();
    // A successful query adds a reference, and the raw pointer does not give it back. Releasing
    // through the sheet works because its interfaces share one count.
    if (out) sheet->Release();
  }
  QRVIGraphicProperties_var properties(sheet.Get());
  EXPECT_EQ(properties->GetShowMode(), 1);
  std::vector<int> sent;
  QRVISpecEvents_var(sheet.Get())
      ->AddCallback(nullptr, QRVModelEventName, [&sent](const QRVCallbackInfo& info) {
        sent.push_back(dynamic_cast<QRVModify*>(info.event)->GetValue());
      });
  properties->SetShowMode(0);
  EXPECT_EQ(properties->GetShowMode(), 0);
  // Setting the mode to 0 sends a single event that carries 1, so a receiver must not take the
  // value as the new show mode.
  EXPECT_EQ(sent, std::vector<int>{1});
}

namespace {

// The dictionary makes the object that fills this list, so the test has no handle on it and reads
// the moments here. It clears the list before pasting.
std::vector<int> postProcessed;

class TestPostProcess : public virtual QRVIMmiCCPPostProcess {
  QRV_CLASS(TestPostProcess, QRVBaseUnknown)
 public:
  HRESULT PostProcessPaste(const QRVCCPAssociations&, const QRVString&, Moment moment,
                           PasteContext) override {
    postProcessed.push_back(moment);
    return S_OK;
  }
  HRESULT PostProcessRemove(const QRVListValQRVBaseUnknown_var&) override { return S_OK; }
};
QRV_BOA(QRVIMmiCCPPostProcess, TestPostProcess, "QRVTestSheet");

}  // namespace

TEST(Behaviours, APastedCopyLeadsToItsOwnChildrenAndKeepsReferencesOutsideTheSet) {
  QRVTestPart part;
  QRVISpecObject_var outside = part.AddSheet("Outside");
  QRVISpecObject_var sheet = part.AddSheet("Sheet");
  QRVICkeParm_var radius = QRVICkeParmFactory_var(part.Container())->CreateLength("Radius", 0.003);
  // Being a child puts the radius inside the copied set although only the sheet is listed. Outside
  // is merely referred to and stays out of it.
  QRVIDescendants_var(sheet.Get())->AddChild(radius);
  QRVISpecAttrAccess_var access(sheet.Get());
  access->SetSpecObject(access->GetAttrKey("ZLP_KFacteur"), radius);
  access->SetSpecObject(access->GetAttrKey("UnfoldGraph"), outside);
  QRVICutAndPastable_var ccp(part.Container());
  QRVListValQRVBaseUnknown_var objects;
  objects.Append(QRVBaseUnknown_var(sheet.Get()));
  QRVListValQRVBaseUnknown_var boundary;
  ccp->BoundaryExtract(boundary, objects);
  EXPECT_EQ(boundary.Size(), 2) << "the feature and its child";

  postProcessed.clear();
  // Only the sheet is passed, not the extracted boundary; the child is copied along with it all
  // the same.
  const auto pasted = ccp->Paste(objects, part.MainBody());
  ASSERT_EQ(pasted.Size(), 1);
  QRVISpecObject_var copy(pasted[1].Get());
  EXPECT_FALSE(copy == sheet);
  EXPECT_STRNE(copy->GetDisplayName(), sheet->GetDisplayName()) << "names stay unique in the part";
  QRVISpecAttrAccess_var copied(copy.Get());
  QRVISpecObject_var copiedRadius = copied->GetSpecObject("ZLP_KFacteur");
  ASSERT_TRUE(copiedRadius);
  EXPECT_FALSE(copiedRadius == radius) << "a reference inside the set leads to the copy";
  EXPECT_TRUE(copiedRadius->GetFather() == copy);
  EXPECT_EQ(QRVICkeParm_var(copiedRadius.Get())->Value(), 0.003);
  EXPECT_TRUE(copied->GetSpecObject("UnfoldGraph") == outside) << "one outside it stays";
  // The sheet was the last feature of the body, so the copy behind it takes the sheet's folded
  // result as its input.
  EXPECT_TRUE(QRVStorage(copy, QRVFoldedView, "input") == QRVStorage(sheet, QRVFoldedView, "result"))
      << "pasted at the end of the body";
  EXPECT_TRUE(copy->IsUpToDate());
  // One feature was pasted, and its post-processing ran at two moments, 0 and then 1.
  EXPECT_EQ(postProcessed, (std::vector<int>{0, 1}));

  // The boundary holds both the sheet and its child, so an object already deleted with its father
  // may come up in the same list.
  ccp->Remove(boundary);
  EXPECT_TRUE(LifeCycleObject_var(sheet.Get())->IsDeleted());
}

TEST(Behaviours, AUserFeatureSeesChildrenAsComponentsAndOtherInputsAsExternalParents) {
  QRVTestPart part;
  QRVISpecObject_var sheet = part.AddSheet("Sheet");
  QRVISpecObject_var outside = part.AddSheet("Outside", QRVTestSheetType, false);
  QRVISpecObject_var child = part.AddSheet("Child", QRVTestSheetType, false);
  QRVIDescendants_var(sheet.Get())->AddChild(child);
  QRVISpecAttrAccess_var access(sheet.Get());
  // Two inputs are set: one leads to a child, the other to a feature elsewhere. The child counts
  // as a component and is not listed again as a parent.
  access->SetSpecObject(access->GetAttrKey("ZLP_KFacteur"), child);
  access->SetSpecObject(access->GetAttrKey("ZLP_NewRoot_AttribNormalisation"), outside);
  QRVIUdfExternalView_var view(sheet.Get());
  EXPECT_EQ(view->GetComponents().Size(), 1);
  const auto parents = view->GetExternalParents();
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_TRUE(parents[1] == outside);
  EXPECT_GE(view->GetUdfAttributes().Size(), 3);
}
