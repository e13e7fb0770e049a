// The sheet the shape operator's tests run on: a wall 100 x 50 x 2 with R 4 and a K factor of its own of
// 0.4, updated before each test, with the configuration, journal and top data a run takes, and the bend
// records the runs are given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"

namespace shape_test {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822

inline std::string Why(const QRVSmFoldUnfoldShapeOperator& shape) {
  const QRVError_var error = shape.GetError();
  return error ? error->GetMsgKey() : "no error";
}

// The record of a bend face on the skin, transformed from the reference face at the angle, between its
// supports 1 and 2; its natural angle is 90 degrees.
inline std::unique_ptr<QRVSmFoldUnfoldParamFace> BendRecord(QRVSoftwareConfiguration* configuration,
                                                            QRVSmFaceType side, QRVFace* reference,
                                                            QRVFace* face, QRVFace* support1,
                                                            QRVFace* support2, double angle = 0) {
  auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(
      reference, face, k, angle, QRVListPtrQRVCell{face},
      side == QRVSmBottomFace ? QRVSmFoldUnfoldFace::ExternalSide : QRVSmFoldUnfoldFace::InternalSide,
      nullptr);
  record->SetConfig(configuration);
  record->SetSkinSide(side);
  record->SetSupportFaces1({support1});
  record->SetSupportFaces2({support2});
  record->SetNaturalAngle(90);
  return record;
}

template <class Base = testing::TestWithParam<QRVSmFaceType>>
class SheetRun : public Base {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
  }
  // A flange of leg 30 bent up 90 degrees on the wall's edge nearest the point, the part updated.
  void AddFlange(const QRVMathPoint& edge = {100, 25, 0}) {
    ASSERT_TRUE(part.Flange({.edge = edge, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
};

}  // namespace shape_test
