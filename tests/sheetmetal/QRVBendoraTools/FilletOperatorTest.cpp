// Bend fillets between two skins, built through the host's fillet: the cylinder of one radius, the cone
// between two radii, what they refuse, how they end, how they number their cells and how they come back
// from a replay record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmConicalFilletOperator.h"
#include "QRVSmCylindricalFilletOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmExtremity.h"
#include "QRVSmExtremityOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"

namespace {

// The protected services the tests look at.
class Cylindrical : public QRVSmCylindricalFilletOperator {
 public:
  using QRVSmCylindricalFilletOperator::ComputeAxisBiTangentCircle;
  using QRVSmCylindricalFilletOperator::ComputeSupportNormal;
  using QRVSmCylindricalFilletOperator::GetGeometricType;
  using QRVSmCylindricalFilletOperator::IncreaseEdgesSupportInfo;
  using QRVSmCylindricalFilletOperator::MarkFaceAndLateralEdges;
  using QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator;
  using QRVSmCylindricalFilletOperator::RemoveInvalidModification;
  using QRVSmCylindricalFilletOperator::SetInverseLimitOptions;
  using QRVSmCylindricalFilletOperator::SetLimitOptions;
  using QRVSmCylindricalFilletOperator::SetRightLimitOptions;
};

// A record whose extremity is of no known type, followed by values that a reader skipping it would take
// for the rest of the record.
class UnknownExtremityRecord : public QRVSmCylindricalFilletOperator {
 public:
  using QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator;
  void WriteInputValues(QRVKBWStream& stream) override {
    StreamGeometry(stream, GetFirstSupport());
    StreamGeometry(stream, GetSecondSupport());
    stream.WriteShort(3);
    stream.WriteShort(3);
    stream.WriteULong(1);
    stream.WriteShort(7);
    for (double value : {1.0, 2.0, 3.0}) stream.WriteDouble(value);
    stream.WriteLong(1);
    stream.WriteLong(1);
    stream.WriteDouble(GetRadius());
  }
};

// A record of the values it is given, in the fields of a cylindrical operator's record.
class ValuesRecord : public QRVSmCylindricalFilletOperator {
 public:
  using QRVSmCylindricalFilletOperator::QRVSmCylindricalFilletOperator;
  QRVGeometry* firstSupport = nullptr;
  short firstMode = 3;
  double radius = 2.5;
  void WriteInputValues(QRVKBWStream& stream) override {
    StreamGeometry(stream, firstSupport);
    StreamGeometry(stream, GetSecondSupport());
    stream.WriteShort(firstMode);
    stream.WriteShort(3);
    stream.WriteULong(0);
    stream.WriteLong(1);
    stream.WriteLong(1);
    stream.WriteDouble(radius);
  }
};

// The number an order carries, or 0.
int NumberOf(const QRVKBWJournalItem* item) {
  return item && item->GetAssociatedInfo() ? item->GetAssociatedInfo()->GetNumber() : 0;
}
QRVKBWJournalItem* OrderOf(const QRVCell* cell, const QRVKBWJournalList& journal) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(cell, reports);
  return reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
}

std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error.Get() ? error->GetMsgKey() : "";
}

QRVFace* OnlyFace(const QRVBody* body) {
  const auto faces = body ? body->GetAllCells(2) : QRVListPtrQRVCell();
  return faces.Size() == 1 ? static_cast<QRVFace*>(faces[1]) : nullptr;
}

class Fillets : public SheetTest {
 protected:
  // Runs the fillet, which must succeed with a valid fillet body.
  template <class Fillet>
  static void RunValid(Fillet& fillet, QRVBody*& result) {
    ASSERT_EQ(fillet.Run(), 1) << KeyOf(fillet.GetError());
    result = fillet.GetFilletBody();
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
  }
  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};

  // A planar skin through the origin, spanned by two directions over those ranges; its oriented normal is
  // first x second.
  QRVBody* Wall(const QRVMathPoint& origin, const QRVMathVector& first, const QRVMathVector& second,
                const QRVSurLimits& limits) {
    return Run(QRVCreateTopSkin(factory.Get(), &quiet,
                                factory->CreatePlane(QRVMathPlane(origin, first, second)), &limits));
  }
  // The sheet z = 0 (normal +z) over 0 <= x <= 100 and the wall x = 0 (normal +x) over 0 <= z <= 100, both
  // over 0 <= y <= width: the fillet lies in the quarter x, z > 0.
  void Corner(double width) {
    sheet = Wall({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 100, 0, width});
    wall = Wall({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, width, 0, 100});
  }

  // Half a cylinder of radius 5 about the z axis, 10 high.
  QRVBody* Tube() {
    const QRVSurLimits limits(0, QRVPI, 0, 10);
    return Run(QRVCreateTopSkin(factory.Get(), &quiet,
                                factory->CreateCylinder(QRVMathAxis(), 5, 0, 10, 0, QRVPI), &limits));
  }

  QRVBody* sheet = nullptr;
  QRVBody* wall = nullptr;
};

}  // namespace

// Radius 5 over 40: a quarter of a cylinder, 5 * pi / 2 * 40 in area, touching each skin along one edge
// that lies on it, the ribbon on the side of the other contact.
TEST_F(Fillets, ACylindricalFilletIsOneExactCylinderTouchingEachSkinOnce) {
  Corner(40);
  Cylindrical fillet(factory.Get(), data, sheet, wall, 5);
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunValid(fillet, result));
  QRVFace* face = OnlyFace(result);
  ASSERT_TRUE(face);
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(face->GetSurface());
  ASSERT_TRUE(cylinder);
  EXPECT_NEAR(cylinder->GetRadius(), 5, 1e-12);
  EXPECT_NEAR(QRVBodyArea(*result), 314.159265, 1e-5);

  QRVListPtrQRVGeometry contacts;
  QRVRawCollint codes;
  fillet.GetSplittingElements(contacts, codes);
  ASSERT_EQ(contacts.Size(), 2);
  ASSERT_EQ(codes.Size(), 2);
  EXPECT_NEAR(static_cast<QRVCell*>(contacts[1])->GetOwnPoint().GetZ(), 0, 1e-12) << "the sheet's first";
  EXPECT_NEAR(static_cast<QRVCell*>(contacts[2])->GetOwnPoint().GetX(), 0, 1e-12);
  QRVListPtrQRVSmCuttingEdge edges;
  fillet.GetSplittingElements(edges);
  ASSERT_EQ(edges.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(edges[i]->GetEdge(), contacts[i]);
    EXPECT_EQ(edges[i]->GetSide(), codes[i]);
    delete edges[i];
  }

  std::ostringstream check;
  QRVKBWOutput checkOut(check);
  EXPECT_EQ(fillet.CheckInput(checkOut), 0) << check.str();
  EXPECT_EQ(fillet.CheckOutput(checkOut), 0);
  EXPECT_NE(check.str().find("----- Check OK ------"), std::string::npos) << check.str();

  // One created face: only its two lateral edges are numbered, in the order of the walk round it.
  std::vector<int> numbers;
  for (QRVCell* edge : face->GetAllCells(1)) {
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(edge, reports);
    for (QRVKBWJournal* report : reports)
      if (auto* item = report->CastToReportItem();
          item && item->GetAssociatedInfo() && !contacts.Contains(edge))
        numbers.push_back(item->GetAssociatedInfo()->GetNumber());
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

// Radii 2 and 3 over 100 on two planes at a right angle: the cone's radius grows by 1 over 100, so its
// apex lies 200 beyond the end of radius 2, on the line where the supports meet.
TEST_F(Fillets, AConicalFilletIsTheConeOfBothRadiiWithItsApexBeyondTheSmallEnd) {
  Corner(100);
  QRVSmConicalFilletOperator fillet(factory.Get(), data, sheet, wall, 2, 3);
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunValid(fillet, result));
  QRVFace* face = OnlyFace(result);
  ASSERT_TRUE(face);
  const auto* cone = dynamic_cast<const QRVCone*>(face->GetSurface());
  ASSERT_TRUE(cone);
  const QRVMathPoint apex = cone->GetApex();
  EXPECT_NEAR(apex.GetX(), 0, 1e-6);
  EXPECT_NEAR(apex.GetZ(), 0, 1e-6);
  // The small end is at y = 0 or y = 100, whichever the construction took for the left one.
  const double beyond = std::min(std::abs(apex.GetY() + 200), std::abs(apex.GetY() - 300));
  EXPECT_NEAR(beyond, 0, 1e-6) << apex.GetY();
  QRVListPtrQRVGeometry contacts;
  QRVRawCollint codes;
  fillet.GetSplittingElements(contacts, codes);
  EXPECT_EQ(contacts.Size(), 2);

  // Its clone for a trial is a cylinder of the radius asked, on no supports.
  std::unique_ptr<QRVSmFilletOperator> clone(fillet.CreateCloneOperator(3.0));
  auto* conical = dynamic_cast<QRVSmConicalFilletOperator*>(clone.get());
  ASSERT_TRUE(conical);
  EXPECT_EQ(conical->GetLeftRadius(), 3);
  EXPECT_EQ(conical->GetRightRadius(), 3);
  EXPECT_FALSE(conical->GetFirstSupport() || conical->GetSecondSupport());
}

// What no canonical fillet joins is refused before any fillet is tried, with the key of the cause.
TEST_F(Fillets, RefusesSupportsThatNoCanonicalFilletJoins) {
  struct Case {
    const char* name;
    QRVMathPoint origin;
    QRVMathVector first, second;
    double radius;
    const char* key;
  };
  for (const Case& c :
       {Case{"parallel planes", {0, 0, 10}, {1, 0, 0}, {0, 1, 0}, 2, "QRVBendoraInputError_ERR_0407"},
        Case{"a fillet beside the supports",
             {0, 0, 0},
             {0, 1, 0},
             {0, 0, 1},
             200,
             "QRVBendoraInputError_ERR_0409"}}) {
    SCOPED_TRACE(c.name);
    sheet = Wall({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 100, 0, 40});
    wall = Wall(c.origin, c.first, c.second, {0, 40, 0, 100});
    Cylindrical fillet(factory.Get(), data, sheet, wall, c.radius);
    std::ostringstream check;
    QRVKBWOutput checkOut(check);
    EXPECT_EQ(fillet.CheckInput(checkOut), 2);
    EXPECT_NE(check.str().find("Fillet cannot be done with inputs"), std::string::npos) << check.str();
    EXPECT_EQ(fillet.Run(), 0);
    EXPECT_EQ(KeyOf(fillet.GetError()), c.key);
    EXPECT_FALSE(fillet.GetFilletBody());
    QRVListPtrQRVGeometry contacts;
    QRVRawCollint codes;
    fillet.GetSplittingElements(contacts, codes);
    EXPECT_TRUE(contacts.IsEmpty());
  }
  // A cone of two radii needs two planes.
  Corner(40);
  QRVBody* tube = Tube();
  QRVSmConicalFilletOperator cone(factory.Get(), data, sheet, tube, 2, 3);
  EXPECT_EQ(cone.Run(), 0);
  EXPECT_EQ(KeyOf(cone.GetError()), "QRVBendoraInputError_ERR_0405");
}

// A trimmed support comes back as the image of its faces, cut at the contact and kept away from the
// ribbon; a support that is not trimmed comes back whole.
TEST_F(Fillets, ResultSupportsAreTheTrimmedImageOrTheSupportItself) {
  Corner(40);
  Cylindrical fillet(factory.Get(), data, sheet, wall, QRVDynTrim, QRVDynNoTrimWithTrace, 5);
  ASSERT_EQ(fillet.Run(), 1) << KeyOf(fillet.GetError());
  QRVBody *first = nullptr, *second = nullptr;
  ASSERT_GE(fillet.GetResultSupports(&first, &second), 0);
  QRVFace* trimmed = OnlyFace(first);
  ASSERT_TRUE(trimmed);
  EXPECT_NEAR(QRVBodyArea(*first), 95 * 40, 1e-6);
  EXPECT_NEAR(first->GetBoundingBox().GetLow().GetX(), 5, 1e-9);
  ASSERT_TRUE(second);
  EXPECT_EQ(OnlyFace(second), OnlyFace(wall));
}

// A relief narrower than the resolution cannot be cut: the operator keeps no extremity.
TEST_F(Fillets, ARelieflessReliefIsRefusedAndLeavesNoExtremity) {
  Corner(40);
  Cylindrical fillet(factory.Get(), data, sheet, wall, 5);
  QRVSmSquareReliefExtremity narrow(1, 0.0001, 1);
  QRVSmMinExtremity plain;
  const HRESULT code = fillet.SetExtremities({&plain, &narrow});
  EXPECT_EQ(KeyOf(code), "QRVBendoraInputError_ERR_0400");
  QRVListPtrQRVSmExtremity kept;
  fillet.GetExtremities(kept);
  EXPECT_TRUE(kept.IsEmpty());
}

// A trial fillet runs on a clone; the clone's end must leave the extremity operator, and the list it was
// handed, to the fillet that is still running.
TEST_F(Fillets, ATrialFilletLeavesTheExtremityOperatorToTheRunningFillet) {
  Corner(40);
  // The contacts find their normals on the skin faces of the sheet.
  QRVSmExtractTools::SetFaceType(OnlyFace(sheet), QRVSmBottomFace);
  QRVSmExtractTools::SetFaceType(OnlyFace(wall), QRVSmBottomFace);
  Cylindrical fillet(factory.Get(), data, sheet, wall, 5);
  QRVSmMinExtremity left;
  QRVSmMaxLinearExtremity right;
  ASSERT_GE(fillet.SetExtremities({&left, &right}), 0);
  QRVMathPoint P1, P2;
  QRVMathVector N1, N2;
  QRVMathLine line;
  ASSERT_GE(fillet.ComputeSupportNormal(sheet, wall, 5, P1, N1, P2, N2, &line), 0);
  EXPECT_NEAR((N1 - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
  EXPECT_NEAR((N2 - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-9);
  EXPECT_NEAR(line.DistanceTo(QRVMathPoint(0, 20, 0)), 0, 1e-9) << "the tangent planes meet on the corner";
  QRVSmExtremityOperator* shared = QRVSmFilletOperator::GetExtremityOperator();
  ASSERT_TRUE(shared);
  ASSERT_EQ(shared->GetExtremities().Size(), 2);
  EXPECT_EQ(shared->GetExtremities()[1], &left);
  EXPECT_EQ(shared->GetExtremities()[2], &right);
}

TEST_F(Fillets, SupportKindsFollowTheirFaces) {
  Cylindrical fillet(factory.Get(), data, 5);
  const auto joint = [&](QRVBody* a, QRVBody* b) {
    QRVSmBody tool;
    tool.Append(a);
    tool.Append(b);
    return tool.GetBody();
  };
  QRVBody* flat = Wall({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 10, 0, 10});
  QRVBody* parallel = Wall({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 10, 0, 10});
  QRVBody* tilted = Wall({0, 0, 5}, {1, 0, 0.1}, {0, 1, 0}, {0, 10, 0, 10});
  QRVBody* tube = Tube();
  EXPECT_EQ(fillet.GetGeometricType(flat), QRVSmFilletOperator::PlanarSupport);
  EXPECT_EQ(fillet.GetGeometricType(tube), QRVSmFilletOperator::CylindricalSupport);
  EXPECT_EQ(fillet.GetGeometricType(joint(flat, parallel)), QRVSmFilletOperator::PlanarSupport);
  EXPECT_EQ(fillet.GetGeometricType(joint(flat, tilted)), QRVSmFilletOperator::HybridSupport);
  EXPECT_EQ(fillet.GetGeometricType(joint(flat, tube)), QRVSmFilletOperator::HybridSupport);
  EXPECT_EQ(fillet.GetGeometricType(static_cast<QRVBody*>(nullptr)), QRVSmFilletOperator::NoSupport);

  // An arc swept along z is ruled along its sweep: the rule is the surface's second direction.
  QRVCurve* arc = factory->CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 1)), 5, 0, 2);
  const QRVSurLimits sweep(0, 2, 0, 10);
  QRVBody* ruled =
      Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreateExtrusion(*arc, {0, 0, 1}, 0, 10), &sweep));
  QRVMathPoint point;
  QRVMathVector rule;
  EXPECT_EQ(fillet.GetGeometricType(ruled->GetAllCells(2)[1], point, rule),
            QRVSmFilletOperator::TabulatedSupport);
  EXPECT_NEAR((rule - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
  EXPECT_EQ(fillet.GetGeometricType(ruled), QRVSmFilletOperator::TabulatedSupport);
}

// Circles tangent to two perpendicular planes: with equal radii the axis starts at the first centre and
// does not open; radii 2 and 3 over 100 open by atan(1 / |Q2 - Q1|) towards the apex 200 beyond the small
// end. Normals that cancel leave no cone.
TEST_F(Fillets, BiTangentCirclesGiveTheConeAxis) {
  Cylindrical fillet(factory.Get(), data, 5);
  const QRVMathDirection N1(0, 0, 1), N2(1, 0, 0);
  const QRVMathPoint A(0, 0, 0), B(0, 100, 0);
  double angle = 0, halfAngle = -1;
  QRVMathAxis axis;
  QRVMathPoint Q1, Q2;
  ASSERT_GE(fillet.ComputeAxisBiTangentCircle(2, 2, N1, N2, A, B, angle, halfAngle, axis, Q1, Q2), 0);
  // Equal radii take the second point for the first circle.
  EXPECT_NEAR(Q1.DistanceTo(QRVMathPoint(2, 100, 2)), 0, 1e-12);
  EXPECT_NEAR(Q2.DistanceTo(QRVMathPoint(2, 0, 2)), 0, 1e-12);
  EXPECT_NEAR(axis.GetOrigin().DistanceTo(Q1), 0, 1e-12);
  EXPECT_NEAR(halfAngle, 0, 1e-15);

  ASSERT_GE(fillet.ComputeAxisBiTangentCircle(2, 3, N1, N2, A, B, angle, halfAngle, axis, Q1, Q2), 0);
  EXPECT_NEAR(halfAngle, std::atan(1 / (Q2 - Q1).Norm()), 1e-12);
  EXPECT_NEAR(axis.GetOrigin().DistanceTo(QRVMathPoint(0, -200, 0)), 0, 1e-9);
  EXPECT_NEAR((QRVMathVector(axis.GetThirdDirection()) ^ (Q2 - Q1)).Norm(), 0, 1e-9);

  EXPECT_EQ(KeyOf(fillet.ComputeAxisBiTangentCircle(2, 3, N1, QRVMathDirection(0, 0, -1), A, B, angle,
                                                    halfAngle, axis, Q1, Q2)),
            "QRVBendoraInputError_ERR_0402");
}

// A record carries the fillet's extremities, modes, numbers and radii: the rebuilt operator dumps as the
// recorded one did, and owns what it read. An extremity of no known type fails the load, since its values
// cannot be told from the rest of the record.
TEST_F(Fillets, RecordsCarryExtremitiesModesNumbersAndRadii) {
  Corner(100);
  QRVSmSquareReliefExtremity relief(1, 2, 0.5);
  QRVSmMaxCurvedExtremity curved;
  const auto make = [&](int kind) -> std::unique_ptr<QRVSmFilletOperator> {
    if (kind == 0)
      return std::make_unique<QRVSmCylindricalFilletOperator>(factory.Get(), data, sheet, wall, QRVDynTrim,
                                                              QRVDynNoTrim, 2.5);
    return std::make_unique<QRVSmConicalFilletOperator>(factory.Get(), data, sheet, wall, 2, 3);
  };
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<QRVSmFilletOperator> recorded = make(kind);
    recorded->SetInfoFaces(3);
    recorded->SetInfoEdges(4);
    ASSERT_GE(recorded->SetExtremities({&relief, &curved}), 0);
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(recorded->IsRecordable(level, version));
    ASSERT_TRUE(replay.Get());
    QRVKBWStream stream;
    replay->WriteOperator(stream, recorded->GetOperatorId().c_str(), version,
                          [&](QRVKBWStream& s) { recorded->WriteInput(s); });
    std::ostringstream recordedDump;
    QRVKBWOutput recordedOut(recordedDump);
    recorded->Dump(recordedOut);
    recorded.reset();

    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    std::unique_ptr<QRVSmFilletOperator> replayed = replay->ReadOperator<QRVSmFilletOperator>(reader);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->GetFirstSupport(), sheet);
    EXPECT_EQ(replayed->GetSecondSupport(), wall);
    EXPECT_EQ(replayed->GetInfoFaces(), 3);
    EXPECT_EQ(replayed->GetInfoEdges(), 4);
    EXPECT_EQ(replayed->GetSegmentationMode(1), kind == 0 ? QRVDynTrim : QRVDynNoTrimWithTrace);
    EXPECT_EQ(replayed->GetSegmentationMode(2), kind == 0 ? QRVDynNoTrim : QRVDynNoTrimWithTrace);
    QRVListPtrQRVSmExtremity ends;
    replayed->GetExtremities(ends);
    ASSERT_EQ(ends.Size(), 2);
    EXPECT_NE(ends[1], &relief) << "read anew, and the replayed operator's own";
    const auto* read = dynamic_cast<const QRVSmSquareReliefExtremity*>(ends[1]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetRadialLength(), 1);
    EXPECT_EQ(read->GetAxialLength(), 2);
    EXPECT_EQ(read->GetThickness(), 0.5);
    EXPECT_EQ(ends[2]->GetExtremityType(), QRVSmExtremity::MaxCurved);
    std::ostringstream replayedDump;
    QRVKBWOutput replayedOut(replayedDump);
    replayed->Dump(replayedOut);
    EXPECT_EQ(replayedDump.str(), recordedDump.str());
    const char* radii =
        kind == 0 ? "Fillet Radius  : 2.5\n" : "Left Fillet Radius  : 2\nRight Fillet Radius  : 3\n";
    EXPECT_NE(replayedDump.str().find(radii), std::string::npos) << replayedDump.str();
    EXPECT_NE(replayedDump.str().find("Support 1 Dyn Mode : "), std::string::npos);
  }

  UnknownExtremityRecord unknown(factory.Get(), data, sheet, wall, 2.5);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(unknown.IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, unknown.GetOperatorId().c_str(), version,
                        [&](QRVKBWStream& s) { unknown.WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  EXPECT_THROW(replay->ReadOperator<QRVSmFilletOperator>(reader), QRVException);
}

// A replayed radius must be one a fillet can have, a support a body and a mode one that a record writes;
// the radius 0 of an operator made by its factory and the mode code 0 of a mode no record names replay.
TEST_F(Fillets, RecordsOfValuesNoFilletTakesFailTheLoad) {
  Corner(100);
  QRVGeometry* face = sheet->GetAllCells(2)[1];
  struct Case {
    const char* what;
    QRVGeometry* support;
    short mode;
    double radius;
    bool loads;
  };
  const Case cases[] = {
      {"sound", sheet, 3, 2.5, true},
      {"factory radius", sheet, 3, 0.0, true},
      {"unnamed mode", sheet, 0, 2.5, true},
      {"negative radius", sheet, 3, -1.0, false},
      {"unbounded radius", sheet, 3, std::nan(""), false},
      {"infinite radius", sheet, 3, HUGE_VAL, false},
      {"unknown mode", sheet, 9, 2.5, false},
      {"negative mode", sheet, -1, 2.5, false},
      {"face as support", face, 3, 2.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValuesRecord record(factory.Get(), data, sheet, wall, 1.0);
    record.firstSupport = c.support;
    record.firstMode = c.mode;
    record.radius = c.radius;
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(record.IsRecordable(level, version));
    ASSERT_TRUE(replay.Get());
    QRVKBWStream stream;
    replay->WriteOperator(stream, record.GetOperatorId().c_str(), version,
                          [&](QRVKBWStream& s) { record.WriteInput(s); });
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    if (!c.loads) {
      try {
        replay->ReadOperator<QRVSmFilletOperator>(reader);
        ADD_FAILURE() << "the record loaded";
      } catch (const QRVException& e) {
        const std::string key = e.Error()->GetMsgKey();
        EXPECT_TRUE(key == "QRVBendoraInternalError_ERR_0150" || key == "QRVBendoraInternalError_ERR_0140")
            << key;
      }
      continue;
    }
    std::unique_ptr<QRVSmFilletOperator> replayed = replay->ReadOperator<QRVSmFilletOperator>(reader);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->GetFirstSupport(), sheet);
    EXPECT_EQ(replayed->GetSegmentationMode(1), QRVDynNoTrimWithTrace);
    EXPECT_EQ(static_cast<QRVSmCylindricalFilletOperator*>(replayed.get())->GetRadius(), c.radius);
  }
}

// A plane and a cylinder of radius 10 whose axis runs along y 20 above it: the fillet of radius 5 touches
// the cylinder at its bottom, where only one position fits; a cylinder whose axis crosses the plane takes
// no fillet.
TEST_F(Fillets, APlaneAndACylinderAlongItTouchTheFilletOnce) {
  sheet = Wall({-50, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 100, 0, 40});
  struct Case {
    QRVMathVector axis, first;
    const char* key;
  };
  for (const Case& c :
       {Case{{0, 1, 0}, {1, 0, 0}, ""}, Case{{0, 1, 0.2}, {1, 0, 0}, "QRVBendoraInputError_ERR_0406"}}) {
    SCOPED_TRACE(c.key);
    const QRVMathVector second = c.axis ^ c.first;
    const QRVSurLimits limits(0, QRVPI, 0, 40);
    QRVBody* tube = Run(QRVCreateTopSkin(
        factory.Get(), &quiet,
        factory->CreateCylinder(QRVMathAxis({0, 0, 20}, c.first, second, c.axis), 10, 0, 40, 0, QRVPI),
        &limits));
    Cylindrical fillet(factory.Get(), data, sheet, tube, 5);
    QRVMathPoint P1, P2;
    QRVMathVector N1, N2;
    QRVMathLine line;
    const HRESULT code = fillet.GetSupportNormal(P1, N1, P2, N2, &line);
    if (*c.key) {
      EXPECT_EQ(KeyOf(code), c.key);
      continue;
    }
    ASSERT_GE(code, 0) << KeyOf(code);
    EXPECT_NEAR((N1 - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
    EXPECT_NEAR((N2 - QRVMathVector(0, 0, -1)).Norm(), 0, 1e-9);
    EXPECT_NEAR(P2.GetX(), 0, 1e-6);
    EXPECT_NEAR(P2.GetZ(), 10, 1e-6);
    EXPECT_NEAR(line.DistanceTo(QRVMathPoint(0, 0, 5)), 0, 1e-6) << "through the centre, along the axis";
    // A cone of equal radii is that cylinder, and takes the same contacts.
    QRVSmConicalFilletOperator cone(factory.Get(), data, sheet, tube, 5, 5);
    QRVMathPoint Q1, Q2;
    QRVMathVector M1, M2;
    ASSERT_GE(cone.GetSupportNormal(Q1, M1, Q2, M2, nullptr), 0);
    EXPECT_NEAR((M2 - N2).Norm(), 0, 1e-12);
    EXPECT_NEAR(Q2.DistanceTo(P2), 0, 1e-12);
  }
}

// Supports of two shells each make four pairs; a pair with no common stretch makes no fillet, and the
// contacts on the first support come before those on the second.
TEST_F(Fillets, EveryPairOfShellsIsFilleted) {
  const auto two = [&](QRVBody* a, QRVBody* b) {
    QRVSmBody tool;
    tool.Append(a);
    tool.Append(b);
    return tool.GetBody();
  };
  sheet = two(Wall({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 100, 0, 40}),
              Wall({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 100, 60, 100}));
  wall = two(Wall({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 40, 0, 100}),
             Wall({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {60, 100, 0, 100}));
  Cylindrical fillet(factory.Get(), data, sheet, wall, 5);
  ASSERT_EQ(fillet.Run(), 1) << KeyOf(fillet.GetError());
  QRVBody* result = fillet.GetFilletBody();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetDomainCount(), 2);
  EXPECT_NEAR(QRVBodyArea(*result), 2 * 5 * QRVPIBY2 * 40, 1e-6);
  QRVListPtrQRVGeometry contacts;
  QRVRawCollint codes;
  fillet.GetSplittingElements(contacts, codes);
  ASSERT_EQ(contacts.Size(), 4);
  for (int i = 1; i <= 4; ++i)
    EXPECT_NEAR(i <= 2 ? static_cast<QRVCell*>(contacts[i])->GetOwnPoint().GetZ()
                       : static_cast<QRVCell*>(contacts[i])->GetOwnPoint().GetX(),
                0, 1e-12)
        << i;
}

// Three created faces in a row along x, the fillet's axis running along -x: they are numbered from the
// far end, and each one's lateral edges after it.
TEST_F(Fillets, FacesAreNumberedAlongTheAxisAndLateralEdgesRoundEachFace) {
  Cylindrical fillet(factory.Get(), data, 5);
  QRVBody_var strip(Grid(3, 1, 10));
  QRVKBWJournalList numbering;
  QRVListPtrQRVCell contacts;
  for (QRVCell* edge : strip->GetAllCells(1)) {
    numbering.ReportCreation({}, edge);
    const QRVMathPoint middle = edge->GetOwnPoint();
    if (std::abs(middle.GetY()) < 1e-9 || std::abs(middle.GetY() - 10) < 1e-9) contacts.Append(edge);
  }
  for (QRVCell* face : strip->GetAllCells(2)) numbering.ReportCreation({}, face);
  int facesInfo = 4, edgesInfo = 1;
  ASSERT_GE(fillet.MarkFaceAndLateralEdges(strip, QRVMathDirection(0, 0, 1), QRVMathDirection(0, 1, 0),
                                           contacts, &numbering, facesInfo, edgesInfo),
            0);
  EXPECT_EQ(facesInfo, 7);
  for (QRVCell* face : strip->GetAllCells(2)) {
    const double x = face->GetOwnPoint().GetX();
    EXPECT_EQ(NumberOf(OrderOf(face, numbering)), x > 20 ? 4 : x > 10 ? 5 : 6) << x;
  }
  // Two lateral edges a face, the shared ones numbered again by the next face.
  EXPECT_EQ(edgesInfo, 7);
  for (QRVCell* edge : contacts) EXPECT_EQ(NumberOf(OrderOf(edge, numbering)), 0);
  int farEnd = 0;
  for (QRVCell* edge : strip->GetAllCells(1))
    if (std::abs(edge->GetOwnPoint().GetX() - 30) < 1e-9) farEnd = NumberOf(OrderOf(edge, numbering));
  EXPECT_TRUE(farEnd == 1 || farEnd == 2) << farEnd;

  QRVKBWJournalList empty;
  int unchanged = 1;
  EXPECT_EQ(fillet.MarkFaceAndLateralEdges(strip, QRVMathDirection(0, 0, 1), QRVMathDirection(0, 1, 0),
                                           contacts, nullptr, unchanged, unchanged),
            0);
  QRVBody_var none;
  EXPECT_LT(fillet.MarkFaceAndLateralEdges(none, QRVMathDirection(0, 0, 1), QRVMathDirection(0, 1, 0),
                                           contacts, &empty, unchanged, unchanged),
            0);
}

// Support-born edges move their numbers away from 1 by the shift, on both sides of it; modifications of
// cells that are not protected stop counting.
TEST_F(Fillets, JournalEditsShiftSupportNumbersAndDropUnprotectedModifications) {
  Cylindrical fillet(factory.Get(), data, 5);
  QRVBody* grid = Grid(2, 1, 10);
  QRVCell* face = grid->GetAllCells(2)[1];
  QRVCell* other = grid->GetAllCells(2)[2];
  const QRVListPtrQRVCell edges = grid->GetAllCells(1);
  QRVKBWJournalList journal;
  const QRVKBWJournalInfo zero(0), three(3);
  QRVKBWJournalItem* fromSupportZero = journal.ReportCreation({face}, edges[1], &zero);
  QRVKBWJournalItem* fromSupportThree = journal.ReportCreation({face}, edges[2], &three);
  QRVKBWJournalItem* fromOther = journal.ReportCreation({other}, edges[3], &three);
  ASSERT_GE(fillet.IncreaseEdgesSupportInfo({face}, &journal, 2), 0);
  EXPECT_EQ(NumberOf(fromSupportZero), -2);
  EXPECT_EQ(NumberOf(fromSupportThree), 5);
  EXPECT_EQ(NumberOf(fromOther), 3);

  QRVKBWJournalList modifications;
  QRVKBWJournalItem* kept = modifications.Report(QRVKBWJournal::Modification, face, other);
  QRVKBWJournalItem* dropped = modifications.Report(QRVKBWJournal::Modification, other, face);
  QRVListPtrQRVCell protectedCells{face};
  fillet.RemoveInvalidModification(&modifications, protectedCells);
  EXPECT_EQ(kept->GetActiveMode(), 1);
  EXPECT_EQ(dropped->GetActiveMode(), 0);
}

// A support of two planes out of line is mixed: the plane parallel to the sheet takes no canonical fillet,
// so a trial fillet tries it before the run. The running fillet still ends on its reliefs afterwards.
TEST_F(Fillets, ReliefEndsOutliveATrialFillet) {
  Corner(40);
  QRVSmExtractTools::SetFaceType(OnlyFace(sheet), QRVSmBottomFace);
  QRVSmExtractTools::SetFaceType(OnlyFace(wall), QRVSmBottomFace);
  QRVBody* roof = Wall({0, 0, 120}, {1, 0, 0}, {0, 1, 0}, {0, 100, 0, 40});
  QRVSmExtractTools::SetFaceType(OnlyFace(roof), QRVSmBottomFace);
  QRVSmBody mixed;
  mixed.Append(wall);
  mixed.Append(roof);
  Cylindrical fillet(factory.Get(), data, mixed.GetBody(), sheet, 5);
  QRVSmSquareReliefExtremity first(1, 2, 0.5), second(1, 2, 0.5);
  ASSERT_GE(fillet.SetExtremities({&first, &second}), 0);
  ASSERT_EQ(fillet.Run(), 1) << KeyOf(fillet.GetError());
  EXPECT_TRUE(QRVSmFilletOperator::GetExtremityOperator());
  QRVBody* result = fillet.GetFilletBody();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  // The wall's quarter cylinder; the roof, parallel to the sheet, makes none.
  EXPECT_EQ(result->GetCellCount(2), 1);
  EXPECT_NEAR(QRVBodyArea(*result), 5 * QRVPIBY2 * 40, 1e-6);
}

// A minimum end stops square at the shorter support, a relief one is cut by the extremity operator's shell,
// and a maximum end runs to the longer support shaped as its kind says; the inverse options swap the ends.
TEST_F(Fillets, RibbonEndsFollowTheExtremities) {
  Cylindrical fillet(factory.Get(), data, 5);
  QRVDynFilletRadius radius(5);
  const auto ribbon = [&] {
    return std::make_unique<QRVDynFaceFaceFilletRibbon>(nullptr, nullptr, 1, QRVListPtrQRVFace(), nullptr,
                                                        nullptr, 1, QRVListPtrQRVFace(),
                                                        QRVListPtrQRVDynFilletRadius{&radius});
  };
  using Ribbon = QRVDynFilletRibbon;
  QRVSmRoundReliefExtremity relief(1, 2, 0.5);
  QRVSmMaxLinearExtremity linear;
  ASSERT_GE(fillet.SetExtremities({&relief, &linear}), 0);
  auto direct = ribbon();
  EXPECT_EQ(fillet.SetLimitOptions(direct.get()), 1);
  EXPECT_EQ(direct->GetRelimitationMode(Ribbon::FirstEnd), Ribbon::ToShorter);
  EXPECT_EQ(direct->GetEndingShell(), &QRVSmFilletOperator::CreateReliefShell);
  EXPECT_EQ(direct->GetRelimitationMode(Ribbon::SecondEnd), Ribbon::ToLonger);
  EXPECT_EQ(direct->GetMaxOption(Ribbon::SecondEnd), Ribbon::Linear);
  auto inverse = ribbon();
  EXPECT_EQ(fillet.SetInverseLimitOptions(inverse.get()), 1);
  EXPECT_EQ(inverse->GetRelimitationMode(Ribbon::FirstEnd), Ribbon::ToLonger);
  EXPECT_EQ(inverse->GetMaxOption(Ribbon::FirstEnd), Ribbon::Linear);
  EXPECT_EQ(inverse->GetRelimitationMode(Ribbon::SecondEnd), Ribbon::ToShorter);

  // With one extremity the inverse options leave the ribbon as it was, and there is no right end.
  QRVSmMaxExtremity max;
  ASSERT_GE(fillet.SetExtremities({&max}), 0);
  auto single = ribbon();
  EXPECT_EQ(fillet.SetInverseLimitOptions(single.get()), 1);
  EXPECT_EQ(single->GetRelimitationMode(Ribbon::FirstEnd), Ribbon::ToShorter);
  EXPECT_EQ(single->GetRelimitationMode(Ribbon::SecondEnd), Ribbon::ToShorter);
  EXPECT_EQ(fillet.SetRightLimitOptions(single.get()), 0);
  EXPECT_EQ(fillet.SetLimitOptions(nullptr), 0);
}

// Skins cut across by two gaps, each one shell of three faces: the cone's axis projects on each as three
// wires, and each wire carries a ribbon of its own, the outer ones ending as the extremities say and the
// inner ends square. The three faces are numbered along the axis.
TEST_F(Fillets, AConeOverGappedSkinsIsOneRibbonAWire) {
  const auto gapped = [&](const QRVMathVector& first, const QRVMathVector& second, bool across) {
    QRVBody* body = factory->CreateBody();
    QRVShell* shell = body->CreateShell();
    for (const auto& [low, high] : {std::pair{0.0, 30.0}, std::pair{35.0, 65.0}, std::pair{70.0, 100.0}}) {
      QRVBody* piece = Wall({0, 0, 0}, first, second,
                            across ? QRVSurLimits(0, 100, low, high) : QRVSurLimits(low, high, 0, 100));
      shell->AddCell(*OnlyFace(piece), 1);
    }
    body->AddDomain(*shell);
    return body;
  };
  sheet = gapped({1, 0, 0}, {0, 1, 0}, true);
  wall = gapped({0, 1, 0}, {0, 0, 1}, false);
  QRVSmConicalFilletOperator fillet(factory.Get(), data, sheet, wall, 2, 3);
  QRVSmMinExtremity left, right;
  ASSERT_GE(fillet.SetExtremities({&left, &right}), 0);
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunValid(fillet, result));
  const QRVListPtrQRVCell faces = result->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 3);
  for (QRVCell* face : faces) EXPECT_TRUE(dynamic_cast<QRVCone*>(static_cast<QRVFace*>(face)->GetSurface()));
  QRVListPtrQRVGeometry contacts;
  QRVRawCollint codes;
  fillet.GetSplittingElements(contacts, codes);
  EXPECT_EQ(contacts.Size(), 6);
  std::vector<std::pair<double, int>> order;
  for (QRVCell* face : faces) order.push_back({face->GetOwnPoint().GetY(), NumberOf(OrderOf(face, journal))});
  std::sort(order.begin(), order.end());
  const bool up = order[0].second < order[2].second;
  EXPECT_EQ(order[1].second, 2);
  EXPECT_EQ(order[up ? 0 : 2].second, 1);
  EXPECT_EQ(order[up ? 2 : 0].second, 3);
}
