// The cells that steer a surface hopper's unfolding, kept on a quarter-cylinder skin of radius 50 and
// length 100 from (50, 0, z) to (0, 50, z): stored, found again on the skin itself and on a solid made
// from it, saved with the part and reloaded, and refused when the record miscounts its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperTools.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"
#include "QuarterCylinderSkin.h"
#include "SheetFixtures.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr double kTight = 1e-6;

// Reaches the protected image searches.
struct UnfoldDataTools : QRVSmHopperUnfoldDataTools {
  using QRVSmHopperUnfoldDataTools::FindEdgeImageOfEdge;
  using QRVSmHopperUnfoldDataTools::FindVertexImageOfVertex;
};

struct Outputs {
  long code = E_FAIL;
  QRVBody* invariant = nullptr;
  QRVBody* reference = nullptr;
  QRVBody* fixed = nullptr;
  QRVListPtrQRVBody tears;
};

bool Near(const QRVMathPoint& a, const QRVMathPoint& b) { return a.DistanceTo(b) < kTight; }

class HopperUnfoldData : public testing::Test {
 protected:
  void SetUp() override {
    skin = QuarterCylinderSkin(*factory, configuration.Get());
    ASSERT_TRUE(skin);
    for (QRVCell* cell : skin->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (std::abs(start.GetX() - 50) < kTight && std::abs(end.GetX() - 50) < kTight)
        reference = edge;
      else if (std::abs(start.GetY() - 50) < kTight && std::abs(end.GetY() - 50) < kTight)
        tear = edge;
      else if (std::abs(start.GetZ()) < kTight)
        bottomArc = edge;
      else
        topArc = edge;
    }
    for (QRVCell* cell : skin->GetAllCells(0))
      if (Near(static_cast<QRVVertex*>(cell)->GetMathPoint(), {50, 0, 0}))
        invariant = static_cast<QRVVertex*>(cell);
    ASSERT_TRUE(reference && tear && bottomArc && topArc && invariant);
  }

  long Store(QRVBody* body) const {
    return QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {tear}, {bottomArc, topArc},
                                                          QRVVertex_var(invariant), QRVBody_var(body));
  }
  Outputs Read(QRVBody* folded, QRVKBWJournalList* journal, QRVBody* target, int level) const {
    Outputs out;
    out.code = QRVSmHopperUnfoldDataTools::GetUnfoldData(
        factory.Get(), folded, journal, target, out.invariant, out.reference, out.fixed, out.tears, level);
    return out;
  }
  static QRVZLPSurfacicHopperUnfoldDataAttribute* AttributeOf(const QRVGeometry* body) {
    return dynamic_cast<QRVZLPSurfacicHopperUnfoldDataAttribute*>(
        body->GetAttribute(QRVZLPSurfacicHopperUnfoldDataAttribute::GetId()));
  }
  static std::vector<std::uint8_t> Bytes(const QRVZLPSurfacicHopperUnfoldDataAttribute& attribute) {
    QRVKBWStream stream;
    attribute.Stream(stream);
    return stream.GetBytes();
  }
  // The cells of a body's only domain, which must have the dimension.
  static QRVList<QRVCell*> OnlyDomainCells(const QRVBody* body, int dimension) {
    if (!body || body->GetDomainCount() != 1 || body->GetDomain(1)->GetDimension() != dimension) return {};
    return body->GetDomain(1)->GetCells();
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVBody* skin = nullptr;
  QRVEdge* reference = nullptr;  // the straight border at x = 50
  QRVEdge* tear = nullptr;       // the straight border at y = 50
  QRVEdge* bottomArc = nullptr;  // z = 0
  QRVEdge* topArc = nullptr;     // z = 100
  QRVVertex* invariant = nullptr;
};

// On the folded shape itself every cell is its own image, at every level.
TEST_F(HopperUnfoldData, EachKindOfCellIsFoundAgainOnTheFoldedShape) {
  ASSERT_EQ(Store(skin), S_OK);
  const auto* attribute = AttributeOf(skin);
  ASSERT_TRUE(attribute);
  EXPECT_STREQ(attribute->GetAttributeDef()->typeName, "QRVZLP_SurfacicHopperUnfoldData_Attribute");
  EXPECT_STREQ(attribute->GetAttributeDef()->domain, "ZLPAttribute");
  EXPECT_TRUE(attribute->IsATypeOf(QRVZLPAttribute::GetId()));
  EXPECT_EQ(attribute->GetVersion(), 1);

  for (const int level : {96, 97, 211, 212}) {
    SCOPED_TRACE(level);
    const Outputs out = Read(skin, nullptr, skin, level);
    ASSERT_EQ(out.code, S_OK);
    EXPECT_EQ(OnlyDomainCells(out.invariant, 0), QRVList<QRVCell*>{invariant});
    EXPECT_EQ(OnlyDomainCells(out.reference, 1), QRVList<QRVCell*>{reference});
    // From level 212 the reference edge runs in its body as it runs in the skin's loop.
    short inSkin = 0, inBody = 0;
    ASSERT_EQ(QRVSmBody(skin, nullptr).GetCellOrientation(reference, inSkin), S_OK);
    ASSERT_EQ(QRVSmBody(out.reference, nullptr).GetCellOrientation(reference, inBody), S_OK);
    EXPECT_EQ(inSkin, -1);
    EXPECT_EQ(inBody, level >= 212 ? inSkin : 1);
    ASSERT_EQ(out.tears.Size(), 1);
    EXPECT_EQ(OnlyDomainCells(out.tears[1], 1), QRVList<QRVCell*>{tear});
    // The two arcs share no vertex: a wire each.
    ASSERT_TRUE(out.fixed);
    ASSERT_EQ(out.fixed->GetDomainCount(), 2);
    EXPECT_EQ(out.fixed->GetAllCells(1), (QRVList<QRVCell*>{bottomArc, topArc}));
  }
}

// Without the attribute, or without either body, nothing is made; an attribute without vertex gives no
// point and no reference edge, its other cells still found.
TEST_F(HopperUnfoldData, MissingDataGivesNoBodies) {
  Outputs out = Read(skin, nullptr, skin, 212);
  EXPECT_EQ(out.code, E_FAIL);
  EXPECT_FALSE(out.invariant || out.reference || out.fixed);
  EXPECT_TRUE(out.tears.IsEmpty());
  EXPECT_EQ(Read(nullptr, nullptr, skin, 212).code, E_FAIL);
  EXPECT_EQ(Read(skin, nullptr, nullptr, 212).code, E_FAIL);
  EXPECT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({}, {}, {}, nullptr, nullptr), E_FAIL);

  ASSERT_EQ(
      QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {tear}, {}, nullptr, QRVBody_var(skin)),
      S_OK);
  out = Read(skin, nullptr, skin, 212);
  ASSERT_EQ(out.code, S_OK);
  EXPECT_FALSE(out.invariant || out.reference || out.fixed);
  ASSERT_EQ(out.tears.Size(), 1);
  EXPECT_EQ(OnlyDomainCells(out.tears[1], 1), QRVList<QRVCell*>{tear});
}

// The neutral fibre of a sheet of thickness 2 on the skin, its offset by 0.8 outwards: the cells are
// followed through the offset's journal into it, one by one below level 97 and as offset images from it
// on.
TEST_F(HopperUnfoldData, CellsAreFollowedThroughTheJournalIntoTheOffsetShell) {
  ASSERT_EQ(Store(skin), S_OK);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVThick offset(&topData, skin);
  offset.SetDefaultOffsetValue(0.8);
  ASSERT_EQ(offset.Run(), 0);
  QRVBody* neutral = offset.GetResult();
  ASSERT_TRUE(neutral);
  const auto radius = [](const QRVMathPoint& p) { return std::hypot(p.GetX(), p.GetY()); };

  for (const int level : {96, 97, 212}) {
    SCOPED_TRACE(level);
    const Outputs out = Read(skin, &journal, neutral, level);
    ASSERT_EQ(out.code, S_OK);
    const QRVList<QRVCell*> point = OnlyDomainCells(out.invariant, 0);
    ASSERT_EQ(point.Size(), 1);
    EXPECT_TRUE(neutral->Contains(point[1]));
    EXPECT_TRUE(Near(static_cast<QRVVertex*>(point[1])->GetMathPoint(), {50.8, 0, 0}));

    const QRVList<QRVCell*> referenceImage = OnlyDomainCells(out.reference, 1);
    ASSERT_EQ(referenceImage.Size(), 1);
    EXPECT_TRUE(neutral->Contains(referenceImage[1]));
    const auto* edge = static_cast<QRVEdge*>(referenceImage[1]);
    EXPECT_TRUE(edge->GetVertex(QRVEdge::Start) == point[1] || edge->GetVertex(QRVEdge::End) == point[1]);
    EXPECT_NEAR(edge->GetOwnPoint().GetX(), 50.8, kTight);
    EXPECT_NEAR(edge->GetOwnPoint().GetY(), 0, kTight);

    ASSERT_EQ(out.tears.Size(), 1);
    const QRVList<QRVCell*> tearImage = OnlyDomainCells(out.tears[1], 1);
    ASSERT_EQ(tearImage.Size(), 1);
    EXPECT_TRUE(neutral->Contains(tearImage[1]));
    EXPECT_NEAR(tearImage[1]->GetOwnPoint().GetY(), 50.8, kTight);
    ASSERT_TRUE(out.fixed);
    const QRVList<QRVCell*> arcs = out.fixed->GetAllCells(1);
    ASSERT_EQ(arcs.Size(), 2);
    for (QRVCell* arc : arcs) {
      EXPECT_TRUE(neutral->Contains(arc));
      EXPECT_NEAR(radius(arc->GetOwnPoint()), 50.8, kTight);
    }
  }
}

// The reference edge is the first one ending at the vertex, or, given a factory, at a vertex confused
// with it.
TEST_F(HopperUnfoldData, TheReferenceEdgeEndsAtTheInvariantVertex) {
  const QRVGeoFactory_var none;
  QRVEdge* found = nullptr;
  EXPECT_EQ(QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(none, {tear, reference, bottomArc},
                                                                          invariant, found),
            S_OK);
  EXPECT_EQ(found, reference);
  EXPECT_EQ(QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(none, {}, invariant, found),
            E_FAIL);
  EXPECT_FALSE(found);

  // A vertex of its own at the same point.
  QRVBody* other = factory->CreateBody();
  QRVVertex* copy = other->CreateVertex(QRVMathPoint(50, 0, 0));
  EXPECT_EQ(
      QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(none, {tear, reference}, copy, found),
      E_FAIL);
  EXPECT_EQ(
      QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(factory, {tear, reference}, copy, found),
      S_OK);
  EXPECT_EQ(found, reference);
  QRVVertex* away = other->CreateVertex(QRVMathPoint(50, 0, 50));
  EXPECT_EQ(
      QRVSmHopperUnfoldDataTools::FindEdgeContainingInvariantVertex(factory, {tear, reference}, away, found),
      E_FAIL);

  // The nearest vertex of a body is the image of a vertex.
  QRVVertex* image = nullptr;
  EXPECT_EQ(UnfoldDataTools::FindVertexImageOfVertex(away, skin, image), S_OK);
  EXPECT_EQ(image, invariant);
  EXPECT_EQ(UnfoldDataTools::FindVertexImageOfVertex(away, nullptr, image), E_FAIL);
  QRVListPtrQRVEdge images;
  EXPECT_EQ(UnfoldDataTools::FindEdgeImageOfEdge(factory.Get(), nullptr, skin, reference, images), E_FAIL);
}

// Saved with the part and loaded into another factory, the attribute holds the cells of the loaded
// skin, writes what it was written from, and gives the same bodies.
TEST_F(HopperUnfoldData, TheAttributeIsSavedWithThePartAndFindsItsCellsByTag) {
  ASSERT_EQ(Store(skin), S_OK);
  QRVKBWStream saved;
  ASSERT_EQ(factory->Save(saved), S_OK);
  const QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(saved.GetBytes());
  ASSERT_EQ(loaded->Load(reader), S_OK);
  const auto find = [&](const QRVGeometry* object) {
    return dynamic_cast<QRVCell*>(loaded->FindObjectFromTag(object->GetPersistentTag()));
  };
  auto* body = dynamic_cast<QRVBody*>(loaded->FindObjectFromTag(skin->GetPersistentTag()));
  ASSERT_TRUE(body);
  auto* read = AttributeOf(body);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetVersion(), 1);
  EXPECT_EQ(read->GetInvariantVertex().Get(), find(invariant));
  EXPECT_EQ(read->GetReferenceWireEdges(), QRVListPtrQRVEdge{static_cast<QRVEdge*>(find(reference))});
  EXPECT_EQ(read->GetTearWireEdges(), QRVListPtrQRVEdge{static_cast<QRVEdge*>(find(tear))});
  EXPECT_EQ(read->GetFixedEdges(),
            (QRVListPtrQRVEdge{static_cast<QRVEdge*>(find(bottomArc)), static_cast<QRVEdge*>(find(topArc))}));
  EXPECT_EQ(Bytes(*read), Bytes(*AttributeOf(skin)));

  Outputs out;
  out.code = QRVSmHopperUnfoldDataTools::GetUnfoldData(loaded.Get(), body, nullptr, body, out.invariant,
                                                       out.reference, out.fixed, out.tears, 212);
  ASSERT_EQ(out.code, S_OK);
  EXPECT_EQ(OnlyDomainCells(out.reference, 1), QRVList<QRVCell*>{find(reference)});
  EXPECT_EQ(out.invariant->GetFactory(), loaded.Get());
}

// The record: the base's version, the vertex's tag, then each list as a count and tags; an older record
// has no fixed edges. A tag that names no edge is skipped.
TEST_F(HopperUnfoldData, TheRecordKeepsItsVersionAndSkipsWhatIsNoEdge) {
  QRVZLPSurfacicHopperUnfoldDataAttribute older;  // version 0
  older.GetInvariantVertex() = invariant;
  older.GetReferenceWireEdges().Append(reference);
  older.GetTearWireEdges().Append(tear);
  older.GetFixedEdges().Append(topArc);
  QRVKBWStream expected;
  expected.WriteShort(0);
  for (const std::int32_t value :
       {std::int32_t(invariant->GetPersistentTag()), 1, std::int32_t(reference->GetPersistentTag()), 1,
        std::int32_t(tear->GetPersistentTag())})
    expected.WriteLong(value);
  const std::vector<std::uint8_t> bytes = Bytes(older);
  EXPECT_EQ(bytes, expected.GetBytes()) << "no fixed edges before version 1";

  QRVZLPSurfacicHopperUnfoldDataAttribute read;
  read.GetFixedEdges().Append(bottomArc);
  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(factory.Get());
  ASSERT_EQ(read.UnStream(reader), S_OK);
  EXPECT_EQ(read.GetVersion(), 0);
  EXPECT_EQ(read.GetInvariantVertex().Get(), invariant);
  EXPECT_EQ(read.GetReferenceWireEdges(), QRVListPtrQRVEdge{reference});
  EXPECT_TRUE(read.GetFixedEdges().IsEmpty());
  EXPECT_EQ(Bytes(read), bytes) << "written again with two lists";

  // Version 1: a tag 0 and a vertex's tag among the edges, an edge's tag for the vertex.
  QRVKBWStream mixed;
  mixed.WriteShort(1);
  for (const std::int32_t value :
       {std::int32_t(reference->GetPersistentTag()), 3, 0, std::int32_t(invariant->GetPersistentTag()),
        std::int32_t(reference->GetPersistentTag()), 0, 1, std::int32_t(topArc->GetPersistentTag())})
    mixed.WriteLong(value);
  QRVKBWStream mixedReader(mixed.GetBytes());
  mixedReader.SetAssociatedContainer(factory.Get());
  QRVZLPSurfacicHopperUnfoldDataAttribute skipped;
  ASSERT_EQ(skipped.UnStream(mixedReader), S_OK);
  EXPECT_FALSE(skipped.GetInvariantVertex());
  EXPECT_EQ(skipped.GetReferenceWireEdges(), QRVListPtrQRVEdge{reference});
  EXPECT_TRUE(skipped.GetTearWireEdges().IsEmpty());
  EXPECT_EQ(skipped.GetFixedEdges(), QRVListPtrQRVEdge{topArc});

  // Without a container the values cannot become cells, and the record is still read to its end.
  QRVKBWStream alone(mixed.GetBytes());
  QRVZLPSurfacicHopperUnfoldDataAttribute empty;
  ASSERT_EQ(empty.UnStream(alone), S_OK);
  EXPECT_TRUE(empty.GetReferenceWireEdges().IsEmpty() && empty.GetFixedEdges().IsEmpty());
  EXPECT_EQ(alone.GetReadPosition(), mixed.GetBytes().size());
}

// A count below zero or beyond the data left fails the read of the attribute, and so the load of the
// part that holds it.
TEST_F(HopperUnfoldData, ALyingCountFailsTheLoad) {
  ASSERT_EQ(Store(skin), S_OK);
  const std::vector<std::uint8_t> record = Bytes(*AttributeOf(skin));
  // Offsets of the three counts: after the version and the vertex's tag, then after each list of one,
  // then two, tags.
  constexpr std::size_t referenceCount = 2 + 4, tearCount = referenceCount + 8, fixedCount = tearCount + 8;
  const auto patched = [&](std::vector<std::uint8_t> bytes, std::size_t at, std::int32_t count) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(std::uint32_t(count) >> (8 * i));
    return bytes;
  };
  QRVKBWStream saved;
  ASSERT_EQ(factory->Save(saved), S_OK);
  const std::vector<std::uint8_t> part = saved.GetBytes();
  const auto where = std::search(part.begin(), part.end(), record.begin(), record.end());
  ASSERT_NE(where, part.end()) << "the record is in the saved part";
  const std::size_t start = where - part.begin();

  struct Lie {
    const char* name;
    std::size_t at;
    std::int32_t count;
  };
  for (const Lie& lie : {Lie{"negative reference count", referenceCount, -1},
                         Lie{"reference count beyond the data", referenceCount, 1 << 20},
                         Lie{"negative tear count", tearCount, -2},
                         Lie{"one fixed edge more than written, at the end", fixedCount, 3}}) {
    SCOPED_TRACE(lie.name);
    QRVKBWStream reader(patched(record, lie.at, lie.count));
    reader.SetAssociatedContainer(factory.Get());
    QRVZLPSurfacicHopperUnfoldDataAttribute attribute;
    EXPECT_THROW(attribute.UnStream(reader), QRVException);

    std::vector<std::uint8_t> bad = part;
    std::copy_n(patched(record, lie.at, lie.count).begin(), record.size(), bad.begin() + start);
    const QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
    QRVKBWStream partReader(bad);
    EXPECT_THROW(loaded->Load(partReader), QRVException);
  }
}

// A wall of 40 standing on the border x = 100, z = 2 of the plate 100 x 60 x 2, and the junction wire
// along that border, lying on the plate's edge there: each edge of the wire gives the plate's edge, its
// top face and its side face, and the wall's edge and face that it is laid onto.
TEST_F(HopperUnfoldData, TheJunctionWireFindsItsEdgesAndFacesInBothBodies) {
  QRVBody* plate = MakeQualifiedPlate(*factory, 100, 60);
  QRVBody* wall = Sweep(*factory, Polyline(*factory, {{100, 0, 2}, {100, 0, 42}}), {0, 0, 0}, {0, 60, 0});
  ASSERT_TRUE(plate && wall);
  QRVBody* wire = Polyline(*factory, {{100, 0, 2}, {100, 30, 2}, {100, 60, 2}});
  QRVFace* top = FaceAt(*plate, {50, 30, 2});
  QRVFace* side = FaceAt(*plate, {100, 30, 1});
  QRVEdge* plateEdge = EdgeBetween(*plate, {100, 0, 2}, {100, 60, 2});
  QRVEdge* wallEdge = EdgeBetween(*wall, {100, 0, 2}, {100, 60, 2});
  ASSERT_TRUE(top && side && plateEdge && wallEdge);
  QRVSmExtractTools::SetFaceType(top, QRVSmTopFace);
  QRVSmExtractTools::SetFaceType(FaceAt(*plate, {50, 30, 0}), QRVSmBottomFace);
  LayOn(*wire, *top, *plate);

  QRVSmHopperTools tools(configuration.Get(), factory);
  tools.SetSearchDistance(4);
  QRVListPtrQRVEdge edgesA, edgesB;
  QRVListPtrQRVFace firstA, secondA, facesB;
  for (const unsigned char layDown : {1, 0}) {
    SCOPED_TRACE(int(layDown));
    ASSERT_EQ(
        tools.ComputeWireEdgeImages(wire, plate, wall, layDown, edgesA, firstA, secondA, edgesB, facesB),
        S_OK);
    // Both edges of the wire lie on the one border edge; the faces are listed once.
    EXPECT_EQ(edgesA, (QRVListPtrQRVEdge{plateEdge, plateEdge}));
    EXPECT_EQ(firstA, QRVListPtrQRVFace{top});
    EXPECT_EQ(secondA, QRVListPtrQRVFace{side});
    EXPECT_EQ(edgesB, (QRVListPtrQRVEdge{wallEdge, wallEdge}));
    EXPECT_EQ(facesB, (QRVListPtrQRVFace{FacesOf(*wall)[0], FacesOf(*wall)[0]}));
  }

  // Projected, not laid down, the wall is found within half the search distance of the wire.
  QRVBody* apart = Sweep(*factory, Polyline(*factory, {{103, 0, 2}, {103, 0, 42}}), {0, 0, 0}, {0, 60, 0});
  QRVEdge* apartEdge = EdgeBetween(*apart, {103, 0, 2}, {103, 60, 2});
  ASSERT_TRUE(apartEdge);
  for (const auto& [search, found] : {std::pair{5.9, false}, std::pair{6.1, true}}) {
    SCOPED_TRACE(search);
    tools.SetSearchDistance(search);
    const HRESULT code =
        tools.ComputeWireEdgeImages(wire, plate, apart, 0, edgesA, firstA, secondA, edgesB, facesB);
    EXPECT_EQ(code, found ? S_OK : E_FAIL);
    if (found) {
      EXPECT_EQ(edgesB, (QRVListPtrQRVEdge{apartEdge, apartEdge}));
    }
  }

  // A wire across the top face lies on no edge of the plate.
  QRVBody* across = Polyline(*factory, {{50, 0, 2}, {50, 60, 2}});
  LayOn(*across, *top, *plate);
  EXPECT_EQ(tools.ComputeWireEdgeImages(across, plate, wall, 1, edgesA, firstA, secondA, edgesB, facesB),
            E_FAIL);
  EXPECT_EQ(QRVSmHopperTools(nullptr, factory)
                .ComputeWireEdgeImages(wire, plate, wall, 1, edgesA, firstA, secondA, edgesB, facesB),
            E_FAIL);
  EXPECT_TRUE(edgesA.IsEmpty() && firstA.IsEmpty() && edgesB.IsEmpty());
}

// A full turn of the cylinder is two half faces that meet along both seams, at x = 50 and x = -50; offset by
// 0.8, their images meet along two edges again. Each seam is followed to the image nearer to it, below
// level 97 as from it on; a border edge, with one face, is followed by its last image alone.
TEST_F(HopperUnfoldData, AnEdgeBetweenFacesThatMeetTwiceGoesToTheNearerCommonImage) {
  QRVCylinder* cylinder = factory->CreateCylinder(QRVMathOIJK, 50, 0, 100);
  QRVTopData quiet(configuration.Get(), nullptr);
  std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory.Get(), &quiet, cylinder));
  ASSERT_EQ(face->Run(), 0);
  QRVBody* tube = face->GetResult();
  ASSERT_EQ(FacesOf(*tube).size(), 2u);
  QRVEdge* near = EdgeBetween(*tube, {50, 0, 0}, {50, 0, 100});
  QRVEdge* far = EdgeBetween(*tube, {-50, 0, 0}, {-50, 0, 100});
  ASSERT_TRUE(near && far);

  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVThick offset(&topData, tube);
  offset.SetDefaultOffsetValue(0.8);
  ASSERT_EQ(offset.Run(), 0);
  QRVBody* neutral = offset.GetResult();
  journal.Tass();
  QRVEdge* nearImage = EdgeBetween(*neutral, {50.8, 0, 0}, {50.8, 0, 100});
  QRVEdge* farImage = EdgeBetween(*neutral, {-50.8, 0, 0}, {-50.8, 0, 100});
  ASSERT_TRUE(nearImage && farImage);

  for (const auto& [seam, image] : {std::pair{near, nearImage}, std::pair{far, farImage}}) {
    QRVListPtrQRVEdge images;
    EXPECT_EQ(UnfoldDataTools::FindEdgeImageOfEdge(factory.Get(), &journal, tube, seam, images), S_OK);
    EXPECT_EQ(images, QRVListPtrQRVEdge{image});
  }
  QRVEdge* rim = NearestEdge(*tube, {0, 50, 0});
  QRVListPtrQRVEdge images;
  EXPECT_EQ(UnfoldDataTools::FindEdgeImageOfEdge(factory.Get(), &journal, tube, rim, images), S_OK);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_TRUE(neutral->Contains(images[1]));
  EXPECT_NEAR(images[1]->GetOwnPoint().GetZ(), 0, kTight);
  EXPECT_EQ(UnfoldDataTools::FindEdgeImageOfEdge(factory.Get(), &journal, tube, invariant, images), E_FAIL)
      << "a vertex is no edge";

  // Stored with the far seam as reference and the vertex at (-50, 0, 0), the data of the tube finds its
  // reference on the neutral fibre at either level.
  QRVVertex* start = nullptr;
  for (QRVCell* cell : tube->GetAllCells(0))
    if (Near(static_cast<QRVVertex*>(cell)->GetMathPoint(), {-50, 0, 0}))
      start = static_cast<QRVVertex*>(cell);
  ASSERT_TRUE(start);
  ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({near, far}, {}, {}, QRVVertex_var(start),
                                                           QRVBody_var(tube)),
            S_OK);
  for (const int level : {96, 212}) {
    SCOPED_TRACE(level);
    const Outputs out = Read(tube, &journal, neutral, level);
    ASSERT_EQ(out.code, S_OK);
    EXPECT_EQ(OnlyDomainCells(out.reference, 1), QRVList<QRVCell*>{farImage});
    EXPECT_TRUE(out.tears.IsEmpty());
    EXPECT_FALSE(out.fixed);
  }
}

}  // namespace
