// The maps that carry the faces of a flange between the views: a default flange (leg 10, 90 degrees) on
// the edge x = 100 of a plate 100 x 50 x 2 with inner radius 4. Its shape is the outer skin: a quarter
// cylinder of radius R + t about the line x = 100, z = R + t, then the leg in the plane x = 100 + R + t.
// The flat shape is the same skin developed on the neutral fibre, at radius R + K t.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "FlangeFixture.h"
#include "JournalCompaction.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVHashTable.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapOperator.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeFDBuildAdaptor.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVZLPTransformation.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double R = 4, T = 2, K = 0.4, Leg = 10;

// The build's state, opened to the test.
class OpenFlatBuild : public QRVSmFlangeFPBuildAdaptor {
 public:
  using QRVSmFlangeFPBuildAdaptor::_Configuration;
  using QRVSmFlangeFPBuildAdaptor::_CylindricalFaces;
  using QRVSmFlangeFPBuildAdaptor::_CylindricalTransformations;
  using QRVSmFlangeFPBuildAdaptor::_FaceImageTable;
  using QRVSmFlangeFPBuildAdaptor::_Factory;
  using QRVSmFlangeFPBuildAdaptor::_Flange;
  using QRVSmFlangeFPBuildAdaptor::_FlangeFaces;
  using QRVSmFlangeFPBuildAdaptor::_FlatFlangeShape;
  using QRVSmFlangeFPBuildAdaptor::_FlatGuideBody;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FlatInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FlatShapeEdges;
  using QRVSmFlangeFPBuildAdaptor::_FoldedFlangeBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedGuideBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputSpec;
  using QRVSmFlangeFPBuildAdaptor::_FoldedReferenceWire;
  using QRVSmFlangeFPBuildAdaptor::_FoldedShapeEdges;
  using QRVSmFlangeFPBuildAdaptor::_FoldedShapeSpec;
  using QRVSmFlangeFPBuildAdaptor::_KFactor;
  using QRVSmFlangeFPBuildAdaptor::_NullLengthFaces;
  using QRVSmFlangeFPBuildAdaptor::_Orientation;
  using QRVSmFlangeFPBuildAdaptor::_RelativeOrientation;
  using QRVSmFlangeFPBuildAdaptor::_RigidFaces;
  using QRVSmFlangeFPBuildAdaptor::_RigidTransformations;
  using QRVSmFlangeFPBuildAdaptor::_ShapeJournal;
  using QRVSmFlangeFPBuildAdaptor::_SheetMetalLevel;
  using QRVSmFlangeFPBuildAdaptor::_SurfacicFaces;
  using QRVSmFlangeFPBuildAdaptor::_SurfacicTransformations;
  using QRVSmFlangeFPBuildAdaptor::_Thickness;
  using QRVSmFlangeFPBuildAdaptor::_TopBottomInformation;
  using QRVSmFlangeFPBuildAdaptor::_TopData;
  using QRVSmFlangeFPBuildAdaptor::CreateShape;
  using QRVSmFlangeFPBuildAdaptor::FlatImage;

  QRVIMapTransformation* MapOf(const QRVListPtrQRVCell& faces, const QRVListPtrQRVIMapTransformation& maps,
                               const QRVCell* face) const {
    const int at = faces.Locate(const_cast<QRVCell*>(face));
    return at ? maps[at] : nullptr;
  }
};

QRVISpecObject_var ViewInput(const QRVISpecObject_var& feature, const char* view, bool shape) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  void* out = nullptr;
  const HRESULT got = shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                            : component->GetInput(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var spec;
  if (SUCCEEDED(got) && out) spec.Adopt(static_cast<QRVISpecObject*>(out));
  return spec;
}

class FlangeMaps : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, T});
  QRVISpecObject_var feature;
  std::unique_ptr<QRVKBWJournalList> journal, shapeJournal;
  OpenFlatBuild build;

  void SetUp() override {
    part.WithRadius(R).WithKFactor(K);
    ASSERT_EQ(part.Update(), "");
    ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
    const QRVISmFlange_var flange(feature.Get());
    flange->SetType(QRVSmUserFlange);
    ASSERT_EQ(
        QRVISmManageKFactor_var(feature.Get())->CreateKFactor(K, QRVISpecObject_var(), QRVISpecObject_var()),
        S_OK);
    flange->AddGuide(part.EdgeAt({100, 25, 0}));
    // The outer skin: by default a quarter arc of radius R + t turning up from the guide, then the leg.
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
    sketch->OpenEdition();
    Draw(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    flange->SetProfile(QRVISpecObject_var(sketch.Get()));
    ASSERT_EQ(part.Host().Update(), "");
  }

  // The profile in the plane y = 25, from the guide, with H = +x and V = +z.
  virtual void Draw(QRVI2DWFFactory& draw) {
    draw.CreateArc({0, 0}, {1, 0}, {R + T, R + T});
    draw.CreateLine({R + T, R + T}, {R + T, R + T + Leg});
  }

  // The build's state up to its flat shape, as its own build makes it.
  void BuildFlatShape() {
    build._Flange = feature;
    build._SheetMetalLevel = FlangeLevel(feature);
    build._FoldedInputSpec = ViewInput(feature, "MfDefault3DView", false);
    build._FlatInputSpec = ViewInput(feature, "MfUnfoldedView", false);
    build._FoldedShapeSpec = ViewInput(feature, "MfDefault3DView", true);
    QRVBendoraTools::GetBodyFromSpec(build._FoldedInputSpec, build._FoldedInputBody);
    QRVBendoraTools::GetBodyFromSpec(build._FlatInputSpec, build._FlatInputBody);
    QRVBendoraTools::GetBodyFromSpec(build._FoldedShapeSpec, build._FoldedFlangeBody);
    ASSERT_TRUE(build._FoldedInputBody && build._FlatInputBody && build._FoldedFlangeBody);
    build._Factory = QRVGeoFactory_var(build._FoldedFlangeBody->GetFactory());
    const QRVISmFlange_var flange(feature.Get());
    build._FoldedGuideBody = QRVBody_var(build._Factory->CreateBody());
    flange->BuildGuideBody(build._FoldedGuideBody);
    int store = 0;
    QRVBendoraTools::GetConfiguration(feature, build._Configuration, store);
    flange->GetThickness(build._Thickness);
    flange->GetTopBottomInformation(build._TopBottomInformation);
    flange->GetOrientation(build._Orientation);
    journal = std::make_unique<QRVKBWJournalList>(build._Configuration.Get());
    build._TopData = QRVTopData(build._Configuration.Get(), journal.get());
    ASSERT_EQ(build.CreateShape(), S_OK);
    ASSERT_TRUE(build._FlatFlangeShape);
  }

  QRVFace* Bend() const { return FaceOf(false); }
  QRVFace* LegFace() const { return FaceOf(true); }
  QRVFace* FaceOf(bool planar) const {
    for (QRVCell* face : build._FoldedFlangeBody->GetAllCells(2))
      if ((dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(face)->GetSurface()) != nullptr) == planar)
        return static_cast<QRVFace*>(face);
    return nullptr;
  }
  // The edges by which a shape leaves its sheet.
  static void AttachmentEdges(const QRVBody_var& shape, const QRVBody_var& sheet,
                              QRVListPtrQRVGeometry& edges) {
    for (QRVCell* edge : shape->GetAllCells(1))
      if (!edge->GetCarriers(sheet.Get()).IsEmpty()) edges.Append(edge);
  }

  // The cells of the two shapes paired in the order in which both are followed, in the face table and
  // the shape journal.
  void PairFaces() {
    QRVListPtrQRVGeometry folded, flat;
    QRVBendoraJournalTools::GetFollowedCells(build._FoldedFlangeBody.Get(), folded);
    QRVBendoraJournalTools::GetFollowedCells(build._FlatFlangeShape.Get(), flat);
    ASSERT_EQ(folded.Size(), flat.Size());
    build._FaceImageTable = std::make_shared<QRVKBWHashTableWithAssoc>(folded.Size());
    shapeJournal = std::make_unique<QRVKBWJournalList>(build._Configuration.Get());
    build._ShapeJournal = shapeJournal.get();
    for (int i = 1; i <= folded.Size(); ++i) {
      shapeJournal->Report(QRVKBWJournal::Modification, folded[i], flat[i]);
      if (auto* face = dynamic_cast<QRVFace*>(folded[i])) {
        build._FlangeFaces.Append(face);
        build._FaceImageTable->Insert(face, flat[i]);
      }
    }
  }
};

}  // namespace

// In the flat view the bend is the strip 100 <= x <= 100 + L, L = (R + K t) pi / 2, and the leg follows it.
const double L = (R + K * T) * Pi / 2;

QRVMathPoint Folded(QRVIMapTransformation* map, const QRVMathPoint& flat) {
  return QRVIMapAnalytic_var(map)->TransformPoint(flat, UnfoldToFold);
}

QRVMathPoint Flat(QRVIMapTransformation* map, const QRVMathPoint& folded) {
  return QRVIMapAnalytic_var(map)->TransformPoint(folded, FoldToUnfold);
}

#define EXPECT_POINT(actual, x, y, z)                                                                    \
  do {                                                                                                   \
    const QRVMathPoint p_ = (actual);                                                                    \
    EXPECT_LT(p_.DistanceTo(QRVMathPoint(x, y, z)), 1e-6)                                                \
        << "(" << p_.GetX() << ", " << p_.GetY() << ", " << p_.GetZ() << ") for (" << (x) << ", " << (y) \
        << ", " << (z) << ")";                                                                           \
  } while (0)

using Methodology = HRESULT (QRVSmFlangeFPBuildAdaptor::*)(QRVTopData*);
std::string QRVParamText(Methodology walk) {
  return walk == &QRVSmFlangeFPBuildAdaptor::CreateTransformation ? "CreateTransformation"
                                                                  : "CreateTransformationOldMethodology";
}
void PrintTo(Methodology walk, std::ostream* out) { *out << QRVParamText(walk); }

class FlangeMapsByMethodology : public FlangeMaps, public testing::WithParamInterface<Methodology> {};

// The bend is unrolled about its own axis from the plate's edge, and the leg leaves it where the bend
// ends: both skins of both faces land on the flat pattern, and back.
TEST_P(FlangeMapsByMethodology, UnrollTheBendAndCarryTheLegRigidlyBeyondIt) {
  BuildFlatShape();
  PairFaces();
  ASSERT_EQ((build.*GetParam())(&build._TopData), S_OK);

  ASSERT_EQ(build._CylindricalFaces.Size(), 1);
  ASSERT_EQ(build._RigidFaces.Size(), 1);
  EXPECT_EQ(build._CylindricalFaces[1], Bend());
  EXPECT_EQ(build._RigidFaces[1], LegFace());
  QRVIMapTransformation* bend = build._CylindricalTransformations[1];
  QRVIMapTransformation* leg = build._RigidTransformations[1];
  ASSERT_TRUE(QRVIMapCylindric_var(bend));
  ASSERT_TRUE(QRVIMapRigid_var(leg));

  const QRVIMapCylindric_var cylinder(bend);
  EXPECT_NEAR(cylinder->GetAngle(), Pi / 2, 1e-9);
  EXPECT_NEAR(cylinder->GetFlatLength(), L, 1e-6);
  const QRVMathAxis frame = cylinder->GetFrame();
  EXPECT_NEAR(frame.GetOrigin().GetX(), 100, 1e-9);
  EXPECT_NEAR(frame.GetOrigin().GetZ(), R + T, 1e-9);
  EXPECT_LT((QRVMathVector(frame.GetFirstDirection()) - QRVMathVector(0, 0, -1)).Norm(), 1e-9)
      << "from the axis to the line where the bend leaves the plate";

  const double c = std::cos(Pi / 4), s = std::sin(Pi / 4);
  for (const double radius : {R + T, R}) {
    const double height = R + T - radius;
    EXPECT_POINT(Flat(bend, {100 + radius * s, 25, R + T - radius * c}), 100 + L / 2, 25, height);
    EXPECT_POINT(Folded(leg, {100 + L + Leg, 25, height}), 100 + radius, 25, R + T + Leg);
    EXPECT_POINT(Flat(leg, {100 + radius, 30, R + T + 2}), 100 + L + 2, 30, height);
  }
  // The far edge of the flat leg goes to the tip of the folded one.
  EXPECT_POINT(Folded(leg, {117.539822, 25, 0}), 106, 25, 16);

  for (auto [face, map] : {std::pair{Bend(), bend}, std::pair{LegFace(), leg}}) {
    const QRVList<QRVCell*> attached = map->GetAttachedCells();
    EXPECT_TRUE(attached.Contains(build.FlatImage(face))) << "each map sits on the flat image of its face";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, FlangeMapsByMethodology,
                         testing::Values(&QRVSmFlangeFPBuildAdaptor::CreateTransformationOldMethodology,
                                         &QRVSmFlangeFPBuildAdaptor::CreateTransformation),
                         QRVParamName());

// The quarter bend drawn as two arcs on one axis, the first of the given angle: two bend faces, which
// share one map when they are as long flat, and otherwise the second is placed by the motion that the
// first one's map induces on their common line. Either way each point keeps its place on the strip.
class SplitBend : public FlangeMaps, public testing::WithParamInterface<double> {
 protected:
  void Draw(QRVI2DWFFactory& draw) override {
    const double a = GetParam();
    const QRVMathPoint2D split(std::sin(a) * (R + T), (R + T) * (1 - std::cos(a)));
    draw.CreateArc({0, 0}, {1, 0}, split);
    draw.CreateArc(split, {std::cos(a), std::sin(a)}, {R + T, R + T});
    draw.CreateLine({R + T, R + T}, {R + T, R + T + Leg});
  }
};

TEST_P(SplitBend, UnrollsBothBendFacesOntoOneStrip) {
  const double split = GetParam();
  BuildFlatShape();
  PairFaces();
  ASSERT_EQ(build.CreateTransformationOldMethodology(&build._TopData), S_OK);
  ASSERT_EQ(build._CylindricalFaces.Size(), 2);
  ASSERT_EQ(build._RigidFaces.Size(), 1);
  const bool shared = build._CylindricalTransformations[1] == build._CylindricalTransformations[2];
  EXPECT_EQ(shared, std::abs(split - Pi / 4) < 1e-9) << "as long flat, the two bends are one";

  const double neutral = R + K * T;
  for (const double phi : {split / 2, (split + Pi / 2) / 2}) {
    const QRVMathPoint folded(100 + (R + T) * std::sin(phi), 25, R + T - (R + T) * std::cos(phi));
    QRVCell* face = build._CylindricalFaces[phi < split ? 1 : 2];
    if (std::abs(face->GetOwnPoint().GetZ() - folded.GetZ()) > std::abs(folded.GetZ() - (R + T) / 2))
      face = build._CylindricalFaces[phi < split ? 2 : 1];
    QRVIMapTransformation* map =
        build.MapOf(build._CylindricalFaces, build._CylindricalTransformations, face);
    EXPECT_POINT(Flat(map, folded), 100 + neutral * phi, 25, 0);
  }
  EXPECT_POINT(Folded(build._RigidTransformations[1], {100 + L + Leg, 25, 0}), 100 + R + T, 25, R + T + Leg);
}

INSTANTIATE_TEST_SUITE_P(Angles, SplitBend, testing::Values(Pi / 4, Pi / 6), [](const auto& info) {
  return "PiOver" + std::to_string(std::lround(Pi / info.param));
});

// A half turn, whose two ends lie on one diameter: the frame takes its second direction from a point
// inside the arc, and the leg comes back over the plate.
class HalfTurn : public FlangeMaps {
 protected:
  void Draw(QRVI2DWFFactory& draw) override {
    draw.CreateArc({0, 0}, {1, 0}, {0, 2 * (R + T)});
    draw.CreateLine({0, 2 * (R + T)}, {-Leg, 2 * (R + T)});
  }
};

TEST_F(HalfTurn, UnrollsTheWholeTurn) {
  BuildFlatShape();
  PairFaces();
  ASSERT_EQ(build.CreateTransformationOldMethodology(&build._TopData), S_OK);
  ASSERT_EQ(build._CylindricalFaces.Size(), 1);
  ASSERT_EQ(build._RigidFaces.Size(), 1);
  QRVIMapTransformation* bend = build._CylindricalTransformations[1];
  EXPECT_DOUBLE_EQ(QRVIMapCylindric_var(bend)->GetAngle(), Pi);
  const double neutral = R + K * T;
  for (const double phi : {Pi / 4, Pi / 2, 3 * Pi / 4})
    EXPECT_POINT(Flat(bend, {100 + (R + T) * std::sin(phi), 25, R + T - (R + T) * std::cos(phi)}),
                 100 + neutral * phi, 25, 0);
  EXPECT_POINT(Flat(build._RigidTransformations[1], {100 - Leg, 25, 2 * (R + T)}), 100 + neutral * Pi + Leg,
               25, 0);
}

// Two opposite bends: up from the plate on the outer skin, then back towards +x with the drawn skin on
// the inside, about the line x = 110, z = 16. Each develops on its own neutral fibre, R + K t from its
// inner skin, and the second bend and the last leg are placed by the maps before them.
class OppositeBends : public FlangeMaps {
 protected:
  void Draw(QRVI2DWFFactory& draw) override {
    draw.CreateArc({0, 0}, {1, 0}, {R + T, R + T});
    draw.CreateLine({R + T, R + T}, {R + T, R + T + Leg});
    draw.CreateArc({R + T, R + T + Leg}, {0, 1}, {R + T + R, R + T + Leg + R});
    draw.CreateLine({R + T + R, R + T + Leg + R}, {R + T + R + 8, R + T + Leg + R});
  }
};

TEST_F(OppositeBends, ChainTheirMapsAlongTheDevelopedProfile) {
  BuildFlatShape();
  PairFaces();
  ASSERT_EQ(build.CreateTransformationOldMethodology(&build._TopData), S_OK);
  ASSERT_EQ(build._CylindricalFaces.Size(), 2);
  ASSERT_EQ(build._RigidFaces.Size(), 2);
  // The drawn skin lies on the flat plate; the second bend's axis is x = 110, z = 16.
  const double c = std::cos(Pi / 4), s = std::sin(Pi / 4);
  const QRVMathPoint second(100 + R + T + R - R * c, 25, R + T + Leg + R * s);
  QRVCell* face = build._CylindricalFaces[1]->GetOwnPoint().GetZ() > R + T ? build._CylindricalFaces[1]
                                                                           : build._CylindricalFaces[2];
  QRVIMapTransformation* bend = build.MapOf(build._CylindricalFaces, build._CylindricalTransformations, face);
  EXPECT_POINT(Flat(bend, second), 100 + L + Leg + L / 2, 25, 0);
  QRVIMapTransformation* last = nullptr;
  for (int i = 1; i <= build._RigidFaces.Size(); ++i)
    if (build._RigidFaces[i]->GetOwnPoint().GetZ() > R + T + Leg) last = build._RigidTransformations[i];
  ASSERT_TRUE(last);
  EXPECT_POINT(Folded(last, {100 + L + Leg + L + 8, 25, 0}), 100 + R + T + R + 8, 25, R + T + Leg + R);
  // The material lies outside the drawn skin of the second bend, so the other skin is above the last leg.
  EXPECT_POINT(Folded(last, {100 + L + Leg + L + 8, 25, T}), 100 + R + T + R + 8, 25, R + T + Leg + R + T);
}

// A reference face whose foreign map gives no motion on the common edge (it maps nothing, and the flat
// images of the two faces around the edge have no single common edge) leaves the face without a map,
// rather than with one placed at the identity.
// The journal of a flange's shape, fed piece by piece to a journal compacted after each piece, compacts
// exactly as it does at once.
TEST_F(FlangeMaps, ItsShapeJournalCompactsStepByStepAsAtOnce) {
  BuildFlatShape();
  int orders = 0;
  QRVKBWJournalTree::ForEachLiveItem(*journal, [&](QRVKBWJournalItem&) { ++orders; });
  ASSERT_GT(orders, 2);
  for (const int pieces : {2, 3, orders})
    journal_compaction::ExpectStepwiseCompactionAsAWhole(*journal, pieces);
}

TEST_F(FlangeMaps, RecordNoMapWhenTheReferenceMotionCannotBeMeasured) {
  BuildFlatShape();
  PairFaces();
  QRVFace *bend = Bend(), *leg = LegFace();
  QRVEdge* common = static_cast<QRVEdge*>(QRVCell::GetCommonCells(bend, leg, 1)[1]);
  build._FaceImageTable->Remove(bend);
  build._FaceImageTable->Insert(bend, build.FlatImage(leg));

  struct Case {
    const char* what;
    HRESULT (QRVSmFlangeFPBuildAdaptor::*compute)(QRVCell*, QRVCell*, QRVCell*);
    QRVFace *face, *reference;
    const QRVListPtrQRVCell& recorded;
  };
  for (const Case& c :
       {Case{"rigid", &QRVSmFlangeFPBuildAdaptor::ComputeRigidTransfo, leg, bend, build._RigidFaces},
        Case{"cylindrical", &QRVSmFlangeFPBuildAdaptor::ComputeCylindricTransfo, bend, leg,
             build._CylindricalFaces}}) {
    const QRVIMapForeign_var foreign = QRVCreateMapContainer(build._Factory.Get())
                                           ->CreateForeignMap(new QRVSmMapFlangeData(build._Factory.Get()));
    foreign->AddRef();
    build._SurfacicFaces.Append(c.reference);
    build._SurfacicTransformations.Append(foreign.Get());
    EXPECT_EQ((build.*c.compute)(c.face, common, c.reference), E_FAIL) << c.what;
    EXPECT_TRUE(c.recorded.IsEmpty()) << c.what;
  }
  EXPECT_TRUE(build._NullLengthFaces.IsEmpty());
}

// A point of the body in the other view, through the map alone, laid on the target.
QRVMathPoint Carried(QRVIMapTransformation* map, QRVGeoFactory* factory, const QRVMathPoint& point,
                     QRVMapTransformationMode mode, QRVBody* target,
                     QRVSoftwareConfiguration* configuration) {
  QRVBody* body = factory->CreateBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*body->CreateVertex(point));
  body->AddDomain(*domain);
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  const auto op = QRVCreateMapOperator(factory, &topData, body);
  op->SetObjectTransformation(body, map);
  op->SetApplyMode(mode);
  op->SetTargetOfPoseSur(target, 1);
  EXPECT_EQ(op->Run(), 0);
  QRVBody* image = op->GetResult();
  if (!image || image->GetAllCells(0).IsEmpty()) {
    ADD_FAILURE() << "no image";
    return {};
  }
  return image->GetAllCells(0)[1]->GetOwnPoint();
}

class FlangeSurfacicMaps : public FlangeMaps {
 protected:
  void SetUp() override {
    FlangeMaps::SetUp();
    BuildFlatShape();
    PairFaces();
    AttachmentEdges(build._FoldedFlangeBody, build._FoldedInputBody, build._FoldedShapeEdges);
    AttachmentEdges(build._FlatFlangeShape, build._FlatInputBody, build._FlatShapeEdges);
  }
  QRVSmMapFlangeData* DataOf(QRVIMapTransformation* map) const {
    const QRVIMapForeign_var foreign(map);
    return foreign ? dynamic_cast<QRVSmMapFlangeData*>(foreign->GetForeignData()) : nullptr;
  }
  QRVMathPoint Carry(QRVIMapTransformation* map, const QRVMathPoint& point, QRVMapTransformationMode mode) {
    QRVBody* target = mode == FoldToUnfold ? build._FlatFlangeShape.Get() : build._FoldedFlangeBody.Get();
    return Carried(map, build._Factory.Get(), point, mode, target, build._Configuration.Get());
  }
};

// The bend taken as a face of its own: its data lie on the neutral fibre, R + K t from the axis and (1 - K) t
// above the flat skin, and start on the images there of the edge the bend leaves the plate by.
TEST_F(FlangeSurfacicMaps, DescribeOneFaceOnTheNeutralFibre) {
  int kind = 2;
  ASSERT_EQ(build.ComputeSurfacicTransfo(QRVFace_var(Bend()), kind, nullptr, nullptr), S_OK);
  ASSERT_EQ(build._SurfacicFaces.Size(), 1);
  EXPECT_EQ(build._SurfacicFaces[1], Bend());
  QRVIMapTransformation* map = build._SurfacicTransformations[1];
  QRVSmMapFlangeData* data = DataOf(map);
  ASSERT_TRUE(data);

  QRVBody *foldedSurface = nullptr, *flatSurface = nullptr, *foldedCurve = nullptr, *flatCurve = nullptr;
  data->GetRefSurfaces(foldedSurface, flatSurface);
  data->GetRefCurves(foldedCurve, flatCurve);
  ASSERT_TRUE(foldedSurface && flatSurface && foldedCurve && flatCurve);
  ASSERT_EQ(foldedSurface->GetAllCells(2).Size(), 1);
  const auto* cylinder =
      dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(foldedSurface->GetAllCells(2)[1])->GetSurface());
  ASSERT_TRUE(cylinder);
  EXPECT_NEAR(cylinder->GetRadius(), R + K * T, 1e-9);
  ASSERT_EQ(flatSurface->GetAllCells(2).Size(), 1);
  EXPECT_NEAR(flatSurface->GetAllCells(2)[1]->GetOwnPoint().GetZ(), (1 - K) * T, 1e-9);
  for (QRVBody* curve : {foldedCurve, flatCurve}) {
    ASSERT_EQ(curve->GetAllCells(1).Size(), 1);
    const QRVMathPoint middle = curve->GetAllCells(1)[1]->GetOwnPoint();
    EXPECT_NEAR(middle.GetX(), 100, 1e-9);
    EXPECT_NEAR(middle.GetZ(), (1 - K) * T, 1e-9);
  }
  QRVBody *foldedSpine = nullptr, *flatSpine = nullptr;
  data->GetSpnCurves(foldedSpine, flatSpine);
  ASSERT_TRUE(foldedSpine && flatSpine) << "the guide edge that swept the face, in both views";
  ASSERT_EQ(foldedSpine->GetAllCells(1).Size(), 1);
  ASSERT_EQ(flatSpine->GetAllCells(1).Size(), 1);
  EXPECT_TRUE(foldedSpine->GetAllCells(1)[1]->BelongsTo(build._FoldedGuideBody.Get()));
  EXPECT_TRUE(flatSpine->GetAllCells(1)[1]->BelongsTo(build._FlatGuideBody.Get()));

  const double c = std::cos(Pi / 4), s = std::sin(Pi / 4);
  const QRVMathPoint flat = Carry(map, {100 + (R + T) * s, 25, R + T - (R + T) * c}, FoldToUnfold);
  EXPECT_LT(flat.DistanceTo({100 + L / 2, 25, 0}), 1e-3);
}

TEST_F(FlangeSurfacicMaps, MakeNothingForAFaceWithoutItsFlatImageOrEdges) {
  int kind = 2;
  QRVFace* bend = Bend();
  const QRVFace_var flat(build.FlatImage(bend));
  EXPECT_EQ(build.ComputeSurfacicTransfo(QRVFace_var(), kind, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(build.ComputeSurfacicTransfo(QRVFace_var(bend), {}, flat, {bend->GetAllCells(1)[1]}, kind),
            E_INVALIDARG);
  EXPECT_EQ(build.ComputeSurfacicTransfo(QRVFace_var(bend), {bend->GetAllCells(1)[1]}, QRVFace_var(),
                                         {bend->GetAllCells(1)[1]}, kind),
            E_INVALIDARG);
  build._FaceImageTable->Remove(bend);
  EXPECT_EQ(build.ComputeSurfacicTransfo(QRVFace_var(bend), kind, nullptr, nullptr), E_FAIL);
  QRVBody_var surface, curve, spine;
  QRVTopData quiet(build._Configuration.Get(), nullptr);
  EXPECT_EQ(build.GiveSurfTransfoInputs(&quiet, kind, QRVFace_var(bend), {}, 2, surface, curve, spine),
            E_FAIL)
      << "the images of the edges are read in the journal";
  EXPECT_TRUE(build._SurfacicFaces.IsEmpty());
}

// One map for the whole flange: the bend and the leg offset to the neutral fibre in both views, from the
// neutral image of the attachment edge; a point of the leg keeps its distance along the developed profile.
TEST_F(FlangeSurfacicMaps, DescribeTheWholeFlangeWithOneMap) {
  QRVIMapTransformation_var map;
  ASSERT_EQ(build.ComputeGlobalSurfacicTransfo(&build._TopData, map), S_OK);
  QRVSmMapFlangeData* data = DataOf(map.Get());
  ASSERT_TRUE(data);
  QRVBody *foldedSurface = nullptr, *flatSurface = nullptr, *foldedCurve = nullptr, *flatCurve = nullptr;
  data->GetRefSurfaces(foldedSurface, flatSurface);
  data->GetRefCurves(foldedCurve, flatCurve);
  ASSERT_TRUE(foldedSurface && flatSurface && foldedCurve && flatCurve);
  EXPECT_EQ(foldedSurface->GetAllCells(2).Size(), 2);
  EXPECT_EQ(flatSurface->GetAllCells(2).Size(), 2);
  for (QRVCell* face : flatSurface->GetAllCells(2))
    EXPECT_NEAR(face->GetOwnPoint().GetZ(), (1 - K) * T, 1e-9);
  EXPECT_EQ(foldedCurve, build._FoldedReferenceWire.Get());
  EXPECT_EQ(foldedCurve->GetAllCells(1).Size(), 1);
  EXPECT_EQ(flatCurve->GetAllCells(1).Size(), 1);

  const QRVMathPoint flat = Carry(map.Get(), {100 + R + T, 25, R + T + 5}, FoldToUnfold);
  EXPECT_LT(flat.DistanceTo({100 + L + 5, 25, 0}), 1e-3);
}

// A face without a flat image stays out of the global map's surfaces, and the attachment edge of an
// imaged face is its own edge in the shell of the imaged faces.
TEST_F(FlangeSurfacicMaps, DescribeOnlyTheImagedFacesOfTheFlange) {
  build._FaceImageTable->Remove(LegFace());
  QRVIMapTransformation_var map;
  ASSERT_EQ(build.ComputeGlobalSurfacicTransfo(&build._TopData, map), S_OK);
  QRVSmMapFlangeData* data = DataOf(map.Get());
  ASSERT_TRUE(data);
  QRVBody *folded = nullptr, *flat = nullptr;
  data->GetRefSurfaces(folded, flat);
  ASSERT_TRUE(folded);
  ASSERT_EQ(folded->GetAllCells(2).Size(), 1);
  EXPECT_TRUE(
      dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(folded->GetAllCells(2)[1])->GetSurface()));
  data->GetRefCurves(folded, flat);
  ASSERT_TRUE(folded);
  EXPECT_EQ(folded->GetAllCells(1).Size(), 1);
}

// Without flat neutral edges the two reference wires cannot match: the flange is warned of it three
// times, the first time by name, and still gets its map.
TEST_F(FlangeSurfacicMaps, WarnOfReferenceWiresThatDoNotMatchAndStillMap) {
  QRVKBWJournalList unrelated(build._Configuration.Get());
  build._ShapeJournal = &unrelated;
  QRVIMapTransformation_var map;
  ASSERT_EQ(build.ComputeGlobalSurfacicTransfo(&build._TopData, map), S_OK);
  EXPECT_TRUE(QRVIMapForeign_var(map.Get()));
  const QRVIMfSynchroFailureReport_var reports(part.Host().Container());
  ASSERT_TRUE(reports);
  ASSERT_EQ(reports->GetFailureCount(), 3);
  EXPECT_EQ(reports->GetFailureFeature(1), feature);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(reports->GetFailureText(i),
              QRVMsgCatalog::BuildMessage("QRVBendoraInternalError",
                                          ("Flange_WarningMessage_" + std::to_string(i)).c_str()));
}

// The default predefined flange with the part's own K factor, built in both views: each skin face of the
// flat sheet carries a map, the bend's unrolls it about the plate's edge, and the leg's puts the far edge of
// the flat leg on the tip of the folded one.
class PredefinedFlangeMaps : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, T});
  QRVISpecObject_var feature;
  double radius = R;
  double k = 0;
  bool sharp = false;

  void SetUp() override {
    part.WithRadius(radius);
    if (sharp) part.WithKFactor(0);
    ASSERT_EQ(part.Update(), "");
    ASSERT_NO_FATAL_FAILURE(
        InsertFeature(part, "PredefinedFlange", PredefinedFlat, PredefinedFolded, feature));
    const QRVISmPredefinedFlange_var flange(feature.Get());
    ASSERT_EQ(GiveFactoryValues(part, feature, QRVSmNumFlange, Leg, k, radius), S_OK);
    flange->AddGuide(part.EdgeAt({100, 25, 0}));
    QRVISpecObject_var sketch;
    int edgeCode = 0, lengthCode = 0;
    ASSERT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
    ASSERT_EQ(part.Host().Update(), "");
  }
  void ExpectMapsOfTheDefaultFlange();
};

TEST_F(PredefinedFlangeMaps, CarryEveryFlatSkinFaceBackOntoTheFoldedFlange) {
  ExpectMapsOfTheDefaultFlange();
}

// With the transformation switch the faces are walked wave by wave, to the same maps.
class PredefinedFlangeMapsByWaves : public PredefinedFlangeMaps {
 protected:
  PredefinedFlangeMapsByWaves() { ::setenv("FLANGE_TRANSFOS_MODIF_R16", "", 1); }
  ~PredefinedFlangeMapsByWaves() override { ::unsetenv("FLANGE_TRANSFOS_MODIF_R16"); }
};

TEST_F(PredefinedFlangeMapsByWaves, CarryEveryFlatSkinFaceBackOntoTheFoldedFlange) {
  ExpectMapsOfTheDefaultFlange();
}

void PredefinedFlangeMaps::ExpectMapsOfTheDefaultFlange() {
  ExpectSoundSheet(part, feature);
  QRVBody_var flat;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFlatView, "result"), flat);
  ASSERT_TRUE(flat);
  const QRVIZLPTransformation_var maps(feature.Get());
  const double length = (R + k * T) * Pi / 2;
  QRVIMapTransformation *bend = nullptr, *leg = nullptr;
  for (QRVCell* cell : flat->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmNoFaceType) continue;
    QRVIMapTransformation* map = nullptr;
    maps->FindTransformation(face, map, 0);
    const double x = face->GetOwnPoint().GetX();
    SCOPED_TRACE(testing::Message() << "flat skin face at x = " << x);
    ASSERT_TRUE(map);
    if (x > 100 && x < 100 + length) bend = map;
    if (x > 100 + length) leg = map;
  }
  ASSERT_TRUE(QRVIMapCylindric_var(bend));
  ASSERT_TRUE(QRVIMapRigid_var(leg));
  EXPECT_NEAR(QRVIMapCylindric_var(bend)->GetFlatLength(), length, 1e-9) << "on the neutral fibre";
  EXPECT_POINT(Folded(bend, {100 + length / 2, 10, 0}), 100 + (R + T) * std::sin(Pi / 4), 10,
               R + T - (R + T) * std::cos(Pi / 4));
  EXPECT_POINT(Folded(leg, {100 + length + Leg, 40, 0}), 100 + R + T, 40, R + T + Leg);
  EXPECT_POINT(Folded(leg, {100 + length + Leg, 40, T}), 100 + R, 40, R + T + Leg);
}

// Without a radius and with K = 0 the bend develops to nothing: it gets no map of its own, and the leg,
// laid flat right at the plate's edge, is placed by the bend that it leaves all the same.
class SharpPredefinedFlangeMaps : public PredefinedFlangeMaps {
 protected:
  SharpPredefinedFlangeMaps() {
    radius = 0;
    sharp = true;
  }
};

TEST_F(SharpPredefinedFlangeMaps, PlaceTheLegByTheBendOfNoLength) {
  QRVBody_var flat;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFlatView, "result"), flat);
  ASSERT_TRUE(flat);
  const QRVIZLPTransformation_var maps(feature.Get());
  QRVIMapTransformation* leg = nullptr;
  for (QRVCell* cell : flat->GetAllCells(2))
    if (cell->GetOwnPoint().GetX() > 100 + 1e-3) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
      if (type != QRVSmNoFaceType) maps->FindTransformation(static_cast<QRVFace*>(cell), leg, 0);
    }
  ASSERT_TRUE(QRVIMapRigid_var(leg));
  EXPECT_POINT(Folded(leg, {100 + Leg, 40, 0}), 100 + T, 40, T + Leg);
  EXPECT_POINT(Folded(leg, {100 + Leg, 40, T}), 100, 40, T + Leg);
}
