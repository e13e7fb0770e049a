// What the factory tests read of the processes a feature's technological factory makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVStmTechnologicalHole.h"

inline std::string Text(const QRVUnicodeString& s) { return std::string(s.ConvertToChar()); }

// The process's axis in the view, checked against the point and the direction.
template <class P>
void ExpectAxis(const P& process, const char* view, const QRVMathPoint& point,
                const QRVMathVector& direction) {
  QRVMathPoint at;
  QRVMathDirection along;
  ASSERT_EQ(process.GetAxis(view, at, along), S_OK) << view;
  EXPECT_LT(at.DistanceTo(point), 1e-6) << view << ": " << at.GetX() << " " << at.GetY() << " " << at.GetZ();
  EXPECT_LT((QRVMathVector(along) - direction).Norm(), 1e-9) << view;
}

// The processes the feature's factory makes, held.
inline std::vector<QRVHandle<QRVStmTechnologicalProcess>> Made(const QRVISpecObject_var& feature,
                                                               HRESULT expected = S_OK) {
  QRVListPtrQRVIStmTechnologicalProcess made;
  const QRVIStmTechnologicalFactory_var factory(feature.Get());
  EXPECT_TRUE(factory);
  if (!factory) return {};
  EXPECT_EQ(factory->CreateTechProcess(made), expected);
  std::vector<QRVHandle<QRVStmTechnologicalProcess>> held;
  for (const QRVIStmTechnologicalProcess_var& process : made)
    held.emplace_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl()));
  return held;
}
