// The trim by shapes on a plate 100 x 50 x 2 (z = 0 bottom, z = 2 top, typed and linked), with a shapes
// skin of one support beyond its end x = 100: a bottom face on z = 0 and a top face on z = 2 over
// 100 <= x <= 130, oriented as the sheet's skins. The sheet is rebuilt around the shape by joints and
// splits, with no union.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTrimByShapesOperator.h"
#include "QRVTopFill.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "QRVVolume.h"
#include "QRVZLPTrimByShapesOperator.h"
#include "SheetFixtures.h"

namespace {

class TrimByShapes : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet plate = Typed(MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2}));
  Sheet extension = MakeSheet(factory, {.first = 30, .width = 50, .thickness = 2},
                              {QRVMathTransformation(QRVMathVector(100, 0, 0))});
  // A second extension, for shapes of two supports.
  Sheet other;
  QRVFace* bottom = extension.bottomFaces[0];
  QRVFace* top = extension.topFaces[0];
  // The points of the plate's end faces that the shapes are laid on.
  std::vector<QRVMathPoint> laidOn{{100, 25, 1}};

  Sheet Typed(Sheet sheet) {
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
    return sheet;
  }
  // One shell per face, each face with its sign in its skin of the extension; laid on the plate's end.
  // A face of no skin of the extension may stand in for one of them, and is turned the same way.
  QRVBody* Shapes(const std::vector<QRVFace*>& faces, QRVFace* standIn = nullptr,
                  QRVFace* stoodFor = nullptr) {
    QRVBody* body = factory.CreateBody();
    for (QRVFace* face : faces) {
      short sign = 1;
      QRVFace* as = face == standIn ? stoodFor : face;
      for (const Sheet* sheet : {&extension, &other})
        for (QRVBody* skin : {sheet->bottom, sheet->top})
          if (short found = 0; skin && skin->GetDomain(1)->Locate(as, &found)) sign = found;
      if (face != as) {
        const QRVMathPoint point = face->GetOwnPoint();
        const QRVMathVector mine(face->GetOwnNormal(face->GetSurface()->GetParam(point)));
        const QRVMathVector theirs(as->GetOwnNormal(as->GetSurface()->GetParam(point)));
        if (mine * theirs < 0) sign = static_cast<short>(-sign);
      }
      QRVShell* shell = body->CreateShell();
      shell->AddCell(*face, sign);
      body->AddDomain(*shell);
    }
    for (const QRVMathPoint& point : laidOn) {
      QRVFace* end = FaceAt(*plate.solid, point);
      EXPECT_NE(end, nullptr);
      if (end) LayOn(*body, *end, *plate.solid);
    }
    return body;
  }
  std::unique_ptr<QRVZLPTrimByShapesOperator> Trim(QRVBody* shapes, const QRVListPtrQRVFace& tops,
                                                   const QRVListPtrQRVFace& bottoms) {
    return std::unique_ptr<QRVZLPTrimByShapesOperator>(
        QRVCreateTrimByShapesOperator(&factory, topData, 2.0, plate.solid, shapes, tops, bottoms));
  }
  // Runs the trim, which must join: the result is a sound solid of the volume, of the lumps when given.
  static void RunJoined(QRVZLPTrimByShapesOperator& trim, double volume, int lumps, QRVBody*& result) {
    ASSERT_EQ(trim.Run(), 1);
    result = trim.GetResult();
    ASSERT_NE(result, nullptr);
    if (lumps) {
      ASSERT_EQ(result->GetDomainCount(), lumps);
    }
    ExpectSoundSolid(*result, volume);
  }
  // Whether the journal holds a report of the type about the face.
  bool Reported(QRVFace* face, decltype(QRVKBWJournal::Deletion) type) {
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(face, reports);
    bool found = false;
    for (const QRVKBWJournal* report : reports) found = found || report->GetType() == type;
    return found;
  }
  double AreaOf(QRVFace* face) {
    QRVBody* body = factory.CreateBody(0);
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*face, 1);
    body->AddDomain(*shell);
    return QRVBodyArea(*body);
  }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  static QRVFace* LinkOf(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
};

TEST_F(TrimByShapes, JoinsTheShapeToThePlateIntoOneSolid) {
  QRVBody* shapes = Shapes({bottom, top});
  QRVFace* end = FaceAt(*plate.solid, {100, 25, 1});
  const auto trim = Trim(shapes, {top}, {bottom});
  ASSERT_NE(trim, nullptr);
  trim->SetReportTransformation(1);
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10000 + 30 * 50 * 2, 1, result));

  // The plate's end face is gone, with a deletion item.
  EXPECT_FALSE(result->GetAllCells(2).Contains(end));
  EXPECT_TRUE(Reported(end, QRVKBWJournal::Deletion));

  // The shape's faces (or their images) are typed and linked to each other; the plate's keep theirs.
  QRVFace* newBottom = FaceAt(*result, {115, 25, 0});
  QRVFace* newTop = FaceAt(*result, {115, 25, 2});
  ASSERT_NE(newBottom, nullptr);
  ASSERT_NE(newTop, nullptr);
  EXPECT_EQ(TypeOf(newBottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(newTop), QRVSmTopFace);
  EXPECT_EQ(LinkOf(newBottom), newTop);
  QRVFace* plateBottom = FaceAt(*result, {50, 25, 0});
  QRVFace* plateTop = FaceAt(*result, {50, 25, 2});
  EXPECT_EQ(TypeOf(plateBottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(plateTop), QRVSmTopFace);
  EXPECT_EQ(LinkOf(plateBottom), plateTop);
  // The joint is cleaned on a copy: the result shares no face with the shapes body it was given.
  for (QRVCell* face : shapes->GetAllCells(2)) EXPECT_FALSE(result->GetAllCells(2).Contains(face));

  // The free sides of the shape are closed by blend faces of 60, 100 and 60.
  std::vector<double> sides;
  for (QRVFace* face : FacesOf(*result)) {
    QRVMathBox box;
    face->GetBoundingBox(box);
    if (box.GetLow().GetX() > 100 + 1e-6 || std::abs(box.GetHigh().GetX() - 130) < 1e-6)
      if (TypeOf(face) == QRVSmNoFaceType) sides.push_back(AreaOf(face));
  }
  std::sort(sides.begin(), sides.end());
  ASSERT_EQ(sides.size(), 3u);
  EXPECT_NEAR(sides[0], 60, 1e-6);
  EXPECT_NEAR(sides[1], 60, 1e-6);
  EXPECT_NEAR(sides[2], 100, 1e-6);
}

// A tab narrower than the plate, 10 <= y <= 40: the plate's end face is cut around the tab's end and keeps
// its two sides.
TEST_F(TrimByShapes, JoinsANarrowerTabByCuttingThePlatesEndFaceAroundIt) {
  const Sheet tab = MakeSheet(factory, {.first = 30, .width = 30, .thickness = 2},
                              {QRVMathTransformation(QRVMathVector(100, 10, 0))});
  extension = tab;
  QRVBody* shapes = Shapes({tab.bottomFaces[0], tab.topFaces[0]});
  const auto trim = Trim(shapes, {tab.topFaces[0]}, {tab.bottomFaces[0]});
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10000 + 30 * 30 * 2, 1, result));
  for (const double y : {5.0, 45.0}) {
    QRVFace* side = FaceAt(*result, {100, y, 1});
    ASSERT_NE(side, nullptr);
    EXPECT_NEAR(AreaOf(side), 10 * 2, 1e-6) << "the end face keeps what the tab does not cover";
  }
}

// A face of the sheet joined to a joint whose linked face stays as it is: the result takes a copy of that
// linked face, over the same edges, and does not share it with the body to trim. Here the plate's end face
// x = 100, cut around the tab, is linked to its end face x = 0.
TEST_F(TrimByShapes, TheLinkedFaceOfAFaceJoinedToAJointIsCopied) {
  const Sheet tab = MakeSheet(factory, {.first = 30, .width = 30, .thickness = 2},
                              {QRVMathTransformation(QRVMathVector(100, 10, 0))});
  extension = tab;
  QRVFace* far = FaceAt(*plate.solid, {0, 25, 1});
  QRVFace* near = FaceAt(*plate.solid, {100, 25, 1});
  ASSERT_NE(far, nullptr);
  ASSERT_NE(near, nullptr);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(near, far), S_OK);
  QRVBody* shapes = Shapes({tab.bottomFaces[0], tab.topFaces[0]});
  const auto trim = Trim(shapes, {tab.topFaces[0]}, {tab.bottomFaces[0]});
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10000 + 30 * 30 * 2, 0, result));
  QRVFace* copy = FaceAt(*result, {0, 25, 1});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, far);
  EXPECT_EQ(copy->GetSurface(), far->GetSurface());
  EXPECT_TRUE(plate.solid->GetAllCells(2).Contains(far));
  EXPECT_TRUE(Reported(far, QRVKBWJournal::Modification));
}

// The linked faces of faces joined to a joint are copied only while the trim leaves them as they are. Here
// the full-width extension replaces the plate's end face x = 100 and joins its side faces: the side y = 0 is
// linked to the end face x = 0, which stays and is copied, the side y = 50 to the end face x = 100, which
// is gone and has nothing to copy. The face that is gone does not keep the other from its copy.
TEST_F(TrimByShapes, OnlyTheLinkedFacesTheTrimLeavesAreCopied) {
  QRVFace* far = FaceAt(*plate.solid, {0, 25, 1});
  QRVFace* near = FaceAt(*plate.solid, {100, 25, 1});
  QRVFace* front = FaceAt(*plate.solid, {50, 0, 1});
  QRVFace* back = FaceAt(*plate.solid, {50, 50, 1});
  ASSERT_TRUE(far && near && front && back);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(front, far), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(back, near), S_OK);
  QRVBody* shapes = Shapes({bottom, top});
  const auto trim = Trim(shapes, {top}, {bottom});
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10000 + 30 * 50 * 2, 1, result));
  // The end face x = 100 is deleted, and modified into nothing.
  EXPECT_FALSE(result->GetAllCells(2).Contains(near));
  EXPECT_TRUE(Reported(near, QRVKBWJournal::Deletion));
  EXPECT_FALSE(Reported(near, QRVKBWJournal::Modification));
  QRVFace* copy = FaceAt(*result, {0, 25, 1});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, far) << "the result shares the end face x = 0 with the body to trim";
  EXPECT_EQ(copy->GetSurface(), far->GetSurface());
  EXPECT_TRUE(plate.solid->GetAllCells(2).Contains(far));
}

// A lump of the body to trim that no shape touches reaches the result as it is, cells and all.
TEST_F(TrimByShapes, ALumpNoShapeTouchesIsKeptWhole) {
  const Sheet other = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2},
                                {QRVMathTransformation(QRVMathVector(0, 100, 0))});
  const Sheet first = plate;
  plate.solid = Together(factory, first, other).solid;
  QRVBody* shapes = Shapes({bottom, top});
  const auto trim = Trim(shapes, {top}, {bottom});
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 13000 + 10000, 2, result));
  for (QRVCell* face : other.solid->GetAllCells(2)) EXPECT_TRUE(result->GetAllCells(2).Contains(face));
}

// A shape clear of the sheet has closed boundaries, all free: the blend closes them into a joint of its
// own, no face of the sheet is cut, and the result holds the plate as it was beside the shape's solid.
// A shape lying wholly on the sheet has no free edge to blend, and the run fails.
TEST_F(TrimByShapes, AShapeClearOfTheSheetIsClosedOnItsOwnAndOneLyingOnItFails) {
  const struct {
    const char* name;
    double x;
    QRVMathPoint laid;
    bool joins;
  } cases[] = {{"clear", 120, {100, 25, 1}, true}, {"lying on", 10, {50, 25, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    extension = MakeSheet(factory, {.first = 30, .width = 30, .thickness = 2},
                          {QRVMathTransformation(QRVMathVector(c.x, 10, 0))});
    laidOn = {c.laid};
    QRVFace* tabBottom = extension.bottomFaces[0];
    QRVFace* tabTop = extension.topFaces[0];
    QRVBody* shapes = Shapes({tabBottom, tabTop});
    const auto trim = Trim(shapes, {tabTop}, {tabBottom});
    if (!c.joins) {
      EXPECT_EQ(trim->Run(), 0);
      EXPECT_EQ(trim->GetResult(), nullptr);
      continue;
    }
    QRVBody* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10000 + 1800, 2, result));
    for (QRVCell* face : plate.solid->GetAllCells(2)) EXPECT_TRUE(result->GetAllCells(2).Contains(face));
  }
}

TEST_F(TrimByShapes, RefusesListsThatDoNotPairTheShells) {
  const struct {
    const char* name;
    bool secondTopShell;
    bool twoTops;
  } cases[] = {{"lists of different lengths", false, true},
               {"one bottom shell against two tops", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet other = MakeSheet(factory, {.first = 30, .width = 50, .thickness = 2},
                            {QRVMathTransformation(QRVMathVector(100, 60, 0))});
    std::vector<QRVFace*> faces{bottom, top};
    if (c.secondTopShell) faces.push_back(other.topFaces[0]);
    QRVBody* shapes = Shapes(faces);
    QRVListPtrQRVFace tops{top}, bottoms{bottom};
    if (c.twoTops) tops.Append(other.topFaces[0]);
    if (c.secondTopShell) bottoms.Append(nullptr);
    const auto trim = Trim(shapes, tops, bottoms);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->Run(), 0);
    EXPECT_EQ(trim->GetResult(), nullptr);
  }
}

// A top face that is not an offset of its bottom face is re-created at the thickness from it. A top face on
// a plane z = 2 of its own is replaced by a face on the bottom face's offset, which the joint closes on; the
// thickened extension's top face is an offset of its bottom face and stays. Either way the cleaned joint
// gives the result faces of its own, and the support's top face a creation item to its image. At z = 3 the
// blend built on the given top face does not meet the face re-created at z = 2, and the run fails rather
// than hand back an open joint.
TEST_F(TrimByShapes, ATopFaceIsReCreatedAtTheThickness) {
  const struct {
    const char* name;
    double thickness;
    bool ownPlane;
    bool joins;
  } cases[] = {{"own plane", 2.0, true, true}, {"offset", 2.0, false, true}, {"away", 3.0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Sheet thick = MakeSheet(factory, {.first = 30, .width = 50, .thickness = c.thickness},
                                  {QRVMathTransformation(QRVMathVector(100, 0, 0))});
    extension = thick;
    QRVFace* given = thick.topFaces[0];
    if (c.ownPlane) {
      const QRVSurLimits limits(100, 130, 0, 50);
      QRVTopData quiet;
      const std::unique_ptr<QRVFaceOperator> skin(
          QRVCreateTopSkin(&factory, &quiet, factory.CreatePlane({0, 0, 2}, {1, 0, 2}, {0, 1, 2}), &limits));
      skin->Run();
      ASSERT_NE(skin->GetResult(), nullptr);
      given = FaceAt(*skin->GetResult(), {115, 25, 2});
      ASSERT_NE(given, nullptr);
    }
    QRVBody* shapes = Shapes({thick.bottomFaces[0], given}, given, thick.topFaces[0]);
    const auto trim = Trim(shapes, {given}, {thick.bottomFaces[0]});
    if (!c.joins) {
      EXPECT_EQ(trim->Run(), 0);
      EXPECT_EQ(trim->GetResult(), nullptr);
      continue;
    }
    QRVBody* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 13000, 0, result));
    QRVFace* newTop = FaceAt(*result, {115, 25, 2});
    ASSERT_NE(newTop, nullptr);
    EXPECT_NE(newTop, given);
    auto* plane = dynamic_cast<QRVPlane*>(newTop->GetSurface());
    ASSERT_NE(plane, nullptr);
    EXPECT_NEAR(std::abs(plane->GetMathPlane().GetNormal().GetZ()), 1.0, 1e-12);
    EXPECT_NEAR(plane->GetMathPlane().GetOrigin().GetZ(), 2.0, 1e-12);
    EXPECT_EQ(TypeOf(newTop), QRVSmTopFace);
    EXPECT_EQ(LinkOf(newTop), FaceAt(*result, {115, 25, 0}));
    EXPECT_TRUE(Reported(given, QRVKBWJournal::Creation));
  }
}

TEST_F(TrimByShapes, TheFacadeHandsBackItsInputs) {
  QRVBody* shapes = Shapes({bottom, top});
  const auto trim = Trim(shapes, {top}, {bottom});
  EXPECT_EQ(trim->GetBodyToTrim(), plate.solid);
  EXPECT_EQ(trim->GetShapesBody(), shapes);
  QRVListPtrQRVFace tops{bottom}, bottoms;
  trim->GetTopBottomFaces(tops, bottoms);
  EXPECT_EQ(tops, QRVListPtrQRVFace{top});
  EXPECT_EQ(bottoms, QRVListPtrQRVFace{bottom});
  trim->SetPreviewMode(1);
  EXPECT_EQ(trim->GetPreviewMode(), 1);
  EXPECT_EQ(trim->GetReportTransformation(), 0);
}

// The blend that closes the joints, on two parallel wires 2 apart: equal counts go edge by edge, and with
// the profile setting 1 a wire of three edges meets one of two, its points paired by relative arc length.
TEST_F(TrimByShapes, TheBlendJoinsWiresOfDifferentEdgeCountsByArcLength) {
  QRVBody* three = Polyline(factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {40, 0, 0}});
  QRVBody* two = Polyline(factory, {{0, 0, 2}, {20, 0, 2}, {40, 0, 2}});
  {
    const std::unique_ptr<QRVTopBlend> blend(QRVCreateTopBlend(&factory, &topData, three, two));
    EXPECT_THROW(blend->Run(), QRVException) << "edge by edge, the counts must agree";
  }
  const std::unique_ptr<QRVTopBlend> blend(QRVCreateTopBlend(&factory, &topData, three, two));
  blend->SetProfileMode(1, QRVTopBlend::ByArcLength);
  blend->SetProfileMode(2, QRVTopBlend::ByArcLength);
  blend->Run();
  QRVBody* result = blend->GetResult();
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 3u);
  double area = 0;
  for (QRVFace* face : faces) area += AreaOf(face);
  EXPECT_NEAR(area, 80, 1e-6);
  // The two-edge wire is cut at x = 10, where the other has a vertex.
  EXPECT_NE(EdgeBetween(*result, {0, 0, 2}, {10, 0, 2}), nullptr);
  EXPECT_NE(EdgeBetween(*result, {10, 0, 2}, {20, 0, 2}), nullptr);
}

// Recorded and loaded by its exported loader, the operator rebuilds the same solid; a record cut short
// fails to load.
TEST_F(TrimByShapes, ARecordedTrimReplaysToTheSameSolid) {
  QRVBody* shapes = Shapes({bottom, top});
  QRVSmTrimByShapesOperator op(&factory, topData, 2.0, plate.solid, shapes);
  op.Initialized();
  op.SetTopBottomFaces({top}, {bottom});
  op.RequireDefinitionOfInputAndOutputObjects();
  QRVKBWStream written;
  op.WriteInput(written);
  const std::vector<std::uint8_t> bytes = written.GetBytes();
  {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(&factory);
    const std::unique_ptr<QRVSmTrimByShapesOperator> loaded(
        QRVLoadQRVSmTrimByShapesOperator(reader, nullptr, 2));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetShapesBody(), shapes);
    EXPECT_DOUBLE_EQ(loaded->GetThickness(), 2.0);
    QRVListPtrQRVFace tops, bottoms;
    loaded->GetTopBottomFaces(tops, bottoms);
    EXPECT_EQ(tops, QRVListPtrQRVFace{top});
    EXPECT_EQ(bottoms, QRVListPtrQRVFace{bottom});
    ASSERT_EQ(loaded->Run(), 1);
    ExpectSoundSolid(*loaded->GetResult(), 13000);
  }
  QRVKBWStream cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 2));
  cut.SetAssociatedContainer(&factory);
  EXPECT_THROW(QRVLoadQRVSmTrimByShapesOperator(cut, nullptr, 2), QRVException);
}

// The healing of a skin left open: the plate's six faces drawn as planar polygons, its top face an L that
// leaves the corner 70 <= x <= 100, 30 <= y <= 50 open. The chain of the four open edges is closed by one
// fill that replaces the L, the face carrying two of them: the whole top face, exact on z = 2, and the
// healed skin bounds the plate's 10000 again.
class TrimByShapesHealing : public TrimByShapes {
 protected:
  struct Healer : QRVSmTrimByShapesOperator {
    using QRVSmTrimByShapesOperator::CreateFillFace;
    using QRVSmTrimByShapesOperator::CreateNewAssembleBodies;
    using QRVSmTrimByShapesOperator::CreateShell;
    using QRVSmTrimByShapesOperator::CreateSkin;
    using QRVSmTrimByShapesOperator::DeleteLyingOnEdgesList;
    using QRVSmTrimByShapesOperator::GetCuttingEdgeSide;
    using QRVSmTrimByShapesOperator::GetEnlargedFaceLimits;
    using QRVSmTrimByShapesOperator::GetOpenEdges;
    using QRVSmTrimByShapesOperator::HealShell;
    using QRVSmTrimByShapesOperator::QRVSmTrimByShapesOperator;
  };
  Healer healer{&factory, topData, 2.0, plate.solid, nullptr};

  // A planar face bounded by the closed polygon, facing along (b - a) x (c - a).
  QRVBody* Polygon(std::vector<QRVMathPoint> points, const QRVMathPoint& a, const QRVMathPoint& b,
                   const QRVMathPoint& c) {
    points.push_back(points.front());
    QRVTopData quiet;
    QRVBody* face = nullptr;
    EXPECT_EQ(healer.CreateShell(Polyline(factory, points), factory.CreatePlane(a, b, c), QRVBodyFreezeOff,
                                 quiet, &face),
              S_OK);
    return face;
  }
  static QRVBody* SolidOf(QRVGeoFactory& factory, const QRVBody& skin, short sign) {
    QRVBody* solid = factory.CreateBody();
    QRVShell* shell = solid->CreateShell();
    for (QRVDomain* domain : skin.GetDomains())
      for (QRVCell* face : domain->GetCells()) {
        short in = 1;
        domain->Locate(face, &in);
        shell->AddCell(*face, static_cast<short>(in * sign));
      }
    QRVVolume* volume = solid->CreateVolume();
    volume->AddShell(*shell);
    QRVLump* lump = solid->CreateLump();
    lump->AddCell(*volume, 1);
    solid->AddDomain(*lump);
    return solid;
  }
};

TEST_F(TrimByShapesHealing, AHoleBesideOneFaceIsFilledByThatFaceWidened) {
  const QRVListPtrQRVBody faces{
      Polygon({{0, 0, 2}, {100, 0, 2}, {100, 30, 2}, {70, 30, 2}, {70, 50, 2}, {0, 50, 2}}, {0, 0, 2},
              {1, 0, 2}, {0, 1, 2}),
      Polygon({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}),
      Polygon({{0, 0, 0}, {100, 0, 0}, {100, 0, 2}, {0, 0, 2}}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
      Polygon({{0, 50, 0}, {100, 50, 0}, {100, 50, 2}, {70, 50, 2}, {0, 50, 2}}, {0, 50, 0}, {0, 50, 1},
              {1, 50, 0}),
      Polygon({{0, 0, 0}, {0, 50, 0}, {0, 50, 2}, {0, 0, 2}}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}),
      Polygon({{100, 0, 0}, {100, 50, 0}, {100, 50, 2}, {100, 30, 2}, {100, 0, 2}}, {100, 0, 0}, {100, 1, 0},
              {100, 0, 1})};
  for (QRVBody* face : faces) ASSERT_NE(face, nullptr);
  QRVBody* open = nullptr;
  QRVTopData quiet;
  ASSERT_EQ(healer.CreateNewAssembleBodies(faces, quiet, &open), S_OK);
  ASSERT_NE(open, nullptr);
  QRVListPtrQRVCell openEdges, openFaces;
  healer.GetOpenEdges(open, openEdges, openFaces);
  ASSERT_EQ(openEdges.Size(), 4);

  QRVBody* healed = nullptr;
  ASSERT_EQ(healer.HealShell(open, topData, healed), S_OK);
  ASSERT_NE(healed, nullptr);
  healer.GetOpenEdges(healed, openEdges, openFaces);
  EXPECT_TRUE(openEdges.IsEmpty());
  EXPECT_EQ(FacesOf(*healed).size(), 6u);
  QRVFace* top = FaceAt(*healed, {85, 40, 2});
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(AreaOf(top), 5000, 1e-6);
  auto* plane = dynamic_cast<QRVPlane*>(top->GetSurface());
  ASSERT_NE(plane, nullptr);
  EXPECT_NEAR(plane->GetMathPlane().GetOrigin().GetZ(), 2.0, 1e-12);
  QRVBody* solid = SolidOf(factory, *healed, 1);
  if (QRVBodyVolume(*solid) < 0) solid = SolidOf(factory, *healed, -1);
  ExpectSoundSolid(*solid, 10000);
}

// The face a hole is filled from is chosen among the faces of the chain's entries but the last; the last
// entry's face counts only through an earlier entry of its own. The top skin is two faces, A on
// 0 <= x <= 70 cut by the line from (70, 30) to (60, 50) and B on 70 <= x <= 100, 0 <= y <= 30, which leave
// the quadrilateral (70, 30), (100, 30), (100, 50), (60, 50) open. Each of the four faces around it carries
// one open edge: B 30, A 22.4, the end x = 100 20 and the side y = 50 40. With the side's edge last, B,
// the longest before it, is widened over the hole: one face on z = 2 of 900 + 700. The side, standing
// across the hole, would give no fill on the top skin.
TEST_F(TrimByShapesHealing, AHoleIsFilledFromAFaceOfTheChainsEntriesButTheLast) {
  const QRVListPtrQRVBody faces{
      Polygon({{0, 0, 2}, {70, 0, 2}, {70, 30, 2}, {60, 50, 2}, {0, 50, 2}}, {0, 0, 2}, {1, 0, 2}, {0, 1, 2}),
      Polygon({{70, 0, 2}, {100, 0, 2}, {100, 30, 2}, {70, 30, 2}}, {0, 0, 2}, {1, 0, 2}, {0, 1, 2}),
      Polygon({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}),
      Polygon({{0, 0, 0}, {100, 0, 0}, {100, 0, 2}, {70, 0, 2}, {0, 0, 2}}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
      Polygon({{0, 50, 0}, {100, 50, 0}, {100, 50, 2}, {60, 50, 2}, {0, 50, 2}}, {0, 50, 0}, {0, 50, 1},
              {1, 50, 0}),
      Polygon({{0, 0, 0}, {0, 50, 0}, {0, 50, 2}, {0, 0, 2}}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}),
      Polygon({{100, 0, 0}, {100, 50, 0}, {100, 50, 2}, {100, 30, 2}, {100, 0, 2}}, {100, 0, 0}, {100, 1, 0},
              {100, 0, 1})};
  for (QRVBody* face : faces) ASSERT_NE(face, nullptr);
  QRVBody* open = nullptr;
  QRVTopData quiet;
  ASSERT_EQ(healer.CreateNewAssembleBodies(faces, quiet, &open), S_OK);
  ASSERT_NE(open, nullptr);
  QRVListPtrQRVCell openEdges, openFaces;
  healer.GetOpenEdges(open, openEdges, openFaces);
  ASSERT_EQ(openEdges.Size(), 4);
  QRVFace* b = FaceAt(*open, {85, 15, 2});
  const struct {
    QRVMathPoint from, to, on;
  } entries[] = {{{70, 30, 2}, {100, 30, 2}, {85, 15, 2}},
                 {{70, 30, 2}, {60, 50, 2}, {30, 25, 2}},
                 {{100, 30, 2}, {100, 50, 2}, {100, 25, 1}},
                 {{60, 50, 2}, {100, 50, 2}, {50, 50, 1}}};
  QRVListPtrQRVCell chain, chainFaces;
  for (const auto& entry : entries) {
    chain.Append(EdgeBetween(*open, entry.from, entry.to));
    chainFaces.Append(FaceAt(*open, entry.on));
    ASSERT_NE(chain[chain.Size()], nullptr);
    ASSERT_NE(chainFaces[chainFaces.Size()], nullptr);
  }
  QRVFace* replaced = nullptr;
  QRVBody* fill = nullptr;
  ASSERT_EQ(healer.CreateFillFace(open, topData, chain, chainFaces, replaced, fill), S_OK);
  EXPECT_EQ(replaced, b);
  ASSERT_NE(fill, nullptr);
  const std::vector<QRVFace*> made = FacesOf(*fill);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(AreaOf(made[0]), 1600, 1e-6);
  auto* plane = dynamic_cast<QRVPlane*>(made[0]->GetSurface());
  ASSERT_NE(plane, nullptr);
  EXPECT_NEAR(std::abs(plane->GetMathPlane().GetNormal().GetZ()), 1.0, 1e-12);
  EXPECT_NEAR(plane->GetMathPlane().GetOrigin().GetZ(), 2.0, 1e-12);
}

// A plate whose end is pointed: two planes meet at x = 101, z = 1 over its whole width, so the plate holds
// 100 x 50 x 2 and the prism of 1 x 50 beyond x = 100 (10050). A tab 10 <= y <= 40 joined at its root
// x = 100 has straight lateral blend edges from (100, y, 0) to (100, y, 2) that leave the sheet: each blend
// face beside them is rebuilt over the lateral edge laid onto the pointed end, and the result is the union
// of the plate and the tab, with no Boolean: 10050 + 1800 less the 30 of the point inside the tab.
class TrimByShapesOnAPointedEnd : public TrimByShapesHealing {
 protected:
  void SetUp() override {
    QRVBody* profile =
        Polyline(factory, {{0, 0, 0}, {100, 0, 0}, {101, 0, 1}, {100, 0, 2}, {0, 0, 2}, {0, 0, 0}});
    QRVBody* sides = Sweep(factory, profile, {0, 0, 0}, {0, 50, 0});
    ASSERT_NE(sides, nullptr);
    const std::vector<QRVMathPoint> outline{{0, 0, 0}, {100, 0, 0}, {101, 0, 1}, {100, 0, 2}, {0, 0, 2}};
    std::vector<QRVMathPoint> far;
    for (const QRVMathPoint& p : outline) far.emplace_back(p.GetX(), 50, p.GetZ());
    QRVListPtrQRVBody parts{sides, Polygon(outline, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}),
                            Polygon(far, {0, 50, 0}, {1, 50, 0}, {0, 50, 1})};
    for (QRVBody* part : parts) ASSERT_NE(part, nullptr);
    QRVBody* skin = nullptr;
    QRVTopData quiet;
    ASSERT_EQ(healer.CreateNewAssembleBodies(parts, quiet, &skin), S_OK);
    ASSERT_NE(skin, nullptr);
    QRVBody* solid = SolidOf(factory, *skin, 1);
    if (QRVBodyVolume(*solid) < 0) solid = SolidOf(factory, *skin, -1);
    ExpectSoundSolid(*solid, 10050);
    plate.solid = solid;
    plate.bottomFaces = {FaceAt(*solid, {50, 25, 0})};
    plate.topFaces = {FaceAt(*solid, {50, 25, 2})};
    ASSERT_NE(plate.bottomFaces[0], nullptr);
    ASSERT_NE(plate.topFaces[0], nullptr);
    Typed(plate);
    extension = MakeSheet(factory, {.first = 30, .width = 30, .thickness = 2},
                          {QRVMathTransformation(QRVMathVector(100, 10, 0))});
    laidOn = {{100.5, 25, 0.5}, {100.5, 25, 1.5}};
  }
};

TEST_F(TrimByShapesOnAPointedEnd, BlendFacesWhoseLateralEdgesLeaveTheSheetAreRebuiltOntoIt) {
  QRVFace* tabBottom = extension.bottomFaces[0];
  QRVFace* tabTop = extension.topFaces[0];
  QRVBody* shapes = Shapes({tabBottom, tabTop});
  const auto trim = Trim(shapes, {tabTop}, {tabBottom});
  QRVBody* result = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunJoined(*trim, 10050 + 1800 - 30, 1, result));

  // The blend faces beside the plate are the rectangles 30 x 2 less the point's triangle, exact planes.
  for (const double y : {10.0, 40.0}) {
    QRVFace* side = FaceAt(*result, {115, y, 1});
    ASSERT_NE(side, nullptr);
    EXPECT_NEAR(AreaOf(side), 60 - 1, 1e-6);
    EXPECT_NE(dynamic_cast<QRVPlane*>(side->GetSurface()), nullptr);
    EXPECT_NE(EdgeBetween(*result, {100, y, 0}, {101, y, 1}), nullptr);
    EXPECT_NE(EdgeBetween(*result, {101, y, 1}, {100, y, 2}), nullptr);
  }
  // Each face of the point keeps its two pieces beside the tab, 10 wide each, and nothing between them.
  for (const double z : {0.5, 1.5}) {
    const QRVMathPoint onPlane(100.5, 25, z);
    double area = 0;
    int pieces = 0;
    for (QRVFace* face : FacesOf(*result)) {
      const QRVSurface& surface = *face->GetSurface();
      if (surface.EvalPoint(surface.GetParam(onPlane)).DistanceTo(onPlane) > 1e-9) continue;
      area += AreaOf(face);
      ++pieces;
    }
    EXPECT_EQ(pieces, 2);
    EXPECT_NEAR(area, 2 * 10 * std::sqrt(2.0), 1e-6);
  }
}

// A bottom face on a spline surface: its box widened by 5 % each way stays within the surface's limits, and
// across each side it reaches the surface is extended when asked, here the low side of u only. The
// surface is the plane z = 0 as a bilinear spline, u along x over 0 to 100 and v along y over 0 to 50; the
// face covers 0 <= u <= 0.5, 0.25 <= v <= 0.75.
TEST_F(TrimByShapesHealing, ASplineFaceIsExtendedAcrossTheSidesItsWidenedBoxReaches) {
  QRVSplineSurface* spline = factory.CreateSplineSurface(
      {{{0, 0, 0}, {0, 50, 0}}, {{100, 0, 0}, {100, 50, 0}}}, {0, 1}, {2, 2}, {0, 1}, {2, 2}, 1, 1);
  ASSERT_NE(spline, nullptr);
  QRVTopData quiet;
  QRVBody* skin = nullptr;
  ASSERT_EQ(healer.CreateSkin(spline, QRVBodyFreezeOff, QRVSurLimits(0, 0.5, 0.25, 0.75), quiet, &skin),
            S_OK);
  ASSERT_NE(skin, nullptr);
  auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  double lowU, highU, lowV, highV;
  for (const bool extend : {false, true}) {
    SCOPED_TRACE(extend ? "extended" : "kept");
    healer.GetEnlargedFaceLimits(face, extend).GetExtremities(lowU, highU, lowV, highV);
    EXPECT_NEAR(lowU, 0, 1e-9) << "kept within the surface";
    EXPECT_NEAR(highU, 0.525, 1e-9);
    EXPECT_NEAR(lowV, 0.225, 1e-9);
    EXPECT_NEAR(highV, 0.775, 1e-9);
    spline->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    if (extend)
      EXPECT_LT(lowU, -1e-6) << "extended before low u";
    else
      EXPECT_NEAR(lowU, 0, 1e-12);
    EXPECT_NEAR(highU, 1, 1e-12);
    EXPECT_NEAR(lowV, 0, 1e-12);
    EXPECT_NEAR(highV, 1, 1e-12);
  }
  // The extension goes on with the surface: the point before x = 0 is on the plane z = 0.
  const QRVMathPoint before = spline->EvalPoint(QRVSurParam(lowU / 2, 0.5));
  EXPECT_LT(before.GetX(), 0);
  EXPECT_NEAR(before.GetZ(), 0, 1e-9);
}

// A lateral edge takes its side from the lying-on edge at the end vertex they share: its own side when
// they run head to tail through it, the opposite when head to head or tail to tail, 0 when the lateral
// edge does not reach the vertex it should meet there.
TEST_F(TrimByShapesHealing, ALateralEdgeTakesItsSideFromTheLyingOnEdgeItMeets) {
  QRVBody* body = factory.CreateBody();
  QRVVertex* v = body->CreateVertex({0, 0, 0});
  QRVVertex* a = body->CreateVertex({10, 0, 0});
  QRVVertex* b = body->CreateVertex({0, 0, 2});
  QRVVertex* far = body->CreateVertex({0, 10, 0});
  const auto segment = [&](QRVVertex* from, QRVVertex* to) {
    QRVEdge* edge = body->CreateEdge();
    const QRVMathPoint p = from->GetMathPoint(), q = to->GetMathPoint();
    edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
    return edge;
  };
  QRVFace* support = FaceAt(*plate.solid, {50, 25, 0});
  const struct {
    const char* name;
    bool lyingEndsThere, lateralStartsThere;
    int side;
  } cases[] = {{"head to tail", true, true, 1},
               {"tail to head", false, false, 1},
               {"head to head", false, true, -1},
               {"tail to tail", true, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVEdge* lying = c.lyingEndsThere ? segment(a, v) : segment(v, a);
    QRVEdge* lateral = c.lateralStartsThere ? segment(v, b) : segment(b, v);
    QRVListPtrQRVSmLyingOnEdge list{new QRVSmLyingOnEdge(lying, support, 1, nullptr)};
    int side = 9;
    QRVCell* found = nullptr;
    ASSERT_EQ(healer.GetCuttingEdgeSide(lateral, v, v, list, side, found), S_OK);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(found, support);
    // Not at the vertex it meets the lying-on edge at: no side. No lying-on edge at the end: none found.
    ASSERT_EQ(healer.GetCuttingEdgeSide(lateral, v, far, list, side, found), S_OK);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(healer.GetCuttingEdgeSide(lateral, far, v, list, side, found), E_FAIL);
    healer.DeleteLyingOnEdgesList(list);
  }
}

TEST_F(TrimByShapes, WithoutAShapesBodyTheRunFailsWithNoResult) {
  const auto trim = Trim(nullptr, {top}, {bottom});
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetResult(), nullptr);
}

}  // namespace
