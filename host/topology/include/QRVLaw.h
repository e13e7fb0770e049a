// Laws: real functions of one parameter, as parallels and sweeps take them.
#pragma once

#include <vector>

#include "QRVGeometry.h"

class QRV_EXPORT QRVLaw : public QRVGeometry {
  QRV_CLASS(QRVLaw, QRVGeometry)
 public:
  unsigned int GetTypeCode() const override { return QRVTypeCode::Law; }
  virtual double Evaluate(double t) const = 0;
  virtual void GetLimits(double& low, double& high) const = 0;

 protected:
  using QRVGeometry::QRVGeometry;
};

// Constant over +- QRVMathInfinite; its value can be reset.
class QRV_EXPORT QRVConstantLaw : public QRVLaw {
  QRV_CLASS(QRVConstantLaw, QRVLaw)
 public:
  QRVConstantLaw(QRVGeoFactory& factory, double value) : QRVLaw(factory), _value(value) {}
  double Evaluate(double) const override { return _value; }
  void GetLimits(double& low, double& high) const override;
  void SetValue(double value) { _value = value; }

 private:
  double _value;
};

// Linear between samples (t, value) taken in rising t, constant beyond the ends.
class QRV_EXPORT QRVSampledLaw : public QRVLaw {
  QRV_CLASS(QRVSampledLaw, QRVLaw)
 public:
  QRVSampledLaw(QRVGeoFactory& factory, std::vector<double> parameters, std::vector<double> values);
  double Evaluate(double t) const override;
  void GetLimits(double& low, double& high) const override;
  const std::vector<double>& GetParameters() const { return _parameters; }

 private:
  friend struct QRVGeoStreamer;
  std::vector<double> _parameters, _values;
};

// A law in pieces joined end to end, each linear between its samples: the form parallels are given once a
// law has been converted. It is stored as a sampled law, and read back as one.
class QRV_EXPORT QRVCompositeLaw : public QRVSampledLaw {
  QRV_CLASS(QRVCompositeLaw, QRVSampledLaw)
 public:
  using QRVSampledLaw::QRVSampledLaw;
};

QRV_HANDLE(QRVLaw);
