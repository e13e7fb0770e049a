// The folded result of an unfold of the bracket's flange, with K = 0.4 and the wall's top face as
// reference: the flat pattern in place, 13753.982, 137.539822 x 50 x 2, the wall where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FoldUnfoldFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSmExtractTools.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822
constexpr double flatVolume = 13753.981634;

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
    return code;
  }
  using QRVSmFoldUnfoldImpl::CreateFoldUnfoldBody;
  using QRVSmFoldUnfoldImpl::GetParamFaces;
  using QRVSmFoldUnfoldImpl::GetRefFlatBody;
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

TEST_F(UnfoldBracket, ThePreviewIsTheResultAndLeavesNoRemovedShape) {
  QRVBody* preview = nullptr;
  QRVKBWJournalList previewJournal(configuration.Get());
  const HRESULT code = Impl()->CreatePreview(preview, &previewJournal);
  ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetMsgKey();
  ASSERT_TRUE(preview);
  EXPECT_VOLUME(preview, flatVolume);
}

}  // namespace
