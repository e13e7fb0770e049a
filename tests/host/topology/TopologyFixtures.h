// Solids built cell by cell for the topology tests, and comparisons of math values.
#pragma once

#include <gtest/gtest.h>

#include "QRVMathVector.h"

inline void ExpectNear(const QRVMathVector& actual, const QRVMathVector& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

inline void ExpectNear(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance = 1e-12) {
  ExpectNear(actual - QRVMathO, expected - QRVMathO, tolerance);
}
