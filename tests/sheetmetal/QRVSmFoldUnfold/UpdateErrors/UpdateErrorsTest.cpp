// Fold and unfold features that the host's update refuses, on the bracket (R = 4, K = 0.4 freed from its
// standard): each failure says why with its key, leaves the results of the features before it as they
// were, and the feature updates once its input is put right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double WallVolume = 100 * 50 * 2;
constexpr double FoldedVolume = 13785.398163;
constexpr double FlatVolume = 13753.982237;
// The bend kept at its flat length and opened to 45 degrees: inner radius 8.8 over a quarter of pi.
constexpr double HalfOpenVolume = 13000 + 50 * (Pi / 4) * 2 * 9.8;

using AngleType = QRVISmFoldUnfold::AngleType;

double VolumeOf(const QRVISpecObject_var& feature, const char* view = QRVFoldedView) {
  const QRVBody* body = QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
  return body ? QRVBodyVolume(*body) : 0;
}

bool Says(const std::string& error, const char* key) {
  return error.find(std::string("QRVBendoraInputError_ERR_") + key) != std::string::npos;
}

std::string NameOf(const QRVISpecObject_var& feature) {
  const QRVIAlias_var alias(feature.Get());
  return alias ? alias->GetAlias().c_str() : "";
}

class UpdateErrors : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;
  QRVFace* inner = nullptr;
  QRVFace* wallTop = nullptr;

  void SetUp() override {
    part.WithRadius(4).WithOwnKFactor(0.4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
    wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(inner && wallTop);
    ASSERT_NEAR(VolumeOf(flange), FoldedVolume, 1e-3);
    ASSERT_NEAR(VolumeOf(flange, QRVFlatView), FlatVolume, 1e-3);
  }

  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }

  // A face feature on a face of the folded result of the feature.
  static QRVISpecObject_var Select(QRVFace* face, const QRVISpecObject_var& in) {
    const QRVIFeaturize_var featurize(
        QRVBRepDecode(face, QRVStorage(in.Get(), QRVFoldedView, "result").Get()).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }
  QRVISpecObject_var Select(QRVFace* face) const { return Select(face, flange); }

  QRVISpecObject_var NewUnfold() const {
    QRVISpecObject_var unfold;
    EXPECT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
    return unfold;
  }

  // The reference and one face, with its angle type and, for the types that read it, its angle.
  static void List(const QRVISpecObject_var& feature, const QRVISpecObject_var& reference,
                   const QRVISpecObject_var& face, AngleType angleType = QRVISmFoldUnfold::MeasuredAngle,
                   double parameter = 0) {
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    ASSERT_TRUE(foldUnfold);
    if (reference) {
      ASSERT_EQ(foldUnfold->SetReference(reference), S_OK);
    }
    if (!face) return;
    QRVISpecObject_var angle;
    ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(face, angle), S_OK);
    SetAngle(feature, angleType, parameter);
  }
  static void SetAngle(const QRVISpecObject_var& feature, AngleType angleType, double parameter) {
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    ASSERT_EQ(foldUnfold->ChangeAngleType(1, angleType), S_OK);
    QRVISpecObject_var face, angle;
    AngleType stored = angleType;
    QRVISmFoldUnfold::RadiusType radius = QRVISmFoldUnfold::NormalRadius;
    ASSERT_EQ(foldUnfold->GetFace(1, face, angle, stored, radius), S_OK);
    const bool read = angleType == QRVISmFoldUnfold::ParameterAngle ||
                      angleType == QRVISmFoldUnfold::MeasuredPlusParameterAngle;
    if (const QRVIParmAsStored_var value(angle.Get()); value && read) value->ValuateStored(parameter);
    feature->SetUpToDate(0);
  }

  // The update error stored on the feature.
  static QRVMfErrUpdate_var ErrorOn(const QRVISpecObject_var& feature) {
    const QRVIUpdateError_var slot(feature.Get());
    return slot ? slot->GetUpdateError() : QRVMfErrUpdate_var();
  }

  // The results of the flange in both views are the bracket's.
  void ExpectTheBracketStays() const {
    EXPECT_NEAR(VolumeOf(flange), FoldedVolume, 1e-3) << "the flange's folded result stays";
    EXPECT_NEAR(VolumeOf(flange, QRVFlatView), FlatVolume, 1e-3) << "the flange's flat result stays";
  }
};

}  // namespace

// The wall's top face is flat: nothing there to unfold. The feature itself never takes it (it has no
// angle to measure, and a replacement by it is refused), but a selection re-pointed at it by its own
// edition reaches the update, which refuses it. Replaced by the bend, the unfold lays it flat.
TEST_F(UpdateErrors, AnUnfoldGivenTheWallsTopFaceFailsWith0704UntilGivenTheBend) {
  const QRVISpecObject_var unfold = NewUnfold();
  const QRVISpecObject_var face = Select(inner);
  List(unfold, Select(wallTop), face);
  const QRVISpecObject_var flangeResult = QRVStorage(flange.Get(), QRVFoldedView, "result");
  const QRVIBRepAccess_var top = QRVBRepDecode(wallTop, flangeResult.Get());
  const QRVISmFoldUnfold_var foldUnfold(unfold.Get());
  ASSERT_TRUE(top);
  EXPECT_EQ(foldUnfold->ReplaceFoldUnfoldFace(face, top.Get()), E_FAIL);
  const QRVIMfBRepModify_var selection(face.Get());
  ASSERT_TRUE(selection);
  ASSERT_EQ(selection->ChangeAccess(top.Get()), 1);
  unfold->SetUpToDate(0);
  const std::string error = part.Host().Update();
  EXPECT_TRUE(Says(error, "0704")) << error;
  EXPECT_TRUE(ErrorOn(unfold));
  ExpectTheBracketStays();

  const QRVIBRepAccess_var bend = QRVBRepDecode(inner, flangeResult.Get());
  ASSERT_EQ(foldUnfold->ReplaceFoldUnfoldFace(face, bend.Get()), S_OK);
  unfold->SetUpToDate(0);
  const std::string corrected = part.Host().Update();
  EXPECT_EQ(corrected, "");
  EXPECT_FALSE(ErrorOn(unfold));
  EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3) << corrected;
  EXPECT_NEAR(VolumeOf(unfold, QRVFlatView), FlatVolume, 1e-3);
  ExpectSoundSheet(part, unfold);
}

// A second unfold of the strip that the first one flattened finds nothing to unfold; once the first only
// opens the bend to 45 degrees the second lays the rest of it flat, to the flat pattern's volume.
TEST_F(UpdateErrors, AnUnfoldOfTheStripAlreadyFlattenedFailsWith0704UntilTheFirstLeavesABend) {
  const QRVISpecObject_var first = NewUnfold();
  List(first, Select(wallTop), Select(inner));
  ASSERT_EQ(part.Update(), "");
  ASSERT_NEAR(VolumeOf(first), FlatVolume, 1e-3);

  QRVFace* strip = part.FaceAt(QRVFoldedView, {103.769911, 25, 2});
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  ASSERT_TRUE(strip && top);
  ASSERT_NE(strip, top);
  const QRVISpecObject_var second = NewUnfold();
  List(second, Select(top, first), Select(strip, first));
  const std::string error = part.Host().Update();
  EXPECT_TRUE(Says(error, "0704")) << error;
  EXPECT_NEAR(VolumeOf(first), FlatVolume, 1e-3) << "the first unfold's result stays";
  ExpectTheBracketStays();

  SetAngle(first, QRVISmFoldUnfold::ParameterAngle, 45);
  const std::string corrected = part.Host().Update();
  EXPECT_EQ(corrected, "");
  EXPECT_NEAR(VolumeOf(first), HalfOpenVolume, 1e-3);
  EXPECT_NEAR(VolumeOf(second), FlatVolume, 1e-3);
  EXPECT_NEAR(VolumeOf(second, QRVFlatView), FlatVolume, 1e-3);
  ExpectSoundSheet(part, second);
}

// The bend half opened by an unfold is still a cylinder, which a fold refuses; laid flat by the unfold,
// the same strip folds back to the bracket.
TEST_F(UpdateErrors, AFoldGivenABendFailsWith0705UntilTheStripBeforeItIsFlat) {
  const QRVISpecObject_var unfold = NewUnfold();
  List(unfold, Select(wallTop), Select(inner), QRVISmFoldUnfold::ParameterAngle, 45);
  ASSERT_EQ(part.Update(), "");
  ASSERT_NEAR(VolumeOf(unfold), HalfOpenVolume, 1e-3);

  // On the inner cylinder of radius 8.8 at 40 degrees, below the leg and above the outer cylinder's box.
  QRVFace* bend = part.FaceAt(
      QRVFoldedView, {100 + 8.8 * std::sin(40 * Pi / 180), 25, 10.8 - 8.8 * std::cos(40 * Pi / 180)});
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  ASSERT_TRUE(bend && top);
  QRVISpecObject_var fold;
  ASSERT_EQ(Factory()->CreateFold(unfold, fold), S_OK);
  List(fold, Select(top, unfold), Select(bend, unfold));
  const std::string error = part.Host().Update();
  EXPECT_TRUE(Says(error, "0705")) << error;
  EXPECT_NEAR(VolumeOf(unfold), HalfOpenVolume, 1e-3) << "the unfold's result stays";
  ExpectTheBracketStays();

  SetAngle(unfold, QRVISmFoldUnfold::MeasuredAngle, 0);
  const std::string corrected = part.Host().Update();
  EXPECT_EQ(corrected, "");
  EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3);
  EXPECT_NEAR(VolumeOf(fold), FoldedVolume, 1e-3) << "the bracket back";
  EXPECT_NEAR(VolumeOf(fold, QRVFlatView), FlatVolume, 1e-3);
  ExpectSoundSheet(part, fold);
}

// Nought added to the bend's angle changes nothing: 0719. Taking 45 off it opens the bend to 45 degrees
// at its flat length.
TEST_F(UpdateErrors, AnUnfoldAddingNoughtFailsWith0719AndAddingMinus45OpensTheBendHalfway) {
  const QRVISpecObject_var unfold = NewUnfold();
  List(unfold, Select(wallTop), Select(inner), QRVISmFoldUnfold::MeasuredPlusParameterAngle, 0);
  const std::string error = part.Host().Update();
  EXPECT_TRUE(Says(error, "0719")) << error;
  ExpectTheBracketStays();

  SetAngle(unfold, QRVISmFoldUnfold::MeasuredPlusParameterAngle, -45);
  const std::string corrected = part.Host().Update();
  EXPECT_EQ(corrected, "");
  EXPECT_NEAR(VolumeOf(unfold), HalfOpenVolume, 1e-3);
  EXPECT_NEAR(VolumeOf(unfold, QRVFlatView), FlatVolume, 1e-3) << "the flat view unchanged";
}

// Without a reference face or without a face to unfold there is nothing to compute: 0700 with the
// feature's name, and the unfold builds once the missing selection is given.
TEST_F(UpdateErrors, AnUnfoldMissingItsReferenceOrItsFaceFailsWith0700NamingItUntilCompleted) {
  struct Case {
    const char* missing;
    bool reference;
    bool face;
  };
  for (const Case& c : {Case{"no reference face", false, true}, Case{"no face to unfold", true, false}}) {
    SCOPED_TRACE(c.missing);
    const QRVISpecObject_var unfold = NewUnfold();
    List(unfold, c.reference ? Select(wallTop) : QRVISpecObject_var(),
         c.face ? Select(inner) : QRVISpecObject_var());
    const std::string error = part.Host().Update();
    EXPECT_TRUE(Says(error, "0700")) << error;
    EXPECT_NE(error.find(NameOf(unfold)), std::string::npos) << error;
    EXPECT_FALSE(NameOf(unfold).empty());
    ExpectTheBracketStays();

    List(unfold, c.reference ? QRVISpecObject_var() : Select(wallTop),
         c.face ? QRVISpecObject_var() : Select(inner));
    unfold->SetUpToDate(0);
    const std::string corrected = part.Host().Update();
    EXPECT_EQ(corrected, "");
    EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3) << corrected;
    if (const LifeCycleObject_var life(unfold.Get()); life) life->remove(0);
    ASSERT_EQ(part.Update(), "");
  }
}

// Emptied by the editing command, a built unfold has no face left: 0700, its reference kept. The angle
// type and mode of the face taken out go with it, so the face given again is laid flat with the defaults.
TEST_F(UpdateErrors, AnUnfoldEmptiedOfItsFacesFailsWith0700AndAFaceGivenAgainStartsFromTheDefaults) {
  const QRVISpecObject_var unfold = NewUnfold();
  List(unfold, Select(wallTop), Select(inner), QRVISmFoldUnfold::ParameterAngle, 45);
  const QRVISmFoldUnfold_var foldUnfold(unfold.Get());
  ASSERT_EQ(foldUnfold->ChangeModeType(1, 4), S_OK);
  ASSERT_EQ(foldUnfold->ChangeRadiusType(1, QRVISmFoldUnfold::FixRadius), S_OK);
  ASSERT_EQ(part.Update(), "");
  ASSERT_GT(VolumeOf(unfold), FlatVolume + 1);

  ASSERT_EQ(foldUnfold->UnsetAllFaces(), S_OK);
  unfold->SetUpToDate(0);
  const std::string error = part.Host().Update();
  EXPECT_TRUE(Says(error, "0700")) << error;
  EXPECT_NE(error.find(NameOf(unfold)), std::string::npos) << error;
  ExpectTheBracketStays();
  QRVISpecObject_var reference;
  EXPECT_EQ(foldUnfold->GetReference(reference), S_OK);

  QRVISpecObject_var angle;
  ASSERT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  QRVISpecObject_var face;
  AngleType angleType = QRVISmFoldUnfold::ParameterAngle;
  QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::MoveRadius;
  int mode = -1;
  ASSERT_EQ(foldUnfold->GetFace(1, face, angle, angleType, radiusType, &mode), S_OK);
  EXPECT_EQ(angleType, QRVISmFoldUnfold::MeasuredAngle);
  EXPECT_EQ(radiusType, QRVISmFoldUnfold::NormalRadius);
  EXPECT_EQ(mode, 0);
  unfold->SetUpToDate(0);
  const std::string corrected = part.Host().Update();
  EXPECT_EQ(corrected, "");
  EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3) << corrected;
}

// With the flange deactivated what the unfold selected on it is gone from its input: 0710 names the
// unfold, and the lost face feature, the bend or a reference on the leg, is the error's sick feature.
// Active again, the flange gives the face back.
TEST_F(UpdateErrors, AnUnfoldWhoseFlangeIsDeactivatedFailsWith0710NamingItsLostFace) {
  struct Case {
    const char* lost;
    QRVMathPoint reference;
    bool bendLost;  // else the reference
  };
  for (const Case& c : {Case{"the bend", {50, 25, 2}, true}, Case{"the reference", {104, 25, 20}, false}}) {
    SCOPED_TRACE(c.lost);
    // The flange's faces as its last build made them.
    QRVFace* referenceFace = part.FaceAt(QRVFoldedView, c.reference);
    QRVFace* bend = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
    ASSERT_TRUE(referenceFace && bend);
    const QRVISpecObject_var unfold = NewUnfold();
    const QRVISpecObject_var reference = Select(referenceFace);
    const QRVISpecObject_var face = Select(bend);
    List(unfold, reference, face);
    ASSERT_EQ(part.Update(), "");
    ASSERT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3);

    const QRVICkeParm_var activity = QRVGetActivityParameter(flange.Get());
    ASSERT_TRUE(activity);
    activity->Valuate(0.0);
    const std::string error = part.Host().Update();
    EXPECT_TRUE(Says(error, "0710")) << error;
    EXPECT_NE(error.find(NameOf(unfold)), std::string::npos) << error;
    const QRVMfErrUpdate_var stored = ErrorOn(unfold);
    ASSERT_TRUE(stored);
    EXPECT_GT(stored->SearchSickFeature((c.bendLost ? face : reference).Get()), 0)
        << "the lost face is the sick feature";
    EXPECT_EQ(stored->SearchSickFeature((c.bendLost ? reference : face).Get()), 0);
    EXPECT_NEAR(VolumeOf(part.Wall()), WallVolume, 1e-3) << "the wall's result stays";

    activity->Valuate(1.0);
    unfold->SetUpToDate(0);
    const std::string corrected = part.Host().Update();
    EXPECT_EQ(corrected, "");
    EXPECT_FALSE(ErrorOn(unfold));
    EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3) << corrected;
    if (const LifeCycleObject_var life(unfold.Get()); life) life->remove(0);
    ASSERT_EQ(part.Update(), "");
  }
}

// The internal unfold with the defaults lays the bend flat as the unfold does, in place.
TEST_F(UpdateErrors, AnInternalUnfoldWithTheDefaultsLaysTheBendFlat) {
  QRVISpecObject_var unfold;
  ASSERT_EQ(Factory()->CreateInternalUnfold(flange, "QRVSmNewCatalogueStartUps.feat", "QRVSmInternalUnfold",
                                            unfold),
            S_OK);
  List(unfold, Select(wallTop), Select(inner));
  const std::string error = part.Host().Update();
  EXPECT_EQ(error, "");
  EXPECT_NEAR(VolumeOf(unfold), FlatVolume, 1e-3) << error;
  EXPECT_NEAR(VolumeOf(unfold, QRVFlatView), FlatVolume, 1e-3);
  const QRVBody* folded = QRVStoredBody(QRVStorage(unfold.Get(), QRVFoldedView, "result").Get());
  ASSERT_TRUE(folded);
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
  EXPECT_LT(box.GetHigh().DistanceTo({100 + (4 + 0.4 * 2) * Pi / 2 + 30, 50, 2}), 1e-6);
  ExpectSoundSheet(part, unfold);
}
