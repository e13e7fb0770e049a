// The bracket's bend unfolded as a library beside this one does it: the cylindrical unfold-body operator
// made by its creator and given, from the bracket's bottom skin, the folded skin, a flat body of the wall's
// flat face and of the leg's face still where it stands folded, the wall's faces as fixed and the leg's as
// moving, transfo edges on the bend's two lines with the wall's and the leg's maps, the bend's outer face
// as shape, t = 2 and the standard K = 0.400515. Its flat length is (R + K t) pi/2 = 7.541440.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "QRVKBWJournalItem.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapForeignData.h"
#include "QRVMapOperator.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRootUnfoldShape.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmUnfoldBodyVariants.h"
#include "QRVTopCopies.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVVolume.h"

namespace {

using std::numbers::pi;

constexpr double k = 0.400515;

// A foreign map of another library that moves what it maps rigidly, and tells what source and target it was
// given.
struct Given {
  QRVBody* source = nullptr;
  QRVBody* target = nullptr;
  int runs = 0;
};
class ShiftOperator : public QRVMapOperator {
 public:
  ShiftOperator(QRVGeoFactory* factory, QRVTopData* topData, const QRVMathTransformation& shift, Given& given)
      : QRVMapOperator(factory, topData, nullptr), _shift(shift), _given(given) {}

 protected:
  int RunOperator() override {
    _given.source = GetContainerOfSuportingCell();
    _given.target = GetTargetOfPoseSur();
    ++_given.runs;
    QRVIMapRigid_var shift = QRVCreateMapContainer(GetFactory())->CreateMapTransformation(QRVMapRigidType);
    shift->SetPlacement(_shift);
    SetObjectTransformation(GetInputBody(), shift);
    SetAttachImages(0);
    return QRVMapOperator::RunOperator();
  }

 private:
  QRVMathTransformation _shift;
  Given& _given;
};
class ShiftData final : public QRVMapForeignData {
 public:
  ShiftData() = default;
  explicit ShiftData(const QRVMathTransformation& shift) : _shift(shift) {}
  const QRVKBWAttrId& GetKBWAttrId() const override { return Id(); }
  QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                    QRVMapTransformationMode) override {
    return new ShiftOperator(factory, topData, _shift, given);
  }
  QRVMapForeignData* CloneAndMove3D(QRVMapManager&) override { return new ShiftData(_shift); }
  HRESULT StreamForeignData(QRVKBWStream&) const override { return E_NOTIMPL; }
  HRESULT UnStreamForeignData(QRVKBWStream&) override { return E_NOTIMPL; }
  static const QRVKBWAttrId& Id() {
    static QRVKBWAttrId id;
    id.SecureInit(
        "UnfoldBodyShiftData", "UnfoldBodyTest", &QRVMapForeignData::GetId(), 1,
        []() -> QRVKBWAttribute* { return new ShiftData; }, 0, nullptr);
    return id;
  }
  Given given;

 private:
  QRVMathTransformation _shift;
};

constexpr double flatLength = 7.541440;

// The calls of the run, one by one, as the caller's own steps would see them.
class Cylindrical : public QRVSmCylindricalUnfoldBodyOperator {
 public:
  using QRVSmCanonicalUnfoldBodyOperator::CreateInverseTransfo;
  using QRVSmCanonicalUnfoldBodyOperator::UnFoldedBody;
  using QRVSmCylindricalUnfoldBodyOperator::QRVSmCylindricalUnfoldBodyOperator;
  using QRVSmUnfoldBodyOperator::CreateAxis;
  using QRVSmUnfoldBodyOperator::CreateCloneTransfo;
  using QRVSmUnfoldBodyOperator::CreateGlobalTransfo;
  using QRVSmUnfoldBodyOperator::CreateTransfo;
  using QRVSmUnfoldBodyOperator::GetRefTransformation;
  using QRVSmUnfoldBodyOperator::GetTransformation;
  using QRVSmUnfoldBodyOperator::TransformBody;
  using QRVSmUnfoldBodyOperator::UnfoldMovePart;
  using QRVSmUnfoldBodyOperator::UnFoldToFoldBody;
};

class UnfoldBody : public testing::Test {
 protected:
  static SheetPart& Bracket() {
    static SheetPart* part = [] {
      auto* made = new SheetPart(Plate({100, 50, 2}));
      made->WithRadius(4);
      EXPECT_EQ(made->Update(), "");
      EXPECT_TRUE(made->Flange({.leg = 30}));
      EXPECT_EQ(made->Update(), "");
      return made;
    }();
    return *part;
  }
  QRVGeoFactory* Factory() const { return Bracket().Folded()->GetFactory(); }
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();

  QRVFace* WallFD() const { return Bracket().FaceAt(QRVFoldedView, {50, 25, 0}); }
  QRVFace* BendFD() const {
    return Bracket().FaceAt(QRVFoldedView, {100 + 6 * std::sin(pi / 4), 25, 6 - 6 * std::cos(pi / 4)});
  }
  QRVFace* LegFD() const { return Bracket().FaceAt(QRVFoldedView, {106, 25, 21}); }
  QRVFace* WallFP() const { return Bracket().FaceAt(QRVFlatView, {50, 25, 0}); }

  // The side of the face in the solid's shell.
  static short SideInSolid(QRVBody* solid, QRVFace* face) {
    for (QRVCell* lump : solid->GetAllCells(3))
      for (QRVShell* shell : dynamic_cast<QRVVolume*>(lump)->GetShells())
        for (int at = 1; at <= shell->GetCellCount(); ++at) {
          short side = 1;
          if (shell->GetCell(at, &side) == face) return side;
        }
    return 1;
  }
  // One shell of the faces, each with its side in the solid, so that the skin faces into the material.
  QRVBody* Skin(QRVBody* solid, std::initializer_list<QRVFace*> faces) const {
    QRVBody* body = Factory()->CreateBody();
    QRVShell* shell = body->CreateShell();
    for (QRVFace* face : faces) shell->AddCell(*face, SideInSolid(solid, face));
    body->AddDomain(*shell);
    return body;
  }
  // The wall's flat face and the leg standing folded, each a shell of its own.
  QRVBody* FlatBody() const {
    QRVBody* body = Factory()->CreateBody();
    for (auto [solid, face] :
         {std::pair{Bracket().Flat(), WallFP()}, std::pair{Bracket().Folded(), LegFD()}}) {
      QRVShell* shell = body->CreateShell();
      shell->AddCell(*face, SideInSolid(solid, face));
      body->AddDomain(*shell);
    }
    return body;
  }
  static QRVEdge* CommonEdge(QRVFace* a, QRVFace* b) {
    for (QRVLoop* loop : a->GetLoops())
      for (QRVCell* edge : loop->GetCells())
        for (QRVLoop* other : b->GetLoops())
          if (other->Contains(edge)) return static_cast<QRVEdge*>(edge);
    return nullptr;
  }
  QRVIMapTransformation* MapOf(QRVFace* face) const {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(Factory())->GetMapObjects(face, maps);
    if (maps.IsEmpty()) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      if (linked) QRVCreateMapContainer(Factory())->GetMapObjects(linked, maps);
    }
    return maps.IsEmpty() ? nullptr : maps[1];
  }

  struct Inputs {
    QRVBody* folded;
    QRVBody* flat;
    QRVBody* shape;
    std::unique_ptr<QRVSmTransfoEdge> onWall, onLeg;
    QRVListPtrQRVSmRootTransfoEdge edges;
  };
  Inputs Make() const {
    Inputs in;
    in.folded = Skin(Bracket().Folded(), {WallFD(), BendFD(), LegFD()});
    in.flat = FlatBody();
    in.shape = Skin(Bracket().Folded(), {BendFD()});
    in.onWall = std::make_unique<QRVSmTransfoEdge>(CommonEdge(WallFD(), BendFD()), WallFP(), 1, nullptr,
                                                   MapOf(WallFD()), WallFP()->GetPersistentTag());
    in.onLeg = std::make_unique<QRVSmTransfoEdge>(CommonEdge(BendFD(), LegFD()), LegFD(), 1, nullptr,
                                                  MapOf(LegFD()), LegFD()->GetPersistentTag());
    in.edges.Append(in.onWall.get());
    in.edges.Append(in.onLeg.get());
    return in;
  }
  std::unique_ptr<Cylindrical> Operator(const Inputs& in, double thickness, double kFactor,
                                        QRVTopData& topData) const {
    auto op = std::make_unique<Cylindrical>(Factory(), topData);
    op->SetBodies(in.shape, in.folded, in.flat);
    op->SetEdges(in.edges);
    op->SetFixFacesFD({WallFD()});
    op->SetMoveFacesFD({LegFD()});
    op->SetFixFacesFP({WallFP()});
    op->SetMoveFacesFP({LegFD()});
    op->SetThickness(thickness);
    op->SetKFactor(kFactor);
    op->SetMoveTopData(topData);
    return op;
  }
  // The edge between the wall and the bend, on the wall's flat face and map.
  QRVSmTransfoEdge WallEdge() const {
    return QRVSmTransfoEdge(CommonEdge(WallFD(), BendFD()), WallFP(), 1, nullptr, MapOf(WallFD()),
                            WallFP()->GetPersistentTag());
  }
  // A map of another library that moves what it carries by the motion.
  QRVIMapForeign_var ForeignMap(const QRVMathTransformation& motion) const {
    return QRVCreateMapContainer(Factory())->CreateForeignMap(new ShiftData(motion));
  }
  // The flat leg moved 3 further along the flat, as a body of its own.
  void ShiftFlatLeg(QRVFace* legFP, QRVBody*& laid) {
    QRVKBWJournalList journal;
    QRVTopData moveData(configuration, &journal);
    const std::unique_ptr<QRVMapOperator> mover(
        QRVCreateMapOperator(Factory(), &moveData, Skin(Bracket().Flat(), {legFP})));
    QRVIMapRigid_var shift = QRVCreateMapContainer(Factory())->CreateMapTransformation(QRVMapRigidType);
    shift->SetPlacement(QRVMathTransformation(QRVMathVector(3, 0, 0)));
    mover->SetObjectTransformation(legFP, shift);
    ASSERT_EQ(mover->Run(), 0);
    laid = mover->GetResult();
  }
  // The bend's operator with the wall fixed and the leg moving, on the bend alone as shape, the bracket's
  // folded skin and the given flat body, 2 thick.
  void SetUpLegMove(Cylindrical& op, QRVBody* flat, QRVSmTransfoEdge& onWall, QRVSmTransfoEdge& onLeg,
                    QRVFace* legFP, double kFactor) const {
    op.SetBodies(Skin(Bracket().Folded(), {BendFD()}),
                 Skin(Bracket().Folded(), {WallFD(), BendFD(), LegFD()}), flat);
    op.SetEdges({&onWall, &onLeg});
    op.SetFixFacesFD({WallFD()});
    op.SetFixFacesFP({WallFP()});
    op.SetMoveFacesFD({LegFD()});
    op.SetMoveFacesFP({legFP});
    op.SetThickness(2);
    op.SetKFactor(kFactor);
  }
  double Area(QRVBody* body) const {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(Factory(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
  static std::string KeyOf(HRESULT code) {
    QRVError_var error = QRVError::QRVGetLastError(code);
    return error ? error->GetMsgKey() : "";
  }
  static std::string TextOf(HRESULT code) {
    QRVError_var error = QRVError::QRVGetLastError(code);
    return error ? std::string(error->GetNLSMessage().c_str()) : "";
  }
};

TEST_F(UnfoldBody, TheInputsAreTheBracketsOwn) {
  ASSERT_TRUE(WallFD() && BendFD() && LegFD() && WallFP());
  ASSERT_TRUE(CommonEdge(WallFD(), BendFD()) && CommonEdge(BendFD(), LegFD()));
  ASSERT_TRUE(MapOf(WallFD()) && MapOf(LegFD()));
}

TEST_F(UnfoldBody, TheBendsMapGetsTheFlatLengthOfTheInnerRadiusAndTheLegLandsFlat) {
  Inputs in = Make();
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  auto op = Operator(in, 2, k, topData);
  ASSERT_EQ(op->CreateTransfo(), S_OK);
  auto* map = dynamic_cast<QRVIMapCylindric*>(op->GetTransformation());
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetAngle(), pi / 2, 1e-9);
  EXPECT_NEAR(map->GetFlatLength(), (6 - 2 + k * 2) * pi / 2, 1e-9);
  EXPECT_NEAR(map->GetFlatLength(), flatLength, 1e-6);
  // It keeps the shape's surface with the plane of the wall's flat face.
  ASSERT_EQ(map->GetSurfaceCount(), 1);
  QRVSurface* kept = nullptr;
  QRVPlane* plane = nullptr;
  ASSERT_EQ(map->GetSurface(1, kept, plane), S_OK);
  EXPECT_EQ(kept, BendFD()->GetSurface());
  ASSERT_TRUE(plane);
  EXPECT_NEAR(std::abs(plane->GetMathPlane().GetNormal().GetZ()), 1, 1e-12);
  EXPECT_NEAR(plane->GetMathPlane().DistanceTo(QRVMathPoint(30, 20, 0)), 0, 1e-12);
  // The map's exit motion carries the leg's free edge on the bottom skin flat.
  const QRVMathPoint flat = map->GetExitMotion() * QRVMathPoint(106, 10, 36);
  EXPECT_NEAR(flat.GetX(), 100 + flatLength + 30, 1e-6);
  EXPECT_NEAR(flat.GetZ(), 0, 1e-6);
  EXPECT_NEAR(flat.GetY(), 10, 1e-6);

  ASSERT_EQ(op->UnfoldMovePart(), S_OK);
  QRVBody* flatBody = nullptr;
  QRVBody* skin = nullptr;
  QRVBody* notModified = nullptr;
  ASSERT_EQ(op->GetBodiesResult(flatBody, skin, notModified), S_OK);
  ASSERT_TRUE(flatBody);
  ASSERT_EQ(flatBody->GetCellCount(2), 2);
  const QRVMathBox box = flatBody->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength + 30, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
}

TEST_F(UnfoldBody, TheShapeBecomesTheFlatStripWithTwoCuttingEdgesOnTheFlatSkin) {
  Inputs in = Make();
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  auto op = Operator(in, 2, k, topData);
  ASSERT_EQ(op->Run(), 1) << (op->GetError() ? op->GetError()->GetNLSMessage().c_str() : "");
  QRVBody* strip = op->GetResult();
  ASSERT_TRUE(strip);
  EXPECT_TRUE(QRVIsValidBody(*strip));
  ASSERT_EQ(strip->GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(strip->GetAllCells(2)[1]);
  EXPECT_TRUE(dynamic_cast<QRVPlane*>(face->GetSurface()));
  EXPECT_NEAR(Area(strip), flatLength * 50, 1e-3);
  const QRVMathBox box = strip->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);

  QRVListPtrQRVSmCuttingEdge edges;
  ASSERT_EQ(op->GetResultEdges(edges), S_OK);
  ASSERT_EQ(edges.Size(), 2);
  // One on the wall's border x = 100 and one on the moved leg's, x = 100 + L, both on the flat skin z = 0.
  std::vector<double> at;
  for (QRVSmCuttingEdge* edge : edges) {
    ASSERT_TRUE(edge->GetEdge());
    EXPECT_TRUE(strip->Contains(edge->GetEdge()));
    QRVMathPoint start, end;
    edge->GetEdgeExtremities(start, end);
    EXPECT_NEAR(start.DistanceTo(end), 50, 1e-6);
    EXPECT_NEAR(start.GetX(), end.GetX(), 1e-6);
    EXPECT_NEAR(start.GetZ(), 0, 1e-6);
    at.push_back(start.GetX());
    delete edge;
  }
  std::sort(at.begin(), at.end());
  EXPECT_NEAR(at[0], 100, 1e-6);
  EXPECT_NEAR(at[1], 100 + flatLength, 1e-6);
}

TEST_F(UnfoldBody, ARecordLoadedByItsLoaderUnfoldsTheSameStrip) {
  Inputs in = Make();
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  auto op = Operator(in, 2, k, topData);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op->IsRecordable(level, version));
  ASSERT_TRUE(replay);
  EXPECT_EQ(version, 3);
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmCylindricalUnfoldBodyOperator", version,
                        [&](QRVKBWStream& s) { op->WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const auto rebuilt = replay->ReadOperator<QRVSmCylindricalUnfoldBodyOperator>(reader);
  ASSERT_TRUE(rebuilt);
  EXPECT_DOUBLE_EQ(rebuilt->GetThickness(), 2);
  EXPECT_DOUBLE_EQ(rebuilt->GetKFactor(), k);
  QRVListPtrQRVCell fixed;
  rebuilt->GetFixFacesFD(fixed);
  ASSERT_EQ(fixed.Size(), 1);
  EXPECT_EQ(fixed[1], WallFD());

  ASSERT_EQ(op->Run(), 1);
  ASSERT_EQ(rebuilt->Run(), 1) << (rebuilt->GetError() ? rebuilt->GetError()->GetNLSMessage().c_str() : "");
  EXPECT_NEAR(Area(rebuilt->GetResult()), Area(op->GetResult()), 1e-9);
  const QRVMathBox mine = op->GetResult()->GetBoundingBox(), read = rebuilt->GetResult()->GetBoundingBox();
  EXPECT_NEAR(read.GetLow().DistanceTo(mine.GetLow()), 0, 1e-9);
  EXPECT_NEAR(read.GetHigh().DistanceTo(mine.GetHigh()), 0, 1e-9);

  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const std::vector<std::uint8_t> kept(bytes.begin(), bytes.end() - 2);
  QRVKBWStream cut(kept);
  cut.SetAssociatedContainer(Factory());
  EXPECT_THROW(replay->ReadOperator<QRVSmCylindricalUnfoldBodyOperator>(cut), QRVException);
}

// The dump lists the faces of several maps whenever the two lists agree in length, with no face at all as
// well: the header then stands alone. Lists that disagree are not listed.
TEST_F(UnfoldBody, TheDumpListsTheFacesOfSeveralMapsWhenBothListsAgree) {
  Inputs in = Make();
  QRVTopData topData(configuration, nullptr);
  auto op = Operator(in, 2, k, topData);
  const auto dump = [&] {
    std::ostringstream text;
    QRVKBWOutput output(text);
    op->Dump(output);
    return text.str();
  };
  const std::string header = "Faces     Transformations \n";
  const std::string none = dump();
  EXPECT_NE(none.find("KFactor : "), std::string::npos);
  const std::size_t at = none.find(header);
  ASSERT_NE(at, std::string::npos) << none;
  EXPECT_EQ(at + header.size(), none.size()) << "no face line under the header";

  QRVIMapTransformation_var given = QRVCreateMapContainer(Factory())->CreateMapTransformation("QRVMapRigid");
  op->SetMultiTransfoFaceData({LegFD()}, {given});
  const std::string one = dump();
  const std::size_t listed = one.find(header);
  ASSERT_NE(listed, std::string::npos);
  const std::string line = one.substr(listed + header.size());
  EXPECT_NE(line.find(std::to_string(given->GetPersistentTag()) + "\n"), std::string::npos) << line;

  op->SetMultiTransfoFaceData({LegFD(), WallFD()}, {given});
  EXPECT_EQ(dump().find(header), std::string::npos);
}

// The motion that the bend's map gives the leg's line is its exit motion: the frame of the line on the folded
// leg, with the skin's normal, goes onto the frame of its image on the flat leg.
TEST_F(UnfoldBody, TheBendsMapMovesTheLegsLineByItsExitMotion) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP);
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), legFP, 1, nullptr, MapOf(LegFD()),
                         legFP->GetPersistentTag());
  QRVTopData topData(configuration, nullptr);
  Cylindrical op(Factory(), topData);
  QRVBody* folded = Skin(Bracket().Folded(), {WallFD(), BendFD(), LegFD()});
  QRVBody* flat = Skin(Bracket().Flat(), {WallFP(), legFP});
  op.SetBodies(Skin(Bracket().Folded(), {BendFD()}), folded, flat);
  op.SetEdges({&onLeg});
  op.SetMoveFacesFD({LegFD()});
  op.SetMoveFacesFP({legFP});
  auto* map = dynamic_cast<QRVIMapAnalytic*>(MapOf(BendFD()));
  ASSERT_TRUE(map);
  QRVMathTransformation motion, relative;
  ASSERT_EQ(op.CreateGlobalTransfo(map, folded, flat, LegFD(), FoldToUnfold, motion, relative), S_OK);
  for (const QRVMathPoint& point : {QRVMathPoint(106, 10, 36), QRVMathPoint(104, 40, 20)}) {
    EXPECT_NEAR((motion * point).DistanceTo(map->GetExitMotion() * point), 0, 1e-6);
    EXPECT_NEAR((relative * point).DistanceTo(map->GetUnbendMotion() * point), 0, 1e-6);
  }
}

// A moving part that lies behind a bend in the flat view, carried there by that bend's map: the inverse of
// its support map is a rigid map that takes it back where it stands folded, so that the bend being unfolded
// moves it from there. A rigid support map has no such inverse.
TEST_F(UnfoldBody, TheInverseOfABentSupportMapTakesTheFlatPartBackWhereItStandsFolded) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP);
  auto* bent = dynamic_cast<QRVIMapAnalytic*>(MapOf(BendFD()));
  ASSERT_TRUE(bent);
  QRVSmTransfoEdge onWall = WallEdge();
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), legFP, 1, nullptr, bent, legFP->GetPersistentTag());
  QRVTopData topData(configuration, nullptr);
  Cylindrical op(Factory(), topData);
  SetUpLegMove(op, Skin(Bracket().Flat(), {WallFP(), legFP}), onWall, onLeg, legFP, k);
  ASSERT_EQ(op.CreateTransfo(), S_OK);
  // The moving skins are the operator's own from here on.
  QRVIMapTransformation_var inverse;
  ASSERT_EQ(op.CreateInverseTransfo(bent, inverse), S_OK);
  ASSERT_TRUE(inverse);
  EXPECT_TRUE(inverse->IsKindOf(2));
  for (const auto& [flat, folded] :
       {std::pair{QRVMathPoint(100 + flatLength + 30, 10, 0), QRVMathPoint(106, 10, 36)},
        std::pair{QRVMathPoint(100 + flatLength, 40, 0), QRVMathPoint(106, 40, 6)},
        std::pair{QRVMathPoint(120, 25, 2), QRVMathPoint(104, 25, 6 + 20 - flatLength)}})
    EXPECT_NEAR((inverse->GetPlacement() * flat).DistanceTo(folded), 0, 1e-6)
        << flat.GetX() << " " << flat.GetY() << " " << flat.GetZ();
  QRVIMapTransformation_var none;
  EXPECT_EQ(op.CreateInverseTransfo(MapOf(LegFD()), none), E_FAIL);
  EXPECT_FALSE(none);
}

// The wall carried by a foreign map of another library, which moves it 5 up in the flat view: the motion it
// induces on the bend's line is found by running it from the folded skin onto the flat one, so the bend's map
// follows the wall, and the foreign map gets its own bodies back.
TEST_F(UnfoldBody, AForeignSupportMapMovesTheBendsMapWithTheWall) {
  const QRVMathVector up(0, 0, 5);
  auto* data = new ShiftData(QRVMathTransformation(up));
  const QRVIMapForeign_var foreign = QRVCreateMapContainer(Factory())->CreateForeignMap(data);
  ASSERT_TRUE(foreign);
  QRVBody* kept = Factory()->CreateBody();
  foreign->SetContainerOfSuportingCell(kept, 1);
  Inputs in = Make();
  QRVSmTransfoEdge onWall(CommonEdge(WallFD(), BendFD()), WallFP(), 1, nullptr, foreign,
                          WallFP()->GetPersistentTag());
  in.edges.RemoveAll();
  in.edges.Append(&onWall);
  in.edges.Append(in.onLeg.get());
  QRVTopData topData(configuration, nullptr);
  auto op = Operator(in, 2, k, topData);
  ASSERT_EQ(op->CreateTransfo(), S_OK);
  auto* map = dynamic_cast<QRVIMapCylindric*>(op->GetTransformation());
  ASSERT_TRUE(map);
  const QRVMathPoint flat = map->GetExitMotion() * QRVMathPoint(106, 10, 36);
  EXPECT_NEAR(flat.DistanceTo(QRVMathPoint(100 + flatLength + 30, 10, 5)), 0, 1e-6);
  EXPECT_GE(data->given.runs, 1);
  EXPECT_TRUE(data->given.source && data->given.target && data->given.source != data->given.target);
  int flag = -1;
  EXPECT_EQ(foreign->GetContainerOfSuportingCell(&flag), kept);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(foreign->GetTargetOfPoseSur(), nullptr);
}

// A face that carries several maps is moved with the one given for it: its image carries that map alone,
// moved with it, and the face itself keeps its own.
TEST_F(UnfoldBody, AFaceOfSeveralMapsIsMovedWithTheOneGivenForIt) {
  QRVIMapTransformation_var given = QRVCreateMapContainer(Factory())->CreateMapTransformation("QRVMapRigid");
  given->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  QRVTopData topData(configuration, nullptr);
  Cylindrical op(Factory(), topData);
  op.SetMultiTransfoFaceData({LegFD()}, {given});
  auto* bend = dynamic_cast<QRVIMapAnalytic*>(MapOf(BendFD()));
  ASSERT_TRUE(bend);
  const int ownMaps = [&] {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(Factory())->GetMapObjects(LegFD(), maps);
    return maps.Size();
  }();
  QRVKBWJournalList journal;
  QRVBody* moved = nullptr;
  ASSERT_EQ(
      op.TransformBody(Skin(Bracket().Folded(), {LegFD()}), bend, nullptr, FoldToUnfold, &journal, moved),
      S_OK);
  ASSERT_TRUE(moved);
  ASSERT_EQ(moved->GetCellCount(2), 1);
  auto* image = static_cast<QRVFace*>(moved->GetAllCells(2)[1]);
  EXPECT_NE(image, LegFD());
  QRVListPtrQRVIMapTransformation maps;
  QRVCreateMapContainer(Factory())->GetMapObjects(image, maps);
  ASSERT_EQ(maps.Size(), 1);
  const QRVMathPoint folded(106, 10, 36);
  EXPECT_NEAR(
      (maps[1]->GetPlacement() * folded).DistanceTo(bend->GetExitMotion() * (given->GetPlacement() * folded)),
      0, 1e-6);
  QRVListPtrQRVIMapTransformation still;
  QRVCreateMapContainer(Factory())->GetMapObjects(LegFD(), still);
  EXPECT_EQ(still.Size(), ownMaps);
  // The journal leads from the leg's face to its image.
  QRVListPtrQRVGeometry lasts;
  journal.FindLasts(LegFD(), lasts);
  EXPECT_TRUE(lasts.Contains(image));
}

// The wire step of a shape unfold, as the run calls it.
class WireSteps : public QRVSmUnfoldShape {
 public:
  using QRVSmUnfoldShape::QRVSmUnfoldShape;
  using QRVSmUnfoldShape::UnFoldedWire;
};

// A wire edge on the leg whose transfo edge carries a foreign map: the map lays it from the folded body onto
// the leg's flat face, where the leg's own motion puts it, and gets back the target it had.
TEST_F(UnfoldBody, AWireEdgeOfAForeignMapIsLaidFromTheFoldedBodyOntoItsSupport) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP && MapOf(LegFD()));
  const QRVMathTransformation legMotion = MapOf(LegFD())->GetPlacement();
  auto* data = new ShiftData(legMotion);
  const QRVIMapForeign_var foreign = QRVCreateMapContainer(Factory())->CreateForeignMap(data);
  QRVBody* before = Factory()->CreateBody();
  foreign->SetTargetOfPoseSur(before, 1);

  QRVBody* wire = Factory()->CreateBody();
  const QRVMathPoint p(106, 10, 10), q(106, 30, 20);
  QRVVertex* from = wire->CreateVertex(p);
  QRVVertex* to = wire->CreateVertex(q);
  QRVEdge* edge = wire->CreateEdge();
  edge->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
  edge->SetVertex(QRVEdge::Start, *from, 0);
  edge->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
  QRVWire* domain = wire->CreateWire();
  domain->AddCell(*edge, 1);
  wire->AddDomain(*domain);
  QRVSmTransfoEdge onLeg(edge, legFP, 1, nullptr, foreign, legFP->GetPersistentTag());

  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  QRVBody* folded = Skin(Bracket().Folded(), {WallFD(), BendFD(), LegFD()});
  WireSteps op(Factory(), topData, MapOf(BendFD()), Skin(Bracket().Folded(), {BendFD()}), folded, nullptr,
               {&onLeg}, nullptr, nullptr, 1);
  QRVBody* result = nullptr;
  ASSERT_EQ(op.UnFoldedWire(wire, result, 0), S_OK);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetCellCount(1), 1);
  auto* laid = static_cast<QRVEdge*>(result->GetAllCells(1)[1]);
  EXPECT_NEAR(laid->GetVertex(QRVEdge::Start)->GetMathPoint().DistanceTo(legMotion * p), 0, 1e-6);
  EXPECT_NEAR(laid->GetVertex(QRVEdge::End)->GetMathPoint().DistanceTo(legMotion * q), 0, 1e-6);
  EXPECT_NEAR((legMotion * p).GetZ(), 0, 1e-6);
  EXPECT_EQ(data->given.source, folded);
  ASSERT_TRUE(data->given.target);
  EXPECT_TRUE(data->given.target->Contains(legFP));
  int flag = -1;
  EXPECT_EQ(foreign->GetTargetOfPoseSur(&flag), before);
  EXPECT_EQ(flag, 1);
}

// A moving part carried by a foreign map is folded back by the rigid motion that map gives its side, less
// the support map's own: the flat leg goes back where it stands folded.
TEST_F(UnfoldBody, APartOfAForeignMapIsFoldedBackByTheMotionItGivesItsSide) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP && MapOf(LegFD()));
  const QRVMathTransformation legMotion = MapOf(LegFD())->GetPlacement();
  const QRVIMapForeign_var foreign = ForeignMap(legMotion);
  QRVSmTransfoEdge onWall = WallEdge();
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), legFP, 1, nullptr, foreign,
                         legFP->GetPersistentTag());
  QRVTopData topData(configuration, nullptr);
  Cylindrical op(Factory(), topData);
  SetUpLegMove(op, Skin(Bracket().Flat(), {WallFP(), legFP}), onWall, onLeg, legFP, k);
  ASSERT_EQ(op.CreateTransfo(), S_OK);
  QRVKBWJournalList journal;
  QRVBody* back = nullptr;
  ASSERT_EQ(op.UnFoldToFoldBody(Skin(Bracket().Flat(), {legFP}), foreign, &journal, back), S_OK);
  ASSERT_TRUE(back);
  const QRVMathBox box = back->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 36, 1e-6);
}

// A moving part that a foreign map of another library lays in the flat view 3 further along the flat than
// the bend lays it. The inverse of that map is a clone of the bend's map, no rigid pre-move, that takes the
// part from where the foreign map laid it to where the bend's map lays it from its folded place; it is
// the reference transformation of the unfold, which moves the flat leg 3 back.
TEST_F(UnfoldBody, TheInverseOfAForeignSupportMapUnfoldsThePartFromWhereThatMapLaysIt) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP && MapOf(LegFD()));
  const QRVMathTransformation legMotion = MapOf(LegFD())->GetPlacement();
  const QRVMathTransformation beyond = QRVMathTransformation(QRVMathVector(3, 0, 0)) * legMotion;
  const QRVIMapForeign_var foreign = ForeignMap(beyond);
  QRVSmTransfoEdge onWall = WallEdge();
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), legFP, 1, nullptr, foreign,
                         legFP->GetPersistentTag());
  QRVTopData topData(configuration, nullptr);
  Cylindrical op(Factory(), topData);
  SetUpLegMove(op, Skin(Bracket().Flat(), {WallFP(), legFP}), onWall, onLeg, legFP, k);
  QRVIMapTransformation_var clone;
  EXPECT_EQ(op.CreateCloneTransfo(clone), E_FAIL) << "no bend's map yet";
  EXPECT_FALSE(clone);
  ASSERT_EQ(op.CreateTransfo(), S_OK);
  auto* bend = dynamic_cast<QRVIMapAnalytic*>(op.GetTransformation());
  ASSERT_TRUE(bend);
  const QRVMathTransformation bendPlacement = bend->GetPlacement();

  QRVIMapTransformation_var inverse;
  ASSERT_EQ(op.CreateInverseTransfo(foreign, inverse), S_OK);
  ASSERT_TRUE(inverse);
  EXPECT_NE(inverse.Get(), op.GetTransformation());
  EXPECT_TRUE(inverse->IsKindOf(3));
  EXPECT_FALSE(inverse->IsKindOf(2));
  auto* back = dynamic_cast<QRVIMapAnalytic*>(inverse.Get());
  ASSERT_TRUE(back);
  for (const QRVMathPoint& folded :
       {QRVMathPoint(106, 10, 36), QRVMathPoint(106, 40, 20), QRVMathPoint(104, 25, 6)})
    EXPECT_NEAR((back->GetExitMotion() * (beyond * folded)).DistanceTo(legMotion * folded), 0, 1e-6)
        << folded.GetX() << " " << folded.GetY() << " " << folded.GetZ();
  // The bend's own map is left as it was.
  EXPECT_NEAR(
      (bend->GetPlacement() * QRVMathPoint(1, 2, 3)).DistanceTo(bendPlacement * QRVMathPoint(1, 2, 3)), 0,
      1e-12);
  EXPECT_NEAR(
      (bend->GetExitMotion() * QRVMathPoint(106, 10, 36)).DistanceTo(legMotion * QRVMathPoint(106, 10, 36)),
      0, 1e-6);

  // The flat leg as the foreign map lays it comes where the bend lays the leg.
  QRVBody* laid = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShiftFlatLeg(legFP, laid));
  ASSERT_TRUE(laid);
  QRVBody* moved = nullptr;
  QRVKBWJournalList* journal = nullptr;
  ASSERT_EQ(op.UnFoldedBody(laid, 1, moved, journal), S_OK);
  const std::unique_ptr<QRVKBWJournalList> owned(journal);
  ASSERT_TRUE(moved);
  const QRVMathBox box = moved->GetBoundingBox(), flat = legFP->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().DistanceTo(flat.GetLow()), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().DistanceTo(flat.GetHigh()), 0, 1e-6);
  auto* reference = dynamic_cast<QRVIMapAnalytic*>(op.GetRefTransformation());
  ASSERT_TRUE(reference);
  EXPECT_TRUE(reference->IsKindOf(2));
  EXPECT_NEAR((reference->GetPlacement() * (beyond * QRVMathPoint(106, 10, 36)))
                  .DistanceTo(legMotion * QRVMathPoint(106, 10, 36)),
              0, 1e-6);
}

// The whole run on a flat body whose leg lies where a foreign map of another library lays it, 3 beyond the
// bend's place: the leg comes where the bend lays it and the shape becomes the flat strip between the wall
// and the moved leg, with its two cutting edges.
TEST_F(UnfoldBody, AWholeRunBringsAPartLaidByAForeignMapToTheBendsPlace) {
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(legFP && MapOf(LegFD()));
  const QRVMathTransformation legMotion = MapOf(LegFD())->GetPlacement();
  const QRVMathTransformation beyond = QRVMathTransformation(QRVMathVector(3, 0, 0)) * legMotion;
  const QRVIMapForeign_var foreign = ForeignMap(beyond);
  QRVBody* laid = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShiftFlatLeg(legFP, laid));
  ASSERT_TRUE(laid && laid->GetCellCount(2) == 1);
  auto* laidLeg = static_cast<QRVFace*>(laid->GetAllCells(2)[1]);
  // The other library's map is the laid face's own.
  foreign->Attach(laidLeg);

  QRVBody* flat = Factory()->CreateBody();
  for (auto [body, face] : {std::pair{Bracket().Flat(), WallFP()}, std::pair{laid, laidLeg}}) {
    QRVShell* shell = flat->CreateShell();
    shell->AddCell(*face,
                   SideInSolid(body == laid ? Bracket().Flat() : body, face == laidLeg ? legFP : face));
    flat->AddDomain(*shell);
  }
  QRVSmTransfoEdge onWall = WallEdge();
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), laidLeg, 1, nullptr, foreign,
                         laidLeg->GetPersistentTag());
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  Cylindrical op(Factory(), topData);
  SetUpLegMove(op, flat, onWall, onLeg, laidLeg, k);
  op.SetMoveTopData(topData);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? op.GetError()->GetNLSMessage().c_str() : "");
  QRVBody* flatBody = nullptr;
  QRVBody* skin = nullptr;
  QRVBody* notModified = nullptr;
  ASSERT_EQ(op.GetBodiesResult(flatBody, skin, notModified), S_OK);
  ASSERT_TRUE(flatBody);
  const QRVMathBox box = flatBody->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength + 30, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  QRVBody* strip = op.GetResult();
  ASSERT_TRUE(strip);
  EXPECT_NEAR(Area(strip), flatLength * 50, 1e-3);
  const QRVMathBox stripBox = strip->GetBoundingBox();
  EXPECT_NEAR(stripBox.GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(stripBox.GetHigh().GetX(), 100 + flatLength, 1e-6);
  QRVListPtrQRVSmCuttingEdge edges;
  op.GetResultEdges(edges);
  EXPECT_EQ(edges.Size(), 2);
  for (QRVSmCuttingEdge* edge : edges) delete edge;
}

TEST_F(UnfoldBody, AnAxisOfTwoVerticesFallsBackOnTheFirstDirection) {
  QRVBody* body = Factory()->CreateBody();
  QRVVertex* a = body->CreateVertex({1, 2, 3});
  QRVVertex* b = body->CreateVertex({1, 2, 3});
  QRVVertex* c = body->CreateVertex({1, 2, 8});
  QRVMathAxis axis;
  ASSERT_EQ(Cylindrical::CreateAxis(a, b, QRVMathDirection(0, 0, 1), axis), S_OK);
  EXPECT_NEAR(axis.GetFirstDirection().GetX(), 1, 1e-12) << "two vertices at one point";
  ASSERT_EQ(Cylindrical::CreateAxis(a, c, QRVMathDirection(0, 0, 1), axis), S_OK);
  EXPECT_NEAR(axis.GetFirstDirection().GetZ(), 1, 1e-12);
  EXPECT_NEAR(axis.GetSecondDirection().GetX(), 1, 1e-12) << "a normal along the vertices";
  ASSERT_EQ(Cylindrical::CreateAxis(a, c, QRVMathDirection(0, 1, 0), axis), S_OK);
  EXPECT_NEAR(axis.GetSecondDirection().GetX(), 1, 1e-12);
  EXPECT_NEAR(axis.GetThirdDirection().GetY(), 1, 1e-12);
  EXPECT_EQ(Cylindrical::CreateAxis(a, nullptr, QRVMathDirection(0, 1, 0), axis), E_FAIL);
}

// With the flat pattern's own skin, where the wall and the leg are one shell, the leg is not moved: it is
// folded back by its own map and unfolded again by the bend's, and must come back where it lies. A bend's
// map of another K factor puts it elsewhere.
TEST_F(UnfoldBody, APartThatStaysWhereItMovesIsCheckedToComeBackWhereItLies) {
  QRVFace* stripFP = Bracket().FaceAt(QRVFlatView, {100 + flatLength / 2, 25, 0});
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(stripFP && legFP && MapOf(legFP));
  QRVSmTransfoEdge onWall = WallEdge();
  QRVSmTransfoEdge onLeg(CommonEdge(BendFD(), LegFD()), legFP, 1, nullptr, MapOf(legFP),
                         legFP->GetPersistentTag());
  auto run = [&](double kFactor) {
    QRVTopData topData(configuration, nullptr);
    auto op = std::make_unique<Cylindrical>(Factory(), topData);
    SetUpLegMove(*op, Skin(Bracket().Flat(), {WallFP(), stripFP, legFP}), onWall, onLeg, legFP, kFactor);
    EXPECT_EQ(op->CreateTransfo(), S_OK);
    return op->UnfoldMovePart();
  };
  EXPECT_EQ(run(k), S_OK);

  // The whole run then lays the shape in the strip's place, on the flat skin that the cutting edges touch.
  QRVTopData topData(configuration, nullptr);
  Cylindrical whole(Factory(), topData);
  SetUpLegMove(whole, Skin(Bracket().Flat(), {WallFP(), stripFP, legFP}), onWall, onLeg, legFP, k);
  ASSERT_EQ(whole.Run(), 1) << (whole.GetError() ? whole.GetError()->GetNLSMessage().c_str() : "");
  EXPECT_NEAR(Area(whole.GetResult()), flatLength * 50, 1e-3);
  QRVListPtrQRVSmCuttingEdge edges;
  whole.GetResultEdges(edges);
  EXPECT_EQ(edges.Size(), 2);
  for (QRVSmCuttingEdge* edge : edges) delete edge;

  const HRESULT other = run(0.3);
  EXPECT_TRUE(FAILED(other));
  EXPECT_EQ(KeyOf(other), "QRVBendoraInternalError_ERR_0901");
}

// A sheet thicker than the bend's outer radius leaves the bend no inner radius; a K factor that puts the
// neutral fibre outside the sheet gives it a negative flat length, which the error tells in the length's
// unit.
TEST_F(UnfoldBody, AnImpossibleThicknessOrKFactorIsRefusedWithItsKey) {
  Inputs in = Make();
  QRVTopData topData(configuration, nullptr);
  const HRESULT thick = Operator(in, 7, k, topData)->CreateTransfo();
  EXPECT_TRUE(FAILED(thick));
  EXPECT_EQ(KeyOf(thick), "QRVBendoraInternalError_ERR_0903");

  const HRESULT negative = Operator(in, 2, -3, topData)->CreateTransfo();
  EXPECT_TRUE(FAILED(negative));
  EXPECT_EQ(KeyOf(negative), "QRVBendoraInternalError_ERR_0902");
  EXPECT_NE(TextOf(negative).find("-3.14159 mm"), std::string::npos) << TextOf(negative);

  // The whole run keeps that error.
  auto op = Operator(in, 7, k, topData);
  EXPECT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->GetError());
  EXPECT_STREQ(op->GetError()->GetMsgKey(), "QRVBendoraInternalError_ERR_0903");
}

TEST_F(UnfoldBody, TheCreatorsMakeEmptyOperatorsOfTheirGeometry) {
  QRVTopData topData(configuration, nullptr);
  std::unique_ptr<QRVSmCylindricalUnfoldBodyOperator> cylindrical(
      QRVCreateQRVSmCylindricalUnfoldBodyOperator(Factory(), topData));
  std::unique_ptr<QRVSmConicalUnfoldBodyOperator> conical(
      QRVCreateQRVSmConicalUnfoldBodyOperator(Factory(), topData));
  ASSERT_TRUE(cylindrical && conical);
  EXPECT_EQ(cylindrical->GetRemoveSimilarEdges(), 1);
  EXPECT_EQ(cylindrical->Run(), 0) << "an operator with no inputs has nothing to unfold";
}

}  // namespace

namespace {

// The bracket rebuilt with R = 0, whose standard K factor is 0: its bend has no flat length, and its
// shape, the outer face of radius t, unfolds to a wire on the flat skin's line x = 100.
class NullLengthBend : public UnfoldBody {
 protected:
  static SheetPart& SharpBracket() {
    static SheetPart* part = [] {
      auto* made = new SheetPart(Plate({100, 50, 2}));
      made->WithRadius(0);
      EXPECT_EQ(made->Update(), "");
      EXPECT_TRUE(made->Flange({.leg = 30}));
      EXPECT_EQ(made->Update(), "");
      return made;
    }();
    return *part;
  }
  QRVFace* Wall() const { return SharpBracket().FaceAt(QRVFoldedView, {50, 25, 0}); }
  QRVFace* Bend() const {
    return SharpBracket().FaceAt(QRVFoldedView, {100 + 2 * std::sin(pi / 4), 25, 2 - 2 * std::cos(pi / 4)});
  }
  QRVFace* Leg() const { return SharpBracket().FaceAt(QRVFoldedView, {102, 25, 17}); }
  QRVFace* FlatWall() const { return SharpBracket().FaceAt(QRVFlatView, {50, 25, 0}); }
};

TEST_F(NullLengthBend, TheShapeBecomesAWireOnTheFlatLineAndEveryFaceIsReportedDeleted) {
  ASSERT_TRUE(Wall() && Bend() && Leg() && FlatWall());
  ASSERT_TRUE(dynamic_cast<QRVCylinder*>(Bend()->GetSurface()));
  QRVSmTransfoEdge onWall(CommonEdge(Wall(), Bend()), FlatWall(), 1, nullptr, MapOf(Wall()),
                          FlatWall()->GetPersistentTag());
  QRVSmTransfoEdge onLeg(CommonEdge(Bend(), Leg()), Leg(), 1, nullptr, MapOf(Leg()),
                         Leg()->GetPersistentTag());
  ASSERT_TRUE(onWall.GetEdge() && onLeg.GetEdge() && onWall.GetTransformation() && onLeg.GetTransformation());
  QRVBody* shape = Skin(SharpBracket().Folded(), {Bend()});

  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  QRVSmUnfoldNullLengthShape op(Factory(), topData, MapOf(Bend()), shape, SharpBracket().Folded(), nullptr,
                                {&onWall, &onLeg}, nullptr, nullptr);
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.UnFoldedShape(shape, wire), S_OK);
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetHighestDimension(), 1);
  ASSERT_FALSE(wire->GetAllCells(1).IsEmpty());
  for (QRVCell* cell : wire->GetAllCells(0)) {
    const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetMathPoint();
    EXPECT_NEAR(at.GetX(), 100, 1e-6);
    EXPECT_NEAR(at.GetZ(), 0, 1e-6);
  }
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(Bend(), reports);
  bool deleted = false;
  for (QRVKBWJournal* report : reports) deleted = deleted || report->GetType() == QRVKBWJournal::Deletion;
  EXPECT_TRUE(deleted) << "the shape's face is not reported deleted";
}

// On the sharp bracket, a wire of the shape that leaves the bend's corner (102, 50, 2) across the leg: the
// shape becomes the wire of its edges on the transfo edges, and the wire, carried flat by the leg's map, is
// imprinted into it at the corner's image (100, 50, 0), the two coming from the one folded shell.
TEST_F(NullLengthBend, AWireOfTheShapeJoinsTheNullLengthWireAtTheCornersImage) {
  QRVFace* flatLeg = SharpBracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(Wall() && Bend() && Leg() && FlatWall() && flatLeg);
  QRVBody* shape = Skin(SharpBracket().Folded(), {Bend()});
  QRVVertex* corner = nullptr;
  for (QRVCell* cell : shape->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({102, 50, 2}) < 1e-6)
      corner = static_cast<QRVVertex*>(cell);
  ASSERT_TRUE(corner);
  QRVVertex* far = shape->CreateVertex({102, 40, 12});
  const QRVMathPoint p = corner->GetMathPoint(), q = far->GetMathPoint();
  QRVEdge* across = shape->CreateEdge();
  across->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
  across->SetVertex(QRVEdge::Start, *corner, 0);
  across->SetVertex(QRVEdge::End, *far, p.DistanceTo(q));
  across->AddCarrier(*Leg());
  QRVWire* wire = shape->CreateWire();
  wire->AddCell(*across, 1);
  shape->AddDomain(*wire);

  QRVSmTransfoEdge onWall(CommonEdge(Wall(), Bend()), FlatWall(), 1, nullptr, MapOf(Wall()),
                          FlatWall()->GetPersistentTag());
  QRVSmTransfoEdge onLeg(CommonEdge(Bend(), Leg()), flatLeg, 1, nullptr, MapOf(Leg()),
                         flatLeg->GetPersistentTag());
  QRVSmTransfoEdge onWire(across, flatLeg, 1, nullptr, MapOf(Leg()), flatLeg->GetPersistentTag());
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  // The bend's own map, of no flat length, as the unfold-body operator makes it.
  QRVIMapTransformation_var bendMap = QRVCreateMapContainer(Factory())->CreateMapTransformation(3);
  ASSERT_TRUE(bendMap);
  QRVSmUnfoldNullLengthShape op(
      Factory(), topData, bendMap, shape, Skin(SharpBracket().Folded(), {Wall(), Bend(), Leg()}),
      Skin(SharpBracket().Flat(), {FlatWall(), flatLeg}), {&onWall, &onLeg, &onWire}, nullptr, nullptr);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? op.GetError()->GetNLSMessage().c_str() : "no error");
  QRVBody* result = op.GetResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetHighestDimension(), 1);
  QRVEdge* laid = nullptr;
  for (QRVCell* cell : result->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (std::abs(edge->GetVertex(QRVEdge::Start)->GetMathPoint().GetY() -
                 edge->GetVertex(QRVEdge::End)->GetMathPoint().GetY()) > 1)
      if (std::abs(edge->GetVertex(QRVEdge::Start)->GetMathPoint().GetX() -
                   edge->GetVertex(QRVEdge::End)->GetMathPoint().GetX()) > 1)
        laid = edge;
  }
  ASSERT_TRUE(laid) << "the shape's wire is not in the result";
  QRVVertex* start = laid->GetVertex(QRVEdge::Start);
  QRVVertex* end = laid->GetVertex(QRVEdge::End);
  if (start->GetMathPoint().GetY() < end->GetMathPoint().GetY()) std::swap(start, end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo({100, 50, 0}), 0, 1e-6);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo({110, 40, 0}), 0, 1e-6);
  // Joined at the corner's image: a vertex of an edge on the line x = 100.
  bool joined = false;
  for (QRVCell* cell : result->GetAllCells(1))
    if (auto* edge = static_cast<QRVEdge*>(cell); edge != laid)
      joined = joined || edge->GetVertex(QRVEdge::Start) == start || edge->GetVertex(QRVEdge::End) == start;
  EXPECT_TRUE(joined) << "the wire is not joined at the corner's image";
}

// The whole run on the sharp bracket: the bend's map has no flat length, so the shape becomes a wire on the
// flat skin's line x = 100, laid there and healed by the following-edges healer; every face of the shape is
// reported deleted. The flat body holds the wall's flat face and a copy of the leg still standing where it is
// folded: a face of the flat view that no bend has unfolded yet, whose map relates the folded leg to itself.
// The leg's own map would take the folded leg to the flat pattern, where this face is not, and a face moved
// by the bend's map carries its map moved with it (the manager's X.map).
TEST_F(NullLengthBend, TheWholeRunLaysTheWireOnTheFlatSkinAndHealsIt) {
  ASSERT_TRUE(Wall() && Bend() && Leg() && FlatWall());
  QRVTopData quiet(configuration, nullptr);
  QRVBody* standing = Skin(SharpBracket().Folded(), {Leg()});
  QRVDynTransformation copy(Factory(), &quiet, standing, QRVMathTransformation());
  copy.Run();
  auto* standingLeg = dynamic_cast<QRVFace*>(copy.GetImage(Leg()));
  ASSERT_TRUE(standingLeg);
  QRVSmExtractTools::SetFaceType(standingLeg, QRVSmBottomFace);
  QRVIMapTransformation_var unmoved =
      QRVCreateMapContainer(Factory())->CreateMapTransformation("QRVMapRigid");
  ASSERT_TRUE(unmoved);
  unmoved->Attach(standingLeg);

  QRVSmTransfoEdge onWall(CommonEdge(Wall(), Bend()), FlatWall(), 1, nullptr, MapOf(Wall()),
                          FlatWall()->GetPersistentTag());
  QRVSmTransfoEdge onLeg(CommonEdge(Bend(), Leg()), standingLeg, 1, nullptr, unmoved,
                         standingLeg->GetPersistentTag());
  QRVBody* flat = Factory()->CreateBody();
  for (auto [side, face] : {std::pair{SideInSolid(SharpBracket().Flat(), FlatWall()), FlatWall()},
                            std::pair{SideInSolid(SharpBracket().Folded(), Leg()), standingLeg}}) {
    QRVShell* shell = flat->CreateShell();
    shell->AddCell(*face, side);
    flat->AddDomain(*shell);
  }
  QRVBody* shape = Skin(SharpBracket().Folded(), {Bend()});
  QRVKBWJournalList journal;
  QRVTopData topData(configuration, &journal);
  Cylindrical op(Factory(), topData);
  op.SetBodies(shape, Skin(SharpBracket().Folded(), {Wall(), Bend(), Leg()}), flat);
  op.SetEdges({&onWall, &onLeg});
  op.SetFixFacesFD({Wall()});
  op.SetMoveFacesFD({Leg()});
  op.SetFixFacesFP({FlatWall()});
  op.SetMoveFacesFP({standingLeg});
  op.SetThickness(2);
  op.SetKFactor(0);
  op.SetMoveTopData(topData);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? op.GetError()->GetNLSMessage().c_str() : "no error");
  QRVBody* wire = op.GetResult();
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->GetHighestDimension(), 1);
  ASSERT_FALSE(wire->GetAllCells(1).IsEmpty());
  for (QRVCell* cell : wire->GetAllCells(0)) {
    const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetMathPoint();
    EXPECT_NEAR(at.GetX(), 100, 1e-6);
    EXPECT_NEAR(at.GetZ(), 0, 1e-6);
  }
  // The two limit lines land on one line, laid on the wall's border and on the moved leg's: the healer
  // makes them one edge of 50, which each side's cutting edge follows, in its own shell.
  ASSERT_EQ(wire->GetCellCount(1), 1);
  auto* line = static_cast<QRVEdge*>(wire->GetAllCells(1)[1]);
  EXPECT_NEAR(line->GetVertex(QRVEdge::Start)
                  ->GetMathPoint()
                  .DistanceTo(line->GetVertex(QRVEdge::End)->GetMathPoint()),
              50, 1e-6);
  QRVListPtrQRVSmCuttingEdge edges;
  ASSERT_EQ(op.GetResultEdges(edges), S_OK);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_EQ(edges[1]->GetEdge(), line);
  EXPECT_EQ(edges[2]->GetEdge(), line);
  EXPECT_TRUE(edges[1]->GetShell() && edges[2]->GetShell());
  EXPECT_NE(edges[1]->GetShell(), edges[2]->GetShell());
  for (QRVSmCuttingEdge* edge : edges) delete edge;
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(Bend(), reports);
  bool deleted = false;
  for (QRVKBWJournal* report : reports) deleted = deleted || report->GetType() == QRVKBWJournal::Deletion;
  EXPECT_TRUE(deleted) << "the shape's face is not reported deleted";
}

}  // namespace
