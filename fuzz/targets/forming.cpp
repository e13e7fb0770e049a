// Replay records of the operators that fold, unfold and form the sheet: fold and unfold (shape, volume,
// transform of a shape, disconnection, neutral bodies, the dual view), the unfolding of bodies and
// shapes, the hopper in both views, the 3D hole with its thread, the cut-outs, the flange's
// characteristic curves, the maps of flanges and wires, and the extrapolation that closes a wire.
#include "FuzzRecords.h"
#include "QRVSmAdvancedCutOutNewOperator.h"
#include "QRVSmCXFoldUnfoldDualOperator.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVSmHole3DOperator.h"
#include "QRVSmHopperFDShapeOperator.h"
#include "QRVSmHopperFPShapeOperator.h"
#include "QRVSmMapFlangeOperator.h"
#include "QRVSmMapWiresOperator.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmRootUnfoldShape.h"
#include "QRVSmThickProfileOperator.h"
#include "QRVSmUnfoldBodyVariants.h"
#include "QRVWuqFlangeFDCCBuildOperator.h"
#include "QRVWuqFlangeFPCCBuildOperator.h"
#include "QRVZLPTopExtrapol.h"

namespace {
QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
  for (QRVCell* cell : body.GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-9)
      return static_cast<QRVVertex*>(cell);
  std::abort();
}

struct Forming : FuzzRecorded {
  Forming() {
    QRVGeoFactory* factory = Factory();
    QRVBody* plate = sheet.plate;
    QRVBody* square = Polyline(*factory, {{20, 20, 0}, {40, 20, 0}, {40, 30, 0}, {20, 30, 0}, {20, 20, 0}});
    QRVListPtrQRVCell faces;
    for (QRVCell* face : plate->GetAllCells(2)) faces.Append(face);
    QRVListPtrQRVEdge wireEdges;
    for (QRVEdge* edge : EdgesOf(*sheet.wire)) wireEdges.Append(edge);

    // The 3D hole: a threaded hole of the square profile from the bottom face up to the top one.
    QRVBody_var support(plate), profile(square);
    QRVSmHole3DOperator* hole = QRVSmCreateHole3DOperator(factory, topData, support, profile);
    hole->SetThreadInformation(1, true, 8, 6, true, false, 4, 10);
    hole->SetAxis({30, 25, 0}, QRVMathDirection(0, 0, 1));
    QRVGeometry_var endGeometry(FaceAt(*plate, {50, 25, 2}));
    QRVBody_var endBody(plate);
    hole->SetEndLimit(QrvLimUntil, QrvPropagExtrapolated, endGeometry, endBody);
    QRVListPtrQRVCell startCells{sheet.bottomFace};
    QRVGeometry_var startGeometry(sheet.bottomFace);
    hole->SetStartLimit(QrvLimOffsetFromProfile, QrvPropagSingle, startCells, 0.5, true, startGeometry);
    hole->SetMaxProjectionDistance(20);
    Add("QRVSmHole3DOperator", hole);

    // The hopper: its folded shape torn along the wire, and the flat shape of it.
    auto* folded = new QRVSmHopperFDShapeOperator(factory, &topData, sheet.bottom, sheet.wire, sheet.wire);
    folded->SetSurfacicHopperType(1);
    folded->SetIsTearWireIdenticalToRefWire(true);
    folded->SetIsDisconnectByRefWire(true);
    folded->SetOffsetValueToOffsetHopper(1);
    folded->SetRefWireEdges(wireEdges);
    folded->SetTearWireEdges(wireEdges);
    Add("QRVSmHopperFDShapeOperator", folded);
    auto* flat = new QRVSmHopperFPShapeOperator(factory, &topData, sheet.bottom);
    flat->SetNeutralFiber(false);
    flat->SetOffsetForNFBody(0.8);
    flat->SetSurfacicHopperType(2);
    flat->SetFixedSideArrowDirection(QRVMathDirection(0, 1, 0), true);
    flat->SetTargetLocation(QRVMathPlane());
    Add("QRVSmHopperFPShapeOperator", flat);

    // Fold and unfold.
    Add("QRVSmFoldUnfoldDisconnectVolumeOperator",
        new QRVSmFoldUnfoldDisconnectVolumeOperator(factory, &topData, QRVBody_var(plate)));
    Add("QRVSmCreateNeutralBodiesOperator",
        new QRVSmCreateNeutralBodiesOperator(factory, topData, plate, sheet.wire, faces));
    Add("QRVSmCreateNeutralBodiesOperator",
        new QRVSmCreateNeutralBodiesOperator(factory, topData, plate, 12.5, faces),
        "QRVSmCreateNeutralBodiesOperator-fold-road");
    Add("QRVSmCXFoldUnfoldDualOperator", new QRVSmCXFoldUnfoldDualOperator(factory, topData, 2, plate));
    Add("QRVSmFoldUnfoldShapeOperator", new QRVSmFoldUnfoldShapeOperator(factory, topData));
    Add("QRVSmFoldUnfoldVolumeOperator", new QRVSmFoldUnfoldVolumeOperator(factory, topData));
    Add("QRVSmFoldUnfoldTransformShapeOperator", new QRVSmFoldUnfoldTransformShapeOperator(factory, topData));
    Add("QRVSmCreateNeutralBodiesOperator", new QRVSmCreateNeutralBodiesOperator(factory, topData),
        "QRVSmCreateNeutralBodiesOperator-empty");

    // Unfolding bodies and shapes.
    Add("QRVSmCylindricalUnfoldBodyOperator", new QRVSmCylindricalUnfoldBodyOperator(factory, topData));
    Add("QRVSmConicalUnfoldBodyOperator", new QRVSmConicalUnfoldBodyOperator(factory, topData));
    Add("QRVSmUnfoldShape", new QRVSmUnfoldShape(factory, topData));
    Add("QRVSmUnfoldNullLengthShape", new QRVSmUnfoldNullLengthShape(factory, topData));
    Add("QRVSmMappingOperator", new QRVSmMappingOperator(factory, topData));

    // Cut-outs of the square through the bottom skin.
    Add("QRVSmCutOutNewOperator", new QRVSmCutOutNewOperator(factory, &topData, sheet.bottom, square));
    Add("QRVSmAdvancedCutOutNewOperator",
        new QRVSmAdvancedCutOutNewOperator(factory, &topData, sheet.bottom, square));
    Add("QRVSmThickProfileOperator", new QRVSmThickProfileOperator(factory, &topData, plate, sheet.wire));

    // The flange's characteristic curves, and the maps of flanges and wires.
    for (const bool flatPattern : {false, true}) {
      QRVWuqFlangeCCBuildOperator* curves =
          flatPattern ? static_cast<QRVWuqFlangeCCBuildOperator*>(
                            new QRVWuqFlangeFPCCBuildOperator(factory, topData, plate, sheet.bottom))
                      : new QRVWuqFlangeFDCCBuildOperator(factory, topData, plate, sheet.bottom);
      curves->SetCCToBuild("BendAxis");
      curves->SetFlangeParameters(30, 4, 2, 1.5707963267948966);
      curves->SetFacesOfFlangeInput({FaceAt(*plate, {50, 25, 2})}, {sheet.bottomFace});
      curves->SetFlangeModes(1, 0, 1);
      curves->SetGuideBody(QRVBody_var(sheet.wire));
      Add(flatPattern ? "QRVWuqFlangeFPCCBuildOperator" : "QRVWuqFlangeFDCCBuildOperator", curves);
    }
    Add("QRVSmMapFlangeOperator", new QRVSmMapFlangeOperator(factory, &topData));
    Add("QRVSmMapWiresOperator", new QRVSmMapWiresOperator(factory, &topData));

    // The extrapolation that closes the wire from its end back to its start on the bottom skin.
    QRVZLPTopExtrapol* closing = QRVCreateZLPTopExtrapol(factory, &topData, sheet.wire, sheet.bottom);
    closing->AddVertexPair(VertexAt(*sheet.wire, {90, 25, 0}), VertexAt(*sheet.wire, {10, 25, 0}));
    closing->SetMaxDistance(3);
    closing->RequireDefinitionOfInputAndOutputObjects();
    Add("QRVZLPTopExtrapol", closing);
  }
};
}  // namespace

QRV_FUZZ_REPLAY_TARGET(Forming)
