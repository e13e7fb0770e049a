// What the base of the corner operators does for every subclass: the order of the boundary edges that
// an edge's selection imposes, the assembly of the corner shapes and its failures, and the exported
// factories.
#include <dlfcn.h>

#include <memory>

#include "CornerSheets.h"
#include "QRVBehaviours.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmChamferOperator.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerOperator.h"
#include "SheetFixtures.h"

namespace {

// The two boundary edges of one corner, in the order the operator works with them.
struct Order {
  QRVEdge* first = nullptr;
  QRVEdge* second = nullptr;
};

// Runs a rounding of radius 10 on the one edge and reads back the order it settled on. A null
// selections pointer means the setter is not called at all, which is a different case from an
// empty list. The run uses whatever level the sheet is at, so callers set the level first.
Order BoundariesOf(CornerSheet& sheet, QRVEdge* edge, const QRVListValQRVISpecObject_var* selections) {
  QRVListPtrQRVEdge edges;
  edges.Append(edge);
  QRVSmCornerOperator corner(sheet.factory, &sheet.topData, sheet.skin, &edges, sheet.solid, 10);
  if (selections) corner.SetSelectionObjects(*selections);
  EXPECT_EQ(corner.Run(), 0);
  QRVVertex_var vertex;
  QRVEdge_var first, second;
  corner.GetCornerVertexAndEdges(vertex, first, second);
  return {first.Get(), second.Get()};
}

// The side face of a boundary edge in the sheet.
QRVCell* SideFaceOf(const CornerSheet& sheet, QRVEdge* edge) {
  // The three-argument form sorts the faces around the edge into skins and sides. The lists count
  // from 1, so sides[1] is the first entry; an edge with no side face, or with several, gives
  // null.
  QRVListPtrQRVFace topBottom, sides;
  QRVSmBody(sheet.solid, nullptr).GetBoundingFaces(edge, topBottom, sides);
  return sides.Size() == 1 ? sides[1] : nullptr;
}

}  // namespace

TEST(SelectionOrder, TheFirstBoundaryIsTheOneOnTheSelectionsFirstFace) {
  auto plate = MakePlate();
  // Two diagonally opposite corners, so that the order is checked for more than one pair of side
  // faces.
  for (const auto& [x, y] : {std::pair{100.0, 0.0}, {0.0, 60.0}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    // z = 1 is halfway through the thickness of 2, which puts the point on the thickness edge
    // rather than on a skin.
    const QRVISpecObject_var selection = plate->part->EdgeAt({x, y, 1});
    const QRVIMfBRep_var brep(selection);
    ASSERT_TRUE(brep);
    const QRVListPtrQRVCell firstFaces = brep->GetFaces(1), secondFaces = brep->GetFaces(2);
    ASSERT_EQ(firstFaces.Size(), 1);
    ASSERT_EQ(secondFaces.Size(), 1);
    QRVListValQRVISpecObject_var selections;
    selections.Append(selection);
    const Order followed = BoundariesOf(*plate, plate->EdgeAt(x, y), &selections);
    EXPECT_EQ(SideFaceOf(*plate, followed.first), firstFaces[1]);
    EXPECT_EQ(SideFaceOf(*plate, followed.second), secondFaces[1]);
    // Below the level the tangents alone decide, which may be the other order.
    plate->AtLevel(78);
    // The same selections are passed at level 78, so agreeing with the run that has none shows
    // that they are ignored there.
    const Order byTangents = BoundariesOf(*plate, plate->EdgeAt(x, y), &selections);
    const Order unselected = BoundariesOf(*plate, plate->EdgeAt(x, y), nullptr);
    EXPECT_EQ(byTangents.first, unselected.first);
    // The plate is shared by both rounds; left at 78, the second corner would no longer follow its
    // selection.
    plate->AtLevel(QRVZLPSoftwareModification::NewestLevel);
  }
}

TEST(SelectionOrder, WithoutASelectionOfCellsTheTangentsDecideAndNothingThrows) {
  auto plate = MakePlate();
  const Order unselected = BoundariesOf(*plate, plate->EdgeAt(100, 0), nullptr);
  // Two null orders would compare equal below, so both edges must exist before they serve as the
  // reference.
  ASSERT_TRUE(unselected.first && unselected.second);
  // Three ways to select nothing usable: no entry, a null entry, and a feature of the part that is
  // not an edge selection.
  QRVListValQRVISpecObject_var empty, nulls, notSelections;
  nulls.Append(QRVISpecObject_var());
  notSelections.Append(plate->part->Wall());
  for (const QRVListValQRVISpecObject_var* selections : {&empty, &nulls, &notSelections}) {
    const Order order = BoundariesOf(*plate, plate->EdgeAt(100, 0), selections);
    EXPECT_EQ(order.first, unselected.first);
    EXPECT_EQ(order.second, unselected.second);
  }
}

namespace {

// An operator whose corner shapes are given: empty bodies, which no assembly joins.
class EmptyShapes : public QRVSmCornerChamferOperator {
 public:
  using QRVSmCornerChamferOperator::QRVSmCornerChamferOperator;
  // Answers success with a body that has no domains, so the run gets past the single shapes and
  // fails only when it joins them.
  HRESULT ComputeEdgeShape(QRVEdge*, QRVBody*& body) override {
    body = GetFactory()->CreateBody();
    return S_OK;
  }
  HRESULT ComputeCornerShape(QRVEdge*, QRVBody*, QRVBody*, QRVBody*& body) override {
    body = nullptr;
    return E_FAIL;
  }
};

}  // namespace

TEST(Assembly, AGroupThatCannotBeAssembledFailsTheRunUnlessDiagnosisRecordsIt) {
  auto plate = MakePlate();
  // Diagnosis mode is global, so its state is kept here and put back on the last line. Only EXPECT
  // checks stand in between: an ASSERT that failed would return early and leave the mode changed
  // for later tests.
  const bool wasOn = IsDiagnosisModeOn();
  QRVListPtrQRVEdge edges;
  edges.Append(plate->EdgeAt(0, 0));
  edges.Append(plate->EdgeAt(100, 0));
  struct Case {
    short level;
    bool diagnosis, withData;
  };
  // Each case lacks at least one of the three conditions that the recording run further down
  // meets: level 400, diagnosis on and data attached. The last case, for instance, has both
  // diagnosis and data but is at level 62.
  for (const Case& c : {Case{62, false, false}, Case{63, false, false}, Case{400, false, false},
                        Case{400, false, true}, Case{400, true, false}, Case{62, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.level << (c.diagnosis ? ", diagnosis on" : ", diagnosis off")
                                    << (c.withData ? ", with data" : ""));
    plate->AtLevel(c.level);
    SetDiagnosisModeOn(c.diagnosis);
    QRVSmCornerChamferDiagnosisData data;
    EmptyShapes op(plate->factory, &plate->topData, plate->skin, &edges, plate->solid);
    if (c.withData) op.SetDiagnosisData(&data);
    EXPECT_NE(KeyThrownBy([&] { op.Run(); }), "") << "no partial shape reported as success";
    QRVListPtrQRVEdge faulty;
    data.GetFaultyEdgeList(faulty);
    // Even where data is attached, a run that throws leaves no faulty edge in it.
    EXPECT_EQ(faulty.Size(), 0);
  }
  // With all three conditions met the same failure no longer throws: Run returns -1 and the edges
  // are found in the data.
  plate->AtLevel(400);
  SetDiagnosisModeOn(true);
  QRVSmCornerChamferDiagnosisData data;
  EmptyShapes op(plate->factory, &plate->topData, plate->skin, &edges, plate->solid);
  op.SetDiagnosisData(&data);
  EXPECT_EQ(op.Run(), -1);
  QRVListPtrQRVEdge faulty;
  data.GetFaultyEdgeList(faulty);
  EXPECT_EQ(faulty.Size(), 2) << "each shape was its own group";
  SetDiagnosisModeOn(wasOn);
}

TEST(Assembly, ShapesOnOneSkinFaceAreAssembledTogether) {
  auto plate = MakeLPlate();
  QRVListPtrQRVEdge edges;
  // Two convex corners and the concave one at (50, 50), all on the single bottom face of the L
  // plate.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {50.0, 50.0}})
    edges.Append(plate->EdgeAt(x, y));
  QRVSmCornerOperator corner(plate->factory, &plate->topData, plate->skin, &edges, plate->solid, 10);
  ASSERT_EQ(corner.Run(), 0);
  QRVBody* result = corner.GetResult();
  // Only the concave corner adds material and so yields a face, bounded by its arc and the two
  // tangent sides; each convex corner yields just an arc to cut along. That makes 3 + 2 = 5 edges
  // in one result.
  EXPECT_EQ(result->GetCellCount(2), 1) << "the corner face";
  EXPECT_EQ(EdgesOfBody(*result).Size(), 2 + 3) << "two arcs and the corner face's three edges";
}

TEST(ExportedFactories, GiveOperatorsWithoutInputsThatAnswerFailure) {
  auto plate = MakePlate();
  using Factory = QRVSmCornerChamferOperator* (*)(QRVGeoFactory*, QRVTopData*);
  for (const char* name : {"QRVCreateQRVSmCornerOperator", "QRVCreateQRVSmChamferOperator"}) {
    SCOPED_TRACE(name);
    // RTLD_DEFAULT searches the libraries already loaded in the process, so the factory must be
    // exported under exactly this unmangled name.
    auto create = reinterpret_cast<Factory>(dlsym(RTLD_DEFAULT, name));
    ASSERT_TRUE(create) << "exported by name";
    // The caller owns the operator that the factory returns.
    std::unique_ptr<QRVSmCornerChamferOperator> op(create(plate->factory, &plate->topData));
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Run(), -1);
    // A failed run still leaves a result body, one without domains, so callers have to look at the
    // return code and not at the pointer.
    ASSERT_TRUE(op->GetResult());
    EXPECT_EQ(op->GetResult()->GetDomainCount(), 0);
  }
}

namespace {

// The support plane of the older concave rounding, asked directly.
class SupportPlane : public QRVSmCornerOperator {
 public:
  using QRVSmCornerOperator::GetSupportPlane;
  using QRVSmCornerOperator::QRVSmCornerOperator;
  using QRVSmCornerOperator::SplitClosedWire;
};

// The skin edges that bound the skin face holding the point.
QRVListPtrQRVEdge EdgesOfSkinFaceAt(const CornerSheet& sheet, const QRVMathPoint& point) {
  // Faces are matched by bounding box, not by surface, so the point must lie in the box of the
  // wanted face alone; a second matching face would add its edges too.
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : sheet.skin->GetAllCells(2))
    if (cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point)) < 1e-6)
      for (QRVCell* edge : cell->GetAllCells(1)) edges.Append(static_cast<QRVEdge*>(edge));
  return edges;
}

}  // namespace

TEST(SupportPlane, TheFacesAroundTheEdgesMustLieOnOnePlane) {
  auto bracket = MakeBracket();
  // The operator gets no edges and is never run; it only gives access to GetSupportPlane.
  QRVListPtrQRVEdge none;
  SupportPlane op(bracket->factory, &bracket->topData, bracket->skin, &none, bracket->solid, 10);
  QRVPlane* plane = nullptr;
  QRVIMapTransformation* map = nullptr;

  const QRVListPtrQRVEdge onWall = EdgesOfSkinFaceAt(*bracket, {50, 25, 0});
  ASSERT_GT(onWall.Size(), 0);
  QRVListPtrQRVEdge wallOnly;
  // Drops the wall's edge at the bend, near x = 100, and keeps those that border the flat wall
  // alone.
  for (QRVEdge* edge : onWall)
    if (edge->GetOwnPoint().GetX() < 90) wallOnly.Append(edge);
  ASSERT_EQ(op.GetSupportPlane(wallOnly, plane, map), S_OK);
  ASSERT_TRUE(plane);
  EXPECT_TRUE(plane->GetMathPlane().GetNormal().IsParallel({0, 0, 1}));
  EXPECT_NEAR(std::abs(plane->GetMathPlane().GetOrigin().GetZ()), 0, 1e-9);

  // The wall's edge at the bend bounds the bend's cylinder too.
  EXPECT_EQ(KeyOf(op.GetSupportPlane(onWall, plane, map)), "QRVBendoraInputError_ERR_0302");
}

TEST(SplitClosedWire, CutsAtTheVertexAndAtTheVertexThatComesNearestToHalvingTheLoop) {
  auto plate = MakePlate();
  QRVListPtrQRVEdge none;
  SupportPlane op(plate->factory, &plate->topData, plate->skin, &none, plate->solid, 10);
  // A triangle of perimeter 120: from (0, 0) the vertex (30, 40) is 70 one way and 50 the other.
  QRVBody* loop = Polyline(*plate->factory, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}, {0, 0, 0}});
  // Domains count from 1, whereas the wire's vertices, used below, count from 0.
  auto* wire = static_cast<QRVWire*>(loop->GetDomain(1));
  ASSERT_TRUE(wire->IsClosed());
  QRVBody *first = nullptr, *second = nullptr;
  // Starting at (0, 0), the candidates are (30, 0), which splits the loop 30 to 90, and (30, 40),
  // which splits it 70 to 50. The second is nearer to 60 and 60, so it is the cut.
  ASSERT_EQ(op.SplitClosedWire(wire->GetVertex(0), wire, first, second), S_OK);
  ASSERT_TRUE(first && second);
  auto lengthOf = [](const QRVBody& body) {
    double length = 0;
    for (QRVEdge* edge : EdgesOfBody(body)) length += edge->GetLength();
    return length;
  };
  // The first body follows the sides of 30 and 40, the second is the closing side of 50.
  EXPECT_NEAR(lengthOf(*first), 70, 1e-9);
  EXPECT_NEAR(lengthOf(*second), 50, 1e-9);
  QRVMathPoint start, end;
  EndsOfFirstWire(*first, start, end);
  EXPECT_TRUE(SamePair(start, end, {0, 0, 0}, {30, 40, 0}));
  // An open wire is not split.
  QRVBody* open = Polyline(*plate->factory, {{0, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(op.SplitClosedWire(static_cast<QRVWire*>(open->GetDomain(1))->GetVertex(0),
                               static_cast<QRVWire*>(open->GetDomain(1)), first, second),
            E_FAIL);
}
