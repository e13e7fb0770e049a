#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVFace.h"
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
