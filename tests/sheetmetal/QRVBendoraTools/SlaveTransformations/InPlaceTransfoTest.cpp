// The motion that carries a feature's support from one state of the part to a later one: the identity
// for a support without free edges, and the rigid move between a face and its moved copy, read from the
// axis systems built on an edge of each.
#include <gtest/gtest.h>

#include "QRVBendora_InPlaceTransfo.h"
#include "QRVSmExtractTools.h"
#include "SheetFixtures.h"

namespace {
struct States : QRVBendora_InPlaceTransfo {
  States() : QRVBendora_InPlaceTransfo(QRVZLPVueFolded, nullptr, nullptr, nullptr, 1) {}
  void SetBodies(QRVBody* initial, QRVBody* final) {
    _initialBody = initial;
    _finalBody = final;
  }
};
}  // namespace

TEST(InPlaceTransfo, ASupportWithoutFreeEdgesStaysInPlace) {
  States states;
  ASSERT_EQ(states.run(), S_OK);
  QRVListPtrQRVMathTransformation motions;
  ASSERT_EQ(states.GetListeMathTransfos(motions), S_OK);
  ASSERT_EQ(motions.Size(), 1);
  EXPECT_TRUE(motions[1]->IsIdentity());
  delete motions[1];
  QRVFace* face = nullptr;
  QRVFace* support = nullptr;
  QRVEdge* edge = nullptr;
  EXPECT_EQ(states.GetInitData(face, support, edge), E_FAIL);
}

TEST(InPlaceTransfo, AFaceAndItsMovedCopyGiveTheRigidMove) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  const Sheet initial = MakeSheet(*factory, {});
  const Sheet final = MakeSheet(*factory, {}, Placement::Oblique());
  for (const bool top : {false, true}) {
    SCOPED_TRACE(top);
    QRVFace* from = top ? initial.topFaces[0] : initial.bottomFaces[0];
    QRVFace* to = top ? final.topFaces[0] : final.bottomFaces[0];
    auto* edge = static_cast<QRVEdge*>(from->GetAllCells(1)[1]);
    States states;
    states.SetBodies(initial.solid, final.solid);
    QRVSurParam p1, p2;
    ASSERT_EQ(states.ComputeInitialMathAxis(from, edge, p1, p2), S_OK);
    ASSERT_EQ(states.ComputeFinalMathAxis(to, p1, p2), S_OK);
    ASSERT_EQ(states.ComputeMathTransfo(), S_OK);
    QRVMathTransformation motion;
    states.GetMathTransfo(motion);
    for (const QRVMathPoint& p : {QRVMathPoint(0, 0, 0), QRVMathPoint(100, 0, 2), QRVMathPoint(30, 60, 1)}) {
      const QRVMathPoint got = motion * p;
      const QRVMathPoint want = final.place.motion * p;
      EXPECT_NEAR(got.GetX(), want.GetX(), 1e-9);
      EXPECT_NEAR(got.GetY(), want.GetY(), 1e-9);
      EXPECT_NEAR(got.GetZ(), want.GetZ(), 1e-9);
    }
  }
  States states;
  QRVSurParam p1, p2;
  EXPECT_EQ(states.ComputeInitialMathAxis(nullptr, nullptr, p1, p2), E_FAIL);
  EXPECT_EQ(states.ComputeMathTransfo(), E_FAIL);
}

// Among several final faces, top and bottom faces come first, and of those the last that touches the
// reference wins; with a single candidate it is taken as it is.
TEST(InPlaceTransfo, TheFinalFacePrefersTypedFacesThatTouchTheReference) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  const Sheet plate = MakeSheet(*factory, {});
  QRVFace* bottom = plate.bottomFaces[0];
  QRVFace* top = plate.topFaces[0];
  QRVFace *atX0 = nullptr, *atY0 = nullptr;
  for (QRVCell* cell : plate.solid->GetAllCells(2)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    if (std::abs(p.GetX()) < 1e-9) atX0 = static_cast<QRVFace*>(cell);
    if (std::abs(p.GetY()) < 1e-9) atY0 = static_cast<QRVFace*>(cell);
  }
  ASSERT_TRUE(atX0 && atY0);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(top, QRVSmTopFace), S_OK);
  struct Case {
    const char* name;
    QRVListPtrQRVCell candidates;
    QRVCell* reference;
    QRVFace* chosen;
  } cases[] = {
      {"TypedAndTouching", {atX0, bottom, top}, atX0, top},
      {"TypedOnlyOneTouches", {atX0, top, bottom}, bottom, bottom},
      {"UntypedLastTouching", {atX0, atY0}, bottom, atY0},
      {"Single", {atY0}, nullptr, atY0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States states;
    QRVFace* face = nullptr;
    EXPECT_EQ(states.FindTheFinalSupportFace(c.candidates, c.reference, face), S_OK);
    EXPECT_EQ(face, c.chosen);
  }
}
