// A develop map made on the image of an unfolded face keeps the face's true development wherever the map
// goes: written inline and read back, saved with the geometry and loaded, cloned under a motion by the map
// manager. The frustum of radii 20 and 40 and height 48, torn along one ruling, unrolls about its apex
// into a ring sector; no affine change of parameters carries the inside of a half cone there. A twisted
// ruled face and a flattened spherical cap keep theirs too.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapManager.h"
#include "QRVMapTopTools.h"
#include "QRVMathStreaming.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "ShellFixtures.h"

namespace {
using Points = std::vector<QRVMathPoint>;

Points MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map, const Points& points,
                 QRVMapTransformationMode mode) {
  QRVBody* body = factory.CreateBody();
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = body->CreateDomain(0);
    lone->AddCell(*body->CreateVertex(point));
    body->AddDomain(*lone);
  }
  QRVTopData topData;
  map.SetInputBody(body);
  EXPECT_EQ(map.Run(&topData, mode, 10), S_OK);
  Points images;
  if (map.GetImage())
    for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
  return images;
}

Points Moved(const QRVMathTransformation& motion, const Points& points) {
  Points moved;
  for (const QRVMathPoint& point : points) moved.push_back(motion * point);
  return moved;
}

void ExpectSame(const Points& got, const Points& expected, double tolerance, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i].DistanceTo(expected[i]), 0, tolerance) << what << ", point " << i;
}

double Farthest(const Points& a, const Points& b) {
  double farthest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    farthest = std::max(farthest, a[i].DistanceTo(b[i]));
  return farthest;
}

// A turn about a skew axis and a shift.
const QRVMathTransformation kMotion =
    QRVMathTransformation(QRVMathVector(7, -3, 11)) *
    QRVMathTransformation(0.7, QRVMathLine(QRVMathPoint(1, 2, 3), QRVMathVector(1, 1, 2)));

// The places of a develop map's record, read as the map writes it: where the older form puts its sign,
// the mark of the newer one, its sign, and the block of the development (version, length, kind).
struct RecordLayout {
  std::size_t imageTag = 0, mark = 0, sign = 0, block = 0, length = 0, kind = 0;
  explicit RecordLayout(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    std::int16_t shortValue;
    std::uint32_t tag;
    double value;
    QRVMathTransformation placement;
    reader.ReadShort(shortValue);
    QRVReadTransformation(reader, placement);
    for (int side = 0; side < 2; ++side) {
      if (side == 1) imageTag = reader.GetReadPosition();
      reader.ReadULong(tag);
      for (int i = 0; i < 4; ++i) reader.ReadDouble(value);
    }
    for (int i = 0; i < 6; ++i) reader.ReadDouble(value);
    mark = reader.GetReadPosition();
    sign = mark + 2;
    block = sign + 2;
    length = block + 2;
    kind = length + 8;
  }
};

class DevelopStream : public testing::Test {
 protected:
  void SetUp() override {
    frustum = Frustum(factory, 20, 40, 48);
    unfold.reset(QRVCreateTopShellUnfold(&factory, &topData, frustum, nullptr));
    QRVListPtrQRVEdge candidates, others;
    ASSERT_EQ(unfold->SetTearEdges({EdgeNear(*frustum, {30, 0, 24})}, candidates, others), 0);
    ASSERT_EQ(unfold->Run(), 0);
    face = FacesOf(*frustum).front();
    QRVMathTransformation2D uv;
    image = unfold->GetImage(face, uv);
    ASSERT_TRUE(image);
    ASSERT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                            image->GetLimits(), uv, 1, map),
              S_OK);
    // Inside the half cone, at slants 60 to 90 from the apex and across its turn.
    const QRVMathPoint apex(0, 0, -48);
    const QRVSurLimits limits = face->GetLimits();
    for (const double s : {60.0, 75.0, 90.0})
      for (const double turn : {0.2, 0.5, 0.8}) {
        const double u =
            limits.GetLow().GetParamU() + turn * (limits.GetHigh().GetParamU() - limits.GetLow().GetParamU());
        inside.push_back(apex + s * QRVMathVector(20 * std::cos(u), 20 * std::sin(u), 48) / 52);
      }
    flat = MapPoints(factory, *map, inside, FoldToUnfold);
    ASSERT_EQ(flat.size(), inside.size());
  }

  std::vector<std::uint8_t> Record(const QRVIMapTransformation* of) {
    QRVKBWStream stream;
    EXPECT_EQ(QRVMapTopTools::Stream(stream, of), S_OK);
    return stream.GetBytes();
  }
  // The geometry saved and loaded into a factory of its own, where the image planes are planes alone.
  std::unique_ptr<QRVGeoFactory> SavedAndLoaded() {
    QRVKBWStream stream;
    EXPECT_EQ(factory.Save(stream), S_OK);
    auto loaded = std::make_unique<QRVGeoFactory>();
    QRVKBWStream reader(stream.GetBytes());
    EXPECT_EQ(loaded->Load(reader), S_OK);
    return loaded;
  }
  QRVIMapTransformation_var ReadOn(QRVGeoFactory& into, const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(&into);
    return QRVMapTopTools::Unstream(reader, QRVCreateMapContainer(&into));
  }
  // Carries the inside of the cone both ways as the map does, moved by the motions of its sides.
  void ExpectCarriesAsTheMap(QRVGeoFactory& on, QRVIMapTransformation& other, const std::string& what,
                             const QRVMathTransformation& folded = {},
                             const QRVMathTransformation& flatSide = {}) {
    ExpectSame(MapPoints(on, other, Moved(folded, inside), FoldToUnfold), Moved(flatSide, flat), 1e-9,
               what + ", folded to flat");
    ExpectSame(MapPoints(on, other, Moved(flatSide, flat), UnfoldToFold), Moved(folded, inside), 1e-9,
               what + ", flat to folded");
  }

  QRVGeoFactory factory;
  QRVTopData topData;
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVBody* frustum = nullptr;
  std::unique_ptr<QRVTopShellUnfold> unfold;
  QRVFace* face = nullptr;
  QRVFace* image = nullptr;
  QRVIMapTransformation_var map;
  Points inside, flat;
};
}  // namespace

// The map keeps the development however it comes back: read inline on geometry saved and loaded, and
// attached to its face and saved with the geometry; and the loaded image plane still remembers it. Inside the
// half cone it lands on the sector exactly where the map that the unfold gave does, and comes back; the
// affine change it also keeps lands elsewhere.
TEST_F(DevelopStream, ARecordReadBackKeepsTheDevelopment) {
  const QRVIMapTransformation_var same = ReadOn(factory, Record(map));
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->IsEqual(map));
  ExpectCarriesAsTheMap(factory, *same, "read inline");

  const std::vector<std::uint8_t> record = Record(map);
  ASSERT_EQ(map->Attach(face), S_OK);
  std::unique_ptr<QRVGeoFactory> loaded = SavedAndLoaded();
  const QRVIMapTransformation_var read = ReadOn(*loaded, record);
  ASSERT_TRUE(read);
  ExpectCarriesAsTheMap(*loaded, *read, "read inline on the loaded geometry");

  const auto* loadedFace = dynamic_cast<QRVCell*>(loaded->FindObjectFromTag(face->GetPersistentTag()));
  ASSERT_TRUE(loadedFace);
  QRVListPtrQRVIMapTransformation onFace;
  QRVCreateMapContainer(loaded.get())->GetMapObjects(loadedFace, onFace);
  ASSERT_EQ(onFace.Size(), 1);
  ExpectCarriesAsTheMap(*loaded, *onFace[1], "saved with its face");
  EXPECT_TRUE(onFace[1]->IsEqual(read));

  // The loaded plane remembers the development as well: a map made afresh on the loaded geometry keeps it.
  auto* cone = dynamic_cast<QRVSurface*>(loaded->FindObjectFromTag(face->GetSurface()->GetPersistentTag()));
  auto* plane = dynamic_cast<QRVSurface*>(loaded->FindObjectFromTag(image->GetSurface()->GetPersistentTag()));
  ASSERT_TRUE(cone && plane);
  const QRVIMapDevelop_var develop = map;
  QRVIMapTransformation_var afresh;
  ASSERT_EQ(QRVCreateMapContainer(loaded.get())
                ->CreateMapTransformation(cone, develop->GetLimits(), plane, develop->GetImageLimits(),
                                          develop->GetTransformation2D(), 1, afresh),
            S_OK);
  ExpectCarriesAsTheMap(*loaded, *afresh, "made afresh on the loaded geometry");
}

// Cloned by the manager under a motion X, the map moves the surface of each side concerned and carries
// the moved cone as the map does: X map X^-1 for both sides, X map for the flat side, map X^-1 for the
// folded one; the same read back from a record on the loaded geometry. A surface the manager moves
// keeps the development too: a develop map made afresh from the moved cone onto the moved plane of its
// image carries the moved points as the first one does, and so does one onto the moved flat body.
TEST_F(DevelopStream, ClonesUnderAMotionKeepTheDevelopment) {
  struct Case {
    int options;
    QRVMathTransformation folded, flatSide;
    const char* what;
  };
  const Case cases[] = {{0x40, kMotion, kMotion, "both sides"},
                        {QRVMapManager::FlatSideOnly | 0x18, {}, kMotion, "flat side"},
                        {QRVMapManager::FoldedSideOnly | 0x38, kMotion, {}, "folded side"}};
  QRVMapManager manager(&factory, &topData);
  std::vector<std::pair<const Case*, std::vector<std::uint8_t>>> records;
  for (const Case& c : cases) {
    manager.SetOptions(c.options);
    const QRVIMapTransformation_var clone = manager.CreateClone(map, kMotion);
    ASSERT_TRUE(clone) << c.what;
    ExpectCarriesAsTheMap(factory, *clone, std::string("cloned, ") + c.what, c.folded, c.flatSide);
    records.emplace_back(&c, Record(clone));
  }
  std::unique_ptr<QRVGeoFactory> loaded = SavedAndLoaded();
  for (const auto& [c, record] : records) {
    const QRVIMapTransformation_var read = ReadOn(*loaded, record);
    ASSERT_TRUE(read) << c->what;
    ExpectCarriesAsTheMap(*loaded, *read, std::string("cloned and read back, ") + c->what, c->folded,
                          c->flatSide);
  }

  manager.SetOptions(0);
  auto* cone = dynamic_cast<QRVSurface*>(manager.CloneAndMove3D(face->GetSurface(), kMotion));
  auto* plane = dynamic_cast<QRVSurface*>(manager.CloneAndMove3D(image->GetSurface(), kMotion));
  ASSERT_TRUE(cone && plane);
  const QRVIMapDevelop_var develop = map;
  QRVIMapTransformation_var afresh;
  ASSERT_EQ(maps->CreateMapTransformation(cone, develop->GetLimits(), plane, develop->GetImageLimits(),
                                          develop->GetTransformation2D(), 1, afresh),
            S_OK);
  ExpectCarriesAsTheMap(factory, *afresh, "made afresh on moved surfaces", kMotion, kMotion);

  // So does the plane of a face of the flat body the manager moves: a map from the cone onto it carries
  // the inside of the cone as the first one does, then moved.
  auto* moved = dynamic_cast<QRVBody*>(manager.CloneAndMove3D(unfold->GetResult(), kMotion));
  ASSERT_TRUE(moved);
  QRVFace* movedImage = FaceNear(*moved, kMotion * flat[4]);
  ASSERT_TRUE(movedImage);
  QRVIMapTransformation_var ontoMoved;
  ASSERT_EQ(
      maps->CreateMapTransformation(face->GetSurface(), develop->GetLimits(), movedImage->GetSurface(),
                                    develop->GetImageLimits(), develop->GetTransformation2D(), 1, ontoMoved),
      S_OK);
  ExpectCarriesAsTheMap(factory, *ontoMoved, "onto a face of the moved flat body", {}, kMotion);
}

// A record of the older form, which ends at the sign, still loads. On a plane that remembers nothing, as
// the older software's planes are, the map carries points by the affine change of parameters it was
// given; on a plane loaded from saved geometry, which remembers the development, by the development.
TEST_F(DevelopStream, ARecordOfTheOlderFormLoads) {
  const std::vector<std::uint8_t> record = Record(map);
  const RecordLayout layout(record);
  std::vector<std::uint8_t> older(record.begin(), record.begin() + static_cast<long>(layout.mark));
  older.insert(older.end(), record.begin() + static_cast<long>(layout.sign),
               record.begin() + static_cast<long>(layout.block));
  older.push_back(0x2a), older.push_back(0);  // what the stream holds next
  const auto read = [&](QRVGeoFactory& on, const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(&on);
    QRVIMapTransformation_var map = QRVMapTopTools::Unstream(reader, QRVCreateMapContainer(&on));
    std::int16_t next = 0;
    reader.ReadShort(next);
    EXPECT_EQ(next, 0x2a);
    return map;
  };

  QRVSurface* forgetful = factory.CreateTransformedSurface(*image->GetSurface());
  std::vector<std::uint8_t> onForgetful = older;
  const std::uint32_t tag = forgetful->GetPersistentTag();
  std::memcpy(&onForgetful[layout.imageTag], &tag, sizeof tag);
  const QRVIMapDevelop_var affine = read(factory, onForgetful);
  ASSERT_TRUE(affine);
  ASSERT_EQ(affine->GetImageSurface(), forgetful);
  const QRVMathTransformation2D uv = affine->GetTransformation2D();
  Points expected;
  for (const QRVMathPoint& point : inside) {
    const QRVSurParam foot = face->GetSurface()->GetParam(point);
    const QRVMathPoint2D at = uv * QRVMathPoint2D(foot.GetParamU(), foot.GetParamV());
    expected.push_back(forgetful->EvalPoint(QRVSurParam(at.GetX(), at.GetY())));
  }
  ExpectSame(MapPoints(factory, *affine, inside, FoldToUnfold), expected, 1e-9, "older form, affinely");
  // which is not the development: the fault a newer record mends
  EXPECT_GT(Farthest(expected, flat), 0.1);

  std::unique_ptr<QRVGeoFactory> loaded = SavedAndLoaded();
  const QRVIMapTransformation_var developed = read(*loaded, older);
  ASSERT_TRUE(developed);
  ExpectCarriesAsTheMap(*loaded, *developed, "older form on loaded geometry");
}

// A record cut short, or whose development block, kind or motion the data cannot bear, fails the load,
// both read inline and saved with the geometry; read through without a map factory, a sound record is
// stepped over, development and all.
TEST_F(DevelopStream, ATruncatedOrLyingRecordFailsTheLoad) {
  const std::vector<std::uint8_t> record = Record(map);
  const RecordLayout layout(record);
  std::int16_t kind = 0;
  std::memcpy(&kind, &record[layout.kind], sizeof kind);
  ASSERT_EQ(kind, 1);  // the cone's development is written

  const auto patched = [&](std::size_t at, const void* value, std::size_t size) {
    std::vector<std::uint8_t> bytes = record;
    std::memcpy(&bytes[at], value, size);
    return bytes;
  };
  const std::uint64_t tooLong = record.size();
  const std::int16_t unknownKind = 99, negativeKind = -1, ruledOnACone = 2;
  const double stretched = 2;  // the first coefficient of the flat motion
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const std::size_t motionAt = layout.kind + 2 + 8 + 1;  // after the kind, the turn and the mirror flag
  const Case cases[] = {
      {"cut inside the development", {record.begin(), record.end() - 9}},
      {"cut at the block", {record.begin(), record.begin() + static_cast<long>(layout.block + 4)}},
      {"a block longer than the record", patched(layout.length, &tooLong, sizeof tooLong)},
      {"an unknown kind", patched(layout.kind, &unknownKind, sizeof unknownKind)},
      {"a negative kind", patched(layout.kind, &negativeKind, sizeof negativeKind)},
      {"a ruled development that reads past its block",
       patched(layout.kind, &ruledOnACone, sizeof ruledOnACone)},
      {"a flat motion that stretches", patched(motionAt, &stretched, sizeof stretched)},
  };
  for (const Case& c : cases) EXPECT_THROW(ReadOn(factory, c.bytes), QRVException) << c.what;
  // Read through, the block is stepped over unread, yet a block or kind that lies still fails.
  for (const Case& c : {cases[0], cases[2], cases[3], cases[4]}) {
    QRVKBWStream reader(c.bytes);
    EXPECT_THROW(QRVMapTopTools::Unstream(reader, nullptr), QRVException) << "read through, " << c.what;
  }
  std::vector<std::uint8_t> followed = record;
  followed.push_back(7), followed.push_back(0);
  QRVKBWStream through(followed);
  EXPECT_FALSE(QRVMapTopTools::Unstream(through, nullptr));
  std::int16_t next = 0;
  through.ReadShort(next);
  EXPECT_EQ(next, 7);

  // Saved with the geometry, a lying development fails the load of the part: that of the image plane,
  // then that of the map attached to the face.
  const auto lyingLoad = [&](const std::vector<std::uint8_t>& pattern, std::size_t kindAt, const char* what) {
    QRVKBWStream saved;
    ASSERT_EQ(factory.Save(saved), S_OK);
    std::vector<std::uint8_t> bytes = saved.GetBytes();
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(found, bytes.end()) << what;
    std::memcpy(&*found + kindAt, &unknownKind, sizeof unknownKind);
    QRVGeoFactory loaded;
    QRVKBWStream reader(bytes);
    EXPECT_THROW(loaded.Load(reader), QRVException) << what;
  };
  lyingLoad({record.begin() + static_cast<long>(layout.block), record.end()}, layout.kind - layout.block,
            "the image plane");
  ASSERT_EQ(map->Attach(face), S_OK);
  lyingLoad({record.begin() + static_cast<long>(layout.mark), record.end()}, layout.kind - layout.mark,
            "the map");
}

// A ruled face that no canonic surface carries keeps the development by the turn of its rulings too: the
// twisted patch between the line (0, 0, 0) - (10, 0, 0) and the skew line (0, 10, 0) - (10, 10, 5), its
// map read back on the loaded geometry, carries the inside of the patch as the map the unfold gave does.
TEST(DevelopStreamRuled, ATwistedFaceKeepsItsDevelopmentByItsRulings) {
  QRVGeoFactory factory;
  Sketch sketch(factory);
  const QRVMathPoint c00(0, 0, 0), c10(10, 0, 0), c01(0, 10, 0), c11(10, 10, 5);
  QRVVertex *v00 = sketch.Vertex(c00), *v10 = sketch.Vertex(c10), *v01 = sketch.Vertex(c01),
            *v11 = sketch.Vertex(c11);
  QRVSurface* patch =
      factory.CreateSplineSurface({{c00, c01}, {c10, c11}}, {0, 1}, {2, 2}, {0, 1}, {2, 2}, 1, 1);
  QRVFace* face = sketch.Face(patch, 1,
                              {sketch.Loop(v00, {sketch.Line(v00, v10), sketch.Line(v10, v11),
                                                 sketch.Line(v11, v01), sketch.Line(v01, v00)})});
  sketch.Shell({face});
  QRVTopData topData;
  const std::unique_ptr<QRVTopShellUnfold> unfold(
      QRVCreateTopShellUnfold(&factory, &topData, sketch.body, nullptr));
  ASSERT_EQ(unfold->Run(), 0);
  QRVMathTransformation2D uv;
  QRVFace* image = unfold->GetImage(face, uv);
  ASSERT_TRUE(image);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(patch, face->GetLimits(), image->GetSurface(), image->GetLimits(),
                                          uv, 1, map),
            S_OK);
  Points inside;
  for (const double s : {0.25, 0.5, 0.75})
    for (const double t : {0.25, 0.5, 0.75}) inside.push_back(patch->EvalPoint({s, t}));
  const Points flat = MapPoints(factory, *map, inside, FoldToUnfold);
  ASSERT_EQ(flat.size(), inside.size());

  QRVKBWStream record;
  ASSERT_EQ(QRVMapTopTools::Stream(record, map), S_OK);
  QRVKBWStream saved;
  ASSERT_EQ(factory.Save(saved), S_OK);
  QRVGeoFactory loaded;
  QRVKBWStream geometry(saved.GetBytes());
  ASSERT_EQ(loaded.Load(geometry), S_OK);
  QRVKBWStream reader(record.GetBytes());
  reader.SetAssociatedContainer(&loaded);
  const QRVIMapTransformation_var read = QRVMapTopTools::Unstream(reader, QRVCreateMapContainer(&loaded));
  ASSERT_TRUE(read);
  ExpectSame(MapPoints(loaded, *read, inside, FoldToUnfold), flat, 1e-9, "folded to flat");
  ExpectSame(MapPoints(loaded, *read, flat, UnfoldToFold), inside, 1e-9, "flat to folded");
  // The affine change, exact at three corners, misses the inside.
  Points affine;
  for (const double s : {0.25, 0.5, 0.75})
    for (const double t : {0.25, 0.5, 0.75}) {
      const QRVMathPoint2D at = uv * QRVMathPoint2D(s, t);
      affine.push_back(image->GetSurface()->EvalPoint({at.GetX(), at.GetY()}));
    }
  EXPECT_GT(Farthest(affine, flat), 0.1);
}

// A face that no development keeps exactly, flattened by least squares, keeps its fitted map: a half of
// the spherical cap of radius 200 and 0.25 rad about its pole, laid flat by the free-form unfolder, its map
// read back on the loaded geometry carries points of the sphere as the map the unfold gave does.
TEST(DevelopStreamFlattened, AFlattenedFaceKeepsItsFittedMap) {
  QRVGeoFactory factory;
  QRVSurface* sphere = factory.CreateSphere(QRVMathOIJK, 200);
  const QRVSurLimits limits(0, 2 * QRVPI, QRVPIBY2 - 0.25, QRVPIBY2);
  QRVTopData none(nullptr, nullptr);
  const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(&factory, &none, sphere, &limits));
  skin->Run();
  QRVBody* cap = skin->GetResult();
  ASSERT_TRUE(cap);
  QRVTopData topData;
  const std::unique_ptr<QRVTopShellUnfold> unfold(
      QRVCreateTopFrFShellUnfold(&factory, &topData, cap, nullptr));
  ASSERT_EQ(unfold->Run(), 0);
  QRVFace* face = FacesOf(*cap).front();
  QRVMathTransformation2D uv;
  QRVFace* image = unfold->GetImage(face, uv);
  ASSERT_TRUE(image);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateMapTransformation(face->GetSurface(), face->GetLimits(), image->GetSurface(),
                                          image->GetLimits(), uv, face->GetSign() * image->GetSign(), map),
            S_OK);
  double u0, u1, v0, v1;
  face->GetLimits().GetExtremities(u0, u1, v0, v1);
  Points inside;
  for (const double s : {0.25, 0.5, 0.75})
    for (const double t : {0.25, 0.5, 0.75})
      inside.push_back(face->GetSurface()->EvalPoint({u0 + s * (u1 - u0), v0 + t * (v1 - v0)}));
  const Points flat = MapPoints(factory, *map, inside, FoldToUnfold);
  ASSERT_EQ(flat.size(), inside.size());

  QRVKBWStream record;
  ASSERT_EQ(QRVMapTopTools::Stream(record, map), S_OK);
  QRVKBWStream saved;
  ASSERT_EQ(factory.Save(saved), S_OK);
  QRVGeoFactory loaded;
  QRVKBWStream geometry(saved.GetBytes());
  ASSERT_EQ(loaded.Load(geometry), S_OK);
  QRVKBWStream reader(record.GetBytes());
  reader.SetAssociatedContainer(&loaded);
  const QRVIMapDevelop_var read = QRVMapTopTools::Unstream(reader, QRVCreateMapContainer(&loaded));
  ASSERT_TRUE(read);
  ExpectSame(MapPoints(loaded, *read, inside, FoldToUnfold), flat, 1e-9, "folded to flat");
  ExpectSame(MapPoints(loaded, *read, flat, UnfoldToFold), inside, 1e-9, "flat to folded");
  // The affine change it also keeps misses the inside.
  Points affine;
  for (const QRVMathPoint& point : inside) {
    const QRVSurParam foot = read->GetSurface()->GetParam(point);
    const QRVMathPoint2D at = uv * QRVMathPoint2D(foot.GetParamU(), foot.GetParamV());
    affine.push_back(read->GetImageSurface()->EvalPoint({at.GetX(), at.GetY()}));
  }
  EXPECT_GT(Farthest(affine, flat), 0.1);

  // A count of control points beyond the data, or spans that it does not fit, fail the load.
  const RecordLayout layout(record.GetBytes());
  const std::size_t spansAt = layout.kind + 2 + 4 * sizeof(double), countAt = spansAt + 8;
  std::uint32_t spansU = 0;
  std::memcpy(&spansU, &record.GetBytes()[spansAt], sizeof spansU);
  for (const auto& [at, value] : {std::pair{countAt, std::uint32_t{1} << 30}, {spansAt, spansU + 1}}) {
    std::vector<std::uint8_t> bytes = record.GetBytes();
    std::memcpy(&bytes[at], &value, sizeof value);
    QRVKBWStream lying(bytes);
    lying.SetAssociatedContainer(&loaded);
    EXPECT_THROW(QRVMapTopTools::Unstream(lying, QRVCreateMapContainer(&loaded)), QRVException) << at;
  }
}
