#include "QRVMapManager.h"

#include "QRVCurve.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVMapAnalyticMaps.h"
#include "QRVMapAssembly.h"
#include "QRVSurface.h"

struct QRVMapManagerState {
  QRVGeoFactory* factory;
  QRVTopData topData;
  int options = 0;
  QRVMathTransformation motion;
  int depth = 0;
};

namespace {
// Images of a rigid copy are never joined across cells, so any small tolerance serves.
constexpr double kCopyTolerance = 1e-9;

// The call in progress sets X; a call made from inside it leaves the options and X as they were.
class Call {
 public:
  Call(QRVMapManagerState& state, const QRVMathTransformation& motion)
      : _state(state), _options(state.options), _motion(state.motion) {
    ++_state.depth;
    _state.motion = motion;
  }
  ~Call() {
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

QRVBody* OverTheSameCells(QRVGeoFactory& factory, const QRVBody& body) {
  QRVBody* copy = factory.CreateBody();
  for (QRVDomain* domain : body.GetDomains()) copy->AddDomain(*domain);
  return copy;
}
}  // namespace

QRVMapManager::QRVMapManager(QRVGeoFactory* factory, QRVTopData* topData)
    : _state(std::make_unique<QRVMapManagerState>()) {
  _state->factory = factory;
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
  if (!object || !_state->factory) return nullptr;
  const Call call(*_state, motion);
  QRVGeoFactory& factory = *_state->factory;
  const bool still = _state->options & NoMotion;
  const QRVMathTransformation applied = still ? QRVMathTransformation() : motion;
  if (auto* surface = dynamic_cast<QRVSurface*>(object))
    return factory.CreateTransformedSurface(*surface, applied);
  if (auto* curve = dynamic_cast<QRVCurve*>(object)) return factory.CreateTransformedCurve(*curve, applied);
  auto* body = dynamic_cast<QRVBody*>(object);
  if (!body) return nullptr;
  if (still) return OverTheSameCells(factory, *body);

  const auto rigid = QRVMake<QRVMapRigid>(factory, _state->topData.GetSoftwareConfiguration());
  rigid->SetPlacement(applied);
  QRVBody* result = factory.CreateBody();
  QRVMapImages images(*result, kCopyTolerance);
  const QRVMapRunContext context{
      FoldToUnfold, [&](const QRVCell&) { return QRVList<QRVIMapTransformation*>{rigid}; }, {}};
  QRVMapAssembly assembly(context, images);
  for (QRVDomain* domain : body->GetDomains()) assembly.Map(*domain);

  std::unordered_map<const QRVMapObjectImpl*, QRVIMapTransformation_var> clones;
  QRVKBWJournalList* journal = call.IsOutermost() ? _state->topData.GetJournal() : nullptr;
  for (QRVCell* cell : body->GetAllCells(-1))
    for (QRVCell* image : images.ImagesOf(*cell)) {
      for (QRVKBWAttribute* attribute : cell->GetAttributes())
        if (!attribute->IsATypeOf(QRVMapObjectId())) image->PutAttribute(attribute);
      for (QRVMapObjectImpl* map : QRVMapLinks::On(*cell)) {
        QRVIMapTransformation_var& clone = clones[map];
        if (!clone) clone = CreateClone(dynamic_cast<QRVIMapTransformation*>(map), motion);
        if (clone) clone->Attach(image);
      }
      if (journal) journal->Report(QRVKBWJournal::Modification, cell, image);
    }
  result->Completed();
  return result;
}

QRVIMapTransformation_var QRVMapManager::CreateClone(const QRVIMapTransformation* map,
                                                     const QRVMathTransformation& motion, int) {
  const auto* impl = dynamic_cast<const QRVMapTransformationImpl*>(map);
  if (!impl) return nullptr;
  const Call call(*_state, motion);
  return impl->CopyMoved(*this);
}
