// Where the update engine tells the geometry which objects each build made, so that the objects of
// earlier builds can be reclaimed between updates.
//
// Every build of a feature or extension runs inside a record of its own, which holds the records its
// inputs had at that moment. The feature holds the records of its latest build and of its last failed
// attempt; rebuilding or deleting it lets the old ones go. Collection runs only when an outermost
// update of the part has ended.
#pragma once

#include <memory>
#include <vector>

#include "QRVTypes.h"

class QRVBuildRecord;
class QRVIContainer;
using QRVBuildRecords = std::vector<std::shared_ptr<QRVBuildRecord>>;

class QRV_EXPORT QRVIBuildRecorder {
 public:
  virtual ~QRVIBuildRecorder() = default;
  virtual std::shared_ptr<QRVBuildRecord> Open(const QRVBuildRecords& inputs) = 0;
  virtual void Close(const std::shared_ptr<QRVBuildRecord>& record) = 0;
  virtual void Collect() = 0;
};

// Installs the recorder of a container's builds; without one, builds run without records.
QRV_EXPORT void QRVSetBuildRecorder(QRVIContainer* container, std::unique_ptr<QRVIBuildRecorder> recorder);
