// The storages' common reading of their body, and the two kinds that say what they hold.
#pragma once

#include "QRVIZLP_FeatForTopoStorage.h"

class QRVZLP_FeatForTopoStorageImpl : public virtual QRVIZLP_FeatForTopoStorage {
  QRV_CLASS(QRVZLP_FeatForTopoStorageImpl, QRVBaseUnknown)
 public:
  HRESULT GetBody(QRVBody_var& body) override;
};

class QRVZLP_FeatFor2DBodyStorageImpl : public QRVZLP_FeatForTopoStorageImpl,
                                        public virtual QRVIZLP_FeatFor2DBodyStorage {
  QRV_CLASS(QRVZLP_FeatFor2DBodyStorageImpl, QRVZLP_FeatForTopoStorageImpl)
 public:
  HRESULT GetBody(QRVBody_var& body) override { return QRVZLP_FeatForTopoStorageImpl::GetBody(body); }
};

// The code of a characteristic curve, the key of the standard's tables: view, family, variant, curve.
struct QRVZLPCurveCode {
  int family = 0, variant = 0, curve = 0, view = 0;
  bool IsComplete() const { return family >= 1 && variant >= 1 && curve >= 1 && view >= 1; }
};

class QRVZLP_FeatFor1DBodyStorageImpl : public QRVZLP_FeatForTopoStorageImpl,
                                        public virtual QRVIZLP_FeatFor1DBodyStorage {
  QRV_CLASS(QRVZLP_FeatFor1DBodyStorageImpl, QRVZLP_FeatForTopoStorageImpl)
 public:
  HRESULT GetBody(QRVBody_var& body) override { return QRVZLP_FeatForTopoStorageImpl::GetBody(body); }
  HRESULT FillLineType(QRVVisPropertiesValues& values) override;
  HRESULT FillWidth(QRVVisPropertiesValues& values) override;
  HRESULT FillColor(QRVVisPropertiesValues& values) override;
  HRESULT FillShow(QRVVisPropertiesValues& values) override;
  HRESULT GetGraphicProperties(int& lineType, int& thickness, int& red, int& green, int& blue, int& trimmed,
                               int& brokenDisplay, double& breakingLength, int& clearance,
                               double& clearanceLength) override;
  HRESULT GetStandardInfo(int& view, int& family, int& variant, int& curve, int& visible) override;

  // Which curve of its owner the storage holds; fails without storage or owner.
  HRESULT IdentifyCurve(QRVZLPCurveCode& code);

 private:
  enum class Property { LineType = 1, Width = 2, Color = 3 };
  HRESULT FillGraphicProperty(int kind, QRVVisPropertiesValues& values);
  // Whether the owner, and the curve with it, is out of sight.
  bool IsOwnerHidden(const QRVISpecObject_var& owner);
};
