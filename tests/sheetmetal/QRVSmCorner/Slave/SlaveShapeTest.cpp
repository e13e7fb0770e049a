// The corner shape carried into the view where the feature is not defined, on the bracket: a wall
// 100 x 50 x 2 with a flange of leg 30 bent up on its edge x = 100 (R 4, t 2, K 0.400515). A rounded
// corner of R 10 cut at the leg's free corner y = 0 is an arc on the leg's outer face x = 106; the flat
// pattern lays that face on z = 0 from x = 107.541440, so a folded point (106, y, z) of the leg goes to
// (107.541440 + z - 6, y, 0).
#include <gtest/gtest.h>

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"
#include "SlaveBuilder.h"
#include "StockParts.h"

namespace {

constexpr double LegStartFlat = 107.541440;
constexpr double Close = 1e-4;

QRVMathPoint FlatOfLeg(double y, double z) { return {LegStartFlat + z - 6, y, 0}; }

class SlaveShape : public BracketSuite {
 protected:
  static QRVGeoFactory& Factory() { return *Bracket().Folded()->GetFactory(); }

  // The bottom skin of the view's result: its faces of the bottom type, in one shell.
  static QRVBody* BottomSkin(const char* view) {
    QRVListPtrQRVCell faces;
    for (QRVCell* cell : Bracket().Result(view)->GetAllCells(2)) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
      if (type == QRVSmBottomFace) faces.Append(cell);
    }
    QRVBody* skin = Factory().CreateBody();
    QRVTopData quiet(nullptr, nullptr);
    EXPECT_EQ(QRVCreateTopCreateDomains(&Factory(), skin, faces, nullptr, nullptr, &quiet), S_OK);
    return skin;
  }

  // The cut of a rounded corner of R 10 at the leg's free corner at y (0 or 50) on its outer face, laid
  // on that face: from the leg's side edge to its free edge.
  static QRVBody* CornerArc(double y) {
    const double inward = y == 0 ? 1 : -1;
    const QRVMathPoint centre(106, y + 10 * inward, 26);
    QRVBody* arc =
        WireDrawing(Factory(), {106, y, 26}).ArcAbout(centre, {-inward, 0, 0}, std::numbers::pi / 2).Body();
    QRVFace* leg = Bracket().FaceAt(QRVFoldedView, {106, 25, 20});
    EXPECT_TRUE(leg);
    if (leg) LayOn(*arc, *leg, *Bracket().Folded());
    return arc;
  }

  // The flat picture of that arc: the quarter circle about the centre's image, ending on the flat
  // leg's free edge x = 137.541440.
  static void ExpectFlatArc(QRVDomain* wire, QRVBody* skin, double y) {
    const double inward = y == 0 ? 1 : -1;
    const QRVMathPoint centre = FlatOfLeg(y + 10 * inward, 26);
    const QRVListPtrQRVCell edges = wire->GetAllCells(1);
    ASSERT_EQ(edges.Size(), 1);
    auto* edge = static_cast<QRVEdge*>(edges[1]);
    const QRVMathPoint ends[] = {edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
                                 edge->GetVertex(QRVEdge::End)->GetMathPoint()};
    const QRVMathPoint side = FlatOfLeg(y, 26), free = FlatOfLeg(y + 10 * inward, 36);
    EXPECT_TRUE((ends[0].DistanceTo(side) < Close && ends[1].DistanceTo(free) < Close) ||
                (ends[1].DistanceTo(side) < Close && ends[0].DistanceTo(free) < Close))
        << ends[0].GetX() << " " << ends[0].GetY() << " " << ends[0].GetZ() << " / " << ends[1].GetX() << " "
        << ends[1].GetY() << " " << ends[1].GetZ();
    EXPECT_NEAR(edge->GetOwnPoint().DistanceTo(centre), 10, Close);
    EXPECT_FALSE(edge->GetCarriers(skin).IsEmpty());
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
};

// Whether all wires go onto the skin at once or each onto the faces of its own labels, the corner's arc
// lands on the flat leg where the bend's development puts it.
TEST_F(SlaveShape, TheArcOfALegCornerIsMappedOntoTheFlatSkin) {
  for (const bool byDomain : {false, true}) {
    SCOPED_TRACE(byDomain);
    QRVBody* skin = BottomSkin(QRVFlatView);
    SlaveBuilder builder(Bracket(), QRVZLPVueFlat, configuration.Get());
    builder.SetSkin(skin);
    builder.MapDomainByDomain(byDomain);
    ASSERT_EQ(builder.BuildSlaveShapeWire(CornerArc(0)), S_OK);
    const QRVBody_var shape = builder.GetShapeBody();
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->GetDomainCount(), 1);
    ExpectFlatArc(shape->GetDomain(1), skin, 0);
  }
}

// The master's shape of both leg corners: its wires are split off, each carried across, and the
// journal says the flat arcs are modified from the folded ones.
TEST_F(SlaveShape, BothCornersOfTheLegComeAcrossWithTheirJournal) {
  QRVBody* master = Factory().CreateBody();
  QRVListPtrQRVCell masterEdges;
  for (const double y : {0.0, 50.0})
    for (QRVDomain* wire : CornerArc(y)->GetDomains()) {
      master->AddDomain(*wire);
      masterEdges.Append(wire->GetAllCells(1));
    }
  QRVBody* skin = BottomSkin(QRVFlatView);
  SlaveBuilder builder(Bracket(), QRVZLPVueFlat, configuration.Get());
  builder.SetSkin(skin);
  builder.SetMasterShape(master);
  builder.MapDomainByDomain(true);
  ASSERT_EQ(builder.BuildSlaveShape(), S_OK);

  const QRVBody_var shape = builder.GetShapeBody();
  ASSERT_TRUE(shape);
  ASSERT_EQ(shape->GetDomainCount(), 2);
  ExpectFlatArc(shape->GetDomain(1), skin, 0);
  ExpectFlatArc(shape->GetDomain(2), skin, 50);

  QRVKBWJournalList* journal = builder.ShapeJournal();
  ASSERT_TRUE(journal);
  for (QRVCell* flatEdge : shape->GetAllCells(1)) {
    QRVListPtrQRVGeometry origins;
    journal->FindFirsts(flatEdge, origins);
    int fromMaster = 0;
    for (QRVGeometry* origin : origins) fromMaster += masterEdges.Contains(static_cast<QRVCell*>(origin));
    EXPECT_EQ(fromMaster, 1);
  }
  QRVListPtrQRVKBWJournal creations;
  journal->SearchReportsAbout(QRVTypeCode::Cell, creations);
  int created = 0;
  for (QRVKBWJournal* entry : creations) created += entry->GetType() == QRVKBWJournal::Creation;
  EXPECT_EQ(created, 0);
}

// A wire said to lie on the leg though it is far above it cannot be laid down for the mapping. From
// level 191 that stops the wires with the error of a failed slave wire; before, the others still come
// across and the last wire's code is the answer.
TEST_F(SlaveShape, AWireThatCannotBeMappedStopsTheOthersFromItsLevel) {
  QRVFace* leg = Bracket().FaceAt(QRVFoldedView, {106, 25, 20});
  ASSERT_TRUE(leg);
  const auto astray = [&] {
    QRVBody* wire = Polyline(Factory(), {{106, 20, 500}, {106, 30, 500}});
    for (QRVCell* cell : wire->GetAllCells(-1)) cell->AddCarrier(*leg);
    return wire;
  };
  const auto both = [&](QRVBody* first, QRVBody* second) {
    QRVBody* wires = Factory().CreateBody();
    for (QRVBody* body : {first, second})
      for (QRVDomain* domain : body->GetDomains()) wires->AddDomain(*domain);
    return QRVBody_var(wires);
  };
  struct Case {
    short level;
    bool astrayFirst;
    bool succeeds;
    const char* key;
  };
  for (const Case& c : {Case{191, true, false, "QRVBendoraInternalError_ERR_0656"}, Case{190, true, true, ""},
                        Case{190, false, false, ""}}) {
    SCOPED_TRACE(testing::Message() << c.level << (c.astrayFirst ? " astray first" : " astray last"));
    SlaveBuilder builder(Bracket(), QRVZLPVueFlat, configuration.Get());
    QRVBody* skin = BottomSkin(QRVFlatView);
    builder.SetSkin(skin);
    builder.MapDomainByDomain(true);
    builder.SetLevels(c.level, 0);
    const HRESULT code = builder.BuildSlaveShapeWire(c.astrayFirst ? both(astray(), CornerArc(0))
                                                                   : both(CornerArc(0), astray()));
    EXPECT_EQ(SUCCEEDED(code), c.succeeds);
    if (*c.key) {
      const QRVError_var error = QRVError::QRVGetLastError(code);
      ASSERT_TRUE(error);
      EXPECT_STREQ(error->GetMsgKey(), c.key);
      EXPECT_FALSE(builder.GetShapeBody());
    } else {
      const QRVBody_var shape = builder.GetShapeBody();
      ASSERT_TRUE(shape);
      ASSERT_EQ(shape->GetDomainCount(), 1);
      ExpectFlatArc(shape->GetDomain(1), skin, 0);
    }
  }
}

// A wire that lies on no face of the master's input has no faces to go onto here: it fails, rather than
// being dropped from the shape.
TEST_F(SlaveShape, AWireOnNoFaceIsNotDropped) {
  SlaveBuilder builder(Bracket(), QRVZLPVueFlat, configuration.Get());
  builder.SetSkin(BottomSkin(QRVFlatView));
  builder.MapDomainByDomain(true);
  const HRESULT code = builder.BuildSlaveShapeWire(Polyline(Factory(), {{106, 20, 20}, {106, 30, 20}}));
  EXPECT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInternalError_ERR_0656");
}

// A master shape without wires or shells leaves nothing to carry and no shape.
TEST_F(SlaveShape, AnEmptyMasterShapeGivesNoShape) {
  SlaveBuilder builder(Bracket(), QRVZLPVueFlat, configuration.Get());
  builder.SetSkin(BottomSkin(QRVFlatView));
  builder.SetMasterShape(Factory().CreateBody());
  EXPECT_EQ(builder.BuildSlaveShape(), S_OK);
  EXPECT_FALSE(builder.GetShapeBody());
}

}  // namespace
