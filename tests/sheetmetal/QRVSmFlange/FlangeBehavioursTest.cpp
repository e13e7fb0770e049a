// What a flange made through the factory answers besides its build, on the plate 100 x 50 x 2: its kind,
// its technological views by type, and which of its inputs may be replaced and by what.
#include <gtest/gtest.h>

#include <vector>

#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVIAncestry.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVISpecVisibleChild.h"
#include "QRVIStmFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"

namespace {

// Google Test makes a new fixture for each test, so a flange added in one test never reaches
// another. The ASSERT in SetUp ends the test before its body runs if the bare plate does not
// build, so a failure further down concerns the flange and not the sheet.
class FlangeBehaviours : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }
};

}  // namespace

TEST_F(FlangeBehaviours, TellTheKindOfEachFlange) {
  struct Case {
    // The type handed to the factory, followed by the answer expected from each of the four
    // predicates. Each row holds a single 1, so a predicate that also accepted a neighbouring type
    // would fail on that type's row.
    int type;
    int user, flange, hem, tearDrop;
  };
  for (const Case c : {Case{2, 0, 1, 0, 0}, Case{3, 0, 0, 1, 0}, Case{4, 0, 0, 0, 1}}) {
    const QRVISpecObject_var feature = part.Flange({.type = c.type});
    EXPECT_EQ(IsAUserFlange(feature.Get()), c.user) << c.type;
    EXPECT_EQ(IsANumFlange(feature.Get()), c.flange) << c.type;
    EXPECT_EQ(IsAHem(feature.Get()), c.hem) << c.type;
    EXPECT_EQ(IsATearDrop(feature.Get()), c.tearDrop) << c.type;
  }
  // No row above expects 1 from IsAUserFlange. This flange comes from CreateFlange instead and
  // gets its kind only through SetType, so the type must be set before the predicates are asked.
  const QRVISpecObject_var swept =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFlange(part.Host().Part());
  QRVISmFlange_var(swept.Get())->SetType(QRVSmUserFlange);
  EXPECT_EQ(IsAUserFlange(swept.Get()), 1);
  EXPECT_EQ(IsANumFlange(swept.Get()), 0);
  // A null feature is answered with 0 by all four, so callers may ask without testing the pointer
  // first.
  for (auto predicate : {&IsAUserFlange, &IsANumFlange, &IsAHem, &IsATearDrop})
    EXPECT_EQ(predicate(nullptr), 0);
}

TEST_F(FlangeBehaviours, ViewsAnswerOnlyForTheirType) {
  const QRVISpecObject_var hem = part.Flange({.type = 3});
  // The value 2 is stored on the hem on purpose: below, the flange view refuses it because of the
  // feature's type, and the hem view because of the value itself.
  QRVISmPredefinedFlange_var(hem.Get())->SetTrimType(2);
  const QRVIStmFlange_var asFlange(hem.Get());
  ASSERT_TRUE(asFlange) << "the view is registered for every predefined flange";
  QRVICkeParm* parameter = nullptr;
  // Starting at 7 shows that the failing GetTrimType still writes its output: the 0 expected
  // afterwards can only come from the call.
  int code = 7;
  EXPECT_EQ(asFlange->GetLength(parameter), E_FAIL);
  EXPECT_EQ(asFlange->GetTrimType(code), E_FAIL);
  EXPECT_EQ(code, 0);

  const QRVIStmHem_var asHem(hem.Get());
  ASSERT_TRUE(asHem);
  ASSERT_EQ(asHem->GetLength(parameter), S_OK);
  ASSERT_NE(parameter, nullptr);
  EXPECT_DOUBLE_EQ(QRVIParmAsStored_var(parameter)->ValueStored(), 10);
  // GetLength hands out a raw pointer with a reference that belongs to the caller. It is given up
  // here, after the last use of the parameter.
  parameter->Release();
  bool trimmed = true;
  EXPECT_EQ(asHem->GetTrimType(trimmed), E_FAIL) << "a hem knows no trim type 2";
  short orientation = 0;
  EXPECT_EQ(asHem->GetOrientation(orientation), S_OK);
  EXPECT_EQ(orientation, 1);
  // The feature stores the orientation as 1 or 0, while the view answers with a sign: the stored 0
  // must come back as -1. The variable still holds 1 from the reading before, so an unwritten
  // output would show.
  QRVISmPredefinedFlange_var(hem.Get())->SetOrientation(0);
  asHem->GetOrientation(orientation);
  EXPECT_EQ(orientation, -1);

  const QRVISpecObject_var flange = part.Flange({.type = 2});
  QRVISmPredefinedFlange_var(flange.Get())->SetTrimType(2);
  // The trim type that failed on the hem is valid here. The code was left at 0 by the earlier
  // failure, so the 2 is read from this flange.
  EXPECT_EQ(QRVIStmFlange_var(flange.Get())->GetTrimType(code), S_OK);
  EXPECT_EQ(code, 2);
  QRVList<QRVIMmiMechanicalFeature_var> guides;
  EXPECT_EQ(QRVIStmSweptWall_var(flange.Get())->GetGuides(guides), S_OK);
  // This flange was given no limit, and the view reports that as E_FAIL, whereas asking for the
  // guides succeeds.
  QRVIMmiMechanicalFeature* limit = nullptr;
  EXPECT_EQ(QRVIStmSweptWall_var(flange.Get())->GetLimit1(limit), E_FAIL);
}

TEST_F(FlangeBehaviours, ReplaceTheInputsTheirTypeAllows) {
  struct Case {
    int type;
    int profile, planeSupport;
  };
  // Of these three types only type 2 lets its plane support be replaced, and none lets its profile
  // be. The guide is replaceable for all of them, so it needs no column.
  for (const Case c : {Case{2, 0, 1}, Case{3, 0, 0}, Case{4, 0, 0}}) {
    const QRVISpecObject_var feature = part.Flange({.type = c.type});
    const QRVIReplacable_var replacable(feature.Get());
    ASSERT_TRUE(replacable);
    // Neither 0 nor 1, so the first question has to write its answer to pass.
    int answer = -1;
    replacable->IsRoleReplaceable("Flange_Profile", nullptr, answer);
    EXPECT_EQ(answer, c.profile) << c.type;
    replacable->IsRoleReplaceable("PredefinedFlange_PlaneSupport", nullptr, answer);
    EXPECT_EQ(answer, c.planeSupport) << c.type;
    replacable->IsRoleReplaceable("Flange_Guide", nullptr, answer);
    EXPECT_EQ(answer, 1);
  }
  const QRVISpecObject_var swept =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFlange(part.Host().Part());
  // The same role that was refused for types 2 to 4 is accepted once the flange is a user flange,
  // whose profile is given to it.
  QRVISmFlange_var(swept.Get())->SetType(QRVSmUserFlange);
  int answer = 0;
  QRVIReplacable_var(swept.Get())->IsRoleReplaceable("Flange_Profile", nullptr, answer);
  EXPECT_EQ(answer, 1);

  // A new guide replaces the old one; nothing replaces an input by null.
  const QRVISpecObject_var feature = part.Flange({});
  const QRVISmFlange_var flange(feature.Get());
  QRVListValQRVISpecObject_var guides;
  flange->GetGuides(guides);
  ASSERT_EQ(guides.Size(), 1);
  const QRVIReplace_var replace(feature.Get());
  QRVBaseUnknown_var none;
  // Lists count from 1, so guides[1] is the only guide. The refused call must leave it in place,
  // because the valid replacement below names it again as the old element.
  EXPECT_EQ(replace->Replace(QRVUnicodeString("Flange_Guide"), none, QRVBaseUnknown_var(guides[1].Get())),
            E_INVALIDARG);
  QRVBaseUnknown_var other(part.EdgeAt({0, 25, 0}).Get());
  int valid = 0;
  QRVUnicodeString message;
  EXPECT_EQ(replace->IsElementValidForReplace("Flange_Guide", other, message, valid, QRVBaseUnknown_var()),
            S_OK);
  EXPECT_EQ(valid, 1) << "an edge of the bottom skin";
  // Half way up the thickness of 2 at the corner of the plate, this is the middle of a vertical
  // edge. The check must set valid back to 0, since the edge before left it at 1.
  QRVBaseUnknown_var side(part.EdgeAt({0, 0, 1}).Get());
  EXPECT_EQ(replace->IsElementValidForReplace("Flange_Guide", side, message, valid, QRVBaseUnknown_var()),
            E_FAIL);
  EXPECT_EQ(valid, 0) << "an edge between two side faces";
  ASSERT_EQ(replace->Replace(QRVUnicodeString("Flange_Guide"), other, QRVBaseUnknown_var(guides[1].Get())),
            S_OK);
  // Emptied first, so that the size read next owes nothing to the earlier reading. One guide
  // afterwards means the new edge took the old one's place instead of joining it.
  guides.RemoveAll();
  flange->GetGuides(guides);
  ASSERT_EQ(guides.Size(), 1);
}

// A flange's plane support takes a face of the sheet or a plane; its limits take points and vertices too.
TEST_F(FlangeBehaviours, AcceptAFaceAsPlaneSupportAndPointsAsLimits) {
  const QRVISpecObject_var result = QRVStorage(part.Wall(), QRVFoldedView, "result");
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  ASSERT_NE(top, nullptr);
  // The check takes a feature object, not a cell of the body, so the face is decoded against the
  // result that holds it and then featurized.
  const QRVBaseUnknown_var face(QRVIFeaturize_var(QRVBRepDecode(top, result.Get()).Get())->Featurize().Get());
  ASSERT_TRUE(face);
  const QRVISpecObject_var feature = part.Flange({.type = 2});
  const QRVIReplace_var replace(feature.Get());
  int valid = 0;
  QRVUnicodeString message;
  EXPECT_EQ(replace->IsElementValidForReplace("PredefinedFlange_PlaneSupport", face, message, valid,
                                              QRVBaseUnknown_var()),
            S_OK);
  EXPECT_EQ(valid, 1) << "a face of the sheet";
  QRVBaseUnknown_var edge(part.EdgeAt({0, 25, 0}).Get());
  replace->IsElementValidForReplace("PredefinedFlange_PlaneSupport", edge, message, valid,
                                    QRVBaseUnknown_var());
  EXPECT_EQ(valid, 0) << "an edge";

  const QRVIAttrBehavior_var behaviours(feature.Get());
  ASSERT_TRUE(behaviours);
  QRVUnicodeString limit("Flange_Limit1");
  // The call allocates a list of lists that the caller must free: each inner list inside the loop,
  // then the outer one.
  QRVListPtrQRVListPV* kinds = nullptr;
  ASSERT_EQ(behaviours->GetRequestedBehavior(&limit, &kinds), S_OK);
  ASSERT_NE(kinds, nullptr);
  std::vector<const QRVInterfaceId*> ids;
  for (void* entry : *kinds) {
    auto* alternative = static_cast<QRVListPtrQRVListPV*>(entry);
    // The first element of an alternative is its interface id. The pointer is copied out before
    // the inner list is deleted.
    ids.push_back(static_cast<const QRVInterfaceId*>((*alternative)[1]));
    delete alternative;
  }
  delete kinds;
  const std::vector<const QRVInterfaceId*> expected = {&QRVIMfZeroDimResult::ClassId(),
                                                       &QRVIMfBiDimResult::ClassId(),
                                                       &QRVIMfRsur::ClassId(),
                                                       &QRVPlane::ClassId(),
                                                       &QRVIJWDPointOnPlane::ClassId(),
                                                       &QRVIMfBorderFvertex::ClassId(),
                                                       &QRVPoint::ClassId(),
                                                       &QRVIMfPoint::ClassId(),
                                                       &QRVIMfFsur::ClassId(),
                                                       &QRVSurface::ClassId()};
  // Vector equality compares the addresses of the ids and their order, so reordering the accepted
  // kinds fails as surely as dropping one.
  EXPECT_EQ(ids, expected);
}

TEST_F(FlangeBehaviours, NameTheirParentsAndTheirVisibleChild) {
  const QRVISpecObject_var feature = part.Flange({});
  QRVListValQRVISpecObject_var guides;
  QRVISmFlange_var(feature.Get())->GetGuides(guides);
  QRVISpecObject_var profile;
  QRVISmFlange_var(feature.Get())->GetProfile(profile);
  ASSERT_TRUE(profile);
  const QRVListValQRVBaseUnknown_var parents = QRVIAncestry_var(feature.Get())->GetParents();
  ASSERT_EQ(parents.Size(), 2) << "the guide, then the profile; no limits";
  // Parents are held as QRVBaseUnknown, so each is brought back to QRVISpecObject before its
  // pointer is compared with one held through that interface.
  EXPECT_EQ(QRVISpecObject_var(parents[1].Get()).Get(), guides[1].Get());
  EXPECT_EQ(QRVISpecObject_var(parents[2].Get()).Get(), profile.Get());

  int visible = -1;
  const QRVISpecVisibleChild_var children(feature.Get());
  EXPECT_EQ(children->IsVisibleChild(nullptr, profile.Get(), visible), S_OK);
  EXPECT_EQ(visible, 1);
  // The guide is a parent too but not a visible child: the call fails and also resets the 1 left
  // by the profile.
  EXPECT_EQ(children->IsVisibleChild(nullptr, guides[1].Get(), visible), E_FAIL);
  EXPECT_EQ(visible, 0);
}

// A pattern of a flange carries its maps; only a predefined flange of radius exactly zero has no bend.
TEST_F(FlangeBehaviours, TellAPatternWhetherTheyHaveABend) {
  const QRVISpecObject_var feature = part.Flange({});
  const QRVISmFeatureToPattern_var pattern(feature.Get());
  ASSERT_TRUE(pattern);
  unsigned char manage = 0;
  pattern->GetZlpTransfoManagement(manage);
  EXPECT_EQ(manage, 1);
  // The 0.001 tells an exact comparison with zero from one with a tolerance, which could count so
  // small a radius as no bend. The radius is changed on the part after the flange was made, and is
  // read back without an update.
  for (const double radius : {0.0, 0.001, 4.0}) {
    part.WithRadius(radius);
    double read = -1;
    ASSERT_EQ(QRVISmPredefinedFlange_var(feature.Get())->GetRadius(read), S_OK);
    ASSERT_DOUBLE_EQ(read, radius) << "the flange's radius follows the part's";
    EXPECT_EQ(pattern->IsNullRadius(), radius == 0.0 ? 1 : 0) << radius;
  }
  const QRVISpecObject_var swept =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFlange(part.Host().Part());
  EXPECT_EQ(QRVISmFeatureToPattern_var(swept.Get())->IsNullRadius(), 0);
}
