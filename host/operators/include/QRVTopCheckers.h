// Checkers: questions about a body or geometry that answer without making anything.
#pragma once

#include <vector>

#include "QRVCurve.h"
#include "QRVTopOperator.h"

class QRVFace;
class QRVPCurve;
class QRVSurface;

// True when edges of its wires cross or touch, in one domain or two. The vertex that consecutive edges share
// does not count, nor do lone points.
class QRV_EXPORT QRVWireIntersectionChecker : public QRVTopOperator {
 public:
  QRVWireIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  int GetLogicalResult() const { return _crossing; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  bool _crossing = false;
};

QRV_EXPORT QRVWireIntersectionChecker* QRVCreateWireIntersectionChecker(QRVGeoFactory* factory,
                                                                        QRVTopData* topData, QRVBody* body);

// One diagnosis for each two faces of the body that cross, or that overlap on one surface. Faces that only
// touch along their borders give none.
class QRV_EXPORT QRVShellIntersectionChecker : public QRVTopOperator {
 public:
  struct Diagnosis {
    int kind;  // 4
    int type;  // 7: two faces
    QRVFace* first;
    QRVFace* second;
  };
  static constexpr int FacesKind = 4, TwoFacesType = 7;

  QRVShellIntersectionChecker(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  // Accepted: the checker always diagnoses, makes no result body and checks every pair of faces,
  // whether they share a cell or not.
  void SetTopologicalResultMode(int) {}
  void SetDiagnosisMode(int) {}
  void SetOnlyDisjoinFaces(int) {}
  int GetDiagnosisCount() const { return int(_diagnoses.size()); }
  // Counted from 0.
  const Diagnosis& GetDiagnosis(int index) const { return _diagnoses.at(index); }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::vector<Diagnosis> _diagnoses;
};

QRV_EXPORT QRVShellIntersectionChecker* QRVCreateShellIntersectionChecker(QRVGeoFactory* factory,
                                                                          QRVTopData* topData, QRVBody* body);

// A level per junction of its wires, counted from 1: 0 at a corner, 1 where the tangent goes on and 2 where
// the curvature does too. Free ends are no junctions; each wire after the first adds a junction of level -1
// before its own.
class QRV_EXPORT QRVTopWireContinuity : public QRVTopOperator {
 public:
  QRVTopWireContinuity(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  int GetJunctionCount() const { return int(_levels.size()); }
  int GetLevel(int junction) const { return _levels.at(junction - 1); }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::vector<int> _levels;
};

QRV_EXPORT QRVTopWireContinuity* QRVCreateTopWireContinuity(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* body);

// The largest gap between the geometry of cells that meet: an edge's curve and its vertices, and its curve
// and its p-curves on its faces. 0 for a clean body.
class QRV_EXPORT QRVTopComputeGap : public QRVTopOperator {
 public:
  QRVTopComputeGap(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);
  double GetGap() const { return _gap; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  double _gap = 0;
};

QRV_EXPORT QRVTopComputeGap* QRVCreateComputeGap(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body);

// Whether two stretches of curves coincide within the tolerance.
class QRV_EXPORT QRVConfusion {
 public:
  QRVConfusion(QRVCurve* first, const QRVCrvLimits& firstRange, QRVCurve* second,
               const QRVCrvLimits& secondRange, double tolerance);
  int Run();
  int IsConfused() const { return _confused; }

 private:
  QRVCurve* _curves[2];
  QRVCrvLimits _ranges[2];
  double _tolerance;
  bool _confused = false;
};

QRV_EXPORT QRVConfusion* QRVCreateConfusion(QRVGeoFactory* factory, QRVTopData* topData, QRVCurve* first,
                                            const QRVCrvLimits& firstRange, QRVCurve* second,
                                            const QRVCrvLimits& secondRange, double tolerance);

// Whether a loop of p-curves, each run from its start to its end parameter, turns counter-clockwise (1) or
// not (-1) in (u, v).
class QRV_EXPORT QRVOrientationLoop {
 public:
  QRVOrientationLoop(std::vector<QRVPCurve*> pcurves, std::vector<double> starts, std::vector<double> ends);
  int Run();
  int GetOrientation() const { return _orientation; }

 private:
  std::vector<QRVPCurve*> _pcurves;
  std::vector<double> _starts, _ends;
  int _orientation = 0;
};

QRV_EXPORT QRVOrientationLoop* QRVCreateOrientationLoop(QRVGeoFactory* factory, QRVTopData* topData,
                                                        std::vector<QRVPCurve*> pcurves,
                                                        std::vector<double> starts, std::vector<double> ends);

// The shape of a face.
class QRV_EXPORT QRVFaceAnalyzer {
 public:
  explicit QRVFaceAnalyzer(QRVFace* face) : _face(face) {}
  // 0 for a planar face, with a point of it, its own normal and a direction in its plane; 1 otherwise.
  int IsPlanar(QRVMathPoint& point, QRVMathDirection& normal, QRVMathDirection& direction) const;

 private:
  QRVFace* _face;
};

QRV_EXPORT QRVFaceAnalyzer* QRVCreateFaceAnalyzer(QRVGeoFactory* factory, QRVTopData* topData, QRVFace* face);

// The straight iso-curves of a surface, as the recogniser answers them (its RuleDirection).
using QRVIsoParameter = int;

// Looks, within its limits, for the cylinder or cone that a surface is, by fitting an axis to sampled
// normals and verifying every sample within the tolerance. The surface found is always a new object, even
// for a canonical input, and null when the search fails. The skill is accepted and ignored.
class QRV_EXPORT QRVSurfaceToCanonicOperator {
 public:
  enum RuleDirection { NotRuled = 0, AlongV = 1, AlongU = 2, AlongBoth = 3 };
  QRVSurfaceToCanonicOperator(QRVGeoFactory* factory, QRVSurface* surface, double tolerance, int skill = 0);
  void SetLimits(const QRVSurLimits& limits) { _limits = limits; }
  // Each answers 1 when it finds the surface, and 0 otherwise.
  int SearchCylinder();
  int SearchCone();
  // The same, only for a surface whose iso-curves of one family are the generatrices found.
  int SearchIsoCylinder();
  int SearchIsoCone();
  QRVSurface* GetSurface() const { return _found; }
  // Whether the iso-curves u = constant (along v) or v = constant (along u) are straight.
  void SearchRuleDirection();
  int GetRuleDirection() const { return _rule; }

 private:
  int Search(bool cone);
  int SearchIso(bool cone);

  QRVGeoFactory* _factory;
  QRVSurface* _surface;
  double _tolerance;
  QRVSurLimits _limits;
  QRVSurface* _found = nullptr;
  int _rule = NotRuled;
};

QRV_EXPORT QRVSurfaceToCanonicOperator* QRVCreateSurfaceToCanonic(QRVGeoFactory* factory, QRVSurface* surface,
                                                                  double tolerance, int skill = 0);
