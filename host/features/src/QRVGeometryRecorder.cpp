// The build records of a container's geometry factory. Before each collection the factory holds
// exactly the records that the container's features hold: those of their latest builds and of their
// last failed attempts.
#include <unordered_set>

#include "QRVFeatureContainer.h"
#include "QRVGeoFactory.h"

namespace {

class QRVGeometryRecorder : public QRVIBuildRecorder {
 public:
  QRVGeometryRecorder(QRVFeatureContainer& container, QRVGeoFactory& factory)
      : _container(container), _factory(factory) {}

  std::shared_ptr<QRVBuildRecord> Open(const QRVBuildRecords& inputs) override {
    auto record = _factory.OpenBuildRecord();
    for (const auto& input : inputs) record->AddInput(input);
    return record;
  }
  void Close(const std::shared_ptr<QRVBuildRecord>& record) override { _factory.CloseBuildRecord(record); }
  void Collect() override {
    _factory.ReleaseRecords(_held);
    _held = HeldByFeatures();
    for (const auto& record : _held) _factory.HoldRecord(record);
    _factory.Collect();
  }

 private:
  QRVBuildRecords HeldByFeatures() {
    QRVBuildRecords held;
    std::unordered_set<const QRVBuildRecord*> seen;
    auto keep = [&](const std::shared_ptr<QRVBuildRecord>& record) {
      if (record && seen.insert(record.get()).second) held.push_back(record);
    };
    for (const QRVSpecRef& object : _container.AllObjects()) {
      const auto& state = object->State();
      for (const auto& record : state.records) keep(record);
      keep(state.failedRecord);
    }
    return held;
  }

  QRVFeatureContainer& _container;
  QRVGeoFactory& _factory;
  QRVBuildRecords _held;
};

}  // namespace

void QRVFeatureContainer::SetGeometricContainer(QRVGeoFactory* factory) {
  _recorder.reset();
  _geometry = factory;
  if (factory) _recorder = std::make_unique<QRVGeometryRecorder>(*this, *factory);
}
