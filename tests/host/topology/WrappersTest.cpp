// The wrappers and small services on the plate, a drilled plate, skins and wires.
#include <gtest/gtest.h>

#include "QRVCXTools.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVKernelSamples.h"
#include "QRVPGMTopologicalBasic.h"
#include "QRVVertex.h"
#include "QRVZLPBody.h"
#include "QRVZLPCell.h"
#include "QRVZLPFace.h"
#include "QRVZLPShell.h"
#include "TopologyFixtures.h"

namespace {
// The library's face type: it registers under another parent than the quality base, so only its C++
// class tells what it is.
class FaceType : public QRVZLPFaceQualityAttribute {
 public:
  // The default argument lets the creation function passed in GetId build an instance with no
  // quality at hand.
  explicit FaceType(unsigned short quality = 0) : _quality(quality) {}
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  unsigned short GetQuality() const override { return _quality; }
  // Both statics are built once and shared by all callers, but the SecureInit call stands outside
  // their initialisers and runs again at each call.
  static const QRVKBWAttrId& GetId() {
    static QRVKBWAttrId id;
    static QRVKBWAttributeDef definition;
    id.SecureInit(
        "FaceType", "ZLPAttribute", &QRVZLPAttribute::GetId(), 1,
        [] { return static_cast<QRVKBWAttribute*>(new FaceType); }, 0, &definition);
    return id;
  }

 private:
  unsigned short _quality;
};

// The plate with its top (z = 2) and bottom (z = 0) typed.
struct TypedPlate {
  // The order of these members matters: they are initialised from top to bottom, the plate needs
  // the factory, and the faces are searched on the plate.
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  QRVFace* top = FaceAt(*plate, {50, 30, 2});
  // This face gets no attribute in the constructor, so tests can use it as the one without a
  // quality.
  QRVFace* side = FaceAt(*plate, {50, 0, 1});
  TypedPlate() {
    // The constructor body runs after the member initialisers, so the faces are already found when
    // the attributes are put on them.
    top->PutAttribute(new FaceType(QRVZLPFace::Top));
    bottom->PutAttribute(new FaceType(QRVZLPFace::Bottom));
  }
  QRVShell* Shell() const { return QRVTopTools::GetShell(top, plate); }
};

// Gives the first vertex within 1e-9 of the point, or null when there is none. The callers use the
// result unchecked, so they must pass the position of an existing vertex. Asking for the cells of
// dimension 0 is what makes the casts valid.
QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
  for (QRVCell* cell : body.GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-9)
      return static_cast<QRVVertex*>(cell);
  return nullptr;
}

// Makes the body as well as the wire. The call inside passes a body instead of the factory, so it
// picks the other overload and does not recurse.
QRVBody* Polyline(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points) {
  QRVBody* body = factory.CreateBody();
  Polyline(*body, points);
  return body;
}
}  // namespace

TEST(ZLPFace, QualityComesFromTheTypeAttributeByItsClass) {
  TypedPlate typed;
  EXPECT_EQ(QRVZLPFace(nullptr, typed.top).GetQuality(), QRVZLPFace::Top);
  EXPECT_EQ(QRVZLPFace(nullptr, typed.bottom).GetQuality(), QRVZLPFace::Bottom);
  EXPECT_EQ(QRVZLPFace(nullptr, typed.side).GetQuality(), QRVZLPFace::None);

  // Around the side face, and around one of its edges, lie one top and one bottom face.
  const QRVZLPBody body(nullptr, typed.plate);
  // The side face touches both typed faces. The edge it shares with the top touches only the top
  // and the side itself, so the bottom must not appear for it.
  for (const QRVCell* cell :
       {static_cast<QRVCell*>(typed.side), QRVCell::GetCommonCells(typed.side, typed.top, 1)[1]}) {
    QRVListPtrQRVFace both, tops;
    ASSERT_EQ(body.GetBoundedFaces(cell, QRVZLPBody::TopFaces | QRVZLPBody::BottomFaces, both), S_OK);
    ASSERT_EQ(body.GetBoundedFaces(cell, QRVZLPBody::TopFaces, tops), S_OK);
    EXPECT_EQ(tops, QRVListPtrQRVFace({typed.top}));
    // The second comparison covers both passes: two faces are expected for the side face, and any
    // count but two for the edge.
    EXPECT_TRUE(both.Contains(typed.top) && (both.Size() == 2) == (cell == typed.side));
  }
}

TEST(ZLPFace, TellsPlanesAndCylindersAndMovesOntoANewSurface) {
  QRVGeoFactory factory;
  // The axis goes through (50, 30) along z and the radius is 5, so the point (55, 30, 1) used
  // below lies on the wall of the hole.
  QRVBody* drilled = QRVKernelDrill(factory, *MakePlate(factory),
                                    QRVMathAxis({50, 30, -1}, QRVMathI, QRVMathJ, QRVMathK), 5, 4);
  QRVFace* bottom = FaceAt(*drilled, {50, 30, 0});
  QRVFace* wall = FaceAt(*drilled, {55, 30, 1});
  EXPECT_TRUE(QRVZLPFace(nullptr, bottom).IsPlanar());
  EXPECT_FALSE(QRVZLPFace(nullptr, bottom).IsCylindrical());
  EXPECT_TRUE(QRVZLPFace(nullptr, wall).IsCylindrical());
  EXPECT_FALSE(QRVZLPFace(nullptr, wall).IsPlanar());

  // A plane of the opposite natural normal: the new face takes the other sign and keeps its normal.
  QRVPlane* flipped = factory.CreatePlane(QRVMathPlane(QRVMathO, -QRVMathK));
  QRVKBWJournalList journal;
  QRVFace* moved = QRVZLPFace(nullptr, bottom).ChangeSurface(flipped, &journal);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, bottom);
  EXPECT_EQ(moved->GetSurface(), flipped);
  // Reversing the natural normal and the sign together cancels out: (-n) * (-s) = n * s. That is
  // why the next check finds the same own normal.
  EXPECT_EQ(moved->GetSign(), -bottom->GetSign());
  ExpectNear(moved->GetOwnNormal(moved->GetOwnParam()), bottom->GetOwnNormal(bottom->GetOwnParam()));
  // Both loops must come along, the outer one and the one round the hole.
  EXPECT_EQ(moved->GetLoopCount(), bottom->GetLoopCount());
  QRVListPtrQRVKBWJournal orders;
  journal.SearchReportsAbout(moved, orders);
  // One order about the new face, and it is a modification: the journal must link it to the old
  // face, not report it as created from nothing.
  ASSERT_EQ(orders.Size(), 1);
  EXPECT_EQ(orders[1]->GetType(), QRVKBWJournal::Modification);
  // Without a surface there is nothing to move onto, and the answer is null.
  EXPECT_EQ(QRVZLPFace(nullptr, bottom).ChangeSurface(nullptr, &journal), nullptr);
}

TEST(ZLPCell, GivesItsObjectsByTypeAndItsLimits) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  // The planes z = 0 and y = 0 meet in an edge along x, from 0 to 100, which gives the limits
  // expected below. The last argument is the dimension of the common cells, and the list counts
  // from 1.
  QRVEdge* edge = static_cast<QRVEdge*>(
      QRVCell::GetCommonCells(FaceAt(*plate, {50, 30, 0}), FaceAt(*plate, {50, 0, 1}), 1)[1]);
  const QRVZLPCell wrapped(nullptr, edge);
  EXPECT_EQ(wrapped.GetZirObject(QRVTypeCode::AnyCurve), edge->GetEdgeCurve()->GetCurve());
  EXPECT_EQ(wrapped.GetZirObject(QRVTypeCode::Edge), edge);
  // An edge has a curve but no point of its own, so this type gives null even though its vertices
  // have points.
  EXPECT_EQ(wrapped.GetZirObject(QRVTypeCode::Point), nullptr);
  EXPECT_EQ(wrapped.ExtractCanonicalGeometry(), edge->GetEdgeCurve()->GetCurve());
  EXPECT_TRUE(wrapped.IsALine());
  EXPECT_FALSE(wrapped.IsACircle());
  QRVCrvLimits limits;
  ASSERT_EQ(wrapped.GetLimits(limits), S_OK);
  EXPECT_EQ(limits, QRVCrvLimits(0, 100));
  EXPECT_FALSE(wrapped.IsPolyhedral());

  QRVVertex* corner = VertexAt(*plate, {0, 0, 0});
  EXPECT_EQ(QRVZLPCell(nullptr, corner).GetZirObject(QRVTypeCode::Point), corner->GetPoint());
  // A vertex has no curve to be limited on, so the call fails.
  EXPECT_EQ(QRVZLPCell(nullptr, corner).GetLimits(limits), E_FAIL);
}

TEST(ZLPShell, FindsSharpEdgesAndFreeBorders) {
  TypedPlate typed;
  const QRVZLPShell closed(nullptr, typed.Shell(), typed.plate);
  QRVListPtrQRVEdge sharp;
  ASSERT_EQ(closed.GetSharpEdges(sharp), S_OK);
  // A box has 12 edges, and at each of them two faces meet at a right angle.
  EXPECT_EQ(sharp.Size(), 12);
  EXPECT_EQ(closed.GetGlobalContinuity(), QRVZLPShell::Sharp);
  // Each edge of the closed shell lies between two faces, so there is no free border and no body
  // is made for one.
  EXPECT_EQ(closed.GetBoundary(), nullptr);

  // The skin of the bottom: no inner edge, one border of its four edges, running with the face on its
  // left as its loop does.
  QRVBody* skin = SkinOf(typed.factory, *typed.bottom);
  const QRVZLPShell open(nullptr, static_cast<QRVShell*>(skin->GetDomain(1)), skin);
  // With a single face, no edge joins two faces, so nothing can break the smoothness; the free
  // edges do not count.
  EXPECT_EQ(open.GetGlobalContinuity(), QRVZLPShell::Smooth);
  QRVBody* border = open.GetBoundary();
  ASSERT_NE(border, nullptr);
  ASSERT_EQ(border->GetDomainCount(), 1);
  const auto* wire = static_cast<QRVWire*>(border->GetDomain(1));
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_EQ(wire->GetCells(), typed.bottom->GetLoop(1)->GetCells());
}

TEST(TopTools, AnswersAdjacencyThroughTheBody) {
  TypedPlate typed;
  QRVShell* shell = typed.Shell();
  ASSERT_NE(shell, nullptr);
  // A face is looked up within the given body only: an empty body gives null, although the face
  // does belong to a shell of the plate.
  EXPECT_EQ(QRVPGMTopologicalBasic::GetShell(typed.top, typed.factory.CreateBody()), nullptr);

  QRVListPtrQRVFace atCorner;
  ASSERT_EQ(QRVTopTools::GetBnddFacesOnShell(VertexAt(*typed.plate, {0, 0, 0}), shell, typed.plate, atCorner),
            S_OK);
  // Three faces meet at the corner of a box: here z = 0, y = 0 and the end face x = 0.
  EXPECT_EQ(atCorner.Size(), 3);
  EXPECT_TRUE(atCorner.Contains(typed.bottom) && atCorner.Contains(typed.side));

  QRVListPtrQRVCell above;
  ASSERT_EQ(QRVTopTools::GetBnddCells(VertexAt(*typed.plate, {0, 0, 0}), typed.plate, above), S_OK);
  EXPECT_EQ(above.Size(), 3);

  QRVFace* centre = nullptr;
  QRVSurParam param;
  ASSERT_EQ(QRVCXTools::EstimateCenterParamOnShell(shell, centre, param), S_OK);
  // The top and the bottom are equally large, so either may be chosen.
  EXPECT_TRUE(centre == typed.top || centre == typed.bottom);
  EXPECT_TRUE(centre->GetLimits().IsContaining(param));
}

TEST(ZLPBody, SharesCellsWithTheSignsOfAReference) {
  TypedPlate typed;
  const QRVZLPBody shared(nullptr, typed.factory, {typed.top, typed.bottom}, typed.plate);
  QRVBody* body = shared.GetBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(shared.GetZirObject(QRVTypeCode::Body), body);
  EXPECT_EQ(shared.GetInternalTopology(1), body);
  // The body contains two faces, but the wrapper stands for the body and does not pick one of
  // them.
  EXPECT_EQ(shared.GetZirObject(QRVTypeCode::Face), nullptr);
  ASSERT_EQ(body->GetDomainCount(), 1);
  short inPlate, inShared;
  // Locate writes the orientation through its second argument, so both variables get their value
  // only from these calls.
  typed.Shell()->Locate(typed.top, &inPlate);
  body->GetDomain(1)->Locate(typed.top, &inShared);
  EXPECT_EQ(inShared, inPlate);
  // The followed cells of a skin of two faces: the faces and their free edges.
  QRVListPtrQRVCell followed;
  ASSERT_EQ(shared.GetFollowedCells(followed), S_OK);
  // The top and the bottom share no edge, so the four edges of each are all free: 2 + 4 + 4 = 10.
  EXPECT_EQ(followed.Size(), 2 + 8);

  // Here the sign is given directly, in a list beside the cells, and no reference body is needed.
  const QRVZLPBody signed_(nullptr, typed.factory, {typed.top}, std::vector<short>{-1});
  signed_.GetBody()->GetDomain(1)->Locate(typed.top, &inShared);
  EXPECT_EQ(inShared, -1);

  // This wrapper starts with neither a factory nor a body, yet adding the shell must leave it with
  // a body holding the six faces of the plate.
  QRVZLPBody grown;
  ASSERT_EQ(grown.AddDomain(typed.Shell()), S_OK);
  EXPECT_EQ(grown.GetBody()->GetCellCount(2), 6);
  // The pointer has to be kept before Destroy, since the wrapper gives null afterwards. The body
  // object can still be asked whether it is removed.
  QRVBody* grownBody = grown.GetBody();
  grown.Destroy();
  EXPECT_EQ(grown.GetBody(), nullptr);
  EXPECT_TRUE(grownBody->IsRemoved());
}

TEST(GmoUtilitiesBody, TellsPlanarAndStraightWiresAndTheirTangents) {
  QRVGeoFactory factory;
  QRVMathPlane plane;
  QRVBody* bent = Polyline(factory, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  ASSERT_EQ(QRVGmoUtilitiesBody::IsAPlanarWire(bent, plane), QRVGmoUtilitiesBody::Planar);
  EXPECT_TRUE(plane.GetNormal().IsParallel(QRVMathK));
  // Points on one line lie in infinitely many planes, so this case has its own result; the first
  // direction of the plane then carries the direction of the line.
  EXPECT_EQ(QRVGmoUtilitiesBody::IsAPlanarWire(Polyline(factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}), plane),
            QRVGmoUtilitiesBody::Straight);
  ExpectNear(plane.GetFirstDirection(), QRVMathI);
  // The last point leaves the plane z = 0 that holds the first three.
  EXPECT_EQ(QRVGmoUtilitiesBody::IsAPlanarWire(
                Polyline(factory, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 5, 5}}), plane),
            QRVGmoUtilitiesBody::NotPlanar);

  // At the middle vertex the next edge leads on; at the end the last edge does.
  QRVMathDirection tangent;
  QRVMathPoint point;
  // At (10, 0, 0) the edges along x and y meet and the second gives y. The start has only the edge
  // along x, the end only the one along y.
  for (const auto& [at, expected] :
       {std::pair{QRVMathPoint(10, 0, 0), QRVMathJ}, std::pair{QRVMathPoint(10, 5, 0), QRVMathJ},
        std::pair{QRVMathPoint(0, 0, 0), QRVMathI}}) {
    QRVBody* vertex = factory.CreateBody();
    QRVDomain* domain = vertex->CreateDomain(0);
    // The vertex is the wire's own and not a copy at the same place, unlike the point bodies
    // further down.
    domain->AddCell(*VertexAt(*bent, at));
    vertex->AddDomain(*domain);
    ASSERT_EQ(QRVGmoUtilitiesBody::GetTangent(bent, vertex, tangent, point), S_OK);
    ExpectNear(tangent, expected);
    ExpectNear(point, at);
  }
  // Given as a bare point, the position may lie off the wire: (5, 1, 0) is brought to the nearest
  // point (5, 0, 0) on the first edge.
  ASSERT_EQ(QRVGmoUtilitiesBody::GetTangent(bent, QRVMathPoint(5, 1, 0), tangent, point), S_OK);
  ExpectNear(tangent, QRVMathI);
  ExpectNear(point, {5, 0, 0});
  // A point body made on the wire, whose vertex is none of the wire's, is taken where it lies.
  QRVBody* onWire = factory.CreateBody();
  QRVDomain* lone = onWire->CreateDomain(0);
  // The point lies inside the second edge, which runs from y = 0 to y = 5.
  lone->AddCell(*onWire->CreateVertex({10, 2, 0}));
  onWire->AddDomain(*lone);
  ASSERT_EQ(QRVGmoUtilitiesBody::GetTangent(bent, onWire, tangent, point), S_OK);
  ExpectNear(tangent, QRVMathJ);
  ExpectNear(point, {10, 2, 0});
  QRVBody* offWire = factory.CreateBody();
  QRVDomain* away = offWire->CreateDomain(0);
  // The same position was accepted above as a bare point; as a point body it must lie on the wire,
  // and the call fails.
  away->AddCell(*offWire->CreateVertex({5, 1, 0}));
  offWire->AddDomain(*away);
  EXPECT_TRUE(FAILED(QRVGmoUtilitiesBody::GetTangent(bent, offWire, tangent, point)));
  const HRESULT noWire =
      QRVGmoUtilitiesBody::GetTangent(factory.CreateBody(), QRVMathPoint(), tangent, point);
  EXPECT_TRUE(FAILED(noWire));
  // The result code is the key to the error object, so it is kept in a variable for this lookup.
  EXPECT_STREQ(QRVError::QRVGetLastError(noWire)->GetMsgKey(), "QRVSystemError_ERR_1500");
}
