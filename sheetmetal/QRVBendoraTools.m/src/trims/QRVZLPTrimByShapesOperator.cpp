/*
 * Gives callers a trim-by-shapes operator behind an abstract interface, so that the internal
 * operator's header stays out of their code. The creation function builds the internal operator,
 * initializes it, gives it the top and bottom faces and then hands it to the facade it returns.
 * The trim itself starts when the caller calls Run; the result is then asked for through the same
 * facade.
 */
#include "QRVZLPTrimByShapesOperator.h"

#include <memory>

#include "QRVSmTrimByShapesOperator.h"

namespace {

// Every operation forwards to the internal operator; without one a getter answers null, 0 or false and a
// setter does nothing.
class QRVZLPTrimByShapesOperatorImpl final : public QRVZLPTrimByShapesOperator {
 public:
  // Takes ownership; an operator set earlier is destroyed by the assignment.
  void SetOperator(std::unique_ptr<QRVSmTrimByShapesOperator> op) { _operator = std::move(op); }
  QRVSmTrimByShapesOperator* GetOperator() const { return _operator.get(); }

  QRVBody* GetBodyToTrim() const override { return _operator ? _operator->GetBodyToTrim() : nullptr; }
  QRVBody* GetShapesBody() const override { return _operator ? _operator->GetShapesBody() : nullptr; }
  void GetTopBottomFaces(QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces) const override {
    // Emptied here and not left to the operator, so that a facade without one answers with empty
    // lists instead of the caller's old entries.
    topFaces.RemoveAll();
    bottomFaces.RemoveAll();
    if (_operator) _operator->GetTopBottomFaces(topFaces, bottomFaces);
  }
  void SetReportTransformation(const unsigned char& report) override {
    if (_operator) _operator->SetReportTransformation(report);
  }
  unsigned char GetReportTransformation() const override {
    return _operator ? _operator->GetReportTransformation() : 0;
  }
  void SetPreviewMode(const unsigned char& preview) override {
    if (_operator) _operator->SetPreviewMode(preview);
  }
  unsigned char GetPreviewMode() const override { return _operator ? _operator->GetPreviewMode() : 0; }
  int Run() override { return _operator ? _operator->Run() : 0; }
  QRVBody* GetResult() const override { return _operator ? _operator->GetResult() : nullptr; }

 private:
  std::unique_ptr<QRVSmTrimByShapesOperator> _operator;
};

}  // namespace

QRVZLPTrimByShapesOperator::~QRVZLPTrimByShapesOperator() = default;

QRVZLPTrimByShapesOperator* QRVCreateTrimByShapesOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                          const double& thickness, QRVBody* bodyToTrim,
                                                          QRVBody* shapesBody,
                                                          const QRVListPtrQRVFace& topFaces,
                                                          const QRVListPtrQRVFace& bottomFaces) {
  auto facade = std::make_unique<QRVZLPTrimByShapesOperatorImpl>();
  QRVTopData data(topData);
  auto op = std::make_unique<QRVSmTrimByShapesOperator>(factory, data, thickness, bodyToTrim, shapesBody);
  op->Initialized();
  op->SetTopBottomFaces(topFaces, bottomFaces);
  facade->SetOperator(std::move(op));
  // Ownership passes to the caller as a raw pointer; the internal operator lives as long as the
  // facade.
  return facade.release();
}
