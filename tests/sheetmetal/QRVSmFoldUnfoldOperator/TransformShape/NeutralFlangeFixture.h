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
};
