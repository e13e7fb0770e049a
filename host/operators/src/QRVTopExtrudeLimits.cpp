// Limits up to geometry. A ray leaves each profile vertex along the direction of the limit (backwards for the
// start, forwards for the end) and meets the limit surface or the faces of the limit body. The end goes to
// the farthest of the rays' first (or, for the last face, last) hits, so that the whole profile has cleared
// the limit; the caller cuts off the excess. Rays that meet nothing do not count, and with no hit at all the
// limit runs to the model size.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GeomAPI_IntCS.hxx>
#include <Geom_Line.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <algorithm>
#include <gp_Lin.hxx>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"

namespace {

const QRVTolerance& Tolerance = QRVGetDefaultTolerance();

// The distances along the ray at which it meets the limit, beyond the resolution.
std::vector<double> Hits(const gp_Lin& ray, const QRVGeometry& limit) {
  std::vector<double> hits;
  const double resolution = Tolerance.GetResolution(), reach = Tolerance.GetModelSize();
  if (limit.IsATypeOf(QRVTypeCode::Surface)) {
    GeomAPI_IntCS intersection(new Geom_Line(ray), static_cast<const QRVSurface&>(limit).Kernel().surface);
    for (int i = 1; intersection.IsDone() && i <= intersection.NbPoints(); ++i) {
      double u, v, w;
      intersection.Parameters(i, u, v, w);
      if (w > resolution) hits.push_back(w);
    }
    return hits;
  }
  TopoDS_Shape shape;
  if (limit.IsATypeOf(QRVTypeCode::Body))
    shape = QRVKernelBridge::TwinOf(static_cast<const QRVBody&>(limit));
  else if (limit.IsATypeOf(QRVTypeCode::Cell))
    shape = QRVKernelBridge::TwinOf(static_cast<const QRVCell&>(limit));
  else
    QRV_OPERATOR_FAIL(BadArgument);
  IntCurvesFace_ShapeIntersector intersector;
  intersector.Load(shape, resolution);
  intersector.Perform(ray, resolution, reach);
  for (int i = 1; intersector.IsDone() && i <= intersector.NbPnt(); ++i)
    if (intersector.WParameter(i) > resolution) hits.push_back(intersector.WParameter(i));
  return hits;
}

}  // namespace

double QRVTopPrism::UpTo(int index) const {
  const Limit& limit = GetLimit(index);
  const QRVGeometry* target = limit.type == UpToGeometry && limit.geometry ? limit.geometry : limit.body;
  if (!target || !_profile) QRV_OPERATOR_FAIL(NullInput);
  const double towards = index == StartLimit ? -1 : 1;
  const QRVMathDirection d(towards * _direction);
  double reach = -1;
  for (QRVCell* cell : _profile->GetAllCells(0)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    const gp_Lin ray(ToKernel(p), ToKernelDir(d));
    const std::vector<double> hits = QRV_KERNEL(Hits(ray, *target));
    if (hits.empty()) continue;
    reach = std::max(reach, limit.type == UpToLast ? *std::max_element(hits.begin(), hits.end())
                                                   : *std::min_element(hits.begin(), hits.end()));
  }
  if (reach < 0) return towards * Tolerance.GetModelSize();
  return towards * (reach + limit.offset);
}
