// The public face of the trim-by-shapes operator, which rebuilds a thick sheet around shapes: the body to
// trim, a skin of shapes and, per support, one top and one bottom face of that skin (the same position in
// both lists). Made only by QRVCreateTrimByShapesOperator and deleted through the virtual destructor.
#pragma once

#include "QRVFace.h"
#include "QRVGeoFactory.h"

class QRVBody;

class QRV_EXPORT QRVZLPTrimByShapesOperator {
 public:
  virtual ~QRVZLPTrimByShapesOperator();

  virtual QRVBody* GetBodyToTrim() const = 0;
  virtual QRVBody* GetShapesBody() const = 0;
  // Empties both lists, then fills them with the top and the bottom faces.
  virtual void GetTopBottomFaces(QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces) const = 0;
  virtual void SetReportTransformation(const unsigned char& report) = 0;
  virtual unsigned char GetReportTransformation() const = 0;
  virtual void SetPreviewMode(const unsigned char& preview) = 0;
  virtual unsigned char GetPreviewMode() const = 0;
  // 1 on success, 0 on failure.
  virtual int Run() = 0;
  // The rebuilt sheet, in the factory; null before a successful run.
  virtual QRVBody* GetResult() const = 0;

 protected:
  QRVZLPTrimByShapesOperator() = default;
  QRVZLPTrimByShapesOperator(const QRVZLPTrimByShapesOperator&) = default;

 private:
  QRVZLPTrimByShapesOperator& operator=(const QRVZLPTrimByShapesOperator&) = delete;
  QRVZLPTrimByShapesOperator& operator=(QRVZLPTrimByShapesOperator*&) = delete;
};

QRV_EXPORT QRVZLPTrimByShapesOperator* QRVCreateTrimByShapesOperator(
    QRVGeoFactory* factory, const QRVTopData& topData, const double& thickness, QRVBody* bodyToTrim,
    QRVBody* shapesBody, const QRVListPtrQRVFace& topFaces, const QRVListPtrQRVFace& bottomFaces);
