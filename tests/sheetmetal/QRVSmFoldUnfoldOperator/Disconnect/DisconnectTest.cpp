// The disconnect volume operator on the flat pattern of the bracket (wall 100 x 50 x 2, flange of leg 30
// on the edge x = 100, R = 4, K = 0.4, bend zone 100 <= x <= 107.539822). A bend kept at its radius over
// 30 degrees develops (R + K t) pi / 6 = 2.513274 of its zone: with the fix radius the bend stays at the
// wall and the rest of the zone joins the flange; with the move radius the plane comes first and the bend
// lies next to the leg. Either way the flat solid keeps its volume and is rebuilt with a journal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double ZoneWidth = 7.539822368615503;   // (R + K t) pi / 2
constexpr double FixOffset = ZoneWidth / 3;       // (R + K t) pi / 6 = 2.513274
constexpr double MoveOffset = 2 * ZoneWidth / 3;  // 5.026548
constexpr double FlatVolume = 13753.982;
constexpr double Tolerance = 1e-4;

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The faces of the body of that type whose box holds the point.
QRVFace* SkinFaceAt(const QRVBody& body, QRVSmFaceType type, const QRVMathPoint& point) {
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathBox box = face->GetBoundingBox();
    if (TypeOf(face) == type && box.GetLow().GetX() < point.GetX() && point.GetX() < box.GetHigh().GetX() &&
        box.GetLow().GetY() < point.GetY() && point.GetY() < box.GetHigh().GetY())
      return face;
  }
  return nullptr;
}

// A sound flat sheet: the analyser accepts it, every skin face has a linked face of the other type one
// thickness away, and it lies between the planes z = 0 and z = 2.
void ExpectSoundFlatSheet(const QRVBody& body) {
  EXPECT_TRUE(QRVIsValidBody(body));
  int skin = 0;
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVSmFaceType type = TypeOf(face);
    if (type == QRVSmNoFaceType) continue;
    ++skin;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    ASSERT_NE(linked, nullptr) << "a skin face without its linked face";
    EXPECT_NE(TypeOf(linked), type);
    EXPECT_NEAR(std::fabs(linked->GetOwnPoint().GetZ() - face->GetOwnPoint().GetZ()), 2, Tolerance);
  }
  EXPECT_GE(skin, 4);
  const QRVMathBox box = body.GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetZ(), 0, Tolerance);
  EXPECT_NEAR(box.GetHigh().GetZ(), 2, Tolerance);
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 100 + ZoneWidth + 30, Tolerance);
}

class BracketDisconnect : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};

  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_NE(part.Flat(), nullptr);
    EXPECT_VOLUME(part.Flat(), FlatVolume);
  }
  QRVFace* Flat(const QRVMathPoint& point) const { return part.FaceAt(QRVFlatView, point); }
  QRVGeoFactory* Factory() const { return part.Flat()->GetFactory(); }
  // The faces of the top skin (z = 2) or of the bottom skin (z = 0).
  QRVFace* Wall(double z = 2) const { return Flat({50, 25, z}); }
  QRVFace* Zone(double z = 2) const { return Flat({103.77, 25, z}); }
  QRVFace* Leg(double z = 2) const { return Flat({120, 25, z}); }

  // The record of the bend as the fold/unfold feature fills it in the flat view, on one skin.
  QRVSmFoldUnfoldDisconnectFace Record(std::int32_t foldType, double offset, double z = 2) const {
    QRVSmFoldUnfoldDisconnectFace record;
    record.SetRefFaceFP(Wall(z));
    record.SetMoveRefFaceFP(Leg(z));
    record.SetFacesFP({Zone(z)});
    record.SetFoldType(foldType);
    record.SetOffsetLength(offset);
    return record;
  }
  std::unique_ptr<QRVSmFoldUnfoldDisconnectVolumeOperator> Operator(
      const QRVListPtrQRVSmFoldUnfoldDisconnectFace& records, QRVKBWJournalList* into = nullptr) {
    QRVTopData given(configuration.Get(), into ? into : &journal);
    auto op = std::unique_ptr<QRVSmFoldUnfoldDisconnectVolumeOperator>(
        QRVCreateFoldUnfoldDisconnectVolumeOperator(Factory(), &given, part.Flat()));
    op->SetFoldedBody(part.Folded());
    op->SetThickness(2);
    op->SetDisconnectFaces(records);
    return op;
  }
};

// The images of a face of the flat pattern in the result, through the operator's journal.
std::vector<QRVFace*> ImagesOf(QRVFace* face, const QRVKBWJournalList& journal, const QRVBody& result) {
  QRVListPtrQRVGeometry lasts;
  journal.FindLasts(face, lasts, QRVKBWAllOrders);
  std::vector<QRVFace*> images;
  for (QRVGeometry* last : lasts)
    if (auto* image = dynamic_cast<QRVFace*>(last); image && result.Contains(image)) images.push_back(image);
  return images;
}

struct RadiusCase {
  const char* name;
  std::int32_t foldType;
  double offset;
  double bendLow, bendHigh;  // the bend faces after the cut
  bool joinsLeg;             // the rest of the zone takes the leg's surface, else the wall's
};

TEST_F(BracketDisconnect, ARadiusKeptBendNarrowsTheFlatBendFacesAndKeepsTheVolume) {
  const RadiusCase cases[] = {
      {"fix radius", QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset, 100, 100 + FixOffset, true},
      {"move radius", QRVSmFoldUnfoldDisconnectFace::MoveRadiusType, MoveOffset, 100 + MoveOffset,
       100 + ZoneWidth, false},
  };
  for (const RadiusCase& c : cases)
    for (const QRVSmFaceType skin : {QRVSmTopFace, QRVSmBottomFace}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(skin == QRVSmTopFace ? "on the top skin" : "on the bottom skin");
      const double z = skin == QRVSmTopFace ? 2 : 0;
      QRVFace* wall = Wall(z);
      QRVFace* zone = Zone(z);
      QRVFace* leg = Leg(z);
      ASSERT_EQ(TypeOf(wall), skin);
      QRVSmFoldUnfoldDisconnectFace record = Record(c.foldType, c.offset, z);
      QRVKBWJournalList own(configuration.Get());
      auto op = Operator({&record}, &own);
      ASSERT_EQ(op->Run(), 0);
      QRVBody* flat = op->GetResult();
      ASSERT_NE(flat, nullptr);
      EXPECT_NE(flat, part.Flat());
      EXPECT_VOLUME(flat, FlatVolume);
      ExpectSoundFlatSheet(*flat);
      EXPECT_EQ(flat->GetCellCount(2), part.Flat()->GetCellCount(2))
          << "one face moves from bend to wall or leg";

      for (const QRVSmFaceType type : {QRVSmTopFace, QRVSmBottomFace}) {
        SCOPED_TRACE(type == QRVSmTopFace ? "top" : "bottom");
        QRVFace* bend = SkinFaceAt(*flat, type, {(c.bendLow + c.bendHigh) / 2, 25, 0});
        ASSERT_NE(bend, nullptr);
        const QRVMathBox box = bend->GetBoundingBox();
        EXPECT_NEAR(box.GetLow().GetX(), c.bendLow, Tolerance);
        EXPECT_NEAR(box.GetHigh().GetX(), c.bendHigh, Tolerance);
        // The rest of the zone is one face with the wall or the leg, on its plane.
        QRVFace* joined = SkinFaceAt(*flat, type, {c.joinsLeg ? 120.0 : 50.0, 25, 0});
        ASSERT_NE(joined, nullptr);
        const QRVMathBox whole = joined->GetBoundingBox();
        EXPECT_NEAR(c.joinsLeg ? whole.GetLow().GetX() : whole.GetHigh().GetX(),
                    c.joinsLeg ? c.bendHigh : c.bendLow, Tolerance);
      }
      QRVFace* joinedOnSkin = SkinFaceAt(*flat, skin, {c.joinsLeg ? 120.0 : 50.0, 25, 0});
      ASSERT_NE(joinedOnSkin, nullptr);
      EXPECT_EQ(joinedOnSkin->GetSurface(), (c.joinsLeg ? leg : wall)->GetSurface())
          << "the cut piece takes the surface of the face it joins";

      // The journal leads every face of the flat pattern to its images: the bend face to the narrowed bend,
      // the wall or the leg to the face that took the cut piece on its plane.
      ASSERT_EQ(op->GetJournal(), &own);
      ASSERT_GT(own.GetEntryCount(), 0);
      for (QRVCell* cell : part.Flat()->GetAllCells(2)) {
        const QRVMathPoint where = cell->GetOwnPoint();
        EXPECT_FALSE(ImagesOf(static_cast<QRVFace*>(cell), own, *flat).empty())
            << "a face of the flat pattern without image, at " << where.GetX() << ", " << where.GetY() << ", "
            << where.GetZ();
      }
      const std::vector<QRVFace*> zoneImages = ImagesOf(zone, own, *flat);
      QRVFace* bendOnSkin = SkinFaceAt(*flat, skin, {(c.bendLow + c.bendHigh) / 2, 25, 0});
      EXPECT_EQ(zoneImages, std::vector<QRVFace*>{bendOnSkin});
      const std::vector<QRVFace*> joinedImages = ImagesOf(c.joinsLeg ? leg : wall, own, *flat);
      EXPECT_EQ(joinedImages, std::vector<QRVFace*>{joinedOnSkin});

      // The faces of the cut side, and those along the cut, are faces of the result.
      ASSERT_FALSE(op->GetMovedFaces().IsEmpty());
      ASSERT_FALSE(op->GetCutFaces().IsEmpty());
      for (QRVCell* face : op->GetMovedFaces()) EXPECT_TRUE(face && flat->Contains(face));
      for (QRVCell* face : op->GetCutFaces()) EXPECT_TRUE(op->GetMovedFaces().Contains(face));
    }
}

// A part with flanges on both ends of its wall: one run disconnects both bends, the one at x = 100 with
// the fix radius, the one at x = 0 with the move radius, on the skin extracted once.
TEST(TwoFlangesDisconnect, BothBendsOfThePartAreCutInOneRun) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4).WithKFactor(0.4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  QRVBody* input = part.Flat();
  ASSERT_NE(input, nullptr);
  const double volume = QRVBodyVolume(*input);
  EXPECT_NEAR(volume, 13753.982 + 50 * 2 * (30 + ZoneWidth), 1e-3);
  const auto at = [&](double x) { return part.FaceAt(QRVFlatView, {x, 25, 2}); };
  QRVSmFoldUnfoldDisconnectFace right, left;
  right.SetRefFaceFP(at(50));
  right.SetMoveRefFaceFP(at(120));
  right.SetFacesFP({at(103.77)});
  right.SetFoldType(QRVSmFoldUnfoldDisconnectFace::FixRadiusType);
  right.SetOffsetLength(FixOffset);
  left.SetRefFaceFP(at(50));
  left.SetMoveRefFaceFP(at(-20));
  left.SetFacesFP({at(-3.77)});
  left.SetFoldType(QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
  left.SetOffsetLength(MoveOffset);

  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  QRVSmFoldUnfoldDisconnectVolumeOperator op(input->GetFactory(), &data, input);
  op.SetFoldedBody(part.Folded());
  op.SetThickness(2);
  op.SetDisconnectFaces({&right, &left});
  ASSERT_EQ(op.Run(), 0);
  QRVBody* flat = op.GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_VOLUME(flat, volume);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_EQ(flat->GetCellCount(2), input->GetCellCount(2));
  const struct {
    double x, low, high;
  } tops[] = {
      {50, -MoveOffset, 100},                   // the wall, with the left bend's plane
      {101, 100, 100 + FixOffset},              // the right bend at the wall
      {120, 100 + FixOffset, 130 + ZoneWidth},  // the right leg, with the rest of its zone
      {-6, -ZoneWidth, -MoveOffset},            // the left bend next to its leg
      {-20, -30 - ZoneWidth, -ZoneWidth},       // the left leg as it was
  };
  for (const auto& top : tops) {
    SCOPED_TRACE(top.x);
    QRVFace* face = SkinFaceAt(*flat, QRVSmTopFace, {top.x, 25, 0});
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->GetBoundingBox().GetLow().GetX(), top.low, Tolerance);
    EXPECT_NEAR(face->GetBoundingBox().GetHigh().GetX(), top.high, Tolerance);
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    EXPECT_NE(linked, nullptr);
  }
}

// A slot 20 <= y <= 30 across the bend zone, cut while the sheet is flat there, parts the bend faces in
// two: the plane cuts both pieces, and each keeps its developed length at the wall.
TEST_F(BracketDisconnect, BothPiecesOfABendPartedByASlotAreCut) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()),
              {{95, 20}, {105 + ZoneWidth, 20}, {105 + ZoneWidth, 30}, {95, 30}});
  sketch->CloseEdition();
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  const double slotted = FlatVolume - 10 * 2 * (10 + ZoneWidth);
  EXPECT_VOLUME(part.Flat(), slotted);

  QRVSmFoldUnfoldDisconnectFace record = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  record.SetRefFaceFP(Flat({50, 10, 2}));
  record.SetMoveRefFaceFP(Flat({120, 10, 2}));
  record.SetFacesFP({Flat({103.77, 10, 2}), Flat({103.77, 40, 2})});
  QRVListPtrQRVFace pieces;
  record.GetFacesFP(pieces);
  ASSERT_NE(pieces[1], pieces[2]);
  auto op = Operator({&record});
  ASSERT_EQ(op->Run(), 0);
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_VOLUME(flat, slotted);
  ExpectSoundFlatSheet(*flat);
  for (const double y : {10.0, 40.0})
    for (const QRVSmFaceType type : {QRVSmTopFace, QRVSmBottomFace}) {
      SCOPED_TRACE(y);
      QRVFace* bend = SkinFaceAt(*flat, type, {101, y, 0});
      ASSERT_NE(bend, nullptr);
      EXPECT_NEAR(bend->GetBoundingBox().GetHigh().GetX(), 100 + FixOffset, Tolerance);
      QRVFace* leg = SkinFaceAt(*flat, type, {120, y, 0});
      ASSERT_NE(leg, nullptr);
      EXPECT_NEAR(leg->GetBoundingBox().GetLow().GetX(), 100 + FixOffset, Tolerance);
    }
}

TEST_F(BracketDisconnect, ANullRecordIsSkippedARunRepeatsAndTheResultOutlivesTheOperator) {
  QRVSmFoldUnfoldDisconnectFace record = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  auto op = Operator({nullptr, &record});
  ASSERT_EQ(op->Run(), 0);
  QRVBody* first = op->GetResult();
  ASSERT_NE(first, nullptr);
  // A second run starts again from the flat pattern.
  ASSERT_EQ(op->Run(), 0);
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_NE(flat, first);
  EXPECT_VOLUME(first, FlatVolume);
  // The result outlives the operator and its working bodies.
  op.reset();
  EXPECT_VOLUME(flat, FlatVolume);
  ExpectSoundFlatSheet(*flat);
}

class TransferExposed : public QRVSmFoldUnfoldDisconnectVolumeOperator {
 public:
  using QRVSmFoldUnfoldDisconnectVolumeOperator::QRVSmFoldUnfoldDisconnectVolumeOperator;
  using QRVSmFoldUnfoldDisconnectVolumeOperator::TransferJournal;
};

// The rebuild's subdivisions and merges lead back to the flat pattern as modifications, as its plain
// modifications do: a face the disconnection made is reported from the face it was cut from, with an info
// numbered 0; orders of other kinds, as deletions, are not carried.
TEST_F(BracketDisconnect, TheRebuildsSubdivisionsAndMergesComeBackAsModificationsOfTheFlatPattern) {
  QRVFace *wall = Wall(2), *leg = Leg(2), *zone = Zone(2);
  QRVFace *wallBelow = Wall(0), *legBelow = Leg(0), *zoneBelow = Zone(0);
  // A face of the other view stands for the piece that the cut made of the bend face.
  QRVFace* piece = part.FaceAt(QRVFoldedView, {50, 25, 2});
  ASSERT_TRUE(wall && leg && zone && wallBelow && legBelow && zoneBelow && piece);
  QRVTopData given(configuration.Get(), &journal);
  TransferExposed op(Factory(), &given, part.Flat());

  QRVKBWJournalList disconnect(configuration.Get());
  disconnect.Report(QRVKBWJournal::Modification, zone, piece);
  QRVKBWJournalList rebuild(configuration.Get());
  const QRVKBWJournalInfo seven(7), five(5);
  rebuild.Report(QRVKBWJournal::Subdivision, QRVListPtrQRVGeometry{wall},
                 QRVListPtrQRVGeometry{wallBelow, legBelow}, &seven);
  auto* nested = new QRVKBWJournalList(configuration.Get());
  nested->Report(QRVKBWJournal::Merge, QRVListPtrQRVGeometry{leg, piece}, QRVListPtrQRVGeometry{zoneBelow},
                 &five);
  rebuild.InsertJournal(nested);
  rebuild.Report(QRVKBWJournal::Modification, zone, zoneBelow, &five);
  rebuild.ReportDeletion(QRVListPtrQRVGeometry{zone});

  QRVKBWJournalList output(configuration.Get());
  op.TransferJournal(&output, &rebuild, &disconnect, part.Flat());
  struct Expected {
    QRVListPtrQRVGeometry firsts, lasts;
    int number;
  };
  const Expected expected[] = {
      {{wall}, {wallBelow, legBelow}, 7},
      {{leg, zone}, {zoneBelow}, 0},
      {{zone}, {zoneBelow}, 5},
  };
  std::vector<const QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = output.Next(); entry; entry = output.Next(entry))
    if (const QRVKBWJournalItem* item = entry->CastToReportItem()) orders.push_back(item);
  ASSERT_EQ(orders.size(), std::size(expected));
  for (std::size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(orders[i]->GetType(), QRVKBWJournal::Modification);
    EXPECT_EQ(orders[i]->GetFirstObjs(), expected[i].firsts);
    EXPECT_EQ(orders[i]->GetLastObjs(), expected[i].lasts);
    ASSERT_NE(orders[i]->GetAssociatedInfo(), nullptr);
    EXPECT_EQ(orders[i]->GetAssociatedInfo()->GetNumber(), expected[i].number);
  }
  // Without any of the three journals nothing is written.
  QRVKBWJournalList untouched(configuration.Get());
  op.TransferJournal(&untouched, &rebuild, nullptr, part.Flat());
  op.TransferJournal(&untouched, nullptr, &disconnect, part.Flat());
  EXPECT_EQ(untouched.GetEntryCount(), 0);
}

// Every failure answers 1 and sets no result: there is no partial rebuild.
TEST_F(BracketDisconnect, AFailureAnswersOneWithoutResult) {
  QRVSmFoldUnfoldDisconnectFace apart = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  apart.SetFacesFP({Leg()});  // the wall and the leg share no edge
  QRVSmFoldUnfoldDisconnectFace noFace = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  noFace.SetFacesFP({});
  QRVSmFoldUnfoldDisconnectFace beyond = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, 3 * ZoneWidth);
  QRVSmFoldUnfoldDisconnectFace good = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  const struct {
    const char* name;
    QRVListPtrQRVSmFoldUnfoldDisconnectFace records;
    bool folded;
  } cases[] = {
      {"no record", {}, true},
      {"only a null record", {nullptr}, true},
      {"no folded body", {&good}, false},
      {"a reference face away from the bend", {&apart}, true},
      {"a record without fold face", {&noFace}, true},
      {"a plane beyond the bend", {&beyond}, true},
      {"a good record, then a bad one", {&good, &apart}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = Operator(c.records);
    if (!c.folded) op->SetFoldedBody(QRVBody_var());
    EXPECT_EQ(op->Run(), 1);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(journal.GetEntryCount(), 0) << "a failed run reports nothing";
  }
}

std::string DumpOf(QRVSmFoldUnfoldDisconnectVolumeOperator& op) {
  std::ostringstream text;
  QRVKBWOutput output(text);
  op.Dump(output);
  return text.str();
}

std::vector<std::uint8_t> ValuesOf(QRVSmFoldUnfoldDisconnectVolumeOperator& op) {
  QRVKBWStream values;
  op.WriteInputValues(values);
  return values.GetBytes();
}

TEST_F(BracketDisconnect, ARecordedRunLoadsAndRebuildsTheSameFlatSheet) {
  QRVSmFoldUnfoldDisconnectFace record = Record(QRVSmFoldUnfoldDisconnectFace::MoveRadiusType, MoveOffset);
  auto op = Operator({&record});
  EXPECT_EQ(op->GetStreamVersion(), 2);
  const std::string dump = DumpOf(*op);
  EXPECT_NE(dump.find("ZLP Thickness: 2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Body To Relimit : "), std::string::npos) << dump;
  EXPECT_NE(dump.find("Folded Body : "), std::string::npos) << dump;
  QRVKBWStream written;
  op->WriteInput(written);

  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Factory());
  std::unique_ptr<QRVSmFoldUnfoldDisconnectVolumeOperator> loaded(
      QRVLoadQRVSmFoldUnfoldDisconnectVolumeOperator(reader, nullptr, 2));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ValuesOf(*loaded), ValuesOf(*op)) << "every value reads back as it was written";
  EXPECT_EQ(loaded->GetBodyToRelimit(), part.Flat());
  EXPECT_EQ(loaded->GetFoldedBody(), part.Folded());
  EXPECT_EQ(loaded->GetThickness(), 2);
  ASSERT_EQ(loaded->GetDisconnectFaces().Size(), 1);
  const QRVSmFoldUnfoldDisconnectFace* read = loaded->GetDisconnectFaces()[1];
  EXPECT_EQ(read->GetRefFaceFP(), Wall());
  EXPECT_EQ(read->GetMoveRefFaceFP(), Leg());
  EXPECT_EQ(read->GetFoldType(), QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
  EXPECT_EQ(read->GetOffsetLength(), MoveOffset);

  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(loaded->Run(), 0);
  QRVBody* first = op->GetResult();
  QRVBody* second = loaded->GetResult();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_VOLUME(second, QRVBodyVolume(*first));
  QRVFace* bend = SkinFaceAt(*second, QRVSmTopFace, {106, 25, 0});
  ASSERT_NE(bend, nullptr);
  EXPECT_NEAR(bend->GetBoundingBox().GetLow().GetX(), 100 + MoveOffset, Tolerance);
}

// The modeler's replay writes the record under the operator's name and version and finds the loader by
// that name.
TEST_F(BracketDisconnect, TheModelersReplayRebuildsTheOperatorByItsName) {
  QRVSmFoldUnfoldDisconnectFace record = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  auto op = Operator({&record});
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  ASSERT_TRUE(replay);
  EXPECT_EQ(version, 2);
  QRVKBWStream stream;
  replay->WriteOperator(stream, op->GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& written) { op->WriteInput(written); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const std::unique_ptr<QRVTopOperator> rebuilt =
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetOperatorId(), QRVString("QRVSmFoldUnfoldDisconnectVolumeOperator"));
  ASSERT_EQ(rebuilt->Run(), 0);
  ASSERT_NE(rebuilt->GetResult(), nullptr);
  EXPECT_VOLUME(rebuilt->GetResult(), FlatVolume);
  QRVFace* bend = SkinFaceAt(*rebuilt->GetResult(), QRVSmTopFace, {101, 25, 0});
  ASSERT_NE(bend, nullptr);
  EXPECT_NEAR(bend->GetBoundingBox().GetHigh().GetX(), 100 + FixOffset, Tolerance);
}

TEST_F(BracketDisconnect, ARecordCutShortOrCountingMoreRecordsThanItHoldsIsRefused) {
  QRVSmFoldUnfoldDisconnectFace record = Record(QRVSmFoldUnfoldDisconnectFace::FixRadiusType, FixOffset);
  auto op = Operator({&record});
  QRVKBWStream written;
  op->WriteInput(written);
  const std::vector<std::uint8_t> bytes = written.GetBytes();
  for (const std::size_t cut : {std::size_t(1), std::size_t(12), bytes.size() / 2}) {
    QRVKBWStream shortened(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - cut));
    shortened.SetAssociatedContainer(Factory());
    EXPECT_THROW(QRVLoadQRVSmFoldUnfoldDisconnectVolumeOperator(shortened, nullptr, 2), QRVException) << cut;
  }

  // The operator's own values with a count of a million records behind it.
  QRVKBWStream values;
  values.WriteDouble(2);
  values.WriteULong(0);
  values.WriteULong(0);
  values.WriteULong(1000000);
  QRVKBWStream reader(values.GetBytes());
  reader.SetAssociatedContainer(Factory());
  auto empty = Operator({});
  EXPECT_THROW(empty->ReadInputValues(reader, 2), QRVException);
}

}  // namespace
