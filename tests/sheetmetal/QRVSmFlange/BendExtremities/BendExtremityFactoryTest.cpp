// The bend extremities that the feature factory makes through the platform's extremity component.
#include <gtest/gtest.h>

#include "QRVISmBendExtremity.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"

namespace {

// Exercises extremities made through the factory call CreateBendExtremity, with and without a
// model to copy from and an owner to hang them on. The fixture's Create makes the call on its
// part's container, compares success or failure with what the test expects and hands back the
// result. Read then asks that one object for its two interfaces, kind and lengths, and returns
// their values together. The part's wall serves both as an owner and as a model that must be
// refused.
struct Extremity {
  // The starting values are ones the setters refuse, kind 0 and length -1, so a Read that gave up
  // early cannot pass for a real extremity.
  int type = 0;
  double radial = -1;
  double axial = -1;
};

Extremity Read(const QRVISpecObject_var& made) {
  Extremity read;
  const QRVISmBendExtremity_var kind(made.Get());
  const QRVISmBendExtremityRelief2L_var relief(made.Get());
  EXPECT_TRUE(kind && relief) << "the extremity answers its kind and its relief";
  // The expectation above records a failure but does not stop the function; without this return
  // the null handles would be used below.
  if (!kind || !relief) return read;
  EXPECT_EQ(kind->GetType(read.type), S_OK);
  EXPECT_EQ(relief->GetLengths(read.radial, read.axial), S_OK);
  return read;
}

class BendExtremityFactory : public testing::Test {
 protected:
  QRVISpecObject_var Create(const QRVISpecObject_var& owner, const QRVISpecObject_var& model,
                            HRESULT expected = S_OK) {
    QRVISpecObject_var made;
    const HRESULT code =
        QRVIZLP_Factory_var(part.Host().Container())->CreateBendExtremity(owner, made, model);
    // Only success against failure is compared, so passing E_FAIL accepts whichever failing code
    // comes back.
    EXPECT_EQ(FAILED(code), FAILED(expected)) << code;
    return made;
  }
  SheetPart part = Plate({100, 60, 2});
};

TEST_F(BendExtremityFactory, MakesAMinimumExtremityWithoutReliefWhenGivenNoModel) {
  const QRVISpecObject_var made = Create(nullptr, nullptr);
  ASSERT_TRUE(made);
  const Extremity read = Read(made);
  EXPECT_EQ(read.type, QRVISmBendExtremity::Minimum);
  EXPECT_EQ(read.radial, 0);
  EXPECT_EQ(read.axial, 0);
}

TEST_F(BendExtremityFactory, TakesTheKindAndLengthsOfItsModelAndStaysApartFromIt) {
  const QRVISpecObject_var model = Create(nullptr, nullptr);
  ASSERT_TRUE(model);
  ASSERT_EQ(QRVISmBendExtremity_var(model.Get())->SetType(QRVISmBendExtremity::RoundRelief), S_OK);
  ASSERT_EQ(QRVISmBendExtremityRelief2L_var(model.Get())->SetLengths(3, 4), S_OK);

  const QRVISpecObject_var made = Create(part.Wall(), model);
  ASSERT_TRUE(made);
  EXPECT_NE(made.Get(), model.Get());
  EXPECT_EQ(made->GetFather().Get(), part.Wall().Get()) << "the extremity travels with the feature it ends";
  const Extremity read = Read(made);
  EXPECT_EQ(read.type, QRVISmBendExtremity::RoundRelief);
  EXPECT_EQ(read.radial, 3);
  EXPECT_EQ(read.axial, 4);

  // Changing the copy leaves the model as it was.
  ASSERT_EQ(QRVISmBendExtremity_var(made.Get())->SetType(QRVISmBendExtremity::Closed), S_OK);
  EXPECT_EQ(Read(model).type, QRVISmBendExtremity::RoundRelief);
  EXPECT_EQ(Read(made).type, QRVISmBendExtremity::Closed);
}

TEST_F(BendExtremityFactory, AnExtremityHoldsOnlyTheKindsTheLibraryKnowsAndNoNegativeLength) {
  const QRVISpecObject_var made = Create(nullptr, nullptr);
  ASSERT_TRUE(made);
  const QRVISmBendExtremity_var kind(made.Get());
  for (const int type : {1, 2, 3, 4, 5, 7, 8}) {
    EXPECT_EQ(kind->SetType(type), S_OK) << type;
    EXPECT_EQ(Read(made).type, type);
  }
  for (const int refused : {0, 6, 9, -1}) EXPECT_TRUE(FAILED(kind->SetType(refused))) << refused;
  // The last kind accepted in the loop was 8, so that value must survive the four refusals.
  EXPECT_EQ(Read(made).type, QRVISmBendExtremity::FlatJoint) << "a refused kind changes nothing";

  const QRVISmBendExtremityRelief2L_var relief(made.Get());
  EXPECT_EQ(relief->SetLengths(0, 0), S_OK) << "a relief of no length is the cut's to judge";
  EXPECT_TRUE(FAILED(relief->SetLengths(-1, 4)));
  EXPECT_TRUE(FAILED(relief->SetLengths(3, -0.5)));
}

TEST_F(BendExtremityFactory, RefusesAModelThatIsNoExtremity) {
  EXPECT_FALSE(Create(nullptr, part.Wall(), E_FAIL));
}

}  // namespace
