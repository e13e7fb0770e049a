// The bracket (plate 100 x 50 x 2, R = 4, a flange of leg 30 on the edge x = 100 bent up by a quarter
// turn) with a fold, unfold or internal-unfold feature inserted after the flange, so that its folded input
// is the flange's folded result.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "QRVFace.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldVariants.h"
#include "QRVStmTechnologicalBend.h"

// The remove-face unfold on a type of its own.
inline constexpr char RemoveFaceUnfoldType[] = "QRVTestRemoveFaceUnfold";

struct VariantType {
  const char* type;
  const char* foldedExtension;
  const char* flatExtension;
};
inline constexpr VariantType FoldType{"QRVSm_Fold", "QRVSm_Fold_ExtFD", "QRVSm_Fold_ExtFP"};
inline constexpr VariantType UnfoldType{"QRVSm_Unfold", "QRVSm_Unfold_ExtFD", "QRVSm_Unfold_ExtFP"};
inline constexpr VariantType InternalUnfoldType{"QRVSmInternalUnfold", "QRVSmInternalUnfoldExtFD",
                                                "QRVSmInternalUnfoldExtFP"};
inline constexpr VariantType RemoveFaceType{RemoveFaceUnfoldType, "QRVTestRemoveFaceUnfold_ExtFD",
                                            "QRVTestRemoveFaceUnfold_ExtFP"};

// The key of the error that a failed code carries; empty when there is none.
std::string KeyOf(HRESULT code);

class VariantsBracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;
  QRVFace* inner = nullptr;
  QRVFace* outer = nullptr;
  QRVFace* wallTop = nullptr;
  QRVFace* wallBottom = nullptr;
  QRVStmTechnologicalIterator_var processes;

  void SetUp() override;

  QRVISpecObject_var FlangeResult(const char* view = QRVFoldedView) const;
  // A face feature on a face of the flange's folded result.
  QRVISpecObject_var Select(QRVFace* face) const;
  // A new feature of the variant with the wall's top face as reference, inserted after the flange when
  // told; one left out of the tree reads its faces where they were selected, and lives only as long as
  // the caller holds it.
  QRVISpecObject_var New(const VariantType& variant, bool insert = true) const;
  // The flange's bend process, its cells those of the part after the feature (the flange unless told).
  QRVStmTechnologicalBend* FlangeBend(const QRVISpecObject_var& after = nullptr);
  static QRVSmFoldUnfoldImpl* Impl(const QRVISpecObject_var& feature);
};
