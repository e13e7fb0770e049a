// A hopper as a mechanical feature of the part: which inputs may be replaced and by what kinds of element,
// the replacement of one entry of its tear wires and fixed edges, the re-linking of its thickness and bend
// table to the part, and what a user feature made of it copies. On a part of t 2 and R 4.
#include <gtest/gtest.h>

#include "QRVBehaviours.h"
#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVISmManageAttributes.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_Factory.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmManageAttributesAdaptor.h"
#include "QRVSmSMParameters.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

// Each test starts with an updated plate, the handles to its folded result, and a hopper made
// after it with no inputs set. The helpers make sketch lines as inputs, read the two lists back
// and send one replacement by role, so that a test only states what goes in and what must come
// out.
class HopperInputs : public testing::Test {
 public:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var feature;
  QRVISmHopper_var hopper;
  // The plate's folded result, taken before the hopper comes last.
  QRVISpecObject_var plate;
  QRVBody* plateBody = nullptr;

  void SetUp() override {
    // The order matters here. The update has to come first so that there is a folded result to
    // take, and the plate has to be taken while it is still the last feature, because the hopper
    // made below takes that place.
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    plate = QRVStorage(part.Last().Get(), QRVFoldedView, "result");
    plateBody = part.Folded();
    ASSERT_TRUE(plateBody);
    feature = QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
    hopper = QRVISmHopper_var(feature.Get());
    ASSERT_TRUE(hopper) << "the factory made no hopper";
  }

  QRVISpecObject_var Line(double x) const {
    // Each call makes a new sketch with one line from (x, 0) to (x, 50). Two calls therefore give
    // two distinct features, which lets the tests tell list entries apart by comparing handles.
    return part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine({x, 0}, {x, 50}); });
  }
  // The return code is dropped, so a caller judges by the content of the list alone.
  QRVListValQRVISpecObject_var TearWires() const {
    QRVListValQRVISpecObject_var wires;
    hopper->GetTearWires(wires);
    return wires;
  }
  QRVListValQRVISpecObject_var FixedEdges() const {
    QRVListValQRVISpecObject_var edges;
    hopper->GetFixedEdges(edges);
    return edges;
  }
  // The element is passed on as a local copy, so whatever the replacement does to that handle, the
  // caller's stays as it was. The fixed edge test relies on this when it compares its selection
  // with the entry that ended up in the list.
  HRESULT Replace(const char* role, const QRVBaseUnknown_var& replacement, const QRVISpecObject_var& old) {
    QRVBaseUnknown_var element = replacement;
    return QRVIReplace_var(feature.Get())->Replace(role, element, QRVBaseUnknown_var(old.Get()));
  }
};

// The interfaces that one input's alternatives name, in order; each alternative is one interface.
std::vector<std::string> Alternatives(const QRVISpecObject_var& feature, const char* attribute,
                                      HRESULT& code) {
  // The answer is a list of lists: the outer one holds the alternatives, each inner one the
  // interface identifiers of one alternative. The caller frees the outer list and the inner ones,
  // but not the identifiers, which are only read here.
  QRVListPtrQRVListPV* behaviours = nullptr;
  QRVUnicodeString name(attribute);
  code = QRVIAttrBehavior_var(feature.Get())->GetRequestedBehavior(&name, &behaviours);
  std::vector<std::string> names;
  // An input without alternatives may give no list at all. That counts as an empty answer, and the
  // code still tells the caller whether the request succeeded.
  if (!behaviours) return names;
  for (void* alternative : *behaviours) {
    auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
    // The names are gathered into one flat vector, which would hide two interfaces grouped in one
    // alternative, so the size is checked before they are merged.
    EXPECT_EQ(identifiers->Size(), 1) << attribute;
    for (void* id : *identifiers) names.emplace_back(static_cast<QRVInterfaceId*>(id)->Name());
    delete identifiers;
  }
  delete behaviours;
  return names;
}

TEST_F(HopperInputs, OnlyItsNineReferencesAreReplaceable) {
  const QRVIReplacable_var ability(feature.Get());
  ASSERT_TRUE(ability);
  // The last three roles are near misses: a known name in other case, one without its last letter,
  // and an empty one. They show that a role has to match as a whole and in its exact case.
  for (const auto& [role, replaceable] : {std::pair{HopperKeys::FirstProfile, 1},
                                          {HopperKeys::SecondProfile, 1},
                                          {HopperKeys::FirstPoint, 1},
                                          {HopperKeys::SecondPoint, 1},
                                          {HopperKeys::Surface, 1},
                                          {HopperKeys::ReferenceEdge, 1},
                                          {HopperKeys::InvariantPoint, 1},
                                          {HopperKeys::TearWires, 1},
                                          {HopperKeys::FixedEdges, 1},
                                          {HopperKeys::Type, 0},
                                          {HopperKeys::Thickness, 0},
                                          {HopperKeys::OffsetValue, 0},
                                          {"hopperfirstprofile", 0},
                                          {"HopperFirstProfil", 0},
                                          {"", 0}}) {
    // A role that may not be replaced is no error: the call still returns S_OK, and only the
    // answer, 0 instead of 1, makes the difference.
    int answer = -1;
    EXPECT_EQ(ability->IsRoleReplaceable(role, nullptr, answer), S_OK) << role;
    EXPECT_EQ(answer, replaceable) << role;
  }
}

TEST_F(HopperInputs, EachInputNamesTheKindsOfElementThatMayReplaceIt) {
  // The three edge inputs share this one list. The vectors are compared entry by entry, so the
  // order of the alternatives is part of what is checked.
  const std::vector<std::string> edges = {
      "QRVISketch", "QRVIMfMonoDimResult", "QRVIMfRedge", "QRVIBorderREdge", "QRVEdge", "QRVCurve",
      "QRVWire"};
  for (const auto& [role, kinds] : std::vector<std::pair<const char*, std::vector<std::string>>>{
           {HopperKeys::FirstProfile, {"QRVISketch"}},
           {HopperKeys::SecondProfile, {"QRVISketch"}},
           {HopperKeys::FirstPoint, {"QRVISpecObject"}},
           {HopperKeys::SecondPoint, {"QRVISpecObject"}},
           {HopperKeys::Surface, {"QRVSurface", "QRVIMfFsur", "QRVIMfBiDimResult"}},
           {HopperKeys::ReferenceEdge, edges},
           {HopperKeys::TearWires, edges},
           {HopperKeys::FixedEdges, edges},
           {HopperKeys::InvariantPoint,
            {"QRVIMfZeroDimResult", "QRVIMfBorderFvertex", "QRVPoint", "QRVIMfPoint"}},
           {HopperKeys::Type, {}},
           {HopperKeys::Thickness, {}}}) {
    // The code starts as an error, so a request that never set it would fail the check below.
    HRESULT code = E_UNEXPECTED;
    EXPECT_EQ(Alternatives(feature, role, code), kinds) << role;
    EXPECT_EQ(code, S_OK) << role;
  }
  EXPECT_EQ(QRVIAttrBehavior_var(feature.Get())->GetRequestedBehavior(nullptr, nullptr), E_FAIL);
}

// An edge of the sheet answers one of the edge alternatives, a sketch line another; a face none of them.
TEST_F(HopperInputs, AnEdgeOfTheSheetAnswersAnEdgeAlternativeAndAFaceOnlyTheSurfaces) {
  QRVListPtrQRVListPV* behaviours = nullptr;
  // Each kind is asked through a handle of its own interface: an answer may come from another object
  // (a face selection answers as its surface), and its reference goes back through that interface.
  using Kind = std::pair<const QRVInterfaceId*, bool (*)(QRVBaseUnknown*)>;
  // The null pointer passed in only carries the interface type and is never used as an object. The
  // inner lambda captures nothing, so it converts to the plain function pointer that a Kind stores
  // next to the identifier.
  const auto kind = []<class I>(I*) -> Kind {
    return {&I::ClassId(), [](QRVBaseUnknown* c) { return static_cast<bool>(QRVHandle<I>(c)); }};
  };
  // The table has to cover every interface named by the inputs that this test asks about: three
  // for the surface and seven for the edges. An alternative without an entry here is reported as a
  // failure and not passed over.
  const Kind kinds[] = {kind(static_cast<QRVSurface*>(nullptr)),
                        kind(static_cast<QRVIMfFsur*>(nullptr)),
                        kind(static_cast<QRVIMfBiDimResult*>(nullptr)),
                        kind(static_cast<QRVISketch*>(nullptr)),
                        kind(static_cast<QRVIMfMonoDimResult*>(nullptr)),
                        kind(static_cast<QRVIMfRedge*>(nullptr)),
                        kind(static_cast<QRVIBorderREdge*>(nullptr)),
                        kind(static_cast<QRVEdge*>(nullptr)),
                        kind(static_cast<QRVCurve*>(nullptr)),
                        kind(static_cast<QRVWire*>(nullptr))};
  // One matching alternative is enough to accept the candidate. The loops still run to the end
  // after a match, because each inner list is deleted on the way.
  const auto accepts = [&](const char* attribute, const QRVBaseUnknown_var& candidate) {
    QRVUnicodeString name(attribute);
    QRVIAttrBehavior_var(feature.Get())->GetRequestedBehavior(&name, &behaviours);
    bool found = false;
    for (void* alternative : *behaviours) {
      auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
      for (void* id : *identifiers) {
        const QRVInterfaceId& asked = *static_cast<QRVInterfaceId*>(id);
        const Kind* known = nullptr;
        // Identifiers are compared by value, not by address, since the list may hold other objects
        // than the ones ClassId gives.
        for (const Kind& k : kinds)
          if (*k.first == asked) known = &k;
        if (!known) {
          ADD_FAILURE() << "no test handle for " << asked.Name();
          continue;
        }
        found = found || known->second(candidate.Get());
      }
      delete identifiers;
    }
    delete behaviours;
    return found;
  };
  // A cell of the plate's body becomes a candidate in two steps: it is decoded to a selection on
  // the plate's folded result, and that selection is then made into a feature.
  const auto featurized = [&](QRVCell* cell) {
    return QRVBaseUnknown_var(QRVIFeaturize_var(QRVBRepDecode(cell, plate.Get()).Get())->Featurize().Get());
  };
  // Dimension 1 gives the edges and dimension 2 the faces; the first of each is enough here.
  const QRVBaseUnknown_var edge = featurized(plateBody->GetAllCells(1)[1]);
  const QRVBaseUnknown_var face = featurized(plateBody->GetAllCells(2)[1]);
  ASSERT_TRUE(edge && face);
  EXPECT_TRUE(accepts(HopperKeys::FixedEdges, edge));
  EXPECT_TRUE(accepts(HopperKeys::TearWires, QRVBaseUnknown_var(Line(10).Get())));
  EXPECT_FALSE(accepts(HopperKeys::FixedEdges, face));
  // The same face that was refused as a fixed edge is accepted as a surface, so the refusal above
  // does not come from a useless candidate.
  EXPECT_TRUE(accepts(HopperKeys::Surface, face));
}

TEST_F(HopperInputs, ATearWireIsReplacedInItsListAndTheOthersKeepTheirOrder) {
  const QRVISpecObject_var first = Line(10), second = Line(20), third = Line(30), fourth = Line(40);
  for (const QRVISpecObject_var& wire : {first, second, third}) ASSERT_EQ(hopper->AddTearWire(wire), S_OK);

  // The old wire is taken out and the new one goes to the end, not into the free place: with the
  // lines at 10, 20 and 30, replacing 20 by 40 gives 10, 30, 40.
  ASSERT_EQ(Replace(HopperKeys::TearWires, QRVBaseUnknown_var(fourth.Get()), second), S_OK);
  QRVListValQRVISpecObject_var wires = TearWires();
  ASSERT_EQ(wires.Size(), 3);
  EXPECT_EQ(wires[1], first);
  EXPECT_EQ(wires[2], third);
  EXPECT_EQ(wires[3], fourth);

  // An old element not in the list: the new one is only added.
  const QRVISpecObject_var fifth = Line(50);
  // The line at 20 already left the list in the first replacement, so nothing is taken out now and
  // the list grows from three to four.
  ASSERT_EQ(Replace(HopperKeys::TearWires, QRVBaseUnknown_var(fifth.Get()), second), S_OK);
  wires = TearWires();
  ASSERT_EQ(wires.Size(), 4);
  EXPECT_EQ(wires[4], fifth);

  // Nothing to replace with: refused, and the list stays.
  EXPECT_EQ(Replace(HopperKeys::TearWires, QRVBaseUnknown_var(), first), E_INVALIDARG);
  EXPECT_EQ(TearWires().Size(), 4);
  EXPECT_TRUE(FixedEdges().IsEmpty()) << "the other list is not touched";
}

TEST_F(HopperInputs, AFixedEdgePickedOnTheSheetIsMadeAFeatureBeforeItJoinsTheList) {
  const QRVISpecObject_var kept = Line(10), old = Line(20);
  ASSERT_EQ(hopper->AddFixedEdge(kept), S_OK);
  ASSERT_EQ(hopper->AddFixedEdge(old), S_OK);

  // Here the edge goes in as the bare selection, not made into a feature first, so the replacement
  // has to do that step itself.
  const QRVBaseUnknown_var edge = QRVBRepDecode(plateBody->GetAllCells(1)[1], plate.Get());
  ASSERT_TRUE(edge);
  ASSERT_EQ(Replace(HopperKeys::FixedEdges, edge, old), S_OK);

  const QRVListValQRVISpecObject_var edges = FixedEdges();
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_EQ(edges[1], kept);
  // The entry is checked for null first, because an empty handle would also differ from the
  // selection and let the next check pass.
  ASSERT_TRUE(edges[2]);
  EXPECT_NE(QRVBaseUnknown_var(edges[2].Get()), edge) << "the selection itself is no feature";
  QRVListPtrQRVCell cells;
  // Both entries have to lead to geometry: the line that was kept gives one cell and the edge
  // picked on the sheet the other.
  ASSERT_EQ(hopper->GetFixedEdgeCells(cells), S_OK);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_TRUE(TearWires().IsEmpty());

  EXPECT_EQ(Replace(HopperKeys::FixedEdges, QRVBaseUnknown_var(), kept), E_INVALIDARG);
  EXPECT_EQ(FixedEdges().Size(), 2);
}

TEST_F(HopperInputs, AProfileIsReplacedByTheCommonRoad) {
  // A profile holds a single element, so the replacement simply takes the place of the old one,
  // and there is no order to keep as in the two lists.
  const QRVISpecObject_var old = Line(10), replacement = Line(60);
  ASSERT_EQ(hopper->SetFirstProfile(old), S_OK);
  ASSERT_EQ(Replace(HopperKeys::FirstProfile, QRVBaseUnknown_var(replacement.Get()), old), S_OK);
  QRVISpecObject_var profile;
  ASSERT_EQ(hopper->GetFirstProfile(profile), S_OK);
  EXPECT_EQ(profile, replacement);
  EXPECT_EQ(Replace(HopperKeys::FirstProfile, QRVBaseUnknown_var(), replacement), E_INVALIDARG);
}

// --- the part's parameters

// A hopper that still holds another part's thickness, as a pasted one does, takes this part's, and its
// bend table reads through to this part's. On a part whose parameters feature holds the bend table.
TEST(HopperAttributes, AnUpdateLinksTheThicknessAndTheBendTableToThePartAgain) {
  // This test builds its own part instead of using the fixture, because the bend table is to be
  // held by a parameters feature, which is added before the hopper is made.
  QRVTestPart part;
  part.AddParametersFeature();
  const QRVISpecObject_var feature = QRVIZLP_Factory_var(part.Container())->CreateHopper(part.Part());
  const QRVISmHopper_var hopper(feature.Get());
  ASSERT_TRUE(hopper);
  const QRVISmManageAttributes_var attributes(feature.Get());
  ASSERT_TRUE(attributes);

  // The second part is 5 thick, unlike the part under test with its 2, so the value read from the
  // hopper tells which part its thickness comes from.
  SheetPart other(5);
  QRVISpecObject_var otherThickness;
  QRVISmParameter_var(other.Host().Part().Get())->GetThicknessParm(otherThickness);
  ASSERT_TRUE(otherThickness);
  ASSERT_EQ(hopper->SetThickness(otherThickness), S_OK);
  double thickness = 0;
  hopper->GetThickness(thickness);
  // This makes sure that the foreign link is really in place; otherwise the 2 expected after the
  // update would prove nothing.
  ASSERT_DOUBLE_EQ(thickness, 5);

  // The table has tabs between its columns and one row, for thickness 2, radius 4 and an open
  // angle of 90 degrees, with a deduction of -4. The test checks only that the hopper reaches this
  // table, not the deduction.
  const QRVICkeRelation_var bends = part.DesignTableFile(
      "Bends", "Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\tDeduction (mm)\n2\t4\t90\t-4\n");
  ASSERT_TRUE(bends);
  QRVISpecObject_var owner;
  QRVISpecAttrKey_var tableKey;
  // The parameters tell which object holds the bend table and under which key. The table is then
  // written straight to that attribute, and the hopper itself is not touched.
  ASSERT_EQ(QRVSmSMParameters(part.Part()).GetAttrToSMPBendTableKey(owner, tableKey), S_OK);
  QRVISpecAttrAccess_var(owner.Get())->SetSpecObject(tableKey.Get(), bends.Get());

  // This one call has to bring back the part's own thickness, so the value goes from 5 to 2. The
  // table is looked up afterwards through the hopper's own attribute and has to be the very
  // relation set on the part.
  EXPECT_EQ(attributes->UpdateAttributes(), S_OK);
  EXPECT_EQ(hopper->GetThickness(thickness), S_OK);
  EXPECT_DOUBLE_EQ(thickness, 2);
  EXPECT_TRUE(QRVISpecAttrAccess_var(feature.Get())->GetSpecObject(HopperKeys::DeductionTable) ==
              QRVISpecObject_var(bends.Get()));

  // Only the thickness is the hopper's to link: it has no radius and no K-factor attribute of its own.
  QRVSmManageAttributesAdaptor* adaptor = dynamic_cast<QRVSmManageAttributesAdaptor*>(attributes.Get());
  // The key getters are asked on the adaptor class behind the interface, so the cast has to
  // succeed before they can be called.
  ASSERT_NE(adaptor, nullptr);
  QRVISpecAttrKey_var key;
  ASSERT_EQ(adaptor->GetThicknessAttrKey(key), S_OK);
  EXPECT_STREQ(key->GetName(), HopperKeys::Thickness);
  EXPECT_EQ(adaptor->GetRadiusAttrKey(key), E_FAIL);
  // The key still held the thickness key from the call before, so the refused request has to empty
  // it and not just return E_FAIL.
  EXPECT_FALSE(key);
  EXPECT_EQ(adaptor->GetKFactorAttrKey(key), E_FAIL);
}

TEST_F(HopperInputs, UserFeaturesCopyNeitherItsKFactorNorAnExternalParent) {
  const QRVIUdfExternalView_var view(feature.Get());
  ASSERT_TRUE(view);
  QRVISpecObject_var kFactor;
  // The K-factor parameter is fetched before the view is asked, so it surely exists by then, and
  // its absence from the components means that it was left out.
  ASSERT_EQ(QRVISmManageKFactor_var(feature.Get())->GetKFactorParm(kFactor), S_OK);
  ASSERT_TRUE(kFactor);

  QRVListValQRVISpecObject_var components, parents;
  EXPECT_EQ(view->GetDuplicateComponentsAndExtParent(components, parents), S_OK);
  // Locate gives a position counted from 1, and 0 when the element is not in the list.
  EXPECT_EQ(components.Locate(kFactor), 0);
  EXPECT_TRUE(parents.IsEmpty());
  // The parameters of its own that do not follow the part stay among the components.
  const QRVISpecObject_var type = QRVISpecAttrAccess_var(feature.Get())->GetSpecObject(HopperKeys::Type);
  ASSERT_TRUE(type);
  // This is the counterpart to the K-factor check: an empty component list would pass that one,
  // but not this one.
  EXPECT_GT(components.Locate(type), 0);
}

}  // namespace
