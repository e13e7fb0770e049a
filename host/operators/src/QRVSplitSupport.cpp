/*
 * Gives the splits a throwaway intersection, queries on bodies and modes, and a face rebuilt over
 * replaced edges. Cells read from a QRVScratchIntersection must not be used after it is destroyed.
 * The QRVSplit functions keep no state between calls.
 */
#include "QRVSplitSupport.h"

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVHybSplit.h"

QRVScratchIntersection::QRVScratchIntersection(QRVGeoFactory& factory, QRVBody& first, QRVBody& second)
    : _factory(factory), _result(nullptr) {
  const QRVTopData quiet;
  const std::unique_ptr<QRVHybIntersect> intersection(
      QRVCreateTopIntersect(&factory, &quiet, &first, &second));
  intersection->SetFreezeMode(QRVBodyFreezeOff);
  intersection->Run();
  _result = intersection->GetResult();
}

QRVScratchIntersection::~QRVScratchIntersection() {
  if (!_result) return;
  // Links come off all the cells before the first cell is removed, and the body goes last because
  // it lists them.
  for (QRVCell* cell : _result->GetAllCells())
    for (QRVCell* carrier : cell->GetAllCarriers()) cell->RemoveCarrier(*carrier);
  for (QRVCell* cell : _result->GetAllCells()) _factory.Remove(cell);
  _factory.Remove(_result);
}

short QRVSplit::SideOfMode(int mode) {
  switch (mode) {
    case QRVHybSelectionLeft:
    case QRVHybSelectionLeftTrim:
      return 1;
    case QRVHybSelectionRight:
    case QRVHybSelectionRightTrim:
      return -1;
    default:
      QRV_SPLIT_FAIL(BadMode);
  }
}

bool QRVSplit::HasDomain(const QRVBody& body, int dimension) {
  for (const QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == dimension) return true;
  return false;
}

QRVCell* QRVSplit::CarrierFaceIn(const QRVCell& cell, const QRVBody& body) {
  const QRVList<QRVCell*> carriers = cell.GetCarriers(&body);
  if (carriers.IsEmpty()) return nullptr;
  QRVCell* carrier = carriers[1];
  // A vertex climbs from dimension 0 to 1 to 2, by the first cell above each time. Where nothing
  // lies above, as on a lone wire, the edge or vertex itself is returned.
  while (carrier->GetDimension() < 2) {
    const QRVList<QRVCellAbove> above = carrier->GetCellsAbove(&body);
    if (above.IsEmpty()) break;
    carrier = above[1].cell;
  }
  return carrier;
}

QRVFace* QRVSplit::RebuildFace(QRVBody& body, const QRVFace& face, const QRVEdgeReplacement& replace,
                               std::vector<QRVGeometry*>* made) {
  QRVFace* rebuilt = body.CreateFace();
  if (made) made->push_back(rebuilt);
  rebuilt->SetSurface(*face.GetSurface(), face.GetSign());
  for (const QRVLoop* loop : face.GetLoops()) {
    QRVLoop* copy = body.CreateLoop();
    if (made) made->push_back(copy);
    copy->SetLocation(loop->GetLocation());
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = loop->GetEdge(position, &sign);
      const std::vector<QRVEdge*> replacements = replace(*edge, sign);
      // An empty answer keeps the edge; it does not drop it.
      if (replacements.empty()) copy->AddCell(*edge, sign);
      // Replacements take the old edge's sign, so each must run in its direction. An edge cut into
      // a then b, met with sign -1, needs the answer b, a.
      for (QRVEdge* replacement : replacements) copy->AddCell(*replacement, sign);
    }
    rebuilt->AddLoop(*copy);
  }
  for (QRVCell* carrier : face.GetAllCarriers()) rebuilt->AddCarrier(*carrier);
  return rebuilt;
}
