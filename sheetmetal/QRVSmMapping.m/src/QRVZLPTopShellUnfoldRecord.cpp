// The replay record of the shell unfold and its loader.
//
// After the host's block, one header holds the version, the initial location and its reference, the
// tear wires (or, when none is written, the tear edges from the last to the first), the side and the
// distortion, the edges to fix, the target plane, the edges to move with their maps (each map once,
// later occurrences by tag), the image body and the image edges. A count is of what is written, never of
// null entries, and a loader refuses a count or an object that the record cannot bear.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVMathStreaming.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

namespace {

// The fewest bytes an item of a counted list can take, since even a null entry costs its tag. The
// readers pass it along with the count: 1000 items need at least 4000 bytes, so such a count
// cannot stand when only 400 bytes are left.
constexpr std::size_t TagSize = sizeof(std::uint32_t);

// Null becomes tag 0, which ObjectOfTag turns back into null without asking the factory.
std::uint32_t TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

void WriteGeometry(QRVKBWStream& stream, const QRVGeometry* object) {
  QRVZLPVirtualTopOperator::StreamGeometry(stream, object);
}

// Unlike WriteTags, this counts and writes null entries too, so every cell keeps its rank in the
// list. ReadObjects runs its loop exactly as often as the count says.
template <class Cell>
void WriteGeometries(QRVKBWStream& stream, const QRVList<Cell*>& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()));
  for (const Cell* cell : cells) WriteGeometry(stream, cell);
}

// The non-null entries, each as its tag, after their count; answers the count.
template <class Object>
std::uint32_t WriteTags(QRVKBWStream& stream, const QRVList<Object*>& objects, bool lastFirst) {
  // The nulls are dropped before the count goes out, because the count comes first in the stream
  // and must match the tags behind it. With lastFirst, a list e1, null, e3 is written as 2, e3,
  // e1.
  QRVList<Object*> written;
  for (Object* object : objects)
    if (object) written.Append(object);
  if (lastFirst) written.Reverse();
  stream.WriteULong(static_cast<std::uint32_t>(written.Size()));
  for (const Object* object : written) stream.WriteULong(TagOf(object));
  return static_cast<std::uint32_t>(written.Size());
}

void WritePlane(QRVKBWStream& stream, const QRVMathPlane& plane) { QRVWritePlane(stream, plane); }

}  // namespace

// Both arguments are outputs. The version is the same constant that WriteInput records and the
// loader compares.
QRVExtKBWReplay* l_QRVZLPTopShellUnfold::IsRecordable(short& level, short& version) {
  level = 1;
  version = recordVersion;
  return new QRVSmStreamFactory(1);
}

// Declares as referred the bodies that WriteInput mentions beyond the host's own inputs: the image
// body and, for a map that also has the foreign interface, its source and target. A new body
// reference in the record belongs here as well.
void l_QRVZLPTopShellUnfold::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_imageBody, Referred);
  for (const QRVIMapTransformation_var& map : _edgeMaps) {
    QRVMapTopTools::AddToOperator(*this, map);
    if (const QRVIMapForeign_var foreign = map.Get()) {
      AddInputObject(foreign->GetContainerOfSuportingCell(), Referred);
      AddInputObject(foreign->GetTargetOfPoseSur(), Referred);
    }
  }
  l_QRVZLPTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of the writes is the format: nothing in the stream names a field for ReadInput, which
// must read in the same sequence. The version is the exception, as the loader reads it before
// calling ReadInput. Any change of order or width needs a new recordVersion, since the loader
// accepts only an equal one.
void l_QRVZLPTopShellUnfold::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, recordVersion);
  stream.WriteShort(recordVersion, "iVersion");

  WriteGeometry(stream, _invariantPoint);
  WriteGeometry(stream, _initialVertex);
  WriteGeometry(stream, _referenceWire);
  WriteGeometry(stream, _initialEdge);
  WriteGeometry(stream, _initialFace);

  // A list of null tear wires writes none, and then the tear edges follow.
  if (WriteTags(stream, _tearWires, false) == 0) WriteTags(stream, _tearEdges, true);

  stream.WriteShort(_side);
  stream.WriteShort(static_cast<std::int16_t>(_distortionType));
  // The flags are reduced to true or false, so any non-zero value comes back simply as set.
  stream.WriteBoolean(_freeForm != 0);
  stream.WriteBoolean(_distortionRequested != 0);

  WriteGeometries(stream, _edgesToFix);
  // The flag is always written and the plane only after a true one, so the reader knows whether to
  // expect it.
  stream.WriteBoolean(_targetPlane != nullptr);
  if (_targetPlane) WritePlane(stream, *_targetPlane);
  WriteGeometries(stream, _edgesToMove);

  stream.WriteULong(static_cast<std::uint32_t>(_edgeMaps.size()));
  // Only the keys matter here: they are the tags of the maps already written in full.
  std::map<unsigned int, bool> written;
  for (const QRVIMapTransformation_var& map : _edgeMaps) {
    // The tag goes out for every entry, even a null or repeated one, so the count above stays
    // true. Maps with tags 7, 7, 0, 9 give 4, then 7 with its content, 7 alone, 0 alone, and 9
    // with its content. The null test comes first because the insertion after it uses the map.
    stream.WriteULong(map ? map->GetPersistentTag() : 0);
    if (!map || !written.emplace(map->GetPersistentTag(), true).second) continue;
    QRVMapTopTools::Stream(stream, map);
    // The foreign data follows the map's own content, and the reader decides by the same interface
    // test whether to expect it.
    if (const QRVIMapForeign_var foreign = map.Get()) {
      int targetFlag = 0, sourceFlag = 0;
      QRVBody* target = foreign->GetTargetOfPoseSur(&targetFlag);
      QRVBody* source = foreign->GetContainerOfSuportingCell(&sourceFlag);
      WriteGeometry(stream, target);
      stream.WriteBoolean(targetFlag != 0);
      WriteGeometry(stream, source);
      stream.WriteBoolean(sourceFlag != 0);
      stream.WriteDouble(foreign->GetMaxDistance());
    }
  }

  WriteGeometry(stream, _imageBody);
  WriteGeometries(stream, _imageEdges);
  stream.CloseWriteStreamHeader(position, version);
}

namespace {

// One object of the record: null for the tag 0 or an object the factory does not hold, and a refused
// load for an object of another kind.
template <class Object>
Object* ReadObject(QRVKBWStream& stream, const l_QRVZLPTopShellUnfold& op, const char* what) {
  QRVGeometry* read = op.UnStreamGeometry(stream);
  // The cast gives null both for no object and for one of the wrong kind; testing what was read
  // tells the two apart, so only the second is refused.
  auto* object = dynamic_cast<Object*>(read);
  if (read && !object) stream.Refuse(what);
  return object;
}

// The counterpart of WriteTags, whose entries are bare tags looked up directly in the factory. A
// tag that the factory does not know gives null, not a refusal.
template <class Object>
Object* ObjectOfTag(QRVKBWStream& stream, const l_QRVZLPTopShellUnfold& op, std::uint32_t tag,
                    const char* what) {
  if (!tag || !op.GetFactory()) return nullptr;
  QRVBaseUnknown* found = op.GetFactory()->FindObjectFromTag(tag);
  auto* object = dynamic_cast<Object*>(found);
  if (found && !object) stream.Refuse(what);
  return object;
}

// A count of items of at least `itemSize` bytes, which must fit in what is left of the record.
std::uint32_t ReadCount(QRVKBWStream& stream, std::size_t itemSize) {
  std::uint32_t count = 0;
  stream.ReadCount(count, itemSize);
  return count;
}

template <class Cell>
QRVList<Cell*> ReadObjects(QRVKBWStream& stream, const l_QRVZLPTopShellUnfold& op, const char* what) {
  QRVList<Cell*> cells;
  // The count is read once, in the loop's initialiser. Null objects are appended too, which keeps
  // the ranks that WriteGeometries wrote.
  for (std::uint32_t count = ReadCount(stream, TagSize); count > 0; --count)
    cells.Append(ReadObject<Cell>(stream, op, what));
  return cells;
}

}  // namespace

void l_QRVZLPTopShellUnfold::ReadInput(QRVKBWStream& stream) {
  _invariantPoint = ReadObject<QRVBody>(stream, *this, "an invariant point that is not a body");
  SetInitialLocation(nullptr, nullptr, nullptr);
  QRVVertex* vertex = ReadObject<QRVVertex>(stream, *this, "an initial vertex that is not a vertex");
  _referenceWire = ReadObject<QRVBody>(stream, *this, "a reference wire that is not a body");
  QRVEdge* edge = ReadObject<QRVEdge>(stream, *this, "an initial edge that is not an edge");
  QRVFace* face = ReadObject<QRVFace>(stream, *this, "an initial face that is not a face");
  // The three cells are set together, so they wait in locals while the reference wire, recorded
  // between the vertex and the edge, is read.
  SetInitialLocation(vertex, edge, face);

  // Both lists are filled by appending, so entries from before the load would otherwise remain.
  _tearWires.RemoveAll();
  _tearEdges.RemoveAll();
  const std::uint32_t wires = ReadCount(stream, TagSize);
  for (std::uint32_t rank = 0; rank < wires; ++rank) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    _tearWires.Append(ObjectOfTag<QRVBody>(stream, *this, tag, "a tear wire that is not a body"));
  }
  // A wire count of 0 is the sign that a list of tear edges follows. Two wires are recorded as 2
  // and two tags, with no edge count after them; looking for one there would misread the side.
  if (wires == 0)
    for (std::uint32_t edges = ReadCount(stream, TagSize); edges > 0; --edges) {
      std::uint32_t tag = 0;
      stream.ReadULong(tag);
      _tearEdges.Append(ObjectOfTag<QRVEdge>(stream, *this, tag, "a tear edge that is not an edge"));
    }

  std::int16_t side = 2, distortionType = -1;
  stream.ReadShort(side);
  stream.ReadShort(distortionType);
  _side = side;
  _distortionType = distortionType;
  stream.ReadBoolean(_freeForm);
  stream.ReadBoolean(_distortionRequested);

  _edgesToFix = ReadObjects<QRVCell>(stream, *this, "an edge to fix that is not a cell");
  bool hasPlane = false;
  stream.ReadBoolean(hasPlane);
  // Without this, a record that has no plane would leave an earlier one in place.
  _targetPlane.reset();
  if (hasPlane) {
    QRVMathPlane plane;
    QRVReadPlane(stream, plane);
    SetTargetPlane(plane);
  }
  _edgesToMove = ReadObjects<QRVCell>(stream, *this, "an edge to move that is not a cell");

  const QRVIMapFactory_var container = QRVCreateMapContainer(GetFactory(), GetSoftwareConfiguration());
  // Keyed by the tag found in the record, because that is what later occurrences carry. They then
  // share one map object instead of getting separate copies.
  std::map<std::uint32_t, QRVIMapTransformation_var> read;
  std::vector<QRVIMapTransformation_var> maps;
  // An entry may be no more than a tag, when it is null or repeated, so the tag is the largest
  // size that can be required of each.
  for (std::uint32_t count = ReadCount(stream, TagSize); count > 0; --count) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    if (!tag) {
      maps.emplace_back(nullptr);
      continue;
    }
    if (const auto earlier = read.find(tag); earlier != read.end()) {
      maps.push_back(earlier->second);
      continue;
    }
    QRVIMapTransformation_var map = QRVMapTopTools::Unstream(stream, container);
    if (!map) stream.Refuse("a map of the edges to move that cannot be read");
    if (const QRVIMapForeign_var foreign = map.Get()) {
      // Each body is followed by its own flag, target before source, and the distance comes last,
      // as in WriteInput.
      QRVBody* target = ReadObject<QRVBody>(stream, *this, "a map target that is not a body");
      bool targetFlag = false, sourceFlag = false;
      stream.ReadBoolean(targetFlag);
      QRVBody* source = ReadObject<QRVBody>(stream, *this, "a map source that is not a body");
      stream.ReadBoolean(sourceFlag);
      double distance = 0;
      stream.ReadDouble(distance);
      foreign->SetTargetOfPoseSur(target, targetFlag);
      foreign->SetContainerOfSuportingCell(source, sourceFlag);
      foreign->SetMaxDistance(distance);
    }
    read.emplace(tag, map);
    maps.push_back(map);
  }
  // The maps are gathered in a local list and replace the member only after the last one is read,
  // so an exception on the way leaves the member as it was.
  _edgeMaps = std::move(maps);

  _imageBody = ReadObject<QRVBody>(stream, *this, "an image body that is not a body");
  _imageEdges = ReadObjects<QRVCell>(stream, *this, "an image edge that is not a cell");
}

QRVTopOperator* QRVLoadQRVZLPTopShellUnfold(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  // Consumes the host's block, which stands before the header, so it must come first.
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  std::int16_t recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  // Only the current version is read. For any other, the header is still closed and the caller
  // gets null instead of an operator.
  if (recorded != l_QRVZLPTopShellUnfold::recordVersion) {
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  // Held by a unique_ptr so that an exception while reading frees the operator; the release at the
  // end hands it to the caller.
  auto op = std::make_unique<l_QRVZLPTopShellUnfold>(record.factory, record.topData);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  const QRVListPtrQRVBody inputs = op->GetInputBodies();
  // Lists count from 1, so this is the first input body, and the inputs must have been defined
  // before it is asked for.
  op->SetInputBody(inputs.IsEmpty() ? nullptr : inputs[1]);
  op->ReadInput(stream);
  stream.CloseReadStreamHeader(position, version);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}
