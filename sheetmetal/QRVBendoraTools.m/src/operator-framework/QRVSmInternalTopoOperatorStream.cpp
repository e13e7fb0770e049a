// The replay record of an operator on the base: the host's block (factory, configuration, journal,
// freeze mode, inputs and result), then a header around the operator's own values.
#include <cstdint>
#include <memory>
#include <string>

#include "QRVBendoraInternalError.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmStream.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"

namespace {

// IsRecordable reports this level with the version that GetStreamVersion gives; the header version
// below it is separate and goes to OpenWriteStreamHeader in WriteInput.
constexpr short recordLevel = 1;
constexpr short valuesHeaderVersion = 1;
constexpr char unknownTransfoEdgeKey[] = "QRVBendoraInternalError_ERR_0110";
constexpr char wrongObjectKey[] = "QRVBendoraInternalError_ERR_0140";

// The least a record of each kind takes: a cutting edge is two tags and a short, a lying-on edge adds a
// tag, a transformation edge adds its type, the tags of its map and face, and a support tag.
constexpr std::size_t cuttingEdgeBytes = 4 + 2 + 4;
constexpr std::size_t lyingOnEdgeBytes = cuttingEdgeBytes + 4;
// The leading 2 stands for the type that the reading lambda of UnStreamTransfoEdges takes before
// UnStream runs. The sum is 2 + 10 + 12 = 24 bytes, against 10 for a cutting edge and 14 for a
// lying-on edge. These floors go to ReadCount with the count, so they have to change whenever a
// record gains or loses a field.
constexpr std::size_t transfoEdgeBytes = 2 + cuttingEdgeBytes + 4 + 4 + 4;
constexpr std::size_t tagBytes = 4;

// Null elements are left out, so the list is walked twice: the count stands before the entries and
// has to match what follows. A list of three with one null writes 2 and then two records, and the
// later element moves up one position when read back.
template <class Element>
void WriteRecords(QRVKBWStream& stream, const QRVList<Element*>& elements) {
  std::uint32_t count = 0;
  for (const Element* element : elements) count += element != nullptr;
  stream.WriteULong(count);
  for (const Element* element : elements)
    if (element) element->Stream(stream);
}

// `make` gives a new record for the next entry, or throws.
template <class Element, class Make>
void ReadRecords(QRVKBWStream& stream, QRVList<Element*>& elements, std::size_t leastBytes,
                 QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, Make make) {
  std::uint32_t count = 0;
  stream.ReadCount(count, leastBytes);
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    // The unique_ptr holds the new record until UnStream has returned, so a throw halfway deletes
    // it. Entries appended earlier stay in the list as plain pointers, which nothing here deletes.
    std::unique_ptr<Element> element(make());
    element->UnStream(stream, factory, configuration);
    elements.Append(element.release());
  }
}

// Unlike WriteRecords this keeps null entries: the count is the full size of the list and each
// entry is handed to StreamGeometry, null or not. Lists that are matched by position therefore
// survive the round trip.
template <class Geometry>
void WriteGeometries(QRVKBWStream& stream, const QRVList<Geometry*>& objects) {
  stream.WriteULong(static_cast<std::uint32_t>(objects.Size()));
  for (const Geometry* object : objects) QRVZLPVirtualTopOperator::StreamGeometry(stream, object);
}

}  // namespace

// The factory returned is a new object on each call and is not kept by the operator.
QRVExtKBWReplay* QRVSmInternalTopoOperator::IsRecordable(short& level, short& version) {
  level = recordLevel;
  version = GetStreamVersion();
  return GetStreamFactory();
}

QRVSmStreamFactory* QRVSmInternalTopoOperator::GetStreamFactory() const { return new QRVSmStreamFactory(1); }

// The base writes its block first, then the header is opened, the values are written and the
// header is closed with the same position and version that the opening received. Derived operators
// add their data through WriteInputValues, which keeps it between the two header calls.
void QRVSmInternalTopoOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenWriteStreamHeader(position, version, valuesHeaderVersion);
  WriteInputValues(stream);
  stream.CloseWriteStreamHeader(position, version);
}

// Replay mode is switched on before the values are read, so an override of ReadInputValues already
// runs in that mode. No header is opened here; the version is the caller's and is passed on for
// the override to choose its layout.
void QRVSmInternalTopoOperator::ReadInput(QRVKBWStream& stream, short& version) {
  SetReplayMode(1);
  ReadInputValues(stream, version);
}

// An operator without values of its own need not override this pair: its record then holds a
// header with nothing written inside it.
void QRVSmInternalTopoOperator::WriteInputValues(QRVKBWStream&) {}

void QRVSmInternalTopoOperator::ReadInputValues(QRVKBWStream&, short) {}

// The journal is moved out of the record, so the record no longer holds it afterwards, while the
// configuration stays readable there.
void QRVSmInternalTopoOperator::AdoptRecord(QRVTopOperatorRecord& record) {
  _recordConfiguration = record.configuration;
  _recordJournal = std::move(record.journal);
  SetFreezeMode(record.freezeMode);
  DefineInputAndOutputObjects(record.consumed, record.referred);
}

void QRVSmInternalTopoOperator::Stream(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) const {
  QRVSmStream(0).StreamCellsList(stream, cells);
}

void QRVSmInternalTopoOperator::RefuseRecord() {
  QRVThrow<QRVBendoraInternalError>(wrongObjectKey, QRV_HERE);
}

void QRVSmInternalTopoOperator::UnStream(QRVKBWStream& stream, QRVListPtrQRVCell& cells) const {
  QRVSmStream(0, GetFactory()).UnStreamCellsList(stream, cells);
}

void QRVSmInternalTopoOperator::StreamEdges(QRVKBWStream& stream, const QRVListPtrQRVEdge& edges) const {
  WriteGeometries(stream, edges);
}

void QRVSmInternalTopoOperator::StreamFaces(QRVKBWStream& stream, const QRVListPtrQRVFace& faces) const {
  WriteGeometries(stream, faces);
}

void QRVSmInternalTopoOperator::StreamSurfaces(QRVKBWStream& stream,
                                               const QRVListPtrQRVSurface& surfaces) const {
  WriteGeometries(stream, surfaces);
}

// Entries keep their positions: a tag that names nothing reads as null, and a tag that names an object of
// another kind refuses the record.
template <class Geometry>
static void ReadGeometries(const QRVZLPVirtualTopOperator& op, QRVKBWStream& stream,
                           QRVList<Geometry*>& objects) {
  // Emptied before the count is read, so what the list holds afterwards comes from this record
  // alone, even if reading stops with an error.
  objects.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, tagBytes);
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    QRVGeometry* object = op.UnStreamGeometry(stream);
    // A dynamic_cast of null gives null, so a null object passes the check below and is appended
    // as null. Only an object that exists but fails the cast throws, and then the entries before
    // it are already in the list.
    auto* typed = dynamic_cast<Geometry*>(object);
    if (object && !typed) QRVThrow<QRVBendoraInternalError>(wrongObjectKey, QRV_HERE);
    objects.Append(typed);
  }
}

void QRVSmInternalTopoOperator::UnStreamEdges(QRVKBWStream& stream, QRVListPtrQRVEdge& edges) const {
  ReadGeometries(*this, stream, edges);
}

void QRVSmInternalTopoOperator::UnStreamFaces(QRVKBWStream& stream, QRVListPtrQRVFace& faces) const {
  ReadGeometries(*this, stream, faces);
}

void QRVSmInternalTopoOperator::UnStreamSurfaces(QRVKBWStream& stream, QRVListPtrQRVSurface& surfaces) const {
  ReadGeometries(*this, stream, surfaces);
}

void QRVSmInternalTopoOperator::Stream(QRVKBWStream& stream, const QRVListPtrQRVSmCuttingEdge& edges) const {
  WriteRecords(stream, edges);
}

void QRVSmInternalTopoOperator::UnStream(QRVKBWStream& stream, QRVListPtrQRVSmCuttingEdge& edges) const {
  edges.RemoveAll();
  // New edges are built with the factory, so without one the list stays empty and nothing is taken
  // from the stream. The two readers below keep the same rule.
  if (!GetFactory()) return;
  ReadRecords(stream, edges, cuttingEdgeBytes, GetFactory(), GetSoftwareConfiguration(),
              [] { return new QRVSmCuttingEdge; });
}

void QRVSmInternalTopoOperator::StreamLyingOnEdges(QRVKBWStream& stream,
                                                   const QRVListPtrQRVSmLyingOnEdge& edges) const {
  WriteRecords(stream, edges);
}

void QRVSmInternalTopoOperator::UnStreamLyingOnEdges(QRVKBWStream& stream,
                                                     QRVListPtrQRVSmLyingOnEdge& edges) const {
  edges.RemoveAll();
  if (!GetFactory()) return;
  ReadRecords(stream, edges, lyingOnEdgeBytes, GetFactory(), GetSoftwareConfiguration(),
              [] { return new QRVSmLyingOnEdge; });
}

void QRVSmInternalTopoOperator::StreamTransfoEdges(QRVKBWStream& stream,
                                                   const QRVListPtrQRVSmRootTransfoEdge& edges) const {
  WriteRecords(stream, edges);
}

// Each record starts with its transformation type, which decides its class. A type of no class fails the
// load, since what follows could not be told from the next entry.
void QRVSmInternalTopoOperator::UnStreamTransfoEdges(QRVKBWStream& stream,
                                                     QRVListPtrQRVSmRootTransfoEdge& edges) const {
  edges.RemoveAll();
  if (!GetFactory()) return;
  // The lambda consumes the type before the object exists, so UnStream of the chosen class starts
  // right after it. Type 2 gives a QRVSmTransfoEdge and type 3 a QRVSmTransfoVerticesEdge; a type
  // of 5 throws with "5" as the diagnostic parameter. A new class needs its branch here.
  ReadRecords(stream, edges, transfoEdgeBytes, GetFactory(), GetSoftwareConfiguration(),
              [&]() -> QRVSmRootTransfoEdge* {
                std::int16_t type = 0;
                stream.ReadShort(type);
                if (type == 2) return new QRVSmTransfoEdge;
                if (type == 3) return new QRVSmTransfoVerticesEdge;
                QRVHandle<QRVBendoraInternalError> error = QRVMake<QRVBendoraInternalError>(
                    unknownTransfoEdgeKey, QRVBendoraInternalError::ClassName());
                error->SetNLSDiagnosticParams({QRVUnicodeString(std::to_string(type).c_str())});
                error->QRVBendoraInternalError::Throw(__FILE__, __LINE__);
              });
}

void QRVSmInternalTopoOperator::StreamPreviewMode(QRVKBWStream& stream) const {
  stream.WriteBoolean(_preview);
}

void QRVSmInternalTopoOperator::UnStreamPreviewMode(QRVKBWStream& stream) {
  // Read into a local first, so that _preview keeps its former value if the read throws.
  bool preview = false;
  stream.ReadBoolean(preview);
  _preview = preview;
}
