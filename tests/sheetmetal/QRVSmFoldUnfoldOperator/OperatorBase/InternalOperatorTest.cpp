// The internal fold/unfold operator base on a plate 100 x 50 x 2 whose bottom and top faces are typed and
// linked: results cleared between runs, transformations found through the linked face, the replay of
// param faces, cells and transformations, and the declaration of the reference flat bodies.
#include <gtest/gtest.h>

#include <memory>

#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldInternalOperator.h"
#include "SheetFixtures.h"

namespace {

// Each run counts itself and leaves results of every kind behind.
class CountingOperator : public QRVSmFoldUnfoldInternalOperator {
 public:
  using QRVSmFoldUnfoldInternalOperator::QRVSmFoldUnfoldInternalOperator;
  int runs = 0;
  QRVBody* body = nullptr;
  QRVKBWJournalList* journal = nullptr;

 protected:
  int Compute() override {
    EXPECT_EQ(GetRemoveSkinBody(), nullptr);
    EXPECT_EQ(GetRemoveBodyShape(), nullptr);
    EXPECT_EQ(GetCreateFaceBody(), nullptr);
    EXPECT_EQ(std::unique_ptr<QRVKBWJournalList>(GetRemoveFaceJournal()), nullptr);
    EXPECT_EQ(std::unique_ptr<QRVKBWJournalList>(GetCreateFaceJournal()), nullptr);
    QRVListPtrQRVSmCuttingEdge edges;
    GetRemoveCuttingEdges(edges);
    EXPECT_TRUE(edges.IsEmpty());
    ++runs;
    SetRemoveSkinBody(body);
    SetRemoveBodyShape(body);
    SetCreateFaceBody(body);
    SetRemoveFaceJournal(journal);
    SetCreateFaceJournal(journal);
    const QRVSmCuttingEdge edge(nullptr, 1, nullptr);
    AddRemoveCuttingEdge(&edge);
    return 1;
  }
};

class InternalOperator : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = Typed(MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2}));
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory, configuration.Get());

  static Sheet Typed(Sheet plate) {
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plate.bottomFaces[0], plate.topFaces[0]), S_OK);
    return plate;
  }
};

TEST_F(InternalOperator, ASecondRunStartsWithoutTheResultsOfTheFirstAndKeepsItsCells) {
  CountingOperator op(&factory, topData, 2.0, sheet.solid, {}, {}, {});
  op.body = sheet.bottom;
  QRVKBWJournalList results(configuration);
  results.ReportDeletion(sheet.topFaces[0]);
  op.journal = &results;
  op.SetKeepAndDisconnectCells({sheet.bottomFaces[0]}, {sheet.topFaces[0]});
  ASSERT_EQ(op.Run(), 1);
  ASSERT_EQ(op.Run(), 1);
  EXPECT_EQ(op.runs, 2);
  QRVListPtrQRVCell keep, disconnect;
  op.GetKeepAndDisconnectCells(keep, disconnect);
  EXPECT_EQ(keep, QRVListPtrQRVCell{sheet.bottomFaces[0]});
  EXPECT_EQ(disconnect, QRVListPtrQRVCell{sheet.topFaces[0]});
  // The getters hand out copies.
  const std::unique_ptr<QRVKBWJournalList> copy(op.GetRemoveFaceJournal());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), &results);
  EXPECT_EQ(copy->GetEntryCount(), 1);
  QRVListPtrQRVSmCuttingEdge edges;
  op.GetRemoveCuttingEdges(edges);
  ASSERT_EQ(edges.Size(), 1);
  delete edges[1];
  EXPECT_EQ(op.AddRemoveCuttingEdge(nullptr), E_FAIL);
}

TEST_F(InternalOperator, FindsTheTransformationOfACellThroughItsLinkedFace) {
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(2);
  CountingOperator op(&factory, topData, 2.0, sheet.solid, {}, {sheet.bottomFaces[0]}, {rigid.Get()});
  EXPECT_EQ(op.GetCellTransformation(sheet.bottomFaces[0]), rigid.Get());
  EXPECT_EQ(op.GetCellTransformation(sheet.topFaces[0]), rigid.Get());
  EXPECT_EQ(op.GetCellTransformation(EdgesOf(*sheet.solid)[0]), nullptr);
  EXPECT_EQ(op.GetCellTransformation(nullptr), nullptr);
}

// Three param faces on two reference flat bodies declare two inputs, each once; the mode of one face is
// seen by the operator.
TEST_F(InternalOperator, DeclaresEachReferenceFlatBodyOnceAndSeesTheModesOfItsFaces) {
  QRVSmFoldUnfoldParamFace a(sheet.bottomFaces[0], sheet.bottomFaces[0], 0.5, 90,
                             QRVSmFoldUnfoldFace::InternalSide, nullptr);
  QRVSmFoldUnfoldParamFace b(a), c(a);
  a.SetRefFlatBody(sheet.bottom);
  b.SetRefFlatBody(sheet.top);
  c.SetRefFlatBody(sheet.bottom);
  c.SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
  CountingOperator op(&factory, topData, 2.0, sheet.solid, {&a, &b, &c}, {}, {});
  op.RequireDefinitionOfInputAndOutputObjects();
  int bottoms = 0, tops = 0;
  for (const QRVTopOperator::Input& input : op.GetInputObjects()) {
    bottoms += input.object == sheet.bottom;
    tops += input.object == sheet.top;
  }
  EXPECT_EQ(bottoms, 1);
  EXPECT_EQ(tops, 1);
  EXPECT_TRUE(op.HasFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit));
  EXPECT_FALSE(op.HasFoldUnfoldMode(QRVSmFoldUnfoldFace::RuledSurfaceBit));
}

// The record holds the param faces and, when they pair, the cells with the identifiers of their
// transformations; cells that outnumber their transformations are recorded as none.
TEST_F(InternalOperator, ReplaysItsParamFacesAndRecordsNoCellsThatDoNotPair) {
  QRVSmFoldUnfoldParamFace face(sheet.bottomFaces[0], sheet.bottomFaces[0], 0.4, 90,
                                QRVSmFoldUnfoldFace::InternalSide, nullptr);
  for (const bool paired : {true, false}) {
    SCOPED_TRACE(paired ? "paired" : "cells outnumber transformations");
    QRVListPtrQRVCell cells{sheet.bottomFaces[0]};
    if (!paired) cells.Append(sheet.topFaces[0]);
    CountingOperator op(&factory, topData, 2.0, sheet.solid, {&face}, cells, {nullptr});
    QRVKBWStream written;
    op.WriteInputValues(written);
    QRVKBWStream reader(written.GetBytes());
    CountingOperator read(&factory, topData);
    short version = QRVSmCXFoldUnfoldBaseOperator::StreamVersion;
    read.ReadInput(reader, version);
    ASSERT_EQ(read.GetParamFaces().Size(), 1);
    EXPECT_EQ(read.GetParamFaces()[1]->GetFace(), sheet.bottomFaces[0]);
    EXPECT_DOUBLE_EQ(read.GetParamFaces()[1]->GetKFactor(), 0.4);
    QRVListPtrQRVCell readCells;
    QRVListPtrQRVIMapTransformation readMaps;
    read.GetCellsAndTransformations(readCells, readMaps);
    EXPECT_EQ(readCells.Size(), paired ? 1 : 0);
    EXPECT_EQ(readMaps.Size(), paired ? 1 : 0);
    std::uint32_t beyond = 0;
    EXPECT_THROW(reader.ReadULong(beyond), QRVException) << "the record was read to its end";
  }
  // A count of param faces that the record cannot hold fails the load.
  QRVKBWStream forged;
  CountingOperator(&factory, topData, 2.0, sheet.solid, {}, {}, {})
      .QRVSmCXFoldUnfoldBaseOperator::WriteInputValues(forged);
  forged.WriteULong(1000000);
  QRVKBWStream reader(forged.GetBytes());
  CountingOperator read(&factory, topData);
  short version = QRVSmCXFoldUnfoldBaseOperator::StreamVersion;
  EXPECT_THROW(read.ReadInput(reader, version), QRVException);
}

}  // namespace
