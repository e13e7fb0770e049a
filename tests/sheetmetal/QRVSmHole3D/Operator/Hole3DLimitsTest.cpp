// A part-design hole on the plate 100 x 50 x 2 drives the operator: its limit decides how the bottom is
// found and whether the depth parameter is written back, its thread is checked against it, and a run
// that leaves no shape is a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVIPrtHole.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSmHole3DLimits.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

class TestHoleFactory : public QRVPrtFHole {
 public:
  explicit TestHoleFactory(QRVTestPart& part) : _part(part) {}
  QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var) override {
    feature = _part.AddSheet(("Hole." + std::to_string(++_count)).c_str(), "QRVSm_Hole3D", false);
    return feature;
  }
  QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container) override {
    return InstanciateHole(feature, container);
  }

 private:
  QRVTestPart& _part;
  int _count = 0;
};

void Valuate(const QRVICkeParm_var& parameter, double stored) {
  ASSERT_TRUE(parameter);
  QRVIParmAsStored_var(parameter.Get())->ValuateStored(stored);
}

double Stored(const QRVICkeParm_var& parameter) {
  return parameter ? QRVIParmAsStored_var(parameter.Get())->ValueStored() : -1;
}

std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

class Hole3DLimits : public ::testing::Test {
 protected:
  QRVTestPart part;
  QRVIJWDFactory_var datums{part.Container()};
  QRVISpecObject_var plate = datums->CreateDatum(MakeQualifiedPlate(*part.Factory(), 100, 50));
  TestHoleFactory holes{part};
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  void SetUp() override { plate->Update(); }

  QRVBody* Plate() const { return QRVIGeometricalElement_var(plate.Get())->GetBodyResult(); }

  QRVISpecObject_var Bottom() {
    for (QRVCell* cell : Plate()->GetAllCells(2)) {
      QRVMathBox box;
      cell->GetBoundingBox(box);
      if (box.IsContaining({50, 25, 0}, 1e-6))
        return QRVIFeaturize_var(QRVBRepDecode(cell, plate.Get()).Get())->Featurize();
    }
    return nullptr;
  }

  // A hole of diameter 8 at the point, blind of that depth.
  QRVISpecObject_var Hole(const QRVMathPoint& at, double depth) {
    QRVISpecObject_var hole = holes.CreateHole(QRVIContainer_var(part.Container()), Bottom().Get(), at);
    EXPECT_TRUE(hole);
    if (!hole) return hole;
    const QRVINewHole_var newHole(hole.Get());
    Valuate(newHole->GetDiameterParm(), 8);
    Valuate(DepthParameter(hole), depth);
    return hole;
  }
  static QRVIPrtLimit_var Limit(const QRVISpecObject_var& hole) {
    return QRVIPrtLimit_var(QRVINewHole_var(hole.Get())->GetBottomLimit().Get());
  }
  static QRVICkeParm_var DepthParameter(const QRVISpecObject_var& hole) {
    return Limit(hole)->GetDepthParameter();
  }
  // The limit's mode, keeping the length that the profile is drawn to.
  static void SetMode(const QRVISpecObject_var& hole, int mode, QRVBaseUnknown* element = nullptr) {
    const QRVIPrismLimit_var prism(QRVINewHole_var(hole.Get())->GetBottomLimit().Get());
    int old = 0;
    double length = 0;
    QRVBaseUnknown_var was;
    prism->GetLimit(old, length, was);
    prism->SetLimit(mode, length, element);
  }

  struct Run {
    HRESULT code = E_FAIL;
    QRVBody_var shape;
  };
  Run Drill(const QRVISpecObject_var& hole, bool preview = false) {
    const QRVIPrtHole_var prtHole(hole.Get());
    prtHole->Refresh();
    QRVINewHole_var(hole.Get())->GetProfile()->Update();
    QRVBody_var profile(QRVIPrtProfile_var(QRVINewHole_var(hole.Get())->GetProfile().Get())->GetBody(1));
    EXPECT_TRUE(profile);
    QRVMathPoint origin;
    QRVMathDirection direction;
    EXPECT_EQ(QRVINewHole_var(hole.Get())->GetOrigin(origin, direction), S_OK);
    QRVSmHole3DRunContext context;
    context.factory = part.Factory();
    context.configuration = configuration.Get();
    context.preview = preview;
    context.thickness = 2;
    QRVBody_var input(Plate());
    Run run;
    std::unique_ptr<QRVKBWJournalList> journal;
    run.code = QRVSmHole3DLimits::BuildOperatorForShape(hole, context, input, profile, origin, direction,
                                                        run.shape, journal);
    return run;
  }
};

TEST_F(Hole3DLimits, PartDesignModesBecomeTopologicalTypes) {
  const std::pair<int, QRVTopLimitType> table[] = {{QRVLimitLength, QrvLimOffsetFromProfile},
                                                   {QRVLimitUpToNext, QrvLimNextAlongAxis},
                                                   {QRVLimitUpToLast, QrvLimLastAlongAxis},
                                                   {QRVLimitUpToElement, QrvLimUntil},
                                                   {QRVLimitUpToOffset, QrvLimUntil},
                                                   {QRVLimitThroughNext, QrvLimThruNextAlongAxis},
                                                   {17, QrvLimOffsetFromProfile}};
  for (const auto& [mode, type] : table) EXPECT_EQ(QRVSmHole3DLimits::TopologicalType(mode), type) << mode;
}

// Up to last, the depth parameter takes the depth the hole reached; a blind hole's is never written.
TEST_F(Hole3DLimits, TheDepthReachedIsWrittenBackOnlyForALimitThatIsNoLength) {
  struct Case {
    const char* name;
    int mode;
    double drawn, depth;
  };
  for (const Case& c :
       {Case{"up to last", QRVLimitUpToLast, 10, 2}, Case{"up to next", QRVLimitUpToNext, 10, 2},
        Case{"blind of 1", QRVLimitLength, 1, 1}}) {
    SCOPED_TRACE(c.name);
    const QRVISpecObject_var hole = Hole({30, 25, 0}, c.drawn);
    SetMode(hole, c.mode);
    const Run run = Drill(hole);
    ASSERT_EQ(run.code, S_OK) << KeyOf(run.code);
    ASSERT_TRUE(run.shape);
    EXPECT_GT(run.shape->GetAllCells(2).Size(), 0);
    EXPECT_NEAR(Stored(DepthParameter(hole)), c.depth, 1e-6);
    QRVMathBox box;
    run.shape->GetBoundingBox(box);
    EXPECT_NEAR(box.GetHigh().GetZ(), c.depth, 1e-6);
  }
}

// A limit up to a plane is turned into the offset the hole measures to it, and the depth parameter
// takes that offset.
TEST_F(Hole3DLimits, ALimitUpToAPlaneBecomesTheMeasuredOffset) {
  const QRVISpecObject_var hole = Hole({30, 25, 0}, 10);
  const QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 1.5), QRVMathK));
  plane->Update();
  SetMode(hole, QRVLimitUpToElement, plane.Get());
  QRVSmHole3DStartLimit start;
  QRVSmHole3DLimits::StartLimitTreatment(hole, start);
  EXPECT_EQ(start.type, QrvLimOffsetFromProfile);
  EXPECT_EQ(start.depthType, QrvLimUntil);
  EXPECT_TRUE(start.computed);
  EXPECT_DOUBLE_EQ(start.offset, 1.5);
  const Run run = Drill(hole);
  ASSERT_EQ(run.code, S_OK) << KeyOf(run.code);
  EXPECT_NEAR(Stored(DepthParameter(hole)), 1.5, 1e-9);
  ASSERT_TRUE(run.shape);
  QRVMathBox box;
  run.shape->GetBoundingBox(box);
  EXPECT_NEAR(box.GetHigh().GetZ(), 1.5, 1e-6);
}

// With the hole kind 2 the limit is kept as the plane: the bottom stops on it, and the depth parameter
// takes the depth reached.
TEST_F(Hole3DLimits, AKeptLimitStopsOnItsPlaneAndGivesTheDepthReached) {
  const QRVISpecObject_var hole = Hole({30, 25, 0}, 10);
  QRVINewHole_var(hole.Get())->SetHoleKind(2);
  const QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 1.5), QRVMathK));
  plane->Update();
  SetMode(hole, QRVLimitUpToElement, plane.Get());
  QRVSmHole3DStartLimit start;
  QRVSmHole3DLimits::StartLimitTreatment(hole, start);
  EXPECT_EQ(start.type, QrvLimUntil);
  EXPECT_FALSE(start.computed);
  EXPECT_TRUE(start.geometry);
  const Run run = Drill(hole);
  ASSERT_EQ(run.code, S_OK) << KeyOf(run.code);
  ASSERT_TRUE(run.shape);
  QRVMathBox box;
  run.shape->GetBoundingBox(box);
  EXPECT_NEAR(box.GetHigh().GetZ(), 1.5, 1e-6);
  EXPECT_NEAR(Stored(DepthParameter(hole)), 1.5, 1e-6);
}

// The thread is compared with the hole before anything is made: narrower than the hole fails.
TEST_F(Hole3DLimits, AThreadNarrowerThanItsHoleFails) {
  const QRVISpecObject_var hole = Hole({30, 25, 0}, 10);
  SetMode(hole, QRVLimitUpToLast);
  const QRVINewHole_var newHole(hole.Get());
  newHole->SetThreadIndicator(1);
  Valuate(newHole->GetThreadDiameterParm(), 7);
  Valuate(newHole->GetThreadDepthParm(), 1);
  const Run run = Drill(hole);
  EXPECT_TRUE(FAILED(run.code));
  EXPECT_EQ(KeyOf(run.code), "QRVSmHole3DError_ERR_0002");
  EXPECT_FALSE(run.shape);
}

// A hole whose revolution lies off the sheet keeps nothing inside it: the run fails after its
// revolution, and that is a failure of the shape, not a success without one.
TEST_F(Hole3DLimits, ARunThatFailsAfterItsRevolutionIsAFailure) {
  const QRVISpecObject_var hole = Hole({30, 25, 0}, 1);
  Valuate(QRVINewHole_var(hole.Get())->GetDiameterParm(), 8);
  // The plate's bottom face carries the sketch; the profile is moved off the plate by the axis given.
  const QRVIPrtHole_var prtHole(hole.Get());
  prtHole->Refresh();
  QRVINewHole_var(hole.Get())->GetProfile()->Update();
  QRVBody_var profile(QRVIPrtProfile_var(QRVINewHole_var(hole.Get())->GetProfile().Get())->GetBody(1));
  ASSERT_TRUE(profile);
  QRVSmHole3DRunContext context;
  context.factory = part.Factory();
  context.configuration = configuration.Get();
  context.thickness = 2;
  // A support that is only a far box: the revolved hole has no skin inside it.
  QRVBody_var input(MakeQualifiedPlate(*part.Factory(), 10, 10));
  QRVBody_var shape;
  std::unique_ptr<QRVKBWJournalList> journal;
  const HRESULT code = QRVSmHole3DLimits::BuildOperatorForShape(hole, context, input, profile, {30, 25, 0},
                                                                QRVMathDirection(0, 0, 1), shape, journal);
  EXPECT_EQ(code, E_FAIL);
  EXPECT_FALSE(shape);
}

}  // namespace

namespace {

// A profile the revolution refuses (a body without a domain): in preview the run's error is the hole's
// own, outside it the code carries the platform's error; neither leaves a shape.
TEST_F(Hole3DLimits, ARevolutionThePlatformRefusesIsTheHolesErrorInPreview) {
  const QRVISpecObject_var hole = Hole({30, 25, 0}, 1);
  SetMode(hole, QRVLimitUpToLast);
  for (const auto& [preview, key] :
       {std::pair{true, "QRVSmHole3DError_ERR_0009"}, std::pair{false, "QRVSystemError_ERR_3000"}}) {
    QRVSmHole3DRunContext context;
    context.factory = part.Factory();
    context.configuration = configuration.Get();
    context.preview = preview;
    context.thickness = 2;
    QRVBody_var input(Plate());
    QRVBody_var empty(part.Factory()->CreateBody(0, "Unknown"));
    QRVBody_var shape;
    std::unique_ptr<QRVKBWJournalList> journal;
    const HRESULT code = QRVSmHole3DLimits::BuildOperatorForShape(hole, context, input, empty, {30, 25, 0},
                                                                  QRVMathDirection(0, 0, 1), shape, journal);
    EXPECT_TRUE(FAILED(code)) << preview;
    EXPECT_EQ(KeyOf(code), key) << preview;
    EXPECT_FALSE(shape) << preview;
  }
}

// Drilled across the gap between two sheets, the hole's shape is two pieces: a hole kept undeformed must
// be one and fails with its error; a deforming one keeps both.
TEST_F(Hole3DLimits, AnUndeformedHoleWhoseShapeFallsApartFails) {
  const QRVISpecObject_var hole = Hole({41, 25, 0}, 1);
  SetMode(hole, QRVLimitUpToLast);
  QRVINewHole_var(hole.Get())->GetProfile()->Update();
  QRVBody_var profile(QRVIPrtProfile_var(QRVINewHole_var(hole.Get())->GetProfile().Get())->GetBody(1));
  ASSERT_TRUE(profile);
  SheetShape left, right;
  left.first = 40;
  right.first = 58;
  left.width = right.width = 50;
  Placement beyondTheGap;
  beyondTheGap.motion = QRVMathTransformation(QRVMathVector(42, 0, 0));
  const SheetPair sheets = Together(*part.Factory(), MakeSheet(*part.Factory(), left),
                                    MakeSheet(*part.Factory(), right, beyondTheGap));
  for (const auto& [undeformed, pieces] : {std::pair{true, 0}, {false, 2}}) {
    QRVSmHole3DRunContext context;
    context.factory = part.Factory();
    context.configuration = configuration.Get();
    context.thickness = 2;
    context.noDeformation = undeformed;
    QRVBody_var input(sheets.solid);
    QRVBody_var shape;
    std::unique_ptr<QRVKBWJournalList> journal;
    const HRESULT code = QRVSmHole3DLimits::BuildOperatorForShape(hole, context, input, profile, {41, 25, 0},
                                                                  QRVMathDirection(0, 0, 1), shape, journal);
    if (undeformed) {
      EXPECT_EQ(KeyOf(code), "QRVSmHole3DError_ERR_0013");
      EXPECT_FALSE(shape);
    } else {
      ASSERT_EQ(code, S_OK);
      ASSERT_TRUE(shape);
      EXPECT_EQ(shape->GetDomainCount(), pieces);
    }
  }
}

}  // namespace
