// Corner reliefs on the part P (a wall of 100 x 60, t = 2, R = 4, a flange of leg 20 on its edge x = 100
// and one on its edge y = 60), for the behaviours that the host asks of them as features.
//
// Surfacic flanges come from beside the library; the one here is a feature type of the test that
// answers their services and records what it was told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVISketch.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmWuqFlangeSurfServices.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"

// What the surfacic flanges were told, in order: "+" and its name for an added relief, "-" for a
// removed one.
inline std::vector<std::string>& SurfacicNotices() {
  static std::vector<std::string> notices;
  return notices;
}

class ReliefBehaviours : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var flangeA, flangeB;

  void SetUp() override {
    SurfacicNotices().clear();
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flangeA = part.Flange({.edge = {100, 30, 0}, .leg = 20});
    ASSERT_TRUE(flangeA);
    ASSERT_EQ(part.Update(), "");
    flangeB = part.Flange({.edge = {50, 60, 0}, .leg = 20});
    ASSERT_TRUE(flangeB);
    ASSERT_EQ(part.Update(), "");
  }

  // A corner relief with the factory's defaults on the two supports, not yet updated.
  QRVISmCornerRelief_var AddRelief(const QRVISpecObject_var& first, const QRVISpecObject_var& second) {
    const QRVISpecObject_var feature =
        QRVIZLP_Factory_var(part.Host().Container())->CreateCornerRelief(part.Host().Part());
    const QRVISmCornerRelief_var relief(feature.Get());
    EXPECT_TRUE(relief);
    if (!relief) return relief;
    EXPECT_EQ(relief->AddSupport(first), S_OK);
    EXPECT_EQ(relief->AddSupport(second), S_OK);
    if (const QRVISmReliefProfile_Predefined_var predefined = PredefinedOf(relief); predefined) {
      QRVListValQRVISpecObject_var supports;
      supports.Append(first);
      supports.Append(second);
      EXPECT_EQ(predefined->SetSupports(supports), S_OK);
    }
    EXPECT_EQ(relief->ApplyDefinitionView(), S_OK);
    return relief;
  }
  QRVISmCornerRelief_var AddReliefOnAB() { return AddRelief(flangeA, flangeB); }

  static QRVISpecObject_var ProfileOf(const QRVISmCornerRelief_var& relief) {
    QRVISpecObject_var profile;
    relief->GetReliefProfile(profile);
    return profile;
  }
  static QRVISmReliefProfile_Predefined_var PredefinedOf(const QRVISmCornerRelief_var& relief) {
    return QRVISmReliefProfile_Predefined_var(ProfileOf(relief).Get());
  }

  // A sketch of one point, or of the given points, on the flat plane z = 0.
  QRVISpecObject_var PointsAt(std::initializer_list<QRVMathPoint2D> points) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    for (const QRVMathPoint2D& at : points) QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    sketch->CloseEdition();
    const QRVISpecObject_var feature(sketch.Get());
    feature->Update();
    return feature;
  }
  static void CentreAt(const QRVISmCornerRelief_var& relief, const QRVISpecObject_var& point) {
    QRVListValQRVISpecObject_var positions;
    positions.Append(point);
    ASSERT_EQ(PredefinedOf(relief)->SetPositionsSpecs(positions), S_OK);
    PredefinedOf(relief)->SetPositionMode(1);
  }
  static void Options(const QRVISmCornerRelief_var& relief, std::initializer_list<int> values) {
    QRVRawCollint options;
    for (int value : values) options.Append(value);
    ASSERT_EQ(relief->SetSupportsOptions(options), S_OK);
  }

  // A new surfacic flange of the test, named, with its corner-relief flag.
  QRVISpecObject_var SurfacicFlange(const char* name, int flag = 0) const;
};
