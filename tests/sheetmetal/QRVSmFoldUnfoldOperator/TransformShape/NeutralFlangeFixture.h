// Fixture for the tests that map the bend through a flange map made from its neutral bodies.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmMapFlangeData.h"
#include "TransformShapeFixture.h"

// The neutral bodies of the fixed wall and the bend, and the flange map of the bend made from them as a
// feature makes it. The members are declared in the order they are made, so they go in reverse.
struct NeutralFlange {
  std::unique_ptr<QRVKBWJournalList> journal;
  std::unique_ptr<QRVTopData> data;
  std::unique_ptr<QRVSmCreateNeutralBodiesOperator> neutral;
  QRVSmMapFlangeData* flange = nullptr;
  QRVIMapForeign_var foreign;
};

class NeutralFlangeTest : public TransformShapeTest {
 protected:
  void MakeNeutralFlange(NeutralFlange& out) {
    out.journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
    out.data = std::make_unique<QRVTopData>(configuration.Get(), out.journal.get());
    out.neutral = std::make_unique<QRVSmCreateNeutralBodiesOperator>(
        factory.Get(), *out.data, Oriented({wall, bendFace}, skinBody), neutralLength,
        QRVListPtrQRVCell{wall}, QRVListPtrQRVCell{bendFace}, QRVListPtrQRVCell());
    ASSERT_EQ(out.neutral->Run(), 1);
    out.flange = new QRVSmMapFlangeData(factory.Get());
    out.foreign = maps->CreateForeignMap(out.flange);
    ASSERT_TRUE(out.foreign);
    out.flange->SetRefCurves(out.neutral->GetRefWireBody(), out.neutral->GetRefWireBody());
    out.flange->SetRefSurfaces(out.neutral->GetResult(), out.neutral->GetFlatNeutralBody());
  }
  // The operator that maps the bend face through `foreign` from the fixed wall towards the far wall.
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> FlangeRun(QRVTopData& data,
                                                                   const QRVIMapForeign_var& foreign) {
    const int mapMode = 0, foldMode = 0;
    fixEdge = CommonEdge(wall, bendFace);
    moveEdge = CommonEdge(bendFace, farWall);
    auto op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, foreign.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
        Oriented({bendFace}, skinBody), Oriented({wall}, skinBody), nullptr, QRVListPtrQRVEdge{fixEdge},
        QRVListPtrQRVEdge{moveEdge}, nullptr, nullptr, foldMode, nullptr);
    op->SetThickness(shape.thickness);
    return op;
  }
};
