// The common base of the library's operators, on real sheets: the run frame and its kept error, invalid
// cells, garbage bodies, switches, the wrappers of the host's operators with the preview rule, journal
// services, cell queries, list streams and dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "QRVBendoraInputError.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmTransfoEdge.h"
#include "QRVTopMeasures.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

// An operator whose run is the work it is given, with the base's services opened to the tests.
class Probe : public QRVSmInternalTopoOperator {
 public:
  using QRVSmInternalTopoOperator::QRVSmInternalTopoOperator;
  // Until a test gives it other work, a run fails without an error. The work hands its body back
  // through the reference.
  std::function<HRESULT(QRVBody*&)> work = [](QRVBody*&) { return E_FAIL; };

  using QRVSmInternalTopoOperator::AddGarbageBodies;
  using QRVSmInternalTopoOperator::AddGarbageBody;
  using QRVSmInternalTopoOperator::AddOrderInJournal;
  using QRVSmInternalTopoOperator::AppendInvalidCell;
  using QRVSmInternalTopoOperator::AppendInvalidCells;
  using QRVSmInternalTopoOperator::AssembleBodies;
  using QRVSmInternalTopoOperator::ChangeVertex;
  using QRVSmInternalTopoOperator::Check;
  using QRVSmInternalTopoOperator::Cleaner;
  using QRVSmInternalTopoOperator::CreateBoundary;
  using QRVSmInternalTopoOperator::CreateDisconnectShell;
  using QRVSmInternalTopoOperator::CreateEdge;
  using QRVSmInternalTopoOperator::CreateExtrapolBody;
  using QRVSmInternalTopoOperator::CreateFace;
  using QRVSmInternalTopoOperator::CreateIntersection;
  using QRVSmInternalTopoOperator::CreateLine;
  using QRVSmInternalTopoOperator::CreateMoveBody;
  using QRVSmInternalTopoOperator::CreateParallelBody;
  using QRVSmInternalTopoOperator::CreateProjection;
  using QRVSmInternalTopoOperator::CreateShell;
  using QRVSmInternalTopoOperator::CreateSimplify;
  using QRVSmInternalTopoOperator::CreateSkin;
  using QRVSmInternalTopoOperator::CreateThickBody;
  using QRVSmInternalTopoOperator::CreateWireExtrapolBody;
  using QRVSmInternalTopoOperator::Dump;
  using QRVSmInternalTopoOperator::DumpEdges;
  using QRVSmInternalTopoOperator::DumpOpenEdges;
  using QRVSmInternalTopoOperator::DuplicateBody;
  using QRVSmInternalTopoOperator::DuplicateVertex;
  using QRVSmInternalTopoOperator::FindNewCells;
  using QRVSmInternalTopoOperator::GetBoundaryDomains;
  using QRVSmInternalTopoOperator::GetCreatedEdges;
  using QRVSmInternalTopoOperator::GetExternalTangent;
  using QRVSmInternalTopoOperator::GetInternalTangent;
  using QRVSmInternalTopoOperator::GetMicroEdges;
  using QRVSmInternalTopoOperator::GetOpenEdges;
  using QRVSmInternalTopoOperator::GetReportValues;
  using QRVSmInternalTopoOperator::GetTopBottomFacesBody;
  using QRVSmInternalTopoOperator::IsConfused;
  using QRVSmInternalTopoOperator::IsParallel;
  using QRVSmInternalTopoOperator::IsReplayMode;
  using QRVSmInternalTopoOperator::LayDownWire;
  using QRVSmInternalTopoOperator::RemoveEdgesOnBorder;
  using QRVSmInternalTopoOperator::SetError;
  using QRVSmInternalTopoOperator::SplitMultiSurf;
  using QRVSmInternalTopoOperator::SplitSurf;
  using QRVSmInternalTopoOperator::SplitWire;
  using QRVSmInternalTopoOperator::StreamTransfoEdges;
  using QRVSmInternalTopoOperator::UnStreamTransfoEdges;

 protected:
  // Run of the base ends up here. The frame turns the work's HRESULT into the 1 or 0 of Run, and
  // an error thrown by the work into the one that GetError returns.
  int RunOperator() override { return RunInFrame(work, __FILE__, __LINE__); }
};

namespace {

// The members are built in the order they are declared and each one uses those before it: the
// journal needs the configuration, the top data points to the journal, and the operator works with
// the top data. Destruction goes the other way, so the operator leaves while its journal still
// exists. Keep this order when adding members.
class OperatorBase : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Probe op{factory.Get(), topData};

  // The plate fills x 0 to 100, y 0 to 50 and z 0 to 2; the two faces are picked by the middle of
  // the bottom and of the top.
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});

  // A skin on the plane x = at whose normal is +x, far larger than the plates.
  QRVBody* CutterAt(double at) {
    QRVBody* cutter = nullptr;
    // The plane's two directions are y and z, whose cross product gives the normal +x. The split
    // tests depend on it, as the side they keep is the one the normal points to.
    QRVSurface* plane = factory->CreatePlane(
        QRVMathPlane(QRVMathPoint(at, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)));
    // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
    // value. After a failure the caller gets whatever the call left in the pointer.
    EXPECT_EQ(op.CreateSkin(plane, QRVBodyFreezeOn, QRVSurLimits(-500, 500, -500, 500), topData, &cutter),
              S_OK);
    return cutter;
  }
  double AreaOf(QRVBody* body) { return Mass(body)->GetArea(); }
  double LengthOf(QRVBody* body) { return Mass(body)->GetLength(); }
  // The measure has to be run before its values are read, so it is returned already run. AreaOf
  // and LengthOf read it within the same expression, before the temporary is deleted.
  std::unique_ptr<QRVDynMassProperties3D> Mass(QRVBody* body) {
    std::unique_ptr<QRVDynMassProperties3D> measure(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    measure->Run();
    return measure;
  }
  // Makes a body of a single vertex, held by a domain of dimension 0, which is how CreateLine is
  // given its end points.
  QRVBody* PointBody(const QRVMathPoint& point) {
    QRVBody* body = factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*body->CreateVertex(point));
    body->AddDomain(*domain);
    return body;
  }
  // Collects what a dump writes, so that the tests can compare the exact text.
  static std::string Text(const std::function<void(QRVKBWOutput&)>& dump) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    dump(output);
    return text.str();
  }
};

TEST_F(OperatorBase, RunsInItsFrameAndKeepsTheError) {
  EXPECT_EQ(op.GetError(), nullptr);
  EXPECT_EQ(op.GetPreviewMode(), 0);
  EXPECT_EQ(op.IsReplayMode(), 0);
  // The list goes in with a face in it: finding it empty afterwards proves that the call clears
  // it. Several tests below fill their outputs first for the same reason.
  QRVListPtrQRVCell invalid{bottom};
  op.GetInvalidCells(invalid);
  EXPECT_TRUE(invalid.IsEmpty());

  // The skin lies at z = 0 and the result's lowest point at z = 3, so the body returned is the one
  // the work made and not its input.
  op.work = [&](QRVBody*& result) { return op.CreateThickBody(Skin(10, 10), 3, 0, topData, &result); };
  ASSERT_EQ(op.Run(), 1);
  ASSERT_NE(op.GetResult(), nullptr);
  EXPECT_NEAR(op.GetResult()->GetBoundingBox().GetLow().GetZ(), 3, 1e-12);

  // The return type must be spelled out: the body only throws, so it would be deduced as void and
  // would not fit the function member.
  op.work = [](QRVBody*&) -> HRESULT {
    QRVThrow<QRVBendoraInputError>("QRVBendoraInputError_ERR_0500", QRV_HERE);
  };
  EXPECT_EQ(op.Run(), 0);
  ASSERT_NE(op.GetError(), nullptr);
  EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0500");
  op.work = [](QRVBody*&) { return E_FAIL; };  // a failure without error
  // The error of the run before must be gone, so each run starts without one, even when it then
  // fails with no error of its own.
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetError(), nullptr);
  // An error left pending elsewhere is not the step's.
  QRVError::GetReturn(
      2, QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0401", "QRVBendoraInputError").Get());
  op.work = [](QRVBody*&) { return E_NOTIMPL; };
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetError(), nullptr);
  // The pending error is global state, outside the operator; it is cleared here so that it does
  // not reach the next tests.
  QRVError::QRVCleanLastError();
}

TEST_F(OperatorBase, ReplacingTheErrorReleasesTheFirst) {
  QRVHandle<QRVBendoraInputError> first =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0400", "QRVBendoraInputError");
  QRVHandle<QRVBendoraInputError> second =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0401", "QRVBendoraInputError");
  // The operator takes a reference of its own: the count goes from the handle's 1 to 2, then back
  // to 1 once the second error replaces the first.
  op.SetError(first.Get());
  EXPECT_EQ(first->ReferenceCount(), 2u);
  op.SetError(second.Get());
  EXPECT_EQ(first->ReferenceCount(), 1u);
  EXPECT_EQ(op.GetError(), second.Get());
}

TEST_F(OperatorBase, TheKeptErrorGoesWithTheOperator) {
  QRVHandle<QRVBendoraInputError> error =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0400", "QRVBendoraInputError");
  {
    // The inner block ends the operator's life before the last check, where the count is back at
    // the handle's own 1.
    Probe scratch(factory.Get(), topData);
    scratch.SetError(error.Get());
    EXPECT_EQ(error->ReferenceCount(), 2u);
  }
  EXPECT_EQ(error->ReferenceCount(), 1u);
}

TEST_F(OperatorBase, InvalidCellsKeepTheirFirstOccurrence) {
  op.AppendInvalidCell(bottom);
  // Fed bottom, top, bottom, top over both calls, the list keeps bottom, top: repeats are dropped
  // across calls as well as within one.
  op.AppendInvalidCells({top, bottom, top});
  QRVListPtrQRVCell cells;
  op.GetInvalidCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{bottom, top}));
}

TEST_F(OperatorBase, GarbageBodiesGoWithTheOperator) {
  QRVBody* a = Skin(1, 1);
  QRVBody* b = Skin(2, 2);
  QRVBody* c = Skin(3, 3);
  {
    Probe scratch(factory.Get(), topData);
    // A null body by itself is refused with a negative code, while one inside a list is passed
    // over and the call still gives S_OK.
    EXPECT_LT(scratch.AddGarbageBody(nullptr, "none"), 0);
    EXPECT_EQ(scratch.AddGarbageBodies({a, nullptr, b}, QRVUnicodeString("SupportBody")), S_OK);
    // The body a is handed over for the second time, which must not upset its removal, and three
    // names come with two bodies: the lists need not have the same length.
    EXPECT_EQ(scratch.AddGarbageBodies({a, c}, QRVListValQRVUnicodeString{"x", "y", "z"}), S_OK);
    // Handing a body over does not remove it at once; it stays usable until the operator is
    // destroyed.
    EXPECT_FALSE(a->IsRemoved());
  }
  EXPECT_TRUE(a->IsRemoved());
  EXPECT_TRUE(b->IsRemoved());
  EXPECT_TRUE(c->IsRemoved());
  EXPECT_FALSE(plate->IsRemoved());
}

TEST_F(OperatorBase, ForceFreezeSwitchIsReadOnce) {
  ::setenv("SmForceFreezeModeOff", "", 1);
  EXPECT_TRUE(op.IsForceFreezeModeOff());
  ::unsetenv("SmForceFreezeModeOff");
  // The variable is gone and this operator is new, so the answer can only come from a value kept
  // outside the operator at the first reading. Setting or unsetting the variable later in the
  // process has no effect.
  EXPECT_TRUE(Probe(factory.Get(), topData).IsForceFreezeModeOff());
}

TEST_F(OperatorBase, PreviewRunsWrappedOperatorsUnfrozen) {
  struct Case {
    const char* wrapper;
    std::function<QRVBody*(Probe&)> run;
    // Frozen means that the body is no longer modifiable. The first two wrappers leave their
    // result open in preview; the extrapolated wire is frozen in both modes.
    bool frozenOutside, frozenInPreview;
  };
  QRVSurface* plane = factory->CreatePlane(QRVMathPlane());
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  // EdgesOf gives a standard vector, counted from 0, while the QRV lists are counted from 1.
  QRVVertex* end = EdgesOf(*wire)[0]->GetVertex(QRVEdge::End);
  const Case cases[] = {
      {"CreateFace",
       [&](Probe& p) {
         QRVBody* body = nullptr;
         p.CreateFace(plane, nullptr, QRVBodyFreezeOn, &body);
         return body;
       },
       true, false},
      {"AssembleBodies",
       [&](Probe& p) {
         QRVBody* body = nullptr;
         p.AssembleBodies({Skin(10, 10), Skin(20, 5)}, topData, &body);
         return body;
       },
       true, false},
      {"CreateWireExtrapolBody",
       [&](Probe& p) {
         QRVBody* body = nullptr;
         p.CreateWireExtrapolBody(wire, end, 5, 1, topData, &body);
         return body;
       },
       true, true},
  };
  for (const auto& [wrapper, run, frozenOutside, frozenInPreview] : cases) {
    for (const unsigned char preview : {0, 1}) {
      // A new operator for each run, so that neither the preview mode nor anything it keeps
      // carries over. The body is checked while its operator still lives.
      Probe p(factory.Get(), topData);
      p.SetPreviewMode(preview);
      QRVBody* body = run(p);
      ASSERT_NE(body, nullptr) << wrapper;
      // The mode is converted to int for the message, as an unsigned char would be written as a
      // character.
      EXPECT_EQ(!body->IsModifiable(), preview ? frozenInPreview : frozenOutside)
          << wrapper << " " << int(preview);
    }
  }
}

// Each wrapper on real geometry, its result measured against what the host's operator must give.
TEST_F(OperatorBase, WrappersGiveTheHostOperatorsResults) {
  struct Case {
    const char* wrapper;
    std::function<QRVBody*()> run;
    // Each case picks the measure that tells a right result from a wrong one: a length or an area
    // for the extent, the lowest y for the place, the number of faces for the structure.
    std::function<double(QRVBody*)> measure;
    double expected;
  };
  const auto area = [&](QRVBody* body) { return AreaOf(body); };
  const auto length = [&](QRVBody* body) { return LengthOf(body); };
  const auto lowY = [](QRVBody* body) { return body->GetBoundingBox().GetLow().GetY(); };
  const auto faces = [](QRVBody* body) { return double(body->GetCellCount(2)); };
  // Crosses the 100 x 50 skin at y = 20 and so divides it into strips of 20 and 30. The unequal
  // widths show which side a split kept.
  QRVBody* line = Polyline(*factory, {{0, 20, 0}, {100, 20, 0}});
  // The line laid down on the skin.
  const auto laidLine = [&](QRVBody* skin) {
    // The parallel and the split below are given a wire that lies on the skin, not the free line.
    // Whether it lies there wholly is not looked at here.
    QRVBody* laid = nullptr;
    unsigned char whole = 0;
    op.LayDownWire(line, skin, topData, &laid, whole);
    return laid;
  };
  const Case cases[] = {
      {"CreateIntersection",
       [&] {
         // The plane x = 30 crosses the skin from y = 0 to y = 50.
         QRVBody* body = nullptr;
         op.CreateIntersection(Skin(100, 50), CutterAt(30), topData, &body);
         return body;
       },
       length, 50},
      {"CreateLine by two points",
       [&] {
         QRVBody* body = nullptr;
         op.CreateLine(PointBody({0, 0, 0}), PointBody({3, 4, 0}), topData, &body);
         return body;
       },
       length, 5},
      {"CreateLine by direction",
       [&] {
         QRVBody* body = nullptr;
         op.CreateLine(PointBody({1, 1, 1}), QRVMathVector(0, 0, 1), 7, topData, &body);
         return body;
       },
       length, 7},
      {"CreateMoveBody",
       [&] {
         QRVBody* body = nullptr;
         QRVMathTransformation shift;
         shift.SetVectorTranslation({0, 15, 0});
         op.CreateMoveBody(Skin(10, 10), shift, topData, &body);
         return body;
       },
       lowY, 15},
      {"CreateParallelBody",
       [&] {
         // The line at y = 20 moved by 5 lies at y = 25; with the orientation the other way it
         // would be at 15.
         QRVBody* body = nullptr;
         QRVBody* skin = Skin(100, 50);
         QRVBody* laid = laidLine(skin);
         op.CreateParallelBody(laid, skin, 5, 1, topData, &body);
         return body;
       },
       lowY, 25},
      {"CreateProjection",
       [&] {
         QRVBody* body = nullptr;
         op.CreateProjection(Polyline(*factory, {{10, 10, 9}, {40, 10, 9}}), Skin(100, 50), 100, topData,
                             &body);
         return body;
       },
       length, 30},
      {"CreateShell",
       [&] {
         QRVBody* body = nullptr;
         // The first point is given again at the end to close the wire, which has to bound the
         // shell.
         QRVBody* square = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
         op.CreateShell(square, factory->CreatePlane(QRVMathPlane()), QRVBodyFreezeOn, topData, &body);
         return body;
       },
       area, 100},
      {"CreateBoundary",
       [&] {
         // With no limits given, the whole outline is returned: 2 x (10 + 20) = 60.
         QRVBody* body = nullptr;
         op.CreateBoundary(Skin(10, 20), nullptr, nullptr, topData, &body);
         return body;
       },
       length, 60},
      {"CreateExtrapolBody",
       [&] {
         QRVBody* body = nullptr;
         QRVBody* skin = Skin(100, 50);
         // The edge at x = 100 is pushed out by 10, so the skin becomes 110 long and keeps its
         // width of 50.
         op.CreateExtrapolBody(skin, {EdgeBetween(*skin, {100, 0, 0}, {100, 50, 0})}, 10,
                               QRVSmInternalTopoOperator::ExtrapolStandard, 0, topData, &body);
         return body;
       },
       area, 110 * 50},
      {"SplitSurf keeping the selected cells",
       [&] {
         QRVBody* body = nullptr;
         QRVBody* skin = Skin(100, 50);
         QRVBody* laid = laidLine(skin);
         // The selected cell is the skin's first vertex, and the part that holds it is kept. The
         // area of 100 x 20 = 2000, and not 3000, shows that it is the strip below the line.
         op.SplitSurf(skin, laid, {skin->GetAllCells(0)[1]}, 0, QRVBodyFreezeOn, topData, &body);
         return body;
       },
       area, 100 * 20},
      {"SplitWire",
       [&] {
         QRVBody* body = nullptr;
         // The cut at x = 30 leaves pieces of 30 and 70. The left selection keeps the 70, on the
         // side the cutter's normal +x points to.
         op.SplitWire(Polyline(*factory, {{0, 0, 0}, {100, 0, 0}}), CutterAt(30), QRVHybSelectionLeft,
                      topData, &body);
         return body;
       },
       length, 70},
      {"Cleaner",
       [&] {
         QRVBody* body = nullptr;
         op.Cleaner(plate, topData, &body);
         return body;
       },
       faces, 6},
      {"CreateSimplify",  // two coplanar squares become one face
       [&] {
         QRVBody* body = nullptr;
         QRVBody* squares = Grid(2, 1, 10);
         // Just one of the two faces is handed in; the merge takes in its coplanar neighbour.
         op.CreateSimplify(squares, {squares->GetAllCells(2)[1]}, {}, topData, &body);
         return body;
       },
       faces, 1},
  };
  for (const auto& [wrapper, run, measure, expected] : cases) {
    QRVBody* result = run();
    // Fatal, because the measure below would use the null body.
    ASSERT_NE(result, nullptr) << wrapper;
    EXPECT_NEAR(measure(result), expected, 1e-6) << wrapper;
  }
}

TEST_F(OperatorBase, CleanerReportsEveryCellModified) {
  QRVBody* cleaned = nullptr;
  ASSERT_EQ(op.Cleaner(plate, topData, &cleaned), S_OK);
  ASSERT_NE(cleaned, nullptr);
  QRVListPtrQRVGeometry images;
  // The operator's top data points to this journal, so the step has written its report here.
  // Nothing about the plate's shape changes, and still the bottom face has another face as its
  // image: cells of the input must be followed through the journal.
  journal.FindLasts(bottom, images);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_NE(images[1], bottom);
  EXPECT_TRUE(cleaned->Contains(static_cast<QRVCell*>(images[1])));
}

TEST_F(OperatorBase, DuplicatesFollowTheirCells) {
  QRVBody* copy = nullptr;
  QRVListPtrQRVCell duplicates{bottom};
  ASSERT_EQ(op.DuplicateBody(plate, {bottom, top}, 0, 0, topData, &copy, duplicates), S_OK);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(duplicates.Size(), 2);
  EXPECT_TRUE(copy->Contains(duplicates[1]));
  // The duplicates come in the order of the cells asked for, so the second is the copy of the top
  // face, at z = 2.
  EXPECT_NEAR(duplicates[2]->GetBoundingBox().GetLow().GetZ(), 2, 1e-12);
}

TEST_F(OperatorBase, EditsEdgesAndVertices) {
  QRVCurve* line = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  QRVCell* cell = nullptr;
  // The edge is limited by the curve's parameters at x = 2 and x = 7, which gives it a length of 5
  // and sets its direction.
  ASSERT_EQ(op.CreateEdge(line->GetParam({2, 0, 0}), line->GetParam({7, 0, 0}), line, cell), S_OK);
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  ASSERT_NE(edge, nullptr);
  EXPECT_NEAR(edge->GetLength(), 5, 1e-12);
  EXPECT_NEAR(edge->GetPointAt(QRVEdge::Start).DistanceTo({2, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(edge->GetPointAt(QRVEdge::End).DistanceTo({7, 0, 0}), 0, 1e-12);

  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  QRVVertex* copy = nullptr;
  ASSERT_EQ(op.DuplicateVertex(start, copy), S_OK);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, start);
  EXPECT_EQ(copy->GetMathPoint().DistanceTo(start->GetMathPoint()), 0);
  // The new vertex carries as many points as the old one; it is a full copy and not just a vertex
  // at the same place.
  EXPECT_EQ(copy->GetPoint()->GetPoints().Size(), start->GetPoint()->GetPoints().Size());

  // The edge now ends in the copy, and as the two vertices coincide, its length stays 5.
  ASSERT_EQ(op.ChangeVertex(edge, start, copy), S_OK);
  EXPECT_EQ(edge->GetVertex(QRVEdge::Start), copy);
  EXPECT_NEAR(edge->GetLength(), 5, 1e-12);
  EXPECT_LT(op.ChangeVertex(edge, start, copy), 0);  // no longer an end of the edge
  EXPECT_LT(op.ChangeVertex(nullptr, start, copy), 0);
}

TEST_F(OperatorBase, WrappersRefuseMissingInputs) {
  // Set to a valid body before each of the first two calls, so that the null found afterwards
  // shows that a refused call clears its output instead of leaving an old pointer.
  QRVBody* body = plate;
  EXPECT_LT(op.CreateFace(nullptr, nullptr, QRVBodyFreezeOn, &body), 0);
  EXPECT_EQ(body, nullptr);
  body = plate;
  EXPECT_LT(op.CreateThickBody(nullptr, 1, 0, topData, &body), 0);
  EXPECT_EQ(body, nullptr);
  EXPECT_LT(op.SplitMultiSurf(plate, nullptr, {}, 0, QRVBodyFreezeOn, topData, &body), 0);
}

TEST_F(OperatorBase, SplitsDomainByDomain) {
  QRVBody* skin = Skin(100, 50);
  QRVBody* cutter = factory->CreateBody();
  // The three planes become three domains of one body, each of which must cut what the one before
  // it left: x from 20, then from 40, then from 60. The part that remains is 40 wide.
  for (const double at : {20.0, 40.0, 60.0}) cutter->AddDomain(*CutterAt(at)->GetDomain(1));
  QRVBody* result = nullptr;
  ASSERT_EQ(op.SplitMultiSurf(skin, cutter, {}, 0, QRVBodyFreezeOn, topData, &result), S_OK);
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(AreaOf(result), 40 * 50, 1e-6);  // each cut keeps the side that the cutter's normal points to
  EXPECT_NEAR(result->GetBoundingBox().GetLow().GetX(), 60, 1e-9);
  // The input skin must survive, although the result is reached in several steps.
  EXPECT_FALSE(skin->IsRemoved());
}

TEST_F(OperatorBase, DisconnectsShellsIntoSidesOnRequest) {
  QRVBody* skin = Skin(100, 50);
  QRVBody* line = Polyline(*factory, {{30, 0, 0}, {30, 50, 0}});
  // The line has to lie on the skin's face before it can separate the shell along it.
  LayOn(*line, *static_cast<QRVFace*>(skin->GetAllCells(2)[1]), *skin);
  for (const unsigned char sides : {0, 1}) {
    QRVListPtrQRVCell first{bottom}, second{bottom};
    QRVBody* result = nullptr;
    ASSERT_EQ(op.CreateDisconnectShell(skin, line, sides, first, second, topData, &result), S_OK);
    ASSERT_NE(result, nullptr);
    // Without the request both lists come back empty, even though they went in with a face; with
    // it, there is one cell on each side of the line.
    EXPECT_EQ(first.Size(), sides ? 1 : 0);
    EXPECT_EQ(second.Size(), sides ? 1 : 0);
  }
}

TEST_F(OperatorBase, LayDownTellsWhetherTheWireLiesWhollyOnTheSupport) {
  const struct {
    QRVMathPoint to;
    unsigned char whole;
  } cases[] = {{{60, 25, 0}, 1}, {{160, 25, 0}, 0}};
  // The plate ends at x = 100: the wire to 60 stays inside, the one to 160 runs 60 beyond the
  // border. Both calls succeed and give a body, so the flag alone tells them apart.
  for (const auto& [to, whole] : cases) {
    QRVBody* laid = nullptr;
    unsigned char analysis = 7;
    ASSERT_EQ(op.LayDownWire(Polyline(*factory, {{10, 25, 0}, to}), plate, topData, &laid, analysis), S_OK);
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(analysis, whole) << to.GetX();
  }
}

TEST_F(OperatorBase, FindsImagesPositionByPosition) {
  QRVKBWJournalList steps(configuration);
  QRVFace* image = FaceAt(*Skin(5, 5), {1, 1, 0});
  // Only the bottom face has an entry, which sets up three outcomes: bottom gives its image, the
  // edge gives null because it is not a face, and top, which no entry mentions, stands for itself.
  // The null keeps the positions in step with the input.
  steps.Report(QRVKBWJournal::Modification, bottom, image);
  QRVEdge* edge = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVListPtrQRVCell images;
  ASSERT_EQ(op.FindNewCells(&steps, QRVTypeCode::Face, {bottom, edge, top}, images), S_OK);
  EXPECT_EQ(images, (QRVListPtrQRVCell{image, nullptr, top}));
  EXPECT_LT(op.FindNewCells(nullptr, QRVTypeCode::Face, {bottom}, images), 0);
  EXPECT_TRUE(images.IsEmpty());

  // The journal holds one face entry and nothing on edges, so both lists must come back empty.
  QRVListPtrQRVCell created{edge}, deleted{edge};
  ASSERT_EQ(op.GetCreatedEdges(&steps, created, deleted), S_OK);
  EXPECT_TRUE(created.IsEmpty());
  EXPECT_TRUE(deleted.IsEmpty());
}

// An order whose first and last objects share a cell leads nowhere new; the search ends.
TEST_F(OperatorBase, ReportValuesFollowEachCellOnce) {
  QRVFace* other = FaceAt(*plate, {0, 25, 1});
  QRVKBWJournalList steps(configuration);
  const QRVKBWJournalInfo info(7);
  // The bottom face is also among its own results; without a note of the cells already seen, the
  // search would come back to it for ever.
  steps.Report(QRVKBWJournal::Subdivision, QRVListPtrQRVGeometry{bottom}, QRVListPtrQRVGeometry{bottom, top});
  steps.Report(QRVKBWJournal::Modification, top, other, &info);
  QRVKBWJournal::Type type{};
  QRVKBWJournalInfo* found = nullptr;
  ASSERT_EQ(op.GetReportValues(&steps, bottom, other, type, found), S_OK);
  // The info is the caller's to delete. The owner is made before the pointer is used again below,
  // where the next call overwrites it.
  const std::unique_ptr<QRVKBWJournalInfo> owned(found);
  EXPECT_EQ(type, QRVKBWJournal::Modification);  // through the chain bottom -> top -> other
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetNumber(), 7);
  // A target that cannot be reached is no failure: the call gives S_OK, with the empty type and no
  // info.
  ASSERT_EQ(op.GetReportValues(&steps, bottom, FaceAt(*Skin(3, 3), {1, 1, 0}), type, found), S_OK);
  EXPECT_EQ(type, QRVKBWJournal::Type{});
  EXPECT_EQ(found, nullptr);
}

TEST_F(OperatorBase, ReportsPairsTypedAfterTheJournalRead) {
  QRVFace* side = FaceAt(*plate, {0, 25, 1});
  QRVFace* made = FaceAt(*Skin(3, 3), {1, 1, 0});
  QRVFace* changed = FaceAt(*Skin(4, 4), {1, 1, 0});
  QRVFace* fresh = FaceAt(*Skin(6, 6), {1, 1, 0});
  QRVKBWJournalList read(configuration);
  read.Report(QRVKBWJournal::Creation, top, made);
  read.Report(QRVKBWJournal::Merge, side, changed);

  QRVKBWJournalList written(configuration);
  // One input against no output: lists of different lengths are refused before anything is
  // written.
  EXPECT_LT(op.AddOrderInJournal(&written, {bottom}, {}, &read), 0);
  EXPECT_EQ(written.GetEntryCount(), 0);
  // Five pairs give four entries. Bottom with itself is skipped, bottom with null is a deletion,
  // top to made takes the creation found in the journal read, side to changed is written as a
  // modification though the journal read has a merge, and null to fresh is a creation.
  ASSERT_EQ(op.AddOrderInJournal(&written, {bottom, bottom, top, side, nullptr},
                                 {bottom, nullptr, made, changed, fresh}, &read),
            S_OK);
  const QRVKBWJournal::Type expected[] = {QRVKBWJournal::Deletion, QRVKBWJournal::Creation,
                                          QRVKBWJournal::Modification, QRVKBWJournal::Creation};
  ASSERT_EQ(written.GetEntryCount(), 4);
  int position = 0;
  // Entries are read in the order they were written, which is the order of the pairs.
  for (QRVKBWJournal* entry = written.Next(); entry; entry = written.Next(entry))
    EXPECT_EQ(entry->GetType(), expected[position++]);
}

TEST_F(OperatorBase, AnswersCellQuestions) {
  QRVEdge* edge = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  QRVVertex* end = edge->GetVertex(QRVEdge::End);
  const QRVMathVector along = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  QRVMathVector tangent;
  // At the end vertex the internal tangent points back into the edge; at the start vertex the
  // external one points out of it. Both are the opposite of the edge's own direction, so each adds
  // up with it to zero.
  ASSERT_EQ(op.GetInternalTangent(edge, end, tangent), S_OK);
  EXPECT_NEAR((tangent + along).Norm(), 0, 1e-12);
  ASSERT_EQ(op.GetExternalTangent(edge, start, tangent), S_OK);
  EXPECT_NEAR((tangent + along).Norm(), 0, 1e-12);
  QRVVertex* elsewhere = EdgeBetween(*plate, {0, 50, 0}, {100, 50, 0})->GetVertex(QRVEdge::Start);
  EXPECT_LT(op.GetInternalTangent(edge, elsewhere, tangent), 0);
  // A vertex that is not on the edge gives a failure and a null vector, not the tangent of the
  // call before.
  EXPECT_EQ(tangent.Norm(), 0);

  // A null vector is parallel to nothing, opposite directions count as parallel, and a slope of 1
  // in 100 is already too much.
  EXPECT_FALSE(op.IsParallel({0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(op.IsParallel({1, 0, 0}, {-2, 0, 0}));
  EXPECT_FALSE(op.IsParallel({1, 0, 0}, {1, 0.01, 0}));

  QRVBody* there = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVBody* back = Polyline(*factory, {{10, 0, 0}, {0, 0, 0}});
  QRVBody* beside = Polyline(*factory, {{0, 1, 0}, {10, 1, 0}});
  // Edges that cover the same place are confused even when they run in opposite directions.
  EXPECT_TRUE(op.IsConfused(EdgesOf(*there)[0], EdgesOf(*back)[0]));
  EXPECT_FALSE(op.IsConfused(EdgesOf(*there)[0], EdgesOf(*beside)[0]));

  QRVListPtrQRVDomain inner{nullptr};
  QRVDomain* outer = nullptr;
  ASSERT_EQ(op.GetBoundaryDomains(plate, inner, outer), S_OK);
  EXPECT_EQ(outer, plate->GetDomain(1));
  EXPECT_TRUE(inner.IsEmpty());
}

TEST_F(OperatorBase, MicroEdgesAreShorterThanOneAndAHalfResolutions) {
  // The edges measure 0.0014, 0.0016 and nearly 10, so the first two lie just below and just above
  // the limit, and the first alone is found.
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {0.0014, 0, 0}, {0.0030, 0, 0}, {10, 0, 0}});
  QRVListPtrQRVCell edges;
  QRVRawColldouble lengths;
  ASSERT_EQ(op.GetMicroEdges(wire, edges, lengths), S_OK);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], EdgesOf(*wire)[0]);
  EXPECT_NEAR(lengths[1], 0.0014, 1e-12);
  ASSERT_EQ(op.GetMicroEdges(plate, edges, lengths), S_OK);
  EXPECT_TRUE(edges.IsEmpty());

  QRVBody* result = plate;
  // With no edges to remove the call succeeds but gives no body: a null result here means that the
  // input stands as it is.
  EXPECT_EQ(op.RemoveEdgesOnBorder(plate, topData, {}, result), S_OK);
  EXPECT_EQ(result, nullptr);
}

TEST_F(OperatorBase, OpenEdgesAreThoseOfOneFace) {
  QRVListPtrQRVCell edges, faces;
  // A closed plate has two faces at each of its edges, so none of them is open.
  ASSERT_EQ(op.GetOpenEdges(plate, edges, faces), S_OK);
  EXPECT_TRUE(edges.IsEmpty());
  EXPECT_EQ(Text([&](QRVKBWOutput& out) { op.DumpOpenEdges(out, plate); }), "");
  QRVBody* skin = Skin(10, 10);
  ASSERT_EQ(op.GetOpenEdges(skin, edges, faces), S_OK);
  EXPECT_EQ(edges.Size(), 4);
  // The two lists run in parallel, one face for each open edge; the skin's single face therefore
  // appears four times.
  EXPECT_EQ(faces, (QRVListPtrQRVCell(std::vector<QRVCell*>(4, skin->GetAllCells(2)[1]))));
}

TEST_F(OperatorBase, PairsTopAndBottomFaces) {
  // The pairing is read from this link between the faces, so it has to be made before the query.
  // The plate's four side faces end up in neither list.
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
  QRVListPtrQRVFace bottoms, tops, linkedOfInvalidTops, invalidTops, invalidBottoms, linkedOfInvalidBottoms;
  op.GetTopBottomFacesBody(plate, bottoms, tops, linkedOfInvalidTops, invalidTops, invalidBottoms,
                           linkedOfInvalidBottoms);
  EXPECT_EQ(bottoms, QRVListPtrQRVFace{bottom});
  EXPECT_EQ(tops, QRVListPtrQRVFace{top});
  EXPECT_TRUE(invalidTops.IsEmpty());
  EXPECT_TRUE(invalidBottoms.IsEmpty());
}

TEST_F(OperatorBase, TransfoEdgesOfAnUnknownTypeFailTheLoad) {
  QRVEdge* edge = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVSmTransfoEdge first(edge, top, 1, nullptr, nullptr, 0), second(edge, bottom, -1, nullptr, nullptr, 0);
  QRVKBWStream stream;
  op.StreamTransfoEdges(stream, {&first, &second});
  std::vector<std::uint8_t> bytes = stream.GetBytes();

  QRVListPtrQRVSmRootTransfoEdge read;
  QRVKBWStream reader(bytes);
  op.UnStreamTransfoEdges(reader, read);
  ASSERT_EQ(read.Size(), 2);
  EXPECT_EQ(read[2]->GetSupport(), bottom);
  // The loaded elements belong to the caller. The list keeps the dead pointers, and the next load
  // empties it, as the size of 1 checked further down shows.
  for (QRVSmRootTransfoEdge* element : read) delete element;

  // The stream is a count of 4 bytes followed by two records of equal size, each opening with its
  // type. With 44 bytes, for example, the second record would start at 4 + 40 / 2 = 24.
  const std::size_t secondType = 4 + (bytes.size() - 4) / 2;  // after the count and the first record
  bytes[secondType] = 9;
  QRVKBWStream damaged(bytes);
  try {
    op.UnStreamTransfoEdges(damaged, read);
    ADD_FAILURE() << "an entry of type 9 was read";
  } catch (const QRVException& e) {
    EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0110");
  }
  ASSERT_EQ(read.Size(), 1);  // what was read so far is the caller's
  delete read[1];

  // Taken afresh from the stream, so that the wrong type written above does not cause the
  // exception expected here.
  bytes = stream.GetBytes();
  bytes[0] = 200;  // a count the data cannot bear
  QRVKBWStream overcounted(bytes);
  EXPECT_THROW(op.UnStreamTransfoEdges(overcounted, read), QRVException);
}

TEST_F(OperatorBase, DumpsListsAndChecksSides) {
  QRVEdge* a = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVEdge* b = EdgeBetween(*plate, {100, 0, 0}, {100, 50, 0});
  QRVEdge* c = EdgeBetween(*plate, {100, 50, 0}, {0, 50, 0});
  // Three edges against two sides: the message takes the place of the whole dump.
  EXPECT_EQ(Text([&](QRVKBWOutput& out) { op.DumpEdges(out, {a, b, c}, {1, -1}); }),
            "Error : the edges list and the sides list haven't the same size\n");

  QRVShell* shell = nullptr;
  QRVSmBody(plate, nullptr).GetFaceShell(bottom, shell);
  // One cutting edge without a shell and one with: the dump adds its shell column as soon as one
  // edge of the list has a shell.
  QRVSmCuttingEdge bare(a, 1, nullptr), shelled(b, -1, shell);
  EXPECT_EQ(Text([&](QRVKBWOutput& out) { op.Dump(out, QRVListPtrQRVSmCuttingEdge{&bare}); }),
            "-> Dump Cutting Edges\nNumber of Cutting Edges : 1\nEdge   Side\nEdge_" +
                std::to_string(a->GetPersistentTag()) + "  QRVSideLeft   \n<- Dump Cutting Edges\n");
  EXPECT_NE(Text([&](QRVKBWOutput& out) {
              op.Dump(out, QRVListPtrQRVSmCuttingEdge{&bare, &shelled});
            }).find("Edge   Side Shell \n"),
            std::string::npos);
  // An empty list leaves out the count and the column titles too, and writes just the opening and
  // closing lines.
  EXPECT_EQ(Text([&](QRVKBWOutput& out) { op.Dump(out, QRVListPtrQRVSmCuttingEdge{}); }),
            "-> Dump Cutting Edges\n<- Dump Cutting Edges\n");

  QRVSmCuttingEdge onC(c, 1, nullptr);
  const std::string header = "--------- Check Cutting Edges ---------\n";
  const std::string footer = "--------- End Check Cutting Edges ---------\n";
  std::string text;
  // The edge of bare is missing from the second list, while shelled is in both. This call checks
  // the returned number, and the next one repeats the comparison to check its text.
  EXPECT_EQ(op.Check(QRVKBWOutput::GetOut(), {&bare, &shelled}, {&onC, &shelled}), 2);
  text = Text([&](QRVKBWOutput& out) { op.Check(out, {&bare, &shelled}, {&onC, &shelled}); });
  EXPECT_EQ(text, header + " Cutting Edge Not found\n----- Cutting Edges Check KO ------\n" + footer);
  // With a single list there is nothing to compare against, and the check answers 0 and reports
  // OK.
  text = Text([&](QRVKBWOutput& out) { EXPECT_EQ(op.Check(out, {&bare}), 0); });
  EXPECT_EQ(text, header + "----- Cutting Edges Check OK ------\n" + footer);
}

}  // namespace
