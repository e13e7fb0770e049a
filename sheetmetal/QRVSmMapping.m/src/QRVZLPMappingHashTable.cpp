#include "QRVZLPMappingHashTable.h"

#include <algorithm>
#include <ostream>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVTopOperator.h"

namespace {

constexpr short NoOrientation = 2;
constexpr const char* Catalogue = "QRVZLPMapping";

[[noreturn]] void Damaged(const char* what) {
  QRVHandle<QRVInternalError> error = QRVMake<QRVInternalError>("QRVZLPMapping_ERR_0190", Catalogue);
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  error->QRVInternalError::Throw(__FILE__, __LINE__);
}

unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

QRVIMapFactory_var MapFactoryOn(QRVGeoFactory* factory) { return QRVCreateMapContainer(factory, nullptr); }

}  // namespace

QRVCXZLPCellsTransformation::QRVCXZLPCellsTransformation(QRVIMapTransformation* transformation)
    : _transformation(transformation) {}

QRVCXZLPCellsTransformation::~QRVCXZLPCellsTransformation() = default;

int QRVCXZLPCellsTransformation::GetKey() const { return _transformation ? _transformation->GetMapId() : 0; }

void QRVCXZLPCellsTransformation::Insert(QRVCell* cell, short orientation) {
  if (_cells.Contains(cell)) return;
  _cells.Append(cell);
  _orientations.Append(orientation);
}

void QRVCXZLPCellsTransformation::Next(QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const {
  for (QRVCell* cell : _cells) cells.Append(cell);
  for (const int orientation : _orientations) orientations.Append(orientation);
}

void QRVCXZLPCellsTransformation::AddInputObject(QRVTopOperator& op) const {
  if (_targetSupport) op.AddInputObject(_targetSupport, QRVTopOperator::Referred);
  QRVMapTopTools::AddToOperator(op, _transformation.Get());
}

int QRVCXZLPCellsTransformation::Dump(QRVKBWOutput& output) const {
  int problems = 0;
  if (_transformation) {
    output << " " << _transformation->GetMapTypeName() << "_" << GetKey() << std::endl;
  } else {
    output << " T_NULL " << std::endl;
    ++problems;
  }
  if (_cells.IsEmpty()) {
    output << "    Cells: 0 ";
    ++problems;
  } else {
    output << "    Cells: ";
    for (int position = 1; position <= _cells.Size(); ++position) {
      const int orientation = _orientations[position];
      output << (orientation == 1 ? " +" : orientation == -1 ? " -" : " ?");
      if (const QRVCell* cell = _cells[position])
        output << cell->IsA() << "_" << cell->GetPersistentTag();
      else
        output << " C_NULL", ++problems;
    }
  }
  output << std::endl;
  if (_transformation && _transformation->IsKindOf(QRVMapForeignType)) {
    if (_targetSupport) {
      output << "    Target support: " << _targetSupport->IsA() << "_" << _targetSupport->GetPersistentTag()
             << std::endl;
    } else {
      output << "    Target support: NULL" << std::endl;
      ++problems;
    }
  }
  return problems;
}

void QRVCXZLPCellsTransformation::Stream(QRVKBWStream& stream) const {
  QRVMapTopTools::Stream(stream, _transformation.Get());
  stream.WriteLong(_cells.Size());
  for (const QRVCell* cell : _cells) stream.WriteLong(static_cast<std::int32_t>(TagOf(cell)));
  for (const int orientation : _orientations) stream.WriteShort(static_cast<short>(orientation));
  stream.WriteLong(static_cast<std::int32_t>(TagOf(_targetSupport)));
}

// Every tag is kept in step with its orientation: a cell that cannot be found, or a null one, gives no
// cell, and its orientation goes with it.
void QRVCXZLPCellsTransformation::Unstream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  _transformation = factory ? QRVMapTopTools::Unstream(stream, MapFactoryOn(factory).Get())
                            : QRVMapTopTools::Unstream(stream, nullptr);
  if (!_transformation) Damaged("a record without transformation");
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::int32_t) + sizeof(std::int16_t));
  std::vector<QRVCell*> cells(count, nullptr);
  for (QRVCell*& cell : cells) {
    std::int32_t tag = 0;
    stream.ReadLong(tag);
    if (factory && tag > 0)
      cell = dynamic_cast<QRVCell*>(factory->FindObjectFromTag(static_cast<unsigned>(tag)));
  }
  for (QRVCell* cell : cells) {
    std::int16_t orientation = NoOrientation;
    stream.ReadShort(orientation);
    if (!factory) {
      _orientations.Append(orientation);
    } else if (cell) {
      _cells.Append(cell);
      _orientations.Append(orientation);
    }
  }
  std::int32_t support = 0;
  stream.ReadLong(support);
  if (factory && support > 0)
    _targetSupport = dynamic_cast<QRVBody*>(factory->FindObjectFromTag(static_cast<unsigned>(support)));
}

QRVZLPMappingHashTable::QRVZLPMappingHashTable(int size) {
  _records.reserve(static_cast<std::size_t>(std::max(size, 0)));
}

QRVZLPMappingHashTable::~QRVZLPMappingHashTable() { RemoveAll(); }

QRVCXZLPCellsTransformation* QRVZLPMappingHashTable::Find(int key) const {
  for (const auto& record : _records)
    if (record->GetKey() == key) return record.get();
  return nullptr;
}

int QRVZLPMappingHashTable::Insert(QRVIMapTransformation* transformation, QRVCell* cell, short orientation) {
  if (!transformation) return 0;
  if (QRVCXZLPCellsTransformation* record = Find(transformation->GetMapId())) {
    record->Insert(cell, orientation);
    return 0;
  }
  _records.push_back(std::make_unique<QRVCXZLPCellsTransformation>(transformation));
  _records.back()->Insert(cell, orientation);
  return Size();
}

QRVIMapTransformation* QRVZLPMappingHashTable::Next(QRVIMapTransformation* transformation,
                                                    QRVListPtrQRVCell& cells,
                                                    QRVRawCollint& orientations) const {
  std::size_t next = 0;
  if (transformation) {
    const int key = transformation->GetMapId();
    const auto found = std::find_if(_records.begin(), _records.end(),
                                    [&](const auto& record) { return record->GetKey() == key; });
    if (found != _records.end()) next = static_cast<std::size_t>(found - _records.begin()) + 1;
  }
  if (next >= _records.size()) return nullptr;
  _records[next]->Next(cells, orientations);
  return _records[next]->GetTransformation();
}

QRVBody* QRVZLPMappingHashTable::GetTargetSupport(QRVIMapTransformation* transformation) const {
  const QRVCXZLPCellsTransformation* record = transformation ? Find(transformation->GetMapId()) : nullptr;
  return record ? record->GetTargetSupport() : nullptr;
}

void QRVZLPMappingHashTable::SetTargetSupport(QRVIMapTransformation* transformation, QRVBody* body) {
  if (!transformation || !body) return;
  if (QRVCXZLPCellsTransformation* record = Find(transformation->GetMapId())) record->SetTargetSupport(body);
}

void QRVZLPMappingHashTable::AddInputObject(QRVTopOperator& op) const {
  for (const auto& record : _records) record->AddInputObject(op);
}

int QRVZLPMappingHashTable::Check(QRVKBWOutput& output) const {
  output << " - Transformation area: " << Size() << std::endl;
  int problems = 0;
  for (const auto& record : _records) problems += record->Dump(output);
  output << std::endl;
  return problems;
}

void QRVZLPMappingHashTable::Stream(QRVKBWStream& stream) const {
  stream.WriteLong(Size());
  for (const auto& record : _records) record->Stream(stream);
}

void QRVZLPMappingHashTable::Unstream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  std::int32_t size = 0;
  stream.ReadLong(size);
  if (size < 0) Damaged("a negative number of records");
  for (std::int32_t read = 0; read < size; ++read) {
    auto record = std::make_unique<QRVCXZLPCellsTransformation>(nullptr);
    record->Unstream(stream, factory);
    if (Find(record->GetKey())) Damaged("a transformation stored twice");
    _records.push_back(std::move(record));
  }
}
