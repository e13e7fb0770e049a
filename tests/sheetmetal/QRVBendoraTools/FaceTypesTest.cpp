/*
 * Checks how a face's top or bottom type is held by a face-type attribute, streamed in its record,
 * and read back from whichever attribute the face carries. The fixture builds a 100 x 50 x 2 plate
 * and picks its lower and upper faces by a point on each. The first tests work on bare attributes,
 * the later ones on the plate's faces and on the library's domain binders.
 */
#include <gtest/gtest.h>

#include "QRVBendoraFaceTypeAttr.h"
#include "QRVDictionary.h"
#include "QRVKBWStream.h"
#include "QRVSmExtractTools.h"
#include "QRVZLPPunchOffsetAttribute.h"
#include "QRVZLPShapeOffsetAttribute.h"
#include "SheetFixture.h"

namespace {

class FaceTypes : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});

  static QRVSmFaceType TypeOf(QRVFace* face) {
    // Starting from top exposes a call that leaves its output untouched wherever another type is
    // expected, as for the bare bottom face.
    QRVSmFaceType type = QRVSmTopFace;
    EXPECT_EQ(QRVSmExtractTools::GetFaceType(face, type), S_OK);
    return type;
  }
  static QRVBendoraFaceTypeAttr* Typed(QRVSmFaceType type) {
    auto* attribute = new QRVBendoraFaceTypeAttr;
    attribute->SetType(type);
    return attribute;
  }
};

TEST_F(FaceTypes, TheQualityOfTheAttributeIsTheReverseOfItsType) {
  const std::pair<QRVSmFaceType, unsigned short> table[] = {
      {QRVSmTopFace, 1}, {QRVSmBottomFace, 2}, {QRVSmNoFaceType, 0}, {QRVSmFaceType(3), 0}};
  for (const auto& [type, quality] : table) {
    QRVBendoraFaceTypeAttr attribute;
    attribute.SetType(type);
    EXPECT_EQ(attribute.GetQuality(), quality) << type;
  }
  QRVBendoraFaceTypeAttr attribute;
  QRVSmFaceType type = QRVSmNoFaceType;
  for (const auto& [quality, expected] :
       {std::pair{1, QRVSmTopFace}, {2, QRVSmBottomFace}, {5, QRVSmNoFaceType}, {0, QRVSmNoFaceType}}) {
    // The same attribute goes through the whole table, so quality 5 coming after 2 must overwrite
    // the bottom type, not merely leave it alone.
    attribute.SetQuality(quality);
    attribute.GetType(type);
    EXPECT_EQ(type, expected) << quality;
  }
}

TEST_F(FaceTypes, AttributesOfTheSameQualityCompareEqual) {
  QRVBendoraFaceTypeAttr none, odd, bottomType;
  odd.SetType(QRVSmFaceType(3));
  bottomType.SetType(QRVSmBottomFace);
  // Here 1 means equal: the default type and type 3 differ, but both have quality 0.
  EXPECT_EQ(none.Compare(&odd), 1);
  EXPECT_EQ(none.Compare(&bottomType), 0);
  EXPECT_EQ(none.Compare(nullptr), 0);
  QRVZLPShapeOffsetAttribute other;
  EXPECT_EQ(none.Compare(&other), 0);
}

TEST_F(FaceTypes, ARecordKeepsATypeItDoesNotKnow) {
  QRVBendoraFaceTypeAttr written;
  written.SetType(QRVSmFaceType(3));
  QRVKBWStream stream;
  ASSERT_EQ(written.Stream(stream), S_OK);
  EXPECT_EQ(stream.GetBytes().size(), 2u + 4u) << "a 16-bit version and a 32-bit type";
  QRVKBWStream reader(stream.GetBytes());
  QRVBendoraFaceTypeAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  QRVSmFaceType type = QRVSmNoFaceType;
  read.GetType(type);
  // Type 3 has quality 0, so it can only survive because the record holds the type itself.
  EXPECT_EQ(type, 3);
}

TEST_F(FaceTypes, TheFirstSourceTheFaceHoldsGivesTheType) {
  EXPECT_EQ(TypeOf(bottom), QRVSmNoFaceType) << "a face without attribute";
  top->PutAttribute(new QRVZLPPunchOffsetAttribute(QRVSmTopFace, nullptr));
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  top->PutAttribute(new QRVZLPShapeOffsetAttribute(QRVSmBottomFace, nullptr));
  EXPECT_EQ(TypeOf(top), QRVSmBottomFace) << "the shape offset comes before the punch offset";
  top->PutAttribute(Typed(QRVSmNoFaceType));
  EXPECT_EQ(TypeOf(top), QRVSmNoFaceType) << "a face-type attribute of type 0 hides the others";

  QRVSmFaceType type = QRVSmTopFace;
  EXPECT_TRUE(FAILED(QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(nullptr), type)));
  EXPECT_EQ(type, QRVSmNoFaceType);
  // The failed call above left no type here, so top is set again; otherwise the check that this
  // failure clears the output would prove nothing.
  type = QRVSmTopFace;
  EXPECT_EQ(QRVSmExtractTools::GetFaceType(nullptr, bottom, type), E_FAIL) << "no body";
  EXPECT_EQ(type, QRVSmNoFaceType);
}

TEST_F(FaceTypes, TheLibraryBindsItsThreeAttributeDomains) {
  for (const char* domain : {"QRVSM", "QRVSMKEEPSIDE", "QRVWUQ"}) {
    void* binder = nullptr;
    EXPECT_EQ(QRVInstantiateComponent(domain, QRVIKBWDomainBinder::ClassId(), &binder), S_OK) << domain;
    if (binder) static_cast<QRVIKBWDomainBinder*>(binder)->Release();
  }
}

}  // namespace
