// The pieces that the flat build of a flange uses to offset its profile on the plane of its sketch: a skin
// face on that plane for the time of one step, the law of a constant distance, and the parallel of the
// profile on the skin.
#pragma once

#include "QRVBody.h"

class QRVDistanceTool;
class QRVGeoFactory;
class QRVLaw;
class QRVPlane;
class QRVSoftwareConfiguration;
struct QRVTopData;

// A face on the whole of a plane, removed from the factory when the holder goes.
class QRVSmFlangePlaneSkin {
 public:
  // Empty when the face cannot be made; the failure leaves no error pending.
  QRVSmFlangePlaneSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVPlane* plane);
  QRVSmFlangePlaneSkin(const QRVSmFlangePlaneSkin&) = delete;
  QRVSmFlangePlaneSkin& operator=(const QRVSmFlangePlaneSkin&) = delete;
  ~QRVSmFlangePlaneSkin();

  QRVBody* Get() const { return _body.Get(); }
  explicit operator bool() const { return bool(_body); }

 private:
  QRVGeoFactory* _factory;
  QRVBody_var _body;
};

// The piecewise-constant law of the distance over the whole parameter range.
QRVLaw* QRVSmFlangeDistanceLaw(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                               double distance);

// The parallel of the profile on the support at the tool's distance. The tool's law, when given, is
// removed from the factory once the parallel has run or failed.
QRVBody_var QRVSmFlangeParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile,
                                QRVBody* support, QRVDistanceTool* tool, QRVLaw* law);
