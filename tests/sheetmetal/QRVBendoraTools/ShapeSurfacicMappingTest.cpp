// A surfacic shape is carried into the other view domain by domain; what it lacks fails it without a
// diagnosis, and a domain that cannot be carried fails the whole mapping.
#include <gtest/gtest.h>

#include <memory>

#include "QRVError.h"
#include "QRVSmShapeSurfacicMapping.h"
#include "SheetFixture.h"

class ShapeMapping : public SheetTest {
 protected:
  std::unique_ptr<QRVSmShapeSurfacicMapping> Mapping(QRVBody* shape) {
    return std::unique_ptr<QRVSmShapeSurfacicMapping>(
        QRVSmCreateShapeSurfacicMapping(factory.Get(), &data, shape));
  }
  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};
};

TEST_F(ShapeMapping, WithoutAShapeNothingIsTried) {
  for (QRVBody* shape : {static_cast<QRVBody*>(nullptr), factory->CreateBody()}) {
    auto mapping = Mapping(shape);
    mapping->SetDiagnosis(S_FALSE);
    EXPECT_EQ(mapping->Run(), 1);
    EXPECT_EQ(mapping->GetLastError(), S_FALSE);
    EXPECT_FALSE(mapping->GetResult());
  }
}

// Off any stamp, the domains of the shape go through the mapping of the views. The first that fails
// fails the run, whatever the others give, and a failure once kept stays.
TEST_F(ShapeMapping, AFailingDomainFailsTheMapping) {
  QRVBody* shape = factory->CreateBody();
  for (QRVBody* square : {Skin(10, 10), Skin(20, 5)}) shape->AddDomain(*square->GetDomain(1));
  auto mapping = Mapping(shape);
  mapping->SetApplyMode(1);
  QRVError::QRVCleanLastError();
  // Without a configuration or a context, the mapping of the views cannot carry the first domain.
  EXPECT_EQ(mapping->Run(), 1);
  const long failure = mapping->GetLastError();
  EXPECT_LT(failure, 0);
  EXPECT_EQ(mapping->IsMappingDoneOnStamp(), 0);
  ASSERT_TRUE(mapping->GetResult());
  EXPECT_EQ(mapping->GetResult()->GetDomainCount(), 0);
  mapping->SetDiagnosis(S_OK);
  EXPECT_EQ(mapping->GetLastError(), failure);
}
