// Flat patterns of flanges made through the factory, with R = 4 and the standard K factor: on the arc of
// a quarter disc, with an inner radius of zero, and under a hole made in either view.
//
// Flat, a quarter bend of the standard K is B long: a point at the distance d up the folded leg of a
// flange on the plate's edge x = 100 lies at x = 100 + B + d.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIStmHole.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmLyingCell.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double B = 7.541440;

// The quarter disc of radius 50 about the origin, 2 thick.
SheetPart QuarterDisc() {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  return disc;
}

// Builds the disc, then the default flange on the middle of its arc.
void FlangeTheArc(SheetPart& disc, QRVISpecObject_var& feature) {
  ASSERT_EQ(disc.Update(), "");
  feature = disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}});
  ASSERT_EQ(disc.Update(), "");
}

// Turns a named switch on for the life of the object.
class Switch {
 public:
  explicit Switch(const char* name) : _name(name) { QRVSheetMetal::SetActive(_name, true); }
  ~Switch() { QRVSheetMetal::SetActive(_name, false); }
  Switch(const Switch&) = delete;
  Switch& operator=(const Switch&) = delete;

 private:
  const char* _name;
};

}  // namespace

// The folded bend is a quarter torus about the disc's axis and its leg a cylinder (by Pappus, see the
// folded test); flat, each radius of the disc goes on through the bend developed on the neutral fibre, B
// long, and the leg of 10, so the flat flange is the quarter ring between 50 and 50 + B + 10.
TEST(CurvedFlangeFlat, OnTheArcOfAQuarterDiscTheLegDevelopsRadially) {
  const double ring = Pi * (36 - 16) / 4;
  const double centroid = 50 + 4 * (216 - 64) / (3 * Pi * (36 - 16));
  const double folded = Pi / 2 * centroid * ring + Pi / 4 * (56 * 56 - 54 * 54) * 10;
  const double outer = 50 + B + 10;
  const double flat = Pi / 4 * (outer * outer - 50 * 50) * 2;
  ASSERT_NEAR(folded, 3041.164, 1e-3);
  ASSERT_NEAR(flat, 3238.740, 1e-3);

  // Up or down from the disc, the bend turns about the same circle of the disc's edge.
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    SheetPart disc = QuarterDisc();
    ASSERT_EQ(disc.Update(), "");
    const double quarter = 2500 * Pi / 4 * 2;
    ASSERT_TRUE(disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}, .side = side}));
    ASSERT_EQ(disc.Update(), "");
    ExpectSoundSheet(disc);
    EXPECT_VOLUME(disc.Folded(), quarter + folded);
    EXPECT_VOLUME(disc.Flat(), quarter + flat);
    ASSERT_NE(disc.Flat(), nullptr);
    const QRVMathBox box = disc.Flat()->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX(), outer, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), outer, 1e-6);
  }
}

// Without inner radius the bend folds about a sharp inner corner and develops to nothing flat: the flat
// flange is its leg alone, laid from the plate's edge. The bend's outer face has no linked face and no
// flat face, which the sheet check allows for a bend of radius zero only.
TEST(SharpFlangeFlat, LaysItsLegFromThePlatesEdge) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange(part.Flange({}).Get());
  ASSERT_TRUE(flange);
  ASSERT_EQ(flange->SetRadius(0), S_OK);
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 + 50 * 2 * (10 + Pi / 4 * 2));
  EXPECT_VOLUME(part.Flat(), 110 * 50 * 2);
  ASSERT_NE(part.Flat(), nullptr);
  EXPECT_NEAR(part.Flat()->GetBoundingBox().GetHigh().GetX(), 110, 1e-6);
}

namespace {

// The centre of the hole's wall in a view: the middle of the box of the result's cylindrical faces of the
// hole's radius.
QRVMathPoint HoleCentre(const QRVBody* body, double radius) {
  QRVMathBox box;
  bool found = false;
  for (QRVCell* cell : body->GetAllCells(2))
    if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface());
        cylinder && std::abs(cylinder->GetRadius() - radius) < 1e-6) {
      const QRVMathBox own = cell->GetBoundingBox();
      box = found ? QRVMathBox(QRVMathPoint(std::min(box.GetLow().GetX(), own.GetLow().GetX()),
                                            std::min(box.GetLow().GetY(), own.GetLow().GetY()),
                                            std::min(box.GetLow().GetZ(), own.GetLow().GetZ())),
                               QRVMathPoint(std::max(box.GetHigh().GetX(), own.GetHigh().GetX()),
                                            std::max(box.GetHigh().GetY(), own.GetHigh().GetY()),
                                            std::max(box.GetHigh().GetZ(), own.GetHigh().GetZ())))
                  : own;
      found = true;
    }
  EXPECT_TRUE(found) << "no wall of the hole";
  return QRVMathPoint((box.GetLow().GetX() + box.GetHigh().GetX()) / 2,
                      (box.GetLow().GetY() + box.GetHigh().GetY()) / 2,
                      (box.GetLow().GetZ() + box.GetHigh().GetZ()) / 2);
}

// A hole of the radius on the face of the view's result, positioned by a sketch point on the plane
// (o, h, v), made while that view is shown.
void AddHole(SheetPart& part, const char* view, QRVFace* support, const QRVMathPoint& origin,
             const QRVMathVector& h, const QRVMathVector& v, const QRVMathPoint2D& point, double radius) {
  ASSERT_NE(support, nullptr);
  part.Host().Views()->SetCurrentView(view);
  const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  const QRVISpecObject_var face = QRVIFeaturize_var(QRVBRepDecode(support, result).Get())->Featurize();
  const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
  sketch->OpenEdition();
  QRVI2DWFFactory_var(sketch.Get())->CreatePoint(point);
  sketch->CloseEdition();
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
  const QRVIZLPHole_var hole(feature.Get());
  ASSERT_TRUE(hole);
  QRVListValQRVISpecObject_var points;
  points.Append(QRVISpecObject_var(sketch.Get()));
  ASSERT_EQ(hole->AddPoints(points), S_OK);
  ASSERT_EQ(hole->SetSupport(face), S_OK);
  ASSERT_EQ(hole->SetDiameter(2 * radius), S_OK);
}

// A flange of leg 10 up from the plate's edge x = 100: its leg's outer face is the plane x = 106 from the
// height 6, and that face continues the plate's bottom face flat.
class HoleInTheLeg : public testing::TestWithParam<const char*> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  static constexpr double d = 5, radius = 2;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({}));
    ASSERT_EQ(part.Update(), "");
  }
};

}  // namespace

// A point d up the folded leg lies at x = 100 + B + d flat, whichever view the hole is made in.
TEST_P(HoleInTheLeg, LiesAtTheSamePlaceOfTheLegInTheOtherView) {
  const bool flat = std::string(GetParam()) == QRVFlatView;
  if (flat)
    AddHole(part, QRVFlatView, part.FaceAt(QRVFlatView, {100 + B + d, 25, 0}), {0, 0, 0}, {1, 0, 0},
            {0, 1, 0}, {100 + B + d, 25}, radius);
  else
    AddHole(part, QRVFoldedView, part.FaceAt(QRVFoldedView, {106, 25, 6 + d}), {106, 0, 0}, {0, 1, 0},
            {0, 0, 1}, {25, 6 + d}, radius);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double hole = Pi * radius * radius * 2;
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 + 50 * Pi * (36 - 16) / 4 + 10 * 2 * 50 - hole);
  EXPECT_VOLUME(part.Flat(), (100 + B + 10) * 50 * 2 - hole);
  ASSERT_TRUE(part.Folded() && part.Flat());
  EXPECT_LT(HoleCentre(part.Folded(), radius).DistanceTo({105, 25, 6 + d}), 1e-6);
  EXPECT_LT(HoleCentre(part.Flat(), radius).DistanceTo({100 + B + d, 25, 1}), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherView, HoleInTheLeg, testing::Values(QRVFlatView, QRVFoldedView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

namespace {

// The build's state, opened to the test.
class OpenFlatBuild : public QRVSmFlangeFPBuildAdaptor {
 public:
  using QRVSmFlangeFPBuildAdaptor::_Configuration;
  using QRVSmFlangeFPBuildAdaptor::_ConnectionEdges;
  using QRVSmFlangeFPBuildAdaptor::_Factory;
  using QRVSmFlangeFPBuildAdaptor::_Flange;
  using QRVSmFlangeFPBuildAdaptor::_FlatConnectionFaces;
  using QRVSmFlangeFPBuildAdaptor::_FlatFlangeShape;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FoldedConnectionFaces;
  using QRVSmFlangeFPBuildAdaptor::_FoldedFlangeBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedGuideBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FoldedShapeShells;
  using QRVSmFlangeFPBuildAdaptor::_FoldedShapeWires;
  using QRVSmFlangeFPBuildAdaptor::_FoldedSkin;
  using QRVSmFlangeFPBuildAdaptor::_KFactor;
  using QRVSmFlangeFPBuildAdaptor::_NeutralOffset;
  using QRVSmFlangeFPBuildAdaptor::_NeutralPlane;
  using QRVSmFlangeFPBuildAdaptor::_RelativeOrientation;
  using QRVSmFlangeFPBuildAdaptor::_ShapeConnectionFaces;
  using QRVSmFlangeFPBuildAdaptor::_ShapeJournal;
  using QRVSmFlangeFPBuildAdaptor::_SheetMetalLevel;
  using QRVSmFlangeFPBuildAdaptor::_Thickness;
  using QRVSmFlangeFPBuildAdaptor::_TopData;
  using QRVSmFlangeFPBuildAdaptor::CreateConnectionData;
  using QRVSmFlangeFPBuildAdaptor::CreateExtract;
  using QRVSmFlangeFPBuildAdaptor::CreateShapeForCurvedFlange;
  using QRVSmFlangeFPBuildAdaptor::OffSetBody;

  // The inputs that the build reads from the flange before it makes the flat shape.
  void Open(const QRVISpecObject_var& feature) {
    _Flange = feature;
    _SheetMetalLevel = 400;
    const QRVIZLPBaseComponent_var component(feature.Get());
    ASSERT_TRUE(component);
    for (auto [spec, view] :
         {std::pair{&_FoldedInputSpec, QRVFoldedView}, std::pair{&_FlatInputSpec, QRVFlatView}}) {
      void* out = nullptr;
      ASSERT_EQ(component->GetInput(QRVISpecObject::ClassId(), &out, view), S_OK);
      spec->Adopt(static_cast<QRVISpecObject*>(out));
    }
    QRVBendoraTools::GetBodyFromSpec(_FoldedInputSpec, _FoldedInputBody);
    QRVBendoraTools::GetBodyFromSpec(_FlatInputSpec, _FlatInputBody);
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "shape"), _FoldedFlangeBody);
    ASSERT_TRUE(_FoldedFlangeBody && _FoldedInputBody && _FlatInputBody);
    _Factory = QRVGeoFactory_var(_FoldedFlangeBody->GetFactory());
    int store = 0;
    QRVBendoraTools::GetConfiguration(feature, _Configuration, store);
    const QRVISmFlange_var flange(feature.Get());
    flange->GetThickness(_Thickness);
    _FoldedGuideBody = QRVBody_var(_Factory->CreateBody());
    flange->BuildGuideBody(_FoldedGuideBody);
    _journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
    _ShapeJournal = _journal.get();
    _extraction = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
    _TopData = QRVTopData(_Configuration.Get(), _extraction.get());
  }
  ~OpenFlatBuild() override { Clean(); }

 private:
  std::unique_ptr<QRVKBWJournalList> _journal, _extraction;
};

// The flat flange shape lies on the flat skin, its connection edges carried onto the disc's rim there
// (their last images, among which the vertices that ended them) as closely as the unfold lays its edges:
// their curves are made again on the flat plane, well within a tenth of the resolution of 0.001.
void ExpectHeldOnTheRim(const OpenFlatBuild& build) {
  ASSERT_TRUE(build._FlatFlangeShape);
  const QRVMathBox box = build._FlatFlangeShape->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  double length = 0;
  for (QRVCell* cell : build._ConnectionEdges) {
    QRVListPtrQRVGeometry images;
    build._ShapeJournal->FindLasts(cell, images, QRVKBWJournalRequest(1));
    int edges = 0;
    for (QRVGeometry* geometry : images) {
      auto* image = dynamic_cast<QRVEdge*>(geometry);
      if (!image) continue;
      ++edges;
      EXPECT_NE(image, cell);
      length += image->GetLength();
      for (const QRVMathPoint& p : {image->GetPointAt(QRVEdge::Start), image->GetOwnPoint()}) {
        EXPECT_NEAR(p.GetZ(), 0, 1e-6);
        EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 50, 1e-4);
      }
    }
    EXPECT_GT(edges, 0);
  }
  EXPECT_NEAR(length, 25 * Pi, 1e-4);
}

}  // namespace

// Unfolded, the flange on the arc is held where it meets the sheet: along the arc of radius 50 on the
// folded skin, whose neutral fibre lies (1 - K) t above the outer skin of the bend, the bottom one. The
// shells are moved there, unfolded onto the neutral plane of the flat sheet and moved back to its skin.
TEST(CurvedFlangeFlat, UnfoldsItsShellsAboutTheArcOnTheNeutralFibre) {
  SheetPart disc = QuarterDisc();
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(FlangeTheArc(disc, feature));
  OpenFlatBuild build;
  build.Open(feature);
  EXPECT_EQ(build.CreateShapeForCurvedFlange(), S_OK);

  ASSERT_FALSE(build._ConnectionEdges.IsEmpty());
  EXPECT_EQ(build._FoldedConnectionFaces.Size(), build._ConnectionEdges.Size());
  EXPECT_EQ(build._ShapeConnectionFaces.Size(), build._ConnectionEdges.Size());
  EXPECT_FALSE(build._FlatConnectionFaces.IsEmpty());
  EXPECT_EQ(build._FoldedShapeWires->GetDomainCount(), 0)
      << "a flange along the whole arc has no closing wire";
  double length = 0;
  for (QRVCell* cell : build._ConnectionEdges) {
    auto* edge = static_cast<QRVEdge*>(cell);
    length += edge->GetLength();
    for (const QRVMathPoint& p : {edge->GetPointAt(QRVEdge::Start), edge->GetOwnPoint()}) {
      EXPECT_NEAR(p.GetZ(), 0, 1e-6) << "on the bottom skin";
      EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 50, 1e-6) << "on the arc";
    }
  }
  EXPECT_NEAR(length, 25 * Pi, 1e-6);

  const double neutral = (1 - build._KFactor) * 2;
  EXPECT_NEAR(neutral, 2 - B / (Pi / 2) + 4, 1e-6) << "the neutral fibre of the bend's development";
  EXPECT_NEAR(build._NeutralOffset, build._RelativeOrientation * neutral, 1e-12);
  const QRVMathVector normal = build._NeutralPlane.GetNormal();
  EXPECT_NEAR(std::abs(normal.GetZ()), 1, 1e-9);
  EXPECT_NEAR((build._NeutralPlane.GetOrigin() - QRVMathPoint(0, 0, 0)) * QRVMathVector(0, 0, 1), neutral,
              1e-6)
      << "the neutral plane of the flat sheet";
  ExpectHeldOnTheRim(build);
}

namespace {

// A swept flange on the plate's edge x = 100 turning up, drawn in the plane y = 25: on the bottom skin
// (the bend's outer face, a quarter arc of radius 6) or on the top skin (its inner face, of radius 4),
// then a leg of 10. Either way the bend is the same, from radius 4 to 6.
struct DrawnBend {
  const char* name;
  bool outer;
  double k;  // 0: the part's standard K factor
  short level;
  bool oneMinusKFromTheOuterFace;  // where the neutral fibre is found
};
QRV_PARAM_PRINTER(DrawnBend)

QRVISpecObject_var DrawnOnTheSkin(const SheetPart& part, bool outer) {
  if (outer) return QuarterArcUpAndLeg(part);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 2}, {1, 0, 0}, {0, 0, 1});
  sketch->OpenEdition();
  QRVI2DWFFactory_var draw(sketch.Get());
  draw->CreateArc({0, 0}, {1, 0}, {4, 4});
  draw->CreateLine({4, 4}, {4, 14});
  sketch->CloseEdition();
  return QRVISpecObject_var(sketch.Get());
}

class SweptFlangeNeutralFibre : public testing::TestWithParam<DrawnBend> {};

}  // namespace

// The neutral fibre lies (1 - K) t inside the bend's outer face, K t outside its inner face: whichever
// skin the profile is drawn on, the plane of the neutral fibre is the same, 2 (1 - K) above the bottom
// skin. The parallels of the drawn bend are made towards the material, which the sheet's normal against
// the sketch plane's normal tells: a profile drawn on the inner face would otherwise take the wrong one.
// Before level 299 a K factor above one half took the fibre at K t from the outer face, 2 K high.
TEST_P(SweptFlangeNeutralFibre, LiesWhereTheDrawnBendTellsIt) {
  const DrawnBend c = GetParam();
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
  const QRVISmManageKFactor_var kFactor(feature.Get());
  ASSERT_EQ(kFactor->CreateKFactor(c.k == 0 ? 0.5 : c.k, QRVISpecObject_var(), QRVISpecObject_var()), S_OK);
  if (c.k == 0) {
    ASSERT_EQ(kFactor->SetStandardKFactor(true), S_OK);
  }
  const QRVISmFlange_var flange(feature.Get());
  flange->SetType(QRVSmUserFlange);
  flange->AddGuide(part.EdgeAt({100, 25, c.outer ? 0.0 : 2.0}));
  flange->SetProfile(DrawnOnTheSkin(part, c.outer));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 + 50 * Pi * (36 - 16) / 4 + 10 * 2 * 50);

  OpenFlatBuild build;
  build.Open(feature);
  build._SheetMetalLevel = c.level;
  EXPECT_EQ(build.CreateShapeForCurvedFlange(), S_OK);
  const double k = build._KFactor;
  if (c.k != 0) {
    ASSERT_EQ(k, c.k);
  }
  const double height = c.oneMinusKFromTheOuterFace ? 2 * (1 - k) : 2 * k;
  EXPECT_NEAR(std::abs(build._NeutralOffset), std::abs(height - (c.outer ? 0 : 2)), 1e-12);
  EXPECT_NEAR(std::abs(build._NeutralPlane.GetNormal().GetZ()), 1, 1e-9);
  EXPECT_NEAR((build._NeutralPlane.GetOrigin() - QRVMathPoint(0, 0, 0)) * QRVMathVector(0, 0, 1), height,
              1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, SweptFlangeNeutralFibre,
                         testing::Values(DrawnBend{"OuterStandard", true, 0, 400, true},
                                         DrawnBend{"InnerStandard", false, 0, 400, true},
                                         DrawnBend{"OuterHalf", true, 0.5, 400, true},
                                         DrawnBend{"InnerHalf", false, 0.5, 400, true},
                                         DrawnBend{"OuterAboveHalf", true, 0.7, 299, true},
                                         DrawnBend{"InnerAboveHalf", false, 0.7, 299, true},
                                         DrawnBend{"OuterAboveHalfBefore299", true, 0.7, 298, false},
                                         DrawnBend{"InnerAboveHalfBefore299", false, 0.7, 298, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The axis of the hole in a view, the one it was made in or the other.
void ExpectAxis(const QRVISpecObject_var& hole, bool creation, const QRVMathPoint& point,
                const QRVMathVector& direction) {
  const QRVIStmHole_var process(hole.Get());
  ASSERT_TRUE(process);
  QRVMathPoint at;
  QRVMathDirection along(1, 0, 0);
  ASSERT_EQ(
      creation ? process->GetPositionInCreationView(at, along) : process->GetPositionInDualView(at, along),
      S_OK);
  EXPECT_LT(at.DistanceTo(point), 1e-6) << at.GetX() << " " << at.GetY() << " " << at.GetZ();
  EXPECT_LT((QRVMathVector(along) - direction).Norm(), 1e-9)
      << along.GetX() << " " << along.GetY() << " " << along.GetZ();
}

class HoleInTheCurvedLeg : public testing::TestWithParam<const char*> {};

}  // namespace

// On the arc of the quarter disc, a point d up the folded leg, on its outer cylinder of radius 56, lies
// flat at the radius 50 + B + d on the same half-line from the disc's axis. Flat, the leg is stretched
// along the arc, so a hole drilled in the folded leg is no circle there, and a hole drilled flat is none
// in the folded leg.
TEST_P(HoleInTheCurvedLeg, LiesOnTheSameRadiusInTheOtherView) {
  const bool flat = std::string(GetParam()) == QRVFlatView;
  constexpr double d = 5, radius = 2, r = 50 + B + d;
  const double c = std::sqrt(0.5);
  SheetPart disc = QuarterDisc();
  ASSERT_EQ(disc.Update(), "");
  const QRVISpecObject_var flange = disc.Flange({.edge = {50 * c, 50 * c, 0}});
  ASSERT_EQ(disc.Update(), "");
  QRVFace* leg = disc.FaceAt(QRVFoldedView, {56 * c, 56 * c, 6 + d});
  if (flat) {
    // The flat face of the folded leg's outer face.
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(leg, QRVStorage(flange, QRVFoldedView, "result"),
                                           QRVStorage(flange, QRVFlatView, "result"), twins);
    ASSERT_EQ(twins.Size(), 1);
    AddHole(disc, QRVFlatView, static_cast<QRVFace*>(twins[1]), {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
            {r * c, r * c}, radius);
  } else {
    AddHole(disc, QRVFoldedView, leg, {56 * c, 56 * c, 0}, {-c, c, 0}, {0, 0, 1}, {0, 6 + d}, radius);
  }
  ASSERT_EQ(disc.Update(), "");
  ExpectSoundSheet(disc);
  if (flat) {
    const double outer = 50 + B + 10;
    EXPECT_VOLUME(disc.Flat(), 2500 * Pi / 2 + Pi / 2 * (outer * outer - 2500) - Pi * radius * radius * 2);
  }
  ExpectAxis(disc.Last(), flat, {r * c, r * c, 0}, {0, 0, 1});
  ExpectAxis(disc.Last(), !flat, {56 * c, 56 * c, 6 + d}, {-c, -c, 0});
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherView, HoleInTheCurvedLeg, testing::Values(QRVFlatView, QRVFoldedView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

// With K = 1 the neutral fibre is the outer skin itself: the shells are unfolded as they are, and the
// folded view's flange keeps its links to the folded skin.
TEST(CurvedFlangeFlat, OnTheOuterSkinTheShellsAreUnfoldedAsTheyAre) {
  SheetPart disc = QuarterDisc();
  ASSERT_EQ(disc.Update(), "");
  const QRVISpecObject_var feature = disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}});
  const QRVISmManageKFactor_var kFactor(feature.Get());
  ASSERT_TRUE(kFactor);
  ASSERT_EQ(kFactor->DeactivateStandardKFactor(), S_OK);
  ASSERT_EQ(kFactor->SetKFactor(1), S_OK);
  ASSERT_EQ(disc.Update(), "");
  OpenFlatBuild build;
  build.Open(feature);
  EXPECT_EQ(build.CreateShapeForCurvedFlange(), S_OK);
  ASSERT_EQ(build._KFactor, 1);
  EXPECT_EQ(build._NeutralOffset, 0);
  ASSERT_FALSE(build._ConnectionEdges.IsEmpty());
  ExpectHeldOnTheRim(build);
  for (QRVCell* edge : build._ConnectionEdges) {
    QRVListPtrQRVFace faces;
    QRVSmLyingCell(build._FoldedSkin.Get(), edge).GetFacesLyingOn(faces);
    EXPECT_FALSE(faces.IsEmpty()) << "the folded flange still lies on the folded skin";
  }
}

// Only the border edges that lie on the folded skin hold the flange to the sheet: the same shells moved
// off the sheet meet it nowhere, and the road cannot start.
TEST(CurvedFlangeFlat, ShellsThatTouchTheSheetNowhereHaveNoConnection) {
  SheetPart disc = QuarterDisc();
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(FlangeTheArc(disc, feature));
  OpenFlatBuild build;
  build.Open(feature);
  ASSERT_EQ(build.CreateExtract(0), S_OK);
  QRVBody_var shells(build._Factory->CreateBody());
  for (QRVDomain* domain : build._FoldedFlangeBody->GetDomains())
    if (dynamic_cast<QRVShell*>(domain)) shells->AddDomain(*domain);
  QRVBody_var moved;
  ASSERT_EQ(build.OffSetBody(1, shells, moved), S_OK);
  ASSERT_TRUE(moved);
  for (const auto& [body, connected] : {std::pair{shells, true}, std::pair{moved, false}}) {
    SCOPED_TRACE(connected ? "on the sheet" : "moved off it");
    build._FoldedShapeShells = body;
    for (auto* list : {&build._ConnectionEdges, &build._FoldedConnectionFaces, &build._FlatConnectionFaces,
                       &build._ShapeConnectionFaces})
      list->RemoveAll();
    EXPECT_EQ(SUCCEEDED(build.CreateConnectionData()), connected);
    EXPECT_EQ(build._ConnectionEdges.IsEmpty(), !connected);
  }
  build._FoldedShapeShells = QRVBody_var();
  build._Factory->Remove(shells.Get());
  build._Factory->Remove(moved.Get());
}

namespace {

// What the flat view of a part shows, to compare two roads.
struct FlatSummary {
  double volume = 0;
  QRVMathBox box;
  int faces = 0;
};

FlatSummary Summary(const QRVBody* flat) {
  FlatSummary summary;
  if (!flat) return summary;
  summary.volume = QRVBodyVolume(*flat);
  summary.box = flat->GetBoundingBox();
  summary.faces = flat->GetAllCells(2).Size();
  return summary;
}

struct PlateRoad {
  const char* name;
  double thickness, folded, flat, length;
};
QRV_PARAM_PRINTER(PlateRoad)

class UnfoldedOnThePlate : public testing::TestWithParam<PlateRoad> {
 protected:
  // The default flange on the edge x = 100, the sheet then made as thick as the case says.
  static void Build(SheetPart& part, double thickness) {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({}));
    ASSERT_EQ(part.Update(), "");
    if (thickness != 2) {
      part.WithThickness(thickness);
      ASSERT_EQ(part.Update(), "");
    }
  }
};

}  // namespace

// On a straight edge the folded shells unfold exactly about the plate's edge: the flat flange is the
// sweep road's, (R + K t) pi / 2 + 10 long, K following the thickness.
TEST_P(UnfoldedOnThePlate, GivesTheSweepRoadsFlat) {
  const PlateRoad c = GetParam();
  SheetPart swept = Plate({100, 50, 2});
  ASSERT_NO_FATAL_FAILURE(Build(swept, c.thickness));
  const FlatSummary expected = Summary(swept.Flat());

  const Switch road("QRVZLPFFSUnfoldForAllFlange");
  SheetPart part = Plate({100, 50, 2});
  ASSERT_NO_FATAL_FAILURE(Build(part, c.thickness));
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), c.folded);
  EXPECT_VOLUME(part.Flat(), c.flat);
  const FlatSummary flat = Summary(part.Flat());
  EXPECT_NEAR(flat.box.GetHigh().GetX() - flat.box.GetLow().GetX(), c.length, 1e-6);
  EXPECT_NEAR(flat.volume, expected.volume, 1e-6);
  EXPECT_LT(flat.box.GetLow().DistanceTo(expected.box.GetLow()), 1e-6);
  EXPECT_LT(flat.box.GetHigh().DistanceTo(expected.box.GetHigh()), 1e-6);
  EXPECT_EQ(flat.faces, expected.faces);
}

INSTANTIATE_TEST_SUITE_P(Thicknesses, UnfoldedOnThePlate,
                         testing::Values(PlateRoad{"Two", 2, 11785.398, 11754.144, 117.541440},
                                         PlateRoad{"Three", 3, 17795.907, 17694.467, 117.963115}),
                         [](const auto& info) { return std::string(info.param.name); });

// The maps of the unfold carry the flat view's hole into the folded leg: d up the flat leg from the end
// of the bend is d up the folded leg from the end of the bend, 6 + d high.
TEST(UnfoldedOnThePlate, AHoleDrawnFlatGoesUpTheFoldedLeg) {
  const Switch road("QRVZLPFFSUnfoldForAllFlange");
  constexpr double d = 5, radius = 3;
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({}));
  ASSERT_EQ(part.Update(), "");
  AddHole(part, QRVFlatView, part.FaceAt(QRVFlatView, {100 + B + d, 25, 0}), {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
          {100 + B + d, 25}, radius);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double hole = Pi * radius * radius * 2;
  ASSERT_NEAR(hole, 56.549, 1e-3);
  EXPECT_VOLUME(part.Folded(), 11785.398 - hole);
  EXPECT_VOLUME(part.Flat(), 11754.144 - hole);
  ASSERT_TRUE(part.Folded() && part.Flat());
  EXPECT_LT(HoleCentre(part.Folded(), radius).DistanceTo({105, 25, 6 + d}), 1e-6);
  EXPECT_LT(HoleCentre(part.Flat(), radius).DistanceTo({100 + B + d, 25, 1}), 1e-6);
}

// Between two limits on the plate's edge the flange is 30 wide; trimmed into the sheet, its folded shape
// carries the two closing wires that cut the plate back by R + t between the limits, and the unfold road
// cuts the flat sheet along them as the sweep road does.
TEST(UnfoldedOnThePlate, BetweenLimitsGivesTheSweepRoadsFlat) {
  for (const int trim : {0, 1}) {
    SCOPED_TRACE(trim);
    const auto build = [trim](SheetPart& part) {
      part.WithRadius(4);
      ASSERT_EQ(part.Update(), "");
      const QRVISpecObject_var feature = part.Flange({});
      const QRVISmPredefinedFlange_var flange(feature.Get());
      ASSERT_TRUE(flange);
      const QRVIJWDFactory_var points(part.Host().Container());
      flange->SetLimit1(points->CreatePoint({100, 10, 0}));
      flange->SetLimit2(points->CreatePoint({100, 40, 0}));
      flange->SetTrimType(trim);
      ASSERT_EQ(part.Update(), "");
    };
    SheetPart swept = Plate({100, 50, 2});
    ASSERT_NO_FATAL_FAILURE(build(swept));
    const FlatSummary expected = Summary(swept.Flat());

    const Switch road("QRVZLPFFSUnfoldForAllFlange");
    SheetPart part = Plate({100, 50, 2});
    ASSERT_NO_FATAL_FAILURE(build(part));
    ExpectSoundSheet(part);
    const double cut = trim * 6 * 2 * 30;
    EXPECT_VOLUME(part.Folded(), 100 * 50 * 2 - cut + 30 * Pi * (36 - 16) / 4 + 10 * 2 * 30);
    EXPECT_VOLUME(part.Flat(), 100 * 50 * 2 - cut + (B + 10) * 2 * 30);
    const FlatSummary flat = Summary(part.Flat());
    EXPECT_NEAR(flat.volume, expected.volume, 1e-6);
    EXPECT_LT(flat.box.GetLow().DistanceTo(expected.box.GetLow()), 1e-6);
    EXPECT_LT(flat.box.GetHigh().DistanceTo(expected.box.GetHigh()), 1e-6);
    EXPECT_EQ(flat.faces, expected.faces);

    OpenFlatBuild open;
    open.Open(part.Last());
    EXPECT_EQ(open.CreateShapeForCurvedFlange(), S_OK);
    EXPECT_EQ(open._FoldedShapeWires->GetDomainCount() > 0, trim == 1) << "closing wires";
  }
}

namespace {

// The total length of the edges of the body that lie on the circle of the radius about the z axis, in
// the plane z = height.
double LengthOnCircle(const QRVBody* body, double radius, double height) {
  double length = 0;
  for (QRVCell* cell : body->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    bool on = true;
    for (const QRVMathPoint& p :
         {edge->GetPointAt(QRVEdge::Start), edge->GetOwnPoint(), edge->GetPointAt(QRVEdge::End)})
      on = on && std::abs(std::hypot(p.GetX(), p.GetY()) - radius) < 1e-6 &&
           std::abs(p.GetZ() - height) < 1e-6;
    if (on) length += edge->GetLength();
  }
  return length;
}

}  // namespace

// On the arc the folded leg is a cylinder and the bend a torus: no shell of them lies flat without
// stretching. Unfolded by least squares about the disc's rim, the flange keeps its inner edge on the rim
// and its area between that of the folded neutral shell and that of the sweep road's radial ring, near
// neither.
TEST(CurvedFlangeUnfolded, OnTheArcOfAQuarterDiscLiesBetweenItsFoldedAndRadialAreas) {
  const double quarter = 2500 * Pi / 4 * 2;
  // The folded neutral shell, by Pappus: the quarter torus of minor radius 4 + 2 K (B = (4 + 2 K) pi / 2
  // long) about the circle of radius 50, whose quarter arc has its centroid at 50 + 2 (4 + 2 K) / pi,
  // and the cylinder of radius 56 - 2 (1 - K), 10 high.
  const double minor = B / (Pi / 2), centroid = 50 + 2 * minor / Pi;
  const double neutralArea = Pi / 2 * B * centroid + Pi / 2 * (54 + minor - 4) * 10;
  ASSERT_NEAR(2 * neutralArea, 2978.645, 1e-3);
  const double ring = Pi / 4 * ((60 + B) * (60 + B) - 2500) * 2;
  ASSERT_NEAR(ring, 3238.740, 1e-3);

  const Switch road("QRVZLPFFSUnfoldForCurvedFlange");
  SheetPart disc = QuarterDisc();
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(FlangeTheArc(disc, feature));
  ExpectSoundSheet(disc);
  EXPECT_VOLUME(disc.Folded(), quarter + 3041.164);
  ASSERT_NE(disc.Flat(), nullptr);
  EXPECT_EQ(disc.Flat()->GetDomainCount(), 1) << "one lump with the disc";
  EXPECT_NEAR(LengthOnCircle(disc.Flat(), 50, 0), 25 * Pi, 1e-6) << "the inner edge on the disc's rim";
  const double gain = QRVBodyVolume(*disc.Flat()) - quarter;
  EXPECT_GT(gain, 2978.645 * 1.01);
  EXPECT_LT(gain, 3238.740 * 0.99);
}

namespace {

// The half disc of radius 50 above the x axis, 2 thick, with the default flange on its arc.
SheetPart HalfDiscWithItsFlange() {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({-50, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
  });
  disc.WithRadius(4);
  return disc;
}

// The variable set in the environment for the life of the object.
class Environment {
 public:
  Environment(const char* name, const char* value) : _name(name) { ::setenv(name, value, 1); }
  ~Environment() { ::unsetenv(_name); }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* _name;
};

}  // namespace

// The flange on the arc of a half disc turns half a circle. Asked for by the environment, its flat
// pattern comes from the unfold: one lump with the disc, the flange's inner edge on the rim, and less
// stretched than the sweep road's radial half ring, 7853.982 + pi ((60 + B)^2 - 50^2) in all.
TEST(CurvedFlangeUnfolded, OnTheArcOfAHalfDiscWhenTheEnvironmentAsks) {
  const double half = 2500 * Pi / 2 * 2, ring = Pi / 2 * ((60 + B) * (60 + B) - 2500) * 2;
  ASSERT_NEAR(half + ring, 14331.463, 1e-3);
  const Environment road("QRVZLPFFSUnfoldForCurvedFlange", "1");
  SheetPart disc = HalfDiscWithItsFlange();
  ASSERT_EQ(disc.Update(), "");
  ASSERT_TRUE(disc.Flange({.edge = {0, 50, 0}}));
  ASSERT_EQ(disc.Update(), "");
  ExpectSoundSheet(disc);
  EXPECT_VOLUME(disc.Folded(), 13936.309);
  ASSERT_NE(disc.Flat(), nullptr);
  EXPECT_EQ(disc.Flat()->GetDomainCount(), 1);
  EXPECT_NEAR(LengthOnCircle(disc.Flat(), 50, 0), 50 * Pi, 1e-6);
  const double gain = QRVBodyVolume(*disc.Flat()) - half;
  EXPECT_GT(gain, 2 * 2978.645 * 1.01);
  EXPECT_LT(gain, ring * 0.99);
}

// The road stays closed unless a switch opens it: the arc's flange is the sweep road's radial ring.
TEST(CurvedFlangeUnfolded, TheSwitchesAreOffByDefault) {
  for (const char* name : {"QRVZLPFFSUnfoldForCurvedFlange", "QRVZLPFFSUnfoldForAllFlange"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(QRVSheetMetal::IsActive(name));
    EXPECT_EQ(QRVGetEnv(name), nullptr);
  }
  SheetPart disc = QuarterDisc();
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(FlangeTheArc(disc, feature));
  EXPECT_VOLUME(disc.Flat(), 2500 * Pi / 4 * 2 + 3238.740);

  SheetPart half = HalfDiscWithItsFlange();
  ASSERT_EQ(half.Update(), "");
  ASSERT_TRUE(half.Flange({.edge = {0, 50, 0}}));
  ASSERT_EQ(half.Update(), "");
  EXPECT_VOLUME(half.Flat(), 14331.463);
}

// A square of 50 whose corner at the origin is cut away by a concave arc of radius 20, with the default
// flange on that arc: flat, its leg would have to go in towards the arc's axis, from the radius 20 - B to
// 20 - B - 10, in about half the area it has folded, and the least-squares flattening turns part of it
// over. The update fails with the flattening's own reason, not with a missing body or input.
TEST(CurvedFlangeUnfolded, AFlatteningThatTurnsFacesOverFailsWithItsOwnReason) {
  const Switch road("QRVZLPFFSUnfoldForCurvedFlange");
  SheetPart plate(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({20, 0}, {50, 0});
    draw.CreateLine({50, 0}, {50, 50});
    draw.CreateLine({50, 50}, {0, 50});
    draw.CreateLine({0, 50}, {0, 20});
    draw.CreateArc({0, 20}, {1, 0}, {20, 0});
  });
  plate.WithRadius(4);
  ASSERT_EQ(plate.Update(), "");
  const QRVISpecObject_var flange = plate.Flange({.edge = {20 * std::sqrt(0.5), 20 * std::sqrt(0.5), 0}});
  ASSERT_TRUE(flange);
  const std::string failure = plate.Host().Update();
  const std::string key = "TopOpInFreeFormFlattening_ERR_7661: ";
  EXPECT_EQ(failure.rfind(key, 0), 0u) << failure;
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(flange.Get())->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetNLSMessage().Std(), failure);
  EXPECT_EQ(QRVStoredBody(QRVStorage(flange, QRVFlatView, "result")), nullptr);
}
