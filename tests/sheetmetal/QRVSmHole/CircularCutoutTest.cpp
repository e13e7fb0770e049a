// The circular cut-out operator on its own: its record always holds the three bodies that its loader
// reads, an absent one as 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "JournalCompaction.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmCircularCutoutOperator.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

TEST(CircularCutout, ARecordWithoutSupportLoadsBackWithoutIt) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  const std::unique_ptr<QRVVertexOperator> centre(
      QRVCreateTopVertex(factory.Get(), &topData, QRVMathPoint(1, 2, 0)));
  centre->Run();
  const std::unique_ptr<QRVSmCircularCutoutOperator> op(
      QRVSmCreateCircularCutoutOperator(factory.Get(), topData, centre->GetResult(), nullptr, nullptr, 3));

  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  QRVKBWStream stream;
  op->WriteInput(stream);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmCircularCutoutOperator> loaded(
      QRVLoadQRVSmCircularCutoutOperator(reader, nullptr, 1));
  ASSERT_NE(loaded, nullptr);
  // A run without support fails the one centre with the hole's error.
  EXPECT_THROW(loaded->Run(), QRVException);
}

// A preview skin is the whole surface of the first face, so a centre beside the face still finds its
// foot on it; an empty skin gives nothing.
TEST(CircularCutout, APreviewSkinSpansTheWholeSurfaceAndTakesTheCentre) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  QRVPlane* plane = factory->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const QRVSurLimits face(0, 100, 0, 50);
  const std::unique_ptr<QRVFaceOperator> skinMaker(QRVCreateTopSkin(factory.Get(), &topData, plane, &face));
  skinMaker->Run();
  const std::unique_ptr<QRVVertexOperator> centreMaker(
      QRVCreateTopVertex(factory.Get(), &topData, QRVMathPoint(200, 20, 5)));
  centreMaker->Run();
  const std::unique_ptr<QRVSmCircularCutoutOperator> op(
      QRVSmCreateCircularCutoutOperator(factory.Get(), topData, nullptr, nullptr, nullptr, 3));

  QRVBody_var empty, skin(skinMaker->GetResult()), centre(centreMaker->GetResult());
  QRVBody_var untouched = centre;
  EXPECT_EQ(op->BuildProfileForPreview(empty, untouched), E_FAIL);
  EXPECT_EQ(untouched.Get(), centre.Get());

  ASSERT_EQ(op->BuildProfileForPreview(skin, centre), S_OK);
  ASSERT_NE(skin.Get(), skinMaker->GetResult());
  const QRVList<QRVCell*> faces = skin->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(static_cast<QRVFace*>(faces[1])->GetSurface(), plane);
  ASSERT_NE(centre.Get(), centreMaker->GetResult());
  const QRVList<QRVCell*> feet = centre->GetAllCells(0);
  ASSERT_EQ(feet.Size(), 1);
  const QRVMathPoint foot = static_cast<QRVVertex*>(feet[1])->GetMathPoint();
  EXPECT_NEAR(foot.GetX(), 200, 1e-6);
  EXPECT_NEAR(foot.GetY(), 20, 1e-6);
  EXPECT_NEAR(foot.GetZ(), 0, 1e-6);
}

// The operator's journal, fed piece by piece to a journal compacted after each piece, compacts exactly as
// it does at once; pieces that name nothing of the earlier ones leave their orders in place.
TEST(CircularCutout, ItsJournalCompactsStepByStepAsAtOnce) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVPlane* plane = factory->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const QRVSurLimits limits(0, 100, 0, 50);
  const std::unique_ptr<QRVFaceOperator> skinMaker(QRVCreateTopSkin(factory.Get(), &topData, plane, &limits));
  skinMaker->Run();
  QRVBody* centres = factory->CreateBody();
  QRVDomain* points = centres->CreateDomain(0, 3, 3);
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 2; ++row)
      points->AddCell(*centres->CreateVertex(QRVMathPoint(15 + 20 * column, 15 + 20 * row, 0)));
  centres->AddDomain(*points);

  QRVKBWJournalList holes(configuration.Get());
  QRVTopData holeData(configuration.Get(), &holes);
  const std::unique_ptr<QRVSmCircularCutoutOperator> op(QRVSmCreateCircularCutoutOperator(
      factory.Get(), holeData, centres, skinMaker->GetResult(), skinMaker->GetResult(), 3));
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_EQ(op->GetResult()->GetDomainCount(), 8);
  ASSERT_GT(holes.GetEntryCount(), 8);

  int orders = 0;
  QRVKBWJournalTree::ForEachLiveItem(holes, [&](QRVKBWJournalItem&) { ++orders; });
  for (const int pieces : {2, 3, orders}) journal_compaction::ExpectStepwiseCompactionAsAWhole(holes, pieces);
  // The holes are apart, so some pieces name nothing of the earlier ones.
  EXPECT_GT(journal_compaction::ExpectStepwiseCompactionAsAWhole(holes, 8), 0);
}

// A record whose data the operator cannot bear does not load: a tag that leads to a vertex where a body
// stands, or a radius that is no length. The same record with its own data loads with its bodies.
TEST(CircularCutout, ARecordOfAnotherKindOfObjectOrOfNoLengthDoesNotLoad) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration.Get(), nullptr);
  QRVPlane* plane = factory->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const QRVSurLimits limits(0, 100, 0, 50);
  const std::unique_ptr<QRVFaceOperator> extract(QRVCreateTopSkin(factory.Get(), &topData, plane, &limits));
  extract->Run();
  const std::unique_ptr<QRVFaceOperator> support(QRVCreateTopSkin(factory.Get(), &topData, plane, &limits));
  support->Run();
  const std::unique_ptr<QRVVertexOperator> centre(
      QRVCreateTopVertex(factory.Get(), &topData, QRVMathPoint(30, 20, 0)));
  centre->Run();
  const QRVList<QRVCell*> vertices = centre->GetResult()->GetAllCells(0);
  ASSERT_EQ(vertices.Size(), 1);
  const std::uint32_t vertexTag = vertices[1]->GetPersistentTag();
  ASSERT_NE(vertexTag, 0u);

  struct Case {
    const char* name;
    bool vertexForSupport;
    double radius;
    bool loads;
  };
  for (const Case& c :
       {Case{"its own data", false, 3, true}, Case{"a vertex for the support", true, 3, false},
        Case{"a radius below 0", false, -3, false}, Case{"a radius of no number", false, std::nan(""), false},
        Case{"an infinite radius", false, HUGE_VAL, false}}) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QRVSmCircularCutoutOperator> op(QRVSmCreateCircularCutoutOperator(
        factory.Get(), topData, centre->GetResult(), support->GetResult(), extract->GetResult(), c.radius));
    QRVKBWStream stream;
    op->WriteInput(stream);
    // The record ends with the support's and the centre's tags, then the radius.
    std::vector<std::uint8_t> bytes = stream.GetBytes();
    ASSERT_GE(bytes.size(), 16u);
    const std::size_t supportAt = bytes.size() - 16;
    std::uint32_t supportTag = 0;
    std::memcpy(&supportTag, bytes.data() + supportAt, sizeof supportTag);
    ASSERT_EQ(supportTag, support->GetResult()->GetPersistentTag());
    if (c.vertexForSupport) std::memcpy(bytes.data() + supportAt, &vertexTag, sizeof vertexTag);

    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    if (!c.loads) {
      EXPECT_THROW(QRVLoadQRVSmCircularCutoutOperator(reader, nullptr, 1), QRVException);
      continue;
    }
    const std::unique_ptr<QRVSmCircularCutoutOperator> loaded(
        QRVLoadQRVSmCircularCutoutOperator(reader, nullptr, 1));
    ASSERT_NE(loaded, nullptr);
    std::ostringstream text;
    QRVKBWOutput output(text);
    loaded->Dump(output);
    const std::string dump = text.str();
    for (const std::string& line :
         {"Tag of the Extracted Body  : " + std::to_string(extract->GetResult()->GetPersistentTag()),
          "Tag of the Support Body    : " + std::to_string(supportTag),
          "Tag of the Centre Body     : " + std::to_string(centre->GetResult()->GetPersistentTag()),
          std::string("Radius                      : 3")})
      EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << " in\n" << dump;
  }
}
