// The base of the vertex records: modes, record, dump and the cutting direction at the vertex.
//
// The cut goes on across the face under the last cutting edge, at right angles to it: unit(N x T) with N
// the face's normal and T the edge's tangent at the vertex. Where the vertex ends a wire, that direction only
// decides which way the support's own tangent is taken.
#include "QRVSmVertexLyingOnInside.h"

#include <ostream>

#include "QRVBody.h"
#include "QRVKBWDebug.h"
#include "QRVKBWOutput.h"
#include "QRVSmBody.h"
#include "QRVZLPTolerance.h"

namespace {

// Holds what is known of a cut at one vertex and supplies the geometry from which its direction is
// computed. The record can be copied, dumped, and written to or read from a stream, where vertex
// and edge travel as persistent tags and are looked up again in a factory. SetCuttingDirection
// replaces the stored direction when the record asks for it, with the tangent, face and wire
// searches below as helpers. These constants are the highest valid codes and bound both the text
// tables and the setters.
constexpr short lastComputeMode = 8, lastRelimitMode = 7, lastType = 4;

const char* ComputeText(int mode) {
  // The table needs one text for each code from 0 to lastComputeMode. Codes 7 and 8 share a text,
  // so a dump does not tell them apart.
  static const char* const texts[] = {"Default", "Mini",   "MiniSquareRelief", "MiniRoundRelief", "Linear",
                                      "Tangent", "Closed", "FlatJoint",        "FlatJoint"};
  return mode >= 0 && mode <= lastComputeMode ? texts[mode] : "";
}

const char* RelimitText(int mode) {
  // Eight texts for the codes 0 to 7; a new mode needs a text here and a higher lastRelimitMode.
  static const char* const texts[] = {
      "NoRelimit",        "RelimitLinear", "RelimitTangent",          "RelimitClosed",
      "RelimitFlatJoint", "RelimitMini",   "RelimitMiniSquareRelief", "RelimitMiniRoundRelief"};
  return mode >= 0 && mode <= lastRelimitMode ? texts[mode] : "";
}

// A null object is written as tag 0, so a record without vertex or edge can still be streamed.
std::uint32_t TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

}  // namespace

QRVSmVertexLyingOnInside::QRVSmVertexLyingOnInside(QRVVertex* vertex, QRVEdge* edge,
                                                   const QRVMathDirection& direction,
                                                   unsigned char computeDirection)
    : _vertex(vertex), _edge(edge), _direction(direction), _computeDirection(computeDirection) {}

QRVSmVertexLyingOnInside::QRVSmVertexLyingOnInside(QRVVertex* vertex, QRVEdge* edge,
                                                   const QRVMathDirection& direction, ComputeMode mode,
                                                   RelimitMode relimit, double axialLength,
                                                   double radialLength, unsigned char computeDirection)
    : _vertex(vertex),
      _edge(edge),
      _direction(direction),
      _mode(mode),
      _relimit(relimit),
      _axialLength(axialLength),
      _radialLength(radialLength),
      _computeDirection(computeDirection) {}

QRVSmVertexLyingOnInside::~QRVSmVertexLyingOnInside() = default;

// Turns a streamed code back into a type. Codes 1 to 4 are accepted, and anything else, such as 0
// or 5, becomes None.
QRVSmVertexLyingOnInside::Type QRVSmVertexLyingOnInside::GetType(short code) {
  return code >= 1 && code <= lastType ? static_cast<Type>(code) : None;
}

// Codes outside 1 to 8 fall back to Default, so a value read from a stream cannot leave a mode
// that has no meaning here.
void QRVSmVertexLyingOnInside::SetMode(short mode) {
  _mode = mode >= 1 && mode <= lastComputeMode ? static_cast<ComputeMode>(mode) : Default;
}

void QRVSmVertexLyingOnInside::SetRelimitMode(short relimit) {
  _relimit = relimit >= 1 && relimit <= lastRelimitMode ? static_cast<RelimitMode>(relimit) : NoRelimit;
}

// Asks the record about each type in turn and takes the first it agrees to, so the order counts if
// a record answers to more than one.
short QRVSmVertexLyingOnInside::TypeCode() const {
  for (const Type type : {LyingOnFace, LyingOnEdge, LyingOnVertex, InterShape})
    if (IsATypeOf(type)) return type;
  return None;
}

// The copy shares the vertex and edge pointers with this record. The type is not among the copied
// values, so the target must already be of the right kind.
void QRVSmVertexLyingOnInside::CopyInto(QRVSmVertexLyingOnInside& copy) const {
  copy._vertex = _vertex;
  copy._edge = _edge;
  copy._direction = _direction;
  copy._mode = GetMode();
  copy._relimit = _relimit;
  copy._axialLength = _axialLength;
  copy._radialLength = _radialLength;
  copy._supportKFactor = _supportKFactor;
  copy._interKFactor = _interKFactor;
  copy._computeDirection = _computeDirection;
}

HRESULT QRVSmVertexLyingOnInside::Stream(QRVKBWStream& stream) const {
  // UnStream does not read this code: it has to be taken off the stream beforehand, when the kind
  // of record to create is chosen.
  stream.WriteShort(TypeCode());
  stream.WriteULong(TagOf(_vertex));
  stream.WriteULong(TagOf(_edge));
  for (const double coordinate : {_direction.GetX(), _direction.GetY(), _direction.GetZ()})
    stream.WriteDouble(coordinate);
  stream.WriteShort(static_cast<std::int16_t>(_mode));
  stream.WriteShort(static_cast<std::int16_t>(_relimit));
  for (const double value : {_axialLength, _radialLength, _supportKFactor, _interKFactor})
    stream.WriteDouble(value);
  stream.WriteBoolean(_computeDirection != 0);
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInside::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  // Without a factory the tags cannot be resolved, so nothing is read, and both the record and the
  // stream position stay as they were.
  if (!factory) return S_OK;
  std::uint32_t vertexTag = 0, edgeTag = 0;
  // The reads follow the order of the writes in Stream exactly; a field moved in one method must
  // be moved in the other.
  stream.ReadULong(vertexTag);
  stream.ReadULong(edgeTag);
  double x = 0, y = 0, z = 0;
  stream.ReadDouble(x);
  stream.ReadDouble(y);
  stream.ReadDouble(z);
  std::int16_t mode = 0, relimit = 0;
  stream.ReadShort(mode);
  stream.ReadShort(relimit);
  stream.ReadDouble(_axialLength);
  stream.ReadDouble(_radialLength);
  stream.ReadDouble(_supportKFactor);
  stream.ReadDouble(_interKFactor);
  stream.ReadBoolean(_computeDirection);
  // A tag that leads to no object, or to one of another kind, gives a null pointer, which is why
  // the later methods test the vertex and edge.
  _vertex = dynamic_cast<QRVVertex*>(factory->FindObjectFromTag(vertexTag));
  _edge = dynamic_cast<QRVEdge*>(factory->FindObjectFromTag(edgeTag));
  _direction = QRVMathVector(x, y, z);
  // The setters are used in place of direct assignment so that codes out of range are replaced by
  // the defaults.
  SetMode(mode);
  SetRelimitMode(relimit);
  QRVKBWDebug::PutColor(_vertex, 0, 0, 15);
  return S_OK;
}

void QRVSmVertexLyingOnInside::Dump(QRVKBWOutput& output) const {
  output << "---- Dump Inside Vertex ---- " << std::endl;
  DumpVertexType(output);
  DumpValues(output);
  output << "---- End Dump Inside Vertex ---- " << std::endl;
}

// The vertex and edge lines are left out when the pointer is null, while the other values are
// printed regardless.
void QRVSmVertexLyingOnInside::DumpValues(QRVKBWOutput& output) const {
  if (_vertex) output << "Vertex " << _vertex->GetPersistentTag() << std::endl;
  if (_edge) output << "Edge " << _edge->GetPersistentTag() << std::endl;
  output << "Cutting Direction " << _direction.GetX() << " " << _direction.GetY() << " " << _direction.GetZ()
         << std::endl;
  output << "Relimit Mode " << RelimitText(_relimit) << std::endl;
  output << "Compute Mode " << ComputeText(_mode) << std::endl;
  output << "Axial Length " << _axialLength << std::endl;
  output << "Radial Length " << _radialLength << std::endl;
  output << "Shape KFactor " << _supportKFactor << std::endl;
  output << "Neighbour Face KFactor " << _interKFactor << std::endl;
  output << (_computeDirection ? "Computation Direction Mode is ON " : "Computation Direction Mode is OFF ")
         << std::endl;
}

// The base knows no support, so it fails without touching the tangent. ComputeCuttingDirection
// starts from a zero tangent and, at the end of a wire, then keeps the direction across the face
// and reports a failure.
HRESULT QRVSmVertexLyingOnInside::GetTangentOnSupport(QRVSoftwareConfiguration*, QRVMathVector&) const {
  return E_FAIL;
}

QRVGeoFactory* QRVSmVertexLyingOnInside::GetGeoFactory() const {
  return _vertex ? _vertex->GetFactory() : nullptr;
}

// Without a vertex there is no factory to ask and the resolution is 0, so comparisons against it
// become plain tests of sign.
double QRVSmVertexLyingOnInside::GetResolution() const {
  QRVGeoFactory* factory = GetGeoFactory();
  return factory ? QRVZLPTolerance(factory).GetLengthResolution() : 0;
}

// With the flag off, the direction given to the record stands. With it on, a failure can still
// have changed the direction, so the status must be looked at before it is used.
HRESULT QRVSmVertexLyingOnInside::SetCuttingDirection(QRVSoftwareConfiguration* configuration, QRVBody* body,
                                                      const QRVListPtrQRVCell& cells,
                                                      const QRVListPtrQRVWire& wires) {
  if (!_computeDirection) return S_OK;
  return ComputeCuttingDirection(configuration, body, _edge, cells, wires, _direction);
}

// Parameters and tangents.

HRESULT QRVSmVertexLyingOnInside::GetParamOnEdge(QRVSoftwareConfiguration* configuration, QRVVertex* vertex,
                                                 QRVEdge* edge, QRVCrvParam& param,
                                                 QRVMathPoint& point) const {
  if (!edge || !vertex) return E_FAIL;
  // An end of the edge is recognised by its vertex pointer, and its parameter and point are then
  // taken directly, with no search on the curve.
  for (const int side : {QRVEdge::Start, QRVEdge::End})
    if (edge->GetVertex(side) == vertex) {
      param = edge->GetParam(side);
      point = edge->GetPointAt(side);
      return S_OK;
    }
  // For a vertex that does not bound the edge, the point is the vertex's own and the parameter
  // must be searched for. The point is set even if that search fails.
  point = vertex->GetMathPoint();
  return GetCrvParamAtVertex(configuration, vertex, edge, param);
}

HRESULT QRVSmVertexLyingOnInside::GetCrvParamAtVertex(QRVSoftwareConfiguration* configuration,
                                                      QRVVertex* vertex, QRVEdge* edge,
                                                      QRVCrvParam& param) const {
  if (!edge || !vertex || !edge->GetEdgeCurve()) return E_FAIL;
  QRVSmBody tool(nullptr, configuration);
  QRVCrvLimits limits;
  // The limits of the edge confine the search, because the curve under it may reach further than
  // the edge does.
  if (FAILED(tool.Get1DBoundingBox(edge, nullptr, limits))) return E_FAIL;
  return tool.GetParam(edge->GetFactory(), vertex->GetMathPoint(), edge->GetEdgeCurve()->GetCurve(), limits,
                       param);
}

// Always searches the curve for the parameter, even at an end of the edge, unlike
// GetTangentVertex, which tries the ends first. A cell that is not an edge is refused.
HRESULT QRVSmVertexLyingOnInside::GetTangentAtVertex(QRVSoftwareConfiguration* configuration,
                                                     QRVVertex* vertex, QRVCell* cell,
                                                     QRVMathVector& tangent) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return E_FAIL;
  QRVCrvParam param;
  const HRESULT found = GetCrvParamAtVertex(configuration, vertex, edge, param);
  if (FAILED(found)) return found;
  tangent = edge->GetTangent(param);
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInside::GetTangentAtLyingVertex(QRVSoftwareConfiguration* configuration,
                                                          QRVCell* cell, QRVMathVector& tangent) const {
  return GetTangentAtVertex(configuration, _vertex, cell, tangent);
}

HRESULT QRVSmVertexLyingOnInside::GetTangentVertex(QRVSoftwareConfiguration* configuration,
                                                   QRVMathVector& tangent) const {
  QRVCrvParam param;
  QRVMathPoint point;
  // This call also rejects a null edge or vertex, so the edge can be used below without another
  // test.
  const HRESULT found = GetParamOnEdge(configuration, _vertex, _edge, param, point);
  if (FAILED(found)) return found;
  tangent = _edge->GetTangent(param);
  return S_OK;
}

// Finds the first face with the cell in one of its loops, together with the cell's sign in that
// loop. ComputeCuttingDirection multiplies the tangent by this sign: with -1 the tangent is
// reversed, and so is N x T. If no face is found, the face is null and the orientation stays 2.
HRESULT QRVSmVertexLyingOnInside::GetEdgeFace(QRVCell* cell, QRVBody* body, QRVFace*& face,
                                              short& orientation) {
  face = nullptr;
  orientation = 2;
  if (!body || !cell) return E_FAIL;
  for (QRVCell* candidate : body->GetAllCells(2))
    for (QRVDomain* loop : candidate->GetBoundingDomains()) {
      // Reset for each loop, so that a sign from one loop is not carried into the next.
      short sign = 2;
      if (loop->Locate(cell, &sign) >= 1) {
        face = static_cast<QRVFace*>(candidate);
        orientation = sign;
        return S_OK;
      }
    }
  return E_FAIL;
}

// Returns the first wire that holds the cell and skips null entries. Ranks start at 1, so a result
// below 1 means that the cell is not in the wire.
HRESULT QRVSmVertexLyingOnInside::GetEdgeWire(QRVCell* cell, const QRVListPtrQRVWire& wires, QRVWire*& wire) {
  wire = nullptr;
  for (QRVWire* candidate : wires)
    if (candidate && candidate->Locate(cell) >= 1) {
      wire = candidate;
      return S_OK;
    }
  return E_FAIL;
}
