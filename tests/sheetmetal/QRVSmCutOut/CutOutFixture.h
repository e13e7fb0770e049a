// Cut-outs in a plate 100 x 60 x 2, made through the feature factory as a host command makes them and
// built by the update engine in both views; and the skins of that plate for the cut-out's shape operators.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVHybSplit.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIVisualization.h"
#include "QRVIZLPCutOut.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopLimits.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double PlateVolume = 100 * 60 * 2;

class CutOut : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // A sketch on the plane z = height, parallel to the plate, whose normal is +z or -z.
  QRVISpecObject_var Sketch(const SheetPart::Drawing& drawing, double height = 0,
                            bool flipped = false) const {
    const QRVMathVector v = flipped ? QRVMathVector(0, -1, 0) : QRVMathVector(0, 1, 0);
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, {1, 0, 0}, v);
    sketch->OpenEdition();
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  static SheetPart::Drawing Rectangle(double x, double y, double width, double height,
                                      bool clockwise = false) {
    return [=](QRVI2DWFFactory& draw) {
      if (clockwise)
        DrawPolygon(draw, {{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}});
      else
        DrawPolygon(draw, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    };
  }
  QRVICutOut_var AddCutOut(const QRVISpecObject_var& profile) {
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    if (!cutOut) return cutOut;
    EXPECT_EQ(cutOut->SetProfile(profile), S_OK);
    EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    return cutOut;
  }
  void ExpectBothViews(double volume) const {
    ExpectSoundSheet(part);
    EXPECT_VOLUME(part.Folded(), volume);
    EXPECT_VOLUME(part.Flat(), volume);
  }
};

inline constexpr double SkinArea = 100 * 60;
inline constexpr double AreaTolerance = 1e-3;

inline std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : std::string("no error");
}

// The solid plate and its two skins, for the operators that cut them, and what a split of a skin by the
// shapes they make keeps.
class CutOutSkins : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData data{configuration.Get(), &journal};
  Sheet sheet = MakeSheet(*factory, SheetShape{});

  double Area(QRVBody* body) const {
    QRVTopData local(configuration.Get(), nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &local, body));
    mass->Run();
    return mass->GetArea();
  }
  // The area of the skin that the split by the shape keeps on the side of the mode.
  double KeptArea(QRVBody* skin, QRVBody* shape, int mode) const {
    QRVTopData local(configuration.Get(), nullptr);
    const std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitShell(factory.Get(), &local, skin, shape, mode));
    EXPECT_EQ(split->Run(), 0);
    return split->GetResult() ? Area(split->GetResult()) : 0;
  }
  // Both limits at an offset from the profile: 0 and 0 lays the profile down.
  template <class Op>
  static void Offsets(Op& op, double start, double end) {
    op.SetLimit(QrvStartLimit, QrvLimOffsetFromProfile, start, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
    op.SetLimit(QrvEndLimit, QrvLimOffsetFromProfile, end, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
  }
};
