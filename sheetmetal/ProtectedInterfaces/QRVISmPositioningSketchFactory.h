// Positioning sketches: a sketch on a bottom or top face of the sheet whose origin is the placement point
// of a feature, tied to the references picked for it so that the placement follows the part. Made on the
// feature container of a part. Positions are model coordinates in millimetres.
//
// The support is a face selection on a sheet-metal result; a planar support is released once the sketch
// lies on it. On a face that is not planar the sketch lies on a plane tangent to it, answered in `plane`.
#pragma once

#include "QRVISketch.h"

class QRV_EXPORT QRVISmPositioningSketchFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmPositioningSketchFactory, QRVBaseUnknown)
 public:
  // Origin at the position, tied to one or two references (edges, curves or points).
  virtual HRESULT CreatePositioningSketch(const double position[3], const QRVISpecObject_var& reference1,
                                          const QRVISpecObject_var& reference2, QRVISpecObject_var& support,
                                          QRVISpecObject_var& plane, QRVISketch_var& sketch) = 0;
  // Origin at the projection of a point feature on the support, coincident with the point.
  virtual HRESULT CreateSketchOnPoint(const QRVISpecObject_var& point, QRVISpecObject_var& support,
                                      QRVISpecObject_var& plane, QRVISketch_var& sketch) = 0;
  // Origin at the position, or at the centre of a planar face bounded by two circles.
  virtual HRESULT CreateSketchAtPosition(const double position[3], QRVISpecObject_var& support,
                                         QRVISpecObject_var& plane, QRVISketch_var& sketch) = 0;
  // A plane feature tangent to a support that is not planar, at the projection of the position.
  virtual HRESULT CreateTangentPlane(const double position[3], const QRVISpecObject_var& support,
                                     QRVISpecObject_var& plane) = 0;
};
QRV_HANDLE(QRVISmPositioningSketchFactory);
