// The placement of the copies of a real hole, from the instances of the rectangular pattern that repeats
// it: on a flat plate the motion of each copy in the other view is the pattern's own translation, on the
// bracket a copy drawn beyond the bend in the flat view stands on the folded leg, and the copies keep the
// pattern's names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVBendora_SlaveTransformations.h"
#include "QRVDatums.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathTransformation.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestHole3D.h"
#include "StockParts.h"

namespace {

// A hole of diameter 8 drilled at the point of the sheet's bottom face in the view, then repeated by a
// rectangular pattern along x made in that same view, as a user values the one the factory made.
class PatternOfAHole : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var hole;
  QRVISpecObject_var pattern;

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  void Drill(const char* view, const QRVMathPoint2D& centre) {
    QRVIContainer* container = part.Host().Container();
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    const QRVISpecObject_var support =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, {centre.GetX(), centre.GetY(), 0}), result).Get())
            ->Featurize();
    const QRVISketch_var sketch =
        QRVISketchFactory_var(container)->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(centre);
    sketch->CloseEdition();
    ASSERT_EQ(QRVIZLP_Factory_var(container)->CreateHole(part.Last(), hole), S_OK);
    const QRVIZLPHole_var drilled(hole.Get());
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    ASSERT_EQ(drilled->AddPoints(points), S_OK);
    ASSERT_EQ(drilled->SetSupport(support), S_OK);
    ASSERT_EQ(drilled->SetDiameter(8), S_OK);
    ASSERT_EQ(part.Update(), "");
  }

  void Repeat(const char* view, const QRVMathPoint2D& centre, int count, double pitch) {
    Drill(view, centre);
    QRVIContainer* container = part.Host().Container();
    pattern = QRVISpecObject_var(QRVIZLP_Factory_var(container)->CreateRectPattern(hole, 0).Get());
    ASSERT_TRUE(pattern);
    const QRVISpecObject_var along = QRVIJWDFactory_var(container)->CreateDirection();
    QRVIJWDDirection_var(along.Get())->SetVector({1, 0, 0});
    QRVISpecAttrAccess_var attributes(pattern.Get());
    attributes->SetSpecObject(attributes->GetAttrKey("Line1"), along.Get());
    QRVICkeParm_var(attributes->GetSpecObject("Nb1").Get())->Valuate(count);
    QRVIParmAsStored_var(attributes->GetSpecObject("Step1").Get())->ValuateStored(pitch);
  }

  // The motions and names of the feature's copies of the hole in the other view than `view`.
  struct Placed {
    HRESULT rc = E_FAIL;
    std::vector<std::unique_ptr<QRVMathTransformation>> motions;
    std::vector<std::string> names;
  };
  Placed Place(QRVZLPVueDefinitions view, const QRVISpecObject_var& feature) const {
    QRVBendora_SlaveTransformations placement(QRVGeoFactory_var(part.Host().Factory()));
    placement.SetEntries(view, feature, hole);
    QRVTopData data;
    QRVListPtrQRVMathTransformation motions;
    QRVListValQRVString names;
    Placed placed;
    placed.rc = placement.TransfosSlave(data, motions, names);
    for (int k = 1; k <= motions.Size(); ++k) placed.motions.emplace_back(motions[k]);
    for (int k = 1; k <= names.Size(); ++k) placed.names.emplace_back(names[k].ConvertToChar());
    return placed;
  }
  Placed Place(QRVZLPVueDefinitions view) const { return Place(view, pattern); }
};

class PatternOfAHoleOnTheBracket : public PatternOfAHole {
 protected:
  void SetUp() override { part = MakeBracket(); }
};

TEST_F(PatternOfAHole, EachCopyOnAFlatPlateMovesByThePatternsTranslationInTheOtherView) {
  Repeat(QRVFoldedView, {20, 25}, 4, 20);
  const Placed placed = Place(QRVZLPVueFlat);
  ASSERT_EQ(placed.rc, S_OK);
  ASSERT_EQ(placed.motions.size(), 3u);
  ASSERT_EQ(placed.names.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const std::string& name = placed.names[k - 1];
    const QRVMathTransformation& motion = *placed.motions[k - 1];
    EXPECT_EQ(name, "Instance(" + std::to_string(k + 1) + ",1)");
    const QRVMathPoint centre = motion * QRVMathPoint(20, 25, 0);
    EXPECT_LT(centre.DistanceTo({20.0 + 20 * k, 25, 0}), 1e-9) << name;
    const QRVMathVector axis = motion * QRVMathVector(0, 0, 1);
    EXPECT_LT((axis - QRVMathVector(0, 0, 1)).Norm(), 1e-9);
  }
}

// A pattern that cannot place its instances gives its own reason to the placement.
TEST_F(PatternOfAHole, APatternWithoutDirectionFailsThePlacementWithItsReason) {
  Repeat(QRVFoldedView, {20, 25}, 4, 20);
  QRVISpecAttrAccess_var attributes(pattern.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("Line1"), nullptr);
  const Placed placed = Place(QRVZLPVueFlat);
  ASSERT_TRUE(FAILED(placed.rc));
  EXPECT_TRUE(placed.motions.empty());
  const QRVError_var error = QRVError::QRVGetLastError(placed.rc);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSystemError_ERR_6100");
}

// A mirror made by the factory reflects the hole at (20, 25) through the plane x = 50: on the plate its
// copy stands at (80, 25) in the other view too, turned inside out.
TEST_F(PatternOfAHole, AMirrorsCopyIsTheReflectionInTheOtherView) {
  Drill(QRVFoldedView, {20, 25});
  const QRVISpecObject_var mirror = MirrorAboutX50(part, hole);
  ASSERT_TRUE(mirror);

  const Placed placed = Place(QRVZLPVueFlat, mirror);
  ASSERT_EQ(placed.rc, S_OK);
  ASSERT_EQ(placed.motions.size(), 1u);
  ASSERT_EQ(placed.names.size(), 1u);
  EXPECT_EQ(placed.names[0], "Mirrored");
  const QRVMathPoint centre = *placed.motions[0] * QRVMathPoint(20, 25, 0);
  EXPECT_LT(centre.DistanceTo({80, 25, 0}), 1e-9)
      << "(" << centre.GetX() << ", " << centre.GetY() << ", " << centre.GetZ() << ")";
  EXPECT_NEAR(placed.motions[0]->GetMatrix().Determinant(), -1, 1e-12);
}

// Drawn in the flat view at (60, 25) and repeated at the pitch 62.541440, the copy lands on the flat leg
// at x = 122.541440, 15 beyond the bend; in the folded view it stands on the leg's outer face at height 21
// with its axis along -x, which no translation gives.
TEST_F(PatternOfAHoleOnTheBracket, TheCopyDrawnBeyondTheBendStandsOnTheFoldedLeg) {
  Repeat(QRVFlatView, {60, 25}, 2, 62.541440);
  const Placed placed = Place(QRVZLPVueFolded);
  ASSERT_EQ(placed.rc, S_OK);
  ASSERT_EQ(placed.motions.size(), 1u);
  ASSERT_EQ(placed.names.size(), 1u);
  EXPECT_EQ(placed.names[0], "Instance(2,1)");
  const QRVMathPoint centre = *placed.motions[0] * QRVMathPoint(60, 25, 0);
  EXPECT_LT(centre.DistanceTo({106, 25, 21}), 1e-5)
      << "(" << centre.GetX() << ", " << centre.GetY() << ", " << centre.GetZ() << ")";
  const QRVMathVector axis = *placed.motions[0] * QRVMathVector(0, 0, 1);
  EXPECT_LT((axis - QRVMathVector(-1, 0, 0)).Norm(), 1e-9);
}

// A hole drawn flat at (70, 25) before a flat bend at x = 50 (R 4, K 0.4, a quarter turn towards the
// bottom skin), then repeated flat 15 further along x, past the bend: its copy lies on the leg that the
// bend moved after the hole was made, so that the maps of the pattern's own input place it, folded at
// x = 46.230 + R = 50.230 and z = -R - 31.230 = -35.230 (the zone (R + K t) pi / 2 = 7.540 wide about
// the line), and both views take the two holes.
TEST_F(PatternOfAHole, ACopyDrawnFlatBeyondALaterFlatBendStandsOnTheLegItMoved) {
  part.WithRadius(4).WithOwnKFactor(0.4);
  ASSERT_EQ(part.Update(), "");
  Drill(QRVFlatView, {70, 25});
  ASSERT_TRUE(part.FlatBend({50, 50, pi / 2, 1, true}));
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  pattern = QRVISpecObject_var(RowAlongX(part, hole, 2, 15).Get());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_TRUE(pattern);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000 - 64 * pi);
  EXPECT_VOLUME(part.Folded(), 10000 - 64 * pi + 50 * (pi / 2) * 4 * 0.1);
  ExpectSoundSheet(part);

  // The placement at the pattern's own level, as its build asks for it.
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(pattern, configuration, status);
  QRVBendora_SlaveTransformations placement(QRVGeoFactory_var(part.Host().Factory()));
  placement.SetEntries(QRVZLPVueFolded, pattern, hole);
  QRVTopData data(configuration.Get(), nullptr);
  QRVListPtrQRVMathTransformation motions;
  QRVListValQRVString names;
  ASSERT_EQ(placement.TransfosSlave(data, motions, names), S_OK);
  ASSERT_EQ(motions.Size(), 1);
  const std::unique_ptr<QRVMathTransformation> motion(motions[1]);
  const QRVMathPoint centre = *motion * QRVMathPoint(70, 25, 0);
  const double zone = 4.8 * pi / 2, start = 50 - zone / 2, beyond = 85 - (start + zone);
  EXPECT_LT(centre.DistanceTo({start + 4, 25, -4 - beyond}), 1e-5)
      << "(" << centre.GetX() << ", " << centre.GetY() << ", " << centre.GetZ() << ")";
}

}  // namespace
