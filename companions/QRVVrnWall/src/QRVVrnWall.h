// The base wall: the first sheet of a part, a planar profile thickened by the part's thickness. Its
// profile is one closed contour, with any closed contours inside it as holes.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVZLP_ForAllFactory.h"

inline constexpr const char* QRVVrnWallType = "QRVVrn_Wall";
// The material lies along the sketch's normal (+1) or against it (-1).
inline constexpr int QRVWallAlongNormal = 1;
inline constexpr int QRVWallAgainstNormal = -1;

class QRV_EXPORT QRVVrnWallFactory : public QRVZLP_ForAllFactory {
 public:
  // A new wall on the sketch, with both its view extensions, inserted at the end of the part's current
  // body; null when the part has no sheet-metal parameters yet.
  QRVISpecObject_var CreateWall(const QRVIContainer_var& container, const QRVISpecObject_var& profile,
                                int side = QRVWallAlongNormal);
};
