// The sheet-metal stream services: objects and lists of cells by persistent tag.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QRVZLPInfraStream.h"
#include "TaggedObjects.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
struct OtherObject : QRVBaseUnknown {};

TEST(ZLPInfraStream, WritesTagsTheSameAtEveryVersionAndFindsThemBackInOrder) {
  TaggedObject a(11), b(12), c(13), lost(14);
  OtherObject other;
  TagTable factory;
  factory.objects = {{11, &a}, {12, &b}, {13, &c}, {15, &other}, {0, &a}, {0xFFFFFFFF, &a}};
  TaggedObject notFound(0xFFFFFFFF), notAnyCell(15);
  const QRVList<TaggedObject*> cells{&c, nullptr, &a, &lost, &notFound, &notAnyCell, &b};

  std::vector<Bytes> written;
  for (const short version : {0, 8}) {
    QRVKBWStream stream;
    const QRVZLPInfraStream infra(version);
    infra.StreamCellsList(stream, cells);
    infra.StreamKBWObject(stream, &b);
    infra.StreamKBWObject<TaggedObject>(stream, nullptr);
    stream.WriteShort(77);
    written.push_back(stream.GetBytes());
  }
  EXPECT_EQ(written[0], written[1]);
  EXPECT_EQ(written[0].size(), 4u + 7 * 4 + 4 + 4 + 2);

  QRVKBWStream stream(written[0]);
  const QRVZLPInfraStream infra(8, &factory);
  QRVList<TaggedObject*> read{&lost};
  TaggedObject* single = nullptr;
  TaggedObject* none = &a;
  infra.UnStreamCellsList(stream, read);
  infra.UnStreamKBWObject(stream, single);
  infra.UnStreamKBWObject(stream, none);
  EXPECT_EQ(read, (QRVList<TaggedObject*>{&c, &a, &b}));
  EXPECT_EQ(single, &b);
  EXPECT_EQ(none, nullptr);

  // Without a factory, the tags are read and nothing is found.
  QRVKBWStream blind(written[0]);
  const QRVZLPInfraStream noFactory(0);
  noFactory.UnStreamCellsList(blind, read);
  noFactory.UnStreamKBWObject(blind, single);
  noFactory.UnStreamKBWObject(blind, single);
  short after = 0;
  blind.ReadShort(after);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(single, nullptr);
  EXPECT_EQ(after, 77);
}

}  // namespace
