// A sketch thickened into a plate, and a hole trimmed out of it around a point, in both views: every cell
// of each result, followed or not, has the labels of exactly one cell of the other view, before and after
// an edit, and nothing is an orphan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "NamingSteps.h"
#include "QRVBrpLabel.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVKBWJournalInfo.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVTopCopies.h"
#include "QRVTopFill.h"
#include "QRVTopPrism.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {

class HoleLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    QRVI2DWFFactory_var draw(sketch.Get());
    const QRVMathPoint2D corners[] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    for (int k = 0; k < 4; ++k) draw->CreateLine(corners[k], corners[(k + 1) % 4]);
    plate = AddBuiltInBothViews(part, "Plate", this, &HoleLabels::Plate);
    hole = AddBuiltInBothViews(part, "Hole", this, &HoleLabels::Hole);
  }

  static bool Folded(const char* view) { return std::string_view(view) == QRVFoldedView; }

  // The folded skin fills the sketch's wire with the sketch's own edges; the flat one is its clone.
  void Plate(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData data(nullptr, journal.get());
    QRVList<QRVBaseUnknown_var> inputs;
    QRVBody* skin = nullptr;
    if (Folded(view)) {
      QRVISpecObject_var(sketch.Get())->Update();
      QRVBody* wire = Body(QRVISpecObject_var(sketch.Get()));
      skin = RunOperator(
          QRVCreateShellFromClosedWire(factory, &data, {wire}, factory->CreatePlane(QRVMathPlane())));
      inputs.Append(QRVBaseUnknown_var(sketch.Get()));
    } else {
      skin = CopyOfFoldedShape(factory, *journal, feature);
    }
    Report(QRVStorage(feature, view, "shape"), skin, std::move(journal), inputs);
    auto thick = std::make_unique<QRVKBWJournalList>();
    QRVTopData thickData(nullptr, thick.get());
    QRVBody* solid = RunOperator(QRVCreateTopPrism(factory, &thickData, skin, {0, 0, 1}, 0, thickness));
    ReportResult(feature, view, solid, std::move(thick));
  }

  // The shape is a circle of two halves about the point, made from its vertex; the result trims it out
  // of the input through the whole thickness.
  void Hole(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    const auto own = points.find(feature);
    QRVISpecObject* point = own == points.end() ? this->point.Get() : own->second.Get();
    point->Update();
    QRVCell* centre = Body(point)->GetAllCells(0)[1];
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVBody* circle = nullptr;
    if (Folded(view)) {
      circle = Circle(*factory, centre->GetOwnPoint(), {0, 0, 1}, radius, {0, 1, 0});
      int half = 0;
      for (QRVCell* arc : circle->GetAllCells(1)) {
        const QRVKBWJournalInfo info(++half);
        journal->ReportCreation({centre}, arc, halvesApart ? &info : nullptr);
      }
    } else {
      circle = CopyOfFoldedShape(factory, *journal, feature);
    }
    QRVList<QRVBaseUnknown_var> inputs;
    inputs.Append(QRVBaseUnknown_var(point));
    Report(QRVStorage(feature, view, "shape"), circle, std::move(journal), inputs);

    auto trimmed = std::make_unique<QRVKBWJournalList>();
    QRVBody* pierced =
        PierceBottom(*factory, *Body(QRVStorage(feature, view, "input")), *circle, thickness, *trimmed);
    ASSERT_TRUE(pierced);
    if (!journalled) trimmed = std::make_unique<QRVKBWJournalList>();
    ReportResult(feature, view, pierced, std::move(trimmed));
  }

  void Edit(const QRVISpecObject_var& feature) {
    QRVISpecAttrAccess_var values(feature.Get());
    values->SetDouble(values->GetAttrKey("TestValue"), ++edits);
  }

  QRVBrpScope* Scope(const QRVISpecObject_var& feature, const char* view, const char* role = "result") {
    return QRVMfGetScope(QRVStorage(feature, view, role));
  }

  // The labels of every cell of the hole's result, faces by their nodes and edges and vertices by the
  // followed cells around them, in a fixed order.
  std::vector<std::vector<const QRVBrpLabel*>> Labels(const char* view) {
    QRVBrpScope* scope = Scope(hole, view);
    std::vector<std::vector<const QRVBrpLabel*>> labels;
    for (int dimension : {0, 1, 2})
      for (QRVCell* cell : scope->GetAssociatedObject()->GetAllCells(dimension)) {
        QRVBrpObject* node = nullptr;
        EXPECT_EQ(scope->FindNodesAssociatedToObject(cell, node), 1) << "dimension " << dimension;
        labels.push_back(node ? node->GetLabels() : std::vector<const QRVBrpLabel*>{});
      }
    std::sort(labels.begin(), labels.end());
    return labels;
  }

  // Each cell of the folded result has its counterpart first among its same-label cells in the flat
  // result, and no two share it. Only cells that the hole's two halves make alike have more than one: the
  // seams and corners of the walls.
  void ExpectOneToOne() {
    QRVISpecObject_var folded = QRVStorage(hole, QRVFoldedView, "result");
    QRVISpecObject_var flat = QRVStorage(hole, QRVFlatView, "result");
    for (int dimension : {0, 1, 2}) {
      std::vector<QRVCell*> matched;
      int alike = 0;
      for (QRVCell* cell : Body(folded)->GetAllCells(dimension)) {
        QRVListPtrQRVCell same;
        const int found = QRVMfBRepServices::GetCellsOfSameLabel(cell, folded, flat, same);
        ASSERT_GE(found, 1) << "dimension " << dimension;
        EXPECT_LT(same[1]->GetOwnPoint().DistanceTo(cell->GetOwnPoint()), 1e-6) << "dimension " << dimension;
        if (found > 1) {
          ++alike;
          const QRVMathPoint at = cell->GetOwnPoint();
          EXPECT_NEAR(std::hypot(at.GetX() - 50, at.GetY() - 30), radius, 1e-6);
        }
        matched.push_back(same[1]);
      }
      std::sort(matched.begin(), matched.end());
      EXPECT_EQ(std::unique(matched.begin(), matched.end()), matched.end()) << "dimension " << dimension;
      EXPECT_EQ(alike, dimension == 2 ? 0 : dimension == 1 ? 2 : 4) << "dimension " << dimension;
    }
  }

  QRVTestPart part;
  QRVISketch_var sketch = QRVISketchFactory_var(part.Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
  QRVISpecObject_var point = QRVIJWDFactory_var(part.Container())->CreatePoint({50, 30, 0});
  QRVISpecObject_var plate, hole;
  double thickness = 2, radius = 5;
  int edits = 0;
  // The points of further holes, by feature.
  std::map<QRVISpecObject*, QRVISpecObject_var> points;
  // Without it the hole's result is stored with an empty journal.
  bool journalled = true;
  // Without it the halves of the circle are told apart by no info, so the half walls share a label.
  bool halvesApart = true;
};

}  // namespace

TEST_F(HoleLabels, EveryCellMatchesOneCellOfTheOtherViewAndKeepsItsLabelsThroughEdits) {
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* scope = Scope(hole, view);
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->GetAssociatedObject()->GetCellCount(2), 8) << view;
    EXPECT_EQ(scope->GetOrphanCount(), 0) << view;
    EXPECT_EQ(Scope(plate, view)->GetOrphanCount(), 0) << view;
    // The two half walls, and the pieces left of the bottom and the top.
    int made = 0;
    for (int position = 1; position <= scope->GetNbNodes(); ++position)
      made += scope->GetNode(position)->GetMaker() == scope;
    EXPECT_EQ(made, 4) << view;
  }
  ExpectOneToOne();
  const auto labels = Labels(QRVFoldedView);
  EXPECT_EQ(Labels(QRVFlatView), labels);

  thickness = 3;
  Edit(plate);
  ASSERT_EQ(part.Update(), "");
  ExpectOneToOne();
  EXPECT_EQ(Labels(QRVFoldedView), labels) << "a change of thickness";
  radius = 8;
  Edit(hole);
  ASSERT_EQ(part.Update(), "");
  ExpectOneToOne();
  EXPECT_EQ(Labels(QRVFlatView), labels) << "a change of the hole";
  for (const char* view : {QRVFoldedView, QRVFlatView}) EXPECT_EQ(Scope(hole, view)->GetOrphanCount(), 0);
}

TEST_F(HoleLabels, ThePointLeadsToTheHalfWallsOnlyThroughShapeLinks) {
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* points = QRVMfGetScope(point);
  ASSERT_TRUE(points);
  QRVBrpObject* centre = points->GetNode(1);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* result = Scope(hole, view);
    QRVListPtrQRVBrpObject walls;
    ASSERT_EQ(QRVMfGNServices::UnGroup(centre, result, QRVMfShapeLinks, walls), S_OK) << view;
    ASSERT_EQ(walls.Size(), 2) << view;
    for (QRVBrpObject* wall : walls) {
      auto* face = dynamic_cast<QRVFace*>(wall->GetAssociatedObject());
      ASSERT_TRUE(face);
      EXPECT_NEAR(RadiusOf(*face), radius, 1e-9);
      EXPECT_TRUE(QRVMfGNServices::IsDescendantOf(wall, centre, QRVMfShapeLinks));
      EXPECT_FALSE(QRVMfGNServices::IsDescendantOf(wall, centre, QRVMfResultLinks));
      QRVListPtrQRVBrpObject ancestors;
      EXPECT_EQ(QRVMfGNServices::GetAncestors({wall}, points, QRVMfShapeLinks, ancestors), S_OK);
      EXPECT_EQ(ancestors, QRVListPtrQRVBrpObject({centre}));
    }
    QRVListPtrQRVBrpObject none;
    EXPECT_EQ(QRVMfGNServices::UnGroup(centre, result, QRVMfResultLinks, none), E_FAIL) << view;
    EXPECT_TRUE(none.IsEmpty());
  }
  // The plate's bottom leads to both its pieces after the hole, which share its label.
  QRVBrpScope* plateResult = Scope(plate, QRVFoldedView);
  QRVBrpObject* bottom = nullptr;
  ASSERT_EQ(plateResult->FindNodesAssociatedToObject(FaceAt(*plateResult->GetAssociatedObject(), {10, 10, 0}),
                                                     bottom),
            1);
  QRVListPtrQRVBrpObject pieces;
  ASSERT_EQ(QRVMfGNServices::UnGroup(bottom, Scope(hole, QRVFoldedView), pieces), S_OK);
  ASSERT_EQ(pieces.Size(), 1);
  EXPECT_TRUE(pieces[1]->MatchesLabelOf(*bottom));
  EXPECT_NE(pieces[1], bottom) << "a modified face has a node of its own";
}

namespace {

QRVISpecObject_var Select(QRVCell* cell, QRVISpecObject* storage) {
  QRVIBRepAccess_var access = QRVBRepDecode(cell, storage);
  EXPECT_TRUE(access);
  return access ? QRVIFeaturize_var(access.Get())->Featurize() : nullptr;
}

QRVCell* CellAt(QRVBody* body, int dimension, const QRVMathPoint& at) {
  for (QRVCell* cell : body->GetAllCells(dimension))
    if (cell->GetOwnPoint().DistanceTo(at) < 1e-6) return cell;
  return nullptr;
}

}  // namespace

// On a plate above z = 0 and y = 0, Z x X = Y: an edge running along +X at y = 0 has the bottom on side 1.
TEST_F(HoleLabels, AnEdgeSelectionKeepsItsSidesAndFollowsItsTwoFacesThroughEditsAndViews) {
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var picked = QRVStorage(plate, QRVFoldedView, "result");
  QRVCell* edge = CellAt(Body(picked), 1, {50, 0, 0});
  ASSERT_TRUE(edge);
  auto* along = static_cast<QRVEdge*>(edge);
  const bool forwards = along->GetPointAt(QRVEdge::End).GetX() > along->GetPointAt(QRVEdge::Start).GetX();
  QRVIMfBRep_var selection(Select(edge, picked).Get());
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->GetKind(), 2);
  EXPECT_STREQ(selection->GetPickedView(), QRVFoldedView);
  auto sideAt = [&](int side, QRVBaseUnknown* context) {
    const QRVListPtrQRVCell faces = selection->GetFaces(side, context);
    EXPECT_EQ(faces.Size(), 1) << "side " << side;
    return faces.IsEmpty() ? QRVMathPoint() : faces[1]->GetOwnPoint();
  };
  auto expectSides = [&](QRVBaseUnknown* context) {
    const QRVMathPoint one = sideAt(1, context), two = sideAt(2, context);
    const QRVMathPoint& bottom = forwards ? one : two;
    const QRVMathPoint& front = forwards ? two : one;
    EXPECT_NEAR(bottom.GetZ(), 0, 1e-9);
    EXPECT_NEAR(front.GetY(), 0, 1e-9);
    EXPECT_EQ(selection->GetRelimitedSurfaces(0, context).Size(), 2);
  };
  expectSides(nullptr);
  thickness = 3;
  Edit(plate);
  ASSERT_EQ(part.Update(), "");
  expectSides(nullptr);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var later = QRVStorage(hole, view, "result");
    expectSides(later);
    const QRVListPtrQRVCell cells = selection->GetCells(later);
    ASSERT_EQ(cells.Size(), 1) << view;
    EXPECT_TRUE(cells[1]->BelongsTo(Body(later)));
    EXPECT_LT(cells[1]->GetOwnPoint().DistanceTo({50, 0, 0}), 1e-6) << view;
  }
}

TEST_F(HoleLabels, ACellThatOthersLookedLikeAtThePickResolvesToOneByItsNeighboursAndItsPoint) {
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var picked = QRVStorage(hole, QRVFoldedView, "result");
  // The wall's corners on the bottom at y = 35 and y = 25 are known by the same three faces.
  QRVCell* corner = CellAt(Body(picked), 0, {50, 35, 0});
  ASSERT_TRUE(corner);
  QRVListPtrQRVCell alike;
  ASSERT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(corner, picked, picked, alike), 2);
  EXPECT_EQ(alike[1], corner) << "the cell itself comes first";
  QRVIMfBRep_var selection(Select(corner, picked).Get());
  EXPECT_EQ(selection->GetKind(), 3);
  EXPECT_EQ(selection->ResolutionTest(), 1);
  radius = 8;
  Edit(hole);
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const QRVListPtrQRVCell cells = selection->GetCells(QRVStorage(hole, view, "result"));
    ASSERT_EQ(cells.Size(), 1) << view;
    EXPECT_LT(cells[1]->GetOwnPoint().DistanceTo({50, 38, 0}), 1e-6) << view;
  }
  // The plate's bottom, picked before the hole, gives its piece in the hole's result.
  QRVISpecObject_var plateResult = QRVStorage(plate, QRVFoldedView, "result");
  QRVIMfBRep_var bottom(Select(FaceAt(*Body(plateResult), {10, 10, 0}), plateResult).Get());
  const QRVListPtrQRVCell piece = bottom->GetFaces(0, picked);
  ASSERT_EQ(piece.Size(), 1);
  EXPECT_TRUE(piece[1]->BelongsTo(Body(picked)));
  EXPECT_EQ(static_cast<QRVFace*>(piece[1])->GetLoopCount(), 2) << "the bottom with the hole in it";
}

// Without a journal the faces of the hole's result are orphans. The pierced bottom and top lie on the
// surfaces of the faces that vanished without a successor and take over their labels; the walls are
// named by their named neighbours, alike in both views.
TEST_F(HoleLabels, OrphansTakeOverTheLabelsOfVanishedFacesOnTheirSurfaceOrAreNamedByTheirNeighbours) {
  journalled = false;
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var plateResult = QRVStorage(plate, view, "result");
    QRVBrpScope* plateScope = Scope(plate, view);
    QRVBrpScope* scope = Scope(hole, view);
    EXPECT_EQ(scope->GetOrphanCount(), 4) << view << ": the pierced bottom and top, and the two half walls";
    QRVISpecObject_var result = QRVStorage(hole, view, "result");
    for (double z : {0.0, thickness}) {
      QRVCell* whole = FaceAt(*Body(plateResult), {10, 10, z});
      QRVListPtrQRVCell pierced;
      ASSERT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(whole, plateResult, result, pierced), 1) << view;
      EXPECT_EQ(static_cast<QRVFace*>(pierced[1])->GetLoopCount(), 2) << view;
      QRVBrpObject* before = nullptr;
      plateScope->FindNodesAssociatedToObject(whole, before);
      QRVListPtrQRVBrpObject after;
      EXPECT_EQ(QRVMfGNServices::UnGroup(before, scope, after), S_OK)
          << view << ": the vanished face is its parent";
      EXPECT_EQ(after.Size(), 1);
    }
    for (QRVCell* face : Body(result)->GetAllCells(2)) {
      if (RadiusOf(*static_cast<QRVFace*>(face)) == 0) continue;
      QRVBrpObject* wall = nullptr;
      scope->FindNodesAssociatedToObject(face, wall);
      EXPECT_STREQ(wall->GetLabel(), "?");
      EXPECT_EQ(wall->GetLabels().front()->parents.size(), 2u) << "the bottom and the top";
      QRVListPtrQRVCell walls;
      EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(face, result,
                                                       QRVStorage(hole, QRVOtherView(view), "result"), walls),
                2);
    }
  }
}

// Reported as the hole reports it, each half of the circle is created from the point alone: the two half
// walls share a label, and each matches both walls of the other view.
TEST_F(HoleLabels, HalvesToldApartByNothingGiveHalfWallsThatShareOneLabel) {
  halvesApart = false;
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* scope = Scope(hole, view);
    QRVBody* body = scope->GetAssociatedObject();
    ASSERT_EQ(body->GetCellCount(2), 8) << view;
    EXPECT_EQ(scope->GetOrphanCount(), 0) << view;
    std::vector<const QRVBrpLabel*> labels;
    int made = 0;
    for (QRVCell* face : body->GetAllCells(2)) {
      QRVBrpObject* node = nullptr;
      ASSERT_EQ(scope->FindNodesAssociatedToObject(face, node), 1);
      labels.insert(labels.end(), node->GetLabels().begin(), node->GetLabels().end());
      made += node->GetMaker() == scope;
      if (RadiusOf(*static_cast<QRVFace*>(face)) == 0) continue;
      QRVListPtrQRVCell walls;
      EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(face, QRVStorage(hole, view, "result"),
                                                       QRVStorage(hole, QRVOtherView(view), "result"), walls),
                2)
          << view;
    }
    EXPECT_EQ(made, 4) << view;
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(std::unique(labels.begin(), labels.end()) - labels.begin(), 7) << view;
  }
}

// However long the history, a hole makes nodes for the faces it changes only.
TEST_F(HoleLabels, The200thHoleStillMakesFourNodesInEachResult) {
  radius = 1;
  QRVISpecObject_var last;
  for (int k = 1; k < 200; ++k) {
    const std::string name = "Hole" + std::to_string(k);
    last = part.AddSheet(name.c_str());
    points[last.Get()] =
        QRVIJWDFactory_var(part.Container())->CreatePoint({16.0 + 4 * (k % 21), 4.0 + 4 * (k / 21), 0});
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On(name, view,
                      [this](QRVISpecObject* feature, const char* built) { Hole(feature, built); });
  }
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* scope = Scope(last, view);
    ASSERT_EQ(scope->GetAssociatedObject()->GetCellCount(2), 6 + 2 * 200) << view;
    int made = 0;
    for (int position = 1; position <= scope->GetNbNodes(); ++position)
      made += scope->GetNode(position)->GetMaker() == scope;
    EXPECT_EQ(made, 4) << view;
    EXPECT_EQ(scope->GetOrphanCount(), 0) << view;
  }
}

// A cell decoded in the hole's result answers the feature whose report made it: the hole for its walls and
// for the edges and corners that touch them, the plate for the faces it made, pierced or not, and for the
// cells between them. Its maker's result is that feature's result in the same view.
TEST_F(HoleLabels, ADecodedCellAnswersTheFeatureThatMadeItAndThatFeaturesResult) {
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const QRVISpecObject_var result = QRVStorage(hole, view, "result");
    QRVBody* body = Body(result);
    const auto onAWall = [body](QRVCell* cell) {
      if (cell->GetDimension() == 2) return RadiusOf(*static_cast<QRVFace*>(cell)) > 0;
      for (QRVCell* face : body->GetAllCells(2))
        if (RadiusOf(*static_cast<QRVFace*>(face)) > 0 &&
            face->GetAllCells(cell->GetDimension()).Contains(cell))
          return true;
      return false;
    };
    int byTheHole[3] = {};
    for (int dimension : {0, 1, 2})
      for (QRVCell* cell : body->GetAllCells(dimension)) {
        const QRVIBRepAccess_var access = QRVBRepDecode(cell, result.Get());
        ASSERT_TRUE(access);
        const QRVISpecObject_var maker = access->GetMaker();
        const QRVISpecObject_var expected = onAWall(cell) ? hole : plate;
        EXPECT_TRUE(maker == expected) << view << ", dimension " << dimension;
        byTheHole[dimension] += maker == hole;
        const QRVISpecObject_var made = access->GetElement(MfMakerResult);
        EXPECT_TRUE(made == QRVStorage(expected, view, "result")) << view << ", dimension " << dimension;
        EXPECT_TRUE(made && made->GetFather() == expected);
        EXPECT_TRUE(access->GetElement(MfSupportElement) == result);
      }
    EXPECT_EQ(byTheHole[2], 2) << view << ": the half walls";
    EXPECT_EQ(byTheHole[1], 6) << view << ": two arcs at each end and two seams";
    EXPECT_EQ(byTheHole[0], 4) << view;

    // A selection answers as its access does; the point made its own vertex and holds no result.
    const QRVIBRepAccess_var bottom(Select(FaceAt(*body, {10, 10, 0}), result).Get());
    EXPECT_TRUE(bottom->GetMaker() == plate);
    EXPECT_TRUE(bottom->GetElement(MfMakerResult) == QRVStorage(plate, view, "result"));
  }
  const QRVIBRepAccess_var centre = QRVBRepDecode(Body(point)->GetAllCells(0)[1], point.Get());
  ASSERT_TRUE(centre);
  EXPECT_TRUE(centre->GetMaker() == point);
  EXPECT_TRUE(centre->GetElement(MfMakerResult) == point);
}
