// Relief profile records: their types, dumps and stream form, on faces of the flat pattern of a
// two-flange corner, and the streams that must not load: cut short, with counts beyond the data, or
// with tags of objects that are not what the field holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "QRVBody.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "TwoFlangeCorner.h"

namespace {

using Type = QRVSmProfile::Type;

std::string DumpOf(const QRVSmProfile& profile) {
  std::ostringstream text;
  QRVKBWOutput output(text);
  profile.Dump(output);
  return text.str();
}

// What the holder of a record does: the type decides the class, made empty, which reads the rest.
std::unique_ptr<QRVSmProfile> MakeEmpty(std::int16_t type) {
  switch (QRVSmProfile::ConvertProfileType(type)) {
    case QRVSmProfile::Defined:
      return std::make_unique<QRVSmDefinedProfile>();
    case QRVSmProfile::InterCircle:
      return std::make_unique<QRVSmInterCircleProfile>();
    case QRVSmProfile::CenterCircle:
      return std::make_unique<QRVSmCenterCircleProfile>();
    case QRVSmProfile::InterSquare:
      return std::make_unique<QRVSmInterSquareProfile>();
    case QRVSmProfile::CenterSquare:
      return std::make_unique<QRVSmCenterSquareProfile>();
    case QRVSmProfile::Bending:
      return std::make_unique<QRVSmBendingProfile>();
    default:
      return nullptr;
  }
}

std::unique_ptr<QRVSmProfile> Read(QRVKBWStream& reader, QRVGeoFactory* factory) {
  std::int16_t type = 0;
  reader.ReadShort(type, "");
  std::unique_ptr<QRVSmProfile> profile = MakeEmpty(type);
  if (profile) profile->UnStream(reader, factory);
  return profile;
}

QRVKBWStream Written(const QRVSmProfile& profile) {
  QRVKBWStream stream;
  profile.Stream(stream);
  return stream;
}

class ProfileRecords : public TwoFlangeCorner {
 protected:
  static QRVGeoFactory* Factory() { return Part().Flat()->GetFactory(); }
  static QRVListPtrQRVCell List(std::initializer_list<QRVCell*> cells) { return QRVListPtrQRVCell(cells); }
  static QRVListPtrQRVCell A() { return List({ZoneA(), ZoneA(0)}); }
  static QRVListPtrQRVCell B() { return List({ZoneB()}); }

  // One record of each type, on the zones of both bends.
  static std::unique_ptr<QRVSmProfile> Sample(Type type) {
    const QRVMathPoint center(100, 60, 2);
    switch (type) {
      case QRVSmProfile::Defined:
        return std::make_unique<QRVSmDefinedProfile>(A(), B(), List({}), 0.4, 0.35, 0, Part().Flat());
      case QRVSmProfile::InterCircle:
        return std::make_unique<QRVSmInterCircleProfile>(A(), B(), List({}), 0.4, 0.35, 0, 6.0);
      case QRVSmProfile::CenterCircle:
        return std::make_unique<QRVSmCenterCircleProfile>(A(), B(), List({}), 0.4, 0.35, 0, 3.0, center);
      case QRVSmProfile::InterSquare:
        return std::make_unique<QRVSmInterSquareProfile>(A(), B(), List({Wall()}), 0.4, 0.35, 0.3, 12.0);
      case QRVSmProfile::CenterSquare:
        return std::make_unique<QRVSmCenterSquareProfile>(A(), B(), List({}), 0.4, 0.35, 0, 6.0, center);
      case QRVSmProfile::Bending:
        return std::make_unique<QRVSmBendingProfile>(A(), List({Wall(), Wall(0)}), List({LegA()}));
      default:
        return nullptr;
    }
  }
  static constexpr Type AllTypes[] = {QRVSmProfile::Defined,      QRVSmProfile::InterCircle,
                                      QRVSmProfile::CenterCircle, QRVSmProfile::InterSquare,
                                      QRVSmProfile::CenterSquare, QRVSmProfile::Bending};
};

TEST(ProfileType, OnlyOneToSixNameAType) {
  const struct {
    std::int16_t stored;
    Type type;
  } cases[] = {{-1, QRVSmProfile::None},        {0, QRVSmProfile::None},
               {1, QRVSmProfile::Defined},      {2, QRVSmProfile::InterCircle},
               {3, QRVSmProfile::CenterCircle}, {4, QRVSmProfile::InterSquare},
               {5, QRVSmProfile::CenterSquare}, {6, QRVSmProfile::Bending},
               {7, QRVSmProfile::None},         {-32768, QRVSmProfile::None}};
  for (const auto& c : cases) EXPECT_EQ(QRVSmProfile::ConvertProfileType(c.stored), c.type) << c.stored;
}

TEST_F(ProfileRecords, EachRecordIsOfItsOwnTypeAloneNotOfItsBases) {
  for (Type own : AllTypes) {
    const std::unique_ptr<QRVSmProfile> profile = Sample(own);
    EXPECT_EQ(profile->GetType(), own);
    for (Type asked : AllTypes)
      EXPECT_EQ(profile->IsATypeOf(asked), asked == own) << own << " asked " << asked;
  }
  // A circle with a given centre derives the circle on the axes, yet is not of its type.
  QRVSmCenterCircleProfile centred;
  EXPECT_FALSE(centred.IsATypeOf(QRVSmProfile::InterCircle));
}

TEST_F(ProfileRecords, EveryTypeReadsBackWhatWasWrittenAndNothingMore) {
  ASSERT_TRUE(Wall() && ZoneA() && ZoneA(0) && ZoneB() && LegA());
  for (Type type : AllTypes) {
    const std::unique_ptr<QRVSmProfile> written = Sample(type);
    QRVKBWStream stream = Written(*written);
    QRVKBWStream reader(stream.GetBytes());
    const std::unique_ptr<QRVSmProfile> read = Read(reader, Factory());
    ASSERT_TRUE(read) << type;
    EXPECT_EQ(read->GetType(), type);
    EXPECT_EQ(DumpOf(*read), DumpOf(*written)) << "type " << type;
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size()) << "type " << type;
  }
  // The fields themselves, beyond the dump's text.
  QRVSmCenterSquareProfile square(A(), B(), List({}), 0.4, 0.35, 0, 6.0, {100, 60, 2});
  QRVKBWStream stream = Written(square);
  QRVKBWStream reader(stream.GetBytes());
  auto read = Read(reader, Factory());
  auto* back = dynamic_cast<QRVSmCenterSquareProfile*>(read.get());
  ASSERT_TRUE(back);
  QRVListPtrQRVCell f1, f2, f3;
  back->GetBendingFaces(f1, f2, f3);
  EXPECT_EQ(f1, A());
  EXPECT_EQ(f2, B());
  EXPECT_TRUE(f3.IsEmpty());
  double k1 = 0, k2 = 0, k3 = 1;
  back->GetKFactors(k1, k2, k3);
  EXPECT_EQ(k1, 0.4);
  EXPECT_EQ(k2, 0.35);
  EXPECT_EQ(k3, 0);
  EXPECT_EQ(back->GetLength(), 6.0);
  EXPECT_EQ(back->GetCenter().GetX(), 100);
  EXPECT_EQ(back->GetCenter().GetY(), 60);
  EXPECT_EQ(back->GetCenter().GetZ(), 2);
}

TEST_F(ProfileRecords, DumpNamesTypeFacesKFactorsAndShape) {
  QRVSmInterCircleProfile circle(List({ZoneA()}), List({ZoneB()}), List({}), 0.5, 0.25, 0, 6.0);
  const std::string a = std::to_string(ZoneA()->GetPersistentTag());
  const std::string b = std::to_string(ZoneB()->GetPersistentTag());
  EXPECT_EQ(DumpOf(circle),
            "---- Dump Profile ---- \n"
            "Profile Type : Circle center on Axis Bending faces \n"
            "Bending Faces 1 : \n" +
                a + "\n" +
                "KFactor Bending Faces 1 : 0.5\n"
                "Bending Faces 2 : \n" +
                b + "\n" +
                "KFactor Bending Faces 2 : 0.25\n"
                "Bending Faces 3 : \nKFactor Bending Faces 3 : 0\n"
                "Radius : 6\n"
                "---- End Dump Profile ---- \n");
  QRVSmBendingProfile bend(List({ZoneA()}), List({Wall()}), List({LegA()}));
  EXPECT_NE(DumpOf(bend).find("Profile Type : Bending \nBending Faces : \n" + a + "\nSupport Faces 1 : \n"),
            std::string::npos);
  QRVSmCenterSquareProfile square(List({}), List({}), List({}), 12.0, {1, 2, 3});
  EXPECT_NE(DumpOf(square).find("Profile Type : Square with defined center \n"), std::string::npos);
  EXPECT_NE(DumpOf(square).find("Length : 12\nCenter : 1 2 3\n"), std::string::npos);
}

TEST_F(ProfileRecords, ANullCellKeepsTheStreamAlignedAndReadsBackAsNothing) {
  QRVSmInterSquareProfile square(List({ZoneA(), nullptr, ZoneA(0)}), B(), List({}), 0.4, 0.35, 0, 12.0);
  QRVKBWStream stream = Written(square);
  QRVKBWStream reader(stream.GetBytes());
  auto read = Read(reader, Factory());
  auto* back = dynamic_cast<QRVSmInterSquareProfile*>(read.get());
  ASSERT_TRUE(back);
  QRVListPtrQRVCell f1, f2, f3;
  back->GetBendingFaces(f1, f2, f3);
  EXPECT_EQ(f1, A()) << "one entry shorter, no null entry";
  EXPECT_EQ(f2, B());
  double k1 = 0, k2 = 0, k3 = 0;
  back->GetKFactors(k1, k2, k3);
  EXPECT_EQ(k2, 0.35);
  EXPECT_EQ(back->GetLength(), 12.0);
}

TEST_F(ProfileRecords, ADefinedProfileWithoutWireWritesAZeroTagAndDumpsNoWire) {
  QRVSmDefinedProfile defined(A(), B(), List({}), nullptr);
  EXPECT_EQ(DumpOf(defined).find("Wire Body"), std::string::npos);
  QRVKBWStream stream = Written(defined);
  QRVKBWStream reader(stream.GetBytes());
  auto read = Read(reader, Factory());
  auto* back = dynamic_cast<QRVSmDefinedProfile*>(read.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWireBody(), nullptr);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());

  QRVSmDefinedProfile withWire(A(), B(), List({}), Part().Flat());
  EXPECT_NE(DumpOf(withWire).find("Wire Body  : " + std::to_string(Part().Flat()->GetPersistentTag()) + "\n"),
            std::string::npos);
}

// Without factory nothing can be found, but every field is read, so that what follows the record in
// the stream is read where it was written.
TEST_F(ProfileRecords, WithoutFactoryTheFieldsAreReadAndNoCellIsFound) {
  for (Type type : AllTypes) {
    QRVKBWStream stream = Written(*Sample(type));
    stream.WriteShort(4242, "");
    QRVKBWStream reader(stream.GetBytes());
    auto read = Read(reader, nullptr);
    ASSERT_TRUE(read);
    std::int16_t after = 0;
    reader.ReadShort(after, "");
    EXPECT_EQ(after, 4242) << "type " << type;
    auto* cells = dynamic_cast<QRVSmCellsData*>(read.get());
    QRVListPtrQRVCell f1, f2, f3;
    cells->GetCellsList(f1, f2, f3);
    EXPECT_TRUE(f1.IsEmpty() && f2.IsEmpty() && f3.IsEmpty());
  }
  QRVKBWStream stream = Written(*Sample(QRVSmProfile::CenterCircle));
  QRVKBWStream reader(stream.GetBytes());
  auto read = Read(reader, nullptr);
  auto* circle = dynamic_cast<QRVSmCenterCircleProfile*>(read.get());
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->GetRadius(), 3.0);
  EXPECT_EQ(circle->GetCenter().GetY(), 60);
  double k1 = 0, k2 = 0, k3 = 0;
  circle->GetKFactors(k1, k2, k3);
  EXPECT_EQ(k1, 0.4);
}

TEST_F(ProfileRecords, ARecordCutShortAnywhereFailsToLoad) {
  for (Type type : AllTypes) {
    const std::vector<std::uint8_t> whole = Written(*Sample(type)).GetBytes();
    for (std::size_t size = 2; size < whole.size(); ++size) {
      QRVKBWStream reader(std::vector<std::uint8_t>(whole.begin(), whole.begin() + size));
      EXPECT_THROW(Read(reader, Factory()), QRVException) << "type " << type << " cut at " << size;
    }
  }
}

// A stream written by hand: the type, then the three lists as given, then the rest of the fields.
struct Forged {
  QRVKBWStream stream;
  explicit Forged(std::int16_t type) { stream.WriteShort(type, ""); }
  Forged& Count(std::uint32_t count) {
    stream.WriteULong(count, "");
    return *this;
  }
  Forged& Tags(std::initializer_list<std::uint32_t> tags) {
    Count(static_cast<std::uint32_t>(tags.size()));
    for (std::uint32_t tag : tags) stream.WriteULong(tag, "");
    return *this;
  }
  Forged& Doubles(int count) {
    for (int i = 0; i < count; ++i) stream.WriteDouble(1.0, "");
    return *this;
  }
};

TEST_F(ProfileRecords, CountsBeyondTheDataFailBeforeAnyEntryIsRead) {
  for (std::uint32_t count : {0xFFFFFFFFu, 1000000u, 3u}) {
    Forged forged(QRVSmProfile::InterCircle);
    forged.Tags({ZoneA()->GetPersistentTag()})
        .Count(count)
        .stream.WriteULong(ZoneB()->GetPersistentTag(), "");
    QRVKBWStream reader(forged.stream.GetBytes());
    EXPECT_THROW(Read(reader, Factory()), QRVException) << count;
  }
  // The list read alone: the count is refused before its first tag, which names a real cell, is taken.
  QRVKBWStream stream;
  stream.WriteULong(2, "");
  stream.WriteULong(ZoneB()->GetPersistentTag(), "");
  QRVKBWStream reader(stream.GetBytes());
  QRVListPtrQRVCell cells = List({Wall()});
  EXPECT_THROW(QRVSmCellsData::UnStreamFaces(reader, Factory(), cells), QRVException);
  EXPECT_TRUE(cells.IsEmpty());
}

TEST_F(ProfileRecords, TagsOfObjectsOfAnotherKindOrOfNoObjectFailToLoad) {
  const std::uint32_t face = ZoneA()->GetPersistentTag();
  const std::uint32_t body = Part().Flat()->GetPersistentTag();
  const std::uint32_t unknown = 0x7FFFFFF0u;
  const struct {
    const char* what;
    std::function<void(Forged&)> fill;
    std::int16_t type;
  } cases[] = {
      {"a body among the cells", [&](Forged& f) { f.Tags({face, body}).Tags({}).Tags({}).Doubles(4); },
       QRVSmProfile::InterCircle},
      {"an unknown tag among the cells", [&](Forged& f) { f.Tags({}).Tags({unknown}).Tags({}).Doubles(4); },
       QRVSmProfile::InterSquare},
      {"a body among a bend's supports", [&](Forged& f) { f.Tags({face}).Tags({}).Tags({body}); },
       QRVSmProfile::Bending},
      {"a face as the wire body",
       [&](Forged& f) {
         f.Tags({face}).Tags({}).Tags({}).Doubles(3);
         f.stream.WriteULong(face, "");
       },
       QRVSmProfile::Defined},
      {"an unknown wire body",
       [&](Forged& f) {
         f.Tags({face}).Tags({}).Tags({}).Doubles(3);
         f.stream.WriteULong(unknown, "");
       },
       QRVSmProfile::Defined},
  };
  for (const auto& c : cases) {
    Forged forged(c.type);
    c.fill(forged);
    QRVKBWStream reader(forged.stream.GetBytes());
    EXPECT_THROW(Read(reader, Factory()), QRVException) << c.what;
  }
  // The same records with the right kinds load.
  Forged good(QRVSmProfile::Defined);
  good.Tags({face}).Tags({}).Tags({}).Doubles(3);
  good.stream.WriteULong(body, "");
  QRVKBWStream reader(good.stream.GetBytes());
  auto read = Read(reader, Factory());
  auto* defined = dynamic_cast<QRVSmDefinedProfile*>(read.get());
  ASSERT_TRUE(defined);
  EXPECT_EQ(defined->GetWireBody(), Part().Flat());
}

}  // namespace
