// The relief operators of one corner written to a replay record and rebuilt by their loaders: the rebuilt
// operator holds the same values and cuts the same notch; a record that cannot be what it claims is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVSmCenterCircleCornerReliefOperator.h"
#include "QRVSmCenterSquareCornerReliefOperator.h"
#include "QRVSmDefinedCornerReliefOperator.h"
#include "QRVSmSquareCornerReliefOperator.h"
#include "QRVTopMakers.h"
#include "ReliefCorner.h"
#include "Replayed.h"

using namespace relief;

namespace {

using Maker = std::function<std::unique_ptr<QRVSmSingleCornerReliefInternalOperator>(
    QRVGeoFactory*, QRVTopData&, QRVBody*, const QRVListPtrQRVCell&, QRVMapTransformationMode)>;

// Pairs a label for the failure messages with a factory, so that one test body can build every
// kind of relief on either sheet.
struct ReplayCase {
  const char* name;
  Maker make;
};

// Builds a closed square of side 6 about the wall corner (100, 60) in the plane z = 0; the fifth
// point repeats the first to close it. The context lives only for this call, while the wire body
// is used by the caller afterwards, on the factory passed in.
QRVBody* SquareWire(QRVGeoFactory* factory) {
  Context context;
  QRVWireOperator wire(factory, &context.topData,
                       {{97, 57, 0}, {103, 57, 0}, {103, 63, 0}, {97, 63, 0}, {97, 57, 0}});
  wire.Run();
  return wire.GetResult();
}

// The maker of an operator of the class, given its size (and centre) between the K-factors and the
// thickness.
template <class Operator, class... Values>
Maker MakerOf(Values... values) {
  // The values are captured by copy because the returned maker is called after MakerOf has ended,
  // when references to its parameters would dangle. Inside the lambda the parameter f hides the
  // constant relief::f.
  return [=](QRVGeoFactory* f, QRVTopData& d, QRVBody* s, const QRVListPtrQRVCell& b,
             QRVMapTransformationMode m) {
    return std::make_unique<Operator>(f, d, s, b, KFactors(), values..., t, m);
  };
}

// The uncentred shapes lie about the axis crossing, a = 3.77 past both wall edges, so they must
// reach further than that to touch the sheet: the radius 6 and the half side 6 do. The centred
// ones sit on the wall corner itself, where a reach of 3 is enough.
std::vector<ReplayCase> Cases() {
  const QRVMathPoint corner(100, 60, 0);
  return {
      {"circle", MakerOf<QRVSmCircleCornerReliefOperator>(6.0)},
      {"centred circle", MakerOf<QRVSmCenterCircleCornerReliefOperator>(3.0, corner)},
      {"square", MakerOf<QRVSmSquareCornerReliefOperator>(12.0)},
      {"centred square", MakerOf<QRVSmCenterSquareCornerReliefOperator>(6.0, corner)},
      {"user square",
       [](QRVGeoFactory* f, QRVTopData& d, QRVBody* s, const QRVListPtrQRVCell& b,
          QRVMapTransformationMode m) {
         // The wire is made anew at each call, on the same factory as the operator that uses it.
         return std::make_unique<QRVSmDefinedCornerReliefOperator>(f, d, s, b, KFactors(), SquareWire(f), t,
                                                                   m);
       }},
  };
}

// A circle record whose K-factor count says more than the record holds.
class ForgedCircle : public QRVSmCircleCornerReliefOperator {
 public:
  // Keeps its own copy of the bends, because the overridden writer has to stream them itself.
  ForgedCircle(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* sheet, const QRVListPtrQRVCell& bends)
      : QRVSmCircleCornerReliefOperator(factory, topData, sheet, bends, KFactors(), 6, t, UnfoldToFold),
        _bends(bends) {}
  // Calls the root class's writer directly, bypassing the writers in between, then writes the
  // bends, a count of 1000000 and a single K-factor. A loader that believes the count runs out of
  // record after the first value.
  void WriteInputValues(QRVKBWStream& stream) override {
    QRVSmRootCornerReliefInternalOperator::WriteInputValues(stream);
    Stream(stream, _bends);
    stream.WriteULong(1000000, "");
    stream.WriteDouble(0.4, "");
  }

 private:
  QRVListPtrQRVCell _bends;
};

}  // namespace

// The stored values are compared before the rebuilt operator runs, so a value lost in the record
// shows up by itself and not just as a different notch. The context is made inside the loop, which
// gives each case and mode a fresh journal and configuration.
TEST_F(ReliefCorner, EachReliefRebuiltFromItsRecordHoldsTheSameValuesAndCutsTheSameNotch) {
  for (const ReplayCase& c : Cases())
    for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
      QRVBody* sheet = Sheet(Part(), mode);
      QRVGeoFactory* factory = sheet->GetFactory();
      Context context;
      auto op = c.make(factory, context.topData, sheet, BendFaces(Part(), mode), mode);
      const ReliefRun first = RunAndCut(*op, sheet, context);
      ASSERT_EQ(first.ran, 1) << c.name << ": " << first.key;

      auto rebuilt = Replayed<QRVSmSingleCornerReliefInternalOperator>(*factory, *op);
      ASSERT_NE(rebuilt, nullptr) << c.name;
      EXPECT_EQ(rebuilt->GetOperatorId(), op->GetOperatorId());
      EXPECT_EQ(rebuilt->GetMapMode(), mode);
      EXPECT_EQ(rebuilt->GetThickness(), t);
      EXPECT_EQ(rebuilt->GetKFactors(), KFactors());
      QRVListPtrQRVCell cells, rebuiltCells;
      QRVBody *body = nullptr, *rebuiltBody = nullptr;
      op->GetSupportAndBendingCells(cells, body);
      rebuilt->GetSupportAndBendingCells(rebuiltCells, rebuiltBody);
      EXPECT_EQ(rebuiltCells, cells);
      // These are pointer comparisons: the record must lead back to the very sheet the first
      // operator held, not to an equal copy. The user wire below is held to the same rule.
      EXPECT_EQ(rebuiltBody, body);
      if (auto* user = dynamic_cast<QRVSmDefinedCornerReliefOperator*>(rebuilt.get())) {
        EXPECT_EQ(user->GetWireBody(),
                  static_cast<QRVSmDefinedCornerReliefOperator*>(op.get())->GetWireBody());
      }

      // The first cut left the sheet as it was, so the second run starts from the same body. Both
      // runs should do the same computation, hence 1e-9 here against the 1e-3 used where a cut is
      // compared with a formula.
      const ReliefRun second = RunAndCut(*rebuilt, sheet, context);
      ASSERT_EQ(second.ran, 1) << c.name << ": " << second.key;
      EXPECT_NEAR(second.removed, first.removed, 1e-9) << c.name << " " << mode;
    }
}

TEST_F(ReliefCorner, TheSizeAndCentreOfARecordComeBack) {
  Context context;
  QRVBody* sheet = Part().Flat();
  QRVSmCenterSquareCornerReliefOperator square(sheet->GetFactory(), context.topData, sheet,
                                               BendFaces(Part(), UnfoldToFold), KFactors(), 6, {100, 60, 0},
                                               t, UnfoldToFold);
  auto rebuilt = Replayed<QRVSmCenterSquareCornerReliefOperator>(*sheet->GetFactory(), square);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetLength(), 6);
  // A distance of exactly 0 means the coordinates come back without any rounding.
  EXPECT_EQ(rebuilt->GetCenter().DistanceTo({100, 60, 0}), 0);
}

// A mode that is neither way is written as -1 and leaves the loader's mode, the flat pattern's.
TEST_F(ReliefCorner, AModeThatIsNeitherWayReadsBackAsTheFlatPatterns) {
  Context context;
  QRVBody* sheet = Part().Folded();
  // The sheet and faces are the folded ones, so the flat mode read back below cannot stem from the
  // operator's own input. The operator is only written, never run.
  QRVSmCircleCornerReliefOperator odd(sheet->GetFactory(), context.topData, sheet,
                                      BendFaces(Part(), FoldToUnfold), KFactors(), 6, t,
                                      static_cast<QRVMapTransformationMode>(5));
  auto rebuilt = Replayed<QRVSmCircleCornerReliefOperator>(*sheet->GetFactory(), odd);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetMapMode(), UnfoldToFold);
}

TEST_F(ReliefCorner, ARecordCutShortOrCountingMoreKFactorsThanItHoldsIsRefused) {
  Context context;
  QRVBody* sheet = Part().Flat();
  QRVGeoFactory* factory = sheet->GetFactory();
  ForgedCircle forged(factory, context.topData, sheet, BendFaces(Part(), UnfoldToFold));
  EXPECT_THROW(Rebuilt(*factory, RecordOf(forged)), QRVException);

  QRVSmDefinedCornerReliefOperator user(factory, context.topData, sheet, BendFaces(Part(), UnfoldToFold),
                                        KFactors(), SquareWire(factory), t, UnfoldToFold);
  std::vector<std::uint8_t> bytes = RecordOf(user);
  // The whole record must load first; otherwise the refusals below could have a cause other than
  // the missing bytes.
  ASSERT_NE(Rebuilt(*factory, bytes), nullptr);
  // Drops the last 2 bytes, the last 9 and the second half: a record of 200 bytes would be tried
  // at 198, 191 and 100. The sizes are unsigned, so the record must hold at least 9 bytes or the
  // subtraction wraps round.
  for (const std::size_t kept : {bytes.size() - 2, bytes.size() - 9, bytes.size() / 2}) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    EXPECT_THROW(Rebuilt(*factory, cut), QRVException) << kept << " of " << bytes.size() << " bytes";
  }
}
