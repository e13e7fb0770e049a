// The axes of a flat bend laid on the plate 100 x 50 x 2 (R 4, standard K, fixed point at the origin): an
// axis drawn as a chain of segments, the direction of a line drawn in a sketch, the posed axes of another
// view on the same line, the skin under the axes, an axis that divides nothing, and collinear axes that
// divide the sheet only together, and the same bends with their parameters under the lines of the sketch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "FlatBendFixture.h"
#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"

namespace flatbend {
namespace {

class Posed : public FlatBendPart {
 protected:
  QRVISmFlatBend_var bend;

  void SetUp() override {
    FlatBendPart::SetUp();
    bend = Instantiate();
    ASSERT_TRUE(bend);
  }

  // One sketch with one chain of segments through the points.
  QRVISpecObject_var Chain(const std::vector<QRVMathPoint2D>& points) const {
    return Sketch([&](QRVI2DWFFactory& draw) {
      QRVI2DElement_var previous = draw.CreatePoint(points.front());
      for (size_t i = 1; i < points.size(); ++i) {
        QRVI2DElement_var next = draw.CreatePoint(points[i]);
        draw.CreateLine(previous.Get(), next.Get());
        previous = next;
      }
    });
  }

  static std::vector<QRVI2DElement_var> DrawnLines(const QRVISpecObject_var& sketch) {
    std::vector<QRVI2DElement_var> lines;
    for (const QRVI2DElement_var& element : QRVISketch_var(sketch.Get())->GetElements())
      if (element->GetKind() == QRV2DKind::Line) lines.push_back(element);
    return lines;
  }
};

// A straight axis drawn as two segments is one bend: it is posed on the face it lies on, whatever vertex
// its chain has between its ends. A chain bent by more than 0.001 off its line is refused by name.
TEST_F(Posed, AnAxisDrawnAsAChainIsOneBendOnlyWhenItIsStraight) {
  struct Case {
    double offset;
    const char* key;
  };
  for (const Case& c : {Case{0, ""}, Case{0.0005, ""}, Case{0.002, "QRVBendoraInternalError_ERR_0213"}}) {
    SCOPED_TRACE(c.offset);
    QRVListValQRVISpecObject_var axes;
    bend->GetAxisList(axes);
    if (axes.Size()) {
      ASSERT_EQ(bend->RemoveLineParameters(0), S_OK);
      ASSERT_EQ(bend->RemoveAxis(axes[1], 0), S_OK);
    }
    ASSERT_EQ(bend->SetAxis(Chain({{60, 0}, {60, 25}, {60 + c.offset, 50}}), 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
    Posing posing(bend, part.Host().Factory(), sheet);
    const HRESULT posed = posing.Pose();
    EXPECT_EQ(KeyOf(posed), c.key);
    if (*c.key) {
      EXPECT_TRUE(FAILED(posed));
      continue;
    }
    ASSERT_EQ(posed, S_OK);
    ASSERT_EQ(posing.tools._PosedAxisBodyList.Size(), 1);
    EXPECT_EQ(posing.tools._PosedAxisBodyList[1]->GetAllCells(0).Size(), 3);
    const QRVMathBox box = posing.Box(1);
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
    EXPECT_EQ(posing.tools._AngleList.Size(), 1);
    EXPECT_TRUE(posing.tools._hExtractedShellBody);
  }
}

// Folded, the chain bends the sheet as the one line at x = 60 does: 50 (pi / 2) t^2 (1/2 - K) more than the
// flat plate, which stays 100 x 50 x 2.
TEST_F(Posed, AStraightChainFoldsTheSheetAsOneLine) {
  ASSERT_EQ(bend->SetAxis(Chain({{60, 0}, {60, 25}, {60, 50}}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  ASSERT_EQ(part.Update(), "");
  QRVListValQRVISpecObject_var lines;
  ASSERT_EQ(bend->GetAxisLines(lines), S_OK);
  ASSERT_FALSE(lines.IsEmpty());
  double radius = 0, angle = 0, k = 0;
  int orientation = 0, axisType = 0;
  ASSERT_EQ(bend->GetLineValues(lines[1], radius, angle, k, orientation, axisType), S_OK);
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 + 50 * (std::numbers::pi / 2) * 4 * (0.5 - k));
  ExpectSoundSheet(part);
}

// A line drawn in a sketch gives its start in space and its unit direction; a line of no length gives
// (1, 0, 0).
TEST_F(Posed, ALineDrawnInASketchGivesItsPointAndDirection) {
  const QRVISpecObject_var sketch = Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({60, 10}, {60, 40});
    draw.CreateLine({20, 5}, {50, 45});
    draw.CreateLine({70, 20}, {70, 20});
  });
  const std::vector<QRVI2DElement_var> drawn = DrawnLines(sketch);
  ASSERT_EQ(drawn.size(), 3u);
  const QRVISketch_var owner(sketch.Get());
  struct Case {
    QRVMathVector direction;
  };
  const Case cases[] = {{QRVMathVector(0, 1, 0)}, {QRVMathVector(0.6, 0.8, 0)}, {QRVMathVector(1, 0, 0)}};
  QRVSmFlatBendTools tools;
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    QRVMathDirection direction(0, 0, 1);
    QRVMathPoint point(-1, -1, -1);
    ASSERT_EQ(tools.GetDirection(QRVISpecObject_var(drawn[i].Get()), direction, point), S_OK);
    EXPECT_NEAR(point.DistanceTo(owner->ToSpace(drawn[i]->GetStartPoint())), 0, 1e-9);
    // The sketch lies on the plate, its H along x and its V along y.
    EXPECT_NEAR((QRVMathVector(direction) - cases[i].direction).Norm(), 0, 1e-9);
  }
}

// Outside the view that computes the bends, the posed axes of an axis are those on its line, found by their
// geometry: the same line posed again is another object.
TEST_F(Posed, InTheOtherViewTheAxesOnTheLineOfAnAxisAreFoundByTheirGeometry) {
  ASSERT_EQ(bend->SetAxis(Lines({30, 70}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Posing computing(bend, part.Host().Factory(), sheet), other(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(computing.Pose(), S_OK);
  ASSERT_EQ(other.Pose(), S_OK);
  ASSERT_EQ(computing.tools._PosedAxisBodyList.Size(), 2);
  ASSERT_EQ(other.tools._PosedAxisBodyList.Size(), 2);
  other.tools._IsComputingView = false;
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    QRVListPtrQRVBody same;
    ASSERT_EQ(
        other.tools.GetListOfAxisBodiesOnSameLine(QRVBody_var(computing.tools._PosedAxisBodyList[i]), same),
        S_OK);
    ASSERT_EQ(same.Size(), 1);
    EXPECT_NEAR(same[1]->GetBoundingBox().GetLow().GetX(), computing.Box(i).GetLow().GetX(), 1e-6);
  }
  QRVListPtrQRVBody none;
  EXPECT_EQ(other.tools.GetListOfAxisBodiesOnSameLine(QRVBody_var(), none), E_FAIL);
}

// An extract that finds no skin under the axes is a failure that says so, never a success without skin.
TEST_F(Posed, AnExtractWithoutSkinFailsByName) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.Pose(), S_OK);
  QRVSmFlatBendTools& tools = posing.tools;
  // A side face of the plate, across its thickness, is neither top nor bottom: no face of its kind.
  QRVFace* side = nullptr;
  for (QRVCell* cell : sheet->GetAllCells(2)) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
    if (type == QRVSmNoFaceType) side = static_cast<QRVFace*>(cell);
  }
  ASSERT_NE(side, nullptr);
  tools._hExtractedShellBody = nullptr;
  tools._SupportFaceList.RemoveAll();
  EXPECT_EQ(KeyOf(tools.CreateExtract()), "QRVBendoraInternalError_ERR_0207");
  tools._SupportFaceList.Append(side);
  EXPECT_EQ(KeyOf(tools.CreateExtract()), "QRVBendoraInternalError_ERR_0214");
  EXPECT_FALSE(tools._hExtractedShellBody);
}

// An axis along the border of the sheet lies on a planar face but divides nothing: the flat bend cannot be
// built, in whichever view it is drawn, and the error does not blame the face.
TEST_F(FlatBendPart, AnAxisAlongTheBorderOfTheSheetCannotBeBuilt) {
  for (const int view : {4, 1}) {
    SCOPED_TRACE(view);
    const QRVISmFlatBend_var bend = Instantiate(view);
    ASSERT_TRUE(bend);
    ASSERT_EQ(bend->SetAxis(Line(0), 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(Point(50, 25)), S_OK);
    const std::string error = part.Host().Update();
    EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0214"), std::string::npos) << error;
    LifeCycleObject_var(bend.Get())->remove();
  }
}

// The plate with a square hole of side 10 about (60, 25): the lines x = 60 above and below the hole each
// reach the hole alone and cut nothing off; together they fold the 40 of sheet beside the hole, which adds
// 40 (pi / 2) t^2 (1/2 - K) to the folded volume.
TEST(CollinearAxes, ThatDivideNothingAloneFoldTogetherAcrossAHole) {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    DrawPolygon(draw, {{55, 20}, {65, 20}, {65, 30}, {55, 30}});
  });
  ASSERT_EQ(part.Update(), "");
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Host().Container());
  const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
      "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
      "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container, QRVZLPVueDefinitions(4));
  ASSERT_TRUE(feature);
  ASSERT_EQ(factory.InsertionFeature(container, feature), S_OK);
  const QRVISmFlatBend_var bend(feature.Get());
  ASSERT_EQ(bend->SetAxis(part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({60, 0}, {60, 20});
    draw.CreateLine({60, 30}, {60, 50});
  }),
                          0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(part.Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({0, 0}); })), S_OK);
  ASSERT_EQ(part.Update(), "");
  QRVListValQRVISpecObject_var lines;
  ASSERT_EQ(bend->GetAxisLines(lines), S_OK);
  ASSERT_EQ(lines.Size(), 2);
  double radius = 0, angle = 0, k = 0;
  int orientation = 0, axisType = 0;
  ASSERT_EQ(bend->GetLineValues(lines[1], radius, angle, k, orientation, axisType), S_OK);
  EXPECT_VOLUME(part.Flat(), 10000 - 200);
  EXPECT_VOLUME(part.Folded(), 10000 - 200 + 40 * (std::numbers::pi / 2) * 4 * (0.5 - k));
  ExpectSoundSheet(part);
}

// One line across the square hole lies on the sheet in two pieces: two posed axes, each with the values and
// the tag of the one bend line.
TEST(CollinearAxes, ALineAcrossAHoleIsPosedInTwoPiecesOfOneBendLine) {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    DrawPolygon(draw, {{55, 20}, {65, 20}, {65, 30}, {55, 30}});
  });
  ASSERT_EQ(part.Update(), "");
  QRVBody* sheet = part.Folded();
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Host().Container());
  const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
      "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
      "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container, QRVZLPVueDefinitions(4));
  ASSERT_TRUE(feature);
  ASSERT_EQ(factory.InsertionFeature(container, feature), S_OK);
  const QRVISmFlatBend_var bend(feature.Get());
  ASSERT_EQ(bend->SetAxis(part.Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({60, 0}, {60, 50}); }), 0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(part.Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({0, 0}); })), S_OK);
  QRVListValQRVISpecObject_var lines;
  ASSERT_EQ(bend->GetAxisLines(lines), S_OK);
  ASSERT_EQ(lines.Size(), 1);

  // The update stores the flat bend's configuration, on which its worker poses the axes again.
  ASSERT_EQ(part.Update(), "");
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.Pose(), S_OK) << KeyOf(posing.Pose());
  const QRVSmFlatBendTools& tools = posing.tools;
  ASSERT_EQ(tools._PosedAxisBodyList.Size(), 2);
  double lows[2] = {0, 0};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tools._AxisTagList[i], QRVMfGetDiezele(lines[1].Get()));
    EXPECT_NEAR(tools._AngleList[i], tools._AngleList[1], 1e-12);
    EXPECT_NEAR(tools._RadiusList[i], tools._RadiusList[1], 1e-12);
    EXPECT_NEAR(tools._KFactorList[i], tools._KFactorList[1], 1e-12);
    EXPECT_EQ(tools._OrientationList[i], tools._OrientationList[1]);
    lows[i - 1] = posing.Box(i).GetLow().GetY();
  }
  // One piece below the hole, one above.
  EXPECT_NEAR(std::min(lows[0], lows[1]), 0, 1e-6);
  EXPECT_NEAR(std::max(lows[0], lows[1]), 30, 1e-6);
}

// The plate 100 x 50 x 2, with a square hole of side 10 about (60, 25) or none, and a flat bend made in the
// view given whose axis is one sketch of two lines, each carrying the five parameters of its bend itself:
// radius 4, 90 degrees, K 0.4, orientation 1, axis type 0.
struct SketchLayout {
  bool hole;
  int view;
};
std::string QRVParamText(const SketchLayout& c) {
  return std::string(c.hole ? "AroundAHole" : "OnAPlainPlate") + (c.view == 1 ? "MadeFlat" : "MadeFolded");
}
QRV_PARAM_PRINTER(SketchLayout)
class FlatBendInSketchLayout : public testing::TestWithParam<SketchLayout> {
 protected:
  static constexpr double K = 0.4;
};

TEST_P(FlatBendInSketchLayout, EachLineFoldsTheSheetWithItsOwnParameters) {
  const SketchLayout c = GetParam();
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    if (c.hole) DrawPolygon(draw, {{55, 20}, {65, 20}, {65, 30}, {55, 30}});
  });
  ASSERT_EQ(part.Update(), "");
  if (c.view == 1) part.Host().Views()->SetCurrentView("MfUnfoldedView");
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Host().Container());
  const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
      "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
      "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container, QRVZLPVueDefinitions(c.view));
  ASSERT_TRUE(feature);
  ASSERT_EQ(factory.InsertionFeature(container, feature), S_OK);
  const QRVISmFlatBend_var bend(feature.Get());
  const QRVISpecObject_var axis = part.Sketch([&](QRVI2DWFFactory& draw) {
    if (c.hole) {
      draw.CreateLine({60, 0}, {60, 20});
      draw.CreateLine({60, 30}, {60, 50});
    } else {
      draw.CreateLine({30, 0}, {30, 50});
      draw.CreateLine({70, 0}, {70, 50});
    }
  });
  const QRVICkeParmFactory_var parameters(part.Host().Container());
  for (const QRVI2DElement_var& element : QRVISketch_var(axis.Get())->GetElements()) {
    if (element->GetKind() != QRV2DKind::Line) continue;
    const QRVINewDescendants_var under(element.Get());
    for (const QRVICkeParm_var& parameter :
         {parameters->CreateLength("FlatBendRadius", 0.004),
          parameters->CreateAngle("FlatBendAngle", std::numbers::pi / 2),
          parameters->CreateReal("FlatBendKFactor", K), parameters->CreateInteger("FlatBendOrientation", 1),
          parameters->CreateInteger("FlatBendAxisType", 0)})
      under->AddChild(parameter.Get());
  }
  const QRVISpecAttrAccess_var access(bend.Get());
  access->SetSpecObject(access->GetAttrKey("FlatBend_AxisList"), axis.Get(), 0);
  ASSERT_EQ(bend->SetFixedPoint(part.Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({0, 0}); })), S_OK);
  part.Host().Views()->SetCurrentView("MfDefault3DView");
  bool layout = false;
  ASSERT_EQ(bend->AreSketchLinesWithParameters(axis, layout), S_OK);
  ASSERT_TRUE(layout);

  ASSERT_EQ(part.Update(), "");
  // Across the hole the two lines make one bend of the 40 of sheet beside it; without it, two bends of 50.
  const double plate = c.hole ? 10000 - 200 : 10000;
  const double bent = c.hole ? 40 : 2 * 50;
  EXPECT_VOLUME(part.Flat(), plate);
  EXPECT_VOLUME(part.Folded(), plate + bent * (std::numbers::pi / 2) * 4 * (0.5 - K));
  ExpectSoundSheet(part);
}
INSTANTIATE_TEST_SUITE_P(Layouts, FlatBendInSketchLayout,
                         testing::Values(SketchLayout{false, 4}, SketchLayout{true, 4},
                                         SketchLayout{false, 1}, SketchLayout{true, 1}),
                         QRVParamName());

}  // namespace
}  // namespace flatbend
