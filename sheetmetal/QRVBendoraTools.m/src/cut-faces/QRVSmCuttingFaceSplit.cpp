// The split of the faces at a vertex. The faces that touch the vertex are cut by the splitting body of the
// variant and the side away from the vertex is kept (the far end of the lying edge selects it); the faces
// that do not touch it are put back against the kept side, so that the shell stays one shell. What is
// left of the chain of lying edges beyond the split becomes the new wire of the operator.
#include "QRVSmCuttingFaceSplit.h"

#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmOwnedBody.h"

namespace {

using Journal = std::unique_ptr<QRVKBWJournalList>;

QRVSmOwnedBody Own(QRVGeoFactory* factory, QRVBody* body) {
  return body ? QRVSmOwnedBody(*factory, body, QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

}  // namespace

QRVSmCuttingFaceSplit::QRVSmCuttingFaceSplit(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceOnVolume(factory, topData) {}

QRVSmCuttingFaceSplit::QRVSmCuttingFaceSplit(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                             QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                             const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                             QRVVertex* vertex)
    : QRVSmCuttingFaceOnVolume(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex) {}

QRVSmCuttingFaceSplit::~QRVSmCuttingFaceSplit() = default;

HRESULT QRVSmCuttingFaceSplit::CreateBodyToSplit(QRVDomain* shell, QRVBody*& atVertex,
                                                 QRVBody*& others) const {
  QRVListPtrQRVCell borderEdges;
  return ExplodeShellDomain(shell, GetVertex(), borderEdges, atVertex, others);
}

HRESULT QRVSmCuttingFaceSplit::CreateNewDomain(QRVDomain* shell, QRVDomain*& newShell) {
  newShell = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !shell) return E_FAIL;

  QRVEdge* lyingEdge = nullptr;
  QRVListPtrQRVCell otherLyingEdges;
  GetLyingEdges(lyingEdge, otherLyingEdges);
  if (!lyingEdge) return E_FAIL;

  QRVBody *atVertexBody = nullptr, *othersBody = nullptr;
  CreateBodyToSplit(shell, atVertexBody, othersBody);
  const QRVSmOwnedBody atVertex = Own(factory, atVertexBody), others = Own(factory, othersBody);
  if (!atVertex) return S_OK;

  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  Journal wireJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData wireData(configuration, wireJournal.get());
  QRVBody* splittingBody = nullptr;
  HRESULT status = GetSplitBody(wireData, atVertex.Get(), lyingEdge, splittingBody);
  const QRVSmOwnedBody splitting = Own(factory, splittingBody);
  if (!splitting) return status;

  // The far end of the lying edge lies on the side to keep.
  QRVVertex* farEnd = nullptr;
  IsConnected(GetVertex(), lyingEdge, farEnd);

  Journal splitJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData splitData(configuration, splitJournal.get());
  QRVBody* splitBody = nullptr;
  status = SplitSurface(splitData, atVertex.Get(), splitting.Get(), farEnd, splitBody);
  QRVSmOwnedBody result = Own(factory, splitBody);

  Journal assembleJournal;
  if (others) {
    if (!result) return status;
    assembleJournal = std::make_unique<QRVKBWJournalList>(configuration);
    QRVListPtrQRVBody bodies;
    bodies.Append(result.Get());
    bodies.Append(others.Get());
    QRVBody* assembled = nullptr;
    status = AssembleBodies(bodies, assembleJournal.get(), assembled);
    result = Own(factory, assembled);
  }
  if (!result) return status;
  if (result->GetDomainCount() != 1) return E_FAIL;

  newShell = result->GetDomain(1);
  QRVBody* wire = nullptr;
  QRVListPtrQRVSmLyingOnEdge wireLyingOnEdges;
  status = CreateWireOnSplitFace(splitJournal.get(), shell, result.Get(), atVertex.Get(), lyingEdge,
                                 otherLyingEdges, wire, wireLyingOnEdges);
  if (FAILED(status)) {
    DeleteLyingOnEdgesList(wireLyingOnEdges);
    if (wire) factory->Remove(wire);
    return status;
  }
  SetNewWire(wire, wireLyingOnEdges);

  QRVKBWJournalList* cutting = GetCuttingJournal();
  QRVBendoraJournalTools::DumpKBWJournal("WireJournal: ", wireJournal.get());
  if (cutting) {
    QRVBendoraJournalTools::DumpKBWJournal("SplitJournal: ", splitJournal.get());
    if (assembleJournal) QRVBendoraJournalTools::DumpKBWJournal("AssembleJournal: ", assembleJournal.get());
    cutting->InsertJournal(wireJournal.release());
    cutting->InsertJournal(splitJournal.release());
    if (assembleJournal) cutting->InsertJournal(assembleJournal.release());
  }
  return status;
}

void QRVSmCuttingFaceSplit::Dump(QRVKBWOutput& output) { QRVSmCuttingFaceOnVolume::Dump(output); }

void QRVSmCuttingFaceSplit::DumpOutput(QRVKBWOutput& output) { QRVSmCuttingFaceOnVolume::DumpOutput(output); }

void QRVSmCuttingFaceSplit::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingFaceOnVolume::WriteInputValues(stream);
}

void QRVSmCuttingFaceSplit::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingFaceOnVolume::ReadInputValues(stream, version);
}
