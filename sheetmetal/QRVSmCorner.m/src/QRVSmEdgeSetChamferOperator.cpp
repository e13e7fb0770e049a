// The chamfer of ordinary edges by the sets the builder prepared, each with the faces it chose.
#include "QRVSmEdgeSetChamferOperator.h"

#include <memory>

#include "QRVError.h"
#include "QRVMapTransformation.h"
#include "QRVSmEdgeChamferRun.h"

QRVSmEdgeSetChamferOperator::QRVSmEdgeSetChamferOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* sheet, int setCount,
                                                         QRVListPtrQRVEdge** edgeSets,
                                                         QRVListPtrQRVFace** faceSets, int chamferType,
                                                         double firstLength, double secondValue)
    : QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr, chamferType, firstLength, secondValue,
                           0),
      _sheetBody(sheet),
      _setCount(setCount),
      _edgeSets(edgeSets),
      _faceSets(faceSets) {}

QRVSmEdgeSetChamferOperator::~QRVSmEdgeSetChamferOperator() {
  for (QRVDynChamferRibbon* ribbon : _ribbons) delete ribbon;
  _ribbons.RemoveAll();
}

int QRVSmEdgeSetChamferOperator::Run() { return QRVTopOperator::Run(); }

// A failure of the platform chamfer is flushed: the run answers 1 and leaves no result.
int QRVSmEdgeSetChamferOperator::RunOperator() {
  int kind = 0;
  double second = 0;
  GetRibbonLaw(kind, second);
  // Mode 2 chamfers the edges of a set alone, without those that continue them.
  const int propagation = _propagation == 2 ? 0 : 1;
  QRVBody* result = nullptr;
  const HRESULT code = QRVProtect(
      [&] {
        if (!_sheetBody || !_edgeSets || !_faceSets) return E_FAIL;
        for (int i = 0; i < _setCount; ++i) {
          if (!_edgeSets[i] || !_faceSets[i]) continue;
          QRVListPtrQRVCell edges, faces;
          for (QRVEdge* edge : *_edgeSets[i]) edges.Append(edge);
          for (QRVFace* face : *_faceSets[i]) faces.Append(face);
          _ribbons.Append(new QRVDynChamferRibbon(edges, faces, kind, _firstLength, second, propagation));
        }
        result = RunEdgeChamfer(_factory, _configuration, _sheetBody.Get(), _ribbons, GetJournal(), true);
        if (result && _slaveShapeWithMapping) CarryMapObjects(result);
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

// Each face of the strip follows, between the views, the sheet cells along its free edges: the first of
// them that has a map object.
void QRVSmEdgeSetChamferOperator::CarryMapObjects(QRVBody* copy) {
  QRVListPtrQRVCell treated;
  for (QRVCell* cell : copy->GetAllCells(1)) {
    const QRVList<QRVCellAbove> above = cell->GetCellsAbove(copy);
    if (above.Size() != 1 || treated.Contains(above[1].cell)) continue;
    QRVListPtrQRVCell adjacent = cell->GetCarriers(_sheetBody.Get());
    for (QRVCell* carrier : QRVList<QRVCell*>(adjacent))
      for (const QRVCellAbove& face : carrier->GetCellsAbove(_sheetBody.Get())) adjacent.Append(face.cell);
    for (QRVCell* candidate : adjacent) {
      auto* face = dynamic_cast<QRVFace*>(candidate);
      QRVIMapTransformation* map = nullptr;
      if (face && SUCCEEDED(GetMapObject(face, map)) && map) {
        map->Attach(above[1].cell);
        treated.Append(above[1].cell);
        break;
      }
    }
  }
}
