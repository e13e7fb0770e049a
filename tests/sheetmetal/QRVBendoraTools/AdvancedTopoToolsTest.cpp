#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class AdvancedTopoTools : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  QRVBody_var Line(const QRVMathPoint& from, const QRVMathPoint& to) {
    return ::Polyline(*factory, {from, to});
  }
  QRVBody_var Point(const QRVMathPoint& at) {
    QRVBody* body = factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*body->CreateVertex(at));
    body->AddDomain(*domain);
    return body;
  }
  double Length(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetLength();
  }
  static QRVMathBox Box(const QRVBody_var& body) { return body->GetBoundingBox(); }
  // A plane through the point with the normal, as a skin far wider than the wires.
  QRVBody_var Plane(const QRVMathPoint& origin, const QRVMathVector& normal) {
    const QRVSurLimits limits(-500, 500, -500, 500);
    return Run(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane(origin, normal)), &limits));
  }
  static double Low(const QRVBody_var& body) { return body->GetBoundingBox().GetLow().GetX(); }
  static double High(const QRVBody_var& body) { return body->GetBoundingBox().GetHigh().GetX(); }
  static int Entries(const QRVKBWJournalList& list) {
    int count = 0;
    for (const QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) ++count;
    return count;
  }
};

TEST_F(AdvancedTopoTools, AWireCutOnBothSidesGivesComplementaryPiecesAndStaysWhole) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0});
  QRVListPtrQRVCell first, second;
  second.Append(wire->GetAllCells(0)[2]);
  QRVBody_var before, after;
  QRVTopData* secondTopData = nullptr;
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireBothSides(factory, &topData, wire, Point({30, 0, 0}), first,
                                                       second, before, after, secondTopData),
            S_OK);
  ASSERT_TRUE(before && after && secondTopData);
  EXPECT_NEAR(Length(before), 30, 1e-9);
  EXPECT_NEAR(Box(after).GetLow().GetX(), 30, 1e-9);
  EXPECT_NEAR(Length(after), 70, 1e-9);
  EXPECT_NEAR(Length(wire), 100, 1e-9) << "the wire itself is not cut";
  for (QRVCell* edge : after->GetAllCells(1)) EXPECT_FALSE(wire->Contains(edge)) << "cut on a copy";
  EXPECT_GT(Entries(*secondTopData->GetJournal()), 0);
  journal.InsertJournal(secondTopData->GetJournal());
  delete secondTopData;

  EXPECT_LT(QRVSmAdvancedTopoTools::SplitWireBothSides(factory, nullptr, wire, Point({30, 0, 0}), first,
                                                       second, before, after, secondTopData),
            0);
}

TEST_F(AdvancedTopoTools, ALineOfHundredCutByPlanesAtTwentyAndSeventy) {
  QRVBody_var line = Line({0, 0, 0}, {100, 0, 0});
  QRVBody_var first, middle, second;
  int side = 0;
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, line, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  ASSERT_TRUE(first && middle && second);
  EXPECT_NEAR(Length(first), 20, 1e-9);
  EXPECT_NEAR(Length(middle), 50, 1e-9);
  EXPECT_NEAR(Length(second), 30, 1e-9);
  EXPECT_NEAR(Low(middle), 20, 1e-9);
  EXPECT_NEAR(Low(second), 70, 1e-9);
  EXPECT_EQ(side, 1) << "the wire starts beyond the first plane";

  QRVBody_var backwards = Line({100, 0, 0}, {0, 0, 0});
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, backwards, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  EXPECT_EQ(side, -1) << "it ends beyond the first plane";
  EXPECT_NEAR(Length(first), 20, 1e-9);
  EXPECT_NEAR(Length(second), 30, 1e-9);

  side = 7;
  QRVBody_var beyond = Line({-50, 0, 0}, {-10, 0, 0});
  ASSERT_EQ(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, beyond, Plane({20, 0, 0}, QRVMathI),
                                                        Plane({70, 0, 0}, QRVMathI), first, middle, second,
                                                        &topData, side),
            S_OK);
  EXPECT_EQ(first, beyond);
  EXPECT_TRUE(!middle && !second);
  EXPECT_EQ(side, 7) << "left as it was";
}

TEST_F(AdvancedTopoTools, AWireIsKeptBetweenTheEndPlanesOfItsReference) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0}), result;
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({20, -5, 0}, {70, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_NEAR(Length(result), 50, 1e-9);
  EXPECT_NEAR(Low(result), 20, 1e-9);

  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({20, -5, 0}, {150, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_NEAR(Length(result), 80, 1e-9) << "one end plane only: the wire on the side the reference runs to";
  EXPECT_NEAR(Low(result), 20, 1e-9);
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({150, -5, 0}, {20, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_NEAR(Length(result), 80, 1e-9) << "a reference running back still lies beyond its end plane";
  EXPECT_NEAR(Low(result), 20, 1e-9);

  ASSERT_EQ(
      QRVSmAdvancedTopoTools::LimitWire(factory, Line({-20, -5, 0}, {150, -5, 0}), wire, result, &topData),
      S_OK);
  EXPECT_EQ(result, wire) << "no end plane crosses it inside";

  QRVBody_var kept = result;
  QRVBody_var ring = ::Polyline(*factory, {{20, -5, 0}, {70, -5, 0}, {40, -20, 0}, {20, -5, 0}});
  EXPECT_LT(QRVSmAdvancedTopoTools::LimitWire(factory, ring, wire, result, &topData), 0);
  EXPECT_EQ(result, kept) << "a closed reference has no ends";
}

TEST_F(AdvancedTopoTools, AWireTakesTheSharpVerticesOfACurve) {
  QRVBody_var wire = Line({0, 0, 0}, {100, 0, 0}), result;
  QRVBody_var straight = ::Polyline(*factory, {{10, 5, 0}, {40, 5, 0}, {70, 5, 0}});
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, straight, wire, result, &topData), S_OK);
  EXPECT_EQ(result->GetCellCount(1), 3) << "the ends only: the middle is a smooth joint";
  EXPECT_NEAR(Length(result), 100, 1e-9);

  QRVBody_var kinked = ::Polyline(*factory, {{10, 5, 0}, {40, 5, 0}, {70, 8, 0}});
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, kinked, wire, result, &topData), S_OK);
  EXPECT_EQ(result->GetCellCount(1), 4);

  QRVBody_var circle = ::Circle(*factory, {50, 30, 0}, QRVMathK, 10, QRVMathI);
  ASSERT_EQ(QRVSmAdvancedTopoTools::TransferVertices(factory, circle, wire, result, &topData), S_OK);
  EXPECT_EQ(result, wire) << "a closed curve of smooth joints has nothing to give";

  QRVBody_var shorter = Line({20, 0, 0}, {100, 0, 0});
  result = nullptr;
  EXPECT_LT(QRVSmAdvancedTopoTools::TransferVertices(factory, straight, shorter, result, &topData), 0)
      << "the plane at the curve's start misses the wire";
  EXPECT_EQ(result, nullptr);
}

TEST_F(AdvancedTopoTools, AWireGoesOnTowardsTheLimitThatMakesTheShorterWay) {
  QRVBody_var wire = Line({10, 0, 0}, {90, 0, 0});
  QRVBody_var far = Line({100, -5, 0}, {100, 5, 0}), near = Line({0, -5, 0}, {0, 5, 0});
  QRVBody_var result;
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, far, near, 0, nullptr, result),
      S_OK);
  // Each end goes 10 to the limit's centre and 5 beyond, half the limit's diagonal.
  EXPECT_NEAR(Length(result), 80 + 2 * 15, 1e-9);
  EXPECT_NEAR(Box(result).GetLow().GetX(), -5, 1e-9);
  EXPECT_NEAR(Box(result).GetHigh().GetX(), 105, 1e-9);
  EXPECT_NEAR(Length(wire), 80, 1e-9);
  EXPECT_GT(Entries(journal), 0);
}

TEST_F(AdvancedTopoTools, AWireWithinItsLimitIsOnlyLaidDown) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var wire = Line({10, 10, 0}, {90, 10, 0});
  QRVBody_var result;
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, skin, skin, 0, skin, result),
      S_OK);
  EXPECT_EQ(result, wire) << "without lay-down the wire itself";
  ASSERT_EQ(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, wire, skin, skin, 1, skin, result),
      S_OK);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result == wire);
  EXPECT_EQ(result->IsLyingOn(skin), 2);
  EXPECT_NEAR(Length(result), 80, 1e-9);

  QRVBody_var closed = ::Polyline(*factory, {{10, 10, 0}, {90, 10, 0}, {50, 40, 0}, {10, 10, 0}});
  EXPECT_LT(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &topData, closed, skin, skin, 0, skin, result), 0)
      << "a closed wire has no ends to extend";
  QRVTopData noJournal(configuration.Get(), nullptr);
  EXPECT_LT(
      QRVSmAdvancedTopoTools::ExtrapolateWireUntil(factory, &noJournal, wire, skin, skin, 0, skin, result),
      0);
}

TEST_F(AdvancedTopoTools, ASkinOffsetWithItsJournalAsCreations) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var result;
  ASSERT_EQ(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, 0.0005, skin, result, &topData, 0), S_OK);
  EXPECT_EQ(result, skin) << "within the resolution";
  EXPECT_LT(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, "offset", 0.0005, skin, result, &topData, 0),
            0);
  EXPECT_EQ(result, nullptr);

  ASSERT_EQ(QRVSmAdvancedTopoTools::BuildSurfaceOffset(factory, "offset", 3, skin, result, &topData, 1),
            S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Box(result).GetLow().GetZ(), 3, 1e-12);
  const QRVCell* offsetFace = result->GetAllCells(2)[1];
  bool created = false, sourceDeleted = false;
  for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    const QRVKBWJournalItem* order = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    if (!order) continue;
    EXPECT_NE(order->GetType(), QRVKBWJournal::Modification);
    created |= order->GetType() == QRVKBWJournal::Creation &&
               order->GetLastObjs().Contains(const_cast<QRVCell*>(offsetFace));
    sourceDeleted |= order->GetType() == QRVKBWJournal::Deletion &&
                     order->GetDeletedObjects().Contains(skin->GetAllCells(2)[1]);
  }
  EXPECT_TRUE(created && sourceDeleted);
}

TEST_F(AdvancedTopoTools, ACurveOffsetAlongItsSkin) {
  QRVBody_var skin = Skin(100, 50);
  QRVBody_var curve = Line({10, 10, 0}, {90, 10, 0});
  QRVBody_var result;
  ASSERT_EQ(QRVSmAdvancedTopoTools::ComputeCurveOffset(factory, skin, curve, 3, result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Length(result), 80, 1e-9);
  EXPECT_NEAR(Box(result).GetLow().GetZ(), 3, 1e-12);
  EXPECT_LT(QRVSmAdvancedTopoTools::ComputeCurveOffset(factory, skin, curve, 0.0, result), 0);
  EXPECT_EQ(result, nullptr);
}

TEST_F(AdvancedTopoTools, FaceFaceFilletChecksItsInputsFirst) {
  QRVBody_var a = Skin(100, 50), b = Skin(10, 10), result;
  QRVListPtrQRVGeometry cells;
  QRVRawCollint numbers;
  struct Case {
    int mode;
    double radius;
    int orientation;
  };
  for (const Case c : {Case{0, 2, 1}, Case{9, 2, 1}, Case{3, 0, 1}, Case{3, 2, 2}})
    EXPECT_EQ(
        QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, c.mode, c.radius, a, c.orientation, b, 1,
                                                     &topData, result, nullptr, &cells, &numbers, nullptr),
        E_FAIL)
        << c.mode;
  EXPECT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 1, 2, a, 1, b, -1, &topData, result,
                                                         nullptr, nullptr, nullptr, nullptr),
            E_FAIL)
      << "mode 1 hands back its output cells";
  EXPECT_EQ(QRVSmAdvancedTopoTools::CreateFilletFaceFace(factory, 3, 2, a, 1, b, -1, &topData, result,
                                                         nullptr, nullptr, nullptr, nullptr),
            E_NOTIMPL);
  QRVError::TakePendingError();
}

TEST_F(AdvancedTopoTools, LooseCellsGatherIntoOneBody) {
  QRVBody* plate = Plate(100, 50, 2);
  QRVListPtrQRVCell faces;
  faces.Append(FaceAt(*plate, {50, 25, 0}));
  QRVBody_var shell;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, faces, shell), S_OK);
  EXPECT_EQ(shell->GetCellCount(2), 1);
  faces.Append(FaceAt(*plate, {100, 25, 1}));
  faces.Append(plate->GetAllCells(1)[1]);
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, faces, shell), S_OK);
  ASSERT_EQ(shell->GetDomainCount(), 1) << "joined along their common edge";
  EXPECT_EQ(shell->GetCellCount(2), 2) << "the edge is skipped";

  QRVBody* polyline = ::Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  const QRVListPtrQRVCell edges = polyline->GetAllCells(1);
  QRVBody_var wire;
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(factory, edges, wire), S_OK);
  EXPECT_EQ(wire->GetCellCount(1), 3);
  EXPECT_EQ(wire->GetDomainCount(), 1) << "chained at their common vertices";
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(factory, edges, wire), S_OK);
  ASSERT_EQ(wire->GetDomainCount(), 1);
  EXPECT_EQ(wire->GetDomain(1)->GetCellCount(), 3);

  QRVListPtrQRVCell notAnEdge;
  notAnEdge.Append(FaceAt(*plate, {50, 25, 0}));
  ASSERT_EQ(QRVSmAdvancedTopoTools::CreateWireFromListOfEdgesWithCommonVertex(factory, notAnEdge, wire),
            S_OK);
  EXPECT_EQ(wire->GetDomain(1)->GetCellCount(), 0);
  EXPECT_LT(QRVSmAdvancedTopoTools::CreateWireFromListOfEdges(factory, notAnEdge, wire), 0);
  EXPECT_LT(QRVSmAdvancedTopoTools::CreateShellFromListOfFaces(factory, QRVListPtrQRVCell(), wire), 0);
}

}  // namespace
