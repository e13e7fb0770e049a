// The replay record of the trim by thickness, its loader and its dumps.
//
// After the base's values (the body to trim, the report flag): the body to thick, the support, the two
// offsets, the thickness orientation as a short; the support shells (count, then each shell and its
// orientation as a short); the splitting edges and the disconnecting edges (count, then each record);
// the side edges (count, then each edge and its surface); the four booleans shape transformation
// report, shape transformation detachment, remove useless edges and healing; the healing tolerance; the
// simplify mode as a short; from version 3 the simplify support faces.
#include <cstdint>

#include "QRVSmMessage.h"
#include "QRVSmStream.h"
#include "QRVSmTrimByThickOperator.h"

namespace {

int bodyToThickColour[] = {15, 15, 0};
int supportColour[] = {10, 10, 10};
// The least a record of each list holds: a tag, or a tag and a short.
constexpr std::size_t shellSize = 6, edgeSize = 4, sideEdgeSize = 8;
// A record of version 1 or 2 ends with the simplify mode. Reading the faces from it would take
// bytes that are not theirs.
constexpr short firstVersionWithSupportFaces = 3;

template <class T>
T* Read(const QRVSmTrimByThickOperator& op, QRVKBWStream& stream) {
  // An object of another type comes back as null instead of being misused, so whatever is read
  // through this may be null.
  return dynamic_cast<T*>(op.UnStreamGeometry(stream));
}

}  // namespace

// The order of the calls is the format: ReadInputValues takes the values back in the same sequence
// and widths. A field moved or widened here must be changed there too, under a new version.
void QRVSmTrimByThickOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootTrimOperator::WriteInputValues(stream);
  StreamGeometry(stream, _bodyToThick);
  StreamGeometry(stream, _support);
  stream.WriteDouble(_offset1, "");
  stream.WriteDouble(_offset2, "");
  stream.WriteShort(static_cast<std::int16_t>(_orientation), "");
  stream.WriteULong(static_cast<std::uint32_t>(_shells.Size()), "");
  for (int k = 1; k <= _shells.Size(); ++k) {
    StreamGeometry(stream, _shells[k]);
    // A shell without an orientation is written with 0, so that each entry keeps the same form and
    // the reader stays in step.
    stream.WriteShort(static_cast<std::int16_t>(k <= _shellOrientations.Size() ? _shellOrientations[k] : 0),
                      "");
  }
  stream.WriteULong(static_cast<std::uint32_t>(_splittingEdges.Size()), "");
  // Each record writes itself; its own reading method must match it, as nothing in the list marks
  // where one record ends.
  for (const QRVSmSplittingEdge* edge : _splittingEdges) edge->Stream(stream);
  stream.WriteULong(static_cast<std::uint32_t>(_disconnectingEdges.Size()), "");
  for (const QRVSmDisconnectingEdge* edge : _disconnectingEdges) edge->Stream(stream);
  stream.WriteULong(static_cast<std::uint32_t>(_sideEdges.Size()), "");
  for (int k = 1; k <= _sideEdges.Size(); ++k) {
    StreamGeometry(stream, _sideEdges[k]);
    StreamGeometry(stream, _sideSurfaces[k]);
  }
  // The order of these four flags is repeated in the reader. Nothing in the record names them, so
  // swapping two here would swap the options of a replay without an error.
  for (const bool flag :
       {_shapeTransformationReport, _shapeTransfoDetachment, _removeUselessEdges, _g1Healing})
    stream.WriteBoolean(flag, "");
  stream.WriteDouble(_g1HealingTolerance, "");
  // The mode is written under the current version. The reader builds the same helper with the
  // version of the record, so that it is decoded as it was written.
  const QRVSmStream sheetStream(GetStreamVersion(), GetFactory());
  sheetStream.StreamSimplifyMode(stream, _simplifyMode);
  Stream(stream, _simplifySupportFaces);
}

// This can run on an operator that already holds values: each list is emptied before it is filled,
// so nothing of an earlier state mixes with the record.
void QRVSmTrimByThickOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootTrimOperator::ReadInputValues(stream, version);
  _bodyToThick = Read<QRVBody>(*this, stream);
  _support = Read<QRVBody>(*this, stream);
  // The body may be null after the typed read, hence the test before its cells are coloured for
  // the replay.
  if (_bodyToThick)
    ColorCells(_bodyToThick->GetAllCells(), bodyToThickColour[0], bodyToThickColour[1], bodyToThickColour[2]);
  if (_support) ColorCells(_support->GetAllCells(), supportColour[0], supportColour[1], supportColour[2]);
  stream.ReadDouble(_offset1, "");
  stream.ReadDouble(_offset2, "");
  std::int16_t orientation = 0;
  stream.ReadShort(orientation, "");
  // The number is mapped rather than cast, so the member holds one of its three values even if the
  // record contains, say, 7, which gives NoOrientation.
  _orientation = orientation == Positive ? Positive : orientation == Negative ? Negative : NoOrientation;

  std::uint32_t count = 0;
  // The count is read together with the least size of one entry. For a shell this is 6, a tag of 4
  // and a short of 2; a side edge below needs two tags, hence 8.
  stream.ReadCount(count, shellSize, "");
  _shells.RemoveAll(), _shellOrientations.RemoveAll();
  for (std::uint32_t k = 0; k < count; ++k) {
    // A shell that reads as null is still appended, because leaving it out would shift the
    // orientations of the shells after it.
    _shells.Append(Read<QRVShell>(*this, stream));
    std::int16_t shellOrientation = 0;
    stream.ReadShort(shellOrientation, "");
    _shellOrientations.Append(shellOrientation);
  }
  // The records belong to the operator, and emptying the list alone would lose them.
  for (QRVSmSplittingEdge* edge : _splittingEdges) delete edge;
  _splittingEdges.RemoveAll();
  stream.ReadCount(count, edgeSize, "");
  for (std::uint32_t k = 0; k < count; ++k) {
    auto* edge = new QRVSmSplittingEdge;
    // The record enters the list before it is read, so it stays reachable from the operator if the
    // reading is cut short by an exception.
    _splittingEdges.Append(edge);
    edge->UnStream(stream, GetFactory(), GetSoftwareConfiguration());
  }
  for (QRVSmDisconnectingEdge* edge : _disconnectingEdges) delete edge;
  _disconnectingEdges.RemoveAll();
  stream.ReadCount(count, edgeSize, "");
  for (std::uint32_t k = 0; k < count; ++k) {
    auto* edge = new QRVSmDisconnectingEdge;
    _disconnectingEdges.Append(edge);
    edge->UnStream(stream);
  }
  // Both lists are emptied together and then filled in pairs, which keeps an edge and its surface
  // at the same index.
  _sideEdges.RemoveAll(), _sideSurfaces.RemoveAll();
  stream.ReadCount(count, sideEdgeSize, "");
  for (std::uint32_t k = 0; k < count; ++k) {
    _sideEdges.Append(Read<QRVEdge>(*this, stream));
    _sideSurfaces.Append(Read<QRVSurface>(*this, stream));
  }
  // Pointers are used so that the loop fills the members themselves, in the order the writer used.
  for (bool* flag :
       {&_shapeTransformationReport, &_shapeTransfoDetachment, &_removeUselessEdges, &_g1Healing})
    stream.ReadBoolean(*flag, "");
  stream.ReadDouble(_g1HealingTolerance, "");
  _simplifyMode = QRVSmStream(version, GetFactory()).UnStreamSimplifyMode(stream);
  // The list is emptied before the version test. A record older than version 3 therefore leaves it
  // empty, which the simplification takes as no restriction.
  _simplifySupportFaces.RemoveAll();
  if (version >= firstVersionWithSupportFaces) UnStream(stream, _simplifySupportFaces);
}

// The second argument is not used. The loader passes a maker that builds an empty operator, and
// the stored values are then expected from ReadInputValues.
QRVSmTrimByThickOperator* QRVLoadQRVSmTrimByThickOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmTrimByThickOperator>(
      stream, version, "QRVSmTrimByThickOperator", [](QRVGeoFactory* factory, QRVTopData& topData) {
        auto* op = new QRVSmTrimByThickOperator(factory, topData);
        // The operator is marked as initialized before it is handed to the loader.
        op->Initialized();
        return op;
      });
}

void QRVSmTrimByThickOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootTrimOperator::Dump(output);
  output << "Body To Thick : ";
  DumpGeometry(output, _bodyToThick);
  output << "Support Body : ";
  DumpGeometry(output, _support);
  output << "Offset 1 : " << _offset1 << "\n"
         << "Offset 2 : " << _offset2 << "\n"
         << "ThickOrientation : " << static_cast<int>(_orientation) << "\n";
  output << "-> Support Shells \n"
         << "Number of Shells : " << _shells.Size() << "\n"
         << "ShellSupport  Orientation\n";
  // The lines follow the shells, with 0 for a missing orientation, so the dump shows the same
  // values as the record.
  for (int k = 1; k <= _shells.Size(); ++k) {
    DumpGeometry(output, _shells[k], 0);
    output << "  " << (k <= _shellOrientations.Size() ? _shellOrientations[k] : 0) << "\n";
  }
  output << "<- Dump Support Shells\n";
  output << "-> Splitting Edges \n"
         << "Number of Splitting  Edges : " << _splittingEdges.Size() << "\n"
         << "Edge          Shell          QRVSide          SharpLyingOn\n";
  for (const QRVSmSplittingEdge* edge : _splittingEdges) edge->Dump(output);
  output << "<- Splitting Edges\n";
  output << "-> Disconnecting Edges \n"
         << "Number of Disconnecting  Edges : " << _disconnectingEdges.Size() << "\n";
  for (const QRVSmDisconnectingEdge* edge : _disconnectingEdges) edge->Dump(output);
  output << "<- Disconnecting Edges\n";
  output << "-> Side Edges \n"
         << "Number of Side Edges : " << _sideEdges.Size() << "\n";
  for (int k = 1; k <= _sideEdges.Size(); ++k) {
    output << "Edge    Surface : ";
    DumpGeometry(output, _sideEdges[k], 0);
    output << "  ";
    DumpGeometry(output, _sideSurfaces[k]);
  }
  output << "<- Side Edges\n";
  output << (_shapeTransformationReport ? "Shape Report Transformation is ON"
                                        : "Shape Report Transformation is OFF")
         << "\n"
         << (_shapeTransfoDetachment ? "Shape Report Detach is ON" : "Shape Report Detach is OFF") << "\n"
         << (_removeUselessEdges ? "Remove Useless Edges is ON" : "Remove Useless Edges is OFF") << "\n";
  // The tolerance is printed only with healing on, although the record stores it in both cases.
  if (_g1Healing)
    output << "Healing Mode is ON " << " Healing Tolerance : " << _g1HealingTolerance << "\n";
  else
    output << "Healing Mode is OFF " << "\n";
  // The mode and the face list are gathered in a message first and sent to the output in one piece
  // at the end.
  QRVSmMessage message(GetStreamVersion(), 1);
  message.AddSimplifyMode(_simplifyMode, " Simplify Mode");
  message.AddString(
      QRVSmMessage::DumpCellsList(_simplifySupportFaces, "Simplify Support Faces List", 0).c_str());
  output << message.GetMessage().c_str();
}

void QRVSmTrimByThickOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmRootTrimOperator::DumpOutput(output);
  DumpOpenEdges(output, GetResult());
}
