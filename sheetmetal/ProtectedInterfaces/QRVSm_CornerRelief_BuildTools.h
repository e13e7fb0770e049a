// The steps that both view builds of a corner relief run on one build record: read the feature,
// extract the skin, make the relief shape on it (projected, or mapped from the flat pattern), cut the
// sheet through its thickness, and report the shape and the result. Also the geometry of a predefined
// relief: its automatic centre where the bend axes of its supports cross, its circle, the profile body
// and the flat relief shape of a corner relief.
//
// Every failure that a step calls an error makes a QRVBendoraInternalError with the key and catalogue
// held here (set by ReadFeature, empty before) and answers its code; E_FAIL makes no error.
#pragma once

#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVPoint.h"
#include "QRVSm_CornerRelief_BuildData.h"
#include "QRVString.h"

class QRVCurve;
class QRVPlane;
class QRVISmReliefProfile_Predefined;

class QRV_EXPORT QRVSm_CornerRelief_BuildTools {
 public:
  QRVSm_CornerRelief_BuildTools();
  QRVSm_CornerRelief_BuildTools(const QRVSm_CornerRelief_BuildTools&) = delete;
  QRVSm_CornerRelief_BuildTools& operator=(const QRVSm_CornerRelief_BuildTools&) = delete;
  virtual ~QRVSm_CornerRelief_BuildTools();

  // The steps of a view build.
  HRESULT ReadFeature(QRVSm_CornerRelief_BuildData& data, const QRVBaseUnknown_var& spec);
  HRESULT ExtractSkin(QRVSm_CornerRelief_BuildData& data);
  HRESULT BuildReliefShape(QRVSm_CornerRelief_BuildData& data);
  HRESULT MapReliefShape(QRVSm_CornerRelief_BuildData& data);
  HRESULT CutSheet(QRVSm_CornerRelief_BuildData& data);
  // Turns side to -1 when the middle of the contour looks away from its centre.
  HRESULT ComputeSplitSide(QRVSm_CornerRelief_BuildData& data, int& side);
  HRESULT ReportShape(QRVSm_CornerRelief_BuildData& data);
  HRESULT ReportResult(QRVSm_CornerRelief_BuildData& data);

  // The relief shape of a corner relief in the flat pattern, outside any build.
  HRESULT ComputeFlatReliefShape(const QRVISpecObject_var& feature, QRVBody_var& shape);
  // The body of the record's profile: a predefined circle, or the body of a user profile.
  HRESULT ComputeProfileBody(QRVSm_CornerRelief_BuildData& data);
  // Where the bend axes of the profile's two supports cross, as a new point of the factory.
  HRESULT ComputeAutomaticCenter(QRVSm_CornerRelief_BuildData& data, QRVISmReliefProfile_Predefined* profile,
                                 QRVBody* planeBody, QRVTopData* topData, QRVPoint_var& center);
  // From sheet-metal level 128: each support's axis, halfway between two of its characteristic curves.
  HRESULT ComputeSupportAxesFromCurves(QRVSm_CornerRelief_BuildData& data, const QRVISpecObject_var& support1,
                                       const QRVISpecObject_var& support2, QRVBody_var& axis1,
                                       QRVBody_var& axis2);
  // The curve parallel to A in the plane, halfway to B.
  HRESULT ComputeMiddleLine(QRVSm_CornerRelief_BuildData& data, QRVBody* curveA, QRVBody* curveB,
                            QRVPlane* plane, QRVBody_var& line);
  // One single-domain wire body from each, the two domains closest to each other.
  HRESULT SelectClosestWires(QRVSm_CornerRelief_BuildData& data, QRVBody* bodyA, QRVBody* bodyB,
                             QRVBody_var& wireA, QRVBody_var& wireB);
  // A circle of the radius about the centre, on the plane body's shell.
  HRESULT CreateCircleProfile(QRVSm_CornerRelief_BuildData& data, QRVPoint* center, double radius,
                              QRVBody* planeBody, QRVTopData* topData, QRVBody_var& circle);

  const QRVString& GetMessageKey() const { return _messageKey; }
  const QRVString& GetCatalogue() const { return _catalogue; }

 private:
  // An internal error with the held key and catalogue, as a result code.
  HRESULT Failure(int line) const;

  QRVString _messageKey;
  QRVString _catalogue;
  // The name of the corner relief, which the errors' texts give.
  QRVUnicodeString _featureName;
};
