// Foreign maps: the data that the library subclasses makes the operator that maps each cell, and the host
// joins what it makes with the other images.
#include "MapFixtures.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVMapForeignData.h"
#include "QRVMapManager.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"

namespace {
// What the last operator of a shift was given.
struct Given {
  QRVBody* input = nullptr;
  QRVBody* source = nullptr;
  QRVBody* target = nullptr;
  double distance = 0;
  int runs = 0;
};

// Maps each cell by a translation, through the base operator with a rigid map, as a derived library
// operator may; or fails as it is told.
class ShiftOperator : public QRVMapOperator {
 public:
  ShiftOperator(QRVGeoFactory* factory, QRVTopData* topData, const QRVMathVector& shift, Given& given,
                bool fail)
      : QRVMapOperator(factory, topData, nullptr), _shift(shift), _given(given), _fail(fail) {}

 protected:
  int RunOperator() override {
    _given.input = GetInputBody();
    _given.source = GetContainerOfSuportingCell();
    _given.target = GetTargetOfPoseSur();
    _given.distance = GetMaxDistance();
    ++_given.runs;
    if (_fail) QRVThrow<QRVInputError>("QRVSystemError_ERR_5002", __FILE__, __LINE__);
    QRVIMapRigid_var shift = QRVCreateMapContainer(GetFactory())->CreateMapTransformation(QRVMapRigidType);
    shift->SetPlacement(QRVMathTransformation(_shift));
    SetObjectTransformation(GetInputBody(), shift);
    SetAttachImages(0);
    return QRVMapOperator::RunOperator();
  }

 private:
  QRVMathVector _shift;
  Given& _given;
  bool _fail;
};

class ShiftData final : public QRVMapForeignData {
 public:
  ShiftData() = default;
  explicit ShiftData(const QRVMathVector& shift, bool fail = false) : _shift(shift), _fail(fail) {}

  const QRVKBWAttrId& GetKBWAttrId() const override { return Id(); }
  QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                    QRVMapTransformationMode) override {
    return new ShiftOperator(factory, topData, _shift, given, _fail);
  }
  // The flat side moves with the manager's motion, and a linked body moves through the manager.
  QRVMapForeignData* CloneAndMove3D(QRVMapManager& manager) override {
    auto* copy = new ShiftData(_shift, _fail);
    copy->movedBy = manager.GetOptions() & QRVMapManager::NoMotion ? QRVMathTransformation()
                                                                   : manager.GetMathTransformation();
    for (QRVGeometry* link : GetLinks())
      copy->AddLink(manager.CloneAndMove3D(link, manager.GetMathTransformation()));
    copy->optionsAfterLinks = manager.GetOptions();
    return copy;
  }
  HRESULT StreamForeignData(QRVKBWStream& stream) const override {
    for (int i = 0; i < 3; ++i) stream.WriteDouble(_shift[i]);
    return S_OK;
  }
  HRESULT UnStreamForeignData(QRVKBWStream& stream) override {
    double xyz[3];
    for (double& value : xyz) stream.ReadDouble(value);
    _shift = {xyz[0], xyz[1], xyz[2]};
    return S_OK;
  }
  int IsEqual(const QRVMapForeignData* other) const override {
    const auto* same = dynamic_cast<const ShiftData*>(other);
    return same && same->_shift == _shift;
  }
  const QRVMathVector& Shift() const { return _shift; }

  static const QRVKBWAttrId& Id() {
    static QRVKBWAttrId id;
    id.SecureInit(
        "TestShiftData", "TestMaps", &QRVMapForeignData::GetId(), 1,
        []() -> QRVKBWAttribute* { return new ShiftData; }, 0, nullptr);
    return id;
  }

  Given given;
  QRVMathTransformation movedBy;
  int optionsAfterLinks = -1;

 private:
  QRVMathVector _shift;
  bool _fail = false;
};

// Two unit squares side by side on z = 0 that share the edge x = 1.
struct TwoSquares {
  explicit TwoSquares(QRVGeoFactory& factory) : sketch(factory) {
    QRVVertex *a = V(0, 0), *b = V(1, 0), *c = V(1, 1), *d = V(0, 1), *e = V(2, 0), *f = V(2, 1);
    shared = sketch.Line(b, c);
    QRVPlane* plane = PlaneOf(factory, QRVMathO, QRVMathI, QRVMathJ);
    left = sketch.Face(plane, 1,
                       {sketch.Loop(a, {sketch.Line(a, b), shared, sketch.Line(c, d), sketch.Line(d, a)})});
    right = sketch.Face(plane, 1,
                        {sketch.Loop(b, {sketch.Line(b, e), sketch.Line(e, f), sketch.Line(f, c), shared})});
    sketch.Shell({left, right});
  }
  QRVVertex* V(double x, double y) { return sketch.Vertex({x, y, 0}); }
  Sketch sketch;
  QRVEdge* shared;
  QRVFace *left, *right;
};
}  // namespace

// Each cell goes to the data's operator alone; its images join the others where they coincide and tear
// from them where they do not.
TEST_F(MapTest, ForeignImagesJoinTheOthersWhereTheyCoincide) {
  const struct {
    QRVMathVector shift;
    int shells, edges;
  } cases[] = {{{0, 0, 0}, 1, 7}, {{0, 0, 1}, 2, 8}};
  for (const auto& [shift, shells, edges] : cases) {
    TwoSquares squares(factory);
    auto* data = new ShiftData(shift);
    const QRVIMapForeign_var foreign = maps->CreateForeignMap(data);
    Rigid()->Attach(squares.left);
    foreign->Attach(squares.right);
    QRVTopData topData;
    const auto op = QRVCreateMapOperator(&factory, &topData, squares.sketch.body);
    ASSERT_EQ(op->Run(), 0) << shift.GetZ();
    QRVBody* image = op->GetResult();
    EXPECT_EQ(image->GetDomainCount(), shells) << shift.GetZ();
    EXPECT_EQ(image->GetCellCount(1), edges) << shift.GetZ();
    EXPECT_EQ(data->given.runs, 1);
    EXPECT_EQ(data->given.input->GetAllCells(2), QRVList<QRVCell*>{squares.right});
    EXPECT_EQ(data->given.source, data->given.input);
  }
}

// A map's own source, target and distance come first; the operator's serve a map that has none.
TEST_F(MapTest, ForeignMapTakesTheBodiesOfTheOperatorWhenItHasNone) {
  TwoSquares squares(factory);
  auto* data = new ShiftData({0, 0, 0});
  const QRVIMapForeign_var foreign = maps->CreateForeignMap(data);
  EXPECT_EQ(foreign->GetForeignData(), data);
  EXPECT_TRUE(foreign->IsKindOf(QRVMapTwoBodiesType) && foreign->IsKindOf(QRVMapForeignType));
  EXPECT_FALSE(foreign->IsKindOf(QRVMapAnalyticType));
  EXPECT_STREQ(foreign->GetMapTypeName(), "TestShiftData");
  EXPECT_EQ(foreign->GetMaxDistance(), QRVMathInfinite);
  QRVBody *source = factory.CreateBody(), *target = factory.CreateBody(), *other = factory.CreateBody();
  QRVTopData topData;
  const auto op = QRVCreateMapOperator(&factory, &topData, squares.sketch.body);
  op->SetObjectTransformation(squares.left, foreign);
  op->SetContainerOfSuportingCell(other, 1);
  op->SetTargetOfPoseSur(target, 1);
  op->SetMaxDistance(2);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(data->given.source, other);
  EXPECT_EQ(data->given.target, target);
  EXPECT_EQ(data->given.distance, 2);

  foreign->SetContainerOfSuportingCell(source, 1);
  foreign->SetMaxDistance(0.5);
  ASSERT_EQ(op->Run(), 0);
  int flag = 0;
  EXPECT_EQ(foreign->GetContainerOfSuportingCell(&flag), source);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(data->given.source, source);
  EXPECT_EQ(data->given.distance, 0.5);
}

// An error that the data's operator throws is the one the run's code names.
TEST_F(MapTest, ForeignOperatorErrorIsTheRunsError) {
  TwoSquares squares(factory);
  const QRVIMapForeign_var foreign = maps->CreateForeignMap(new ShiftData({0, 0, 0}, true));
  foreign->SetInputBody(squares.sketch.body);
  QRVTopData topData;
  const HRESULT code = foreign->Run(&topData, FoldToUnfold);
  ASSERT_LT(code, 0);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->IsAKindOf("QRVInputError"));
}

// The manager moves the data, which moves its own bodies through the manager; those nested calls leave the
// options and the motion as they were.
TEST_F(MapTest, ForeignDataMovesWithTheManager) {
  auto* data = new ShiftData({1, 0, 0});
  Sketch linked(factory);
  linked.Shell({Rectangle(linked, QRVMathO, QRVMathI, QRVMathJ, 1, 1)});
  data->AddLink(linked.body);
  const QRVIMapForeign_var foreign = maps->CreateForeignMap(data);
  QRVMapManager manager(&factory, nullptr);
  manager.SetOptions(0x218);
  const QRVMathTransformation up(QRVMathVector(0, 0, 4));
  const QRVIMapForeign_var clone = manager.CreateClone(foreign, up);
  ASSERT_TRUE(clone);
  auto* moved = dynamic_cast<ShiftData*>(clone->GetForeignData());
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, data);
  ExpectPoint(moved->movedBy * QRVMathO, {0, 0, 4}, 1e-12);
  EXPECT_EQ(moved->optionsAfterLinks, 0x218);
  ASSERT_EQ(moved->GetLinks().Size(), 1);
  ExpectPoint(static_cast<QRVBody*>(moved->GetLinks()[1])->GetAllCells(0)[1]->GetOwnPoint(), {0, 0, 4},
              1e-12);
  EXPECT_TRUE(maps->Clone(foreign)->IsEqual(foreign));
}

// Written inline and read back, a map has its values and its data again, and nothing of its bodies.
TEST_F(MapTest, MapsStreamInlineWithTheirValuesAndData) {
  const auto bend = Cylindric(QRVMathAxis({1, 2, 3}, QRVMathJ, -QRVMathI, QRVMathK), 2.5, 7.5);
  bend->SetPlacement(QRVMathTransformation(QRVMathVector(4, 5, 6)));
  const QRVIMapForeign_var foreign = maps->CreateForeignMap(new ShiftData({7, 8, 9}));
  foreign->SetMaxDistance(3);
  const std::vector<QRVIMapTransformation_var> written = {
      bend, Conic(QRVMathOIJK, 1, 0.5), Rigid(QRVMathTransformation(QRVMathVector(1, 0, 0))), foreign};
  for (const QRVIMapTransformation_var& map : written) {
    QRVKBWStream stream;
    ASSERT_EQ(QRVMapTopTools::Stream(stream, map), S_OK);
    QRVKBWStream reader(stream.GetBytes());
    const QRVIMapTransformation_var read = QRVMapTopTools::Unstream(reader, maps);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(map)) << map->GetMapTypeName();
    EXPECT_NE(read->GetMapId(), map->GetMapId());
  }
  QRVKBWStream stream;
  QRVMapTopTools::Stream(stream, foreign);
  QRVKBWStream reader(stream.GetBytes());
  const QRVIMapForeign_var read = QRVMapTopTools::Unstream(reader, maps);
  EXPECT_EQ(read->GetMaxDistance(), QRVMathInfinite);

  // Without a factory no map comes back, but each record is read through to the value after it.
  for (const QRVIMapTransformation_var& map : written) {
    QRVKBWStream records;
    QRVMapTopTools::Stream(records, map);
    records.WriteLong(4711);
    QRVKBWStream without(records.GetBytes());
    EXPECT_FALSE(QRVMapTopTools::Unstream(without, nullptr)) << map->GetMapTypeName();
    std::int32_t after = 0;
    without.ReadLong(after);
    EXPECT_EQ(after, 4711) << map->GetMapTypeName();
  }
}
