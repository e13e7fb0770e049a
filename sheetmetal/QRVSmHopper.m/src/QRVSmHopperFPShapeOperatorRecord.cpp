// The replay record and the dumps of the surface hopper's flat shape operator.
#include <ostream>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVKBWDebug.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSmHopperFPShapeOperator.h"
#include "QRVSmStreamFactory.h"

namespace {

// Writes the operator's inputs to a replay stream, rebuilds an operator from such a stream, and
// prints inputs and results as text. WriteInput and the loading function mirror each other: base
// record, header, version, then the fields in one fixed order. The loader consumes the version
// itself and leaves the rest to ReadInput, so a field added or moved on one side has to be added
// or moved at the same place on the other.
constexpr const char* Rule = "--------------------------------------------------- ";

// Lists count from 1, so cells[1] is the first cell. No body, no cell of that dimension or a null
// first cell all give 0, which the dumps print as it is.
unsigned int FirstCellTag(const QRVBody* body, int dimension) {
  if (!body) return 0;
  const QRVList<QRVCell*> cells = body->GetAllCells(dimension);
  return cells.IsEmpty() || !cells[1] ? 0 : cells[1]->GetPersistentTag();
}

}  // namespace

// The caller receives a newly allocated factory, and the version reported here is the same
// constant that WriteInput stores and the loader compares.
QRVExtKBWReplay* QRVSmHopperFPShapeOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = RecordVersion;
  return new QRVSmStreamFactory(1);
}

// The folded shape is declared as referred, not consumed, so the operator only reads it.
void QRVSmHopperFPShapeOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_foldedShape.Get(), Referred);
}

// An operator without folded shape records the tag 0, which reads back as none.
void QRVSmHopperFPShapeOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  stream.WriteShort(RecordVersion, "iVersion");
  // The shape goes out as a tag, not as geometry; reading needs a factory in which that tag can be
  // found.
  stream.WriteULong(GetGeometryTag(_foldedShape.Get()));
  stream.WriteDouble(_offset, "_offset");
  stream.WriteBoolean(_isNeutralFiber, "_isNeutralFiber");
  stream.WriteBoolean(_isR18Attribute, "_isR18Attribute");
  stream.WriteBoolean(_isTWIdenticalToRW, "_isTWIdenticalToRW");
  QRVWriteVector(stream, _fixedSideArrowDirection);
  stream.CloseWriteStreamHeader(position, version);
}

void QRVSmHopperFPShapeOperator::ReadInput(QRVKBWStream& stream) {
  std::uint32_t tag = 0;
  stream.ReadULong(tag);
  // Without a factory, or with tag 0, nothing is looked up and the operator simply has no folded
  // shape. Only an object that is found and is not a body is refused.
  QRVBaseUnknown* found = _factory && tag ? _factory->FindObjectFromTag(tag) : nullptr;
  auto* body = dynamic_cast<QRVBody*>(found);
  if (found && !body) stream.Refuse("a folded shape tag that names no body");
  _foldedShape = QRVBody_var(body);
  QRVKBWDebug::PutColor(body, 15, 0, 0);
  QRVBodyPutName(body, "_hFDShapeBody");
  stream.ReadDouble(_offset, "_offset");
  stream.ReadBoolean(_isNeutralFiber, "_isNeutralFiber");
  stream.ReadBoolean(_isR18Attribute, "_isR18Attribute");
  stream.ReadBoolean(_isTWIdenticalToRW, "_isTWIdenticalToRW");
  QRVMathVector direction;
  QRVReadVector(stream, direction);
  // The length is tested before the vector is turned into a direction, because a zero vector has
  // none.
  if (direction.Norm() <= 0) stream.Refuse("a fixed side direction of no length");
  _fixedSideArrowDirection = QRVMathDirection(direction);
}

// Returns null for a record of another version; otherwise the caller owns the returned operator.
QRVSmHopperFPShapeOperator* QRVLoadQRVSmHopperFPShapeOperator(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  short recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  // The fields carry no marks to skip by, so only an exact version match is read. The header is
  // closed on this path too.
  if (recorded != QRVSmHopperFPShapeOperator::RecordVersion) {
    stream.CloseReadStreamHeader(position, version);
    return nullptr;
  }
  // The unique pointer frees the half-loaded operator if a later step throws.
  auto op = std::make_unique<QRVSmHopperFPShapeOperator>(record.factory, &record.topData, nullptr);
  op->SetFreezeMode(record.freezeMode);
  // The recorded objects are declared before ReadInput fills the fields from the same stream.
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->ReadInput(stream);
  stream.CloseReadStreamHeader(position, version);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}

void QRVSmHopperFPShapeOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << Rule << "\n" << "                BODIES" << "\n" << Rule << "\n";
  output << " FD Shape Body  : ";
  if (_foldedShape) output << _foldedShape->GetPersistentTag();
  output << "\n" << Rule << "\n" << "                PARAMETERS" << "\n" << Rule << "\n";
  output << " Offset : " << _offset << "\n";
  output << (_isNeutralFiber ? "Neutral Fiber Mode is set" : "Neutral Fiber Mode is not set") << "\n";
  output << (_isR18Attribute ? "R18 attribute for Not Ruled Surface Validity is valuated"
                             : "R18 attribute for Not Ruled Surface Validity is not valuated")
         << "\n";
}

void QRVSmHopperFPShapeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << Rule << "\n" << "       Surface Type -        " << "\n" << Rule << "\n";
  // The two flags are separate results: a shape that is ruled while its neutral fibre is not gets
  // the "Not Developable" line.
  if (!_foldedShapeNotRuled && !_neutralFiberNotRuled)
    output << "Surface is Ruled" << "\n";
  else if (!_foldedShapeNotRuled && _neutralFiberNotRuled)
    output << "Surface is Ruled But Not Developable" << "\n";
  else if (_foldedShapeNotRuled && _neutralFiberNotRuled)
    output << "Surface is Not ruled" << "\n";
  output << (_freeFormUnfoldMode ? "Free Form Unfold Mode is used" : "Free Form Unfold Mode is not used")
         << "\n";
  output << Rule << "\n" << "         UNFOLDING OPERATOR's INPUTS AT NEUTRAL FIBER " << "\n" << Rule << "\n";
  // The tag of a vertex comes from dimension 0, those of edges from dimension 1.
  output << " Invariant Vertex : " << FirstCellTag(_invariantVertexBody, 0) << "\n";
  output << " Reference Edge : " << FirstCellTag(_referenceEdgeBody, 1) << "\n";
  if (!_tearBodies.IsEmpty()) {
    output << "Tear Edges : ";
    // The separator is empty for the first tag only, so tags 12 and 15 print as "12, 15".
    const char* separator = "";
    for (const QRVBody* tear : _tearBodies) output << separator << FirstCellTag(tear, 1), separator = ", ";
    output << "\n";
  }
}
