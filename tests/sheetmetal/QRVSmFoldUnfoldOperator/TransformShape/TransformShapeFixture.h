// The standard bend of the transform-shape operator's tests: a fixed wall 0 <= x <= 40 and a bend of
// inner radius R turning up 90 degrees about the axis x = 0, z = R + t towards a far wall of 30, 50 wide,
// with its cylindrical map (O on the axis, X towards the fixed tangent line, Y along the fixed wall) and
// the inputs that the per-face transformation gives the operator for one skin.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVCell.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

// The run answers 1; otherwise the key of the error it kept.
inline ::testing::AssertionResult Runs(QRVSmFoldUnfoldTransformShapeOperator& op) {
  int answer = 0;
  try {
    answer = op.Run();
  } catch (const QRVException& failure) {
    return ::testing::AssertionFailure() << "the run threw " << failure.what();
  }
  if (answer == 1) return ::testing::AssertionSuccess();
  const QRVError* error = op.GetError();
  return ::testing::AssertionFailure()
         << "the run answered " << answer << " with " << (error ? error->GetMsgKey() : "no error");
}

// Whether the faces of a body can be put on new surfaces yet: the operator's change-surface service
// answers E_NOTIMPL until it is built.
struct StandardBend {
  double thickness = 2;
  double radius = 3;
  double kFactor = 0.4;
  double FlatLength() const { return (radius + kFactor * thickness) * M_PI / 2; }
};

// One skin of the standard sheet and the operator's inputs on it. Skin 0 is the outer (bottom) skin, 1
// the inner (top) one.
class TransformShapeTest : public ::testing::Test {
 protected:
  void Make(const StandardBend& bend = {}, int skin = 0) {
    shape = bend;
    sheet = MakeSheet(*factory, {.first = 40,
                                 .width = 50,
                                 .thickness = bend.thickness,
                                 .angle = M_PI / 2,
                                 .radius = bend.radius,
                                 .second = 30});
    maps = QRVCreateMapContainer(factory.Get());
    map = maps->CreateMapTransformation(QRVMapCylindricType);
    map->SetFrame(QRVMathAxis({0, 0, bend.radius + bend.thickness}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}));
    map->SetAngle(M_PI / 2);
    map->SetFlatLength(bend.FlatLength());
    skinBody = skin == 0 ? sheet.bottom : sheet.top;
    const auto& faces = skin == 0 ? sheet.bottomFaces : sheet.topFaces;
    wall = faces[0];
    bendFace = faces[1];
    farWall = faces[2];
    neutralLength = skin == 0 ? (1 - bend.kFactor) * bend.thickness : bend.kFactor * bend.thickness;
  }

  QRVBody* Oriented(const QRVListPtrQRVCell& cells, QRVBody* within) const {
    QRVSmBody tool(within, nullptr);
    QRVBody* body = nullptr;
    EXPECT_EQ(tool.CreateOrientedBody(cells, body), S_OK);
    return body;
  }
  static QRVEdge* CommonEdge(QRVFace* a, QRVFace* b) {
    const QRVList<QRVCell*> common = QRVCell::GetCommonCells(a, b, 1);
    return common.IsEmpty() ? nullptr : static_cast<QRVEdge*>(common[1]);
  }

  // The operator of the unfold of the skin's bend face (map mode 0, normal fold mode).
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> UnfoldOperator(QRVTopData& data) {
    QRVBody* toTransform = Oriented({bendFace}, skinBody);
    QRVBody* fixSkin = Oriented({wall}, skinBody);
    const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
    QRVBody* moveSkin = const_cast<QRVMapTopTools&>(tools).SmartTransformation(
        map.Get(), Oriented({farWall}, skinBody), nullptr, FoldToUnfold);
    fixEdge = CommonEdge(wall, bendFace);
    moveEdge = CommonEdge(bendFace, farWall);
    const int mapMode = 0, foldMode = 0;
    auto op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, toTransform,
        fixSkin, moveSkin, QRVListPtrQRVEdge{fixEdge}, QRVListPtrQRVEdge{moveEdge}, nullptr, nullptr,
        foldMode, nullptr);
    op->SetThickness(shape.thickness);
    return op;
  }

  // The operator of the fold of a flat strip back onto the bend (map mode 1, normal fold mode): the
  // strip lies at the bend's flat place beside the fixed wall, the far wall at its folded place.
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> FoldOperator(QRVTopData& data, QRVBody* strip,
                                                                      QRVEdge* stripFixEdge,
                                                                      QRVEdge* stripMoveEdge,
                                                                      QRVFace* stripFace) {
    QRVBody* fixSkin = Oriented({wall}, skinBody);
    QRVBody* moveSkin = Oriented({farWall}, skinBody);
    const int mapMode = 1, foldMode = 0;
    auto op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, stripFace, strip,
        fixSkin, moveSkin, QRVListPtrQRVEdge{stripFixEdge}, QRVListPtrQRVEdge{stripMoveEdge}, nullptr,
        nullptr, foldMode, nullptr);
    op->SetThickness(shape.thickness);
    return op;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  StandardBend shape;
  Sheet sheet;
  QRVIMapFactory_var maps;
  QRVIMapCylindric_var map;
  QRVBody* skinBody = nullptr;
  QRVFace *wall = nullptr, *bendFace = nullptr, *farWall = nullptr;
  QRVEdge *fixEdge = nullptr, *moveEdge = nullptr;
  double neutralLength = 0;
};
