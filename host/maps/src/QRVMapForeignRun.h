// Running a foreign map: one cell at a time, as a body of one domain, through the operator that the
// map's data makes. The images that its journal names are adopted and joined with the others.
#pragma once

#include <vector>

#include "QRVMapImages.h"
#include "QRVMapTransformation.h"

struct QRVMapOperatorState;

class QRVMapForeignRun {
 public:
  QRVMapForeignRun(QRVGeoFactory& factory, const QRVTopData& topData, const QRVMapOperatorState& state,
                   QRVMapImages& images)
      : _factory(factory), _topData(topData), _state(state), _images(images) {}

  // Throws the operator's error, or one of its own when the operator makes no image.
  std::vector<QRVCell*> Images(QRVCell& cell, QRVIMapForeign& map);

 private:
  QRVGeoFactory& _factory;
  const QRVTopData& _topData;
  const QRVMapOperatorState& _state;
  QRVMapImages& _images;
};
