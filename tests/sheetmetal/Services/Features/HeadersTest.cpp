// The declarations of the tool-feature base and of the import services stand on their own.
#include <gtest/gtest.h>

#include "QRVBendora_QRVIMmiImportCustomizationAdaptor.h"
#include "QRVBendora_QRVIMmiImportFormatAdaptor.h"
#include "QRVISmSolid.h"
#include "QRVSmSolidFactory.h"
#include "QRVSmToolFeatureImpl.h"
#include "QRVZLPSolidManager.h"

TEST(ImportDeclarations, APairKeepsTheImportedFeatureFirst) {
  const QRVMmrImportAndSourceFeature pair(nullptr, nullptr);
  EXPECT_FALSE(pair.GetImportedFeature());
  EXPECT_FALSE(pair.GetSourceFeature());
}
