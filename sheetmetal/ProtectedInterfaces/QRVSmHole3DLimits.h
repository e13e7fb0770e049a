// How a 3D hole drives its operator from the part-design hole: the thread data that the operator checks,
// the start limit (the bottom of the hole) and the end limit (the support) in topological terms, the run
// itself with the conversion of its failures into the hole's errors, and the depth written back into the
// part-design hole's depth parameter.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeometry.h"
#include "QRVICkeParm.h"
#include "QRVIPrtHole.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVTopLimits.h"

class QRVGeoFactory;
class QRVKBWJournalList;
class QRVSoftwareConfiguration;

// The thread data as the operator's checks read it.
struct QRVSmHole3DThreadInformation {
  int indicator = 0;
  QRVICkeParm_var parameter;
  double firstLength = 0;
  double secondLength = 0;
  bool limitFlag = false;
  QRVIHoleLimit_var holeLimit;
  double holeLimitValue = 0;
  double limitLength = 0;
};

// The bottom of the hole.
struct QRVSmHole3DStartLimit {
  QRVTopLimitType type = QrvLimOffsetFromProfile;
  // The type that decides how the depth parameter is written; 0 never writes it.
  QRVTopLimitType depthType = QrvLimOffsetFromProfile;
  double offset = 0;
  QRVTopPropagationType propagation = QrvPropagSingle;
  QRVGeometry_var geometry;
  QRVListPtrQRVCell cells;
  QRVIPrtLimit_var limit;
  int holeKind = 0;
  // A non-zero offset was read from the limit.
  bool offsetFlag = false;
  // The part-design hole measured the offset of a limit by element.
  bool computed = false;
};

// The support end of the hole.
struct QRVSmHole3DEndLimit {
  QRVTopLimitType type = QrvLimOffsetFromProfile;
  QRVTopPropagationType propagation = QrvPropagSingle;
  QRVGeometry_var geometry;
  QRVBody_var body;
};

// What one operator run needs besides the hole.
struct QRVSmHole3DRunContext {
  QRVGeoFactory* factory = nullptr;
  QRVSoftwareConfiguration* configuration = nullptr;
  // The preview flag of the build: the operator only measures the depth.
  bool preview = false;
  // The sheet thickness, which bounds the projection of the origin.
  double thickness = 0;
  // The hole is placed without deformation in the other view: its shape must be one piece.
  bool noDeformation = false;
};

class QRV_EXPORT QRVSmHole3DLimits {
 public:
  // The topological type of a part-design limit mode.
  static QRVTopLimitType TopologicalType(int limitMode);

  static void GetThreadInformation(const QRVISpecObject_var& hole, QRVSmHole3DThreadInformation& thread);
  static void StartLimitTreatment(const QRVISpecObject_var& hole, QRVSmHole3DStartLimit& start);
  // Completes the end limit read from the hole for its part-design limit mode. The profile input error
  // "PrtProfileInp1" when the support of the positioning sketch cannot be resolved, else S_OK.
  static HRESULT EndLimitTreatment(const QRVISpecObject_var& hole, QRVBody* input, int limitMode,
                                   QRVBaseUnknown_var& limitingFeature, QRVSmHole3DEndLimit& end);
  // Writes the computed depth into the limit's depth parameter when the limit is not an offset.
  static void DepthTreatment(const QRVISpecObject_var& hole, const QRVSmHole3DRunContext& context,
                             int threadIndicator, double depth, const QRVSmHole3DStartLimit& start);

  // The cutting shape of the hole on the input body: reads the thread data and the limits, runs the
  // operator, writes the depth back and restores the hole's defaults. The journal is replaced by the
  // run's. On failure the code carries the hole's error and the cutting shape is null; E_FAIL when the
  // operator cannot be made or gives no shape.
  static HRESULT BuildOperatorForShape(const QRVISpecObject_var& hole, const QRVSmHole3DRunContext& context,
                                       QRVBody_var& input, QRVBody_var& profile, const QRVMathPoint& origin,
                                       const QRVMathDirection& direction, QRVBody_var& cuttingShape,
                                       std::unique_ptr<QRVKBWJournalList>& journal);

  // The depth valuations, in model units, as stored.
  static void ValuateDepthParm(const QRVICkeParm_var& parameter, double value);
  static void ValuateDepthParmForPreview(const QRVISpecObject_var& hole, double depth,
                                         const QRVICkeParm_var& parameter, double resolution);
  static void ValuateDepthParmFromBoundingBox(double depth, const QRVICkeParm_var& parameter,
                                              double resolution);
  static void SetDefaultValues(const QRVISpecObject_var& hole);
};
