// Newer forms of geometric services of the topology tools, bound to a software configuration: parts built
// below the level that brought them keep the older answers. It also duplicates a body reporting the images
// of given cells.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVPoint.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

class QRV_EXPORT QRVSmNewTopoTools {
 public:
  // The configuration is not counted.
  explicit QRVSmNewTopoTools(QRVSoftwareConfiguration* configuration);
  virtual ~QRVSmNewTopoTools() { _configuration = nullptr; }

  // From this level on the newer forms answer.
  static constexpr short NewFormsLevel = 305;

  HRESULT CreateBodyLineFromVertex(const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint,
                                   const QRVBody_var& secondPoint, QRVBody_var& line,
                                   QRVTopData* topData = nullptr);
  // A copy of the body in which the given cells are new, with the image of each in the list.
  HRESULT DuplicateBody(const QRVGeoFactory_var& factory, const QRVTopData& topData, const QRVBody_var& body,
                        const QRVListPtrQRVCell& cells, short fullDuplication, unsigned char duplicateLyingOn,
                        QRVBody_var& duplicate, QRVListPtrQRVCell& duplicatedCells);
  // The piece of the intersection nearest the second body.
  HRESULT GetClosestIntersection(const QRVGeoFactory_var& factory, const QRVBody_var& first,
                                 const QRVBody_var& second, QRVBody_var& result,
                                 QRVTopData* topData = nullptr);
  HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                     const QRVVertex_var& vertex, QRVMathDirection& normal);
  // At the point of the shell nearest the point, which is handed back; fails when it lies on no face.
  HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVShell_var& shell,
                                     const QRVPoint_var& point, QRVMathDirection& normal,
                                     QRVPoint_var& onShell);
  // The unit vector opposite to the face's normal at the point, the face oriented as in the body.
  HRESULT GetVectorInverseMatter(const QRVFace_var& face, const QRVMathPoint& point, const QRVBody_var& body,
                                 QRVMathDirection& direction);
  // The middle of a planar wire (of its first edge when it is closed), the tangent there and the unit
  // normal planeNormal x tangent.
  HRESULT MiddleNormaleOnPlanarWire(const QRVBody_var& wire, const QRVMathDirection& planeNormal,
                                    const QRVGeoFactory_var& factory, QRVMathPoint& point,
                                    QRVMathDirection& tangent, QRVMathDirection& normal);

 private:
  bool IsOlder() const { return _level < NewFormsLevel; }

  QRVSoftwareConfiguration* _configuration;
  short _level = 0;
};
