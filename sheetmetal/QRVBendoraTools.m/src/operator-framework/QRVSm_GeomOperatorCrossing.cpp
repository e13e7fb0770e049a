// A wire on a skin split where another wire crosses it, its pieces sorted by the side of a direction.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVError.h"
#include "QRVHybDisconnect.h"
#include "QRVHybIntersect.h"
#include "QRVKBWJournalList.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_GeomOperator.h"
#include "QRVTopDomains.h"

namespace {
double SignOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

QRVSmOwnedBody Owned(QRVGeoFactory& factory, const QRVBody_var& body) {
  return body ? QRVSmOwnedBody(factory, body.Get(), QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

// The edges in a new body of their own, or null for none.
QRVBody_var BodyOfEdges(QRVGeoFactory& factory, const QRVListPtrQRVCell& edges, QRVTopData* topData) {
  if (edges.IsEmpty()) return nullptr;
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  const QRVList<short> noSigns;
  QRVListPtrQRVDomain domains;
  if (FAILED(QRVCreateTopCreateDomains(&factory, body.Get(), edges, &noSigns, &domains, topData)) ||
      body->GetDomainCount() == 0)
    return nullptr;
  return body.Release();
}

HRESULT DisconnectAndStore(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                           const QRVBody_var& cutting, const QRVMathDirection& direction,
                           const QRVBody_var& shell, QRVBody_var& positive, QRVBody_var& negative,
                           QRVTopData* topData) {
  // What the split makes for its own use goes on every road out: the projection, the crossing, the
  // disconnected wire and the plane of the side test.
  QRVBody_var projection;
  QRVSmTopoTools::GetClosestProjection(factory, wire, shell, projection, topData, -1.0);
  const QRVSmOwnedBody projected = Owned(*factory, projection);

  QRVSmOwnedBody crossing, disconnected;
  QRVMathPoint at;
  QRVMathVector side;
  HRESULT tangentCode = S_OK;
  if (projection && projection->GetDomainCount() && projection->GetDomain(1)->GetDimension() != 0) {
    {
      const std::unique_ptr<QRVHybIntersect> intersect(
          QRVCreateTopIntersect(factory.Get(), topData, projection.Get(), cutting.Get()));
      intersect->SetFreezeMode(QRVBodyFreezeOff);
      intersect->Run();
      crossing = Owned(*factory, intersect->GetResult());
    }
    // An empty intersection is no crossing: the wire then stays whole.
    if (crossing && crossing->GetDomainCount()) {
      QRVSmOwnedBody target = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
      const std::unique_ptr<QRVHybDisconnect> cut(
          QRVCreateTopDisconnect(factory.Get(), topData, projection.Get(), target.Get(), crossing.Get()));
      cut->Run();
      QRVBody* result = cut->GetResult();
      disconnected = result == target.Get() ? std::move(target) : Owned(*factory, result);

      QRVMathVector tangent;
      tangentCode = QRVSm_GeomOperator::TangentFromWirePt(factory, cutting, crossing.Get(), tangent, topData);
      const QRVListPtrQRVCell vertices = crossing->GetAllCells(0);
      if (FAILED(tangentCode) || vertices.IsEmpty()) return E_FAIL;
      at = vertices[1]->GetOwnPoint();
      QRVMathDirection normal(1, 0, 0);
      QRVSmTopoTools::GetShellMathNormal(shell, normal);
      QRVMathVector across = QRVMathVector(normal) ^ tangent;
      if (!across.IsNull(0)) across = QRVMathVector(QRVMathDirection(across));
      side = SignOf(across * QRVMathVector(direction)) * across;
    }
  }

  if (disconnected) {
    const QRVListPtrQRVCell edges = disconnected->GetAllCells(1);
    if (edges.IsEmpty()) return tangentCode;
    QRVBody_var planeBody;
    QRVSmTopConvert(topData, factory.Get())
        .CreatePlane(at, side.IsNull(0) ? QRVMathDirection(1, 0, 0) : QRVMathDirection(side), planeBody);
    const QRVSmOwnedBody plane = Owned(*factory, planeBody);
    QRVListPtrQRVCell onPositive, onNegative;
    for (QRVCell* edge : edges) {
      int found = 0;
      QRVSmTopoTools::FindSideFromPlane(edge, planeBody, found, 1);
      (found > 0 ? onPositive : onNegative).Append(edge);
    }
    positive = BodyOfEdges(*factory, onPositive, topData);
    negative = BodyOfEdges(*factory, onNegative, topData);
  }

  // Uncut, the wire lies whole on the side of the cutting wire that the direction points to.
  if (!disconnected || (!positive && !negative)) {
    QRVMathVector gap;
    QRVSm_GeomOperator::DistanceTo(cutting, wire, gap);
    (gap * QRVMathVector(direction) > 0 ? positive : negative) = wire;
  }

  if (QRVKBWJournalList* journal = topData->GetJournal()) {
    journal->Tass();
    QRVBendoraJournalTools::DumpKBWJournal(" pJournal  : ", journal);
  }
  return S_OK;
}

// The update error speaks for itself; the modeler's error lends it nothing.
[[noreturn]] void RaiseUpdateError() {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  update->SetDiagnostic(1, update->GetMessageText(0));
  update->QRVMfErrUpdate::Throw(__FILE__, __LINE__);
}
}  // namespace

// A modeler error ends the split with an update error of diagnostic 1.
HRESULT QRVSm_GeomOperator::DisconnectAndStoreWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                   const QRVBody_var& cutting,
                                                   const QRVMathDirection& direction,
                                                   const QRVBody_var& shell, QRVBody_var& positive,
                                                   QRVBody_var& negative, QRVTopData* topData) {
  if (!factory || !wire || !cutting || !topData || !topData->GetJournal()) return E_FAIL;
  try {
    return DisconnectAndStore(factory, wire, cutting, direction, shell, positive, negative, topData);
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    RaiseUpdateError();
  }
}
