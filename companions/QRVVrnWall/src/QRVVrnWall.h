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
// The side that the part's default values propose, the last one chosen.
inline constexpr int QRVWallDefaultSide = 0;

class QRV_EXPORT QRVVrnWallFactory : public QRVZLP_ForAllFactory {
 public:
  // A new wall on the sketch, with both its view extensions, created in the folded view and inserted
  // behind the part's current feature; null when the part has no sheet-metal parameters yet.
  QRVISpecObject_var CreateWall(const QRVIContainer_var& container, const QRVISpecObject_var& profile,
                                int side = QRVWallAlongNormal);

  // The wall's start-up with its extensions, storages, master view and a new configuration.
  virtual QRVISpecObject_var Instanciate(const QRVIContainer_var& container);
  // The side from the part's default values, along the normal when none was ever chosen.
  virtual void ApplyDefaultValues(const QRVISpecObject_var& wall);
  // The profile, and the side unless it is the default one; the side is remembered for the next wall.
  virtual void SetAllAttribute(const QRVISpecObject_var& wall, const QRVISpecObject_var& profile, int side);
  virtual void ValuateAllAttributes(const QRVISpecObject_var& wall, const QRVISpecObject_var& profile,
                                    int side);
};
