// The kinds of vertex records: what each streams and dumps beyond the common record, and the support
// tangent and bounding faces that each can tell.
#include "QRVSmVertexLyingOnInsideKinds.h"

#include <ostream>

#include "QRVKBWOutput.h"

namespace {

std::uint32_t TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

template <class Cell>
Cell* Find(QRVGeoFactory* factory, std::uint32_t tag) {
  return tag ? dynamic_cast<Cell*>(factory->FindObjectFromTag(tag)) : nullptr;
}

template <class Cell>
Cell* ReadCell(QRVKBWStream& stream, QRVGeoFactory* factory) {
  std::uint32_t tag = 0;
  stream.ReadULong(tag);
  return Find<Cell>(factory, tag);
}

void WriteCells(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()));
  for (const QRVCell* cell : cells) stream.WriteULong(TagOf(cell));
}

// A count that the bytes left cannot hold fails the read; tags that find nothing are skipped.
void ReadCells(QRVKBWStream& stream, QRVGeoFactory* factory, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < count; ++i)
    if (QRVCell* cell = ReadCell<QRVCell>(stream, factory)) cells.Append(cell);
}

void DumpTag(QRVKBWOutput& output, const char* label, const QRVGeometry* object) {
  if (object) output << label << object->GetPersistentTag() << std::endl;
}

void DumpTags(QRVKBWOutput& output, const char* title, const QRVListPtrQRVCell& cells) {
  if (cells.IsEmpty()) return;
  output << title << std::endl;
  for (const QRVCell* cell : cells) output << TagOf(cell) << std::endl;
}

// The edge's sign in the first loop of the face that holds it; 0 when none does.
short SignInFirstLoop(const QRVFace& face, const QRVCell& edge) {
  for (QRVDomain* loop : face.GetBoundingDomains()) {
    short sign = 0;
    if (loop->Locate(&edge, &sign)) return sign;
  }
  return 0;
}

}  // namespace

// On a face.

QRVSmVertexLyingOnInside* QRVSmVertexLyingOnInsideFace::Duplicate() const {
  auto* copy = new QRVSmVertexLyingOnInsideFace;
  CopySupportInto(*copy);
  return copy;
}

void QRVSmVertexLyingOnInsideFace::DumpVertexType(QRVKBWOutput& output) const {
  output << "Vertex Type : LyingOnFace" << std::endl;
}

HRESULT QRVSmVertexLyingOnInsideFace::GetBoundingSupports(QRVListPtrQRVCell& supports) const {
  supports.RemoveAll();
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideFace::GetSupportBoundEdge(QRVSoftwareConfiguration*, QRVFace*, QRVEdge*& edge,
                                                          short& orientation, QRVCrvParam&) const {
  edge = nullptr;
  orientation = 2;
  return E_FAIL;
}

// On an edge.

QRVSmVertexLyingOnInsideEdge::QRVSmVertexLyingOnInsideEdge(QRVVertex* vertex, QRVEdge* edge,
                                                           const QRVMathDirection& direction,
                                                           QRVCell* support, QRVCell* supportEdge,
                                                           QRVCell* boundingFace)
    : QRVSmVertexLyingOnInsideSupport(vertex, edge, direction, support),
      _supportEdge(supportEdge),
      _boundingFace(boundingFace) {}

QRVSmVertexLyingOnInsideEdge::QRVSmVertexLyingOnInsideEdge(
    QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction, QRVCell* support,
    QRVCell* supportEdge, QRVCell* boundingFace, ComputeMode mode, RelimitMode relimit, double axialLength,
    double radialLength, unsigned char computeDirection)
    : QRVSmVertexLyingOnInsideSupport(vertex, edge, direction, support, mode, relimit, axialLength,
                                      radialLength, computeDirection),
      _supportEdge(supportEdge),
      _boundingFace(boundingFace) {}

HRESULT QRVSmVertexLyingOnInsideEdge::Stream(QRVKBWStream& stream) const {
  QRVSmVertexLyingOnInsideSupport::Stream(stream);
  stream.WriteULong(TagOf(_supportEdge));
  stream.WriteULong(TagOf(_boundingFace));
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  if (!factory) return S_OK;
  QRVSmVertexLyingOnInsideSupport::UnStream(stream, factory);
  _supportEdge = ReadCell<QRVCell>(stream, factory);
  _boundingFace = ReadCell<QRVCell>(stream, factory);
  return S_OK;
}

QRVSmVertexLyingOnInside* QRVSmVertexLyingOnInsideEdge::Duplicate() const {
  auto* copy = new QRVSmVertexLyingOnInsideEdge;
  CopySupportInto(*copy);
  copy->_supportEdge = _supportEdge;
  copy->_boundingFace = _boundingFace;
  return copy;
}

void QRVSmVertexLyingOnInsideEdge::DumpValues(QRVKBWOutput& output) const {
  QRVSmVertexLyingOnInsideSupport::DumpValues(output);
  DumpTag(output, "Support Edge ", _supportEdge);
  DumpTag(output, "Bounding Face ", _boundingFace);
}

void QRVSmVertexLyingOnInsideEdge::DumpVertexType(QRVKBWOutput& output) const {
  output << "Vertex Type : LyingOnEdge" << std::endl;
}

HRESULT QRVSmVertexLyingOnInsideEdge::GetTangentOnSupport(QRVSoftwareConfiguration* configuration,
                                                          QRVMathVector& tangent) const {
  return GetTangentAtLyingVertex(configuration, _supportEdge, tangent);
}

HRESULT QRVSmVertexLyingOnInsideEdge::GetBoundingSupports(QRVListPtrQRVCell& supports) const {
  supports.RemoveAll();
  if (_boundingFace) supports.Append(_boundingFace);
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideEdge::GetSupportBoundEdge(QRVSoftwareConfiguration* configuration,
                                                          QRVFace* face, QRVEdge*& edge, short& orientation,
                                                          QRVCrvParam& param) const {
  edge = nullptr;
  orientation = 2;
  auto* supportEdge = dynamic_cast<QRVEdge*>(_supportEdge);
  if (!face || face != _boundingFace || !supportEdge) return E_FAIL;
  const HRESULT projected = GetCrvParamAtVertex(configuration, GetVertex(), supportEdge, param);
  orientation = SignInFirstLoop(*face, *supportEdge);
  edge = supportEdge;
  return projected;
}

// On a vertex.

QRVSmVertexLyingOnInsideVertex::QRVSmVertexLyingOnInsideVertex(
    QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction, QRVVertex* supportVertex,
    const QRVListPtrQRVCell& supportEdges, QRVCell* support, const QRVListPtrQRVCell& boundingFaces)
    : QRVSmVertexLyingOnInsideSupport(vertex, edge, direction, support),
      _supportVertex(supportVertex),
      _supportEdges(supportEdges),
      _boundingFaces(boundingFaces) {}

QRVSmVertexLyingOnInsideVertex::QRVSmVertexLyingOnInsideVertex(
    QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction, QRVVertex* supportVertex,
    const QRVListPtrQRVCell& supportEdges, QRVCell* support, const QRVListPtrQRVCell& boundingFaces,
    ComputeMode mode, RelimitMode relimit, double axialLength, double radialLength,
    unsigned char computeDirection)
    : QRVSmVertexLyingOnInsideSupport(vertex, edge, direction, support, mode, relimit, axialLength,
                                      radialLength, computeDirection),
      _supportVertex(supportVertex),
      _supportEdges(supportEdges),
      _boundingFaces(boundingFaces) {}

HRESULT QRVSmVertexLyingOnInsideVertex::Stream(QRVKBWStream& stream) const {
  QRVSmVertexLyingOnInsideSupport::Stream(stream);
  stream.WriteULong(TagOf(_supportVertex));
  WriteCells(stream, _supportEdges);
  WriteCells(stream, _boundingFaces);
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideVertex::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  if (!factory) return S_OK;
  QRVSmVertexLyingOnInsideSupport::UnStream(stream, factory);
  _supportVertex = ReadCell<QRVVertex>(stream, factory);
  ReadCells(stream, factory, _supportEdges);
  ReadCells(stream, factory, _boundingFaces);
  return S_OK;
}

QRVSmVertexLyingOnInside* QRVSmVertexLyingOnInsideVertex::Duplicate() const {
  auto* copy = new QRVSmVertexLyingOnInsideVertex;
  CopySupportInto(*copy);
  copy->_supportVertex = _supportVertex;
  copy->_supportEdges = _supportEdges;
  copy->_boundingFaces = _boundingFaces;
  return copy;
}

void QRVSmVertexLyingOnInsideVertex::DumpValues(QRVKBWOutput& output) const {
  QRVSmVertexLyingOnInsideSupport::DumpValues(output);
  DumpTag(output, "Support Vertex ", _supportVertex);
  DumpTags(output, "Support Edges", _supportEdges);
  DumpTags(output, "Bounding Faces", _boundingFaces);
}

void QRVSmVertexLyingOnInsideVertex::DumpVertexType(QRVKBWOutput& output) const {
  output << "Vertex Type : LyingOnVertex" << std::endl;
}

// Of the support edges at the vertex, the one that runs most nearly along the cut, either way.
HRESULT QRVSmVertexLyingOnInsideVertex::GetTangentOnSupport(QRVSoftwareConfiguration* configuration,
                                                            QRVMathVector& tangent) const {
  QRVMathVector own;
  if (FAILED(GetTangentAtLyingVertex(configuration, GetEdge(), own))) return E_FAIL;
  double best = 2.0;
  bool found = false;
  for (QRVCell* edge : _supportEdges) {
    QRVMathVector candidate;
    if (FAILED(GetTangentAtLyingVertex(configuration, edge, candidate))) continue;
    const double cosine = candidate * own;
    if (1 - cosine * cosine < best) {
      best = 1 - cosine * cosine;
      tangent = candidate;
      found = true;
    }
  }
  return found ? S_OK : E_FAIL;
}

HRESULT QRVSmVertexLyingOnInsideVertex::GetBoundingSupports(QRVListPtrQRVCell& supports) const {
  supports = _boundingFaces;
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideVertex::GetSupportBoundEdge(QRVSoftwareConfiguration* configuration,
                                                            QRVFace* face, QRVEdge*& edge, short& orientation,
                                                            QRVCrvParam& param) const {
  edge = nullptr;
  orientation = 2;
  if (!face) return E_FAIL;
  for (QRVDomain* loop : face->GetBoundingDomains()) {
    for (int position = 1; !edge && position <= loop->GetCellCount(); ++position) {
      short sign = 2;
      QRVCell* cell = loop->GetCell(position, &sign);
      if (_supportEdges.Locate(cell)) {
        edge = static_cast<QRVEdge*>(cell);
        orientation = sign;
      }
    }
    if (edge) break;
  }
  QRVMathPoint point;
  return GetParamOnEdge(configuration, _supportVertex, edge, param, point);
}

// Where two shapes cross.

QRVSmVertexInterShape::QRVSmVertexInterShape(QRVVertex* vertex, QRVEdge* edge, QRVCell* face,
                                             QRVEdge* interEdge, QRVCell* interFace,
                                             const QRVMathDirection& direction,
                                             unsigned char computeDirection)
    : QRVSmVertexLyingOnInside(vertex, edge, direction, computeDirection),
      _face(face),
      _interEdge(interEdge),
      _interFace(interFace) {}

QRVSmVertexInterShape::QRVSmVertexInterShape(QRVVertex* vertex, QRVEdge* edge, QRVCell* face,
                                             QRVEdge* interEdge, QRVCell* interFace,
                                             const QRVMathDirection& direction, ComputeMode mode,
                                             RelimitMode relimit, double axialLength, double radialLength,
                                             unsigned char computeDirection)
    : QRVSmVertexLyingOnInside(vertex, edge, direction, mode, relimit, axialLength, radialLength,
                               computeDirection),
      _face(face),
      _interEdge(interEdge),
      _interFace(interFace) {}

HRESULT QRVSmVertexInterShape::Stream(QRVKBWStream& stream) const {
  QRVSmVertexLyingOnInside::Stream(stream);
  stream.WriteULong(TagOf(_face));
  stream.WriteULong(TagOf(_interEdge));
  stream.WriteULong(TagOf(_interFace));
  stream.WriteDouble(_interAxialLength);
  stream.WriteDouble(_interRadialLength);
  return S_OK;
}

HRESULT QRVSmVertexInterShape::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  if (!factory) return S_OK;
  QRVSmVertexLyingOnInside::UnStream(stream, factory);
  _face = ReadCell<QRVCell>(stream, factory);
  _interEdge = ReadCell<QRVEdge>(stream, factory);
  _interFace = ReadCell<QRVCell>(stream, factory);
  stream.ReadDouble(_interAxialLength);
  stream.ReadDouble(_interRadialLength);
  return S_OK;
}

QRVSmVertexLyingOnInside* QRVSmVertexInterShape::Duplicate() const {
  auto* copy = new QRVSmVertexInterShape;
  CopyInto(*copy);
  copy->_face = _face;
  copy->_interEdge = _interEdge;
  copy->_interFace = _interFace;
  copy->_interAxialLength = _interAxialLength;
  copy->_interRadialLength = _interRadialLength;
  return copy;
}

void QRVSmVertexInterShape::DumpValues(QRVKBWOutput& output) const {
  QRVSmVertexLyingOnInside::DumpValues(output);
  DumpTag(output, "Face ", _face);
  DumpTag(output, "InterEdge ", _interEdge);
  DumpTag(output, "Inter Face ", _interFace);
  output << "Inter Axial Length " << _interAxialLength << std::endl;
  output << "Inter Radial Length " << _interRadialLength << std::endl;
}

void QRVSmVertexInterShape::DumpVertexType(QRVKBWOutput& output) const {
  output << "Vertex Type : InterShape" << std::endl;
}

HRESULT QRVSmVertexInterShape::GetInterCuttingDirection(QRVSoftwareConfiguration* configuration,
                                                        QRVBody* body, const QRVListPtrQRVCell& cells,
                                                        const QRVListPtrQRVWire& wires,
                                                        QRVMathVector& direction) const {
  QRVMathDirection work;
  const HRESULT computed = ComputeCuttingDirection(configuration, body, _interEdge, cells, wires, work);
  direction = work;
  return computed;
}
