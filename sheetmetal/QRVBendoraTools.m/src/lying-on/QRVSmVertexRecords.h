// Reading the vertex records lying inside the support that the cutting operators keep in their replay
// records: a count, then each record with its type code first.
#pragma once

#include <memory>
#include <string>

#include "QRVBendoraInternalError.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace QRVSmVertexRecords {

inline constexpr char unknownTypeKey[] = "QRVBendoraInternalError_ERR_0130";
// The least a record takes: its type code.
inline constexpr std::size_t typeBytes = 2;

// An empty record of the type, or null for a type that has no record of its own.
inline std::unique_ptr<QRVSmVertexLyingOnInside> Blank(QRVSmVertexLyingOnInside::Type type) {
  using Vertex = QRVSmVertexLyingOnInside;
  switch (type) {
    case Vertex::LyingOnFace:
      return std::make_unique<QRVSmVertexLyingOnInsideFace>();
    case Vertex::LyingOnEdge:
      return std::make_unique<QRVSmVertexLyingOnInsideEdge>();
    case Vertex::LyingOnVertex:
      return std::make_unique<QRVSmVertexLyingOnInsideVertex>();
    case Vertex::InterShape:
      return std::make_unique<QRVSmVertexInterShape>();
    default:
      return nullptr;
  }
}

// An empty record of the kind the code names, among the kinds the reader accepts (1 to `lastType`).
// Any other code fails the load: the record's length depends on its kind, so nothing after it can be read.
inline std::unique_ptr<QRVSmVertexLyingOnInside> Make(std::int16_t code, short lastType) {
  using Vertex = QRVSmVertexLyingOnInside;
  if (std::unique_ptr<Vertex> vertex = Blank(code <= lastType ? Vertex::GetType(code) : Vertex::None))
    return vertex;
  QRVHandle<QRVBendoraInternalError> error =
      QRVMake<QRVBendoraInternalError>(unknownTypeKey, QRVBendoraInternalError::ClassName());
  error->SetNLSDiagnosticParams({QRVUnicodeString(std::to_string(code).c_str())});
  error->QRVBendoraInternalError::Throw(__FILE__, __LINE__);
}

// Appends the records read; the caller owns them.
inline void Read(QRVKBWStream& stream, QRVGeoFactory* factory, short lastType,
                 QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  std::uint32_t count = 0;
  stream.ReadCount(count, typeBytes);
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    std::int16_t code = 0;
    stream.ReadShort(code);
    std::unique_ptr<QRVSmVertexLyingOnInside> vertex = Make(code, lastType);
    vertex->UnStream(stream, factory);
    vertices.Append(vertex.release());
  }
}

// The count of the non-empty records, then each of them.
inline void Write(QRVKBWStream& stream, const QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  std::uint32_t count = 0;
  for (const QRVSmVertexLyingOnInside* vertex : vertices)
    if (vertex) ++count;
  stream.WriteULong(count, "");
  for (const QRVSmVertexLyingOnInside* vertex : vertices)
    if (vertex) vertex->Stream(stream);
}

}  // namespace QRVSmVertexRecords
