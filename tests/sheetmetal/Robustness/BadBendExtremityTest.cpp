// The lengths of a bend extremity's relief given values no sheet can have: each is refused as it is
// given, with the reason, and the extremity keeps the lengths it had, so the part updates to the sheet it
// had. A length of zero is a relief that cuts nothing, and is built.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BendingFlange.h"
#include "QRVError.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Huge = 1e12;
constexpr double Radial = 3, Axial = 2;

TEST(BadBendExtremity, ReliefLengthsNoSheetHasAreRefusedAndTheLengthsKept) {
  for (const int kind : {QRVISmBendExtremity::SquareRelief, QRVISmBendExtremity::RoundRelief}) {
    SCOPED_TRACE(kind);
    SheetPart part = Plate({100, 60, 2});
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var flange =
        AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{{100, 0, 0}, kind, Radial, Axial}}});
    ASSERT_EQ(part.Update(), "");
    const Volumes good = ResultsOf(flange);
    QRVISmBendExtremityRelief2L_var relief(BendExtremityOf(flange, 1).Get());
    if (!relief) relief = QRVISmBendExtremityRelief2L_var(BendExtremityOf(flange, 0).Get());
    ASSERT_TRUE(relief);

    for (const double bad : {-1.0, Huge, NaN, std::numeric_limits<double>::infinity()})
      for (const bool radial : {true, false}) {
        SCOPED_TRACE(testing::Message() << (radial ? "radial " : "axial ") << bad);
        const HRESULT code = radial ? relief->SetLengths(bad, Axial) : relief->SetLengths(Radial, bad);
        ASSERT_TRUE(FAILED(code));
        const QRVError_var error = QRVError::QRVGetLastError(code);
        ASSERT_TRUE(error);
        EXPECT_TRUE(SaysMessageOf(error->GetNLSMessage().ConvertToChar(), "QRVVrnBendExtremity_ERR_0002"))
            << error->GetNLSMessage().ConvertToChar();
        double radialLength = 0, axialLength = 0;
        relief->GetLengths(radialLength, axialLength);
        EXPECT_EQ(radialLength, Radial);
        EXPECT_EQ(axialLength, Axial);
        ASSERT_EQ(part.Update(), "");
        ExpectSame(ResultsOf(flange), good, "the flange");
      }

    ASSERT_EQ(relief->SetLengths(0, 0), S_OK);
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
  }
}

}  // namespace
