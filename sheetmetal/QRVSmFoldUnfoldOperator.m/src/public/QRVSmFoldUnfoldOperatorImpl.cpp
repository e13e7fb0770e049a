// The public fold/unfold operator: a handle on one volume operator, to which every operation goes. Each
// one tolerates a handle whose volume operator could not be made.
#include <new>

#include "QRVError.h"
#include "QRVSmFoldUnfoldOperator.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"

namespace {

class QRVSmFoldUnfoldOperatorImpl : public QRVSmFoldUnfoldOperator {
 public:
  QRVSmFoldUnfoldOperatorImpl() = default;
  ~QRVSmFoldUnfoldOperatorImpl() override {
    delete _volume;
    _volume = nullptr;
  }
  QRVSmFoldUnfoldOperatorImpl(const QRVSmFoldUnfoldOperatorImpl&) = delete;
  QRVSmFoldUnfoldOperatorImpl& operator=(const QRVSmFoldUnfoldOperatorImpl&) = delete;

  // Replaces the volume operator; a failed allocation leaves none.
  void SetVolumeOperator(QRVGeoFactory* factory, const QRVTopData& topData, const double& thickness,
                         QRVBody* masterVolumeBody, const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                         const QRVListPtrQRVCell& cells,
                         const QRVListPtrQRVIMapTransformation& transformations) {
    delete _volume;
    _volume = new (std::nothrow)
        QRVSmFoldUnfoldVolumeOperator(factory, const_cast<QRVTopData&>(topData), thickness, masterVolumeBody,
                                      paramFaces, cells, transformations);
  }

  void SetPreviewMode(const unsigned char& preview) override {
    if (_volume) _volume->SetPreviewMode(preview);
  }
  unsigned char GetPreviewMode() const override { return _volume ? _volume->GetPreviewMode() : 0; }
  void SetMasterVolumeBody(QRVBody* body) override {
    if (_volume) _volume->SetMasterVolumeBody(body);
  }
  void SetThickness(const double& thickness) override {
    if (_volume) _volume->SetThickness(thickness);
  }
  QRVBody* GetMasterVolumeBody() const override { return _volume ? _volume->GetMasterVolumeBody() : nullptr; }
  double GetThickness() const override { return _volume ? _volume->GetThickness() : 0.0; }

  HRESULT Run() override {
    if (!_volume) return E_FAIL;
    if (_volume->Run()) return 0;
    QRVError* error = _volume->GetError();
    if (!error) return E_FAIL;
    return QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__);
  }
  QRVBody* GetResult() const override { return _volume ? _volume->GetResult() : nullptr; }

  void SetParamFaces(const QRVListPtrQRVSmFoldUnfoldParamFace& faces) override {
    if (_volume) _volume->SetParamFaces(faces);
  }
  void SetCellsAndTransformations(const QRVListPtrQRVCell& cells,
                                  const QRVListPtrQRVIMapTransformation& transformations) override {
    if (_volume) _volume->SetCellsAndTransformations(cells, transformations);
  }
  void GetParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) const override {
    faces.RemoveAll();
    if (_volume) faces.Append(_volume->GetParamFaces());
  }
  void GetCellsAndTransformations(QRVListPtrQRVCell& cells,
                                  QRVListPtrQRVIMapTransformation& transformations) const override {
    cells.RemoveAll();
    transformations.RemoveAll();
    if (_volume) _volume->GetCellsAndTransformations(cells, transformations);
  }
  HRESULT GetForeignTransformations(QRVListPtrQRVIMapTransformation& transformations,
                                    QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const override {
    transformations.RemoveAll();
    foreigns.RemoveAll();
    if (!_volume) return E_FAIL;
    _volume->GetForeignTransformations(transformations, foreigns);
    return 0;
  }
  HRESULT GetDisconnectFaces(QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const override {
    faces.RemoveAll();
    if (!_volume) return E_FAIL;
    _volume->GetDisconnectFaces(faces);
    return 0;
  }
  void GetInvalidCells(QRVListPtrQRVCell& cells) const override {
    cells.RemoveAll();
    if (_volume) _volume->GetInvalidCells(cells);
  }
  QRVBody* GetRemoveBodyShape() const override { return _volume ? _volume->GetRemoveBodyShape() : nullptr; }
  HRESULT GetRemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const override {
    edges.RemoveAll();
    if (!_volume) return E_FAIL;
    _volume->GetRemoveCuttingEdges(edges);
    return 0;
  }
  QRVKBWJournalList* GetRemoveFaceJournal() const override {
    return _volume ? _volume->GetRemoveFaceJournal() : nullptr;
  }
  QRVBody* GetCreateFaceBody() const override { return _volume ? _volume->GetCreateFaceBody() : nullptr; }
  QRVKBWJournalList* GetCreateFaceJournal() const override {
    return _volume ? _volume->GetCreateFaceJournal() : nullptr;
  }

 private:
  QRVSmFoldUnfoldVolumeOperator* _volume = nullptr;
};

}  // namespace

QRVSmFoldUnfoldOperator* QRVCreateFoldUnfoldOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                     double* thickness, QRVBody* masterVolumeBody,
                                                     const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                                                     const QRVListPtrQRVCell& cells,
                                                     const QRVListPtrQRVIMapTransformation& transformations) {
  auto* handle = new (std::nothrow) QRVSmFoldUnfoldOperatorImpl();
  if (!handle) return nullptr;
  const double value = thickness ? *thickness : 0.0;
  handle->SetVolumeOperator(factory, topData, value, masterVolumeBody, paramFaces, cells, transformations);
  return handle;
}

QRVSmFoldUnfoldOperator* QRVCreateFoldUnfoldOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                     const double& thickness, QRVBody* masterVolumeBody,
                                                     const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) {
  double value = thickness;
  return QRVCreateFoldUnfoldOperator(factory, topData, &value, masterVolumeBody, paramFaces, {}, {});
}
