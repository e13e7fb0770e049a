// A predefined flange on the edge at x = 100 of the plate 100 x 50 x 2 with R = 4 and the standard K
// factor: its values and codes, its developed bend, its generated profile and formulas, and its plane
// support measured on the sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// Sets up a flange with length 10, radius 4, angle 90 and one guide, then drives it through its
// interface. Values set on the flange feed the bend length, the leg length and the angle check
// directly, while the sketch and its formulas exist only after CreatePredefinedProfile and are
// refreshed by UpdatePredefinedProfile. Many tests loop over cases on the same flange, so a value
// that a case does not set keeps what the previous case or SetUp left. Refusals of a profile come
// back in the edge and length codes beside an S_OK, so both have to be read.
class PredefinedFlange : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var feature;
  QRVISmPredefinedFlange_var flange;
  double kFactor = 0;

  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    ASSERT_NO_FATAL_FAILURE(
        InsertFeature(part, "PredefinedFlange", PredefinedFlat, PredefinedFolded, feature));
    flange = QRVISmPredefinedFlange_var(feature.Get());
    ASSERT_TRUE(flange);

    ASSERT_EQ(GiveFactoryValues(part, feature, QRVSmNumFlange, 10, kFactor), S_OK);
    flange->AddGuide(Guide());
  }

  QRVISpecObject_var Guide() const { return WallEdgeAtX100(part); }
  QRVISpecObject_var Plane(const QRVMathPoint& origin, const QRVMathVector& u, const QRVMathVector& v) const {
    return QRVIJWDFactory_var(part.Host().Container())->CreatePlane(QRVMathPlane(origin, u, v));
  }
  // The status is dropped, so a call that fails without writing its output reads as 0 here.
  double Leg() const {
    double leg = 0;
    flange->GetLegLength(leg);
    return leg;
  }
  // The profile's arc end and leg end in the sketch, once solved.
  void Solved(QRVMathPoint2D& joint, QRVMathPoint2D& tip) const {
    QRVISpecObject_var profile;
    flange->GetProfile(profile);
    const QRVISketch_var sketch(profile.Get());
    ASSERT_TRUE(sketch);
    // The first line element is taken as the leg, which relies on the arc being of another kind
    // and on the leg being drawn from the arc's end outwards. The points come back by reference
    // because googletest's fatal assertions need a function that returns void.
    for (const QRVI2DElement_var& element : sketch->GetElements())
      if (element->GetKind() == QRV2DKind::Line) {
        joint = element->GetStartPoint();
        tip = element->GetEndPoint();
        return;
      }
    FAIL() << "the profile has no leg";
  }
  QRVICkeRelationExp_var Formula(const char* name) const {
    // Looks through all descendants and matches part of the display name, so the first relation
    // containing the text wins. An empty handle means that there is none, which callers test for.
    for (const QRVISpecObject_var& child : QRVINewDescendants_var(feature.Get())->GetAllChildren())
      if (QRVICkeRelationExp_var(child.Get()) &&
          std::string(child->GetDisplayName()).find(name) != std::string::npos)
        return QRVICkeRelationExp_var(child.Get());
    return {};
  }
};

}  // namespace

TEST_F(PredefinedFlange, KeepsItsValuesAndReadsItsCodes) {
  double value = 0;
  ASSERT_EQ(flange->GetLength(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 10);
  ASSERT_EQ(flange->GetRadius(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 4) << "the K factor's radius is the flange's";
  ASSERT_EQ(flange->GetAngle(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 90);
  QRVISpecObject_var radius;
  flange->GetRadiusParm(radius);
  EXPECT_EQ(QRVICkeParm_var(radius.Get())->GetName(), "Radius");

  struct Case {
    int stored;
    int orientation, angleType, lengthType, lengthResult, supportType;
  };
  // The last case stores codes outside the known ones, and each getter answers in its own way: the
  // orientation reads 0, the angle type -1 with S_OK, the length type -1 with E_FAIL, and the
  // support type returns S_OK without touching its output.
  for (const Case c :
       {Case{0, 1, 0, 0, S_OK, 0}, Case{1, -1, 1, 1, S_OK, 1}, Case{7, 0, -1, -1, E_FAIL, 42}}) {
    flange->SetAngleType(c.stored);
    flange->SetLengthType(c.stored);
    flange->SetSupportType(c.stored);
    flange->SetOrientation(c.stored == 0 ? 1 : c.stored == 1 ? -1 : 5);
    // The starting values are none of the known codes, so 42 coming back for the support type
    // proves that the output was not written.
    int orientation = 9, angleType = 9, lengthType = 9, supportType = 42;
    flange->GetOrientation(orientation);
    EXPECT_EQ(flange->GetAngleType(angleType), S_OK);
    EXPECT_EQ(flange->GetLengthType(lengthType), c.lengthResult);
    EXPECT_EQ(flange->GetSupportType(supportType), S_OK);
    EXPECT_EQ(orientation, c.orientation) << c.stored;
    EXPECT_EQ(angleType, c.angleType) << c.stored;
    EXPECT_EQ(lengthType, c.lengthType) << c.stored;
    EXPECT_EQ(supportType, c.supportType) << c.stored;
  }
}

TEST_F(PredefinedFlange, DevelopsItsBendOnTheNeutralFibre) {
  double length = 0;
  ASSERT_EQ(flange->GetBendLength(length), S_OK);
  EXPECT_NEAR(length, 7.541440, 1e-6);
  double k = 0;
  flange->GetKFactor(k);
  // Radius of the neutral fibre, R + K t. With K = 0.400515 it is 4.80103, and a quarter turn of
  // it gives the 7.541440 above.
  const double fibre = 4 + k * 2;
  struct Case {
    int type, angleType;
    double angle, turn;
  };
  // Angle type 1 gives the turn itself, so 60 degrees turn by Pi / 3. A hem turns by Pi whatever
  // its angle. The tear drop adds 2 atan(R / L) = 2 atan(4 / 10), about 0.761, so it turns by
  // 3.9026 and develops to about 18.74.
  for (const Case c : {Case{QRVSmNumFlange, 1, 60, Pi / 3}, Case{QRVSmHemFlange, 0, 90, Pi},
                       Case{QRVSmTearDropFlange, 0, 90, Pi + 2 * std::atan(0.4)}}) {
    flange->SetType(c.type);
    flange->SetAngleType(c.angleType);
    flange->SetAngle(c.angle);
    flange->GetBendLength(length);
    EXPECT_NEAR(length, fibre * c.turn, 1e-9) << c.type;
  }
}

TEST_F(PredefinedFlange, ChecksItsAngleByType) {
  struct Case {
    int type, angleType;
    double angle;
    bool valid;
  };
  // Type 1 at 0 and type 0 at 180 both mean no turn at all, which a plain flange refuses. Hems and
  // tear drops take their turn from their shape, so the same angles pass for them.
  for (const Case c : {Case{QRVSmNumFlange, 1, 0, false}, Case{QRVSmNumFlange, 0, 180, false},
                       Case{QRVSmNumFlange, 0, 90, true}, Case{QRVSmNumFlange, 1, 90, true},
                       Case{QRVSmHemFlange, 0, 180, true}, Case{QRVSmTearDropFlange, 1, 0, true}}) {
    flange->SetType(c.type);
    flange->SetAngleType(c.angleType);
    flange->SetAngle(c.angle);
    EXPECT_EQ(SUCCEEDED(flange->CheckAngle()), c.valid) << c.type << " " << c.angleType << " " << c.angle;
  }
  double opening = 0;
  // The angle is set in degrees but the opening is returned in radians: a turn of 60 leaves 180 -
  // 60 = 120 degrees, which is 2 Pi / 3.
  flange->SetAngleType(1);
  flange->SetAngle(60);
  flange->GetOpeningAngle(opening);
  EXPECT_NEAR(opening, 2 * Pi / 3, 1e-12);
}

// The folded leg of a hem or a tear drop is its length whatever the length type; a flange measured from
// its outer side needs an opening to measure across.
TEST_F(PredefinedFlange, ComputesItsLegByLengthType) {
  flange->SetLength(20);
  struct Case {
    int type, lengthType;
    double angle, leg;
  };
  // At 90 degrees length type 1 takes off the radius, 20 - 4 = 16, while types 2 and 3 take off
  // radius and thickness, 20 - 6 = 14.
  for (const Case c : {Case{QRVSmNumFlange, 0, 90, 20}, Case{QRVSmNumFlange, 1, 90, 16},
                       Case{QRVSmNumFlange, 2, 90, 14}, Case{QRVSmNumFlange, 3, 90, 14},
                       Case{QRVSmHemFlange, 2, 90, 20}, Case{QRVSmTearDropFlange, 3, 90, 20}}) {
    flange->SetType(c.type);
    flange->SetLengthType(c.lengthType);
    flange->SetAngle(c.angle);
    EXPECT_NEAR(Leg(), c.leg, 1e-9) << c.type << " " << c.lengthType;
  }
  flange->SetType(QRVSmNumFlange);
  // With angle type 0 this is an opening of zero. The type 2 expression, for one, would then
  // divide 20 - 6 * 2 = 8 by sin(0), so there is no usable leg.
  flange->SetAngle(0);
  for (const int lengthType : {1, 2, 3}) {
    flange->SetLengthType(lengthType);
    EXPECT_FALSE(std::isfinite(Leg()) && Leg() > 0) << lengthType;
    QRVISpecObject_var sketch;
    int edgeCode = 0, lengthCode = 0;
    // The refusal is not in the return value: the call gives S_OK, sets the length code to 13 and
    // leaves the sketch handle empty.
    ASSERT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
    EXPECT_EQ(lengthCode, 13) << lengthType;
    EXPECT_FALSE(sketch);
  }
}

TEST_F(PredefinedFlange, DrawsItsProfileAndFollowsItsParameters) {
  struct Case {
    int type, lengthType;
    double length;
    QRVMathPoint2D joint, tip;
  };
  // R + T = 6; the tear drop's arc turns beyond the half circle by its angle formula, 2 atan(R / L).
  const double sweep = Pi + 2 * std::atan(4.0 / 10);
  // The outer arc has radius 6 about (0, 6), so after a turn t it ends at (6 sin t, 6 (1 - cos
  // t)): (6, 6) for a quarter, (0, 12) for the hem's half turn, about (-4.14, 10.34) for the tear
  // drop. Length type 2 with 20 leaves a leg of 14, from y = 6 to y = 20.
  for (const Case& c :
       {Case{QRVSmNumFlange, 0, 10, {6, 6}, {6, 16}}, Case{QRVSmNumFlange, 2, 20, {6, 6}, {6, 20}},
        Case{QRVSmHemFlange, 0, 10, {0, 12}, {-10, 12}},
        Case{QRVSmTearDropFlange, 0, 10, {6 * std::sin(sweep), 6 * (1 - std::cos(sweep))}, {}}}) {
    flange->SetType(c.type);
    flange->SetLengthType(c.lengthType);
    flange->SetLength(c.length);
    QRVISpecObject_var sketch;
    int edgeCode = 0, lengthCode = 0;
    ASSERT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
    ASSERT_TRUE(sketch) << c.type;
    EXPECT_EQ(edgeCode + lengthCode, 0);
    QRVMathPoint2D joint, tip;
    Solved(joint, tip);
    EXPECT_NEAR(joint.DistanceTo(c.joint), 0, 1e-6) << c.type << " " << c.lengthType;
    // The tear drop's case carries no tip, only a default point, so its leg is checked by length
    // alone.
    if (c.type != QRVSmTearDropFlange)
      EXPECT_NEAR(tip.DistanceTo(c.tip), 0, 1e-6) << c.type;
    else
      EXPECT_NEAR(tip.DistanceTo(joint), 10, 1e-6);
    int angles = 0;
    for (const QRVI2DConstraint_var& constraint : QRVISketch_var(sketch.Get())->GetConstraints())
      angles += constraint->GetKind() == QRV2DAngle;
    EXPECT_EQ(angles, c.type == QRVSmHemFlange ? 0 : 1) << "a hem's leg is held parallel instead";
    EXPECT_EQ(!Formula("TearDropAngleFormula"), c.type != QRVSmTearDropFlange);

    // The sketch lies across the guide, at its middle, in the sheet's frame.
    QRVMathPoint origin;
    QRVMathVector h, v;
    // Sketch x runs away from the sheet and sketch y along its thickness, so a sketch point (6,
    // 16) lies at x = 106, z = 16 in the part.
    QRVISketch_var(sketch.Get())->GetAbsoluteAxis(origin, h, v);
    EXPECT_NEAR(origin.DistanceTo(QRVMathPoint(100, 25, 0)), 0, 1e-6);
    EXPECT_NEAR((h - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-9);
    EXPECT_NEAR((v - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
  }
}

TEST_F(PredefinedFlange, UpdatesItsProfileAndRefusesANegativeLeg) {
  // A new angle reaches the drawing through the formulas, and a move of the guide through the update.
  flange->SetType(QRVSmNumFlange);
  flange->SetLength(10);
  QRVISpecObject_var sketch;
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
  // With angle type 0, 180 degrees is an opening of a half turn, that is no bend: the arc shrinks
  // to the origin and the leg lies along the sketch's x axis.
  flange->SetAngle(180);
  flange->SetTrimType(1);
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  EXPECT_EQ(edgeCode + lengthCode, 0);
  QRVMathPoint2D joint, tip;
  Solved(joint, tip);
  EXPECT_NEAR(tip.DistanceTo(joint), 10, 1e-6) << "the leg keeps its length";
  EXPECT_NEAR(tip.GetY(), 0, 1e-6) << "and continues the support";
  QRVMathPoint origin;
  QRVMathVector h, v;
  QRVISketch_var(sketch.Get())->GetAbsoluteAxis(origin, h, v);
  EXPECT_NEAR(origin.GetX(), 100, 1e-6) << "a flat flange needs no setback";

  // A leg made negative by its length type is refused, and the sketch stays where it was.
  flange->SetAngle(90);
  flange->SetLengthType(2);
  // Gives a leg of (1 - 6 * (1 + cos 90)) / sin 90 = -5. The call below still returns S_OK, so the
  // length code, cleared first, is what tells of the refusal.
  flange->SetLength(1);
  lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  EXPECT_EQ(lengthCode, 13);
  EXPECT_LT(Leg(), 0);
}

TEST_F(PredefinedFlange, RewritesItsLengthFormulaOnlyForKnownTypes) {
  QRVISpecObject_var sketch;
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
  // Looked up after the profile is created, since the formula comes with it. The same handle is
  // read after each call, so it shows that the relation is rewritten in place and that an unknown
  // type leaves its body alone.
  const QRVICkeRelationExp_var formula = Formula("FlangeLengthSketchFormula");
  ASSERT_TRUE(formula);
  EXPECT_EQ(flange->UpdateLengthFormula(4, 0), E_FAIL);
  EXPECT_EQ(std::string(formula->GetGenericFormulaBody().ConvertToChar()), "a1");
  // For a length of 20, an angle of 60 and a3 + a4 = 6, the type 2 body gives (20 - 6 * 1.5) / sin
  // 60, about 12.70; at 90 it gives the 14 found for the leg.
  EXPECT_EQ(flange->UpdateLengthFormula(2, 0), S_OK);
  EXPECT_EQ(std::string(formula->GetGenericFormulaBody().ConvertToChar()),
            "(a1-(a3+a4)*(1+cos(a2)))/sin(a2)");
}

// The guide's bottom edge at x = 100, z = 0: the sheet lies in x < 100 and z > 0.
TEST_F(PredefinedFlange, MeasuresItsPlaneSupportOnTheSheet) {
  struct Case {
    QRVMathPoint origin;
    QRVMathVector u, v;
    HRESULT check;
    int code;
    double offset, angle;
  };
  const QRVMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // The offset is negative when the plane crosses the sheet and positive beyond the edge: x = 95
  // gives -5, x = 105 gives 5. The plane z = 5 runs along the guide but is parallel to the sheet,
  // which is code 21; the one spanned by (1, 1, 0) and z is not parallel to the guide, which is
  // code 20.
  for (const Case& c : {Case{{100, 0, 0}, y, z, S_OK, 0, 0, 90}, Case{{95, 0, 0}, y, z, S_OK, 0, -5, 90},
                        Case{{105, 0, 0}, y, z, S_OK, 0, 5, 90}, Case{{0, 0, 5}, x, y, E_FAIL, 21, 0, 0},
                        Case{{100, 0, 0}, QRVMathVector(1, 1, 0), z, E_FAIL, 20, 0, 0}}) {
    const QRVISpecObject_var plane = Plane(c.origin, c.u, c.v);
    int code = -1;
    EXPECT_EQ(flange->CheckPlaneSupport(Guide(), plane, code), c.check);
    EXPECT_EQ(code, c.code);
    if (c.code) continue;
    ASSERT_EQ(flange->SetPlaneSupport(plane), S_OK);
    double offset = 0, angle = 0;
    ASSERT_EQ(flange->GetPlaneSupportPosition(offset, angle), S_OK);
    EXPECT_NEAR(offset, c.offset, 1e-9);
    EXPECT_NEAR(angle, c.angle, 1e-9);
    // The angle can be fitted to a plane at the edge or inside the sheet, but not to one beyond
    // the edge, such as the plane at offset 5.
    EXPECT_EQ(SUCCEEDED(flange->FitAngleToPlaneSupport()), c.offset <= 0);
  }

  // On the other skin the angle is measured the other way round.
  flange->SetPlaneSupport(Plane({100, 0, 0}, y, QRVMathVector(-1, 0, 1)));
  double offset = 0, upright = 0, flipped = 0;
  flange->GetPlaneSupportPosition(offset, upright);
  flange->SetOrientation(-1);
  flange->GetPlaneSupportPosition(offset, flipped);
  EXPECT_NEAR(flipped, 180 - upright, 1e-9);

  // The angle is then relative to the plane, within a range that keeps the angle from the support
  // between the angle resolution r and a half turn less r; taking the plane away gives it back 90 and
  // its own range.
  QRVISpecObject_var angleParameter;
  flange->GetAngleParm(angleParameter);
  const QRVICkeParm_var parameter(angleParameter.Get());
  ASSERT_TRUE(parameter);
  // The range is read from the parameter's manipulator, so one has to be attached before the
  // flange sets a range.
  parameter->SetManipulator(QRVICkeParmFactory_var(part.Host().Container())->CreateManipulator(1).Get());
  const QRVIParmManipulator_var manipulator = parameter->GetManipulator();
  ASSERT_TRUE(manipulator);
  QRVBody_var sheet;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), sheet);
  ASSERT_TRUE(sheet);
  // The factory's resolution is in radians and the parameter in degrees, hence the conversion.
  const double r = sheet->GetFactory()->GetTolerance().GetResolution(QRVTolerance::Angle) * 180 / Pi;
  const auto expectRange = [&](double low, double high) {
    double l = -1, h = -1;
    int lowKind = -1, highKind = -1;
    manipulator->GetRange(l, lowKind, h, highKind);
    EXPECT_NEAR(l, low, 1e-9);
    EXPECT_NEAR(h, high, 1e-9);
  };
  // Back to the side on which the upright angle was measured, as the expectations below are built
  // on it.
  flange->SetOrientation(1);
  ASSERT_EQ(flange->FitAngleToPlaneSupport(), S_OK);
  double angle = 0;
  flange->GetAngle(angle);
  EXPECT_NEAR(angle, upright, 1e-9);
  // Adding the plane's own angle to both ends gives r and 180 - r. For a plane at 45, the range
  // runs from r - 45 to 135 - r.
  expectRange(r - upright, 180 - upright - r);
  flange->SetPlaneSupport(nullptr);
  flange->GetAngle(angle);
  EXPECT_NEAR(angle, 90, 1e-9);
  expectRange(0, 180 - r);
}

// A guide whose side faces cannot be had gives no position, rather than one made of unset values.
TEST_F(PredefinedFlange, RefusesAPositionFromAGuideOffTheSheet) {
  // The plane itself is a valid support, so the failure below can only come from the guide.
  flange->SetPlaneSupport(Plane({100, 0, 0}, QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)));
  // Empties the list first, so that the sketch edge becomes the only guide.
  flange->AddGuide(nullptr);
  QRVBody_var profile;
  QRVBendoraTools::GetBodyFromSpec(QRVISpecObject_var(part.Profile().Get()), profile);
  ASSERT_TRUE(profile);
  // An edge of the profile sketch is a proper selection, but it bounds no faces of the sheet from
  // which a side could be measured.
  const QRVISpecObject_var sketchEdge =
      QRVIFeaturize_var(QRVBRepDecode(profile->GetAllCells(1)[1], part.Profile().Get()).Get())->Featurize();
  ASSERT_TRUE(sketchEdge);
  flange->AddGuide(sketchEdge);
  // Both start at 7, so the zeros below show that the outputs are reset even though the call
  // fails.
  double offset = 7, angle = 7;
  EXPECT_LT(flange->GetPlaneSupportPosition(offset, angle), 0);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(angle, 0);
}
