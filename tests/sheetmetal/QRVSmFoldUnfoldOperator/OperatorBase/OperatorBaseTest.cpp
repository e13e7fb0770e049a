// The fold/unfold operator base on a plate 100 x 50 x 2 whose bottom (z = 0) and top (z = 2) faces are
// typed and linked: the sheet volume rebuilt from a skin by trim by thickness, the skin's offsets, the
// canonical-surface and lying-on queries, the journal helpers and the replay of the two inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "ErrorKeys.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmCXFoldUnfoldBaseOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVTestParamNames.h"
#include "SheetFixtures.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr double kDisc = QRVPI * 25 * 2;

// The base opened to the tests; its run rebuilds the volume from the skin along the cutting edges.
class BaseOperator : public QRVSmCXFoldUnfoldBaseOperator {
 public:
  using QRVSmCXFoldUnfoldBaseOperator::AppendDomains;
  using QRVSmCXFoldUnfoldBaseOperator::ChangeSurfaces;
  using QRVSmCXFoldUnfoldBaseOperator::CreateThickVolume;
  using QRVSmCXFoldUnfoldBaseOperator::DeactivateJournalOrders;
  using QRVSmCXFoldUnfoldBaseOperator::FindFirstCells;
  using QRVSmCXFoldUnfoldBaseOperator::GetCanonicalSurfaceType;
  using QRVSmCXFoldUnfoldBaseOperator::GetCommonCanonicalSurface;
  using QRVSmCXFoldUnfoldBaseOperator::GetErrorFromDiagnosis;
  using QRVSmCXFoldUnfoldBaseOperator::GetFacesLyingOn;
  using QRVSmCXFoldUnfoldBaseOperator::GetFavoriteLinkedFace;
  using QRVSmCXFoldUnfoldBaseOperator::GetSkinShells;
  using QRVSmCXFoldUnfoldBaseOperator::MergeBodies;
  using QRVSmCXFoldUnfoldBaseOperator::MergeStrips;
  using QRVSmCXFoldUnfoldBaseOperator::QRVSmCXFoldUnfoldBaseOperator;
  using QRVSmCXFoldUnfoldBaseOperator::UpdateCuttingEdgeShells;

  QRVBody* skin = nullptr;
  QRVBody* shape = nullptr;
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  QRVListPtrQRVCell invalidCells;
  HRESULT code = E_FAIL;

 protected:
  int RunInternal() override {
    QRVBody* volume = nullptr;
    code = CreateThickVolume(*GetTopData(), shape, skin, GetMasterVolumeBody(), QRVSmNoSimplify, {}, 0,
                             cuttingEdges, {}, invalidCells, volume);
    SetResult(volume);
    return SUCCEEDED(code) ? 1 : 0;
  }
};

class OperatorBase : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = TypedPlate();

  Sheet TypedPlate() {
    Sheet plate = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plate.bottomFaces[0], plate.topFaces[0]), S_OK);
    return plate;
  }
  std::unique_ptr<BaseOperator> Make() {
    return std::make_unique<BaseOperator>(&factory, topData, sheet.shape.thickness, sheet.solid);
  }
  static void DeleteAll(QRVListPtrQRVSmCuttingEdge& edges) {
    for (QRVSmCuttingEdge* edge : edges) delete edge;
    edges.RemoveAll();
  }
};

// A hole drawn on a skin and cut through: its edges keep the outside of the circle (side -1), and the
// offsets come from the skin's type, so that the result is the plate less the disc from either skin.
TEST_F(OperatorBase, RebuildsTheSheetFromEitherSkinAlongItsCuttingEdges) {
  for (const bool fromTop : {false, true}) {
    SCOPED_TRACE(fromTop ? "top skin" : "bottom skin");
    const double z = fromTop ? 2 : 0;
    QRVBody* hole = Circle(factory, {50, 25, z}, {0, 0, fromTop ? -1.0 : 1.0}, 5, {1, 0, 0});
    LayOn(*hole, *(fromTop ? sheet.topFaces[0] : sheet.bottomFaces[0]), *sheet.solid);
    const auto op = Make();
    op->skin = fromTop ? sheet.top : sheet.bottom;
    op->shape = hole;
    for (QRVEdge* edge : EdgesOf(*hole)) op->cuttingEdges.Append(new QRVSmCuttingEdge(edge, -1, nullptr));
    ASSERT_TRUE(RunReporting(*op));
    ExpectSoundSolid(*op->GetResult(), 10000 - kDisc);
    EXPECT_TRUE(op->invalidCells.IsEmpty());
    DeleteAll(op->cuttingEdges);
  }
}

TEST_F(OperatorBase, ThickVolumeWithoutSupportFailsWithNoVolumeAndNoTrim) {
  const auto op = Make();
  QRVListPtrQRVCell invalid{sheet.bottomFaces[0]};
  QRVBody* volume = sheet.solid;
  const int before = journal.GetEntryCount();
  EXPECT_EQ(op->CreateThickVolume(topData, sheet.bottom, sheet.bottom, nullptr, QRVSmNoSimplify, {}, 0, {},
                                  {}, invalid, volume),
            E_FAIL);
  EXPECT_EQ(volume, nullptr);
  EXPECT_TRUE(invalid.IsEmpty());
  EXPECT_EQ(journal.GetEntryCount(), before);
}

struct SkinOffsets {
  const char* name;
  int skin;  // 0 bottom, 1 top, 2 a side face
  double first, second;
};
QRV_PARAM_PRINTER(SkinOffsets)

class OperatorBaseSkin : public OperatorBase, public testing::WithParamInterface<SkinOffsets> {};

TEST_P(OperatorBaseSkin, TakesTheThicknessOnTheSideAwayFromTheSkin) {
  const SkinOffsets& c = GetParam();
  QRVBody* skin = c.skin == 0 ? sheet.bottom : c.skin == 1 ? sheet.top : nullptr;
  if (!skin) {
    QRVFace* side = FaceAt(*sheet.solid, {100, 25, 1});
    ASSERT_NE(side, nullptr);
    QRVBody* body = nullptr;
    ASSERT_EQ(QRVSmBody(sheet.solid, nullptr).CreateBody(&factory, {side}, {1}, body), S_OK);
    skin = body;
  }
  const auto op = Make();
  QRVListPtrQRVShell shells;
  QRVRawCollint orientations;
  double first = -1, second = -1;
  ASSERT_EQ(op->GetSkinShells(skin, shells, orientations, first, second), S_OK);
  EXPECT_DOUBLE_EQ(first, c.first);
  EXPECT_DOUBLE_EQ(second, c.second);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_EQ(orientations.Size(), 1);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_EQ(op->GetSkinShells(nullptr, shells, orientations, first, second), E_FAIL);
  EXPECT_TRUE(shells.IsEmpty());
  EXPECT_EQ(first, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Skins, OperatorBaseSkin,
                         testing::Values(SkinOffsets{"Bottom", 0, 0.0, 2.0}, SkinOffsets{"Top", 1, 2.0, 0.0},
                                         SkinOffsets{"Side", 2, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the flanged plate: the plate's faces are planes, the bend's a cylinder; a common plane needs every
// face planar, and with the flag one surface for all.
TEST_F(OperatorBase, AnswersTheCanonicalSurfacesOfPlanesAndBends) {
  const FlangedPlate flanged = MakeFlangedPlate(factory);
  const auto op = Make();
  QRVFace* plane = FaceAt(*flanged.solid, {50, 25, 0});
  QRVFace* top = FaceAt(*flanged.solid, {50, 25, 2});
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(top, nullptr);
  QRVFace* bend = nullptr;
  for (QRVFace* face : FacesOf(*flanged.solid))
    if (RadiusOf(*face) > 0) bend = face;
  ASSERT_NE(bend, nullptr);

  QRVSurface* surface = nullptr;
  QRVSurface* canonical = nullptr;
  EXPECT_EQ(op->GetCanonicalSurfaceType(plane, &surface, &canonical), QRVTypeCode::Plane);
  EXPECT_EQ(surface, plane->GetSurface());
  EXPECT_EQ(canonical, plane->GetSurface());
  EXPECT_EQ(op->GetCanonicalSurfaceType(bend, nullptr, &canonical), QRVTypeCode::Cylinder);
  EXPECT_EQ(op->GetCanonicalSurfaceType(nullptr, &surface, &canonical), 0u);
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(canonical, nullptr);

  QRVFace* found = nullptr;
  EXPECT_EQ(op->GetCommonCanonicalSurface({plane, top}, 0, found), plane->GetSurface());
  EXPECT_EQ(found, plane);
  EXPECT_EQ(op->GetCommonCanonicalSurface({plane, top}, 1, found), nullptr);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(op->GetCommonCanonicalSurface({plane, plane}, 1, found), plane->GetSurface());
  EXPECT_EQ(op->GetCommonCanonicalSurface({plane, bend}, 0, found), nullptr);
  EXPECT_EQ(found, nullptr);
}

TEST_F(OperatorBase, FindsTheLinkedFaceAndTheFacesACellLiesOn) {
  const auto op = Make();
  EXPECT_EQ(op->GetFavoriteLinkedFace(sheet.bottomFaces[0]), sheet.topFaces[0]);
  EXPECT_EQ(op->GetFavoriteLinkedFace(sheet.topFaces[0]), sheet.bottomFaces[0]);
  EXPECT_EQ(op->GetFavoriteLinkedFace(nullptr), nullptr);
  EXPECT_EQ(op->GetFavoriteLinkedFace(EdgesOf(*sheet.solid)[0]), nullptr);

  QRVBody* line = Polyline(factory, {{20, 10, 0}, {40, 10, 0}});
  LayOn(*line, *sheet.bottomFaces[0], *sheet.solid);
  QRVListPtrQRVFace faces;
  ASSERT_EQ(op->GetFacesLyingOn(sheet.solid, {EdgesOf(*line)[0], EdgesOf(*line)[0]}, faces), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], sheet.bottomFaces[0]);
}

TEST_F(OperatorBase, SwitchesOffTheOrdersOfOneTypeNestedJournalsIncluded) {
  const auto op = Make();
  QRVKBWJournalList orders(configuration);
  EXPECT_EQ(op->DeactivateJournalOrders(&orders, QRVKBWJournal::Deletion), E_FAIL);
  EXPECT_EQ(op->DeactivateJournalOrders(nullptr, QRVKBWJournal::Deletion), E_FAIL);
  QRVFace* bottom = sheet.bottomFaces[0];
  QRVFace* top = sheet.topFaces[0];
  orders.ReportDeletion(bottom);
  auto* nested = new QRVKBWJournalList(configuration);
  nested->ReportDeletion(top);
  nested->Report(QRVKBWJournal::Modification, bottom, top);
  orders.InsertJournal(nested);
  EXPECT_EQ(op->DeactivateJournalOrders(&orders, QRVKBWJournal::Deletion), S_OK);
  QRVListPtrQRVKBWJournal reports;
  orders.SearchReportsAbout(top, reports);
  int active = 0;
  for (QRVKBWJournal* report : reports) active += report->GetActiveMode() != 0;
  EXPECT_EQ(active, 1);  // the modification alone
  // A journal without an order of the type switches nothing.
  QRVKBWJournalList modifications(configuration);
  modifications.Report(QRVKBWJournal::Modification, bottom, top);
  EXPECT_EQ(op->DeactivateJournalOrders(&modifications, QRVKBWJournal::Deletion), E_FAIL);
}

TEST_F(OperatorBase, FollowsCellsBackToTheirFirstAncestors) {
  const auto op = Make();
  QRVFace* bottom = sheet.bottomFaces[0];
  QRVFace* top = sheet.topFaces[0];
  QRVListPtrQRVCell firsts;
  ASSERT_EQ(op->FindFirstCells(nullptr, QRVTypeCode::Face, {top, bottom}, firsts), S_OK);
  EXPECT_EQ(firsts, (QRVListPtrQRVCell{top, bottom}));
  QRVKBWJournalList history(configuration);
  history.Report(QRVKBWJournal::Modification, bottom, top);
  ASSERT_EQ(op->FindFirstCells(&history, QRVTypeCode::Face, {top}, firsts), S_OK);
  EXPECT_EQ(firsts, (QRVListPtrQRVCell{bottom}));
}

TEST_F(OperatorBase, NamesTheTrimDiagnosesByTheirInputErrors) {
  const auto op = Make();
  const struct {
    const char* diagnosis;
    const char* key;
  } cases[] = {
      {"TopOpInShellSharpVRepLyingOnSmoothLateralEdgeDiag_ERR_6589", "QRVBendoraInputError_ERR_0712"},
      {"TopOpInShellG1ContactOnConvexSharpEdgeDiag_ERR_6588", "QRVBendoraInputError_ERR_0711"},
      {"TopOpInShellCurrentRestriction_ERR_6560", "QRVBendoraInputError_ERR_0713"},
      {"TopOpInShellInconsistentLyingOnSides_ERR_6577", "QRVBendoraInputError_ERR_0708"},
  };
  for (const auto& c : cases) {
    QRVError_var error;
    error.Adopt(op->GetErrorFromDiagnosis(QRVUnicodeString(c.diagnosis)));
    ASSERT_NE(error.Get(), nullptr) << c.diagnosis;
    EXPECT_STREQ(error->GetMsgKey(), c.key);
    EXPECT_STREQ(error->GetMsgCatalog(), "QRVBendoraInputError");
  }
  EXPECT_EQ(op->GetErrorFromDiagnosis(QRVUnicodeString("TopOpInShellOther_ERR_0001")), nullptr);
}

// The record holds the preview flag, the master volume body and the thickness; a version 3 record has no
// preview flag, and a tag of anything but a body fails the load.
TEST_F(OperatorBase, ReplaysItsMasterVolumeBodyAndThickness) {
  const auto op = Make();
  QRVKBWStream stream;
  op->WriteInputValues(stream);
  {
    QRVKBWStream reader(stream.GetBytes());
    BaseOperator read(&factory, topData);
    short version = QRVSmCXFoldUnfoldBaseOperator::StreamVersion;
    read.ReadInput(reader, version);
    EXPECT_EQ(read.GetMasterVolumeBody(), sheet.solid);
    EXPECT_DOUBLE_EQ(read.GetThickness(), 2.0);
  }
  {
    QRVKBWStream old;
    old.WriteULong(sheet.solid->GetPersistentTag());
    old.WriteDouble(3.5);
    QRVKBWStream reader(old.GetBytes());
    BaseOperator read(&factory, topData);
    short version = 3;
    read.ReadInput(reader, version);
    EXPECT_EQ(read.GetMasterVolumeBody(), sheet.solid);
    EXPECT_DOUBLE_EQ(read.GetThickness(), 3.5);
  }
  {
    QRVKBWStream wrong;
    wrong.WriteULong(sheet.bottomFaces[0]->GetPersistentTag());
    wrong.WriteDouble(2.0);
    QRVKBWStream reader(wrong.GetBytes());
    BaseOperator read(&factory, topData);
    short version = 3;
    EXPECT_THROW(read.ReadInput(reader, version), QRVException);
  }
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  for (std::size_t kept = 0; kept < bytes.size(); ++kept) {
    QRVKBWStream reader(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept)));
    BaseOperator read(&factory, topData);
    short version = QRVSmCXFoldUnfoldBaseOperator::StreamVersion;
    EXPECT_THROW(read.ReadInput(reader, version), QRVException) << kept;
  }
}

TEST_F(OperatorBase, DeclaresTheMasterVolumeBodyAsItsInput) {
  const auto op = Make();
  op->RequireDefinitionOfInputAndOutputObjects();
  ASSERT_FALSE(op->GetInputObjects().empty());
  EXPECT_EQ(op->GetInputObjects().front().object, sheet.solid);
  EXPECT_EQ(op->GetInputObjects().front().kind, QRVTopOperator::Consumed);
}

// A plate 100 x 50 x 2 laid flat in three pieces along x, a wall to 30, a strip to 60 and a leg, each with
// its bottom face linked to its top face: the faces of a bend removed with the part beyond it.
struct PiecedPlate {
  QRVBody* solid = nullptr;
  std::vector<QRVFace*> bottoms, tops;
};

PiecedPlate MakePiecedPlate(QRVGeoFactory& factory) {
  WireDrawing profile(factory, QRVMathO);
  profile.LineTo({30, 0, 0}).LineTo({60, 0, 0}).LineTo({100, 0, 0});
  QRVBody* skin = Sweep(factory, profile.Body(), {0, 0, 0}, {0, 50, 0});
  std::unique_ptr<QRVThickenOperator> thicken(QRVCreateThickenOp(&factory, nullptr, skin, 0, 2));
  thicken->Run();
  PiecedPlate plate;
  plate.solid = thicken->GetResult();
  for (QRVFace* face : FacesOf(*skin)) {
    QRVFace *bottom = nullptr, *top = nullptr;
    thicken->GetThickFaces(face, bottom, top);
    EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
    plate.bottoms.push_back(bottom);
    plate.tops.push_back(top);
  }
  // From the wall to the leg.
  const auto fromTheWall = [](QRVFace* a, QRVFace* b) {
    return a->GetOwnPoint().GetX() < b->GetOwnPoint().GetX();
  };
  std::sort(plate.bottoms.begin(), plate.bottoms.end(), fromTheWall);
  std::sort(plate.tops.begin(), plate.tops.end(), fromTheWall);
  return plate;
}

// The skins of the body: each bottom face with the extent of its piece along x, and whether its linked
// face is a top face of the body.
struct SkinPiece {
  double from, to;
  bool linked;
  bool operator==(const SkinPiece&) const = default;
};

void PrintTo(const SkinPiece& piece, std::ostream* out) {
  *out << "[" << piece.from << ", " << piece.to << "]" << (piece.linked ? " linked" : " unlinked");
}

std::vector<SkinPiece> BottomsOf(const QRVBody& body) {
  std::vector<SkinPiece> pieces;
  const std::vector<QRVFace*> faces = FacesOf(body);
  for (QRVFace* face : faces) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type != QRVSmBottomFace) continue;
    QRVMathBox box;
    face->GetBoundingBox(box);
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    QRVSmFaceType linkedType = QRVSmNoFaceType;
    if (linked) QRVSmExtractTools::GetFaceType(linked, linkedType);
    pieces.push_back(
        {std::round(box.GetLow().GetX()), std::round(box.GetHigh().GetX()),
         linkedType == QRVSmTopFace && std::find(faces.begin(), faces.end(), linked) != faces.end()});
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const SkinPiece& a, const SkinPiece& b) { return a.from < b.from; });
  return pieces;
}

// The strip goes into the leg on both skins, typed and linked there; the wall keeps its own faces, and the
// merge's orders lead the strip's and the leg's faces to the merged ones.
TEST_F(OperatorBase, MergesTheStripsIntoThePartBeyondThem) {
  const PiecedPlate plate = MakePiecedPlate(factory);
  ASSERT_EQ(BottomsOf(*plate.solid),
            (std::vector<SkinPiece>{{0, 30, true}, {30, 60, true}, {60, 100, true}}));
  const auto op = Make();
  QRVKBWJournalList merging(configuration);
  QRVBody* merged = nullptr;
  ASSERT_EQ(op->MergeStrips(&merging, plate.solid, {plate.bottoms[1], plate.tops[1]},
                            {plate.bottoms[2], plate.tops[2]}, merged),
            S_OK);
  ASSERT_NE(merged, nullptr);
  ExpectSoundSolid(*merged, 10000);
  EXPECT_EQ(BottomsOf(*merged), (std::vector<SkinPiece>{{0, 30, true}, {30, 100, true}}));
  for (QRVFace* face : {plate.bottoms[1], plate.bottoms[2]}) {
    QRVListPtrQRVGeometry images;
    merging.FindLasts(face, images);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_EQ(images[1], FaceAt(*merged, {80, 25, 0}));
  }
}

// Nothing to merge gives no body and no failure; a merge that cannot be made fails with the refusal to
// remove the bend and hands no body over. A face of another body cannot be merged into this one.
TEST_F(OperatorBase, AStripThatCannotBeMergedRefusesTheRemoval) {
  const PiecedPlate plate = MakePiecedPlate(factory);
  const auto op = Make();
  QRVKBWJournalList merging(configuration);
  QRVBody* merged = sheet.solid;
  EXPECT_EQ(op->MergeStrips(&merging, plate.solid, {plate.bottoms[1]}, {}, merged), S_OK);
  EXPECT_EQ(merged, nullptr);
  EXPECT_EQ(op->MergeStrips(nullptr, plate.solid, {plate.bottoms[1]}, {plate.bottoms[2]}, merged), E_FAIL);
  EXPECT_EQ(KeyOf(op->MergeStrips(&merging, plate.solid, {plate.bottoms[1]}, {sheet.bottomFaces[0]}, merged)),
            "QRVBendoraInputError_ERR_0727");
  EXPECT_EQ(merged, nullptr);
  EXPECT_EQ(merging.GetEntryCount(), 0);
}

// A wire across the top face merged onto the sheet lies on that face in the merged body.
TEST_F(OperatorBase, MergesAWireOntoTheSheet) {
  const auto op = Make();
  QRVBody* wire = Polyline(factory, {{20, 10, 2}, {80, 10, 2}});
  QRVBody* result = nullptr;
  ASSERT_EQ(op->MergeBodies(topData, wire, sheet.solid, {}, result), S_OK);
  ASSERT_NE(result, nullptr);
  bool onTop = false;
  for (QRVEdge* edge : EdgesOf(*result))
    for (QRVCell* carrier : edge->GetCarriers(sheet.solid)) onTop = onTop || carrier == sheet.topFaces[0];
  EXPECT_TRUE(onTop);
  EXPECT_EQ(op->MergeBodies(topData, nullptr, sheet.solid, {}, result), E_FAIL);
  EXPECT_EQ(result, nullptr);
}

// The top face put on a new plane at its own place, and a face of another body that the operator leaves:
// the changed faces are the input faces less the one left, the journal leads the top face to its new face
// on the plane, and the sheet keeps its volume.
TEST_F(OperatorBase, PutsFacesOnNewSurfacesAndNamesThoseThatChanged) {
  const auto op = Make();
  const Sheet other = MakeSheet(factory, {.first = 10, .width = 10, .thickness = 2});
  QRVPlane* plane = factory.CreatePlane(
      QRVMathPlane(QRVMathPoint(0, 0, 2), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)));
  QRVKBWJournalList changes(configuration);
  QRVListPtrQRVFace changed{other.topFaces[0]};
  QRVBody* result = nullptr;
  ASSERT_EQ(op->ChangeSurfaces(sheet.solid, &changes, {sheet.topFaces[0], other.bottomFaces[0]},
                               {plane, plane}, changed, result),
            S_OK);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(changed, QRVListPtrQRVFace{sheet.topFaces[0]});
  ExpectSoundSolid(*result, 10000);
  QRVFace* onPlane = nullptr;
  for (QRVFace* face : FacesOf(*result))
    if (face->GetSurface() == plane) onPlane = face;
  ASSERT_NE(onPlane, nullptr);
  QRVListPtrQRVGeometry images;
  changes.FindLasts(sheet.topFaces[0], images);
  EXPECT_EQ(images, QRVListPtrQRVGeometry{onPlane});

  // Nothing to change: no body, no changed faces, and still 0 for the caller to read the body.
  changed.Append(sheet.topFaces[0]);
  EXPECT_EQ(op->ChangeSurfaces(sheet.solid, nullptr, {}, {}, changed, result), S_OK);
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(changed.IsEmpty());
}

}  // namespace
