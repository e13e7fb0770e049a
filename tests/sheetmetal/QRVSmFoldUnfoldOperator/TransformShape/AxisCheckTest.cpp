// The check of the output against the bend axis: a split result that holds a face square to the axis (a
// flange on the side edge of the far wall) is named in an "Error : " line with the text of
// "QRVBendoraInputError_ERR_0709", and the check fails. The input check, which tells a face of two edges
// that bound nothing from a true one.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "QRVDomain.h"
#include "QRVKBWOutput.h"
#include "QRVTopMakers.h"
#include "TransformShapeFixture.h"

namespace {

class AxisCheck : public TransformShapeTest {
 protected:
  // A face of the plane through the point with the normal, bounded by the closed polyline.
  QRVBody* PlaneFace(const QRVMathPoint& point, const QRVMathVector& normal,
                     const std::vector<QRVMathPoint>& round) {
    QRVTopData quiet;
    const std::unique_ptr<QRVTopOperator> plane(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane(point, normal))));
    plane->Run();
    std::vector<QRVMathPoint> closed = round;
    closed.push_back(round.front());
    return SkinOnSurfaceOf(*factory, *FacesOf(*plane->GetResult())[0], *Polyline(*factory, closed));
  }

  // The outer skin with a flange of 10 in the plane y = 50 on the far wall's side edge there.
  QRVBody* SkinWithFlange(QRVFace*& flange) {
    QRVEdge* side = EdgeBetween(*sheet.bottom, {-5, 50, 5}, {-5, 50, 35});
    EXPECT_TRUE(side);
    QRVBody* body = factory->CreateBody();
    QRVShell* shell = body->CreateShell();
    for (QRVFace* face : {wall, bendFace, farWall}) shell->AddCell(*face, 1);
    short sense = 1;
    for (QRVLoop* loop : farWall->GetLoops())
      if (loop->Contains(side)) loop->GetCell(loop->Locate(side), &sense);
    QRVVertex* low = side->GetVertex(QRVEdge::Start);
    QRVVertex* high = side->GetVertex(QRVEdge::End);
    if (low->GetMathPoint().GetZ() > high->GetMathPoint().GetZ()) std::swap(low, high);
    QRVVertex* highOut = body->CreateVertex({-15, 50, 35});
    QRVVertex* lowOut = body->CreateVertex({-15, 50, 5});
    auto line = [&](QRVVertex* from, QRVVertex* to) {
      const QRVMathPoint p = from->GetMathPoint(), q = to->GetMathPoint();
      QRVEdge* made = body->CreateEdge();
      made->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
      made->SetVertex(QRVEdge::Start, *from, 0);
      made->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
      return made;
    };
    // The flange runs along the side edge against the far wall's sense.
    QRVLoop* loop = body->CreateLoop();
    const bool upwards = (side->GetVertex(QRVEdge::Start) == low) == (sense < 0);
    QRVVertex* from = upwards ? low : high;
    QRVVertex* to = upwards ? high : low;
    loop->AddCell(*side, static_cast<short>(-sense));
    QRVVertex* toOut = to == high ? highOut : lowOut;
    QRVVertex* fromOut = from == high ? highOut : lowOut;
    loop->AddCell(*line(to, toOut), 1);
    loop->AddCell(*line(toOut, fromOut), 1);
    loop->AddCell(*line(fromOut, from), 1);
    flange = body->CreateFace();
    const QRVMathVector normal = upwards ? QRVMathVector(0, -1, 0) : QRVMathVector(0, 1, 0);
    flange->SetSurface(*factory->CreatePlane(QRVMathPlane({-5, 50, 5}, normal)), 1);
    flange->AddLoop(*loop);
    shell->AddCell(*flange, 1);
    body->AddDomain(*shell);
    return body;
  }
};

TEST_F(AxisCheck, AFlangeSquareToTheAxisInTheSplitResultFailsTheCheckWithItsError) {
  Make();
  QRVFace* flange = nullptr;
  QRVBody* skin = SkinWithFlange(flange);
  ASSERT_TRUE(flange);
  QRVBody* toTransform = Oriented(skin->GetAllCells(2), skin);
  QRVBody* fixSplit =
      PlaneFace({10, 0, 0}, {1, 0, 0}, {{10, -10, -10}, {10, 60, -10}, {10, 60, 10}, {10, -10, 10}});
  QRVBody* moveSplit =
      PlaneFace({0, 0, 20}, {0, 0, 1}, {{-30, -10, 20}, {5, -10, 20}, {5, 60, 20}, {-30, 60, 20}});
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, toTransform,
      nullptr, nullptr, QRVListPtrQRVEdge{CommonEdge(wall, bendFace)},
      QRVListPtrQRVEdge{CommonEdge(bendFace, farWall)}, fixSplit, moveSplit, foldMode, nullptr);
  op.SetThickness(shape.thickness);
  // The split keeps the part between the cuts that holds the bend, flange included; the check reads it.
  op.Run();

  std::ostringstream text;
  QRVKBWOutput output(text);
  EXPECT_EQ(op.CheckOutput(output), 2);
  const std::string dump = text.str();
  EXPECT_NE(dump.find("Error : "), std::string::npos) << dump;
  EXPECT_NE(dump.find("The bend axis crosses a face"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Intersect Faces : 1"), std::string::npos) << dump;
}

// Without a split result or a move wire, the check names no face.
TEST_F(AxisCheck, WithoutASplitTheCheckWritesNoErrorLine) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto op = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*op));
  std::ostringstream text;
  QRVKBWOutput output(text);
  EXPECT_EQ(op->CheckOutput(output), 0);
  EXPECT_EQ(text.str().find("Error : "), std::string::npos);
}

}  // namespace

namespace {

// A face of the plane z = 0 bounded by a loop of two edges: either the two half circles of radius 5
// between (5, 0, 0) and (-5, 0, 0), or the diameter there drawn twice, once each way.
QRVFace* TwoEdgeFace(QRVGeoFactory& factory, QRVShell& shell, QRVBody& body, bool arcs) {
  const QRVMathPoint p(5, 0, 0), q(-5, 0, 0);
  QRVVertex* start = body.CreateVertex(p);
  QRVVertex* end = body.CreateVertex(q);
  auto edge = [&](QRVCurve* curve, QRVVertex* from, double low, QRVVertex* to, double high) {
    QRVEdge* made = body.CreateEdge();
    made->SetEdgeCurve(*factory.CreateEdgeCurve(*curve, {low, high}), 1);
    made->SetVertex(QRVEdge::Start, *from, low);
    made->SetVertex(QRVEdge::End, *to, high);
    return made;
  };
  QRVLoop* loop = body.CreateLoop();
  if (arcs) {
    const QRVMathPlane plane;
    loop->AddCell(*edge(factory.CreateCircle(plane, 5, 0, QRVPI), start, 0, end, QRVPI), 1);
    loop->AddCell(*edge(factory.CreateCircle(plane, 5, QRVPI, 2 * QRVPI), end, QRVPI, start, 2 * QRVPI), 1);
  } else {
    loop->AddCell(*edge(factory.CreateLine(p, q), start, 0, end, 10), 1);
    loop->AddCell(*edge(factory.CreateLine(q, p), end, 0, start, 10), 1);
  }
  QRVFace* face = body.CreateFace();
  face->SetSurface(*factory.CreatePlane(QRVMathPlane()), 1);
  face->AddLoop(*loop);
  shell.AddCell(*face, 1);
  return face;
}

// The input check counts a face bounded by two edges as invalid only when the edges lie on each other:
// two half circles bound a true disc.
TEST_F(TransformShapeTest, TheInputCheckRefusesAFaceOfTwoEdgesOnlyWhenTheyCoincide) {
  Make();
  struct Case {
    bool arcs;
    int diagnostic;
    const char* count;
    const char* verdict;
  };
  for (const Case& c : {Case{true, 0, "Nb InvalidFaces  : 0", "Check : OK"},
                        Case{false, 2, "Nb InvalidFaces  : 1", "Check : KO"}}) {
    SCOPED_TRACE(c.arcs ? "two half circles" : "one diameter drawn twice");
    QRVBody* body = factory->CreateBody();
    QRVShell* shell = body->CreateShell();
    TwoEdgeFace(*factory, *shell, *body, c.arcs);
    body->AddDomain(*shell);
    QRVTopData data(configuration.Get(), nullptr);
    const int mapMode = 0, foldMode = 0;
    QRVSmFoldUnfoldTransformShapeOperator op(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength,
                                             sheet.solid, bendFace, body, nullptr, nullptr, {}, {}, nullptr,
                                             nullptr, foldMode, nullptr);
    std::ostringstream text;
    QRVKBWOutput output(text);
    EXPECT_EQ(op.CheckInput(output), c.diagnostic);
    const std::string dump = text.str();
    EXPECT_NE(dump.find("Check shape Input Body"), std::string::npos) << dump;
    EXPECT_NE(dump.find(c.count), std::string::npos) << dump;
    EXPECT_NE(dump.find(c.verdict), std::string::npos) << dump;
  }
}

}  // namespace
