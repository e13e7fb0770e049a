// The replace rules of the corner relief and its profiles, its replacement of supports, its thickness
// link and its external view in user features.
#include "BehavioursFixture.h"
#include "QRVBehaviours.h"
#include "QRVFrmEditor.h"
#include "QRVICkeParm.h"
#include "QRVICutAndPastable.h"
#include "QRVISmManageAttributes.h"
#include "QRVISmParameter.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIVisualization.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"

namespace {

using Replace = ReliefBehaviours;

// The interface identifiers of each alternative.
std::vector<std::vector<const void*>> Alternatives(const QRVISmCornerRelief_var& relief,
                                                   const char* attribute, HRESULT& code) {
  QRVUnicodeString name(attribute);
  QRVListPtrQRVListPV* lists = nullptr;
  code = QRVIAttrBehavior_var(relief.Get())->GetRequestedBehavior(&name, &lists);
  std::vector<std::vector<const void*>> found;
  if (!lists) return found;
  for (void* entry : *lists) {
    auto* alternative = static_cast<QRVRawCollPV*>(entry);
    found.emplace_back(alternative->begin(), alternative->end());
    delete alternative;
  }
  delete lists;
  return found;
}

TEST_F(Replace, AsksForTheInterfacesOfEachRule) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  HRESULT code = E_FAIL;
  EXPECT_EQ(Alternatives(relief, "Supports", code),
            (std::vector<std::vector<const void*>>{{&QRVISpecObject::ClassId()}}));
  EXPECT_EQ(code, S_OK);
  EXPECT_EQ(Alternatives(relief, "Thickness", code),
            (std::vector<std::vector<const void*>>{{&QRVICkeParm::ClassId()}}));
  EXPECT_EQ(code, S_OK);
  EXPECT_TRUE(Alternatives(relief, "Orientation", code).empty());
  EXPECT_EQ(code, S_OK);
}

// The sketch's rule belongs to the user profile, so the corner relief's own sketch is not replaceable.
TEST_F(Replace, ReplacesWhatItsRulesAllow) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIReplacable_var ability(relief.Get());
  ASSERT_TRUE(ability);
  struct Case {
    const char* attribute;
    int replaceable;
  };
  for (const Case& c : {Case{"Supports", 1}, Case{"ReliefProfile", 1}, Case{"Thickness", 1},
                        Case{"Sketch", 0}, Case{"Orientation", 0}}) {
    int replaceable = -1;
    EXPECT_EQ(ability->IsRoleReplaceable(c.attribute, nullptr, replaceable), S_OK);
    EXPECT_EQ(replaceable, c.replaceable) << c.attribute;
  }
}

// A support of the same type is taken without the common check; the relief then stands on it.
TEST_F(Replace, ReplacesASupportByAFeatureOfItsType) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  Options(relief, {0, 1});
  const QRVIReplace_var replace(relief.Get());
  ASSERT_TRUE(replace);
  const QRVISpecObject_var flangeC = part.Flange({.edge = {0, 30, 0}, .leg = 20});
  ASSERT_TRUE(flangeC);
  QRVUnicodeString message;
  int valid = -1;
  EXPECT_EQ(replace->IsElementValidForReplace("Supports", QRVBaseUnknown_var(flangeC.Get()), message, valid,
                                              QRVBaseUnknown_var(flangeB.Get())),
            S_OK);
  EXPECT_EQ(valid, 1);

  QRVBaseUnknown_var replacing(flangeC.Get());
  EXPECT_EQ(replace->Replace("Supports", replacing, QRVBaseUnknown_var(flangeB.Get())), S_OK);
  QRVListValQRVISpecObject_var supports;
  relief->GetSupports(supports);
  ASSERT_EQ(supports.Size(), 2);
  EXPECT_EQ(supports[1], flangeA);
  EXPECT_EQ(supports[2], flangeC);
}

// The factory sets no support options: a relief made with its defaults has its support replaced, and
// says so.
TEST_F(Replace, ReplacesASupportOfAReliefWithoutOptions) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  QRVRawCollint options;
  ASSERT_EQ(relief->GetSupportsOptions(options), E_FAIL);
  const QRVISpecObject_var flangeC = part.Flange({.edge = {0, 30, 0}, .leg = 20});
  ASSERT_TRUE(flangeC);
  QRVBaseUnknown_var replacing(flangeC.Get());
  EXPECT_EQ(QRVIReplace_var(relief.Get())->Replace("Supports", replacing, QRVBaseUnknown_var(flangeA.Get())),
            S_OK);
  QRVListValQRVISpecObject_var supports;
  relief->GetSupports(supports);
  ASSERT_EQ(supports.Size(), 2);
  EXPECT_EQ(supports[1], flangeC);
  EXPECT_EQ(supports[2], flangeB);
}

// With the first option set, a surfacic flange that does not know of corner reliefs yet is told of the
// relief that now stands on it; one that does is left alone.
TEST_F(Replace, TellsANewSurfacicSupportOfTheRelief) {
  const QRVISmCornerRelief_var relief = AddRelief(SurfacicFlange("S1"), SurfacicFlange("S2"));
  Options(relief, {1, 0});
  QRVListValQRVISpecObject_var supports;
  relief->GetSupports(supports);
  const QRVIReplace_var replace(relief.Get());
  QRVBaseUnknown_var fresh(SurfacicFlange("S3", 0).Get());
  EXPECT_EQ(replace->Replace("Supports", fresh, QRVBaseUnknown_var(supports[2].Get())), S_OK);
  QRVBaseUnknown_var flagged(SurfacicFlange("S4", 1).Get());
  EXPECT_EQ(replace->Replace("Supports", flagged, QRVBaseUnknown_var(supports[1].Get())), S_OK);
  EXPECT_EQ(SurfacicNotices(), (std::vector<std::string>{"+S3"}));
}

// The relief's thickness is the part's parameter; it has no radius or K factor of its own.
TEST_F(Replace, LinksItsThicknessToThePart) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVISmManageAttributes_var manage(relief.Get());
  ASSERT_TRUE(manage);
  EXPECT_EQ(manage->UpdateAttributes(), S_OK);
  double thickness = 0;
  EXPECT_EQ(relief->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
}

QRVISpecObject_var ThicknessOf(const QRVISpecObject_var& part) {
  QRVISpecObject_var thickness;
  QRVISmParameter_var(part.Get())->GetThicknessParm(thickness);
  return thickness;
}

QRVISpecObject_var ThicknessHeld(const QRVISmCornerRelief_var& relief) {
  const QRVISpecAttrAccess_var attributes(relief.Get());
  return attributes->GetSpecObject(
      QRVKeySetQRVSmNewCatalogueStartUps::GetKeyQRVSm_CornerReliefThickness(attributes.Get()).Get());
}

// A relief pasted from another part still holds that part's thickness; before the update of a plain
// paste it takes its new part's. An undone paste and a move leave it as it is.
TEST_F(Replace, TakesThePartsThicknessOnPaste) {
  SheetPart other = Plate({50, 40, 3});
  ASSERT_EQ(other.Update(), "");
  const QRVISpecObject_var foreign = ThicknessOf(other.Host().Part());
  const QRVISpecObject_var own = ThicknessOf(part.Host().Part());
  ASSERT_TRUE(foreign && own);

  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIMmiCCPPostProcess_var paste(relief.Get());
  ASSERT_TRUE(paste);
  ASSERT_EQ(relief->SetThicknessParameter(foreign), S_OK);
  for (auto context : {QRVIMmiCCPPostProcess::UndoPaste, QRVIMmiCCPPostProcess::Move}) {
    EXPECT_EQ(paste->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::BeforeUpdate, context), S_OK);
    EXPECT_EQ(ThicknessHeld(relief), foreign) << context;
  }
  EXPECT_EQ(paste->PostProcessPaste({}, QRVString(""), QRVIMmiCCPPostProcess::BeforeUpdate,
                                    QRVIMmiCCPPostProcess::Paste),
            S_OK);
  EXPECT_EQ(ThicknessHeld(relief), own);
  double thickness = 0;
  EXPECT_EQ(relief->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
  ASSERT_EQ(part.Update(), "");
}

// The search of a selection for a new support takes the element nearest the leaf and offers it when the
// replace takes it; without a selection there is nothing to search.
TEST_F(Replace, FindsANewSupportInTheSelection) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIReplaceUI_var search(relief.Get());
  ASSERT_TRUE(search);
  QRVBaseUnknown* output = relief.Get();
  EXPECT_EQ(search->FindValidElementForReplace("Supports", nullptr, flangeB.Get(), output), E_FAIL);
  EXPECT_EQ(output, nullptr);

  const QRVISpecObject_var flangeC = part.Flange({.edge = {0, 30, 0}, .leg = 20});
  ASSERT_TRUE(flangeC);
  const QRVPathElement path({QRVBaseUnknown_var(part.Host().Part().Get()),
                             QRVBaseUnknown_var(part.Host().MainBody().Get()),
                             QRVBaseUnknown_var(flangeC.Get())});
  ASSERT_EQ(search->FindValidElementForReplace("Supports", &path, flangeB.Get(), output), S_OK);
  ASSERT_TRUE(output);
  EXPECT_EQ(QRVISpecObject_var(output).Get(), flangeC.Get());
  output->Release();
}

// A new sketch of a user profile takes the old one's place under the relief and is hidden, and the
// hiding is told to whoever shows it.
TEST_F(Replace, HidesTheNewSketchOfAUserProfile) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())
                ->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), part.Host().Part()),
            S_OK);
  const QRVISmReliefProfile_User_var user(ProfileOf(relief).Get());
  ASSERT_TRUE(user);
  const QRVISpecObject_var first = part.Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}}); });
  ASSERT_EQ(user->SetSketch(first), S_OK);
  const QRVISpecObject_var second = part.Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{96, 56}, {104, 56}, {104, 64}, {96, 64}}); });
  ASSERT_EQ(QRVIGraphicProperties_var(second.Get())->GetShowMode(), QRVShow);

  const QRVIReplace_var replace(user.Get());
  ASSERT_TRUE(replace);
  QRVBaseUnknown_var replacing(second.Get());
  EXPECT_EQ(replace->Replace("Sketch", replacing, QRVBaseUnknown_var(first.Get())), S_OK);
  QRVISpecObject_var sketch;
  ASSERT_EQ(user->GetSketch(sketch), S_OK);
  EXPECT_EQ(sketch, second);
  EXPECT_EQ(QRVIGraphicProperties_var(second.Get())->GetShowMode(), QRVNoShow);
}

std::vector<std::string> Names(const std::unique_ptr<QRVListValQRVBaseUnknown_var>& parents) {
  std::vector<std::string> names;
  if (parents)
    for (const QRVBaseUnknown_var& parent : *parents)
      names.push_back(QRVUdfAttributes::GetKeyName(parent).ConvertToChar());
  return names;
}

// In a user feature the profile stands for the centre the user gave, and the thickness is not shown.
TEST_F(Replace, ShowsTheGivenCentreInPlaceOfTheProfile) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIUdfExternalView_var view(relief.Get());
  ASSERT_TRUE(view);
  std::vector<std::string> names = Names(view->GetParentsAttributes(0));
  EXPECT_EQ(std::count(names.begin(), names.end(), "PositionsSpecs"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Thickness"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ReliefProfile"), 0);
  EXPECT_GE(std::count(names.begin(), names.end(), "Supports"), 1);

  CentreAt(relief, PointsAt({{100, 60}}));
  names = Names(view->GetParentsAttributes(0));
  EXPECT_EQ(std::count(names.begin(), names.end(), "PositionsSpecs"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Thickness"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ReliefProfile"), 0);
}

// A user profile stands for its sketch once it has one.
TEST_F(Replace, ShowsTheUserSketchInPlaceOfTheProfile) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())
                ->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), part.Host().Part()),
            S_OK);
  const QRVISmReliefProfile_User_var user(ProfileOf(relief).Get());
  ASSERT_TRUE(user);
  const QRVIUdfExternalView_var view(relief.Get());
  std::vector<std::string> names = Names(view->GetParentsAttributes(0));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sketch"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ReliefProfile"), 0);

  ASSERT_EQ(user->SetSketch(part.Sketch([](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}});
  })),
            S_OK);
  names = Names(view->GetParentsAttributes(0));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sketch"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ReliefProfile"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Thickness"), 0);
}

}  // namespace
