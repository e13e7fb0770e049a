// The chamfer of ordinary edges in its older form: one ribbon per edge, on the two faces of the sheet
// around it, the face on the edge's side 1 second unless reversed.
#include "QRVSmEdgeChamferOperator.h"

#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVSmEdgeChamferRun.h"

namespace {

// The faces of the sheet around the edge, the one in whose loop the edge runs forwards (its side 1)
// second.
QRVListPtrQRVCell OrderedFacesOf(const QRVBody& sheet, const QRVEdge& edge) {
  QRVListPtrQRVCell faces;
  for (const QRVCellAbove& above : edge.GetCellsAbove(&sheet))
    if (above.cell->GetDimension() == 2 && !faces.Contains(above.cell)) faces.Append(above.cell);
  if (faces.Size() < 2) return faces;
  short sign = 1;
  for (QRVLoop* loop : static_cast<QRVFace*>(faces[1])->GetLoops())
    if (loop->Locate(&edge, &sign)) break;
  if (sign > 0) std::swap(faces[1], faces[2]);
  return faces;
}

}  // namespace

QRVSmEdgeChamferOperator::QRVSmEdgeChamferOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                   QRVBody* sheet, const QRVListPtrQRVEdge& edges,
                                                   int chamferType, double firstLength, double secondValue,
                                                   unsigned char reverse)
    : QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr, chamferType, firstLength, secondValue,
                           reverse),
      _sheetBody(sheet),
      _edgeCopy(edges) {}

QRVSmEdgeChamferOperator::~QRVSmEdgeChamferOperator() {
  for (QRVDynChamferRibbon* ribbon : _ribbons) delete ribbon;
  _ribbons.RemoveAll();
}

int QRVSmEdgeChamferOperator::Run() { return QRVTopOperator::Run(); }

// A failure of the platform chamfer is flushed: the run answers 1 and leaves no result.
int QRVSmEdgeChamferOperator::RunOperator() {
  int kind = 0;
  double second = 0;
  GetRibbonLaw(kind, second);
  QRVBody* result = nullptr;
  const HRESULT code = QRVProtect(
      [&] {
        if (!_sheetBody) return E_FAIL;
        for (QRVEdge* edge : _edgeCopy) {
          if (!edge) continue;
          QRVListPtrQRVCell faces = OrderedFacesOf(*_sheetBody, *edge);
          if (faces.Size() < 2) continue;
          if (_reverse) std::swap(faces[1], faces[2]);
          QRVListPtrQRVCell edges;
          edges.Append(edge);
          _ribbons.Append(new QRVDynChamferRibbon(edges, faces, kind, _firstLength, second, 1));
        }
        result = RunEdgeChamfer(_factory, _configuration, _sheetBody.Get(), _ribbons, GetJournal(), false);
        return S_OK;
      },
      __FILE__, __LINE__);
  for (QRVDynChamferRibbon* ribbon : _ribbons) delete ribbon;
  _ribbons.RemoveAll();
  if (FAILED(code)) {
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
    return 1;
  }
  SetResult(result);
  return 0;
}
