// The per-corner loop of the multi corner-relief operators, with relief operators that draw a fixed
// wire on the sheet or fail, and the replay record of the profile list.
#include <cstdint>
#include <string>

#include "MultiReliefPart.h"
#include "QRVBendoraInputError.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmMultiCornerReliefInternalOperator.h"

namespace {

constexpr char failureKey[] = "QRVBendoraInputError_ERR_0761";

// Draws a segment across the wall for a record of positive radius and fails, blaming the sheet's first
// face, for any other.
class StubRelief : public QRVSmRootCornerReliefInternalOperator {
 public:
  StubRelief(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, double radius)
      : QRVSmRootCornerReliefInternalOperator(factory, topData, support), _radius(radius) {}

 protected:
  HRESULT CreateShape(QRVKBWJournalList*, QRVBody*& shape) override {
    shape = nullptr;
    if (_radius <= 0) {
      AppendInvalidCell(GetBody()->GetAllCells(2)[1]);
      QRVHandle<QRVBendoraInputError> error =
          QRVMake<QRVBendoraInputError>(failureKey, "QRVBendoraInputError");
      return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
    }
    shape = Polyline(*GetFactory(), {{10, 10 * _radius, 2}, {20, 10 * _radius, 2}});
    return S_OK;
  }
  HRESULT CreateResult(QRVKBWJournalList*, QRVBody* shape, QRVBody*& result) override {
    result = shape;
    return S_OK;
  }

 private:
  double _radius;
};

// Makes a stub relief per circle record and counts what it was asked for.
class StubMulti : public QRVSmMultiCornerReliefInternalOperator {
 public:
  using QRVSmMultiCornerReliefInternalOperator::CreateShape;
  using QRVSmMultiCornerReliefInternalOperator::QRVSmMultiCornerReliefInternalOperator;
  int asked = 0;

 protected:
  HRESULT CreateWireReliefOperator(QRVTopData& topData, QRVSmProfile* profile,
                                   QRVSmRootCornerReliefInternalOperator*& relief) override {
    ++asked;
    auto* circle = dynamic_cast<QRVSmInterCircleProfile*>(profile);
    relief = circle ? new StubRelief(GetFactory(), topData, GetBody(), circle->GetRadius()) : nullptr;
    return relief ? S_OK : E_FAIL;
  }
};

class MultiLoop : public MultiReliefSuite {
 protected:
  static QRVSmInterCircleProfile Circle(double radius) { return QRVSmInterCircleProfile({}, {}, {}, radius); }
};

TEST_F(MultiLoop, GathersOneWirePerRecordIntoItsResult) {
  QRVSmInterCircleProfile first = Circle(1), second = Circle(2);
  StubMulti op(Factory(), data, Part().Flat(), {&first, nullptr, &second}, t);
  QRVListPtrQRVSmProfile held;
  op.GetReliefProfiles(held);
  EXPECT_EQ(held.Size(), 2) << "the null record is left out";
  ASSERT_EQ(op.Run(), 1) << Why(op);
  ASSERT_NE(op.GetResult(), nullptr);
  EXPECT_EQ(op.GetResult()->GetDomains().Size(), 2);
  EXPECT_EQ(op.asked, 2);
}

TEST_F(MultiLoop, AnEmptyListMakesNoShape) {
  StubMulti op(Factory(), data, Part().Flat(), {}, t);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  QRVBody* shape = nullptr;
  EXPECT_EQ(op.CreateShape(&journal, shape), E_FAIL);
  EXPECT_EQ(shape, nullptr);
  EXPECT_EQ(op.CreateShape(nullptr, shape), E_FAIL);
}

// The second of three records fails: the shape holds the first wire, the code is the failure's, its
// invalid cells are the operator's, and the third record is never tried.
TEST_F(MultiLoop, TheFirstFailingRecordEndsTheLoopWithItsError) {
  QRVSmInterCircleProfile first = Circle(1), failing = Circle(0), third = Circle(3);
  StubMulti op(Factory(), data, Part().Flat(), {&first, &failing, &third}, t);
  QRVBody* shape = nullptr;
  const HRESULT code = op.CreateShape(&journal, shape);
  EXPECT_TRUE(FAILED(code));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetDomains().Size(), 1);
  EXPECT_EQ(op.asked, 2);
  EXPECT_EQ(std::string(QRVError::QRVGetLastError(code)->GetMsgKey()), failureKey);

  StubMulti run(Factory(), data, Part().Flat(), {&first, &failing, &third}, t);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Why(run), failureKey);
  QRVListPtrQRVCell invalid;
  run.GetInvalidCells(invalid);
  ASSERT_EQ(invalid.Size(), 1);
  EXPECT_EQ(invalid[1], Part().Flat()->GetAllCells(2)[1]);
}

// The record of the profiles: each read back as its own class with its fields, the thickness last.
TEST_F(MultiLoop, ReadsBackTheRecordsItWrote) {
  QRVSmInterCircleProfile circle({}, {}, {}, 0.4, 0.5, 0, 6);
  QRVSmCenterSquareProfile square({}, {}, {}, 12, QRVMathPoint(100, 60, 2));
  StubMulti op(Factory(), data, nullptr, {&circle, &square}, t);
  QRVKBWStream written;
  op.WriteInputValues(written);

  StubMulti read(Factory(), data);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Factory());
  short version = 2;
  read.ReadInput(reader, version);
  QRVListPtrQRVSmProfile profiles;
  read.GetReliefProfiles(profiles);
  ASSERT_EQ(profiles.Size(), 2);
  ASSERT_TRUE(profiles[1]->IsATypeOf(QRVSmProfile::InterCircle));
  EXPECT_DOUBLE_EQ(static_cast<QRVSmInterCircleProfile*>(profiles[1])->GetRadius(), 6);
  ASSERT_TRUE(profiles[2]->IsATypeOf(QRVSmProfile::CenterSquare));
  EXPECT_DOUBLE_EQ(static_cast<QRVSmCenterSquareProfile*>(profiles[2])->GetLength(), 12);
  EXPECT_LT(static_cast<QRVSmCenterSquareProfile*>(profiles[2])->GetCenter().DistanceTo({100, 60, 2}), 1e-12);
  EXPECT_DOUBLE_EQ(read.GetThickness(), t);
}

// A record of a type that no shaped profile has (a bending profile, 0 or 7) cannot be stepped over, and a
// count that the record cannot hold is refused before anything is read.
TEST_F(MultiLoop, RefusesRecordsItCannotRead) {
  QRVSmBendingProfile bending;
  StubMulti withBending(Factory(), data, nullptr, {&bending}, t);
  QRVKBWStream written;
  withBending.WriteInputValues(written);
  for (std::int16_t type : {0, 6, 7}) {
    std::vector<std::uint8_t> bytes = written.GetBytes();
    // The root's support tag, the count, then the record's type.
    const std::size_t at = 4 + 4;
    bytes[at] = std::uint8_t(type), bytes[at + 1] = 0;
    StubMulti read(Factory(), data);
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(Factory());
    short version = 2;
    EXPECT_ANY_THROW(read.ReadInput(reader, version)) << "type " << type;
    QRVListPtrQRVSmProfile profiles;
    read.GetReliefProfiles(profiles);
    EXPECT_TRUE(profiles.IsEmpty());
  }

  QRVKBWStream huge;
  huge.WriteULong(0);
  huge.WriteULong(100000);
  huge.WriteDouble(t);
  StubMulti read(Factory(), data);
  QRVKBWStream reader(huge.GetBytes());
  short version = 2;
  EXPECT_ANY_THROW(read.ReadInput(reader, version));
}

}  // namespace
