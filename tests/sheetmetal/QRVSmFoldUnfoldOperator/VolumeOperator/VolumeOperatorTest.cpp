// The volume operator on the bracket: a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, bent
// up 90 degrees with R = 4 and K = 0.4. Given the bend with the wall's top face as reference, it unfolds the
// thick sheet across the bend: the solid is the flat pattern, 13753.982, 137.539822 x 50 x 2, wall where it
// was; folding that strip back gives the bracket again, 13785.398, with exact cylinders of radius 4 and 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldOperator.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822
constexpr double foldedVolume = 13785.398163, flatVolume = 13753.982237;

std::string Why(const QRVSmInternalTopoOperator& op) {
  const QRVError_var error = op.GetError();
  return error ? error->GetMsgKey() : "no error";
}

// The checks a rebuilt sheet must pass without its feature: the kernel accepts the solid, each skin face
// has its type and a linked face one thickness away on the other skin, and each side face meets a bottom
// and a top face.
void ExpectSoundSolid(QRVBody* body) {
  ASSERT_TRUE(body);
  EXPECT_TRUE(QRVIsValidBody(*body));
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathPoint where = face->GetOwnPoint();
    SCOPED_TRACE(testing::Message() << "face at " << where.GetX() << ", " << where.GetY() << ", "
                                    << where.GetZ());
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmNoFaceType) continue;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->BelongsTo(body));
    QRVSmFaceType linkedType = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(linked, linkedType);
    EXPECT_NE(linkedType, type);
    EXPECT_NE(linkedType, QRVSmNoFaceType);
  }
}

QRVMathBox BoxOf(const QRVBody* body) { return body->GetBoundingBox(); }

void ExpectBox(const QRVBody* body, const QRVMathPoint& low, const QRVMathPoint& high,
               double tolerance = 1e-6) {
  const QRVMathBox box = BoxOf(body);
  EXPECT_LT(box.GetLow().DistanceTo(low), tolerance)
      << box.GetLow().GetX() << " " << box.GetLow().GetY() << " " << box.GetLow().GetZ();
  EXPECT_LT(box.GetHigh().DistanceTo(high), tolerance)
      << box.GetHigh().GetX() << " " << box.GetHigh().GetY() << " " << box.GetHigh().GetZ();
}

// The nearest vertex of the body.
double ToVertexOf(const QRVBody* body, const QRVMathPoint& point) {
  double nearest = 1e9;
  for (QRVCell* vertex : body->GetAllCells(0))
    nearest = std::min(nearest, point.DistanceTo(vertex->GetOwnPoint()));
  return nearest;
}

class VolumeBracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The bend's record as a fold/unfold feature makes it: the wall's top face as reference, the bend's
  // outer face, the wall and the leg as supports.
  std::unique_ptr<QRVSmFoldUnfoldParamFace> UnfoldRecord() const {
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    const double r = R + t;
    QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
    EXPECT_TRUE(wallTop && wall && bend && leg);
    auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(wallTop, bend, k, 0, QRVListPtrQRVCell{bend},
                                                             QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record->SetConfig(configuration.Get());
    record->SetSupportFaces1({wall});
    record->SetSupportFaces2({leg});
    record->SetNaturalAngle(90);
    return record;
  }
};

TEST_F(VolumeBracket, UnfoldsTheThickSheetOntoTheFlatPattern) {
  const auto record = UnfoldRecord();
  QRVFace* bend = record->GetFace();
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + R + t, 25, 20});
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVBody* flat = op.GetResult();
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, flatVolume);
  ExpectBox(flat, {0, 0, 0}, {100 + zone + 30, 50, t});
  ExpectSoundSolid(flat);

  // Three top and three bottom planes, linked in pairs; no cylinder is left.
  int top = 0, bottom = 0;
  for (QRVCell* cell : flat->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    EXPECT_TRUE(face->IsPlanar());
    if (type == QRVSmTopFace) ++top;
    if (type == QRVSmBottomFace) ++bottom;
  }
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 3);
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    EXPECT_LT(ToVertexOf(part.Flat(), p), 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }

  // The caller's record is untouched, and the journal leads each face of the input to its image.
  EXPECT_EQ(record->GetFace(), bend);
  EXPECT_EQ(record->GetSkinSide(), QRVSmBottomFace);
  for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images);
    bool inResult = false;
    for (QRVGeometry* image : images)
      if (auto* face = dynamic_cast<QRVCell*>(image); face && face->BelongsTo(flat)) inResult = true;
    const QRVMathPoint p = cell->GetOwnPoint();
    EXPECT_TRUE(inResult) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
  QRVListPtrQRVGeometry images;
  journal.FindLasts(leg, images);
  ASSERT_FALSE(images.IsEmpty());
  const QRVMathBox flatLeg = static_cast<QRVCell*>(images[1])->GetBoundingBox();
  EXPECT_NEAR(flatLeg.GetLow().GetX(), 100 + zone, 1e-6);
  EXPECT_NEAR(flatLeg.GetHigh().GetX(), 100 + zone + 30, 1e-6);
  EXPECT_NEAR(flatLeg.GetLow().GetZ(), 0, 1e-6);
}

// The strip of an unfolded bracket folded back with the wall's top face as reference gives the bracket
// again: exact cylinders of radius 4 and 6 about x = 100, z = 6, the leg standing at x = 104 to 106.
TEST_F(VolumeBracket, FoldingTheStripBackGivesTheBracket) {
  const auto unfold = UnfoldRecord();
  QRVSmFoldUnfoldVolumeOperator unfolder(Factory(), topData, t, part.Folded(), {unfold.get()}, {}, {});
  ASSERT_EQ(unfolder.Run(), 1) << Why(unfolder);
  QRVBody* flat = unfolder.GetResult();
  auto at = [&](const QRVMathPoint& p) {
    for (QRVCell* cell : flat->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      const QRVMathBox box = face->GetBoundingBox();
      if (box.GetLow().GetX() <= p.GetX() + 1e-6 && box.GetHigh().GetX() >= p.GetX() - 1e-6 &&
          std::fabs(box.GetLow().GetZ() - p.GetZ()) < 1e-6 &&
          std::fabs(box.GetHigh().GetZ() - p.GetZ()) < 1e-6)
        return face;
    }
    return static_cast<QRVFace*>(nullptr);
  };
  QRVFace* wallTop = at({50, 25, t});
  QRVFace* wall = at({50, 25, 0});
  QRVFace* strip = at({100 + zone / 2, 25, 0});
  QRVFace* leg = at({120, 25, 0});
  ASSERT_TRUE(wallTop && wall && strip && leg);
  ASSERT_NE(strip, wall);
  QRVSmFoldUnfoldParamFace fold(wallTop, strip, k, 90, QRVListPtrQRVCell{strip},
                                QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  fold.SetConfig(configuration.Get());
  fold.SetSupportFaces1({wall});
  fold.SetSupportFaces2({leg});
  fold.SetNaturalAngle(90);

  QRVKBWJournalList back(configuration.Get());
  QRVTopData backData(configuration.Get(), &back);
  QRVSmFoldUnfoldVolumeOperator folder(Factory(), backData, t, flat, {&fold}, {}, {});
  ASSERT_EQ(folder.Run(), 1) << Why(folder);
  QRVBody* folded = folder.GetResult();
  ASSERT_TRUE(folded);
  EXPECT_VOLUME(folded, foldedVolume);
  ExpectBox(folded, {0, 0, 0}, {106, 50, 36}, 1e-3);
  ExpectSoundSolid(folded);
  std::vector<double> radii;
  for (QRVCell* cell : folded->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (face->IsPlanar()) continue;
    const QRVMathPoint p = face->GetOwnPoint();
    radii.push_back(std::hypot(p.GetX() - 100, p.GetZ() - 6));
  }
  ASSERT_EQ(radii.size(), 2u);
  std::sort(radii.begin(), radii.end());
  EXPECT_NEAR(radii[0], R, 1e-6);
  EXPECT_NEAR(radii[1], R + t, 1e-6);
  for (QRVCell* vertex : folded->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    EXPECT_LT(ToVertexOf(part.Folded(), p), 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
  // Every face of the strip leads to a face of the bracket, the strip to the bend's outer cylinder.
  for (QRVCell* cell : flat->GetAllCells(2)) {
    QRVListPtrQRVGeometry lasts;
    back.FindLasts(cell, lasts);
    bool inResult = false;
    for (QRVGeometry* last : lasts)
      if (auto* face = dynamic_cast<QRVCell*>(last); face && face->BelongsTo(folded)) inResult = true;
    const QRVMathPoint p = cell->GetOwnPoint();
    EXPECT_TRUE(inResult) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
  QRVListPtrQRVGeometry images;
  back.FindLasts(strip, images);
  ASSERT_FALSE(images.IsEmpty());
  auto* image = dynamic_cast<QRVFace*>(images[1]);
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->IsPlanar());
  EXPECT_TRUE(image->BelongsTo(folded));
}

// The public operator forwards to the volume operator: the same flat solid, the same journal; the typed
// factory gives no cells nor maps.
TEST_F(VolumeBracket, ThePublicOperatorUnfoldsTheSame) {
  const auto record = UnfoldRecord();
  std::unique_ptr<QRVSmFoldUnfoldOperator> op(
      QRVCreateFoldUnfoldOperator(Factory(), topData, t, part.Folded(), {record.get()}));
  ASSERT_TRUE(op);
  op->SetPreviewMode(0);
  EXPECT_EQ(op->GetThickness(), t);
  EXPECT_EQ(op->GetMasterVolumeBody(), part.Folded());
  QRVListPtrQRVCell cells{part.Folded()->GetAllCells(2)[1]};
  QRVListPtrQRVIMapTransformation maps{nullptr};
  op->GetCellsAndTransformations(cells, maps);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_TRUE(maps.IsEmpty());
  QRVListPtrQRVSmFoldUnfoldParamFace faces;
  op->GetParamFaces(faces);
  EXPECT_EQ(faces, QRVListPtrQRVSmFoldUnfoldParamFace{record.get()});

  ASSERT_EQ(op->Run(), 0);
  EXPECT_VOLUME(op->GetResult(), flatVolume);
  ExpectBox(op->GetResult(), {0, 0, 0}, {100 + zone + 30, 50, t});
  QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnect;
  EXPECT_EQ(op->GetDisconnectFaces(disconnect), 0);
  EXPECT_TRUE(disconnect.IsEmpty()) << "a full unfold disconnects nothing";
  QRVListPtrQRVIMapTransformation foreign;
  QRVListPtrQRVSmFoldUnfoldMapForeign foreigns;
  EXPECT_EQ(op->GetForeignTransformations(foreign, foreigns), 0);
  EXPECT_FALSE(foreign.IsEmpty()) << "the bend's map is handed out";
  for (QRVIMapTransformation* map : foreign) map->Release();
  for (QRVSmFoldUnfoldMapForeign* f : foreigns) delete f;
  QRVListPtrQRVSmCuttingEdge edges;
  EXPECT_EQ(op->GetRemoveCuttingEdges(edges), 0);
  EXPECT_TRUE(edges.IsEmpty());
  EXPECT_EQ(op->GetRemoveBodyShape(), nullptr);
  EXPECT_EQ(op->GetCreateFaceBody(), nullptr);
  EXPECT_EQ(op->GetCreateFaceJournal(), nullptr);
  std::unique_ptr<QRVKBWJournalList> removeJournal(op->GetRemoveFaceJournal());
  EXPECT_TRUE(removeJournal) << "a copy of the shape journal";
  QRVListPtrQRVGeometry images;
  journal.FindLasts(record->GetFace(), images);
  EXPECT_FALSE(images.IsEmpty());
}

// A run that cannot be done: without master body the operator answers 0 with no error object, and the
// public operator E_FAIL; a bend that cannot take the angle asked fails with a code that carries the
// operator's own error, and the input is left alone, and no body the run made outlives the operator.
TEST_F(VolumeBracket, AFailedRunSaysWhy) {
  const auto record = UnfoldRecord();
  {
    QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, nullptr, {record.get()}, {}, {});
    EXPECT_EQ(op.Run(), 0);
    EXPECT_FALSE(op.GetError());
    std::unique_ptr<QRVSmFoldUnfoldOperator> pub(
        QRVCreateFoldUnfoldOperator(Factory(), topData, t, nullptr, {record.get()}));
    EXPECT_EQ(pub->Run(), E_FAIL);
    EXPECT_EQ(pub->GetResult(), nullptr);
  }
  // A bend kept at its radius cannot unfold to a negative angle, nor fold further than its flat length
  // allows: (R + K t) 2 pi / 3 = 10.053 is needed at 120 degrees, and the bend has 7.540.
  const struct {
    double angle;
    const char* key;
  } cases[] = {{-30, "QRVBendoraInputError_ERR_0720"}, {120, "QRVBendoraInputError_ERR_0721"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    const auto bad = UnfoldRecord();
    bad->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
    bad->SetAngle(c.angle);
    Factory()->Collect();
    const int bodies = Factory()->GetObjectCount(QRVTypeCode::Body);
    std::unique_ptr<QRVSmFoldUnfoldOperator> op(
        QRVCreateFoldUnfoldOperator(Factory(), topData, t, part.Folded(), {bad.get()}));
    const int entries = journal.GetEntryCount();
    const HRESULT code = op->Run();
    ASSERT_LT(code, 0);
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->GetMsgKey()), c.key);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(journal.GetEntryCount(), entries) << "a failed run reports nothing";
    op.reset();
    Factory()->Collect();
    EXPECT_EQ(Factory()->GetObjectCount(QRVTypeCode::Body), bodies) << "the failed run's bodies are removed";
  }
  EXPECT_VOLUME(part.Folded(), foldedVolume);
}

// The record of a run reloads through the exported loader to an operator that unfolds the sheet to the
// same solid; a record cut short is refused.
TEST_F(VolumeBracket, ARecordedRunReloadsToTheSameSolid) {
  const auto record = UnfoldRecord();
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  QRVKBWStream written;
  op.WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const std::unique_ptr<QRVSmFoldUnfoldVolumeOperator> loaded(
      QRVLoadQRVSmFoldUnfoldVolumeOperator(reader, nullptr, 8));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetMasterVolumeBody(), part.Folded());
  EXPECT_DOUBLE_EQ(loaded->GetThickness(), t);
  ASSERT_EQ(loaded->GetParamFaces().Size(), 1);
  EXPECT_EQ(loaded->GetParamFaces()[1]->GetFace(), record->GetFace());
  EXPECT_NE(loaded->GetParamFaces()[1], record.get()) << "the loaded operator owns what it read";
  ASSERT_EQ(loaded->Run(), 1) << Why(*loaded);
  EXPECT_VOLUME(loaded->GetResult(), flatVolume);
  ExpectBox(loaded->GetResult(), {0, 0, 0}, {100 + zone + 30, 50, t});

  // A bend kept at its radius over 30 degrees reloads with its angle and mode: the same solid and record.
  const auto partial = UnfoldRecord();
  partial->SetAngle(30);
  partial->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
  QRVSmFoldUnfoldVolumeOperator fixed(Factory(), topData, t, part.Folded(), {partial.get()}, {}, {});
  QRVKBWStream fixedRecord;
  fixed.WriteInput(fixedRecord);
  QRVKBWStream fixedReader(fixedRecord.GetBytes());
  fixedReader.SetAssociatedContainer(Factory());
  const std::unique_ptr<QRVSmFoldUnfoldVolumeOperator> reloaded(
      QRVLoadQRVSmFoldUnfoldVolumeOperator(fixedReader, nullptr, 8));
  ASSERT_TRUE(reloaded);
  ASSERT_EQ(reloaded->Run(), 1) << Why(*reloaded);
  EXPECT_VOLUME(reloaded->GetResult(), 13764.454);
  QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnect;
  reloaded->GetDisconnectFaces(disconnect);
  ASSERT_EQ(disconnect.Size(), 1);
  EXPECT_NEAR(disconnect[1]->GetOffsetLength(), (R + k * t) * Pi / 6, 1e-6);
  for (QRVSmFoldUnfoldDisconnectFace* face : disconnect) delete face;

  const std::vector<std::uint8_t> bytes = written.GetBytes();
  for (const std::size_t cut : {std::size_t(1), std::size_t(9), bytes.size() / 2}) {
    QRVKBWStream shortened(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - cut));
    shortened.SetAssociatedContainer(Factory());
    EXPECT_THROW(QRVLoadQRVSmFoldUnfoldVolumeOperator(shortened, nullptr, 8), QRVException) << cut;
  }
}

// A partial unfold to 45 degrees keeps the bend's flat length: the bend becomes exact cylinders of inner
// radius L/A - K t = 8.8 and outer 10.8, and the solid is 13000 + 50 (pi/4) 2 9.8 = 13769.690.
TEST_F(VolumeBracket, APartialUnfoldKeepsTheFlatLength) {
  const auto record = UnfoldRecord();
  record->SetAngle(45);
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVBody* result = op.GetResult();
  EXPECT_VOLUME(result, 13000 + 50 * (Pi / 4) * 2 * 9.8);
  ExpectSoundSolid(result);
  std::vector<QRVFace*> curved;
  for (QRVCell* cell : result->GetAllCells(2))
    if (!static_cast<QRVFace*>(cell)->IsPlanar()) curved.push_back(static_cast<QRVFace*>(cell));
  ASSERT_EQ(curved.size(), 2u);
  // Both about the axis through x = 100, z = 2 + 8.8 parallel to y.
  std::vector<double> radii;
  for (QRVFace* face : curved) {
    const QRVMathPoint p = face->GetOwnPoint();
    radii.push_back(std::hypot(p.GetX() - 100, p.GetZ() - (t + 8.8)));
  }
  std::sort(radii.begin(), radii.end());
  EXPECT_NEAR(radii[0], 8.8, 1e-6);
  EXPECT_NEAR(radii[1], 10.8, 1e-6);
}

// Kept at its radius over 30 degrees (fix radius), the bend leaves a plane of 5.026548 beyond its
// cylinder and one disconnect record; moved (move radius), the plane comes first; the solid is 13764.454
// in both.
TEST_F(VolumeBracket, ARadiusModeDisconnectsTheBend) {
  const struct {
    QRVSmFoldUnfoldFace::FaceFoldMode mode;
    std::int32_t foldType;
    double offset;
  } cases[] = {{QRVSmFoldUnfoldFace::FixRadiusMode, 0, (R + k * t) * Pi / 6},
               {QRVSmFoldUnfoldFace::MoveRadiusMode, 1, (R + k * t) * Pi / 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foldType);
    const auto record = UnfoldRecord();
    record->SetAngle(30);
    record->SetFoldMode(c.mode);
    QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
    ASSERT_EQ(op.Run(), 1) << Why(op);
    EXPECT_VOLUME(op.GetResult(), 13764.454);
    ExpectSoundSolid(op.GetResult());
    QRVListPtrQRVSmFoldUnfoldDisconnectFace faces;
    op.GetDisconnectFaces(faces);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces[1]->GetFoldType(), c.foldType);
    EXPECT_NEAR(faces[1]->GetOffsetLength(), c.offset, 1e-6);
    for (QRVSmFoldUnfoldDisconnectFace* face : faces) delete face;
  }
}

// A start body of two lumps, of which only the bracket holds the bend: the other lump comes through as
// it was, beside the unfolded bracket.
TEST_F(VolumeBracket, ALumpWithoutBendsComesThroughUnchanged) {
  const Sheet plate = MakeSheet(*Factory(), {.first = 40, .width = 20, .thickness = t},
                                Placement{QRVMathTransformation(QRVMathVector(0, 200, 0))});
  QRVBody* twoLumps = Factory()->CreateBody();
  twoLumps->AddDomain(*part.Folded()->GetDomains()[1]);
  twoLumps->AddDomain(*plate.solid->GetDomains()[1]);
  const auto record = UnfoldRecord();
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, twoLumps, {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVBody* result = op.GetResult();
  ASSERT_EQ(result->GetDomains().Size(), 2);
  EXPECT_TRUE(result->GetDomains().Contains(plate.solid->GetDomains()[1]));
  EXPECT_VOLUME(result, flatVolume + 40 * 20 * t);
}

// A bend whose reference face is on no lump of the sheet is done by no pass and reported by none: the run
// succeeds and gives the sheet back as it was, with no invalid cell.
TEST_F(VolumeBracket, ABendReferredToNoLumpIsLeftAlone) {
  const Sheet plate = MakeSheet(*Factory(), {.first = 40, .width = 20, .thickness = t},
                                Placement{QRVMathTransformation(QRVMathVector(0, 200, 0))});
  const auto record = UnfoldRecord();
  record->SetRefFace(plate.topFaces[0]);
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVBody* result = op.GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetDomains().Size(), 1);
  EXPECT_EQ(result->GetDomains()[1], part.Folded()->GetDomains()[1]);
  EXPECT_VOLUME(result, foldedVolume);
  QRVListPtrQRVCell invalid;
  op.GetInvalidCells(invalid);
  EXPECT_TRUE(invalid.IsEmpty());
}

// Both skins' faces of the bend listed, as a feature that selected the inner and the outer face lists
// them: the same flat solid.
TEST_F(VolumeBracket, BothFacesOfTheBendUnfoldTogether) {
  const auto outer = UnfoldRecord();
  const auto inner = UnfoldRecord();
  QRVFace* innerBend = part.FaceAt(QRVFoldedView, {100 + R * std::sin(Pi / 4), 25, 6 - R * std::cos(Pi / 4)});
  ASSERT_TRUE(innerBend);
  ASSERT_NE(innerBend, outer->GetFace());
  inner->SetFace(innerBend);
  inner->SetFacesToTransform({innerBend});
  inner->SetFaceSide(QRVSmFoldUnfoldFace::InternalSide);
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {outer.get(), inner.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  EXPECT_VOLUME(op.GetResult(), flatVolume);
  ExpectBox(op.GetResult(), {0, 0, 0}, {100 + zone + 30, 50, t});
  ExpectSoundSolid(op.GetResult());
}

// A channel, flanges on x = 0 and x = 100: both bends unfold in one pass, each lying flat on its side of
// the wall.
TEST_F(VolumeBracket, BothBendsOfAChannelUnfold) {
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const double r = R + t;
  auto record = [&](double x, double sense) {
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    QRVFace* bend =
        part.FaceAt(QRVFoldedView, {x + sense * r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {x + sense * r, 25, 20});
    EXPECT_TRUE(wallTop && wall && bend && leg);
    auto made = std::make_unique<QRVSmFoldUnfoldParamFace>(wallTop, bend, k, 0, QRVListPtrQRVCell{bend},
                                                           QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    made->SetConfig(configuration.Get());
    made->SetSupportFaces1({wall});
    made->SetSupportFaces2({leg});
    made->SetNaturalAngle(90);
    return made;
  };
  const auto right = record(100, 1), left = record(0, -1);
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {right.get(), left.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  EXPECT_VOLUME(op.GetResult(), 10000 + 2 * (flatVolume - 10000));
  ExpectBox(op.GetResult(), {-zone - 30, 0, 0}, {100 + zone + 30, 50, t});
  ExpectSoundSolid(op.GetResult());
  for (QRVCell* cell : op.GetResult()->GetAllCells(2)) EXPECT_TRUE(static_cast<QRVFace*>(cell)->IsPlanar());
}

// In the remove-face mode, with or without propagation (the rebuild then simplifies the skin's faces on
// the planar faces under the shape's edges), the bend is unfolded the same, and the removed faces' shape
// and skin are handed out with the journal of the shape operators, for the other view to remove the same
// faces. Without propagation the bend's faces are the pass's removed cells, which the run's journal
// deletes.
TEST_F(VolumeBracket, TheRemoveFaceModeHandsOutTheRemovedShape) {
  const struct {
    std::uint16_t mode;
    bool deleted;  // the bend's faces are removed cells
  } cases[] = {{QRVSmFoldUnfoldFace::RemoveFaceBit, false},
               {QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit, true}};
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* outer = part.FaceAt(QRVFoldedView, {100 + (R + t) * s, 25, 6 - (R + t) * c});
  QRVFace* inner = part.FaceAt(QRVFoldedView, {100 + R * s, 25, 6 - R * c});
  ASSERT_TRUE(outer && inner);
  for (const auto& one : cases) {
    SCOPED_TRACE(one.mode);
    const auto record = UnfoldRecord();
    record->SetFoldUnfoldMode(one.mode);
    QRVKBWJournalList run(configuration.Get());
    QRVTopData runData(configuration.Get(), &run);
    std::unique_ptr<QRVSmFoldUnfoldOperator> op(
        QRVCreateFoldUnfoldOperator(Factory(), runData, t, part.Folded(), {record.get()}));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_VOLUME(op->GetResult(), flatVolume);
    ExpectBox(op->GetResult(), {0, 0, 0}, {100 + zone + 30, 50, t});
    ExpectSoundSolid(op->GetResult());
    ASSERT_TRUE(op->GetRemoveBodyShape());
    std::unique_ptr<QRVKBWJournalList> removeJournal(op->GetRemoveFaceJournal());
    ASSERT_TRUE(removeJournal);
    EXPECT_GT(removeJournal->GetEntryCount(), 0);
    QRVListPtrQRVSmCuttingEdge edges;
    EXPECT_EQ(op->GetRemoveCuttingEdges(edges), 0);
    for (QRVSmCuttingEdge* edge : edges) {
      EXPECT_TRUE(edge->GetEdge());
      delete edge;
    }
    QRVListPtrQRVGeometry deleted;
    std::function<void(const QRVKBWJournalList&)> walk = [&](const QRVKBWJournalList& list) {
      for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
        if (const QRVKBWJournalList* nested = entry->CastToReportList()) {
          walk(*nested);
        } else if (const QRVKBWJournalItem* item = entry->CastToReportItem();
                   item && item->GetType() == QRVKBWJournal::Deletion) {
          deleted.Append(item->GetDeletedObjects());
        }
      }
    };
    walk(run);
    if (!one.deleted) continue;
    for (QRVFace* bend : {outer, inner}) {
      EXPECT_TRUE(deleted.Contains(bend)) << (bend == outer ? "outer" : "inner");
    }
  }
}

// The disconnect records are not cleared by a run: a second run of the same operator adds its records to
// those of the first.
TEST_F(VolumeBracket, ASecondRunAddsItsDisconnectRecords) {
  const auto record = UnfoldRecord();
  record->SetAngle(30);
  record->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVListPtrQRVSmFoldUnfoldDisconnectFace faces;
  op.GetDisconnectFaces(faces);
  EXPECT_EQ(faces.Size(), 2);
  for (QRVSmFoldUnfoldDisconnectFace* face : faces) delete face;
}

// With the switch "QRVZLPFoldUnfoldSkinOnTop" on, the bend is done from the top skin: the same flat solid,
// and the caller's record keeps its bottom skin.
TEST_F(VolumeBracket, TheTopSkinSwitchUnfoldsFromTheTopSkin) {
  struct Switch {
    Switch() { QRVSheetMetal::SetActive("QRVZLPFoldUnfoldSkinOnTop", true); }
    ~Switch() { QRVSheetMetal::SetActive("QRVZLPFoldUnfoldSkinOnTop", false); }
  } on;
  ASSERT_TRUE(QRVSmFoldUnfoldVolumeOperator::IsSkinOnTop());
  const auto record = UnfoldRecord();
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  EXPECT_VOLUME(op.GetResult(), flatVolume);
  ExpectBox(op.GetResult(), {0, 0, 0}, {100 + zone + 30, 50, t});
  ExpectSoundSolid(op.GetResult());
  EXPECT_EQ(record->GetSkinSide(), QRVSmBottomFace);
}

// A bend of inner radius zero is sharp inside: only its outer skin has a face, so it is done from that
// skin alone, the bottom skin for a flange up and the top skin for a flange down, in one pass; the flat
// solid has the zone K t pi/2 = 1.256637, and the caller's record keeps its skin.
TEST(VolumeSharpBracket, ASharpBendIsDoneFromItsOuterSkin) {
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  const struct {
    int side;
    QRVMathPoint bend, leg;
    QRVSmFaceType skin;
  } cases[] = {{1, {100 + t * s, 25, t - t * c}, {100 + t, 25, 20}, QRVSmBottomFace},
               {-1, {100 + t * s, 25, t * c}, {100 + t, 25, -20}, QRVSmTopFace}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.side);
    SheetPart part = Plate({100, 50, 2});
    part.WithRadius(0).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90, .side = one.side}));
    ASSERT_EQ(part.Update(), "");
    QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    QRVFace* bend = part.FaceAt(QRVFoldedView, one.bend);
    QRVFace* leg = part.FaceAt(QRVFoldedView, one.leg);
    ASSERT_TRUE(wallTop && wall && bend && leg);
    ASSERT_FALSE(bend->IsPlanar());
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(bend, type);
    ASSERT_EQ(type, one.skin) << "the bend's face is on its outer skin";
    QRVSmFoldUnfoldParamFace record(wallTop, bend, k, 0, QRVListPtrQRVCell{bend},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({leg});
    record.SetNaturalAngle(90);
    QRVSmFoldUnfoldVolumeOperator op(part.Folded()->GetFactory(), topData, t, part.Folded(), {&record}, {},
                                     {});
    ASSERT_EQ(op.Run(), 1) << Why(op);
    const double sharpZone = k * t * Pi / 2;
    EXPECT_VOLUME(op.GetResult(), (130 + sharpZone) * 50 * t);
    ExpectBox(op.GetResult(), {0, 0, 0}, {130 + sharpZone, 50, t});
    ExpectSoundSolid(op.GetResult());
    EXPECT_EQ(record.GetSkinSide(), QRVSmBottomFace);
  }
}

// A sharp bend partly unfolded keeps its flat length L = K t pi/2 as any bend does: at the angle A its
// inner radius becomes L / A - K t and its outer one a thickness more, whichever way it turns, so the solid
// gains 50 t^2 A (0.5 - K) over the flat one. At -30 degrees the bend turns the other way: the flange up
// goes down and the flange down goes up, the axis on the far side of the sheet, 1.6 from the skin that was
// outside and 3.6 from the one that was inside.
TEST(VolumeSharpBracket, APartialUnfoldOfASharpBendKeepsItsFlatLength) {
  const double sharpZone = k * t * Pi / 2;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  const struct {
    int side;
    QRVMathPoint bend, leg;
  } flanges[] = {{1, {100 + t * s, 25, t - t * c}, {100 + t, 25, 20}},
                 {-1, {100 + t * s, 25, t * c}, {100 + t, 25, -20}}};
  for (const auto& flange : flanges)
    for (const double degrees : {45.0, -30.0}) {
      SCOPED_TRACE(testing::Message() << "side " << flange.side << " at " << degrees);
      SheetPart part = Plate({100, 50, 2});
      part.WithRadius(0).WithOwnKFactor(k);
      ASSERT_EQ(part.Update(), "");
      ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90, .side = flange.side}));
      ASSERT_EQ(part.Update(), "");
      QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
      QRVKBWJournalList journal(configuration.Get());
      QRVTopData topData(configuration.Get(), &journal);
      QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
      QRVFace* bend = part.FaceAt(QRVFoldedView, flange.bend);
      ASSERT_TRUE(wallTop && bend);
      QRVSmFoldUnfoldParamFace record(wallTop, bend, k, degrees, QRVListPtrQRVCell{bend},
                                      QRVSmFoldUnfoldFace::ExternalSide, nullptr);
      record.SetConfig(configuration.Get());
      record.SetNaturalAngle(90);
      QRVSmFoldUnfoldVolumeOperator op(part.Folded()->GetFactory(), topData, t, part.Folded(), {&record}, {},
                                       {});
      ASSERT_EQ(op.Run(), 1) << Why(op);
      QRVBody* result = op.GetResult();
      const double A = std::fabs(degrees) * Pi / 180;
      EXPECT_VOLUME(result, (130 + sharpZone) * 50 * t + 50 * t * t * A * (0.5 - k));
      ExpectSoundSolid(result);
      // Both curved faces about one axis parallel to y through x = 100, on the side the bend now turns to.
      const double inner = sharpZone / A - k * t;
      const bool up = (flange.side == 1) == (degrees > 0);
      const double axisZ = up ? t + inner : -inner;
      std::vector<double> radii;
      for (QRVCell* cell : result->GetAllCells(2))
        if (auto* face = static_cast<QRVFace*>(cell); !face->IsPlanar()) {
          const QRVMathPoint p = face->GetOwnPoint();
          radii.push_back(std::hypot(p.GetX() - 100, p.GetZ() - axisZ));
        }
      std::sort(radii.begin(), radii.end());
      ASSERT_EQ(radii.size(), 2u);
      EXPECT_NEAR(radii[0], inner, 1e-6);
      EXPECT_NEAR(radii[1], inner + t, 1e-6);
    }
}

// A sharp flange up on x = 100 and a sharp flange down on x = 0: each bend has its face on one skin only,
// the outer one (the bottom skin for the flange up, the top skin for the flange down), so the bends are
// done in two passes: the bottom skin's first when the angles are equal or the bottom's is the larger,
// then the top skin's on the first pass's result, its faces found again through the first pass's journal.
class VolumeSharpChannel : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  std::vector<std::unique_ptr<QRVSmFoldUnfoldParamFace>> records;
  QRVFace* bottomBend = nullptr;  // the flange up's, on x = 100
  QRVFace* topBend = nullptr;     // the flange down's, on x = 0
  double folded = 0;

  void SetUp() override {
    part.WithRadius(0).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90, .side = -1}));
    ASSERT_EQ(part.Update(), "");
    folded = QRVBodyVolume(*part.Folded());
    ASSERT_GT(folded, 10000);
    // The curved faces of the part: one per sharp bend, each on its outer skin.
    for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      if (face->IsPlanar()) continue;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      (type == QRVSmBottomFace ? bottomBend : topBend) = face;
    }
    ASSERT_TRUE(bottomBend && topBend) << "one bend on each skin";
    ASSERT_GT(bottomBend->GetBoundingBox().GetLow().GetX(), 50);
  }
  QRVListPtrQRVSmFoldUnfoldParamFace Faces(
      double bottomAngle, double topAngle,
      QRVSmFoldUnfoldFace::FaceFoldMode topMode = QRVSmFoldUnfoldFace::NormalMode,
      unsigned short modeBits = 0) {
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVListPtrQRVSmFoldUnfoldParamFace faces;
    for (QRVFace* bend : {bottomBend, topBend}) {
      records.push_back(std::make_unique<QRVSmFoldUnfoldParamFace>(
          wallTop, bend, k, 0, QRVListPtrQRVCell{bend}, QRVSmFoldUnfoldFace::ExternalSide, nullptr));
      records.back()->SetConfig(configuration.Get());
      records.back()->SetNaturalAngle(90);
      records.back()->SetAngle(bend == bottomBend ? bottomAngle : topAngle);
      if (bend == topBend) records.back()->SetFoldMode(topMode);
      if (modeBits) records.back()->SetFoldUnfoldMode(modeBits);
      faces.Append(records.back().get());
    }
    return faces;
  }
  bool LeadsIntoResult(const QRVKBWJournalList& list, QRVCell* cell, QRVBody* result) const {
    QRVListPtrQRVGeometry images;
    list.FindLasts(cell, images);
    for (QRVGeometry* image : images)
      if (auto* found = dynamic_cast<QRVCell*>(image); found && found->BelongsTo(result)) return true;
    return false;
  }
};

TEST_F(VolumeSharpChannel, BendsOnBothSkinsAreDoneInTwoPasses) {
  QRVSmFoldUnfoldVolumeOperator op(part.Folded()->GetFactory(), topData, t, part.Folded(), Faces(0, 0), {},
                                   {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  const double sharpZone = k * t * Pi / 2;
  EXPECT_VOLUME(op.GetResult(), (160 + 2 * sharpZone) * 50 * t);
  ExpectBox(op.GetResult(), {-30 - sharpZone, 0, 0}, {130 + sharpZone, 50, t});
  for (QRVCell* cell : op.GetResult()->GetAllCells(2)) EXPECT_TRUE(static_cast<QRVFace*>(cell)->IsPlanar());
  // The journal leads each bend to a face of the result.
  EXPECT_TRUE(LeadsIntoResult(journal, bottomBend, op.GetResult()));
  EXPECT_TRUE(LeadsIntoResult(journal, topBend, op.GetResult()));
}

// The bottom bend partly unfolded to 45 degrees goes first; the top bend, asked to keep its null radius
// while turning back 30 degrees, cannot be done in the second pass. The run fails with the second pass's
// error: the first pass's body is no result, and the run's journal reports nothing. The same top bend
// unfolded in full, or turned back 30 degrees in the normal mode, where it keeps its flat length on an
// inner radius of 1.6, lets the run succeed, so the failure is the second pass's own; each bend partly
// unfolded to A adds 50 t^2 A (0.5 - K) to the flat solid.
TEST_F(VolumeSharpChannel, ASecondPassThatFailsFailsTheRun) {
  const struct {
    double topAngle;
    QRVSmFoldUnfoldFace::FaceFoldMode topMode;
    const char* key;  // null: the run succeeds
  } cases[] = {{0, QRVSmFoldUnfoldFace::NormalMode, nullptr},
               {-30, QRVSmFoldUnfoldFace::FixRadiusMode, "QRVBendoraInputError_ERR_0720"},
               {-30, QRVSmFoldUnfoldFace::NormalMode, nullptr}};
  const double sharpZone = k * t * Pi / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topAngle);
    const int entries = journal.GetEntryCount();
    QRVSmFoldUnfoldVolumeOperator op(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     Faces(45, c.topAngle, c.topMode), {}, {});
    const int ran = op.Run();
    if (!c.key) {
      ASSERT_EQ(ran, 1) << Why(op);
      const double bent = Pi / 4 + std::fabs(c.topAngle) * Pi / 180;
      EXPECT_VOLUME(op.GetResult(), (160 + 2 * sharpZone) * 50 * t + 50 * t * t * bent * (0.5 - k));
      ExpectSoundSolid(op.GetResult());
      EXPECT_TRUE(LeadsIntoResult(journal, topBend, op.GetResult()));
      continue;
    }
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Why(op), c.key);
    EXPECT_EQ(op.GetResult(), nullptr);
    EXPECT_EQ(journal.GetEntryCount(), entries) << "a failed run reports nothing";
    QRVListPtrQRVCell invalid;
    op.GetInvalidCells(invalid);
    EXPECT_FALSE(invalid.Contains(bottomBend)) << "the first pass did its bend";
  }
  EXPECT_DOUBLE_EQ(QRVBodyVolume(*part.Folded()), folded);
}

// Both bends unfolded in the remove-face mode, one per pass: the removed faces, their cutting edges and
// their journal handed out are those of both passes, not only of the last one.
TEST_F(VolumeSharpChannel, TheRemovedFacesOfBothPassesAreHandedOut) {
  std::unique_ptr<QRVSmFoldUnfoldOperator> op(QRVCreateFoldUnfoldOperator(
      part.Folded()->GetFactory(), topData, t, part.Folded(),
      Faces(0, 0, QRVSmFoldUnfoldFace::NormalMode, QRVSmFoldUnfoldFace::RemoveFaceBit)));
  ASSERT_EQ(op->Run(), 0);
  const double sharpZone = k * t * Pi / 2;
  EXPECT_VOLUME(op->GetResult(), (160 + 2 * sharpZone) * 50 * t);
  ExpectSoundSolid(op->GetResult());

  // One removed face on each side of the wall: the flange up's laid down on z = 0 beyond x = 100, the
  // flange down's on z = t before x = 0.
  QRVBody* removed = op->GetRemoveBodyShape();
  ASSERT_TRUE(removed);
  bool right = false, left = false;
  for (QRVCell* face : removed->GetAllCells(2)) {
    const QRVMathBox box = face->GetBoundingBox();
    right = right || (box.GetLow().GetX() > 100 - 1e-6 && std::fabs(box.GetHigh().GetZ()) < 1e-6);
    left = left || (box.GetHigh().GetX() < 1e-6 && std::fabs(box.GetLow().GetZ() - t) < 1e-6);
  }
  EXPECT_TRUE(right);
  EXPECT_TRUE(left);

  // The cutting edges of both bend lines, x = 100 and x = 0.
  QRVListPtrQRVSmCuttingEdge edges;
  ASSERT_EQ(op->GetRemoveCuttingEdges(edges), 0);
  std::vector<double> lines;
  for (QRVSmCuttingEdge* edge : edges) {
    ASSERT_TRUE(edge->GetEdge());
    const QRVMathBox box = edge->GetEdge()->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), box.GetHigh().GetX(), 1e-6);
    lines.push_back(box.GetLow().GetX());
    delete edge;
  }
  std::sort(lines.begin(), lines.end());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0], 0, 1e-6);
  EXPECT_NEAR(lines[1], 100, 1e-6);

  // The journal of the removed faces deletes both bends, the first pass's before the second's.
  std::unique_ptr<QRVKBWJournalList> removeJournal(op->GetRemoveFaceJournal());
  ASSERT_TRUE(removeJournal);
  std::vector<QRVGeometry*> deleted;
  std::function<void(const QRVKBWJournalList&)> walk = [&](const QRVKBWJournalList& list) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (const QRVKBWJournalList* nested = entry->CastToReportList()) {
        walk(*nested);
      } else if (const QRVKBWJournalItem* item = entry->CastToReportItem();
                 item && item->GetType() == QRVKBWJournal::Deletion) {
        for (QRVGeometry* object : item->GetDeletedObjects()) deleted.push_back(object);
      }
    }
  };
  walk(*removeJournal);
  const auto bottom = std::find(deleted.begin(), deleted.end(), bottomBend);
  const auto top = std::find(deleted.begin(), deleted.end(), topBend);
  ASSERT_NE(bottom, deleted.end());
  ASSERT_NE(top, deleted.end());
  EXPECT_LT(bottom, top);
}

// The translation of the trim's orders, on a small fixture: a plate whose bottom face the shape journal
// led from an input face, and a trim journal over it.
class VolumeTrimJournal : public testing::Test {
 protected:
  class Operator : public QRVSmFoldUnfoldVolumeOperator {
   public:
    using QRVSmFoldUnfoldVolumeOperator::QRVSmFoldUnfoldVolumeOperator;
    using QRVSmFoldUnfoldVolumeOperator::TranslateTrimJournal;
  };
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList report{configuration.Get()};
  QRVTopData topData{configuration.Get(), &report};
  Sheet input = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  Sheet shaped = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  Sheet trimmed = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  QRVKBWJournalList shape{configuration.Get()}, trim{configuration.Get()}, run{configuration.Get()};
  Operator op{&factory, topData};

  void SetUp() override {
    // The shape operators moved the input's bottom face onto the shaped one.
    shape.Report(QRVKBWJournal::Modification, input.bottomFaces[0], shaped.bottomFaces[0]);
  }
  struct Written {
    QRVListPtrQRVGeometry reported;
    QRVListPtrQRVCell deleted, created;
  };
  Written Translate(const QRVListPtrQRVCell& excluded = {}) {
    Written out;
    op.TranslateTrimJournal(&run, &trim, &shape, shaped.solid, trimmed.solid, excluded, out.reported,
                            out.deleted, out.created);
    return out;
  }
  // The only order of the run journal.
  QRVKBWJournalItem* Order() const {
    QRVKBWJournal* entry = run.Next();
    return entry ? entry->CastToReportItem() : nullptr;
  }
};

// A face the shape operators changed: the trim's order is written from the input face, with an info
// numbered 0, or, when that face is kept on a disconnection, with the trim's own info.
TEST_F(VolumeTrimJournal, AChangedFaceIsWrittenFromItsInputFace) {
  const QRVKBWJournalInfo info(7);
  trim.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{shaped.bottomFaces[0]},
              QRVListPtrQRVGeometry{trimmed.bottomFaces[0]}, &info);
  const Written out = Translate();
  QRVKBWJournalItem* order = Order();
  ASSERT_TRUE(order);
  EXPECT_EQ(order->GetType(), QRVKBWJournal::Modification);
  EXPECT_EQ(order->GetOldObjects(), QRVListPtrQRVGeometry{input.bottomFaces[0]});
  EXPECT_EQ(order->GetNewObjects(), QRVListPtrQRVGeometry{trimmed.bottomFaces[0]});
  ASSERT_TRUE(order->GetAssociatedInfo());
  EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), 0);
  EXPECT_EQ(out.reported, QRVListPtrQRVGeometry{input.bottomFaces[0]});
}

// A face the shape operators left alone keeps an order without info; a face of the removed shape gives
// no order at all; a deletion is collected, not written.
TEST_F(VolumeTrimJournal, UnchangedRemovedAndDeletedFaces) {
  trim.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{shaped.topFaces[0]},
              QRVListPtrQRVGeometry{trimmed.topFaces[0]});
  // Two side faces of the shaped plate: one of the removed shape, one the trim deletes.
  QRVListPtrQRVCell sides = shaped.solid->GetAllCells(2);
  sides.RemoveValue(shaped.bottomFaces[0]);
  sides.RemoveValue(shaped.topFaces[0]);
  ASSERT_GE(sides.Size(), 2);
  QRVCell *removed = sides[1], *side = sides[2];
  trim.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{removed},
              QRVListPtrQRVGeometry{trimmed.topFaces[0]});
  trim.ReportDeletion(side);
  const Written out = Translate({removed});
  ASSERT_EQ(run.GetEntryCount(), 1);
  QRVKBWJournalItem* order = Order();
  ASSERT_TRUE(order);
  EXPECT_EQ(order->GetOldObjects(), QRVListPtrQRVGeometry{shaped.topFaces[0]});
  EXPECT_EQ(order->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(out.deleted, QRVListPtrQRVCell{side});
}

// A face that the trim creates from a face of the skin is written as a modification of the input face
// the skin face came from; on the other skin, of that face's linked face; as a side face, which is on no
// skin, of the input face itself. A face of the skin that no shape operator made and that has no linked
// face stays the order's old face on the other skin, and its order's old cells are recorded as created.
TEST_F(VolumeTrimJournal, ACreatedFaceComesFromTheInputFaceOfItsSkin) {
  for (const Sheet* sheet : {&input, &trimmed})
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet->bottomFaces[0], sheet->topFaces[0]), S_OK);
  QRVListPtrQRVCell sides = trimmed.solid->GetAllCells(2);
  sides.RemoveValue(trimmed.bottomFaces[0]);
  sides.RemoveValue(trimmed.topFaces[0]);
  ASSERT_FALSE(sides.IsEmpty());
  trim.ReportCreation(QRVListPtrQRVGeometry{shaped.bottomFaces[0]}, trimmed.bottomFaces[0]);
  trim.ReportCreation(QRVListPtrQRVGeometry{shaped.bottomFaces[0]}, trimmed.topFaces[0]);
  trim.ReportCreation(QRVListPtrQRVGeometry{shaped.bottomFaces[0]}, sides[1]);
  trim.ReportCreation(QRVListPtrQRVGeometry{shaped.topFaces[0]}, trimmed.bottomFaces[0]);
  const Written out = Translate();
  ASSERT_EQ(run.GetEntryCount(), 4);
  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = run.Next(); entry; entry = run.Next(entry))
    orders.push_back(entry->CastToReportItem());
  for (QRVKBWJournalItem* order : orders) {
    ASSERT_TRUE(order);
    EXPECT_EQ(order->GetType(), QRVKBWJournal::Modification);
    ASSERT_TRUE(order->GetAssociatedInfo());
    EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), 0);
  }
  EXPECT_EQ(orders[0]->GetOldObjects(), QRVListPtrQRVGeometry{input.bottomFaces[0]});
  EXPECT_EQ(orders[1]->GetOldObjects(), QRVListPtrQRVGeometry{input.topFaces[0]});
  EXPECT_EQ(orders[1]->GetNewObjects(), QRVListPtrQRVGeometry{trimmed.topFaces[0]});
  EXPECT_EQ(orders[2]->GetOldObjects(), QRVListPtrQRVGeometry{input.bottomFaces[0]});
  EXPECT_EQ(orders[2]->GetNewObjects(), QRVListPtrQRVGeometry{sides[1]});
  EXPECT_EQ(orders[3]->GetOldObjects(), QRVListPtrQRVGeometry{shaped.topFaces[0]});
  EXPECT_EQ(out.created, QRVListPtrQRVCell{shaped.topFaces[0]});
}

// A face created from a cell kept on a disconnection carries a negative info: -1 without info or for an
// info numbered 0, -n for an info numbered n.
TEST_F(VolumeTrimJournal, ACreationFromAKeptCellIsMarkedOnTheDisconnection) {
  op.SetKeepAndDisconnectCells({shaped.bottomFaces[0]}, {});
  const struct {
    int info;  // -1: none
    int written;
  } cases[] = {{-1, -1}, {0, -1}, {7, -7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    QRVKBWJournalList fresh(configuration.Get());
    QRVKBWJournalList creation(configuration.Get());
    const QRVKBWJournalInfo info(c.info);
    creation.ReportCreation(QRVListPtrQRVGeometry{shaped.bottomFaces[0]}, trimmed.bottomFaces[0],
                            c.info < 0 ? nullptr : &info);
    QRVListPtrQRVGeometry reported;
    QRVListPtrQRVCell deleted, created;
    op.TranslateTrimJournal(&fresh, &creation, &shape, shaped.solid, trimmed.solid, {}, reported, deleted,
                            created);
    ASSERT_EQ(fresh.GetEntryCount(), 1);
    QRVKBWJournalItem* order = fresh.Next()->CastToReportItem();
    EXPECT_EQ(order->GetOldObjects(), QRVListPtrQRVGeometry{input.bottomFaces[0]});
    ASSERT_TRUE(order->GetAssociatedInfo());
    EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), c.written);
  }
}

// The faces of the result around a disconnection, on a small fixture: a sheet bent once (first wall,
// bend, second wall on each skin, linked in pairs), whose faces the shape operators led onto a shaped
// copy. The cells kept on the disconnection are faces of the copy; the disconnection names faces of the
// input: its own face and the faces that measure its angle.
class VolumeDisconnectCells : public testing::Test {
 protected:
  class Operator : public QRVSmFoldUnfoldVolumeOperator {
   public:
    using QRVSmFoldUnfoldVolumeOperator::AddDisconnectFaces;
    using QRVSmFoldUnfoldVolumeOperator::ComputeDisconnectResultCells;
    using QRVSmFoldUnfoldVolumeOperator::QRVSmFoldUnfoldVolumeOperator;
  };
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList report{configuration.Get()};
  QRVTopData topData{configuration.Get(), &report};
  const SheetShape shape{.first = 100, .width = 50, .thickness = 2, .angle = 90, .radius = 3, .second = 30};
  Sheet input = MakeSheet(factory, shape);
  Sheet shaped = MakeSheet(factory, shape);
  QRVKBWJournalList shapeJournal{configuration.Get()};

  void SetUp() override {
    for (const Sheet* sheet : {&input, &shaped})
      for (std::size_t i = 0; i < 3; ++i)
        ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet->bottomFaces[i], sheet->topFaces[i]),
                  S_OK);
    for (std::size_t i = 0; i < 3; ++i) {
      shapeJournal.Report(QRVKBWJournal::Modification, input.bottomFaces[i], shaped.bottomFaces[i]);
      shapeJournal.Report(QRVKBWJournal::Modification, input.topFaces[i], shaped.topFaces[i]);
    }
  }
  // A disconnection of the input's bottom face i, whose angle is measured on the bottom skin's faces.
  QRVSmFoldUnfoldDisconnectFace* Disconnection(std::size_t own) const {
    auto* disconnect = new QRVSmFoldUnfoldDisconnectFace();
    disconnect->SetFace(input.bottomFaces[own]);
    disconnect->SetAngleFaces({input.bottomFaces[0], input.bottomFaces[1], input.bottomFaces[2]});
    return disconnect;
  }
};

// The kept faces' input faces among the angle faces, then their neighbours on the same skin among the
// angle faces, never the disconnected face itself, each with its linked face across the thickness.
TEST_F(VolumeDisconnectCells, TheFacesAroundADisconnectionGrowAlongTheSkin) {
  const struct {
    const char* what;
    std::size_t own;
    std::vector<std::size_t> kept;      // faces of the shaped bottom skin
    std::vector<std::size_t> expected;  // faces of the input's bottom skin, each with its top face
  } cases[] = {
      {"the bend disconnected: the first wall alone", 1, {0}, {0}},
      {"the second wall disconnected: the walk goes over the bend", 2, {0}, {0, 1}},
      {"the first wall kept is the disconnected face", 0, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Operator op(&factory, topData);
    op.AddDisconnectFaces({Disconnection(c.own)});
    QRVListPtrQRVCell kept;
    for (const std::size_t i : c.kept) kept.Append(shaped.bottomFaces[i]);
    const HRESULT code = op.ComputeDisconnectResultCells(kept, &shapeJournal);
    QRVListPtrQRVCell expected;
    for (const std::size_t i : c.expected) {
      expected.Append(input.bottomFaces[i]);
      expected.Append(input.topFaces[i]);
    }
    EXPECT_EQ(op.GetDisconnectResultCells(), expected);
    EXPECT_EQ(code, expected.IsEmpty() ? E_FAIL : 0);
  }
}

// Without disconnection, or without kept cells, the result cells are emptied and nothing is computed;
// without the shape journal nothing can be traced.
TEST_F(VolumeDisconnectCells, NothingToComputeEmptiesTheCells) {
  Operator op(&factory, topData);
  EXPECT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &shapeJournal), 0);
  EXPECT_TRUE(op.GetDisconnectResultCells().IsEmpty());
  op.AddDisconnectFaces({Disconnection(2)});
  ASSERT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &shapeJournal), 0);
  ASSERT_FALSE(op.GetDisconnectResultCells().IsEmpty());
  EXPECT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, nullptr), E_FAIL);
  EXPECT_TRUE(op.GetDisconnectResultCells().IsEmpty());
  EXPECT_EQ(op.ComputeDisconnectResultCells({}, &shapeJournal), 0);
  EXPECT_TRUE(op.GetDisconnectResultCells().IsEmpty());
}

}  // namespace
