// Performance probes: measures of elapsed time that code starts before a step and stops after it. A named
// measure keeps the time of the step's last run; a cumulative one adds up every run under its name. Probes
// only observe what they time.
#pragma once

#include <string>
#include <utility>

#include "QRVTypes.h"

class QRV_EXPORT QRVPerformanceProbe {
 public:
  enum Kind { Named, Cumulative };

  // What a measure has seen: its finished runs and their time in seconds (the last run's for a named one,
  // the total for a cumulative one).
  struct Reading {
    int runs = 0;
    double seconds = 0;
  };

  // Starting a measure that runs already restarts it; stopping one that does not run does nothing.
  static void Start(const std::string& name, Kind kind = Named);
  static void Stop(const std::string& name);
  static Reading Read(const std::string& name);
};

// Starts the measure for the life of the object.
class QRV_EXPORT QRVPerformanceMeasure {
 public:
  QRVPerformanceMeasure(std::string name, QRVPerformanceProbe::Kind kind) : _name(std::move(name)) {
    QRVPerformanceProbe::Start(_name, kind);
  }
  ~QRVPerformanceMeasure() { QRVPerformanceProbe::Stop(_name); }
  QRVPerformanceMeasure(const QRVPerformanceMeasure&) = delete;
  QRVPerformanceMeasure& operator=(const QRVPerformanceMeasure&) = delete;

 private:
  std::string _name;
};
