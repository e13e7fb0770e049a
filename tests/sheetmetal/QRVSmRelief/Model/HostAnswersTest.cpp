// What the host answers for the reliefs: a sketch gives the body of its last update as a part-design
// sketch, and a face selection, unlike an edge selection, answers as a relimited surface.
#include <gtest/gtest.h>

#include "CornerReliefFixture.h"
#include "QRVBody.h"
#include "QRVISketch.h"
#include "QRVSelections.h"

namespace {

class HostAnswers : public CornerReliefTest {};

TEST_F(HostAnswers, ASketchGivesItsBodyAsAPartDesignSketch) {
  const QRVISpecObject_var twoPoints = Part().Sketch([](QRVI2DWFFactory& draw) {
    draw.CreatePoint({100, 60});
    draw.CreatePoint({0, 0});
  });
  // Building one interface handle from another object's pointer asks that object for the
  // interface; the handle is empty when it does not answer, which the wall check at the end relies
  // on.
  const QRVIPrtSketch_var sketch(twoPoints.Get());
  ASSERT_TRUE(sketch);
  const QRVBody_var body = sketch->GetBody();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetAllCells(0).Size(), 2);
  // Compares pointers, not geometry: an equal copy of the body would fail here.
  EXPECT_EQ(body.Get(), QRVIGeometricalElement_var(twoPoints.Get())->GetBodyResult()) << "the sketch's own";

  // A closed square of side 6, from 97 to 103 and from 57 to 63: its four edges stay a wire, so
  // the highest dimension is 1 and no face fills it.
  const QRVISpecObject_var square = Part().Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}}); });
  const QRVBody_var wire = QRVIPrtSketch_var(square.Get())->GetBody();
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetHighestDimension(), 1);
  EXPECT_EQ(wire->GetAllCells(1).Size(), 4);

  // Made straight from the factory and queried with no update in between.
  const QRVISketch_var fresh =
      QRVISketchFactory_var(Part().Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_FALSE(QRVIPrtSketch_var(fresh.Get())->GetBody()) << "no body before its first update";
  EXPECT_FALSE(QRVIPrtSketch_var(Wall().Get())) << "a wall is no sketch";
}

TEST_F(HostAnswers, AFaceSelectionAnswersAsARelimitedSurface) {
  // The wall's top face on B's folded result.
  const QRVISpecObject_var result = QRVStorage(FlangeB(), QRVFoldedView, "result");
  QRVBody* body = QRVStoredBody(result);
  ASSERT_TRUE(body);
  QRVCell* top = nullptr;
  // The point has z = 2, so a face lying at z = 0 fails the box test; the last face that matches
  // is kept.
  for (QRVCell* cell : body->GetAllCells(2))
    if (cell->GetBoundingBox().IsContaining(QRVMathPoint(50, 30, 2), 1e-6)) top = cell;
  ASSERT_TRUE(top);
  // The cell is decoded against the result whose body it was taken from, then turned into a
  // feature.
  const QRVISpecObject_var face = QRVIFeaturize_var(QRVBRepDecode(top, result).Get())->Featurize();
  ASSERT_TRUE(face);
  EXPECT_TRUE(QRVIMfRsur_var(face.Get()));
  EXPECT_TRUE(QRVIRSur_var(face.Get()));
  QRVCell* side = nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (cell->GetBoundingBox().IsContaining(QRVMathPoint(50, 0, 0), 1e-6)) side = cell;
  ASSERT_TRUE(side);
  // Same route as the face, so only the cell's dimension can explain the different answers.
  const QRVISpecObject_var edge = QRVIFeaturize_var(QRVBRepDecode(side, result).Get())->Featurize();
  ASSERT_TRUE(edge);
  EXPECT_FALSE(QRVIMfRsur_var(edge.Get()));
  EXPECT_FALSE(QRVIRSur_var(edge.Get()));
}

}  // namespace
