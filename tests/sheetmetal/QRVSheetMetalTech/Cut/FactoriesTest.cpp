// The technological factories of the features: which factory each feature type reaches and what it
// accepts, the generative root that gathers the processes of its members (also a generated flange's
// bend for the request), the hopper that makes none, and the chamfer factory on the faces of a
// feature of real geometry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmChamfer.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStartUps.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVTopMeasures.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A member of a generative feature whose factory makes one hole marked by the x of its axis, or, for
// a negative mark, makes one and fails.
constexpr const char* MemberType = "QRVTestGeneratedMember";
const QRVStartUpDeclaration memberType({.type = MemberType,
                                        .parent = "ZLP_NewRoot",
                                        .foldedExtension = "",
                                        .flatExtension = "",
                                        .creationView = QRVCreationView::FromPart});
std::map<const void*, double>& Marks() {
  static std::map<const void*, double> marks;
  return marks;
}

class TestMemberFactory : public QRVEStmTechnologicalBendingFactory {
  QRV_CLASS(TestMemberFactory, QRVEStmTechnologicalBendingFactory)
 public:
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const double mark = Marks()[feature.Get()];
    auto hole = QRVMake<QRVStmTechnologicalHole>(feature);
    hole->SetAxis(QRVFoldedView, {mark, 0, 0}, {0, 0, 1});
    processes.Append(QRVIStmTechnologicalProcess_var(hole.Get()));
    return mark < 0 ? E_FAIL : S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, TestMemberFactory, MemberType);

// Flanges of this program answer as chamfers of the kind they are given, so that the chamfer factory
// can be run on a feature of real geometry.
std::map<const void*, int>& ChamferKinds() {
  static std::map<const void*, int> kinds;
  return kinds;
}
class TestChamferKind : public virtual QRVISmChamfer {
  QRV_CLASS(TestChamferKind, QRVBaseUnknown)
 public:
  HRESULT GetChamferKind(int& kind) override {
    const auto found = ChamferKinds().find(GetImpl());
    kind = found == ChamferKinds().end() ? 0 : found->second;
    return found == ChamferKinds().end() ? E_FAIL : S_OK;
  }
  HRESULT GetEdgeMode(int& mode) override { return GetChamferKind(mode); }
  // Nothing else of a chamfer is asked of these flanges.
  HRESULT AddEdge(const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT RemoveEdge(const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetEdges(QRVListValQRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT SetType(int) override { return E_NOTIMPL; }
  HRESULT SetTypeParm(const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetType(int&) override { return E_NOTIMPL; }
  HRESULT GetTypeParm(QRVICkeParm_var&) override { return E_NOTIMPL; }
  HRESULT SetLengths(double, double) override { return E_NOTIMPL; }
  HRESULT SetLengthsParms(const QRVISpecObject_var&, const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetLengths(double&, double&) override { return E_NOTIMPL; }
  HRESULT GetLengthsParms(QRVICkeParm_var&, QRVICkeParm_var&) override { return E_NOTIMPL; }
  HRESULT SetLengthAndAngle(double, double) override { return E_NOTIMPL; }
  HRESULT SetLengthAndAngleParms(const QRVISpecObject_var&, const QRVISpecObject_var&) override {
    return E_NOTIMPL;
  }
  HRESULT GetLengthAndAngle(double&, double&) override { return E_NOTIMPL; }
  HRESULT GetLengthAndAngleParms(QRVICkeParm_var&, QRVICkeParm_var&) override { return E_NOTIMPL; }
  HRESULT SetReverse(unsigned char) override { return E_NOTIMPL; }
  HRESULT SetReverseParm(const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetReverse(unsigned char&) override { return E_NOTIMPL; }
  HRESULT GetReverseParm(QRVICkeParm_var&) override { return E_NOTIMPL; }
  HRESULT SetPropagation(int) override { return E_NOTIMPL; }
  HRESULT GetPropagation(int&) override { return E_NOTIMPL; }
  HRESULT SetPropagationParm(const QRVISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetPropagationParm(QRVICkeParm_var&) override { return E_NOTIMPL; }
  unsigned char IsThicknessEdge(QRVEdge*, double*) override { return 0; }
};
QRV_BOA(QRVISmChamfer, TestChamferKind, "QRVSm_Flange");

extern "C" QRVBaseUnknown* CreateBOAQRVIStmTechnologicalFactoryQRVESmChamferTechFactory();

// The chamfer factory also serves the features of a type that are given a chamfer kind, ahead of their
// own factory.
int IsChamfered(QRVBaseUnknown* object) { return ChamferKinds().contains(object->GetImpl()) ? 1 : 0; }
void* NoInstance(QRVBaseUnknown*) { return nullptr; }
void BindTheChamferFactoryOn(const char* lateType) {
  QRVDictionary::Register(
      {&QRVIStmTechnologicalFactory::ClassId(), QRVMetaClass::Find("QRVESmChamferTechFactory"),
       &CreateBOAQRVIStmTechnologicalFactoryQRVESmChamferTechFactory, &NoInstance, &IsChamfered},
      {lateType});
}

class Factories : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Instance(const char* type) const {
    QRVHandle<QRVZLP_ForAllFactory> factory;
    factory.Adopt(new QRVZLP_ForAllFactory());
    return factory->InstanciateZLPMiniStartUp(type, part.Host().Container());
  }
};

struct Reached {
  const char* lateType;
  const char* factory;
  bool bending, cutting;
  HRESULT results;
};

// Each feature type reaches its factory through the dictionary, and each factory accepts the kinds of
// its base, or its own, and makes no technological result but the generative root's.
TEST_F(Factories, EachFeatureTypeReachesItsFactory) {
  for (const Reached& c : std::vector<Reached>{
           {"QRVSmChamfer", "QRVESmChamferTechFactory", false, true, S_OK},
           {"QRVSmCutOut", "QRVESmCutOutTechFactory", false, true, S_OK},
           {"QRVSmHole", "QRVESmCircularCutoutTechFactory", false, true, S_OK},
           {"QRVSmHopper", "QRVESmHopperTechFactory", true, false, S_OK},
           {"ZLP_NewGenerative", "QRVESmGenerativeTechFactory", true, false, E_FAIL},
       }) {
    const QRVISpecObject_var feature = Instance(c.lateType);
    ASSERT_TRUE(feature) << c.lateType;
    const QRVIStmTechnologicalFactory_var factory(feature.Get());
    ASSERT_TRUE(factory) << c.lateType;
    EXPECT_STREQ(factory->IsA(), c.factory);
    bool valid = !c.bending;
    ASSERT_EQ(factory->ValidForRequiredTechProcess(QRVIStmBending::ClassId(), valid), S_OK);
    EXPECT_EQ(valid, c.bending) << c.lateType;
    valid = !c.cutting;
    factory->ValidForRequiredTechProcess(QRVIStmCutting::ClassId(), valid);
    EXPECT_EQ(valid, c.cutting) << c.lateType;
    valid = false;
    factory->ValidForRequiredTechProcess(QRVIStmTechnologicalProcess::ClassId(), valid);
    EXPECT_TRUE(valid) << c.lateType;
    QRVListPtrQRVIStmTechnologicalProcess results;
    EXPECT_EQ(factory->CreateTechResult(results), c.results) << c.lateType;
    EXPECT_TRUE(results.IsEmpty());
  }
}

// A hopper makes nothing, and says it did its work; a chamfer feature that cannot tell its kind, none.
TEST_F(Factories, AHopperMakesNothingAndAChamferWithoutItsKindFails) {
  QRVListPtrQRVIStmTechnologicalProcess made;
  EXPECT_EQ(QRVIStmTechnologicalFactory_var(Instance("QRVSmHopper").Get())->CreateTechProcess(made), S_OK);
  EXPECT_TRUE(made.IsEmpty());
  EXPECT_EQ(QRVIStmTechnologicalFactory_var(Instance("QRVSmChamfer").Get())->CreateTechProcess(made), E_FAIL);
  EXPECT_TRUE(made.IsEmpty());
}

// Three members, of which the second fails: the processes of the first and the third, in order; the
// list of processes already collected plays no part.
TEST_F(Factories, AGenerativeRootGathersThePassingMembersInOrder) {
  const QRVISpecObject_var root = QRVIZLP_Factory_var(part.Host().Container())->CreateNewGenerative(0);
  ASSERT_TRUE(root);
  const QRVIZLP_NewGenerative_var generative(root.Get());
  ASSERT_TRUE(generative);
  for (const double mark : {10.0, -1.0, 30.0}) {
    const QRVISpecObject_var member = Instance(MemberType);
    ASSERT_TRUE(member);
    Marks()[member.Get()] = mark;
    ASSERT_EQ(generative->AppendInTool(member), S_OK);
  }
  QRVListValQRVISpecObject_var members;
  ASSERT_EQ(generative->GetAllGeneratedFeatures(members), S_OK);
  ASSERT_EQ(members.Size(), 3);

  const QRVIStmTechnologicalFactory_var factory(root.Get());
  ASSERT_TRUE(factory);
  QRVListPtrQRVIStmTechnologicalProcess collected;
  collected.Append(QRVIStmTechnologicalProcess_var(QRVMake<QRVStmTechnologicalHole>(root).Get()));
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(factory->CreateAllTechProcess(collected, made), S_OK);
  std::vector<double> marks;
  for (const QRVIStmTechnologicalProcess_var& process : made) {
    auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process->GetImpl());
    ASSERT_TRUE(hole);
    QRVMathPoint point;
    QRVMathDirection direction(1, 0, 0);
    ASSERT_EQ(hole->GetAxis(QRVFoldedView, point, direction), S_OK);
    marks.push_back(point.GetX());
  }
  EXPECT_EQ(marks, (std::vector<double>{10, 30}));
}

// The total area of the faces.
double Area(const QRVListPtrQRVCell& cells) {
  double total = 0;
  for (QRVCell* cell : cells) {
    QRVTopData data(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
    mass->Run();
    total += mass->GetArea();
  }
  return total;
}

// The chamfer factory run on the bracket's flange (wall 100 x 50 x 2, R 4, leg 30 at x = 100) as if it
// were a chamfer: its cells are the faces of the result that descend from the flange's own faces (the
// skins of the bend and of the leg), its supports the skin faces around them, in both views; a chamfer
// of thickness edges only makes nothing.
TEST(ChamferFactory, RecordsTheFacesThatDescendFromItsShapeAndTheSkinsAroundThem) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(QRVMetaClass::Find("QRVESmChamferTechFactory"));
  BindTheChamferFactoryOn("QRVSm_Flange");
  ChamferKinds()[flange->GetImpl()] = 1;
  const QRVIStmTechnologicalFactory_var factory(flange.Get());
  ASSERT_TRUE(factory);
  ASSERT_STREQ(factory->IsA(), "QRVESmChamferTechFactory");

  QRVListPtrQRVIStmTechnologicalProcess processes;
  ASSERT_EQ(factory->CreateTechProcess(processes), S_OK);
  ASSERT_EQ(processes.Size(), 1);
  auto* chamfer = dynamic_cast<QRVStmTechnologicalChamfer*>(processes[1]->GetImpl());
  ASSERT_TRUE(chamfer);
  EXPECT_TRUE(QRVIStmCutting_var(processes[1].Get()));
  // The skins of the bend and of the leg, and about them, those faces and the wall's two skins.
  struct Expected {
    const char* view;
    double bendSkins;
  };
  for (const Expected& e :
       {Expected{QRVFoldedView, (4 + 6) * Pi / 2 * 50}, Expected{QRVFlatView, 2 * 7.541440 * 50}}) {
    QRVBody* result = part.Result(e.view);
    ASSERT_TRUE(result);
    QRVListPtrQRVCell cells, supports;
    ASSERT_EQ(chamfer->GetCells(e.view, cells), S_OK);
    EXPECT_EQ(cells.Size(), 4) << e.view;
    EXPECT_NEAR(Area(cells), e.bendSkins + 2 * 30 * 50, 1e-3) << e.view;
    for (QRVCell* cell : cells) EXPECT_TRUE(result->GetAllCells(2).Contains(cell)) << e.view;
    ASSERT_EQ(chamfer->GetSupports(e.view, supports), S_OK);
    EXPECT_EQ(supports.Size(), 6) << e.view;
    EXPECT_NEAR(Area(supports), e.bendSkins + 2 * 30 * 50 + 2 * 100 * 50, 1e-3) << e.view;
    for (QRVCell* support : supports) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(support), type);
      EXPECT_TRUE(type == QRVSmTopFace || type == QRVSmBottomFace) << e.view;
    }
  }

  ChamferKinds()[flange->GetImpl()] = 2;
  processes.RemoveAll();
  EXPECT_EQ(factory->CreateTechProcess(processes), E_FAIL);
  EXPECT_TRUE(processes.IsEmpty());
  ChamferKinds().erase(flange->GetImpl());
}

}  // namespace

namespace {

// The bracket's wall and flange generated by a generative feature: the request reaches the flange's bend
// through the generative feature, once.
TEST(GenerativeBracket, TheRequestReachesTheGeneratedFlangesBendOnce) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var root = QRVIZLP_Factory_var(part.Host().Container())->CreateNewGenerative(0);
  ASSERT_TRUE(root);
  ASSERT_EQ(QRVIPrtProceduralView_var(root.Get())->InsertAfter(nullptr), S_OK);
  const QRVIZLP_NewGenerative_var generative(root.Get());
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(part.Wall()), nullptr), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_TRUE(flange);
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(flange), part.Wall()), S_OK);
  ASSERT_EQ(part.Update(), "");
  QRVListValQRVISpecObject_var members;
  ASSERT_EQ(generative->GetAllGeneratedFeatures(members), S_OK);
  ASSERT_EQ(members.Size(), 2) << "the wall and the flange";
  ASSERT_EQ(part.Last(), root);

  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var bends;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), bends, nullptr),
            S_OK);
  int count = 0;
  while (QRVIStmTechnologicalProcess* process = bends->Next()) {
    ++count;
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    EXPECT_EQ(bend->GetFeature(), flange);
    EXPECT_NEAR(bend->GetAngle(), Pi / 2, 1e-6);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      QRVListPtrQRVCell cells;
      bend->GetCells(view, cells);
      ASSERT_EQ(cells.Size(), 1) << view;
      EXPECT_TRUE(part.Result(view)->GetAllCells(2).Contains(cells[1])) << view << ": a face of the part";
    }
  }
  EXPECT_EQ(count, 1);
}

}  // namespace
