#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"
#include "QRVKernelSamples.h"
#include "QRVTopologyChecks.h"
#include "TopologyFixtures.h"

namespace {
// An attribute as the library writes one: the base record, then a value and the tag of a linked face.
class MarkAttribute : public QRVZLPAttribute {
 public:
  MarkAttribute() { SetVersion(3); }
  const QRVKBWAttrId& GetKBWAttrId() const override { return GetId(); }
  HRESULT Stream(QRVKBWStream& stream) const override {
    QRVZLPAttribute::Stream(stream);
    stream.WriteLong(value);
    stream.WriteULong(partner ? partner->GetPersistentTag() : 0);
    return S_OK;
  }
  HRESULT UnStream(QRVKBWStream& stream) override {
    QRVZLPAttribute::UnStream(stream);
    std::int32_t read;
    std::uint32_t tag;
    stream.ReadLong(read);
    stream.ReadULong(tag);
    value = read;
    if (value < 0) return E_FAIL;  // a value this attribute cannot hold
    if (QRVStreamContainer* container = stream.GetAssociatedContainer())
      partner = dynamic_cast<QRVFace*>(container->FindObjectFromTag(tag, 1));
    return S_OK;
  }
  short Version() const { return GetVersion(); }

  static const QRVKBWAttrId& GetId() {
    static QRVKBWAttrId id;
    static QRVKBWAttributeDef definition;
    id.SecureInit(
        "MarkAttribute", "ZLPAttribute", &QRVZLPAttribute::GetId(), 1,
        [] { return static_cast<QRVKBWAttribute*>(new MarkAttribute); }, 0, &definition);
    return id;
  }

  int value = 0;
  QRVFace* partner = nullptr;
};

std::vector<std::uint32_t> Tags(const QRVList<QRVCell*>& cells) {
  std::vector<std::uint32_t> tags;
  for (QRVCell* cell : cells) tags.push_back(cell->GetPersistentTag());
  return tags;
}

QRVBody* OnlyBody(const QRVGeoFactory& factory, std::uint32_t tag) {
  return dynamic_cast<QRVBody*>(factory.FindObjectFromTag(tag, 1, QRVTypeCode::Body));
}
}  // namespace

TEST(Persistence, ADrilledPlateComesBackWithItsTagsAttributesAndVolume) {
  QRVGeoFactory saved;
  QRVBody* plate = MakePlate(saved);
  const QRVMathAxis axis({50, 30, -1}, QRVMathI, QRVMathJ, QRVMathK);
  QRVBody* drilled = QRVKernelDrill(saved, *plate, axis, 5, 4);
  ASSERT_TRUE(drilled);
  QRVFace* bottom = FaceAt(*drilled, {20, 20, 0});
  QRVFace* top = FaceAt(*drilled, {20, 20, 2});
  ASSERT_NE(bottom, top);
  auto* mark = static_cast<MarkAttribute*>(QRVKBWAttribute::CreateAttribute(MarkAttribute::GetId()));
  mark->value = 42;
  mark->partner = top;
  mark->AddLink(top);
  bottom->PutAttribute(mark);
  top->PutAttribute(mark);

  QRVKBWStream stream;
  ASSERT_TRUE(SUCCEEDED(saved.Save(stream)));

  QRVGeoFactory loaded;
  QRVKBWStream reader(stream.GetBytes());
  ASSERT_TRUE(SUCCEEDED(loaded.Load(reader)));
  QRVBody* again = OnlyBody(loaded, drilled->GetPersistentTag());
  ASSERT_TRUE(again);
  EXPECT_EQ(Tags(again->GetAllCells(-1)), Tags(drilled->GetAllCells(-1)));
  EXPECT_TRUE(QRVIsValidBody(*again));
  EXPECT_NEAR(QRVBodyVolume(*again), QRVBodyVolume(*drilled), 1e-9);
  EXPECT_EQ(loaded.GetObjectCount(), saved.GetObjectCount());

  auto* loadedBottom = static_cast<QRVFace*>(loaded.FindObjectFromTag(bottom->GetPersistentTag()));
  auto* loadedTop = static_cast<QRVFace*>(loaded.FindObjectFromTag(top->GetPersistentTag()));
  auto* first = dynamic_cast<MarkAttribute*>(loadedBottom->GetAttribute(MarkAttribute::GetId()));
  ASSERT_TRUE(first);
  EXPECT_EQ(loadedTop->GetAttribute(QRVZLPAttribute::GetId()), first);  // one instance, found by its base too
  EXPECT_EQ(first->GetHolderCount(), 2);
  EXPECT_EQ(first->value, 42);
  EXPECT_EQ(first->Version(), 3);
  EXPECT_EQ(first->partner, loadedTop);
  EXPECT_EQ(first->GetLinks(), QRVListPtrQRVGeometry{loadedTop});
  // Tags are never reused, after loading too.
  EXPECT_GT(MakePlate(loaded)->GetPersistentTag(), MakePlate(saved)->GetPersistentTag() - 1);
}

TEST(Persistence, AStreamOfAnotherKindIsRefusedAndAnEmptyOneThrows) {
  QRVKBWStream other;
  QRVStreamPosition position;
  short version;
  other.OpenWriteStreamHeader(position, version);
  other.WriteULong(7);
  other.CloseWriteStreamHeader(position, version);
  QRVGeoFactory factory;
  QRVKBWStream reader(other.GetBytes());
  EXPECT_THROW(factory.Load(reader), QRVException);
  QRVKBWStream empty;
  EXPECT_THROW(QRVGeoFactory().Load(empty), QRVException);
}

namespace {
// A factory's record of cartesian points, each given as its tag and flags.
// The attributes, when given, are one MarkAttribute held by nothing, with that value.
std::vector<std::uint8_t> PointsRecord(const std::vector<std::pair<std::uint32_t, std::uint16_t>>& points,
                                       std::optional<int> unheldMark = {}) {
  QRVKBWStream stream;
  QRVStreamPosition position;
  short version;
  stream.OpenWriteStreamHeader(position, version);
  stream.WriteULong(0x47565251);  // the factory's mark
  stream.WriteULong(100);         // its next tag
  stream.WriteULong(static_cast<std::uint32_t>(points.size()));
  for (const auto& [tag, flags] : points) {
    stream.WriteULong(QRVTypeCode::CartesianPoint);
    stream.WriteULong(tag);
    stream.WriteUShort(flags);
    for (int i = 0; i < 3; ++i) stream.WriteDouble(i);
  }
  stream.WriteULong(0);  // no lying-on links
  stream.WriteULong(unheldMark ? 1 : 0);
  if (unheldMark) {
    stream.WriteString("MarkAttribute");
    stream.WriteString("ZLPAttribute");
    stream.WriteULong(0);  // links
    stream.WriteULong(0);  // holders
    MarkAttribute mark;
    mark.value = *unheldMark;
    QRVStreamPosition block;
    short blockVersion;
    stream.OpenWriteStreamHeader(block, blockVersion);
    mark.Stream(stream);
    stream.CloseWriteStreamHeader(block, blockVersion);
  }
  stream.CloseWriteStreamHeader(position, version);
  return stream.GetBytes();
}
}  // namespace

TEST(Persistence, ObjectsThatTheirTagsOrFlagsCannotBearFailTheLoad) {
  constexpr std::uint16_t completed = 4;  // a flag of bodies only
  QRVGeoFactory sound;
  QRVKBWStream soundReader(PointsRecord({{7, 0}, {8, 0}}));
  ASSERT_TRUE(SUCCEEDED(sound.Load(soundReader)));
  EXPECT_EQ(sound.GetObjectCount(), 2);

  for (const auto& points : {std::vector<std::pair<std::uint32_t, std::uint16_t>>{{7, completed}},
                             std::vector<std::pair<std::uint32_t, std::uint16_t>>{{7, 0}, {7, 0}},
                             std::vector<std::pair<std::uint32_t, std::uint16_t>>{{0, 0}}}) {
    QRVGeoFactory factory;
    QRVKBWStream reader(PointsRecord(points));
    EXPECT_THROW(factory.Load(reader), QRVException)
        << points.size() << " points, first tag " << points[0].first;
  }
}

// Nothing but a load sets a vertex's point, so a record that joins a vertex to another point than the
// one it was made on could be loaded but never saved and loaded again.
TEST(Persistence, AVertexJoinedToAnotherPointThanItsOwnFailsTheLoad) {
  const auto record = [](std::uint32_t joined) {
    QRVKBWStream stream;
    QRVStreamPosition position;
    short version;
    stream.OpenWriteStreamHeader(position, version);
    stream.WriteULong(0x47565251);
    stream.WriteULong(100);
    stream.WriteULong(3);
    for (const std::uint32_t tag : {7u, 8u}) {
      stream.WriteULong(QRVTypeCode::MacroPoint);
      stream.WriteULong(tag);
      stream.WriteUShort(0);
      for (int i = 0; i < 3; ++i) stream.WriteDouble(tag);
    }
    stream.WriteULong(QRVTypeCode::Vertex);
    stream.WriteULong(9);
    stream.WriteUShort(0);
    stream.WriteULong(7);  // made on the first point
    stream.WriteULong(0);  // the points' joins: no points under them
    stream.WriteULong(0);
    stream.WriteULong(joined);
    stream.WriteULong(0);
    stream.WriteULong(0);
    stream.CloseWriteStreamHeader(position, version);
    return stream.GetBytes();
  };
  QRVGeoFactory sound;
  QRVKBWStream soundReader(record(7));
  ASSERT_TRUE(SUCCEEDED(sound.Load(soundReader)));
  QRVGeoFactory twice;
  QRVKBWStream twiceReader(record(8));
  EXPECT_THROW(twice.Load(twiceReader), QRVException);
}

// The kernel reads a direction of any length and normalises it; one too long for that becomes a null
// direction, which it saves but cannot read again. Such a record fails the load, or the next save would
// lose the line.
TEST(Persistence, KernelGeometryThatWouldNotLoadOnceSavedFailsTheLoad) {
  QRVGeoFactory saved;
  saved.CreateLine(QRVMathPoint(0.25, 0.5, 0.75), QRVMathVector(1, 0, 0));
  QRVKBWStream stream;
  ASSERT_TRUE(SUCCEEDED(saved.Save(stream)));
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  const auto place = [](double value) {
    std::array<std::uint8_t, sizeof(double)> out;
    std::memcpy(out.data(), &value, sizeof value);
    return out;
  };
  const auto one = place(1.0), huge = place(2.5e180);
  const auto x = std::search(bytes.begin(), bytes.end(), one.begin(), one.end());  // the direction's x
  ASSERT_NE(x, bytes.end());
  {
    QRVGeoFactory loaded;
    QRVKBWStream reader(bytes);
    ASSERT_TRUE(SUCCEEDED(loaded.Load(reader)));
  }
  std::copy(huge.begin(), huge.end(), x);
  QRVGeoFactory loaded;
  QRVKBWStream reader(bytes);
  EXPECT_THROW(loaded.Load(reader), QRVException);
}

// The kernel allocates what a spline's counts announce before it reads the poles, so counts that the
// bytes cannot hold fail the load as a record the factory cannot read, before the kernel sees them.
TEST(Persistence, SplineCountsBeyondTheirBytesFailTheLoadBeforeTheKernelAllocates) {
  QRVGeoFactory saved;
  saved.CreateSplineCurve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, {0, 1}, {3, 3}, 2);
  saved.CreateSplineSurface({{{0, 0, 0}, {0, 1, 0}, {0, 2, 1}}, {{1, 0, 0}, {1, 1, 1}, {1, 2, 0}}}, {0, 1},
                            {2, 2}, {0, 1}, {3, 3}, 1, 2);
  QRVKBWStream stream;
  ASSERT_TRUE(SUCCEEDED(saved.Save(stream)));
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  // The kernel's headers: type, flags, degrees, then the counts of poles and knots.
  const std::vector<std::uint8_t> curve = {7, 0, 0, 2, 0, 3, 0, 0, 0, 2, 0, 0, 0};
  const std::vector<std::uint8_t> surface = {9, 0, 0, 0, 0, 1, 0, 2, 0, 2, 0, 0, 0,
                                             3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
  struct Case {
    const std::vector<std::uint8_t>& header;
    std::vector<std::pair<std::size_t, std::int32_t>> counts;  // where in the header, and the count
  };
  const Case cases[] = {
      {curve, {{5, 0x7fffffff}}},                // poles
      {curve, {{9, 0x10000000}}},                // knots
      {curve, {{5, -3}}},                        // no count at all
      {surface, {{9, 0x10000}, {13, 0x10000}}},  // poles whose product leaves 32 bits
      {surface, {{17, 0x7fffffff}}},             // u knots
  };
  for (const auto& [header, counts] : cases) {
    std::vector<std::uint8_t> damaged = bytes;
    const auto at = std::search(damaged.begin(), damaged.end(), header.begin(), header.end());
    ASSERT_NE(at, damaged.end());
    for (const auto& [offset, count] : counts) std::memcpy(&*(at + offset), &count, sizeof count);
    QRVGeoFactory loaded;
    QRVKBWStream reader(damaged);
    try {
      loaded.Load(reader);
      ADD_FAILURE() << "a count of " << counts[0].second << " loaded";
    } catch (const QRVException& failure) {
      EXPECT_NE(std::string(failure.what()).find("QRVSystemError_ERR_1003"), std::string::npos)
          << failure.what();
    }
  }
  QRVGeoFactory sound;
  QRVKBWStream reader(bytes);
  EXPECT_TRUE(SUCCEEDED(sound.Load(reader)));
}

// An attribute that the record puts on nothing is read and freed with the load; the leak check of the
// sanitized build sees that it goes, after a load that fails on its values too.
TEST(Persistence, AnAttributeWithoutHoldersGoesWithTheLoad) {
  QRVGeoFactory loaded;
  QRVKBWStream reader(PointsRecord({{7, 0}}, 5));
  ASSERT_TRUE(SUCCEEDED(loaded.Load(reader)));
  EXPECT_EQ(loaded.FindObjectFromTag(7)->GetAttribute(MarkAttribute::GetId()), nullptr);

  QRVGeoFactory failed;
  QRVKBWStream badValue(PointsRecord({{7, 0}}, -1));
  EXPECT_THROW(failed.Load(badValue), QRVException);
}

TEST(Attributes, OneInstanceOnSeveralObjectsLivesWhileHeld) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVList<QRVCell*> faces = plate->GetAllCells(2);
  auto* mark = new MarkAttribute;
  EXPECT_TRUE(FAILED(faces[1]->PutAttribute(nullptr)));
  faces[1]->PutAttribute(mark);
  faces[2]->PutAttribute(mark);
  // On a cell a put replaces an attribute of the same identifier; on a body puts accumulate.
  auto* other = new MarkAttribute;
  faces[2]->PutAttribute(other);
  EXPECT_EQ(faces[2]->GetAttributes().Size(), 1);
  EXPECT_EQ(faces[2]->GetAttribute(MarkAttribute::GetId()), other);
  plate->PutAttribute(new MarkAttribute);
  plate->PutAttribute(new MarkAttribute);
  EXPECT_EQ(plate->GetAttributes(&MarkAttribute::GetId()).Size(), 2 + 2);
  // Held only by a reference, it outlives its last holder.
  mark->AddRef();
  faces[1]->ReleaseAttribute(mark);
  EXPECT_EQ(mark->GetHolderCount(), 0);
  EXPECT_EQ(mark->value, 0);
  mark->Release();
}

TEST(Persistence, AnAttributeThatCannotReadItsValuesFailsTheLoad) {
  QRVGeoFactory saved;
  QRVBody* plate = MakePlate(saved);
  auto* mark = static_cast<MarkAttribute*>(QRVKBWAttribute::CreateAttribute(MarkAttribute::GetId()));
  mark->value = -1;
  plate->GetAllCells(2)[1]->PutAttribute(mark);
  QRVKBWStream stream;
  ASSERT_TRUE(SUCCEEDED(saved.Save(stream)));
  QRVKBWStream reader(stream.GetBytes());
  QRVGeoFactory loaded;
  EXPECT_THROW(loaded.Load(reader), QRVException);
}

// New tags rise, and a tag is found by a search among the objects; a tag given below the highest, as
// after loading or once freed tags are handed out again, is still found, and no tag is given twice.
TEST(Tags, AreFoundWhetherGivenInOrderOrNot) {
  QRVGeoFactory factory;
  std::vector<QRVBody*> bodies;
  for (int n = 0; n < 6; ++n) bodies.push_back(factory.CreateBody());
  for (QRVBody* body : bodies) EXPECT_EQ(factory.FindObjectFromTag(body->GetPersistentTag()), body);
  const unsigned int highest = bodies.back()->GetPersistentTag();
  EXPECT_EQ(factory.FindObjectFromTag(highest + 1), nullptr);

  const unsigned int freed = bodies[2]->GetPersistentTag();
  factory.Remove(bodies[2]);
  factory.Remove(bodies[3]);
  factory.Collect();
  EXPECT_EQ(factory.FindObjectFromTag(freed), nullptr);
  factory.State().nextTag = QRVGeoFactoryState::kFirstTag;
  QRVBody* again = factory.CreateBody();
  EXPECT_EQ(again->GetPersistentTag(), freed);
  EXPECT_EQ(factory.FindObjectFromTag(freed), again);
  for (const int n : {0, 1, 4, 5})
    EXPECT_EQ(factory.FindObjectFromTag(bodies[n]->GetPersistentTag()), bodies[n]);
  std::vector<unsigned int> given{again->GetPersistentTag()};
  for (int n = 0; n < 3; ++n) given.push_back(factory.CreateBody()->GetPersistentTag());
  EXPECT_EQ(given, (std::vector<unsigned int>{freed, freed + 1, highest + 1, highest + 2}));
}
