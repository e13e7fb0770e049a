// Threads on the bore of a hole through a plate 100 x 50 x 2, made through the feature factory as a host
// command makes them and built by the update engine in both views.
#include <gtest/gtest.h>

#include "QRVSmThreadFactory.h"

TEST(ThreadFactory, MakesNoThreadWithoutContainer) {
  QRVSmThreadFactory factory;
  QRVISpecObject_var feature;
  EXPECT_FALSE(factory.InstantiateThread(feature, QRVIContainer_var()));
  EXPECT_FALSE(feature);
}
