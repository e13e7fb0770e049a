// Geometric questions of the flange features: whether a wire is smooth, whether two parallel wires run
// the same way, the frame of the plane normal to a guide edge, and whether an edge is straight. The
// tool holds nothing: construct it, ask, discard it.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"

class QRVSoftwareConfiguration;
struct QRVTopData;

class QRV_EXPORT QRVSmFlangeTools {
 public:
  // True when the wire is continuous (in tangency) at every junction, or has none.
  bool CheckWireContinuity(QRVSoftwareConfiguration* configuration, const QRVGeoFactory_var& factory,
                           const QRVBody_var& wire) const;
  // True when the two wires run the same way; also when the question cannot be asked.
  bool CompareParallelWiresOrientation(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                       double tolerance, const QRVBody_var& first,
                                       const QRVBody_var& second) const;
  // At the origin (given, or the middle of the edge with atMiddle), the directions that leave the matter
  // of the body through its side face and through its top or bottom face along the edge.
  HRESULT CreatePerpendicularPlaneFromEdge(const QRVGeoFactory_var& factory,
                                           QRVSoftwareConfiguration* configuration, const QRVEdge_var& edge,
                                           const QRVBody_var& body, const QRVISpecObject_var& feature,
                                           double origin[3], double sideFaceDirection[3],
                                           double topBottomFaceDirection[3], bool atMiddle) const;
  bool IsALine(const QRVEdge_var& edge) const;
};
