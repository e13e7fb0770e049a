// The public dual fold/unfold operator: a handle on one internal dual operator, to which every operation
// goes. Each one tolerates a handle whose internal operator could not be made.
#include <new>

#include "QRVError.h"
#include "QRVSmCXFoldUnfoldDualOperator.h"
#include "QRVSmFoldUnfoldDualOperator.h"

namespace {

// The handle owns the internal operator, which is why it cannot be copied: two handles would
// delete the same object. It starts with no internal operator, and as long as it has none the
// setters that return nothing do nothing, the getters answer 0, 0.0, nullptr or QRVSmNoSimplify,
// and the methods that return an HRESULT give E_FAIL. A caller can therefore tell a missing
// operator only from those HRESULTs.
class QRVSmFoldUnfoldDualOperatorImpl : public QRVSmFoldUnfoldDualOperator {
 public:
  QRVSmFoldUnfoldDualOperatorImpl() = default;
  ~QRVSmFoldUnfoldDualOperatorImpl() override {
    delete _operator;
    _operator = nullptr;
  }
  QRVSmFoldUnfoldDualOperatorImpl(const QRVSmFoldUnfoldDualOperatorImpl&) = delete;
  QRVSmFoldUnfoldDualOperatorImpl& operator=(const QRVSmFoldUnfoldDualOperatorImpl&) = delete;

  // A failed allocation leaves none.
  void CreateOperator(QRVGeoFactory* factory, const QRVTopData& topData, const double& thickness,
                      QRVBody* masterVolumeBody) {
    // A second call replaces the operator instead of adjusting it, so a mode, body or manager set
    // through the handle earlier is gone and has to be set again.
    delete _operator;
    _operator = new (std::nothrow)
        QRVSmCXFoldUnfoldDualOperator(factory, const_cast<QRVTopData&>(topData), thickness, masterVolumeBody);
  }

  void SetPreviewMode(const unsigned char& preview) override {
    if (_operator) _operator->SetPreviewMode(preview);
  }
  unsigned char GetPreviewMode() const override { return _operator ? _operator->GetPreviewMode() : 0; }
  void SetMasterVolumeBody(QRVBody* body) override {
    if (_operator) _operator->SetMasterVolumeBody(body);
  }
  void SetThickness(const double& thickness) override {
    if (_operator) _operator->SetThickness(thickness);
  }
  QRVBody* GetMasterVolumeBody() const override {
    return _operator ? _operator->GetMasterVolumeBody() : nullptr;
  }
  double GetThickness() const override { return _operator ? _operator->GetThickness() : 0.0; }

  HRESULT Run() override {
    if (!_operator) return E_FAIL;
    // The internal Run answers true for success, which becomes 0 here. A failure that carries an
    // error object is turned into a return code by QRVError; one without an error still has to be
    // reported, so it becomes E_FAIL.
    if (_operator->Run()) return 0;
    QRVError* error = _operator->GetError();
    if (!error) return E_FAIL;
    return QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__);
  }
  QRVBody* GetResult() const override { return _operator ? _operator->GetResult() : nullptr; }

  HRESULT SetDualVolumeBody(QRVBody* body) override {
    return _operator ? _operator->SetDualVolumeBody(body) : E_FAIL;
  }
  HRESULT SetMasterShapeBody(QRVBody* body) override {
    return _operator ? _operator->SetMasterShapeBody(body) : E_FAIL;
  }
  HRESULT SetSimplifyMode(const QRVSmTrimByThickSimplifyMode& mode) override {
    return _operator ? _operator->SetSimplifyMode(mode) : E_FAIL;
  }
  HRESULT SetSameLabelCellsManager(QRVSmSameLabelCellsManager* manager) override {
    return _operator ? _operator->SetSameLabelCellsManager(manager) : E_FAIL;
  }
  QRVBody* GetDualVolumeBody() const override { return _operator ? _operator->GetDualVolumeBody() : nullptr; }
  QRVBody* GetMasterShapeBody() const override {
    return _operator ? _operator->GetMasterShapeBody() : nullptr;
  }
  QRVSmTrimByThickSimplifyMode GetSimplifyMode() const override {
    return _operator ? _operator->GetSimplifyMode() : QRVSmNoSimplify;
  }
  QRVSmSameLabelCellsManager* GetSameLabelCellsManager() const override {
    return _operator ? _operator->GetSameLabelCellsManager() : nullptr;
  }

 private:
  QRVSmCXFoldUnfoldDualOperator* _operator = nullptr;
};

}  // namespace

// A null thickness pointer counts as 0.0. The result is null only when the handle itself could not
// be allocated; when just the internal operator is missing, the caller still gets a handle, and
// its Run returns E_FAIL. Nothing here keeps the handle, so releasing it falls to the caller.
QRVSmFoldUnfoldDualOperator* QRVCreateFoldUnfoldDualOperator(QRVGeoFactory* factory,
                                                             const QRVTopData& topData, double* thickness,
                                                             QRVBody* masterVolumeBody) {
  auto* handle = new (std::nothrow) QRVSmFoldUnfoldDualOperatorImpl();
  if (!handle) return nullptr;
  handle->CreateOperator(factory, topData, thickness ? *thickness : 0.0, masterVolumeBody);
  return handle;
}
