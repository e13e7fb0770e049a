/*
 * Builds the wire body of a cut that starts at one vertex of the surface, numbers its edges in the
 * journal, and finds the vertices from which later cuts must go on. CreateWireBody takes the start
 * point, the support body and the direction in turn, then has the numbers written outward from the
 * start vertex. After the cut, CreateNewVerticesLying gathers the new wires of the result and
 * turns their free ends into records allocated for the caller. An optional connect vertex, null
 * when unused, joins the start vertices. The stream methods must keep one common field order.
 */
#include <memory>

#include "QRVKBWDebug.h"
#include "QRVKBWJournalInfo.h"
#include "QRVSmCuttingWire.h"

namespace {

// The comma operator evaluates left to right, so the stream order is fixed as X, Y, Z, which
// ReadDirection relies on.
void WriteVector(QRVKBWStream& stream, const QRVMathVector& v) {
  stream.WriteDouble(v.GetX()), stream.WriteDouble(v.GetY()), stream.WriteDouble(v.GetZ());
}

QRVMathDirection ReadDirection(QRVKBWStream& stream) {
  double x = 0, y = 0, z = 0;
  stream.ReadDouble(x), stream.ReadDouble(y), stream.ReadDouble(z);
  return QRVMathDirection(x, y, z);  // a zero vector reads as (1, 0, 0)
}

// A null object gives tag 0, so Dump can print a line for cells that are not set.
unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

}  // namespace

QRVSmCuttingWireSingle::QRVSmCuttingWireSingle(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWire(factory, topData) {}

QRVSmCuttingWireSingle::QRVSmCuttingWireSingle(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                               QRVBody* surface,
                                               const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                               const QRVMathDirection& direction, QRVVertex* vertex,
                                               QRVEdge* edge, QRVFace* supportFace)
    : QRVSmCuttingWire(factory, topData, body3D, surface, lyingOnEdges),
      _direction(direction),
      _vertex(vertex),
      _edge(edge),
      _supportFace(supportFace) {}

QRVMathDirection QRVSmCuttingWireSingle::UnitOrX(const QRVMathVector& vector) {
  return QRVMathDirection(vector);
}

// The single's own vertex comes first and is appended without a null test, so a reader of the list
// must accept a null entry, as CreateNewVerticesLying does.
HRESULT QRVSmCuttingWireSingle::GetAddVertexList(QRVListPtrQRVCell& vertices) {
  vertices.RemoveAll();
  vertices.Append(_vertex);
  if (_connectVertex) vertices.Append(_connectVertex);
  return S_OK;
}

// The support is handed out as soon as it is made, so the caller can receive one even when the
// direction or the wire fails afterwards.
HRESULT QRVSmCuttingWireSingle::CreateWireBody(QRVBody*& wire, QRVBody*& support) {
  wire = nullptr, support = nullptr;
  QRVMathPoint start;
  if (const HRESULT code = GetMathPoint(_edge, _vertex, start); FAILED(code)) return code;
  if (const HRESULT code = CreateSupportBody(support); FAILED(code)) return code;
  QRVMathDirection direction;
  if (const HRESULT code = GetWireDirection(direction); FAILED(code)) return code;
  // The wire is built without a journal because its creation is reported separately below, with
  // the edge numbers that InsertCreateOrderInJournal works out.
  QRVTopData noJournal(GetSoftwareConfiguration(), nullptr);
  const HRESULT status = CreateCuttingWire(support, noJournal, start, direction, wire);
  if (wire) InsertCreateOrderInJournal(GetJournal(), wire);
  return status;
}

// Number 1 is always the edge at the single's vertex.
HRESULT QRVSmCuttingWireSingle::InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire) {
  if (!journal || !wire) return E_FAIL;
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  // Vertices are compared by position, not by identity, since the new wire has vertices of its
  // own. The distance must be strictly below the factory's resolution.
  auto near = [&](QRVVertex* v) {
    return v && _vertex && v->GetMathPoint().DistanceTo(_vertex->GetMathPoint()) < resolution;
  };
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* path = dynamic_cast<QRVWire*>(domain);
    if (!path) continue;
    // A wire of n edges has vertices 0 to n and edges 1 to n, hence the two index ranges below.
    const int n = path->GetCellCount();
    journal->ReportCreation({}, path->GetVertex(0));
    journal->ReportCreation({}, path->GetVertex(n));
    // The first end wins when both ends lie at the start vertex, so a closed wire is numbered in
    // its own order.
    const bool fromFirst = near(path->GetVertex(0)), fromLast = !fromFirst && near(path->GetVertex(n));
    for (int i = 1; i <= n; ++i) {
      if (fromFirst || fromLast) {
        // From the last vertex the edges go n down to 1, numbered 1 to n: the edge at the vertex is 1.
        const QRVKBWJournalInfo info(i);
        // With n = 3 and the start vertex at the last end, i = 1, 2, 3 reports edges 3, 2, 1 under
        // the numbers 1, 2, 3.
        journal->ReportCreation({}, path->GetEdge(fromFirst ? i : n - i + 1), &info);
      } else {
        // With neither end at the start vertex there is no edge to count from, so the creations
        // carry no number.
        journal->ReportCreation({}, path->GetEdge(i));
      }
    }
  }
  return S_OK;
}

HRESULT QRVSmCuttingWireSingle::CreateNewVerticesLying(QRVBody* result,
                                                       const QRVListPtrQRVCell& startVertices,
                                                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                       QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  // Only the list is emptied here; records it held before are not deleted.
  vertices.RemoveAll();
  QRVListPtrQRVDomain wires;
  GetNewWires(result, wires);
  QRVListPtrQRVCell starts;
  FindVerticesOnFaces(startVertices, starts);
  // A start vertex that the skin no longer holds as it was given still counts as one.
  for (QRVCell* start : startVertices)
    if (start && !starts.Locate(start)) starts.Append(start);
  CheckNewWiresExtremities(wires, starts, lyingOnEdges, vertices);
  return S_OK;
}

// A wire end that stays inside the support, on a support edge or vertex, starts the next cut.
HRESULT QRVSmCuttingWireSingle::CheckNewWiresExtremities(const QRVListPtrQRVDomain& wires,
                                                         const QRVListPtrQRVCell& starts,
                                                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                         QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  for (QRVDomain* domain : wires) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire || wire->GetCellCount() == 0) continue;
    QRVVertex* first = wire->GetVertex(0);
    QRVVertex* last = wire->GetVertex(wire->GetCellCount());
    // Locate gives a position counted from 1, and 0 for a vertex that is not in the list.
    const bool firstStarts = starts.Locate(first) > 0;
    const bool lastStarts = starts.Locate(last) > 0;
    // Exactly one end must be a start. With two there is no free end left, and with none nothing
    // tells which end the cut came from.
    if (firstStarts == lastStarts) continue;
    QRVVertex* far = firstStarts ? last : first;
    if (!far) continue;
    // The edge that touches the far end is edge 1 at the first vertex and edge n at the last.
    QRVEdge* farEdge = wire->GetEdge(far == first ? 1 : wire->GetCellCount());
    QRVCell* support = nullptr;
    QRVListPtrQRVCell edges;
    // An end on a side of the sheet has finished its cut, and an end without a support cell gives
    // nothing to continue on; neither gets a record.
    if (IsVertexLyingOnSide(far, support, edges) || !support) continue;
    QRVMathDirection direction;
    GetNewInternalVertexCuttingDir(farEdge, far, support, direction);
    QRVCell* supportFace = nullptr;
    // The support face comes from the lying-on edge that is this very edge; it stays null when no
    // entry matches.
    for (QRVSmLyingOnEdge* lying : lyingOnEdges)
      if (lying && lying->GetEdge() == farEdge) {
        supportFace = lying->GetSupport();
        break;
      }
    // The dimension of the support chooses the record: a vertex passes its adjoining edges along,
    // an edge passes itself. An end inside a face gets no record.
    if (auto* vertex = dynamic_cast<QRVVertex*>(support))
      vertices.Append(
          new QRVSmVertexLyingOnInsideVertex(far, farEdge, direction, vertex, edges, supportFace, {}));
    else if (support->GetDimension() == 1)
      vertices.Append(
          new QRVSmVertexLyingOnInsideEdge(far, farEdge, direction, supportFace, support, nullptr));
  }
  return S_OK;
}

void QRVSmCuttingWireSingle::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWire::Dump(output);
  output << "Cutting Direction " << _direction.GetX() << " " << _direction.GetY() << " " << _direction.GetZ()
         << "\n";
  output << "Vertex On Surf " << TagOf(_vertex) << "\n";
  output << "Edge On Surf " << TagOf(_edge) << "\n";
  output << "Support Face " << TagOf(_supportFace) << "\n";
  // The connect part is printed only when there is a connect vertex, unlike in WriteInputValues,
  // where the stream layout may not vary.
  if (!_connectVertex) return;
  output << "Connect Cutting Direction " << _connectDirection.GetX() << " " << _connectDirection.GetY() << " "
         << _connectDirection.GetZ() << "\n";
  output << "Connect Vertex On Surf " << TagOf(_connectVertex) << "\n";
  output << "Connect Edge On Surf " << TagOf(_connectEdge) << "\n";
}

// The base class values come first, and the connect fields are written even when unset.
// ReadInputValues reads without any marker of presence, so a field added or moved here must change
// there in the same way.
void QRVSmCuttingWireSingle::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWire::WriteInputValues(stream);
  WriteVector(stream, _direction);
  StreamGeometry(stream, _vertex);
  StreamGeometry(stream, _edge);
  StreamGeometry(stream, _supportFace);
  WriteVector(stream, _connectDirection);
  StreamGeometry(stream, _connectVertex);
  StreamGeometry(stream, _connectEdge);
}

void QRVSmCuttingWireSingle::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWire::ReadInputValues(stream, version);
  // Without a factory after the base class has read its part, the fields of this class are left as
  // they are and their data stays unread in the stream.
  if (!GetFactory()) return;
  _direction = ReadDirection(stream);
  _vertex = UnStreamObject<QRVVertex>(stream);
  _edge = UnStreamObject<QRVEdge>(stream);
  _supportFace = UnStreamObject<QRVFace>(stream);
  _connectDirection = ReadDirection(stream);
  _connectVertex = UnStreamObject<QRVVertex>(stream);
  _connectEdge = UnStreamObject<QRVEdge>(stream);
  if (_vertex) QRVKBWDebug::PutColor(_vertex, 0, 0, 15);
  if (_connectVertex) QRVKBWDebug::PutColor(_connectVertex, 0, 15, 0);
}
