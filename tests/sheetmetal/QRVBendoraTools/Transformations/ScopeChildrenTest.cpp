// A cell of the bracket's wall followed into the flange's result through the naming scopes, as cells and
// as objects: one search, two forms of its answer.
#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVSheetPart.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVTestPart.h"
#include "StockParts.h"

namespace {

class ScopeChildren : public BracketSuite {};

TEST_F(ScopeChildren, TheWallsBottomIsFoundInTheFlangesResultAsCellsAndAsObjects) {
  SheetPart& part = Bracket();
  const QRVISpecObject_var wall = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  const QRVISpecObject_var flange = QRVStorage(part.Last().Get(), QRVFoldedView, "result");
  QRVCell* wallBottom = nullptr;
  for (QRVCell* face : QRVStoredBody(wall.Get())->GetAllCells(2))
    if (face->GetBoundingBox().GetHigh().GetZ() < 1e-9) wallBottom = face;
  ASSERT_NE(wallBottom, nullptr);
  QRVFace* bottom = part.FaceAt(QRVFoldedView, {50, 25, 0});

  QRVListPtrQRVCell cells;
  ASSERT_EQ(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(wallBottom), wall,
                                                                              flange, cells),
            S_OK);
  EXPECT_NE(cells.Locate(bottom), 0);
  QRVListValQRVBaseUnknown_var objects;
  ASSERT_EQ(QRVSmUngroupToolsUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(wallBottom),
                                                                                    wall, flange, objects),
            S_OK);
  ASSERT_EQ(objects.Size(), cells.Size());
  for (int k = 1; k <= cells.Size(); ++k) EXPECT_EQ(objects[k].Get(), static_cast<QRVBaseUnknown*>(cells[k]));

  // No cell, no descendant, and the output emptied.
  EXPECT_EQ(
      QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(), wall, flange, objects),
      E_FAIL);
  EXPECT_TRUE(objects.IsEmpty());
}

}  // namespace
