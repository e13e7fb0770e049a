// A sheet that could hold more copies than one nesting lays out is refused before any copy is laid,
// naming how many it could hold; put back to its size, the nesting lays its copies out again.
#include <gtest/gtest.h>

#include <string>

#include "QRVIZLPNesting.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

TEST(NestingSheet, ASheetForMoreCopiesThanTheLayoutCanLayOutIsRefusedAtOnce) {
  SheetPart part = Bracket();
  const QRVISpecObject_var earlier = part.Last();
  const Volumes before = ResultsOf(earlier);
  const QRVISpecObject_var nesting = AddNesting(part, 400, 300);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLPNesting_var nested(nesting.Get());
  int laid = 0;
  nested->GetNumberOfResultingParts(laid);
  ASSERT_GT(laid, 1);
  const Volumes good = ResultsOf(nesting);

  // 90 m by 90 m: within the model, and room for about a million brackets.
  QRVICkeParm_var x, y;
  nested->GetDimensionsParm(x, y);
  ValuateAsUser(x, 90000);
  ValuateAsUser(y, 90000);
  EXPECT_NE(part.Host().Update(), "");
  const QRVMfErrUpdate* stored = UpdateErrorOf(nesting);
  ASSERT_TRUE(stored);
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  EXPECT_TRUE(SaysMessageOf(text, "QRVZLPNestingError_ERR_0019")) << text;
  ExpectSame(ResultsOf(earlier), before, "the feature before");

  ValuateAsUser(x, 400);
  ValuateAsUser(y, 300);
  ASSERT_EQ(part.Update(), "");
  int again = 0;
  nested->GetNumberOfResultingParts(again);
  EXPECT_EQ(again, laid);
  ExpectSame(ResultsOf(nesting), good, "the nesting put back");
}

}  // namespace
