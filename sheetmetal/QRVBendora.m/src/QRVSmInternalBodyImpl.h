// A body of a sheet-metal part as a technological process reads it: its faces of a quality and the
// oriented normals of its faces.
#pragma once

#include "QRVIStmFactory.h"

class QRV_EXPORT QRVSmInternalBodyImpl : public virtual QRVIStmInternalBody {
  QRV_CLASS(QRVSmInternalBodyImpl, QRVBaseUnknown)
 public:
  HRESULT SetObject(QRVGeometry* object) override;
  HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) override;
  QRVGeometry* GetObject() override { return _body.Get(); }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() override { return _configuration.Get(); }
  QRVGeometry* GetTopologicalObject() override { return _body.Get(); }
  HRESULT GetFacesWithQuality(const int& mask, QRVListPtrQRVCell& faces) override;
  HRESULT GetOrientedNormal(const QRVMathPoint& point, QRVFace* face, QRVMathVector& normal) override;

 private:
  QRVSoftwareConfiguration_var _configuration;
  QRVBody_var _body;
};
