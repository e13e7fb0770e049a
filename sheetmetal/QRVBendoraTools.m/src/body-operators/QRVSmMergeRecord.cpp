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
  stream.WriteBoolean(DestroyCutting, "DestroyCutting");
  stream.WriteBoolean(CheckMapping, "CheckMapping");
  stream.WriteBoolean(CloneExternalWire, "CloneExternalWire");
  cells.StreamCellsList(stream, EdgesToMerge);
  cells.StreamCellsList(stream, AsCells(CoveredFaces));
  stream.WriteBoolean(SeparateWireAndShell, "SeparateWireAndShell");
  cells.StreamCellsList(stream, EdgesToMergeOnShell);
  cells.StreamCellsList(stream, EdgesToMergeOnWire);
  stream.WriteBoolean(OneFaceForOneEdge, "OneFaceForOneEdge");
}

// Labels are not stored, and a labelled read that finds nothing left keeps the value quietly; the values are
// read without them so that a record cut short fails to load.
void QRVSmMerge::ReadInput(QRVKBWStream& stream, short version) {
  const QRVSmStreamTools cells(_factory);
  stream.ReadBoolean(DestroyCutting);
  stream.ReadBoolean(CheckMapping);
  stream.ReadBoolean(CloneExternalWire);
  EdgesToMerge.RemoveAll();
  cells.UnStreamCellsList(stream, EdgesToMerge);
  QRVListPtrQRVCell covered;
  cells.UnStreamCellsList(stream, covered);
  CoveredFaces.RemoveAll();
  // A covered cell that is no face would narrow the lay-down to nothing: the record was not written for
  // these cells.
  for (QRVCell* cell : covered) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (cell && !face) stream.Refuse("a covered face that is no face");
    CoveredFaces.Append(face);
  }

  // The merge takes bodies only: the body to merge and its support.
  QRVListPtrQRVBody consumed, referred;
  for (const Input& input : GetInputObjects()) {
    auto* body = dynamic_cast<QRVBody*>(input.object);
    if (input.object && !body) stream.Refuse("an input of the merge that is no body");
    (input.kind == Consumed ? consumed : referred).Append(body);
  }
  InputBody = consumed.Size() == 1 ? consumed[1] : nullptr;
  SupportBody = referred.Size() == 1 ? referred[1] : nullptr;

  if (version >= recordedListsVersion) {
    stream.ReadBoolean(SeparateWireAndShell);
    EdgesToMergeOnShell.RemoveAll();
    EdgesToMergeOnWire.RemoveAll();
    cells.UnStreamCellsList(stream, EdgesToMergeOnShell);
    cells.UnStreamCellsList(stream, EdgesToMergeOnWire);
    if (EdgesToMergeOnWire.IsEmpty()) SeparateWireAndShell = 0;
  }
  if (version >= oneFacePerEdgeVersion) stream.ReadBoolean(OneFaceForOneEdge);
}

QRVSmMerge* QRVLoadQRVSmMerge(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Without a factory no cell of the record can be found and nothing can be built.
  if (version < 1 || version > recordVersion || !record.factory) return nullptr;

  auto merge = std::make_unique<QRVSmMerge>(record.factory, &record.topData);
  merge->AdoptRecordContext(record.configuration, std::move(record.journal));
  merge->SetFreezeMode(record.freezeMode);
  merge->DefineInputAndOutputObjects(record.consumed, record.referred);
  merge->ReadInput(stream, version);
  return merge.release();
}

void QRVSmMerge::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  DumpTitle(output, "                BODIES");
  DumpBody(output, " Input Body  : ", InputBody);
  DumpBody(output, "Support Body  : ", SupportBody);
  DumpTitle(output, "                PARAMETERS");
  if (EdgesToMerge.IsEmpty()) {
    output << " No edge specified : the boundary is taken as candidate for merge ";
  } else {
    output << " Edges To Merge  : ";
    DumpTags(output, EdgesToMerge);
  }
  if (DestroyCutting) output << "Destroy Cutting Mode" << std::endl;
  if (CheckMapping) output << "Check Mapping Mode" << std::endl;
  if (CloneExternalWire) output << "Clone External Wire Mode" << std::endl;
  if (!CoveredFaces.IsEmpty()) {
    output << "Covered Faces  : ";
    DumpTags(output, CoveredFaces);
  }
  if (SeparateWireAndShell) output << "SeparateWireAndShell" << std::endl;
  if (!EdgesToMergeOnShell.IsEmpty()) {
    output << " Edges To Merge  on Shell: ";
    DumpTags(output, EdgesToMergeOnShell);
  }
  if (!EdgesToMergeOnWire.IsEmpty()) {
    output << " Edges To Merge  on Wire: ";
    DumpTags(output, EdgesToMergeOnWire);
  }
  if (OneFaceForOneEdge) output << "_OneFaceForOneEdge mode" << std::endl;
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
