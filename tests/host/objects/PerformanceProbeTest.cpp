// Performance probes: a named measure keeps its last run, a cumulative one adds its runs up.
#include <gtest/gtest.h>

#include <thread>

#include "QRVPerformanceProbe.h"

TEST(PerformanceProbe, NamedMeasuresKeepTheLastRunAndCumulativeOnesAddUp) {
  using namespace std::chrono_literals;
  for (const auto& [kind, name] : {std::pair{QRVPerformanceProbe::Named, "probe.named"},
                                   std::pair{QRVPerformanceProbe::Cumulative, "probe.cumulative"}}) {
    {
      const QRVPerformanceMeasure first(name, kind);
      std::this_thread::sleep_for(20ms);
    }
    {
      const QRVPerformanceMeasure second(name, kind);
    }
    const QRVPerformanceProbe::Reading reading = QRVPerformanceProbe::Read(name);
    EXPECT_EQ(reading.runs, 2) << name;
    if (kind == QRVPerformanceProbe::Named)
      EXPECT_LT(reading.seconds, 0.015) << "the second, short run";
    else
      EXPECT_GE(reading.seconds, 0.02) << "both runs";
  }
  QRVPerformanceProbe::Stop("probe.never.started");
  EXPECT_EQ(QRVPerformanceProbe::Read("probe.never.started").runs, 0);
}
