// The shape of a sketch as its result body gives it: the number of its profiles (one per domain), their
// closure and tangent continuity, its centre, and its lines or circles.
#pragma once

#include "QRVGeometry.h"
#include "QRVMathVector.h"
#include "QRVString.h"

class QRVSoftwareConfiguration;

class QRV_EXPORT QRVISmSketchAnalysis : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmSketchAnalysis, QRVBaseUnknown)
 public:
  // E_FAIL when the sketch has no body.
  virtual HRESULT GetNumberOfProfiles(int& count) = 0;
  // 1 when every wire is closed.
  virtual HRESULT AreProfilesClosed(unsigned char& closed) = 0;
  // The middle of the body's bounding box; unchanged and E_FAIL for an empty sketch.
  virtual HRESULT GetCenter(QRVMathPoint& center) = 0;
  // 1 when every junction of every wire is tangent, the edges running with or against each other.
  virtual HRESULT AreProfilesTangentContinuous(unsigned char& tangent) = 0;
  // Appends the curves of the kind "2DLine" or "2DCircle"; S_OK when the list is not empty afterwards.
  virtual HRESULT GetCurvesOfKind(const QRVUnicodeString& kind, QRVListPtrQRVGeometry& curves,
                                  QRVSoftwareConfiguration* configuration) = 0;
};
QRV_HANDLE(QRVISmSketchAnalysis);
