// The bracket (wall 100 x 50 x 2, a flange of leg 30 on the edge x = 100 bent up, R = 4, K = 0.4 freed
// from its standard) unfolded in place through the feature factory, worked on while flat and folded back.
// Figures: folded 13000 + 50 (pi / 4) (6^2 - 4^2) = 13785.398; flat (100 + B + 30) x 50 x 2 = 13753.982
// with the bend zone B = (R + K t) pi / 2 = 7.539822 over 100 <= x <= 107.539822.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Zone = (4 + 0.4 * 2) * Pi / 2;  // 7.539822
constexpr double FoldedBracket = 13785.398163;
constexpr double FlatBracket = 13753.982237;
// The slot 20 <= y <= 30 from x = 95 to 105 + B: folded, two straight pieces 5 x 10 x t and across the
// bend the quarter ring between the radii 4 and 6, 10 t (L + (pi / 2) t (0.5 - K)) with L = 10 + B;
// flat 10 L t.
constexpr double SlotFolded = 200 + 50 * Pi;       // 357.080
constexpr double SlotFlat = 10 * (10 + Zone) * 2;  // 350.796

QRVBody* ResultOf(const QRVISpecObject_var& feature, const char* view) {
  return QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
}

double VolumeOf(const QRVBody* body) { return body ? QRVBodyVolume(*body) : 0; }

// The greatest distance from a vertex of one body to the nearest vertex of the other, both ways.
double VertexGap(const QRVBody* a, const QRVBody* b) {
  double gap = 0;
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
    for (QRVCell* vertex : from->GetAllCells(0)) {
      double nearest = 1e9;
      for (QRVCell* other : to->GetAllCells(0))
        nearest = std::min(nearest, vertex->GetOwnPoint().DistanceTo(other->GetOwnPoint()));
      gap = std::max(gap, nearest);
    }
  return gap;
}

struct Skins {
  int planes = 0, cylinders = 0, others = 0;
  std::vector<double> radii;  // of the cylinders
  std::vector<QRVMathBox> cylinderBoxes;
};

// The faces of the body by their surface.
Skins SurfacesOf(const QRVBody* body) {
  Skins skins;
  for (QRVCell* cell : body->GetAllCells(2)) {
    const QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface();
    if (surface->IsATypeOf(QRVTypeCode::Cylinder)) {
      ++skins.cylinders;
      skins.radii.push_back(static_cast<const QRVCylinder*>(surface)->GetRadius());
      skins.cylinderBoxes.push_back(cell->GetBoundingBox());
    } else if (surface->IsATypeOf(QRVTypeCode::Plane)) {
      ++skins.planes;
    } else {
      ++skins.others;
    }
  }
  return skins;
}

// The planar faces lying in the plane z = height.
int FacesAtHeight(const QRVBody* body, double height) {
  int count = 0;
  for (QRVCell* cell : body->GetAllCells(2)) {
    const QRVMathBox box = cell->GetBoundingBox();
    if (static_cast<QRVFace*>(cell)->GetSurface()->IsATypeOf(QRVTypeCode::Plane) &&
        std::abs(box.GetLow().GetZ() - height) < 1e-6 && std::abs(box.GetHigh().GetZ() - height) < 1e-6)
      ++count;
  }
  return count;
}

void ExpectBox(const QRVBody* body, const QRVMathPoint& low, const QRVMathPoint& high) {
  const QRVMathBox box = body->GetBoundingBox();
  EXPECT_LT(box.GetLow().DistanceTo(low), 1e-3)
      << box.GetLow().GetX() << " " << box.GetLow().GetY() << " " << box.GetLow().GetZ();
  EXPECT_LT(box.GetHigh().DistanceTo(high), 1e-3)
      << box.GetHigh().GetX() << " " << box.GetHigh().GetY() << " " << box.GetHigh().GetZ();
}

class Bracket {
 public:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;

  Bracket() {
    part.WithRadius(4).WithOwnKFactor(0.4);
    EXPECT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    EXPECT_TRUE(flange);
    EXPECT_EQ(part.Update(), "");
  }

  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }

  // A face feature on the face of the feature's folded result nearest the point.
  static QRVISpecObject_var Select(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
    return FaceFeatureNear(feature, QRVFoldedView, point);
  }

  // An unfold of the flange's bend with the wall's top face as reference and the defaults, made while
  // the view is current, which stays so.
  QRVISpecObject_var Unfold(const char* current = QRVFoldedView) {
    part.Host().Views()->SetCurrentView(current);
    QRVISpecObject_var unfold;
    EXPECT_EQ(Factory()->CreateUnfold(flange, unfold), S_OK);
    const QRVISmFoldUnfold_var feature(unfold.Get());
    EXPECT_TRUE(feature);
    if (!feature) return nullptr;
    EXPECT_EQ(feature->SetReference(Select(flange, {50, 25, 2})), S_OK);
    QRVISpecObject_var angle;
    EXPECT_EQ(feature->AddFoldUnfoldFace(Select(flange, {102.828427, 25, 3.171573}), angle), S_OK);
    return unfold;
  }

  // A fold of the strip with the wall's top face as reference and the defaults: the strip's faces
  // nearest the points, or every bend face the part's request finds when none is given.
  QRVISpecObject_var Fold(const std::vector<QRVMathPoint>& strips = {}) {
    const QRVISpecObject_var input = part.Last();
    QRVISpecObject_var fold;
    EXPECT_EQ(Factory()->CreateFold(input, fold), S_OK);
    const QRVISmFoldUnfold_var feature(fold.Get());
    EXPECT_TRUE(feature);
    if (!feature) return nullptr;
    EXPECT_EQ(feature->SetReference(Select(input, {50, 25, 2})), S_OK);
    if (strips.empty()) {
      EXPECT_EQ(feature->SelectAllFaces(), S_OK);
    }
    for (const QRVMathPoint& strip : strips) {
      QRVISpecObject_var angle;
      EXPECT_EQ(feature->AddFoldUnfoldFace(Select(input, strip), angle), S_OK);
    }
    return fold;
  }

  // A cut-out through the sheet of the closed polyline drawn on the XY plane, designed in the view.
  QRVISpecObject_var CutOut(std::initializer_list<QRVMathPoint2D> corners, const char* view) {
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var profile =
        part.Sketch([&](QRVI2DWFFactory& draw) { DrawPolygon(draw, corners); });
    QRVISpecObject_var made;
    EXPECT_EQ(Factory()->CreateCutOut(part.Last(), made), S_OK);
    const QRVICutOut_var cutOut(made.Get());
    EXPECT_TRUE(cutOut);
    if (cutOut) {
      EXPECT_EQ(cutOut->SetProfile(profile), S_OK);
      EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    }
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return made;
  }

  // The slot 20 <= y <= 30 over the strip and 5 on either side of it.
  QRVISpecObject_var Slot(const char* view) {
    return CutOut({{95, 20}, {105 + Zone, 20}, {105 + Zone, 30}, {95, 30}}, view);
  }

  // The sheet unfolded in place: the flat view's solid, vertex for vertex, with the wall where it was.
  static void ExpectUnfolded(const QRVISpecObject_var& feature, double volume) {
    const QRVBody* folded = ResultOf(feature, QRVFoldedView);
    const QRVBody* flat = ResultOf(feature, QRVFlatView);
    ASSERT_TRUE(folded && flat);
    EXPECT_NEAR(VolumeOf(folded), volume, 1e-3);
    EXPECT_NEAR(VolumeOf(flat), volume, 1e-3);
    ExpectBox(folded, {0, 0, 0}, {100 + Zone + 30, 50, 2});
    EXPECT_LT(VertexGap(folded, flat), 1e-3);
    const Skins skins = SurfacesOf(folded);
    EXPECT_EQ(skins.cylinders, 0);
    EXPECT_EQ(skins.others, 0);
  }
};

TEST(Refold, AnUnfoldWithTheDefaultsLaysTheFlangeOnTheFlatPatternInPlace) {
  for (const char* current : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(current);
    Bracket bracket;
    const SheetPart& part = bracket.part;
    const QRVISpecObject_var flange = bracket.flange;
    const QRVISpecObject_var unfold = bracket.Unfold(current);
    ASSERT_EQ(part.Host().Update(), "");
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    Bracket::ExpectUnfolded(unfold, FlatBracket);
    const QRVBody* folded = ResultOf(unfold, QRVFoldedView);
    // Wall, strip and leg: three faces on each skin.
    EXPECT_EQ(FacesAtHeight(folded, 2), 3);
    EXPECT_EQ(FacesAtHeight(folded, 0), 3);
    // The flat view is the flange's, unchanged.
    EXPECT_LT(VertexGap(ResultOf(unfold, QRVFlatView), ResultOf(flange, QRVFlatView)), 1e-6);
    ExpectSoundSheet(part, unfold);
  }
}

// The strip listed on either skin folds back the same way: on the top skin it came from the inner
// cylinder, on the bottom skin from the outer one.
TEST(Refold, AFoldOfTheStripWithTheDefaultsGivesTheBracketBack) {
  for (const double skin : {2.0, 0.0}) {
    SCOPED_TRACE(skin == 2 ? "the strip's top face" : "the strip's bottom face");
    Bracket bracket;
    const SheetPart& part = bracket.part;
    bracket.Unfold();
    ASSERT_EQ(part.Host().Update(), "");
    const QRVISpecObject_var fold = bracket.Fold({{100 + Zone / 2, 25, skin}});
    const std::string error = part.Host().Update();
    const QRVBody* folded = ResultOf(fold, QRVFoldedView);
    ASSERT_TRUE(folded) << error;
    EXPECT_EQ(error, "");
    EXPECT_NEAR(VolumeOf(folded), FoldedBracket, 1e-3);
    ExpectBox(folded, {0, 0, 0}, {106, 50, 36});
    EXPECT_LT(VertexGap(folded, ResultOf(bracket.flange, QRVFoldedView)), 1e-3);
    Skins skins = SurfacesOf(folded);
    std::sort(skins.radii.begin(), skins.radii.end());
    ASSERT_EQ(skins.radii.size(), 2u);
    EXPECT_NEAR(skins.radii[0], 4, 1e-9);
    EXPECT_NEAR(skins.radii[1], 6, 1e-9);
    EXPECT_NEAR(VolumeOf(ResultOf(fold, QRVFlatView)), FlatBracket, 1e-3);
    ExpectSoundSheet(part, fold);
  }
}

// The slot drawn on the unfolded sheet, in the folded view or on the flat pattern, cuts both views at
// the same place; folded back with both pieces of the strip, the slot rolls onto the bend.
TEST(Refold, ASlotDrawnWhileUnfoldedIsFoldedBackAcrossTheBend) {
  struct Case {
    const char* view;  // where the slot is designed
    bool all;          // the fold's faces found by the part's request rather than listed
  };
  // The slotted bracket: the same slot drawn on the flat pattern of the bracket itself.
  Bracket reference;
  const QRVISpecObject_var slotted = reference.Slot(QRVFlatView);
  ASSERT_EQ(reference.part.Host().Update(), "");
  ASSERT_TRUE(ResultOf(slotted, QRVFoldedView) && ResultOf(slotted, QRVFlatView));
  EXPECT_NEAR(VolumeOf(ResultOf(slotted, QRVFoldedView)), FoldedBracket - SlotFolded, 1e-3);

  for (const Case& c : {Case{QRVFoldedView, false}, Case{QRVFoldedView, true}, Case{QRVFlatView, false}}) {
    SCOPED_TRACE(std::string(c.view) + (c.all ? ", every bend face of the request" : ", both pieces listed"));
    Bracket bracket;
    const SheetPart& part = bracket.part;
    bracket.Unfold();
    ASSERT_EQ(part.Host().Update(), "");
    const QRVISpecObject_var slot = bracket.Slot(c.view);
    ASSERT_EQ(part.Host().Update(), "");
    Bracket::ExpectUnfolded(slot, FlatBracket - SlotFlat);
    ExpectSoundSheet(part, slot);

    const QRVISpecObject_var fold =
        c.all ? bracket.Fold() : bracket.Fold({{100 + Zone / 2, 10, 2}, {100 + Zone / 2, 40, 2}});
    if (c.all) {
      QRVListValQRVISpecObject_var faces, angles;
      QRVList<int> angleTypes, radiusTypes;
      ASSERT_EQ(QRVISmFoldUnfold_var(fold.Get())->GetFaces(faces, angles, angleTypes, radiusTypes), S_OK);
      EXPECT_EQ(faces.Size(), 2) << "both pieces of the strip";
    }
    const std::string error = part.Host().Update();
    const QRVBody* folded = ResultOf(fold, QRVFoldedView);
    ASSERT_TRUE(folded) << error;
    EXPECT_EQ(error, "");
    EXPECT_NEAR(VolumeOf(folded), FoldedBracket - SlotFolded, 1e-3);
    EXPECT_NEAR(VolumeOf(ResultOf(fold, QRVFlatView)), FlatBracket - SlotFlat, 1e-3);
    ExpectBox(folded, {0, 0, 0}, {106, 50, 36});
    for (const char* view : {QRVFoldedView, QRVFlatView})
      EXPECT_LT(VertexGap(ResultOf(fold, view), ResultOf(slotted, view)), 1e-3)
          << "the slotted bracket, " << view;
    // Inner cylinders of radius 4 and outer of radius 6 on either side of the slot.
    const Skins skins = SurfacesOf(folded);
    EXPECT_EQ(skins.others, 0);
    ASSERT_EQ(skins.cylinders, 4);
    int inner = 0;
    for (size_t i = 0; i < skins.radii.size(); ++i) {
      const bool low = skins.cylinderBoxes[i].GetHigh().GetY() < 25;
      if (std::abs(skins.radii[i] - 4) < 1e-9)
        ++inner;
      else
        EXPECT_NEAR(skins.radii[i], 6, 1e-9);
      EXPECT_NEAR(skins.cylinderBoxes[i].GetLow().GetY(), low ? 0 : 30, 1e-6);
      EXPECT_NEAR(skins.cylinderBoxes[i].GetHigh().GetY(), low ? 20 : 50, 1e-6);
    }
    EXPECT_EQ(inner, 2);
    // The slot reaches 5 up the leg, which starts at z = R + t = 6.
    double reach = 0;
    for (QRVCell* vertex : folded->GetAllCells(0)) {
      const QRVMathPoint p = vertex->GetOwnPoint();
      if (std::abs(p.GetY() - 20) < 1e-6 && p.GetX() > 103) reach = std::max(reach, p.GetZ());
    }
    EXPECT_NEAR(reach, 11, 1e-3);
    ExpectSoundSheet(part, fold);
  }
}

// A cut-out drawn on the unfolded sheet beyond the bend is carried by the maps of the faces it cuts: in
// the flat view it lands where it was drawn, and folded back it rides on the leg, 10 beyond the bend.
TEST(Refold, ACutOutBehindTheBendLandsAtTheSamePlaceInTheFlatView) {
  Bracket bracket;
  const SheetPart& part = bracket.part;
  bracket.Unfold();
  ASSERT_EQ(part.Host().Update(), "");
  const double from = 100 + Zone + 10;
  const QRVISpecObject_var cut =
      bracket.CutOut({{from, 10}, {from + 10, 10}, {from + 10, 20}, {from, 20}}, QRVFoldedView);
  ASSERT_EQ(part.Host().Update(), "");
  Bracket::ExpectUnfolded(cut, FlatBracket - 200);
  const QRVBody* flat = ResultOf(cut, QRVFlatView);
  int corners = 0;
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    for (double x : {from, from + 10})
      for (double y : {10.0, 20.0})
        if (std::abs(p.GetX() - x) < 1e-3 && std::abs(p.GetY() - y) < 1e-3) ++corners;
  }
  EXPECT_EQ(corners, 8) << "the cut-out's corners on both skins of the flat view";
  ExpectSoundSheet(part, cut);

  const QRVISpecObject_var fold = bracket.Fold({{100 + Zone / 2, 25, 2}});
  const std::string error = part.Host().Update();
  const QRVBody* folded = ResultOf(fold, QRVFoldedView);
  ASSERT_TRUE(folded) << error;
  EXPECT_NEAR(VolumeOf(folded), FoldedBracket - 200, 1e-3);
  EXPECT_NEAR(VolumeOf(ResultOf(fold, QRVFlatView)), FlatBracket - 200, 1e-3);
  // The leg rises from z = R + t = 6 between x = 104 and 106.
  corners = 0;
  for (QRVCell* vertex : folded->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    for (double x : {104.0, 106.0})
      for (double y : {10.0, 20.0})
        for (double z : {16.0, 26.0})
          if (p.DistanceTo({x, y, z}) < 1e-3) ++corners;
  }
  EXPECT_EQ(corners, 8) << "the cut-out's corners on both skins of the leg";
  ExpectSoundSheet(part, fold);
}

// What a feature hands its operator besides the param faces: the faces that earlier folds or unfolds
// moved, each with the map that applies to it, and its linked face with none.
struct InputCells {
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  HRESULT code = E_FAIL;
  ~InputCells() {
    for (QRVIMapTransformation* map : maps)
      if (map) map->Release();
  }
};

// The feature's own operations, reached through a class of its family that is never made.
struct FeatureOperations : QRVSmFoldUnfoldImpl {
  static void Input(const QRVISpecObject_var& feature, InputCells& out) {
    auto* impl = dynamic_cast<QRVSmFoldUnfoldImpl*>(QRVISmFoldUnfold_var(feature.Get()).Get());
    if (!impl) return;
    QRVISpecObject_var input;
    (impl->*&FeatureOperations::GetViewResultIN)(QRVFoldedView, input);
    QRVList<QRVSmFoldUnfoldParamFace*> faces;
    out.code = (impl->*&FeatureOperations::GetParamFaces)(input, faces, out.cells, out.maps);
    QRVSmFoldUnfoldParamFace::RemoveList(faces);
  }
};

// The fold after an unfold finds the strip and the leg, which the unfold moved, with the maps that the
// unfold gives them, and leaves the wall out.
TEST(Refold, AFoldAfterAnUnfoldIsGivenTheFacesTheUnfoldMovedWithItsMaps) {
  Bracket bracket;
  const QRVISpecObject_var unfold = bracket.Unfold();
  ASSERT_EQ(bracket.part.Host().Update(), "");
  const QRVISpecObject_var fold = bracket.Fold({{100 + Zone / 2, 25, 2}});
  ASSERT_EQ(bracket.part.Host().Update(), "");
  InputCells input;
  FeatureOperations::Input(fold, input);
  ASSERT_EQ(input.code, S_OK);
  ASSERT_EQ(input.cells.Size(), input.maps.Size());
  ASSERT_EQ(input.cells.Size(), 4) << "the strip and the leg, each with its linked face";

  const QRVIZLPTransformation_var unfoldMaps(unfold.Get());
  ASSERT_TRUE(unfoldMaps);
  const QRVBody* unfolded = ResultOf(unfold, QRVFoldedView);
  const QRVIMapFactory_var factory = QRVCreateMapContainer(unfolded->GetFactory(), nullptr);
  std::vector<double> starts;
  for (int i = 1; i <= input.cells.Size(); i += 2) {
    auto* face = dynamic_cast<QRVFace*>(input.cells[i]);
    ASSERT_TRUE(face);
    EXPECT_TRUE(unfolded->GetAllCells(2).Contains(face)) << "a face of the unfold's result";
    starts.push_back(face->GetBoundingBox().GetLow().GetX());
    QRVIMapTransformation* map = input.maps[i];
    ASSERT_TRUE(map);
    QRVListPtrQRVIMapTransformation carried;
    factory->GetMapObjects(face, carried, 0);
    ASSERT_EQ(carried.Size(), 1);
    EXPECT_EQ(carried[1], map) << "the map the face carries";
    QRVIMapTransformation* applying = nullptr;
    unfoldMaps->FindTransformation(face, applying, 0);
    EXPECT_EQ(applying, map) << "the map of the unfold";
    QRVListPtrQRVIMapTransformation ofFlange;
    for (QRVCell* flangeFace : ResultOf(bracket.flange, QRVFoldedView)->GetAllCells(2))
      factory->GetMapObjects(flangeFace, ofFlange, 0);
    EXPECT_FALSE(ofFlange.Contains(map)) << "not a map of the flange's bend";
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    EXPECT_EQ(input.cells[i + 1], linked);
    EXPECT_FALSE(input.maps[i + 1]);
  }
  std::sort(starts.begin(), starts.end());
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[0], 100, 1e-6) << "the strip";
  EXPECT_NEAR(starts[1], 100 + Zone, 1e-6) << "the leg";
}

}  // namespace
