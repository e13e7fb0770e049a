// The bend table of a feature: the part's table of bend deductions by thickness, radius and open angle,
// which the feature refers to through an attribute of its own. Lengths are in millimetres and angles in
// degrees. fromTable tells whether a table applied at all; when it did not, the caller uses the K factor.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmManageDesignTable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmManageDesignTable, QRVBaseUnknown)
 public:
  virtual unsigned char HasBendTableAttr() = 0;
  // Makes sure the attribute exists and refers to the part's bend table attribute.
  virtual HRESULT CreateBendTableAttr() = 0;
  virtual HRESULT GetDeduction(const double& radius, const double& thickness, const double& openAngle,
                               double& deduction, unsigned char& fromTable) = 0;
  // The radius is the parameter's stored value; standard when it follows the part's default radius.
  virtual HRESULT GetDeduction(const QRVISpecObject_var& radiusParm, const double& thickness,
                               const double& openAngle, double& deduction, unsigned char& fromTable) = 0;
  // The K factor whose bend allowance gives the table's deduction.
  virtual HRESULT GetKFactor(const double& radius, const double& thickness, const double& openAngle,
                             double& kFactor, unsigned char& fromTable) = 0;
  virtual HRESULT GetKFactor(const QRVISpecObject_var& radiusParm, const double& thickness,
                             const double& openAngle, double& kFactor, unsigned char& fromTable) = 0;
  virtual HRESULT GetBendTableKey(QRVISpecAttrKey_var& key) = 0;
  // Never creates the table.
  virtual HRESULT GetPartBendTableParam(QRVISpecObject_var& table) = 0;
  virtual unsigned char IsBendTableAllowed() = 0;
};
QRV_HANDLE(QRVISmManageDesignTable);
