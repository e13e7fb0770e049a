// The change of the end of a cut inside one face. The face that carries the lying edge at the vertex is
// the only one rebuilt: its loop is walked from the vertex, away from the lying edge, up to the next stop
// edge (a border with the other faces of the shell or another lying edge); the walked cells give way to
// the new extremity wire, and the face is rebuilt on its own surface with that loop.
#include "QRVSmCuttingFaceChangeExtremity.h"

#include "QRVSmOwnedBody.h"

namespace {

QRVSmOwnedBody Own(QRVGeoFactory* factory, QRVBody* body) {
  return body ? QRVSmOwnedBody(*factory, body, QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

}  // namespace

QRVSmCuttingFaceChangeExtremity::QRVSmCuttingFaceChangeExtremity(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceOnVolume(factory, topData) {}

QRVSmCuttingFaceChangeExtremity::QRVSmCuttingFaceChangeExtremity(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
    QRVVertex* vertex)
    : QRVSmCuttingFaceOnVolume(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex) {}

QRVSmCuttingFaceChangeExtremity::~QRVSmCuttingFaceChangeExtremity() = default;

HRESULT QRVSmCuttingFaceChangeExtremity::CreateNewDomain(QRVDomain* shell, QRVDomain*& newShell) {
  newShell = nullptr;
  if (!shell) return E_FAIL;
  QRVVertex* vertex = GetVertex();

  QRVEdge* lyingEdge = nullptr;
  QRVListPtrQRVCell otherLyingEdges;
  GetLyingEdges(lyingEdge, otherLyingEdges);

  QRVListPtrQRVCell faces, borderEdges, otherFaces;
  QRVRawCollint orientations, otherOrientations;
  GetFacesInShell(lyingEdge, shell, faces, orientations, borderEdges, otherFaces, otherOrientations);
  // A lying edge shared by two faces, or in none, is no end of a cut inside one face.
  auto* face = faces.Size() == 1 ? dynamic_cast<QRVFace*>(faces[1]) : nullptr;
  if (!face) return S_OK;
  const auto orientation = static_cast<short>(orientations[1]);

  QRVListPtrQRVCell stopEdges = borderEdges;
  stopEdges.Append(otherLyingEdges);

  QRVListPtrQRVCell walked, remaining;
  QRVRawCollint remainingOrientations;
  QRVCell *first = nullptr, *last = nullptr, *stop = nullptr;
  QRVVertex* common = nullptr;
  for (QRVLoop* loop : face->GetLoops()) {
    GetEdgesDomain(loop, vertex, stopEdges, lyingEdge, walked, remaining, remainingOrientations, first,
                   common, last, stop);
    if (common) break;
  }
  return CreateNewFace(face, orientation, vertex, lyingEdge, first, common, stop, last, stopEdges, walked,
                       remaining, remainingOrientations, otherFaces, otherOrientations, newShell);
}

HRESULT QRVSmCuttingFaceChangeExtremity::CreateNewFace(
    QRVFace* face, short orientation, QRVVertex* vertex, QRVEdge* lyingEdge, QRVCell* firstCell,
    QRVVertex* common, QRVCell* stopEdge, QRVCell* lastCell, const QRVListPtrQRVCell&,
    const QRVListPtrQRVCell& walkedCells, const QRVListPtrQRVCell& remainingCells,
    const QRVRawCollint& remainingOrientations, const QRVListPtrQRVCell& otherFaces,
    const QRVRawCollint& otherOrientations, QRVDomain*& newShell) {
  newShell = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !face) return E_FAIL;

  QRVBody* made = nullptr;
  CreateBodyWithSurface(face, made);
  const QRVSmOwnedBody faceBody = Own(factory, made);
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* extremityBody = nullptr;
  const HRESULT status = CreateNewExtremity(quiet, faceBody.Get(), vertex, lyingEdge, firstCell, common,
                                            stopEdge, lastCell, extremityBody);
  const QRVSmOwnedBody extremity = Own(factory, extremityBody);
  if (FAILED(status)) return status;

  // The rebuild answers through its body alone: one that is not a single shell leaves the shell as it is.
  QRVBody* rebuiltBody = nullptr;
  ReplaceFaceLoop(GetCuttingJournal(), faceBody.Get(), face, extremity.Get(), orientation, walkedCells,
                  remainingCells, remainingOrientations, otherFaces, otherOrientations, rebuiltBody);
  const QRVSmOwnedBody rebuilt = Own(factory, rebuiltBody);
  if (rebuilt && rebuilt->GetDomainCount() == 1) newShell = rebuilt->GetDomain(1);
  return status;
}
