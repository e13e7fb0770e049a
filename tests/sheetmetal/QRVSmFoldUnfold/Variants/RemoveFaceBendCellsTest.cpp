// The remove-face unfold's choice among the cells of a bend parted in three by two slots drawn on the
// flat pattern: the end pieces are never kept, and the middle one only when a support face beside it
// cannot be reached from the first end over the supports.
#include <gtest/gtest.h>

#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVTestPart.h"
#include "VariantsFixture.h"

namespace {

class SlottedBend : public VariantsBracket {
 protected:
  // Two slots of width 5 across the bend, from x = 95 in the flat pattern to the given end.
  void CutSlots(double end) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{95, 10}, {end, 10}, {end, 15}, {95, 15}});
    DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{95, 35}, {end, 35}, {end, 40}, {95, 40}});
    sketch->CloseEdition();
    QRVISpecObject_var made;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
    const QRVICutOut_var cutOut(made.Get());
    ASSERT_TRUE(cutOut);
    ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(part.Update(), "");
    part.Host().Views()->SetCurrentView(QRVFoldedView);
  }

  void Check(double end, bool middleKept) {
    CutSlots(end);
    if (HasFatalFailure()) return;
    QRVStmTechnologicalBend* bend = FlangeBend(part.Last());
    ASSERT_TRUE(bend);
    QRVListPtrQRVCell all;
    ASSERT_EQ(bend->GetCells(QRVFoldedView, all), S_OK);
    ASSERT_EQ(all.Size(), 3) << "three pieces of the bend";
    QRVCell* middle = nullptr;
    for (QRVCell* cell : all) {
      ASSERT_TRUE(cell);
      const double y = cell->GetOwnPoint().GetY();
      if (y > 15 && y < 35) middle = cell;
    }
    ASSERT_TRUE(middle);

    const QRVISpecObject_var feature = New(RemoveFaceType, false);
    QRVSmFoldUnfoldImpl* impl = Impl(feature);
    ASSERT_TRUE(impl);
    QRVListPtrQRVCell cells{wallTop};
    EXPECT_EQ(impl->AddBendCells(bend, cells), S_OK);
    if (middleKept) {
      EXPECT_EQ(cells, (QRVListPtrQRVCell{wallTop, middle}));
    } else {
      EXPECT_EQ(cells, QRVListPtrQRVCell{wallTop});
    }
  }
};

// Slots that stop inside the leg leave one wall face and one leg face, which every piece borders: the
// middle piece is dropped. Slots that run off the leg's end part the leg in three strips: the middle
// piece borders a strip out of reach of the first end and is kept.
TEST_F(SlottedBend, RemoveFaceUnfoldDropsEveryPieceWhoseSupportsTheFirstEndReaches) { Check(115, false); }

TEST_F(SlottedBend, RemoveFaceUnfoldKeepsAMiddlePieceWithASupportOfItsOwn) { Check(150, true); }

}  // namespace
