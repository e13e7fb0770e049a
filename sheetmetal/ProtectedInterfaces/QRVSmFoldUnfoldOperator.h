// The public fold/unfold operator: other libraries and the fold and unfold features fold or unfold the
// chosen bends of a whole sheet with it.
//
//   QRVSmFoldUnfoldOperator* op = QRVCreateFoldUnfoldOperator(factory, topData, thickness, solid, faces);
//   op->SetPreviewMode(preview);
//   HRESULT code = op->Run();
//   if (SUCCEEDED(code)) { result = op->GetResult(); op->GetForeignTransformations(maps, foreigns); ... }
//   else op->GetInvalidCells(cells);            // QRVError::QRVGetLastError(code) says why
//   delete op;                                  // then the caller deletes its own param faces
//
// The operator's journal goes into the journal of the top data given to the factory. The copies that the
// getters hand out (journals, cutting edges, disconnect faces, map foreigns, one reference on each
// transformation) are the caller's; the bodies are the factory's.
#pragma once

#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVPListOfQRVSmCuttingEdge.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"
#include "QRVSmBaseFoldUnfoldOperator.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmFoldUnfoldParamFace.h"

class QRVGeoFactory;
struct QRVTopData;
QRV_LIST_PTR(QRVSmFoldUnfoldParamFace);

class QRV_EXPORT QRVSmFoldUnfoldOperator : public QRVSmBaseFoldUnfoldOperator {
 public:
  ~QRVSmFoldUnfoldOperator() override = default;

  // The caller's param faces, as pointers: the operator never changes nor deletes them.
  virtual void SetParamFaces(const QRVListPtrQRVSmFoldUnfoldParamFace& faces) = 0;
  virtual void SetCellsAndTransformations(const QRVListPtrQRVCell& cells,
                                          const QRVListPtrQRVIMapTransformation& transformations) = 0;
  virtual void GetParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) const = 0;
  virtual void GetCellsAndTransformations(QRVListPtrQRVCell& cells,
                                          QRVListPtrQRVIMapTransformation& transformations) const = 0;
  virtual HRESULT GetForeignTransformations(QRVListPtrQRVIMapTransformation& transformations,
                                            QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const = 0;
  virtual HRESULT GetDisconnectFaces(QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const = 0;
  virtual void GetInvalidCells(QRVListPtrQRVCell& cells) const = 0;
  virtual QRVBody* GetRemoveBodyShape() const = 0;
  virtual HRESULT GetRemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const = 0;
  virtual QRVKBWJournalList* GetRemoveFaceJournal() const = 0;
  virtual QRVBody* GetCreateFaceBody() const = 0;
  virtual QRVKBWJournalList* GetCreateFaceJournal() const = 0;

 protected:
  QRVSmFoldUnfoldOperator() = default;
};

extern "C" QRV_EXPORT QRVSmFoldUnfoldOperator* QRVCreateFoldUnfoldOperator(
    QRVGeoFactory* factory, const QRVTopData& topData, double* thickness, QRVBody* masterVolumeBody,
    const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces, const QRVListPtrQRVCell& cells,
    const QRVListPtrQRVIMapTransformation& transformations);
QRV_EXPORT QRVSmFoldUnfoldOperator* QRVCreateFoldUnfoldOperator(
    QRVGeoFactory* factory, const QRVTopData& topData, const double& thickness, QRVBody* masterVolumeBody,
    const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces);
