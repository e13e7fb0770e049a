/*
 * Groups the cells of a mapping in a hash table of records, where hashing and comparison look only
 * at the map id of a record's transformation. The table holds raw pointers that this class owns:
 * Insert gives a record away with release, and RemoveAll, which the destructor calls, deletes
 * them. Lookups go through Find, which builds a temporary record on the transformation and has the
 * table locate its equal. Walks over the records as a whole go through Records, so dumps, streams
 * and operator inputs share one order. Stream and Unstream must handle the same fields in the same
 * sequence.
 */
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

// The value an orientation has before it is read. Dump shows it as " ?", since it is neither 1 nor
// -1.
constexpr short NoOrientation = 2;
constexpr const char* Catalogue = "QRVZLPMapping";

// It always throws, so callers go on to use the checked pointer without another branch.
[[noreturn]] void Damaged(const char* what) {
  QRVHandle<QRVInternalError> error = QRVMake<QRVInternalError>("QRVZLPMapping_ERR_0190", Catalogue);
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  // The qualified name binds the call to QRVInternalError's own Throw, even if a derived class
  // overrides it.
  error->QRVInternalError::Throw(__FILE__, __LINE__);
}

// A null object is written as tag 0, and Unstream looks up only tags above 0, so null comes back
// as null.
unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

QRVIMapFactory_var MapFactoryOn(QRVGeoFactory* factory) { return QRVCreateMapContainer(factory, nullptr); }

}  // namespace

QRVCXZLPCellsTransformation::QRVCXZLPCellsTransformation(QRVIMapTransformation* transformation)
    : _transformation(transformation) {}

QRVCXZLPCellsTransformation::~QRVCXZLPCellsTransformation() = default;

int QRVCXZLPCellsTransformation::GetKey() const { return _transformation ? _transformation->GetMapId() : 0; }

// The set decides whether anything is appended, which keeps the two lists the same length and in
// step. Inserting a cell with 1 and then again with -1 leaves one entry, with 1. A null cell is
// held once like any other, and Dump reports it.
void QRVCXZLPCellsTransformation::Insert(QRVCell* cell, short orientation) {
  if (!_held.insert(cell).second) return;
  _cells.Append(cell);
  _orientations.Append(orientation);
}

// The lists are appended to and not emptied: a caller's list of 3 cells and a record of 2 give 5.
void QRVCXZLPCellsTransformation::Next(QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const {
  for (QRVCell* cell : _cells) cells.Append(cell);
  for (const int orientation : _orientations) orientations.Append(orientation);
}

void QRVCXZLPCellsTransformation::AddInputObject(QRVTopOperator& op) const {
  if (_targetSupport) op.AddInputObject(_targetSupport, QRVTopOperator::Referred);
  QRVMapTopTools::AddToOperator(op, _transformation.Get());
}

// A missing transformation, an empty cell list, each null cell and a foreign map without target
// support count one each. A record with neither transformation nor cells therefore answers 2.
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
    // These lists count from 1, and one position serves both the cell and its orientation.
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

// All the tags come before all the orientations. A record of 2 cells is its transformation, the
// count 2, two longs, two shorts and the long of the support, and Unstream relies on exactly this
// sequence.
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
  // The size passed with the count is what one cell takes in the record: 4 bytes of tag and 2 of
  // orientation.
  stream.ReadCount(count, sizeof(std::int32_t) + sizeof(std::int16_t));
  std::vector<QRVCell*> cells(count, nullptr);
  for (QRVCell*& cell : cells) {
    std::int32_t tag = 0;
    stream.ReadLong(tag);
    if (factory && tag > 0) {
      // A tag that names nothing is a cell gone since the record; one that names another kind of object
      // is a record this table cannot hold.
      QRVBaseUnknown* found = factory->FindObjectFromTag(static_cast<unsigned>(tag));
      cell = dynamic_cast<QRVCell*>(found);
      if (found && !cell) Damaged("a cell tag that names no cell");
    }
  }
  for (QRVCell* cell : cells) {
    std::int16_t orientation = NoOrientation;
    // The short is read even for a slot without a cell, otherwise the reads after it would start
    // at the wrong byte.
    stream.ReadShort(orientation);
    // Without a factory no tag can be resolved, so the orientations are all kept while the cell
    // list stays empty.
    if (!factory) {
      _orientations.Append(orientation);
    } else if (cell) {
      _cells.Append(cell);
      _held.insert(cell);
      _orientations.Append(orientation);
    }
  }
  std::int32_t support = 0;
  stream.ReadLong(support);
  if (factory && support > 0) {
    QRVBaseUnknown* found = factory->FindObjectFromTag(static_cast<unsigned>(support));
    _targetSupport = dynamic_cast<QRVBody*>(found);
    if (found && !_targetSupport) Damaged("a target support tag that names no body");
  }
}

// A negative map id wraps to a large unsigned value, which does no harm because equal ids still
// give equal hashes.
unsigned int QRVZLPMappingHash(void* record) {
  if (!record) Damaged("a null record to hash");
  return static_cast<unsigned int>(static_cast<QRVCXZLPCellsTransformation*>(record)->GetKey());
}

// It uses the same key as the hash, so records that compare equal also hash alike, as a hash
// lookup requires.
int QRVZLPMappingCompare(void* stored, void* probe) {
  if (!stored || !probe) Damaged("a null record to compare");
  const auto* first = static_cast<QRVCXZLPCellsTransformation*>(stored);
  const auto* second = static_cast<QRVCXZLPCellsTransformation*>(probe);
  if (!first->GetTransformation() || !second->GetTransformation())
    Damaged("a record without transformation to compare");
  return first->GetKey() == second->GetKey() ? 0 : 1;
}

QRVZLPMappingHashTable::QRVZLPMappingHashTable(int size)
    : _table(std::make_unique<QRVKBWHashTableBase>(QRVZLPMappingHash, QRVZLPMappingCompare, size)) {}

QRVZLPMappingHashTable::~QRVZLPMappingHashTable() { RemoveAll(); }

// The pointers are copied out first because the walk needs a filled table, and deleted last so
// that the table does not hold a pointer to a dead record.
void QRVZLPMappingHashTable::RemoveAll() {
  const std::vector<QRVCXZLPCellsTransformation*> records = Records();
  _table->RemoveAll();
  for (QRVCXZLPCellsTransformation* record : records) delete record;
}

std::vector<QRVCXZLPCellsTransformation*> QRVZLPMappingHashTable::Records() const {
  std::vector<QRVCXZLPCellsTransformation*> records;
  // Null asks for the first record, and each record is then the cursor for the one after it.
  for (void* record = _table->Next(nullptr); record; record = _table->Next(record))
    records.push_back(static_cast<QRVCXZLPCellsTransformation*>(record));
  return records;
}

// A probe record on the transformation finds the record of its key.
QRVCXZLPCellsTransformation* QRVZLPMappingHashTable::Find(QRVIMapTransformation* transformation) const {
  if (!transformation) return nullptr;
  QRVCXZLPCellsTransformation probe(transformation);
  return static_cast<QRVCXZLPCellsTransformation*>(_table->Locate(&probe));
}

// With two records present, a third transformation answers 3, and a further cell for that same
// transformation answers 0.
int QRVZLPMappingHashTable::Insert(QRVIMapTransformation* transformation, QRVCell* cell, short orientation) {
  if (!transformation) return 0;
  if (QRVCXZLPCellsTransformation* record = Find(transformation)) {
    record->Insert(cell, orientation);
    return 0;
  }
  auto record = std::make_unique<QRVCXZLPCellsTransformation>(transformation);
  record->Insert(cell, orientation);
  _table->Insert(record.release());
  return Size();
}

QRVIMapTransformation* QRVZLPMappingHashTable::Next(QRVIMapTransformation* transformation,
                                                    QRVListPtrQRVCell& cells,
                                                    QRVRawCollint& orientations) const {
  // Null finds no record, so the table starts at its first one. Passing back each returned
  // transformation walks the whole table; a caller who wants the cells of one record alone must
  // empty its lists between calls.
  QRVCXZLPCellsTransformation* current = Find(transformation);
  auto* next = static_cast<QRVCXZLPCellsTransformation*>(_table->Next(current));
  if (!next) return nullptr;
  next->Next(cells, orientations);
  return next->GetTransformation();
}

QRVBody* QRVZLPMappingHashTable::GetTargetSupport(QRVIMapTransformation* transformation) const {
  const QRVCXZLPCellsTransformation* record = Find(transformation);
  return record ? record->GetTargetSupport() : nullptr;
}

void QRVZLPMappingHashTable::SetTargetSupport(QRVIMapTransformation* transformation, QRVBody* body) {
  if (!transformation || !body) return;
  // No record is created here, so the transformation must have been inserted before its support is
  // set.
  if (QRVCXZLPCellsTransformation* record = Find(transformation)) record->SetTargetSupport(body);
}

void QRVZLPMappingHashTable::AddInputObject(QRVTopOperator& op) const {
  for (const QRVCXZLPCellsTransformation* record : Records()) record->AddInputObject(op);
}

int QRVZLPMappingHashTable::Check(QRVKBWOutput& output) const {
  output << " - Transformation area: " << Size() << std::endl;
  int problems = 0;
  for (const QRVCXZLPCellsTransformation* record : Records()) problems += record->Dump(output);
  output << std::endl;
  return problems;
}

void QRVZLPMappingHashTable::Stream(QRVKBWStream& stream) const {
  stream.WriteLong(Size());
  for (const QRVCXZLPCellsTransformation* record : Records()) record->Stream(stream);
}

// The table is not emptied first: records already held stay, and reading a transformation with the
// key of one of them fails as a duplicate.
void QRVZLPMappingHashTable::Unstream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  std::int32_t size = 0;
  stream.ReadLong(size);
  if (size < 0) Damaged("a negative number of records");
  for (std::int32_t read = 0; read < size; ++read) {
    // The record starts without transformation and is filled by its own Unstream; the unique
    // pointer deletes it if a read throws.
    auto record = std::make_unique<QRVCXZLPCellsTransformation>(nullptr);
    record->Unstream(stream, factory);
    // The search has to come before the insertion, or the record would find itself.
    if (Find(record->GetTransformation())) Damaged("a transformation stored twice");
    _table->Insert(record.release());
  }
}
