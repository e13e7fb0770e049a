// A fold/unfold feature's checks of its faces against the part before it, the selection of every bend
// face through the part's bend processes and its undoing, the refusal of a face selected twice, the
// merge of the pieces of a bend that is not canonical, and the angle limits of a face.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FoldUnfoldFixture.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmFoldUnfoldMapForeign.h"
#include "QRVSmRSur.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

constexpr double Pi = std::numbers::pi;

// A variant that folds or unfolds bends only: a plane is refused by its check and by its selection test,
// and its bends are not canonical, so that neighbouring pieces are merged.
class BendsOnlyFoldUnfold : public TestFoldUnfold {
  QRV_CLASS(BendsOnlyFoldUnfold, TestFoldUnfold)
 public:
  // A null face fails in the same way as a plane, with a raised error and not merely a false
  // result. CheckFaces is therefore expected to clear that error after dropping the face, which
  // the first test below checks through QRVGetLastError.
  HRESULT CheckFoldUnfoldFace(QRVFace* face) override {
    if (!face || QRVSmFoldUnfoldMapForeign::IsPlaneFace(face))
      return QRVSmFailure("QRVBendoraInputError_ERR_0704", QRV_HERE);
    return S_OK;
  }
  // This applies the same condition as CheckFoldUnfoldFace but raises no error. Keep the two in
  // step, or a face could be accepted on selection and then dropped by the next CheckFaces.
  unsigned char IsValidFoldUnfoldFace(QRVFace* face) override {
    return face && !QRVSmFoldUnfoldMapForeign::IsPlaneFace(face);
  }
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace*) override { return 0; }

  using QRVSmFoldUnfoldImpl::CheckGeometricalFaces;
  using QRVSmFoldUnfoldImpl::GetAllFoldUnfoldFaces;
  using QRVSmFoldUnfoldImpl::LocateValidFPFace;
};

// One string ties the start-up declaration, the QRV_BOA line and the calls of NewFoldUnfold
// together. If they differ, the features made below are no longer backed by BendsOnlyFoldUnfold
// and the dynamic_cast in SetUp yields null.
constexpr char BendsOnlyType[] = "QRVTestFoldUnfoldBendsOnly";
const QRVStartUpDeclaration bendsOnly({.type = BendsOnlyType, .parent = TestFoldUnfoldType});

}  // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and reopened
// after it. The class stays visible here because this is the same translation unit.
QRV_BOA(QRVISmFoldUnfold, BendsOnlyFoldUnfold, BendsOnlyType);

namespace {

// Adds to the bracket a fold/unfold feature of the bends-only variant, with the wall's top as its
// reference and no face listed yet. Tests drive it through the interface and go through impl for
// what the interface does not offer, then read the list back with Count and ListedFaces.
class FoldUnfoldFaceChecks : public FoldUnfoldBracket {
 protected:
  QRVISpecObject_var feature;
  QRVISmFoldUnfold_var foldUnfold;
  // The same object as foldUnfold, seen as its implementation class. It is a plain pointer that
  // the fixture does not delete, so use it only while the feature exists.
  BendsOnlyFoldUnfold* impl = nullptr;
  QRVFace* legTop = nullptr;     // the leg's face on the inner side, beyond the bend
  QRVFace* flatStrip = nullptr;  // the bend zone's top face in the flat pattern

  void SetUp() override {
    FoldUnfoldBracket::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this test the
    // lines below would go on with a bracket that was not built.
    if (HasFatalFailure()) return;
    legTop = part.FaceAt(QRVFoldedView, {104, 25, 30});
    flatStrip = part.FaceAt(QRVFlatView, {101, 25, 2});
    ASSERT_TRUE(legTop && flatStrip);
    feature = ::NewFoldUnfold(part, true, BendsOnlyType);
    foldUnfold = QRVISmFoldUnfold_var(feature.Get());
    impl = dynamic_cast<BendsOnlyFoldUnfold*>(foldUnfold.Get());
    ASSERT_TRUE(foldUnfold && impl);
    ASSERT_EQ(foldUnfold->SetReference(Select(wallTop)), S_OK);
  }

  int Count() const {
    // The result code is ignored, and the start value of -1 keeps a call that wrote nothing apart
    // from an empty list, which gives 0.
    int count = -1;
    foldUnfold->GetNumberOfFoldUnfoldFaces(count);
    return count;
  }
  QRVISpecObject_var Input() const { return QRVStorage(feature.Get(), QRVFoldedView, "input"); }
  // The first face of each listed face feature in the feature's folded input.
  QRVListPtrQRVCell ListedFaces() const {
    QRVListValQRVISpecObject_var faces, angles;
    QRVList<int> angleTypes, radiusTypes;
    foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes);
    QRVListPtrQRVCell cells;
    for (const QRVISpecObject_var& face : faces) {
      // The pointer starts at null for each feature, and the lookup's result code is not tested. A
      // face that is not found and leaves it null still takes its place in the list, so a
      // comparison fails at that position instead of seeing a shorter list.
      QRVFace* cell = nullptr;
      QRVSmRSur(face).GetFace(Input(), cell);
      cells.Append(cell);
    }
    return cells;
  }
  QRVIBRepAccess_var Access(QRVFace* face) const { return QRVBRepDecode(face, FlangeResult().Get()); }
};

// A face the variant refuses leaves every list with its angle parameter; one marked both directions is
// kept unchecked, and the others keep their order.
TEST_F(FoldUnfoldFaceChecks, CheckFacesTakesOutTheFacesTheVariantRefusesWithTheirAngles) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  // The walls would be refused on entry: they go in with an angle of their own.
  for (QRVFace* wall : {wallTop, wallBottom}) {
    // SetFace on the implementation enters a face without the variant's check, which
    // AddFoldUnfoldFace would apply. It takes a ready angle parameter, hence the one of 30 made
    // first. The list becomes inner, wallTop, wallBottom, outer.
    const QRVISpecObject_var face = Select(wall);
    QRVISpecObject_var parameter;
    ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, face).CreateNewAngle(30.0, parameter), S_OK);
    ASSERT_EQ(
        impl->SetFace(face, parameter, QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::FixRadius, 0),
        S_OK);
  }
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(outer), angle), S_OK);
  // Entry 3 is wallBottom, a plane like entry 2. Without this mark CheckFaces would take out both
  // walls; with it one goes and the other stays.
  ASSERT_EQ(foldUnfold->ChangeModeType(3, QRVSmFoldUnfoldFace::BothDirectionBit), S_OK);
  ASSERT_EQ(Count(), 4);
  QRVISpecObject_var refused, refusedAngle;
  QRVISmFoldUnfold::AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
  QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
  // Entry 2 is wallTop, the one to be refused. Its feature and angle are fetched now because the
  // list no longer gives access to them after the check, while their fathers are still to be read.
  ASSERT_EQ(foldUnfold->GetFace(2, refused, refusedAngle, angleType, radiusType), S_OK);
  ASSERT_TRUE(refused && refusedAngle);

  EXPECT_EQ(foldUnfold->CheckFaces(), S_OK);
  EXPECT_FALSE(QRVError::QRVGetLastError(E_FAIL)) << "the refusal is not left pending";
  EXPECT_EQ(ListedFaces(), (QRVListPtrQRVCell{inner, wallBottom, outer}));
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  ASSERT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), S_OK);
  EXPECT_EQ(angles.Size(), 3);
  EXPECT_EQ(angleTypes, QRVList<int>({0, QRVISmFoldUnfold::ParameterAngle, 0}));
  EXPECT_EQ(radiusTypes, QRVList<int>({0, QRVISmFoldUnfold::FixRadius, 0}));
  // Both walls went in with the same angle and radius types, so among these three lists it is the
  // modes that tell which of the two was removed: the entry left in the middle carries the mark.
  EXPECT_EQ(modes, QRVList<int>({0, QRVSmFoldUnfoldFace::BothDirectionBit, 0}));
  EXPECT_FALSE(refused->GetFather()) << "the refused face feature leaves the tree";
  EXPECT_FALSE(refusedAngle->GetFather()) << "and so does its angle";
  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK) << "the reference face is found and stays";

  EXPECT_EQ(foldUnfold->CheckFaces(), S_OK);
  EXPECT_EQ(Count(), 3) << "a second check changes nothing";
}

// A plate with two holes that its profile then loses: a reference face and a face to fold or unfold on
// their side faces can no longer be found. The reference leaves the reference list; the face leaves every
// list with its angle, and the faces around it keep their order and their own types.
TEST(FoldUnfoldLostFaces, CheckFacesDropsTheReferenceAndTheFaceThatCanNoLongerBeFound) {
  // The lambda fills these while the sketch is drawn. They are kept so that the later redraw can
  // reach the same two circles.
  QRVI2DElement_var first, second;
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    first = draw.CreateCircle({30, 25}, 5);
    second = draw.CreateCircle({70, 25}, 5);
  });
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  // Turns a point on the wall's folded result into a face feature. With radius 5, x = 25 lies on
  // the side of the hole about x = 30, and x = 75 on the side of the hole about x = 70, both at
  // half the thickness.
  const auto select = [&](const QRVMathPoint& point) {
    QRVFace* face = part.FaceAt(QRVFoldedView, point);
    EXPECT_TRUE(face) << point.GetX() << " " << point.GetY() << " " << point.GetZ();
    return QRVIFeaturize_var(QRVBRepDecode(face, result.Get()).Get())->Featurize();
  };
  const QRVISpecObject_var top = select({10, 25, 2}), lostReference = select({25, 25, 1});
  // Entry 3, on the second hole, is the one to be lost. No two entries share the same pair of
  // angle and radius types, so the lists read back at the end show whether each type stayed with
  // its own face.
  struct Listed {
    QRVMathPoint point;
    QRVISmFoldUnfold::AngleType angleType;
    QRVISmFoldUnfold::RadiusType radiusType;
    int mode;
  } const listed[] = {
      {{50, 25, 0}, QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::FixRadius, 0},
      {{0, 25, 1}, QRVISmFoldUnfold::MeasuredPlusParameterAngle, QRVISmFoldUnfold::NormalRadius, 0},
      {{75, 25, 1},
       QRVISmFoldUnfold::ParameterAngle,
       QRVISmFoldUnfold::MoveRadius,
       QRVSmFoldUnfoldFace::BothDirectionBit},
      {{100, 25, 1}, QRVISmFoldUnfold::ComputedAngle, QRVISmFoldUnfold::MoveRadius, 0},
  };
  QRVListValQRVISpecObject_var faces, angles;
  for (const Listed& entry : listed) faces.Append(select(entry.point));
  // No type is passed, so this is not the bends-only variant, which would refuse the plane faces
  // at entries 1, 2 and 4 and hide the effect of the failed lookup.
  const QRVISpecObject_var feature = ::NewFoldUnfold(part, true);
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  TestFoldUnfold* impl = FoldUnfoldBracket::Impl(feature);
  ASSERT_TRUE(foldUnfold && impl);
  ASSERT_EQ(impl->SetReferencesFaces({top, lostReference}), S_OK);
  for (int i = 1; i <= faces.Size(); ++i) {
    // The QRV lists count from 1 and the plain array from 0, hence the shift by one.
    const Listed& entry = listed[i - 1];
    const QRVISpecObject_var face = faces[i];
    QRVISpecObject_var angle;
    ASSERT_EQ(QRVSmFoldUnfoldFeatureFace(feature, face).CreateNewAngle(30.0, angle), S_OK);
    ASSERT_EQ(impl->SetFace(face, angle, entry.angleType, entry.radiusType, entry.mode), S_OK);
    angles.Append(angle);
  }
  // A first check before the edit shows that all four entries pass, so that any loss found later
  // comes from the redraw.
  EXPECT_EQ(foldUnfold->CheckFaces(), S_OK);
  int count = -1;
  foldUnfold->GetNumberOfFoldUnfoldFaces(count);
  ASSERT_EQ(count, 4) << "every face is still found";

  part.Redraw([&](QRVI2DWFFactory&) {
    // Construction geometry does not bound the profile. Both holes and their side faces vanish,
    // while the plate's outer faces stay as they were.
    first->SetConstruction(1);
    second->SetConstruction(1);
  });
  part.Update();
  // These two confirm the premise of the test: the face on the hole is really lost and the top is
  // still found. Without them the expectations below could fail for a reason that has nothing to
  // do with CheckFaces.
  ASSERT_FALSE(QRVSmRSur(lostReference).IsFaceFind(QRVISpecObject_var()));
  ASSERT_TRUE(QRVSmRSur(top).IsFaceFind(QRVISpecObject_var()));

  EXPECT_EQ(foldUnfold->CheckFaces(), S_OK);
  EXPECT_FALSE(QRVError::QRVGetLastError(E_FAIL)) << "the failed lookups leave no error pending";
  QRVListValQRVISpecObject_var references;
  ASSERT_EQ(impl->GetReferencesFaces(references), S_OK);
  EXPECT_EQ(references, QRVListValQRVISpecObject_var{top});
  EXPECT_FALSE(lostReference->GetFather()) << "the lost reference leaves the tree";
  EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(top.Get()));
  QRVListValQRVISpecObject_var readFaces, readAngles;
  QRVList<int> angleTypes, radiusTypes, modes;
  ASSERT_EQ(foldUnfold->GetFaces(readFaces, readAngles, angleTypes, radiusTypes, &modes), S_OK);
  // Entries 1, 2 and 4 of the original list close up to positions 1, 2 and 3. The comparison is
  // between features, not cells, so the kept entries must be the very same objects and not copies.
  EXPECT_EQ(readFaces, (QRVListValQRVISpecObject_var{faces[1], faces[2], faces[4]}));
  EXPECT_EQ(readAngles, (QRVListValQRVISpecObject_var{angles[1], angles[2], angles[4]}));
  EXPECT_EQ(angleTypes,
            QRVList<int>({QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::MeasuredPlusParameterAngle,
                          QRVISmFoldUnfold::ComputedAngle}));
  EXPECT_EQ(radiusTypes, QRVList<int>({QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::NormalRadius,
                                       QRVISmFoldUnfold::MoveRadius}));
  // Entry 3 was the one with BothDirectionBit. The mark spares a face the variant's check, as the
  // test above shows, but does not keep a face that can no longer be found.
  EXPECT_EQ(modes, QRVList<int>({0, 0, 0}));
  EXPECT_FALSE(faces[3]->GetFather()) << "the lost face feature leaves the tree, mode 4 or not";
  EXPECT_FALSE(angles[3]->GetFather()) << "and so does its angle";
  for (int i : {1, 2, 4}) {
    EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(faces[i].Get())) << i;
    EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(angles[i].Get())) << i;
  }
}

TEST_F(FoldUnfoldFaceChecks, SelectAllFacesListsTheBendOnceAndUnsetAllFacesKeepsOnlyTheReference) {
  QRVListPtrQRVCell bendCells;
  ASSERT_EQ(impl->GetAllFoldUnfoldFaces(bendCells), S_OK);
  // The loop below passes on an empty list, so this has to hold first.
  ASSERT_FALSE(bendCells.IsEmpty());
  for (QRVCell* cell : bendCells) EXPECT_TRUE(cell == inner || cell == outer);

  ASSERT_EQ(foldUnfold->SelectAllFaces(), S_OK);
  const QRVListPtrQRVCell listed = ListedFaces();
  EXPECT_EQ(listed, bendCells) << "the bend's faces, in the order of the bend processes";
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes;
  ASSERT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes), S_OK);
  for (int i = 1; i <= faces.Size(); ++i) {
    EXPECT_EQ(angleTypes[i], QRVISmFoldUnfold::MeasuredAngle);
    EXPECT_NEAR(QRVIParmAsStored_var(angles[i].Get())->ValueStored(), 90.0, 1e-9);
    EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(faces[i].Get()));
  }
  // Calling it again on a full list must succeed and add nothing, unlike the call on a part
  // without bends, which returns E_FAIL.
  ASSERT_EQ(foldUnfold->SelectAllFaces(), S_OK);
  EXPECT_EQ(ListedFaces(), listed) << "what is listed is not selected again";

  ASSERT_EQ(foldUnfold->UnsetAllFaces(), S_OK);
  EXPECT_EQ(Count(), 0);
  // The local lists still hold the features taken out, so their fathers can be read after the
  // feature has let them go.
  for (int i = 1; i <= faces.Size(); ++i) {
    EXPECT_FALSE(faces[i]->GetFather());
    EXPECT_FALSE(angles[i]->GetFather());
  }
  QRVList<int> modes;
  // With no face listed the call returns a failure code. The three lists tested next were filled
  // by the earlier call, so finding them empty shows that even the failing call clears them.
  EXPECT_LT(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes, &modes), 0);
  EXPECT_TRUE(angles.IsEmpty() && angleTypes.IsEmpty() && radiusTypes.IsEmpty());
  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);
  EXPECT_TRUE(reference);
}

// The other side of a face already listed counts as listed.
TEST_F(FoldUnfoldFaceChecks, SelectAllFacesLeavesOutTheOtherSideOfAListedBend) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(outer), angle), S_OK);
  QRVListPtrQRVCell bendCells;
  ASSERT_EQ(impl->GetAllFoldUnfoldFaces(bendCells), S_OK);
  ASSERT_EQ(foldUnfold->SelectAllFaces(), S_OK);
  // The listed side comes first, then whatever bend cells belong to neither side of that bend. On
  // this bracket every bend cell is inner or outer, so the expected list is just the outer face.
  QRVListPtrQRVCell expected{outer};
  for (QRVCell* cell : bendCells)
    if (cell != outer && cell != inner) expected.Append(cell);
  EXPECT_EQ(ListedFaces(), expected);
}

TEST(FoldUnfoldFaceSelection, APartWithoutBendSelectsNothingAndFails) {
  SheetPart plate = Plate({100, 50, 2});
  ASSERT_EQ(plate.Update(), "");
  const QRVISpecObject_var feature = ::NewFoldUnfold(plate, true, BendsOnlyType);
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  ASSERT_TRUE(foldUnfold);
  // Finding no bend is reported as a failure and not as an empty success, and the list is left
  // empty.
  EXPECT_EQ(foldUnfold->SelectAllFaces(), E_FAIL);
  int count = -1;
  foldUnfold->GetNumberOfFoldUnfoldFaces(count);
  EXPECT_EQ(count, 0);
}

// A slot across the bend, cut on the flat pattern, parts the bend in two pieces: both are selected.
TEST_F(FoldUnfoldBracket, SelectAllFacesFindsBothPiecesOfASlottedBend) {
  // The view is set before the sketch and the cut-out are made, so that the slot is cut in the
  // flat pattern. It is set back to the folded view before the fold/unfold feature is created.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  // The slot starts at x = 95, on the wall before the bend line at x = 100, and ends at x = 115 on
  // the leg, so nothing joins the two pieces within the zone. They keep y < 20 and y > 30.
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{95, 20}, {115, 20}, {115, 30}, {95, 30}});
  sketch->CloseEdition();
  QRVISpecObject_var made;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);

  const QRVISpecObject_var feature = ::NewFoldUnfold(part, true, BendsOnlyType);
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  ASSERT_TRUE(foldUnfold);
  ASSERT_EQ(foldUnfold->SelectAllFaces(), S_OK);
  // Each face feature is looked up in the feature's own folded input, as ListedFaces does for the
  // other fixture.
  const QRVISpecObject_var input = QRVStorage(feature.Get(), QRVFoldedView, "input");
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes;
  ASSERT_EQ(foldUnfold->GetFaces(faces, angles, angleTypes, radiusTypes), S_OK);
  QRVListPtrQRVCell pieces;
  for (const QRVISpecObject_var& face : faces) {
    QRVFace* cell = nullptr;
    ASSERT_EQ(QRVSmRSur(face).GetFace(input, cell), S_OK);
    pieces.Append(cell);
  }
  // This has to be an ASSERT, since the lines below index both pieces.
  ASSERT_EQ(pieces.Size(), 2) << "one face feature per piece of the strip";
  EXPECT_NE(pieces[1], pieces[2]);
  const QRVMathPoint a = pieces[1]->GetOwnPoint(), b = pieces[2]->GetOwnPoint();
  // The order of the two pieces is left open. What counts is that one lies on each side of the
  // slot.
  EXPECT_TRUE((a.GetY() < 20 && b.GetY() > 30) || (a.GetY() > 30 && b.GetY() < 20))
      << a.GetY() << " " << b.GetY();
  for (int i = 1; i <= 2; ++i) EXPECT_NEAR(QRVIParmAsStored_var(angles[i].Get())->ValueStored(), 90.0, 1e-9);
}

// A face may not be listed twice, on either side of the sheet, nor be the reference.
TEST_F(FoldUnfoldFaceChecks, AReplacingSelectionMayNotDesignateAFaceAlreadyUsed) {
  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  QRVISpecObject_var listed, listedAngle;
  QRVISmFoldUnfold::AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
  QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
  ASSERT_EQ(foldUnfold->GetFace(1, listed, listedAngle, angleType, radiusType), S_OK);
  // The first argument of IsValidFoldUnfoldBRep is the entry to be replaced, and a null one stands
  // for a new selection. An entry does not count as a duplicate of itself, so the same two faces
  // are accepted for listed and refused for none.
  const QRVISpecObject_var none;
  EXPECT_TRUE(foldUnfold->IsValidFoldUnfoldBRep(listed, Access(inner).Get())) << "a face replaced by itself";
  EXPECT_TRUE(foldUnfold->IsValidFoldUnfoldBRep(listed, Access(outer).Get()));
  EXPECT_FALSE(foldUnfold->IsValidFoldUnfoldBRep(none, Access(inner).Get()));
  EXPECT_FALSE(foldUnfold->IsValidFoldUnfoldBRep(none, Access(outer).Get()))
      << "the other side of a listed face";
  EXPECT_FALSE(foldUnfold->IsValidFoldUnfoldBRep(listed, Access(wallTop).Get())) << "refused by the variant";
  EXPECT_FALSE(foldUnfold->IsValidFoldUnfoldBRep(listed, nullptr));

  // The rule works both ways: a bend already listed cannot serve as reference from either side.
  // The wall's bottom is accepted although the variant refuses planes, because that refusal
  // concerns the faces to fold and not the reference.
  EXPECT_FALSE(foldUnfold->IsValidReferenceBRep(Access(inner).Get()));
  EXPECT_FALSE(foldUnfold->IsValidReferenceBRep(Access(outer).Get()));
  EXPECT_TRUE(foldUnfold->IsValidReferenceBRep(Access(wallBottom).Get()));
  EXPECT_FALSE(foldUnfold->IsValidReferenceBRep(nullptr));
  EXPECT_EQ(foldUnfold->ReplaceReferenceFace(listed, Access(outer).Get()), E_FAIL);
  EXPECT_EQ(foldUnfold->ReplaceFoldUnfoldFace(listed, Access(wallTop).Get()), E_FAIL);
  EXPECT_EQ(ListedFaces(), QRVListPtrQRVCell{inner}) << "a refused replacement changes nothing";
  // The list still has one entry afterwards, now on the other side of the sheet: the replacement
  // takes over the place of the old face and is not added beside it.
  EXPECT_EQ(foldUnfold->ReplaceFoldUnfoldFace(listed, Access(outer).Get()), S_OK);
  EXPECT_EQ(ListedFaces(), QRVListPtrQRVCell{outer});
}

// Pieces are neighbours through either side of the sheet: the outer bend face reaches the wall's top
// through the inner one. The first piece takes the faces of the others, in list order.
TEST_F(FoldUnfoldFaceChecks, NeighbouringPiecesOfABendThatIsNotCanonicalBecomeOneParamFace) {
  // Builds a param face that holds a single cell, so that any further cell found in it later must
  // come from a merge. The caller owns the result.
  const auto paramFace = [](QRVFace* face) {
    return new QRVSmFoldUnfoldParamFace(nullptr, face, 0.4, 90.0, QRVListPtrQRVCell{face},
                                        QRVSmFoldUnfoldFace::NoSide, nullptr);
  };
  // The outer face and the wall's top do not touch; they are joined through the inner face, which
  // comes last. The merge must therefore carry on through neighbours of neighbours, and still give
  // the cells in list order and not in the order they were reached.
  QRVList<QRVSmFoldUnfoldParamFace*> faces{nullptr, paramFace(outer), paramFace(wallTop), paramFace(inner)};
  // Lists count from 1 and the null entry is first, so this is the outer face's piece. It is
  // remembered to check that the merge extends this object and does not make a new one.
  QRVSmFoldUnfoldParamFace* first = faces[2];
  EXPECT_EQ(impl->CheckGeometricalFaces(FlangeResult(), faces), S_OK);
  ASSERT_EQ(faces.Size(), 2) << "the null entry stays";
  EXPECT_FALSE(faces[1]);
  ASSERT_EQ(faces[2], first);
  QRVListPtrQRVCell cells;
  first->GetFacesToTransform(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{outer, wallTop, inner}));
  // The list holds plain pointers and is assigned anew below, so the remaining piece has to be
  // deleted here.
  delete first;

  // Faces that share nothing stay apart.
  faces = {paramFace(wallBottom), paramFace(legTop)};
  // The wall's bottom and the leg's inner face have the bend between them, and no piece of the
  // bend is in the list to link them.
  EXPECT_EQ(impl->CheckGeometricalFaces(FlangeResult(), faces), S_OK);
  EXPECT_EQ(faces.Size(), 2);
  for (QRVSmFoldUnfoldParamFace* face : faces) delete face;
}

TEST_F(FoldUnfoldFaceChecks, TheFlatFaceOfAFoldedFaceIsTheCandidateTouchingItsSideFacesImage) {
  const QRVISpecObject_var folded = FlangeResult(), flat = FlangeResult(QRVFlatView);
  QRVFace* strip = flatStrip;
  // Starts on a face that is no candidate, so the expectation on the strip cannot pass on a value
  // left over from before.
  QRVFace* found = wallTop;
  EXPECT_EQ(impl->LocateValidFPFace(inner, folded, flat, {strip}, found), S_OK);
  EXPECT_EQ(found, strip);
  // Having candidates of which none fits is a success with a null face. A call with no candidates
  // at all, a null folded face or a null flat result is a failure, as the last three calls show.
  EXPECT_EQ(impl->LocateValidFPFace(inner, folded, flat, {outer}, found), S_OK);
  EXPECT_FALSE(found) << "a folded face touches no flat image";
  EXPECT_EQ(impl->LocateValidFPFace(inner, folded, flat, {}, found), E_FAIL);
  EXPECT_EQ(impl->LocateValidFPFace(nullptr, folded, flat, {strip}, found), E_FAIL);
  EXPECT_EQ(impl->LocateValidFPFace(inner, folded, QRVISpecObject_var(), {strip}, found), E_FAIL);
}

// The angle of a bend kept at its flat length (R + K t) a once the radius shrinks to nothing, at most a
// whole turn. A flange's angle is the one between its wall and its leg: its bend turns by the rest of a
// half turn.
TEST(FoldUnfoldAngleLimits, AreTheFlatLengthOnTheNeutralFibreAtZeroRadius) {
  struct Case {
    // All three are in degrees. With R = 4 and t = 2 the factor is (R + K t) / (K t), which is 4.8
    // / 0.8 = 6 for K = 0.4. A bend of 30 gives 180, while a bend of 90 would give 540 and is held
    // at 360.
    double flangeAngle, kFactor, maximum;
  } cases[] = {
      {90, 0.4, 360.0},   // bend 90: (4.8 / 0.8) * pi/2 = 3 pi, more than a whole turn
      {150, 0.4, 180.0},  // bend 30: (4.8 / 0.8) * pi/6 = pi
      {135, 0.5, 225.0},  // bend 45: (5 / 1) * pi/4 = 5 pi/4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flangeAngle);
    SheetPart part = Plate({100, 50, 2});
    part.WithRadius(4).WithKFactor(c.kFactor);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var flange = part.Flange({.leg = 30, .angle = c.flangeAngle});
    ASSERT_EQ(part.Update(), "");
    // Half of the bend's own angle, in radians. A flange angle of 150 leaves a bend of 30, so half
    // is pi / 12.
    const double half = (180.0 - c.flangeAngle) * Pi / 360.0;
    // The middle of the inner bend face, on the circle of radius 4 about the axis at x = 100, z =
    // R + t = 6. For a bend of 90 this is about (102.83, 25, 3.17), for a bend of 30 about
    // (101.04, 25, 2.14).
    QRVFace* inner = part.FaceAt(QRVFoldedView, {100 + 4 * std::sin(half), 25, 6 - 4 * std::cos(half)});
    ASSERT_TRUE(inner);
    const QRVIFeaturize_var featurize(
        QRVBRepDecode(inner, QRVStorage(flange.Get(), QRVFoldedView, "result").Get()).Get());
    const QRVISpecObject_var feature = ::NewFoldUnfold(part, true, BendsOnlyType);
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    ASSERT_TRUE(foldUnfold && featurize);
    QRVISpecObject_var angle;
    ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(featurize->Featurize(), angle), S_OK);
    // The start values are the wrong way round, minimum above maximum, so limits that were not
    // written cannot pass for a result.
    double minimum = 1, maximum = -1;
    EXPECT_EQ(foldUnfold->GetLimitsAngle(1, minimum, maximum), S_OK);
    EXPECT_NEAR(maximum, c.maximum, 1e-6);
    EXPECT_EQ(minimum, -maximum);
    // One face is listed, so index 2 is out of range. Both variables still hold the limits of face
    // 1, and the zeros expected next show that the failing call resets them.
    EXPECT_LT(foldUnfold->GetLimitsAngle(2, minimum, maximum), 0) << "no face there";
    EXPECT_EQ(maximum, 0.0);
    EXPECT_EQ(minimum, 0.0);
  }
}

}  // namespace
