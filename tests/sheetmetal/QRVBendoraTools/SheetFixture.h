// Sheets for the tests of the sheet-body tools: a plate made as a host command would make one, by
// extruding a rectangular skin, and the reading back of a saved factory.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

class SheetTest : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVTopData quiet{nullptr, nullptr};

  template <class Operator>
  static QRVBody* Run(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }

  // The skin 0 <= x <= length, 0 <= y <= width on z = 0, with the oriented normal +z.
  QRVBody* Skin(double length, double width) {
    const QRVSurLimits limits(0, length, 0, width);
    return Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  }
  // That skin extruded by the thickness along +z: its bottom face is z = 0 and its top face z = t.
  QRVBody* Plate(double length, double width, double thickness) {
    return Run(QRVCreateTopPrism(factory.Get(), &quiet, Skin(length, width), {0, 0, 1}, 0, thickness));
  }

  // The face of the body whose box is nearest the point.
  static QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point) {
    QRVFace* nearest = nullptr;
    double best = QRVMathInfinite;
    for (QRVCell* cell : body.GetAllCells(2)) {
      const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
      if (distance < best) best = distance, nearest = static_cast<QRVFace*>(cell);
    }
    return nearest;
  }

  // The factory saved and read back into a new one.
  QRVGeoFactory_var Reloaded() const {
    QRVKBWStream stream;
    EXPECT_EQ(factory->Save(stream), S_OK);
    QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
    QRVKBWStream reader(stream.GetBytes());
    EXPECT_EQ(loaded->Load(reader), S_OK);
    return loaded;
  }
  // The object of the same tag in another factory.
  template <class T>
  static T* Same(const QRVGeoFactory_var& other, const QRVGeometry* object) {
    return dynamic_cast<T*>(other->FindObjectFromTag(object->GetPersistentTag()));
  }
};
