// Stateless services of the corner and chamfer builders; an object is made on the stack for each use.
#pragma once

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"

struct QRVTopData;

class QRV_EXPORT QRVSmCornerChamferTools {
 public:
  virtual ~QRVSmCornerChamferTools() = default;

  // Whether the simplified trim around a corner is switched off, by the named sheet-metal switch or by
  // the environment variable of the same name (read once per process).
  static bool IsSimplifyCornerDisabled();

  // Removes the body from the factory and forgets it. With report set and a journal on the top data, the
  // body's border cells and then its cells of highest dimension are reported deleted.
  HRESULT RemoveBodyAndReportDeletion(QRVGeoFactory_var& factory, QRVTopData& topData, unsigned char report,
                                      QRVBody_var& body);
};

// The name of the switch that keeps the trim by thickness around a corner exact.
inline constexpr const char* QRVSmNoSimplifyCornerSwitch = "QRVZLP_NO_SIMPLIFY_CORNER";
