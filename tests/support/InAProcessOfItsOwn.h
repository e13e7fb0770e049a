// Runs a test case in a new process of the test program. Environment switches are read once per process,
// so a case that defines one before the library reads it runs here, where nothing has read it yet. The
// child writes its failures on its error stream, which is shown when it does not end well.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

template <class Case>
void InAProcessOfItsOwn(Case body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        const ::testing::TestResult& result =
            *::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result.total_part_count(); ++i)
          if (const ::testing::TestPartResult& part = result.GetTestPartResult(i); part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "", part.line_number(),
                         part.message());
        std::exit(result.Failed() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}
