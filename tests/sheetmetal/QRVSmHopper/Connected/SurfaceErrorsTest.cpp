// What a user meets with a surface after a plate 100 x 60 x 2 (t 2, R 4, K 0.4): each faulty surface says
// why, leaves the plate as it was in both views, and updates once mended. The mended surface is the quarter
// turn of radius 20 that continues the plate's bottom skin past x = 100, down to (120, y, -20), or, for a
// separate sheet, the quarter cylinder of radius 50 beside the plate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "HopperWalls.h"
#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

const double Plate = 12000;
const double JoinedFolded = Plate + std::numbers::pi / 4 * (22 * 22 - 20 * 20) * 60;  // 15958.407
const double JoinedFlat = (100 + std::numbers::pi / 2 * 20.8) * 60 * 2;               // 15920.708
const double SeparateFolded = Plate + std::numbers::pi / 4 * (52 * 52 - 50 * 50) * 100;
const double SeparateFlat = Plate + std::numbers::pi / 2 * 50.8 * 100 * 2;

class SurfaceAfterAPlate : public testing::Test {
 public:
  void SetUp() override {
    QRVSheetMetal::SetActive("QRVZLPConnectedHopper", true);
    part.WithRadius(4).WithKFactor(0.4);
    part.Update();
  }
  void TearDown() override { QRVSheetMetal::SetActive("QRVZLPConnectedHopper", false); }

  QRVGeoFactory& Factory() const { return *part.Host().Factory(); }
  QRVISpecObject_var Datum(QRVBody* body) const { return SurfaceDatum(part, body); }
  // The drawing in the plane y = 0 from the start, swept along y over the plate's width.
  QRVBody* Swept(const QRVMathPoint& start, const std::function<void(Profile&)>& drawing) const {
    Profile profile(Factory(), start);
    drawing(profile);
    return Sweep(Factory(), profile.Body(), {0, 0, 0}, {0, 60, 0});
  }
  QRVBody* Turn(double from = 100) const {
    return Swept({from, 0, 0}, [from](Profile& p) { p.ArcTo({from, 0, -20}, {from + 20, 0, -20}); });
  }
  // The quarter cylinder of radius 50 about the z axis, 200 <= z <= 300, clear of the plate.
  QRVBody* QuarterCylinder() const {
    Profile arc(Factory(), {50, 0, 200});
    arc.ArcTo({0, 0, 200}, {0, 50, 200});
    return Sweep(Factory(), arc.Body(), {0, 0, 200}, {0, 0, 300});
  }
  // The edge of the datum's body that the test picks, as a feature of its own.
  static QRVISpecObject_var EdgeFeature(const QRVISpecObject_var& datum,
                                        bool (*picks)(const QRVMathPoint&, const QRVMathPoint&)) {
    for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(1))
      if (picks(static_cast<QRVEdge*>(cell)->GetPointAt(1), static_cast<QRVEdge*>(cell)->GetPointAt(-1)))
        return QRVIFeaturize_var(QRVBRepDecode(cell, datum.Get()).Get())
            ->Featurize(MfSelectingFeatureSupport);
    return {};
  }
  static bool Straight(const QRVMathPoint& a, const QRVMathPoint& b) {
    return std::abs(a.GetX() - 50) < 1e-6 && std::abs(a.GetY()) < 1e-6 && std::abs(b.GetX() - 50) < 1e-6 &&
           std::abs(b.GetY()) < 1e-6;
  }
  static bool Circular(const QRVMathPoint& a, const QRVMathPoint& b) {
    return std::abs(a.GetZ() - 200) < 1e-6 && std::abs(b.GetZ() - 200) < 1e-6 && a.DistanceTo(b) > 1;
  }

  QRVISmFreeFormSurface_var FreeForm() {
    if (!freeForm)
      freeForm = QRVISmFreeFormSurface_var(
          QRVIZLP_Factory_var(part.Host().Container())->CreateFreeFormSurface(part.Host().Part()).Get());
    return freeForm;
  }
  QRVISmHopper_var Hopper() {
    if (!hopper) {
      hopper = NewHopper(part);
      hopper->SetSurfacicHopperType(1);
      hopper->SetNeutralFiber(0);
    }
    return hopper;
  }
  // A separate sheet on the quarter cylinder, fixed on the edge that the test picks.
  void SeparateSheet(bool (*picks)(const QRVMathPoint&, const QRVMathPoint&)) {
    const QRVISpecObject_var datum = Datum(QuarterCylinder());
    ASSERT_EQ(FreeForm()->SetSurface(datum), S_OK);
    ASSERT_EQ(FreeForm()->SetSurfacicHopperType(2), S_OK);
    FreeForm()->RemoveFixedEdge(1);
    const QRVISpecObject_var edge = EdgeFeature(datum, picks);
    ASSERT_TRUE(edge);
    ASSERT_EQ(FreeForm()->AddFixedEdge(edge), S_OK);
  }

  void ExpectPlateIntact() const { ExpectWallIntact(part, Plate); }

  SheetPart part = ::Plate({100, 60, 2});
  QRVISmFreeFormSurface_var freeForm;
  QRVISmHopper_var hopper;
};

struct Fault {
  const char* name;
  const char* key;
  std::function<void(SurfaceAfterAPlate&)> faulty, mended;
  int lumps;
  double folded, flat;
};

class Faulty : public SurfaceAfterAPlate, public testing::WithParamInterface<Fault> {};

TEST_P(Faulty, SaysWhyKeepsThePlateAndUpdatesOnceMended) {
  const Fault& fault = GetParam();
  fault.faulty(*this);
  const std::string message = part.Host().Update();
  EXPECT_NE(message.find(fault.key), std::string::npos) << message;
  ExpectPlateIntact();

  fault.mended(*this);
  EXPECT_EQ(part.Host().Update(), "");
  ExpectPlateIntact();
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), fault.lumps);
  EXPECT_EQ(flat->GetDomainCount(), fault.lumps);
  EXPECT_VOLUME(folded, fault.folded);
  EXPECT_VOLUME(flat, fault.flat);
}

void JoinedTurn(SurfaceAfterAPlate& t) { t.FreeForm()->SetSurface(t.Datum(t.Turn())); }

INSTANTIATE_TEST_SUITE_P(
    Surfaces, Faulty,
    testing::Values(
        // The far corner of the hopper's turn half a millimetre off the ends of its edges.
        Fault{"HopperWithAGap", "QRVBendoraInputError_ERR_Hopper_FD_0607",
              [](SurfaceAfterAPlate& t) {
                QRVBody* turn = t.Turn();
                for (QRVCell* cell : turn->GetAllCells(0))
                  if (auto* v = static_cast<QRVVertex*>(cell);
                      v->GetMathPoint().DistanceTo({120, 60, -20}) < 1e-6)
                    v->SetPoint(*t.Factory().CreateMacroPoint({120, 60.5, -20}));
                t.Hopper()->SetSurface(t.Datum(turn));
              },
              [](SurfaceAfterAPlate& t) { t.Hopper()->SetSurface(t.Datum(t.Turn())); }, 1, JoinedFolded,
              JoinedFlat},
        // Flat for 10, then down at 45 degrees: a crease at x = 110.
        Fault{"Creased", "QRVBendoraInputError_ERR_FreeFormSurface_FD_1001",
              [](SurfaceAfterAPlate& t) {
                t.FreeForm()->SetSurface(t.Datum(
                    t.Swept({100, 0, 0}, [](Profile& p) { p.LineTo({110, 0, 0}).LineTo({120, 0, -10}); })));
              },
              JoinedTurn, 1, JoinedFolded, JoinedFlat},
        Fault{"AwayFromTheSheet", "QRVBendoraInputError_ERR_FreeFormSurface_FD_1003",
              [](SurfaceAfterAPlate& t) { t.FreeForm()->SetSurface(t.Datum(t.Turn(150))); }, JoinedTurn, 1,
              JoinedFolded, JoinedFlat},
        Fault{"MaterialTurnedOver", "QRVBendoraInputError_ERR_FreeFormSurface_FD_1004",
              [](SurfaceAfterAPlate& t) {
                t.FreeForm()->SetHopperType(1);
                JoinedTurn(t);
              },
              [](SurfaceAfterAPlate& t) { t.FreeForm()->SetHopperType(0); }, 1, JoinedFolded, JoinedFlat},
        Fault{"AtAnAngle", "QRVBendoraInputError_ERR_FreeFormSurface_FD_1005",
              [](SurfaceAfterAPlate& t) {
                t.FreeForm()->SetSurface(
                    t.Datum(t.Swept({100, 0, 0}, [](Profile& p) { p.LineTo({120, 0, -20}); })));
              },
              JoinedTurn, 1, JoinedFolded, JoinedFlat},
        // A separate sheet fixed on its circular edge, across the surface: it cannot lie flat there.
        Fault{"FixedAcrossTheSurface", "QRVBendoraInputError_ERR_FreeFormSurface_FP_1002",
              [](SurfaceAfterAPlate& t) { t.SeparateSheet(SurfaceAfterAPlate::Circular); },
              [](SurfaceAfterAPlate& t) { t.SeparateSheet(SurfaceAfterAPlate::Straight); }, 2, SeparateFolded,
              SeparateFlat}),
    [](const auto& info) { return std::string(info.param.name); });

// In the build diagnosis mode the flat build of a joined surface leaves the shell it unrolled, the edge it
// kept at the plate with the plate's map, and the plane it laid the shell on, the neutral plane z = 0.8.
TEST_F(SurfaceAfterAPlate, TheDiagnosisOfAJoinedSurfaceKeepsWhatItUnrolledAndWhere) {
  const bool was = IsDiagnosisModeOn();
  SetDiagnosisModeOn(true);
  JoinedTurn(*this);
  EXPECT_EQ(part.Host().Update(), "");
  SetDiagnosisModeOn(was);
  QRVGmoBuildDiagnosisData* data = nullptr;
  ASSERT_EQ(QRVIJWDBuildDiagnosis_var(FreeForm().Get())->GetDiagnosisData(data), S_OK);
  auto* record = dynamic_cast<QRVSmHopperDiagnosisData*>(data);
  ASSERT_TRUE(record);
  QRVBody_var unrolled;
  record->GetBodyToUnfold(unrolled);
  EXPECT_TRUE(unrolled);
  QRVListPtrQRVCell anchors;
  QRVListPtrQRVIMapTransformation maps;
  record->GetCellsImages(anchors, maps);
  EXPECT_EQ(anchors.Size(), 1);
  EXPECT_EQ(maps.Size(), anchors.Size());
  QRVMathPlane plane;
  record->GetTargetPlane(plane);
  EXPECT_NEAR(std::abs(plane.GetNormal().GetZ()), 1, 1e-9);
  EXPECT_NEAR(plane.DistanceTo({50, 30, 0.8}), 0, 1e-9);
}

}  // namespace
