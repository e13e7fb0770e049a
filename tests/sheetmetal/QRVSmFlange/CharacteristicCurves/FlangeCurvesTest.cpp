// The characteristic curves of the bracket's bend, built by the folded and the flat curve operators on
// the real part, and by the bend process of a request with the curves switch.
//
// The bracket: a wall 100 x 50 x 2 on the XY plane with R = 4 and the standard K factor 0.400515, and a
// flange of leg 30 on its edge x = 100, bent up by 90 degrees. Its bend is (R + K T) pi / 2 = 7.541440
// long flat; the mould lines lie R and R + T from the tangent line on the wall, the centre line of bend
// half the flat length, the second outer mould line 7.541440 - 6 = 1.541440 towards the flange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmFlatBend.h"
#include "QRVISmParameter.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVSmStreamFactory.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVTestParamNames.h"
#include "QRVTopDomains.h"
#include "QRVWuqFlangeFDCCBuildOperator.h"
#include "QRVWuqFlangeFPCCBuildOperator.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Tol = 1e-5;

// Where a curve lies: the (x, z) of its straight edges, which must all run along y over the whole 50.
struct Line {
  double x, z;
};

struct Placed {
  int wires = 0;
  int edges = 0;
  double length = 0;
  std::vector<Line> lines;
};

Placed PlaceOf(const QRVBody* body) {
  Placed placed;
  if (!body) return placed;
  placed.wires = body->GetDomainCount();
  for (QRVCell* cell : body->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
    EXPECT_NEAR(a.GetX(), b.GetX(), Tol) << "an edge across the bend, not along it";
    EXPECT_NEAR(a.GetZ(), b.GetZ(), Tol);
    ++placed.edges;
    placed.length += edge->GetLength();
    placed.lines.push_back({a.GetX(), a.GetZ()});
  }
  return placed;
}

double LengthOf(const QRVListPtrQRVCell& edges) {
  double length = 0;
  for (QRVCell* cell : edges) length += static_cast<QRVEdge*>(cell)->GetLength();
  return length;
}

class Bracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  // The folded wall before the flange, which the folded operator's guide lies on.
  QRVBody_var wall;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  double k = 0;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    wall = part.Folded();
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
    ASSERT_NEAR(k, 0.400515, 1e-6);
  }

  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The faces of the flange (the bend and the leg) on each side, in the view.
  void FlangeFaces(const char* view, QRVListPtrQRVCell& top, QRVListPtrQRVCell& bottom) const {
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    if (view == std::string(QRVFoldedView)) {
      bottom = {part.FaceAt(view, {100 + 6 * s, 25, 6 - 6 * c}), part.FaceAt(view, {106, 25, 20})};
      top = {part.FaceAt(view, {100 + 4 * s, 25, 6 - 4 * c}), part.FaceAt(view, {104, 25, 20})};
    } else {
      bottom = {part.FaceAt(view, {103.77, 25, 0}), part.FaceAt(view, {120, 25, 0})};
      top = {part.FaceAt(view, {103.77, 25, 2}), part.FaceAt(view, {120, 25, 2})};
    }
    for (QRVCell* face : top) EXPECT_TRUE(face);
    for (QRVCell* face : bottom) EXPECT_TRUE(face);
  }

  // The wall's bottom edge along x = 100, as a wire body: the flange's guide.
  QRVBody_var Guide() const {
    QRVListPtrQRVCell edges;
    for (QRVCell* cell : wall->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
      if (std::abs(a.GetX() - 100) < Tol && std::abs(b.GetX() - 100) < Tol && std::abs(a.GetZ()) < Tol &&
          std::abs(b.GetZ()) < Tol)
        edges.Append(edge);
    }
    EXPECT_EQ(edges.Size(), 1);
    QRVBody* guide = Factory()->CreateBody(1, "Unknown");
    QRVTopData quiet(configuration.Get(), nullptr);
    QRVCreateTopCreateDomains(Factory(), guide, edges, nullptr, nullptr, &quiet);
    return guide;
  }

  std::unique_ptr<QRVWuqFlangeFPCCBuildOperator> Flat(const char* curve, double angle = Pi / 2,
                                                      double kFactor = -1, double radius = 4) {
    auto op = std::make_unique<QRVWuqFlangeFPCCBuildOperator>(Factory(), topData, nullptr, part.Flat());
    QRVListPtrQRVCell top, bottom;
    FlangeFaces(QRVFlatView, top, bottom);
    op->SetCCToBuild(curve);
    op->SetFlangeParameters(30, radius, 2, angle);
    op->SetFacesOfFlangeResult(top, bottom);
    op->SetKFactor(kFactor < 0 ? k : kFactor);
    return op;
  }

  std::unique_ptr<QRVWuqFlangeFDCCBuildOperator> Folded(const char* curve, unsigned char mode1 = 0,
                                                        unsigned char mode2 = 0, double angle = Pi / 2) {
    auto op = std::make_unique<QRVWuqFlangeFDCCBuildOperator>(Factory(), topData, wall.Get(), part.Folded());
    QRVListPtrQRVCell top, bottom;
    FlangeFaces(QRVFoldedView, top, bottom);
    op->SetCCToBuild(curve);
    op->SetFlangeParameters(30, 4, 2, angle);
    op->SetFacesOfFlangeResult(top, bottom);
    op->SetGuideBody(Guide());
    op->SetFlangeModes(mode1, mode2, 0);
    return op;
  }
};

struct CurveCase {
  const char* name;
  const char* curve;
  double x, z;
  double angle = Pi / 2;
  double kFactor = -1;  // the part's
  double radius = 4;
};

// Each curve is one straight wire of 50 across the bracket, where the closed forms put it.
class FlatCurves : public Bracket, public testing::WithParamInterface<CurveCase> {};

TEST_P(FlatCurves, LieAtTheirDistanceFromTheSupportsTangentLine) {
  const CurveCase& c = GetParam();
  auto op = Flat(c.curve, c.angle, c.kFactor, c.radius);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->GetResult());
  const Placed placed = PlaceOf(op->GetResult());
  EXPECT_EQ(placed.wires, 1);
  EXPECT_EQ(placed.edges, 1);
  EXPECT_NEAR(placed.length, 50, Tol);
  ASSERT_FALSE(placed.lines.empty());
  EXPECT_NEAR(placed.lines[0].x, c.x, Tol);
  EXPECT_NEAR(placed.lines[0].z, c.z, Tol);
  // The journal makes the curve of the flat part's own edges.
  for (QRVCell* edge : op->GetResult()->GetAllCells(1)) {
    QRVListPtrQRVGeometry origins;
    journal.FindFirsts(edge, origins);
    ASSERT_FALSE(origins.IsEmpty());
    for (QRVGeometry* origin : origins) {
      auto* cell = dynamic_cast<QRVCell*>(origin);
      ASSERT_TRUE(cell);
      EXPECT_TRUE(cell->BelongsTo(part.Flat())) << "an origin outside the part";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bracket, FlatCurves,
    testing::Values(CurveCase{"TangentOnSupport", "BTLSupp", 100, 0},
                    CurveCase{"TangentOnFlange", "BTLFeat", 107.541440, 0}, CurveCase{"Outer", "OML", 106, 0},
                    CurveCase{"Inner", "IML", 104, 0}, CurveCase{"Centre", "CLB", 103.770720, 0},
                    CurveCase{"SecondOuter", "OML2", 101.541440, 0},
                    // K = 0: the centre line at R pi / 4, the second outer line 2 pi - 6 towards the flange.
                    CurveCase{"CentreWithoutK", "CLB", 100 + Pi, 0, Pi / 2, 0},
                    CurveCase{"SecondOuterWithoutK", "OML2", 100 + 2 * Pi - 6, 0, Pi / 2, 0},
                    // At 150 degrees the setback 6 tan 75 passes the developed length (4 + 2K) 5 pi / 6,
                    // and the line falls back onto the support.
                    CurveCase{"SecondOuterPastTheDevelopedLength", "OML2",
                              100 - (6 * std::tan(5 * Pi / 12) - (4 + 2 * 0.400515) * 5 * Pi / 6), 0,
                              5 * Pi / 6},
                    // Without radius the inner mould line is the tangent line on the support.
                    CurveCase{"InnerWithoutRadius", "IML", 100, 0, Pi / 2, -1, 0}),
    QRVParamName());

class FoldedCurves : public Bracket, public testing::WithParamInterface<CurveCase> {};

TEST_P(FoldedCurves, LieOnTheSidesThatTheGuideGives) {
  const CurveCase& c = GetParam();
  // Mode 1 puts the inner mould line on the guide's side (the bottom here).
  const unsigned char mode1 = std::string(c.name).ends_with("Exchanged") ? 1 : 0;
  auto op = Folded(c.curve, mode1);
  ASSERT_EQ(op->Run(), 0);
  const Placed placed = PlaceOf(op->GetResult());
  EXPECT_EQ(placed.wires, 1);
  EXPECT_EQ(placed.edges, 1);
  EXPECT_NEAR(placed.length, 50, Tol);
  ASSERT_FALSE(placed.lines.empty());
  EXPECT_NEAR(placed.lines[0].x, c.x, Tol);
  EXPECT_NEAR(placed.lines[0].z, c.z, Tol);
}

INSTANTIATE_TEST_SUITE_P(Bracket, FoldedCurves,
                         testing::Values(CurveCase{"TangentOnSupport", "BTLSupp", 100, 0},
                                         CurveCase{"TangentOnFlange", "BTLFeat", 106, 6},
                                         CurveCase{"Outer", "OML", 106, 0}, CurveCase{"Inner", "IML", 104, 2},
                                         CurveCase{"OuterExchanged", "OML", 106, 2},
                                         CurveCase{"InnerExchanged", "IML", 104, 0}),
                         QRVParamName());

TEST_F(Bracket, FoldedModeTwoAloneCopiesTheGuideAsTheOuterMouldLine) {
  auto op = Folded("OML", 0, 1);
  QRVBody_var guide = Guide();
  op->SetGuideBody(guide);
  ASSERT_EQ(op->Run(), 0);
  QRVBody* copy = op->GetResult();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, guide.Get());
  const Placed placed = PlaceOf(copy);
  ASSERT_EQ(placed.edges, 1);
  EXPECT_NEAR(placed.lines[0].x, 100, Tol) << "where the guide lies, not at the mould line";
  EXPECT_NEAR(placed.lines[0].z, 0, Tol);
  EXPECT_NE(copy->GetAllCells(1)[1], guide->GetAllCells(1)[1]) << "new cells";
  // Each copied cell is reported as made from the guide's.
  QRVListPtrQRVGeometry origins;
  journal.FindFirsts(copy->GetAllCells(1)[1], origins);
  EXPECT_TRUE(origins.Contains(guide->GetAllCells(1)[1]));

  // With mode 1 as well, the outer mould line is computed, on the side opposite the guide.
  auto computed = Folded("OML", 1, 1);
  ASSERT_EQ(computed->Run(), 0);
  const Placed outer = PlaceOf(computed->GetResult());
  ASSERT_EQ(outer.edges, 1);
  EXPECT_NEAR(outer.lines[0].x, 106, Tol);
  EXPECT_NEAR(outer.lines[0].z, 2, Tol);
}

TEST_F(Bracket, AnUnknownNameFailsAndLeavesTheJournalUntouched) {
  for (const char* name : {"XYZ", "", "oml"}) {
    auto flat = Flat(name);
    auto folded = Folded(name);
    const int before = journal.GetEntryCount();
    EXPECT_EQ(flat->Run(), 1) << name;
    EXPECT_EQ(folded->Run(), 1) << name;
    EXPECT_EQ(flat->GetResult(), nullptr);
    EXPECT_EQ(folded->GetResult(), nullptr);
    EXPECT_EQ(journal.GetEntryCount(), before) << name;
  }
  // The flat pattern's own curves are no names of the folded operator.
  EXPECT_EQ(Folded("CLB")->Run(), 1);
  EXPECT_EQ(Folded("OML2")->Run(), 1);
}

// A hem's measured angle misses pi by rounding; tan(theta / 2) would send the mould lines some 1e16 away.
TEST_F(Bracket, AHemHasNoMouldLines) {
  for (const double angle : {Pi, Pi - 1e-9, Pi + 1e-7}) {
    for (const char* curve : {"OML", "IML", "OML2"}) {
      auto flat = Flat(curve, angle);
      EXPECT_EQ(flat->Run(), 1) << curve << " at " << angle;
      EXPECT_EQ(flat->GetResult(), nullptr);
    }
    for (const char* curve : {"OML", "IML"}) {
      auto folded = Folded(curve, 0, 0, angle);
      EXPECT_EQ(folded->Run(), 1) << curve << " at " << angle;
      EXPECT_EQ(folded->GetResult(), nullptr);
    }
    // Its tangent lines and centre line stay.
    EXPECT_EQ(Flat("CLB", angle)->Run(), 0);
    EXPECT_EQ(Flat("BTLSupp", angle)->Run(), 0);
  }
}

// Beyond a half turn tan(theta / 2) is negative: the inner mould line is built as nothing, a success that
// leaves no result and no report.
TEST_F(Bracket, BeyondAHalfTurnTheInnerMouldLineIsNoCurve) {
  auto flat = Flat("IML", 1.2 * Pi);
  auto folded = Folded("IML", 0, 0, 1.2 * Pi);
  const int before = journal.GetEntryCount();
  EXPECT_EQ(flat->Run(), 0);
  EXPECT_EQ(folded->Run(), 0);
  EXPECT_EQ(flat->GetResult(), nullptr);
  EXPECT_EQ(folded->GetResult(), nullptr);
  EXPECT_EQ(journal.GetEntryCount(), before);
}

TEST_F(Bracket, WithoutResultBodyOrFacesNothingIsBuilt) {
  const std::unique_ptr<QRVWuqFlangeFPCCBuildOperator> flat(
      QRVCreateQRVWuqFlangeFPCCBuildOperator(Factory(), &topData));
  const std::unique_ptr<QRVWuqFlangeFDCCBuildOperator> folded(
      QRVCreateQRVWuqFlangeFDCCBuildOperator(Factory(), &topData));
  ASSERT_TRUE(flat && folded);
  EXPECT_EQ(flat->GetOperatorId(), QRVString("QRVWuqFlangeFPCCBuildOperator"));
  EXPECT_EQ(folded->GetOperatorId(), QRVString("QRVWuqFlangeFDCCBuildOperator"));
  EXPECT_EQ(flat->GetKFactor(), 0);
  flat->SetCCToBuild("BTLSupp");
  folded->SetCCToBuild("BTLSupp");
  EXPECT_EQ(flat->Run(), 1);
  EXPECT_EQ(folded->Run(), 1);

  // The folded mould lines need a guide to know their side.
  auto op = Folded("OML");
  op->SetGuideBody(nullptr);
  EXPECT_EQ(op->Run(), 1);
}

// The record of a run, as the modeler's replay writes it, and the operator rebuilt from it by its
// exported loader.
std::vector<std::uint8_t> Record(QRVTopOperator& op) {
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(version, 1);
  QRVKBWStream stream;
  replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& record) { op.WriteInput(record); });
  return stream.GetBytes();
}

std::unique_ptr<QRVTopOperator> Rebuild(QRVGeoFactory* factory, const std::vector<std::uint8_t>& bytes) {
  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory);
  return QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
}

TEST_F(Bracket, RebuiltFromTheirRecordsTheOperatorsBuildTheSameCurves) {
  struct Made {
    std::unique_ptr<QRVTopOperator> op;
    double x, z;
  };
  std::vector<Made> made;
  made.push_back({Flat("OML2"), 101.541440, 0});
  made.push_back({Folded("IML"), 104, 2});
  auto copy = Folded("OML", 0, 1);
  made.push_back({std::move(copy), 100, 0});
  for (Made& m : made) {
    m.op->RequireDefinitionOfInputAndOutputObjects();
    const std::vector<std::uint8_t> bytes = Record(*m.op);
    const std::unique_ptr<QRVTopOperator> rebuilt = Rebuild(Factory(), bytes);
    ASSERT_TRUE(rebuilt) << m.op->GetOperatorId().ConvertToChar();
    EXPECT_EQ(rebuilt->GetOperatorId(), m.op->GetOperatorId());
    EXPECT_EQ(Record(*rebuilt), bytes) << "it records what the first one did";
    ASSERT_EQ(rebuilt->Run(), 0);
    const Placed placed = PlaceOf(rebuilt->GetResult());
    ASSERT_EQ(placed.edges, 1);
    EXPECT_NEAR(placed.lines[0].x, m.x, Tol);
    EXPECT_NEAR(placed.lines[0].z, m.z, Tol);

    for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 30) {
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_THROW(Rebuild(Factory(), cut), QRVException) << kept << " of " << bytes.size() << " bytes";
    }
  }
  auto* flat =
      dynamic_cast<QRVWuqFlangeFPCCBuildOperator*>(Rebuild(Factory(), Record(*made[0].op)).release());
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->GetKFactor(), k, 1e-12);
  delete flat;
}

// A record whose own version is not 1 rebuilds no operator.
TEST_F(Bracket, ARecordOfAnotherVersionRebuildsNoOperator) {
  std::vector<std::unique_ptr<QRVWuqFlangeCCBuildOperator>> made;
  made.push_back(Flat("OML2"));
  made.push_back(Folded("IML"));
  for (const auto& op : made) {
    op->RequireDefinitionOfInputAndOutputObjects();
    const bool flat = dynamic_cast<QRVWuqFlangeFPCCBuildOperator*>(op.get());
    for (const short version : {1, 0, 2}) {
      QRVHandle<QRVExtKBWReplay> replay;
      short level = 0, streamVersion = 0;
      replay.Adopt(op->IsRecordable(level, streamVersion));
      QRVKBWStream stream;
      replay->WriteOperator(stream, op->GetOperatorId().ConvertToChar(), streamVersion, [&](QRVKBWStream& s) {
        op->QRVTopOperator::WriteInput(s);
        QRVStreamPosition position = 0;
        short header = 1;
        s.OpenWriteStreamHeader(position, header, 1);
        s.WriteShort(version, "iVersion");
        op->QRVWuqFlangeCCBuildOperator::WriteInput(s);
        if (flat) {
          s.WriteDouble(k, "");
        } else {
          s.WriteULong(0, "");
          for (int mode = 0; mode < 3; ++mode) s.WriteBoolean(false, "");
        }
        s.CloseWriteStreamHeader(position, header);
      });
      EXPECT_EQ(Rebuild(Factory(), stream.GetBytes()) != nullptr, version == 1)
          << op->GetOperatorId().ConvertToChar() << " of version " << version;
    }
  }
}

// The bend of a request, with the curves switch and without it.
class BracketProcess : public Bracket {
 protected:
  QRVHandle<QRVStmTechnologicalBend> Bend() const {
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    QRVStmTechnologicalIterator_var iterator;
    EXPECT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                  ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
              S_OK);
    QRVHandle<QRVStmTechnologicalBend> bend;
    if (!iterator) return bend;
    if (QRVIStmTechnologicalProcess* process = iterator->Next())
      bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    EXPECT_EQ(iterator->Next(), nullptr) << "one bend";
    return bend;
  }
  void TearDown() override { QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false); }
};

TEST_F(BracketProcess, TheCurvesSwitchFillsTheFourFlatCurveLists) {
  using Getter = HRESULT (QRVStmTechnologicalRevol::*)(const QRVUnicodeString&, QRVListPtrQRVCell&) const;
  struct Expected {
    const char* curve;
    Getter get;
    double x;
  };
  const Expected expected[] = {{"OML", &QRVStmTechnologicalRevol::GetOML, 106},
                               {"IML", &QRVStmTechnologicalRevol::GetIML, 104},
                               {"CLB", &QRVStmTechnologicalRevol::GetCLB, 103.770720},
                               {"OML2", &QRVStmTechnologicalRevol::GetOML2, 101.541440}};

  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true);
  QRVHandle<QRVStmTechnologicalBend> bend = Bend();
  ASSERT_TRUE(bend);
  for (const Expected& e : expected) {
    QRVListPtrQRVCell edges;
    ASSERT_EQ(((*bend).*e.get)(QRVFlatView, edges), S_OK) << e.curve;
    ASSERT_EQ(edges.Size(), 1) << e.curve;
    EXPECT_EQ(edges[1]->GetDimension(), 1);
    EXPECT_NEAR(LengthOf(edges), 50, Tol) << e.curve;
    const QRVMathBox box = edges[1]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), e.x, Tol) << e.curve;
    EXPECT_NEAR(box.GetHigh().GetX(), e.x, Tol) << e.curve;
    EXPECT_NEAR(box.GetLow().GetZ(), 0, Tol) << e.curve << " on the bottom plane";
    EXPECT_NEAR(box.GetHigh().GetZ(), 0, Tol) << e.curve;
    // The folded lists are never filled by the generation.
    QRVListPtrQRVCell folded;
    ((*bend).*e.get)(QRVFoldedView, folded);
    EXPECT_TRUE(folded.IsEmpty()) << e.curve;
  }

  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false);
  bend = Bend();
  ASSERT_TRUE(bend);
  for (const Expected& e : expected) {
    QRVListPtrQRVCell edges;
    ASSERT_EQ(((*bend).*e.get)(QRVFlatView, edges), S_OK);
    EXPECT_TRUE(edges.IsEmpty()) << e.curve << " without the switch";
  }
}

// Without the switch the modes choose the curves: each one asked for replaces its flat list, the others
// stay as they were, and the answer is that of the last curve built.
TEST_F(BracketProcess, TheModesChooseTheCurvesThatAreBuilt) {
  QRVHandle<QRVStmTechnologicalBend> bend = Bend();
  ASSERT_TRUE(bend);
  QRVBody* flat = bend->GetFlatBody();
  ASSERT_TRUE(flat);
  const QRVISpecObject_var feature = bend->GetAssociatedFeature();
  // A cell of the flat part stands in the outer mould line's list, which no mode asks for.
  const QRVListPtrQRVCell marker = {flat->GetAllCells(1)[1]};
  bend->SetOML(QRVFlatView, marker);

  bend->SetComputeCCMode(false, false, false, true);
  EXPECT_EQ(bend->GenerateCC(feature, flat), S_OK);
  QRVListPtrQRVCell clb, oml, iml, oml2;
  bend->GetCLB(QRVFlatView, clb);
  bend->GetOML(QRVFlatView, oml);
  bend->GetIML(QRVFlatView, iml);
  bend->GetOML2(QRVFlatView, oml2);
  ASSERT_EQ(clb.Size(), 1);
  EXPECT_NEAR(clb[1]->GetBoundingBox().GetLow().GetX(), 103.770720, Tol);
  EXPECT_EQ(oml.Size(), 1);
  EXPECT_EQ(oml[1], marker[1]) << "a curve not asked for keeps its list";
  EXPECT_TRUE(iml.IsEmpty());
  EXPECT_TRUE(oml2.IsEmpty());

  // A second outer mould line that cannot be built empties its list and makes the answer, after the
  // centre line of bend was built.
  bend->SetOML2(QRVFlatView, marker);
  bend->SetComputeCCMode(false, true, false, true);
  bend->SetAngle(Pi);
  EXPECT_EQ(bend->GenerateCC(feature, flat), E_FAIL);
  clb.RemoveAll(), oml2.RemoveAll();
  bend->GetCLB(QRVFlatView, clb);
  bend->GetOML2(QRVFlatView, oml2);
  EXPECT_EQ(clb.Size(), 1);
  EXPECT_TRUE(oml2.IsEmpty());

  // Nothing asked: nothing changes.
  bend->SetComputeCCMode(false, false, false, false);
  EXPECT_EQ(bend->GenerateCC(feature, flat), S_OK);
  clb.RemoveAll();
  bend->GetCLB(QRVFlatView, clb);
  EXPECT_EQ(clb.Size(), 1);
  EXPECT_EQ(bend->GenerateCC(nullptr, nullptr), E_FAIL);
}

}  // namespace

namespace {

// A flat bend drawn on the flat pattern of the wall with the lines x = 30 and x = 70, each folding by 90
// degrees, the side x = 0 fixed: with the curves switch each bend's centre line of bend lies on its line.
TEST(FlatBendCurves, EachCentreLineOfBendLiesOnItsLine) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var axis = part.Sketch([&](QRVI2DWFFactory& draw) {
    for (const double x : {30.0, 70.0}) draw.CreateLine({x, 0}, {x, 50});
  });
  const QRVISpecObject_var fixed = part.Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({2, 2}); });
  const QRVISpecObject_var feature =
      QRVIZLP_Factory_var(part.Host().Container())->CreateFlatBend(part.Last());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVISmFlatBend_var bend(feature.Get());
  ASSERT_TRUE(bend);
  ASSERT_EQ(bend->SetAxis(axis, 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(fixed), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  ASSERT_EQ(angles.Size(), 2);
  for (const QRVISpecObject_var& angle : angles) QRVIParmAsStored_var(angle.Get())->ValuateStored(90);
  ASSERT_EQ(part.Update(), "");

  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true);
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
            S_OK);
  ASSERT_TRUE(iterator);
  std::vector<double> centres, outers;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    auto* handed = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(handed);
    QRVListPtrQRVCell clb, oml;
    ASSERT_EQ(handed->GetCLB(QRVFlatView, clb), S_OK);
    ASSERT_EQ(handed->GetOML(QRVFlatView, oml), S_OK);
    ASSERT_EQ(clb.Size(), 1);
    ASSERT_EQ(oml.Size(), 1);
    EXPECT_NEAR(LengthOf(clb), 50, Tol);
    const QRVMathBox box = clb[1]->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, Tol);
    centres.push_back(box.GetLow().GetX());
    outers.push_back(oml[1]->GetBoundingBox().GetLow().GetX());
  }
  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false);
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_NEAR(centres[0], 70, Tol) << "the bend of the line x = 70 comes first";
  EXPECT_NEAR(centres[1], 30, Tol);
  // The outer mould line is 6 from the tangent line on the fixed side of each bend.
  EXPECT_NEAR(outers[0], 70 - 7.541440 / 2 + 6, Tol);
  EXPECT_NEAR(outers[1], 30 - 7.541440 / 2 + 6, Tol);
}

}  // namespace

namespace {

// A hem bends the sheet back by a half turn: its measured angle misses pi by rounding, and its mould
// lines, which tan(theta / 2) would send far away, are not built; its centre line of bend is.
TEST(HemCurves, AHemGetsItsCentreLineButNoMouldLines) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .type = 3}));
  ASSERT_EQ(part.Update(), "");
  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true);
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
            S_OK);
  ASSERT_TRUE(iterator);
  QRVIStmTechnologicalProcess* process = iterator->Next();
  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false);
  ASSERT_TRUE(process);
  auto* hem = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
  ASSERT_TRUE(hem);
  EXPECT_NEAR(hem->GetAngle(), Pi, 0.005);
  QRVListPtrQRVCell oml, iml, oml2, clb;
  hem->GetOML(QRVFlatView, oml);
  hem->GetIML(QRVFlatView, iml);
  hem->GetOML2(QRVFlatView, oml2);
  hem->GetCLB(QRVFlatView, clb);
  EXPECT_TRUE(oml.IsEmpty());
  EXPECT_TRUE(iml.IsEmpty());
  EXPECT_TRUE(oml2.IsEmpty());
  ASSERT_EQ(clb.Size(), 1);
  double r1 = 0, r2 = 0;
  hem->GetRadius(r1, r2);
  const double half = (r1 + hem->GetKFactor() * 2) * hem->GetAngle() / 2;
  EXPECT_NEAR(clb[1]->GetBoundingBox().GetLow().GetX(), 100 + half, Tol);
}

}  // namespace

namespace {

// Flanges of leg 30 on both ends of the wall, x = 100 and x = 0, bent up by 90 degrees, taken as one
// flange: its junction is two separate lines, and each gets its own parallel on its own side.
class TwoFlanges : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVBody_var wall;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVListPtrQRVCell foldedTop, foldedBottom, flatTop, flatBottom;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    wall = part.Folded();
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    for (const double side : {1.0, -1.0}) {
      const double at = side > 0 ? 100 : 0;
      foldedBottom.Append(part.FaceAt(QRVFoldedView, {at + side * 6 * s, 25, 6 - 6 * c}));
      foldedBottom.Append(part.FaceAt(QRVFoldedView, {at + side * 6, 25, 20}));
      foldedTop.Append(part.FaceAt(QRVFoldedView, {at + side * 4 * s, 25, 6 - 4 * c}));
      foldedTop.Append(part.FaceAt(QRVFoldedView, {at + side * 4, 25, 20}));
      for (const double z : {0.0, 2.0}) {
        QRVListPtrQRVCell& list = z == 0 ? flatBottom : flatTop;
        list.Append(part.FaceAt(QRVFlatView, {at + side * 3.77, 25, z}));
        list.Append(part.FaceAt(QRVFlatView, {at + side * 20, 25, z}));
      }
    }
    for (const QRVListPtrQRVCell* list : {&foldedTop, &foldedBottom, &flatTop, &flatBottom})
      for (QRVCell* face : *list) ASSERT_TRUE(face);
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }
};

TEST_F(TwoFlanges, TwoSeparateOuterMouldLinesAreOneFlatCurveButNoFoldedOne) {
  QRVWuqFlangeFPCCBuildOperator flat(Factory(), topData, nullptr, part.Flat());
  flat.SetCCToBuild("OML");
  flat.SetFlangeParameters(30, 4, 2, Pi / 2);
  flat.SetFacesOfFlangeResult(flatTop, flatBottom);
  ASSERT_EQ(flat.Run(), 0);
  const Placed placed = PlaceOf(flat.GetResult());
  EXPECT_EQ(placed.wires, 2);
  ASSERT_EQ(placed.edges, 2);
  std::vector<double> xs = {placed.lines[0].x, placed.lines[1].x};
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], -6, Tol) << "each line moves towards its own flange";
  EXPECT_NEAR(xs[1], 106, Tol);

  // The guide: the wall's bottom edge along x = 100.
  QRVListPtrQRVCell edges;
  for (QRVCell* cell : wall->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge->GetPointAt(QRVEdge::Start).DistanceTo({100, 0, 0}) < Tol &&
        edge->GetPointAt(QRVEdge::End).DistanceTo({100, 50, 0}) < Tol)
      edges.Append(edge);
    if (edge->GetPointAt(QRVEdge::End).DistanceTo({100, 0, 0}) < Tol &&
        edge->GetPointAt(QRVEdge::Start).DistanceTo({100, 50, 0}) < Tol)
      edges.Append(edge);
  }
  ASSERT_EQ(edges.Size(), 1);
  QRVBody* guide = Factory()->CreateBody(1, "Unknown");
  QRVTopData quiet(configuration.Get(), nullptr);
  QRVCreateTopCreateDomains(Factory(), guide, edges, nullptr, nullptr, &quiet);
  QRVWuqFlangeFDCCBuildOperator folded(Factory(), topData, wall.Get(), part.Folded());
  folded.SetCCToBuild("OML");
  folded.SetFlangeParameters(30, 4, 2, Pi / 2);
  folded.SetFacesOfFlangeResult(foldedTop, foldedBottom);
  folded.SetGuideBody(guide);
  EXPECT_EQ(folded.Run(), 1) << "a folded curve is one wire";
  EXPECT_EQ(folded.GetResult(), nullptr);
  // Its tangent line on the supports is refused alike, the flat one taken.
  folded.SetCCToBuild("BTLSupp");
  EXPECT_EQ(folded.Run(), 1);
}

}  // namespace

namespace {

TEST_F(Bracket, TheDumpNamesTheBodiesFacesCurveAndValues) {
  auto flat = Flat("OML2");
  auto folded = Folded("IML");
  std::ostringstream flatText, foldedText;
  QRVKBWOutput flatOutput(flatText), foldedOutput(foldedText);
  flat->Dump(flatOutput);
  folded->Dump(foldedOutput);
  const std::string f = flatText.str(), d = foldedText.str();
  for (const std::string& text : {f, d}) {
    EXPECT_NE(text.find("Data related to the KBWReplay : "), std::string::npos);
    EXPECT_NE(text.find("Tag of the Result Support( ResultOut) body of flange : "), std::string::npos);
    EXPECT_NE(text.find("Stored Flange Radius: 4"), std::string::npos);
    EXPECT_NE(text.find("Stored Flange Thickness: 2"), std::string::npos);
  }
  EXPECT_NE(f.find("Type of CC : OML2"), std::string::npos);
  EXPECT_NE(f.find("Stored Flange KFactor( Warning: Value indicates the input set): 0.400515"),
            std::string::npos);
  EXPECT_NE(d.find("Type of CC : IML"), std::string::npos);
  EXPECT_NE(d.find("Tag of the Guide Body    : "), std::string::npos);
  // One line per result face.
  std::size_t lines = 0;
  for (std::size_t at = f.find("Tag: "); at != std::string::npos; at = f.find("Tag: ", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u);
}

}  // namespace

namespace {

// For a technological process the junction counts only where the support's face is one of the input
// faces, and the curves are laid on the extracted skin of the whole flat part.
TEST_F(Bracket, ForAProcessOnlyTheInputFacesMakeTheJunction) {
  QRVFace* wallBottom = part.FaceAt(QRVFlatView, {50, 25, 0});
  QRVFace* wallTop = part.FaceAt(QRVFlatView, {50, 25, 2});
  ASSERT_TRUE(wallBottom && wallTop);
  struct Input {
    const char* what;
    QRVListPtrQRVCell top, bottom;
    int answer;
  };
  const Input inputs[] = {{"the wall", {wallTop}, {wallBottom}, 0},
                          {"only the wall's top", {wallTop}, {}, 1},
                          {"nothing", {}, {}, 1}};
  for (const Input& input : inputs) {
    for (const char* curve : {"BTLSupp", "OML", "CLB"}) {
      auto op = Flat(curve);
      op->SetCCForTechProcess(1);
      op->SetFacesOfFlangeInput(input.top, input.bottom);
      EXPECT_EQ(op->Run(), input.answer) << curve << " with " << input.what;
      if (input.answer) continue;
      const Placed placed = PlaceOf(op->GetResult());
      EXPECT_EQ(placed.edges, 1) << curve;
      EXPECT_NEAR(placed.length, 50, Tol) << curve;
    }
  }
}

}  // namespace

namespace {

// A sharp flange: the bracket without bend radius. Its leg's inner face meets the wall's top face directly
// at (100, 2), a wall face with its linked face, so no flange face of the top lies at the junction there;
// on the bottom its outer face of radius T, without linked face, joins the wall at (100, 0) and the leg at
// (102, 2). The mould lines lie 0 and T from the tangent lines.
class SharpBracket : public Bracket, public testing::WithParamInterface<CurveCase> {
 protected:
  void SetUp() override {
    part.WithRadius(0);
    ASSERT_EQ(part.Update(), "");
    wall = part.Folded();
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
};

TEST_P(SharpBracket, FoldedCurvesFindTheJunctionOfTheWalls) {
  const CurveCase& c = GetParam();
  const double s = std::sin(Pi / 4), co = std::cos(Pi / 4);
  const QRVListPtrQRVCell top = {part.FaceAt(QRVFoldedView, {100, 25, 20})};
  const QRVListPtrQRVCell bottom = {part.FaceAt(QRVFoldedView, {100 + 2 * s, 25, 2 - 2 * co}),
                                    part.FaceAt(QRVFoldedView, {102, 25, 20})};
  for (const QRVListPtrQRVCell* faces : {&top, &bottom})
    for (QRVCell* face : *faces) ASSERT_TRUE(face);
  QRVWuqFlangeFDCCBuildOperator op(Factory(), topData, wall.Get(), part.Folded());
  op.SetCCToBuild(c.curve);
  op.SetFlangeParameters(30, 0, 2, Pi / 2);
  op.SetFacesOfFlangeResult(top, bottom);
  op.SetGuideBody(Guide());
  op.SetFlangeModes(std::string(c.name).ends_with("Exchanged") ? 1 : 0, 0, 0);
  ASSERT_EQ(op.Run(), 0);
  const Placed placed = PlaceOf(op.GetResult());
  EXPECT_EQ(placed.wires, 1);
  ASSERT_EQ(placed.edges, 1);
  EXPECT_NEAR(placed.length, 50, Tol);
  EXPECT_NEAR(placed.lines[0].x, c.x, Tol);
  EXPECT_NEAR(placed.lines[0].z, c.z, Tol);
}

INSTANTIATE_TEST_SUITE_P(Bracket, SharpBracket,
                         testing::Values(CurveCase{"TangentOnSupport", "BTLSupp", 100, 0},
                                         CurveCase{"TangentOnFlange", "BTLFeat", 102, 2},
                                         CurveCase{"Outer", "OML", 102, 0},
                                         // Without radius the inner mould lines are the junctions.
                                         CurveCase{"Inner", "IML", 100, 2},
                                         CurveCase{"InnerExchanged", "IML", 100, 0}),
                         QRVParamName());

// Bent the other way, the leg's bottom face is the wall that meets the support's bottom directly: the
// flange-side tangent line is then the junction itself, not the far end of the leg.
TEST_F(Bracket, ASharpFlangeBentDownHasItsTangentLinesAtTheWall) {
  SheetPart down = Plate({100, 50, 2});
  down.WithRadius(0);
  ASSERT_EQ(down.Update(), "");
  ASSERT_TRUE(down.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90, .side = -1}));
  ASSERT_EQ(down.Update(), "");
  const QRVListPtrQRVCell top = {
      down.FaceAt(QRVFoldedView, {100 + 2 * std::sin(Pi / 4), 25, 2 * std::cos(Pi / 4)}),
      down.FaceAt(QRVFoldedView, {102, 25, -20})};
  const QRVListPtrQRVCell bottom = {down.FaceAt(QRVFoldedView, {100, 25, -20})};
  for (const QRVListPtrQRVCell* faces : {&top, &bottom})
    for (QRVCell* face : *faces) ASSERT_TRUE(face);
  for (const char* curve : {"BTLSupp", "BTLFeat"}) {
    QRVWuqFlangeFDCCBuildOperator op(down.Folded()->GetFactory(), topData, nullptr, down.Folded());
    op.SetCCToBuild(curve);
    op.SetFlangeParameters(30, 0, 2, Pi / 2);
    op.SetFacesOfFlangeResult(top, bottom);
    ASSERT_EQ(op.Run(), 0) << curve;
    const Placed placed = PlaceOf(op.GetResult());
    ASSERT_EQ(placed.edges, 1) << curve;
    EXPECT_NEAR(placed.length, 50, Tol) << curve;
    EXPECT_NEAR(placed.lines[0].x, 100, Tol) << curve;
    EXPECT_NEAR(placed.lines[0].z, 0, Tol) << curve;
  }
}

}  // namespace

namespace {

// A wall whose edge x = 100 is split at (100, 25), with a flange on its half y = 25..50 only. Taken as the
// flange faces, the wall's flat bottom meets the bend along that half, and the junction starts at
// (100, 25), where the wall's only other edge runs on along it. From level 337 the direction of the
// parallels is looked for again further round the wall's face, at (100, 0), and they lie on the wall's
// side; at an older level the direction along the junction leaves them on the side of the bend.
TEST(SplitEdge, FromLevel337AParallelTurnsTowardsTheFacesFurtherRound) {
  SheetPart part(
      2, [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 25}, {100, 50}, {0, 50}}); });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 37, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const QRVListPtrQRVCell top = {part.FaceAt(QRVFlatView, {50, 25, 2})};
  const QRVListPtrQRVCell bottom = {part.FaceAt(QRVFlatView, {50, 25, 0})};
  struct Case {
    short level;
    const char* curve;
    double x;
  };
  const double half = (4 + 0.400515 * 2) * Pi / 4;
  for (const Case& c : {Case{QRVZLPSoftwareModification::NewestLevel, "OML", 94}, Case{337, "OML", 94},
                        Case{336, "OML", 106}, Case{337, "CLB", 100 - half}, Case{336, "CLB", 100 + half}}) {
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    QRVWuqFlangeFPCCBuildOperator op(part.Flat()->GetFactory(), topData, nullptr, part.Flat());
    op.SetCCToBuild(c.curve);
    op.SetFlangeParameters(30, 4, 2, Pi / 2);
    op.SetFacesOfFlangeResult(top, bottom);
    op.SetKFactor(0.400515);
    ASSERT_EQ(op.Run(), 0) << c.curve << " at level " << c.level;
    const Placed placed = PlaceOf(op.GetResult());
    ASSERT_EQ(placed.edges, 1);
    EXPECT_NEAR(placed.length, 25, Tol);
    EXPECT_NEAR(placed.lines[0].x, c.x, Tol) << c.curve << " at level " << c.level;
    EXPECT_NEAR(placed.lines[0].z, 0, Tol);
  }
}

}  // namespace
