// A wrapper sees its object through the geometry behind it: an edge through its curve over its own
// range, a face through its surface over the box of its loops.
#include "QRVZLPGeometry.h"

#include "QRVCanonicalForm.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVPoint.h"
#include "QRVVertex.h"

namespace {
// The geometry behind an object: the 3D curve of an edge, the surface of a face, the point of a vertex.
QRVGeometry* GeometryOf(QRVGeometry* object) {
  if (const auto edge = dynamic_cast<QRVEdge*>(object))
    return edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
  if (const auto face = dynamic_cast<QRVFace*>(object)) return face->GetSurface();
  if (const auto vertex = dynamic_cast<QRVVertex*>(object)) return vertex->GetPoint();
  return nullptr;
}

// The curve behind the object with the range to recognise it over, or null.
QRVCurve* CurveOf(QRVGeometry* object, QRVCrvLimits& range) {
  if (const auto edge = dynamic_cast<QRVEdge*>(object)) {
    range = edge->GetParamRange();
    return edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
  }
  const auto curve = dynamic_cast<QRVCurve*>(object);
  if (curve) range = curve->GetLimits();
  return curve;
}

QRVSurface* SurfaceOf(QRVGeometry* object, QRVSurLimits& range) {
  if (const auto face = dynamic_cast<QRVFace*>(object)) {
    range = face->GetLimits();
    return face->GetSurface();
  }
  const auto surface = dynamic_cast<QRVSurface*>(object);
  if (surface) range = surface->GetLimits();
  return surface;
}

unsigned int CurveType(QRVGeometry* object) {
  QRVCrvLimits range;
  const QRVCurve* curve = CurveOf(object, range);
  return curve ? QRVCanonicalCurveType(*curve, range) : 0;
}
}  // namespace

QRVGeometry* QRVZLPGeometry::GetZirObject(unsigned int type) const {
  for (QRVGeometry* candidate : {_object, GeometryOf(_object)})
    if (candidate && candidate->IsATypeOf(type)) return candidate;
  return nullptr;
}

QRVGeometry* QRVZLPGeometry::ExtractCanonicalGeometry() const {
  if (QRVGeometry* point = GetZirObject(QRVTypeCode::Point)) return point;
  QRVCrvLimits curveRange;
  if (QRVCurve* curve = CurveOf(_object, curveRange)) return QRVCanonicalCurve(*curve, curveRange);
  QRVSurLimits surfaceRange;
  if (QRVSurface* surface = SurfaceOf(_object, surfaceRange))
    return QRVCanonicalSurface(*surface, surfaceRange);
  return nullptr;
}

HRESULT QRVZLPGeometry::GetLimits(QRVCrvLimits& limits) const {
  return CurveOf(_object, limits) ? S_OK : E_FAIL;
}

int QRVZLPGeometry::IsALine(int) const { return CurveType(_object) == QRVTypeCode::Line; }

int QRVZLPGeometry::IsACircle(int) const { return CurveType(_object) == QRVTypeCode::Circle; }
