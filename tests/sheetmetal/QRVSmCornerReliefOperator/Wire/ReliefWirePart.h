// The part the relief wire tests cut: a wall 100 x 60 x 2 with R 4 and flanges of leg 20 bent up 90
// degrees on its edges x = 100 and y = 60, so that the two bends meet at the corner (100, 60). Flat, the
// bend zones are 7.541 wide and the corner square beyond (100, 60) is empty.
//
// The operator under test is reached through a peer that opens its protected services.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"
#include "StockParts.h"

class WireOperator : public QRVSmTransformCornerReliefShapeOperator {
 public:
  using QRVSmTransformCornerReliefShapeOperator::QRVSmTransformCornerReliefShapeOperator;
  using Root = QRVSmRootCornerReliefInternalOperator;
  using QRVSmInternalTopoOperator::CreateProjection;
  using QRVSmTransformCornerReliefShapeOperator::CreateResult;
  using QRVSmTransformCornerReliefShapeOperator::CreateShape;
  using Root::AddExtremitiesOrder;
  using Root::AddModificationOrderForDisassembleVertices;
  using Root::AddOrderForWireJournal;
  using Root::AddWireExtremityOrder;
  using Root::AddWiresOrders;
  using Root::ChangeEdgesItemModification;
  using Root::CreateExtrapolJournal;
  using Root::CreateLyingOn;
  using Root::CreateTargetBody;
  using Root::CreateWireSkin;
  using Root::Disassemble;
  using Root::DisassembleWire;
  using Root::Extrapol;
  using Root::GetAssembleEdges;
  using Root::GetBodyDomains;
  using Root::GetBodyWires;
  using Root::GetDisassembleVertices;
  using Root::GetEdges;
  using Root::GetExtrapolVertices;
  using Root::GetLoopVertices;
  using Root::GetNullRadiusEdges;
  using Root::GetWireEdge;
  using Root::HealWire;
  using Root::IsLyingOnSeveralSupport;
  using Root::TransformBody;
  using Root::TrimBody;
};

// The part with both flanges, updated.
inline SheetPart MakeCornerPart() {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {100, 30, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {50, 60, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

class CornerPartSuite : public SuitePartTest<MakeCornerPart> {
 protected:
  static constexpr double t = 2;
  // The flat bend zone with the standard K factor (R + K t) pi / 2, and the factor by which a strip of a
  // zone grows when folded, (R + t / 2) / (R + K t).
  static constexpr double zone = 7.541440;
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

  // A circle on the flat top skin, counter-clockwise seen from above.
  QRVBody* FlatCircle(const QRVMathPoint& centre, double radius) const {
    return Circle(*Factory(), {centre.GetX(), centre.GetY(), FlatTop()}, {0, 0, 1}, radius, {1, 0, 0});
  }

  // The circle projected on the flat top skin and healed there, as the corner operators make a relief wire.
  QRVBody* FlatReliefWire(WireOperator& op, QRVBody* circle, QRVBody* skin, QRVTopData& data) const {
    QRVBody* projected = nullptr;
    EXPECT_EQ(op.CreateProjection(circle, skin, QRVMathInfinite, data, &projected), S_OK);
    QRVBody* healed = nullptr;
    EXPECT_EQ(op.HealWire(data, projected, op.GetBody(), skin, healed), S_OK);
    return healed;
  }

  // A relief wire healed on the flat top skin, and its transformation edges into the folded view.
  struct FlatWire {
    QRVBody* wire = nullptr;
    std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
    QRVListPtrQRVSmRootTransfoEdge edges;
  };
  FlatWire FlatWireOf(QRVBody* circle) const {
    FlatWire made;
    QRVKBWJournalList journal(configuration);
    QRVTopData data(configuration, &journal);
    WireOperator op(Factory(), data);
    op.SetBody(Part().Flat());
    made.wire = FlatReliefWire(op, circle, SkinOf(Part().Flat(), -1), data);
    if (made.wire)
      TransfoEdgesOf(made.wire, Part().Flat(), SkinOf(Part().Folded(), -1), made.owned, made.edges);
    return made;
  }

  // What the wire, lying on the sheet's skin, cuts from the sheet through its thickness; -1 when the cut
  // fails.
  double RemovedBy(QRVBody* solid, QRVBody* wire) const {
    QRVKBWJournalList journal(configuration);
    QRVTopData data(configuration, &journal);
    WireOperator op(Factory(), data);
    op.SetBody(solid);
    QRVBody* cut = nullptr;
    if (FAILED(op.TrimBody(data, t, wire, cut)) || !cut) return -1;
    ExpectSoundSolid(*cut, Volume(cut));
    return Volume(solid) - Volume(cut);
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

  // The transformation edges of a flat wire: each edge with the map of the flat face it lies on and, as
  // its support, the face of the folded skin onto which that map carries the face's own point.
  // In the other direction, folded to flat, the same with the folded faces' maps and the flat skin.
  static void TransfoEdgesOf(QRVBody* wire, QRVBody* flatSolid, QRVBody* foldedSkin,
                             std::vector<std::unique_ptr<QRVSmTransfoEdge>>& owned,
                             QRVListPtrQRVSmRootTransfoEdge& edges,
                             QRVMapTransformationMode mode = UnfoldToFold) {
    QRVSmBody folded(foldedSkin, nullptr);
    for (QRVEdge* edge : EdgesOf(*wire)) {
      QRVFace* face = nullptr;
      for (QRVCell* carrier : edge->GetCarriers(flatSolid))
        if ((face = dynamic_cast<QRVFace*>(carrier))) break;
      ASSERT_NE(face, nullptr);
      QRVFace* carrier = nullptr;
      QRVIMapTransformation* map = MapOf(face, carrier);
      ASSERT_NE(map, nullptr);
      auto* analytic = dynamic_cast<QRVIMapAnalytic*>(map);
      ASSERT_NE(analytic, nullptr);
      const QRVMathPoint there = analytic->TransformPoint(face->GetOwnPoint(), mode);
      QRVFace* support = nullptr;
      QRVSurParam param;
      ASSERT_EQ(folded.GetCloserFace(there, support, param), S_OK);
      owned.push_back(
          std::make_unique<QRVSmTransfoEdge>(edge, support, 1, nullptr, map, carrier->GetPersistentTag()));
      edges.Append(owned.back().get());
    }
  }
};
