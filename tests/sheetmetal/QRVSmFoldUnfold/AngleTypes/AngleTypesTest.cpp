// Partial unfolds of the bracket's flange through the update (wall 100 x 50 x 2, flange of leg 30 on the
// edge x = 100, R = 4, K = 0.4 freed from its standard, the wall's top as reference), at an angle given
// outright or added to the bend's own, keeping the flat length of the bend or its radius at one end.
// A bend that keeps its radius is cut loose in the flat pattern where its bent part ends. The strip of a
// full unfold folds back the same ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double T = 2, K = 0.4, R = 4;
constexpr double Zone = (R + K * T) * Pi / 2;                 // 7.539822, the flat length of the bend
constexpr double FoldedBracket = 13000 + 50 * (Pi / 4) * 20;  // 13785.398, the flange's folded result
constexpr double FlatBracket = 13000 + 100 * Zone;            // 13753.982, its flat pattern
constexpr double BentPart = (R + K * T) * Pi / 6;             // 2.513274, the 30 degrees that stay bent
// A bend kept at its radius over 30 degrees, then the rest of its zone flat.
constexpr double KeptRadius = 13000 + 50 * (Pi / 12) * 20 + 100 * (Zone - BentPart);  // 13764.454
constexpr double Tolerance = 1e-5;

using AngleType = QRVISmFoldUnfold::AngleType;
using RadiusType = QRVISmFoldUnfold::RadiusType;

QRVBody* Stored(const QRVISpecObject_var& feature, const char* view) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}

double VolumeOf(const QRVBody* body) { return body ? QRVBodyVolume(*body) : 0; }

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The cylindrical faces of the body.
std::vector<QRVFace*> Cylinders(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2))
    if (auto* face = static_cast<QRVFace*>(cell); dynamic_cast<QRVCylinder*>(face->GetSurface()))
      faces.push_back(face);
  return faces;
}

double RadiusOf(QRVFace* face) { return dynamic_cast<QRVCylinder*>(face->GetSurface())->GetRadius(); }

// Whether a top or bottom face of the flat sheet spans exactly low <= x <= high.
bool HasSkinFaceOver(const QRVBody& body, double low, double high) {
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (TypeOf(face) != QRVSmTopFace && TypeOf(face) != QRVSmBottomFace) continue;
    const QRVMathBox box = face->GetBoundingBox();
    if (std::abs(box.GetLow().GetX() - low) < 1e-6 && std::abs(box.GetHigh().GetX() - high) < 1e-6)
      return true;
  }
  return false;
}

// The disconnect records kept on a folded result; the caller deletes them.
QRVListPtrQRVSmFoldUnfoldDisconnectFace RecordsOn(const QRVBody* body) {
  QRVListPtrQRVSmFoldUnfoldDisconnectFace records;
  const auto* attribute = body ? dynamic_cast<QRVSmFoldUnfoldDisconnectAttribute*>(
                                     body->GetAttribute(QRVSmFoldUnfoldDisconnectAttribute::GetId()))
                               : nullptr;
  if (attribute) attribute->GetDisconnectFaces(records);
  return records;
}

struct Records {
  QRVListPtrQRVSmFoldUnfoldDisconnectFace list;
  explicit Records(const QRVBody* body) : list(RecordsOn(body)) {}
  ~Records() {
    for (QRVSmFoldUnfoldDisconnectFace* record : list) delete record;
  }
};

// The bracket and its unfold, one per case.
struct Bracket {
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange, unfold, angle;
  QRVFace* inner = nullptr;
  QRVFace* wallTop = nullptr;
  // The flange's bend radius and side, a point of the bend face to unfold and the flat pattern's volume.
  double radius = R;
  int side = 1;
  QRVMathPoint bendPoint = {102.828427, 25, 3.171573};
  double flat = FlatBracket;

  void Build() {
    part.WithRadius(radius).WithOwnKFactor(K);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30, .side = side});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    inner = part.FaceAt(QRVFoldedView, bendPoint);
    wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(inner && wallTop);
    ASSERT_NEAR(VolumeOf(Stored(flange, QRVFlatView)), flat, Tolerance);
  }
  QRVISpecObject_var Select(QRVFace* face) const {
    const QRVIFeaturize_var featurize(
        QRVBRepDecode(face, QRVStorage(flange.Get(), QRVFoldedView, "result").Get()).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }
  // An unfold of the inner bend face about the wall's top, at that angle type, radius type and angle in
  // degrees, created while that view is current and updated; the update's message.
  std::string Unfold(AngleType angleType, RadiusType radiusType, double degrees,
                     const char* current = QRVFoldedView) {
    part.Host().Views()->SetCurrentView(current);
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateUnfold(flange, unfold), S_OK);
    const QRVISmFoldUnfold_var foldUnfold(unfold.Get());
    if (!foldUnfold) return "no unfold";
    EXPECT_EQ(foldUnfold->SetReference(Select(wallTop)), S_OK);
    EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(Select(inner), angle), S_OK);
    EXPECT_EQ(foldUnfold->ChangeAngleType(1, angleType), S_OK);
    EXPECT_EQ(foldUnfold->ChangeRadiusType(1, radiusType), S_OK);
    SetAngle(degrees);
    return part.Host().Update();
  }
  void SetAngle(double degrees) const { Valuate(angle, degrees); }
  static void Valuate(const QRVISpecObject_var& parameter, double degrees) {
    const QRVIParmAsStored_var stored(parameter.Get());
    ASSERT_TRUE(stored);
    stored->ValuateStored(degrees);
  }
};

// A face feature on the face of the feature's folded result nearest the point.
QRVISpecObject_var SelectOn(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
  return FaceFeatureNear(feature, QRVFoldedView, point);
}

// The greatest distance from a vertex of one body to the nearest vertex of the other, both ways.
double VertexGap(const QRVBody* a, const QRVBody* b) {
  double gap = 0;
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
    for (QRVCell* vertex : from->GetAllCells(0)) {
      double nearest = 1e9;
      for (QRVCell* other : to->GetAllCells(0))
        nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(other->GetOwnPoint()));
      gap = std::max(gap, nearest);
    }
  return gap;
}

// The vertex gap between the body and the bracket unfolded to that angle with that radius type. Kept out
// of line: inlined beside another bracket, the compiler takes the plate's profile for a dangling pointer.
[[gnu::noinline]] double GapToPartialUnfold(const QRVBody* body, RadiusType radiusType, double degrees) {
  Bracket b;
  b.Build();
  const std::string error = b.Unfold(QRVISmFoldUnfold::ParameterAngle, radiusType, degrees);
  const QRVBody* unfolded = Stored(b.unfold, QRVFoldedView);
  EXPECT_EQ(error, "");
  return body && unfolded ? VertexGap(body, unfolded) : 1e9;
}

// The bracket's flange unfolded with the defaults, and a fold of its strip about the wall's top.
struct FlatStrip : Bracket {
  QRVISpecObject_var fold, foldAngle, slot;

  void Build() {
    ASSERT_NO_FATAL_FAILURE(Bracket::Build());
    ASSERT_EQ(Unfold(QRVISmFoldUnfold::MeasuredAngle, QRVISmFoldUnfold::NormalRadius, 0), "");
    ASSERT_NEAR(VolumeOf(Stored(unfold, QRVFoldedView)), FlatBracket, Tolerance);
  }
  // The slot 20 <= y <= 30 from x = 95 to 105 + B drawn on the unfolded sheet, which parts the strip.
  void Slot() {
    const QRVISpecObject_var profile = part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{95, 20}, {105 + Zone, 20}, {105 + Zone, 30}, {95, 30}});
    });
    QRVISpecObject_var made;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
    const QRVICutOut_var cutOut(made.Get());
    ASSERT_TRUE(cutOut);
    ASSERT_EQ(cutOut->SetProfile(profile), S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(part.Host().Update(), "");
    slot = made;
  }
  // The fold of both pieces of the slotted strip, each at 30 degrees with that radius type; the update's
  // message.
  std::string FoldPieces(RadiusType radiusType) {
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateFold(slot, fold), S_OK);
    const QRVISmFoldUnfold_var foldUnfold(fold.Get());
    if (!foldUnfold) return "no fold";
    EXPECT_EQ(foldUnfold->SetReference(SelectOn(slot, {50, 25, 2})), S_OK);
    for (const double y : {10.0, 40.0}) {
      QRVISpecObject_var pieceAngle;
      EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(SelectOn(slot, {100 + Zone / 2, y, 2}), pieceAngle), S_OK);
      Valuate(pieceAngle, 30);
    }
    for (const int position : {1, 2}) {
      EXPECT_EQ(foldUnfold->ChangeAngleType(position, QRVISmFoldUnfold::ParameterAngle), S_OK);
      EXPECT_EQ(foldUnfold->ChangeRadiusType(position, radiusType), S_OK);
    }
    return part.Host().Update();
  }
  // The fold of the strip at that angle type, radius type and angle in degrees, updated; the update's
  // message.
  std::string Fold(AngleType angleType, RadiusType radiusType, double degrees, double skin = 2) {
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateFold(unfold, fold), S_OK);
    const QRVISmFoldUnfold_var foldUnfold(fold.Get());
    if (!foldUnfold) return "no fold";
    EXPECT_EQ(foldUnfold->SetReference(SelectOn(unfold, {50, 25, 2})), S_OK);
    EXPECT_EQ(foldUnfold->AddFoldUnfoldFace(SelectOn(unfold, {100 + Zone / 2, 25, skin}), foldAngle), S_OK);
    EXPECT_EQ(foldUnfold->ChangeAngleType(1, angleType), S_OK);
    EXPECT_EQ(foldUnfold->ChangeRadiusType(1, radiusType), S_OK);
    Valuate(foldAngle, degrees);
    return part.Host().Update();
  }
};

// At 45 degrees, given outright or as the bend's 90 less 45, the bend keeps its flat length: the radius
// becomes L / A - K t = 8.8 inside and 10.8 outside, exact cylinders; the flat pattern stays as it was.
TEST(AngleTypes, APartialUnfoldKeepsTheFlatLengthOfTheBendOnExactCylinders) {
  struct Case {
    AngleType angleType;
    double degrees;
  };
  for (const Case& c : {Case{QRVISmFoldUnfold::ParameterAngle, 45},
                        Case{QRVISmFoldUnfold::MeasuredPlusParameterAngle, -45}}) {
    SCOPED_TRACE(c.angleType);
    Bracket b;
    ASSERT_NO_FATAL_FAILURE(b.Build());
    SheetPart& part = b.part;
    const QRVISpecObject_var& unfold = b.unfold;
    const std::string error = b.Unfold(c.angleType, QRVISmFoldUnfold::NormalRadius, c.degrees);
    ASSERT_EQ(error, "");
    const QRVBody* folded = Stored(unfold, QRVFoldedView);
    ASSERT_TRUE(folded);
    EXPECT_NEAR(VolumeOf(folded), 13000 + 50 * (Pi / 4) * 2 * 9.8, Tolerance);  // 13769.690
    const std::vector<QRVFace*> cylinders = Cylinders(*folded);
    ASSERT_EQ(cylinders.size(), 2u);
    const double low = std::min(RadiusOf(cylinders[0]), RadiusOf(cylinders[1]));
    const double high = std::max(RadiusOf(cylinders[0]), RadiusOf(cylinders[1]));
    EXPECT_NEAR(low, Zone / (Pi / 4) - K * T, 1e-6);
    EXPECT_NEAR(high, low + T, 1e-6);
    EXPECT_NEAR(VolumeOf(Stored(unfold, QRVFlatView)), FlatBracket, Tolerance);
    ExpectSoundSheet(part, unfold);
  }
}

// A sharp flange, up or down, has its bend face on its outer skin only; partly unfolded it keeps its flat
// length L = K t pi/2 as any bend does, at 45 degrees or turned the other way to -30, given outright or
// added to the bend's 90: exact cylinders of inner radius L / A - K t (0.8 at 45 degrees, 1.6 at 30) and a
// thickness more outside, a folded solid of the flat one plus 50 t^2 A (0.5 - K), the flat pattern as it
// was, and valid solids in both views.
TEST(AngleTypes, ASharpBendPartlyUnfoldedEitherWayKeepsItsFlatLength) {
  constexpr double SharpZone = K * T * Pi / 2;
  constexpr double FlatSharp = (130 + SharpZone) * 50 * T;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  struct Case {
    AngleType angleType;
    double degrees, bent;  // the parameter, and the angle the bend is left at
  };
  for (const int side : {1, -1})
    for (const Case& one :
         {Case{QRVISmFoldUnfold::ParameterAngle, 45, 45}, Case{QRVISmFoldUnfold::ParameterAngle, -30, 30},
          Case{QRVISmFoldUnfold::MeasuredPlusParameterAngle, -45, 45},
          Case{QRVISmFoldUnfold::MeasuredPlusParameterAngle, -120, 30}}) {
      SCOPED_TRACE(testing::Message()
                   << "side " << side << ", type " << one.angleType << " at " << one.degrees);
      Bracket b;
      b.radius = 0;
      b.side = side;
      b.bendPoint = {100 + T * s, 25, side == 1 ? T - T * c : T * c};
      b.flat = FlatSharp;
      ASSERT_NO_FATAL_FAILURE(b.Build());
      ASSERT_EQ(b.Unfold(one.angleType, QRVISmFoldUnfold::NormalRadius, one.degrees), "");
      const QRVBody* folded = Stored(b.unfold, QRVFoldedView);
      ASSERT_TRUE(folded);
      const double A = one.bent * Pi / 180;
      EXPECT_NEAR(VolumeOf(folded), FlatSharp + 50 * T * T * A * (0.5 - K), Tolerance);
      const std::vector<QRVFace*> cylinders = Cylinders(*folded);
      ASSERT_EQ(cylinders.size(), 2u);
      const double low = std::min(RadiusOf(cylinders[0]), RadiusOf(cylinders[1]));
      const double high = std::max(RadiusOf(cylinders[0]), RadiusOf(cylinders[1]));
      EXPECT_NEAR(low, SharpZone / A - K * T, 1e-6);
      EXPECT_NEAR(high, low + T, 1e-6);
      const QRVBody* flatView = Stored(b.unfold, QRVFlatView);
      ASSERT_TRUE(flatView);
      EXPECT_NEAR(VolumeOf(flatView), FlatSharp, Tolerance);
      EXPECT_TRUE(QRVIsValidBody(*folded));
      EXPECT_TRUE(QRVIsValidBody(*flatView));
      ExpectSoundSheet(b.part, b.unfold);
    }
}

// The same sharp flange wholly unfolded with the defaults lies as its flat pattern does: the strip runs
// on from the wall over the zone K t pi/2 with both skins, each face of the one view has its face of the
// same label in the other, and the volumes agree.
TEST(AngleTypes, ASharpBendWhollyUnfoldedIsItsFlatPatternInBothViews) {
  constexpr double SharpZone = K * T * Pi / 2;
  constexpr double FlatSharp = (130 + SharpZone) * 50 * T;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  for (const int side : {1, -1}) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    Bracket b;
    b.radius = 0;
    b.side = side;
    b.bendPoint = {100 + T * s, 25, side == 1 ? T - T * c : T * c};
    b.flat = FlatSharp;
    ASSERT_NO_FATAL_FAILURE(b.Build());
    ASSERT_EQ(b.Unfold(QRVISmFoldUnfold::MeasuredAngle, QRVISmFoldUnfold::NormalRadius, 0), "");
    const QRVBody* folded = Stored(b.unfold, QRVFoldedView);
    ASSERT_TRUE(folded);
    EXPECT_NEAR(VolumeOf(folded), FlatSharp, Tolerance);
    EXPECT_TRUE(Cylinders(*folded).empty());
    const QRVMathBox box = folded->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 130 + SharpZone, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), T, 1e-6);
    EXPECT_NEAR(VolumeOf(Stored(b.unfold, QRVFlatView)), FlatSharp, Tolerance);
    ExpectSoundSheet(b.part, b.unfold);
  }
}

// A sharp bend parted by a slot drawn on its flat pattern, both pieces unfolded with the defaults: both
// views hold the slotted strip, and the face the trim makes on the inner skin of each piece, like the
// piece's outer face, finds a flat twin on its own skin and its own side of the slot.
TEST(AngleTypes, EachPieceOfAPartedSharpBendFindsItsOwnFlatFaces) {
  constexpr double SharpZone = K * T * Pi / 2;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  Bracket b;
  b.radius = 0;
  b.bendPoint = {100 + T * s, 25, T - T * c};
  b.flat = (130 + SharpZone) * 50 * T;
  ASSERT_NO_FATAL_FAILURE(b.Build());
  const QRVIZLP_Factory_var factory(b.part.Host().Container());
  b.part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var profile = b.part.Sketch(
      [&](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{95, 20}, {110, 20}, {110, 30}, {95, 30}}); });
  QRVISpecObject_var slot;
  ASSERT_EQ(factory->CreateCutOut(b.part.Last(), slot), S_OK);
  const QRVICutOut_var cutOut(slot.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(profile), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  b.part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(b.part.Host().Update(), "");

  ASSERT_EQ(factory->CreateUnfold(slot, b.unfold), S_OK);
  const QRVISmFoldUnfold_var unfold(b.unfold.Get());
  ASSERT_TRUE(unfold);
  ASSERT_EQ(unfold->SetReference(SelectOn(slot, {50, 25, 2})), S_OK);
  for (const double y : {10.0, 40.0}) {
    QRVISpecObject_var pieceAngle;
    ASSERT_EQ(unfold->AddFoldUnfoldFace(SelectOn(slot, {100 + T * s, y, T - T * c}), pieceAngle), S_OK);
  }
  ASSERT_EQ(b.part.Host().Update(), "");
  const double volume = (130 + SharpZone) * 50 * T - 10 * 15 * T;
  EXPECT_NEAR(VolumeOf(Stored(b.unfold, QRVFoldedView)), volume, Tolerance);
  EXPECT_NEAR(VolumeOf(Stored(b.unfold, QRVFlatView)), volume, Tolerance);
  ExpectSoundSheet(b.part, b.unfold);

  // The pieces of a parted face share its label, so each face of the unfolded zone may find both pieces;
  // its own must be among them.
  const QRVISpecObject_var folded = QRVStorage(b.unfold.Get(), QRVFoldedView, "result");
  const QRVISpecObject_var flat = QRVStorage(b.unfold.Get(), QRVFlatView, "result");
  int zoneFaces = 0;
  for (QRVCell* cell : Stored(b.unfold, QRVFoldedView)->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    const QRVMathBox box = face->GetBoundingBox();
    if (type == QRVSmNoFaceType || box.GetLow().GetX() < 100 - Tolerance ||
        box.GetHigh().GetX() > 100 + SharpZone + Tolerance)
      continue;
    ++zoneFaces;
    const bool below = box.GetHigh().GetY() < 20 + Tolerance;
    SCOPED_TRACE(testing::Message() << "zone face at y " << box.GetLow().GetY() << " to "
                                    << box.GetHigh().GetY() << ", type " << type);
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, folded, flat, twins);
    bool ownSide = false;
    for (QRVCell* twin : twins) {
      QRVSmFaceType twinType = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(twin), twinType);
      const QRVMathBox twinBox = static_cast<QRVFace*>(twin)->GetBoundingBox();
      ownSide = ownSide || (twinType == type && (twinBox.GetHigh().GetY() < 20 + Tolerance) == below);
    }
    EXPECT_TRUE(ownSide) << "no flat twin on the face's own skin and side of the slot";
  }
  EXPECT_EQ(zoneFaces, 4) << "both skins of both pieces";
}

// At 30 degrees with the radius kept: the fix radius bends 30 degrees at the wall and lays the rest of
// the zone, 5.026548, flat before the leg; the move radius lays it flat first and bends next to the leg.
// The folded result keeps one disconnect record, and the flat pattern, of the same volume, has its bend
// face narrowed to the part that stays bent; the same when the unfold is made while the flat view is
// current.
TEST(AngleTypes, AKeptRadiusBendsPartOfTheZoneAndCutsTheFlatBendFaceThere) {
  struct Case {
    RadiusType radiusType;
    std::int32_t foldType;
    double offset;
    double bendAt;  // where the inner cylinder starts along x
    double flatLow, flatHigh;
  };
  for (const Case& c : {Case{QRVISmFoldUnfold::FixRadius, QRVSmFoldUnfoldDisconnectFace::FixRadiusType,
                             BentPart, 100, 100, 100 + BentPart},
                        Case{QRVISmFoldUnfold::MoveRadius, QRVSmFoldUnfoldDisconnectFace::MoveRadiusType,
                             Zone - BentPart, 100 + Zone - BentPart, 100 + Zone - BentPart, 100 + Zone}}) {
    for (const char* current : {QRVFoldedView, QRVFlatView}) {
      SCOPED_TRACE(testing::Message() << c.radiusType << " created in " << current);
      Bracket b;
      ASSERT_NO_FATAL_FAILURE(b.Build());
      SheetPart& part = b.part;
      const QRVISpecObject_var& unfold = b.unfold;
      const std::string error = b.Unfold(QRVISmFoldUnfold::ParameterAngle, c.radiusType, 30, current);
      ASSERT_EQ(error, "");
      const QRVBody* folded = Stored(unfold, QRVFoldedView);
      ASSERT_TRUE(folded);
      EXPECT_NEAR(VolumeOf(folded), KeptRadius, Tolerance);
      const std::vector<QRVFace*> cylinders = Cylinders(*folded);
      ASSERT_EQ(cylinders.size(), 2u);
      for (QRVFace* cylinder : cylinders) {
        const double radius = RadiusOf(cylinder);
        EXPECT_TRUE(std::abs(radius - R) < 1e-6 || std::abs(radius - R - T) < 1e-6) << radius;
        if (std::abs(radius - R) < 1e-6) {
          const QRVMathBox box = cylinder->GetBoundingBox();
          EXPECT_NEAR(box.GetLow().GetX(), c.bendAt, 1e-6);
          EXPECT_NEAR(box.GetHigh().GetX(), c.bendAt + R / 2, 1e-6) << "30 degrees of radius 4";
        }
      }
      {
        Records records(folded);
        ASSERT_EQ(records.list.Size(), 1);
        EXPECT_EQ(records.list[1]->GetFoldType(), c.foldType);
        EXPECT_NEAR(records.list[1]->GetOffsetLength(), c.offset, 1e-6);
      }
      const QRVBody* flat = Stored(unfold, QRVFlatView);
      ASSERT_TRUE(flat);
      EXPECT_NEAR(VolumeOf(flat), FlatBracket, Tolerance);
      EXPECT_TRUE(HasSkinFaceOver(*flat, c.flatLow, c.flatHigh));
      EXPECT_FALSE(HasSkinFaceOver(*flat, 100, 100 + Zone)) << "the whole bend face is gone";
      ExpectSoundSheet(part, unfold);
    }
  }
}

// With the radius fixed at the wall, 120 degrees need (R + K t) 2 pi / 3 = 10.053 of the bend's 7.540,
// and an angle below nought none at all: the update fails with its key, the flange's results stay, and
// the unfold corrected to 30 degrees updates.
TEST(AngleTypes, AFixedRadiusOutOfTheBendFailsThroughTheUpdateUntilCorrected) {
  struct Case {
    double degrees;
    const char* key;
  };
  for (const Case& c :
       {Case{120, "QRVBendoraInputError_ERR_0721"}, Case{-30, "QRVBendoraInputError_ERR_0720"}}) {
    SCOPED_TRACE(c.degrees);
    Bracket b;
    ASSERT_NO_FATAL_FAILURE(b.Build());
    const QRVISpecObject_var& unfold = b.unfold;
    const QRVISpecObject_var& flange = b.flange;
    const std::string error =
        b.Unfold(QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::FixRadius, c.degrees);
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    EXPECT_NEAR(VolumeOf(Stored(flange, QRVFoldedView)), FoldedBracket, Tolerance);
    EXPECT_NEAR(VolumeOf(Stored(flange, QRVFlatView)), FlatBracket, Tolerance);

    b.SetAngle(30);
    unfold->SetUpToDate(0);
    const std::string corrected = b.part.Host().Update();
    EXPECT_EQ(corrected, "");
    EXPECT_NEAR(VolumeOf(Stored(unfold, QRVFoldedView)), KeptRadius, Tolerance) << corrected;
    EXPECT_NEAR(VolumeOf(Stored(unfold, QRVFlatView)), FlatBracket, Tolerance) << corrected;
  }
}

// The flat strip folded with its radius kept, at 30 degrees given outright or as the bend's 90 less 60,
// and at 60 degrees as 90 less 30, the strip listed on either skin. The fix radius bends at the wall, the
// move radius next to the leg, and the rest of the zone, (R + K t) (pi / 2 - A), stays flat between: the same
// solid as an unfold of the bracket to that angle with the same radius type, vertex for vertex. The fold
// keeps one disconnect record, and its flat pattern, of the bracket's volume, has the bend face narrowed to
// the bent part.
TEST(AngleTypes, AFoldOfTheFlatStripKeepsTheRadiusOverTheAngleAndLaysTheRestFlat) {
  struct Case {
    RadiusType radiusType;
    AngleType angleType;
    double parameter;
    double degrees;  // the angle the bend gets
  };
  const Case cases[] = {
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::ParameterAngle, 30, 30},
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::MeasuredPlusParameterAngle, -60, 30},
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::MeasuredPlusParameterAngle, -30, 60},
      {QRVISmFoldUnfold::MoveRadius, QRVISmFoldUnfold::ParameterAngle, 30, 30},
      {QRVISmFoldUnfold::MoveRadius, QRVISmFoldUnfold::MeasuredPlusParameterAngle, -30, 60},
  };
  for (const double skin : {2.0, 0.0})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "radius type " << c.radiusType << ", angle type " << c.angleType
                                      << " with " << c.parameter << ", the strip's face at z = " << skin);
      const double bent = (R + K * T) * c.degrees * Pi / 180;  // the flat length of the bent part
      const bool fix = c.radiusType == QRVISmFoldUnfold::FixRadius;
      FlatStrip s;
      ASSERT_NO_FATAL_FAILURE(s.Build());
      const std::string error = s.Fold(c.angleType, c.radiusType, c.parameter, skin);
      ASSERT_EQ(error, "");
      const QRVBody* folded = Stored(s.fold, QRVFoldedView);
      ASSERT_TRUE(folded);
      EXPECT_NEAR(VolumeOf(folded), 13000 + 50 * (c.degrees * Pi / 360) * 20 + 100 * (Zone - bent),
                  Tolerance);
      const std::vector<QRVFace*> cylinders = Cylinders(*folded);
      ASSERT_EQ(cylinders.size(), 2u);
      for (QRVFace* cylinder : cylinders) {
        const double radius = RadiusOf(cylinder);
        EXPECT_TRUE(std::abs(radius - R) < 1e-6 || std::abs(radius - R - T) < 1e-6) << radius;
        if (std::abs(radius - R) < 1e-6 && c.degrees == 30) {
          EXPECT_NEAR(cylinder->GetBoundingBox().GetLow().GetX(), fix ? 100 : 100 + Zone - bent, 1e-6);
        }
      }
      {
        Records records(folded);
        ASSERT_EQ(records.list.Size(), 1);
        EXPECT_EQ(records.list[1]->GetFoldType(), fix ? QRVSmFoldUnfoldDisconnectFace::FixRadiusType
                                                      : QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
        EXPECT_NEAR(records.list[1]->GetOffsetLength(), fix ? bent : Zone - bent, 1e-6);
      }
      const QRVBody* flat = Stored(s.fold, QRVFlatView);
      ASSERT_TRUE(flat);
      EXPECT_NEAR(VolumeOf(flat), FlatBracket, Tolerance);
      EXPECT_TRUE(fix ? HasSkinFaceOver(*flat, 100, 100 + bent)
                      : HasSkinFaceOver(*flat, 100 + Zone - bent, 100 + Zone));
      EXPECT_FALSE(HasSkinFaceOver(*flat, 100, 100 + Zone)) << "the whole bend face is gone";
      ExpectSoundSheet(s.part, s.fold);
      EXPECT_LT(GapToPartialUnfold(folded, c.radiusType, c.degrees), 1e-3)
          << "the bracket unfolded to that angle with the same radius type";
    }
}

// A slot drawn on the unfolded sheet across the strip parts it in two; both pieces folded to 30 degrees
// keep their radius each, on either side of the slot. The slot takes from the bracket folded so
// 10 t (10 + B - b) + 10 (pi / 12) ((R + t)^2 - R^2) = 352.891, with b = (R + K t) pi / 6 the bent part,
// and from the flat pattern 10 (10 + B) t = 350.796, as it did while unfolded.
TEST(AngleTypes, BothPiecesOfASlottedStripFoldedKeepTheirRadiusEach) {
  const double slotFolded = 10 * T * (10 + Zone - BentPart) + 10 * (Pi / 12) * ((R + T) * (R + T) - R * R);
  const double slotFlat = 10 * (10 + Zone) * T;
  for (const RadiusType radiusType : {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::MoveRadius}) {
    SCOPED_TRACE(testing::Message() << "radius type " << radiusType);
    FlatStrip s;
    ASSERT_NO_FATAL_FAILURE(s.Build());
    ASSERT_NO_FATAL_FAILURE(s.Slot());
    ASSERT_NEAR(VolumeOf(Stored(s.slot, QRVFoldedView)), FlatBracket - slotFlat, Tolerance);
    ASSERT_EQ(s.FoldPieces(radiusType), "");
    const QRVBody* folded = Stored(s.fold, QRVFoldedView);
    ASSERT_TRUE(folded);
    EXPECT_NEAR(VolumeOf(folded), KeptRadius - slotFolded, Tolerance);  // 13411.563
    const std::vector<QRVFace*> cylinders = Cylinders(*folded);
    ASSERT_EQ(cylinders.size(), 4u) << "inner and outer on either side of the slot";
    for (QRVFace* cylinder : cylinders) {
      const double radius = RadiusOf(cylinder);
      EXPECT_TRUE(std::abs(radius - R) < 1e-6 || std::abs(radius - R - T) < 1e-6) << radius;
      const QRVMathBox box = cylinder->GetBoundingBox();
      EXPECT_TRUE(box.GetHigh().GetY() < 20 + 1e-6 || box.GetLow().GetY() > 30 - 1e-6);
    }
    EXPECT_NEAR(VolumeOf(Stored(s.fold, QRVFlatView)), FlatBracket - slotFlat, Tolerance);
    ExpectSoundSheet(s.part, s.fold);
  }
}

// A fold that keeps the radius needs a positive angle and room for the bend beyond its radius: at the
// bend's own 90 degrees, measured or given, the whole zone would be bent, and the update fails with the
// key of the radius type; so it does below nought. A fold to no angle at all, given or added, fails with
// its own key. The unfold's results stay, and the fold corrected to 30 degrees updates: any fold to 30
// degrees gives the flat zone's volume and 50 (pi / 6) t^2 (0.5 - K), 13764.454.
TEST(AngleTypes, AFoldTheStripCannotTakeFailsThroughTheUpdateWithItsKeyUntilCorrected) {
  struct Case {
    RadiusType radiusType;
    AngleType angleType;
    double degrees;
    const char* key;
  };
  const Case cases[] = {
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::MeasuredAngle, 0, "QRVBendoraInputError_ERR_0721"},
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::ParameterAngle, 90, "QRVBendoraInputError_ERR_0721"},
      {QRVISmFoldUnfold::FixRadius, QRVISmFoldUnfold::ParameterAngle, -30, "QRVBendoraInputError_ERR_0720"},
      {QRVISmFoldUnfold::MoveRadius, QRVISmFoldUnfold::MeasuredAngle, 0, "QRVBendoraInputError_ERR_0723"},
      {QRVISmFoldUnfold::MoveRadius, QRVISmFoldUnfold::ParameterAngle, 90, "QRVBendoraInputError_ERR_0723"},
      {QRVISmFoldUnfold::MoveRadius, QRVISmFoldUnfold::ParameterAngle, -30, "QRVBendoraInputError_ERR_0722"},
      {QRVISmFoldUnfold::NormalRadius, QRVISmFoldUnfold::ParameterAngle, 0, "QRVBendoraInputError_ERR_0702"},
      {QRVISmFoldUnfold::NormalRadius, QRVISmFoldUnfold::MeasuredPlusParameterAngle, -90,
       "QRVBendoraInputError_ERR_0702"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius type " << c.radiusType << ", angle type " << c.angleType
                                    << " with " << c.degrees);
    FlatStrip s;
    ASSERT_NO_FATAL_FAILURE(s.Build());
    const std::string error = s.Fold(c.angleType, c.radiusType, c.degrees);
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    EXPECT_NEAR(VolumeOf(Stored(s.unfold, QRVFoldedView)), FlatBracket, Tolerance);
    EXPECT_NEAR(VolumeOf(Stored(s.unfold, QRVFlatView)), FlatBracket, Tolerance);

    ASSERT_EQ(QRVISmFoldUnfold_var(s.fold.Get())->ChangeAngleType(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
    FlatStrip::Valuate(s.foldAngle, 30);
    s.fold->SetUpToDate(0);
    const std::string corrected = s.part.Host().Update();
    EXPECT_EQ(corrected, "");
    EXPECT_NEAR(VolumeOf(Stored(s.fold, QRVFoldedView)), KeptRadius, Tolerance) << corrected;
    EXPECT_NEAR(VolumeOf(Stored(s.fold, QRVFlatView)), FlatBracket, Tolerance) << corrected;
  }
}

// The relimitation of the flat pattern, given the records that the unfold kept, writes its inputs, and
// the operator its loader reads back rebuilds the same flat sheet.
TEST(AngleTypes, TheRelimitationOfAKeptRadiusRecordsAndReloadsToTheSameBody) {
  Bracket b;
  ASSERT_NO_FATAL_FAILURE(b.Build());
  ASSERT_EQ(b.Unfold(QRVISmFoldUnfold::ParameterAngle, QRVISmFoldUnfold::MoveRadius, 30), "");
  const QRVISpecObject_var& unfold = b.unfold;
  const QRVISpecObject_var& flange = b.flange;
  const QRVBody* folded = Stored(unfold, QRVFoldedView);
  QRVBody* flat = Stored(flange, QRVFlatView);
  ASSERT_TRUE(folded && flat);
  Records records(folded);
  ASSERT_EQ(records.list.Size(), 1);
  QRVListPtrQRVFace flatFaces;
  records.list[1]->GetFacesFP(flatFaces);
  ASSERT_FALSE(flatFaces.IsEmpty());
  for (QRVFace* face : flatFaces) EXPECT_TRUE(face->BelongsTo(flat));

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  std::unique_ptr<QRVSmFoldUnfoldDisconnectVolumeOperator> op(
      QRVCreateFoldUnfoldDisconnectVolumeOperator(flat->GetFactory(), &topData, flat));
  ASSERT_TRUE(op);
  op->SetFoldedBody(Stored(flange, QRVFoldedView));
  op->SetThickness(T);
  op->SetDisconnectFaces(records.list);
  EXPECT_EQ(op->GetStreamVersion(), 2);
  QRVKBWStream written;
  op->WriteInput(written);

  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(flat->GetFactory());
  std::unique_ptr<QRVSmFoldUnfoldDisconnectVolumeOperator> loaded(
      QRVLoadQRVSmFoldUnfoldDisconnectVolumeOperator(reader, nullptr, 2));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetDisconnectFaces().Size(), 1);
  const QRVSmFoldUnfoldDisconnectFace* read = loaded->GetDisconnectFaces()[1];
  EXPECT_EQ(read->GetFoldType(), QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
  EXPECT_EQ(read->GetOffsetLength(), records.list[1]->GetOffsetLength());
  EXPECT_EQ(read->GetRefFaceFP(), records.list[1]->GetRefFaceFP());
  EXPECT_EQ(read->GetMoveRefFaceFP(), records.list[1]->GetMoveRefFaceFP());
  QRVListPtrQRVFace readFaces;
  read->GetFacesFP(readFaces);
  EXPECT_EQ(readFaces, flatFaces);

  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(loaded->Run(), 0);
  QRVBody* first = op->GetResult();
  QRVBody* second = loaded->GetResult();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NEAR(VolumeOf(first), FlatBracket, Tolerance);
  EXPECT_NEAR(VolumeOf(second), VolumeOf(first), 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*second));
  EXPECT_TRUE(HasSkinFaceOver(*second, 100 + Zone - BentPart, 100 + Zone));
  EXPECT_TRUE(HasSkinFaceOver(*first, 100 + Zone - BentPart, 100 + Zone));
}

}  // namespace
