// What the relief operators of one corner write in their dumps: the bend faces, K-factors, thickness and
// mode, the size, and in the flat pattern the centre and plane of the relief.
#include <sstream>
#include <string>

#include "QRVKBWOutput.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmSquareCornerReliefOperator.h"
#include "ReliefCorner.h"

using namespace relief;

namespace {

std::string DumpOf(QRVTopOperator& op) {
  std::ostringstream text;
  QRVKBWOutput output(text);
  op.Dump(output);
  return text.str();
}

}  // namespace

// Neither operator is run here: the dump has to give its values, the flat centre among them, from
// construction alone. Matches are by substring, so the order of the sections in the dump is not
// checked.
TEST_F(ReliefCorner, TheDumpGivesTheCornerAndInTheFlatPatternTheCentreAndPlane) {
  Context context;
  QRVSmSquareCornerReliefOperator flat(Part().Flat()->GetFactory(), context.topData, Part().Flat(),
                                       BendFaces(Part(), UnfoldToFold), KFactors(), 12, t, UnfoldToFold);
  const std::string dump = DumpOf(flat);
  // 0.400515 is kt / t = 0.801030 / 2, the ratio KFactors() passes for both bends. The centre's x
  // is 100 + a = 103.770720, where the bend axes cross, and the text stops at 103.77 so that the
  // number of digits printed does not matter.
  for (const char* line :
       {"------- Bendings Faces --------", "-------End Bendings Faces --------",
        "------- KFactor Faces --------", "0.400515", "Thickness : 2", "Map Mode : UnfoldToFold ",
        "Square Length 12", "Square Center (103.77", "Circle Plane "})
    EXPECT_NE(dump.find(line), std::string::npos) << line << " in\n" << dump;
  EXPECT_EQ(dump.find("Square Plane"), std::string::npos);

  QRVSmCircleCornerReliefOperator folded(Part().Folded()->GetFactory(), context.topData, Part().Folded(),
                                         BendFaces(Part(), FoldToUnfold), KFactors(), 6, t, FoldToUnfold);
  const std::string foldedDump = DumpOf(folded);
  EXPECT_NE(foldedDump.find("Map Mode : FoldToUnfold"), std::string::npos);
  EXPECT_NE(foldedDump.find("Circle Radius 6"), std::string::npos);
  EXPECT_EQ(foldedDump.find("Circle Center"), std::string::npos) << "no centre is computed on a folded sheet";
  // Building and dumping the two operators must leave no pending error behind.
  EXPECT_FALSE(QRVError::TakePendingError());
}
