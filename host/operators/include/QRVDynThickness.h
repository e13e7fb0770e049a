// The offset shell of a skin: every face moved along its oriented normal N by one distance, on the offset of
// its surface, with the same topology, order and orientation and new cells throughout. Each face and each
// free edge is reported as a modification of its source. Planes, cylinders and cones are offset exactly, and
// so are the lines and circles on them.
//
// This host offsets skins whose inner edges are smooth, as a sheet's are; a sharp inner edge would need its
// two faces trimmed or extended to meet, and is refused. An offset past the axis of a face is refused too.
#pragma once

#include "QRVDynOperator.h"

class QRV_EXPORT QRVDynThickness : public QRVDynOperator {
 public:
  QRVDynThickness(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin);
  // Along N; it may be 0 or negative.
  void SetOffset(double offset) { _offset = offset; }
  double GetOffset() const { return _offset; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _skin;
  double _offset = 0;
};

QRV_EXPORT QRVDynThickness* QRVCreateDynThickness(QRVGeoFactory* factory, const QRVTopData* topData,
                                                  QRVBody* skin);
