// The placement of a pattern's instances in a view: the set-up and its choice of method, the motions
// between axis systems, the free edges of the repeated feature and the edges where it meets its support,
// and the motion of an instance composed from the motions induced around the master and the instance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBendora_SlaveTransformations.h"
#include "QRVMathTransformation.h"
#include "QRVSmExtractTools.h"
#include "SheetFixtures.h"

namespace {

// The class's own steps, reached from a test.
struct Steps : QRVBendora_SlaveTransformations {
  using QRVBendora_SlaveTransformations::ComposeSlaveTransformation;
  using QRVBendora_SlaveTransformations::ComputeMathAxis;
  using QRVBendora_SlaveTransformations::ComputeMathTransfos;
  using QRVBendora_SlaveTransformations::CreateBodiesVertexFromEdge;
  using QRVBendora_SlaveTransformations::LocalRechercheBordLibre;
  using QRVBendora_SlaveTransformations::LookForReferenceType;
  using QRVBendora_SlaveTransformations::PatternPoint;
  using QRVBendora_SlaveTransformations::QRVBendora_SlaveTransformations;
  // EdgesLibresResultOut needs the neighbouring body, and the arcs test never runs Init, so it
  // puts the body here by hand before the call.
  void SetItemBodyOther(QRVBody* body) { _itemBodyOther = body; }
  unsigned char InPlaceSlave() const { return _inPlaceSlave; }
  unsigned char InPlaceMaster() const { return _inPlaceMaster; }
  unsigned char MultiSupport() const { return _multiSupport; }
  QRVZLPVueDefinitions View() const { return _view; }
  const QRVBody_var& ShapeMasterBody() const { return _bodyShapePatternMaster; }
};

// Each coordinate is checked on its own with an absolute tolerance of 1e-9, and a mismatch does
// not stop the test, so all wrong coordinates are reported together.
void ExpectPoint(const QRVMathPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.GetX(), x, 1e-9);
  EXPECT_NEAR(p.GetY(), y, 1e-9);
  EXPECT_NEAR(p.GetZ(), z, 1e-9);
}

void ExpectVector(const QRVMathVector& v, double x, double y, double z) {
  EXPECT_NEAR(v.GetX(), x, 1e-9);
  EXPECT_NEAR(v.GetY(), y, 1e-9);
  EXPECT_NEAR(v.GetZ(), z, 1e-9);
}

// The lists hold motions allocated one by one and owned by whoever asked for them. The list is
// emptied after the deletes so that it can be filled again without keeping dangling pointers.
void Release(QRVListPtrQRVMathTransformation& list) {
  for (QRVMathTransformation* t : list) delete t;
  list.RemoveAll();
}

}  // namespace

TEST(SlaveTransformations, SettersKeepEarlierValuesForNullAndAlwaysStoreViewAndFlags) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  Steps steps(factory);
  // A fresh object takes both the master and the instance as in place and has a single support.
  // The flags are later set to the opposite of these values, so a setter that did nothing would be
  // noticed.
  EXPECT_EQ(steps.InPlaceSlave(), 1);
  EXPECT_EQ(steps.InPlaceMaster(), 1);
  EXPECT_EQ(steps.MultiSupport(), 0);

  QRVBody_var body = factory->CreateBody();
  steps.SetBodyShapePatternMaster(body);
  // An empty handle does not erase the body given before it: the same body must still be read
  // back.
  steps.SetBodyShapePatternMaster(QRVBody_var());
  EXPECT_EQ(steps.ShapeMasterBody().Get(), body.Get());

  const QRVZLPVueDefinitions folded = QRVZLPVueFolded;
  // The two null features do not keep the view from being stored.
  steps.SetEntries(folded, nullptr, nullptr);
  EXPECT_EQ(steps.View(), QRVZLPVueFolded);
  const unsigned char off = 0;
  // The flag starts at 1, so writing 0 shows that zero is stored as a value and not taken for "not
  // given".
  steps.SetIsInPlaceMaster(off);
  steps.SetIsMultiSupport(1);
  EXPECT_EQ(steps.InPlaceMaster(), 0);
  EXPECT_EQ(steps.MultiSupport(), 1);
}

TEST(SlaveTransformations, InitFailsWithoutSheetFeatures) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  Steps steps(factory);
  // SetEntries has not been called, so there is no pattern or repeated feature to work from.
  EXPECT_EQ(steps.Init(), E_FAIL);
  QRVTopData data;
  QRVListPtrQRVMathTransformation transformations;
  QRVListValQRVString names;
  // Only the sign is checked, since any negative HRESULT is a failure. The list must stay empty,
  // which leaves the caller nothing to delete.
  EXPECT_LT(steps.TransfosSlave(data, transformations, names), 0);
  EXPECT_EQ(transformations.Size(), 0);
}

TEST(SlaveTransformations, MotionsCarryTheReferenceAxisOntoEachAxis) {
  // The reference directions are those of the world, so the images of (1, 0, 0) and (0, 0, 1) can
  // be compared directly with the first and third directions of the target axis. The second target
  // carries (10, 0, 0) to (0, 5, 3) and the point one further along x to (0, 5, 4).
  const QRVMathAxis reference({10, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const QRVMathAxis axes[] = {
      reference,
      {{0, 5, 3}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {{-4, 2, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
  };
  QRVListPtrQRVMathTransformation motions;
  ASSERT_EQ(Steps().ComputeMathTransfos(3, reference, axes, motions), S_OK);
  ASSERT_EQ(motions.Size(), 3);
  // The first target is the reference itself, so its motion must be the identity.
  EXPECT_TRUE(motions[1]->IsIdentity(1e-12));
  for (int i = 1; i <= 3; ++i) {
    // The list of motions counts from 1 and the array of axes from 0, hence the shift.
    const QRVMathAxis& axis = axes[i - 1];
    const QRVMathPoint origin = *motions[i] * reference.GetOrigin();
    ExpectPoint(origin, axis.GetOrigin().GetX(), axis.GetOrigin().GetY(), axis.GetOrigin().GetZ());
    const QRVMathVector u = *motions[i] * QRVMathVector(1, 0, 0);
    const QRVMathVector w = *motions[i] * QRVMathVector(0, 0, 1);
    ExpectVector(u, axis.GetFirstDirection().GetX(), axis.GetFirstDirection().GetY(),
                 axis.GetFirstDirection().GetZ());
    ExpectVector(w, axis.GetThirdDirection().GetX(), axis.GetThirdDirection().GetY(),
                 axis.GetThirdDirection().GetZ());
  }
  Release(motions);

  // A count of zero succeeds and yields no motion even though axes are given, while a positive
  // count without an array of axes fails.
  EXPECT_EQ(Steps().ComputeMathTransfos(0, reference, axes, motions), S_OK);
  EXPECT_EQ(motions.Size(), 0);
  EXPECT_EQ(Steps().ComputeMathTransfos(2, reference, nullptr, motions), E_FAIL);
}

// A hole of diameter 8 drawn on the flat pattern at (60, 25), repeated by a translation of 62.541440
// along x. The induced motion at the master is that of the wall, which folding leaves in place. On the
// bracket (wall 100 x 50 x 2, flange leg on x = 100, R 4, flat bend 7.541440 long) the copy lies on the
// leg, whose flat frame starts at x = 107.541440 and whose folded frame stands on its outer face x = 106
// from z = 6 upwards, normal -x; on a flat plate the leg is the wall and stays where it is.
TEST(SlaveTransformations, TheCopyOfAFlatPatternHoleFollowsTheLegItLandsOn) {
  const double pitch = 62.541440;
  const QRVMathTransformation pattern(QRVMathVector(pitch, 0, 0));
  const QRVMathAxis flatLeg({107.541440, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const QRVMathAxis foldedLeg({106, 0, 6}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
  struct Case {
    const char* name;
    QRVMathAxis landing;
    QRVMathPoint origin;
    QRVMathVector axis;
    bool samAsPattern;
  } cases[] = {
      {"Bracket", foldedLeg, {106, 25, 21}, {-1, 0, 0}, false},
      {"Plate", flatLeg, {122.541440, 25, 0}, {0, 0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVListPtrQRVMathTransformation induced;
    // This motion takes the leg from its flat frame to the frame it lands in. For the plate both
    // frames are the same, so it is the identity and only the pattern's translation remains.
    ASSERT_EQ(Steps().ComputeMathTransfos(1, flatLeg, &c.landing, induced), S_OK);
    QRVMathTransformation slave;
    // The master's motion is the identity here. On the bracket the centre (60, 25, 0) is first
    // moved by the pattern to (122.541440, 25, 0), which is 15 along and 25 across in the flat
    // leg's frame. The folded frame then puts it at (106, 25, 6 + 15) = (106, 25, 21).
    ASSERT_EQ(Steps::ComposeSlaveTransformation(QRVMathTransformation(), pattern, *induced[1], slave), S_OK);
    const QRVMathPoint origin = slave * QRVMathPoint(60, 25, 0);
    ExpectPoint(origin, c.origin.GetX(), c.origin.GetY(), c.origin.GetZ());
    const QRVMathVector axis = slave * QRVMathVector(0, 0, 1);
    ExpectVector(axis, c.axis.GetX(), c.axis.GetY(), c.axis.GetZ());
    // The centre and the axis alone would leave a turn about the hole's axis unnoticed, so all
    // twelve coefficients are compared with those of the pattern. They must agree on the plate and
    // differ on the bracket.
    double a[12], b[12];
    slave.GetCoef(a);
    pattern.GetCoef(b);
    bool same = true;
    for (int k = 0; k < 12; ++k) same = same && std::abs(a[k] - b[k]) < 1e-9;
    EXPECT_EQ(same, c.samAsPattern);
    Release(induced);
  }
  // A matrix with a null vector has determinant 0 and cannot be inverted. Given as the master's
  // motion, it makes the composition fail.
  QRVMathTransformation singular(QRVMath3x3Matrix({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), {});
  QRVMathTransformation slave;
  EXPECT_EQ(Steps::ComposeSlaveTransformation(singular, pattern, pattern, slave), E_FAIL);
}

TEST(SlaveTransformations, FreeEdgesOfASkinAndNoneOfASolid) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* drilled = MakeDrilledPlate(*factory);
  ASSERT_NE(drilled, nullptr);
  // The drilled plate's bottom skin: its four outer edges and the hole's two arcs.
  QRVBody* bottom = factory->CreateBody();
  QRVShell* shell = bottom->CreateShell();
  // The plane test keeps out the hole's cylindrical wall, and the height keeps the faces at z = 0.
  // Taken without their neighbours, these faces leave their outline and the hole's arcs bordered
  // by one face only.
  for (QRVCell* face : drilled->GetAllCells(2))
    if (std::abs(face->GetOwnPoint().GetZ()) < 1e-9 && static_cast<QRVFace*>(face)->IsPlanar())
      shell->AddCell(*face);
  bottom->AddDomain(*shell);
  Steps steps(factory);
  QRVListPtrQRVGeometry edges;
  EXPECT_EQ(steps.LocalRechercheBordLibre(bottom, edges), S_OK);
  EXPECT_EQ(edges.Size(), 6);
  // In a closed solid each edge lies between two faces, so no edge is free and the search fails.
  // The list still holds the six edges of the call before, so the size of 0 shows that a failing
  // call empties it.
  EXPECT_EQ(steps.LocalRechercheBordLibre(drilled, edges), E_FAIL);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(steps.LocalRechercheBordLibre(QRVBody_var(), edges), E_FAIL);
}

TEST(SlaveTransformations, ReferenceTypeIsReadOnTheFirstDomainOnly) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* drilled = MakeDrilledPlate(*factory);
  QRVListPtrQRVCell walls, bottoms;
  for (QRVCell* face : drilled->GetAllCells(2)) {
    auto* f = static_cast<QRVFace*>(face);
    // The wall faces are left without a type, while the bottom faces receive theirs before any
    // body is built from them.
    if (!f->IsPlanar()) walls.Append(face);
    if (f->IsPlanar() && std::abs(face->GetOwnPoint().GetZ()) < 1e-9) {
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(f, QRVSmBottomFace), S_OK);
      bottoms.Append(face);
    }
  }
  // Each call adds one more domain, so the order of the calls decides which faces are in the first
  // domain.
  const auto shellOf = [&](QRVBody* body, const QRVListPtrQRVCell& faces) {
    QRVShell* shell = body->CreateShell();
    for (QRVCell* face : faces) shell->AddCell(*face);
    body->AddDomain(*shell);
  };
  Steps steps(factory);
  QRVBody* wallFirst = factory->CreateBody();
  shellOf(wallFirst, walls);
  shellOf(wallFirst, bottoms);
  // The typed bottom faces are present, but in the second domain, and do not count. With the same
  // two shells in the other order the answer becomes 1, and an empty list gives 0.
  EXPECT_EQ(steps.LookForReferenceType(wallFirst->GetDomains()), 0);
  QRVBody* bottomFirst = factory->CreateBody();
  shellOf(bottomFirst, bottoms);
  shellOf(bottomFirst, walls);
  EXPECT_EQ(steps.LookForReferenceType(bottomFirst->GetDomains()), 1);
  EXPECT_EQ(steps.LookForReferenceType({}), 0);
}

// The hole's wall meets the plate on its four arcs: each is accepted once, with the wall inside and the
// plate's face outside.
TEST(SlaveTransformations, TheHoleWallMeetsItsSupportOnItsArcs) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* drilled = MakeDrilledPlate(*factory);
  QRVBody* wall = factory->CreateBody();
  QRVShell* shell = wall->CreateShell();
  for (QRVCell* face : drilled->GetAllCells(2))
    if (!static_cast<QRVFace*>(face)->IsPlanar()) shell->AddCell(*face);
  wall->AddDomain(*shell);
  // The wall is two half cylinders. Each has one arc on the bottom skin and one on the top, 2 x 2
  // = 4 in all, while the straight edges between the halves border two wall faces and are not
  // free.
  ASSERT_EQ(wall->GetCellCount(2), 2);

  Steps steps(factory);
  steps.SetItemBodyOther(drilled);
  QRVListPtrQRVGeometry accepted, edges;
  QRVListPtrQRVFace inner, outer;
  ASSERT_EQ(steps.EdgesLibresResultOut(wall, accepted, inner, outer, edges), S_OK);
  EXPECT_EQ(accepted.Size(), 4);
  EXPECT_EQ(edges.Size(), 4);
  ASSERT_EQ(inner.Size(), 4);
  ASSERT_EQ(outer.Size(), 4);
  // The lists run in parallel: the edge, the inner face and the outer face of one meeting share
  // the same index.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(wall->Contains(inner[i]));
    EXPECT_FALSE(wall->Contains(outer[i]));
    EXPECT_TRUE(outer[i]->IsPlanar());
    EXPECT_TRUE(static_cast<QRVCell*>(accepted[i])->IsBorder(inner[i]));
  }
}

namespace {
QRVBody* PointBody(QRVGeoFactory& factory, const QRVMathPoint& point) {
  QRVBody* body = factory.CreateBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*body->CreateVertex(point));
  body->AddDomain(*domain);
  return body;
}

// The first vertex is taken without a check of the count, so the body must hold at least one.
QRVMathPoint OnlyPoint(const QRVBody* body) { return body->GetAllCells(0)[1]->GetOwnPoint(); }
}  // namespace

// Three points of a copy: an edge's two ends, each in a body of its own, repeated by the pattern's
// motions, and the axis they span on the face they lie on, its third direction out of the matter.
TEST(SlaveTransformations, ThreePointsOfAnEdgeArePatternedAndSpanAnAxisLeavingTheMatter) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* drilled = MakeDrilledPlate(*factory);
  Steps steps(factory);
  QRVEdge* edge = nullptr;
  for (QRVCell* cell : drilled->GetAllCells(1)) {
    const QRVMathPoint mid = cell->GetOwnPoint();
    // The edge is recognised by its middle, at y = 0 and z = 0: the long edge of the bottom skin,
    // 100 from end to end.
    if (std::abs(mid.GetY()) < 1e-9 && std::abs(mid.GetZ()) < 1e-9) edge = static_cast<QRVEdge*>(cell);
  }
  ASSERT_NE(edge, nullptr);
  QRVBody_var start, end, reversedStart, reversedEnd;
  ASSERT_EQ(steps.CreateBodiesVertexFromEdge(edge, start, end, 0), S_OK);
  // The last argument set to 1 swaps the two ends, so the start of one call is the end of the
  // other.
  ASSERT_EQ(steps.CreateBodiesVertexFromEdge(edge, reversedStart, reversedEnd, 1), S_OK);
  EXPECT_EQ(start->GetCellCount(0), 1);
  EXPECT_EQ(OnlyPoint(start), OnlyPoint(reversedEnd));
  EXPECT_EQ(OnlyPoint(end), OnlyPoint(reversedStart));
  // The direction in which the edge runs is not assumed, hence the absolute value.
  EXPECT_NEAR(std::abs(OnlyPoint(start).GetX() - OnlyPoint(end).GetX()), 100, 1e-9);
  // The bodies of the earlier call are passed again, and the start is still patterned below, so
  // this failure must leave it usable.
  EXPECT_EQ(steps.CreateBodiesVertexFromEdge(nullptr, start, end, 0), E_FAIL);

  // The motions are allocated with new because Release deletes them. Each gives one copy, in the
  // order of the list.
  QRVListPtrQRVMathTransformation motions{new QRVMathTransformation(QRVMathVector(20, 0, 0)),
                                          new QRVMathTransformation(QRVMathVector(40, 5, 0))};
  QRVListPtrQRVBody copies;
  QRVTopData data;
  ASSERT_EQ(steps.PatternPoint(data, start, motions, copies), S_OK);
  ASSERT_EQ(copies.Size(), 2);
  const QRVMathPoint origin = OnlyPoint(start);
  ExpectPoint(OnlyPoint(copies[1]), origin.GetX() + 20, origin.GetY(), origin.GetZ());
  ExpectPoint(OnlyPoint(copies[2]), origin.GetX() + 40, origin.GetY() + 5, origin.GetZ());
  Release(motions);

  QRVFace* bottom = nullptr;
  QRVCell* anEdge = nullptr;
  for (QRVCell* cell : drilled->GetAllCells(2))
    if (static_cast<QRVFace*>(cell)->IsPlanar() && std::abs(cell->GetOwnPoint().GetZ()) < 1e-9)
      bottom = static_cast<QRVFace*>(cell);
  anEdge = drilled->GetAllCells(1)[1];
  ASSERT_NE(bottom, nullptr);
  QRVBody_var a = PointBody(*factory, {10, 10, 0}), b = PointBody(*factory, {20, 10, 0}),
              c = PointBody(*factory, {10, 20, 0});
  QRVMathAxis axis;
  // From a to b is +x and from a to c is +y, whose product +z leads into the plate. The expected
  // axis has its origin at a and all three directions reversed, not the third alone, so that the
  // third leaves the bottom skin along -z.
  ASSERT_EQ(steps.ComputeMathAxis(a, b, c, bottom, drilled, &axis), S_OK);
  ExpectPoint(axis.GetOrigin(), 10, 10, 0);
  ExpectVector(QRVMathVector(axis.GetFirstDirection().GetX(), axis.GetFirstDirection().GetY(),
                             axis.GetFirstDirection().GetZ()),
               -1, 0, 0);
  ExpectVector(QRVMathVector(axis.GetSecondDirection().GetX(), axis.GetSecondDirection().GetY(),
                             axis.GetSecondDirection().GetZ()),
               0, -1, 0);
  ExpectVector(QRVMathVector(axis.GetThirdDirection().GetX(), axis.GetThirdDirection().GetY(),
                             axis.GetThirdDirection().GetZ()),
               0, 0, -1);
  // Left untouched, and said so.
  QRVMathAxis untouched({1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  // S_FALSE is not negative, so FAILED does not catch it: a caller has to compare with S_OK to
  // know that the axis was computed. An edge in place of the face, a solid in place of a point
  // body and a null result all end this way.
  EXPECT_EQ(steps.ComputeMathAxis(a, b, c, anEdge, drilled, &untouched), S_FALSE);
  EXPECT_EQ(steps.ComputeMathAxis(a, b, drilled, bottom, drilled, &untouched), S_FALSE);
  ExpectPoint(untouched.GetOrigin(), 1, 2, 3);
  EXPECT_EQ(steps.ComputeMathAxis(a, b, c, bottom, drilled, nullptr), S_FALSE);
}
