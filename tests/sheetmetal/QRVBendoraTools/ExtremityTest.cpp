// Extremities of every kind answer their type, stream and read back, and end a ribbon with a real shell:
// the default plane, turned off the border of a bent sheet where the end lies on it, or a relief wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "QRVError.h"
#include "QRVSmExtremity.h"
#include "QRVSmExtremityOperator.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {
constexpr double kTight = 1e-9;

struct Kind {
  QRVSmExtremity* extremity;
  QRVSmExtremity::Type type;
  unsigned char min, relief, linear, curved;
  const char* typeLine;
};

double AreaOf(QRVGeoFactory* factory, QRVShell* shell) {
  QRVBody* body = factory->CreateBody(0);
  body->AddDomain(*shell);
  EXPECT_TRUE(QRVIsValidBody(*body));
  return QRVBodyArea(*body);
}
}  // namespace

TEST(Extremities, EachKindAnswersItsTypeAndDumpsIt) {
  QRVSmMinExtremity min;
  QRVSmSquareReliefExtremity square(1.5, 4, 0.5);
  QRVSmRoundReliefExtremity round(0, 6, 1);
  QRVSmMaxExtremity max;
  QRVSmMaxLinearExtremity linear;
  QRVSmMaxCurvedExtremity curved;
  const Kind kinds[] = {
      {&min, QRVSmExtremity::Min, 1, 0, 0, 0, "Type : Min "},
      {&square, QRVSmExtremity::MinSquareRelief, 1, 1, 0, 0, "Type : Min Square Relief"},
      {&round, QRVSmExtremity::MinRoundRelief, 1, 1, 0, 0, "Type : Min Round Relief"},
      {&max, QRVSmExtremity::Max, 0, 0, 0, 0, "Type : Max "},
      {&linear, QRVSmExtremity::MaxLinear, 0, 0, 1, 0, "Type : Max Linear "},
      {&curved, QRVSmExtremity::MaxCurved, 0, 0, 0, 1, "Type : Max Curved  "},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.typeLine);
    EXPECT_EQ(kind.extremity->GetExtremityType(), kind.type);
    EXPECT_EQ(QRVSmExtremity::GetType(static_cast<short>(kind.type)), kind.type);
    EXPECT_EQ(kind.extremity->IsMin(), kind.min);
    EXPECT_EQ(kind.extremity->IsMax(), !kind.min);
    if (auto* minimum = dynamic_cast<QRVSmMinRootExtremity*>(kind.extremity)) {
      EXPECT_EQ(minimum->IsRelief(), kind.relief);
    }
    if (auto* maximum = dynamic_cast<QRVSmMaxRootExtremity*>(kind.extremity)) {
      EXPECT_EQ(maximum->IsLinear(), kind.linear);
      EXPECT_EQ(maximum->IsCurved(), kind.curved);
    }
    std::ostringstream text;
    QRVKBWOutput output(text);
    kind.extremity->Dump(output);
    EXPECT_NE(text.str().find(std::string("-- Dump Extremity -- \n") + kind.typeLine + "\n"),
              std::string::npos);
  }
  EXPECT_TRUE(square.IsSquare() && !square.IsRound() && round.IsRound() && !round.IsSquare());
  EXPECT_EQ(QRVSmExtremity::GetType(0), QRVSmExtremity::None);
  EXPECT_EQ(QRVSmExtremity::GetType(7), QRVSmExtremity::None);

  std::ostringstream text;
  QRVKBWOutput output(text);
  square.Dump(output);
  EXPECT_EQ(
      text.str(),
      "-- Dump Extremity -- \nType : Min Square Relief\nAxial Length 4\nRadial Length 1.5\nThickness 0.5\n"
      "-- End Dump Extremity -- \n");
}

// A relief writes its axial length before its radial length; a list keeps its kinds, values and order and
// leaves out null entries.
TEST(Extremities, AListOfEveryKindReadsBack) {
  QRVSmMinExtremity min;
  QRVSmSquareReliefExtremity square(1.5, 4, 0.5);
  QRVSmRoundReliefExtremity round(0, 6, 1);
  QRVSmMaxExtremity max;
  QRVSmMaxLinearExtremity linear;
  QRVSmMaxCurvedExtremity curved;

  QRVKBWStream one;
  square.Stream(one);
  QRVKBWStream layout(one.GetBytes());
  std::int16_t code = 0;
  double values[3] = {};
  layout.ReadShort(code);
  for (double& value : values) layout.ReadDouble(value);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(values[0], 4);
  EXPECT_EQ(values[1], 1.5);
  EXPECT_EQ(values[2], 0.5);
  EXPECT_EQ(layout.GetReadPosition(), one.GetBytes().size());

  const QRVListPtrQRVSmExtremity written{&min, nullptr, &square, &round, &max, &linear, &curved};
  QRVKBWStream out;
  QRVSmExtremity::StreamList(out, written);
  QRVKBWStream in(out.GetBytes());
  QRVListPtrQRVSmExtremity read;
  QRVSmExtremity::UnStreamList(in, read);
  ASSERT_EQ(read.Size(), 6);
  EXPECT_EQ(in.GetReadPosition(), out.GetBytes().size());
  const QRVSmExtremity::Type types[] = {
      QRVSmExtremity::Min, QRVSmExtremity::MinSquareRelief, QRVSmExtremity::MinRoundRelief,
      QRVSmExtremity::Max, QRVSmExtremity::MaxLinear,       QRVSmExtremity::MaxCurved};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(read[i]->GetExtremityType(), types[i - 1]);
  const std::pair<int, const QRVSmReliefRootExtremity*> reliefs[] = {{2, &square}, {3, &round}};
  for (const auto& [position, original] : reliefs) {
    const auto* relief = dynamic_cast<QRVSmReliefRootExtremity*>(read[position]);
    ASSERT_TRUE(relief);
    EXPECT_EQ(relief->GetRadialLength(), original->GetRadialLength());
    EXPECT_EQ(relief->GetAxialLength(), original->GetAxialLength());
    EXPECT_EQ(relief->GetThickness(), original->GetThickness());
  }
  for (QRVSmExtremity* extremity : read) delete extremity;
}

// A record of no known type fails the load and hands back nothing, since its values could not be told
// from the next record.
TEST(Extremities, AnUnknownTypeFailsTheLoad) {
  QRVKBWStream out;
  out.WriteULong(3);
  QRVSmMinExtremity().Stream(out);
  out.WriteShort(7);
  QRVSmMaxExtremity().Stream(out);
  QRVKBWStream in(out.GetBytes());
  QRVListPtrQRVSmExtremity read;
  try {
    QRVSmExtremity::UnStreamList(in, read);
    ADD_FAILURE() << "the load went through";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0120");
  }
  EXPECT_TRUE(read.IsEmpty());

  QRVKBWStream tooMany;
  tooMany.WriteULong(1000);
  QRVKBWStream reader(tooMany.GetBytes());
  EXPECT_THROW(QRVSmExtremity::UnStreamList(reader, read), QRVException);
}

class ExtremityShells : public SheetTest {
 protected:
  struct Shell {
    HRESULT code;
    QRVShell* shell = nullptr;
    QRVFace* face = nullptr;
    QRVSurParam param;
    QRVMathVector direction;
  };
  // The target is a body of its own that holds the reference's domains.
  Shell End(QRVSmExtremityOperator& ends, int index, const QRVMathPoint& P, const QRVMathVector& A,
            const QRVBody* reference) {
    Shell made;
    QRVBody* target = factory->CreateBody(0);
    for (QRVDomain* domain : reference->GetDomains()) target->AddDomain(*domain);
    made.code = ends.CreateReliefShell(configuration.Get(), nullptr, P, A, {0, 0, 1}, index, 0, reference,
                                       target, made.shell, made.face, made.param, made.direction);
    if (made.shell) {
      EXPECT_TRUE(target->GetDomains().Locate(made.shell));
    }
    return made;
  }
  static QRVMathDirection NormalOf(const Shell& made) {
    return static_cast<const QRVPlane*>(made.face->GetSurface())->EvalNormal(made.param);
  }
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
};

// On a bent sheet the default plane leaves the border edge y = 0 of the first wall: it stands on that edge.
// Away from the border it is spanned by A and B. A plate has no bend to find its border by.
TEST_F(ExtremityShells, TheDefaultPlaneLeavesTheSupportAtItsBorder) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 20, .thickness = 2, .angle = QRVPI / 2, .radius = 5, .second = 30});
  QRVSmExtremityOperator ends;
  const QRVMathVector A(0, 1, 0);

  const Shell border = End(ends, 1, {20, 0, 0}, A, sheet.solid);
  ASSERT_EQ(border.code, S_OK);
  ASSERT_TRUE(border.face);
  EXPECT_EQ(border.shell->GetCellCount(), 1);
  EXPECT_TRUE(NormalOf(border).IsParallel({0, 1, 0}, kTight));
  EXPECT_NEAR(border.direction.GetX(), -1.001, kTight);
  EXPECT_NEAR(border.face->GetSurface()->EvalPoint(border.param).DistanceTo({20, 0, 0}), 0, kTight);

  const Shell inside = End(ends, 1, {20, 10, 0}, A, sheet.solid);
  ASSERT_EQ(inside.code, S_OK);
  EXPECT_TRUE(NormalOf(inside).IsParallel({1, 0, 0}, kTight));
  EXPECT_EQ(inside.direction, A);

  const Shell flat = End(ends, 1, {20, 0, 0}, A, Plate(100, 60, 2));
  EXPECT_TRUE(FAILED(flat.code));
  EXPECT_FALSE(flat.shell);
}

// The wall of a relief is its outline, back along A by the radial length, across by the axial length and
// on out of the reference (twice its largest extent, 200 for the plate), twice the thickness high. An index
// without an extremity ends on the default plane.
TEST_F(ExtremityShells, AReliefEndsOnAWallAroundItsOutline) {
  QRVBody* plate = Plate(100, 60, 2);
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 20, .thickness = 2, .angle = QRVPI / 2, .radius = 5, .second = 30});
  QRVSmSquareReliefExtremity square(2, 4, 0.5), flush(0, 4, 0.5), empty(2, 0, 0.5);
  QRVSmRoundReliefExtremity round(1, 6, 0.5);
  QRVSmExtremityOperator ends({&square, &flush, &round, nullptr, &empty});
  const QRVMathPoint P(50, 0, 0);
  const QRVMathVector A(0, 1, 0);

  const struct {
    int index;
    int faces;
    double length;
    QRVMathVector direction;
  } cases[] = {
      {1, 3, 2 + 4 + 200, {0, -1, 0}},
      {2, 2, 4 + 200, {-1, 0, 0}},
      {3, 3, 1 + 3 * QRVPI + 200, {0, -1, 0}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.index);
    const Shell wall = End(ends, expected.index, P, A, plate);
    ASSERT_EQ(wall.code, S_OK);
    ASSERT_TRUE(wall.face);
    EXPECT_EQ(wall.shell->GetCellCount(), expected.faces);
    EXPECT_NEAR(AreaOf(factory.Get(), wall.shell), 2 * 0.5 * expected.length, 1e-6);
    EXPECT_NEAR(wall.face->GetSurface()->EvalPoint(wall.param).DistanceTo(P), 0, kTight);
    EXPECT_EQ(wall.direction, expected.direction);
  }
  EXPECT_TRUE(FAILED(End(ends, 5, P, A, plate).code));
  for (int index : {0, 4, 6})
    EXPECT_EQ(End(ends, index, {20, 10, 0}, A, sheet.solid).shell->GetCellCount(), 1) << index;
}

// The relief wire is the outline laid on the support: on the plate's bottom it is cut at the far border.
TEST_F(ExtremityShells, TheReliefWireLiesOnTheSupport) {
  QRVBody* skin = Skin(100, 60);
  const QRVSmSquareReliefExtremity square(2, 4, 0.5);
  QRVKBWJournalList journal;
  QRVTopData data(configuration.Get(), &journal);
  QRVBody* wire = nullptr;
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(square.CreateReliefWire(skin, factory.Get(), data, {50, 30, 0}, QRVMathDirection(0, 1, 0),
                                    QRVMathDirection(-1, 0, 0), &wire),
            S_OK);
  ASSERT_TRUE(wire);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies + 1) << "the outline is not left behind";
  std::unique_ptr<QRVDynMassProperties3D> measure(QRVDynCreateMassProperties3D(factory.Get(), &quiet, wire));
  measure->Run();
  EXPECT_NEAR(measure->GetLength(), 2 + 4 + 32, 1e-6);
  EXPECT_EQ(wire->IsLyingOn(skin), 2);
}
