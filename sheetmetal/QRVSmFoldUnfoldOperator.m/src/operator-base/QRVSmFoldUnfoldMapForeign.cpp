#include "QRVSmFoldUnfoldMapForeign.h"

#include <cstdint>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMathStreaming.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSurface.h"

namespace {

// Defined, whatever its value: planar faces get foreign maps with flange data too. Read once per
// process; -99 until read.
bool IsForeignTransfoForced() {
  static int cached = -99;
  if (cached == -99) cached = SUCCEEDED(QRVGetEnvValue("SmFoldUnfoldForeignTransfo")) ? 1 : 0;
  return cached == 1;
}

std::uint32_t TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

void WriteCells(QRVMathStream& stream, const QRVListPtrQRVCell& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()), "");
  for (const QRVCell* cell : cells) stream.WriteULong(TagOf(cell), "");
}

// The object of the tag, null for a tag the container does not know (or no container); an object of
// another kind than T refuses the record.
template <class T>
T* FindTagged(QRVKBWStream& stream, std::uint32_t tag, const char* what) {
  const QRVStreamContainer* container = stream.GetAssociatedContainer();
  if (!container || !tag) return nullptr;
  QRVBaseUnknown* object = container->FindObjectFromTag(tag, 1);
  if (!object) return nullptr;
  T* typed = dynamic_cast<T*>(object);
  if (!typed) stream.Refuse(what);
  return typed;
}

// An empty entry stands as the identity.
void WriteTransformation(QRVMathStream& stream, const QRVMathTransformation* transformation) {
  QRVWriteTransformation(stream, transformation ? *transformation : QRVMathTransformation());
}

// A cell stored as 0, or that the container does not know, is skipped; kept as an empty entry when the
// list must stay in step with another one.
void ReadCells(QRVKBWStream& stream, QRVListPtrQRVCell& cells, bool keepEmpty = false) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t), "");
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag, "");
    QRVCell* cell = FindTagged<QRVCell>(stream, tag, "a cell of a foreign map record");
    if (cell || keepEmpty) cells.Append(cell);
  }
}

}  // namespace

QRVSmFoldUnfoldMapForeign::QRVSmFoldUnfoldMapForeign() = default;

QRVSmFoldUnfoldMapForeign::QRVSmFoldUnfoldMapForeign(const QRVSmFoldUnfoldMapForeign& other)
    : _configuration(other._configuration),
      _referenceCells(other._referenceCells),
      _transformedCells(other._transformedCells),
      _foreignCells(other._foreignCells),
      _refSurface(other._refSurface),
      _refCurve(other._refCurve),
      _length(other._length),
      _axis(other._axis) {
  for (QRVIMapTransformation* map : other._maps) {
    if (!map) continue;
    map->AddRef();
    _maps.Append(map);
  }
  for (const QRVMathTransformation* transformation : other._transformations)
    if (transformation) _transformations.Append(new QRVMathTransformation(*transformation));
}

QRVSmFoldUnfoldMapForeign::~QRVSmFoldUnfoldMapForeign() {
  _configuration = nullptr;
  ReleaseMapTransformations();
  DeleteMathTransformations();
  _referenceCells.RemoveAll();
  _transformedCells.RemoveAll();
  _foreignCells.RemoveAll();
}

void QRVSmFoldUnfoldMapForeign::SetConfig(QRVSoftwareConfiguration* configuration) {
  _configuration = configuration;
}

void QRVSmFoldUnfoldMapForeign::ReleaseMapTransformations() {
  for (QRVIMapTransformation* map : _maps)
    if (map) map->Release();
  _maps.RemoveAll();
}

void QRVSmFoldUnfoldMapForeign::DeleteMathTransformations() {
  // Entries holding the same pointer are deleted once.
  _transformations.RemoveDuplicates();
  for (QRVMathTransformation* transformation : _transformations) delete transformation;
  _transformations.RemoveAll();
}

void QRVSmFoldUnfoldMapForeign::SetMathTransformations(
    const QRVListPtrQRVMathTransformation& transformations) {
  // A copy first: the given list may hold the record's own transformations.
  QRVListPtrQRVMathTransformation copies;
  for (const QRVMathTransformation* transformation : transformations)
    if (transformation) copies.Append(new QRVMathTransformation(*transformation));
  DeleteMathTransformations();
  _transformations = copies;
}

void QRVSmFoldUnfoldMapForeign::GetMathTransformations(
    QRVListPtrQRVMathTransformation& transformations) const {
  transformations.RemoveAll();
  for (const QRVMathTransformation* transformation : _transformations)
    transformations.Append(new QRVMathTransformation(*transformation));
}

void QRVSmFoldUnfoldMapForeign::GetMapTransformations(QRVListPtrQRVIMapTransformation& maps) const {
  maps.RemoveAll();
  for (QRVIMapTransformation* map : _maps) {
    if (!map) continue;
    map->AddRef();
    maps.Append(map);
  }
}

bool QRVSmFoldUnfoldMapForeign::IsPlaneFace(const QRVCell* cell) {
  const auto* face = dynamic_cast<const QRVFace*>(cell);
  if (!face) return false;
  QRVSurface* surface = face->GetSurface();
  if (!surface) return false;
  return surface->IsATypeOf(QRVTypeCode::Plane) || surface->GetBasicSurface()->IsATypeOf(QRVTypeCode::Plane);
}

bool QRVSmFoldUnfoldMapForeign::AreAllPlaneFaces() const {
  if (IsForeignTransfoForced()) return false;
  for (const QRVCell* cell : _transformedCells)
    if (cell && !IsPlaneFace(cell)) return false;
  return true;
}

HRESULT QRVSmFoldUnfoldMapForeign::ComputeFlatNeutralBodies(QRVSoftwareConfiguration* configuration,
                                                            QRVBody* support, QRVBody*& flatNeutral,
                                                            QRVBody*& flatReferenceWire) const {
  flatNeutral = flatReferenceWire = nullptr;
  QRVGeoFactory* factory = support ? support->GetFactory() : nullptr;
  if (!factory) return E_FAIL;
  QRVKBWJournalList journal(configuration);
  const QRVTopData topData(configuration, &journal);
  // The planar road on the later feature's skin: its plane split along the foreign cells' border, cut
  // where the folded reference curve's vertices fall. The bodies it hands out outlive it, in the factory.
  return QRVProtect(
      [&]() -> HRESULT {
        QRVSmCreateNeutralBodiesOperator neutral(factory, topData, support, _refCurve, _foreignCells);
        neutral.Run();
        QRVBody* result = neutral.GetResult();
        if (!result) return E_FAIL;
        flatNeutral = result;
        flatReferenceWire = neutral.GetRefWireBody();
        return S_OK;
      },
      QRV_HERE);
}

QRVIMapTransformation_var QRVSmFoldUnfoldMapForeign::CreateMapTransformation(
    QRVIMapFactory* factory, const QRVCell* cell, QRVBody* flatNeutral, QRVBody* flatReferenceWire,
    const QRVMathTransformation& transformation, HRESULT& result) const {
  result = E_FAIL;
  if (!factory) return nullptr;
  QRVIMapTransformation_var map;
  QRVSmMapFlangeData* data = nullptr;
  if (!IsForeignTransfoForced() && IsPlaneFace(cell)) {
    map = factory->CreateMapTransformation("QRVMapRigid");
  } else {
    data = new QRVSmMapFlangeData();
    map = factory->CreateForeignMap(data);
    if (!map) delete data, data = nullptr;  // the factory made no map to own it
  }
  if (!map) return nullptr;
  if (map->IsKindOf(QRVMapForeignType)) {
    if (data) {
      data->SetRefCurves(_refCurve, flatReferenceWire);
      data->SetRefSurfaces(_refSurface, flatNeutral);
    }
    if (QRVIMapForeign_var foreign = map) foreign->SetMaxDistance(_length);
  }
  map->SetPlacement(transformation);
  result = S_OK;
  return map;
}

HRESULT QRVSmFoldUnfoldMapForeign::CreateMapTransformations(QRVSoftwareConfiguration* configuration,
                                                            QRVIMapFactory* factory, QRVIMapGraph* graph,
                                                            QRVBody* support) {
  if (!support) return E_FAIL;
  QRVBody* flatNeutral = nullptr;
  QRVBody* flatReferenceWire = nullptr;
  if (!AreAllPlaneFaces()) {
    // A run that fails leaves the flat references absent: the flange data gets none.
    const HRESULT neutral = ComputeFlatNeutralBodies(configuration, support, flatNeutral, flatReferenceWire);
    if (FAILED(neutral))
      if (const QRVError_var error = QRVError::QRVGetLastError(neutral)) error->Flush();
  }
  ReleaseMapTransformations();
  if (_transformedCells.Size() != _transformations.Size()) return E_FAIL;
  HRESULT result = S_OK;
  for (int i = 1; i <= _transformedCells.Size(); ++i) {
    QRVCell* cell = _transformedCells[i];
    if (!cell) continue;  // a cell without image has no map
    HRESULT created = E_FAIL;
    QRVIMapTransformation_var map =
        CreateMapTransformation(factory, cell, flatNeutral, flatReferenceWire, *_transformations[i], created);
    if (map) map->Attach(cell, 0);
    if (FAILED(created)) result = created;
    _maps.Append(map.Detach());  // a failed creation leaves an empty entry
  }
  // One reference per distinct map: the duplicates' references go.
  QRVListPtrQRVIMapTransformation distinct;
  for (QRVIMapTransformation* map : _maps) {
    if (map && distinct.Contains(map)) {
      map->Release();
      continue;
    }
    distinct.Append(map);
  }
  _maps = distinct;
  if (graph)
    for (QRVIMapTransformation* map : _maps)
      if (map) graph->AddMap(map);
  return result;
}

void QRVSmFoldUnfoldMapForeign::Stream(QRVMathStream& stream) const {
  QRVSmFoldUnfoldObject::WriteConfig(stream, _configuration.Get());
  WriteCells(stream, _referenceCells);
  WriteCells(stream, _transformedCells);
  WriteCells(stream, _foreignCells);
  stream.WriteULong(TagOf(_refSurface), "");
  stream.WriteULong(TagOf(_refCurve), "");
  stream.WriteDouble(_length, "");
  stream.WriteULong(static_cast<std::uint32_t>(_transformations.Size()), "");
  for (const QRVMathTransformation* transformation : _transformations)
    WriteTransformation(stream, transformation);
}

void QRVSmFoldUnfoldMapForeign::UnStream(QRVKBWStream& stream) {
  _configuration = QRVSmFoldUnfoldObject::ReadConfig(stream);
  ReadCells(stream, _referenceCells);
  // Each transformed cell stays at the position of its transformation, an empty one too.
  ReadCells(stream, _transformedCells, true);
  ReadCells(stream, _foreignCells);
  std::uint32_t tag = 0;
  stream.ReadULong(tag, "");
  _refSurface = FindTagged<QRVBody>(stream, tag, "the reference surface of a foreign map record");
  stream.ReadULong(tag, "");
  _refCurve = FindTagged<QRVBody>(stream, tag, "the reference curve of a foreign map record");
  stream.ReadDouble(_length, "");
  DeleteMathTransformations();
  std::uint32_t count = 0;
  stream.ReadCount(count, 12 * sizeof(double), "");
  for (std::uint32_t i = 0; i < count; ++i) {
    QRVMathTransformation transformation;
    QRVReadTransformation(stream, transformation);
    _transformations.Append(new QRVMathTransformation(transformation));
  }
}
