// The core mapping's replay record, dumps and checks.
#include <ostream>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVVertex.h"

namespace {

constexpr short recordVersion = 1;

void DumpBody(QRVKBWOutput& output, const char* label, const QRVBody* body) {
  output << label;
  if (body)
    output << "Body_" << body->GetPersistentTag();
  else
    output << "NULL";
}

const char* YesNo(unsigned char flag) { return flag ? "TRUE" : "FALSE"; }

// The count goes first, then one tag for each vertex. A null vertex is written as tag 0, so the
// count still matches the number of tags that follow.
void WriteVertices(QRVKBWStream& stream, const QRVListPtrQRVVertex& vertices) {
  stream.WriteLong(vertices.Size());
  for (const QRVVertex* vertex : vertices) stream.WriteULong(vertex ? vertex->GetPersistentTag() : 0);
}

// The pairs are read and dropped: a replayed operator has no rip pairs.
void SkipVertices(QRVKBWStream& stream) {
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  for (std::uint32_t read = 0; read < count; ++read) {
    // Each tag has to be consumed even though it is not kept, or whatever is read next would start
    // in the middle of this list.
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
  }
}

}  // namespace

QRVExtKBWReplay* QRVSmMappingOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = recordVersion;
  return new QRVSmStreamFactory(1);
}

// The four bodies are passed on as they are, null ones included. The table declares its own
// objects on this operator, and the rip vertices are not declared here.
void QRVSmMappingOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVBody* body : {_bodyToTransform, _unifiedBody, _support, _target}) AddInputObject(body, Referred);
  if (_table) _table->AddInputObject(*this);
}

// The order of the writes is the record format: ReadInputValues reads the same values in the same
// sequence, so a change here needs the same change there and a new recordVersion. The base class
// data comes first because the loader reads it before it opens this header.
void QRVSmMappingOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, recordVersion);
  // The version is written a second time inside the block, and this copy is the one the loader
  // compares.
  stream.WriteShort(recordVersion, "iVersion");
  stream.WriteShort(_dimension);
  stream.WriteUShort(_applyMode);
  for (const QRVBody* body : {_bodyToTransform, _unifiedBody, _support, _target})
    stream.WriteULong(GetGeometryTag(body));
  // Flags are bytes, so any non-zero value, such as 2, is recorded as true.
  for (const unsigned char flag : {_supportLyingOn, _targetLyingOn, _noConnexResult, _multiLyingOnLink,
                                   _overlapDetected, _extrapolationMode})
    stream.WriteBoolean(flag != 0);
  // The reader always reads a table, so an operator without one records an empty table.
  if (_table)
    _table->Stream(stream);
  else
    QRVZLPMappingHashTable().Stream(stream);
  stream.WriteUShort(_rip);
  stream.WriteDouble(_maxDistance);
  WriteVertices(stream, _ripStartPairs);
  WriteVertices(stream, _ripEndPairs);
  stream.CloseWriteStreamHeader(position, version);
}

// Fills the operator from the part of the block that follows the version, which the loader has
// already read.
void QRVSmMappingOperator::ReadInputValues(QRVKBWStream& stream) {
  stream.ReadShort(_dimension);
  // The accepted values are -1, 0, 1 and 2; a 3 is refused.
  if (_dimension < -1 || _dimension > 2) stream.Refuse("a mapping dimension");
  stream.ReadUShort(_applyMode);
  // A body gone since the record reads as none; a tag of another kind of object cannot be read.
  for (QRVBody** body : {&_bodyToTransform, &_unifiedBody, &_support, &_target}) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    // Tag 0, or an operator without a factory, skips the lookup and leaves the body null without a
    // refusal. Only an object that is found and then fails the cast is refused.
    QRVBaseUnknown* found = GetFactory() && tag ? GetFactory()->FindObjectFromTag(tag) : nullptr;
    *body = dynamic_cast<QRVBody*>(found);
    if (found && !*body) stream.Refuse("a body tag of the mapping that names no body");
  }
  for (unsigned char* flag : {&_supportLyingOn, &_targetLyingOn, &_noConnexResult, &_multiLyingOnLink,
                              &_overlapDetected, &_extrapolationMode})
    stream.ReadBoolean(*flag);
  // A loaded operator owns its table through _ownTable, while _table is the plain pointer that the
  // other methods use. Both must name the same object, and _ownTable has to live as long as _table
  // is used.
  _ownTable = std::make_unique<QRVZLPMappingHashTable>(10);
  _ownTable->Unstream(stream, GetFactory());
  _table = _ownTable.get();
  stream.ReadUShort(_rip);
  stream.ReadDouble(_maxDistance);
  // Two calls, one for the start pairs and one for the end pairs, to match the two lists that
  // WriteInput puts last.
  SkipVertices(stream);
  SkipVertices(stream);
}

// The operator holds the configuration and the journal as members, so they outlive the loader's
// local record, which is destroyed when the loader returns.
void QRVSmMappingOperator::AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                                              std::unique_ptr<QRVKBWJournalList> journal) {
  _recordConfiguration = std::move(configuration);
  _recordJournal = std::move(journal);
}

// Rebuilds an operator from a record: base data, header, version check, construction, then the
// values. The caller owns the returned operator; until the release, the unique_ptr deletes it if a
// read throws.
QRVSmMappingOperator* QRVLoadQRVSmMappingOperator(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  // Starting from -1 means that a read that leaves the value untouched fails the version check.
  short recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  if (recorded != recordVersion) {
    // The header is closed on this path too, so the stream is not left inside an open block when
    // null is returned.
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  auto op = std::make_unique<QRVSmMappingOperator>(record.factory, record.topData);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->ReadInputValues(stream);
  stream.CloseReadStreamHeader(position, version);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}

void QRVSmMappingOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << std::endl << "- Dimension: " << _dimension << std::endl;
  // Only 0 is shown as FoldToUnfold; every other mode prints as UnfoldToFold.
  output << "- Apply mode: " << (_applyMode == 0 ? "FoldToUnfold" : "UnfoldToFold") << std::endl;
  DumpBody(output, "- Body to transformed: ", _bodyToTransform);
  output << std::endl;
  DumpBody(output, "- Unified body: ", _unifiedBody);
  output << std::endl;
  DumpBody(output, "- Support body: ", _support);
  output << ", with \"lying on\" flag: " << YesNo(_supportLyingOn) << std::endl;
  DumpBody(output, "- Target body: ", _target);
  output << ", with \"lying on\" flag: " << YesNo(_targetLyingOn) << std::endl;
  output << "- No connex result: " << YesNo(_noConnexResult) << std::endl;
  output << "- Multi lying on link activated: " << YesNo(_multiLyingOnLink) << std::endl;
  output << "- Detected overlap area: " << YesNo(_overlapDetected) << std::endl;
  output << "- Extrapolation mode: " << YesNo(_extrapolationMode) << std::endl;
  output << "- Rip: " << (_rip ? "Allowed" : "Not allowed") << std::endl;
  output << "- Max distance: " << _maxDistance << std::endl << std::endl;
  if (!_table) {
    output << "- Mapping table is null: " << std::endl;
    return;
  }
  output << "- Nb Mapping : " << _table->Size() << std::endl << "Transformation   Cells    " << std::endl;
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  // Next starts from null and then continues from the map it last returned, until it gives null.
  // Both lists are emptied before each further call, so that a row shows the cells of its own map
  // only.
  for (QRVIMapTransformation* map = _table->Next(nullptr, cells, orientations); map;
       cells.RemoveAll(), orientations.RemoveAll(), map = _table->Next(map, cells, orientations)) {
    output << map->GetMapId() << " [ ";
    // The separator is empty for the first cell and a comma afterwards: map 7 with cells 12, null
    // and 15 prints "7 [ 12, Null, 15 ] ".
    const char* separator = "";
    for (const QRVCell* cell : cells) {
      output << separator;
      if (cell)
        output << cell->GetPersistentTag();
      else
        output << "Null";
      separator = ", ";
    }
    output << " ] " << std::endl;
  }
}

// The rip result and its limits are printed here and not in Dump; WriteInput does not record them
// either.
void QRVSmMappingOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << "- Is Ripped Result: " << YesNo(_ripped) << std::endl << "- Start rip limits: " << std::endl;
  for (const QRVVertex* vertex : _ripStartLimits) output << "Vertex_" << GetGeometryTag(vertex) << std::endl;
  output << "- End rip limits: " << std::endl;
  for (const QRVVertex* vertex : _ripEndLimits) output << "Vertex_" << GetGeometryTag(vertex) << std::endl;
}

// The base result is reduced to 0 or 1, and the table is checked only when the base passed. Either
// failure gives 2, so a base result of 5 also comes back as 2.
int QRVSmMappingOperator::CheckInput(QRVKBWOutput& output) {
  int failed = QRVTopOperator::CheckInput(output) != 0;
  if (!failed && _table && _table->Check(output) != 0) failed = 1;
  output << std::endl;
  return failed ? 2 : 0;
}
