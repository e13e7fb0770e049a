// Curved flanges: a flange on the arc of a half disc of radius 50, 2 thick, with R = 4 and the standard K
// factor. Its bend is half a torus about the disc's axis and its leg half a tube, so the flange factory
// makes one curved-flange process of the whole flange, whose tangent lines are the arcs where the torus
// meets the disc and the leg: radius 50 at z = 0 and radius 56 at z = 6 folded, radius 50 and 50 + B flat
// (B = (R + K T) pi / 2 = 7.541440).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "FeatureResults.h"
#include "QRVEdge.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIStmCurvedFlange.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalCurvedFlange.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"
#include "QRVStmTechnologicalIterator.h"
#include "QRVTestSolid.h"
#include "SavedGeometry.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double B = 7.541440;
constexpr double Tol = 1e-5;

std::vector<std::int32_t> Tags(const QRVListPtrQRVCell& cells) {
  std::vector<std::int32_t> tags;
  for (const QRVCell* cell : cells)
    tags.push_back(cell ? static_cast<std::int32_t>(cell->GetPersistentTag()) : 0);
  return tags;
}

QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// A half circle about the disc's axis (x = y = 0) at a height: its ends, its top and its length agree.
struct ArcAt {
  double radius = -1, z = 0;
};
ArcAt ArcOf(QRVCell* cell) {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return {};
  const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
  const double r = std::hypot(a.GetX(), a.GetY());
  const QRVMathBox box = edge->GetBoundingBox();
  if (std::abs(std::hypot(b.GetX(), b.GetY()) - r) > 1e-4 || std::abs(box.GetHigh().GetY() - r) > 1e-4 ||
      std::abs(edge->GetLength() - Pi * r) > 1e-3 || std::abs(b.GetZ() - a.GetZ()) > 1e-4)
    return {};
  return {r, a.GetZ()};
}

// How far a face reaches from the disc's straight edge, and its lowest and highest points, to 1e-3.
struct Extent {
  double reach, low, high;
  bool operator==(const Extent& other) const {
    return std::abs(reach - other.reach) < 1e-3 && std::abs(low - other.low) < 1e-3 &&
           std::abs(high - other.high) < 1e-3;
  }
};
std::ostream& operator<<(std::ostream& out, const Extent& e) {
  return out << "(" << e.reach << ", " << e.low << ", " << e.high << ")";
}
// In the order of reach, then of height.
std::vector<Extent> Extents(const QRVListPtrQRVCell& cells) {
  std::vector<Extent> extents;
  for (const QRVCell* cell : cells) {
    const QRVMathBox box = cell->GetBoundingBox();
    extents.push_back({box.GetHigh().GetY(), box.GetLow().GetZ(), box.GetHigh().GetZ()});
  }
  std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
    return a.reach + 1e-3 < b.reach || (std::abs(a.reach - b.reach) < 1e-3 && a.low < b.low);
  });
  return extents;
}

struct HalfDiscFlange {
  double angle = 90;
  int angleType = 0;
  int supportType = 0;
  double radius = 4;
};

// The half disc with a flange on its arc.
SheetPart HalfDisc(const HalfDiscFlange& spec, QRVISpecObject_var& feature) {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({-50, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
  });
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  feature = part.Flange({.edge = {0, 50, 0}, .angle = spec.angle});
  const QRVISmPredefinedFlange_var flange(feature.Get());
  EXPECT_TRUE(flange);
  if (!flange) return part;
  flange->SetAngleType(spec.angleType);
  flange->SetSupportType(spec.supportType);
  flange->SetRadius(spec.radius);
  int edgeCode = 0, lengthCode = 0;
  EXPECT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  EXPECT_EQ(part.Update(), "");
  return part;
}

// The processes of a kind that a new request gives up to the last feature.
std::vector<QRVStmTechnologicalProcess_var> Processes(const SheetPart& part, const QRVInterfaceId& kind,
                                                      const QRVISpecObject_var& last = nullptr) {
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(QRVIStmTechnologicalRequest_var(body.Get())->GetTechnologicalProcesses(kind, iterator, last),
            S_OK);
  std::vector<QRVStmTechnologicalProcess_var> processes;
  if (!iterator) return processes;
  while (QRVIStmTechnologicalProcess* process = iterator->Next())
    processes.emplace_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl()));
  return processes;
}

void ExpectAngleAndRadii(QRVStmTechnologicalCurvedFlange& flange, double angle, double radius) {
  EXPECT_NEAR(flange.GetAngle(), angle, 1e-6);
  double r1 = 0, r2 = 0;
  flange.GetRadius(r1, r2);
  EXPECT_NEAR(r1, radius, 1e-6);
  EXPECT_NEAR(r2, radius, 1e-6);
}

class CurvedFlange : public testing::Test {
 protected:
  QRVISpecObject_var feature;
  SheetPart part = HalfDisc({}, feature);
  QRVStmTechnologicalCurvedFlange_var flange;

  void SetUp() override {
    const auto processes = Processes(part, QRVIStmCurvedFlange::ClassId());
    ASSERT_EQ(processes.size(), 1u) << "the whole flange is one process";
    flange = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(processes[0].Get());
    ASSERT_TRUE(flange) << "a curved-flange process that is no curved flange";
  }
};

TEST_F(CurvedFlange, ARequestForBendsGivesTheWholeFlangeWithItsTangentLinesInBothViews) {
  EXPECT_NEAR(flange->GetAngle(), Pi / 2, Tol);
  double r1 = 0, r2 = 0;
  flange->GetRadius(r1, r2);
  EXPECT_NEAR(r1, 4, Tol);
  EXPECT_NEAR(r2, 4, Tol);
  EXPECT_NEAR(flange->GetKFactor(), 0.400515, 1e-6);
  EXPECT_EQ(flange->GetFlangeType(), QRVSmNumFlange);
  EXPECT_EQ(flange->GetFeature(), feature);

  // Faces told apart by their extent: the distance from the disc's straight edge and the heights.
  struct View {
    const char* name;
    Extent disc, bend, leg;  // the bottom faces
    ArcAt inner, outer;      // the tangent lines on the disc and on the leg
  };
  const View views[] = {
      {QRVFoldedView, {50, 0, 0}, {56, 0, 6}, {56, 6, 16}, {50, 0}, {56, 6}},
      {QRVFlatView, {50, 0, 0}, {50 + B, 0, 0}, {60 + B, 0, 0}, {50, 0}, {50 + B, 0}},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    // Its cells are the bottom faces of the whole flange; the bend's carries the tangent lines.
    QRVListPtrQRVCell cells, supports1, supports2, forBTL, btl;
    ASSERT_EQ(flange->GetCells(view.name, cells), S_OK);
    ASSERT_EQ(cells.Size(), 2);
    for (QRVCell* cell : cells) EXPECT_EQ(TypeOf(cell), QRVSmBottomFace);
    EXPECT_EQ(Extents(cells), (std::vector<Extent>{view.bend, view.leg}));
    ASSERT_EQ(flange->GetCellsforBTL(view.name, forBTL), S_OK);
    EXPECT_EQ(Extents(forBTL), (std::vector<Extent>{view.bend}));
    EXPECT_EQ(TypeOf(forBTL[1]), QRVSmBottomFace);
    ASSERT_EQ(flange->GetSupports(view.name, supports1, supports2), S_OK);
    EXPECT_EQ(Extents(supports1), (std::vector<Extent>{view.disc}));
    EXPECT_EQ(TypeOf(supports1[1]), QRVSmBottomFace);
    EXPECT_TRUE(supports2.Contains(cells[1]) || supports2.Contains(cells[2]));
    ASSERT_EQ(flange->GetBTL(view.name, btl), S_OK);
    ASSERT_EQ(btl.Size(), 2);
    const ArcAt first = ArcOf(btl[1]), second = ArcOf(btl[2]);
    EXPECT_NEAR(first.radius, view.inner.radius, Tol);
    EXPECT_NEAR(first.z, view.inner.z, Tol);
    EXPECT_NEAR(second.radius, view.outer.radius, 1e-4);
    EXPECT_NEAR(second.z, view.outer.z, Tol);
  }

  // No cutting process, and no clone of a curved flange.
  EXPECT_TRUE(Processes(part, QRVIStmCutting::ClassId()).empty());
  QRVStmTechnologicalProcess* clone = nullptr;
  EXPECT_EQ(flange->Clone(feature, flange.Get(), clone), E_FAIL);
  EXPECT_FALSE(clone);
}

// The curves switch, on for the scope.
struct CurvesSwitch {
  CurvesSwitch() { QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true); }
  ~CurvesSwitch() { QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false); }
};

// The radii of the arcs of a flat curve list.
std::vector<double> RadiiOf(const QRVListPtrQRVCell& edges) {
  std::vector<double> radii;
  for (QRVCell* edge : edges) radii.push_back(ArcOf(edge).radius);
  return radii;
}

// The flat characteristic curves: arcs about the disc's axis beyond its tangent line of radius 50, the
// IML at R tan(45°) = 4, the OML at (R + T) tan(45°) = 6, the CLB at half the developed length B / 2 and
// the OML2 at B - 6. Only a flange of type 2 builds them, and only while the part's flat view is active.
TEST_F(CurvedFlange, BuildsItsFlatCurvesAsAFlangeOfTypeTwoWhileTheFlatViewIsActive) {
  const CurvesSwitch curves;
  const QRVIMfViewManager_var views = part.Host().Views();
  struct Case {
    const char* what;
    QRVSmFlangeType type;
    bool flatActive;
    std::vector<double> oml, iml, clb, oml2;
  };
  const Case cases[] = {
      {"a hem's type", QRVSmHemFlange, true, {}, {}, {}, {}},
      {"the flat view inactive", QRVSmNumFlange, false, {}, {}, {}, {}},
      {"type 2", QRVSmNumFlange, true, {56}, {54}, {50 + B / 2}, {50 + B - 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flange->SetFlangeType(c.type);
    views->SetViewActive(QRVFlatView, c.flatActive);
    EXPECT_EQ(flange->ComputeData(feature, feature), S_OK);
    views->SetViewActive(QRVFlatView, true);
    QRVListPtrQRVCell oml, iml, clb, oml2;
    ASSERT_EQ(flange->GetOML(QRVFlatView, oml), S_OK);
    ASSERT_EQ(flange->GetIML(QRVFlatView, iml), S_OK);
    ASSERT_EQ(flange->GetCLB(QRVFlatView, clb), S_OK);
    ASSERT_EQ(flange->GetOML2(QRVFlatView, oml2), S_OK);
    const auto near = [](const std::vector<double>& radii, const std::vector<double>& expected) {
      if (radii.size() != expected.size()) return false;
      for (std::size_t i = 0; i < radii.size(); ++i)
        if (std::abs(radii[i] - expected[i]) > 1e-4) return false;
      return true;
    };
    EXPECT_TRUE(near(RadiiOf(oml), c.oml)) << "OML " << oml.Size();
    EXPECT_TRUE(near(RadiiOf(iml), c.iml)) << "IML " << iml.Size();
    EXPECT_TRUE(near(RadiiOf(clb), c.clb)) << "CLB " << clb.Size();
    EXPECT_TRUE(near(RadiiOf(oml2), c.oml2)) << "OML2 " << oml2.Size();
    // Never in the folded view.
    QRVListPtrQRVCell folded;
    flange->GetOML(QRVFoldedView, folded);
    EXPECT_TRUE(folded.IsEmpty());
  }
}

// Asked directly, the flange's factory records the curved flange in the folded view only: the request's
// update derives the flat view.
TEST_F(CurvedFlange, ItsFactoryRecordsTheFoldedViewOnly) {
  const QRVIStmTechnologicalFactory_var factory(feature.Get());
  ASSERT_TRUE(factory);
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(factory->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  auto* fresh = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(made[1]->GetImpl());
  ASSERT_TRUE(fresh);
  QRVListPtrQRVCell folded, flat, forBTL, s1, s2;
  fresh->GetCells(QRVFoldedView, folded);
  fresh->GetCells(QRVFlatView, flat);
  fresh->GetCellsforBTL(QRVFoldedView, forBTL);
  fresh->GetSupports(QRVFoldedView, s1, s2);
  // The bottom faces of the bend and the leg; the sheet's beside them, the flange's after the bend.
  EXPECT_EQ(Extents(folded), (std::vector<Extent>{{56, 0, 6}, {56, 6, 16}}));
  EXPECT_EQ(Extents(forBTL), (std::vector<Extent>{{56, 0, 6}}));
  EXPECT_EQ(Extents(s1), (std::vector<Extent>{{50, 0, 0}}));
  EXPECT_EQ(Tags(s2), Tags(folded));
  EXPECT_TRUE(flat.IsEmpty());
  // The flange's angle and radius wait for the data computation.
  EXPECT_EQ(fresh->GetAngle(), 0);
}

// A flange on the disc's straight edge after the curved one: the request brings the curved flange through
// it, with its faces and tangent lines as they were, and gives the new flange's bend besides.
TEST(CurvedFlangeBeforeAnotherFlange, FollowsItsFacesThroughTheLaterFeature) {
  QRVISpecObject_var feature;
  SheetPart part = HalfDisc({}, feature);
  ASSERT_TRUE(part.Flange({.edge = {0, 0, 0}, .leg = 10}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_NE(part.Last(), feature);
  const auto processes = Processes(part, QRVIStmTechnologicalProcess::ClassId());
  ASSERT_EQ(processes.size(), 2u);
  int curved = 0, bends = 0;
  for (const QRVStmTechnologicalProcess_var& process : processes) {
    if (dynamic_cast<QRVStmTechnologicalBend*>(process.Get())) ++bends;
    auto* flange = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(process.Get());
    if (!flange) continue;
    ++curved;
    ExpectAngleAndRadii(*flange, Pi / 2, 4);
    for (const auto& [view, outer] :
         {std::pair{QRVFoldedView, ArcAt{56, 6}}, std::pair{QRVFlatView, ArcAt{50 + B, 0}}}) {
      SCOPED_TRACE(view);
      QRVListPtrQRVCell cells, supports1, supports2, btl;
      ASSERT_EQ(flange->GetCells(view, cells), S_OK);
      EXPECT_EQ(cells.Size(), 2);
      for (QRVCell* cell : cells) EXPECT_EQ(TypeOf(cell), QRVSmBottomFace);
      ASSERT_EQ(flange->GetSupports(view, supports1, supports2), S_OK);
      EXPECT_EQ(supports1.Size(), 1);
      ASSERT_EQ(flange->GetBTL(view, btl), S_OK);
      ASSERT_EQ(btl.Size(), 2);
      EXPECT_NEAR(ArcOf(btl[1]).radius, 50, Tol);
      EXPECT_NEAR(ArcOf(btl[2]).radius, outer.radius, 1e-4);
      EXPECT_NEAR(ArcOf(btl[2]).z, outer.z, Tol);
    }
  }
  EXPECT_EQ(curved, 1);
  EXPECT_EQ(bends, 1);
}

// The angle and the radius are the flange's, not the faces': the opening angle (which the angle type has
// already turned) gives the bend by its supplement, unless the support type is 1.
TEST(CurvedFlangeOfAPredefinedFlange, TakesItsAngleAndRadiusFromTheFlange) {
  struct Case {
    const char* what;
    HalfDiscFlange flange;
    double angle;
  };
  const Case cases[] = {
      {"angle 120", {.angle = 120}, Pi / 3},
      {"angle 120 of type 1", {.angle = 120, .angleType = 1}, 2 * Pi / 3},
      {"support type 1", {.angle = 120, .supportType = 1}, 2 * Pi / 3},
      {"radius 6", {.radius = 6}, Pi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QRVISpecObject_var feature;
    SheetPart part = HalfDisc(c.flange, feature);
    const auto processes = Processes(part, QRVIStmCurvedFlange::ClassId());
    ASSERT_EQ(processes.size(), 1u);
    auto* flange = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(processes[0].Get());
    ASSERT_TRUE(flange);
    EXPECT_NEAR(flange->GetAngle(), c.angle, Tol);
    double r1 = 0, r2 = 0;
    flange->GetRadius(r1, r2);
    EXPECT_NEAR(r1, c.flange.radius, Tol);
    EXPECT_NEAR(r2, c.flange.radius, Tol);
    QRVListPtrQRVCell btl;
    flange->GetBTL(QRVFoldedView, btl);
    ASSERT_EQ(btl.Size(), 2);
    EXPECT_NEAR(ArcOf(btl[1]).radius, 50, Tol);
  }
}

// What a curved flange records in a view, by persistent tags.
struct ViewRecord {
  std::vector<std::int32_t> cells, supports1, supports2, forBTL, btl;
  bool operator==(const ViewRecord&) const = default;
};

void PrintTo(const ViewRecord& record, std::ostream* out) {
  const auto list = [out](const char* name, const std::vector<std::int32_t>& tags) {
    *out << " " << name << " {";
    for (std::int32_t tag : tags) *out << " " << tag;
    *out << " }";
  };
  list("cells", record.cells);
  list("supports1", record.supports1);
  list("supports2", record.supports2);
  list("forBTL", record.forBTL);
  list("btl", record.btl);
}

ViewRecord RecordOf(QRVStmTechnologicalCurvedFlange& flange, const char* view) {
  QRVListPtrQRVCell cells, supports1, supports2, forBTL, btl;
  EXPECT_EQ(flange.GetCells(view, cells), S_OK);
  EXPECT_EQ(flange.GetSupports(view, supports1, supports2), S_OK);
  EXPECT_EQ(flange.GetCellsforBTL(view, forBTL), S_OK);
  EXPECT_EQ(flange.GetBTL(view, btl), S_OK);
  return {Tags(cells), Tags(supports1), Tags(supports2), Tags(forBTL), Tags(btl)};
}

// The same lists whatever their order: each update walks the sides from last to first.
ViewRecord Sorted(ViewRecord record) {
  for (auto* tags : {&record.cells, &record.supports1, &record.supports2, &record.forBTL, &record.btl})
    std::sort(tags->begin(), tags->end());
  return record;
}

// Written into its attribute on a face, saved with the geometry and reloaded, then read back into a new
// process: the revolution values, cells, supports and cells for BTL of both views come back; the flange
// type does not. Its data computed again keep the stored angle and radius.
TEST_F(CurvedFlange, ComesBackFromSavedGeometryAndKeepsItsAngleAndRadiiWhenComputedAgain) {
  QRVListPtrQRVCell cells;
  ASSERT_EQ(flange->GetCells(QRVFoldedView, cells), S_OK);
  ASSERT_FALSE(cells.IsEmpty());
  QRVGeoFactory* factory = cells[1]->GetFactory();
  ASSERT_TRUE(factory);
  const ViewRecord folded = RecordOf(*flange, QRVFoldedView), flat = RecordOf(*flange, QRVFlatView);
  flange->SetFlangeType(QRVSmHemFlange);
  auto* attribute = new QRVStmTechnologicalCurvedFlangeAttr;
  ASSERT_EQ(flange->StreamProcessInKBWAttribute(attribute), S_OK);
  ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);

  QRVGeoFactory_var loaded;
  QRVStmTechnologicalCurvedFlangeAttr* reread = nullptr;
  ASSERT_NO_FATAL_FAILURE(ReloadAttribute(*factory, *cells[1], loaded, reread));

  auto restored = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
  ASSERT_EQ(restored->StreamKBWAttributeInProcess(reread), S_OK);
  ExpectAngleAndRadii(*restored, Pi / 2, 4);
  EXPECT_NEAR(restored->GetKFactor(), 0.400515, 1e-6);
  EXPECT_EQ(restored->GetFlangeType(), QRVSmNumFlange) << "the type is not stored";
  EXPECT_EQ(RecordOf(*restored, QRVFoldedView), folded);
  EXPECT_EQ(RecordOf(*restored, QRVFlatView), flat);

  // The restored process has no standard angle or flange radius of its own: they come from the record.
  EXPECT_EQ(restored->ComputeData(feature, feature), S_OK);
  ExpectAngleAndRadii(*restored, Pi / 2, 4);
  QRVListPtrQRVCell btl;
  ASSERT_EQ(restored->GetBTL(QRVFoldedView, btl), S_OK);
  EXPECT_EQ(btl.Size(), 2);
}

// The flange followed by a solid whose results are the flange's, carrying the curved flange as an
// attribute on one of its faces in each view.
class SolidOfTheCurvedFlange : public CurvedFlange {
 protected:
  QRVISpecObject_var solid;
  QRVListPtrQRVCell folded, flat;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CurvedFlange::SetUp());
    flange->GetCells(QRVFoldedView, folded);
    flange->GetCells(QRVFlatView, flat);
    ASSERT_EQ(folded.Size(), 2);
    ASSERT_EQ(flat.Size(), 2);
    auto* attribute = new QRVStmTechnologicalCurvedFlangeAttr;
    ASSERT_EQ(flange->StreamProcessInKBWAttribute(attribute), S_OK);
    ASSERT_EQ(folded[1]->PutAttribute(attribute), S_OK);
    ASSERT_EQ(flat[1]->PutAttribute(attribute), S_OK);
    solid = MakeTestSolid(part, ResultBody(feature, QRVFoldedView), ResultBody(feature, QRVFlatView));
    ASSERT_TRUE(solid);
    ASSERT_EQ(part.Update(), "");
    ASSERT_EQ(part.Last(), solid);
  }
};

TEST_F(SolidOfTheCurvedFlange, ItsFactoryRestoresTheCurvedFlangeAndTheRequestKeepsItsAngleAndRadii) {
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 1) << "a curved flange, and no bend";
  auto* restored = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(made[1]->GetImpl());
  ASSERT_TRUE(restored);
  ExpectAngleAndRadii(*restored, Pi / 2, 4);
  EXPECT_EQ(RecordOf(*restored, QRVFoldedView), RecordOf(*flange, QRVFoldedView));
  EXPECT_EQ(RecordOf(*restored, QRVFlatView), RecordOf(*flange, QRVFlatView));

  // Brought up to date by the request, the flange's and the solid's alike.
  const auto processes = Processes(part, QRVIStmCurvedFlange::ClassId(), solid);
  ASSERT_EQ(processes.size(), 2u);
  for (const QRVStmTechnologicalProcess_var& process : processes) {
    auto* handed = dynamic_cast<QRVStmTechnologicalCurvedFlange*>(process.Get());
    ASSERT_TRUE(handed);
    SCOPED_TRACE(handed->GetFeature() == solid ? "the solid's" : "the flange's");
    ExpectAngleAndRadii(*handed, Pi / 2, 4);
    QRVListPtrQRVCell btl;
    ASSERT_EQ(handed->GetBTL(QRVFoldedView, btl), S_OK);
    EXPECT_EQ(btl.Size(), 2);
  }
}

// A face of a curved flange gives its side and the K factor, and no bend value.
TEST_F(SolidOfTheCurvedFlange, ReadsTheSideAndKFactorOfItsFaces) {
  const QRVISmFeatureReadValues_var values(solid.Get());
  ASSERT_TRUE(values);
  const QRVISpecObject_var foldedResult = ResultOf(solid, QRVFoldedView),
                           flatResult = ResultOf(solid, QRVFlatView);
  auto* face = dynamic_cast<QRVFace*>(folded[1]);
  ASSERT_TRUE(face);

  QRVISmFeatureReadValues::FaceType type = QRVISmFeatureReadValues::UndeterminedFace;
  QRVISmFeatureReadValues::FaceGeometricType geometry = QRVISmFeatureReadValues::TechnologicalBendFace;
  double value = -7, k = 0;
  QRVListPtrQRVCell supports1, supports2;
  ASSERT_EQ(values->GetFaceValue(face, foldedResult, type, value, supports1, supports2, geometry), S_OK);
  EXPECT_EQ(geometry, QRVISmFeatureReadValues::NoBendValue);
  EXPECT_EQ(value, -7) << "no bend value";
  EXPECT_TRUE(supports1.IsEmpty() && supports2.IsEmpty());
  EXPECT_EQ(type, QRVISmFeatureReadValues::InternalFace) << "a bottom face of an undetermined side";
  ASSERT_EQ(values->GetKFactor(k, foldedResult, face), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6);

  // The face across the thickness: the other side.
  QRVFace* top = nullptr;
  QRVSmExtractTools::GetLinkedFace(face, top);
  ASSERT_TRUE(top);
  ASSERT_EQ(values->GetFaceValue(top, foldedResult, type, value, geometry), S_OK);
  EXPECT_EQ(type, QRVISmFeatureReadValues::ExternalFace);

  // A flat cell: the K factor.
  k = 0;
  ASSERT_EQ(values->GetKFactor(k, flatResult, dynamic_cast<QRVFace*>(flat[1])), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6);

  // The disc's face: nothing lists it nor the face across it.
  QRVListPtrQRVCell discs, others;
  flange->GetSupports(QRVFoldedView, discs, others);
  ASSERT_EQ(discs.Size(), 1);
  const HRESULT none =
      values->GetFaceValue(dynamic_cast<QRVFace*>(discs[1]), foldedResult, type, value, geometry);
  ASSERT_TRUE(FAILED(none));
  const QRVError_var error = QRVError::QRVGetLastError(none);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSmSolidError_ERR_0001");
}

// The view rule of the process's lists: by substring, each cell once, nothing for another name; removing
// the cells of a view leaves its supports and cells for BTL.
TEST_F(CurvedFlange, KeepsItsListsByViewAndLeavesThemWhenItsCellsAreRemoved) {
  const ViewRecord folded = RecordOf(*flange, QRVFoldedView), flat = RecordOf(*flange, QRVFlatView);
  QRVListPtrQRVCell forBTL, supports1, supports2;
  flange->GetCellsforBTL(QRVFoldedView, forBTL);
  flange->GetSupports(QRVFoldedView, supports1, supports2);
  // Already there: nothing added.
  EXPECT_EQ(flange->SetCellsforBTL("3D", forBTL), S_OK);
  EXPECT_EQ(flange->SetSupports("3D", supports1, supports2), S_OK);
  // Not a view: nothing changed.
  EXPECT_EQ(flange->SetCellsforBTL("Flat", supports1), E_FAIL);
  EXPECT_EQ(flange->SetSupports("Flat", supports2, supports1), E_FAIL);
  QRVListPtrQRVCell none;
  EXPECT_EQ(flange->GetCellsforBTL("Flat", none), E_FAIL);
  EXPECT_EQ(flange->GetSupports("Flat", none, none), E_FAIL);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(RecordOf(*flange, QRVFoldedView), folded);
  // The flat view by its short name: the folded supports are new there.
  EXPECT_EQ(flange->SetCellsforBTL("UnfoldedView", supports1), S_OK);
  QRVListPtrQRVCell flatForBTL;
  flange->GetCellsforBTL(QRVFlatView, flatForBTL);
  EXPECT_EQ(flatForBTL.Size(), 2);

  ASSERT_EQ(flange->RemoveAllCell(QRVFoldedView), S_OK);
  ViewRecord emptied = folded;
  emptied.cells.clear();
  EXPECT_EQ(RecordOf(*flange, QRVFoldedView), emptied);
  EXPECT_EQ(RecordOf(*flange, QRVFlatView).supports1, flat.supports1);
}

// Old and new lists per view: supports and cells for BTL follow when the lengths agree; otherwise the
// answer is E_FAIL and they stay. The tangent lines go either way.
TEST_F(CurvedFlange, UpdatesItsSupportsAndCellsForBTLThroughListsOfTheSameLength) {
  QRVListPtrQRVCell forBTL, flatForBTL, s1, s2;
  flange->GetCellsforBTL(QRVFoldedView, forBTL);
  flange->GetCellsforBTL(QRVFlatView, flatForBTL);
  flange->GetSupports(QRVFoldedView, s1, s2);
  ASSERT_EQ(forBTL.Size(), 1);
  ASSERT_EQ(s1.Size(), 1);
  const ViewRecord flat = RecordOf(*flange, QRVFlatView);

  // The folded lists swap the disc and the bend; the flat ones differ in length.
  EXPECT_EQ(flange->UpdateCells({forBTL[1], s1[1]}, {flatForBTL[1]}, {s1[1], forBTL[1]}, {}), E_FAIL);
  QRVListPtrQRVCell newForBTL, newS1, newS2, btl;
  flange->GetCellsforBTL(QRVFoldedView, newForBTL);
  flange->GetSupports(QRVFoldedView, newS1, newS2);
  EXPECT_EQ(Tags(newForBTL), Tags(s1));
  EXPECT_EQ(Tags(newS1), Tags(forBTL));
  EXPECT_TRUE(newS2.Contains(s1[1])) << "the bend among supports 2 became the disc";
  ViewRecord flatNow = RecordOf(*flange, QRVFlatView);
  EXPECT_EQ(flatNow.forBTL, flat.forBTL);
  EXPECT_EQ(flatNow.supports1, flat.supports1);
  flange->GetBTL(QRVFoldedView, btl);
  EXPECT_TRUE(btl.IsEmpty());
  EXPECT_TRUE(flatNow.btl.empty());
}

// The data of a flange whose cells are all planar, or that has no cells.
TEST_F(CurvedFlange, ComputesNoDataWithoutCellsAndIsNotConsistentWhenNothingCurvedIsLeft) {
  QRVListPtrQRVCell forBTL, s1, s2, flatForBTL, f1, f2;
  flange->GetCellsforBTL(QRVFoldedView, forBTL);
  flange->GetSupports(QRVFoldedView, s1, s2);
  flange->GetCellsforBTL(QRVFlatView, flatForBTL);
  flange->GetSupports(QRVFlatView, f1, f2);

  // Without cells: the angle and radius are still the flange's, and the answer E_FAIL.
  auto bare = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
  bare->SetStandardRadianAngle(1);
  bare->SetFlangeRadius(3);
  bare->SetCellsforBTL(QRVFoldedView, forBTL);
  EXPECT_EQ(bare->ComputeData(feature, feature), E_FAIL);
  ExpectAngleAndRadii(*bare, 1, 3);

  // Its cells the disc's planar faces: the tangent lines are found, and the flange is not consistent.
  auto planar = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
  planar->SetCell(QRVFoldedView, s1);
  planar->SetCellsforBTL(QRVFoldedView, forBTL);
  planar->SetSupports(QRVFoldedView, s1, s2);
  planar->SetCellsforBTL(QRVFlatView, flatForBTL);
  planar->SetSupports(QRVFlatView, f1, f2);
  EXPECT_EQ(planar->ComputeData(feature, feature), S_FALSE);
  EXPECT_FALSE(planar->IsConsistant());
  QRVListPtrQRVCell btl;
  planar->GetBTL(QRVFoldedView, btl);
  EXPECT_EQ(btl.Size(), 2);
  EXPECT_TRUE(flange->IsConsistant());
}

// A flange without cells for BTL cannot tell its side: its next update leaves it no folded cell, and so
// no data, unless it ignores them.
TEST_F(CurvedFlange, WithoutCellsForBTLLosesItsCellsAtItsNextUpdate) {
  QRVListPtrQRVCell cells, s1, s2;
  flange->GetCells(QRVFoldedView, cells);
  flange->GetSupports(QRVFoldedView, s1, s2);
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoring its data" : "computing its data");
    auto blind = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
    blind->SetCell(QRVFoldedView, cells);
    blind->SetSupports(QRVFoldedView, s1, s2);
    blind->SetIgnoreData(ignore);
    EXPECT_EQ(blind->Update(feature, feature, false), ignore ? S_OK : E_FAIL);
    QRVListPtrQRVCell left;
    blind->GetCells(QRVFoldedView, left);
    EXPECT_TRUE(left.IsEmpty());
  }
  // With them, the same update keeps its cells and computes its tangent lines.
  auto sided = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
  QRVListPtrQRVCell forBTL;
  flange->GetCellsforBTL(QRVFoldedView, forBTL);
  sided->SetCell(QRVFoldedView, cells);
  sided->SetSupports(QRVFoldedView, s1, s2);
  sided->SetCellsforBTL(QRVFoldedView, forBTL);
  sided->SetStandardRadianAngle(Pi / 2);
  sided->SetFlangeRadius(4);
  EXPECT_EQ(sided->Update(feature, feature, false), S_OK);
  EXPECT_EQ(Sorted(RecordOf(*sided, QRVFoldedView)), Sorted(RecordOf(*flange, QRVFoldedView)));
  EXPECT_EQ(Sorted(RecordOf(*sided, QRVFlatView)), Sorted(RecordOf(*flange, QRVFlatView)));
  ExpectAngleAndRadii(*sided, Pi / 2, 4);
}

// A flange whose cells have become the disc's planar faces is brought up to date as not consistent, and
// its update answers 1 for it, as for one that lost its cells: a request leaves it out unless it is asked
// to show inconsistent processes. Without its data computed, nothing tells, and the answer is 0.
TEST_F(CurvedFlange, AnUpdateThatLeavesNothingCurvedAnswersOneAndTheRequestLeavesItOut) {
  QRVListPtrQRVCell cells, forBTL, s1, s2;
  flange->GetCells(QRVFoldedView, cells);
  flange->GetCellsforBTL(QRVFoldedView, forBTL);
  flange->GetSupports(QRVFoldedView, s1, s2);
  const auto made = [&](const QRVListPtrQRVCell& on) {
    auto process = QRVMake<QRVStmTechnologicalCurvedFlange>(feature);
    process->SetCell(QRVFoldedView, on);
    process->SetSupports(QRVFoldedView, s1, s2);
    process->SetCellsforBTL(QRVFoldedView, forBTL);
    process->SetStandardRadianAngle(Pi / 2);
    process->SetFlangeRadius(4);
    return process;
  };
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "its data skipped" : "its data computed");
    auto planar = made(s1);
    EXPECT_EQ(planar->Update(feature, feature, skip), skip ? S_OK : S_FALSE);
    EXPECT_EQ(planar->IsConsistant(), skip);
    QRVListPtrQRVCell left;
    planar->GetCells(QRVFoldedView, left);
    EXPECT_EQ(left.Size(), 1) << "it keeps its face";
  }

  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  for (const bool show : {false, true}) {
    SCOPED_TRACE(show ? "showing inconsistent processes" : "by default");
    auto planar = made(s1), curved = made(cells);
    auto iterator = QRVMake<QRVStmTechnologicalIteratorImpl>(body, feature, 2);
    ASSERT_EQ(iterator->Insert(QRVIStmTechnologicalProcess_var(planar.Get())), 0);
    ASSERT_EQ(iterator->Insert(QRVIStmTechnologicalProcess_var(curved.Get())), 0);
    iterator->SetShowInconsistentProcesses(show);
    std::vector<QRVIStmTechnologicalProcess*> got;
    while (QRVIStmTechnologicalProcess* process = iterator->Next()) got.push_back(process);
    if (show)
      EXPECT_EQ(got, (std::vector<QRVIStmTechnologicalProcess*>{planar.Get(), curved.Get()}));
    else
      EXPECT_EQ(got, (std::vector<QRVIStmTechnologicalProcess*>{curved.Get()}));
    EXPECT_TRUE(curved->IsConsistant());
    ExpectAngleAndRadii(*curved, Pi / 2, 4);
  }
}

// The six lists of the attribute, in the order of its stream.
struct AttributeLists {
  std::vector<std::int32_t> folded1, flat1, folded2, flat2, foldedBTL, flatBTL;
  bool operator==(const AttributeLists&) const = default;
};

AttributeLists ListsOf(const QRVStmTechnologicalCurvedFlangeAttr& attribute) {
  QRVListPtrQRVCell folded1, flat1, folded2, flat2, foldedBTL, flatBTL;
  EXPECT_EQ(attribute.GetSupports(QRVFoldedView, folded1, folded2), S_OK);
  EXPECT_EQ(attribute.GetSupports(QRVFlatView, flat1, flat2), S_OK);
  EXPECT_EQ(attribute.GetCellsforBTL(QRVFoldedView, foldedBTL), S_OK);
  EXPECT_EQ(attribute.GetCellsforBTL(QRVFlatView, flatBTL), S_OK);
  return {Tags(folded1), Tags(flat1), Tags(folded2), Tags(flat2), Tags(foldedBTL), Tags(flatBTL)};
}

class CurvedFlangeAttribute : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCell* a = factory->Make<QRVFace>();
  QRVCell* b = factory->Make<QRVFace>();
  QRVCell* c = factory->Make<QRVFace>();
  QRVStmTechnologicalCurvedFlangeAttr attribute;

  std::int32_t Tag(QRVCell* cell) const { return static_cast<std::int32_t>(cell->GetPersistentTag()); }
};

// Its own supports and cells for BTL, by substring view names; not a bend attribute, so that nothing
// reads it as one.
TEST_F(CurvedFlangeAttribute, KeepsItsListsByViewAndIsNoBendAttribute) {
  struct Case {
    const char* view;
    HRESULT result;
  };
  const Case cases[] = {{"MfDefault3DView", S_OK}, {"3D", S_OK},     {"MfUnfoldedView", S_OK},
                        {"UnfoldedView", S_OK},    {"Flat", E_FAIL}, {"", E_FAIL}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.view);
    EXPECT_EQ(attribute.SetSupports(k.view, {a, a}, {b}), k.result);
    EXPECT_EQ(attribute.SetCellsforBTL(k.view, {c, b, c}), k.result);
    QRVListPtrQRVCell s1, s2, btl;
    EXPECT_EQ(attribute.GetSupports(k.view, s1, s2), k.result);
    EXPECT_EQ(attribute.GetCellsforBTL(k.view, btl), k.result);
  }
  const std::vector<std::int32_t> one{Tag(a)}, two{Tag(b)}, btl{Tag(c), Tag(b)};
  const AttributeLists expected{one, one, two, two, btl, btl};
  EXPECT_EQ(ListsOf(attribute), expected);

  const QRVStmTechnologicalCurvedFlangeAttr copy(attribute);
  EXPECT_EQ(ListsOf(copy), expected);
  EXPECT_TRUE(attribute.IsATypeOf(QRVStmTechnologicalRevolAttr::GetId()));
  EXPECT_FALSE(attribute.IsATypeOf(QRVStmTechnologicalBendAttr::GetId()));
}

// The revolution record, then the six lists; read back only with a container to resolve the tags.
TEST_F(CurvedFlangeAttribute, StreamsItsSixListsAfterTheRevolutionRecord) {
  attribute.SetAngle(1.25);
  attribute.SetRadius(3, 3);
  attribute.SetOrientation(-1);
  attribute.SetSupports("3D", {a}, {b, c});
  attribute.SetSupports("Unfolded", {b}, {});
  attribute.SetCellsforBTL("3D", {c});
  attribute.SetCellsforBTL("Unfolded", {a, b});
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  // The base (version, activities, two empty lists), four doubles, a short, a boolean, two empty lists,
  // then six counts and seven tags.
  EXPECT_EQ(stream.GetBytes().size(), 8u + 32 + 2 + 1 + 4 + 6 * 2 + 7 * 4);

  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  QRVStmTechnologicalCurvedFlangeAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  EXPECT_EQ(ListsOf(read), ListsOf(attribute));
  EXPECT_EQ(read.GetAngle(), 1.25);
  EXPECT_EQ(read.GetOrientation(), -1);

  QRVKBWStream bare(stream.GetBytes());
  QRVStmTechnologicalCurvedFlangeAttr unread;
  ASSERT_EQ(unread.UnStream(bare), S_OK);
  EXPECT_EQ(ListsOf(unread), AttributeLists{});
  EXPECT_EQ(unread.GetOrientation(), 2);
}

// A list whose count 16 bits cannot hold is refused before anything is written; a count read below zero
// or beyond the tags that follow fails the load.
TEST_F(CurvedFlangeAttribute, RefusesALongListAndFailsTheLoadOfABadCount) {
  for (const auto& [size, result] : std::vector<std::pair<int, HRESULT>>{{32767, S_OK}, {32768, E_FAIL}}) {
    QRVStmTechnologicalCurvedFlangeAttr big;
    QRVListPtrQRVCell cells;
    for (int i = 0; i < size; ++i) cells.Append(factory->Make<QRVFace>());
    ASSERT_EQ(big.SetCellsforBTL("Unfolded", cells), S_OK);
    QRVKBWStream stream;
    EXPECT_EQ(big.Stream(stream), result) << size;
    if (FAILED(result)) {
      EXPECT_TRUE(stream.GetBytes().empty());
    }
  }

  attribute.SetCellsforBTL("Unfolded", {a});
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  const std::vector<std::uint8_t> sound = stream.GetBytes();
  // The last list: its count, then its one tag.
  const std::size_t at = sound.size() - 6;
  for (const std::int16_t count : {std::int16_t{-1}, std::int16_t{2}, std::int16_t{1000}}) {
    std::vector<std::uint8_t> bytes = sound;
    bytes[at] = static_cast<std::uint8_t>(count & 0xff);
    bytes[at + 1] = static_cast<std::uint8_t>((count >> 8) & 0xff);
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    QRVStmTechnologicalCurvedFlangeAttr read;
    EXPECT_ANY_THROW(read.UnStream(reader)) << count;
  }
  QRVKBWStream reader(sound);
  reader.SetAssociatedContainer(factory.Get());
  QRVStmTechnologicalCurvedFlangeAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  QRVListPtrQRVCell btl;
  read.GetCellsforBTL("Unfolded", btl);
  EXPECT_EQ(Tags(btl), (std::vector<std::int32_t>{Tag(a)}));
}

}  // namespace
