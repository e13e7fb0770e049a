// A skin grows from its wires up to a limit and is assembled with its master; the debug saver keeps its
// geometry without saving; a pattern or mirror has bends when it repeats a flange.
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVISmFlange.h"
#include "QRVIZLP_Pattern.h"
#include "QRVIsAPatternOrMirrorWithBends.h"
#include "QRVSmExtrapolUpTo.h"
#include "QRVSmSaveNKBW.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

class ExtrapolUpTo : public SheetTest {
 protected:
  // The edge of the body nearest the point.
  static QRVEdge* EdgeAt(const QRVBody* body, const QRVMathPoint& point) { return NearestEdge(*body, point); }
  // A body of one wire per edge.
  QRVBody_var Wires(const std::vector<QRVEdge*>& edges) {
    QRVBody* wires = factory->CreateBody();
    for (QRVEdge* edge : edges) {
      QRVWire* wire = wires->CreateWire();
      wire->AddCell(*edge, 1);
      wires->AddDomain(*wire);
    }
    return QRVBody_var(wires);
  }
  // The wall x = at, or two of them.
  QRVBody_var Walls(std::initializer_list<double> positions) {
    QRVBody* walls = factory->CreateBody();
    for (double x : positions) {
      const QRVSurLimits limits(-200, 200, -200, 200);
      QRVBody* wall =
          Run(QRVCreateTopSkin(factory.Get(), &quiet,
                               factory->CreatePlane(QRVMathPlane(
                                   QRVMathPoint(x, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1))),
                               &limits));
      walls->AddDomain(*wall->GetDomain(1));
    }
    return QRVBody_var(walls);
  }
  QRVBody* Extrapolated(QRVBody_var skin, QRVBody_var wires, QRVBody_var limit, int curvature = 0,
                        QRVTopData* data = nullptr) {
    std::unique_ptr<QRVSmExtrapolUpTo> tool(
        QRVSmCreateExtrapolUpTo(factory.Get(), data ? data : &quiet, skin, wires, limit));
    tool->SetCurvatureMode(curvature);
    EXPECT_EQ(tool->Run(), 0);
    return tool->GetResult();
  }
};

// The edge x = 100 of the 100 x 60 skin reaches the wall x = 130: with the master, one face of 130 x 60 in
// either mode; the pieces alone are each one face of 30 x 60.
TEST_F(ExtrapolUpTo, TheSkinReachesTheLimitAndJoinsItsMaster) {
  QRVBody_var skin(Skin(100, 60));
  QRVBody_var right = Wires({EdgeAt(skin.Get(), {100, 30, 0})});
  for (int curvature : {0, 1}) {
    QRVBody* grown = Extrapolated(skin, right, Walls({130}), curvature);
    ASSERT_TRUE(grown) << curvature;
    EXPECT_TRUE(QRVIsValidBody(*grown));
    EXPECT_NEAR(QRVBodyArea(*grown), 130 * 60, 1e-6) << curvature;
    EXPECT_NEAR(grown->GetBoundingBox().GetHigh().GetX(), 130, 0.002) << curvature;
  }

  // Another master: the pieces are assembled with it and not with the skin.
  QRVBody_var wall = Walls({130});
  std::unique_ptr<QRVSmExtrapolUpTo> tool(QRVSmCreateExtrapolUpTo(factory.Get(), &quiet, skin, right, wall));
  QRVBody_var master(Skin(20, 10));
  tool->SetMasterBody(master);
  ASSERT_EQ(tool->Run(), 0);
  ASSERT_TRUE(tool->GetResult());
  EXPECT_NEAR(QRVBodyArea(*tool->GetResult()), 30 * 60 + 20 * 10, 1e-6);
}

// Each wire domain grows on its own, to the wall in front of it; the bodies made for single wires and the
// pieces do not outlive the run.
TEST_F(ExtrapolUpTo, EachWireGrowsOnItsOwn) {
  QRVBody_var skin(Skin(100, 60));
  QRVBody_var both = Wires({EdgeAt(skin.Get(), {100, 30, 0}), EdgeAt(skin.Get(), {0, 30, 0})});
  QRVBody_var walls = Walls({130, -20});
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  QRVBody* grown = Extrapolated(skin, both, walls);
  ASSERT_TRUE(grown);
  EXPECT_NEAR(QRVBodyArea(*grown), 150 * 60, 1e-6);
  const QRVMathBox box = grown->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -20, 0.002);
  EXPECT_NEAR(box.GetHigh().GetX(), 130, 0.002);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies + 1);
}

TEST_F(ExtrapolUpTo, FailuresAreTheLibrarys) {
  QRVBody_var skin(Skin(100, 60));
  QRVBody_var right = Wires({EdgeAt(skin.Get(), {100, 30, 0})});
  QRVBody_var behind = Walls({-10});
  std::unique_ptr<QRVSmExtrapolUpTo> unreachable(
      QRVSmCreateExtrapolUpTo(factory.Get(), &quiet, skin, right, behind));
  try {
    unreachable->Run();
    ADD_FAILURE() << "a limit behind the edge was reached";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0573");
  }
  std::unique_ptr<QRVSmExtrapolUpTo> alone(
      QRVSmCreateExtrapolUpTo(factory.Get(), nullptr, skin, right, behind));
  EXPECT_EQ(alone->Run(), 1);
  EXPECT_FALSE(alone->GetResult());
}

// The first wire reaches its wall, the second has none before it: the run fails, and neither the piece
// already grown nor the bodies made for single wires stay in the factory. Without wires nothing grows.
TEST_F(ExtrapolUpTo, AWireThatCannotGrowLeavesNothingBehind) {
  QRVBody_var skin(Skin(100, 60));
  QRVBody_var both = Wires({EdgeAt(skin.Get(), {100, 30, 0}), EdgeAt(skin.Get(), {0, 30, 0})});
  QRVBody_var wall = Walls({130});
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  std::unique_ptr<QRVSmExtrapolUpTo> tool(QRVSmCreateExtrapolUpTo(factory.Get(), &quiet, skin, both, wall));
  try {
    tool->Run();
    ADD_FAILURE() << "the left edge found a wall";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0573");
  }
  EXPECT_FALSE(tool->GetResult());
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies);

  QRVBody_var none;
  std::unique_ptr<QRVSmExtrapolUpTo> bare(QRVSmCreateExtrapolUpTo(factory.Get(), &quiet, skin, none, wall));
  try {
    bare->Run();
    ADD_FAILURE() << "a skin grew from no wires";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0573");
  }
}

// The saver holds one reference on each object of its list, and lets go of it at its end; saving changes
// nothing.
TEST_F(ExtrapolUpTo, TheDebugSaverHoldsWhatItLists) {
  QRVGeometry_var body(Skin(10, 10));
  const ULONG before = body->ReferenceCount();
  {
    QRVSmSaveNKBW saver("SurfacicShapeMapping_CutOutHole3DNKBW_FP", 1, 0);
    QRVListPtrQRVGeometry objects{body.Get()};
    saver.SetSaveList(objects);
    EXPECT_EQ(body->ReferenceCount(), before + 1);
    saver.Save(body, "skin");
    EXPECT_EQ(saver.GetSaveList(), objects);
    EXPECT_EQ(saver.GetDesactivationAfterSave(), 0);
    saver.SetSaveList(objects);
    EXPECT_EQ(body->ReferenceCount(), before + 1);
  }
  EXPECT_EQ(body->ReferenceCount(), before);
}

namespace {
// A flange that answers nothing but its interface.
class Flange : public virtual QRVISmFlange {
  QRV_CLASS(Flange, QRVBaseUnknown)
 public:
  HRESULT GetThickness(double&) override { return E_FAIL; }
  HRESULT GetKFactor(double&) override { return E_FAIL; }
  HRESULT GetType(int&) override { return E_FAIL; }
  HRESULT GetProfile(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT BuildGuideBody(QRVBody_var&) override { return E_FAIL; }
  HRESULT GetGuides(QRVListValQRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetLimit1Body(QRVBody_var&, int, QRVTopData*) override { return E_FAIL; }
  HRESULT GetLimit1(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetLimit2Body(QRVBody_var&, int, QRVTopData*) override { return E_FAIL; }
  HRESULT GetLimit2(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetTopBottomInformation(int&) override { return E_FAIL; }
  HRESULT SetProfile(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT AddGuide(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT SetLimit1(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT SetLimit2(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT SetType(int) override { return E_FAIL; }
  HRESULT SetTopBottomInformation(int) override { return E_FAIL; }
  HRESULT ComputeStartGeometry(QRVMathPoint&, QRVMathVector&, bool&, QRVMathVector&, QRVFace_var&,
                               QRVEdge_var&, int&, int&) override {
    return E_FAIL;
  }
  HRESULT GetProfileStartVertex(QRVVertex*&) override { return E_FAIL; }
  HRESULT GetProfileStartDirection(QRVVertex*&, bool&, QRVMathVector&) override { return E_FAIL; }
  HRESULT CheckProfile(int&) override { return E_FAIL; }
  HRESULT CheckGuideContinuity(bool, int&) override { return E_FAIL; }
  HRESULT CheckGuideOnSheetBorder(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT PlaceholderOperation() override { return S_OK; }
  HRESULT RemoveGuide(const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT ToggleGuide(const QRVISpecObject_var&, bool*) override { return E_FAIL; }
  HRESULT RelimitGuide(const QRVGeoFactory_var&, QRVTopData*, const QRVBody_var&, QRVBody_var&, QRVBody_var&,
                       QRVBody_var&) override {
    return E_FAIL;
  }
  HRESULT PropagateGuides(const QRVListValQRVISpecObject_var&, QRVListValQRVISpecObject_var&) override {
    return E_FAIL;
  }
  HRESULT CheckLimits(int&) override { return E_FAIL; }
  HRESULT CreateProfileSketch(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT CheckInputs(QRVMfErrUpdate*) override { return E_FAIL; }
  HRESULT GetOrientation(int&) override { return E_FAIL; }
  HRESULT GetLimitBody(const QRVISpecObject_var&, QRVBody_var&, int, QRVTopData*) override { return E_FAIL; }
};
class CutOut : public virtual QRVBaseUnknown {
  QRV_CLASS(CutOut, QRVBaseUnknown)
};
// A pattern or mirror of a feature, as the part's pattern features answer.
class Repetition : public virtual QRVIZLP_Pattern {
  QRV_CLASS(Repetition, QRVBaseUnknown)
 public:
  explicit Repetition(QRVBaseUnknown* repeated) : _repeated(repeated) {}
  HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) override {
    feature = _repeated;
    return _repeated ? S_OK : E_FAIL;
  }
  HRESULT GetBuildType(int& type) override {
    type = 1;
    return S_OK;
  }
  HRESULT GetInstances(QRVList<QRVString>&, QRVList<QRVMathTransformation*>&) override { return E_FAIL; }

 private:
  QRVBaseUnknown_var _repeated;
};
}  // namespace

TEST(PatternOrMirror, HasBendsWhenItRepeatsAFlange) {
  const auto flange = QRVMake<Flange>();
  const auto cutOut = QRVMake<CutOut>();
  EXPECT_EQ(QRVIsAPatternOrMirrorWithBends(QRVMake<Repetition>(flange.Get()).Get()), 1);
  EXPECT_EQ(QRVIsAPatternOrMirrorWithBends(QRVMake<Repetition>(cutOut.Get()).Get()), 0);
  EXPECT_EQ(QRVIsAPatternOrMirrorWithBends(QRVMake<Repetition>(nullptr).Get()), 0);
  EXPECT_EQ(QRVIsAPatternOrMirrorWithBends(flange.Get()), 0);
  EXPECT_EQ(QRVIsAPatternOrMirrorWithBends(nullptr), 0);
}
