// The bend fillets whose surface is canonical: a cylinder of one radius, or a cone between two radii.
//
// Before the fillet is built, the operator finds its contact with each support (a point and the normal
// towards the fillet on each, and the line where the tangent planes meet) by the kinds of the supports:
// planes, cylinders, ruled surfaces, or supports of mixed faces, rejecting what no canonical fillet joins.
// It then checks that a fillet axis can be laid on both supports. The axis of a cone tangent to two planes,
// the centres of its end circles and the segment of the axis over which the fillet is built come from the
// same construction.
#pragma once

#include "QRVSmFilletOperator.h"

class QRV_EXPORT QRVSmCanonicalFilletOperator : public QRVSmFilletOperator {
 public:
  QRVSmCanonicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second);
  QRVSmCanonicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                               const QRVDynSegmentationMode& firstMode,
                               const QRVDynSegmentationMode& secondMode);
  ~QRVSmCanonicalFilletOperator() override;

  // The line where the planes tangent to both supports at the contacts meet.
  HRESULT GetSupportsIntersection(QRVMathLine& line) const;
  // The axis was laid on the second support rather than on the first.
  unsigned char IsProjectedOnSecondSupport() const { return _projectedOnSecondSupport; }

  int CheckOutput(QRVKBWOutput& output) override;
  HRESULT GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                           QRVMathVector& N2) const override;
  HRESULT ComputeExtremum(QRVMathDirection& N1, QRVMathDirection& N2, QRVMathPoint& a, QRVMathPoint& b,
                          QRVMathPoint& c, QRVMathPoint& d) const override;

  virtual HRESULT GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                   QRVMathLine* line) const = 0;
  // 0 when every face is of the operator's kind of surface, 2 otherwise.
  virtual int CheckFilletSurface(QRVKBWOutput& output, QRVListPtrQRVCell& faces) = 0;
  // The code used when a candidate axis cannot be laid on a support.
  virtual HRESULT CreateErrorFilletNoProjection() const = 0;

 protected:
  // CheckFilletSurface for one kind of surface, named in the output beside each face of another kind.
  static int CheckFacesOn(QRVKBWOutput& output, const QRVListPtrQRVCell& faces,
                          bool (*isOfKind)(const QRVSurface* surface), const char* kind);

  // ---- Support normals by support kind.
  HRESULT GetNormalFromSupports(const double& radius, QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                QRVMathVector& N2, QRVMathLine* line) const;
  HRESULT GetNormalFromSupports(QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1,
                                QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                QRVMathLine* line) const;
  HRESULT GetNormalFromPlanarSupports(QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1,
                                      QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                      QRVMathLine* line) const;
  HRESULT GetNormalFromPlanarCylinderSupports(QRVBody* s1, QRVBody* s2, const double& radius,
                                              QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                              QRVMathVector& N2, QRVMathLine* line) const;
  HRESULT PlanarContacts(HRESULT failure, QRVBody* s1, QRVBody* s2, QRVMathPoint& P1, QRVMathVector& N1,
                         QRVMathPoint& P2, QRVMathVector& N2) const;
  HRESULT GetNormalFromCylindersSupports(QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1,
                                         QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                         QRVMathLine* line) const;
  HRESULT GetNormalFromPlanarTabulatedSupports(QRVBody* s1, QRVBody* s2, const double& radius,
                                               QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                               QRVMathVector& N2, QRVMathLine* line) const;
  HRESULT GetNormalFromCylinderTabulatedSupports(QRVBody* s1, QRVBody* s2, const double& radius,
                                                 QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                                 QRVMathVector& N2, QRVMathLine* line) const;
  HRESULT GetNormalFromTabulatedSupports(QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1,
                                         QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                         QRVMathLine* line) const;
  HRESULT GetNormalFromHybridSupports(QRVBody* hybrid, QRVBody* other, const double& radius, QRVMathPoint& P1,
                                      QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                                      QRVMathLine* line, unsigned char& canonical) const;
  HRESULT GetNormalPlanarFromSupports(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                      QRVMathVector& N2) const;

  HRESULT GetNormalFromPlanarSupport(QRVBody* support, QRVMathPoint& P, QRVMathVector& N) const;
  HRESULT ComputePlaneIntersection(const QRVMathPoint& P1, const QRVMathVector& N1, const QRVMathPoint& P2,
                                   const QRVMathVector& N2, QRVMathLine& line) const;
  HRESULT GetFilletProjection(QRVBody* axisLine, const double& radius, QRVBody* support, QRVBody** out) const;
  HRESULT GetCenter(QRVBody* body, QRVMathPoint& center) const;
  int GetCylinderSign(QRVBody* support, QRVMathPoint& origin, QRVMathVector& axis, QRVFace* face) const;
  HRESULT GetCylinder(QRVBody* support, QRVMathPoint& origin, QRVMathVector& axis, double& radius,
                      int& sign) const;
  HRESULT GetProjectPointOnLine(const QRVMathPoint& P, const QRVMathPoint& O, const QRVMathDirection& D,
                                QRVMathPoint& out) const;

  HRESULT CreateErrorInvalidSurface() const;
  HRESULT CreateErrorInvalidPlanarSurface() const;
  HRESULT CreateErrorNoCylinderFilletPlanarCyl() const;
  HRESULT CreateErrorCylinderFilletRadius() const;
  HRESULT CreateErrorCylinderFilletMultiSolution() const;

  // A cone of the axis and its line for inspection, kept in the debug bodies.
  HRESULT CreateDebugCone(const double& r1, const double& r2);

  // ---- The cone's axis and the axis bodies.
  HRESULT ComputeAxisBiTangentCircle(const double& r1, const double& r2, const QRVMathDirection& N1,
                                     const QRVMathDirection& N2, const QRVMathPoint& P1,
                                     const QRVMathPoint& P2, double& angle, double& halfAngle,
                                     QRVMathAxis& axis, QRVMathPoint& Q1, QRVMathPoint& Q2) const;
  HRESULT ComputeAxis(const double& r1, const double& r2, QRVMathDirection& N1, QRVMathDirection& N2,
                      QRVMathPoint& A, QRVMathPoint& B, double& angle, double& halfAngle, QRVMathAxis& axis,
                      QRVMathPoint& C, QRVMathPoint& D, QRVMathPoint& Q1, QRVMathPoint& Q2) const;
  HRESULT ComputeAxisBody(const double& r1, const double& r2, QRVMathDirection& direction,
                          QRVBody** filletAxis, QRVBody** axisLine, QRVBody** projection);
  HRESULT CreateFilletAxis(QRVBody* projection1, QRVBody* projection2, const QRVMathDirection& N1,
                           const QRVMathDirection& N2, const QRVMathPoint& apex, const QRVMathDirection& U,
                           QRVMathPoint& P7, QRVMathPoint& P8, QRVMathPoint& P9, QRVMathPoint& P10,
                           QRVMathPoint& L1, QRVMathPoint& L2, QRVBody** filletAxis) const;
  HRESULT GetLineExtremities(QRVBody* body, QRVMathPoint& P1, QRVVertex** first, QRVMathPoint& P2,
                             QRVVertex** second) const;
  HRESULT GetAxisPointsMaxMode(const QRVMathPoint& P7, const QRVMathPoint& P8, const QRVMathPoint& P9,
                               const QRVMathPoint& P10, const QRVMathPoint& apex, const QRVMathDirection& U,
                               const unsigned char& useSecond, unsigned char& swap1, unsigned char& swap2,
                               QRVMathPoint& L1, QRVMathPoint& L2) const;
  HRESULT GetAxisPointMaxRelimitMode(QRVVertex* vA, QRVVertex* vB, const QRVMathDirection& N1,
                                     const QRVMathDirection& N2, const QRVMathPoint& P,
                                     const QRVMathDirection& U, QRVMathPoint& low, QRVMathPoint& high) const;
  HRESULT GetAxisPointMaxRelimitMode(QRVVertex* vertex, const QRVMathDirection& N, const QRVMathPoint& P,
                                     const QRVMathDirection& U, double& tMin, double& tMax, QRVMathPoint& low,
                                     QRVMathPoint& high) const;
  HRESULT GetTangent(QRVVertex* vertex, const QRVMathDirection& U, QRVMathPoint& Q, QRVMathVector& T) const;
  HRESULT CreateLine(const QRVMathPoint& P1, const QRVMathPoint& P2, QRVBody_var& line) const;
  using QRVSmInternalTopoOperator::CreateLine;
  HRESULT CreateMaxLine(const QRVMathPoint& P1, const QRVMathPoint& P2, const QRVMathPoint& M,
                        const QRVMathVector& W, QRVBody_var& line) const;
  HRESULT CreateCone(const QRVMathAxis& axis, double radius, double angle, double startAngle, double endAngle,
                     double start, double end, QRVBody** face) const;
  HRESULT IsAxisCanBeDone(const double& r1, const double& r2);

  void SetProjectedOnSecondSupport(unsigned char projected) { _projectedOnSecondSupport = projected; }

 private:
  QRVBody* _debugBodies[3] = {nullptr, nullptr, nullptr};
  unsigned char _projectedOnSecondSupport = 0;
};
