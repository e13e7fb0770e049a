// A point that surely lies on a face: the middle of the longest piece of a diagonal of its parameter box,
// projected onto the face, that falls on the face itself rather than on its border.
#include "QRVSmPointToProjectTool.h"

#include <memory>

#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVTopMakers.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"

namespace {
QRVSmOwnedBody VertexBody(QRVGeoFactory& factory, const QRVMathPoint& point) {
  QRVSmOwnedBody body(factory, factory.CreateBody(0, "Unknown"));
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*body->CreateVertex(point));
  body->AddDomain(*domain);
  body->Completed(0);
  return body;
}

// The own point of the longest edge of the projection that lies on a face of the body. Where the face's
// border bites into its parameter box, the diagonal may graze the face by a corner before it crosses it:
// the middle of such a sliver lies on the border, where a point projected across the sheet finds an edge
// between two faces rather than one face.
bool PointOnAFace(const QRVBody& projection, const QRVBody& body, QRVMathPoint& point) {
  const QRVEdge* longest = nullptr;
  for (QRVCell* cell : projection.GetAllCells(1)) {
    const auto* edge = dynamic_cast<const QRVEdge*>(cell);
    const QRVListPtrQRVCell carriers = cell->GetCarriers(&body);
    if (edge && !carriers.IsEmpty() && carriers[1]->GetDimension() == 2 &&
        (!longest || edge->GetLength() > longest->GetLength()))
      longest = edge;
  }
  if (longest) point = longest->GetOwnPoint();
  return longest;
}
}  // namespace

HRESULT QRVSmPointToProjectTool::GetPointToProjectNew(QRVFace* face, QRVMathPoint& point) const {
  if (!_factory || !_configuration || !face) return E_FAIL;
  point = face->GetOwnPoint();
  const QRVSurface* surface = face->GetSurface();
  if (!surface) return E_FAIL;

  const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(face);
  double uLow, uHigh, vLow, vHigh;
  box.GetExtremities(uLow, uHigh, vLow, vHigh);
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(*_factory);
  if (!body) return E_FAIL;
  QRVDomain* shell = body->CreateDomain(2);
  shell->AddCell(*face);
  body->AddDomain(*shell);
  body->Completed();

  QRVMathPoint found;
  if (SUCCEEDED(GetValidPointOnFace(surface->EvalPoint({uLow, vLow}), surface->EvalPoint({uHigh, vHigh}),
                                    body.Get(), found)) ||
      SUCCEEDED(GetValidPointOnFace(surface->EvalPoint({uLow, vHigh}), surface->EvalPoint({uHigh, vLow}),
                                    body.Get(), found)))
    point = found;
  return S_OK;
}

HRESULT QRVSmPointToProjectTool::GetValidPointOnFace(const QRVMathPoint& a, const QRVMathPoint& b,
                                                     QRVBody* body, QRVMathPoint& point) const {
  if (!_factory || !_configuration || !body) return E_FAIL;
  const QRVSmOwnedBody start = VertexBody(*_factory, a);
  const QRVSmOwnedBody end = VertexBody(*_factory, b);
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData(_configuration, &journal);
  QRVSmOwnedBody line;
  try {
    line = QRVSmOwnedBody(*_factory, QRVCreateTopLineFromPoints(_factory, &topData, start.Get(), end.Get()));
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  if (!line) return E_FAIL;

  QRVSmOwnedBody projection;
  try {
    QRVBody_var segment = line.Get(), support = body;
    const std::unique_ptr<QRVSmProject> project(
        QRVSmCreateProject(_factory, &topData, segment, support, nullptr));
    project->Run();
    projection = QRVSmOwnedBody(*_factory, project->GetResult());
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  if (!projection || projection->GetDomainCount() == 0) return E_FAIL;
  return PointOnAFace(*projection, *body, point) ? S_OK : E_FAIL;
}
