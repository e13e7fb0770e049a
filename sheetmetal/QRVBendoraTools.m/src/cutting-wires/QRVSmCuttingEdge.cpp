/*
 * Couples an edge with a side and a shell, and tells whether two such edges have matching sides
 * where they meet. A record holds persistent tags instead of the cells themselves, so reading it
 * back needs a factory in which those cells can be found. The direction of an edge is taken from
 * its two end points, and the dump methods print the three parts on one line.
 */
#include "QRVSmCuttingEdge.h"

#include <cstdint>

#include "QRVError.h"
#include "QRVKBWDebug.h"
#include "QRVPoint.h"
#include "QRVVertex.h"

namespace {

constexpr int highlighted[] = {15, 0, 0};

// The point of a vertex, or nothing when the vertex or its point is missing.
bool PointOf(const QRVVertex* vertex, QRVMathPoint& point) {
  // The output point is left alone on failure.
  if (!vertex || !vertex->GetPoint()) return false;
  point = vertex->GetPoint()->GetMathPoint();
  return true;
}

}  // namespace

QRVSmCuttingEdge::QRVSmCuttingEdge(QRVEdge* edge, const int& side, QRVShell* shell)
    : _edge(edge), _side(side), _shell(shell) {}

QRVSmCuttingEdge::QRVSmCuttingEdge() = default;

QRVSmCuttingEdge::~QRVSmCuttingEdge() = default;

QRVUnicodeString QRVSmCuttingEdge::GetClassName() { return "QRVSmCuttingEdge"; }

unsigned char QRVSmCuttingEdge::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmBaseClass::IsATypeOf(name);
}

unsigned int QRVSmCuttingEdge::GetPersistentTag() const { return TagOf(_edge); }

// The side is narrowed to 16 bits. The order of edge tag, side and shell tag must match UnStream.
HRESULT QRVSmCuttingEdge::Stream(QRVKBWStream& stream) const {
  stream.WriteULong(TagOf(_edge));
  stream.WriteShort(static_cast<std::int16_t>(_side));
  stream.WriteULong(TagOf(_shell));
  return S_OK;
}

// A null factory is accepted as success before anything is read, so both the object and the stream
// position stay unchanged.
HRESULT QRVSmCuttingEdge::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory, QRVSoftwareConfiguration*) {
  if (!factory) return S_OK;
  std::uint32_t edgeTag = 0, shellTag = 0;
  std::int16_t side = 0;
  stream.ReadULong(edgeTag);
  stream.ReadShort(side);
  stream.ReadULong(shellTag);
  _edge = FindByTag<QRVEdge>(stream, factory, edgeTag, "an edge");
  _side = side;
  _shell = FindByTag<QRVShell>(stream, factory, shellTag, "a shell");
  return S_OK;
}

QRVSmCuttingEdge* QRVSmCuttingEdge::Duplicate() const { return new QRVSmCuttingEdge(_edge, _side, _shell); }

// The points go through locals so that the caller's pair is either written whole or not touched.
HRESULT QRVSmCuttingEdge::GetEdgeExtremities(QRVMathPoint& start, QRVMathPoint& end) const {
  if (!_edge) return E_FAIL;
  QRVMathPoint first, last;
  if (!PointOf(_edge->GetVertex(QRVEdge::Start), first) || !PointOf(_edge->GetVertex(QRVEdge::End), last))
    return E_FAIL;
  start = first, end = last;
  return S_OK;
}

// This is the chord from start to end, not a tangent: an edge from (0, 0, 0) to (3, 4, 0) gives
// (0.6, 0.8, 0) however it curves between them.
HRESULT QRVSmCuttingEdge::GetEdgeDirection(QRVMathDirection& direction) const {
  QRVMathPoint start, end;
  if (FAILED(GetEdgeExtremities(start, end))) return E_FAIL;
  const QRVMathVector chord = end - start;
  direction = chord;  // a null chord gives (1, 0, 0)
  return S_OK;
}

// Decides from the shared vertex whether the two sides agree. Chained edges need sides of the same
// sign, 1 and 1 for example; edges that meet start to start or end to end need opposite signs, 1
// and -1. A side of 0 makes the product 0 and fails both tests. Edges with no common vertex are
// accepted, and a missing edge is refused.
unsigned char QRVSmCuttingEdge::IsGoodSide(const QRVSmCuttingEdge* other) const {
  if (!other || !_edge || !other->_edge) return 0;
  const QRVVertex* s1 = _edge->GetVertex(QRVEdge::Start);
  const QRVVertex* e1 = _edge->GetVertex(QRVEdge::End);
  const QRVVertex* s2 = other->_edge->GetVertex(QRVEdge::Start);
  const QRVVertex* e2 = other->_edge->GetVertex(QRVEdge::End);
  const long product = static_cast<long>(_side) * other->_side;
  if (s1 == e2 || e1 == s2) return product > 0;  // chained: the same way round
  if (s1 == s2 || e1 == e2) return product < 0;  // head to head or tail to tail
  return 1;
}

// The trailing blanks bring the shorter names to the 12 characters of QRVSideRight, which keeps
// the shell column in line. A value outside the four cases gives an empty text.
const char* QRVSmCuttingEdge::GetSideText(int side) {
  switch (side) {
    case QRVSideRight:
      return "QRVSideRight";
    case QRVSideFull:
      return "QRVSideFull ";
    case QRVSideLeft:
      return "QRVSideLeft ";
    case QRVSideUnknown:
      return "QRVSideUnknown";
    default:
      return "";
  }
}

// Printing an edge also colours it in the model, so a dump has a visible effect.
void QRVSmCuttingEdge::DumpEdge(QRVKBWOutput& output) const {
  if (!_edge) return;
  output << "Edge_" << _edge->GetPersistentTag();
  QRVKBWDebug::PutColor(_edge, highlighted[0], highlighted[1], highlighted[2]);
}

void QRVSmCuttingEdge::DumpShell(QRVKBWOutput& output) const {
  if (_shell) output << "Shell_" << _shell->GetPersistentTag();
}

void QRVSmCuttingEdge::DumpSide(QRVKBWOutput& output) const { output << GetSideText(_side); }

void QRVSmCuttingEdge::Dump(QRVKBWOutput& output) const {
  DumpEdge(output);
  output << "  ";
  DumpSide(output);
  output << "  ";
  DumpShell(output);
  output << "\n";
}

// The question is put inside QRVProtect, and a failure is answered by clearing the last error, so
// the caller sees no error, just the returned pointer. It is null when there is no edge.
QRVGeoFactory* QRVSmCuttingEdge::GetGeoFactory() const {
  if (!_edge) return nullptr;
  QRVGeoFactory* factory = nullptr;
  const HRESULT status = QRVProtect(
      [&] {
        factory = _edge->GetFactory();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) QRVError::QRVCleanLastError();
  return factory;
}
