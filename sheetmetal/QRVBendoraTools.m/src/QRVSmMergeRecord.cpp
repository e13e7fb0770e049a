// The merge's replay record and dumps. The record is older than the library's operator streams: after the
// host's block it has no header of its own, and its first value, "iVersion", decides which fields follow.
#include <ostream>

#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmMerge.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmStreamTools.h"

namespace {

constexpr short recordVersion = 3;
// From these record versions on, the recorded lists and the one-face-per-edge mode follow.
constexpr short recordedListsVersion = 2;
constexpr short oneFacePerEdgeVersion = 3;

constexpr char rule[] = "--------------------------------------------------- ";

template <class Cell>
void DumpTags(QRVKBWOutput& output, const QRVList<Cell*>& cells) {
  const char* separator = "";
  for (const Cell* cell : cells) {
    output << separator << (cell ? cell->GetPersistentTag() : 0u);
    separator = ", ";
  }
  output << std::endl;
}

QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

void DumpTitle(QRVKBWOutput& output, const char* title) {
  output << rule << std::endl << title << std::endl << rule << std::endl;
}

void DumpBody(QRVKBWOutput& output, const char* label, const QRVBody* body) {
  output << label;
  if (body) output << body->GetPersistentTag() << std::endl;
}

}  // namespace

QRVExtKBWReplay* QRVSmMerge::IsRecordable(short& level, short& version) {
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

void QRVSmMerge::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  const QRVSmStreamTools cells(_factory);
  stream.WriteShort(recordVersion, "iVersion");
  stream.WriteBoolean(_destroyCutting, "DestroyCutting");
  stream.WriteBoolean(_checkMapping, "CheckMapping");
  stream.WriteBoolean(_cloneExternalWire, "CloneExternalWire");
  cells.StreamCellsList(stream, _edgesToMerge);
  cells.StreamCellsList(stream, AsCells(_coveredFaces));
  stream.WriteBoolean(_separateWireAndShell, "SeparateWireAndShell");
  cells.StreamCellsList(stream, _edgesToMergeOnShell);
  cells.StreamCellsList(stream, _edgesToMergeOnWire);
  stream.WriteBoolean(_oneFaceForOneEdge, "OneFaceForOneEdge");
}

// Labels are not stored, and a labelled read that finds nothing left keeps the value quietly; the values are
// read without them so that a record cut short fails to load.
void QRVSmMerge::ReadInput(QRVKBWStream& stream, short version) {
  const QRVSmStreamTools cells(_factory);
  stream.ReadBoolean(_destroyCutting);
  stream.ReadBoolean(_checkMapping);
  stream.ReadBoolean(_cloneExternalWire);
  _edgesToMerge.RemoveAll();
  cells.UnStreamCellsList(stream, _edgesToMerge);
  QRVListPtrQRVCell covered;
  cells.UnStreamCellsList(stream, covered);
  _coveredFaces.RemoveAll();
  for (QRVCell* cell : covered) _coveredFaces.Append(dynamic_cast<QRVFace*>(cell));

  QRVListPtrQRVBody consumed, referred;
  for (const Input& input : GetInputObjects()) {
    auto* body = dynamic_cast<QRVBody*>(input.object);
    (input.kind == Consumed ? consumed : referred).Append(body);
  }
  _inputBody = consumed.Size() == 1 ? consumed[1] : nullptr;
  _supportBody = referred.Size() == 1 ? referred[1] : nullptr;

  if (version >= recordedListsVersion) {
    stream.ReadBoolean(_separateWireAndShell);
    _edgesToMergeOnShell.RemoveAll();
    _edgesToMergeOnWire.RemoveAll();
    cells.UnStreamCellsList(stream, _edgesToMergeOnShell);
    cells.UnStreamCellsList(stream, _edgesToMergeOnWire);
    if (_edgesToMergeOnWire.IsEmpty()) _separateWireAndShell = 0;
  }
  if (version >= oneFacePerEdgeVersion) stream.ReadBoolean(_oneFaceForOneEdge);
}

QRVSmMerge* QRVLoadQRVSmMerge(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > recordVersion) return nullptr;

  auto merge = std::make_unique<QRVSmMerge>(record.factory, &record.topData);
  merge->AdoptJournal(std::move(record.journal));
  merge->SetFreezeMode(record.freezeMode);
  merge->DefineInputAndOutputObjects(record.consumed, record.referred);
  merge->ReadInput(stream, version);
  return merge.release();
}

void QRVSmMerge::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  DumpTitle(output, "                BODIES");
  DumpBody(output, " Input Body  : ", _inputBody);
  DumpBody(output, "Support Body  : ", _supportBody);
  DumpTitle(output, "                PARAMETERS");
  if (_edgesToMerge.IsEmpty()) {
    output << " No edge specified : the boundary is taken as candidate for merge ";
  } else {
    output << " Edges To Merge  : ";
    DumpTags(output, _edgesToMerge);
  }
  if (_destroyCutting) output << "Destroy Cutting Mode" << std::endl;
  if (_checkMapping) output << "Check Mapping Mode" << std::endl;
  if (_cloneExternalWire) output << "Clone External Wire Mode" << std::endl;
  if (!_coveredFaces.IsEmpty()) {
    output << "Covered Faces  : ";
    DumpTags(output, _coveredFaces);
  }
  if (_separateWireAndShell) output << "SeparateWireAndShell" << std::endl;
  if (!_edgesToMergeOnShell.IsEmpty()) {
    output << " Edges To Merge  on Shell: ";
    DumpTags(output, _edgesToMergeOnShell);
  }
  if (!_edgesToMergeOnWire.IsEmpty()) {
    output << " Edges To Merge  on Wire: ";
    DumpTags(output, _edgesToMergeOnWire);
  }
  if (_oneFaceForOneEdge) output << "_OneFaceForOneEdge mode" << std::endl;
}

void QRVSmMerge::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  DumpTitle(output, "                LYING ON INFORMATION");
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
  unsigned char withExternalWires = 1;
  GetLyingOnEdges(edges, sides, withExternalWires);
  output << "Nb Edges lying on = " << edges.Size() << std::endl;
  if (edges.IsEmpty() || edges.Size() != sides.Size()) {
    output << "Operator fails" << std::endl;
    return;
  }
  for (int i = 1; i <= edges.Size(); ++i)
    output << "Edge =" << edges[i]->GetPersistentTag() << " ,Side=" << sides[i] << std::endl;
}
