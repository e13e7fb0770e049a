/*
 * Copies and moves geometry, together with the maps that its cells carry. Clone, Move3D and
 * CloneAndMove3D share one path, which picks the way of copying by the object's type. Maps are
 * copied through CreateClone, which hands this manager to the map, so a map's data can call back
 * into it. The shared state therefore counts nested calls, and the options and motion of an outer
 * call survive an inner one.
 */
#include "QRVMapManager.h"

#include "QRVCurve.h"
#include "QRVDevelopedPlane.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformationImpl.h"
#include "QRVSurface.h"
#include "QRVTopCopies.h"
#include "QRVTopDomains.h"

struct QRVMapManagerState {
  QRVGeoFactory* factory;
  QRVTopData topData;
  int options = 0;
  QRVMathTransformation motion;
  // The number of calls in progress, 1 during the outermost.
  int depth = 0;
};

namespace {
// The call in progress sets X; a call made from inside it leaves the options and X as they were.
class Call {
 public:
  // Options and motion are saved before the new motion overwrites them.
  Call(QRVMapManagerState& state, const QRVMathTransformation& motion)
      : _state(state), _options(state.options), _motion(state.motion) {
    ++_state.depth;
    _state.motion = motion;
  }
  ~Call() {
    // The outermost call restores nothing, so its motion can still be read from the manager after
    // it ends.
    if (--_state.depth == 0) return;
    _state.options = _options;
    _state.motion = _motion;
  }
  bool IsOutermost() const { return _state.depth == 1; }

 private:
  QRVMapManagerState& _state;
  int _options;
  QRVMathTransformation _motion;
};

}  // namespace

QRVMapManager::QRVMapManager(QRVGeoFactory* factory, QRVTopData* topData)
    : _state(std::make_unique<QRVMapManagerState>()) {
  _state->factory = factory;
  // The top data is copied; without it the state keeps a default one.
  if (topData) _state->topData = *topData;
}

QRVMapManager::~QRVMapManager() = default;

QRVGeoFactory* QRVMapManager::GetFactory() const { return _state->factory; }
void QRVMapManager::SetOptions(int options) { _state->options = options; }
int QRVMapManager::GetOptions() const { return _state->options; }
const QRVMathTransformation& QRVMapManager::GetMathTransformation() const { return _state->motion; }

QRVGeometry* QRVMapManager::Clone(QRVGeometry* object, const QRVMathTransformation& motion) {
  return CloneAndMove3D(object, motion);
}

QRVGeometry* QRVMapManager::Move3D(QRVGeometry* object, const QRVMathTransformation& motion) {
  return CloneAndMove3D(object, motion);
}

// Every cell is copied by one rigid map; its attributes follow, and its maps are cloned once each.
QRVGeometry* QRVMapManager::CloneAndMove3D(QRVGeometry* object, const QRVMathTransformation& motion) {
  // A manager without a factory can still clone maps, but it makes no geometry.
  if (!object || !_state->factory) return nullptr;
  const Call call(*_state, motion);
  QRVGeoFactory& factory = *_state->factory;
  const bool still = _state->options & NoMotion;
  const QRVMathTransformation applied = still ? QRVMathTransformation() : motion;
  // A plane that remembers a face's development remembers it moved too.
  if (auto* surface = dynamic_cast<QRVSurface*>(object))
    return QRVDevelopedPlane::MovedCopy(factory, *surface, applied);
  if (auto* curve = dynamic_cast<QRVCurve*>(object)) return factory.CreateTransformedCurve(*curve, applied);
  auto* body = dynamic_cast<QRVBody*>(object);
  if (!body) return nullptr;
  // A body that stays still is duplicated instead and doesn't reach the loop that clones maps.
  if (still) return QRVCreateTopToolsDuplicateDomains(&factory, nullptr, body);

  // A nested call gets no journal, so copies made on behalf of a map don't mix with those of the
  // outermost body.
  QRVTopData copyData(_state->topData.GetSoftwareConfiguration(),
                      call.IsOutermost() ? _state->topData.GetJournal() : nullptr);
  QRVDynTransformation copy(&factory, &copyData, body, applied);
  copy.Run();
  std::unordered_map<const QRVMapObjectImpl*, QRVIMapTransformation_var> clones;
  for (QRVCell* cell : body->GetAllCells(-1)) {
    QRVCell* image = copy.GetImage(cell);
    if (!image) continue;
    // The attribute that links maps is left out, as it would bring the original maps along; the
    // clones are attached instead.
    for (QRVKBWAttribute* attribute : cell->GetAttributes())
      if (!attribute->IsATypeOf(QRVMapObjectId())) image->PutAttribute(attribute);
    for (QRVMapObjectImpl* map : QRVMapLinks::On(*cell)) {
      // One entry per source map: a map on three faces is cloned once and the clone attached three
      // times, so the copies share a map as their sources do.
      QRVIMapTransformation_var& clone = clones[map];
      if (!clone) clone = CreateClone(dynamic_cast<QRVIMapTransformation*>(map), motion);
      if (clone) clone->Attach(image);
    }
  }
  return copy.GetResult();
}

QRVIMapTransformation_var QRVMapManager::CreateClone(const QRVIMapTransformation* map,
                                                     const QRVMathTransformation& motion, int) {
  const auto* impl = dynamic_cast<const QRVMapTransformationImpl*>(map);
  // Null, or a map of another implementation, gives no clone.
  if (!impl) return nullptr;
  // Sets the motion before CopyMoved, which reads it and the options back from this manager.
  const Call call(*_state, motion);
  return impl->CopyMoved(*this);
}
