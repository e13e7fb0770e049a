// A part's container belongs to a document, which makes applicative containers beside it by name.
#include <gtest/gtest.h>

#include "QRVDocument.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Used both as the name of the container and as the id set on it, which are two separate
// properties.
constexpr const char* userContainer = "QRVSm_Nom_User_Container";

QRVBaseUnknown_var Create(QRVDocument* document, const char* name, const char* type = "QRVFeatCont") {
  QRVBaseUnknown_var made = QRVMake<QRVDocument>(nullptr);  // overwritten, also on failure
  const HRESULT code =
      QRVCreateApplicativeContainer(made, document, QRVIContainer::ClassId(), type, name, "");
  // Checked on each call: success gives an object, and failure leaves the handle null. The object
  // put there beforehand shows that the function clears it.
  EXPECT_EQ(FAILED(code), !made);
  return made;
}

}  // namespace

TEST(Document, AnApplicativeContainerIsMadeOnceByNameAndFoundAgainThroughTheCompoundContainer) {
  QRVTestPart part;
  // A raw pointer that holds no reference, so it can be used only while the container keeps the
  // document alive.
  QRVDocument* document = QRVILinkableObject_var(part.Container())->GetDocument();
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->GetRootContainer() == part.Container());

  QRVIContainer_var made(Create(document, userContainer).Get());
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->GetContainerType(), "QRVFeatCont");
  EXPECT_EQ(QRVILinkableObject_var(made.Get())->GetDocument(), document);
  EXPECT_TRUE(QRVICatalogManager_var(made.Get())->OpenCatalog("QRVSmNewCatalogueExtensions.feat"));
  QRVIUserId_var id(made.Get());
  ASSERT_EQ(id->SetId(userContainer), S_OK);
  EXPECT_EQ(id->GetId(), userContainer);

  EXPECT_FALSE(Create(document, userContainer)) << "the name exists";
  EXPECT_TRUE(document->GetCompoundContainer()->GetApplicativeContainer(userContainer) == made);
  EXPECT_EQ(document->GetCompoundContainer()->GetApplicativeContainerCount(), 1);
  EXPECT_FALSE(document->GetCompoundContainer()->GetApplicativeContainer("Other"));
  // An empty name, a null name and another container type are each refused. The null is replaced
  // in the message because streaming a null string is undefined.
  for (const auto& [name, type] : {std::pair<const char*, const char*>{"", "QRVFeatCont"},
                                   {nullptr, "QRVFeatCont"},
                                   {"Other", "QRVSpecCont"}})
    EXPECT_FALSE(Create(document, name, type)) << (name ? name : "null") << " " << type;
  EXPECT_FALSE(Create(nullptr, "Other"));
  // Five calls have failed by now: the repeated name, the three cases of the loop and the null
  // document. The count still shows only the first container.
  EXPECT_EQ(document->GetApplicativeContainerCount(), 1) << "a failure makes nothing";
}

TEST(Document, ClosingThePartsContainerClosesItsApplicativeContainersAndForgetsThem) {
  // Declared outside the block so that it outlives the root container and, with it, the document.
  QRVIContainer_var kept;
  {
    QRVIContainer_var root = QRVCreateFeatureContainer();
    QRVDocument* document = QRVILinkableObject_var(root.Get())->GetDocument();
    kept = QRVIContainer_var(Create(document, userContainer).Get());
    ASSERT_TRUE(kept);
    root->Close();
    // The root is closed but still held here, so the document can still be asked.
    EXPECT_EQ(document->GetApplicativeContainerCount(), 0);
  }
  EXPECT_FALSE(QRVILinkableObject_var(kept.Get())->GetDocument()) << "the document is gone";
  EXPECT_STREQ(kept->GetContainerType(), "QRVFeatCont") << "the container stays valid while held";
}
