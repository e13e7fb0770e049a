// The corner of two flanges: a wall of 100 x 60 x 2 (0 <= x <= 100, 0 <= y <= 60), R = 4, with a flange
// A of leg 20 bent up 90 degrees on its edge x = 100 and a flange B on its edge y = 60, so that the two
// bends meet at the corner (100, 60). Flat, each bend zone is (R + K t) pi / 2 = 7.541440 wide with the
// standard K factor, its half a = 3.770720, and the corner square beyond (100, 60) is empty; folded, a
// strip of a zone grows by the factor f = (R + t / 2) / (R + K t) = 1.041443.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"
#include "StockParts.h"

// The part with both flanges, updated.
inline SheetPart MakeTwoFlangeCorner() {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {100, 30, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {50, 60, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

// One such part for the whole suite, and what the tests measure on its views.
class TwoFlangeCornerSuite : public SuitePartTest<MakeTwoFlangeCorner> {
 protected:
  static constexpr double t = 2;
  static constexpr double zone = 7.541440;
  static constexpr double halfZone = 3.770720;
  static constexpr double growth = 1.041443;

  static SheetPart& Part() { return SuitePart(); }
  static QRVGeoFactory* Factory() { return Part().Folded()->GetFactory(); }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  // The skin of one side of a view's sheet (1 bottom, -1 top), made of the sheet's own faces.
  QRVBody* SkinOf(QRVBody* solid, int side) const {
    QRVKBWJournalList journal(configuration);
    QRVTopData data(configuration, &journal);
    QRVBody* skin = nullptr;
    double first = 0, second = 0;
    EXPECT_EQ(QRVSmExtractTools::Extract2DBody(solid, Factory(), side, t, data, skin, first, second), S_OK);
    return skin;
  }

  // The z of the flat top skin.
  static double FlatTop() {
    QRVMathBox box;
    Part().Flat()->GetBoundingBox(box);
    return box.GetHigh().GetZ();
  }

  static double Volume(QRVBody* body) {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(Factory(), &quiet, body));
    mass->Run();
    return mass->GetVolume();
  }

  // The map of a sheet face, which it carries itself or through the face linked to it, and that carrier.
  static QRVIMapTransformation* MapOf(QRVFace* face, QRVFace*& carrier) {
    QRVListPtrQRVIMapTransformation maps;
    carrier = face;
    QRVCreateMapContainer(Factory())->GetMapObjects(face, maps);
    if (maps.IsEmpty()) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      carrier = linked;
      if (linked) QRVCreateMapContainer(Factory())->GetMapObjects(linked, maps);
    }
    return maps.IsEmpty() ? nullptr : maps[1];
  }
  static QRVIMapTransformation* MapOf(QRVFace* face) {
    QRVFace* carrier = nullptr;
    return MapOf(face, carrier);
  }
};
