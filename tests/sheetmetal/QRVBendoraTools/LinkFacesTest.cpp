/*
 * Checks the attribute that records which faces of a sheet are linked, mainly by comparing the
 * exact record it writes to a stream. Version 1 holds either a pair or a group, where one
 * reference face is linked to a list of others; version 2 holds two lists, one for each side of
 * the sheet. Some tests call the attribute directly, which changes only its own lists. Others go
 * through QRVSmExtractTools, where the attribute is also put on the faces and taken off them. The
 * helpers write, read and query one attribute, so a test can start from a stored record as well as
 * from fresh links.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "QRVBendoraLinkFacesAttr.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmExtractTools.h"
#include "SheetFixture.h"

namespace {

// A record as its version and the 32-bit values after it.
struct Record {
  short version;
  std::vector<std::int32_t> values;
  // Lets a test compare a whole record at once, so a value too many or too few fails as surely as
  // a wrong one.
  friend bool operator==(const Record&, const Record&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Record; without it a failed comparison would not print readable values.
void PrintTo(const Record& record, std::ostream* out) {
  *out << "version " << record.version << ":";
  for (const std::int32_t value : record.values) *out << " " << value;
}

class LinkFaces : public SheetTest {
 protected:
  // Has to be declared before the faces, which are looked up in it as the members initialise in
  // order. The points put a and b on the skins at z = 0 and z = 2, c and d on the sides at x = 100
  // and x = 0.
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* a = FaceAt(*plate, {50, 25, 0});
  QRVFace* b = FaceAt(*plate, {50, 25, 2});
  QRVFace* c = FaceAt(*plate, {100, 25, 1});
  QRVFace* d = FaceAt(*plate, {0, 25, 1});

  // Narrowed to the 32 bits a record value has, so that tags compare directly with what was
  // streamed.
  static std::int32_t Tag(const QRVFace* face) { return static_cast<std::int32_t>(face->GetPersistentTag()); }

  // Takes the short version first, then 32-bit values until the bytes run out, with no knowledge
  // of the form; the tests spell out counts and tags themselves.
  static Record Written(const QRVBendoraLinkFacesAttr& attribute) {
    QRVKBWStream stream;
    EXPECT_EQ(attribute.Stream(stream), S_OK);
    QRVKBWStream reader(stream.GetBytes());
    Record record{};
    reader.ReadShort(record.version);
    while (reader.GetReadPosition() < stream.GetBytes().size()) reader.ReadLong(record.values.emplace_back());
    return record;
  }
  // An attribute read from the record, with the factory as the stream's container or without one.
  HRESULT Read(const Record& record, QRVBendoraLinkFacesAttr& attribute, bool withContainer = true) {
    QRVKBWStream stream;
    stream.WriteShort(record.version);
    for (const std::int32_t value : record.values) stream.WriteLong(value);
    QRVKBWStream reader(stream.GetBytes());
    // The container is what tags are turned back into faces with; leaving it out gives the case
    // where no face can be found.
    if (withContainer) reader.SetAssociatedContainer(factory.Get());
    const HRESULT code = attribute.UnStream(reader);
    // Checked with or without a container, because data after the record in the same stream would
    // otherwise be read from the wrong position.
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size()) << "the whole record is read";
    return code;
  }
  // Tells three answers apart, all with S_OK: another face is the opposite, null means the face is
  // linked but has no single opposite, and the face itself means the attribute does not know it.
  static QRVFace* Opposite(const QRVBendoraLinkFacesAttr& attribute, QRVFace* face) {
    QRVFace* opposite = face;  // left as it is when nothing is known
    EXPECT_EQ(attribute.GetOppositeFace(face, opposite), S_OK);
    return opposite;
  }
  static QRVListPtrQRVFace Opposites(const QRVBendoraLinkFacesAttr& attribute, QRVFace* face) {
    QRVListPtrQRVFace faces;
    EXPECT_EQ(attribute.GetOppositeFaces(face, faces), S_OK);
    return faces;
  }
};

TEST_F(LinkFaces, ASecondLinkSharingAFaceTurnsThePairIntoAGroup) {
  QRVBendoraLinkFacesAttr attribute;
  ASSERT_EQ(attribute.LinkFaces(a, b), S_OK);
  EXPECT_EQ(Opposite(attribute, a), b);
  EXPECT_EQ(Written(attribute), (Record{1, {0, Tag(a), Tag(b)}}));

  // The shared face a becomes the reference, and its former partner b becomes the first listed
  // face.
  ASSERT_EQ(attribute.LinkFaces(a, c), S_OK);
  EXPECT_EQ(Opposite(attribute, a), nullptr) << "a reference face has no single opposite";
  EXPECT_EQ(Opposite(attribute, b), a);
  EXPECT_EQ(Opposites(attribute, a), (QRVListPtrQRVFace{b, c}));
  EXPECT_TRUE(Opposites(attribute, b).IsEmpty());
  // The count covers only the faces after the reference: 2 for b and c, with a written before
  // them. A pair has 0 in that place.
  EXPECT_EQ(Written(attribute), (Record{1, {2, Tag(a), Tag(b), Tag(c)}}));
  // The reference may be given second; d is still appended to the list of a.
  ASSERT_EQ(attribute.LinkFaces(d, a), S_OK);
  EXPECT_EQ(Opposites(attribute, a), (QRVListPtrQRVFace{b, c, d}));
  EXPECT_EQ(attribute.LinkFaces(b, c), E_FAIL) << "neither is the reference";
}

TEST_F(LinkFaces, ARefusedLinkChangesNothing) {
  QRVBendoraLinkFacesAttr attribute;
  ASSERT_EQ(attribute.LinkFaces(a, b), S_OK);
  const Record before = Written(attribute);
  EXPECT_EQ(attribute.LinkFaces(c, d), E_FAIL) << "shares no face with the pair";
  EXPECT_EQ(attribute.LinkFaces(b, a), E_FAIL) << "repeats the pair";
  EXPECT_EQ(Written(attribute), before);
  EXPECT_EQ(Opposite(attribute, a), b);
  EXPECT_EQ(Opposite(attribute, c), c) << "no group was started";
}

TEST_F(LinkFaces, AStoredPairOrGroupStaysRecordedAndTakesTheNextLinkIntoIt) {
  QRVBendoraLinkFacesAttr pair;
  ASSERT_EQ(Read({1, {0, Tag(a), Tag(b)}}, pair), S_OK);
  EXPECT_EQ(Opposite(pair, b), a);
  ASSERT_EQ(pair.LinkFaces(a, c), S_OK);
  EXPECT_EQ(Opposites(pair, a), (QRVListPtrQRVFace{b, c})) << "not a fresh pair";

  QRVBendoraLinkFacesAttr group;
  ASSERT_EQ(Read({1, {2, Tag(a), Tag(b), Tag(c)}}, group), S_OK);
  ASSERT_EQ(group.LinkFaces(a, d), S_OK);
  EXPECT_EQ(Opposites(group, a), (QRVListPtrQRVFace{b, c, d}));
}

TEST_F(LinkFaces, AGroupLeftWithoutFacesIsNotWrittenAsAPair) {
  a->PutAttribute(new QRVBendoraLinkFacesAttr);
  // Fetched back from the face, so that the test works on the instance the face holds.
  auto* attribute = static_cast<QRVBendoraLinkFacesAttr*>(a->GetAttribute(QRVBendoraLinkFacesAttr::GetId()));
  attribute->AddRef();  // kept for the record once no face holds it
  ASSERT_EQ(attribute->LinkFaces(a, b), S_OK);
  ASSERT_EQ(attribute->LinkFaces(a, c), S_OK);
  // LinkFaces filled the lists of the attribute only; b and c must also carry it, since
  // UnLinkedFace is given nothing but the face.
  for (QRVFace* face : {b, c}) face->PutAttribute(attribute);
  for (QRVFace* face : {b, c}) ASSERT_EQ(QRVSmExtractTools::UnLinkedFace(face), S_OK);
  EXPECT_FALSE(b->GetAttribute(QRVBendoraLinkFacesAttr::GetId()));
  EXPECT_FALSE(a->GetAttribute(QRVBendoraLinkFacesAttr::GetId()))
      << "the last listed face took it off the reference";
  // With no listed face left, a plain count would be 0, which is the mark of a pair and would
  // promise two tags after it; -1 keeps the two apart.
  EXPECT_EQ(Written(*attribute), (Record{1, {-1}}));
  // Gives back the reference taken above, so it must follow the last use of the pointer.
  attribute->Release();
}

TEST_F(LinkFaces, UnlinkingTheReferenceUnlinksTheWholeGroup) {
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(a, b), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(a, c), S_OK);
  ASSERT_EQ(QRVSmExtractTools::UnLinkedFace(a), S_OK);
  for (QRVFace* face : {a, b, c}) EXPECT_FALSE(face->GetAttribute(QRVBendoraLinkFacesAttr::GetId()));
}

TEST_F(LinkFaces, WithoutContainerTheRecordIsReadAndDropped) {
  QRVBendoraLinkFacesAttr attribute;
  ASSERT_EQ(Read({1, {2, Tag(a), Tag(b), Tag(c)}}, attribute, false), S_OK);
  EXPECT_EQ(Opposite(attribute, b), b) << "nothing was kept";
  ASSERT_EQ(attribute.LinkFaces(a, b), S_OK);
  EXPECT_EQ(Opposite(attribute, a), b) << "it starts as a fresh pair";
}

TEST_F(LinkFaces, ARecordOfNoKnownFormOrCountFails) {
  // A negative count other than the -1 of an emptied group, negative counts in version 2, and an
  // unknown version without values.
  for (const Record& record : {Record{1, {-2}}, Record{2, {-3, -1}}, Record{7, {}}}) {
    QRVBendoraLinkFacesAttr attribute;
    // The stream is built here rather than through Read, which also demands that the whole record
    // is consumed; a refused record need not be.
    QRVKBWStream stream;
    stream.WriteShort(record.version);
    for (const std::int32_t value : record.values) stream.WriteLong(value);
    QRVKBWStream reader(stream.GetBytes());
    EXPECT_EQ(attribute.UnStream(reader), E_FAIL) << ::testing::PrintToString(record);
  }
}

TEST_F(LinkFaces, TheDumpFramesTheFormAndItsLists) {
  QRVBendoraLinkFacesAttr attribute;
  ASSERT_EQ(attribute.LinkFaces(a, b), S_OK);
  std::ostringstream text;
  QRVKBWOutput output(text);
  attribute.Dump(output);
  const std::string expected = "-> Dump Linked Faces Attribute \nVersion : 1\n";
  EXPECT_EQ(text.str().substr(0, expected.size()), expected);
  // Faces are numbered from 1 and shown by tag, and a list the pair does not use is still framed.
  // Each piece is searched for separately, so the text between them is left open.
  for (const std::string& line : {"1 : " + std::to_string(Tag(a)), "2 : " + std::to_string(Tag(b)),
                                  std::string("-> Dump Top Faces\n List is Null\n<- Dump Top Faces")})
    EXPECT_NE(text.str().find(line), std::string::npos) << line;
  EXPECT_TRUE(text.str().ends_with("<- Dump Linked Faces Attribute \n\n"));
}

// Version 2 lists top faces and bottom faces, all linked to each other; faces are told apart by type.
class SidedLinks : public LinkFaces {
 protected:
  // These are other names for the faces of the base class, whose members are initialised first.
  // The side face c serves as a second top face, and d stays untyped.
  QRVFace* t1 = b;
  QRVFace* t2 = c;
  QRVFace* b1 = a;
  void SetUp() override {
    for (QRVFace* top : {t1, t2}) QRVSmExtractTools::SetFaceType(top, QRVSmTopFace);
    QRVSmExtractTools::SetFaceType(b1, QRVSmBottomFace);
  }
};

TEST_F(SidedLinks, AFaceHasOneOppositeOnlyWhenTheOtherSideHoldsOne) {
  QRVBendoraLinkFacesAttr attribute;
  // Each side has its own count: two top faces, then one bottom face. So b1 has two opposites and
  // no single one, while t1 and t2 each have just b1.
  ASSERT_EQ(Read({2, {2, Tag(t1), Tag(t2), 1, Tag(b1)}}, attribute), S_OK);
  EXPECT_EQ(Opposite(attribute, b1), nullptr);
  EXPECT_EQ(Opposite(attribute, t1), b1);
  EXPECT_EQ(Opposites(attribute, b1), (QRVListPtrQRVFace{t1, t2}));
  QRVFace* opposite = nullptr;
  EXPECT_EQ(attribute.GetOppositeFace(d, opposite), E_FAIL) << "an untyped face";
  ASSERT_EQ(attribute.LinkFaces(d, b1), E_FAIL);
  EXPECT_EQ(Written(attribute), (Record{2, {2, Tag(t1), Tag(t2), 1, Tag(b1)}}));
}

TEST_F(SidedLinks, AFaceThatChangesSideTakesItsPartnerAcross) {
  t1->PutAttribute(new QRVBendoraLinkFacesAttr);
  auto* attribute = static_cast<QRVBendoraLinkFacesAttr*>(t1->GetAttribute(QRVBendoraLinkFacesAttr::GetId()));
  ASSERT_EQ(Read({2, {1, Tag(t1), 1, Tag(b1)}}, *attribute), S_OK);
  // Only t1 is given a new type, yet the record goes from top t1, bottom b1 to top b1, bottom t1.
  // SetFaceType reaches the attribute through t1, which is why it was put there.
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(t1, QRVSmBottomFace), S_OK);
  EXPECT_EQ(Written(*attribute), (Record{2, {1, Tag(b1), 1, Tag(t1)}}));
  EXPECT_EQ(attribute->SwapSide(t1, QRVSmBottomFace), S_OK) << "already a bottom face";
  EXPECT_EQ(attribute->SwapSide(d, QRVSmBottomFace), E_FAIL);
}

TEST_F(LinkFaces, FacesThatACollectionFreesAreForgotten) {
  QRVBody* other = Plate(10, 10, 1);
  QRVFace* gone = FaceAt(*other, {5, 5, 0});
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(a, gone), S_OK);
  factory->Remove(other);
  factory->Collect();
  // Starts as a, so a null afterwards proves that the call wrote it. The pointer gone must not be
  // used once the collection has run.
  QRVFace* linked = a;
  EXPECT_EQ(QRVSmExtractTools::GetLinkedFace(a, linked), S_OK);
  EXPECT_EQ(linked, nullptr);
}

}  // namespace
