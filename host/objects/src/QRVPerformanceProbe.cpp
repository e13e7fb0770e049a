#include "QRVPerformanceProbe.h"

#include <chrono>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  QRVPerformanceProbe::Kind kind = QRVPerformanceProbe::Named;
  bool running = false;
  Clock::time_point started;
  QRVPerformanceProbe::Reading reading;
};

std::map<std::string, Measure>& Measures() {
  static std::map<std::string, Measure> measures;
  return measures;
}

}  // namespace

void QRVPerformanceProbe::Start(const std::string& name, Kind kind) {
  Measure& measure = Measures()[name];
  measure.kind = kind;
  measure.running = true;
  measure.started = Clock::now();
}

void QRVPerformanceProbe::Stop(const std::string& name) {
  const auto found = Measures().find(name);
  if (found == Measures().end() || !found->second.running) return;
  Measure& measure = found->second;
  const double seconds = std::chrono::duration<double>(Clock::now() - measure.started).count();
  measure.running = false;
  ++measure.reading.runs;
  measure.reading.seconds = measure.kind == Cumulative ? measure.reading.seconds + seconds : seconds;
}

QRVPerformanceProbe::Reading QRVPerformanceProbe::Read(const std::string& name) {
  const auto found = Measures().find(name);
  return found == Measures().end() ? Reading{} : found->second.reading;
}
