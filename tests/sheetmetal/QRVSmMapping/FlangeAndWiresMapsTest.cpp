// The foreign maps of flanges and of bend edges on a bent plate (t = 2, R = 4, K = 0.4, 90 degrees at
// x = 40): a point or a wire on a bend edge keeps its fraction of the edge's length in the other view, a
// wire across the bend's skin goes to the flat pattern through the flange's reference geometry and comes
// back, and the data of both survives its stream while a record it cannot hold fails the load, also inside
// an operator's replay record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapManager.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmMapFlangeOperator.h"
#include "QRVSmMapWiresData.h"
#include "QRVSmMapWiresOperator.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopUnFoldedAeroOperator.h"
#include "QRVUnFoldedAeroArrayUtilities.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double FoldedEdge = 6 * HalfPi;  // the bend's side edge on the outer skin, radius R + t
constexpr double FlatEdge = 4.8 * HalfPi;  // its flat image, (R + K t) times the angle

QRVBody* WireOf(QRVGeoFactory& factory, QRVEdge& edge) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  wire->AddCell(edge, 1);
  body->AddDomain(*wire);
  return body;
}

QRVBody* PointBody(QRVGeoFactory& factory, const QRVMathPoint& point) {
  QRVBody* body = factory.CreateBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*body->CreateVertex(point));
  body->AddDomain(*domain);
  return body;
}

// The edge of the body on the side y = 0 of the bottom skin whose length is that one.
QRVEdge* SideEdge(const QRVBody& body, double length) {
  for (QRVCell* cell : body.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start), end = edge->GetPointAt(QRVEdge::End);
    if (std::abs(edge->GetLength() - length) < 1e-6 && std::abs(start.GetY()) < 1e-9 &&
        std::abs(end.GetY()) < 1e-9 && std::min(start.GetZ(), end.GetZ()) < 1e-9)
      return edge;
  }
  return nullptr;
}

// The straight edge of the face along y at x = 40, z = 0, where the bend leaves the fixed wall.
QRVEdge* TangentLine(const QRVFace& face) {
  for (QRVCell* cell : face.GetAllCells(1))
    if (const QRVMathPoint at = cell->GetOwnPoint();
        std::abs(at.GetX() - 40) < 1e-9 && std::abs(at.GetZ()) < 1e-9)
      return static_cast<QRVEdge*>(cell);
  return nullptr;
}

QRVMathPoint OnOuterSkin(double angle, double y) {
  return {40 + 6 * std::sin(angle), y, 6 - 6 * std::cos(angle)};
}

class ForeignMaps : public testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
    part.Update();
    factory = part.Flat()->GetFactory();
  }

  // Runs the map over the body towards the target, as the mapping's core does.
  QRVBody* Carry(QRVIMapTransformation* map, QRVBody* body, QRVMapTransformationMode mode, QRVBody* target) {
    QRVKBWJournalList journal(configuration);
    QRVTopData topData(configuration, &journal);
    const auto op = QRVCreateMapOperator(factory, &topData, body);
    op->SetObjectTransformation(body, map);
    op->SetApplyMode(mode);
    op->SetTargetOfPoseSur(target, 1);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }

  // The flange data of the bend's outer skin: the cylinder and the flat bend zone, from their common line
  // with the fixed wall.
  QRVSmMapFlangeData* BendData() {
    QRVFace* folded = part.FaceAt("MfDefault3DView", OnOuterSkin(HalfPi / 2, 25));
    QRVFace* flat = part.FaceAt("MfUnfoldedView", {40 + FlatEdge / 2, 25, 0});
    EXPECT_TRUE(folded && flat);
    QRVBody *foldedSkin = nullptr, *flatSkin = nullptr;
    QRVSmBody(part.Folded(), configuration).GetMinimalSkin({folded}, foldedSkin);
    QRVSmBody(part.Flat(), configuration).GetMinimalSkin({flat}, flatSkin);
    auto* data = new QRVSmMapFlangeData(factory);
    data->SetRefCurves(WireOf(*factory, *TangentLine(*folded)), WireOf(*factory, *TangentLine(*flat)));
    data->SetRefSurfaces(foldedSkin, flatSkin);
    return data;
  }

  QRVSmMapWiresData* EdgeData() {
    QRVEdge* folded = SideEdge(*part.Folded(), FoldedEdge);
    QRVEdge* flat = SideEdge(*part.Flat(), FlatEdge);
    EXPECT_TRUE(folded && flat);
    auto* data = new QRVSmMapWiresData(factory);
    data->SetRefCurves(WireOf(*factory, *folded), WireOf(*factory, *flat));
    // Both run the same way when both start on the fixed wall's side.
    const bool foldedFromWall = folded->GetPointAt(QRVEdge::Start).GetZ() < 1e-9;
    const bool flatFromWall = flat->GetPointAt(QRVEdge::Start).GetX() < 40 + 1e-9;
    data->SetRelativeCurveOrientation(foldedFromWall == flatFromWall ? 1 : -1);
    return data;
  }

  SheetPart part = Plate({100, 50, 2});
  QRVGeoFactory* factory = nullptr;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
};

TEST_F(ForeignMaps, PointsAndWiresOnABendEdgeKeepTheirFractionOfItsLength) {
  QRVSmMapWiresData* data = EdgeData();
  const QRVIMapForeign_var map = QRVCreateMapContainer(factory)->CreateForeignMap(data);
  const auto folded = [](double fraction) { return OnOuterSkin(fraction * HalfPi, 0); };
  const auto flat = [](double fraction) { return QRVMathPoint(40 + fraction * FlatEdge, 0, 0); };

  QRVBody* image = Carry(map, PointBody(*factory, folded(0.3)), FoldToUnfold, part.Flat());
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetCellCount(0), 1);
  EXPECT_NEAR(image->GetAllCells(0)[1]->GetOwnPoint().DistanceTo(flat(0.3)), 0, 1e-3);
  QRVBody* back = Carry(map, image, UnfoldToFold, part.Folded());
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(back->GetAllCells(0)[1]->GetOwnPoint().DistanceTo(folded(0.3)), 0, 1e-3);

  // A piece of the folded edge, from 20 % to 60 % of it, becomes that piece of the flat edge, both ways.
  QRVEdge* edge = SideEdge(*part.Folded(), FoldedEdge);
  QRVCrvParam from, to;
  from.SetParam(0.2, edge->GetParamRange());
  to.SetParam(0.6, edge->GetParamRange());
  QRVTopData quiet(nullptr, nullptr);
  const QRVCrvLimits piece(from, to);
  const std::unique_ptr<QRVEdgeOperator> cut(
      QRVPGMCreateEdgeOperator(factory, &quiet, edge->GetEdgeCurve()->GetCurve(), &piece));
  cut->Run();
  QRVBody* wireImage = Carry(map, cut->GetResult(), FoldToUnfold, part.Flat());
  ASSERT_NE(wireImage, nullptr);
  ASSERT_EQ(wireImage->GetCellCount(1), 1);
  EXPECT_NEAR(static_cast<QRVEdge*>(wireImage->GetAllCells(1)[1])->GetLength(), 0.4 * FlatEdge, 1e-6);
  QRVBody* wireBack = Carry(map, wireImage, UnfoldToFold, part.Folded());
  ASSERT_NE(wireBack, nullptr);
  EXPECT_NEAR(static_cast<QRVEdge*>(wireBack->GetAllCells(1)[1])->GetLength(), 0.4 * FoldedEdge, 1e-6);
}

// A vertex run alone through the wires operator leaves a trace of the parameters it was found at and
// went to, and the journal of the run, in the modeler's output before the journal joins the caller's.
TEST_F(ForeignMaps, TheWiresOperatorTracesItsParametersAndItsJournal) {
  const std::unique_ptr<QRVSmMapWiresData> data(EdgeData());
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  const std::unique_ptr<QRVSmMapWiresOperator> op(
      static_cast<QRVSmMapWiresOperator*>(data->CreateMapOperator(factory, &topData, FoldToUnfold)));
  QRVBody* point = PointBody(*factory, OnOuterSkin(0.3 * HalfPi, 0));
  op->SetInputBody(point);
  op->AddInputBody(point);
  std::ostringstream text;
  QRVKBWOutput::SetOut(&text);
  const int answer = op->Run();
  QRVKBWOutput::SetOut(nullptr);
  ASSERT_EQ(answer, 0);
  QRVBody* image = op->GetResult();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetCellCount(0), 1);
  const std::string dump = text.str();

  // Each parameter, evaluated on its curve, gives the point it stands for.
  const auto traced = [&](const std::string& label) {
    const std::size_t at = dump.find(label);
    EXPECT_NE(at, std::string::npos) << label << " missing from:\n" << dump;
    return at == std::string::npos ? 0.0 : std::stod(dump.substr(at + label.size()));
  };
  const double input = traced("QRVSmMapWiresOperator::TransformVertex Input CrvParam : ");
  const double output = traced("QRVSmMapWiresOperator::TransformVertex Output CrvParam : ");
  QRVEdge* folded = SideEdge(*part.Folded(), FoldedEdge);
  QRVEdge* flat = SideEdge(*part.Flat(), FlatEdge);
  EXPECT_NEAR(folded->GetEdgeCurve()->GetCurve()->Eval(input).DistanceTo(OnOuterSkin(0.3 * HalfPi, 0)), 0,
              1e-6);
  EXPECT_NEAR(flat->GetEdgeCurve()->GetCurve()->Eval(output).DistanceTo({40 + 0.3 * FlatEdge, 0, 0}), 0,
              1e-3);
  EXPECT_LT(dump.find("Input CrvParam"), dump.find("Output CrvParam"));

  // The journal's one order, the vertex to its image, after the parameters; the caller's journal has it.
  const std::string order = "23 ( " + std::to_string(point->GetAllCells(0)[1]->GetPersistentTag()) +
                            " ) -> ( " + std::to_string(image->GetAllCells(0)[1]->GetPersistentTag()) + " )";
  EXPECT_NE(dump.find(order, dump.find("Output CrvParam")), std::string::npos) << dump;
  QRVListPtrQRVGeometry images;
  journal.FindLasts(point->GetAllCells(0)[1], images);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], image->GetAllCells(0)[1]);
}

// Straight reference curves: the folded one of length 10 on y = 0, the flat one of length 12 on y = 5. A
// point a quarter along the folded curve goes a quarter along the flat one from its start when both run the
// same way, and from its end otherwise, an undetermined orientation counting as opposite. A piece of the
// folded curve keeps its start at the image of its start, whichever way its image runs on the flat curve.
TEST_F(ForeignMaps, TheWiresOperatorCountsFromTheFlatEndUnlessBothCurvesRunTheSameWay) {
  QRVGeoFactory_var own = QRVMake<QRVGeoFactory>();
  QRVSmMapWiresData data(own.Get());
  data.SetRefCurves(Polyline(*own, {{0, 0, 0}, {10, 0, 0}}), Polyline(*own, {{0, 5, 0}, {12, 5, 0}}));
  const auto run = [&](short orientation, QRVBody* input) {
    data.SetRelativeCurveOrientation(orientation);
    QRVKBWJournalList journal(configuration);
    QRVTopData topData(configuration, &journal);
    std::unique_ptr<QRVMapOperator> op(data.CreateMapOperator(own.Get(), &topData, FoldToUnfold));
    op->SetInputBody(input);
    op->AddInputBody(input);
    op->Run();
    return std::pair(op->GetResult(), std::move(op));
  };
  const struct {
    short orientation;
    double x;
    const char* dumped;
  } rows[] = {{1, 3, "Positive"}, {-1, 9, "Negative"}, {2, 9, "Unknown"}};
  for (const auto& [orientation, x, dumped] : rows) {
    data.SetRelativeCurveOrientation(orientation);
    std::ostringstream text;
    QRVKBWOutput dump(text);
    data.Dump(dump);
    EXPECT_NE(text.str().find(std::string(" Relative Orientation : ") + dumped), std::string::npos)
        << text.str();
    QRVBody* point = PointBody(*own, {2.5, 0, 0});
    const auto [image, op] = run(orientation, point);
    ASSERT_NE(image, nullptr) << orientation;
    ASSERT_EQ(image->GetCellCount(0), 1);
    EXPECT_NEAR(image->GetAllCells(0)[1]->GetOwnPoint().DistanceTo({x, 5, 0}), 0, 1e-9) << orientation;

    // The piece from 2.5 to 5 becomes the piece from x to the image of 5, running from the image of its
    // start.
    QRVBody* piece = Polyline(*own, {{2.5, 0, 0}, {5, 0, 0}});
    const auto [wire, wireOp] = run(orientation, piece);
    ASSERT_NE(wire, nullptr) << orientation;
    ASSERT_EQ(wire->GetDomainCount(), 1);
    auto* domain = dynamic_cast<QRVWire*>(wire->GetDomain(1));
    ASSERT_NE(domain, nullptr);
    QRVVertex *start = nullptr, *end = nullptr;
    domain->GetExtremities(start, end);
    ASSERT_TRUE(start && end);
    EXPECT_NEAR(start->GetOwnPoint().DistanceTo({x, 5, 0}), 0, 1e-9) << orientation;
    EXPECT_NEAR(end->GetOwnPoint().DistanceTo({6, 5, 0}), 0, 1e-9) << orientation;
  }

  // A body of two domains, a face, and an operator without data map nothing.
  QRVBody* twoPoints = PointBody(*own, {2.5, 0, 0});
  QRVDomain* second = twoPoints->CreateDomain(0);
  second->AddCell(*twoPoints->CreateVertex({5, 0, 0}));
  twoPoints->AddDomain(*second);
  EXPECT_EQ(run(1, twoPoints).first, nullptr);
  QRVTopData quiet(configuration, nullptr);
  const QRVSurLimits limits(0, 10, 0, 10);
  const std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(own.Get(), &quiet, own->CreatePlane(QRVMathPlane()), &limits));
  skin->Run();
  ASSERT_NE(skin->GetResult(), nullptr);
  EXPECT_EQ(run(1, skin->GetResult()).first, nullptr);
  QRVTopData topData(configuration, nullptr);
  QRVSmMapWiresOperator bare(own.Get(), &topData);
  QRVBody* point = PointBody(*own, {2.5, 0, 0});
  bare.SetInputBody(point);
  bare.AddInputBody(point);
  EXPECT_LT(bare.Run(), 0);
  EXPECT_EQ(bare.GetResult(), nullptr);
  std::ostringstream text;
  QRVKBWOutput dump(text);
  bare.Dump(dump);
  EXPECT_NE(text.str().find(" Internal data NULL!"), std::string::npos) << text.str();
}

// On the outer skin the width from the tangent line is the arc length, so a ruling of the cylinder at the
// angle a lands at x = 40 + 6 a on the flat pattern.
TEST_F(ForeignMaps, AWireOnTheBendGoesFlatThroughTheFlangeAndComesBack) {
  QRVSmMapFlangeData* data = BendData();
  const QRVIMapForeign_var map = QRVCreateMapContainer(factory)->CreateForeignMap(data);
  const double angle = 0.4;
  QRVBody* ruling = Polyline(*factory, {OnOuterSkin(angle, 10), OnOuterSkin(angle, 30)});
  QRVBody* image = Carry(map, ruling, FoldToUnfold, part.Flat());
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetDomainCount(), 1);
  for (QRVCell* vertex : image->GetAllCells(0)) {
    const QRVMathPoint at = vertex->GetOwnPoint();
    EXPECT_NEAR(at.GetX(), 40 + 6 * angle, 1e-3);
    EXPECT_NEAR(at.GetZ(), 0, 1e-6);
  }
  QRVBody* back = Carry(map, image, UnfoldToFold, part.Folded());
  ASSERT_NE(back, nullptr);
  QRVList<QRVCell*> ends = back->GetAllCells(0);
  ASSERT_EQ(ends.Size(), 2);
  EXPECT_NEAR(ends[1]->GetOwnPoint().DistanceTo(OnOuterSkin(angle, 10)), 0, 1e-3);
  EXPECT_NEAR(ends[2]->GetOwnPoint().DistanceTo(OnOuterSkin(angle, 30)), 0, 1e-3);
}

// Written inline with its map and read with the part's factory as the stream's container, the data finds
// its bodies again and maps as before.
TEST_F(ForeignMaps, DataOfBothMapsSurvivesItsStream) {
  const QRVIMapFactory_var maps = QRVCreateMapContainer(factory);
  QRVSmMapFlangeData* flange = BendData();
  flange->SetTransfoVectors({0, 0, 2}, {1, 0, 0});
  flange->SetCompensation(1, {5, 7}, {0, 1});
  for (const QRVIMapForeign_var& map : {QRVIMapForeign_var(maps->CreateForeignMap(flange)),
                                        QRVIMapForeign_var(maps->CreateForeignMap(EdgeData()))}) {
    QRVKBWStream stream;
    ASSERT_EQ(QRVMapTopTools::Stream(stream, map), S_OK);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory);
    const QRVIMapForeign_var read = QRVMapTopTools::Unstream(reader, maps);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetMapTypeName(), map->GetMapTypeName());
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
    EXPECT_EQ(read->GetForeignData()->GetLinks(), map->GetForeignData()->GetLinks());
  }
  const QRVIMapForeign_var again = maps->CreateForeignMap(BendData());
  QRVKBWStream stream;
  QRVMapTopTools::Stream(stream, again);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory);
  const QRVIMapForeign_var read = QRVMapTopTools::Unstream(reader, maps);
  auto* data = dynamic_cast<QRVSmMapFlangeData*>(read->GetForeignData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetVersion(), QRVSmMapFlangeData::CurrentVersion);
  EXPECT_EQ(data->GetG1Check(), 1);
  EXPECT_EQ(data->HasSpnCurves(), 0);  // the curves stood in the spines' places
  QRVBody* image = Carry(read, Polyline(*factory, {OnOuterSkin(0.4, 10), OnOuterSkin(0.4, 30)}), FoldToUnfold,
                         part.Flat());
  ASSERT_NE(image, nullptr);
  EXPECT_NEAR(image->GetAllCells(0)[1]->GetOwnPoint().GetX(), 40 + 6 * 0.4, 1e-3);
}

// The flange record: version, reserved word, G1 check, compensation type, value count, parameter count,
// vector flag, six tags, then the values. A version it does not know, or a count the record cannot hold,
// fails the load.
TEST_F(ForeignMaps, AFlangeRecordItCannotHoldFailsTheLoad) {
  const QRVIMapFactory_var maps = QRVCreateMapContainer(factory);
  QRVSmMapFlangeData* data = BendData();
  data->SetCompensation(1, {5, 7}, {0, 1});
  const QRVIMapForeign_var map = maps->CreateForeignMap(data);
  QRVKBWStream stream;
  QRVMapTopTools::Stream(stream, map);
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const std::size_t record = bytes.size() - (2 + 2 + 5 * 4 + 6 * 4 + 4 * 8);
  const struct {
    std::size_t at;
    std::vector<std::uint8_t> value;
  } faults[] = {{record, {4, 0}},                              // version 4
                {record + 4 + 8, {0xff, 0xff, 0, 0}},          // 65535 values
                {record + 4 + 12, {0xfe, 0xff, 0xff, 0xff}}};  // -2 parameters
  for (const auto& [at, value] : faults) {
    std::vector<std::uint8_t> broken = bytes;
    std::copy(value.begin(), value.end(), broken.begin() + static_cast<std::ptrdiff_t>(at));
    QRVKBWStream reader(broken);
    reader.SetAssociatedContainer(factory);
    EXPECT_THROW(QRVMapTopTools::Unstream(reader, maps), QRVException) << at;
  }
}

// A flange operator without an input body, and one of a map object without data, fail with their keys.
TEST_F(ForeignMaps, FlangeOperatorFailuresNameTheirCause) {
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVSmMapFlangeOperator noBody(factory, &topData);
  try {
    noBody.Run();
    ADD_FAILURE() << "no failure";
  } catch (const QRVException& e) {
    EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVSmMapFlangeOperatorError_ERR_0002");
  }
  QRVSmMapFlangeOperator noData(factory, &topData);
  noData.SetInputBody(PointBody(*factory, OnOuterSkin(0.4, 20)));
  noData.SetContainerOfSuportingCell(part.Folded());
  noData.SetTargetOfPoseSur(part.Flat(), 1);
  try {
    noData.Run();
    ADD_FAILURE() << "no failure";
  } catch (const QRVException& e) {
    EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVSmMapFlangeOperatorError_ERR_0003");
  }
  EXPECT_EQ(noData.GetResult(), nullptr);
}

// A copy moved by a quarter turn about z: the flat side (with the first vector) moves unless only the
// folded side is asked for, the folded side (with the second vector) unless only the flat side is; the
// copy never asks for a G1 check.
TEST_F(ForeignMaps, AFlangeCopyMovesTheSidesItsOptionsName) {
  const QRVMathTransformation quarter(HalfPi, QRVMathLine(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 1)));
  const QRVMathVector x(1, 0, 0), turned(0, 1, 0);
  const struct {
    int options;
    QRVMathVector first, second;
  } cases[] = {{0x100, x, turned}, {0x200, turned, x}, {0x180, x, x}, {0x40, turned, turned}};
  for (const auto& [options, first, second] : cases) {
    QRVSmMapFlangeData* data = BendData();
    data->SetTransfoVectors({2, 0, 0}, {3, 0, 0});
    const QRVIMapForeign_var map = QRVCreateMapContainer(factory)->CreateForeignMap(data);
    QRVMapManager manager(factory, nullptr);
    manager.SetOptions(options);
    const QRVIMapForeign_var clone = manager.CreateClone(map, quarter);
    ASSERT_TRUE(clone) << options;
    auto* copy = dynamic_cast<QRVSmMapFlangeData*>(clone->GetForeignData());
    ASSERT_NE(copy, nullptr);
    QRVMathVector movedFirst, movedSecond;
    copy->GetTransfoVectors(movedFirst, movedSecond);
    EXPECT_NEAR((movedFirst - first).Norm(), 0, 1e-12) << options;
    EXPECT_NEAR((movedSecond - second).Norm(), 0, 1e-12) << options;
    EXPECT_EQ(copy->GetG1Check(), 0);
    EXPECT_FALSE(copy->IsEqual(copy));
  }
}

// The points sampled along a reference curve ride on its domain and go with its copy; a curve without
// them gives a copy without them.
TEST_F(ForeignMaps, AFlangeCopyCarriesThePointArraysOfItsReferenceCurves) {
  QRVSmMapFlangeData* data = BendData();
  QRVBody *folded = nullptr, *flat = nullptr;
  data->GetRefCurves(folded, flat);
  ASSERT_TRUE(folded && flat);
  QRVMathSetOfPointsND sampled(3);
  for (const double x : {0.0, 5.0, 10.0}) {
    const double point[] = {x, 1, 2};
    sampled.AddPoint(point);
  }
  ASSERT_EQ(QRVUnFoldedAeroArrayUtilities::CreateArrayAttribute(folded->GetDomain(1), sampled), S_OK);
  const QRVIMapForeign_var map = QRVCreateMapContainer(factory)->CreateForeignMap(data);
  QRVMapManager manager(factory, nullptr);
  const QRVIMapForeign_var clone = manager.CreateClone(map, QRVMathTransformation());
  ASSERT_TRUE(clone);
  QRVBody *foldedCopy = nullptr, *flatCopy = nullptr;
  dynamic_cast<QRVSmMapFlangeData*>(clone->GetForeignData())->GetRefCurves(foldedCopy, flatCopy);
  ASSERT_TRUE(foldedCopy && flatCopy);
  ASSERT_NE(foldedCopy, folded);
  QRVMathSetOfPointsND carried(3);
  ASSERT_EQ(QRVUnFoldedAeroArrayUtilities::GetArrayAttribute(foldedCopy->GetDomain(1), carried), S_OK);
  EXPECT_EQ(carried, sampled);
  EXPECT_EQ(QRVUnFoldedAeroArrayUtilities::GetArrayAttribute(flatCopy->GetDomain(1), carried), E_FAIL);
}

// Handed to the unfolded-aero operator for the way back, the flat side is the source and the vectors come
// as (second, first); read back from it, they find their sides again.
TEST_F(ForeignMaps, TheSenseOfMapOrdersWhatTheFlangeHandsOver) {
  const std::unique_ptr<QRVSmMapFlangeData> data(BendData());
  data->SetTransfoVectors({0, 0, 2}, {1, 0, 0});
  QRVBody *foldedCurve, *flatCurve;
  data->GetRefCurves(foldedCurve, flatCurve);
  QRVTopData topData(configuration, nullptr);
  QRVTopUnFoldedAeroOperator aero(factory, &topData);
  EXPECT_LT(data->WriteTo(&aero), 0);  // no sense yet
  aero.SetSensOfMap(QRVTopUnFoldedAeroOperator::FlatToFolded);
  ASSERT_EQ(data->WriteTo(&aero), S_OK);
  QRVBody *source, *target;
  aero.GetReferenceCurves(source, target);
  EXPECT_EQ(source, flatCurve);
  EXPECT_EQ(target, foldedCurve);
  QRVMathVector first, second;
  ASSERT_EQ(aero.GetVectors(first, second), S_OK);
  EXPECT_NEAR((first - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-12);
  EXPECT_NEAR((second - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-12);

  QRVSmMapFlangeData read(factory);
  ASSERT_EQ(read.ReadFrom(&aero, 0, 0), S_OK);
  QRVBody *readFolded, *readFlat;
  read.GetRefCurves(readFolded, readFlat);
  EXPECT_EQ(readFolded, foldedCurve);
  EXPECT_EQ(readFlat, flatCurve);
  read.GetTransfoVectors(first, second);
  EXPECT_NEAR((first - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-12);
  EXPECT_EQ(read.HasSpnCurves(), 0);
  EXPECT_EQ(read.GetLinks().Size(), 4);
}

// The record of a map operator holds its data's stream after the map inputs and a presence flag. Data that
// its reader cannot take fails the operator's load: wires data that stops after its version, flange data
// of a version that does not exist.
TEST_F(ForeignMaps, RecordedDataThatCannotBeReadFailsTheOperatorsLoad) {
  QRVTopData topData(configuration, nullptr);
  QRVSmMapWiresOperator wires(factory, &topData);
  QRVSmMapFlangeOperator flange(factory, &topData);
  const struct {
    QRVSmForeignMapOperator& op;
    std::vector<std::uint8_t> data;
    const char* key;
  } rows[] = {{wires, {1, 0}, "QRVSystemError_ERR_0100"},
              {flange, {4, 0, 0, 0}, "QRVSmMapFlangeOperatorError_ERR_0007"}};
  for (const auto& [op, data, key] : rows) {
    QRVKBWStream stream;
    op.WriteMapInputs(stream);
    stream.WriteBoolean(true);
    std::vector<std::uint8_t> bytes = stream.GetBytes();
    bytes.insert(bytes.end(), data.begin(), data.end());
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory);
    try {
      op.ReadInput(reader, 1);
      ADD_FAILURE() << key << ": no failure";
    } catch (const QRVException& e) {
      EXPECT_STREQ(e.Error()->GetMsgKey(), key);
    }
  }
}

}  // namespace
