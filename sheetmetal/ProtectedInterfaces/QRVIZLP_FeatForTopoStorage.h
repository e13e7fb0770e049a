// Storage features: small features aggregated under a sheet feature that keep one body each, the
// result or the shape of a view, or one characteristic curve of the feature.
#pragma once

#include "QRVBody.h"
#include "QRVIVisualization.h"

class QRV_EXPORT QRVIZLP_FeatForTopoStorage : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_FeatForTopoStorage, QRVBaseUnknown)
 public:
  // The body the storage holds, with the status of reading it.
  virtual HRESULT GetBody(QRVBody_var& body) = 0;
};
QRV_HANDLE(QRVIZLP_FeatForTopoStorage);

class QRV_EXPORT QRVIZLP_FeatFor2DBodyStorage : public virtual QRVIZLP_FeatForTopoStorage {
  QRV_INTERFACE(QRVIZLP_FeatFor2DBodyStorage, QRVIZLP_FeatForTopoStorage)
};
QRV_HANDLE(QRVIZLP_FeatFor2DBodyStorage);

// A one-dimensional storage holds one characteristic curve of its owner: outer or inner mould line, bend
// tangent line or centre line of bend, in one view.
class QRV_EXPORT QRVIZLP_FeatFor1DBodyStorage : public virtual QRVIZLP_FeatForTopoStorage {
  QRV_INTERFACE(QRVIZLP_FeatFor1DBodyStorage, QRVIZLP_FeatForTopoStorage)
 public:
  // A non-negative status for a value of the standard, 0x40202 for the built-in fall-back.
  virtual HRESULT FillLineType(QRVVisPropertiesValues& values) = 0;
  virtual HRESULT FillWidth(QRVVisPropertiesValues& values) = 0;
  virtual HRESULT FillColor(QRVVisPropertiesValues& values) = 0;
  virtual HRESULT FillShow(QRVVisPropertiesValues& values) = 0;
  virtual HRESULT GetGraphicProperties(int& lineType, int& thickness, int& red, int& green, int& blue,
                                       int& trimmed, int& brokenDisplay, double& breakingLength,
                                       int& clearance, double& clearanceLength) = 0;
  virtual HRESULT GetStandardInfo(int& view, int& family, int& variant, int& curve, int& visible) = 0;
};
QRV_HANDLE(QRVIZLP_FeatFor1DBodyStorage);

// The status of a graphic property answered with the built-in fall-back.
inline constexpr HRESULT QRVZLPDefaultGraphicProperty = 0x40202;
