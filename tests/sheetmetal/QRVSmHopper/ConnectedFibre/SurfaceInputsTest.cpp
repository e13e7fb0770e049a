// The inputs of a surface hopper after a plate 100 x 60 x 2 (t 2, R 4, K 0.4): the surface is the quarter
// cylinder of radius 50 about the z axis, 200 <= z <= 300, clear of the plate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

class SurfaceInputs : public testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    part.Update();
    hopper = QRVISmHopper_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
    ASSERT_TRUE(hopper);
    ASSERT_EQ(hopper->SetSurfacicHopperType(0), S_OK);
    ASSERT_EQ(hopper->SetNeutralFiber(0), S_OK);
    Profile arc(*part.Host().Factory(), {50, 0, 200});
    arc.ArcTo({0, 0, 200}, {0, 50, 200});
    surface = QRVIJWDFactory_var(part.Host().Container())
                  ->CreateDatum(Sweep(*part.Host().Factory(), arc.Body(), {0, 0, 200}, {0, 0, 300}));
    surface->Update();
    ASSERT_EQ(hopper->SetSurface(surface), S_OK);
    ASSERT_EQ(
        hopper->SetInvariantPoint(QRVIJWDFactory_var(part.Host().Container())->CreatePoint({50, 0, 200})),
        S_OK);
  }
  // The plate's bottom edge on x = 100, as a feature of its own.
  QRVISpecObject_var PlateEdge() const {
    const QRVISpecObject_var result = QRVStorage(part.Wall(), QRVFoldedView, "result");
    for (QRVCell* cell : QRVStoredBody(result)->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint a = edge->GetPointAt(1), b = edge->GetPointAt(-1);
      if (std::abs(a.GetX() - 100) < 1e-6 && std::abs(b.GetX() - 100) < 1e-6 && std::abs(a.GetZ()) < 1e-6 &&
          std::abs(b.GetZ()) < 1e-6)
        return QRVIFeaturize_var(QRVBRepDecode(cell, result).Get())->Featurize();
    }
    return {};
  }

  SheetPart part = Plate({100, 60, 2});
  QRVISmHopper_var hopper;
  QRVISpecObject_var surface;
};

// A reference edge picked on the plate is lost once the plate is redrawn without it: the update names the
// lost edge as the sick input, with the reason the selection gave.
TEST_F(SurfaceInputs, ALostReferenceEdgeIsTheSickInputOfTheUpdateError) {
  const QRVISpecObject_var edge = PlateEdge();
  ASSERT_TRUE(edge);
  ASSERT_EQ(hopper->SetReferenceEdge(edge), S_OK);
  // The corner (100, 60) moved onto (100, 0): the side at x = 100 shrinks to nothing.
  part.Profile()->OpenEdition();
  for (const QRVI2DElement_var& element : part.Profile()->GetElements())
    if (element->GetKind() == QRV2DKind::Point && element->GetStartPoint().DistanceTo({100, 60}) < 1e-6)
      element->SetPointData({100, 0});
  part.Profile()->CloseEdition();
  part.Wall()->SetUpToDate(0);
  const std::string message = part.Host().Update();
  EXPECT_NE(message.find("QRVSystemError_ERR_4020"), std::string::npos) << message;
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(hopper.Get())->GetUpdateError();
  ASSERT_TRUE(error);
  EXPECT_GT(error->SearchSickFeature(edge.Get()), 0) << "the lost edge is named";
}

}  // namespace
