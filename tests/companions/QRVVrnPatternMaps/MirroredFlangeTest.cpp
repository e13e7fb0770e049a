// The mirror of the bracket's flange about the plane x = 50, built in both views: a second flange on the
// edge x = 0, whose bend turns about the line x = 0, z = 6 and unrolls between the flat tangent lines
// x = 0 and x = -7.541440. Its maps are the mirror's own, and its faces carry them, their types and their
// links as the flange's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapTransformation.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVZLPTransformation.h"
#include "StockParts.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double FlatBend = 7.541440;

SheetPart MakeMirroredBracket() {
  SheetPart part = MakeBracket();
  const QRVISpecObject_var flange = part.Last();
  QRVISpecObject_var mirror;
  EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateMirror(mirror), S_OK);
  if (!mirror) return part;
  const QRVISpecObject_var plane =
      QRVIJWDFactory_var(part.Host().Container())->CreatePlane(QRVMathPlane({50, 0, 0}, QRVMathJ, QRVMathK));
  const QRVISpecAttrAccess_var attributes(mirror.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("Item"), flange.Get());
  attributes->SetSpecObject(attributes->GetAttrKey("MirroringElement"), plane.Get());
  EXPECT_EQ(part.Update(), "");
  return part;
}

class MirroredFlange : public SuitePartTest<MakeMirroredBracket> {
 protected:
  static SheetPart& Part() { return SuitePart(); }
  static QRVIZLPTransformation_var Mirror() { return QRVIZLPTransformation_var(Part().Last().Get()); }
  // The mirror's bend: its one cylindrical map.
  static QRVIMapCylindric* Bend() {
    QRVListPtrQRVIMapTransformation maps;
    if (Mirror()) Mirror()->GetTransformation(maps);
    QRVIMapCylindric* found = nullptr;
    for (QRVIMapTransformation* map : maps)
      if (auto* bend = dynamic_cast<QRVIMapCylindric*>(map)) {
        EXPECT_EQ(found, nullptr) << "the mirror has one bend";
        found = bend;
      }
    return found;
  }
  // The face of the view's result whose own point lies at the distance from the line y // axis through
  // (x, z), below z = 6 and on the side of x < 0: a face of the mirrored bend.
  static QRVFace* MirroredBendFace(double radius) {
    for (QRVCell* cell : Part().Folded()->GetAllCells(2)) {
      const QRVMathPoint p = static_cast<QRVFace*>(cell)->GetOwnPoint();
      if (p.GetX() < 0 && p.GetZ() < 6 && std::abs(std::hypot(p.GetX(), p.GetZ() - 6) - radius) < 1e-6 &&
          p.GetY() > 0 && p.GetY() < 50)
        return static_cast<QRVFace*>(cell);
    }
    return nullptr;
  }
  static double DistanceToBody(const QRVMathPoint& point, QRVBody* body) {
    double nearest = QRVMathInfinite;
    for (QRVCell* cell : body->GetAllCells(2))
      if (QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface();
          surface && cell->GetBoundingBox().IsContaining(point, 1e-4))
        nearest = std::min(nearest, QRVDistanceMin(point, *surface).GetDistance());
    return nearest;
  }
};

#define EXPECT_AT(point, x, y, z)                                             \
  do {                                                                        \
    const QRVMathPoint at = (point);                                          \
    EXPECT_NEAR(at.DistanceTo(QRVMathPoint(x, y, z)), 0, 1e-6)                \
        << "(" << at.GetX() << ", " << at.GetY() << ", " << at.GetZ() << ")"; \
  } while (0)

TEST_F(MirroredFlange, TheMirrorsBendTurnsAboutTheMirroredAxisAndUnrollsAwayFromTheWall) {
  ExpectSoundSheet(Part());
  EXPECT_VOLUME(Part().Folded(), 16000 + 500 * pi);
  EXPECT_VOLUME(Part().Flat(), 17508.288);

  // One map per map of the flange: its bend's and its leg's.
  QRVListPtrQRVIMapTransformation maps;
  Mirror()->GetTransformation(maps);
  EXPECT_EQ(maps.Size(), 2);
  for (QRVIMapTransformation* map : maps) {
    const QRVList<QRVCell*> cells = map->GetAttachedCells();
    EXPECT_FALSE(cells.IsEmpty());
    for (QRVCell* cell : cells) {
      EXPECT_TRUE(cell->BelongsTo(Part().Folded()) || cell->BelongsTo(Part().Flat()));
      EXPECT_LT(cell->GetBoundingBox().GetHigh().GetX(), 1e-6) << "on the mirrored flange";
    }
  }
  QRVIMapCylindric* bend = Bend();
  ASSERT_TRUE(bend);
  const QRVMathAxis frame = bend->GetFrame();
  EXPECT_TRUE(frame.IsDirect());
  EXPECT_NEAR(frame.GetOrigin().GetX(), 0, 1e-6);
  EXPECT_NEAR(frame.GetOrigin().GetZ(), 6, 1e-6);
  EXPECT_NEAR(std::abs(QRVMathVector(frame.GetThirdDirection()) * QRVMathVector(0, 1, 0)), 1, 1e-12);
  EXPECT_NEAR(bend->GetAngle(), pi / 2, 1e-9);
  EXPECT_NEAR(bend->GetFlatLength(), FlatBend, 1e-6);
  // The outer skin leaves the wall at x = 0 and reaches the leg at (-6, y, 6), flat at x = -7.541440.
  EXPECT_AT(bend->TransformPoint({0, 25, 0}, FoldToUnfold), 0, 25, 0);
  EXPECT_AT(bend->TransformPoint({-6, 10, 6}, FoldToUnfold), -FlatBend, 10, 0);
  EXPECT_AT(bend->TransformPoint({-FlatBend, 40, 2}, UnfoldToFold), -4, 40, 6);
}

// The faces of the mirrored bend: the inner one a top face on radius 4, linked to the bottom one on radius
// 6, both carrying the mirror's bend (one directly, the other through its link), which takes each onto
// the flat result.
TEST_F(MirroredFlange, TheMirroredBendsFacesKeepTheirTypesLinksAndSide) {
  QRVFace* inner = MirroredBendFace(4);
  QRVFace* outer = MirroredBendFace(6);
  ASSERT_TRUE(inner && outer);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(inner, linked);
  EXPECT_EQ(linked, outer);
  QRVSmFaceType innerType = QRVSmNoFaceType, outerType = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(inner, innerType);
  QRVSmExtractTools::GetFaceType(outer, outerType);
  EXPECT_EQ(innerType, QRVSmTopFace);
  EXPECT_EQ(outerType, QRVSmBottomFace);
  for (QRVFace* face : {inner, outer}) {
    QRVIMapTransformation* map = nullptr;
    ASSERT_TRUE(Mirror()->FindTransformation(face, map, 0));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->IsKindOf(QRVMapCylindricType));
    const QRVMathPoint flat =
        dynamic_cast<QRVIMapAnalytic*>(map)->TransformPoint(face->GetOwnPoint(), FoldToUnfold);
    EXPECT_LT(flat.GetX(), 0);
    EXPECT_GT(flat.GetX(), -FlatBend);
    EXPECT_NEAR(DistanceToBody(flat, Part().Flat()), 0, 1e-6);
  }
}

// Asked for its bends, the part gives two: the flange's and the mirror's, at the other end.
TEST_F(MirroredFlange, TheBendRequestGivesTheMirroredBendWithItsAxisAndFlatTangentLines) {
  const QRVISpecObject_var body = QRVIPrtPart_var(Part().Host().Part().Get())->GetMainBody();
  const QRVIStmTechnologicalRequest_var request(body.Get());
  ASSERT_TRUE(request);
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(request->GetAllTechnologicalProcesses(iterator), S_OK);
  std::vector<QRVStmTechnologicalBend*> bends;
  while (QRVIStmTechnologicalProcess* process = iterator->Next())
    if (auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl())) bends.push_back(bend);
  ASSERT_EQ(bends.size(), 2u);
  std::vector<double> axes;
  for (QRVStmTechnologicalBend* bend : bends) {
    QRVMathLine axis;
    ASSERT_EQ(bend->GetAxis(QRVFoldedView, axis), S_OK);
    EXPECT_NEAR(std::abs(axis.GetDirection() * QRVMathVector(0, 1, 0)), 1, 1e-9);
    EXPECT_NEAR(axis.GetOrigin().GetZ(), 6, 1e-6);
    axes.push_back(axis.GetOrigin().GetX());
    QRVListPtrQRVCell lines;
    bend->GetBTL(QRVFlatView, lines);
    std::vector<double> at;
    for (QRVCell* line : lines) {
      const QRVMathBox box = line->GetBoundingBox();
      EXPECT_NEAR(box.GetLow().GetX(), box.GetHigh().GetX(), 1e-6) << "a tangent line runs along y";
      at.push_back(box.GetLow().GetX());
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
             at.end());
    ASSERT_EQ(at.size(), 2u);
    if (axis.GetOrigin().GetX() < 50) {
      EXPECT_NEAR(at[0], -FlatBend, 1e-6);
      EXPECT_NEAR(at[1], 0, 1e-6);
    } else {
      EXPECT_NEAR(at[0], 100, 1e-6);
      EXPECT_NEAR(at[1], 100 + FlatBend, 1e-6);
    }
  }
  std::sort(axes.begin(), axes.end());
  EXPECT_NEAR(axes[0], 0, 1e-6);
  EXPECT_NEAR(axes[1], 100, 1e-6);
}

}  // namespace
