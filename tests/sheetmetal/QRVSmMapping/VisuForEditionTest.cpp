// The mapping feature under edition answers with the default of every feature; besides it only the 3D
// hole, which shows its positioning sketch, answers the interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVIVisuChildren.h"

extern "C" QRVBaseUnknown* CreateBOAQRVIVisuForEditionQRVZLPMappingVisuForEdition();

namespace {

TEST(VisuForEdition, TheMappingFeatureAnswersWithTheDefault) {
  EXPECT_EQ(QRVDictionary::LateTypesBoundTo(QRVIVisuForEdition::ClassId()),
            (std::vector<std::string>{"QRVSm_Hole3D", "QRVZLPMapping"}));
  QRVHandle<QRVBaseUnknown> made;
  made.Adopt(CreateBOAQRVIVisuForEditionQRVZLPMappingVisuForEdition());
  const QRVIVisuForEdition_var visu(made.Get());
  ASSERT_TRUE(visu);
  EXPECT_STREQ(made->GetMetaObject()->ClassName(), "QRVZLPMappingVisuForEdition");
  EXPECT_EQ(visu->GetEditedObjects(), E_NOTIMPL);
  // Alone, the extension extends no feature, so there is nothing to show and the list is not made.
  QRVListValQRVBaseUnknown_var* children = nullptr;
  EXPECT_EQ(visu->GetAggregatedConstraintsAndParameters(&children, QRVUnicodeString("")), E_FAIL);
  EXPECT_EQ(children, nullptr);
}

}  // namespace
