// The part the relief wire tests cut: the corner of two flanges.
//
// The operator under test is reached through a peer that opens its protected services.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"
#include "SheetFixtures.h"
#include "TwoFlangeCornerPart.h"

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

class CornerPartSuite : public TwoFlangeCornerSuite {
 protected:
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
