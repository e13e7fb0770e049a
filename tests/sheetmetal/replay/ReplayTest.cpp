// Every operator with a loader, recorded while it runs on a real sheet, rebuilt by its exported loader's
// name and run again: the rebuilt operator answers the same and makes the same body. A record cut short
// fails to load. An operator joins with one row of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVMapFactory.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmCircularCutoutOperator.h"
#include "QRVSmConicalFilletOperator.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingCellOperator.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmCylindricalFilletOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperFPShapeOperator.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmLyingOnOperator.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmMapFlangeOperator.h"
#include "QRVSmMapWiresData.h"
#include "QRVSmMapWiresOperator.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmMerge.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmStreamTools.h"
#include "QRVSmTrimByThickOperator.h"
#include "QRVTestParamNames.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopPrism.h"
#include "QRVZLPTopSides.h"
#include "SheetFixtures.h"

// What the rows' operators start from: a plate 100 x 50 x 2, its bottom skin and a wire across it.
struct ReplaySheet {
  QRVBody* plate;
  QRVBody* bottom;
  QRVBody* wire;
  QRVFace* bottomFace;
  // Map data handed to operators, which do not own it.
  mutable std::vector<std::unique_ptr<QRVKBWAttribute>> kept;
};

// Offsets a skin and keeps what lies beyond a plane x = cut of it, with the base's wrappers. It records
// its skin, its two numbers, its lying-on edges and its preview flag.
class OffsetAndCut : public QRVSmInternalTopoOperator {
 public:
  using QRVSmInternalTopoOperator::QRVSmInternalTopoOperator;
  QRVBody* skin = nullptr;
  double offset = 0;
  double cut = 0;
  QRVListPtrQRVSmLyingOnEdge edges;
  ~OffsetAndCut() override { DeleteLyingOnEdgesList(edges); }

  void WriteInputValues(QRVKBWStream& stream) override {
    StreamGeometry(stream, skin);
    stream.WriteDouble(offset);
    stream.WriteDouble(cut);
    StreamLyingOnEdges(stream, edges);
    StreamPreviewMode(stream);
  }
  void ReadInputValues(QRVKBWStream& stream, short) override {
    skin = dynamic_cast<QRVBody*>(UnStreamGeometry(stream));
    stream.ReadDouble(offset);
    stream.ReadDouble(cut);
    UnStreamLyingOnEdges(stream, edges);
    UnStreamPreviewMode(stream);
  }

 protected:
  int RunOperator() override {
    return RunInFrame(
        [&](QRVBody*& result) -> HRESULT {
          if (!skin) return E_FAIL;
          QRVTopData& topData = *GetTopData();
          QRVBody* shifted = nullptr;
          HRESULT status = CreateThickBody(skin, offset, 0, topData, &shifted);
          if (FAILED(status)) return status;
          AddGarbageBody(shifted, "Shifted");
          QRVBody* cutter = nullptr;
          QRVSurface* plane = GetFactory()->CreatePlane(
              QRVMathPlane(QRVMathPoint(cut, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)));
          status = CreateSkin(plane, QRVBodyFreezeOn, QRVSurLimits(-500, 500, -500, 500), topData, &cutter);
          if (FAILED(status)) return status;
          AddGarbageBody(cutter, "Cutter");
          return SplitSurf(shifted, cutter, {}, 0, QRVBodyFreezeOn, topData, &result);
        },
        __FILE__, __LINE__);
  }
};

// A loader whose operator cannot be made.
extern "C" QRV_EXPORT OffsetAndCut* QRVLoadNeverMade(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<OffsetAndCut>(stream, version, "NeverMade",
                                                       [](QRVGeoFactory*, QRVTopData&) { return nullptr; });
}

extern "C" QRV_EXPORT OffsetAndCut* QRVLoadOffsetAndCut(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<OffsetAndCut>(
      stream, version, "OffsetAndCut",
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new OffsetAndCut(factory, topData); });
}

namespace {

// The wall x = 0 (normal +x) standing on the sheet's bottom skin along its edge y = 0 .. 50, for a fillet
// between the two.
QRVBody* Wall(QRVGeoFactory* factory) {
  const QRVSurLimits limits(0, 50, 0, 100);
  QRVTopData quiet(nullptr, nullptr);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(factory, &quiet,
                       factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 1, 0),
                                                         QRVMathVector(0, 0, 1))),
                       &limits));
  skin->Run();
  return skin->GetResult();
}

// The core mapping of the wire by a rigid map that lifts it by 10, with the table and the map it was
// given; the rebuilt one owns the table it reads.
class LiftedWireMapping : public QRVSmMappingOperator {
 public:
  LiftedWireMapping(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* wire)
      : QRVSmMappingOperator(factory, topData),
        _lift(QRVCreateMapContainer(factory, nullptr)->CreateMapTransformation(QRVMapRigidType)) {
    _lift->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 10)));
    for (QRVCell* edge : wire->GetAllCells(1)) _table.Insert(_lift.Get(), edge, 1);
    SetDimension(1);
    SetBodyToTransform(wire);
    SetUnifiedBody(wire);
    SetMappingTable(&_table);
  }

 private:
  QRVIMapTransformation_var _lift;
  QRVZLPMappingHashTable _table{10};
};

// A plate whose skin carries a wall 10 high standing on the plate's bottom along x = `x` from y = 10 to
// 40, laid on the plate's cells, as the cutting wires start from: the wall's foot lies on the plate with
// material on side 1, its corner at (x, 10, 0).
struct WallOnPlate {
  QRVBody* plate;
  QRVFace* bottom;
  QRVBody* skin;
  QRVSmLyingOnEdge* foot;  // kept for the life of the test program
  QRVVertex* corner;
  QRVEdge* riser;
};
WallOnPlate MakeWallOnPlate(QRVGeoFactory& factory, double x) {
  static std::vector<std::unique_ptr<QRVSmLyingOnEdge>> feet;
  QRVBody* plate = MakeQualifiedPlate(factory, 100, 50);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVBody* skin = Sweep(factory, Polyline(factory, {{x, 10, 0}, {x, 40, 0}}), {0, 0, 0}, {0, 0, 10});
  LayOn(*skin, *bottom, *plate);
  QRVCell* support = bottom;
  if (QRVEdge* onPlate = EdgeBetween(*plate, {x, 0, 0}, {x, 50, 0})) support = onPlate;
  feet.push_back(
      std::make_unique<QRVSmLyingOnEdge>(EdgeBetween(*skin, {x, 10, 0}, {x, 40, 0}), support, 1, nullptr));
  QRVVertex* corner = nullptr;
  for (QRVCell* cell : skin->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({x, 10, 0}) < 1e-6)
      corner = static_cast<QRVVertex*>(cell);
  return {plate, bottom, skin, feet.back().get(), corner, EdgeBetween(*skin, {x, 10, 0}, {x, 10, 10})};
}

// A wire kind beside the plate's border x = 100, from the wall's corner there across the end face.
template <class Kind, class... Extra>
QRVTopOperator* MakeBesideBorder(QRVGeoFactory* factory, QRVTopData& topData, Extra... extra) {
  const WallOnPlate wall = MakeWallOnPlate(*factory, 100);
  auto* wire = new Kind(factory, topData, wall.plate, wall.skin, {wall.foot}, QRVMathDirection(-1, 0, 0),
                        wall.corner, wall.riser, FaceAt(*wall.plate, {100, 25, 1}),
                        EdgeBetween(*wall.plate, {100, 0, 0}, {100, 50, 0}), wall.bottom, extra...);
  wire->SetFreezeMode(QRVBodyFreezeOff);
  return wire;
}

// Operators on the library's base and those on the host's operator directly both join here.
struct ReplayRow {
  const char* operatorId;
  // The operator with its inputs set, on the factory and top data given.
  std::function<QRVTopOperator*(QRVGeoFactory*, QRVTopData&, const ReplaySheet&)> make;
  int answer;     // what Run answers on the sheet
  short version;  // of its record
};
std::string QRVParamText(const ReplayRow& c) { return c.operatorId; }
QRV_PARAM_PRINTER(ReplayRow)

const ReplayRow rows[] = {
    {"OffsetAndCut",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) {
       auto* op = new OffsetAndCut(factory, topData);
       op->skin = sheet.bottom;
       op->offset = 3;
       op->cut = 30;
       op->edges.Append(new QRVSmLyingOnEdge(EdgesOf(*sheet.wire)[0], sheet.bottomFace, 1, nullptr));
       const unsigned char preview = 1;
       op->SetPreviewMode(preview);
       return op;
     },
     1, 2},
    // A hole of radius 5 cut out of the plate, typed and linked first, from its bottom skin.
    {"QRVSmTrimByThickOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       QRVFace* bottom = FaceAt(*sheet.plate, {50, 25, 0});
       QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, FaceAt(*sheet.plate, {50, 25, 2}));
       QRVBody* skin = nullptr;
       QRVSmBody(sheet.plate, nullptr).GetMinimalSkin({bottom}, skin);
       QRVBody* hole = Circle(*factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0});
       LayOn(*hole, *bottom, *sheet.plate);
       auto* op =
           new QRVSmTrimByThickOperator(factory, topData, hole, sheet.plate, skin,
                                        QRVSmTrimByThickOperator::Positive, {ShellOf(*skin)}, {1}, 0, 2);
       op->Initialized();
       for (QRVEdge* edge : EdgesOf(*hole)) op->SetSideForSplittingEdge(edge, ShellOf(*skin), -1, 0);
       op->SetSimplifyAroundBorderLyingOn(QRVSmSimplifyAllSkinFaces);
       return op;
     },
     1, 3},
    {"QRVSmCreateWireLine",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new QRVSmCreateWireLine(factory, topData, sheet.plate, {20, 25, 2}, QRVMathDirection(1, 1, 0));
     },
     1, 2},
    {"QRVSmCreateWirePLine",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new QRVSmCreateWirePLine(factory, topData, sheet.plate, {10, 10, 2}, {90, 40, 2});
     },
     1, 2},
    {"QRVSmCreateWireSpline",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       // Constraint types of their own, which the loader's defaults must not replace.
       return new QRVSmCreateWireSpline(factory, topData, sheet.bottom, {10, 10, 0}, {1, 0, 0}, {}, 0,
                                        {80, 40, 0}, {1, 1, 0}, {}, 0);
     },
     1, 2},
    {"QRVSmCylindricalFilletOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new QRVSmCylindricalFilletOperator(factory, topData, sheet.bottom, Wall(factory), 2.5);
     },
     1, 2},
    {"QRVSmConicalFilletOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new QRVSmConicalFilletOperator(factory, topData, sheet.bottom, Wall(factory), 2, 3);
     },
     1, 2},
    {"QRVSmLyingOnOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new QRVSmLyingOnOperator(factory, topData, sheet.bottom, sheet.wire, {sheet.bottomFace},
                                       {EdgesOf(*sheet.wire)[0]});
     },
     1, 2},
    // The wire laid back on the bottom skin along its edge, which keeps side 1.
    {"QRVSmCuttingEdgeLyingOnOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       static std::vector<std::unique_ptr<QRVSmLyingOnEdge>> lying;
       lying.push_back(
           std::make_unique<QRVSmLyingOnEdge>(EdgesOf(*sheet.wire)[0], sheet.bottomFace, 1, nullptr));
       return new QRVSmCuttingEdgeLyingOnOperator(factory, topData, sheet.bottom, sheet.wire,
                                                  {lying.back().get()});
     },
     1, 2},
    // A wire from a corner of the bottom skin into it, attached to the corner.
    {"QRVSmAddWiresOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       QRVBody* wire = Polyline(*factory, {{0, 0.0004, 0}, {50, 25, 0}, {70, 30, 0}});
       const unsigned char removeSimilar = 1;
       return new QRVSmAddWiresOperator(factory, topData, sheet.bottom, wire, sheet.bottom->GetAllCells(0),
                                        removeSimilar);
     },
     1, 2},
    // A circle of radius 5 about a centre on the bottom skin, with the skin as support and as sheet.
    {"QRVSmCircularCutoutOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       QRVTopData quiet(topData.GetSoftwareConfiguration(), nullptr);
       const std::unique_ptr<QRVVertexOperator> centre(
           QRVCreateTopVertex(factory, &quiet, QRVMathPoint(30, 25, 0)));
       centre->Run();
       return QRVSmCreateCircularCutoutOperator(factory, topData, centre->GetResult(), sheet.bottom,
                                                sheet.bottom, 5);
     },
     0, 1},
    // A box x 100..140 of the plate's section against its end: one sheet of both.
    {"QRVSmBooleanOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       QRVTopData quiet(nullptr, nullptr);
       const QRVSurLimits limits(100, 140, 0, 50);
       std::unique_ptr<QRVFaceOperator> skin(
           QRVCreateTopSkin(factory, &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
       skin->Run();
       std::unique_ptr<QRVTopOperator> prism(
           QRVCreateTopPrism(factory, &quiet, skin->GetResult(), {0, 0, 1}, 0, 2));
       prism->Run();
       QRVBody* box = prism->GetResult();
       QRVSmExtractTools::SetBottomTopLinkedFaces(FaceAt(*sheet.plate, {50, 25, 0}),
                                                  FaceAt(*sheet.plate, {50, 25, 2}));
       auto* op = QRVCreateSmBooleanOperator(factory, &topData, sheet.plate, box);
       op->SetThickness(2);
       op->SetTopBottomInformations({FaceAt(*box, {120, 25, 2})}, {FaceAt(*box, {120, 25, 0})}, {}, {});
       return op;
     },
     0, 3},
    {"QRVSmMerge",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       auto* merge = QRVSmCreateMerge(factory, &topData, sheet.wire, sheet.bottom, {}, 1);
       merge->SetCheckMappingMode();
       merge->SetCoveredFaces(sheet.bottom);
       return merge;
     },
     1, 1},
    // A point a quarter along the wire goes a quarter along its image, the plate's edge y = 0.
    {"QRVSmMapWiresOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       auto* data = new QRVSmMapWiresData(factory);
       sheet.kept.emplace_back(data);
       data->SetRefCurves(sheet.wire, Polyline(*factory, {{0, 0, 0}, {100, 0, 0}}));
       data->SetRelativeCurveOrientation(1);
       auto* op =
           static_cast<QRVSmMapWiresOperator*>(data->CreateMapOperator(factory, &topData, FoldToUnfold));
       QRVBody* point = factory->CreateBody();
       QRVDomain* domain = point->CreateDomain(0);
       domain->AddCell(*point->CreateVertex({30, 25, 0}));
       point->AddDomain(*domain);
       op->SetInputBody(point);
       op->AddInputBody(point);
       return op;
     },
     0, 1},
    // The bottom skin on itself: the wire comes back where it lay, projected on the plate.
    {"QRVSmMapFlangeOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       auto* data = new QRVSmMapFlangeData(factory);
       sheet.kept.emplace_back(data);
       data->SetRefCurves(Polyline(*factory, {{0, 0, 0}, {100, 0, 0}}),
                          Polyline(*factory, {{0, 0, 0}, {100, 0, 0}}));
       data->SetRefSurfaces(sheet.bottom, sheet.bottom);
       auto* op =
           static_cast<QRVSmMapFlangeOperator*>(data->CreateMapOperator(factory, &topData, FoldToUnfold));
       op->SetInputBody(sheet.wire);
       op->AddInputBody(sheet.wire);
       op->SetContainerOfSuportingCell(sheet.bottom);
       op->SetTargetOfPoseSur(sheet.plate, 1);
       return op;
     },
     0, 1},
    {"QRVSmMappingOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       return new LiftedWireMapping(factory, topData, sheet.wire);
     },
     0, 1},
    {"QRVZLPTopSides",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet& sheet) -> QRVTopOperator* {
       QRVBody* square =
           Polyline(*factory, {{20, 20, 0}, {40, 20, 0}, {40, 30, 0}, {20, 30, 0}, {20, 20, 0}});
       LayOn(*square, *sheet.bottomFace, *sheet.bottom);
       QRVZLPTopSides* sides = QRVCreateZLPTopSides(factory, &topData, square, sheet.bottom);
       sides->RequireDefinitionOfInputAndOutputObjects();
       return sides;
     },
     0, 1},
    // The cutting wires, each from the corner of a wall standing on the plate's bottom.
    {"QRVSmCuttingWireLine",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) -> QRVTopOperator* {
       const WallOnPlate wall = MakeWallOnPlate(*factory, 80);
       auto* line =
           new QRVSmCuttingWireLine(factory, topData, wall.plate, wall.skin, {wall.foot},
                                    QRVMathDirection(0.3, -1, 0), wall.corner, wall.riser, wall.bottom);
       line->SetFreezeMode(QRVBodyFreezeOff);
       return line;
     },
     1, 2},
    {"QRVSmCuttingWireMin",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) {
       return MakeBesideBorder<QRVSmCuttingWireMin>(factory, topData);
     },
     1, 2},
    {"QRVSmCuttingWireMinSupport",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) {
       return MakeBesideBorder<QRVSmCuttingWireMinSupport>(factory, topData);
     },
     1, 2},
    {"QRVSmCuttingWireMinSquareRelief",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) {
       return MakeBesideBorder<QRVSmCuttingWireMinSquareRelief>(factory, topData, 0.0, 0.0);
     },
     1, 2},
    // The pipeline with one corner inside the bottom face, cut by the line wire.
    {"QRVSmCuttingWireOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) -> QRVTopOperator* {
       static std::vector<std::unique_ptr<QRVSmVertexLyingOnInside>> corners;
       const WallOnPlate wall = MakeWallOnPlate(*factory, 80);
       corners.push_back(std::make_unique<QRVSmVertexLyingOnInsideFace>(
           wall.corner, wall.riser, QRVMathDirection(0.3, -1, 0), wall.bottom));
       return new QRVSmInternalCuttingWireOperator(factory, topData, wall.plate, wall.skin,
                                                   {corners.back().get()}, {wall.foot}, 2);
     },
     1, 2},
    // The flat shape of a surface hopper: a quarter-cylinder skin of radius 50, held by its straight
    // border at x = 50 from (50, 0, 0), unfolded at its neutral fibre 0.8 outwards.
    {"QRVSmHopperFPShapeOperator",
     [](QRVGeoFactory* factory, QRVTopData& topData, const ReplaySheet&) -> QRVTopOperator* {
       QRVTopData quiet(nullptr, nullptr);
       std::unique_ptr<QRVFaceOperator> face(
           QRVCreateTopSkin(factory, &quiet, factory->CreateCylinder(QRVMathOIJK, 50, 0, 100, 0, QRVPIBY2)));
       face->Run();
       QRVBody* skin = face->GetResult();
       QRVEdge* reference = nullptr;
       QRVVertex* invariant = nullptr;
       for (QRVCell* cell : skin->GetAllCells(1))
         if (std::abs(cell->GetOwnPoint().GetX() - 50) < 1e-6) reference = static_cast<QRVEdge*>(cell);
       for (QRVCell* cell : skin->GetAllCells(0))
         if (cell->GetOwnPoint().DistanceTo({50, 0, 0}) < 1e-6) invariant = static_cast<QRVVertex*>(cell);
       QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {}, {}, QRVVertex_var(invariant),
                                                      QRVBody_var(skin));
       auto* op = CreateHopperFPShapeOperator(factory, &topData, skin);
       op->SetOffsetForNFBody(0.8);
       op->SetIsR18AttributeValuated(true);
       op->RequireDefinitionOfInputAndOutputObjects();
       return op;
     },
     0, 1},
};

// What tells two results apart: measures, cell counts and the box.
struct Measures {
  double volume, area, length;
  int faces, edges, vertices;
  QRVMathPoint low, high;
};

class Replay : public testing::TestWithParam<ReplayRow> {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  QRVTopData quiet{nullptr, nullptr};
  ReplaySheet sheet = MakeReplaySheet();

  ReplaySheet MakeReplaySheet() {
    const QRVSurLimits limits(0, 100, 0, 50);
    std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    skin->Run();
    std::unique_ptr<QRVTopOperator> prism(
        QRVCreateTopPrism(factory.Get(), &quiet, skin->GetResult(), {0, 0, 1}, 0, 2));
    prism->Run();
    QRVBody* wire = Polyline(*factory, {{10, 25, 0}, {90, 25, 0}});
    QRVBody* bottom = skin->GetResult();
    return {prism->GetResult(), bottom, wire, static_cast<QRVFace*>(bottom->GetAllCells(2)[1]), {}};
  }

  Measures Measure(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    const QRVMathBox box = body->GetBoundingBox();
    return {mass->GetVolume(),     mass->GetArea(),       mass->GetLength(), body->GetCellCount(2),
            body->GetCellCount(1), body->GetCellCount(0), box.GetLow(),      box.GetHigh()};
  }
  static void ExpectSame(const Measures& a, const Measures& b) {
    EXPECT_NEAR(a.volume, b.volume, 1e-9);
    EXPECT_NEAR(a.area, b.area, 1e-9);
    EXPECT_NEAR(a.length, b.length, 1e-9);
    EXPECT_EQ(a.faces, b.faces);
    EXPECT_EQ(a.edges, b.edges);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_NEAR(a.low.DistanceTo(b.low), 0, 1e-9);
    EXPECT_NEAR(a.high.DistanceTo(b.high), 0, 1e-9);
  }

  // The record of a run, as the modeler's replay writes it.
  std::vector<std::uint8_t> Record(QRVTopOperator& op, short& version) {
    short level = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(op.IsRecordable(level, version));
    EXPECT_TRUE(replay);
    EXPECT_EQ(level, 1);
    QRVKBWStream stream;
    replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                          [&](QRVKBWStream& record) { op.WriteInput(record); });
    return stream.GetBytes();
  }
  std::unique_ptr<QRVTopOperator> Rebuild(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  }
};

// Inputs are recorded before the run, as the modeler records an operator that it is about to run.
TEST_P(Replay, RebuiltOperatorRunsTheSame) {
  const ReplayRow& row = GetParam();
  const std::unique_ptr<QRVTopOperator> op(row.make(factory.Get(), topData, sheet));
  op->SetOperatorId(row.operatorId);
  short version = 0;
  const std::vector<std::uint8_t> bytes = Record(*op, version);
  EXPECT_EQ(version, row.version);
  ASSERT_EQ(op->Run(), row.answer);
  ASSERT_NE(op->GetResult(), nullptr);
  const Measures first = Measure(op->GetResult());

  const std::unique_ptr<QRVTopOperator> rebuilt = Rebuild(bytes);
  ASSERT_NE(rebuilt, nullptr);
  short again = 0;
  EXPECT_EQ(Record(*rebuilt, again), bytes);  // it records what the first one did
  EXPECT_EQ(again, version);
  EXPECT_EQ(rebuilt->GetOperatorId(), QRVString(row.operatorId));
  EXPECT_EQ(rebuilt->GetFreezeMode(), op->GetFreezeMode());
  ASSERT_EQ(rebuilt->Run(), row.answer);
  ASSERT_NE(rebuilt->GetResult(), nullptr);
  EXPECT_NE(rebuilt->GetResult(), op->GetResult());
  ExpectSame(Measure(rebuilt->GetResult()), first);
}

TEST_P(Replay, RecordCutShortFailsToLoad) {
  const ReplayRow& row = GetParam();
  const std::unique_ptr<QRVTopOperator> op(row.make(factory.Get(), topData, sheet));
  op->SetOperatorId(row.operatorId);
  short version = 0;
  const std::vector<std::uint8_t> bytes = Record(*op, version);
  for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 40) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    EXPECT_THROW(Rebuild(cut), QRVException) << kept << " of " << bytes.size() << " bytes";
  }
}

// An operator made without journal records its configuration alone; the rebuilt operator keeps the
// configuration that its loader made from the record, and records itself again as it was recorded.
TEST_P(Replay, RebuiltOperatorOfARecordWithoutJournalKeepsItsConfiguration) {
  const ReplayRow& row = GetParam();
  QRVTopData withoutJournal{configuration, nullptr};
  const std::unique_ptr<QRVTopOperator> op(row.make(factory.Get(), withoutJournal, sheet));
  op->SetOperatorId(row.operatorId);
  short version = 0;
  const std::vector<std::uint8_t> bytes = Record(*op, version);

  const std::unique_ptr<QRVTopOperator> rebuilt = Rebuild(bytes);
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_NE(rebuilt->GetSoftwareConfiguration(), nullptr);
  EXPECT_NE(rebuilt->GetSoftwareConfiguration(), configuration.Get());
  short again = 0;
  EXPECT_EQ(Record(*rebuilt, again), bytes);
}

INSTANTIATE_TEST_SUITE_P(Operators, Replay, testing::ValuesIn(rows), QRVParamName());

// The probe's own checks: the lists and the flag that it records come back, and its result is right.
TEST_F(Replay, ProbeRecordsItsListsAndFlag) {
  std::unique_ptr<QRVTopOperator> made(rows[0].make(factory.Get(), topData, sheet));
  auto& op = static_cast<OffsetAndCut&>(*made);
  op.SetOperatorId("OffsetAndCut");
  ASSERT_EQ(op.Run(), 1);
  const Measures result = Measure(op.GetResult());
  EXPECT_NEAR(result.area, 70 * 50, 1e-6);
  EXPECT_NEAR(result.low.GetZ(), 3, 1e-12);

  short version = 0;
  const std::unique_ptr<QRVTopOperator> rebuilt = Rebuild(Record(op, version));
  auto& read = dynamic_cast<OffsetAndCut&>(*rebuilt);
  EXPECT_EQ(read.skin, sheet.bottom);
  EXPECT_EQ(read.offset, 3);
  EXPECT_EQ(read.cut, 30);
  ASSERT_EQ(read.edges.Size(), 1);
  EXPECT_EQ(read.edges[1]->GetEdge(), op.edges[1]->GetEdge());
  EXPECT_EQ(read.edges[1]->GetSupport(), sheet.bottomFace);
  EXPECT_EQ(read.GetPreviewMode(), 1);
  EXPECT_EQ(version, 2);

  char* library = nullptr;
  QRVMake<QRVSmStreamFactory>()->GetSharedlibOfOperator("anything", library);
  const std::unique_ptr<char[]> owned(library);
  EXPECT_STREQ(library, "QRVBendora");
}

TEST_F(Replay, LoaderThatMakesNothingStillClosesItsRecord) {
  OffsetAndCut op(factory.Get(), topData);
  op.SetOperatorId("NeverMade");
  op.skin = sheet.bottom;
  short version = 0;
  std::vector<std::uint8_t> bytes = Record(op, version);
  const std::size_t one = bytes.size();
  bytes.insert(bytes.end(), bytes.begin(), bytes.end());  // a second record follows
  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory.Get());
  const QRVHandle<QRVSmStreamFactory> replay = QRVMake<QRVSmStreamFactory>();
  EXPECT_EQ(replay->ReadOperator<QRVTopOperator>(reader), nullptr);
  EXPECT_EQ(reader.GetReadPosition(), one);
  EXPECT_EQ(replay->ReadOperator<QRVTopOperator>(reader), nullptr);
  EXPECT_EQ(reader.GetReadPosition(), bytes.size());
}

// The identifier is the record's, so a record may name the loader of another operator than the one
// asked for: it fails to load, and the stream goes on after it.
TEST_F(Replay, ARecordOfAnotherOperatorFailsToLoad) {
  const std::unique_ptr<QRVTopOperator> line(
      new QRVSmCreateWireLine(factory.Get(), topData, sheet.plate, {20, 25, 2}, QRVMathDirection(1, 1, 0)));
  line->SetOperatorId("QRVSmCreateWireLine");
  short version = 0;
  const std::vector<std::uint8_t> bytes = Record(*line, version);
  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory.Get());
  const QRVHandle<QRVSmStreamFactory> replay = QRVMake<QRVSmStreamFactory>();
  EXPECT_THROW(replay->ReadOperator<QRVSmLyingOnOperator>(reader), QRVException);
  EXPECT_EQ(reader.GetReadPosition(), bytes.size());
  QRVKBWStream again(bytes);
  again.SetAssociatedContainer(factory.Get());
  EXPECT_NE(replay->ReadOperator<QRVSmCreateWire>(again), nullptr) << "read as its own family, it loads";
}

TEST_F(Replay, StreamToolsWriteCellsByTag) {
  const QRVSmStreamTools tools(factory);
  QRVCell* first = sheet.bottomFace;
  QRVCell* second = EdgesOf(*sheet.wire)[0];
  QRVKBWStream stream;
  tools.StreamCellsList(stream, {first, nullptr, second});
  tools.StreamTag(stream, sheet.plate);
  tools.StreamTag(stream, nullptr);
  tools.StreamDoublesList(stream, {1.5, -2});
  tools.StreamCellsList(stream, {});

  QRVKBWStream reader(stream.GetBytes());
  QRVListPtrQRVCell cells{second};
  tools.UnStreamCellsList(reader, cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{second, first, second}));  // appended; the null entry gives none
  QRVGeometry_var object;
  tools.UnStreamByTag(reader, object);
  EXPECT_EQ(object.Get(), sheet.plate);
  tools.UnStreamByTag(reader, object);
  EXPECT_EQ(object.Get(), sheet.plate);  // tag 0 leaves it
  QRVRawColldouble values;
  tools.UnStreamDoublesList(reader, values);
  EXPECT_EQ(values, (QRVRawColldouble{1.5, -2}));
  cells.RemoveAll();
  tools.UnStreamCellsList(reader, cells);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());

  // Without factory the tags are read, and nothing found.
  QRVKBWStream blind(stream.GetBytes());
  const QRVSmStreamTools writer(nullptr);
  writer.UnStreamCellsList(blind, cells);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_EQ(blind.GetReadPosition(), 4u + 3 * 4);
}

// A record whose tags name objects that its fields cannot hold, each placed by its distance from the
// record's end (the operator's own values come last): the load fails, naming the fault.
TEST_F(Replay, ARecordNamingObjectsOfOtherKindsFailsToLoad) {
  QRVEdge* edge = EdgesOf(*sheet.wire)[0];
  struct Case {
    const char* what;
    std::function<QRVTopOperator*()> make;
    std::size_t fromEnd;  // where the tag stands
    QRVGeometry* recorded;
    QRVGeometry* replacement;
    const char* key;
  };
  const auto lyingOn = [&] {
    return new QRVSmLyingOnOperator(factory.Get(), topData, sheet.bottom, sheet.wire, {sheet.bottomFace},
                                    {edge});
  };
  const auto merge = [&] {
    auto* made = QRVSmCreateMerge(factory.Get(), &topData, sheet.wire, sheet.bottom, {}, 1);
    made->SetCoveredFaces(sheet.bottom);
    return made;
  };
  const Case cases[] = {
      // body, skin, freeze code, one cell, one support
      {"a face as the body to lay", lyingOn, 26, sheet.wire, sheet.bottomFace,
       "QRVBendoraInternalError_ERR_0140"},
      {"a body as the cell to lay, which leaves its support alone", lyingOn, 12, edge, sheet.plate,
       "QRVSystemError_ERR_0105"},
      // one covered face, a boolean, two empty lists, a boolean
      {"an edge as the covered face", merge, 14, sheet.bottomFace, edge, "QRVSystemError_ERR_0105"},
      // before the merge's 27 bytes: the host's lists of one input each and its result
      {"a face as the body to merge", merge, 27 + 4 + 8 + 4, sheet.wire, sheet.bottomFace,
       "QRVSystemError_ERR_0105"},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<QRVTopOperator> op(c.make());
    short version = 0;
    std::vector<std::uint8_t> bytes = Record(*op, version);
    ASSERT_GE(bytes.size(), c.fromEnd) << c.what;
    std::uint8_t* tag = bytes.data() + bytes.size() - c.fromEnd;
    std::uint32_t stored = 0;
    std::memcpy(&stored, tag, sizeof stored);
    ASSERT_EQ(stored, c.recorded->GetPersistentTag()) << c.what;
    EXPECT_NO_THROW(Rebuild(bytes)) << c.what;
    const std::uint32_t other = c.replacement->GetPersistentTag();
    std::memcpy(tag, &other, sizeof other);
    try {
      Rebuild(bytes);
      ADD_FAILURE() << c.what << " was loaded";
    } catch (const QRVException& caught) {
      EXPECT_STREQ(caught.Error()->GetMsgKey(), c.key) << c.what;
    }
  }
}

// Read where no factory can find its cells, a record builds no operator, whatever family it is of.
TEST_F(Replay, ARecordReadWithoutFactoryBuildsNothing) {
  for (const ReplayRow& row :
       {rows[0], *std::find_if(std::begin(rows), std::end(rows), [](const ReplayRow& r) {
          return std::string(r.operatorId) == "QRVSmMerge";
        })}) {
    const std::unique_ptr<QRVTopOperator> op(row.make(factory.Get(), topData, sheet));
    op->SetOperatorId(row.operatorId);
    short version = 0;
    QRVKBWStream reader(Record(*op, version));
    EXPECT_EQ(QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader), nullptr) << row.operatorId;
    EXPECT_EQ(reader.GetReadPosition(), reader.GetBytes().size()) << row.operatorId;
  }
}

}  // namespace
