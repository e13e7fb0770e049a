/*
 * Checks the geometric services of QRVSmNewTopoTools on small plates, skins and polylines whose
 * results can be worked out by hand. A tool is built with a configuration, and the level in it
 * decides whether the newer forms or the older static services answer. Besides the default tool,
 * the tests use one without a configuration and one just below the deciding level. Outputs are
 * often reused from one call to the next, which shows that a failing call clears them. Where a
 * service makes temporary bodies, the factory is collected and its bodies are counted before and
 * after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVSmExtractTools.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVTopMeasures.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class NewTopoTools : public SheetTest {
 protected:
  // Must stay above tools: members are initialised in order of declaration, and tools takes the
  // plain pointer from this handle.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVSmNewTopoTools tools{configuration.Get()};

  // A configuration at a level before the newer forms.
  QRVSoftwareConfiguration_var Older() const {
    QRVSoftwareConfiguration_var older = QRVMake<QRVSoftwareConfiguration>();
    // One below the threshold is the highest level at which the older services still answer.
    older->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), QRVSmNewTopoTools::NewFormsLevel - 1);
    return older;
  }
};

TEST_F(NewTopoTools, ALineBetweenTwoPointBodies) {
  QRVBody_var line;
  ASSERT_EQ(tools.CreateBodyLineFromVertex(factory, Point({0, 0, 0}), Point({30, 40, 0}), line), S_OK);
  // A 3-4-5 triangle: 30 and 40 give 50.
  EXPECT_NEAR(Length(line), 50, 1e-12);
  EXPECT_LT(tools.CreateBodyLineFromVertex(factory, Point({0, 0, 0}), nullptr, line), 0);
  QRVSmNewTopoTools unconfigured(nullptr);
  EXPECT_EQ(unconfigured.CreateBodyLineFromVertex(factory, Point({0, 0, 0}), Point({1, 0, 0}), line), S_OK)
      << "without a configuration the older service answers";
}

TEST_F(NewTopoTools, ADuplicateReportsTheImagesOfTheGivenCells) {
  QRVBody_var plate = Plate(100, 50, 2);
  QRVListPtrQRVCell cells;
  cells.Append(FaceAt(*plate, {50, 25, 0}));
  QRVBody_var copy;
  QRVListPtrQRVCell images;
  ASSERT_EQ(tools.DuplicateBody(factory, QRVTopData(configuration.Get(), nullptr), plate, cells, 0, 0, copy,
                                images),
            S_OK);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_NE(images[1], cells[1]);
  EXPECT_TRUE(copy->Contains(images[1]));
  EXPECT_FALSE(plate->Contains(images[1]));
  EXPECT_EQ(copy->GetCellCount(2), 6);
  // images still holds the face from the call above, so finding it empty shows that the failing
  // call cleared it.
  EXPECT_LT(tools.DuplicateBody(factory, QRVTopData(), nullptr, cells, 0, 0, copy, images), 0);
  EXPECT_TRUE(images.IsEmpty());
}

TEST_F(NewTopoTools, OfAnIntersectionInPiecesThePieceNearestThePlaneOriginComesAlone) {
  const QRVSurLimits limits(-100, 100, -100, 100);
  QRVBody_var plane = Run(QRVCreateTopSkin(
      factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane({40, 0, 0}, QRVMathI)), &limits));
  // Runs out along y = 0 and back along y = 10, so the plane x = 40 cuts it at (40, 0, 0) and (40,
  // 10, 0). The plane's origin is the first of these, so that piece must be chosen.
  QRVBody_var zigzag = ::Polyline(*factory, {{0, 0, 0}, {60, 0, 0}, {60, 10, 0}, {0, 10, 0}});
  QRVBody_var piece;
  QRVSoftwareConfiguration_var caller = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(caller.Get());
  QRVTopData topData(caller.Get(), &journal);
  const auto bodies = [&] {
    // Collecting first removes bodies nobody refers to any more, so the count shows only what is
    // really kept.
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  ASSERT_EQ(tools.GetClosestIntersection(factory, zigzag, plane, piece, &topData), S_OK);
  EXPECT_EQ(bodies(), before + 1) << "the intersection in pieces goes once its piece has a body";
  ASSERT_EQ(piece->GetDomainCount(), 1);
  EXPECT_NEAR(piece->GetAllCells(0)[1]->GetOwnPoint().DistanceTo({40, 0, 0}), 0, 1e-9);
  EXPECT_GT(journal.GetEntryCount(), 0) << "the caller's journal gets the intersection";

  QRVBody_var line = ::Polyline(*factory, {{0, 5, 0}, {60, 5, 0}});
  ASSERT_EQ(tools.GetClosestIntersection(factory, line, plane, piece), S_OK);
  EXPECT_EQ(piece->GetDomainCount(), 1) << "one piece comes as the intersection gives it";
  // Stops at x = 30, short of the plane. piece still holds the previous result and must come back
  // null.
  QRVBody_var far = ::Polyline(*factory, {{0, 5, 0}, {30, 5, 0}});
  EXPECT_LT(tools.GetClosestIntersection(factory, far, plane, piece), 0);
  EXPECT_EQ(piece, nullptr);
}

TEST_F(NewTopoTools, TheMiddleOfAnOpenWireOrOfAClosedWiresFirstEdge) {
  QRVMathPoint point;
  QRVMathDirection tangent, normal;
  QRVBody_var open = ::Polyline(*factory, {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}});
  ASSERT_EQ(tools.MiddleNormaleOnPlanarWire(open, QRVMathK, factory, point, tangent, normal), S_OK);
  EXPECT_NEAR(point.DistanceTo({50, 0, 0}), 0, 1e-9) << "half of 100 along the wire";
  EXPECT_NEAR(tangent * QRVMathI, 1, 1e-12);
  EXPECT_NEAR(normal * QRVMathJ, 1, 1e-12) << "z x x";

  // The whole loop is about 172 long, so half its length would lie beyond the first edge. The
  // expected point is the middle of that edge instead, 60 / 2 = 30.
  QRVBody_var closed = ::Polyline(*factory, {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}, {0, 0, 0}});
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(tools.MiddleNormaleOnPlanarWire(closed, QRVMathK, factory, point, tangent, normal), S_OK);
  EXPECT_NEAR(point.DistanceTo({30, 0, 0}), 0, 1e-9);
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies) << "the middle's own body goes";
}

TEST_F(NewTopoTools, NormalsOfASkinAtAVertexOrAtThePointNearest) {
  QRVBody_var plate = Plate(100, 50, 2);
  // This vertex belongs to a body of its own, so the plate has no cell there and the point must
  // first be laid on it.
  QRVBody* away = Point({50, 25, 0});
  QRVVertex_var vertex = static_cast<QRVVertex*>(away->GetAllCells(0)[1]);
  QRVMathDirection normal, inverse;
  ASSERT_EQ(tools.GetShellMathNormalAtVertex(factory, plate, vertex, normal), S_OK) << "laid down first";
  EXPECT_NEAR(normal * QRVMathK, 1, 1e-12) << "into the material of the bottom face";
  ASSERT_EQ(tools.GetVectorInverseMatter(FaceAt(*plate, {50, 25, 0}), {50, 25, 0}, plate, inverse), S_OK);
  EXPECT_NEAR(normal * inverse, -1, 1e-12);
  // At a vertex of a solid only the skin faces around it count.
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  // A corner of the solid, unlike the loose point above. It fails until the top face is given a
  // type, which is why the same call is made before and after SetFaceType.
  QRVVertex_var own = static_cast<QRVVertex*>(top->GetAllCells(0)[1]);
  EXPECT_LT(tools.GetShellMathNormalAtVertex(factory, plate, own, normal), 0) << "no typed face there";
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(top, QRVSmTopFace), S_OK);
  ASSERT_EQ(tools.GetShellMathNormalAtVertex(factory, plate, own, normal), S_OK);
  EXPECT_NEAR(normal * QRVMathK, -1, 1e-12) << "into the material of the top face";

  QRVBody_var skin = Skin(100, 50);
  // Seven above the skin, so its foot is (30, 20, 0).
  QRVPoint_var above = factory->CreateCartesianPoint({30, 20, 7});
  QRVPoint_var foot;
  ASSERT_EQ(tools.GetShellMathNormalAtVertex(factory, QRVShell_var(ShellOf(*skin)), above, normal, foot),
            S_OK);
  EXPECT_NEAR(normal * QRVMathK, 1, 1e-12);
  EXPECT_NEAR(foot->GetMathPoint().DistanceTo({30, 20, 0}), 0, 1e-9);
  EXPECT_LT(tools.GetShellMathNormalAtVertex(factory, QRVShell_var(), above, normal, foot), 0);
  EXPECT_EQ(foot, nullptr);
}

TEST_F(NewTopoTools, BelowTheirLevelTheOlderServicesAnswer) {
  const QRVSoftwareConfiguration_var older = Older();
  QRVSmNewTopoTools tool(older.Get());
  QRVBody_var open = ::Polyline(*factory, {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}});
  QRVMathPoint newPoint, oldPoint;
  QRVMathDirection newTangent, oldTangent, newNormal, oldNormal;
  const HRESULT newer =
      tool.MiddleNormaleOnPlanarWire(open, QRVMathK, factory, newPoint, newTangent, newNormal);
  const HRESULT old =
      QRVSmTopoTools::MiddleNormaleOnPlanarWire(open, QRVMathK, factory, oldPoint, oldTangent, oldNormal);
  // The older service may fail here; what matters is that both calls end alike, and the points are
  // compared only if there are any.
  EXPECT_EQ(SUCCEEDED(newer), SUCCEEDED(old));
  if (SUCCEEDED(old)) {
    EXPECT_NEAR(newPoint.DistanceTo(oldPoint), 0, 1e-12);
  }
  QRVBody_var plate = Plate(100, 50, 2);
  QRVVertex_var vertex = static_cast<QRVVertex*>(Point({50, 25, 0})->GetAllCells(0)[1]);
  // Both start from the same direction, so the comparison also holds if both calls fail and leave
  // them untouched.
  QRVMathDirection newNormal2(0, 1, 0), oldNormal2(0, 1, 0);
  EXPECT_EQ(tool.GetShellMathNormalAtVertex(factory, plate, vertex, newNormal2),
            QRVSmTopoTools::GetShellMathNormalAtVertex(factory, plate, vertex, oldNormal2));
  EXPECT_NEAR(newNormal2 * oldNormal2, 1, 1e-12);
  // Takes whatever error the calls above may have left pending, so that it doesn't reach a later
  // test.
  QRVError::TakePendingError();
}

}  // namespace
