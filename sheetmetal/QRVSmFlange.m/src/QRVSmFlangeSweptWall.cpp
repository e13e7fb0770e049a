/*
 * Finds the edges by which a swept wall is fixed to its support, merges the two along such edges,
 * and thickens the sweep for a preview or collects the bodies that explain a failed one. The
 * functions share no state and pass everything through their arguments. Only the thickening runs
 * under protection; what the other steps throw reaches the caller.
 */
#include "QRVSmFlangeSweptWall.h"

#include <memory>

#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVSmMerge.h"
#include "QRVThickenOp.h"
#include "QRVTopOpInError.h"
#include "QRVVertex.h"

void QRVSmAppendSweepErrorBodies(const QRVException& failure, QRVListPtrQRVBody& bodies) {
  const QRVTopOpInError_var located(failure.Error());
  // The count is checked first because the list is read at its first position, 1, below.
  if (!located || located->GetDiagnosisCount() <= 0) return;
  QRVList<const QRVTopDiagnosis*> diagnoses;
  located->GetDiagnosisList(diagnoses);
  for (const QRVBaseUnknown_var& location : diagnoses[1]->GetLocationBodies())
    if (auto* body = dynamic_cast<QRVBody*>(location.Get())) bodies.Append(body);
}

void QRVSmAppendEdgesToPose(const QRVKBWJournalList& journal, QRVVertex* vertex, const QRVBody& guide,
                            const QRVBody_var& sweep, QRVListPtrQRVCell& edges) {
  QRVListPtrQRVGeometry swept;
  journal.FindLasts(vertex, swept, QRVKBWAllOrders);
  QRVListPtrQRVGeometry along;
  for (QRVCell* edge : guide.GetAllCells(1)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images, QRVKBWAllOrders);
    for (QRVGeometry* image : images)
      if (auto* cell = dynamic_cast<QRVCell*>(image);
          cell && cell->GetDimension() == 1 && cell->BelongsTo(sweep.Get()))
        along.Append(image);
  }
  // The static cast is relied on only after along.Contains has shown the image to be an edge of
  // the sweep, so that test must come first.
  for (QRVGeometry* image : swept)
    if (auto* cell = static_cast<QRVCell*>(image); along.Contains(image) && !edges.Contains(cell))
      edges.Append(cell);
}

void QRVSmMergeWallOnSupport(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& wall,
                             const QRVBody_var& support, const QRVListPtrQRVCell& edges,
                             unsigned char destroyCutting, bool checkMapping, QRVBody_var& merged,
                             QRVListPtrQRVCell& lyingOnEdges, QRVRawCollint& sides) {
  std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(factory, topData, wall, support, edges, destroyCutting));
  // The mode has to be set before Run to have effect on the merge.
  if (checkMapping) merge->SetCheckMappingMode();
  merge->Run();
  merged = QRVBody_var(merge->GetResult());
  unsigned char withExternalWires = 0;
  merge->GetLyingOnEdges(lyingOnEdges, sides, withExternalWires);
}

HRESULT QRVSmThickenFlangePreview(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& sweep,
                                  double offset, QRVBody_var& result) {
  const HRESULT thickened = QRVSmFlushingRun([&] {
    std::unique_ptr<QRVThickenOperator> thicken(
        QRVCreateThickenOp(factory, topData, sweep.Get(), 0.0, offset));
    thicken->Run();
    result = QRVBody_var(thicken->GetResult());
    return result ? S_OK : E_FAIL;
  });
  if (FAILED(thickened)) {
    // Result and sweep now name the same body, so a caller that removes the sweep must first check
    // that the result is another one.
    result = sweep;
    return E_FAIL;
  }
  return S_OK;
}
