// The dual fold/unfold operator: a fold or unfold that removes faces is computed in one view of the part,
// the master view; this operator shows the same change in the other view, the dual view. It carries the
// master result (the master shape body) into the dual view by the maps of its faces, places it on the
// feature's body in the dual view through a table of same-label cells, and rebuilds that body by trim by
// thickness.
//
//   QRVSmFoldUnfoldDualOperator* op = QRVCreateFoldUnfoldDualOperator(factory, topData, &t, masterVolume);
//   op->SetDualVolumeBody(dualVolume);
//   op->SetMasterShapeBody(masterShape);
//   op->SetSameLabelCellsManager(manager);      // the caller keeps and deletes it
//   if (SUCCEEDED(op->Run())) result = op->GetResult();
//   delete op;
//
// The operator's journal, from the dual volume body to the result, goes into the journal of the top data
// given to the factory.
#pragma once

#include "QRVSmBaseFoldUnfoldOperator.h"
#include "QRVSmTrimByThickSimplifyMode.h"

class QRVGeoFactory;
class QRVSmSameLabelCellsManager;
struct QRVTopData;

class QRV_EXPORT QRVSmFoldUnfoldDualOperator : public QRVSmBaseFoldUnfoldOperator {
 public:
  ~QRVSmFoldUnfoldDualOperator() override = default;

  // Each setter answers E_FAIL when the operator could not be made, else 0. The bodies and the table are
  // not owned.
  virtual HRESULT SetDualVolumeBody(QRVBody* body) = 0;
  virtual HRESULT SetMasterShapeBody(QRVBody* body) = 0;
  virtual HRESULT SetSimplifyMode(const QRVSmTrimByThickSimplifyMode& mode) = 0;
  virtual HRESULT SetSameLabelCellsManager(QRVSmSameLabelCellsManager* manager) = 0;
  virtual QRVBody* GetDualVolumeBody() const = 0;
  virtual QRVBody* GetMasterShapeBody() const = 0;
  virtual QRVSmTrimByThickSimplifyMode GetSimplifyMode() const = 0;
  virtual QRVSmSameLabelCellsManager* GetSameLabelCellsManager() const = 0;

 protected:
  QRVSmFoldUnfoldDualOperator() = default;
};

// Null when the operator cannot be allocated; the caller deletes it.
extern "C" QRV_EXPORT QRVSmFoldUnfoldDualOperator* QRVCreateFoldUnfoldDualOperator(QRVGeoFactory* factory,
                                                                                   const QRVTopData& topData,
                                                                                   double* thickness,
                                                                                   QRVBody* masterVolumeBody);
