// Geometry services: thin layers over the makers, the measures along wires and the intersection.
#include "QRVUnFoldedAeroGeomTools.h"

#include "QRVHybIntersect.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVUnFoldedAeroTopoEval.h"
#include "QRVWireFeet.h"

// Turns operators that work on bodies into calls that answer with an HRESULT. Each method first
// clears its output, so a failed call does not leave an earlier value there, then does its work
// inside QRVProtect. An operator that yields no body is reported as E_FAIL. The operators are held
// by unique_ptr and end with the call, so the result is read from them before that. The plane
// method first needs the wire's tangent at the point, and passes on that step's failure code
// unchanged.
HRESULT QRVUnFoldedAeroGeomTools::CreatePlaneNrmlToCrvPnt(const QRVGeoFactory_var& factory,
                                                          const QRVBody_var& wire, const QRVBody_var& point,
                                                          QRVBody_var& plane, QRVTopData* topData) {
  plane = nullptr;
  QRVMathVector tangent;
  const HRESULT found = QRVUnFoldedAeroTopoEval::TangentFromWirePt(factory, wire, point, tangent, topData);
  if (FAILED(found)) return found;
  return QRVProtect(
      [&]() -> HRESULT {
        // Over the plane's own limits: what it is asked to cut lies anywhere, not only near the wire.
        QRVPlane* surface = factory->CreatePlane(QRVMathPlane(QRVVertexOf(point)->GetMathPoint(), tangent));
        std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, topData, surface));
        skin->Run();
        plane = skin->GetResult();
        return plane ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVUnFoldedAeroGeomTools::CreatePointOnWire(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                    const QRVBody_var& point, QRVBody_var& result,
                                                    const double& length, QRVTopData* topData) {
  result = nullptr;
  // The point body must hold a vertex, so one without is refused before any operator is created.
  if (!factory || !wire || !QRVVertexOf(point)) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVBodyFromLengthOnWire> along(
            QRVCreateBodyFromLengthOnWire(factory, topData, wire, point, length));
        result = along->GetResult();
        return result ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVUnFoldedAeroGeomTools::LengthPtPtAlongWire(const QRVGeoFactory_var& factory,
                                                      const QRVBody_var& first, const QRVBody_var& second,
                                                      const QRVBody_var& wire, double& length,
                                                      QRVTopData* topData) {
  // Zero is also what a failed call leaves, so the caller must look at the HRESULT to tell it from
  // a measured length.
  length = 0;
  if (!factory || !wire || !QRVVertexOf(first) || !QRVVertexOf(second)) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVLengthFromBodyOnWire> along(
            QRVCreateLengthFromBodyOnWire(factory, topData, first, second, wire));
        along->Run();
        // The sign of the measured distance is dropped: -12.5 and 12.5 both give 12.5.
        length = std::abs(along->GetDistance());
        return S_OK;
      },
      __FILE__, __LINE__);
}

// The last two parameters are unnamed and have no effect on the result.
HRESULT QRVUnFoldedAeroGeomTools::IntersectPlaneShell(const QRVGeoFactory_var& factory,
                                                      const QRVBody_var& plane, const QRVBody_var& shell,
                                                      QRVBody_var& result, QRVTopData* topData,
                                                      const QRVBody_var&, bool) {
  result = nullptr;
  if (!factory || !plane || !shell) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVHybIntersect> intersect(QRVCreateTopIntersect(factory, topData, plane, shell));
        intersect->Run();
        result = intersect->GetResult();
        // No intersection body counts as a failure here, not as an empty success, so callers that
        // accept a miss must allow for E_FAIL.
        return result ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}
