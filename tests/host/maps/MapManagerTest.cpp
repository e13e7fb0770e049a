// Moving bodies and maps: the manager's options, the rigid moves of the top tools, induced motions and
// followed cells.
#include <cmath>

#include "MapFixtures.h"
#include "QRVDomain.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVMapManager.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVTopCopies.h"

namespace {
// A quarter turn about a tilted axis and a shift: a motion with nothing special about it.
const QRVMathTransformation kMotion =
    QRVMathTransformation(QRVMathVector(3, -1, 2)) *
    QRVMathTransformation(QRVPIBY2, QRVMathLine(QRVMathPoint(1, 0, 0), QRVMathVector(1, 2, 2)));

QRVMathTransformation Inverse(const QRVMathTransformation& motion) {
  QRVMathTransformation inverse;
  motion.GetInverse(inverse);
  return inverse;
}

// A face 4 x 3 at z = 0 with one map attached, and a second face that shares that map.
struct TwoFaces {
  TwoFaces(QRVGeoFactory& factory, QRVIMapTransformation& map) : sketch(factory) {
    first = Rectangle(sketch, {0, 0, 0}, QRVMathI, QRVMathJ, 4, 3);
    second = Rectangle(sketch, {0, 5, 0}, QRVMathI, QRVMathJ, 4, 3);
    sketch.Shell({first});
    sketch.Shell({second});
    map.Attach(first);
    map.Attach(second);
  }
  Sketch sketch;
  QRVFace *first, *second;
};

std::vector<QRVMathPoint> MappedVertices(QRVGeoFactory& factory, QRVBody* body) {
  QRVTopData topData;
  const auto op = QRVCreateMapOperator(&factory, &topData, body);
  EXPECT_EQ(op->Run(), 0);
  std::vector<QRVMathPoint> points;
  for (QRVCell* vertex : op->GetResult()->GetAllCells(0)) points.push_back(vertex->GetOwnPoint());
  return points;
}

QRVIMapTransformation* OnlyMapOn(const QRVIMapFactory& maps, const QRVCell* cell) {
  QRVListPtrQRVIMapTransformation found;
  maps.GetMapObjects(cell, found);
  EXPECT_EQ(found.Size(), 1);
  return found.IsEmpty() ? nullptr : found[1];
}
}  // namespace

// Which side of a map a motion moves, point by point: 0x100 keeps the flat place of a moved folded
// point, 0x200 moves the flat image, and neither does both; 0x80 moves nothing.
TEST_F(MapTest, CloneOptionsMoveTheSidesOfAMap) {
  const auto bend = Cylindric(QRVMathAxis({1, 1, 0}, QRVMathI, QRVMathJ, QRVMathK), 1.2, 3.1);
  bend->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  QRVMapManager manager(&factory, nullptr);
  const QRVMathPoint folded(2.5, -1, 3);
  const QRVMathPoint flat = bend->TransformPoint(folded, FoldToUnfold);
  const struct {
    int options;
    QRVMathPoint from, to;
  } cases[] = {{0x180, folded, flat},
               {0x138, kMotion * folded, flat},
               {0x218, folded, kMotion * flat},
               {0x40, kMotion * folded, kMotion * flat},
               {24, kMotion * folded, kMotion * flat}};
  for (const auto& [options, from, to] : cases) {
    manager.SetOptions(options);
    const QRVIMapAnalytic_var clone = manager.CreateClone(bend, kMotion);
    ASSERT_TRUE(clone) << options;
    ExpectPoint(clone->TransformPoint(from, FoldToUnfold), to, 1e-9);
    EXPECT_EQ(options & 0x80 ? 1 : 0, clone->IsEqual(bend)) << options;
  }
}

// The move of rule 12: the body moves once by X and its points still land where they did; a second
// clone that moves nothing makes a new body over the same cells.
TEST_F(MapTest, MovedBodyLandsOnTheSameFlatPlaces) {
  const auto bend = SampleBend();
  TwoFaces faces(factory, *bend);
  const std::vector<QRVMathPoint> before = MappedVertices(factory, faces.sketch.body);

  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVMapManager manager(&factory, &topData);
  manager.SetOptions(0x138);
  auto* moved = dynamic_cast<QRVBody*>(manager.CloneAndMove3D(faces.sketch.body, kMotion));
  ASSERT_TRUE(moved);
  manager.SetOptions(0x598);
  auto* same = dynamic_cast<QRVBody*>(manager.Clone(moved, Inverse(kMotion)));
  ASSERT_TRUE(same);
  EXPECT_NE(same, moved);
  EXPECT_EQ(same->GetAllCells(-1), moved->GetAllCells(-1));

  const QRVList<QRVCell*> sourceVertices = faces.sketch.body->GetAllCells(0),
                          movedVertices = moved->GetAllCells(0);
  ASSERT_EQ(movedVertices.Size(), sourceVertices.Size());
  for (int i = 1; i <= movedVertices.Size(); ++i)
    ExpectPoint(movedVertices[i]->GetOwnPoint(), kMotion * sourceVertices[i]->GetOwnPoint(), 1e-12);
  const std::vector<QRVMathPoint> after = MappedVertices(factory, same);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) ExpectPoint(after[i], before[i], 1e-9);

  // Both faces carried one map, so both copies carry one clone of it, and nothing else.
  const QRVList<QRVCell*> movedFaces = moved->GetAllCells(2);
  QRVIMapTransformation* clone = OnlyMapOn(*maps, movedFaces[1]);
  EXPECT_EQ(OnlyMapOn(*maps, movedFaces[2]), clone);
  EXPECT_NE(clone, static_cast<QRVIMapTransformation*>(bend.Get()));
  journal.Tass();
  int orders = 0;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry), ++orders)
    EXPECT_EQ(entry->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(orders, faces.sketch.body->GetAllCells(-1).Size());
}

// Attributes other than the maps follow the cells: the very same instance sits on the copy.
TEST_F(MapTest, MovedCellsKeepTheirAttributes) {
  const auto rigid = Rigid();
  TwoFaces faces(factory, *rigid);
  auto* mark = new QRVKBWStreamAttribute;
  faces.first->PutAttribute(mark);
  QRVMapManager manager(&factory, nullptr);
  auto* moved = dynamic_cast<QRVBody*>(manager.CloneAndMove3D(faces.sketch.body, kMotion));
  ASSERT_TRUE(moved);
  const QRVList<QRVKBWAttribute*> attributes = moved->GetAllCells(2)[1]->GetAttributes();
  EXPECT_TRUE(attributes.Contains(mark));
  EXPECT_EQ(attributes.Size(), 2);
}

// A wall behind the sample bend, at its flat place with an identity map, goes back to its folded place
// by E^-1, and its copy's map is a rigid one equal to B.
TEST_F(MapTest, SmartTransformationMovesAWallRigidlyBehindTheBend) {
  const auto bend = SampleBend();
  Sketch sketch(factory);
  QRVFace* wall = Rectangle(sketch, {2, -13.927, 0}, QRVMathJ, QRVMathK, 2, 5);
  sketch.Shell({wall});
  Rigid()->Attach(wall);
  QRVKBWJournalList outer;
  QRVTopData topData(nullptr, &outer);
  QRVMapTopTools tools(&factory, &topData);
  QRVBody* moved = tools.SmartTransformation(bend, sketch.body, nullptr, UnfoldToFold);
  ASSERT_TRUE(moved);
  ExpectPoint(moved->GetAllCells(0)[1]->GetOwnPoint(), {-10, -2, 0});
  const QRVIMapRigid_var copy(OnlyMapOn(*maps, moved->GetAllCells(2)[1]));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsEqual(Rigid(bend->GetUnbendMotion())));
  EXPECT_GT(tools.GetJournal()->GetEntryCount(), 0);
  tools.InsertJournal();
  EXPECT_EQ(outer.GetEntryCount(), 1);
}

// The induced motion is P on the fixed tangent line, E on the far one and P B(phi) in between, and
// agrees there with the map in position, tangent and normal.
TEST_F(MapTest, InducedMotionAgreesWithTheBendAlongItsLines) {
  const auto bend = SampleBend();
  bend->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 3)));
  QRVMapTopTools tools(&factory, static_cast<QRVSoftwareConfiguration*>(nullptr));
  Sketch sketch(factory);
  for (const double phi : {0.0, QRVPI / 5, QRVPIBY2}) {
    const QRVMathVector radial(std::cos(phi), -std::sin(phi), 0);
    QRVEdge* line = sketch.Line(sketch.Vertex(QRVMathO + 2 * radial),
                                sketch.Vertex(QRVMathO + 2 * radial + 5 * QRVMathK));
    QRVMathTransformation induced;
    ASSERT_EQ(tools.GetInducedMathTransformation(bend, line, nullptr, FoldToUnfold, induced), S_OK);
    const QRVMathPoint middle = line->GetOwnPoint();
    ExpectPoint(induced * middle, bend->TransformPoint(middle, FoldToUnfold), 1e-9);
    ExpectPoint(induced * (middle + radial), bend->TransformPoint(middle + radial, FoldToUnfold), 1e-9);
    ExpectPoint(induced * (middle + QRVMathK), bend->TransformPoint(middle + QRVMathK, FoldToUnfold), 1e-9);
    QRVMathTransformation back;
    tools.GetInducedMathTransformation(bend, line, nullptr, UnfoldToFold, back);
    QRVEdge* flatLine = sketch.Line(sketch.Vertex(induced * line->GetPointAt(1)),
                                    sketch.Vertex(induced * line->GetPointAt(-1)));
    tools.GetInducedMathTransformation(bend, flatLine, nullptr, UnfoldToFold, back);
    ExpectPoint(back * (induced * middle), middle, 1e-9);
  }
  QRVMathTransformation motion;
  EXPECT_LT(tools.GetInducedMathTransformation(bend, nullptr, nullptr, FoldToUnfold, motion), 0);
}

// Faces and free edges of shells, the edges of wires and the ends of open ones, and lone vertices; never
// an edge between two faces.
TEST_F(MapTest, FollowedCellsAreThoseThatReportsName) {
  Sketch sketch(factory);
  QRVVertex *a = sketch.Vertex({0, 0, 0}), *b = sketch.Vertex({1, 0, 0}), *c = sketch.Vertex({1, 1, 0}),
            *d = sketch.Vertex({0, 1, 0}), *e = sketch.Vertex({2, 1, 0});
  QRVEdge* shared = sketch.Line(b, c);
  QRVFace* left =
      sketch.Face(PlaneOf(factory, QRVMathO, QRVMathI, QRVMathJ), 1,
                  {sketch.Loop(a, {sketch.Line(a, b), shared, sketch.Line(c, d), sketch.Line(d, a)})});
  QRVFace* right = sketch.Face(PlaneOf(factory, QRVMathO, QRVMathI, QRVMathJ), 1,
                               {sketch.Loop(b, {sketch.Line(b, e), sketch.Line(e, c), shared})});
  sketch.Shell({left, right});
  QRVVertex *p = sketch.Vertex({0, 5, 0}), *q = sketch.Vertex({3, 5, 0}), *r = sketch.Vertex({3, 7, 0});
  sketch.Wire(p, {sketch.Line(p, q), sketch.Line(q, r)});
  QRVDomain* lone = sketch.body->CreateDomain(0);
  lone->AddCell(*sketch.Vertex({9, 9, 9}));
  sketch.body->AddDomain(*lone);

  QRVList<QRVCell*> followed;
  QRVMapTopTools::GetFollowedCells(sketch.body, followed);
  EXPECT_EQ(followed.Size(), 2 + 5 + 2 + 2 + 1);
  EXPECT_FALSE(followed.Contains(shared));
  EXPECT_TRUE(followed.Contains(p) && followed.Contains(r) && !followed.Contains(q));
}

// A copy in place carries the maps of each face it copies; a body made from cells shares them.
TEST_F(MapTest, CopiesInPlaceCarryTheMapsAndBodiesFromCellsShareThem) {
  const auto bend = SampleBend();
  TwoFaces faces(factory, *bend);
  QRVCloneManager clone(&factory);
  clone.Add(faces.sketch.body);
  ASSERT_EQ(clone.Run(), S_OK);
  auto* copy = dynamic_cast<QRVFace*>(clone.ReadImage(faces.first));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, faces.first);
  EXPECT_EQ(OnlyMapOn(*maps, copy), static_cast<QRVIMapTransformation*>(bend.Get()));

  QRVMapTopTools tools(&factory, static_cast<QRVSoftwareConfiguration*>(nullptr));
  QRVBody* body = tools.CreateBody({faces.first, faces.second}, {1, -1});
  ASSERT_EQ(body->GetDomainCount(), 2);
  short sign = 0;
  EXPECT_EQ(body->GetDomain(2)->GetCell(1, &sign), faces.second);
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(tools.RemoveSharedPCircles(body)->GetAllCells(-1), body->GetAllCells(-1));

  const std::unique_ptr<QRVKBWJournalList> journal = tools.JournalMaker(faces.sketch.body, clone);
  QRVListPtrQRVGeometry images;
  journal->FindLasts(faces.first, images);
  EXPECT_EQ(images, QRVListPtrQRVGeometry{copy});
  EXPECT_EQ(journal->GetEntryCount(), faces.sketch.body->GetAllCells(-1).Size());
}
