// The flange interfaces: a wall added along guide edges of the sheet by a profile swept along them,
// optionally between two limits. The swept flange answers `QRVISmFlange`; the predefined flange (a
// flange, hem or tear drop whose profile the feature generates) answers it too, and `QRVISmPredefinedFlange`
// besides. The operations they share live in one virtual base of both, so that an override serves both.
//
// Every operation returns a status: S_OK on success, E_FAIL when the implementation extends no feature
// or the operation fails. Geometric queries and checks work in the folded view, on the sheet the flange
// is built on. A raw vertex pointer handed out belongs to the body that holds it.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRVMfErrUpdate;
struct QRVTopData;
class QRVVertex;

// Flange type, the attribute "Flange_Type".
enum QRVSmFlangeType : int {
  QRVSmFlangeTypeUnset = -1,
  QRVSmUserFlange = 1,
  QRVSmNumFlange = 2,
  QRVSmHemFlange = 3,
  QRVSmTearDropFlange = 4,
};

// Findings of the input checks, written through their diagnostic argument; 0 means none.
enum QRVSmFlangeDiagnostic : int {
  QRVSmFlangeNoFinding = 0,
  QRVSmFlangeGuideDiscontinuous = 3,
  QRVSmFlangeProfileOffGuide = 4,
  QRVSmFlangeProfileNotTangentContinuous = 5,
  QRVSmFlangeProfileNotTangentToSupport = 6,
  QRVSmFlangeProfileIntoSheet = 7,
  QRVSmFlangeGuideClosed = 8,
  QRVSmFlangeLimitNotAPoint = 9,
  QRVSmFlangeLimitOffGuide = 10,
  QRVSmFlangeLimitsCoincide = 11,
  QRVSmFlangeProfileStartNotUnique = 12,
  QRVSmFlangeSupportFaceTypeDiffers = 13,
  QRVSmFlangeProfileNotPerpendicular = 14,
  QRVSmFlangeProfileSeveralDomains = 15,
};

// The operations common to every flange, in their order.
class QRV_EXPORT QRVISmFlangeCommon : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFlangeCommon, QRVBaseUnknown)
 public:
  // The thickness of the sheet-metal parameters of the flange's part.
  virtual HRESULT GetThickness(double& thickness) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  // "Flange_Type", -1 when unset.
  virtual HRESULT GetType(int& type) = 0;
  // Null first, then "Flange_Profile" when it has a value.
  virtual HRESULT GetProfile(QRVISpecObject_var& profile) = 0;
  // Fills a body that the caller created with the cells of all guides.
  virtual HRESULT BuildGuideBody(QRVBody_var& body) = 0;
  // Appends the guides in their order.
  virtual HRESULT GetGuides(QRVListValQRVISpecObject_var& guides) = 0;
  virtual HRESULT GetLimit1Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) = 0;
  virtual HRESULT GetLimit1(QRVISpecObject_var& limit) = 0;
  virtual HRESULT GetLimit2Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) = 0;
  virtual HRESULT GetLimit2(QRVISpecObject_var& limit) = 0;
  // "Flange_TopBottomInformation", -1 when unset.
  virtual HRESULT GetTopBottomInformation(int& information) = 0;
  virtual HRESULT SetProfile(const QRVISpecObject_var& profile) = 0;
  // Appends a guide; a null guide unsets the whole guide list.
  virtual HRESULT AddGuide(const QRVISpecObject_var& guide) = 0;
  // Null unsets the limit.
  virtual HRESULT SetLimit1(const QRVISpecObject_var& limit) = 0;
  virtual HRESULT SetLimit2(const QRVISpecObject_var& limit) = 0;
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT SetTopBottomInformation(int information) = 0;
  // The start frame of the sweep: the point where the profile meets the guide, the profile's direction
  // leaving it, whether the profile starts there with its first extremity, the normal of the support face
  // there, the support face and the guide edge. The diagnostics tell a profile that misses the guide (4)
  // or meets it in no or several vertices (12), and a support face of the other skin (13).
  virtual HRESULT ComputeStartGeometry(QRVMathPoint& point, QRVMathVector& profileDirection,
                                       bool& startsAtFirstExtremity, QRVMathVector& supportNormal,
                                       QRVFace_var& supportFace, QRVEdge_var& guideEdge, int& diagnostic,
                                       int& faceTypeDiagnostic) = 0;
  // The profile extremity that lies on the guide.
  virtual HRESULT GetProfileStartVertex(QRVVertex*& vertex) = 0;
  // The profile's unit tangent leaving that vertex, into the profile.
  virtual HRESULT GetProfileStartDirection(QRVVertex*& vertex, bool& startsAtFirstExtremity,
                                           QRVMathVector& direction) = 0;
  virtual HRESULT CheckProfile(int& diagnostic) = 0;
  virtual HRESULT CheckGuideContinuity(bool rejectClosed, int& diagnostic) = 0;
  // S_OK when the selected edge borders exactly one top or bottom face of the sheet, S_FALSE when not,
  // E_FAIL for an element that is no B-rep selection.
  virtual HRESULT CheckGuideOnSheetBorder(const QRVISpecObject_var& selection) = 0;
  virtual HRESULT PlaceholderOperation() = 0;
  virtual HRESULT RemoveGuide(const QRVISpecObject_var& guide) = 0;
  // Removes the stored guide that designates the same element, else adds the guide.
  virtual HRESULT ToggleGuide(const QRVISpecObject_var& guide, bool* removed) = 0;
  // The guide wire cut between the points where the limits meet it; limit bodies left null are read
  // from the limits.
  virtual HRESULT RelimitGuide(const QRVGeoFactory_var& factory, QRVTopData* topData,
                               const QRVBody_var& guideBody, QRVBody_var& result, QRVBody_var& limit1Body,
                               QRVBody_var& limit2Body) = 0;
  // Appends the border edges that continue the first guide tangentially, as new selections.
  virtual HRESULT PropagateGuides(const QRVListValQRVISpecObject_var& guides,
                                  QRVListValQRVISpecObject_var& propagated) = 0;
  virtual HRESULT CheckLimits(int& diagnostic) = 0;
  // A new sketch on the plane normal to the first guide edge at its middle, made the profile.
  virtual HRESULT CreateProfileSketch(QRVISpecObject_var& sketch) = 0;
  // Marks the guides and limits that no longer resolve as sick features of the error.
  virtual HRESULT CheckInputs(QRVMfErrUpdate* error) = 0;
  virtual HRESULT GetOrientation(int& orientation) = 0;
};
QRV_HANDLE(QRVISmFlangeCommon);

class QRV_EXPORT QRVISmFlange : public virtual QRVISmFlangeCommon {
  QRV_INTERFACE(QRVISmFlange, QRVISmFlangeCommon)
 public:
  // The body of a limit: its own body, or for a planar limit asked with intersectWithGuide 1 the points
  // where the guide crosses it. A null top data makes one from the flange's configuration.
  virtual HRESULT GetLimitBody(const QRVISpecObject_var& limit, QRVBody_var& body, int intersectWithGuide,
                               QRVTopData* topData) = 0;
  // How far the sweep prolongs the guide past its start and past its end, straight along its tangent, as a
  // wall reaches past its corner. A flange ends where its guide does.
  virtual HRESULT GetGuideProlongations(double& atStart, double& atEnd) {
    atStart = atEnd = 0;
    return S_OK;
  }
};
QRV_HANDLE(QRVISmFlange);
