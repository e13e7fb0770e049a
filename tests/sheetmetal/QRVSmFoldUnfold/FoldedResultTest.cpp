// The folded result of an unfold of the bracket's flange, with K = 0.4 and the wall's top face as
// reference: the flat pattern in place, 13753.982, 137.539822 x 50 x 2, the wall where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FoldUnfoldFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822
constexpr double flatVolume = 13753.982237;

// An unfold: angle type 0 gives the computation the angle 0, the bend flattened completely.
class TestUnfold : public TestFoldUnfold {
  QRV_CLASS(TestUnfold, TestFoldUnfold)
 public:
  HRESULT GetInternalAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                AngleType angleType, double& value, double& naturalAngle, int& side,
                                QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                int& geometryType) override {
    const HRESULT code = TestFoldUnfold::GetInternalAngleValue(face, angle, angleType, value, naturalAngle,
                                                               side, supports1, supports2, geometryType);
    if (code == S_OK && angleType == MeasuredAngle) value = 0.0;
    return code == S_OK && leaveOut ? S_FALSE : code;
  }
  HRESULT CheckFoldUnfoldFace(QRVFace*) override {
    return refuse ? QRVSmFailure("QRVBendoraInputError_ERR_0704", QRV_HERE) : S_OK;
  }
  // Answers the angle with a positive code, which leaves the face out.
  bool leaveOut = false;
  // Refuses every face in its check.
  bool refuse = false;
  using QRVSmFoldUnfoldImpl::AddImprovementModification;
  using QRVSmFoldUnfoldImpl::CreateFoldUnfoldBody;
  using QRVSmFoldUnfoldImpl::GetDisconnectAttribute;
  using QRVSmFoldUnfoldImpl::GetForeignAttribute;
  using QRVSmFoldUnfoldImpl::GetParamFaces;
  using QRVSmFoldUnfoldImpl::GetRefFlatBody;
  using QRVSmFoldUnfoldImpl::ManageFullUnfoldFlangeParm;
  using QRVSmFoldUnfoldImpl::RemoveParamFaces;
};

constexpr char TestUnfoldType[] = "QRVTestUnfold";
const QRVStartUpDeclaration unfoldDeclaration({.type = TestUnfoldType, .parent = TestFoldUnfoldType});

}  // namespace

QRV_BOA(QRVISmFoldUnfold, TestUnfold, TestUnfoldType);

namespace {

double ToVertexOf(const QRVBody* body, const QRVMathPoint& point) {
  double nearest = 1e9;
  for (QRVCell* vertex : body->GetAllCells(0))
    nearest = std::min(nearest, point.DistanceTo(vertex->GetOwnPoint()));
  return nearest;
}

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

class UnfoldBracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVISpecObject_var flange, unfold;
  QRVFace* inner = nullptr;
  QRVFace* wallTop = nullptr;

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    inner = part.FaceAt(QRVFoldedView, {102.828427, 25, 3.171573});
    wallTop = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(inner && wallTop);
    unfold = ::NewFoldUnfold(part, true, TestUnfoldType);
    ASSERT_TRUE(Impl());
    ASSERT_EQ(Impl()->SetReference(Select(wallTop)), S_OK);
    QRVISpecObject_var angle;
    ASSERT_EQ(Impl()->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  }
  TestUnfold* Impl() const {
    const QRVISmFoldUnfold_var foldUnfold(unfold.Get());
    return dynamic_cast<TestUnfold*>(foldUnfold.Get());
  }
  QRVISpecObject_var FlangeResult() const { return QRVStorage(flange.Get(), QRVFoldedView, "result"); }
  QRVISpecObject_var Select(QRVFace* face) const {
    const QRVIFeaturize_var featurize(QRVBRepDecode(face, FlangeResult().Get()).Get());
    return featurize ? featurize->Featurize() : QRVISpecObject_var();
  }
  static void Release(QRVListPtrQRVIMapTransformation& maps) {
    for (QRVIMapTransformation* map : maps)
      if (map) map->Release();
    maps.RemoveAll();
  }
};

TEST_F(UnfoldBracket, ParamFacesTakeTheirValuesFromTheFeatureAndTheFlange) {
  QRVList<QRVSmFoldUnfoldParamFace*> faces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(Impl()->GetParamFaces(FlangeResult(), faces, cells, maps), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  const QRVSmFoldUnfoldParamFace* face = faces[1];
  EXPECT_EQ(face->GetRefFace(), wallTop);
  EXPECT_EQ(face->GetFace(), inner);
  EXPECT_NEAR(face->GetKFactor(), k, 1e-12);
  EXPECT_EQ(face->GetAngle(), 0.0);
  EXPECT_NEAR(face->GetNaturalAngle(), 90, 1e-6);
  // Without the fold K-factor variable: no forced K factor and no bit for it.
  EXPECT_EQ(face->GetFoldKFactor(), 0.0);
  EXPECT_FALSE(face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::FoldKFactorBit));
  EXPECT_FALSE(face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::ComputedAngleBit));
  EXPECT_EQ(face->GetFoldMode(), QRVSmFoldUnfoldFace::NormalMode);
  Impl()->RemoveParamFaces(faces);
  EXPECT_TRUE(faces.IsEmpty());
  Release(maps);
}

TEST_F(UnfoldBracket, ARadiusTypeAndAComputedAngleReachTheParamFace) {
  ASSERT_EQ(Impl()->ChangeRadiusType(1, QRVISmFoldUnfold::MoveRadius), S_OK);
  ASSERT_EQ(Impl()->ChangeAngleType(1, QRVISmFoldUnfold::ComputedAngle), S_OK);
  QRVList<QRVSmFoldUnfoldParamFace*> faces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(Impl()->GetParamFaces(FlangeResult(), faces, cells, maps), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1]->GetFoldMode(), QRVSmFoldUnfoldFace::MoveRadiusMode);
  EXPECT_TRUE(faces[1]->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::ComputedAngleBit));
  Impl()->RemoveParamFaces(faces);
  Release(maps);
}

TEST_F(UnfoldBracket, TheFoldedResultIsTheFlatPatternInPlace) {
  QRVBody* result = nullptr;
  QRVBody* shape = nullptr;
  QRVKBWJournal* removed = nullptr;
  QRVListPtrQRVIMapTransformation maps;
  const HRESULT code = Impl()->CreateFoldUnfold(topData, result, maps, shape, removed);
  delete removed;
  ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetMsgKey();
  ASSERT_TRUE(result);
  EXPECT_VOLUME(result, flatVolume);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
  EXPECT_LT(box.GetHigh().DistanceTo({100 + zone + 30, 50, t}), 1e-6);

  int tops = 0, bottoms = 0;
  const QRVIMapFactory_var factory = QRVCreateMapContainer(result->GetFactory(), configuration.Get());
  for (QRVCell* cell : result->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    EXPECT_FALSE(face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder));
    const QRVSmFaceType type = TypeOf(face);
    if (type != QRVSmTopFace && type != QRVSmBottomFace) continue;
    (type == QRVSmTopFace ? tops : bottoms)++;
    EXPECT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    EXPECT_TRUE(linked && linked->BelongsTo(result) && TypeOf(linked) != type);
  }
  EXPECT_EQ(tops, 3);
  EXPECT_EQ(bottoms, 3);
  // The flat view is the flange's: the unfold lands on it.
  QRVBody_var flat;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(flange.Get(), QRVFlatView, "result"), flat);
  ASSERT_TRUE(flat);
  for (QRVCell* vertex : result->GetAllCells(0))
    EXPECT_LT(ToVertexOf(flat.Get(), vertex->GetOwnPoint()), 1e-3);
  Release(maps);
}

// Each skin face of the result carries, itself or through its linked face, a map onto its flat face; as
// the unfolded sheet lies on the flat pattern, that map leaves it where it is. The feature keeps the maps
// the operator hands out as its own.
TEST_F(UnfoldBracket, EverySkinFaceOfTheResultMapsOntoItsFlatFace) {
  QRVBody* result = nullptr;
  QRVBody* shape = nullptr;
  QRVKBWJournal* removed = nullptr;
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(Impl()->CreateFoldUnfold(topData, result, maps, shape, removed), S_OK);
  ASSERT_TRUE(result);
  delete removed;
  const QRVIMapFactory_var factory = QRVCreateMapContainer(result->GetFactory(), configuration.Get());
  ASSERT_TRUE(factory);
  int mapped = 0;
  for (QRVCell* cell : result->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVSmFaceType type = TypeOf(face);
    if (type != QRVSmTopFace && type != QRVSmBottomFace) continue;
    const QRVMathPoint where = face->GetOwnPoint();
    SCOPED_TRACE(testing::Message() << "face at " << where.GetX() << ", " << where.GetY() << ", "
                                    << where.GetZ());
    QRVListPtrQRVIMapTransformation onFace;
    factory->GetMapObjects(face, onFace);
    if (onFace.IsEmpty()) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      if (linked) factory->GetMapObjects(linked, onFace);
    }
    ASSERT_FALSE(onFace.IsEmpty());
    const QRVIMapAnalytic_var map(onFace[onFace.Size()]);
    ASSERT_TRUE(map);
    QRVMathPoint image;
    ASSERT_EQ(map->MapPoint(where, image), S_OK);
    EXPECT_LT(image.DistanceTo(where), 1e-3);
    ++mapped;
  }
  EXPECT_EQ(mapped, 6);
  EXPECT_FALSE(maps.IsEmpty());
  const QRVIZLPTransformation_var feature(unfold.Get());
  ASSERT_TRUE(feature);
  EXPECT_EQ(feature->AppendTransformation(maps), S_OK);
  Release(maps);
}

// The preview is the folded result as a shape to look at: the maps the run hands out are taken off its
// cells, and the other maps its cells carry stay.
TEST_F(UnfoldBracket, ThePreviewIsTheFoldedResultWithoutTheMapsOfTheRun) {
  const QRVIMapFactory_var factory = QRVCreateMapContainer(inner->GetFactory(), configuration.Get());
  ASSERT_TRUE(factory);
  const auto mapsOn = [&](QRVBody* body) {
    QRVListPtrQRVIMapTransformation all;
    for (QRVCell* cell : body->GetAllCells(2)) {
      QRVListPtrQRVIMapTransformation onFace;
      factory->GetMapObjects(cell, onFace);
      for (QRVIMapTransformation* map : onFace)
        if (!all.Contains(map)) all.Append(map);
    }
    return all;
  };
  QRVBody* result = nullptr;
  QRVBody* shape = nullptr;
  QRVKBWJournal* removed = nullptr;
  QRVListPtrQRVIMapTransformation handedOut;
  ASSERT_EQ(Impl()->CreateFoldUnfold(topData, result, handedOut, shape, removed), S_OK);
  delete removed;
  ASSERT_TRUE(result);
  const QRVListPtrQRVIMapTransformation onResult = mapsOn(result);
  int run = 0;
  for (QRVIMapTransformation* map : onResult) run += handedOut.Contains(map) ? 1 : 0;
  EXPECT_GT(run, 0);
  Release(handedOut);

  QRVBody* preview = nullptr;
  QRVKBWJournalList previewJournal(configuration.Get());
  const HRESULT code = Impl()->CreatePreview(preview, &previewJournal);
  ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetMsgKey();
  ASSERT_TRUE(preview);
  EXPECT_VOLUME(preview, flatVolume);
  EXPECT_EQ(mapsOn(preview).Size(), onResult.Size() - run);
}

// The flat view of the feature starts from its folded result, as the folded build leaves it.
class UnfoldBracketBothViews : public UnfoldBracket {
 protected:
  QRVBody* folded = nullptr;

  HRESULT BuildFolded() {
    QRVBody* shape = nullptr;
    QRVKBWJournal* removed = nullptr;
    QRVListPtrQRVIMapTransformation maps;
    const HRESULT code = Impl()->CreateFoldUnfold(topData, folded, maps, shape, removed);
    delete removed;
    Release(maps);
    if (FAILED(code)) return code;
    const QRVIBodyStorage_var storage(QRVStorage(unfold.Get(), QRVFoldedView, "result").Get());
    if (!storage || !folded) return E_FAIL;
    storage->SetBodyResult(folded);
    return code;
  }
  QRVBody_var FlangeFlat() const {
    QRVBody_var flat;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(flange.Get(), QRVFlatView, "result"), flat);
    return flat;
  }
};

// Without removed faces and disconnect records the flat result is the flat pattern before the feature, in
// a body of its own; the feature hands out no foreign map.
TEST_F(UnfoldBracketBothViews, AFullUnfoldLeavesTheFlatPatternAsItWas) {
  const HRESULT code = BuildFolded();
  ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetMsgKey();
  QRVListPtrQRVSmFoldUnfoldDisconnectFace records;
  EXPECT_EQ(Impl()->GetDisconnectAttribute(folded, records), E_FAIL);
  QRVBody* flat = nullptr;
  ASSERT_EQ(Impl()->CreateDualResultBody(topData, flat), S_OK);
  ASSERT_TRUE(flat);
  EXPECT_NE(flat, FlangeFlat().Get());
  EXPECT_VOLUME(flat, flatVolume);
  QRVListPtrQRVIMapTransformation foreign;
  EXPECT_EQ(Impl()->SetForeignTransformation(foreign), S_OK);
  EXPECT_TRUE(foreign.IsEmpty());
}

// A partial unfold to 30 degrees that keeps the radius at the wall: the bend ends in a plane and the
// folded result keeps one disconnect record, completed with its flat faces; the flat pattern keeps its
// volume, its bend face narrowed to the 30 degrees that stay bent.
TEST_F(UnfoldBracketBothViews, AFixedRadiusKeepsItsDisconnectRecordForTheFlatView) {
  ASSERT_EQ(Impl()->ChangeAngleType(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
  ASSERT_EQ(Impl()->ChangeRadiusType(1, QRVISmFoldUnfold::FixRadius), S_OK);
  QRVISpecObject_var face, angle;
  QRVISmFoldUnfold::AngleType angleType;
  QRVISmFoldUnfold::RadiusType radiusType;
  ASSERT_EQ(Impl()->GetFace(1, face, angle, angleType, radiusType), S_OK);
  const QRVICkeParm_var parameter(angle.Get());
  ASSERT_TRUE(parameter);
  parameter->Valuate(Pi / 6);
  const HRESULT code = BuildFolded();
  ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetMsgKey();
  EXPECT_VOLUME(folded, 13764.454);
  QRVListPtrQRVSmFoldUnfoldDisconnectFace records;
  ASSERT_EQ(Impl()->GetDisconnectAttribute(folded, records), S_OK);
  ASSERT_EQ(records.Size(), 1);
  EXPECT_EQ(records[1]->GetFoldType(), 0);
  EXPECT_NEAR(records[1]->GetOffsetLength(), (R + k * t) * Pi / 6, 1e-6);
  QRVListPtrQRVFace flatFaces;
  records[1]->GetFacesFP(flatFaces);
  EXPECT_FALSE(flatFaces.IsEmpty());
  for (QRVFace* flatFace : flatFaces) EXPECT_TRUE(flatFace->BelongsTo(FlangeFlat().Get()));
  for (auto* record : records) delete record;

  QRVBody* flat = nullptr;
  const HRESULT dual = Impl()->CreateDualResultBody(topData, flat);
  ASSERT_EQ(dual, S_OK) << QRVError::QRVGetLastError(dual)->GetMsgKey();
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, flatVolume);
  const double bentEnd = 100 + (R + k * t) * Pi / 6;  // 102.513274
  bool narrowed = false;
  for (QRVCell* cell : flat->GetAllCells(2)) {
    const QRVMathBox box = cell->GetBoundingBox();
    if (std::abs(box.GetLow().GetX() - 100) < 1e-6 && std::abs(box.GetHigh().GetX() - bentEnd) < 1e-6 &&
        box.GetHigh().GetZ() - box.GetLow().GetZ() < 1e-6)
      narrowed = true;
  }
  EXPECT_TRUE(narrowed);
}

// A run the operator refuses gives its failure back, with no result, and the earlier results stay as
// they were.
TEST_F(UnfoldBracket, ARefusedRunReturnsTheOperatorsFailure) {
  struct Case {
    double degrees;
    const char* key;
  };
  // With the radius fixed at the wall, 120 degrees need (R + K t) 2 pi / 3 = 10.053 of the bend's 7.540.
  for (const Case& c :
       {Case{120, "QRVBendoraInputError_ERR_0721"}, Case{-30, "QRVBendoraInputError_ERR_0720"}}) {
    SCOPED_TRACE(c.degrees);
    ASSERT_EQ(Impl()->ChangeAngleType(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
    ASSERT_EQ(Impl()->ChangeRadiusType(1, QRVISmFoldUnfold::FixRadius), S_OK);
    QRVISpecObject_var face, angle;
    QRVISmFoldUnfold::AngleType angleType;
    QRVISmFoldUnfold::RadiusType radiusType;
    ASSERT_EQ(Impl()->GetFace(1, face, angle, angleType, radiusType), S_OK);
    const QRVICkeParm_var parameter(angle.Get());
    ASSERT_TRUE(parameter);
    parameter->Valuate(c.degrees * Pi / 180);
    QRVBody* result = nullptr;
    QRVBody* shape = nullptr;
    QRVKBWJournal* removed = nullptr;
    QRVListPtrQRVIMapTransformation maps;
    const HRESULT code = Impl()->CreateFoldUnfold(topData, result, maps, shape, removed);
    ASSERT_LT(code, 0);
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->GetMsgKey(), c.key);
    EXPECT_FALSE(result);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(maps.IsEmpty());
  }
  QRVBody_var flat;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(flange.Get(), QRVFoldedView, "result"), flat);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat.Get(), 13785.398163);
}

// The fold K-factor variable is read once per process: the check runs in a process of its own.
TEST_F(UnfoldBracket, TheFoldKFactorVariableForcesItsValueOnEveryParamFace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto check = [this] {
    setenv("SmFoldUnfoldFoldKFactor", "0.33", 1);
    QRVList<QRVSmFoldUnfoldParamFace*> faces;
    QRVListPtrQRVCell cells;
    QRVListPtrQRVIMapTransformation maps;
    if (Impl()->GetParamFaces(FlangeResult(), faces, cells, maps) != S_OK || faces.Size() != 1) std::exit(2);
    const bool forced = faces[1]->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::FoldKFactorBit) &&
                        std::abs(faces[1]->GetFoldKFactor() - 0.33) < 1e-12;
    std::exit(forced ? 0 : 1);
  };
  EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

// The reference's flat image on the skin, the wall's bottom face of the flat pattern, alone in a new body.
TEST_F(UnfoldBracket, TheReferenceFlatBodyIsTheFlatImageOfTheReferenceOnTheSkin) {
  QRVBody* body = nullptr;
  ASSERT_EQ(Impl()->GetRefFlatBody(wallTop, body), S_OK);
  ASSERT_TRUE(body);
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  auto* face = static_cast<QRVFace*>(faces[1]);
  EXPECT_TRUE(face->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  QRVBody_var flat;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(flange.Get(), QRVFlatView, "result"), flat);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(face->BelongsTo(flat.Get()));
  const QRVMathBox box = face->GetBoundingBox();
  EXPECT_LT(box.GetLow().DistanceTo({0, 0, 0}), 1e-6);
  EXPECT_LT(box.GetHigh().DistanceTo({100, 50, 0}), 1e-6);
  body->GetFactory()->Remove(body);
}

// A face whose angle comes with a positive code is left out, and the computation goes on.
TEST_F(UnfoldBracket, AFaceWhoseAngleIsAnsweredPositivelyIsLeftOut) {
  Impl()->leaveOut = true;
  QRVList<QRVSmFoldUnfoldParamFace*> faces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  EXPECT_FALSE(FAILED(Impl()->GetParamFaces(FlangeResult(), faces, cells, maps)));
  EXPECT_TRUE(faces.IsEmpty());
  Release(maps);
}

// A reference or a listed face that still resolves where it was selected but has no face in the part
// the feature starts from fails the computation with 0710 under the feature's name, that face feature
// being the sick one. The part before the flange has neither the flange's leg nor its bend.
TEST_F(UnfoldBracket, AFaceMissingFromThePartBeforeTheFeatureFailsNamingIt) {
  const QRVISpecObject_var wallResult = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  QRVBody_var plate, bracket;
  QRVBendoraTools::GetBodyFromSpec(wallResult, plate);
  QRVBendoraTools::GetBodyFromSpec(FlangeResult(), bracket);
  ASSERT_TRUE(plate && bracket);
  // The plane face of the body through the point, flat across the axis.
  const auto planeFace = [](QRVBody* body, const QRVMathPoint& point, int axis) -> QRVFace* {
    for (QRVCell* cell : body->GetAllCells(2)) {
      const QRVMathBox box = cell->GetBoundingBox();
      if (box.DistanceTo(QRVMathBox(point, point)) < 1e-6 &&
          std::abs(box.GetHigh()[axis] - box.GetLow()[axis]) < 1e-6)
        return static_cast<QRVFace*>(cell);
    }
    return nullptr;
  };
  QRVFace* plateTop = planeFace(plate.Get(), {50, 25, t}, 2);
  QRVFace* leg = planeFace(bracket.Get(), {100 + R, 25, 20}, 0);
  ASSERT_TRUE(plateTop && leg);
  const QRVISpecObject_var onPlate =
      QRVIFeaturize_var(QRVBRepDecode(plateTop, wallResult.Get()).Get())->Featurize();
  ASSERT_TRUE(onPlate);
  QRVISpecObject_var face, angle;
  QRVISmFoldUnfold::AngleType angleType;
  QRVISmFoldUnfold::RadiusType radiusType;
  ASSERT_EQ(Impl()->GetFace(1, face, angle, angleType, radiusType), S_OK);

  struct Case {
    const char* name;
    QRVISpecObject_var reference;
    QRVISpecObject_var sick;
  };
  const QRVISpecObject_var legReference = Select(leg);
  for (const Case& c : {Case{"the reference, on the leg", legReference, legReference},
                        Case{"the bend, with the reference on the plate", onPlate, face}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Impl()->SetReference(c.reference), S_OK);
    QRVList<QRVSmFoldUnfoldParamFace*> faces;
    QRVListPtrQRVCell cells;
    QRVListPtrQRVIMapTransformation maps;
    const HRESULT code = Impl()->GetParamFaces(wallResult, faces, cells, maps);
    ASSERT_LT(code, 0);
    EXPECT_TRUE(faces.IsEmpty());
    const QRVMfErrUpdate_var error(QRVError::QRVGetLastError(code).Get());
    ASSERT_TRUE(error);
    ASSERT_EQ(error->GetSickFeatures().Size(), 1);
    EXPECT_TRUE(error->GetSickFeatures()[1] == QRVBaseUnknown_var(c.sick.Get()));
    const std::string message = error->GetNLSMessage().ConvertToChar();
    EXPECT_NE(message.find("QRVBendoraInputError_ERR_0710"), std::string::npos) << message;
    EXPECT_NE(message.find(QRVIAlias_var(unfold.Get())->GetAlias().ConvertToChar()), std::string::npos)
        << message;
    EXPECT_FALSE(QRVError::TakePendingError()) << "the failure is carried by its code alone";
    Release(maps);
  }
}

// The full unfold of flanges is asked by a knowledge parameter of the feature whose name holds
// "FullUnfoldFlangeActivity": set to true it marks every param face, set to false or absent it leaves them.
TEST_F(UnfoldBracket, AFullUnfoldFlangeParameterMarksTheParamFacesOnlyWhenTrue) {
  struct Case {
    const char* name;
    int value;
    unsigned char expected;
  };
  const QRVINewDescendants_var children(unfold.Get());
  ASSERT_TRUE(children);
  for (const Case& c : {Case{nullptr, 0, 0}, Case{"FullUnfoldFlangeActivity", 0, 0},
                        Case{"Unfold.1\\FullUnfoldFlangeActivity", 1, 1}}) {
    SCOPED_TRACE(c.name ? c.name : "no parameter");
    QRVICkeParm_var parameter;
    if (c.name) {
      parameter = QRVCkeGlobalFunctions::GetVolatileFactory()->CreateBoolean(c.name, c.value);
      ASSERT_TRUE(parameter);
      children->AddChild(parameter.Get());
    }
    QRVList<QRVSmFoldUnfoldParamFace*> faces;
    QRVListPtrQRVCell cells;
    QRVListPtrQRVIMapTransformation maps;
    ASSERT_EQ(Impl()->GetParamFaces(FlangeResult(), faces, cells, maps), S_OK);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(Impl()->ManageFullUnfoldFlangeParm(faces), S_OK);
    EXPECT_EQ(faces[1]->GetFullUnfoldFlangeMode(), c.expected);
    Impl()->RemoveParamFaces(faces);
    Release(maps);
    if (parameter) children->RemoveChild(parameter.Get());
  }
}

// The folded result hands the run's invalid cells to the feature's diagnosis: those of a refused run,
// none after a run that succeeds.
TEST_F(UnfoldBracket, TheDiagnosisHoldsTheInvalidCellsOfTheLastRun) {
  const QRVISmFeatureDiagnosisManager_var diagnosis(unfold.Get());
  ASSERT_TRUE(diagnosis);
  const auto build = [&](QRVListPtrQRVCell* invalid) {
    QRVBody* result = nullptr;
    QRVBody* shape = nullptr;
    QRVKBWJournal* removed = nullptr;
    QRVListPtrQRVIMapTransformation maps;
    const HRESULT code =
        invalid ? Impl()->CreateFoldUnfoldBody(topData, 0, result, maps, *invalid, shape, removed)
                : Impl()->CreateFoldUnfold(topData, result, maps, shape, removed);
    delete removed;
    Release(maps);
    QRVError::QRVGetLastError(code);
    return code;
  };

  // With the radius fixed at the wall, 120 degrees do not fit in the bend.
  ASSERT_EQ(Impl()->ChangeAngleType(1, QRVISmFoldUnfold::ParameterAngle), S_OK);
  ASSERT_EQ(Impl()->ChangeRadiusType(1, QRVISmFoldUnfold::FixRadius), S_OK);
  QRVISpecObject_var face, angle;
  QRVISmFoldUnfold::AngleType angleType;
  QRVISmFoldUnfold::RadiusType radiusType;
  ASSERT_EQ(Impl()->GetFace(1, face, angle, angleType, radiusType), S_OK);
  const QRVICkeParm_var parameter(angle.Get());
  ASSERT_TRUE(parameter);
  parameter->Valuate(120 * Pi / 180);
  QRVListPtrQRVCell invalid;
  ASSERT_LT(build(&invalid), 0);
  ASSERT_EQ(diagnosis->SetDiagnosisData(QRVListPtrQRVCell{inner, wallTop}), S_OK);
  ASSERT_LT(build(nullptr), 0);
  QRVListPtrQRVCell held;
  diagnosis->GetDiagnosisData(held);
  EXPECT_TRUE(held == invalid);

  ASSERT_EQ(Impl()->ChangeAngleType(1, QRVISmFoldUnfold::MeasuredAngle), S_OK);
  ASSERT_EQ(Impl()->ChangeRadiusType(1, QRVISmFoldUnfold::NormalRadius), S_OK);
  ASSERT_EQ(diagnosis->SetDiagnosisData(QRVListPtrQRVCell{inner}), S_OK);
  ASSERT_EQ(build(nullptr), S_OK);
  diagnosis->GetDiagnosisData(held);
  EXPECT_TRUE(held.IsEmpty());
}

// The computation records the improvement of R19 SP2 in the feature's configuration while that
// configuration still stores the double shape apart: below release-20 level 264 with the double shape on.
TEST_F(UnfoldBracket, TheImprovementIsRecordedOnlyWhileTheDoubleShapeIsStoredApart) {
  const struct {
    short level;
    bool switchOn;
    bool recorded;
  } cases[] = {{263, true, true}, {264, true, false}, {263, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.switchOn ? ", switch on" : ""));
    StoreAtLevel(unfold, c.level);
    QRVSoftwareConfiguration_var stored;
    QRVMfAlgoConfigServices::GetConfiguration(unfold.Get(), stored);
    ASSERT_TRUE(stored);
    stored->SetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2.GetGuid(), 0);
    QRVSheetMetal::SetActive("QRVZLPFoldUnfoldImprovement", c.switchOn);
    Impl()->AddImprovementModification();
    QRVSheetMetal::SetActive("QRVZLPFoldUnfoldImprovement", false);
    QRVSoftwareConfiguration_var after;
    QRVMfAlgoConfigServices::GetConfiguration(unfold.Get(), after);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2) > 0, c.recorded);
  }
}

// A face the variant refuses stops the computation with the refusal and no param face, unless its own
// mode asks for both directions, which spares it the check.
TEST_F(UnfoldBracket, AFaceTheVariantRefusesStopsTheComputationUnlessItGoesBothWays) {
  Impl()->refuse = true;
  for (const int mode : {0, int{QRVSmFoldUnfoldFace::BothDirectionBit}}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    if (mode) {
      ASSERT_EQ(Impl()->ChangeModeType(1, mode), S_OK);
    }
    QRVList<QRVSmFoldUnfoldParamFace*> faces;
    QRVListPtrQRVCell cells;
    QRVListPtrQRVIMapTransformation maps;
    const HRESULT code = Impl()->GetParamFaces(FlangeResult(), faces, cells, maps);
    if (mode == 0) {
      ASSERT_LT(code, 0);
      EXPECT_STREQ(QRVError::QRVGetLastError(code)->GetMsgKey(), "QRVBendoraInputError_ERR_0704");
      EXPECT_TRUE(faces.IsEmpty());
    } else {
      ASSERT_EQ(code, S_OK);
      ASSERT_EQ(faces.Size(), 1);
      EXPECT_TRUE(faces[1]->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::BothDirectionBit));
    }
    Impl()->RemoveParamFaces(faces);
    Release(maps);
  }
}

}  // namespace
