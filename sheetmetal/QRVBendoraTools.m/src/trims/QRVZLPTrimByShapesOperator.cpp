#include "QRVZLPTrimByShapesOperator.h"

#include <memory>

#include "QRVError.h"

namespace {

// What the internal operator is made on, paired faces included, until the operator itself holds it.
struct TrimByShapesInputs {
  QRVGeoFactory* factory;
  QRVTopData topData;
  double thickness;
  QRVBody* bodyToTrim;
  QRVBody* shapesBody;
  QRVListPtrQRVFace topFaces;
  QRVListPtrQRVFace bottomFaces;
  unsigned char initialized = 1;
  unsigned char reportTransformation = 0;
  unsigned char preview = 0;
  QRVBody* result = nullptr;
};

class QRVZLPTrimByShapesOperatorImpl final : public QRVZLPTrimByShapesOperator {
 public:
  explicit QRVZLPTrimByShapesOperatorImpl(std::unique_ptr<TrimByShapesInputs> inputs)
      : _inputs(std::move(inputs)) {}

  QRVBody* GetBodyToTrim() const override { return _inputs->bodyToTrim; }
  QRVBody* GetShapesBody() const override { return _inputs->shapesBody; }
  void GetTopBottomFaces(QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces) const override {
    topFaces = _inputs->topFaces;
    bottomFaces = _inputs->bottomFaces;
  }
  void SetReportTransformation(const unsigned char& report) override {
    _inputs->reportTransformation = report;
  }
  unsigned char GetReportTransformation() const override { return _inputs->reportTransformation; }
  void SetPreviewMode(const unsigned char& preview) override { _inputs->preview = preview; }
  unsigned char GetPreviewMode() const override { return _inputs->preview; }
  // The joints and the rebuilt volume are not built yet. Run answers only 0 or 1 and the facade keeps no
  // error, so the failure is thrown, as the trim by thickness throws its own: a caller that only looked for
  // a result would otherwise report a failure that names nothing.
  int Run() override {
    QRV_NOT_YET("the trim-by-shapes operator: joints around the shapes and the rebuilt sheet volume");
    if (const QRVError_var missing = QRVError::TakePendingError()) missing->Throw(QRV_HERE);
    return 0;
  }
  QRVBody* GetResult() const override { return _inputs->result; }

 private:
  std::unique_ptr<TrimByShapesInputs> _inputs;
};

}  // namespace

QRVZLPTrimByShapesOperator::~QRVZLPTrimByShapesOperator() = default;

QRVZLPTrimByShapesOperator* QRVCreateTrimByShapesOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                          const double& thickness, QRVBody* bodyToTrim,
                                                          QRVBody* shapesBody,
                                                          const QRVListPtrQRVFace& topFaces,
                                                          const QRVListPtrQRVFace& bottomFaces) {
  auto inputs = std::make_unique<TrimByShapesInputs>(
      TrimByShapesInputs{factory, topData, thickness, bodyToTrim, shapesBody, topFaces, bottomFaces});
  return new QRVZLPTrimByShapesOperatorImpl(std::move(inputs));
}
