// The base of the cutting operators: their inputs and results, their replay record and the services on
// chains of lying-on edges, tangents and directions that the cut faces and the cutting wires share.
#include "QRVSmCuttingCellOperator.h"

#include <memory>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"

namespace {

// The last level at which a bend's intersection tangent is computed the old way, unless the switch says.
constexpr short lastOldTangentLevel = 161;
QRVSmCachedEnvSwitch tangentNewVersion("QRVSmBendInterTangentNewVersion");

// Vertices are compared by identity, not by position, so two distinct vertices at the same point
// do not touch. A null vertex touches nothing, which also ends the walk in GetFinalLyingOnVertex
// when an edge has no second vertex.
bool Touches(const QRVEdge& edge, const QRVVertex* vertex) {
  return vertex && (edge.GetVertex(QRVEdge::Start) == vertex || edge.GetVertex(QRVEdge::End) == vertex);
}

}  // namespace

QRVSmCuttingCellOperator::QRVSmCuttingCellOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmCuttingCellOperator::QRVSmCuttingCellOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* body3D, QRVBody* surface,
                                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges)
    : QRVSmInternalTopoOperator(factory, topData),
      _body3D(body3D),
      _surface(surface),
      _lyingOnEdges(lyingOnEdges) {}

// The two bodies are just let go here, not removed from the factory. Results belong to the
// operator in both modes, whereas the input entries are deleted in replay mode alone, where
// ReadInputValues filled the list; in a normal run they stay with the caller.
QRVSmCuttingCellOperator::~QRVSmCuttingCellOperator() {
  _body3D = _surface = nullptr;
  DeleteResults();
  if (IsReplayMode()) DeleteLyingOnEdgesList(_lyingOnEdges);
  _lyingOnEdges.RemoveAll();
  _impactedFaces.RemoveAll();
}

// Also run by SetCuttingEdges before new results are stored, so pointers to the former entries are
// dead after either call. GetCuttingEdges hands out duplicates for that reason.
void QRVSmCuttingCellOperator::DeleteResults() {
  DeleteLyingOnEdgesList(_resultEdges);
  for (QRVSmVertexLyingOnInside* vertex : _resultVertices) delete vertex;
  _resultVertices.RemoveAll();
}

void QRVSmCuttingCellOperator::SetTopology(QRVBody* body3D, QRVBody* surface,
                                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  _body3D = body3D;
  _surface = surface;
  _lyingOnEdges = lyingOnEdges;
}

// The duplicates belong to the caller and outlive the operator. A null edge is left out, while a
// null vertex keeps its place as a null entry, so positions in the vertex list match the stored
// ones but positions in the edge list may not.
HRESULT QRVSmCuttingCellOperator::GetCuttingEdges(QRVListPtrQRVSmLyingOnEdge& edges,
                                                  QRVListPtrQRVSmVertexLyingOnInside& vertices) const {
  edges.RemoveAll();
  vertices.RemoveAll();
  for (const QRVSmLyingOnEdge* edge : _resultEdges)
    if (edge) edges.Append(static_cast<QRVSmLyingOnEdge*>(edge->Duplicate()));
  for (const QRVSmVertexLyingOnInside* vertex : _resultVertices)
    vertices.Append(vertex ? vertex->Duplicate() : nullptr);
  return S_OK;
}

// Takes over the entries themselves, without duplicating them: DeleteResults will delete them
// later, so the caller must not.
HRESULT QRVSmCuttingCellOperator::SetCuttingEdges(const QRVListPtrQRVSmLyingOnEdge& edges,
                                                  const QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  DeleteResults();
  _resultEdges = edges;
  _resultVertices = vertices;
  return S_OK;
}

HRESULT QRVSmCuttingCellOperator::GetLyingEdgesList(QRVListPtrQRVEdge& edges) const {
  edges.RemoveAll();
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
    if (lying && lying->GetEdge()) edges.Append(lying->GetEdge());
  return S_OK;
}

// Gives one support per lying-on edge found in the body, in list order. A support shared by two
// edges therefore appears twice, and an edge without a support adds a null entry.
HRESULT QRVSmCuttingCellOperator::GetBodySupports(QRVBody* body, QRVListPtrQRVCell& supports) const {
  supports.RemoveAll();
  if (!body) return E_FAIL;
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
    if (lying && lying->GetEdge() && body->Contains(lying->GetEdge())) supports.Append(lying->GetSupport());
  return S_OK;
}

// The two lists are paired by position, which is why unequal sizes are refused. A pair is dropped
// when its edge is not a lying-on edge or its image is not an edge: three pairs with one null
// image give two entries. The side is carried over as it is, so each image has to run the same way
// as its edge. The new entries are the caller's to delete.
HRESULT QRVSmCuttingCellOperator::CreateLyingEdges(const QRVListPtrQRVCell& edges,
                                                   const QRVListPtrQRVCell& newEdges,
                                                   QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  lyingOnEdges.RemoveAll();
  if (edges.Size() != newEdges.Size()) return E_FAIL;
  for (int i = 1; i <= edges.Size(); ++i) {
    const QRVSmLyingOnEdge* found = nullptr;
    // The first entry that holds the edge decides; later entries for the same edge are not looked
    // at.
    for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
      if (lying && lying->GetEdge() == edges[i]) {
        found = lying;
        break;
      }
    auto* image = dynamic_cast<QRVEdge*>(newEdges[i]);
    if (found && image)
      lyingOnEdges.Append(
          new QRVSmLyingOnEdge(image, found->GetSupport(), found->GetSide(), found->GetShell()));
  }
  return S_OK;
}

// Follows each input edge through the journal to its image and rebuilds the entry with the same
// support, side and shell. An edge for which no image is found drops out, so the result can be
// shorter than the input. The journal must already hold the operation whose outcome is wanted.
HRESULT QRVSmCuttingCellOperator::GetFinalLyingOnEdge(QRVKBWJournalList* journal,
                                                      QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  lyingOnEdges.RemoveAll();
  if (!journal) return E_FAIL;
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges) {
    if (!lying || !lying->GetEdge()) continue;
    QRVCell* image = nullptr;
    FindNewCell(journal, QRVTypeCode::Edge, lying->GetEdge(), image);
    if (auto* edge = dynamic_cast<QRVEdge*>(image))
      lyingOnEdges.Append(
          new QRVSmLyingOnEdge(edge, lying->GetSupport(), lying->GetSide(), lying->GetShell()));
  }
  return S_OK;
}

// Walks the chain of lying-on edges from the start vertex, one touching edge at a time, until no
// unused edge touches the current vertex. With edges A-B on F1, B-C on F1 and C-D on F2, starting
// at A gives end D, first support F1, last support F2 and the list F1, F2. When nothing touches
// the start the call still succeeds, with a null end and no supports.
HRESULT QRVSmCuttingCellOperator::GetFinalLyingOnVertex(QRVVertex* start, QRVVertex*& end,
                                                        QRVCell*& firstSupport, QRVCell*& lastSupport,
                                                        QRVListPtrQRVCell& supports) const {
  supports.RemoveAll();
  end = nullptr;
  firstSupport = lastSupport = nullptr;
  if (!start) return E_FAIL;
  // Each edge is walked once at most, so a closed chain comes back to its start and stops. The
  // flags count from 0 while the list counts from 1.
  std::vector<bool> used(static_cast<std::size_t>(_lyingOnEdges.Size()), false);
  QRVVertex* current = start;
  for (bool found = true; found;) {
    found = false;
    // Taken before the step moves the current vertex, since the first support may come only from
    // an edge that is left at the start vertex.
    const bool fromStart = current == start;
    for (int i = 1; i <= _lyingOnEdges.Size(); ++i) {
      const QRVSmLyingOnEdge* lying = _lyingOnEdges[i];
      if (used[i - 1] || !lying || !lying->GetEdge() || !Touches(*lying->GetEdge(), current)) continue;
      used[i - 1] = found = true;
      QRVVertex* other = nullptr;
      IsConnected(current, lying->GetEdge(), other);
      current = end = other;
      if (QRVCell* support = lying->GetSupport()) {
        supports.Append(support);
        if (!firstSupport && fromStart) firstSupport = support;
      }
      break;
    }
  }
  // Must be read before duplicates are removed: for F1, F2, F1 the last support is F1, although
  // the distinct list ends with F2.
  lastSupport = supports.IsEmpty() ? nullptr : supports[supports.Size()];
  QRVListPtrQRVCell distinct;
  for (QRVCell* support : supports)
    if (!distinct.Contains(support)) distinct.Append(support);
  supports = distinct;
  return S_OK;
}

// The first lying-on edge that touches the vertex gives the answer, with its side turned by the
// end at which it touches: a side s comes back as s at the End vertex and as -s at the Start
// vertex. Zero means that no edge touches the vertex.
int QRVSmCuttingCellOperator::GetSideOnInitialSurf(QRVVertex* vertex) const {
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges) {
    QRVVertex* other = nullptr;
    if (const int at = lying ? IsConnected(vertex, lying->GetEdge(), other) : 0) return lying->GetSide() * at;
  }
  return 0;
}

// Answers -1 when the edge starts at the vertex, 1 when it ends there and 0 when they are not
// connected, and gives the opposite vertex. Callers multiply by this sign, so it must not change
// alone. For a closed edge the Start test wins: the answer is -1 and the other vertex is the
// vertex itself.
int QRVSmCuttingCellOperator::IsConnected(QRVVertex* vertex, QRVEdge* edge, QRVVertex*& other) const {
  other = nullptr;
  if (!edge || !vertex) return 0;
  if (edge->GetVertex(QRVEdge::Start) == vertex) {
    other = edge->GetVertex(QRVEdge::End);
    return -1;
  }
  if (edge->GetVertex(QRVEdge::End) == vertex) {
    other = edge->GetVertex(QRVEdge::Start);
    return 1;
  }
  return 0;
}

// Level 161 still takes the old way and 162 the new one; the switch turns the new way on at lower
// levels too.
bool QRVSmCuttingCellOperator::IsTangentNewVersion() const {
  return GetConfigLevel() > lastOldTangentLevel || tangentNewVersion.IsOn();
}

// Gives the direction in the plane of a and b that is perpendicular to their bisector, turned
// towards a. For a = (1, 0, 0) and b = (0, 1, 0) the bisector is (1, 1, 0)/√2 and the plane normal
// (0, 0, 1), so the tangent is (1, -1, 0)/√2. The vectors must not be parallel, as a ^ b is then
// null and defines no plane.
HRESULT QRVSmCuttingCellOperator::ComputeNewTangent(const QRVMathVector& a, const QRVMathVector& b,
                                                    QRVMathVector& tangent) const {
  const QRVMathDirection bisector(a + b);
  const QRVMathDirection across(a ^ b);
  tangent = bisector ^ across;
  if (tangent * a < 0) tangent = -1 * tangent;
  return S_OK;
}

HRESULT QRVSmCuttingCellOperator::GetEdgeTangentOnCuttingDirection(const QRVMathPoint& point, QRVEdge* edge,
                                                                   const QRVMathVector& cuttingDirection,
                                                                   QRVMathVector& tangent) {
  if (!edge || !GetFactory()) return E_FAIL;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  if (const HRESULT found = tool.EvalTangent(point, edge, tangent); FAILED(found)) return found;
  // The tangent is turned to run against the cutting direction. Below the resolution the two count
  // as perpendicular and the tangent keeps the sense it was evaluated with.
  if (tangent * cuttingDirection > GetFactory()->GetTolerance().GetResolution(0)) tangent = -1 * tangent;
  return S_OK;
}

// Finds the direction at the vertex that lies in the face's tangent plane, is perpendicular to the
// edge and points towards the reference. Tangent (1, 0, 0) and normal (0, 0, 1) give (0, -1, 0),
// which a reference of (0, 1, 0) turns into (0, 1, 0).
HRESULT QRVSmCuttingCellOperator::GetMinDirection(QRVEdge* edge, QRVVertex* vertex, QRVFace* face,
                                                  const QRVMathVector& reference, QRVMathVector& direction,
                                                  QRVMathVector& normal) {
  if (!edge || !vertex || !face) return E_FAIL;
  const QRVMathPoint point = vertex->GetMathPoint();
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  QRVMathDirection faceNormal;
  if (const HRESULT found = tool.GetNormalFace(point, face, faceNormal); FAILED(found)) return found;
  QRVMathVector tangent;
  if (const HRESULT found = tool.EvalTangent(point, edge, tangent); FAILED(found)) return found;
  // Both outputs are written only after the two evaluations have succeeded. The normal stays that
  // of the face even when the direction is turned below.
  normal = faceNormal;
  direction = tangent ^ normal;
  // A direction perpendicular to the reference is turned as well, since the test asks for a
  // strictly positive product.
  if (!(direction * reference > 0)) direction = -1 * direction;
  return S_OK;
}

HRESULT QRVSmCuttingCellOperator::CreateBodyWithSurface(QRVFace* face, QRVBody*& body) const {
  body = nullptr;
  if (!GetFactory() || !face || !face->GetSurface()) return E_FAIL;
  // The local journal keeps this auxiliary face out of the operator's own journal and goes when
  // the method returns.
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  return CreateFace(face->GetSurface(), &journal, QRVBodyFreezeOff, &body);
}

HRESULT QRVSmCuttingCellOperator::CreateSupportBodyWithCells(const QRVListPtrQRVCell& cells,
                                                             QRVBody*& body) const {
  body = nullptr;
  QRVSmBody tool(_body3D, GetSoftwareConfiguration());
  return tool.CreateBody(cells, {}, body);
}

// --- replay and dumps

void QRVSmCuttingCellOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_body3D, Referred);
  AddInputObject(_surface, Consumed);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of 3D body, surface, lying-on edges and impacted faces is the record's format;
// ReadInputValues must read them in the same order.
void QRVSmCuttingCellOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _body3D);
  StreamGeometry(stream, _surface);
  // Only the entries that hold an edge are written, and the count says so.
  StreamLyingOnEdges(stream, _lyingOnEdges);
  Stream(stream, _impactedFaces);
}

// Without a factory nothing is read and the stream does not advance. The names and the colour
// serve to tell the two bodies apart in a replayed model.
void QRVSmCuttingCellOperator::ReadInputValues(QRVKBWStream& stream, short) {
  if (!GetFactory()) return;
  _body3D = UnStreamObject<QRVBody>(stream);
  _surface = UnStreamObject<QRVBody>(stream);
  SetBodyName(_surface, "SurfBody");
  QRVKBWDebug::PutColor(_surface, 15, 15, 0);
  SetBodyName(_body3D, "3DBody");
  UnStreamLyingOnEdges(stream, _lyingOnEdges);
  UnStream(stream, _impactedFaces);
}

void QRVSmCuttingCellOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Edge   Side  Support" << "\n";
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
    if (lying) lying->Dump(output);
  output << "Impacted Faces" << "\n";
  QRVSmInternalTopoOperator::Dump(output, _impactedFaces);
}

void QRVSmCuttingCellOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "Edge   Side  Support" << "\n";
  for (const QRVSmLyingOnEdge* lying : _resultEdges)
    if (lying) lying->Dump(output);
  for (const QRVSmVertexLyingOnInside* vertex : _resultVertices)
    if (vertex) vertex->Dump(output);
}
