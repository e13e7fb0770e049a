// The mapping operator: resolves the context feature, gathers the inputs into one body laid on the
// support, tells for every cell which map transformation moves it, and runs the core under a journal of
// its own that it hands to the caller's at the end.
#include <cmath>
#include <memory>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSMParameters.h"
#include "QRVSmTopoTools.h"
#include "QRVTopCopies.h"
#include "QRVVertex.h"
#include "QRVZLPBody.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTopExtract.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* FoldedViewName = "MfDefault3DView";
constexpr const char* FlatViewName = "MfUnfoldedView";
constexpr short NoOrientation = 2;
// The kind of the transformations that carry a foreign data between two supports.
constexpr int ForeignKind = 7;
// Extraction kinds of the sheet's skins.
constexpr int BottomSkin = 2, TopSkin = 1, BothSkins = 3;

QRVError_var SheetMetalError(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, line));
  return error;
}

// Flange maps name themselves by their data.
bool IsFlangeMap(const QRVIMapTransformation& map) {
  const std::string name = map.GetMapTypeName() ? map.GetMapTypeName() : "";
  return name == "QRVSmMapFlange" || name == "QRVSmMapFlangeData";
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
  ~QRVCXZLPMappingOperator() override {
    CleanUp();
    if (_supportSkin && GetFactory()) GetFactory()->Remove(_supportSkin);
  }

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
  void LayOnSupport(QRVBody* support);
  void ProjectOnSupport();
  void BuildSupportSkin();
  QRVBody* SkinWithoutHoles(QRVBody* body);
  QRVListPtrQRVCell SupportCellsUnder(QRVCell* cell) const;
  void BuildTable();
  void FindTargetSupports();
  QRVIMapTransformation* TransformationOf(QRVCell* supportCell) const;
  QRVIMapTransformation* TransformationAround(QRVFace* face) const;
  QRVListPtrQRVFace FacesAround(QRVCell* cell) const;
  bool HaveOneTransformation(const QRVListPtrQRVFace& faces) const;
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
  std::unique_ptr<QRVKBWJournalList> _skinJournal;
  QRVBody* _supportSkin = nullptr;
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
  // The copy's journal is handed over: its reports go into ours and it goes.
  if (const std::unique_ptr<QRVKBWJournalList> journal(datum->GetJournal()); journal) {
    journal->Duplicate(_ownJournal.get());
    _ownJournal->Tass();
  }
}

void QRVCXZLPMappingOperator::LayOnSupport(QRVBody* support) {
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData data(_configuration.Get(), &local);
  QRVBody* laid = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        if (_multiLinkSet) {
          const std::unique_ptr<QRVZLPTopProject> project(
              QRVCreateZLPTopProject(GetFactory(), data, _unified, support));
          project->SetMode(_multiLink ? 2 : 1);
          project->Run();
          laid = project->GetResult();
        } else {
          const std::unique_ptr<QRVHybProject> lay(
              QRVCreateTopPoseSur(GetFactory(), &data, _unified, support,
                                  std::sqrt(3.0) * GetFactory()->GetTolerance().GetResolution(), 0));
          lay->Run();
          laid = lay->GetResult();
        }
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) {
    QRVError_var error = QRVError::QRVGetLastError(code);
    if (!error) error = MappingError<QRVInternalError>("QRVZLPMapping_ERR_0130");
    throw QRVException(error);
  }
  if (!laid) throw QRVException(MappingError<QRVInternalError>("QRVZLPMapping_ERR_0130"));
  _toTransform = laid;
  QRVSmMappingOperator::TidyJournal(local, support);
  local.Duplicate(_ownJournal.get());
  _ownJournal->Tass();
}

// The closest projection keeps a curve on the support even where it leaves it; the mapping then gives
// back what the projection cut off.
void QRVCXZLPMappingOperator::ProjectOnSupport() {
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData data(_configuration.Get(), &local);
  QRVBody_var projected;
  const HRESULT code = QRVSmTopoTools::GetClosestProjection(
      QRVGeoFactory_var(GetFactory()), QRVBody_var(_unified), QRVBody_var(_support), projected, &data, -1.0);
  if (FAILED(code) || !projected || projected->GetDomainCount() != 1)
    throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
  _toTransform = projected.Get();
  local.Duplicate(_ownJournal.get());
  _ownJournal->Tass();
}

// A volume support is mapped through its skin, and through the skin without its holes, so that an axis
// through a hole still lies on it.
void QRVCXZLPMappingOperator::BuildSupportSkin() {
  if (!_support) throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
  if (_support->GetHighestDimension() == 3) {
    for (const int kind : {BottomSkin, TopSkin}) {
      QRVKBWJournalList local(_configuration.Get());
      QRVTopData data(_configuration.Get(), &local);
      const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(GetFactory(), data, _support));
      extract->SetFaceType(kind);
      extract->Run();
      const QRVSmOwnedBody skin(*GetFactory(), extract->GetResult());
      if (!skin) continue;
      _supportSkin = SkinWithoutHoles(skin.Get());
      if (_supportSkin) break;
    }
  } else {
    _supportSkin = SkinWithoutHoles(_support);
  }
  if (!_supportSkin) throw QRVException(MappingError<QRVInternalError>("QRVZLPMapping_ERR_0170"));
}

QRVBody* QRVCXZLPMappingOperator::SkinWithoutHoles(QRVBody* body) {
  _skinJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData data(_configuration.Get(), _skinJournal.get());
  QRVBody_var copy;
  const HRESULT code = QRVProtect(
      [&] {
        return QRVBendoraTools::CloneBody(QRVGeoFactory_var(GetFactory()), QRVBody_var(body), copy, &data, 1);
      },
      __FILE__, __LINE__);
  QRVSmOwnedBody owned(*GetFactory(), copy.Get());
  if (FAILED(code) || !copy) {
    _skinJournal.reset();
    return nullptr;
  }
  for (QRVCell* cell : copy->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    while (face->GetLoopCount() > 1) face->RemoveInnerLoop(*face->GetLoop(face->GetLoopCount()));
  }
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData layData(_configuration.Get(), &local);
  const std::unique_ptr<QRVHybProject> lay(QRVCreateTopPoseSur(GetFactory(), &layData, _unified, copy.Get()));
  lay->Run();
  const QRVSmOwnedBody laid(*GetFactory(), lay->GetResult());
  return laid ? owned.Release() : nullptr;
}

// The cells of the support under an input cell: on the skin without holes, those traced back through its
// copy to a single cell of the support.
QRVListPtrQRVCell QRVCXZLPMappingOperator::SupportCellsUnder(QRVCell* cell) const {
  QRVListPtrQRVCell cells;
  if (_dimension >= 2) return cells;
  if (!_supportSkin) return _support ? cell->GetCarriers(_support) : cells;
  for (QRVCell* onSkin : cell->GetCarriers(_supportSkin)) {
    QRVListPtrQRVGeometry firsts;
    if (_skinJournal) _skinJournal->FindFirsts(onSkin, firsts);
    auto* origin = firsts.Size() == 1 ? dynamic_cast<QRVCell*>(firsts[1]) : nullptr;
    if (origin && _support && origin->BelongsTo(_support) && !cells.Contains(origin)) cells.Append(origin);
  }
  return cells;
}

QRVIMapTransformation* QRVCXZLPMappingOperator::TransformationOf(QRVCell* supportCell) const {
  const QRVIZLPTransformation_var maps(_context.Get());
  if (!maps || !supportCell) return nullptr;
  QRVCell* cell = supportCell;
  if (_support && !cell->BelongsTo(_support) && _ownJournal) {
    QRVListPtrQRVGeometry firsts;
    _ownJournal->FindFirsts(cell, firsts);
    if (!(firsts.Size() == 1 && firsts[1] == cell)) {
      cell = nullptr;
      for (QRVGeometry* first : firsts)
        if (auto* face = dynamic_cast<QRVFace*>(first); face && !cell) cell = face;
      if (!cell) return nullptr;
    }
  }
  QRVIMapTransformation* map = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) maps->FindTransformation(face, map, 0);
  if (!map && _support) maps->FindTransformation(cell, _support, map, 0);
  if (map) return map;
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face || QRVFaceQuality(*face) != 0) return nullptr;
  return TransformationAround(face);
}

// A side face has no map of its own: it moves with the faces around it, or with the faces under its edges.
QRVIMapTransformation* QRVCXZLPMappingOperator::TransformationAround(QRVFace* face) const {
  const QRVIZLPTransformation_var maps(_context.Get());
  QRVIMapTransformation* map = nullptr;
  const QRVListPtrQRVFace around = FacesAround(face);
  for (QRVFace* neighbour : around) {
    maps->FindTransformation(neighbour, _support, map, 0);
    if (map) return map;
  }
  if (!around.IsEmpty() || !_support || face->BelongsTo(_support)) return nullptr;

  // Over the face's own edges: it goes alone.
  const QRVSmOwnedBody ownedEdges = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
  QRVBody* edges = ownedEdges.Get();
  for (QRVCell* edge : face->GetAllCells(1)) {
    QRVWire* wire = edges->CreateWire();
    wire->AddCell(*edge, 1);
    edges->AddDomain(*wire);
  }
  QRVKBWJournalList local(_configuration.Get());
  QRVTopData data(_configuration.Get(), &local);
  const std::unique_ptr<QRVHybProject> lay(QRVCreateTopPoseSur(GetFactory(), &data, edges, _support));
  lay->Run();
  if (const QRVSmOwnedBody laid(*GetFactory(), lay->GetResult()); laid) {
    for (QRVCell* edge : laid->GetAllCells(1)) {
      QRVListPtrQRVFace collected;
      for (QRVCell* carrier : edge->GetCarriers(_support)) {
        auto* carrierFace = dynamic_cast<QRVFace*>(carrier);
        if (!carrierFace || QRVFaceQuality(*carrierFace) == 0)
          for (QRVFace* neighbour : FacesAround(carrier)) collected.Append(neighbour);
        else
          collected.Append(carrierFace);
      }
      for (QRVFace* candidate : collected)
        if (maps->FindTransformation(candidate, map, 0), map) break;
      if (map) break;
    }
  }
  return map;
}

QRVListPtrQRVFace QRVCXZLPMappingOperator::FacesAround(QRVCell* cell) const {
  QRVListPtrQRVFace faces;
  const QRVZLPBody support(_configuration.Get(), _support);
  const auto add = [&](const QRVListPtrQRVFace& found) {
    for (QRVFace* face : found)
      if (!faces.Contains(face)) faces.Append(face);
  };
  if (dynamic_cast<QRVFace*>(cell)) {
    for (QRVCell* edge : cell->GetAllCells(1)) {
      QRVListPtrQRVFace bounded;
      support.GetBoundedFaces(edge, 3, bounded);
      if (HaveOneTransformation(bounded)) add(bounded);
    }
  } else {
    QRVListPtrQRVFace bounded;
    support.GetBoundedFaces(cell, 3, bounded);
    add(bounded);
  }
  return faces;
}

bool QRVCXZLPMappingOperator::HaveOneTransformation(const QRVListPtrQRVFace& faces) const {
  if (faces.Size() < 2) return true;
  const QRVIZLPTransformation_var maps(_context.Get());
  QRVIMapTransformation* reference = nullptr;
  for (QRVFace* face : faces) {
    QRVIMapTransformation* map = nullptr;
    maps->FindTransformation(face, map, 0);
    if (!map) continue;
    if (!reference) reference = map;
    if (map != reference) return false;
  }
  return true;
}

// A foreign transformation needs the target support of its cells in the destination view: the skin there
// of the faces that carry the same labels as the source faces under the cells.
void QRVCXZLPMappingOperator::FindTargetSupports() {
  if (!_support || !_target) return;
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  for (QRVIMapTransformation* map = _table->Next(nullptr, cells, orientations); map;
       cells.RemoveAll(), orientations.RemoveAll(), map = _table->Next(map, cells, orientations)) {
    if (!map->IsKindOf(ForeignKind) || _table->GetTargetSupport(map)) continue;
    QRVKBWJournalList local(_configuration.Get());
    QRVTopData data(_configuration.Get(), &local);
    const QRVZLPBody support(_configuration.Get(), _support);
    QRVListPtrQRVFace faces;
    for (QRVCell* cell : cells) {
      QRVListPtrQRVFace bounded;
      support.GetBoundedFaces(cell, BothSkins, bounded);
      for (QRVFace* face : bounded)
        if (!faces.Contains(face)) faces.Append(face);
    }
    int kind = 0;
    QRVSmOwnedBody extracted;
    {
      const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(GetFactory(), data, _support));
      // Over the map's own cells: it goes alone.
      const QRVSmOwnedBody ownedCellBody = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
      QRVBody* cellBody = ownedCellBody.Get();
      if (faces.IsEmpty()) {
        QRVDomain* lone = cellBody->CreateDomain(cells.IsEmpty() ? 0 : cells[1]->GetDimension());
        for (QRVCell* cell : cells) lone->AddCell(*cell);
        cellBody->AddDomain(*lone);
        extract->SetBody(cellBody, 1, 1);
      } else {
        extract->SetFaces(faces);
      }
      extract->Run();
      extracted = QRVSmOwnedBody(*GetFactory(), extract->GetResult());
      if (extracted) kind = extract->GetFoundType();
    }
    if (!extracted) continue;
    if (extracted->GetDomainCount() > 1 && kind == BothSkins && _flangeSupportCheck && IsFlangeMap(*map)) {
      _table = std::make_unique<QRVZLPMappingHashTable>(10);
      throw QRVException(MappingError<QRVInputError>("QRVZLPMapping_ERR_0150"));
    }
    // Only its kind was wanted.
    extracted = QRVSmOwnedBody();
    const std::unique_ptr<QRVZLPTopExtract> onTarget(QRVCreateZLPTopExtract(GetFactory(), data, _target));
    onTarget->SetFaceType(kind);
    onTarget->Run();
    if (QRVBody* targetSupport = onTarget->GetResult()) _table->SetTargetSupport(map, targetSupport);
  }
}

void QRVCXZLPMappingOperator::BuildTable() {
  if (!_toTransform || !QRVIZLPTransformation_var(_context.Get()))
    throw QRVException(SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__));
  _table = std::make_unique<QRVZLPMappingHashTable>(10);
  bool needsTargetSupports = false;
  for (QRVDomain* domain : _toTransform->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short orientation = NoOrientation;
      QRVCell* cell = domain->GetCell(position, &orientation);
      if (orientation != 1 && orientation != -1) orientation = NoOrientation;
      QRVListPtrQRVCell supports = SupportCellsUnder(cell);
      if (supports.IsEmpty()) supports.Append(cell);
      if (supports.Size() > 1) _overlap = 1;
      for (int index = supports.Size(); index >= 1; --index) {
        if (QRVIMapTransformation* map = TransformationOf(supports[index])) {
          _table->Insert(map, cell, orientation);
          if (map->IsKindOf(ForeignKind)) needsTargetSupports = true;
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
  if (needsTargetSupports) FindTargetSupports();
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
  QRVError::QRVCleanLastError();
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
    _toTransform = _unified;
    if (_extrapolationMode) {
      ProjectOnSupport();
    } else if (_dimension < 2) {
      CheckLying();
      if (_supportLyingOn && _supportAsVolume) {
        BuildSupportSkin();
        LayOnSupport(_supportSkin);
        _targetLyingOn = 0;
      } else if (_supportLyingOn && _support) {
        LayOnSupport(_support);
      }
    }
    if (!_error) BuildTable();
    if (!_error) RunCore();
  } catch (const QRVException& e) {
    // A failure that carries no error of its own still fails the run, with the mapping's own key.
    _error = e.Handle();
    if (!_error) _error = SheetMetalError("QRVZLPMapping_ERR_0001", __LINE__);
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
