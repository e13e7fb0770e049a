// Corner reliefs on the part P: a wall of 100 x 60 with a flange of leg 20 on its edge x = 100 (A) and
// one on its edge y = 60 (B), t = 2, R = 4 and the standard K, built by the update engine in both views.
//
// Figures are computed from the dimensions. The flat bend zone is B = (R + K t) pi / 2 and a = B / 2;
// a strip of a zone of width s maps to the angle s / (R + K t) and is cut radially between R and R + t,
// so an area Z of a zone weighs f = (R + t / 2) / (R + K t) times as much folded as flat.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "QRVICkeParm.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

struct PartP {
  double t = 2, r = 4, k = 0;
  double Zone() const { return (r + k * t) * std::numbers::pi / 2; }
  double HalfZone() const { return Zone() / 2; }
  double F() const { return (r + t / 2) / (r + k * t); }
  // The sheet: the wall, two zones and two legs; folded, the zones weigh f times their flat area.
  double Flat() const { return t * (100 * 60 + Zone() * (60 + 100) + 20 * (60 + 100)); }
  double Folded() const { return t * (100 * 60 + F() * Zone() * (60 + 100) + 20 * (60 + 100)); }
  // What a relief that takes the area w of the wall, z of each zone and l of each leg removes.
  double RemovedFlat(double w, double z, double l) const { return t * (w + 2 * z + 2 * l); }
  double RemovedFolded(double w, double z, double l) const { return t * (w + 2 * F() * z + 2 * l); }
};

// The figures of a circle of radius rho centred where the bend axes cross, a from the wall's edges: the
// share of the wall and of each leg, W = L, and that of each zone, Z.
struct CrossingCircle {
  double w, z;
};
inline CrossingCircle AtTheCrossing(double rho, double a) {
  const double h = std::sqrt(rho * rho - a * a);
  const double w = rho * rho * (std::numbers::pi / 4 - std::asin(a / rho)) - a * (h - a);
  const double z = a * h + rho * rho * std::asin(a / rho) - 2 * a * a;
  return {w, z};
}

class ReliefOnPartP : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var flangeA, flangeB;
  PartP p;

  // A corner relief with the factory's defaults on the supports, defined in the flat pattern.
  QRVISmCornerRelief_var AddRelief(const QRVISpecObject_var& first, const QRVISpecObject_var& second) {
    const QRVISpecObject_var feature =
        QRVIZLP_Factory_var(part.Host().Container())->CreateCornerRelief(part.Host().Part());
    const QRVISmCornerRelief_var relief(feature.Get());
    EXPECT_TRUE(relief) << "the factory made no corner relief";
    if (!relief) return relief;
    EXPECT_EQ(relief->AddSupport(first), S_OK);
    EXPECT_EQ(relief->AddSupport(second), S_OK);
    QRVISpecObject_var profile;
    EXPECT_EQ(relief->GetReliefProfile(profile), S_OK);
    if (const QRVISmReliefProfile_Predefined_var predefined(profile.Get()); predefined) {
      QRVListValQRVISpecObject_var supports;
      supports.Append(first);
      supports.Append(second);
      EXPECT_EQ(predefined->SetSupports(supports), S_OK);
    }
    EXPECT_EQ(relief->ApplyDefinitionView(), S_OK);
    return relief;
  }
  // The relief's profile becomes a user profile of the sketch, with the orientation.
  void UseSketch(const QRVISmCornerRelief_var& relief, const QRVISpecObject_var& sketch, int orientation) {
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())
                  ->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), part.Host().Part()),
              S_OK);
    QRVISpecObject_var profile;
    ASSERT_EQ(relief->GetReliefProfile(profile), S_OK);
    const QRVISmReliefProfile_User_var user(profile.Get());
    ASSERT_TRUE(user);
    ASSERT_EQ(user->SetSketch(sketch), S_OK);
    ASSERT_EQ(relief->SetOrientation(orientation), S_OK);
    ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
  }
  // A sketch of one point on the flat plane z = 0.
  QRVISpecObject_var PointAt(const QRVMathPoint2D& at) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  static QRVISmReliefProfile_Predefined_var PredefinedOf(const QRVISmCornerRelief_var& relief) {
    QRVISpecObject_var profile;
    relief->GetReliefProfile(profile);
    return QRVISmReliefProfile_Predefined_var(profile.Get());
  }
  // The circle's centre given by a point of the flat plane.
  static void CentreAt(const QRVISmCornerRelief_var& relief, const QRVISpecObject_var& point) {
    const QRVISmReliefProfile_Predefined_var predefined = PredefinedOf(relief);
    ASSERT_TRUE(predefined);
    QRVListValQRVISpecObject_var positions;
    positions.Append(point);
    ASSERT_EQ(predefined->SetPositionsSpecs(positions), S_OK);
    predefined->SetPositionMode(1);
  }
  static void SetRadius(const QRVISmCornerRelief_var& relief, double radius) {
    QRVListValQRVISpecObject_var dimensions;
    ASSERT_EQ(PredefinedOf(relief)->GetDimensions(dimensions), S_OK);
    ASSERT_EQ(dimensions.Size(), 1);
    const QRVIParmAsStored_var stored(dimensions[1].Get());
    ASSERT_TRUE(stored);
    stored->ValuateStored(radius);
  }

  // The volumes of both views, each a sound sheet of one lump.
  // The measured figures are recorded under the label, for the test report.
  void ExpectVolumes(double flat, double folded, const std::string& label = "") {
    ExpectSoundSheet(part);
    ASSERT_TRUE(part.Flat() && part.Folded());
    EXPECT_EQ(part.Flat()->GetCellCount(3) > 0 ? LumpsOf(*part.Flat()) : 0, 1);
    EXPECT_EQ(part.Folded()->GetCellCount(3) > 0 ? LumpsOf(*part.Folded()) : 0, 1);
    RecordProperty(label + "flat", std::to_string(QRVBodyVolume(*part.Flat())));
    RecordProperty(label + "folded", std::to_string(QRVBodyVolume(*part.Folded())));
    EXPECT_NEAR(QRVBodyVolume(*part.Flat()), flat, 5e-4);
    EXPECT_NEAR(QRVBodyVolume(*part.Folded()), folded, 5e-4);
  }
  static int LumpsOf(const QRVBody& body) { return body.GetDomainCount(); }

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flangeA = part.Flange({.edge = {100, 30, 0}, .leg = 20});
    ASSERT_TRUE(flangeA);
    ASSERT_EQ(part.Update(), "");
    flangeB = part.Flange({.edge = {50, 60, 0}, .leg = 20});
    ASSERT_TRUE(flangeB);
    ASSERT_EQ(part.Update(), "");
  }
};
