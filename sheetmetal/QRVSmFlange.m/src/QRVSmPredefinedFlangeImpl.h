// The predefined flange: a flange, hem or tear drop whose profile the feature draws itself from its
// length, radius, angle and type codes, optionally against a plane support. It is the swept flange with
// six operations changed, and holds no state: every value lives in the feature's attributes.
#pragma once

#include "QRVISmPredefinedFlange.h"
#include "QRVMathPlane.h"
#include "QRVMathVector.h"
#include "QRVSmFlangeImpl.h"

class QRVISketch;
class QRVPlane;

class QRVSmPredefinedFlangeImpl : public QRVSmFlangeImpl, public virtual QRVISmPredefinedFlange {
  QRV_CLASS(QRVSmPredefinedFlangeImpl, QRVSmFlangeImpl)
 public:
  // The six operations of the flange that a predefined flange answers its own way.
  HRESULT GetKFactor(double& kFactor) override;
  HRESULT SetProfile(const QRVISpecObject_var& profile) override;
  HRESULT GetProfileStartVertex(QRVVertex*& vertex) override;
  HRESULT GetProfileStartDirection(QRVVertex*& vertex, bool& startsAtFirstExtremity,
                                   QRVMathVector& direction) override;
  HRESULT CheckProfile(int& diagnostic) override;
  HRESULT GetOrientation(int& orientation) override;

  HRESULT GetLengthParm(QRVISpecObject_var& parameter) override;
  HRESULT GetLength(double& length) override;
  HRESULT GetAngleParm(QRVISpecObject_var& parameter) override;
  HRESULT GetRelativeAngleParm(QRVISpecObject_var& parameter) override;
  HRESULT GetAngle(double& angle) override;
  HRESULT GetRadiusParm(QRVISpecObject_var& parameter) override;
  HRESULT GetRadius(double& radius) override;
  HRESULT GetBendLength(double& length) override;
  HRESULT SetLengthParm(const QRVISpecObject_var& parameter) override;
  HRESULT SetLength(double length) override;
  HRESULT SetAngleParm(const QRVISpecObject_var& parameter) override;
  HRESULT SetAngle(double angle) override;
  HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) override;
  HRESULT SetRadius(double radius) override;
  HRESULT CreatePredefinedProfile(QRVISpecObject_var& sketch, int& edgeCode, int& lengthCode) override;
  HRESULT UpdatePredefinedProfile(int& edgeCode, int& lengthCode) override;
  HRESULT IsProfileCollapsed(int& collapsed) override;
  HRESULT GetAngleType(int& type) override;
  HRESULT GetLengthType(int& type) override;
  HRESULT SetAngleType(int type) override;
  HRESULT SetLengthType(int type) override;
  HRESULT UpdateLengthFormula(int lengthType, int angleType) override;
  HRESULT UpdateAngleFormula(int angleType) override;
  HRESULT GetLegLength(double& length) override;
  HRESULT GetOpeningAngle(double& angle) override;
  HRESULT GetThicknessParm(QRVISpecObject_var& parameter) override;
  HRESULT GetTrimType(int& type) override;
  HRESULT SetTrimType(int type) override;
  HRESULT SetOrientation(int orientation) override;
  HRESULT GetSupportType(int& type) override;
  HRESULT SetSupportType(int type) override;
  HRESULT GetPlaneSupport(QRVISpecObject_var& support) override;
  HRESULT SetPlaneSupport(const QRVISpecObject_var& support) override;
  HRESULT FitAngleToPlaneSupport() override;
  HRESULT CheckPlaneSupport(const QRVISpecObject_var& guide, const QRVISpecObject_var& support,
                            int& code) override;
  HRESULT GetPlaneSupportPosition(double& offset, double& angle) override;
  HRESULT CheckAngle() override;

 private:
  // The type, and whether a flange (type 2) has a plane support: the case in which angles are measured
  // from the plane instead of the edge.
  int Type();
  bool HasPlaneSupport();
  bool IsFlangeOnPlane() { return Type() == QRVSmNumFlange && HasPlaneSupport(); }
  double Thickness();
  // The angle through which the bend turns, by type, for its developed length.
  double BendAngle();

  // The plane of a plane support: the support itself, or the first face of its result; null without a
  // plane.
  HRESULT GetSupportPlane(const QRVISpecObject_var& support, QRVMathPlane& plane, bool& planar);
  HRESULT GetEdgeExtremities(const QRVISpecObject_var& guide, QRVMathPoint& first, QRVMathPoint& last);
  // Along the guide: A leaves the sheet through the skin face beside it, B through its side face.
  HRESULT GetGuideSideDirections(const QRVISpecObject_var& guide, QRVListPtrQRVCell& skinFaces,
                                 QRVMathVector& a, QRVListPtrQRVCell& edgeFaces, QRVMathVector& b);
  void ResetAngleRange();

  // The profile's placement: the guide edge (code 12 when trim types 1 and 2 find no planar one), the
  // frame of the plane through it, and that frame moved by the trim type and the orientation.
  HRESULT FindGuideEdge(QRVEdge_var& edge, int& edgeCode);
  HRESULT FindPlanarGuideEdge(QRVEdge_var& edge, int& edgeCode);
  void SketchFrame(const QRVEdge_var& edge, QRVMathPoint& origin, QRVMathVector& h, QRVMathVector& v);
  void PlaceSketchAxis(QRVMathPoint& origin, const QRVMathVector& h, QRVMathVector& v);
  void DrawProfile(QRVISketch* sketch);
  void RemoveFormulas(const char* name);
  QRVBaseUnknown_var CreateFormula(const char* name, QRVBaseUnknown* output,
                                   const QRVListValQRVBaseUnknown_var& inputs, const char* body);
  // The relative angle parameter valued for the formulas: in radians, pi - A for angle type 0, A else.
  QRVBaseUnknown_var ValuedRelativeAngle(int angleType);
};
