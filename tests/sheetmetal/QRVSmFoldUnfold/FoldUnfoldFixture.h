// The bracket: the plate 100 x 50 x 2 with R = 4 and a flange of leg 30 on the edge x = 100, bent up by a
// quarter turn. Its bend is an inner quarter cylinder of radius 4 (the top side) and an outer one of radius
// 6 (the bottom side), both about the axis x = 100, z = 6. A fold/unfold feature of a test type of its own
// is inserted after the flange, so that its folded input is the flange's folded result.
#pragma once

#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVISmFoldUnfold.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldParamFace.h"

// The shared implementation with the least a variant must add, and its protected operations in reach.
class TestFoldUnfold : public QRVSmFoldUnfoldImpl {
  QRV_CLASS(TestFoldUnfold, QRVSmFoldUnfoldImpl)
 public:
  unsigned char IsMode(QRVISmFoldUnfold::Mode mode) override { return mode == UnfoldMode; }
  HRESULT CheckFoldUnfoldFace(QRVFace*) override { return S_OK; }
  unsigned char IsValidFoldUnfoldFace(QRVFace*) override { return 1; }
  unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace*) override { return 1; }

  using QRVSmFoldUnfoldImpl::AddSickFeature;
  using QRVSmFoldUnfoldImpl::ChangeValue;
  using QRVSmFoldUnfoldImpl::FeaturizeR;
  using QRVSmFoldUnfoldImpl::GetAttrModeTypes;
  using QRVSmFoldUnfoldImpl::GetCommonCells;
  using QRVSmFoldUnfoldImpl::GetDefaultModeType;
  using QRVSmFoldUnfoldImpl::GetFeature;
  using QRVSmFoldUnfoldImpl::GetFeatureKFactor;
  using QRVSmFoldUnfoldImpl::GetFlatFaces;
  using QRVSmFoldUnfoldImpl::GetGeoFactory;
  using QRVSmFoldUnfoldImpl::GetList;
  using QRVSmFoldUnfoldImpl::GetModeTypes;
  using QRVSmFoldUnfoldImpl::GetNbValues;
  using QRVSmFoldUnfoldImpl::GetRadiusTypes;
  using QRVSmFoldUnfoldImpl::GetReferencesFaces;
  using QRVSmFoldUnfoldImpl::GetThickness;
  using QRVSmFoldUnfoldImpl::RemoveFaceInList;
  using QRVSmFoldUnfoldImpl::RemoveList;
  using QRVSmFoldUnfoldImpl::RemoveValue;
  using QRVSmFoldUnfoldImpl::SetFace;
  using QRVSmFoldUnfoldImpl::SetReferencesFaces;
  using QRVSmFoldUnfoldImpl::SetValue;
};

// A variant whose faces carry no angle.
class TestFoldUnfoldWithoutAngles : public TestFoldUnfold {
  QRV_CLASS(TestFoldUnfoldWithoutAngles, TestFoldUnfold)
 public:
  unsigned char IsAngleActivated() override { return 0; }
};

inline constexpr char TestFoldUnfoldType[] = "QRVTestFoldUnfold";
inline constexpr char TestWithoutAnglesType[] = "QRVTestFoldUnfoldWithoutAngles";

// A new fold/unfold feature of a test type, inserted after the part's current feature when told.
QRVISpecObject_var NewFoldUnfold(const SheetPart& part, bool insert, const char* type = TestFoldUnfoldType);

class FoldUnfoldBracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;
  QRVFace* inner = nullptr;
  QRVFace* outer = nullptr;
  QRVFace* wallTop = nullptr;
  QRVFace* wallBottom = nullptr;

  void SetUp() override;

  QRVISpecObject_var FlangeResult(const char* view = QRVFoldedView) const;
  // A face feature on a face of the flange's folded result.
  QRVISpecObject_var Select(QRVFace* face) const;
  // A new fold/unfold feature of the test type, inserted after the current feature unless told.
  QRVISpecObject_var NewFoldUnfold(bool insert = true) const { return ::NewFoldUnfold(part, insert); }

 public:
  static TestFoldUnfold* Impl(const QRVISpecObject_var& feature);
};
