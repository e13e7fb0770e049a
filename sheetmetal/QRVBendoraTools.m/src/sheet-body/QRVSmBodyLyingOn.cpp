// The cell of a body on which another cell lies, found by laying the cell down on the body: the lay-down
// moves nothing, and its result's cells lie on the body's.
#include <limits>
#include <memory>

#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "sheet/QRVLayDown.h"

namespace {
// The cell alone in a body of its own, as the lay-down takes it.
QRVSmOwnedBody BodyOfCell(QRVGeoFactory& factory, QRVCell& cell) {
  QRVSmOwnedBody single = QRVSmOwnedBody::Create(factory);
  QRVDomain* domain = single->CreateDomain(cell.GetDimension(), 3, 3);
  domain->AddCell(cell, 1);
  single->AddDomain(*domain, domain->GetLocation());
  single->Completed();
  return single;
}

// The lay-down of the body on the support, whose result the caller owns. The operator throws on failure.
HRESULT LayDown(QRVGeoFactory& factory, const QRVTopData& topData, QRVBody& body, QRVBody& support,
                QRVBody*& laid) {
  laid = nullptr;
  const std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(&factory, &topData, &body, &support));
  if (!layDown) return E_FAIL;
  layDown->Run();
  laid = layDown->GetResult();
  return laid ? S_OK : E_FAIL;
}
}  // namespace

QRVCell* QRVSmBody::GetNearestCell(const QRVBody& body, const QRVCell& cell) {
  const QRVMathPoint point = cell.GetOwnPoint();
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (QRVCell* candidate : body.GetAllCells(cell.GetDimension()))
    if (const double distance = point.SquareDistanceTo(candidate->GetOwnPoint()); distance < best)
      nearest = candidate, best = distance;
  return nearest;
}

// The supporting cell belongs to the lay-down's result, so that body stays in the factory with it: the
// caller goes on using the cell and its links to the cells of this body.
HRESULT QRVSmBody::LyingOnCell(QRVCell* cell, const QRVTopData& topData, QRVCell*& supportingCell) {
  supportingCell = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!cell || !factory) return E_FAIL;
  try {
    const QRVSmOwnedBody single = BodyOfCell(*factory, *cell);
    QRVBody* result = nullptr;
    if (const HRESULT code = LayDown(*factory, topData, *single, *_body, result); FAILED(code)) return code;
    QRVSmOwnedBody laid(*factory, result);
    if (laid) supportingCell = GetNearestCell(*laid, *cell);
    if (supportingCell) laid.Release();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    supportingCell = nullptr;
  }
  return supportingCell ? S_OK : E_FAIL;
}
