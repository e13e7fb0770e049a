// The merge's mapping check. Laying wires down cuts them where they cross the support's edges; the body
// modifier can only rebuild edges whose ends it knows, so the input is first cut at every laid vertex that
// has no counterpart among the wires' vertices.
#include "QRVError.h"
#include "QRVHybDisconnect.h"
#include "QRVSmMerge.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopAssemble.h"
#include "QRVVertex.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVTopModify.h"

namespace {
constexpr int modifyMode = 2;
}  // namespace

HRESULT QRVSmMerge::CheckMappingOfVertices(QRVKBWJournalList* layDownJournal) {
  if (!layDownJournal) return E_FAIL;

  QRVListPtrQRVCell mapped;
  QRVProtect(
      [&] {
        std::unique_ptr<QRVTopGeometricalMapping> mapping(
            QRVCreateTopGeometricalMapping(_factory.Get(), GetTopData(), WorkBody, LaidBody));
        mapping->Run();
        for (const QRVListPtrQRVCell& group : mapping->GetGroups()) mapped.Append(group);
        return S_OK;
      },
      QRV_HERE);
  for (QRVCell* vertex : LaidBody->GetAllCells(0))
    if (!mapped.Locate(vertex)) UnmappedVertices.Append(vertex);
  if (UnmappedVertices.IsEmpty()) return S_OK;

  const HRESULT disconnected =
      DisconnectInput(QRVSmOwnedBody(*_factory, MakeVertexBody(UnmappedVertices)).Get());
  if (FAILED(disconnected)) return disconnected;
  if (DisconnectedBody) {
    _modifier.reset(QRVCreateModify(DisconnectedBody, GetTopData(), modifyMode));
    _modifier->SetFreezeMode(GetFreezeMode());
  }
  return S_OK;
}

QRVBody* QRVSmMerge::MakeVertexBody(const QRVListPtrQRVCell& vertices) const {
  QRVBody* body = _factory->CreateBody(QRVBodyFreezeOff);
  for (QRVCell* vertex : vertices) {
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*vertex);
    body->AddDomain(*domain);
  }
  body->Completed(0);
  return body;
}

// A body of one dimension is cut at once; a mixed one shell part and wire part apart, each at the vertices
// that lie on it.
HRESULT QRVSmMerge::DisconnectInput(QRVBody* vertexBody) {
  int homogeneous = 0;
  InputBody->GetHighestDimension(&homogeneous);
  if (homogeneous) {
    return QRVProtect(
        [&] {
          std::unique_ptr<QRVHybDisconnect> disconnect(
              QRVCreateTopDisconnectShell(_factory.Get(), GetTopData(), InputBody, vertexBody));
          disconnect->SetQueryMode(0);
          disconnect->Run();
          DisconnectedBody = disconnect->GetResult();
          return S_OK;
        },
        QRV_HERE);
  }

  DisconnectedBody = _factory->CreateBody(QRVBodyFreezeOff);
  QRVBody *shells = nullptr, *wires = nullptr;
  ExplodeBody(InputBody, shells, wires, DisconnectedBody);
  // The parts hold the input's own domains: they go alone.
  const QRVSmOwnedBody ownedShells(*_factory, shells, QRVSmRemoval::Alone);
  const QRVSmOwnedBody ownedWires(*_factory, wires, QRVSmRemoval::Alone);
  for (QRVBody* part : {shells, wires}) {
    QRVBody* disconnecting = nullptr;
    const bool made = part && SUCCEEDED(CreateDisconnectingBody(part, vertexBody, disconnecting));
    const QRVSmOwnedBody ownedDisconnecting(*_factory, disconnecting);
    if (made)
      DisconnectBody(part, disconnecting, DisconnectedBody);
    else if (part)
      for (QRVDomain* domain : part->GetDomains()) DisconnectedBody->AddDomain(*domain);
  }
  DisconnectedBody->Completed(0);
  return S_OK;
}

// The vertices that the lay-down finds on the part, each in its own domain.
HRESULT QRVSmMerge::CreateDisconnectingBody(QRVBody* part, QRVBody* vertexBody, QRVBody*& output) {
  output = nullptr;
  if (!part || !vertexBody || !GetSoftwareConfiguration()) return E_FAIL;
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData layDownData(GetSoftwareConfiguration(), &journal);
  QRVSmOwnedBody laid;
  QRVProtect(
      [&] {
        std::unique_ptr<QRVHybProject> layDown(
            QRVCreateTopPoseSur(_factory.Get(), &layDownData, vertexBody, part));
        layDown->Run();
        laid = QRVSmOwnedBody(*_factory, layDown->GetResult());
        return S_OK;
      },
      QRV_HERE);
  // It holds the vertex body's own domains: it goes alone.
  QRVSmOwnedBody made;
  if (laid) {
    made = QRVSmOwnedBody(*_factory, _factory->CreateBody(QRVBodyFreezeOff), QRVSmRemoval::Alone);
    for (QRVDomain* domain : vertexBody->GetDomains()) {
      QRVListPtrQRVKBWJournal reports;
      journal.SearchReportsAbout(domain->GetCell(1), reports);
      if (!reports.IsEmpty()) made->AddDomain(*domain);
    }
  }
  if (!made || !made->GetDomainCount()) return E_FAIL;
  output = made.Release();
  return S_OK;
}

void QRVSmMerge::DisconnectBody(QRVBody* part, QRVBody* disconnecting, QRVBody* output) {
  int added = 0;
  QRVProtect(
      [&] {
        const int dimension = part->GetHighestDimension();
        std::unique_ptr<QRVHybDisconnect> disconnect(
            dimension == 1   ? QRVCreateTopDisconnectWire(_factory.Get(), GetTopData(), part, disconnecting)
            : dimension == 2 ? QRVCreateTopDisconnectShell(_factory.Get(), GetTopData(), part, disconnecting)
                             : nullptr);
        if (!disconnect) return S_OK;
        disconnect->SetQueryMode(0);
        disconnect->Run();
        // Its domains go on in the output: it goes alone.
        const QRVSmOwnedBody result(*_factory, disconnect->GetResult(), QRVSmRemoval::Alone);
        if (result)
          for (QRVDomain* domain : result->GetDomains()) output->AddDomain(*domain), ++added;
        return S_OK;
      },
      QRV_HERE);
  if (!added)
    for (QRVDomain* domain : part->GetDomains()) output->AddDomain(*domain);
}

void QRVSmMerge::ExplodeBody(QRVBody* body, QRVBody*& shells, QRVBody*& wires, QRVBody* others) const {
  for (QRVDomain* domain : body->GetDomains()) {
    QRVBody** into = domain->GetTypeCode() == QRVTypeCode::Shell  ? &shells
                     : domain->GetTypeCode() == QRVTypeCode::Wire ? &wires
                                                                  : nullptr;
    if (!into) {
      if (others) others->AddDomain(*domain);
      continue;
    }
    if (!*into) *into = _factory->CreateBody(QRVBodyFreezeOff);
    (*into)->AddDomain(*domain);
  }
}
