// This program is not linked with the sheet-metal library: it loads it as a host application does,
// and finds the library's classes through the dictionary alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVISmLibraryIdentity.h"

TEST(LibraryLoading, RegistersItsClassesWhenLoadedAndAnswersByLateType) {
  void* answer = nullptr;
  ASSERT_LT(QRVInstantiateComponent(QRVSmLibraryLateType, QRVISmLibraryIdentity::ClassId(), &answer), 0)
      << "nothing answers before the library is loaded";
  const int before = QRVDictionary::BindingCount();

  void* library = dlopen(QRV_SHEETMETAL_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const int added = QRVDictionary::BindingCount() - before;
  EXPECT_GT(added, 0);

  ASSERT_EQ(QRVInstantiateComponent(QRVSmLibraryLateType, QRVISmLibraryIdentity::ClassId(), &answer), S_OK);
  QRVISmLibraryIdentity_var identity;
  identity.Adopt(static_cast<QRVISmLibraryIdentity*>(answer));
  EXPECT_STREQ(identity->GetLibraryName(), "QRVBendora");
  EXPECT_EQ(identity->GetRegisteredCount(), added);
  EXPECT_NE(dlsym(library, "CreateBOAQRVISmLibraryIdentityQRVSmLibraryIdentity"), nullptr)
      << "creators are exported under their conventional names";
}
