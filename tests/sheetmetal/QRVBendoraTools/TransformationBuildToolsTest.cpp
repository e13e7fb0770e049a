// The copies of a sheet laid out in instances take the face types and links of their source faces.
#include <gtest/gtest.h>

#include "QRVSmExtractTools.h"
#include "QRVSmTransformationBuildTools.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// A sheet feature that gives no map transformation.
class NoMaps : public virtual QRVIZLPTransformation {
  QRV_CLASS(NoMaps, QRVBaseUnknown)
 public:
  QRVIMapObject* GetMapObject(QRVFace*) override { return nullptr; }
  // Both searches set the map to null along with the null face, so a caller does not go on with a
  // map from an earlier call.
  QRVFace* FindTransformation(QRVFace*, QRVIMapTransformation*& map, int) override {
    map = nullptr;
    return nullptr;
  }
  QRVFace* FindTransformation(QRVCell*, QRVBody*, QRVIMapTransformation*& map, int) override {
    map = nullptr;
    return nullptr;
  }
};

// The fixture holds everything ReportAttributes reads and fills. The position in infos ties it
// together: entry k of sources and copies belongs to the k-th instance, so first and second are
// appended in that order.
class TransformationBuildTools : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVIZLPTransformation_var sheet = QRVIZLPTransformation_var(QRVMake<NoMaps>().Get());
  QRVKBWJournalInfo first{1, "Instance.1"}, second{2, "Instance.2"};
  QRVListPtrQRVKBWJournalInfo infos;
  QRVListPtrListPOfQRVFace sources, copies;
  QRVListPtrQRVIMapTransformation maps;
  QRVSmTransformationBuildTools tools;

  TransformationBuildTools() {
    infos.Append(&first);
    infos.Append(&second);
  }
  ~TransformationBuildTools() override {
    // The outer lists hold pointers to other lists, so they are emptied through CleanFaceList and
    // not left to their own destructors.
    QRVSmTransformationBuildTools::CleanFaceList(&sources);
    QRVSmTransformationBuildTools::CleanFaceList(&copies);
  }
  static QRVFace* Bottom(const QRVBody& plate) { return FaceAt(plate, {50, 25, 0}); }
  static QRVFace* Top(const QRVBody& plate) { return FaceAt(plate, {50, 25, 2}); }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    // The type starts as none, so a face without a type is not mistaken for a typed one.
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  static QRVFace* Opposite(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
};

// The first instance is reported at the top of the journal and the second two lists deep.
TEST_F(TransformationBuildTools, EachInstanceTakesTheTypesAndLinksOfItsSourceFaces) {
  QRVBody* plate = Plate(100, 50, 2);
  // Only the source plate gets types and links. Whatever the two copies show later must have come
  // from the report.
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(Bottom(*plate), Top(*plate)), S_OK);
  QRVBody* one = Plate(100, 50, 2);
  QRVBody* two = Plate(100, 50, 2);
  // The info passed with each entry is what assigns a copied face to its instance, since both
  // copies come from the same two source faces.
  for (QRVFace* (*side)(const QRVBody&) : {&Bottom, &Top})
    journal.Report(QRVKBWJournal::Creation, side(*plate), side(*one), &first);
  auto* outer = new QRVKBWJournalList(configuration.Get());
  auto* inner = new QRVKBWJournalList(configuration.Get());
  for (QRVFace* (*side)(const QRVBody&) : {&Bottom, &Top})
    inner->Report(QRVKBWJournal::Creation, side(*plate), side(*two), &second);
  inner->Report(QRVKBWJournal::Modification, Bottom(*plate), Top(*two), &second);  // no creation: skipped
  // The inner list goes into the outer and the outer into the journal, so the entries of the
  // second instance are found only by a search that goes down through both levels.
  outer->InsertJournal(inner);
  journal.InsertJournal(outer);

  ASSERT_EQ(tools.ReportAttributes(plate, &journal, sheet, 0, infos, {}, factory.Get(), &topData, &sources,
                                   &copies, maps),
            S_OK);
  ASSERT_EQ(sources.Size(), 2);
  ASSERT_EQ(copies.Size(), 2);
  for (int k = 1; k <= 2; ++k) {
    // The second instance has three entries but two faces, because the modification does not
    // count.
    EXPECT_EQ(sources[k]->Size(), 2) << k;
    EXPECT_EQ(copies[k]->Size(), 2) << k;
  }
  for (QRVBody* copy : {one, two}) {
    EXPECT_EQ(TypeOf(Bottom(*copy)), QRVSmBottomFace);
    EXPECT_EQ(TypeOf(Top(*copy)), QRVSmTopFace);
    // Each link stays within its own copy: the bottom of a copy points to the top of that same
    // copy, not to the top of the source plate.
    EXPECT_EQ(Opposite(Bottom(*copy)), Top(*copy));
    EXPECT_EQ(Opposite(Top(*copy)), Bottom(*copy));
  }
  // The sheet gives no map, so none is gathered for the copies.
  EXPECT_TRUE(maps.IsEmpty());

  QRVSmTransformationBuildTools::CleanFaceList(&sources);
  EXPECT_TRUE(sources.IsEmpty());
  // A null list is accepted and nothing happens.
  QRVSmTransformationBuildTools::CleanFaceList(nullptr);
}

TEST_F(TransformationBuildTools, AnEmptyJournalGivesOneEmptyListPerInstanceAndMissingInputsNothing) {
  QRVBody* plate = Plate(100, 50, 2);
  QRVKBWJournalInfo third(3, "Instance.3");
  infos.Append(&third);
  ASSERT_EQ(tools.ReportAttributes(plate, &journal, sheet, 0, infos, {}, factory.Get(), &topData, &sources,
                                   &copies, maps),
            S_OK);
  // Every instance keeps its place even without faces, so the numbering still matches infos.
  ASSERT_EQ(sources.Size(), 3);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(sources[k]->IsEmpty() && copies[k]->IsEmpty()) << k;

  // The plate, the sheet and, for ReportFacesViews, the second journal are each left out in turn,
  // and each gap gives E_FAIL.
  EXPECT_EQ(tools.ReportAttributes(nullptr, &journal, sheet, 0, infos, {}, factory.Get(), &topData, &sources,
                                   &copies, maps),
            E_FAIL);
  EXPECT_EQ(tools.ReportAttributes(plate, &journal, nullptr, 0, infos, {}, factory.Get(), &topData, &sources,
                                   &copies, maps),
            E_FAIL);
  EXPECT_EQ(tools.ReportFacesViews(infos, &journal, nullptr, &sources, &copies, plate, nullptr, nullptr, 0),
            E_FAIL);
  // Without labels to follow, no copy of one view is related to one of the other.
  const int entries = journal.GetEntryCount();
  EXPECT_EQ(tools.ReportFacesViews(infos, &journal, &journal, &sources, &copies, plate, nullptr, nullptr, 0),
            S_OK);
  // The entry count is compared because S_OK would also come back if relations had been added.
  EXPECT_EQ(journal.GetEntryCount(), entries);
}

}  // namespace
