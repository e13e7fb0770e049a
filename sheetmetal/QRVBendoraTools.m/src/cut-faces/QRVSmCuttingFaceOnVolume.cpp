// Cut faces at a vertex: every shell of the surface body is offered to the variant, which either rebuilds
// it or leaves it as it is.
#include "QRVSmCuttingFaceOnVolume.h"

#include <ostream>

// This form leaves the vertex null. Until SetVertices supplies one, GetLyingEdges finds no first
// edge and puts each edge in the other list.
QRVSmCuttingFaceOnVolume::QRVSmCuttingFaceOnVolume(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFace(factory, topData) {}

QRVSmCuttingFaceOnVolume::QRVSmCuttingFaceOnVolume(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* body3D, QRVBody* surface,
                                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                   const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                   QRVVertex* vertex)
    : QRVSmCuttingFace(factory, topData, body3D, surface, lyingOnEdges, vertices), _vertex(vertex) {}

QRVSmCuttingFaceOnVolume::~QRVSmCuttingFaceOnVolume() = default;

void QRVSmCuttingFaceOnVolume::SetVertices(QRVVertex* vertex,
                                           const QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  // The vertex and the lying-on vertices are replaced together, so a reused operator does not pair
  // a new vertex with the previous list.
  _vertex = vertex;
  SetLyingOnVertices(vertices);
}

HRESULT QRVSmCuttingFaceOnVolume::CreateNewShells(const QRVListPtrQRVDomain& shells,
                                                  QRVListPtrQRVDomain& newShells,
                                                  QRVListPtrQRVDomain& unchangedShells) {
  newShells.RemoveAll();
  unchangedShells.RemoveAll();
  for (QRVDomain* shell : shells) {
    QRVDomain* newShell = nullptr;
    // With shells A, B and C where only B gets a new shell B', newShells ends as {B'} and
    // unchangedShells as {A, C}. A failure on C drops B' and A from the lists too, so the caller
    // never builds from a partial set.
    if (const HRESULT made = CreateNewDomain(shell, newShell); FAILED(made)) {
      newShells.RemoveAll();
      unchangedShells.RemoveAll();
      return made;
    }
    (newShell ? newShells : unchangedShells).Append(newShell ? newShell : shell);
  }
  return S_OK;
}

// The chain of the cut reaches the vertex through the first lying edge that ends there; the others are
// where the rebuilt faces must stop.
HRESULT QRVSmCuttingFaceOnVolume::GetLyingEdges(QRVEdge*& first, QRVListPtrQRVCell& others) const {
  first = nullptr;
  others.RemoveAll();
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  GetEdgesList(lyingOnEdges);
  for (const QRVSmLyingOnEdge* lying : lyingOnEdges) {
    QRVEdge* edge = lying ? lying->GetEdge() : nullptr;
    if (!edge) continue;
    QRVVertex* other = nullptr;
    // Once first is set, a later edge at the vertex counts as one of the others. If e1 misses the
    // vertex while e2 and e3 both end there, first is e2 and others is {e1, e3}.
    if (!first && _vertex && IsConnected(_vertex, edge, other))
      first = edge;
    else
      others.Append(edge);
  }
  // The answer is S_OK even when no edge reaches the vertex, so callers must test first for null.
  return S_OK;
}

void QRVSmCuttingFaceOnVolume::Dump(QRVKBWOutput& output) {
  QRVSmCuttingFace::Dump(output);
  DumpGeometry(output, _vertex);
}

void QRVSmCuttingFaceOnVolume::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingFace::WriteInputValues(stream);
  StreamGeometry(stream, _vertex);
}

// The reading order mirrors WriteInputValues, base values before the vertex; changing one without
// the other would misread the stream.
void QRVSmCuttingFaceOnVolume::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingFace::ReadInputValues(stream, version);
  if (GetFactory()) _vertex = UnStreamObject<QRVVertex>(stream);
}
