// A bend face extended in u past its surface's angle 0: the sheet of a 90 degree bend of inner radius 3,
// thickness 2 and width 50, whose bend faces start their angle at the far wall (u = 0 there, at x = -R on
// the height of the axis, z = 5) and turn to the fixed wall's edge at x = 0 (u = pi / 2). Each bend face
// alone is pushed across its edge at u = 0, so that it runs on to negative angles.
#include <cmath>
#include <string>

#include "LayingFixtures.h"
#include "QRVHybSplit.h"
#include "QRVSkinExtrapol.h"
#include "SheetFixtures.h"

namespace {
constexpr double kWidth = 50;

class ExtendPastAngleZero : public LayingTest {
 protected:
  const ::Sheet sheet = MakeSheet(
      *factory,
      {.first = 40, .width = kWidth, .thickness = 2, .angle = QRVPI / 2, .radius = 3, .second = 30});

  // A skin of the one face, which shares it with the sheet.
  QRVBody* Alone(QRVFace* face) {
    QRVBody* skin = factory->CreateBody();
    QRVShell* shell = skin->CreateShell();
    shell->AddCell(*face, 1);
    skin->AddDomain(*shell);
    return skin;
  }
  // The bend face pushed across its edge at the far wall, which lies at (-R, y, 5).
  std::unique_ptr<QRVSkinExtrapol> Pushing(QRVBody* skin, double radius, double length) {
    std::unique_ptr<QRVSkinExtrapol> extend(QRVCreateSkinExtrapol(factory.Get(), &data, skin));
    extend->Append(NearestEdge(*skin, {-radius, kWidth / 2, 5}), length);
    return extend;
  }
  QRVBody* Split(QRVBody* shell, const QRVMathPoint& point, const QRVMathVector& normal) {
    QRVBody* plane = Skin(factory->CreatePlane(QRVMathPlane(point, normal)), {-500, 500, -500, 500});
    return Run(QRVCreateTopSplitShell(factory.Get(), &data, shell, plane, 1, 0));
  }
  static std::string Key(QRVTopOperator& op) {
    try {
      op.Run();
    } catch (const QRVException& failure) {
      return failure.Error()->GetMsgKey();
    }
    return {};
  }
};
}  // namespace

// The face stays one face on the bend's own cylinder, turning from -L / R to pi / 2, and each edge keeps a
// continuous range that rises from its low end to its high one: the arcs at y = 0 and y = 50 are the old
// ones lengthened on their own circles, by L. Its box is that of the arc from -L / R to pi / 2 about the
// axis (x, z) = (0, 5), x = -R cos u, z = 5 - R sin u, for u from -L / R; a split by the plane y = 25 keeps
// one half of it and a split by the plane x = -R / 2 keeps the two strips where R cos u < R / 2.
TEST_F(ExtendPastAngleZero, TheBendStaysOneCylinderFaceWithRisingRanges) {
  const struct {
    const char* what;
    QRVFace* face;
    double radius, length;
  } cases[] = {{"inner skin", sheet.topFaces[1], 3, 4}, {"outer skin", sheet.bottomFaces[1], 5, 10}};
  for (const auto& [what, face, radius, length] : cases) {
    SCOPED_TRACE(what);
    QRVBody* skin = Alone(face);
    const std::unique_ptr<QRVSkinExtrapol> extend = Pushing(skin, radius, length);
    ASSERT_TRUE(RunReporting(*extend));
    QRVBody* extended = extend->GetResult();
    ASSERT_TRUE(extended);
    const double turn = QRVPI / 2 + length / radius;
    EXPECT_NEAR(SoundArea(*extended), radius * turn * kWidth, 1e-6);
    const std::vector<QRVFace*> faces = FacesOf(*extended);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->GetSurface(), face->GetSurface()) << "one exact cylinder face";
    const QRVSurLimits limits = faces[0]->GetLimits();
    EXPECT_NEAR(limits.GetLow().GetParamU(), -length / radius, 1e-9);
    EXPECT_NEAR(limits.GetHigh().GetParamU(), QRVPI / 2, 1e-9);

    int arcs = 0;
    for (QRVEdge* edge : EdgesOf(*extended)) {
      const QRVCrvLimits range = edge->GetParamRange();
      EXPECT_LT(range.GetLow(), range.GetHigh());
      const double low = edge->GetParam(QRVEdge::Start).GetParamValue(),
                   high = edge->GetParam(QRVEdge::End).GetParamValue();
      EXPECT_NEAR(std::abs(high - low), range.GetHigh().GetParamValue() - range.GetLow().GetParamValue(),
                  1e-9);
      if (RadiusOf(*faces[0]) > 0 && dynamic_cast<const QRVCircle*>(edge->GetEdgeCurve()->GetCurve())) {
        ++arcs;
        EXPECT_NEAR(edge->GetLength(), radius * turn, 1e-9);
        EXPECT_NEAR(std::abs(high - low), turn, 1e-9);
      } else {
        EXPECT_NEAR(edge->GetLength(), kWidth, 1e-9);
      }
    }
    EXPECT_EQ(arcs, 2);

    const QRVMathBox box = faces[0]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), -radius, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), std::max(0.0, -radius * std::cos(length / radius)), 1e-6);
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), kWidth, 1e-6);
    EXPECT_NEAR(box.GetLow().GetZ(), 5 - radius, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), 5 + radius * std::sin(std::min(length / radius, QRVPI / 2)), 1e-6);

    QRVBody* half = Split(extended, {0, kWidth / 2, 0}, {0, 1, 0});
    ASSERT_TRUE(half);
    EXPECT_NEAR(SoundArea(*half), radius * turn * kWidth / 2, 1e-3);
    QRVBody* strips = Split(extended, {-radius / 2, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(strips);
    EXPECT_EQ(FacesOf(*strips).size(), 2u);
    const double kept = (length / radius - QRVPI / 3) + (QRVPI / 2 - QRVPI / 3);
    EXPECT_NEAR(SoundArea(*strips), radius * kept * kWidth, 1e-3);
  }
}

// The inner bend face of radius 3 turns a quarter; pushed by 3 (3 pi / 2) - 0.3 it turns to 0.1 short of a
// full turn, and pushed further it would lie over itself: by 3 (3 pi / 2) or by 58.3, more than three
// turns, the extension is refused and says why, in place of wrapping round.
TEST_F(ExtendPastAngleZero, AnExtensionPastAFullTurnIsRefused) {
  QRVBody* skin = Alone(sheet.topFaces[1]);
  const std::unique_ptr<QRVSkinExtrapol> almost = Pushing(skin, 3, 3 * (3 * QRVPI / 2) - 0.3);
  ASSERT_TRUE(RunReporting(*almost));
  ASSERT_TRUE(almost->GetResult());
  EXPECT_NEAR(SoundArea(*almost->GetResult()), 3 * (2 * QRVPI - 0.1) * kWidth, 1e-6);
  for (const double length : {3 * (3 * QRVPI / 2), 58.3}) {
    const std::unique_ptr<QRVSkinExtrapol> over = Pushing(skin, 3, length);
    EXPECT_EQ(Key(*over), "QRVSystemError_ERR_3315") << length;
    EXPECT_EQ(over->GetResult(), nullptr);
  }
}

// Extended beyond half a turn, the face's new edges still lie on its own turn of the surface: the inner
// bend face turned through 4, 5 and 6 rad in all keeps its area.
TEST_F(ExtendPastAngleZero, AFaceTurnedPastHalfATurnKeepsItsEdgesOnItsTurn) {
  QRVBody* skin = Alone(sheet.topFaces[1]);
  for (const double turn : {4.0, 5.0, 6.0}) {
    const std::unique_ptr<QRVSkinExtrapol> extend = Pushing(skin, 3, 3 * (turn - QRVPI / 2));
    ASSERT_TRUE(RunReporting(*extend));
    ASSERT_TRUE(extend->GetResult());
    EXPECT_NEAR(SoundArea(*extend->GetResult()), 3 * turn * kWidth, 1e-6) << turn;
  }
}

// Every free edge of the inner bend face (radius 3, a quarter of 3 pi / 2 by 50) pushed by 6: each straight
// edge runs 2 rad on round the axis, farther than the quarter that its neighbouring arcs span, and the arcs'
// images still meet them there. The face turns pi / 2 + 4 and grows 6 along the axis at each end.
TEST_F(ExtendPastAngleZero, AllFreeEdgesPushedFartherThanTheArcsSpan) {
  QRVBody* skin = Alone(sheet.topFaces[1]);
  std::unique_ptr<QRVSkinExtrapol> extend(QRVCreateSkinExtrapol(factory.Get(), &data, skin));
  for (QRVEdge* edge : EdgesOf(*skin)) extend->Append(edge, 6);
  ASSERT_TRUE(RunReporting(*extend));
  QRVBody* extended = extend->GetResult();
  ASSERT_TRUE(extended);
  const std::vector<QRVFace*> faces = FacesOf(*extended);
  ASSERT_EQ(faces.size(), 1u);
  const double turn = QRVPI / 2 + 2 * 6.0 / 3;
  EXPECT_NEAR(SoundArea(*extended), 3 * turn * (kWidth + 12), 1e-6);
  const QRVMathBox box = faces[0]->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetY(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), kWidth + 6, 1e-6);
}
