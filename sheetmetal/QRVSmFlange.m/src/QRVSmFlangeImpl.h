// The swept flange's interface, bound to "QRVSm_Flange", and the base of the predefined flange's. It
// keeps nothing between calls: every operation reaches the flange as the feature it extends, and finds
// its state in the feature's attributes and the part's geometry.
//
// The geometric operations work on the sheet the flange is built on, the input of its folded view: the
// guide edges belong to it, and they are needed before the flange's first build.
#pragma once

#include "QRVISmFlange.h"
#include "QRVNaming.h"
#include "QRVSmOwnedBody.h"
#include "QRVSoftwareConfiguration.h"

class QRVISpecAttrAccess;
using QRVISpecAttrAccess_var = QRVHandle<QRVISpecAttrAccess>;

// A body that a flange query makes for itself, removed when the query ends; its cells are the part's.
inline QRVSmOwnedBody QRVSmFlangeTemporaryBody(const QRVGeoFactory_var& factory, QRVBody* body) {
  return factory && body ? QRVSmOwnedBody(*factory, body, QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

class QRV_EXPORT QRVSmFlangeImpl : public virtual QRVISmFlange {
  QRV_CLASS(QRVSmFlangeImpl, QRVBaseUnknown)
 public:
  HRESULT GetThickness(double& thickness) override;
  HRESULT GetKFactor(double& kFactor) override;
  HRESULT GetType(int& type) override;
  HRESULT GetProfile(QRVISpecObject_var& profile) override;
  HRESULT BuildGuideBody(QRVBody_var& body) override;
  HRESULT GetGuides(QRVListValQRVISpecObject_var& guides) override;
  HRESULT GetLimit1Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) override;
  HRESULT GetLimit1(QRVISpecObject_var& limit) override;
  HRESULT GetLimit2Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) override;
  HRESULT GetLimit2(QRVISpecObject_var& limit) override;
  HRESULT GetTopBottomInformation(int& information) override;
  HRESULT SetProfile(const QRVISpecObject_var& profile) override;
  HRESULT AddGuide(const QRVISpecObject_var& guide) override;
  HRESULT SetLimit1(const QRVISpecObject_var& limit) override;
  HRESULT SetLimit2(const QRVISpecObject_var& limit) override;
  HRESULT SetType(int type) override;
  HRESULT SetTopBottomInformation(int information) override;
  HRESULT ComputeStartGeometry(QRVMathPoint& point, QRVMathVector& profileDirection,
                               bool& startsAtFirstExtremity, QRVMathVector& supportNormal,
                               QRVFace_var& supportFace, QRVEdge_var& guideEdge, int& diagnostic,
                               int& faceTypeDiagnostic) override;
  HRESULT GetProfileStartVertex(QRVVertex*& vertex) override;
  HRESULT GetProfileStartDirection(QRVVertex*& vertex, bool& startsAtFirstExtremity,
                                   QRVMathVector& direction) override;
  HRESULT CheckProfile(int& diagnostic) override;
  HRESULT CheckGuideContinuity(bool rejectClosed, int& diagnostic) override;
  HRESULT CheckGuideOnSheetBorder(const QRVISpecObject_var& selection) override;
  HRESULT PlaceholderOperation() override;
  HRESULT RemoveGuide(const QRVISpecObject_var& guide) override;
  HRESULT ToggleGuide(const QRVISpecObject_var& guide, bool* removed) override;
  HRESULT RelimitGuide(const QRVGeoFactory_var& factory, QRVTopData* topData, const QRVBody_var& guideBody,
                       QRVBody_var& result, QRVBody_var& limit1Body, QRVBody_var& limit2Body) override;
  HRESULT PropagateGuides(const QRVListValQRVISpecObject_var& guides,
                          QRVListValQRVISpecObject_var& propagated) override;
  HRESULT CheckLimits(int& diagnostic) override;
  HRESULT CreateProfileSketch(QRVISpecObject_var& sketch) override;
  HRESULT CheckInputs(QRVMfErrUpdate* error) override;
  HRESULT GetOrientation(int& orientation) override;
  HRESULT GetLimitBody(const QRVISpecObject_var& limit, QRVBody_var& body, int intersectWithGuide,
                       QRVTopData* topData) override;

  // Grows the chain from the start edge in both directions along edges of the body that continue it in
  // tangency (within half a degree) and bound fewer than two top or bottom faces; the start edge itself
  // is never put in. A feature types the faces; without one every face is untyped.
  HRESULT PropagateTangentEdges(const QRVGeoFactory_var& factory, const QRVEdge_var& startEdge,
                                const QRVBody_var& body, const QRVISpecObject_var& feature,
                                QRVListPtrQRVCell& chain);

 protected:
  // The flange feature, null when the extension extends none.
  QRVISpecObject_var Feature() const;
  QRVISpecAttrAccess_var Access() const;
  // The geometry factory of the flange's part, in which every body made here is created.
  QRVGeoFactory_var Factory() const;
  // The factory's length resolution: points closer are the same point.
  double Resolution() const;
  QRVSoftwareConfiguration_var Configuration() const;
  // The sheet the flange is built on, in the folded view; null before there is one.
  QRVBody_var FoldedBody() const;
  // The element whose result is that sheet: the previous sheet feature's folded result.
  QRVISpecObject_var FoldedInput() const;
  QRVBody_var ProfileBody();
  // A new body of the factory holding the cells of all guides; the caller removes it.
  QRVBody_var NewGuideBody();
  // The cells of all guide selections, guide after guide; a guide that cannot give its cells gives none.
  QRVListPtrQRVCell GuideCells();
  // The sheet-metal level of the flange's configuration; 1 when the flange keeps none.
  short SoftwareLevel() const;
  // Whether the profile sketch's plane is the plane normal to some guide edge at the start point, or
  // holds the profile's line where it meets that plane. A profile that is no planar sketch is not tested.
  bool ProfileInGuideNormalPlane(const QRVMathPoint& start, const QRVListPtrQRVCell& profileEdges);
};
