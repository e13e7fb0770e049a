// The nesting's build tool adapter on real parts, outside any view build: the modes of the flat layout,
// the sheet's outline, the journal infos rebuilt from their numbers, and the inputs it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ErrorKeys.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEZLPNesting.h"
#include "QRVEZLPNestingBuildToolAdapter.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "StockParts.h"

namespace {

constexpr double Tolerance = 1e-3;
inline constexpr const char* AdaptedNestingType = "QRVTestAdaptedNesting";

const QRVStartUpDeclaration adaptedNesting({.type = AdaptedNestingType,
                                            .parent = "QRVZLPNesting",
                                            .foldedExtension = "QRVTestAdaptedNesting_ExtFD",
                                            .flatExtension = "QRVTestAdaptedNesting_ExtFP",
                                            .creationView = QRVCreationView::Flat});

QRVBody_var InputBody(QRVBaseUnknown* feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature);
  void* out = nullptr;
  if (!component || FAILED(component->GetInput(QRVISpecObject::ClassId(), &out, view))) return nullptr;
  QRVISpecObject_var input;
  input.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(input, body);
  return body;
}

// The nesting's fixed face: the bottom face of its input under (50, 25).
class QRVTestAdaptedNestingExt : public QRVEZLPNesting {
  QRV_CLASS(QRVTestAdaptedNestingExt, QRVEZLPNesting)
 public:
  HRESULT GetPartBodyFixedFace(const QRVUnicodeString& view, QRVFace_var& face) override {
    face = nullptr;
    const QRVBody_var body = InputBody(GetImpl(), view.Std().c_str());
    if (!body) return E_FAIL;
    for (QRVCell* cell : body->GetAllCells(2)) {
      QRVMathPoint low, high;
      cell->GetBoundingBox().GetExtremities(low, high);
      if (std::abs(low.GetZ()) < 1e-6 && std::abs(high.GetZ()) < 1e-6 && low.GetX() <= 50 &&
          50 <= high.GetX() && low.GetY() <= 25 && 25 <= high.GetY()) {
        face = static_cast<QRVFace*>(cell);
        return S_OK;
      }
    }
    return E_FAIL;
  }
  HRESULT GetPartBodyGrainDirection(const QRVUnicodeString&, QRVMathDirection& direction) override {
    direction = QRVMathDirection(1, 0, 0);
    return S_OK;
  }
};
QRV_BOA(QRVIZLPNesting, QRVTestAdaptedNestingExt, "QRVTestAdaptedNesting");

// The adapter as the extensions' build, which builds nothing: the tests call it themselves.
class QRVTestAdapter : public QRVEZLPNestingBuildToolAdapter, public virtual QRVIBuild {
  QRV_CLASS(QRVTestAdapter, QRVEZLPNestingBuildToolAdapter)
 public:
  HRESULT Build() override { return S_OK; }
  using QRVEZLPNestingBuildToolAdapter::CheckPreviousFeaturesForMultiDomains;
  using QRVEZLPNestingBuildToolAdapter::FormatList;
  using QRVEZLPNestingBuildToolAdapter::GetPartBodyFixedFace;
  using QRVEZLPNestingBuildToolAdapter::GetPartBodyGrainDirection;
};
QRV_BOA(QRVIBuild, QRVTestAdapter, "QRVTestAdaptedNesting_ExtFD", "QRVTestAdaptedNesting_ExtFP");

struct Adapted {
  QRVISpecObject_var feature;
  QRVIZLPNesting_var nesting;
  QRVIBuild_var build;
  QRVTestAdapter* adapter = nullptr;
};

// A nesting of the part on a sheet of X x Y on the canonical axis, margins 10 and 10, gap 5, and its
// adapter in the view.
Adapted AddNesting(SheetPart& part, double x, double y, const char* view = QRVFlatView) {
  static int count = 0;
  Adapted made;
  made.feature = part.Host().AddSheet(("Nesting" + std::to_string(++count)).c_str(), AdaptedNestingType);
  made.nesting = QRVIZLPNesting_var(made.feature.Get());
  made.nesting->SetAxisSystem(QRVIJWDFactory_var(part.Host().Container())->CreateAxisSystem(QRVMathAxis()));
  made.nesting->SetDimensions(x, y);
  made.nesting->SetMinDistanceFromBoundaries(10, 10);
  made.nesting->SetMinDistanceBetweenParts(5);
  void* out = nullptr;
  QRVIZLPBaseComponent_var(made.feature.Get())->GetViewExtension(QRVIBuild::ClassId(), &out, view);
  made.build.Adopt(static_cast<QRVIBuild*>(out));
  made.adapter = dynamic_cast<QRVTestAdapter*>(made.build.Get());
  return made;
}

// What ComputeFPBody gives.
struct Layout {
  HRESULT code = E_FAIL;
  QRVBody_var part, result, outline;
  int count = -1;
  double ratio = -1;
  QRVListValQRVMathTransformation transformations;
  QRVRawCollint kinds, firsts, seconds, criteria, counts, codes;
  QRVListPtrListPOfQRVFace firstFaces, secondFaces;
  QRVListPtrQRVBody bodies;
  QRVRawColldouble ratios;
  ~Layout() {
    QRVSmTransformationBuildTools::CleanFaceList(&firstFaces);
    QRVSmTransformationBuildTools::CleanFaceList(&secondFaces);
  }
};

std::unique_ptr<Layout> Lay(QRVTestAdapter& adapter, int mode) {
  auto layout = std::make_unique<Layout>();
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal), sheetData(nullptr, nullptr);
  layout->code =
      adapter.ComputeFPBody(topData, mode, layout->part, layout->result, layout->count, layout->ratio,
                            layout->transformations, layout->kinds, layout->firsts, layout->seconds,
                            &layout->firstFaces, &layout->secondFaces, layout->criteria, layout->bodies,
                            layout->counts, layout->ratios, layout->codes, sheetData, layout->outline);
  return layout;
}

SheetPart MakePlate() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  return part;
}

class NestingAdapter : public BracketSuite {};

}  // namespace

// Mode 1: the body, the count, the ratio and the numbered transformations, without reports or outline;
// mode 2 also runs the three criteria, each slot with its body, count and ratio. The extension is the
// flat one, the master.
TEST_F(NestingAdapter, ModesOneAndTwoLayOutWithoutReportsOrOutline) {
  const Adapted made = AddNesting(Bracket(), 1000, 70);
  ASSERT_TRUE(made.adapter);
  const std::unique_ptr<Layout> plain = Lay(*made.adapter, 1);
  ASSERT_EQ(KeyOf(plain->code), "");
  EXPECT_TRUE(made.adapter->GetMasterFlag());
  EXPECT_FALSE(made.adapter->GetFoldedFlag());
  EXPECT_EQ(plain->part.Get(), made.adapter->GetPartBody());
  EXPECT_EQ(plain->count, 6);
  EXPECT_NEAR(plain->ratio, 0.589463, 1e-6);
  ASSERT_TRUE(plain->result);
  EXPECT_EQ(plain->result->GetDomainCount(), 6);
  EXPECT_NEAR(QRVBodyVolume(*plain->result), 82524.864, Tolerance);
  EXPECT_EQ(plain->transformations.Size(), 6);
  EXPECT_EQ(plain->kinds.Size(), 6);
  for (int k = 1; k <= plain->kinds.Size(); ++k) {
    EXPECT_EQ(plain->kinds[k], 2);
    EXPECT_EQ(plain->seconds[k], 1) << "one row";
  }
  EXPECT_EQ(plain->firstFaces.Size(), 0);
  EXPECT_EQ(plain->secondFaces.Size(), 0);
  EXPECT_FALSE(plain->outline);

  made.nesting->SetDimensions(1000, 500);
  const std::unique_ptr<Layout> preview = Lay(*made.adapter, 2);
  ASSERT_EQ(KeyOf(preview->code), "");
  ASSERT_EQ(preview->criteria.Size(), 3);
  ASSERT_EQ(preview->ratios.Size(), 3);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(preview->criteria[slot], slot);
    EXPECT_EQ(preview->codes[slot], S_OK);
    ASSERT_TRUE(preview->bodies[slot]);
    EXPECT_EQ(preview->bodies[slot]->GetDomainCount(), preview->counts[slot]);
    EXPECT_NEAR(preview->ratios[slot], preview->counts[slot] * 13754.144 / 1e6, 1e-6);
  }
  EXPECT_EQ(preview->firstFaces.Size(), 0);
  EXPECT_FALSE(preview->outline);

  // A sheet narrower than the resolution: the operator's own error reaches the caller, the slots are
  // still handed out, and no ratio is made.
  made.nesting->SetDimensions(0.0005, 500);
  const std::unique_ptr<Layout> tiny = Lay(*made.adapter, 2);
  EXPECT_EQ(KeyOf(tiny->code), "QRVZLPNestingOperatorError_ERR_0005");
  EXPECT_FALSE(tiny->result);
  EXPECT_EQ(tiny->criteria.Size(), 3);
  EXPECT_EQ(tiny->codes.Size(), 3);
  EXPECT_EQ(tiny->ratio, 0);
  EXPECT_EQ(tiny->ratios.Size(), 0);
  QRVIPrtProceduralView_var(made.feature.Get())->Extract();
}

// The folded extension copies the folded bracket by the flat layout's transformations: the body alone in
// mode 1; in mode 0 with the faces of each copy grouped, the copies paired with the flat ones and the
// operation's journal handed over.
TEST_F(NestingAdapter, TheFoldedViewRepeatsTheFlatLayoutOnTheFoldedBody) {
  const Adapted flat = AddNesting(Bracket(), 1000, 70);
  const std::unique_ptr<Layout> layout = Lay(*flat.adapter, 1);
  ASSERT_EQ(KeyOf(layout->code), "");
  void* out = nullptr;
  QRVIZLPBaseComponent_var(flat.feature.Get())->GetViewExtension(QRVIBuild::ClassId(), &out, QRVFoldedView);
  QRVIBuild_var build;
  build.Adopt(static_cast<QRVIBuild*>(out));
  auto* folded = dynamic_cast<QRVTestAdapter*>(build.Get());
  ASSERT_TRUE(folded);

  for (const int mode : {1, 0}) {
    QRVKBWJournalList buildJournal;
    QRVTopData topData(nullptr, &buildJournal);
    QRVBody_var part, result;
    QRVListPtrQRVIMapTransformation maps;
    QRVListPtrListPOfQRVFace firsts, seconds;
    QRVKBWJournalList* journal = nullptr;
    QRVKBWJournalList flatJournal;
    const HRESULT code =
        folded->ComputeFDBody(topData, mode, layout->transformations, layout->kinds, layout->firsts,
                              layout->seconds, &flatJournal, part, result, maps, &firsts, &seconds, journal);
    ASSERT_EQ(KeyOf(code), "") << mode;
    EXPECT_TRUE(folded->GetFoldedFlag());
    EXPECT_FALSE(folded->GetMasterFlag());
    ASSERT_TRUE(result) << mode;
    EXPECT_EQ(result->GetDomainCount(), 6) << mode;
    EXPECT_NEAR(QRVBodyVolume(*result), 82712.389, Tolerance) << mode;
    EXPECT_NEAR(QRVBodyVolume(*part), 13785.398, Tolerance) << mode;
    EXPECT_EQ(journal != nullptr, mode == 0) << mode;
    EXPECT_EQ(seconds.Size(), mode == 0 ? 6 : 0) << mode;
    if (mode == 0) {
      EXPECT_EQ(seconds[1]->Size(), firsts[1]->Size());
      EXPECT_GT(maps.Size(), 0) << "the folded copies carry moved maps";
    }
    for (QRVIMapTransformation* map : maps) map->Release();
    delete journal;
    QRVSmTransformationBuildTools::CleanFaceList(&firsts);
    QRVSmTransformationBuildTools::CleanFaceList(&seconds);
  }
  QRVIPrtProceduralView_var(flat.feature.Get())->Extract();
}

// A full build of the plate with the grain constraint on a sheet whose axis has a null first direction:
// the sheet's grain is X, and the grid of 105 x 55 gives 72 copies, each face grouped by its copy.
TEST(NestingAdapterPlate, ANullSheetDirectionGivesTheGrainAlongX) {
  SheetPart part = MakePlate();
  const Adapted made = AddNesting(part, 1000, 500);
  QRVMathAxis axis;
  axis.SetDirections({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  made.nesting->SetAxisSystem(QRVIJWDFactory_var(part.Host().Container())->CreateAxisSystem(axis));
  made.nesting->SetOrientationCstType(QRVIZLPNesting::GrainDirectionCst);
  const std::unique_ptr<Layout> full = Lay(*made.adapter, 0);
  ASSERT_EQ(KeyOf(full->code), "");
  EXPECT_EQ(full->count, 72);
  EXPECT_NEAR(full->ratio, 0.72, 1e-9);
  EXPECT_NEAR(QRVBodyVolume(*full->result), 720000, Tolerance);
  for (const QRVMathTransformation& motion : full->transformations) {
    const QRVMathVector grain = motion * QRVMathVector(1, 0, 0);
    EXPECT_NEAR(std::abs(grain.GetX()), 1, 1e-9);
  }
  EXPECT_EQ(full->firstFaces.Size(), 72);
  ASSERT_EQ(full->secondFaces.Size(), 72);
  EXPECT_EQ(full->secondFaces[1]->Size(), 6);
  ASSERT_TRUE(full->outline);
}

// The outline of a sheet of 1000 x 500 on the canonical axis: the closed polyline of its corners.
TEST(NestingAdapterPlate, TheSheetOutlineIsTheClosedPolylineOfItsCorners) {
  SheetPart part = MakePlate();
  const Adapted made = AddNesting(part, 1000, 500);
  ASSERT_EQ(made.adapter->Init(), S_OK);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVBody_var outline;
  ASSERT_EQ(made.adapter->ComputeSheetBoundaries(topData, QRVMathAxis(), 1000, 500, outline), S_OK);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->GetDomainCount(), 1);
  EXPECT_TRUE(static_cast<QRVEdgeDomain*>(outline->GetDomain(1))->IsClosed());
  std::vector<QRVMathPoint> corners;
  for (QRVCell* vertex : outline->GetAllCells(0)) corners.push_back(vertex->GetOwnPoint());
  ASSERT_EQ(corners.size(), 4u);
  for (const QRVMathPoint& expected : {QRVMathPoint(0, 0, 0), QRVMathPoint(1000, 0, 0),
                                       QRVMathPoint(1000, 500, 0), QRVMathPoint(0, 500, 0)}) {
    bool found = false;
    for (const QRVMathPoint& corner : corners) found = found || corner.DistanceTo(expected) < 1e-9;
    EXPECT_TRUE(found) << expected.GetX() << ", " << expected.GetY();
  }
  QRVTopData quiet;
  std::unique_ptr<QRVDynMassProperties3D> measure(
      QRVPGMDynCreateMassProperties3D(part.Host().Factory(), &quiet, outline.Get()));
  measure->Run();
  EXPECT_NEAR(measure->GetLength(), 3000, 1e-9);
}

// The journal infos of the copies: kind 2 merges the two numbers, another kind names the first, and
// missing entries are plain infos numbered 0.
TEST(NestingAdapterFormat, InfosFollowTheirKindsAndMissingEntriesAreNumberedZero) {
  QRVListValQRVMathTransformation transformations;
  for (int k = 0; k < 4; ++k) transformations.Append(QRVMathTransformation());
  QRVListPtrQRVMathTransformation pointers;
  QRVListPtrQRVKBWJournalInfo infos;
  QRVTestAdapter::FormatList(transformations, {2, 1}, {3, 4, 5}, {7}, pointers, infos);
  ASSERT_EQ(pointers.Size(), 4);
  ASSERT_EQ(infos.Size(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(pointers[k], &transformations[k]);
  const auto* merged = dynamic_cast<const QRVReportMergeInfo*>(infos[1]);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->GetFirstNumber(), 3);
  EXPECT_EQ(merged->GetSecondNumber(), 7);
  const struct {
    int position, number;
  } plain[] = {{2, 4}, {3, 5}, {4, 0}};
  for (const auto& expected : plain) {
    EXPECT_FALSE(dynamic_cast<const QRVReportMergeInfo*>(infos[expected.position])) << expected.position;
    EXPECT_EQ(infos[expected.position]->GetNumber(), expected.number) << expected.position;
  }
  for (QRVKBWJournalInfo* info : infos) delete info;
}

// The inputs the adapter refuses: a view input without body, one of no domain, one of several pieces
// after a feature that is no isometry; without the nesting, the hooks and the standard sheet fail.
TEST(NestingAdapterPlate, RefusedInputsNameTheirErrors) {
  SheetPart part = MakePlate();
  const Adapted made = AddNesting(part, 1000, 500);
  ASSERT_EQ(made.adapter->Init(), S_OK);
  const QRVIZLPBaseComponent_var component(made.feature.Get());
  void* out = nullptr;
  component->GetInput(QRVIBodyStorage::ClassId(), &out, QRVFlatView);
  QRVIBodyStorage_var input;
  input.Adopt(static_cast<QRVIBodyStorage*>(out));
  ASSERT_TRUE(input);
  QRVBody_var wall(input->GetBodyResult());
  QRVGeoFactory* factory = part.Host().Factory();

  // Two pieces: the plate and a copy of it beside it.
  QRVTopData quiet;
  const QRVMathTransformation beside(QRVMathVector(200, 0, 0));
  std::unique_ptr<QRVTopPattern> pattern(QRVCreateTopPattern(factory, &quiet, 0, wall.Get(), nullptr,
                                                             wall.Get(), {QRVMathTransformation(), beside}));
  pattern->Run();
  QRVBody_var pieces(pattern->GetResult());
  ASSERT_TRUE(pieces);
  ASSERT_EQ(pieces->GetDomainCount(), 2);

  const struct {
    const char* what;
    QRVBody* body;
    const char* key;
  } cases[] = {{"no body", nullptr, "QRVZLPNestingError_ERR_0016"},
               {"no domain", factory->CreateBody(), "QRVZLPNestingError_ERR_0017"},
               {"two pieces after the wall", pieces.Get(), "QRVZLPNestingError_ERR_0018"},
               {"the wall", wall.Get(), ""}};
  for (const auto& c : cases) {
    input->SetBodyResult(c.body);
    EXPECT_EQ(KeyOf(made.adapter->Init()), c.key) << c.what;
  }

  QRVUnicodeString name("A");
  double x = -1, y = -1;
  EXPECT_EQ(KeyOf(made.adapter->GetSheetDimensionFromStandard(name, x, y)), "QRVZLPNestingError_ERR_0002");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  // An adapter that belongs to no extension finds no nesting.
  const auto lone = QRVMake<QRVTestAdapter>();
  EXPECT_EQ(lone->Init(), E_FAIL);
  QRVFace_var face;
  QRVMathDirection grain(0, 1, 0);
  EXPECT_EQ(KeyOf(lone->GetPartBodyFixedFace(face)), "QRVZLPNestingError_ERR_0004");
  EXPECT_EQ(KeyOf(lone->GetPartBodyGrainDirection(grain)), "QRVZLPNestingError_ERR_0003");
  EXPECT_NEAR(grain.GetX(), 1, 1e-12);
  double thickness = 0;
  EXPECT_EQ(lone->GetThickness(thickness), S_OK);
  EXPECT_EQ(thickness, 1.0);
}

// Copies of a nesting nested again: the input of several pieces comes from a nesting, which may be laid
// out.
TEST(NestingAdapterPlate, ANestingOfANestingTakesItsPieces) {
  SheetPart part = MakePlate();
  const Adapted first = AddNesting(part, 1000, 70);
  ASSERT_TRUE(first.adapter);
  QRVBody_var copies;
  {
    const std::unique_ptr<Layout> layout = Lay(*first.adapter, 1);
    ASSERT_EQ(KeyOf(layout->code), "");
    copies = layout->result;
  }
  void* out = nullptr;
  QRVIZLPBaseComponent_var(first.feature.Get())->GetResult(QRVIBodyStorage::ClassId(), &out, QRVFlatView);
  QRVIBodyStorage_var result;
  result.Adopt(static_cast<QRVIBodyStorage*>(out));
  ASSERT_TRUE(result);
  result->SetBodyResult(copies.Get());
  const Adapted second = AddNesting(part, 1000, 500);
  EXPECT_EQ(KeyOf(second.adapter->Init()), "");
  EXPECT_EQ(second.adapter->GetPartBody()->GetDomainCount(), 9);
}

// Which features may lie between an earlier nesting and this one when its input is of several pieces:
// back from the nesting, only features that move, copy or mirror their input; a nesting met first lets
// the pieces through, and any other feature, or none, refuses them.
TEST(NestingAdapterPlate, OnlyAnEarlierNestingMovedSinceMayGiveSeveralPieces) {
  const auto mirror = [](SheetPart& part) {
    QRVISpecObject_var made;
    QRVIZLP_Factory_var(part.Host().Container())->CreateMirror(made);
    return made;
  };
  const auto cut = [](SheetPart& part) {
    QRVISpecObject_var made;
    QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made);
    return made;
  };
  const auto nesting = [](SheetPart& part) { return AddNesting(part, 1000, 500).feature; };
  using Step = std::function<QRVISpecObject_var(SheetPart&)>;
  const struct {
    const char* what;
    std::vector<Step> before;
    const char* key;
  } cases[] = {
      {"a nesting just before", {nesting}, ""},
      {"a nesting mirrored", {nesting, mirror}, ""},
      {"a nesting mirrored twice", {nesting, mirror, mirror}, ""},
      {"the wall mirrored", {mirror}, "QRVZLPNestingError_ERR_0018"},
      {"a nesting cut since", {nesting, cut}, "QRVZLPNestingError_ERR_0018"},
      {"a nesting cut, then mirrored", {nesting, cut, mirror}, "QRVZLPNestingError_ERR_0018"},
      {"the wall alone", {}, "QRVZLPNestingError_ERR_0018"},
  };
  for (const auto& c : cases) {
    SheetPart part = MakePlate();
    for (const Step& step : c.before) ASSERT_TRUE(step(part)) << c.what;
    const Adapted made = AddNesting(part, 1000, 500);
    ASSERT_TRUE(made.adapter) << c.what;
    made.adapter->Init();
    ASSERT_TRUE(made.adapter->GetNestingFeature()) << c.what;
    EXPECT_EQ(KeyOf(made.adapter->CheckPreviousFeaturesForMultiDomains()), c.key) << c.what;
  }
}
