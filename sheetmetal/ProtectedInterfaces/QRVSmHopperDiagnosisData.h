// What the flat build of a surface hopper leaves for the build diagnosis: the body it unfolded, the
// target plane, and the anchor cells of a connected unfolding with the map transformation of each, in the
// same order. The transformations are the feature's; the record neither references nor releases them.
#pragma once

#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVMapTransformation.h"
#include "QRVMathPlane.h"

class QRVCell;
using QRVListPtrQRVCell = QRVList<QRVCell*>;

class QRV_EXPORT QRVSmHopperDiagnosisData : public QRVGmoBuildDiagnosisData {
 public:
  QRVSmHopperDiagnosisData() = default;
  ~QRVSmHopperDiagnosisData() override;

  HRESULT SetBodyToUnfold(const QRVBody_var& body);
  HRESULT GetBodyToUnfold(QRVBody_var& body) const;
  // Replaces the record's lists.
  HRESULT SetCellsImages(const QRVListPtrQRVCell& cells,
                         const QRVListPtrQRVIMapTransformation& transformations);
  // Replaces the caller's lists.
  HRESULT GetCellsImages(QRVListPtrQRVCell& cells, QRVListPtrQRVIMapTransformation& transformations) const;
  HRESULT SetTargetPlane(const QRVMathPlane& plane);
  HRESULT GetTargetPlane(QRVMathPlane& plane) const;

 private:
  QRVListPtrQRVCell _cells;
  QRVListPtrQRVIMapTransformation _transformations;
  QRVMathPlane _targetPlane;
  QRVBody_var _bodyToUnfold;
};
