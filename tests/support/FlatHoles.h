// Holes drilled where the flat pattern shows them, as a user draws them in the flat view.
#pragma once

#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"

// A hole of the diameter after the part's last feature, centred on the points of the sketch, drilled
// through the support; the part is not updated.
inline QRVISpecObject_var HoleOnSketch(SheetPart& part, const QRVISpecObject_var& support,
                                       const QRVISpecObject_var& sketch, double diameter) {
  QRVISpecObject_var feature;
  EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
  const QRVIZLPHole_var hole(feature.Get());
  EXPECT_TRUE(hole);
  if (!hole) return feature;
  QRVListValQRVISpecObject_var points;
  points.Append(sketch);
  EXPECT_EQ(hole->AddPoints(points), S_OK);
  EXPECT_EQ(hole->SetSupport(support), S_OK);
  EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
  return feature;
}

// A hole of the diameter after the part's last feature, its centre the point of a sketch on the plane
// z = at's z, drilled through the support; the part is not updated.
inline QRVISpecObject_var HoleAtPoint(SheetPart& part, const QRVISpecObject_var& support,
                                      const QRVMathPoint& at, double diameter) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())
          ->CreateSketch({0, 0, at.GetZ()}, QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0));
  sketch->OpenEdition();
  QRVI2DWFFactory_var(sketch.Get())->CreatePoint({at.GetX(), at.GetY()});
  sketch->CloseEdition();
  return HoleOnSketch(part, support, QRVISpecObject_var(sketch.Get()), diameter);
}

// A hole of the diameter through the flat pattern's face at the point, that face its support; the part is
// updated in the flat view, then in the folded one.
inline void DrillFlatHole(SheetPart& part, const QRVMathPoint& at, double diameter) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVFace* face = part.FaceAt(QRVFlatView, at);
  ASSERT_TRUE(face);
  const QRVISpecObject_var support =
      QRVIFeaturize_var(QRVBRepDecode(face, QRVStorage(part.Last(), QRVFlatView, "result")).Get())
          ->Featurize();
  ASSERT_TRUE(HoleAtPoint(part, support, at, diameter));
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
}
