// The relimitation of a drill's cutting skin by a plate: a bore that ends in a cone, whose apex lies beyond
// the plate or inside it. The cone's face passes its apex, where the kernel's twin of the face has an edge
// of no length that stands for no cell; the relimitation keeps the pieces inside the plate all the same.
// And whatever a step lets out, an operator fails with an error of the host's catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "QRVDomain.h"
#include "QRVTopRevol.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPTopOperator.h"
#include "SheetFixtures.h"
#include "sheet/QRVRelimitByVolume.h"

namespace {

// The skin of the revolution, about (30, 30) along +z, of a bore of radius 4 from z = -0.5 to 1 that then
// narrows to its apex on the axis at 1 + height.
QRVBody* PointedBore(QRVGeoFactory& factory, double height) {
  QRVBody* profile = Polyline(factory, {{34, 30, -0.5}, {34, 30, 1}, {30, 30, 1 + height}});
  const std::unique_ptr<QRVTopRevol> revol(QRVCreateTopRevol(
      &factory, nullptr, profile, QRVMathAxis({30, 30, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0, 360));
  if (revol->Run() != 0 || !revol->GetResult()) return nullptr;
  QRVBody* skin = factory.CreateBody();
  for (QRVDomain* domain : revol->GetResult()->GetDomains()) {
    if (domain->GetDimension() != 3) continue;
    const QRVShell* outer = static_cast<QRVVolume*>(domain->GetCell(1))->GetShells()[1];
    QRVShell* shell = skin->CreateShell();
    for (int k = 1; k <= outer->GetCellCount(); ++k) {
      short sign = 1;
      QRVCell* face = outer->GetCell(k, &sign);
      shell->AddCell(*face, sign);
    }
    skin->AddDomain(*shell);
  }
  skin->Completed();
  return skin;
}

TEST(RelimitPointedBore, KeepsTheBoreAndThePartOfItsPointInsideThePlate) {
  const double pi = QRVPI;
  struct Case {
    const char* name;
    double halfAngle;  // of the point, in degrees
    double inside;     // the area of the skin within 0 <= z <= 2
  };
  // Half angle 59: the point leaves the plate at z = 2 with radius 4 - tan 59, a frustum of slant
  // 1 / cos 59. Half angle 80: the whole cone, apex included, lies inside.
  const double t59 = std::tan(59 * pi / 180), h80 = 4 / std::tan(80 * pi / 180);
  const Case cases[] = {
      {"apex beyond the plate", 59, 8 * pi + pi * (4 + (4 - t59)) / std::cos(59 * pi / 180)},
      {"apex inside the plate", 80, 8 * pi + pi * 4 * std::sqrt(16 + h80 * h80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVGeoFactory factory;
    QRVBody* plate = MakeSheet(factory, {}).solid;
    ASSERT_NE(plate, nullptr);
    QRVBody* skin = PointedBore(factory, 4 / std::tan(c.halfAngle * pi / 180));
    ASSERT_NE(skin, nullptr);
    const std::unique_ptr<QRVRelimitByVolume> relimit(
        QRVCreateRelimitByVolume(&factory, nullptr, skin, plate));
    relimit->SetOption(1);
    ASSERT_TRUE(RunReporting(*relimit));
    QRVBody* inside = relimit->GetResult();
    ASSERT_NE(inside, nullptr);
    EXPECT_NEAR(QRVBodyArea(*inside), c.inside, 1e-6);
    EXPECT_TRUE(QRVIsValidBody(*inside));
    // The wall of the bore from z = 0 to 1 and the cone; the bottom disc lies below the plate.
    for (QRVFace* face : FacesOf(*inside)) {
      EXPECT_TRUE(QRVIsValidFace(*face, 1));
      const double z = face->GetOwnPoint().GetZ();
      if (RadiusOf(*face) > 0) {
        EXPECT_NEAR(RadiusOf(*face), 4, 1e-9);
        EXPECT_TRUE(z > 0 && z < 1) << z;
      } else {
        EXPECT_TRUE(z > 1 && z < 2) << z;
      }
    }
  }
}

// Reads past the end of a list, as a step that meets a case it does not handle would.
class Overreaching : public l_QRVZLPTopOperator {
 public:
  Overreaching(QRVGeoFactory* factory, QRVTopData& topData)
      : l_QRVZLPTopOperator(factory, topData, nullptr) {}

 protected:
  int RunOperator() override { return static_cast<int>(std::vector<int>().at(1)); }
};

TEST(OperatorRun, TurnsAStandardExceptionOfAStepIntoTheOperatorsError) {
  QRVGeoFactory factory;
  QRVTopData topData;
  Overreaching op(&factory, topData);
  try {
    op.Run();
    ADD_FAILURE() << "the run did not fail";
  } catch (const QRVException& thrown) {
    ASSERT_NE(thrown.Error(), nullptr);
    EXPECT_STREQ(thrown.Error()->GetMsgKey(), "QRVSystemError_ERR_3018");
  }
}

}  // namespace
