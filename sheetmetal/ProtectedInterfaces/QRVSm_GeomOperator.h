// Services over wire bodies that lie on the skin of a sheet: a spline edge between two points with
// imposed end tangents, the part of a wire between two points, lengths and tangents, and thin access to
// the modeler's wire services. Every service takes the factory first; temporary bodies are removed
// before it returns.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVSm_GeomOperator {
 public:
  QRVSm_GeomOperator() = default;
  virtual ~QRVSm_GeomOperator();

  // A spline from the first point to the second, its tangents turned towards the second point, merged
  // with the two point bodies. A flag asks for the curvature constraint at its end.
  static HRESULT CreateMergedEdgeOnSupportFromTwoPoints(
      const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
      const QRVMathVector& firstTangent, const unsigned char& firstConstraint,
      const QRVMathVector& secondTangent, const unsigned char& secondConstraint, const QRVBody_var& support,
      QRVBody_var& wire, QRVTopData*& topData, QRVBody_var& mergedWire);
  // The same with both constraints.
  static HRESULT CreateEdgesOnSupportFromTowPointsAndTangents(
      const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
      const QRVMathVector& firstTangent, const QRVMathVector& secondTangent, const QRVBody_var& support,
      QRVBody_var& wire, QRVTopData*& topData, QRVBody_var& mergedWire);

  // The edges of the wire between the two points, cutting it there when needed.
  static HRESULT KeepWireBetweenTwoPoints(const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint,
                                          const QRVBody_var& secondPoint, const QRVBody_var& wire,
                                          QRVBody_var& result, QRVTopData* topData);

  // The wire laid on the shell and split where the cutting wire crosses it; each piece goes to the result
  // of the side of the cutting wire on which it lies, as the direction tells them apart. A wire that is
  // not crossed goes whole to one side. The top data must have a journal, which is compacted.
  static HRESULT DisconnectAndStoreWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                        const QRVBody_var& cutting, const QRVMathDirection& direction,
                                        const QRVBody_var& shell, QRVBody_var& positive,
                                        QRVBody_var& negative, QRVTopData* topData);
  // The length of the first wire between its extremities, never negative.
  static HRESULT LengthPtPtAlongWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                     double& length, QRVTopData* topData);
  // The tangent of the wire at the point; of a body of several wires, the first wire through the point.
  static HRESULT TangentFromWirePt(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                   const QRVBody_var& point, QRVMathVector& tangent, QRVTopData* topData);

  // The modeler's wire services, as they are.
  static HRESULT CreatePlaneNrmlToCrvPnt(const QRVGeoFactory_var& factory, const QRVBody_var& curve,
                                         const QRVBody_var& point, QRVBody_var& plane, QRVTopData* topData);
  static HRESULT CreatePointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                   const QRVBody_var& point, QRVBody_var& result, const double& length,
                                   QRVTopData* topData);
  static HRESULT LengthPtPtAlongWire(const QRVGeoFactory_var& factory, const QRVBody_var& first,
                                     const QRVBody_var& second, const QRVBody_var& wire, double& length,
                                     QRVTopData* topData);
  static HRESULT IntersectPlaneShell(const QRVGeoFactory_var& factory, const QRVBody_var& plane,
                                     const QRVBody_var& shell, QRVBody_var& result, QRVTopData* topData);
  static HRESULT DistanceTo(const QRVBody_var& first, const QRVBody_var& second, QRVMathVector& vector);
  static HRESULT ExtremitiesWireMerger(const QRVGeoFactory_var& factory, QRVBody_var& wire,
                                       const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
                                       QRVBody_var& merged, QRVTopData* topData);
  static HRESULT ProjectPointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& point,
                                    const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData);
  static HRESULT WireDuplication(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                 QRVBody_var& duplicated, QRVTopData*& topData);

 private:
  QRVGeoFactory_var _factory;
};
