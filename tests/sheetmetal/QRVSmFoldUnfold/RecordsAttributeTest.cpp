// The disconnect faces and foreign map records that a fold or unfold leaves on its result, kept on cells
// of the bracket as persistent attributes: copied in and out, streamed, saved with the part and found
// again on the cells of the reloaded geometry.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "FoldUnfoldFixture.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"

namespace {

class FoldUnfoldRecordsAttribute : public FoldUnfoldBracket {
 protected:
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The disconnect record of the bend kept at its radius with the wall as reference.
  QRVSmFoldUnfoldDisconnectFace* NewDisconnect(double offset) const {
    auto* record = new QRVSmFoldUnfoldDisconnectFace;
    record->SetFace(inner);
    record->SetRefFaceFD(wallTop);
    record->SetMoveRefFaceFD(wallBottom);
    record->SetFacesFD({inner, outer});
    record->SetFoldType(QRVSmFoldUnfoldDisconnectFace::FixRadiusType);
    record->SetOffsetLength(offset);
    return record;
  }
  // The walls ride along the bend, each with its own placement.
  QRVSmFoldUnfoldMapForeign* NewMapForeign() const {
    auto* record = new QRVSmFoldUnfoldMapForeign;
    record->SetReferenceCells({wallTop});
    record->SetTransformedCells({wallTop, wallBottom});
    record->SetForeignCells({inner});
    record->SetRefSurfaceBody(part.Folded());
    record->SetLength(7.539822);
    QRVMathTransformation up(QRVMathVector(0, 0, 7)), along(QRVMathVector(3, 0, 0));
    record->SetMathTransformations({&up, &along});
    return record;
  }

  template <class Record>
  static std::vector<std::uint8_t> Bytes(const Record& record) {
    QRVKBWStream stream;
    record.Stream(stream);
    return stream.GetBytes();
  }
  template <class Records>
  static void Delete(Records& records) {
    for (auto* record : records) delete record;
    records.RemoveAll();
  }
};

TEST_F(FoldUnfoldRecordsAttribute, BothAttributesAreSavedWithThePartAndFoundAgainOnTheirCells) {
  QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnects{NewDisconnect(2.513274), NewDisconnect(5.026548)};
  QRVListPtrQRVSmFoldUnfoldMapForeign foreigns{NewMapForeign()};
  auto* disconnect = new QRVSmFoldUnfoldDisconnectAttribute;
  disconnect->SetDisconnectFaces(disconnects);
  auto* foreign = new QRVSmFoldUnfoldMapForeignAttribute;
  foreign->SetMapForeigns(foreigns);
  ASSERT_EQ(part.Folded()->PutAttribute(disconnect), S_OK);
  ASSERT_EQ(inner->PutAttribute(foreign), S_OK);

  QRVKBWStream saved;
  ASSERT_EQ(Factory()->Save(saved), S_OK);
  const QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(saved.GetBytes());
  ASSERT_EQ(loaded->Load(reader), S_OK);
  const auto find = [&](const QRVGeometry* object) {
    return loaded->FindObjectFromTag(object->GetPersistentTag());
  };
  auto* body = dynamic_cast<QRVBody*>(find(part.Folded()));
  auto* bend = dynamic_cast<QRVFace*>(find(inner));
  ASSERT_TRUE(body && bend);

  auto* readDisconnect = dynamic_cast<QRVSmFoldUnfoldDisconnectAttribute*>(
      body->GetAttribute(QRVSmFoldUnfoldDisconnectAttribute::GetId()));
  auto* readForeign = dynamic_cast<QRVSmFoldUnfoldMapForeignAttribute*>(
      bend->GetAttribute(QRVSmFoldUnfoldMapForeignAttribute::GetId()));
  ASSERT_TRUE(readDisconnect && readForeign);
  EXPECT_FALSE(body->GetAttribute(QRVSmFoldUnfoldMapForeignAttribute::GetId()));
  EXPECT_STREQ(readDisconnect->GetAttributeDef()->typeName, "QRVSmFoldUnfoldDisconnectAttribute");
  EXPECT_STREQ(readDisconnect->GetAttributeDef()->domain, "ZLPAttribute");
  EXPECT_TRUE(readForeign->IsATypeOf(QRVZLPAttribute::GetId()));

  QRVListPtrQRVSmFoldUnfoldDisconnectFace readDisconnects;
  readDisconnect->GetDisconnectFaces(readDisconnects);
  ASSERT_EQ(readDisconnects.Size(), 2);
  EXPECT_EQ(readDisconnects[1]->GetFace(), bend) << "the record's faces are those of the loaded part";
  EXPECT_EQ(readDisconnects[1]->GetRefFaceFD(), find(wallTop));
  EXPECT_EQ(readDisconnects[2]->GetOffsetLength(), 5.026548);
  QRVListPtrQRVFace faces;
  readDisconnects[2]->GetFacesFD(faces);
  EXPECT_EQ(faces, (QRVListPtrQRVFace{bend, dynamic_cast<QRVFace*>(find(outer))}));
  // Tags are kept by the load: field by field, each record writes what its original wrote.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(Bytes(*readDisconnects[i]), Bytes(*disconnects[i])) << i;

  QRVListPtrQRVSmFoldUnfoldMapForeign readForeigns;
  readForeign->GetMapForeigns(readForeigns);
  ASSERT_EQ(readForeigns.Size(), 1);
  QRVListPtrQRVCell cells;
  readForeigns[1]->GetTransformedCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{dynamic_cast<QRVCell*>(find(wallTop)),
                                      dynamic_cast<QRVCell*>(find(wallBottom))}));
  EXPECT_EQ(readForeigns[1]->GetRefSurfaceBody(), body);
  EXPECT_EQ(Bytes(*readForeigns[1]), Bytes(*foreigns[1]));

  Delete(disconnects);
  Delete(foreigns);
  Delete(readDisconnects);
  Delete(readForeigns);
}

// A cell without image leaves an empty entry among the transformed cells: reloaded with the part, the
// record still has one cell per transformation, and each wall gets its own map.
TEST_F(FoldUnfoldRecordsAttribute, AnEmptyTransformedCellKeepsItsPlaceThroughTheSavedPart) {
  QRVSmFoldUnfoldMapForeign* record = NewMapForeign();
  QRVMathTransformation up(QRVMathVector(0, 0, 7)), none, along(QRVMathVector(3, 0, 0));
  record->SetTransformedCells({wallTop, nullptr, wallBottom});
  record->SetMathTransformations({&up, &none, &along});
  QRVListPtrQRVSmFoldUnfoldMapForeign records{record};
  auto* attribute = new QRVSmFoldUnfoldMapForeignAttribute;
  attribute->SetMapForeigns(records);
  Delete(records);
  ASSERT_EQ(inner->PutAttribute(attribute), S_OK);

  QRVKBWStream saved;
  ASSERT_EQ(Factory()->Save(saved), S_OK);
  const QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(saved.GetBytes());
  ASSERT_EQ(loaded->Load(reader), S_OK);
  const auto find = [&](const QRVGeometry* object) {
    return dynamic_cast<QRVCell*>(loaded->FindObjectFromTag(object->GetPersistentTag()));
  };
  QRVCell* bend = find(inner);
  ASSERT_TRUE(bend);
  auto* read = dynamic_cast<QRVSmFoldUnfoldMapForeignAttribute*>(
      bend->GetAttribute(QRVSmFoldUnfoldMapForeignAttribute::GetId()));
  ASSERT_TRUE(read);
  read->GetMapForeigns(records);
  ASSERT_EQ(records.Size(), 1);
  QRVListPtrQRVCell cells;
  records[1]->GetTransformedCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{find(wallTop), nullptr, find(wallBottom)}));

  const QRVIMapFactory_var maps = QRVCreateMapContainer(loaded.Get());
  EXPECT_EQ(records[1]->CreateMapTransformations(
                nullptr, maps, nullptr,
                dynamic_cast<QRVBody*>(loaded->FindObjectFromTag(part.Folded()->GetPersistentTag()))),
            S_OK);
  QRVListPtrQRVIMapTransformation made;
  records[1]->GetMapTransformations(made);
  ASSERT_EQ(made.Size(), 2);
  const QRVMathPoint images[] = {{0, 0, 7}, {3, 0, 0}};
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(made[i]->GetAttachedCells(), QRVList<QRVCell*>{i == 1 ? find(wallTop) : find(wallBottom)});
    EXPECT_LT((made[i]->GetPlacement() * QRVMathPoint(0, 0, 0)).DistanceTo(images[i - 1]), 1e-9);
    made[i]->Release();
  }
  Delete(records);
}

// The attribute holds copies: the caller's records, empty entries and the getter's copies stay the
// caller's, and the stream writes exactly the records it counts.
TEST_F(FoldUnfoldRecordsAttribute, TheAttributeKeepsItsOwnCopiesOfTheNonEmptyRecords) {
  QRVSmFoldUnfoldDisconnectAttribute attribute;
  const std::unique_ptr<QRVSmFoldUnfoldDisconnectFace> former(NewDisconnect(1.0));
  QRVListPtrQRVSmFoldUnfoldDisconnectFace out{former.get()};
  attribute.GetDisconnectFaces(out);
  EXPECT_TRUE(out.IsEmpty()) << "no records; the former entry is not the attribute's to delete";
  delete NewDisconnect(0.0);

  QRVListPtrQRVSmFoldUnfoldDisconnectFace given{nullptr, NewDisconnect(2.513274), nullptr,
                                                NewDisconnect(3.0)};
  attribute.SetDisconnectFaces(given);
  EXPECT_EQ(attribute.GetRecordCount(), 2);
  attribute.GetDisconnectFaces(out);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_NE(out[1], given[2]) << "a copy";
  EXPECT_EQ(out[1]->GetOffsetLength(), 2.513274);
  EXPECT_EQ(out[2]->GetOffsetLength(), 3.0);
  Delete(given);

  // Given back its own output, it holds equal records, and the caller still owns the copies.
  attribute.SetDisconnectFaces(out);
  QRVListPtrQRVSmFoldUnfoldDisconnectFace again;
  attribute.GetDisconnectFaces(again);
  ASSERT_EQ(again.Size(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(Bytes(*again[i]), Bytes(*out[i]));
  Delete(out);

  QRVKBWStream stream, expected;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  attribute.QRVZLPAttribute::Stream(expected);
  expected.WriteULong(2);
  for (auto* record : again) record->Stream(expected);
  EXPECT_EQ(stream.GetBytes(), expected.GetBytes());
  Delete(again);
}

// What is read is appended to what the attribute holds; a count that the bytes left cannot hold, or
// more records counted than written, fails the load.
TEST_F(FoldUnfoldRecordsAttribute, ReadRecordsAreAppendedAndACountTheDataCannotHoldFailsTheLoad) {
  QRVSmFoldUnfoldMapForeignAttribute written;
  QRVListPtrQRVSmFoldUnfoldMapForeign records{NewMapForeign()};
  written.SetMapForeigns(records);
  Delete(records);
  QRVKBWStream stream;
  ASSERT_EQ(written.Stream(stream), S_OK);
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const auto load = [&](std::vector<std::uint8_t> data, QRVKBWAttribute& into) {
    QRVKBWStream reader(std::move(data));
    reader.SetAssociatedContainer(Factory());
    return into.UnStream(reader);
  };

  QRVSmFoldUnfoldMapForeignAttribute read;
  ASSERT_EQ(load(bytes, read), S_OK);
  ASSERT_EQ(load(bytes, read), S_OK);
  read.GetMapForeigns(records);
  ASSERT_EQ(records.Size(), 2);
  EXPECT_EQ(Bytes(*records[2]), Bytes(*records[1]));
  QRVListPtrQRVCell cells;
  records[1]->GetForeignCells(cells);
  EXPECT_EQ(cells, QRVListPtrQRVCell{inner});
  Delete(records);

  // The count follows the base attribute's version, a short.
  constexpr std::size_t count = sizeof(std::int16_t);
  std::vector<std::uint8_t> huge = bytes, two = bytes;
  for (int i = 0; i < 4; ++i) huge[count + i] = 0xff;
  two[count] = 2;
  QRVKBWStream disconnectStream;
  QRVSmFoldUnfoldDisconnectAttribute disconnect;
  QRVListPtrQRVSmFoldUnfoldDisconnectFace faces{NewDisconnect(1.0)};
  disconnect.SetDisconnectFaces(faces);
  Delete(faces);
  ASSERT_EQ(disconnect.Stream(disconnectStream), S_OK);
  std::vector<std::uint8_t> disconnectTwo = disconnectStream.GetBytes(), disconnectHuge = disconnectTwo;
  disconnectTwo[count] = 2;
  for (int i = 0; i < 4; ++i) disconnectHuge[count + i] = 0xff;
  // A count beyond the bytes left is refused before any record is made: the attribute holds none,
  // though the first record counted is there to be read.
  for (const auto& [name, data, isDisconnect, refusedAtCount] :
       {std::tuple{"huge", huge, false, true}, std::tuple{"one more", two, false, false},
        std::tuple{"huge disconnect", disconnectHuge, true, true},
        std::tuple{"one more disconnect", disconnectTwo, true, false}}) {
    SCOPED_TRACE(name);
    QRVSmFoldUnfoldMapForeignAttribute foreign;
    QRVSmFoldUnfoldDisconnectAttribute faceAttribute;
    QRVKBWAttribute& into = isDisconnect ? static_cast<QRVKBWAttribute&>(faceAttribute) : foreign;
    EXPECT_THROW(load(data, into), QRVException);
    const int held = isDisconnect ? faceAttribute.GetRecordCount() : foreign.GetRecordCount();
    if (refusedAtCount)
      EXPECT_EQ(held, 0);
    else
      EXPECT_EQ(held, 2) << "both counted records are held, the second read in part";
  }
}

}  // namespace
