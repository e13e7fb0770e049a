// The orientation of a wire on its support. On one face, the wire's p-curves form a loop in (u, v) whose
// turn, read with the face's orientation in the shell and on its surface, says how the wire turns about
// the skin's normal. On several faces, the support is split by the wire, keeping its left (N x T): when the
// reference border edges survive, the wire has the sheet's outside on its left and is kept; when none do,
// it encloses its left and is reversed.
#include "QRVSmWireOrientation.h"

#include <memory>
#include <vector>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybSplit.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopCheckers.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {
// The relative orientation while it is not known.
constexpr short Undetermined = 2;
// Turns positively about the skin's normal: the wire is reversed.
constexpr short Reverse = 1;
// Turns negatively: the wire is kept.
constexpr short Keep = -1;

QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) {
  return body ? QRVSmOwnedBody(factory, body, QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

// The loop of the wire's p-curves on the one face of the support: 1 counter-clockwise in (u, v), -1
// clockwise, 0 when it cannot be told (no edge, or a loop the platform cannot turn); E_FAIL for an edge that
// has no single p-curve on the face or lacks a vertex.
HRESULT LoopTurn(QRVGeoFactory& factory, QRVTopData& topData, const QRVBody& support, const QRVFace& face,
                 const QRVWire& wire, int& turn) {
  turn = 0;
  std::vector<QRVPCurve*> pcurves;
  std::vector<double> starts, ends;
  for (int i = 1; i <= wire.GetCellCount(); ++i) {
    short along = 1;
    QRVEdge* edge = wire.GetEdge(i, &along);
    if (!edge) return E_FAIL;
    // The edge lies on the face alone: on an edge or a vertex of the support it has no p-curve there.
    const QRVList<QRVCell*> carriers = edge->GetCarriers(&support);
    if (carriers.Size() != 1 || carriers[1] != &face) return E_FAIL;
    QRVPCurve* pcurve = edge->GetPCurve(face);
    QRVVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(start, end);
    if (!pcurve || !start || !end) return E_FAIL;
    QRVVertex* first = along == -1 ? end : start;
    QRVVertex* last = along == -1 ? start : end;
    QRVCrvParam from, to;
    if (FAILED(first->GetParamOnEdge(*edge, from)) || FAILED(last->GetParamOnEdge(*edge, to))) return E_FAIL;
    pcurves.push_back(pcurve);
    starts.push_back(from.GetParamValue());
    ends.push_back(to.GetParamValue());
  }
  // A wire without edges makes no loop.
  if (pcurves.empty()) return S_OK;
  const std::unique_ptr<QRVOrientationLoop> loop(
      QRVCreateOrientationLoop(&factory, &topData, std::move(pcurves), std::move(starts), std::move(ends)));
  try {
    loop->Run();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return S_OK;
  }
  turn = loop->GetOrientation();
  return S_OK;
}

}  // namespace

QRVSmWireOrientation::QRVSmWireOrientation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& wire,
                                           QRVBody_var& support)
    : _wire(wire), _support(support), _topData(topData), _factory(factory) {}

QRVSmWireOrientation::~QRVSmWireOrientation() = default;

QRVSmWireOrientation* QRVSmCreateWireOrientation(QRVGeoFactory* factory, QRVTopData* topData,
                                                 QRVBody_var& wire, QRVBody_var& support) {
  return new QRVSmWireOrientation(factory, topData, wire, support);
}

int QRVSmWireOrientation::Run() {
  if (!_topData || !_wire || !_support || !_factory) return 1;
  short state = Undetermined;
  if (_support->GetDomainCount() != 1 || _wire->GetDomainCount() != 1) return E_FAIL;
  auto* shell = dynamic_cast<QRVShell*>(_support->GetDomain(1));
  auto* wire = dynamic_cast<QRVWire*>(_wire->GetDomain(1));
  if (!shell || !wire) return E_FAIL;

  if (shell->GetCellCount() == 1) {
    short inShell = 1;
    auto* face = dynamic_cast<QRVFace*>(shell->GetCell(1, &inShell));
    if (!face) return E_FAIL;
    // The loop turns in (u, v); the skin's normal is the surface's times both signs.
    const int s = inShell * face->GetSign();
    QRVTopData local(_topData->GetSoftwareConfiguration(), nullptr);
    int turn = 0;
    if (FAILED(LoopTurn(*_factory, local, *_support, *face, *wire, turn))) return E_FAIL;
    if (s == -1) turn = -turn;
    if (turn == 1)
      state = Reverse;
    else if (turn == -1)
      state = Keep;
    else
      return E_FAIL;
  }
  if (state == Undetermined && FAILED(FindRelativeOrientationBySplit(state))) return 1;

  if (state == Reverse) {
    _inversionDone = 1;
    if (FAILED(InvertWire())) return 1;
  } else {
    _result = _wire;
    _inversionDone = 0;
  }
  return 0;
}

HRESULT QRVSmWireOrientation::FindRelativeOrientationBySplit(short& state) {
  if (!_topData) return E_FAIL;
  QRVGeoFactory& factory = *_factory;
  QRVTopData local(_topData->GetSoftwareConfiguration(), nullptr);
  const double resolution = factory.GetTolerance().GetResolution(0);
  try {
    QRVSmOwnedBody border;
    {
      const std::unique_ptr<QRVTopBoundary> boundary(
          QRVCreateTopBoundary(&factory, &local, _support.Get(), nullptr, nullptr, 0));
      boundary->Run();
      border = Owned(factory, boundary->GetResult());
    }
    if (!border) return E_FAIL;
    QRVList<QRVCell*> free = border->GetAllCells(1);

    // Where the wire's vertices lie: on the border, the border edges they touch leave the list; inside a
    // face, nothing can be told.
    for (QRVCell* vertex : _wire->GetAllCells(0))
      for (QRVCell* carrier : vertex->GetCarriers(_support.Get())) {
        if (carrier->GetDimension() == 1) {
          free.RemoveValue(carrier);
        } else if (carrier->GetDimension() == 0) {
          for (const QRVCellAbove& above : carrier->GetCellsAbove(border.Get())) free.RemoveValue(above.cell);
        } else {
          return E_FAIL;
        }
      }
    // The border less the edges the wire touches: a wire that runs from the border to the border leaves
    // its chains, one on each side, of which those inside the wire's box are the side it cuts off.
    // Untouched, the border keeps its loops.
    {
      QRVSmOwnedBody rebuilt = QRVSmOwnedBody::Create(factory, QRVSmRemoval::Alone);
      QRVTopData quiet(_topData->GetSoftwareConfiguration(), nullptr);
      if (FAILED(QRVCreateTopCreateDomains(&factory, rebuilt.Get(), free, nullptr, nullptr, &quiet)))
        return E_FAIL;
      border = std::move(rebuilt);
    }

    // The reference: the border loops that the wire does not surround.
    QRVList<QRVCell*> reference;
    if (border->GetDomainCount() > 1) {
      const QRVMathBox around = _wire->GetBoundingBox();
      for (QRVDomain* domain : border->GetDomains()) {
        auto* loop = dynamic_cast<QRVEdgeDomain*>(domain);
        if (!loop) return E_FAIL;
        QRVList<QRVCell*> edges;
        bool inside = false;
        for (QRVCell* edge : loop->GetAllCells(1)) {
          if (around.IsContaining(edge->GetBoundingBox(), resolution)) {
            inside = true;
            break;
          }
          edges.Append(edge);
        }
        if (!inside)
          for (QRVCell* edge : edges) reference.Append(edge);
      }
    } else {
      reference = border->GetAllCells(1);
    }
    border = QRVSmOwnedBody();
    if (reference.IsEmpty()) return E_FAIL;

    QRVSmOwnedBody kept;
    {
      const std::unique_ptr<QRVHybSplit> split(
          QRVCreateTopSplitShell(&factory, &local, _support.Get(), _wire.Get(), QRVHybSelectionLeft, 1));
      split->Run();
      kept = Owned(factory, split->GetResult());
    }
    if (!kept) return E_FAIL;
    int survivors = 0;
    for (QRVCell* edge : kept->GetAllCells(1))
      if (reference.Contains(edge)) ++survivors;
    if (survivors == reference.Size()) {
      state = Keep;
      return S_OK;
    }
    if (survivors == 0) {
      state = Reverse;
      return S_OK;
    }
    return E_FAIL;
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
}

HRESULT QRVSmWireOrientation::InvertWire() {
  if (!_topData) return E_FAIL;
  QRVSmOwnedBody copy = QRVSmOwnedBody::Create(*_factory, QRVSmRemoval::Alone);
  try {
    // New domains over the same cells: reversing the copy's wire leaves the given one as it was.
    const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
        QRVCreateSmartBodyDuplicator(copy.Get(), _wire.Get(), _topData));
    duplicator->AddInitialBody(_wire.Get());
    duplicator->SetFreezeMode(QRVBodyFreezeOff);
    duplicator->SetDuplicateLyingOn(1);
    duplicator->Run();
    if (duplicator->GetDuplicatedBody() != copy.Get()) return E_FAIL;
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  for (QRVDomain* domain : copy->GetDomains())
    if (auto* wire = dynamic_cast<QRVEdgeDomain*>(domain)) wire->Reverse();
  if (copy->GetDomainCount() < 1) return E_FAIL;
  copy->Completed(_freezeMode == QRVBodyFreezeOn ? 1 : 0);
  _result = copy.Release();
  return S_OK;
}
