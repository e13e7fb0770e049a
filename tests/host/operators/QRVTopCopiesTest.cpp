/*
 * Copies bodies in two ways and checks what is shared, what is new and what the journal says. The
 * Duplication tests mark single cells and let the smart duplicator renew those and the cells built
 * on them, sharing the rest. The WholeCopies tests move, mirror, scale, clone or repeat whole
 * bodies, where no cell may be shared with the source. Shared counts the common cells, OrdersOf
 * and Unreported read the journal, and GetImage or ReadImage leads from a source cell to its copy
 * once Run has finished. The last test counts the bodies in the factory to show that a run leaves
 * behind its results and nothing more.
 */
#include <memory>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalInfo.h"
#include "QRVPoint.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopCopies.h"

using Duplication = OperatorTest;

namespace {
// Gives the first vertex within 1e-9 of the point, or null when there is none.
QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
  for (QRVCell* cell : body.GetAllCells(0))
    if (cell->GetOwnPoint().DistanceTo(point) < 1e-9) return static_cast<QRVVertex*>(cell);
  return nullptr;
}
// Counts the cells of `a`, of whatever dimension, that `b` holds as the same objects; equal shape
// alone adds nothing.
int Shared(const QRVBody& a, const QRVBody& b) {
  int shared = 0;
  for (QRVCell* cell : a.GetAllCells(-1)) shared += b.Contains(cell);
  return shared;
}
}  // namespace

TEST_F(Duplication, TheSheetInFullModeWithOneVertexMarkedHasThatVertexTwoEdgesAndTheFaceNew) {
  QRVBody* sheet = Sheet();
  QRVVertex* corner = VertexAt(*sheet, {0, 0, 0});
  // The mark is set with regard to this sheet and before Run. A new vertex forces new edges around
  // it, and those force a new face.
  corner->SetDuplicationMark(sheet);
  QRVBody* copy = factory->CreateBody();
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator(QRVCreateSmartBodyDuplicator(copy, sheet, &data));
  duplicator->SetFullDuplication(1);
  ASSERT_EQ(duplicator->Run(), 0);

  EXPECT_EQ(copy->GetCellCount(2), 1);
  // The sheet has 1 face, 4 edges and 4 vertices, 9 cells; the vertex, its two edges and the face
  // are new, which leaves 5.
  EXPECT_EQ(Shared(*copy, *sheet), 5);  // two edges and three vertices
  EXPECT_NE(copy->GetDomain(1), sheet->GetDomain(1));
  auto* vertex = static_cast<QRVVertex*>(duplicator->GetImage(corner));
  EXPECT_NE(vertex, corner);
  // Full mode gives the new vertex a point object of its own at the same position.
  EXPECT_NE(vertex->GetPoint(), corner->GetPoint());
  EXPECT_EQ(vertex->GetMathPoint(), corner->GetMathPoint());
  auto* face = static_cast<QRVFace*>(sheet->GetAllCells(2)[1]);
  auto* faceCopy = static_cast<QRVFace*>(duplicator->GetImage(face));
  // Even in full mode the new face stays on the source's surface object.
  EXPECT_EQ(faceCopy->GetSurface(), face->GetSurface());
  for (QRVCell* cell : copy->GetAllCells(1)) {
    // Edges still found in the sheet are shared ones; the checks below concern the two that end at
    // the renewed corner.
    if (sheet->Contains(cell)) continue;
    auto* edge = static_cast<QRVEdge*>(cell);
    EXPECT_TRUE(edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex);
    const auto orders = OrdersOf(edge);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
    auto* source = static_cast<QRVEdge*>(orders[0]->GetFirstObjs()[1]);
    // Two levels are told apart: the edge curve belongs to the new edge alone, while the curve
    // beneath it is shared with the source edge.
    EXPECT_NE(edge->GetEdgeCurve(), source->GetEdgeCurve());
    EXPECT_EQ(edge->GetEdgeCurve()->GetCurve(), source->GetEdgeCurve()->GetCurve());
  }
  EXPECT_EQ(OrdersOf(vertex).size(), 1u);
  EXPECT_EQ(OrdersOf(faceCopy).size(), 1u);
  EXPECT_NEAR(QRVBodyArea(*copy), 6000, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*copy));
  EXPECT_EQ(Unreported(copy, {sheet}), 0);
  // The loops keep their first edge and running order.
  QRVLoop* before = face->GetLoop(1);
  QRVLoop* after = faceCopy->GetLoop(1);
  for (int position = 1; position <= before->GetCellCount(); ++position)
    EXPECT_EQ(duplicator->GetImage(before->GetCell(position)), after->GetCell(position));
}

TEST_F(Duplication, WithoutFullModeCopiesShareTheirPointsAndEdgeCurves) {
  QRVBody* sheet = Sheet();
  QRVVertex* corner = VertexAt(*sheet, {0, 0, 0});
  corner->SetDuplicationMark(sheet);
  QRVBody* copy = factory->CreateBody();
  std::unique_ptr<QRVSmartBodyDuplicator> duplicator(QRVCreateSmartBodyDuplicator(copy, sheet, &quiet));
  ASSERT_EQ(duplicator->Run(), 0);
  // The vertex is a new cell here as well, but it refers to the source's point object.
  EXPECT_EQ(static_cast<QRVVertex*>(duplicator->GetImage(corner))->GetPoint(), corner->GetPoint());
  for (QRVCell* cell : copy->GetAllCells(1)) EXPECT_NE(static_cast<QRVEdge*>(cell)->GetEdgeCurve(), nullptr);
}

TEST_F(Duplication, AMarkedFaceCopiesNoEdgeAndNothingMarkedSharesEveryCell) {
  QRVBody* sheet = Sheet();
  QRVCell* face = sheet->GetAllCells(2)[1];
  QRVBody* same = factory->CreateBody();
  ASSERT_EQ(Run(QRVCreateSmartBodyDuplicator(same, sheet, &data)), same);
  // All 9 cells are shared, yet the copy has a domain of its own, so the bodies can be told apart
  // at that level.
  EXPECT_EQ(Shared(*same, *sheet), 9);
  EXPECT_NE(same->GetDomain(1), sheet->GetDomain(1));
  // Checked before the next run, which writes to the same journal.
  EXPECT_EQ(journal.GetEntryCount(), 0);

  // Nothing is built on the face, so marking it renews the face alone and 8 cells stay shared.
  face->SetDuplicationMark(sheet);
  QRVBody* copy = factory->CreateBody();
  Run(QRVCreateSmartBodyDuplicator(copy, sheet, &data));
  EXPECT_EQ(Shared(*copy, *sheet), 8);
  EXPECT_FALSE(copy->Contains(face));
}

TEST_F(Duplication, TheCopyOfACarrierCarriesTheSameCellsAndACopyKeepsItsCarriersOnRequest) {
  QRVBody* sheet = Sheet();
  auto* face = static_cast<QRVFace*>(sheet->GetAllCells(2)[1]);
  QRVBody* line = Polyline({{10, 10, 0}, {20, 10, 0}});
  QRVCell* laid = line->GetAllCells(1)[1];
  // The edge of another body now lies on the sheet's face, a link that the duplicator has to
  // follow although the line is no input of its run.
  laid->AddCarrier(*face);

  face->SetDuplicationMark(sheet);
  QRVBody* copy = factory->CreateBody();
  std::unique_ptr<QRVSmartBodyDuplicator> faces(QRVCreateSmartBodyDuplicator(copy, sheet, &quiet));
  ASSERT_EQ(faces->Run(), 0);
  // Asked about the copy, the untouched edge names the new face as its carrier, so the run has
  // added a link to a cell outside both bodies.
  EXPECT_EQ(laid->GetCarriers(copy), QRVList<QRVCell*>({faces->GetImage(face)}));

  laid->SetDuplicationMark(line);
  for (const int mode : {0, 1}) {
    QRVBody* lineCopy = factory->CreateBody();
    std::unique_ptr<QRVSmartBodyDuplicator> lines(QRVCreateSmartBodyDuplicator(lineCopy, line, &quiet));
    lines->SetDuplicateLyingOn(mode);
    ASSERT_EQ(lines->Run(), 0);
    // Counts carriers in the original sheet alone: none in mode 0 and the one face in mode 1. The
    // edge `laid` has that carrier itself, so the 0 also shows that its image is a different edge.
    EXPECT_EQ(lines->GetImage(laid)->GetCarriers(sheet).Size(), mode) << mode;
  }
}

using WholeCopies = OperatorTest;

TEST_F(WholeCopies, AMovedPlateIsNewWithOneModificationPerCell) {
  QRVBody* plate = Plate();
  std::unique_ptr<QRVDynTransformation> move(QRVCreateDynTransformation(
      factory.Get(), &data, plate, QRVMathTransformation(QRVMathVector(10, 0, 0))));
  ASSERT_EQ(move->Run(), 0);
  QRVBody* moved = move->GetResult();
  EXPECT_EQ(Shared(*moved, *plate), 0);
  EXPECT_EQ(moved->GetAllCells(-1).Size(), plate->GetAllCells(-1).Size());
  EXPECT_NEAR(QRVBodyVolume(*moved), 12000, 1e-6);
  // The plate begins at x = 0, so its box must begin at 10 after the move.
  EXPECT_NEAR(moved->GetBoundingBox().GetLow().GetX(), 10, 1e-12);
  EXPECT_EQ(Unreported(moved, {plate}), 0);
  for (QRVCell* cell : plate->GetAllCells(-1)) {
    QRVCell* image = move->GetImage(cell);
    ASSERT_TRUE(image);
    const auto orders = OrdersOf(image);
    // Exactly one order per copied cell, with the source cell as its first object; a second order
    // would make the origin of the cell ambiguous.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
    EXPECT_EQ(orders[0]->GetFirstObjs()[1], cell);
  }
}

TEST_F(WholeCopies, ReflectionsAndRotationsKeepTheSolidSound) {
  const QRVMathTransformation cases[] = {
      QRVMathTransformation(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0))),
      QRVMathTransformation(QRVPI / 3, QRVMathLine(QRVMathPoint(0, 0, 0), QRVMathDirection(0, 1, 1))),
      QRVMathTransformation(QRVMathPoint(0, 0, 0), 2.0)};
  // Mirroring and turning keep the volume, and scaling by 2 multiplies it by 2 * 2 * 2, which
  // gives 96000.
  const double volumes[] = {12000, 12000, 8 * 12000};
  for (int k = 0; k < 3; ++k) {
    QRVBody* copy = Run(QRVCreateDynTransformation(factory.Get(), &quiet, Plate(), cases[k]));
    EXPECT_NEAR(QRVBodyVolume(*copy), volumes[k], 1e-6) << k;
    EXPECT_TRUE(QRVIsValidBody(*copy)) << k;
    // A reflection turns the sense of each face round, so the copy has to correct its orientation
    // for the normals to point into the material again.
    ExpectInwardNormals(*copy);
  }
  // A pattern goes through them in turn, each between two plain moves: every copy follows its own
  // transformation, whatever the one before it turned over or scaled.
  std::vector<QRVMathTransformation> moves;
  double volume = 0;
  // The order becomes move, mirror, move, turn, move, scale and a last move, seven in all. State
  // carried over from one copy to the next would show in the plain move that follows.
  for (int k = 0; k < 3; ++k) {
    moves.emplace_back(QRVMathVector(0, 0, 10.0 * (k + 1)));
    moves.push_back(cases[k]);
    volume += 12000 + volumes[k];
  }
  moves.emplace_back(QRVMathVector(0, 0, -10));
  QRVBody* plate = Plate();
  QRVBody* pattern = Run(QRVCreateTopPattern(factory.Get(), &quiet, 0, plate, nullptr, plate, moves, {}));
  ASSERT_EQ(pattern->GetDomainCount(), 7);
  // The loop adds 3 * 12000 + 12000 + 12000 + 96000 = 156000, and the last move brings 168000.
  EXPECT_NEAR(QRVBodyVolume(*pattern), volume + 12000, 1e-6);
  EXPECT_EQ(Shared(*pattern, *plate), 0);
  for (int k = 0; k < 7; ++k) {
    // Domains count from 1, transformations from 0: domain k + 1 belongs to moves[k].
    const QRVDomain& copy = *pattern->GetDomain(k + 1);
    QRVMathBox box;
    copy.GetBoundingBox(box);
    for (QRVCell* cell : copy.GetAllCells(2)) {
      const auto& face = static_cast<const QRVFace&>(*cell);
      // The copy is a box, so the centre of its bounds lies inside and the product is positive for
      // a normal that points inwards.
      EXPECT_GT(OrientedNormal(face, *pattern) * (box.GetCenter() - face.GetOwnPoint()), 0) << k;
    }
    QRVMathBox expected;
    // The same transformation applied to a separate plate gives the reference position, so a copy
    // made with its neighbour's transformation would be noticed even where the volumes agree.
    QRVBody* alone = Run(QRVCreateDynTransformation(factory.Get(), &quiet, Plate(), moves[k]));
    alone->GetDomain(1)->GetBoundingBox(expected);
    EXPECT_NEAR(box.GetLow().DistanceTo(expected.GetLow()), 0, 1e-9) << k;
    EXPECT_NEAR(box.GetHigh().DistanceTo(expected.GetHigh()), 0, 1e-9) << k;
  }
}

TEST_F(WholeCopies, EdgesThatSharedACurveShareItsCopy) {
  QRVCurve* circle[] = {
      factory->CreateCircle(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 1)), 5)};
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle));
  QRVBody* copy = Run(
      QRVCreateDynTransformation(factory.Get(), &quiet, ring, QRVMathTransformation(QRVMathVector(0, 0, 3))));
  const auto edges = copy->GetAllCells(1);
  // The full circle makes a closed wire of two edges on one curve. Copying edge by edge would give
  // two curves; the copy must have one new curve used by both.
  ASSERT_EQ(edges.Size(), 2);
  QRVCurve* curve = static_cast<QRVEdge*>(edges[1])->GetEdgeCurve()->GetCurve();
  EXPECT_NE(curve, circle[0]);
  EXPECT_EQ(curve, static_cast<QRVEdge*>(edges[2])->GetEdgeCurve()->GetCurve());
  EXPECT_NEAR(static_cast<QRVEdge*>(edges[1])->GetOwnPoint().GetZ(), 3, 1e-12);
}

TEST_F(WholeCopies, ATransformationThatIsNoSimilarityOrNoBodyIsAnError) {
  QRVMath3x3Matrix stretch;
  // Stretching one axis alone changes angles and cannot carry a circle over as a circle, unlike
  // the uniform scale by 2 that is accepted above.
  stretch(0, 0) = 2;
  std::unique_ptr<QRVDynTransformation> bad(
      QRVCreateDynTransformation(factory.Get(), &data, Plate(), QRVMathTransformation(stretch, {})));
  EXPECT_THROW(bad->Run(), QRVException);
  // A null body is taken on creation and refused by Run. Neither failure may leave an order in the
  // journal.
  std::unique_ptr<QRVDynTransformation> none(QRVCreateDynTransformation(factory.Get(), &data, nullptr));
  EXPECT_THROW(none->Run(), QRVException);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

TEST_F(WholeCopies, TheDatumiserHandsOverItsOwnJournal) {
  QRVBody* plate = Plate();
  std::unique_ptr<QRVBodyDatumiser> datumiser(QRVCreateBodyDatumiser(factory.Get(), &data, plate));
  // There is no journal to hand over until Run has been called.
  EXPECT_EQ(datumiser->GetJournal(), nullptr);
  ASSERT_EQ(datumiser->Run(), 0);
  // The caller takes ownership of the journal here. It holds one entry per cell of the plate,
  // while the journal given through `data` stays empty.
  std::unique_ptr<QRVKBWJournalList> own(datumiser->GetJournal());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetEntryCount(), plate->GetAllCells(-1).Size());
  EXPECT_EQ(journal.GetEntryCount(), 0);
  EXPECT_EQ(Shared(*datumiser->GetResult(), *plate), 0);
  EXPECT_NEAR(QRVBodyVolume(*datumiser->GetResult()), 12000, 1e-6);
}

TEST_F(WholeCopies, APatternMakesOneCopyPerTransformationCreatedFromItsSourceWithItsInfo) {
  QRVBody* plate = Plate();
  std::vector<QRVMathTransformation> moves;
  std::vector<QRVKBWJournalInfo*> infos;
  for (int k = 1; k <= 3; ++k) {
    moves.emplace_back(QRVMathVector(0, 0, 10.0 * k));
    // The info at an index belongs to the transformation at the same index, so number k marks the
    // copy that is moved by 10k.
    infos.push_back(new QRVKBWJournalInfo(k));
  }
  QRVBody* pattern = Run(QRVCreateTopPattern(factory.Get(), &data, 0, plate, nullptr, plate, moves, infos));
  EXPECT_EQ(pattern->GetDomainCount(), 3);
  EXPECT_NEAR(QRVBodyVolume(*pattern), 36000, 1e-6);
  EXPECT_EQ(Shared(*pattern, *plate), 0);
  EXPECT_EQ(Unreported(pattern, {plate}), 0);
  for (QRVCell* cell : pattern->GetAllCells(2)) {
    const auto orders = OrdersOf(cell);
    ASSERT_EQ(orders.size(), 1u);
    // Copies made by a pattern are created from the source cell and not modified from it, as the
    // source lives on beside them.
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
    ASSERT_EQ(orders[0]->GetFirstObjs().Size(), 1);
    EXPECT_TRUE(plate->Contains(static_cast<QRVCell*>(orders[0]->GetFirstObjs()[1])));
    ASSERT_TRUE(orders[0]->GetAssociatedInfo());
    // Copy k fills heights from 10k up to less than 10k + 10, so the truncated quotient gives k
    // back; a face at height 21 gives 2.1 and thus 2.
    EXPECT_EQ(orders[0]->GetAssociatedInfo()->GetNumber(), int(cell->GetOwnPoint().GetZ() / 10));
  }
  // With no transformation there is nothing to copy, and the result is null rather than an empty
  // body or an error.
  EXPECT_EQ(Run(QRVCreateTopPattern(factory.Get(), &data, 0, plate, nullptr, plate, {})), nullptr);
}

// Told to, a pattern creates only the cells that its stored result follows: the faces of a solid, whose
// edges and vertices take their labels from them, and every cell of a skin or a wire; the rest of a solid
// goes without an order, and no followed cell does.
TEST_F(WholeCopies, APatternOfFollowedCellsOnlyCreatesEachFollowedCellAndNoOther) {
  // The expected numbers are 6 faces for the plate, 1 + 4 + 4 cells for the sheet, and 2 edges
  // with 3 vertices for the wire. Two copies double them to 12, 18 and 10.
  const struct {
    const char* what;
    QRVBody* body;
    int created;  // per copy
  } cases[] = {{"a plate", Plate(), 6},
               {"a sheet", Sheet(), 9},
               {"a wire", Polyline({At(0, 0), At(10, 0), At(10, 5)}), 5}};
  const std::vector<QRVMathTransformation> moves{QRVMathTransformation(QRVMathVector(0, 0, 10)),
                                                 QRVMathTransformation(QRVMathVector(0, 0, 20))};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A journal of its own for each case, so that the count does not include the orders of the
    // case before.
    QRVKBWJournalList orders;
    QRVTopData topData{nullptr, &orders};
    std::unique_ptr<QRVTopPattern> pattern(
        QRVCreateTopPattern(factory.Get(), &topData, 0, c.body, nullptr, c.body, moves,
                            {new QRVKBWJournalInfo(1), new QRVKBWJournalInfo(2)}));
    // Has to be set before Run, which writes the orders.
    pattern->ReportFollowedCellsOnly();
    ASSERT_EQ(pattern->Run(), 0);
    QRVBody* result = pattern->GetResult();
    EXPECT_EQ(orders.GetEntryCount(), 2 * c.created);
    QRVTopCheckJournal check(&orders, result);
    check.AddInputBody(c.body);
    EXPECT_EQ(check.Check(QRVKBWOutput::GetOut()), 0);
    // The wire has no face, so this part checks nothing for it; its cells are covered by the count
    // and the journal check above.
    for (QRVCell* face : result->GetAllCells(2)) {
      QRVListPtrQRVKBWJournal reports;
      orders.SearchReportsAbout(face, reports);
      ASSERT_EQ(reports.Size(), 1);
      const QRVKBWJournalItem* order = reports[1]->CastToReportItem();
      ASSERT_TRUE(order && order->GetAssociatedInfo());
      EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), int(face->GetOwnPoint().GetZ() / 10));
    }
  }
}

TEST_F(WholeCopies, TheTransfoManagerReplacesTargetsAndReadsTheImagesOfCells) {
  QRVBody* sheet = Sheet();
  auto* face = static_cast<QRVFace*>(sheet->GetAllCells(2)[1]);
  QRVPlane* target = factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 5), QRVMathVector(0, 0, 1)));
  QRVTransfoManager manager(QRVMathTransformation(QRVMathVector(0, 0, 5)), factory.Get());
  manager.Add(sheet);
  // Names the image of the surface in advance. The target at z = 5 agrees with the translation by
  // 5, so the copied face fits on it, and no other plane is made for that face.
  manager.Add(face->GetSurface(), target);
  ASSERT_EQ(manager.Run(), S_OK);
  auto* copy = static_cast<QRVFace*>(manager.ReadImage(face));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetSurface(), target);
  EXPECT_EQ(manager.ReadImage(face->GetSurface()), target);
  EXPECT_NEAR(copy->GetOwnPoint().GetZ(), 5, 1e-12);
  EXPECT_TRUE(static_cast<QRVBody*>(manager.ReadImage(sheet))->Contains(copy));
}

TEST_F(WholeCopies, AnIdentityCopyHandsEachFaceToTheMapObjectHook) {
  std::vector<std::pair<const QRVCell*, QRVCell*>> handed;
  // The hook is set on the class and not on one manager, so it also applies to the managers
  // created below.
  QRVTransfoManager::SetMapObjectTransfer(
      [&](const QRVCell& source, QRVCell& copy) { handed.emplace_back(&source, &copy); });
  QRVBody* plate = Plate();
  QRVCloneManager clones(factory.Get());
  clones.Add(plate);
  ASSERT_EQ(clones.Run(), S_OK);
  EXPECT_EQ(handed.size(), 6u);
  QRVTransfoManager moved(QRVMathTransformation(QRVMathVector(1, 0, 0)), factory.Get());
  moved.Add(plate);
  moved.Run();
  // A real movement must not call the hook, so the number stays at the plate's 6 faces.
  EXPECT_EQ(handed.size(), 6u);
  // The hook is shared by the class and refers to the local `handed`; left in place, it would
  // write to a vector that no longer exists once this test has ended.
  QRVTransfoManager::SetMapObjectTransfer({});
}

TEST_F(WholeCopies, TheEnvelopeGivesTheErrorOrNull) {
  std::unique_ptr<QRVZLPTransfoManager> manager(
      QRVCreateQRVZLPTransfoManager(factory.Get(), &data, 0, QRVMathTransformation(QRVMathVector(0, 1, 0))));
  manager->Add(Plate());
  // Run hands back the error here: nothing on success and something that tests as true when no
  // object was added. The managers above return S_OK instead.
  EXPECT_FALSE(manager->Run());
  EXPECT_NEAR(QRVBodyVolume(*manager->GetResult()), 12000, 1e-6);
  std::unique_ptr<QRVZLPTransfoManager> empty(
      QRVCreateQRVZLPTransfoManager(factory.Get(), &data, 0, QRVMathTransformation()));
  EXPECT_TRUE(empty->Run());
}

// Every run leaves the factory one body per copy it hands out, whatever was added and however it ends, and
// the copied cells outlive what the run made for its own use.
TEST_F(WholeCopies, AManagerRunLeavesNoBodyButItsCopies) {
  QRVBody* plate = Plate();
  QRVBody* sheet = Sheet();
  const auto bodies = [&] {
    // Collects before counting, so that objects the factory is ready to drop do not count as
    // bodies left behind.
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  // Taken after the plate and the sheet exist, so later counts show just what the runs and the
  // test itself have added.
  const int before = bodies();

  QRVCloneManager clones(factory.Get());
  clones.Add(plate);
  ASSERT_EQ(clones.Run(), S_OK);
  auto* clone = static_cast<QRVBody*>(clones.ReadImage(plate));
  EXPECT_EQ(bodies(), before + 1);
  ASSERT_TRUE(factory->IsKnown(clone));
  EXPECT_EQ(Shared(*clone, *plate), 0);
  // Checked after the count, which has run the collection, so a cell that depended on something
  // temporary would be gone by now.
  for (QRVCell* cell : clone->GetAllCells(-1)) EXPECT_TRUE(factory->IsKnown(cell) && !cell->IsNull());
  EXPECT_TRUE(QRVIsValidBody(*clone));
  EXPECT_NEAR(QRVBodyVolume(*clone), 12000, 1e-6);

  // A surface added alone makes no body at all; its copy lives on its own.
  QRVSurface* plane = static_cast<QRVFace*>(sheet->GetAllCells(2)[1])->GetSurface();
  QRVTransfoManager lifted(QRVMathTransformation(QRVMathVector(0, 0, 4)), factory.Get());
  lifted.Add(plane);
  ASSERT_EQ(lifted.Run(), S_OK);
  QRVGeometry* liftedPlane = lifted.ReadImage(plane);
  // Still the one body of the clone, although the manager that lifted the plane has run and is
  // still in scope.
  EXPECT_EQ(bodies(), before + 1);
  EXPECT_TRUE(factory->IsKnown(liftedPlane));

  // A face added alone is made through the holder, yet is none of its: once the caller gives it a body,
  // it and its boundary outlive the holder.
  auto* face = static_cast<QRVFace*>(sheet->GetAllCells(2)[1]);
  QRVTransfoManager faceAlone(QRVMathTransformation(QRVMathVector(0, 0, 7)), factory.Get());
  faceAlone.Add(face);
  ASSERT_EQ(faceAlone.Run(), S_OK);
  auto* faceCopy = static_cast<QRVFace*>(faceAlone.ReadImage(face));
  ASSERT_TRUE(faceCopy);
  QRVBody* holding = factory->CreateBody();
  QRVDomain* shell = holding->CreateDomain(2);
  // The test puts the face copy into a body of its own before the next count, since that count
  // runs the collection again.
  shell->AddCell(*faceCopy);
  holding->AddDomain(*shell);
  EXPECT_EQ(bodies(), before + 2) << "the clone and the caller's body";
  EXPECT_TRUE(factory->IsKnown(faceCopy) && !faceCopy->IsNull());
  for (QRVCell* cell : holding->GetAllCells(-1)) EXPECT_TRUE(factory->IsKnown(cell) && !cell->IsNull());
  EXPECT_NEAR(holding->GetBoundingBox().GetLow().GetZ(), 7, 1e-12);
  // Takes the caller's body away again, so that the counts below build on the clone alone.
  factory->Remove(holding);
  EXPECT_EQ(bodies(), before + 1);

  // A run that fails leaves nothing either.
  QRVMath3x3Matrix stretch;
  stretch(0, 0) = 2;
  QRVTransfoManager stretched(QRVMathTransformation(stretch, {}), factory.Get());
  stretched.Add(plate);
  // The exception comes out of Run after the plate has been added, and the count that follows must
  // be the same as before.
  EXPECT_THROW(stretched.Run(), QRVException);
  EXPECT_EQ(bodies(), before + 1);

  // The envelope gives one body for all it moved, which is the image of each of them.
  std::unique_ptr<QRVZLPTransfoManager> both(
      QRVCreateQRVZLPTransfoManager(factory.Get(), &data, 0, QRVMathTransformation(QRVMathVector(0, 0, 9))));
  both->Add(plate);
  both->Add(sheet);
  EXPECT_FALSE(both->Run());
  QRVBody* moved = both->GetResult();
  EXPECT_EQ(bodies(), before + 2);
  ASSERT_TRUE(factory->IsKnown(moved));
  // The plate and the sheet become domains of one body, in contrast to a separate image for each
  // added body.
  EXPECT_EQ(moved->GetDomainCount(), plate->GetDomainCount() + sheet->GetDomainCount());
  EXPECT_EQ(both->ReadImage(plate), moved);
  EXPECT_EQ(both->ReadImage(sheet), moved);
  EXPECT_TRUE(moved->Contains(static_cast<QRVCell*>(both->ReadImage(sheet->GetAllCells(2)[1]))));
  EXPECT_EQ(moved->GetCellCount(2), plate->GetCellCount(2) + sheet->GetCellCount(2));
}
