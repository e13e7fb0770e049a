// The tool over one face of revolution of a sheet body, usually the cylinder or cone of a bend: its axis,
// angle, smallest radius, cone apex and angle, the axis system in which it lies flat, and the cells that
// bound it (side edges, support faces, inner generatrices and the faces beyond its arcs).
//
// When the face's surface is not elementary (a spline that is really a cylinder), a canonical cylinder or
// cone is recognised for it and answers instead: the surface in use is the elementary surface when there
// is one, else the canonical surface, made on first need and removed with the tool. Angles are radians;
// every tolerance is the resolution of the factory that holds the face.
#pragma once

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMathAxis.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"

class QRV_EXPORT QRVSmRevolFace {
 public:
  // Reads the face's elementary surface; recognises nothing yet.
  QRVSmRevolFace(QRVFace* face, QRVSoftwareConfiguration* configuration);
  QRVSmRevolFace();
  QRVSmRevolFace(const QRVSmRevolFace&) = delete;
  QRVSmRevolFace& operator=(const QRVSmRevolFace&) = delete;
  // Removes the canonical surface and releases the tool's own configuration.
  virtual ~QRVSmRevolFace();

  // Both rebuild the canonical surface at once, whatever the face's surface.
  void SetFace(QRVFace* face);
  void SetSearchCylinder(const unsigned char& searchCylinder);

  // Kinds of the surface in use (building the canonical surface when needed), and of the elementary
  // surface alone.
  unsigned char IsRevolSurface();
  unsigned char IsCylindrical();
  unsigned char IsConical();
  unsigned char IsCylinder() const;
  unsigned char IsCone() const;

  // The axis system of the surface in use. Untouched, with 0, when that surface is not elementary.
  HRESULT GetRevolAxis(QRVMathAxis& axis);
  HRESULT GetRevolAxis(QRVMathPoint& origin, QRVMathVector& first, QRVMathVector& second,
                       QRVMathVector& third);
  HRESULT GetProjectedPointOnAxis(const QRVMathPoint& point, QRVMathPoint& projected);
  HRESULT GetRadiusAtPoint(const QRVMathPoint& point, double& radius);
  // From the point towards the axis; (1, 0, 0) on the axis.
  HRESULT GetInternalDirection(const QRVMathPoint& point, QRVMathDirection& direction);
  // The cone's angle from its base plane (pi/2 less the half apex angle), and its apex.
  HRESULT GetConeAngle(double& angle);
  HRESULT GetConeOrigin(QRVMathPoint& apex);
  HRESULT GetElementarySurfaceCenter(QRVMathPoint& center) const;

  // The bend angle, from the side edges of the face, else from its parameters.
  virtual double GetAngle(const QRVMathPoint& point, const QRVMathDirection& first,
                          const QRVMathDirection& second);
  virtual HRESULT GetAngle(double& angle);
  virtual double GetAngle();
  // The smallest distance of the face to the axis; -1 when it cannot be told.
  virtual double GetMinusRadius();

  // The axis system in which the face is mapped flat, at a reference edge or face. On a cone the mapping
  // axis has its origin at the apex.
  HRESULT GetDefaultMappingAxis(QRVCell* cell, QRVMathAxis& axis);
  HRESULT GetMappingAxis(QRVCell* cell, QRVMathAxis& axis);
  HRESULT GetCuttingDirection(QRVCell* cell, QRVMathDirection& direction);

  // A new face on the canonical surface of a face that has no elementary surface; null and 0 for one
  // that has. The face belongs to the caller.
  HRESULT FaceToCanonic(const QRVTopData& topData, QRVFace*& canonicFace);

  // The support cells, in eight lists cleared first:
  //   1, 2  the straight generatrices where the bend starts (the face on growing u) and the faces beyond;
  //   3, 4  those where it ends, and the faces beyond;
  //   5, 6  the other generatrices (inner loops, notches) and the faces beyond, less those that connect
  //         back to the bend;
  //   7     the faces that hang on the bend only through them;
  //   8     the faces beyond every other edge with exactly one neighbour.
  // Every domain of the tool's face, appended domain by domain.
  HRESULT GetSupportCells(QRVBody* body, QRVListPtrQRVCell& startEdges, QRVListPtrQRVCell& startFaces,
                          QRVListPtrQRVCell& endEdges, QRVListPtrQRVCell& endFaces,
                          QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                          QRVListPtrQRVCell& freeFaces, QRVListPtrQRVCell& curvedFaces);
  // One domain; a bend without radius on this side is searched on its linked face.
  HRESULT GetSupportCells(QRVBody* body, QRVDomain* domain, QRVListPtrQRVCell& startEdges,
                          QRVListPtrQRVCell& startFaces, QRVListPtrQRVCell& endEdges,
                          QRVListPtrQRVCell& endFaces, QRVListPtrQRVCell& innerEdges,
                          QRVListPtrQRVCell& innerFaces, QRVListPtrQRVCell& freeFaces,
                          QRVListPtrQRVCell& curvedFaces);
  // Every domain of another face, about the given axis direction and cone angle (0 for a cylinder).
  HRESULT GetSupportCells(QRVBody* body, QRVFace* face, const QRVMathVector& axis, double coneAngle,
                          QRVListPtrQRVCell& startEdges, QRVListPtrQRVCell& startFaces,
                          QRVListPtrQRVCell& endEdges, QRVListPtrQRVCell& endFaces,
                          QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                          QRVListPtrQRVCell& freeFaces, QRVListPtrQRVCell& curvedFaces);

 protected:
  QRVSoftwareConfiguration* InitConfig();
  void ReleaseConfig();
  void RemoveCanonicSurface();
  void Remove(QRVGeometry* geometry);
  QRVGeoFactory* GetGeoFactory() const;
  double GetResolution() const;
  short GetConfigLevel() const;
  QRVFace* GetFace() const { return _face; }

  HRESULT GetSurface(QRVFace* face, QRVElementarySurface*& surface) const;
  HRESULT GetElementarySurface(QRVElementarySurface*& surface, QRVFace*& face) const;
  HRESULT GetCanonicSurface(QRVSurface*& surface);
  HRESULT GetSquareRadiusAtPoint(const QRVMathPoint& point, double& squareRadius);

  HRESULT GetFaceMinusRadius(QRVCell* cell, double& radius);
  HRESULT GetAngleOnFace(QRVFace* face, double& angle);
  HRESULT GetAngleOnFace(QRVFace* face, const QRVMathPoint& point, const QRVMathDirection& first,
                         const QRVMathDirection& second, double& angle);
  // The side edges of the bend, the tangent into the face at the first, and the angle between them. A
  // canonical face made on the way is handed back; the caller removes it.
  HRESULT GetEdgesForAngle(QRVFace* face, QRVEdge*& first, QRVMathVector& tangent, QRVEdge*& second,
                           double& angle, QRVFace*& canonicFace);
  HRESULT ComputeAngle(QRVEdge* edge, QRVFace* face, const QRVMathVector& tangent, const QRVMathPoint& point,
                       double& angle);
  HRESULT ComputeAngleOnFace(QRVFace* face, double& angle) const;

  virtual HRESULT GetFaceForEdge(QRVCell* cell, QRVFace*& face);
  unsigned char IsEdgeInFace(QRVCell* cell, QRVFace* face) const;

  HRESULT EstimateEdgeCenter(QRVCell* edge, QRVFace* face, QRVMathPoint& center) const;
  // The u of the middle of the edge on the face, and whether the face lies on the side of growing u.
  HRESULT GetMiddleEdgeU(QRVCell* edge, short orientation, QRVFace* face, double& u,
                         unsigned char& faceAfter) const;
  unsigned char IsALine(QRVEdge* edge) const;
  unsigned char IsPCurveLine(QRVCurve* curve) const;
  unsigned char IsValidEdgeLine(QRVCell* cell, double tolerance, QRVMathPoint& point,
                                QRVMathVector& direction) const;
  HRESULT GetInternalTangent(QRVEdge* edge, QRVFace* face, QRVDomain* domain, QRVMathVector& tangent) const;
  HRESULT GetCurveOnFace(QRVCell* cell, QRVFace* face, QRVPCurve*& pcurve, QRVCrvParam& start,
                         QRVCrvParam& end, short& sense) const;
  HRESULT GetEdgeTangent(QRVEdge* edge, QRVVertex* vertex, QRVMathVector& tangent,
                         QRVVertex** other = nullptr) const;
  HRESULT GetEdgeExtremities(QRVCell* cell, QRVFace* face, double& firstU, QRVMathPoint& firstPoint,
                             double& secondU, QRVMathPoint& secondPoint) const;

  HRESULT CreateCanonicFace(QRVFace* face, const QRVTopData& topData, QRVFace*& canonicFace);
  HRESULT CreateCanonicSurface(QRVSurface* surface, QRVSoftwareConfiguration* configuration,
                               const QRVSurLimits& limits, QRVSurface*& canonic);

  // The support cells of one domain of a face, about an axis direction and a cone angle.
  HRESULT GetSupportCells(QRVBody* body, QRVFace* face, QRVDomain* domain, const QRVMathVector& axis,
                          double coneAngle, QRVListPtrQRVCell& startEdges, QRVListPtrQRVCell& startFaces,
                          QRVListPtrQRVCell& endEdges, QRVListPtrQRVCell& endFaces,
                          QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                          QRVListPtrQRVCell& freeFaces, QRVListPtrQRVCell& curvedFaces);
  // The group update: the first and second edges of a group with their u, and the edge displaced.
  HRESULT SetEdgeMinMaxU(QRVCell* cell, double u, double& firstU, double& secondU, QRVCell*& firstCell,
                         QRVCell*& secondCell, QRVCell*& displacedCell) const;
  HRESULT SetEdgeMinMaxU(QRVCell* cell, short orientation, QRVFace* face, double& firstUA, double& secondUA,
                         QRVCell*& firstA, QRVCell*& secondA, QRVCell*& displacedA, double& firstUB,
                         double& secondUB, QRVCell*& firstB, QRVCell*& secondB, QRVCell*& displacedB) const;
  HRESULT UpdateMinMaxList(QRVCell* cell, QRVCell* firstCell, QRVCell* displacedCell, QRVCell* secondCell,
                           QRVCell* face, QRVListPtrQRVCell& firstEdges, QRVListPtrQRVCell& firstFaces,
                           QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                           QRVListPtrQRVCell& secondEdges, QRVListPtrQRVCell& secondFaces) const;
  HRESULT CheckList(QRVCell* cell, QRVListPtrQRVCell& fromEdges, QRVListPtrQRVCell& fromFaces,
                    QRVListPtrQRVCell& toEdges, QRVListPtrQRVCell& toFaces) const;
  HRESULT RemoveInvalidInterCells(QRVBody* body, QRVFace* face, QRVDomain* domain,
                                  QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                                  QRVListPtrQRVCell& freeFaces);
  HRESULT GetNeighbourCells(QRVBody* body, const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces,
                            QRVListPtrQRVCell& neighbours);
  HRESULT GetNextCells(QRVDomain* domain, int index, const QRVListPtrQRVCell& cells,
                       const QRVListPtrQRVCell& partners, QRVListPtrQRVCell& found,
                       QRVListPtrQRVCell& foundPartners) const;
  HRESULT GetPreviousCells(QRVDomain* domain, int index, const QRVListPtrQRVCell& cells,
                           const QRVListPtrQRVCell& partners, QRVListPtrQRVCell& found,
                           QRVListPtrQRVCell& foundPartners) const;

  // The extreme u of the end points of a domain's edges on the face.
  HRESULT SetPointMinMaxU(QRVCell* cell, QRVFace* face, unsigned char& first, double& minU,
                          QRVMathPoint& minPoint, double& maxU, QRVMathPoint& maxPoint) const;
  void CheckPointMinMaxU(double u, const QRVMathPoint& point, double& minU, QRVMathPoint& minPoint,
                         double& maxU, QRVMathPoint& maxPoint) const;
  HRESULT GetFacePointsMinMaxU(QRVFace* face, QRVDomain* domain, double& minU, QRVMathPoint& minPoint,
                               double& maxU, QRVMathPoint& maxPoint) const;

 private:
  void CreateCanonicSurface();
  void DumpRevolSurface(QRVSurface* surface, unsigned char& dumped) const;
  // The surface in use, made when missing; null when there is none.
  QRVSurface* SurfaceInUse();
  // The third direction of the surface in use, a null vector when it is not elementary.
  QRVMathVector AxisDirection();

  QRVElementarySurface* _elementary = nullptr;
  QRVFace* _face = nullptr;
  QRVSurface* _canonic = nullptr;
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVSoftwareConfiguration* _ownConfiguration = nullptr;
  unsigned char _searchCylinder = 0;
};
