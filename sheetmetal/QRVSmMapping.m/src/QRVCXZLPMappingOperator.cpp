// The mapping operator: resolves the context feature, gathers the inputs into one body laid on the
// support, tells for every cell which map transformation moves it, and runs the core under a journal of
// its own that it hands to the caller's at the end.
#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmSMParameters.h"
#include "QRVTopCopies.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* FoldedViewName = "MfDefault3DView";
constexpr const char* FlatViewName = "MfUnfoldedView";
constexpr short NoOrientation = 2;

QRVError_var SheetMetalError(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, line));
  return error;
}

template <class E>
QRVError_var MappingError(const char* key) {
  QRVHandle<E> error = QRVMake<E>(key, Catalogue);
  return QRVError_var(error.Get());
}

class QRVCXZLPMappingOperator final : public QRVZLPMappingOperator {
 public:
  QRVCXZLPMappingOperator(QRVGeoFactory* factory, QRVTopData& topData)
      : QRVZLPMappingOperator(factory, &topData), _configuration(topData.GetSoftwareConfiguration()) {
    SetOperatorId("QRVZLPMappingOperator");
    if (_configuration) _ownJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  }
  ~QRVCXZLPMappingOperator() override { CleanUp(); }

  void AddInput(QRVBody* body) {
    AddInputObject(body, Consumed);
    if (body) _inputs.Append(body);
  }

  void SetContextFeature(const QRVBaseUnknown_var& feature, int mode) override {
    _context = feature, _viewAccessorMode = mode;
  }
  void SetSecondaryFeature(const QRVBaseUnknown_var& feature, int mode) override {
    _secondary = feature, _viewAccessorMode = mode;
  }
  void SetApplyMode(short mode) override { _applyMode = static_cast<unsigned short>(mode); }
  void SetDimension(short) override {}
  void SetSupport(QRVBody* body, unsigned char lyingOn) override {
    _support = body, _supportLyingOn = lyingOn;
  }
  void SetTarget(QRVBody* body, unsigned char lyingOn) override { _target = body, _targetLyingOn = lyingOn; }
  void SetRipMode(const short* rip) override { _ripMode = rip ? static_cast<unsigned short>(*rip) : 0; }
  void SetMultiLyingOnLink(const unsigned char* link) override {
    _multiLinkSet = 1;
    _multiLink = link ? *link : 1;
  }
  void SetFlangeSupportCheck() override { _flangeSupportCheck = 1; }
  void SetExtrapolationMode(const unsigned char* mode) override { _extrapolationMode = mode ? *mode : 0; }
  void SetFailOnUnmappedCells() override { _failOnUnmapped = 1; }
  void SetSupportAsVolume() override { _supportAsVolume = 1; }
  unsigned char GetExtrapolationMode() const override { return _extrapolationMode; }
  void GetCellsWithoutTransformation(QRVListPtrQRVCell& cells) const override {
    for (QRVCell* cell : _cellsWithout) cells.Append(cell);
  }
  unsigned char IsRippedResult() const override { return _ripped; }
  QRVBody* GetRippedResult(unsigned char& usable) override {
    usable = _rippedUsable;
    return _rippedResult;
  }
  QRVBody* GetLimitedInput() const override { return _limitedInput; }
  HRESULT GetStatus() const override { return _status; }

 protected:
  int RunOperator() override;

 private:
  void ResolveContext();
  void Gather();
  void CheckLying();
  void LayOnSupport();
  void BuildTable();
  QRVIMapTransformation* TransformationOf(QRVCell* supportCell) const;
  void RunCore();
  void CleanUp();
  QRVBody* ViewBody(const char* view) const;

  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
  QRVListPtrQRVBody _inputs;
  QRVBaseUnknown_var _context, _secondary;
  int _viewAccessorMode = 0;
  unsigned short _applyMode = 0, _ripMode = 0;
  QRVBody* _support = nullptr;
  QRVBody* _target = nullptr;
  QRVBody* _unified = nullptr;
  QRVBody* _toTransform = nullptr;
  QRVBody* _limitedInput = nullptr;
  QRVBody* _rippedResult = nullptr;
  unsigned char _supportLyingOn = 0, _targetLyingOn = 0, _multiLinkSet = 0, _multiLink = 1;
  unsigned char _flangeSupportCheck = 0, _failOnUnmapped = 0, _overlap = 0, _extrapolationMode = 0;
  unsigned char _ripped = 0, _rippedUsable = 1, _supportAsVolume = 0;
  short _dimension = -1;
  double _thickness = QRVMathInfinite;
  std::unique_ptr<QRVZLPMappingHashTable> _table;
  QRVListPtrQRVCell _cellsWithout, _inputCellsWithout;
  QRVListPtrQRVVertex _ripStarts, _ripEnds;
  HRESULT _status = S_OK;
  QRVError_var _error;
};

QRVBody* QRVCXZLPMappingOperator::ViewBody(const char* view) const {
  const QRVIZLPBaseComponent_var component(_context.Get());
  void* out = nullptr;
  if (!component || FAILED(component->GetResult(QRVISpecObject::ClassId(), &out, view)) || !out)
    return nullptr;
  QRVISpecObject_var feature;
  feature.Adopt(static_cast<QRVISpecObject*>(out));
  const QRVIGeometricalElement_var stored(feature.Get());
  return stored ? stored->GetBodyResult() : nullptr;
}

void QRVCXZLPMappingOperator::ResolveContext() {
  if (!_context || !QRVIZLPBaseComponent_var(_context.Get())) return;
  if (const QRVIMechanicalFeature_var mechanical(_context.Get()); mechanical) {
    double thickness = 0.0;
    QRVSmSMParameters(mechanical->GetPart()).GetThickness(thickness);
    _thickness = thickness;
  }
  if (_applyMode > 1) return;
  const char* destination = _applyMode == 1 ? FoldedViewName : FlatViewName;
  const char* source = _applyMode == 1 ? FlatViewName : FoldedViewName;
  if (!_target) _target = ViewBody(destination);
  if (!_support) _support = ViewBody(source);
}

void QRVCXZLPMappingOperator::Gather() {
  if (_inputs.IsEmpty()) {
    if (!_unified) throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
    return;
  }
  for (QRVBody* body : _inputs) {
    int homogeneous = 0;
    const int dimension = body->GetHighestDimension(&homogeneous);
    if (!homogeneous || (_dimension >= 0 && dimension != _dimension))
      throw QRVException(MappingError<QRVInputError>("QRVZLPMapping_ERR_0151"));
    _dimension = static_cast<short>(dimension);
  }
  _unified = GetFactory()->CreateBody();
  for (QRVBody* body : _inputs)
    for (QRVDomain* domain : body->GetDomains()) _unified->AddDomain(*domain);
}

// Inputs that are the support's own cells need no lay-down; others are copied before they are laid.
void QRVCXZLPMappingOperator::CheckLying() {
  bool onSupport = true;
  for (QRVCell* cell : _unified->GetAllCells(_dimension))
    onSupport = onSupport && _support && cell->BelongsTo(_support);
  if (onSupport) _supportLyingOn = 0;
  if (!_supportLyingOn) return;
  QRVTopData data(_configuration.Get(), _ownJournal.get());
  const std::unique_ptr<QRVBodyDatumiser> datum(QRVCreateBodyDatumiser(GetFactory(), &data, _unified));
  datum->Run();
  if (!datum->GetResult()) return;
  _unified = datum->GetResult();
  if (QRVKBWJournalList* journal = datum->GetJournal()) {
    journal->Duplicate(_ownJournal.get());
    _ownJournal->Tass();
  }
}

void QRVCXZLPMappingOperator::LayOnSupport() {
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData data(_configuration.Get(), &local);
  QRVBody* laid = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        if (_multiLinkSet) {
          const std::unique_ptr<QRVZLPTopProject> project(
              QRVCreateZLPTopProject(GetFactory(), data, _unified, _support));
          project->SetMode(_multiLink ? 2 : 1);
          project->Run();
          laid = project->GetResult();
        } else {
          const std::unique_ptr<QRVHybProject> lay(
              QRVCreateTopPoseSur(GetFactory(), &data, _unified, _support,
                                  std::sqrt(3.0) * GetFactory()->GetTolerance().GetResolution(), 0));
          lay->Run();
          laid = lay->GetResult();
        }
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) throw QRVException(QRVError::QRVGetLastError(code));
  if (!laid) throw QRVException(MappingError<QRVInternalError>("QRVZLPMapping_ERR_0130"));
  _toTransform = laid;
  local.Tass();
  local.Duplicate(_ownJournal.get());
  _ownJournal->Tass();
}

QRVIMapTransformation* QRVCXZLPMappingOperator::TransformationOf(QRVCell* supportCell) const {
  const QRVIZLPTransformation_var maps(_context.Get());
  if (!maps || !supportCell) return nullptr;
  QRVIMapTransformation* map = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(supportCell)) {
    maps->FindTransformation(face, map, 0);
    if (map) return map;
  }
  if (_support) maps->FindTransformation(supportCell, _support, map, 0);
  return map;
}

void QRVCXZLPMappingOperator::BuildTable() {
  if (!_toTransform || !QRVIZLPTransformation_var(_context.Get()))
    throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
  _table = std::make_unique<QRVZLPMappingHashTable>(10);
  for (QRVDomain* domain : _toTransform->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short orientation = NoOrientation;
      QRVCell* cell = domain->GetCell(position, &orientation);
      if (orientation != 1 && orientation != -1) orientation = NoOrientation;
      QRVListPtrQRVCell supports;
      if (_dimension < 2 && _support) supports = cell->GetCarriers(_support);
      if (supports.IsEmpty()) supports.Append(cell);
      if (supports.Size() > 1) _overlap = 1;
      for (int index = supports.Size(); index >= 1; --index) {
        if (QRVIMapTransformation* map = TransformationOf(supports[index])) {
          _table->Insert(map, cell, orientation);
        } else {
          _cellsWithout.Append(supports[index]);
          _inputCellsWithout.Append(cell);
        }
      }
    }
  if (_table->Size() == 0) throw QRVException(MappingError<QRVInputError>("QRVZLPMapping_ERR_0160"));
  QRVListPtrQRVCell unique;
  for (QRVCell* cell : _cellsWithout)
    if (!unique.Contains(cell)) unique.Append(cell);
  _cellsWithout = unique;
  if (_failOnUnmapped && !_cellsWithout.IsEmpty())
    throw QRVException(MappingError<QRVInputError>("QRVZLPMapping_ERR_0160"));
  for (QRVCell* cell : _inputCellsWithout) {
    const QRVListPtrQRVCell vertices = cell->GetAllCells(0);
    if (vertices.Size() < 2) continue;
    _ripStarts.Append(static_cast<QRVVertex*>(vertices[1]));
    _ripEnds.Append(static_cast<QRVVertex*>(vertices[2]));
  }
}

void QRVCXZLPMappingOperator::RunCore() {
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData data(_configuration.Get(), &local);
  const std::unique_ptr<QRVSmMappingOperator> core(QRVSmCreateMappingOperator(GetFactory(), &data));
  core->SetDimension(_dimension);
  core->SetApplyMode(static_cast<short>(_applyMode));
  core->SetBodyToTransform(_toTransform);
  core->SetUnifiedBody(_unified);
  core->SetSupport(_support, _supportLyingOn);
  core->SetTarget(_target, _targetLyingOn);
  core->SetMappingTable(_table.get());
  const short rip = _ripMode ? 1 : 0;
  core->SetRipMode(rip);
  core->SetRipVertices(_ripStarts, _ripEnds);
  core->SetMaxDistance(_thickness);
  core->SetExtrapolationMode(_extrapolationMode);
  if (_multiLinkSet) core->SetMultiLyingOnLink(_multiLink);
  core->SetOverlapDetected(_overlap);
  try {
    core->Run();
  } catch (const QRVException& e) {
    _error = e.Handle();
    if (!_error) _error = SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__);
    return;
  }
  QRVBody* result = core->GetResult();
  if (!result) return;
  if (_dimension == 1) {
    _ripped = core->IsRippedResult();
    _rippedResult = core->GetRippedResult(_rippedUsable);
  }
  _limitedInput = core->GetLimitedInput();
  SetResult(result);
  if (GetJournal() && _ownJournal) {
    local.Duplicate(_ownJournal.get());
    _ownJournal->Tass();
    GetJournal()->InsertJournal(_ownJournal.release());
  }
}

void QRVCXZLPMappingOperator::CleanUp() {
  _dimension = -1;
  _table.reset();
  _inputs.RemoveAll();
}

int QRVCXZLPMappingOperator::RunOperator() {
  _error = nullptr;
  try {
    if (!_configuration || !_ownJournal)
      throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
    ResolveContext();
    Gather();
    if (_extrapolationMode) {
      _error = SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__);
      QRV_NOT_YET("the closest projection of the elements to map on the support");
    } else {
      _toTransform = _unified;
      if (_dimension < 2) {
        CheckLying();
        if (_supportLyingOn && _support) LayOnSupport();
        if (_supportAsVolume) _targetLyingOn = 0;
      }
    }
    if (!_error) BuildTable();
    if (!_error) RunCore();
  } catch (const QRVException& e) {
    _error = e.Handle();
  }
  CleanUp();
  if (_error) {
    _status = E_FAIL;
    throw QRVException(_error);
  }
  return 0;
}

}  // namespace

QRVZLPMappingOperator* QRVCreateZLPMappingOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* body) {
  if (!topData.GetSoftwareConfiguration()) return nullptr;
  auto* op = new QRVCXZLPMappingOperator(factory, topData);
  op->AddInput(body);
  return op;
}

QRVZLPMappingOperator* QRVCreateZLPMappingOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   const QRVListPtrQRVBody& bodies) {
  if (!topData.GetSoftwareConfiguration()) return nullptr;
  auto* op = new QRVCXZLPMappingOperator(factory, topData);
  for (QRVBody* body : bodies) op->AddInput(body);
  return op;
}
