// The replay record of the gap closing, its loader, its input check and its dump.
#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "QRVCXZLPTopExtrapol.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmStreamFactory.h"
#include "QRVVertex.h"

namespace {

// CheckInput returns 2 unless the input's highest dimension is 1 and the support's is 2, so a
// solid support, of dimension 3, does not pass.
constexpr int WireDimension = 1, SkinDimension = 2;

unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

// The support cells a vertex lies on, then the edges of the input body it bounds.
void WriteVertex(QRVKBWOutput& output, const QRVVertex* vertex, const QRVBody* input, const QRVBody* support,
                 const char* missing) {
  if (!vertex) {
    output << missing;
    return;
  }
  output << " V_" << vertex->GetPersistentTag() << " lies on ";
  const QRVListPtrQRVCell carriers = vertex->GetCarriers(support);
  // With no carrier in the support the line says NULL, and still goes on to the edges the vertex
  // bounds.
  if (carriers.IsEmpty()) output << " NULL ";
  for (const QRVCell* carrier : carriers) {
    // Dimension 0 gives V, 1 gives E and anything else F: a vertex inside the face of tag 12 reads
    // [F_12].
    const char* kind = carrier->GetDimension() == 0 ? "[V_" : carrier->GetDimension() == 1 ? "[E_" : "[F_";
    output << kind << carrier->GetPersistentTag() << "]";
  }
  output << " bounds ";
  for (const QRVCellAbove& above : vertex->GetCellsAbove(input))
    output << " [E_" << above.cell->GetPersistentTag() << "] ";
}

}  // namespace

QRVExtKBWReplay* QRVCXZLPTopExtrapol::IsRecordable(short& level, short& version) {
  level = 1;
  version = recordVersion;
  return new QRVSmStreamFactory(1);
}

void QRVCXZLPTopExtrapol::RequireDefinitionOfInputAndOutputObjects() {
  // The loader tells these objects apart by rank alone: the support must be added first, to come
  // back as referred[1], and each start just before its end. Another referred object added ahead
  // of them would shift every pair.
  AddInputObject(_support, Referred);
  for (const Pair& pair : RecordedPairs()) {
    AddInputObject(pair.start, Referred);
    AddInputObject(pair.end, Referred);
  }
  QRVTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVCXZLPTopExtrapol::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, recordVersion);
  // The loader reads in this same order, version then distance, within one header. A field added
  // here needs its read there, and a new recordVersion makes the loader refuse the older records.
  stream.WriteShort(recordVersion, "iVersion");
  stream.WriteDouble(_maxDistance, "");
  stream.CloseWriteStreamHeader(position, version);
}

QRVZLPTopExtrapol* QRVLoadQRVZLPTopExtrapol(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  short recorded = -1;  // 65535 as the record's unsigned short
  stream.ReadShort(recorded, "iVersion");
  // These sizes are checked before consumed[1] and referred[1] are read, as the lists count from
  // 1. The header stays open for the distance that is still to be read, so each early return
  // closes it itself.
  if (record.consumed.Size() != 1 || record.referred.IsEmpty() ||
      recorded != QRVCXZLPTopExtrapol::recordVersion) {
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  auto* input = dynamic_cast<QRVBody*>(record.consumed[1]);
  auto* support = dynamic_cast<QRVBody*>(record.referred[1]);
  // The bodies must be bodies and the objects of each complete pair vertices, or the record is of
  // something else.
  std::vector<std::pair<QRVVertex*, QRVVertex*>> pairs;
  // Rank 1 is the support, so pairs start at 2: five referred objects give the pairs 2-3 and 4-5,
  // while with four the last has no partner and is left out.
  for (int rank = 2; rank + 1 <= record.referred.Size(); rank += 2)
    pairs.emplace_back(dynamic_cast<QRVVertex*>(record.referred[rank]),
                       dynamic_cast<QRVVertex*>(record.referred[rank + 1]));
  // This holds for an empty list too, so a record with a support and no pair still loads.
  const bool pairsOfVertices =
      std::all_of(pairs.begin(), pairs.end(), [](const auto& pair) { return pair.first && pair.second; });
  if (!input || !support || !pairsOfVertices) {
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  auto op = std::make_unique<QRVCXZLPTopExtrapol>(record.factory, &record.topData, input, support);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  for (const auto& [start, end] : pairs) op->RecordPair(start, end);
  double distance = 0;
  stream.ReadDouble(distance, "");
  op->SetMaxDistance(distance);
  stream.CloseReadStreamHeader(position, version);
  // The record is local to this function, so its configuration and journal are handed to the
  // operator before it goes out of scope.
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}

int QRVCXZLPTopExtrapol::CheckInput(QRVKBWOutput& output) {
  // The base check runs first, but its code is returned only when the tests below pass; a missing
  // body or a wrong dimension gives 2 whatever it found.
  const int platform = QRVTopOperator::CheckInput(output);
  if (!_input) {
    output << "Input Body is NULL !" << std::endl;
    return 2;
  }
  if (!_support) {
    output << "Support Body is NULL !" << std::endl;
    return 2;
  }
  const int inputDimension = _input->GetHighestDimension(),
            supportDimension = _support->GetHighestDimension();
  output << " Input Body : Body_" << _input->GetPersistentTag() << " is a " << inputDimension << "D Body."
         << std::endl;
  output << " Support Body : Body_" << _support->GetPersistentTag() << " is a " << supportDimension
         << "D Body." << std::endl;
  const std::vector<Pair> pairs = RecordedPairs();
  output << " Specified vertices number : " << 2 * static_cast<int>(pairs.size()) << std::endl;
  for (const Pair& pair : pairs) {
    // A null vertex is written out as such but does not change the returned code.
    WriteVertex(output, pair.start, _input, _support, " Start vertex is NULL !");
    WriteVertex(output, pair.end, _input, _support, " End vertex is NULL !");
    output << std::endl;
  }
  if (inputDimension != WireDimension || supportDimension != SkinDimension) return 2;
  return platform;
}

void QRVCXZLPTopExtrapol::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "Input Body : Body_" << TagOf(_input) << std::endl;
  output << "Support Body : Body_" << TagOf(_support) << std::endl;
  output << "Max distance: " << _maxDistance << std::endl;
}
