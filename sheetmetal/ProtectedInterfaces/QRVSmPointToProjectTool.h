// A point that lies on a face, to be projected later: where the diagonal of the face's parameter box,
// projected onto the face, lies on it.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmPointToProjectTool {
 public:
  // The configuration is not counted.
  QRVSmPointToProjectTool(QRVGeoFactory_var factory, QRVSoftwareConfiguration* configuration)
      : _factory(std::move(factory)), _configuration(configuration) {}
  virtual ~QRVSmPointToProjectTool() { _configuration = nullptr; }

  // Falls back on the face's own point, with success, once the face's body could be made.
  HRESULT GetPointToProjectNew(QRVFace* face, QRVMathPoint& point) const;

 private:
  // The point of the face on the segment between the two points, through the segment's projection.
  HRESULT GetValidPointOnFace(const QRVMathPoint& a, const QRVMathPoint& b, QRVBody* body,
                              QRVMathPoint& point) const;

  QRVGeoFactory_var _factory;
  QRVSoftwareConfiguration* _configuration;
};
