// The view builds of the multi corner relief through the update, on real parts.
#include <gtest/gtest.h>

#include "QRVSmMultiCornerReliefBuildImpl.h"

TEST(MultiCornerReliefBuilds, TheFeaturesOwnBuildDoesNothing) {
  QRVHandle<QRVSmMultiCornerReliefBuildImpl> build = QRVMake<QRVSmMultiCornerReliefBuildImpl>();
  EXPECT_EQ(build->Build(), S_OK);
}
