// The mapping feature built by the update engine on a bent plate (t = 2, R = 4, K = 0.4, 90 degrees at
// x = 40): points and curves drawn in one view appear in the other where the neutral fibre puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double OuterRadius = 6;                                // R + t
constexpr double NeutralRadius = 4.8;                            // R + K t
constexpr double FlatAcross = 10 + NeutralRadius * Pi / 2 + 10;  // 27.5398

// The active orders of a journal, at any depth.
std::vector<QRVKBWJournalItem*> ActiveOrders(QRVKBWJournalList& journal) {
  std::vector<QRVKBWJournalItem*> orders;
  const std::function<void(QRVKBWJournalList&)> walk = [&](QRVKBWJournalList& list) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList())
        walk(*nested);
      else if (QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetActiveMode())
        orders.push_back(item);
    }
  };
  walk(journal);
  return orders;
}

// The faces of the body among the first objects of the order, in their order.
std::vector<QRVCell*> FacesOfAmongFirsts(const QRVKBWJournalItem& order, QRVBody* body) {
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  std::vector<QRVCell*> found;
  for (QRVGeometry* first : order.GetFirstObjs())
    if (auto* cell = dynamic_cast<QRVCell*>(first); cell && faces.Contains(cell)) found.push_back(cell);
  return found;
}

class MappingFeatureBuild : public testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
    part.Update();
    void* made = nullptr;
    ASSERT_EQ(Factory()->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
    mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
    ASSERT_TRUE(mapping);
    mapping->SetContext(part.Last());
  }
  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }
  QRVISpecObject_var Curve(std::initializer_list<QRVMathPoint> points) {
    return QRVISpecObject_var(
        Factory()->CreateFeatFor1DBodyStorage(Polyline(*part.Flat()->GetFactory(), points)).Get());
  }
  // Lone points on the plane y = 25, at (x, z).
  QRVISpecObject_var Points(std::initializer_list<QRVMathPoint2D> points) {
    QRVGeoFactory* factory = part.Flat()->GetFactory();
    QRVBody* body = factory->CreateBody();
    QRVDomain* lone = body->CreateDomain(0);
    for (const QRVMathPoint2D& at : points)
      lone->AddCell(*body->CreateVertex(QRVMathPoint(at.GetX(), 25, at.GetY())));
    body->AddDomain(*lone);
    return QRVISpecObject_var(Factory()->CreateFeatFor1DBodyStorage(body).Get());
  }
  // The update error's message, or "" when the feature updates.
  std::string Update() {
    try {
      QRVISpecObject_var(mapping.Get())->Update();
    } catch (const QRVException& failure) {
      return failure.what();
    }
    return "";
  }
  QRVBody* Result() { return QRVIGeometricalElement_var(mapping.Get())->GetBodyResult(); }
  double Length(QRVBody* body) {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(part.Flat()->GetFactory(), &quiet, body));
    mass->Run();
    return mass->GetLength();
  }

  SheetPart part = Plate({100, 50, 2});
  QRVIZLPMapping_var mapping;
};

TEST_F(MappingFeatureBuild, PutsPointsOfTheFoldedBendWhereTheNeutralFibreUnrollsThem) {
  std::vector<double> angles = {0, Pi / 6, Pi / 2};
  const QRVISpecObject_var sketch =
      Points({{40 + OuterRadius * std::sin(angles[0]), 6 - OuterRadius * std::cos(angles[0])},
              {40 + OuterRadius * std::sin(angles[1]), 6 - OuterRadius * std::cos(angles[1])},
              {40 + OuterRadius * std::sin(angles[2]), 6 - OuterRadius * std::cos(angles[2])}});
  mapping->SetDefinitionView(QRVIZLPMapping::Folded);
  ASSERT_EQ(mapping->Append(sketch), S_OK);
  EXPECT_EQ(QRVIGraphicProperties_var(sketch.Get())->GetShowMode(), 0) << "the drawn points are hidden";
  ASSERT_EQ(Update(), "");

  ASSERT_NE(Result(), nullptr);
  std::vector<double> fromTangentLine;
  for (QRVCell* vertex : Result()->GetAllCells(0)) {
    const QRVMathPoint at = vertex->GetOwnPoint();
    EXPECT_NEAR(at.GetZ(), 0, 1e-6);
    EXPECT_NEAR(at.GetY(), 25, 1e-6);
    fromTangentLine.push_back(at.GetX() - 40);
  }
  std::sort(fromTangentLine.begin(), fromTangentLine.end());
  ASSERT_EQ(fromTangentLine.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(fromTangentLine[i], NeutralRadius * angles[i], 1e-4);
  EXPECT_NEAR(fromTangentLine[1], 2.5133, 1e-4);
  EXPECT_NEAR(fromTangentLine[2], 7.5398, 1e-4);
}

TEST_F(MappingFeatureBuild, BuildsACurveInTheOtherViewWithItsReportBothWays) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {30 + FlatAcross, 25, 0}})), S_OK);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  EXPECT_NEAR(Length(Result()), 29.4248, 1e-3) << "the outer skin's length";
  EXPECT_NE(QRVMfGetScope(mapping.Get()), nullptr) << "the report named the mapped cells";

  // The folded curve drawn as a new element in the folded view comes back flat.
  const QRVISpecObject_var folded(Factory()->CreateFeatFor1DBodyStorage(Result()).Get());
  mapping->Remove(1);
  mapping->SetDefinitionView(QRVIZLPMapping::Folded);
  ASSERT_EQ(mapping->Append(folded), S_OK);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  EXPECT_NEAR(Length(Result()), FlatAcross, 1e-3);
}

TEST_F(MappingFeatureBuild, AnElementOffTheSheetFailsTheUpdateUntilItIsReplaced) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 40}, {50, 25, 40}})), S_OK);
  const std::string message = Update();
  EXPECT_NE(message, "");
  EXPECT_NE(QRVIUpdateError_var(mapping.Get())->GetUpdateError(), nullptr);

  ASSERT_EQ(mapping->ReplaceElement(1, Curve({{30, 25, 0}, {50, 25, 0}})), S_OK);
  EXPECT_EQ(Update(), "");
  EXPECT_FALSE(QRVIUpdateError_var(mapping.Get())->GetUpdateError());
  ASSERT_NE(Result(), nullptr);
  EXPECT_GT(Length(Result()), 20);
}

// The last element holding no body once made a successful mapping answer a failure.
TEST_F(MappingFeatureBuild, AnElementWithoutBodyIsLeftOutAndTheOthersMapped) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {30 + FlatAcross, 25, 0}})), S_OK);
  const QRVISpecObject_var emptied = Curve({{10, 10, 0}, {20, 10, 0}});
  ASSERT_EQ(mapping->Append(emptied), S_OK);
  QRVIGeometricalElement_var(emptied.Get())->DeleteBodyAndScope();

  EXPECT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  EXPECT_NEAR(Length(Result()), 29.4248, 1e-3);
}

// The dimension of the elements comes from one that has a body, wherever it stands.
TEST_F(MappingFeatureBuild, AFirstElementWithoutBodyLeavesTheOthersMapped) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  const QRVISpecObject_var emptied = Curve({{10, 10, 0}, {20, 10, 0}});
  ASSERT_EQ(mapping->Append(emptied), S_OK);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {30 + FlatAcross, 25, 0}})), S_OK);
  QRVIGeometricalElement_var(emptied.Get())->DeleteBodyAndScope();
  short dimension = -1;
  EXPECT_EQ(mapping->GetDimension(dimension), S_OK);
  EXPECT_EQ(dimension, 1);

  EXPECT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  EXPECT_NEAR(Length(Result()), 29.4248, 1e-3);
}

// A flat curve across the bend comes out as three edges, one per face of the folded sheet: the report
// holds no subdivision of the drawn edge, but a creation of each new edge from the drawn edge and from
// the faces of the flat pattern it lies on.
TEST_F(MappingFeatureBuild, EachMappedPieceDescendsFromTheFlatFacesItIsDrawnOn) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {30 + FlatAcross, 25, 0}})), S_OK);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  const QRVList<QRVCell*> pieces = Result()->GetAllCells(1);
  ASSERT_EQ(pieces.Size(), 3);
  QRVKBWJournalList* journal = QRVIMfProcReport_var(mapping.Get())->GetProcReportJournal();
  ASSERT_NE(journal, nullptr);
  const QRVList<QRVCell*> flatFaces = part.Flat()->GetAllCells(2);
  const std::vector<QRVKBWJournalItem*> orders = ActiveOrders(*journal);
  for (QRVKBWJournalItem* order : orders) EXPECT_NE(order->GetType(), QRVKBWJournal::Subdivision);
  for (QRVCell* piece : pieces) {
    const auto made = std::find_if(orders.begin(), orders.end(), [&](QRVKBWJournalItem* order) {
      return order->GetLastObjs().Contains(piece);
    });
    ASSERT_NE(made, orders.end());
    EXPECT_EQ((*made)->GetType(), QRVKBWJournal::Creation);
    int fromFlatFaces = 0, fromEdges = 0;
    for (QRVGeometry* first : (*made)->GetFirstObjs()) {
      auto* cell = dynamic_cast<QRVCell*>(first);
      fromFlatFaces += cell && flatFaces.Contains(cell);
      fromEdges += cell && cell->GetDimension() == 1;
    }
    EXPECT_GE(fromFlatFaces, 1);
    EXPECT_EQ(fromEdges, 1) << "the drawn edge";
    // This bend cuts its skin as a plain split, so the three flat pieces share one label and each folded
    // piece is reported from all three; the face the piece is drawn on comes first.
    const QRVMathPoint middle = piece->GetOwnPoint();
    const double flatX =
        middle.GetZ() < 1e-6 ? middle.GetX()
        : middle.GetX() > 40 + OuterRadius - 1e-6
            ? 40 + NeutralRadius * Pi / 2 + (middle.GetZ() - OuterRadius)
            : 40 + NeutralRadius * std::atan2(middle.GetX() - 40, OuterRadius - middle.GetZ());
    const std::vector<QRVCell*> faces = FacesOfAmongFirsts(**made, part.Flat());
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front(), part.FaceAt(QRVFlatView, QRVMathPoint(flatX, 25, 0)))
        << "the piece at flat x = " << flatX << " names the flat face under it first";
  }
}

// A mapping stored before edges could descend from several flat faces keeps the subdivision of a curve
// drawn across this bend: its folded faces each have three flat faces of their label, so the rework stops,
// and the mapped curve is still built and reported.
TEST_F(MappingFeatureBuild, AnOldMappingKeepsTheSubdivisionWhereAFoldedFaceHasSeveralFlatFacesOfItsLabel) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {30 + FlatAcross, 25, 0}})), S_OK);
  StoreAtLevel(QRVISpecObject_var(mapping.Get()), 300);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  EXPECT_EQ(Result()->GetAllCells(1).Size(), 3);
  QRVKBWJournalList* journal = QRVIMfProcReport_var(mapping.Get())->GetProcReportJournal();
  ASSERT_NE(journal, nullptr);
  const std::vector<QRVKBWJournalItem*> orders = ActiveOrders(*journal);
  EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [](QRVKBWJournalItem* order) {
    return order->GetType() == QRVKBWJournal::Subdivision;
  })) << "the subdivision stays";
}

TEST_F(MappingFeatureBuild, AContextThatIsNoSheetFeatureIsRefused) {
  mapping->SetContext(Curve({{0, 0, 0}, {1, 0, 0}}));
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {50, 25, 0}})), S_OK);
  EXPECT_NE(Update().find("QRVZLPMapping_ERR_0020"), std::string::npos);
}

// A point drawn flat before the bend at x stays where it is; off the sheet, or at no position at all, it has
// nowhere to go and the update fails until a point on the sheet replaces it.
TEST_F(MappingFeatureBuild, APointAtAPositionOffTheSheetFailsTheUpdateUntilItIsMoved) {
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  ASSERT_EQ(mapping->Append(Points({{20, 0}})), S_OK);
  ASSERT_EQ(Update(), "");
  const auto expectMappedAt = [&](double x) {
    ASSERT_NE(Result(), nullptr);
    const QRVList<QRVCell*> vertices = Result()->GetAllCells(0);
    ASSERT_EQ(vertices.Size(), 1);
    EXPECT_NEAR(vertices[1]->GetOwnPoint().DistanceTo(QRVMathPoint(x, 25, 0)), 0, 1e-6);
  };
  for (const double x : {0.0, -1.0, 1e9, 1e-12, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(x);
    ASSERT_EQ(mapping->ReplaceElement(1, Points({{x, 0}})), S_OK);
    const bool onTheSheet = x >= 0 && x <= 40;
    if (Update().empty()) {
      EXPECT_TRUE(onTheSheet) << "a point off the sheet was mapped";
      expectMappedAt(x);
    } else {
      EXPECT_FALSE(onTheSheet) << "a point on the sheet was refused";
      EXPECT_NE(QRVIUpdateError_var(mapping.Get())->GetUpdateError(), nullptr);
    }
    ASSERT_EQ(mapping->ReplaceElement(1, Points({{20, 0}})), S_OK);
    ASSERT_EQ(Update(), "");
    EXPECT_FALSE(QRVIUpdateError_var(mapping.Get())->GetUpdateError());
    expectMappedAt(20);
  }
}

// On a flat bend the fixed leg, the bend zone and the moved leg of the skin carry labels of their own in
// both views, so each folded face has one counterpart: a mapping stored before edges could descend from
// several flat faces reworks its report all the same, each piece made from the drawn edge and the one flat
// face it is drawn on.
TEST(MappingFeatureOnAFlatBend, AnOldMappingReportsEachPieceAcrossTheBendFromTheOneFlatFaceUnderIt) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4).WithKFactor(0.4).FlatBend({.at = 40});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Factory_var factory(part.Host().Container());
  void* made = nullptr;
  ASSERT_EQ(factory->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
  QRVIZLPMapping_var mapping;
  mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
  ASSERT_TRUE(mapping);
  mapping->SetContext(part.Last());
  mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  const double from = 30, to = 60;
  ASSERT_EQ(
      mapping->Append(QRVISpecObject_var(
          factory
              ->CreateFeatFor1DBodyStorage(Polyline(*part.Flat()->GetFactory(), {{from, 25, 0}, {to, 25, 0}}))
              .Get())),
      S_OK);
  StoreAtLevel(QRVISpecObject_var(mapping.Get()), 300);
  QRVISpecObject_var(mapping.Get())->Update();
  QRVBody* result = QRVIGeometricalElement_var(mapping.Get())->GetBodyResult();
  ASSERT_NE(result, nullptr);
  const QRVList<QRVCell*> pieces = result->GetAllCells(1);
  ASSERT_EQ(pieces.Size(), 3);

  QRVKBWJournalList* journal = QRVIMfProcReport_var(mapping.Get())->GetProcReportJournal();
  ASSERT_NE(journal, nullptr);
  const std::vector<QRVKBWJournalItem*> orders = ActiveOrders(*journal);
  for (QRVKBWJournalItem* order : orders)
    EXPECT_NE(order->GetType(), QRVKBWJournal::Subdivision) << "the rework went through";

  std::vector<QRVCell*> under;
  for (QRVCell* piece : pieces) {
    const auto order = std::find_if(orders.begin(), orders.end(), [&](QRVKBWJournalItem* item) {
      return item->GetLastObjs().Contains(piece);
    });
    ASSERT_NE(order, orders.end());
    EXPECT_EQ((*order)->GetType(), QRVKBWJournal::Creation);
    const std::vector<QRVCell*> faces = FacesOfAmongFirsts(**order, part.Flat());
    ASSERT_EQ(faces.size(), 1u);
    under.push_back(faces.front());
  }
  // The flat bottom's fixed leg, bend zone and moved leg, one under each piece.
  std::vector<QRVCell*> expected;
  for (double x : {35.0, 40.0, 50.0}) expected.push_back(part.FaceAt(QRVFlatView, {x, 25, 0}));
  std::sort(under.begin(), under.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(under, expected);
}

}  // namespace
