/*
 * Runs topological operators and bounds the life of what they need. The skin holder lends its body
 * as the support of a parallel, so it and its factory have to live until that call is over. The
 * law is made by one function and removed by another: after QRVSmFlangeParallel the caller's law
 * pointer is dead.
 */
#include "QRVSmFlangeOffsets.h"

#include <memory>

#include "QRVError.h"
#include "QRVLaw.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"

namespace {
constexpr const char* Source = "QRVSmFlangeOffsets";
}  // namespace

QRVSmFlangePlaneSkin::QRVSmFlangePlaneSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVPlane* plane)
    : _factory(factory) {
  QRVSurLimits limits;
  plane->GetLimits(limits);
  const HRESULT made = QRVProtect(
      [&] {
        std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, topData, plane, &limits));
        skin->Run();
        _body = QRVBody_var(skin->GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(made)) QRVError::TakePendingError();
}

QRVSmFlangePlaneSkin::~QRVSmFlangePlaneSkin() {
  if (_body) _factory->Remove(_body.Get());
}

QRVLaw* QRVSmFlangeDistanceLaw(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                               double distance) {
  // Two bounds enclose one interval, so one value is enough: a distance of 5 gives 5 at every
  // parameter.
  const double parameters[2] = {-QRVMathInfinite, QRVMathInfinite};
  return QRVLawUtilities(factory, configuration).CreatePiecewiseConstantLaw(2, parameters, &distance);
}

QRVBody_var QRVSmFlangeParallel(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile,
                                QRVBody* support, QRVDistanceTool* tool, QRVLaw* law) {
  std::unique_ptr<QRVTopParallel> parallel(QRVCreateTopParallel(factory, topData, profile, support, tool));
  QRVBody_var offset;
  try {
    parallel->Run();
    offset = QRVBody_var(parallel->GetResult());
  } catch (...) {
    // The throw skips the removal below, so the law has to go here first.
    if (law) factory->Remove(law);
    throw;
  }
  if (law) factory->Remove(law);
  return offset;
}
