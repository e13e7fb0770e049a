// A store of standards of a test's own: while it lives, QRV_PLM_DIR names a fresh folder for the stored
// documents, and the files that a user supplies are written in a folder beside it. Both go with it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QRVICkeParm.h"
#include "QRVSmPLMServices.h"

class StandardsStore {
 public:
  // The folder is named after the test and the process, so that tests run side by side keep apart.
  explicit StandardsStore(const std::string& name)
      : _work(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_work);
    std::filesystem::create_directories(_work / "user");
    ::setenv("QRV_PLM_DIR", (_work / "store").c_str(), 1);
  }
  ~StandardsStore() {
    ::unsetenv("QRV_PLM_DIR");
    std::filesystem::remove_all(_work);
  }
  StandardsStore(const StandardsStore&) = delete;
  StandardsStore& operator=(const StandardsStore&) = delete;

  // A stored standard of that identifier and text; kind 1 a representation, 0 a document.
  QRVBaseUnknown_var Store(const char* identifier, const char* text, int kind = 1) const {
    const std::filesystem::path source = _work / "user" / (std::string(identifier) + ".txt");
    std::ofstream(source) << text;
    const QRVICkeParmFactory_var volatiles = QRVCkeGlobalFunctions::GetVolatileFactory();
    const QRVListValQRVString names{"PLM_ExternalID", "V_version"};
    const QRVListValQRVICkeParm_var values{volatiles->CreateString("PLM_ExternalID", identifier),
                                           volatiles->CreateString("V_version", "")};
    QRVBaseUnknown_var object;
    EXPECT_EQ(QRVSmPLMServices::CreateDocFromNonQelvoFile(kind, source.c_str(), names, values, object), S_OK);
    return object;
  }

 private:
  std::filesystem::path _work;
};
