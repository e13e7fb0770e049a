/*
 * Runs a foreign map's operator on one cell and turns the outcome into joined images. The cell is
 * wrapped in a temporary body, the operator is set up from the map with the state filling the
 * gaps, and a local journal then tells which cells of the result came from which source.
 */
#include "QRVMapForeignRun.h"

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVMapForeignData.h"
#include "QRVMapOperator.h"
#include "QRVMapOperatorState.h"
#include "QRVRaiseSystemError.h"

namespace {
QRVBody* AsBodyOfOneDomain(QRVGeoFactory& factory, QRVCell& cell) {
  QRVBody* body = factory.CreateBody();
  QRVDomain* domain = body->CreateDomain(cell.GetDimension());
  domain->AddCell(cell);
  body->AddDomain(*domain);
  return body;
}

QRVUnicodeString NameOf(const QRVCell& cell) { return QRVUnicodeString(cell.IsA()); }
}  // namespace

std::vector<QRVCell*> QRVMapForeignRun::Images(QRVCell& cell, QRVIMapForeign& map) {
  QRVMapForeignData* data = map.GetForeignData();
  if (!data) QRVRaiseSystemError("QRVSystemError_ERR_5001", {NameOf(cell)}, __FILE__, __LINE__);
  // The operator takes bodies, so the cell gets one of its own, which is removed once the images
  // are adopted.
  QRVBody* single = AsBodyOfOneDomain(_factory, cell);
  QRVKBWJournalList journal(_topData.GetSoftwareConfiguration());
  QRVTopData topData(_topData.GetSoftwareConfiguration(), &journal);
  const std::unique_ptr<QRVMapOperator> op(data->CreateMapOperator(&_factory, &topData, _state.mode));
  if (!op) QRVRaiseSystemError("QRVSystemError_ERR_5001", {NameOf(cell)}, __FILE__, __LINE__);

  int flag = 0;
  QRVBody* source = map.GetContainerOfSuportingCell(&flag);
  // Body and flag fall back together, so a flag isn't paired with the other one's body.
  if (!source) source = _state.source, flag = _state.sourceFlag;
  op->SetInputBody(single);
  op->SetContainerOfSuportingCell(source ? source : single, flag);
  QRVBody* target = map.GetTargetOfPoseSur(&flag);
  if (!target) target = _state.target, flag = _state.targetFlag;
  op->SetTargetOfPoseSur(target, flag);
  // An infinite distance on the map means it sets no limit: 5 on the map beats 20 in the state,
  // but infinite gives 20.
  op->SetMaxDistance(map.GetMaxDistance() < QRVMathInfinite ? map.GetMaxDistance() : _state.maxDistance);

  const int code = op->Run();
  if (code < 0) {
    // The operator's own error is thrown when it left one; otherwise the general error below names
    // the cell's type.
    if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(nullptr, 0);
    QRVRaiseSystemError("QRVSystemError_ERR_5002", {NameOf(cell)}, __FILE__, __LINE__);
  }
  QRVBody* result = op->GetResult();
  if (!result) QRVRaiseSystemError("QRVSystemError_ERR_5002", {NameOf(cell)}, __FILE__, __LINE__);

  // The boundary first, so that the cell's image is joined on joined vertices and edges.
  std::vector<QRVCell*> images;
  // For a face this adopts vertices, then edges, then the face. For an edge the pass for dimension
  // 2 finds no sources.
  for (const int dimension : {0, 1, 2}) {
    QRVList<QRVCell*> sources =
        dimension < cell.GetDimension() ? cell.GetAllCells(dimension) : QRVList<QRVCell*>();
    if (dimension == cell.GetDimension()) sources.Append(&cell);
    for (QRVCell* source : sources) {
      QRVListPtrQRVGeometry lasts;
      // The journal may also name the source itself or cells outside the result; the test below
      // passes over both.
      journal.FindLasts(source, lasts);
      for (QRVGeometry* last : lasts)
        if (auto* image = dynamic_cast<QRVCell*>(last);
            image && image != source && image->BelongsTo(result)) {
          QRVCell* adopted = _images.Adopt(*source, *image);
          // Boundary images are adopted too, but the answer holds just the images of the cell
          // asked for.
          if (source == &cell) images.push_back(adopted);
        }
    }
  }
  if (images.empty()) QRVRaiseSystemError("QRVSystemError_ERR_5002", {NameOf(cell)}, __FILE__, __LINE__);
  _factory.Remove(single);
  _factory.Remove(result);
  return images;
}
